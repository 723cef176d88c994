// The move framework's steps, each on a small table of cases.
#include "characters/move_framework.h"

#include "match/fight_fixture.h"
#include "platform/platform.h"
#include "shell/input_devices.h"
#include "shell/settings.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

using fight::Fight_Test;

// Checks the framework's steps one by one: a test writes the fields of the global rows by hand,
// calls a step directly, and reads back what it changed and what it had to leave alone. Timing,
// hit windows, jumps, grabs, pose blends, shots, input and win poses follow in that order. The
// rows, attack records, shot pools and motion tables are shared, so a loop whose cases would
// disturb each other calls SetUp again, and tables that outlive the fixture are put back by the
// test that changes them.
class Framework_Test : public Fight_Test {
protected:
    void SetUp() override
    {
        Fight_Test::SetUp();
        Input_Scripted = 1;
        Net_Mode = 0;
        std::memset(Script_Input, 0, sizeof Script_Input);
        // Both rows play character 1, so the records the tests edit in Attack_Data[1], and the
        // function in Char_Action_Table[1], are those the steps use.
        for (int row = 0; row < 2; ++row) Player[row].Char_No = Player[row].Table_Char = 1;
    }
    void TearDown() override
    {
        Input_Scripted = 0;
        Net_Mode = 0;
        // The network tests fill these records, and what they leave must not be read as held
        // buttons by a later test.
        std::memset(&Input_P1, 0, sizeof Input_P1);
        std::memset(&Input_P2, 0, sizeof Input_P2);
        Fight_Test::TearDown();
    }
};

TEST_F(Framework_Test, the_other_row_and_the_enemy_flag)
{
    EXPECT_EQ(Other_Row(0), 1);
    EXPECT_EQ(Other_Row(1), 0);
    // A row number that is neither 0 nor 1 comes back unchanged, so the caller has to pass a real
    // row.
    EXPECT_EQ(Other_Row(5), 5);
    Player[1].No_Grab = 1;
    EXPECT_EQ(Check_Enemy_Flag(0), 0);
    EXPECT_EQ(Check_Enemy_Flag(1), 1);
    Player[1].No_Grab = 2; // only exactly 1 refuses
    EXPECT_EQ(Check_Enemy_Flag(0), 1);
    // For a row number out of range the answer is 0, the same as a refusal.
    EXPECT_EQ(Check_Enemy_Flag(-3), 0);
}

// One step from a given time and speed. The next phase handed to the step is 4, so want_phase 0
// means that the phase was left alone.
struct Advance_Case {
    float time, speed, step, accel, bound;
    float want_time, want_speed;
    int want_phase, want_crossed;
};

// The time grows by the old speed plus the step, and only then does the speed take the
// acceleration: 0.5 + 0.2 + 0.05 gives 0.75, with 0.23 kept for the next frame. On reaching the
// bound, the time becomes the bound, the speed 0 and the phase the given one.
TEST_F(Framework_Test, phase_advance_steps_with_the_old_speed_and_stores_the_bound_exactly)
{
    const Advance_Case cases[] = {
        {0.0f, 0.0f, 0.05f, 0.03f, 1.0f, 0.05f, 0.03f, 0, 0},
        {0.5f, 0.2f, 0.05f, 0.03f, 1.0f, 0.75f, 0.23f, 0, 0},
        {0.9f, 0.5f, 0.05f, 0.03f, 1.0f, 1.0f, 0.0f, 4, 1},  // a large step lands on the bound
        {0.95f, 0.0f, 0.05f, 0.0f, 1.0f, 1.0f, 0.0f, 4, 1},   // reaching it exactly is a crossing
        {2.0f, -0.1f, 0.0f, -0.01f, 3.0f, 1.9f, -0.11f, 0, 0}, // a negative acceleration
    };
    for (const Advance_Case& c : cases) {
        Player_Slot& p = Player[0];
        p.Motion_Pos = c.time;
        p.Motion_Speed = c.speed;
        p.Motion_Phase = 0;
        EXPECT_EQ(Phase_Advance(0, c.step, c.accel, c.bound, 4), c.want_crossed) << c.time;
        // Compared exactly, so the sum is written in the step's own order; the check after it
        // allows rounding against the decimal in the table.
        EXPECT_EQ(p.Motion_Pos, c.want_crossed ? c.bound : c.time + c.speed + c.step) << c.time;
        EXPECT_FLOAT_EQ(p.Motion_Pos, c.want_time);
        EXPECT_FLOAT_EQ(p.Motion_Speed, c.want_speed);
        EXPECT_EQ(p.Motion_Phase, c.want_phase);
    }
    // The crossing stored 1.0 exactly, so the next phase sees its first frame by equality.
    Player[0].Motion_Pos = 0.7f;
    Player[0].Motion_Speed = 0.45f;
    Phase_Advance(0, 0.04f, 0, 1.0f, 1);
    EXPECT_TRUE(Player[0].Motion_Pos == 1.0f);
}

TEST_F(Framework_Test, a_clamp_keeps_the_phase_and_a_clock_step_has_no_bound)
{
    Player_Slot& p = Player[0];
    p.Motion_Phase = 3;
    p.Motion_Pos = 2.9f;
    p.Motion_Speed = 0.2f;
    // 2.9 + 0.2 + 0.05 passes 3.0, so the time is held there and the speed dropped, while the
    // phase stays for the caller to change.
    EXPECT_EQ(Phase_Clamp(0, 0.05f, 0.01f, 3.0f), 1);
    EXPECT_EQ(p.Motion_Pos, 3.0f);
    EXPECT_EQ(p.Motion_Speed, 0.0f);
    EXPECT_EQ(p.Motion_Phase, 3);
    // The first step goes from 3.0 to 3.5 and leaves a speed of 0.25; the second adds that and 0.5
    // again, reaching 4.25 with no regard to the bound above.
    Clock_Step(0, 0.5f, 0.25f);
    Clock_Step(0, 0.5f, 0.25f);
    EXPECT_EQ(p.Motion_Pos, 3.0f + 0.5f + 0.25f + 0.5f);
    EXPECT_EQ(p.Motion_Speed, 0.5f);
}

TEST_F(Framework_Test, phase_return_subtracts_the_step_before_adding_the_speed)
{
    struct Case {
        float time, speed, step, decel, bound;
        int want_done;
    } const cases[] = {
        {2.0f, 0.0f, 0.0f, 0.0065f, 0.0f, 0},
        {0.05f, -0.02f, 0.04f, 0.002f, 0.0f, 1},
        {0.04f, 0.0f, 0.04f, 0.0f, 0.0f, 1}, // exactly on the bound ends it
        {1.2f, 0.0f, 0.1f, 0.0f, 1.0f, 0},
        {1.05f, 0.0f, 0.1f, 0.0f, 1.0f, 1},
    };
    for (const Case& c : cases) {
        Player_Slot& p = Player[0];
        p.Motion_Pos = c.time;
        p.Motion_Speed = c.speed;
        EXPECT_EQ(Phase_Return(0, c.step, c.decel, c.bound), c.want_done) << c.time;
        // The time is not pulled back to the bound: 0.05 - 0.04 - 0.02 ends the phase at about
        // -0.01. A caller that needs the exact bound must store it itself.
        EXPECT_EQ(p.Motion_Pos, c.time - c.step + c.speed);
        EXPECT_EQ(p.Motion_Speed, c.speed - c.decel);
    }
}

