// The move framework's steps, each on a small table of cases.
#include "characters/move_framework.h"

#include "match/fight_fixture.h"
#include "platform/platform.h"
#include "shell/settings.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

using fight::Fight_Test;

class Framework_Test : public Fight_Test {
protected:
    void SetUp() override
    {
        Fight_Test::SetUp();
        Input_Scripted = 1;
        Net_Mode = 0;
        std::memset(Script_Input, 0, sizeof Script_Input);
        for (int row = 0; row < 2; ++row) Player[row].Char_No = Player[row].Table_Char = 1;
    }
    void TearDown() override
    {
        Input_Scripted = 0;
        Net_Mode = 0;
        std::memset(&Input_P1, 0, sizeof Input_P1);
        std::memset(&Input_P2, 0, sizeof Input_P2);
        Fight_Test::TearDown();
    }
};

TEST_F(Framework_Test, the_other_row_and_the_enemy_flag)
{
    EXPECT_EQ(Other_Row(0), 1);
    EXPECT_EQ(Other_Row(1), 0);
    EXPECT_EQ(Other_Row(5), 5);
    Player[1].No_Grab = 1;
    EXPECT_EQ(Check_Enemy_Flag(0), 0);
    EXPECT_EQ(Check_Enemy_Flag(1), 1);
    Player[1].No_Grab = 2; // only exactly 1 refuses
    EXPECT_EQ(Check_Enemy_Flag(0), 1);
    EXPECT_EQ(Check_Enemy_Flag(-3), 0);
}

struct Advance_Case {
    float time, speed, step, accel, bound;
    float want_time, want_speed;
    int want_phase, want_crossed;
};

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
    EXPECT_EQ(Phase_Clamp(0, 0.05f, 0.01f, 3.0f), 1);
    EXPECT_EQ(p.Motion_Pos, 3.0f);
    EXPECT_EQ(p.Motion_Speed, 0.0f);
    EXPECT_EQ(p.Motion_Phase, 3);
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
        EXPECT_EQ(p.Motion_Pos, c.time - c.step + c.speed);
        EXPECT_EQ(p.Motion_Speed, c.speed - c.decel);
    }
}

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
        p.Hit_State = 2;
        Disarm_Outside(0, 0.5f, 1.0f);
        EXPECT_EQ(p.Hit_State, c.outside) << c.time;
        p.Hit_State = 2;
        Disarm_Below(0, 0.5f);
        EXPECT_EQ(p.Hit_State, c.below) << c.time;
        p.Hit_State = 3; // after contact nothing is disarmed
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
    p.Motion_Pos = 99;
    p.Attack_Flag = 1;
    p.Hit_State = 1;
    p.Super_Flash = 1;
    EXPECT_EQ(Arm_Window(0), 1);
    EXPECT_EQ(p.Super_Flash, 1);
    p.Hit_State = 1;
    EXPECT_EQ(Arm_Window(0, 1), 1);
    EXPECT_EQ(p.Super_Flash, 0);
    EXPECT_EQ(p.Hit_State, 2);
    EXPECT_EQ(Arm_Window(0, 1), 0);
}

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
    p.Super_Flash = 1;
    End_Move(0);
    EXPECT_EQ(p.Action, STAND);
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
    EXPECT_EQ(frames, 14);
    p.Hit_State = 2;
    while (!Air_Step_Fall(0, 0.05f)) ASSERT_GE(p.Pos_Y, 0.0f);
    EXPECT_EQ(p.Action, BLEND);
    EXPECT_EQ(p.Blend_End_Mode, 9);
    EXPECT_EQ(p.Blend_Step, 0.05f);
    EXPECT_EQ(p.Pos_Y, 0.0f);
    EXPECT_EQ(p.Air_Phase, 0);
    EXPECT_EQ(p.Hit_State, 0);
    EXPECT_EQ(p.Attack_Flag, 1); // the flags stay for the blend
    // On or above the floor nothing lands.
    p.Action = SP_4;
    p.Pos_Y = 0;
    EXPECT_EQ(Land(0), 0);
    EXPECT_EQ(p.Action, SP_4);
}

TEST_F(Framework_Test, a_dash_step_moves_along_the_yaw_only_when_the_way_is_free)
{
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
        EXPECT_EQ(p.Pos_Z, c.want_result == 1 ? std::cos(-p.Yaw) * c.h : 0.0f) << c.x;
    }
}

