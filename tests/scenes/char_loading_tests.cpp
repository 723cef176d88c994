// Character loading at every round start: which pack a row loads, the marker file, the start state of
// the record, the team members, character 16's size and the STAND pose copies.
#include "scene_fixtures.h"

#include "record/shots.h"
#include "match/match.h"
#include "scenes/scenes.h"
#include "program/program.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <numbers>

using namespace scene_test;

namespace {

namespace fs = std::filesystem;

// A float, because the yaw checks compare for exact equality: row 0 must start at exactly -Half_Pi
// and row 1 at +Half_Pi.
constexpr float Half_Pi = std::numbers::pi_v<float> / 2;

// The loader works on global rows, tables and flags, so the reset runs on both sides of every
// test: before, to start from a known state, and after, to leave nothing for the next test.
class Char_Loading : public ::testing::Test {
protected:
    void SetUp() override { Reset_Fight(); }
    void TearDown() override { Reset_Fight(); }
};

// ---- Which pack ----

struct Pack_Case {
    const char* name;
    int colour;
    int alt_folder;
    // Folders that exist on disk for the case; a folder not listed here is missing, which is what
    // forces the fallback.
    std::vector<Folder> present;
    const char* path; // with %d for the character
    // Added to the character number to give the expected id, 45 per colour: character 12 gives 12,
    // 57 and 102 for colours 0, 1 and 2.
    int id_offset;
};

// Path and id are decided separately. A missing folder changes only the path, so colour 1 of
// character 12 without its folder reads Obj_12 but still has id 57. The alternate folder counts
// for colour 0 alone and keeps the plain id.
TEST_F(Char_Loading, EachColourTakesItsFolderOrFallsBackToTheBaseOneUnderItsOwnId)
{
    const Pack_Case cases[] = {
        {"colour 0", 0, 0, {Base, Colour_1, Colour_2, Alternate}, "Obj_Data_B\\Obj_%d\\Motion.mot", 0},
        {"colour 0 without any folder", 0, 0, {}, "Obj_Data_B\\Obj_%d\\Motion.mot", 0},
        {"alternate colour 0", 0, 1, {Base, Alternate}, "Obj_Data_B\\Obj_%d_A3\\Motion.mot", 0},
        {"alternate colour 0 without its folder", 0, 1, {Base, Colour_1}, "Obj_Data_B\\Obj_%d\\Motion.mot", 0},
        {"colour 1", 1, 0, {Base, Colour_1}, "Obj_Data_B\\Obj_%d_A\\Motion.mot", 45},
        {"colour 1 without its folder", 1, 0, {Base, Colour_2}, "Obj_Data_B\\Obj_%d\\Motion.mot", 45},
        {"colour 1 ignores the alternate switch", 1, 1, {Base, Colour_1, Alternate}, "Obj_Data_B\\Obj_%d_A\\Motion.mot",
         45},
        {"colour 2", 2, 0, {Base, Colour_2}, "Obj_Data_B\\Obj_%d_A2\\Motion.mot", 90},
        {"colour 2 without its folder", 2, 0, {Base, Colour_1}, "Obj_Data_B\\Obj_%d\\Motion.mot", 90},
    };
    for (const Pack_Case& c : cases) {
        SCOPED_TRACE(c.name);
        scratch_folder dir;
        // A file has to exist only so that the folder can be found; this test compares the chosen
        // path and never loads the motion.
        for (Folder f : c.present) dir.write("Obj_Data_B/" + Folder_Name(12, f) + "/Motion.mot", "");
        char path[Pack_Path_Size] = {};
        // No case expects -1, so a call that returns 1 without writing the id fails the check
        // below.
        int id = -1;
        ASSERT_EQ(Choose_Char_Pack(12, c.colour, c.alt_folder, path, &id), 1);
        char expected[Pack_Path_Size];
        // The table's path serves as the format string, so each entry must hold exactly one %d and
        // no other conversion.
        std::snprintf(expected, sizeof expected, c.path, 12);
        EXPECT_STREQ(path, expected);
        EXPECT_EQ(id, 12 + c.id_offset);
    }
}

TEST_F(Char_Loading, AColourOutsideZeroToTwoLoadsNothing)
{
    Fight_Folder dir;
    // With every folder present, a refusal can come only from the colour and not from a missing
    // file.
    dir.Link_All(4);
    // -1 and 3 are the nearest values outside the range; 45 is the id offset of colour 1, so an
    // offset passed where a colour belongs is refused too.
    for (int colour : {-1, 3, 45}) {
        char path[Pack_Path_Size] = {};
        int id = -1;
        EXPECT_EQ(Choose_Char_Pack(4, colour, 0, path, &id), 0);
        Player[0].Char_No = 4;
        Player[0].Variant = colour;
        EXPECT_EQ(Load_Char_Pack(0), 0);
        // A refused load must have no side effects: the row gets no motion table, and the marker
        // file is not made either.
        EXPECT_EQ(Motion_Table[0], nullptr);
        EXPECT_FALSE(fs::exists("De_Cheak.txt"));
    }
}

TEST_F(Char_Loading, ALoadReadsTheChosenFolderAndAMissingColourReadsTheBaseFolder)
{
    Fight_Folder dir;
    dir.Link(9, Base);
    dir.Link(9, Colour_2);
    // The materials act as a fingerprint of the folder. Colour 2 is linked and colour 1 is not, so
    // row 0 must show its own folder and row 1 the base one.
    const auto base = Folder_Materials(9, Base), colour_2 = Folder_Materials(9, Colour_2);
    ASSERT_FALSE(base.empty());
    ASSERT_FALSE(Same_Materials(base, colour_2)); // the folders can be told apart
    Player[0].Char_No = Player[1].Char_No = 9;
    Player[0].Variant = 2;
    Player[1].Variant = 1;
    ASSERT_EQ(Load_Char_Pack(0), 1);
    ASSERT_EQ(Load_Char_Pack(1), 1);
    EXPECT_TRUE(Same_Materials(Materials_Of(0), colour_2));
    EXPECT_TRUE(Same_Materials(Materials_Of(1), base));
    EXPECT_EQ(Motion_Table[1][STAND].Loaded, 1);
    EXPECT_EQ(Quit_Flag.load(), 0);
}

// ---- The marker file ----

struct Marker_Case {
    const char* name;
    int team;
    // Pack_Ok of rows 0 and 1. One unchecked row is enough for the marker to be written in team
    // mode.
    int pack_ok[2];
    bool marker;
};

TEST_F(Char_Loading, TheMarkerFileIsLeftExactlyAfterALoadOfARowTheOrderScreenHasNotLoaded)
{
    const Marker_Case cases[] = {
        {"team, neither row checked", 1, {0, 0}, true},
        {"team, row 1 unchecked", 1, {1, 0}, true},
        {"team, both rows checked", 1, {1, 1}, false},
        {"single mode loads nothing here", 0, {0, 0}, false},
    };
    for (const Marker_Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole test and not per case, so each case clears the state of
        // the one before.
        Reset_Fight();
        Fight_Folder dir;
        dir.Link(2, Base);
        dir.Link(30, Base);
        // Planted content tells the two outcomes apart: a load replaces the file, while a round
        // that loads no unchecked row leaves this text alone.
        dir.write("De_Cheak.txt", "left over");
        Team_Flag = c.team;
        for (int row = 0; row < 2; ++row) {
            Player[row].Team_Order[0] = row == 0 ? 2 : 30;
            Player[row].Char_No = Player[row].Team_Order[0];
            Player[row].Pack_Ok = c.pack_ok[row];
        }
        Load_Char_Data();
        EXPECT_EQ(dir.read("De_Cheak.txt"), c.marker ? "" : "left over");
    }
}

// The cases above start with a marker already there; this one covers making it from nothing,
// through a direct load of row 0.
TEST_F(Char_Loading, TheMarkerIsMadeWhereNoneWas)
{
    Fight_Folder dir;
    dir.Link(2, Base);
    Player[0].Char_No = 2;
    ASSERT_EQ(Load_Char_Pack(0), 1);
    EXPECT_TRUE(fs::exists("De_Cheak.txt"));
    EXPECT_EQ(fs::file_size("De_Cheak.txt"), 0u);
}

// ---- The start state of a round ----

// Every byte of the rows, the row pools and the per-row inputs overwritten, as a round might leave them.
void Scramble_Round_State()
{
    // 0xA5 is non-zero in every byte, so a field the next load fails to write differs from zero as
    // well as from its usual start value. Only rows 0 and 1 are filled.
    std::memset(static_cast<void*>(&Player[0]), 0xA5, 2 * sizeof(Player_Slot));
    std::memset(Shot_Pool, 0xA5, sizeof Shot_Pool);
    std::memset(Smoke_Mesh_Pool, 0xA5, sizeof Smoke_Mesh_Pool);
    std::memset(Smoke_Sprite_Pool, 0xA5, sizeof Smoke_Sprite_Pool);
    std::memset(Landing_Effect, 0xA5, sizeof Landing_Effect);
    std::memset(Bone_World, 0xA5, 2 * sizeof Bone_World[0]);
    // Only the first four kinds belong to the fight. Kind 4 is a menu latch that a round start
    // must leave alone, so it is not scrambled here.
    std::memset(Button_Latch, 0xA5, 4 * sizeof Button_Latch[0]);
    std::memset(Button_Hold, 0xA5, sizeof Button_Hold);
    std::memset(Pulse, 0xA5, sizeof Pulse);
    std::memset(Pulse_Dir, 0xA5, sizeof Pulse_Dir);
    Camera_Eased = Camera_Prev = host::vec3{5.0f, 6.0f, 7.0f};
    Camera_Pos = {1, 2, 3};
    // From here on each value differs from the start value checked later, for example 2 against -1
    // for Round_State and 3 against 125 for Ko_Wait, so a missed reset cannot pass by chance.
    Round_State = 2;
    Banner_Scale = Banner_Alpha = 7;
    Fight_Fade_In = 0;
    Ko_Wait = 3;
    Momentum = 55;
}

// What a round hands to the next, as the fight set-up's Part lists it, with the scenes' own fields and
// the character-32 finisher state that only its moves reset.
void Carry_Over(Player_Slot& to, const Player_Slot& from)
{
    // Fields not copied here stay at 0xA5 and must be rebuilt by Load_Char_Data. A new field that
    // is meant to survive a round has to be added to this list, or the record comparison fails on
    // it.
    to.Char_No = from.Char_No;
    to.Variant = from.Variant;
    to.Alt_Folder = from.Alt_Folder;
    to.Pack_Ok = from.Pack_Ok;
    std::memcpy(to.Scene_Values, from.Scene_Values, sizeof to.Scene_Values);
    to.Select_State = from.Select_State;
    to.Select_Cycle = from.Select_Cycle;
    to.Pick_Count = from.Pick_Count;
    std::memcpy(to.Team_Order, from.Team_Order, sizeof to.Team_Order);
    std::memcpy(to.Team_Picks, from.Team_Picks, sizeof to.Team_Picks);
    to.Order_Count = from.Order_Count;
    std::memcpy(to.Order_Marks, from.Order_Marks, sizeof to.Order_Marks);
    to.Gauge = from.Gauge;
    to.Rounds_Won = from.Rounds_Won;
    to.Best_Combo = from.Best_Combo;
    to.Cpu_Move_Flag = from.Cpu_Move_Flag;
    to.Air_Jumps = from.Air_Jumps;
    to.Air_Dashes = from.Air_Dashes;
    to.Vert_Speed = from.Vert_Speed;
    to.Motion_Rate = from.Motion_Rate;
    to.Ko_Stop_Used = from.Ko_Stop_Used;
    to.Repeat_Flag = from.Repeat_Flag;
}

// The byte offset of the first difference, -1 when there is none.
long First_Difference(const void* a, const void* b, std::size_t n)
{
    // The comparison is by bytes, not by values: padding counts, and 0.0f differs from -0.0f. Two
    // records match only if the load rewrites the padding as well.
    const auto* x = static_cast<const unsigned char*>(a);
    const auto* y = static_cast<const unsigned char*>(b);
    const auto at = std::mismatch(x, x + n, y).first;
    // The offset leads to the guilty member: a result of 8 means that bytes 0 to 7 agree and the
    // field covering byte 8 differs.
    return at == x + n ? -1 : at - x;
}

bool All_Zero(const void* p, std::size_t n)
{
    const auto* bytes = static_cast<const unsigned char*>(p);
    return std::all_of(bytes, bytes + n, [](unsigned char b) { return b == 0; });
}

// The first load gives a reference copy of both rows. Then everything is scrambled, the surviving
// fields are put back, and a second load must reproduce the reference byte for byte.
TEST_F(Char_Loading, EveryRoundStartsFromTheSameRecordWhateverTheLastRoundLeft)
{
    for (int team : {0, 1}) {
        SCOPED_TRACE(team ? "team" : "single");
        // Also takes Round_Count back, as each load adds one: without it the team pass would go on
        // from 2 and fail the check for 1.
        Reset_Fight();
        Fight_Folder dir;
        dir.Link(44, Base);
        dir.Link(7, Colour_1);
        dir.Link(7, Base);
        Team_Flag = team;
        // Three characters followed by the colours of the same three members, so row 1 begins with
        // character 7 in colour 1.
        const int order[2][6] = {{44, 1, 2, 0, 0, 0}, {7, 1, 2, 1, 0, 0}};
        for (int row = 0; row < 2; ++row) {
            std::memcpy(Player[row].Team_Order, order[row], sizeof order[row]);
            // Single mode takes character and colour from these fields, team mode from the order;
            // setting both the same lets one test body serve the two modes.
            Player[row].Char_No = order[row][0];
            Player[row].Variant = order[row][3];
            Player[row].Scene_Values[2] = 1.5f;
            Player[row].Team_Picks[4] = 3;
            Player[row].Ko_Stop_Used = 1;
        }
        Load_Char_Data();
        EXPECT_EQ(Round_Count, 1);
        const Player_Slot first[2] = {Player[0], Player[1]};

        Scramble_Round_State();
        for (int row = 0; row < 2; ++row) Carry_Over(Player[row], first[row]);
        // Changed after the reference was taken, so the second load has to keep the current values
        // and cannot pass by restoring the old ones.
        Player[0].Gauge = 42.5f;
        Player[1].Best_Combo = 9;
        Player[0].Air_Jumps = 1;
        Button_Latch[4][0] = 1; // a menu latch, not the fight's
        Load_Char_Data();

        EXPECT_EQ(Round_Count, 2);
        EXPECT_EQ(Player[0].Gauge, 42.5f);
        EXPECT_EQ(Player[1].Best_Combo, 9);
        EXPECT_EQ(Player[0].Air_Jumps, 1);
        EXPECT_EQ(Button_Latch[4][0], 1);
        // The deliberate changes have been checked, so they are taken back; otherwise the byte
        // comparison would report them as differences.
        Player[0].Gauge = first[0].Gauge;
        Player[1].Best_Combo = first[1].Best_Combo;
        Player[0].Air_Jumps = first[0].Air_Jumps;
        for (int row = 0; row < 2; ++row) {
            SCOPED_TRACE("row " + std::to_string(row));
            EXPECT_EQ(First_Difference(&Player[row], &first[row], sizeof(Player_Slot)), -1);
            EXPECT_TRUE(All_Zero(Smoke_Mesh_Pool[row], sizeof Smoke_Mesh_Pool[row]));
            EXPECT_TRUE(All_Zero(Smoke_Sprite_Pool[row], sizeof Smoke_Sprite_Pool[row]));
            EXPECT_TRUE(All_Zero(&Landing_Effect[row], sizeof Landing_Effect[row]));
            EXPECT_TRUE(All_Zero(Bone_World[row], sizeof Bone_World[row]));
            for (int kind = 0; kind < 4; ++kind) EXPECT_EQ(Button_Latch[kind][row], 0);
            for (int b = 0; b < 3; ++b) EXPECT_EQ(Button_Hold[b][row], 0);
            EXPECT_EQ(Pulse[row], 0.0f);
            EXPECT_EQ(Pulse_Dir[row], 0);
        }
        EXPECT_TRUE(All_Zero(Shot_Pool, sizeof Shot_Pool));
        // Squares cannot cancel each other, so the sum is zero only when all three components are.
        for (const host::vec3& v : {Camera_Eased, Camera_Prev}) EXPECT_EQ(v.x * v.x + v.y * v.y + v.z * v.z, 0.0f);
        EXPECT_EQ(Camera_Pos.x + Camera_Pos.y + Camera_Pos.z, 0.0f);
        EXPECT_EQ(Round_State, -1);
        EXPECT_EQ(Banner_Scale, 4.0f);
        EXPECT_EQ(Banner_Alpha, 0.0f);
        EXPECT_EQ(Fight_Fade_In, 1.0f);
        EXPECT_EQ(Ko_Wait, 125);
        EXPECT_EQ(Momentum, 0.0f);
        EXPECT_EQ(Busy_Flag.load(), 0);
    }
}

TEST_F(Char_Loading, ARoundStartsWithTheRowsPlacedFacingEachOtherAtFullLifeWithTheirCharacterValues)
{
    Player[0].Char_No = 36;
    Player[1].Char_No = 43;
    // Differs from the 3 stocks seen in the other tests, which shows that the start stocks follow
    // Skill_Count and are not a fixed number.
    Skill_Count = 5;
    Load_Char_Data();
    const Player_Slot& a = Player[0];
    const Player_Slot& b = Player[1];
    EXPECT_EQ(a.Pos_X, -700.0f);
    EXPECT_EQ(b.Pos_X, 700.0f);
    EXPECT_EQ(a.Facing, 1);
    EXPECT_EQ(b.Facing, -1);
    EXPECT_EQ(a.Yaw, -Half_Pi);
    EXPECT_EQ(a.Model_Yaw, -Half_Pi);
    EXPECT_EQ(b.Yaw, Half_Pi);
    EXPECT_EQ(b.Model_Yaw, Half_Pi);
    EXPECT_EQ(a.Bar_Start, 282.0f);
    EXPECT_EQ(a.Bar_End, 41.0f);
    EXPECT_EQ(a.Bar_Trail, 41.0f);
    EXPECT_EQ(a.Bar_Target, 41.0f);
    EXPECT_EQ(b.Bar_Start, 360.0f);
    EXPECT_EQ(b.Bar_End, 649.0f);
    EXPECT_EQ(b.Bar_End - b.Bar_Start, 289.0f);
    // Both full bars come to the same figure by different sums, since the rows are laid out
    // differently: 41 + 282 - 34 = 289 here and 649 - 360 = 289 for row 1.
    EXPECT_EQ(a.Bar_End + a.Bar_Start - 34, 289.0f);
    EXPECT_EQ(a.Table_Char, 36);
    EXPECT_EQ(a.Move_Speed, 70.0f);
    EXPECT_EQ(a.Jump_Power, 0.9f);
    EXPECT_EQ(b.Move_Speed, 8.0f);
    EXPECT_EQ(b.Jump_Power, 0.0f);
    for (const Player_Slot* p : {&a, &b}) {
        EXPECT_EQ(p->Stocks, 5);
        EXPECT_EQ(p->Action, STAND);
        EXPECT_EQ(p->Cmd_Rate, 1.0f);
        EXPECT_EQ(p->Defence_Div, 1.0f);
        EXPECT_EQ(p->Action_Count_44, 11);
    }
}

TEST_F(Char_Loading, OutsideTeamModeTheLifeBarsAndStocksAreResetEvenForARoundWinner)
{
    Player[0].Bar_End = 100;
    Player[0].Stocks = 0;
    // Marks row 0 as the winner of the last round. Single mode does not act on it but still clears
    // it, so it cannot leak into a later round.
    Keep_Life[0] = 1;
    Load_Char_Data();
    EXPECT_EQ(Player[0].Bar_End, 41.0f);
    EXPECT_EQ(Player[0].Stocks, 3);
    EXPECT_EQ(Keep_Life[0], 0);
}

// ---- Team rounds ----

class Team_Fight : public Char_Loading {
protected:
    void SetUp() override
    {
        // Must come first: the base set-up resets the fight, and the team state is built on top of
        // that.
        Char_Loading::SetUp();
        for (int c : {3, 7, 12, 5, 20}) dir.Link_All(c);
        Team_Flag = 1;
        // Row 1 has character 5 twice, in colours 0 and 2, then character 20 in colour 1. The
        // repeat makes the colour, not the character number, show which member is in play.
        const int order[2][6] = {{3, 7, 12, 0, 1, 2}, {5, 5, 20, 0, 2, 1}};
        for (int row = 0; row < 2; ++row) std::memcpy(Player[row].Team_Order, order[row], sizeof order[row]);
    }
    // As a fixture member it is built before SetUp and destroyed after TearDown, so the folders
    // exist for the whole test.
    Fight_Folder dir;
};

TEST_F(Team_Fight, TheWinnerKeepsItsLifeAndGainsAStockWhileTheLoserBringsInItsNextMember)
{
    const auto first_member = Folder_Materials(5, Base), second_member = Folder_Materials(5, Colour_2);
    Load_Char_Data();
    EXPECT_EQ(Player[0].Char_No, 3);
    EXPECT_EQ(Player[1].Char_No, 5);
    EXPECT_EQ(Player[1].Variant, 0);
    EXPECT_TRUE(Same_Materials(Materials_Of(1), first_member));
    // Round 1 to row 0, hurt and with one stock used.
    Player[0].Bar_End = Player[0].Bar_Target = 120;
    // Unlike the 120 of the other bar fields, so the trail is seen to be kept as it was and not
    // set to the bar's end.
    Player[0].Bar_Trail = 150;
    Player[0].Stocks = 2;
    Player[1].Bar_End = 300;
    // The opponent's wins pick a row's member: one win for row 0 moves row 1 to index 1, character
    // 5 with the colour at 3 + 1, which is 2. Row 1 has no win, so row 0 keeps its first member.
    Player[0].Rounds_Won = 1;
    Keep_Life[0] = 1;
    Load_Char_Data();

    EXPECT_EQ(Player[0].Char_No, 3);
    EXPECT_EQ(Player[0].Bar_End, 120.0f);
    EXPECT_EQ(Player[0].Bar_Trail, 150.0f);
    EXPECT_EQ(Player[0].Stocks, 3);
    EXPECT_EQ(Keep_Life[0], 0);
    EXPECT_EQ(Player[1].Char_No, 5);
    EXPECT_EQ(Player[1].Variant, 2);
    EXPECT_EQ(Player[1].Bar_End, 649.0f);
    EXPECT_EQ(Player[1].Stocks, 3);
    EXPECT_EQ(Player[1].Table_Char, 5);
    EXPECT_TRUE(Same_Materials(Materials_Of(1), second_member));

    // Row 0 wins again with every stock: never more than the skill count.
    Player[0].Rounds_Won = 2;
    // Has to be set again, because the previous load used the flag up and cleared it.
    Keep_Life[0] = 1;
    Load_Char_Data();
    EXPECT_EQ(Player[0].Stocks, 3);
    EXPECT_EQ(Player[0].Bar_End, 120.0f);
    EXPECT_EQ(Player[1].Char_No, 20);
    EXPECT_EQ(Player[1].Variant, 1);
    EXPECT_EQ(Player[1].Move_Speed, Char_Speed_Table[20]);
}

struct Same_Pick_Case {
    int colour;
    int row_1_colour;
};

TEST_F(Team_Fight, TheSameCharacterInTheSameColourIsDrawnInAnotherColourOnRowOne)
{
    // Row 0 keeps its colour and row 1 gives way: colour 0 moves to 1, and colours 1 and 2 move to
    // 1 - 1 = 0 and 2 - 1 = 1.
    for (const Same_Pick_Case c : {Same_Pick_Case{0, 1}, Same_Pick_Case{1, 0}, Same_Pick_Case{2, 1}}) {
        SCOPED_TRACE("colour " + std::to_string(c.colour));
        Player[0].Team_Order[0] = Player[1].Team_Order[0] = 7;
        Player[0].Team_Order[3] = Player[1].Team_Order[3] = c.colour;
        Load_Char_Data();
        EXPECT_EQ(Player[0].Variant, c.colour);
        EXPECT_EQ(Player[1].Char_No, 7);
        EXPECT_EQ(Player[1].Variant, c.row_1_colour);
    }
}

TEST_F(Team_Fight, AComputerRowLoadsNoAlternateFolder)
{
    const auto alternate_3 = Folder_Materials(3, Alternate), base_5 = Folder_Materials(5, Base);
    // Both rows ask for the alternate folder and both first members have colour 0, where the
    // switch counts. Row 0 is the control: only the computer flag can explain a different result
    // on row 1.
    Player[0].Alt_Folder = Player[1].Alt_Folder = 1;
    Cpu_Flag[1] = 1;
    Load_Char_Data();
    EXPECT_EQ(Player[0].Alt_Folder, 1);
    EXPECT_EQ(Player[1].Alt_Folder, 0);
    EXPECT_TRUE(Same_Materials(Materials_Of(0), alternate_3));
    EXPECT_TRUE(Same_Materials(Materials_Of(1), base_5));
}

TEST_F(Team_Fight, MemberIndexAndColourStayInsideTheTeamLists)
{
    // Wins beyond the third member would otherwise read a colour as a character.
    Player[0].Rounds_Won = 4;
    // An out-of-range colour for the third member. Four wins are held to index 2, which gives
    // character 20, and colour 7 is held to 2. Unchecked, index 4 would give the colour entry 2 as
    // the character.
    Player[1].Team_Order[5] = 7;
    Load_Char_Data();
    EXPECT_EQ(Player[1].Char_No, 20);
    EXPECT_EQ(Player[1].Variant, 2);
    EXPECT_EQ(Motion_Table[1][STAND].Loaded, 1);
}

// ---- Character 16's grown form ----

// Bone 0 at scale 10 and bone 2 at 0.5 in one key of a motion's keys (as Motion_Keys lays them out).
void Grown_Key(std::vector<float>& keys, int bones, int key)
{
    // Each bone takes nine floats, with the scale in the last three. With 20 bones, bone 2 of key
    // 5 starts at (5 * 20 + 2) * 9 = 918 and its scale is at 924 to 926.
    for (int c = 0; c < 3; ++c) {
        keys[(key * bones + 0) * 9 + 6 + c] = 10;
        keys[(key * bones + 2) * 9 + 6 + c] = 0.5f;
    }
}

void Grow(int row)
{
    // O_D_3 is left out and unloaded motions are skipped; O_D_2 and SP_4 get their own modes
    // because they change size partway through, so not all of their keys are treated alike.
    for (int m = 0; m < Motion_Count; ++m)
        if (m != O_D_3 && Motion_Table[row][m].Loaded == 1)
            Blend_Scale_Up(&Motion_Table[row][m], m == O_D_2 ? 1 : m == SP_4 ? 2 : 0);
    // The keys alone do not tell the loader that the row is grown; this flag does, and the load
    // must clear it in both modes.
    Player[row].Grown = 1;
}

TEST_F(Char_Loading, CharacterSixteenGrownAtTheEndOfARoundStartsTheNextAtItsNormalSize)
{
    for (int team : {0, 1}) {
        SCOPED_TRACE(team ? "team: the reload is already normal and is not shrunk again" : "single");
        Reset_Fight();
        Fight_Folder dir;
        dir.Link(16, Base);
        dir.Link(0, Base);
        Player[0].Char_No = Player[0].Team_Order[0] = 16;
        Player[1].Char_No = Player[1].Team_Order[0] = 0;
        Team_Flag = team;
        // Loaded by hand because single mode's Load_Char_Data loads no pack, and the normal keys
        // must be recorded before anything grows.
        Load_Char_Pack(0);
        Load_Char_Pack(1);
        std::vector<std::vector<float>> normal;
        for (int m = 0; m < Motion_Count; ++m) normal.push_back(Motion_Keys(Motion_Table[0][m]));
        Grow(0);
        // Proves that the growth changed the keys; otherwise the comparison at the end would pass
        // even if nothing were ever shrunk.
        ASSERT_NE(Motion_Keys(Motion_Table[0][STAND]), normal[STAND]);
        Load_Char_Data();
        EXPECT_EQ(Player[0].Grown, 0);
        // Team mode reads the pack again and gets the normal keys exactly. Single mode shrinks the
        // loaded keys in place, which leaves the two keys below at grown size, so the expectation
        // is adjusted for them.
        if (!team) {
            // A shrink leaves one key of each at the grown size: the key SP_4 shrinks from and the one
            // O_D_2 grows to.
            Grown_Key(normal[SP_4], Motion_Table[0][SP_4].Bone_Count, 5);
            Grown_Key(normal[O_D_2], Motion_Table[0][O_D_2].Bone_Count, 6);
        }
        for (int m = 0; m < Motion_Count; ++m)
            EXPECT_EQ(Motion_Keys(Motion_Table[0][m]), normal[m]) << Action_Name_Table[m];
    }
}

// ---- The STAND pose in the first keys ----

struct Pose_Case {
    int char_no;
    std::vector<std::pair<int, int>> keys; // motion, key
};

TEST_F(Char_Loading, TheListedCharactersGetTheStandPoseInTheListedKeysAndNothingElseChanges)
{
    // Most entries target key 0, but some reach into a motion, such as key 4 of SP_4 for character
    // 28. Characters 0 and 27 have empty lists and show that others are left untouched.
    const Pose_Case cases[] = {
        {20, {{DASH, 0}}},
        {22, {{WIN_0, 0}}},
        {28, {{S_ATT_1, 0}, {S_ATT_2, 0}, {S_ATT_3, 0}, {SP_1, 0}, {SP_2, 0}, {SP_4, 4}, {O_D_1, 0}, {SLOW, 0}}},
        {34, {{DASH, 0}}},
        {37, {{DASH, 0}, {S_ATT_1, 0}, {S_ATT_2, 0}, {S_ATT_3, 0}, {SP_1, 0}, {SP_2, 0}, {SP_3, 0}, {SP_6, 0},
              {SP_6, 3}, {O_D_1, 0}, {DAM, 0}, {BURST, 0}, {WIN_0, 0}}},
        {38, {{DASH, 0}, {S_ATT_1, 0}, {S_ATT_2, 0}, {S_ATT_3, 0}, {SP_1, 0}, {SP_2, 0}, {SP_3, 0}, {SP_7, 0},
              {SP_11, 0}, {SP_11, 3}, {SP_12, 0}, {SP_13, 4}, {SP_14, 4}, {O_D_1, 0}, {DAM, 0}, {BURST, 0}}},
        {42, {{SP_5, 0}, {SP_5, 4}}},
        {0, {}},
        {27, {}},
    };
    for (const Pose_Case& c : cases) {
        SCOPED_TRACE("character " + std::to_string(c.char_no));
        Reset_Fight();
        Fight_Folder dir;
        dir.Link(c.char_no, Base);
        Player[1].Char_No = c.char_no;
        ASSERT_EQ(Load_Char_Pack(1), 1);
        std::vector<std::vector<float>> before;
        for (int m = 0; m < Motion_Count; ++m) before.push_back(Motion_Keys(Motion_Table[1][m]));
        Log_Capture log;
        Init_Char_Motion(1);
        EXPECT_EQ(log.count("Err"), 0) << log.text();
        // Read after the copy, which is fine because STAND is itself in no list and the loop below
        // checks that it has not changed.
        const std::vector<float> stand = Key_Pose(Motion_Table[1][STAND], 0);
        for (int m = 0; m < Motion_Count; ++m) {
            // Starting from the keys before the call makes this a check in both directions: listed
            // keys must hold the pose, and every other key must be as it was.
            std::vector<float> expected = before[m];
            for (const auto& [motion, key] : c.keys) {
                if (motion != m) continue;
                const std::size_t per_key = stand.size();
                // Guards the copy below against running past the end: key 4 needs a motion of at
                // least five keys.
                ASSERT_LT(static_cast<std::size_t>(key), expected.size() / per_key) << Action_Name_Table[m];
                std::copy(stand.begin(), stand.end(), expected.begin() + key * per_key);
            }
            EXPECT_EQ(Motion_Keys(Motion_Table[1][m]), expected) << Action_Name_Table[m];
        }
    }
}

TEST_F(Char_Loading, WithoutAStandMotionNoOlderPoseIsCopied)
{
    Fight_Folder dir;
    // Character 28 is used because its list includes SP_4, so a wrongly copied pose would show in
    // key 4 of that motion.
    dir.Link(28, Base);
    Player[0].Char_No = 28;
    Load_Char_Pack(0);
    // Row 0's pose slot holds another character's pose; row 0 then loses its STAND motion.
    Pose_Buffer[0][0][0].Pos[1] = 12345;
    // Done after the load, so that the other motions stay loaded and only the source of the pose
    // is gone. The planted 12345 would then be the pose copied if the missing motion were not
    // noticed.
    Motion_Data_Dtor(&Motion_Table[0][STAND]);
    const std::vector<float> sp_4 = Motion_Keys(Motion_Table[0][SP_4]);
    Init_Char_Motion(0);
    EXPECT_EQ(Motion_Keys(Motion_Table[0][SP_4]), sp_4);
}

} // namespace