// Hit_State 1 is waiting, 2 is active, and 3 and 4 are left alone. Arming needs state 1, the
// attack flag and a time within the window, both ends included. Disarming takes only an active hit
// past the close, to 0; before the opening an active hit stays active.
TEST_F(Framework_Test, the_window_arms_inside_hit1_copies_the_move_and_disarms_past_the_close)
{
    Player_Slot& p = Player[0];
    const Attack_Data_Record& r = Attack_Row(1, SP_1); // Hit1 from 1.2 to 2.6
    struct Case {
        float time;
        int attack_flag, hit_state, want;
    } const cases[] = {
        {1.1f, 1, 1, 1}, {1.2f, 1, 1, 2}, {2.6f, 1, 1, 2}, {2.0f, 0, 1, 1}, {2.0f, 1, 3, 3},
        {2.0f, 1, 2, 2}, {2.7f, 1, 2, 0}, {1.1f, 1, 2, 2}, {2.7f, 1, 1, 1}, {2.7f, 1, 4, 4},
    };
    for (const Case& c : cases) {
        p.Action = SP_1;
        p.Motion_Pos = c.time;
        p.Attack_Flag = c.attack_flag;
        p.Hit_State = c.hit_state;
        // A value no move has, so it shows that the damage is copied on the arming frame alone and
        // not again while the hit is already active.
        p.Att_Damage = -1;
        Arm_Hit_Window(0);
        EXPECT_EQ(p.Hit_State, c.want) << c.time << " " << c.hit_state;
        const bool armed = c.hit_state == 1 && c.want == 2;
        EXPECT_EQ(p.Att_Damage, armed ? r.Damage : -1.0f);
        if (armed) {
            EXPECT_EQ(p.Att_Chip, r.Chip);
            EXPECT_EQ(p.Att_Guard, r.Guard_1);
            EXPECT_EQ(p.Att_Hit_Stop, r.Hit_Stop_Ms);
            EXPECT_EQ(p.Att_Action, SP_1);
        }
    }
}

// Past tests the closing time, Below the opening time and Outside both. At 0.4, before a window of
// 0.5 to 1.0, Past keeps the hit while the other two clear it; at 1.1, Below is the one that keeps
// it.
TEST_F(Framework_Test, the_disarm_forms_are_not_interchangeable)
{
    struct Case {
        float time;
        int past, outside, below; // Hit_State after each form, from an active window 0.5 .. 1.0
    } const cases[] = {
        {0.4f, 2, 0, 0},
        {0.7f, 2, 2, 2},
        {1.1f, 0, 0, 2},
    };
    for (const Case& c : cases) {
        Player_Slot& p = Player[0];
        p.Motion_Pos = c.time;
        p.Hit_State = 2;
        Disarm_Past(0, 1.0f);
        EXPECT_EQ(p.Hit_State, c.past) << c.time;
        // Set again before each form, because the one before may have cleared it.
        p.Hit_State = 2;
        Disarm_Outside(0, 0.5f, 1.0f);
        EXPECT_EQ(p.Hit_State, c.outside) << c.time;
        p.Hit_State = 2;
        Disarm_Below(0, 0.5f);
        EXPECT_EQ(p.Hit_State, c.below) << c.time;
        p.Hit_State = 3; // after contact nothing is disarmed
        // The time lies past 0.0 and below 10.0, so both calls would disarm an active hit; state 3
        // must survive them and the plain clear.
        Disarm_Past(0, 0.0f);
        Disarm_Below(0, 10.0f);
        Clear_Window(0);
        EXPECT_EQ(p.Hit_State, 3);
    }
}

TEST_F(Framework_Test, an_arming_without_time_test_may_also_end_the_flash)
{
    Player_Slot& p = Player[0];
    p.Action = O_D_1;
    // Far beyond the times used by the windows here, to show that this form does not look at the
    // clock.
    p.Motion_Pos = 99;
    p.Attack_Flag = 1;
    p.Hit_State = 1;
    p.Super_Flash = 1;
    EXPECT_EQ(Arm_Window(0), 1);
    EXPECT_EQ(p.Super_Flash, 1);
    p.Hit_State = 1;
    // The extra argument ends the flash together with the arming. The call after it finds the hit
    // already active and reports 0, so a caller can act once on the result.
    EXPECT_EQ(Arm_Window(0, 1), 1);
    EXPECT_EQ(p.Super_Flash, 0);
    EXPECT_EQ(p.Hit_State, 2);
    EXPECT_EQ(Arm_Window(0, 1), 0);
}

TEST_F(Framework_Test, a_window_takes_the_guard_of_its_hit_and_tells_the_frame_it_armed)
{
    Attack_Data_Record& r = Attack_Data[1][SP_4 - Attack_Row_Base];
    // Three different values, so the copied guard tells which hit it came from. Requests 1, 2 and
    // 3 pick their own; 0 and 4 fall back to the first.
    r.Guard_1 = 0;
    r.Guard_2 = 1;
    r.Guard_3 = 3;
    struct Case {
        int guard_req, want_guard;
    } const guards[] = {{1, 0}, {2, 1}, {3, 3}, {0, 0}, {4, 0}};
    Player_Slot& p = Player[0];
    p.Action = SP_4;
    p.Attack_Flag = 1;
    for (const Case& c : guards) {
        // Put back to waiting for each case, since an active hit would not arm again and would
        // keep the previous guard.
        p.Hit_State = 1;
        p.Att_Guard = -1;
        p.Motion_Pos = 2.95f;
        EXPECT_EQ(Arm_In_Window(0, 2.9f, 3.0f, 0, c.guard_req), 1) << c.guard_req;
        EXPECT_EQ(p.Att_Guard, c.want_guard) << c.guard_req;
        EXPECT_EQ(p.Hit_State, 2);
    }

    // The frame a window arms: told before (for writes that must precede it) and by the standard window.
    r.Open_1 = 1.0f;
    r.Close_1 = 2.0f;
    struct Arm_Case {
        float time;
        int attack_flag, hit_state, want_armed;
    } const arms[] = {
        {0.9f, 1, 1, 0}, {1.0f, 1, 1, 1}, {2.0f, 1, 1, 1}, {2.1f, 1, 1, 0},
        {1.5f, 0, 1, 0}, {1.5f, 1, 2, 0}, {1.5f, 1, 4, 0},
    };
    for (const Arm_Case& c : arms) {
        p.Motion_Pos = c.time;
        p.Attack_Flag = c.attack_flag;
        p.Hit_State = c.hit_state;
        // This only looks and takes its times from the caller, while the next call arms from the
        // record. The order matters: once the hit is active, the question would be answered with
        // 0.
        EXPECT_EQ(Window_Arms_Now(0, 1.0f, 2.0f), c.want_armed) << c.time << " " << c.hit_state;
        EXPECT_EQ(Arm_Hit_Window(0), c.want_armed) << c.time << " " << c.hit_state;
        EXPECT_EQ(p.Hit_State == 2 && c.hit_state == 1, c.want_armed == 1) << c.time;
    }
}

TEST_F(Framework_Test, the_second_hit_has_its_own_times)
{
    Attack_Data_Record& r = Attack_Data[1][SP_12 - Attack_Row_Base];
    r.Open_1 = 0.5f;
    r.Close_1 = 0.6f;
    r.Open_2 = 1.4f;
    r.Close_2 = 1.7f;
    Player_Slot& p = Player[0];
    p.Action = SP_12;
    EXPECT_EQ(Hit2_Open(0), 1.4f);
    EXPECT_EQ(Hit2_Close(0), 1.7f);
    // Armed on Hit2's times, disarmed past Hit1's close as the member's second window is.
    struct Case {
        float time;
        int hit_state, want;
    } const cases[] = {{1.3f, 1, 1}, {1.4f, 1, 2}, {1.7f, 1, 2}, {1.8f, 2, 0}, {1.3f, 2, 0}, {0.55f, 2, 2}};
    for (const Case& c : cases) {
        p.Motion_Pos = c.time;
        p.Attack_Flag = 1;
        p.Hit_State = c.hit_state;
        // The disarm is skipped on the frame that arms. At 1.4 the time is already past Hit1's
        // close of 0.6, so running both would clear the second hit as soon as it was set.
        if (!Arm_In_Window(0, Hit2_Open(0), Hit2_Close(0))) Disarm_Past(0, Hit1_Close(0));
        EXPECT_EQ(p.Hit_State, c.want) << c.time;
    }
}

