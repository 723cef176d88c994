// Character 9: projectiles from the body, and a trap that stays where it is set and, once ready, fires
// a second shot when the row fires; gauge: a rocking rush with a burst of light at every turn.
#include "characters/characters.h"
#include "characters/move_framework.h"

#include "models/models.h"
#include "platform/platform.h"

int Rock_Frames_09[2];
int Rock_Ticks_09[2];

namespace {

constexpr int Root_Point = 0;
constexpr int Hand_Point = 8;
constexpr int Trap_Slot = 2;

// The fields every shot of this character shares: a ring that grows from nothing and launches.
void Ring(Shot_Object& s, float damage, float chip, int straight)
{
    s.Shot_Fade = 1;
    s.Shot_Pulse = 0;
    s.Shot_Growth = 4;
    s.Speed = 0;
    s.Guard = 2;
    s.Damage = damage;
    s.Chip = chip;
    s.Launch = 1;
    s.Hit_Stop_Ms = 100;
    s.Aura = 0;
    s.Aura_Type = 2;
    s.Knock = 1.8f;
    s.Straight = straight;
}

// SP_1 into slot 0, SP_2 (a taller ring) into slot 1.
void Body_Shot(int row)
{
    const bool tall = Player[row].Action == SP_2;
    Shot_Object& s = Spawn_Shot(row, tall ? 1 : 0, Root_Point);
    s.Half_W = 0;
    s.Half_H = tall ? 300.0f : 0.0f;
    Ring(s, 35, 3, 1);
}

// The trap is ready once it has rolled out all its turns: its turn limit is below its count.
bool Trap_Ready(int row)
{
    const Shot_Object& trap = Shot_Pool[row][Trap_Slot];
    return trap.Shot_State == -1 && trap.Shot_Count_Max < trap.Shot_Count;
}

void Trap_Shot(int row)
{
    const Player_Slot& p = Player[row];
    const bool tall = p.Action == SP_2;
    const Shot_Object& trap = Shot_Pool[row][Trap_Slot];
    Shot_Object& s = Shot_Pool[row][tall ? 4 : 3];
    s.Shot_State = 1;
    s.Shooter = p.Table_Char;
    s.Dir = p.Facing;
    s.Shot_X = trap.Shot_X;
    s.Shot_Y = trap.Shot_Y;
    s.Shot_Z = 0;
    s.Half_W = 0;
    s.Half_H = tall ? 300.0f : 0.0f;
    Ring(s, 25, 2, 0);
}

void Projectile(int row)
{
    Player_Slot& p = Player[row];
    const bool tall = p.Action == SP_2;
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0.04f, tall ? 0.02f : 0.005f, 1.0f, 1)) {
            Play_Se(33);
            Body_Shot(row);
            p.Hit_State = 0;
        }
        break;
    case 1:
        // Only the return's first frame asks the trap.
        if (p.Motion_Pos == 1.0f && Trap_Ready(row)) {
            Play_Se(33);
            Trap_Shot(row);
        }
        if (Phase_Return(row, 0.005f, tall ? 0.002f : 0.001f)) End_Move(row);
        break;
    default:
        break;
    }
}

// The preview at the hand while charging (state -2), or the placed trap (state -1) with its turns
// by variant; either overwrites the trap slot.
void Trap_Object(int row, bool placed)
{
    const Player_Slot& p = Player[row];
    Shot_Object& s = Spawn_Shot(row, Trap_Slot, Hand_Point);
    if (placed) {
        s.Shot_State = -1;
        s.Shot_Y = 280;
        s.Shot_Count_Max = p.Action - SP_3 + 1;
    } else {
        s.Shot_State = -2;
        s.Shot_X += 100.0f * static_cast<float>(p.Facing);
        s.Shot_Y -= 330;
        s.Shot_Count_Max = -1;
    }
    s.Half_W = 0;
    s.Half_H = 0;
    s.Angle = 0;
    s.Shot_Count = 0;
    Ring(s, 35, 3, 0);
}

void Trap(int row)
{
    Player_Slot& p = Player[row];
    if (p.Motion_Phase == 0) {
        Phase_Advance(row, 0.08f, 0, 3.0f, 1);
        if (p.Motion_Pos >= 1.0f && p.Motion_Pos <= 2.0f) Trap_Object(row, false);
        if (p.Motion_Phase == 0) return;
    }
    if (p.Motion_Phase == 1) {
        if (Phase_Advance(row, 0.04f, 0.05f, 4.0f, 2)) {
            Play_Se(2);
            Trap_Object(row, true);
            p.Hit_State = 0;
        }
    } else if (p.Motion_Phase == 2) {
        if (Phase_Clamp(row, 0.005f, 0.001f, 5.0f)) End_Move(row);
    }
}

// A short light in slot 0 at the body, dying from the start.
void Burst(int row)
{
    const Player_Slot& p = Player[row];
    Shot_Object& s = Shot_Pool[row][0];
    s.Shot_State = 100;
    s.Dir = p.Facing;
    s.Shot_X = Bone_World[row][Root_Point].m[3][0];
    s.Shot_Y = Bone_World[row][Root_Point].m[3][1];
    s.Shooter = p.Table_Char;
    s.Shot_Z = p.Pos_Z;
    s.Shot_Fade = 1;
    s.Shot_Pulse = 0;
    s.Shot_Growth = 4;
}

// Five frames make a tick; after five ticks (25 rocking frames) the rush goes into its return. The
// rest of the frame runs in the phase it began in.
void Rock_Count(int row)
{
    Player_Slot& p = Player[row];
    Rock_Frames_09[row] -= 1;
    if (Rock_Frames_09[row] > 0) return;
    Rock_Frames_09[row] = 5;
    Rock_Ticks_09[row] -= 1;
    if (Rock_Ticks_09[row] > 0) return;
    p.Motion_Speed = 0;
    p.Motion_Pos = 1.0f;
    p.Motion_Phase = 3;
    p.Hit_State = 1;
    Play_Se(33);
    Burst(row);
}

// The motion swings four frames forward and four back; every turn re-arms the hit.
void Rocking_Rush(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0.05f, 0.01f, 1.0f, 1)) {
            Play_Se(33);
            Rock_Frames_09[row] = 5;
            Rock_Ticks_09[row] = 5;
            Burst(row);
        }
        Dash_Step(row, 20);
        break;
    case 1:
        Rock_Count(row);
        Phase_Advance(row, 0.2f, 0.075f, 2.0f, 2);
        Dash_Step(row, 100);
        Arm_Window(row, 1);
        break;
    case 2:
        Rock_Count(row);
        if (Phase_Return(row, 0.2f, 0.075f, 1.0f)) {
            p.Motion_Speed = 0;
            p.Motion_Pos = 1.0f;
            p.Motion_Phase = 1;
            p.Hit_State = 1;
            Play_Se(33);
            Burst(row);
        }
        Dash_Step(row, 100);
        Arm_Window(row, 1);
        break;
    case 3:
        Dash_Step(row, 10);
        Clear_Window(row);
        if (Phase_Return(row, 0, 0.008f)) End_Move(row);
        break;
    default:
        break;
    }
}

} // namespace

int Char_Action_09(int row)
{
    switch (Player[row].Action) {
    case SP_1: case SP_2: Projectile(row); break;
    case SP_3: case SP_4: case SP_5: Trap(row); break;
    case O_D_1: Rocking_Rush(row); break;
    default: break;
    }
    return 1;
}
