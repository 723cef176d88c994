// Character select and the order screen: the grid cursor, the secret command and the hidden
// characters, decisions and their colours, the cancel, the hand-over of each mode, the computer's
// arcade opponents and the team order.
#include "scene_fixtures.h"

#include "match/match.h"
#include "platform/platform.h"
#include "scenes/scenes.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

using namespace scene_test;

namespace {

// Slots passed to Menu_Se since the last SetUp, in call order. Tests compare the whole sequence,
// so an extra sound fails them just as a lost one does.
std::vector<int> Sounds;

// The values index Script_Input[row].Key, so their order has to stay that of the key table.
enum Key { Up, Down, Left, Right, Button_0, Button_1, Button_2, Button_3 };

// Drives the select scene frame by frame through scripted keys. The state is all in globals, and
// several tests call SetUp again between cases, so it has to work on a half-finished selection as
// well as at the start.
class Select : public ::testing::Test {
protected:
    void SetUp() override
    {
        Reset_Fight();
        Sounds.clear();
        Menu_Se = [](int slot) { Sounds.push_back(slot); };
        Input_Scripted = 1;
        std::memset(Script_Input, 0, sizeof Script_Input);
        Net_Mode = 0;
        Show_All = 0;
        Difficulty = 1;
        Game_Mode = 1;
        // A fixed seed keeps random draws the same from run to run.
        Seed_Rand(7);
        Init_Char_Select();
        // The selection counts as still running while this stays 5; a completed one hands over to
        // scene 6.
        Scene_No = 5;
    }
    void TearDown() override
    {
        // The recording lambda would otherwise go on filling Sounds during other suites' tests.
        Menu_Se = Play_Se;
        Input_Scripted = 0;
        Show_All = 0;
        std::memset(Script_Input, 0, sizeof Script_Input);
        Reset_Fight();
    }
    // Turns row 1 into the computer's side. Call it after SetUp, which sets Game_Mode back to 1.
    static void Arcade()
    {
        Cpu_Flag[1] = 1;
        Game_Mode = 0;
        Team_Flag = 0;
    }
    // One frame with the key down, one with it up.
    static void Tap(Key k, int row = 0)
    {
        // The frame with the key up separates two taps of the same key, so that Up, Up reads as
        // two moves. Anything that advances per frame therefore moves two steps in one Tap.
        Script_Input[row].Key[k] = 1;
        Scene_Char_Select();
        Script_Input[row].Key[k] = 0;
        Scene_Char_Select();
    }
    static void Frames(int n)
    {
        for (int i = 0; i < n; ++i) Scene_Char_Select();
    }
    // Decides the cell under the cursor in a colour (decide buttons 0, 2, 3), optionally with
    // button 1 held, and lets the pick back away.
    static void Decide(int row, int colour, bool hidden = false)
    {
        // Colour 0, 1 or 2 picks its button by index; Button_1 is left out because it is the
        // modifier for hidden characters.
        const Key button[3] = {Button_0, Button_2, Button_3};
        // Goes down in the same frame as the decide button, so both are seen together when the
        // decision is made.
        Script_Input[row].Key[Button_1] = hidden ? 1 : 0;
        Script_Input[row].Key[button[colour]] = 1;
        Scene_Char_Select();
        // Let go after a single frame: a decide button that stays down through the wait earns the
        // alternative colour instead.
        Script_Input[row].Key[button[colour]] = 0;
        Script_Input[row].Key[Button_1] = 0;
        // Long enough for Select_State to go from 1, decided, to 2, the pick gone from the screen.
        Frames(80);
    }
};

// ---- The grid ----

struct Move_Case {
    // show_all chooses the grid: off, 4 columns by 7 rows with cells 0 to 27; on, 5 columns by 9
    // rows with cells 0 to 44.
    int show_all, from;
    Key key;
    int to;
};

// A move off an edge comes back in the same row or column. In the small grid, Right from 27 gives
// 24, the start of its row, and Down from 26 gives 2, the top of its column. In the large one, Up
// from 2 gives 42.
TEST_F(Select, CursorMovesWrapInsideTheGrid)
{
    const Move_Case cases[] = {
        {0, 27, Right, 24}, {0, 26, Down, 2}, {0, 1, Up, 25}, {0, 4, Left, 7},  {0, 5, Left, 4},
        {0, 0, Right, 1},   {1, 44, Right, 40}, {1, 2, Up, 42}, {1, 44, Down, 4}, {1, 40, Left, 44},
        // A pick from the larger grid, kept after the option was switched off, moves from cell 0.
        {0, 44, Up, 24},
    };
    for (const Move_Case& c : cases) {
        Show_All = c.show_all;
        Player[0].Char_No = c.from;
        Player[0].Scene_Values[Cursor_Pos] = 440;
        // From 0 the value reads -760 after Tap: the move puts it at -800, and the two frames add
        // 20 each.
        Player[0].Scene_Values[Cursor_Pos + 2] = 0;
        Tap(c.key);
        EXPECT_EQ(Player[0].Char_No, c.to) << c.from << " key " << c.key << " show_all " << c.show_all;
        // The pick slides in again.
        EXPECT_EQ(Player[0].Scene_Values[Cursor_Pos + 2], -800 + 2 * 20);
    }
    // Sounds is not cleared between the cases, so this covers the whole table: moving the cursor
    // is silent.
    EXPECT_TRUE(Sounds.empty());
}

// Select_Cycle follows the command. Arriving on cell 12 from elsewhere arms it with -1, and the
// correct moves then count it up to 8, the state that opens characters 38 and 40 in the
// hidden-character cases.
TEST_F(Select, SecretCommandCountsOnlyTheExpectedMoves)
{
    Show_All = 1;
    Player[0].Char_No = 7;
    Tap(Right); // onto 8: nothing special
    EXPECT_EQ(Player[0].Select_Cycle, 0);
    // In the five-wide grid Up from 17 lands on 17 - 5 = 12.
    Player[0].Char_No = 17;
    Tap(Up); // onto 12
    EXPECT_EQ(Player[0].Select_Cycle, -1);
    // From 12 the cursor runs over 7, 2, 7, 12, 11, 10, 11 and 12. It passes cell 12 again at
    // states 4 and 8, which must not arm the command anew. It also ends on 12, the cell from which
    // 38 is decided.
    const struct {
        Key key;
        int state;
    } steps[] = {{Up, 1}, {Up, 2}, {Down, 3}, {Down, 4}, {Left, 5}, {Left, 6}, {Right, 7}, {Right, 8}};
    for (auto s : steps) {
        Tap(s.key);
        EXPECT_EQ(Player[0].Select_Cycle, s.state) << "after key " << s.key;
    }
    // A wrong move starts over.
    Tap(Up);
    // The state falls to 0, not to the -1 that arriving on cell 12 gave.
    EXPECT_EQ(Player[0].Select_Cycle, 0);
}

// ---- Decisions ----

struct Hidden_Case {
    // The cell under the cursor, the Select_Cycle state and the grid option before the decision;
    // decided is the character that results.
    int cell, secret, show_all;
    bool button_1;
    int decided;
};

// Button 1 swaps the cell's character for a hidden one, and a completed command can change which:
// cell 12 gives 31 in state 0 but 38 in state 8. Without the button, 25 stays 25.
TEST_F(Select, HiddenCharactersBehindButtonOne)
{
    const Hidden_Case cases[] = {
        {25, 0, 0, true, 30}, {25, 0, 0, false, 25}, {12, 0, 0, true, 31}, {12, 8, 0, true, 38},
        {27, 8, 0, true, 40}, {27, 0, 0, true, 28},  {28, 9, 1, true, 43}, {0, 0, 0, true, 41},
        // All shown: only after the secret command.
        {25, 0, 1, true, 25}, {12, 8, 1, true, 38},
    };
    for (const Hidden_Case& c : cases) {
        // Comes before the case's own values because it sets Show_All back to 0.
        SetUp();
        Show_All = c.show_all;
        Player[0].Char_No = c.cell;
        Player[0].Select_Cycle = c.secret;
        Decide(0, 0, c.button_1);
        EXPECT_EQ(Player[0].Char_No, c.decided) << "cell " << c.cell << " secret " << c.secret;
        EXPECT_EQ(Player[0].Select_State, 2);
    }
}

// Cell 35 lies inside the large grid, yet the decide button leaves the row undecided and makes no
// sound, where an accepted decision plays slot 9.
TEST_F(Select, HiddenCellCannotBeDecided)
{
    Show_All = 1;
    Player[0].Char_No = 35;
    Decide(0, 0);
    EXPECT_EQ(Player[0].Select_State, 0);
    EXPECT_TRUE(Sounds.empty());
}

TEST_F(Select, SameCharacterInSameColourGetsAnother)
{
    // The colour both rows ask for, then the one row 1 is given. Row 0 decides first and keeps its
    // choice; the second row moves to colour 1 if 0 is taken and to 0 otherwise.
    const int cases[3][2] = {{0, 1}, {1, 0}, {2, 0}};
    for (const auto& c : cases) {
        SetUp();
        Player[0].Char_No = Player[1].Char_No = 5;
        Decide(0, c[0]);
        Decide(1, c[0]);
        EXPECT_EQ(Player[0].Variant, c[0]);
        EXPECT_EQ(Player[1].Variant, c[1]) << "colour " << c[0];
        // Holds the colour asked for, even though row 1 has just been given c[1].
        EXPECT_EQ(Last_Pick_Color, c[0]);
    }
}

TEST_F(Select, ColourClashCheckedAgainAfterTheHiddenMapping)
{
    // With all cells shown, row 0 can decide 30 directly. The option then goes off so that row 1
    // has to reach 30 through button 1.
    Player[0].Char_No = 30;
    Show_All = 1;
    Decide(0, 0);
    Show_All = 0;
    ASSERT_EQ(Player[0].Char_No, 30);
    // Row 1 stands on 25 and reaches 30 with button 1: the same character in the same colour.
    Player[1].Char_No = 25;
    // When the button goes down the rows stand on 30 and 25, which is no clash. It appears once 25
    // has become 30, so a check made before the mapping alone would let both have colour 0.
    Decide(1, 0, true);
    ASSERT_EQ(Player[1].Char_No, 30);
    EXPECT_EQ(Player[1].Variant, 1);
    // Team_Order holds three characters and then their three colours, so entry 3 is the colour of
    // entry 0 and has to change along with Variant.
    EXPECT_EQ(Player[1].Team_Order[3], 1);
}

// Several characters share a way back: 28, 40 and 43 all return to cell 27, and 31 and 38 to 12.
// Characters with a cell of their own in the small grid, such as 5, are left alone.
TEST_F(Select, FixHiddenCharMapsBackToTheReachingCell)
{
    const int cases[][2] = {{43, 27}, {30, 25}, {28, 27}, {29, 17}, {31, 12}, {32, 20}, {33, 10}, {34, 3},
                            {36, 8},  {37, 6},  {38, 12}, {40, 27}, {41, 0},  {5, 5},   {12, 12}};
    for (const auto& c : cases) {
        Player[0].Char_No = c[0];
        Fix_Hidden_Char(0);
        EXPECT_EQ(Player[0].Char_No, c[1]) << c[0];
    }
    // The large grid has a cell 43, so nothing needs mapping.
    Show_All = 1;
    Player[0].Char_No = 43;
    Fix_Hidden_Char(0);
    EXPECT_EQ(Player[0].Char_No, 43);
}

TEST_F(Select, HeldDecideButtonGivesTheAlternativeColour)
{
    Player[0].Char_No = 5;
    // Stays down through all 80 frames, unlike in Decide.
    Script_Input[0].Key[Button_0] = 1;
    Frames(80);
    EXPECT_EQ(Player[0].Select_State, 2);
    EXPECT_EQ(Player[0].Alt_Folder, 1);
    // 9 sounds at the decision, 13 when the held button earns the alternative colour.
    EXPECT_EQ(Sounds, (std::vector<int>{9, 13}));
    // Released early: the ordinary colour.
    SetUp();
    Player[0].Char_No = 5;
    Decide(0, 0);
    EXPECT_EQ(Player[0].Alt_Folder, 0);
    EXPECT_EQ(Sounds, (std::vector<int>{9}));
}

// ---- Modes ----

TEST_F(Select, SingleArcadePlayerPicksTheFirstOpponent)
{
    Arcade();
    Player[0].Char_No = 5;
    Decide(0, 0);
    ASSERT_EQ(Player[0].Select_State, 2);
    // The same controls now move row 1.
    Player[1].Char_No = 13;
    // These are still row 0's keys. Row 1 goes up one row of four, from 13 to 9, while row 0's
    // pick stays.
    Tap(Up);
    EXPECT_EQ(Player[1].Char_No, 9);
    EXPECT_EQ(Player[0].Char_No, 5);
    // A boss is refused, except those that may be met first.
    Player[1].Char_No = 12;
    Decide(0, 0);
    EXPECT_EQ(Player[1].Select_State, 0);
    // Set by hand, since 28 lies beyond the small grid's last cell, 27.
    Player[1].Char_No = 28;
    Decide(0, 1);
    EXPECT_EQ(Player[1].Select_State, 2);
    EXPECT_EQ(Scene_No, 6);
    // The hand-over itself records the chosen opponent as met and starts the ladder at stage 1.
    EXPECT_EQ(Met_List[28], 1);
    EXPECT_EQ(Arcade_Stage, 1);
}

TEST_F(Select, ReleaseIsCreditedToTheRowThatWasDecided)
{
    Arcade();
    Player[0].Char_No = 5;
    Player[1].Char_No = 2;
    Tap(Button_0); // row 0 decided, the button released at once
    ASSERT_EQ(Player[0].Select_State, 1);
    // Pressed again and held for the opponent while row 0 still backs away: not row 0's alternative colour.
    Script_Input[0].Key[Button_0] = 1;
    // Row 0 finishes backing away during these frames with the button down. The early release has
    // to be remembered for row 0, or this second press would look like one long hold.
    Frames(60);
    Script_Input[0].Key[Button_0] = 0;
    EXPECT_EQ(Player[1].Select_State, 2);
    EXPECT_EQ(Player[0].Alt_Folder, 0);
    EXPECT_EQ(Player[1].Alt_Folder, 0);
}

TEST_F(Select, CancelReturnsBothPicksInArcade)
{
    Arcade();
    Player[0].Char_No = 5;
    Decide(0, 0);
    ASSERT_EQ(Player[0].Select_State, 2);
    // Button 1 cancels when pressed alone; it selects hidden characters only together with a
    // decide button. One press frees both rows, so the player chooses again from the start.
    Tap(Button_1);
    EXPECT_EQ(Player[0].Select_State, 0);
    EXPECT_EQ(Player[1].Select_State, 0);
    EXPECT_EQ(Scene_No, 5);
}

TEST_F(Select, TeamVersusHandsOverOnlyWithThreePicksEach)
{
    Team_Flag = 1;
    const int picks[2][3] = {{1, 2, 3}, {4, 5, 6}};
    for (int k = 0; k < 3; ++k) {
        for (int row = 0; row < 2; ++row) {
            // Checked before each of the six decisions, so even five picks must not end the scene.
            EXPECT_EQ(Scene_No, 5) << "pick " << k;
            Player[row].Char_No = picks[row][k];
            // The third pick takes colour 2, which then has to appear in Team_Picks[5], after
            // three characters and two colours.
            Decide(row, k == 2 ? 2 : 0);
        }
    }
    EXPECT_EQ(Scene_No, 6);
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(Player[row].Pick_Count, 3);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(Player[row].Team_Picks[k], picks[row][k]);
        EXPECT_EQ(Player[row].Team_Picks[5], 2);
    }
}

