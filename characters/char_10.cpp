// Character 10: a sword fighter with short rushes, two charge slashes that hold while their button stays
// down, a steerable falling air slash and a six-turn spin; gauge: a large projectile, a long rush and an
// air flurry the player flies up, down, forward and back.
#include "characters/characters.h"
#include "characters/move_framework.h"

#include "platform/platform.h"

#include <cmath>

int Loop_Count_10[2];

namespace {

constexpr int Blade_Point = 22;

bool First_Frame(const Player_Slot& p)
{
    return p.Motion_Phase == 0 && p.Motion_Pos == 0;
}

// One frame of steering by a human player: forward dashes toward the opponent, back away from it; both
// may apply in one frame. A computer row does not steer.
void Steer(int row, float h)
{
    if (Cpu_Flag[row] == 1) return;
    if (Held_Forward(row)) Dash_Step(row, h);
    if (Held_Back(row)) Dash_Step(row, -h);
}

void Blade_Trail(int row, float width, float offset)
{
    Player_Slot& p = Player[row];
    p.Trail_Mode = 1;
    p.Trail_Step = width;
    p.Trail_Bone = Blade_Point;
    p.Trail_Tex_Angle = 0;
    p.Trail_Angle_Offset = offset;
}

bool Round_Decided(const Player_Slot& p)
{
    return Ko_Wait <= 0 && Round_State == 1 && p.Win_Pose_State == 1;
}

void Win_Pose_0(int row)
{
    Player_Slot& p = Player[row];
    Win_Hold_Start(row);
    if (p.Motion_Phase == 0) {
        if (Phase_Advance(row, 0.06f, 0, 3.0f, 1)) Play_Se(30);
    } else if (Phase_Advance(row, 0, 0.03f, 4.0f, 1)) {
        Win_Hold_Count(row);
    }
}

void Win_Pose_1(int row)
{
    Player_Slot& p = Player[row];
    Win_Hold_Start(row);
    if (p.Motion_Phase == 0)
        Phase_Advance(row, 0.025f, 0, 1.0f, 1);
    else if (Phase_Advance(row, 0.04f, 0.01f, 2.0f, 1))
        Win_Hold_Count(row);
}

// Both rising slashes ask Move_X for the short step and then the long one; each takes only its own, so
// the other's wall and body rules still act on the row.
void Rising_Dash(int row)
{
    const Player_Slot& p = Player[row];
    const float along = std::sin(-p.Yaw);
    if (Move_X(row, along * 15.0f) == 1 && p.Action == SP_1) Dash_Take(row, 15);
    if (Move_X(row, along * 50.0f) == 1 && p.Action == SP_2) Dash_Take(row, 50);
}

// SP_1 and SP_2: a slash that rises with a blade trail, then the fall and the landing.
void Rising_Slash(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (First_Frame(p)) p.Air_Phase = 100;
        Rising_Dash(row);
        if (Phase_Advance(row, 0.08f, 0.05f, 1.0f, 1)) {
            p.Vert_Speed = p.Action == SP_1 ? 50.0f : 100.0f;
            p.Air_Phase = 100;
        }
        break;
    case 1:
        Blade_Trail(row, 3.0f, p.Facing == 1 ? 0.0f : 180.0f);
        Rising_Dash(row);
        if (Air_Step_Rise(row)) p.Motion_Phase = 2;
        Phase_Clamp(row, 0.04f, 0.01f, 2.0f);
        Arm_In_Window(row, Hit1_Open(row), Hit1_Close(row));
        break;
    case 2:
        Air_Fall(row);
        Clear_Window(row);
        Phase_Clamp(row, 0.04f, 0.005f, 3.0f);
        Land(row, 0.01f);
        break;
    default:
        break;
    }
}

// SP_3 and SP_4: the pose holds at 1.0 while the charge button stays down (the player may walk), then
// the lunge, SP_4's much longer.
void Charge_Slash(int row)
{
    Player_Slot& p = Player[row];
    const bool long_lunge = p.Action == SP_4;
    switch (p.Motion_Phase) {
    case 0:
        if (First_Frame(p)) Play_Se(29);
        if (Phase_Clamp(row, 0.04f, 0.02f, 1.0f)) {
            Steer(row, 10);
            p.Motion_Speed = 0;
            p.Motion_Pos = 1.0f;
            const int button = long_lunge ? 2 : 0;
            if (Round_Decided(p) || Button_Latch[button][row] == 0 || Cpu_Flag[row] == 1) {
                Play_Se(30);
                p.Motion_Phase = 1;
            }
        }
        break;
    case 1: {
        Phase_Advance(row, 0.04f, 0.075f, 2.0f, 2);
        const float along = std::sin(-p.Yaw);
        bool taken = false;
        if (Move_X(row, along * 10.0f) == 1 && !long_lunge) {
            Dash_Take(row, 10);
            taken = true;
        }
        if (!taken && Move_X(row, along * 100.0f) == 1 && long_lunge) Dash_Take(row, 100);
        Arm_Hit_Window(row);
        break;
    }
    case 2:
        Clear_Window(row);
        if (Phase_Clamp(row, 0, 0.008f, 3.0f)) End_Move(row);
        break;
    default:
        break;
    }
}