// Everything that marks a move in progress is cleared, but the last attack's values stay readable.
// A move ended at height 250 stays there in its air phase, so landing is a separate step.
TEST_F(Framework_Test, end_move_keeps_the_current_attack_the_height_and_the_air_phase)
{
    Player_Slot& p = Player[0];
    p.Action = SP_3;
    p.Attack_Flag = p.Cancel_Lock = p.Action_Lock = 1;
    p.Motion_Pos = 2.5f;
    p.Motion_Speed = 0.1f;
    p.Motion_Phase = 3;
    p.Hit_State = 4;
    for (int& f : p.Hit_Flags) f = 1;
    p.Att_Damage = 35;
    p.Att_Chip = 3;
    p.Att_Hit_Stop = 100;
    p.Att_Guard = 2;
    p.Att_Action = SP_3;
    p.Air_Phase = 100;
    p.Pos_Y = 250;
    // Ending the move does not end the flash, so a move that raises it needs another step for
    // that, such as an arming with the flash argument.
    p.Super_Flash = 1;
    End_Move(0);
    EXPECT_EQ(p.Action, STAND);
    // The fields are joined with OR, so a single one left set makes the check fail.
    EXPECT_EQ(p.Attack_Flag | p.Cancel_Lock | p.Action_Lock | p.Motion_Phase | p.Hit_State, 0);
    EXPECT_EQ(p.Motion_Pos, 0.0f);
    EXPECT_EQ(p.Motion_Speed, 0.0f);
    for (int f : p.Hit_Flags) EXPECT_EQ(f, 0);
    EXPECT_EQ(p.Att_Damage, 35.0f);
    EXPECT_EQ(p.Att_Chip, 3.0f);
    EXPECT_EQ(p.Att_Hit_Stop, 100);
    EXPECT_EQ(p.Att_Guard, 2);
    EXPECT_EQ(p.Att_Action, SP_3);
    EXPECT_EQ(p.Air_Phase, 100);
    EXPECT_EQ(p.Pos_Y, 250.0f);
    EXPECT_EQ(p.Super_Flash, 1);
}

TEST_F(Framework_Test, a_jump_rises_to_its_apex_falls_and_lands_into_the_blend)
{
    Player_Slot& p = Player[0];
    p.Action = SP_4;
    p.Attack_Flag = 1;
    p.Pos_Y = 0;
    p.Vert_Speed = 40;
    float y = 0, v = 40;
    int frames = 0;
    // The row moves by the old speed before it is reduced. The apex frame moves too, though the
    // loop stops on it, which is why its rise is added to the model afterwards.
    while (!Air_Step_Rise(0)) {
        y += v;
        v *= 0.9090909f;
        ++frames;
        ASSERT_EQ(p.Pos_Y, y);
        ASSERT_EQ(p.Vert_Speed, v);
    }
    y += v;
    EXPECT_EQ(p.Pos_Y, y);
    EXPECT_EQ(p.Vert_Speed, 10.0f);
    // 40 divided by 1.1 fourteen times is still about 10.5; the fifteenth gives about 9.6, so that
    // frame is the apex and the speed is set to 10.
    EXPECT_EQ(frames, 14);
    // An active hit carried into the fall, so that the landing can be seen to clear it.
    p.Hit_State = 2;
    while (!Air_Step_Fall(0, 0.05f)) ASSERT_GE(p.Pos_Y, 0.0f);
    EXPECT_EQ(p.Action, BLEND);
    EXPECT_EQ(p.Blend_End_Mode, 9);
    // The step passed to the fall becomes the speed of the landing blend.
    EXPECT_EQ(p.Blend_Step, 0.05f);
    EXPECT_EQ(p.Pos_Y, 0.0f);
    EXPECT_EQ(p.Air_Phase, 0);
    EXPECT_EQ(p.Hit_State, 0);
    EXPECT_EQ(p.Attack_Flag, 1); // the flags stay for the blend
    // On or above the floor nothing lands.
    p.Action = SP_4;
    // Height 0 itself does not land; the body has to be below the floor, so a move that has not
    // yet left the ground is not ended.
    p.Pos_Y = 0;
    EXPECT_EQ(Land(0), 0);
    EXPECT_EQ(p.Action, SP_4);
}

TEST_F(Framework_Test, a_jump_rises_by_the_given_factor_and_may_fall_without_landing)
{
    // The apex speed and the damping may both be given; left out, they are 10 and 0.9090909, as
    // the jump above shows.
    struct Case {
        float factor, floor, speed;
    } const rises[] = {{0.9090909f, 10, 40}, {0.9174312f, 10, 40}, {0.9090909f, 5, 90}};
    for (const Case& c : rises) {
        Player_Slot& p = Player[0];
        p.Pos_Y = 0;
        p.Vert_Speed = c.speed;
        float y = 0, v = c.speed;
        int apex;
        // The test comes at the end so that the apex frame is compared as well, where the speed
        // must equal the given floor and not the damped value.
        do {
            y += v;
            v *= c.factor;
            apex = v < c.floor;
            ASSERT_EQ(Air_Step_Rise(0, c.floor, c.factor), apex) << c.factor;
            EXPECT_EQ(p.Pos_Y, y);
            EXPECT_EQ(p.Vert_Speed, apex ? c.floor : v);
        } while (!apex);
    }
    // The fall alone moves and tells the floor, but leaves the landing to the member.
    struct Fall_Case {
        float y, speed, factor;
        int want_below;
    } const falls[] = {{100, 50, 1.1f, 0}, {50, 50, 1.09f, 0}, {40, 50, 1.1f, 1}};
    // 100 - 50 and 50 - 50 are not below the floor; 40 - 50 is, and the height is left at -10. The
    // caller must then correct it, clear the hit and end the air phase itself.
    for (const Fall_Case& c : falls) {
        Player_Slot& p = Player[0];
        p.Action = SP_5;
        p.Hit_State = 2;
        p.Air_Phase = 100;
        p.Pos_Y = c.y;
        p.Vert_Speed = c.speed;
        EXPECT_EQ(Air_Fall(0, c.factor), c.want_below) << c.y;
        EXPECT_EQ(p.Pos_Y, c.y - c.speed);
        EXPECT_EQ(p.Vert_Speed, c.speed * c.factor);
        EXPECT_EQ(p.Action, SP_5);
        EXPECT_EQ(p.Hit_State, 2);
        EXPECT_EQ(p.Air_Phase, 100);
    }
}