TEST_F(Select, PeerF1ReturnsToTheTitle)
{
    Net_Mode = 2;
    std::memset(&Input_P1, 0, sizeof Input_P1);
    std::memset(&Input_P2, 0, sizeof Input_P2);
    // Slots hold numbers as text, so both sides start with "0" throughout and the value in P2's
    // slot 19 alone can cause the return.
    for (int s = 0; s < Net_Slot_Count; ++s) std::strcpy(Input_P1.Slot[s], "0");
    for (int s = 0; s < Net_Slot_Count; ++s) std::strcpy(Input_P2.Slot[s], "0");
    std::strcpy(Input_P2.Slot[19], "128");
    // Set beforehand so that the clearing can be seen.
    Opponent_Chosen = 1;
    Key_Char_Select();
    // TearDown has no line for Net_Mode, so the test puts it back itself.
    Net_Mode = 0;
    EXPECT_EQ(Scene_No, 0);
    EXPECT_EQ(Opponent_Chosen, 0);
}

// ---- The computer's side ----

class Opponent : public Select {
protected:
    // Row 1 becomes the computer's, with 9 as the opponent picked on the select screen. The base
    // SetUp has to run first because Arcade overrides its Game_Mode.
    void SetUp() override
    {
        Select::SetUp();
        Arcade();
        Player[0].Char_No = 5;
        Player[1].Char_No = 9;
        Last_Cell = 27;
    }
};

