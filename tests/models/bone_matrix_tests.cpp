#include "model_fixtures.h"

#include "match/match.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace fixture;

namespace {

constexpr float Tolerance = 1e-3f;

host::vec3 Translation(const host::mat4& m)
{
    return {m.m[3][0], m.m[3][1], m.m[3][2]};
}

host::vec3 Apply(host::vec3 p, const host::mat4& m)
{
    return {p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
            p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
            p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]};
}

#define EXPECT_VEC(v, X, Y, Z)                   \
    do {                                         \
        const host::vec3 got_ = (v);             \
        EXPECT_NEAR(got_.x, (X), Tolerance);     \
        EXPECT_NEAR(got_.y, (Y), Tolerance);     \
        EXPECT_NEAR(got_.z, (Z), Tolerance);     \
    } while (0)

class Bone_Matrices : public ::testing::Test {
protected:
    void SetUp() override
    {
        Player[0] = Player_Slot{};
        Player[0].Char_No = 1;
        Player[0].Facing = 1;
        Player[0].Swing_Ready = 1;
        Model_Table[0] = new Char_Model{};
    }
    void TearDown() override
    {
        Motion_Data_Dtor(&motion);
        Free_Model(0);
    }
    void Set_Pivots(const std::vector<host::vec3>& pivots)
    {
        Char_Model& m = *Model_Table[0];
        delete[] m.Pivots;
        m.Pivots = new float[pivots.size()][3];
        for (std::size_t b = 0; b < pivots.size(); ++b) {
            m.Pivots[b][0] = pivots[b].x;
            m.Pivots[b][1] = pivots[b].y;
            m.Pivots[b][2] = pivots[b].z;
        }
        m.Pivot_Count = static_cast<int>(pivots.size());
    }
    Log_Capture log;
    Motion_Data motion{};
};

// A three-bone chain: the root at key position (5, 7, 9); bone 1 rolled 90 degrees about z at pivot
// (1, 2, 3); bone 2 at pivot (4, 5, 6), moved (1, 0, 0) and scaled 2.
std::vector<Bone> Three_Bone_Rig()
{
    return {{-1, {{{5, 7, 9}, {0, 0, 0}, {1, 1, 1}}}},
            {0, {{{0, 0, 0}, {0, 0, 90}, {1, 1, 1}}}},
            {1, {{{1, 0, 0}, {0, 0, 0}, {2, 2, 2}}}}};
}

} // namespace

TEST_F(Bone_Matrices, the_root_is_placed_by_the_players_position_and_yaw)
{
    Make_Motion(&motion, {{-1, {{{10, 20, 30}, {0, 0, 0}, {1, 1, 1}}}}});
    Player[0].Pos_X = 100;
    Player[0].Model_Yaw = 1.5707963f;
    Char_Matrix(&motion, 0, 0, 0);
    EXPECT_NEAR(motion.Bones[0].Cur_Pos[0], -70, Tolerance);
    EXPECT_NEAR(motion.Bones[0].Cur_Pos[1], 20, Tolerance);
    EXPECT_NEAR(motion.Bones[0].Cur_Pos[2], -10, Tolerance);
    // The yaw is added in degrees through 3.14/180.
    EXPECT_NEAR(motion.Bones[0].Cur_Rot[1], 90.0456f, 1e-3f);
    EXPECT_NEAR(Deg_Const, 0.0174444f, 1e-7f);
}

TEST_F(Bone_Matrices, a_three_bone_chain_matches_the_hand_computed_matrices)
{
    Make_Motion(&motion, Three_Bone_Rig());
    Set_Pivots({{0, 0, 0}, {1, 2, 3}, {4, 5, 6}});
    Char_Matrix(&motion, 0, 0, 0);

    // With yaw 0 only the height of the root's key position is kept: it stands at (0, 7, 0).
    EXPECT_VEC(Translation(Bone_World[0][0]), 0, 7, 0);
    EXPECT_VEC(Translation(Bone_Palette[0][0]), 0, 7, 0);
    // Bone 1: T2 = (-1, 2, -3) after the root's (0, 7, 0).
    EXPECT_VEC(Translation(Bone_World[0][1]), -1, 9, -3);
    // Bone 2: T2 = (-5, 5, -6), then through bone 1: +T1 (1, -2, 3) = (-4, 3, -3), rolled 90 degrees
    // (x, y) -> (-y, x) = (-3, -4, -3), +T2 (-1, 2, -3) = (-4, -2, -6), + the root = (-4, 5, -6).
    EXPECT_VEC(Translation(Bone_World[0][2]), -4, 5, -6);
    // Skinning: the model-space origin through bone 2: +T1 (4, -5, 6), x2 = (8, -10, 12),
    // +T2 = (3, -5, 6), then bone 1 and the root as above: (4, -7, 9) -> (7, 4, 9) -> (6, 6, 6) -> (6, 13, 6).
    EXPECT_VEC(Apply({0, 0, 0}, Bone_Palette[0][2]), 6, 13, 6);
    EXPECT_VEC(Apply({1, 0, 0}, Bone_Palette[0][2]), 6, 15, 6);
    // The root point: (-1, 22, -3) through bone 1's palette: (0, 20, 0) -> (-20, 0, 0) -> (-21, 2, -3)
    // -> (-21, 9, -3).
    EXPECT_VEC(Translation(Model_World[0]), -21, 9, -3);
    // Rows 2 and 3 of Bone_World stay zero.
    EXPECT_VEC(Translation(Bone_World[2][2]), 0, 0, 0);
}

