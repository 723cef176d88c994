// Runs one of the built programs in a scratch copy of the default pack and reports what it left.
#pragma once

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace integration {

namespace fs = std::filesystem;

// A scratch game folder holding a copy of the pack (the programs are run from the build folder).
class game_folder {
public:
    game_folder()
        : path_(fs::temp_directory_path() / ("zorteka_run_" + std::to_string(::getpid()) + "_" +
                                             std::to_string(counter()++)))
    {
        fs::create_directories(path_);
        for (const auto& entry : fs::directory_iterator(ZORTEKA_GAME_DIR)) {
            const std::string name = entry.path().filename().string();
            if (name == "Zorteka" || name == "ZortekaPaletteChanger" || name == "Linkset" || name[0] == '.') continue;
            fs::copy(entry.path(), path_ / name, fs::copy_options::recursive);
        }
    }
    ~game_folder() { fs::remove_all(path_); }

    const fs::path& path() const { return path_; }
    std::string read(const std::string& name) const
    {
        std::ifstream in(path_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }
    bool exists(const std::string& name) const { return fs::exists(path_ / name); }
    void remove(const std::string& name) const { fs::remove(path_ / name); }

private:
    static int& counter()
    {
        static int n = 0;
        return n;
    }
    fs::path path_;
};

struct run_result {
    bool exited = false; // false: killed after the time-out
    int exit_code = -1;
};

// Starts `program` (a name in the game folder of the build) in `folder` with extra environment
// entries; `while_running` is called once the process runs (it may drive the window); then waits
// up to `timeout` for the program to end, killing it after that.
inline run_result run_program(const game_folder& folder, const std::string& program,
                              const std::vector<std::string>& environment,
                              std::chrono::milliseconds timeout = std::chrono::seconds(60),
                              const std::function<void(pid_t)>& while_running = {})
{
    const std::string binary = std::string(ZORTEKA_GAME_DIR) + "/" + program;
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(folder.path().c_str()) != 0) ::_exit(127);
        for (const std::string& entry : environment) ::putenv(const_cast<char*>(entry.c_str()));
        ::execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    if (while_running) while_running(pid);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            run_result r;
            r.exited = WIFEXITED(status);
            r.exit_code = r.exited ? WEXITSTATUS(status) : -1;
            return r;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return {};
}

// Runs a shell command and gives its exit status.
inline int shell(const std::string& command)
{
    return std::system(command.c_str());
}

} // namespace integration
