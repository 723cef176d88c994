// Character 19's moves: the dashing strikes, the strikes with a backward hop, the air dashes, the flying
// two-hit kick, the rising rush and the steered projectile; each from its command in both facings, the
// air dashes from a jump.
#include "command_cases.h"
#include "move_fixture.h"
#include "phase_play.h"

namespace {

using moves::Move_Test;
using moves::Play;

// The gap of 6500 leaves room for every dash tested from here. The longest is SP_6 in the air: 21
// frames of 115, then about 22 of 15, some 2750 in all. An opponent in the path could stop a step
// and break the exact position checks.
void Far_Apart()
{
    Player[0].Pos_X = -3000;
    Player[1].Pos_X = 3500;
}

TEST_F(Move_Test, c19_dashing_strikes_dash_in_and_strike_in_phase_1)
{
    struct Case {
        int action;
        float wind_up, dash_in, dash_strike;
    } const cases[] = {{SP_1, 0.085f, 45, 20}, {SP_2, 0.065f, 65, 30}};
    for (const Case& c : cases) {
        // One test body runs several cases, so the fixture is set up again for each; positions go
        // in after it.
        SetUp();
        Far_Apart();
        Player_Slot& p = Player[0];
        Start(19, c.action);
        const Attack_Data_Record& r = Attack_Row(19, c.action);
        int struck = 0;
        // Each phase reads step, acceleration, bound and dash. The second starts at 1.0 and goes
        // 1.1, 1.45, then 2.05 held to 2.0, so it lasts three frames.
        Play({{c.wind_up, 0, 1.0f, c.dash_in}, {0.1f, 0.25f, 2.0f, c.dash_strike}}, 0, [&](int phase, bool crossed) {
            if (phase != 1) return;
            // Comparing two truths checks both directions: active inside the window, and not
            // active outside it. The bounds come from the attack row, so retuned data needs no
            // change here.
            EXPECT_EQ(p.Hit_State == 2, p.Motion_Pos >= r.Open_1 && p.Motion_Pos <= r.Close_1) << p.Motion_Pos;
            struck += p.Hit_State == 2;
            if (crossed) {
                EXPECT_EQ(Camera_Jolt, 1);
            }
        });
        // Without this count the test would also pass if no frame ever fell inside the window.
        EXPECT_GT(struck, 0) << c.action;
        // The loop stops one frame short of the end, so the two action checks pin the return to
        // standing to an exact frame.
        const int rest = moves::Frames_Of_Rest(2.0f, 0.008f, 3.0f);
        for (int f = 1; f < rest; ++f) Frame();
        EXPECT_EQ(p.Action, c.action);
        Frame();
        EXPECT_EQ(p.Action, STAND);
    }
}

TEST_F(Move_Test, c19_hop_back_strikes_retreat_only_between_1_8_and_3_5)
{
    struct Case {
        int action;
        // Signed for a row that stands left of its opponent: negative is a retreat.
        float hop;
    } const cases[] = {{SP_3, -25}, {SP_4, -50}};
    for (const Case& c : cases) {
        SetUp();
        Player_Slot& p = Player[0];
        p.Pos_X = -500;
        Player[1].Pos_X = 400;
        Start(19, c.action);
        const Attack_Data_Record& r = Attack_Row(19, c.action);
        const int opening = moves::Frames_To({0.085f, 0, 1.0f, 0});
        for (int f = 0; f < opening; ++f) Frame();
        EXPECT_EQ(p.Air_Phase, 100);
        // The model adds 0.1f frame by frame, because exact float comparison needs the same
        // rounding as the running sum; 1.0f + n * 0.1f could differ in the last bit.
        float t = 1.0f, x = p.Pos_X;
        int struck = 0, hops = 0;
        while (t < 4.0f) {
            t += 0.1f;
            if (t >= 4.0f) t = 4.0f;
            // The position after the step decides the hop. Nominally 18 frames qualify, but
            // rounding settles the two ends, so the check below asks only for more than 10.
            if (t >= 1.8f && t <= 3.5f) x += c.hop, ++hops;
            Frame();
            EXPECT_EQ(p.Motion_Pos, t);
            EXPECT_EQ(p.Pos_X, x) << t;
            EXPECT_EQ(p.Air_Phase, t < 4.0f ? 100 : 0);
            EXPECT_EQ(p.Hit_State == 2, t >= r.Open_1 && t <= r.Close_1) << t;
            struck += p.Hit_State == 2;
        }
        EXPECT_GT(struck, 0);
        EXPECT_GT(hops, 10);
        const int rest = moves::Frames_Of_Rest(4.0f, 0.01f, 5.0f);
        for (int f = 1; f < rest; ++f) Frame();
        EXPECT_EQ(p.Action, c.action);
        Frame();
        EXPECT_EQ(p.Action, STAND);
        // The recovery adds no movement of its own.
        EXPECT_EQ(p.Pos_X, x);
    }
}

// The dash is held at 2.0 for the held frames plus one, striking on each, then falls and lands.
TEST_F(Move_Test, c19_air_dashes_hold_their_dash_13_and_19_frames_then_fall)
{
    struct Case {
        int action;
        float dash, fall_dash;
        int held;
        // The last case keeps the airborne state but starts at height 0, which makes the fall end
        // on its first frame.
        float height;
    } const cases[] = {{SP_5, 60, 0, 13, 700}, {SP_6, 115, 15, 19, 700}, {SP_5, 60, 0, 13, 0}};
    for (const Case& c : cases) {
        SetUp();
        Far_Apart();
        Player_Slot& p = Player[0];
        p.Air_Phase = 21;
        p.Pos_Y = c.height;
        Start(19, c.action);
        const int opening = moves::Frames_To({0.085f, 0, 1.0f, 0});
        for (int f = 0; f < opening; ++f) Frame();
        EXPECT_EQ(p.Air_Phase, 100);
        EXPECT_EQ(p.Motion_Phase, 1);
        // The counter starts one below the number of held frames: 12 gives 13 frames at 2.0, and
        // 18 gives 19.
        EXPECT_EQ(Dash_Frames_19[0], c.held - 1);
        float t = 1.0f, v = 0, x = p.Pos_X;
        int held = 0;
        while (p.Motion_Phase == 1) {
            // The old speed is added before it grows: 1.1, 1.45, then 2.05 held to 2.0. That third
            // frame is already the first held one, so SP_5 dashes for 2 + 13 = 15 frames, or 900.
            t = t + v + 0.1f;
            v += 0.25f;
            if (t >= 2.0f) t = 2.0f, v = 0, ++held;
            x += c.dash;
            Frame();
            // Ends the test if the phase never changes, instead of looping forever.
            ASSERT_LT(held, 100);
            EXPECT_EQ(p.Motion_Pos, t);
            EXPECT_EQ(p.Pos_X, x);
            EXPECT_EQ(p.Pos_Y, c.height);
            EXPECT_EQ(p.Hit_State, t == 2.0f ? 2 : 1) << t;
        }
        EXPECT_EQ(held, c.held);
        EXPECT_EQ(p.Vert_Speed, 10.0f);
        float y = c.height, vs = 10;
        int frames = 0;
        // Height drops by the current speed before the speed grows: 700, 690, 679. The landing
        // frame still takes its sideways step, so x is checked before the break, while the model's
        // y is then below the floor and no longer comparable.
        while (true) {
            x += c.fall_dash;
            y -= vs;
            vs *= 1.1f;
            Frame();
            ASSERT_LT(++frames, 200);
            EXPECT_EQ(p.Pos_X, x);
            if (y < 0) break;
            EXPECT_EQ(p.Pos_Y, y);
            EXPECT_EQ(p.Action, c.action);
            EXPECT_NE(p.Hit_State, 2);
        }
        EXPECT_EQ(p.Action, BLEND);
        if (c.height == 0) {
            EXPECT_EQ(frames, 1); // from the floor the fall lands at once
        }
    }
}

TEST_F(Move_Test, c19_flying_kick_strikes_twice_in_the_air_and_lands_in_its_motion)
{
    Far_Apart();
    Player_Slot& p = Player[0];
    Start(19, SP_7);
    const Attack_Data_Record& r = Attack_Row(19, SP_7);
    int first = 0, second = 0;
    Play({{0.1f, 0, 2.0f, 45}, {0.1f, 0, 3.0f, 40}, {0.1f, 0, 4.0f, 35}, {0.12f, 0, 5.0f, 25}}, 0,
         [&](int phase, bool crossed) {
             const float t = p.Motion_Pos;
             // The row counts as airborne until the frame that reaches 4.0, so it lands inside the
             // motion and later ends in STAND, without the BLEND of a fall.
             EXPECT_EQ(p.Air_Phase, phase < 2 || (phase == 2 && !crossed) ? 100 : 0) << phase;
             if (phase == 1) {
                 EXPECT_EQ(p.Hit_State == 2, t >= r.Open_1 && t <= r.Close_1) << t;
                 first += p.Hit_State == 2;
             }
             if (phase == 2) {
                 // Stricter than the first window: outside it the state must be exactly 1, so the
                 // first strike has to be over and the second ready before Open_2.
                 EXPECT_EQ(p.Hit_State, t >= r.Open_2 && t <= r.Close_2 ? 2 : 1) << t;
                 second += p.Hit_State == 2;
             }
             if (phase == 3) {
                 EXPECT_NE(p.Hit_State, 2);
             }
         });
    EXPECT_GT(first, 0);
    EXPECT_GT(second, 0);
    const int rest = moves::Frames_Of_Rest(5.0f, 0.015f, 6.0f);
    for (int f = 1; f < rest; ++f) Frame();
    EXPECT_EQ(p.Action, SP_7);
    Frame();
    EXPECT_EQ(p.Action, STAND);
}

// A float model of every frame: the climb of 20 and the dash of 40 in phases 1 to 3, the windows from
// their thresholds on, and the fall from Vert_Speed 3.
TEST_F(Move_Test, c19_rising_rush_climbs_20_a_frame_through_three_hits_and_falls_from_speed_3)
{
    Player_Slot& p = Player[0];
    p.Pos_X = -2500;
    Player[1].Pos_X = 3000;
    Start(19, O_D_1);
    // Raised by hand, so that finding it at 0 after the climb shows the move cleared it.
    p.Super_Flash = 1;
    struct Step {
        float step, accel, bound;
        // The 99 is out of reach, so phase 0 never strikes. The type is double because 1.8f lies
        // just below 1.8, and a position of exactly 1.8f must not count as open.
        double open;
    } const phases[] = {{0.3f, 0.05f, 1.0f, 99}, {0.1f, 0.005f, 2.0f, 1.8}, {0.04f, 0.005f, 3.0f, 2.9},
                        {0.04f, 0.005f, 4.0f, 3.9}};
    float t = 0, v = 0, x = p.Pos_X, y = 0, vs = 0;
    int phase = 0, hit = 1, frames = 0, armed_frames[4] = {};
    while (phase < 4) {
        const Step& s = phases[phase];
        const int was = phase;
        if (was == 0) {
            x += 30;
        } else {
            // These two lines read the position left by the previous frame, which delays the hit
            // by one frame. Phase 3 reaches about 3.91 on its 13th frame with the hit still at 0,
            // and strikes on the 14th, as it is held to 4.0.
            if (was >= 2 && t == static_cast<float>(was)) hit = 0;
            if (was >= 2 && t >= s.open) hit = 1;
            y += 20;
            x += 40;
        }
        t = t + v + s.step;
        v += s.accel;
        if (t >= s.bound) {
            t = s.bound, v = 0, phase = was + 1;
            if (was == 0) vs = 75;
            if (was == 3) vs = 3;
        }
        // Indexed by the phase the frame began in, so a strike on the crossing frame counts for
        // the phase that is ending.
        if (t >= s.open && hit == 1) hit = 2, ++armed_frames[was];
        Frame();
        ASSERT_LT(++frames, 300);
        ASSERT_EQ(p.Motion_Pos, t) << frames;
        ASSERT_EQ(p.Motion_Phase, phase) << frames;
        EXPECT_EQ(p.Pos_X, x) << frames;
        EXPECT_EQ(p.Pos_Y, y) << frames;
        EXPECT_EQ(p.Hit_State, hit) << frames;
        EXPECT_EQ(p.Air_Phase, phase == 0 ? 0 : 100);
    }
    EXPECT_EQ(p.Super_Flash, 0);
    for (int k = 1; k <= 3; ++k) EXPECT_GE(armed_frames[k], 1) << k;
    EXPECT_EQ(p.Vert_Speed, 3.0f);
    while (true) {
        x += 15;
        y -= vs;
        vs *= 1.1f;
        t += 0.032f;
        // The motion needs 32 frames to reach 5.0 and the fall from 740 takes about 35, so the
        // pose rests at 5.0 before the landing.
        if (t >= 5.0f) t = 5.0f;
        Frame();
        ASSERT_LT(++frames, 500);
        EXPECT_EQ(p.Pos_X, x);
        if (y < 0) break;
        EXPECT_EQ(p.Pos_Y, y);
        EXPECT_EQ(p.Motion_Pos, t);
        EXPECT_EQ(p.Action, O_D_1);
        EXPECT_NE(p.Hit_State, 2);
    }
    EXPECT_EQ(p.Action, BLEND);
}

TEST_F(Move_Test, c19_steered_projectile_fires_from_the_hand_in_the_call_after_the_opening)
{
    for (int facing : {1, -1}) {
        SetUp();
        Player_Slot& p = Player[0];
        p.Facing = facing;
        p.Yaw = facing == 1 ? fight::Face_Right : fight::Face_Left;
        p.Pos_X = -300.0f * static_cast<float>(facing);
        p.Pos_Z = 6;
        Player[1].Pos_X = 2000.0f * static_cast<float>(facing);
        // The shot is expected 150 ahead of this bone and 50 below it: 90 + 150 = 240 and 870 - 50
        // = 820. Its depth is the row's own 6.
        Bone_World[0][7].m[3][0] = p.Pos_X + 90 * static_cast<float>(facing);
        Bone_World[0][7].m[3][1] = 870;
        Start(19, O_D_2);
        p.Super_Flash = 1;
        const int opening = moves::Frames_To({0.06f, 0.01f, 1.0f, 0});
        for (int f = 0; f < opening; ++f) Frame();
        // Phase 1's first frame ran in the same call.
        EXPECT_EQ(p.Motion_Phase, 1);
        EXPECT_EQ(p.Motion_Pos, 1.1f);
        EXPECT_EQ(p.Motion_Speed, 0.05f);
        EXPECT_EQ(p.Hit_State, 0);
        EXPECT_EQ(Camera_Jolt, 1);
        // Counting resumes from 1.1 and speed 0.05, since that first step is already spent.
        const int aim = moves::Frames_To({0.1f, 0.05f, 2.0f, 0}, 1.1f, 0.05f);
        for (int f = 0; f < aim; ++f) Frame();
        EXPECT_EQ(p.Motion_Phase, 2);
        EXPECT_EQ(p.Super_Flash, 0);
        const Shot_Object& s = Shot_Pool[0][0];
        EXPECT_EQ(s.Shot_State, 1);
        EXPECT_EQ(s.Shooter, 19);
        EXPECT_EQ(s.Dir, facing);
        EXPECT_EQ(s.Shot_X, p.Pos_X + 240.0f * static_cast<float>(facing));
        EXPECT_EQ(s.Shot_Y, 820.0f);
        EXPECT_EQ(s.Shot_Z, 6.0f);
        EXPECT_EQ(s.Shot_Fade, 4.0f);
        EXPECT_EQ(s.Shot_Growth, 4.0f);
        EXPECT_EQ(s.Half_W, 250.0f);
        EXPECT_EQ(s.Half_H, 250.0f);
        EXPECT_EQ(s.Speed, 50.0f);
        EXPECT_EQ(s.Shot_Count, 31);
        EXPECT_EQ(s.Damage, 15.0f);
        EXPECT_EQ(s.Chip, 1.0f);
        EXPECT_EQ(s.Hit_Stop_Ms, 80);
        EXPECT_EQ(s.Straight, 0);
        EXPECT_EQ(s.Hits_Left, 9);
        EXPECT_EQ(s.No_Gauge, 1);
        EXPECT_EQ(s.Shot_Alpha, 1.0f);
        EXPECT_EQ(s.Guard, 2);
        const int rest = moves::Frames_Of_Rest(2.0f, 0.008f, 3.0f);
        for (int f = 1; f < rest; ++f) Frame();
        EXPECT_EQ(p.Action, O_D_2);
        Frame();
        EXPECT_EQ(p.Action, STAND);
        // Clears the bone so that its position does not carry over into the next facing or a later
        // test.
        Bone_World[0][7] = host::mat4{};
    }
}

TEST_F(Move_Test, c19_every_move_starts_from_its_command_in_both_facings)
{
    // SP_3 and SP_5 share a command and button, as do SP_4 and SP_6; only the last field, whether
    // the row is in the air, tells them apart.
    const std::vector<moves::Command_Case> cases = {
        {SP_1, "236", 0, false},   {SP_2, "236", 2, false}, {SP_3, "214", 0, false},
        {SP_4, "214", 2, false},   {SP_5, "214", 0, true},  {SP_6, "214", 2, true},
        {SP_7, "63214", 1, false}, {O_D_1, "623", 2, false}, {O_D_2, "64123", 0, false},
    };
    moves::Expect_Commands_Start(19, cases, [this] { SetUp(); });
}

} // namespace
