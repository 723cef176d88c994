/*
 * Checks the pose operations on small motions built in memory, with no files involved. Blend_Pose
 * and Blend_Pose_Key fill pose A of a slot in Pose_Buffer, Blend_Pose_Key_B fills pose B, and the
 * Set_Pose_Key functions write those poses back into a motion's keys. The remaining tests cover
 * saving and loading parent indices and the scale edits. Pose_Buffer and Pose_Save_Table are
 * global and are not cleared between tests, so each test first writes the entries it reads.
 */
#include "model_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace fixture;

namespace {

// Two bones, four keys: key k of bone b has position (10k + b, 0, 0), rotation (100k, 0, 0),
// scale (1 + k, 1, 1).
std::vector<Bone> Four_Keys()
{
    std::vector<Bone> bones = {{-1, {}}, {0, {}}};
    for (int b = 0; b < 2; ++b)
        for (int k = 0; k < 4; ++k)
            bones[b].keys.push_back({{10.0f * k + b, 0, 0}, {100.0f * k, 0, 0}, {1.0f + k, 1, 1}});
    return bones;
}

// Tests use slot 1 of the pose buffer, where A and B read the two poses. `other` starts zeroed, so
// tearing it down also works in tests that never fill it.
class Poses : public ::testing::Test {
protected:
    void SetUp() override { Make_Motion(&motion, Four_Keys()); }
    void TearDown() override
    {
        Motion_Data_Dtor(&motion);
        Motion_Data_Dtor(&other);
    }
    const Bone_Pose& A(int bone) const { return Pose_Buffer[1][0][bone]; }
    const Bone_Pose& B(int bone) const { return Pose_Buffer[1][1][bone]; }
    Log_Capture log;
    Motion_Data motion{}, other{};
};

} // namespace

TEST(Reduce_Angle, keeps_the_sign_and_drops_the_fraction)
{
    // The fraction is cut toward zero, not rounded down: -370.2 becomes -370 and then -10, and
    // 359.9 stays at 359.
    const float cases[][2] = {{370.7f, 10}, {-370.2f, -10}, {12.9f, 12}, {725.5f, 5}, {360, 0},
                              {-0.5f, 0},   {-720, 0},      {359.9f, 359}};
    for (const auto& c : cases) EXPECT_EQ(Reduce_Angle(c[0]), c[1]) << c[0];
    // Negative zero compares equal to 0, so the table above cannot tell them apart; this line can.
    EXPECT_FALSE(std::signbit(Reduce_Angle(-0.5f)));
}

