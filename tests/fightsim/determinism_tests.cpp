// The fight is a pure function of its characters, stage, options, seed and inputs: two runs agree on
// every frame, and so do the three shadow modes, for pairs whose fights throw projectiles, grab and fire
// beams. The fightsim program's command line.
#include "fight_runs.h"
#include "support/sanitized_build.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <regex>
#include <string>

namespace {

using fight_runs::First_Difference;
using fight_runs::Play;

struct Pair {
    const char* what;
    int p1, p2;
    int cpu;         // 2: both rows computer-played; 0: row 0 scripted, row 1 standing
    int frames;
    bool fight_runs::Frame::*shows; // what the pair's fight must show at least once
    fight_runs::Hook hook;          // what the test adds to the fight
};

const Pair Pairs[] = {
    {"projectiles", 8, 9, 2, 1500, &fight_runs::Frame::shot_live, fight_runs::Launch},
    {"grabs", 21, 14, 0, 1500, &fight_runs::Frame::thrown, fight_runs::Close_In},
    {"beams", 37, 43, 2, 1500, &fight_runs::Frame::beam, fight_runs::Launch},
};

fightsim::options Options_Of(const Pair& p)
{
    fightsim::options o;
    o.char_no[0] = p.p1;
    o.char_no[1] = p.p2;
    o.cpu = p.cpu;
    o.frames = p.frames;
    o.seed = 12345;
    o.stage = 4;
    return o;
}

// Row 0 of a pair without the computer holds toward row 1 and presses the third button just after
// each time Close_In put it within reach: a throw; the rest of the time it lets go.
std::vector<fightsim::input_step> Input_Of(const Pair& p)
{
    std::vector<fightsim::input_step> steps;
    if (p.cpu == 2) return steps;
    for (int frame = 151; frame <= p.frames; frame += 120) {
        steps.push_back({frame, 0, 1000, 0, {0, 0, 1, 0}});
        steps.push_back({frame + 2, 0, 0, 0, {0, 0, 0, 0}});
    }
    return steps;
}

class Pairs_Of : public ::testing::TestWithParam<Pair> {
protected:
    fight_runs::Pack_Folder folder;
};

TEST_P(Pairs_Of, two_runs_agree_on_every_frame)
{
    const Pair& p = GetParam();
    const fight_runs::Run a = Play(Options_Of(p), Input_Of(p), p.hook);
    ASSERT_TRUE(a.result.error.empty()) << a.result.error;
    const fight_runs::Run b = Play(Options_Of(p), Input_Of(p), p.hook);
    EXPECT_EQ(First_Difference(a, b), "");
    EXPECT_GT(a.frames.size(), 500u);

    // The pair does what it stands for within the run.
    EXPECT_TRUE(std::any_of(a.frames.begin(), a.frames.end(), [&](const fight_runs::Frame& f) { return f.*p.shows; }))
        << p.what;
}

TEST_P(Pairs_Of, the_shadow_modes_give_the_same_fight)
{
    const Pair& p = GetParam();
    fightsim::options o = Options_Of(p);
    const fight_runs::Run none = Play(o, Input_Of(p), p.hook);
    for (const int mode : {1, 2}) {
        o.shadow = mode;
        EXPECT_EQ(First_Difference(none, Play(o, Input_Of(p), p.hook)), "") << "shadow mode " << mode;
    }
}

INSTANTIATE_TEST_SUITE_P(Fights, Pairs_Of, ::testing::ValuesIn(Pairs),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(Fight_Runs, a_changed_input_is_found_at_its_frame_and_field)
{
    fight_runs::Pack_Folder folder;
    fightsim::options o;
    o.frames = 200;
    std::vector<fightsim::input_step> input = {{1, 0, 0, 0, {0, 0, 0, 0}}};
    const fight_runs::Run still = Play(o, input);
    // Row 0 walks forward from frame 120 on: its record is the first thing to differ.
    input.push_back({120, 0, 1000, 0, {0, 0, 0, 0}});
    const fight_runs::Run walking = Play(o, input);
    EXPECT_EQ(First_Difference(still, walking), "frame 120 field player 1");
}

TEST(Fight_Runs, the_seed_is_part_of_the_fight)
{
    fight_runs::Pack_Folder folder;
    fightsim::options o;
    o.frames = 50;
    const fight_runs::Run a = Play(o);
    o.seed = 2;
    const fight_runs::Run b = Play(o);
    EXPECT_EQ(First_Difference(a, b).substr(0, 8), "frame 1 ");
}

// Two machines seed their local random numbers from their clocks: a fight of two players differs in
// its looks, never in its shared state.
TEST(Fight_Runs, the_local_seed_changes_only_the_looks)
{
    fight_runs::Pack_Folder folder;
    fightsim::options o;
    o.char_no[0] = 8;
    o.char_no[1] = 37;
    o.frames = 3000;
    const std::vector<fightsim::input_step> input = fight_runs::Mashing(3u, o.frames, 2);
    const fight_runs::Run a = Play(o, input);
    o.seed = 2;
    const fight_runs::Run b = Play(o, input);
    EXPECT_EQ(First_Difference(a, b, fight_runs::Compare::Shared_State), "");
    EXPECT_NE(First_Difference(a, b), "");
}

// ---- The program ----

struct Output {
    int code;
    std::string text;
};

Output Run_Fightsim(const std::string& args)
{
    const std::string command = std::string("'") + ZORTEKA_BINARY_DIR + "/fightsim' " + args + " 2>&1";
    Output out{-1, {}};
    std::FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char line[512];
    while (std::fgets(line, sizeof line, p)) out.text += line;
    const int status = pclose(p);
    out.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

TEST(Fightsim_Program, bad_arguments_give_the_usage_and_code_2)
{
    fight_runs::Pack_Folder folder;
    for (const char* args : {"--bogus", "--p1", "--p1 45", "--p1 3:3", "--p2 x", "--cpu p1", "--shadow 3",
                             "--stage 9", "--frames 0", "--shots out", "--every 5", "--hash-every -1",
                             "--seed 1x", "--input missing_file", "--difficulty 5", "--difficulty -1",
                             "--difficulty"}) {
        const Output out = Run_Fightsim(args);
        EXPECT_EQ(out.code, 2) << args;
        EXPECT_NE(out.text.find("usage: fightsim"), std::string::npos) << args;
    }
    std::FILE* f = std::fopen("bad_input.txt", "w");
    std::fputs("1 0 0 0 0000\n5 2 0 0 0000\n", f);
    std::fclose(f);
    const Output out = Run_Fightsim("--input bad_input.txt");
    EXPECT_EQ(out.code, 2);
    EXPECT_NE(out.text.find("line 2"), std::string::npos) << out.text;
}

TEST(Fightsim_Program, prints_hash_lines_and_the_final_line)
{
    fight_runs::Pack_Folder folder;
    std::FILE* f = std::fopen("input.txt", "w");
    std::fputs("# row 0 walks, then punches\n1 0 1000 0 0000\n40 0 0 0 1000\n", f);
    std::fclose(f);
    const Output out = Run_Fightsim("--p1 2:1 --p2 5 --stage 3 --seed 7 --input input.txt --frames 90 --hash-every 30");
    ASSERT_EQ(out.code, 0) << out.text;
    const std::regex expected("frame 30 hash [0-9a-f]{16}\nframe 60 hash [0-9a-f]{16}\nframe 90 hash ([0-9a-f]{16})\n"
                              "final frame 90 hash ([0-9a-f]{16}) rounds 0-0 decided no\n");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(out.text, m, expected)) << out.text;
    EXPECT_EQ(m[1], m[2]);
    EXPECT_EQ(Run_Fightsim("--p1 2:1 --p2 5 --stage 3 --seed 7 --input input.txt --frames 90 --hash-every 30").text,
              out.text);
}

// Input that is no script is refused with a clear message and code 2, whether found on opening or
// as the fight reads its way down the file.
TEST(Fightsim_Program, input_that_cannot_be_a_script_is_refused)
{
    fight_runs::Pack_Folder folder;
    std::filesystem::create_directory("a_folder");
    std::FILE* f = std::fopen("long_line.txt", "w");
    std::fputs("1 0 0 0 0000\n", f);
    for (int i = 0; i < 100000; ++i) std::fputc('7', f);
    std::fclose(f);
    struct Case {
        const char* args;
        const char* says;
    };
    for (const Case c : {Case{"--input a_folder", "a_folder is a folder"},
                         Case{"--input long_line.txt --frames 50", "long_line.txt line 2: longer than"}}) {
        const Output out = Run_Fightsim(c.args);
        EXPECT_EQ(out.code, 2) << c.args;
        EXPECT_NE(out.text.find(c.says), std::string::npos) << c.args << ":\n" << out.text;
        EXPECT_EQ(out.text.find("final frame"), std::string::npos) << c.args;
    }
}

// The script is read as the fight reaches it: an endless one ends with the fight.
TEST(Fightsim_Program, an_endless_input_is_read_as_far_as_the_fight_goes)
{
    fight_runs::Pack_Folder folder;
    ASSERT_EQ(mkfifo("endless", 0600), 0);
    // The writer stops on the broken pipe once fightsim has gone.
    ASSERT_EQ(std::system("awk 'BEGIN { for (i = 1; ; i++) print i, 0, 1000, 0, \"0000\" }' > endless 2> /dev/null &"), 0);
    const Output out = Run_Fightsim("--frames 200 --input endless");
    EXPECT_EQ(out.code, 0) << out.text;
    EXPECT_NE(out.text.find("final frame 200 "), std::string::npos) << out.text;
}

// Without --frames a match that nobody decides still ends, at the default limit, with the final line.
TEST(Fightsim_Program, an_undecided_fight_stops_at_the_default_limit)
{
    // 60,000 frames of two idle rows: under the sanitizers that outlasts the test's time on a busy
    // machine, and the frames are the ones every other fight here runs.
    if (sanitized_build::On) GTEST_SKIP() << "played in the normal build";
    fight_runs::Pack_Folder folder;
    const Output out = Run_Fightsim("--p1 3 --p2 4");
    EXPECT_EQ(out.code, 0) << out.text;
    EXPECT_NE(out.text.find("final frame " + std::to_string(fightsim::default_frames) + " "), std::string::npos)
        << out.text;
    EXPECT_NE(out.text.find("decided no"), std::string::npos) << out.text;
}

// --actions counts each action a row entered, by the code's action names, before the final line.
TEST(Fightsim_Program, actions_lists_what_each_row_entered)
{
    fight_runs::Pack_Folder folder;
    std::FILE* f = std::fopen("two_jabs.txt", "w");
    std::fputs("300 0 0 0 1000\n305 0 0 0 0000\n400 0 0 0 1000\n405 0 0 0 0000\n", f);
    std::fclose(f);
    const Output out = Run_Fightsim("--p1 2 --p2 5 --input two_jabs.txt --frames 500 --actions");
    ASSERT_EQ(out.code, 0) << out.text;
    EXPECT_NE(out.text.find("actions row 0: STAND 3 S_ATT_1 2\nactions row 1: STAND 1\nfinal frame 500 "),
              std::string::npos)
        << out.text;

    const Output cpu = Run_Fightsim("--p1 2 --p2 5 --cpu both --frames 3000 --actions");
    ASSERT_EQ(cpu.code, 0) << cpu.text;
    const std::regex expected("actions row 0:( [A-Z_0-9]+ [1-9][0-9]*)+\nactions row 1:( [A-Z_0-9]+ [1-9][0-9]*)+\n"
                              "final frame 3000 ");
    EXPECT_TRUE(std::regex_search(cpu.text, expected)) << cpu.text;
    EXPECT_NE(cpu.text.find(" SP_1 "), std::string::npos) << cpu.text;
}

// The computer's difficulty is part of the fight; without --difficulty it is the options file's default.
TEST(Fightsim_Program, the_difficulty_changes_the_computer_fight)
{
    fight_runs::Pack_Folder folder;
    auto final_line = [](const std::string& args) {
        const Output out = Run_Fightsim("--p1 2 --p2 5 --cpu both --frames 600 " + args);
        return out.text.substr(out.text.find("final frame"));
    };
    EXPECT_EQ(final_line(""), final_line("--difficulty 2"));
    EXPECT_NE(final_line("--difficulty 0"), final_line("--difficulty 4"));
}

} // namespace
