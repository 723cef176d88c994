// Character 44: ground blasts at three distances, fired from a supply of 11 charges and repeated while
// the move's button is held; a reload; two jumping attacks; gauge: an advance that, once it connects,
// fires screen-wide blasts until the supply is spent and then reloads for free.
#include "characters/characters.h"
#include "characters/move_framework.h"

#include "platform/platform.h"

int Repeats_44[2];

namespace {

constexpr int Full_Supply = 11;
constexpr int Blast_Slot = 0;
constexpr int Volley_Slot = 1;

// One charge fired: an empty supply only clicks.
bool Spend_Charge(int row)
{
    Player_Slot& p = Player[row];
    if (p.Action_Count_44 < 1) {
        Play_Se(23);
        return false;
    }
    p.Action_Count_44 -= 1;
    Play_Se(21);
    Play_Se(21);
    return true;
}

float Blast_Reach(int action)
{
    switch (action) {
    case SP_1: return 500;
    case SP_2: return 1100;
    default: return 1700;
    }
}

void Fire_Blast(int row)
{
    const Player_Slot& p = Player[row];
    if (!Spend_Charge(row)) return;
    Shot_Object& s = Spawn_Shot_Ahead(row, Blast_Slot, Blast_Reach(p.Action));
    s.Shot_Y = 50;
    s.Shot_Fade = 7;
    s.Shot_Pulse = 0;
    s.Shot_Growth = 7;
    s.Half_W = 400;
    s.Half_H = 300;
    s.Speed = 0;
    s.Guard = 2;
    s.Damage = 23;
    s.Chip = 2;
    s.Launch = 0;
    s.Hit_Stop_Ms = 100;
    s.Aura = 0;
    s.Aura_Type = 2;
    s.Knock = 1;
    s.Straight = 1;
    s.Shot_Alpha = 1;
}

// A blast goes off one frame after its spawn.
void Set_Off(int row, int slot)
{
    Shot_Object& s = Shot_Pool[row][slot];
    if (s.Shot_State == 1) s.Shot_State = 100;
}

// The button of SP_1, SP_2 and SP_3 held repeats the blast; the computer always repeats.
bool Repeat_Held(int row)
{
    return Cpu_Flag[row] == 1 || Held_Button(row, Player[row].Action - SP_1);
}

void Blast(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0.01f, 0.0075f, 1.0f, 1)) {
            Fire_Blast(row);
            p.Hit_State = 0;
            Repeats_44[row] = 0;
        }
        break;
    case 1:
        Set_Off(row, Blast_Slot);
        Phase_Advance(row, 0.3f, 0, 2.0f, 2);
        break;
    case 2:
        if (Phase_Return(row, 0.2f, 0, 1.0f)) {
            p.Motion_Speed = 0;
            p.Motion_Pos = 1.0f;
            p.Motion_Phase = 3;
            if (Repeats_44[row] < 2 && Repeat_Held(row)) {
                p.Motion_Phase = 1;
                Repeats_44[row] += 1;
                Fire_Blast(row);
            }
        }
        break;
    case 3:
        if (Phase_Return(row, 0.01f, 0.004f)) End_Move(row);
        break;
    default:
        break;
    }
}

void Reload(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0.01f, 0.01f, 2.0f, 1)) {
            Play_Se(23);
            p.Action_Count_44 = Full_Supply;
            p.Hit_State = 0;
        }
        break;
    case 1:
        if (Phase_Clamp(row, 0.03f, 0.002f, 3.0f)) End_Move(row);
        break;
    default:
        break;
    }
}

