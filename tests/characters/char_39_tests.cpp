// Character 39's moves: the floor projectiles, the air kicks, the air shots and the gauge rush with its
// wave and leap; and each started from its command in both facings.
#include "command_cases.h"
#include "move_fixture.h"

#include "../match/input_fixture.h"

namespace {

using moves::Clock;
using moves::Move_Test;
using moves::Phase;

// Holds the values that the floor shots, the air shots and the wave have in common, while size,
// speed, count and damage stay with each caller. Depth is compared with slot 0 as it stands now,
// so call it on the frame the shot appears, with the shooter in slot 0.
void Expect_Common_Shot(const Shot_Object& s, int facing)
{
    EXPECT_EQ(s.Shot_State, 1);
    EXPECT_EQ(s.Shooter, 39);
    EXPECT_EQ(s.Dir, facing);
    EXPECT_EQ(s.Shot_Z, Player[0].Pos_Z);
    EXPECT_EQ(s.Shot_Fade, 7.0f);
    EXPECT_EQ(s.Shot_Pulse, 0.0f);
    EXPECT_EQ(s.Shot_Growth, 7.0f);
    EXPECT_EQ(s.Guard, 2);
    EXPECT_EQ(s.Launch, 0);
    EXPECT_EQ(s.Hit_Stop_Ms, 100);
    EXPECT_EQ(s.Aura, 0);
    EXPECT_EQ(s.Aura_Type, 2);
    EXPECT_EQ(s.Knock, 2.0f);
    EXPECT_EQ(s.Straight, 1);
    EXPECT_EQ(s.Shot_Alpha, 1.0f);
}

// Position, facing and yaw have to change together: the expected travel is worked out from the yaw
// and the spawn offsets from the facing. The opponent moves to the far left so that the player
// still faces him.
void Face_Left(Player_Slot& p)
{
    p.Pos_X = 500;
    p.Facing = -1;
    p.Yaw = fight::Face_Left;
    Player[1].Pos_X = -2000;
}

// The throw keeps the motion's speed through its crossing at 1.5: the clock runs on from there.
TEST_F(Move_Test, c39_floor_shots_leave_at_1_5_at_height_100_in_three_speeds)
{
    struct Case {
        int action;
        float speed;
        int count, hits_left;
        float power;
    } const cases[] = {{SP_1, 60, 62, 0, 30}, {SP_2, 45, 25, 1, 25}, {SP_3, 30, 18, 2, 20}};
    for (int facing : {1, -1}) {
        for (const Case& c : cases) {
            // All the cases run inside one test, so the fixture is set up again by hand before
            // each of them.
            SetUp();
            Player_Slot& p = Player[0];
            if (facing == -1) Face_Left(p);
            // A depth other than zero, so that the depth check on the shot cannot pass by
            // comparing two zeros.
            p.Pos_Z = 5;
            Shot_Pool[0][0].Shot_Tilt = 12; // not written by this spawn: kept
            Start(39, c.action);
            Clock clock;
            int frames = 0;
            while (true) {
                // The position takes the old speed and only then does the speed grow; exact
                // comparison needs this same order. The clock goes 0.08, 0.176, 0.288 and so on,
                // and the tenth frame gives 1.52, the first value past 1.5.
                clock.t = clock.t + clock.v + 0.08f;
                clock.v += 0.016f;
                Frame();
                ASSERT_LT(++frames, 200);
                // Leaves before the comparison, because on the crossing frame the move holds 1.5
                // and not the 1.52 that was reached. The speed, about 0.16 by then, is not cut
                // back.
                if (clock.t >= 1.5f) break;
                EXPECT_EQ(p.Motion_Pos, clock.t);
            }
            clock.t = 1.5f;
            EXPECT_EQ(p.Motion_Phase, 1);
            EXPECT_EQ(p.Motion_Pos, 1.5f);
            EXPECT_EQ(p.Motion_Speed, clock.v);
            EXPECT_EQ(p.Hit_State, 0);
            const Shot_Object& s = Shot_Pool[0][0];
            Expect_Common_Shot(s, facing);
            EXPECT_EQ(s.Shot_X, p.Pos_X + static_cast<float>(facing) * 200.0f);
            EXPECT_EQ(s.Shot_Y, 100.0f);
            EXPECT_EQ(s.Half_W, 350.0f);
            EXPECT_EQ(s.Half_H, 400.0f);
            EXPECT_EQ(s.Speed, c.speed);
            EXPECT_EQ(s.Shot_Count, c.count);
            EXPECT_EQ(s.Hits_Left, c.hits_left);
            EXPECT_EQ(s.Damage, c.power);
            EXPECT_EQ(s.Chip, 3.0f);
            EXPECT_EQ(s.Shot_Tilt, 12.0f);
            // Phase 1 starts from 1.5 with the speed reached, then phase 2 ends the move at 3.0.
            const Phase rest[2] = {{0.08f, 0.016f, 2.0f, 0}, {0, 0.008f, 3.0f, 0}};
            // The same clock runs on through both phases, so the first one begins with the speed
            // left by the throw. On a crossing frame the phase number has already moved on, hence
            // 2 + i there. The last crossing ends the move, so its clock and phase are not
            // compared.
            for (int i = 0; i < 2; ++i) {
                bool crossed = false;
                while (!crossed) {
                    crossed = clock.Advance(rest[i]);
                    Frame();
                    ASSERT_LT(++frames, 400);
                    if (crossed && i == 1) break;
                    EXPECT_EQ(p.Motion_Pos, clock.t);
                    EXPECT_EQ(p.Motion_Phase, crossed ? 2 + i : 1 + i);
                    EXPECT_EQ(p.Hit_State, 0);
                }
            }
            EXPECT_EQ(p.Action, STAND);
        }
    }
}

// Keeps its own copy of clock, place, fall speed, phase and hit state, moves it one step ahead of
// each Frame() and then compares exactly. The float operations must therefore stay in the order
// used here.
TEST_F(Move_Test, c39_air_kicks_trail_the_foot_strike_in_their_window_then_fall_and_land)
{
    struct Case {
        int action;
        // These two belong to the kick itself; the wind-up has the same rates in all three moves.
        float accel, bound;
        bool keeps_clock; // the wind-up runs on into the kick without stopping the clock
    } const cases[] = {{SP_4, 0.05f, 2.0f, false}, {SP_5, 0.05f, 2.0f, false}, {SP_6, 0.005f, 3.0f, true}};
    for (int facing : {1, -1}) {
        for (const Case& c : cases) {
            SetUp();
            Player_Slot& p = Player[0];
            if (facing == -1) Face_Left(p);
            p.Air_Phase = 21;
            p.Pos_Y = 900;
            Start(39, c.action);
            const Attack_Data_Record& r = Attack_Row(39, c.action);
            // Gives the sign of forward travel, so one set of distances serves both facings.
            const float s = std::sin(-p.Yaw);
            Clock clock;
            float x = p.Pos_X, y = 900, v = 0;
            int phase = 0, hit = 1, frames = 0, armed_frames = 0;
            while (true) {
                // The phase at the start of the frame picks the branch. The frame that crosses out
                // of the wind-up thus still travels 20, and the next one is the first to travel
                // 25.
                const int was = phase;
                if (was == 0) {
                    x += s * 20;
                    if (c.keeps_clock) {
                        // Nothing is cut back at 1.0 here: the sixth frame stands at 0.99, the
                        // seventh at 1.33 with speed 0.35, and the kick goes on from both values.
                        clock.t = clock.t + clock.v + 0.04f;
                        clock.v += 0.05f;
                        if (clock.t >= 1.0f) phase = 1;
                    } else if (clock.Advance({0.04f, 0.05f, 1.0f, 0})) {
                        phase = 1;
                    }
                } else if (was == 1) {
                    x += s * 25;
                    if (clock.Advance({0.04f, c.accel, c.bound, 0})) {
                        phase = 2;
                        // Set on the crossing but first used a frame later, so the drops are 10,
                        // 11, 12.1 and so on. From 900 the floor is passed on the 25th falling
                        // frame.
                        v = 10;
                    }
                    // Tested with the clock after its step, both ends included. State 1 waits for
                    // the window, 2 can strike and 0 is spent; nothing here goes from 0 back to 1,
                    // so a kick has one strike.
                    if (clock.t >= r.Open_1 && clock.t <= r.Close_1) {
                        if (hit == 1) hit = 2;
                    } else if (hit == 2) {
                        hit = 0;
                    }
                } else {
                    x += s * 15;
                    y -= v;
                    v *= 1.1f;
                    // In the fall the motion plays backwards, gaining speed each frame, and is
                    // then held at 0 with its speed cleared until the landing.
                    clock.t = clock.t - 0.04f + clock.v;
                    clock.v -= 0.005f;
                    if (clock.t <= 0) clock = {0, 0};
                    // Ends a strike that was still active when the kick reached its bound, so it
                    // does not carry into the fall.
                    if (hit == 2) hit = 0;
                }
                Frame();
                ++frames;
                // On the landing frame the action has already changed, so that frame is judged by
                // the blend checks after the loop.
                if (y < 0) break;
                ASSERT_EQ(p.Action, c.action) << frames;
                EXPECT_EQ(p.Motion_Pos, clock.t) << c.action << " frame " << frames;
                EXPECT_EQ(p.Motion_Phase, phase) << frames;
                EXPECT_EQ(p.Pos_X, x) << frames;
                EXPECT_EQ(p.Pos_Y, y) << frames;
                EXPECT_EQ(p.Hit_State, hit) << frames;
                if (hit == 2) ++armed_frames;
                if (was == 1) {
                    EXPECT_EQ(p.Trail_Step, 4.0f);
                    EXPECT_EQ(p.Trail_Bone, 16);
                    EXPECT_EQ(p.Trail_Mode, 1);
                    EXPECT_EQ(p.Trail_Tex_Angle, 0.0f);
                    EXPECT_EQ(p.Trail_Angle_Offset, facing == 1 ? 0.0f : 180.0f);
                }
                ASSERT_LT(frames, 1000);
            }
            // Without this the test would also pass for a window that the clock steps over
            // entirely.
            EXPECT_GT(armed_frames, 0) << c.action;
            EXPECT_EQ(p.Action, BLEND);
            EXPECT_EQ(p.Blend_End_Mode, 9);
            EXPECT_EQ(p.Blend_Step, 0.008f);
        }
    }
}

// Follows each shot from its spawn through the rise and the fall. The three moves differ here only
// in the tilt of the shot.
TEST_F(Move_Test, c39_air_shots_are_aimed_level_or_down_then_the_row_drifts_back_and_up_and_lands)
{
    for (int facing : {1, -1}) {
        for (int action : {SP_7, SP_8, SP_9}) {
            SetUp();
            Player_Slot& p = Player[0];
            if (facing == -1) Face_Left(p);
            // Near enough that the drift back keeps within the rows' 2500 apart.
            Player[1].Pos_X = p.Pos_X + static_cast<float>(facing) * 1000.0f;
            p.Air_Phase = 21;
            p.Pos_Y = 500;
            // Bone 13 is put at a height other than the player's 500, so the check on Shot_Y can
            // tell which of the two the shot starts from.
            Bone_World[0][13].m[3][1] = 640;
            Start(39, action);
            while (p.Motion_Phase == 0) Frame();
            EXPECT_EQ(p.Motion_Pos, 1.8f);
            EXPECT_EQ(p.Hit_State, 0);
            const Shot_Object& s = Shot_Pool[0][2];
            Expect_Common_Shot(s, facing);
            EXPECT_EQ(s.Shot_X, p.Pos_X + static_cast<float>(facing) * 100.0f);
            EXPECT_EQ(s.Shot_Y, 640.0f);
            EXPECT_EQ(s.Half_W, 225.0f);
            EXPECT_EQ(s.Half_H, 250.0f);
            // Gives 0, -30 and -60 degrees for SP_7, SP_8 and SP_9, which relies on the three
            // action values being consecutive.
            EXPECT_EQ(s.Shot_Tilt, -30.0f * static_cast<float>(action - SP_7));
            EXPECT_EQ(s.Speed, 60.0f);
            EXPECT_EQ(s.Shot_Count, 62);
            EXPECT_EQ(s.Hits_Left, 0);
            EXPECT_EQ(s.Damage, 25.0f);
            EXPECT_EQ(s.Chip, 2.0f);
            // Up 10 and back 15 a frame after the shot, then back 15 a frame in the fall.
            const float back = std::sin(-p.Yaw) * -15.0f;
            // Place and speed are read back from the player after the shot, so whatever he did
            // before it does not enter the comparison.
            float x = p.Pos_X, y = p.Pos_Y;
            Clock clock{1.8f, p.Motion_Speed};
            bool crossed = false;
            while (!crossed) {
                crossed = clock.Advance({0.04f, 0.008f, 2.0f, 0});
                x += back;
                y += 10;
                Frame();
                EXPECT_EQ(p.Pos_X, x);
                EXPECT_EQ(p.Pos_Y, y);
                EXPECT_EQ(p.Motion_Pos, clock.t);
            }
            EXPECT_EQ(p.Vert_Speed, 10.0f);
            float v = 10;
            int frames = 0;
            while (y >= 0) {
                x += back;
                // The result of the crossing is not used: this phase ends at the floor, not at
                // 3.0.
                clock.Advance({0, 0.008f, 3.0f, 0});
                y -= v;
                v *= 1.1f;
                Frame();
                ASSERT_LT(++frames, 500);
                if (y < 0) break;
                EXPECT_EQ(p.Pos_X, x);
                EXPECT_EQ(p.Pos_Y, y);
                EXPECT_EQ(p.Motion_Pos, clock.t);
            }
            EXPECT_EQ(p.Action, BLEND);
            EXPECT_EQ(p.Blend_Step, 0.008f);
            // Put back so that the planted height is not left behind for the next case or test.
            Bone_World[0][13] = host::mat4{};
        }
    }
}

// The rush arms its hit from its sixth frame on and re-arms it every frame, so each frame inside the
// window can strike; then the wave and the leap backward.
TEST_F(Move_Test, c39_the_rush_strikes_on_every_frame_of_its_window_sends_the_wave_and_leaps_back)
{
    Player_Slot& p = Player[0];
    p.Pos_X = -3000;
    Player[1].Pos_X = 3900;
    p.Pos_Z = 3;
    Bone_World[0][0].m[3][1] = 450;
    Start(39, O_D_1);
    const Attack_Data_Record& r = Attack_Row(39, O_D_1);
    Clock clock;
    int frames = 0, strikes = 0, want = 0;
    float x = p.Pos_X;
    const float s = std::sin(-p.Yaw);
    while (p.Motion_Phase == 0) {
        clock.Advance({0, 0.05f, 2.0f, 0});
        x += s * 60;
        Frame();
        ++frames;
        EXPECT_EQ(p.Air_Phase, 100);
        EXPECT_EQ(p.Pos_X, x);
        EXPECT_EQ(p.Motion_Pos, clock.t);
        // Worked out from the test's own clock rather than from Hit_State, so the count of wanted
        // strikes is independent of the count of seen ones.
        const bool inside = clock.t >= r.Open_1 && clock.t <= r.Close_1;
        if (inside && frames >= 6) ++want;
        if (frames < 6) {
            EXPECT_NE(p.Hit_State, 2) << frames;
        }
        if (p.Hit_State == 2) {
            ++strikes;
            EXPECT_EQ(p.Super_Flash, 0);
            EXPECT_EQ(p.Att_Damage, r.Damage);
            // Contact is faked by hand. The next frame has to arm the hit again by itself; if it
            // did not, strikes would stop at one and fall short of want.
            p.Hit_State = 4; // contact
        }
    }
    EXPECT_EQ(strikes, want);
    // Makes sure the window covers several frames from the sixth on, since a single strike would
    // say nothing about re-arming.
    EXPECT_GE(want, 4);
    // The delay counts down once a frame and runs on below zero: a rush of ten frames leaves it at
    // -4.
    EXPECT_EQ(Arm_Delay_39[0], 6 - frames);
    while (p.Motion_Phase == 1) {
        // Cleared before each frame, so the value checked after the loop can only come from the
        // last one, when the wave leaves.
        Camera_Jolt = 0;
        x += s * 50;
        Frame();
        EXPECT_EQ(p.Pos_X, x);
        EXPECT_NE(p.Hit_State, 2);
    }
    EXPECT_EQ(Camera_Jolt, 1);
    EXPECT_EQ(p.Vert_Speed, 80.0f);
    const Shot_Object& wave = Shot_Pool[0][1];
    Expect_Common_Shot(wave, 1);
    EXPECT_EQ(wave.Shot_X, x + 200.0f);
    EXPECT_EQ(wave.Shot_Y, 500.0f);
    EXPECT_EQ(wave.Half_W, 850.0f);
    EXPECT_EQ(wave.Half_H, 800.0f);
    EXPECT_EQ(wave.Speed, 30.0f);
    EXPECT_EQ(wave.Shot_Count, 18);
    EXPECT_EQ(wave.Hits_Left, 2);
    EXPECT_EQ(wave.Damage, 20.0f);
    EXPECT_EQ(wave.Chip, 3.0f);
    EXPECT_EQ(wave.Clash_Kind, 1);
    EXPECT_EQ(wave.No_Gauge, 1);
    // The opponent comes near, so that the leap back stays within the rows' 2500 apart.
    Player[1].Pos_X = x + 600;
    // The leap: up at 80 shrinking to 10 while drifting back 40, then down growing by 1.1 drifting
    // back 30, ending standing on the floor.
    float y = 0, v = 80;
    bool rising = true;
    frames = 0;
    while (true) {
        if (rising) {
            x -= s * 40;
            y += v;
            // The step is added before it shrinks by 1/1.1. It drops below 10 on the 22nd frame,
            // about 772 up, and is raised to exactly 10 for the fall. The turning frame still
            // rises but already reports phase 3.
            v *= 0.9090909f;
            if (v < 10) {
                v = 10;
                rising = false;
            }
        } else {
            x -= s * 30;
            y -= v;
            v *= 1.1f;
        }
        Frame();
        ASSERT_LT(++frames, 500);
        // Compared before leaving the loop, because the landing frame still drifts back; its
        // height is put to 0 instead and is checked below.
        EXPECT_EQ(p.Pos_X, x) << frames;
        if (y < 0) break;
        EXPECT_EQ(p.Pos_Y, y) << frames;
        EXPECT_EQ(p.Motion_Phase, rising ? 2 : 3) << frames;
    }
    EXPECT_EQ(p.Action, STAND);
    EXPECT_EQ(p.Pos_Y, 0.0f);
    EXPECT_EQ(p.Air_Phase, 0);
    Bone_World[0][0] = host::mat4{};
}

TEST_F(Move_Test, c39_every_move_starts_from_its_command_in_both_facings)
{
    // The floor shots and the air shots share the 236 motion and the same three numbers, so the
    // last flag, true for the air moves, is what tells SP_1 from SP_7.
    const std::vector<moves::Command_Case> cases = {
        {SP_1, "236", 0, false}, {SP_2, "236", 1, false}, {SP_3, "236", 2, false}, {SP_4, "214", 0, true},
        {SP_5, "214", 1, true},  {SP_6, "214", 2, true},  {SP_7, "236", 0, true},  {SP_8, "236", 1, true},
        {SP_9, "236", 2, true},  {O_D_1, "64123", 2, false},
    };
    moves::Expect_Commands_Start(39, cases, [this] { SetUp(); });
}

} // namespace
