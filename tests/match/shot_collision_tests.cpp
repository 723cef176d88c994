/*
 * Checks when boxes and beams meet and what the contact does to shots, bodies and batters. Some
 * tests ask one pair directly, others run a whole stage over Shot_Pool and read the states left
 * behind. Shots are written straight into the pool by Shot(), bodies are moved with Place_Body,
 * and Reset_Fight clears the shared fight data before a test. In the results, state 1 is a live
 * shot, 100 one that was stopped and 0 a free slot.
 */
#include "tests/match/contact_fixture.h"

#include "shell/settings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct shot_collisions : ::testing::Test {
    void SetUp() override { Reset_Fight(); }
};

// Writes only the fields below, so a kind, shooter, angle or hit count keeps what the slot held
// before. Sizes are half extents around the centre. Even banks face +1 and odd banks -1; a test
// that needs another direction sets it afterwards through the returned reference, which points
// into the pool itself.
Shot_Object& Shot(int bank, int slot, float x, float y, float half_w, float half_h)
{
    Shot_Object& shot = Shot_Pool[bank][slot];
    shot.Shot_State = 1;
    shot.Shot_X = x;
    shot.Shot_Y = y;
    shot.Half_W = half_w;
    shot.Half_H = half_h;
    shot.Dir = bank % 2 == 0 ? 1 : -1;
    shot.Damage = 10.0f;
    return shot;
}

TEST_F(shot_collisions, a_box_edge_on_a_body_point_touches_it)
{
    Shot(0, 0, 150.0f, 100.0f, 50.0f, 10.0f); // right edge at 200, where row 1 stands
    EXPECT_EQ(Shot_Hit_Test(0, 0), 1);
    EXPECT_EQ(Contact_Point[0], 200.0f);
    EXPECT_FLOAT_EQ(Player[0].Gauge, 5.0f);

    // One unit to the left the edge is at 199 and misses. The two checks after it restore the
    // overlap, so that a zero direction and then shooter 37 are the sole reasons for a miss.
    Shot_Pool[0][0].Shot_X = 149.0f;
    EXPECT_EQ(Shot_Hit_Test(0, 0), 0);
    Shot_Pool[0][0].Shot_X = 150.0f;
    Shot_Pool[0][0].Dir = 0;
    EXPECT_EQ(Shot_Hit_Test(0, 0), 0);
    Shot_Pool[0][0].Dir = 1;
    Shot_Pool[0][0].Shooter = 37;
    EXPECT_EQ(Shot_Hit_Test(0, 0), 0);
    // The touch test has no such exception for shooter 37: the same overlap counts here.
    EXPECT_EQ(Shot_Touch_Test(0, 0), 1);
}

// Character 37's body beam from its point 7: 5000 long, 600 either side.
TEST_F(shot_collisions, a_beam_reaches_along_its_angle_borders_included)
{
    Place_Body(0, 0.0f, 100.0f);
    // Position and half sizes stay 0, because the beam's origin comes from the body and its reach
    // from the shooter.
    Shot_Object& beam = Shot(0, 1, 0.0f, 0.0f, 0.0f, 0.0f);
    beam.Shooter = 37;
    struct Beam_Case {
        // Radians for a beam: 1.5707964 is a quarter turn, which points it straight up. The body
        // at (0, 3000) is then hit and the one at (3000, 100) is not.
        float angle, x, y;
        int expected;
    } cases[] = {
        {0.0f, 1000.0f, 100.0f, 1},  {0.0f, 1000.0f, 700.0f, 1}, {0.0f, 1000.0f, 701.0f, 0},
        {0.0f, 5000.0f, 100.0f, 1},  {0.0f, 5001.0f, 100.0f, 0}, {0.0f, -1.0f, 100.0f, 0},
        {1.5707964f, 0.0f, 3000.0f, 1}, {1.5707964f, 3000.0f, 100.0f, 0},
    };
    for (const Beam_Case& c : cases) {
        beam.Angle = c.angle;
        // Cleared for each case, since a hit leaves 3 here and would hide a later miss.
        beam.Beam_Pause = 0;
        Place_Body(1, c.x, c.y);
        EXPECT_EQ(Beam_Hit_Test(0, 1), c.expected) << c.angle << " " << c.x << " " << c.y;
        EXPECT_EQ(beam.Beam_Pause, c.expected == 1 ? 3 : 0);
    }
    // The body stands squarely in the line, but shooter 5 has no beam.
    beam.Shooter = 5;
    Place_Body(1, 1000.0f, 100.0f);
    EXPECT_EQ(Beam_Hit_Test(0, 1), 0);
}

