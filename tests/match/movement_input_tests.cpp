/*
 * Plays scripted directions and buttons into the fight input and checks the action, air phase,
 * counters and latches they leave behind. Each step is a Command_Frame, which runs Key_Battle and
 * then Player_Command_Input; neither the airborne physics nor the fight update is called, so tests
 * that need a later state, such as the end of a crouch, write it into the Player row by hand.
 * Button_Latch carries a press from frame to frame, which is why many scripts let a key go before
 * pressing it again. The tables cover the same rules for both facings, special characters and
 * limits.
 */
#include "input_fixture.h"

#include <string>

namespace {

using input::Button;
using input::Command_Frame;
using input::Hold;
using input::Input_Test;
using input::Row;

// First index of Button_Latch for the four directions, following the buttons at 0 to 3; the second
// index is the row.
constexpr int Up_Latch = 4, Down_Latch = 5, Left_Latch = 6, Right_Latch = 7;

// Holds each numpad direction of the string for one frame of input and command input.
void Walk(int row, const std::string& dirs)
{
    // The last direction stays held after the loop, so a later Command_Frame still sees it until
    // Hold or another Walk changes it.
    for (char c : dirs) {
        Hold(row, c - '0');
        Command_Frame();
    }
}

// ---- Taps into DASH and the back hop ----

TEST_F(Input_Test, two_taps_forward_dash)
{
    // The first press sets Tap_State to -1 and already walks one step, from -500 to -480. The
    // release moves Tap_State to -2, and the next press of the same side becomes the dash.
    Walk(0, "6");
    EXPECT_EQ(Player[0].Action, BLEND);
    EXPECT_EQ(Player[0].Blend_End_Mode, 15);
    EXPECT_EQ(Player[0].Tap_State, -1);
    EXPECT_EQ(Player[0].Tap_Timer, 7);
    EXPECT_EQ(Player[0].Pos_X, -480.0f);
    Walk(0, "5");
    EXPECT_EQ(Player[0].Tap_State, -2);
    EXPECT_EQ(Player[0].Blend_End_Mode, 14);
    EXPECT_EQ(Button_Latch[Right_Latch][0], 0);
    Walk(0, "6");
    // The dash moves on the very frame of the second press: -480 + 3 x 20 = -420.
    EXPECT_EQ(Player[0].Action, DASH);
    EXPECT_EQ(Player[0].Slide_Factor, 0.0f);
    EXPECT_EQ(Player[0].Pos_X, -420.0f) << "a dash steps three walking steps";
    Walk(0, "6");
    EXPECT_EQ(Player[0].Action, DASH);
    EXPECT_EQ(Player[0].Pos_X, -360.0f);
}

// The directions are screen directions, so row 1, which faces -x, goes forward on "454" and back
// on "656". An air_phase of 4 is the rise of the back hop; 0 means the row stays on the ground.
struct Tap_Case {
    const char* name;
    int char_no;
    int row;
    const char* dirs;
    int action;
    int air_phase;
};

class taps : public Input_Test, public ::testing::WithParamInterface<Tap_Case> {};

TEST_P(taps, end_in)
{
    const Tap_Case& c = GetParam();
    Player[c.row].Char_No = c.char_no;
    Walk(c.row, c.dirs);
    EXPECT_EQ(Player[c.row].Action, c.action) << c.name;
    EXPECT_EQ(Player[c.row].Air_Phase, c.air_phase) << c.name;
}

INSTANTIATE_TEST_SUITE_P(table, taps, ::testing::Values(
    Tap_Case{"row 0 forward", 0, 0, "656", DASH, 0},
    Tap_Case{"row 1 forward", 0, 1, "454", DASH, 0},
    Tap_Case{"row 0 back", 0, 0, "454", BACK_DASH, 4},
    Tap_Case{"row 1 back", 0, 1, "656", BACK_DASH, 4},
    Tap_Case{"character 43 never hops back", 43, 0, "454", BLEND, 0},
    Tap_Case{"character 43 dashes", 43, 0, "656", DASH, 0},
    // a tap of one side does not arm the other
    Tap_Case{"back then forward", 0, 0, "456", BLEND, 0},
    // the first press of a side held over several frames still counts as one tap
    Tap_Case{"long first press", 0, 0, "6666556", DASH, 0}));

// Both locks are on as the hop starts; Jump_Physics clears them when the hop lands in STAND.
TEST_F(Input_Test, the_back_hop_leaves_the_ground)
{
    Walk(0, "454");
    const Player_Slot& p = Player[0];
    EXPECT_EQ(p.Vert_Speed, 66.0f);
    EXPECT_EQ(p.Cancel_Lock + p.Action_Lock, 2);
}

// Row 1 starts at 500 and each frame moves it 20, backward as well as forward.
TEST_F(Input_Test, walking_steps_move_speed_along_x)
{
    Walk(1, "4");
    EXPECT_EQ(Player[1].Pos_X, 480.0f);
    EXPECT_EQ(Player[1].Yaw, fight::Face_Left);
    Walk(1, "4");
    EXPECT_EQ(Player[1].Pos_X, 460.0f);
    Walk(1, "6");
    EXPECT_EQ(Player[1].Pos_X, 480.0f);
}

// A locked row's sides do nothing and are not latched; the right side alone ignores the hit state.
TEST_F(Input_Test, locked_sides)
{
    Player[0].Action_Lock = 1;
    Walk(0, "6");
    EXPECT_EQ(Player[0].Action, STAND);
    EXPECT_EQ(Button_Latch[Right_Latch][0], 0);
    Player[0].Action_Lock = 0;
    // Hit_State stays 2 for both of the following walks, so the left press is refused and the
    // right one accepted under the same state.
    Player[0].Hit_State = 2;
    Walk(0, "4");
    EXPECT_EQ(Player[0].Action, STAND);
    EXPECT_EQ(Button_Latch[Left_Latch][0], 0);
    Walk(0, "6");
    EXPECT_EQ(Player[0].Action, BLEND);
    EXPECT_EQ(Button_Latch[Right_Latch][0], 1);
}

// ---- Jumps ----

TEST_F(Input_Test, a_ground_jump_crouches_first)
{
    // The jump is fully set up on the press, with its speed, phase and used-up jump, though the
    // row is still in its crouch blend and does not rise yet.
    Walk(0, "8");
    const Player_Slot& p = Player[0];
    EXPECT_EQ(p.Action, BLEND);
    EXPECT_EQ(p.Blend_End_Mode, 12);
    EXPECT_EQ(p.Vert_Speed, 50.0f);
    EXPECT_EQ(p.Chase_Wait, 10);
    EXPECT_EQ(p.Jump_Window, 3);
    EXPECT_EQ(p.Air_Attack_Wait, 5);
    EXPECT_EQ(p.Air_Jumps, 1);
    EXPECT_EQ(p.Air_Phase, 2);
    EXPECT_EQ(Button_Latch[Up_Latch][0], 1);
}

TEST_F(Input_Test, the_last_jump_in_the_air)
{
    Player_Slot& p = Player[0];
    p.Action = JUMP;
    p.Air_Phase = 21;
    p.Air_Jumps = 1;
    p.Chase_Wait = 4;
    Walk(0, "8");
    EXPECT_EQ(p.Action, JUMP);
    EXPECT_EQ(p.Vert_Speed, 62.5f);
    EXPECT_EQ(p.Chase_Wait, 0);
    EXPECT_EQ(p.Air_Jumps, 0);
    EXPECT_EQ(p.Air_Phase, 2);
    // The 5 lets up go first. Without it the latch would refuse the press and the check would say
    // nothing about the empty jump count.
    Walk(0, "58");
    EXPECT_EQ(p.Vert_Speed, 62.5f) << "no jumps left";
    EXPECT_EQ(p.Air_Jumps, 0);
}

struct Drift_Case {
    const char* dirs;
    int air_phase;
};

class jump_drift : public Input_Test, public ::testing::WithParamInterface<Drift_Case> {};

// A side held on the jump's first three frames steers it; with both sides held the right, handled
// last, wins.
TEST_P(jump_drift, within_the_jump_window)
{
    const Drift_Case& c = GetParam();
    Walk(0, "8");
    Player[0].Action = JUMP; // the crouch has ended
    Player[0].Air_Phase = 2;
    --Player[0].Jump_Window;  // the fight update's count after the jump's own frame
    for (const char* d = c.dirs; *d; ++d) {
        // For 'b' the argument is 50, which Hold reads as up with no side because 50 % 3 is 2;
        // both side keys are then set by hand, since no numpad digit holds the two together.
        Hold(0, *d - '0');
        if (*d == 'b') {
            Script_Input[0].Key[Stick_Left] = Script_Input[0].Key[Stick_Right] = 1;
            Script_Input[0].Key[Stick_Up] = 1;
        }
        Command_Frame();
        if (Player[0].Jump_Window > 0) --Player[0].Jump_Window; // the fight update's count
    }
    EXPECT_EQ(Player[0].Air_Phase, c.air_phase) << c.dirs;
}

// The jump's own frame leaves Jump_Window at 2. In "87" the side comes while it is 1 and still
// steers; in "889" it comes at 0, too late, so the jump stays straight.
INSTANTIATE_TEST_SUITE_P(table, jump_drift, ::testing::Values(
    Drift_Case{"7", 1}, Drift_Case{"9", 3}, Drift_Case{"8", 2}, Drift_Case{"b", 3},
    Drift_Case{"87", 1}, Drift_Case{"889", 2}));

TEST_F(Input_Test, jumping_from_the_side_held_the_frame_before)
{
    // On the frame of the 8 the right key is already up, so phase 3 comes from the side held one
    // frame earlier.
    Walk(0, "68");
    EXPECT_EQ(Player[0].Action, BLEND);
    EXPECT_EQ(Player[0].Blend_End_Mode, 12);
    EXPECT_EQ(Player[0].Air_Phase, 3);
}

TEST_F(Input_Test, up_must_be_released_before_the_next_jump)
{
    // SetUp gives two jumps. The first press takes one, holding up takes none, and only the press
    // after a release takes the other.
    Walk(0, "8");
    Player[0].Action = JUMP;
    Player[0].Air_Phase = 21;
    Walk(0, "8");
    EXPECT_EQ(Player[0].Air_Jumps, 1);
    Walk(0, "5");
    EXPECT_EQ(Button_Latch[Up_Latch][0], 0);
    Walk(0, "8");
    EXPECT_EQ(Player[0].Air_Jumps, 0);
}

TEST_F(Input_Test, releasing_up_on_the_ground_stands_an_unlocked_row)
{
    Button_Latch[Up_Latch][0] = 1;
    Player[0].Action = WALK;
    Walk(0, "5");
    EXPECT_EQ(Player[0].Action, STAND);
    EXPECT_EQ(Button_Latch[Up_Latch][0], 0);
    // The second half sets the latch again with the row crouching at Air_Phase -1. Up is not held
    // here either, yet the latch stays.
    Button_Latch[Up_Latch][0] = 1;
    Player[0].Air_Phase = -1;
    Player[0].Action = SIT;
    Hold(0, 2);
    Command_Frame();
    EXPECT_EQ(Button_Latch[Up_Latch][0], 1) << "a crouching row keeps the latch";
}

TEST_F(Input_Test, character_43_never_jumps)
{
    Player[0].Char_No = 43;
    Walk(0, "8");
    EXPECT_EQ(Player[0].Action, STAND);
    EXPECT_EQ(Player[0].Air_Jumps, 2);
}

// ---- Chase jump ----

struct Chase_Case {
    // launch_made and hit_state go into the Player row, while launch and chase_ok go into the
    // attack record of the action. Keeping the two apart lets a case have a launching move that
    // has not launched anyone.
    const char* name;
    int action;
    int air_phase;
    int hit_state;
    int launch_made;
    int launch, chase_ok;
    bool jumps;
};

class chase_jump : public Input_Test, public ::testing::WithParamInterface<Chase_Case> {};

TEST_P(chase_jump, after_a_launch_or_an_air_contact)
{
    const Chase_Case& c = GetParam();
    Player_Slot& p = Player[0];
    p.Action = c.action;
    p.Air_Phase = c.air_phase;
    p.Hit_State = c.hit_state;
    // All three are set as they would be in a running move, so an ordinary jump is barred and only
    // the chase rule can let the row leave the ground.
    p.Attack_Flag = p.Cancel_Lock = p.Action_Lock = 1;
    p.Launch_Made = c.launch_made;
    p.Avoid_Flag = 1;
    Row(0, c.action).Launch = c.launch;
    Row(0, c.action).Chase_Ok = c.chase_ok;
    Walk(0, "8");
    // A chase jump is paid for from the normal count, 2 to 1; a refused one must leave both the
    // count and the lock as they were.
    EXPECT_EQ(p.Air_Jumps, c.jumps ? 1 : 2) << c.name;
    EXPECT_EQ(p.Action_Lock, c.jumps ? 0 : 1) << c.name;
    if (c.jumps) {
        EXPECT_EQ(p.Avoid_Flag, 0) << c.name;
        EXPECT_EQ(p.Action, c.air_phase > 0 ? JUMP : BLEND) << c.name;
    }
}

// A ground normal needs the launch record and a launch made, and a special needs Chase_Ok as well.
// An air normal needs neither, but its Hit_State must be 3; at 2 the jump is refused.
INSTANTIATE_TEST_SUITE_P(table, chase_jump, ::testing::Values(
    Chase_Case{"launching normal", S_ATT_3, 0, 4, 1, 1, 0, true},
    Chase_Case{"launch record without a launch", S_ATT_3, 0, 4, 0, 1, 0, false},
    Chase_Case{"normal without a launch record", S_ATT_3, 0, 4, 1, 0, 0, false},
    Chase_Case{"launching special without chase", SP_2, 0, 4, 1, 1, 0, false},
    Chase_Case{"launching special with chase", SP_2, 0, 4, 1, 1, 1, true},
    Chase_Case{"air normal after contact", J_ATT_2, 11, 3, 0, 0, 0, true},
    Chase_Case{"air normal before contact", J_ATT_2, 11, 2, 0, 0, 0, false}));

// ---- Crouching ----

TEST_F(Input_Test, down_crouches_and_letting_go_stands_up)
{
    // Going down and standing up both run through BLEND with end mode 0; Air_Phase tells them
    // apart, -1 on the way down and 0 on the way up.
    Walk(0, "2");
    Player_Slot& p = Player[0];
    EXPECT_EQ(p.Action, BLEND);
    EXPECT_EQ(p.Blend_End_Mode, 0);
    EXPECT_EQ(p.Air_Phase, -1);
    EXPECT_EQ(p.Action_Lock, 1);
    EXPECT_EQ(Button_Latch[Down_Latch][0], 1);
    p.Action = SIT; // the blend has ended
    p.Action_Lock = 0;
    Walk(0, "2");
    EXPECT_EQ(p.Action, SIT);
    Walk(0, "5");
    EXPECT_EQ(p.Action, BLEND);
    EXPECT_EQ(p.Blend_End_Mode, 0);
    EXPECT_EQ(p.Motion_Phase, 1);
    EXPECT_EQ(p.Air_Phase, 0);
    EXPECT_EQ(p.Action_Lock, 1);
    EXPECT_EQ(Button_Latch[Down_Latch][0], 0);
}

TEST_F(Input_Test, crouching_writes_the_blend_keys)
{
    fight::Make_Motion_Set(0);
    Player[0].Action = WALK;
    Player[0].Motion_Pos = 1.5f;
    Walk(0, "2");
    // In the made motion set a key's x reads as 100 times the motion number plus the position in
    // it. Key 0 therefore shows that the blend starts from the pose the row was in, WALK at 1.5,
    // and key 1 that it ends in SIT at 1.0.
    EXPECT_FLOAT_EQ(fight::Key_X(0, BLEND, 0), 100.0f * WALK + 1.5f);
    EXPECT_FLOAT_EQ(fight::Key_X(0, BLEND, 1), 100.0f * SIT + 1.0f);
}

struct Hold_Release_Case {
    float shot_dx;
    int hold_flag;
    int after;
};

class crouch_releases_hold : public Input_Test, public ::testing::WithParamInterface<Hold_Release_Case> {};

TEST_P(crouch_releases_hold, near_the_row_s_projectile)
{
    const Hold_Release_Case c = GetParam();
    Player[0].Hold_Flag_A = c.hold_flag;
    Player[0].Hold_Flag_B = c.hold_flag;
    // The two shots are put at equal distances on opposite sides of the row, so each case covers a
    // shot to the right and one to the left.
    Shot_Pool[0][0].Shot_X = Player[0].Pos_X + c.shot_dx;
    Shot_Pool[0][1].Shot_X = Player[0].Pos_X - c.shot_dx;
    Walk(0, "2");
    EXPECT_EQ(Player[0].Hold_Flag_A, c.after) << c.shot_dx;
    EXPECT_EQ(Player[0].Hold_Flag_B, c.after) << c.shot_dx;
}

// The limit is exclusive: at 449 a flag of 3 is cleared, at 450 it is kept. A flag of 1 is kept
// even at distance 0.
INSTANTIATE_TEST_SUITE_P(table, crouch_releases_hold, ::testing::Values(
    Hold_Release_Case{449.0f, 3, 0}, Hold_Release_Case{450.0f, 3, 3}, Hold_Release_Case{0.0f, 1, 1}));

// ---- Fourth button ----

class Air_Dash_Test : public Input_Test {
protected:
    void SetUp() override
    {
        // The base SetUp has to run first because it clears Script_Input and would wipe the button
        // held below. It also gives the one air dash these tests spend.
        Input_Test::SetUp();
        Player_Slot& p = Player[0];
        p.Action = JUMP;
        p.Air_Phase = 21;
        p.Pos_Y = 400.0f;
        p.Air_Jumps = 1;
        Button(0, 3, true);
    }
};

struct Dash_Case {
    const char* name;
    bool left, right;
    int action, air_phase;
    float ring_dir;
};

class air_dash : public Air_Dash_Test, public ::testing::WithParamInterface<Dash_Case> {};

TEST_P(air_dash, by_side_and_facing)
{
    const Dash_Case& c = GetParam();
    // The keys are written directly because Hold cannot press left and right together.
    Script_Input[0].Key[Stick_Left] = c.left;
    Script_Input[0].Key[Stick_Right] = c.right;
    Command_Frame();
    const Player_Slot& p = Player[0];
    EXPECT_EQ(p.Action, c.action) << c.name;
    EXPECT_EQ(p.Air_Phase, c.air_phase) << c.name;
    EXPECT_EQ(p.Dash_Ring_Dir, c.ring_dir) << c.name;
    EXPECT_EQ(p.Dash_Ring_On, 1) << c.name;
    // In the glide this speed is a countdown, not a climb: 80 shrinking by 0.833333313 a frame
    // drops below 10 after 12 frames.
    EXPECT_EQ(p.Vert_Speed, 80.0f) << c.name;
    EXPECT_EQ(p.Air_Dashes, 0) << c.name;
    for (int n = 0; n < 4; ++n) EXPECT_EQ(Button_Latch[n][0], 1) << c.name;
}

INSTANTIATE_TEST_SUITE_P(table, air_dash, ::testing::Values(
    Dash_Case{"forward", false, true, J_DASH_ADV, 6, 1.0f},
    Dash_Case{"back", true, false, J_DASH_BACK, 7, -1.0f},
    Dash_Case{"both sides: the left decides", true, true, J_DASH_BACK, 7, -1.0f}));

TEST_F(Air_Dash_Test, needs_height_a_side_and_a_dash_left)
{
    // Each press lacks one thing: height at 299, then a side, then a dash left. The button is let
    // go for a frame in between so that every try is a new press.
    Player[0].Pos_Y = 299.0f;
    Hold(0, 6);
    Command_Frame();
    EXPECT_EQ(Player[0].Action, JUMP);
    Button(0, 3, false);
    Command_Frame();
    Button(0, 3, true);
    Player[0].Pos_Y = 300.0f;
    Hold(0, 5);
    Command_Frame();
    EXPECT_EQ(Player[0].Action, JUMP);
    Button(0, 3, false);
    Command_Frame();
    Button(0, 3, true);
    Player[0].Air_Dashes = 0;
    Hold(0, 6);
    Command_Frame();
    EXPECT_EQ(Player[0].Action, JUMP);
}

TEST_F(Input_Test, the_fourth_button_avoids_on_the_ground)
{
    Button(0, 3, true);
    Command_Frame();
    const Player_Slot& p = Player[0];
    EXPECT_EQ(p.Action, AVOID);
    EXPECT_EQ(p.Attack_Flag + p.Cancel_Lock + p.Action_Lock, 3);
    EXPECT_EQ(Button_Latch[3][0], 1);
    Button(0, 3, false);
    Command_Frame();
    EXPECT_EQ(Button_Latch[3][0], 0);
}

TEST_F(Input_Test, no_avoid_while_a_move_runs)
{
    Player[0].Action = S_ATT_2;
    Player[0].Action_Lock = 1;
    Button(0, 3, true);
    Command_Frame();
    EXPECT_EQ(Player[0].Action, S_ATT_2);
}

// ---- Air recovery ----

TEST_F(Input_Test, any_button_recovers_from_air_damage)
{
    // The victim starts with no jump left, a raised Defence_Div and every lock on, and the combo
    // is kept on the other row. Recovery has to undo all of this and lift the row by 250, from 500
    // to 750.
    Player_Slot& p = Player[0];
    p.Action = J_DAM;
    p.Air_Phase = 51;
    p.Pos_Y = 500.0f;
    p.Attack_Flag = p.Cancel_Lock = p.Action_Lock = 1;
    p.Air_Jumps = 0;
    p.Defence_Div = 1.3f;
    Player[1].Combo_Hits = 5;
    Player[1].Combo_Damage = 40.0f;
    Hold(0, 4);
    Button(0, 1, true);
    Command_Frame();
    EXPECT_EQ(p.Action, JUMP);
    EXPECT_EQ(p.Vert_Speed, 50.0f);
    EXPECT_EQ(p.Invuln_Timer, 10);
    EXPECT_EQ(p.Jump_Window, 5);
    EXPECT_EQ(p.Pos_Y, 750.0f);
    EXPECT_EQ(p.Air_Jumps, 1);
    EXPECT_EQ(p.Air_Dashes, 1);
    EXPECT_EQ(p.Defence_Div, 1.0f);
    // The left side held with the button gives the recovery jump its drift, phase 1.
    EXPECT_EQ(p.Air_Phase, 1);
    EXPECT_EQ(Player[1].Combo_Hits, 0);
    EXPECT_EQ(Player[1].Combo_Damage, 0.0f);
    // Latched; the fourth button's latch is let go in the same frame's last step, that button being up.
    for (int n = 0; n < 3; ++n) EXPECT_EQ(Button_Latch[n][0], 1);
    EXPECT_EQ(Button_Latch[3][0], 0);
}

TEST_F(Input_Test, no_air_recovery_while_launched_or_held)
{
    for (int c = 0; c < 2; ++c) {
        // SetUp is called again by hand because both cases run in one test body and the second
        // needs a fresh fight, with Held set instead of Air_Stun.
        SetUp();
        Player_Slot& p = Player[0];
        p.Action = J_DAM;
        p.Air_Phase = 51;
        p.Attack_Flag = p.Cancel_Lock = p.Action_Lock = 1;
        (c == 0 ? p.Air_Stun : p.Held) = 1;
        Button(0, 0, true);
        Command_Frame();
        EXPECT_EQ(p.Action, J_DAM) << c;
    }
}

// ---- Power mode ----

TEST_F(Input_Test, power_mode_takes_no_movement_but_the_fourth_button)
{
    Player[0].Power_Mode = 1;
    Walk(0, "8");
    EXPECT_EQ(Player[0].Action, STAND);
    Walk(0, "6");
    // The row is still at its starting x, so the side press did not walk it even one step of 20.
    EXPECT_EQ(Player[0].Pos_X, -500.0f);
    Button(0, 3, true);
    Command_Frame();
    EXPECT_EQ(Player[0].Action, AVOID);
}

} // namespace
