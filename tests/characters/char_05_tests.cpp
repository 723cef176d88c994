// Character 5's moves: the dropped projectile, the steered flight with its key edits, the rising strike
// and the win pose; each special and the gauge move from its command in both facings.
#include "command_entry.h"
#include "move_fixture.h"

namespace {

using moves::Clock;
using moves::Move_Test;
using moves::Phase;

// Fixture for character 5: on top of the base reset it clears the flight's own per-row values. The
// tests that loop over cases call SetUp again at the top of a pass, so a case does not start with
// the angle, length and dash count the previous one left.
class Char_05_Test : public Move_Test {
protected:
    void SetUp() override
    {
        Move_Test::SetUp();
        for (int row = 0; row < 2; ++row) Path_Angle_05[row] = Dash_Length_05[row] = Dashes_Left_05[row] = 0;
    }
};

// Reads the first rotation value of bone 0 at the given key of row 0's SP_3 motion. It indexes the
// motion table directly, so a test has to build the set with Make_Motion_Set first; the test that
// flies without a set does not use it.
float Root_Rot(int key)
{
    return Motion_Table[0][SP_3].Bones[0].Rot_Keys[key][0];
}

TEST_F(Char_05_Test, the_win_pose_plays_to_2_then_holds_93_frames)
{
    Player_Slot& p = Player[0];
    p.Char_No = p.Table_Char = 5;
    p.Action = WIN_0;
    p.Win_Pose_State = 2;
    // A step of 0.035 without acceleration crosses 2.0 on frame 58 (57 steps give 1.995, 58 give
    // 2.03), so the pose should finish after 58 + 93 = 151 frames.
    const int play = moves::Frames_To({0.035f, 0, 2.0f, 0});
    int frames = 0;
    while (p.Win_Pose_State != 3 && frames < 1000) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, play + 93);
    // The clock rests on the bound itself, not on the 2.03 the last step would give.
    EXPECT_EQ(p.Motion_Pos, 2.0f);
}

TEST_F(Char_05_Test, each_dropped_shot_waits_300_up_then_falls_to_the_floor_and_rolls_at_its_speed)
{
    for (int action : {SP_1, SP_2}) {
        SetUp();
        Player_Slot& p = Player[0];
        p.Pos_Z = 7;
        Shot_Pool[0][0].Hits_Left = 5; // not written by the spawn: kept
        Start(5, action);
        const std::vector<int> frames = Play_Phases({{0.04f, 0.008f, 1.0f, 0}, {0.005f, 0.001f, 2.0f, 0}});
        ASSERT_EQ(frames.size(), 2u);
        const Shot_Object& s = Shot_Pool[0][0];
        EXPECT_EQ(s.Shot_State, -100);
        EXPECT_EQ(s.Shooter, 5);
        EXPECT_EQ(s.Dir, 1);
        EXPECT_EQ(s.Shot_X, -500.0f);
        EXPECT_EQ(s.Shot_Y, 300.0f);
        EXPECT_EQ(s.Shot_Z, 7.0f);
        EXPECT_EQ(s.Shot_Fade, 3.5f);
        EXPECT_EQ(s.Shot_Pulse, 3.5f);
        EXPECT_EQ(s.Shot_Growth, 7.0f);
        EXPECT_EQ(s.Half_W, 250.0f);
        EXPECT_EQ(s.Half_H, 290.0f);
        EXPECT_EQ(s.Speed, action == SP_1 ? 20.0f : 45.0f);
        EXPECT_EQ(s.Guard, 2);
        EXPECT_EQ(s.Damage, 30.0f);
        EXPECT_EQ(s.Chip, 3.0f);
        EXPECT_EQ(s.Launch, 0);
        EXPECT_EQ(s.Hit_Stop_Ms, 100);
        EXPECT_EQ(s.Aura, 0);
        EXPECT_EQ(s.Aura_Type, 1);
        EXPECT_EQ(s.Knock, 2.0f);
        EXPECT_EQ(s.Straight, 0);
        EXPECT_EQ(s.Hits_Left, 5);
        EXPECT_EQ(p.Hit_State, 0);
        // 15 frames of 20 bring it to the floor, where it starts to roll in the same frame.
        for (int f = 0; f < 14; ++f) Shot_Move();
        EXPECT_EQ(s.Shot_Y, 20.0f);
        EXPECT_EQ(s.Shot_X, -500.0f);
        Shot_Move();
        EXPECT_EQ(s.Shot_Y, 0.0f);
        EXPECT_EQ(s.Shot_State, 2);
        // The landing frame also rolls: SP_1 is then at -480 and SP_2 at -455, after x stood still
        // for the whole drop.
        EXPECT_EQ(s.Shot_X, -500.0f + s.Speed);
        Shot_Move();
        EXPECT_EQ(s.Shot_X, -500.0f + 2 * s.Speed);
    }
}

