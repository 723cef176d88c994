// Character 3: a thrown projectile, jumping strikes, a spinning jump, a diving slam whose button
// decides its follow-on, a jumping dive that pauses at its top; gauge: a rush that switches the row
// into power mode when it connects, and a large projectile launched from the hand.
#include "characters/characters.h"
#include "characters/move_framework.h"

#include "models/models.h"
#include "platform/platform.h"

int Dive_Hold_03[2];

namespace {

constexpr int Hand_Point = 7;

void Win_Pose(int row)
{
    Player_Slot& p = Player[row];
    if (p.Motion_Pos == 0) Hold(row, 1500);
    // The pose slows down over its second half.
    p.Motion_Pos = p.Motion_Pos + p.Motion_Speed + (p.Motion_Pos > 1.0f ? 0.03f : 0.06f);
    if (p.Motion_Pos >= 2.0f) {
        p.Motion_Speed = 0;
        p.Motion_Pos = 2.0f;
        p.Motion_Phase = 0;
        Win_Hold_Count(row);
    }
}

void Throw_Shot(int row)
{
    Player_Slot& p = Player[row];
    Shot_Object& s = Spawn_Shot_Ahead(row, 0, 100);
    s.Shot_Y = 100;
    s.Shot_Fade = 7;
    s.Shot_Pulse = 0;
    s.Shot_Growth = 7;
    s.Half_W = 300;
    s.Half_H = 400;
    s.Speed = p.Action == SP_2 ? 60.0f : 45.0f;
    s.Guard = 2;
    s.Damage = 25;
    s.Chip = 2;
    s.Launch = 0;
    s.Hit_Stop_Ms = 100;
    s.Aura = 0;
    s.Aura_Type = 2;
    s.Knock = 1.2f;
    s.Straight = 1;
}

// SP_1 and SP_2.
void Projectile(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0.04f, 0.02f, 2.0f, 1)) {
            Play_Se(34);
            Throw_Shot(row);
            p.Hit_State = 0;
        }
        break;
    case 1:
        if (Phase_Clamp(row, 0.005f, 0.002f, 3.0f)) End_Move(row);
        break;
    default:
        break;
    }
}

void Aerial_Strike(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (p.Motion_Pos == 0) {
            p.Air_Phase = 100;
            p.Vert_Speed = 50;
        }
        Phase_Clamp(row, 0.04f, 0.008f, 1.0f);
        p.Pos_Y += 5;
        Dash_Step(row, 30);
        if (Air_Step_Rise(row)) p.Motion_Phase = 1;
        break;
    case 1:
        Air_Fall(row);
        Phase_Advance(row, 0.03f, 0.008f, 2.0f, 2);
        Dash_Step(row, 20);
        Arm_Hit_Window(row);
        break;
    case 2:
        // Landing the strike is the end of power mode.
        if (p.Power_Mode == 1) p.Power_Mode = 0;
        Air_Fall(row);
        Clear_Window(row);
        Land(row, 0.007f);
        break;
    default:
        break;
    }
}

// In power mode SP_4 becomes SP_3 as if started afresh, sliding on at three times the walking step.
void Into_Aerial_Strike(int row)
{
    Player_Slot& p = Player[row];
    p.Action = SP_3;
    p.Hit_State = 1;
    p.Attack_Flag = 1;
    p.Cancel_Lock = 1;
    p.Action_Lock = 1;
    for (int& f : p.Hit_Flags) f = 1;
    p.Motion_Speed = 0;
    p.Motion_Pos = 0;
    p.Motion_Phase = 0;
    p.Slide_Dir = p.Facing;
    p.Slide_Speed = p.Move_Speed * 3.0f;
}

void Two_Hit_Jump(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        Dash_Step(row, 30);
        if (Phase_Advance(row, 0.04f, 0.01f, 1.0f, 1)) {
            p.Air_Phase = 100;
            p.Vert_Speed = 50;
        }
        if (!Arm_In_Window(row, 0.9f, 1.0f)) Disarm_Past(row, Hit1_Close(row));
        if (p.Power_Mode == 1 && p.Motion_Pos >= 1.0f) Into_Aerial_Strike(row);
        break;
    case 1:
        Dash_Step(row, 50);
        Clock_Step(row, 0.04f, 0.0005f);
        Clear_Window(row);
        if (Air_Step_Rise(row)) {
            p.Motion_Phase = 2;
            p.Hit_State = 1;
        }
        break;
    case 2:
        if (Air_Fall(row)) {
            p.Pos_Y = 0;
            p.Air_Phase = 0;
            p.Motion_Speed = 0;
            p.Motion_Phase = 3;
        } else {
            Dash_Step(row, 30);
        }
        Clock_Step(row, 0.04f, 0.0005f);
        if (!Arm_In_Window(row, 1.95f, 2.05f)) Disarm_Past(row, Hit1_Close(row));
        break;
    case 3:
        Clear_Window(row);
        if (Phase_Clamp(row, 0.01f, 0.015f, 4.0f)) End_Move(row);
        break;
    default:
        break;
    }
}

