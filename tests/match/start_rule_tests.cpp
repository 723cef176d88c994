/*
 * These tests drive Start_Action and Start_Action_Free against the global Player, Attack_Data and
 * Button_Latch tables, and check when a start is refused and what an accepted one writes. A case
 * fills in the attack row and player fields it needs, calls one of the two functions with a
 * player, an action and an input kind, then reads the globals back. Both functions share gates
 * such as the gauge and the projectile slot, while the free one skips most posture, cancel and
 * form checks. An accepted start changes the player, so SetUp is called again by hand whenever a
 * test needs a second independent start.
 */
#include "fight_fixture.h"

#include <cstring>
#include <functional>

namespace {

using fight::Fight_Test;

// Every row of character 0 (the test character) and 27 is emptied, so each case sets just what it tests.
class Start_Test : public Fight_Test {
protected:
    // The base fixture has to run first: the emptied rows and the full gauge are laid over
    // whatever state it prepares. An emptied row means ground only, no locks and a start time of
    // 0.
    void SetUp() override
    {
        Fight_Test::SetUp();
        for (Attack_Data_Record& r : Attack_Data[0]) r = Attack_Data_Record{};
        // Some cases switch player 0 to character 27 in their setup, and the action is then looked
        // up among these rows.
        for (Attack_Data_Record& r : Attack_Data[27]) r = Attack_Data_Record{};
        Player[0].Gauge = 100.0f;
    }
};

// Action ids do not start at 0 in the table, so the base is subtracted. The action must lie in the
// range that has attack rows; the reference lets a case write to the live table.
Attack_Data_Record& Row(int char_no, int action)
{
    return Attack_Data[char_no][action - Attack_Row_Base];
}

// The setup function runs after SetUp and changes only what the case is about. In the two result
// fields 1 means started and 0 refused.
struct Gate_Case {
    const char* name;
    int action;
    std::function<void()> setup;
    int started;      // Start_Action
    int started_free; // Start_Action_Free on the same start
};

class start_gates : public Start_Test, public ::testing::WithParamInterface<Gate_Case> {};

// A refused start leaves the record and the latches exactly as they were.
TEST_P(start_gates, refuse_without_a_trace)
{
    const Gate_Case& c = GetParam();
    for (int gate = 0; gate < 2; ++gate) {
        // Without a new SetUp the free gate would judge a player already in the action that the
        // checked gate has just started.
        SetUp();
        c.setup();
        Player_Slot before;
        // The copy is taken after the setup, so the case's own changes do not count as a trace.
        // Comparing the raw bytes of the whole record also catches a write to a field no test
        // names.
        std::memcpy(&before, &Player[0], sizeof before);
        const int result = gate == 0 ? Start_Action(0, c.action, 2) : Start_Action_Free(0, c.action, 2);
        EXPECT_EQ(result, gate == 0 ? c.started : c.started_free) << c.name << (gate == 0 ? "" : " (free)");
        if (result == 0) {
            EXPECT_EQ(std::memcmp(&before, &Player[0], sizeof before), 0) << c.name;
            EXPECT_EQ(Button_Latch[2][0], 0) << c.name;
        } else {
            EXPECT_EQ(Player[0].Action, c.action) << c.name;
            EXPECT_EQ(Button_Latch[2][0], 1) << c.name;
        }
    }
}

// Where the two results differ, usually only the checked gate applies the rule; the new move's own
// no-cancel is the reverse and stops only the free one. A gauge move needs exactly a full gauge:
// 99.99 and 100.5 are refused, the fixture's 100 passes. Life is Bar_End plus 248 (282 - 34), so
// life 72 is stored as -176 and refused, and 71 as -177 and accepted. The free-slot case marks the
// other player's slot 3 as busy, which must not matter.
INSTANTIATE_TEST_SUITE_P(table, start_gates, ::testing::Values(
    Gate_Case{"a plain special", SP_1, [] {}, 1, 1},
    Gate_Case{"no cancel out of the current move", S_ATT_2,
              [] { Player[0].Action = SP_2; Row(0, SP_2).No_Attack_Cancel = 1; }, 0, 1},
    Gate_Case{"no cancel reaches BURST", BURST,
              [] { Player[0].Action = SP_2; Row(0, SP_2).No_Attack_Cancel = 1; }, 0, 1},
    Gate_Case{"a gauge move out of a move without cancels", O_D_1,
              [] { Player[0].Action = SP_2; Row(0, SP_2).No_Attack_Cancel = 1; }, 1, 1},
    Gate_Case{"the new move's own no-cancel", SP_3, [] { Row(0, SP_3).No_Attack_Cancel = 1; }, 1, 0},
    Gate_Case{"ground only, in the air", SP_1, [] { Player[0].Air_Phase = 1; }, 0, 1},
    Gate_Case{"ground only, crouching", SP_1, [] { Player[0].Air_Phase = -1; }, 1, 1},
    Gate_Case{"air only, on the ground", SP_1, [] { Row(0, SP_1).Posture = 1; }, 0, 1},
    Gate_Case{"air only, in the air", SP_1, [] { Row(0, SP_1).Posture = 1; Player[0].Air_Phase = 11; }, 1, 1},
    Gate_Case{"both postures, in the air", SP_1, [] { Row(0, SP_1).Posture = 2; Player[0].Air_Phase = 3; }, 1, 1},
    Gate_Case{"posture is not read for normals", S_ATT_1, [] { Player[0].Air_Phase = 1; }, 1, 1},
    Gate_Case{"projectile slot busy", SP_4,
              [] { Row(0, SP_4).Fires_Shot = 1; Row(0, SP_4).Shot_Slot = 3; Shot_Pool[0][3].Shot_State = 100; }, 0, 0},
    Gate_Case{"projectile slot free", SP_4,
              [] { Row(0, SP_4).Fires_Shot = 1; Row(0, SP_4).Shot_Slot = 3; Shot_Pool[1][3].Shot_State = 1; }, 1, 1},
    Gate_Case{"chase lock while the chase wait runs", SP_5,
              [] { Row(0, SP_5).Chase_Lock = 1; Player[0].Chase_Wait = 1; }, 0, 1},
    Gate_Case{"chase lock after the wait", SP_5, [] { Row(0, SP_5).Chase_Lock = 1; }, 1, 1},
    Gate_Case{"power mode", S_ATT_1, [] { Player[0].Power_Mode = 1; }, 0, 0},
    Gate_Case{"gauge at 99.99", O_D_2, [] { Player[0].Gauge = 99.99f; }, 0, 0},
    Gate_Case{"gauge above full", O_D_2, [] { Player[0].Gauge = 100.5f; }, 0, 0},
    Gate_Case{"air normal right after a jump", J_ATT_2, [] { Player[0].Air_Attack_Wait = 1; }, 0, 0},
    Gate_Case{"ground normal right after a jump", S_ATT_2, [] { Player[0].Air_Attack_Wait = 1; }, 1, 1},
    Gate_Case{"the crouch before a jump", SP_1,
              [] { Player[0].Action = BLEND; Player[0].Blend_End_Mode = 12; }, 0, 1},
    Gate_Case{"another blend", SP_1, [] { Player[0].Action = BLEND; Player[0].Blend_End_Mode = 13; }, 1, 1},
    Gate_Case{"27 form 1: SP_4", SP_4, [] { Player[0].Char_No = 27; Player[0].Form = 1; }, 1, 1},
    Gate_Case{"27 form 1: SP_6", SP_6, [] { Player[0].Char_No = 27; Player[0].Form = 1; }, 1, 1},
    Gate_Case{"27 form 1: SP_5", SP_5, [] { Player[0].Char_No = 27; Player[0].Form = 1; }, 0, 1},
    Gate_Case{"27 form 1: SP_8", SP_8, [] { Player[0].Char_No = 27; Player[0].Form = 1; }, 0, 1},
    Gate_Case{"27 form 1: O_D_3", O_D_3, [] { Player[0].Char_No = 27; Player[0].Form = 1; }, 0, 1},
    Gate_Case{"27 form 1: SP_11", SP_11, [] { Player[0].Char_No = 27; Player[0].Form = 1; }, 1, 1},
    Gate_Case{"27 form 0: SP_10", SP_10, [] { Player[0].Char_No = 27; }, 1, 1},
    Gate_Case{"27 form 0: SP_11", SP_11, [] { Player[0].Char_No = 27; }, 0, 1},
    Gate_Case{"27 form 0: O_D_5", O_D_5, [] { Player[0].Char_No = 27; }, 0, 1},
    Gate_Case{"27 O_D_6 at life 72", O_D_6,
              [] { Player[0].Char_No = 27; Player[0].Bar_End = 72 - (282 - 34); }, 0, 1},
    Gate_Case{"27 O_D_6 at life 71", O_D_6,
              [] { Player[0].Char_No = 27; Player[0].Bar_End = 71 - (282 - 34); }, 1, 1},
    Gate_Case{"27 form 1: O_D_6 even at low life", O_D_6,
              [] { Player[0].Char_No = 27; Player[0].Form = 1; Player[0].Bar_End = 10 - (282 - 34); }, 0, 1},
    Gate_Case{"another character's forms are not read", SP_11, [] { Player[0].Form = 0; }, 1, 1}));

TEST_F(Start_Test, a_start_sets_the_flags_the_motion_and_the_latch)
{
    Player_Slot& p = Player[0];
    // These fields get values a start must overwrite, so a write that is left out shows up as a
    // failure.
    p.Motion_Pos = 0.7f;
    p.Motion_Speed = 0.2f;
    p.Motion_Phase = 1;
    p.Launch_Made = 1;
    p.Model_Yaw = 0.25f;
    for (int i = 0; i < 15; ++i) p.Dir_History[i] = 6;
    ASSERT_EQ(Start_Action(0, S_ATT_1, 0), 1);
    EXPECT_EQ(p.Action, S_ATT_1);
    EXPECT_EQ(p.Attack_Flag, 1);
    EXPECT_EQ(p.Cancel_Lock, 1);
    EXPECT_EQ(p.Action_Lock, 1);
    EXPECT_EQ(p.Launch_Made, 0);
    EXPECT_EQ(p.Hit_State, 1);
    EXPECT_EQ(p.Motion_Pos, 0.0f);
    EXPECT_EQ(p.Motion_Speed, 0.0f);
    EXPECT_EQ(p.Motion_Phase, 0);
    EXPECT_EQ(p.Model_Yaw, fight::Face_Right);
    EXPECT_EQ(p.Dir_History[0], 6); // normals keep the direction history
    EXPECT_EQ(Button_Latch[0][0], 1);
    EXPECT_EQ(p.Gauge, 100.0f);
}

TEST_F(Start_Test, each_normal_sets_the_chain_flags_it_names)
{
    struct Flags {
        int action;
        int flags[6]; // light, medium, heavy standing or air; light, medium, heavy crouching
    };
    // Read a 1 as "this start sets the flag". S_ATT_2, for example, sets light and medium standing
    // and light crouching, while D_ATT_2 sets light standing and light and medium crouching.
    // Specials and gauge moves set all six.
    const Flags table[] = {
        {S_ATT_1, {0, 0, 0, 0, 0, 0}}, {D_ATT_1, {0, 0, 0, 0, 0, 0}}, {J_ATT_1, {1, 0, 0, 0, 0, 0}},
        {S_ATT_2, {1, 1, 0, 1, 0, 0}}, {D_ATT_2, {1, 0, 0, 1, 1, 0}}, {J_ATT_2, {1, 1, 0, 1, 0, 0}},
        {S_ATT_3, {1, 1, 1, 1, 1, 1}}, {D_ATT_3, {1, 1, 1, 1, 1, 1}}, {J_ATT_3, {1, 1, 1, 1, 1, 1}},
        {S_ATT_4, {0, 0, 0, 0, 0, 0}}, {SP_1, {1, 1, 1, 1, 1, 1}},    {O_D_1, {1, 1, 1, 1, 1, 1}},
    };
    for (const Flags& t : table) {
        SetUp();
        // Input kind 9 is none of the four buttons, so the case is about the flags alone.
        ASSERT_EQ(Start_Action(0, t.action, 9), 1) << t.action;
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(Player[0].Hit_Flags[i], t.flags[i]) << t.action << " flag " << i;
        }
    }
    // The flags a start does not name keep their values.
    SetUp();
    // S_ATT_2 has a 0 for flag 5 in the table; presetting it to 1 tells "not written" from
    // "cleared".
    Player[0].Hit_Flags[5] = 1;
    Start_Action(0, S_ATT_2, 9);
    EXPECT_EQ(Player[0].Hit_Flags[5], 1);
}

