// The attack table against the move lists, the telling rows and the range and timing rules.
#include "movedata/movedata.h"
#include "movedata/move_lists.h"
#include "movedata/table_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <map>

namespace {

// Checks the filled attack table in two ways: field by field against expected values kept as text,
// and row by row against hand-built records, limits and the motion timings. The text lists pass
// through Parse_Moves or Listed_Moves into maps keyed by character and action, and the helpers
// compare those with what Row reads from the shared Attack_Data. The table is global and filled
// once for the suite, so the tests depend on that fill and on no test leaving changed rows behind.
// The last test does write to it, and fills it again before it ends.
class Attack_Table : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Init_Attack_Data(); }
};

// Subtracts Attack_Row_Base, so S_ATT_1 lands on index 0. Unlike Attack_Row it checks no range: c
// must be a valid character and a must lie from Attack_Row_Base up to, but not including,
// Attack_Row_Base + Action_Count.
const Attack_Data_Record& Row(int c, int a)
{
    return Attack_Data[c][a - Attack_Row_Base];
}

// Compares raw bytes with a zeroed record, so fields added to the struct later are covered without
// a change here. A stored -0.0f would count as filled, because its sign bit is set.
bool Is_Zero(const Attack_Data_Record& r)
{
    static const Attack_Data_Record zero{};
    return std::memcmp(&r, &zero, sizeof r) == 0;
}

// Also bytewise: floats must match bit for bit, and a value in a field the expected record leaves
// at zero makes the rows differ.
bool Same(const Attack_Data_Record& a, const Attack_Data_Record& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void Set_Box(int32_t (&box)[4], int l, int t, int r, int b)
{
    box[0] = l;
    box[1] = t;
    box[2] = r;
    box[3] = b;
}

bool Box_Present(const int32_t (&box)[4])
{
    return box[0] || box[1] || box[2] || box[3];
}

// Takes a pointer to a member, so one scan serves float and integer fields alike. Rows holding 0
// are left out, so a missing key means zero.
template <typename Field>
std::map<Move_Key, double> Nonzero(Field Attack_Data_Record::*field)
{
    std::map<Move_Key, double> out;
    for (int c = 0; c < Char_Count; ++c)
        for (int a = Attack_Row_Base; a < Attack_Row_Base + Action_Count; ++a)
            if (Row(c, a).*field != 0)
                out[{c, a}] = double(Row(c, a).*field);
    return out;
}

// value -> moves in the list format of table_text.h
template <typename Field>
void Expect_Switch(const char* name, Field Attack_Data_Record::*field,
                   const std::vector<std::pair<double, std::string>>& lists)
{
    // A misspelt single name parses to action -1, which the scan of the table never visits, so it
    // is reported below as a listed row that is 0 instead of vanishing. A move listed under two
    // values keeps the later one.
    std::map<Move_Key, double> want;
    for (const auto& [value, text] : lists)
        for (const Move_Key& k : Parse_Moves(text))
            want[k] = value;
    std::map<Move_Key, double> have = Nonzero(field);
    for (const auto& [k, v] : want) {
        auto it = have.find(k);
        if (it == have.end())
            ADD_FAILURE() << name << ": character " << k.first << " action " << k.second << " is 0";
        else
            EXPECT_EQ(it->second, v) << name << ": character " << k.first << " action " << k.second;
    }
    // The loop above catches listed rows that are zero or hold another value; this one catches
    // nonzero rows that nobody listed. Together they make the lists exhaustive, so an empty list
    // states that the field is zero throughout the table.
    for (const auto& [k, v] : have) {
        EXPECT_TRUE(want.count(k)) << name << ": character " << k.first << " action " << k.second
                                   << " holds " << v << " but is not listed";
    }
}

// Gives "0 BURST;1 BURST;" and so on up to the last character. The closing semicolon lets a caller
// append more groups directly, and Parse_Moves accepts it at the end of the text.
std::string Burst_Rows()
{
    std::string s;
    for (int c = 0; c < Char_Count; ++c)
        s += std::to_string(c) + " BURST;";
    return s;
}

struct Listed_Move {
    int command, button, posture, shot;
    bool grab;
};

// The special and gauge moves of every character, read from the list lines.
std::map<Move_Key, Listed_Move> Listed_Moves()
{
    std::map<Move_Key, Listed_Move> out;
    for (const char* line : Move_List_Lines) {
        std::vector<std::string> cells = Split(line, '|');
        // cells: "", char, specials, gauge moves, ""
        int c = std::stoi(Trim(cells[1]));
        for (int col = 2; col <= 3; ++col) {
            std::string text = Trim(cells[col]);
            // Without this skip the word "none" would reach std::stoi as a command code and throw.
            if (text == "none")
                continue;
            // Move numbers start at 1, so the base is one below the first action of the column: 3
            // among the specials becomes SP_1 - 1 + 3, which is SP_3.
            int base = col == 2 ? SP_1 - 1 : O_D_1 - 1;
            // Move numbers stand before the colon and codes after it. An entry "3,4: 3/2/0 grab"
            // would give SP_3 and SP_4 the same record, with command 3, button 2, posture 0 and
            // the grab flag.
            for (const std::string& entry : Split(text, ';')) {
                std::string e = Trim(entry);
                size_t colon = e.find(':');
                std::istringstream codes(e.substr(colon + 1));
                std::string code_text, word;
                codes >> code_text;
                Listed_Move m{};
                std::vector<std::string> parts = Split(code_text, '/');
                m.command = std::stoi(parts[0]);
                m.button = std::stoi(parts[1]);
                m.posture = std::stoi(parts[2]);
                // m starts zeroed, which would read as slot 0, so the absence of a shot has to be
                // marked with -1.
                m.shot = -1;
                while (codes >> word) {
                    if (word == "shot")
                        codes >> m.shot;
                    else if (word == "grab")
                        m.grab = true;
                }
                for (const std::string& n : Split(e.substr(0, colon), ','))
                    out[{c, base + std::stoi(Trim(n))}] = m;
            }
        }
    }
    return out;
}

}  // namespace