// The hit loops from 2.0 to 4.0 while the jump rises, re-armed at each restart; the row is
// invulnerable until the first hit arms.
void Spinning_Jump(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        p.Invuln_Flag = 1;
        Clock_Step(row, 0.04f, 0.04f);
        if (p.Motion_Pos >= 1.0f) {
            p.Motion_Phase = 1;
            p.Motion_Speed = 0;
            p.Vert_Speed = 80;
            p.Air_Phase = 100;
        }
        break;
    case 1:
        Dash_Step(row, 40);
        if (Air_Step_Rise(row)) {
            p.Motion_Phase = 2;
            p.Motion_Speed = 0;
            p.Motion_Pos = 4.0f;
        }
        p.Motion_Pos += 0.4f;
        if (p.Motion_Pos >= 4.0f) {
            p.Motion_Speed = 0;
            p.Motion_Pos = 2.0f;
            p.Hit_State = 1;
        }
        if (Window_Arms_Now(row, Hit1_Open(row), Hit1_Close(row))) p.Invuln_Flag = 0;
        Arm_Hit_Window(row);
        break;
    case 2:
        Phase_Clamp(row, 0.04f, 0.01f, 5.0f);
        Air_Fall(row);
        Clear_Window(row);
        Land(row, 0.008f);
        break;
    default:
        break;
    }
}

// The button that started SP_6, SP_7 or SP_8.
int Slam_Button(int action)
{
    if (action == SP_7) return 1;
    if (action == SP_8) return 2;
    return 0;
}

// SP_6 to SP_8 jump; at the top the row goes on as SP_11 (the starting button still held: a slower
// descent) or SP_12, then slams down unblockably.
void Diving_Slam(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (p.Motion_Pos == 0) {
            Play_Se(39);
            p.Air_Phase = 100;
        }
        if (Phase_Advance(row, 0.12f, 0, 3.0f, 1)) {
            Play_Se(40);
            p.Vert_Speed = 100;
        }
        break;
    case 1:
        Phase_Clamp(row, 0.05f, 0, 6.0f);
        if (p.Action == SP_6) Dash_Step(row, 20);
        if (p.Action == SP_7) Dash_Step(row, 45);
        if (p.Action == SP_8) Dash_Step(row, 70);
        if (Air_Step_Rise(row)) {
            p.Motion_Phase = 2;
            const bool held = Cpu_Flag[row] == 1 ? Rand_N(3) == 0 : Button_Latch[Slam_Button(p.Action)][row] == 1;
            p.Action = held ? SP_11 : SP_12;
        }
        break;
    case 2:
        Dash_Step(row, 20);
        if (Phase_Advance(row, p.Action == SP_11 ? 0.02f : 0.05f, 0, 5.0f, 3)) p.Vert_Speed = 1.0f;
        break;
    case 3:
        Phase_Clamp(row, 0.05f, 0.001f, 6.0f);
        if (Air_Fall(row, 2.2f)) {
            p.Air_Phase = 0;
            p.Pos_Y = 0;
            p.Motion_Phase = 4;
            p.Motion_Speed = 0;
            p.Motion_Pos = 6.0f;
            Camera_Jolt = 1;
            Shot_Object& smoke = Spawn_Smoke(row, Smoke_Mesh_Pool, 1);
            smoke.Shot_X = p.Pos_X + 200.0f * static_cast<float>(p.Facing);
            Play_Se(10);
        }
        Arm_Hit_Window(row);
        break;
    case 4:
        Clear_Window(row);
        Phase_Advance(row, 0.05f, 0.001f, 7.0f, 5);
        break;
    case 5:
        Clear_Window(row);
        if (Phase_Clamp(row, 0.03f, 0.0015f, 8.0f)) {
            p.Pos_Y = 0;
            p.Air_Phase = 0;
            End_Move(row);
        }
        break;
    default:
        break;
    }
}

