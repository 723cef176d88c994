// The menus around the fight: the scene flow of every decision, each menu and option row, the
// continue countdown and its two ends, the closing fade, and the press-once reading they share.
#include "scene_fixtures.h"

#include "match/match.h"
#include "platform/platform.h"
#include "scenes/scenes.h"
#include "program/program.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace scene_test;

namespace {

// Log of the slots passed to Menu_Se, in order. The tests expect 5 for a cursor or option step and
// 9 for a decision, and an empty log where a screen should stay silent.
std::vector<int> Sounds;

// Keys k0..k7 of the script: up, down, left, right, then the four game buttons.
enum Key { Up, Down, Left, Right, Button_0, Button_1, Button_2, Button_3 };

// Tests act as the player: they write keys into Script_Input and call a scene function, where one
// call is one frame. They then check Scene_No, the option globals and the Sounds log. Game_Mode
// serves as the cursor on each of these menus, so its meaning depends on the scene being run.
class Menu_Scene : public ::testing::Test {
protected:
    void SetUp() override
    {
        Reset_Fight();
        Sounds.clear();
        Menu_Se = [](int slot) { Sounds.push_back(slot); };
        // Makes the scenes read Script_Input. Tests of the network records or the keyboard set it
        // back to 0.
        Input_Scripted = 1;
        std::memset(Script_Input, 0, sizeof Script_Input);
        std::memset(&Input_P1, 0, sizeof Input_P1);
        std::memset(&Input_P2, 0, sizeof Input_P2);
        Net_Mode = 0;
        // Both are set because Init_Title, called below, copies Rounds_Saved into Rounds; setting
        // Rounds alone would not last.
        Rounds = Rounds_Saved = 3;
        Difficulty = 1;
        Skill_Count = 3;
        Quotes_On = 1;
        Show_All = 0;
        Game_Speed = 0;
        Continue_Count = 0;
        Init_Title();
        // Set after the reset, so a test begins on the title scene whatever Init_Title leaves
        // here.
        Scene_No = 1;
    }
    void TearDown() override
    {
        // The sound hook and the input switches are global, so they are put back or a later test
        // would inherit them.
        Menu_Se = Play_Se;
        Input_Scripted = 0;
        Net_Mode = 0;
        std::memset(Script_Input, 0, sizeof Script_Input);
        Reset_Fight();
    }
    // Changes the script and nothing else; the key takes effect when a scene next reads it. Row 0
    // is player 1.
    static void Hold(Key k, int row = 0) { Script_Input[row].Key[k] = 1; }
    static void Release(Key k, int row = 0) { Script_Input[row].Key[k] = 0; }
    // One frame with the key down, one with it up.
    static void Tap(Key k, int (*scene)(), int row = 0)
    {
        Hold(k, row);
        scene();
        Release(k, row);
        scene();
    }
};

// ---- The scene flow, one row per decision ----

struct Flow_Case {
    const char* decision;
    int scene_in;
    void (*setup)();
    int scene_out;
};

// Runs one frame of a scene by number, calling it directly and not through Frame_Calls. Numbers
// without a case here do nothing and return 0.
int Run_Scene(int scene)
{
    switch (scene) {
    case 1: return Scene_Title();
    case 7: return Scene_Option();
    case 8: return Scene_Continue();
    case 10: return Scene_Game_Over();
    case 11: return Scene_Result();
    default: return 0;
    }
}

TEST_F(Menu_Scene, EveryDecisionLeadsWhereTheFlowSays)
{
    const Flow_Case cases[] = {
        {"title: arcade", 1, [] { Game_Mode = 0; Script_Input[0].Key[Button_0] = 1; }, 4},
        {"title: team arcade", 1, [] { Game_Mode = 1; Script_Input[0].Key[Button_0] = 1; }, 4},
        {"title: versus", 1, [] { Game_Mode = 2; Script_Input[0].Key[Button_0] = 1; }, 4},
        {"title: team versus", 1, [] { Game_Mode = 3; Script_Input[0].Key[Button_0] = 1; }, 4},
        {"title: training", 1, [] { Game_Mode = 4; Script_Input[0].Key[Button_0] = 1; }, 4},
        {"title: options", 1, [] { Game_Mode = 5; Script_Input[0].Key[Button_0] = 1; }, 7},
        {"title: no press", 1, [] { Game_Mode = 0; }, 1},
        {"title: player 2 cannot decide", 1, [] { Game_Mode = 2; Script_Input[1].Key[Button_0] = 1; }, 1},
        {"options: cancel", 7, [] { Script_Input[0].Key[Button_1] = 1; }, 1},
        {"options: the decide button does not leave", 7, [] { Script_Input[0].Key[Button_0] = 1; }, 7},
        {"results: the computer won", 11,
         [] {
             Cpu_Flag[1] = 1;
             // Cpu_Won separates this case from the next: with it set the press leads to the
             // continue screen, 8, and without it to 6.
             Cpu_Won = 1;
             Result_Fade = 0;
             Script_Input[0].Key[Button_0] = 1;
         },
         8},
        {"results: the player won a stage", 11,
         [] {
             Cpu_Flag[1] = 1;
             Result_Fade = 0;
             Script_Input[0].Key[Button_0] = 1;
         },
         6},
        {"results: two players, player 1 presses", 11,
         [] {
             Result_Fade = 0;
             Player[0].Rounds_Won = 2;
             Script_Input[0].Key[Button_0] = 1;
         },
         4},
        {"results: two players, player 2 presses", 11,
         [] {
             Result_Fade = 0;
             Player[1].Rounds_Won = 2;
             Script_Input[1].Key[Button_0] = 1;
         },
         4},
        {"results: the computer's side cannot press", 11,
         [] {
             Cpu_Flag[1] = 1;
             Result_Fade = 0;
             Script_Input[1].Key[Button_0] = 1;
         },
         11},
        {"results: a press during the fade", 11,
         [] {
             // A fade that has not reached 0 blocks the press, though the same key decides in the
             // cases above.
             Result_Fade = 10;
             Script_Input[0].Key[Button_0] = 1;
         },
         11},
        {"continue: yes", 8,
         [] {
             // The continue screen ignores input until its wait reaches 31, so starting there lets
             // the first frame read the key.
             Continue_Wait = 31;
             Cpu_Flag[1] = 1;
             // On the continue screen Game_Mode is the answer under the cursor: 0 is yes, 1 is no.
             Game_Mode = 0;
             Script_Input[0].Key[Button_0] = 1;
         },
         3},
        {"continue: no", 8,
         [] {
             Continue_Wait = 31;
             Game_Mode = 1;
             Script_Input[0].Key[Button_0] = 1;
         },
         10},
        {"continue: a press while the screen waits", 8,
         [] {
             Continue_Wait = 0;
             Script_Input[0].Key[Button_0] = 1;
         },
         8},
        {"game over: its last frame", 10, [] { Game_Over_Alpha = 1; }, 0},
        {"game over: still fading", 10, [] { Game_Over_Alpha = 3; }, 10},
    };
    for (const Flow_Case& c : cases) {
        SCOPED_TRACE(c.decision);
        // The order matters. The reset and the defaults come first, then the case's own setup, so
        // that its values are the last ones written before the frame runs.
        Reset_Fight();
        std::memset(Script_Input, 0, sizeof Script_Input);
        Init_Title();
        Cpu_Won = 0;
        // A full fade blocks presses on the results, so a results case that expects a press to
        // count must set it to 0 itself.
        Result_Fade = 255;
        Continue_Wait = 0;
        Game_Over_Alpha = 0;
        Scene_No = c.scene_in;
        c.setup();
        Run_Scene(c.scene_in);
        EXPECT_EQ(Scene_No, c.scene_out);
    }
}

// ---- Title and mode menu ----

struct Mode_Case {
    int item;
    int cpu;
    int mode;
    int team;
};

TEST_F(Menu_Scene, EachModeItemSetsTheModeGlobals)
{
    const Mode_Case cases[] = {{0, 1, 0, 0}, {1, 1, 0, 1}, {2, 0, 1, 0}, {3, 0, 1, 1}, {4, 1, 2, 0}};
    for (const Mode_Case& c : cases) {
        SCOPED_TRACE(c.item);
        Init_Title();
        Scene_No = 1;
        // A value that no case expects, so a match afterwards shows that the decision wrote the
        // flag.
        Cpu_Flag[1] = 7;
        Game_Mode = c.item;
        Sounds.clear();
        Tap(Button_0, Scene_Title);
        EXPECT_EQ(Cpu_Flag[1], c.cpu);
        EXPECT_EQ(Game_Mode, c.mode);
        EXPECT_EQ(Team_Flag, c.team);
        EXPECT_EQ(Cpu_Flag[0], 0);
        // One entry although Tap runs two frames: the decision sounds once per press.
        EXPECT_EQ(Sounds, std::vector<int>{9});
    }
}

TEST_F(Menu_Scene, TheOptionsItemKeepsTheModesAndLeavesTheCursorOnItsLastRow)
{
    Cpu_Flag[1] = 1;
    Team_Flag = 1;
    // Row 5 opens the options and must not be turned into a mode, so the cursor and both flags
    // stay as they were.
    Game_Mode = 5;
    Tap(Button_0, Scene_Title);
    EXPECT_EQ(Scene_No, 7);
    EXPECT_EQ(Game_Mode, 5);
    EXPECT_EQ(Cpu_Flag[1], 1);
    EXPECT_EQ(Team_Flag, 1);
}

TEST_F(Menu_Scene, TheCursorWrapsBothWaysAndAHeldDirectionMovesOnce)
{
    // The title has six rows, 0 to 5: up from 0 wraps to 5, and down from 5 wraps to 0.
    Tap(Up, Scene_Title);
    EXPECT_EQ(Game_Mode, 5);
    Tap(Down, Scene_Title);
    EXPECT_EQ(Game_Mode, 0);
    Hold(Down);
    // Twenty frames with the key down count as one press, so the cursor goes from 0 to 1 and
    // stops.
    for (int frame = 0; frame < 20; ++frame) Scene_Title();
    EXPECT_EQ(Game_Mode, 1);
    Release(Down);
    Scene_Title();
    Game_Mode = 5;
    Tap(Down, Scene_Title);
    EXPECT_EQ(Game_Mode, 0);
    EXPECT_EQ(Sounds, (std::vector<int>{5, 5, 5, 5}));
    EXPECT_EQ(Scene_No, 1);
}

TEST_F(Menu_Scene, TheStickMovesTheCursorLikeTheKeys)
{
    // A positive value acts as down. It is held for two frames and still moves one row, and the
    // centred frame afterwards adds no step.
    Script_Input[0].Axis_Y = 1000;
    Scene_Title();
    Scene_Title();
    Script_Input[0].Axis_Y = 0;
    Scene_Title();
    EXPECT_EQ(Game_Mode, 1);
}

TEST_F(Menu_Scene, AButtonHeldFromBeforeTheTitleNeedsANewPress)
{
    Hold(Button_0);
    Button_Latch[0][0] = 1; // the press that left the screen before
    Init_Title();
    Scene_No = 1;
    Scene_Title();
    Scene_Title();
    EXPECT_EQ(Scene_No, 1);
    // The frame with the key up clears the latch; after that the same button decides.
    Release(Button_0);
    Scene_Title();
    Tap(Button_0, Scene_Title);
    EXPECT_EQ(Scene_No, 4);
}

TEST_F(Menu_Scene, ANetworkMatchRefusesTheComputerModesSilently)
{
    // With scripting off and Net_Mode 2 the menus read the network records instead. Their slots
    // hold text, "128" for pressed and "0" for released.
    Input_Scripted = 0;
    Net_Mode = 2;
    for (int item : {0, 1, 4}) {
        SCOPED_TRACE(item);
        Init_Title();
        Scene_No = 1;
        Game_Mode = item;
        std::snprintf(Input_P1.Slot[10], Net_Slot_Size, "128");
        Scene_Title();
        std::snprintf(Input_P1.Slot[10], Net_Slot_Size, "0");
        Scene_Title();
        EXPECT_EQ(Scene_No, 1);
        EXPECT_EQ(Game_Mode, item);
    }
    // A refused mode gives no sound, neither for a decision nor for an error.
    EXPECT_TRUE(Sounds.empty());
    // Versus is taken from player 1's record: its pad-button slot this time.
    Game_Mode = 2;
    std::snprintf(Input_P1.Slot[2], Net_Slot_Size, "128");
    Scene_Title();
    EXPECT_EQ(Scene_No, 4);
    EXPECT_EQ(Game_Mode, 1);
    EXPECT_EQ(Cpu_Flag[1], 0);
}

TEST_F(Menu_Scene, ANetworkMatchMovesTheCursorFromPlayerOnesRecordOnly)
{
    Input_Scripted = 0;
    Net_Mode = 2;
    // The same slot is pressed first in player 2's record, without effect, and then in player 1's,
    // where it moves the cursor down. This rules out a wrong slot number as the reason for the
    // first result.
    std::snprintf(Input_P2.Slot[7], Net_Slot_Size, "128");
    Scene_Title();
    EXPECT_EQ(Game_Mode, 0);
    std::snprintf(Input_P1.Slot[7], Net_Slot_Size, "128");
    Scene_Title();
    EXPECT_EQ(Game_Mode, 1);
}

TEST_F(Menu_Scene, TheResetClearsTheMatchAndRestoresTheSavedRounds)
{
    // Rounds and Rounds_Saved differ, so finding 1 after the reset shows that the saved number was
    // used.
    Rounds = 5;
    Rounds_Saved = 1;
    Match_Wins[0] = 3;
    Match_Wins[1] = 2;
    Arcade_Stage = 7;
    Team_Flag = 1;
    Opponent_Chosen = 1;
    Title_Trail_Ready = 1;
    Busy_Flag = 1;
    Player[0].Char_No = 9;
    Player[1].Char_No = 9;
    Player[0].Pick_Count = Player[1].Pick_Count = 3;
    Player[0].Select_State = 2;
    for (int kind = 0; kind < Latch_Kinds; ++kind) Button_Latch[kind][0] = Button_Latch[kind][1] = 1;
    Camera_Pos = host::vec3{1, 2, 3};
    Init_Title();
    EXPECT_EQ(Rounds, 1);
    EXPECT_EQ(Match_Wins[0], 0);
    EXPECT_EQ(Match_Wins[1], 0);
    EXPECT_EQ(Arcade_Stage, 0);
    EXPECT_EQ(Team_Flag, 0);
    EXPECT_EQ(Opponent_Chosen, 0);
    EXPECT_EQ(Title_Trail_Ready, 0);
    EXPECT_EQ(Busy_Flag, 0);
    EXPECT_EQ(Player[0].Char_No, 0);
    EXPECT_EQ(Player[1].Char_No, 2);
    EXPECT_EQ(Player[0].Pick_Count + Player[1].Pick_Count, 0);
    EXPECT_EQ(Player[0].Select_State, 0);
    EXPECT_EQ(Player[0].Scene_Values[Cursor_Pos + 1], 70);
    // The check starts at kind 4. Kind 0, a game button's latch, has to outlast the reset, or a
    // button still held from the screen before would decide on the title at once.
    for (int kind = 4; kind < Latch_Kinds; ++kind) EXPECT_EQ(Button_Latch[kind][0] + Button_Latch[kind][1], 0);
    EXPECT_EQ(Camera_Pos.x + Camera_Pos.y + Camera_Pos.z, 0);
}

TEST_F(Menu_Scene, TheTrailStartsAtTheCursorAndFollowsItMoreSlowlyTheFurtherBack)
{
    Scene_Title();
    // The first frame places the whole trail at the cursor's height for row 0, so no copy slides
    // in from elsewhere.
    for (float y : Title_Trail) EXPECT_EQ(y, 67);
    Game_Mode = 1;
    Scene_Title();
    EXPECT_EQ(Title_Trail[0], -8);                 // the first copy reaches the cursor at once
    // The cursor drops 75, from 67 to -8, and copy i covers 75 / (i + 1) of that in one frame.
    // Copy 1 reaches 29.5, while copy 9 has come down just to 59.5.
    EXPECT_FLOAT_EQ(Title_Trail[1], 67 - 75 / 2.0f); // the second goes half the way
    EXPECT_FLOAT_EQ(Title_Trail[9], 67 - 75 / 10.0f);
    EXPECT_EQ(Player[0].Scene_Values[Cursor_Pos + 1], -8);
}

TEST_F(Menu_Scene, TheHourlySignalShowsForTheFirstTenSecondsOfTheHour)
{
    // The empty braces zero the minute and second, so the first checks fall at the start of the
    // hour. Second 10 still counts and 11 does not.
    host::local_time t{};
    t.hour = 15;
    for (int second : {0, 5, 10}) {
        t.second = second;
        EXPECT_TRUE(Hourly_Signal(t)) << second;
    }
    t.second = 11;
    EXPECT_FALSE(Hourly_Signal(t));
    t.minute = 1;
    t.second = 0;
    EXPECT_FALSE(Hourly_Signal(t));
}

TEST_F(Menu_Scene, RoundsChosenOnTheOptionsSurviveTheTitleResetButATeamModesDoNot)
{
    Scene_No = 7;
    Game_Mode = 1;
    Tap(Right, Scene_Option); // 3 -> 5
    // Leaving the options copies Rounds into Rounds_Saved, which is why Init_Title gives back 5
    // and not the fixture's 3.
    Tap(Button_1, Scene_Option);
    Init_Title();
    EXPECT_EQ(Rounds, 5);
    Rounds = 1;
    Rounds_Saved = 1;
    Team_Flag = 1;
    // The team fight raises Rounds to 5 but leaves Rounds_Saved at 1, so the next title reset
    // undoes it.
    Init_Battle(); // a team fight plays five rounds
    EXPECT_EQ(Rounds, 5);
    Init_Title();
    EXPECT_EQ(Rounds, 1);
}

// ---- Options ----

struct Option_Case {
    int row;
    int* value;
    int start;
    std::vector<int> left;  // the values after each press of left from `start`
    std::vector<int> right; // and of right
};

TEST_F(Menu_Scene, EveryOptionRowStepsAndWrapsBothWays)
{
    // The lists hold the value after each press. Rounds steps through 1, 3 and 5, so left from 1
    // wraps to 5. Game speed runs the other way from the rest: left raises its index from 0 to 1,
    // and right wraps from 0 to 3.
    const Option_Case cases[] = {
        {0, &Difficulty, 0, {4, 3, 2, 1, 0}, {1, 2, 3, 4, 0}},
        {1, &Rounds, 1, {5, 3, 1}, {3, 5, 1}},
        {2, &Skill_Count, 0, {9, 8}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}},
        {3, &Quotes_On, 0, {1, 0}, {1, 0}},
        {4, &Show_All, 1, {0, 1}, {0, 1}},
        {5, &Game_Speed, 0, {1, 2, 3, 0}, {3, 2, 1, 0}},
    };
    Scene_No = 7;
    for (const Option_Case& c : cases) {
        SCOPED_TRACE(c.row);
        Game_Mode = c.row;
        *c.value = c.start;
        for (int expected : c.left) {
            Tap(Left, Scene_Option);
            EXPECT_EQ(*c.value, expected);
        }
        *c.value = c.start;
        for (int expected : c.right) {
            Tap(Right, Scene_Option);
            EXPECT_EQ(*c.value, expected);
        }
        // Changing a value must not move the cursor to another row.
        EXPECT_EQ(Game_Mode, c.row);
    }
    EXPECT_EQ(Scene_No, 7);
    // The expected list takes its length from Sounds itself, so this checks that the recorded
    // entries are 5 and says nothing about how many there are.
    EXPECT_EQ(Sounds, std::vector<int>(Sounds.size(), 5));
}

