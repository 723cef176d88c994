// The default pack's motions against what the action functions read: for every character, each motion
// its actions play, pose from or write has the keys they reach; for characters 1, 2 and 7 the moves
// they do not have are absent; and the projectile's body point lies at the hand.
#include "content/content.h"
#include "host/gfx/recording.h"
#include "match/match.h"
#include "models/models.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Read {
    int action;
    float farthest; // the last motion time the action function brings the motion to
};

struct Character_Reads {
    int char_no;
    std::vector<Read> reads;
};

const Character_Reads Reads[] = {
    {1,
     {{WIN_0, 3.0f}, {SP_1, 4.0f}, {SP_2, 4.0f}, {SP_3, 4.0f}, {SP_4, 4.0f}, {SP_5, 4.0f}, {SP_6, 4.0f},
      {SP_7, 4.0f}, {O_D_1, 4.0f}}},
    {2, {{WIN_0, 5.0f}, {SP_1, 2.0f}, {SP_2, 2.0f}, {SP_3, 2.0f}, {SP_4, 3.0f}, {SP_5, 3.0f}, {O_D_1, 2.0f}}},
    {7, {{WIN_0, 2.0f}, {SP_1, 3.0f}, {SP_2, 3.0f}, {O_D_1, 5.0f}}},
};

class Pack_Motion_Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("ZORTEKA_DIALOG_ANSWERS", "", 1);
        Dx_Device.Device = std::make_unique<host::gfx::recording_device>();
        Init_Scramble_Bytes();
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(ZORTEKA_GAME_DIR);
    }
    void TearDown() override
    {
        Free_Motion_Set(0);
        Free_Model(0);
        Dx_Device.Device.reset();
        std::filesystem::current_path(previous_);
    }
    static void Load(int c)
    {
        Player[0].Char_No = Player[0].Table_Char = c;
        const std::string path = "Obj_Data_B\\Obj_" + std::to_string(c) + "\\Motion.mot";
        Load_Motion_Pack(c, path.c_str(), 0);
        ASSERT_EQ(Motion_Flag[0], 1);
    }

private:
    std::filesystem::path previous_;
};

TEST_F(Pack_Motion_Test, every_motion_an_action_reads_has_its_keys_and_no_other_own_move_is_there)
{
    for (const Character_Reads& c : Reads) {
        SCOPED_TRACE("character " + std::to_string(c.char_no));
        Load(c.char_no);
        std::vector<bool> read(Motion_Count, false);
        for (const Read& r : c.reads) {
            read[r.action] = true;
            const Motion_Data& m = Motion_Table[0][r.action];
            ASSERT_EQ(m.Loaded, 1) << Action_Name_Table[r.action];
            EXPECT_GE(static_cast<float>(m.Key_Count - 1), r.farthest) << Action_Name_Table[r.action];
        }
        // The second win pose and the moves the character does not have are absent, so nothing picks
        // or poses them.
        EXPECT_NE(Motion_Table[0][WIN_1].Loaded, 1);
        for (int a = SP_1; a <= O_D_8; ++a) {
            if (a != BURST && !read[a]) {
                EXPECT_NE(Motion_Table[0][a].Loaded, 1) << Action_Name_Table[a];
            }
        }
        Free_Motion_Set(0);
        Free_Model(0);
    }
}

// What each character's actions need of its own motions: the keys up to the farthest motion time a
// move plays or compares against, the keys a held or thrown victim is posed from (0's SP_7 and SP_8,
// 21's SP_3, 22's SP_9, 42's SP_6 counter-throw and O_D_2 ten-stage throw), the keys the actions and
// the loading write, and the win poses they play. Not listed: 43's SP_3, which its actions handle
// but no move record starts.
struct Needs {
    int char_no;
    std::vector<std::pair<int, int>> motion_keys;
};

