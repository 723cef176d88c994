// A fresh working directory for one test, removed afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

class scratch_folder {
public:
    // The process id keeps parallel runs apart, the counter the folders within one run. The old
    // directory is stored before the body changes it.
    scratch_folder()
        : path_(std::filesystem::temp_directory_path() /
                ("zorteka_" + std::to_string(::getpid()) + "_" + std::to_string(counter()++))),
          previous_(std::filesystem::current_path())
    {
        std::filesystem::create_directories(path_);
        std::filesystem::current_path(path_);
    }
    ~scratch_folder()
    {
        // Leaves the folder first, so that it is not the working directory when removed.
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(path_);
    }
    void write(const std::string& name, const std::string& bytes) const
    {
        // The temporary stream closes at the end of the statement, so the bytes can be read at
        // once.
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const
    {
        // A file that cannot be opened reads as an empty string.
        std::ifstream in(path_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    const std::filesystem::path& path() const { return path_; }

private:
    static int& counter()
    {
        static int n = 0;
        return n;
    }
    std::filesystem::path path_, previous_;
};
