// Frame-by-frame runs of the common actions. Expected motion times are computed here in float from the
// rule each action follows (its step, acceleration and bounds), frame by frame beside the engine.
#include "fight_fixture.h"

#include <cstring>

namespace {

using fight::Fight_Test;

// One frame of a motion clock: t += v + s, then v += a.
struct Clock {
    // The float type is part of the check. The tests compare these sums with the engine for exact
    // equality, so evaluating in double or regrouping the additions could round differently and
    // fail.
    float t = 0, v = 0;
    // The position moves by the old speed before the speed grows, so the first frame from rest
    // moves by s alone. After n frames from 0, t is n*s + a*n*(n-1)/2, which is where the expected
    // frame counts below come from.
    void advance(float s, float a)
    {
        t += v + s;
        v += a;
    }
    // The mirror of advance: v turns negative and t falls faster each frame. Starting from a
    // position with v = 0, the first frame takes off just s.
    void retreat(float s, float a)
    {
        t += v - s;
        v -= a;
    }
};

TEST_F(Fight_Test, stand_swings_its_idle_motion_between_0_and_1_in_28_frames)
{
    Player_Slot& p = Player[0];
    Clock c;
    int phase = 0;
    int turns[2] = {0, 0};
    // Two hundred frames cover several swings, so the frame-by-frame comparison also checks the
    // later turns, while turns[] keeps only the first one at each end.
    for (int frame = 1; frame <= 200; ++frame) {
        Common_Action(0);
        if (phase == 0) {
            c.advance(0.002f, 0.0025f);
            if (c.t >= 1.0f) {
                // The overshoot is dropped at the bound and the speed is cleared. Here 28 frames
                // give 28*0.002 + 0.0025*378 = 1.001, which is cut to 1.0, and the way back then
                // takes another 28 frames, ending at frame 56.
                c = Clock{1.0f, 0};
                phase = 1;
                if (turns[0] == 0) turns[0] = frame;
            }
        } else {
            c.advance(-0.002f, -0.0025f);
            if (c.t <= 0) {
                c = Clock{};
                phase = 0;
                if (turns[1] == 0) turns[1] = frame;
            }
        }
        ASSERT_EQ(p.Motion_Pos, c.t) << frame;
        ASSERT_EQ(p.Motion_Speed, c.v) << frame;
        ASSERT_EQ(p.Motion_Phase, phase) << frame;
    }
    EXPECT_EQ(turns[0], 28);
    EXPECT_EQ(turns[1], 56);
    EXPECT_EQ(p.Action, STAND);
}

TEST_F(Fight_Test, a_looping_stand_restarts_from_0)
{
    // Character 2's idle plays forward from 0 to 4 and starts again.
    Player[0].Table_Char = 2;
    Clock c;
    for (int frame = 1; frame <= 250; ++frame) {
        Common_Action(0);
        c.advance(0.02f, 0);
        // The remainder past 4.0 is not carried into the next loop. At 0.02 a frame the wrap comes
        // after about 200 frames, so 250 frames include one restart.
        if (c.t >= 4.0f) c = Clock{};
        ASSERT_EQ(Player[0].Motion_Pos, c.t) << frame;
        ASSERT_EQ(Player[0].Motion_Phase, 0) << frame;
    }
}

TEST_F(Fight_Test, avoid_reaches_full_extension_in_7_frames_and_holds_16)
{
    Player_Slot& p = Player[0];
    p.Action = AVOID;
    p.Attack_Flag = p.Action_Lock = p.Cancel_Lock = 1;
    Clock c;
    int frame = 0;
    int held = 0;
    while (p.Motion_Phase == 0) {
        Common_Action(0);
        ++frame;
        c.advance(0.04f, 0.04f);
        if (c.t >= 1.0f) {
            // The clock is pinned again on every held frame, because the next advance would give
            // 1.04. Each pin counts as one held frame, the arrival included: after 6 frames t is
            // 0.84, after 7 it is 1.12.
            c = Clock{1.0f, 0};
            ++held;
        }
        ASSERT_EQ(p.Motion_Pos, c.t) << frame;
        ASSERT_EQ(p.Avoid_Flag, 1);
        ASSERT_LT(frame, 100);
        if (held == 1) {
            EXPECT_EQ(frame, 7);
        }
    }
    // The arrival on frame 7 is itself the first of the 16 held frames, so only 15 more follow
    // before the phase changes.
    EXPECT_EQ(frame, 7 + 15);
    EXPECT_EQ(held, 16);
    while (p.Action == AVOID) {
        Common_Action(0);
        ++frame;
        c.retreat(0.04f, 0.04f);
        // The frame that ends the action also resets Motion_Pos to 0, while c.t has gone to or
        // below 0. The two are therefore compared only while the avoid is still running.
        if (p.Action == AVOID) {
            ASSERT_EQ(p.Motion_Pos, c.t) << frame;
        }
        ASSERT_LT(frame, 100);
    }
    EXPECT_LE(c.t, 0.0f);
    // The return mirrors the way out: 7 frames from 1.0 take off 1.12, so 22 + 7 = 29.
    EXPECT_EQ(frame, 29);
    EXPECT_EQ(p.Action, STAND);
    EXPECT_EQ(p.Avoid_Flag, 0);
    EXPECT_EQ(p.Throw_Penalty, 125);
    EXPECT_EQ(p.Escape_Penalty, 125);
    // An OR of the flags is 0 only when each of them is 0, so one check covers all three locks set
    // at the start.
    EXPECT_EQ(p.Attack_Flag | p.Action_Lock | p.Cancel_Lock, 0);
    EXPECT_EQ(p.Motion_Pos, 0.0f);
}

TEST_F(Fight_Test, character_0_runs_a_30_frame_dash_cycle_after_its_start_ramp)
{
    Player_Slot& p = Player[0];
    p.Action = DASH;
    Cycle3 = 1;
    // The ramp: +0.1 a frame up to 1.0, nothing else.
    float t = 0;
    int ramp = 0;
    // The loop ends on the float sum, not on a count. Ten additions of 0.1f reach 1.0, and t keeps
    // its rounding error as the starting point of the next stretch.
    while (t < 1.0f) {
        Common_Action(0);
        t += 0.1f;
        ++ramp;
        ASSERT_EQ(p.Motion_Pos, t);
    }
    EXPECT_EQ(ramp, 10);
    // Then 0.2 a frame to 6.0, where the cycle starts again at 0.
    int frames = 0;
    while (t < 6.0f) {
        Common_Action(0);
        t += 0.2f;
        ++frames;
        // On the step that reaches 6.0 the engine has already put Motion_Pos back to 0, so that
        // frame is left to the check after the loop.
        if (t < 6.0f) {
            ASSERT_EQ(p.Motion_Pos, t) << frames;
        }
    }
    EXPECT_EQ(p.Motion_Pos, 0.0f);
    EXPECT_EQ(p.Motion_Phase, 0);
    EXPECT_EQ(p.Action, DASH);
    t = 0;
    int cycle = 0;
    do {
        Common_Action(0);
        t += 0.2f;
        ++cycle;
    } while (t < 6.0f);
    EXPECT_EQ(p.Motion_Pos, 0.0f);
    // Thirty steps of 0.2 are "six" in decimal; in float they stop just short of 6.0, so the cycle
    // takes a 31st step to reach its end.
    EXPECT_EQ(cycle, 31);
    EXPECT_EQ(p.Slide_Factor, 1.0f);
}

TEST_F(Fight_Test, a_dash_restarted_within_its_slide_skips_the_ramp)
{
    Player_Slot& p = Player[0];
    p.Action = DASH;
    // Ten frames of ramp and two at full pace leave a slide behind. No frame runs while the action
    // is STAND, so Slide_Factor is still in place when the dash begins again.
    for (int i = 0; i < 12; ++i) Common_Action(0);
    p.Action = STAND;
    p.Motion_Pos = 0;
    p.Action = DASH;
    Common_Action(0);
    EXPECT_EQ(p.Motion_Pos, 0.2f);
    // A fresh dash (no slide left) ramps again.
    p.Motion_Pos = 0;
    p.Slide_Factor = 0;
    Common_Action(0);
    EXPECT_EQ(p.Motion_Pos, 0.1f);
}

TEST_F(Fight_Test, a_dash_kicks_up_smoke_behind_it_every_third_frame)
{
    Player_Slot& p = Player[1]; // facing -x at +500
    p.Action = DASH;
    int made = 0;
    for (int frame = 0; frame < 9; ++frame) {
        Cycle3 = frame % 3;
        Common_Action(1);
    }
    for (const Shot_Object& s : Smoke_Sprite_Pool[1]) made += s.Active;
    EXPECT_EQ(made, 3);
    // The fighter stands at +500 and faces -x, so behind it means a larger x: the puff appears 200
    // units away, at 700.
    EXPECT_EQ(Smoke_Sprite_Pool[1][0].Shot_X, 700.0f);
    EXPECT_EQ(Smoke_Sprite_Pool[1][0].Scale, 0.0f);
    EXPECT_GE(Smoke_Sprite_Pool[1][0].Angle, 0.0f);
    // The start angle is checked as a range, from 0 to just above one full turn in radians (2 pi),
    // and not as a fixed value.
    EXPECT_LT(Smoke_Sprite_Pool[1][0].Angle, 6.2832f);
    EXPECT_EQ(Smoke_Sprite_Pool[0][0].Active, 0);
}

// The results come back through references because ASSERT macros need a function returning void. A
// failed ASSERT leaves only this helper, and the calling test carries on. The fighter must enter
// in BURST with position, speed and phase at 0, or the clock here runs out of step.
void Run_Burst(Player_Slot& p, int row, int& hit_frame, int& frames)
{
    Clock c;
    frames = 0;
    hit_frame = 0;
    while (p.Motion_Phase == 0) {
        Common_Action(row);
        ++frames;
        c.advance(0.04f, 0.01f);
        ASSERT_EQ(p.Burst_Aura_Size, 2.0f * static_cast<float>(frames));
        // The last outward frame goes past 1.0 (11 frames give 0.99, 12 give 1.14), so Motion_Pos
        // is not compared there. The return is then measured from exactly 1.0.
        if (c.t < 1.0f) {
            ASSERT_EQ(p.Motion_Pos, c.t);
        }
        ASSERT_LT(frames, 100);
    }
    hit_frame = frames;
    // The strike is live for a single frame, the one that changes the phase. The first frame of
    // the return already expects Hit_State 0.
    EXPECT_EQ(p.Hit_State, 2);
    c = Clock{1.0f, 0};
    while (p.Action == BURST) {
        Common_Action(row);
        ++frames;
        c.retreat(0.03f, 0.001f);
        EXPECT_EQ(p.Hit_State, 0);
        EXPECT_EQ(p.Burst_Flag, 0);
        if (p.Action == BURST) {
            ASSERT_EQ(p.Motion_Pos, c.t);
        }
        ASSERT_LT(frames, 200);
    }
    EXPECT_LE(c.t, 0.0f);
}

TEST_F(Fight_Test, burst_swells_strikes_once_and_returns_to_stand)
{
    Player_Slot& p = Player[0];
    p.Action = BURST;
    p.Burst_Flag = p.Attack_Flag = p.Action_Lock = p.Cancel_Lock = 1;
    p.Burst_Aura_Size = 50;
    const Attack_Data_Record& burst = Attack_Row(0, BURST);
    int hit_frame = 0, frames = 0;
    Common_Action(0);
    EXPECT_EQ(p.Burst_Aura_Size, 2.0f); // restarted from 0
    // The frame just run has moved the motion once. Position, speed and aura go back to 0 so that
    // Run_Burst counts its 12 frames from the start.
    p.Motion_Pos = 0;
    p.Motion_Speed = 0;
    p.Burst_Aura_Size = 0;
    Run_Burst(p, 0, hit_frame, frames);
    EXPECT_EQ(hit_frame, 12);
    // The return needs 25 frames: 24 take off 0.996 and leave 0.004, and the 25th takes the
    // position below 0.
    EXPECT_EQ(frames, 12 + 25);
    EXPECT_EQ(p.Att_Damage, burst.Damage);
    EXPECT_EQ(p.Att_Guard, burst.Guard_1);
    EXPECT_EQ(p.Att_Action, BURST);
    EXPECT_EQ(p.Action, STAND);
    EXPECT_EQ(p.Air_Phase, 0);
    EXPECT_EQ(p.Attack_Flag | p.Action_Lock | p.Cancel_Lock, 0);
}

TEST_F(Fight_Test, burst_ending_in_the_air_falls_in_a_jump)
{
    Player_Slot& p = Player[0];
    p.Action = BURST;
    p.Air_Phase = 5;
    p.Pos_Y = 300;
    int hit_frame = 0, frames = 0;
    Run_Burst(p, 0, hit_frame, frames);
    EXPECT_EQ(p.Action, JUMP);
    EXPECT_EQ(p.Air_Phase, 21);
    EXPECT_EQ(p.Vert_Speed, 10.0f);
}

struct Throw_Case {
    const char* name;
    int penalty;    // the victim's Throw_Penalty
    float mult;     // the thrower's Throw_Mult
    float damage;
    int notice;     // Throw_Notice afterwards
    float shown;
};

class throw_damage : public Fight_Test, public ::testing::WithParamInterface<Throw_Case> {};

TEST_P(throw_damage, scales_40_by_the_penalty_or_the_multiplier)
{
    const Throw_Case& c = GetParam();
    Player_Slot& p = Player[0];
    Player_Slot& o = Player[1];
    o.Throw_Penalty = c.penalty;
    p.Throw_Mult = c.mult;
    p.Action = SLOW;
    p.Cmd_Lock = o.Cmd_Lock = 1;
    p.Throw_Lock = o.Throw_Lock = 1;
    o.Hold_Flag_A = 1;
    o.Hold_Flag_B = 3;
    // Read before the throw, since the hit lowers Bar_End itself by the damage.
    const float life = o.Bar_End;
    int frames = 0;
    while (p.Motion_Phase == 0) {
        Common_Action(0);
        ++frames;
        ASSERT_LT(frames, 50);
    }
    EXPECT_EQ(o.Bar_End, life - c.damage) << c.name;
    EXPECT_EQ(o.Bar_Target, o.Bar_End);
    EXPECT_EQ(o.Bar_Delay, 20);
    EXPECT_EQ(p.Throw_Notice, c.notice) << c.name;
    // Without a notice the shown multiplier is not checked, so the 0 in the first case is only a
    // filler.
    if (c.notice) {
        EXPECT_EQ(p.Throw_Mult_Shown, c.shown) << c.name;
    }
    EXPECT_EQ(p.Combo_Hits, 1);
    EXPECT_EQ(p.Combo_Damage, c.damage);
    EXPECT_EQ(Recent_Hit, 62);
    // The victim is thrown into the air.
    EXPECT_EQ(o.Action, J_DAM);
    EXPECT_EQ(o.Air_Phase, 5);
    EXPECT_EQ(o.Vert_Speed, 25.0f);
    EXPECT_EQ(o.Held, 1);
    EXPECT_EQ(o.Air_Stun, 1);
    EXPECT_EQ(o.Defence_Div, 1.3f);
    EXPECT_EQ(o.Hold_Flag_A, 0);
    // The throw clears Hold_Flag_A but must leave Hold_Flag_B as it was; the unusual value 3 makes
    // any write to it visible.
    EXPECT_EQ(o.Hold_Flag_B, 3);
    EXPECT_EQ(p.Cmd_Lock | o.Cmd_Lock, 0);
}

// The factor is penalty / 125 * 0.9 + 1 when Throw_Mult is 1.0. A penalty of 62 gives 1.4464 and
// about 57.86 damage. A thrower's 1.9 replaces the factor: with a penalty of 30 the damage is 76,
// not 40 * 1.216 = 48.64. The expressions are spelled out in float because the test compares
// exactly.
INSTANTIATE_TEST_SUITE_P(cases, throw_damage, ::testing::Values(
    Throw_Case{"no penalty", 0, 1.0f, 40.0f, 0, 0},
    Throw_Case{"a thrower's 1.9", 0, 1.9f, 1.9f * 40, 62, 1.9f},
    Throw_Case{"1.9 overrides the penalty", 30, 1.9f, 1.9f * 40, 62, 1.9f},
    Throw_Case{"a fresh penalty", 125, 1.0f, (125.0f / 125 * 0.9f + 1.0f) * 40, 62, 1.9f},
    Throw_Case{"a fading penalty", 62, 1.0f, (62.0f / 125 * 0.9f + 1.0f) * 40, 62, 62.0f / 125 * 0.9f + 1.0f},
    Throw_Case{"the last frame of the penalty", 1, 1.0f, (1.0f / 125 * 0.9f + 1.0f) * 40, 62,
               1.0f / 125 * 0.9f + 1.0f}));

TEST_F(Fight_Test, the_two_throws_strike_at_their_own_times_and_end_in_stand)
{
    for (int action : {SLOW, S_ATT_4}) {
        fight::Reset_Fight();
        Player_Slot& p = Player[0];
        p.Action = action;
        p.Throw_Lock = 1;
        Clock c;
        int frames = 0;
        // Both throws share one pace and differ in where they strike. SLOW passes 1.0 on frame 9
        // (0.96, then 1.17) and S_ATT_4 passes 2.0 on frame 13 (1.92, then 2.21).
        const float end = action == SLOW ? 1.0f : 2.0f;
        while (p.Motion_Phase == 0) {
            Common_Action(0);
            ++frames;
            c.advance(0.05f, 0.02f);
            ASSERT_EQ(p.Motion_Pos, c.t < end ? c.t : end);
            ASSERT_LT(frames, 50);
        }
        EXPECT_EQ(frames, action == SLOW ? 9 : 13);
        EXPECT_EQ(Player[1].Action, J_DAM);
        // Set once by hand so that the first frame of the recovery has something to clear.
        Player[1].Avoid_Flag = 1;
        c = Clock{end, 0};
        while (p.Action == action) {
            Common_Action(0);
            c.retreat(0.05f, 0.001f);
            EXPECT_EQ(Player[1].Avoid_Flag, 0);
            if (p.Action == action) {
                ASSERT_EQ(p.Motion_Pos, c.t);
            }
            ASSERT_LT(++frames, 200);
        }
        EXPECT_EQ(p.Action, STAND);
        EXPECT_EQ(p.Throw_Lock, 0);
    }
}

// A light attack with one window from 0.5 to 0.8: the standing normal's clock runs up to 1.0 and back.
class Normal_Test : public Fight_Test {
protected:
    void SetUp() override
    {
        Fight_Test::SetUp();
        Attack_Data_Record& r = Attack_Data[0][S_ATT_1 - Attack_Row_Base];
        // Clearing the whole row leaves Hit_2_On at 0, so the attack has one window unless a test
        // opens the second. The base SetUp runs first, so these values are the ones in force.
        r = Attack_Data_Record{};
        r.Open_1 = 0.5f;
        r.Close_1 = 0.8f;
        r.Damage = 12;
        r.Chip = 2;
        r.Guard_1 = 1;
        r.Hit_Stop_Ms = 80;
        Start_Action(0, S_ATT_1, 0);
    }
};

TEST_F(Normal_Test, a_window_arms_once_inside_it_and_closes_after_it)
{
    Player_Slot& p = Player[0];
    int frames = 0;
    int armed_from = 0, armed_to = 0;
    while (p.Action == S_ATT_1) {
        Common_Action(0);
        ++frames;
        if (p.Hit_State == 2 && armed_from == 0) armed_from = frames;
        // Only the first frame without a hit after arming is kept; the zeros before the window are
        // skipped by the armed_from test.
        if (p.Hit_State == 0 && armed_from != 0 && armed_to == 0) armed_to = frames;
        ASSERT_LT(frames, 200);
    }
    // Phase 0: t = 0.04, 0.16, 0.36, 0.64 (inside: armed), 1.0 (past the window: off).
    EXPECT_EQ(armed_from, 4);
    EXPECT_EQ(armed_to, 5);
    EXPECT_EQ(p.Att_Damage, 12.0f);
    EXPECT_EQ(p.Att_Chip, 2.0f);
    EXPECT_EQ(p.Att_Guard, 1);
    EXPECT_EQ(p.Att_Hit_Stop, 80);
    EXPECT_EQ(p.Action, STAND);
    EXPECT_EQ(p.Attack_Flag | p.Action_Lock | p.Cancel_Lock | p.Hit_State, 0);
}

TEST_F(Normal_Test, without_the_attack_flag_a_normal_never_arms)
{
    Player_Slot& p = Player[0];
    // Start_Action has already run in SetUp, so the flag has to be taken away afterwards.
    p.Attack_Flag = 0;
    for (int frame = 0; frame < 60 && p.Action == S_ATT_1; ++frame) {
        Common_Action(0);
        ASSERT_NE(p.Hit_State, 2) << frame;
    }
}

TEST_F(Normal_Test, a_second_window_hits_once_per_start)
{
    Player_Slot& p = Player[0];
    Attack_Data_Record& r = Attack_Data[0][S_ATT_1 - Attack_Row_Base];
    r.Hit_2_On = 1;
    r.Open_2 = 0.9f;
    r.Close_2 = 1.0f;
    int arms = 0;
    int previous = p.Hit_State;
    for (int frame = 0; frame < 80 && p.Action == S_ATT_1; ++frame) {
        Common_Action(0);
        // Counts changes into state 2, not frames spent in it. As contact turns 2 into 3 below, a
        // second arming inside the same window would count again, and so would one on the way
        // back.
        if (p.Hit_State == 2 && previous != 2) ++arms;
        // Every active frame makes contact, as the fight update reports it.
        if (p.Hit_State == 2) p.Hit_State = 3;
        previous = p.Hit_State;
    }
    EXPECT_EQ(arms, 2);
}

TEST_F(Fight_Test, the_fourth_ground_and_air_normals_stand_still)
{
    for (int action : {D_ATT_4, J_ATT_4}) {
        Player[0].Action = action;
        Player[0].Motion_Pos = 0.5f;
        // A speed is given on purpose: if these actions ran a motion clock, the position would
        // leave 0.5.
        Player[0].Motion_Speed = 0.1f;
        Common_Action(0);
        EXPECT_EQ(Player[0].Motion_Pos, 0.5f);
        EXPECT_EQ(Player[0].Action, action);
    }
}

struct Chain_Case {
    int char_no;
    int from;
    int to;
};

class power_chain : public Fight_Test, public ::testing::WithParamInterface<Chain_Case> {};

TEST_P(power_chain, ends_each_normal_into_the_next)
{
    const Chain_Case& c = GetParam();
    Player_Slot& p = Player[0];
    p.Table_Char = p.Char_No = c.char_no;
    p.Power_Mode = 1;
    p.Action = c.from;
    p.Motion_Phase = 1;
    // Placed just above 0 in the recovery phase, so that a single frame brings the normal to its
    // end and into the next action.
    p.Motion_Pos = 0.001f;
    Motion_Timing[c.char_no][c.from].End_Mode_1 = 1; // ends as soon as its recovery runs
    Common_Action(0);
    EXPECT_EQ(p.Action, c.to);
    // A blend is not a new attack, so the checks below, which describe a freshly started one, do
    // not apply to it.
    if (c.to == BLEND) {
        EXPECT_EQ(p.Blend_End_Mode, 13);
        return;
    }
    EXPECT_EQ(p.Hit_State, 1);
    // The AND is 1 only if all three flags have their lowest bit set.
    EXPECT_EQ(p.Attack_Flag & p.Cancel_Lock & p.Action_Lock, 1);
    for (int f : p.Hit_Flags) {
        EXPECT_EQ(f, 1);
    }
    EXPECT_EQ(p.Motion_Pos, 0.0f);
    EXPECT_EQ(p.Motion_Phase, 0);
}

// Ground normals alternate S and D and climb from 1 to 3. The step after D_ATT_3 depends on the
// character: SP_4 for 3, SP_9 for 32, SP_6 for 27.
INSTANTIATE_TEST_SUITE_P(cases, power_chain, ::testing::Values(
    Chain_Case{3, S_ATT_1, D_ATT_1}, Chain_Case{3, D_ATT_1, S_ATT_2}, Chain_Case{3, S_ATT_2, D_ATT_2},
    Chain_Case{3, D_ATT_2, S_ATT_3}, Chain_Case{3, S_ATT_3, D_ATT_3}, Chain_Case{3, D_ATT_3, SP_4},
    Chain_Case{32, D_ATT_3, SP_9}, Chain_Case{27, D_ATT_3, SP_6},
    // An air heavy already at the end of the chain ends as any air normal does.
    Chain_Case{3, J_ATT_3, BLEND}));

TEST_F(Fight_Test, an_air_normal_ends_in_a_held_blend_into_the_fall)
{
    fight::Make_Motion_Set(0);
    Player_Slot& p = Player[0];
    p.Table_Char = 33; // J_ATT_2 runs its recovery forward to 3.0
    p.Action = J_ATT_2;
    p.Air_Phase = 21;
    p.Attack_Flag = p.Cancel_Lock = 1;
    p.Hit_Flags[1] = 1;
    p.Motion_Phase = 1;
    // One frame short of the end at 3.0, so the first call already makes the blend.
    p.Motion_Pos = 2.95f;
    Common_Action(0);
    EXPECT_EQ(p.Action, BLEND);
    EXPECT_EQ(p.Blend_End_Mode, 13);
    EXPECT_EQ(p.Air_Motion_Phase, 1);
    EXPECT_EQ(p.Motion_Pos, 0.0f);
    // Unlike a ground normal returning to STAND, this ending keeps the attack flag and the hit
    // flags through the fall.
    EXPECT_EQ(p.Attack_Flag, 1);
    EXPECT_EQ(p.Hit_Flags[1], 1);
    // Pose A is the normal at its loop time 3.0, pose B JUMP's key 1.
    EXPECT_EQ(fight::Key_X(0, BLEND, 0), 1503.0f);
    EXPECT_EQ(fight::Key_X(0, BLEND, 1), 5101.0f);
    // The held blend does not move.
    Common_Action(0);
    EXPECT_EQ(p.Motion_Pos, 0.0f);
    EXPECT_EQ(p.Action, BLEND);
}

TEST_F(Fight_Test, an_air_normal_holds_at_0_until_the_landing)
{
    Player_Slot& p = Player[0];
    p.Action = J_ATT_1;
    p.Motion_Phase = 1;
    p.Motion_Pos = 0.002f;
    // The first frame reaches 0 and the others show that the action waits there instead of ending.
    for (int i = 0; i < 5; ++i) Common_Action(0);
    EXPECT_EQ(p.Action, J_ATT_1);
    EXPECT_EQ(p.Motion_Pos, 0.0f);
}

TEST_F(Fight_Test, every_frame_names_the_action_and_drops_the_armour)
{
    Player[0].Action = SIT;
    Player[0].Armour = 1;
    Common_Action(0);
    EXPECT_EQ(Player[0].Att_Action, SIT);
    EXPECT_EQ(Player[0].Armour, 0);
}

TEST_F(Fight_Test, jump_motion_plays_its_halves_by_the_air_phase)
{
    Player_Slot& p = Player[0];
    p.Action = JUMP;
    // More frames than the half needs, so this also checks that the motion stops at 1.0 and waits
    // for Air_Motion_Phase.
    for (int i = 0; i < 100; ++i) Common_Action(0);
    EXPECT_EQ(p.Motion_Pos, 1.0f);
    p.Air_Motion_Phase = 1;
    // The second half starts from rest at 1.0, so its first frame gives 1.01; speed left over from
    // the first half would show here.
    Clock c{1.0f, 0};
    Common_Action(0);
    c.advance(0.01f, 0.0025f);
    EXPECT_EQ(p.Motion_Pos, c.t);
    for (int i = 0; i < 100; ++i) Common_Action(0);
    EXPECT_EQ(p.Motion_Pos, 2.0f);
    EXPECT_EQ(p.Motion_Speed, 0.0f);
}

TEST_F(Fight_Test, character_31_turns_its_avoid_into_a_strike_with_the_first_button)
{
    Input_Scripted = 1;
    for (bool pressed : {false, true}) {
        fight::Reset_Fight();
        // The script is global and the second pass presses a key, so each pass starts from an
        // empty one. It is cleared again after the loop, with Input_Scripted, to keep later tests
        // unaffected.
        std::memset(Script_Input, 0, sizeof Script_Input);
        Attack_Data_Record& sp3 = Attack_Data[31][SP_3 - Attack_Row_Base];
        sp3 = Attack_Data_Record{};
        sp3.Posture = 2;
        Player_Slot& p = Player[0];
        p.Char_No = p.Table_Char = 31;
        p.Action = AVOID;
        Script_Input[0].Key[4] = pressed;
        int frames = 0;
        // At the avoid pace used earlier, six frames reach 0.84. The seventh passes 0.9, so the
        // button held since the first frame takes effect only then.
        while (p.Action == AVOID && frames < 6) {
            Common_Action(0);
            ++frames;
        }
        EXPECT_EQ(p.Action, AVOID); // still below 0.9
        Common_Action(0);
        EXPECT_EQ(p.Action, pressed ? SP_3 : AVOID);
        EXPECT_EQ(p.Avoid_Flag, pressed ? 0 : 1);
        EXPECT_EQ(Button_Latch[0][0], pressed ? 1 : 0);
    }
    std::memset(Script_Input, 0, sizeof Script_Input);
    Input_Scripted = 0;
}

} // namespace
