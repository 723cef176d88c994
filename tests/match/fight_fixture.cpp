/*
 * Puts the global match state into a known start and builds synthetic motion sets whose key values
 * identify their action and key. Reset_Fight drops any earlier sets, so a test calls
 * Make_Motion_Set after it and then reads expected positions back through Key_X.
 */
#include "fight_fixture.h"

#include "movedata/movedata.h"

#include <cstring>

namespace fight {

void Reset_Fight()
{
    Init_Attack_Data();
    Free_Motion_Sets();
    for (Player_Slot& p : Player) std::memset(&p, 0, sizeof p);
    std::memset(Shot_Pool, 0, sizeof Shot_Pool);
    std::memset(Smoke_Sprite_Pool, 0, sizeof Smoke_Sprite_Pool);
    std::memset(Smoke_Mesh_Pool, 0, sizeof Smoke_Mesh_Pool);
    std::memset(Landing_Effect, 0, sizeof Landing_Effect);
    std::memset(Button_Latch, 0, sizeof Button_Latch);
    View_Width = 2500.0f;
    Cycle3 = 1;
    Recent_Hit = 0;
    for (int row = 0; row < 2; ++row) {
        Player_Slot& p = Player[row];
        p.Facing = row == 0 ? 1 : -1;
        p.Yaw = row == 0 ? Face_Right : Face_Left;
        p.Model_Yaw = p.Yaw;
        p.Pos_X = row == 0 ? -500.0f : 500.0f;
        p.Bar_Start = row == 0 ? 282.0f : 360.0f;
        p.Bar_End = row == 0 ? 41.0f : 649.0f;
        // Target and trail start at the bar's end, so no bar movement is pending.
        p.Bar_Target = p.Bar_Trail = p.Bar_End;
        // The memset above left these fields at 0, so they need explicit nonzero values.
        p.Defence_Div = 1.0f;
        p.Motion_Rate = 1.0f;
        p.Throw_Mult = 1.0f;
        p.Move_Speed = 20.0f;
        p.Jump_Power = 0.5f;
    }
}

void Make_Motion_Set(int row, int keys)
{
    // Runs first because the next line overwrites the table pointer and would leak an earlier set.
    Free_Motion_Set(row);
    Motion_Table[row] = new Motion_Data[Motion_Count];
    Motion_Flag[row] = 1;
    for (int a = 0; a < Motion_Count; ++a) {
        Motion_Data& m = Motion_Table[row][a];
        m.Key_Count = keys;
        m.Bone_Count = 2;
        m.Loaded = 1;
        m.Bones = new Motion_Bone[2]{};
        for (int b = 0; b < 2; ++b) {
            Motion_Bone& bone = m.Bones[b];
            // Bone 0 is the root, with index -1 and a null parent; bone 1 hangs from it.
            bone.Parent_Index = b - 1;
            bone.Parent = b == 0 ? nullptr : &m.Bones[0];
            bone.Pos_Keys = new float[keys][3];
            bone.Rot_Keys = new float[keys][3];
            bone.Scale_Keys = new float[keys][3];
            for (int k = 0; k < keys; ++k) {
                // Action 3, key 2 gives 302. Values stay unique up to 100 keys; key 100 of action
                // 0 would equal key 0 of action 1.
                const float v = static_cast<float>(100 * a + k);
                bone.Pos_Keys[k][0] = b == 0 ? v : 0.0f;
                bone.Pos_Keys[k][1] = b == 0 ? 0.0f : v;
                bone.Pos_Keys[k][2] = 0;
                for (int c = 0; c < 3; ++c) {
                    bone.Rot_Keys[k][c] = 0;
                    bone.Scale_Keys[k][c] = 1;
                }
            }
        }
    }
}

void Free_Motion_Sets()
{
    Free_Motion_Set(0);
    Free_Motion_Set(1);
}

// Needs a set already made for the row, and a key below its key count.
float Key_X(int row, int action, int key)
{
    return Motion_Table[row][action].Bones[0].Pos_Keys[key][0];
}

} // namespace fight