TEST_F(Start_Test, moves_clear_the_direction_history_and_start_at_their_start_time)
{
    Player_Slot& p = Player[0];
    for (int& d : p.Dir_History) d = 3;
    Row(0, SP_7).Start_Time = 1.25f;
    ASSERT_EQ(Start_Action(0, SP_7, 1), 1);
    for (int d : p.Dir_History) {
        EXPECT_EQ(d, 0);
    }
    EXPECT_EQ(p.Motion_Pos, 1.25f);
    // The same special again needs its command again.
    for (int& d : p.Dir_History) d = 3;
    // SP_7 is still the current action here, and its row has no cancel lock, so the free gate lets
    // it restart itself. The history was refilled just before, so the zero has to come from this
    // second start.
    ASSERT_EQ(Start_Action_Free(0, SP_7, 1), 1);
    EXPECT_EQ(p.Dir_History[14], 0);
    EXPECT_EQ(p.Motion_Pos, 1.25f);
}

TEST_F(Start_Test, only_the_checked_gate_applies_the_evasion)
{
    Row(0, SP_2).Evade_Kind = 1;
    Row(0, SP_3).Evade_Kind = 2;
    Start_Action(0, SP_2, 0);
    EXPECT_EQ(Player[0].Invuln_Flag, 1);
    EXPECT_EQ(Player[0].Avoid_Flag, 0);
    SetUp();
    // SetUp has emptied the rows again, so the evasion kind must be written anew before each
    // start.
    Row(0, SP_3).Evade_Kind = 2;
    Start_Action(0, SP_3, 0);
    EXPECT_EQ(Player[0].Avoid_Flag, 1);
    EXPECT_EQ(Player[0].Invuln_Flag, 0);
    SetUp();
    Row(0, SP_3).Evade_Kind = 2;
    Start_Action_Free(0, SP_3, 0);
    EXPECT_EQ(Player[0].Avoid_Flag, 0);
}

