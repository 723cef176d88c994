// A two-row fight set up in memory for the match-engine tests: the rows, pools, latches, tables and
// motion sets, with no content pack and no sound.
#pragma once

#include "match/match.h"
#include "models/models.h"

#include <gtest/gtest.h>

namespace fight {

constexpr float Face_Right = -1.5707964f; // the yaw of a row facing +x
constexpr float Face_Left = 1.5707964f;

// Row 0 at x -500 facing +x, row 1 at +500 facing -x, both standing in STAND with full life, the
// camera width 2500, every pool, latch and motion set cleared and the tables filled afresh.
void Reset_Fight();

// Gives the row a motion set: the motion of action a has `keys` keys of two bones, bone 0's position
// key k is (100 a + k, 0, 0) and bone 1's (0, 100 a + k, 0); rotations 0 and scales 1.
void Make_Motion_Set(int row, int keys = 4);
// Frees both rows' motion sets.
void Free_Motion_Sets();
// Bone 0's x position at key k of the row's motion of action a.
float Key_X(int row, int action, int key);

// Clears both motion sets after each test.
class Fight_Test : public ::testing::Test {
protected:
    void SetUp() override { Reset_Fight(); }
    void TearDown() override { Free_Motion_Sets(); }
};

} // namespace fight
