// Character 12's moves: the win pose, the dashing strikes with their smoke and the computer's follow-up,
// the held dash, the counter and reflector stances, the leaping strike, the jumping kick, the low strike
// into SIT and the gauge dash with its jolts; and each started from its command in both facings.
#include "command_cases.h"
#include "move_fixture.h"
#include "phase_play.h"

#include "../match/input_fixture.h"

namespace {

using moves::Clock;
using moves::Move_Test;
using moves::Phase;

class Char_12_Test : public Move_Test {
protected:
    void SetUp() override
    {
        Move_Test::SetUp();
        // Room for the long dashes.
        Player[0].Pos_X = -3000;
        Player[1].Pos_X = 3900;
    }
};

int Smoke_In_Use()
{
    int n = 0;
    for (const Shot_Object& s : Smoke_Sprite_Pool[0]) n += s.Active;
    return n;
}

// The return of a phase with no step: Motion_Pos += Motion_Speed, Motion_Speed -= decel, to the bound.
int Return_Frames(float t, float decel, float bound, float step = 0)
{
    float v = 0;
    int frames = 0;
    do {
        t = t - step + v;
        v -= decel;
        ++frames;
    } while (t > bound);
    return frames;
}

TEST_F(Char_12_Test, c12_the_win_pose_rests_at_5_and_holds_for_1500_ms)
{
    Player_Slot& p = Player[0];
    p.Char_No = p.Table_Char = 12;
    p.Action = WIN_0;
    p.Win_Pose_State = 2;
    const int to_rest = moves::Frames_To({0.06f, 0, 5.0f, 0});
    for (int n = 0; n < to_rest + 92; ++n) Frame();
    EXPECT_EQ(p.Motion_Pos, 5.0f);
    EXPECT_EQ(p.Motion_Phase, 0);
    EXPECT_EQ(p.Win_Pose_Timer, 0);
    EXPECT_EQ(p.Win_Pose_State, 2);
    Frame();
    EXPECT_EQ(p.Win_Pose_State, 3);
}

// The dashing strikes of a human: one puff per dash frame where the row stood before its step, the
// strike in Hit1's window, and the return.
TEST_F(Char_12_Test, c12_dashing_strikes_leave_smoke_strike_and_return)
{
    struct Case {
        int action;
        float accel, dash, decel;
    } const cases[] = {{SP_1, 0.075f, 80, 0.008f}, {SP_2, 0.055f, 120, 0.0065f}};
    for (const Case& c : cases) {
        SetUp();
        Player_Slot& p = Player[0];
        p.Pos_Z = 2;
        Start(12, c.action);
        Play_Phases({{0.04f, 0.02f, 1.0f, 0}}, false);
        const Attack_Data_Record& r = Attack_Row(12, c.action);
        Clock clock{1.0f, 0};
        float x = p.Pos_X;
        int frames = 0, hit = 1;
        bool crossed = false;
        while (!crossed) {
            Camera_Jolt = 0;
            crossed = clock.Advance({0.04f, c.accel, 2.0f, 0});
            const float before = x, before_z = p.Pos_Z;
            x += std::sin(-p.Yaw) * c.dash;
            if (hit == 1 && clock.t >= r.Open_1 && clock.t <= r.Close_1) hit = 2;
            Frame();
            ++frames;
            EXPECT_EQ(p.Motion_Pos, clock.t);
            EXPECT_EQ(p.Pos_X, x);
            EXPECT_EQ(p.Hit_State, hit);
            EXPECT_EQ(Camera_Jolt, crossed ? 1 : 0);
            ASSERT_EQ(Smoke_In_Use(), frames);
            const Shot_Object& puff = Smoke_Sprite_Pool[0][frames - 1];
            EXPECT_EQ(puff.Shot_X, before);
            EXPECT_EQ(puff.Shot_Z, before_z);
            EXPECT_EQ(puff.Angle, p.Yaw);
            EXPECT_EQ(puff.Scale, 0.0f);
        }
        EXPECT_EQ(hit, 2);
        EXPECT_EQ(p.Motion_Phase, 2);
        const int back = Return_Frames(2.0f, c.decel, 0);
        for (int n = 0; n < back - 1; ++n) {
            Frame();
            ASSERT_EQ(p.Action, c.action);
            EXPECT_EQ(p.Hit_State, 0);
        }
        Frame();
        EXPECT_EQ(p.Action, STAND);
    }
}

// A computer row chains SP_10 at the return: the follow-up starts with its hit armed again.
TEST_F(Char_12_Test, c12_the_computer_chains_the_follow_up_at_the_return)
{
    for (int action : {SP_1, SP_2}) {
        SetUp();
        Player_Slot& p = Player[0];
        Cpu_Flag[0] = 1;
        Start(12, action);
        while (p.Motion_Phase != 2) Frame();
        p.Hit_State = 4; // the strike connected
        Frame();
        EXPECT_EQ(p.Action, SP_10);
        EXPECT_EQ(p.Hit_State, 1);
        EXPECT_EQ(p.Motion_Pos, 0.0f);
        EXPECT_EQ(p.Motion_Phase, 0);
        Play_Phases({{0.04f, 0.02f, 1.0f, 0}, {0.04f, 0.055f, 2.0f, 120}, {0, 0.0065f, 3.0f, 0}});
    }
}

// SP_3 holds the dash at 2.0 for five more frames, or leaves at once on contact.
TEST_F(Char_12_Test, c12_the_held_dash_runs_on_at_the_end_unless_it_connects)
{
    for (bool contact : {false, true}) {
        SetUp();
        Player_Slot& p = Player[0];
        Start(12, SP_3);
        Play_Phases({{0.04f, 0.02f, 1.0f, 0}}, false);
        EXPECT_EQ(Countdown_12[0], 6);
        int at_end = 0;
        float x = p.Pos_X;
        while (p.Motion_Phase == 1) {
            Frame();
            x += std::sin(-p.Yaw) * 150;
            EXPECT_EQ(p.Pos_X, x);
            if (p.Motion_Pos == 2.0f) ++at_end;
            if (contact && p.Hit_State == 2) p.Hit_State = 4;
            ASSERT_LT(at_end, 10);
        }
        EXPECT_EQ(at_end, contact ? 1 : 6);
        const int to_1 = Return_Frames(2.0f, 0.008f, 1.0f);
        for (int n = 0; n < to_1; ++n) Frame();
        EXPECT_EQ(p.Motion_Phase, 3);
        EXPECT_LE(p.Motion_Pos, 1.0f);
        while (p.Action == SP_3) {
            Frame();
            EXPECT_NE(p.Hit_State, 2);
        }
        EXPECT_EQ(p.Action, STAND);
    }
}

// Unanswered, a stance waits 14 frames at 1.0 and plays back; answered (the fight update's writes), it
// strikes (SP_4 and SP_5; SP_5 dashing) or only recovers (SP_6), and gives up its invulnerability.
TEST_F(Char_12_Test, c12_counter_stances_wait_14_frames_or_answer_in_phase_3)
{
    struct Case {
        int action;
        bool answered;
        float dash;
        bool strikes;
    } const cases[] = {
        {SP_4, false, 0, false}, {SP_5, false, 0, false}, {SP_6, false, 0, false},
        {SP_4, true, 0, true},   {SP_5, true, 80, true},  {SP_6, true, 0, false},
    };
    for (const Case& c : cases) {
        SetUp();
        Player_Slot& p = Player[0];
        Start(12, c.action);
        p.Air_Phase = 100; // the ends put the row back on the ground
        Play_Phases({{0.04f, 0.05f, 1.0f, 0}}, false);
        EXPECT_EQ(Countdown_12[0], 14);
        if (!c.answered) {
            for (int n = 0; n < 14; ++n) {
                EXPECT_EQ(p.Motion_Phase, 1);
                Frame();
                EXPECT_EQ(p.Motion_Pos, 1.0f);
            }
            EXPECT_EQ(p.Motion_Phase, 2);
            const int back = Return_Frames(1.0f, 0.0001f, 0, 0.04f);
            for (int n = 0; n < back; ++n) Frame();
            EXPECT_EQ(p.Action, STAND) << c.action;
            EXPECT_EQ(p.Air_Phase, 0);
            continue;
        }
        Frame();
        p.Invuln_Flag = 1;
        p.Motion_Speed = 0;
        p.Motion_Pos = 1.0f;
        p.Motion_Phase = 3;
        Camera_Jolt = 0;
        const Attack_Data_Record& r = Attack_Row(12, c.action);
        Clock clock{1.0f, 0};
        float x = p.Pos_X;
        bool crossed = false, armed = false;
        while (!crossed) {
            crossed = clock.Advance({0.04f, 0.07f, 2.0f, 0});
            x += std::sin(-p.Yaw) * c.dash;
            Frame();
            EXPECT_EQ(p.Motion_Pos, clock.t);
            EXPECT_EQ(p.Pos_X, x);
            EXPECT_EQ(p.Invuln_Flag, 1);
            if (p.Hit_State == 2) {
                armed = true;
                EXPECT_GE(p.Motion_Pos, r.Open_1);
                EXPECT_LE(p.Motion_Pos, r.Close_1);
            }
        }
        EXPECT_EQ(armed, c.strikes) << c.action;
        EXPECT_EQ(Camera_Jolt, c.action == SP_6 ? 0 : 1);
        EXPECT_EQ(p.Motion_Phase, 4);
        Frame();
        EXPECT_EQ(p.Invuln_Flag, 0);
        EXPECT_NE(p.Hit_State, 2);
        while (p.Action == c.action) Frame();
        EXPECT_EQ(p.Action, STAND);
        EXPECT_EQ(p.Air_Phase, 0);
    }
}

// SP_7: a run into a jump that turns back after 3.0, landing by itself at 4.0.
TEST_F(Char_12_Test, c12_the_leaping_strike_runs_jumps_and_lands_by_itself)
{
    Player_Slot& p = Player[0];
    Player[1].Pos_X = 0; // near enough that the steps back keep within the rows' 2500 apart
    Start(12, SP_7);
    Play_Phases({{0.04f, 0.025f, 2.0f, 10}}, false);
    EXPECT_EQ(p.Vert_Speed, 66.0f);
    EXPECT_EQ(p.Air_Phase, 100);
    const float along = std::sin(-p.Yaw);
    Clock clock{2.0f, 0};
    float x = p.Pos_X, y = 0, v = 66;
    int phase = 1, frames = 0;
    while (phase < 3) {
        if (phase == 1) {
            x += along * (clock.t <= 3.0f ? 40.0f : -10.0f);
            y += v;
            v *= 0.9090909f;
            if (v < 10) {
                v = 10;
                phase = 2;
            }
            clock.t = clock.t + clock.v + 0.04f;
            clock.v += 0.0001f;
        } else {
            x -= along * 10;
            y -= v;
            v *= 1.1f;
            clock.Advance({0.04f, 0.0001f, 4.0f, 0});
            if (y < 0) {
                y = 0;
                phase = 3;
                clock = {4.0f, 0};
            }
        }
        Frame();
        ASSERT_LT(++frames, 300);
        EXPECT_EQ(p.Pos_X, x) << frames;
        EXPECT_EQ(p.Pos_Y, y) << frames;
        EXPECT_EQ(p.Motion_Pos, clock.t) << frames;
        EXPECT_EQ(p.Motion_Phase, phase) << frames;
    }
    EXPECT_EQ(p.Air_Phase, 0);
    moves::Play_Last_Phase({0.05f, 0.002f, 5.0f, 0});
    EXPECT_EQ(p.Air_Phase, 0);
}

// SP_8 rises and falls drifting forward 20 a frame; its hit is cleared on either side of the window; it
// lands into 5.0 and ends at 6.0.
TEST_F(Char_12_Test, c12_the_jumping_kick_drifts_forward_and_lands_by_itself)
{
    Player_Slot& p = Player[0];
    p.Air_Phase = 21;
    p.Pos_Y = 300;
    Start(12, SP_8);
    const Attack_Data_Record& r = Attack_Row(12, SP_8);
    const float along = std::sin(-p.Yaw) * 20;
    float x = p.Pos_X, y = 300, v = 40;
    int frames = 0;
    std::vector<float> active;
    while (p.Motion_Phase < 2) {
        x += along;
        if (p.Motion_Phase == 0) {
            y += v;
            v *= 0.9090909f;
            if (v < 10) v = 10;
        } else {
            y -= v;
            v *= 1.1f;
        }
        Frame();
        ASSERT_LT(++frames, 300);
        EXPECT_EQ(p.Pos_X, x);
        if (p.Motion_Phase < 2) {
            EXPECT_EQ(p.Pos_Y, y);
        }
        if (p.Hit_State == 2) active.push_back(p.Motion_Pos);
    }
    ASSERT_FALSE(active.empty());
    for (float t : active) {
        EXPECT_GE(t, r.Open_1);
        EXPECT_LE(t, r.Close_1);
    }
    EXPECT_EQ(p.Pos_Y, 0.0f);
    EXPECT_EQ(p.Air_Phase, 0);
    EXPECT_EQ(p.Motion_Pos, 5.0f);
    EXPECT_EQ(p.Hit_State, 0);
    moves::Play_Last_Phase({0.04f, 0.002f, 6.0f, 0});
}

TEST_F(Char_12_Test, c12_the_low_strike_ends_crouching)
{
    Player_Slot& p = Player[0];
    Start(12, SP_9);
    Play_Phases({{0.15f, 0, 1.0f, 0}, {0.15f, 0.0002f, 3.0f, 0}}, false);
    const int rest = moves::Frames_To({0.15f, 0.005f, 5.0f, 0}, 3.0f);
    for (int n = 0; n < rest; ++n) Frame();
    EXPECT_EQ(p.Action, SIT);
    EXPECT_EQ(p.Air_Phase, -1);
    EXPECT_EQ(p.Attack_Flag, 0);
    EXPECT_EQ(p.Cancel_Lock, 0);
    EXPECT_EQ(p.Action_Lock, 0);
    EXPECT_EQ(p.Hit_State, 0);
    EXPECT_EQ(p.Motion_Pos, 0.0f);
    for (int f : p.Hit_Flags) EXPECT_EQ(f, 0);
}

// O_D_1: the dash strike's hit stays active past its close; then exactly three more jolts, each once the
// last has settled.
TEST_F(Char_12_Test, c12_the_gauge_dash_strikes_and_jolts_three_more_times)
{
    Player_Slot& p = Player[0];
    Start(12, O_D_1);
    const Attack_Data_Record& r = Attack_Row(12, O_D_1);
    Clock clock;
    float x = p.Pos_X;
    bool armed = false, crossed = false;
    while (!crossed) {
        crossed = clock.Advance({0, 0.05f, 1.0f, 0});
        x += std::sin(-p.Yaw) * 120;
        Frame();
        EXPECT_EQ(p.Pos_X, x);
        if (clock.t >= r.Open_1) armed = true;
        EXPECT_EQ(p.Hit_State, armed ? 2 : 1);
    }
    EXPECT_EQ(Camera_Jolt, 1);
    EXPECT_EQ(Countdown_12[0], 3);
    int jolts = 0, frames = 0;
    while (p.Action == O_D_1) {
        // The drawing settles a jolt after two frames.
        if (frames % 3 == 2) Camera_Jolt = 0;
        const int before = Camera_Jolt;
        Frame();
        if (before == 0 && Camera_Jolt == 1) ++jolts;
        if (p.Action == O_D_1) {
            EXPECT_EQ(p.Super_Flash, 0);
            EXPECT_NE(p.Hit_State, 2);
        }
        ASSERT_LT(++frames, 200);
    }
    EXPECT_EQ(jolts, 3);
    EXPECT_EQ(p.Action, STAND);
    EXPECT_EQ(p.Air_Phase, 0);
}

// With all ten puffs in use the dash spawns none and goes on unchanged.
TEST_F(Char_12_Test, c12_a_dash_with_every_puff_in_use_spawns_none)
{
    Player_Slot& p = Player[0];
    for (Shot_Object& s : Smoke_Sprite_Pool[0]) {
        s.Active = 1;
        s.Shot_X = 77;
    }
    Start(12, SP_3);
    while (p.Motion_Phase < 2) Frame();
    for (const Shot_Object& s : Smoke_Sprite_Pool[0]) EXPECT_EQ(s.Shot_X, 77.0f);
    while (p.Action == SP_3) Frame();
    EXPECT_EQ(p.Action, STAND);
}

TEST_F(Char_12_Test, c12_every_move_starts_from_its_command_in_both_facings)
{
    const std::vector<moves::Command_Case> cases = {
        {SP_1, "236", 0, false}, {SP_2, "236", 1, false},  {SP_3, "236", 2, false}, {SP_4, "214", 0, false},
        {SP_5, "214", 1, false}, {SP_6, "214", 2, false},  {SP_7, "623", 2, false}, {SP_8, "214", 2, true},
        {SP_9, "3", 1, false},   {O_D_1, "63214", 2, false},
    };
    moves::Expect_Commands_Start(12, cases, [this] { SetUp(); });
}

// A human enters the follow-up by its command while SP_1 or SP_2 plays its return.
TEST_F(Char_12_Test, c12_a_player_enters_the_follow_up_during_the_return)
{
    for (int action : {SP_1, SP_2}) {
        for (int facing : {1, -1}) {
            SetUp();
            Game_Mode = 1;
            Player_Slot& p = Player[0];
            if (facing == -1) {
                p.Pos_X = 500;
                p.Facing = -1;
                p.Yaw = fight::Face_Left;
                Player[1].Pos_X = -500;
                Player[1].Facing = 1;
                Player[1].Yaw = fight::Face_Right;
            } else {
                Player[1].Pos_X = 500;
            }
            Start(12, action, 1);
            while (p.Motion_Phase != 2) Frame();
            Button_Latch[1][0] = 0;
            input::Enter(0, facing == 1 ? "236" : input::Mirror("236"));
            input::Button(0, 0, true);
            input::Command_Frame();
            EXPECT_EQ(p.Action, SP_10) << action << " facing " << facing;
            EXPECT_EQ(p.Hit_State, 1);
        }
    }
}

} // namespace