TEST_F(Opponent, RandomStagesNeverBringABossAMetOneOrTheHiddenCell)
{
    for (int n : {44, 3}) Met_List[n] = 1;
    Difficulty = 0;
    for (int run = 0; run < 300; ++run) {
        // Cycles through stages 2 to 7.
        Arcade_Stage = 2 + run % 6;
        Choose_Cpu_Side();
        const int c = Player[1].Char_No;
        ASSERT_LE(c, 27);
        ASSERT_EQ(Char_Boss[c], 0) << c;
        ASSERT_NE(c, 3);
        ASSERT_EQ(Met_List[c], 1);
        // Every draw marks its character as met, so without a fresh list 300 runs would use up the
        // roster. Character 3 stays marked to show that it is passed over.
        std::fill(std::begin(Met_List), std::end(Met_List), 0);
        Met_List[3] = 1;
    }
}

TEST_F(Opponent, DrawEndsWhenAlmostEveryoneIsMet)
{
    Arcade_Stage = 3;
    std::fill(std::begin(Met_List), std::end(Met_List), 1);
    // Leaves a single candidate, which the draw has to find. That draw marks 23 as met too, so the
    // second call starts with nobody left and must not loop forever.
    Met_List[23] = 0;
    Choose_Cpu_Side();
    EXPECT_EQ(Player[1].Char_No, 23);
    // Nobody left: the choice still ends and keeps the row's character.
    Choose_Cpu_Side();
    EXPECT_EQ(Player[1].Char_No, 23);
}

