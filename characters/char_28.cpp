// Character 28: a long and a short dashing strike, a rising attack that strikes again on the way down,
// a falling attack steered by the held direction, a jumping body attack that lands heavily, a
// seven-pass flurry and a fast shot after which the model glows.
#include "characters/characters.h"
#include "characters/move_framework.h"

#include "platform/platform.h"

int Countdown_28[2];

namespace {

// The shot and the glow come from the chest.
constexpr int Chest_Point = 7;

// A fixed window that, outside it, clears an active hit only past the move's own Hit1 close.
void Fixed_Window(int row, float open, float close)
{
    if (!Arm_In_Window(row, open, close)) Disarm_Past(row, Hit1_Close(row));
}

void Dashing_Strike(int row, float dash)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0.05f, 0.02f, 1.0f, 1)) Play_Se(10);
        break;
    case 1: {
        const int crossed = Phase_Advance(row, 0.05f, 0.03f, 3.0f, 2);
        Dash_Step(row, dash);
        if (crossed) {
            Play_Se(10);
            Camera_Jolt = 1;
        }
        Arm_Hit_Window(row);
        break;
    }
    case 2:
        Clear_Window(row);
        if (Phase_Clamp(row, 0, 0.0065f, 4.0f)) End_Move(row);
        break;
    default:
        break;
    }
}

// Armed again at the apex: one hit rising, one falling.
void Rising_Attack(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        Dash_Step(row, 50);
        if (Phase_Advance(row, 0.04f, 0.01f, 1.0f, 1)) {
            p.Air_Phase = 100;
            p.Vert_Speed = 80;
        }
        Fixed_Window(row, 0.9f, 1.0f);
        break;
    case 1:
        p.Invuln_Flag = 0;
        Dash_Step(row, 30);
        Clear_Window(row);
        Clock_Step(row, 0.04f, 0.0005f);
        if (Air_Step_Rise(row)) {
            p.Motion_Phase = 2;
            p.Hit_State = 1;
        }
        break;
    case 2:
        Clock_Step(row, 0.05f, 0.0005f);
        if (Air_Fall(row)) {
            p.Pos_Y = 0;
            p.Air_Phase = 0;
            p.Motion_Speed = 0;
            p.Motion_Phase = 3;
        } else {
            Dash_Step(row, 20);
        }
        Fixed_Window(row, 2.6f, 3.0f);
        break;
    case 3:
        Clear_Window(row);
        if (Phase_Clamp(row, 0.01f, 0.015f, 4.0f)) End_Move(row);
        break;
    default:
        break;
    }
}

// Forward and back both held cancel out; the computer falls straight.
void Steer(int row)
{
    if (Cpu_Flag[row] == 1) return;
    if (Held_Forward(row)) Dash_Step(row, 50);
    if (Held_Back(row)) Dash_Step(row, -50);
}

void Steered_Fall(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (p.Motion_Pos == 0) {
            p.Air_Phase = 100;
            p.Vert_Speed = 10;
        }
        Steer(row);
        Phase_Advance(row, 0.04f, 0.01f, 1.0f, 1);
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
        Fixed_Window(row, 1.1f, 2.0f);
        break;
    default:
        p.Motion_Phase = 2;
        Clear_Window(row);
        if (Phase_Clamp(row, 0, 0.005f, 4.0f)) {
            p.Pos_Y = 0;
            End_Move(row);
        }
        break;
    }
}

// Once active, the body attack's hit stays active through the fall until the touchdown.
void Body_Window(int row)
{
    if (!Arm_In_Window(row, Hit1_Open(row), Hit1_Close(row))) Disarm_Below(row, Hit1_Open(row));
}

