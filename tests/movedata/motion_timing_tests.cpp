// The motion-timing table against its default and per-character lines, and the key ranges.
#include "movedata/movedata.h"
#include "movedata/move_lists.h"
#include "movedata/table_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace {

// Rebuilds the expected motion-timing table from text lines and compares it byte for byte with the
// one in memory, then checks single rows, the link between end modes and step signs, and the key
// range of each motion. Action names are looked up here first and passed on to Action_By_Name if
// they are not among the movement actions, so an unknown name ends up as -1. The default lines are
// laid down before the override lines replace some of them. Init_Attack_Data has to run before the
// tests read either table.
int Common_Action_By_Name(const std::string& name)
{
    static const std::map<std::string, int> names = {
        {"STAND", STAND}, {"WALK", WALK}, {"DASH", DASH}, {"J_DASH_ADV", J_DASH_ADV},
        {"J_DASH_BACK", J_DASH_BACK}, {"SIT", SIT}, {"JUMP", JUMP}, {"BACK_DASH", BACK_DASH}};
    auto it = names.find(name);
    return it != names.end() ? it->second : Action_By_Name(name);
}

// "| action | [characters |] step | accel | End_0 | Loop_Time | mode 0 | mode 1 |"
Motion_Timing_Record Parse_Values(const std::vector<std::string>& cells, size_t first)
{
    // first is the index of the step cell: 2 in a default line and 3 in an override line, which
    // has a characters column before it. Six cells must follow from there. They need no trimming,
    // as std::stof and std::stoi skip leading blanks and stop after the number.
    Motion_Timing_Record r{};
    std::vector<std::string> step = Split(cells[first], '/'), accel = Split(cells[first + 1], '/');
    r.Step[0] = std::stof(step[0]);
    r.Step[1] = std::stof(step[1]);
    r.Accel[0] = std::stof(accel[0]);
    r.Accel[1] = std::stof(accel[1]);
    r.End_0 = std::stof(cells[first + 2]);
    r.Loop_Time = std::stof(cells[first + 3]);
    r.End_Mode_0 = std::stoi(cells[first + 4]);
    r.End_Mode_1 = std::stoi(cells[first + 5]);
    return r;
}

std::map<Move_Key, Motion_Timing_Record> Expected_Rows()
{
    std::map<Move_Key, Motion_Timing_Record> out;
    for (const char* line : Timing_Default_Lines) {
        std::vector<std::string> cells = Split(line, '|');
        Motion_Timing_Record r = Parse_Values(cells, 2);
        for (int c = 0; c < Char_Count; ++c)
            out[{c, Common_Action_By_Name(Trim(cells[1]))}] = r;
    }
    // Overrides must come after the defaults, because assigning to an existing key replaces the
    // whole record. Nothing is merged, so an override line has to give all its values.
    for (const char* line : Timing_Override_Lines) {
        std::vector<std::string> cells = Split(line, '|');
        Motion_Timing_Record r = Parse_Values(cells, 3);
        for (const std::string& c : Split(cells[2], ','))
            out[{std::stoi(Trim(c)), Common_Action_By_Name(Trim(cells[1]))}] = r;
    }
    return out;
}

class Motion_Timing_Table : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Init_Attack_Data(); }
};

}  // namespace

TEST_F(Motion_Timing_Table, EveryRowIsItsDefaultOrOverrideAndTheRestIsZero)
{
    std::map<Move_Key, Motion_Timing_Record> want = Expected_Rows();
    // 45 characters times 17 timed actions make 765 rows. An override with an unknown action or
    // character would add a key and break this count, though the loop below would never look at
    // it.
    ASSERT_EQ(want.size(), 45u * 17u);
    static const Motion_Timing_Record zero{};
    for (int c = 0; c < Char_Count; ++c)
        for (int a = 0; a < Action_Count; ++a) {
            auto it = want.find({c, a});
            const Motion_Timing_Record& expected = it != want.end() ? it->second : zero;
            EXPECT_EQ(std::memcmp(&Motion_Timing[c][a], &expected, sizeof expected), 0)
                << "character " << c << " action " << a;
        }
}

