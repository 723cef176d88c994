// Character 8's moves: the win pose, the leaping dive whose hit lasts to the landing, the status
// projectile and the three traps, the air projectile, the charging rush with its ball; and each started
// from its command in both facings.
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

// Fixture for character 8: the rows start 6900 apart, which leaves room for the dive and the rush
// to run out without meeting the opponent. Play_To_End plays the recovery that closes a move, and
// Face_Left_Side gives the mirrored start.
class C08 : public Move_Test {
protected:
    void SetUp() override
    {
        Move_Test::SetUp();
        Player[0].Pos_X = -3000;
        Player[1].Pos_X = 3900;
    }
    // Must follow SetUp, which would undo it. The opponent is only moved to the other side; its
    // own facing and yaw stay as SetUp left them.
    void Face_Left_Side()
    {
        Player_Slot& p = Player[0];
        p.Pos_X = 3000;
        p.Facing = -1;
        p.Yaw = fight::Face_Left;
        Player[1].Pos_X = -3900;
    }
    static float Ahead() { return std::sin(-Player[0].Yaw); }
    // Plays the rest of a phase that ends the move at its bound.
    void Play_To_End(const Phase& last)
    {
        Player_Slot& p = Player[0];
        const int action = p.Action;
        // Counted from the clock and speed the row has now, so the phase that leads into the
        // recovery must already be over.
        const int frames = moves::Frames_To(last, p.Motion_Pos, p.Motion_Speed);
        for (int n = 1; n < frames; ++n) {
            Frame();
            ASSERT_EQ(p.Action, action);
            // The recovery must stay free of an active hit up to its last frame.
            ASSERT_NE(p.Hit_State, 2);
        }
        Frame();
        EXPECT_EQ(p.Action, STAND);
    }
};

TEST_F(C08, the_win_pose_plays_to_2_then_holds_93_frames)
{
    Player_Slot& p = Player[0];
    p.Char_No = p.Table_Char = 8;
    p.Action = WIN_0;
    p.Win_Pose_State = 2;
    // 2.0 is crossed on frame 67 (66 steps give 1.98), which makes 67 + 93 = 160 frames in all.
    const int play = moves::Frames_To({0.03f, 0, 2.0f, 0});
    int frames = 0;
    while (p.Win_Pose_State != 3 && frames < 1000) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, play + 93);
    EXPECT_EQ(p.Motion_Pos, 2.0f);
}

// The dive's hit, once armed, stays active past its close through the descent; the landing clears it.
TEST_F(C08, the_leaping_dive_keeps_its_hit_from_arming_to_the_landing)
{
    Player_Slot& p = Player[0];
    Start(8, SP_1, 2);
    const Attack_Data_Record& r = Attack_Row(8, SP_1);
    Clock clock;
    float x = p.Pos_X, y = 0, v = 0;
    int phase = 0, hit = 1, frames = 0, past_close = 0;
    // The expected hit: it arms only from 1, and once armed it is cleared here only by a clock
    // that stands before Open_1. Past Close_1 neither branch acts, which is how the hit outlasts
    // its window.
    auto window = [&] {
        if (clock.t >= r.Open_1 && clock.t <= r.Close_1) {
            if (hit == 1) hit = 2;
        } else if (clock.t < r.Open_1 && hit == 2) {
            hit = 0;
        }
    };
    Camera_Jolt = 0;
    while (phase < 3) {
        // The take-off frame runs phase 1 too.
        if (phase == 0 && clock.Advance({0.04f, 0.01f, 1.0f, 0})) {
            phase = 1;
            // A speed of 50 shrinks by a factor of 1.1 and drops below 10 on the seventeenth
            // frame, about 441 up. The descent from there takes 18 frames, so the dive covers 35 *
            // 90 = 3150.
            v = 50;
        }
        if (phase == 1) {
            x += Ahead() * 90;
            y += v;
            v *= 0.9090909f;
            if (v < 10) {
                v = 10;
                phase = 2;
            }
            // On the way up the clock moves before the window is checked; on the way down the
            // check comes first and sees the previous frame's clock. Swapping either order could
            // shift the frame in which the hit arms.
            clock.Advance({0.1f, 0.01f, 2.0f, 0});
            window();
        } else if (phase == 2) {
            y -= v;
            v *= 1.1f;
            x += Ahead() * 90;
            window();
            clock.Advance({0.05f, 0.01f, 3.0f, 0});
            if (y < 0) {
                if (hit == 2) hit = 0;
                y = 0;
                // The landing sets the clock to 3.0 with no speed wherever the descent had brought
                // it, so the recovery has the same length for any height.
                clock = {3.0f, 0};
                phase = 3;
            }
        }
        Frame();
        ASSERT_LT(++frames, 300);
        ASSERT_EQ(p.Action, SP_1);
        EXPECT_EQ(p.Pos_X, x) << frames;
        EXPECT_EQ(p.Pos_Y, y) << frames;
        EXPECT_EQ(p.Motion_Pos, clock.t) << frames;
        EXPECT_EQ(p.Motion_Phase, phase) << frames;
        EXPECT_EQ(p.Hit_State, hit) << frames;
        EXPECT_EQ(p.Air_Phase, phase == 3 ? 0 : 100);
        // Counts the frames in which the hit lives on past Close_1. If there were none, the loop
        // would prove nothing about that rule.
        if (hit == 2 && clock.t > r.Close_1) ++past_close;
    }
    EXPECT_GT(past_close, 0);
    EXPECT_EQ(Camera_Jolt, 1);
    Play_To_End({0.02f, 0.005f, 5.0f, 0});
}