TEST_F(Attack_Table, SpecialAndGaugeMovesMatchTheMoveLists)
{
    std::map<Move_Key, Listed_Move> listed = Listed_Moves();
    int gauge_rows = 0;
    for (int c = 0; c < Char_Count; ++c) {
        for (int a = SP_1; a <= O_D_8; ++a) {
            // BURST is filled for each character but is not a listed move, so it would fail the
            // check for unlisted rows. Its contents have their own test.
            if (a == BURST)
                continue;
            const Attack_Data_Record& r = Row(c, a);
            auto it = listed.find({c, a});
            if (it == listed.end()) {
                EXPECT_TRUE(Is_Zero(r)) << "character " << c << " action " << a << " is not listed";
                continue;
            }
            const Listed_Move& m = it->second;
            EXPECT_FALSE(Is_Zero(r)) << "character " << c << " action " << a;
            EXPECT_EQ(r.Command, m.command) << "character " << c << " action " << a;
            EXPECT_EQ(r.Button, m.button) << "character " << c << " action " << a;
            EXPECT_EQ(r.Posture, m.posture) << "character " << c << " action " << a;
            // Slot 0 and no shot both store 0 in Shot_Slot, so Fires_Shot is the field that tells
            // them apart.
            EXPECT_EQ(r.Fires_Shot, m.shot >= 0 ? 1 : 0) << "character " << c << " action " << a;
            EXPECT_EQ(r.Shot_Slot, m.shot >= 0 ? m.shot : 0) << "character " << c << " action " << a;
            EXPECT_EQ(r.Grab, m.grab ? 1 : 0) << "character " << c << " action " << a;
            if (a >= O_D_1)
                ++gauge_rows;
        }
    }
    // Fixed totals notice a move dropped from the lists and the table together. They agree with
    // the No_Gauge test below: 61 gauge moves less the 19 exceptions named there leave 42 rows
    // with the field set.
    EXPECT_EQ(gauge_rows, 61);
    EXPECT_EQ(Nonzero(&Attack_Data_Record::No_Gauge).size(), 42u);
}

// A row must be filled where the character has the attack and zero where it has not. Character 35
// has none of the twelve, and character 43 lacks J_ATT_1 to J_ATT_3.
TEST_F(Attack_Table, NormalAndFourthAttackRowsExistWhereTheCharactersHaveThem)
{
    for (int c = 0; c < Char_Count; ++c) {
        for (int a = S_ATT_1; a <= J_ATT_4; ++a) {
            bool want;
            // The actions after J_ATT_3 are the fourth attacks: character 22 has just S_ATT_4,
            // while character 32 has all three.
            if (a <= J_ATT_3)
                want = c != 35 && (c != 43 || (a != J_ATT_1 && a != J_ATT_2 && a != J_ATT_3));
            else
                want = (c == 22 && a == S_ATT_4) || c == 32;
            EXPECT_EQ(!Is_Zero(Row(c, a)), want) << "character " << c << " action " << a;
        }
    }
}