TEST_F(shot_collisions, the_beam_of_character_43_starts_below_its_model_root)
{
    Place_Body(0, 0.0f, 400.0f);
    Shot(0, 0, 0.0f, 0.0f, 0.0f, 0.0f).Shooter = 43;
    // The beam starts at 250, which is 150 below the root at 400, and reaches 350 either side:
    // -100 is on the border and -101 outside.
    Place_Body(1, 1000.0f, 250.0f - 350.0f);
    EXPECT_EQ(Beam_Hit_Test(0, 0), 1);
    Place_Body(1, 1000.0f, 250.0f - 351.0f);
    EXPECT_EQ(Beam_Hit_Test(0, 0), 0);
}

// With the beam at depth 0 the clash tests the midpoints of the other box's edges.
TEST_F(shot_collisions, the_beam_clash_tests_edge_midpoints)
{
    Place_Body(0, 0.0f, 100.0f); // the clash line of slot 1 is 500 either side: y -400 to 600
    Shot(0, 1, 0.0f, 0.0f, 0.0f, 0.0f).Shooter = 37;
    struct Clash_Case {
        float x, y;
        int expected;
    } cases[] = {
        {1000.0f, 700.0f, 1},  // bottom midpoint on the border
        {1000.0f, 701.0f, 0},
        {5100.0f, 700.0f, 0}, // only a corner in the rectangle
        {4000.0f, 650.0f, 1},
    };
    // A box at y 700 has its bottom midpoint at 600, on the border. At x 5100 the left midpoint
    // (5000, 700) is too high and the bottom one (5100, 600) too far out, although the corner
    // (5000, 600) is inside.
    for (const Clash_Case& c : cases) {
        Shot(1, 2, c.x, c.y, 100.0f, 100.0f);
        EXPECT_EQ(Beam_Shot_Clash(0, 1, 1, 2), c.expected) << c.x << " " << c.y;
    }
    Shot_Pool[0][1].Shooter = 27; // a beam on bodies, but no clash beam
    EXPECT_EQ(Beam_Shot_Clash(0, 1, 1, 2), 0);
}

TEST_F(shot_collisions, a_beam_stops_ordinary_projectiles_but_not_reflectors)
{
    Place_Body(0, 0.0f, 100.0f);
    Shot(0, 1, 0.0f, 0.0f, 0.0f, 0.0f).Shooter = 37;
    Shot(1, 0, 1000.0f, 100.0f, 50.0f, 50.0f);
    Shot(3, 5, 2000.0f, 100.0f, 50.0f, 50.0f).Clash_Kind = 2;
    Beam_Clash_Stage();
    EXPECT_EQ(Shot_Pool[1][0].Shot_State, 100);
    EXPECT_EQ(Shot_Pool[3][5].Shot_State, 1);
    EXPECT_EQ(Shot_Pool[0][1].Shot_State, 1);
}

// Two shots far above both bodies, overlapping each other.
struct Pair_Case {
    const char* name;
    // Kinds as the cases use them: 0 ordinary, 1 a kind that spends no hit on kind 0, 2 a
    // reflector.
    int own_kind, other_kind, own_hits, other_hits;
    int own_state, other_state, own_left, other_left;
};

