// Character 14's moves: the dashing strike, the step-in strikes, the two-hit combination, and the command
// throw that lifts, swings and flings its victim; each special and the gauge move from its command in
// both facings.
#include "command_entry.h"
#include "move_fixture.h"
#include "phase_play.h"

namespace {

using moves::Clock;
using moves::Move_Test;
using moves::Phase;
using moves::Play;
using moves::Frames_Of_Rest;

// One degree in radians, kept as a float so that products such as 90 * Rad are rounded in float
// and can be compared exactly with the slot's angles.
constexpr float Rad = 0.017453292f;

// Plays the two striking phases through the callback, then models the return by itself, because
// the return runs the clock backwards from 2.0 to 0 instead of up to a next bound.
TEST_F(Move_Test, the_dashing_strike_dashes_in_its_wind_up_strikes_in_phase_1_and_returns)
{
    Start(14, SP_1);
    Player_Slot& p = Player[0];
    const Attack_Data_Record& r = Attack_Row(14, SP_1);
    int armed = 0;
    Play({{0.04f, 0.02f, 1.0f, 50}, {0.04f, 0.075f, 2.0f, 0}}, 0, [&](int phase, bool crossed) {
        // Only frames with the strike active and the clock inside the attack row's window are
        // counted, so a strike that opens outside the window cannot satisfy the check after Play.
        if (phase == 1 && p.Hit_State == 2 && p.Motion_Pos >= r.Open_1 && p.Motion_Pos <= r.Close_1) ++armed;
        if (phase == 1 && crossed) {
            EXPECT_EQ(Camera_Jolt, 1);
        }
    });
    EXPECT_GT(armed, 0);
    // The return is driven by a speed that grows negative.
    float t = 2.0f, v = 0;
    int frames = 0;
    // Counts the return's frames with the same float steps. The first step leaves t at 2.0 since v
    // is still 0; after n steps t is 2 - 0.004 * n * (n - 1), which first passes 0 at n = 23.
    while (t > 0) {
        t = t - 0 + v;
        v -= 0.008f;
        ++frames;
    }
    // Plays all but the last counted frame, 22 of 23, so that a return that is one frame short or
    // one frame long fails.
    for (int f = 1; f < frames; ++f) {
        Frame();
        EXPECT_EQ(p.Action, SP_1);
        EXPECT_NE(p.Hit_State, 2);
    }
    Frame();
    EXPECT_EQ(p.Action, STAND);
}

// Each case carries its own steps and accelerations, so a mix-up between SP_4 and SP_5 shows in
// the movement, in the striking phase or in the length of the rest.
TEST_F(Move_Test, each_step_in_strike_takes_only_its_own_steps)
{
    struct Case {
        int action;
        float lunge_accel, rest_accel, step, lunge;
    } const cases[] = {{SP_4, 0.075f, 0.008f, 20, 50}, {SP_5, 0.03f, 0.0065f, 40, 100}};
    for (const Case& c : cases) {
        SetUp();
        Player_Slot& p = Player[0];
        // Starting 2400 apart leaves room for the whole approach, which for SP_5 covers 40 and
        // then 100 a frame.
        p.Pos_X = -1500;
        Player[1].Pos_X = 900;
        Start(14, c.action);
        int struck = 0;
        Play({{0.05f, 0.01f, 1.0f, c.step}, {0.04f, c.lunge_accel, 2.1f, c.lunge}}, 0, [&](int phase, bool crossed) {
            if (phase == 1 && p.Hit_State == 2) ++struck;
            if (phase == 1 && crossed) {
                EXPECT_EQ(Camera_Jolt, 1);
            }
        });
        EXPECT_GT(struck, 0) << c.action;
        // Taken once the lunge is over and compared again at the end: the rest must not move the
        // fighter.
        const float x = p.Pos_X;
        const int rest = Frames_Of_Rest(2.1f, c.rest_accel, 4.0f);
        // This is the first frame of the rest and must already close the strike. The loop plays
        // the other rest - 1 frames, testing the action before each, so STAND has to appear
        // exactly on the last one.
        Frame();
        EXPECT_EQ(p.Hit_State, 0);
        for (int f = 1; f < rest; ++f) {
            EXPECT_EQ(p.Action, c.action);
            Frame();
        }
        EXPECT_EQ(p.Action, STAND) << c.action;
        EXPECT_EQ(p.Pos_X, x);
    }
}

// Hit_State 1 means ready and 2 means striking. The first strike opens late in phase 0 and lasts
// until phase 1 ends, which makes the move ready again; the second opens late in phase 2 and lasts
// through phase 3.
TEST_F(Move_Test, the_combination_strikes_at_1_and_at_3_keeping_each_hit_through_the_next_phase)
{
    fight::Make_Motion_Set(0, 6);
    Player_Slot& p = Player[0];
    p.Pos_X = -1500;
    Player[1].Pos_X = 900;
    Start(14, O_D_1, 2);
    // Raised by hand so that the first strike has something to clear; the callback expects 0 as
    // soon as Hit_State is 2.
    p.Super_Flash = 1;
    // The two keys must differ beforehand, otherwise their equality after the fourth phase would
    // prove nothing.
    ASSERT_NE(fight::Key_X(0, O_D_1, 5), fight::Key_X(0, STAND, 0));
    bool first = false, second = false;
    Play({{0.04f, 0.02f, 1.05f, 50}, {0.04f, 0.075f, 2.0f, 0}, {0.04f, 0.075f, 3.05f, 50}, {0.04f, 0.075f, 4.0f, 0}}, 0,
         [&](int phase, bool crossed) {
             // Held as a double because the bounds 2.95 and 3.05 below are doubles. The phase
             // bound 3.05f widens to slightly less than 3.05, so a clock standing on it still
             // counts as inside the window.
             const double t = p.Motion_Pos;
             if (phase == 0 && p.Hit_State == 2) {
                 first = true;
                 EXPECT_EQ(p.Super_Flash, 0);
             }
             if (phase == 1) {
                 EXPECT_EQ(p.Hit_State, crossed ? 1 : 2) << t;
             }
             if (phase == 2) {
                 EXPECT_EQ(p.Hit_State, 2.95 <= t && t <= 3.05 ? 2 : 1) << t;
                 second = second || p.Hit_State == 2;
             }
             if (phase == 3) {
                 EXPECT_EQ(p.Hit_State, 2) << t;
             }
         });
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
    // The return ends in the standing pose: key 5 is the standing motion's first frame.
    EXPECT_EQ(fight::Key_X(0, O_D_1, 5), fight::Key_X(0, STAND, 0));
    const int rest = Frames_Of_Rest(4.0f, 0.008f, 5.0f);
    Frame();
    EXPECT_EQ(p.Hit_State, 0);
    for (int f = 1; f < rest; ++f) Frame();
    EXPECT_EQ(p.Action, STAND);
}

// The grab on the frame after the start; the victim's placement and hold.
TEST_F(Move_Test, the_command_throw_grabs_within_800_on_either_side_and_whiffs_otherwise)
{
    // The limit applies to the signed gap: 800 in front is caught and 801 is not, while 3000
    // behind is still caught. A grounded opponent is needed too, since 500 in front fails in the
    // air.
    struct Case {
        const char* name;
        float gap; // the opponent's x less the thrower's
        int air;
        bool caught;
    } const cases[] = {
        {"800 in front", 800, 0, true},   {"801 in front", 801, 0, false}, {"behind", -700, 0, true},
        {"far behind", -3000, 0, true},   {"in the air", 500, 1, false},
    };
    for (const Case& c : cases) {
        SetUp();
        Player_Slot& p = Player[0];
        Player_Slot& o = Player[1];
        p.Pos_X = -200;
        o.Pos_X = p.Pos_X + c.gap;
        o.Air_Phase = c.air;
        Start(14, SP_2);
        Frame();
        EXPECT_EQ(p.Motion_Phase, 10) << c.name;
        Frame();
        EXPECT_EQ(p.Grab_Try, 0) << c.name;
        if (!c.caught) {
            EXPECT_EQ(p.Motion_Phase, 4) << c.name;
            EXPECT_EQ(o.Held, 0) << c.name;
            int frames = 0;
            // The cap keeps a whiff that never ends from hanging the test; the STAND check after
            // the loop then reports it.
            while (p.Action == SP_2 && frames < 500) {
                Frame();
                ++frames;
            }
            EXPECT_EQ(p.Action, STAND) << c.name;
            EXPECT_EQ(p.Air_Phase, 0) << c.name;
            continue;
        }
        EXPECT_EQ(p.Motion_Phase, 1) << c.name;
        EXPECT_EQ(o.Facing, -p.Facing) << c.name;
        EXPECT_EQ(o.Yaw, 90 * Rad) << c.name;
        // The victim is placed 550 in front wherever it stood, so one that was 700 or 3000 behind
        // changes sides.
        EXPECT_EQ(o.Pos_X, p.Pos_X + 550) << c.name;
        EXPECT_EQ(o.Held, 1) << c.name;
        EXPECT_EQ(o.Action, BLEND) << c.name;
        EXPECT_EQ(o.Blend_End_Mode, 4) << c.name;
        EXPECT_EQ(o.Grab_Pose_Motion, SP_3) << c.name;
        EXPECT_EQ(p.Throw_Hold_2, 1) << c.name;
        for (const Player_Slot* s : {&p, &o}) {
            EXPECT_EQ(s->Cmd_Lock, 1) << c.name;
            EXPECT_EQ(s->Throw_Lock, 1) << c.name;
        }
    }
}

// Follows one throw through lift, swing and fling in both facings. Every x offset is multiplied by
// the facing, so the left-facing throw must be the exact mirror of the right-facing one.
TEST_F(Move_Test, the_thrown_victim_is_lifted_swung_three_and_a_half_turns_and_flung_to_the_far_side)
{
    for (int facing : {1, -1}) {
        SetUp();
        Player_Slot& p = Player[0];
        Player_Slot& o = Player[1];
        p.Pos_X = facing * -200.0f;
        // A depth other than 0 shows that the swing circles around the thrower's own z, while the
        // fling puts the victim back at z 0.
        p.Pos_Z = 30;
        p.Facing = facing;
        p.Yaw = facing == 1 ? fight::Face_Right : fight::Face_Left;
        o.Pos_X = p.Pos_X + facing * 600.0f;
        Bone_World[0][8].m[3][1] = 900;
        const float f = static_cast<float>(facing);
        const float life = o.Bar_End;
        Start(14, SP_2);
        Frame();
        Frame();
        ASSERT_EQ(p.Motion_Phase, 1);
        // The lift: from 300 to 1000 out, up to the hand's height less 150.
        Clock clock;
        bool crossed = false;
        while (!crossed) {
            crossed = clock.Advance({0.04f, 0.001f, 1.0f, 0});
            Frame();
            // The crossing frame already moves on to the swing, so its values are checked after
            // the loop and not by the lift's formula.
            if (crossed) break;
            const float t = clock.t;
            EXPECT_EQ(o.Motion_Pos, t);
            // A straight blend between the two offsets. Facing right with the thrower at -200, t =
            // 0.5 gives 100 * 0.5 + 800 * 0.5 = 450, at a height of 375.
            EXPECT_EQ(o.Pos_X, (p.Pos_X + 300 * f) * (1 - t) + (p.Pos_X + 1000 * f) * t);
            EXPECT_EQ(o.Pos_Y, 750 * t);
        }
        EXPECT_EQ(p.Motion_Phase, 2);
        EXPECT_EQ(p.Motion_Pos, 1.0f);
        EXPECT_EQ(p.Throw_Hold_2, 0);
        EXPECT_EQ(p.Throw_Hold, 1); // the victim's own update stops
        EXPECT_EQ(o.Action, STAND);
        EXPECT_EQ(o.Pos_X, p.Pos_X + 1000 * f);
        EXPECT_EQ(o.Pos_Y, 750.0f);
        // The swing: the clock's speed grows by 0.0001 to at most 0.015.
        float t = 1.0f, v = 0;
        int frames = 0;
        // With t raised before v, the angle stands still on the first frame. The clock gains 1.0
        // after 142 frames, when v is about 0.0142, so this swing ends before the speed reaches
        // its cap.
        while (true) {
            t += v;
            v += 0.0001f;
            if (v > 0.015f) v = 0.015f;
            Frame();
            ++frames;
            if (t >= 2.0f) break;
            // The clock's span of 1.0 maps to 1260 degrees, three and a half turns. The extra half
            // turn is what leaves the victim on the side opposite to where the lift ended.
            const float a = (t - 1) * 1260 * Rad;
            ASSERT_EQ(o.Motion_Pos, t - 1) << frames;
            ASSERT_EQ(o.Pos_X, p.Pos_X + std::cos(a) * f * 1000) << frames;
            ASSERT_EQ(o.Pos_Z, p.Pos_Z + std::sin(a) * f * 1000) << frames;
        }
        // The fling: the far side, 1000 behind the thrower, which turns about.
        EXPECT_EQ(p.Motion_Phase, 3);
        EXPECT_EQ(p.Motion_Pos, 2.0f);
        // Compared with a tolerance because the cosine of 1260 degrees worked out in float need
        // not be exactly -1.
        EXPECT_NEAR(o.Pos_X, p.Pos_X - 1000 * f, 0.01f);
        EXPECT_EQ(o.Pos_Z, 0.0f);
        EXPECT_EQ(o.Action, BLEND);
        EXPECT_EQ(o.Blend_End_Mode, 5);
        EXPECT_EQ(o.Air_Phase, 50000);
        EXPECT_EQ(o.Vert_Speed, 50.0f);
        EXPECT_EQ(o.Motion_Rate, 2.5f);
        EXPECT_EQ(o.Held, 1);
        EXPECT_EQ(o.Bar_End, life - 90);
        EXPECT_EQ(o.Bar_Delay, 20);
        // Victim and thrower have both turned about, so they face each other again across the new
        // sides.
        EXPECT_EQ(o.Facing, facing);
        EXPECT_EQ(o.Yaw, static_cast<float>(-90 * facing) * Rad);
        EXPECT_EQ(o.Model_Yaw, o.Yaw);
        EXPECT_EQ(p.Facing, -facing);
        EXPECT_EQ(p.Throw_Hold, 0);
        EXPECT_EQ(p.Throw_Lock, 0); // the thrower's immunity ends, the victim's stays
        EXPECT_EQ(o.Throw_Lock, 1);
        EXPECT_EQ(p.Cmd_Lock, 0);
        EXPECT_EQ(o.Cmd_Lock, 0);
        EXPECT_EQ(Recent_Hit, 62);
        // Phase 3 steps 0.03 a frame to 4.0 and ends facing the victim.
        int rest = 0;
        // Adding 0.03 in float repeats the clock's own rounding. 66 steps reach about 3.98 and the
        // 67th passes 4.0, so the move ends on frame 67.
        for (float u = 2.0f; u < 4.0f; u += 0.03f) ++rest;
        for (int k = 1; k < rest; ++k) Frame();
        EXPECT_EQ(p.Action, SP_2);
        Frame();
        EXPECT_EQ(p.Action, STAND);
        EXPECT_EQ(p.Model_Yaw, static_cast<float>(90 * facing) * Rad);
        // The hand's matrix was set by hand outside the player slots, so it is put back before
        // another throw can read it.
        Bone_World[0][8] = host::mat4{};
    }
}

// 641236 ends in 236, so with button 2 the input fits both SP_1 and O_D_1; the longer command has
// to win. SP_2 shares the directions of O_D_1 and differs only by its button.
TEST_F(Move_Test, character_14_s_moves_start_from_their_commands_in_both_facings)
{
    struct Entry {
        int action;
        const char* dirs;
        int button;
    } const entries[] = {
        {SP_1, "236", 2}, {SP_2, "641236", 0}, {SP_4, "214", 0}, {SP_5, "214", 2}, {O_D_1, "641236", 2},
    };
    for (const Entry& e : entries) {
        for (int facing : {1, -1}) {
            SetUp();
            EXPECT_EQ(moves::Enter_Move(14, e.dirs, e.button, facing), e.action)
                << e.dirs << " button " << e.button << " facing " << facing;
        }
    }
}

} // namespace