TEST_F(Menu_Scene, TheGameSpeedShowsItsPercentagesStepByStep)
{
    Scene_No = 7;
    Game_Mode = 5;
    std::vector<int> shown;
    // The index does not follow the size of the percentage. Left takes it through 1, 2, 3 and 0,
    // which show as 80, 60, 130 and 100.
    for (int press = 0; press < 4; ++press) {
        Tap(Left, Scene_Option);
        shown.push_back(Speed_Percent(Game_Speed));
    }
    EXPECT_EQ(shown, (std::vector<int>{80, 60, 130, 100}));
    shown.clear();
    for (int press = 0; press < 4; ++press) {
        Tap(Right, Scene_Option);
        shown.push_back(Speed_Percent(Game_Speed));
    }
    EXPECT_EQ(shown, (std::vector<int>{130, 60, 80, 100}));
}

TEST_F(Menu_Scene, TheOptionsCursorWrapsOverTheSixRows)
{
    Scene_No = 7;
    Game_Mode = 5; // where the title leaves it
    Tap(Down, Scene_Option);
    EXPECT_EQ(Game_Mode, 0);
    Tap(Up, Scene_Option);
    EXPECT_EQ(Game_Mode, 5);
    Tap(Up, Scene_Option);
    EXPECT_EQ(Game_Mode, 4);
}

