// Character 13: dashing strikes with a smoke trail and a flourish, jumping kicks that strike on the way
// down, a two-hit strike played again while the second button is pressed anew, dashes through the
// opponent; gauge: a level air dash with its hit active throughout.
#include "characters/characters.h"
#include "characters/move_framework.h"

#include "platform/platform.h"

int Loop_Count_13[2];
int Press_Count_13[2];
int Press_Latch_13[2];

namespace {

bool First_Frame(const Player_Slot& p)
{
    return p.Motion_Phase == 0 && p.Motion_Pos == 0;
}

// SP_1 and SP_2: the strike in the dash, then a flourish of five passes from 2.0 to 4.0 that never
// hits, and the return.
void Dash_Strike(int row)
{
    Player_Slot& p = Player[row];
    const bool long_dash = p.Action == SP_2;
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0.08f, 0.02f, 1.0f, 1)) Play_Se(10);
        break;
    case 1:
        p.Motion_Pos = p.Motion_Pos + p.Motion_Speed + 0.05f;
        Spawn_Smoke_Free(row);
        p.Motion_Speed += long_dash ? 0.05f : 0.075f;
        Dash_Step(row, long_dash ? 120.0f : 50.0f);
        if (p.Motion_Pos >= 2.0f) {
            p.Motion_Speed = 0;
            p.Motion_Pos = 2.0f;
            p.Motion_Phase = 2;
            Play_Se(10);
            Camera_Jolt = 1;
            Loop_Count_13[row] = 5;
        }
        Arm_Hit_Window(row);
        break;
    case 2:
        Clear_Window(row);
        if (Phase_Clamp(row, 0.5f, 0, 4.0f)) {
            p.Motion_Pos = 2.0f;
            Loop_Count_13[row] -= 1;
            if (Loop_Count_13[row] <= 0) p.Motion_Phase = 3;
        }
        break;
    case 3:
        Clear_Window(row);
        if (Phase_Return(row, 0, 0.0065f)) End_Move(row);
        break;
    default:
        break;
    }
}

// SP_3 and SP_4: forward all the way, rising, striking on the way down, and the landing.
void Jump_Kick(int row)
{
    Player_Slot& p = Player[row];
    const bool high = p.Action == SP_4;
    const float forward = high ? 60.0f : 30.0f;
    switch (p.Motion_Phase) {
    case 0:
        if (First_Frame(p)) {
            p.Air_Phase = 100;
            p.Vert_Speed = high ? 80.0f : 50.0f;
        }
        Dash_Step(row, forward);
        // The speed is held at the floor here; the rise ends in phase 1.
        Air_Step_Rise(row);
        Phase_Advance(row, 0.04f, 0.01f, 1.0f, 1);
        break;
    case 1:
        Dash_Step(row, forward);
        Clock_Step(row, 0.04f, 0.0005f);
        if (Air_Step_Rise(row)) p.Motion_Phase = 2;
        break;
    case 2:
        Dash_Step(row, forward);
        Clock_Step(row, 0.04f, 0.005f);
        Air_Fall(row);
        if (p.Motion_Pos >= 3.0f) {
            p.Motion_Speed = 0;
            p.Motion_Pos = 3.0f;
            p.Motion_Phase = 3;
        }
        Arm_Hit_Window(row);
        break;
    case 3:
        Dash_Step(row, forward);
        Air_Fall(row);
        Phase_Clamp(row, 0.01f, 0.015f, 4.0f);
        Arm_Hit_Window(row);
        Land(row, 0.007f);
        break;
    default:
        break;
    }
}

// A fixed window of the two-hit strike, disarmed on either side.
void Strike_Window(int row, float open, float close)
{
    if (!Arm_In_Window(row, open, close)) Disarm_Outside(row, open, close);
}

