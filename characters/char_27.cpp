// Character 27: two stances (Form) with their own moves, switched by SP_10. Stance 0: projectiles in
// three speeds, blasts set off at three distances, a jumping attack; stance 1: dashing strikes leaving
// smoke, a wind-up strike, jumping attacks in three heights, a command grab with three hits, step-back
// strikes throwing off bursts; either stance: a leaping attack and a quick strike. Gauge: a rising
// multi-hit, a run through the opponent, a dive, a rush that starts the power mode, a sweeping beam.
// In power mode the leaping attack rises higher and repeats its hit, and the quick strike chains into it.
#include "characters/characters.h"
#include "characters/move_framework.h"

#include "platform/platform.h"

#include <cmath>

int Gauge_Count_27[2];

namespace {

constexpr float Rad = 0.017453292f;
constexpr float Grab_Reach_27 = 600;
constexpr int Hand_Point = 7;
constexpr int Burst_Point = 8;
constexpr int Beam_Slot = 6;

bool Powered(int row)
{
    return Player[row].Power_Mode == 1;
}

// The shot fields the projectiles and the bursts share.
void Straight_Shot(Shot_Object& s, float speed)
{
    s.Shot_Fade = 7;
    s.Shot_Pulse = 0;
    s.Shot_Growth = 7;
    s.Half_W = 200;
    s.Half_H = 200;
    s.Speed = speed;
    s.Guard = 2;
    s.Damage = 30;
    s.Chip = 3.0f;
    s.Launch = 0;
    s.Hit_Stop_Ms = 100;
    s.Aura = 0;
    s.Aura_Type = 2;
    s.Knock = 2.0f;
    s.Straight = 1;
}

// SP_1 slow, SP_2 middle, SP_3 fast.
void Projectile(int row)
{
    static const float Speed[3] = {30, 45, 60};
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0.04f, 0.04f, 1.0f, 1)) {
            Play_Se(4);
            Shot_Object& s = Spawn_Shot_Ahead(row, 0, 200);
            s.Shot_Y = 630;
            Straight_Shot(s, Speed[p.Action - SP_1]);
            p.Hit_State = 0;
        }
        break;
    case 1:
        if (Phase_Clamp(row, 0.005f, 0.001f, 2.0f)) End_Move(row);
        break;
    default:
        break;
    }
}

// The power mode rises higher and faster and loops the motion from 3.0 back to 1.0 with a new hit until
// the apex; the landing ends the power mode.
void Leaping_Attack(int row)
{
    Player_Slot& p = Player[row];
    const bool power = Powered(row);
    switch (p.Motion_Phase) {
    case 0:
        if (p.Motion_Pos == 0 && p.Air_Phase > 0) p.Air_Phase = 100;
        p.Invuln_Flag = 1;
        if (Phase_Advance(row, power ? 0.1f : 0.04f, power ? 0.01f : 0.05f, 1.0f, 1)) {
            p.Vert_Speed = power ? 120.0f : 75.0f;
            p.Air_Phase = 100;
        }
        break;
    case 1:
        Dash_Step(row, 15);
        if (power) Dash_Step(row, 45);
        if (Air_Step_Rise(row)) p.Motion_Phase = 2;
        Clock_Step(row, power ? 0.1f : 0.04f, power ? 0.01f : 0.005f);
        if (p.Motion_Pos >= 1.2f) p.Invuln_Flag = 0;
        if (p.Motion_Pos >= 3.0f) {
            p.Motion_Speed = 0;
            p.Motion_Pos = 3.0f;
            if (power) {
                p.Motion_Pos = 1.0f;
                p.Hit_State = 1;
                break;
            }
        }
        Arm_Hit_Window(row);
        break;
    case 2:
        Dash_Step(row, 15);
        Air_Fall(row);
        Phase_Clamp(row, 0.04f, 0.005f, 4.0f);
        Clear_Window(row);
        if (p.Pos_Y < 0) {
            p.Power_Mode = 0;
            Land(row, 0.05f);
        }
        break;
    default:
        break;
    }
}

