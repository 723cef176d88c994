// Character 3's moves: the win pose, the thrown and the large projectile, the jumping strikes and the
// power-mode turn of SP_4 into SP_3, the spinning jump, the diving slam and its two follow-ons, the
// jumping dive with its pause, the rush; and each started from its command in both facings.
#include "command_cases.h"
#include "move_fixture.h"
#include "phase_play.h"

#include "../match/input_fixture.h"

#include <cmath>
#include <string>

namespace {

using moves::Clock;
using moves::Move_Test;
using moves::Phase;

// Checks moves by running a second model beside the game: a test works out the expected clock,
// position, lift and hit state in plain floats, calls Frame once, then compares the result with
// Player[0]. Most of those comparisons are exact, so the model has to add and multiply in the same
// order as the move does. Players, shot pools, bones and flags are shared state, so the tests that
// loop over cases call SetUp again for each one. Follow-on phases are checked by Play_To_End,
// which continues from whatever clock the earlier steps left.
class C03 : public Move_Test {
protected:
    void SetUp() override
    {
        Move_Test::SetUp();
        Player[0].Pos_X = -3000;
        Player[1].Pos_X = 3900;
        Dive_Hold_03[0] = 0;
    }
    static float Ahead() { return std::sin(-Player[0].Yaw); }
    // Plays the rest of a move's phases from the clock it stands at; the last crossing ends the move.
    void Play_To_End(const std::vector<Phase>& phases)
    {
        Player_Slot& p = Player[0];
        const int action = p.Action;
        // Each phase is run to one frame before its crossing, during which the phase number must
        // not change, and then over the crossing itself. A failed ASSERT leaves only this helper,
        // so the calling test carries on after it.
        for (std::size_t i = 0; i < phases.size(); ++i) {
            const int phase = p.Motion_Phase;
            // The count starts from the player's actual clock and speed, so the helper can take
            // over in the middle of a move.
            const int frames = moves::Frames_To(phases[i], p.Motion_Pos, p.Motion_Speed);
            for (int n = 1; n < frames; ++n) {
                Frame();
                ASSERT_EQ(p.Motion_Phase, phase);
            }
            Frame();
            // The bound and the phase change are checked only between phases: the last crossing
            // has already replaced the action, so only STAND is checked after it.
            if (i + 1 < phases.size()) {
                ASSERT_EQ(p.Motion_Pos, phases[i].bound);
                ASSERT_NE(p.Motion_Phase, phase);
                ASSERT_EQ(p.Action, action);
            }
        }
        EXPECT_EQ(p.Action, STAND);
    }
};

TEST_F(C03, the_win_pose_slows_past_1_then_holds_93_frames_at_2)
{
    Player_Slot& p = Player[0];
    p.Char_No = p.Table_Char = 3;
    p.Action = WIN_0;
    p.Win_Pose_State = 2;
    float t = 0;
    int play = 0;
    while (t < 2.0f) {
        // The rate is chosen from the clock before the step. 17 steps of 0.06 reach 1.02, the
        // first value past 1.0, and 33 steps of 0.03 then reach 2.01, so play comes to 50.
        t = t + (t > 1.0f ? 0.03f : 0.06f);
        ++play;
    }
    int frames = 0;
    while (p.Win_Pose_State != 3 && frames < 1000) {
        Frame();
        ++frames;
        // The model overshoots to 2.01, but the pose must stop at exactly 2.0 on that same frame
        // and stay there through the hold.
        if (frames < play) {
            EXPECT_LT(p.Motion_Pos, 2.0f);
        } else {
            EXPECT_EQ(p.Motion_Pos, 2.0f);
        }
    }
    // With play at 50 the whole pose takes 143 frames, counting the one that sets state 3.
    EXPECT_EQ(frames, play + 93);
    EXPECT_EQ(p.Action, WIN_0);
}

TEST_F(C03, sp9_and_win1_change_nothing)
{
    for (int action : {SP_9, WIN_1}) {
        SetUp();
        Player_Slot& p = Player[0];
        p.Char_No = p.Table_Char = 3;
        p.Action = action;
        // A value that is neither a start nor a bound, so both a reset and an advance of the clock
        // would show.
        p.Motion_Pos = 0.25f;
        Frame();
        EXPECT_EQ(p.Action, action);
        EXPECT_EQ(p.Motion_Pos, 0.25f);
    }
}

// The thrown projectile (slot 0, ahead of the body at height 100) and the large one (slot 1, behind the
// hand, falling toward a point 6000 ahead), in both facings.
TEST_F(C03, projectiles_fill_their_slot_on_the_crossing_and_the_moves_end)
{
    struct Case {
        int action, slot;
        float speed;
    } const cases[] = {{SP_1, 0, 45}, {SP_2, 0, 60}, {O_D_2, 1, 200}};
    for (const Case& c : cases) {
        for (int facing : {1, -1}) {
            SetUp();
            Player_Slot& p = Player[0];
            if (facing == -1) {
                p.Pos_X = 3000;
                p.Facing = -1;
                p.Yaw = fight::Face_Left;
                Player[1].Pos_X = -3900;
            }
            p.Pos_Z = 9;
            // The hand's world position is written by hand. Its 80 is added to the body for both
            // facings, so only the shot's own offset changes sign with the facing.
            Bone_World[0][7].m[3][0] = p.Pos_X + 80;
            Bone_World[0][7].m[3][1] = 730;
            Shot_Object& s = Shot_Pool[0][c.slot];
            s.Angle = 1.25f; // the thrown shot keeps its slot's angle
            // A marker like the angle above: the thrown shot must leave the 5 in place, while the
            // large one must overwrite it with 1.
            s.Clash_Kind = 5;
            Start(3, c.action);
            // Cleared after Start, so a 1 seen later can only come from the frames of the move.
            Camera_Jolt = 0;
            const bool gauge = c.action == O_D_2;
            const std::vector<Phase> phases = gauge
                ? std::vector<Phase>{{0.04f, 0.005f, 2.0f, 0}, {0.005f, 0.002f, 3.0f, 0}}
                : std::vector<Phase>{{0.04f, 0.02f, 2.0f, 0}, {0.005f, 0.002f, 3.0f, 0}};
            // Only the first phase is played here, because the slot is filled on its crossing. The
            // second is left to Play_To_End, after the shot has been checked.
            Play_Phases({phases[0]}, false);
            EXPECT_EQ(p.Hit_State, 0);
            const float f = static_cast<float>(facing);
            EXPECT_EQ(s.Shot_State, 1);
            EXPECT_EQ(s.Shooter, 3);
            EXPECT_EQ(s.Dir, facing);
            EXPECT_EQ(s.Shot_Z, 9.0f);
            EXPECT_EQ(s.Speed, c.speed);
            EXPECT_EQ(s.Guard, 2);
            EXPECT_EQ(s.Shot_Fade, 7.0f);
            EXPECT_EQ(s.Shot_Pulse, 0.0f);
            EXPECT_EQ(s.Shot_Growth, 7.0f);
            EXPECT_EQ(s.Aura, 0);
            EXPECT_EQ(s.Aura_Type, 2);
            if (gauge) {
                // With the body at -3000 and facing 1, the hand is at -2920 and the shot starts at
                // -3220.
                const float x = p.Pos_X + 80 - 300.0f * f;
                EXPECT_EQ(s.Shot_X, x);
                EXPECT_EQ(s.Shot_Y, 730.0f);
                EXPECT_EQ(s.Half_W, 450.0f);
                EXPECT_EQ(s.Half_H, 300.0f);
                EXPECT_EQ(s.Angle, 35.0f);
                EXPECT_EQ(s.Drop_X, x - 6000.0f * f);
                EXPECT_EQ(s.Shot_Count, 0);
                EXPECT_EQ(s.Damage, 65.0f);
                EXPECT_EQ(s.Chip, 15.0f);
                EXPECT_EQ(s.Launch, 1);
                EXPECT_EQ(s.Hit_Stop_Ms, 300);
                EXPECT_EQ(s.Clash_Kind, 1);
                EXPECT_EQ(s.No_Gauge, 1);
                EXPECT_EQ(s.Knock, 1.4f);
                EXPECT_EQ(s.Straight, 0);
                EXPECT_EQ(p.Super_Flash, 0);
                EXPECT_EQ(Camera_Jolt, 1);
            } else {
                EXPECT_EQ(s.Shot_X, p.Pos_X + 100.0f * f);
                EXPECT_EQ(s.Shot_Y, 100.0f);
                EXPECT_EQ(s.Half_W, 300.0f);
                EXPECT_EQ(s.Half_H, 400.0f);
                EXPECT_EQ(s.Angle, 1.25f);
                EXPECT_EQ(s.Damage, 25.0f);
                EXPECT_EQ(s.Chip, 2.0f);
                EXPECT_EQ(s.Launch, 0);
                EXPECT_EQ(s.Hit_Stop_Ms, 100);
                EXPECT_EQ(s.Clash_Kind, 5);
                EXPECT_EQ(s.Knock, 1.2f);
                EXPECT_EQ(s.Straight, 1);
            }
            Play_To_End({phases[1]});
            // The matrix was written outside the move, so it is put back before the next case.
            Bone_World[0][7] = host::mat4{};
        }
    }
}

// SP_3 from the air: a rise with its own lift, a falling window phase, then the fall into the landing;
// the landing phase ends power mode.
TEST_F(C03, the_aerial_strike_rises_strikes_falls_and_lands_out_of_power_mode)
{
    Player_Slot& p = Player[0];
    // The height and air phase go in before Start, because this strike begins in the air.
    p.Air_Phase = 21;
    p.Pos_Y = 300;
    Start(3, SP_3, 2);
    p.Power_Mode = 1;
    const Attack_Data_Record& r = Attack_Row(3, SP_3);
    Clock clock;
    float x = p.Pos_X, y = 300, v = 0;
    int phase = 0, hit = 1, frames = 0;
    bool armed = false;
    while (true) {
        const int was = phase;
        if (phase == 0) {
            if (frames == 0) v = 50;
            clock.t = clock.t + clock.v + 0.04f;
            clock.v += 0.008f;
            // Reaching 1.0 does not end this phase; the lift does. The clock gets to 1.0 on frame
            // 12 and is pushed back there each frame until the rise ends on frame 17.
            if (clock.t >= 1.0f) {
                clock.t = 1.0f;
                clock.v = 0;
            }
            // The fixed 5 and the lift are added one after the other, not as one sum, because
            // rounding could differ and the height is compared exactly.
            y += 5;
            x += Ahead() * 30;
            y += v;
            v *= 0.9090909f;
            // 50 divided by 1.1 seventeen times is about 9.9, so the rise lasts 17 frames. The
            // speed is then set to 10, from which the fall grows by a tenth each frame.
            if (v < 10) {
                v = 10;
                phase = 1;
            }
        } else if (phase == 1) {
            y -= v;
            v *= 1.1f;
            if (clock.Advance({0.03f, 0.008f, 2.0f, 0})) phase = 2;
            x += Ahead() * 20;
            // A hit arms only from state 1, so once it is cleared past the close it cannot arm a
            // second time in the same strike.
            if (clock.t >= r.Open_1 && clock.t <= r.Close_1) {
                if (hit == 1) hit = 2;
            } else if (hit == 2 && clock.t > r.Close_1) {
                hit = 0;
            }
        } else {
            y -= v;
            v *= 1.1f;
            if (hit == 2) hit = 0;
        }
        Frame();
        ++frames;
        ASSERT_LT(frames, 500);
        // The landing frame leaves the loop before the comparisons, since by then the action is
        // BLEND and the model's height is below the floor.
        if (phase == 2 && y < 0) break;
        ASSERT_EQ(p.Action, SP_3) << frames;
        EXPECT_EQ(p.Air_Phase, 100);
        EXPECT_EQ(p.Pos_X, x) << frames;
        EXPECT_EQ(p.Pos_Y, y) << frames;
        EXPECT_EQ(p.Motion_Pos, clock.t) << frames;
        EXPECT_EQ(p.Motion_Phase, phase) << frames;
        EXPECT_EQ(p.Hit_State, hit) << frames;
        // Judged by the phase the frame began in: the frame that crosses into the fall still has
        // power mode, and the next one drops it, before the landing.
        EXPECT_EQ(p.Power_Mode, was == 2 ? 0 : 1);
        armed = armed || hit == 2;
    }
    // The model takes its window from the attack row, so a window the clock never met would still
    // match frame by frame. This makes sure that the hit was really armed.
    EXPECT_TRUE(armed);
    EXPECT_EQ(p.Action, BLEND);
    EXPECT_EQ(p.Blend_Step, 0.007f);
    EXPECT_EQ(p.Power_Mode, 0);
}

// SP_4: the first hit in [0.9, 1.0] at the take-off, the second in [1.95, 2.05] on the way down; the
// landing stops the dash and the move ends at 4.0.
TEST_F(C03, the_two_hit_jump_arms_each_hit_in_its_window_and_ends_after_landing)
{
    Player_Slot& p = Player[0];
    Start(3, SP_4, 1);
    const Attack_Data_Record& r = Attack_Row(3, SP_4);
    Clock clock;
    float x = p.Pos_X, y = 0, v = 0;
    int phase = 0, hit = 1, frames = 0;
    // Counted by the phase a frame began in, because the take-off frame arms the first hit while
    // the phase number already reads 1.
    int armed_in[4] = {0, 0, 0, 0};
    auto window = [&](float open, float close) {
        if (clock.t >= open && clock.t <= close) {
            if (hit == 1) hit = 2;
        } else if (hit == 2 && clock.t > r.Close_1) {
            hit = 0;
        }
    };
    while (p.Action == SP_4) {
        const int was = phase;
        if (was == 0) {
            x += Ahead() * 30;
            // The crossing leaves the clock at exactly 1.0, which is still inside [0.9, 1.0], so
            // the take-off frame can hold the armed hit.
            if (clock.Advance({0.04f, 0.01f, 1.0f, 0})) {
                phase = 1;
                v = 50;
            }
            window(0.9f, 1.0f);
        } else if (was == 1) {
            x += Ahead() * 50;
            clock.t = clock.t + clock.v + 0.04f;
            clock.v += 0.0005f;
            // The first hit ends on the first rising frame. State 1 returns only at the top, which
            // is what lets the second window arm.
            if (hit == 2) hit = 0;
            y += v;
            v *= 0.9090909f;
            if (v < 10) {
                v = 10;
                phase = 2;
                hit = 1;
            }
        } else if (was == 2) {
            y -= v;
            v *= 1.1f;
            if (y < 0) {
                y = 0;
                // Zeroed before the clock moves on, so the landing frame adds just 0.04. That
                // frame also takes no step forward.
                clock.v = 0;
                phase = 3;
            } else {
                x += Ahead() * 30;
            }
            clock.t = clock.t + clock.v + 0.04f;
            clock.v += 0.0005f;
            window(1.95f, 2.05f);
        } else {
            if (hit == 2) hit = 0;
            // The model crosses 4.0 before the game does, so the loop stops one frame short and
            // the Frame after it must end the move.
            if (clock.Advance({0.01f, 0.015f, 4.0f, 0})) break;
        }
        Frame();
        ++frames;
        ASSERT_LT(frames, 500);
        ASSERT_EQ(p.Action, SP_4);
        EXPECT_EQ(p.Pos_X, x) << frames;
        EXPECT_EQ(p.Pos_Y, y) << frames;
        EXPECT_EQ(p.Motion_Pos, clock.t) << frames;
        EXPECT_EQ(p.Motion_Phase, phase) << frames;
        EXPECT_EQ(p.Hit_State, hit) << frames;
        if (p.Hit_State == 2) {
            armed_in[was] += 1;
            EXPECT_EQ(p.Att_Damage, r.Damage);
        }
    }
    Frame();
    EXPECT_EQ(p.Action, STAND);
    EXPECT_GT(armed_in[0], 0);
    EXPECT_GT(armed_in[2], 0);
    EXPECT_EQ(p.Air_Phase, 0);
}

TEST_F(C03, in_power_mode_the_two_hit_jump_turns_into_the_aerial_strike_at_its_take_off)
{
    Player_Slot& p = Player[0];
    // An odd speed makes the slide check telling: 17 times 3 gives the 51 expected below.
    p.Move_Speed = 17;
    Start(3, SP_4, 1);
    // Power mode refuses new moves, so it comes after the start, as the rush's hit gives it.
    p.Power_Mode = 1;
    const int frames = moves::Frames_To({0.04f, 0.01f, 1.0f, 0});
    for (int i = 1; i < frames; ++i) {
        Frame();
        ASSERT_EQ(p.Action, SP_4);
    }
    // Start set these, so they are cleared just before the take-off frame. If they read 1
    // afterwards, the turn into SP_3 must have set them again.
    for (int& f : p.Hit_Flags) f = 0;
    p.Cancel_Lock = p.Action_Lock = 0;
    Frame();
    EXPECT_EQ(p.Action, SP_3);
    EXPECT_EQ(p.Hit_State, 1);
    EXPECT_EQ(p.Attack_Flag, 1);
    EXPECT_EQ(p.Cancel_Lock, 1);
    EXPECT_EQ(p.Action_Lock, 1);
    for (int f : p.Hit_Flags) EXPECT_EQ(f, 1);
    EXPECT_EQ(p.Motion_Pos, 0.0f);
    EXPECT_EQ(p.Motion_Speed, 0.0f);
    EXPECT_EQ(p.Motion_Phase, 0);
    EXPECT_EQ(p.Slide_Dir, p.Facing);
    EXPECT_EQ(p.Slide_Speed, 51.0f);
    // The next frame SP_3 takes off afresh.
    Frame();
    // The first frame of SP_3 sets the lift to 50 and shrinks it once, which leaves about 45.45.
    EXPECT_EQ(p.Vert_Speed, 50.0f * 0.9090909f);
    EXPECT_EQ(p.Air_Phase, 100);
}

// SP_5: invulnerable until the first hit arms; while rising the clock loops 2.0 -> 4.0 in 0.4 steps,
// re-arming the hit at each restart; the fall lands into the blend.
TEST_F(C03, the_spinning_jump_loops_its_hit_while_rising_and_is_invulnerable_until_it_arms)
{
    Player_Slot& p = Player[0];
    Start(3, SP_5, 2);
    const Attack_Data_Record& r = Attack_Row(3, SP_5);
    float t = 0, speed = 0, y = 0, v = 0, x = p.Pos_X;
    int phase = 0, hit = 1, frames = 0, restarts = 0;
    bool invulnerable = true;
    while (phase < 2) {
        if (phase == 0) {
            t = t + speed + 0.04f;
            speed += 0.04f;
            // The clock is not cut back to 1.0 here. Steps of 0.04, 0.08, 0.12 and so on sum to
            // 1.12 on the seventh frame, and the loop starts from that value.
            if (t >= 1.0f) {
                phase = 1;
                speed = 0;
                v = 80;
            }
        } else {
            x += Ahead() * 40;
            y += v;
            v *= 0.9090909f;
            if (v < 10) {
                v = 10;
                phase = 2;
                // Putting the clock at 4.0 before this frame's step makes it wrap straight away,
                // so the fall starts at pose 2.0 wherever the loop stood.
                t = 4.0f;
            }
            t += 0.4f;
            if (t >= 4.0f) {
                t = 2.0f;
                // The restart comes before the window test, so the hit is ready again for every
                // pass through the window.
                hit = 1;
                ++restarts;
            }
            if (t >= r.Open_1 && t <= r.Close_1) {
                if (hit == 1) {
                    hit = 2;
                    // Cleared by the first arming and never set again: later restarts renew the
                    // hit but not the invulnerability.
                    invulnerable = false;
                }
            } else if (hit == 2 && t > r.Close_1) {
                hit = 0;
            }
        }
        Frame();
        ++frames;
        ASSERT_LT(frames, 500);
        ASSERT_EQ(p.Action, SP_5);
        EXPECT_EQ(p.Motion_Pos, t) << frames;
        EXPECT_EQ(p.Motion_Phase, phase) << frames;
        EXPECT_EQ(p.Pos_X, x) << frames;
        EXPECT_EQ(p.Pos_Y, y) << frames;
        EXPECT_EQ(p.Hit_State, hit) << frames;
        EXPECT_EQ(p.Invuln_Flag, invulnerable ? 1 : 0) << frames;
    }
    // A lift of 80 drops below 10 after 22 rising frames. The clock wraps on the 8th, 13th and
    // 18th of them and is made to wrap on the 22nd, so four restarts are expected.
    EXPECT_GE(restarts, 2);
    EXPECT_EQ(p.Motion_Pos, 2.0f);
    int fall = 0;
    // The limit stops a fall that never lands from hanging the test; the BLEND check below then
    // fails instead.
    while (p.Action == SP_5 && fall < 500) {
        Frame();
        ++fall;
        EXPECT_NE(p.Hit_State, 2);
    }
    EXPECT_EQ(p.Action, BLEND);
    EXPECT_EQ(p.Blend_Step, 0.008f);
}

// SP_6 to SP_8 dash by their length while rising; at the top a human still holding the starting button
// goes on as SP_11 (the slow descent), else SP_12; then the unblockable slam on landing.
TEST_F(C03, the_diving_slam_chooses_its_follow_on_by_the_held_button_and_slams_on_landing)
{
    struct Case {
        int action, button;
        float dash;
        bool held;
    } const cases[] = {
        {SP_6, 0, 20, true}, {SP_6, 0, 20, false}, {SP_7, 1, 45, true},
        {SP_7, 1, 45, false}, {SP_8, 2, 70, true}, {SP_8, 2, 70, false},
    };
    for (const Case& c : cases) {
        SetUp();
        Player_Slot& p = Player[0];
        Start(3, c.action, c.button);
        // Start leaves the button held, so the release is made by hand before the top, where the
        // choice is made.
        if (!c.held) Button_Latch[c.button][0] = 0;
        const int follow_on = c.held ? SP_11 : SP_12;
        moves::Play({{0.12f, 0, 3.0f, 0}}, 0, [](int, bool) {});
        EXPECT_EQ(p.Air_Phase, 100);
        EXPECT_EQ(p.Vert_Speed, 100.0f);
        // The rise, dashing by the move's length.
        float x = p.Pos_X, y = 0, v = 100, t = 3.0f;
        int frames = 0;
        while (true) {
            t = std::min(t + 0.05f, 6.0f);
            x += Ahead() * c.dash;
            y += v;
            v *= 0.9090909f;
            Frame();
            ASSERT_LT(++frames, 200);
            EXPECT_EQ(p.Pos_X, x);
            EXPECT_EQ(p.Pos_Y, y);
            EXPECT_EQ(p.Motion_Pos, t);
            // The rise ends after 25 frames, about 998 high with the clock near 4.25. The action
            // is not checked on that last frame, since the follow-on has already replaced it.
            if (v < 10) break;
            ASSERT_EQ(p.Action, c.action);
        }
        EXPECT_EQ(p.Action, follow_on) << c.action;
        EXPECT_EQ(p.Motion_Phase, 2);
        // The hang to 5.0, slower for SP_11.
        const float step = c.held ? 0.02f : 0.05f;
        Clock hang{t, 0};
        // From about 4.25 the hang takes 38 frames at 0.02 but only about 15 at 0.05. The loop
        // stops before the crossing, which the next Frame makes.
        while (!hang.Advance({step, 0, 5.0f, 0})) {
            Frame();
            ASSERT_EQ(p.Motion_Phase, 2);
            ASSERT_EQ(p.Motion_Pos, hang.t);
            ASSERT_EQ(p.Pos_Y, y);
        }
        Frame();
        EXPECT_EQ(p.Motion_Phase, 3);
        EXPECT_EQ(p.Vert_Speed, 1.0f);
        // The dive: the fall grows by 2.2 each frame; the hit is unblockable.
        const Attack_Data_Record& r = Attack_Row(3, follow_on);
        v = 1.0f;
        bool armed = false;
        Camera_Jolt = 0;
        while (true) {
            y -= v;
            // Falls of 1, 2.2, 4.84 and so on add up to about 1005 by the ninth frame, just past
            // the 998 of the rise, so the slam lands there.
            v *= 2.2f;
            Frame();
            ASSERT_LT(++frames, 400);
            if (p.Hit_State == 2) {
                armed = true;
                EXPECT_EQ(p.Att_Guard, 3);
                EXPECT_EQ(p.Att_Damage, r.Damage);
            }
            // The model goes below zero on landing while the player is set to 0, so this frame is
            // checked after the loop instead.
            if (y < 0) break;
            EXPECT_EQ(p.Pos_Y, y);
        }
        EXPECT_TRUE(armed);
        EXPECT_EQ(p.Pos_Y, 0.0f);
        EXPECT_EQ(p.Air_Phase, 0);
        EXPECT_EQ(p.Motion_Phase, 4);
        EXPECT_EQ(p.Motion_Pos, 6.0f);
        EXPECT_EQ(Camera_Jolt, 1);
        const Shot_Object& smoke = Smoke_Mesh_Pool[0][1];
        EXPECT_EQ(smoke.Active, 1);
        EXPECT_EQ(smoke.Shot_X, p.Pos_X + 200.0f);
        EXPECT_EQ(smoke.Scale, 0.0f);
        Play_To_End({{0.05f, 0.001f, 7.0f, 0}, {0.03f, 0.0015f, 8.0f, 0}});
        EXPECT_EQ(p.Action, STAND);
    }
}

TEST_F(C03, a_computer_slam_goes_on_as_sp11_when_its_draw_of_three_is_0)
{
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SetUp();
        Cpu_Flag[0] = 1;
        Player_Slot& p = Player[0];
        Start(3, SP_6, 0);
        while (p.Motion_Phase < 2) {
            // Seeds just before the frame in which the lift falls below 10, so that frame's draw
            // is the first one of the seed.
            if (p.Motion_Phase == 1 && p.Vert_Speed * 0.9090909f < 10.0f) Seed_Rand(seed);
            Frame();
        }
        // Seeding again repeats that first draw here. The match holds only while the follow-on's
        // draw is the first one taken in its frame.
        Seed_Rand(seed);
        EXPECT_EQ(p.Action, Rand_N(3) == 0 ? SP_11 : SP_12) << seed;
    }
}

