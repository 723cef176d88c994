// Character 40, an aerial fighter: a fast strike that hits again and again, a dive of up to three
// dashes each aimed with the stick, a drop from the air steered forward or back; gauge: an advancing
// strike.
#include "characters/characters.h"
#include "characters/move_framework.h"

#include "models/models.h"
#include "platform/platform.h"

#include <cmath>

int Rehit_Count_40[2];
int Aim_Angle_40[2];
int Dashes_Left_40[2];
int Dash_Power_40[2];

namespace {

// Tilts the dive by rewriting bone 0's rotation at key `key` of the row's own SP_3 motion; the change
// stays for later plays of the motion.
void Rot(int row, int key, float x)
{
    if (Motion_Flag[row] != 1 || Motion_Table[row] == nullptr) return;
    Set_Rot_Key(&Motion_Table[row][SP_3], x, -180.0f, 0.0f, 0, key);
}

// SP_1 and SP_2: the hit is re-armed every second frame of the fast phase and every third frame of the
// return, whether or not the last one made contact.
void Multi_Strike(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0.05f, 0.02f, 1.0f, 1)) Rehit_Count_40[row] = 0;
        break;
    case 1:
        if (Phase_Advance(row, 0.2f, 0, 2.0f, 2)) {
            Play_Se(10);
            Camera_Jolt = 1;
        }
        if (p.Hit_State == 4) {
            // Contact cuts the fast phase short: the return starts from where the clock is.
            p.Motion_Speed = 0;
            p.Motion_Phase = 2;
            p.Hit_State = 1;
            Rehit_Count_40[row] = 0;
            break;
        }
        Arm_Hit_Window(row);
        Rehit_Count_40[row] += 1;
        if (Rehit_Count_40[row] == 2) {
            p.Hit_State = 1;
            Rehit_Count_40[row] = 0;
        }
        break;
    case 2:
        Arm_In_Window(row, Hit1_Open(row), Hit1_Close(row));
        Rehit_Count_40[row] += 1;
        if (Rehit_Count_40[row] == 3) {
            p.Hit_State = 1;
            Rehit_Count_40[row] = 0;
        }
        if (p.Hit_State == 2 && p.Motion_Pos <= 1.0f) p.Hit_State = 0;
        if (Phase_Return(row, 0, 0.0085f)) End_Move(row);
        break;
    default:
        break;
    }
}

// The aim of the next dash, in whole degrees, from the direction held now.
int Aim_From_Direction(int row)
{
    const Player_Slot& p = Player[row];
    const int d = p.Dir_History[0];
    if (d < 0 || d > 9) return 0;
    return static_cast<int>(Dir_Angle_Table[d] / Deg_Const * static_cast<float>(p.Facing));
}

// One frame of a dash along the aim, never below a height of 100; 1 when its power is spent.
bool Dive_Dash(int row)
{
    Player_Slot& p = Player[row];
    const float a = static_cast<float>(-90 - Aim_Angle_40[row]) * 0.017453292f;
    const int reach = 2 * Dash_Power_40[row];
    if (Move_X(row, std::cos(a) * static_cast<float>(reach * p.Facing)) == 1) {
        p.Pos_X += static_cast<float>(reach) * std::cos(a) * static_cast<float>(p.Facing);
        p.Pos_Y += static_cast<float>(reach) * std::sin(a);
    }
    if (p.Pos_Y < 100) p.Pos_Y = 100;
    Dash_Power_40[row] -= 5;
    return Dash_Power_40[row] <= 0;
}