// SP_5: up and down in the air, then a recovery on the ground.
void Jumping_Attack(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (p.Motion_Pos == 0) {
            p.Vert_Speed = 40;
            p.Air_Phase = 100;
        }
        Dash_Step(row, 20);
        if (Air_Step_Rise(row)) {
            p.Motion_Speed = 0;
            p.Motion_Phase = 1;
        }
        Phase_Clamp(row, 0.04f, 0.005f, 3.0f);
        Arm_In_Window(row, Hit1_Open(row), Hit1_Close(row));
        break;
    case 1:
        Dash_Step(row, 20);
        Air_Fall(row);
        // The window sees the clock before the hold at 4.0.
        Clock_Step(row, 0.04f, 0.004f);
        Arm_Hit_Window(row);
        if (p.Motion_Pos >= 4.0f) {
            p.Motion_Speed = 0;
            p.Motion_Pos = 4.0f;
        }
        if (p.Pos_Y < 0) {
            Clear_Window(row);
            p.Motion_Phase = 2;
            p.Motion_Speed = 0;
            p.Motion_Pos = 5.0f;
            p.Pos_Y = 0;
            p.Air_Phase = 0;
        }
        break;
    case 2:
        Clear_Window(row);
        if (Phase_Clamp(row, 0.04f, 0.002f, 6.0f)) {
            p.Pos_Y = 0;
            p.Air_Phase = 0;
            End_Move(row);
        }
        break;
    default:
        break;
    }
}

// Into SP_4 without Start_Action, sliding forward as after a dash.
void Chain_Into_Leap(int row)
{
    Player_Slot& p = Player[row];
    p.Action = SP_4;
    p.Hit_State = 1;
    p.Attack_Flag = 1;
    p.Cancel_Lock = 1;
    p.Action_Lock = 1;
    for (int& f : p.Hit_Flags) f = 1;
    p.Motion_Speed = 0;
    p.Motion_Pos = 0;
    p.Motion_Phase = 0;
    p.Slide_State = 2;
    p.Slide_Dir = p.Facing;
    p.Slide_Speed = p.Move_Speed * 3.0f;
}

void End_Crouched(int row)
{
    Player_Slot& p = Player[row];
    p.Air_Phase = -1;
    p.Attack_Flag = 0;
    p.Cancel_Lock = 0;
    p.Action_Lock = 0;
    p.Motion_Speed = 0;
    p.Motion_Pos = 0;
    p.Motion_Phase = 0;
    p.Action = SIT;
    p.Hit_State = 0;
    for (int& f : p.Hit_Flags) f = 0;
}

// SP_6: ends crouched; in power mode a clock past 3.0 chains into the leaping attack.
void Quick_Strike(int row)
{
    Player_Slot& p = Player[row];
    const bool power = Powered(row);
    const float step = power ? 0.3f : 0.11f, accel = power ? 0.001f : 0.0001f;
    switch (p.Motion_Phase) {
    case 0:
        Phase_Advance(row, step, accel, 1.0f, 1);
        Arm_Hit_Window(row);
        break;
    case 1:
        Clear_Window(row);
        Clock_Step(row, step, accel);
        if (power && p.Motion_Pos > 3.0f)
            Chain_Into_Leap(row);
        else if (p.Motion_Pos >= 3.0f)
            End_Crouched(row);
        break;
    default:
        break;
    }
}

