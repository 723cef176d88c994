// Character 31: dashing strikes that leave smoke, a quick strike, a stance that swallows a projectile
// and answers it, a blast from the body, an advance that turns blows into gauge and a two-hit strike;
// gauge: two shots from the body at once. The stances' catches are the contact stage's: this routine
// plays their phases and fires the answer once the catch has put the stance into phase 3.
#include "characters/characters.h"
#include "characters/move_framework.h"

#include "platform/platform.h"

int Stance_Left_31[2];

namespace {

constexpr int Right_Hand = 7;
constexpr int Left_Hand = 8;

void End_Grounded(int row)
{
    End_Move(row);
    Player[row].Air_Phase = 0;
}

// The fields the twin shot and the stance's answer share. Its angle is this shooter's own, in degrees.
void Straight_Shot(Shot_Object& s, float angle, int straight)
{
    s.Shot_Fade = 4;
    s.Shot_Pulse = 0;
    s.Shot_Growth = 4;
    s.Half_W = 350;
    s.Half_H = 300;
    s.Angle = angle;
    s.Speed = 150;
    s.Shot_Count = 31;
    s.Guard = 2;
    s.Damage = 45;
    s.Chip = 5.0f;
    s.Launch = 1;
    s.Hit_Stop_Ms = 100;
    s.Aura = 0;
    s.Clash_Kind = 0;
    s.No_Gauge = 1;
    s.Knock = 1.2f;
    s.Straight = straight;
}

// SP_1 (long) and SP_2 (very long).
void Dashing_Strike(int row)
{
    Player_Slot& p = Player[row];
    const bool very_long = p.Action == SP_2;
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0.04f, 0.02f, 1.0f, 1)) Play_Se(10);
        break;
    case 1: {
        // The puff is left where the row stood before this frame's dash.
        const int crossed = Phase_Advance(row, 0.04f, very_long ? 0.055f : 0.075f, 2.0f, 2);
        Spawn_Smoke_Free(row);
        Dash_Step(row, very_long ? 140.0f : 80.0f);
        if (crossed) {
            Play_Se(10);
            Camera_Jolt = 1;
        }
        Arm_Hit_Window(row);
        break;
    }
    case 2:
        Clear_Window(row);
        if (Phase_Return(row, 0, very_long ? 0.0065f : 0.008f)) End_Move(row);
        break;
    default:
        break;
    }
}

void Quick_Strike(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0.04f, 0.055f, 1.0f, 1)) {
            Play_Se(10);
            Camera_Jolt = 1;
        }
        Arm_Hit_Window(row);
        break;
    case 1:
        Clear_Window(row);
        if (Phase_Clamp(row, 0, 0.0065f, 2.0f)) End_Move(row);
        break;
    default:
        break;
    }
}

// SP_4: the stance stands 14 frames at 1.0; phase 3 comes only from the contact stage's catch.
void Absorbing_Stance(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0.04f, 0.05f, 1.0f, 1)) Stance_Left_31[row] = 14;
        break;
    case 1:
        if (--Stance_Left_31[row] <= 0) {
            p.Motion_Speed = 0;
            p.Motion_Pos = 1.0f;
            p.Motion_Phase = 2;
        }
        break;
    case 2:
        if (Phase_Return(row, 0.04f, 0.0001f)) End_Grounded(row);
        break;
    case 3:
        if (p.Motion_Pos == 1.0f) {
            // The answer starts where the slot's last shot was; it is not placed at a body point.
            Shot_Object& s = Shot_Pool[row][2];
            s.Shot_State = 100;
            s.Shooter = p.Table_Char;
            s.Dir = p.Facing;
            s.Shot_Z = p.Pos_Z;
            Straight_Shot(s, 72.0f, 0);
            s.Shot_Alpha = 1.0f;
        }
        Phase_Advance(row, 0.04f, 0.07f, 2.0f, 4);
        break;
    case 4:
        Clear_Window(row);
        p.Invuln_Flag = 0;
        p.Hit_Mark = 0;
        if (Phase_Clamp(row, 0.04f, 0.001f, 3.0f)) End_Grounded(row);
        break;
    default:
        break;
    }
}