// The ground grab: its first frame, then the test one frame later.
struct Grab_Case {
    const char* what;
    int other_action, other_air, other_guard_timer, no_grab, blend_end;
    float other_x;
    int blend_rule, want;
};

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
        EXPECT_EQ(Grab_Begin(0), 1);
        EXPECT_EQ(p.Motion_Phase, 10);
        EXPECT_EQ(p.Grab_Try, 1);
        EXPECT_EQ(Grab_Begin(0), 0); // only on the first frame of phase 0
        EXPECT_EQ(Try_Grab_Ground(0, 300, c.blend_rule), c.want) << c.what;
        EXPECT_EQ(p.Grab_Try, 0) << c.what;
        EXPECT_EQ(o.Held, 0); // the test itself touches nothing of the opponent
    }
    // Facing left the reach is measured the other way.
    SetUp();
    Player[0].Facing = -1;
    Player[0].Pos_X = 0;
    Player[1].Pos_X = -300;
    EXPECT_EQ(Grab_Reach(0, 300), 1);
    Player[1].Pos_X = -301;
    EXPECT_EQ(Grab_Reach(0, 300), 0);
}

TEST_F(Framework_Test, the_air_grab_refuses_held_escaping_recovering_and_reacting_opponents)
{
    struct Case {
        int action, held, invuln, guard_timer, no_grab, want;
    } const cases[] = {
        {JUMP, 0, 0, 0, 0, 1}, {JUMP, 1, 0, 0, 0, 0}, {JUMP, 0, 1, 0, 0, 0}, {JUMP, 0, 0, 1, 0, 0},
        {JUMP, 0, 0, 0, 1, 0}, {J_GD, 0, 0, 0, 0, 0}, {J_DAM, 0, 0, 0, 0, 1}, {BURST, 0, 0, 0, 0, 0},
    };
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
    EXPECT_EQ(p.Dir_History[0] | p.Dir_History[1], 0);
    EXPECT_EQ(p.Dir_History[2], 2);
    EXPECT_EQ(o.Attack_Flag + o.Action_Lock + o.Cancel_Lock, 3);
    EXPECT_EQ(o.Super_Flash | o.Avoid_Flag, 0);
    EXPECT_EQ(o.Hit_State, 4);
    for (const Player_Slot* s : {&p, &o}) {
        EXPECT_EQ(s->Cmd_Lock, 1);
        EXPECT_EQ(s->Throw_Lock, 1);
        EXPECT_EQ(s->Slide_State, 0);
    }
    EXPECT_EQ(o.Model_Yaw, fight::Face_Right);
    EXPECT_EQ(o.Held, 0); // the member sets its own hold flags

    p.Throw_Hold_2 = 1;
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
    EXPECT_EQ(p.Throw_Hold_2, 0);
    EXPECT_EQ(Recent_Hit, 62);
}

TEST_F(Framework_Test, the_thrown_flight_hands_the_victim_to_the_common_flight)
{
    Player_Slot& p = Player[0];
    Player_Slot& o = Player[1];
    Grab_Hold(0, 1);
    p.Throw_Hold = 1;
    o.Hold_Flag_A = o.Hold_Flag_B = 1;
    o.Pos_Z = 80;
    Thrown_Flight(0, 50);
    EXPECT_EQ(o.Air_Phase, 50000);
    EXPECT_EQ(o.Vert_Speed, 50.0f);
    EXPECT_EQ(o.Held, 1);
    EXPECT_EQ(o.Motion_Rate, 2.5f);
    EXPECT_EQ(o.Defence_Div, 1.2f);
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
            EXPECT_FLOAT_EQ(fight::Key_X(1, BLEND, 0), 100 * SP_7 + 1.5f);
            EXPECT_FLOAT_EQ(fight::Key_X(1, BLEND, 1), 100 * SP_7 + 3.0f);
        }
        EXPECT_FLOAT_EQ(fight::Key_X(0, BLEND, 0), 100 * BLEND); // the thrower's own keys stay
        fight::Free_Motion_Sets();
    }
    // A whole key as pose A takes that key, not an interpolation.
    fight::Make_Motion_Set(0);
    fight::Make_Motion_Set(1);
    Pose_Blend(1, {0, SP_7, 2.7f, 1}, {1, STAND, 0.0f, 1}, 1, 1, 5);
    EXPECT_FLOAT_EQ(fight::Key_X(1, BLEND, 0), 100 * SP_7 + 2.0f);
    EXPECT_FLOAT_EQ(fight::Key_X(1, BLEND, 1), 100 * STAND);
}