TEST_F(Menu_Scene, CancelLeavesSilentlyWithTheFirstItemAndKeepsTheRounds)
{
    Scene_No = 7;
    Game_Mode = 3;
    Rounds = 5;
    Tap(Button_1, Scene_Option);
    EXPECT_EQ(Scene_No, 1);
    EXPECT_EQ(Game_Mode, 0);
    // The fixture saved 3 rounds, so 5 here means that cancel stored the current choice.
    EXPECT_EQ(Rounds_Saved, 5);
    EXPECT_TRUE(Sounds.empty());
}

TEST_F(Menu_Scene, ANetworkMatchChangesTheOptionsFromPlayerOnesRecord)
{
    Input_Scripted = 0;
    Net_Mode = 2;
    Scene_No = 7;
    Game_Mode = 2;
    Skill_Count = 0;
    std::snprintf(Input_P1.Slot[8], Net_Slot_Size, "128"); // left
    Scene_Option();
    EXPECT_EQ(Skill_Count, 9);
    // Left is released before cancel is pressed, so the second frame carries one input.
    std::snprintf(Input_P1.Slot[8], Net_Slot_Size, "0");
    std::snprintf(Input_P1.Slot[11], Net_Slot_Size, "128"); // cancel's key
    Scene_Option();
    EXPECT_EQ(Scene_No, 1);
}

