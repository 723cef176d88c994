// Character 24's moves: the dashing strikes, the anti-air catch with its hold, drop and fling, and the
// gauge strike with its held pose; each move from its command in both facings.
#include "command_cases.h"
#include "move_fixture.h"
#include "phase_play.h"

namespace {

using moves::Frames_Of_Rest;
using moves::Move_Test;
using moves::Play;

// Degrees to radians; the fling test uses it for a victim turned by 90 degrees to either side.
constexpr float Rad = 0.017453292f;

// Adds character 24's pause counters and the two hit globals to the shared fixture. Looping tests
// call SetUp() again for each case, while the body points are put back just in TearDown(), so a
// case must place the points it depends on.
class Char_24_Test : public Move_Test {
protected:
    void SetUp() override
    {
        Move_Test::SetUp();
        Hit_Stop = 0;
        Recent_Hit = 0;
        Pause_Count_24[0] = Pause_Count_24[1] = 0;
    }
    void TearDown() override
    {
        // Covers body points 0 to 9 of both players, which takes in the hand at 8 and the spark's
        // point at 9.
        for (int row = 0; row < 2; ++row)
            for (int bone = 0; bone < 10; ++bone) Bone_World[row][bone] = host::mat4{};
        Move_Test::TearDown();
    }
    // Returns the number of frames until player 0 leaves the action, the changing frame included;
    // the limit stops a move that does not end.
    int Play_Out(int action, int limit = 2000)
    {
        int frames = 0;
        while (Player[0].Action == action && frames < limit) {
            Frame();
            ++frames;
        }
        return frames;
    }
    // Writes the x and y of the matrix's translation row and leaves its rotation and depth as they
    // are.
    static void Set_Bone(int row, int bone, float x, float y)
    {
        Bone_World[row][bone].m[3][0] = x;
        Bone_World[row][bone].m[3][1] = y;
    }
};

TEST_F(Char_24_Test, each_dashing_strike_takes_its_own_step_and_strikes_in_phase_1)
{
    struct Case {
        int action;
        float step;
    } const cases[] = {{SP_1, 50}, {SP_2, 100}};
    for (const Case& c : cases) {
        SetUp();
        Player_Slot& p = Player[0];
        p.Pos_X = -2000;
        Player[1].Pos_X = 400;
        Start(24, c.action);
        const Attack_Data_Record& r = Attack_Row(24, c.action);
        int struck = 0;
        // The list gives the clock for phases 0 and 1: start speed, gain per frame, target and, in
        // the second entry, the forward step. The callback receives the phase and whether its
        // target was crossed.
        Play({{0.05f, 0.02f, 1.0f, 0}, {0.04f, 0.075f, 2.0f, c.step}}, 0, [&](int phase, bool crossed) {
            if (p.Hit_State == 2) {
                ++struck;
                EXPECT_EQ(phase, 1);
                EXPECT_TRUE(p.Motion_Pos >= r.Open_1 && p.Motion_Pos <= r.Close_1);
            }
            if (crossed) {
                // The jolt belongs to the end of the strike, so the crossing that ends phase 0
                // must leave it at 0.
                EXPECT_EQ(Camera_Jolt, phase == 1 ? 1 : 0);
            }
        });
        EXPECT_GT(struck, 0) << c.action;
        const int rest = Frames_Of_Rest(2.0f, 0.008f, 4.0f);
        // Runs one frame short of the recovery: the move must still be active here and be over
        // after the next frame.
        for (int f = 1; f < rest; ++f) Frame();
        EXPECT_EQ(p.Action, c.action);
        Frame();
        EXPECT_EQ(p.Action, STAND) << c.action;
    }
}

// The catch is tested once, on the frame the step ends, from the hand (body point 8).
TEST_F(Char_24_Test, the_anti_air_catch_seizes_only_an_airborne_opponent_within_reach_of_the_hand)
{
    // x_from_hand is measured along the facing and height_gap from the hand to the opponent's body
    // point 2. 400 and 800 are still caught, while 401 and 801 are not. The last three rows put
    // the opponent exactly at the hand, so its state alone refuses the catch.
    struct Case {
        const char* name;
        float x_from_hand, height_gap;
        int air, action;
        bool caught;
    } const cases[] = {
        {"in reach", 400, 800, 1, JUMP, true},      {"behind the hand", -400, -800, 1, JUMP, true},
        {"401 from the hand", 401, 0, 1, JUMP, false}, {"801 above", 0, 801, 1, JUMP, false},
        {"on the ground", 0, 0, 0, STAND, false},   {"air guarding", 0, 0, 1, J_GD, false},
        {"reeling", 0, 0, 1, DAM, false},
    };
    for (int facing : {1, -1}) {
        for (const Case& c : cases) {
            SetUp();
            Player_Slot& p = Player[0];
            Player_Slot& o = Player[1];
            p.Facing = facing;
            p.Yaw = facing == 1 ? fight::Face_Right : fight::Face_Left;
            p.Pos_X = -facing * 2000.0f;
            o.Pos_X = facing * 2000.0f;
            Start(24, SP_3);
            const int step = moves::Frames_To({0.04f, 0.02f, 1.0f, 0});
            // Stops one frame before the step ends. The catch has a single test frame, so the
            // opponent has to be in place for the next Frame().
            for (int f = 1; f < step; ++f) Frame();
            ASSERT_EQ(p.Motion_Phase, 0);
            // The opponent meets the hand just as the step ends.
            const float hand_x = p.Pos_X + facing * 300.0f;
            // The hand's matrix is written by hand at a height of 900, 300 ahead of the player,
            // and the opponent is then placed relative to it.
            Set_Bone(0, 8, hand_x, 900);
            Set_Bone(1, 2, 0, 900 + c.height_gap);
            o.Pos_X = hand_x + facing * c.x_from_hand;
            o.Air_Phase = c.air;
            o.Pos_Y = c.air ? 500.0f : 0.0f;
            o.Action = c.action;
            Frame();
            EXPECT_EQ(p.Motion_Phase, c.caught ? 2 : 1) << c.name << " facing " << facing;
            EXPECT_EQ(p.Motion_Pos, 1.0f);
            // The pause is loaded whether or not the catch succeeds; after a miss it gives the
            // three held frames below.
            EXPECT_EQ(Pause_Count_24[0], 3);
            if (c.caught) {
                EXPECT_EQ(o.Action, J_DAM) << c.name;
                EXPECT_EQ(o.Hit_State, 4);
                EXPECT_EQ(o.Held, 1);
                EXPECT_EQ(o.Air_Phase, 100);
                EXPECT_EQ(o.Facing, -facing);
                EXPECT_EQ(o.Pos_X, hand_x);
                // The victim is moved to the hand's x and to 30 above the hand's height, wherever
                // in reach it was caught.
                EXPECT_EQ(o.Pos_Y, 900.0f + 30);
                EXPECT_EQ(Hit_Stop, 12);
                EXPECT_EQ(p.Throw_Hold_2, 1);
                continue;
            }
            // A miss must leave the opponent untouched, with its commands unlocked and its action
            // as it was.
            EXPECT_EQ(o.Cmd_Lock, 0) << c.name;
            EXPECT_EQ(o.Action, c.action) << c.name;
            // Three held frames, then the motion plays back from 1.0 to 0.
            for (int f = 0; f < 3; ++f) {
                Frame();
                EXPECT_EQ(p.Motion_Pos, 1.0f) << c.name;
            }
            // The return starts at speed 0, so its first frame does not move. After 16 frames the
            // position is 1 - 0.008 * 120 = 0.04, and the 17th takes it below 0.
            float t = 1.0f, v = 0;
            int back = 0;
            do {
                t += v;
                v -= 0.008f;
                ++back;
            } while (t > 0);
            EXPECT_EQ(Play_Out(SP_3), back) << c.name;
            EXPECT_EQ(p.Action, STAND);
        }
    }
}

// Takes one catch through hold, drop and fling in both facings, checking the victim's position on
// the way and both players' state after the release.
TEST_F(Char_24_Test, the_caught_victim_is_held_up_dropped_and_flung_for_40_with_its_defence_kept)
{
    for (int facing : {1, -1}) {
        SetUp();
        Player_Slot& p = Player[0];
        Player_Slot& o = Player[1];
        p.Facing = facing;
        p.Yaw = facing == 1 ? fight::Face_Right : fight::Face_Left;
        p.Pos_X = -facing * 1000.0f;
        o.Pos_X = facing * 2000.0f;
        // Kept from before the catch, so that the 40 lost covers the whole move.
        const float life = o.Bar_End;
        Start(24, SP_3);
        const int step = moves::Frames_To({0.04f, 0.02f, 1.0f, 0});
        for (int f = 1; f < step; ++f) Frame();
        const float hand_x = p.Pos_X + facing * 300.0f;
        // The body points get different heights so that each term of the held height shows in the
        // sum, which comes to 830. Equal heights would hide a term that was left out or taken from
        // the wrong point.
        Set_Bone(0, 8, hand_x, 1000);
        Set_Bone(0, 0, 0, 400);
        Set_Bone(0, 9, hand_x + 50, 1100);
        Set_Bone(1, 2, 0, 1000);
        Set_Bone(1, 1, 0, 700);
        Set_Bone(1, 0, 0, 500);
        o.Pos_X = hand_x;
        o.Air_Phase = 1;
        o.Pos_Y = 600;
        o.Action = JUMP;
        Frame();
        ASSERT_EQ(p.Motion_Phase, 2);
        // Held at the hand: (700 - 500) + (1000 - 400) + 30 up, while the thrower's clock runs to 2.0.
        const float held_y = 200 + 600 + 30;
        // The thrower's clock goes on from 1.0, where the catch left it, at a steady 0.04 a frame.
        const int hold = moves::Frames_To({0.04f, 0, 2.0f, 0}, 1.0f);
        for (int f = 0; f < hold; ++f) {
            Frame();
            ASSERT_EQ(o.Pos_Y, held_y) << f;
            ASSERT_EQ(o.Pos_X, hand_x);
            ASSERT_EQ(o.Motion_Pos, 0.0f);
        }
        EXPECT_EQ(p.Motion_Phase, 3);
        // The drop: 10 a frame until the clock's growing speed brings it to 3.0.
        const int drop = Frames_Of_Rest(2.0f, 0.05f, 3.0f);
        // Stops before the frame that reaches 3.0, because that frame flings the victim and the
        // steady fall no longer applies. The first frame of the drop gives 820, the second 810.
        for (int f = 1; f < drop; ++f) {
            Frame();
            ASSERT_EQ(o.Pos_Y, held_y - 10.0f * static_cast<float>(f));
        }
        Frame();
        EXPECT_EQ(p.Motion_Phase, 4);
        EXPECT_EQ(p.Motion_Pos, 3.0f);
        EXPECT_EQ(Camera_Jolt, 1);
        EXPECT_EQ(o.Action, J_DAM);
        EXPECT_EQ(o.Air_Phase, 5);
        EXPECT_EQ(o.Vert_Speed, 50.0f);
        EXPECT_EQ(o.Motion_Rate, 2.0f);
        EXPECT_EQ(o.Defence_Div, 1.0f);
        EXPECT_EQ(o.Held, 0);
        EXPECT_EQ(o.Air_Stun, 1);
        EXPECT_EQ(o.Bar_End, life - 40);
        EXPECT_EQ(o.Bar_Delay, 20);
        // The victim's yaw takes the thrower's sign while its Facing takes the opposite one, so
        // the two must be checked apart.
        EXPECT_EQ(o.Yaw, static_cast<float>(facing) * 90 * Rad);
        EXPECT_EQ(o.Model_Yaw, o.Yaw);
        EXPECT_EQ(o.Facing, -facing);
        EXPECT_EQ(p.Throw_Hold_2, 0);
        EXPECT_EQ(Hit_Stop, 6);
        EXPECT_EQ(Recent_Hit, 62);
        // The release must free both players; a lock left on either would keep that one from
        // acting after the throw.
        for (const Player_Slot* s : {&p, &o}) {
            EXPECT_EQ(s->Cmd_Lock, 0);
            EXPECT_EQ(s->Throw_Lock, 0);
        }
        const Hit_Spark_Block& b = o.Hit_Spark;
        EXPECT_EQ(b.Spark_Type[0], 1);
        // The spark appears at the thrower's body point 9, set above at 50 beyond the hand's x and
        // 1100 high.
        EXPECT_EQ(b.Spark_Pos[0][0], hand_x + 50);
        for (int i = 0; i < 30; ++i) {
            EXPECT_EQ(b.Particle_State[i], 1);
            EXPECT_EQ(b.Particle_Size[i], 1.6f);
            EXPECT_EQ(b.Particle_Pos[i][1], 1100.0f);
        }
        // Two stretches remain after the fling: 3.0 to 4.0 at a steady 0.1, then 4.0 to 5.0 with a
        // speed that grows by 0.008 a frame.
        const int tail = moves::Frames_To({0.1f, 0, 4.0f, 0}, 3.0f) + Frames_Of_Rest(4.0f, 0.008f, 5.0f);
        EXPECT_EQ(Play_Out(SP_3), tail);
        EXPECT_EQ(p.Action, STAND);
    }
}

// The strike arms inside Hit1 with the flash cleared; the held pose then lasts 26 frames.
TEST_F(Char_24_Test, the_gauge_strike_holds_its_pose_for_26_frames_after_the_strike)
{
    Player_Slot& p = Player[0];
    Start(24, O_D_1, 2);
    // Raised by hand, so that the 0 seen once the strike is armed shows that the move itself
    // cleared it.
    p.Super_Flash = 1;
    const Attack_Data_Record& r = Attack_Row(24, O_D_1);
    int struck = 0;
    Play({{0.025f, 0.005f, 1.0f, 0}, {0.04f, 0.075f, 2.0f, 0}}, 0, [&](int phase, bool crossed) {
        if (p.Hit_State == 2) {
            ++struck;
            EXPECT_EQ(phase, 1);
            EXPECT_EQ(p.Super_Flash, 0);
            EXPECT_TRUE(p.Motion_Pos >= r.Open_1 && p.Motion_Pos <= r.Close_1);
        }
        // Unlike the dashing strikes, this move jolts the camera at the end of both phases.
        if (crossed) {
            EXPECT_EQ(Camera_Jolt, 1);
        }
        // Cleared after each frame, so that the jolt at the second crossing has to be a new one
        // and not what the first left behind.
        Camera_Jolt = 0;
    });
    EXPECT_GT(struck, 0);
    int held = 0;
    // The limit of 100 ends the loop if the pose does not release; the count below would then
    // fail.
    while (p.Motion_Phase == 2 && held < 100) {
        Frame();
        ++held;
        EXPECT_GE(p.Motion_Pos, 2.0f);
        EXPECT_LE(p.Motion_Pos, 3.0f);
    }
    EXPECT_EQ(held, 26);
    // The hold ends back at exactly 2.0, which is where the recovery counted on the next line
    // begins.
    EXPECT_EQ(p.Motion_Pos, 2.0f);
    EXPECT_EQ(Play_Out(O_D_1), Frames_Of_Rest(2.0f, 0.008f, 4.0f));
    EXPECT_EQ(p.Action, STAND);
}

TEST_F(Char_24_Test, character_24_s_moves_start_from_their_commands_in_both_facings)
{
    const std::vector<moves::Command_Case> cases = {
        {SP_1, "236", 0, false}, {SP_2, "236", 2, false}, {SP_3, "623", 0, false}, {O_D_1, "641236", 2, false},
    };
    // The helper gets SetUp() as a callback, so that it can start a fresh fight for the commands
    // it tries.
    moves::Expect_Commands_Start(24, cases, [this] { SetUp(); });
}

} // namespace