TEST_F(Framework_Test, the_hold_pose_writes_the_thrower_grab_motion_and_names_it_on_the_victim)
{
    fight::Make_Motion_Set(0);
    fight::Make_Motion_Set(1);
    Player[0].Action = SP_3;
    Hold_Pose(0, 2.0f, 0);
    EXPECT_EQ(Player[1].Grab_Pose_Motion, SP_3);
    EXPECT_FLOAT_EQ(fight::Key_X(0, SP_3, 0), 100 * STAND);  // the victim's STAND at frame 0
    EXPECT_FLOAT_EQ(fight::Key_X(0, SP_3, 1), 100 * SP_3 + 2); // key 2 of the grab
    fight::Free_Motion_Sets();
    Player[1].Grab_Pose_Motion = 0;
    Hold_Pose(0, 2.0f, 0);
    EXPECT_EQ(Player[1].Grab_Pose_Motion, SP_3);
}

TEST_F(Framework_Test, a_shot_takes_the_body_point_and_keeps_the_fields_it_does_not_name)
{
    Shot_Object& old = Shot_Pool[1][4];
    old.Damage = 77;
    old.Half_W = 123;
    old.Shot_State = 0;
    Player[1].Table_Char = 7;
    Player[1].Pos_Z = 12;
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

TEST_F(Framework_Test, smoke_takes_its_fixed_entry_or_the_first_free_sprite)
{
    Player_Slot& p = Player[1];
    p.Pos_X = 700;
    p.Pos_Y = 40;
    p.Pos_Z = 5;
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
    EXPECT_EQ(s->Shot_Y, 40.0f);
    EXPECT_EQ(s->Angle, p.Yaw);
    for (Shot_Object& e : Smoke_Sprite_Pool[1]) e.Active = 1;
    EXPECT_EQ(Spawn_Smoke_Free(1), nullptr);
}

void Set_Slot(Input_Record& record, int slot, const char* text)
{
    std::snprintf(record.Slot[slot], Net_Slot_Size, "%s", text);
}

TEST_F(Framework_Test, held_buttons_and_directions_offline_and_in_a_network_match)
{
    Script_Input[1].Pad_Button[3] = 1;
    Script_Input[0].Key[4 + 2] = 1;
    Script_Input[1].Key[Stick_Left] = 1;
    EXPECT_EQ(Held_Button(1, 3), 1);
    EXPECT_EQ(Held_Button(0, 3), 0);
    EXPECT_EQ(Held_Button(0, 2), 1);
    EXPECT_EQ(Held_Dir(1, Stick_Left), 1);
    EXPECT_EQ(Held_Forward(1), 1); // row 1 faces -x
    EXPECT_EQ(Held_Back(1), 0);
    Stick_Dir[0][Stick_Left] = 1;
    EXPECT_EQ(Held_Back(0), 1);
    Stick_Dir[0][Stick_Left] = 0;

    // In a network match only the records count: the scripted input above is ignored.
    Net_Mode = 1;
    EXPECT_EQ(Held_Button(1, 3), 0);
    EXPECT_EQ(Held_Button(0, 2), 0);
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

TEST_F(Framework_Test, a_hold_counts_whole_frames_and_the_win_hold_ends_the_pose_below_zero)
{
    Player_Slot& p = Player[0];
    Hold(0, 1500);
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
    for (int i = 0; i <= 93; ++i) {
        ASSERT_EQ(p.Win_Pose_State, 2) << i;
        Win_Hold_Count(0);
    }
    EXPECT_EQ(p.Win_Pose_Timer, -1);
    EXPECT_EQ(p.Win_Pose_State, 3);
}

TEST_F(Framework_Test, armour_lasts_exactly_the_frames_the_member_sets_it)
{
    static int armoured_frames;
    armoured_frames = 2;
    Char_Action_Fn saved = Char_Action_Table[1];
    Char_Action_Table[1] = [](int row) {
        if (armoured_frames-- > 0) Player[row].Armour = 1;
        return 1;
    };
    Player[0].Action = SP_1;
    Common_Action(0);
    EXPECT_EQ(Player[0].Armour, 1);
    Common_Action(0);
    EXPECT_EQ(Player[0].Armour, 1);
    Common_Action(0);
    EXPECT_EQ(Player[0].Armour, 0);
    Char_Action_Table[1] = saved;
}

} // namespace
