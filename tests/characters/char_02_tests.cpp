// Character 2's moves: the stance and its releases, the strike, the lunge and the five-strike rush.
#include "move_fixture.h"

#include "platform/platform.h"
#include "scenes/scenes.h"

#include <cstdio>

namespace {

using moves::Clock;
using moves::Move_Test;
using moves::Phase;

// The step starts at 0 and grows by 0.01: 20 frames reach 1.9 and the 21st 2.1, so the settling
// takes 21 frames.
const Phase Settle{0, 0.01f, 2.0f, 0};

// Plays the stance's settling; returns its frames.
int Settle_Into_Stance(int action)
{
    Player_Slot& p = Player[0];
    // SP_1 steps back, SP_3 steps forward and SP_2 settles on the spot. The sign is in world x,
    // which fits a row that faces right.
    const float step = action == SP_1 ? -60.0f : action == SP_3 ? 60.0f : 0.0f;
    const float x0 = p.Pos_X;
    int frames = 0;
    while (p.Motion_Phase == 0 && frames < 100) {
        Common_Action(0);
        ++frames;
        // The frame that ends the settling also clears the flag, so it is left out of this check.
        // It still takes its step, which the next check covers.
        if (p.Motion_Phase == 0) {
            EXPECT_EQ(p.Avoid_Flag, 1) << frames;
        }
        EXPECT_EQ(p.Pos_X, x0 + step * static_cast<float>(frames)) << frames;
    }
    return frames;
}

TEST_F(Move_Test, the_stance_settles_unreachable_then_waits_facing_the_opponent)
{
    for (int action : {SP_1, SP_2, SP_3}) {
        SetUp();
        // Room for the whole step: back from close by, forward from far off.
        Player[0].Pos_X = 0;
        // Twenty-one steps of 60 cover 1260. Going forward from 0 that ends short of the opponent
        // at 2000; going back it ends 1660 from the opponent at 400.
        Player[1].Pos_X = action == SP_1 ? 400.0f : 2000.0f;
        Start(2, action);
        Player_Slot& p = Player[0];
        EXPECT_EQ(Settle_Into_Stance(action), moves::Frames_To(Settle));
        EXPECT_EQ(p.Motion_Phase, 1);
        EXPECT_EQ(p.Motion_Pos, 2.0f);
        EXPECT_EQ(p.Avoid_Flag, 0);
        // No button: the stance has no time limit; it turns to the opponent at once.
        Player[1].Pos_X = -3000;
        // Ten seconds at 60 frames a second without input, long enough to show up a time limit.
        for (int f = 0; f < 600; ++f) Common_Action(0);
        EXPECT_EQ(p.Action, action);
        EXPECT_EQ(p.Motion_Phase, 1);
        EXPECT_EQ(p.Facing, -1);
        EXPECT_EQ(p.Model_Yaw, fight::Face_Left);
        EXPECT_EQ(p.Hit_State, 1); // no window of its own
    }
}

struct Release_Case {
    const char* what;
    bool button_2, button_3, forward, back;
    // The direction is 0 for forward, 1 for none and 2 for back. Where the stance is dropped no
    // lunge starts, so -1 marks a direction that is not checked.
    int want_action, want_dir;
};

TEST_F(Move_Test, the_third_button_releases_the_lunge_by_the_held_direction_and_the_fourth_drops_the_stance)
{
    const Release_Case cases[] = {
        {"fourth button", false, true, false, false, SP_2, -1},
        {"both buttons: the fourth wins", true, true, true, false, SP_2, -1},
        {"third button, no direction", true, false, false, false, SP_5, 1},
        {"third button and forward", true, false, true, false, SP_5, 0},
        {"third button and back", true, false, false, true, SP_5, 2},
        {"third button, both directions: back", true, false, true, true, SP_5, 2},
    };
    for (const Release_Case& c : cases) {
        SetUp();
        SCOPED_TRACE(c.what);
        Start(2, SP_2);
        Settle_Into_Stance(SP_2);
        Player_Slot& p = Player[0];
        // Cleared so that the press counts as a new one, and so that the 1 found after a lunge was
        // set by the release.
        Button_Latch[2][0] = 0;
        Script_Input[0].Key[4 + 2] = c.button_2;
        Script_Input[0].Key[4 + 3] = c.button_3;
        Script_Input[0].Key[Stick_Right] = c.forward; // row 0 faces +x
        Script_Input[0].Key[Stick_Left] = c.back;
        Common_Action(0);
        EXPECT_EQ(p.Action, c.want_action);
        if (c.want_action == SP_5) {
            EXPECT_EQ(Lunge_Dir_02[0], c.want_dir);
            EXPECT_EQ(p.Motion_Phase, 0);
            // The lunge starts its own clock from 0, while a dropped stance runs back from the 2.0
            // where it stood.
            EXPECT_EQ(p.Motion_Pos, 0.0f);
            EXPECT_EQ(Button_Latch[2][0], 1);
            continue;
        }
        // Dropped: back from 2.0 by a speed that grows negative, then STAND.
        EXPECT_EQ(p.Motion_Phase, 2);
        EXPECT_EQ(p.Motion_Pos, 2.0f);
        // The release is done, so the drop is timed with nothing held.
        Script_Input[0] = Script_Input_Row{};
        float t = 2.0f, v = 0;
        int frames = 0;
        do {
            t = t - 0 + v;
            // The speed grows downwards by 0.0065 a frame. After 25 frames the clock is still at
            // 0.05 and the 26th takes it below 0, so the drop lasts 26 frames after the one that
            // released it.
            v = v - 0.0065f;
            ++frames;
        } while (!(t <= 0));
        for (int f = 1; f < frames; ++f) {
            Common_Action(0);
            ASSERT_EQ(p.Action, SP_2) << f;
        }
        Common_Action(0);
        EXPECT_EQ(p.Action, STAND);
        EXPECT_EQ(p.Avoid_Flag, 0);
    }
}

TEST_F(Move_Test, the_lunge_travels_by_its_direction_and_keeps_the_stance_hit_state)
{
    for (int dir : {0, 1, 2}) {
        SetUp();
        // Without room the bodies or the screen edge could cut the 90 a frame short, and the phase
        // check would fail for a reason that is not the lunge's.
        Player[1].Pos_X = 800; // room both ways
        Start(2, SP_2);
        Settle_Into_Stance(SP_2);
        Script_Input[0].Key[4 + 2] = 1;
        Script_Input[0].Key[Stick_Right] = dir == 0;
        Script_Input[0].Key[Stick_Left] = dir == 2;
        Common_Action(0);
        ASSERT_EQ(Player[0].Action, SP_5);
        Script_Input[0] = Script_Input_Row{};
        // A lunge without a held direction strikes on the spot.
        const float d = dir == 0 ? 90.0f : dir == 2 ? -90.0f : 0.0f;
        const Attack_Data_Record& r = Attack_Row(2, SP_5);
        Player_Slot& p = Player[0];
        Clock clock;
        bool armed = false;
        const std::vector<int> frames = Play_Phases({{0.1f, 0, 1.0f, d}, {0.1f, 0, 2.0f, 0}, {0, 0.008f, 3.0f, 0}});
        ASSERT_EQ(frames.size(), 3u);
        // The window: armed by the stance's Hit_State 1, with the lunge's own values.
        clock = Clock{};
        // This checks the table and not the fighter: a clock run over the first phase alone must
        // reach Open_1, so the window opens while the lunge still travels.
        for (int f = 0; f < frames[0]; ++f) {
            clock.Advance({0.1f, 0, 1.0f, 0});
            armed = armed || clock.t >= r.Open_1;
        }
        EXPECT_TRUE(armed);
        EXPECT_EQ(p.Att_Action, SP_5);
        EXPECT_EQ(p.Att_Damage, r.Damage);
    }
}

TEST_F(Move_Test, a_computer_resolves_the_stance_on_its_first_waiting_frame)
{
    // Entries 0 to 2 stand for the three draws of a direction and entry 3 for a dropped stance.
    // The 40 seeds together have to reach all four.
    bool seen[4] = {};
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SetUp();
        Cpu_Flag[0] = 1;
        Start(2, SP_3);
        Settle_Into_Stance(SP_3);
        // The test draws the numbers first and then seeds again, so the stance receives the same
        // ones. The order matters: Rand_N(2) decides between drop and lunge, and Rand_N(3) is
        // drawn only for a lunge.
        Seed_Rand(seed);
        const int r = Rand_N(2);
        const int d = r == 1 ? Rand_N(3) : -1;
        Seed_Rand(seed);
        // A computer's held direction keys count for nothing.
        Script_Input[0].Key[Stick_Left] = 1;
        Common_Action(0);
        if (r == 0) {
            EXPECT_EQ(Player[0].Motion_Phase, 2) << seed;
            EXPECT_EQ(Player[0].Action, SP_3);
            seen[3] = true;
            continue;
        }
        ASSERT_EQ(Player[0].Action, SP_5) << seed;
        // The draw is not the direction itself: 0 gives forward, 1 gives back, which is stored as
        // 2, and 2 gives none, stored as 1.
        EXPECT_EQ(Lunge_Dir_02[0], d == 0 ? 0 : d == 1 ? 2 : 1) << seed;
        seen[d] = true;
    }
    for (bool s : seen) EXPECT_TRUE(s);
}