TEST_F(Framework_Test, a_dash_step_moves_along_the_yaw_only_when_the_way_is_free)
{
    // The result is 1 for a free step, 2 for one held at the wall, 3 for one held at the other
    // body and 0 for one refused. From 3990, a backward step of 60 would reach 4050 and is held at
    // 4000.
    struct Case {
        float x, other_x, h;
        int facing, want_result;
        float want_x;
    } const cases[] = {
        {-500, 2000, 60, 1, 1, -440},
        {-500, 1500, -60, 1, 1, -560}, // a negative step goes backwards
        {500, -2000, 60, -1, 1, 440},
        {3990, 2000, -60, -1, 2, 4000}, // backwards into the wall: held at it
        {-400, 0, 100, 1, 3, -330},     // into the other body: held at its side
        {-500, 2000, -60, 1, 0, -500},  // too far apart moving away: refused
    };
    for (const Case& c : cases) {
        SetUp();
        Player_Slot& p = Player[0];
        p.Pos_X = c.x;
        p.Facing = c.facing;
        p.Yaw = c.facing == 1 ? fight::Face_Right : fight::Face_Left;
        Player[1].Pos_X = c.other_x;
        Player[1].Facing = -c.facing;
        EXPECT_EQ(Dash_Step(0, c.h), c.want_result) << c.x;
        EXPECT_FLOAT_EQ(p.Pos_X, c.want_x) << c.x;
        // A quarter turn stored as a float has a cosine that is not quite 0, so a free step moves
        // z by a tiny amount. The same product is used here to match it exactly; other results
        // leave z at 0.
        EXPECT_EQ(p.Pos_Z, c.want_result == 1 ? std::cos(-p.Yaw) * c.h : 0.0f) << c.x;
    }
}

// The ground grab: its first frame, then the test one frame later.
struct Grab_Case {
    const char* what;
    int other_action, other_air, other_guard_timer, no_grab, blend_end;
    float other_x;
    // With blend_rule set, an opponent in BLEND is refused when its end mode is 10 or 11; mode 9
    // can still be grabbed.
    int blend_rule, want;
};

// Being grounded is read from the air phase, not the action: J_GD at phase 0 and a phase of -1
// both pass. The reach includes its end and has no limit behind the thrower, so an opponent 3000
// behind is still in reach.
TEST_F(Framework_Test, the_ground_grab_tests_the_opponent_and_its_reach_toward_the_facing)
{
    const Grab_Case cases[] = {
        {"in reach", STAND, 0, 0, 0, 0, 300, 0, 1},
        {"out of reach", STAND, 0, 0, 0, 0, 301, 0, 0},
        {"behind the thrower", STAND, 0, 0, 0, 0, -3000, 0, 1},
        {"airborne", STAND, 1, 0, 0, 0, 300, 0, 0},
        {"crouch guarding counts as grounded", SIT, -1, 0, 0, 0, 300, 0, 1},
        {"getting up", STAND, 0, 1, 0, 0, 300, 0, 0},
        {"not grabbable", STAND, 0, 0, 1, 0, 300, 0, 0},
        {"struck", DAM, 0, 0, 0, 0, 300, 0, 0},
        {"crouch struck", S_DAM, 0, 0, 0, 0, 300, 0, 0},
        {"guarding", GD, 0, 0, 0, 0, 300, 0, 0},
        {"crouch guarding", S_GD, 0, 0, 0, 0, 300, 0, 0},
        {"down", DOWN, 0, 0, 0, 0, 300, 0, 0},
        {"bouncing", BOUND, 0, 0, 0, 0, 300, 0, 0},
        {"bursting", BURST, 0, 0, 0, 0, 300, 0, 0},
        {"air guard on the ground", J_GD, 0, 0, 0, 0, 300, 0, 1},
        {"blend 10 without the rule", BLEND, 0, 0, 0, 10, 300, 0, 1},
        {"blend 10 with the rule", BLEND, 0, 0, 0, 10, 300, 1, 0},
        {"blend 11 with the rule", BLEND, 0, 0, 0, 11, 300, 1, 0},
        {"blend 9 with the rule", BLEND, 0, 0, 0, 9, 300, 1, 1},
    };
    for (const Grab_Case& c : cases) {
        SetUp();
        Player_Slot& p = Player[0];
        Player_Slot& o = Player[1];
        p.Pos_X = 0;
        o.Pos_X = c.other_x;
        o.Action = c.other_action;
        o.Air_Phase = c.other_air;
        o.Grab_Guard_Timer = c.other_guard_timer;
        o.No_Grab = c.no_grab;
        o.Blend_End_Mode = c.blend_end;
        p.Action = SP_3;
        // The grab takes two frames: this one moves phase 0 to 10 and raises Grab_Try, and the
        // next one makes the test.
        EXPECT_EQ(Grab_Begin(0), 1);
        EXPECT_EQ(p.Motion_Phase, 10);
        EXPECT_EQ(p.Grab_Try, 1);
        EXPECT_EQ(Grab_Begin(0), 0); // only on the first frame of phase 0
        EXPECT_EQ(Try_Grab_Ground(0, 300, c.blend_rule), c.want) << c.what;
        // The try is used up by the test whether it succeeded or not, so a miss is not tested
        // again on the following frame.
        EXPECT_EQ(p.Grab_Try, 0) << c.what;
        EXPECT_EQ(o.Held, 0); // the test itself touches nothing of the opponent
    }
    // Facing left the reach is measured the other way.
    SetUp();
    Player[0].Facing = -1;
    Player[0].Pos_X = 0;
    Player[1].Pos_X = -300;
    // For a thrower at 0 facing left, an opponent at -300 is exactly 300 ahead and passes; one at
    // -301 does not.
    EXPECT_EQ(Grab_Reach(0, 300), 1);
    Player[1].Pos_X = -301;
    EXPECT_EQ(Grab_Reach(0, 300), 0);
}

// Each of the four fields is enough to refuse on its own. Guarding and bursting refuse as well,
// but an opponent already struck in the air can be grabbed. No distance is tested, so the caller
// has to check the reach.
TEST_F(Framework_Test, the_air_grab_refuses_held_escaping_recovering_and_reacting_opponents)
{
    struct Case {
        int action, held, invuln, guard_timer, no_grab, want;
    } const cases[] = {
        {JUMP, 0, 0, 0, 0, 1}, {JUMP, 1, 0, 0, 0, 0}, {JUMP, 0, 1, 0, 0, 0}, {JUMP, 0, 0, 1, 0, 0},
        {JUMP, 0, 0, 0, 1, 0}, {J_GD, 0, 0, 0, 0, 0}, {J_DAM, 0, 0, 0, 0, 1}, {BURST, 0, 0, 0, 0, 0},
    };
    // No SetUp between the cases: each writes all five fields, so nothing is left over from the
    // one before.
    for (const auto& c : cases) {
        Player_Slot& o = Player[1];
        o.Action = c.action;
        o.Held = c.held;
        o.Invuln_Timer = c.invuln;
        o.Grab_Guard_Timer = c.guard_timer;
        o.No_Grab = c.no_grab;
        EXPECT_EQ(Try_Grab_Air(0), c.want) << c.action;
    }
}