TEST_F(Bone_Matrices, a_parent_stored_after_its_bone_builds_the_same_chain)
{
    // The three-bone rig with its last two bones swapped: bone 1 is the leaf and hangs from bone 2.
    std::vector<Bone> rig = Three_Bone_Rig();
    std::swap(rig[1], rig[2]);
    rig[1].parent = 2;
    rig[2].parent = 0;
    Make_Motion(&motion, rig);
    Set_Pivots({{0, 0, 0}, {4, 5, 6}, {1, 2, 3}});
    Char_Matrix(&motion, 0, 0, 0);
    EXPECT_VEC(Translation(Bone_World[0][2]), -1, 9, -3);
    EXPECT_VEC(Translation(Bone_World[0][1]), -4, 5, -6);
    EXPECT_VEC(Apply({0, 0, 0}, Bone_Palette[0][1]), 6, 13, 6);
}

TEST_F(Bone_Matrices, the_gate_keeps_the_previous_matrices_once_per_frame)
{
    Make_Motion(&motion, Three_Bone_Rig());
    Char_Matrix(&motion, 0, 0, 0);
    const host::vec3 first = Translation(Bone_World[0][2]);
    Player[0].Pos_Y = 100;
    Player[0].Bone_Update = 1;
    Char_Matrix(&motion, 0, 0, 0);
    EXPECT_EQ(Player[0].Bone_Update, 0);
    EXPECT_VEC(Translation(Bone_World_Prev[0][2]), first.x, first.y, first.z);
    EXPECT_VEC(Translation(Bone_World[0][2]), first.x, first.y + 100, first.z);
    // A second build in the same frame leaves the previous matrices alone.
    Player[0].Pos_Y = 200;
    Char_Matrix(&motion, 0, 0, 0);
    EXPECT_VEC(Translation(Bone_World_Prev[0][2]), first.x, first.y, first.z);
    EXPECT_VEC(Translation(Bone_World[0][2]), first.x, first.y + 200, first.z);
}

TEST_F(Bone_Matrices, an_unloaded_motion_or_a_missing_model_does_not_break_the_build)
{
    Bone_World[1][0] = host::translation(1, 2, 3);
    Char_Matrix(&motion, 0, 0, 1);
    Char_Matrix(&motion, 0, 0, 2);
    EXPECT_EQ(log.count("Char_M_Err\n"), 2);
    EXPECT_VEC(Translation(Bone_World[1][0]), 1, 2, 3);

    // No model (a set without STAND): zero pivots.
    Free_Model(0);
    Make_Motion(&motion, Three_Bone_Rig());
    Char_Matrix(&motion, 0, 0, 0);
    EXPECT_VEC(Translation(Bone_World[0][1]), 0, 7, 0);
    Char_Matrix(&motion, 7, 0, 0);
    EXPECT_VEC(Translation(Bone_World[0][1]), 0, 7, 0);
}

TEST_F(Bone_Matrices, frames_interpolate_and_clamp_like_the_poses)
{
    std::vector<Bone> bones = {{-1, {{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}}, {{0, 10, 0}, {0, 0, 0}, {1, 1, 1}}}}};
    Make_Motion(&motion, bones);
    Char_Matrix(&motion, 0, 0.25f, 0);
    EXPECT_NEAR(motion.Bones[0].Cur_Pos[1], 2.5f, Tolerance);
    Char_Matrix(&motion, 0, 9, 0);
    EXPECT_NEAR(motion.Bones[0].Cur_Pos[1], 10, Tolerance);
    Char_Matrix(&motion, 0, std::nanf(""), 0);
    EXPECT_NEAR(motion.Bones[0].Cur_Pos[1], 0, Tolerance);
}

TEST_F(Bone_Matrices, held_weapons_follow_bones_7_and_8)
{
    Make_Motion(&motion, Chain(9, 1));
    Player[0].Char_No = 3;
    Char_Matrix(&motion, 0, 0, 0);
    EXPECT_VEC(Translation(Held_Weapon_Matrix[0][0]), Translation(Bone_Palette[0][7]).x,
               Translation(Bone_Palette[0][7]).y, Translation(Bone_Palette[0][7]).z);
    Player[0].Char_No = 25;
    Player[0].Pos_Y = 50;
    Char_Matrix(&motion, 0, 0, 0);
    EXPECT_VEC(Translation(Held_Weapon_Matrix[0][1]), Translation(Bone_Palette[0][8]).x,
               Translation(Bone_Palette[0][8]).y, Translation(Bone_Palette[0][8]).z);
    EXPECT_NEAR(Translation(Held_Weapon_Matrix[0][0]).y + 50, Translation(Bone_Palette[0][7]).y, Tolerance);
}

