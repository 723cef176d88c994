// Character 19: two dashing strikes, two strikes that hop backward, two air dashes with one strike, a
// flying two-hit kick, a rising rush of three hits, and a projectile the player steers.
#include "characters/characters.h"
#include "characters/move_framework.h"

#include "platform/platform.h"

int Dash_Frames_19[2];
int Rush_Step_19[2];

namespace {

void Dashing_Strike(int row)
{
    Player_Slot& p = Player[row];
    const bool longer = p.Action == SP_2;
    switch (p.Motion_Phase) {
    case 0:
        Dash_Step(row, longer ? 65.0f : 45.0f);
        Phase_Advance(row, longer ? 0.065f : 0.085f, 0, 1.0f, 1);
        break;
    case 1: {
        const int crossed = Phase_Advance(row, 0.1f, 0.25f, 2.0f, 2);
        Dash_Step(row, longer ? 30.0f : 20.0f);
        if (crossed) {
            Play_Se(10);
            Camera_Jolt = 1;
        }
        Arm_Hit_Window(row);
        break;
    }
    case 2:
        Clear_Window(row);
        if (Phase_Advance(row, 0, 0.008f, 3.0f, 2)) End_Move(row);
        break;
    default:
        break;
    }
}

// The hop backward runs only between 1.8 and 3.5 of the motion.
void Hop_Back_Strike(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0.085f, 0, 1.0f, 1)) p.Air_Phase = 100;
        break;
    case 1: {
        const int crossed = Phase_Advance(row, 0.1f, 0, 4.0f, 2);
        if (p.Motion_Pos >= 1.8f && p.Motion_Pos <= 3.5f) Dash_Step(row, p.Action == SP_4 ? -50.0f : -25.0f);
        if (crossed) p.Air_Phase = 0;
        Arm_Hit_Window(row);
        break;
    }
    case 2:
        Clear_Window(row);
        if (Phase_Advance(row, 0, 0.01f, 5.0f, 2)) End_Move(row);
        break;
    default:
        break;
    }
}

// The dash holds its motion at 2.0 for the held frames plus one, its window open on each, then falls.
void Air_Dash(int row)
{
    Player_Slot& p = Player[row];
    const bool faster = p.Action == SP_6;
    switch (p.Motion_Phase) {
    case 0:
        p.Air_Phase = 100;
        if (Phase_Advance(row, 0.085f, 0, 1.0f, 1)) Dash_Frames_19[row] = faster ? 18 : 12;
        break;
    case 1: {
        const int held = Phase_Clamp(row, 0.1f, 0.25f, 2.0f);
        Dash_Step(row, faster ? 115.0f : 60.0f);
        if (held) {
            Dash_Frames_19[row] -= 1;
            if (Dash_Frames_19[row] < 0) {
                p.Motion_Phase = 2;
                p.Vert_Speed = 10;
            }
        }
        Arm_Hit_Window(row);
        break;
    }
    case 2:
        if (faster) Dash_Step(row, 15);
        Clear_Window(row);
        Clock_Step(row, 0, 0.008f);
        Air_Step_Fall(row, 0.008f);
        break;
    default:
        break;
    }
}

// The second kick is armed afresh at 3.0 and strikes inside Hit2's times.
void Flying_Kick(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        p.Air_Phase = 100;
        Dash_Step(row, 45);
        Phase_Advance(row, 0.1f, 0, 2.0f, 1);
        break;
    case 1:
        Phase_Advance(row, 0.1f, 0, 3.0f, 2);
        Dash_Step(row, 40);
        Arm_Hit_Window(row);
        break;
    case 2: {
        if (p.Motion_Pos == 3.0f) p.Hit_State = 1;
        const int crossed = Phase_Advance(row, 0.1f, 0, 4.0f, 3);
        Dash_Step(row, 35);
        if (crossed) p.Air_Phase = 0;
        if (!Arm_In_Window(row, Hit2_Open(row), Hit2_Close(row))) Disarm_Past(row, Hit1_Close(row));
        break;
    }
    case 3:
        p.Air_Phase = 0;
        Clear_Window(row);
        Phase_Advance(row, 0.12f, 0, 5.0f, 4);
        Dash_Step(row, 25);
        break;
    case 4:
        Clear_Window(row);
        if (Phase_Advance(row, 0, 0.015f, 6.0f, 4)) End_Move(row);
        break;
    default:
        break;
    }
}