const Needs Own_Needs[] = {
    {0, {{WIN_0, 2}, {SP_1, 4}, {SP_2, 4}, {SP_3, 5}, {SP_4, 5}, {SP_5, 5}, {SP_6, 5}, {SP_7, 3}, {SP_8, 3}, {O_D_1, 6}}},
    {1, {{WIN_0, 4}, {SP_1, 5}, {SP_2, 5}, {SP_3, 5}, {SP_4, 5}, {SP_5, 5}, {SP_6, 5}, {SP_7, 5}, {O_D_1, 5}}},
    {2, {{WIN_0, 6}, {SP_1, 3}, {SP_2, 3}, {SP_3, 3}, {SP_4, 4}, {SP_5, 4}, {O_D_1, 3}}},
    {3, {{WIN_0, 3}, {SP_1, 4}, {SP_2, 4}, {SP_3, 3}, {SP_4, 5}, {SP_5, 6}, {SP_6, 9}, {SP_7, 9}, {SP_8, 9}, {SP_10, 6}, {SP_11, 9}, {SP_12, 9}, {O_D_1, 2}, {O_D_2, 4}, {S_ATT_1, 1}}},
    {4, {{SP_1, 4}, {SP_2, 3}, {SP_3, 4}, {SP_4, 4}, {O_D_1, 3}}},
    {5, {{WIN_0, 3}, {SP_1, 3}, {SP_2, 3}, {SP_3, 3}, {O_D_1, 4}}},
    {6, {{WIN_0, 6}, {SP_1, 3}, {SP_2, 3}, {SP_3, 3}, {SP_4, 3}, {SP_5, 2}, {SP_6, 2}, {SP_7, 2}, {O_D_1, 2}, {O_D_2, 4}}},
    {7, {{WIN_0, 3}, {SP_1, 4}, {SP_2, 4}, {O_D_1, 6}}},
    {8, {{WIN_0, 3}, {SP_1, 6}, {SP_2, 4}, {SP_3, 4}, {SP_4, 4}, {SP_5, 4}, {O_D_1, 4}, {O_D_2, 5}}},
    {9, {{SP_1, 2}, {SP_2, 2}, {SP_3, 6}, {SP_4, 6}, {SP_5, 6}, {O_D_1, 3}}},
    {10, {{WIN_0, 5}, {WIN_1, 3}, {SP_1, 4}, {SP_2, 4}, {SP_3, 4}, {SP_4, 4}, {SP_5, 4}, {SP_6, 3}, {SP_7, 4}, {SP_8, 3}, {O_D_1, 5}, {O_D_2, 5}, {O_D_3, 9}}},
    {11, {{SP_1, 4}, {SP_2, 4}, {SP_3, 9}, {SP_4, 3}, {SP_5, 4}, {SP_6, 3}, {SP_7, 3}, {O_D_1, 4}, {O_D_2, 3}}},
    {12, {{WIN_0, 6}, {SP_1, 3}, {SP_2, 3}, {SP_3, 3}, {SP_4, 3}, {SP_5, 3}, {SP_6, 3}, {SP_7, 6}, {SP_8, 7}, {SP_9, 6}, {SP_10, 4}, {O_D_1, 4}}},
    {13, {{SP_1, 5}, {SP_2, 5}, {SP_3, 5}, {SP_4, 5}, {SP_5, 6}, {SP_6, 5}, {SP_7, 5}, {O_D_1, 2}}},
    {14, {{SP_1, 3}, {SP_2, 5}, {SP_3, 3}, {SP_4, 5}, {SP_5, 5}, {O_D_1, 6}}},
    {15, {{WIN_0, 5}, {SP_1, 5}, {SP_2, 5}, {SP_3, 3}, {SP_4, 3}, {SP_5, 4}, {O_D_1, 5}}},
    {16, {{SP_1, 4}, {SP_4, 7}, {O_D_1, 4}, {O_D_2, 8}, {O_D_3, 2}}},
    {17, {{SP_1, 2}, {SP_2, 5}, {SP_3, 5}, {SP_4, 5}, {O_D_1, 4}}},
    {18, {{SP_1, 4}, {SP_2, 3}, {SP_3, 3}, {SP_4, 3}, {O_D_1, 3}}},
    {19, {{SP_1, 4}, {SP_2, 4}, {SP_3, 6}, {SP_4, 6}, {SP_5, 3}, {SP_6, 3}, {SP_7, 7}, {O_D_1, 6}, {O_D_2, 4}}},
    {20, {{WIN_0, 8}, {SP_1, 4}, {SP_4, 4}, {SP_2, 2}, {SP_3, 2}, {SP_5, 7}, {SP_8, 7}, {SP_6, 6}, {SP_7, 4}, {O_D_1, 3}, {O_D_2, 4}, {DASH, 1}}},
    {21, {{SP_1, 5}, {SP_2, 8}, {SP_3, 7}, {SP_4, 5}, {SP_5, 5}, {SP_6, 3}, {SP_7, 3}, {SP_8, 4}}},
    {22, {{WIN_0, 3}, {SP_1, 5}, {SP_2, 5}, {SP_3, 6}, {SP_4, 6}, {SP_5, 6}, {SP_6, 7}, {SP_7, 7}, {SP_8, 7}, {SP_9, 5}, {O_D_1, 6}, {O_D_2, 5}}},
    {23, {{SP_1, 2}, {SP_5, 2}, {SP_2, 4}, {SP_3, 4}, {S_ATT_3, 4}, {SP_4, 4}, {SP_8, 7}, {SP_6, 4}, {SP_7, 7}, {SP_9, 4}, {SP_10, 4}, {SP_11, 4}, {O_D_1, 4}}},
    {24, {{SP_1, 5}, {SP_2, 5}, {SP_3, 6}, {O_D_1, 5}}},
    {25, {{WIN_0, 3}, {SP_1, 5}, {SP_2, 4}, {SP_3, 3}, {SP_4, 4}, {O_D_1, 6}}},
    {26, {{SP_1, 3}, {SP_2, 3}, {SP_3, 5}, {SP_4, 6}, {SP_5, 5}, {O_D_1, 6}}},
    {27, {{SP_1, 3}, {SP_2, 3}, {SP_3, 3}, {SP_4, 5}, {SP_5, 7}, {SP_6, 4}, {SP_7, 3}, {SP_8, 3}, {SP_9, 3}, {SP_10, 4}, {SP_11, 2}, {SP_12, 4}, {SP_13, 5}, {SP_14, 5}, {SP_15, 5}, {SP_16, 5}, {SP_17, 7}, {SP_19, 5}, {SP_20, 5}, {O_D_1, 11}, {O_D_3, 5}, {O_D_4, 2}, {O_D_5, 2}, {S_ATT_1, 1}, {O_D_6, 5}}},
    {28, {{SP_1, 5}, {SP_2, 5}, {SP_3, 5}, {SP_4, 5}, {SP_6, 7}, {O_D_1, 5}, {O_D_2, 5}, {S_ATT_1, 1}, {S_ATT_2, 1}, {S_ATT_3, 1}, {SLOW, 1}}},
    {29, {{SP_1, 2}, {SP_2, 5}, {O_D_1, 5}}},
    {30, {{SP_1, 4}, {SP_2, 4}, {O_D_1, 2}}},
    {31, {{SP_1, 3}, {SP_2, 3}, {SP_3, 3}, {SP_4, 4}, {SP_5, 5}, {SP_6, 4}, {SP_7, 5}, {O_D_1, 4}}},
    {32, {{SP_1, 5}, {SP_2, 3}, {SP_3, 5}, {SP_4, 8}, {SP_5, 4}, {SP_6, 6}, {SP_7, 6}, {SP_8, 6}, {SP_9, 3}, {SP_10, 2}, {SP_11, 5}, {SP_12, 5}, {SP_13, 4}, {O_D_1, 2}, {O_D_2, 7}, {S_ATT_1, 1}}},
    {33, {{SP_1, 5}, {SP_2, 5}, {O_D_1, 5}}},
    {34, {{SP_1, 4}, {SP_2, 4}, {SP_3, 4}, {SP_4, 4}, {SP_5, 3}, {SP_6, 3}, {SP_7, 4}, {SP_8, 4}, {O_D_1, 5}, {O_D_2, 4}, {DASH, 1}}},
    {36, {{SP_1, 3}, {SP_2, 3}, {SP_3, 3}, {SP_4, 2}, {O_D_1, 4}}},
    {37, {{WIN_0, 6}, {SP_1, 3}, {SP_2, 3}, {SP_3, 3}, {SP_4, 4}, {SP_5, 4}, {SP_6, 4}, {O_D_1, 2}, {DASH, 1}, {S_ATT_1, 1}, {S_ATT_2, 1}, {S_ATT_3, 1}, {DAM, 1}, {BURST, 1}}},
    {38, {{WIN_0, 3}, {SP_1, 3}, {SP_2, 3}, {SP_3, 3}, {SP_4, 3}, {SP_5, 3}, {SP_7, 6}, {SP_8, 7}, {SP_9, 6}, {SP_10, 4}, {SP_11, 4}, {SP_12, 5}, {SP_13, 5}, {SP_14, 5}, {O_D_1, 6}, {DASH, 1}, {S_ATT_1, 1}, {S_ATT_2, 1}, {S_ATT_3, 1}, {DAM, 1}, {BURST, 1}}},
    {39, {{SP_1, 4}, {SP_2, 4}, {SP_3, 4}, {SP_4, 3}, {SP_5, 3}, {SP_6, 4}, {SP_7, 4}, {SP_8, 4}, {SP_9, 4}, {O_D_1, 5}}},
    {40, {{SP_1, 3}, {SP_2, 3}, {SP_3, 3}, {SP_4, 5}, {O_D_1, 6}}},
    {41, {{SP_1, 4}, {SP_2, 4}, {SIT, 1}, {BLEND, 2}, {SP_3, 3}, {SP_4, 3}, {SP_5, 4}, {O_D_1, 3}, {O_D_2, 3}}},
    {42, {{SP_1, 3}, {SP_2, 3}, {SP_3, 3}, {SP_4, 5}, {SP_5, 5}, {SP_6, 3}, {J_DAM, 2}, {STAND, 1}, {O_D_1, 10}, {O_D_2, 10}}},
    {43, {{SP_1, 3}, {SP_2, 3}}},
    {44, {{SP_1, 3}, {SP_2, 3}, {SP_3, 3}, {SP_4, 4}, {SP_5, 5}, {SP_6, 5}, {O_D_1, 7}}},
};

