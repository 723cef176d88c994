#include "fight_fixture.h"

#include "platform/platform.h"
#include "shell/device.h"
#include "shell/input_devices.h"
#include "shell/settings.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using fight::Fight_Test;

// Both rows posed with every body point at one place; the camera eye at x 0 and the eased point
// where a round's first frames put it.
class Shot_Move_Test : public Fight_Test {
protected:
    void SetUp() override
    {
        Fight_Test::SetUp();
        std::memset(Bone_World, 0, sizeof Bone_World);
        std::memset(Key_State, 0, sizeof Key_State);
        std::memset(Stick_Dir, 0, sizeof Stick_Dir);
        std::memset(&Input_P1, 0, sizeof Input_P1);
        std::memset(&Input_P2, 0, sizeof Input_P2);
        Cpu_Flag[0] = Cpu_Flag[1] = 0;
        Net_Mode = 0;
        Camera_Pos = host::vec3{0.0f, 0.0f, 1600.0f};
        Camera_Eased = Camera_Pos;
        Camera_Jolt = 0;
        Screen_Width = 640;
        Screen_Height = 480;
        Ui_Scale = 1.0f;
        Key_Config[0][0] = 200; // up
        Key_Config[1][0] = 208; // down
        Key_Config[2][0] = 203; // left
        Key_Config[3][0] = 205; // right
    }
};

void Place_Points(int row, float x, float y)
{
    for (host::mat4& m : Bone_World[row]) {
        m.m[3][0] = x;
        m.m[3][1] = y;
    }
}

Shot_Object& Fire(int bank, int slot, int shooter, int state)
{
    Shot_Object& shot = Shot_Pool[bank][slot];
    shot = Shot_Object{};
    shot.Shooter = shooter;
    shot.Shot_State = state;
    shot.Dir = bank % 2 == 0 ? 1 : -1;
    return shot;
}

// Frames until the slot is free again, at most `limit`; 0 when it is still taken after them.
int Frames_To_Free(const Shot_Object& shot, int limit)
{
    for (int frame = 1; frame <= limit; ++frame) {
        Shot_Move();
        if (shot.Shot_State == 0) return frame;
    }
    return 0;
}

struct Flight_Case {
    const char* name;
    int shooter, slot, state;
    std::function<void(Shot_Object&)> setup;
    int frames;   // frames moved
    int freed_at; // the frame at which the slot became free, 0 for none within `frames`
    std::function<void(const Shot_Object&)> check;
};

void PrintTo(const Flight_Case& c, std::ostream* os) { *os << c.name; }

class shot_flight : public Shot_Move_Test, public ::testing::WithParamInterface<Flight_Case> {};

TEST_P(shot_flight, moves_and_lives_by_its_shooters_rule)
{
    const Flight_Case& c = GetParam();
    Shot_Object& shot = Fire(0, c.slot, c.shooter, c.state);
    c.setup(shot);
    int freed_at = 0;
    for (int frame = 1; frame <= c.frames; ++frame) {
        Shot_Move();
        if (shot.Shot_State == 0 && freed_at == 0) freed_at = frame;
    }
    EXPECT_EQ(freed_at, c.freed_at);
    c.check(shot);
}

