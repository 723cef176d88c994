// Character 39: projectiles along the floor in three speeds, kicks in the air with a trail, shots from
// the air aimed level or down while drifting back; gauge: a rush that hits again and again, sends a
// large slow wave and leaps away backward.
#include "characters/characters.h"
#include "characters/move_framework.h"

#include "platform/platform.h"

int Arm_Delay_39[2];

namespace {

constexpr int Root_Point = 0;
constexpr int Head_Point = 13;
constexpr int Foot_Point = 16;

// The window of the kicks: armed inside Hit1, an active hit cleared outside it.
void Kick_Window(int row)
{
    const float open = Hit1_Open(row), close = Hit1_Close(row);
    if (!Arm_In_Window(row, open, close)) Disarm_Outside(row, open, close);
}

// A clock step that clamps at the bound without stopping the motion's speed; 1 at the bound.
int Clamp_Keep_Speed(int row, float step, float accel, float bound)
{
    Player_Slot& p = Player[row];
    Clock_Step(row, step, accel);
    if (!(p.Motion_Pos >= bound)) return 0;
    p.Motion_Pos = bound;
    return 1;
}

// The fields every shot of this character shares.
void Shot_Common(Shot_Object& s)
{
    s.Shot_Fade = 7;
    s.Shot_Pulse = 0;
    s.Shot_Growth = 7;
    s.Guard = 2;
    s.Launch = 0;
    s.Hit_Stop_Ms = 100;
    s.Aura = 0;
    s.Aura_Type = 2;
    s.Knock = 2.0f;
    s.Straight = 1;
    s.Shot_Alpha = 1.0f;
}

// SP_1 fast and far, SP_2 slower with one more hit, SP_3 slowest with two more.
void Fire_Floor_Shot(int row, int n)
{
    static const float Speed[3] = {60, 45, 30};
    static const int Count[3] = {62, 25, 18};
    static const float Power[3] = {30, 25, 20};
    Shot_Object& s = Spawn_Shot_Ahead(row, 0, 200);
    s.Shot_Y = 100;
    Shot_Common(s);
    s.Half_W = 350;
    s.Half_H = 400;
    s.Speed = Speed[n];
    s.Shot_Count = Count[n];
    s.Hits_Left = n;
    s.Damage = Power[n];
    s.Chip = 3.0f;
}

void Floor_Shot(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        // The motion runs on through the throw at its own speed.
        if (Clamp_Keep_Speed(row, 0.08f, 0.016f, 1.5f)) {
            p.Motion_Phase = 1;
            Play_Se(4);
            Fire_Floor_Shot(row, p.Action - SP_1);
            p.Hit_State = 0;
        }
        break;
    case 1:
        if (Phase_Advance(row, 0.08f, 0.016f, 2.0f, 2)) p.Hit_State = 0;
        break;
    case 2:
        if (Phase_Clamp(row, 0, 0.008f, 3.0f)) End_Move(row);
        break;
    default:
        break;
    }
}

void Kick_Trail(int row)
{
    Player_Slot& p = Player[row];
    p.Trail_Mode = 1;
    p.Trail_Step = 4.0f;
    p.Trail_Bone = Foot_Point;
    p.Trail_Tex_Angle = 0;
    p.Trail_Angle_Offset = p.Facing == 1 ? 0.0f : 180.0f;
}

// SP_4, SP_5 and SP_6; SP_6 runs its wind-up on into the kick without stopping the clock, and kicks
// later and longer.
void Air_Kick(int row)
{
    Player_Slot& p = Player[row];
    const bool late = p.Action == SP_6;
    switch (p.Motion_Phase) {
    case 0: {
        if (p.Motion_Pos == 0) p.Air_Phase = 100;
        Dash_Step(row, 20);
        bool crossed;
        if (late) {
            Clock_Step(row, 0.04f, 0.05f);
            crossed = p.Motion_Pos >= 1.0f;
        } else {
            crossed = Phase_Clamp(row, 0.04f, 0.05f, 1.0f) != 0;
        }
        if (crossed) {
            p.Motion_Phase = 1;
            Play_Se(30);
        }
        break;
    }
    case 1:
        Kick_Trail(row);
        Dash_Step(row, 25);
        if (Phase_Advance(row, 0.04f, late ? 0.005f : 0.05f, late ? 3.0f : 2.0f, 2)) p.Vert_Speed = 10;
        Kick_Window(row);
        break;
    case 2:
        Dash_Step(row, 15);
        Air_Fall(row);
        if (Phase_Return(row, 0.04f, 0.005f)) {
            p.Motion_Pos = 0;
            p.Motion_Speed = 0;
        }
        Clear_Window(row);
        Land(row, 0.008f);
        break;
    default:
        break;
    }
}

