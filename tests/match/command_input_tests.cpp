/*
 * Drives the command input frame by frame: a test puts a player in some state, holds directions
 * and buttons, runs Command_Frame, then looks at which action began and what it cost. Special
 * commands are not played in as directions; Entered sets the flag and its timer directly.
 * Button_Latch and Button_Hold are indexed by button first and row second and carry over between
 * frames, so a second press needs a release and a frame in between. Tests that try several starts
 * call SetUp again to wipe what the first one left.
 */
#include "input_fixture.h"

namespace {

using input::Button;
using input::Command_Frame;
using input::Hold;
using input::Input_Test;
using input::Row;

// A command flag entered a moment ago, still alive for this frame's command input.
void Entered(int row, int code)
{
    Player[row].Command_Flags[code] = 1;
    // The timer goes with the flag: a raised flag whose time has run out would not count as
    // entered.
    Player[row].Command_Timers[code] = 6;
}

// The row stands free again as when its action has ended.
void Free(int row)
{
    // Latches and hold counts are left alone on purpose, so that a test can see whether a button
    // still held acts again.
    Player_Slot& p = Player[row];
    p.Action = STAND;
    p.Attack_Flag = p.Hit_State = p.Cancel_Lock = p.Action_Lock = 0;
    p.Air_Phase = 0;
    for (int& f : p.Hit_Flags) f = 0;
}

// A row in a hit reaction: locked and attacking as the reactions leave it.
void Reacting(int row, int action)
{
    Player_Slot& p = Player[row];
    p.Action = action;
    p.Attack_Flag = p.Cancel_Lock = p.Action_Lock = 1;
}

float Set_Life(int row, float life)
{
    Player_Slot& p = Player[row];
    // Life is not stored but follows from the ends of the life bar, and the two bars are mirrored.
    // For life 71, row 0 needs Bar_End at 105 - Bar_Start and row 1 at 71 + Bar_Start.
    p.Bar_End = row == 0 ? life + 34.0f - p.Bar_Start : life + p.Bar_Start;
    return life;
}

// ---- Normals ----

struct Normal_Case {
    int button;
    int posture; // 0 crouching (down held), 1 standing, 2 air
    int action;
};

class normals : public Input_Test, public ::testing::WithParamInterface<Normal_Case> {};

TEST_P(normals, by_button_and_posture)
{
    const Normal_Case c = GetParam();
    // Directions are numbered as on a numeric keypad: 2 is down, 4 left, 6 right, 7 up and left.
    if (c.posture == 0) Hold(0, 2);
    if (c.posture == 2) Player[0].Air_Phase = 11;
    Button(0, c.button, true);
    Command_Frame();
    EXPECT_EQ(Player[0].Action, c.action);
    EXPECT_EQ(Button_Latch[c.button][0], 1);
    // Crouching is recorded as air phase -1, so the held direction changes the posture in the same
    // frame as the attack starts. An attack in the air must not disturb the phase of the jump.
    EXPECT_EQ(Player[0].Air_Phase, c.posture == 0 ? -1 : c.posture == 1 ? 0 : 11);
}

INSTANTIATE_TEST_SUITE_P(table, normals, ::testing::Values(
    Normal_Case{0, 0, D_ATT_1}, Normal_Case{0, 1, S_ATT_1}, Normal_Case{0, 2, J_ATT_1},
    Normal_Case{1, 0, D_ATT_2}, Normal_Case{1, 1, S_ATT_2}, Normal_Case{1, 2, J_ATT_2},
    Normal_Case{2, 0, D_ATT_3}, Normal_Case{2, 1, S_ATT_3}, Normal_Case{2, 2, J_ATT_3}));

struct Normal_Gate_Case {
    const char* name;
    int button;
    void (*setup)();
    int action;   // what the row ends in
    bool started; // a fresh start (armed, motion reset) rather than the action it was in
};

class normal_gates : public Input_Test, public ::testing::WithParamInterface<Normal_Gate_Case> {};

TEST_P(normal_gates, hit_flags_and_the_free_to_act_rule)
{
    const Normal_Gate_Case& c = GetParam();
    c.setup();
    Button(0, c.button, true);
    Command_Frame();
    EXPECT_EQ(Player[0].Action, c.action) << c.name;
    // The light normal can chain into itself, so the action alone cannot tell a new start from the
    // old one going on. Hit_State 1 together with motion position 0 can.
    EXPECT_EQ(Player[0].Hit_State == 1 && Player[0].Motion_Pos == 0.0f, c.started) << c.name;
}

// A set hit flag refuses its own normal. The light chain gets past the attack flag and cancel lock
// at position 0.9 of phase 1, but at 0.95 it is too late. A medium needs hit state 3, after
// contact, to replace an attack, and neither that nor anything else here gets a heavy past the
// cancel lock.
INSTANTIATE_TEST_SUITE_P(table, normal_gates, ::testing::Values(
    Normal_Gate_Case{"light standing flag", 0, [] { Player[0].Hit_Flags[0] = 1; }, STAND, false},
    Normal_Gate_Case{"medium standing flag", 1, [] { Player[0].Hit_Flags[1] = 1; }, STAND, false},
    Normal_Gate_Case{"the crouching flag does not stop a standing normal", 2, [] { Player[0].Hit_Flags[5] = 1; }, S_ATT_3, true},
    Normal_Gate_Case{"the light chain early in phase 1", 0,
                     [] { Player[0].Action = S_ATT_1; Player[0].Attack_Flag = Player[0].Cancel_Lock = 1;
                          Player[0].Hit_State = 2; Player[0].Motion_Phase = 1; Player[0].Motion_Pos = 0.9f; }, S_ATT_1, true},
    Normal_Gate_Case{"the light chain too late", 0,
                     [] { Player[0].Action = S_ATT_2; Player[0].Attack_Flag = 1; Player[0].Hit_State = 2;
                          Player[0].Motion_Phase = 1; Player[0].Motion_Pos = 0.95f; }, S_ATT_2, false},
    Normal_Gate_Case{"a medium after contact", 1,
                     [] { Player[0].Action = S_ATT_1; Player[0].Attack_Flag = 1; Player[0].Hit_State = 3; }, S_ATT_2, true},
    Normal_Gate_Case{"no medium while attacking", 1,
                     [] { Player[0].Action = S_ATT_1; Player[0].Attack_Flag = 1; Player[0].Hit_State = 2; }, S_ATT_1, false},
    Normal_Gate_Case{"cancel lock", 2,
                     [] { Player[0].Action = S_ATT_1; Player[0].Cancel_Lock = 1; Player[0].Hit_State = 3; }, S_ATT_1, false},
    Normal_Gate_Case{"the air light needs the attack over", 0,
                     [] { Player[0].Air_Phase = 11; Player[0].Action = J_ATT_2; Player[0].Hit_State = 3;
                          Player[0].Attack_Flag = 1; }, J_ATT_2, false}));

// ---- Press-once latches and hold counts ----

TEST_F(Input_Test, a_held_button_acts_once_until_released)
{
    Button(0, 0, true);
    Command_Frame();
    ASSERT_EQ(Player[0].Action, S_ATT_1);
    // The button stays down while the row is freed, so the latch is the one thing left to stop a
    // second attack.
    Free(0);
    Command_Frame();
    EXPECT_EQ(Player[0].Action, STAND);
    Button(0, 0, false);
    Command_Frame();
    // The frame that sees the release clears latch and count together, which is what makes the
    // next press count.
    EXPECT_EQ(Button_Latch[0][0], 0);
    EXPECT_EQ(Button_Hold[0][0], 0);
    Button(0, 0, true);
    Command_Frame();
    EXPECT_EQ(Player[0].Action, S_ATT_1);
}

TEST_F(Input_Test, a_button_counted_21_frames_stops_counting_as_pressed)
{
    // A refused press sets no latch, so the button goes on counting as pressed and would act as
    // soon as the row became free.
    Player[0].Hit_Flags[1] = 1; // the medium standing normal is refused meanwhile
    Button(0, 1, true);
    for (int f = 1; f <= 20; ++f) {
        Command_Frame();
        EXPECT_EQ(Button_Hold[1][0], f);
        EXPECT_EQ(Button_Latch[1][0], 0) << f;
    }
    // On the 21st frame the latch is set although nothing started. This ends the time in which an
    // early press is remembered.
    Command_Frame();
    EXPECT_EQ(Button_Hold[1][0], 21);
    EXPECT_EQ(Button_Latch[1][0], 1);
    // The normal would be allowed from here on, but the press is too old and has to be made again.
    Player[0].Hit_Flags[1] = 0;
    Command_Frame();
    EXPECT_EQ(Player[0].Action, STAND);
    EXPECT_EQ(Button_Hold[1][0], 21);
    Button(0, 1, false);
    Command_Frame();
    EXPECT_EQ(Button_Hold[1][0], 0);
    Button(0, 1, true);
    Command_Frame();
    EXPECT_EQ(Player[0].Action, S_ATT_2);
}

// A count is reset only together with a set latch.
TEST_F(Input_Test, a_button_released_unlatched_keeps_its_count)
{
    Player[0].Hit_Flags[2] = 1;
    Button(0, 2, true);
    for (int f = 0; f < 5; ++f) Command_Frame();
    Button(0, 2, false);
    Command_Frame();
    // The press was refused, so no latch was set and the release leaves the five counted frames in
    // place.
    EXPECT_EQ(Button_Hold[2][0], 5);
}

// ---- Specials ----

class Special_Test : public Input_Test {
protected:
    // Gives a move of character 0 its command code and button. The first argument of Row is a
    // character number, not a player row.
    void Move(int action, int code, int button, int grab = 0)
    {
        Row(0, action).Command = code;
        Row(0, action).Button = button;
        Row(0, action).Grab = grab;
    }
};

TEST_F(Special_Test, the_lowest_command_code_wins_then_the_lowest_action)
{
    // SP_1 is the lowest action but has the higher code 13, so it loses to the two moves with code
    // 7. Of those SP_2 wins, although SP_3 is filled in first.
    Move(SP_1, 13, 0);
    Move(SP_3, 7, 0);
    Move(SP_2, 7, 0);
    Entered(0, 13);
    Entered(0, 7);
    Button(0, 0, true);
    Command_Frame();
    EXPECT_EQ(Player[0].Action, SP_2);
    EXPECT_EQ(Button_Latch[0][0], 1);
}

TEST_F(Special_Test, grabs_go_before_the_throws_and_the_other_specials_of_button_2)
{
    Move(SP_1, 7, 2);
    // The grab has the higher code, 13 against 7, and would lose by the usual order; being a grab
    // is what puts it first.
    Move(SP_4, 13, 2, 1);
    Entered(0, 13);
    Entered(0, 7);
    Button(0, 2, true);
    Command_Frame();
    EXPECT_EQ(Player[0].Action, SP_4);
}

TEST_F(Special_Test, the_light_normal_cancels_into_a_special_in_its_phase_1)
{
    Move(SP_1, 13, 0);
    Entered(0, 13);
    Player[0].Action = S_ATT_1;
    // These two flags refuse other starts, so the special gets through on the exception for the
    // light normal alone.
    Player[0].Attack_Flag = Player[0].Cancel_Lock = 1;
    Player[0].Hit_State = 3;
    Player[0].Motion_Phase = 1;
    Button(0, 0, true);
    Command_Frame();
    EXPECT_EQ(Player[0].Action, SP_1);
    // A fresh start with the same state, where just the button of the move differs.
    SetUp();
    Move(SP_1, 13, 1);
    Entered(0, 13);
    Player[0].Action = S_ATT_1;
    Player[0].Attack_Flag = Player[0].Cancel_Lock = 1;
    Player[0].Hit_State = 3;
    Player[0].Motion_Phase = 1;
    Button(0, 1, true);
    Command_Frame();
    EXPECT_EQ(Player[0].Action, S_ATT_1) << "only the first button cancels so";
}

// In pass 1 specials start, normals do not, and no hold is counted.
TEST_F(Special_Test, pass_1_starts_only_specials)
{
    Button(0, 0, true);
    // Run by hand in place of Command_Frame, so that no other pass can start the normal.
    // Key_Battle has to read the buttons first; the second pass below works from the same reading.
    Key_Battle();
    Player_Command_Input(1);
    EXPECT_EQ(Player[0].Action, STAND);
    EXPECT_EQ(Button_Hold[0][0], 0);
    Move(SP_1, 13, 0);
    Entered(0, 13);
    Player_Command_Input(1);
    EXPECT_EQ(Player[0].Action, SP_1);
}

TEST_F(Special_Test, fourth_button_moves_belong_to_four_characters)
{
    // Character 0 is the counterexample: with the same command entered, its fourth button gives
    // the ordinary AVOID.
    for (int c : {0, 13, 23, 27, 44}) {
        SetUp();
        // The records are emptied so that no other move of the character can answer the command.
        for (Attack_Data_Record& r : Attack_Data[c]) r = Attack_Data_Record{};
        Row(c, SP_2).Command = 13;
        Row(c, SP_2).Button = 3;
        Player[0].Char_No = c;
        Entered(0, 13);
        Button(0, 3, true);
        Command_Frame();
        EXPECT_EQ(Player[0].Action, c == 0 ? AVOID : SP_2) << c;
    }
}

TEST_F(Special_Test, jump_squat_starts_only_down_charge_moves_and_ignores_the_latch)
{
    Move(SP_1, 13, 1);
    Move(SP_5, 9, 1);
    Entered(0, 13);
    Entered(0, 9);
    // BLEND with end mode 12 is the crouch before a jump.
    Player[0].Action = BLEND;
    Player[0].Blend_End_Mode = 12;
    // A set latch would stop a start elsewhere, so SP_5 beginning anyway shows that it is not
    // looked at here.
    Button_Latch[1][0] = 1;
    Button(0, 1, true);
    Command_Frame();
    EXPECT_EQ(Player[0].Action, SP_5);
    // Code 9 would have beaten 13 by its lower number in any case. Entering 13 alone is what shows
    // that the crouch refuses it.
    SetUp();
    Move(SP_1, 13, 1);
    Entered(0, 13);
    Player[0].Action = BLEND;
    Player[0].Blend_End_Mode = 12;
    Button(0, 1, true);
    Command_Frame();
    EXPECT_EQ(Player[0].Action, BLEND) << "the start rules refuse other moves in the crouch before a jump";
}

TEST_F(Special_Test, character_21_moves_forward_on_the_fourth_button)
{
    // With empty records and no command entered, the move can come only from holding forward with
    // the fourth button.
    for (Attack_Data_Record& r : Attack_Data[21]) r = Attack_Data_Record{};
    Player[0].Char_No = 21;
    Player[0].Avoid_Flag = 1;
    Hold(0, 6);
    Button(0, 3, true);
    Command_Frame();
    EXPECT_EQ(Player[0].Action, SP_1);
    EXPECT_EQ(Player[0].Avoid_Flag, 0);
    EXPECT_EQ(Button_Latch[3][0], 1);
}

// ---- Special chains ----

struct Chain_Case {
    const char* name;
    int char_no;
    int action, phase;
    // Some chains also depend on how far the phase has got: SP_10 of character 38 goes on to SP_11
    // at 2.5 but not at 2.0.
    float motion_pos;
    int buttons[2];  // the buttons pressed, -1 for none
    int target;      // the action afterwards
    bool blend;
};

class special_chains : public Input_Test, public ::testing::WithParamInterface<Chain_Case> {};

TEST_P(special_chains, follow_the_chain_table)
{
    const Chain_Case& c = GetParam();
    fight::Make_Motion_Set(0);
    for (Attack_Data_Record& r : Attack_Data[c.char_no]) r = Attack_Data_Record{};
    // All possible targets share one command, so the chain table and not the command decides which
    // of them starts.
    for (int a : {SP_5, SP_6, SP_10, SP_11}) Row(c.char_no, a).Command = 13;
    Entered(0, 13);
    Player_Slot& p = Player[0];
    p.Char_No = c.char_no;
    p.Action = c.action;
    p.Motion_Phase = c.phase;
    p.Motion_Pos = c.motion_pos;
    // With all three locks set an ordinary start is refused, so a change of action has to come
    // from a chain.
    p.Attack_Flag = p.Cancel_Lock = p.Action_Lock = 1;
    p.Hit_State = 2;
    for (int b : c.buttons)
        if (b >= 0) Button(0, b, true);
    // The value the motion set gives the pose at this moment: 100 times the action's number plus
    // the position.
    const float pose_a = static_cast<float>(100 * c.action) + c.motion_pos;
    Command_Frame();
    EXPECT_EQ(p.Action, c.target) << c.name;
    // A refused chain leaves the old motion running, so the checks for a fresh start do not apply.
    if (c.target == c.action) return;
    EXPECT_EQ(p.Hit_State, 1) << c.name;
    EXPECT_EQ(p.Motion_Phase, 0) << c.name;
    EXPECT_EQ(p.Motion_Pos, 0.0f) << c.name;
    // A blended chain writes the current pose as key 0 of the target's motion.
    EXPECT_EQ(fight::Key_X(0, c.target, 0) != static_cast<float>(100 * c.target), c.blend) << c.name;
    if (c.blend) {
        EXPECT_FLOAT_EQ(fight::Key_X(0, c.target, 0), pose_a) << c.name;
    }
}

// Characters 12 and 38 need phase 2, while 32 may chain from phase 1. Blending depends on the pair
// and not on the character alone: 38 blends into SP_11 from SP_1 and SP_10 but not from SP_3.
INSTANTIATE_TEST_SUITE_P(table, special_chains, ::testing::Values(
    Chain_Case{"12 SP_1 light", 12, SP_1, 2, 1.0f, {0, -1}, SP_10, true},
    Chain_Case{"38 SP_2 medium", 38, SP_2, 2, 1.0f, {1, -1}, SP_10, true},
    Chain_Case{"12 SP_1 in phase 1", 12, SP_1, 1, 1.0f, {0, -1}, SP_1, false},
    Chain_Case{"12 has no heavy chain", 12, SP_1, 2, 1.0f, {2, -1}, SP_1, false},
    Chain_Case{"38 SP_1 heavy", 38, SP_1, 2, 1.0f, {2, -1}, SP_11, true},
    Chain_Case{"38 SP_10 late", 38, SP_10, 2, 2.5f, {2, -1}, SP_11, true},
    Chain_Case{"38 SP_10 early", 38, SP_10, 2, 2.0f, {2, -1}, SP_10, false},
    Chain_Case{"38 SP_3", 38, SP_3, 2, 1.0f, {2, -1}, SP_11, false},
    Chain_Case{"32 SP_1 in phase 1", 32, SP_1, 1, 1.0f, {2, -1}, SP_5, false},
    Chain_Case{"39 SP_4 medium", 39, SP_4, 2, 1.0f, {1, -1}, SP_5, false},
    Chain_Case{"39 SP_5 heavy", 39, SP_5, 2, 1.0f, {2, -1}, SP_6, false},
    Chain_Case{"39 SP_4 heavy", 39, SP_4, 2, 1.0f, {2, -1}, SP_6, false},
    // the chain into SP_5 resets the phase, so SP_5's own chain waits for a later frame
    Chain_Case{"39 SP_4 medium and heavy", 39, SP_4, 2, 1.0f, {1, 2}, SP_5, false}));

TEST_F(Input_Test, a_chain_needs_the_button_pressed_and_the_target_s_command)
{
    for (Attack_Data_Record& r : Attack_Data[12]) r = Attack_Data_Record{};
    Row(12, SP_10).Command = 13;
    Player[0].Char_No = 12;
    Player[0].Action = SP_1;
    Player[0].Motion_Phase = 2;
    Player[0].Attack_Flag = Player[0].Cancel_Lock = Player[0].Action_Lock = 1;
    Player[0].Hit_State = 2;
    Button(0, 0, true);
    Command_Frame();
    EXPECT_EQ(Player[0].Action, SP_1) << "no command entered";
    Entered(0, 13);
    // The command is there now, so the latch is the only thing still missing from a valid chain.
    Button_Latch[0][0] = 1;
    Command_Frame();
    EXPECT_EQ(Player[0].Action, SP_1) << "latched";
}

// ---- Throws ----

class Throw_Test : public Input_Test {
protected:
    // The rows stand 350 apart, within the reach of 400, with the third button of row 0 down. A
    // test adds the direction that makes it a throw.
    void SetUp() override
    {
        Input_Test::SetUp();
        Player[0].Pos_X = 0.0f;
        Player[1].Pos_X = 350.0f;
        Button(0, 2, true);
    }
};

TEST_F(Throw_Test, forward_and_the_third_button_throw_within_reach)
{
    Hold(0, 6);
    Command_Frame();
    const Player_Slot& p = Player[0];
    const Player_Slot& o = Player[1];
    EXPECT_EQ(p.Action, SLOW);
    // The thrower is moved to exactly 400 from the opponent: 350 - 400 = -50.
    EXPECT_EQ(p.Pos_X, -50.0f);
    EXPECT_EQ(p.Hit_State, 1);
    EXPECT_EQ(p.Escape_Window, 7);
    EXPECT_EQ(p.Escape_Latch, 1);
    EXPECT_EQ(p.Attack_Flag + p.Cancel_Lock + p.Action_Lock, 3);
    EXPECT_EQ(p.Throw_Mult, 1.0f);
    // The opponent is not put into a reaction yet. It stays in STAND but fully locked, so it
    // cannot act while the throw is being decided.
    EXPECT_EQ(o.Action, STAND);
    EXPECT_EQ(o.Attack_Flag + o.Cancel_Lock + o.Action_Lock, 3);
    for (const Player_Slot* r : {&p, &o}) {
        EXPECT_EQ(r->Cmd_Lock, 1);
        EXPECT_EQ(r->Throw_Lock, 1);
    }
    EXPECT_EQ(Hit_Stop, 12);
    EXPECT_EQ(Button_Latch[2][0], 0) << "a throw sets no latch";
    for (int entry : p.Dir_History) EXPECT_EQ(entry, 0);
}

TEST_F(Throw_Test, row_1_throws_toward_minus_x)
{
    // SetUp pressed the button for row 0, which would otherwise attack in the same frame.
    Button(0, 2, false);
    Button(1, 2, true);
    // Row 1 faces left, so left is its forward direction.
    Hold(1, 4);
    Player[1].Pos_X = 0.0f;
    Player[0].Pos_X = -390.0f;
    Command_Frame();
    EXPECT_EQ(Player[1].Action, SLOW);
    // The mirrored placing: -390 + 400 = 10.
    EXPECT_EQ(Player[1].Pos_X, 10.0f);
}

struct Throw_Case {
    const char* name;
    void (*setup)();
    int hold;
    int action;
};

class throw_rules : public Throw_Test, public ::testing::WithParamInterface<Throw_Case> {};

TEST_P(throw_rules, who_can_throw_whom)
{
    const Throw_Case& c = GetParam();
    c.setup();
    Hold(0, c.hold);
    Command_Frame();
    // A refused throw is not lost: the same press falls through to the heavy normal, so S_ATT_3 or
    // D_ATT_3 in the table means no throw.
    EXPECT_EQ(Player[0].Action, c.action) << c.name;
}

// Reach includes its limit: 400 throws, 401 does not. End mode 14 is the walk blend and may throw,
// while a row in the jump crouch, end mode 12, starts nothing and stays in BLEND.
INSTANTIATE_TEST_SUITE_P(table, throw_rules, ::testing::Values(
    Throw_Case{"out of reach", [] { Player[1].Pos_X = 401.0f; }, 6, S_ATT_3},
    Throw_Case{"exactly at reach", [] { Player[1].Pos_X = 400.0f; }, 6, SLOW},
    Throw_Case{"crouching", [] { Player[0].Action = SIT; Player[0].Air_Phase = -1; }, 3, D_ATT_3},
    Throw_Case{"the back throw needs its record", [] {}, 4, S_ATT_3},
    Throw_Case{"the back throw", [] { Row(0, S_ATT_4).Throw = 1; }, 4, S_ATT_4},
    Throw_Case{"from the walk blend", [] { Player[0].Action = BLEND; Player[0].Blend_End_Mode = 14; }, 6, SLOW},
    Throw_Case{"not from another blend", [] { Player[0].Action = BLEND; Player[0].Blend_End_Mode = 12; }, 6, BLEND},
    Throw_Case{"not a rising opponent", [] { Player[1].Air_Phase = 2; }, 6, S_ATT_3},
    Throw_Case{"not an opponent in a reaction", [] { Player[1].Action = GD; }, 6, S_ATT_3},
    Throw_Case{"not an opponent that cannot be grabbed", [] { Player[1].No_Grab = 1; }, 6, S_ATT_3},
    Throw_Case{"not an opponent getting up", [] { Player[1].Grab_Guard_Timer = 1; }, 6, S_ATT_3}));

TEST_F(Throw_Test, an_avoiding_opponent_takes_heavier_throws)
{
    Player[1].Action = AVOID;
    Hold(0, 6);
    Command_Frame();
    // The same throw on a standing opponent has a multiplier of 1.0.
    EXPECT_EQ(Player[0].Throw_Mult, 1.9f);
}

// ---- Bursts ----

struct Burst_Case {
    const char* name;
    int stocks;
    float life;
    void (*setup)();
    int cost; // 0: no burst
};

class bursts : public Input_Test, public ::testing::WithParamInterface<Burst_Case> {};

TEST_P(bursts, cost_by_life_and_stocks)
{
    const Burst_Case& c = GetParam();
    Reacting(0, DAM);
    Player[0].Stocks = c.stocks;
    Set_Life(0, c.life);
    Hold(0, 4);
    Button(0, 2, true);
    Button(0, 3, true);
    // Runs after a complete burst has been set up, so a case needs to change only the condition it
    // is about.
    c.setup();
    Command_Frame();
    if (c.cost == 0) {
        // Without a burst the held buttons may still start something else, so the action is only
        // checked not to be BURST.
        EXPECT_NE(Player[0].Action, BURST) << c.name;
        EXPECT_EQ(Player[0].Stocks, c.stocks) << c.name;
        return;
    }
    EXPECT_EQ(Player[0].Action, BURST) << c.name;
    EXPECT_EQ(Player[0].Stocks, c.stocks - c.cost) << c.name;
    EXPECT_EQ(Player[0].Burst_Flag, 1);
    EXPECT_EQ(Button_Latch[2][0] + Button_Latch[3][0], 2);
}

// Below life 72 a burst costs two stocks, from 72 on three. At 71 with three stocks the cheaper
// form is tried first and one stock is left; at 72 with two stocks there is no burst at all.
INSTANTIATE_TEST_SUITE_P(table, bursts, ::testing::Values(
    Burst_Case{"low life, two stocks", 2, 71.0f, [] {}, 2},
    Burst_Case{"life 72, two stocks", 2, 72.0f, [] {}, 0},
    Burst_Case{"life 72, three stocks", 3, 72.0f, [] {}, 3},
    Burst_Case{"low life, three stocks, the cheap form first", 3, 71.0f, [] {}, 2},
    Burst_Case{"one stock", 1, 10.0f, [] {}, 0},
    Burst_Case{"the opponent throwing", 3, 10.0f, [] { Player[1].Action = SLOW; }, 0},
    Burst_Case{"knock-out stop", 3, 10.0f, [] { Player[0].Ko_Stopped = 1; }, 0},
    Burst_Case{"held", 3, 10.0f, [] { Player[0].Held = 1; }, 0},
    Burst_Case{"not in a reaction", 3, 10.0f, [] { Player[0].Action = S_ATT_1; }, 0},
    Burst_Case{"the guard blend", 3, 10.0f, [] { Player[0].Action = BLEND; Player[0].Blend_End_Mode = 11; }, 2},
    Burst_Case{"back not held", 3, 10.0f, [] { Hold(0, 6); }, 0}));

// ---- Stock cancel ----

class Cancel_Test : public Input_Test {
protected:
    void SetUp() override
    {
        Input_Test::SetUp();
        Player_Slot& p = Player[0];
        p.Action = S_ATT_2;
        // The row is in a medium normal that has made contact and is locked in every way, so
        // whatever frees it must be the stock cancel.
        p.Attack_Flag = p.Cancel_Lock = p.Action_Lock = 1;
        p.Hit_State = 3;
        p.Stocks = 1;
        Button(0, 3, true);
    }
};

TEST_F(Cancel_Test, the_fourth_button_cancels_with_a_stock)
{
    Command_Frame();
    const Player_Slot& p = Player[0];
    EXPECT_EQ(p.Action, STAND);
    EXPECT_EQ(p.Stocks, 0);
    EXPECT_EQ(p.Stock_Cancel_Used, 1);
    EXPECT_EQ(p.Stock_Cancel_Timer, 5);
    EXPECT_EQ(p.Attack_Flag + p.Cancel_Lock + p.Action_Lock + p.Hit_State, 0);
    EXPECT_EQ(Button_Latch[3][0], 1);
    // The cancel stops both players for 6 frames, half as long as the start of a throw.
    EXPECT_EQ(Hit_Stop, 6);
}

TEST_F(Cancel_Test, costs_nothing_in_training_but_once_per_chain)
{
    // In this mode the cancel works but the stock stays at 1.
    Game_Mode = 2;
    Command_Frame();
    EXPECT_EQ(Player[0].Stocks, 1);
    Player[0].Action = S_ATT_3;
    Player[0].Attack_Flag = Player[0].Cancel_Lock = Player[0].Action_Lock = 1;
    Player[0].Hit_State = 3;
    // The timer is cleared and the stock is still there, so the refusal below can come only from
    // the cancel having been used already.
    Player[0].Stock_Cancel_Timer = 0;
    // Releasing for one frame drops the latch; without it the second press would be refused for
    // the wrong reason.
    Button(0, 3, false);
    Command_Frame();
    Button(0, 3, true);
    Command_Frame();
    EXPECT_EQ(Player[0].Action, S_ATT_3);
}

TEST_F(Cancel_Test, never_with_left_or_right_held)
{
    Hold(0, 4);
    Command_Frame();
    EXPECT_EQ(Player[0].Action, S_ATT_2);
    // 9 is up and right: a diagonal counts as right being held.
    Hold(0, 9);
    Command_Frame();
    EXPECT_EQ(Player[0].Action, S_ATT_2);
}

TEST_F(Cancel_Test, crouching_ends_in_sit_and_the_air_in_a_falling_jump)
{
    Player[0].Air_Phase = -1;
    Hold(0, 2);
    Command_Frame();
    EXPECT_EQ(Player[0].Action, SIT);
    SetUp();
    Player[0].Air_Phase = 11;
    // The cancel in the air uses up one air jump, so 2 becomes 1.
    Player[0].Air_Jumps = 2;
    Command_Frame();
    const Player_Slot& p = Player[0];
    EXPECT_EQ(p.Action, JUMP);
    // The row gets a new jump in phase 3 with speed 62.5, already in the second part of the jump
    // motion, and drifts in direction 1.
    EXPECT_EQ(p.Air_Phase, 3);
    EXPECT_EQ(p.Air_Motion_Phase, 1);
    EXPECT_EQ(p.Motion_Pos, 1.0f);
    EXPECT_EQ(p.Vert_Speed, 62.5f);
    EXPECT_EQ(p.Slide_State, 2);
    EXPECT_EQ(p.Slide_Speed, 57.0f);
    EXPECT_EQ(p.Slide_Dir, 1);
    EXPECT_EQ(p.Air_Jumps, 1);
}

TEST_F(Cancel_Test, refused_by_the_move_s_record_and_for_character_2)
{
    Row(0, S_ATT_2).No_Stock_Cancel = 1;
    Command_Frame();
    EXPECT_EQ(Player[0].Action, S_ATT_2);
    SetUp();
    Player[0].Char_No = 2;
    for (Attack_Data_Record& r : Attack_Data[2]) r = Attack_Data_Record{};
    Player[0].Action = SP_3;
    Command_Frame();
    EXPECT_EQ(Player[0].Action, SP_3);
    // The button has been down since SetUp. The cancel still works here, so the refused attempt on
    // SP_3 cannot have latched it.
    Player[0].Action = SP_4;
    Command_Frame();
    EXPECT_EQ(Player[0].Action, STAND);
}

// ---- Guard escape ----

class Guard_Escape_Test : public Input_Test {
protected:
    void SetUp() override
    {
        Input_Test::SetUp();
        // The row is guarding with one stock and the fourth button down; the tests supply the
        // direction.
        Reacting(0, GD);
        Player[0].Stocks = 1;
        Button(0, 3, true);
    }
};

TEST_F(Guard_Escape_Test, up_back_and_the_fourth_button_hop_away)
{
    Hold(0, 7);
    Command_Frame();
    const Player_Slot& p = Player[0];
    EXPECT_EQ(p.Action, BACK_DASH);
    EXPECT_EQ(p.Air_Phase, 1000);
    EXPECT_EQ(p.Vert_Speed, 80.0f);
    EXPECT_EQ(p.Invuln_Timer, 15);
    // The hop is paid for with the one stock and brings 15 frames of invulnerability.
    EXPECT_EQ(p.Stocks, 0);
    EXPECT_EQ(p.Air_Dashes, 0);
}

TEST_F(Guard_Escape_Test, needs_up_back_a_stock_and_the_guard_s_first_phase)
{
    // The conditions are broken one at a time and put right again before the next. The button
    // stays down throughout, so these frames rely on a refused escape leaving it unlatched.
    Hold(0, 8);
    Command_Frame();
    EXPECT_EQ(Player[0].Action, GD) << "up alone";
    Hold(0, 7);
    Player[0].Motion_Phase = 1;
    Command_Frame();
    EXPECT_EQ(Player[0].Action, GD) << "phase 1";
    Player[0].Motion_Phase = 0;
    Player[0].Char_No = 43;
    Command_Frame();
    EXPECT_EQ(Player[0].Action, GD) << "character 43";
    Player[0].Char_No = 0;
    Player[0].Stocks = 0;
    Command_Frame();
    EXPECT_EQ(Player[0].Action, GD) << "no stock";
}

// ---- Rows the command input skips ----

struct Skip_Case {
    const char* name;
    void (*setup)();
};

class skipped_rows : public Input_Test, public ::testing::WithParamInterface<Skip_Case> {};

TEST_P(skipped_rows, take_no_commands_and_keep_their_latches)
{
    const Skip_Case& c = GetParam();
    c.setup();
    // Button 1 is not held, so a row that was processed would have this latch cleared. Finding it
    // still set, and no hold counted for the button that is down, shows the row was passed over
    // entirely.
    Button_Latch[1][0] = 1;
    Button(0, 0, true);
    Command_Frame();
    EXPECT_EQ(Player[0].Action, STAND) << c.name;
    EXPECT_EQ(Button_Latch[1][0], 1) << c.name;
    EXPECT_EQ(Button_Hold[0][0], 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(table, skipped_rows, ::testing::Values(
    Skip_Case{"command lock", [] { Player[0].Cmd_Lock = 1; }},
    Skip_Case{"invulnerable timer", [] { Player[0].Invuln_Timer = 1; }},
    Skip_Case{"halted", [] { Player[0].Halted = 1; }},
    Skip_Case{"knocked out", [] { Player[0].Ko_Flag = 1; }},
    Skip_Case{"offline without a keyboard", [] { Input_Scripted = 0; }}));

} // namespace
