// Every character as player 1, computer-played against a fixed computer opponent: the match is decided
// within its frame budget and neither row keeps one action (other than a resting one) too long.
#include "fight_runs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int Opponent = 1;
// About eleven minutes of play: the computer matches take from 7,000 to over 32,000 frames.
constexpr int Frame_Budget = 40000;
// A row that keeps one action other than a resting one for this long is stuck.
constexpr int Stuck_Frames = 1500;

class Every_Character : public ::testing::TestWithParam<int> {
protected:
    fight_runs::Pack_Folder folder;
};

TEST_P(Every_Character, a_computer_match_ends_with_no_action_stuck)
{
    fightsim::options o;
    o.char_no[0] = GetParam();
    o.char_no[1] = Opponent;
    o.cpu = 2;
    o.frames = Frame_Budget;
    o.seed = 5;
    int same[2] = {0, 0}, last[2] = {-1, -1};
    std::string stuck;
    const fightsim::result r = fightsim::play(o, {}, [&](int frame) {
        for (int row = 0; row < 2; ++row) {
            const int a = Player[row].Action;
            const bool resting = a == STAND || a == SIT || a == WALK || a == BLEND;
            same[row] = a == last[row] && !resting ? same[row] + 1 : 0;
            last[row] = a;
            if (same[row] >= Stuck_Frames && stuck.empty())
                stuck = "row " + std::to_string(row) + " in action " + std::to_string(a) + " at frame " +
                        std::to_string(frame);
        }
        return stuck.empty();
    });
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(stuck, "");
    EXPECT_TRUE(r.decided) << "not decided after " << r.frames << " frames, rounds " << r.wins[0] << "-" << r.wins[1];
    EXPECT_TRUE(r.wins[0] == 2 || r.wins[1] == 2) << r.wins[0] << "-" << r.wins[1];
}

INSTANTIATE_TEST_SUITE_P(Characters, Every_Character, ::testing::Range(0, 45),
                         [](const auto& info) { return "character_" + std::to_string(info.param); });

} // namespace
