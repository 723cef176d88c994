// Character 42's moves: the dashing strike in three lengths, the catching grabs that stand 14 frames or
// throw from the phase the contact stage's catch enters, the command grab's miss and its ten-stage
// throw; and each move started from its command in both facings.
#include "command_cases.h"
#include "move_fixture.h"

#include "../match/input_fixture.h"
#include "content/content.h"

#include <cmath>
#include <numbers>

namespace {

using moves::Clock;
using moves::Move_Test;

// Radians per degree in float, so the angles expected after a throw are built in the same
// precision as the fields they are compared with.
constexpr float Degree = std::numbers::pi_v<float> / 180.0f;

// Facing 1 keeps the placing from SetUp. Facing -1 turns the row left from 500 and moves the
// opponent to -2000, so the dash has open ground ahead of it. It has to run after SetUp and before
// Start.
void Face(Player_Slot& p, int facing)
{
    if (facing == 1) return;
    p.Pos_X = 500;
    p.Facing = -1;
    p.Yaw = fight::Face_Left;
    Player[1].Pos_X = -2000;
}

// Each length runs in both facings against a predicted clock, position and hit state. Phase 0 is
// the slow approach, phase 1 the fast dash with the hit window, and phase 2 plays the motion back
// to zero without moving the hit state off 0.
TEST_F(Move_Test, c42_the_dashing_strike_runs_its_phases_with_its_own_dash_lengths)
{
    struct Case {
        int action;
        // Distance per frame in phase 0 and in phase 1.
        float d0, d1;
    } const cases[] = {{SP_1, 10, 60}, {SP_2, 20, 120}, {SP_3, 50, 170}};
    for (int facing : {1, -1}) {
        for (const Case& c : cases) {
            SetUp();
            Player_Slot& p = Player[0];
            Face(p, facing);
            Start(42, c.action);
            const Attack_Data_Record& r = Attack_Row(42, c.action);
            // Turns the yaw into a direction along x: a yaw of -90 degrees gives +1 and one of +90
            // degrees gives -1.
            const float ahead = std::sin(-p.Yaw);
            Clock clock;
            float x = p.Pos_X;
            int hit = 1, frames = 0;
            // Advance returns true on the crossing, which ends the loop before Frame has run. The
            // crossing frame is therefore played after the loop, and it still moves by d0 because
            // the phase changes only at its end.
            while (!clock.Advance({0.07f, 0.01f, 1.0f, 0})) {
                x += ahead * c.d0;
                Frame();
                ++frames;
                EXPECT_EQ(p.Pos_X, x);
                EXPECT_EQ(p.Motion_Pos, clock.t);
            }
            x += ahead * c.d0;
            Frame();
            EXPECT_EQ(p.Motion_Phase, 1);
            bool crossed = false;
            while (!crossed) {
                // Cleared before each frame, so the check below sees a jolt from this frame alone:
                // one on the crossing and none before it.
                Camera_Jolt = 0;
                crossed = clock.Advance({0.04f, 0.075f, 2.0f, 0});
                x += ahead * c.d1;
                // The window opens on the first frame inside Open_1 to Close_1 and shuts on the
                // first one past Close_1. The else keeps both from happening in one frame.
                if (hit == 1 && clock.t >= r.Open_1 && clock.t <= r.Close_1) hit = 2;
                else if (hit == 2 && clock.t > r.Close_1) hit = 0;
                Frame();
                EXPECT_EQ(p.Pos_X, x) << c.action;
                EXPECT_EQ(p.Motion_Pos, clock.t);
                EXPECT_EQ(p.Hit_State, hit);
                EXPECT_EQ(Camera_Jolt, crossed ? 1 : 0);
                ASSERT_LT(++frames, 200);
            }
            EXPECT_EQ(p.Motion_Phase, 2);
            // The way back starts with no speed, so its first frame still shows 2.0. After n
            // frames t is 2 - 0.004 n (n - 1): 0.152 at n = 22 and below zero at n = 23, where the
            // move ends.
            float t = 2.0f, v = 0;
            while (p.Action == c.action) {
                t = t + v;
                v -= 0.008f;
                Frame();
                EXPECT_EQ(p.Hit_State, 0);
                if (p.Action == c.action) {
                    EXPECT_EQ(p.Motion_Pos, t);
                }
                ASSERT_LT(++frames, 400);
            }
            EXPECT_LE(t, 0.0f);
            EXPECT_EQ(p.Action, STAND);
        }
    }
}

// Nothing sets the catch state here, so the grab goes from phase 1 to its return instead of
// entering phase 3 or 6.
TEST_F(Move_Test, c42_the_catching_grabs_left_alone_stand_fourteen_frames_and_return)
{
    for (int action : {SP_4, SP_5}) {
        SetUp();
        Player_Slot& p = Player[0];
        Start(42, action);
        Clock clock;
        while (!clock.Advance({0.04f, 0.05f, 1.0f, 0})) Frame();
        Frame();
        int stood = 0;
        // The frame that leaves phase 1 is counted too, so the fourteenth frame is the one that
        // starts the return. The limit of 100 turns a grab that never lets go into a failed count.
        while (p.Motion_Phase == 1 && stood < 100) {
            Frame();
            ++stood;
        }
        EXPECT_EQ(stood, 14);
        float t = 1.0f, v = 0;
        while (p.Action == action) {
            // The return loses 0.04 a frame plus a slowly growing extra: 1.0 falls to about 0.012
            // after 24 frames and passes zero on the 25th.
            t = t - 0.04f + v;
            v -= 0.0001f;
            Frame();
        }
        EXPECT_LE(t, 0.0f);
        EXPECT_EQ(p.Air_Phase, 0);
    }
}

// What the contact stage's catch leaves on both rows, in the phase it enters.
void Caught(int phase)
{
    Player_Slot& p = Player[0];
    Player_Slot& o = Player[1];
    p.Invuln_Flag = 1;
    p.Hit_Mark = 1;
    // The catch restarts the clock at 1.0 with no speed, and the callers' predicted clocks begin
    // from the same pair.
    p.Motion_Speed = 0;
    p.Motion_Pos = 1.0f;
    p.Motion_Phase = phase;
    p.Throw_Hold = p.Throw_Hold_2 = 1;
    o.Held = 1;
    o.Action = BLEND;
    o.Pos_X = p.Pos_X + 250;
    o.Facing = -1;
    o.Yaw = fight::Face_Left;
    for (Player_Slot* s : {&p, &o}) s->Cmd_Lock = s->Throw_Lock = 1;
}

// Phase 3 lifts the victim, phase 4 carries the throw through and phase 5 is the recovery.
// Caught(3) comes after one real frame, so it overrides a move that is already running.
TEST_F(Move_Test, c42_the_shoulder_throw_lifts_the_victim_at_the_hand_and_throws_it_over)
{
    Player_Slot& p = Player[0];
    Player_Slot& o = Player[1];
    Start(42, SP_4);
    Frame();
    Caught(3);
    // The victim must follow this bone and not the row's own position: x is -300 + 250 = -50 and y
    // is 1500 - 700 = 800.
    Bone_World[0][8].m[3][0] = -300;
    Bone_World[0][8].m[3][1] = 1500;
    const float bar = o.Bar_End;
    float t = 1.0f, v = 0;
    int frames = 0;
    while (true) {
        // From 1.0 the lift reaches 1.99 after 11 frames and crosses 2.0 on the 12th. The position
        // is cut to 2.0, but the speed keeps all twelve steps, about 0.12.
        t = t + v + 0.04f;
        v += 0.01f;
        const bool crossed = t >= 2.0f;
        if (crossed) t = 2.0f;
        Frame();
        EXPECT_EQ(p.Motion_Pos, t);
        EXPECT_EQ(o.Pos_X, -300.0f + 250.0f);
        EXPECT_EQ(o.Pos_Y, 1500.0f - 700.0f);
        EXPECT_EQ(o.Pos_Z, 0.0f);
        // The victim's motion runs with the thrower's clock, less the phase's start. On the
        // crossing it is back at 0 because a new blend begins.
        EXPECT_EQ(o.Motion_Pos, crossed ? 0.0f : t - 1.0f);
        ASSERT_LT(++frames, 100);
        if (crossed) break;
    }
    EXPECT_EQ(p.Motion_Phase, 4);
    EXPECT_EQ(p.Motion_Speed, v); // the lift's speed runs on
    EXPECT_EQ(o.Blend_End_Mode, 4);
    // Seeded with the speed left by the lift. Starting from zero would put every predicted
    // position of phase 4 behind the move.
    Clock clock{2.0f, v};
    while (!clock.Advance({0.02f, 0.001f, 3.0f, 0})) {
        Frame();
        EXPECT_EQ(p.Motion_Pos, clock.t);
        EXPECT_EQ(o.Motion_Pos, clock.t - 2.0f);
        ASSERT_LT(++frames, 200);
    }
    Frame();
    EXPECT_EQ(p.Motion_Phase, 5);
    EXPECT_EQ(p.Motion_Pos, 3.0f);
    EXPECT_EQ(p.Vert_Speed, 10.0f);
    EXPECT_EQ(o.Action, BLEND);
    EXPECT_EQ(o.Blend_End_Mode, 7);
    EXPECT_EQ(o.Air_Phase, 50000);
    EXPECT_EQ(o.Vert_Speed, 10.0f);
    EXPECT_EQ(o.Motion_Rate, 2.5f);
    EXPECT_EQ(o.Held, 1);
    EXPECT_EQ(o.Air_Stun, 1);
    EXPECT_EQ(o.Defence_Div, 1.2f);
    EXPECT_EQ(o.Bar_End, bar - 45.0f);
    for (const Player_Slot* s : {&p, &o}) {
        EXPECT_EQ(s->Cmd_Lock, 0);
        EXPECT_EQ(s->Throw_Lock, 0);
    }
    EXPECT_EQ(p.Throw_Hold, 0);
    EXPECT_EQ(p.Throw_Hold_2, 0);
    // Both turn: the victim to the thrower's old facing, the thrower about.
    EXPECT_EQ(o.Model_Yaw, -1.0f * -90.0f * Degree);
    EXPECT_EQ(o.Facing, 1);
    EXPECT_EQ(o.Yaw, -90.0f * Degree);
    EXPECT_EQ(p.Facing, -1);
    EXPECT_EQ(p.Yaw, std::numbers::pi_v<float> / 2);
    // Unlike the lift, the release leaves no speed behind, so the recovery is predicted from rest.
    clock = {3.0f, 0};
    while (!clock.Advance({0.04f, 0.001f, 4.0f, 0})) {
        Frame();
        EXPECT_EQ(p.Invuln_Flag, 0);
        EXPECT_EQ(p.Hit_Mark, 0);
        ASSERT_LT(++frames, 300);
    }
    Frame();
    EXPECT_EQ(p.Action, STAND);
}

// Phase 6 holds the victim beside the thrower while it rolls, phase 7 moves it away in fixed steps
// and phase 8 begins with the launch.
TEST_F(Move_Test, c42_the_spin_carries_the_victim_up_and_away_then_launches_it)
{
    Player_Slot& p = Player[0];
    Player_Slot& o = Player[1];
    Start(42, SP_5);
    Frame();
    Caught(6);
    o.Pass_Flag = 1; // nothing of the bodies stops the carry here
    o.Motion_Pos = 0;
    // A fixed spin value makes the roll predictable: 2.5 * -3 = -7.5 on both roll fields.
    Spin_Phase = 2.5f;
    const float bar = o.Bar_End;
    const float ahead = std::sin(-p.Yaw);
    Clock clock{1.0f, 0};
    float ot = 0;
    int frames = 0;
    while (!clock.Advance({0.04f, 0.005f, 2.0f, 0})) {
        // The victim's own motion gains 0.04 a frame and stops at 1.0, apart from the thrower's
        // clock.
        ot = std::fmin(ot + 0.04f, 1.0f);
        Frame();
        EXPECT_EQ(p.Motion_Pos, clock.t);
        EXPECT_EQ(o.Pos_X, p.Pos_X + 300.0f);
        EXPECT_EQ(o.Pos_Y, p.Pos_Y - 200.0f);
        EXPECT_EQ(o.Body_Roll, 2.5f * -3.0f);
        EXPECT_EQ(o.Model_Roll, 2.5f * -3.0f);
        EXPECT_EQ(o.Motion_Pos, ot);
        ASSERT_LT(++frames, 100);
    }
    // The crossing runs phase 7's first frame at once.
    float ox = p.Pos_X + 300.0f, oy = p.Pos_Y - 200.0f + 50.0f;
    ox += ahead * 100;
    // Two steps for one frame: the first belongs to phase 6, the second to phase 7, which runs in
    // the same call.
    ot = std::fmin(ot + 0.04f, 1.0f);
    ot = std::fmin(ot + 0.04f, 1.0f);
    clock.Advance({0.04f, 0.005f, 3.0f, 0});
    Frame();
    EXPECT_EQ(p.Motion_Phase, 7);
    EXPECT_EQ(p.Motion_Pos, clock.t);
    EXPECT_EQ(o.Pos_X, ox);
    EXPECT_EQ(o.Pos_Y, oy);
    EXPECT_EQ(o.Motion_Pos, ot);
    while (true) {
        const bool crossed = clock.Advance({0.04f, 0.005f, 3.0f, 0});
        ox += ahead * 100;
        oy += 50;
        Frame();
        EXPECT_EQ(o.Pos_X, ox);
        ASSERT_LT(++frames, 200);
        // The launch happens on the crossing frame, so the loop leaves before comparing the
        // carried height. The x position has already been checked.
        if (crossed) break;
        EXPECT_EQ(o.Pos_Y, oy);
    }
    EXPECT_EQ(p.Motion_Phase, 8);
    EXPECT_EQ(p.Motion_Pos, 3.0f);
    EXPECT_EQ(o.Action, J_DAM);
    EXPECT_EQ(o.Air_Phase, 5);
    EXPECT_EQ(o.Vert_Speed, 50.0f);
    EXPECT_EQ(o.Motion_Rate, 1.8f);
    EXPECT_EQ(o.Held, 1);
    EXPECT_EQ(o.Bar_End, bar - 45.0f);
    for (const Player_Slot* s : {&p, &o}) {
        // The launch must take the roll off again, or the victim would fly on with the spin's last
        // angle.
        EXPECT_EQ(s->Body_Roll, 0.0f);
        EXPECT_EQ(s->Model_Roll, 0.0f);
        EXPECT_EQ(s->Cmd_Lock, 0);
        EXPECT_EQ(s->Throw_Lock, 0);
    }
    EXPECT_EQ(p.Throw_Hold, 0);
    EXPECT_EQ(p.Throw_Hold_2, 0);
    while (p.Action == SP_5 && frames < 400) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(p.Action, STAND);
    EXPECT_EQ(p.Invuln_Flag, 0);
}

// Phase 10 is the try itself. With no catch, the next frame goes to -1, which runs the clock up to
// 1.0, and -2 leads back to standing.
TEST_F(Move_Test, c42_a_missed_command_grab_recovers_through_its_negative_phases)
{
    Player_Slot& p = Player[0];
    Start(42, O_D_1);
    Frame();
    EXPECT_EQ(p.Motion_Phase, 10);
    EXPECT_EQ(p.Grab_Try, 1);
    Frame();
    EXPECT_EQ(p.Grab_Try, 0); // a miss does not mark it
    EXPECT_EQ(p.Motion_Phase, -1);
    EXPECT_EQ(Player[1].Held, 0);
    Clock clock;
    while (!clock.Advance({0.04f, 0.0025f, 1.0f, 0})) {
        Frame();
        EXPECT_EQ(p.Motion_Pos, clock.t);
    }
    Frame();
    EXPECT_EQ(p.Motion_Phase, -2);
    int frames = 0;
    while (p.Action == O_D_1 && ++frames < 200) Frame();
    EXPECT_EQ(p.Action, STAND);
    EXPECT_EQ(p.Air_Phase, 0);
}

// The ten stages from the catch to the thrown flight: their order, the blows' damage (100 in all), the
// rising carry and the fall that waits for the landing; the victim stays immune after it.
TEST_F(Move_Test, c42_the_command_throw_plays_its_ten_stages_and_deals_100)
{
    // The second round has no motion sets made, and the stages, damage and final state must come
    // out the same. Only the pose check depends on them.
    for (bool motions : {true, false}) {
        SetUp();
        if (motions) {
            fight::Make_Motion_Set(0, 10);
            fight::Make_Motion_Set(1, 4);
        }
        Player_Slot& p = Player[0];
        Player_Slot& o = Player[1];
        o.Pos_X = p.Pos_X + 600;
        const float bar = o.Bar_End;
        Start(42, O_D_1);
        // With the stop cleared here, the zero expected after the catch shows that the catch adds
        // none of its own.
        Hit_Stop = 0; // the gauge move's own flash
        Frame();
        Frame();
        ASSERT_EQ(p.Motion_Phase, 1);
        EXPECT_EQ(o.Pos_X, p.Pos_X + 150.0f);
        EXPECT_EQ(o.Facing, -1);
        EXPECT_EQ(o.Held, 1);
        EXPECT_EQ(o.Action, BLEND);
        EXPECT_EQ(o.Motion_Pos, 1.0f);
        EXPECT_EQ(p.Throw_Hold, 1);
        EXPECT_EQ(p.Throw_Hold_2, 1);
        EXPECT_EQ(Hit_Stop, 0);
        std::vector<int> phases{1};
        float highest = 0;
        int frames = 0;
        while (p.Action == O_D_1 && frames < 2000) {
            Frame();
            ++frames;
            // Only changes are recorded, so a stage of many frames appears once and a skipped or
            // repeated one breaks the expected list. The closing 0 is the phase after the move has
            // ended.
            if (p.Motion_Phase != phases.back()) phases.push_back(p.Motion_Phase);
            highest = std::fmax(highest, p.Pos_Y);
            if (p.Motion_Phase == 3) {
                EXPECT_EQ(o.Action, BLEND);
            }
            if (p.Motion_Phase == 2) {
                EXPECT_EQ(o.Action, STAND);
            }
        }
        EXPECT_EQ(phases, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}));
        EXPECT_EQ(p.Action, STAND);
        EXPECT_GT(highest, 1000.0f);
        EXPECT_EQ(p.Pos_Y, 0.0f);
        // The 100 is the sum of several blows taken off one after another, so rounding is allowed
        // for here, unlike the single 45 of the other throws.
        EXPECT_FLOAT_EQ(o.Bar_End, bar - 100.0f);
        EXPECT_EQ(o.Action, BLEND);
        EXPECT_EQ(o.Blend_End_Mode, 5);
        EXPECT_EQ(o.Air_Phase, 50000);
        EXPECT_EQ(o.Vert_Speed, 50.0f);
        EXPECT_EQ(o.Motion_Rate, 2.5f);
        EXPECT_EQ(o.Throw_Lock, 1);
        EXPECT_EQ(p.Throw_Lock, 0);
        EXPECT_EQ(p.Cmd_Lock, 0);
        EXPECT_EQ(o.Cmd_Lock, 0);
        EXPECT_EQ(p.Throw_Hold, 0);
        EXPECT_EQ(p.Avoid_Flag, 0);
        if (motions) {
            // The last pose: the thrower's O_D_2 at 9 into the victim's own J_DAM key 1.
            EXPECT_EQ(fight::Key_X(1, BLEND, 1), fight::Key_X(1, J_DAM, 1));
        }
    }
}

TEST_F(Move_Test, c42_every_move_starts_from_its_command_in_both_facings)
{
    // The dashes share one command and the catching grabs another, so within each group only the
    // button picks the move.
    const std::vector<moves::Command_Case> cases = {
        {SP_1, "236", 0, false},  {SP_2, "236", 1, false},  {SP_3, "236", 2, false},
        {SP_4, "3214", 0, false}, {SP_5, "3214", 1, false}, {O_D_1, "64123", 2, false},
    };
    moves::Expect_Commands_Start(42, cases, [this] { SetUp(); });
}

} // namespace