const Flight_Case Flight_Cases[] = {
    {"straight", 0, 0, 1,
     [](Shot_Object& s) {
         s.Straight = 1;
         s.Speed = 100.0f;
     },
     3, 0,
     [](const Shot_Object& s) {
         EXPECT_FLOAT_EQ(s.Shot_X, 300.0f);
         EXPECT_FLOAT_EQ(s.Shot_Pulse, 6.0f);
         EXPECT_NEAR(s.Angle, -89.7f, 1e-3f); // 30 back and 0.1 on per frame
     }},
    {"straight_pulse_wraps_at_10", 0, 0, 1,
     [](Shot_Object& s) {
         s.Straight = 1;
         s.Speed = 1.0f;
     },
     5, 0, [](const Shot_Object& s) { EXPECT_EQ(s.Shot_Pulse, 0.0f); }},
    {"straight_leaves_the_view", 0, 0, 1,
     [](Shot_Object& s) {
         s.Straight = 1;
         s.Speed = 100.0f;
         s.Shot_X = 1900.5f;
     },
     1, 1, [](const Shot_Object&) {}},
    {"straight_behind_the_eye_is_kept", 0, 0, 1,
     [](Shot_Object& s) {
         s.Straight = 1;
         s.Speed = 100.0f;
         s.Dir = -1;
         s.Shot_X = 2100.5f;
     },
     1, 0, [](const Shot_Object& s) { EXPECT_FLOAT_EQ(s.Shot_X, 2000.5f); }},
    {"character_7_straight_dies_at_the_wall_and_sinks", 7, 0, 1,
     [](Shot_Object& s) {
         Camera_Pos.x = 3000.0f;
         s.Straight = 1;
         s.Speed = 100.0f;
         s.Shot_X = 3800.0f;
         s.Shot_Y = 1000.0f;
     },
     2, 0,
     [](const Shot_Object& s) {
         EXPECT_EQ(s.Shot_State, 100);
         EXPECT_FLOAT_EQ(s.Shot_X, 4080.0f); // 3900 + 80 on the first frame, then 100 past the wall
         EXPECT_FLOAT_EQ(s.Shot_Y, 900.0f);
     }},
    {"character_5_falls_then_flies", 5, 4, -100,
     [](Shot_Object& s) {
         s.Shot_Y = 50.0f;
         s.Speed = 30.0f;
     },
     4, 0,
     [](const Shot_Object& s) {
         EXPECT_EQ(s.Shot_State, 2);
         EXPECT_EQ(s.Shot_Y, 0.0f);
         EXPECT_FLOAT_EQ(s.Shot_X, 60.0f);
     }},
    {"character_7_arcs_to_the_floor", 7, 2, 1,
     [](Shot_Object& s) {
         s.Shot_Y = 100.0f;
         s.Speed = 30.0f;
     },
     4, 4,
     [](const Shot_Object& s) {
         EXPECT_FLOAT_EQ(s.Shot_X, 320.0f);
         EXPECT_EQ(s.Shot_Y, 0.0f);
     }},
    {"character_8_wave", 8, 0, 1,
     [](Shot_Object& s) {
         s.Shot_Y = 500.0f;
         s.Speed = 100.0f;
     },
     1, 0,
     [](const Shot_Object& s) {
         EXPECT_FLOAT_EQ(s.Shot_X, 100.0f);
         EXPECT_NEAR(s.Shot_Y, 500.0f - 9.9833f, 1e-3f);
     }},
    {"character_8_rises_then_drops_ahead", 8, 1, -1,
     [](Shot_Object& s) {
         s.Shot_Y = 4800.0f;
         s.Shot_Count = 1;
     },
     36, 0,
     [](const Shot_Object& s) {
         EXPECT_EQ(s.Shot_State, 100);
         EXPECT_FLOAT_EQ(s.Shot_X, 1200.0f);
         EXPECT_EQ(s.Shot_Y, 0.0f);
     }},
    {"character_8_falls_forward_and_dies_on_the_floor", 8, 2, 1,
     [](Shot_Object& s) {
         s.Shot_Y = 100.0f;
         s.Speed = 60.0f;
     },
     2, 0,
     [](const Shot_Object& s) {
         EXPECT_EQ(s.Shot_State, 100);
         EXPECT_FLOAT_EQ(s.Shot_X, 120.0f);
         EXPECT_EQ(s.Shot_Y, 0.0f);
     }},
    {"character_10_fades_while_dying", 10, 5, 100,
     [](Shot_Object& s) {
         s.Shot_Fade = 3.0f;
         s.Speed = 10.0f;
     },
     3, 3, [](const Shot_Object& s) { EXPECT_FLOAT_EQ(s.Shot_X, 30.0f); }},
    {"character_33_fades_while_dying", 33, 0, 100, [](Shot_Object& s) { s.Shot_Fade = 2.0f; }, 3, 2,
     [](const Shot_Object&) {}},
    {"character_11_slot_1_counts_down", 11, 1, 1, [](Shot_Object& s) { s.Shot_Count = 3; }, 5, 3,
     [](const Shot_Object&) {}},
    {"character_11_rain_falls_along_its_angle", 11, 4, 1,
     [](Shot_Object& s) {
         s.Shot_Y = 100.0f;
         s.Speed = 60.0f;
     },
     2, 2, [](const Shot_Object& s) { EXPECT_NEAR(s.Shot_X, 0.0f, 1e-3f); }},
    {"character_11_rain_at_90_degrees_goes_ahead", 11, 9, 100,
     [](Shot_Object& s) {
         s.Shot_Y = 100.0f;
         s.Speed = 60.0f;
         s.Angle = 90.0f;
     },
     2, 0,
     [](const Shot_Object& s) {
         EXPECT_FLOAT_EQ(s.Shot_X, 120.0f);
         EXPECT_NEAR(s.Shot_Y, 100.0f, 1e-3f);
     }},
    {"character_11_slot_3_dives", 11, 3, 1,
     [](Shot_Object& s) {
         s.Shot_Y = 100.0f;
         s.Speed = 40.0f;
     },
     3, 3, [](const Shot_Object& s) { EXPECT_EQ(s.Shot_Y, 0.0f); }},
    {"character_28_moves_while_dying", 28, 0, 100,
     [](Shot_Object& s) {
         s.Shot_X = 1950.0f;
         s.Speed = 100.0f;
     },
     1, 1, [](const Shot_Object&) {}},
    {"character_37_beam_turns_with_its_shooter", 37, 1, 100,
     [](Shot_Object& s) {
         Player[0].Facing = -1;
         s.Beam_Pause = 2;
     },
     2, 0,
     [](const Shot_Object& s) {
         EXPECT_EQ(s.Dir, -1);
         EXPECT_EQ(s.Shot_State, 1); // the pause after a contact is over
         EXPECT_NEAR(s.Angle, -0.2f, 1e-6f);
         EXPECT_NEAR(s.Shot_Tilt, 0.2f, 1e-6f);
     }},
    {"character_37_beam_lives_two_turns", 37, 1, 1, [](Shot_Object&) {}, 130, 126, [](const Shot_Object&) {}},
    {"character_37_short_beam", 37, 0, 1, [](Shot_Object&) {}, 20, 18, [](const Shot_Object&) {}},
    {"character_43_short_beam", 43, 0, 100, [](Shot_Object&) {}, 20, 18, [](const Shot_Object&) {}},
    {"character_39_slot_0_ends", 39, 0, 1, [](Shot_Object& s) { s.Shot_Count = 3; }, 5, 0,
     [](const Shot_Object& s) { EXPECT_EQ(s.Shot_State, 100); }},
    {"character_39_slot_2_falls_along_its_tilt", 39, 2, 1,
     [](Shot_Object& s) {
         s.Shot_Y = 120.0f;
         s.Speed = 50.0f;
         s.Shot_Tilt = -90.0f;
         s.Shot_Count = 10;
     },
     3, 3, [](const Shot_Object& s) { EXPECT_EQ(s.Shot_Y, 0.0f); }},
    {"character_17_ball_sinks_to_100", 17, 0, 1,
     [](Shot_Object& s) {
         s.Shot_Y = 150.0f;
         s.Speed = 50.0f;
         s.Drop_Speed = 30.0f;
     },
     2, 0,
     [](const Shot_Object& s) {
         EXPECT_FLOAT_EQ(s.Shot_X, 100.0f);
         EXPECT_FLOAT_EQ(s.Shot_Y, 100.0f);
         EXPECT_FLOAT_EQ(s.Angle, 50.0f);
     }},
    {"character_17_ball_bounces_back_off_a_hit", 17, 0, 100,
     [](Shot_Object& s) {
         s.Shot_Y = 300.0f;
         s.Speed = 40.0f;
     },
     2, 0,
     [](const Shot_Object& s) {
         EXPECT_EQ(s.Shot_State, 101);
         EXPECT_EQ(s.Dir, -1);
         EXPECT_FLOAT_EQ(s.Speed, 20.0f);
         EXPECT_FLOAT_EQ(s.Shot_X, -20.0f); // turned on the first frame, moving back from the second
         EXPECT_FLOAT_EQ(s.Shot_Y, 350.0f);
     }},
    {"character_31_grows_for_ten_frames", 31, 3, 1, [](Shot_Object&) {}, 12, 10,
     [](const Shot_Object& s) {
         EXPECT_FLOAT_EQ(s.Half_W, 1000.0f);
         EXPECT_FLOAT_EQ(s.Half_H, 666.66664f);
     }},
    {"no_rule_for_other_shooters", 2, 0, 1, [](Shot_Object& s) { s.Speed = 100.0f; }, 10, 0,
     [](const Shot_Object& s) { EXPECT_EQ(s.Shot_X, 0.0f); }},
};