// SP_5: both hits, then again while the second button was pressed anew during the pass. Begun in the air
// the move itself neither rises nor falls: at its end it falls from where it is and ends on the floor.
void Repeated_Strike(int row)
{
    Player_Slot& p = Player[row];
    if (First_Frame(p)) {
        Press_Count_13[row] = 0;
        Press_Latch_13[row] = 0;
    }
    Count_Presses(row, 1, Press_Count_13[row], Press_Latch_13[row]);
    switch (p.Motion_Phase) {
    case 0:
        Phase_Advance(row, 0.04f, 0.05f, 1.0f, 1);
        break;
    case 1:
        if (p.Motion_Pos == 1.0f) {
            Play_Se(1);
            p.Hit_State = 1;
        }
        Phase_Advance(row, 0.05f, 0.1f, 2.0f, 2);
        Strike_Window(row, 1.9f, 2.0f);
        break;
    case 2:
        if (p.Motion_Pos == 2.0f) {
            Play_Se(1);
            p.Hit_State = 1;
        }
        Phase_Advance(row, 0.05f, 0.1f, 3.0f, 3);
        Strike_Window(row, 2.9f, 3.0f);
        break;
    case 3:
        Clear_Window(row);
        if (Phase_Clamp(row, 0.05f, 0.1f, 4.0f)) {
            const bool again = Press_Count_13[row] > 0;
            p.Motion_Pos = again ? 1.0f : 4.0f;
            p.Motion_Phase = again ? 1 : 4;
            Press_Count_13[row] = 0;
        }
        break;
    case 4:
        Clear_Window(row);
        if (!Phase_Clamp(row, 0, 0.008f, 5.0f)) break;
        if (p.Air_Phase <= 0) {
            End_Move(row);
            break;
        }
        // In the air the move would wait here for ever: it falls instead and ends on landing.
        if (p.Vert_Speed < 10) p.Vert_Speed = 10;
        if (Air_Fall(row)) {
            p.Pos_Y = 0;
            p.Air_Phase = 0;
            End_Move(row);
        }
        break;
    default:
        break;
    }
}

// SP_6 forward and SP_7 backward: the bodies pass through each other during the dash.
void Dash_Through(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        p.Pass_Flag = 1;
        if (Phase_Advance(row, 0.04f, 0.02f, 1.0f, 1)) {
            Play_Se(10);
            Camera_Jolt = 1;
        }
        break;
    case 1:
        Clock_Step(row, 0.04f, 0.05f);
        Spawn_Smoke_Free(row);
        Dash_Step(row, p.Action == SP_6 ? 150.0f : -150.0f);
        if (p.Motion_Pos >= 3.0f) {
            p.Motion_Speed = 0;
            p.Motion_Pos = 3.0f;
            p.Motion_Phase = 2;
            p.Pass_Flag = 0;
        }
        break;
    case 2:
        Clear_Window(row);
        if (Phase_Clamp(row, 0.2f, 0, 4.0f)) End_Move(row);
        break;
    default:
        break;
    }
}

// O_D_1: twenty frames of level dash at 1.0 with the hit armed from phase 0, then the fall.
void Air_Dash(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (First_Frame(p)) {
            p.Air_Phase = 100;
            p.Vert_Speed = 50;
        }
        if (Phase_Advance(row, 0.04f, 0.006f, 1.0f, 1)) {
            Loop_Count_13[row] = 20;
            p.Super_Flash = 0;
        }
        Arm_Hit_Window(row);
        break;
    case 1:
        Dash_Step(row, 150);
        Loop_Count_13[row] -= 1;
        if (Loop_Count_13[row] <= 0) {
            p.Vert_Speed = 10;
            p.Motion_Phase = 2;
        }
        Arm_Hit_Window(row);
        break;
    case 2:
        Air_Fall(row);
        Clear_Window(row);
        if (Phase_Return(row, 0.04f, 0.006f)) {
            p.Motion_Speed = 0;
            p.Motion_Pos = 0;
        }
        Land(row, 0.007f);
        break;
    default:
        break;
    }
}

} // namespace

int Char_Action_13(int row)
{
    switch (Player[row].Action) {
    case SP_1: case SP_2: Dash_Strike(row); break;
    case SP_3: case SP_4: Jump_Kick(row); break;
    case SP_5: Repeated_Strike(row); break;
    case SP_6: case SP_7: Dash_Through(row); break;
    case O_D_1: Air_Dash(row); break;
    default: break;
    }
    return 1;
}