// SP_5 (short) and SP_6 (long): any invulnerability from the start ends when the hit arms.
void Jump_Attack(int row)
{
    Player_Slot& p = Player[row];
    const bool long_jump = p.Action == SP_6;
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, long_jump ? 0.05f : 0.07f, 0.01f, 1.0f, 1)) {
            // The short jump's speed is the single-precision value just above 30.
            p.Vert_Speed = long_jump ? 50.0f : 30.000002f;
            p.Air_Phase = 100;
        }
        break;
    case 1:
        Phase_Clamp(row, 0.05f, 0.01f, 2.0f);
        Dash_Step(row, long_jump ? 80.0f : 40.0f);
        if (Air_Step_Rise(row, 10.0f, 0.9090909f)) {
            p.Motion_Phase = 2;
            p.Motion_Speed = 0;
            p.Motion_Pos = 2.0f;
        }
        if (Arm_Hit_Window(row)) p.Invuln_Flag = 0;
        break;
    case 2:
        Phase_Clamp(row, 0.04f, 0.005f, 3.0f);
        Air_Fall(row);
        Clear_Window(row);
        if (p.Pos_Y < 0) {
            p.Pos_Y = 0;
            p.Air_Phase = 0;
            p.Motion_Speed = 0;
            p.Motion_Phase = 3;
        }
        break;
    case 3:
        if (Phase_Clamp(row, 0.01f, 0.008f, 4.0f)) End_Move(row);
        break;
    default:
        break;
    }
}

// One step of the volley: the next screen-wide blast, or the free reload and the end once the supply
// is spent.
void Volley_Step(int row)
{
    Player_Slot& p = Player[row];
    p.Motion_Speed = 0;
    p.Motion_Pos = 4.0f;
    p.Motion_Phase = 4;
    if (p.Action_Count_44 < 1) {
        p.Motion_Phase = 6;
        p.Action_Count_44 = Full_Supply;
        return;
    }
    Spend_Charge(row);
    Shot_Object& s = Spawn_Shot_Ahead(row, Volley_Slot, 0);
    s.Shot_Fade = 7;
    s.Shot_Pulse = 0;
    s.Shot_Growth = 7;
    s.Half_W = 10000;
    s.Half_H = 10000;
    s.Speed = 0;
    s.Guard = 2;
    s.Damage = 14;
    s.Chip = 1;
    s.Launch = 1;
    s.Hit_Stop_Ms = 100;
    s.Aura = 0;
    s.Aura_Type = 2;
    s.Knock = 2;
    s.Straight = 0;
    s.Clash_Kind = 1;
    s.No_Gauge = 1;
    s.Hold_Frames = 8;
    s.Shot_Alpha = 1;
}

void Advance_And_Volley(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        p.Od_Connected = 0;
        Phase_Advance(row, 0.05f, 0.01f, 1.0f, 1);
        break;
    case 1:
        Dash_Step(row, 40);
        if (Phase_Advance(row, 0.08f, 0.01f, 3.0f, p.Od_Connected == 1 ? 3 : 2)) p.Super_Flash = 0;
        Arm_Hit_Window(row);
        break;
    case 2:
        Clear_Window(row);
        if (Phase_Return(row, 0.01f, 0.008f)) End_Move(row);
        break;
    case 3:
        if (p.Motion_Pos == 3.0f) p.Action_Count_44 = Full_Supply;
        Clear_Window(row);
        if (Phase_Clamp(row, 0.04f, 0.01f, 4.0f)) Volley_Step(row);
        break;
    case 4:
        // The volley fires into its own slot, so that is the one set off.
        Set_Off(row, Volley_Slot);
        Phase_Advance(row, 0.3f, 0, 5.0f, 5);
        break;
    case 5:
        if (Phase_Return(row, 0.3f, 0, 4.0f)) Volley_Step(row);
        break;
    case 6:
        Clear_Window(row);
        if (Phase_Clamp(row, 0, 0.002f, 6.0f)) End_Move(row);
        break;
    default:
        break;
    }
}

} // namespace

int Char_Action_44(int row)
{
    Player_Slot& p = Player[row];
    // A computer row reloads instead of firing empty.
    if (Cpu_Flag[row] == 1 && p.Action >= SP_1 && p.Action <= SP_3 && p.Action_Count_44 < 1 &&
        p.Motion_Phase == 0 && p.Motion_Pos == 0)
        p.Action = SP_4;
    switch (p.Action) {
    case SP_1: case SP_2: case SP_3: Blast(row); break;
    case SP_4: Reload(row); break;
    case SP_5: case SP_6: Jump_Attack(row); break;
    case O_D_1: Advance_And_Volley(row); break;
    default: break;
    }
    return 1;
}
