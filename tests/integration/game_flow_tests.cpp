// The real program played with keys sent through the test X server: from the title through
// character select and the versus screen into the fight.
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
            ASSERT_TRUE(wait_for_window(pid, until)) << "no window (the test needs an X server)";
            ASSERT_TRUE(wait_for_text(folder, "Game_Debug.txt", "M_Loop_Start\n", pid, until));
            const std::string found = output_of("xdotool search --onlyvisible --pid " + std::to_string(pid));
            const std::string window = found.substr(0, found.find('\n'));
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

} // namespace