TEST_F(Attack_Table, SingleRuleSwitchesAreSetExactlyInTheListedRows)
{
    using R = Attack_Data_Record;
    Expect_Switch("No_Attack_Cancel", &R::No_Attack_Cancel, {{1, "39 D_ATT_3"}});
    Expect_Switch("Chase_Ok", &R::Chase_Ok, {{1, "10 SP_8; 20 SP_7; 27 SP_6, SP_13; 32 SP_13"}});
    Expect_Switch("Contact_As_Normal", &R::Contact_As_Normal,
                  {{1, "1 SP_7; 3 SP_10; 4 SP_3; 10 SP_8; 12 SP_9; 20 SP_7; 22 SP_5; 27 SP_6; "
                       "31 SP_3, SP_6, SP_7; 32 SP_9, SP_10, SP_13; 38 SP_9; 40 SP_1, SP_2"}});
    Expect_Switch("Grab", &R::Grab,
                  {{1, "0 SP_3, SP_4; 14 SP_2; 15 SP_5; 21 SP_2; 25 O_D_1; 27 SP_17; 42 O_D_1"}});
    // The reach is not tied to Grab: 0 SP_6 has a reach of 400 without it, and 27 SP_17 has Grab
    // with no reach.
    Expect_Switch("Grab_Reach", &R::Grab_Reach,
                  {{700, "0 SP_3"}, {1000, "0 SP_4"}, {800, "14 SP_2; 15 SP_5; 25 O_D_1; 42 O_D_1"},
                   {900, "21 SP_2"}, {400, "0 SP_6, O_D_1; 24 SP_3; 42 SP_4, SP_5"},
                   {500, "22 SP_6, SP_7, SP_8"}});
    Expect_Switch("Throw", &R::Throw, {{1, "22 S_ATT_4"}});
    Expect_Switch("Evade_Kind", &R::Evade_Kind,
                  {{1, "3 SP_5; 11 SP_5; 22 SP_3; 27 SP_4; 29 SP_2; 34 SP_3, SP_4; 38 SP_7"},
                   {2, "2 SP_1, SP_2, SP_3; 21 SP_1"}});
    Expect_Switch("Chase_Lock", &R::Chase_Lock, {{1, "11 SP_6, SP_7"}});
    Expect_Switch("Turn_Victim", &R::Turn_Victim, {{1, "20 SP_6; 37 SP_6"}});
    Expect_Switch("Start_Time", &R::Start_Time, {{1.0, "27 O_D_3"}});
    Expect_Switch("Hold_Frames", &R::Hold_Frames,
                  {{8, "10 O_D_3; 36 O_D_1; 39 O_D_1"}, {30, "16 O_D_3"}, {5, "23 O_D_1"}, {14, "38 O_D_1"}});
    Expect_Switch("No_Stock_Cancel", &R::No_Stock_Cancel,
                  {{1, Burst_Rows() + "9 SP_3, SP_4, SP_5; 13 SP_6, SP_7; 16 SP_4; 21 SP_1; 22 SP_6, SP_7, SP_8; "
                                      "23 SP_1, SP_5; 27 SP_10, SP_17; 42 SP_4, SP_5; 44 SP_4"}});
    Expect_Switch("Break_Shots", &R::Break_Shots,
                  {{1, "4 SP_1, O_D_1; 10 SP_5; 13 SP_1, SP_2, O_D_1; 24 O_D_1; 25 SP_1, O_D_1; 29 SP_2; "
                       "30 normals, SP_1, SP_2; 36 normals, SP_1..SP_3, O_D_1; 38 O_D_1; 40 SP_1, SP_2, O_D_1; "
                       "41 SP_5"},
                   {100, Burst_Rows()}});
    Expect_Switch("Hit_Sound", &R::Hit_Sound,
                  {{1, "3 S_ATT_3, D_ATT_3, J_ATT_3"},
                   {2, "10 S_ATT_2, D_ATT_2, J_ATT_2, SP_6, SP_8; 33 S_ATT_2, D_ATT_2, J_ATT_2"},
                   {3, "10 S_ATT_3, D_ATT_3, J_ATT_3, SP_1..SP_4, SP_7, O_D_3; 33 S_ATT_3, D_ATT_3, J_ATT_3"},
                   {4, "3 SP_10; 20 SP_7; 28 SP_4; 32 SP_13; 37 SP_5; 40 SP_3, SP_4; 42 SP_1..SP_3"},
                   {5, "1 SP_7; 20 O_D_2; 28 SP_6"}});
    Expect_Switch("Spark_Kind", &R::Spark_Kind,
                  {{1, "10 S_ATT_2, D_ATT_2, J_ATT_2; 33 S_ATT_2, D_ATT_2, J_ATT_2"},
                   {2, "10 S_ATT_3, D_ATT_3, J_ATT_3, SP_1..SP_4, SP_6..SP_8, O_D_2, O_D_3; "
                       "33 S_ATT_3, D_ATT_3, J_ATT_3, SP_1, SP_2"}});
    Expect_Switch("Cpu_Chance", &R::Cpu_Chance,
                  {{10, "10 SP_6; 11 SP_4; 17 SP_2..SP_4; 22 SP_6; 27 SP_10; 37 SP_1; 39 SP_4..SP_6"},
                   {2, "43 SP_2; 44 SP_1..SP_3"}});
    // -1 is a stored value, distinct from the 0 in unlisted rows, so the rows that hold it have to
    // be named too.
    Expect_Switch("Cpu_Range", &R::Cpu_Range,
                  {{4, "0 O_D_1; 1 SP_4..SP_6; 3 SP_5; 6 SP_4; 7 SP_1; 9 SP_1; 10 SP_1, SP_2; 11 SP_5; 12 SP_7; "
                       "15 O_D_1; 23 SP_9..SP_11, O_D_1; 24 SP_3; 27 SP_4, O_D_6; 28 SP_2, SP_4, SP_6; 29 SP_2; "
                       "40 SP_4; 41 O_D_1"},
                   {2, "10 O_D_3; 13 SP_1, SP_3"},
                   {3, "30 O_D_1"},
                   {-1, "0 SP_3..SP_6; 2 SP_5; 3 SP_11, SP_12; 12 SP_2, SP_4, SP_5, SP_6, SP_8, SP_10; 14 SP_2; "
                        "15 SP_5; 16 SP_4, O_D_3; 21 SP_2, SP_8; 22 S_ATT_4, SP_7, SP_8; 25 O_D_1; 27 SP_5; "
                        "30 SP_2; 31 SP_4; 32 SP_13; 33 SP_1, SP_2; 34 SP_6; "
                        "38 SP_2, SP_4, SP_5, SP_7, SP_8, SP_10, SP_11, SP_12; 42 SP_4, SP_5, O_D_1; 44 SP_4"}});
    Expect_Switch("Hit_2_On", &R::Hit_2_On,
                  {{1, "3 SP_4; 11 SP_3; 12 J_ATT_3; 13 SP_5; 16 J_ATT_3; 17 D_ATT_3; 19 S_ATT_3, SP_7, O_D_1; "
                       "22 J_ATT_3; 23 SP_7, SP_8, SP_11; 26 SP_5; 27 S_ATT_3, SP_12, SP_17; 28 D_ATT_3, SP_3; "
                       "31 SP_7; 32 SP_3, SP_4; 33 S_ATT_2, J_ATT_2, S_ATT_3, D_ATT_3, J_ATT_3; "
                       "38 J_ATT_3, O_D_1; 40 D_ATT_3"}});
    // These four rows also appear in the Hit_2_On list, so a third window occurs only together
    // with a second. The window order check further down relies on that when it compares Close_2
    // with Open_3.
    Expect_Switch("Hit_3_On", &R::Hit_3_On, {{1, "11 SP_3; 19 O_D_1; 27 SP_17; 32 SP_4"}});
    Expect_Switch("Guard_2", &R::Guard_2, {{2, "31 SP_7; 32 SP_3, SP_4; 38 O_D_1"}});
    // Empty lists assert that these fields are zero in every row, so the first move to use one
    // fails here until it is listed.
    Expect_Switch("Guard_3", &R::Guard_3, {});
    Expect_Switch("Aura", &R::Aura, {});
    Expect_Switch("Close_Lead", &R::Close_Lead, {});
    Expect_Switch("Reserved_1", &R::Reserved_1, {});
}