namespace {

// 23 bones hanging from the root; bone 22 carries a key offset that a swing bone must ignore.
std::vector<Bone> Swing_Rig()
{
    std::vector<Bone> bones(23);
    for (int b = 0; b < 23; ++b) {
        bones[b].parent = b == 0 ? -1 : 0;
        bones[b].keys = {{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}}};
    }
    bones[21].keys[0].pos[0] = 3;
    bones[22].keys[0].pos[0] = 3;
    return bones;
}

} // namespace

TEST_F(Bone_Matrices, a_hanging_swing_bone_swings_against_movement_and_relaxes)
{
    Make_Motion(&motion, Swing_Rig());
    Player[0].Char_No = 3;
    Player[0].Swing_Ready = 0;
    Player[0].Bone_Update = 1;
    Char_Matrix(&motion, 0, 0, 0);
    EXPECT_EQ(Player[0].Swing_Ready, 1);
    float& angle = Player[0].Swing_State.Angles[22][0];
    EXPECT_FLOAT_EQ(angle, 0);
    // The keys of a swing bone are not used: it sits at its pivot.
    EXPECT_VEC(Translation(Bone_World[0][22]), 0, 0, 0);

    // Moving forward 50 units (toward +x, facing +1): 50 x 0.04 x 9.8 = 19.6, less the relaxation.
    Player[0].Pos_X = 50;
    Player[0].Bone_Update = 1;
    Char_Matrix(&motion, 0, 0, 0);
    EXPECT_NEAR(angle, -19.6f + 6.5333334f, 1e-4f);

    // Standing still it relaxes by at most 6.5333334 degrees per gated build, and not at all between them.
    const float expected[] = {-6.5333334f, 0, 0};
    for (float e : expected) {
        Char_Matrix(&motion, 0, 0, 0);
        Player[0].Bone_Update = 1;
        Char_Matrix(&motion, 0, 0, 0);
        EXPECT_NEAR(angle, e, 1e-4f);
    }

    // Moving back pulls the other way, up to 20.
    Player[0].Pos_X = 0;
    Player[0].Bone_Update = 1;
    Char_Matrix(&motion, 0, 0, 0);
    EXPECT_NEAR(angle, 13.0666666f, 1e-4f);
    Player[0].Pos_X = -1000;
    Player[0].Bone_Update = 1;
    Char_Matrix(&motion, 0, 0, 0);
    EXPECT_NEAR(angle, 20 - 6.5333334f, 1e-4f);
}

TEST_F(Bone_Matrices, character_12_bone_21_follows_its_keys_during_win_0)
{
    Make_Motion(&motion, Swing_Rig());
    Player[0].Char_No = 12;
    Player[0].Action = 5;
    Char_Matrix(&motion, 0, 0, 0);
    EXPECT_VEC(Translation(Bone_World[0][21]), -3, 0, 0);
    Player[0].Action = 0;
    Char_Matrix(&motion, 0, 0, 0);
    EXPECT_VEC(Translation(Bone_World[0][21]), 0, 0, 0);
}

TEST_F(Bone_Matrices, a_bouncing_swing_bone_grows_when_falling_and_comes_to_rest)
{
    Make_Motion(&motion, Swing_Rig());
    Player[0].Char_No = 14;
    Swing_Scale_Table[14] = 1;
    Player[0].Pos_Y = 100;
    Player[0].Swing_Ready = 0;
    Player[0].Bone_Update = 1;
    Char_Matrix(&motion, 0, 0, 0);
    Player[0].Bone_Update = 1;
    Char_Matrix(&motion, 0, 0, 0);  // anchors on the height of the last build
    // Falling 100: the angle grows by 100 x 0.05 x 9.8 = 49 and becomes the amplitude at phase 90.
    Player[0].Pos_Y = 0;
    Player[0].Bone_Update = 1;
    Char_Matrix(&motion, 0, 0, 0);
    Player[0].Bone_Update = 1;
    Char_Matrix(&motion, 0, 0, 0);
    EXPECT_FLOAT_EQ(Bounce_Amplitude[0], 49);
    EXPECT_FLOAT_EQ(Bounce_Phase[0], 90);
    // At rest it oscillates as sin(phase) x amplitude, the phase 10 degrees on and the amplitude 4 less per call.
    float amplitude = 49, phase = 90;
    for (int call = 0; call < 14; ++call) {
        Player[0].Bone_Update = 1;
        Char_Matrix(&motion, 0, 0, 0);
        float a = std::sin(phase * 0.0174532924f) * amplitude;
        a = a < 0 ? std::min(a + 6.5333334f, 0.0f) : std::max(a - 6.5333334f, 0.0f);
        amplitude = std::max(amplitude - 4, 0.0f);
        phase += 10;
        EXPECT_NEAR(Player[0].Swing_State.Angles[22][0], a, 1e-3f) << call;
        EXPECT_FLOAT_EQ(Bounce_Amplitude[0], amplitude);
        EXPECT_FLOAT_EQ(Bounce_Phase[0], phase);
    }
    EXPECT_FLOAT_EQ(Bounce_Amplitude[0], 0);
    Swing_Scale_Table[14] = 0;
}
