/*
 * Pins down the small helpers behind a player's actions: stepping against walls, bodies and the
 * camera, turning to the opponent, angle and time conversion, gauge and combo sums, and the start
 * of motion blends. Most of them take a row number and work straight on shared global tables such
 * as Player, Shot_Pool and Motion_Table, so a test sets fields there, calls the helper and reads
 * the fields back. Where starts must not influence each other, the fight is reset or the fields
 * are dirtied again in between. The blend tests use a motion set whose key values tell which
 * motion and position a pose was taken from.
 */
#include "fight_fixture.h"

#include <cmath>
#include <cstring>

namespace {

using fight::Face_Left;
using fight::Face_Right;
using fight::Fight_Test;

// One starting position with the answers of both step functions. The two share most rules but
// differ in what they return on contact and in the special cases at the walls, so each has its own
// result and position.
struct Move_Case {
    const char* name;
    float x0, y0;    // the mover, row 0
    int facing0;
    float x1, y1;    // the other row
    int facing1;
    // Both airborne cases set this to 1 and differ only in height: a body 601 up lets the mover
    // pass below it, one 599 up still stops it.
    int air1;        // the other row's Air_Phase
    int avoid0, pass0, avoid1, pass1;
    // The limits apply to the position after the step. 3900 + 100 is exactly the wall at 4000 and
    // passes, 100.25 does not. With the other row at 1500, stepping from -1000 by -1 would make
    // the distance 2501 and is refused, while from -999 it becomes 2500 and is allowed. A step
    // that brings the two closer is allowed even from 3000 apart.
    float dx;
    // In these cases 1 leaves Pos_X alone and the caller still has to add dx, 2 has put the mover
    // on the wall at 4000 or -4000, and 3 has put it 330 from the other body, as 400 - 330 = 70. 0
    // goes with the camera limit, where the mover stays put or is pulled to 2750 from the other
    // row.
    int result;      // Move_X
    float x_after;   // row 0's Pos_X after Move_X (the caller adds nothing)
    // Move_X_2 answers 0 where plain body contact makes Move_X answer 3, though it places the
    // mover just the same. In the three cases with a body at the wall and an avoid or pass flag
    // set, it answers 1 and does not place the mover at all.
    int result_2;    // Move_X_2 on the same start
    float x_after_2;
};

class move_x : public Fight_Test, public ::testing::WithParamInterface<Move_Case> {};

TEST_P(move_x, answers_and_places_the_mover)
{
    const Move_Case& c = GetParam();
    for (int mover = 0; mover < 2; ++mover) {
        // Both functions write Pos_X, so the second one needs the start built afresh.
        fight::Reset_Fight();
        Player_Slot& p = Player[0];
        Player_Slot& o = Player[1];
        p.Pos_X = c.x0;
        p.Pos_Y = c.y0;
        p.Facing = c.facing0;
        o.Pos_X = c.x1;
        o.Pos_Y = c.y1;
        o.Facing = c.facing1;
        o.Air_Phase = c.air1;
        p.Avoid_Flag = c.avoid0;
        p.Pass_Flag = c.pass0;
        o.Avoid_Flag = c.avoid1;
        o.Pass_Flag = c.pass1;
        const int result = mover == 0 ? Move_X(0, c.dx) : Move_X_2(0, c.dx);
        EXPECT_EQ(result, mover == 0 ? c.result : c.result_2) << c.name;
        EXPECT_EQ(p.Pos_X, mover == 0 ? c.x_after : c.x_after_2) << c.name << (mover == 0 ? " Move_X" : " Move_X_2");
        // Contact moves the mover alone; the other row is never pushed.
        EXPECT_EQ(o.Pos_X, c.x1) << c.name;
    }
}

// Positions are chosen so that every expected value is exact in float.
INSTANTIATE_TEST_SUITE_P(cases, move_x, ::testing::Values(
    Move_Case{"free step", 0, 0, 1, 1000, 0, -1, 0, 0, 0, 0, 0, 100, 1, 0, 1, 0},
    Move_Case{"exactly at the right wall is not clamped", 3900, 0, -1, 3000, 0, 1, 0, 0, 0, 0, 0, 100, 1, 3900, 1,
              3900},
    Move_Case{"past the right wall", 3900, 0, -1, 3000, 0, 1, 0, 0, 0, 0, 0, 100.25f, 2, 4000, 2, 4000},
    Move_Case{"past the left wall", -3900, 0, 1, -3000, 0, -1, 0, 0, 0, 0, 0, -100.5f, 2, -4000, 2, -4000},
    Move_Case{"into the other body from the left", 0, 0, 1, 400, 0, -1, 0, 0, 0, 0, 0, 100, 3, 70, 0, 70},
    Move_Case{"into the other body from the right", 400, 0, -1, 0, 0, 1, 0, 0, 0, 0, 0, -100, 3, 330, 0, 330},
    Move_Case{"over a body high in the air", 0, 0, 1, 400, 601, -1, 1, 0, 0, 0, 0, 100, 1, 0, 1, 0},
    Move_Case{"a body 599 up still blocks", 0, 0, 1, 400, 599, -1, 1, 0, 0, 0, 0, 100, 3, 70, 0, 70},
    Move_Case{"avoiding passes through", 0, 0, 1, 400, 0, -1, 0, 1, 0, 0, 0, 100, 1, 0, 1, 0},
    Move_Case{"the other passing lets it through", 0, 0, 1, 400, 0, -1, 0, 0, 0, 0, 1, 100, 1, 0, 1, 0},
    Move_Case{"a pass flag of 2 frees the move", 0, 0, 1, 400, 0, -1, 0, 0, 2, 0, 0, 100, 1, 0, 1, 0},
    Move_Case{"avoiding still collides with a back at the wall", -3500, 0, -1, -4000, 0, 1, 0, 1, 0, 0, 0, -200, 3,
              -3670, 1, -3500},
    Move_Case{"passing, level with a body at the right wall, it is put inside", 4000, 0, -1, 4000, 0, -1, 0, 0, 1, 0,
              0, -80, 3, 3670, 1, 4000},
    Move_Case{"passing, level with a body at the left wall, it is put inside", -4000, 0, 1, -4000, 0, 1, 0, 0, 1, 0, 0,
              80, 3, -3670, 1, -4000},
    Move_Case{"backing away beyond the camera width", -1000, 0, 1, 1500, 0, -1, 0, 0, 0, 0, 0, -1, 0, -1000, 0,
              -1000},
    Move_Case{"backing away to exactly the camera width", -999, 0, 1, 1500, 0, -1, 0, 0, 0, 0, 0, -1, 1, -999, 1,
              -999},
    Move_Case{"moving in from beyond the width", -1500, 0, 1, 1500, 0, -1, 0, 0, 0, 0, 0, 10, 1, -1500, 1, -1500},
    Move_Case{"pulled into the camera window facing right", 3000, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 10, 0, 2750, 0,
              2750},
    Move_Case{"pulled into the camera window facing left", -3000, 0, -1, 0, 0, -1, 0, 0, 0, 0, 0, -10, 0, -2750, 0,
              -2750}));

TEST_F(Fight_Test, players_at_the_same_x_never_turn)
{
    Player[0].Pos_X = Player[1].Pos_X = 100;
    // A turn would clear this flag, so finding it still set at the end shows that no turn took
    // place.
    Player[0].Command_Flags[3] = 1;
    Face_Opponent(0);
    Face_Opponent_2(1);
    EXPECT_EQ(Player[0].Facing, 1);
    EXPECT_EQ(Player[1].Facing, -1);
    EXPECT_EQ(Player[0].Command_Flags[3], 1);
}

TEST_F(Fight_Test, turning_sets_the_yaw_and_clears_the_recognised_commands)
{
    // The opponent stands at 500, so row 0 is now 100 past it and has to turn.
    Player[0].Pos_X = 600;
    for (int& f : Player[0].Command_Flags) f = 1;
    Face_Opponent(0);
    EXPECT_EQ(Player[0].Facing, -1);
    EXPECT_EQ(Player[0].Yaw, Face_Left);
    for (int f : Player[0].Command_Flags) {
        EXPECT_EQ(f, 0);
    }
    // A second call from the same place must not turn back: the facing follows from the positions
    // and is not toggled.
    Face_Opponent(0);
    EXPECT_EQ(Player[0].Facing, -1);
}

TEST_F(Fight_Test, a_yaw_that_disagrees_with_the_facing_is_repaired_without_a_turn)
{
    // The yaw says left while the facing says right. The facing wins and the yaw is corrected, but
    // the commands survive, because clearing them belongs to a real turn.
    Player[0].Yaw = Face_Left;
    Player[0].Command_Flags[1] = 1;
    Face_Opponent(0);
    EXPECT_EQ(Player[0].Facing, 1);
    EXPECT_EQ(Player[0].Yaw, Face_Right);
    EXPECT_EQ(Player[0].Command_Flags[1], 1);
    // A yaw that is neither of the two exact values is left alone.
    Player[0].Yaw = 1.5f;
    Face_Opponent(0);
    EXPECT_EQ(Player[0].Yaw, 1.5f);
}

TEST_F(Fight_Test, a_dashing_player_turns_only_1500_past_the_opponent)
{
    Player[0].Action = DASH;
    // The limit itself does not count as past: at exactly 1500 beyond the opponent the dash keeps
    // its facing, a quarter unit further it turns.
    Player[0].Pos_X = 500 + 1500;
    Face_Opponent(0);
    EXPECT_EQ(Player[0].Facing, 1);
    Player[0].Pos_X = 500 + 1500.25f;
    Face_Opponent(0);
    EXPECT_EQ(Player[0].Facing, -1);
    EXPECT_EQ(Player[0].Yaw, Face_Left);
    // Back the other way.
    Player[0].Pos_X = 500 - 1500.25f;
    Face_Opponent(0);
    EXPECT_EQ(Player[0].Facing, 1);

    fight::Reset_Fight();
    Player[0].Action = DASH;
    Player[0].Pos_X = 501;
    // Face_Opponent_2 grants a dash no such allowance; being 1 past the opponent is enough.
    Face_Opponent_2(0);
    EXPECT_EQ(Player[0].Facing, -1);
}

// The arc tangent of the slope as a float, taken in double precision.
float Atan_Of(float slope)
{
    // Get_Angle is compared for exact equality, so the order of the casts matters: an arc tangent
    // taken in float could differ in the last bit.
    return static_cast<float>(std::atan(static_cast<double>(slope)));
}

TEST(get_angle, measures_with_pi_taken_as_3_14)
{
    // A horizontal distance of 0 is replaced by 0.0001, which avoids the division by zero. The
    // slope becomes 50000 and the angle stays just under a quarter turn.
    EXPECT_EQ(Get_Angle(0, 0, 0, 5), Atan_Of(5.0f / 0.0001f));
    EXPECT_LT(Get_Angle(0, 0, 0, 5), 1.5707964f);
    // The half turn is 180 * Deg_Const, about 3.14 and not the closer value of pi. An exact
    // comparison against the true pi would fail.
    EXPECT_EQ(Get_Angle(0, 0, -1, 0), 180 * Deg_Const);
    EXPECT_FLOAT_EQ(Get_Angle(0, 0, -1, 0), 3.14f);
    EXPECT_EQ(Get_Angle(0, 0, 2, 2), Atan_Of(1.0f));
    // Right and down gives a negative arc tangent, so a full turn is added to keep the angle
    // positive: -0.7854 + 6.28 is about 5.4946.
    EXPECT_EQ(Get_Angle(0, 0, 2, -2), Atan_Of(-1.0f) + 360 * Deg_Const);
    // Both differences are -2, so the slope is 1 just as for the opposite direction. The half turn
    // added for a target on the left tells the two apart: 0.7854 + 3.14 is about 3.9254.
    EXPECT_EQ(Get_Angle(1, 1, -1, -1), Atan_Of(1.0f) + 180 * Deg_Const);
    EXPECT_EQ(Get_Angle(0, 0, 3, 1), Atan_Of(1.0f / 3.0f));
}

TEST(ms_to_frame, truncates_toward_zero)
{
    EXPECT_EQ(Ms_To_Frame(2000), 125);
    EXPECT_EQ(Ms_To_Frame(15), 0);
    EXPECT_EQ(Ms_To_Frame(16), 1);
    // A frame counts as 16 ms. -20 / 16 is -1.25 and becomes -1; rounding down would give -2.
    EXPECT_EQ(Ms_To_Frame(-20), -1);
}

TEST_F(Fight_Test, gauge_is_capped_at_100_has_no_floor_and_stops_while_time_is_stopped)
{
    Player[0].Gauge = 95;
    Add_Gauge(0, 4.5f);
    EXPECT_EQ(Player[0].Gauge, 99.5f);
    // 99.5 + 0.75 would be 100.25, so this is the step that meets the cap.
    Add_Gauge(0, 0.75f);
    EXPECT_EQ(Player[0].Gauge, 100.0f);
    Add_Gauge(0, -150);
    EXPECT_EQ(Player[0].Gauge, -50.0f);
    // It is the other row's Halted that stops the gain, and only at the value 1; at 2 the gauge
    // moves again, from -50 to -40.
    Player[1].Halted = 1;
    Add_Gauge(0, 10);
    EXPECT_EQ(Player[0].Gauge, -50.0f);
    Player[1].Halted = 2;
    Add_Gauge(0, 10);
    EXPECT_EQ(Player[0].Gauge, -40.0f);
}

TEST_F(Fight_Test, the_combo_display_starts_with_the_second_hit)
{
    // The first hit must replace this value: the sum starts at 10, not at 87.
    Player[0].Combo_Damage = 77; // left over from an earlier combo
    Add_Combo_Damage(0, 10);
    EXPECT_EQ(Player[0].Combo_Hits, 1);
    EXPECT_EQ(Player[0].Combo_Show_State, 0);
    EXPECT_EQ(Player[0].Combo_Damage, 10.0f);
    EXPECT_EQ(Player[0].Combo_Damage_Shown, 10.0f);
    // The second hit restarts the fade-in, so an alpha left at 200 has to drop to 0.
    Player[0].Combo_Show_Alpha = 200;
    Add_Combo_Damage(0, 12.5f);
    EXPECT_EQ(Player[0].Combo_Hits, 2);
    EXPECT_EQ(Player[0].Combo_Shown, 2);
    EXPECT_EQ(Player[0].Combo_Show_State, 1);
    EXPECT_EQ(Player[0].Combo_Show_Alpha, 0);
    EXPECT_EQ(Player[0].Combo_Damage, 22.5f);
    EXPECT_EQ(Player[0].Max_Damage, 22.5f);
    // With the hit count at 0 the next hit opens a new combo. Its 5 damage stays below the best of
    // 22.5, which is therefore kept.
    Player[0].Combo_Hits = 0;
    Add_Combo_Damage(0, 5);
    EXPECT_EQ(Player[0].Max_Damage, 22.5f);
}

TEST_F(Fight_Test, a_hit_ends_the_lingering_shots_of_characters_9_and_27)
{
    // The call names row 0, but the shots that end are those of row 1, chosen by row 1's
    // character: slot 2 for 9 and slot 6 for 27. The slots checked to be still 1 show that the
    // rest of the pool is not swept along.
    for (Shot_Object& s : Shot_Pool[1]) s.Shot_State = 1;
    Player[1].Char_No = 9;
    Add_Combo_Damage(0, 1);
    EXPECT_EQ(Shot_Pool[1][2].Shot_State, 0);
    EXPECT_EQ(Shot_Pool[1][6].Shot_State, 1);
    Player[1].Char_No = 27;
    Add_Combo_Damage(0, 1);
    EXPECT_EQ(Shot_Pool[1][6].Shot_State, 0);
    EXPECT_EQ(Shot_Pool[1][3].Shot_State, 1);
}

TEST_F(Fight_Test, action_flags_and_model_yaws)
{
    Player_Slot& p = Player[0];
    p.Avoid_Flag = p.Down_Flag = p.Invuln_Flag = p.Pass_Flag = p.Throw_Lock = 1;
    Clear_Action_Flags(0);
    EXPECT_EQ(p.Avoid_Flag | p.Down_Flag | p.Invuln_Flag | p.Pass_Flag, 0);
    // The throw lock is not one of the action flags and has to outlive the clearing.
    EXPECT_EQ(p.Throw_Lock, 1);

    Player[0].Model_Yaw = 0.3f;
    Player[1].Model_Yaw = 0.3f;
    Player[1].Pass_Flag = 1;
    // The argument picks no row: whatever is passed, both rows get their yaw back.
    Reset_Model_Yaw(12345);
    EXPECT_EQ(Player[0].Model_Yaw, Face_Right);
    EXPECT_EQ(Player[1].Model_Yaw, Face_Left);
    EXPECT_EQ(Player[1].Pass_Flag, 0);
    EXPECT_EQ(Return_One(7), 1);
}

// The fields every blend start leaves behind.
void Expect_Fresh_Motion(const Player_Slot& p)
{
    // Both the ground state and the motion position have to be reset, or the blend would start in
    // the air or partway through.
    EXPECT_EQ(p.Air_Phase, 0);
    EXPECT_EQ(p.Pos_Y, 0.0f);
    EXPECT_EQ(p.Hit_State, 0);
    EXPECT_EQ(p.Motion_Speed, 0.0f);
    EXPECT_EQ(p.Motion_Phase, 0);
    EXPECT_EQ(p.Motion_Pos, 0.0f);
}

// Gives every field that Expect_Fresh_Motion checks a wrong value, so that the check cannot pass
// on fields a blend start forgot to write.
void Dirty(Player_Slot& p)
{
    p.Air_Phase = 21;
    p.Pos_Y = 300;
    p.Hit_State = 2;
    p.Motion_Speed = 0.5f;
    p.Motion_Phase = 1;
    p.Motion_Pos = 1.5f;
}

TEST_F(Fight_Test, blend_current_poses_the_current_motion_into_blend)
{
    // Keys in this set are numbered 100 times the motion plus the position, so a pose can be
    // traced to its source.
    fight::Make_Motion_Set(0);
    Player_Slot& p = Player[0];
    Dirty(p);
    p.Action = S_ATT_2;
    // Positions 1.5 and 3 of the motion being played become keys 0 and 1 of BLEND: 1300 + 1.5 and
    // 1300 + 3. The source has to be read before Action changes to BLEND.
    Start_Blend_Current(0, 0.05f, 1.5f, 3, 1);
    EXPECT_EQ(fight::Key_X(0, BLEND, 0), 1301.5f);
    EXPECT_EQ(fight::Key_X(0, BLEND, 1), 1303.0f);
    EXPECT_EQ(p.Action, BLEND);
    EXPECT_EQ(p.Blend_End_Mode, 16);
    EXPECT_EQ(p.Blend_Step, 0.05f);
    Expect_Fresh_Motion(p);
}

TEST_F(Fight_Test, blend_action_writes_the_target_motion_and_keeps_the_blend_fields)
{
    fight::Make_Motion_Set(0);
    Player_Slot& p = Player[0];
    Dirty(p);
    p.Action = SP_1;
    p.Blend_End_Mode = 4;
    p.Blend_Step = 0.25f;
    // Here the two poses, taken at positions 2.25 and 0, overwrite the first keys of SP_10 itself
    // and BLEND's motion is left alone. The end mode and step set above survive, whereas
    // Start_Blend_Current replaces both.
    Start_Blend_Action(0, 2.25f, 0, 1, SP_10);
    EXPECT_EQ(fight::Key_X(0, SP_10, 0), 2202.25f);
    EXPECT_EQ(fight::Key_X(0, SP_10, 1), 2200.0f);
    EXPECT_EQ(fight::Key_X(0, BLEND, 0), 100.0f);
    EXPECT_EQ(p.Action, SP_10);
    EXPECT_EQ(p.Blend_End_Mode, 4);
    EXPECT_EQ(p.Blend_Step, 0.25f);
    Expect_Fresh_Motion(p);
}

TEST_F(Fight_Test, sit_to_stand_blends_from_sit_to_stand)
{
    fight::Make_Motion_Set(1);
    Player_Slot& p = Player[1];
    Dirty(p);
    // An action unrelated to sitting, to show that the poses do not depend on what the row was
    // doing.
    p.Action = J_ATT_1;
    Blend_Sit_To_Stand(1, 0.007f);
    EXPECT_EQ(fight::Key_X(1, BLEND, 0), 900.0f);
    EXPECT_EQ(fight::Key_X(1, BLEND, 1), 0.0f);
    EXPECT_EQ(p.Action, BLEND);
    EXPECT_EQ(p.Blend_End_Mode, 9);
    EXPECT_EQ(p.Blend_Step, 0.007f);
    Expect_Fresh_Motion(p);
}

TEST_F(Fight_Test, blends_without_a_motion_set_change_only_the_fields)
{
    // No motion set is made here, so there is nothing to pose; the fields must still change or the
    // row would stay stuck in its old action.
    Player_Slot& p = Player[0];
    Dirty(p);
    p.Action = DAM;
    Start_Blend_Current(0, 0.1f, 0.5f, 1, 0);
    EXPECT_EQ(p.Action, BLEND);
    EXPECT_EQ(p.Blend_End_Mode, 16);
    Expect_Fresh_Motion(p);
    // The first blend has already cleaned the fields, so without this the second check would prove
    // nothing.
    Dirty(p);
    Blend_Sit_To_Stand(0, 0.01f);
    EXPECT_EQ(p.Blend_End_Mode, 9);
    Expect_Fresh_Motion(p);
}

TEST_F(Fight_Test, the_angle_flag_reaches_both_poses)
{
    fight::Make_Motion_Set(0);
    Motion_Data& m = Motion_Table[0][S_ATT_1];
    // The poses are taken at positions 1 and 2, so both of those source keys get an angle beyond a
    // full turn.
    m.Bones[0].Rot_Keys[1][2] = 725.5f;
    m.Bones[0].Rot_Keys[2][2] = 725.5f;
    Player[0].Action = S_ATT_1;
    Start_Blend_Current(0, 0.1f, 1, 2, 1);
    EXPECT_EQ(Motion_Table[0][BLEND].Bones[0].Rot_Keys[0][2], 725.5f);
    EXPECT_EQ(Motion_Table[0][BLEND].Bones[0].Rot_Keys[1][2], 725.5f);
    // The first blend left the row in BLEND, which would otherwise be the motion posed next.
    Player[0].Action = S_ATT_1;
    Start_Blend_Current(0, 0.1f, 1, 2, 0);
    // Without the flag the angle is reduced to a whole number of degrees within one turn: 725.5
    // loses its fraction, and 725 - 2 * 360 leaves 5. With the flag it is copied as it is.
    EXPECT_EQ(Motion_Table[0][BLEND].Bones[0].Rot_Keys[0][2], 5.0f);
    EXPECT_EQ(Motion_Table[0][BLEND].Bones[0].Rot_Keys[1][2], 5.0f);
}

} // namespace