TEST_F(Framework_Test, a_hold_locks_both_rows_and_a_release_launches_the_victim)
{
    Player_Slot& p = Player[0];
    Player_Slot& o = Player[1];
    p.Dir_History[0] = 6;
    p.Dir_History[1] = 3;
    p.Dir_History[2] = 2;
    o.Super_Flash = o.Avoid_Flag = 1;
    o.Hit_State = 2;
    p.Slide_State = o.Slide_State = 2;
    o.Facing = 1;
    o.Model_Yaw = 0;
    Grab_Hold(0, 1, 4);
    // The first two remembered directions are cleared and the third is kept.
    EXPECT_EQ(p.Dir_History[0] | p.Dir_History[1], 0);
    EXPECT_EQ(p.Dir_History[2], 2);
    EXPECT_EQ(o.Attack_Flag + o.Action_Lock + o.Cancel_Lock, 3);
    EXPECT_EQ(o.Super_Flash | o.Avoid_Flag, 0);
    // The victim's own active hit is ended. State 4 is neither waiting nor active, so the window
    // steps do not arm it again.
    EXPECT_EQ(o.Hit_State, 4);
    // Thrower and victim are locked alike, and any slide is stopped so that it cannot move them
    // apart during the hold.
    for (const Player_Slot* s : {&p, &o}) {
        EXPECT_EQ(s->Cmd_Lock, 1);
        EXPECT_EQ(s->Throw_Lock, 1);
        EXPECT_EQ(s->Slide_State, 0);
    }
    EXPECT_EQ(o.Model_Yaw, fight::Face_Right);
    EXPECT_EQ(o.Held, 0); // the member sets its own hold flags

    p.Throw_Hold_2 = 1;
    // Read before the release so that the damage shows as a difference: 40 comes off the life, and
    // the thrower's combo counts one hit of 40.
    const float life = Row_Life(1);
    Throw_Release(0, 40, 30);
    EXPECT_EQ(o.Action, J_DAM);
    EXPECT_EQ(o.Air_Phase, 5);
    EXPECT_EQ(o.Vert_Speed, 30.0f);
    EXPECT_EQ(o.Motion_Rate, 1.0f);
    EXPECT_EQ(o.Defence_Div, 1.2f);
    EXPECT_EQ(o.Air_Stun, 1);
    EXPECT_EQ(o.Throw_Lock | o.Cmd_Lock | o.Air_Motion_Phase | o.Motion_Phase, 0);
    EXPECT_EQ(Row_Life(1), life - 40);
    EXPECT_EQ(o.Bar_Target, o.Bar_End);
    EXPECT_EQ(o.Bar_Delay, 20);
    EXPECT_EQ(p.Combo_Hits, 1);
    EXPECT_EQ(p.Combo_Damage, 40.0f);
    // The release also ends a hold flag of the thrower, while the thrower's own locks are left for
    // a later phase to clear.
    EXPECT_EQ(p.Throw_Hold_2, 0);
    EXPECT_EQ(Recent_Hit, 62);
}

// The form changes the locks, the flight rate and Held, and nothing else. When Held is not named
// it keeps its value, 1 in the first case and 0 in the second, so its default has to differ from
// both 0 and 1.
TEST_F(Framework_Test, a_release_may_keep_the_locks_and_give_its_own_rate_and_hold)
{
    struct Case {
        const char* what;
        Release_Form form;
        int held_before;
        int want_locks, want_held;
        float want_rate;
    } const cases[] = {
        {"the common release", {}, 1, 0, 1, 1.0f},
        {"keeping the victim's locks", {.Keep_Locks = 1}, 0, 1, 0, 1.0f},
        {"a faster flight that holds the victim", {.Motion_Rate = 1.8f, .Held = 1}, 0, 0, 1, 1.8f},
        {"a release that frees the victim", {.Held = 0}, 1, 0, 0, 1.0f},
    };
    for (const Case& c : cases) {
        SetUp();
        Player_Slot& p = Player[0];
        Player_Slot& o = Player[1];
        // The hold sets the locks first, so a 1 after the release means that they were kept.
        Grab_Hold(0, 1);
        o.Held = c.held_before;
        p.Throw_Hold_2 = 1;
        const float life = Row_Life(1);
        Throw_Release(0, 45, 50, c.form);
        EXPECT_EQ(o.Cmd_Lock, c.want_locks) << c.what;
        EXPECT_EQ(o.Throw_Lock, c.want_locks) << c.what;
        EXPECT_EQ(p.Cmd_Lock + p.Throw_Lock, 2) << c.what; // the thrower clears its own in its end phase
        EXPECT_EQ(o.Held, c.want_held) << c.what;
        EXPECT_EQ(o.Motion_Rate, c.want_rate) << c.what;
        // The rest is the common release whatever the form.
        EXPECT_EQ(o.Action, J_DAM) << c.what;
        EXPECT_EQ(o.Air_Phase, 5) << c.what;
        EXPECT_EQ(o.Vert_Speed, 50.0f) << c.what;
        EXPECT_EQ(o.Air_Stun, 1) << c.what;
        EXPECT_EQ(Row_Life(1), life - 45) << c.what;
        EXPECT_EQ(p.Throw_Hold_2, 0) << c.what;
        EXPECT_EQ(Recent_Hit, 62) << c.what;
    }
}

TEST_F(Framework_Test, the_thrown_flight_hands_the_victim_to_the_common_flight)
{
    Player_Slot& p = Player[0];
    Player_Slot& o = Player[1];
    Grab_Hold(0, 1);
    p.Throw_Hold = 1;
    o.Hold_Flag_A = o.Hold_Flag_B = 1;
    o.Pos_Z = 80;
    // Left out, the last two arguments give an air phase of 50000 and a defence divisor of 1.2;
    // the second call below replaces them with 0 and 1.0.
    Thrown_Flight(0, 50);
    EXPECT_EQ(o.Air_Phase, 50000);
    EXPECT_EQ(o.Vert_Speed, 50.0f);
    EXPECT_EQ(o.Held, 1);
    EXPECT_EQ(o.Motion_Rate, 2.5f);
    EXPECT_EQ(o.Defence_Div, 1.2f);
    // A victim held off the fighting line at z 80 is put back on it before it flies.
    EXPECT_EQ(o.Pos_Z, 0.0f);
    EXPECT_EQ(o.Hold_Flag_A | o.Hold_Flag_B | p.Cmd_Lock | o.Cmd_Lock | p.Throw_Lock | p.Throw_Hold, 0);
    EXPECT_EQ(o.Throw_Lock, 1); // the victim stays immune until it lands
    EXPECT_EQ(Recent_Hit, 62);
    Thrown_Flight(0, 10, 0, 1.0f);
    EXPECT_EQ(o.Air_Phase, 0);
    EXPECT_EQ(o.Defence_Div, 1.0f);
}

TEST_F(Framework_Test, a_pose_blend_writes_the_victims_blend_keys_when_its_motions_are_loaded)
{
    // The action, end mode and time change in both passes; the keys are written only when the
    // victim has motions to write them into.
    for (const bool loaded : {true, false}) {
        SetUp();
        fight::Make_Motion_Set(0);
        if (loaded) fight::Make_Motion_Set(1);
        Player[1].Action = DAM;
        Player[1].Motion_Pos = 1.5f;
        // Pose A: the thrower's SP_7 at frame 1.5, pose B: its key 3; slot 0.
        Pose_Blend(1, {0, SP_7, 1.5f, 0}, {0, SP_7, 3.0f, 1}, 1, 0, 6);
        EXPECT_EQ(Player[1].Action, BLEND);
        EXPECT_EQ(Player[1].Blend_End_Mode, 6);
        EXPECT_EQ(Player[1].Motion_Pos, 0.0f);
        if (loaded) {
            // In the fixture's motions a key's x is 100 times the action plus the key's number, so
            // time 1.5 must give the point halfway between keys 1 and 2.
            EXPECT_FLOAT_EQ(fight::Key_X(1, BLEND, 0), 100 * SP_7 + 1.5f);
            EXPECT_FLOAT_EQ(fight::Key_X(1, BLEND, 1), 100 * SP_7 + 3.0f);
        }
        EXPECT_FLOAT_EQ(fight::Key_X(0, BLEND, 0), 100 * BLEND); // the thrower's own keys stay
        // Freed at the end of the pass, so that the second one really runs without motions for the
        // victim.
        fight::Free_Motion_Sets();
    }
    // A whole key as pose A takes that key, not an interpolation.
    fight::Make_Motion_Set(0);
    fight::Make_Motion_Set(1);
    Pose_Blend(1, {0, SP_7, 2.7f, 1}, {1, STAND, 0.0f, 1}, 1, 1, 5);
    // Time 2.7 taken as a whole key gives key 2: the fraction is cut off, not rounded.
    EXPECT_FLOAT_EQ(fight::Key_X(1, BLEND, 0), 100 * SP_7 + 2.0f);
    EXPECT_FLOAT_EQ(fight::Key_X(1, BLEND, 1), 100 * STAND);
}

