// Character 18's moves: the status shot, the three leaping dives that land in smoke, and the swinging
// rush with its nine hit chances; each from its command in both facings.
#include "command_cases.h"
#include "move_fixture.h"
#include "phase_play.h"

#include <cmath>
#include <limits>

namespace {

using moves::Move_Test;
using moves::Play;

// Angle and Shot_Alpha get odd values in the pool slot before the move starts, so finding 0.7 and
// 0.3 afterwards proves the shot leaves both alone. The character stands at height 200, which
// shows that 650 is a fixed height and not an offset from Pos_Y.
TEST_F(Move_Test, c18_status_shot_leaves_at_1_1_at_height_650_and_keeps_the_slot_s_angle_and_alpha)
{
    for (int facing : {1, -1}) {
        // Run by hand for each facing, as the framework runs it only once per test and the second
        // pass must not inherit the first one's shot.
        SetUp();
        Player_Slot& p = Player[0];
        p.Facing = facing;
        p.Yaw = facing == 1 ? fight::Face_Right : fight::Face_Left;
        p.Pos_X = -300.0f * static_cast<float>(facing);
        p.Pos_Y = 200;
        Player[1].Pos_X = 2000.0f * static_cast<float>(facing);
        Shot_Pool[0][0].Angle = 0.7f;
        Shot_Pool[0][0].Shot_Alpha = 0.3f;
        Start(18, SP_1);
        Play({{0.04f, 0.002f, 1.1f, 0}, {0.1f, 0.02f, 2.0f, 0}}, 0, [&](int phase, bool crossed) {
            // The shot is examined only on the frame that crosses 1.1; the callback ignores the
            // others.
            if (phase != 0 || !crossed) return;
            const Shot_Object& s = Shot_Pool[0][0];
            EXPECT_EQ(p.Hit_State, 0);
            EXPECT_EQ(s.Shot_State, 1);
            EXPECT_EQ(s.Shooter, 18);
            EXPECT_EQ(s.Dir, facing);
            EXPECT_EQ(s.Shot_X, p.Pos_X + 200.0f * static_cast<float>(facing));
            EXPECT_EQ(s.Shot_Y, 650.0f);
            EXPECT_EQ(s.Aura, 1);
            EXPECT_EQ(s.Aura_Type, 1);
            EXPECT_EQ(s.Guard, 2);
            EXPECT_EQ(s.Shot_Fade, 7.0f);
            EXPECT_EQ(s.Shot_Growth, 7.0f);
            EXPECT_EQ(s.Half_W, 250.0f);
            EXPECT_EQ(s.Half_H, 250.0f);
            EXPECT_EQ(s.Launch, 0);
            EXPECT_EQ(s.Speed, 60.0f);
            EXPECT_EQ(s.Damage, 25.0f);
            EXPECT_EQ(s.Chip, 2.0f);
            EXPECT_EQ(s.Knock, 1.2f);
            EXPECT_EQ(s.Hit_Stop_Ms, 100);
            EXPECT_EQ(s.Straight, 1);
            EXPECT_EQ(s.Angle, 0.7f);
            EXPECT_EQ(s.Shot_Alpha, 0.3f);
        });
        // The loop stops one frame short, so the last Frame() pins the exact frame on which the
        // move ends.
        const int rest = moves::Frames_To({0.005f, 0.002f, 3.0f, 0}, 2.0f);
        for (int f = 1; f < rest; ++f) Frame();
        EXPECT_EQ(p.Action, SP_1);
        Frame();
        EXPECT_EQ(p.Action, STAND);
    }
}

// The rise, the hang at the apex, the dive with its window open, and the landing in smoke, against a
// float model of each frame.
TEST_F(Move_Test, c18_leaping_dives_rise_hang_at_the_apex_dive_striking_and_land_in_smoke)
{
    // take_off is the first vertical speed; rise, top and dive are the forward steps per frame in
    // phases 0, 1 and 2. SP_2 takes the smallest float above 60.
    struct Case {
        int action;
        float take_off, rise, top, dive;
    } const cases[] = {
        {SP_2, std::nextafter(60.0f, std::numeric_limits<float>::infinity()), 40, 0, 0},
        {SP_3, 80, 65, 0, 0},
        {SP_4, 80, 90, 30, 50},
    };
    for (const Case& c : cases) {
        SetUp();
        Player_Slot& p = Player[0];
        p.Pos_X = -2500;
        Player[1].Pos_X = 3000;
        Start(18, c.action);
        float t = 0, v = 0, x = p.Pos_X, y = 0, vs = c.take_off;
        int phase = 0, frames = 0, dive_frames = 0;
        float apex = -1;
        while (true) {
            if (phase == 0) {
                t = t + v + 0.12f;
                x += c.rise;
                if (t >= 1.0f) t = 1.0f;
                // The height uses the speed before it decays, so a take-off of 80 gives 96 on the
                // first frame. The speed, not the motion, ends the rise: 80 drops below 10 after
                // 22 frames, while t waits at 1.0.
                y += vs * 1.2f;
                vs *= 0.9090909f;
                if (vs < 10) vs = 10, t = 1.0f, phase = 1, apex = y;
            } else if (phase == 1) {
                x += c.top;
                // The step grows by 0.06 a frame: 1.06, 1.18, 1.36, 1.60, 1.90, then past 2.0, so
                // the hang lasts 6 frames. vs stays at 10 for the dive.
                t = t + v + 0.06f;
                v += 0.06f;
                if (t >= 2.0f) t = 2.0f, v = 0, phase = 2;
            } else {
                x += c.dive;
                // Falls by 10, 22, 48.4 and so on, again moving before the speed grows.
                y -= vs;
                vs *= 2.2f;
                ++dive_frames;
            }
            Frame();
            ASSERT_LT(++frames, 500);
            EXPECT_EQ(p.Pos_X, x) << frames;
            if (frames == 1) {
                EXPECT_EQ(p.Pos_Y, c.take_off * 1.2f);
            }
            // On the landing frame the model is below the floor while the character is put at 0
            // and has changed action, so only x is compared.
            if (y < 0) break;
            ASSERT_EQ(p.Action, c.action) << frames;
            EXPECT_EQ(p.Air_Phase, 100);
            ASSERT_EQ(p.Pos_Y, y) << frames;
            ASSERT_EQ(p.Motion_Pos, t) << frames;
            ASSERT_EQ(p.Motion_Phase, phase) << frames;
            if (phase == 1) {
                EXPECT_EQ(p.Pos_Y, apex);
            }
            // The frame that crosses into phase 2 still expects 1, because dive_frames is 0 until
            // the first falling frame.
            EXPECT_EQ(p.Hit_State, phase == 2 && dive_frames > 0 ? 2 : 1) << frames;
        }
        EXPECT_GT(c.take_off, 60.0f);
        // The landing frame leaves the loop before the Hit_State check, so it takes at least two
        // dive frames for the open window to have been seen.
        EXPECT_GT(dive_frames, 1);
        EXPECT_EQ(p.Action, BLEND) << c.action;
        EXPECT_EQ(p.Pos_Y, 0.0f);
        EXPECT_EQ(p.Air_Phase, 0);
        EXPECT_EQ(p.Hit_State, 0);
        EXPECT_EQ(Camera_Jolt, 1);
        const Shot_Object& smoke = Smoke_Mesh_Pool[0][1];
        EXPECT_EQ(smoke.Active, 1);
        EXPECT_EQ(smoke.Shot_X, p.Pos_X + 200);
        EXPECT_EQ(smoke.Scale, 0.0f);
    }
}

// Each swing goes out to 2.0 and back to 1.0 on a speed of its own; the hit is armed again at each turn.
TEST_F(Move_Test, c18_swinging_rush_swings_four_times_on_the_floor_with_nine_hit_chances)
{
    Player_Slot& p = Player[0];
    p.Pos_X = -3000;
    Player[1].Pos_X = 3500;
    Start(18, O_D_1);
    p.Super_Flash = 1;
    float t = 0, v = 0, x = p.Pos_X;
    int phase = 0, left = 0, frames = 0, chances = 0, swings = 0;
    while (phase != 3) {
        const int was = phase;
        x += 30;
        if (was == 0 || was == 1) {
            t = t + v + 0.3f;
            v += 0.05f;
            if (t >= (was == 0 ? 1.0f : 2.0f)) {
                t = was == 0 ? 1.0f : 2.0f;
                v = 0;
                phase = was + 1;
                // Set once, when the opening ends; each return to 1.0 takes one off. One arming at
                // the opening plus two for each of four swings makes the nine chances.
                if (was == 0) left = 4;
            }
        } else {
            t = t - 0.3f + v;
            v -= 0.05f;
            if (t <= 1.0f) {
                t = 1.0f;
                v = 0;
                ++swings;
                phase = --left <= 0 ? 3 : 1;
            }
        }
        // Kept so that a chance counts only when Hit_State changes to 2, not while it stays there.
        const int before = p.Hit_State;
        Frame();
        ASSERT_LT(++frames, 500);
        ASSERT_EQ(p.Motion_Pos, t) << frames;
        ASSERT_EQ(p.Motion_Phase, phase) << frames;
        EXPECT_EQ(p.Pos_X, x) << frames;
        EXPECT_EQ(p.Pos_Y, 0.0f);
        if (p.Hit_State == 2 && before != 2) {
            ++chances;
            // Each leg takes 3 frames, for example 1.3, 1.65, 2.0, so only the turning frame falls
            // within these limits.
            const bool at_turn = (was == 0 && t >= 0.9) || (was == 1 && t >= 1.9) || (was == 2 && t <= 1.1);
            EXPECT_TRUE(at_turn) << "phase " << was << " at " << t;
        }
        if (frames > 1 && !(was == 0 && phase == 0)) {
            EXPECT_EQ(p.Air_Phase, 100);
        }
    }
    EXPECT_EQ(chances, 9);
    EXPECT_EQ(swings, 4);
    EXPECT_EQ(p.Super_Flash, 0);
    EXPECT_EQ(Swings_Left_18[0], 0);
    // The last back swing armed on the frame that turned to the return, which clears it at once.
    EXPECT_EQ(p.Hit_State, 2);
    Frame();
    EXPECT_EQ(p.Hit_State, 0);
    // The speed grows by 0.008 a frame, so u passes 0 after 16 steps and back ends at 17. The
    // Frame() above was the first of these, hence the loop from 2.
    int back = 1;
    for (float u = 1.0f, w = -0.008f; u > 0; ++back) {
        u += w;
        w -= 0.008f;
    }
    for (int f = 2; f < back; ++f) {
        Frame();
        EXPECT_EQ(p.Action, O_D_1);
        EXPECT_EQ(p.Pos_X, x);
    }
    Frame();
    EXPECT_EQ(p.Action, STAND);
    EXPECT_EQ(p.Air_Phase, 0);
}

TEST_F(Move_Test, c18_every_move_starts_from_its_command_in_both_facings)
{
    // Three moves share 214 and differ only in the third field.
    const std::vector<moves::Command_Case> cases = {
        {SP_1, "236", 0, false}, {SP_2, "214", 0, false}, {SP_3, "214", 1, false},
        {SP_4, "214", 2, false}, {O_D_1, "64123", 2, false},
    };
    moves::Expect_Commands_Start(18, cases, [this] { SetUp(); });
}

} // namespace
