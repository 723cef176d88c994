// Character 27's moves: the projectiles and blasts, the stance change and the moves each stance allows,
// the leaping attack and the quick strike in and out of power mode, the jumping attacks, the dashing
// strikes, the command grab with its three hits, and the gauge moves (the rising multi-hit, the run
// through, the dive, the rush into power mode, the sweeping beam); each started from its command in both
// facings.
#include "command_cases.h"
#include "move_fixture.h"
#include "phase_play.h"

#include "../match/input_fixture.h"

#include <string>

namespace {

using moves::Clock;
using moves::Move_Test;
using moves::Phase;
using moves::Play;

// Frames the move still plays before it leaves `action`, at most `limit`.
int Frames_Left(int action, int limit = 2000)
{
    // Steps the character alone through Common_Action and returns 0 if the action has already
    // changed. A move that never ends returns the limit, which then fails the caller's comparison.
    int n = 0;
    while (Player[0].Action == action && n < limit) {
        Common_Action(0);
        ++n;
    }
    return n;
}

// Frames of a return from t with the speed growing negative by `decel` a frame, down to `end`.
int Return_Frames(float t, float step, float decel, float end = 0)
{
    // The speed is applied before it grows, so the first frame moves by the step alone, and at
    // least one frame is always counted. From 1.6 with 0.005 and 0.002 there is 0.004 left after
    // 38 frames, so the result is 39.
    float v = 0;
    int n = 0;
    do {
        t = t - step + v;
        v -= decel;
        ++n;
    } while (t > end);
    return n;
}

TEST_F(Move_Test, c27_projectiles_and_blasts_fill_their_slot_on_the_crossing_of_1)
{
    // The projectiles use slot 0 and differ only in speed; the blasts use slot 5 and differ only
    // in how far ahead they burst. The half size is checked against both width and height.
    struct Case {
        int action, slot;
        float ahead, height, speed, chip, fade, growth, half;
        int launch, aura;
    } const cases[] = {
        {SP_1, 0, 200, 630, 30, 3.0f, 7, 7, 200, 0, 0},     {SP_2, 0, 200, 630, 45, 3.0f, 7, 7, 200, 0, 0},
        {SP_3, 0, 200, 630, 60, 3.0f, 7, 7, 200, 0, 0},     {SP_7, 5, 600, 600, 0, 2.0f, 2, 0, 250, 1, 1},
        {SP_8, 5, 1300, 600, 0, 2.0f, 2, 0, 250, 1, 1},     {SP_9, 5, 2000, 600, 0, 2.0f, 2, 0, 250, 1, 1},
    };
    for (const Case& c : cases) {
        for (int facing : {1, -1}) {
            SetUp();
            Player_Slot& p = Player[0];
            p.Facing = facing;
            p.Yaw = facing == 1 ? fight::Face_Right : fight::Face_Left;
            p.Pos_Z = 40;
            Start(27, c.action);
            const bool blast = c.slot == 5;
            // The projectiles cross 1.0 on the 7th frame, the blasts, which start slower and gain
            // less, on the 16th.
            const Phase wind_up = blast ? Phase{0.03f, 0.005f, 1.0f, 0} : Phase{0.04f, 0.04f, 1.0f, 0};
            Play({wind_up}, 0, [&](int, bool crossed) {
                // Checked on every frame of the wind-up, so a shot that comes early fails as
                // surely as one that comes late.
                EXPECT_EQ(Shot_Pool[0][c.slot].Shot_State, crossed ? 1 : 0) << c.action;
            });
            const Shot_Object& s = Shot_Pool[0][c.slot];
            EXPECT_EQ(s.Shooter, 27);
            EXPECT_EQ(s.Dir, facing);
            EXPECT_EQ(s.Shot_X, p.Pos_X + static_cast<float>(facing) * c.ahead) << c.action;
            EXPECT_EQ(s.Shot_Y, c.height);
            EXPECT_EQ(s.Shot_Z, 40.0f);
            EXPECT_EQ(s.Speed, c.speed);
            EXPECT_EQ(s.Shot_Fade, c.fade);
            EXPECT_EQ(s.Shot_Growth, c.growth);
            EXPECT_EQ(s.Half_W, c.half);
            EXPECT_EQ(s.Half_H, c.half);
            EXPECT_EQ(s.Damage, 30.0f);
            EXPECT_EQ(s.Chip, c.chip);
            EXPECT_EQ(s.Launch, c.launch);
            EXPECT_EQ(s.Aura, c.aura);
            EXPECT_EQ(s.Guard, 2);
            EXPECT_EQ(s.Knock, 2.0f);
            // A blast leaves the character's own hit ready at 1, while a projectile move clears
            // it.
            EXPECT_EQ(p.Hit_State, blast ? 1 : 0);
            if (!blast) {
                EXPECT_EQ(s.Straight, 1);
                // From 1.0 the clock adds 0.005, 0.006, 0.007 and so on, which makes a recovery of
                // 41 frames to reach 2.0.
                EXPECT_EQ(Frames_Left(c.action), moves::Frames_To({0.005f, 0.001f, 2.0f, 0}, 1.0f));
                continue;
            }
            // The blast's motion runs to 2.0, restarts at 1.6 and plays back to its start.
            for (int f = moves::Frames_To({0.08f, 0.05f, 2.0f, 0}, 1.0f); f > 0; --f) Frame();
            EXPECT_EQ(p.Motion_Phase, 2);
            EXPECT_EQ(p.Motion_Pos, 1.6f);
            EXPECT_EQ(Frames_Left(c.action), Return_Frames(1.6f, 0.005f, 0.002f));
            EXPECT_EQ(p.Action, STAND);
        }
    }
}

TEST_F(Move_Test, c27_the_stance_change_flips_the_form_once_at_2_and_opens_the_other_stance_s_moves)
{
    Player_Slot& p = Player[0];
    p.Char_No = p.Table_Char = 27;
    // The character starts in stance 0, so a move of stance 1 must be refused before any change.
    EXPECT_EQ(Start_Action(0, SP_11, 0), 0);
    // SetUp is not called between the two passes: the second starts in the stance the first one
    // left and has to change it back.
    for (int form : {1, 0}) {
        Start(27, SP_10);
        Play({{0.04f, 0.01f, 2.0f, 0}}, 0, [&](int, bool crossed) {
            // Before the crossing the old stance must still hold, and after the change the
            // recovery plays on in the new one.
            EXPECT_EQ(p.Form, crossed ? form : 1 - form);
            if (crossed) {
                EXPECT_EQ(p.Invuln_Timer, 3);
                EXPECT_EQ(p.Hit_State, 0);
            }
        });
        EXPECT_EQ(Frames_Left(SP_10), moves::Frames_To({0.04f, 0.005f, 3.0f, 0}, 2.0f));
        p.Invuln_Timer = 0;
        // Stance 1 owns SP_11 to SP_20, stance 0 the projectiles and blasts.
        EXPECT_EQ(Start_Action(0, SP_11, 0), form == 1 ? 1 : 0);
        // A start that is accepted changes the action, so the character is put back to STAND
        // before the next one is tried.
        p.Action = STAND;
        EXPECT_EQ(Start_Action(0, SP_1, 0), form == 0 ? 1 : 0);
        p.Action = STAND;
        // SP_1 was really started in stance 0, so its slot is emptied before going on.
        Shot_Pool[0][0].Shot_State = 0;
    }
}

// SP_4 through the float model of its clock, rise and dash; the power mode loops its motion from 3.0
// back to 1.0 with a fresh hit until the apex, and the landing ends the power mode.
TEST_F(Move_Test, c27_the_leaping_attack_rises_higher_faster_and_hits_again_in_power_mode)
{
    for (int power : {0, 1}) {
        SetUp();
        Player_Slot& p = Player[0];
        p.Pos_X = -3000;
        Player[1].Pos_X = 3900;
        Start(27, SP_4);
        // Set after Start and before the first frame, so the whole move runs in the chosen mode.
        p.Power_Mode = power;
        const Attack_Data_Record& r = Attack_Row(27, SP_4);
        const float step = power ? 0.1f : 0.04f;
        Clock c;
        int frames = 0;
        // The loop leaves on the step that crosses 1.0 before playing its frame. That frame is the
        // one played just below, and it sets the speed of the leap.
        while (!c.Advance({step, power ? 0.01f : 0.05f, 1.0f, 0})) {
            Frame();
            EXPECT_EQ(p.Invuln_Flag, 1);
            ASSERT_LT(++frames, 100);
        }
        Frame();
        EXPECT_EQ(p.Vert_Speed, power ? 120.0f : 75.0f);
        EXPECT_EQ(p.Air_Phase, 100);
        float x = p.Pos_X, y = 0, v = p.Vert_Speed;
        int phase = 1, hit = 1, hits = 0, loops = 0;
        // The direction comes from the yaw through the sine, not from a plain 1 or -1, because the
        // positions are compared for exact equality.
        const float along = std::sin(-p.Yaw);
        while (phase == 1) {
            x += along * 15;
            // The extra 45 is added on its own after the 15. Adding 60 at once could round
            // differently and break the exact comparison.
            if (power) x += along * 45;
            y += v;
            v *= 0.9090909f;
            // The floor of 10 marks the apex. From 75 it takes 22 frames to get there, from 120 in
            // power mode 27, so power mode also leaves more time for loops.
            if (v < 10) {
                v = 10;
                phase = 2;
            }
            c.t = c.t + c.v + step;
            c.v = c.v + (power ? 0.01f : 0.005f);
            const bool loop = c.t >= 3.0f;
            if (loop) {
                c.v = 0;
                c.t = 3.0f;
            }
            // On the frame that loops, the window isn't looked at; the hit is only made ready
            // again. Without power mode the clock just stays at 3.0.
            if (loop && power) {
                c.t = 1.0f;
                hit = 1;
                ++loops;
            } else if (c.t >= r.Open_1 && c.t <= r.Close_1) {
                // The hit goes from 1 to 2 once, so frames further inside the window don't count
                // as new hits. Past the window it drops to 0 and only a loop can bring it back.
                if (hit == 1) {
                    hit = 2;
                    ++hits;
                }
            } else if (hit == 2 && c.t > r.Close_1) {
                hit = 0;
            }
            Frame();
            ASSERT_EQ(p.Pos_X, x);
            ASSERT_EQ(p.Pos_Y, y);
            ASSERT_EQ(p.Motion_Pos, c.t);
            ASSERT_EQ(p.Motion_Phase, phase);
            ASSERT_EQ(p.Hit_State, hit);
            // Only positions from 1.2 on are checked, since each power loop goes back to 1.0,
            // below the point where the protection ends.
            if (c.t >= 1.2f) {
                EXPECT_EQ(p.Invuln_Flag, 0);
            }
        }
        EXPECT_EQ(loops > 0, power == 1);
        if (power) {
            // The number of hits depends on how many loops fit before the apex, so power mode only
            // has to give more than one.
            EXPECT_GT(hits, 1);
        } else {
            EXPECT_EQ(hits, 1);
        }
        // The fall: the clock held at 4.0, the landing blend, the power mode off.
        while (p.Action == SP_4) {
            Frame();
            ASSERT_LT(++frames, 500);
        }
        EXPECT_EQ(p.Action, BLEND);
        EXPECT_EQ(p.Blend_Step, 0.05f);
        EXPECT_EQ(p.Power_Mode, 0);
        EXPECT_EQ(p.Pos_Y, 0.0f);
    }
}

TEST_F(Move_Test, c27_the_quick_strike_ends_crouched_or_in_power_mode_chains_into_the_leap_with_a_slide)
{
    for (int power : {0, 1}) {
        SetUp();
        Player_Slot& p = Player[0];
        Start(27, SP_6);
        p.Power_Mode = power;
        p.Move_Speed = 20;
        // Power mode nearly triples the speed of the strike. The same step and growth are used
        // again below for the run past 3.0.
        const Phase strike = power ? Phase{0.3f, 0.001f, 1.0f, 0} : Phase{0.11f, 0.0001f, 1.0f, 0};
        bool armed = false;
        Play({strike}, 0, [&](int, bool) { armed = armed || p.Hit_State == 2; });
        EXPECT_TRUE(armed);
        // The clock runs on with no bound until past 3.0.
        float t = 1.0f, v = 0;
        int frames = 0;
        do {
            t = t + v + strike.step;
            v += strike.accel;
            // The two modes end on different tests: power mode must go above 3.0, the other ends
            // on reaching it. From 1.0 this takes 7 frames at 0.3, ending at about 3.12, and 19 at
            // 0.11.
            ++frames;
        } while (power ? !(t > 3.0f) : t < 3.0f);
        for (int f = 1; f < frames; ++f) {
            Frame();
            ASSERT_EQ(p.Action, SP_6);
            // The strike belongs to the first part only; after 1.0 the hit must never be active.
            ASSERT_NE(p.Hit_State, 2);
        }
        Frame();
        // The leap is entered from its very start with all its hit flags fresh, while the crouched
        // ending clears the flags and the attack itself.
        if (power) {
            EXPECT_EQ(p.Action, SP_4);
            EXPECT_EQ(p.Hit_State, 1);
            EXPECT_EQ(p.Motion_Pos, 0.0f);
            EXPECT_EQ(p.Slide_State, 2);
            EXPECT_EQ(p.Slide_Dir, p.Facing);
            EXPECT_EQ(p.Slide_Speed, 60.0f);
            for (int f : p.Hit_Flags) EXPECT_EQ(f, 1);
        } else {
            EXPECT_EQ(p.Action, SIT);
            EXPECT_EQ(p.Air_Phase, -1);
            EXPECT_EQ(p.Attack_Flag, 0);
            for (int f : p.Hit_Flags) EXPECT_EQ(f, 0);
        }
    }
}

// SP_5 and SP_14 to SP_16: a rise to the apex with an arm-only window, a fall with the standard window
// read before the clock's hold; SP_5 then recovers on the ground, the others land.
TEST_F(Move_Test, c27_jumping_attacks_rise_fall_and_land_as_their_clock_and_steps_give)
{
    // The rise bound is where the clock waits if it gets there before the apex. The last field
    // marks the move that is started in mid-air and recovers on its feet.
    struct Case {
        int action;
        float jump, reach, rise_bound, fall_accel;
        bool air;
    } const cases[] = {
        {SP_5, 40, 20, 3.0f, 0.004f, true},
        {SP_14, 60, 20, 2.0f, 0.008f, false},
        {SP_15, 70, 30, 2.0f, 0.008f, false},
        {SP_16, 80, 60, 2.0f, 0.008f, false},
    };
    for (const Case& c : cases) {
        SetUp();
        Player_Slot& p = Player[0];
        // SP_5 belongs to stance 0, the other three to stance 1.
        p.Form = c.action == SP_5 ? 0 : 1;
        p.Pos_X = -3000;
        Player[1].Pos_X = 3900;
        if (c.air) {
            p.Air_Phase = 21;
            p.Pos_Y = 600;
        }
        Start(27, c.action);
        const Attack_Data_Record& r = Attack_Row(27, c.action);
        const float along = std::sin(-p.Yaw);
        float x = p.Pos_X, y = p.Pos_Y, v = c.jump, t = 0, s = 0;
        int phase = 0, hit = 1, frames = 0;
        bool armed = false;
        while (true) {
            // The forward reach is added in both phases, so the character travels as fast going
            // down as going up.
            x += along * c.reach;
            if (phase == 0) {
                y += v;
                v *= 0.9090909f;
                if (v < 10) {
                    v = 10;
                    // The clock's speed is cleared before the clock steps, so the apex frame
                    // itself moves by exactly 0.04. Clearing it afterwards would carry the old
                    // speed into this frame.
                    s = 0;
                    phase = 1;
                }
                t = t + s + 0.04f;
                s += 0.005f;
                if (t >= c.rise_bound) {
                    t = c.rise_bound;
                    s = 0;
                }
                // While rising, the window can only arm the hit. Passing its end doesn't close it
                // here; that is left to the fall.
                if (t >= r.Open_1 && t <= r.Close_1 && hit == 1) hit = 2;
            } else {
                y -= v;
                v *= 1.1f;
                t = t + s + 0.04f;
                s += c.fall_accel;
                // The clock is tested before it is cut back: a step from 3.95 to 4.05 is judged as
                // 4.05, and only then stored as 4.0. Swapping the two could keep a hit open that
                // should close.
                if (t >= r.Open_1 && t <= r.Close_1) {
                    if (hit == 1) hit = 2;
                } else if (hit == 2 && t > r.Close_1) {
                    hit = 0;
                }
                if (t >= 4.0f) {
                    t = 4.0f;
                    s = 0;
                }
            }
            armed = armed || hit == 2;
            Frame();
            ASSERT_LT(++frames, 500);
            // The landing frame is left out of the comparisons, because the model goes below 0
            // while the game sets the height to 0 and moves on to the landing.
            if (y < 0) break;
            ASSERT_EQ(p.Pos_X, x) << c.action;
            ASSERT_EQ(p.Pos_Y, y) << c.action;
            ASSERT_EQ(p.Motion_Pos, t) << c.action;
            ASSERT_EQ(p.Hit_State, hit) << c.action;
            ASSERT_EQ(p.Motion_Phase, phase) << c.action;
        }
        EXPECT_TRUE(armed) << c.action;
        EXPECT_EQ(p.Pos_Y, 0.0f);
        EXPECT_EQ(p.Hit_State, 0);
        if (c.action != SP_5) {
            EXPECT_EQ(p.Action, BLEND);
            EXPECT_EQ(p.Blend_Step, 0.012f);
            continue;
        }
        EXPECT_EQ(p.Motion_Phase, 2);
        EXPECT_EQ(p.Motion_Pos, 5.0f);
        EXPECT_EQ(p.Air_Phase, 0);
        // The ground recovery starts at 5.0, beyond the 4.0 where the fall holds, and takes 18
        // frames to reach 6.0.
        EXPECT_EQ(Frames_Left(SP_5), moves::Frames_To({0.04f, 0.002f, 6.0f, 0}, 5.0f));
        EXPECT_EQ(p.Action, STAND);
    }
}

TEST_F(Move_Test, c27_dashing_strikes_leave_smoke_and_the_second_strikes_again_on_its_second_window)
{
    for (int action : {SP_11, SP_12}) {
        SetUp();
        Player_Slot& p = Player[0];
        p.Form = 1;
        p.Pos_X = -3000;
        Player[1].Pos_X = 3900;
        Start(27, action);
        const Attack_Data_Record& r = Attack_Row(27, action);
        const bool twice = action == SP_12;
        int puffs = 0, first_hit = 0, second_hit = 0;
        const float along = std::sin(-p.Yaw);
        float x = p.Pos_X;
        Clock clock;
        // One puff is counted for each frame of the dash. The 14th crosses 1.0 and is played after
        // the loop, so it is added there.
        while (!clock.Advance({0.04f, 0.005f, 1.0f, 0})) {
            Frame();
            x += along * (twice ? 120.0f : 100.0f);
            ++puffs;
            ASSERT_EQ(p.Pos_X, x);
            ASSERT_EQ(p.Motion_Pos, clock.t);
            if (p.Hit_State == 2) ++first_hit;
            EXPECT_EQ(Camera_Jolt, 1);
        }
        Frame();
        ++puffs;
        first_hit += p.Hit_State == 2;
        EXPECT_GT(first_hit, 0);
        EXPECT_EQ(p.Motion_Phase, twice ? 2 : 1);
        if (!twice) {
            // With no base step the first frame back stands still; the speed then grows by 0.0065,
            // and the return takes 19 frames.
            EXPECT_EQ(Frames_Left(action), Return_Frames(1.0f, 0, 0.0065f));
        } else {
            // Cleared so that the jolt checked after the second strike can't be the one left from
            // the first.
            Camera_Jolt = 0;
            p.Hit_State = 4; // the first strike connected
            Play({{0.04f, 0.025f, 2.0f, 120}}, 2, [&](int, bool) {
                ++puffs;
                if (p.Hit_State == 2) {
                    ++second_hit;
                    // The hit was marked as landed, so being active again has to come from the
                    // record's second window, and the clock must lie inside it.
                    EXPECT_GE(p.Motion_Pos, r.Open_2);
                    EXPECT_LE(p.Motion_Pos, r.Close_2);
                }
            });
            EXPECT_EQ(Camera_Jolt, 1);
            EXPECT_GT(second_hit, 0);
            EXPECT_EQ(Frames_Left(action), moves::Frames_Of_Rest(2.0f, 0.005f, 3.0f));
        }
        EXPECT_EQ(p.Action, STAND);
        int active = 0;
        for (const Shot_Object& s : Smoke_Sprite_Pool[0]) active += s.Active;
        // Every dash frame leaves a puff, but no more than Smoke_Slots can be live at once, so the
        // longer dash is capped.
        EXPECT_EQ(active, std::min(puffs, Smoke_Slots)) << action;
    }
}

TEST_F(Move_Test, c27_the_wind_up_strike_and_the_step_back_strikes_dash_strike_and_recover)
{
    // A negative dash in the phase list is a step back. Only the two moves that step back throw
    // off bursts and lunge afterwards.
    struct Case {
        int action;
        std::vector<Phase> phases;
        float rest_accel;
        bool bursts;
    } const cases[] = {
        {SP_13, {{0.065f, 0.001f, 2.0f, 20}, {0.04f, 0.075f, 3.0f, 80}}, 0.0065f, false},
        {SP_19, {{0.05f, 0.005f, 1.0f, -30}}, 0.008f, true},
        {SP_20, {{0.05f, 0.005f, 1.0f, -60}}, 0.0065f, true},
    };
    for (const Case& c : cases) {
        SetUp();
        Player_Slot& p = Player[0];
        p.Form = 1;
        p.Pos_X = -1500;
        Player[1].Pos_X = 0;
        // Three different numbers, so a burst placed anywhere but at this bone, or with two axes
        // swapped, is noticed.
        Bone_World[0][8].m[3][0] = 11;
        Bone_World[0][8].m[3][1] = 22;
        Bone_World[0][8].m[3][2] = 33;
        Start(27, c.action);
        int armed = 0;
        Play(c.phases, 0, [&](int, bool) { armed += p.Hit_State == 2; });
        if (!c.bursts) {
            EXPECT_GT(armed, 0);
            EXPECT_EQ(Camera_Jolt, 1);
            EXPECT_EQ(Frames_Left(c.action), moves::Frames_Of_Rest(3.0f, c.rest_accel, 4.0f));
            continue;
        }
        // The dash keeps the clock's speed past 2.0 and throws off a burst every frame, one slot each.
        const float lunge = c.action == SP_20 ? 150.0f : 80.0f;
        float x = p.Pos_X, t = 1.0f, v = 0;
        int frames = 0, bursts = 0;
        // The clock passes 2.0 on the 9th frame with a speed of 0.18. The position is cut to 2.0
        // but the speed is kept, so the next phase starts fast.
        while (t < 2.0f) {
            t = t + v + 0.04f;
            v += 0.02f;
            x += std::sin(-p.Yaw) * lunge;
            Frame();
            ++frames;
            ++bursts;
            ASSERT_EQ(p.Pos_X, x);
        }
        EXPECT_EQ(p.Motion_Phase, 2);
        EXPECT_EQ(p.Motion_Pos, 2.0f);
        EXPECT_EQ(p.Motion_Speed, v);
        EXPECT_EQ(Camera_Jolt, 1);
        int more = 0;
        while (p.Motion_Phase == 2) {
            // A burst is due on each frame that starts at 2.9 or below, so the position is read
            // before the frame is played.
            if (p.Motion_Pos <= 2.9f) ++more;
            Frame();
            ASSERT_LT(++frames, 300);
        }
        // Slots 8 to 19 hold twelve bursts at most; further ones add no slot, and the others must
        // stay empty if fewer were thrown.
        bursts = std::min(bursts + more, 12);
        for (int slot = 8; slot < 20; ++slot) {
            const Shot_Object& s = Shot_Pool[0][slot];
            EXPECT_EQ(s.Shot_State, slot - 8 < bursts ? 100 : 0) << slot;
            if (slot - 8 >= bursts) continue;
            EXPECT_EQ(s.Shot_X, 11.0f);
            EXPECT_EQ(s.Shot_Y, 22.0f);
            EXPECT_EQ(s.Shot_Z, 33.0f);
            EXPECT_EQ(s.Speed, 0.0f);
        }
        EXPECT_EQ(Frames_Left(c.action), moves::Frames_Of_Rest(3.0f, c.rest_accel, 4.0f));
        EXPECT_EQ(p.Action, STAND);
        // The bone table is global, so the marks are removed for whatever runs next.
        Bone_World[0][8] = host::mat4{};
    }
}

TEST_F(Move_Test, c27_the_command_grab_catches_within_600_in_front_or_anywhere_behind)
{
    struct Case {
        const char* name;
        // Signed distance with the character facing right. A victim behind has a negative gap and
        // so never exceeds the limit of 600.
        float gap;
        int air;
        bool caught;
    } const cases[] = {
        {"600 in front", 600, 0, true}, {"601 in front", 601, 0, false},
        {"far behind", -2500, 0, true}, {"in the air", 300, 1, false},
    };
    for (const Case& c : cases) {
        SetUp();
        Player_Slot& p = Player[0];
        Player_Slot& o = Player[1];
        p.Form = 1;
        p.Pos_X = -300;
        o.Pos_X = p.Pos_X + c.gap;
        // Put off the line on purpose, so that the catch can be seen to bring the victim back to
        // depth 0.
        o.Pos_Z = 70;
        o.Air_Phase = c.air;
        Start(27, SP_17);
        Frame();
        EXPECT_EQ(p.Motion_Phase, 10);
        Frame();
        EXPECT_EQ(p.Grab_Try, 0);
        if (!c.caught) {
            EXPECT_EQ(p.Motion_Phase, 4) << c.name;
            EXPECT_EQ(p.Motion_Pos, 5.0f);
            EXPECT_EQ(o.Held, 0);
            // A miss plays the motion forward from 5.0 to 6.0 in 14 frames and back to 5.0 in 17,
            // so it costs 31 frames in all.
            const int forward = moves::Frames_To({0.04f, 0.005f, 6.0f, 0}, 5.0f);
            EXPECT_EQ(Frames_Left(SP_17), forward + Return_Frames(6.0f, 0.04f, 0.0025f, 5.0f)) << c.name;
            EXPECT_EQ(p.Air_Phase, 0);
            continue;
        }
        EXPECT_EQ(p.Motion_Phase, 1) << c.name;
        EXPECT_EQ(p.Motion_Pos, 0.0f);
        // The victim is placed at a fixed 350 in front, also when it was caught from far behind.
        EXPECT_EQ(o.Pos_X, p.Pos_X + 350);
        EXPECT_EQ(o.Pos_Y, 0.0f);
        EXPECT_EQ(o.Pos_Z, 0.0f);
        EXPECT_EQ(o.Facing, -p.Facing);
        EXPECT_EQ(o.Yaw, 90 * 0.017453292f);
        EXPECT_EQ(o.Held, 1);
        EXPECT_EQ(o.Action, STAND);
        EXPECT_EQ(o.Motion_Pos, 1.0f);
        EXPECT_EQ(p.Throw_Hold, 1);
        EXPECT_EQ(p.Throw_Hold_2, 1);
        for (const Player_Slot* s : {&p, &o}) {
            EXPECT_EQ(s->Cmd_Lock, 1);
            EXPECT_EQ(s->Throw_Lock, 1);
        }
        EXPECT_EQ(Hit_Stop, 0);
    }
}

// The three hits on the frames the clock reaches 1.0, 2.0 and 3.0, the record's Launch written before
// each; the victim's clock played by the thrower; the release before the third.
TEST_F(Move_Test, c27_the_command_grab_hits_at_1_2_and_3_and_only_the_third_launches)
{
    Player_Slot& p = Player[0];
    Player_Slot& o = Player[1];
    p.Form = 1;
    p.Pos_X = -300;
    o.Pos_X = 0;
    // Launch starts as 1 so that the 0 read at the first hit can only have been written by the
    // move.
    Attack_Data[27][SP_17 - Attack_Row_Base].Launch = 1;
    Start(27, SP_17);
    Frame();
    Frame();
    ASSERT_EQ(p.Motion_Phase, 1);
    // One row for each hit: the phase that leads to it, how fast the victim's clock gains speed
    // and the Launch expected. A -1 leaves Launch unchecked.
    struct Stage {
        int phase;
        float victim_accel;
        int launch;
    } const stages[] = {{1, 0.005f, 0}, {20, 0.001f, -1}, {2, 0.001f, 1}};
    // The thrower's clock is made once and runs through all three stages, while the victim's is
    // read again at the start of each because every hit sends it back to 0.
    Clock c;
    for (const Stage& st : stages) {
        float vt = o.Motion_Pos, vv = o.Motion_Speed;
        // The bound comes from the row's place in the table, 1.0, 2.0 and 3.0, so the rows can't
        // be reordered freely.
        const float bound = static_cast<float>(&st - stages + 1);
        bool crossed = false;
        while (!crossed) {
            crossed = c.Advance({0.05f, 0.005f, bound, 0});
            vt += vv + 0.05f;
            vv += st.victim_accel;
            Frame();
            ASSERT_EQ(p.Motion_Pos, c.t);
            // On the crossing frame the victim's motion restarts and the hit goes active, so these
            // two only hold on the frames before it.
            if (!crossed) {
                ASSERT_EQ(o.Motion_Pos, vt) << st.phase;
                ASSERT_EQ(p.Hit_State, 1) << st.phase;
            }
        }
        EXPECT_EQ(p.Hit_State, 2) << st.phase;
        EXPECT_EQ(p.Att_Damage, Attack_Row(27, SP_17).Damage);
        if (st.launch >= 0) {
            EXPECT_EQ(Attack_Row(27, SP_17).Launch, st.launch) << st.phase;
        }
        if (st.phase != 2) {
            EXPECT_EQ(o.Motion_Pos, 0.0f);
            EXPECT_EQ(p.Throw_Hold, 1);
            EXPECT_EQ(p.Throw_Hold_2, 0);
            EXPECT_EQ(o.Throw_Lock, 0);
            // Marked as landed here so that the next stage can make the hit ready again at 1.
            p.Hit_State = 4; // the fight update's contact
        }
    }
    // The release: the victim is free of the locks and still held until the third hit reaches it.
    EXPECT_EQ(p.Motion_Phase, 3);
    EXPECT_EQ(Camera_Jolt, 1);
    EXPECT_EQ(p.Throw_Hold, 0);
    EXPECT_EQ(p.Cmd_Lock, 0);
    EXPECT_EQ(o.Cmd_Lock, 0);
    EXPECT_EQ(p.Throw_Lock, 0);
    EXPECT_EQ(o.Held, 1);
    EXPECT_EQ(o.Action, STAND);
    // From 3.0 the clock starts at 0.01 a frame and gains only 0.0005, which makes a recovery of
    // 47 frames.
    EXPECT_EQ(Frames_Left(SP_17), moves::Frames_To({0.01f, 0.0005f, 4.0f, 0}, 3.0f));
}

TEST_F(Move_Test, c27_the_rising_multi_hit_hits_in_phases_1_3_and_5_and_falls_to_the_floor)
{
    Player_Slot& p = Player[0];
    p.Pos_X = -3000;
    Player[1].Pos_X = 3900;
    Start(27, O_D_1, 2);
    p.Super_Flash = 1;
    const Attack_Data_Record& r = Attack_Row(27, O_D_1);
    Play({{0.04f, 0.07f, 1.0f, 0}}, 0, [&](int, bool) { EXPECT_EQ(p.Invuln_Flag, 1); });
    EXPECT_EQ(p.Vert_Speed, 100.0f);
    EXPECT_EQ(p.Air_Phase, 100);
    // The bounds and speeds of phases 1 to 4. They all carry the character forward by 30 a frame,
    // and one clock runs through them, starting at 1.0.
    const Phase rise[] = {
        {0.04f, 0.06f, 3.0f, 30}, {0.04f, 0.04f, 3.5f, 30}, {0.04f, 0.04f, 6.0f, 30}, {0.04f, 0.03f, 6.5f, 30}};
    Clock c{1.0f, 0};
    float x = p.Pos_X, y = 0, v = 100;
    for (int phase = 1; phase <= 4; ++phase) {
        bool crossed = false, active_at_start = false;
        for (int n = 0; !crossed; ++n) {
            x += std::sin(-p.Yaw) * 30;
            y += v;
            // The climb slows by a factor of 1/1.09 a frame, less than the 1/1.1 of the other
            // jumps. A single running speed is kept over all four phases.
            v *= 0.9174312f;
            crossed = c.Advance(rise[phase - 1]);
            Frame();
            ASSERT_EQ(p.Pos_X, x);
            ASSERT_EQ(p.Pos_Y, y);
            ASSERT_EQ(p.Motion_Pos, c.t);
            // Phase 3 has to strike from its first frame, so that frame is remembered apart from
            // the rest.
            if (n == 0) active_at_start = p.Hit_State == 2;
            if (phase == 1 && c.t >= r.Open_1 && c.t <= r.Close_1) {
                EXPECT_EQ(p.Hit_State, 2);
                EXPECT_EQ(p.Super_Flash, 0);
            }
            if (phase == 1 && c.t >= 1.4f) {
                EXPECT_EQ(p.Invuln_Flag, 0);
            }
            // Phases 2 and 4 are the pauses between hits. The hit is off until their last frame,
            // which makes it ready for the phase that follows.
            if (phase == 2 || phase == 4) {
                EXPECT_EQ(p.Hit_State, crossed ? 1 : 0) << phase;
            }
        }
        if (phase == 3) {
            EXPECT_TRUE(active_at_start);
        }
    }
    // Phase 5 is active from its first frame and rises to the floor speed 5; phase 6 falls.
    Frame();
    EXPECT_EQ(p.Hit_State, 2);
    int frames = 0;
    while (p.Action == O_D_1) {
        if (p.Motion_Phase == 6) {
            EXPECT_LE(p.Motion_Pos, 10.0f);
        }
        Frame();
        // The rest of the flight is not modelled, so this limit is what stops a move that never
        // lands.
        ASSERT_LT(++frames, 1000);
    }
    EXPECT_EQ(p.Action, STAND);
    EXPECT_EQ(p.Pos_Y, 0.0f);
    EXPECT_EQ(p.Air_Phase, 0);
}

TEST_F(Move_Test, c27_the_run_through_dashes_200_on_13_frames_through_the_opponent_s_body)
{
    Player_Slot& p = Player[0];
    p.Pos_X = -2000;
    Player[1].Pos_X = 3900;
    Start(27, O_D_3, 0);
    p.Super_Flash = 1;
    float t = 1.0f;
    int frames = 0;
    // At a steady 0.15 a frame the clock passes 2.0 on the 7th frame, at about 2.05, and is then
    // set to exactly 2.0.
    do {
        t += 0.15f;
        ++frames;
    } while (t < 2.0f);
    for (int f = 0; f < frames; ++f) Frame();
    EXPECT_EQ(p.Motion_Phase, 1);
    EXPECT_EQ(p.Motion_Pos, 2.0f);
    EXPECT_EQ(p.Super_Flash, 0);
    EXPECT_EQ(Gauge_Count_27[0], 0);
    const float start = p.Pos_X;
    int dashes = 0;
    while (p.Motion_Phase == 1) {
        const float before = p.Pos_X;
        Frame();
        // Dashes are counted by a change of position, not by frames, so a frame of this phase that
        // doesn't move isn't taken for one.
        if (p.Pos_X != before) {
            ++dashes;
            EXPECT_EQ(p.Pass_Flag, 1);
        }
        ASSERT_LT(++frames, 200);
    }
    EXPECT_EQ(dashes, 13);
    // Thirteen steps of 200 carry the character 2600 from where the phase began, with nothing lost
    // on the way.
    EXPECT_EQ(p.Pos_X, start + 13 * (std::sin(-p.Yaw) * 200));
    Frame();
    EXPECT_EQ(p.Pass_Flag, 0);
    // The frame that showed the flag cleared was already part of the recovery, so it is added back
    // to the count.
    EXPECT_EQ(Frames_Left(O_D_3) + 1, moves::Frames_Of_Rest(3.0f, 0.0065f, 4.0f));
}

TEST_F(Move_Test, c27_the_dive_started_low_lands_on_the_frame_its_clock_reaches_1_with_smoke_and_a_jolt)
{
    Player_Slot& p = Player[0];
    p.Form = 1;
    p.Air_Phase = 21;
    // The height is 0 from the start, so touching the floor can't be what ends the dive; it has to
    // last until the clock reaches 1.0, on the 6th frame.
    p.Pos_Y = 0;
    Start(27, O_D_4, 2);
    p.Super_Flash = 1;
    const int frames = moves::Frames_To({0.04f, 0.075f, 1.0f, 0});
    for (int f = 1; f < frames; ++f) {
        Frame();
        ASSERT_EQ(p.Action, O_D_4);
        EXPECT_EQ(p.Air_Phase, 100);
    }
    // The landing frame still moves forward by 130, so the expected place is worked out just
    // before that frame is played.
    const float x = p.Pos_X + std::sin(-p.Yaw) * 130;
    Frame();
    EXPECT_EQ(p.Action, BLEND);
    EXPECT_EQ(p.Blend_Step, 0.005f);
    EXPECT_EQ(p.Pos_X, x);
    EXPECT_EQ(Camera_Jolt, 1);
    EXPECT_EQ(p.Super_Flash, 0);
    EXPECT_EQ(Smoke_Mesh_Pool[0][1].Active, 1);
    EXPECT_EQ(Smoke_Mesh_Pool[0][1].Shot_X, x + 200);
}

TEST_F(Move_Test, c27_the_rush_runs_37_frames_or_turns_into_s_att_1_in_power_mode_on_contact)
{
    // Without contact the rush runs its full length. With 12, the hit is marked as landed after
    // twelve frames, and the frame after that has to change the move.
    for (int contact : {0, 12}) {
        SetUp();
        Player_Slot& p = Player[0];
        p.Form = 1;
        p.Pos_X = -3900;
        Player[1].Pos_X = 3900;
        Start(27, O_D_5, 2);
        Play({{0.02f, 0.05f, 1.0f, 0}}, 0, [](int, bool) {});
        // The flag doubles as the countdown of the rush: one is used for each frame, and 37 steps
        // of 130 cover 4810 in all.
        EXPECT_EQ(p.Gauge_Move_Flag, 37);
        const float along = std::sin(-p.Yaw);
        float x = p.Pos_X;
        int frames = 0;
        while (p.Motion_Phase == 1 && p.Action == O_D_5) {
            if (contact && frames == contact) p.Hit_State = 4;
            Frame();
            ++frames;
            // The frame that turns into S_ATT_1 is left out of the position check, since it no
            // longer belongs to the rush.
            if (p.Action != O_D_5) break;
            x += along * 130;
            ASSERT_EQ(p.Pos_X, x);
            ASSERT_EQ(p.Motion_Pos, 1.0f);
        }
        if (contact) {
            EXPECT_EQ(frames, contact + 1);
            EXPECT_EQ(p.Action, S_ATT_1);
            EXPECT_EQ(p.Power_Mode, 1);
            EXPECT_EQ(p.Hit_State, 1);
            EXPECT_EQ(p.Gauge_Move_Flag, 0);
            continue;
        }
        EXPECT_EQ(frames, 37);
        EXPECT_EQ(p.Power_Mode, 0);
        // The way back from 1.0 starts at 0.02 and gains 0.012 a frame, so it is over on the 12th
        // frame.
        EXPECT_EQ(Frames_Left(O_D_5), Return_Frames(1.0f, 0.02f, 0.012f));
        EXPECT_EQ(p.Action, STAND);
    }
}

TEST_F(Move_Test, c27_the_beam_starts_at_130_or_40_degrees_sweeps_until_3_then_stands_10_frames)
{
    for (int facing : {1, -1}) {
        SetUp();
        Player_Slot& p = Player[0];
        p.Facing = facing;
        p.Yaw = facing == 1 ? fight::Face_Right : fight::Face_Left;
        p.Pos_Z = 25;
        p.Bar_End = 34.0f - p.Bar_Start + 60; // life 60
        // Marks the bone the beam starts from: its x is moved 100 along the facing and its height
        // is used as it is, while the depth is the character's own.
        Bone_World[0][7].m[3][0] = 500;
        Bone_World[0][7].m[3][1] = 900;
        Start(27, O_D_6, 2);
        Play({{0.02f, 0.05f, 1.0f, 0}}, 0, [&](int, bool) { EXPECT_EQ(p.Invuln_Flag, 1); });
        // A reference into the pool, not a copy, so the checks further down read the beam as it is
        // at that moment.
        const Shot_Object& s = Shot_Pool[0][6];
        ASSERT_EQ(s.Shot_State, 1);
        EXPECT_EQ(s.Shot_X, 500 + facing * 100.0f);
        EXPECT_EQ(s.Shot_Y, 900.0f);
        EXPECT_EQ(s.Shot_Z, 25.0f);
        EXPECT_EQ(s.Damage, 100.0f);
        EXPECT_EQ(s.Chip, 30.0f);
        EXPECT_EQ(s.Launch, 1);
        EXPECT_EQ(s.No_Gauge, 1);
        EXPECT_EQ(s.Knock, 3.0f);
        EXPECT_EQ(s.Hit_Stop_Ms, 200);
        float angle = facing == 1 ? 2.2689280f : 0.6981317f;
        EXPECT_EQ(s.Angle, angle);
        float t = 1.0f, v = 0;
        while (t < 3.0f) {
            // The turn uses the clock from before this frame's step, so this line must stay above
            // the next. The angle rests until 2.0; at 2.0 a frame turns it by 0.30, at 2.5 by
            // 0.375, downward facing right and upward facing left.
            if (t >= 2.0f) angle -= static_cast<float>(facing) * (t * 0.15f);
            t = t + v + 0.02f;
            v += 0.012f;
            Frame();
        }
        EXPECT_EQ(s.Angle, angle);
        // The frame that reached 3.0 has already used one of the ten. Nine more keep the beam and
        // the protection, and the one after removes both.
        EXPECT_EQ(Gauge_Count_27[0], 9);
        for (int f = 1; f < 10; ++f) {
            Frame();
            ASSERT_EQ(s.Shot_State, 1) << f;
            EXPECT_EQ(p.Invuln_Flag, 1);
        }
        Frame();
        EXPECT_EQ(s.Shot_State, 0);
        EXPECT_EQ(p.Invuln_Flag, 0);
        EXPECT_EQ(p.Motion_Phase, 2);
        // The angle has to be the one from the end of the sweep; the beam must not turn while it
        // stands.
        EXPECT_EQ(s.Angle, angle);
        EXPECT_EQ(Frames_Left(O_D_6), moves::Frames_To({0.02f, 0.012f, 4.0f, 0}, 3.0f));
        Bone_World[0][7] = host::mat4{};
    }
}

TEST_F(Move_Test, c27_every_move_starts_from_its_command_in_both_facings_in_its_stance)
{
    // The same directions and buttons give different moves in the two stances, so each stance has
    // its own table. SP_4 is listed twice because its command works on the ground and in the air.
    const std::vector<moves::Command_Case> stance_0 = {
        {SP_1, "236", 0, false},   {SP_2, "236", 1, false},  {SP_3, "236", 2, false},  {SP_4, "623", 1, false},
        {SP_4, "623", 1, true},    {SP_5, "214", 2, true},   {SP_6, "3", 1, false},    {SP_7, "214", 0, false},
        {SP_8, "214", 1, false},   {SP_9, "214", 2, false},  {O_D_1, "632146", 2, false},
        {O_D_3, "641236", 0, false},
    };
    moves::Expect_Commands_Start(27, stance_0, [this] { SetUp(); });
    // SP_20 and O_D_4 share both directions and button; only the last field, in the air or not,
    // tells them apart.
    const std::vector<moves::Command_Case> stance_1 = {
        {SP_11, "236", 0, false},  {SP_12, "236", 2, false}, {SP_13, "3", 2, false},   {SP_14, "214", 0, false},
        {SP_15, "214", 1, false},  {SP_16, "214", 2, false}, {SP_17, "41236", 1, false}, {SP_19, "3214", 0, false},
        {SP_20, "3214", 2, false}, {O_D_4, "3214", 2, true}, {O_D_5, "641236", 2, false}, {SP_6, "3", 1, false},
    };
    moves::Expect_Commands_Start(27, stance_1, [this] {
        SetUp();
        // The stance is set inside the callback, after SetUp, so that each case starts in stance 1
        // and not just the first.
        Player[0].Form = 1;
    });
    // The beam needs the row's life below 72.
    moves::Expect_Commands_Start(27, {{O_D_6, "641236", 2, false}}, [this] {
        SetUp();
        // Gives a life of 60, the same as in the beam's own test.
        Player[0].Bar_End = 34.0f - Player[0].Bar_Start + 60;
    });
}

// The stance change is entered with the fourth button while the round's call is on.
TEST_F(Move_Test, c27_the_stance_change_starts_from_its_command_during_the_round_call_in_both_facings)
{
    for (int facing : {1, -1}) {
        SetUp();
        Round_State = -1;
        Player_Slot& p = Player[0];
        p.Char_No = p.Table_Char = Player[1].Char_No = Player[1].Table_Char = 27;
        p.Facing = facing;
        // The whole motion is entered first and the button pressed after it. The move is then
        // started by calling the two key readers directly, in this order, without playing a frame.
        input::Enter(0, facing == 1 ? "41236" : input::Mirror("41236"));
        input::Button(0, 3, true);
        Key_Battle();
        Key_C27_Sp10();
        EXPECT_EQ(p.Action, SP_10) << facing;
    }
}

} // namespace