TEST_F(Start_Test, a_gauge_move_takes_the_whole_gauge_and_freezes_the_fight)
{
    ASSERT_EQ(Start_Action(0, O_D_2, 3), 1);
    EXPECT_EQ(Player[0].Gauge, 0.0f);
    EXPECT_EQ(Player[0].Freeze, 25);
    EXPECT_EQ(Player[0].Super_Flash, 1);
    EXPECT_EQ(Button_Latch[3][0], 1);
    // The first start left the gauge at 0 and the freeze running; both must be back at their
    // initial values before the special can show that it touches neither.
    SetUp();
    ASSERT_EQ(Start_Action(0, SP_2, 3), 1);
    EXPECT_EQ(Player[0].Gauge, 100.0f);
    EXPECT_EQ(Player[0].Freeze, 0);
}

TEST_F(Start_Test, the_posture_follows_the_action)
{
    // Air_Phase is -1 when crouching, 0 when standing and positive in the air. The checked gate
    // keeps a phase in the air, so SP_1 at 3 stays at 3; the free gate puts the same start on the
    // ground at 0.
    struct Posture {
        int action;
        int air_before;
        int air_after;
        int air_after_free;
    };
    const Posture table[] = {
        {D_ATT_1, 0, -1, -1}, {S_ATT_2, -1, 0, 0}, {D_ATT_4, 0, -1, -1}, {SP_1, -1, 0, 0},
        {SP_1, 3, 3, 0},      {J_ATT_1, 2, 2, 0},  {O_D_3, 11, 11, 0},
    };
    for (const Posture& t : table) {
        for (int gate = 0; gate < 2; ++gate) {
            SetUp();
            // Posture 2 allows ground and air alike, so the checked gate does not refuse the
            // specials that start in the air.
            Row(0, t.action).Posture = 2;
            Player[0].Air_Phase = t.air_before;
            ASSERT_EQ(gate == 0 ? Start_Action(0, t.action, 0) : Start_Action_Free(0, t.action, 0), 1);
            EXPECT_EQ(Player[0].Air_Phase, gate == 0 ? t.air_after : t.air_after_free) << t.action;
        }
    }
}

TEST_F(Start_Test, input_kinds_outside_the_four_buttons_set_no_latch)
{
    for (int kind : {4, -1, 7}) {
        SetUp();
        ASSERT_EQ(Start_Action(0, SP_1, kind), 1);
        // The whole latch table is scanned for both players, so a kind used as an index by mistake
        // would be noticed in whichever row it hit.
        for (const auto& latch : Button_Latch) {
            EXPECT_EQ(latch[0] | latch[1], 0) << kind;
        }
    }
    SetUp();
    // The second index of the latch is the player: kind 1 from player 1 sets [1][1] and leaves
    // player 0's entry alone.
    Start_Action(1, SP_1, 1);
    EXPECT_EQ(Button_Latch[1][1], 1);
    EXPECT_EQ(Button_Latch[1][0], 0);
}

TEST_F(Start_Test, the_model_turns_to_the_facing)
{
    Player[1].Model_Yaw = 0;
    Start_Action(1, S_ATT_1, 0);
    EXPECT_EQ(Player[1].Model_Yaw, fight::Face_Left);
}

} // namespace
