// The real program played with keys sent through the test X server: from the title through
// character select and the versus screen into the fight, alone and between two processes.
#include "program_run.h"


#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using integration::deadline;
using integration::game_folder;
using integration::run_program;
using integration::wait_for_text;
using integration::wait_for_window;

std::string output_of(const std::string& command)
{
    std::string out;
    if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        ::pclose(pipe);
    }
    return out;
}

// A key held for a tenth of a second, so that the game's frames see it down, then released.
void Press(const std::string& window, const char* key)
{
    std::system(("xdotool windowfocus --sync " + window + " keydown " + key + " sleep 0.1 keyup " + key +
                 " sleep 0.3")
                    .c_str());
}

std::string Window_Of(pid_t pid)
{
    const std::string found = output_of("xdotool search --onlyvisible --pid " + std::to_string(pid));
    return found.substr(0, found.find('\n'));
}

std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

TEST(game_flow, arcade_from_the_title_through_select_and_the_versus_screen_into_the_fight)
{
    game_folder folder;
    // Left in the pack folder by other tests' loads.
    if (folder.exists("De_Cheak.txt")) folder.remove("De_Cheak.txt");
    const deadline until;
    const auto result = run_program(
        folder, "Zorteka", {"SDL_AUDIODRIVER=dummy", "SDL_NO_SIGNAL_HANDLERS=0", "ZORTEKA_DIALOG_ANSWERS=no"}, until,
        [&](pid_t pid) {
            ASSERT_TRUE(wait_for_window(pid, until)) << "no window (the test needs an X server); the log so far:\n"
                                                      << folder.read("Game_Debug.txt");
            ASSERT_TRUE(wait_for_text(folder, "Game_Debug.txt", "M_Loop_Start\n", pid, until));
            const std::string window = Window_Of(pid);
            ASSERT_FALSE(window.empty());
            Press(window, "z"); // ARCADE
            Press(window, "z"); // the player's character
            Press(window, "z"); // the first opponent
            // The versus screen loads both rows once, then hands over to the fight set-up.
            EXPECT_TRUE(integration::wait_until(until, [&] {
                return Count(folder.read("Game_Debug.txt"), "Init_Char_Motion_2\n") == 2 || integration::has_ended(pid);
            }) && !integration::has_ended(pid))
                << folder.read("Game_Debug.txt");
            // A few fight frames, then the close the desktop asks for.
            std::system("sleep 1");
            ::kill(pid, SIGTERM);
        });
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.exit_code, 0);
    const std::string log = folder.read("Game_Debug.txt");
    EXPECT_EQ(Count(log, "M_St\n"), 2u) << log;
    // Loaded by the versus screen of a single mode: no marker file.
    EXPECT_FALSE(folder.exists("De_Cheak.txt"));
}

// Both loads of the versus screen have run in this folder's game.
bool Both_Loaded(const game_folder& folder)
{
    return Count(folder.read("Game_Debug.txt"), "Init_Char_Motion_2\n") >= 2;
}

TEST(game_flow, a_versus_match_between_two_processes_reaches_the_fight_on_both)
{
    const integration::game_port_lock port;
    game_folder host, client;
    for (const game_folder* folder : {&host, &client}) {
        ASSERT_TRUE(integration::write_network_settings(*folder, folder == &host));
    }
    const std::vector<std::string> env = {"SDL_AUDIODRIVER=dummy", "SDL_NO_SIGNAL_HANDLERS=0",
                                          "ZORTEKA_DIALOG_ANSWERS=yes,no"};
    const deadline until;
    integration::run_result client_result;
    const auto host_result = run_program(host, "Zorteka", env, until, [&](pid_t host_pid) {
        ASSERT_TRUE(wait_for_window(host_pid, until)) << "no host window (the test needs an X server)";
        ASSERT_TRUE(integration::wait_for_listening_host(host, host_pid, until)) << host.read("Game_Debug.txt");
        client_result = run_program(client, "Zorteka", env, until, [&](pid_t client_pid) {
            ASSERT_TRUE(wait_for_window(client_pid, until));
            EXPECT_TRUE(wait_for_text(client, "Game_Debug.txt", "Net_Start_2\n", client_pid, until))
                << client.read("Game_Debug.txt");
            const std::string host_window = Window_Of(host_pid), client_window = Window_Of(client_pid);
            // The host's player chooses VERSUS, the two menus' cursors move on the host's input.
            Press(host_window, "Down");
            Press(host_window, "Down");
            Press(host_window, "z");
            // Each player decides a character with their own keys.
            Press(host_window, "z");
            Press(client_window, "z");
            EXPECT_TRUE(integration::wait_until(until, [&] {
                return (Both_Loaded(host) && Both_Loaded(client)) || integration::has_ended(client_pid) ||
                       integration::has_ended(host_pid);
            }));
            EXPECT_TRUE(Both_Loaded(host)) << host.read("Game_Debug.txt");
            EXPECT_TRUE(Both_Loaded(client)) << client.read("Game_Debug.txt");
            std::system("sleep 1");
            ::kill(client_pid, SIGTERM); // the client leaves; the host sees its peer go and shuts down
        });
    });
    ASSERT_TRUE(client_result.exited);
    EXPECT_EQ(client_result.exit_code, 0);
    ASSERT_TRUE(host_result.exited);
    EXPECT_EQ(host_result.exit_code, 0);
}

} // namespace
