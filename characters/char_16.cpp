// Character 16: a straight shot, a rising volley of ten shots, and the grown form: O_D_2 grows the row
// for a time, the fight update shrinks it back through SP_4 once the time is up, and while grown O_D_2
// becomes O_D_3, an armoured rush. The grown size lives in the row's loaded motions, which the growth
// switch rescales in place.
#include "characters/characters.h"
#include "characters/move_framework.h"

#include "platform/platform.h"

int Move_Count_16[2];

namespace {

// Which key of a motion the switch leaves at the other size: 1 keeps key 6 (O_D_2's growth plays from
// it), 2 puts key 5 at the grown size (SP_4's shrinking plays from it).
int Scale_Kind(int action, int caller, bool grow)
{
    if (caller == O_D_2) return action == O_D_2 ? 1 : action == SP_4 ? 2 : 0;
    if (grow) return action == O_D_2 ? 1 : 0;
    return action == SP_4 ? 2 : 0;
}

// Every loaded motion but O_D_3's grows or shrinks with the row.
void Growth_Switch(int row, int caller)
{
    Player_Slot& p = Player[row];
    const bool grow = p.Grown == 0;
    p.Grown = grow ? 1 : 0;
    for (int m = 0; m < Motion_Count; ++m) {
        Motion_Data* motion = Loaded_Motion(row, m);
        if (m == O_D_3 || motion == nullptr || motion->Loaded != 1) continue;
        const int kind = Scale_Kind(m, caller, grow);
        if (grow)
            Blend_Scale_Up(motion, kind);
        else
            Blend_Scale_Down(motion, kind);
    }
}

void Fill_Shot(Shot_Object& s, float power, float chip)
{
    s.Aura = 0;
    s.Aura_Type = 2;
    s.Guard = 2;
    s.Shot_Fade = 7;
    s.Shot_Pulse = 0;
    s.Shot_Growth = 7;
    s.Half_W = 350;
    s.Half_H = 300;
    s.Damage = power;
    s.Chip = chip;
    s.Knock = 1.2f;
    s.Hit_Stop_Ms = 100;
    s.Straight = 1;
    s.Shot_Alpha = 1.0f;
}

// The shot leaves at a fixed height, wherever the row is.
void Straight_Shot(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0.04f, 0.02f, 2.0f, 1)) {
            Play_Se(30);
            Shot_Object& s = Spawn_Shot_Ahead(row, 0, 100);
            s.Shot_Y = 500;
            Fill_Shot(s, 30, 3);
            s.Launch = 0;
            s.Speed = 50;
            p.Hit_State = 0;
        }
        break;
    case 1:
        if (Phase_Advance(row, 0.005f, 0.002f, 3.0f, 1)) End_Move(row);
        break;
    default:
        break;
    }
}

// Phase 1 replays itself once per shot, climbing all the while, into slots 10 to 19.
void Rising_Volley(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0.05f, 0.01f, 1.0f, 1)) {
            p.Air_Phase = 100;
            Move_Count_16[row] = 10;
        }
        break;
    case 1:
        p.Pos_Y += 25;
        if (Phase_Advance(row, 0.04f, 0.02f, 2.0f, 1)) {
            Play_Se(30);
            p.Super_Flash = 0;
            Shot_Object& s = Spawn_Shot_Ahead(row, Move_Count_16[row], 100);
            s.Shot_Y = p.Pos_Y + 500;
            Fill_Shot(s, 17, 1);
            s.Launch = 1;
            s.Speed = 60;
            s.No_Gauge = 1;
            p.Hit_State = 0;
            p.Motion_Pos = 1.0f;
            Move_Count_16[row] += 1;
            if (Move_Count_16[row] >= 20) {
                p.Motion_Pos = 2.0f;
                p.Motion_Phase = 2;
                p.Vert_Speed = 10;
            }
        }
        break;
    case 2:
        Phase_Clamp(row, 0.005f, 0.002f, 3.0f);
        Clear_Window(row);
        Air_Step_Fall(row, 0.007f);
        break;
    default:
        break;
    }
}