TEST_F(shot_collisions, projectile_against_projectile)
{
    // The stage gives both shots a turn, and an exchange between ordinary shots costs each of them
    // one hit per turn: 5 becomes 3, and 1 becomes -1. A shot left with 0 is still live; the ones
    // at -1 are stopped.
    const Pair_Case cases[] = {
        {"two ordinary shots lose two hits each", 0, 0, 1, 1, 100, 100, -1, -1},
        {"two strong ordinary shots survive", 0, 0, 5, 5, 1, 1, 3, 3},
        {"kind 1 against kind 0 loses nothing", 1, 0, 0, 1, 1, 1, 0, 0},
        {"two kind-1 shots trade a hit in each turn", 1, 1, 2, 2, 1, 1, 0, 0},
        {"two reflectors do nothing", 2, 2, 0, 0, 1, 1, 0, 0},
    };
    for (const Pair_Case& c : cases) {
        SetUp();
        Shot_Object& own = Shot(0, 0, 0.0f, 3000.0f, 100.0f, 100.0f);
        Shot_Object& other = Shot(1, 0, 150.0f, 3000.0f, 100.0f, 100.0f);
        own.Clash_Kind = c.own_kind;
        other.Clash_Kind = c.other_kind;
        own.Hits_Left = c.own_hits;
        other.Hits_Left = c.other_hits;
        Shot_Stage();
        EXPECT_EQ(own.Shot_State, c.own_state) << c.name;
        EXPECT_EQ(other.Shot_State, c.other_state) << c.name;
        EXPECT_EQ(own.Hits_Left, c.own_left) << c.name;
        EXPECT_EQ(other.Hits_Left, c.other_left) << c.name;
    }
}

TEST_F(shot_collisions, boxes_crossing_like_a_plus_sign_do_not_meet)
{
    // One box spans 600 by 20 and the other 20 by 600 around the same centre. The areas overlap,
    // but neither box has a corner inside the other, and no hit is spent.
    Shot(0, 0, 0.0f, 3000.0f, 300.0f, 10.0f);
    Shot(1, 0, 0.0f, 3000.0f, 10.0f, 300.0f);
    Shot_Stage();
    EXPECT_EQ(Shot_Pool[0][0].Hits_Left, 0);
    EXPECT_EQ(Shot_Pool[1][0].Hits_Left, 0);
}

TEST_F(shot_collisions, a_reflector_sends_the_other_projectile_back_once)
{
    Shot(0, 0, 0.0f, 3000.0f, 100.0f, 100.0f).Clash_Kind = 2;
    Shot_Object& other = Shot(1, 4, 150.0f, 3000.0f, 100.0f, 100.0f);
    other.Shooter = 5;
    other.Angle = 180.0f;
    Shot_Stage();
    EXPECT_EQ(Shot_Pool[0][0].Shot_State, 100);
    EXPECT_EQ(Shot_Pool[1][4].Shot_State, 0);
    // The reflected shot moves from bank 1 to bank 2, keeps its slot number and its shooter, and
    // has its direction and its angle of 180 degrees turned round. The original slot is freed.
    const Shot_Object& copy = Shot_Pool[2][4];
    EXPECT_EQ(copy.Shot_State, 1);
    EXPECT_EQ(copy.Dir, 1);
    EXPECT_EQ(copy.Angle, 0.0f);
    EXPECT_EQ(copy.Shooter, 5);
}

TEST_F(shot_collisions, a_projectile_reaching_the_body_hits_in_its_own_turn)
{
    Shot(0, 0, 150.0f, 100.0f, 50.0f, 50.0f).Hit_Stop_Ms = 100;
    Shot_Stage();
    EXPECT_LT(Row_Life(1), 289.0f);
    EXPECT_EQ(Shot_Pool[0][0].Shot_State, 100);
}