// The climb and the dash of phases 1 to 3, before their clock steps.
void Climb(int row)
{
    Player[row].Pos_Y += static_cast<float>(Dash_Frames_19[row]);
    Dash_Step(row, static_cast<float>(Rush_Step_19[row]));
}

// The rush's windows have no upper bound and no clearing part; their thresholds are compared in double.
// Phases 2 and 3 re-arm on every frame past theirs, so the hit may be taken again on each.
void Rising_Rush(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        Dash_Step(row, 30);
        Dash_Frames_19[row] = 20;
        Rush_Step_19[row] = 40;
        if (Phase_Advance(row, 0.3f, 0.05f, 1.0f, 1)) {
            p.Vert_Speed = 75;
            p.Air_Phase = 100;
        }
        break;
    case 1:
        Climb(row);
        Phase_Advance(row, 0.1f, 0.005f, 2.0f, 2);
        if (p.Motion_Pos >= 1.8) Arm_Window(row, 1);
        break;
    case 2:
        if (p.Motion_Pos == 2.0f) p.Hit_State = 0;
        if (p.Motion_Pos >= 2.9) p.Hit_State = 1;
        Climb(row);
        Phase_Advance(row, 0.04f, 0.005f, 3.0f, 3);
        if (p.Motion_Pos >= 2.9) Arm_Window(row);
        break;
    case 3:
        if (p.Motion_Pos == 3.0f) p.Hit_State = 0;
        if (p.Motion_Pos >= 3.9) p.Hit_State = 1;
        Climb(row);
        if (Phase_Advance(row, 0.04f, 0.005f, 4.0f, 4)) p.Vert_Speed = 3;
        if (p.Motion_Pos >= 3.9) Arm_Window(row);
        break;
    case 4:
        Dash_Step(row, 15);
        Air_Fall(row);
        Phase_Clamp(row, 0.032f, 0, 5.0f);
        Clear_Window(row);
        Land(row, 0.007f);
        break;
    default:
        break;
    }
}

void Steered_Shot(int row)
{
    Player_Slot& p = Player[row];
    Shot_Object& s = Spawn_Shot(row, 0, 7);
    s.Shot_X += static_cast<float>(p.Facing) * 150;
    s.Shot_Y -= 50;
    s.Aura = 0;
    s.Aura_Type = 2;
    s.Guard = 2;
    s.Shot_Fade = 4;
    s.Shot_Pulse = 0;
    s.Shot_Growth = 4;
    s.Half_W = 250;
    s.Half_H = 250;
    s.Launch = 0;
    s.Speed = 50;
    s.Shot_Count = Ms_To_Frame(500);
    s.Damage = 15;
    s.Chip = 1;
    s.Knock = 1.2f;
    s.Hit_Stop_Ms = 80;
    s.Straight = 0;
    s.Hits_Left = 9;
    s.Shot_Alpha = 1.0f;
    s.No_Gauge = 1;
}

// Phase 0's crossing and phase 1's first frame come in one call.
void Steered_Projectile(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (!Phase_Advance(row, 0.06f, 0.01f, 1.0f, 1)) break;
        Play_Se(10);
        p.Hit_State = 0;
        Camera_Jolt = 1;
        [[fallthrough]];
    case 1:
        if (Phase_Advance(row, 0.1f, 0.05f, 2.0f, 2)) {
            p.Super_Flash = 0;
            Steered_Shot(row);
            p.Hit_State = 0;
        }
        break;
    case 2:
        if (Phase_Advance(row, 0, 0.008f, 3.0f, 2)) End_Move(row);
        break;
    default:
        break;
    }
}

} // namespace

int Char_Action_19(int row)
{
    switch (Player[row].Action) {
    case SP_1: case SP_2: Dashing_Strike(row); break;
    case SP_3: case SP_4: Hop_Back_Strike(row); break;
    case SP_5: case SP_6: Air_Dash(row); break;
    case SP_7: Flying_Kick(row); break;
    case O_D_1: Rising_Rush(row); break;
    case O_D_2: Steered_Projectile(row); break;
    default: break;
    }
    return 1;
}
