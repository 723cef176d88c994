// Character 33: two counter stances, one against blows guarded standing and one against blows guarded
// crouching; when the contact stage finds the stance struck it puts it into phase 3, and the row dashes
// through with its counter. Gauge: two large projectiles, one after the other.
#include "characters/characters.h"
#include "characters/move_framework.h"

#include "platform/platform.h"

#include <numbers>

int Stance_Left_33[2];

namespace {

constexpr int Weapon_Point = 22;

void End_Grounded(int row)
{
    Player[row].Air_Phase = 0;
    End_Move(row);
}

// SP_1 and SP_2: which blows the stance answers is the contact stage's; the stance itself never hits.
void Counter_Stance(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0.04f, 0.05f, 1.0f, 1)) Stance_Left_33[row] = 14;
        break;
    case 1:
        if (--Stance_Left_33[row] <= 0) {
            p.Motion_Speed = 0;
            p.Motion_Pos = 1.0f;
            p.Motion_Phase = 2;
        }
        break;
    case 2:
        if (Phase_Return(row, 0.04f, 0.0001f)) End_Grounded(row);
        break;
    case 3: {
        // The counter dash: still invulnerable from the catch, so it passes through what it meets.
        const int crossed = Phase_Advance(row, 0.08f, 0.07f, 3.0f, 4);
        p.Trail_Mode = 1;
        p.Trail_Step = 3.0f;
        p.Trail_Bone = Weapon_Point;
        p.Trail_Tex_Angle = std::numbers::pi_v<float>;
        p.Pass_Flag = 1;
        Dash_Step(row, 120);
        if (crossed) {
            Play_Se(10);
            Play_Se(10);
            Camera_Jolt = 1;
            p.Pass_Flag = 0;
        }
        if (Arm_Hit_Window(row)) p.Hit_Mark = 0;
        break;
    }
    case 4:
        Clear_Window(row);
        p.Invuln_Flag = 0;
        p.Hit_Mark = 0;
        if (Phase_Clamp(row, 0, 0.001f, 4.0f)) End_Grounded(row);
        break;
    default:
        break;
    }
}

void Large_Shot(int row, int slot, float gauge, float damage)
{
    Player_Slot& p = Player[row];
    Play_Se(4);
    Shot_Object& s = Spawn_Shot_Ahead(row, slot, 200);
    s.Shot_Y = 630;
    s.Shot_Fade = 10;
    s.Shot_Pulse = 0;
    s.Shot_Growth = 7;
    s.Half_W = 500;
    s.Half_H = 800;
    s.Speed = 100;
    s.Guard = 2;
    s.Launch = 1;
    s.Hit_Stop_Ms = 300;
    s.Aura = 0;
    s.Knock = 2.4f;
    s.Clash_Kind = 1;
    s.No_Gauge = 1;
    s.Straight = 1;
    s.Damage = gauge;
    s.Chip = damage;
    p.Super_Flash = 0;
    p.Hit_State = 0;
}

void Double_Shot(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0.04f, 0.04f, 1.0f, 1)) Large_Shot(row, 0, 60, 10);
        break;
    case 1:
        if (Phase_Advance(row, 0.04f, 0.04f, 3.0f, 2)) Large_Shot(row, 1, 70, 20);
        break;
    case 2:
        if (Phase_Clamp(row, 0.005f, 0.001f, 4.0f)) End_Move(row);
        break;
    default:
        break;
    }
}

} // namespace

int Char_Action_33(int row)
{
    switch (Player[row].Action) {
    case SP_1: case SP_2: Counter_Stance(row); break;
    case O_D_1: Double_Shot(row); break;
    default: break;
    }
    return 1;
}