TEST_F(Poses, blend_pose_interpolates_between_keys_and_clamps_the_frame)
{
    Blend_Pose(&motion, 1, 2.5f, 1);
    EXPECT_FLOAT_EQ(A(1).Pos[0], 26);  // midpoint of 21 and 31
    // Halfway between 200 and 300; the scale likewise lies between 3 and 4.
    EXPECT_FLOAT_EQ(A(0).Rot[0], 250);
    EXPECT_FLOAT_EQ(A(0).Scale[0], 3.5f);

    // Key 3 is the last, so from frame 3 on there is no next key to blend with and the pose stays
    // at key 3.
    for (float frame : {3.0f, 3.5f, 100.0f}) {
        Blend_Pose(&motion, 1, frame, 1);
        EXPECT_FLOAT_EQ(A(1).Pos[0], 31) << frame;
        EXPECT_FLOAT_EQ(A(1).Scale[0], 4) << frame;
    }
    // NaN compares false with everything, so a plain range check could let it through to the key
    // index; it must give key 0, as a negative frame does.
    for (float frame : {-1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        Blend_Pose(&motion, 1, frame, 1);
        EXPECT_FLOAT_EQ(A(1).Pos[0], 1) << frame;
    }
    Blend_Pose(&motion, 1, 0.25f, 1);
    // A quarter of the way from 1 to 11 is 1 + 0.25 * 10 = 3.5.
    EXPECT_FLOAT_EQ(A(1).Pos[0], 3.5f);
}

TEST_F(Poses, flag_0_reduces_the_key_angles_before_interpolating)
{
    // With flag 0, 725.5 loses its fraction and two full turns: 725 - 720 = 5. With flag 1 it is
    // used as it stands.
    motion.Bones[0].Rot_Keys[2][0] = 725.5f;
    Blend_Pose(&motion, 0, 2, 1);
    EXPECT_FLOAT_EQ(A(0).Rot[0], 5);
    Blend_Pose(&motion, 1, 2, 1);
    EXPECT_FLOAT_EQ(A(0).Rot[0], 725.5f);

    // 350 to 10 degrees passes through 180, not through 0.
    motion.Bones[0].Rot_Keys[0][1] = 350;
    motion.Bones[0].Rot_Keys[1][1] = 370;
    Blend_Pose(&motion, 0, 0.5f, 1);
    EXPECT_FLOAT_EQ(A(0).Rot[1], 180);
    // Positions and scales are never reduced.
    motion.Bones[0].Pos_Keys[0][2] = 725.5f;
    Blend_Pose(&motion, 0, 0, 1);
    EXPECT_FLOAT_EQ(A(0).Pos[2], 725.5f);
}

TEST_F(Poses, pose_keys_copy_the_whole_key_into_pose_a_or_b)
{
    // Frame 2.99 gives key 2 without blending or rounding, so bone 1 is at 10 * 2 + 1 = 21.
    Blend_Pose_Key(&motion, 1, 2.99f, 1);
    EXPECT_FLOAT_EQ(A(1).Pos[0], 21);
    EXPECT_FLOAT_EQ(A(0).Rot[0], 200);
    Blend_Pose_Key_B(&motion, 0, 3.7f, 1);
    EXPECT_FLOAT_EQ(B(1).Pos[0], 31);
    EXPECT_FLOAT_EQ(B(0).Rot[0], 300);
    // Filling pose B must leave pose A as it was.
    EXPECT_FLOAT_EQ(A(1).Pos[0], 21);
}

TEST_F(Poses, set_pose_keys_write_the_poses_back_into_keys)
{
    // Pose A now holds the blend at 2.5 and pose B key 3, so the values 26 and 31 tell below which
    // pose was written.
    Blend_Pose(&motion, 1, 2.5f, 1);
    Blend_Pose_Key_B(&motion, 1, 3, 1);
    Make_Motion(&other, Four_Keys());
    Set_Pose_Key_0(&other, 1);
    Set_Pose_Key_1(&other, 1);
    // Writes pose A into a chosen key, here 3; Set_Pose_Key_0 takes pose A for key 0 and
    // Set_Pose_Key_1 takes pose B for key 1.
    Set_Pose_Key(&other, 1, 3);
    EXPECT_FLOAT_EQ(other.Bones[1].Pos_Keys[0][0], 26);
    EXPECT_FLOAT_EQ(other.Bones[1].Pos_Keys[1][0], 31);
    EXPECT_FLOAT_EQ(other.Bones[0].Scale_Keys[3][0], 3.5f);
    EXPECT_FLOAT_EQ(other.Bones[0].Rot_Keys[3][0], 250);
    // Key 2 was not a target and keeps its own value.
    EXPECT_FLOAT_EQ(other.Bones[1].Pos_Keys[2][0], 21);

    // The three angles come first, then bone 1 and key 2.
    Set_Rot_Key(&other, 1, 2, 3, 1, 2);
    EXPECT_FLOAT_EQ(other.Bones[1].Rot_Keys[2][2], 3);
}

TEST_F(Poses, keys_the_motion_does_not_have_are_refused)
{
    std::vector<Bone> one_key = Four_Keys();
    for (Bone& b : one_key) b.keys.resize(1);
    Make_Motion(&other, one_key);
    Blend_Pose(&motion, 1, 3, 1);
    Set_Pose_Key_1(&other, 1);
    Set_Pose_Key(&other, 1, 1);
    Set_Pose_Key(&other, 1, -1);
    // The bone exists but key 1 does not; the next two calls name bones past the end and below 0.
    // Each of the six refused calls logs once.
    Set_Rot_Key(&other, 9, 9, 9, 0, 1);
    Set_Rot_Key(&other, 9, 9, 9, 2, 0);
    Set_Rot_Key(&other, 9, 9, 9, -1, 0);
    EXPECT_EQ(log.count("Move_B_Err\n"), 6);
    EXPECT_FLOAT_EQ(other.Bones[1].Pos_Keys[0][0], 1);
    EXPECT_FLOAT_EQ(other.Bones[0].Rot_Keys[0][0], 0);
}

TEST_F(Poses, an_unloaded_motion_or_a_slot_outside_0_and_1_changes_nothing)
{
    // A marker the motions do not contain: key 0 of bone 0 would overwrite it with 0.
    Pose_Buffer[1][0][0].Pos[0] = -5;
    Blend_Pose(&other, 1, 0, 1);
    Blend_Pose_Key(&other, 1, 0, 1);
    Set_Pose_Key_0(&other, 1);
    Set_Rot_Key(&other, 0, 0, 0, 0, 0);
    Blend_Scale_Up(&other, 1);
    Blend_Save_Count(&other, 0);
    Blend_Pose(nullptr, 1, 0, 1);
    // One message for each of the seven calls, the null motion included; the three bad slots then
    // bring the count to 10.
    EXPECT_EQ(log.count("Blend_Err\n"), 7);
    Blend_Pose(&motion, 1, 0, 2);
    Blend_Pose_Key_B(&motion, 1, 0, -1);
    Blend_Save_Parents(&motion, 2);
    EXPECT_EQ(log.count("Blend_Err\n"), 10);
    EXPECT_FLOAT_EQ(Pose_Buffer[1][0][0].Pos[0], -5);
}

TEST_F(Poses, parents_saved_from_one_skeleton_load_into_another)
{
    // A five-bone skeleton whose bones 2 to 4 all hang from bone 1.
    std::vector<Bone> source = Chain(5, 1);
    for (int b = 2; b < 5; ++b) source[b].parent = 1;
    Motion_Data saved{};
    Make_Motion(&saved, source);
    Blend_Save_Count(&saved, 0);
    Blend_Save_Parents(&saved, 0);
    EXPECT_EQ(Pose_Save_Table[0].Count, 5);
    EXPECT_EQ(Pose_Save_Table[0].Parents[4], 1);

    // The three-bone target takes only as many parents as it has bones; its parent pointers stay.
    Make_Motion(&other, Chain(3, 1));
    Blend_Load_Parents(&other, 0);
    EXPECT_EQ(other.Bones[0].Parent_Index, -1);
    EXPECT_EQ(other.Bones[1].Parent_Index, 0);
    EXPECT_EQ(other.Bones[2].Parent_Index, 1);
    Make_Motion(&other, Chain(6, 1));
    Blend_Load_Parents(&other, 0);
    // The saved parents are -1, 0, 1, 1, 1, so bone 3 changes from 2 to 1 while its pointer keeps
    // the old parent. Bone 5 lies past the five saved entries and keeps 4.
    EXPECT_EQ(other.Bones[3].Parent_Index, 1);
    EXPECT_EQ(other.Bones[3].Parent, &other.Bones[2]);
    EXPECT_EQ(other.Bones[5].Parent_Index, 4);
    // A local motion is not covered by TearDown, so it is released here.
    Motion_Data_Dtor(&saved);
}

TEST_F(Poses, a_saved_parent_after_its_bone_is_kept)
{
    // Bone 1 hangs from bone 2; a parent past the target's last bone makes a root.
    std::vector<Bone> source = Chain(4, 1);
    source[1].parent = 2;
    source[2].parent = 0;
    source[3].parent = 2;
    Motion_Data saved{};
    Make_Motion(&saved, source);
    Blend_Save_Count(&saved, 0);
    Blend_Save_Parents(&saved, 0);
    Make_Motion(&other, Chain(4, 1));
    Blend_Load_Parents(&other, 0);
    EXPECT_EQ(other.Bones[1].Parent_Index, 2);
    EXPECT_EQ(other.Bones[3].Parent_Index, 2);
    Make_Motion(&other, Chain(2, 1));
    Blend_Load_Parents(&other, 0);
    // Bone 1 was saved with parent 2, but the target's last bone is 1.
    EXPECT_EQ(other.Bones[1].Parent_Index, -1);
    Motion_Data_Dtor(&saved);
}

TEST_F(Poses, scale_up_and_down_edit_every_key_with_the_exceptions)
{
    // Eight keys include both exceptional ones, 5 and 6, with ordinary keys on either side.
    Make_Motion(&other, Chain(3, 8));
    Blend_Scale_Up(&other, 1);
    for (int k = 0; k < 8; ++k) {
        // With argument 1, key 6 gets the normal scales 5 and 1 in place of 10 and 0.5, but its
        // position still rises by 90.
        const bool normal = k == 6;
        EXPECT_FLOAT_EQ(other.Bones[0].Pos_Keys[k][1], k + 90.0f) << k;
        EXPECT_FLOAT_EQ(other.Bones[0].Scale_Keys[k][2], normal ? 5 : 10) << k;
        EXPECT_FLOAT_EQ(other.Bones[2].Scale_Keys[k][0], normal ? 1 : 0.5f) << k;
        EXPECT_FLOAT_EQ(other.Bones[1].Scale_Keys[k][0], 1) << k;
    }
    Blend_Scale_Down(&other, 2);
    for (int k = 0; k < 8; ++k) {
        // With argument 2 the exception moves to key 5, which ends up big while the other keys
        // return to 5 and 1.
        const bool big = k == 5;
        EXPECT_FLOAT_EQ(other.Bones[0].Pos_Keys[k][1], float(k)) << k;
        EXPECT_FLOAT_EQ(other.Bones[0].Scale_Keys[k][1], big ? 10 : 5) << k;
        EXPECT_FLOAT_EQ(other.Bones[2].Scale_Keys[k][2], big ? 0.5f : 1) << k;
    }
    Blend_Scale_Down(&other, 1);
    // Key 6 was at 5 before this call and is at 10 after it, so the exceptional key is written,
    // not just skipped.
    EXPECT_FLOAT_EQ(other.Bones[0].Scale_Keys[6][0], 10);
    EXPECT_FLOAT_EQ(other.Bones[0].Scale_Keys[5][0], 5);

    // A motion of fewer than three bones has no bone 2 to scale.
    Make_Motion(&other, Chain(1, 2));
    // Bone 0 must still be scaled when bone 2 is absent.
    Blend_Scale_Up(&other, 2);
    EXPECT_FLOAT_EQ(other.Bones[0].Scale_Keys[1][0], 10);
}
