// The real program played from its title through every mode by the scripted player
// (tests/integration/scripts), offline and between two processes, checked by the scenes it went
// through, the results it reached, what it wrote and the pictures it showed. The pictures are kept
// in whole_game/ beside the test binaries.
#include "program_run.h"

#include "draw/reference_image.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using integration::deadline;
using integration::game_folder;
using integration::run_program;

// Whole runs last minutes; the budget leaves room for a sanitizer build on a busy machine.
constexpr std::chrono::seconds Run_Budget(1100);

std::string Script(const std::string& name)
{
    return std::string(ZORTEKA_SOURCE_DIR) + "/tests/integration/scripts/" + name;
}

// Drawing settings that keep a long run quick: the smallest screen, no outlines, shadows, fog or
// vertical sync. Nothing the fight computes depends on them.
void Use_Quick_Drawing(const game_folder& folder)
{
    const struct {
        int line;
        char value;
    } quick[] = {{0, '0'}, {9, '1'}, {11, '0'}, {15, '0'}, {21, '0'}};
    std::istringstream in(folder.read("Custom.dat"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    for (const auto& q : quick) {
        ASSERT_LT(std::size_t(q.line), lines.size());
        std::string& line = lines[std::size_t(q.line)];
        const std::size_t colon = line.rfind(':');
        ASSERT_NE(colon, std::string::npos) << line;
        ASSERT_LT(colon + 1, line.size()) << line;
        line[colon + 1] = q.value;
    }
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    folder.write("Custom.dat", out);
}

struct Trace {
    std::vector<int> scenes;           // in the order entered, from the reset on (closing left out)
    std::vector<std::string> results;  // "wins A B life X Y", one for each time the fight was left
    std::string text;                  // the lines of both, closing left out
};

Trace Read_Trace(const game_folder& folder)
{
    Trace t;
    std::istringstream in(folder.read("Scene_Trace.txt"));
    for (std::string line; std::getline(in, line);) {
        int frame = 0, scene = 0;
        if (std::sscanf(line.c_str(), "frame %d scene %d", &frame, &scene) == 2) {
            if (scene < 0) continue;
            t.scenes.push_back(scene);
        } else if (line.rfind("result ", 0) == 0) {
            t.results.push_back(line.substr(7));
        }
        t.text += line + "\n";
    }
    return t;
}

// Who won a results line's match: 0 or 1.
int Winner(const std::string& result)
{
    int a = 0, b = 0;
    EXPECT_EQ(std::sscanf(result.c_str(), "wins %d %d", &a, &b), 2) << result;
    return b > a ? 1 : 0;
}

// Each picture the script kept shows something (many colours), and is kept as a test artefact.
void Keep_Pictures(const game_folder& folder, const std::vector<std::string>& names)
{
    const integration::fs::path kept = integration::fs::path(ZORTEKA_BINARY_DIR) / "whole_game";
    integration::fs::create_directories(kept);
    for (const std::string& name : names) {
        const integration::fs::path shot = folder.path() / (name + ".png");
        std::string error;
        const auto img = draw_fixture::Read_Png(shot.string(), &error);
        ASSERT_TRUE(img) << error;
        const std::set<host::gfx::argb> colours(img->pixels.begin(), img->pixels.end());
        EXPECT_GT(colours.size(), 4u) << name << " is nearly blank";
        integration::fs::copy_file(shot, kept / (name + ".png"), integration::fs::copy_options::overwrite_existing);
    }
}

struct Offline_Run {
    integration::run_result result;
    Trace trace;
    std::vector<std::string> options; // the option values Option.dat holds at the end, by row
};

// Plays `script` in the folder's game; the option rows are difficulty, rounds, skill count,
// quotes, show-all and speed.
Offline_Run Run_Offline(const game_folder& folder, const std::string& script)
{
    Offline_Run run;
    Use_Quick_Drawing(folder);
    const deadline until(Run_Budget);
    run.result = run_program(folder, "Zorteka",
                             {"SDL_AUDIODRIVER=dummy", "SDL_NO_SIGNAL_HANDLERS=0", "ZORTEKA_DIALOG_ANSWERS=no",
                              "ZORTEKA_INPUT_SCRIPT=" + Script(script), integration::drawing_on_every_core()},
                             until);
    run.trace = Read_Trace(folder);
    std::istringstream in(folder.read("Option.dat"));
    std::string label, value;
    while (std::getline(in, label) && std::getline(in, value)) run.options.push_back(value);
    return run;
}

TEST(whole_game, arcade_to_its_ending_with_one_continue)
{
    game_folder folder;
    const Offline_Run run = Run_Offline(folder, "arcade.txt");
    const Trace& t = run.trace;
    ASSERT_TRUE(run.result.exited) << "still running at the end of the budget; the trace:\n" << t.text;
    EXPECT_EQ(run.result.exit_code, 0);
    const std::string log = folder.read("Game_Debug.txt");
    EXPECT_NE(log.find("M_Loop_End\n"), std::string::npos) << log;

    // The options, arcade, select and versus, the given-away fight, its results, the continue and
    // straight back into the same fight.
    const std::vector<int> opening = {0, 1, 7, 1, 4, 5, 6, 2, 3, 11, 8, 3};
    ASSERT_GE(t.scenes.size(), opening.size()) << t.text;
    ASSERT_EQ(std::vector<int>(t.scenes.begin(), t.scenes.begin() + long(opening.size())), opening) << t.text;
    ASSERT_FALSE(t.results.empty());
    EXPECT_EQ(Winner(t.results[0]), 1) << t.text;

    // From there every fight leads on by its winner: a won stage to the results and the next
    // stage, a loss to the results and the continue, and the last stage's win (EASY's ladder is
    // ten stages) to the closing screen and the title.
    std::size_t at = opening.size();
    int won = 0, continues = 1;
    for (std::size_t fight = 1; fight < t.results.size(); ++fight) {
        const bool player_won = Winner(t.results[fight]) == 0;
        const bool last = fight + 1 == t.results.size();
        const std::vector<int> next = !player_won ? std::vector<int>{11, 8, 3}
                                      : last      ? std::vector<int>{10, 0, 1}
                                                  : std::vector<int>{11, 6, 2, 3};
        ASSERT_LE(at + next.size(), t.scenes.size()) << t.text;
        ASSERT_EQ(std::vector<int>(t.scenes.begin() + long(at), t.scenes.begin() + long(at + next.size())), next)
            << "fight " << fight << ":\n" << t.text;
        won += player_won;
        continues += !player_won;
        at += next.size();
    }
    EXPECT_EQ(at, t.scenes.size()) << t.text;
    EXPECT_EQ(won, 10) << t.text;
    EXPECT_GE(continues, 1);

    // EASY and one round, set on the options screen, were saved at the end.
    ASSERT_GE(run.options.size(), 2u);
    EXPECT_EQ(run.options[0], "0");
    EXPECT_EQ(run.options[1], "1");
    Keep_Pictures(folder, {"title", "options", "select", "versus", "fight", "results", "continue", "game_over"});
}

TEST(whole_game, team_arcade_versus_team_versus_training_and_the_options)
{
    game_folder folder;
    const Offline_Run run = Run_Offline(folder, "modes.txt");
    const Trace& t = run.trace;
    ASSERT_TRUE(run.result.exited) << "still running at the end of the budget; the trace:\n" << t.text;
    EXPECT_EQ(run.result.exit_code, 0);

    const std::vector<int> expected = {
        0, 1, 7, 1,                         // one round
        4, 5, 6, 2, 3, 11, 6, 2, 3, 0, 1,   // team arcade: stage 1 won, into stage 2, F1
        4, 5, 6, 2, 3, 11, 4, 5, 0, 1,      // versus, then select again, F1
        4, 5, 6, 2, 3, 11, 4, 5, 0, 1,      // team versus
        4, 5, 6, 2, 3, 0, 1,                // training, F1
        7, 1,                               // the options
    };
    EXPECT_EQ(t.scenes, expected) << t.text;
    // Team arcade's first stage, versus and team versus were won by player 1; team arcade's second
    // stage and training were left with F1.
    ASSERT_EQ(t.results.size(), 5u) << t.text;
    for (const std::size_t won : {0u, 2u, 3u}) EXPECT_EQ(Winner(t.results[won]), 0) << t.text;

    // NORMAL, one round and five skill stocks, saved at the end.
    const auto& values = run.options;
    ASSERT_GE(values.size(), 3u);
    EXPECT_EQ(values[0], "1");
    EXPECT_EQ(values[1], "1");
    EXPECT_EQ(values[2], "5");
    Keep_Pictures(folder, {"team_select", "team_order", "team_results", "team_fight", "versus_results",
                           "versus_select", "training", "options_changed"});
}

TEST(whole_game, a_versus_match_between_two_processes_reaches_the_same_results_on_both)
{
    const integration::game_port_lock port;
    game_folder host, client;
    for (const game_folder* folder : {&host, &client}) {
        Use_Quick_Drawing(*folder);
        ASSERT_TRUE(integration::write_network_settings(*folder, folder == &host));
    }
    const auto environment = [](const char* script) {
        return std::vector<std::string>{"SDL_AUDIODRIVER=dummy", "SDL_NO_SIGNAL_HANDLERS=0",
                                        "ZORTEKA_DIALOG_ANSWERS=yes,no", "ZORTEKA_INPUT_SCRIPT=" + Script(script)};
    };
    const deadline until(Run_Budget);
    integration::run_result client_result;
    const auto host_result = run_program(host, "Zorteka", environment("net_host.txt"), until, [&](pid_t host_pid) {
        ASSERT_TRUE(integration::wait_for_listening_host(host, host_pid, until)) << host.read("Game_Debug.txt");
        client_result = run_program(client, "Zorteka", environment("net_client.txt"), until);
    });
    const Trace h = Read_Trace(host), c = Read_Trace(client);
    ASSERT_TRUE(client_result.exited) << c.text;
    EXPECT_EQ(client_result.exit_code, 0);
    ASSERT_TRUE(host_result.exited) << h.text;
    EXPECT_EQ(host_result.exit_code, 0);

    // Two players' versus goes from the fight back to the select screen: a network match reads no
    // options file, so win quotes are off.
    const std::vector<int> expected = {0, 1, 7, 1, 4, 5, 6, 2, 3, 4, 5};
    EXPECT_EQ(h.scenes, expected) << h.text;
    EXPECT_EQ(c.scenes, expected) << c.text;
    // The two machines ran the same frames: every scene was entered on the same frame, and the
    // match ended with the same rounds and life on both.
    EXPECT_EQ(h.text, c.text);
    ASSERT_EQ(h.results.size(), 1u) << h.text;
    EXPECT_EQ(Winner(h.results[0]), 0) << h.text;
    Keep_Pictures(host, {"net_host_fight", "net_host_select"});
    Keep_Pictures(client, {"net_client_fight", "net_client_select"});
}

} // namespace
