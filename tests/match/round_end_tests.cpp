/*
 * Drives Round_End one call at a time and checks how a round and a match finish: the knock-out,
 * the credited wins, the wait, the winner's pose and the scene that follows. The tests work on the
 * game's globals, so the fixture sets up an ordinary first round and the table tests call SetUp
 * again between cases. Where a wait or a pose would take many calls, a test writes Ko_Wait,
 * Round_State or Win_Pose_State directly, and the next call shows the step of interest.
 */
#include "tests/match/contact_fixture.h"

#include "scenes/scenes.h"
#include "shell/frame_flags.h"
#include "shell/settings.h"

#include <gtest/gtest.h>

namespace {

// The same code goes into Key_Config and indexes Key_State, so writing 0x80 there presses a
// configured button.
constexpr int Button_Key = 0x2C;

struct round_end : ::testing::Test {
    void SetUp() override
    {
        Reset_Fight();
        Game_Mode = 1;
        Rounds = 3;
        Round_Count = 1;
        Team_Flag = 0;
        Quotes_On = 0;
        Difficulty = 1;
        Arcade_Stage = 1;
        Continue_Count = 0;
        Ko_Wait = 0;
        Keep_Life[0] = Keep_Life[1] = 0;
        Match_Wins[0] = Match_Wins[1] = 0;
        Scene_No = 3;
        Key_Config[4][0] = Button_Key;
    }
};

// Puts the bar end one unit past empty, which lies on opposite sides for the two rows: -253 for
// row 0, 359 for row 1.
void Knock_Out_Row(int row) { Player[row].Bar_End = row == 0 ? -252.0f - 1.0f : 360.0f - 1.0f; }

TEST_F(round_end, a_knock_out_starts_the_winners_round)
{
    Knock_Out_Row(1);
    Round_End();
    EXPECT_EQ(Round_State, 1);
    EXPECT_EQ(Ko_Wait, 124); // set to 125, then the wait's first frame
    EXPECT_EQ(Hit_Stop, 21);
    EXPECT_EQ(Player[1].Ko_Flag, 1);
    EXPECT_EQ(Player[1].Action, J_DAM);
    EXPECT_FLOAT_EQ(Player[1].Vert_Speed, 66.6666641f);
    EXPECT_EQ(Player[0].Rounds_Won, 1);
    EXPECT_EQ(Player[0].Win_Pose_State, 1);
    EXPECT_EQ(Keep_Life[0], 1);
    EXPECT_EQ(Match_Wins[0], 0); // one round of the two three rounds need
    EXPECT_EQ(Row_Life(1), 0.0f);  // floored after the knock-out was seen
}

TEST_F(round_end, the_winner_is_credited_with_the_match_at_the_knock_out)
{
    for (const int rounds : {1, 3, 5}) {
        SetUp();
        Rounds = rounds;
        // Integer halving leaves the row one win short: 0, 1 and 2 wins for 1, 3 and 5 rounds, so
        // this knock-out makes 1, 2 or 3, a majority.
        Player[0].Rounds_Won = rounds / 2;
        Knock_Out_Row(1);
        Round_End();
        EXPECT_EQ(Match_Wins[0], 1) << rounds;
    }
}

TEST_F(round_end, a_loser_held_in_a_throw_keeps_its_action)
{
    Player[1].Held = 1;
    Player[1].Action = SLOW;
    Knock_Out_Row(1);
    Round_End();
    EXPECT_EQ(Player[1].Action, SLOW);
    EXPECT_EQ(Player[1].Ko_Flag, 1);
}

TEST_F(round_end, training_never_knocks_out_but_floors_the_bars)
{
    Game_Mode = 2;
    Knock_Out_Row(0);
    Knock_Out_Row(1);
    Round_End();
    EXPECT_EQ(Round_State, 0);
    EXPECT_EQ(Player[0].Ko_Flag + Player[1].Ko_Flag, 0);
    EXPECT_EQ(Row_Life(0), 0.0f);
    EXPECT_EQ(Row_Life(1), 0.0f);
}

TEST_F(round_end, a_double_knock_out_gives_both_a_round_and_no_pose)
{
    Knock_Out_Row(0);
    Knock_Out_Row(1);
    Round_End();
    EXPECT_EQ(Player[0].Rounds_Won, 1);
    EXPECT_EQ(Player[1].Rounds_Won, 1);
    // The first call left 124 frames to wait; with 1 the next call is the last of them.
    Ko_Wait = 1;
    Player[0].Action = Player[1].Action = STAND;
    Player[0].Air_Phase = Player[1].Air_Phase = 0;
    Round_End();
    EXPECT_EQ(Round_State, -1); // no pose: the next round started at once
    EXPECT_EQ(Round_Count, 2);
}

TEST_F(round_end, a_winner_without_a_win_motion_ends_its_pose_at_once)
{
    Knock_Out_Row(1);
    Round_End();
    Ko_Wait = 1;
    Player[0].Action = STAND;
    Round_End();
    EXPECT_EQ(Round_State, -1);
    EXPECT_EQ(Player[0].Rounds_Won, 1); // carried into the next round
}

// The winner's pose is over and its wins decide the match.
struct Match_End_Case {
    const char* name;
    // The winner is a row number and cpu marks row 1 as the computer, so winner 1 with cpu set is
    // an arcade match the player lost.
    int cpu, team, difficulty, stage, continues, quotes, winner;
    int scene, stage_after, cpu_won;
};

TEST_F(round_end, the_decided_match_leads_to_its_scene)
{
    // Versus goes to scene 11 or 4 by the quotes setting, while arcade rows leave it off and still
    // expect 11 as long as stages remain. A stage win counts up even when the run ends: 10 becomes
    // 11 and the scene is 10.
    const Match_End_Case cases[] = {
        {"versus", 0, 0, 1, 1, 0, 0, 0, 4, 1, 0},
        {"versus with quotes", 0, 0, 1, 1, 0, 1, 1, 11, 1, 0},
        {"computer wins", 1, 0, 1, 4, 0, 0, 1, 11, 4, 1},
        {"player wins a stage", 1, 0, 1, 4, 0, 0, 0, 11, 5, 0},
        {"player wins the last stage", 1, 0, 1, 10, 0, 0, 0, 10, 11, 0},
        {"very hard goes on to stage 13", 1, 0, 3, 12, 0, 0, 0, 11, 13, 0},
        {"very hard after a continue ends at 12", 1, 0, 3, 12, 1, 0, 0, 10, 13, 0},
        {"boss only ends at 13", 1, 0, 4, 13, 0, 0, 0, 10, 14, 0},
        {"team arcade ends at 10", 1, 1, 3, 10, 0, 0, 0, 10, 11, 0},
    };
    for (const Match_End_Case& c : cases) {
        SetUp();
        Cpu_Flag[1] = c.cpu;
        Team_Flag = c.team;
        Difficulty = c.difficulty;
        Arcade_Stage = c.stage;
        Continue_Count = c.continues;
        Quotes_On = c.quotes;
        Round_State = 2;
        Player[c.winner].Rounds_Won = 2;
        Player[c.winner].Win_Pose_State = 3;
        Round_End();
        EXPECT_EQ(Scene_No.load(), c.scene) << c.name;
        EXPECT_EQ(Arcade_Stage, c.stage_after) << c.name;
        EXPECT_EQ(Cpu_Won, c.cpu_won) << c.name;
        EXPECT_EQ(Result_Fade, 255) << c.name;
        EXPECT_EQ(Button_Latch[0][0] & Button_Latch[3][1], 1) << c.name;
    }
}

TEST_F(round_end, a_button_skips_the_poses_only_after_the_wait)
{
    Knock_Out_Row(1);
    Round_End();
    Player[0].Win_Pose_State = 2; // posing
    Round_State = 2;
    // The key is held from here on. The first call still has the wait running and ignores it; the
    // call that ends the wait takes it and starts the next round.
    Key_State[Button_Key] = 0x80;
    Round_End();
    EXPECT_EQ(Player[0].Win_Pose_State, 2);
    Ko_Wait = 1;
    Round_End();
    EXPECT_EQ(Round_State, -1);
    EXPECT_EQ(Round_Count, 2);
}

TEST_F(round_end, character_43_never_stays_in_a_reaction)
{
    Player[1].Table_Char = 43;
    Player[1].Action = DAM;
    Player[1].Pos_Y = 50.0f;
    Player[0].Combo_Hits = 4;
    Round_End();
    EXPECT_EQ(Player[1].Action, STAND);
    EXPECT_EQ(Player[1].Pos_Y, 0.0f);
    EXPECT_EQ(Player[0].Combo_Hits, 0);
}

TEST_F(round_end, a_just_guard_opens_its_window)
{
    Guarded_Soft[1] = 1;
    Player[1].Just_Guard_Latch = 1;
    Round_End();
    EXPECT_EQ(Player[1].Just_Guard_Window, 5);
    EXPECT_EQ(Player[1].Just_Guard_Latch, 0);
    // SetUp does not name this global, so the test puts it back itself.
    Guarded_Soft[1] = 0;
}

} // namespace