INSTANTIATE_TEST_SUITE_P(kinds, shot_flight, ::testing::ValuesIn(Flight_Cases),
                         [](const ::testing::TestParamInfo<Flight_Case>& info) { return std::string(info.param.name); });

TEST_F(Shot_Move_Test, a_time_stop_holds_both_banks_of_the_stopped_row_only)
{
    Player[0].Halted = 1;
    for (int bank = 0; bank < Shot_Banks; ++bank) {
        Shot_Object& s = Fire(bank, 0, 28, 1);
        s.Speed = 10.0f;
    }
    Shot_Move();
    EXPECT_EQ(Shot_Pool[0][0].Shot_X, 0.0f);
    EXPECT_EQ(Shot_Pool[2][0].Shot_X, 0.0f);
    EXPECT_EQ(Shot_Pool[1][0].Shot_X, -10.0f);
    EXPECT_EQ(Shot_Pool[3][0].Shot_X, -10.0f);
}

// The straight projectile's slot is the one its move fires into: the move is refused while it flies
// and starts again once the projectile has left the view.
TEST_F(Shot_Move_Test, a_slot_freed_off_the_view_can_be_fired_again)
{
    Attack_Data_Record& record = Attack_Data[0][SP_1 - Attack_Row_Base];
    record = Attack_Data_Record{};
    record.Fires_Shot = 1;
    record.Shot_Slot = 3;
    Shot_Object& s = Fire(0, 3, 0, 1);
    s.Straight = 1;
    s.Speed = 500.0f;
    EXPECT_EQ(Start_Action(0, SP_1, 0), 0);
    EXPECT_EQ(Frames_To_Free(s, 10), 5); // 2500 is past 2000 ahead of the eye
    EXPECT_EQ(Start_Action(0, SP_1, 0), 1);
}

