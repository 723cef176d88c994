// Character 2: a counter stance entered with a step back, in place or with a step forward, waiting for
// the third button (the lunge) or the fourth (dropping it); a plain strike; a five-strike rush.
#include "characters/characters.h"
#include "characters/move_framework.h"

int Lunge_Dir_02[2];
int Rush_Count_02[2];

namespace {

constexpr int Lunge_Forward = 0, Lunge_In_Place = 1, Lunge_Back = 2;

void Win_Pose(int row)
{
    Win_Hold_Start(row);
    if (Phase_Advance(row, 0.05f, 0, 5.0f, 0)) Win_Hold_Count(row);
}

// The lunge's direction is read at the release: back wins when both are held.
void Release_Lunge(int row)
{
    Player_Slot& p = Player[row];
    const bool cpu = Cpu_Flag[row] == 1;
    const int d = Rand_N(3);
    Lunge_Dir_02[row] = Lunge_In_Place;
    if ((!cpu && Held_Forward(row)) || (cpu && d == 0)) Lunge_Dir_02[row] = Lunge_Forward;
    if ((!cpu && Held_Back(row)) || (cpu && d == 1)) Lunge_Dir_02[row] = Lunge_Back;
    // Set directly: the lunge keeps the stance's Attack_Flag and Hit_State.
    p.Action = SP_5;
    p.Motion_Speed = 0;
    p.Motion_Pos = 0;
    p.Motion_Phase = 0;
    Button_Latch[2][row] = 1;
}

void Wait_In_Stance(int row)
{
    Player_Slot& p = Player[row];
    Face_Opponent(row);
    p.Model_Yaw = p.Facing == -1 ? 1.5707964f : -1.5707964f;
    const int r = Rand_N(2);
    const bool cpu = Cpu_Flag[row] == 1;
    const bool won = Ko_Wait <= 0 && Round_State == 1 && p.Win_Pose_State == 1;
    if (won || Held_Button(row, 3) || (cpu && r == 0)) {
        p.Motion_Speed = 0;
        p.Motion_Pos = 2.0f;
        p.Motion_Phase = 2;
        return;
    }
    if (Held_Button(row, 2) || (cpu && r == 1)) Release_Lunge(row);
}

// SP_1 steps back into the stance, SP_2 settles in place, SP_3 steps forward.
void Stance(int row, float step)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (p.Motion_Pos == 0) p.Avoid_Flag = 1;
        if (step != 0) Dash_Step(row, step);
        if (Phase_Clamp(row, 0, 0.01f, 2.0f)) {
            p.Avoid_Flag = 0;
            p.Motion_Phase = 1;
        }
        break;
    case 1:
        Wait_In_Stance(row);
        break;
    case 2:
        Clear_Window(row);
        if (Phase_Return(row, 0, 0.0065f)) {
            p.Avoid_Flag = 0;
            End_Move(row);
        }
        break;
    default:
        break;
    }
}

void Strike(int row)
{
    switch (Player[row].Motion_Phase) {
    case 0:
        Phase_Advance(row, 0.04f, 0.01f, 2.0f, 1);
        // No disarm: the window stays active until the recovery begins.
        Arm_In_Window(row, Hit1_Open(row), Hit1_Close(row));
        break;
    case 1:
        Clear_Window(row);
        if (Phase_Clamp(row, 0.005f, 0.002f, 3.0f)) End_Move(row);
        break;
    default:
        break;
    }
}

void Lunge(int row)
{
    switch (Player[row].Motion_Phase) {
    case 0:
        Phase_Advance(row, 0.1f, 0, 1.0f, 1);
        if (Lunge_Dir_02[row] == Lunge_Forward) Dash_Step(row, 90);
        if (Lunge_Dir_02[row] == Lunge_Back) Dash_Step(row, -90);
        Arm_Hit_Window(row);
        break;
    case 1:
        Phase_Advance(row, 0.1f, 0, 2.0f, 2);
        Arm_Hit_Window(row);
        break;
    case 2:
        Clear_Window(row);
        if (Phase_Clamp(row, 0, 0.008f, 3.0f)) End_Move(row);
        break;
    default:
        break;
    }
}

// Five strikes while dashing: the loop from 1.0 to 2.0 strikes in its last tenth.
void Rush(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (p.Motion_Pos == 0) Rush_Count_02[row] = 5;
        Dash_Step(row, 50);
        Phase_Advance(row, 0.04f, 0.01f, 1.0f, 1);
        if (!Arm_In_Window(row, Hit1_Open(row), Hit1_Close(row), 1)) Disarm_Below(row, Hit1_Open(row));
        break;
    case 1:
        if (p.Motion_Pos == 1.0f) p.Hit_State = 1;
        Dash_Step(row, 50);
        Clock_Step(row, 0.1f, 0);
        if (p.Motion_Pos >= 2.0f) {
            p.Motion_Speed = 0;
            Rush_Count_02[row] -= 1;
            p.Motion_Pos = 1.0f;
            if (Rush_Count_02[row] <= 0) p.Motion_Phase = 2;
        }
        if (!Arm_In_Window(row, 1.9f, 2.0f, 1)) Disarm_Below(row, Hit1_Open(row));
        break;
    case 2:
        Clear_Window(row);
        if (Phase_Return(row, 0.055f, 0.0001f)) {
            End_Move(row);
            p.Air_Phase = 0;
        }
        break;
    default:
        break;
    }
}

} // namespace

int Char_Action_02(int row)
{
    switch (Player[row].Action) {
    case WIN_0: Win_Pose(row); break;
    case SP_1: Stance(row, -60); break;
    case SP_2: Stance(row, 0); break;
    case SP_3: Stance(row, 60); break;
    case SP_4: Strike(row); break;
    case SP_5: Lunge(row); break;
    case O_D_1: Rush(row); break;
    default: break;
    }
    return 1;
}
