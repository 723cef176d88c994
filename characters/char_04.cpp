// Character 4: a planted multi-hit thrust, a jump that dives down steeply, a fast lunge, a projectile
// from the hand; gauge: a flurry of ten cycles that the player walks forward or back.
#include "characters/characters.h"
#include "characters/move_framework.h"

#include "match/match.h"
#include "models/models.h"
#include "platform/platform.h"

#include <cmath>

int Cycle_Count_04[2];
int Rearm_Count_04[2];

namespace {

constexpr int Hand_Point = 7;

// Ten frames at the thrust pose; the hit is re-armed on every third of them.
void Thrust(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (p.Motion_Pos == 0) {
            Cycle_Count_04[row] = 10;
            Rearm_Count_04[row] = 3;
        }
        if (Phase_Clamp(row, 0.04f, 0.005f, 2.0f)) {
            Dash_Step(row, 20);
            Rearm_Count_04[row] -= 1;
            if (Rearm_Count_04[row] <= 0) {
                p.Hit_State = 1;
                Rearm_Count_04[row] = 3;
            }
            Cycle_Count_04[row] -= 1;
            if (Cycle_Count_04[row] <= 0) p.Motion_Phase = 1;
        }
        Arm_In_Window(row, Hit1_Open(row), Hit1_Close(row));
        break;
    case 1:
        Clear_Window(row);
        if (Phase_Clamp(row, 0.005f, 0.002f, 3.0f)) End_Move(row);
        break;
    default:
        break;
    }
}

void Diving_Jump(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0: {
        if (p.Motion_Pos == 0) {
            p.Air_Phase = 100;
            p.Vert_Speed = 40;
        }
        const int crossed = Phase_Advance(row, 0.06f, 0.008f, 2.0f, 1);
        p.Pos_Y += 8;
        Dash_Step(row, 20);
        p.Pos_Y += p.Vert_Speed;
        p.Vert_Speed *= 0.9090909f;
        if (crossed) p.Vert_Speed = 10;
        break;
    }
    case 1:
        // The dive itself: straight down at a fixed speed.
        p.Pos_Y -= 60;
        Dash_Step(row, 80);
        Arm_Hit_Window(row);
        Land(row, 0.007f);
        break;
    default:
        break;
    }
}

void Lunge(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        Phase_Advance(row, 0.05f, 0.01f, 1.0f, 1);
        Dash_Step(row, 20);
        break;
    case 1:
        Phase_Advance(row, 0.04f, 0.075f, 2.0f, 2);
        Dash_Step(row, 80);
        Arm_Hit_Window(row);
        break;
    case 2:
        Clear_Window(row);
        if (Phase_Clamp(row, 0, 0.0065f, 3.0f)) End_Move(row);
        break;
    default:
        break;
    }
}

void Fire(int row)
{
    const Player_Slot& p = Player[row];
    Shot_Object& s = Spawn_Shot(row, 2, Hand_Point);
    s.Shot_X = Bone_World[row][Hand_Point].m[3][0] + 100.0f * static_cast<float>(p.Facing);
    s.Shot_Fade = 4;
    s.Shot_Pulse = 0;
    s.Shot_Growth = 4;
    s.Half_W = 200;
    s.Half_H = 200;
    s.Angle = 0;
    s.Shot_Tilt = 0;
    s.Speed = 40;
    s.Shot_Count = 62;
    s.Shot_Count_Max = 0;
    s.Guard = 2;
    s.Damage = 30;
    s.Chip = 3;
    s.Launch = 0;
    s.Hit_Stop_Ms = 100;
    s.Aura = 0;
    s.Aura_Type = 2;
    s.Knock = 1.2f;
    s.Straight = 0;
}

void Projectile(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        Phase_Advance(row, 0.04f, 0.005f, 1.0f, 1);
        break;
    case 1:
        if (Phase_Advance(row, 0.04f, 0.01f, 2.0f, 2)) {
            Play_Se(4);
            Fire(row);
            p.Hit_State = 0;
        }
        break;
    case 2:
        // The clock already stands at the bound: one frame.
        Phase_Advance(row, 0.04f, 0.01f, 2.0f, 3);
        break;
    case 3:
        if (Phase_Clamp(row, 0.005f, 0.005f, 3.0f)) End_Move(row);
        break;
    default:
        break;
    }
}

// A human walks the flurry with the stick (forward and back may both apply); the computer walks it
// forward on every frame.
void Steer_Flurry(int row)
{
    Player_Slot& p = Player[row];
    if (Cpu_Flag[row] == 1) {
        Dash_Step(row, 30);
        return;
    }
    if (Held_Forward(row)) Dash_Step(row, 30);
    if (Held_Back(row) && Move_X(row, std::sin(-p.Yaw) * -30.0f) == 1) {
        p.Pos_X -= std::sin(-p.Yaw) * 30.0f;
        p.Pos_Z -= std::cos(-p.Yaw) * 30.0f;
    }
}

// Ten cycles from 1.0 to 2.0 in steps of 0.15; one frame of each lies in the window.
void Flurry(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0.04f, 0.05f, 2.0f, 1)) {
            p.Motion_Pos = 1.0f;
            Cycle_Count_04[row] = 10;
            p.Hit_State = 1;
            Arm_Window(row, 1);
        } else {
            Clear_Window(row);
        }
        break;
    case 1:
        Steer_Flurry(row);
        p.Motion_Pos += p.Motion_Speed + 0.15f;
        if (p.Motion_Pos >= 2.0f) {
            Cycle_Count_04[row] -= 1;
            p.Hit_State = 1;
            p.Motion_Speed = 0;
            p.Motion_Pos = 1.0f;
            if (Cycle_Count_04[row] <= 0) p.Motion_Phase = 2;
        }
        if (!Arm_In_Window(row, 1.8f, 2.0f, 1)) Clear_Window(row);
        break;
    case 2:
        Clear_Window(row);
        if (Phase_Return(row, 0.04f, 0.002f)) End_Move(row);
        break;
    default:
        break;
    }
}

} // namespace

int Char_Action_04(int row)
{
    switch (Player[row].Action) {
    case SP_1: Thrust(row); break;
    case SP_2: Diving_Jump(row); break;
    case SP_3: Lunge(row); break;
    case SP_4: Projectile(row); break;
    case O_D_1: Flurry(row); break;
    default: break;
    }
    return 1;
}
