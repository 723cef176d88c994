// Character 20: punches that repeat while the button is pressed fast enough, two air dives, two heavy
// strikes, a rising dash through the opponent, a strike after a pause, a gauge strike and a leaping
// gauge strike that bounces back off the opponent.
#include "characters/characters.h"
#include "characters/move_framework.h"

#include "platform/platform.h"

#include <cmath>

int Press_Count_20[2];
int Press_Latch_20[2];

namespace {

void Win_Pose(int row)
{
    Player_Slot& p = Player[row];
    Win_Hold_Start(row);
    if (p.Motion_Phase == 0 && !Phase_Advance(row, 0.09f, 0, 6.0f, 1)) return;
    if (Phase_Clamp(row, 0.05f, 0, 7.0f)) Win_Hold_Count(row);
}

// A fixed window that clears an active hit on either side of it.
void Fixed_Window(int row, float open, float close)
{
    Arm_In_Window(row, open, close);
    Disarm_Outside(row, open, close);
}

// Two punches a cycle; another cycle only for enough presses during this one, and none once the
// round is won.
void Punches(int row, int button, int presses_to_repeat)
{
    Player_Slot& p = Player[row];
    if (p.Action == SP_4) Dash_Step(row, 10);
    if (p.Motion_Phase == 0 && p.Motion_Pos == 0) Press_Count_20[row] = Press_Latch_20[row] = 0;
    Count_Presses(row, button, Press_Count_20[row], Press_Latch_20[row]);
    switch (p.Motion_Phase) {
    case 0:
        Phase_Advance(row, 0.04f, 0.05f, 1.0f, 1);
        Fixed_Window(row, 0.5f, 1.0f);
        break;
    case 1:
        Clear_Window(row);
        if (Phase_Advance(row, 0.04f, 0.04f, 2.0f, 2)) p.Hit_State = 1;
        break;
    case 2:
        Phase_Advance(row, 0.1f, 0.1f, 3.0f, 3);
        Fixed_Window(row, 2.5f, 3.0f);
        break;
    case 3:
        Clear_Window(row);
        if (Phase_Return(row, 0.04f, 0.04f, 2.0f)) {
            p.Motion_Speed = 0;
            p.Motion_Pos = 2.0f;
            p.Hit_State = 1;
            p.Motion_Phase = 4;
        }
        break;
    case 4:
        if (Phase_Return(row, 0.1f, 0.1f, 1.0f)) {
            p.Motion_Speed = 0;
            p.Motion_Pos = 1.0f;
            const bool won = Ko_Wait <= 0 && Round_State == 1 && p.Win_Pose_State == 1;
            p.Motion_Phase = !won && Press_Count_20[row] >= presses_to_repeat ? 1 : 5;
            Press_Count_20[row] = 0;
        }
        Fixed_Window(row, 0.5f, 1.0f);
        break;
    case 5:
        Clear_Window(row);
        if (Phase_Return(row, 0, 0.008f)) End_Move(row);
        break;
    default:
        break;
    }
}

// SP_2 takes the short step when it is free; otherwise the long step is asked, and SP_3 takes it.
// An answer not taken still lets Move_X clamp the row.
void Dive_Dash(int row)
{
    const Player_Slot& p = Player[row];
    const float along = std::sin(-p.Yaw);
    if (Move_X(row, along * 40) == 1 && p.Action == SP_2) {
        Dash_Take(row, 40);
        return;
    }
    if (Move_X(row, along * 80) == 1 && p.Action == SP_3) Dash_Take(row, 80);
}

// The motion holds its striking pose all through the dive.
void Dive(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (p.Motion_Pos == 0) p.Air_Phase = 100;
        Phase_Advance(row, 0.04f, 0.005f, 1.0f, 1);
        break;
    case 1:
        Dive_Dash(row);
        p.Pos_Y -= 60;
        if (p.Pos_Y < 0) {
            Clear_Window(row);
            Land(row);
            break;
        }
        Arm_In_Window(row, Hit1_Open(row), Hit1_Close(row));
        break;
    default:
        break;
    }
}

void Heavy_Strike(int row, float recovery_step)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        Phase_Advance(row, 0.04f, 0.02f, 1.0f, 1);
        break;
    case 1:
        Phase_Advance(row, 0.2f, 0.002f, 4.0f, 2);
        Arm_Hit_Window(row);
        break;
    case 2:
        Clear_Window(row);
        if (Phase_Clamp(row, recovery_step, 0, 6.0f)) End_Move(row);
        break;
    default:
        break;
    }
}

