// Character 30's moves: the armoured strike that swings twice unless it connects, the quick strike and
// the time stop; and each started from its command in both facings.
#include "command_cases.h"
#include "move_fixture.h"

namespace {

using moves::Clock;
using moves::Move_Test;

class C30_Test : public Move_Test {
protected:
    void SetUp() override
    {
        Move_Test::SetUp();
        Player[0].Pos_X = -3500;
        Player[1].Pos_X = 3900;
        Swing_Count_30[0] = Swing_Count_30[1] = 0;
    }
};

TEST_F(C30_Test, armoured_strike_crosses_its_end_twice_or_once_after_contact_and_recovers_unarmoured)
{
    struct Case {
        int contact_frame; // the strike frame before which the hit connects; 0 never
        int crossings;
    } const cases[] = {{0, 2}, {2, 1}, {5, 1}, {6, 2}};
    for (const Case& c : cases) {
        SetUp();
        Start(30, SP_1);
        Player_Slot& p = Player[0];
        const Attack_Data_Record& r = Attack_Row(30, SP_1);
        Clock clock;
        while (!clock.Advance({0.04f, 0.02f, 1.0f, 0})) {
            Frame();
            ASSERT_EQ(p.Motion_Pos, clock.t);
            EXPECT_EQ(p.Armour, 1);
            EXPECT_EQ(p.Hit_State, 1);
        }
        Frame();
        EXPECT_EQ(Swing_Count_30[0], 2);
        EXPECT_EQ(p.Motion_Phase, 1);
        int frames = 0, crossings = 0, hit = 1;
        bool contact = false;
        while (p.Motion_Phase == 1) {
            ASSERT_LT(++frames, 100);
            if (frames == c.contact_frame) {
                p.Hit_State = hit = 4;
                contact = true;
            }
            const bool crossed = clock.Advance({0.04f, 0.1f, 2.0f, 0});
            Frame();
            EXPECT_EQ(p.Motion_Pos, clock.t) << frames;
            EXPECT_EQ(p.Armour, 1);
            if (crossed) ++crossings;
            if (hit != 4) {
                if (clock.t >= r.Open_1 && clock.t <= r.Close_1 && hit == 1) hit = 2;
                if (clock.t > r.Close_1 && hit == 2) hit = 0;
            }
            EXPECT_EQ(p.Hit_State, hit) << frames;
            EXPECT_EQ(p.Motion_Phase, crossed && (crossings == 2 || contact) ? 2 : 1) << frames;
        }
        EXPECT_EQ(crossings, c.crossings);
        EXPECT_EQ(Swing_Count_30[0], 2 - c.crossings);
        Clock rest{2.0f, 0};
        while (!rest.Advance({0, 0.008f, 3.0f, 0})) {
            Frame();
            ASSERT_EQ(p.Motion_Pos, rest.t);
            EXPECT_EQ(p.Armour, 0);
            EXPECT_NE(p.Hit_State, 2);
        }
        Frame();
        EXPECT_EQ(p.Action, STAND);
    }
}

TEST_F(C30_Test, quick_strike_runs_its_phases_with_its_window_and_no_armour)
{
    Start(30, SP_2);
    Player_Slot& p = Player[0];
    const Attack_Data_Record& r = Attack_Row(30, SP_2);
    const std::vector<moves::Phase> phases = {{0.03f, 0, 1.0f, 0}, {0.04f, 0.1f, 2.0f, 0}, {0, 0.008f, 3.0f, 0}};
    bool armed = false;
    Clock clock;
    for (std::size_t i = 0; i < phases.size(); ++i) {
        bool crossed = false;
        while (!crossed) {
            crossed = clock.Advance(phases[i]);
            Frame();
            EXPECT_EQ(p.Armour, 0);
            if (crossed && i == 2) break;
            ASSERT_EQ(p.Motion_Pos, clock.t);
            ASSERT_EQ(p.Motion_Phase, int(i) + (crossed ? 1 : 0));
            const bool inside = i == 1 && clock.t >= r.Open_1 && clock.t <= r.Close_1;
            if (inside) armed = true;
            EXPECT_EQ(p.Hit_State, inside ? 2 : i == 0 || !armed ? 1 : 0) << i << " " << clock.t;
        }
    }
    EXPECT_TRUE(armed);
    EXPECT_EQ(p.Action, STAND);
}

TEST_F(C30_Test, time_stop_halts_the_opponent_for_208_frames_at_the_end_of_its_start_up)
{
    for (int halted_before : {0, 40}) {
        SetUp();
        Player[1].Time_Stop = halted_before;
        Start(30, O_D_1);
        Player_Slot& p = Player[0];
        Clock clock;
        while (!clock.Advance({0.032f, 0, 1.0f, 0})) {
            Frame();
            ASSERT_EQ(p.Motion_Pos, clock.t);
            EXPECT_EQ(p.Super_Flash, 0);
            EXPECT_EQ(Player[1].Time_Stop, halted_before);
        }
        Frame();
        EXPECT_EQ(p.Motion_Phase, 1);
        EXPECT_EQ(Player[1].Time_Stop, 208);
        EXPECT_EQ(p.Time_Stop, 0);
        float t = 1.0f, v = 0;
        int frames = 0;
        while (p.Action == O_D_1) {
            ASSERT_LT(++frames, 200);
            t += v;
            v -= 0.0065f;
            Frame();
            if (t <= 0) break;
            EXPECT_EQ(p.Motion_Pos, t);
        }
        EXPECT_LE(t, 0.0f);
        EXPECT_EQ(p.Action, STAND);
    }
}

TEST_F(C30_Test, every_move_starts_from_its_command_in_both_facings)
{
    const std::vector<moves::Command_Case> cases = {
        {SP_1, "236", 2, false}, {SP_2, "214", 2, false}, {O_D_1, "64123", 0, false}};
    moves::Expect_Commands_Start(30, cases, [this] { SetUp(); });
}

} // namespace
