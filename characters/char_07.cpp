// Character 7: a projectile from the hand (SP_1's rises, SP_2's goes forward and down) and an
// advancing flurry of five cycles with two hits each.
#include "characters/characters.h"
#include "characters/move_framework.h"

#include "platform/platform.h"

int Cycle_Count_07[2];

namespace {

constexpr int Hand_Point = 8;

void Win_Pose(int row)
{
    Win_Hold_Start(row);
    if (Phase_Advance(row, 0.03f, 0, 2.0f, 0)) Win_Hold_Count(row);
}

void Fire(int row)
{
    Player_Slot& p = Player[row];
    Shot_Object& s = Spawn_Shot(row, 0, Hand_Point);
    s.Shot_Fade = 7;
    s.Shot_Pulse = 0;
    s.Shot_Growth = 7;
    s.Half_W = 200;
    s.Half_H = 200;
    // The mover lowers the shot by its speed: SP_1's negative speed makes it rise.
    s.Speed = p.Action == SP_1 ? -30.0f : 50.0f;
    s.Guard = 2;
    s.Damage = 30;
    s.Chip = 3;
    s.Launch = 0;
    s.Hit_Stop_Ms = 100;
    s.Aura = 0;
    s.Aura_Type = 2;
    s.Knock = 1.2f;
    s.Straight = 0;
    p.Hit_State = 0;
}

void Projectile(int row)
{
    Player_Slot& p = Player[row];
    // Phase 1 goes on in the frame phase 0 ends.
    if (p.Motion_Phase == 0) Phase_Advance(row, 0.03f, 0.01f, 1.0f, 1);
    if (p.Motion_Phase == 1) {
        if (Phase_Advance(row, 0.1f, 0.1f, 2.0f, 2)) {
            Play_Se(4);
            Fire(row);
        }
    } else if (p.Motion_Phase == 2) {
        if (Phase_Clamp(row, 0.03f, 0.001f, 3.0f)) End_Move(row);
    }
}

// Each cycle runs the clock from 1.0 to 5.0; the hit is re-armed between its two windows, so each can
// land once even after the other did.
void Flurry(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0.04f, 0.05f, 2.0f, 1)) {
            p.Motion_Pos = 1.0f;
            p.Hit_State = 1;
            Cycle_Count_07[row] = 5;
            Arm_Window(row, 1);
        } else {
            Clear_Window(row);
        }
        break;
    case 1:
        Dash_Step(row, 30);
        Clock_Step(row, 0.3f, 0);
        if (p.Motion_Pos >= 5.0f) {
            p.Motion_Speed = 0;
            p.Motion_Pos = 1.0f;
            Cycle_Count_07[row] -= 1;
            if (Cycle_Count_07[row] <= 0) p.Motion_Phase = 2;
        }
        if (!Arm_In_Window(row, 2.8f, 3.1f, 1) && !Arm_In_Window(row, 4.9f, 5.0f, 1)) p.Hit_State = 1;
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

int Char_Action_07(int row)
{
    switch (Player[row].Action) {
    case WIN_0: Win_Pose(row); break;
    case SP_1: case SP_2: Projectile(row); break;
    case O_D_1: Flurry(row); break;
    default: break;
    }
    return 1;
}