// The bodies pass through each other only while the dash rises.
void Rising_Pass(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        p.Pass_Flag = 1;
        if (p.Motion_Pos == 0) p.Air_Phase = 100;
        p.Pos_Y += 20;
        Dash_Step(row, 140);
        Phase_Advance(row, 0.1f, 0, 1.0f, 1);
        break;
    case 1: {
        p.Pass_Flag = 0;
        const int crossed = Phase_Advance(row, 0.02f, 0.01f, 3.0f, 2);
        Arm_In_Window(row, Hit1_Open(row), Hit1_Close(row));
        if (!crossed) break;
        [[fallthrough]];
    }
    case 2:
        Clear_Window(row);
        if (Phase_Advance(row, 0.04f, 0.005f, 4.0f, 3)) p.Vert_Speed = 10;
        break;
    case 3:
        Phase_Clamp(row, 0.04f, 0.005f, 5.0f);
        Air_Fall(row);
        Clear_Window(row);
        Land(row);
        break;
    default:
        break;
    }
}

// The motion rests at 2.0 for three frames before the strike.
void Paused_Strike(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0: {
        const int crossed = Phase_Advance(row, 0.1f, 0, 2.0f, 100);
        Dash_Step(row, 40);
        if (!crossed) break;
        Press_Count_20[row] = 3;
        [[fallthrough]];
    }
    case 100:
        Press_Count_20[row] -= 1;
        if (Press_Count_20[row] <= 0) {
            p.Motion_Speed = 0;
            p.Motion_Pos = 2.0f;
            p.Motion_Phase = 1;
        }
        break;
    case 1:
        Phase_Advance(row, 0.08f, 0.075f, 3.0f, 2);
        Arm_Hit_Window(row);
        break;
    case 2:
        Clear_Window(row);
        if (Phase_Return(row, 0, 0.008f)) End_Move(row);
        break;
    default:
        break;
    }
}

// Once active, the hit stays active past the window's close until the return clears it.
void Gauge_Strike(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (!Phase_Advance(row, 0.04f, 0.02f, 1.0f, 1)) break;
        [[fallthrough]];
    case 1:
        Phase_Advance(row, 0.04f, 0.02f, 2.0f, 2);
        if (!Arm_In_Window(row, Hit1_Open(row), Hit1_Close(row), 1)) Disarm_Below(row, Hit1_Open(row));
        break;
    case 2:
        Clear_Window(row);
        if (Phase_Return(row, 0, 0.007f)) End_Move(row);
        break;
    default:
        break;
    }
}

void Leap_Window(int row)
{
    if (!Arm_In_Window(row, Hit1_Open(row), Hit1_Close(row), 1)) Disarm_Past(row, Hit1_Close(row));
}

// A connected leap turns into a backward bounce from where it is.
bool Bounce_On_Contact(int row)
{
    Player_Slot& p = Player[row];
    if (p.Hit_State != 4) return false;
    p.Motion_Speed = 0;
    p.Motion_Pos = 2.0f;
    p.Motion_Phase = 3;
    p.Vert_Speed = 50;
    return true;
}

// The bounce's clock runs at a constant step up to 3.0.
void Bounce_Clock(int row)
{
    Player_Slot& p = Player[row];
    p.Motion_Pos += 0.025f;
    if (p.Motion_Pos >= 3.0f) {
        p.Motion_Speed = 0;
        p.Motion_Pos = 3.0f;
    }
}

void Leaping_Strike(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (p.Motion_Pos == 0) {
            p.Air_Phase = 100;
            p.Vert_Speed = 30;
        }
        if (Phase_Advance(row, 0.04f, 0.05f, 1.0f, 1)) {
            Play_Se(10);
            Play_Se(10);
        }
        break;
    case 1:
        if (Bounce_On_Contact(row)) break;
        Dash_Step(row, 100);
        Phase_Clamp(row, 0.04f, 0.05f, 2.0f);
        if (Air_Step_Rise(row)) {
            p.Motion_Speed = 0;
            p.Motion_Phase = 2;
        }
        Leap_Window(row);
        break;
    case 2:
        if (Bounce_On_Contact(row)) break;
        Dash_Step(row, 100);
        Phase_Clamp(row, 0.04f, 0.05f, 2.0f);
        if (Air_Step_Fall(row)) break;
        Leap_Window(row);
        break;
    case 3:
        Dash_Step(row, -50);
        Clear_Window(row);
        if (Air_Step_Rise(row)) {
            p.Motion_Speed = 0;
            p.Motion_Phase = 4;
        }
        Bounce_Clock(row);
        break;
    case 4:
        Dash_Step(row, -50);
        Clear_Window(row);
        Bounce_Clock(row);
        Air_Step_Fall(row);
        break;
    default:
        break;
    }
}

} // namespace

int Char_Action_20(int row)
{
    switch (Player[row].Action) {
    case WIN_0: Win_Pose(row); break;
    case SP_1: Punches(row, 0, 2); break;
    case SP_4: Punches(row, 2, 3); break;
    case SP_2: case SP_3: Dive(row); break;
    case SP_5: Heavy_Strike(row, 0.1f); break;
    case SP_8: Heavy_Strike(row, 0.06f); break;
    case SP_6: Rising_Pass(row); break;
    case SP_7: Paused_Strike(row); break;
    case O_D_1: Gauge_Strike(row); break;
    case O_D_2: Leaping_Strike(row); break;
    default: break;
    }
    return 1;
}
