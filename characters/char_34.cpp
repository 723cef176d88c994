// Character 34: a short and a long dashing strike, two jumping attacks that start invulnerable, a
// strike played over two motions, a high and a low projectile; gauge: a charging strike and a volley
// of nine shots at three heights.
#include "characters/characters.h"
#include "characters/move_framework.h"

#include "models/models.h"
#include "platform/platform.h"

int Volley_Count_34[2];

namespace {

constexpr int Hand_Point = 8;

// SP_1 (short) and SP_2 (long): the dash follows the clock step.
void Dash_Strike(int row)
{
    Player_Slot& p = Player[row];
    const bool long_dash = p.Action == SP_2;
    switch (p.Motion_Phase) {
    case 0:
        Phase_Advance(row, 0.05f, 0.01f, 1.0f, 1);
        Dash_Step(row, long_dash ? 40.0f : 25.0f);
        break;
    case 1:
        Phase_Advance(row, long_dash ? 0.04f : 0.06f, 0.001f, 3.0f, 2);
        Dash_Step(row, long_dash ? 80.0f : 50.0f);
        Arm_Hit_Window(row);
        break;
    case 2:
        // Phase 2 starts at its own bound with no speed, so the move ends on its first frame.
        Clear_Window(row);
        if (Phase_Clamp(row, 0, 0.0065f, 3.0f)) End_Move(row);
        break;
    default:
        break;
    }
}

// SP_3 (low) and SP_4 (high): invulnerable from the start until the clock reaches 1.2.
void Jump_Attack(int row)
{
    Player_Slot& p = Player[row];
    const bool high = p.Action == SP_4;
    const float reach = high ? 50.0f : 15.0f;
    switch (p.Motion_Phase) {
    case 0:
        if (p.Motion_Pos == 0 && p.Air_Phase >= 1) p.Air_Phase = 100;
        p.Invuln_Flag = 1;
        if (Phase_Advance(row, 0.04f, 0.05f, 1.0f, 1)) {
            Play_Se(30);
            p.Vert_Speed = high ? 75.0f : 50.0f;
            p.Air_Phase = 100;
        }
        break;
    case 1: {
        Dash_Step(row, reach);
        Clock_Step(row, 0.06f, 0);
        if (Air_Step_Rise(row)) p.Motion_Phase = 2;
        if (p.Motion_Pos >= 1.2f) p.Invuln_Flag = 0;
        const float open = Hit1_Open(row), close = Hit1_Close(row);
        if (!Arm_In_Window(row, open, close)) Disarm_Outside(row, open, close);
        break;
    }
    case 2:
        Dash_Step(row, reach);
        Phase_Clamp(row, 0.06f, 0, 3.0f);
        Air_Fall(row);
        Clear_Window(row);
        Land(row, 0.05f);
        break;
    default:
        break;
    }
}

// SP_5 winds up in its own motion, strikes in SP_6's (an unblockable hit of SP_6's row) and returns
// in its own again; the phases run on across the changes of action.
void Two_Motion_Strike(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        Phase_Advance(row, 0.05f, 0, 1.0f, 1);
        break;
    case 1:
        if (Phase_Advance(row, 0.08f, 0.005f, 2.0f, 2)) {
            p.Motion_Pos = 0;
            p.Action = SP_6;
        }
        break;
    case 2:
        Phase_Advance(row, 0.08f, 0.005f, 1.0f, 3);
        break;
    case 3:
        Dash_Step(row, 25);
        if (Phase_Advance(row, 0.08f, 0.04f, 2.0f, 4)) {
            Play_Se(10);
            Camera_Jolt = 1;
        }
        Arm_Hit_Window(row);
        break;
    case 4:
        Clear_Window(row);
        // Back into SP_5's motion at its end, keeping the speed the return has reached.
        if (Phase_Return(row, 0, 0.0065f)) {
            p.Motion_Pos = 2.0f;
            p.Motion_Phase = 5;
            p.Action = SP_5;
        }
        break;
    case 5:
        Clear_Window(row);
        if (Phase_Return(row, 0, 0.0065f)) End_Move(row);
        break;
    default:
        break;
    }
}

