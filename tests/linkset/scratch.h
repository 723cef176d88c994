// A fresh working directory for one test, with the tool's fixture at hand; removed afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

inline std::string read_bytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// "Net_Custom.dat" as the tool writes it: network match on, client, key frame 2, unused flag 1.
inline std::string tool_fixture()
{
    return read_bytes(std::filesystem::path(ZORTEKA_SOURCE_DIR) / "tests/linkset/fixtures/Net_Custom.dat");
}

// The fixture once Linkset has read and saved it unchanged: the unused flag never lines up on reading,
// so it comes back 0. (The test sources hold CP932 literals.)
inline std::string fixture_saved_unchanged()
{
    std::string bytes = tool_fixture();
    const std::string from = "未使用\r\n1\r\n", to = "未使用\r\n0\r\n";
    bytes.replace(bytes.find(from), from.size(), to);
    return bytes;
}

class scratch {
public:
    scratch()
        : path_(std::filesystem::temp_directory_path() /
                ("linkset_" + std::to_string(::getpid()) + "_" + std::to_string(counter()++))),
          previous_(std::filesystem::current_path())
    {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        std::filesystem::current_path(path_);
    }
    ~scratch()
    {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(path_);
    }
    scratch(const scratch&) = delete;
    scratch& operator=(const scratch&) = delete;

    void write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const { return read_bytes(path_ / name); }
    const std::filesystem::path& path() const { return path_; }

private:
    static int& counter()
    {
        static int n = 0;
        return n;
    }
    std::filesystem::path path_, previous_;
};
