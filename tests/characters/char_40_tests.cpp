// Character 40's moves: the multi-hit strikes, the aimed dive, the steered drop and the advancing gauge
// strike; and each started from its command in both facings.
#include "command_cases.h"
#include "move_fixture.h"

#include "../match/input_fixture.h"

namespace {

using moves::Clock;
using moves::Move_Test;
using moves::Phase;

// The strike in float: the fast phase re-arms every second frame, the return every third, and the
// return clears an active hit once the clock is back to 1.0.
TEST_F(Move_Test, c40_multi_hit_strikes_re_arm_every_second_then_every_third_frame)
{
    for (int action : {SP_1, SP_2}) {
        SetUp();
        Start(40, action);
        Player_Slot& p = Player[0];
        const Attack_Data_Record& r = Attack_Row(40, action);
        Clock clock;
        // The step that crosses 1.0 leaves the loop before its frame is played; the single Frame()
        // after the loop plays it.
        while (!clock.Advance({0.05f, 0.02f, 1.0f, 0})) {
            Frame();
            ASSERT_EQ(p.Motion_Pos, clock.t);
        }
        Frame();
        ASSERT_EQ(p.Motion_Phase, 1);
        ASSERT_EQ(Rehit_Count_40[0], 0);
        int hit = 1, rehit = 0, phase = 1, frames = 0, arms = 0;
        while (p.Action == action && frames < 1000) {
            Camera_Jolt = 0;
            bool jolt = false, ended = false;
            // Remembered so that arms counts changes into the active state and not the frames
            // spent in it.
            const int prev = hit;
            if (phase == 1) {
                if (clock.Advance({0.2f, 0, 2.0f, 0})) {
                    phase = 2;
                    jolt = true;
                }
                // The fast phase tests the window with the clock already moved. The re-arm below
                // comes afterwards and wins, so inside the window the state goes 2, 1, 2, 1 from
                // frame to frame.
                if (hit == 1 && clock.t >= r.Open_1 && clock.t <= r.Close_1)
                    hit = 2;
                else if (hit == 2 && clock.t > r.Close_1)
                    hit = 0;
                if (++rehit == 2) {
                    hit = 1;
                    rehit = 0;
                }
            } else {
                // On the return the window is tested before the clock moves, so it sees the
                // position of the frame before. Swapping the two would shift the strikes by a
                // frame.
                if (hit == 1 && clock.t >= r.Open_1 && clock.t <= r.Close_1) hit = 2;
                // The count is not cleared when the return begins, so its first re-arm can come
                // sooner than three frames. After that a hit inside the window is active for two
                // frames out of three.
                if (++rehit == 3) {
                    hit = 1;
                    rehit = 0;
                }
                // Comes after the re-arm and clears only an active hit; one that is merely waiting
                // stays at 1.
                if (hit == 2 && clock.t <= 1.0f) hit = 0;
                // The position moves by the old speed. From 2.0 with speed 0 the first frame stays
                // at 2.0, the next gives 1.9915 and the third 1.9745.
                clock.t = clock.t + clock.v;
                clock.v -= 0.0085f;
                ended = clock.t <= 0;
            }
            if (hit == 2 && prev != 2) ++arms;
            Frame();
            ++frames;
            EXPECT_EQ(Camera_Jolt, jolt ? 1 : 0) << frames;
            // The frame that reaches 0 has already ended the move, so only its camera jolt is
            // compared.
            if (ended) break;
            ASSERT_EQ(p.Action, action) << frames;
            EXPECT_EQ(p.Motion_Pos, clock.t) << frames;
            EXPECT_EQ(p.Motion_Phase, phase) << frames;
            EXPECT_EQ(p.Hit_State, hit) << frames;
            EXPECT_EQ(Rehit_Count_40[0], rehit) << frames;
        }
        EXPECT_EQ(p.Action, STAND);
        EXPECT_GT(arms, 3);
    }
}

// Contact is written in by hand after two fast frames, at which point the re-arm count has just
// gone back to 0.
TEST_F(Move_Test, c40_contact_in_the_fast_phase_starts_the_return_from_where_the_clock_stands)
{
    Start(40, SP_1);
    Player_Slot& p = Player[0];
    while (p.Motion_Phase == 0) Frame();
    Frame();
    Frame();
    p.Hit_State = 4;
    // Worked out before the frame: the contact frame still takes its fast step of 0.2, and the
    // return starts from that position with no speed instead of from 2.0.
    const float t = p.Motion_Pos + p.Motion_Speed + 0.2f;
    Frame();
    EXPECT_EQ(p.Motion_Phase, 2);
    EXPECT_EQ(p.Motion_Pos, t);
    EXPECT_EQ(p.Motion_Speed, 0.0f);
    EXPECT_EQ(p.Hit_State, 1);
    // One more ordinary fast frame would have left the count at 1, so 0 shows that contact
    // restarts it.
    EXPECT_EQ(Rehit_Count_40[0], 0);
}

// The dive's first dash runs 20 frames along -50 degrees and never below 100; what the stick holds at
// its end sets the next aim, and with none held the dive falls.
TEST_F(Move_Test, c40_the_dive_aims_each_dash_by_the_direction_held_at_the_end_of_the_last)
{
    // The aims by numpad direction 0..9 facing +x (the facing -x ones are their negatives).
    const int aims[10] = {45, 45, 0, -45, 90, 0, -90, 135, 180, 226};
    for (int facing : {1, -1}) {
        for (int d = 0; d <= 9; ++d) {
            SetUp();
            Player_Slot& p = Player[0];
            if (facing == -1) {
                p.Pos_X = 500;
                p.Facing = -1;
                p.Yaw = fight::Face_Left;
                Player[1].Pos_X = -2000;
            }
            p.Pos_Y = 300;
            Start(40, SP_3);
            p.Dir_History[0] = d;
            // The wind-up is played by its frame count, and the dash is then followed from
            // wherever that leaves the player.
            const int first = moves::Frames_To({0.1f, 0, 1.0f, 0});
            for (int f = 0; f < first; ++f) Frame();
            ASSERT_EQ(p.Motion_Phase, 1);
            EXPECT_EQ(p.Air_Phase, 100);
            EXPECT_EQ(Aim_Angle_40[0], -50);
            EXPECT_EQ(Dashes_Left_40[0], 2);
            float x = p.Pos_X, y = p.Pos_Y;
            // The dash points at -90 degrees minus the aim, so an aim of -50 gives -40 degrees,
            // forward and down. By the same rule aim 0 is straight down and 180 straight up.
            const float a = static_cast<float>(-90 + 50) * 0.017453292f;
            // Twenty steps, of length 200, 190 and so on down to 10, which makes 2100 in all.
            for (int power = 100; power > 0; power -= 5) {
                x += static_cast<float>(2 * power) * std::cos(a) * static_cast<float>(facing);
                y += static_cast<float>(2 * power) * std::sin(a);
                // From 300 the first step leads to about 171 and the second would lead to about
                // 49, so the height is held at 100 from the second frame on.
                if (y < 100) y = 100;
                Frame();
                EXPECT_EQ(p.Pos_X, x);
                EXPECT_EQ(p.Pos_Y, y);
            }
            // The aim is written even with no direction held: the entry for 0 is 45, although the
            // dive then goes to its falling phase and makes no further dash.
            EXPECT_EQ(Aim_Angle_40[0], aims[d] * facing) << d;
            EXPECT_EQ(Dashes_Left_40[0], 1);
            EXPECT_EQ(p.Vert_Speed, 10.0f);
            EXPECT_EQ(p.Motion_Phase, d == 0 ? 3 : 2) << d;
            if (d == 0) {
                EXPECT_EQ(p.Motion_Pos, 1.0f);
            }
        }
    }
}

// Counts the dashes by watching the phase leave 1, and checks the tilt of the motion at each of
// those ends.
TEST_F(Move_Test, c40_holding_up_makes_three_dashes_straight_up_then_falls_and_lands)
{
    fight::Make_Motion_Set(0, 3);
    Player_Slot& p = Player[0];
    Start(40, SP_3);
    int dash_ends = 0, frames = 0;
    float y_before = 0;
    while (p.Action == SP_3 && frames < 2000) {
        // Written again before each frame, so that up is what the end of every dash finds.
        p.Dir_History[0] = 8;
        const int phase = p.Motion_Phase;
        const float y = p.Pos_Y;
        Frame();
        ++frames;
        if (phase == 1 && p.Motion_Phase != 1) {
            ++dash_ends;
            if (dash_ends < 3) {
                // The next dash is aimed straight up: the motion is tilted to it.
                EXPECT_EQ(Aim_Angle_40[0], 180);
                EXPECT_EQ(p.Motion_Phase, 2);
                EXPECT_EQ(Motion_Table[0][SP_3].Bones[0].Rot_Keys[2][0], 220.0f);
            } else {
                // The count of dashes left goes 2, 1, 0, -1, and the third end takes it below
                // zero. Up is still held then, yet the dive falls, and the tilt is taken out of
                // the motion table again.
                EXPECT_EQ(p.Motion_Phase, 3);
                EXPECT_EQ(Dashes_Left_40[0], -1);
                EXPECT_EQ(Motion_Table[0][SP_3].Bones[0].Rot_Keys[2][0], 0.0f);
            }
            EXPECT_EQ(Motion_Table[0][SP_3].Bones[0].Rot_Keys[1][1], -180.0f);
        }
        // The second and third dashes climb.
        if (phase == 1 && dash_ends >= 1 && p.Motion_Phase == 1) {
            EXPECT_GT(p.Pos_Y, y);
        }
        // Keeps the height from before the last falling frame. That it is above 0 shows the player
        // came down to the floor and was not already on it.
        if (phase == 3) y_before = y;
    }
    EXPECT_EQ(dash_ends, 3);
    EXPECT_GT(y_before, 0.0f);
    EXPECT_EQ(p.Action, BLEND);
    EXPECT_EQ(p.Blend_End_Mode, 9);
    EXPECT_EQ(p.Pos_Y, 0.0f);
}

// The drop steers forward and back by the held sides (both in the same frame when both are held); the
// computer drops straight down.
TEST_F(Move_Test, c40_the_drop_steers_by_the_held_sides_and_lands_one_phase_before_its_end)
{
    struct Case {
        bool toward, away, cpu;
        // Written for facing +x; the check multiplies it by the facing.
        float per_frame;
        float apart; // room for the whole drift: the rows never come within 330 nor go beyond 2500
    } const cases[] = {{false, false, false, 0, 1500}, {true, false, false, 50, 2000}, {false, true, false, -50, 900},
                       {true, true, false, 0, 1500},   {true, false, true, 0, 1500}};
    for (int facing : {1, -1}) {
        for (const Case& c : cases) {
            SetUp();
            Player_Slot& p = Player[0];
            Player[1].Pos_X = p.Pos_X + c.apart;
            if (facing == -1) {
                p.Pos_X = 500;
                p.Facing = -1;
                p.Yaw = fight::Face_Left;
                Player[1].Pos_X = p.Pos_X - c.apart;
            }
            p.Air_Phase = 21;
            p.Pos_Y = 400;
            Start(40, SP_4);
            Cpu_Flag[0] = c.cpu ? 1 : 0;
            const int toward = facing == 1 ? Stick_Right : Stick_Left;
            const int away = facing == 1 ? Stick_Left : Stick_Right;
            Script_Input[0].Key[toward] = c.toward;
            Script_Input[0].Key[away] = c.away;
            const Attack_Data_Record& r = Attack_Row(40, SP_4);
            Clock clock;
            int phase = 0, hit = 1, frames = 0;
            float x = p.Pos_X, y = 400, v = 10;
            while (phase < 2) {
                const int was = phase;
                if (phase == 0) {
                    if (clock.Advance({0.04f, 0.01f, 1.0f, 0})) phase = 1;
                } else {
                    // Reaching 2.0 does not end this phase, so the result is dropped. The floor
                    // does: from 400, with drops of 10, 11, 12.1 and so on, it is passed on the
                    // 17th frame.
                    clock.Advance({0.04f, 0.005f, 2.0f, 0});
                    y -= v;
                    v *= 1.1f;
                }
                const float start_x = x;
                // The steering is applied in the wind-up and on the landing frame too. With both
                // sides held the two steps are made one after the other, +50 and then -50, and
                // cancel out.
                if (c.toward && !c.cpu) x += std::sin(-p.Yaw) * 50.0f;
                if (c.away && !c.cpu) x += std::sin(-p.Yaw) * -50.0f;
                // The landing must come before the hit test below: the clock jumps to 3.0 first,
                // and that frame's window is judged from there.
                if (was == 1 && y < 0) {
                    phase = 2;
                    clock = {3.0f, 0};
                }
                if (was == 1) {
                    // The hit opens on the fixed range 1.1 to 2.0 and not on the row's Open_1,
                    // while its end does follow the row's Close_1.
                    if (hit == 1 && clock.t >= 1.1f && clock.t <= 2.0f)
                        hit = 2;
                    else if (hit == 2 && clock.t > r.Close_1)
                        hit = 0;
                }
                Frame();
                ++frames;
                EXPECT_EQ(p.Pos_X, x) << frames;
                EXPECT_EQ(p.Pos_X - start_x, c.per_frame * static_cast<float>(facing)) << frames;
                EXPECT_EQ(p.Motion_Pos, clock.t) << frames;
                EXPECT_EQ(p.Hit_State, hit) << frames;
                ASSERT_LT(frames, 500);
            }
            EXPECT_EQ(p.Pos_Y, 0.0f);
            EXPECT_EQ(p.Air_Phase, 0);
            EXPECT_EQ(p.Motion_Phase, 2);
            const int rest = moves::Frames_To({0, 0.005f, 4.0f, 0}, 3.0f);
            // Starts at 1 and so stops a frame short, to show that the move still runs then and
            // that exactly the next frame ends it.
            for (int f = 1; f < rest; ++f) Frame();
            EXPECT_EQ(p.Action, SP_4);
            Frame();
            EXPECT_EQ(p.Action, STAND);
            // Releases the held sides so that they do not steer anything played afterwards.
            Script_Input[0] = Script_Input_Row{};
        }
    }
}

// Plays the strike twice: the first pass gives the number of frames in each phase, and the second
// uses those numbers to look at the hit state frame by frame.
TEST_F(Move_Test, c40_the_advancing_strike_walks_through_its_window_and_ends_at_five)
{
    Player[0].Pos_X = -3000;
    Player[1].Pos_X = 3900;
    Start(40, O_D_1);
    Player_Slot& p = Player[0];
    const Attack_Data_Record& r = Attack_Row(40, O_D_1);
    const std::vector<int> frames =
        Play_Phases({{0.02f, 0.05f, 2.0f, 0}, {0.02f, 0.05f, 3.0f, 30}, {0.02f, 0.012f, 5.0f, 0}});
    ASSERT_EQ(frames.size(), 3u);
    // Replayed, the window is active exactly while the clock lies inside it, and ends the flash.
    SetUp();
    Player[0].Pos_X = -3000;
    Player[1].Pos_X = 3900;
    Start(40, O_D_1);
    for (int f = 0; f < frames[0]; ++f) Frame();
    EXPECT_EQ(p.Super_Flash, 1);
    bool armed = false;
    for (int f = 0; f < frames[1]; ++f) {
        Frame();
        const bool inside = p.Motion_Pos >= r.Open_1 && p.Motion_Pos <= r.Close_1;
        // Compares both ways: the hit must be active inside the window and inactive outside it.
        // The last frame of this loop has already left phase 1, so no hit may be active there even
        // if the clock is still inside.
        EXPECT_EQ(p.Hit_State == 2, inside && p.Motion_Phase == 1) << f;
        armed = armed || p.Hit_State == 2;
        // Once the hit has been active the flash must stay off for the rest of the phase, not just
        // on the active frames.
        if (armed) {
            EXPECT_EQ(p.Super_Flash, 0);
        }
    }
    EXPECT_TRUE(armed);
}

TEST_F(Move_Test, c40_every_move_starts_from_its_command_in_both_facings)
{
    // SP_3 is listed twice with the same command because the dive can be started with the last
    // flag either way; the drop is listed only with it set.
    const std::vector<moves::Command_Case> cases = {
        {SP_1, "236", 0, false}, {SP_2, "236", 1, false}, {SP_3, "214", 2, false},
        {SP_3, "214", 2, true},  {SP_4, "236", 2, true},  {O_D_1, "64123", 2, false},
    };
    moves::Expect_Commands_Start(40, cases, [this] { SetUp(); });
}

} // namespace