TEST_F(Attack_Table, NoGaugeIsSetInEveryGaugeMoveButTheListedOnes)
{
    std::set<Move_Key> with_gauge =
        Parse_Moves("0 O_D_1; 3 O_D_1, O_D_2; 6 O_D_1, O_D_2; 8 O_D_1; 10 O_D_1; 11 O_D_1, O_D_2; 16 O_D_1; "
                    "19 O_D_2; 22 O_D_2; 24 O_D_1; 28 O_D_2; 30 O_D_1; 31 O_D_1; 33 O_D_1; 34 O_D_2; 37 O_D_1");
    std::map<Move_Key, Listed_Move> listed = Listed_Moves();
    for (int c = 0; c < Char_Count; ++c)
        for (int a = Attack_Row_Base; a < Attack_Row_Base + Action_Count; ++a) {
            // The scan covers the whole table, so No_Gauge must also be 0 in normal, special and
            // BURST rows. For character 19, O_D_1 expects 1, while O_D_2 is among the exceptions
            // and expects 0.
            bool gauge_move = a >= O_D_1 && a <= O_D_8 && listed.count({c, a});
            EXPECT_EQ(Row(c, a).No_Gauge, gauge_move && !with_gauge.count({c, a}) ? 1 : 0)
                << "character " << c << " action " << a;
        }
}