TEST_F(Motion_Timing_Table, TellingRows)
{
    const Motion_Timing_Record& stand = Motion_Timing[0][STAND];
    EXPECT_EQ(stand.Step[0], 0.002f);
    EXPECT_EQ(stand.Accel[0], 0.0025f);
    EXPECT_EQ(stand.End_0, 1.0f);
    const Motion_Timing_Record& stand_2 = Motion_Timing[2][STAND];
    EXPECT_EQ(stand_2.Step[0], 0.02f);
    EXPECT_EQ(stand_2.End_0, 4.0f);
    EXPECT_EQ(stand_2.End_Mode_0, 1);
    EXPECT_EQ(stand_2.End_Mode_1, 1);
    const Motion_Timing_Record& dash = Motion_Timing[0][DASH];
    EXPECT_EQ(dash.Step[0], 0.2f);
    EXPECT_EQ(dash.End_0, 6.0f);
    EXPECT_EQ(dash.End_Mode_0, 3);
    const Motion_Timing_Record& strike = Motion_Timing[33][S_ATT_2];
    EXPECT_EQ(strike.End_0, 1.1f);
    EXPECT_EQ(strike.Step[1], 0.1f);
    EXPECT_EQ(strike.Loop_Time, 3.0f);
    EXPECT_EQ(strike.End_Mode_1, 2);
    // Character 35 has every default row although it attacks only with BURST.
    for (int a : {STAND, WALK, DASH, J_DASH_ADV, J_DASH_BACK, SIT, S_ATT_1, D_ATT_1, J_ATT_1, S_ATT_2,
                  D_ATT_2, J_ATT_2, S_ATT_3, D_ATT_3, J_ATT_3, JUMP, BACK_DASH})
        EXPECT_GT(Motion_Timing[35][a].End_0, 0.0f) << a;
    // The timing rows of character 35 stay filled, yet Motion_Key_End gives 0 for its S_ATT_1,
    // because it has no such attack.
    EXPECT_EQ(Motion_Timing[35][J_ATT_3].End_Mode_1, 3);
    EXPECT_EQ(Motion_Timing[35][WALK].Step[0], 0.02f);
}

TEST_F(Motion_Timing_Table, EndModesKeepTheirShape)
{
    for (int c = 0; c < Char_Count; ++c)
        for (int a = 0; a < Action_Count; ++a) {
            const Motion_Timing_Record& t = Motion_Timing[c][a];
            if (a != DASH) {
                EXPECT_LE(t.End_Mode_0, 1) << c << " " << a;
            }
            if (a < S_ATT_1 || a > J_ATT_3)
                continue;
            // Only normal attacks get this far. Mode 2 needs a positive second step, as in 33
            // S_ATT_2 with 0.1; mode 0 needs a negative one, and mode 3 also permits zero. Mode 1
            // is not restricted.
            if (t.End_Mode_1 == 2) {
                EXPECT_GT(t.Step[1], 0) << c << " " << a;
            }
            if (t.End_Mode_1 == 0) {
                EXPECT_LT(t.Step[1], 0) << c << " " << a;
            }
            if (t.End_Mode_1 == 3) {
                EXPECT_LE(t.Step[1], 0) << c << " " << a;
            }
        }
}

TEST_F(Motion_Timing_Table, KeyEndsCoverWhatTheTimedMotionsPlay)
{
    EXPECT_EQ(Motion_Key_End(0, JUMP), 2.0f);
    EXPECT_EQ(Motion_Key_End(26, STAND), 13.0f);
    EXPECT_EQ(Motion_Key_End(0, DASH), 6.0f);
    EXPECT_EQ(Motion_Key_End(33, S_ATT_2), 3.0f);   // the recovery runs forward to Loop_Time
    EXPECT_EQ(Motion_Key_End(0, S_ATT_3), 3.0f);
    EXPECT_EQ(Motion_Key_End(0, SP_1), 3.0f);
    EXPECT_EQ(Motion_Key_End(3, SP_6), 8.0f);
    EXPECT_EQ(Motion_Key_End(35, S_ATT_1), 0.0f);   // no such attack
    EXPECT_EQ(Motion_Key_End(43, J_ATT_1), 0.0f);
    EXPECT_EQ(Motion_Key_End(0, GD), 0.0f);          // timed elsewhere
    EXPECT_EQ(Motion_Key_End(-1, STAND), 0.0f);
    EXPECT_EQ(Motion_Key_End(0, 62), 0.0f);
    for (int c = 0; c < Char_Count; ++c)
        for (int a = S_ATT_1; a <= O_D_8; ++a)
            if (Attack_Row(c, a).Command != 0) {
                EXPECT_GT(Motion_Key_End(c, a), 0.0f) << c << " " << a;
            }
}