// SP_2's shot leaves ahead of the body in slot 0; the traps start in slot 1 at the hand in state -1
// with their variant in Shot_Count. Both carry the status effect.
TEST_F(C08, the_status_shot_and_the_traps_fill_their_slot_on_the_crossing)
{
    struct Case {
        int action, button, slot, state;
        float half_w, half_h, speed, damage;
        // The expected Shot_Count: 77 is the mark written before the start, which SP_2 must leave
        // alone, and 0 to 2 are the variants the traps write.
        int count;
    } const cases[] = {
        {SP_2, 0, 0, 1, 200, 200, 30, 25, 77},
        {SP_3, 0, 1, -1, 350, 300, 0, 35, 0},
        {SP_4, 1, 1, -1, 350, 300, 0, 35, 1},
        {SP_5, 2, 1, -1, 350, 300, 0, 35, 2},
    };
    for (const Case& c : cases) {
        for (int facing : {1, -1}) {
            SetUp();
            if (facing == -1) Face_Left_Side();
            Player_Slot& p = Player[0];
            p.Pos_Z = 8;
            // The hand is put 60 from the body on the same side for both facings, so a place taken
            // from the hand cannot be mistaken for one 100 ahead of the body.
            Bone_World[0][8].m[3][0] = p.Pos_X + 60;
            Bone_World[0][8].m[3][1] = 700;
            Shot_Object& s = Shot_Pool[0][c.slot];
            s.Shot_Count = 77; // SP_2 leaves it as it was
            s.Clash_Kind = 3;
            Start(8, c.action, c.button);
            // Plays the one phase up to its crossing. The callback is empty because only the state
            // after the crossing is of interest.
            moves::Play({{0.04f, 0.02f, 2.0f, 0}}, 0, [](int, bool) {});
            EXPECT_EQ(p.Hit_State, 0);
            EXPECT_EQ(s.Shot_State, c.state);
            EXPECT_EQ(s.Shooter, 8);
            EXPECT_EQ(s.Dir, facing);
            const float f = static_cast<float>(facing);
            // Facing right from -3000, SP_2's shot appears at -2900 and a trap at -2940; facing
            // left from 3000 they are at 2900 and 3060.
            EXPECT_EQ(s.Shot_X, c.action == SP_2 ? p.Pos_X + 100.0f * f : p.Pos_X + 60);
            EXPECT_EQ(s.Shot_Y, 700.0f);
            EXPECT_EQ(s.Shot_Z, 8.0f);
            EXPECT_EQ(s.Shot_Fade, 7.0f);
            EXPECT_EQ(s.Shot_Pulse, 0.0f);
            EXPECT_EQ(s.Shot_Growth, 7.0f);
            EXPECT_EQ(s.Half_W, c.half_w);
            EXPECT_EQ(s.Half_H, c.half_h);
            EXPECT_EQ(s.Angle, 0.0f);
            EXPECT_EQ(s.Drop_X, 0.0f);
            EXPECT_EQ(s.Speed, c.speed);
            EXPECT_EQ(s.Shot_Count, c.count);
            EXPECT_EQ(s.Guard, 2);
            EXPECT_EQ(s.Damage, c.damage);
            EXPECT_EQ(s.Chip, 2.0f);
            EXPECT_EQ(s.Launch, 0);
            EXPECT_EQ(s.Hit_Stop_Ms, 100);
            EXPECT_EQ(s.Aura, 1);
            EXPECT_EQ(s.Aura_Type, 1);
            EXPECT_EQ(s.Clash_Kind, 3);
            EXPECT_EQ(s.Knock, 2.0f);
            EXPECT_EQ(s.Straight, 0);
            // The recovery runs from 2.0 to 3.0 without a change of phase values, so the same call
            // serves all four moves.
            Play_To_End({0.005f, 0.002f, 3.0f, 0});
            Bone_World[0][8] = host::mat4{};
        }
    }
}