// Every character as the victim: the reactions a throw poses it from or blends it to, and the
// BLEND motion the hold poses write.
const std::pair<int, int> Victim_Needs[] = {{STAND, 1}, {DAM, 2}, {J_DAM, 2}, {DOWN, 2}, {SIT, 2}, {BLEND, 2}};

TEST_F(Pack_Motion_Test, every_motion_a_character_poses_from_or_reads_has_the_keys_it_reads)
{
    std::vector<std::vector<std::pair<int, int>>> needs(Char_Count);
    for (const Needs& n : Own_Needs) needs[n.char_no] = n.motion_keys;
    for (int c = 0; c < Char_Count; ++c) {
        if (c == 35) continue; // no character 35
        SCOPED_TRACE("character " + std::to_string(c));
        Load(c);
        std::vector<std::pair<int, int>> all = needs[c];
        all.insert(all.end(), std::begin(Victim_Needs), std::end(Victim_Needs));
        for (const auto& [action, keys] : all) {
            const Motion_Data& m = Motion_Table[0][action];
            ASSERT_EQ(m.Loaded, 1) << Action_Name_Table[action];
            EXPECT_GE(m.Key_Count, keys) << Action_Name_Table[action];
        }
        Free_Motion_Set(0);
        Free_Model(0);
    }
}

TEST_F(Pack_Motion_Test, the_projectile_leaves_from_the_hand_at_its_crossing)
{
    Load(7);
    Player_Slot& p = Player[0];
    p.Pos_X = -500;
    p.Facing = 1;
    p.Model_Yaw = -1.5707964f;
    for (int action : {SP_1, SP_2}) {
        Char_Matrix(&Motion_Table[0][action], 0, 2.0f, 0);
        const host::mat4& hand = Bone_World[0][8];
        const host::mat4& root = Bone_World[0][0];
        // Above the hips and in front of the body.
        EXPECT_GT(hand.m[3][1], root.m[3][1]) << Action_Name_Table[action];
        EXPECT_GT(hand.m[3][0], p.Pos_X) << Action_Name_Table[action];
    }
}

} // namespace
