// Character 23's moves: the stances and their follow-ups, the uppercuts, the air two-hit and the
// rising rush; and each started from its command in both facings.
#include "move_fixture.h"

#include "match/input_fixture.h"

#include <string>

namespace {

using moves::Clock;
using moves::Move_Test;

// One press during a stance and the action expected after it. A want equal to the stance means
// that no follow-up starts.
struct Follow_Case {
    const char* what;
    int stance;
    bool b0, b1, b2;
    int want;
};

// With buttons 0 and 2 down together the result is SP_4, the follow-up of button 2, so the later
// button overrides the earlier one.
TEST_F(Move_Test, a_stance_steps_then_the_last_button_that_fires_picks_its_follow_up)
{
    const Follow_Case cases[] = {
        {"none", SP_1, false, false, false, SP_1}, {"button 0", SP_1, true, false, false, SP_2},
        {"button 1", SP_1, false, true, false, SP_3}, {"buttons 0 and 2", SP_1, true, false, true, SP_4},
        {"back: button 0", SP_5, true, false, false, SP_6}, {"back: button 1", SP_5, false, true, false, SP_7},
        {"back: button 2", SP_5, false, false, true, SP_8},
    };
    for (const Follow_Case& c : cases) {
        SetUp();
        SCOPED_TRACE(c.what);
        Player[0].Pos_X = 0;
        Player[1].Pos_X = 1500;
        Start(23, c.stance, 3);
        Player_Slot& p = Player[0];
        // Starts with no button latched, so a latch of 1 after the frame can come just from this
        // row's press.
        for (int k = 0; k < 3; ++k) Button_Latch[k][0] = 0;
        input::Button(0, 0, c.b0);
        input::Button(0, 1, c.b1);
        input::Button(0, 2, c.b2);
        Frame();
        // The first frame moves the player 60 forward or 50 back from x = 0. This holds even when
        // a follow-up replaces the stance on that same frame.
        const float dash = c.stance == SP_1 ? 60.0f : -50.0f;
        EXPECT_EQ(p.Pos_X, dash);
        EXPECT_EQ(p.Action, c.want);
        if (c.want == c.stance) {
            // The stance runs to 1.0 and back to 0, then ends.
            Script_Input[0] = Script_Input_Row{};
            // Starts at 1 because the frame that made the step has already been run.
            int frames = 1;
            while (p.Action == c.stance && frames < 200) {
                Frame();
                ++frames;
            }
            EXPECT_EQ(p.Action, STAND);
            float t = 0, v = 0;
            int want = 0;
            Clock clock;
            while (!clock.Advance({0.04f, 0.015f, 1.0f, 0})) ++want;
            // The loop above counts the frames before the clock crosses 1.0; this adds the
            // crossing frame itself.
            ++want;
            // The way back starts from exactly 1.0, whatever the overshoot was on the way up.
            t = 1.0f;
            do {
                // Each frame goes back by 0.04 plus a growing extra: 0.96, 0.905, 0.835 and so on
                // to 0.10 on the ninth frame and below 0 on the tenth, which ends the stance.
                t = t - 0.04f + v;
                v -= 0.015f;
                ++want;
            } while (!(t <= 0));
            EXPECT_EQ(frames, want);
            continue;
        }
        EXPECT_EQ(p.Motion_Pos, 0.0f);
        EXPECT_EQ(p.Motion_Phase, 0);
        // Both latches are set when both buttons were down, even though just one of them decided
        // the follow-up.
        EXPECT_EQ(Button_Latch[0][0], c.b0 ? 1 : 0);
        EXPECT_EQ(Button_Latch[2][0], c.b2 ? 1 : 0);
        // The follow-up plays to its end and strikes once in its first window.
        Script_Input[0] = Script_Input_Row{};
        bool struck = false, second_guard_ok = true;
        // These two moves have a later strike with its own guard value, so they get the extra
        // check below.
        const bool two_hit = c.want == SP_7 || c.want == SP_8;
        int frames = 0;
        while (p.Action == c.want && frames < 400) {
            Frame();
            ++frames;
            if (p.Hit_State == 2) {
                struck = true;
                // An arming past 3.0 belongs to the second strike; there SP_7 must carry guard 0
                // and SP_8 guard 1.
                if (two_hit && p.Motion_Phase >= 1 && p.Motion_Pos > 3.0f)
                    second_guard_ok = second_guard_ok && p.Att_Guard == (c.want == SP_7 ? 0 : 1);
                // Marks the strike as landed, so the same window is not seen as armed on the next
                // frame.
                p.Hit_State = 4;
            }
        }
        EXPECT_TRUE(struck);
        EXPECT_TRUE(second_guard_ok);
        EXPECT_EQ(p.Action, STAND);
    }
}

// vert is the upward speed expected at take-off. rush marks the move that must strike at least
// twice on the way up.
struct Rise_Case {
    int action;
    float vert;
    bool rush;
};

TEST_F(Move_Test, the_uppercuts_and_the_rush_strike_through_the_rise_then_fall_and_land)
{
    const Rise_Case cases[] = {{SP_9, 50, false}, {SP_10, 80, false}, {O_D_1, 100, true}};
    for (const Rise_Case& c : cases) {
        SetUp();
        SCOPED_TRACE(testing::Message() << "action " << c.action);
        Player[0].Pos_X = -1000;
        Player[1].Pos_X = 1400;
        Start(23, c.action, 2);
        Player_Slot& p = Player[0];
        while (p.Motion_Phase == 0) Frame();
        EXPECT_EQ(p.Air_Phase, 100);
        EXPECT_EQ(p.Vert_Speed, c.vert);
        // The rise, as the jump's: up to the floor of 10.
        float y = 0, v = c.vert;
        // Counts the frames until the upward speed drops below 10: 17 from a start of 50, 22 from
        // 80 and 25 from 100.
        int rise = 0;
        while (true) {
            // Height first, then the slowing. The final height is compared exactly, so this order
            // must match the move's.
            y += v;
            v *= 0.9090909f;
            ++rise;
            if (v < 10) break;
        }
        int strikes = 0;
        for (int f = 0; f < rise; ++f) {
            Frame();
            if (p.Hit_State == 2) {
                ++strikes;
                p.Hit_State = 4;
            }
            // Where the rush's motion stands at exactly 1.2, Hit_State must read 1, not the 4
            // written above after a strike, so that it can arm again.
            if (c.rush && p.Motion_Pos == 1.2f) {
                EXPECT_EQ(p.Hit_State, 1);
            }
        }
        EXPECT_EQ(p.Pos_Y, y);
        // Phase 3 begins on the very frame the rise ends.
        EXPECT_EQ(p.Motion_Phase, 3);
        EXPECT_GE(strikes, c.rush ? 2 : 1);
        int frames = 0;
        while (p.Action == c.action && frames < 300) {
            Frame();
            ++frames;
        }
        EXPECT_EQ(p.Action, BLEND);
        EXPECT_EQ(p.Pos_Y, 0.0f);
    }
}

TEST_F(Move_Test, the_air_two_hit_strikes_in_both_windows_then_falls_into_the_landing)
{
    Player[0].Pos_X = -1000;
    Player[1].Pos_X = 1400;
    // An air move: started from a jump.
    Player[0].Air_Phase = 21;
    // Height and Air_Phase are set before Start(), so the move begins already off the ground.
    Player[0].Pos_Y = 400;
    Start(23, SP_11, 2);
    Player_Slot& p = Player[0];
    const Attack_Data_Record& r = Attack_Row(23, SP_11);
    // Keeps the motion position of each arming, which shows both how many strikes there were and
    // which window each fell in.
    std::vector<float> hits;
    int frames = 0;
    while (p.Action == SP_11 && frames < 400) {
        Frame();
        ++frames;
        if (p.Hit_State == 2) {
            hits.push_back(p.Motion_Pos);
            p.Hit_State = 4;
        }
    }
    // An ASSERT, because the lines below index both entries and must not run on a shorter list.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_GE(hits[0], r.Open_1);
    EXPECT_LE(hits[0], r.Close_1);
    EXPECT_GE(hits[1], r.Open_2);
    EXPECT_LE(hits[1], r.Close_2);
    EXPECT_EQ(p.Action, BLEND);
}

// dirs is written for a player facing right; the test mirrors it for the other side.
struct Command_Case {
    int action;
    const char* dirs;
    int button;
    bool in_air;
};

TEST_F(Move_Test, character_23s_moves_start_from_their_commands_in_both_facings)
{
    const Command_Case cases[] = {
        {SP_1, "236", 3, false}, {SP_5, "214", 3, false}, {SP_9, "623", 0, false},
        {SP_10, "623", 2, false}, {SP_11, "214", 2, true}, {O_D_1, "6321456", 2, false},
    };
    for (const Command_Case& c : cases) {
        for (int facing : {1, -1}) {
            SetUp();
            SCOPED_TRACE(testing::Message() << "action " << c.action << " facing " << facing);
            Player_Slot& p = Player[0];
            p.Char_No = p.Table_Char = 23;
            Player[1].Char_No = Player[1].Table_Char = 23;
            p.Gauge = 100;
            p.Pos_X = 0;
            // The opponent stands 1000 away on the side under test, and Face_Opponent() then turns
            // the player towards it, so the facing comes from the positions.
            Player[1].Pos_X = facing * 1000.0f;
            Face_Opponent(0);
            if (c.in_air) {
                p.Air_Phase = 21;
                p.Pos_Y = 400;
            }
            // SP_1 and SP_5 use opposite motions, 236 and 214, so facing left the unmirrored input
            // would be the other stance's command.
            const std::string dirs = facing == 1 ? c.dirs : input::Mirror(c.dirs);
            for (char d : dirs) {
                // Turns the digit's character into its number and holds that direction for one
                // frame.
                input::Hold(0, d - '0');
                input::Command_Frame();
            }
            // The button goes down on the frame after the last direction was entered, with that
            // direction still held, and the move must start on that same frame.
            input::Button(0, c.button, true);
            input::Command_Frame();
            EXPECT_EQ(p.Action, c.action);
        }
    }
}

} // namespace