// O_D_1 from a jump: it lifts 5 a frame, steps forward, releases the four-hit shot from the hand and
// falls with the Vert_Speed of the jump it began in.
TEST_F(C08, the_air_projectile_lifts_fires_and_falls_with_the_jumps_speed)
{
    for (int facing : {1, -1}) {
        SetUp();
        if (facing == -1) Face_Left_Side();
        Player_Slot& p = Player[0];
        p.Air_Phase = 21;
        p.Pos_Y = 600;
        // Differs from the 10 that the dive's descent starts with, so the fall below shows that
        // the jump's own speed was kept.
        p.Vert_Speed = 12;
        p.Pos_Z = 2;
        Bone_World[0][7].m[3][0] = p.Pos_X + 70;
        Bone_World[0][7].m[3][1] = 900;
        Start(8, O_D_1, 2);
        float y = 600;
        // Only phase 0 lifts: it crosses 1.0 on its ninth frame, which brings the row from 600 to
        // 645. Phase 1 adds no height, since the fall is expected to start from this same y.
        moves::Play({{0.04f, 0.02f, 1.0f, 0}}, 0, [&](int, bool) {
            y += 5;
            EXPECT_EQ(p.Pos_Y, y);
            EXPECT_EQ(p.Air_Phase, 100);
        });
        moves::Play({{0.05f, 0.08f, 2.0f, 30}}, 1, [](int, bool) {});
        const Shot_Object& s = Shot_Pool[0][2];
        EXPECT_EQ(p.Super_Flash, 0);
        EXPECT_EQ(s.Shot_State, 1);
        EXPECT_EQ(s.Shooter, 8);
        EXPECT_EQ(s.Dir, facing);
        EXPECT_EQ(s.Shot_X, Bone_World[0][7].m[3][0]);
        // The shot appears 50 above the hand's 900, while its x is the hand's own.
        EXPECT_EQ(s.Shot_Y, 950.0f);
        EXPECT_EQ(s.Shot_Z, p.Pos_Z);
        EXPECT_EQ(s.Shot_Fade, 4.0f);
        EXPECT_EQ(s.Shot_Growth, 4.0f);
        EXPECT_EQ(s.Half_W, 600.0f);
        EXPECT_EQ(s.Half_H, 650.0f);
        EXPECT_EQ(s.Speed, 50.0f);
        EXPECT_EQ(s.Shot_Count, 31);
        EXPECT_EQ(s.Damage, 20.0f);
        EXPECT_EQ(s.Chip, 2.0f);
        EXPECT_EQ(s.Launch, 1);
        EXPECT_EQ(s.Aura, 1);
        EXPECT_EQ(s.Aura_Type, 1);
        EXPECT_EQ(s.Clash_Kind, 1);
        EXPECT_EQ(s.No_Gauge, 1);
        EXPECT_EQ(s.Hits_Left, 4);
        EXPECT_EQ(s.Knock, 1.2f);
        EXPECT_EQ(s.Straight, 0);
        float v = 12;
        int frames = 0;
        while (true) {
            // Drops of 12, 13.2 and so on use up the 645 on the twentieth frame. The frame that
            // goes below 0 lands, so its height is not compared.
            y -= v;
            v *= 1.1f;
            Frame();
            ASSERT_LT(++frames, 200);
            if (y < 0) break;
            EXPECT_EQ(p.Pos_Y, y);
            EXPECT_LE(p.Motion_Pos, 3.0f);
        }
        EXPECT_EQ(p.Action, BLEND);
        EXPECT_EQ(p.Blend_Step, 0.007f);
        Bone_World[0][7] = host::mat4{};
    }
}

