// Character 41's moves: the two jumping attacks and their crouching landing, the ground strikes, the
// heavy strike, the slow gauge strike and the drop; and each started from its command in both facings.
#include "command_cases.h"
#include "move_fixture.h"

#include "../match/input_fixture.h"

namespace {

using moves::Clock;
using moves::Move_Test;
using moves::Phase;

// One of the strikes that stay on the ground: its forward phases (the last one ending the move, or a
// return when `returns`), the phases whose window copies the hit and the phase that clears it.
struct Ground_Case {
    int action;
    std::vector<Phase> phases;
    bool returns;
    int window_phase, clear_phase;
    int jolt_phase; // the phase whose crossing jolts the camera, -1 none
};

TEST_F(Move_Test, c41_ground_strikes_run_their_phases_and_hold_the_hit_until_the_clearing_phase)
{
    const Ground_Case cases[] = {
        {SP_3, {{0.04f, 0.02f, 1.0f, 0}, {0.06f, 0.05f, 2.0f, 0}}, true, 1, 2, -1},
        {SP_4, {{0.02f, 0.001f, 1.0f, 0}, {0.06f, 0.05f, 2.0f, 0}}, true, 1, 2, -1},
        {SP_5, {{0.04f, 0.02f, 1.0f, 0}, {0.04f, 0.08f, 2.0f, 0}, {0.04f, 0.002f, 3.0f, 0}}, false, 1, 2, 1},
        {O_D_1, {{0, 0.03f, 1.0f, 0}, {0.04f, 0.005f, 2.0f, 0}}, false, 0, 1, -1},
    };
    for (const Ground_Case& c : cases) {
        SetUp();
        Start(41, c.action);
        Player_Slot& p = Player[0];
        p.Pos_Y = 3; // the plain ends put the row back on the floor; O_D_1's leaves the height
        const Attack_Data_Record& r = Attack_Row(41, c.action);
        Clock clock;
        int phase = 0, hit = 1, frames = 0;
        bool flash = c.action == O_D_1;
        while (p.Action == c.action && frames < 500) {
            Camera_Jolt = 0;
            const int was = phase;
            bool jolt = false, ended = false;
            if (was < static_cast<int>(c.phases.size())) {
                if (was == 1 && c.action == O_D_1 && clock.t == 1.0f) flash = false;
                if (clock.Advance(c.phases[was])) {
                    jolt = was == c.jolt_phase;
                    ++phase;
                    ended = !c.returns && phase == static_cast<int>(c.phases.size());
                }
            } else {
                clock.t = clock.t - 0.04f + clock.v;
                clock.v -= 0.005f;
                ended = clock.t <= 0;
            }
            if (was == c.window_phase && hit == 1 && clock.t >= r.Open_1 && clock.t <= r.Close_1) hit = 2;
            if (was == c.clear_phase && hit == 2) hit = 0;
            Frame();
            ++frames;
            EXPECT_EQ(Camera_Jolt, jolt ? 1 : 0) << c.action << " frame " << frames;
            if (ended) {
                EXPECT_EQ(p.Action, STAND) << c.action;
                EXPECT_EQ(p.Pos_Y, c.action == O_D_1 ? 3.0f : 0.0f) << c.action;
                EXPECT_EQ(p.Air_Phase, 0);
                break;
            }
            ASSERT_EQ(p.Action, c.action) << "frame " << frames;
            EXPECT_EQ(p.Motion_Pos, clock.t) << c.action << " frame " << frames;
            EXPECT_EQ(p.Motion_Phase, phase) << c.action << " frame " << frames;
            EXPECT_EQ(p.Hit_State, hit) << c.action << " frame " << frames;
            if (c.action == O_D_1) {
                EXPECT_EQ(p.Super_Flash, flash ? 1 : 0) << "frame " << frames;
            }
            if (hit == 2) {
                EXPECT_EQ(p.Att_Damage, r.Damage);
                EXPECT_EQ(p.Att_Guard, r.Guard_1);
                EXPECT_EQ(p.Att_Hit_Stop, r.Hit_Stop_Ms);
            }
        }
        EXPECT_EQ(p.Action, STAND) << c.action;
        // Every case's window opened and was cleared again.
        EXPECT_EQ(hit, 0) << c.action;
    }
}

// The jumping attacks in float: the clock, the rise and fall, the distance per rising frame, the
// window and the crouching landing.
TEST_F(Move_Test, c41_jumping_attacks_rise_fall_and_land_into_a_blend_from_their_first_frame)
{
    struct Case {
        int action;
        float vert_speed, dx;
        bool motion_loaded; // the move's own motion is loaded (the pose is written only then)
    } const cases[] = {{SP_1, 50, 15, true}, {SP_2, 100, 50, true}, {SP_1, 50, 15, false}};
    for (const Case& c : cases) {
        SetUp();
        fight::Make_Motion_Set(0);
        if (!c.motion_loaded) Motion_Table[0][c.action].Loaded = 0;
        const float blend_key_0 = fight::Key_X(0, BLEND, 0), blend_key_1 = fight::Key_X(0, BLEND, 1);
        Start(41, c.action);
        Player_Slot& p = Player[0];
        const Attack_Data_Record& r = Attack_Row(41, c.action);
        Clock clock;
        int frames = 0;
        while (!clock.Advance({0.04f, 0.015f, 1.0f, 0})) {
            Frame();
            ++frames;
            ASSERT_EQ(p.Motion_Pos, clock.t);
            EXPECT_EQ(p.Pos_Y, 0.0f);
        }
        Frame();
        EXPECT_EQ(p.Motion_Phase, 1);
        EXPECT_EQ(p.Vert_Speed, c.vert_speed);
        EXPECT_EQ(p.Air_Phase, 100);
        // Rising: 2.0 is held, the row goes forward and up until the apex.
        float x = p.Pos_X, y = 0, v = c.vert_speed;
        int hit = 1;
        bool apex = false;
        while (!apex) {
            clock.Advance({0.04f, 0.05f, 2.0f, 0});
            x += std::sin(-p.Yaw) * c.dx;
            y += v;
            v *= 0.9090909f;
            if (v < 10.0f) {
                v = 10.0f;
                apex = true;
            }
            if (hit == 1 && clock.t >= r.Open_1 && clock.t <= r.Close_1) hit = 2;
            Frame();
            ASSERT_EQ(p.Motion_Pos, clock.t);
            EXPECT_EQ(p.Pos_X, x);
            EXPECT_EQ(p.Pos_Y, y);
            EXPECT_EQ(p.Vert_Speed, v);
            EXPECT_EQ(p.Hit_State, hit);
            EXPECT_EQ(p.Motion_Phase, apex ? 2 : 1);
        }
        // The window copied and the clock past its close: the hit is still active until the fall.
        EXPECT_EQ(hit, 2);
        Frame();
        clock.Advance({0.04f, 0.005f, 3.0f, 0});
        y -= v;
        v *= 1.1f;
        EXPECT_EQ(p.Hit_State, 0);
        EXPECT_EQ(p.Pos_Y, y);
        EXPECT_EQ(p.Pos_X, x);
        while (y >= 0) {
            clock.Advance({0.04f, 0.005f, 3.0f, 0});
            y -= v;
            v *= 1.1f;
            Frame();
            if (y >= 0) {
                ASSERT_EQ(p.Action, c.action);
                EXPECT_EQ(p.Pos_Y, y);
                EXPECT_EQ(p.Motion_Pos, clock.t);
            }
        }
        EXPECT_EQ(p.Action, BLEND);
        EXPECT_EQ(p.Blend_End_Mode, 1);
        EXPECT_EQ(p.Pos_Y, 0.0f);
        EXPECT_EQ(p.Air_Phase, 0);
        EXPECT_EQ(p.Motion_Pos, 0.0f);
        EXPECT_EQ(p.Motion_Phase, 0);
        EXPECT_EQ(p.Cancel_Lock, 0);
        EXPECT_EQ(p.Action_Lock, 1);
        EXPECT_EQ(p.Attack_Flag, 0);
        EXPECT_EQ(p.Hit_State, 0);
        for (int f : p.Hit_Flags) EXPECT_EQ(f, 0);
        // The blend runs from the move's own first frame to the crouch, whatever the landing pose was.
        EXPECT_EQ(fight::Key_X(0, BLEND, 0), c.motion_loaded ? fight::Key_X(0, c.action, 0) : blend_key_0);
        EXPECT_EQ(fight::Key_X(0, BLEND, 1), c.motion_loaded ? fight::Key_X(0, SIT, 0) : blend_key_1);
    }
}

TEST_F(Move_Test, c41_both_jump_distances_are_asked_so_the_long_one_meets_the_body_in_the_short_jump)
{
    Player_Slot& p = Player[0];
    // After the short step the long one would come within 330 of the opponent's body.
    Player[1].Pos_X = -500 + 15 + 330 + 20;
    Start(41, SP_1);
    while (p.Motion_Phase == 0) Frame();
    Frame();
    EXPECT_EQ(p.Pos_X, Player[1].Pos_X - 330);
}

TEST_F(Move_Test, c41_the_drop_keeps_its_height_until_the_clock_rests_then_lands_in_smoke)
{
    Player_Slot& p = Player[0];
    p.Air_Phase = 21;
    p.Pos_Y = 700;
    p.Pos_Z = 4;
    Start(41, O_D_2);
    const Attack_Data_Record& r = Attack_Row(41, O_D_2);
    Clock clock;
    int hit = 1, frames = 0, phase = 0;
    float y = 700;
    while (true) {
        Camera_Jolt = 0;
        const bool flash_off = phase == 1 && clock.t == 1.0f;
        if (phase == 0) {
            if (clock.Advance({0.08f, 0.03f, 1.0f, 0})) phase = 1;
        } else {
            clock.Advance({0.08f, 0.05f, 2.0f, 0});
        }
        if (hit == 1 && clock.t >= r.Open_1 && clock.t <= r.Close_1) hit = 2;
        if (clock.t >= 2.0f) y -= 150;
        Frame();
        ++frames;
        if (y < 0) break;
        ASSERT_EQ(p.Action, O_D_2) << frames;
        EXPECT_EQ(p.Air_Phase, 100);
        EXPECT_EQ(p.Motion_Pos, clock.t) << frames;
        EXPECT_EQ(p.Motion_Phase, phase) << frames;
        EXPECT_EQ(p.Pos_Y, y) << frames;
        EXPECT_EQ(p.Hit_State, hit) << frames;
        if (flash_off) {
            EXPECT_EQ(p.Super_Flash, 0);
        }
        EXPECT_EQ(Camera_Jolt, 0);
        ASSERT_LT(frames, 500);
    }
    const Shot_Object& smoke = Smoke_Mesh_Pool[0][0];
    EXPECT_EQ(smoke.Active, 1);
    EXPECT_EQ(smoke.Shot_X, p.Pos_X);
    EXPECT_EQ(smoke.Shot_Z, 4.0f);
    EXPECT_EQ(smoke.Scale, 0.0f);
    EXPECT_EQ(Camera_Jolt, 1);
    EXPECT_EQ(p.Hit_State, 0);
    EXPECT_EQ(p.Action, BLEND);
    EXPECT_EQ(p.Blend_End_Mode, 9);
    EXPECT_EQ(p.Blend_Step, 0.007f);
    EXPECT_EQ(p.Pos_Y, 0.0f);
    EXPECT_EQ(p.Air_Phase, 0);
}

// Each move from its command and button, facing the opponent on either side.
TEST_F(Move_Test, c41_every_move_starts_from_its_command_in_both_facings)
{
    const std::vector<moves::Command_Case> cases = {
        {SP_1, "623", 0, false}, {SP_2, "623", 2, false}, {SP_3, "236", 0, false},
        {SP_4, "236", 2, false}, {SP_5, "236", 1, false}, {O_D_1, "64123", 2, false},
        {O_D_2, "3214", 2, true},
    };
    moves::Expect_Commands_Start(41, cases, [this] { SetUp(); });
}

} // namespace