void Quick_Slash(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        Phase_Advance(row, 0.04f, 0.02f, 1.0f, 1);
        break;
    case 1:
        if (Phase_Advance(row, 0.04f, 0.08f, 2.0f, 2)) {
            Play_Se(10);
            Camera_Jolt = 1;
        }
        Arm_In_Window(row, Hit1_Open(row), Hit1_Close(row));
        break;
    case 2:
        Clear_Window(row);
        if (Phase_Clamp(row, 0.04f, 0.002f, 3.0f)) {
            p.Pos_Y = 0;
            p.Air_Phase = 0;
            End_Move(row);
        }
        break;
    default:
        break;
    }
}

// SP_6: a short rise, then the slash falls and the player steers it until it lands.
void Air_Slash(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (First_Frame(p)) {
            p.Air_Phase = 100;
            p.Vert_Speed = 50;
        }
        Clock_Step(row, 0.04f, 0.006f);
        p.Pos_Y += 5;
        Dash_Step(row, 20);
        if (p.Motion_Pos >= 1.0f) {
            p.Motion_Pos = 1.0f;
            p.Motion_Speed = 0;
        }
        if (Air_Step_Rise(row)) p.Motion_Phase = 1;
        break;
    case 1:
        Air_Fall(row);
        Phase_Advance(row, 0.02f, 0.02f, 2.0f, 2);
        Arm_Hit_Window(row);
        break;
    case 2:
        Steer(row, 20);
        Air_Fall(row);
        Arm_Hit_Window(row);
        Land(row, 0.007f);
        break;
    default:
        break;
    }
}

// SP_7: six frames of spin at the motion's end, each a turn of the count.
void Spin_Slash(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        p.Air_Phase = 100;
        Dash_Step(row, 20);
        if (Phase_Advance(row, 0.05f, 0, 1.0f, 1)) {
            Loop_Count_10[row] = 6;
            Play_Se(30);
        }
        break;
    case 1:
        Blade_Trail(row, 2.3f, 90.0f);
        if (Phase_Clamp(row, 0.06f, 0.001f, 2.0f)) {
            Loop_Count_10[row] -= 1;
            p.Air_Phase = 0;
            Clear_Window(row);
            if (Loop_Count_10[row] <= 0) p.Motion_Phase = 2;
        } else {
            Dash_Step(row, 20);
        }
        Arm_Hit_Window(row);
        break;
    case 2:
        Clear_Window(row);
        if (Phase_Clamp(row, 0, 0.008f, 3.0f)) End_Move(row);
        break;
    default:
        break;
    }
}

// SP_8: the slash swings back on its own momentum.
void Momentum_Slash(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        Phase_Advance(row, 0.05f, 0.075f, 1.0f, 1);
        break;
    case 1:
        Phase_Advance(row, 0.05f, 0.075f, 2.0f, 2);
        Arm_Hit_Window(row);
        break;
    case 2:
        Clear_Window(row);
        if (Phase_Return(row, 0, 0.008f)) End_Move(row);
        break;
    default:
        break;
    }
}

void Fire_Blast(int row)
{
    Shot_Object& s = Spawn_Shot_Ahead(row, 0, 200);
    s.Shot_Y = 630;
    s.Shot_Fade = 10;
    s.Shot_Pulse = 0;
    s.Shot_Growth = 7;
    s.Half_W = 500;
    s.Half_H = 800;
    s.Speed = 100;
    s.Guard = 2;
    s.Damage = 80;
    s.Chip = 20;
    s.Launch = 1;
    s.Hit_Stop_Ms = 300;
    s.Aura = 0;
    s.Clash_Kind = 1;
    s.No_Gauge = 1;
    s.Knock = 2.4f;
    s.Straight = 1;
}

