// Character 34's moves: the dashing strikes, the invulnerable jumping attacks, the strike over two
// motions, the projectiles, the charging strike and the volley; and each started from its command in
// both facings.
#include "command_cases.h"
#include "move_fixture.h"

#include "../match/input_fixture.h"

#include <string>

namespace {

using moves::Clock;
using moves::Move_Test;
using moves::Phase;

// Runs each move through its list of phases, given as clock step, gain in speed, bound and forward
// step, with Play_Phases returning the frames each phase took.
TEST_F(Move_Test, c34_forward_moves_run_their_phases_and_dashes)
{
    struct Case {
        int action;
        std::vector<Phase> phases;
    } const cases[] = {
        {SP_1, {{0.05f, 0.01f, 1.0f, 25}, {0.06f, 0.001f, 3.0f, 50}, {0, 0.0065f, 3.0f, 0}}},
        {SP_2, {{0.05f, 0.01f, 1.0f, 40}, {0.04f, 0.001f, 3.0f, 80}, {0, 0.0065f, 3.0f, 0}}},
        {SP_7, {{0.04f, 0.05f, 1.5f, 0}, {0.04f, 0.05f, 2.0f, 0}, {0.005f, 0.005f, 3.0f, 0}}},
        {SP_8, {{0.04f, 0.05f, 1.5f, 0}, {0.04f, 0.05f, 2.0f, 0}, {0.005f, 0.005f, 3.0f, 0}}},
        {O_D_1, {{0.06f, 0.003f, 1.0f, 0}, {0.04f, 0.1f, 2.0f, 120}, {0.04f, 0.0001f, 4.0f, 0}}},
    };
    for (const Case& c : cases) {
        SetUp();
        // Leaves room for the dashes, which go up to 120 a frame.
        Player[0].Pos_X = -3500;
        Player[1].Pos_X = 3900;
        Start(34, c.action);
        const std::vector<int> frames = Play_Phases(c.phases);
        ASSERT_EQ(frames.size(), 3u) << c.action;
        // The dashing strikes end on the first frame of their last phase.
        if (c.action == SP_1 || c.action == SP_2) {
            EXPECT_EQ(frames[2], 1);
        }
    }
}

// A strike's window in the phase that arms it: when it opens and whether it outlasts its close.
TEST_F(Move_Test, c34_strike_windows_open_in_time_and_the_charging_strike_holds_its_hit_past_the_close)
{
    // window_phase is the phase that arms the hit. clears_past_close tells whether the hit goes to
    // 0 once the clock has passed the close or stays armed until the phase is over.
    struct Case {
        int action;
        int window_phase;
        bool clears_past_close;
    } const cases[] = {{SP_1, 1, true}, {SP_2, 1, true}, {O_D_1, 1, false}};
    for (const Case& c : cases) {
        SetUp();
        Player[0].Pos_X = -3500;
        Player[1].Pos_X = 3900;
        Start(34, c.action);
        Player_Slot& p = Player[0];
        const Attack_Data_Record& r = Attack_Row(34, c.action);
        bool armed = false, past_close = false;
        int frames = 0;
        while (p.Action == c.action && frames < 500) {
            // Taken before the frame, so that the crossing frame counts for the phase it ran in
            // and not for the next.
            const int phase = p.Motion_Phase;
            Frame();
            ++frames;
            // The frames the window phase runs, its crossing included.
            if (phase != c.window_phase) continue;
            const float t = p.Motion_Pos;
            if (t < r.Open_1) {
                EXPECT_NE(p.Hit_State, 2) << c.action;
            }
            if (t >= r.Open_1 && t <= r.Close_1) {
                EXPECT_EQ(p.Hit_State, 2) << c.action << " t " << t;
            }
            if (t > r.Close_1) {
                past_close = true;
                EXPECT_EQ(p.Hit_State, c.clears_past_close ? 0 : 2) << c.action << " t " << t;
            }
            if (p.Hit_State == 2) {
                armed = true;
                EXPECT_EQ(p.Att_Damage, r.Damage);
                // The charging strike must have ended the flash by the time it is armed.
                if (c.action == O_D_1) {
                    EXPECT_EQ(p.Super_Flash, 0);
                }
            }
        }
        EXPECT_TRUE(armed) << c.action;
        // Without this the check past the close could pass without ever having been reached.
        EXPECT_TRUE(past_close) << c.action;
        EXPECT_EQ(p.Hit_State, 0);
        EXPECT_EQ(p.Action, STAND);
    }
}

// Compares both attacks with a model of the rise, the fall and the window, frame by frame up to
// the touchdown.
TEST_F(Move_Test, c34_jumping_attacks_are_invulnerable_until_1_2_then_rise_fall_and_land)
{
    struct Case {
        int action;
        float reach, vert_speed;
    } const cases[] = {{SP_3, 15, 50}, {SP_4, 50, 75}};
    for (const Case& c : cases) {
        SetUp();
        Player[0].Pos_X = -3500;
        Player[1].Pos_X = 3900;
        Start(34, c.action);
        Player_Slot& p = Player[0];
        const Attack_Data_Record& r = Attack_Row(34, c.action);
        EXPECT_EQ(p.Invuln_Flag, 1);
        Clock clock;
        int frames = 0;
        // Leaves the loop on the crossing, before its frame has run; the Frame below is the one
        // that takes off.
        while (!clock.Advance({0.04f, 0.05f, 1.0f, 0})) {
            Frame();
            EXPECT_EQ(p.Invuln_Flag, 1);
            ASSERT_LT(++frames, 100);
        }
        Frame();
        EXPECT_EQ(p.Motion_Phase, 1);
        EXPECT_EQ(p.Vert_Speed, c.vert_speed);
        EXPECT_EQ(p.Air_Phase, 100);
        float x = p.Pos_X, y = 0, v = c.vert_speed;
        int phase = 1, hit = 1;
        bool invulnerable = true;
        while (true) {
            // The branch goes by the phase at the start of the frame: the frame that slows below
            // 10 is still a rising one, although it ends in phase 2.
            const int was = phase;
            x += std::sin(-p.Yaw) * c.reach;
            if (was == 1) {
                // The clock rises by a flat 0.06 from 1.0, so the invulnerability, which ends at
                // 1.2, is lost on the fourth rising frame, at 1.24.
                clock.t += 0.06f;
                y += v;
                v *= 0.9090909f;
                // From 50 the speed falls below 10 on the 17th frame, from 75 on the 22nd; the
                // fall then starts from exactly 10.
                if (v < 10.0f) {
                    v = 10;
                    phase = 2;
                }
                if (clock.t >= 1.2f) invulnerable = false;
                if (clock.t >= r.Open_1 && clock.t <= r.Close_1) {
                    if (hit == 1) hit = 2;
                } else if (hit == 2) {
                    hit = 0;
                }
            } else {
                clock.Advance({0.06f, 0, 3.0f, 0});
                y -= v;
                v *= 1.1f;
                // The fall drops an armed hit at once, wherever the clock stands in the window.
                if (hit == 2) hit = 0;
            }
            Frame();
            if (y < 0) break;
            ASSERT_EQ(p.Action, c.action);
            EXPECT_EQ(p.Pos_X, x);
            EXPECT_EQ(p.Pos_Y, y);
            EXPECT_EQ(p.Motion_Pos, clock.t);
            EXPECT_EQ(p.Motion_Phase, phase);
            EXPECT_EQ(p.Hit_State, hit);
            EXPECT_EQ(p.Invuln_Flag, invulnerable ? 1 : 0) << clock.t;
        }
        EXPECT_EQ(p.Action, BLEND);
        EXPECT_EQ(p.Blend_End_Mode, 9);
        EXPECT_EQ(p.Blend_Step, 0.05f);
    }
}

// The move is split over two actions. SP_5 winds up, hands over to SP_6 for the strike and half of
// the return, and takes over again for the rest, while the phase counts on from 0 to 5 across
// both.
TEST_F(Move_Test, c34_the_two_motion_strike_winds_up_strikes_in_sp6_and_returns_in_sp5)
{
    Player[0].Pos_X = -3500;
    Start(34, SP_5);
    Player_Slot& p = Player[0];
    Play_Phases({{0.05f, 0, 1.0f, 0}}, false);
    // Phase 1's crossing goes over into SP_6's motion at its start.
    Clock wind_up{1.0f, 0};
    while (!wind_up.Advance({0.08f, 0.005f, 2.0f, 0})) {
        Frame();
        ASSERT_EQ(p.Motion_Pos, wind_up.t);
        ASSERT_EQ(p.Action, SP_5);
    }
    Frame();
    EXPECT_EQ(p.Action, SP_6);
    EXPECT_EQ(p.Motion_Pos, 0.0f);
    EXPECT_EQ(p.Motion_Phase, 2);
    // The row of SP_6, since the strike is dealt under that action and not the one the move was
    // started with.
    const Attack_Data_Record& r = Attack_Row(34, SP_6);
    Clock clock{0, 0};
    while (!clock.Advance({0.08f, 0.005f, 1.0f, 0})) Frame();
    Frame();
    EXPECT_EQ(p.Motion_Phase, 3);
    bool armed = false;
    // Cleared here, so that the 1 checked after the loop comes from the strike's own phase.
    Camera_Jolt = 0;
    while (p.Motion_Phase == 3) {
        Frame();
        if (p.Hit_State == 2) {
            armed = true;
            EXPECT_EQ(p.Att_Guard, 3);
            EXPECT_EQ(p.Att_Damage, r.Damage);
            EXPECT_EQ(p.Att_Action, SP_6);
        }
    }
    EXPECT_TRUE(armed);
    EXPECT_EQ(Camera_Jolt, 1);
    EXPECT_EQ(p.Motion_Pos, 2.0f);
    // The return, in SP_6's motion and then in SP_5's with the speed it has reached.
    float t = 2.0f, v = 0;
    int frames_back = 0;
    bool back_in_sp5 = false;
    while (p.Action != STAND && frames_back < 2000) {
        // The speed is applied before it grows, so the first frame stands still. The 26th frame
        // reaches 0 in SP_6 and is put to 2.0 in SP_5. The speed is kept, about 0.17 a frame by
        // then, so the second half takes only 11 frames.
        t = t + v;
        v -= 0.0065f;
        const bool switch_now = !back_in_sp5 && t <= 0;
        if (switch_now) {
            t = 2.0f;
            back_in_sp5 = true;
        }
        Frame();
        ++frames_back;
        // The frame that reaches 0 in SP_5 ends the move, so there is nothing left to compare.
        if (back_in_sp5 && !switch_now && t <= 0) break;
        ASSERT_EQ(p.Action, back_in_sp5 ? SP_5 : SP_6) << frames_back;
        EXPECT_EQ(p.Motion_Pos, t) << frames_back;
        EXPECT_EQ(p.Motion_Speed, v) << frames_back;
        EXPECT_EQ(p.Motion_Phase, back_in_sp5 ? 5 : 4);
        EXPECT_NE(p.Hit_State, 2);
    }
    EXPECT_TRUE(back_in_sp5);
    EXPECT_EQ(p.Action, STAND);
}

// Checks what the shots of SP_7, SP_8 and O_D_2 have in common; the caller passes what differs.
// Direction and depth are read from the player now, so call it straight after the firing frame.
void Expect_Shot(const Shot_Object& s, float x, float y, float damage, float chip, int no_gauge)
{
    EXPECT_EQ(s.Shot_State, 1);
    EXPECT_EQ(s.Shooter, 34);
    EXPECT_EQ(s.Dir, Player[0].Facing);
    EXPECT_EQ(s.Shot_X, x);
    EXPECT_EQ(s.Shot_Y, y);
    EXPECT_EQ(s.Shot_Z, Player[0].Pos_Z);
    EXPECT_EQ(s.Shot_Fade, 4.0f);
    EXPECT_EQ(s.Shot_Pulse, 0.0f);
    EXPECT_EQ(s.Shot_Growth, 4.0f);
    EXPECT_EQ(s.Half_W, 200.0f);
    EXPECT_EQ(s.Half_H, 200.0f);
    EXPECT_EQ(s.Angle, 0.0f);
    EXPECT_EQ(s.Speed, 40.0f);
    EXPECT_EQ(s.Guard, 2);
    EXPECT_EQ(s.Damage, damage);
    EXPECT_EQ(s.Chip, chip);
    EXPECT_EQ(s.Launch, 0);
    EXPECT_EQ(s.Hit_Stop_Ms, 100);
    EXPECT_EQ(s.Aura, 0);
    EXPECT_EQ(s.Aura_Type, 2);
    EXPECT_EQ(s.Knock, 1.2f);
    EXPECT_EQ(s.Straight, 1);
    EXPECT_EQ(s.No_Gauge, no_gauge);
}

// Fires from a hand bone placed by the test, so that the start of the shot can be worked out
// exactly.
TEST_F(Move_Test, c34_projectiles_leave_ahead_of_the_hand_high_or_low)
{
    for (int facing : {1, -1}) {
        for (int action : {SP_7, SP_8}) {
            SetUp();
            Player_Slot& p = Player[0];
            if (facing == -1) {
                p.Pos_X = 500;
                p.Facing = -1;
                p.Yaw = fight::Face_Left;
                Player[1].Pos_X = -2000;
            }
            p.Pos_Z = 6;
            // The hand's position in the world. The shot starts 100 ahead of it on the side faced,
            // at -320 or -520, and 150 above or below its height of 760, at 910 or 610.
            Bone_World[0][8].m[3][0] = -420;
            Bone_World[0][8].m[3][1] = 760;
            Shot_Pool[0][0].No_Gauge = 7; // not written by this spawn: kept
            Start(34, action);
            while (p.Motion_Phase == 0) Frame();
            EXPECT_EQ(p.Hit_State, 0);
            Expect_Shot(Shot_Pool[0][0], static_cast<float>(facing) * 100.0f - 420.0f,
                        action == SP_7 ? 910.0f : 610.0f, 30, 3, 7);
            // The slot is alive, so the move is refused until the shot is gone.
            while (p.Action == action) Frame();
            EXPECT_EQ(Start_Action(0, action, 0), 0);
            // The bone table is shared, so the hand is put back before the next case.
            Bone_World[0][8] = host::mat4{};
        }
    }
}

// The move alternates between phase 0, which ends in a shot, and phase 1, which leads back to the
// next one, until nine are out.
TEST_F(Move_Test, c34_the_volley_fires_nine_shots_at_three_heights_and_poses_each_from_its_projectile)
{
    fight::Make_Motion_Set(0, 3);
    Player_Slot& p = Player[0];
    Bone_World[0][8].m[3][0] = -420;
    Bone_World[0][8].m[3][1] = 760;
    Start(34, O_D_2);
    // The order in which the heights repeat: level with the hand, high, low.
    const float heights[3] = {760, 910, 610};
    int fired = 0, frames = 0;
    while (p.Action == O_D_2 && frames < 2000) {
        const int phase = p.Motion_Phase;
        Frame();
        ++frames;
        if (phase == 0) {
            EXPECT_EQ(p.Super_Flash, 0);
        }
        if (phase == 0 && p.Motion_Phase == 1) {
            // The volley has its own slots, from 10 on, one for each shot: 10 to 18.
            const Shot_Object& s = Shot_Pool[0][10 + fired];
            Expect_Shot(s, 100.0f - 420.0f, heights[fired % 3], 18, 2, 1);
            EXPECT_EQ(p.Hit_State, 0);
            // A shot that has hit already does not hold the next back.
            Shot_Pool[0][10 + fired].Shot_State = 100;
            ++fired;
            // The move's counter goes up on the way back to phase 0 and not as the shot leaves, so
            // here it is one behind.
            EXPECT_EQ(Volley_Count_34[0], fired - 1);
        }
        if (phase == 1 && p.Motion_Phase == 0) {
            // The following shots start their wind-up at 0.1 instead of 0.
            EXPECT_EQ(p.Motion_Pos, 0.1f);
            EXPECT_EQ(Volley_Count_34[0], fired);
            // The next shot's pose: keys 1 and 2 of the volley from the high or the low projectile.
            const int source = fired % 3 == 1 ? SP_7 : SP_8;
            EXPECT_EQ(fight::Key_X(0, O_D_2, 1), fight::Key_X(0, source, 1));
            EXPECT_EQ(fight::Key_X(0, O_D_2, 2), fight::Key_X(0, source, 2));
        }
    }
    EXPECT_EQ(fired, 9);
    EXPECT_EQ(p.Action, STAND);
    // The slot after the ninth shot must have stayed empty.
    EXPECT_EQ(Shot_Pool[0][19].Shot_State, 0);
    Bone_World[0][8] = host::mat4{};
}

TEST_F(Move_Test, c34_every_move_starts_from_its_command_in_both_facings)
{
    // Forty times back, then forward, the charge shared by SP_7 and SP_8.
    const std::string charge = std::string(40, '4') + "6";
    // 64123 leads to three moves, chosen by the number after it: 0 gives SP_5, 1 O_D_2 and 2
    // O_D_1. SP_3 has to start with either value of the last flag.
    const std::vector<moves::Command_Case> cases = {
        {SP_1, "236", 0, false},   {SP_2, "236", 2, false},    {SP_3, "623", 0, false},
        {SP_3, "623", 0, true},    {SP_4, "623", 2, false},    {SP_5, "64123", 0, false},
        {SP_7, charge, 0, false},  {SP_8, charge, 2, false},   {O_D_1, "64123", 2, false},
        {O_D_2, "64123", 1, false},
    };
    moves::Expect_Commands_Start(34, cases, [this] { SetUp(); });
}

} // namespace