// SP_7, SP_8, SP_9: the blast goes off 600, 1300 or 2000 ahead; the motion then restarts at 1.6 and
// plays back to its start.
void Far_Blast(int row)
{
    static const float Distance[3] = {600, 1300, 2000};
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0.03f, 0.005f, 1.0f, 1)) {
            Play_Se(4);
            Shot_Object& s = Spawn_Shot_Ahead(row, 5, Distance[p.Action - SP_7]);
            s.Shot_Y = 600;
            s.Shot_Fade = 2;
            s.Shot_Pulse = 0;
            s.Shot_Growth = 0;
            s.Half_W = 250;
            s.Half_H = 250;
            s.Speed = 0;
            s.Guard = 2;
            s.Damage = 30;
            s.Chip = 2.0f;
            s.Launch = 1;
            s.Hit_Stop_Ms = 100;
            s.Aura = 1;
            s.Aura_Type = 2;
            s.Knock = 2.0f;
        }
        break;
    case 1:
        if (Phase_Advance(row, 0.08f, 0.05f, 2.0f, 2)) p.Motion_Pos = 1.6f;
        break;
    case 2:
        if (Phase_Return(row, 0.005f, 0.002f)) End_Move(row);
        break;
    default:
        break;
    }
}

void Stance_Change(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0.04f, 0.01f, 2.0f, 1)) {
            Play_Se(11);
            p.Hit_State = 0;
            p.Form = p.Form == 0 ? 1 : 0;
            p.Invuln_Timer = 3;
        }
        break;
    case 1:
        if (Phase_Clamp(row, 0.04f, 0.005f, 3.0f)) End_Move(row);
        break;
    default:
        break;
    }
}

// SP_11 returns after its strike; SP_12 dashes and strikes again on its second window.
void Dashing_Strike(int row)
{
    Player_Slot& p = Player[row];
    const bool twice = p.Action == SP_12;
    switch (p.Motion_Phase) {
    case 0:
        if (p.Motion_Pos == 0) {
            Play_Se(10);
            Camera_Jolt = 1;
        }
        Spawn_Smoke_Free(row);
        Phase_Advance(row, 0.04f, 0.005f, 1.0f, twice ? 2 : 1);
        Dash_Step(row, twice ? 120.0f : 100.0f);
        Arm_Hit_Window(row);
        break;
    case 1:
        Clear_Window(row);
        if (Phase_Return(row, 0, 0.0065f)) End_Move(row);
        break;
    case 2:
        if (p.Motion_Pos == 1.0f) {
            p.Hit_State = 1;
            Play_Se(10);
            Camera_Jolt = 1;
        }
        Spawn_Smoke_Free(row);
        Phase_Advance(row, 0.04f, 0.025f, 2.0f, 3);
        Dash_Step(row, 120);
        if (!Arm_In_Window(row, Hit2_Open(row), Hit2_Close(row))) Disarm_Past(row, Hit1_Close(row));
        break;
    case 3:
        Clear_Window(row);
        if (Phase_Clamp(row, 0, 0.005f, 3.0f)) End_Move(row);
        break;
    default:
        break;
    }
}

void Wind_Up_Strike(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        Phase_Advance(row, 0.065f, 0.001f, 2.0f, 1);
        Dash_Step(row, 20);
        break;
    case 1:
        if (Phase_Advance(row, 0.04f, 0.075f, 3.0f, 2)) {
            Play_Se(10);
            Camera_Jolt = 1;
        }
        Dash_Step(row, 80);
        Arm_Hit_Window(row);
        break;
    case 2:
        Clear_Window(row);
        if (Phase_Clamp(row, 0, 0.0065f, 4.0f)) End_Move(row);
        break;
    default:
        break;
    }
}

// The three jumping attacks ask Move_X for all three steps, so a wall or the opponent's body acts on
// each; each takes only its own.
void Height_Step(int row)
{
    Take_Own_Step(row, {20, 30, 60}, Player[row].Action - SP_14);
}