TEST_F(Shot_Move_Test, a_reflected_projectile_keeps_its_flight_in_the_reflecting_bank)
{
    Shot_Object& s = Fire(2, 7, 7, 1);
    s.Dir = -1;
    s.Shot_Y = 500.0f;
    s.Speed = 10.0f;
    Shot_Move();
    EXPECT_FLOAT_EQ(s.Shot_X, -80.0f);
    EXPECT_FLOAT_EQ(s.Shot_Y, 490.0f);
}

TEST_F(Shot_Move_Test, character_6_steers_toward_the_opponent_and_36_flies_straight)
{
    for (const int shooter : {6, 36}) {
        Place_Points(1, 1000.0f, 500.0f);
        Shot_Object& s = Fire(0, 1, shooter, 2);
        s.Shot_Y = 500.0f;
        s.Shot_Count = 2;
        Shot_Move();
        EXPECT_EQ(s.Shot_State, 2) << shooter;
        EXPECT_EQ(s.Shot_X, 0.0f) << shooter;
        Shot_Move(); // the wait is over: aimed and away in the same frame
        const float step = shooter == 6 ? 60.0f : 200.0f;
        EXPECT_EQ(s.Shot_State, 1) << shooter;
        EXPECT_NEAR(s.Shot_X, step, 1e-2f) << shooter;
        EXPECT_NEAR(s.Shot_Y, 500.0f, 1e-2f) << shooter;
        Place_Points(1, 1000.0f, 5000.0f);
        Shot_Move();
        if (shooter == 6)
            EXPECT_GT(s.Shot_Y, 540.0f);
        else
            EXPECT_NEAR(s.Shot_Y, 500.0f, 1e-2f);
    }
}