// SP_10: Dive_Hold_03 holds the dive at 3.0 for six frames (5 down to -1) before it strikes down, and
// then counts the frames on the floor.
void Jumping_Dive(int row)
{
    Player_Slot& p = Player[row];
    int& hold = Dive_Hold_03[row];
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0.05f, 0.01f, 1.0f, 1)) {
            Play_Se(50);
            Play_Se(50);
            p.Air_Phase = 100;
            p.Vert_Speed = 50;
        }
        break;
    case 1: {
        const int at_top = Phase_Clamp(row, 0.12f, 0, 2.0f);
        Dash_Step(row, 50);
        if (Air_Step_Rise(row)) p.Motion_Phase = 2;
        if (at_top) hold = 5;
        break;
    }
    case 2:
        if (p.Motion_Pos < 3.0f) p.Motion_Pos += p.Motion_Speed + 0.08f;
        if (p.Motion_Pos >= 3.0f && p.Motion_Pos < 4.0f && hold <= 0) p.Motion_Pos += p.Motion_Speed + 0.15f;
        Dash_Step(row, 50);
        if (Air_Fall(row)) {
            p.Pos_Y = 0;
            p.Air_Phase = 0;
        }
        if (p.Motion_Pos >= 3.0f && hold >= 0) {
            hold -= 1;
            p.Motion_Pos = 3.0f;
        }
        if (p.Motion_Pos >= 4.0f) {
            Play_Se(10);
            p.Motion_Speed = 0;
            p.Motion_Pos = 4.0f;
            p.Motion_Phase = 3;
            Camera_Jolt = 1;
            p.Air_Phase = 0;
            hold = 0;
        }
        Arm_Hit_Window(row);
        break;
    case 3:
        if (Air_Fall(row)) {
            p.Pos_Y = 0;
            p.Air_Phase = 0;
        }
        Clear_Window(row);
        hold += 1;
        if (hold >= 10) {
            p.Motion_Speed = 0;
            p.Motion_Pos = 4.0f;
            p.Motion_Phase = 4;
        }
        break;
    case 4:
        Clear_Window(row);
        if (Phase_Clamp(row, 0.04f, 0.008f, 5.0f)) End_Move(row);
        break;
    default:
        break;
    }
}

// O_D_1: rushes for up to 37 frames. A clean hit turns into S_ATT_1 in power mode; a guarded one is
// stopped by the fight update, which puts the rush into its return.
void Rush(int row)
{
    Power_Rush_Step(row, [](int r) { Arm_In_Window(r, Hit1_Open(r), Hit1_Close(r)); });
}

void Launch_Shot(int row)
{
    const Player_Slot& p = Player[row];
    const float facing = static_cast<float>(p.Facing);
    Shot_Object& s = Spawn_Shot(row, 1, Hand_Point);
    s.Shot_X = Bone_World[row][Hand_Point].m[3][0] - 300.0f * facing;
    s.Shot_Fade = 7;
    s.Shot_Pulse = 0;
    s.Shot_Growth = 7;
    s.Half_W = 450;
    s.Half_H = 300;
    s.Speed = 200;
    // The mover's rise angle, kept as the move was tuned.
    s.Angle = 35;
    s.Drop_X = s.Shot_X - 6000.0f * facing;
    s.Shot_Count = 0;
    s.Guard = 2;
    s.Damage = 65;
    s.Chip = 15;
    s.Launch = 1;
    s.Hit_Stop_Ms = 300;
    s.Aura = 0;
    s.Aura_Type = 2;
    s.Clash_Kind = 1;
    s.No_Gauge = 1;
    s.Knock = 1.4f;
    s.Straight = 0;
}

void Large_Projectile(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0.04f, 0.005f, 2.0f, 1)) {
            p.Super_Flash = 0;
            Play_Se(10);
            Play_Se(10);
            Camera_Jolt = 1;
            Launch_Shot(row);
            p.Hit_State = 0;
        }
        break;
    case 1:
        if (Phase_Clamp(row, 0.005f, 0.002f, 3.0f)) End_Move(row);
        break;
    default:
        break;
    }
}

} // namespace

int Char_Action_03(int row)
{
    switch (Player[row].Action) {
    case WIN_0: Win_Pose(row); break;
    case SP_1: case SP_2: Projectile(row); break;
    case SP_3: Aerial_Strike(row); break;
    case SP_4: Two_Hit_Jump(row); break;
    case SP_5: Spinning_Jump(row); break;
    case SP_6: case SP_7: case SP_8: case SP_11: case SP_12: Diving_Slam(row); break;
    case SP_10: Jumping_Dive(row); break;
    case O_D_1: Rush(row); break;
    case O_D_2: Large_Projectile(row); break;
    default: break;
    }
    return 1;
}