void Blast(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        Phase_Advance(row, 0.04f, 0.005f, 1.0f, 1);
        break;
    case 1:
        if (Phase_Advance(row, 0.04f, 0.04f, 3.0f, 2)) {
            Play_Se(10);
            Play_Se(4);
            Camera_Jolt = 1;
            Shot_Object& s = Spawn_Shot(row, 3, Right_Hand);
            s.Shot_Fade = 7;
            s.Shot_Pulse = 0;
            s.Shot_Growth = 7;
            s.Half_W = 200;
            s.Half_H = 200;
            s.Speed = 0;
            s.Guard = 2;
            s.Damage = 40;
            s.Chip = 4.0f;
            s.Launch = 1;
            s.Hit_Stop_Ms = 100;
            s.Aura = 0;
            s.Aura_Type = 2;
            s.Knock = 2.0f;
            s.Straight = 0;
            p.Hit_State = 0;
        }
        break;
    case 2:
        if (Phase_Clamp(row, 0.005f, 0.001f, 4.0f)) End_Move(row);
        break;
    default:
        break;
    }
}

// SP_6: no hit of its own; the contact stage turns what reaches it in phases 0 and 1 into gauge.
void Absorbing_Advance(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0: {
        const int crossed = Phase_Advance(row, 0.05f, 0.01f, 1.0f, 1);
        Dash_Step(row, 20);
        if (crossed) {
            Play_Se(10);
            Camera_Jolt = 1;
        }
        break;
    }
    case 1:
        Phase_Advance(row, 0.04f, 0.075f, 2.0f, 2);
        Dash_Step(row, 120);
        break;
    case 2:
        if (Phase_Clamp(row, 0, 0.016f, 3.0f)) End_Move(row);
        break;
    default:
        break;
    }
}

// SP_7: phase 0 goes straight on to phase 2, which re-arms for Hit2 on its first frame.
void Two_Hit_Strike(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        Phase_Advance(row, 0.04f, 0.02f, 1.0f, 2);
        Dash_Step(row, 20);
        Arm_Hit_Window(row);
        break;
    case 2:
        if (p.Motion_Pos == 1.0f) p.Hit_State = 1;
        Dash_Step(row, 20);
        Phase_Advance(row, 0.04f, 0.025f, 3.0f, 3);
        if (!Arm_In_Window(row, Hit2_Open(row), Hit2_Close(row))) Disarm_Past(row, Hit1_Close(row));
        break;
    case 3: {
        const int ended = Phase_Clamp(row, 0, 0.008f, 4.0f);
        Dash_Step(row, -5);
        Clear_Window(row);
        if (ended) End_Move(row);
        break;
    }
    default:
        break;
    }
}

void Twin_Shot(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0.04f, 0.01f, 1.0f, 1)) Play_Se(10);
        break;
    case 1:
        p.Super_Flash = 0;
        if (Phase_Advance(row, 0.1f, 0.04f, 2.0f, 2)) {
            Straight_Shot(Spawn_Shot(row, 0, Right_Hand), 0.0f, 1);
            Straight_Shot(Spawn_Shot(row, 1, Left_Hand), 36.0f, 1);
        }
        break;
    case 2:
        if (Phase_Clamp(row, 0.005f, 0.002f, 3.0f)) End_Move(row);
        break;
    default:
        break;
    }
}

} // namespace

int Char_Action_31(int row)
{
    switch (Player[row].Action) {
    case SP_1: case SP_2: Dashing_Strike(row); break;
    case SP_3: Quick_Strike(row); break;
    case SP_4: Absorbing_Stance(row); break;
    case SP_5: Blast(row); break;
    case SP_6: Absorbing_Advance(row); break;
    case SP_7: Two_Hit_Strike(row); break;
    case O_D_1: Twin_Shot(row); break;
    default: break;
    }
    return 1;
}
