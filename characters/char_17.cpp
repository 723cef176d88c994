// Character 17, the batter: a ball dropped from high above in front of it, three bat swings (stepping
// back, in place, stepping forward) on the ground or in the air, and a full swing. The ball lives in slot
// 0 of the row's bank; the shot mover drops it and the fight update bats it with any active swing.
#include "characters/characters.h"
#include "characters/move_framework.h"

#include "platform/platform.h"

int Air_Start_17[2];

namespace {

// The end of a move that set Air_Phase 100, on the ground or back on it.
void End_On_Floor(int row)
{
    Player[row].Pos_Y = 0;
    Player[row].Air_Phase = 0;
    End_Move(row);
}

void Fall(int row)
{
    Player_Slot& p = Player[row];
    if (!Air_Fall(row)) return;
    p.Pos_Y = 0;
    p.Air_Phase = 0;
}

void Drop_Ball(int row)
{
    Shot_Object& s = Spawn_Shot_Ahead(row, 0, 250);
    s.Shot_State = 102;
    s.Shot_Y = 3000;
    s.Aura = 0;
    s.Aura_Type = 2;
    s.Guard = 2;
    s.Shot_Fade = 7;
    s.Shot_Pulse = 0;
    s.Shot_Growth = 7;
    s.Half_W = 200;
    s.Half_H = 200;
    s.Launch = 0;
    s.Speed = 0;
    s.Rise_Speed = 1.0f;
    s.Drop_Speed = 0;
    s.Angle = 0;
    s.Damage = 30;
    s.Chip = 3;
    s.Knock = 1.2f;
    s.Hit_Stop_Ms = 100;
    s.Straight = 0;
    s.Shot_Alpha = 1.0f;
}

void Ball_Drop(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (p.Motion_Pos == 0) {
            Air_Start_17[row] = p.Air_Phase > 0 ? 1 : 0;
            if (p.Air_Phase > 0) {
                p.Air_Phase = 100;
                p.Vert_Speed = 10;
            }
        }
        if (Phase_Advance(row, 0.05f, 0.003f, 1.0f, 1)) {
            Drop_Ball(row);
            p.Hit_State = 0;
        }
        break;
    case 1: {
        const int back = Phase_Return(row, 0.08f, 0.003f);
        if (Air_Start_17[row] == 0) {
            if (back) End_Move(row);
            break;
        }
        Fall(row);
        if (back && p.Pos_Y == 0) End_On_Floor(row);
        break;
    }
    default:
        break;
    }
}

// SP_2 steps back, SP_3 stays and SP_4 steps forward; an air swing also drifts while it falls, and ends
// once both its motion and its fall are over.
void Bat_Swing(int row)
{
    Player_Slot& p = Player[row];
    const float drift = p.Action == SP_4 ? 1.0f : p.Action == SP_2 ? -1.0f : 0.0f;
    switch (p.Motion_Phase) {
    case 0:
        if (p.Motion_Pos == 0) {
            Air_Start_17[row] = p.Air_Phase > 0 ? 1 : 0;
            p.Air_Phase = 100;
            p.Vert_Speed = 10;
        }
        if (Phase_Advance(row, 0.1f, 0, 1.0f, 1)) p.Ball_Batted = 0;
        break;
    case 1:
        if (drift != 0) Dash_Step(row, 50 * drift);
        Phase_Advance(row, 0.15f, 0, 3.0f, 2);
        Arm_Hit_Window(row);
        break;
    case 2:
        if (Air_Start_17[row] == 1 && drift != 0) Dash_Step(row, 30 * drift);
        Clear_Window(row);
        if (Air_Start_17[row] == 0) {
            if (Phase_Advance(row, 0, 0.008f, 4.0f, 2)) End_On_Floor(row);
            break;
        }
        p.Motion_Pos = p.Motion_Pos + p.Motion_Speed + 0.05f;
        Fall(row);
        if (p.Motion_Pos >= 4.0f && p.Pos_Y == 0) End_On_Floor(row);
        break;
    default:
        break;
    }
}

void Full_Swing(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0.05f, 0.01f, 1.0f, 1)) p.Ball_Batted = 0;
        break;
    case 1:
        p.Super_Flash = 0;
        if (Phase_Advance(row, 0.04f, 0.075f, 2.0f, 2)) {
            Play_Se(10);
            Camera_Jolt = 1;
        }
        Arm_Hit_Window(row);
        break;
    case 2:
        Clear_Window(row);
        if (Phase_Advance(row, 0, 0.008f, 3.0f, 2)) End_Move(row);
        break;
    default:
        break;
    }
}

} // namespace

int Char_Action_17(int row)
{
    switch (Player[row].Action) {
    case SP_1: Ball_Drop(row); break;
    case SP_2: case SP_3: case SP_4: Bat_Swing(row); break;
    case O_D_1: Full_Swing(row); break;
    default: break;
    }
    return 1;
}
