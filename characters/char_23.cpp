// Character 23: a forward and a backward stance, each branching into three follow-up lunges on the
// first three buttons; two rising uppercuts that strike all through the rise; an air two-hit; and a
// rising rush that strikes on every swing.
#include "characters/characters.h"
#include "characters/move_framework.h"

namespace {

// The follow-ups start directly, keeping the stance's hit state and flags: the last button that
// fires decides, and each that fires sets its latch.
void Stance(int row, bool forward)
{
    Player_Slot& p = Player[row];
    Dash_Step(row, forward ? 60.0f : -50.0f);
    if (p.Motion_Phase == 0) {
        Phase_Advance(row, 0.04f, 0.015f, 1.0f, 1);
    } else if (Phase_Return(row, 0.04f, 0.015f)) {
        End_Move(row);
        return;
    }
    const int r = Rand_N(4);
    const bool cpu = Cpu_Flag[row] == 1;
    const int follow_ups[2][3] = {{SP_6, SP_7, SP_8}, {SP_2, SP_3, SP_4}};
    for (int b = 0; b < 3; ++b) {
        if (!((Held_Button(row, b) && Button_Latch[b][row] == 0) || (cpu && r == b + 1))) continue;
        p.Action = follow_ups[forward][b];
        p.Motion_Speed = 0;
        p.Motion_Pos = 0;
        p.Motion_Phase = 0;
        Button_Latch[b][row] = 1;
    }
}

// The lunge accelerates with the motion: its dash grows with the time before each step.
void Lunge(int row, float dash, float accel)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (p.Motion_Pos == 0 && p.Action == SP_3) {
            Pose_Own_Key(row, SP_3, 1, S_ATT_3, 2.0f);
            Pose_Own_Key(row, SP_3, 2, S_ATT_3, 3.0f);
        }
        if (p.Motion_Pos == 0 && p.Action == SP_4) Pose_Own_Key(row, SP_4, 2, SP_8, 5.0f);
        Dash_Step(row, dash * p.Motion_Pos);
        if (Phase_Advance(row, 0.04f, accel, 2.0f, 1) && p.Action == SP_6) Pose_Own_Key(row, SP_6, 3, STAND, 0);
        Arm_In_Window(row, Hit1_Open(row), Hit1_Close(row));
        break;
    case 1: {
        const int ended = Phase_Clamp(row, 0.04f, 0.00125f, 3.0f);
        Clear_Window(row);
        if (ended) End_Move(row);
        break;
    }
    default:
        break;
    }
}

// The second hit must be blocked standing (SP_7) or low (SP_8), whatever the move table says.
void Two_Hit_Lunge(int row, int second_guard)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        Dash_Step(row, 100 * p.Motion_Pos);
        Phase_Advance(row, 0.04f, 0.02f, 2.0f, 1);
        Arm_In_Window(row, Hit1_Open(row), Hit1_Close(row));
        break;
    case 1: {
        if (p.Motion_Pos == 2.0f) p.Hit_State = 1;
        Dash_Step(row, 30 * p.Motion_Pos);
        if (Phase_Advance(row, 0.02f, 0.02f, 5.0f, 2)) Pose_Own_Key(row, p.Action, 6, STAND, 0);
        const int arms = Window_Arms_Now(row, Hit2_Open(row), Hit2_Close(row));
        Arm_In_Window(row, Hit2_Open(row), Hit2_Close(row));
        if (arms) p.Att_Guard = second_guard;
        break;
    }
    case 2: {
        const int ended = Phase_Clamp(row, 0.04f, 0.00125f, 6.0f);
        Clear_Window(row);
        if (ended) End_Move(row);
        break;
    }
    default:
        break;
    }
}

// The swing's clock crosses 1.2 keeping its speed, so the motion goes on sweeping while it rises.
void Swing_To(int row, float step, float accel)
{
    Player_Slot& p = Player[row];
    Clock_Step(row, step, accel);
    if (p.Motion_Pos >= 1.2f) {
        p.Motion_Pos = 1.2f;
        p.Hit_State = 1;
        p.Motion_Phase = 2;
    }
}

void Rise_To_Apex(int row)
{
    Player_Slot& p = Player[row];
    if (Air_Step_Rise(row)) {
        p.Motion_Speed = 0;
        p.Motion_Phase = 3;
    }
}

