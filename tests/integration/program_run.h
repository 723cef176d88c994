// Runs one of the built programs in a scratch copy of the default pack and reports what it left.
#pragma once

#include "shell/net_custom.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <cstdio>
#include <cstdlib>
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
        fs::remove_all(path_); // left from an ended process whose id has come round again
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

// Everything one test waits for shares one budget, counted from the test's start: generous
// enough for a sanitizer build on a busy machine, and below CTest's time-out so that a hang is
// reported by the test itself. Nothing waits for the budget to run out unless the awaited event
// never comes.
class deadline {
public:
    explicit deadline(std::chrono::seconds budget = std::chrono::seconds(240))
        : end_(std::chrono::steady_clock::now() + budget)
    {
    }
    bool passed() const { return std::chrono::steady_clock::now() >= end_; }
    // Whole seconds left, at least 1 (for a command's own time-out).
    long seconds_left() const
    {
        const auto left = std::chrono::duration_cast<std::chrono::seconds>(end_ - std::chrono::steady_clock::now());
        return left.count() > 0 ? left.count() : 1;
    }

private:
    std::chrono::steady_clock::time_point end_;
};

// Polls `condition` until it holds (true) or the deadline passes (false).
template <typename F>
bool wait_until(const deadline& until, F&& condition)
{
    while (!condition()) {
        if (until.passed()) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// Whether the process has ended, without collecting its status (run_program does that).
inline bool has_ended(pid_t pid)
{
    siginfo_t info{};
    return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
}

struct run_result {
    bool exited = false; // false: killed at the deadline
    int exit_code = -1;
};

// Where each thread of a program that outlived its deadline stood, into the test's output, so that a
// hang seen once says where it was (nothing where the machine has no gdb).
inline void print_stacks_of(pid_t pid)
{
    const std::string command = "command -v gdb >/dev/null && timeout 20 gdb -p " + std::to_string(pid) +
                                " -batch -ex 'thread apply all bt 30' </dev/null 2>&1 | grep -E '^(Thread|#)' >&2";
    std::fprintf(stderr, "--- the program's threads at the deadline ---\n");
    [[maybe_unused]] const int ignored = std::system(command.c_str());
}

// Starts `program` (a name in the game folder of the build) in `folder` with extra environment
// entries; `while_running` is called once the process runs (it may drive the window); then waits
// until the program ends, killing it at the deadline.
inline run_result run_program(const game_folder& folder, const std::string& program,
                              const std::vector<std::string>& environment, const deadline& until,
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
    int status = 0;
    if (wait_until(until, [&] { return ::waitpid(pid, &status, WNOHANG) == pid; })) {
        run_result r;
        r.exited = WIFEXITED(status);
        r.exit_code = r.exited ? WEXITSTATUS(status) : -1;
        return r;
    }
    print_stacks_of(pid);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return {};
}

// The environment entry that lets Mesa draw on every core this process may use: the suite's other
// tests draw on one thread each, and the long whole-game runs, which decide how long the suite takes,
// then take the cores the others leave.
inline std::string drawing_on_every_core()
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    const int count = ::sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : 1;
    return "LP_NUM_THREADS=" + std::to_string(count);
}

// The game hosts on its one fixed port, which every game on the machine shares: a network run of
// another suite testing at the same time (another build or checkout) would take our client or hand
// us its own, and both would wait for ever. A network run holds this lock, which every suite takes,
// before its deadline starts; CTest's own lock orders the runs of one suite.
class game_port_lock {
public:
    game_port_lock()
        : fd_(::open((fs::temp_directory_path() / "zorteka_game_port.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC,
                     0666))
    {
        if (fd_ >= 0) ::flock(fd_, LOCK_EX);
    }
    ~game_port_lock()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    game_port_lock(const game_port_lock&) = delete;
    game_port_lock& operator=(const game_port_lock&) = delete;

private:
    int fd_;
};

// Makes the folder's game a network match on 127.0.0.1 at the game's port: the host or the client.
inline bool write_network_settings(const game_folder& folder, bool host)
{
    Net_Custom_Settings net;
    Net_Custom_Defaults(&net);
    net.Net_Match = 1;
    net.Server = host ? 1 : 0;
    std::snprintf(net.Ip_Text, sizeof net.Ip_Text, "127.0.0.1");
    std::snprintf(net.Udp_Port_Text, sizeof net.Udp_Port_Text, "10000");
    return Net_Custom_Write((folder.path() / "Net_Custom.dat").c_str(), &net) == 1;
}

// Waits until the process shows a visible window (true), or ends or runs out of time first (false).
// Without an X server to look in, gives false at once.
inline bool wait_for_window(pid_t pid, const deadline& until)
{
    if (std::system("xdotool getdisplaygeometry >/dev/null 2>&1") != 0) return false;
    const std::string search = "xdotool search --onlyvisible --pid " + std::to_string(pid) + " >/dev/null 2>&1";
    return wait_until(until, [&] { return has_ended(pid) || std::system(search.c_str()) == 0; }) && !has_ended(pid);
}

// Waits until `name` in the folder holds `text` (true), or the process ends or time runs out first.
inline bool wait_for_text(const game_folder& folder, const std::string& name, const std::string& text, pid_t pid,
                          const deadline& until)
{
    const auto found = [&] { return folder.read(name).find(text) != std::string::npos; };
    return wait_until(until, [&] { return found() || has_ended(pid); }) && found();
}

// Waits until the hosting game in `folder` listens (true), or ends or runs out of time first. A client
// tries to join for the game's own ten seconds only, and the host loads its data between showing
// its window and listening, which takes longer than that on a busy machine: a client is started
// once the host listens.
inline bool wait_for_listening_host(const game_folder& folder, pid_t pid, const deadline& until)
{
    return wait_for_text(folder, "Game_Debug.txt", "Net_Ser_3\n", pid, until);
}

} // namespace integration