TEST_F(Menu_Scene, OptionValuesOutsideTheirRangeShowAsTheNearest)
{
    // Out-of-range values are held to the nearest end: -3 reads as difficulty 0 and 9 as
    // difficulty 4. Speed index 7 shows as 130, the entry for index 3.
    EXPECT_STREQ(Difficulty_Name(-3), Difficulty_Name(0));
    EXPECT_STREQ(Difficulty_Name(9), Difficulty_Name(4));
    EXPECT_EQ(Speed_Percent(7), 130);
    EXPECT_EQ(Speed_Percent(-1), 100);
    Scene_No = 7;
    // Stepping right from 40 gives 0, the same as stepping right from the highest level, 4.
    Difficulty = 40;
    Game_Mode = 0;
    Tap(Right, Scene_Option);
    EXPECT_EQ(Difficulty, 0);
}

TEST_F(Menu_Scene, TheChosenOptionsAreWhatTheSettingsWriterSaves)
{
    scratch_folder dir;
    Scene_No = 7;
    Difficulty = 1;
    Rounds = 3;
    Skill_Count = 3;
    Quotes_On = 0;
    Show_All = 0;
    Game_Speed = 0;
    // One press of right on each row turns the start values 1, 3, 3, 0, 0, 0 into 2, 5, 4, 1, 1,
    // 3. The last is the speed wrapping backwards.
    for (int row = 0; row < 6; ++row) {
        Game_Mode = row;
        Tap(Right, Scene_Option);
    }
    Tap(Button_1, Scene_Option);
    ASSERT_EQ(Save_Option(), 1);
    // None of the expected values is 0, so after this each one must have come from Load_Option.
    Difficulty = Rounds = Skill_Count = Quotes_On = Show_All = Game_Speed = 0;
    ASSERT_EQ(Load_Option(), 1);
    EXPECT_EQ(Difficulty, 2);
    EXPECT_EQ(Rounds, 5);
    EXPECT_EQ(Skill_Count, 4);
    EXPECT_EQ(Quotes_On, 1);
    EXPECT_EQ(Show_All, 1);
    EXPECT_EQ(Game_Speed, 3);
}