// SP_14 low, SP_15 middle, SP_16 high.
void Height_Jump(int row)
{
    static const float Jump_Speed[3] = {60, 70, 80};
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (p.Motion_Pos == 0) {
            p.Vert_Speed = Jump_Speed[p.Action - SP_14];
            p.Air_Phase = 100;
        }
        Height_Step(row);
        if (Air_Step_Rise(row)) {
            p.Motion_Speed = 0;
            p.Motion_Phase = 1;
        }
        Phase_Clamp(row, 0.04f, 0.005f, 2.0f);
        Arm_In_Window(row, Hit1_Open(row), Hit1_Close(row));
        break;
    case 1:
        Height_Step(row);
        Air_Fall(row);
        Clock_Step(row, 0.04f, 0.008f);
        Arm_Hit_Window(row);
        if (p.Motion_Pos >= 4.0f) {
            p.Motion_Speed = 0;
            p.Motion_Pos = 4.0f;
        }
        Land(row, 0.012f);
        break;
    default:
        break;
    }
}

// The catch: the victim stands 350 in front, facing the thrower, its own update stopped.
void Catch(int row)
{
    Player_Slot& p = Player[row];
    Player_Slot& o = Player[Other_Row(row)];
    p.Motion_Phase = 1;
    o.Facing = -p.Facing;
    o.Yaw = static_cast<float>(p.Facing) * 90 * Rad;
    o.Pos_X = p.Pos_X + static_cast<float>(p.Facing) * 350;
    o.Pos_Y = 0;
    o.Pos_Z = 0;
    o.Held = 1;
    o.Action = STAND;
    Grab_Hold(row, 1);
    o.Motion_Speed = 0;
    o.Motion_Pos = 1.0f;
    o.Motion_Phase = 0;
    p.Throw_Hold_2 = 1;
    p.Throw_Hold = 1;
}

// Hit n of the grab, once the clock reaches n; the record's Launch is written first (the third hit
// launches), for every row playing this character shares the record.
void Grab_Hit(int row, int n)
{
    Player_Slot& p = Player[row];
    if (!(p.Motion_Pos >= static_cast<float>(n)) || !Window_Ready(row)) return;
    if (n == 1) Attack_Data[p.Table_Char][SP_17 - Attack_Row_Base].Launch = 0;
    if (n == 3) Attack_Data[p.Table_Char][SP_17 - Attack_Row_Base].Launch = 1;
    Arm_Window(row);
}

// The thrower plays the victim's motion while it holds it.
void Play_Victim(int row, float accel)
{
    Player_Slot& o = Player[Other_Row(row)];
    o.Motion_Pos += o.Motion_Speed + 0.05f;
    o.Motion_Speed += accel;
}

void Hand_Over(int row)
{
    Player_Slot& p = Player[row];
    Player_Slot& o = Player[Other_Row(row)];
    p.Throw_Hold_2 = 0;
    o.Motion_Speed = 0;
    o.Motion_Pos = 0;
    o.Motion_Phase = 0;
    p.Throw_Hold = 1;
}

// The victim is let go before the third hit, which then launches it.
void Let_Go(int row)
{
    Player_Slot& p = Player[row];
    Player_Slot& o = Player[Other_Row(row)];
    Play_Se(10);
    p.Super_Flash = 0;
    p.Motion_Phase = 3;
    o.Pos_Z = 0;
    Camera_Jolt = 1;
    if (o.Hold_Flag_A == 1) o.Hold_Flag_A = 0;
    if (o.Hold_Flag_B == 1) o.Hold_Flag_B = 0;
    p.Cmd_Lock = 0;
    o.Cmd_Lock = 0;
    p.Throw_Lock = 0;
    o.Avoid_Flag = 0;
    o.Throw_Lock = 0;
    p.Throw_Hold = 0;
}

