// Character 44's moves: the blasts from the supply, repeated while their button is held; the reload;
// the jumping attacks; the advance and its volley; and each started from its command in both facings.
#include "command_cases.h"
#include "move_fixture.h"

#include "../match/input_fixture.h"

namespace {

using moves::Clock;
using moves::Move_Test;

// Plays character 44's moves one frame at a time beside a small model of the motion clock kept in
// local variables. A test starts a move, steps the model, runs Frame and compares the row's time,
// position and supply exactly, so the model must add and subtract in the move's own order. Advance
// tells when a bound is reached; a loop that stops on it has not yet run that frame, which is why
// a lone Frame follows. Cases share the global rows and shot pool, so each case calls SetUp again.
class C44_Test : public Move_Test {
protected:
    void SetUp() override
    {
        Move_Test::SetUp();
        Player[0].Pos_X = -1000;
        Player[1].Pos_X = 1000;
        Player[0].Action_Count_44 = Player[1].Action_Count_44 = 11;
        Repeats_44[0] = Repeats_44[1] = 0;
    }
};

TEST_F(C44_Test, blasts_spend_the_supply_and_repeat_while_the_button_is_held)
{
    // With a supply of 1 and the button held, SP_3 passes three fire points but spawns one blast;
    // with a supply of 0 the motion still repeats and spawns none.
    struct Case {
        int action, supply;
        bool held;
        int fires, blasts; // fire points, and blasts spawned of them
    } const cases[] = {
        {SP_1, 11, true, 3, 3}, {SP_2, 11, false, 1, 1}, {SP_3, 1, true, 3, 1}, {SP_2, 0, true, 3, 0}};
    for (const Case& c : cases) {
        SetUp();
        Player_Slot& p = Player[0];
        p.Pos_Z = 6;
        p.Action_Count_44 = c.supply;
        // SP_1, SP_2 and SP_3 go with buttons 0, 1 and 2, the same pairs as in the command test
        // below.
        const int button = c.action - SP_1;
        Start(44, c.action, button);
        if (c.held) input::Button(0, button, true);
        const float reach = c.action == SP_1 ? 500.0f : c.action == SP_2 ? 1100.0f : 1700.0f;
        // Successive blasts are looked for in the same slot, so its state before and after a frame
        // tells a new blast from one already going off.
        const Shot_Object& s = Shot_Pool[0][0];
        float t = 0, v = 0;
        int phase = 0, fires = 0, blasts = 0, repeats = 0, frames = 0, supply = c.supply;
        // A fire point counts even when nothing is left, and the expected supply stops at 0.
        auto fire = [&] {
            ++fires;
            if (supply > 0) --supply;
        };
        while (p.Action == c.action) {
            ASSERT_LT(++frames, 500);
            const int state_before = s.Shot_State;
            bool fired = false;
            switch (phase) {
            case 0: {
                Clock k{t, v};
                if (k.Advance({0.01f, 0.0075f, 1.0f, 0})) {
                    phase = 1;
                    fire();
                    fired = true;
                }
                t = k.t;
                v = k.v;
                break;
            }
            case 1: {
                Clock k{t, v};
                if (k.Advance({0.3f, 0, 2.0f, 0})) phase = 2;
                t = k.t;
                v = k.v;
                break;
            }
            case 2:
                // The speed is not changed in this phase, so the time falls by the same amount
                // each frame until it is set to exactly 1.0.
                t = t - 0.2f + v;
                if (t <= 1.0f) {
                    t = 1.0f;
                    v = 0;
                    phase = 3;
                    // A repeat goes back to phase 1, not 0, so the wind-up is not played again.
                    // One fire from phase 0 and two repeats make the three of the held cases.
                    if (repeats < 2 && c.held) {
                        phase = 1;
                        ++repeats;
                        fire();
                        fired = true;
                    }
                }
                break;
            default:
                // The recovery gathers speed: from 1.0 the time goes to 0.99, 0.976, 0.958 and so
                // on, because the speed drops after it has been used.
                t = t - 0.01f + v;
                v -= 0.004f;
                break;
            }
            Frame();
            // On this frame the move has ended and the row's time is no longer the model's, so the
            // comparisons are skipped.
            if (phase == 3 && t <= 0) break;
            ASSERT_EQ(p.Motion_Pos, t) << c.action << " frame " << frames;
            ASSERT_EQ(p.Motion_Phase, phase);
            EXPECT_EQ(p.Action_Count_44, supply);
            // True only when this fire point really took from the supply. Starting at 1, the first
            // fire gives 0 < 1, and the second gives 0 < 0, so no blast is expected.
            if (fired && supply < c.supply - blasts) {
                ++blasts;
                EXPECT_EQ(s.Shot_State, 1);
                EXPECT_EQ(s.Shot_X, p.Pos_X + reach);
                EXPECT_EQ(s.Shot_Y, 50.0f);
                EXPECT_EQ(s.Shot_Z, 6.0f);
                EXPECT_EQ(s.Half_W, 400.0f);
                EXPECT_EQ(s.Half_H, 300.0f);
                EXPECT_EQ(s.Damage, 23.0f);
                EXPECT_EQ(s.Chip, 2.0f);
                EXPECT_EQ(s.Launch, 0);
                EXPECT_EQ(s.Knock, 1.0f);
                EXPECT_EQ(s.Straight, 1);
                EXPECT_EQ(s.Shot_Alpha, 1.0f);
            } else if (state_before == 1) {
                EXPECT_EQ(s.Shot_State, 100) << "a blast goes off one frame after its spawn";
            }
            if (c.supply == 0) {
                EXPECT_EQ(s.Shot_State, 0);
            }
        }
        EXPECT_EQ(p.Action, STAND);
        EXPECT_EQ(fires, c.fires);
        EXPECT_EQ(blasts, c.blasts) << c.action;
        EXPECT_EQ(p.Action_Count_44, std::max(0, c.supply - c.fires));
        // Released whatever the case, so that a later case meant to run without the button does
        // not find it down.
        input::Button(0, button, false);
    }
}

TEST_F(C44_Test, reload_refills_the_supply_and_an_empty_computer_row_reloads_instead_of_firing)
{
    for (bool computer : {false, true}) {
        SetUp();
        Player_Slot& p = Player[0];
        p.Action_Count_44 = computer ? 0 : 3;
        // The computer's row starts in SP_2 with nothing to fire. The loop expects SP_4 from its
        // first frame on the same clock, so the change of move costs no frame.
        Start(44, computer ? SP_2 : SP_4);
        Cpu_Flag[0] = computer ? 1 : 0;
        Clock clock;
        while (!clock.Advance({0.01f, 0.01f, 2.0f, 0})) {
            Frame();
            ASSERT_EQ(p.Action, SP_4);
            ASSERT_EQ(p.Motion_Pos, clock.t);
            EXPECT_EQ(p.Action_Count_44, computer ? 0 : 3);
        }
        // The supply is filled on the frame that reaches 2.0; until then it keeps its old value.
        Frame();
        EXPECT_EQ(p.Action_Count_44, 11);
        while (!clock.Advance({0.03f, 0.002f, 3.0f, 0})) {
            Frame();
            ASSERT_EQ(p.Motion_Pos, clock.t);
        }
        Frame();
        EXPECT_EQ(p.Action, STAND);
        EXPECT_EQ(Shot_Pool[0][0].Shot_State, 0);
    }
}

TEST_F(C44_Test, jumping_attacks_rise_strike_and_land_losing_invulnerability_when_the_hit_arms)
{
    // The take-off speeds are compared exactly: 30.000002f is the next float above 30, so a plain
    // 30 would fail.
    struct Case {
        int action;
        float step, vert, dash;
    } const cases[] = {{SP_5, 0.07f, 30.000002f, 40}, {SP_6, 0.05f, 50, 80}};
    for (const Case& c : cases) {
        SetUp();
        Player_Slot& p = Player[0];
        Start(44, c.action);
        const Attack_Data_Record& r = Attack_Row(44, c.action);
        // Set by hand, so the test can see the move take it away on the first frame inside the hit
        // window and not give it back.
        p.Invuln_Flag = 1;
        Clock clock;
        while (!clock.Advance({c.step, 0.01f, 1.0f, 0})) Frame();
        Frame();
        EXPECT_EQ(p.Vert_Speed, c.vert);
        EXPECT_EQ(p.Air_Phase, 100);
        float x = p.Pos_X, y = 0, vy = c.vert;
        bool armed = false;
        while (p.Motion_Phase == 1) {
            // The result is ignored because the rise ends by speed, not by time. From 50, dividing
            // by 1.1 a frame first gives less than 10 on the 17th frame.
            clock.Advance({0.05f, 0.01f, 2.0f, 0});
            x += c.dash;
            y += vy;
            vy *= 0.9090909f;
            const bool apex = vy < 10;
            if (apex) {
                vy = 10;
                clock = {2.0f, 0};
            }
            Frame();
            ASSERT_EQ(p.Pos_X, x);
            ASSERT_EQ(p.Pos_Y, y);
            ASSERT_EQ(p.Motion_Pos, clock.t);
            const bool inside = clock.t >= r.Open_1 && clock.t <= r.Close_1;
            armed = armed || inside;
            EXPECT_EQ(p.Invuln_Flag, armed ? 0 : 1) << clock.t;
            if (inside) {
                EXPECT_EQ(p.Hit_State, 2);
            }
            EXPECT_EQ(p.Motion_Phase, apex ? 2 : 1);
        }
        // Without this, a window outside the times reached in the rise would leave the checks
        // above with nothing to test.
        EXPECT_TRUE(armed) << c.action;
        while (p.Motion_Phase == 2) {
            clock.Advance({0.04f, 0.005f, 3.0f, 0});
            y -= vy;
            vy *= 1.1f;
            Frame();
            EXPECT_NE(p.Hit_State, 2);
            if (y < 0) break;
            ASSERT_EQ(p.Pos_Y, y);
            ASSERT_EQ(p.Motion_Pos, clock.t);
        }
        EXPECT_EQ(p.Motion_Phase, 3);
        EXPECT_EQ(p.Pos_Y, 0.0f);
        EXPECT_EQ(p.Air_Phase, 0);
        // Landing stops the clock's speed but keeps its time, so the recovery goes on from
        // wherever the fall had got to.
        clock.v = 0;
        while (!clock.Advance({0.01f, 0.008f, 4.0f, 0})) {
            Frame();
            ASSERT_EQ(p.Motion_Pos, clock.t);
        }
        Frame();
        EXPECT_EQ(p.Action, STAND);
    }
}

TEST_F(C44_Test, advance_that_connects_fires_the_volley_until_the_supply_is_spent_and_reloads)
{
    for (bool connects : {false, true}) {
        SetUp();
        Player_Slot& p = Player[0];
        p.Action_Count_44 = 4;
        Start(44, O_D_1);
        Clock clock;
        while (!clock.Advance({0.05f, 0.01f, 1.0f, 0})) {
            // A connection flag left over from before must not count, so the wind-up has to clear
            // it on each frame.
            p.Od_Connected = 1;
            Frame();
            EXPECT_EQ(p.Od_Connected, 0);
        }
        Frame();
        bool armed = false;
        float x = p.Pos_X;
        while (p.Motion_Phase == 1) {
            // Stands in for a contact and is set before Frame, so the move reads it in that same
            // frame.
            if (connects) p.Od_Connected = 1;
            clock.Advance({0.08f, 0.01f, 3.0f, 0});
            Frame();
            x += 40;
            ASSERT_EQ(p.Pos_X, x);
            ASSERT_EQ(p.Motion_Pos, clock.t);
            armed = armed || p.Hit_State == 2;
        }
        EXPECT_TRUE(armed);
        EXPECT_EQ(p.Super_Flash, 0);
        EXPECT_EQ(p.Motion_Phase, connects ? 3 : 2);
        if (!connects) {
            float t = 3.0f, v = 0;
            while (p.Action == O_D_1) {
                t = t - 0.01f + v;
                v -= 0.008f;
                Frame();
                EXPECT_NE(p.Hit_State, 2);
                if (t <= 0) break;
                ASSERT_EQ(p.Motion_Pos, t);
            }
            EXPECT_EQ(p.Action, STAND);
            EXPECT_EQ(p.Action_Count_44, 4);
            continue;
        }
        // At 3.0 the supply is full again; then one blast per cycle until it is spent.
        Frame();
        EXPECT_EQ(p.Action_Count_44, 11);
        // The volley uses slot 1; slot 0, where the single blasts go, is checked at the end to
        // have stayed idle.
        const Shot_Object& s = Shot_Pool[0][1];
        int volleys = 0, frames = 0;
        while (p.Motion_Phase != 6) {
            ASSERT_LT(++frames, 1000);
            const int before = s.Shot_State;
            Frame();
            // The time can be tested for equality because a crossing stores its bound exactly.
            if (p.Motion_Phase == 4 && p.Motion_Pos == 4.0f && s.Shot_State == 1) {
                ++volleys;
                EXPECT_EQ(p.Action_Count_44, 11 - volleys);
                EXPECT_EQ(s.Shot_X, p.Pos_X);
                EXPECT_EQ(s.Half_W, 10000.0f);
                EXPECT_EQ(s.Half_H, 10000.0f);
                EXPECT_EQ(s.Damage, 14.0f);
                EXPECT_EQ(s.Chip, 1.0f);
                EXPECT_EQ(s.Launch, 1);
                EXPECT_EQ(s.Knock, 2.0f);
                EXPECT_EQ(s.Clash_Kind, 1);
                EXPECT_EQ(s.No_Gauge, 1);
                EXPECT_EQ(s.Hold_Frames, 8);
            } else if (before == 1) {
                EXPECT_EQ(s.Shot_State, 100);
            }
        }
        EXPECT_EQ(volleys, 11);
        // The eleventh blast takes the supply to 0, so a full supply here shows it was filled
        // again by the time phase 6 began.
        EXPECT_EQ(p.Action_Count_44, 11);
        EXPECT_EQ(Shot_Pool[0][0].Shot_State, 0);
        // With a step of 0 and no speed yet, the first frame of the rest stays at 4.0; the
        // acceleration shows from the second.
        Clock rest{4.0f, 0};
        while (!rest.Advance({0, 0.002f, 6.0f, 0})) {
            Frame();
            ASSERT_EQ(p.Motion_Pos, rest.t);
        }
        Frame();
        EXPECT_EQ(p.Action, STAND);
    }
}

TEST_F(C44_Test, every_move_starts_from_its_command_in_both_facings)
{
    // The motions are numpad digits for a player facing right and are mirrored for the other
    // facing. Moves sharing a motion are told apart by their button alone.
    const std::vector<moves::Command_Case> cases = {
        {SP_1, "236", 0, false}, {SP_2, "236", 1, false}, {SP_3, "236", 2, false}, {SP_4, "236", 3, false},
        {SP_5, "214", 0, false}, {SP_6, "214", 2, false}, {O_D_1, "64123", 2, false}};
    moves::Expect_Commands_Start(44, cases, [this] { SetUp(); });
}

} // namespace
