// Character 17's moves: the ball drop, the three bat swings on the ground and in the air, and the full
// swing; each from its command in both facings, the ball drop and the swings also in a jump.
#include "command_cases.h"
#include "move_fixture.h"
#include "phase_play.h"

namespace {

using moves::Move_Test;
using moves::Play;

void Face(int facing)
{
    Player_Slot& p = Player[0];
    p.Facing = facing;
    p.Yaw = facing == 1 ? fight::Face_Right : fight::Face_Left;
    p.Pos_X = -1500.0f * static_cast<float>(facing);
    Player[1].Pos_X = 3000.0f * static_cast<float>(facing);
}

// The fall of a move begun in the air: 10, growing by a tenth a frame, to the floor.
struct Fall {
    float y, v = 10;
    bool landed = false;
    void Frame()
    {
        y -= v;
        v *= 1.1f;
        if (y < 0) y = 0, landed = true;
    }
};

TEST_F(Move_Test, c17_ball_drop_drops_the_ball_250_ahead_from_3000_and_waits_for_its_own_landing_in_the_air)
{
    struct Case {
        int facing;
        float height;
    } const cases[] = {{1, 0}, {-1, 0}, {1, 600}, {-1, 600}};
    for (const Case& c : cases) {
        SetUp();
        Face(c.facing);
        Player_Slot& p = Player[0];
        const bool air = c.height > 0;
        p.Pos_Y = c.height;
        p.Air_Phase = air ? 21 : 0;
        p.Pos_Z = 8;
        Start(17, SP_1);
        Shot_Pool[0][0].Shot_State = 101; // a ball put in play meanwhile is replaced
        p.Vert_Speed = 33;
        const int drop = moves::Frames_To({0.05f, 0.003f, 1.0f, 0});
        for (int f = 0; f < drop; ++f) Frame();
        EXPECT_EQ(p.Air_Phase, air ? 100 : 0);
        EXPECT_EQ(p.Vert_Speed, air ? 10.0f : 33.0f);
        EXPECT_EQ(p.Pos_Y, c.height);
        EXPECT_EQ(p.Motion_Phase, 1);
        EXPECT_EQ(p.Hit_State, 0);
        const Shot_Object& s = Shot_Pool[0][0];
        EXPECT_EQ(s.Shot_State, 102);
        EXPECT_EQ(s.Shooter, 17);
        EXPECT_EQ(s.Dir, c.facing);
        EXPECT_EQ(s.Shot_X, p.Pos_X + 250.0f * static_cast<float>(c.facing));
        EXPECT_EQ(s.Shot_Y, 3000.0f);
        EXPECT_EQ(s.Shot_Z, 8.0f);
        EXPECT_EQ(s.Rise_Speed, 1.0f);
        EXPECT_EQ(s.Drop_Speed, 0.0f);
        EXPECT_EQ(s.Speed, 0.0f);
        EXPECT_EQ(s.Angle, 0.0f);
        EXPECT_EQ(s.Half_W, 200.0f);
        EXPECT_EQ(s.Half_H, 200.0f);
        EXPECT_EQ(s.Damage, 30.0f);
        EXPECT_EQ(s.Chip, 3.0f);
        EXPECT_EQ(s.Guard, 2);
        EXPECT_EQ(s.Launch, 0);
        EXPECT_EQ(s.Straight, 0);
        EXPECT_EQ(s.Knock, 1.2f);
        EXPECT_EQ(s.Hit_Stop_Ms, 100);
        EXPECT_EQ(s.Shot_Alpha, 1.0f);
        // The return to 0; in the air the fall runs alongside and the move ends on the floor.
        float t = 1.0f, v = 0;
        Fall fall{c.height};
        int frames = 0;
        while (true) {
            t = t - 0.08f + v;
            v -= 0.003f;
            if (air) fall.Frame();
            Frame();
            ASSERT_LT(++frames, 300);
            if (t <= 0 && (!air || fall.landed)) break;
            EXPECT_EQ(p.Action, SP_1) << frames;
            EXPECT_EQ(p.Pos_Y, fall.y) << frames;
        }
        EXPECT_EQ(p.Action, STAND);
        EXPECT_EQ(p.Pos_Y, 0.0f);
        EXPECT_EQ(p.Air_Phase, 0);
        EXPECT_GT(frames, air ? 11 : 0); // from 600 the fall outlasts the motion
    }
}

// Every swing flies with Air_Phase 100 and Vert_Speed 10; on the ground it ends with its motion, in the
// air once both the motion and the fall are over.
TEST_F(Move_Test, c17_bat_swings_step_strike_and_end_on_the_floor_on_the_ground_and_in_the_air)
{
    struct Case {
        int action;
        float drift;
        float height;
    } const cases[] = {
        {SP_2, -1, 0}, {SP_3, 0, 0}, {SP_4, 1, 0}, {SP_2, -1, 600}, {SP_3, 0, 600}, {SP_4, 1, 200},
    };
    for (const Case& c : cases) {
        SetUp();
        Player_Slot& p = Player[0];
        // Near enough that stepping back stays inside the camera's spread, far enough to step forward.
        p.Pos_X = -1000;
        Player[1].Pos_X = p.Pos_X + (c.drift < 0 ? 900.0f : 2400.0f);
        const bool air = c.height > 0;
        p.Pos_Y = c.height;
        p.Air_Phase = air ? 21 : 0;
        p.Ball_Batted = 1;
        Start(17, c.action);
        const Attack_Data_Record& r = Attack_Row(17, c.action);
        int struck = 0;
        Play({{0.1f, 0, 1.0f, 0}, {0.15f, 0, 3.0f, 50 * c.drift}}, 0, [&](int phase, bool crossed) {
            EXPECT_EQ(p.Air_Phase, 100);
            EXPECT_EQ(p.Vert_Speed, 10.0f);
            EXPECT_EQ(p.Pos_Y, c.height);
            if (phase == 0 && crossed) {
                EXPECT_EQ(p.Ball_Batted, 0);
            }
            if (phase == 1) {
                EXPECT_EQ(p.Hit_State == 2, p.Motion_Pos >= r.Open_1 && p.Motion_Pos <= r.Close_1) << p.Motion_Pos;
                struck += p.Hit_State == 2;
            }
        });
        EXPECT_GT(struck, 0);
        float t = 3.0f, v = 0, x = p.Pos_X;
        Fall fall{c.height};
        int frames = 0;
        while (true) {
            if (air) {
                x += 30 * c.drift;
                t += 0.05f;
                fall.Frame();
            } else {
                t += v;
                v += 0.008f;
            }
            Frame();
            ASSERT_LT(++frames, 300);
            if (t >= 4.0f && fall.y == 0) break;
            EXPECT_EQ(p.Action, c.action) << frames;
            EXPECT_EQ(p.Pos_X, x) << frames;
            EXPECT_EQ(p.Pos_Y, fall.y) << frames;
            EXPECT_EQ(p.Motion_Pos, t) << frames;
            EXPECT_NE(p.Hit_State, 2);
        }
        EXPECT_EQ(p.Action, STAND) << c.action << " at " << c.height;
        EXPECT_EQ(p.Pos_X, x);
        EXPECT_EQ(p.Pos_Y, 0.0f);
        EXPECT_EQ(p.Air_Phase, 0);
    }
}

TEST_F(Move_Test, c17_full_swing_strikes_in_phase_1_with_a_jolt_and_comes_to_rest)
{
    Player_Slot& p = Player[0];
    p.Ball_Batted = 1;
    Start(17, O_D_1);
    const Attack_Data_Record& r = Attack_Row(17, O_D_1);
    int struck = 0;
    Play({{0.05f, 0.01f, 1.0f, 0}, {0.04f, 0.075f, 2.0f, 0}}, 0, [&](int phase, bool crossed) {
        if (phase == 0 && crossed) {
            EXPECT_EQ(p.Ball_Batted, 0);
        }
        if (phase == 1) {
            EXPECT_EQ(p.Super_Flash, 0);
            EXPECT_EQ(p.Hit_State == 2, p.Motion_Pos >= r.Open_1 && p.Motion_Pos <= r.Close_1) << p.Motion_Pos;
            struck += p.Hit_State == 2;
            if (crossed) {
                EXPECT_EQ(Camera_Jolt, 1);
            }
        }
        p.Super_Flash = 1;
    });
    EXPECT_GT(struck, 0);
    const int rest = moves::Frames_Of_Rest(2.0f, 0.008f, 3.0f);
    for (int f = 1; f < rest; ++f) {
        Frame();
        EXPECT_EQ(p.Action, O_D_1);
        EXPECT_NE(p.Hit_State, 2);
    }
    Frame();
    EXPECT_EQ(p.Action, STAND);
}

TEST_F(Move_Test, c17_every_move_starts_from_its_command_in_both_facings_and_in_a_jump)
{
    std::vector<moves::Command_Case> cases = {{O_D_1, "64123", 2, false}};
    for (bool air : {false, true}) {
        cases.push_back({SP_1, "236", 0, air});
        cases.push_back({SP_2, "214", 0, air});
        cases.push_back({SP_3, "214", 1, air});
        cases.push_back({SP_4, "214", 2, air});
    }
    moves::Expect_Commands_Start(17, cases, [this] { SetUp(); });
}

} // namespace
