/*
 * Runs the motion loaders on packs and loose files written to a scratch folder, then checks the
 * global tables, Quit_Flag and the debug log. Pack_Text and Write_Model produce matching input:
 * each generated motion ends with the model name under which Write_Model stores its file.
 * Load_Motion_Pack reads one scrambled file of 62 records, Load_Motion_Files reads plain text
 * files named after the actions. Action 0, the STAND motion, also brings in the model, so its
 * failure reaches further than that of other motions.
 */
#include "model_fixtures.h"

#include "host/file.h"
#include "match/match.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

using namespace fixture;

namespace {

// The loaders get backslash paths while the tests write the same files with forward slashes, so
// these tests also rely on the loaders converting separators.
const char* const Pack_Path = "Obj_Data_B\\Obj_3\\Motion.mot";
const char* const Model_Base = "Obj_Data_B\\Obj_3\\Char";

// A pack of 62 records: the actions in `absent` are marked "0", the others hold a 3-bone, 2-key chain.
std::string Pack_Text(const std::vector<int>& absent, const std::string& stand_record = "", int first = 0,
                      int end = Motion_Count)
{
    std::string text;
    // The range lets a test build a pack in two pieces; the action numbers, and so the key counts,
    // stay those of the whole pack.
    for (int a = first; a < end; ++a) {
        if (std::find(absent.begin(), absent.end(), a) != absent.end()) {
            // Uses both spellings of an absent record: action 5 gives "0", action 6 gives "01".
            text += a % 2 ? "0\n" : "01\n";
            continue;
        }
        // Record 0 is marked "1" and the others by their action name, and both must count as
        // present.
        text += a == 0 ? "1\n" : std::string(Action_Name_Table[a]) + "\n";
        // Key counts run 2, 3, 4 and repeat, so a record read into a neighbouring action shows. A
        // given stand_record replaces the motion of action 0 only.
        text += a == 0 && !stand_record.empty() ? stand_record : Motion_Text(Chain(3, 2 + a % 3), Model_Base);
    }
    return text;
}

// The character number goes into the model itself while the path stays fixed, so a test can place
// another character's model where character 3's is expected.
void Write_Model(int character)
{
    Model_Parts parts;
    parts.character = character;
    Write_File("Obj_Data_B/Obj_3/Char.mbd", Scrambled(Model_Text(parts), Model_Keys));
}

// The scratch folder is a member, so it is the working directory before SetUp runs and still there
// during TearDown. The tables are global, so row 0 is freed after each test to keep motions from
// leaking into the next one.
class Motion_Files : public ::testing::Test {
protected:
    void SetUp() override
    {
        Reset_Player(3);
    }
    void TearDown() override
    {
        Free_Motion_Set(0);
        Free_Model(0);
    }
    Work_Dir dir;
    Log_Capture log;
};

} // namespace

TEST_F(Motion_Files, a_pack_loads_every_present_motion_and_the_model)
{
    Write_Model(3);
    Write_File("Obj_Data_B/Obj_3/Motion.mot", Scrambled(Pack_Text({5, 6}), Motion_Keys));
    // Character 48 must be treated as 3: the model of character 3 is accepted, and the log is
    // expected to say Ch:3.
    Load_Motion_Pack(3 + 45, Pack_Path, 0);

    // An assertion rather than an expectation, because the loop below dereferences the row.
    ASSERT_NE(Motion_Table[0], nullptr);
    EXPECT_EQ(Motion_Flag[0], 1);
    EXPECT_EQ(Model_Flag[0], 1);
    for (int a = 0; a < Motion_Count; ++a) {
        const Motion_Data& m = Motion_Table[0][a];
        if (a == 5 || a == 6) {
            EXPECT_EQ(m.Loaded, 0) << a;
            continue;
        }
        ASSERT_EQ(m.Loaded, 1) << a;
        EXPECT_EQ(m.Bone_Count, 3);
        EXPECT_EQ(m.Key_Count, 2 + a % 3);
        EXPECT_EQ(m.Bones[0].Parent, nullptr);
        EXPECT_EQ(m.Bones[2].Parent, &m.Bones[1]);
        EXPECT_EQ(m.Bones[2].Parent_Index, 1);
        // In the chain, bone 2 at key 1 has position (2, 1, 0), so swapped bone and key indices
        // would fail here.
        EXPECT_FLOAT_EQ(m.Bones[2].Pos_Keys[1][0], 2);
        EXPECT_FLOAT_EQ(m.Bones[2].Pos_Keys[1][1], 1);
        EXPECT_FLOAT_EQ(m.Bones[1].Scale_Keys[0][2], 1);
    }
    ASSERT_NE(Model_Table[0], nullptr);
    EXPECT_EQ(Model_Table[0]->Loaded, 1);
    EXPECT_EQ(Model_Table[0]->Pivot_Count, 3);
    EXPECT_EQ(Quit_Flag, 0);
    EXPECT_EQ(log.count("Ch:3\n"), 1);

    // The absent win poses are unloaded for the pose operations too.
    Blend_Pose(&Motion_Table[0][5], 0, 0, 0);
    Blend_Pose_Key(&Motion_Table[0][6], 0, 0, 0);
    EXPECT_EQ(log.count("Blend_Err\n"), 2);
}

