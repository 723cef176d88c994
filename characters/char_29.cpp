// Character 29: an armoured charge that leaves smoke behind, an invulnerable lunge, and a gauge charge
// held at the hand and then let go as a fast projectile.
#include "characters/characters.h"
#include "characters/move_framework.h"

#include "models/models.h"
#include "platform/platform.h"

int Charge_Left_29[2];

namespace {

constexpr int Hand_Point = 8;
constexpr int Charge_Slot = 0;

// SP_1: armoured until its recovery; the charge runs 8 frames at 150 a frame, or stops at contact.
void Armoured_Charge(int row)
{
    Player_Slot& p = Player[row];
    int& left = Charge_Left_29[row];
    p.Armour = 1;
    switch (p.Motion_Phase) {
    case 0:
        if (p.Motion_Pos == 0) {
            p.Air_Phase = 100;
            left = 8;
        }
        if (Phase_Advance(row, 0.04f, 0.02f, 1.0f, 1)) {
            Play_Se(10);
            Camera_Jolt = 1;
        }
        break;
    case 1:
        Spawn_Smoke_Free(row);
        Dash_Step(row, 150);
        // The bound is met every frame: the clock stands at 1.0 while the count runs down.
        Phase_Advance(row, 0.04f, 0.1f, 1.0f, 1);
        left -= 1;
        if (left <= 0) p.Motion_Phase = 2;
        if (p.Hit_State == 4) {
            p.Motion_Speed = 0;
            p.Motion_Pos = 1.0f;
            p.Motion_Phase = 2;
        }
        Arm_Hit_Window(row);
        break;
    case 2:
        if (p.Motion_Pos == 1.0f) p.Air_Phase = 0;
        p.Armour = 0;
        Clear_Window(row);
        if (Phase_Return(row, 0, 0.007f)) End_Move(row);
        break;
    default:
        break;
    }
}

// SP_2: invulnerable until 2.0 of its lunge; it lunges again while a count left by SP_1 lasts.
void Invulnerable_Lunge(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        Dash_Step(row, 10);
        p.Invuln_Flag = 1;
        if (Phase_Advance(row, 0.04f, 0.02f, 1.0f, 1)) {
            Play_Se(10);
            Camera_Jolt = 1;
        }
        break;
    case 1:
        Dash_Step(row, 50);
        if (Phase_Advance(row, 0.04f, 0.1f, 3.0f, 1)) {
            Charge_Left_29[row] -= 1;
            if (Charge_Left_29[row] <= 0) p.Motion_Phase = 2;
        }
        if (p.Hit_State == 4) {
            p.Motion_Speed = 0;
            p.Motion_Pos = 3.0f;
            p.Motion_Phase = 2;
        }
        // After the contact test, so that a lunge cut short at 3.0 does not stay invulnerable.
        if (p.Motion_Pos >= 2.0f) p.Invuln_Flag = 0;
        Arm_Hit_Window(row);
        break;
    case 2:
        p.Armour = 0;
        Clear_Window(row);
        if (Phase_Clamp(row, 0, 0.008f, 4.0f)) {
            p.Air_Phase = 0;
            End_Move(row);
        }
        break;
    default:
        break;
    }
}

// The charge at the hand: it sits in the dying state while it sinks with the hand, and does not fly.
void Place_Charge(int row)
{
    Shot_Object& s = Spawn_Shot(row, Charge_Slot, Hand_Point);
    s.Shot_State = 101;
    s.Shot_Y -= 50;
    s.Shot_Fade = 4;
    s.Shot_Pulse = 0;
    s.Shot_Growth = 4;
    s.Half_W = 300;
    s.Half_H = 300;
    s.Speed = 0;
    s.Guard = 2;
    s.Damage = 60;
    s.Chip = 10;
    s.Launch = 1;
    s.Hit_Stop_Ms = 300;
    s.Aura = 0;
    s.Aura_Type = 2;
    s.Knock = 1.2f;
    s.Straight = 0;
    s.Clash_Kind = 1;
    s.Hits_Left = 0;
    s.Shot_Count = 31;
    s.No_Gauge = 1;
    s.Shot_Alpha = 1.0f;
}

// The release from where the charge stands: fast, larger and straight.
void Release_Charge(int row)
{
    const Player_Slot& p = Player[row];
    Shot_Object& s = Shot_Pool[row][Charge_Slot];
    s.Shot_State = 1;
    s.Shot_Z = p.Pos_Z;
    s.Shooter = p.Table_Char;
    s.Dir = p.Facing;
    s.Half_W = 330;
    s.Half_H = 330;
    s.Speed = 150;
    s.Chip = 15;
    s.Aura = 1;
    s.Aura_Type = 1;
    s.Knock = 4.0f;
    s.Straight = 1;
}

void Charge_Release(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0.05f, 0.01f, 1.0f, 1)) Place_Charge(row);
        break;
    case 1: {
        Shot_Pool[row][Charge_Slot].Shot_Y -= 50;
        if (Phase_Advance(row, 0.05f, 0.05f, 3.0f, 2)) {
            Play_Se(10);
            Release_Charge(row);
            Camera_Jolt = 1;
        }
        const float open = Hit1_Open(row), close = Hit1_Close(row);
        if (!Arm_In_Window(row, open, close, 1)) Disarm_Past(row, close);
        break;
    }
    case 2:
        Clear_Window(row);
        if (Phase_Clamp(row, 0, 0.007f, 4.0f)) End_Move(row);
        break;
    default:
        break;
    }
}

} // namespace

int Char_Action_29(int row)
{
    switch (Player[row].Action) {
    case SP_1: Armoured_Charge(row); break;
    case SP_2: Invulnerable_Lunge(row); break;
    case O_D_1: Charge_Release(row); break;
    default: break;
    }
    return 1;
}
