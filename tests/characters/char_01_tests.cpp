// Character 1's moves: the dashing and rising strikes, the wind-up strike and the rush.
#include "move_fixture.h"

namespace {

using moves::Clock;
using moves::Move_Test;
using moves::Phase;

// `reach` is the dash per frame and `accel` the growth of the clock's step in phase 1. A strike
// that starts in the air or rises has to fall at the end; the others finish on the ground.
struct Dash_Case {
    int action;
    bool in_air, rising;
    float reach, accel;
};

TEST_F(Move_Test, each_dashing_strike_dashes_arms_its_window_and_ends_by_its_start)
{
    const Dash_Case cases[] = {
        {SP_1, false, false, 60, 0.075f},  {SP_2, false, false, 100, 0.055f}, {SP_3, false, false, 140, 0.025f},
        {SP_1, true, false, 60, 0.075f},   {SP_3, true, false, 140, 0.025f},  {SP_4, false, true, 60, 0.075f},
        {SP_5, false, true, 100, 0.055f},  {SP_6, false, true, 140, 0.025f},
    };
    for (const Dash_Case& c : cases) {
        SetUp();
        SCOPED_TRACE(testing::Message() << "action " << c.action << (c.in_air ? " in the air" : ""));
        Player_Slot& p = Player[0];
        if (c.in_air) {
            p.Air_Phase = 21;
            p.Pos_Y = 400;
            // The strike keeps this speed through its dash and recovery and falls with it in phase
            // 3.
            p.Vert_Speed = 12;
        }
        Start(1, c.action);
        const Attack_Data_Record& r = Attack_Row(1, c.action);

        // Phase 0: the run-up; the move counts as airborne from its first frame.
        const float y0 = p.Pos_Y;
        Clock clock;
        // The step starts at 0.05 and grows by 0.03: seven frames reach 0.98 and the eighth 1.24,
        // so the run-up takes eight.
        const int run_up = moves::Frames_To({0.05f, 0.03f, 1.0f, 0});
        for (int f = 0; f < run_up; ++f) {
            Frame();
            ASSERT_EQ(p.Air_Phase, 100);
        }
        EXPECT_EQ(p.Motion_Phase, 1);
        // The counter holds whether a fall must follow the recovery: 1 for a strike that rises or
        // started in the air, 0 for one that stays on the ground.
        EXPECT_EQ(Move_Counter_01[0], c.in_air || c.rising ? 1 : 0);

        // Phase 1: the dash; it climbs 60 per free frame when rising; the window follows Hit1.
        clock.t = 1.0f;
        const float x0 = p.Pos_X;
        // y0 was read before the run-up, so the height checks in the dash also prove that the
        // run-up neither climbed nor fell.
        float x = x0, y = y0;
        int first_armed = -1, first_after = -1, n = 0;
        bool crossed = false;
        while (!crossed) {
            // The test's clock goes first, so during the checks it holds the position the move
            // must have reached in this same frame.
            crossed = clock.Advance({0.04f, c.accel, 3.0f, c.reach});
            // Cleared before each frame, so a 1 afterwards belongs to that frame; it is expected
            // in the crossing frame alone.
            Camera_Jolt = 0;
            Frame();
            ++n;
            x += c.reach;
            if (c.rising) y += 60;
            ASSERT_EQ(p.Motion_Pos, clock.t);
            ASSERT_EQ(p.Pos_X, x);
            ASSERT_EQ(p.Pos_Y, y);
            const bool inside = clock.t >= r.Open_1 && clock.t <= r.Close_1;
            if (inside && first_armed < 0) first_armed = n;
            if (clock.t > r.Close_1 && first_after < 0) first_after = n;
            // The strike must be active from the first frame inside the window up to the last one
            // before the clock passes Close_1, and in no other frame of the dash.
            if (first_armed > 0 && first_after < 0) {
                ASSERT_EQ(p.Hit_State, 2) << n;
            } else {
                ASSERT_NE(p.Hit_State, 2) << n;
            }
            EXPECT_EQ(Camera_Jolt, crossed ? 1 : 0);
        }
        EXPECT_GT(first_armed, 0);
        EXPECT_EQ(p.Att_Damage, r.Damage);
        EXPECT_EQ(p.Att_Guard, r.Guard_1);
        EXPECT_EQ(p.Att_Action, c.action);
        EXPECT_EQ(p.Motion_Phase, 2);
        EXPECT_EQ(p.Air_Phase, 100);

        // Phase 2: the recovery to 4.0.
        const int recovery = moves::Frames_To({0, 0.003f, 4.0f, 0}, 3.0f);
        // The step starts at 0 and grows by 0.003, which covers 0.975 in 26 frames and 1.053 in
        // 27. The move must therefore still be recovering after 26 and leave in the 27th.
        for (int f = 0; f < recovery - 1; ++f) Frame();
        EXPECT_EQ(p.Motion_Phase, 2);
        Frame();
        if (!c.in_air && !c.rising) {
            EXPECT_EQ(p.Action, STAND);
            EXPECT_EQ(p.Pos_Y, 0.0f);
            EXPECT_EQ(p.Air_Phase, 0);
            continue;
        }
        // Phase 3: the fall, with the speed of the jump or 20 for a rising strike.
        EXPECT_EQ(p.Motion_Phase, 3);
        EXPECT_EQ(p.Motion_Pos, 4.0f);
        float v = c.rising ? 20.0f : 12.0f;
        EXPECT_EQ(p.Vert_Speed, v);
        int falls = 0;
        // Each frame falls by v, and then v grows by a tenth. From 400 at speed 12, 15 frames fall
        // about 381 and 16 about 431, so the landing comes in the 16th.
        while (y >= 0) {
            y -= v;
            v *= 1.1f;
            ++falls;
        }
        for (int f = 0; f < falls - 1; ++f) Frame();
        EXPECT_EQ(p.Action, c.action);
        Frame();
        EXPECT_EQ(p.Action, STAND);
        EXPECT_EQ(p.Pos_Y, 0.0f);
        EXPECT_EQ(p.Air_Phase, 0);
    }
}

// The climb depends on the dash. From -500 the first 60 would reach -440, past the -470 where the
// body stops the strike, so the height stays 0 for as long as it is held.
TEST_F(Move_Test, a_rising_strike_climbs_only_on_frames_its_dash_was_free)
{
    Player_Slot& p = Player[0];
    Player[1].Pos_X = -140; // the first dash frame meets the body
    Start(1, SP_4);
    while (p.Motion_Phase == 0) Frame();
    for (int f = 0; f < 3; ++f) {
        Frame();
        EXPECT_EQ(p.Pos_X, -470.0f); // held at the body's side
        EXPECT_EQ(p.Pos_Y, 0.0f);
    }
}

TEST_F(Move_Test, the_wind_up_strike_steps_20_then_dashes_50_and_strikes_in_its_dash)
{
    Start(1, SP_7);
    Player_Slot& p = Player[0];
    const std::vector<int> frames = Play_Phases({{0.055f, 0.001f, 1.0f, 20}, {0.04f, 0.075f, 3.0f, 50}, {0, 0.0065f, 4.0f, 0}});
    ASSERT_EQ(frames.size(), 3u);
    // Worked out by the helper because 16 steps come to exactly 1.0 on paper, 0.88 + 0.12, and
    // float rounding decides whether the phase ends there or a frame later.
    EXPECT_EQ(frames[0], moves::Frames_To({0.055f, 0.001f, 1.0f, 0}));
    EXPECT_EQ(p.Att_Action, SP_7);
    EXPECT_EQ(p.Att_Damage, Attack_Row(1, SP_7).Damage);
    EXPECT_EQ(p.Hit_State, 0);
}

TEST_F(Move_Test, the_rush_rearms_every_frame_from_its_sixth_so_every_window_frame_strikes)
{
    Start(1, O_D_1, 2);
    Player_Slot& p = Player[0];
    const Attack_Data_Record& r = Attack_Row(1, O_D_1);
    Clock clock;
    int strikes = 0, frames = 0;
    bool crossed = false;
    while (!crossed) {
        // The step starts at 0 and grows by 0.05, so 11 frames reach 2.75 and the 12th 3.3, which
        // crosses 3.0.
        crossed = clock.Advance({0, 0.05f, 3.0f, 0});
        Frame();
        ++frames;
        const bool inside = clock.t >= r.Open_1 && clock.t <= r.Close_1;
        // The contact the fight update would report: the next frame must re-arm to strike again.
        if (p.Hit_State == 2) {
            ++strikes;
            EXPECT_TRUE(inside) << frames;
            EXPECT_EQ(p.Super_Flash, 0);
            EXPECT_GE(frames, 6);
            p.Hit_State = 4;
        } else {
            // A window frame without a strike is allowed before the sixth frame, where nothing
            // re-arms yet.
            EXPECT_FALSE(inside && frames >= 6) << frames;
        }
        EXPECT_EQ(p.Pos_X, -500 + 120.0f * static_cast<float>(frames));
    }
    EXPECT_EQ(frames, 12);
    // The window frames are counted again on a second clock that does not look at the fighter, so
    // a missing strike shows as a difference.
    int inside_frames = 0;
    Clock count;
    for (int f = 1; f <= frames; ++f) {
        count.Advance({0, 0.05f, 3.0f, 0});
        if (count.t >= r.Open_1 && count.t <= r.Close_1) ++inside_frames;
    }
    EXPECT_EQ(strikes, inside_frames);
    EXPECT_EQ(p.Motion_Phase, 1);
    EXPECT_EQ(Camera_Jolt, 1);

    // Phase 1 clears the hit and returns to 4.0.
    p.Super_Flash = 1;
    // Set by hand, so that the 0 after the rest shows the move puts the fighter back on the
    // ground.
    p.Air_Phase = 100;
    Frame();
    EXPECT_EQ(p.Super_Flash, 0);
    EXPECT_NE(p.Hit_State, 2);
    const int rest = moves::Frames_To({0.055f, 0.0001f, 4.0f, 0}, 3.0f);
    for (int f = 1; f < rest; ++f) Frame();
    EXPECT_EQ(p.Action, STAND);
    EXPECT_EQ(p.Air_Phase, 0);
}

TEST_F(Move_Test, a_rush_window_open_from_the_start_strikes_once_then_again_from_the_sixth_frame)
{
    // The step starts at 0, so the clock still reads 0 after the first frame, and a window that
    // opens at 0 already covers that frame.
    Attack_Data[1][O_D_1 - Attack_Row_Base].Open_1 = 0;
    Start(1, O_D_1, 2);
    Player_Slot& p = Player[0];
    std::vector<int> strikes;
    for (int f = 1; f <= 12; ++f) {
        Frame();
        if (p.Hit_State == 2) {
            strikes.push_back(f);
            p.Hit_State = 4; // contact
        }
    }
    // Frames 2 to 5 bring no strike because the contact of frame 1 stands until the re-arming
    // begins in frame 6.
    EXPECT_EQ(strikes, (std::vector<int>{1, 6, 7, 8, 9, 10, 11, 12}));
}

TEST_F(Move_Test, the_rush_window_stays_active_without_contact_until_phase_1)
{
    Start(1, O_D_1, 2);
    Player_Slot& p = Player[0];
    for (int f = 0; f < 7; ++f) Frame(); // the clock reaches 1.05: inside Hit1
    EXPECT_EQ(p.Hit_State, 2);
    for (int f = 7; f < 12; ++f) {
        Frame();
        EXPECT_EQ(p.Hit_State, 2);
    }
    // Twelve frames make up the rush, so this is the first frame of phase 1, which ends the
    // strike.
    Frame();
    EXPECT_EQ(p.Hit_State, 0);
}

// If SP_2 read the old 1 before setting its own 0, this strike from the ground would go into the
// fall after its recovery.
TEST_F(Move_Test, the_counter_of_the_dashing_strikes_is_set_before_it_is_read)
{
    Move_Counter_01[0] = 1; // left by a rising strike
    Start(1, SP_2);
    for (int f = 0; f < 200 && Player[0].Action == SP_2; ++f) Frame();
    EXPECT_EQ(Player[0].Action, STAND);
    EXPECT_EQ(Player[0].Pos_Y, 0.0f);
    EXPECT_EQ(Move_Counter_01[0], 0);
}

} // namespace
