// The win-pose variant from the winner's character and finishing attack.
#include "scene_fixtures.h"

#include "content/content.h"
#include "match/match.h"
#include "scenes/scenes.h"

#include <gtest/gtest.h>

using namespace scene_test;

namespace {

struct Pose_Case {
    int char_no;
    int attack;
    int variant; // -1: left as it was
};

// The same attack can mean different things: SP_7 gives variant 1 for character 20, 2 for 22 and
// nothing for 21.
TEST(Win_Pose, TheFinishingAttackChoosesTheVariant)
{
    const Pose_Case cases[] = {
        {3, SP_9, 1},   {3, SP_10, 1},  {3, SP_8, -1},  {12, SP_4, 1},  {12, SP_5, 1},  {12, SP_6, -1},
        {20, SP_7, 1},  {20, O_D_2, 1}, {20, O_D_1, -1}, {22, SP_6, 2}, {22, SP_7, 2},  {22, SP_8, 2},
        {22, SP_9, -1}, {28, SP_6, 1},  {28, SP_4, 2},  {28, SP_5, -1}, {32, SP_13, 1}, {32, SP_12, -1},
        {42, O_D_1, 1}, {42, O_D_2, -1}, {0, SP_9, -1}, {13, SP_4, -1}, {21, SP_7, -1},
    };
    for (const Pose_Case& c : cases) {
        for (int row = 0; row < 2; ++row) {
            SCOPED_TRACE("character " + std::to_string(c.char_no) + " action " + std::to_string(c.attack));
            Player[row] = Player_Slot{};
            Player[row].Char_No = c.char_no;
            Player[row].Att_Action = c.attack;
            // No case expects 7 as a variant, so an untouched value can be told from one that was
            // set.
            Player[row].Win_Pose_Variant = 7;
            Set_Win_Pose(row);
            EXPECT_EQ(Player[row].Win_Pose_Variant, c.variant < 0 ? 7 : c.variant);
        }
    }
}

struct Life_Case {
    // The two bars run in opposite directions. Row 0 loses life as bar_end falls from 41: 41 -
    // (-176) = 217 is lost and 289 - 217 = 72 left. For row 1 the life is bar_end - bar_start, 432
    // - 360 = 72.
    int row;
    float bar_start, bar_end;
    int variant;
};

// The limit is strict: 72 still gives variant 0, and 71.5 already gives 1.
TEST(Win_Pose, CharacterTwentySevenWinningOnLowLifeTakesItsOtherPose)
{
    const Life_Case cases[] = {
        {0, 282, 41, 0},        // full: 289
        {0, 282, -176, 0},      // exactly 72
        {0, 282, -177, 1},      // 71
        {1, 360, 649, 0},       // full
        {1, 360, 432, 0},       // 72
        {1, 360, 431.5f, 1},    // 71.5
    };
    for (const Life_Case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row) + " bar end " + std::to_string(c.bar_end));
        Player_Slot& p = Player[c.row];
        p = Player_Slot{};
        p.Char_No = 27;
        p.Att_Action = SP_1;
        p.Bar_Start = c.bar_start;
        p.Bar_End = c.bar_end;
        Set_Win_Pose(c.row);
        EXPECT_EQ(p.Win_Pose_Variant, c.variant);
    }
    // There is no fixture here, so the slots are cleared by hand for later tests.
    Player[0] = Player[1] = Player_Slot{};
}

} // namespace