TEST_F(Move_Test, the_stance_is_dropped_once_the_round_is_won)
{
    Player[1].Pos_X = 400;
    Start(2, SP_1);
    Settle_Into_Stance(SP_1);
    Player_Slot& p = Player[0];
    Round_State = 1;
    p.Win_Pose_State = 1;
    // The round is already won here, but the stance is kept while Ko_Wait is above 0; the call
    // after it reaches 0 drops the stance.
    Ko_Wait = 3;
    Common_Action(0);
    EXPECT_EQ(p.Motion_Phase, 1);
    Ko_Wait = 0;
    Common_Action(0);
    EXPECT_EQ(p.Motion_Phase, 2);
}

// A slot of the record holds its value as decimal text, so 128 is stored as three digits and a
// closing zero; snprintf keeps the text within the slot.
void Set_Slot(Input_Record& record, int slot, int value)
{
    std::snprintf(record.Slot[slot], Net_Slot_Size, "%d", value);
}

TEST_F(Move_Test, in_a_network_match_the_stance_reads_the_rows_input_record)
{
    // Each button can arrive in two slots, one for the key and one for the pad, and either alone
    // must be enough.
    struct Case {
        int slot, want_action, want_dir;
    } const cases[] = {
        {13, SP_2, -1}, // the key of the fourth button
        {5, SP_2, -1},  // its pad button
        {12, SP_5, 1},  // the key of the third button
        {4, SP_5, 1},   // its pad button
    };
    for (const Case& c : cases) {
        SetUp();
        Start(2, SP_2);
        Settle_Into_Stance(SP_2);
        Net_Mode = 1;
        // Both records are emptied for every case, because the 128 written by the case before
        // would still count as a pressed button.
        std::memset(&Input_P1, 0, sizeof Input_P1);
        std::memset(&Input_P2, 0, sizeof Input_P2);
        // The local script holds the other button: it must not count.
        Script_Input[0].Key[4 + (c.want_action == SP_5 ? 3 : 2)] = 1;
        Set_Slot(Input_P2, c.slot, 128); // the other row's record: not this row's
        // A frame is played with the button in the other row's record alone, and the stance must
        // go on waiting. The same button in its own record then releases it, which shows that the
        // record was the difference.
        Common_Action(0);
        EXPECT_EQ(Player[0].Motion_Phase, 1) << c.slot;
        Set_Slot(Input_P1, c.slot, 128);
        Common_Action(0);
        EXPECT_EQ(Player[0].Action, c.want_action) << c.slot;
        if (c.want_action == SP_2) {
            EXPECT_EQ(Player[0].Motion_Phase, 2);
        } else {
            EXPECT_EQ(Lunge_Dir_02[0], c.want_dir);
        }
    }
    // The records are global, so the last case's button is taken out again.
    std::memset(&Input_P1, 0, sizeof Input_P1);
    std::memset(&Input_P2, 0, sizeof Input_P2);
}