struct Ladder_Case {
    // allowed lists the acceptable opponents; difficulty 3 has two at stage 11, 30 and 36, and
    // either will do.
    int difficulty, stage;
    std::vector<int> allowed;
};

TEST_F(Opponent, FixedStagesOfTheLadder)
{
    const Ladder_Case cases[] = {
        {4, 2, {12}},  {4, 3, {15}},  {4, 9, {36}},  {4, 13, {43}},     {1, 8, {17}},
        {1, 10, {33}}, {3, 11, {30, 36}}, {1, 12, {40}}, {1, 13, {43}},
    };
    for (const Ladder_Case& c : cases) {
        Difficulty = c.difficulty;
        Arcade_Stage = c.stage;
        std::fill(std::begin(Met_List), std::end(Met_List), 0);
        Choose_Cpu_Side();
        EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), Player[1].Char_No), c.allowed.end())
            << "difficulty " << c.difficulty << " stage " << c.stage << " gave " << Player[1].Char_No;
    }
    // BOSS ONLY's stage 2 still marks the random draw as met.
    Difficulty = 4;
    Arcade_Stage = 2;
    std::fill(std::begin(Met_List), std::end(Met_List), 0);
    Choose_Cpu_Side();
    EXPECT_EQ(std::count(std::begin(Met_List), std::end(Met_List), 1), 1);
    // Stage 1 keeps the select-screen pick.
    Arcade_Stage = 1;
    Player[1].Char_No = 9;
    Choose_Cpu_Side();
    EXPECT_EQ(Player[1].Char_No, 9);
}

