// Character 21's moves: the two-stage dash, the command throw and its whiffs, the rising and jumping
// attacks, the long jumps with their limits, steering and dive follow-on, and the dive; each move with a
// command from it in both facings.
#include "command_cases.h"
#include "command_entry.h"
#include "move_fixture.h"
#include "phase_play.h"

#include <algorithm>

namespace {

using moves::Clock;
using moves::Move_Test;
using moves::Play;

constexpr float Rad = 0.017453292f;

class Char_21_Test : public Move_Test {
protected:
    void SetUp() override
    {
        Move_Test::SetUp();
        Hit_Stop = 0;
        Recent_Hit = 0;
    }
    int Play_Out(int action, int limit = 2000)
    {
        int frames = 0;
        while (Player[0].Action == action && frames < limit) {
            Frame();
            ++frames;
        }
        return frames;
    }
    void Face(int facing)
    {
        Player_Slot& p = Player[0];
        p.Facing = facing;
        p.Yaw = facing == 1 ? fight::Face_Right : fight::Face_Left;
    }
};

TEST_F(Char_21_Test, the_dash_runs_two_stages_then_slows_and_ends_with_its_evasion_cleared)
{
    Player_Slot& p = Player[0];
    Start(21, SP_1);
    p.Avoid_Flag = 1;
    Play({{0.1f, 0, 1.0f, 30}, {0.1f, 0, 3.0f, 45}}, 0, [&](int, bool) { EXPECT_NE(p.Hit_State, 2); });
    // The slowing stage restarts the clock at 0 on its crossing; the next frame ends the move.
    const float x = p.Pos_X;
    const int slow = moves::Frames_To({0.05f, 0.008f, 4.0f, 0}, 3.0f);
    for (int f = 1; f < slow; ++f) Frame();
    EXPECT_EQ(p.Motion_Phase, 2);
    Frame();
    EXPECT_EQ(p.Motion_Phase, 3);
    EXPECT_EQ(p.Motion_Pos, 0.0f);
    EXPECT_EQ(p.Avoid_Flag, 0);
    Frame();
    EXPECT_EQ(p.Action, STAND);
    EXPECT_EQ(p.Pos_X, x);
}

TEST_F(Char_21_Test, the_command_throw_catches_within_900_ahead_or_anywhere_behind_and_whiffs_otherwise)
{
    struct Case {
        const char* name;
        float gap; // the opponent's x less the thrower's, toward the facing side
        int air, action, no_grab, guard_timer;
        bool caught;
    } const cases[] = {
        {"900 ahead", 900, 0, STAND, 0, 0, true},  {"901 ahead", 901, 0, STAND, 0, 0, false},
        {"far behind", -3000, 0, STAND, 0, 0, true}, {"in the air", 300, 1, JUMP, 0, 0, false},
        {"guarding", 300, 0, GD, 0, 0, false},     {"reeling", 300, 0, DAM, 0, 0, false},
        {"down", 300, 0, DOWN, 0, 0, false},       {"bursting", 300, 0, BURST, 0, 0, false},
        {"not grabbable", 300, 0, STAND, 1, 0, false}, {"just up", 300, 0, STAND, 0, 5, false},
    };
    for (int facing : {1, -1}) {
        for (const Case& c : cases) {
            SetUp();
            Player_Slot& p = Player[0];
            Player_Slot& o = Player[1];
            Face(facing);
            p.Pos_X = facing * -200.0f;
            o.Pos_X = p.Pos_X + facing * c.gap;
            o.Air_Phase = c.air;
            o.Action = c.action;
            o.No_Grab = c.no_grab;
            o.Grab_Guard_Timer = c.guard_timer;
            Start(21, SP_2);
            Frame();
            ASSERT_EQ(p.Motion_Phase, 10) << c.name;
            EXPECT_EQ(p.Grab_Try, 1) << c.name;
            Frame();
            EXPECT_EQ(p.Grab_Try, 0) << c.name;
            if (c.caught) {
                EXPECT_EQ(p.Motion_Phase, 1) << c.name << " facing " << facing;
                EXPECT_EQ(o.Held, 1) << c.name;
                continue;
            }
            EXPECT_EQ(p.Motion_Phase, 4) << c.name << " facing " << facing;
            EXPECT_EQ(o.Cmd_Lock, 0) << c.name;
            EXPECT_EQ(o.Action, c.action) << c.name;
            // The whiff steps 30 forward a frame, then plays back to 0.
            const float x = p.Pos_X;
            const int step = moves::Frames_To({0.04f, 0.005f, 1.0f, 0});
            for (int f = 0; f < step; ++f) Frame();
            if (c.gap > 800) { // nearer, the opponent's body stops the steps
                EXPECT_EQ(p.Pos_X, x + facing * 30.0f * static_cast<float>(step)) << c.name;
            }
            EXPECT_EQ(p.Motion_Phase, 5) << c.name;
            float t = 1.0f, v = 0;
            int back = 0;
            do {
                t = t - 0.04f + v;
                v -= 0.0025f;
                ++back;
            } while (t > 0);
            EXPECT_EQ(Play_Out(SP_2), back) << c.name;
            EXPECT_EQ(p.Action, STAND) << c.name;
            EXPECT_EQ(p.Air_Phase, 0) << c.name;
        }
    }
}

TEST_F(Char_21_Test, the_thrown_victim_is_carried_through_the_hold_pose_and_flung_up_for_exactly_75)
{
    for (int facing : {1, -1}) {
        SetUp();
        fight::Make_Motion_Set(0, 8);
        fight::Make_Motion_Set(1, 8);
        Player_Slot& p = Player[0];
        Player_Slot& o = Player[1];
        Face(facing);
        p.Pos_X = facing * -200.0f;
        o.Pos_X = p.Pos_X + facing * 400.0f;
        o.Pos_Z = 80;
        o.Defence_Div = 2.0f; // the fixed damage ignores it
        const float f = static_cast<float>(facing);
        const float life = o.Bar_End;
        Start(21, SP_2);
        Frame();
        Frame();
        ASSERT_EQ(p.Motion_Phase, 1);
        EXPECT_EQ(o.Facing, -facing);
        EXPECT_EQ(o.Yaw, f * 90 * Rad);
        EXPECT_EQ(o.Pos_X, p.Pos_X + 150 * f);
        EXPECT_EQ(o.Pos_Y, 0.0f);
        EXPECT_EQ(o.Pos_Z, 0.0f);
        EXPECT_EQ(o.Action, STAND);
        EXPECT_EQ(o.Motion_Pos, 1.0f);
        EXPECT_EQ(o.Grab_Pose_Motion, SP_3);
        // The hold pose: the victim's standing pose becomes key 0 of the own SP_3 motion.
        EXPECT_EQ(fight::Key_X(0, SP_3, 0), fight::Key_X(1, STAND, 0));
        EXPECT_EQ(p.Throw_Hold, 1);
        EXPECT_EQ(p.Throw_Hold_2, 1);
        EXPECT_EQ(Hit_Stop, 0);
        for (const Player_Slot* s : {&p, &o}) {
            EXPECT_EQ(s->Cmd_Lock, 1);
            EXPECT_EQ(s->Throw_Lock, 1);
        }
        // The victim's clock follows the thrower's to the release at 5.0.
        Clock clock{0, 0};
        for (int phase = 1; phase <= 2; ++phase) {
            bool crossed = false;
            while (!crossed) {
                crossed = clock.Advance({0.08f, 0, phase == 1 ? 1.0f : 5.0f, 0});
                Frame();
                if (crossed && phase == 2) break;
                ASSERT_EQ(p.Motion_Pos, clock.t);
                ASSERT_EQ(o.Motion_Pos, clock.t);
                ASSERT_EQ(p.Throw_Hold_2, phase == 1 && !crossed ? 1 : 0);
            }
        }
        EXPECT_EQ(p.Motion_Phase, 3);
        EXPECT_EQ(o.Action, BLEND);
        EXPECT_EQ(o.Blend_End_Mode, 5);
        EXPECT_EQ(o.Air_Phase, 50000);
        EXPECT_EQ(o.Vert_Speed, 50.0f);
        EXPECT_EQ(o.Motion_Rate, 2.5f);
        EXPECT_EQ(o.Defence_Div, 1.2f);
        EXPECT_EQ(o.Air_Stun, 1);
        EXPECT_EQ(o.Held, 1);
        EXPECT_EQ(o.Bar_End, life - 75);
        EXPECT_EQ(o.Bar_Target, o.Bar_End);
        EXPECT_EQ(o.Bar_Delay, 20);
        EXPECT_EQ(Recent_Hit, 62);
        EXPECT_EQ(p.Throw_Hold, 0);
        EXPECT_EQ(p.Throw_Lock, 0);
        EXPECT_EQ(o.Throw_Lock, 1); // the victim stays immune in its flight
        EXPECT_EQ(p.Cmd_Lock, 0);
        EXPECT_EQ(o.Cmd_Lock, 0);
        // Then 0.08 a frame without the clock's speed, to 7.0.
        int rest = 0;
        for (float t = 5.0f; t < 7.0f; t += 0.08f) ++rest;
        EXPECT_EQ(Play_Out(SP_2), rest);
        EXPECT_EQ(p.Action, STAND);
    }
}

// Both attacks strike in phase 1 and come down to the floor; the motion ends at 4.0 on the floor.
TEST_F(Char_21_Test, the_rising_and_jumping_attacks_strike_in_their_second_phase_and_end_on_the_floor)
{
    struct Case {
        int action;
        float dash; // per frame up to the fall
    } const cases[] = {{SP_4, 50}, {SP_5, 35}};
    for (const Case& c : cases) {
        SetUp();
        Player_Slot& p = Player[0];
        p.Pos_X = -1500;
        Start(21, c.action);
        const Attack_Data_Record& r = Attack_Row(21, c.action);
        int struck = 0, frames = 0;
        float peak = 0;
        while (p.Action == c.action && frames < 500) {
            const int phase = p.Motion_Phase;
            Frame();
            ++frames;
            peak = std::max(peak, p.Pos_Y);
            if (p.Hit_State == 2) {
                ++struck;
                EXPECT_EQ(phase, 1) << c.action;
                EXPECT_TRUE(p.Motion_Pos >= r.Open_1 && p.Motion_Pos <= r.Close_1) << c.action;
            }
            if (p.Action == c.action) {
                if (p.Pos_Y > 0) {
                    EXPECT_EQ(p.Air_Phase, 100) << c.action;
                }
                EXPECT_GE(p.Pos_Y, 0.0f) << c.action;
            }
        }
        EXPECT_GT(struck, 0) << c.action;
        EXPECT_GT(peak, 0.0f) << c.action;
        EXPECT_EQ(p.Action, STAND) << c.action;
        EXPECT_EQ(p.Pos_Y, 0.0f);
        EXPECT_EQ(p.Air_Phase, 0);
    }
}

// The jumping attack's rise: 40 up, shrinking by 1/1.1 a frame, until it falls below 5.
TEST_F(Char_21_Test, the_jumping_attack_rises_until_its_speed_falls_below_5)
{
    Player_Slot& p = Player[0];
    Start(21, SP_5);
    float y = 0, v = 40;
    int frames = 0;
    while (true) {
        y += v;
        v *= 0.9090909f;
        Frame();
        ++frames;
        ASSERT_EQ(p.Pos_Y, y) << frames;
        if (v < 5) break;
        ASSERT_EQ(p.Motion_Phase, 0);
    }
    EXPECT_EQ(p.Motion_Phase, 1);
    EXPECT_EQ(p.Vert_Speed, 5.0f);
    EXPECT_EQ(p.Motion_Pos, 1.0f);
}

// The long jumps: the launch carries 120 a frame back (SP_6) or forward (SP_7); a limit restarts the
// motion at 1.0, and the second rise begins once the first is spent.
TEST_F(Char_21_Test, the_long_jumps_bounce_off_their_limits_into_the_second_rise)
{
    struct Case {
        const char* name;
        int action;
        float x, ox;     // facing +x
        float bounce_x;  // where the limit holds the row
    } const cases[] = {
        {"back from the opponent", SP_6, -500, 1800, 1800 - 2500},
        {"back to the wall", SP_6, -3950, -3000, -4000},
        {"forward past the opponent", SP_7, -200, 0, 0 + 2500},
        {"forward to the wall", SP_7, 3500, 3900, 4000},
    };
    for (const Case& c : cases) {
        SetUp();
        Player_Slot& p = Player[0];
        Player_Slot& o = Player[1];
        p.Pos_X = c.x;
        o.Pos_X = c.ox;
        Start(21, c.action);
        const float sign = c.action == SP_6 ? -1.0f : 1.0f;
        float y = 0, v = 90, x = c.x;
        bool bounced = false;
        int frames = 0;
        while (v >= 10) {
            // The launch's clock has no step, so a second frame that still finds Motion_Pos at 0 (no
            // limit met yet) starts the rise again.
            if (p.Motion_Pos == 0) v = 90;
            y += v;
            v *= 0.9090909f;
            x += sign * 120;
            Frame();
            ++frames;
            ASSERT_EQ(p.Pos_Y, y) << c.name << " frame " << frames;
            if (!bounced && p.Pos_X != x) {
                bounced = true;
                EXPECT_EQ(p.Pos_X, c.bounce_x) << c.name;
                EXPECT_EQ(p.Motion_Pos, 1.0f) << c.name;
            }
            if (bounced) x = p.Pos_X;
            // The limit that holds the row sends it into the second rise once the first is spent.
            ASSERT_EQ(p.Motion_Phase, v < 10 ? 1 : 0) << c.name << " frame " << frames;
        }
        EXPECT_TRUE(bounced) << c.name;
        EXPECT_EQ(p.Motion_Phase, 1) << c.name;
        EXPECT_EQ(p.Vert_Speed, 50.0f) << c.name;
        EXPECT_EQ(p.Motion_Pos, 1.0f) << c.name;
        // Only the forward jump turns about as the second rise starts.
        Frame();
        EXPECT_EQ(p.Facing, c.action == SP_7 ? -1 : 1) << c.name;
        EXPECT_EQ(p.Yaw, c.action == SP_7 ? 90 * Rad : fight::Face_Right) << c.name;
    }
}

// In the second rise a human steers 40 forward and back on top of the jump's 50.
TEST_F(Char_21_Test, a_human_steers_the_second_rise_forward_and_back)
{
    struct Case {
        const char* name;
        int numpad;
        float per_frame;
        int cpu;
    } const cases[] = {
        {"none", 5, 50, 0}, {"forward", 6, 90, 0}, {"back", 4, 10, 0}, {"the computer ignores it", 6, 50, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        Player_Slot& p = Player[0];
        p.Pos_X = -500;
        Player[1].Pos_X = 1800;
        Start(21, SP_6);
        while (p.Motion_Phase != 1) Frame();
        Cpu_Flag[0] = c.cpu;
        moves::Hold_Numpad(0, c.numpad);
        Key_Battle();
        const float x = p.Pos_X;
        Frame();
        EXPECT_EQ(p.Pos_X, x + c.per_frame) << c.name;
    }
}

// In the fall of the second rise a held button 2 (or the computer's draw of 1) turns the jump into the
// dive; otherwise it lands.
TEST_F(Char_21_Test, the_fall_of_a_long_jump_turns_into_the_dive_on_button_2_or_the_computer_s_draw)
{
    const int rows[][2] = {{0, 0}, {0, 1}, {1, 0}}; // computer, button 2 held
    for (const auto& row : rows) {
        const int cpu = row[0], held = row[1];
        SetUp();
        Player_Slot& p = Player[0];
        p.Pos_X = -500;
        Player[1].Pos_X = 1800;
        Start(21, SP_6);
        int frames = 0;
        while (p.Motion_Phase != 2 && frames++ < 500) Frame();
        ASSERT_EQ(p.Motion_Phase, 2);
        Cpu_Flag[0] = cpu;
        Script_Input[0].Key[4 + 2] = held;
        Key_Battle();
        Button_Latch[2][0] = 0;
        Seed_Rand(11);
        int dive_at = 0;
        for (int f = 1; dive_at == 0 && f < 200; ++f)
            if ((cpu == 1 && Rand_N(2) == 1) || (cpu == 0 && held == 1)) dive_at = f;
        Seed_Rand(11);
        const int played = Play_Out(SP_6);
        if (dive_at == 0) {
            EXPECT_EQ(p.Action, BLEND) << cpu << held;
            EXPECT_EQ(p.Blend_Step, 0.1f);
            EXPECT_EQ(p.Pos_Y, 0.0f);
            continue;
        }
        if (p.Action == BLEND) {
            // Landed before the computer's draw came up.
            EXPECT_LT(played, dive_at) << cpu << held;
            continue;
        }
        EXPECT_EQ(played, dive_at) << cpu << held;
        EXPECT_EQ(p.Action, SP_8) << cpu << held;
        EXPECT_EQ(p.Motion_Pos, 0.0f);
        EXPECT_EQ(p.Motion_Phase, 0);
        EXPECT_EQ(Button_Latch[2][0], 1);
    }
}

TEST_F(Char_21_Test, the_dive_dashes_120_a_frame_strikes_after_its_first_phase_and_lands)
{
    Player_Slot& p = Player[0];
    p.Pos_X = -3000;
    Player[1].Pos_X = 3000;
    Start(21, SP_6);
    p.Action = SP_8; // as the long jump's follow-on: no start of its own
    p.Air_Phase = 100;
    p.Pos_Y = 1500;
    p.Vert_Speed = 10;
    p.Hit_State = 0;
    const Attack_Data_Record& r = Attack_Row(21, SP_8);
    Clock clock;
    float x = p.Pos_X, y = p.Pos_Y, v = p.Vert_Speed;
    int phase = 0, struck = 0, frames = 0;
    const moves::Phase phases[] = {{0.05f, 0.01f, 1.0f, 0}, {0.1f, 0, 3.0f, 0}};
    while (p.Action == SP_8 && frames < 500) {
        if (phase < 2 && clock.Advance(phases[phase])) ++phase;
        x += 120;
        y -= v;
        v *= 1.1f;
        Frame();
        ++frames;
        if (y < 0) break;
        ASSERT_EQ(p.Pos_X, x) << frames;
        ASSERT_EQ(p.Pos_Y, y) << frames;
        ASSERT_EQ(p.Motion_Phase, phase) << frames;
        if (p.Hit_State == 2) {
            ++struck;
            EXPECT_TRUE(p.Motion_Pos >= r.Open_1 && p.Motion_Pos <= r.Close_1);
        }
    }
    EXPECT_GT(struck, 0);
    EXPECT_EQ(p.Action, BLEND);
    EXPECT_EQ(p.Blend_Step, 0.007f);
    EXPECT_EQ(p.Pos_Y, 0.0f);
}

TEST_F(Char_21_Test, character_21_s_moves_start_from_their_commands_in_both_facings)
{
    const std::vector<moves::Command_Case> cases = {
        {SP_2, "63216", 2, false}, {SP_4, "236", 0, false}, {SP_5, "236", 2, false},
        {SP_6, "214", 1, false},   {SP_7, "236", 1, false},
    };
    moves::Expect_Commands_Start(21, cases, [this] { SetUp(); });
}

} // namespace