TEST_F(Motion_Files, only_the_first_character_of_a_presence_token_counts)
{
    Write_Model(3);
    // Each absent token is followed at once by a present record: a token wrongly taken as present
    // would read that record as its own motion and shift every later one, which the key counts
    // (2 + a % 3, different for neighbours) show.
    const std::vector<std::pair<int, std::string>> tokens = {
        {1, "0"}, {2, "01"}, {3, "10"}, {4, "00"}, {5, "2"}, {6, "0STAND"}, {7, "STAND"}, {8, "0.5"}, {9, "1x"}};
    std::string text;
    for (int a = 0; a < Motion_Count; ++a) {
        const auto token = std::find_if(tokens.begin(), tokens.end(), [a](const auto& t) { return t.first == a; });
        text += (token != tokens.end() ? token->second : a == 0 ? std::string("1") : Action_Name_Table[a]) + "\n";
        // The motion text follows exactly those tokens that do not start with '0'. So "10", "2"
        // and "STAND" have one, while "0STAND" and "0.5" have none.
        if (token == tokens.end() || token->second[0] != '0')
            text += Motion_Text(Chain(3, 2 + a % 3), Model_Base);
    }
    Write_File("Obj_Data_B/Obj_3/Motion.mot", Scrambled(text, Motion_Keys));
    Load_Motion_Pack(3, Pack_Path, 0);
    ASSERT_NE(Motion_Table[0], nullptr);
    for (int a = 0; a < Motion_Count; ++a) {
        const bool absent = a == 1 || a == 2 || a == 4 || a == 6 || a == 8;
        const Motion_Data& m = Motion_Table[0][a];
        ASSERT_EQ(m.Loaded, absent ? 0 : 1) << a;
        if (!absent) {
            EXPECT_EQ(m.Key_Count, 2 + a % 3) << a;
        }
    }
}

TEST_F(Motion_Files, the_pack_is_read_as_a_text_stream_that_ends_at_0x1a)
{
    Write_Model(3);
    // Stored between records 30 and 31, 0x1A ends the file; read in binary it would only be one more
    // byte of record 31's presence token.
    const std::string pack = Scrambled(Pack_Text({}, "", 0, 31), Motion_Keys) + "\x1A" +
                             Scrambled(Pack_Text({}, "", 31, Motion_Count), Motion_Keys);
    // The 0x1A is added after scrambling, so it stands in the file as a raw byte. The first piece
    // holds records 0 to 30, which makes 30 the last one expected to load.
    Write_File("Obj_Data_B/Obj_3/Motion.mot", pack);
    Load_Motion_Pack(3, Pack_Path, 0);
    EXPECT_EQ(Motion_Table[0][30].Loaded, 1);
    EXPECT_EQ(Motion_Table[0][31].Loaded, 0);
    EXPECT_EQ(Motion_Table[0][61].Loaded, 0);
}

TEST_F(Motion_Files, a_missing_pack_leaves_the_set_allocated_and_empty)
{
    // No file was written. Both rows are still allocated, and unlike a wrong model a missing pack
    // does not ask the program to quit.
    Load_Motion_Pack(3, Pack_Path, 0);
    ASSERT_NE(Motion_Table[0], nullptr);
    ASSERT_NE(Model_Table[0], nullptr);
    for (int a = 0; a < Motion_Count; ++a) EXPECT_EQ(Motion_Table[0][a].Loaded, 0);
    EXPECT_EQ(Model_Table[0]->Loaded, 0);
    EXPECT_EQ(Quit_Flag, 0);
    EXPECT_EQ(log.count("No_Motion:Obj_Data_B\\Obj_3\\Motion.mot\n"), 1);
}