TEST_F(Move_Test, the_strike_stays_active_past_its_close_until_the_recovery)
{
    Start(2, SP_4);
    Player_Slot& p = Player[0];
    const Attack_Data_Record& r = Attack_Row(2, SP_4);
    Clock clock;
    bool crossed = false;
    while (!crossed) {
        crossed = clock.Advance({0.04f, 0.01f, 2.0f, 0});
        Common_Action(0);
        // Only the opening is tested here: the strike stays at 2 after Close_1, unlike a dashing
        // strike of character 1.
        EXPECT_EQ(p.Hit_State, clock.t >= r.Open_1 ? 2 : 1) << clock.t;
    }
    // Shows that the loop above did run past the close; otherwise it would have proved nothing
    // about staying active.
    EXPECT_GT(clock.t, r.Close_1);
    Common_Action(0);
    EXPECT_EQ(p.Hit_State, 0);
    EXPECT_EQ(p.Motion_Phase, 1);
    // One frame of the recovery has already been played, so the count starts from the position and
    // speed the fighter has now, not from the beginning of the phase.
    const int rest = moves::Frames_To({0.005f, 0.002f, 3.0f, 0}, p.Motion_Pos, p.Motion_Speed);
    for (int f = 1; f < rest; ++f) Common_Action(0);
    EXPECT_EQ(p.Action, SP_4);
    Common_Action(0);
    EXPECT_EQ(p.Action, STAND);
}