TEST_F(Framework_Test, a_pose_blend_takes_an_angle_flag_per_source_and_its_pose_half_leaves_the_action)
{
    // With the flag at 0 an angle is brought back by a full turn: 400 becomes 40 and -370 becomes
    // -10. With 1 it is copied as stored. The two sources are independent, as the mixed cases
    // show.
    struct Case {
        int flag_a, flag_b;
        float want_a, want_b; // the first bone's x rotation of keys 0 and 1, stored as 400 and -370
    } const cases[] = {
        {1, 1, 400, -370},
        {0, 0, 40, -10},
        {1, 0, 400, -10},
        {0, 1, 40, -370},
    };
    for (const Case& c : cases) {
        for (const bool pose_only : {false, true}) {
            SetUp();
            fight::Make_Motion_Set(0);
            fight::Make_Motion_Set(1);
            Motion_Table[0][SP_8].Bones[0].Rot_Keys[1][0] = 400;
            Motion_Table[1][DOWN].Bones[0].Rot_Keys[1][0] = -370;
            Player_Slot& v = Player[1];
            // These three values differ from what a full blend writes, so the keys-only form can
            // be seen to leave them alone.
            v.Action = DAM;
            v.Blend_End_Mode = 2;
            v.Motion_Pos = 0.8f;
            const Pose_Source a{0, SP_8, 1.0f, 0}, b{1, DOWN, 1.0f, 1};
            if (pose_only)
                Pose_Blend_Keys(1, a, c.flag_a, b, c.flag_b, 1);
            else
                Pose_Blend(1, a, c.flag_a, b, c.flag_b, 1, 6);
            const Motion_Bone& bone = Motion_Table[1][BLEND].Bones[0];
            EXPECT_EQ(bone.Rot_Keys[0][0], c.want_a) << c.flag_a << c.flag_b << pose_only;
            EXPECT_EQ(bone.Rot_Keys[1][0], c.want_b) << c.flag_a << c.flag_b << pose_only;
            EXPECT_FLOAT_EQ(fight::Key_X(1, BLEND, 0), 100 * SP_8 + 1);
            EXPECT_FLOAT_EQ(fight::Key_X(1, BLEND, 1), 100 * DOWN + 1);
            EXPECT_EQ(v.Action, pose_only ? DAM : BLEND);
            EXPECT_EQ(v.Blend_End_Mode, pose_only ? 2 : 6);
            EXPECT_EQ(v.Motion_Pos, pose_only ? 0.8f : 0.0f);
        }
    }
    // Without the victim's motions the pose half does nothing at all.
    SetUp();
    fight::Make_Motion_Set(0);
    Player[1].Action = STAND;
    Pose_Blend_Keys(1, {0, SP_8, 1.0f, 0}, 1, {0, SP_8, 2.0f, 1}, 0, 1);
    EXPECT_EQ(Player[1].Action, STAND);
    // The thrower's own blend keys are read to show that the poses were not written there instead.
    EXPECT_FLOAT_EQ(fight::Key_X(0, BLEND, 0), 100 * BLEND);
}

