// A drawn fight on the OpenGL device offscreen gives the same fight as the headless one, frame by
// frame; the fightsim program keeps pictures of a drawn fight (left in the build folder). The
// sanitizer build draws each fight in one shadow mode, the fights taking the modes in turn.
#include "fight_runs.h"
#include "support/sanitized_build.h"

#include "platform/platform.h"
#include "program/program.h"

#include <gtest/gtest.h>

#include "host/image.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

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

// The fight of `o` with every Draw_Battle run without the device, as a headless frame runs it; the
// fight update keeps the device it needs.
fight_runs::Run Play_Without_Device(const fightsim::options& o, fight_runs::Hook hook)
{
    fight_runs::Run run;
    fightsim::session fight(o);
    run.result = fight.outcome();
    if (!run.result.error.empty()) return run;
    Frame_Calls.Draw_Battle = [] {
        std::unique_ptr<host::gfx::device> device = std::move(Dx_Device.Device);
        std::unique_ptr<host::sprite> sprite = std::move(Dx_Device.Sprite);
        Draw_Battle();
        Dx_Device.Sprite = std::move(sprite);
        Dx_Device.Device = std::move(device);
    };
    for (bool more = true; more;) {
        more = fight.frame({});
        hook(fight.outcome().frames);
        run.frames.push_back(fight_runs::Snapshot());
    }
    run.result = fight.outcome();
    return run;
}

// Without a device the frame steps the camera and ages the effects as a drawn frame does, so the camera
// eases alike and the projectiles it frees off the screen are the drawn fight's.
TEST(Without_Device, a_fight_keeps_the_camera_and_the_shots_of_a_drawn_one)
{
    fight_runs::Pack_Folder folder;
    fightsim::options o;
    o.char_no[0] = 8;
    o.char_no[1] = 9;
    o.cpu = 2;
    o.frames = 900;
    o.seed = 99;
    o.stage = 4;
    const fight_runs::Run headless = Play_Without_Device(o, fight_runs::Launch);
    ASSERT_TRUE(headless.result.error.empty()) << headless.result.error;
    o.draw = true;
    const fight_runs::Run drawn = fight_runs::Play(o, {}, fight_runs::Launch);
    ASSERT_TRUE(drawn.result.error.empty()) << drawn.result.error;
    EXPECT_EQ(fight_runs::First_Difference(headless, drawn), "");
    EXPECT_TRUE(std::any_of(drawn.frames.begin(), drawn.frames.end(), [](const auto& f) { return f.shot_live; }));
}

TEST(Fightsim_Shots, a_drawn_fight_leaves_its_pictures)
{
    fight_runs::Pack_Folder folder;
    const fs::path shots = fs::path(ZORTEKA_BINARY_DIR) / "tests" / "fightsim" / "shots";
    fs::remove_all(shots);
    const std::string command = std::string("'") + ZORTEKA_BINARY_DIR + "/fightsim' --p1 8 --p2 9 --cpu both " +
                                "--draw --frames 300 --shots '" + shots.string() + "' --every 100 > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const char* name : {"frame_000100.png", "frame_000200.png", "frame_000300.png"})
        EXPECT_TRUE(fs::exists(shots / name)) << name;
}

struct Stage_Look {
    int stage;
    host::gfx::argb clear; // the stage's clear colour, which shows where its scenery is missing
};

class Drawn_Stage : public ::testing::TestWithParam<Stage_Look> {
protected:
    fight_runs::Pack_Folder folder;
};

// Between the two fighters, below the status display, the stage's lit scenery fills the picture: not
// black, as unlit scenery draws, and not the clear colour behind it.
TEST_P(Drawn_Stage, its_scenery_fills_the_picture_between_the_fighters)
{
    const Stage_Look look = GetParam();
    const fs::path shots = fs::path(ZORTEKA_BINARY_DIR) / "tests" / "fightsim" / ("stage_" + std::to_string(look.stage));
    fs::remove_all(shots);
    const std::string command = std::string("'") + ZORTEKA_BINARY_DIR + "/fightsim' --p1 2 --p2 5 --stage " +
                                std::to_string(look.stage) + " --draw --frames 100 --shots '" + shots.string() +
                                "' --every 100 > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream file(shots / "frame_000100.png", std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    const std::optional<host::gfx::image> picture = host::decode_image(bytes);
    ASSERT_TRUE(picture.has_value());
    ASSERT_EQ(picture->width, 640);
    auto distance = [](host::gfx::argb a, host::gfx::argb b) {
        int most = 0;
        for (int shift : {0, 8, 16}) most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
        return most;
    };
    int scenery = 0, all = 0;
    for (int y = 240; y < 420; ++y)
        for (int x = 240; x < 400; ++x, ++all) {
            const host::gfx::argb c = picture->at(x, y);
            if (distance(c, 0xFF000000) > 40 && distance(c, look.clear) > 24) ++scenery;
        }
    EXPECT_GT(scenery, all * 8 / 10) << "stage " << look.stage << ": " << scenery << " of " << all;
}

INSTANTIATE_TEST_SUITE_P(Stages, Drawn_Stage,
                         ::testing::Values(Stage_Look{2, 0xFFFFFFFF}, Stage_Look{3, 0xFFC83232},
                                           Stage_Look{4, 0xFF00BFFF}, Stage_Look{5, 0xFFFFFFFF},
                                           Stage_Look{7, 0xFFB9FFFF}, Stage_Look{8, 0xFFFF8040}),
                         [](const auto& info) { return "stage_" + std::to_string(info.param.stage); });

} // namespace
