// Character 15: two dashing strikes, two rising leaps that swing on the way up and down, a command throw
// that carries its victim at the hand and launches it, and a rush of four strikes that shares its shape
// with the win flourish.
#include "characters/characters.h"
#include "characters/move_framework.h"

#include "platform/platform.h"

int Swing_Loops_15[2];

namespace {

constexpr int Hand_Point = 7;

// SP_1 and SP_2: the wind-up runs on its own clock, the dash and the hit come in phase 1.
void Dashing_Strike(int row)
{
    Player_Slot& p = Player[row];
    const bool longer = p.Action == SP_2;
    switch (p.Motion_Phase) {
    case 0:
        Phase_Advance(row, longer ? 0.05f : 0.17f, 0, 2.0f, 1);
        break;
    case 1:
        if (Phase_Advance(row, 0.04f, longer ? 0.055f : 0.075f, 3.0f, 2)) {
            Play_Se(10);
            Camera_Jolt = 1;
        }
        Dash_Step(row, longer ? 120.0f : 80.0f);
        Arm_Hit_Window(row);
        break;
    case 2:
        Clear_Window(row);
        if (Phase_Advance(row, 0, longer ? 0.0065f : 0.008f, 4.0f, 2)) End_Move(row);
        break;
    default:
        break;
    }
}

// The swings of the leap loop their motion from 2.0 back to 1.0 and strike again at each loop.
void Swing_Loop(int row)
{
    Player_Slot& p = Player[row];
    p.Motion_Pos = p.Motion_Pos + p.Motion_Speed + 0.08f;
    if (p.Motion_Pos >= 2.0f) {
        p.Motion_Speed = 0;
        p.Motion_Pos = p.Motion_Pos - 1.0f;
        p.Hit_State = 1;
    }
}

void Swing_Window(int row)
{
    if (!Arm_In_Window(row, 1.0f, 1.1f)) Clear_Window(row);
}

// SP_3 and SP_4 start from a jump and take its vertical speed up by a factor.
void Rising_Attack(int row)
{
    Player_Slot& p = Player[row];
    const bool higher = p.Action == SP_4;
    const float reach = higher ? 60.0f : 30.0f;
    switch (p.Motion_Phase) {
    case 0:
        Dash_Step(row, reach);
        if (p.Motion_Pos == 0) {
            p.Air_Phase = 100;
            p.Vert_Speed = p.Vert_Speed * (higher ? 1.8f : 1.2f);
        }
        p.Motion_Pos = p.Motion_Pos + p.Motion_Speed + 0.17f;
        p.Pos_Y += p.Vert_Speed;
        p.Vert_Speed *= 0.9090909f;
        if (p.Vert_Speed < 5) {
            p.Vert_Speed = 5;
            p.Motion_Phase = 1;
        }
        if (p.Motion_Pos >= 1.0f) {
            p.Motion_Speed = 0;
            p.Motion_Pos = 1.0f;
            p.Motion_Phase = 1;
        }
        if (!Arm_In_Window(row, 0.9f, 1.0f)) Disarm_Past(row, Hit1_Close(row));
        break;
    case 1:
        Dash_Step(row, reach);
        p.Pos_Y += p.Vert_Speed;
        p.Vert_Speed *= 0.9090909f;
        Swing_Loop(row);
        if (p.Vert_Speed < 5) {
            p.Vert_Speed = 5;
            p.Motion_Phase = 2;
        }
        Swing_Window(row);
        break;
    case 2:
        Dash_Step(row, reach);
        p.Pos_Y -= p.Vert_Speed;
        p.Vert_Speed *= 1.1f;
        Clear_Window(row);
        Swing_Loop(row);
        Swing_Window(row);
        Land(row, 0.007f);
        break;
    default:
        break;
    }
}

// The catch places the thrower 300 from the victim on its facing side, however close the victim stood.
void Catch(int row, float reach)
{
    Player_Slot& p = Player[row];
    Player_Slot& o = Player[Other_Row(row)];
    if (o.Pos_X - reach <= p.Pos_X && p.Facing == 1) p.Pos_X = o.Pos_X - 300;
    if (o.Pos_X + reach >= p.Pos_X && p.Facing == -1) p.Pos_X = o.Pos_X + 300;
    p.Hit_State = 1;
    p.Motion_Speed = 0;
    p.Motion_Phase = 0;
    p.Motion_Pos = 1.0f;
    o.Action = STAND;
    Grab_Hold(row, 1);
    p.Throw_Hold_2 = 1;
    Hit_Stop = Ms_To_Frame(200);
}

// Row 1's tilt is cleared whoever throws, and the thrower's own.
void Release(int row)
{
    Player_Slot& p = Player[row];
    Player[1].Body_Roll = 0;
    Player[1].Model_Roll = 0;
    p.Body_Roll = 0;
    p.Model_Roll = 0;
    p.Motion_Pos = 2.0f;
    p.Motion_Phase = 5;
    Throw_Release(row, 30, 50);
}

void Command_Throw(int row)
{
    Player_Slot& p = Player[row];
    Player_Slot& o = Player[Other_Row(row)];
    switch (p.Motion_Phase) {
    case 0: {
        if (Grab_Begin(row)) break;
        // The victim hangs from the hand while the thrower winds up.
        const host::mat4& hand = Bone_World[row][Hand_Point];
        o.Pos_X = hand.m[3][0] + static_cast<float>(p.Facing) * 50;
        o.Pos_Y = hand.m[3][1] - 450;
        o.Pos_Z = 0;
        // The launch keeps the wind-up's speed for the recovery.
        Clock_Step(row, 0.01f, 0.01f);
        if (p.Motion_Pos >= 2.0f) Release(row);
        Clear_Window(row);
        break;
    }
    case 10: {
        if (p.Grab_Try != 1) break;
        const float reach = Move_Grab_Reach(row);
        if (Try_Grab_Ground(row, reach, 1)) {
            Catch(row, reach);
        } else {
            p.Grab_Try = 2;
            p.Motion_Speed = 0;
            p.Motion_Pos = 0;
            p.Motion_Phase = 3;
        }
        break;
    }
    case 3:
        Phase_Advance(row, 0.04f, 0.0025f, 1.0f, 4);
        break;
    case 4:
        if (Phase_Return(row, 0.04f, 0.0025f)) {
            End_Move(row);
            p.Air_Phase = 0;
        }
        break;
    case 5:
        if (Phase_Advance(row, 0, 0.008f, 3.0f, 5)) {
            p.Cmd_Lock = 0;
            p.Throw_Lock = 0;
            p.Pos_Y = 0;
            End_Move(row);
            p.Air_Phase = 0;
        }
        break;
    default:
        break;
    }
}

// O_D_1 strikes at the end of each of its two swings; WIN_0 swings the same way with no hit and ends in
// the win pose's hold.
void Double_Swings(int row)
{
    Player_Slot& p = Player[row];
    const bool rush = p.Action == O_D_1;
    switch (p.Motion_Phase) {
    case 0:
        if (!rush) Win_Hold_Start(row);
        if (Phase_Advance(row, 0.2f, 0, 1.0f, 1)) Swing_Loops_15[row] = rush ? 2 : 4;
        break;
    case 1:
        if (p.Motion_Pos == 1.0f) p.Hit_State = 1;
        if (Phase_Advance(row, 0.04f, 0.075f, 2.0f, 2)) {
            Play_Se(10);
            Camera_Jolt = 1;
        }
        if (rush) {
            Dash_Step(row, 20);
            Arm_In_Window(row, 1.9f, 2.0f, 1);
        }
        break;
    case 2: {
        if (rush) Dash_Step(row, 20);
        Clear_Window(row);
        if (p.Motion_Pos == 2.0f) p.Hit_State = 1;
        if (Phase_Advance(row, 0.04f, 0.075f, 3.0f, 3)) {
            Play_Se(10);
            Camera_Jolt = 1;
        }
        if (rush) Arm_In_Window(row, 2.9f, 3.0f, 1);
        break;
    }
    case 3:
        if (rush) Dash_Step(row, 20);
        Clear_Window(row);
        if (Phase_Advance(row, 0.04f, 0.075f, 4.0f, 1)) {
            p.Motion_Pos = 1.0f;
            Swing_Loops_15[row] -= 1;
            p.Motion_Phase = Swing_Loops_15[row] <= 0 ? 4 : 1;
        }
        break;
    case 4:
        Clear_Window(row);
        if (!Phase_Return(row, 0, 0.0065f)) break;
        if (rush) {
            End_Move(row);
            break;
        }
        p.Motion_Speed = 0;
        p.Motion_Pos = 0;
        Win_Hold_Count(row);
        break;
    default:
        break;
    }
}

} // namespace

int Char_Action_15(int row)
{
    switch (Player[row].Action) {
    case WIN_0: case O_D_1: Double_Swings(row); break;
    case SP_1: case SP_2: Dashing_Strike(row); break;
    case SP_3: case SP_4: Rising_Attack(row); break;
    case SP_5: Command_Throw(row); break;
    default: break;
    }
    return 1;
}