// Started by the fight update once the grown time is up: a held pose, the switch, then the shrinking.
void Shrink(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        p.No_Grab = 1;
        if (Phase_Advance(row, 0.25f, 0, 5.0f, 1)) {
            p.Hit_State = 0;
            Move_Count_16[row] = 40;
        }
        break;
    case 1:
        Move_Count_16[row] -= 1;
        if (Move_Count_16[row] <= 0) {
            Growth_Switch(row, SP_4);
            p.Motion_Speed = 0;
            p.Motion_Pos = 5.0f;
            p.Motion_Phase = 2;
        }
        break;
    case 2:
        if (Phase_Advance(row, 0.1f, 0, 6.0f, 2)) {
            p.No_Grab = 0;
            p.Invuln_Flag = 0;
            p.Air_Phase = 0;
            End_Move(row);
        }
        break;
    default:
        break;
    }
}

// It arms no window: Hit_State stays armed, never active, until phase 2 ends.
void Growth(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        p.No_Grab = 1;
        if (p.Motion_Pos == 0 && p.Grown == 1) {
            p.Invuln_Flag = 1;
            p.Action = O_D_3;
            break;
        }
        if (Phase_Advance(row, 0.05f, 0.01f, 1.0f, 1)) p.Super_Flash = 0;
        break;
    case 1:
        if (Phase_Advance(row, 0.08f, 0, 2.0f, 2)) {
            Play_Se(20);
            p.Invuln_Flag = 1;
            p.Air_Phase = 100;
        }
        break;
    case 2:
        if (Phase_Advance(row, 0.08f, 0, 4.0f, 3)) p.Hit_State = 0;
        break;
    case 3:
        if (Phase_Advance(row, 0.005f, 0.002f, 6.0f, 4)) Growth_Switch(row, O_D_2);
        break;
    case 4:
        if (Phase_Advance(row, 0.005f, 0.002f, 7.0f, 4)) {
            p.No_Grab = 0;
            p.Invuln_Flag = 0;
            p.Air_Phase = 0;
            p.Grow_Timer = Ms_To_Frame(10000);
            End_Move(row);
        }
        break;
    default:
        break;
    }
}

// Phase 1 sits at its bound and dashes until the rush connects or its frames run out. The row came
// here from O_D_2's first frame, which made it ungrabbable; the rush's end frees it again, as O_D_2's
// own end would.
void Grown_Rush(int row)
{
    Player_Slot& p = Player[row];
    p.Armour = 1;
    switch (p.Motion_Phase) {
    case 0:
        if (p.Motion_Pos == 0) {
            p.Super_Flash = 0;
            p.Air_Phase = 100;
            Move_Count_16[row] = 15;
        }
        if (Phase_Advance(row, 0.04f, 0.02f, 1.0f, 1)) {
            Play_Se(10);
            Camera_Jolt = 1;
        }
        break;
    case 1: {
        const int crossed = Phase_Clamp(row, 0.04f, 0.1f, 1.0f);
        Dash_Step(row, 180);
        if (crossed) {
            Move_Count_16[row] -= 1;
            if (Move_Count_16[row] <= 0) {
                p.Invuln_Flag = 0;
                p.Motion_Phase = 2;
            }
        }
        if (p.Hit_State == 4) {
            p.Invuln_Flag = 0;
            p.Motion_Phase = 2;
        }
        Arm_Hit_Window(row);
        break;
    }
    case 2:
        if (p.Motion_Pos == 1.0f) p.Air_Phase = 0;
        Clear_Window(row);
        if (Phase_Return(row, 0, 0.008f)) {
            p.Armour = 0;
            p.No_Grab = 0;
            End_Move(row);
        }
        break;
    default:
        break;
    }
}

} // namespace

int Char_Action_16(int row)
{
    switch (Player[row].Action) {
    case SP_1: Straight_Shot(row); break;
    case SP_4: Shrink(row); break;
    case O_D_1: Rising_Volley(row); break;
    case O_D_2: Growth(row); break;
    case O_D_3: Grown_Rush(row); break;
    default: break;
    }
    return 1;
}