// Spells out whole rows for moves of different kinds, so a value in the wrong field is caught even
// where the per-field lists say nothing, as with window times, boxes and damage.
TEST_F(Attack_Table, TellingRowsHoldExactlyTheirValues)
{
    struct Case {
        int c, a;
        std::function<void(Attack_Data_Record&)> set;
    };
    const Case cases[] = {
        {0, S_ATT_1, [](Attack_Data_Record& r) {
             r.Open_1 = 0.98f; r.Close_1 = 1.0f; Set_Box(r.Box_1, 300, 50, 200, 350);
             r.Bone_On_1 = 1; r.Bone_1 = 8; r.Hit_Stop_Ms = 20; r.Damage = 4; r.Knock = 1.05f; r.Guard_1 = 2;
         }},
        {0, D_ATT_3, [](Attack_Data_Record& r) {
             r.Open_1 = 0.6f; r.Close_1 = 1.0f; Set_Box(r.Box_1, 300, 250, 200, 250);
             r.Bone_On_1 = 1; r.Bone_1 = 7; r.Hit_Stop_Ms = 100; r.Damage = 24; r.Knock = 1.45f; r.Guard_1 = 2;
             r.Launch = 1;
         }},
        {0, SP_1, [](Attack_Data_Record& r) {
             r.Open_1 = 1.65f; r.Close_1 = 1.95f; Set_Box(r.Box_1, 300, 200, 300, 200);
             r.Bone_On_1 = 1; r.Bone_1 = 15; r.Hit_Stop_Ms = 100; r.Damage = 35; r.Chip = 4; r.Knock = 1.4f;
             r.Guard_1 = 1; r.Launch = 1; r.Command = 13; r.Button = 0; r.Posture = 0;
         }},
        {0, SP_3, [](Attack_Data_Record& r) {
             // This row has no window and no box, only Grab with its reach of 700, which is why
             // the range test treats both as optional.
             r.Knock = 1.4f; r.Command = 3; r.Button = 2; r.Cpu_Range = -1; r.Grab_Reach = 700; r.Grab = 1;
         }},
        {19, O_D_1, [](Attack_Data_Record& r) {
             r.Open_1 = 1.8f; r.Close_1 = 2.0f; Set_Box(r.Box_1, 400, 300, 250, 350); r.Bone_On_1 = 1; r.Bone_1 = 15;
             // The three windows run from 1.8 to 2.0, 2.9 to 3.0 and 3.9 to 4.0, each with its own
             // box and bone, but the row has one Damage, Chip and Knock for them together.
             r.Hit_2_On = 1; r.Open_2 = 2.9f; r.Close_2 = 3.0f; Set_Box(r.Box_2, 400, 300, 250, 350);
             r.Bone_On_2 = 1; r.Bone_2 = 16;
             r.Hit_3_On = 1; r.Open_3 = 3.9f; r.Close_3 = 4.0f; Set_Box(r.Box_3, 400, 300, 250, 350);
             r.Bone_On_3 = 1; r.Bone_3 = 15;
             r.Hit_Stop_Ms = 150; r.Damage = 35; r.Chip = 5; r.Knock = 1.5f; r.Guard_1 = 2; r.Launch = 1;
             r.No_Gauge = 1; r.Command = 7; r.Button = 2;
         }},
        {36, O_D_1, [](Attack_Data_Record& r) {
             r.Open_1 = 0.9f; r.Close_1 = 2.8f; Set_Box(r.Box_1, 300, 850, 3000, 950); r.Bone_On_1 = 1; r.Bone_1 = 1;
             r.Hit_Stop_Ms = 20; r.Damage = 20; r.Chip = 3; r.Knock = 5.0f; r.Guard_1 = 2; r.Break_Shots = 1;
             r.No_Gauge = 1; r.Command = 1; r.Button = 2; r.Hold_Frames = 8;
         }},
        {41, S_ATT_1, [](Attack_Data_Record& r) {
             r.Open_1 = 0.98f; r.Close_1 = 1.0f; Set_Box(r.Box_1, 50, 450, 500, 970);
             r.Hit_Stop_Ms = 20; r.Damage = 4; r.Knock = 1.05f; r.Guard_1 = 2;
         }},
    };
    for (const Case& k : cases) {
        Attack_Data_Record want{};
        k.set(want);
        EXPECT_TRUE(Same(Row(k.c, k.a), want)) << "character " << k.c << " action " << k.a;
    }
    // Character 36's rushes as the start-up fill writes them (the two hardest difficulties' values).
    for (int b = 0; b < 3; ++b) {
        Attack_Data_Record want{};
        want.Open_1 = 0.9f; want.Close_1 = 1.0f; Set_Box(want.Box_1, 800, 450, 500, 350);
        // Bone 0 is a real choice, so Bone_On_1, not a nonzero Bone_1, tells whether the box uses
        // a bone.
        want.Bone_On_1 = 1; want.Bone_1 = 0; want.Hit_Stop_Ms = 100; want.Damage = 30; want.Chip = 3;
        want.Knock = 1.6f; want.Guard_1 = 2; want.Launch = 1; want.Break_Shots = 1;
        want.Command = 13; want.Button = b; want.Posture = 2;
        EXPECT_TRUE(Same(Row(36, SP_1 + b), want)) << "character 36 SP_" << b + 1;
    }
}