TEST_F(Shot_Move_Test, character_3_goes_up_waits_and_comes_down_at_its_drop_point)
{
    Shot_Object& s = Fire(0, 1, 3, 1);
    s.Angle = 90.0f;
    s.Speed = 1000.0f;
    s.Drop_X = 700.0f;
    for (int frame = 1; frame <= 5; ++frame) Shot_Move();
    EXPECT_EQ(s.Shot_State, 100); // out of the view above: no hits while it waits
    EXPECT_EQ(s.Shot_X, 700.0f);
    EXPECT_EQ(s.Shot_Y, 5000.0f);
    EXPECT_EQ(s.Shot_Count, 1);
    Shot_Move();
    EXPECT_EQ(s.Shot_State, 1);
    for (int frame = 7; frame <= 68; ++frame) Shot_Move();
    EXPECT_EQ(s.Shot_Count, 2);
    EXPECT_EQ(s.Shot_Y, 5000.0f);
    for (int frame = 69; frame <= 76; ++frame) Shot_Move();
    EXPECT_GT(s.Shot_Y, 0.0f);
    EXPECT_EQ(Camera_Jolt, 0);
    Shot_Move(); // frame 77: 9 x 574 below the top
    EXPECT_EQ(s.Shot_Y, 0.0f);
    EXPECT_EQ(s.Shot_State, 100);
    EXPECT_EQ(s.Angle, -45.0f);
    EXPECT_EQ(Camera_Jolt, 1);
    EXPECT_EQ(Frames_To_Free(s, 200), 122);
}

TEST_F(Shot_Move_Test, character_4_weapon_returns_and_is_caught_only_within_100_both_ways)
{
    Place_Points(0, 0.0f, 500.0f);
    Place_Points(1, 2000.0f, 500.0f);
    Shot_Object& s = Fire(0, 2, 4, 1);
    s.Shot_X = 100.0f;
    s.Shot_Y = 500.0f;
    s.Shot_Count = 3;
    for (int frame = 1; frame <= 3; ++frame) Shot_Move();
    EXPECT_FLOAT_EQ(s.Shot_X, 220.0f);
    EXPECT_EQ(s.Shot_Count_Max, 1);
    // On the way back, level with the thrower but too high: it passes over.
    Shot_Object& high = Fire(0, 2, 4, 100);
    high.Shot_Count_Max = 1;
    high.Shot_X = 30.0f;
    high.Shot_Y = 650.0f;
    Shot_Move();
    EXPECT_EQ(high.Shot_State, 100);
    EXPECT_NEAR(high.Shot_Y, 650.0f - 40.0f * 150.0f / std::hypot(30.0f, 150.0f), 0.5f);
    high.Shot_Y = 560.0f;
    Shot_Move();
    EXPECT_EQ(high.Shot_State, 0);
}