TEST_F(Opponent, SameCharacterAndColourChangesTheComputersColour)
{
    // The clashing colour and the computer's new one. Colour 2 gives way to 1 here, while a second
    // human player gets 0.
    const int cases[3][2] = {{0, 1}, {1, 0}, {2, 1}};
    for (const auto& c : cases) {
        // Stage 1 keeps the row's character, so the clash can be set up by hand.
        Arcade_Stage = 1;
        Player[0].Char_No = Player[1].Char_No = 9;
        Player[0].Variant = c[0];
        Last_Pick_Color = c[0];
        Choose_Cpu_Side();
        EXPECT_EQ(Player[1].Variant, c[1]) << c[0];
    }
}

TEST_F(Opponent, TeamArcadeFixedTeams)
{
    Team_Flag = 1;
    Arcade_Stage = 8;
    Choose_Cpu_Side();
    EXPECT_EQ(Player[1].Team_Order[0], 12);
    EXPECT_EQ(Player[1].Team_Order[1], 31);
    EXPECT_EQ(Player[1].Team_Order[2], 27);
    EXPECT_EQ(Player[1].Char_No, 12);
    for (int k = 0; k < 3; ++k) {
        // The team is written to both arrays, and Char_No is its first fighter. The colours are
        // checked for their range 0 to 2 rather than for exact values.
        EXPECT_EQ(Player[1].Team_Picks[k], Player[1].Team_Order[k]);
        EXPECT_GE(Player[1].Team_Order[3 + k], 0);
        EXPECT_LE(Player[1].Team_Order[3 + k], 2);
    }
}