// The row has a box but no window times and no damage. Character 35 is held to it too, although
// its other rows are zero.
TEST_F(Attack_Table, BurstRowIsTheSameForEveryCharacter)
{
    Attack_Data_Record want{};
    Set_Box(want.Box_1, 1100, 900, 1100, 1400);
    want.Bone_On_1 = 1; want.Bone_1 = 0; want.Hit_Stop_Ms = 200; want.Knock = 3.0f; want.Guard_1 = 3;
    want.Launch = 1; want.Break_Shots = 100; want.No_Stock_Cancel = 1;
    for (int c = 0; c < Char_Count; ++c) {
        EXPECT_TRUE(Same(Row(c, BURST), want)) << "character " << c;
    }
}

TEST_F(Attack_Table, UnusedRowsAreZero)
{
    for (int a = Attack_Row_Base; a < Attack_Row_Base + Action_Count; ++a) {
        EXPECT_EQ(Is_Zero(Row(35, a)), a != BURST) << "character 35 action " << a;
    }
    for (int c = 0; c < Char_Count; ++c) {
        EXPECT_TRUE(Is_Zero(Row(c, O_D_7))) << c;
        EXPECT_TRUE(Is_Zero(Row(c, O_D_8))) << c;
        for (int a = JUMP; a < Attack_Row_Base + Action_Count; ++a) {
            EXPECT_TRUE(Is_Zero(Row(c, a))) << "character " << c << " action " << a;
        }
    }
}

TEST_F(Attack_Table, FixedBoxesOnlyInTheirTwentySixRows)
{
    int rows = 0;
    for (int c = 0; c < Char_Count; ++c)
        for (int a = Attack_Row_Base; a < Attack_Row_Base + Action_Count; ++a) {
            const Attack_Data_Record& r = Row(c, a);
            // The first term asks for a box, because rows such as 0 SP_3 leave the bone flag at 0
            // simply for want of one. The later hits go by their own On flags instead. A row with
            // several such boxes counts once.
            bool fixed = (Box_Present(r.Box_1) && !r.Bone_On_1) || (r.Hit_2_On && !r.Bone_On_2) ||
                         (r.Hit_3_On && !r.Bone_On_3);
            if (!fixed)
                continue;
            ++rows;
            EXPECT_TRUE(c == 12 || c == 27 || c == 32 || c == 38 || c == 41) << "character " << c << " action " << a;
        }
    EXPECT_EQ(rows, 26);
}

