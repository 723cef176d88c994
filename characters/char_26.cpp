// Character 26: a steerable rush of four or eight hits, two dashing attacks that end in a stance from
// which three buttons chain into either attack or the end, a jumping attack with a low second hit on
// landing, and a rising flurry of fifteen hits.
#include "characters/characters.h"
#include "characters/move_framework.h"

#include "platform/platform.h"

int Loop_Count_26[2];

namespace {

// The rush hits once per loop: the window is open only on the frame the loop restarts at 1.0.
void Rush(int row, int hits, float step)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0.04f, 0.04f, 1.0f, 1)) Loop_Count_26[row] = hits;
        break;
    case 1: {
        const bool cpu = Cpu_Flag[row] == 1;
        if (cpu || Held_Forward(row)) Dash_Step(row, 50);
        if (!cpu && Held_Back(row)) Dash_Step(row, -50);
        if (Phase_Advance(row, step, 0, 2.0f, 1)) {
            p.Motion_Pos = 1.0f;
            p.Hit_State = 1;
            Play_Se(1);
            Loop_Count_26[row] -= 1;
            if (Loop_Count_26[row] <= 0) p.Motion_Phase = 2;
        }
        if (!Arm_In_Window(row, 1.0f, 1.0f)) Disarm_Past(row, 1.0f);
        break;
    }
    case 2:
        Clear_Window(row);
        if (Phase_Return(row, 0.005f, 0.003f)) End_Move(row);
        break;
    default:
        break;
    }
}

// A chain from the stance restarts the attack at its dash, facing the opponent square on.
void Chain(int row, int action, int latch_kind, int phase)
{
    Player_Slot& p = Player[row];
    if (phase == 1) p.Model_Yaw = p.Facing == -1 ? 1.5707964f : -1.5707964f;
    p.Hit_State = 1;
    p.Action = action;
    p.Motion_Speed = 0;
    p.Motion_Pos = 1.0f;
    Button_Latch[latch_kind][row] = 1;
    p.Motion_Phase = phase;
}

// Button 1 ends the stance, button 0 chains into SP_3, button 2 into SP_4, tested in that order; the
// computer takes one of the three at random every frame.
void Stance(int row)
{
    Player_Slot& p = Player[row];
    Face_Opponent(row);
    const bool cpu = Cpu_Flag[row] == 1;
    if (!cpu) {
        if (Held_Forward(row)) Dash_Step(row, 30);
        if (Held_Back(row)) Dash_Step(row, -30);
    }
    const int r = Rand_N(3);
    const bool won = Ko_Wait <= 0 && Round_State == 1 && p.Win_Pose_State == 1;
    if (won || Held_Button(row, 1) || (cpu && r == 0)) {
        Chain(row, SP_3, 1, -1);
    } else if (Held_Button(row, 0) || (cpu && r == 1)) {
        Chain(row, SP_3, 0, 1);
    } else if (Held_Button(row, 2) || (cpu && r == 2)) {
        Chain(row, SP_4, 2, 1);
    }
}

// SP_3 and SP_4 differ only in the length of the attack and of its recovery.
void Dashing_Attack(int row, float attack_end, float recovery_end)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        Phase_Advance(row, 0.1f, 0.001f, 1.0f, 1);
        Dash_Step(row, 10);
        break;
    case 1:
        Phase_Advance(row, 0.04f, 0.005f, attack_end, 2);
        Dash_Step(row, 40);
        Arm_Hit_Window(row);
        break;
    case 2:
        Clear_Window(row);
        Phase_Advance(row, 0, 0.0065f, recovery_end, 3);
        break;
    case 3:
        Stance(row);
        break;
    case -1:
        Clear_Window(row);
        if (Phase_Return(row, 0.005f, 0.003f)) End_Move(row);
        break;
    default:
        break;
    }
}

// The second hit, on landing, must be blocked low whatever the move table says.
void Jumping_Attack(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (p.Motion_Pos == 0) {
            p.Vert_Speed = 60;
            p.Air_Phase = 100;
        }
        Phase_Clamp(row, 0.04f, 0.001f, 2.0f);
        Dash_Step(row, 20);
        if (Air_Step_Rise(row)) {
            p.Motion_Speed = 0;
            p.Motion_Phase = 1;
        }
        Arm_Hit_Window(row);
        break;
    case 1:
        Phase_Clamp(row, 0.04f, 0.005f, 2.0f);
        Air_Fall(row);
        Dash_Step(row, 20);
        if (p.Pos_Y < 0) {
            p.Pos_Y = 0;
            if (p.Motion_Pos >= 2.0f) {
                p.Air_Phase = 0;
                p.Motion_Speed = 0;
                p.Motion_Pos = 2.0f;
                p.Motion_Phase = 2;
            }
        }
        Arm_Hit_Window(row);
        break;
    case 2: {
        if (p.Motion_Pos == 2.0f) p.Hit_State = 1;
        if (Phase_Advance(row, 0.1f, 0.01f, 3.0f, 3)) {
            p.Pos_Y = 0;
            p.Air_Phase = 0;
        }
        Dash_Step(row, 10);
        const int arms = Window_Arms_Now(row, 2.9f, 3.0f);
        if (!Arm_In_Window(row, 2.9f, 3.0f)) Disarm_Past(row, 3.0f);
        if (arms) p.Att_Guard = 1;
        break;
    }
    case 3:
        Clear_Window(row);
        if (Phase_Clamp(row, 0, 0.008f, 4.0f)) End_Move(row);
        break;
    default:
        break;
    }
}

// Fifteen loops from 2.0 to 3.0 while rising 65 a frame; each loop strikes on its first frame, then
// the fall from that height.
void Rising_Flurry(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0.04f, 0.04f, 1.0f, 1)) {
            p.Motion_Pos = 2.0f;
            Loop_Count_26[row] = 15;
            p.Air_Phase = 100;
        }
        break;
    case 1:
        Dash_Step(row, 100);
        p.Pos_Y += 65;
        if (p.Motion_Pos == 2.0f) Arm_Window(row, 1);
        if (Phase_Advance(row, 0.2f, 0, 3.0f, 1)) {
            p.Motion_Pos = 2.0f;
            p.Hit_State = 1;
            Play_Se(1);
            Loop_Count_26[row] -= 1;
            if (Loop_Count_26[row] <= 0) {
                p.Motion_Phase = 2;
                p.Motion_Pos = 4.0f;
                p.Vert_Speed = 10;
            }
        }
        break;
    case 2:
        Clear_Window(row);
        Phase_Clamp(row, 0.005f, 0.003f, 5.0f);
        Air_Fall(row);
        Land(row);
        break;
    default:
        break;
    }
}

} // namespace

int Char_Action_26(int row)
{
    switch (Player[row].Action) {
    case SP_1: Rush(row, 4, 0.1f); break;
    case SP_2: Rush(row, 8, 0.2f); break;
    case SP_3: Dashing_Attack(row, 3.0f, 4.0f); break;
    case SP_4: Dashing_Attack(row, 3.5f, 5.0f); break;
    case SP_5: Jumping_Attack(row); break;
    case O_D_1: Rising_Flurry(row); break;
    default: break;
    }
    return 1;
}