void Blast(int row)
{
    Player_Slot& p = Player[row];
    if (p.Motion_Phase == 0) {
        if (Phase_Advance(row, 0.04f, 0.04f, 3.0f, 1)) {
            Play_Se(4);
            Fire_Blast(row);
            p.Super_Flash = 0;
            p.Hit_State = 0;
        }
    } else if (p.Motion_Phase == 1) {
        if (Phase_Clamp(row, 0.005f, 0.001f, 4.0f)) End_Move(row);
    }
}

// O_D_2: the hit stays active past its close until the last phase clears it.
void Rush_Slash(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0.05f, 0, 1.0f, 1)) p.Super_Flash = 0;
        break;
    case 1: {
        Dash_Step(row, 120);
        if (Phase_Advance(row, 0.04f, 0.1f, 3.0f, 2)) {
            Play_Se(10);
            Play_Se(10);
            Camera_Jolt = 1;
        }
        const float open = Hit1_Open(row);
        if (!Arm_In_Window(row, open, Hit1_Close(row))) Disarm_Below(row, open);
        break;
    }
    case 2:
        if (p.Motion_Pos == 3.0f) p.Super_Flash = 0;
        Clear_Window(row);
        if (Phase_Clamp(row, 0.04f, 0.0001f, 4.0f)) {
            p.Air_Phase = 0;
            End_Move(row);
        }
        break;
    default:
        break;
    }
}

bool Flurry_Hit_Frame(float t)
{
    return (t >= 0.9f && t < 1.1f) || (t >= 2.9f && t < 3.1f) || (t >= 4.9f && t < 5.1f);
}

// O_D_3, one frame of a cycle: the player flies the flurry while it strikes three times per cycle; three
// cycles to 6.0, then a last pass to 5.0 whose hits stop the fight longer.
void Flurry_Cycle(int row)
{
    Player_Slot& p = Player[row];
    p.Motion_Pos = p.Motion_Pos + p.Motion_Speed + 0.25f;
    if (Cpu_Flag[row] != 1) {
        if (Held_Dir(row, Stick_Up)) p.Pos_Y += 10;
        if (Held_Dir(row, Stick_Down)) {
            p.Pos_Y -= 10;
            if (p.Pos_Y <= 10) p.Pos_Y = 10;
        }
        Steer(row, 10);
    }
    if (Loop_Count_10[row] > 0) {
        if (p.Motion_Pos >= 6.0f) {
            Loop_Count_10[row] -= 1;
            p.Motion_Speed = 0;
            p.Motion_Pos = 0;
        }
    } else if (p.Motion_Pos >= 5.0f) {
        p.Motion_Speed = 0;
        p.Motion_Pos = 5.0f;
        p.Motion_Phase = 2;
        p.Vert_Speed = 10;
    }
    if (Flurry_Hit_Frame(p.Motion_Pos)) {
        Play_Se(30);
        p.Hit_State = 1;
    } else {
        p.Hit_State = 0;
    }
    if (Arm_Window(row, 1) && Loop_Count_10[row] <= 0) p.Att_Hit_Stop = 200;
}

void Air_Flurry(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        p.Air_Phase = 100;
        p.Motion_Speed = 0;
        p.Motion_Pos = 0;
        Loop_Count_10[row] = 3;
        p.Motion_Phase = 1;
        break;
    case 1:
        Flurry_Cycle(row);
        break;
    case 2:
        // The fall plays the motion's end from 7.0, the clamp keeping the motion's speed.
        if (p.Motion_Pos == 5.0f) p.Motion_Pos = 7.0f;
        Clear_Window(row);
        Clock_Step(row, 0.04f, 0.0001f);
        if (p.Motion_Pos >= 8.0f) p.Motion_Pos = 8.0f;
        Air_Fall(row);
        Land(row, 0.007f);
        break;
    default:
        break;
    }
}

} // namespace

int Char_Action_10(int row)
{
    switch (Player[row].Action) {
    case WIN_0: Win_Pose_0(row); break;
    case WIN_1: Win_Pose_1(row); break;
    case SP_1: case SP_2: Rising_Slash(row); break;
    case SP_3: case SP_4: Charge_Slash(row); break;
    case SP_5: Quick_Slash(row); break;
    case SP_6: Air_Slash(row); break;
    case SP_7: Spin_Slash(row); break;
    case SP_8: Momentum_Slash(row); break;
    case O_D_1: Blast(row); break;
    case O_D_2: Rush_Slash(row); break;
    case O_D_3: Air_Flurry(row); break;
    default: break;
    }
    return 1;
}