// ---- Menu device poll ----

TEST_F(Menu_Scene, WithoutAKeyboardTheMenusReadNothingOffline)
{
    Input_Scripted = 0;
    // The result below depends on no device being present, so the test stops here if an earlier
    // one left a keyboard behind.
    ASSERT_EQ(Keyboard_Device, nullptr);
    EXPECT_EQ(Menu_Device_Poll(), 0);
    Net_Mode = 2;
    EXPECT_EQ(Menu_Device_Poll(), 1); // the records need no device
}

TEST_F(Menu_Scene, AFailedDeviceReadSkipsTheMenuInputButNotTheDrawing)
{
    Input_Scripted = 0;
    Keyboard_Device = host::keyboard::create(); // never acquired: every read fails
    ASSERT_NE(Keyboard_Device, nullptr);
    EXPECT_EQ(Menu_Device_Poll(), 0);
    // A marker: a working input pass would read the stick again and overwrite it. If it survives,
    // the input part was skipped, while the return value of 1 shows that the scene still ran.
    Stick_Dir[0][Stick_Down] = 1; // from an earlier frame
    EXPECT_EQ(Scene_Title(), 1);
    // Nothing of the frame's input ran: the stick was not read again, the cursor did not move.
    EXPECT_EQ(Stick_Dir[0][Stick_Down], 1);
    EXPECT_EQ(Game_Mode, 0);
    // The device is global too. The test for a missing keyboard asserts that it is null, so it
    // can't be left set.
    Keyboard_Device.reset();
    Stick_Dir[0][Stick_Down] = 0;
}