TEST_F(Shot_Move_Test, character_25_bounces_75_50_25_and_is_gone_at_count_0)
{
    Shot_Object& s = Fire(1, 1, 25, 1);
    s.Shot_Count = 3;
    s.Speed = 30.0f;
    s.Shot_Y = 1.0f;
    s.Bounce_Phase = 1.0f;
    s.Bounce_Speed = 10.0f;
    std::vector<float> bounces;
    int frame = 0;
    while (s.Shot_State != 0 && frame < 1000) {
        const float phase = s.Bounce_Phase;
        Shot_Move();
        ++frame;
        if (phase == 1.0f && s.Bounce_Phase == 0.0f) bounces.push_back(s.Bounce_Speed);
    }
    EXPECT_EQ(bounces, (std::vector<float>{75.0f, 50.0f, 25.0f}));
    EXPECT_EQ(s.Shot_Count, 0);
    EXPECT_EQ(s.Shot_State, 0);
    EXPECT_LT(s.Shot_X, 0.0f); // bank 1 flies toward -x
}

TEST_F(Shot_Move_Test, character_22_aura_sits_on_its_row_with_a_box_one_frame_in_five)
{
    Player[1].Pos_X = 700.0f;
    Player[1].Pos_Y = 100.0f;
    Player[1].Pos_Z = 20.0f;
    Shot_Object& s = Fire(1, 1, 22, 1);
    s.Shot_Count = 0;
    s.Hits_Left = 1;
    int boxed = 0;
    for (int frame = 1; frame <= 10; ++frame) {
        Shot_Move();
        boxed += s.Half_W == 600.0f && s.Half_H == 300.0f;
    }
    EXPECT_EQ(boxed, 2);
    EXPECT_EQ(s.Dir, -1);
    EXPECT_EQ(s.Shot_X, 700.0f);
    EXPECT_EQ(s.Shot_Y, 650.0f);
    EXPECT_EQ(s.Shot_Z, 20.0f);
    // Its count ran out at once: one hit left, then 31 frames to the next.
    EXPECT_EQ(s.Hits_Left, 0);
    EXPECT_EQ(s.Shot_Count, 31 - 9);
    for (int frame = 1; frame <= 23; ++frame) Shot_Move();
    EXPECT_EQ(s.Shot_State, 100);
}

// A copy that row 0 reflected into bank 2 has no row of its own to sit on: it faces nowhere and so
// touches nothing.
TEST_F(Shot_Move_Test, a_reflected_aura_sits_on_no_row)
{
    Shot_Object& s = Fire(2, 1, 22, 1);
    s.Shot_Count = 40;
    Shot_Move();
    EXPECT_EQ(s.Dir, 0);
    EXPECT_EQ(Shot_Touch_Test(2, 1), 0);
}

TEST_F(Shot_Move_Test, a_human_steers_character_19_missile_down_to_50)
{
    Shot_Object& s = Fire(0, 0, 19, 1);
    s.Shot_Y = 200.0f;
    s.Shot_Count = 100;
    Key_State[208] = 0x80; // down
    Stick_Dir[0][Stick_Right] = 1;
    for (int frame = 1; frame <= 4; ++frame) Shot_Move();
    EXPECT_EQ(s.Shot_Y, 50.0f);
    EXPECT_EQ(s.Shot_X, 200.0f);
    Key_State[208] = 0;
    Key_State[200] = 0x80; // up
    Stick_Dir[0][Stick_Right] = 0;
    Shot_Move();
    EXPECT_EQ(s.Shot_Y, 100.0f);
    EXPECT_EQ(s.Shot_X, 200.0f);
}

TEST_F(Shot_Move_Test, a_computer_row_missile_flies_straight_and_in_a_network_match_the_record_steers)
{
    Cpu_Flag[1] = 1;
    Shot_Object& cpu = Fire(1, 0, 19, 1);
    cpu.Shot_Y = 200.0f;
    cpu.Shot_Count = 100;
    Stick_Dir[1][Stick_Up] = 1;
    Shot_Move();
    EXPECT_EQ(cpu.Shot_X, -50.0f);
    EXPECT_EQ(cpu.Shot_Y, 200.0f);

    Net_Mode = 1;
    Shot_Object& net = Fire(0, 0, 19, 1);
    net.Shot_Y = 200.0f;
    net.Shot_Count = 100;
    Key_State[200] = 0x80; // the local key does not count in a network match
    std::strcpy(Input_P1.Slot[9], "128"); // right
    Shot_Move();
    EXPECT_EQ(net.Shot_X, 50.0f);
    EXPECT_EQ(net.Shot_Y, 200.0f);
}