// After the touchdown the motion stands still for 19 frames before it recovers.
void Body_Attack(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        p.Air_Phase = 100;
        if (!Phase_Advance(row, 0.04f, 0.01f, 2.0f, 1)) break;
        Play_Se(10);
        p.Super_Flash = 0;
        p.Vert_Speed = 50;
        Camera_Jolt = 1;
        [[fallthrough]];
    case 1:
        Dash_Step(row, 90);
        if (Air_Step_Rise(row)) p.Motion_Phase = 2;
        Phase_Clamp(row, 0.1f, 0.01f, 3.0f);
        Body_Window(row);
        break;
    case 2:
        Air_Fall(row);
        Dash_Step(row, 90);
        Body_Window(row);
        Phase_Clamp(row, 0.05f, 0.003f, 5.0f);
        if (p.Pos_Y < 0) {
            Clear_Window(row);
            p.Pos_Y = 0;
            p.Motion_Speed = 0;
            p.Motion_Pos = 5.0f;
            p.Motion_Phase = 3;
            p.Air_Phase = 0;
            Countdown_28[row] = 20;
            Play_Se(53);
            Play_Se(53);
        }
        break;
    case 3:
        Clear_Window(row);
        Countdown_28[row] -= 1;
        if (Countdown_28[row] > 0) break;
        Countdown_28[row] = 0;
        if (Phase_Clamp(row, 0, 0.008f, 6.0f)) {
            p.Pos_Y = 0;
            p.Air_Phase = 0;
            End_Move(row);
        }
        break;
    default:
        break;
    }
}

// Seven passes from 2.0 to 3.0, hit or not; each pass strikes on its first frame.
void Flurry(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0.04f, 0.4f, 2.0f, 1)) Countdown_28[row] = 7;
        break;
    case 1:
        Dash_Step(row, 40);
        Clock_Step(row, 0.04f, 0.03f);
        if (p.Motion_Pos >= 3.0f) {
            Play_Se(10);
            Countdown_28[row] -= 1;
            Camera_Jolt = 1;
            p.Hit_State = 1;
            p.Motion_Speed = 0;
            p.Motion_Pos = 2.0f;
            if (Countdown_28[row] <= 0) {
                p.Motion_Pos = 3.0f;
                p.Motion_Phase = 2;
            }
        }
        Arm_In_Window(row, Hit1_Open(row), Hit1_Close(row), 1);
        break;
    case 2:
        Clear_Window(row);
        if (Phase_Clamp(row, 0.04f, 0.025f, 4.0f)) End_Move(row);
        break;
    default:
        break;
    }
}

void Fire_Shot(int row)
{
    Shot_Object& s = Spawn_Shot(row, 0, Chest_Point);
    s.Shot_Y = Bone_World[row][Chest_Point].m[3][1] - 150;
    s.Shot_Fade = 4;
    s.Shot_Pulse = 0;
    s.Shot_Growth = 4;
    s.Half_W = 300;
    s.Half_H = 300;
    s.Speed = 150;
    s.Guard = 2;
    s.Damage = 80;
    s.Chip = 25.0f;
    s.Launch = 1;
    s.Hit_Stop_Ms = 300;
    s.Aura = 0;
    s.Aura_Type = 2;
    s.Clash_Kind = 1;
    s.No_Gauge = 1;
    s.Knock = 2.0f;
    s.Straight = 0;
}

// The glow comes only when the move runs to its end.
void Shot_And_Glow(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0.05f, 0.02f, 1.0f, 1)) Play_Se(10);
        break;
    case 1:
        if (Phase_Advance(row, 0.05f, 0.03f, 3.0f, 2)) {
            Play_Se(10);
            p.Super_Flash = 0;
            Camera_Jolt = 1;
            Fire_Shot(row);
        }
        break;
    case 2:
        Clear_Window(row);
        if (Phase_Clamp(row, 0, 0.005f, 4.0f)) {
            p.Glow_Add = 1.0f;
            End_Move(row);
        }
        break;
    default:
        break;
    }
}

} // namespace

int Char_Action_28(int row)
{
    switch (Player[row].Action) {
    case SP_1: Dashing_Strike(row, 70); break;
    case SP_2: Dashing_Strike(row, 35); break;
    case SP_3: Rising_Attack(row); break;
    case SP_4: Steered_Fall(row); break;
    case SP_6: Body_Attack(row); break;
    case O_D_1: Flurry(row); break;
    case O_D_2: Shot_And_Glow(row); break;
    default: break;
    }
    return 1;
}