TEST_F(Attack_Table, NormalAttacksFollowTheScheme)
{
    int launching_crouch = 0, launching_stand = 0, with_chip = 0;
    int crouch_guard_stand_weak = 0, either_guard_crouch_weak = 0;
    for (int c = 0; c < Char_Count; ++c)
        for (int a = S_ATT_1; a <= J_ATT_3; ++a) {
            const Attack_Data_Record& r = Row(c, a);
            // Character 35 and the air attacks of character 43 have no row, and their zeros would
            // fail the knock and damage checks.
            if (Is_Zero(r))
                continue;
            // The nine actions run in threes: standing, crouching and air for each strength.
            // D_ATT_3 is S_ATT_1 + 7, which gives strength 7 / 3 = 2 and posture 7 % 3 = 1.
            int strength = (a - S_ATT_1) / 3, posture = (a - S_ATT_1) % 3;
            if (posture == 2) {
                EXPECT_EQ(r.Guard_1, 0) << "air attacks are guarded standing: " << c << " " << a;
            }
            if (strength == 0) {
                // The f suffix matters: a float holding 1.05f does not equal the double 1.05.
                EXPECT_EQ(r.Knock, 1.05f) << c << " " << a;
                EXPECT_EQ(r.Hit_Stop_Ms, posture == 2 ? 60 : 20) << c << " " << a;
                EXPECT_EQ(r.Damage, c == 8 ? 8.0f : 4.0f) << c << " " << a;
            } else if (strength == 1) {
                EXPECT_TRUE(r.Knock == 1.35f || r.Knock == 1.2f) << c << " " << a;
                EXPECT_TRUE(r.Damage >= 10 && r.Damage <= 25) << c << " " << a;
            } else {
                EXPECT_EQ(r.Hit_Stop_Ms, 100) << c << " " << a;
                EXPECT_TRUE(r.Knock == 1.45f || r.Knock == 1.35f || r.Knock == 1.3f) << c << " " << a;
                EXPECT_TRUE(r.Damage >= 17 && r.Damage <= 60) << c << " " << a;
            }
            if (r.Launch) {
                EXPECT_TRUE(a == D_ATT_3 || a == S_ATT_3) << c << " " << a;
                (a == D_ATT_3 ? launching_crouch : launching_stand)++;
            }
            if (r.Chip != 0)
                ++with_chip;
            if (a == S_ATT_1 && r.Guard_1 == 1)
                ++crouch_guard_stand_weak;
            if (a == D_ATT_1 && r.Guard_1 == 2)
                ++either_guard_crouch_weak;
        }
    // These totals pin choices that vary between characters and that the loop does not reject one
    // by one. A deliberate change to one attack means adjusting the matching count.
    EXPECT_EQ(crouch_guard_stand_weak, 4);
    EXPECT_EQ(either_guard_crouch_weak, 7);
    EXPECT_EQ(launching_crouch, 34);
    EXPECT_EQ(launching_stand, 2);
    EXPECT_EQ(with_chip, 8);
}

// The ranges of every filled row, and its windows against the motions the tables time.
TEST_F(Attack_Table, EveryFilledRowKeepsItsRangesAndFitsItsMotion)
{
    static const int stops[] = {20, 40, 60, 80, 100, 120, 150, 180, 200, 250, 300, 350, 400};
    auto whole = [](float v) { return v == std::floor(v); };
    for (int c = 0; c < Char_Count; ++c)
        for (int a = Attack_Row_Base; a < Attack_Row_Base + Action_Count; ++a) {
            const Attack_Data_Record& r = Row(c, a);
            if (Is_Zero(r))
                continue;
            SCOPED_TRACE("character " + std::to_string(c) + " action " + std::to_string(a));
            // Rows without a first window, such as BURST and 0 SP_3, hold zero in both times and
            // skip these limits.
            bool window_1 = r.Open_1 != 0 || r.Close_1 != 0;
            if (window_1) {
                EXPECT_TRUE(r.Open_1 >= 0.3f && r.Open_1 <= 5.3f) << r.Open_1;
                EXPECT_TRUE(r.Close_1 >= 1.0f && r.Close_1 <= 6.0f) << r.Close_1;
                EXPECT_LE(r.Open_1, r.Close_1);
            }
            if (Box_Present(r.Box_1)) {
                EXPECT_TRUE(r.Box_1[0] >= -250 && r.Box_1[0] <= 1500);
                EXPECT_TRUE(r.Box_1[1] >= -100 && r.Box_1[1] <= 2000);
                EXPECT_TRUE(r.Box_1[2] >= 100 && r.Box_1[2] <= 3000);
                EXPECT_TRUE(r.Box_1[3] >= 150 && r.Box_1[3] <= 1400);
            }
            if (r.Hit_Stop_Ms != 0) {
                EXPECT_NE(std::find(std::begin(stops), std::end(stops), r.Hit_Stop_Ms), std::end(stops));
            }
            if (r.Damage != 0) {
                EXPECT_TRUE(r.Damage >= 4 && r.Damage <= 120 && whole(r.Damage)) << r.Damage;
            }
            if (r.Chip != 0) {
                EXPECT_TRUE(r.Chip >= 1 && r.Chip <= 50 && whole(r.Chip)) << r.Chip;
            }
            if (r.Knock != 0) {
                EXPECT_TRUE(r.Knock >= 1.0f && r.Knock <= 8.0f) << r.Knock;
            }
            for (float t : {r.Open_2, r.Close_2})
                if (r.Hit_2_On) {
                    EXPECT_TRUE(t >= 1.2f && t <= 6.0f) << t;
                }
            for (float t : {r.Open_3, r.Close_3})
                if (r.Hit_3_On) {
                    EXPECT_TRUE(t >= 1.2f && t <= 6.0f) << t;
                }
            for (int bone : {r.Bone_1, r.Bone_2, r.Bone_3}) {
                EXPECT_TRUE(bone >= 0 && bone < 30) << bone;
            }
            EXPECT_TRUE(r.Shot_Slot >= 0 && r.Shot_Slot <= 10);
            EXPECT_TRUE(r.Grab_Reach == 0 || (r.Grab_Reach >= 400 && r.Grab_Reach <= 1000));
            EXPECT_TRUE(r.Hold_Frames == 0 || (r.Hold_Frames >= 5 && r.Hold_Frames <= 30));
            EXPECT_TRUE(r.Cpu_Chance == 0 || r.Cpu_Chance == 2 || r.Cpu_Chance == 10);
            EXPECT_TRUE(r.Command >= 0 && r.Command <= 16 && r.Button >= 0 && r.Button <= 3);

            // Window order, and every window time within the motion.
            if (r.Hit_2_On) {
                EXPECT_LE(r.Open_2, r.Close_2);
                // The comparison is strict, so two windows cannot touch: 19 O_D_1 closes its first
                // at 2.0 and opens its second at 2.9. Without a first window there is nothing to
                // order.
                if (window_1) {
                    EXPECT_LT(r.Close_1, r.Open_2);
                }
            }
            if (r.Hit_3_On) {
                EXPECT_LE(r.Open_3, r.Close_3);
                EXPECT_LT(r.Close_2, r.Open_3);
            }
            // A closing time left at 0 passes whatever the length of the motion, so the three need
            // no flag check here.
            float key_end = Motion_Key_End(c, a);
            for (float t : {r.Close_1, r.Close_2, r.Close_3}) {
                EXPECT_LE(t, key_end);
            }
            if (a <= J_ATT_3) {
                // Motion_Timing is indexed by the action itself, without the base that Row
                // subtracts.
                const Motion_Timing_Record& m = Motion_Timing[c][a];
                EXPECT_TRUE(window_1);
                EXPECT_LE(r.Close_1, m.End_0) << "window 1 closes in phase 0";
                // The second hit of a normal attack comes after End_0, in a recovery that plays
                // forward. For 33 S_ATT_2, with End_0 at 1.1 and Loop_Time at 3.0, it must open
                // after 1.1 and close by 3.0.
                if (r.Hit_2_On) {
                    EXPECT_EQ(m.End_Mode_1, 2) << "a second window lies in a forward recovery";
                    EXPECT_GT(r.Open_2, m.End_0);
                    EXPECT_LE(r.Close_2, m.Loop_Time);
                }
            }
        }
}

