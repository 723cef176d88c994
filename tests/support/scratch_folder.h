// A fresh working directory for one test, removed afterwards.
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

class scratch_folder {
public:
    scratch_folder()
        : path_(std::filesystem::temp_directory_path() /
                ("zorteka_" + std::to_string(::getpid()) + "_" + std::to_string(counter()++))),
          previous_(std::filesystem::current_path())
    {
        // A folder of this name is left from an ended process whose id has come round again.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        std::filesystem::current_path(path_);
    }
    scratch_folder(const scratch_folder&) = delete;
    scratch_folder& operator=(const scratch_folder&) = delete;
    ~scratch_folder()
    {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(path_);
    }
    // `name` may hold folders; they are made as needed.
    void write(const std::string& name, const std::string& bytes) const
    {
        const std::filesystem::path target = path_ / name;
        std::filesystem::create_directories(target.parent_path());
        std::ofstream(target, std::ios::binary) << bytes;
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
