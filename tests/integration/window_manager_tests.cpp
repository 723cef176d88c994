// The game under a real window manager, on an X server of the test's own (so the manager cannot
// disturb the other tests on the shared one). Under a manager the window's first activation arrives
// only once loading has ended.
#include "program_run.h"
#include "support/x_server.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using integration::game_folder;
using integration::run_program;

// A program started in the background, ended (and reaped) with the object.
class background {
public:
    // `command` runs through the shell.
    explicit background(const std::string& command)
    {
        pid_ = ::fork();
        if (pid_ == 0) {
            ::execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~background()
    {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    background(const background&) = delete;
    background& operator=(const background&) = delete;
    bool running() const
    {
        int status = 0;
        return pid_ > 0 && ::waitpid(pid_, &status, WNOHANG) == 0;
    }

private:
    pid_t pid_ = -1;
};

template <typename F>
bool wait_until(F&& condition, std::chrono::seconds budget)
{
    const auto deadline = std::chrono::steady_clock::now() + budget;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

std::string output_of(const std::string& command)
{
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        ::pclose(pipe);
    }
    return out;
}

// Each state the spy saw, in order: true where it is full screen. A removed property (as the
// window goes) is no state.
std::vector<bool> full_screen_states(const std::string& spy_log)
{
    std::vector<bool> out;
    std::istringstream lines(spy_log);
    std::string line;
    while (std::getline(lines, line))
        if (line.find("(ATOM) =") != std::string::npos) out.push_back(line.find("_NET_WM_STATE_FULLSCREEN") != std::string::npos);
    return out;
}

bool left_full_screen(const std::string& spy_log)
{
    const std::vector<bool> full = full_screen_states(spy_log);
    return std::find(std::find(full.begin(), full.end(), true), full.end(), false) != full.end();
}

TEST(window_manager, a_full_screen_start_stays_full_screen_after_loading)
{
    const test_support::x_server x_server;
    ASSERT_FALSE(x_server.display().empty()) << "Xvfb did not start";
    const std::string& display = x_server.display();
    const std::string on_display = x_server.on_display();

    // A manager that loses a race with the new server at its start is started again.
    std::unique_ptr<background> manager;
    bool managed = false;
    for (int attempt = 0; attempt < 3 && !managed; ++attempt) {
        manager = std::make_unique<background>(on_display + "evilwm -fn fixed >/dev/null 2>&1");
        managed = wait_until(
            [&] {
                return !manager->running() ||
                       output_of(on_display + "xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos;
            },
            std::chrono::seconds(60)) &&
                  manager->running();
    }
    ASSERT_TRUE(managed) << "the window manager did not start on " << display << " (X server "
                         << (x_server.running() ? "running" : "gone") << ")";

    game_folder folder;
    // Frames on the window thread, so that a toggle is over before the next message is taken.
    std::string custom = folder.read("Custom.dat");
    std::size_t at = 0;
    for (int line = 0; line < 14 && at != std::string::npos; ++line) at = custom.find('\n', at + 1);
    ASSERT_NE(at, std::string::npos);
    const std::size_t value = custom.find_last_of(':', custom.find('\n', at + 1)) + 1;
    ASSERT_EQ(custom[value], '0');
    custom[value] = '1';
    folder.write("Custom.dat", custom);
    const std::string states = (folder.path() / "states.txt").string();
    std::unique_ptr<background> spy;
    const auto result = run_program(
        folder, "Zorteka",
        {"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy", "SDL_NO_SIGNAL_HANDLERS=0", "ZORTEKA_DIALOG_ANSWERS=yes"},
        integration::deadline(), [&](pid_t pid) {
            const std::string window =
                output_of("timeout 120 " + on_display + "xdotool search --sync --onlyvisible --pid " + std::to_string(pid));
            ASSERT_FALSE(window.empty()) << "no game window";
            const std::string id = window.substr(0, window.find('\n'));
            // Every state the window manager gives the window from now on, as it happens.
            spy = std::make_unique<background>(on_display + "stdbuf -oL xprop -spy -id " + id + " _NET_WM_STATE >" +
                                               states + " 2>/dev/null");
            EXPECT_TRUE(wait_until([&] { return folder.read("states.txt").find("_NET_WM_STATE_FOCUSED") != std::string::npos; },
                                   std::chrono::seconds(120)));
            EXPECT_TRUE(wait_until([&] { return folder.read("Game_Debug.txt").find("M_Loop_Start\n") != std::string::npos; },
                                   std::chrono::seconds(240)));
            // The manager activated the window while it loaded, and the loop takes that activation
            // before F4, which then leaves full screen. Had the activation left it already, F4 would
            // return to it.
            std::system((on_display + "xdotool key F4").c_str());
            EXPECT_TRUE(wait_until([&] { return left_full_screen(folder.read("states.txt")); }, std::chrono::seconds(120)));
            ::kill(pid, SIGTERM);
        });
    spy.reset();
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.exit_code, 0);

    // Full screen (once the manager has made it so) until F4; from then on, and while the window goes
    // at the close, never again.
    const std::vector<bool> full = full_screen_states(folder.read("states.txt"));
    const auto first_full = std::find(full.begin(), full.end(), true);
    ASSERT_NE(first_full, full.end()) << folder.read("states.txt");
    const auto first_window = std::find(first_full, full.end(), false);
    ASSERT_NE(first_window, full.end()) << folder.read("states.txt");
    EXPECT_EQ(std::find(first_window, full.end(), true), full.end()) << "full screen again after F4:\n"
                                                                   << folder.read("states.txt");
}

} // namespace