void Command_Grab(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        Grab_Begin(row);
        break;
    case 10:
        if (p.Grab_Try != 1) break;
        if (Try_Grab_Ground(row, Grab_Reach_27)) {
            Catch(row);
        } else {
            p.Motion_Speed = 0;
            p.Motion_Pos = 5.0f;
            p.Motion_Phase = 4;
        }
        break;
    case 1:
        if (p.Motion_Pos == 0) p.Hit_State = 1;
        Player[Other_Row(row)].Throw_Lock = 0;
        Play_Victim(row, 0.005f);
        if (Phase_Advance(row, 0.05f, 0.005f, 1.0f, 20)) Hand_Over(row);
        Grab_Hit(row, 1);
        break;
    case 20:
        if (p.Motion_Pos == 1.0f) p.Hit_State = 1;
        Play_Victim(row, 0.001f);
        if (Phase_Advance(row, 0.05f, 0.005f, 2.0f, 2)) Hand_Over(row);
        Grab_Hit(row, 2);
        break;
    case 2:
        if (p.Motion_Pos == 2.0f) p.Hit_State = 1;
        Play_Victim(row, 0.001f);
        if (Phase_Advance(row, 0.05f, 0.005f, 3.0f, 3)) Let_Go(row);
        Grab_Hit(row, 3);
        break;
    case 3:
        if (Phase_Clamp(row, 0.01f, 0.0005f, 4.0f)) End_Move(row);
        break;
    case 4:
        Phase_Advance(row, 0.04f, 0.005f, 6.0f, 5);
        break;
    case 5:
        if (Phase_Return(row, 0.04f, 0.0025f, 5.0f)) {
            End_Move(row);
            p.Air_Phase = 0;
        }
        break;
    default:
        break;
    }
}

// A burst that only plays its dying animation at the hand, in the first free slot from 8 to 19.
void Burst(int row)
{
    Shot_Object* s = Spawn_Shot_Free(row, 8, 19, Burst_Point);
    if (!s) return;
    s->Shot_State = 100;
    s->Shot_Z = Bone_World[row][Burst_Point].m[3][2];
    Straight_Shot(*s, 0);
}

// SP_19 and SP_20: a step back, then a dashing strike throwing off bursts.
void Step_Back_Strike(int row)
{
    Player_Slot& p = Player[row];
    const bool far = p.Action == SP_20;
    switch (p.Motion_Phase) {
    case 0:
        Phase_Advance(row, 0.05f, 0.005f, 1.0f, 1);
        Dash_Step(row, far ? -60.0f : -30.0f);
        break;
    case 1:
        // The clock runs on at its speed past the crossing.
        Clock_Step(row, 0.04f, 0.02f);
        Dash_Step(row, far ? 150.0f : 80.0f);
        Burst(row);
        if (p.Motion_Pos >= 2.0f) {
            p.Motion_Pos = 2.0f;
            p.Motion_Phase = 2;
            Play_Se(10);
            Camera_Jolt = 1;
        }
        Arm_Hit_Window(row);
        break;
    case 2:
        if (p.Motion_Pos <= 2.9f) Burst(row);
        Phase_Advance(row, 0.04f, 0.02f, 3.0f, 3);
        Clear_Window(row);
        break;
    case 3:
        Clear_Window(row);
        if (Phase_Clamp(row, 0, far ? 0.0065f : 0.008f, 4.0f)) End_Move(row);
        break;
    default:
        break;
    }
}

// O_D_1's rise: slower to fade than a jump's, with no apex.
void Up(int row)
{
    Player_Slot& p = Player[row];
    p.Pos_Y += p.Vert_Speed;
    p.Vert_Speed *= 0.9174312f;
}