// The flight in float as the move describes it: each dash 100, 95, ... 5 along the path, kept 100 above
// the floor; a turn of ten frames between dashes; the fall once no direction or no dash is left.
struct Flight_Case {
    const char* name;
    int facing;
    // One keypad direction for each dash, so the length must equal dashes. A last entry of 0 ends
    // the flight; the case of five ups ends on the dash limit instead.
    std::vector<int> turns; // the direction recorded at the end of each dash
    // One entry fewer than dashes, since nothing follows the last one. 0 leads straight down and
    // 180 straight up; the slanted paths change sign when the row faces left.
    std::vector<int> angles; // the path of each following dash
    int dashes;
};

TEST_F(Char_05_Test, the_flight_dashes_along_the_held_directions_and_turns_its_body_along_the_path)
{
    constexpr float Rad = 0.017453292f;
    const Flight_Case cases[] = {
        {"no direction: one dash", 1, {0}, {}, 1},
        {"neutral dives and stays 100 up", 1, {5, 0}, {0}, 2},
        {"up five times: the fifth ends it", 1, {8, 8, 8, 8, 8}, {180, 180, 180, 180}, 5},
        {"up-back, then up-forward", 1, {7, 9, 0}, {135, 226}, 3},
        {"facing left the same screen ways", -1, {7, 9, 0}, {-135, -226}, 3},
    };
    for (const Flight_Case& c : cases) {
        SetUp();
        fight::Make_Motion_Set(0, 4);
        Player_Slot& p = Player[0];
        Player_Slot& o = Player[1];
        p.Pos_X = c.facing == 1 ? -1200.0f : 1200.0f;
        // The opponent stands at 1020 on the other side, while a single level dash of 1050 brings
        // the row only from -1200 to -150.
        o.Pos_X = -0.85f * p.Pos_X;
        p.Facing = c.facing;
        o.Facing = -c.facing;
        p.Yaw = c.facing == 1 ? fight::Face_Right : fight::Face_Left;
        Start(5, SP_3, 1);
        Frame();
        EXPECT_EQ(p.Air_Phase, 100) << c.name;
        EXPECT_EQ(Root_Rot(1), 270.0f) << c.name;
        EXPECT_EQ(Root_Rot(2), 0.0f) << c.name;
        const int wind_up = moves::Frames_To({0.1f, 0, 1.0f, 0});
        // Counts from 1 because the frame run above was already the first of the wind-up.
        for (int f = 1; f < wind_up; ++f) Frame();
        ASSERT_EQ(p.Motion_Phase, 1) << c.name;
        EXPECT_EQ(Path_Angle_05[0], 270);
        EXPECT_EQ(Root_Rot(2), 270.0f) << c.name;

        float x = p.Pos_X, y = p.Pos_Y;
        int angle = 270;
        for (int dash = 0; dash < c.dashes; ++dash) {
            // A path of 270 gives -360 degrees, a step wholly forward; 135 gives -225, up and
            // back. The positions are compared exactly, so these float expressions must keep their
            // form and order.
            const float a = static_cast<float>(-90 - angle) * Rad;
            for (int length = 100; length > 0; length -= 5) {
                const float len = static_cast<float>(length);
                x += std::cos(a) * static_cast<float>(c.facing) * len;
                y += std::sin(a) * len;
                // On a level dash from lower down this clamp alone lifts the row to 100; on the
                // dive at angle 0 it holds the row there.
                if (y < 100) y = 100;
                if (length == 5) p.Dir_History[0] = c.turns[dash];
                Frame();
                ASSERT_EQ(p.Pos_X, x) << c.name << " dash " << dash << " length " << length;
                ASSERT_EQ(p.Pos_Y, y) << c.name << " dash " << dash << " length " << length;
                // Fast while the dash is 50 or longer.
                EXPECT_EQ(p.Hit_State, length - 5 >= 50 ? 2 : 0) << c.name << " length " << length;
            }
            // This reads 3 after the first dash and -1 after the fifth, where the flight stops
            // although an up is still recorded.
            EXPECT_EQ(Dashes_Left_05[0], 3 - dash) << c.name;
            // For the first path this is -450, the same attitude as the 270 written at the start,
            // two whole turns apart.
            EXPECT_EQ(Root_Rot(1), static_cast<float>(-180 - angle)) << c.name;
            if (dash + 1 == c.dashes) break;
            angle = c.angles[dash];
            EXPECT_EQ(Path_Angle_05[0], angle) << c.name;
            EXPECT_EQ(p.Motion_Phase, 2) << c.name;
            // Key 1 still holds the old path here and key 2 the new one. Once the turn is over and
            // the clock is back at 1.0, key 1 is expected to hold the new angle as well.
            EXPECT_EQ(Root_Rot(2), static_cast<float>(-180 - angle)) << c.name;
            const int turn = moves::Frames_To({0.1f, 0, 2.0f, 0}, 1.0f);
            for (int f = 0; f < turn; ++f) Frame();
            EXPECT_EQ(p.Motion_Phase, 1) << c.name;
            EXPECT_EQ(p.Motion_Pos, 1.0f) << c.name;
            EXPECT_EQ(p.Hit_State, 1) << c.name;
            EXPECT_EQ(Root_Rot(1), static_cast<float>(-180 - angle)) << c.name;
            EXPECT_EQ(p.Pos_X, x) << c.name;
        }
        EXPECT_EQ(p.Motion_Phase, 3) << c.name;
        EXPECT_EQ(p.Vert_Speed, 10.0f) << c.name;
        EXPECT_EQ(Root_Rot(2), 0.0f) << c.name;
        // The fall to the floor ends in the blend to standing.
        float v = 10;
        int fall = 0;
        // From a height of 100 the drops of 10, 11, 12.1 and so on pass below 0 on the eighth
        // frame. A height of exactly 0 would still count as in the air.
        while (y >= 0) {
            y -= v;
            v *= 1.1f;
            ++fall;
        }
        for (int f = 1; f < fall; ++f) Frame();
        EXPECT_EQ(p.Action, SP_3) << c.name;
        Frame();
        EXPECT_EQ(p.Action, BLEND) << c.name;
        EXPECT_EQ(p.Pos_Y, 0.0f) << c.name;
        EXPECT_EQ(p.Air_Phase, 0) << c.name;
    }
}