TEST_F(Menu_Scene, EachGameButtonAndPlayerHasItsOwnLatch)
{
    Hold(Button_0);
    EXPECT_EQ(Menu_Button_Press(0, 0), 1);
    // The key is still down, but the first call set its latch, so it no longer counts as a press.
    EXPECT_EQ(Menu_Button_Press(0, 0), 0);
    Hold(Button_0, 1);
    EXPECT_EQ(Menu_Button_Press(1, 0), 1);
    Hold(Button_1);
    EXPECT_EQ(Menu_Button_Press(0, 1), 1);
    Release(Button_0);
    // Reading the released key returns 0 and also clears the latch. Player 2 still holds the same
    // button, so that latch stays at 1.
    EXPECT_EQ(Menu_Button_Press(0, 0), 0);
    EXPECT_EQ(Button_Latch[0][0], 0);
    EXPECT_EQ(Button_Latch[0][1], 1);
}

// ---- Continue and game over ----

class Continue_Scene : public Menu_Scene {
protected:
    void SetUp() override
    {
        // The base set-up must run first: it sets Scene_No to 1, which would undo the 8 chosen
        // below.
        Menu_Scene::SetUp();
        Cpu_Flag[1] = 1;
        Game_Mode = 0;
        Continue_Wait = 0;
        Scene_No = 8;
        Continue_Count = 0;
    }
};