// O_D_1: four chances to hit while rising, then a fall to the floor.
void Rising_Multi_Hit(int row)
{
    Player_Slot& p = Player[row];
    const int phase = p.Motion_Phase;
    if (phase >= 1 && phase <= 4) {
        Dash_Step(row, 30);
        Up(row);
    }
    switch (phase) {
    case 0:
        p.Invuln_Flag = 1;
        if (Phase_Advance(row, 0.04f, 0.07f, 1.0f, 1)) {
            p.Vert_Speed = 100;
            p.Air_Phase = 100;
        }
        break;
    case 1:
        Phase_Advance(row, 0.04f, 0.06f, 3.0f, 2);
        if (p.Motion_Pos >= 1.4f) p.Invuln_Flag = 0;
        Arm_In_Window(row, Hit1_Open(row), Hit1_Close(row), 1);
        break;
    case 2:
    case 4: {
        const int crossed = phase == 2 ? Phase_Advance(row, 0.04f, 0.04f, 3.5f, 3)
                                       : Phase_Advance(row, 0.04f, 0.03f, 6.5f, 5);
        Clear_Window(row);
        if (crossed) p.Hit_State = 1;
        break;
    }
    case 3:
        Phase_Advance(row, 0.04f, 0.04f, 6.0f, 4);
        Arm_Window(row);
        break;
    case 5:
        Dash_Step(row, 30);
        if (Air_Step_Rise(row, 5.0f, 0.9174312f)) {
            p.Motion_Speed = 0;
            p.Motion_Phase = 6;
        }
        Phase_Clamp(row, 0.04f, 0.03f, 9.0f);
        Arm_Window(row);
        break;
    case 6:
        Air_Fall(row);
        if (p.Motion_Pos > 9.0f)
            p.Motion_Pos += 0.04f;
        else
            Clock_Step(row, 0.04f, 0.03f);
        if (p.Motion_Pos > 8.5f)
            Clear_Window(row);
        else
            Arm_Window(row);
        if (p.Motion_Pos >= 10.0f) {
            p.Motion_Speed = 0;
            p.Motion_Pos = 10.0f;
        }
        if (p.Pos_Y < 0) {
            p.Pos_Y = 0;
            p.Air_Phase = 0;
            End_Move(row);
        }
        break;
    default:
        break;
    }
}

// O_D_3: 13 frames of a 200-unit dash at the motion's end, passing through the opponent's body.
void Run_Through(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (p.Motion_Pos == 0) p.Motion_Pos = 1.0f;
        p.Motion_Pos += p.Motion_Speed + 0.15f;
        if (p.Motion_Pos >= 2.0f) {
            p.Super_Flash = 0;
            p.Motion_Speed = 0;
            p.Motion_Pos = 2.0f;
            p.Motion_Phase = 1;
            Play_Se(10);
            Gauge_Count_27[row] = 0;
        }
        break;
    case 1:
        Clock_Step(row, 0.04f, 0.075f);
        if (p.Motion_Pos >= 3.0f) {
            p.Pass_Flag = 1;
            Dash_Step(row, 200);
            p.Motion_Speed = 0;
            Gauge_Count_27[row] += 1;
            p.Motion_Pos = 3.0f;
            if (Gauge_Count_27[row] > Ms_To_Frame(200)) p.Motion_Phase = 2;
        }
        Arm_Hit_Window(row);
        break;
    case 2:
        p.Pass_Flag = 0;
        Clear_Window(row);
        if (Phase_Clamp(row, 0, 0.0065f, 4.0f)) End_Move(row);
        break;
    default:
        break;
    }
}

// O_D_4: a dive that lands with a smoke burst 200 ahead.
void Dive(int row)
{
    Player_Slot& p = Player[row];
    if (p.Motion_Pos == 0) p.Air_Phase = 100;
    Clock_Step(row, 0.04f, 0.075f);
    if (p.Motion_Pos >= 1.0f) {
        Dash_Step(row, 130);
        p.Pos_Y -= 150;
        p.Motion_Speed = 0;
        p.Motion_Pos = 1.0f;
    }
    if (!Arm_In_Window(row, Hit1_Open(row), Hit1_Close(row), 1)) Disarm_Past(row, Hit1_Close(row));
    if (p.Pos_Y < 0) {
        Camera_Jolt = 1;
        Shot_Object& smoke = Spawn_Smoke(row, Smoke_Mesh_Pool, 1);
        smoke.Shot_X = p.Pos_X + static_cast<float>(p.Facing) * 200;
        Play_Se(10);
        p.Super_Flash = 0;
        Land(row, 0.005f);
    }
}

