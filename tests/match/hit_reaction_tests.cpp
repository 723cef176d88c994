/*
 * Steps hit reactions and blends one frame at a time by calling Common_Action directly, and
 * compares the row's record with values worked out in the test. Row 0 is the one that reacts; row
 * 1 stands in as its attacker, is pushed back at the wall and carries the combo counts that end
 * when row 0 recovers. A reaction usually runs its motion from 0 to 1 and then hands over to
 * BLEND, whose Blend_End_Mode picks the next action. Positions are often compared as exact floats,
 * so the sums here must add up in the same order as the game's. The player records, stick flags
 * and smoke pools are globals shared by the tests.
 */
#include "fight_fixture.h"

#include <cstring>
#include <functional>

namespace {

using fight::Fight_Test;

// Model of an accelerating motion: t stands for Motion_Pos and v for the speed gathered so far, on
// top of a fixed step s per frame.
struct Clock {
    float t = 0, v = 0;
    // The position moves by the old speed before the speed grows, so the first frame moves by s
    // alone. With s 0.04 and a 0.01, t goes 0.04, 0.09, 0.15. Swapping the two lines would break
    // the exact comparisons.
    void advance(float s, float a)
    {
        t += v + s;
        v += a;
    }
    // Mirror of advance for a motion played backwards: v turns negative, so the way back also gets
    // faster each frame.
    void retreat(float s, float a)
    {
        t += v - s;
        v -= a;
    }
};

// Runs the row's common action until its action changes; the number of frames it took.
int Run_Until_Changed(int row, int limit = 500)
{
    const int action = Player[row].Action;
    // The mode is watched too, because one blend can lead to another while Action stays BLEND, as
    // mode 6 does when it turns into mode 2.
    const int mode = Player[row].Blend_End_Mode;
    int frames = 0;
    while (Player[row].Action == action && Player[row].Blend_End_Mode == mode && frames < limit) {
        Common_Action(row);
        ++frames;
    }
    // A result equal to the limit normally means that nothing changed; callers use it to tell a
    // blend that holds.
    return frames;
}

// Checks the whole chain GD, BLEND in mode 10, STAND, with the locks released only as part of that
// chain's result.
TEST_F(Fight_Test, a_guard_slides_from_its_second_frame_and_blends_back_to_stand)
{
    Player_Slot& p = Player[0];
    p.Action = GD;
    p.Attack_Flag = p.Action_Lock = p.Cancel_Lock = 1;
    p.Motion_Rate = 1.25f;
    p.Avoid_Flag = p.Invuln_Flag = 1;
    Clock c;
    float x = p.Pos_X;
    int frames = 0;
    while (p.Action == GD) {
        Common_Action(0);
        ++frames;
        // Motion_Rate divides the acceleration, 0.0125 / 1.25 = 0.01, but multiplies the slide, 25
        // * 1.25 = 31.25 a frame. The position is 0.99 after 11 frames, so the guard ends on the
        // 12th.
        c.advance(0.04f, 0.0125f / 1.25f);
        if (frames >= 2) x -= 25 * 1.25f;
        ASSERT_EQ(p.Pos_X, x) << frames;
        ASSERT_EQ(p.Avoid_Flag | p.Invuln_Flag, 0);
        // On the frame that ends the guard Motion_Pos is already back at 0 for the blend, so it
        // can be compared only while GD lasts.
        if (p.Action == GD) {
            ASSERT_EQ(p.Motion_Pos, c.t) << frames;
        }
        ASSERT_LT(frames, 100);
    }
    EXPECT_GE(c.t, 1.0f);
    EXPECT_EQ(p.Action, BLEND);
    EXPECT_EQ(p.Blend_End_Mode, 10);
    EXPECT_EQ(p.Motion_Pos, 0.0f);
    c = Clock{};
    // The blend is counted rather than compared frame by frame: 0.04 with 0.03 gives 0.91 after 7
    // frames and 1.16 after 8, so 8 are expected.
    const int blend = Run_Until_Changed(0);
    int expected = 0;
    while (c.t < 1.0f) {
        c.advance(0.04f, 0.03f);
        ++expected;
    }
    EXPECT_EQ(blend, expected);
    EXPECT_EQ(p.Action, STAND);
    EXPECT_EQ(p.Grab_Guard_Timer, 3);
    EXPECT_EQ(p.Attack_Flag | p.Action_Lock | p.Cancel_Lock, 0);
}

TEST_F(Fight_Test, a_crouching_guard_ends_crouched)
{
    Player[0].Action = S_GD;
    Run_Until_Changed(0);
    EXPECT_EQ(Player[0].Blend_End_Mode, 11);
    Run_Until_Changed(0);
    EXPECT_EQ(Player[0].Action, SIT);
}

// A guarding row at the wall cannot slide further, so the slide goes to the attacker instead,
// unless the hit came with Shot_Hit set.
TEST_F(Fight_Test, a_guard_against_the_wall_pushes_a_grounded_attacker_back)
{
    for (int shot = 0; shot < 2; ++shot) {
        // Both passes need fresh records, since the first one moves the attacker and advances the
        // guard motion.
        fight::Reset_Fight();
        Player_Slot& p = Player[0];
        Player_Slot& o = Player[1];
        p.Pos_X = -4000;
        o.Pos_X = -3500;
        p.Action = GD;
        p.Motion_Rate = 2.0f;
        p.Shot_Hit = shot;
        Common_Action(0);
        // The first call does not slide; the second gives the single push of 25 * 2 = 50 that is
        // checked below.
        Common_Action(0);
        EXPECT_EQ(p.Pos_X, -4000.0f);
        EXPECT_EQ(o.Pos_X, shot ? -3500.0f : -3500.0f + 25 * 2.0f) << shot;
    }
    // An attacker in the air is pushed by half as much.
    fight::Reset_Fight();
    Player[0].Pos_X = -4000;
    Player[0].Action = DAM;
    Player[1].Pos_X = -3500;
    Player[1].Air_Phase = 21;
    Player[1].Pos_Y = 800;
    Common_Action(0);
    Common_Action(0);
    EXPECT_EQ(Player[1].Pos_X, -3500.0f + 12.5f);
}

TEST_F(Fight_Test, an_air_guard_pushes_only_a_grounded_attacker_and_holds_at_1)
{
    Player_Slot& p = Player[0];
    p.Pos_X = -4000;
    p.Action = J_GD;
    Player[1].Pos_X = -3500;
    // Unlike the ground guard, the air guard pushes on its very first frame, and by 12.5.
    Common_Action(0);
    EXPECT_EQ(Player[1].Pos_X, -3500.0f + 12.5f);
    Player[1].Air_Phase = 2;
    Player[1].Pos_Y = 900;
    // Forty frames are enough for the motion to reach its end, where it holds at 1 without leaving
    // J_GD; the attacker, now in the air, gets no further push.
    for (int i = 0; i < 40; ++i) Common_Action(0);
    EXPECT_EQ(Player[1].Pos_X, -3500.0f + 12.5f);
    EXPECT_EQ(p.Motion_Pos, 1.0f);
    EXPECT_EQ(p.Action, J_GD);
}

// DAM plays its motion forward in phase 0 and backward afterwards. Coming back to STAND clears the
// row's own locks and hit flags and also the combo counters kept on the opponent's record.
TEST_F(Fight_Test, damage_runs_out_and_back_and_ends_the_combo_against_it)
{
    Player_Slot& p = Player[0];
    p.Action = DAM;
    p.Power_Mode = 1;
    p.Hit_State = 2;
    p.Cmd_Lock = 1;
    p.Hit_Flags[2] = 1;
    Player[1].Combo_Hits = 4;
    Player[1].Combo_Damage = 55;
    Clock c;
    int frames = 0;
    while (p.Motion_Phase == 0) {
        Common_Action(0);
        ++frames;
        c.advance(0.04f, 0.0125f);
        EXPECT_EQ(p.Power_Mode | p.Hit_State, 0);
        if (p.Motion_Phase == 0) {
            ASSERT_EQ(p.Motion_Pos, c.t) << frames;
        }
        ASSERT_LT(frames, 100);
    }
    EXPECT_GE(c.t, 1.0f);
    EXPECT_EQ(p.Motion_Pos, 1.0f);
    // The forward run overshoots to about 1.13 but is held at exactly 1, and the way back starts
    // from there with no speed carried over.
    c = Clock{1.0f, 0};
    const int first = frames;
    while (p.Action == DAM) {
        Common_Action(0);
        ++frames;
        c.retreat(0.04f, 0.03f);
        if (p.Action == DAM) {
            ASSERT_EQ(p.Motion_Pos, c.t);
        }
        ASSERT_LT(frames, 200);
    }
    // Forward, 10 frames reach 0.9625 and the 11th passes 1; backward, 7 frames leave 0.09 and the
    // 8th passes 0.
    EXPECT_EQ(first, 11);
    EXPECT_EQ(frames - first, 8);
    EXPECT_EQ(p.Action, STAND);
    EXPECT_EQ(p.Cmd_Lock, 0);
    EXPECT_EQ(Player[1].Combo_Hits, 0);
    EXPECT_EQ(Player[1].Combo_Damage, 0.0f);
    EXPECT_EQ(p.Hit_Flags[2], 0);

    Player[0].Action = S_DAM;
    Run_Until_Changed(0);
    EXPECT_EQ(Player[0].Action, SIT);
}

TEST_F(Fight_Test, air_damage_rolls_the_body_back_and_a_pinned_victim_does_not_slide)
{
    Player_Slot& p = Player[0];
    p.Action = J_DAM;
    p.Air_Phase = 5;
    p.Body_Roll = 0.3f;
    p.Model_Roll = 0.3f;
    p.Pin_Timer = 3;
    p.Air_Stun = 1;
    Common_Action(0);
    // The roll comes back by 0.17453294 a frame, which is 10 degrees in radians. From 0.3 the
    // first step leaves about 0.125, and the second stops at 0 instead of going negative.
    EXPECT_EQ(p.Body_Roll, 0.3f - 0.17453294f);
    EXPECT_EQ(p.Pos_X, -500.0f);
    Common_Action(0);
    EXPECT_EQ(p.Body_Roll, 0.0f);
    EXPECT_EQ(p.Model_Roll, 0.0f);
    // With the pin gone the next frame slides by the usual 25, from -500 to -525.
    p.Pin_Timer = 0;
    Common_Action(0);
    EXPECT_EQ(p.Pos_X, -525.0f);
    for (int i = 0; i < 60; ++i) Common_Action(0);
    EXPECT_EQ(p.Motion_Pos, 1.0f);
    EXPECT_EQ(p.Air_Stun, 0);
    EXPECT_EQ(p.Action, J_DAM);
}

// Follows one fall through BOUND, the slide in DOWN, the time lying still and the blend that gets
// the row up.
TEST_F(Fight_Test, a_bounce_lies_down_30_frames_and_gets_up)
{
    fight::Make_Motion_Set(0);
    Player_Slot& p = Player[0];
    p.Pos_X = 0;
    Player[1].Pos_X = 1000;
    p.Action = BOUND;
    p.Invuln_Flag = 1;
    p.Defence_Div = 1.3f;
    Common_Action(0);
    // DOWN starts from the bounce's end pose.
    EXPECT_EQ(fight::Key_X(0, DOWN, 0), 6001.0f);
    Clock c;
    c.advance(0.04f, 0.0045f);
    int bound = 1;
    float x = -25;
    EXPECT_EQ(p.Pos_X, x);
    // The slide also applies on the frame that switches to DOWN, so x is lowered on every pass.
    // The motion passes 1 on the 15th frame, leaving x at -375.
    while (p.Action == BOUND) {
        Common_Action(0);
        c.advance(0.04f, 0.0045f);
        x -= 25;
        ++bound;
        ASSERT_LT(bound, 100);
    }
    EXPECT_GE(c.t, 1.0f);
    EXPECT_EQ(p.Pos_X, x);
    EXPECT_EQ(p.Invuln_Flag, 0);
    EXPECT_EQ(p.Defence_Div, 1.0f);
    EXPECT_EQ(p.Action, DOWN);

    c = Clock{};
    int slide = 0;
    while (c.t < 1.0f) {
        c.advance(0.04f, 0.0025f);
        ++slide;
    }
    // The slide in DOWN takes 17 frames of 20 units, 340 in all. Its last frame already uses up
    // one of the 30 lying frames, which is why Down_Timer reads 29 here and 29 more calls follow.
    for (int i = 0; i < slide; ++i) Common_Action(0);
    EXPECT_EQ(p.Motion_Pos, 1.0f);
    EXPECT_EQ(p.Pos_X, x - 20.0f * static_cast<float>(slide));
    EXPECT_EQ(p.Down_Timer, 29);
    EXPECT_EQ(Smoke_Mesh_Pool[0][1].Active, 1);
    EXPECT_EQ(Smoke_Mesh_Pool[0][1].Shot_X, p.Pos_X + 200);
    int lying = 0;
    while (p.Action == DOWN) {
        Common_Action(0);
        ++lying;
        ASSERT_LT(lying, 100);
    }
    EXPECT_EQ(lying, 29);
    EXPECT_EQ(p.Action, BLEND);
    EXPECT_EQ(p.Blend_End_Mode, 2);
    EXPECT_EQ(p.Grab_Guard_Timer, 3);
}

// Ko_Flag stops both ways of lying down from moving on: DOWN does not start to get up, and blend
// mode 6 does not turn into mode 2 as it does in the table below.
TEST_F(Fight_Test, a_knocked_out_player_stays_down)
{
    Player_Slot& p = Player[0];
    p.Action = DOWN;
    p.Ko_Flag = 1;
    for (int i = 0; i < 200; ++i) Common_Action(0);
    EXPECT_EQ(p.Action, DOWN);
    EXPECT_EQ(p.Motion_Phase, 2);

    p.Action = BLEND;
    p.Blend_End_Mode = 6;
    // The motion fields still hold the end state of DOWN, so they are cleared by hand to start the
    // blend from its beginning.
    p.Motion_Pos = 0;
    p.Motion_Speed = 0;
    p.Motion_Phase = 0;
    for (int i = 0; i < 200; ++i) Common_Action(0);
    EXPECT_EQ(p.Action, BLEND);
    EXPECT_EQ(p.Blend_End_Mode, 6);
    EXPECT_EQ(p.Motion_Phase, 2);
}

// One row of the blend table: how to enter a mode and what it must hand over to.
struct Blend_Case {
    const char* name;
    int mode;
    std::function<void(Player_Slot&)> setup;
    int action;      // the action the blend hands over to; BLEND for a mode that holds
    int end_mode;    // the Blend_End_Mode afterwards
    int frames;      // frames until then; 0 where not checked, -1 for a blend that never ends
};

class blend_end_modes : public Fight_Test, public ::testing::WithParamInterface<Blend_Case> {};

TEST_P(blend_end_modes, hand_over_to_their_target)
{
    const Blend_Case& c = GetParam();
    Player_Slot& p = Player[0];
    // The win pose is picked by a random draw, so the sequence is restarted to make the outcome
    // repeatable.
    Reset_Net_Rand();
    p.Action = BLEND;
    p.Blend_End_Mode = c.mode;
    p.Attack_Flag = p.Cancel_Lock = p.Action_Lock = 1;
    p.Hit_Flags[0] = 1;
    // Runs after the common values are set, so a case can override them or add its own, such as a
    // later phase or a held stick.
    c.setup(p);
    // The limit of 300 is what a case marked -1 expects back, because its blend never changes
    // action or mode.
    const int frames = Run_Until_Changed(0, 300);
    EXPECT_EQ(p.Action, c.action) << c.name;
    EXPECT_EQ(p.Blend_End_Mode, c.end_mode) << c.name;
    if (c.frames > 0) {
        EXPECT_EQ(frames, c.frames) << c.name;
    }
    if (c.frames < 0) {
        EXPECT_EQ(frames, 300) << c.name;
    }
}

void Nothing(Player_Slot&) {}

INSTANTIATE_TEST_SUITE_P(table, blend_end_modes, ::testing::Values(
    Blend_Case{"0 from the crouch", 0, Nothing, SIT, 0, 3},
    Blend_Case{"0 in its second phase", 0, [](Player_Slot& p) { p.Motion_Phase = 1; }, STAND, 0, 3},
    Blend_Case{"1 landing", 1, Nothing, STAND, 1, 6},
    Blend_Case{"1 landing with down held", 1, [](Player_Slot&) { Stick_Dir[0][Stick_Down] = 1; }, SIT, 1, 6},
    Blend_Case{"2 getting up", 2, Nothing, STAND, 2, 0},
    Blend_Case{"4 held by the character", 4, Nothing, BLEND, 4, -1},
    Blend_Case{"5 thrown", 5,
               [](Player_Slot& p) { p.Air_Phase = 50000; p.Vert_Speed = 50; p.Pos_Y = 200; }, BOUND, 5, 0},
    Blend_Case{"6 falling down", 6, Nothing, BLEND, 2, 0},
    Blend_Case{"7 thrown keeping the hit", 7,
               [](Player_Slot& p) { p.Air_Phase = 50001; p.Vert_Speed = 20; p.Pos_Y = 100; p.Hit_State = 3; },
               BOUND, 7, 0},
    Blend_Case{"8 the win pose", 8, Nothing, WIN_0, 8, 8},
    Blend_Case{"9 sit to stand", 9, [](Player_Slot& p) { p.Blend_Step = 0.05f; p.Pos_Y = 30; }, STAND, 9, 7},
    Blend_Case{"10 guard end", 10, Nothing, STAND, 10, 0},
    Blend_Case{"11 crouching guard end", 11, Nothing, SIT, 11, 0},
    Blend_Case{"12 jump start", 12, Nothing, JUMP, 12, 2},
    Blend_Case{"13 air normal end", 13, Nothing, BLEND, 13, -1},
    Blend_Case{"14 settle", 14, Nothing, STAND, 14, 10},
    Blend_Case{"15 into the walk", 15, Nothing, WALK, 15, 28},
    Blend_Case{"16 current to stand", 16, [](Player_Slot& p) { p.Blend_Step = 0.05f; }, STAND, 16, 7},
    Blend_Case{"3 is no mode", 3, Nothing, BLEND, 3, -1}));

// Down held on landing leads to SIT instead of STAND; either way the row must be free to act, with
// Air_Phase back at -1.
TEST_F(Fight_Test, landing_blends_release_the_row_and_keep_its_posture)
{
    Player_Slot& p = Player[0];
    p.Action = BLEND;
    p.Blend_End_Mode = 1;
    p.Attack_Flag = p.Action_Lock = 1;
    p.Hit_Flags[4] = 1;
    Stick_Dir[0][Stick_Down] = 1;
    Run_Until_Changed(0);
    EXPECT_EQ(p.Action, SIT);
    EXPECT_EQ(p.Air_Phase, -1);
    EXPECT_EQ(p.Attack_Flag | p.Action_Lock | p.Hit_Flags[4], 0);
    Stick_Dir[0][Stick_Down] = 0;
}

// Mode 2 runs in two halves and wipes what the fall left behind, including the opponent's combo.
// Grab_Guard_Timer stays at 3 through the first half and becomes 15 on standing.
TEST_F(Fight_Test, getting_up_clears_every_hold_on_the_row)
{
    Player_Slot& p = Player[0];
    p.Action = BLEND;
    p.Blend_End_Mode = 2;
    p.Down_Flag = p.Held = p.Throw_Lock = p.Cmd_Lock = 1;
    p.Down_Timer = 4;
    p.Defence_Div = 1.3f;
    p.Hit_Flags[3] = 1;
    Player[1].Combo_Hits = 9;
    Player[1].Combo_Damage = 120;
    Clock c;
    int first = 0;
    while (p.Motion_Phase == 0) {
        Common_Action(0);
        c.advance(0.04f, 0.0025f);
        ++first;
        EXPECT_EQ(p.Grab_Guard_Timer, 3);
        ASSERT_LT(first, 100);
    }
    EXPECT_GE(c.t, 1.0f);
    EXPECT_EQ(p.Motion_Pos, 0.0f);
    // The second half starts with the speed the first one reached.
    c.t = 0;
    // The first half takes 17 frames and leaves a speed of 17 * 0.0025 = 0.0425. Starting with
    // that, the second half needs only 11 frames.
    int second = 0;
    while (p.Action == BLEND) {
        Common_Action(0);
        c.advance(0.04f, 0.0025f);
        ++second;
        if (p.Action == BLEND) {
            ASSERT_EQ(p.Motion_Pos, c.t) << second;
        }
        ASSERT_LT(second, 100);
    }
    EXPECT_GE(c.t, 1.0f);
    EXPECT_EQ(first, 17);
    EXPECT_EQ(second, 11);
    EXPECT_EQ(p.Action, STAND);
    EXPECT_EQ(p.Grab_Guard_Timer, 15);
    EXPECT_EQ(p.Down_Flag | p.Held | p.Throw_Lock | p.Cmd_Lock | p.Down_Timer | p.Hit_Flags[3], 0);
    EXPECT_EQ(p.Defence_Div, 1.0f);
    EXPECT_EQ(Player[1].Combo_Hits, 0);
    EXPECT_EQ(Player[1].Combo_Damage, 0.0f);
}

TEST_F(Fight_Test, a_thrown_victim_rises_falls_through_the_floor_and_bounces)
{
    Player_Slot& p = Player[0];
    p.Action = BLEND;
    p.Blend_End_Mode = 5;
    p.Air_Phase = 50000;
    p.Vert_Speed = 50;
    float y = 0, v = 50;
    int phase = 50000;
    int frames = 0;
    while (p.Action == BLEND) {
        Common_Action(0);
        ++frames;
        // Air_Phase 50000 is the rise and 50001 the fall. The height moves by the old speed before
        // it is scaled: 50 first, then about 45.9. The frame on which the speed drops below 10
        // still rises, and falling starts on the next.
        if (phase == 50000) {
            y += v;
            v *= 0.9174312f;
            if (v < 10) phase = 50001;
        } else {
            y -= v;
            v *= 1.1f;
        }
        if (p.Action == BLEND) {
            ASSERT_EQ(p.Pos_Y, y) << frames;
            ASSERT_EQ(p.Air_Phase, phase) << frames;
        }
        ASSERT_LT(frames, 300);
    }
    EXPECT_LT(y, -400.0f);
    EXPECT_EQ(p.Action, BOUND);
    // The fall overshoots by a part of a step, so the height is set to exactly -400 when the
    // bounce begins.
    EXPECT_EQ(p.Pos_Y, -400.0f);
    EXPECT_EQ(p.Air_Phase, 9);
    EXPECT_EQ(p.Vert_Speed, 66.666664f);
    EXPECT_EQ(p.Down_Flag, 1);
    EXPECT_EQ(Smoke_Mesh_Pool[0][0].Active, 1);
    EXPECT_EQ(Smoke_Mesh_Pool[0][0].Shot_X, p.Pos_X);
}

TEST_F(Fight_Test, a_win_pose_draw_without_its_motion_draws_again_next_frame)
{
    fight::Make_Motion_Set(0);
    // With its motion data released, WIN_0 cannot be entered, so a draw that lands on it must
    // leave the row in the blend.
    Motion_Data_Dtor(&Motion_Table[0][WIN_0]);
    Player_Slot& p = Player[0];
    p.Action = BLEND;
    p.Blend_End_Mode = 8;
    Reset_Net_Rand();
    ASSERT_EQ(Net_Rand(2), 1); // the next draw is 0, then 1
    // The blend takes 8 frames, so the 8th call makes the draw that fails and the 9th draws again
    // and gets WIN_1.
    for (int i = 0; i < 8; ++i) Common_Action(0);
    EXPECT_EQ(p.Action, BLEND);
    Common_Action(0);
    EXPECT_EQ(p.Action, WIN_1);
    EXPECT_EQ(p.Motion_Pos, 0.0f);
}

TEST_F(Fight_Test, a_jump_start_puffs_smoke_where_the_pool_has_room)
{
    Player_Slot& p = Player[0];
    p.Action = BLEND;
    p.Blend_End_Mode = 12;
    p.Pos_X = 100;
    // The formula fills slots 0, 1, 2, 4, 5, 8 and 9, leaving 3, 6 and 7 free. The gaps show that
    // the puffs search for free slots instead of taking neighbouring ones.
    for (int i = 0; i < 7; ++i) Smoke_Sprite_Pool[0][i * 10 / 7 + (i >= 5)].Active = 1;
    int free_slots[3], n = 0;
    for (int i = 0; i < Smoke_Slots; ++i) {
        if (!Smoke_Sprite_Pool[0][i].Active) free_slots[n++] = i;
    }
    ASSERT_EQ(n, 3);
    Common_Action(0);
    Common_Action(0);
    EXPECT_EQ(p.Action, JUMP);
    EXPECT_EQ(p.Air_Attack_Wait, 5);
    // The puffs take the free slots in rising order, with the farthest first: 200, 100 and 0 units
    // from the row's position of 100.
    const float xs[3] = {300, 200, 100};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Smoke_Sprite_Pool[0][free_slots[i]].Active, 1);
        EXPECT_EQ(Smoke_Sprite_Pool[0][free_slots[i]].Shot_X, xs[i]);
    }
}

} // namespace