void Fall_And_Land(int row)
{
    Phase_Clamp(row, 0.04f, 0.00125f, 3.0f);
    Clear_Window(row);
    Air_Step_Fall(row);
}

// The uppercut strikes again from 1.4 for as long as the rise lasts.
void Uppercut(int row, bool high)
{
    Player_Slot& p = Player[row];
    const float dash = high ? 60.0f : 30.0f;
    switch (p.Motion_Phase) {
    case 0:
        if (high) Dash_Step(row, 20);
        if (Phase_Advance(row, 0.04f, 0.015f, 1.0f, 1)) {
            p.Air_Phase = 100;
            p.Vert_Speed = high ? 80.0f : 50.0f;
        }
        Arm_In_Window(row, Hit1_Open(row), Hit1_Close(row));
        break;
    case 1:
        if (p.Motion_Pos == 1.0f) p.Hit_State = 0;
        Dash_Step(row, dash);
        Swing_To(row, 0.04f, 0.08f);
        Rise_To_Apex(row);
        break;
    case 2:
        Dash_Step(row, dash);
        Phase_Clamp(row, 0.04f, 0.08f, 2.0f);
        Rise_To_Apex(row);
        if (p.Motion_Pos >= 1.4f) Arm_Window(row);
        break;
    case 3:
        Fall_And_Land(row);
        break;
    default:
        break;
    }
}

void Air_Two_Hit(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0: {
        if (p.Motion_Pos == 0) {
            p.Air_Phase = 100;
            p.Vert_Speed = 50;
        }
        const int crossed = Phase_Advance(row, 0.04f, 0.008f, 1.0f, 1);
        p.Pos_Y += 1;
        Dash_Step(row, 40);
        if (crossed) p.Vert_Speed = 10;
        Arm_Hit_Window(row);
        break;
    }
    case 1:
        if (p.Motion_Pos == 1.0f) p.Hit_State = 1;
        Phase_Advance(row, 0.03f, 0.008f, 2.1f, 2);
        Dash_Step(row, 30);
        if (!Arm_In_Window(row, Hit2_Open(row), Hit2_Close(row))) Disarm_Past(row, Hit1_Close(row));
        break;
    case 2:
        Dash_Step(row, 30);
        p.Motion_Pos += 0.08f;
        if (p.Motion_Pos >= 3.0f) {
            p.Motion_Pos = 3.0f;
            p.Motion_Speed = 0;
        }
        Air_Fall(row);
        Clear_Window(row);
        Land(row);
        break;
    default:
        break;
    }
}

// Phases 1 and 2 swing from 1.0 to 2.0 again and again until the rise ends.
void Rising_Rush(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        Dash_Step(row, 40);
        if (Phase_Advance(row, 0.04f, 0.015f, 1.0f, 1)) {
            p.Air_Phase = 100;
            p.Vert_Speed = 100;
        }
        Arm_In_Window(row, Hit1_Open(row), Hit1_Close(row), 1);
        break;
    case 1:
        if (p.Motion_Pos == 1.0f) p.Hit_State = 0;
        Dash_Step(row, 20);
        Swing_To(row, 0.1f, 0.08f);
        Rise_To_Apex(row);
        break;
    case 2:
        if (Phase_Advance(row, 0.1f, 0.08f, 2.0f, 1)) p.Motion_Pos = 1.0f;
        if (Air_Step_Rise(row)) {
            p.Motion_Speed = 0;
            p.Motion_Phase = 3;
            p.Motion_Pos = 2.0f;
        }
        if (p.Motion_Pos >= 1.4f) Arm_Window(row);
        break;
    case 3:
        Fall_And_Land(row);
        break;
    default:
        break;
    }
}

} // namespace

int Char_Action_23(int row)
{
    switch (Player[row].Action) {
    case SP_1: Stance(row, true); break;
    case SP_5: Stance(row, false); break;
    case SP_2: case SP_3: case SP_4: Lunge(row, 60, 0.08f); break;
    case SP_6: Lunge(row, 100, 0.02f); break;
    case SP_7: Two_Hit_Lunge(row, 0); break;
    case SP_8: Two_Hit_Lunge(row, 1); break;
    case SP_9: Uppercut(row, false); break;
    case SP_10: Uppercut(row, true); break;
    case SP_11: Air_Two_Hit(row); break;
    case O_D_1: Rising_Rush(row); break;
    default: break;
    }
    return 1;
}
