// Character 13's moves: the dashing strikes with their flourish, the jumping kicks, the two-hit strike
// repeated by new presses of the second button, the dashes through the opponent and the gauge air dash;
// and each started from its command in both facings.
#include "command_cases.h"
#include "move_fixture.h"
#include "phase_play.h"

#include "../match/input_fixture.h"

namespace {

using moves::Clock;
using moves::Move_Test;
using moves::Phase;

class Char_13_Test : public Move_Test {
protected:
    void SetUp() override
    {
        Move_Test::SetUp();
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

// The strike in the dash with one puff per frame, then the flourish of five four-frame passes without a
// hit, and the return.
TEST_F(Char_13_Test, c13_dashing_strikes_strike_in_the_dash_then_flourish_five_times_without_a_hit)
{
    struct Case {
        int action;
        float accel, dash;
    } const cases[] = {{SP_1, 0.075f, 50}, {SP_2, 0.05f, 120}};
    for (const Case& c : cases) {
        SetUp();
        Player_Slot& p = Player[0];
        Start(13, c.action);
        Play_Phases({{0.08f, 0.02f, 1.0f, 0}}, false);
        const Attack_Data_Record& r = Attack_Row(13, c.action);
        Clock clock{1.0f, 0};
        float x = p.Pos_X;
        int frames = 0, hit = 1;
        bool crossed = false;
        while (!crossed) {
            Camera_Jolt = 0;
            crossed = clock.Advance({0.05f, c.accel, 2.0f, 0});
            const float before = x;
            x += std::sin(-p.Yaw) * c.dash;
            if (hit == 1 && clock.t >= r.Open_1 && clock.t <= r.Close_1) hit = 2;
            Frame();
            ++frames;
            EXPECT_EQ(p.Motion_Pos, clock.t);
            EXPECT_EQ(p.Pos_X, x);
            EXPECT_EQ(p.Hit_State, hit);
            EXPECT_EQ(Camera_Jolt, crossed ? 1 : 0);
            ASSERT_EQ(Smoke_In_Use(), std::min(frames, 10));
            if (frames <= 10) {
                EXPECT_EQ(Smoke_Sprite_Pool[0][frames - 1].Shot_X, before);
            }
        }
        EXPECT_EQ(hit, 2);
        EXPECT_EQ(Loop_Count_13[0], 5);
        p.Hit_State = 1; // armed again: the flourish must still not strike
        const float flourish[4] = {2.5f, 3.0f, 3.5f, 2.0f};
        for (int n = 0; n < 20; ++n) {
            Frame();
            EXPECT_EQ(p.Motion_Pos, flourish[n % 4]) << n;
            EXPECT_EQ(p.Motion_Phase, n == 19 ? 3 : 2) << n;
            EXPECT_NE(p.Hit_State, 2);
        }
        float t = 2.0f, v = 0;
        while (true) {
            t += v;
            v -= 0.0065f;
            Frame();
            if (t <= 0) break;
            ASSERT_EQ(p.Action, c.action);
            EXPECT_EQ(p.Motion_Pos, t);
        }
        EXPECT_EQ(p.Action, STAND);
    }
}

// SP_3 and SP_4 from the ground in float: the rise, the fall with no landing test before phase 3, the hit
// on the way down and the landing.
TEST_F(Char_13_Test, c13_jumping_kicks_rise_strike_on_the_way_down_and_land)
{
    struct Case {
        int action;
        float v, dash;
        int below_in_phase_2; // frames of phase 2 spent below the floor
        int landing_frame;    // the frame of phase 3 that lands
    } const cases[] = {{SP_3, 50, 30, 3, 1}, {SP_4, 80, 60, 0, 4}};
    for (const Case& c : cases) {
        SetUp();
        Player_Slot& p = Player[0];
        Start(13, c.action);
        const Attack_Data_Record& r = Attack_Row(13, c.action);
        const float along = std::sin(-p.Yaw) * c.dash;
        Clock clock;
        float x = p.Pos_X, y = 0, v = c.v;
        int phase = 0, hit = 1, below = 0, phase_3_frames = 0, armed = 0;
        while (true) {
            const int was = phase;
            x += along;
            if (was == 0) {
                y += v;
                v *= 0.9090909f;
                if (v < 10) v = 10;
                if (clock.Advance({0.04f, 0.01f, 1.0f, 0})) phase = 1;
            } else if (was == 1) {
                clock.t = clock.t + clock.v + 0.04f;
                clock.v += 0.0005f;
                y += v;
                v *= 0.9090909f;
                if (v < 10) {
                    v = 10;
                    phase = 2;
                }
            } else if (was == 2) {
                clock.t = clock.t + clock.v + 0.04f;
                clock.v += 0.005f;
                y -= v;
                v *= 1.1f;
                if (clock.t >= 3.0f) {
                    clock = {3.0f, 0};
                    phase = 3;
                }
            } else {
                y -= v;
                v *= 1.1f;
                clock.Advance({0.01f, 0.015f, 4.0f, 0});
                ++phase_3_frames;
            }
            if (was >= 2) {
                if (hit == 1 && clock.t >= r.Open_1 && clock.t <= r.Close_1) hit = 2;
                if (hit == 2 && clock.t > r.Close_1) hit = 0;
            }
            Frame();
            ASSERT_LT(phase_3_frames + below, 400);
            if (was == 3 && y < 0) break;
            ASSERT_EQ(p.Action, c.action);
            EXPECT_EQ(p.Air_Phase, 100);
            EXPECT_EQ(p.Motion_Pos, clock.t);
            EXPECT_EQ(p.Motion_Phase, phase);
            EXPECT_EQ(p.Pos_X, x);
            EXPECT_EQ(p.Pos_Y, y);
            EXPECT_EQ(p.Hit_State, hit);
            if (was == 2 && y < 0) ++below;
            if (hit == 2) ++armed;
        }
        EXPECT_GT(armed, 0);
        EXPECT_EQ(below, c.below_in_phase_2) << c.action;
        EXPECT_EQ(phase_3_frames, c.landing_frame) << c.action;
        EXPECT_EQ(p.Action, BLEND);
        EXPECT_EQ(p.Blend_Step, 0.007f);
        EXPECT_EQ(p.Pos_Y, 0.0f);
    }
}

// SP_5 is played again for each pass in which button 1 was pressed anew: a press while held on the
// first frame counts, several in one pass earn one more pass only, and a press counts only once both
// sources are let go. The computer's own buttons count the same way.
TEST_F(Char_13_Test, c13_the_two_hit_strike_is_played_again_for_new_presses)
{
    struct Case {
        bool cpu;
        std::vector<int> down; // frames on which button 1 is down, from the move's first frame
        int passes;
    } const cases[] = {
        {false, {}, 1},
        {false, {0}, 2},
        {false, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}, 2},
        {false, {12, 14, 16}, 2},
        {false, {12, 30}, 3},
        {true, {}, 1},
        {true, {12}, 2},
    };
    for (const Case& c : cases) {
        SetUp();
        Player_Slot& p = Player[0];
        if (c.cpu) Cpu_Flag[0] = 1;
        Start(13, SP_5, 1);
        int frame = 0, passes = 0, armed = 0;
        while (p.Action == SP_5) {
            const bool down = std::find(c.down.begin(), c.down.end(), frame) != c.down.end();
            input::Button(0, 1, down);
            Key_Battle();
            const int before = p.Motion_Phase;
            Frame();
            if (p.Motion_Phase == 1 && (before == 0 || before == 3)) ++passes;
            if (p.Hit_State == 2) {
                ++armed;
                const float t = p.Motion_Pos;
                EXPECT_TRUE((t >= 1.9f && t <= 2.0f) || (t >= 2.9f && t <= 3.0f)) << t;
                p.Hit_State = 4; // contact
            }
            ASSERT_LT(++frame, 600);
        }
        EXPECT_EQ(passes, c.passes) << "case " << (&c - cases);
        EXPECT_EQ(armed, 2 * c.passes);
        EXPECT_EQ(p.Action, STAND);
    }
}

// Begun in the air, the strike keeps its height to the end; there it falls and ends on the floor.
TEST_F(Char_13_Test, c13_the_two_hit_strike_begun_in_the_air_ends_on_landing)
{
    Player_Slot& p = Player[0];
    p.Air_Phase = 21;
    p.Pos_Y = 400;
    p.Vert_Speed = 3;
    Start(13, SP_5);
    int frames = 0;
    while (p.Motion_Phase != 4 || p.Motion_Pos != 5.0f) {
        Frame();
        ASSERT_LT(++frames, 300);
        if (p.Motion_Phase != 4 || p.Motion_Pos != 5.0f) {
            EXPECT_EQ(p.Pos_Y, 400.0f);
        }
    }
    float y = 400, v = 10;
    // The frame that reaches 5.0 is the first of the fall.
    y -= v;
    v *= 1.1f;
    EXPECT_EQ(p.Pos_Y, y);
    while (p.Action == SP_5) {
        y -= v;
        v *= 1.1f;
        Frame();
        ASSERT_LT(++frames, 400);
        if (p.Action == SP_5) {
            EXPECT_EQ(p.Pos_Y, y);
        }
    }
    EXPECT_LT(y, 0.0f);
    EXPECT_EQ(p.Action, STAND);
    EXPECT_EQ(p.Pos_Y, 0.0f);
    EXPECT_EQ(p.Air_Phase, 0);
}

// SP_6 forward and SP_7 backward pass through the opponent's body, with smoke and no hit.
TEST_F(Char_13_Test, c13_dashes_pass_through_the_opponent_and_never_hit)
{
    struct Case {
        int action;
        float dash;
    } const cases[] = {{SP_6, 150}, {SP_7, -150}};
    for (const Case& c : cases) {
        SetUp();
        Player_Slot& p = Player[0];
        p.Pos_X = 0;
        Player[1].Pos_X = c.dash > 0 ? 400.0f : -400.0f;
        Start(13, c.action);
        const std::vector<Phase> phases = {{0.04f, 0.02f, 1.0f, 0}, {0.04f, 0.05f, 3.0f, c.dash}};
        Clock clock;
        float x = 0;
        for (std::size_t i = 0; i < phases.size(); ++i) {
            bool crossed = false;
            while (!crossed) {
                crossed = clock.Advance(phases[i]);
                x += std::sin(-p.Yaw) * phases[i].dash;
                Frame();
                EXPECT_EQ(p.Pos_X, x);
                EXPECT_EQ(p.Motion_Pos, clock.t);
                EXPECT_EQ(p.Pass_Flag, i == 1 && crossed ? 0 : 1);
                EXPECT_EQ(p.Hit_State, 1);
            }
        }
        EXPECT_GT(std::fabs(p.Pos_X), 400.0f + 330.0f);
        EXPECT_EQ(Smoke_In_Use(), std::min(moves::Frames_To(phases[1], 1.0f), 10));
        moves::Play_Last_Phase({0.2f, 0, 4.0f, 0});
    }
}

// O_D_1: armed at 0.95 and active through the twenty frames of the dash at 1.0; once it has connected it
// is not armed again; then the fall from the starting height.
TEST_F(Char_13_Test, c13_the_air_dash_holds_its_hit_through_the_dash_and_strikes_once)
{
    for (bool contact : {false, true}) {
        SetUp();
        Player_Slot& p = Player[0];
        p.Air_Phase = 21;
        p.Pos_Y = 600;
        Start(13, O_D_1);
        Clock clock;
        while (!clock.Advance({0.04f, 0.006f, 1.0f, 0})) {
            Frame();
            EXPECT_EQ(p.Hit_State, clock.t >= 0.95f ? 2 : 1);
        }
        Frame();
        EXPECT_EQ(p.Hit_State, 2);
        EXPECT_EQ(p.Super_Flash, 0);
        EXPECT_EQ(Loop_Count_13[0], 20);
        if (contact) p.Hit_State = 4;
        float x = p.Pos_X;
        for (int n = 0; n < 20; ++n) {
            Frame();
            x += std::sin(-p.Yaw) * 150;
            EXPECT_EQ(p.Pos_X, x);
            EXPECT_EQ(p.Motion_Pos, 1.0f);
            EXPECT_EQ(p.Pos_Y, 600.0f);
            EXPECT_EQ(p.Hit_State, contact ? 4 : 2);
        }
        EXPECT_EQ(p.Motion_Phase, 2);
        EXPECT_EQ(p.Vert_Speed, 10.0f);
        float y = 600, v = 10, t = 1.0f, speed = 0;
        int frames = 0;
        while (true) {
            y -= v;
            v *= 1.1f;
            t = t - 0.04f + speed;
            speed -= 0.006f;
            if (t <= 0) t = speed = 0;
            Frame();
            ASSERT_LT(++frames, 200);
            if (y < 0) break;
            EXPECT_EQ(p.Pos_Y, y);
            EXPECT_EQ(p.Motion_Pos, t);
            EXPECT_NE(p.Hit_State, 2);
        }
        EXPECT_EQ(p.Action, BLEND);
        EXPECT_EQ(p.Blend_Step, 0.007f);
    }
}

TEST_F(Char_13_Test, c13_every_move_starts_from_its_command_in_both_facings)
{
    const std::vector<moves::Command_Case> cases = {
        {SP_1, "236", 0, false}, {SP_2, "236", 2, false}, {SP_3, "214", 0, false}, {SP_3, "214", 0, true},
        {SP_4, "214", 2, false}, {SP_4, "214", 2, true},  {SP_5, "236", 1, false}, {SP_5, "236", 1, true},
        {SP_6, "236", 3, false}, {SP_7, "214", 3, false}, {O_D_1, "641236", 2, true},
    };
    moves::Expect_Commands_Start(13, cases, [this] { SetUp(); });
}

} // namespace
