// Character 4's moves: the planted thrust with its re-armed hit, the diving jump, the lunge, the
// projectile from the hand, the steerable flurry; and each started from its command in both facings.
#include "command_cases.h"
#include "move_fixture.h"

#include "../match/input_fixture.h"

#include <cmath>
#include <string>

namespace {

using moves::Clock;
using moves::Move_Test;
using moves::Phase;

// Checks moves frame by frame against values worked out in the tests, using the same exact float
// steps as the move. The thrust and the flurry keep their progress in per-player counters outside
// the player slot, so SetUp clears those as well as placing the two bodies; a count left by an
// earlier case would shorten or lengthen the next one. Tests that loop over facings or actions
// call SetUp again for each case.
class C04 : public Move_Test {
protected:
    void SetUp() override
    {
        Move_Test::SetUp();
        Player[0].Pos_X = -3000;
        Player[1].Pos_X = 3900;
        Cycle_Count_04[0] = Rearm_Count_04[0] = 0;
    }
    static float Ahead() { return std::sin(-Player[0].Yaw); }
};

TEST_F(C04, win_poses_change_nothing)
{
    for (int action : {WIN_0, WIN_1}) {
        SetUp();
        Player_Slot& p = Player[0];
        p.Char_No = p.Table_Char = 4;
        p.Action = action;
        p.Motion_Pos = 0.25f;
        Frame();
        EXPECT_EQ(p.Action, action);
        EXPECT_EQ(p.Motion_Pos, 0.25f);
    }
}

// Ten frames at the thrust pose, stepping 20 each; a hit that has landed (contact, Hit_State 3) is
// armed again on the third, sixth and ninth of them.
TEST_F(C04, the_thrust_holds_ten_frames_and_re_arms_its_hit_every_third)
{
    Player_Slot& p = Player[0];
    Start(4, SP_1, 0);
    const int rise = moves::Frames_To({0.04f, 0.005f, 2.0f, 0});
    // Stops one frame short of the pose, because the frame that reaches it already steps and arms
    // and is checked on its own.
    for (int n = 1; n < rise; ++n) {
        Frame();
        ASSERT_LT(p.Motion_Pos, 2.0f);
        ASSERT_EQ(p.Hit_State, 1);
    }
    // The frame that reaches the pose is the first at it: it steps and arms.
    float x = p.Pos_X + Ahead() * 20;
    Frame();
    EXPECT_EQ(p.Pos_X, x);
    std::vector<int> armed;
    if (p.Hit_State == 2) armed.push_back(1);
    // Contact is written by hand after each look at the state, so a later 2 can only be a fresh
    // arming.
    p.Hit_State = 3;
    EXPECT_EQ(Cycle_Count_04[0], 9);
    for (int n = 2; p.Motion_Phase == 0; ++n) {
        Frame();
        x += Ahead() * 20;
        ASSERT_LE(n, 10);
        EXPECT_EQ(p.Motion_Pos, 2.0f);
        EXPECT_EQ(p.Pos_X, x);
        if (p.Hit_State == 2) armed.push_back(n);
        // The tenth frame leaves the phase, so its state is kept as the move left it and the rest
        // is checked from there.
        if (p.Motion_Phase == 0) p.Hit_State = 3;
        // The counter reads 9 after the first frame at the pose and 0 after the tenth, which is
        // the one that leaves the phase.
        EXPECT_EQ(Cycle_Count_04[0], 10 - n);
    }
    // The 1 is the first arming, on the frame that reaches the pose; the other three follow
    // contact.
    EXPECT_EQ(armed, (std::vector<int>{1, 3, 6, 9}));
    const int rest = moves::Frames_To({0.005f, 0.002f, 3.0f, 0}, 2.0f, 0);
    for (int n = 1; n < rest; ++n) {
        Frame();
        EXPECT_NE(p.Hit_State, 2);
        ASSERT_EQ(p.Action, SP_1);
    }
    Frame();
    EXPECT_EQ(p.Action, STAND);
}

TEST_F(C04, the_diving_jump_rises_then_dives_60_a_frame_with_its_hit_and_lands)
{
    Player_Slot& p = Player[0];
    // The air phase and height are set before Start, because this move begins in the air.
    p.Air_Phase = 21;
    p.Pos_Y = 200;
    Start(4, SP_2, 2);
    Clock clock;
    float x = p.Pos_X, y = 200, v = 40;
    bool crossed = false;
    while (!crossed) {
        crossed = clock.Advance({0.06f, 0.008f, 2.0f, 0});
        // The fixed 8 and the lift are added separately, as one sum could round differently and
        // fail the exact check.
        y += 8;
        x += Ahead() * 20;
        y += v;
        v *= 0.9090909f;
        // The clock ends this rise, not the lift. The 10 is written after the lift has moved the
        // body, so it does not change this frame's height.
        if (crossed) v = 10;
        Frame();
        ASSERT_EQ(p.Action, SP_2);
        EXPECT_EQ(p.Air_Phase, 100);
        EXPECT_EQ(p.Pos_X, x);
        EXPECT_EQ(p.Pos_Y, y);
        EXPECT_EQ(p.Vert_Speed, v);
        EXPECT_EQ(p.Motion_Pos, clock.t);
    }
    EXPECT_EQ(p.Motion_Phase, 1);
    const Attack_Data_Record& r = Attack_Row(4, SP_2);
    while (true) {
        // The dive falls a fixed 60 a frame and does not use the speed of 10 left by the rise.
        y -= 60;
        x += Ahead() * 80;
        Frame();
        // The landing frame leaves before the checks, since the action has already become BLEND.
        if (y < 0) break;
        ASSERT_EQ(p.Action, SP_2);
        EXPECT_EQ(p.Pos_X, x);
        EXPECT_EQ(p.Pos_Y, y);
        EXPECT_EQ(p.Motion_Pos, 2.0f);
        EXPECT_EQ(p.Hit_State, 2);
        EXPECT_EQ(p.Att_Damage, r.Damage);
    }
    EXPECT_EQ(p.Action, BLEND);
    EXPECT_EQ(p.Blend_Step, 0.007f);
}

TEST_F(C04, the_lunge_and_the_projectile_run_their_phases)
{
    struct Case {
        int action, button;
        std::vector<Phase> phases;
    } const cases[] = {
        {SP_3, 1, {{0.05f, 0.01f, 1.0f, 20}, {0.04f, 0.075f, 2.0f, 80}, {0, 0.0065f, 3.0f, 0}}},
        {SP_4, 2, {{0.04f, 0.005f, 1.0f, 0}, {0.04f, 0.01f, 2.0f, 0}, {0.04f, 0.01f, 2.0f, 0}, {0.005f, 0.005f, 3.0f, 0}}},
    };
    for (const Case& c : cases) {
        SetUp();
        Start(4, c.action, c.button);
        const std::vector<int> frames = Play_Phases(c.phases);
        ASSERT_EQ(frames.size(), c.phases.size());
        // The projectile's third phase starts at its own bound and lasts one frame.
        if (c.action == SP_4) {
            EXPECT_EQ(frames[2], 1);
        }
    }
}

TEST_F(C04, the_lunge_arms_its_hit_in_its_window_and_clears_it_past_the_close)
{
    Player_Slot& p = Player[0];
    Start(4, SP_3, 1);
    const Attack_Data_Record& r = Attack_Row(4, SP_3);
    bool armed = false;
    while (p.Action == SP_3) {
        // Read before Frame, so the frame that crosses out of the strike is still judged as part
        // of it.
        const int phase = p.Motion_Phase;
        Frame();
        const float t = p.Motion_Pos;
        if (phase == 1 && t >= r.Open_1 && t <= r.Close_1) {
            EXPECT_EQ(p.Hit_State, 2) << t;
            armed = true;
        }
        if ((phase == 1 && t > r.Close_1) || phase == 2 || t < r.Open_1) {
            EXPECT_NE(p.Hit_State, 2) << t;
        }
    }
    // Without this, a window that the clock never entered would let the test pass with no hit
    // checked.
    EXPECT_TRUE(armed);
}

TEST_F(C04, the_projectile_leaves_ahead_of_the_hand_in_slot_2)
{
    for (int facing : {1, -1}) {
        SetUp();
        Player_Slot& p = Player[0];
        if (facing == -1) {
            p.Pos_X = 3000;
            p.Facing = -1;
            p.Yaw = fight::Face_Left;
            Player[1].Pos_X = -3900;
        }
        p.Pos_Z = 4;
        Bone_World[0][7].m[3][0] = p.Pos_X + 50;
        Bone_World[0][7].m[3][1] = 640;
        Shot_Object& s = Shot_Pool[0][2];
        s.Clash_Kind = 6; // not written: kept
        Start(4, SP_4, 2);
        while (p.Motion_Phase < 2) Frame();
        EXPECT_EQ(p.Hit_State, 0);
        EXPECT_EQ(s.Shot_State, 1);
        EXPECT_EQ(s.Shooter, 4);
        EXPECT_EQ(s.Dir, facing);
        // The bone is a world position, so its 50 is not mirrored; only the 100 follows the
        // facing. That gives -2850 facing 1 and 2950 facing -1.
        EXPECT_EQ(s.Shot_X, p.Pos_X + 50 + 100.0f * static_cast<float>(facing));
        EXPECT_EQ(s.Shot_Y, 640.0f);
        EXPECT_EQ(s.Shot_Z, 4.0f);
        EXPECT_EQ(s.Shot_Fade, 4.0f);
        EXPECT_EQ(s.Shot_Pulse, 0.0f);
        EXPECT_EQ(s.Shot_Growth, 4.0f);
        EXPECT_EQ(s.Half_W, 200.0f);
        EXPECT_EQ(s.Half_H, 200.0f);
        EXPECT_EQ(s.Angle, 0.0f);
        EXPECT_EQ(s.Shot_Tilt, 0.0f);
        EXPECT_EQ(s.Speed, 40.0f);
        EXPECT_EQ(s.Shot_Count, 62);
        EXPECT_EQ(s.Shot_Count_Max, 0);
        EXPECT_EQ(s.Guard, 2);
        EXPECT_EQ(s.Damage, 30.0f);
        EXPECT_EQ(s.Chip, 3.0f);
        EXPECT_EQ(s.Launch, 0);
        EXPECT_EQ(s.Hit_Stop_Ms, 100);
        EXPECT_EQ(s.Aura, 0);
        EXPECT_EQ(s.Aura_Type, 2);
        EXPECT_EQ(s.Knock, 1.2f);
        EXPECT_EQ(s.Straight, 0);
        EXPECT_EQ(s.Clash_Kind, 6);
        // The bone was set by the test and not by the move, so it is put back before the other
        // facing.
        Bone_World[0][7] = host::mat4{};
    }
}

// Ten cycles of seven frames (1.0 to 2.0 by 0.15), the hit armed at 1.9 of each; the player walks it
// with the stick, the computer always forward.
TEST_F(C04, the_flurry_cycles_ten_times_and_walks_by_the_held_direction)
{
    struct Case {
        bool forward, back, cpu;
        // Holding both directions cancels out to 0. The last case holds back for a computer
        // player, which must still walk forward.
        float step; // per frame along the facing
    } const cases[] = {
        {false, false, false, 0}, {true, false, false, 30}, {false, true, false, -30},
        {true, true, false, 0},   {false, false, true, 30}, {false, true, true, 30},
    };
    for (const Case& c : cases) {
        for (int facing : {1, -1}) {
            SetUp();
            Player_Slot& p = Player[0];
            p.Pos_X = facing == 1 ? -1500.0f : 1500.0f;
            if (facing == -1) {
                p.Facing = -1;
                p.Yaw = fight::Face_Left;
            }
            // Close enough that a step back stays inside the camera's width to the end, far enough that
            // the forward walk never meets the body.
            const float apart = c.back && !c.cpu ? 360.0f : 3000.0f;
            // 70 frames of 30 make 2100. Facing 1, a forward walk goes from -1500 to 600 with the
            // opponent at 1500, while a backward walk ends at -3600 with the opponent at -1140.
            Player[1].Pos_X = p.Pos_X + static_cast<float>(facing) * apart;
            Cpu_Flag[0] = c.cpu ? 1 : 0;
            const int toward = facing == 1 ? Stick_Right : Stick_Left;
            const int away = facing == 1 ? Stick_Left : Stick_Right;
            Start(4, O_D_1, 2);
            const int wind_up = moves::Frames_To({0.04f, 0.05f, 2.0f, 0});
            for (int n = 1; n < wind_up; ++n) {
                Frame();
                ASSERT_EQ(p.Motion_Phase, 0);
                ASSERT_NE(p.Hit_State, 2);
            }
            Frame();
            ASSERT_EQ(p.Motion_Phase, 1);
            EXPECT_EQ(p.Motion_Pos, 1.0f);
            EXPECT_EQ(p.Hit_State, 2);
            EXPECT_EQ(p.Super_Flash, 0);
            // The keys go down only after the wind-up, so they steer the flurry without touching
            // the command or the first phase.
            Script_Input[0].Key[toward] = c.forward ? 1 : 0;
            Script_Input[0].Key[away] = c.back ? 1 : 0;
            float t = 1.0f, x = p.Pos_X;
            int hit = 2, cycles = 10, frames = 0, armed = 0;
            while (cycles > 0) {
                x += Ahead() * c.step;
                t += 0.15f;
                // From 1.0 the sixth step gives 1.9 and the seventh 2.05, so a cycle is seven
                // frames and restarts at exactly 1.0.
                if (t >= 2.0f) {
                    cycles -= 1;
                    hit = 1;
                    t = 1.0f;
                }
                // Of the values in a cycle only 1.9 falls in this window, as 1.75 is below it, so
                // a hit is armed for one frame and cleared or renewed on the next.
                if (t >= 1.8f && t <= 2.0f) {
                    if (hit == 1) hit = 2;
                } else if (hit == 2) {
                    hit = 0;
                }
                Frame();
                ASSERT_LT(++frames, 200);
                EXPECT_EQ(p.Pos_X, x) << frames;
                EXPECT_EQ(p.Motion_Pos, t) << frames;
                EXPECT_EQ(p.Hit_State, hit) << frames;
                if (hit == 2) ++armed;
            }
            EXPECT_EQ(frames, 70);
            // Nine and not ten: the flurry starts with the hit already armed, the first frame
            // clears it to 0, and only a restart brings back the 1 that can arm. The first cycle
            // therefore passes 1.9 unarmed.
            EXPECT_EQ(armed, 9);
            EXPECT_EQ(p.Motion_Phase, 2);
            // The keys are released so that held directions play no part in the return or the
            // stand after it.
            Script_Input[0] = Script_Input_Row{};
            float speed = 0;
            while (p.Action == O_D_1) {
                // The clock runs back from 1.0 by 0.04, 0.042, 0.044 and so on, passing 0 on the
                // 18th frame.
                t = t - 0.04f + speed;
                speed -= 0.002f;
                Frame();
                ASSERT_LT(++frames, 400);
                if (p.Action == O_D_1) {
                    EXPECT_EQ(p.Motion_Pos, t);
                }
            }
            EXPECT_LE(t, 0.0f);
            EXPECT_EQ(p.Action, STAND);
        }
    }
}

TEST_F(C04, every_move_starts_from_its_command_in_both_facings)
{
    // SP_2 is the one row with the last field set; its own test above also starts it in the air.
    const std::vector<moves::Command_Case> cases = {
        {SP_1, "236", 0, false}, {SP_2, "214", 2, true},     {SP_3, "236", 1, false},
        {SP_4, "236", 2, false}, {O_D_1, "63214", 2, false},
    };
    moves::Expect_Commands_Start(4, cases, [this] { SetUp(); });
}

} // namespace