TEST_F(Char_05_Test, without_a_motion_set_the_flight_flies_the_same_and_edits_nothing)
{
    Player[0].Pos_X = -1200;
    Player[1].Pos_X = 1000;
    Start(5, SP_3, 1);
    int frames = 0;
    while (Player[0].Action == SP_3 && frames < 500) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(Player[0].Action, BLEND);
    // One dash covers 100 + 95 + ... + 5 = 1050, and the fall adds no drift. The position is a sum
    // of twenty rounded steps, hence the tolerant comparison.
    EXPECT_FLOAT_EQ(Player[0].Pos_X, -1200.0f + 1050.0f);
}

TEST_F(Char_05_Test, the_rising_strike_climbs_120_a_frame_to_above_1500_strikes_then_falls_drifting)
{
    Player_Slot& p = Player[0];
    p.Pos_X = -1500;
    Player[1].Pos_X = 900;
    Player[1].Pass_Flag = 1;
    Start(5, O_D_1, 2);
    // Set after Start, so the 0 expected after the climb has to come from the move itself.
    p.Super_Flash = 1;
    const int wind_up = moves::Frames_To({0.08f, 0.05f, 1.0f, 0});
    for (int f = 0; f < wind_up; ++f) Frame();
    ASSERT_EQ(p.Motion_Phase, 1);
    EXPECT_EQ(p.Vert_Speed, 100.0f);
    EXPECT_EQ(p.Air_Phase, 100);
    const Attack_Data_Record& r = Attack_Row(5, O_D_1);
    Clock clock{1.0f, 0};
    float x = p.Pos_X;
    int rise = 0, armed_at = -1;
    while (p.Motion_Phase == 1 && rise < 100) {
        ++rise;
        x += std::sin(-p.Yaw) * 120.0f;
        clock.t = clock.t + clock.v + 0.04f;
        clock.v += 0.01f;
        // The clock runs 1.04, 1.09, 1.15 and so on to 1.99 on the eleventh frame, then is held at
        // 2.0 from the twelfth while the climb goes on.
        if (clock.t >= 2.0f) clock = {2.0f, 0};
        Frame();
        EXPECT_EQ(p.Pos_X, x) << rise;
        EXPECT_EQ(p.Pos_Y, 120.0f * static_cast<float>(rise));
        EXPECT_EQ(p.Motion_Pos, clock.t) << rise;
        // Remembers the first frame inside the window. From there Hit_State must stay 2 for the
        // rest of the climb, even if the clock passes Close_1.
        if (armed_at < 0 && clock.t >= r.Open_1 && clock.t <= r.Close_1) armed_at = rise;
        if (armed_at > 0) {
            EXPECT_EQ(p.Hit_State, 2) << rise;
        }
    }
    EXPECT_EQ(rise, 13); // 1560 is the first height above 1500
    EXPECT_EQ(p.Vert_Speed, 10.0f);
    EXPECT_GT(armed_at, 0);
    EXPECT_EQ(p.Super_Flash, 0);
    EXPECT_EQ(p.Att_Damage, r.Damage);
    // The fall clears the window and drifts 80 a frame while the stage lets it.
    float y = p.Pos_Y, v = 10;
    Frame();
    EXPECT_EQ(p.Hit_State, 0);
    y -= v;
    v *= 1.1f;
    EXPECT_EQ(p.Pos_Y, y);
    int frames = 1;
    float last_x = p.Pos_X;
    while (p.Action == O_D_1 && frames < 200) {
        Frame();
        ++frames;
        const float step = p.Pos_X - last_x;
        // The step is a difference of two rounded positions, so 80 is matched within 0.01.
        EXPECT_TRUE(step == 0 || std::fabs(step - 80.0f) < 0.01f) << step;
        last_x = p.Pos_X;
    }
    EXPECT_EQ(p.Action, BLEND);
    EXPECT_EQ(p.Pos_Y, 0.0f);
}

TEST_F(Char_05_Test, each_move_starts_from_its_command_in_both_facings)
{
    struct Entry {
        int action;
        const char* dirs;
        int button;
    } const entries[] = {{SP_1, "236", 0}, {SP_2, "236", 2}, {SP_3, "236", 1}, {O_D_1, "63214", 2}};
    for (const Entry& e : entries) {
        for (int facing : {1, -1}) {
            SetUp();
            // The three 236 moves are told apart by the button alone. The directions are written
            // once and Enter_Move is given the facing.
            EXPECT_EQ(moves::Enter_Move(5, e.dirs, e.button, facing), e.action)
                << e.dirs << " button " << e.button << " facing " << facing;
        }
    }
}

} // namespace
