// Character 10's moves: the win poses, the rising slashes, the charge slashes held by their button, the
// quick, air, spinning and momentum slashes, the gauge projectile, rush and steerable air flurry; and each
// started from its command in both facings.
#include "command_cases.h"
#include "move_fixture.h"
#include "phase_play.h"

#include "../match/input_fixture.h"

namespace {

using moves::Clock;
using moves::Move_Test;
using moves::Phase;

// The clock's time on each frame the hit was active, until the move ends.
std::vector<float> Active_Times(int action, int limit = 600)
{
    std::vector<float> times;
    Player_Slot& p = Player[0];
    for (int n = 0; n < limit && p.Action == action; ++n) {
        Common_Action(0);
        if (p.Hit_State == 2) times.push_back(p.Motion_Pos);
    }
    return times;
}

TEST_F(Move_Test, c10_win_poses_come_to_rest_and_hold_for_1500_ms)
{
    struct Case {
        int action;
        Phase first, rest;
    } const cases[] = {{WIN_0, {0.06f, 0, 3.0f, 0}, {0, 0.03f, 4.0f, 0}},
                       {WIN_1, {0.025f, 0, 1.0f, 0}, {0.04f, 0.01f, 2.0f, 0}}};
    for (const Case& c : cases) {
        SetUp();
        Player_Slot& p = Player[0];
        p.Char_No = p.Table_Char = 10;
        p.Action = c.action;
        p.Win_Pose_State = 2;
        const int first = moves::Frames_To(c.first);
        const int to_rest = moves::Frames_To(c.rest, c.first.bound);
        for (int n = 0; n < first; ++n) Frame();
        EXPECT_EQ(p.Motion_Phase, 1);
        EXPECT_EQ(p.Motion_Pos, c.first.bound);
        EXPECT_EQ(p.Win_Pose_Timer, 93);
        // The hold counts once per frame at rest, from the frame that reaches it: 94 counts take it
        // below 0.
        for (int n = 0; n < to_rest + 92; ++n) Frame();
        EXPECT_EQ(p.Motion_Pos, c.rest.bound);
        EXPECT_EQ(p.Win_Pose_Timer, 0);
        EXPECT_EQ(p.Win_Pose_State, 2);
        Frame();
        EXPECT_EQ(p.Win_Pose_State, 3) << c.action;
    }
}

// The moves that stay on the ground, played by the computer (which never holds a charge): every phase's
// clock and dash, and the frames the hit is active.
TEST_F(Move_Test, c10_ground_slashes_run_their_phases_and_strike_inside_their_windows)
{
    struct Case {
        int action;
        std::vector<Phase> phases;
        bool stays_past_close; // the hit stays active after its close until the last phase
    } const cases[] = {
        {SP_3, {{0.04f, 0.02f, 1.0f, 0}, {0.04f, 0.075f, 2.0f, 10}, {0, 0.008f, 3.0f, 0}}, false},
        {SP_4, {{0.04f, 0.02f, 1.0f, 0}, {0.04f, 0.075f, 2.0f, 100}, {0, 0.008f, 3.0f, 0}}, false},
        {SP_5, {{0.04f, 0.02f, 1.0f, 0}, {0.04f, 0.08f, 2.0f, 0}, {0.04f, 0.002f, 3.0f, 0}}, false},
        {O_D_2, {{0.05f, 0, 1.0f, 0}, {0.04f, 0.1f, 3.0f, 120}, {0.04f, 0.0001f, 4.0f, 0}}, true},
    };
    for (const Case& c : cases) {
        SetUp();
        Cpu_Flag[0] = 1;
        Player[0].Pos_X = -3000;
        Player[1].Pos_X = 3900;
        Start(10, c.action);
        Play_Phases(c.phases);
        SetUp();
        Cpu_Flag[0] = 1;
        Player[0].Pos_X = -3000;
        Player[1].Pos_X = 3900;
        Start(10, c.action);
        const Attack_Data_Record& r = Attack_Row(10, c.action);
        // The first frame at or past the open, found on the float clock.
        Clock clock;
        std::size_t phase = 0;
        float first_open = -1;
        while (phase < c.phases.size() && first_open < 0) {
            if (clock.Advance(c.phases[phase])) ++phase;
            if (clock.t >= r.Open_1 && clock.t <= r.Close_1) first_open = clock.t;
        }
        const std::vector<float> active = Active_Times(c.action);
        ASSERT_FALSE(active.empty()) << c.action;
        EXPECT_EQ(active.front(), first_open) << c.action;
        for (float t : active) {
            if (!c.stays_past_close) {
                EXPECT_LE(t, r.Close_1) << c.action;
            }
        }
        if (c.stays_past_close) {
            EXPECT_EQ(active.back(), c.phases[1].bound);
        }
        EXPECT_EQ(Player[0].Action, STAND);
    }
}

TEST_F(Move_Test, c10_the_quick_slash_jolts_the_camera_and_ends_on_the_floor)
{
    Player_Slot& p = Player[0];
    Start(10, SP_5);
    p.Pos_Y = 40;
    p.Air_Phase = 100;
    int jolts = 0;
    for (int n = 0; n < 300 && p.Action == SP_5; ++n) {
        Camera_Jolt = 0;
        const int phase = p.Motion_Phase;
        Frame();
        if (Camera_Jolt == 1) {
            ++jolts;
            EXPECT_EQ(phase, 1);
            EXPECT_EQ(p.Motion_Phase, 2);
        }
    }
    EXPECT_EQ(jolts, 1);
    EXPECT_EQ(p.Action, STAND);
    EXPECT_EQ(p.Pos_Y, 0.0f);
    EXPECT_EQ(p.Air_Phase, 0);
}

// SP_8 swings back on its own momentum from 2.0 to 0.
TEST_F(Move_Test, c10_the_momentum_slash_returns_by_a_growing_negative_speed)
{
    Player_Slot& p = Player[0];
    Start(10, SP_8);
    Play_Phases({{0.05f, 0.075f, 1.0f, 0}, {0.05f, 0.075f, 2.0f, 0}}, false);
    float t = 2.0f, v = 0;
    while (true) {
        t = t - 0 + v;
        v -= 0.008f;
        Frame();
        if (t <= 0) break;
        ASSERT_EQ(p.Action, SP_8);
        EXPECT_EQ(p.Motion_Pos, t);
        EXPECT_NE(p.Hit_State, 2);
    }
    EXPECT_EQ(p.Action, STAND);
}

// The charge slashes hold at 1.0 while a human keeps the starting button down, walking meanwhile; the
// release, a decided round or a computer row sends the lunge.
TEST_F(Move_Test, c10_charge_slashes_hold_until_released_and_walk_meanwhile)
{
    struct Case {
        int action, button;
        bool cpu, decided, release;
        bool goes_on;
    } const cases[] = {
        {SP_3, 0, false, false, false, false}, {SP_4, 2, false, false, false, false},
        {SP_3, 0, false, false, true, true},   {SP_4, 2, false, false, true, true},
        {SP_4, 2, true, false, false, true},   {SP_3, 0, false, true, false, true},
    };
    for (const Case& c : cases) {
        SetUp();
        Player_Slot& p = Player[0];
        if (c.cpu) Cpu_Flag[0] = 1;
        Start(10, c.action, c.button);
        ASSERT_EQ(Button_Latch[c.button][0], 1);
        const int to_hold = moves::Frames_To({0.04f, 0.02f, 1.0f, 0});
        for (int n = 0; n < to_hold - 1; ++n) Frame();
        // Holding forward walks 10 a frame toward the opponent while the pose is held.
        input::Hold(0, 6);
        input::Button(0, c.button, !c.release);
        Key_Battle();
        Button_Latch[c.button][0] = c.release ? 0 : 1;
        if (c.decided) {
            Ko_Wait = 0;
            Round_State = 1;
            p.Win_Pose_State = 1;
        }
        for (int n = 0; n < (c.goes_on ? 1 : 40); ++n) {
            const float x = p.Pos_X;
            Frame();
            EXPECT_EQ(p.Motion_Pos, 1.0f);
            EXPECT_EQ(p.Motion_Speed, 0.0f);
            EXPECT_EQ(p.Pos_X, c.cpu ? x : x + std::sin(-p.Yaw) * 10.0f);
        }
        EXPECT_EQ(p.Motion_Phase, c.goes_on ? 1 : 0) << c.action;
        EXPECT_EQ(p.Action, c.action);
    }
}

// SP_1 and SP_2 rise with the blade trail, forward 15 or 50 a frame, and fall into a landing.
TEST_F(Move_Test, c10_rising_slashes_trail_the_blade_rise_fall_and_land)
{
    struct Case {
        int action;
        float h, vert_speed;
        int facing;
    } const cases[] = {{SP_1, 15, 50, 1}, {SP_2, 50, 100, 1}, {SP_1, 15, 50, -1}};
    for (const Case& c : cases) {
        SetUp();
        Player_Slot& p = Player[0];
        if (c.facing == -1) {
            p.Pos_X = 500;
            p.Facing = -1;
            p.Yaw = fight::Face_Left;
            Player[1].Pos_X = -2000;
        }
        Start(10, c.action);
        const Attack_Data_Record& r = Attack_Row(10, c.action);
        const float along = std::sin(-p.Yaw) * c.h;
        Clock clock;
        float x = p.Pos_X, y = 0, v = 0;
        int phase = 0, hit = 1, frames = 0, armed = 0;
        while (true) {
            const int was = phase;
            if (was == 0) {
                x += along;
                if (clock.Advance({0.08f, 0.05f, 1.0f, 0})) {
                    phase = 1;
                    v = c.vert_speed;
                }
            } else if (was == 1) {
                x += along;
                y += v;
                v *= 0.9090909f;
                if (v < 10) {
                    v = 10;
                    phase = 2;
                }
                clock.Advance({0.04f, 0.01f, 2.0f, 0});
                if (hit == 1 && clock.t >= r.Open_1 && clock.t <= r.Close_1) hit = 2;
            } else {
                y -= v;
                v *= 1.1f;
                if (hit == 2) hit = 0;
                clock.Advance({0.04f, 0.005f, 3.0f, 0});
            }
            Frame();
            ASSERT_LT(++frames, 500);
            if (y < 0) break;
            ASSERT_EQ(p.Action, c.action);
            EXPECT_EQ(p.Air_Phase, 100);
            EXPECT_EQ(p.Motion_Pos, clock.t) << frames;
            EXPECT_EQ(p.Motion_Phase, phase) << frames;
            EXPECT_EQ(p.Pos_X, x) << frames;
            EXPECT_EQ(p.Pos_Y, y) << frames;
            EXPECT_EQ(p.Hit_State, hit) << frames;
            if (hit == 2) ++armed;
            if (was == 1) {
                EXPECT_EQ(p.Trail_Mode, 1);
                EXPECT_EQ(p.Trail_Step, 3.0f);
                EXPECT_EQ(p.Trail_Bone, 22);
                EXPECT_EQ(p.Trail_Tex_Angle, 0.0f);
                EXPECT_EQ(p.Trail_Angle_Offset, c.facing == 1 ? 0.0f : 180.0f);
            }
        }
        EXPECT_GT(armed, 0);
        EXPECT_EQ(p.Action, BLEND);
        EXPECT_EQ(p.Blend_End_Mode, 9);
        EXPECT_EQ(p.Blend_Step, 0.01f);
        EXPECT_EQ(p.Pos_Y, 0.0f);
    }
}

// The long step is asked in the short rising slash too: it meets the opponent's body and puts the row
// against it.
TEST_F(Move_Test, c10_the_short_rising_slash_meets_the_body_through_the_long_step)
{
    Player_Slot& p = Player[0];
    Player[1].Pos_X = -500 + 15 + 330 + 20;
    Start(10, SP_1);
    Frame();
    EXPECT_EQ(p.Pos_X, Player[1].Pos_X - 330);
}

// SP_6 rises 5 more a frame while it dashes 20, falls with its hit, and is steered in its last phase.
TEST_F(Move_Test, c10_the_air_slash_rises_falls_striking_and_is_steered_until_it_lands)
{
    for (bool forward : {false, true}) {
        SetUp();
        Player_Slot& p = Player[0];
        Player[1].Pos_X = 1500;
        p.Air_Phase = 21;
        p.Pos_Y = 300;
        Start(10, SP_6);
        const float along = std::sin(-p.Yaw);
        Clock clock;
        float x = p.Pos_X, y = 300, v = 50;
        int phase = 0, frames = 0;
        std::vector<float> active;
        while (true) {
            if (phase == 0) {
                clock.t = clock.t + clock.v + 0.04f;
                clock.v += 0.006f;
                y += 5;
                x += along * 20;
                if (clock.t >= 1.0f) clock = {1.0f, 0};
                y += v;
                v *= 0.9090909f;
                if (v < 10) {
                    v = 10;
                    phase = 1;
                }
            } else if (phase == 1) {
                y -= v;
                v *= 1.1f;
                if (clock.Advance({0.02f, 0.02f, 2.0f, 0})) phase = 2;
            } else {
                if (forward) x += along * 20;
                y -= v;
                v *= 1.1f;
            }
            if (phase == 2 && forward) input::Hold(0, 6);
            Key_Battle();
            Frame();
            ASSERT_LT(++frames, 500);
            if (y < 0) break;
            ASSERT_EQ(p.Action, SP_6);
            EXPECT_EQ(p.Motion_Pos, clock.t) << frames;
            EXPECT_EQ(p.Motion_Phase, phase) << frames;
            EXPECT_EQ(p.Pos_X, x) << frames;
            EXPECT_EQ(p.Pos_Y, y) << frames;
            if (p.Hit_State == 2) active.push_back(p.Motion_Pos);
        }
        ASSERT_FALSE(active.empty());
        const Attack_Data_Record& r = Attack_Row(10, SP_6);
        for (float t : active) {
            EXPECT_GE(t, r.Open_1);
            EXPECT_LE(t, r.Close_1);
        }
        EXPECT_EQ(p.Action, BLEND);
        EXPECT_EQ(p.Blend_Step, 0.007f);
    }
}

// SP_7: six frames of spin at 2.0, each clearing the air state and the active hit, with the trail.
TEST_F(Move_Test, c10_the_spin_turns_six_times_at_the_motions_end)
{
    Player_Slot& p = Player[0];
    Loop_Count_10[0] = 0;
    Start(10, SP_7);
    Play_Phases({{0.05f, 0, 1.0f, 20}}, false);
    EXPECT_EQ(Loop_Count_10[0], 6);
    EXPECT_EQ(p.Air_Phase, 100);
    const Attack_Data_Record& r = Attack_Row(10, SP_7);
    Clock clock{1.0f, 0};
    float x = p.Pos_X;
    int hit = 1, turns = 0, armed = 0;
    while (p.Motion_Phase == 1) {
        const bool at_end = clock.Advance({0.06f, 0.001f, 2.0f, 0});
        if (!at_end) x += std::sin(-p.Yaw) * 20;
        if (at_end) {
            ++turns;
            if (hit == 2) hit = 0;
        }
        if (hit == 1 && clock.t >= r.Open_1 && clock.t <= r.Close_1) hit = 2;
        Frame();
        ASSERT_LT(turns, 10);
        EXPECT_EQ(p.Pos_X, x);
        EXPECT_EQ(p.Motion_Pos, clock.t);
        EXPECT_EQ(p.Hit_State, hit);
        EXPECT_EQ(p.Air_Phase, at_end ? 0 : 100);
        EXPECT_EQ(p.Trail_Step, 2.3f);
        EXPECT_EQ(p.Trail_Angle_Offset, 90.0f);
        EXPECT_EQ(p.Trail_Bone, 22);
        if (hit == 2) ++armed;
    }
    EXPECT_EQ(turns, 6);
    EXPECT_EQ(Loop_Count_10[0], 0);
    EXPECT_GT(armed, 0);
    moves::Play_Last_Phase({0, 0.008f, 3.0f, 0});
}

TEST_F(Move_Test, c10_the_gauge_projectile_leaves_at_3_0_with_its_fields)
{
    for (int facing : {1, -1}) {
        SetUp();
        Player_Slot& p = Player[0];
        if (facing == -1) {
            p.Pos_X = 500;
            p.Facing = -1;
            p.Yaw = fight::Face_Left;
            Player[1].Pos_X = -2000;
        }
        p.Pos_Z = 7;
        Shot_Pool[0][0].Angle = 0.5f; // not written by this spawn: kept
        Start(10, O_D_1);
        Play_Phases({{0.04f, 0.04f, 3.0f, 0}}, false);
        EXPECT_EQ(p.Super_Flash, 0);
        EXPECT_EQ(p.Hit_State, 0);
        const Shot_Object& s = Shot_Pool[0][0];
        EXPECT_EQ(s.Shot_State, 1);
        EXPECT_EQ(s.Shooter, 10);
        EXPECT_EQ(s.Dir, facing);
        EXPECT_EQ(s.Shot_X, p.Pos_X + 200.0f * static_cast<float>(facing));
        EXPECT_EQ(s.Shot_Y, 630.0f);
        EXPECT_EQ(s.Shot_Z, 7.0f);
        EXPECT_EQ(s.Shot_Fade, 10.0f);
        EXPECT_EQ(s.Shot_Pulse, 0.0f);
        EXPECT_EQ(s.Shot_Growth, 7.0f);
        EXPECT_EQ(s.Half_W, 500.0f);
        EXPECT_EQ(s.Half_H, 800.0f);
        EXPECT_EQ(s.Speed, 100.0f);
        EXPECT_EQ(s.Guard, 2);
        EXPECT_EQ(s.Damage, 80.0f);
        EXPECT_EQ(s.Chip, 20.0f);
        EXPECT_EQ(s.Launch, 1);
        EXPECT_EQ(s.Hit_Stop_Ms, 300);
        EXPECT_EQ(s.Aura, 0);
        EXPECT_EQ(s.Clash_Kind, 1);
        EXPECT_EQ(s.No_Gauge, 1);
        EXPECT_EQ(s.Knock, 2.4f);
        EXPECT_EQ(s.Straight, 1);
        EXPECT_EQ(s.Angle, 0.5f);
        moves::Play_Last_Phase({0.005f, 0.001f, 4.0f, 0});
    }
}

// O_D_3: twelve hits at 1.0, 3.0 and 5.0 of three cycles and a last pass, the last three stopping the
// fight 200 ms; up and down fly it, never below 10; then the fall from the pass's end at 7.0.
TEST_F(Move_Test, c10_the_air_flurry_strikes_twelve_times_and_is_flown_by_the_stick)
{
    struct Case {
        int numpad; // held through the flurry
        float dy;   // per frame
    } const cases[] = {{5, 0}, {8, 10}, {2, -10}};
    for (const Case& c : cases) {
        SetUp();
        Player_Slot& p = Player[0];
        p.Air_Phase = 21;
        p.Pos_Y = 200;
        // A table hit-stop apart from the last pass's, to tell them apart.
        input::Row(10, O_D_3).Hit_Stop_Ms = 150;
        Start(10, O_D_3);
        Frame();
        ASSERT_EQ(p.Motion_Phase, 1);
        EXPECT_EQ(Loop_Count_10[0], 3);
        input::Hold(0, c.numpad);
        Key_Battle();
        float y = 200;
        int frames = 0;
        std::vector<int> stops;
        while (p.Motion_Phase == 1) {
            Frame();
            ASSERT_LT(++frames, 200);
            y += c.dy;
            if (y <= 10) y = 10;
            EXPECT_EQ(p.Pos_Y, y) << frames;
            if (p.Hit_State == 2) {
                const float t = p.Motion_Pos;
                EXPECT_TRUE(t == 1.0f || t == 3.0f || t == 5.0f) << t;
                stops.push_back(p.Att_Hit_Stop);
                p.Hit_State = 4; // contact
            }
        }
        // Three cycles of 24 frames, then a pass of 20.
        EXPECT_EQ(frames, 3 * 24 + 20);
        ASSERT_EQ(stops.size(), 12u);
        for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ(stops[i], i < 9 ? 150 : 200) << i;
        EXPECT_EQ(p.Vert_Speed, 10.0f);
        // The fall plays on from 7.0.
        float v = 10;
        y = p.Pos_Y;
        float t = 7.0f, speed = 0;
        while (p.Action == O_D_3) {
            y -= v;
            v *= 1.1f;
            t = t + speed + 0.04f;
            speed += 0.0001f;
            if (t >= 8.0f) t = 8.0f;
            Frame();
            ASSERT_LT(++frames, 400);
            if (p.Action != O_D_3) break;
            EXPECT_NE(p.Hit_State, 2);
            EXPECT_EQ(p.Pos_Y, y);
            EXPECT_EQ(p.Motion_Pos, t);
            EXPECT_EQ(p.Motion_Speed, speed);
        }
        EXPECT_EQ(p.Action, BLEND);
        EXPECT_EQ(p.Blend_Step, 0.007f);
    }
}

TEST_F(Move_Test, c10_every_move_starts_from_its_command_in_both_facings)
{
    const std::vector<moves::Command_Case> cases = {
        {SP_1, "623", 0, false}, {SP_2, "623", 2, false},   {SP_3, "236", 0, false},
        {SP_4, "236", 2, false}, {SP_5, "236", 1, false},   {SP_6, "214", 2, true},
        {SP_7, "214", 0, false}, {SP_8, "6", 1, false},     {O_D_1, "641236", 2, false},
        {O_D_2, "63216", 2, false}, {O_D_3, "641236", 0, true},
    };
    moves::Expect_Commands_Start(10, cases, [this] { SetUp(); });
}

} // namespace