TEST_F(Shot_Move_Test, character_19_missile_loses_a_hit_every_31_frames_and_then_dies)
{
    Cpu_Flag[0] = 1;
    Camera_Eased.x = 1000.0f;
    Shot_Object& s = Fire(0, 0, 19, 1);
    s.Shot_Y = 200.0f;
    s.Shot_Count = 0;
    s.Hits_Left = 1;
    Shot_Move();
    EXPECT_EQ(s.Shot_Count, 31);
    EXPECT_EQ(s.Hits_Left, 0);
    for (int frame = 1; frame <= 32; ++frame) Shot_Move();
    EXPECT_EQ(s.Shot_State, 100);
}

// A missile freed off the screen stays free even when its hit count runs out in the same frame.
TEST_F(Shot_Move_Test, a_missile_freed_off_the_screen_stays_free)
{
    Cpu_Flag[0] = 1;
    Shot_Object& s = Fire(0, 0, 19, 1);
    s.Shot_X = 3100.0f;
    s.Shot_Count = 0;
    s.Hits_Left = 0;
    Shot_Move();
    EXPECT_EQ(s.Shot_State, 0);
}

// The eye is 2150 in front of a shot at depth 0 with a 45-degree view: the right edge of the screen
// plus 100 lies 1558.5 to the right of the eye, and 500 beyond it 3042.7.
TEST_F(Shot_Move_Test, shots_leave_the_virtual_screen_at_the_same_frame_whatever_the_window)
{
    struct Window {
        int width, height;
        float scale;
    } windows[] = {{640, 480, 1.0f}, {1280, 960, 2.0f}, {1920, 1080, 2.25f}, {320, 240, 0.5f}};
    for (const Window& w : windows) {
        Screen_Width = w.width;
        Screen_Height = w.height;
        Ui_Scale = w.scale;
        Shot_Object& ball = Fire(0, 0, 17, 1);
        ball.Shot_Y = 100.0f;
        ball.Speed = 100.0f;
        EXPECT_EQ(Frames_To_Free(ball, 100), 16) << w.width;
        Shot_Object& back = Fire(1, 0, 17, 1);
        back.Shot_Y = 100.0f;
        back.Speed = 100.0f;
        EXPECT_EQ(Frames_To_Free(back, 100), 16) << w.width;

        Cpu_Flag[0] = 1;
        Shot_Object& missile = Fire(0, 0, 19, 1);
        missile.Shot_Count = 1000;
        missile.Shot_Y = 100.0f;
        EXPECT_EQ(Frames_To_Free(missile, 100), 61) << w.width;
        Cpu_Flag[0] = 0;
    }
}

TEST_F(Shot_Move_Test, the_view_follows_the_eased_point_and_the_jolt_only_lifts_it)
{
    Camera_Eased = host::vec3{500.0f, 0.0f, 1600.0f};
    host::mat4 view, proj;
    Fight_View_Projection(view, proj);
    const host::viewport screen{0, 0, 640, 480, 0.0f, 1.0f};
    const host::vec3 centre = host::project(host::vec3{500.0f, 760.0f, 0.0f}, screen, proj, view, host::identity());
    EXPECT_NEAR(centre.x, 320.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 240.0f, 1e-3f);
    Camera_Jolt = 2;
    Fight_View_Projection(view, proj);
    const host::vec3 jolted = host::project(host::vec3{500.0f, 760.0f, 0.0f}, screen, proj, view, host::identity());
    EXPECT_NEAR(jolted.x, 320.0f, 1e-3f);
    EXPECT_GT(jolted.y, 240.0f); // the eye went up, the point down the screen
}

} // namespace
