#include "fight_fixture.h"

namespace {

using fight::Fight_Test;

class Stand_In_Test : public Fight_Test {
protected:
    void SetUp() override
    {
        Fight_Test::SetUp();
        // The table is global, so a function installed by one test would otherwise still be there
        // in the next.
        for (int c = 0; c < Char_Count; ++c) Char_Action_Table[c] = nullptr;
        // Every move of the test character is plain: no posture rule, no projectile, no evasion.
        for (Attack_Data_Record& r : Attack_Data[4]) {
            r = Attack_Data_Record{};
            r.Posture = 2;
        }
        Player[0].Char_No = Player[0].Table_Char = 4;
    }
};

TEST_F(Stand_In_Test, a_special_move_ends_in_stand_on_the_next_frame)
{
    Player_Slot& p = Player[0];
    // Attack records begin at action Attack_Row_Base, hence the subtraction. Evade kind 1 makes
    // the start raise Invuln_Flag, which gives the ending something to clear.
    Attack_Data[4][SP_2 - Attack_Row_Base].Evade_Kind = 1;
    ASSERT_EQ(Start_Action(0, SP_2, 1), 1);
    ASSERT_EQ(p.Invuln_Flag, 1);
    Common_Action(0);
    EXPECT_EQ(p.Action, STAND);
    EXPECT_EQ(p.Attack_Flag | p.Cancel_Lock | p.Action_Lock | p.Hit_State | p.Invuln_Flag, 0);
    for (int f : p.Hit_Flags) {
        EXPECT_EQ(f, 0);
    }
    EXPECT_EQ(p.Motion_Pos, 0.0f);
    // The last attack stays on record after the move has ended.
    EXPECT_EQ(p.Att_Action, SP_2);
    // From STAND a new start is open again.
    EXPECT_EQ(Start_Action(0, S_ATT_1, 0), 1);
}

TEST_F(Stand_In_Test, a_gauge_move_in_the_air_ends_in_the_jump_fall_and_lands)
{
    Player_Slot& p = Player[0];
    p.Gauge = 100;
    p.Air_Phase = 100;
    p.Pos_Y = 500;
    ASSERT_EQ(Start_Action(0, O_D_1, 2), 1);
    EXPECT_EQ(p.Super_Flash, 1);
    Common_Action(0);
    EXPECT_EQ(p.Action, JUMP);
    // From air phase 100 the row has no rise to go back to, so it gets a fall of its own: phase 21
    // with speed 10.
    EXPECT_EQ(p.Air_Phase, 21);
    EXPECT_EQ(p.Vert_Speed, 10.0f);
    EXPECT_EQ(p.Air_Motion_Phase, 1);
    EXPECT_EQ(p.Super_Flash, 0);
    // The bound keeps a player that never lands from hanging the test.
    for (int i = 0; i < 100 && p.Air_Phase != 0; ++i) {
        Common_Action(0);
        Jump_Physics(0);
    }
    EXPECT_EQ(p.Action, BLEND);
    EXPECT_EQ(p.Pos_Y, 0.0f);
    for (int i = 0; i < 20 && p.Action == BLEND; ++i) Common_Action(0);
    EXPECT_EQ(p.Action, STAND);
}

TEST_F(Stand_In_Test, a_move_started_while_rising_keeps_the_rise)
{
    Player_Slot& p = Player[0];
    // Phase 3 is an ordinary jump still going up, so its phase and speed must come through the
    // move unchanged.
    p.Air_Phase = 3;
    p.Pos_Y = 200;
    p.Vert_Speed = 30;
    ASSERT_EQ(Start_Action(0, SP_5, 0), 1);
    Common_Action(0);
    EXPECT_EQ(p.Action, JUMP);
    EXPECT_EQ(p.Air_Phase, 3);
    EXPECT_EQ(p.Vert_Speed, 30.0f);
    EXPECT_EQ(p.Air_Motion_Phase, 0);
}

TEST_F(Stand_In_Test, a_win_pose_is_held_1500_ms_and_then_reported_done)
{
    for (int pose : {WIN_0, WIN_1}) {
        SetUp();
        Player_Slot& p = Player[0];
        p.Action = pose;
        p.Win_Pose_State = 2;
        int frames = 0;
        while (p.Win_Pose_State != 3) {
            Common_Action(0);
            ++frames;
            ASSERT_LT(frames, 500);
        }
        // One frame to start the hold, 93 frames of it, and the frame on which it runs out.
        EXPECT_EQ(frames, 1 + Ms_To_Frame(1500) + 1);
        EXPECT_EQ(p.Action, pose);
        for (int i = 0; i < 10; ++i) Common_Action(0);
        EXPECT_EQ(p.Win_Pose_State, 3);
    }
}

TEST_F(Stand_In_Test, the_characters_own_function_is_called_when_it_exists)
{
    // Static because a lambda that captures cannot become a plain function pointer.
    static int calls;
    calls = 0;
    Char_Action_Table[4] = [](int row) {
        // Adding the row as well makes a call for the wrong row show up in the count.
        calls += 1 + row;
        return 1;
    };
    Player[0].Action = SP_3;
    Common_Action(0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Player[0].Action, SP_3);
    // BURST is never handed over.
    Player[0].Action = BURST;
    Common_Action(0);
    EXPECT_EQ(calls, 1);
}

TEST_F(Stand_In_Test, numbers_outside_the_roster_change_nothing)
{
    for (int c : {45, -1, 1000}) {
        SetUp();
        Player[0].Char_No = c;
        Player[0].Action = SP_1;
        Player[0].Motion_Pos = 0.5f;
        // A number outside the table still answers 1 and must not be used as an index.
        EXPECT_EQ(Char_Action(c, 0), 1);
        Common_Action(0);
        EXPECT_EQ(Player[0].Action, SP_1) << c;
        EXPECT_EQ(Player[0].Motion_Pos, 0.5f);
    }
}

// Character 35 has no actions of its own: the stand-in ends its moves and its win pose, so a round it
// wins goes on to the next.
TEST_F(Stand_In_Test, character_35_takes_the_stand_in)
{
    Player_Slot& p = Player[0];
    p.Char_No = p.Table_Char = 35;
    p.Action = SP_1;
    EXPECT_EQ(Char_Action(35, 0), 1);
    EXPECT_EQ(p.Action, STAND);
    p.Action = WIN_0;
    p.Win_Pose_State = 2;
    for (int i = 0; i < 200 && p.Win_Pose_State != 3; ++i) Common_Action(0);
    EXPECT_EQ(p.Win_Pose_State, 3);
}

} // namespace
