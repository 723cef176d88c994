// Character 41: a short and a long jumping attack that land in a crouch, a quick and a slow ground
// strike, a heavy strike that jolts the camera; gauge: a strike that starts slowly, and a drop from
// the air that raises smoke where it lands.
#include "characters/characters.h"
#include "characters/move_framework.h"

#include "models/models.h"
#include "platform/platform.h"

#include <cmath>

namespace {

// The plain end of a move, back on the floor.
void End_Grounded(int row)
{
    End_Move(row);
    Player[row].Pos_Y = 0;
    Player[row].Air_Phase = 0;
}

// A window that copies the move's hit while the clock is inside it and never clears it.
void Arm_Copy_Only(int row)
{
    Arm_In_Window(row, Hit1_Open(row), Hit1_Close(row));
}

// A window whose active hit is cleared only while the clock is still before its open.
void Arm_Clear_Before_Open(int row)
{
    const float open = Hit1_Open(row);
    if (!Arm_In_Window(row, open, Hit1_Close(row))) Disarm_Below(row, open);
}

bool Motion_Loaded(int row, int action)
{
    return Motion_Flag[row] == 1 && Motion_Table[row] != nullptr && Motion_Table[row][action].Loaded == 1;
}

// The landing of the jumping attacks: a blend from the first frame of the move's own motion into the
// crouch, which the common blend then lets stand up.
void Crouching_Landing(int row)
{
    Player_Slot& p = Player[row];
    p.Cancel_Lock = 0;
    p.Pos_Y = 0;
    p.Motion_Speed = 0;
    p.Motion_Phase = 0;
    p.Motion_Pos = 0;
    p.Action_Lock = 1;
    p.Air_Phase = 0;
    if (Motion_Loaded(row, p.Action))
        Pose_Blend_Keys(row, {row, p.Action, p.Motion_Pos, 0}, 1, {row, SIT, 0, 1}, 1, row);
    p.Action = BLEND;
    p.Blend_End_Mode = 1;
    p.Attack_Flag = 0;
    p.Hit_State = 0;
    for (int& f : p.Hit_Flags) f = 0;
}

// SP_1 (short and low) and SP_2 (long and high). Both distances are asked of Move_X on every rising
// frame, so a wall or the opponent's body stops either jump where the other distance meets it.
void Jump_Attack(int row)
{
    Player_Slot& p = Player[row];
    const bool long_jump = p.Action == SP_2;
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0.04f, 0.015f, 1.0f, 1)) {
            p.Vert_Speed = long_jump ? 100.0f : 50.0f;
            p.Air_Phase = 100;
        }
        break;
    case 1: {
        Phase_Clamp(row, 0.04f, 0.05f, 2.0f);
        if (long_jump) {
            Move_X(row, std::sin(-p.Yaw) * 15.0f);
            Dash_Step(row, 50);
        } else {
            Dash_Step(row, 15);
            Move_X(row, std::sin(-p.Yaw) * 50.0f);
        }
        if (Air_Step_Rise(row)) p.Motion_Phase = 2;
        Arm_Copy_Only(row);
        break;
    }
    case 2:
        Phase_Clamp(row, 0.04f, 0.005f, 3.0f);
        Air_Fall(row);
        Clear_Window(row);
        if (p.Pos_Y < 0) Crouching_Landing(row);
        break;
    default:
        break;
    }
}

// SP_3 (quick) and SP_4 (slow to start).
void Ground_Strike(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (p.Action == SP_3)
            Phase_Advance(row, 0.04f, 0.02f, 1.0f, 1);
        else
            Phase_Advance(row, 0.02f, 0.001f, 1.0f, 1);
        break;
    case 1:
        Phase_Advance(row, 0.06f, 0.05f, 2.0f, 2);
        Arm_Copy_Only(row);
        break;
    case 2:
        Clear_Window(row);
        if (Phase_Return(row, 0.04f, 0.005f)) End_Grounded(row);
        break;
    default:
        break;
    }
}

void Heavy_Strike(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        Phase_Advance(row, 0.04f, 0.02f, 1.0f, 1);
        break;
    case 1:
        if (Phase_Advance(row, 0.04f, 0.08f, 2.0f, 2)) {
            Play_Se(10);
            Camera_Jolt = 1;
        }
        Arm_Copy_Only(row);
        break;
    case 2:
        Clear_Window(row);
        if (Phase_Clamp(row, 0.04f, 0.002f, 3.0f)) End_Grounded(row);
        break;
    default:
        break;
    }
}

// O_D_1: phase 0 has no step of its own, so the clock moves only as its speed grows.
void Slow_Strike(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        Phase_Advance(row, 0, 0.03f, 1.0f, 1);
        Arm_Clear_Before_Open(row);
        break;
    case 1:
        if (p.Motion_Pos == 1.0f) p.Super_Flash = 0;
        Clear_Window(row);
        if (Phase_Clamp(row, 0.04f, 0.005f, 2.0f)) {
            End_Move(row);
            p.Air_Phase = 0;
        }
        break;
    default:
        break;
    }
}

// O_D_2, started in the air: the hit stays active from its copy until the impact, and the row drops
// only once the clock has come to rest at 2.0.
void Drop(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        p.Air_Phase = 100;
        Phase_Advance(row, 0.08f, 0.03f, 1.0f, 1);
        Arm_Clear_Before_Open(row);
        break;
    case 1:
        if (p.Motion_Pos == 1.0f) p.Super_Flash = 0;
        Phase_Clamp(row, 0.08f, 0.05f, 2.0f);
        Arm_Clear_Before_Open(row);
        if (p.Motion_Pos >= 2.0f) p.Pos_Y -= 150;
        if (p.Pos_Y < 0) {
            Play_Se(10);
            Play_Se(10);
            Camera_Jolt = 1;
            Spawn_Smoke(row, Smoke_Mesh_Pool, 0);
            Clear_Window(row);
            Land(row);
        }
        break;
    default:
        break;
    }
}

} // namespace

int Char_Action_41(int row)
{
    switch (Player[row].Action) {
    case SP_1: case SP_2: Jump_Attack(row); break;
    case SP_3: case SP_4: Ground_Strike(row); break;
    case SP_5: Heavy_Strike(row); break;
    case O_D_1: Slow_Strike(row); break;
    case O_D_2: Drop(row); break;
    default: break;
    }
    return 1;
}