TEST_F(Move_Test, the_rush_strikes_once_in_its_approach_and_once_per_loop_that_lands_in_its_last_tenth)
{
    // The approach takes 12 frames and the five passes about 10 each, so at 50 a frame the rush
    // covers some 3100 of the 7400 between the two.
    Player[0].Pos_X = -3500; // room for the whole rush
    Player[1].Pos_X = 3900;
    Start(2, O_D_1, 2);
    Player_Slot& p = Player[0];
    // Expected strikes of the loop in float: a pass strikes when its clock lands in 1.9 .. 2.0.
    int want_loops = 0, loop_frames = 0;
    for (int pass = 0; pass < 5; ++pass) {
        float t = 1.0f;
        bool hit = false;
        while (true) {
            // On paper the ninth step lands on 1.9 and the tenth on 2.0, both edges of a
            // comparison, so rounding decides the result. The sums are therefore repeated in
            // float, and not replaced by fixed counts.
            t = t + 0 + 0.1f;
            ++loop_frames;
            // The frame that reaches 2.0 ends the pass before the window is looked at, so it adds
            // a frame but no strike.
            if (t >= 2.0f) break;
            hit = hit || (t >= 1.9f && t <= 2.0f);
        }
        want_loops += hit ? 1 : 0;
    }
    const int approach = moves::Frames_To({0.04f, 0.01f, 1.0f, 0});
    int strikes = 0, frames = 0;
    while (p.Motion_Phase != 2 && frames < 500) {
        Common_Action(0);
        ++frames;
        // Marking each strike as a contact makes the next one visible: a new 2 can come only from
        // the move arming itself again.
        if (p.Hit_State == 2) {
            ++strikes;
            EXPECT_EQ(p.Super_Flash, 0);
            p.Hit_State = 4; // contact
        }
        EXPECT_EQ(p.Pos_X, -3500.0f + 50.0f * static_cast<float>(frames));
    }
    EXPECT_EQ(frames, approach + loop_frames);
    // One strike belongs to the approach, and the rest are the passes that landed in the window.
    EXPECT_EQ(strikes, 1 + want_loops);
    // The count of passes is back at 0, ready for the next rush.
    EXPECT_EQ(Rush_Count_02[0], 0);
    EXPECT_EQ(p.Motion_Pos, 1.0f);
    // The return: no more dashing, STAND and on the ground.
    const float x = p.Pos_X;
    // Set by hand so that the 0 after the return shows the move itself puts the fighter on the
    // ground.
    p.Air_Phase = 100;
    while (p.Action == O_D_1 && frames < 1000) {
        Common_Action(0);
        ++frames;
    }
    EXPECT_EQ(p.Action, STAND);
    EXPECT_EQ(p.Air_Phase, 0);
    EXPECT_EQ(p.Pos_X, x);
}

// The lunge's direction is a value the action function keeps: a lunge reached without a release in the
// next round still goes the way the last release chose.
TEST_F(Move_Test, the_kept_lunge_direction_survives_a_round_start)
{
    Player[1].Pos_X = 800;
    Start(2, SP_2);
    Settle_Into_Stance(SP_2);
    Script_Input[0].Key[4 + 2] = 1;
    Script_Input[0].Key[Stick_Left] = 1;
    Common_Action(0);
    ASSERT_EQ(Lunge_Dir_02[0], 2);
    Script_Input[0] = Script_Input_Row{};
    while (Player[0].Action == SP_5) Common_Action(0);

    Team_Flag = 0;
    Load_Char_Data();
    EXPECT_EQ(Lunge_Dir_02[0], 2);
    Player_Slot& p = Player[0];
    const float x = p.Pos_X;
    // The lunge is started directly, without a stance or a release, so nothing has chosen a
    // direction since the round began.
    ASSERT_EQ(Start_Action(0, SP_5, 2), 1);
    Common_Action(0);
    // A move of -90 is the kept direction 2; direction 0 would give +90, and 1 would leave the
    // fighter in place.
    EXPECT_EQ(p.Pos_X, x - 90);
}

} // namespace
