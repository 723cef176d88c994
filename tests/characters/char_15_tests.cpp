// Character 15's moves: the dashing strikes, the rising leaps that swing up and down, the command throw
// that carries and launches its victim, the four-strike rush and the win flourish that shares its shape;
// each special and the gauge move from its command in both facings.
#include "command_cases.h"
#include "move_fixture.h"
#include "phase_play.h"

namespace {

using moves::Move_Test;
using moves::Play;
using moves::Frames_Of_Rest;

// The wind-up runs at a constant speed to 2.0 without moving or striking, for SP_1 12 frames at
// 0.17. The dash, the strike and the jolt belong to the second phase.
TEST_F(Move_Test, c15_dashing_strikes_dash_and_strike_in_phase_1_and_come_to_rest)
{
    struct Case {
        int action;
        float wind_up, accel, dash, rest_accel;
    } const cases[] = {{SP_1, 0.17f, 0.075f, 80, 0.008f}, {SP_2, 0.05f, 0.055f, 120, 0.0065f}};
    for (const Case& c : cases) {
        SetUp();
        Player_Slot& p = Player[0];
        p.Pos_X = -3000;
        Player[1].Pos_X = 3500;
        Start(15, c.action);
        const Attack_Data_Record& r = Attack_Row(15, c.action);
        int armed = 0;
        Play({{c.wind_up, 0, 2.0f, 0}, {0.04f, c.accel, 3.0f, c.dash}}, 0, [&](int phase, bool crossed) {
            const float t = p.Motion_Pos;
            if (phase == 1) {
                // Compares in both directions: the strike must be active on every frame inside the
                // row's window and on none outside it.
                EXPECT_EQ(p.Hit_State == 2, t >= r.Open_1 && t <= r.Close_1) << t;
                if (p.Hit_State == 2) ++armed;
            }
            if (crossed) {
                EXPECT_EQ(Camera_Jolt, phase == 1 ? 1 : 0);
            }
        });
        EXPECT_GT(armed, 0) << c.action;
        const int rest = Frames_Of_Rest(3.0f, c.rest_accel, 4.0f);
        // Plays one frame less than the rest lasts, so that the return to STAND is pinned to a
        // single frame.
        for (int f = 1; f < rest; ++f) {
            Frame();
            EXPECT_EQ(p.Action, c.action);
            EXPECT_NE(p.Hit_State, 2);
        }
        Frame();
        EXPECT_EQ(p.Action, STAND) << c.action;
    }
}

// The leap from a jump: a float model of the clock, the height and the window on every frame.
TEST_F(Move_Test, c15_rising_leaps_swing_on_the_way_up_and_strike_one_frame_a_swing_on_the_way_down)
{
    // The start multiplies the jump's speed by factor, giving 48 for the first case. The third
    // case gives only 4.8, already under the apex speed of 5, so the opening ends after one frame.
    struct Case {
        int action;
        float jump_speed, factor, dash;
    } const cases[] = {{SP_3, 40, 1.2f, 30}, {SP_4, 40, 1.8f, 60}, {SP_3, 4, 1.2f, 30}};
    for (const Case& c : cases) {
        SetUp();
        Player_Slot& p = Player[0];
        p.Pos_X = -3000;
        Player[1].Pos_X = 3500;
        p.Air_Phase = 21;
        p.Pos_Y = 600;
        p.Vert_Speed = c.jump_speed;
        Start(15, c.action);
        // Set again after the start, so that the model's opening speed does not depend on what the
        // start leaves in the slot.
        p.Vert_Speed = c.jump_speed;
        float t = 0, y = 600, v = c.jump_speed * c.factor, x = p.Pos_X;
        int phase = 0, hit = 1, frames = 0, rising_hits = 0, falling_hits = 0, phase_1_frames = 0;
        while (true) {
            x += c.dash;
            // The opening ends when the speed falls below 5 or when the clock reaches 1.0. At 48
            // the clock comes first: five steps of 0.17 give 0.85 and the sixth is cut back to
            // 1.0, the one frame inside the 0.9 to 1.0 window.
            if (phase == 0) {
                t += 0.17f;
                y += v;
                v *= 0.9090909f;
                if (v < 5) v = 5, phase = 1;
                if (t >= 1.0f) t = 1.0f, phase = 1;
                if (0.9f <= t && t <= 1.0f) {
                    if (hit == 1) hit = 2;
                } else if (hit == 2 && t > 1.0f) {
                    hit = 0;
                }
            } else {
                const bool falling = phase == 2;
                if (falling) {
                    y -= v;
                    v *= 1.1f;
                    // On the way down a strike is closed at the start of the next frame, before
                    // the window is tested. With steps of 0.08 two frames can lie between 1.0 and
                    // 1.1; a rising strike stays active on both, a falling one only on the first.
                    if (hit == 2) hit = 0;
                } else {
                    y += v;
                    v *= 0.9090909f;
                    ++phase_1_frames;
                }
                t += 0.08f;
                // The wrap subtracts 1.0 and keeps the remainder, so 2.04 becomes 1.04, and it
                // makes the move ready again. It has to come before the window test, because the
                // wrapped clock may land in the window on the same frame.
                if (t >= 2.0f) t -= 1.0f, hit = 1;
                // At the apex the speed is held at 5, and the next frame starts falling with that
                // value.
                if (!falling && v < 5) v = 5, phase = 2;
                if (1.0f <= t && t <= 1.1f) {
                    if (hit == 1) {
                        hit = 2;
                        ++(falling ? falling_hits : rising_hits);
                    }
                } else if (hit == 2) {
                    hit = 0;
                }
            }
            Frame();
            ASSERT_LT(++frames, 500);
            // The landing frame leaves the move, so the model's values no longer apply and the end
            // state is checked after the loop.
            if (y < 0) break;
            ASSERT_EQ(p.Action, c.action) << frames;
            EXPECT_EQ(p.Air_Phase, 100);
            EXPECT_EQ(p.Pos_X, x) << frames;
            ASSERT_EQ(p.Pos_Y, y) << frames;
            ASSERT_EQ(p.Motion_Pos, t) << frames;
            ASSERT_EQ(p.Motion_Phase, phase) << frames;
            ASSERT_EQ(p.Hit_State, hit) << frames;
        }
        EXPECT_EQ(p.Action, BLEND) << c.action;
        EXPECT_EQ(p.Hit_State, 0);
        EXPECT_GT(falling_hits, 0) << c.action;
        if (c.jump_speed < 5) {
            // Apex speed at once: one rising frame, straight to the falling swings.
            EXPECT_EQ(phase_1_frames, 1);
        } else {
            EXPECT_GT(rising_hits, 0) << c.action;
        }
    }
}

// The throw's catch: placement, hold and the whiff; then the carry and the launch.
TEST_F(Move_Test, c15_command_throw_catches_within_800_places_the_thrower_300_off_and_whiffs_otherwise)
{
    // The gap is mirrored by the facing, so one limit serves both sides: 800 in front is caught,
    // 801 is not, and 700 behind is caught as well.
    struct Case {
        const char* name;
        int facing;
        float gap; // the opponent's x less the thrower's, seen facing right
        int air;
        bool caught;
    } const cases[] = {
        {"200 in front", 1, 200, 0, true},     {"800 in front", 1, 800, 0, true},
        {"801 in front", 1, 801, 0, false},    {"behind", 1, -700, 0, true},
        {"in the air", 1, 300, 1, false},      {"facing left, 600", -1, 600, 0, true},
        {"facing left, 801", -1, 801, 0, false},
    };
    for (const Case& c : cases) {
        SetUp();
        Player_Slot& p = Player[0];
        Player_Slot& o = Player[1];
        p.Facing = c.facing;
        p.Yaw = c.facing == 1 ? fight::Face_Right : fight::Face_Left;
        p.Pos_X = -100.0f * static_cast<float>(c.facing);
        o.Pos_X = p.Pos_X + c.gap * static_cast<float>(c.facing);
        o.Air_Phase = c.air;
        // Cleared so that the 12 expected after a catch can only have been set during this case.
        Hit_Stop = 0;
        Start(15, SP_5);
        // The first frame only raises the attempt; the second one decides it. A catch clears
        // Grab_Try, a whiff sets it to 2 and goes to phase 3.
        Frame();
        EXPECT_EQ(p.Motion_Phase, 10) << c.name;
        EXPECT_EQ(p.Grab_Try, 1) << c.name;
        Frame();
        if (!c.caught) {
            EXPECT_EQ(p.Grab_Try, 2) << c.name;
            EXPECT_EQ(p.Motion_Phase, 3) << c.name;
            EXPECT_EQ(o.Cmd_Lock, 0) << c.name;
            const int forward = moves::Frames_To({0.04f, 0.0025f, 1.0f, 0});
            for (int f = 0; f < forward; ++f) Frame();
            EXPECT_EQ(p.Motion_Phase, 4) << c.name;
            // The return steps back by 0.04 plus a growing speed: 16 frames cover 0.94 and the
            // 17th passes 0, so the move must still run after 16.
            float t = 1.0f, v = 0;
            int back = 0;
            while (t > 0) {
                t = t - 0.04f + v;
                v -= 0.0025f;
                ++back;
            }
            for (int f = 1; f < back; ++f) Frame();
            EXPECT_EQ(p.Action, SP_5) << c.name;
            Frame();
            EXPECT_EQ(p.Action, STAND) << c.name;
            EXPECT_EQ(p.Air_Phase, 0) << c.name;
            continue;
        }
        EXPECT_EQ(p.Grab_Try, 0) << c.name;
        // Here the thrower is moved and the victim stays. With the victim 700 behind, at -800, the
        // thrower goes from -100 to -1100 and has it in front again.
        EXPECT_EQ(p.Pos_X, o.Pos_X - 300.0f * static_cast<float>(c.facing)) << c.name;
        EXPECT_EQ(p.Motion_Phase, 0) << c.name;
        EXPECT_EQ(p.Motion_Pos, 1.0f) << c.name;
        EXPECT_EQ(p.Hit_State, 1) << c.name;
        EXPECT_EQ(p.Throw_Hold_2, 1) << c.name;
        EXPECT_EQ(o.Action, STAND) << c.name;
        EXPECT_EQ(o.Held, 0) << c.name; // this throw leaves the victim's hold flag
        EXPECT_EQ(p.Throw_Hold, 0) << c.name;
        EXPECT_EQ(Hit_Stop, 12) << c.name;
        for (const Player_Slot* s : {&p, &o}) {
            EXPECT_EQ(s->Cmd_Lock, 1) << c.name;
            EXPECT_EQ(s->Throw_Lock, 1) << c.name;
        }
    }
}

// Calls the thrower's action directly and never the victim's, so where the victim hangs and how it
// is launched must come from the thrower's code alone.
TEST_F(Move_Test, c15_thrown_victim_hangs_from_the_hand_and_is_launched_for_30_and_the_thrower_recovers)
{
    // Row 0 throws, then row 1 throws: only row 1's tilt and the thrower's own are cleared.
    for (int thrower : {0, 1}) {
        SetUp();
        const int victim = 1 - thrower;
        Player_Slot& p = Player[thrower];
        Player_Slot& o = Player[victim];
        p.Char_No = p.Table_Char = o.Char_No = o.Table_Char = 15;
        p.Pos_X = 0;
        o.Pos_X = 500.0f * static_cast<float>(p.Facing);
        // Places the hand 120 in front and 1100 high. The victim is then expected 50 further out
        // and 450 lower, at a height of 650.
        Bone_World[thrower][7].m[3][0] = p.Pos_X + 120 * static_cast<float>(p.Facing);
        Bone_World[thrower][7].m[3][1] = 1100;
        // Both fighters start tilted by the same amount, so the checks after the launch can tell a
        // cleared tilt from one left alone.
        for (Player_Slot* s : {&p, &o}) s->Body_Roll = s->Model_Roll = 0.25f;
        const float life = o.Bar_End;
        ASSERT_EQ(Start_Action(thrower, SP_5, 1), 1);
        // Two calls, as in the catch test: the first raises the attempt and the second catches.
        Common_Action(thrower);
        Common_Action(thrower);
        ASSERT_EQ(o.Cmd_Lock, 1);
        float t = 1.0f, v = 0;
        int frames = 0;
        // The clock goes from 1.0 to 2.0 in 14 frames, since 0.01 * (1 + ... + 14) = 1.05. The
        // victim's place is tested before the break, so it must still be at the hand on the
        // launching frame.
        while (true) {
            t = t + v + 0.01f;
            v += 0.01f;
            Common_Action(thrower);
            ASSERT_LT(++frames, 500);
            EXPECT_EQ(o.Pos_X, Bone_World[thrower][7].m[3][0] + 50 * static_cast<float>(p.Facing));
            EXPECT_EQ(o.Pos_Y, 650.0f);
            if (t >= 2.0f) break;
            EXPECT_EQ(p.Motion_Pos, t);
            EXPECT_EQ(p.Motion_Phase, 0);
        }
        EXPECT_EQ(p.Motion_Phase, 5);
        EXPECT_EQ(p.Motion_Pos, 2.0f);
        EXPECT_EQ(p.Motion_Speed, v); // the recovery runs on at the wind-up's speed
        EXPECT_EQ(o.Action, J_DAM);
        EXPECT_EQ(o.Air_Phase, 5);
        EXPECT_EQ(o.Vert_Speed, 50.0f);
        EXPECT_EQ(o.Defence_Div, 1.2f);
        EXPECT_EQ(o.Air_Stun, 1);
        EXPECT_EQ(o.Bar_End, life - 30);
        EXPECT_EQ(o.Bar_Delay, 20);
        EXPECT_EQ(o.Cmd_Lock, 0);
        EXPECT_EQ(o.Throw_Lock, 0);
        EXPECT_EQ(p.Throw_Hold_2, 0);
        EXPECT_EQ(Recent_Hit, 62);
        EXPECT_EQ(p.Body_Roll, 0.0f);
        EXPECT_EQ(p.Model_Roll, 0.0f);
        EXPECT_EQ(Player[1].Body_Roll, 0.0f);
        EXPECT_EQ(Player[0].Body_Roll, thrower == 0 ? 0.0f : 0.25f);
        EXPECT_EQ(Player[0].Model_Roll, thrower == 0 ? 0.0f : 0.25f);
        int rest = 0;
        // Starts from the v left by the wind-up, about 0.14, which makes the recovery 7 frames
        // long; from a speed of 0 it would take 17.
        for (t = 2.0f; t < 3.0f; ++rest) {
            t += v;
            v += 0.008f;
        }
        for (int f = 1; f < rest; ++f) Common_Action(thrower);
        EXPECT_EQ(p.Action, SP_5);
        Common_Action(thrower);
        EXPECT_EQ(p.Action, STAND);
        EXPECT_EQ(p.Cmd_Lock, 0);
        EXPECT_EQ(p.Throw_Lock, 0);
        EXPECT_EQ(p.Pos_Y, 0.0f);
        EXPECT_EQ(p.Air_Phase, 0);
        // Puts back the hand's matrix, which was set outside the player slots, so that it cannot
        // reach later throws.
        Bone_World[thrower][7] = host::mat4{};
    }
}

// The rush and the flourish: an opening, then double swings that loop from 4.0 back to 1.0, then a
// return; the rush dashes and strikes at the end of each swing, the flourish only holds its rest.
TEST_F(Move_Test, c15_rush_strikes_four_times_and_the_win_flourish_swings_four_times_and_holds_its_rest)
{
    for (int action : {O_D_1, WIN_0}) {
        SetUp();
        Player_Slot& p = Player[0];
        p.Pos_X = -3000;
        Player[1].Pos_X = 3500;
        Swing_Loops_15[1] = 7; // the other row's count is its own
        const bool rush = action == O_D_1;
        if (rush) {
            Start(15, O_D_1);
        } else {
            // The flourish has no command here, so its action and state are written straight into
            // the slot.
            p.Char_No = p.Table_Char = 15;
            p.Action = WIN_0;
            p.Win_Pose_State = 2;
        }
        p.Super_Flash = 1;
        float t = 0, v = 0, x = p.Pos_X;
        int phase = 0, loops = 0, strikes = 0, swings = 0, frames = 0, jolts = 0;
        // Advances the clock by its speed plus a fixed step. On reaching the bound it drops the
        // excess, resets the speed and returns true, so every phase starts from an exact value.
        const auto step = [&](float s, float a, float bound) {
            t = t + v + s;
            v += a;
            if (t < bound) return false;
            t = bound;
            v = 0;
            return true;
        };
        while (phase != 4) {
            // The phase at the start of the frame picks the step; testing the updated phase could
            // advance the clock twice in one frame.
            const int was = phase;
            if (phase == 0 && step(0.2f, 0, 1.0f)) phase = 1, loops = rush ? 2 : 4;
            else if (was == 1 && step(0.04f, 0.075f, 2.0f)) phase = 2;
            else if (was == 2 && step(0.04f, 0.075f, 3.0f)) phase = 3;
            else if (was == 3 && step(0.04f, 0.075f, 4.0f)) {
                // The end of a pass sends the clock back to 1.0 in place of 4.0. The count drops
                // first, so the rush goes 2, 1, 0 and leaves for phase 4 after its second pass.
                t = 1.0f;
                phase = --loops <= 0 ? 4 : 1;
                ++swings;
            }
            // The opening does not move the rush; the frames of phases 1 to 3 do, including the
            // one that leaves for the return.
            if (rush && was >= 1) x += 20;
            // Cleared before every frame, so a jolt seen afterwards belongs to this frame.
            Camera_Jolt = 0;
            const int before = p.Hit_State;
            Frame();
            ASSERT_LT(++frames, 1000);
            if ((was == 1 && phase == 2) || (was == 2 && phase == 3)) {
                EXPECT_EQ(Camera_Jolt, 1);
                ++jolts;
            }
            ASSERT_EQ(p.Motion_Pos, t) << frames;
            ASSERT_EQ(p.Motion_Phase, phase) << frames;
            EXPECT_EQ(p.Pos_X, x) << frames;
            // Counts the change to 2 and not the frames spent there, so a strike lasting several
            // frames counts once: two a pass, four for the rush.
            if (p.Hit_State == 2 && before != 2) {
                ++strikes;
                EXPECT_TRUE((was == 1 && t >= 1.9f) || (was == 2 && t >= 2.9f)) << t;
                EXPECT_EQ(p.Super_Flash, 0);
            }
        }
        EXPECT_EQ(swings, rush ? 2 : 4);
        EXPECT_EQ(jolts, 2 * swings);
        EXPECT_EQ(strikes, rush ? 4 : 0);
        EXPECT_EQ(Swing_Loops_15[1], 7);
        // The return from 1.0 on a speed that grows negative.
        int back = 0;
        // The first step leaves u at 1.0 because w is still 0. 18 steps cover 0.9945 and the 19th
        // passes 0, so the move ends on the 19th frame.
        for (float u = 1.0f, w = 0; u > 0; ++back) {
            u += w;
            w -= 0.0065f;
        }
        for (int f = 1; f < back; ++f) {
            Frame();
            EXPECT_EQ(p.Action, action);
            EXPECT_NE(p.Hit_State, 2);
        }
        Frame();
        if (rush) {
            EXPECT_EQ(p.Action, STAND);
            continue;
        }
        // At rest at 0 the hold of 93 frames, started on the first frame, counts down once a frame.
        EXPECT_EQ(p.Motion_Pos, 0.0f);
        EXPECT_EQ(p.Motion_Speed, 0.0f);
        // Starts at 1 for the frame that has just come to rest, which also started the hold; the
        // 93 frames counted down after it make 94. The cap of 200 stops a hold that never ends.
        int held = 1;
        while (p.Win_Pose_State != 3 && held < 200) {
            Frame();
            ++held;
            EXPECT_EQ(p.Motion_Pos, 0.0f);
        }
        EXPECT_EQ(held, 94);
        EXPECT_EQ(p.Action, WIN_0);
    }
}

TEST_F(Move_Test, c15_every_move_starts_from_its_command_in_both_facings)
{
    // SP_1 and SP_3 share 236 with button 0, and SP_2 and SP_4 share it with button 2. Only the
    // last field separates them, true for the leaps that are begun from a jump.
    const std::vector<moves::Command_Case> cases = {
        {SP_1, "236", 0, false}, {SP_2, "236", 2, false}, {SP_3, "236", 0, true},
        {SP_4, "236", 2, true},  {SP_5, "41236", 1, false}, {O_D_1, "64123", 2, false},
    };
    // SetUp belongs to the fixture, so it is handed to the shared helper as a lambda.
    moves::Expect_Commands_Start(15, cases, [this] { SetUp(); });
}

} // namespace
