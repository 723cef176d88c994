#include "input_fixture.h"

#include "platform/platform.h"
#include "shell/input_devices.h"

#include <cstdio>
#include <set>
#include <vector>

namespace {

using input::Enter;
using input::Frame;
using input::Hold;
using input::Input_Test;
using input::Mirror;
using input::Row;

std::set<int> Flags_On(int row)
{
    std::set<int> on;
    for (int code = 0; code < 18; ++code)
        if (Player[row].Command_Flags[code]) on.insert(code);
    return on;
}

// ---- Stick ----

struct Stick_Case {
    int x, y;
    int up, down, left, right;
};

class stick_directions : public Input_Test, public ::testing::WithParamInterface<Stick_Case> {};

TEST_P(stick_directions, thresholds_of_straight_and_diagonal)
{
    const Stick_Case c = GetParam();
    Script_Input[0].Axis_X = c.x;
    Script_Input[0].Axis_Y = c.y;
    Read_Stick_Dir(0);
    EXPECT_EQ(Stick_Dir[0][Stick_Up], c.up) << c.x << "," << c.y;
    EXPECT_EQ(Stick_Dir[0][Stick_Down], c.down) << c.x << "," << c.y;
    EXPECT_EQ(Stick_Dir[0][Stick_Left], c.left) << c.x << "," << c.y;
    EXPECT_EQ(Stick_Dir[0][Stick_Right], c.right) << c.x << "," << c.y;
}

INSTANTIATE_TEST_SUITE_P(table, stick_directions, ::testing::Values(
    Stick_Case{-400, -400, 1, 0, 1, 0}, Stick_Case{-449, 0, 0, 0, 0, 0}, Stick_Case{-450, 0, 0, 0, 1, 0},
    Stick_Case{0, 450, 0, 1, 0, 0}, Stick_Case{0, -450, 1, 0, 0, 0}, Stick_Case{449, 449, 0, 1, 0, 1},
    Stick_Case{318, 318, 0, 1, 0, 1}, Stick_Case{317, 318, 0, 0, 0, 0}, Stick_Case{1000, -1000, 1, 0, 0, 1},
    Stick_Case{-318, 1000, 0, 1, 1, 0}, Stick_Case{0, 0, 0, 0, 0, 0}));

// The stick and the keys both hold a direction; the history sees either.
TEST_F(Input_Test, history_reads_stick_and_keys_alike)
{
    Script_Input[0].Axis_Y = 1000;
    Frame();
    Script_Input[0].Axis_Y = 0;
    Hold(0, 3);
    Frame();
    Hold(0, 6);
    Frame();
    EXPECT_EQ(Player[0].Dir_History[0], 6);
    EXPECT_EQ(Player[0].Dir_History[1], 3);
    EXPECT_EQ(Player[0].Dir_History[2], 2);
    EXPECT_EQ(Player[0].Command_Flags[13], 1);
}

// ---- Direction history ----

TEST_F(Input_Test, holding_a_direction_adds_no_entries)
{
    for (int f = 0; f < 62; ++f) Enter(0, "6");
    Enter(0, "23");
    EXPECT_EQ(Player[0].Dir_History[0], 3);
    EXPECT_EQ(Player[0].Dir_History[1], 2);
    EXPECT_EQ(Player[0].Dir_History[2], 6);
    EXPECT_EQ(Player[0].Command_Flags[7], 1);
}

// The first repeat starts a 31-frame timer; when it runs out the whole history empties.
TEST_F(Input_Test, a_direction_held_past_its_repeat_timer_empties_the_history)
{
    Enter(0, "4");
    for (int f = 0; f < 32; ++f) Enter(0, "2");
    EXPECT_EQ(Player[0].Dir_History[0], 2);
    EXPECT_EQ(Player[0].Dir_History[1], 4);
    Enter(0, "2");
    for (int entry : Player[0].Dir_History) EXPECT_EQ(entry, 0);
    Enter(0, "2");
    EXPECT_EQ(Player[0].Dir_History[0], 2);
    EXPECT_EQ(Player[0].Dir_History[1], 0);
}

struct Pause_Case {
    int neutral_frames;
    bool quarter_circle;
};

class neutral_pause : public Input_Test, public ::testing::WithParamInterface<Pause_Case> {};

// Six frames without a held direction empty the history; five leave 2-5-6, which no motion accepts.
TEST_P(neutral_pause, between_down_and_forward)
{
    const Pause_Case c = GetParam();
    Enter(0, "2");
    for (int f = 0; f < c.neutral_frames; ++f) Enter(0, "5");
    Enter(0, "6");
    EXPECT_EQ(Player[0].Command_Flags[13] == 1, c.quarter_circle) << c.neutral_frames;
    if (c.neutral_frames == 6) {
        EXPECT_EQ(Player[0].Dir_History[1], 0);
    }
    if (c.neutral_frames == 5) {
        EXPECT_EQ(Player[0].Dir_History[2], 2);
    }
}

INSTANTIATE_TEST_SUITE_P(table, neutral_pause,
                         ::testing::Values(Pause_Case{0, true}, Pause_Case{1, false}, Pause_Case{5, false},
                                           Pause_Case{6, false}));

TEST_F(Input_Test, releasing_after_the_forward_is_accepted)
{
    Enter(0, "265");
    EXPECT_EQ(Player[0].Command_Flags[13], 1);
}

// Each of the nine cases that holds is handled: up, down and right together record 3 and then 9.
TEST_F(Input_Test, every_case_that_holds_is_recorded_in_order)
{
    Script_Input[0].Key[Stick_Up] = Script_Input[0].Key[Stick_Down] = Script_Input[0].Key[Stick_Right] = 1;
    Frame();
    EXPECT_EQ(Player[0].Dir_History[0], 9);
    EXPECT_EQ(Player[0].Dir_History[1], 3);
}

// A computer row's history is not kept by the fight input.
TEST_F(Input_Test, computer_rows_keep_no_history)
{
    Cpu_Flag[1] = 1;
    Enter(1, "214");
    EXPECT_EQ(Player[1].Dir_History[0], 0);
    EXPECT_EQ(Stick_Dir[1][Stick_Left], 0);
}

// The training dummy is a computer row, yet player 2's stick steers it as the keys do.
TEST_F(Input_Test, training_reads_the_dummy_s_stick)
{
    Game_Mode = 2;
    Cpu_Flag[1] = 1;
    Script_Input[1].Axis_X = 1000;
    Frame();
    EXPECT_EQ(Stick_Dir[1][Stick_Right], 1);
    EXPECT_EQ(Player[1].Dir_History[0], 0);
}

struct Leftover_Case {
    const char* name;
    int game_mode;
    bool cleared;
};

class leftover_stick : public Input_Test, public ::testing::WithParamInterface<Leftover_Case> {};

// A stick flag from an earlier fight is cleared on a row whose stick is not read; the training dummy's
// is read every frame, so it follows the stick.
TEST_P(leftover_stick, is_cleared_on_a_row_that_does_not_read_its_stick)
{
    const Leftover_Case c = GetParam();
    Game_Mode = c.game_mode;
    Cpu_Flag[1] = 1;
    Stick_Dir[1][Stick_Left] = 1;
    Script_Input[1].Axis_X = -1000;
    Frame();
    EXPECT_EQ(Stick_Dir[1][Stick_Left], c.cleared ? 0 : 1) << c.name;
}

INSTANTIATE_TEST_SUITE_P(table, leftover_stick,
                         ::testing::Values(Leftover_Case{"against the computer", 0, true},
                                           Leftover_Case{"training", 2, false}));

// ---- Command motions ----

struct Motion_Case {
    int code;
    int mirror;      // the flag a match clears, 0 for none
    const char* dirs; // facing-relative, oldest first
    int only_facing; // 0 both facings
};

std::string Name_Of(const Motion_Case& c)
{
    return "code_" + std::to_string(c.code) + "_" + c.dirs +
           (c.only_facing == 0 ? "" : c.only_facing == 1 ? "_facing_right" : "_facing_left");
}

std::vector<Motion_Case> Motion_Table()
{
    std::vector<Motion_Case> cases;
    auto add_pair = [&](int code, int mirror, std::initializer_list<const char*> list) {
        for (const char* d : list) cases.push_back({code, mirror, d, 0});
    };
    add_pair(7, 8, {"623", "636", "653", "6323", "6523", "63236"});
    cases.push_back({7, 8, "3236", -1});
    add_pair(8, 7, {"421", "414", "451", "4121", "4521", "41214"});
    cases.push_back({8, 7, "1214", 1});
    add_pair(13, 14, {"26", "236", "265"});
    add_pair(14, 13, {"24", "214", "245"});
    add_pair(1, 0, {"6123", "64123", "65123", "654123", "61236", "641236", "651236", "6541236", "64236", "654236",
                    // a half circle with a forward or down-forward further back in the history
                    "38781236", "687874136", "3878754236", "688741236", "6878751236", "38785541236"});
    add_pair(5, 6, {"1236", "4136", "4236", "41236", "51236", "541236"});
    add_pair(6, 5, {"3214", "6214", "6314", "63214", "53214", "563214"});
    static std::vector<std::string> half_circles;
    if (half_circles.empty()) {
        for (const char* head : {"", "5", "6", "56"})
            for (const char* middle : {"", "4", "5", "45"})
                for (const char* tail : {"3", "6"}) half_circles.push_back(std::string(head) + "321" + middle + tail);
        for (const char* extra : {"6426", "64126", "64136"}) half_circles.push_back(extra);
        const std::size_t count = half_circles.size();
        for (std::size_t i = 0; i < count; ++i) half_circles.push_back(Mirror(half_circles[i]));
    }
    for (std::size_t i = 0; i < half_circles.size(); ++i) {
        const bool mirrored = i >= half_circles.size() / 2;
        cases.push_back({mirrored ? 4 : 3, mirrored ? 3 : 4, half_circles[i].c_str(), 0});
    }
    return cases;
}

class command_motions : public Input_Test, public ::testing::WithParamInterface<Motion_Case> {};

// Row 0 faces right and enters the motion as written; row 1 faces left and enters its mirror image.
TEST_P(command_motions, set_their_flag_in_either_facing)
{
    const Motion_Case c = GetParam();
    for (Player_Slot* p : {&Player[0], &Player[1]}) {
        p->Command_Flags[c.mirror] = 1;
        p->Command_Timers[c.mirror] = 100;
    }
    const std::string relative = c.dirs;
    for (std::size_t i = 0; i < relative.size(); ++i) {
        Hold(0, relative[i] - '0');
        Hold(1, Mirror(relative)[i] - '0');
        Frame();
    }
    for (int row = 0; row < 2; ++row) {
        const int facing = Player[row].Facing;
        const bool applies = c.only_facing == 0 || c.only_facing == facing;
        EXPECT_EQ(Player[row].Command_Flags[c.code], applies ? 1 : 0) << "facing " << facing;
        if (!applies) continue;
        EXPECT_EQ(Player[row].Command_Timers[c.code], 6) << "facing " << facing;
        if (c.mirror) {
            EXPECT_EQ(Player[row].Command_Flags[c.mirror], 0) << "facing " << facing;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(table, command_motions, ::testing::ValuesIn(Motion_Table()),
                         [](const auto& info) { return Name_Of(info.param); });

// Forward, then a half circle: the forward must lie in entries 5 to 14, not 4.
TEST_F(Input_Test, the_earlier_forward_of_code_1_is_looked_for_from_entry_5)
{
    Enter(0, "31236");
    EXPECT_EQ(Player[0].Command_Flags[1], 0);
    EXPECT_EQ(Player[0].Command_Flags[5], 1);
    SetUp();
    Enter(0, "381236");
    EXPECT_EQ(Player[0].Command_Flags[1], 1);
}

struct Tail_Case {
    const char* dirs;
    std::set<int> flags;
};

class shared_tails : public Input_Test, public ::testing::WithParamInterface<Tail_Case> {};

// Motions that end alike all set their flags; a flag lives on beside a later one unless it is its mirror.
TEST_P(shared_tails, set_exactly_these_flags)
{
    const Tail_Case& c = GetParam();
    Enter(0, c.dirs);
    EXPECT_EQ(Flags_On(0), c.flags) << c.dirs;
}

INSTANTIATE_TEST_SUITE_P(table, shared_tails, ::testing::Values(
    Tail_Case{"41236", {5, 13}}, Tail_Case{"63236", {7, 13}}, Tail_Case{"236", {13}},
    // the quarter circle back dies when the quarter circle forward is matched after it
    Tail_Case{"21426", {13}}, Tail_Case{"2141236", {5, 13}},
    // the dragon motion and a later quarter circle back live side by side
    Tail_Case{"623214", {7, 14, 6}}));

TEST_F(Input_Test, a_flag_lives_its_frame_and_six_more)
{
    Enter(0, "236");
    for (int f = 1; f <= 6; ++f) {
        Enter(0, "5");
        EXPECT_EQ(Player[0].Command_Flags[13], 1) << f;
    }
    Enter(0, "5");
    EXPECT_EQ(Player[0].Command_Flags[13], 0);
}

TEST_F(Input_Test, a_flag_lives_while_its_motion_stays_at_the_head)
{
    Enter(0, "236");
    for (int f = 0; f < 10; ++f) Enter(0, "6");
    for (int f = 1; f <= 6; ++f) Enter(0, "5");
    EXPECT_EQ(Player[0].Command_Flags[13], 1);
    Enter(0, "5");
    EXPECT_EQ(Player[0].Command_Flags[13], 0);
}

// ---- Charges ----

// The ready values count down in the fight update while their charge is 0; this stands in for it.
void Charge_Upkeep()
{
    for (Player_Slot* p : {&Player[0], &Player[1]}) {
        if (p->Back_Charge == 0 && p->Back_Ready > 0) --p->Back_Ready;
        if (p->Down_Charge == 0 && p->Down_Ready > 0) --p->Down_Ready;
    }
}

void Enter_With_Upkeep(int row, const std::string& dirs)
{
    for (char c : dirs) {
        Hold(row, c - '0');
        Frame();
        Charge_Upkeep();
    }
}

TEST_F(Input_Test, a_back_charge_needs_37_frames)
{
    for (int f = 0; f < 36; ++f) Enter(0, "4");
    EXPECT_EQ(Player[0].Back_Charge, 36);
    EXPECT_EQ(Player[0].Back_Ready, 0);
    Enter(0, "4");
    EXPECT_EQ(Player[0].Back_Charge, 37);
    EXPECT_EQ(Player[0].Back_Ready, 6);
    EXPECT_EQ(Player[0].Command_Flags[12], 1);
    for (int f = 0; f < 20; ++f) Enter(0, "4");
    EXPECT_EQ(Player[0].Back_Charge, 37);
    EXPECT_EQ(Player[0].Back_Ready, 6);
}

// Back is the side away from the opponent: right for row 1, and the down-back diagonals count for both.
TEST_F(Input_Test, back_and_down_charges_follow_the_facing)
{
    for (int f = 0; f < 10; ++f) Enter(1, "3");
    EXPECT_EQ(Player[1].Back_Charge, 10);
    EXPECT_EQ(Player[1].Down_Charge, 10);
    for (int f = 0; f < 10; ++f) Enter(1, "9");
    EXPECT_EQ(Player[1].Back_Charge, 20);
    EXPECT_EQ(Player[1].Down_Charge, 0);
    Enter(1, "4");
    EXPECT_EQ(Player[1].Back_Charge, 0);
    for (int f = 0; f < 5; ++f) Enter(0, "1");
    EXPECT_EQ(Player[0].Back_Charge, 5);
    EXPECT_EQ(Player[0].Down_Charge, 5);
}

TEST_F(Input_Test, down_forward_neither_raises_nor_clears_the_down_charge)
{
    for (int f = 0; f < 10; ++f) Enter(0, "2");
    for (int f = 0; f < 5; ++f) Enter(0, "3");
    EXPECT_EQ(Player[0].Down_Charge, 10);
    Enter(0, "6");
    EXPECT_EQ(Player[0].Down_Charge, 0);
}

class charge_release : public Input_Test, public ::testing::WithParamInterface<int> {};

// Forward within the ready frames after letting go of a full back charge sets flag 11.
TEST_P(charge_release, forward_after_neutral_frames)
{
    const int neutral = GetParam();
    for (int f = 0; f < 37; ++f) Enter_With_Upkeep(0, "4");
    for (int f = 0; f < neutral; ++f) Enter_With_Upkeep(0, "5");
    Enter_With_Upkeep(0, "6");
    EXPECT_EQ(Player[0].Command_Flags[11], neutral <= 5 ? 1 : 0) << neutral;
}

INSTANTIATE_TEST_SUITE_P(table, charge_release, ::testing::Values(0, 1, 5, 6, 7));

TEST_F(Input_Test, a_down_charge_then_up_sets_flag_9)
{
    for (int f = 0; f < 37; ++f) Enter_With_Upkeep(0, "2");
    Enter_With_Upkeep(0, "9");
    EXPECT_EQ(Player[0].Command_Flags[9], 1);
    SetUp();
    for (int f = 0; f < 37; ++f) Enter_With_Upkeep(1, "2");
    Enter_With_Upkeep(1, "7"); // up-forward for row 1
    EXPECT_EQ(Player[1].Command_Flags[9], 1);
    SetUp();
    for (int f = 0; f < 36; ++f) Enter_With_Upkeep(0, "2");
    Enter_With_Upkeep(0, "8");
    EXPECT_EQ(Player[0].Command_Flags[9], 0);
}

// ---- Check_Command ----

struct Check_Case {
    int code;
    int flag;         // the flag set, 0 for none
    int hold;         // the direction held (numpad), 5 for none
    int expected;
};

class check_command : public Input_Test, public ::testing::WithParamInterface<Check_Case> {};

TEST_P(check_command, reads_the_flag_of_the_move_s_code)
{
    const Check_Case c = GetParam();
    Row(0, SP_3).Command = c.code;
    Player[0].Command_Flags[c.flag] = c.flag != 0;
    Hold(0, c.hold);
    EXPECT_EQ(Check_Command(0, SP_3), c.expected) << "code " << c.code << " flag " << c.flag;
    Player[0].Action = SP_3;
    EXPECT_EQ(Check_Command(0, SP_3), 0) << "the action being performed";
}

INSTANTIATE_TEST_SUITE_P(table, check_command, ::testing::Values(
    Check_Case{1, 1, 5, 1}, Check_Case{3, 3, 5, 1}, Check_Case{4, 4, 5, 1}, Check_Case{5, 5, 5, 1},
    Check_Case{6, 6, 5, 1}, Check_Case{7, 7, 5, 1}, Check_Case{8, 8, 5, 1}, Check_Case{9, 9, 5, 1},
    Check_Case{11, 11, 5, 1}, Check_Case{12, 12, 5, 1}, Check_Case{7, 8, 5, 0}, Check_Case{13, 13, 5, 1},
    Check_Case{13, 5, 5, 1}, Check_Case{13, 6, 5, 0}, Check_Case{14, 14, 5, 1}, Check_Case{14, 6, 5, 1},
    Check_Case{14, 5, 5, 0}, Check_Case{15, 0, 3, 1}, Check_Case{15, 0, 2, 0}, Check_Case{15, 0, 1, 0},
    Check_Case{16, 0, 6, 1}, Check_Case{16, 0, 3, 1}, Check_Case{16, 0, 4, 0}, Check_Case{2, 2, 5, 0},
    Check_Case{10, 10, 5, 0}, Check_Case{0, 0, 6, 0}));

// ---- Throw escape ----

// Row `thrower` has just started a forward throw on the other row.
void Start_Throw_By(int thrower)
{
    Player[thrower].Action = SLOW;
    Player[thrower].Escape_Window = 7;
    Player[thrower].Escape_Latch = 1;
    Player[thrower].Throw_Lock = Player[1 - thrower].Throw_Lock = 1;
    Player[1 - thrower].Action = STAND;
}

bool Escaped()
{
    return Player[0].Action == DAM && Player[1].Action == DAM;
}

struct Human_Escape_Case {
    const char* name;
    int escaper;
    int frames_late; // frames of the throw before the escape input
    bool button;
    bool forward;
    bool escaped;
};

class human_throw_escape : public Input_Test, public ::testing::WithParamInterface<Human_Escape_Case> {};

TEST_P(human_throw_escape, needs_the_third_button_and_forward_in_the_window)
{
    const Human_Escape_Case c = GetParam();
    Start_Throw_By(1 - c.escaper);
    for (int f = 0; f < c.frames_late; ++f) Frame();
    input::Button(c.escaper, 2, c.button);
    if (c.forward) Hold(c.escaper, Player[c.escaper].Facing == 1 ? 6 : 4);
    Frame();
    EXPECT_EQ(Escaped(), c.escaped) << c.name;
    if (c.escaped) {
        for (const Player_Slot& p : {Player[0], Player[1]}) {
            EXPECT_FLOAT_EQ(p.Motion_Rate, 1.4f);
            EXPECT_EQ(p.Cancel_Lock, 1);
            EXPECT_EQ(p.Action_Lock, 1);
            EXPECT_EQ(p.Attack_Flag, 1);
            EXPECT_EQ(p.Throw_Lock, 0);
            EXPECT_EQ(p.Motion_Pos, 0.0f);
        }
    }
    EXPECT_EQ(Player[c.escaper].Escape_Latch, c.button ? 1 : 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(table, human_throw_escape, ::testing::Values(
    Human_Escape_Case{"row 1 at once", 1, 0, true, true, true},
    Human_Escape_Case{"row 0 at once", 0, 0, true, true, true},
    Human_Escape_Case{"button without forward", 1, 0, true, false, false},
    Human_Escape_Case{"forward without button", 1, 0, false, true, false},
    // both rows get the whole window of seven frames, whichever row is read first
    Human_Escape_Case{"row 1 on the window's last frame", 1, 6, true, true, true},
    Human_Escape_Case{"row 1 after the window", 1, 7, true, true, false},
    Human_Escape_Case{"row 0 on the window's last frame", 0, 6, true, true, true},
    Human_Escape_Case{"row 0 after the window", 0, 7, true, true, false}));

TEST_F(Input_Test, an_avoiding_row_does_not_escape)
{
    Start_Throw_By(0);
    Player[1].Avoid_Flag = 1;
    input::Button(1, 2, true);
    Hold(1, 4);
    Frame();
    EXPECT_FALSE(Escaped());
    EXPECT_EQ(Player[1].Escape_Latch, 0);
    EXPECT_EQ(Player[1].Escape_Grace, 0);
}

TEST_F(Input_Test, training_has_no_throw_escape)
{
    Game_Mode = 2;
    Start_Throw_By(0);
    input::Button(1, 2, true);
    Hold(1, 4);
    Frame();
    EXPECT_FALSE(Escaped());
    EXPECT_EQ(Player[0].Escape_Window, 7);
}

// The computer tries each throw once. Its own latch is set on every frame it looks, so a test of that
// latch could never let it escape.
int Cpu_Escapes_Of(int difficulty, int throws)
{
    Difficulty = difficulty;
    Cpu_Flag[1] = 1;
    int escaped = 0;
    for (int t = 0; t < throws; ++t) {
        Start_Throw_By(0);
        for (int f = 0; f < 8; ++f) Frame();
        escaped += Escaped();
        Player[0].Action = Player[1].Action = STAND;
        Frame();
    }
    return escaped;
}

TEST_F(Input_Test, the_computer_escapes_by_difficulty)
{
    constexpr int throws = 300;
    int escapes[5];
    for (int d = 0; d <= 4; ++d) {
        SetUp();
        Seed_Rand(20261219);
        escapes[d] = Cpu_Escapes_Of(d, throws);
    }
    EXPECT_EQ(escapes[0], 0);
    EXPECT_EQ(escapes[1], 0);
    EXPECT_GT(escapes[2], 0);
    for (int d = 3; d <= 4; ++d) {
        EXPECT_GT(escapes[d], throws * 2 / 5) << d;
        EXPECT_LT(escapes[d], throws * 4 / 5) << d;
        EXPECT_GT(escapes[d], escapes[2] * 2) << d;
    }
}

TEST_F(Input_Test, the_computer_draws_once_per_throw)
{
    Seed_Rand(99);
    Cpu_Flag[1] = 1;
    Difficulty = 3;
    Start_Throw_By(0);
    for (int f = 0; f < 8; ++f) Frame();
    const int after = Rand_N(1000);
    Seed_Rand(99);
    const bool drawn_escape = Rand_N(10) >= 4;
    EXPECT_EQ(Rand_N(1000), after);
    EXPECT_EQ(Escaped(), drawn_escape);
}

// ---- Just guard ----

struct Guard_Step {
    bool back;
    int latch, timer;
};

TEST_F(Input_Test, just_guard_latch_states)
{
    // A tap of back arms the latch for 8 frames, then it cools down for 5; a second tap meanwhile is lost.
    const Guard_Step steps[] = {
        {true, 1, 8},  {false, 1, 7}, {false, 1, 6}, {false, 1, 5}, {false, 1, 4}, {false, 1, 3},
        {false, 1, 2}, {false, 1, 1}, {false, 2, 5}, {false, 2, 4}, {false, 2, 3}, {false, 2, 2},
        {true, 2, 1},  {false, 0, 0}, {true, 1, 8},  {true, 1, 7},  {true, 1, 6},
    };
    int frame = 0;
    for (const Guard_Step& s : steps) {
        Hold(1, s.back ? 6 : 5);
        Frame();
        EXPECT_EQ(Player[1].Just_Guard_Latch, s.latch) << frame;
        EXPECT_EQ(Player[1].Just_Guard_Timer, s.timer) << frame;
        EXPECT_EQ(Player[1].Back_Held, s.back ? 1 : 0) << frame;
        ++frame;
    }
}

TEST_F(Input_Test, back_held_through_the_cool_down_does_not_arm_again)
{
    for (int f = 0; f < 30; ++f) Enter(0, "4");
    EXPECT_EQ(Player[0].Just_Guard_Latch, 0);
    Enter(0, "6");
    EXPECT_EQ(Player[0].Just_Guard_Latch, 0);
    Enter(0, "1");
    EXPECT_EQ(Player[0].Just_Guard_Latch, 1);
}

// ---- Training display and character 27 ----

TEST_F(Input_Test, training_lists_player_1_s_directions)
{
    Game_Mode = 2;
    Enter(0, "2366");
    EXPECT_EQ(Train_Dirs[0], 6);
    EXPECT_EQ(Train_Dirs[1], 3);
    EXPECT_EQ(Train_Dirs[2], 2);
    EXPECT_EQ(Train_Dirs[3], 0);
    Game_Mode = 1;
    Enter(0, "4");
    EXPECT_EQ(Train_Dirs[0], 6);
}

class Sp10_Test : public Input_Test {
protected:
    void SetUp() override
    {
        Input_Test::SetUp();
        for (Attack_Data_Record& r : Attack_Data[27]) r = Attack_Data_Record{};
        Row(27, SP_10).Command = 13;
        Row(27, SP_10).Button = 3;
        Player[0].Char_No = 27;
        Enter(0, "236");
        input::Button(0, 3, true);
    }
};

TEST_F(Sp10_Test, starts_on_the_fourth_button)
{
    EXPECT_EQ(Key_C27_Sp10(), 1);
    EXPECT_EQ(Player[0].Action, SP_10);
    EXPECT_EQ(Button_Latch[3][0], 1);
}

TEST_F(Sp10_Test, needs_the_latch_free_and_the_round_unlocked)
{
    Button_Latch[3][0] = 1;
    Key_C27_Sp10();
    EXPECT_EQ(Player[0].Action, STAND);
    Button_Latch[3][0] = 0;
    Player[0].Cancel_Lock = 1;
    Key_C27_Sp10();
    EXPECT_EQ(Player[0].Action, STAND);
    Player[0].Cancel_Lock = 0;
    Player[0].Hit_State = 2;
    Key_C27_Sp10();
    EXPECT_EQ(Player[0].Action, STAND);
}

TEST_F(Sp10_Test, does_nothing_offline_without_a_keyboard)
{
    Input_Scripted = 0;
    ASSERT_EQ(Keyboard_Device, nullptr);
    Script_Input[0].Key[7] = 1;
    Key_C27_Sp10();
    EXPECT_EQ(Player[0].Action, STAND);
}

// ---- The devices offline ----

TEST_F(Input_Test, offline_devices_map_through_the_settings)
{
    Input_Scripted = 0;
    ASSERT_EQ(Keyboard_Device, nullptr); // nothing is polled: the states below stand
    int keys[8][2], pads[2][8];
    std::memcpy(keys, Key_Config, sizeof keys);
    std::memcpy(pads, Pad_Config, sizeof pads);
    std::memset(Key_State, 0, sizeof Key_State);
    Pad_State[0] = Pad_State[1] = host::pad_state{};
    Key_Config[1][0] = 31;   // row 0's down key
    Key_Config[4][1] = 45;   // row 1's first button key
    Pad_Config[0][2] = 5;    // row 0's third button on pad button 5
    Pad_Config[1][3] = 900;  // a pad button that does not exist reads up
    Key_Config[0][1] = -7;   // and so does a key code outside the keys
    Key_State[31] = 0x80;
    Key_State[45] = 0x80;
    Pad_State[0].buttons[5] = 0x80;
    Pad_State[1].x = -1000;
    Frame();
    EXPECT_EQ(Player[0].Dir_History[0], 2);
    EXPECT_EQ(Player[1].Dir_History[0], 4);
    EXPECT_EQ(Button_Down(0, 2), 1);
    EXPECT_EQ(Button_Down(0, 0), 0);
    EXPECT_EQ(Button_Down(1, 0), 1);
    EXPECT_EQ(Button_Down(1, 3), 0);
    EXPECT_EQ(Dir_Key_Down(1, Stick_Up), 0);
    std::memset(Key_State, 0, sizeof Key_State);
    Pad_State[0] = Pad_State[1] = host::pad_state{};
    std::memcpy(Key_Config, keys, sizeof keys);
    std::memcpy(Pad_Config, pads, sizeof pads);
}

// A button is free only when the whole values of its pad button and its key are 0: a value without the
// down bit is neither down nor free.
TEST_F(Input_Test, a_button_is_free_only_when_pad_and_key_read_exactly_zero)
{
    struct Case {
        int pad, key, want_down, want_free;
    } const cases[] = {{0, 0, 0, 1}, {0x80, 0, 1, 0}, {0, 0x80, 1, 0}, {0x01, 0, 0, 0}, {0, 0x7F, 0, 0}, {0xFF, 0xFF, 1, 0}};
    int keys[8][2], pads[2][8];
    std::memcpy(keys, Key_Config, sizeof keys);
    std::memcpy(pads, Pad_Config, sizeof pads);
    Key_Config[4 + 1][1] = 46;
    Pad_Config[1][1] = 7;
    for (const Case& c : cases) {
        // The devices offline.
        Input_Scripted = 0;
        Net_Mode = 0;
        Pad_State[1].buttons[7] = static_cast<std::uint8_t>(c.pad);
        Key_State[46] = static_cast<unsigned char>(c.key);
        EXPECT_EQ(Button_Down(1, 1), c.want_down) << c.pad << " " << c.key;
        EXPECT_EQ(Button_Free(1, 1), c.want_free) << c.pad << " " << c.key;
        Pad_State[1] = host::pad_state{};
        Key_State[46] = 0;
        // Row 1's input record in a network match: the pad's button 1 in slot 3, its key in slot 11.
        Net_Mode = 1;
        std::snprintf(Input_P2.Slot[3], Net_Slot_Size, "%d", c.pad);
        std::snprintf(Input_P2.Slot[11], Net_Slot_Size, "%d", c.key);
        EXPECT_EQ(Button_Down(1, 1), c.want_down) << "record " << c.pad << " " << c.key;
        EXPECT_EQ(Button_Free(1, 1), c.want_free) << "record " << c.pad << " " << c.key;
        EXPECT_EQ(Button_Free(0, 1), 1); // the other row's record is its own
        std::memset(&Input_P2, 0, sizeof Input_P2);
        Net_Mode = 0;
    }
    // A button the settings map to no pad button or key reads free.
    Key_Config[4 + 1][1] = 300;
    Pad_Config[1][1] = -1;
    EXPECT_EQ(Button_Free(1, 1), 1);
    std::memcpy(Key_Config, keys, sizeof keys);
    std::memcpy(Pad_Config, pads, sizeof pads);
    // A script's keys are up or down.
    Input_Scripted = 1;
    Script_Input[1].Key[4 + 1] = 1;
    EXPECT_EQ(Button_Free(1, 1), 0);
    Script_Input[1].Key[4 + 1] = 0;
    EXPECT_EQ(Button_Free(1, 1), 1);
}

} // namespace

namespace {

// While the keyboard cannot be read (the window in the background) the history and the direction
// flags stand still; the command flags still age and the fight rules still run.
TEST_F(Input_Test, a_failed_device_read_leaves_the_history_alone)
{
    Enter(0, "2");
    Player[0].Command_Flags[13] = 1;
    Player[0].Command_Timers[13] = 1;
    Input_Scripted = 0;
    Keyboard_Device = host::keyboard::create(); // never acquired: every read fails
    Pad_State[0].x = 1000;
    Frame();
    Keyboard_Device.reset();
    Pad_State[0] = host::pad_state{};
    EXPECT_EQ(Player[0].Dir_History[0], 2);
    EXPECT_EQ(Stick_Dir[0][Stick_Right], 0);
    EXPECT_EQ(Player[0].Command_Timers[13], 0);
    EXPECT_EQ(Hist_Idle_Timer[0], 5);
}

} // namespace