TEST_F(Motion_Files, a_pack_larger_than_the_file_buffer_is_refused)
{
    // Ten bytes over the buffer size is enough to be refused; the contents do not matter, as
    // nothing is expected to load from them.
    Write_File("Obj_Data_B/Obj_3/Motion.mot", std::string(File_Buffer_Size + 10, '\x90'));
    Load_Motion_Pack(3, Pack_Path, 0);
    for (int a = 0; a < Motion_Count; ++a) EXPECT_EQ(Motion_Table[0][a].Loaded, 0);
    EXPECT_EQ(log.count("Motion_Over\n"), 1);
}

TEST_F(Motion_Files, a_model_of_another_character_ends_the_program)
{
    Write_Model(4);
    Write_File("Obj_Data_B/Obj_3/Motion.mot", Scrambled(Pack_Text({}), Motion_Keys));
    Load_Motion_Pack(3, Pack_Path, 0);
    // The STAND motion itself was well formed, but it does not stay loaded when its model is
    // refused.
    EXPECT_EQ(Motion_Table[0][0].Loaded, 0);
    EXPECT_EQ(Model_Table[0]->Loaded, 0);
    EXPECT_EQ(Quit_Flag, 1);
    EXPECT_EQ(log.count("File_Err\n"), 1);
    EXPECT_EQ(log.count("MBD_Err\n"), 1);
}

TEST_F(Motion_Files, a_loose_stand_file_whose_model_fails_stops_before_its_closing_tags)
{
    Write_Model(4);
    Write_File("Obj_Data_B/Obj_3/STAND.txt", Motion_Text(Chain(3, 2), Model_Base));
    // Taken before the load and compared afterwards, so a stream left open on the early failure
    // exit is noticed.
    const int open_before = host::open_stream_count();
    Load_Motion_Files(3, "Obj_Data_B\\Obj_3\\", 0);
    EXPECT_EQ(Quit_Flag, 1);
    EXPECT_EQ(log.count("E_7_0\n"), 1);
    EXPECT_EQ(log.count("MBD_Err\n"), 1);
    EXPECT_EQ(log.count("E_7_1\n") + log.count("E_7_2\n") + log.count("E_7_3\n"), 0);
    EXPECT_EQ(host::open_stream_count(), open_before);
}

TEST_F(Motion_Files, loose_files_load_by_action_name_and_missing_ones_stay_unloaded)
{
    Write_Model(3);
    Write_File("Obj_Data_B/Obj_3/STAND.txt", Motion_Text(Chain(3, 4), Model_Base));
    // J_DAM is action 58. Its model name matches no file, yet the motion loads, because only STAND
    // brings in a model.
    Write_File("Obj_Data_B/Obj_3/J_DAM.txt", Motion_Text(Chain(2, 2), "ignored"));
    Load_Motion_Files(3, "Obj_Data_B\\Obj_3\\", 0);
    EXPECT_EQ(Motion_Table[0][0].Loaded, 1);
    EXPECT_EQ(Motion_Table[0][58].Loaded, 1);
    EXPECT_EQ(Motion_Table[0][58].Bone_Count, 2);
    EXPECT_EQ(Motion_Table[0][1].Loaded, 0);
    EXPECT_EQ(Model_Table[0]->Loaded, 1);
    EXPECT_EQ(log.count("Name:STAND\n"), 1);
    // DOWN has no file here, so the name is logged even for actions that turn out to be missing.
    EXPECT_EQ(log.count("Name:DOWN\n"), 1);
    // E_7_0 appears once, for STAND, while E_7_3 appears once for each of the two files read to
    // the end.
    EXPECT_EQ(log.count("E_7_0\n"), 1);
    EXPECT_EQ(log.count("E_7_3\n"), 2);
}

TEST_F(Motion_Files, a_parent_may_come_after_its_bone)
{
    // Bone 1 hangs from bone 2, which hangs from the root: a STAND motion in this order still loads the model.
    std::vector<Bone> bones = Chain(3, 2);
    bones[1].parent = 2;
    bones[2].parent = 0;
    Write_Model(3);
    Write_File("Obj_Data_B/Obj_3/Motion.mot", Scrambled(Pack_Text({}, Motion_Text(bones, Model_Base)), Motion_Keys));
    Load_Motion_Pack(3, Pack_Path, 0);
    const Motion_Data& m = Motion_Table[0][0];
    ASSERT_EQ(m.Loaded, 1);
    // The pointer refers to a bone that comes later in the array, so parents cannot be limited to
    // bones already read.
    EXPECT_EQ(m.Bones[1].Parent, &m.Bones[2]);
    EXPECT_EQ(m.Bones[1].Parent_Index, 2);
    EXPECT_EQ(m.Bones[2].Parent, &m.Bones[0]);
    EXPECT_EQ(Model_Table[0]->Loaded, 1);
    EXPECT_EQ(Quit_Flag, 0);
}

