// Two fighters of character 0 facing each other at x -200 and +200 with full life, nothing held.
#pragma once

#include "match/match.h"
#include "models/models.h"
#include "shell/input_devices.h"

#include <cstring>

inline void Place_Body(int row, float x, float y)
{
    for (int i = 0; i < 100; ++i) {
        Bone_World[row][i] = host::mat4{};
        Bone_World[row][i].m[3][0] = x;
        Bone_World[row][i].m[3][1] = y;
        Bone_World_Prev[row][i] = Bone_World[row][i];
    }
    Model_World[row] = Bone_World[row][0];
}

inline void Reset_Fight()
{
    std::memset(Player, 0, sizeof Player);
    std::memset(Attack_Data, 0, sizeof Attack_Data);
    std::memset(Shot_Pool, 0, sizeof Shot_Pool);
    std::memset(Key_State, 0, sizeof Key_State);
    std::memset(Stick_Dir, 0, sizeof Stick_Dir);
    Cpu_Flag[0] = Cpu_Flag[1] = 0;
    Momentum = 0.0f;
    Round_State = 0;
    Hit_Stop = 0;
    S0 = 0;
    for (int row = 0; row < 2; ++row) {
        Player_Slot& p = Player[row];
        p.Facing = row == 0 ? 1 : -1;
        p.Pos_X = row == 0 ? -200.0f : 200.0f;
        p.Bar_Start = row == 0 ? 282.0f : 360.0f;
        p.Bar_End = row == 0 ? 41.0f : 649.0f;
        p.Defence_Div = 1.0f;
        Saved_Action[row] = STAND;
    }
    Place_Body(0, -200.0f, 100.0f);
    Place_Body(1, 200.0f, 100.0f);
}

// A stored box (left, top = low edge, right, bottom = high edge) on the record of character 0's action.
inline Attack_Data_Record& Stored_Box(int action, int left, int low, int right, int high)
{
    Attack_Data_Record& rec = Attack_Data[0][action - Attack_Row_Base];
    rec.Box_1[0] = left;
    rec.Box_1[1] = low;
    rec.Box_1[2] = right;
    rec.Box_1[3] = high;
    return rec;
}
