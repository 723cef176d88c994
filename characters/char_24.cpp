// Character 24: two dashing strikes (SP_2 the longer), an anti-air catch that seizes an airborne
// opponent at the end of a step, holds it up, drops it and flings it away in a burst of sparks, and a
// gauge strike followed by a long held pose.
#include "characters/characters.h"
#include "characters/move_framework.h"

#include "platform/platform.h"

#include <cmath>

int Pause_Count_24[2];

namespace {

constexpr float Rad = 0.017453292f;
constexpr int Hand_Point = 8;
constexpr int Fling_Point = 9;
constexpr float Catch_Height = 800;

float Bone_X(int row, int bone)
{
    return Bone_World[row][bone].m[3][0];
}

float Bone_Y(int row, int bone)
{
    return Bone_World[row][bone].m[3][1];
}

// Both strikes ask Move_X for the short step first; SP_1 takes it, and asks for the long one only when
// the short was refused; SP_2 always asks for and takes the long one.
void Dashing_Strike(int row)
{
    Player_Slot& p = Player[row];
    const bool longer = p.Action == SP_2;
    switch (p.Motion_Phase) {
    case 0:
        Phase_Advance(row, 0.05f, 0.02f, 1.0f, 1);
        break;
    case 1: {
        if (Phase_Advance(row, 0.04f, 0.075f, 2.0f, 2)) {
            Play_Se(10);
            Camera_Jolt = 1;
        }
        const float along = std::sin(-p.Yaw);
        const int first = Move_X(row, along * 50);
        if (first == 1 && !longer) Dash_Take(row, 50);
        if (longer || first != 1) {
            if (Move_X(row, along * 100) == 1 && longer) Dash_Take(row, 100);
        }
        Arm_Hit_Window(row);
        break;
    }
    case 2:
        Clear_Window(row);
        if (Phase_Clamp(row, 0, 0.008f, 4.0f)) End_Move(row);
        break;
    default:
        break;
    }
}

// ---- SP_3: the anti-air catch ----

// The catch reaches from the hand, not from the body, and measures the height to the victim's body
// point 2.
int Catch_Open(int row)
{
    const int victim = Other_Row(row);
    const Player_Slot& o = Player[victim];
    if (!Try_Grab_Air(row) || o.Air_Phase <= 0) return 0;
    if (std::fabs(Bone_Y(row, Hand_Point) - Bone_Y(victim, 2)) > Catch_Height) return 0;
    return std::fabs(Bone_X(row, Hand_Point) - o.Pos_X) <= Move_Grab_Reach(row) ? 1 : 0;
}

// The victim hangs from the hand: its own body point 1 kept at the hand's height above the thrower's
// root, 30 higher.
void Hold_Point(int row)
{
    const int victim = Other_Row(row);
    Player_Slot& o = Player[victim];
    o.Pos_X = Bone_X(row, Hand_Point);
    o.Pos_Y = (Bone_Y(victim, 1) - Bone_Y(victim, 0)) + (Bone_Y(row, Hand_Point) - Bone_Y(row, 0)) + 30;
    o.Pos_Z = 0;
}

void Catch(int row)
{
    Player_Slot& p = Player[row];
    Player_Slot& o = Player[Other_Row(row)];
    o.Slide_State = 0;
    o.Action = J_DAM;
    o.Motion_Pos = 0;
    o.Motion_Speed = 0;
    o.Held = 1;
    o.Air_Phase = 100;
    o.Slide_Speed = 0;
    for (int& f : o.Hit_Flags) f = 1;
    o.Facing = -p.Facing;
    Grab_Hold(row, 0, 4);
    Hit_Stop = Ms_To_Frame(200);
    p.Throw_Hold_2 = 1;
    Hold_Point(row);
    p.Motion_Speed = 0;
    p.Motion_Pos = 1.0f;
    p.Motion_Phase = 2;
    Pause_Count_24[row] = 3;
}

// A burst at the point where the victim leaves the hand: the first free spark and all thirty particles.
void Spark_Burst(int row)
{
    Hit_Spark_Block& b = Player[Other_Row(row)].Hit_Spark;
    const float x = Bone_X(row, Fling_Point);
    const float y = Bone_Y(row, Fling_Point);
    for (int i = 0; i < 10; ++i) {
        if (b.Spark_Type[i] != 0) continue;
        b.Spark_Type[i] = 1;
        b.Spark_Scale[i] = 1.0f;
        b.Spark_Angle[i] = static_cast<float>(Rand_N(360));
        b.Spark_Pos[i][0] = x;
        b.Spark_Pos[i][1] = y;
        break;
    }
    for (int i = 0; i < 30; ++i) {
        b.Particle_State[i] = 1;
        b.Particle_Size[i] = 1.6f;
        b.Particle_Speed[i] = 1 + 0.1f * static_cast<float>(Rand_N(10));
        b.Particle_Angle[i] = static_cast<float>(Rand_N(360));
        b.Particle_Pos[i][0] = x;
        b.Particle_Pos[i][1] = y;
    }
}

// Unlike the common release, the flung victim keeps its ordinary defence.
void Fling(int row)
{
    Player_Slot& p = Player[row];
    Player_Slot& o = Player[Other_Row(row)];
    Play_Se(10);
    p.Motion_Speed = 0;
    p.Motion_Pos = 3.0f;
    Camera_Jolt = 1;
    p.Motion_Phase = 4;
    Play_Se(2);
    Throw_Release(row, 40, 50, {.Motion_Rate = 2.0f, .Held = 0});
    o.Defence_Div = 1.0f;
    o.Hold_Flag_A = 0;
    o.Hold_Flag_B = 0;
    p.Cmd_Lock = 0;
    p.Throw_Lock = 0;
    o.Yaw = o.Model_Yaw = static_cast<float>(p.Facing) * 90 * Rad;
    Spark_Burst(row);
    o.Facing = -p.Facing;
    Hit_Stop = Ms_To_Frame(100);
}

void Anti_Air_Catch(int row)
{
    Player_Slot& p = Player[row];
    Player_Slot& o = Player[Other_Row(row)];
    int& pause = Pause_Count_24[row];
    switch (p.Motion_Phase) {
    case 0:
        Dash_Step(row, 50);
        if (!Phase_Clamp(row, 0.04f, 0.02f, 1.0f)) break;
        if (Catch_Open(row)) {
            Catch(row);
        } else {
            p.Motion_Speed = 0;
            p.Motion_Pos = 1.0f;
            p.Motion_Phase = 1;
            pause = 3;
        }
        break;
    case 1:
        Clear_Window(row);
        pause -= 1;
        if (pause >= 0) break;
        pause = 0;
        if (Phase_Return(row, 0, 0.008f)) End_Move(row);
        break;
    case 2:
        o.Motion_Pos = 0;
        o.Motion_Speed = 0;
        Phase_Advance(row, 0.04f, 0, 2.0f, 3);
        Hold_Point(row);
        break;
    case 3:
        o.Pos_Y -= 10;
        o.Motion_Pos = 0;
        o.Motion_Speed = 0;
        if (Phase_Advance(row, 0, 0.05f, 3.0f, 4)) Fling(row);
        break;
    case 4:
        Clear_Window(row);
        Phase_Advance(row, 0.1f, 0, 4.0f, 5);
        break;
    case 5:
        Clear_Window(row);
        if (Phase_Clamp(row, 0, 0.008f, 5.0f)) End_Move(row);
        break;
    default:
        break;
    }
}

// ---- O_D_1: the gauge strike and its held pose ----

void Gauge_Strike(int row)
{
    Player_Slot& p = Player[row];
    int& pause = Pause_Count_24[row];
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0.025f, 0.005f, 1.0f, 1)) {
            Play_Se(10);
            Camera_Jolt = 1;
        }
        break;
    case 1:
        if (Phase_Advance(row, 0.04f, 0.075f, 2.0f, 2)) {
            Play_Se(10);
            Camera_Jolt = 1;
            pause = 25;
        }
        if (!Arm_In_Window(row, Hit1_Open(row), Hit1_Close(row), 1)) Disarm_Past(row, Hit1_Close(row));
        break;
    case 2:
        // The pose loops between 2.0 and 3.0 until the pause has run out.
        Clear_Window(row);
        p.Motion_Pos += 0.15f;
        if (p.Motion_Pos > 3.0f) p.Motion_Pos = 2.0f;
        pause -= 1;
        if (pause < 0) {
            p.Motion_Speed = 0;
            p.Motion_Pos = 2.0f;
            p.Motion_Phase = 3;
        }
        break;
    case 3:
        Clear_Window(row);
        if (Phase_Clamp(row, 0, 0.008f, 4.0f)) End_Move(row);
        break;
    default:
        break;
    }
}

} // namespace

int Char_Action_24(int row)
{
    switch (Player[row].Action) {
    case SP_1: case SP_2: Dashing_Strike(row); break;
    case SP_3: Anti_Air_Catch(row); break;
    case O_D_1: Gauge_Strike(row); break;
    default: break;
    }
    return 1;
}