TEST_F(Motion_Files, a_model_path_that_leaves_the_game_folder_is_not_opened)
{
    // The game runs in "game"; a model of the right character lies beside that folder.
    Write_Model(3);
    std::filesystem::create_directories("game");
    std::filesystem::current_path("game");
    // Paths are now relative to "game", so this writes a second model inside it, which the
    // accepted path at the end of the test needs.
    Write_Model(3);
    const std::string outside = (dir.path() / "Obj_Data_B/Obj_3/Char").string();
    // The third name goes down one folder and up two, so looking only at its start would miss that
    // it leaves. The fifth is the absolute path with its leading slash turned into a backslash,
    // and the sixth puts a drive letter before it.
    const std::string names[] = {
        "..\\Obj_Data_B\\Obj_3\\Char",
        "../Obj_Data_B/Obj_3/Char",
        "Obj_Data_B\\..\\..\\Obj_Data_B\\Obj_3\\Char",
        outside,
        "\\" + outside.substr(1),
        "C:" + outside,
    };
    for (const std::string& name : names) {
        // A capture of its own for each name lets the counts below be exactly 1.
        Log_Capture case_log;
        // The previous name set the flag, which would hide a missing quit request for this one.
        Quit_Flag = 0;
        Write_File("Obj_Data_B/Obj_3/STAND.txt", Motion_Text(Chain(3, 2), name));
        Load_Motion_Files(3, "Obj_Data_B\\Obj_3\\", 0);
        EXPECT_EQ(Model_Table[0]->Loaded, 0) << name;
        EXPECT_EQ(Motion_Table[0][0].Loaded, 0) << name;
        EXPECT_EQ(Quit_Flag, 1) << name;
        EXPECT_EQ(case_log.count("Model_Path_Err:" + name + "\n"), 1) << name;
        EXPECT_EQ(case_log.count("MBD_Err\n"), 1) << name;
        EXPECT_EQ(case_log.text().find("Fname:"), std::string::npos) << name;
    }
    Quit_Flag = 0;
    // A "." folder and mixed separators stay inside the game folder, so such a path must still
    // load.
    Write_File("Obj_Data_B/Obj_3/STAND.txt", Motion_Text(Chain(3, 2), "Obj_Data_B/./Obj_3\\Char"));
    Load_Motion_Files(3, "Obj_Data_B\\Obj_3\\", 0);
    EXPECT_EQ(Model_Table[0]->Loaded, 1);
    EXPECT_EQ(Quit_Flag, 0);
}

TEST_F(Motion_Files, a_row_other_than_0_or_1_loads_nothing)
{
    // Message boxes are reported on standard error, so capturing it is how the test sees them.
    testing::internal::CaptureStderr();
    Load_Motion_Files(3, "Obj_Data_B\\Obj_3\\", 2);
    Load_Motion_Pack(3, Pack_Path, -1);
    const std::string boxes = testing::internal::GetCapturedStderr();
    // The cast is needed where u8 literals have type char8_t, which std::string::find does not
    // take.
    EXPECT_NE(boxes.find(reinterpret_cast<const char*>(u8"やべえErr")), std::string::npos);
    EXPECT_EQ(Motion_Table[0], nullptr);
    EXPECT_EQ(Motion_Table[1], nullptr);
}

TEST_F(Motion_Files, character_43_keeps_bones_11_to_16_at_rest)
{
    Player[0].Char_No = 43;
    std::vector<Bone> bones = Chain(18, 2);
    // Every key gets values unlike the rest pose, so a bone left alone and a bone put to rest
    // cannot be confused.
    for (Bone& b : bones)
        for (Key& k : b.keys) k = {{1, 2, 3}, {10, 20, 30}, {2, 2, 2}};
    Write_File("Obj_Data_B/Obj_3/WALK.txt", Motion_Text(bones, "x"));
    Load_Motion_Files(43, "Obj_Data_B\\Obj_3\\", 0);
    const Motion_Data& m = Motion_Table[0][3];
    ASSERT_EQ(m.Loaded, 1);
    for (int b = 0; b < 18; ++b)
        for (int k = 0; k < 2; ++k) {
            // At rest means position and rotation 0 and scale 1. With 18 bones, the neighbours 10
            // and 17 show both ends of the range.
            const bool rest = b >= 11 && b <= 16;
            EXPECT_FLOAT_EQ(m.Bones[b].Pos_Keys[k][2], rest ? 0 : 3) << b;
            EXPECT_FLOAT_EQ(m.Bones[b].Rot_Keys[k][0], rest ? 0 : 10) << b;
            EXPECT_FLOAT_EQ(m.Bones[b].Scale_Keys[k][1], rest ? 1 : 2) << b;
        }
}

