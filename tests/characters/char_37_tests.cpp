// Character 37's moves: the win pose, the beams on the ground and from the air, the three vanishing
// strikes, the large beam; and each started from its command in both facings.
#include "command_cases.h"
#include "move_fixture.h"

namespace {

using moves::Clock;
using moves::Move_Test;

// Fixture for character 37. Tests that loop over cases call SetUp again for each one, then place
// the rows themselves.
class C37_Test : public Move_Test {
protected:
    void SetUp() override
    {
        Move_Test::SetUp();
        // The array is global, so an air start from one case would otherwise still be set for the
        // next, also when that one begins on the ground.
        Air_Start_37[0] = Air_Start_37[1] = 0;
    }
    void TearDown() override
    {
        // Bones 7 and 8 are the hands that the beam test moves.
        Bone_World[0][7] = Bone_World[0][8] = host::mat4{};
        Move_Test::TearDown();
    }
    // Mirrors the scene around x 0: facing right puts the rows at -1000 and 1000, facing left the
    // other way round. Yaw is a field of its own and has to be set along with Facing, or the two
    // would disagree.
    void Face(int facing)
    {
        Player_Slot& p = Player[0];
        p.Facing = facing;
        p.Yaw = facing == 1 ? fight::Face_Right : fight::Face_Left;
        p.Pos_X = -1000.0f * float(facing);
        Player[1].Pos_X = -p.Pos_X;
    }
};

TEST_F(C37_Test, win_pose_plays_to_5_and_finishes_94_frames_after_reaching_it)
{
    Player_Slot& p = Player[0];
    p.Char_No = p.Table_Char = 37;
    p.Action = WIN_0;
    p.Win_Pose_State = 2;
    const int play = moves::Frames_To({0.05f, 0, 5.0f, 0});
    int frames = 0;
    // The cap ends the loop if state 3 never comes; the frame count below then fails and the test
    // does not hang.
    while (p.Win_Pose_State != 3 && frames < 1000) {
        Frame();
        ++frames;
        if (frames == 1) {
            EXPECT_EQ(p.Win_Pose_Timer, 93);
        }
        if (frames >= play) {
            EXPECT_EQ(p.Motion_Pos, 5.0f);
        }
    }
    // Counting the frame that reaches 5.0 as the first, state 3 comes on the 94th, which is play +
    // 93.
    EXPECT_EQ(frames, play + 93);
    EXPECT_EQ(p.Action, WIN_0);
}

TEST_F(C37_Test, beams_fire_from_the_hand_at_their_angle_and_play_back_on_the_ground_or_falling)
{
    struct Case {
        int action, facing;
        bool air;
        int slot, hand;
        // In radians, measured from the right. Facing left mirrors an angle to pi minus it: SP_1's
        // 0.5233333 becomes 2.6182594, and SP_3's -0.5233333 becomes 3.664926.
        float angle;
    } const cases[] = {
        {SP_1, 1, false, 0, 8, 0.5233333f},  {SP_1, -1, true, 0, 8, 2.6182594f},
        {SP_2, 1, true, 0, 8, 0.0f},         {SP_2, -1, false, 0, 8, 3.1415927f},
        {SP_3, 1, false, 0, 8, -0.5233333f}, {SP_3, -1, true, 0, 8, 3.664926f},
        {O_D_1, 1, false, 1, 7, 0.0f},       {O_D_1, -1, false, 1, 7, 3.1415927f},
    };
    for (const Case& c : cases) {
        SetUp();
        Face(c.facing);
        Player_Slot& p = Player[0];
        p.Pos_Z = 3;
        if (c.air) {
            p.Air_Phase = 21;
            p.Pos_Y = 600;
        }
        // The hand is 50 ahead of the row and the beam is expected 150 ahead, so it starts 100
        // beyond the hand: facing right, row -1000, hand -950, beam -850.
        Bone_World[0][c.hand].m[3][0] = p.Pos_X + 50.0f * float(c.facing);
        Bone_World[0][c.hand].m[3][1] = 1100;
        Shot_Object& s = Shot_Pool[0][c.slot];
        // Marks that show which fields a launch writes. The small beams must set Hits_Left to 2
        // and leave the 7 and the 5 alone; the large one must leave the 9 and set No_Gauge to 1
        // and Shot_Tilt to 0.
        s.Hits_Left = 9;
        s.No_Gauge = 7;
        s.Shot_Tilt = 5;
        Start(37, c.action);
        const std::string what = std::to_string(c.action) + " facing " + std::to_string(c.facing);
        const bool big = c.action == O_D_1;
        Clock clock;
        while (!clock.Advance({0.04f, 0.005f, 1.0f, 0})) {
            Frame();
            ASSERT_EQ(p.Motion_Pos, clock.t);
            ASSERT_EQ(s.Shot_State, 0);
        }
        Frame();
        EXPECT_EQ(p.Air_Phase, c.air ? 100 : 0) << what;
        EXPECT_EQ(p.Hit_State, 0);
        EXPECT_EQ(s.Shot_State, 1) << what;
        EXPECT_EQ(s.Shooter, 37);
        EXPECT_EQ(s.Dir, c.facing);
        EXPECT_EQ(s.Shot_X, p.Pos_X + 150.0f * float(c.facing)) << what;
        EXPECT_EQ(s.Shot_Y, 1100.0f);
        EXPECT_EQ(s.Shot_Z, 3.0f);
        EXPECT_EQ(s.Angle, c.angle) << what;
        EXPECT_EQ(s.Shot_Fade, 4.0f);
        EXPECT_EQ(s.Shot_Pulse, 0.0f);
        EXPECT_EQ(s.Shot_Growth, 4.0f);
        EXPECT_EQ(s.Half_W, 200.0f);
        EXPECT_EQ(s.Half_H, 200.0f);
        EXPECT_EQ(s.Speed, 0.0f);
        EXPECT_EQ(s.Shot_Count, 0);
        EXPECT_EQ(s.Guard, 2);
        EXPECT_EQ(s.Damage, 20.0f);
        EXPECT_EQ(s.Chip, 2.0f);
        EXPECT_EQ(s.Launch, 1);
        EXPECT_EQ(s.Hit_Stop_Ms, 100);
        EXPECT_EQ(s.Aura, 0);
        EXPECT_EQ(s.Aura_Type, 2);
        EXPECT_EQ(s.Knock, 1.4f);
        EXPECT_EQ(s.Straight, 0);
        EXPECT_EQ(s.Beam_Pause, 0);
        EXPECT_EQ(s.Hits_Left, big ? 9 : 2) << what;
        EXPECT_EQ(s.No_Gauge, big ? 1 : 7) << what;
        EXPECT_EQ(s.Shot_Tilt, big ? 0.0f : 5.0f) << what;
        if (big) {
            EXPECT_EQ(p.Super_Flash, 0);
        }
        // The play-back: the large beam from 1.0 at once; the others after a second phase to 2.0.
        float t = 1.0f, v = 0, step = big ? 0.005f : 0.04f, decel = big ? 0.0015f : 0.001f;
        if (!big) {
            // The same clock runs on from the first phase. The crossing at 2.0 then puts the row
            // back to 1.0, so both kinds of beam play back from the same place.
            while (!clock.Advance({0.04f, 0.005f, 2.0f, 0})) {
                Frame();
                ASSERT_EQ(p.Motion_Pos, clock.t);
            }
            Frame();
            EXPECT_EQ(p.Motion_Pos, 1.0f);
            EXPECT_EQ(p.Motion_Phase, c.air ? 3 : 2) << what;
        }
        float y = p.Pos_Y, vy = 10;
        int frames = 0;
        while (p.Action == c.action) {
            ASSERT_LT(++frames, 2000) << what;
            t = t - step + v;
            v -= decel;
            // In the air the clock reaching 0 does not end the move. It is held there with its
            // speed cleared, so that every later frame lands on 0 again until the fall is over.
            if (c.air && t <= 0) t = v = 0;
            if (c.air) {
                // The fall starts with the play-back: from 600 the heights are 590, 579, 566.9.
                y -= vy;
                vy *= 1.1f;
            }
            Frame();
            // Two different ends: on the ground the clock running out, in the air the height going
            // below 0. Either way the row has left the move on this frame, so clock and height are
            // no longer compared.
            if (!c.air && t <= 0) break;
            if (c.air && y < 0) break;
            ASSERT_EQ(p.Motion_Pos, t) << what << " frame " << frames;
            ASSERT_EQ(p.Pos_Y, y) << what;
        }
        EXPECT_EQ(p.Action, c.air ? BLEND : STAND) << what;
        if (c.air) {
            EXPECT_EQ(p.Blend_Step, 0.05f);
        }
    }
}

TEST_F(C37_Test, vanishing_strikes_reappear_by_the_opponent_and_strike_there)
{
    struct Case {
        int action;
        float x0, opponent_x, opponent_y;
        float x_after;  // where the row reappears
        float disarm;   // the clock from which the hit is off in the last phase
    } const cases[] = {
        {SP_4, -1000, 1000, 700, 700, 2.0f},  // over an opponent high in the air: 300 in front of it
        {SP_6, -1000, 1000, 0, 1600, 2.5f},   // 600 behind it
        {SP_6, 2000, 3800, 0, 4000, 2.5f},    // behind an opponent by the wall: Move_X stops it at the wall
    };
    for (const Case& c : cases) {
        SetUp();
        Player_Slot& p = Player[0];
        Player_Slot& o = Player[1];
        p.Pos_X = c.x0;
        o.Pos_X = c.opponent_x;
        o.Pos_Y = c.opponent_y;
        o.Air_Phase = c.opponent_y > 0 ? 1 : 0;
        Start(37, c.action);
        const Attack_Data_Record& r = Attack_Row(37, c.action);
        Clock clock;
        while (!clock.Advance({0.04f, 0.005f, 1.0f, 0})) {
            Frame();
            ASSERT_EQ(p.Motion_Pos, clock.t);
            EXPECT_EQ(p.Air_Phase, 100);
            // Until the crossing the row stays where it started; the jump to its new place happens
            // in a single frame.
            EXPECT_EQ(p.Pos_X, c.x0);
        }
        // The crossing frame also plays phase 1's first frame.
        clock.Advance({0.04f, 0.01f, 2.05f, 0});
        Frame();
        EXPECT_EQ(p.Pos_X, c.x_after) << c.action;
        EXPECT_EQ(p.Air_Phase, 0);
        EXPECT_EQ(p.Pos_Y, 0.0f);
        EXPECT_EQ(p.Motion_Pos, clock.t);
        // With the opponent facing left, 700 is in front of it, while 1600 and 4000 are at its
        // back.
        EXPECT_EQ(o.Facing, -1);
        int hit = 1;
        bool armed = false;
        while (p.Motion_Phase == 1) {
            const bool crossed = clock.Advance({0.04f, 0.01f, 2.05f, 0});
            Frame();
            ASSERT_EQ(p.Motion_Pos, clock.t);
            // The model arms once, on the first clock inside the window, and turns the hit off on
            // the first clock past Close_1. Both tests use the clock after it has moved, as the
            // row's state is read after Frame().
            if (clock.t >= r.Open_1 && clock.t <= r.Close_1 && hit == 1) hit = 2;
            if (clock.t > r.Close_1 && hit == 2) hit = 0;
            armed = armed || hit == 2;
            EXPECT_EQ(p.Hit_State, hit) << c.action << " " << clock.t;
            EXPECT_EQ(p.Motion_Phase, crossed ? 2 : 1);
        }
        // Without this, a window that the clock stepped over would let the comparisons above pass
        // with no hit ever active.
        EXPECT_TRUE(armed);
        p.Hit_State = 2; // a hit still active where the last phase turns it off
        while (p.Action == c.action) {
            // Decided from the clock before it moves. The last phase starts from 2.05, already
            // past SP_4's 2.0, so that hit is off from the first frame; SP_6 keeps it until the
            // frame after the clock has reached 2.5.
            const bool off = clock.t >= c.disarm;
            const bool crossed = clock.Advance({0.04f, 0.005f, 3.0f, 0});
            Frame();
            if (crossed) break;
            ASSERT_EQ(p.Motion_Pos, clock.t);
            EXPECT_EQ(p.Hit_State, off ? 0 : 2) << c.action << " " << clock.t;
            // Put back after each frame, so the test shows that the phase clears the hit on every
            // frame from there on and not just once.
            if (off) p.Hit_State = 2;
        }
        EXPECT_EQ(p.Action, STAND);
        EXPECT_EQ(p.Pos_X, c.x_after);
    }
}

TEST_F(C37_Test, drop_strike_falls_from_1500_over_the_opponent_hitting_on_the_way_down)
{
    Player_Slot& p = Player[0];
    p.Pos_X = -1000;
    Player[1].Pos_X = 1000;
    Start(37, SP_5);
    // A slide is planted after Start; the reappearance has to stop it, or it could push the row
    // away from its place over the opponent.
    p.Slide_State = 2;
    p.Slide_Speed = 40;
    Clock clock;
    while (!clock.Advance({0.04f, 0.005f, 1.0f, 0})) Frame();
    Frame();
    clock.Advance({0.04f, 0.01f, 2.0f, 0});
    // 30 short of the opponent's 1000.
    EXPECT_EQ(p.Pos_X, 970.0f);
    EXPECT_EQ(p.Pos_Y, 1500.0f);
    EXPECT_EQ(p.Air_Phase, 100);
    EXPECT_EQ(p.Slide_State, 0);
    EXPECT_EQ(p.Slide_Speed, 0.0f);
    EXPECT_EQ(p.Hit_State, 1);
    // The row hangs at 1500 with the hit not yet active. The crossing at 2.0 has no Frame() of its
    // own here: it is the first frame of the fall loop below.
    while (!clock.Advance({0.04f, 0.01f, 2.0f, 0})) {
        Frame();
        ASSERT_EQ(p.Motion_Pos, clock.t);
        EXPECT_EQ(p.Pos_Y, 1500.0f);
        EXPECT_EQ(p.Hit_State, 1);
    }
    // From the hold on it falls 100 a frame with its hit active, and lands below the floor.
    float y = 1500;
    int frames = 0;
    while (p.Motion_Phase == 1) {
        ASSERT_LT(++frames, 100);
        y -= 100;
        Frame();
        EXPECT_EQ(p.Motion_Pos, 2.0f);
        EXPECT_EQ(p.Hit_State, 2);
        EXPECT_EQ(p.Att_Damage, Attack_Row(37, SP_5).Damage);
        // 15 frames of 100 bring y to exactly 0, which is not yet a landing; the 16th makes it
        // -100, and the row is set on the floor with its air phase at 0.
        EXPECT_EQ(p.Pos_Y, y < 0 ? 0.0f : y);
        EXPECT_EQ(p.Air_Phase, y < 0 ? 0 : 100);
    }
    EXPECT_EQ(frames, 16);
    Frame();
    // The hit is still active on the landing frame and goes off one frame later.
    EXPECT_EQ(p.Hit_State, 0);
    Clock rest{2.0f, 0};
    rest.Advance({0.04f, 0.005f, 3.0f, 0});
    EXPECT_EQ(p.Motion_Pos, rest.t);
    // frames goes on from 16, so the limit leaves at most 184 frames for the recovery.
    while (p.Action == SP_5 && frames < 200) {
        ++frames;
        Frame();
    }
    EXPECT_EQ(p.Action, STAND);
}

TEST_F(C37_Test, every_move_starts_from_its_command_in_both_facings)
{
    const std::vector<moves::Command_Case> cases = {
        {SP_1, "236", 0, false}, {SP_1, "236", 0, true},  {SP_2, "236", 1, false}, {SP_3, "236", 2, true},
        {SP_4, "214", 0, false}, {SP_5, "214", 1, true},  {SP_6, "214", 2, false},
        {O_D_1, "64123", 2, false}};
    // The lambda hands the protected SetUp to the shared helper. Three moves share the command 214
    // and three share 236, told apart by the number after the command.
    moves::Expect_Commands_Start(37, cases, [this] { SetUp(); });
}

} // namespace