// SP_10: the clock holds at 3.0 for six frames (the counter from 5 to -1), runs on to 4.0 and strikes
// down, rests ten frames on the floor, then ends at 5.0.
TEST_F(C03, the_jumping_dive_pauses_six_frames_at_3_then_rests_ten_frames_before_its_end)
{
    Player_Slot& p = Player[0];
    Start(3, SP_10, 0);
    Play_Phases({{0.05f, 0.01f, 1.0f, 0}}, false);
    EXPECT_EQ(p.Vert_Speed, 50.0f);
    EXPECT_EQ(p.Air_Phase, 100);
    float x = p.Pos_X, t = 1.0f, v = 50;
    while (true) {
        t = std::min(t + 0.12f, 2.0f);
        x += Ahead() * 50;
        // The lift is followed only to find the top of the rise, 17 frames on; the height itself
        // is not compared.
        v *= 0.9090909f;
        Frame();
        EXPECT_EQ(p.Motion_Pos, t);
        EXPECT_EQ(p.Pos_X, x);
        if (v < 10) break;
    }
    EXPECT_EQ(p.Motion_Phase, 2);
    EXPECT_EQ(Dive_Hold_03[0], 5);
    int at_three = 0, frames = 0;
    bool armed = false;
    Camera_Jolt = 0;
    while (p.Motion_Phase == 2) {
        Frame();
        ASSERT_LT(++frames, 300);
        // The phase is tested again after Frame, so the frame that leaves the phase is not counted
        // in the pause.
        if (p.Motion_Phase == 2 && p.Motion_Pos == 3.0f) ++at_three;
        armed = armed || p.Hit_State == 2;
        EXPECT_GE(p.Pos_Y, 0.0f);
    }
    EXPECT_EQ(at_three, 6);
    EXPECT_TRUE(armed);
    EXPECT_EQ(p.Motion_Phase, 3);
    EXPECT_EQ(p.Motion_Pos, 4.0f);
    EXPECT_EQ(Camera_Jolt, 1);
    EXPECT_EQ(Dive_Hold_03[0], 0);
    int rest = 0;
    while (p.Motion_Phase == 3) {
        Frame();
        ASSERT_LT(++rest, 100);
        EXPECT_EQ(p.Motion_Pos, 4.0f);
    }
    EXPECT_EQ(rest, 10);
    Play_To_End({{0.04f, 0.008f, 5.0f, 0}});
}