// Key 0 of the target comes from the victim's standing pose and key 1 from the given key of the
// pose motion. The target is the victim's blend or the thrower's pose motion itself, where a key_b
// of 2 therefore replaces key 1 with key 2.
TEST_F(Framework_Test, the_hold_pose_poses_from_the_callers_motion_and_names_it_on_the_victim)
{
    struct Case {
        const char* what;
        int thrower, grab, pose_action;
        float key_b;
        int into_victim_blend;
    } const cases[] = {
        {"a pose motion of its own, into the victim's blend", 0, SP_2, SP_3, 0, 1},
        {"a pose motion of its own, into that motion", 0, SP_2, SP_3, 1, 0},
        {"another pose motion and key", 1, SP_6, SP_9, 1, 0},
        {"a gauge grab", 0, O_D_1, SP_4, 1, 0},
        {"the grab's own motion", 1, SP_3, SP_3, 2, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        const int victim = Other_Row(c.thrower);
        fight::Make_Motion_Set(0);
        fight::Make_Motion_Set(1);
        // The victim's skeleton for the grab action differs from the fixture's, so its load shows.
        Motion_Table[victim][c.grab].Bones[1].Parent_Index = -1;
        // A mark the fixture's motions do not hold in this place, so finding 777 in key 0 proves
        // that the pose came from the victim.
        Motion_Table[victim][STAND].Bones[0].Pos_Keys[0][0] = 777; // the victim's standing pose
        Player[c.thrower].Action = c.grab;
        Hold_Pose(c.thrower, c.pose_action, c.key_b, c.into_victim_blend);
        EXPECT_EQ(Player[victim].Grab_Pose_Motion, c.pose_action) << c.what;
        // The skeleton comes from the victim's motion for the grab being played but is stored in
        // the thrower's pose motion, which may belong to another action.
        EXPECT_EQ(Motion_Table[c.thrower][c.pose_action].Bones[1].Parent_Index, -1) << c.what;
        const int target_row = c.into_victim_blend ? victim : c.thrower;
        const int target = c.into_victim_blend ? BLEND : c.pose_action;
        EXPECT_FLOAT_EQ(fight::Key_X(target_row, target, 0), 777) << c.what;
        EXPECT_FLOAT_EQ(fight::Key_X(target_row, target, 1), 100 * c.pose_action + c.key_b) << c.what;
        if (c.into_victim_blend)
            EXPECT_FLOAT_EQ(fight::Key_X(c.thrower, c.pose_action, 1), 100 * c.pose_action + 1) << c.what;
        else
            EXPECT_FLOAT_EQ(fight::Key_X(victim, BLEND, 1), 100 * BLEND + 1) << c.what;
        EXPECT_EQ(Player[victim].Action, STAND) << c.what; // the member sets the victim's action
        // Without the victim's motions only the name is set.
        fight::Free_Motion_Sets();
        // Cleared so that the second call has to write the name again.
        Player[victim].Grab_Pose_Motion = 0;
        Hold_Pose(c.thrower, c.pose_action, c.key_b, c.into_victim_blend);
        EXPECT_EQ(Player[victim].Grab_Pose_Motion, c.pose_action) << c.what;
    }
}

// A spawn writes the state, shooter, direction and position and nothing more. Damage and size stay
// from the slot's last use, so a move must set each field it relies on.
TEST_F(Framework_Test, a_shot_takes_the_body_point_and_keeps_the_fields_it_does_not_name)
{
    Shot_Object& old = Shot_Pool[1][4];
    old.Damage = 77;
    old.Half_W = 123;
    old.Shot_State = 0;
    Player[1].Table_Char = 7;
    Player[1].Pos_Z = 12;
    // The fourth row of a bone's matrix holds its position. The shot takes x and y from it, but
    // its z from the row itself.
    Bone_World[1][8].m[3][0] = 640;
    Bone_World[1][8].m[3][1] = 910;
    Shot_Object& s = Spawn_Shot(1, 4, 8);
    EXPECT_EQ(&s, &old);
    EXPECT_EQ(s.Shot_State, 1);
    EXPECT_EQ(s.Shooter, 7);
    EXPECT_EQ(s.Dir, -1);
    EXPECT_EQ(s.Shot_X, 640.0f);
    EXPECT_EQ(s.Shot_Y, 910.0f);
    EXPECT_EQ(s.Shot_Z, 12.0f);
    EXPECT_EQ(s.Damage, 77.0f);
    EXPECT_EQ(s.Half_W, 123.0f);
    EXPECT_EQ(Shot_Pool[0][4].Shot_State, 0); // only the row's own bank
    Bone_World[1][8] = host::mat4{};
}

TEST_F(Framework_Test, a_shot_may_start_ahead_of_the_row_or_in_the_first_free_slot)
{
    // The start is the row's x plus its facing times the distance: row 1 at 500 facing left gives
    // 500 - 200 = 300, and a distance of -100 puts the shot behind it at 600. Height and depth are
    // the body's own.
    struct Case {
        int row;
        float k, want_x;
    } const cases[] = {{0, 200, -300}, {1, 200, 300}, {0, 0, -500}, {1, -100, 600}};
    for (const Case& c : cases) {
        Player_Slot& p = Player[c.row];
        p.Table_Char = 27;
        p.Pos_Y = 120;
        p.Pos_Z = -4;
        Shot_Pool[c.row][1].Half_W = 55;
        Shot_Object& s = Spawn_Shot_Ahead(c.row, 1, c.k);
        EXPECT_EQ(&s, &Shot_Pool[c.row][1]);
        EXPECT_EQ(s.Shot_State, 1);
        EXPECT_EQ(s.Shooter, 27);
        EXPECT_EQ(s.Dir, p.Facing);
        EXPECT_EQ(s.Shot_X, c.want_x) << c.row << " " << c.k;
        EXPECT_EQ(s.Shot_Y, 120.0f);
        EXPECT_EQ(s.Shot_Z, -4.0f);
        EXPECT_EQ(s.Half_W, 55.0f);
    }

    // The free-slot search takes the first idle slot of the range only.
    Bone_World[0][8].m[3][0] = 310;
    Bone_World[0][8].m[3][1] = 620;
    // Slot 7 is idle but lies before the range, and 8 and 10 are in use in different states, so
    // the search must settle on 9.
    Shot_Pool[0][7].Shot_State = 0;
    Shot_Pool[0][8].Shot_State = 100;
    Shot_Pool[0][10].Shot_State = 1;
    Shot_Object* s = Spawn_Shot_Free(0, 8, 19, 8);
    ASSERT_EQ(s, &Shot_Pool[0][9]);
    EXPECT_EQ(s->Shot_State, 1);
    EXPECT_EQ(s->Shot_X, 310.0f);
    EXPECT_EQ(s->Shot_Y, 620.0f);
    for (int slot = 8; slot <= 19; ++slot) Shot_Pool[0][slot].Shot_State = 100;
    // With no idle slot there is no shot, so the caller has to test the pointer before setting any
    // fields.
    EXPECT_EQ(Spawn_Shot_Free(0, 8, 19, 8), nullptr);
    EXPECT_EQ(Shot_Pool[0][7].Shot_State, 0); // outside the range nothing is taken
    EXPECT_EQ(Spawn_Shot_Free(0, 18, 40, 8), nullptr); // a range past the bank stops at its end
    Bone_World[0][8] = host::mat4{};
}

TEST_F(Framework_Test, smoke_takes_its_fixed_entry_or_the_first_free_sprite)
{
    Player_Slot& p = Player[1];
    p.Pos_X = 700;
    p.Pos_Y = 40;
    p.Pos_Z = 5;
    // Smoke starts with its scale cleared, unlike a shot, which keeps the old values of its slot.
    Smoke_Mesh_Pool[1][0].Scale = 3;
    Shot_Object& m = Spawn_Smoke(1, Smoke_Mesh_Pool, 0);
    EXPECT_EQ(&m, &Smoke_Mesh_Pool[1][0]);
    EXPECT_EQ(m.Active, 1);
    EXPECT_EQ(m.Shot_X, 700.0f);
    EXPECT_EQ(m.Shot_Z, 5.0f);
    EXPECT_EQ(m.Shot_Y, 0.0f); // the height only where the member gives it
    EXPECT_EQ(m.Scale, 0.0f);
    Smoke_Sprite_Pool[1][0].Active = 1;
    Shot_Object* s = Spawn_Smoke_Free(1);
    ASSERT_EQ(s, &Smoke_Sprite_Pool[1][1]);
    // The free sprite takes the height and the yaw of the row; the fixed entry above does not take
    // the height.
    EXPECT_EQ(s->Shot_Y, 40.0f);
    EXPECT_EQ(s->Angle, p.Yaw);
    for (Shot_Object& e : Smoke_Sprite_Pool[1]) e.Active = 1;
    EXPECT_EQ(Spawn_Smoke_Free(1), nullptr);
}

void Set_Slot(Input_Record& record, int slot, const char* text)
{
    // The records hold numbers as text. The size limit keeps a longer text from running into the
    // next slot.
    std::snprintf(record.Slot[slot], Net_Slot_Size, "%s", text);
}

TEST_F(Framework_Test, held_buttons_and_directions_offline_and_in_a_network_match)
{
    Script_Input[1].Pad_Button[3] = 1;
    // The first four keys are the directions, so button 2 is found at 4 + 2.
    Script_Input[0].Key[4 + 2] = 1;
    Script_Input[1].Key[Stick_Left] = 1;
    EXPECT_EQ(Held_Button(1, 3), 1);
    EXPECT_EQ(Held_Button(0, 3), 0);
    EXPECT_EQ(Held_Button(0, 2), 1);
    EXPECT_EQ(Held_Dir(1, Stick_Left), 1);
    EXPECT_EQ(Held_Forward(1), 1); // row 1 faces -x
    EXPECT_EQ(Held_Back(1), 0);
    // The stick counts as well as the keys. Row 0 faces right, so left is back for it, just as
    // left was forward for row 1.
    Stick_Dir[0][Stick_Left] = 1;
    EXPECT_EQ(Held_Back(0), 1);
    Stick_Dir[0][Stick_Left] = 0;

    // In a network match only the records count: the scripted input above is ignored.
    Net_Mode = 1;
    EXPECT_EQ(Held_Button(1, 3), 0);
    EXPECT_EQ(Held_Button(0, 2), 0);
    // The pad's buttons begin at slot 2 and their keys at slot 10, so slot 5 is pad button 3 and
    // slot 12 is the key for button 2.
    Set_Slot(Input_P2, 5, "128"); // row 1's pad button 3
    Set_Slot(Input_P1, 12, "128"); // row 0's key for button 2
    Set_Slot(Input_P1, 13, "127"); // bit 0x80 clear
    Set_Slot(Input_P2, 9, "128");  // row 1's right key
    EXPECT_EQ(Held_Button(1, 3), 1);
    EXPECT_EQ(Held_Button(0, 2), 1);
    EXPECT_EQ(Held_Button(0, 3), 0);
    EXPECT_EQ(Held_Button(1, 2), 0);
    EXPECT_EQ(Held_Back(1), 1);
    EXPECT_EQ(Held_Forward(1), 0);
}

// One frame of the press counter's input: the whole values of the pad's button and of its key.
struct Press_Frame {
    const char* pad;
    const char* key;
    int want_count, want_latch;
};

// A press needs the down bit on the pad or the key while the latch is free. Letting go needs both
// whole values to be 0: a pad value of 1 is not down, yet it keeps the latch, so a new press would
// not count until it had gone.
TEST_F(Framework_Test, the_press_counter_counts_a_press_once_until_pad_and_key_both_read_zero)
{
    // Played on the input records of a network match, where the values are whole numbers.
    const Press_Frame frames[] = {
        {"128", "0", 1, 1},   // a press
        {"128", "0", 1, 1},   // held: no second count
        {"0", "127", 1, 1},   // the key's down bit is clear, but its value is not 0: still latched
        {"0", "128", 1, 1},   // the key down while latched counts nothing
        {"0", "0", 1, 0},     // both wholly up: the latch is free
        {"0", "128", 2, 1},   // the key alone is a press
        {"1", "0", 2, 1},     // a pad value without the down bit keeps the latch
        {"0", "0", 2, 0},
        {"255", "255", 3, 1}, // both down count once
    };
    for (const int cpu : {0, 1}) { // the computer's row reads its record the same way
        Net_Mode = 1;
        Cpu_Flag[1] = cpu;
        // The count and the latch belong to the caller and must be kept from frame to frame; the
        // latch is what stops a held button from counting again.
        int count = 0, latch = 0;
        int n = 0;
        for (const Press_Frame& f : frames) {
            ++n;
            Set_Slot(Input_P2, 2 + 1, f.pad); // row 1's pad button 1
            Set_Slot(Input_P2, 10 + 1, f.key); // row 1's key for button 1
            Count_Presses(1, 1, count, latch);
            EXPECT_EQ(count, f.want_count) << "frame " << n << " cpu " << cpu;
            EXPECT_EQ(latch, f.want_latch) << "frame " << n << " cpu " << cpu;
        }
        // The other row's record and the other buttons count nothing.
        int other = 0, other_latch = 0;
        // Neither the other row nor another button may count, although row 1's record still holds
        // the values of its last press.
        Count_Presses(0, 1, other, other_latch);
        Count_Presses(1, 2, other, other_latch);
        EXPECT_EQ(other, 0);
    }
    Cpu_Flag[1] = 0;

    // Offline from the devices the whole byte counts the same way.
    Net_Mode = 0;
    // With scripted input off, the bytes are read from the pad and keyboard states, at the places
    // the button settings name.
    Input_Scripted = 0;
    const int code = 0x2C;
    // The settings are shared by the whole program and are not reset by TearDown, so the test puts
    // them back at its end.
    const int saved_code = Key_Config[4 + 2][0], saved_pad = Pad_Config[0][2];
    Key_Config[4 + 2][0] = code;
    Pad_Config[0][2] = 5;
    struct Byte_Frame {
        unsigned char pad, key;
        int want_count, want_latch;
    } const bytes[] = {{0, 0x80, 1, 1}, {0, 0x01, 1, 1}, {0, 0, 1, 0}, {0x80, 0, 2, 1}, {0, 0, 2, 0}};
    int count = 0, latch = 0;
    for (const Byte_Frame& f : bytes) {
        Pad_State[0].buttons[5] = f.pad;
        Key_State[code] = f.key;
        Count_Presses(0, 2, count, latch);
        EXPECT_EQ(count, f.want_count) << int(f.pad) << " " << int(f.key);
        EXPECT_EQ(latch, f.want_latch) << int(f.pad) << " " << int(f.key);
    }
    Pad_State[0].buttons[5] = 0;
    Key_State[code] = 0;
    Key_Config[4 + 2][0] = saved_code;
    Pad_Config[0][2] = saved_pad;
}

TEST_F(Framework_Test, a_hold_counts_whole_frames_and_the_win_hold_ends_the_pose_below_zero)
{
    Player_Slot& p = Player[0];
    Hold(0, 1500);
    // The time becomes whole frames of 16 milliseconds with the rest dropped: 1500 / 16 is 93.75
    // and gives 93, and 15 gives 0.
    EXPECT_EQ(p.Win_Pose_Timer, 93);
    Hold(0, 15);
    EXPECT_EQ(p.Win_Pose_Timer, 0);
    p.Motion_Pos = 0.5f;
    p.Win_Pose_Timer = 7;
    Win_Hold_Start(0); // only on the pose's first frame
    EXPECT_EQ(p.Win_Pose_Timer, 7);
    p.Motion_Pos = 0;
    Win_Hold_Start(0);
    p.Win_Pose_State = 2;
    // The state is tested before each count, so the pose must last through 94 of them: 93 down to
    // 0 takes 93, and one more takes the timer below zero and ends it.
    for (int i = 0; i <= 93; ++i) {
        ASSERT_EQ(p.Win_Pose_State, 2) << i;
        Win_Hold_Count(0);
    }
    EXPECT_EQ(p.Win_Pose_Timer, -1);
    EXPECT_EQ(p.Win_Pose_State, 3);
}

// The start needs phase 0 as well as time 0. By time alone, a pose resting at 0 in a later phase
// would set its timer again each frame and would not end.
TEST_F(Framework_Test, the_win_hold_starts_once_so_a_pose_resting_at_time_zero_ends)
{
    struct Case {
        int phase;
        float time;
        int want_started;
    } const cases[] = {{0, 0.0f, 1}, {0, 0.05f, 0}, {4, 0.0f, 0}, {1, 0.0f, 0}};
    for (const Case& c : cases) {
        Player_Slot& p = Player[0];
        p.Motion_Phase = c.phase;
        p.Motion_Pos = c.time;
        p.Win_Pose_Timer = 7;
        Win_Hold_Start(0);
        EXPECT_EQ(p.Win_Pose_Timer, c.want_started ? 93 : 7) << c.phase << " " << c.time;
    }
    // A pose that has returned to time 0 in its last phase and rests there counts down to its end.
    Player_Slot& p = Player[0];
    p.Motion_Phase = 0;
    p.Motion_Pos = 0;
    Win_Hold_Start(0);
    p.Motion_Phase = 4;
    p.Win_Pose_State = 2;
    int frames = 0;
    // The limit stops the loop if the timer keeps being set again; the frame count below then
    // fails instead of the test hanging.
    while (p.Win_Pose_State != 3 && frames < 200) {
        Win_Hold_Start(0);
        Win_Hold_Count(0);
        ++frames;
    }
    EXPECT_EQ(frames, 94);
}

TEST_F(Framework_Test, the_moves_reach_is_its_records_grab_reach_not_its_cpu_range)
{
    struct Case {
        int action;
        float reach;
        int cpu_range;
    } const cases[] = {{SP_3, 700, 2}, {SP_6, 500, -1}, {O_D_1, 0, 4}};
    for (const Case& c : cases) {
        Attack_Data_Record& r = Attack_Data[1][c.action - Attack_Row_Base];
        r.Grab_Reach = c.reach;
        // Given a value different from the reach, so that reading the wrong field would show.
        r.Cpu_Range = c.cpu_range;
        Player[0].Action = c.action;
        EXPECT_EQ(Move_Grab_Reach(0), c.reach) << c.action;
    }
    // The reach goes straight into the common reach test.
    Player[0].Action = SP_3;
    Player[0].Pos_X = 0;
    Player[1].Pos_X = 700;
    // The end of the reach is included: 700 passes and 701 does not.
    EXPECT_EQ(Grab_Reach(0, Move_Grab_Reach(0)), 1);
    Player[1].Pos_X = 701;
    EXPECT_EQ(Grab_Reach(0, Move_Grab_Reach(0)), 0);
}

TEST_F(Framework_Test, armour_lasts_exactly_the_frames_the_member_sets_it)
{
    // Static because a lambda stored as a plain function pointer cannot capture a local variable.
    static int armoured_frames;
    armoured_frames = 2;
    // The table is shared by all tests, so the entry is kept here and put back at the end.
    Char_Action_Fn saved = Char_Action_Table[1];
    Char_Action_Table[1] = [](int row) {
        if (armoured_frames-- > 0) Player[row].Armour = 1;
        return 1;
    };
    Player[0].Action = SP_1;
    // The member sets the armour on the first two frames and does nothing on the third, where it
    // must read 0. The common step therefore clears it each frame, and a move has to set it again
    // for as long as it should last.
    Common_Action(0);
    EXPECT_EQ(Player[0].Armour, 1);
    Common_Action(0);
    EXPECT_EQ(Player[0].Armour, 1);
    Common_Action(0);
    EXPECT_EQ(Player[0].Armour, 0);
    Char_Action_Table[1] = saved;
}

} // namespace
