// Character 16's moves: the straight shot, the rising volley, the growth, the grown form's armoured rush
// and the shrinking back; the specials and gauge moves from their commands in both facings.
#include "command_cases.h"
#include "move_fixture.h"

namespace {

using moves::Clock;
using moves::Move_Test;

void Expect_Shot(const Shot_Object& s, int facing, float x, float y, float power, float chip, int launch,
                 float speed)
{
    EXPECT_EQ(s.Shot_State, 1);
    EXPECT_EQ(s.Shooter, 16);
    EXPECT_EQ(s.Dir, facing);
    EXPECT_EQ(s.Shot_X, x);
    EXPECT_EQ(s.Shot_Y, y);
    EXPECT_EQ(s.Shot_Z, Player[0].Pos_Z);
    EXPECT_EQ(s.Aura, 0);
    EXPECT_EQ(s.Aura_Type, 2);
    EXPECT_EQ(s.Guard, 2);
    EXPECT_EQ(s.Shot_Fade, 7.0f);
    EXPECT_EQ(s.Shot_Pulse, 0.0f);
    EXPECT_EQ(s.Shot_Growth, 7.0f);
    EXPECT_EQ(s.Half_W, 350.0f);
    EXPECT_EQ(s.Half_H, 300.0f);
    EXPECT_EQ(s.Launch, launch);
    EXPECT_EQ(s.Speed, speed);
    EXPECT_EQ(s.Damage, power);
    EXPECT_EQ(s.Chip, chip);
    EXPECT_EQ(s.Knock, 1.2f);
    EXPECT_EQ(s.Hit_Stop_Ms, 100);
    EXPECT_EQ(s.Straight, 1);
    EXPECT_EQ(s.Shot_Alpha, 1.0f);
}

void Face(int facing)
{
    Player_Slot& p = Player[0];
    p.Facing = facing;
    p.Yaw = facing == 1 ? fight::Face_Right : fight::Face_Left;
    p.Pos_X = -200.0f * static_cast<float>(facing);
    Player[1].Pos_X = 2000.0f * static_cast<float>(facing);
}

// Frames a clock needs from (t, 0) to the bound.
int Frames(float step, float accel, float bound, float t = 0)
{
    return moves::Frames_To({step, accel, bound, 0}, t);
}

TEST_F(Move_Test, c16_straight_shot_leaves_at_2_at_height_500_whatever_the_height)
{
    for (int facing : {1, -1}) {
        SetUp();
        Face(facing);
        Player_Slot& p = Player[0];
        p.Pos_Y = 300;
        p.Pos_Z = 4;
        Start(16, SP_1);
        const int wind_up = Frames(0.04f, 0.02f, 2.0f);
        for (int f = 1; f < wind_up; ++f) Frame();
        EXPECT_EQ(Shot_Pool[0][0].Shot_State, 0);
        Frame();
        EXPECT_EQ(p.Motion_Phase, 1);
        EXPECT_EQ(p.Hit_State, 0);
        Expect_Shot(Shot_Pool[0][0], facing, p.Pos_X + 100.0f * static_cast<float>(facing), 500, 30, 3, 0, 50);
        const int rest = Frames(0.005f, 0.002f, 3.0f, 2.0f);
        for (int f = 1; f < rest; ++f) Frame();
        EXPECT_EQ(p.Action, SP_1);
        Frame();
        EXPECT_EQ(p.Action, STAND);
    }
}

TEST_F(Move_Test, c16_rising_volley_fires_ten_shots_into_slots_10_to_19_climbing_25_a_frame_then_drops)
{
    Player_Slot& p = Player[0];
    Start(16, O_D_1);
    p.Super_Flash = 1;
    const int opening = Frames(0.05f, 0.01f, 1.0f);
    for (int f = 0; f < opening; ++f) Frame();
    EXPECT_EQ(p.Motion_Phase, 1);
    EXPECT_EQ(p.Air_Phase, 100);
    float y = 0;
    const int per_shot = Frames(0.04f, 0.02f, 2.0f, 1.0f);
    for (int shot = 0; shot < 10; ++shot) {
        for (int f = 0; f < per_shot; ++f) {
            Frame();
            y += 25;
            ASSERT_EQ(p.Pos_Y, y);
        }
        const Shot_Object& s = Shot_Pool[0][10 + shot];
        Expect_Shot(s, 1, p.Pos_X + 100, y + 500, 17, 1, 1, 60);
        EXPECT_EQ(s.No_Gauge, 1);
        EXPECT_EQ(p.Super_Flash, 0);
        EXPECT_EQ(p.Hit_State, 0);
        EXPECT_EQ(p.Motion_Pos, shot < 9 ? 1.0f : 2.0f);
        EXPECT_EQ(p.Motion_Phase, shot < 9 ? 1 : 2);
        EXPECT_EQ(Move_Count_16[0], 11 + shot);
    }
    EXPECT_EQ(Shot_Pool[0][0].Shot_State, 0);
    EXPECT_EQ(p.Vert_Speed, 10.0f);
    // The drop holds the motion at 3.0 and lands in the blend.
    float v = 10;
    int frames = 0;
    while (true) {
        y -= v;
        v *= 1.1f;
        Frame();
        ASSERT_LT(++frames, 200);
        if (y < 0) break;
        EXPECT_EQ(p.Pos_Y, y);
        EXPECT_LE(p.Motion_Pos, 3.0f);
        EXPECT_EQ(p.Action, O_D_1);
    }
    EXPECT_EQ(p.Action, BLEND);
}

// Bone 0's scale at key k of the row's motion of an action (5 normal, 10 grown, 1 as the test set
// starts).
float Scale(int action, int key)
{
    return Motion_Table[0][action].Bones[0].Scale_Keys[key][0];
}

TEST_F(Move_Test, c16_growth_grows_every_loaded_motion_but_the_rush_s_and_sets_the_grown_time)
{
    fight::Make_Motion_Set(0, 8);
    Motion_Table[0][SP_1].Loaded = 0; // a motion not loaded is skipped, the others still grow
    Player_Slot& p = Player[0];
    Start(16, O_D_2);
    p.Super_Flash = 1;
    struct Step {
        float step, accel, bound;
    } const phases[] = {{0.05f, 0.01f, 1.0f}, {0.08f, 0, 2.0f}, {0.08f, 0, 4.0f}, {0.005f, 0.002f, 6.0f},
                        {0.005f, 0.002f, 7.0f}};
    Clock clock;
    for (int phase = 0; phase < 5; ++phase) {
        bool crossed = false;
        while (!crossed) {
            crossed = clock.Advance({phases[phase].step, phases[phase].accel, phases[phase].bound, 0});
            Frame();
            if (crossed && phase == 4) break;
            ASSERT_EQ(p.Motion_Pos, clock.t);
            ASSERT_EQ(p.Motion_Phase, crossed ? phase + 1 : phase);
            EXPECT_EQ(p.No_Grab, 1);
            EXPECT_EQ(p.Invuln_Flag, phase >= 1 && (phase > 1 || crossed) ? 1 : 0) << phase;
            EXPECT_EQ(p.Hit_State, phase >= 2 && (phase > 2 || crossed) ? 0 : 1) << phase;
            EXPECT_EQ(p.Grown, phase >= 3 && (phase > 3 || crossed) ? 1 : 0) << phase;
        }
    }
    EXPECT_EQ(p.Super_Flash, 0);
    EXPECT_EQ(p.Action, STAND);
    EXPECT_EQ(p.No_Grab, 0);
    EXPECT_EQ(p.Invuln_Flag, 0);
    EXPECT_EQ(p.Air_Phase, 0);
    EXPECT_EQ(p.Grow_Timer, 625);
    EXPECT_EQ(p.Grown, 1);
    // Grown: 10, raised by 90; O_D_2's key 6 stays normal so its last phase plays the growth; the rush and
    // the unloaded motion keep their size.
    for (int key = 0; key < 8; ++key) {
        EXPECT_EQ(Scale(STAND, key), 10.0f);
        EXPECT_EQ(Motion_Table[0][STAND].Bones[0].Pos_Keys[key][1], 90.0f);
        EXPECT_EQ(Scale(SP_4, key), 10.0f);
        EXPECT_EQ(Scale(O_D_2, key), key == 6 ? 5.0f : 10.0f);
        EXPECT_EQ(Scale(O_D_3, key), 1.0f);
        EXPECT_EQ(Scale(SP_1, key), 1.0f);
    }
}

TEST_F(Move_Test, c16_grown_growth_turns_into_the_armoured_rush_on_its_first_frame)
{
    struct Case {
        const char* name;
        int connect_at; // the frame of phase 1 the fight update reports contact on; 0 never
    } const cases[] = {{"no contact", 0}, {"contact on the 4th frame", 4}};
    for (const Case& c : cases) {
        SetUp();
        fight::Make_Motion_Set(0, 8);
        Player_Slot& p = Player[0];
        p.Pos_X = -3000;
        Player[1].Pos_X = 3500;
        p.Grown = 1;
        p.Grow_Timer = 300;
        Start(16, O_D_2);
        Frame();
        EXPECT_EQ(p.Action, O_D_3) << c.name;
        EXPECT_EQ(p.Motion_Pos, 0.0f);
        EXPECT_EQ(p.Motion_Phase, 0);
        EXPECT_EQ(p.Invuln_Flag, 1);
        EXPECT_EQ(p.Grow_Timer, 300);
        EXPECT_EQ(Scale(STAND, 0), 1.0f); // not grown again
        p.Super_Flash = 1;
        const int opening = Frames(0.04f, 0.02f, 1.0f);
        for (int f = 0; f < opening; ++f) {
            Frame();
            EXPECT_EQ(p.Armour, 1);
        }
        EXPECT_EQ(p.Super_Flash, 0);
        EXPECT_EQ(p.Air_Phase, 100);
        EXPECT_EQ(p.Motion_Phase, 1);
        EXPECT_EQ(Camera_Jolt, 1);
        // The rush: 180 a frame at the held bound, armed on its first frame, for 15 frames or to contact.
        float x = p.Pos_X;
        int frames = 0;
        while (p.Motion_Phase == 1) {
            if (c.connect_at != 0 && frames + 1 == c.connect_at) p.Hit_State = 4;
            Frame();
            ++frames;
            x += 180;
            EXPECT_EQ(p.Pos_X, x);
            EXPECT_EQ(p.Motion_Pos, 1.0f);
            EXPECT_EQ(p.Armour, 1);
            if (frames == 1) {
                EXPECT_EQ(p.Hit_State, 2);
            }
            ASSERT_LT(frames, 100);
        }
        EXPECT_EQ(frames, c.connect_at != 0 ? c.connect_at : 15) << c.name;
        EXPECT_EQ(p.Invuln_Flag, 0);
        // The return on a speed that grows negative; on the ground again at once.
        Frame();
        EXPECT_EQ(p.Air_Phase, 0);
        int back = 1;
        for (float t = 1.0f, v = -0.008f; t > 0; ++back) {
            t += v;
            v -= 0.008f;
        }
        for (int f = 2; f < back; ++f) {
            Frame();
            EXPECT_EQ(p.Action, O_D_3);
        }
        Frame();
        EXPECT_EQ(p.Action, STAND) << c.name;
        EXPECT_EQ(p.Armour, 0);
        EXPECT_EQ(p.No_Grab, 0); // the grab protection of the growth's first frame ends with the rush
        EXPECT_EQ(p.Grown, 1);
    }
}

// The fight update starts the shrinking once the grown time is up and the row stands idle.
TEST_F(Move_Test, c16_shrinking_holds_40_frames_then_switches_back_and_plays_the_shrink)
{
    fight::Make_Motion_Set(0, 8);
    Player_Slot& p = Player[0];
    p.Char_No = p.Table_Char = 16;
    Start(16, O_D_2);
    for (int f = 0; f < 300 && p.Action == O_D_2; ++f) Frame();
    ASSERT_EQ(p.Grown, 1);
    Start(16, SP_4);
    p.Air_Phase = 100;
    p.Invuln_Flag = 1;
    const int pose = Frames(0.25f, 0, 5.0f);
    for (int f = 0; f < pose; ++f) {
        Frame();
        EXPECT_EQ(p.No_Grab, 1);
    }
    EXPECT_EQ(p.Motion_Phase, 1);
    EXPECT_EQ(p.Hit_State, 0);
    for (int f = 1; f < 40; ++f) {
        Frame();
        EXPECT_EQ(p.Grown, 1);
        EXPECT_EQ(p.Motion_Phase, 1);
    }
    Frame();
    EXPECT_EQ(p.Grown, 0);
    EXPECT_EQ(p.Motion_Phase, 2);
    EXPECT_EQ(p.Motion_Pos, 5.0f);
    // Normal again: 5, back at the height; SP_4's key 5 stays grown so its last phase plays the shrink.
    for (int key = 0; key < 8; ++key) {
        EXPECT_EQ(Scale(STAND, key), 5.0f);
        EXPECT_EQ(Motion_Table[0][STAND].Bones[0].Pos_Keys[key][1], 0.0f);
        EXPECT_EQ(Scale(SP_4, key), key == 5 ? 10.0f : 5.0f);
        EXPECT_EQ(Scale(O_D_3, key), 1.0f);
    }
    const int shrink = Frames(0.1f, 0, 6.0f, 5.0f);
    for (int f = 1; f < shrink; ++f) Frame();
    EXPECT_EQ(p.Action, SP_4);
    Frame();
    EXPECT_EQ(p.Action, STAND);
    EXPECT_EQ(p.No_Grab, 0);
    EXPECT_EQ(p.Invuln_Flag, 0);
    EXPECT_EQ(p.Air_Phase, 0);
}

TEST_F(Move_Test, c16_every_move_with_a_command_starts_from_it_in_both_facings)
{
    const std::vector<moves::Command_Case> cases = {
        {SP_1, "236", 2, false}, {O_D_1, "64123", 2, false}, {O_D_2, "64123", 0, false},
    };
    moves::Expect_Commands_Start(16, cases, [this] { SetUp(); });
}

} // namespace
