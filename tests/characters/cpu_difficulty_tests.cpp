// The computer at every difficulty against a player who never touches the controls, through the frame
// function on the default pack: its attacks must reach, so it decides the match well inside the frame
// limit for a spread of characters.
#include "characters/characters.h"
#include "match/match.h"
#include "scenes/scene_fixtures.h"

#include "host/gfx/recording.h"
#include "platform/platform.h"
#include "program/program.h"
#include "scenes/scenes.h"
#include "shell/settings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using scene_test::Base;
using scene_test::Fight_Folder;

struct Match_Case {
    int difficulty, computer, player;
};

class Computer_Against_Idle : public ::testing::TestWithParam<Match_Case> {
protected:
    void SetUp() override
    {
        scene_test::Reset_Fight();
        Init_Attack_Data(); // both move tables, as start-up fills them
        Dx_Device.Sprite = std::make_unique<host::sprite>(*Dx_Device.Device);
        Install_Frame_Calls();
        Input_Scripted = 1;
        std::memset(Script_Input, 0, sizeof Script_Input);
        Net_Mode = 0;
        Pause_State = 1;
        Reset_Flag = 0;
        Rounds = 3;
        Skill_Count = 3;
        Game_Mode = 0;
    }
    void TearDown() override
    {
        Input_Scripted = 0;
        Cpu_Flag[0] = Cpu_Flag[1] = 0;
        Frame_Calls = Frame_Functions{};
        Dx_Device.Sprite.reset();
    }
};

TEST_P(Computer_Against_Idle, decides_the_match_within_30000_frames)
{
    const Match_Case m = GetParam();
    Fight_Folder dir;
    dir.Link(m.player, Base);
    dir.Link(m.computer, m.computer == m.player ? scene_test::Colour_1 : Base);
    scene_test::Reset_Fight();
    Player[0].Char_No = m.player;
    Player[1].Char_No = m.computer;
    Player[1].Variant = m.player == m.computer ? 1 : 0;
    for (int row = 0; row < 2; ++row) {
        Player[row].Pack_Ok = 1;
        ASSERT_EQ(Load_Char_Pack(row), 1);
        Init_Char_Motion(row);
    }
    Difficulty = m.difficulty;
    Cpu_Flag[0] = 0;
    Cpu_Flag[1] = 1;
    Seed_Rand(9);
    Reset_Net_Rand();
    Scene_No = 2;
    Game_Frame();
    ASSERT_EQ(Scene_No.load(), 3);
    // Contacts of the computer's attacks: a throw alone could decide the match.
    int frame = 0, contacts = 0;
    for (; frame < 30000 && Scene_No == 3; ++frame) {
        const auto after_contact = [] { return Player[1].Hit_State == 3 || Player[1].Hit_State == 4; };
        const bool before = after_contact();
        Game_Frame();
        if (after_contact() && !before) ++contacts;
    }
    EXPECT_NE(Scene_No.load(), 3) << "undecided after " << frame << " frames";
    // Character 35 owns no attack but its burst: it can only throw.
    if (m.computer != 35) {
        EXPECT_GT(contacts, 0) << "no attack of the computer connected";
    }
    std::printf("difficulty %d, computer %d against %d: decided after %d frames, %d contacts\n", m.difficulty,
                m.computer, m.player, frame, contacts);
}

// Five characters for each difficulty, 25 in all, and the character 1 against 2 that once never won
// at the lowest difficulty.
std::vector<Match_Case> Cases(int from, int to)
{
    std::vector<Match_Case> out;
    if (from == 0) out.push_back({0, 1, 2});
    for (int d = from; d <= to; ++d)
        for (int k = 0; k < 5; ++k) {
            const int c = (2 * d + 9 * k) % Char_Count;
            out.push_back({d, c, (c + 7) % Char_Count});
        }
    return out;
}

std::string Case_Name(const ::testing::TestParamInfo<Match_Case>& info)
{
    return "difficulty_" + std::to_string(info.param.difficulty) + "_c" + std::to_string(info.param.computer) +
           "_vs_" + std::to_string(info.param.player);
}

INSTANTIATE_TEST_SUITE_P(Spread, Computer_Against_Idle, ::testing::ValuesIn(Cases(0, 4)), Case_Name);

} // namespace
