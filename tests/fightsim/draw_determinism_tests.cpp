// A drawn fight on the OpenGL device offscreen gives the same fight as the headless one, frame by
// frame; the fightsim program keeps pictures of a drawn fight (left in the build folder). The
// sanitizer build draws each fight in one shadow mode, the fights taking the modes in turn.
#include "fight_runs.h"
#include "support/sanitized_build.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Pair {
    const char* what;
    int p1, p2;
    int order; // in the table, for the sanitizer build's spread of shadow modes
};

constexpr int Shadow_Modes[] = {0, 2};

class Drawn : public ::testing::TestWithParam<Pair> {
protected:
    fight_runs::Pack_Folder folder;
};

TEST_P(Drawn, a_drawn_fight_equals_the_headless_one)
{
    fightsim::options o;
    o.char_no[0] = GetParam().p1;
    o.char_no[1] = GetParam().p2;
    o.cpu = 2;
    o.frames = 600;
    o.seed = 99;
    const fight_runs::Run headless = fight_runs::Play(o);
    for (const int k : sanitized_build::Spread(int(std::size(Shadow_Modes)), 1, GetParam().order)) {
        const int mode = Shadow_Modes[k];
        o.draw = true;
        o.shadow = mode;
        const fight_runs::Run drawn = fight_runs::Play(o);
        ASSERT_TRUE(drawn.result.error.empty()) << drawn.result.error;
        EXPECT_EQ(fight_runs::First_Difference(headless, drawn), "") << "shadow mode " << mode;
    }
}

INSTANTIATE_TEST_SUITE_P(Fights, Drawn,
                         ::testing::Values(Pair{"projectiles", 8, 9, 0}, Pair{"grabs", 25, 21, 1}, Pair{"beams", 27, 37, 2},
                                           Pair{"own_actions_1_2", 1, 2, 3}, Pair{"own_actions_7", 7, 0, 4}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(Fightsim_Shots, a_drawn_fight_leaves_its_pictures)
{
    fight_runs::Pack_Folder folder;
    const fs::path shots = fs::path(ZORTEKA_BINARY_DIR) / "tests" / "fightsim" / "shots";
    fs::remove_all(shots);
    const std::string command = std::string("'") + ZORTEKA_BINARY_DIR + "/fightsim' --p1 8 --p2 9 --cpu both " +
                                "--draw --frames 300 --shots '" + shots.string() + "' --every 100 > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const char* name : {"frame_000100.png", "frame_000200.png", "frame_000300.png"}) {
        ASSERT_TRUE(fs::exists(shots / name)) << name;
        // Two fighters and the status display: one flat colour would compress to a few hundred bytes.
        EXPECT_GT(fs::file_size(shots / name), 8000u) << name;
    }
}

} // namespace