TEST_F(Continue_Scene, TheFirst31FramesIgnoreTheInput)
{
    // Held from the first frame with a clear latch. The waiting frames must not set the latch, or
    // the press would no longer be new on frame 32, when it is accepted.
    Hold(Button_0);
    for (int frame = 0; frame < 31; ++frame) {
        Scene_Continue();
        ASSERT_EQ(Scene_No, 8) << frame;
    }
    EXPECT_EQ(Continue_Wait, 31);
    Scene_Continue();
    EXPECT_EQ(Scene_No, 3);
}

TEST_F(Continue_Scene, AButtonHeldFromTheResultsNeedsANewPress)
{
    // Unlike in the test before, the latch is already set, so the key counts as the old press from
    // the results. The 40 frames go well past the 31 of the wait, and the answer is still not
    // taken.
    Button_Latch[0][0] = 1;
    Hold(Button_0);
    for (int frame = 0; frame < 40; ++frame) Scene_Continue();
    EXPECT_EQ(Scene_No, 8);
    Release(Button_0);
    // This frame sees the key up and clears the latch; without it the next press would still be
    // ignored.
    Scene_Continue();
    Hold(Button_0);
    Scene_Continue();
    EXPECT_EQ(Scene_No, 3);
}

TEST_F(Continue_Scene, LeftAndRightWrapBetweenYesAndNo)
{
    Continue_Wait = 31;
    // With two answers, either direction switches to the other one.
    Tap(Right, Scene_Continue);
    EXPECT_EQ(Game_Mode, 1);
    Tap(Right, Scene_Continue);
    EXPECT_EQ(Game_Mode, 0);
    Tap(Left, Scene_Continue);
    EXPECT_EQ(Game_Mode, 1);
    Tap(Left, Scene_Continue);
    EXPECT_EQ(Game_Mode, 0);
    EXPECT_EQ(Sounds, (std::vector<int>{5, 5, 5, 5}));
}