// The projectile from the hand, 150 above it, 150 below it or level with it.
Shot_Object& Fire(int row, int slot, float rise)
{
    const Player_Slot& p = Player[row];
    Shot_Object& s = Spawn_Shot(row, slot, Hand_Point);
    s.Shot_X = static_cast<float>(p.Facing) * 100.0f + Bone_World[row][Hand_Point].m[3][0];
    s.Shot_Y = Bone_World[row][Hand_Point].m[3][1] + rise;
    s.Shot_Fade = 4;
    s.Shot_Pulse = 0;
    s.Shot_Growth = 4;
    s.Half_W = 200;
    s.Half_H = 200;
    s.Angle = 0;
    s.Speed = 40;
    s.Guard = 2;
    s.Damage = 30;
    s.Chip = 3;
    s.Launch = 0;
    s.Hit_Stop_Ms = 100;
    s.Aura = 0;
    s.Aura_Type = 2;
    s.Knock = 1.2f;
    s.Straight = 1;
    return s;
}

// SP_7 (high) and SP_8 (low).
void Projectile(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0.04f, 0.05f, 1.5f, 1)) {
            Play_Se(4);
            Fire(row, 0, p.Action == SP_7 ? 150.0f : -150.0f);
            p.Hit_State = 0;
        }
        break;
    case 1:
        Phase_Advance(row, 0.04f, 0.05f, 2.0f, 2);
        break;
    case 2:
        if (Phase_Clamp(row, 0.005f, 0.005f, 3.0f)) End_Move(row);
        break;
    default:
        break;
    }
}

void Charging_Strike(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        Phase_Advance(row, 0.06f, 0.003f, 1.0f, 1);
        break;
    case 1: {
        Dash_Step(row, 120);
        if (Phase_Advance(row, 0.04f, 0.1f, 2.0f, 2)) {
            Play_Se(10);
            Play_Se(10);
            Camera_Jolt = 1;
        }
        const float open = Hit1_Open(row);
        if (!Arm_In_Window(row, open, Hit1_Close(row), 1)) Disarm_Below(row, open);
        break;
    }
    case 2:
        Clear_Window(row);
        if (Phase_Clamp(row, 0.04f, 0.0001f, 4.0f)) {
            p.Air_Phase = 0;
            End_Move(row);
        }
        break;
    default:
        break;
    }
}

// The height of volley shot n: middle, high, low, and round again.
float Volley_Rise(int n)
{
    switch (n % 3) {
    case 1: return 150.0f;
    case 2: return -150.0f;
    default: return 0.0f;
    }
}

// The pose of the next volley shot, written into O_D_2's own keys 1 and 2 from the matching
// projectile's motion.
void Pose_Next_Shot(int row, int n)
{
    if (Motion_Flag[row] != 1 || Motion_Table[row] == nullptr) return;
    Motion_Data* source = &Motion_Table[row][n % 3 == 1 ? SP_7 : SP_8];
    Motion_Data* volley = &Motion_Table[row][O_D_2];
    Blend_Pose(source, 1, 1.0f, row);
    Set_Pose_Key(volley, row, 1);
    Blend_Pose(source, 1, 2.0f, row);
    Set_Pose_Key(volley, row, 2);
}

// O_D_2: phases 0 and 1 loop once per shot; the clock restarts at 0.1 so the count is kept.
void Volley(int row)
{
    Player_Slot& p = Player[row];
    int& n = Volley_Count_34[row];
    switch (p.Motion_Phase) {
    case 0:
        if (p.Motion_Pos == 0) n = 0;
        p.Super_Flash = 0;
        if (Phase_Advance(row, 0.04f, 0.05f, 1.5f, 1)) {
            Play_Se(4);
            Shot_Object& s = Fire(row, 10 + n, Volley_Rise(n));
            s.Damage = 18;
            s.Chip = 2;
            s.No_Gauge = 1;
            p.Hit_State = 0;
        }
        break;
    case 1:
        if (Phase_Advance(row, 0.04f, 0.05f, 2.0f, 1)) {
            const int old = n;
            p.Motion_Speed = 0;
            n = old + 1;
            if (old >= 8) {
                p.Motion_Pos = 2.0f;
                p.Motion_Phase = 2;
            } else {
                p.Motion_Pos = 0.1f;
                p.Motion_Phase = 0;
                Pose_Next_Shot(row, n);
            }
        }
        break;
    case 2:
        if (Phase_Clamp(row, 0.005f, 0.005f, 3.0f)) End_Move(row);
        break;
    default:
        break;
    }
}

} // namespace

int Char_Action_34(int row)
{
    switch (Player[row].Action) {
    case SP_1: case SP_2: Dash_Strike(row); break;
    case SP_3: case SP_4: Jump_Attack(row); break;
    case SP_5: case SP_6: Two_Motion_Strike(row); break;
    case SP_7: case SP_8: Projectile(row); break;
    case O_D_1: Charging_Strike(row); break;
    case O_D_2: Volley(row); break;
    default: break;
    }
    return 1;
}