// SP_3: up to three dashes; after each the stick picks the next aim, and with no direction held (or
// the dashes spent) the dive turns into a fall.
void Aimed_Dive(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (p.Motion_Pos == 0) {
            p.Air_Phase = 100;
            Rot(row, 1, 0);
            Rot(row, 2, -50);
        }
        Clock_Step(row, 0.1f, 0);
        if (p.Motion_Pos >= 1.0f) {
            Aim_Angle_40[row] = -50;
            Rot(row, 1, -50);
            Rot(row, 2, -50);
            p.Air_Phase = 100;
            p.Motion_Speed = 0;
            p.Motion_Pos = 1.0f;
            Dashes_Left_40[row] = 2;
            Dash_Power_40[row] = 100;
            p.Motion_Phase = 1;
        }
        break;
    case 1:
        if (p.Motion_Pos == 1.0f) p.Hit_State = 1;
        Phase_Clamp(row, 0.1f, 0, 2.0f);
        if (Dive_Dash(row)) {
            Dashes_Left_40[row] -= 1;
            p.Motion_Speed = 0;
            p.Motion_Phase = 2;
            Face_Opponent_2(row);
            Rot(row, 1, static_cast<float>(Aim_Angle_40[row] + 40));
            Aim_Angle_40[row] = Aim_From_Direction(row);
            if (p.Dir_History[0] == 0 || Dashes_Left_40[row] < 0) {
                p.Motion_Speed = 0;
                p.Motion_Pos = 1.0f;
                p.Motion_Phase = 3;
                p.Vert_Speed = 10;
                Rot(row, 2, 0);
                break;
            }
            Rot(row, 2, static_cast<float>(Aim_Angle_40[row] + 40));
            p.Vert_Speed = 10;
        }
        Arm_In_Window(row, Hit1_Open(row), Hit1_Close(row));
        break;
    case 2:
        Clock_Step(row, 0.1f, 0);
        if (p.Motion_Pos >= 2.0f) {
            Dash_Power_40[row] = 100;
            p.Motion_Speed = 0;
            p.Motion_Pos = 1.0f;
            p.Motion_Phase = 1;
            Rot(row, 1, static_cast<float>(Aim_Angle_40[row] + 40));
            Rot(row, 2, static_cast<float>(Aim_Angle_40[row] + 40));
            p.Vert_Speed = 10;
        }
        Arm_In_Window(row, Hit1_Open(row), Hit1_Close(row));
        break;
    case 3:
        Clear_Window(row);
        Phase_Clamp(row, 0.1f, 0, 2.0f);
        Air_Fall(row);
        Land(row);
        break;
    default:
        break;
    }
}

// Forward and back by the held sides; the computer makes the tests but drops straight down.
void Steer(int row)
{
    const Player_Slot& p = Player[row];
    if (p.Facing != 1 && p.Facing != -1) return;
    const int toward = p.Facing == 1 ? Stick_Right : Stick_Left;
    const int away = p.Facing == 1 ? Stick_Left : Stick_Right;
    const bool toward_held = Held_Dir(row, toward) != 0;
    const bool away_held = Held_Dir(row, away) != 0;
    if (Cpu_Flag[row] == 1) return;
    if (toward_held) Dash_Step(row, 50);
    if (away_held) Dash_Step(row, -50);
}

// SP_4, started in the air.
void Steered_Drop(int row)
{
    Player_Slot& p = Player[row];
    if (p.Motion_Phase > 2) p.Motion_Phase = 2;
    switch (p.Motion_Phase) {
    case 0:
        if (p.Motion_Pos == 0) {
            p.Air_Phase = 100;
            p.Vert_Speed = 10;
        }
        Phase_Advance(row, 0.04f, 0.01f, 1.0f, 1);
        Steer(row);
        break;
    case 1:
        Phase_Clamp(row, 0.04f, 0.005f, 2.0f);
        Air_Fall(row);
        Steer(row);
        if (p.Pos_Y < 0) {
            p.Pos_Y = 0;
            p.Air_Phase = 0;
            p.Motion_Speed = 0;
            p.Motion_Phase = 2;
            p.Motion_Pos = 3.0f;
        }
        if (!Arm_In_Window(row, 1.1f, 2.0f)) Disarm_Past(row, Hit1_Close(row));
        break;
    default:
        Clear_Window(row);
        if (Phase_Clamp(row, 0, 0.005f, 4.0f)) {
            p.Pos_Y = 0;
            End_Move(row);
        }
        break;
    }
}

void Advancing_Strike(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        Phase_Advance(row, 0.02f, 0.05f, 2.0f, 1);
        break;
    case 1: {
        Dash_Step(row, 30);
        Phase_Advance(row, 0.02f, 0.05f, 3.0f, 2);
        const float open = Hit1_Open(row), close = Hit1_Close(row);
        if (!Arm_In_Window(row, open, close, 1)) Disarm_Outside(row, open, close);
        break;
    }
    case 2:
        Clear_Window(row);
        if (Phase_Clamp(row, 0.02f, 0.012f, 5.0f)) End_Move(row);
        break;
    default:
        break;
    }
}

} // namespace

int Char_Action_40(int row)
{
    switch (Player[row].Action) {
    case SP_1: case SP_2: Multi_Strike(row); break;
    case SP_3: Aimed_Dive(row); break;
    case SP_4: Steered_Drop(row); break;
    case O_D_1: Advancing_Strike(row); break;
    default: break;
    }
    return 1;
}