TEST_F(Continue_Scene, YesRestartsTheSameFightAtRoundOneWithEmptyGauges)
{
    Fight_Folder dir;
    // Both fighters' numbers are linked before yes is pressed, because the answer sets the fight
    // up again with characters 4 and 9.
    dir.Link(4, Base);
    dir.Link(9, Base);
    Player[0].Char_No = 4;
    Player[1].Char_No = 9;
    Stage_No = 7;
    Round_Count = 3;
    Camera_Jolt = 1;
    Keep_Life[0] = Keep_Life[1] = 1;
    for (int row = 0; row < 2; ++row) {
        Player[row].Rounds_Won = 1 + row;
        Player[row].Gauge = 80;
        Player[row].Best_Combo = 12;
        Player[row].Cpu_Move_Flag = 1;
    }
    Continue_Wait = 31;
    Tap(Button_0, Scene_Continue);
    EXPECT_EQ(Scene_No, 3);
    EXPECT_EQ(Round_Count, 1);
    EXPECT_EQ(Round_State, -1);
    // Init_Battle called alone from stage 7 would move on to 3. Continuing has to keep the stage,
    // since it is the same fight again.
    EXPECT_EQ(Stage_No, 7);
    EXPECT_EQ(Camera_Jolt, 0);
    EXPECT_EQ(Continue_Count, 1);
    EXPECT_EQ(Player[1].Char_No, 9);
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(Player[row].Rounds_Won, 0);
        EXPECT_EQ(Player[row].Gauge, 0);
        EXPECT_EQ(Player[row].Best_Combo, 0);
        EXPECT_EQ(Player[row].Cpu_Move_Flag, 0);
        EXPECT_EQ(Keep_Life[row], 0);
    }
    EXPECT_EQ(Sounds, std::vector<int>{9});
}

TEST_F(Continue_Scene, NoEndsTheRunWithoutACount)
{
    Player[0].Char_No = 4;
    Player[1].Char_No = 9;
    Player[0].Super_Flash = Player[1].Super_Flash = 1;
    Continue_Count = 2;
    Continue_Wait = 31;
    Game_Mode = 1;
    Tap(Button_0, Scene_Continue);
    EXPECT_EQ(Scene_No, 10);
    EXPECT_EQ(Game_Over_Alpha, 255);
    // Ending the run replaces the count of 2 with -1, so it is neither kept nor raised by one.
    EXPECT_EQ(Continue_Count, -1);
    // Both rows return to the characters that the title reset also gives them, 0 and 2.
    EXPECT_EQ(Player[0].Char_No, 0);
    EXPECT_EQ(Player[1].Char_No, 2);
    EXPECT_EQ(Player[0].Super_Flash + Player[1].Super_Flash, 0);
}

TEST_F(Continue_Scene, TheClosingPictureFadesOver128FramesThenTheTitleResets)
{
    Scene_No = 10;
    Game_Over_Alpha = 255;
    std::vector<int> alphas;
    // The limit of 200 ends the loop even if the fade never finishes; the size check below then
    // fails instead of the test hanging.
    while (Scene_No == 10 && alphas.size() < 200) {
        alphas.push_back(Game_Over_Alpha);
        Scene_Game_Over();
    }
    // Alpha falls by 2 per frame from 255 to 1, which makes (255 - 1) / 2 + 1 = 128 frames. The
    // frame that starts at 1 is the one that sets Scene_No to 0.
    ASSERT_EQ(alphas.size(), 128u);
    EXPECT_EQ(alphas.front(), 255);
    EXPECT_EQ(alphas[1], 253);
    EXPECT_EQ(alphas.back(), 1);
    EXPECT_EQ(Scene_No, 0);
}

TEST_F(Continue_Scene, TwoYesesInARunCountTwo)
{
    Fight_Folder dir;
    dir.Link(0, Base);
    dir.Link(2, Base);
    for (int run = 0; run < 2; ++run) {
        // Yes moves to scene 3, so the continue screen is set up again for the second round.
        // Continue_Count is left alone and can add up.
        Scene_No = 8;
        Continue_Wait = 31;
        Game_Mode = 0;
        Tap(Button_0, Scene_Continue);
        ASSERT_EQ(Scene_No, 3);
    }
    EXPECT_EQ(Continue_Count, 2);
}

// ---- The frame table ----

TEST(Scene_Frame_Table, TheMenuScenesAnswerTheirEntries)
{
    // This test has no fixture to clean up after it, so it keeps a copy of the global table and
    // puts it back at the end.
    const Frame_Functions saved = Frame_Calls;
    Install_Frame_Calls();
    EXPECT_NE(Frame_Calls.Init_Title, nullptr);
    EXPECT_NE(Frame_Calls.Scene_Title, nullptr);
    EXPECT_NE(Frame_Calls.Scene_Option, nullptr);
    EXPECT_NE(Frame_Calls.Scene_Continue, nullptr);
    EXPECT_NE(Frame_Calls.Scene_Game_Over, nullptr);
    EXPECT_NE(Frame_Calls.Scene_Result, nullptr);
    Frame_Calls = saved;
}

} // namespace