// O_D_2: the ball appears between the hands at the end of phase 1, follows them through phase 2 and
// bursts when phase 2 ends; the rush strikes in its window.
TEST_F(C08, the_charging_rush_holds_its_ball_between_the_hands_and_bursts_it)
{
    Player_Slot& p = Player[0];
    Start(8, O_D_2, 2);
    // This move uses slot 3, apart from the shot of O_D_1 in slot 2 and the slots 0 and 1 of the
    // other moves.
    Shot_Object& ball = Shot_Pool[0][3];
    const Attack_Data_Record& r = Attack_Row(8, O_D_2);
    // Two hands at different places, so that the ball's centre can be told from either one: (100 +
    // 300) / 2 = 200 across and (500 + 700) / 2 = 600 up.
    Bone_World[0][7].m[3][0] = 100;
    Bone_World[0][8].m[3][0] = 300;
    Bone_World[0][7].m[3][1] = 500;
    Bone_World[0][8].m[3][1] = 700;
    bool armed = false;
    Camera_Jolt = 0;
    moves::Play({{0.05f, 0.01f, 1.0f, 100}, {0.04f, 0.075f, 2.0f, 80}, {0.04f, 0.075f, 3.0f, 40}}, 0,
                [&](int phase, bool crossed) {
                    if (phase == 0) {
                        EXPECT_EQ(ball.Shot_State, 0);
                    }
                    if (phase == 1 && crossed) {
                        EXPECT_EQ(Camera_Jolt, 1);
                        EXPECT_EQ(ball.Shot_State, 1);
                        EXPECT_EQ(ball.Shot_X, 200.0f);
                        EXPECT_EQ(ball.Shot_Y, 600.0f);
                        EXPECT_EQ(ball.Shot_Z, 0.0f);
                        EXPECT_EQ(ball.Half_W, 500.0f);
                        EXPECT_EQ(ball.Half_H, 500.0f);
                        EXPECT_EQ(ball.Speed, 0.0f);
                        EXPECT_EQ(ball.Hits_Left, 2);
                        EXPECT_EQ(ball.Damage, 25.0f);
                        EXPECT_EQ(ball.Launch, 1);
                        // Cleared after the first jolt, so that the 1 expected at the end of phase
                        // 2 has to come from the burst.
                        Camera_Jolt = 0;
                    }
                    if (phase == 2) {
                        // The hands move on; the ball follows them on the next frame.
                        EXPECT_EQ(ball.Shot_X, 0.5f * (Bone_World[0][7].m[3][0] + Bone_World[0][8].m[3][0]));
                        // Moves one hand after the check, so the next frame must find the ball 25
                        // further on: 200 in the first frame of phase 2, then 225, then 250.
                        Bone_World[0][8].m[3][0] += 50;
                    }
                    if (phase == 2 && crossed) {
                        // The burst is a change of state in the same slot; the ball still sits
                        // between the hands in that frame.
                        EXPECT_EQ(ball.Shot_State, 100);
                        EXPECT_EQ(Camera_Jolt, 1);
                    }
                    const float t = p.Motion_Pos;
                    // The strike is looked for in phase 1 only, while the check below holds in any
                    // phase once the clock is past Close_1.
                    if (phase == 1 && t >= r.Open_1 && t <= r.Close_1) {
                        EXPECT_EQ(p.Hit_State, 2);
                        armed = true;
                    }
                    if (t > r.Close_1) {
                        EXPECT_NE(p.Hit_State, 2);
                    }
                });
    EXPECT_TRUE(armed);
    // With a step of 0 the recovery starts from rest and gains 0.0065 of speed a frame until it
    // reaches 4.0.
    Play_To_End({0, 0.0065f, 4.0f, 0});
    Bone_World[0][7] = Bone_World[0][8] = host::mat4{};
}

TEST_F(C08, every_move_starts_from_its_command_in_both_facings)
{
    // Only O_D_1 carries the mark for a start in the air. SP_3, SP_4 and SP_5 share 214 and are
    // told apart by the button.
    const std::vector<moves::Command_Case> cases = {
        {SP_1, "236", 2, false},   {SP_2, "236", 0, false},   {SP_3, "214", 0, false},
        {SP_4, "214", 1, false},   {SP_5, "214", 2, false},   {O_D_1, "63214", 2, true},
        {O_D_2, "64123", 2, false},
    };
    moves::Expect_Commands_Start(8, cases, [this] { SetUp(); });
}

} // namespace