// SP_7 level, SP_8 30 degrees down, SP_9 60 degrees down.
void Fire_Air_Shot(int row, int n)
{
    Shot_Object& s = Spawn_Shot_Ahead(row, 2, 100);
    s.Shot_Y = Bone_World[row][Head_Point].m[3][1];
    Shot_Common(s);
    s.Half_W = 225;
    s.Half_H = 250;
    s.Shot_Tilt = -30.0f * static_cast<float>(n);
    s.Speed = 60;
    s.Shot_Count = 62;
    s.Hits_Left = 0;
    s.Damage = 25;
    s.Chip = 2.0f;
}

// The shot from the air, then a drift back and up, and the fall.
void Air_Shot(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (p.Motion_Pos == 0) p.Air_Phase = 100;
        if (Clamp_Keep_Speed(row, 0.08f, 0.016f, 1.8f)) {
            p.Motion_Phase = 1;
            Play_Se(4);
            Fire_Air_Shot(row, p.Action - SP_7);
            p.Hit_State = 0;
        }
        break;
    case 1: {
        const int crossed = Phase_Advance(row, 0.04f, 0.008f, 2.0f, 2);
        p.Pos_Y += 10;
        Dash_Step(row, -15);
        if (crossed) {
            p.Hit_State = 0;
            p.Vert_Speed = 10;
        }
        break;
    }
    case 2:
        Dash_Step(row, -15);
        Phase_Clamp(row, 0, 0.008f, 3.0f);
        Air_Fall(row);
        Land(row, 0.008f);
        break;
    default:
        break;
    }
}

void Fire_Wave(int row)
{
    Shot_Object& s = Spawn_Shot_Ahead(row, 1, 200);
    s.Shot_Y = Bone_World[row][Root_Point].m[3][1] + 50.0f;
    Shot_Common(s);
    s.Half_W = 850;
    s.Half_H = 800;
    s.Speed = 30;
    s.Shot_Count = 18;
    s.Hits_Left = 2;
    s.Damage = 20;
    s.Chip = 3.0f;
    s.Clash_Kind = 1;
    s.No_Gauge = 1;
}

// O_D_1: from the sixth frame of the rush the hit is re-armed on every frame, so it can land on each
// frame of its window; then the wave and a leap backward.
void Rush_Wave(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0: {
        // Phase 0 has no step of its own, so the clock is still at 0 on the second frame: the first
        // frame is the one before any speed.
        if (p.Motion_Pos == 0 && p.Motion_Speed == 0) Arm_Delay_39[row] = 6;
        p.Air_Phase = 100;
        Dash_Step(row, 60);
        Phase_Advance(row, 0, 0.05f, 2.0f, 1);
        Arm_Delay_39[row] -= 1;
        if (Arm_Delay_39[row] <= 0) p.Hit_State = 1;
        const float open = Hit1_Open(row);
        if (!Arm_In_Window(row, open, Hit1_Close(row), 1)) Disarm_Below(row, open);
        break;
    }
    case 1:
        Dash_Step(row, 50);
        Clear_Window(row);
        if (Phase_Advance(row, 0.05f, 0.02f, 3.0f, 2)) {
            Play_Se(10);
            Play_Se(10);
            Camera_Jolt = 1;
            Fire_Wave(row);
            p.Vert_Speed = 80;
        }
        break;
    case 2:
        Dash_Step(row, -40);
        Phase_Clamp(row, 0.025f, 0, 4.0f);
        if (Air_Step_Rise(row)) p.Motion_Phase = 3;
        break;
    case 3:
        Dash_Step(row, -30);
        Phase_Clamp(row, 0.025f, 0, 4.0f);
        Clear_Window(row);
        if (Air_Fall(row)) {
            p.Pos_Y = 0;
            p.Air_Phase = 0;
            End_Move(row);
        }
        break;
    default:
        break;
    }
}

} // namespace

int Char_Action_39(int row)
{
    switch (Player[row].Action) {
    case SP_1: case SP_2: case SP_3: Floor_Shot(row); break;
    case SP_4: case SP_5: case SP_6: Air_Kick(row); break;
    case SP_7: case SP_8: case SP_9: Air_Shot(row); break;
    case O_D_1: Rush_Wave(row); break;
    default: break;
    }
    return 1;
}