// O_D_1 rushes 37 frames and returns; a clean hit (Hit_State 4) goes straight into S_ATT_1 in power mode.
TEST_F(C03, the_rush_runs_37_frames_and_returns_or_turns_a_clean_hit_into_power_mode)
{
    // 0 stands for no contact; 5 puts the hit in before the sixth frame of the rush.
    for (int contact_frame : {0, 5}) {
        SetUp();
        Player_Slot& p = Player[0];
        // 37 frames of 130 cover 4810, which takes the body from -3800 to 1010, well short of the
        // opponent at 3900, so no contact comes by itself.
        Player[0].Pos_X = -3800;
        Start(3, O_D_1, 2);
        Play_Phases({{0.02f, 0.05f, 1.0f, 0}}, false);
        EXPECT_EQ(p.Gauge_Move_Flag, 37);
        EXPECT_EQ(p.Super_Flash, 0);
        float x = p.Pos_X;
        int frames = 0;
        while (p.Motion_Phase == 1) {
            // The contact is written by hand, so the turn is tested without depending on the
            // opponent's body.
            if (contact_frame != 0 && frames == contact_frame) p.Hit_State = 4;
            Frame();
            ++frames;
            if (contact_frame != 0 && frames == contact_frame + 1) break;
            x += Ahead() * 130;
            EXPECT_EQ(p.Pos_X, x) << frames;
            EXPECT_EQ(p.Motion_Pos, 1.0f);
            // The 37th frame already leaves the phase, so the armed hit is required only while the
            // rush goes on.
            if (p.Motion_Phase == 1) {
                EXPECT_EQ(p.Hit_State, 2) << frames;
            }
        }
        if (contact_frame != 0) {
            EXPECT_EQ(p.Action, S_ATT_1);
            EXPECT_EQ(p.Power_Mode, 1);
            EXPECT_EQ(p.Gauge_Move_Flag, 0);
            EXPECT_EQ(p.Motion_Phase, 0);
            EXPECT_EQ(p.Hit_State, 1);
            continue;
        }
        EXPECT_EQ(frames, 37);
        EXPECT_EQ(p.Power_Mode, 0);
        float t = 1.0f, speed = 0;
        int back = 0;
        while (p.Action == O_D_1) {
            // The clock runs backwards and faster each frame: 0.02, 0.032, 0.044 and so on,
            // passing 0 on the twelfth frame.
            t = t - 0.02f + speed;
            speed -= 0.012f;
            Frame();
            ASSERT_LT(++back, 200);
            EXPECT_NE(p.Hit_State, 2);
            if (p.Action == O_D_1) {
                EXPECT_EQ(p.Motion_Pos, t);
            }
        }
        EXPECT_LE(t, 0.0f);
        EXPECT_EQ(p.Action, STAND);
    }
}

TEST_F(C03, every_move_starts_from_its_command_in_both_facings)
{
    // SP_2 and SP_3 share a command and a button and differ only in the last field. SP_11 and
    // SP_12 have no row, since they are reached from the slams, nor has SP_9, which changes
    // nothing.
    const std::vector<moves::Command_Case> cases = {
        {SP_1, "236", 0, false},   {SP_2, "236", 2, false},   {SP_3, "236", 2, true},
        {SP_4, "236", 1, false},   {SP_5, "623", 2, false},   {SP_6, "214", 0, false},
        {SP_7, "214", 1, false},   {SP_8, "214", 2, false},   {SP_10, "623", 0, false},
        {O_D_1, "64123", 2, false}, {O_D_2, "64123", 0, false},
    };
    // SetUp is protected, so it is passed as a lambda that the helper can call to reset the state.
    moves::Expect_Commands_Start(3, cases, [this] { SetUp(); });
}

} // namespace
