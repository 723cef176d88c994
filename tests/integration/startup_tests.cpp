#include "program_run.h"


#include <gtest/gtest.h>

namespace {

using integration::deadline;
using integration::game_folder;
using integration::run_program;
using integration::wait_for_text;
using integration::wait_for_window;

// SDL's own signal handlers stay on: a terminate signal then arrives as a close request.
const std::vector<std::string> quiet = {"SDL_AUDIODRIVER=dummy", "SDL_NO_SIGNAL_HANDLERS=0"};

std::vector<std::string> with(std::vector<std::string> extra)
{
    extra.insert(extra.end(), quiet.begin(), quiet.end());
    return extra;
}

// Once the game window is up, asks the game to close the way the desktop does, by a terminate
// signal, which SDL turns into a close request.
std::function<void(pid_t)> close_when_up(const deadline& until)
{
    return [&until](pid_t pid) {
        EXPECT_TRUE(wait_for_window(pid, until)) << "no window (the test needs an X server)";
        ::kill(pid, SIGTERM);
    };
}

bool ends_with(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(startup, missing_custom_settings_end_before_any_window)
{
    game_folder folder;
    folder.remove("Custom.dat");
    const auto result = run_program(folder, "Zorteka", with({"ZORTEKA_DIALOG_ANSWERS=no"}), deadline());
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(folder.read("Game_Debug.txt"), "Start\nNet_Load\nCom_Load\nOption_Load\n");
}

TEST(startup, cancel_at_the_full_screen_question_ends_after_the_settings)
{
    game_folder folder;
    const auto result = run_program(folder, "Zorteka", with({"ZORTEKA_DIALOG_ANSWERS=cancel"}), deadline());
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_TRUE(ends_with(folder.read("Game_Debug.txt"), "Option_Load\n")) << folder.read("Game_Debug.txt");
}

// With no display to show a window on (here one that no server holds), the game ends where the
// window system refuses its window, as it does when that fails; it does not go on unseen.
TEST(startup, with_no_display_the_game_ends_at_its_window)
{
    int free_display = 900;
    while (integration::fs::exists("/tmp/.X11-unix/X" + std::to_string(free_display))) ++free_display;
    game_folder folder;
    const auto result = run_program(
        folder, "Zorteka", with({"ZORTEKA_DIALOG_ANSWERS=no", "DISPLAY=:" + std::to_string(free_display)}),
        deadline());
    ASSERT_TRUE(result.exited) << folder.read("Game_Debug.txt");
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_TRUE(ends_with(folder.read("Game_Debug.txt"), "Option_Load\n")) << folder.read("Game_Debug.txt");
}

TEST(startup, a_normal_run_closes_through_the_whole_shutdown)
{
    game_folder folder;
    folder.remove("Option.dat");
    const deadline until;
    const auto result = run_program(folder, "Zorteka", with({"ZORTEKA_DIALOG_ANSWERS=no"}), until, close_when_up(until));
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.exit_code, 0);
    const std::string log = folder.read("Game_Debug.txt");
    for (const char* tag : {"Pad_Load\n", "Init_Dx_G_Init\n", "Init_Dx_Draw_Create_2\n", "M_Loop_Start\n", "M_Loop_End\n",
                            "Font_Release\n", "R_9\n", "Save_Option\n"})
        EXPECT_NE(log.find(tag), std::string::npos) << tag << " missing from\n" << log;
    EXPECT_TRUE(ends_with(log, "All_Close:0\nEnd")) << log;
    // The options are written at shutdown even when there was no file to read.
    EXPECT_TRUE(folder.exists("Option.dat"));
    EXPECT_NE(folder.read("Log.txt").find("Test Start\n"), std::string::npos);
}

TEST(startup, a_second_offline_instance_ends_at_once)
{
    game_folder folder;
    const deadline until;
    integration::run_result second;
    const auto first = run_program(folder, "Zorteka", with({"ZORTEKA_DIALOG_ANSWERS=no"}), until, [&](pid_t pid) {
        EXPECT_TRUE(wait_for_window(pid, until)) << "no window (the test needs an X server)";
        second = run_program(folder, "Zorteka", with({"ZORTEKA_DIALOG_ANSWERS=no"}), until);
        ::kill(pid, SIGTERM);
    });
    ASSERT_TRUE(second.exited);
    EXPECT_EQ(second.exit_code, 0);
    ASSERT_TRUE(first.exited);
    EXPECT_EQ(first.exit_code, 0);
}

} // namespace

namespace {

// Two game processes on this machine: one hosts on the game's port, the other connects to it.
TEST(startup, a_network_match_neither_reads_nor_writes_the_options)
{
    const integration::game_port_lock port;
    game_folder host, client;
    const std::string options = "a\n4\nb\n5\nc\n0\nd\n1\ne\n1\nf\n2\n"; // any read-and-write would rename the labels
    for (const game_folder* folder : {&host, &client}) {
        ASSERT_TRUE(integration::write_network_settings(*folder, folder == &host));
        folder->write("Option.dat", options);
    }
    const auto answers = with({"ZORTEKA_DIALOG_ANSWERS=yes,no"});
    const deadline until;
    integration::run_result client_result;
    const auto host_result = run_program(host, "Zorteka", answers, until, [&](pid_t host_pid) {
        EXPECT_TRUE(wait_for_window(host_pid, until)) << "no host window (the test needs an X server)";
        EXPECT_TRUE(integration::wait_for_listening_host(host, host_pid, until)) << host.read("Game_Debug.txt");
        client_result = run_program(client, "Zorteka", answers, until, [&](pid_t client_pid) {
            // Until the match has started a close is ignored, so wait for the first message to go out.
            EXPECT_TRUE(wait_for_text(client, "Game_Debug.txt", "Net_Start_2\n", client_pid, until))
                << client.read("Game_Debug.txt");
            ::kill(client_pid, SIGTERM); // the client leaves; the host sees its peer go and shuts down
        });
    });
    ASSERT_TRUE(client_result.exited);
    EXPECT_EQ(client_result.exit_code, 0);
    ASSERT_TRUE(host_result.exited);
    EXPECT_EQ(host_result.exit_code, 0);
    for (const game_folder* folder : {&host, &client}) {
        const std::string log = folder->read("Game_Debug.txt");
        EXPECT_NE(log.find("M_Loop_End\n"), std::string::npos) << log;
        EXPECT_EQ(log.find("Save_Option\n"), std::string::npos) << log;
        EXPECT_TRUE(ends_with(log, "End")) << log;
        EXPECT_EQ(folder->read("Option.dat"), options);
    }
}

} // namespace
