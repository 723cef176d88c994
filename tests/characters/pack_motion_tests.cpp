// The default pack's motions of characters 1, 2 and 7 against what their action functions read: every
// motion they play has keys up to the farthest motion time they reach, the moves they do not have
// are absent, and the projectile's body point lies at the hand.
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