TEST_F(shot_collisions, batting_turns_the_ball_into_a_fresh_one_of_the_batter)
{
    Stored_Box(S_ATT_1, 0, 0, 500, 300);
    Player_Slot& batter = Player[1];
    batter.Action = batter.Att_Action = S_ATT_1;
    batter.Hit_State = 2;
    batter.Att_Damage = 4.0f;
    struct Bat_Case {
        int bank;
        float damage;
        bool air;
        float speed, drop, y;
    } cases[] = {
        {1, 4.0f, false, 35.0f, 0.0f, 110.0f},
        {3, 4.0f, false, 35.0f, 0.0f, 110.0f},
        {1, 20.0f, true, 100.0f, 60.0f, 100.0f},
        {1, 50.0f, false, 200.0f, 0.0f, 110.0f},
    };
    for (const Bat_Case& c : cases) {
        // Both banks are emptied, or the ball of the previous case would still be there to be
        // batted.
        Shot_Pool[1][0] = Shot_Pool[3][0] = Shot_Object{};
        Shot_Object& ball = Shot(c.bank, 0, 0.0f, 100.0f, 10.0f, 10.0f);
        ball.Shooter = 17;
        // Shot() gave the odd bank -1 already, so the ball is turned to +1 to make the flip
        // visible.
        ball.Dir = 1;
        batter.Att_Damage = c.damage;
        batter.Air_Phase = c.air ? 11 : 0;
        // The flag from the last case would otherwise still mark this swing as used.
        batter.Ball_Batted = 0;
        Batting_Stage();
        EXPECT_EQ(ball.Dir, -1);
        EXPECT_EQ(ball.Speed, c.speed) << c.bank << " " << c.damage;
        EXPECT_FLOAT_EQ(ball.Drop_Speed, c.drop);
        EXPECT_EQ(ball.Shot_Y, c.y);
        EXPECT_EQ(ball.Damage, 35.0f);
        EXPECT_EQ(batter.Ball_Batted, 1);
    }
}

TEST_F(shot_collisions, character_17_bats_once_per_power_swing)
{
    Stored_Box(O_D_1, 0, 0, 500, 300);
    // The batter reads the attack data of character 17, so the box stored under character 0 is
    // copied there.
    Attack_Data[17][O_D_1 - Attack_Row_Base] = Attack_Data[0][O_D_1 - Attack_Row_Base];
    Player_Slot& batter = Player[1];
    batter.Table_Char = 17;
    batter.Action = batter.Att_Action = Saved_Action[1] = O_D_1;
    batter.Hit_State = 2;
    Shot_Object& ball = Shot(1, 0, 0.0f, 100.0f, 10.0f, 10.0f);
    ball.Shooter = 17;
    Batting_Stage();
    EXPECT_EQ(ball.Damage, 75.0f);
    EXPECT_EQ(ball.Speed, 200.0f);
    // A marker: a second bat in the same swing would write 75 again.
    ball.Damage = 1.0f;
    Batting_Stage();
    EXPECT_EQ(ball.Damage, 1.0f);
}

TEST_F(shot_collisions, the_computer_sidesteps_a_touching_projectile_at_hard_and_above)
{
    struct Evade_Case {
        int difficulty;
        int air_phase;
        int action;
    } cases[] = {{0, 0, STAND}, {1, 0, STAND}, {2, 0, AVOID}, {4, 0, AVOID}, {3, 11, STAND}};
    for (const Evade_Case& c : cases) {
        SetUp();
        Difficulty = c.difficulty;
        Player[1].Air_Phase = c.air_phase;
        Shot(0, 3, 180.0f, 100.0f, 50.0f, 50.0f);
        // Seeded right before the call, since any draw in between would shift the sequence.
        Seed_Rand(1u); // the first Rand_N(3) is 41 % 3 = 2: go on
        Cpu_Evade_Shot(1);
        EXPECT_EQ(Player[1].Action, c.action) << c.difficulty;
        EXPECT_EQ(Player[1].Avoid_Flag, c.action == AVOID ? 1 : 0);
    }
}

} // namespace
