// Airborne movement frame by frame. The expected heights, speeds and drifts are worked out here in float
// from each phase's factors.
#include "fight_fixture.h"

namespace {

using fight::Face_Left;
using fight::Fight_Test;

struct Jump_Case {
    int row;
    int phase;    // 1 toward -x, 2 straight, 3 toward +x
    float drift;  // x per frame: -1, 0 or +1 times Jump_Power x Move_Speed
};

class jump : public Fight_Test, public ::testing::WithParamInterface<Jump_Case> {};

// Follows one jump from the floor back to the floor. The speed starts at 75 and is divided by
// about 1.1 each frame, so it first drops below 10 after 22 frames, at a height of about 724. The
// fall starts again from 10 and grows by 1.1 a frame, which covers that height on frame 23.
TEST_P(jump, rises_turns_at_the_apex_falls_and_lands_into_the_landing_blend)
{
    const Jump_Case& c = GetParam();
    Player_Slot& p = Player[c.row];
    // The rows start 2000 apart and 45 frames of drift at 9 per frame come to 405, so the jumper
    // does not reach the other row.
    Player[0].Pos_X = -1000;
    Player[1].Pos_X = 1000;
    p.Action = JUMP;
    p.Jump_Power = 0.75f;
    p.Move_Speed = 12.0f;
    p.Vert_Speed = p.Jump_Power * 100;
    p.Air_Phase = c.phase;
    // These are set so that the landing has something to clear; the combined check after the fall
    // expects all of them at 0.
    p.Attack_Flag = 1;
    p.Hit_State = 2;
    p.Hit_Flags[2] = 1;
    p.Cancel_Lock = 1;
    p.Air_Hits = 2;
    float y = 0, v = 75, x = p.Pos_X;
    const float step = 0.75f * 12.0f;
    int rise = 0, fall = 0;
    // Heights are compared exactly, so the expected value must take the same float steps in the
    // same order: move by the current speed first, then scale it.
    while (p.Air_Phase == c.phase) {
        Jump_Physics(c.row);
        ++rise;
        y += v;
        v *= 0.909090877f;
        x += c.drift * step;
        ASSERT_EQ(p.Pos_Y, y) << rise;
        ASSERT_EQ(p.Pos_X, x) << rise;
        ASSERT_LT(rise, 100);
    }
    EXPECT_LT(v, 10.0f);
    EXPECT_EQ(p.Vert_Speed, 10.0f);
    // The fall phase is the rise phase times ten plus one: 1, 2 and 3 become 11, 21 and 31.
    EXPECT_EQ(p.Air_Phase, 10 * c.phase + 1);
    EXPECT_EQ(p.Air_Motion_Phase, 1);
    v = 10;
    while (p.Air_Phase != 0) {
        Jump_Physics(c.row);
        ++fall;
        y -= v;
        v *= 1.1f;
        x += c.drift * step;
        // On the landing frame y has already passed below 0 while Pos_Y is set to exactly 0, so
        // the height is compared only in the air. The drift still counts on that frame.
        if (p.Air_Phase != 0) {
            ASSERT_EQ(p.Pos_Y, y) << fall;
        }
        ASSERT_EQ(p.Pos_X, x) << fall;
        ASSERT_LT(fall, 100);
    }
    EXPECT_LT(y, 0.0f);
    EXPECT_EQ(rise, 22);
    EXPECT_EQ(fall, 23);
    EXPECT_EQ(p.Pos_Y, 0.0f);
    EXPECT_EQ(p.Action, BLEND);
    EXPECT_EQ(p.Blend_End_Mode, 1);
    EXPECT_EQ(p.Action_Lock, 1);
    EXPECT_EQ(p.Cancel_Lock | p.Attack_Flag | p.Hit_State | p.Hit_Flags[2] | p.Air_Hits, 0);
    EXPECT_EQ(Landing_Effect[c.row].Active, 1);
    EXPECT_EQ(Landing_Effect[c.row].Shot_X, x);
}

INSTANTIATE_TEST_SUITE_P(cases, jump, ::testing::Values(
    Jump_Case{0, 1, -1}, Jump_Case{0, 2, 0}, Jump_Case{0, 3, 1},
    // Facing -x, the drift still goes by screen direction.
    Jump_Case{1, 1, -1}, Jump_Case{1, 3, 1}));

// One step is 20 x 0.5 = 10, which would take the row from -3995 to -4005; it is held at -4000,
// and a second step leaves it there.
TEST_F(Fight_Test, the_jump_drift_stops_at_the_wall)
{
    Player_Slot& p = Player[0];
    p.Pos_X = -3995;
    Player[1].Pos_X = -2000;
    p.Action = JUMP;
    p.Air_Phase = 1;
    p.Vert_Speed = 50;
    p.Move_Speed = 20;
    p.Jump_Power = 0.5f;
    Jump_Physics(0);
    EXPECT_EQ(p.Pos_X, -4000.0f);
    Jump_Physics(0);
    EXPECT_EQ(p.Pos_X, -4000.0f);
}

// During the glide Vert_Speed only measures time: it shrinks from 40 to below 10 in 8 frames while
// the height stays at 400. Phase 61 then really falls, and drifts 30 a frame instead of 35.
TEST_F(Fight_Test, a_forward_air_dash_glides_then_joins_the_jump_fall)
{
    Player_Slot& p = Player[0];
    p.Action = J_DASH_ADV;
    p.Air_Phase = 6;
    p.Pos_Y = 400;
    p.Vert_Speed = 40;
    p.Move_Speed = 10;
    p.Cancel_Lock = 1;
    float v = 40, x = p.Pos_X, y = 400;
    while (p.Air_Phase == 6) {
        Jump_Physics(0);
        v *= 0.833333313f;
        x += 10 * 3.5f;
        ASSERT_EQ(p.Pos_Y, 400.0f);
        ASSERT_EQ(p.Pos_X, x);
    }
    EXPECT_LT(v, 10.0f);
    EXPECT_EQ(p.Air_Phase, 61);
    EXPECT_EQ(p.Cancel_Lock, 0);
    v = 10;
    while (p.Air_Phase == 61) {
        Jump_Physics(0);
        y -= v;
        v *= 1.1f;
        x += 10 * 3.0f;
        ASSERT_EQ(p.Pos_Y, y);
        ASSERT_EQ(p.Pos_X, x);
    }
    // The speed passes 30 after 12 frames and is cut back to exactly 30 as the row joins phase 31,
    // the fall of a jump toward +x. Only about 214 of the 400 height is used by then, so the row
    // is still in the air.
    EXPECT_GT(v, 30.0f);
    EXPECT_EQ(p.Vert_Speed, 30.0f);
    EXPECT_EQ(p.Air_Phase, 31);
    EXPECT_EQ(p.Air_Motion_Phase, 1);
    // The fall lands through the jump, with the landing ring.
    for (int i = 0; i < 50 && p.Air_Phase != 0; ++i) Jump_Physics(0);
    EXPECT_EQ(p.Action, BLEND);
    EXPECT_EQ(Landing_Effect[0].Active, 1);
}

TEST_F(Fight_Test, a_backward_air_dash_falls_on_its_far_side_and_turns_when_free)
{
    Player_Slot& p = Player[1]; // facing -x: backward is +x
    p.Action = J_DASH_BACK;
    p.Air_Phase = 7;
    p.Pos_Y = 600;
    p.Vert_Speed = 20;
    p.Move_Speed = 10;
    float x = p.Pos_X;
    Jump_Physics(1);
    x += 35;
    EXPECT_EQ(p.Pos_X, x);
    for (int i = 0; i < 100 && p.Air_Phase != 31; ++i) Jump_Physics(1);
    EXPECT_EQ(p.Air_Phase, 31);
    // Passing the opponent turns it round when it is not attacking.
    fight::Reset_Fight();
    Player[0].Action = J_DASH_BACK;
    Player[0].Air_Phase = 71;
    Player[0].Pos_X = 600;
    Player[0].Pos_Y = 900;
    // 29 x 1.1 is 31.9, past the limit of 30, so a single frame ends the dash fall. Row 0 backs
    // toward -x and therefore joins phase 11, where row 1 above joined 31.
    Player[0].Vert_Speed = 29;
    Jump_Physics(0);
    EXPECT_EQ(Player[0].Air_Phase, 11);
    EXPECT_EQ(Player[0].Facing, -1);
    EXPECT_EQ(Player[0].Yaw, Face_Left);
}

TEST_F(Fight_Test, a_back_hop_lands_straight_in_stand_without_a_ring)
{
    // Both hop phases share one arc and differ only in drift, 20 or 35 a frame. Unlike a jump, the
    // hop turns when its speed is below 5 and falls on from that speed: 10 frames up, 11 down.
    for (int phase : {4, 1000}) {
        fight::Reset_Fight();
        Player_Slot& p = Player[0];
        p.Action = BACK_DASH;
        p.Air_Phase = phase;
        p.Vert_Speed = 40;
        p.Move_Speed = 10;
        p.Action_Lock = p.Cancel_Lock = 1;
        const float factor = phase == 4 ? 2.0f : 3.5f;
        float y = 0, v = 40, x = p.Pos_X;
        int frames = 0;
        bool rising = true;
        while (p.Action == BACK_DASH) {
            Jump_Physics(0);
            ++frames;
            if (rising) {
                y += v;
                v *= 0.8f;
            } else {
                y -= v;
                v *= 1.25f;
            }
            x -= 10 * factor;
            // Turned only after this frame's height is done, so the first step down comes on the
            // next frame.
            if (rising && v < 5) rising = false;
            if (p.Action == BACK_DASH) {
                ASSERT_EQ(p.Pos_Y, y) << frames;
            }
            ASSERT_EQ(p.Pos_X, x) << frames;
            ASSERT_LT(frames, 100);
        }
        EXPECT_EQ(p.Action, STAND);
        EXPECT_EQ(p.Pos_Y, 0.0f);
        EXPECT_EQ(p.Air_Phase, 0);
        EXPECT_EQ(p.Action_Lock | p.Cancel_Lock, 0);
        EXPECT_EQ(Landing_Effect[0].Active, 0);
    }
}

TEST_F(Fight_Test, an_air_guard_lands_into_the_landing_blend)
{
    Player_Slot& p = Player[0];
    p.Action = J_GD;
    p.Air_Phase = 8;
    p.Vert_Speed = 30;
    for (int i = 0; i < 100 && p.Air_Phase != 0; ++i) Jump_Physics(0);
    EXPECT_EQ(p.Action, BLEND);
    EXPECT_EQ(p.Blend_End_Mode, 1);
    EXPECT_EQ(Landing_Effect[0].Active, 1);
    EXPECT_EQ(p.Pos_Y, 0.0f);
}

TEST_F(Fight_Test, a_launch_sinks_below_the_floor_and_bounces_the_same_frame)
{
    Player_Slot& p = Player[0];
    p.Action = J_DAM;
    p.Air_Phase = 5;
    p.Vert_Speed = 40;
    p.Air_Hits = 3;
    float y = 0, v = 40;
    int rise = 0;
    // The launch slows by a gentler factor than a jump: 40 falls below 10 after 17 frames, at a
    // height of about 372.
    while (p.Air_Phase == 5) {
        Jump_Physics(0);
        y += v;
        v *= 0.917431176f;
        ++rise;
        ASSERT_EQ(p.Pos_Y, y);
        ASSERT_LT(rise, 100);
    }
    EXPECT_LT(v, 10.0f);
    EXPECT_EQ(p.Vert_Speed, v); // no jump to 10 here
    int fall = 0;
    while (p.Air_Phase == 51) {
        Jump_Physics(0);
        y -= v;
        v *= 1.1f;
        ++fall;
        if (p.Air_Phase == 51) {
            ASSERT_EQ(p.Pos_Y, y);
        }
        ASSERT_LT(fall, 100);
    }
    // The launch fall goes through 0 and ends only below -400, which is why no landing at the
    // floor is expected on the way down.
    EXPECT_LT(y, -400.0f);
    EXPECT_EQ(p.Action, BOUND);
    // The bounce's first rise runs in the same frame from exactly -400.
    EXPECT_EQ(p.Pos_Y, -400.0f + 66.6666641f);
    EXPECT_EQ(p.Vert_Speed, 66.6666641f * 0.909090877f);
    EXPECT_EQ(p.Air_Phase, 9);
    EXPECT_EQ(p.Down_Flag, 1);
    EXPECT_EQ(p.Air_Hits, 0);
    EXPECT_EQ(Smoke_Mesh_Pool[0][0].Active, 1);
    EXPECT_EQ(Smoke_Mesh_Pool[0][0].Shot_X, p.Pos_X);

    y = p.Pos_Y;
    v = p.Vert_Speed;
    int phase = 9;
    // The bounce climbs from below the floor to about 224 and this time comes down on 0, not on
    // -400.
    while (p.Air_Phase != 0) {
        Jump_Physics(0);
        if (phase == 9) {
            y += v;
            v *= 0.909090877f;
            if (v < 10) {
                v = 10;
                phase = 91;
            }
        } else {
            y -= v;
            v *= 1.1f;
        }
        if (p.Air_Phase != 0) {
            ASSERT_EQ(p.Pos_Y, y);
        }
        ASSERT_LT(++fall, 200);
    }
    EXPECT_LT(y, 0.0f);
    EXPECT_EQ(p.Pos_Y, 0.0f);
    EXPECT_EQ(p.Action, BOUND); // the reactions take it from here
}

// The pin freezes height and speed, but the test for a speed below 10 still runs, so 9 switches
// phase 5 to 51 without moving the row.
TEST_F(Fight_Test, a_pinned_victim_hangs_but_still_turns_to_falling)
{
    Player_Slot& p = Player[0];
    p.Action = J_DAM;
    p.Air_Phase = 5;
    p.Pos_Y = 300;
    p.Vert_Speed = 30;
    p.Pin_Timer = 4;
    Jump_Physics(0);
    EXPECT_EQ(p.Pos_Y, 300.0f);
    EXPECT_EQ(p.Vert_Speed, 30.0f);
    EXPECT_EQ(p.Air_Phase, 5);
    p.Vert_Speed = 9;
    Jump_Physics(0);
    EXPECT_EQ(p.Air_Phase, 51);
    EXPECT_EQ(p.Pos_Y, 300.0f);
}

// Pressing up sets Air_Phase and Vert_Speed while the crouch blend still runs, so Jump_Physics has
// to wait on BLEND with end mode 12.
TEST_F(Fight_Test, nothing_moves_during_the_crouch_before_a_jump)
{
    Player_Slot& p = Player[0];
    p.Action = BLEND;
    p.Blend_End_Mode = 12;
    p.Air_Phase = 3;
    p.Vert_Speed = 50;
    const float x = p.Pos_X;
    Jump_Physics(0);
    EXPECT_EQ(p.Pos_Y, 0.0f);
    EXPECT_EQ(p.Pos_X, x);
    EXPECT_EQ(p.Vert_Speed, 50.0f);
}

// Phase 4 is in the list because it moves a row only as part of a back hop; with JUMP it must do
// nothing.
TEST_F(Fight_Test, grounded_and_unknown_phases_are_left_alone)
{
    for (int phase : {0, -1, 100, 4, 50000}) {
        Player[0].Action = JUMP;
        Player[0].Air_Phase = phase;
        Player[0].Pos_Y = 10;
        Player[0].Vert_Speed = 20;
        Jump_Physics(0);
        EXPECT_EQ(Player[0].Pos_Y, 10.0f) << phase;
        EXPECT_EQ(Player[0].Air_Phase, phase);
    }
}

} // namespace