TEST_F(Motion_Files, damaged_motion_texts_leave_the_motion_unloaded)
{
    const std::string good = Motion_Text(Chain(3, 2), "x");
    // A text opens with its bone and key counts; each bone then has a name, a parent and nine
    // numbers per key. The cases go through bad counts, bad parents, a word in place of a number,
    // and texts cut short. The last one cuts at the only 'x' in the text, which is the model name.
    const std::string cases[] = {
        "",
        "abc",
        "0 2\nx",
        "-3 2\n",
        "51 1\n",
        "3 0\n",
        "3 -1\n",
        "2 99999999\nB -1 1 2 3",
        "3 2\nRoot -1\n",
        "2 1\nRoot -1 1 2 3 4 5 6 7 8 9\nArm 1 1 2 3 4 5 6 7 8 9\nx",   // its own parent
        "2 1\nRoot -1 1 2 3 4 5 6 7 8 9\nArm 5 1 2 3 4 5 6 7 8 9\nx",   // a later bone
        "2 1\nRoot -2 1 2 3 4 5 6 7 8 9\nArm 0 1 2 3 4 5 6 7 8 9\nx",
        "2 1\nRoot -1 1 2 3 4 5 6 7 8 9\nArm 2 1 2 3 4 5 6 7 8 9\nx",   // past the last bone
        "3 1\nRoot -1 1 2 3 4 5 6 7 8 9\nA 2 1 2 3 4 5 6 7 8 9\nB 1 1 2 3 4 5 6 7 8 9\nx", // a cycle
        "2 1\nA 1 1 2 3 4 5 6 7 8 9\nB 0 1 2 3 4 5 6 7 8 9\nx",       // no root
        "1 2\nRoot -1 1 2 3 4 5 6 7 8 9\n1 2 3 4 five 6 7 8 9\nx",
        good.substr(0, good.size() / 2),
        good.substr(0, good.rfind('x')),  // no model name
    };
    for (const std::string& text : cases) {
        Write_File("Obj_Data_B/Obj_3/WALK.txt", text);
        Load_Motion_Files(3, "Obj_Data_B\\Obj_3\\", 0);
        EXPECT_EQ(Motion_Table[0][3].Loaded, 0) << text;
        // A null array shows that nothing half read remains attached to the motion.
        EXPECT_EQ(Motion_Table[0][3].Bones, nullptr) << text;
    }
    // The undamaged text then loads into the same action, so the failures left nothing behind that
    // blocks it.
    Write_File("Obj_Data_B/Obj_3/WALK.txt", good);
    Load_Motion_Files(3, "Obj_Data_B\\Obj_3\\", 0);
    EXPECT_EQ(Motion_Table[0][3].Loaded, 1);
    EXPECT_EQ(Quit_Flag, 0);
}

TEST_F(Motion_Files, damaged_packs_are_read_without_overrun)
{
    const std::string good = Scrambled(Pack_Text({}), Motion_Keys);
    // The last case announces 50 bones of 10000 keys with hardly any data behind it.
    const std::string cases[] = {
        "",
        std::string(10, '\0'),
        good.substr(0, good.size() / 3),
        good.substr(0, 40),
        Scrambled("1\n" + std::string(5000, '7'), Motion_Keys),  // a token longer than any buffer
        Scrambled(std::string(3000, 'A'), Motion_Keys),
        Scrambled("1 50 10000 " + std::string(100, '1'), Motion_Keys),
    };
    // A pack cut to a third still has a whole STAND record, which needs its model.
    Write_Model(3);
    for (const std::string& pack : cases) {
        Write_File("Obj_Data_B/Obj_3/Motion.mot", pack);
        Load_Motion_Pack(3, Pack_Path, 0);
        ASSERT_NE(Motion_Table[0], nullptr);
        // Only the last record is checked, because a cut pack may load the records before the cut.
        EXPECT_EQ(Motion_Table[0][61].Loaded, 0);
    }
}
