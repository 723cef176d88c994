// Character 26's moves: the steerable rushes, the dashing attacks and their stance, the jumping
// attack and the rising flurry; and each started from its command in both facings.
#include "move_fixture.h"

#include "match/input_fixture.h"

#include <string>

namespace {

using moves::Clock;
using moves::Move_Test;
using moves::Phase;

class Char_26_Test : public Move_Test {
protected:
    void SetUp() override
    {
        Move_Test::SetUp();
        Loop_Count_26[0] = Loop_Count_26[1] = 0;
    }
};

// One run of the rush: who steers, the directions held, and the expected step, number of hits and
// clock speed. SP_2 loops twice as fast and twice as often as SP_1, so both last about equally
// long.
struct Rush_Case {
    int action;
    bool cpu, forward, back;
    float dash; // per frame of the loops
    int hits;
    float step;
};

TEST_F(Char_26_Test, the_rush_strikes_once_per_loop_at_its_restart_and_steps_by_the_held_direction)
{
    // No direction, or both at once, gives no step. A computer goes forward by 50 even with back
    // held, so the stick must not reach it.
    const Rush_Case cases[] = {
        {SP_1, false, false, false, 0, 4, 0.1f},  {SP_1, false, true, false, 50, 4, 0.1f},
        {SP_1, false, false, true, -50, 4, 0.1f}, {SP_1, false, true, true, 0, 4, 0.1f},
        {SP_1, true, false, true, 50, 4, 0.1f},   {SP_2, false, false, false, 0, 8, 0.2f},
        {SP_2, true, false, false, 50, 8, 0.2f},
    };
    for (const Rush_Case& c : cases) {
        SetUp();
        SCOPED_TRACE(testing::Message() << "action " << c.action << " cpu " << c.cpu << " fwd " << c.forward
                                        << " back " << c.back);
        Player[0].Pos_X = 0;
        Player[1].Pos_X = 1500;
        Start(26, c.action);
        Cpu_Flag[0] = c.cpu;
        // The opponent stands at +1500, so right is forward and left is back in every case.
        Script_Input[0].Key[Stick_Right] = c.forward;
        Script_Input[0].Key[Stick_Left] = c.back;
        Player_Slot& p = Player[0];
        // The steps are 0.04, 0.08, 0.12 and so on; after six frames the clock is at 0.84, and the
        // seventh passes 1.0. The character must not have moved until then.
        const int run_up = moves::Frames_To({0.04f, 0.04f, 1.0f, 0});
        for (int f = 0; f < run_up; ++f) Frame();
        ASSERT_EQ(p.Motion_Phase, 1);
        EXPECT_EQ(Loop_Count_26[0], c.hits);
        EXPECT_EQ(p.Pos_X, 0.0f);

        // The loops: from 1.0 to 2.0 and back to 1.0, a hit armed on each restart.
        int hits = 0, frames = 0;
        float x = 0;
        Clock clock{1.0f, 0};
        while (p.Motion_Phase == 1 && frames < 400) {
            const bool restart = clock.Advance({c.step, 0, 2.0f, 0});
            // Advance stops at the bound of 2.0, so the restart is done by hand. There is no
            // growth in this phase, so no speed has to be cleared.
            if (restart) clock.t = 1.0f;
            Frame();
            ++frames;
            x += c.dash;
            ASSERT_EQ(p.Motion_Pos, clock.t) << frames;
            // Until the body or the camera's reach stops the steps.
            if (frames <= 12) {
                ASSERT_EQ(p.Pos_X, x) << frames;
            }
            if (p.Hit_State == 2) {
                ++hits;
                EXPECT_TRUE(restart) << frames;
                EXPECT_EQ(p.Att_Action, c.action);
                EXPECT_EQ(p.Att_Damage, Attack_Row(26, c.action).Damage);
                // Standing in for the fight update, this marks the hit as landed. Without it the
                // same armed hit would be counted again on the next frame.
                p.Hit_State = 4; // contact
            }
        }
        EXPECT_EQ(hits, c.hits);
        EXPECT_EQ(p.Motion_Phase, 2);
        EXPECT_EQ(p.Motion_Pos, 1.0f);

        // The return from 1.0 to 0.
        float t = 1.0f, v = 0;
        int rest = 0;
        do {
            t = t - 0.005f + v;
            v -= 0.003f;
            ++rest;
        } while (!(t <= 0));
        // One frame fewer is played first, so a move that ends a frame early or late fails one of
        // the two action checks.
        for (int f = 1; f < rest; ++f) Frame();
        EXPECT_EQ(p.Action, c.action);
        Frame();
        EXPECT_EQ(p.Action, STAND);
    }
}

// Plays SP_3 or SP_4 from its start into the stance.
void Into_Stance(int action)
{
    // Call this straight after Start with the character facing right and room ahead, since the
    // dash is added to x unsigned and positions are compared exactly.
    Player_Slot& p = Player[0];
    const float end = action == SP_3 ? 3.0f : 3.5f, rest = action == SP_3 ? 4.0f : 5.0f;
    const Attack_Data_Record& r = Attack_Row(26, action);
    Clock clock;
    float x = p.Pos_X;
    // The last phase has no base step, so its first frame stands still and the speed then grows by
    // 0.0065 a frame. For SP_3 the way from 3.0 to 4.0 takes 19 frames.
    const Phase phases[] = {{0.1f, 0.001f, 1.0f, 10}, {0.04f, 0.005f, end, 40}, {0, 0.0065f, rest, 0}};
    bool armed = false;
    for (int i = 0; i < 3; ++i) {
        bool crossed = false;
        while (!crossed) {
            crossed = clock.Advance(phases[i]);
            Common_Action(0);
            x += phases[i].dash;
            ASSERT_EQ(p.Motion_Pos, clock.t);
            ASSERT_EQ(p.Pos_X, x);
            // The phase number changes on the same frame that crosses the bound, not on the one
            // after.
            ASSERT_EQ(p.Motion_Phase, crossed ? i + 1 : i);
            // The record's window counts in the second phase only; a clock value inside it during
            // another phase must not arm the hit.
            const bool inside = i == 1 && clock.t >= r.Open_1 && clock.t <= r.Close_1;
            if (inside) armed = true;
            EXPECT_EQ(p.Hit_State == 2, inside) << "phase " << i << " t " << clock.t;
        }
    }
    EXPECT_TRUE(armed);
    EXPECT_EQ(p.Att_Action, action);
}

// The buttons held for one frame of the stance and what must follow. A wanted phase of -1 is the
// way out, 3 is staying and 1 is a new dash; a latch of -1 means that no button was taken.
struct Stance_Case {
    const char* what;
    int from;
    bool b0, b1, b2;
    int want_action, want_phase, latch;
};

TEST_F(Char_26_Test, the_stance_ends_on_button_1_chains_on_buttons_0_and_2_in_that_order)
{
    const Stance_Case cases[] = {
        {"nothing held: the stance goes on", SP_3, false, false, false, SP_3, 3, -1},
        {"button 1 ends", SP_3, false, true, false, SP_3, -1, 1},
        {"button 1 before button 0", SP_4, true, true, false, SP_3, -1, 1},
        {"button 0 chains into SP_3", SP_4, true, false, false, SP_3, 1, 0},
        {"button 0 before button 2", SP_3, true, false, true, SP_3, 1, 0},
        {"button 2 chains into SP_4", SP_3, false, false, true, SP_4, 1, 2},
    };
    for (const Stance_Case& c : cases) {
        SetUp();
        SCOPED_TRACE(c.what);
        Player[0].Pos_X = 0;
        Player[1].Pos_X = 3000;
        Start(26, c.from);
        Into_Stance(c.from);
        Player_Slot& p = Player[0];
        // Cleared first, so a latch found set afterwards was set by this frame's choice.
        for (int k = 0; k < 3; ++k) Button_Latch[k][0] = 0;
        // The opponent crossed over: the stance turns to it.
        Player[1].Pos_X = -3000;
        input::Button(0, 0, c.b0);
        input::Button(0, 1, c.b1);
        input::Button(0, 2, c.b2);
        Frame();
        EXPECT_EQ(p.Facing, -1);
        EXPECT_EQ(p.Action, c.want_action);
        EXPECT_EQ(p.Motion_Phase, c.want_phase);
        if (c.latch < 0) continue;
        // Ending and chaining both put the clock at 1.0 with no speed and the hit ready again, so
        // a chained attack skips the first phase and goes straight into its dash.
        EXPECT_EQ(p.Motion_Pos, 1.0f);
        EXPECT_EQ(p.Motion_Speed, 0.0f);
        EXPECT_EQ(p.Hit_State, 1);
        EXPECT_EQ(Button_Latch[c.latch][0], 1);
        // The buttons are released so that the frames counted below run with none held.
        Script_Input[0] = Script_Input_Row{};
        if (c.want_phase == 1) {
            EXPECT_EQ(p.Model_Yaw, fight::Face_Left);
            // The chained attack runs its dash again, toward the opponent, into the stance.
            const float end = c.want_action == SP_3 ? 3.0f : 3.5f;
            // For SP_3 the dash from 1.0 to 3.0 takes 22 frames, which carries the character 22 x
            // 40 = 880 to the left.
            const int dash = moves::Frames_To({0.04f, 0.005f, end, 0}, 1.0f);
            const float x = p.Pos_X;
            for (int f = 0; f < dash; ++f) Frame();
            EXPECT_EQ(p.Motion_Phase, 2);
            EXPECT_EQ(p.Pos_X, x - 40.0f * static_cast<float>(dash));
            continue;
        }
        // The end: back from 1.0 to STAND.
        float t = 1.0f, v = 0;
        int rest = 0;
        do {
            t = t - 0.005f + v;
            v -= 0.003f;
            ++rest;
        } while (!(t <= 0));
        for (int f = 1; f < rest; ++f) Frame();
        // Ending with button 1 leaves SP_3 as the action even when the stance was entered from
        // SP_4.
        EXPECT_EQ(p.Action, SP_3);
        Frame();
        EXPECT_EQ(p.Action, STAND);
    }
}

TEST_F(Char_26_Test, the_stance_ends_once_the_round_is_won_and_a_computer_never_stays_in_it)
{
    Start(26, SP_3);
    Into_Stance(SP_3);
    Player_Slot& p = Player[0];
    Round_State = 1;
    p.Win_Pose_State = 1;
    Ko_Wait = 0;
    // Button 2 would chain into SP_4 in an open round. It is held here to show that the won round
    // is decided before the buttons are read.
    input::Button(0, 2, true);
    Frame();
    EXPECT_EQ(p.Action, SP_3);
    EXPECT_EQ(p.Motion_Phase, -1);

    bool seen[3] = {};
    for (unsigned seed = 1; seed <= 30; ++seed) {
        SetUp();
        Start(26, SP_4);
        Into_Stance(SP_4);
        Cpu_Flag[0] = 1;
        Seed_Rand(seed);
        // The draw is made once to learn its value, then the seed is set again so that the game
        // draws the same number: 0 ends the stance, 1 chains into SP_3 and 2 into SP_4.
        const int r = Rand_N(3);
        Seed_Rand(seed);
        Frame();
        const int want_action = r == 2 ? SP_4 : SP_3, want_phase = r == 0 ? -1 : 1;
        EXPECT_EQ(Player[0].Action, want_action) << seed;
        EXPECT_EQ(Player[0].Motion_Phase, want_phase) << seed;
        seen[r] = true;
    }
    // Guards the loop itself: if the 30 seeds never gave one of the three values, that branch
    // would have gone untested.
    for (bool s : seen) EXPECT_TRUE(s);
}

TEST_F(Char_26_Test, the_jumping_attack_rises_falls_and_strikes_low_on_landing)
{
    Player[0].Pos_X = 0;
    Player[1].Pos_X = 3000;
    Start(26, SP_5);
    Player_Slot& p = Player[0];
    const Attack_Data_Record& r = Attack_Row(26, SP_5);
    // The rise: 60, shrinking to the floor of 10.
    Clock clock;
    float y = 0, v = 60, x = 0;
    int n = 0;
    bool apex = false, armed = false;
    while (!apex) {
        clock.Advance({0.04f, 0.001f, 2.0f, 0});
        // The height takes the speed before it shrinks. From 60 the speed is still about 10.8
        // after 18 frames and drops to 9.8 on the 19th, which is the apex, about 552 up.
        y += v;
        v *= 0.9090909f;
        if (v < 10) {
            v = 10;
            apex = true;
            // Only the clock's speed is cleared at the apex. Its position carries on into the
            // fall, so the motion doesn't jump.
            clock.v = 0;
        }
        Frame();
        ++n;
        x += 20;
        ASSERT_EQ(p.Air_Phase, 100);
        ASSERT_EQ(p.Pos_Y, y) << n;
        ASSERT_EQ(p.Pos_X, x) << n;
        ASSERT_EQ(p.Motion_Pos, clock.t) << n;
        if (p.Hit_State == 2) armed = true;
    }
    EXPECT_EQ(p.Motion_Phase, 1);
    // The fall; the landing waits for the motion's 2.0, Pos_Y held at the floor.
    while (p.Motion_Phase == 1 && n < 500) {
        clock.Advance({0.04f, 0.005f, 2.0f, 0});
        y -= v;
        // The speed grows by a tenth each frame, undoing the shrink of the rise; the fall starts
        // from the floor speed of 10.
        v *= 1.1f;
        if (y < 0) y = 0;
        Frame();
        ++n;
        x += 20;
        ASSERT_EQ(p.Pos_Y, y) << n;
        ASSERT_EQ(p.Pos_X, x) << n;
        if (p.Hit_State == 2) armed = true;
    }
    EXPECT_TRUE(armed);
    EXPECT_EQ(r.Open_1 <= 2.0f, true);
    ASSERT_EQ(p.Motion_Phase, 2);
    EXPECT_EQ(p.Motion_Pos, 2.0f);
    EXPECT_EQ(p.Air_Phase, 0);
    EXPECT_EQ(p.Pos_Y, 0.0f);
    // The second hit: re-armed at 2.0, struck in [2.9, 3.0] and blocked only crouching.
    p.Hit_State = 4;
    clock = Clock{2.0f, 0};
    bool low = false;
    while (p.Motion_Phase == 2) {
        clock.Advance({0.1f, 0.01f, 3.0f, 0});
        Frame();
        x += 10;
        ASSERT_EQ(p.Pos_X, x);
        // This window is fixed and not taken from the record. The clock reads 2.91 on the seventh
        // frame and is stopped at 3.0 on the eighth, so the hit is active on two frames.
        const bool inside = clock.t >= 2.9f && clock.t <= 3.0f;
        EXPECT_EQ(p.Hit_State == 2, inside) << clock.t;
        if (p.Hit_State == 2) {
            low = true;
            EXPECT_EQ(p.Att_Guard, 1);
            EXPECT_EQ(p.Att_Damage, r.Damage);
        }
    }
    EXPECT_TRUE(low);
    EXPECT_EQ(p.Motion_Phase, 3);
    // With no base step the first frame stands still; at 0.008 more each frame the way to 4.0
    // takes 17 frames.
    const int rest = moves::Frames_To({0, 0.008f, 4.0f, 0}, 3.0f);
    for (int f = 1; f < rest; ++f) Frame();
    EXPECT_EQ(p.Action, SP_5);
    Frame();
    EXPECT_EQ(p.Action, STAND);
}

TEST_F(Char_26_Test, the_rising_flurry_strikes_fifteen_times_then_falls_and_lands)
{
    // The two start 6000 apart so that the first 20 dash frames, 100 each, meet nothing.
    Player[0].Pos_X = -3000;
    Player[1].Pos_X = 3000;
    Start(26, O_D_1, 2);
    Player_Slot& p = Player[0];
    const int run_up = moves::Frames_To({0.04f, 0.04f, 1.0f, 0});
    for (int f = 0; f < run_up; ++f) Frame();
    ASSERT_EQ(p.Motion_Phase, 1);
    // Crossing 1.0 moves the clock straight on to 2.0, where every loop of the flurry begins.
    EXPECT_EQ(p.Motion_Pos, 2.0f);
    EXPECT_EQ(p.Air_Phase, 100);
    EXPECT_EQ(Loop_Count_26[0], 15);

    int hits = 0, frames = 0;
    float y = 0, x = -3000;
    // Set by hand so that the first strike can be seen to clear it.
    p.Super_Flash = 1;
    while (p.Motion_Phase == 1 && frames < 200) {
        const float before = p.Motion_Pos;
        Frame();
        ++frames;
        y += 65;
        x += 100;
        ASSERT_EQ(p.Pos_Y, y);
        if (frames <= 20) {
            ASSERT_EQ(p.Pos_X, x); // until the opponent's body stops the dash
        }
        if (p.Hit_State == 2) {
            ++hits;
            // A strike may only be armed on a frame that started at 2.0, which is the first frame
            // of a loop.
            EXPECT_EQ(before, 2.0f) << frames;
            EXPECT_EQ(p.Super_Flash, 0);
            EXPECT_EQ(p.Att_Action, O_D_1);
            p.Hit_State = 4; // contact
        }
    }
    EXPECT_EQ(hits, 15);
    // Each loop starts again at exactly 2.0, so the length of one is multiplied by 15; a single
    // long count would carry the overshoot along.
    EXPECT_EQ(frames, 15 * moves::Frames_To({0.2f, 0, 3.0f, 0}, 2.0f));
    ASSERT_EQ(p.Motion_Phase, 2);
    EXPECT_EQ(p.Motion_Pos, 4.0f);
    EXPECT_EQ(p.Vert_Speed, 10.0f);

    // The fall from that height, into the landing blend.
    float v = 10;
    int falls = 0;
    // A height of exactly 0 still counts as falling. The character lands on the first frame that
    // takes it below, and is then set on the floor.
    while (!(y < 0)) {
        y -= v;
        v *= 1.1f;
        ++falls;
    }
    for (int f = 1; f < falls; ++f) Frame();
    EXPECT_EQ(p.Action, O_D_1);
    Frame();
    EXPECT_EQ(p.Action, BLEND);
    EXPECT_EQ(p.Blend_End_Mode, 9);
    EXPECT_EQ(p.Pos_Y, 0.0f);
}

struct Command_Case {
    int action;
    // Keypad digits for a character facing right; Mirror turns them round for the other facing.
    const char* dirs; // facing +x
    int button;
};

TEST_F(Char_26_Test, every_special_and_gauge_move_starts_from_its_command_in_both_facings)
{
    const Command_Case cases[] = {
        {SP_1, "214", 0}, {SP_2, "214", 2}, {SP_3, "236", 0},
        {SP_4, "236", 2}, {SP_5, "236", 1}, {O_D_1, "641236", 2},
    };
    for (const Command_Case& c : cases) {
        for (int facing : {1, -1}) {
            SetUp();
            SCOPED_TRACE(testing::Message() << "action " << c.action << " facing " << facing);
            Player_Slot& p = Player[0];
            p.Char_No = p.Table_Char = 26;
            Player[1].Char_No = Player[1].Table_Char = 26;
            p.Gauge = 100;
            p.Stocks = 3;
            p.Pos_X = 0;
            Player[1].Pos_X = facing * 1000.0f;
            // The facing is derived from the opponent's side instead of being written, so the
            // command is read as it would be in a fight.
            Face_Opponent(0);
            ASSERT_EQ(p.Facing, facing);
            const std::string dirs = facing == 1 ? c.dirs : input::Mirror(c.dirs);
            // Each direction gets a frame of its own, and the button goes down on the frame after
            // the last one.
            for (char d : dirs) {
                input::Hold(0, d - '0');
                input::Command_Frame();
            }
            input::Button(0, c.button, true);
            input::Command_Frame();
            EXPECT_EQ(p.Action, c.action);
        }
    }
}

} // namespace