// O_D_5: 37 frames of rush; a contact the fight update leaves in the phase turns into S_ATT_1 in power
// mode.
void Power_Rush(int row)
{
    Power_Rush_Step(row, [](int r) { Arm_Hit_Window(r); });
}

void Spawn_Beam(int row)
{
    const Player_Slot& p = Player[row];
    Shot_Object& s = Spawn_Shot(row, Beam_Slot, Hand_Point);
    s.Shot_X += static_cast<float>(p.Facing) * 100;
    s.Shot_Fade = 4;
    s.Shot_Pulse = 0;
    s.Shot_Growth = 4;
    s.Half_W = 0;
    s.Half_H = 0;
    s.Angle = p.Facing == 1 ? 2.2689280f : 0.6981317f;
    s.Shot_Tilt = 0;
    s.Speed = 0;
    s.Guard = 2;
    s.Damage = 100;
    s.Chip = 30.0f;
    s.Launch = 1;
    s.Hit_Stop_Ms = 200;
    s.Aura = 0;
    s.Aura_Type = 2;
    s.No_Gauge = 1;
    s.Knock = 3.0f;
    s.Straight = 0;
    s.Shot_Count = 0;
    s.Beam_Pause = 0;
}

// O_D_6: the beam sweeps from Motion_Pos 2.0 until 3.0 is first reached, then stands 10 more frames.
void Sweeping_Beam(int row)
{
    Player_Slot& p = Player[row];
    int& frames = Gauge_Count_27[row];
    switch (p.Motion_Phase) {
    case 0:
        p.Invuln_Flag = 1;
        if (Phase_Advance(row, 0.02f, 0.05f, 1.0f, 1)) {
            p.Super_Flash = 0;
            Spawn_Beam(row);
            frames = 10;
        }
        break;
    case 1:
        if (p.Motion_Pos >= 2.0f && frames == 10)
            Shot_Pool[row][Beam_Slot].Angle -= static_cast<float>(p.Facing) * (p.Motion_Pos * 0.15f);
        Clock_Step(row, 0.02f, 0.012f);
        if (p.Motion_Pos >= 3.0f) {
            p.Motion_Pos = 3.0f;
            p.Motion_Speed = 0;
            frames -= 1;
            if (frames < 0) {
                p.Motion_Phase = 2;
                p.Invuln_Flag = 0;
                Shot_Pool[row][Beam_Slot].Shot_State = 0;
            }
        }
        break;
    case 2:
        Clear_Window(row);
        if (Phase_Clamp(row, 0.02f, 0.012f, 4.0f)) End_Move(row);
        break;
    default:
        break;
    }
}

} // namespace

int Char_Action_27(int row)
{
    switch (Player[row].Action) {
    case SP_1: case SP_2: case SP_3: Projectile(row); break;
    case SP_4: Leaping_Attack(row); break;
    case SP_5: Jumping_Attack(row); break;
    case SP_6: Quick_Strike(row); break;
    case SP_7: case SP_8: case SP_9: Far_Blast(row); break;
    case SP_10: Stance_Change(row); break;
    case SP_11: case SP_12: Dashing_Strike(row); break;
    case SP_13: Wind_Up_Strike(row); break;
    case SP_14: case SP_15: case SP_16: Height_Jump(row); break;
    case SP_17: Command_Grab(row); break;
    case SP_19: case SP_20: Step_Back_Strike(row); break;
    case O_D_1: Rising_Multi_Hit(row); break;
    case O_D_3: Run_Through(row); break;
    case O_D_4: Dive(row); break;
    case O_D_5: Power_Rush(row); break;
    case O_D_6: Sweeping_Beam(row); break;
    default: break;
    }
    return 1;
}
