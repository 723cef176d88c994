// Character 20's moves: the win pose, the punches that repeat on presses, the air dives, the heavy
// strikes, the rising pass-through dash, the paused strike, the gauge strike and the leaping gauge
// strike with its bounce; and each started from its command in both facings.
#include "command_cases.h"
#include "move_fixture.h"
#include "phase_play.h"

#include "match/input_fixture.h"

#include <algorithm>

namespace {

using moves::Clock;
using moves::Move_Test;

class Char_20_Test : public Move_Test {
protected:
    void SetUp() override
    {
        Move_Test::SetUp();
        Press_Count_20[0] = Press_Latch_20[0] = Press_Count_20[1] = Press_Latch_20[1] = 0;
    }
    // Row 0 in the air at height 600, for the moves made only there.
    void Start_In_Air(int action, int kind)
    {
        Player[0].Air_Phase = 21;
        Player[0].Pos_Y = 600;
        Start(20, action, kind);
    }
    // The return of a last phase from t to 0 with no step: the move is still on until its last frame.
    void Return_To_End(int action, float t, float decel)
    {
        float v = 0;
        int frames = 0;
        do {
            t += v;
            v -= decel;
            ++frames;
        } while (!(t <= 0));
        for (int f = 1; f < frames; ++f) Frame();
        EXPECT_EQ(Player[0].Action, action);
        Frame();
        EXPECT_EQ(Player[0].Action, STAND);
    }
};

TEST_F(Char_20_Test, the_win_pose_plays_to_7_and_rests_there_for_the_hold)
{
    Player_Slot& p = Player[0];
    p.Char_No = p.Table_Char = 20;
    p.Action = WIN_0;
    p.Win_Pose_State = 1;
    Clock clock;
    int frames = 0;
    while (!clock.Advance({0.09f, 0, 6.0f, 0})) ++frames;
    clock.Advance({0.05f, 0, 7.0f, 0}); // phase 1 runs on the crossing frame
    for (int f = 0; f <= frames; ++f) Frame();
    EXPECT_EQ(p.Motion_Phase, 1);
    EXPECT_EQ(p.Motion_Pos, clock.t);
    EXPECT_EQ(p.Win_Pose_Timer, 93);
    int rest = 0;
    while (p.Win_Pose_State != 3 && rest < 300) {
        Frame();
        if (p.Motion_Pos == 7.0f) ++rest;
    }
    // The frame it reaches 7.0 counts too: 93 frames of hold, and the one that falls below 0.
    EXPECT_EQ(rest, 94);
    EXPECT_EQ(p.Motion_Pos, 7.0f);
    EXPECT_EQ(p.Action, WIN_0);
}

struct Punch_Case {
    const char* what;
    int action, button;
    std::vector<int> presses; // presses in each cycle, the button let go in between
    bool held;                // the button held down all through instead
    bool won;                 // the round is won
    int cycles;
};

TEST_F(Char_20_Test, the_punches_repeat_only_for_enough_presses_in_a_cycle)
{
    const Punch_Case cases[] = {
        {"SP_1 pressed once ends after a cycle", SP_1, 0, {1}, false, false, 1},
        {"SP_1 pressed twice a cycle repeats", SP_1, 0, {2, 2, 1}, false, false, 3},
        {"a held button counts once", SP_1, 0, {}, true, false, 1},
        {"SP_4 needs three presses", SP_4, 2, {2}, false, false, 1},
        {"SP_4 pressed three times repeats", SP_4, 2, {3, 3, 0}, false, false, 3},
        {"a won round ends it whatever the count", SP_1, 0, {3, 3}, false, true, 1},
    };
    for (const Punch_Case& c : cases) {
        SetUp();
        SCOPED_TRACE(c.what);
        Player[0].Pos_X = -500;
        Player[1].Pos_X = 3000;
        Press_Count_20[0] = 5; // left from an earlier use: the first frame clears it
        Press_Latch_20[0] = 1;
        Start(20, c.action, c.button);
        Player_Slot& p = Player[0];
        if (c.won) {
            Round_State = 1;
            Ko_Wait = 0;
            p.Win_Pose_State = 1;
        }
        const float dash = c.action == SP_4 ? 10.0f : 0.0f;
        int cycle = 0, pressed = 0, frames = 0, hits = 0, cycles = 0;
        bool down = false;
        while (p.Action == c.action) {
            ASSERT_LT(++frames, 1000);
            const int want = cycle < int(c.presses.size()) ? c.presses[std::size_t(cycle)] : 0;
            // A press is a frame down after a frame up.
            down = c.held || (!down && pressed < want);
            if (down && !c.held) ++pressed;
            input::Button(0, c.button, down);
            const int phase = p.Motion_Phase;
            Frame();
            if (p.Action != c.action) break;
            ASSERT_EQ(p.Pos_X, -500 + dash * float(frames)) << frames;
            if (phase == 4 && p.Motion_Phase != 4) {
                ++cycles;
                ++cycle;
                pressed = 0;
                EXPECT_EQ(Press_Count_20[0], 0);
                EXPECT_EQ(p.Motion_Pos, 1.0f);
            }
            if (p.Hit_State == 2) {
                ++hits;
                EXPECT_EQ(p.Att_Action, c.action);
                p.Hit_State = 4; // contact
            }
        }
        EXPECT_EQ(cycles, c.cycles);
        // Two punches a cycle, and the first again as the cycle turns, even the last time.
        EXPECT_EQ(hits, 2 * c.cycles + 1);
        EXPECT_EQ(p.Action, STAND);
    }
}

struct Dive_Case {
    int action;
    float start_x;
    float dash;  // per frame, away from the wall
    float first; // where the first frame of the dive puts the row
};

TEST_F(Char_20_Test, the_dive_holds_its_pose_and_its_hit_to_the_landing_taking_its_own_step)
{
    const Dive_Case cases[] = {
        {SP_2, 0, 40, 40},
        {SP_3, 0, 80, 80},
        // At the wall the step not taken still sets the row there.
        {SP_2, 3980, 0, 4000},
        {SP_3, 3950, 0, 4000},
    };
    for (const Dive_Case& c : cases) {
        SetUp();
        SCOPED_TRACE(testing::Message() << c.action << " from " << c.start_x);
        Player[0].Pos_X = c.start_x;
        Player[1].Pos_X = c.start_x < 1000 ? 2000.0f : 2500.0f;
        Start_In_Air(c.action, c.action == SP_2 ? 1 : 2);
        Player_Slot& p = Player[0];
        const int run_up = moves::Frames_To({0.04f, 0.005f, 1.0f, 0});
        for (int f = 0; f < run_up; ++f) Frame();
        ASSERT_EQ(p.Motion_Phase, 1);
        EXPECT_EQ(p.Air_Phase, 100);
        EXPECT_EQ(p.Pos_Y, 600.0f);
        EXPECT_EQ(p.Pos_X, c.start_x);
        float y = 600, x = c.first;
        for (int f = 1; y - 60 >= 0; ++f) {
            y -= 60;
            Frame();
            ASSERT_EQ(p.Pos_X, x) << f;
            ASSERT_EQ(p.Pos_Y, y) << f;
            ASSERT_EQ(p.Motion_Pos, 1.0f) << f;
            ASSERT_EQ(p.Hit_State, 2) << f;
            x += c.dash;
        }
        Frame();
        EXPECT_EQ(p.Action, BLEND);
        EXPECT_EQ(p.Blend_End_Mode, 9);
        EXPECT_EQ(p.Pos_Y, 0.0f);
        EXPECT_EQ(p.Hit_State, 0);
    }
}

TEST_F(Char_20_Test, the_heavy_strikes_strike_in_their_window_and_recover_at_their_own_pace)
{
    for (const auto& [action, recovery] : {std::pair{SP_5, 0.1f}, std::pair{SP_8, 0.06f}}) {
        SetUp();
        SCOPED_TRACE(action);
        Start(20, action);
        Player_Slot& p = Player[0];
        const Attack_Data_Record& r = Attack_Row(20, action);
        int armed = 0;
        moves::Play({{0.04f, 0.02f, 1.0f, 0}, {0.2f, 0.002f, 4.0f, 0}}, 0, [&](int phase, bool) {
            const bool inside = phase == 1 && p.Motion_Pos >= r.Open_1 && p.Motion_Pos <= r.Close_1;
            EXPECT_EQ(p.Hit_State == 2, inside) << p.Motion_Pos;
            armed += p.Hit_State == 2;
        });
        EXPECT_GT(armed, 0);
        const int rest = moves::Frames_To({recovery, 0, 6.0f, 0}, 4.0f);
        for (int f = 1; f < rest; ++f) Frame();
        EXPECT_EQ(p.Action, action);
        Frame();
        EXPECT_EQ(p.Action, STAND);
    }
}

TEST_F(Char_20_Test, the_rising_dash_passes_through_the_opponent_only_while_it_rises)
{
    Player[0].Pos_X = 0;
    Player[1].Pos_X = 600; // in the dash's path
    Start(20, SP_6, 2);
    Player_Slot& p = Player[0];
    const Attack_Data_Record& r = Attack_Row(20, SP_6);
    float y = 0;
    moves::Play({{0.1f, 0, 1.0f, 140}}, 0, [&](int, bool) {
        y += 20;
        EXPECT_EQ(p.Pass_Flag, 1);
        EXPECT_EQ(p.Air_Phase, 100);
        EXPECT_EQ(p.Pos_Y, y);
    });
    const float passed = p.Pos_X;
    EXPECT_GT(passed, Player[1].Pos_X + 330);
    // The strike: armed from Hit1's open on, still active past its close, cleared as phase 2 begins.
    Clock clock{1.0f, 0};
    bool armed = false;
    while (!clock.Advance({0.02f, 0.01f, 3.0f, 0})) {
        Frame();
        EXPECT_EQ(p.Pass_Flag, 0);
        ASSERT_EQ(p.Motion_Phase, 1);
        ASSERT_EQ(p.Motion_Pos, clock.t);
        EXPECT_EQ(p.Hit_State == 2, clock.t >= r.Open_1) << clock.t;
        armed = armed || p.Hit_State == 2;
    }
    EXPECT_TRUE(armed);
    clock.Advance({0.04f, 0.005f, 4.0f, 0});
    Frame();
    EXPECT_EQ(p.Motion_Phase, 2);
    EXPECT_EQ(p.Motion_Pos, clock.t);
    EXPECT_EQ(p.Hit_State, 0);
    while (!clock.Advance({0.04f, 0.005f, 4.0f, 0})) Frame();
    Frame();
    ASSERT_EQ(p.Motion_Phase, 3);
    EXPECT_EQ(p.Vert_Speed, 10.0f);
    // The drop from that height into the landing.
    float v = 10;
    int falls = 0;
    while (!(y < 0)) {
        y -= v;
        v *= 1.1f;
        ++falls;
    }
    for (int f = 1; f < falls; ++f) Frame();
    EXPECT_EQ(p.Action, SP_6);
    Frame();
    EXPECT_EQ(p.Action, BLEND);
    EXPECT_EQ(p.Pos_X, passed);
}

TEST_F(Char_20_Test, the_paused_strike_rests_three_frames_at_2_then_strikes)
{
    Start(20, SP_7, 1);
    Player_Slot& p = Player[0];
    const Attack_Data_Record& r = Attack_Row(20, SP_7);
    Clock clock;
    float x = p.Pos_X;
    for (bool crossed = false; !crossed;) {
        crossed = clock.Advance({0.1f, 0, 2.0f, 0});
        Frame();
        x += 40;
        ASSERT_EQ(p.Pos_X, x);
        ASSERT_EQ(p.Motion_Pos, clock.t);
        ASSERT_EQ(p.Motion_Phase, crossed ? 100 : 0);
    }
    // The pause has counted once on the crossing frame; two more frames at 2.0, without a step.
    EXPECT_EQ(Press_Count_20[0], 2);
    for (int f = 0; f < 2; ++f) {
        Frame();
        EXPECT_EQ(p.Motion_Pos, 2.0f);
        EXPECT_EQ(p.Pos_X, x);
    }
    EXPECT_EQ(p.Motion_Phase, 1);
    EXPECT_EQ(Press_Count_20[0], 0);
    int armed = 0;
    moves::Play({{0.08f, 0.075f, 3.0f, 0}}, 1, [&](int, bool) {
        const bool inside = p.Motion_Pos >= r.Open_1 && p.Motion_Pos <= r.Close_1;
        EXPECT_EQ(p.Hit_State == 2, inside) << p.Motion_Pos;
        armed += p.Hit_State == 2;
    });
    EXPECT_GT(armed, 0);
    Return_To_End(SP_7, 3.0f, 0.008f);
}

TEST_F(Char_20_Test, the_gauge_strike_clears_the_flash_and_stays_active_past_its_close)
{
    Start(20, O_D_1, 2);
    Player_Slot& p = Player[0];
    const Attack_Data_Record& r = Attack_Row(20, O_D_1);
    EXPECT_EQ(p.Super_Flash, 1);
    Clock clock;
    int frames = 1;
    while (!clock.Advance({0.04f, 0.02f, 1.0f, 0})) ++frames;
    for (int f = 0; f < frames; ++f) Frame();
    // Phase 1 ran on the crossing frame.
    clock.Advance({0.04f, 0.02f, 2.0f, 0});
    EXPECT_EQ(p.Motion_Phase, 1);
    EXPECT_EQ(p.Motion_Pos, clock.t);
    bool crossed = false;
    while (!crossed) {
        crossed = clock.Advance({0.04f, 0.02f, 2.0f, 0});
        Frame();
        ASSERT_EQ(p.Motion_Pos, clock.t);
        EXPECT_EQ(p.Hit_State == 2, clock.t >= r.Open_1) << clock.t;
        if (p.Hit_State == 2) {
            EXPECT_EQ(p.Super_Flash, 0);
        }
    }
    EXPECT_EQ(p.Motion_Phase, 2);
    Return_To_End(O_D_1, 2.0f, 0.007f);
}

TEST_F(Char_20_Test, the_leaping_strike_bounces_back_off_a_connected_hit_or_else_lands)
{
    for (const bool contact : {false, true}) {
        SetUp();
        SCOPED_TRACE(contact ? "connects" : "misses");
        // The opponent stands about the path but high above it, so that neither its body nor the
        // distance stops the steps.
        const float start_x = contact ? 0.0f : -1800.0f;
        Player[0].Pos_X = start_x;
        Player[1].Pos_X = contact ? -500.0f : 0.0f;
        Player[1].Pos_Y = 3000;
        Start_In_Air(O_D_2, 0);
        Player_Slot& p = Player[0];
        const Attack_Data_Record& r = Attack_Row(20, O_D_2);
        const int run_up = moves::Frames_To({0.04f, 0.05f, 1.0f, 0});
        for (int f = 0; f < run_up; ++f) Frame();
        ASSERT_EQ(p.Motion_Phase, 1);
        EXPECT_EQ(p.Air_Phase, 100);
        EXPECT_EQ(p.Vert_Speed, 30.0f);
        EXPECT_EQ(p.Pos_Y, 600.0f);
        Clock clock{1.0f, 0};
        float x = start_x, y = 600, v = 30;
        int phase = 1, frames = 0;
        bool armed = false;
        while (p.Action == O_D_2 && phase < 3) {
            ASSERT_LT(++frames, 500);
            x += 100;
            clock.Advance({0.04f, 0.05f, 2.0f, 0});
            if (phase == 1) {
                y += v;
                v *= 0.9090909f;
                if (v < 10) {
                    v = 10;
                    clock.v = 0;
                    phase = 2;
                }
            } else {
                y -= v;
                v *= 1.1f;
            }
            Frame();
            if (y < 0) break;
            ASSERT_EQ(p.Motion_Phase, phase) << frames;
            ASSERT_EQ(p.Motion_Pos, clock.t) << frames;
            ASSERT_EQ(p.Pos_X, x) << frames;
            ASSERT_EQ(p.Pos_Y, y) << frames;
            const bool inside = clock.t >= r.Open_1 && clock.t <= r.Close_1;
            EXPECT_EQ(p.Hit_State == 2, inside) << frames;
            if (p.Hit_State != 2) continue;
            armed = true;
            EXPECT_EQ(p.Super_Flash, 0);
            if (contact) {
                p.Hit_State = 4;
                phase = 3;
            }
        }
        EXPECT_TRUE(armed);
        if (!contact) {
            EXPECT_EQ(p.Action, BLEND);
            EXPECT_EQ(p.Pos_Y, 0.0f);
            continue;
        }
        // The bounce, on the next frame and from where it is: back 50 a frame, up from 50.
        Frame();
        EXPECT_EQ(p.Motion_Phase, 3);
        EXPECT_EQ(p.Motion_Pos, 2.0f);
        EXPECT_EQ(p.Vert_Speed, 50.0f);
        EXPECT_EQ(p.Pos_X, x);
        float t = 2.0f;
        v = 50;
        phase = 3;
        while (p.Action == O_D_2) {
            ASSERT_LT(++frames, 500);
            x -= 50;
            if (phase == 3) {
                y += v;
                v *= 0.9090909f;
                if (v < 10) {
                    v = 10;
                    phase = 4;
                }
            } else {
                y -= v;
                v *= 1.1f;
            }
            t = std::min(t + 0.025f, 3.0f);
            Frame();
            if (y < 0) break;
            ASSERT_EQ(p.Motion_Phase, phase) << frames;
            ASSERT_EQ(p.Motion_Pos, t) << frames;
            ASSERT_EQ(p.Pos_X, x) << frames;
            ASSERT_EQ(p.Pos_Y, y) << frames;
            ASSERT_NE(p.Hit_State, 2);
        }
        EXPECT_EQ(p.Action, BLEND);
        EXPECT_EQ(p.Pos_Y, 0.0f);
    }
}

TEST_F(Char_20_Test, every_move_starts_from_its_command_in_both_facings)
{
    const std::vector<moves::Command_Case> cases = {
        {SP_1, "236", 0, false},  {SP_2, "236", 1, true},     {SP_3, "236", 2, true},
        {SP_4, "236", 2, false},  {SP_5, "623", 0, false},    {SP_6, "214", 2, false},
        {SP_7, "214", 1, false},  {SP_8, "623", 2, false},    {O_D_1, "641236", 2, false},
        {O_D_2, "63214", 0, true},
    };
    moves::Expect_Commands_Start(20, cases, [this] { SetUp(); });
}

} // namespace
