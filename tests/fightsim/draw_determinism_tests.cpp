// A drawn fight on the OpenGL device offscreen gives the same fight as the headless one, frame by
// frame; the fightsim program keeps pictures of a drawn fight (left in the build folder).
#include "fight_runs.h"

#include "platform/platform.h"
#include "program/program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Pair {
    const char* what;
    int p1, p2;
};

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
    for (const int mode : {0, 2}) {
        o.draw = true;
        o.shadow = mode;
        const fight_runs::Run drawn = fight_runs::Play(o);
        ASSERT_TRUE(drawn.result.error.empty()) << drawn.result.error;
        EXPECT_EQ(fight_runs::First_Difference(headless, drawn), "") << "shadow mode " << mode;
    }
}

INSTANTIATE_TEST_SUITE_P(Fights, Drawn,
                         ::testing::Values(Pair{"projectiles", 8, 9}, Pair{"grabs", 25, 21}, Pair{"beams", 27, 37},
                                           Pair{"own_actions_1_2", 1, 2}, Pair{"own_actions_7", 7, 0}),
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
    for (const char* name : {"frame_000100.png", "frame_000200.png", "frame_000300.png"}) {
        ASSERT_TRUE(fs::exists(shots / name)) << name;
        // Two fighters and the status display: one flat colour would compress to a few hundred bytes.
        EXPECT_GT(fs::file_size(shots / name), 8000u) << name;
    }
}

} // namespace