// ---- The team order ----

class Order : public Select {
protected:
    void SetUp() override
    {
        Select::SetUp();
        Team_Flag = 1;
        Cpu_Flag[1] = 1;
        // Characters 20, 21 and 22 with colours 0, 1 and 2. All differ, so a colour that parts
        // from its character shows up.
        const int picks[6] = {20, 21, 22, 0, 1, 2};
        std::copy(std::begin(picks), std::end(picks), Player[0].Team_Picks);
        std::copy(std::begin(picks), std::end(picks), Player[0].Team_Order);
    }
    // Calls the key handler directly, without the scene's fade and countdown. The second call,
    // with the key up, lets the next press count.
    static void Press(Key k)
    {
        Script_Input[0].Key[k] = 1;
        Key_Order_Select();
        Script_Input[0].Key[k] = 0;
        Key_Order_Select();
    }
};

TEST_F(Order, ButtonsPlaceThePicksInFightingOrder)
{
    Press(Button_2);
    Press(Button_0);
    Press(Button_0); // already placed: nothing, no sound
    Press(Button_1);
    EXPECT_EQ(Player[0].Order_Count, 3);
    // Button k places pick k: 22, then 20, then 21, with their colours 2, 0 and 1 moving along.
    EXPECT_EQ(std::vector<int>(Player[0].Team_Order, Player[0].Team_Order + 6), (std::vector<int>{22, 20, 21, 2, 0, 1}));
    // Marks are stored by pick, not by position: pick 0 fights second, pick 1 third and pick 2
    // first.
    EXPECT_EQ(std::vector<int>(Player[0].Order_Marks, Player[0].Order_Marks + 3), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(Sounds, (std::vector<int>{9, 9, 9}));
}

TEST_F(Order, SpecialButtonKeepsThePickOrder)
{
    Press(Button_1);
    // Drops the placement of 21 and completes the order at once, as picked.
    Press(Button_3);
    EXPECT_EQ(Player[0].Order_Count, 3);
    EXPECT_EQ(std::vector<int>(Player[0].Team_Order, Player[0].Team_Order + 6), (std::vector<int>{20, 21, 22, 0, 1, 2}));
    EXPECT_EQ(std::vector<int>(Player[0].Order_Marks, Player[0].Order_Marks + 3), (std::vector<int>{1, 2, 3}));
}

TEST_F(Order, SceneWaitsInWholePeriodsUntilTheOrderIsComplete)
{
    Arcade_Stage = 1;
    // Starts with the fade finished, so the frames counted below are waiting periods alone.
    Order_Fade = 255;
    Order_Countdown = 0;
    Scene_No = 6;
    int frames = 0;
    while (Scene_No == 6 && frames < 71 * 3) {
        // The order is completed in the middle of the second period of 71 frames, and the scene
        // still leaves at its end, frame 142. The loop's limit of three periods stops a scene that
        // never leaves.
        if (frames == 100) Script_Input[0].Key[Button_3] = 1;
        Scene_Order_Select();
        ++frames;
    }
    EXPECT_EQ(Scene_No, 2);
    EXPECT_EQ(frames, 71 * 2);
    EXPECT_EQ(First_Order_Flag, 0);
}

TEST_F(Order, FirstVisitFadesInSingleLoadsInTheFirstFrameLater)
{
    // Without teams there is nothing to order, so the scene leaves without a key press.
    Team_Flag = 0;
    Arcade_Stage = 1;
    Order_Fade = 0;
    Order_Countdown = 0;
    Scene_No = 6;
    int frames = 0;
    while (Scene_No == 6 && frames < 400) {
        Scene_Order_Select();
        ++frames;
    }
    // 198 frames: 128 for the fade and 70 more of waiting.
    EXPECT_EQ(frames, 128 + 70);
    EXPECT_EQ(Player[0].Pack_Ok, 1);
    EXPECT_EQ(Player[1].Pack_Ok, 1);
    // Order_Fade is not reset, so the second visit has no fade and takes one period of 71 frames.
    Scene_No = 6;
    Opponent_Chosen = 0;
    frames = 0;
    while (Scene_No == 6 && frames < 400) {
        Scene_Order_Select();
        ++frames;
    }
    EXPECT_EQ(frames, 71);
}

} // namespace
