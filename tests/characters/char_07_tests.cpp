// Character 7's moves: the two projectiles from the hand and the advancing flurry; and the win poses of
// the three characters.
#include "move_fixture.h"

namespace {

using moves::Clock;
using moves::Move_Test;
using moves::Phase;

TEST_F(Move_Test, a_win_pose_plays_to_its_end_then_holds_93_frames)
{
    struct Case {
        int char_no;
        float step, bound;
    } const cases[] = {{1, 0.05f, 3.0f}, {2, 0.05f, 5.0f}, {7, 0.03f, 2.0f}};
    for (const Case& c : cases) {
        SetUp();
        Player_Slot& p = Player[0];
        p.Char_No = p.Table_Char = c.char_no;
        p.Action = WIN_0;
        p.Win_Pose_State = 2;
        const int play = moves::Frames_To({c.step, 0, c.bound, 0});
        int frames = 0;
        while (p.Win_Pose_State != 3 && frames < 1000) {
            Frame();
            ++frames;
            if (frames >= play) {
                EXPECT_EQ(p.Motion_Pos, c.bound);
            }
        }
        // The crossing frame counts the hold from 93 to 92; 93 frames later it is below 0.
        EXPECT_EQ(frames, play + 93) << c.char_no;
        EXPECT_EQ(p.Action, WIN_0);
        EXPECT_EQ(p.Motion_Phase, 0);
    }
}

TEST_F(Move_Test, the_other_win_pose_and_unhandled_moves_change_nothing)
{
    for (int c : {1, 2, 7}) {
        for (int action : {WIN_1, SP_8, O_D_2}) {
            SetUp();
            Player_Slot& p = Player[0];
            p.Char_No = p.Table_Char = c;
            p.Action = action;
            p.Motion_Pos = 0.25f;
            Frame();
            EXPECT_EQ(p.Action, action);
            EXPECT_EQ(p.Motion_Pos, 0.25f);
        }
    }
}

TEST_F(Move_Test, each_projectile_leaves_the_hand_on_its_crossing_with_its_own_speed)
{
    for (int action : {SP_1, SP_2}) {
        SetUp();
        Player_Slot& p = Player[0];
        p.Pos_Z = 7;
        Bone_World[0][8].m[3][0] = -380;
        Bone_World[0][8].m[3][1] = 820;
        Shot_Pool[0][0].Hits_Left = 5; // not written by the spawn: kept
        Start(7, action);
        // Phase 1 runs in the frame phase 0 ends.
        Clock clock;
        int frames = 0;
        while (!clock.Advance({0.03f, 0.01f, 1.0f, 0})) {
            Frame();
            ++frames;
            ASSERT_EQ(p.Motion_Pos, clock.t);
        }
        clock.Advance({0.1f, 0.1f, 2.0f, 0});
        Frame();
        EXPECT_EQ(p.Motion_Phase, 1);
        EXPECT_EQ(p.Motion_Pos, clock.t);
        EXPECT_EQ(Shot_Pool[0][0].Shot_State, 0);
        while (p.Motion_Phase == 1) Frame();
        const Shot_Object& s = Shot_Pool[0][0];
        EXPECT_EQ(p.Motion_Pos, 2.0f);
        EXPECT_EQ(p.Hit_State, 0);
        EXPECT_EQ(s.Shot_State, 1);
        EXPECT_EQ(s.Shooter, 7);
        EXPECT_EQ(s.Dir, 1);
        EXPECT_EQ(s.Shot_X, -380.0f);
        EXPECT_EQ(s.Shot_Y, 820.0f);
        EXPECT_EQ(s.Shot_Z, 7.0f);
        EXPECT_EQ(s.Speed, action == SP_1 ? -30.0f : 50.0f);
        EXPECT_EQ(s.Shot_Fade, 7.0f);
        EXPECT_EQ(s.Shot_Pulse, 0.0f);
        EXPECT_EQ(s.Shot_Growth, 7.0f);
        EXPECT_EQ(s.Half_W, 200.0f);
        EXPECT_EQ(s.Half_H, 200.0f);
        EXPECT_EQ(s.Guard, 2);
        EXPECT_EQ(s.Damage, 30.0f);
        EXPECT_EQ(s.Chip, 3.0f);
        EXPECT_EQ(s.Launch, 0);
        EXPECT_EQ(s.Hit_Stop_Ms, 100);
        EXPECT_EQ(s.Aura, 0);
        EXPECT_EQ(s.Aura_Type, 2);
        EXPECT_EQ(s.Knock, 1.2f);
        EXPECT_EQ(s.Straight, 0);
        EXPECT_EQ(s.Hits_Left, 5);
        // The shot mover then flies it: SP_1's rises, SP_2's sinks.
        Shot_Move();
        EXPECT_EQ(s.Shot_Y, action == SP_1 ? 850.0f : 770.0f);
        const int rest = moves::Frames_To({0.03f, 0.001f, 3.0f, 0}, 2.0f);
        for (int f = 1; f < rest; ++f) Frame();
        EXPECT_EQ(p.Action, action);
        Frame();
        EXPECT_EQ(p.Action, STAND);
        Bone_World[0][8] = host::mat4{};
    }
}

TEST_F(Move_Test, the_flurry_strikes_twice_a_cycle_for_five_cycles_while_walking_forward)
{
    Player[0].Pos_X = -3500; // room for the whole walk
    Player[1].Pos_X = 3900;
    Start(7, O_D_1, 2);
    Player_Slot& p = Player[0];
    const int wind_up = moves::Frames_To({0.04f, 0.05f, 2.0f, 0});
    for (int f = 1; f < wind_up; ++f) {
        Frame();
        EXPECT_NE(p.Hit_State, 2);
    }
    // The crossing re-arms at 1.0 and strikes at once, ending the flash.
    Frame();
    EXPECT_EQ(p.Motion_Phase, 1);
    EXPECT_EQ(p.Motion_Pos, 1.0f);
    EXPECT_EQ(p.Hit_State, 2);
    EXPECT_EQ(p.Super_Flash, 0);
    EXPECT_EQ(Cycle_Count_07[0], 5);
    EXPECT_EQ(p.Att_Damage, Attack_Row(7, O_D_1).Damage);
    p.Hit_State = 4; // contact

    // Expected strikes in float: the clock runs 1.0 to 5.0 in steps of 0.3; a strike each time it
    // enters one of the windows.
    int want = 0, cycle_frames = 0;
    for (int cycle = 0; cycle < 5; ++cycle) {
        float t = 1.0f;
        bool was_inside = false;
        while (true) {
            t = t + 0 + 0.3f;
            ++cycle_frames;
            if (t >= 5.0f) break;
            const bool inside = (t >= 2.8f && t <= 3.1f) || (t >= 4.9f && t <= 5.0f);
            if (inside && !was_inside) ++want;
            was_inside = inside;
        }
    }
    int strikes = 0, frames = 0;
    const float x = p.Pos_X;
    while (p.Motion_Phase == 1 && frames < 500) {
        Frame();
        ++frames;
        EXPECT_EQ(p.Pos_X, x + 30.0f * static_cast<float>(frames));
        if (p.Hit_State == 2) {
            ++strikes;
            p.Hit_State = 4;
        }
    }
    EXPECT_EQ(frames, cycle_frames);
    EXPECT_EQ(strikes, want);
    EXPECT_EQ(want, 10);
    EXPECT_EQ(Cycle_Count_07[0], 0);
    // The return ends it where it stands.
    const float end_x = p.Pos_X;
    while (p.Action == O_D_1 && frames < 1000) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(p.Action, STAND);
    EXPECT_EQ(p.Pos_X, end_x);
}

} // namespace
