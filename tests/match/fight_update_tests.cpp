// Whole fights on the default pack's characters, frame by frame through the frame function, with
// scripted input: the rules keep every record in range and never leave a row stuck.
#include "match/match.h"
#include "scenes/scene_fixtures.h"

#include "host/gfx/recording.h"
#include "platform/platform.h"
#include "scenes/scenes.h"
#include "program/program.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <string>

namespace {

using scene_test::Base;
using scene_test::Fight_Folder;

struct fight_update : ::testing::Test {
    void SetUp() override
    {
        scene_test::Reset_Fight();
        Init_Attack_Data(); // both move tables, as start-up fills them
        Dx_Device.Sprite = std::make_unique<host::sprite>(*Dx_Device.Device);
        Install_Frame_Calls();
        Input_Scripted = 1;
        Net_Mode = 0;
        Pause_State = 1;
        Reset_Flag = 0;
        Rounds = 3;
        Skill_Count = 3;
        Difficulty = 2;
    }
    void TearDown() override
    {
        Input_Scripted = 0;
        Frame_Calls = Frame_Functions{};
        Dx_Device.Sprite.reset();
    }

    // A team fight of three members a side, set up by the fight set-up scene.
    void Start_Team_Fight(Fight_Folder& dir, const int (&left)[3], const int (&right)[3])
    {
        std::set<int> linked;
        for (int i = 0; i < 3; ++i) {
            for (const int c : {left[i], right[i]})
                if (linked.insert(c).second) dir.Link(c, Base);
            Player[0].Team_Order[i] = left[i];
            Player[1].Team_Order[i] = right[i];
        }
        Team_Flag = 1;
        Scene_No = 2;
        Game_Frame();
        ASSERT_EQ(Scene_No.load(), 3);
    }
};

// Holds each key and the stick for a while, as a player mashing would.
class Masher {
public:
    explicit Masher(unsigned seed) : random_(seed) {}
    // Half the time the stick goes toward the opponent, so that the two meet.
    void Step(Script_Input_Row& row, int facing)
    {
        if (hold_ > 0) {
            --hold_;
            return;
        }
        hold_ = static_cast<int>(random_() % 12);
        const int stick = static_cast<int>(random_() % 9);
        row.Axis_X = random_() % 2 == 0 ? facing * 1000 : (stick % 3 - 1) * 1000;
        row.Axis_Y = (stick / 3 - 1) * 1000;
        for (int& key : row.Key) key = 0;
        for (int& button : row.Pad_Button) button = random_() % 4 == 0 ? 1 : 0;
    }

private:
    std::mt19937 random_;
    int hold_ = 0;
};

void Expect_In_Range(int frame)
{
    for (int row = 0; row < 2; ++row) {
        const Player_Slot& p = Player[row];
        const std::string at = "row " + std::to_string(row) + " frame " + std::to_string(frame);
        ASSERT_GE(p.Action, 0) << at;
        ASSERT_LT(p.Action, Action_Count) << at;
        ASSERT_TRUE(p.Facing == 1 || p.Facing == -1) << at;
        // The walls hold except while a throw places the rows; throws carry them a little past.
        const auto throwing = [](const Player_Slot& t) {
            return t.Throw_Hold + t.Throw_Hold_2 + t.Held != 0 || t.Action == SLOW || t.Action == S_ATT_4;
        };
        const bool thrown = throwing(Player[0]) || throwing(Player[1]);
        const float wall = thrown ? 5000.0f : 4000.0f;
        ASSERT_GE(p.Pos_X, -wall) << at;
        ASSERT_LE(p.Pos_X, wall) << at;
        ASSERT_TRUE(std::isfinite(p.Pos_Y) && std::isfinite(p.Motion_Pos) && std::isfinite(p.Vert_Speed)) << at;
        ASSERT_GE(p.Gauge, 0.0f) << at;
        ASSERT_LE(p.Gauge, 100.0f) << at;
        ASSERT_GE(Row_Life(row), 0.0f) << at;
        ASSERT_LE(Row_Life(row), 289.0f) << at;
        ASSERT_GE(p.Stocks, -1) << at;
        ASSERT_GE(p.Hit_State, 0) << at;
        ASSERT_LE(p.Hit_State, 4) << at;
        ASSERT_GE(p.Combo_Hits, 0) << at;
    }
    for (const auto& bank : Shot_Pool)
        for (const Shot_Object& shot : bank) ASSERT_TRUE(std::isfinite(shot.Shot_X) && std::isfinite(shot.Shot_Y));
}

// Plays `frames` frames; a row that keeps one action other than a resting one for this long is stuck.
constexpr int Stuck_Frames = 1500;

// What a stretch of play went through, so that a test knows the fight did go on.
struct Play_Record {
    int Fighting_Frames = 0;
    int Hits = 0; // frames on which someone lost life
    int Matches = 0;
};

Play_Record Play(int frames, unsigned seed)
{
    Play_Record seen;
    Masher left(seed), right(seed * 7 + 1);
    int same_action[2] = {0, 0};
    int last_action[2] = {-1, -1};
    for (int frame = 0; frame < frames; ++frame) {
        left.Step(Script_Input[0], Player[0].Facing);
        right.Step(Script_Input[1], Player[1].Facing);
        const float life_before = Row_Life(0) + Row_Life(1);
        Game_Frame();
        if (Round_State == 0) ++seen.Fighting_Frames;
        if (Row_Life(0) + Row_Life(1) < life_before) ++seen.Hits;
        if (Scene_No != 3) {
            // A decided match: start the next one.
            ++seen.Matches;
            Scene_No = 2;
            Game_Frame();
            EXPECT_EQ(Scene_No.load(), 3);
        }
        Expect_In_Range(frame);
        if (::testing::Test::HasFatalFailure()) return seen;
        for (int row = 0; row < 2; ++row) {
            const int a = Player[row].Action;
            const bool resting = a == STAND || a == SIT || a == WALK || a == BLEND;
            same_action[row] = a == last_action[row] && !resting ? same_action[row] + 1 : 0;
            last_action[row] = a;
            EXPECT_LT(same_action[row], Stuck_Frames) << "row " << row << " stuck in action " << a << " at " << frame << " (freeze " << Player[0].Freeze
                                                 << "/" << Player[1].Freeze << ", hit-stop " << Hit_Stop << ", air "
                                                 << Player[row].Air_Phase << ", y " << Player[row].Pos_Y << ")";
            if (same_action[row] >= Stuck_Frames) return seen;
        }
    }
    return seen;
}

TEST_F(fight_update, ten_thousand_frames_of_mashing_keep_every_record_in_range)
{
    Fight_Folder dir;
    Game_Mode = 1;
    Start_Team_Fight(dir, {0, 17, 36}, {5, 27, 43});
    const Play_Record seen = Play(10000, 1u);
    EXPECT_GT(seen.Fighting_Frames, 5000);
    EXPECT_GT(seen.Hits, 20);
}

TEST_F(fight_update, the_computer_fights_a_mashing_player)
{
    Fight_Folder dir;
    Game_Mode = 0;
    Cpu_Flag[1] = 1;
    Start_Team_Fight(dir, {12, 31, 42}, {8, 19, 37});
    const Play_Record seen = Play(4000, 2u);
    EXPECT_GT(seen.Hits, 5);
    Cpu_Flag[1] = 0;
}

TEST_F(fight_update, training_never_ends_and_refills_the_dummy)
{
    Fight_Folder dir;
    Game_Mode = 2;
    Cpu_Flag[1] = 1;
    Start_Team_Fight(dir, {1, 2, 3}, {4, 6, 7});
    Play(3000, 3u);
    EXPECT_EQ(Player[0].Rounds_Won + Player[1].Rounds_Won, 0);
    EXPECT_EQ(Player[0].Gauge, 100.0f);
    Cpu_Flag[1] = 0;
}

// Player 2 walks the training dummy with the stick as far as with the right key; a stick flag left
// from an earlier fight does not walk it.
TEST_F(fight_update, player_2_walks_the_training_dummy_by_stick_or_key)
{
    Fight_Folder dir;
    Game_Mode = 2;
    Cpu_Flag[1] = 1;
    Start_Team_Fight(dir, {1, 2, 3}, {4, 6, 7});
    for (int frame = 0; frame < 600 && Round_State != 0; ++frame) Game_Frame();
    ASSERT_EQ(Round_State, 0);
    const auto walked = [](auto&& hold) {
        const float before = Player[1].Pos_X;
        for (int frame = 0; frame < 10; ++frame) {
            hold();
            Game_Frame();
        }
        Script_Input[1] = Script_Input_Row{};
        return Player[1].Pos_X - before;
    };
    const float by_key = walked([] { Script_Input[1].Key[Stick_Right] = 1; });
    EXPECT_GT(by_key, 0.0f);
    EXPECT_EQ(walked([] { Script_Input[1].Axis_X = 1000; }), by_key);
    EXPECT_EQ(walked([] { Stick_Dir[1][Stick_Left] = 1; }), 0.0f);
    EXPECT_EQ(walked([] { Script_Input[1].Axis_X = -1000; }), -by_key);
    Cpu_Flag[1] = 0;
}

TEST_F(fight_update, a_time_stop_halts_the_row_for_its_frames)
{
    Fight_Folder dir;
    Game_Mode = 1;
    Start_Team_Fight(dir, {0, 0, 0}, {1, 1, 1});
    Player[0].Time_Stop = 2;
    Round_State = 0;
    Game_Frame();
    EXPECT_EQ(Player[0].Halted, 1);
    Game_Frame();
    EXPECT_EQ(Player[0].Time_Stop, 0);
    EXPECT_EQ(Player[0].Halted, 0);
}

} // namespace