TEST_F(Attack_Table, AccessorReadsZeroOutsideTheAttackActions)
{
    for (int c : {0, 19, 44}) {
        // 9 and 72 are the nearest misses on either side of the valid actions 10 to 71. The
        // accessor must answer them with a zero row, not with data from a neighbouring character.
        for (int a : {5, 9, 72, -1, 200}) {
            EXPECT_TRUE(Is_Zero(Attack_Row(c, a))) << c << " " << a;
        }
        // Comparing addresses shows that the accessor hands out the table entry itself, not a
        // copy. Action 71 maps to index 71 - 10 = 61.
        EXPECT_EQ(&Attack_Row(c, S_ATT_1), &Attack_Data[c][0]);
        EXPECT_EQ(&Attack_Row(c, 71), &Attack_Data[c][61]);
        EXPECT_EQ(&Attack_Row(c, O_D_1), &Row(c, O_D_1));
    }
    EXPECT_TRUE(Is_Zero(Attack_Row(-1, SP_1)));
    EXPECT_TRUE(Is_Zero(Attack_Row(45, SP_1)));
}

TEST_F(Attack_Table, RowsRewrittenDuringPlayKeepTheirValuesUntilTheNextFill)
{
    Attack_Data[36][SP_1 - Attack_Row_Base].Damage = 20;
    Attack_Data[36][SP_1 - Attack_Row_Base].Chip = 2;
    Attack_Data[27][SP_17 - Attack_Row_Base].Launch = 1;
    EXPECT_EQ(Attack_Row(36, SP_1).Damage, 20);
    EXPECT_EQ(Attack_Row(36, SP_1).Chip, 2);
    EXPECT_EQ(Attack_Row(27, SP_17).Launch, 1);
    // The refill must bring back 30 and 0. It also returns the table to the state the other tests
    // in the suite expect, whichever order they run in.
    Init_Attack_Data();
    EXPECT_EQ(Attack_Row(36, SP_1).Damage, 30);
    EXPECT_EQ(Attack_Row(27, SP_17).Launch, 0);
}
