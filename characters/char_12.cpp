// Character 12: dashing strikes that leave smoke (the computer chains the follow-up itself), a dash held at
// the motion's end, counter stances against high and low attacks and a reflector against projectiles, a
// leaping strike, a jumping kick and a low strike that ends crouching; gauge: a long dash strike with
// three more camera jolts.
#include "characters/characters.h"
#include "characters/move_framework.h"

#include "platform/platform.h"

int Countdown_12[2];

namespace {

bool First_Frame(const Player_Slot& p)
{
    return p.Motion_Phase == 0 && p.Motion_Pos == 0;
}

// End_Move on the floor.
void End_Grounded(int row)
{
    End_Move(row);
    Player[row].Air_Phase = 0;
}

void Win_Pose(int row)
{
    Win_Hold_Start(row);
    if (Phase_Advance(row, 0.06f, 0, 5.0f, 0)) Win_Hold_Count(row);
}

// The strike's arming half only: an active hit stays until a later phase clears it.
void Arm_Only(int row)
{
    Arm_In_Window(row, Hit1_Open(row), Hit1_Close(row));
}

// SP_1, SP_2 and the follow-up SP_10: the dash leaves a puff where the row stood before each step.
void Dash_Strike(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0.04f, 0.02f, 1.0f, 1)) Play_Se(10);
        break;
    case 1:
        Spawn_Smoke_Free(row);
        Clock_Step(row, 0.04f, p.Action == SP_1 ? 0.075f : 0.055f);
        Dash_Step(row, p.Action == SP_1 ? 80.0f : 120.0f);
        if (p.Motion_Pos >= 2.0f) {
            p.Motion_Speed = 0;
            p.Motion_Pos = 2.0f;
            p.Motion_Phase = 2;
            Play_Se(10);
            Camera_Jolt = 1;
        }
        Arm_Hit_Window(row);
        break;
    case 2:
        Clear_Window(row);
        if (p.Action == SP_10) {
            if (Phase_Clamp(row, 0, 0.0065f, 3.0f)) End_Move(row);
        } else if (Cpu_Flag[row] == 1) {
            // The computer chains the follow-up from where the strike stands.
            Start_Blend_Action(row, p.Motion_Pos, 0, 1, SP_10);
            p.Motion_Speed = 0;
            p.Motion_Pos = 0;
            p.Motion_Phase = 0;
            p.Action = SP_10;
            p.Hit_State = 1;
        } else if (Phase_Return(row, 0, p.Action == SP_1 ? 0.008f : 0.0065f)) {
            End_Move(row);
        }
        break;
    default:
        break;
    }
}

// SP_3: the dash goes on for five more frames at 2.0, unless the hit lands first.
void Held_Dash(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (First_Frame(p)) Countdown_12[row] = 6;
        if (Phase_Advance(row, 0.04f, 0.02f, 1.0f, 1)) Play_Se(10);
        break;
    case 1:
        Spawn_Smoke_Free(row);
        Clock_Step(row, 0.04f, 0.1f);
        Dash_Step(row, 150);
        if (p.Motion_Pos >= 2.0f) {
            p.Motion_Speed = 0;
            p.Motion_Pos = 2.0f;
            Countdown_12[row] -= 1;
            if (Countdown_12[row] <= 0 || p.Hit_State == 4) p.Motion_Phase = 2;
        }
        Arm_Hit_Window(row);
        break;
    case 2:
        Clear_Window(row);
        if (Phase_Return(row, 0, 0.008f, 1.0f)) p.Motion_Phase = 3;
        break;
    case 3:
        Clear_Window(row);
        if (Phase_Return(row, 0, 0.008f)) End_Move(row);
        break;
    default:
        break;
    }
}

// SP_4, SP_5 and SP_6: the stance waits 14 frames at 1.0; the fight update moves an answered stance into
// phase 3 (SP_4 against high attacks, SP_5 against low ones, SP_6 against projectiles).
void Counter_Stance(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0.04f, 0.05f, 1.0f, 1)) Countdown_12[row] = 14;
        break;
    case 1:
        Countdown_12[row] -= 1;
        if (Countdown_12[row] <= 0) {
            p.Motion_Speed = 0;
            p.Motion_Pos = 1.0f;
            p.Motion_Phase = 2;
        }
        break;
    case 2:
        if (Phase_Return(row, 0.04f, 0.0001f)) End_Grounded(row);
        break;
    case 3: {
        const int crossed = Phase_Advance(row, 0.04f, 0.07f, 2.0f, 4);
        if (p.Action == SP_5) Dash_Step(row, 80);
        if (crossed && p.Action != SP_6) {
            Play_Se(10);
            Camera_Jolt = 1;
        }
        Arm_Hit_Window(row);
        break;
    }
    case 4:
        Clear_Window(row);
        p.Invuln_Flag = 0;
        if (Phase_Return(row, 0.04f, 0.001f)) End_Grounded(row);
        break;
    default:
        break;
    }
}

// SP_7: a short run, a jump forward that turns back past 3.0, and the member's own landing.
void Leaping_Strike(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        Dash_Step(row, 10);
        if (Phase_Advance(row, 0.04f, 0.025f, 2.0f, 1)) {
            p.Vert_Speed = 66;
            p.Air_Phase = 100;
        }
        Arm_Only(row);
        break;
    case 1:
        Dash_Step(row, p.Motion_Pos <= 3.0f ? 40.0f : -10.0f);
        if (Air_Step_Rise(row)) p.Motion_Phase = 2;
        Clock_Step(row, 0.04f, 0.0001f);
        Arm_Only(row);
        break;
    case 2:
        Dash_Step(row, -10);
        Air_Fall(row);
        Phase_Clamp(row, 0.04f, 0.0001f, 4.0f);
        Clear_Window(row);
        if (p.Pos_Y < 0) {
            p.Pos_Y = 0;
            p.Air_Phase = 0;
            p.Motion_Phase = 3;
            p.Motion_Speed = 0;
            p.Motion_Pos = 4.0f;
        }
        break;
    case 3:
        Clear_Window(row);
        if (Phase_Clamp(row, 0.05f, 0.002f, 5.0f)) End_Grounded(row);
        break;
    default:
        break;
    }
}

// SP_8: the kick rises and falls drifting forward, and lands by itself.
void Jump_Kick(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (First_Frame(p)) {
            p.Vert_Speed = 40;
            p.Air_Phase = 100;
        }
        Dash_Step(row, 20);
        if (Air_Step_Rise(row)) {
            p.Motion_Speed = 0;
            p.Motion_Phase = 1;
        }
        Phase_Clamp(row, 0.05f, 0.005f, 3.0f);
        Arm_Only(row);
        break;
    case 1: {
        Dash_Step(row, 20);
        Air_Fall(row);
        Phase_Clamp(row, 0.04f, 0.004f, 4.0f);
        const float open = Hit1_Open(row), close = Hit1_Close(row);
        if (!Arm_In_Window(row, open, close)) Disarm_Outside(row, open, close);
        if (p.Pos_Y < 0) {
            p.Motion_Phase = 2;
            p.Motion_Speed = 0;
            p.Motion_Pos = 5.0f;
            p.Pos_Y = 0;
            p.Air_Phase = 0;
            Clear_Window(row);
        }
        break;
    }
    case 2:
        Clear_Window(row);
        if (Phase_Clamp(row, 0.04f, 0.002f, 6.0f)) {
            p.Pos_Y = 0;
            End_Grounded(row);
        }
        break;
    default:
        break;
    }
}

// SP_9: ends crouching.
void Low_Strike(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        Phase_Advance(row, 0.15f, 0, 1.0f, 1);
        break;
    case 1:
        Phase_Advance(row, 0.15f, 0.0002f, 3.0f, 2);
        Arm_Hit_Window(row);
        break;
    case 2:
        Clear_Window(row);
        if (Phase_Clamp(row, 0.15f, 0.005f, 5.0f)) {
            p.Air_Phase = -1;
            p.Attack_Flag = 0;
            p.Cancel_Lock = 0;
            p.Action_Lock = 0;
            p.Motion_Speed = 0;
            p.Motion_Pos = 0;
            p.Motion_Phase = 0;
            p.Action = SIT;
            p.Hit_State = 0;
            for (int& f : p.Hit_Flags) f = 0;
        }
        break;
    default:
        break;
    }
}

// O_D_1: the dash strike; its hit stays active past the close. Then three more jolts, each once the last
// has settled.
void Gauge_Dash(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0: {
        Dash_Step(row, 120);
        if (Phase_Advance(row, 0, 0.05f, 1.0f, 1)) {
            Countdown_12[row] = 3;
            Play_Se(10);
            Play_Se(10);
            Camera_Jolt = 1;
        }
        const float open = Hit1_Open(row);
        if (!Arm_In_Window(row, open, Hit1_Close(row))) Disarm_Below(row, open);
        break;
    }
    case 1:
        if (Countdown_12[row] > 0 && Camera_Jolt == 0) {
            Countdown_12[row] -= 1;
            Camera_Jolt = 1;
        }
        if (p.Motion_Pos == 1.0f) p.Super_Flash = 0;
        Clear_Window(row);
        if (Phase_Clamp(row, 0.055f, 0.0001f, 3.0f)) End_Grounded(row);
        break;
    default:
        break;
    }
}

} // namespace

int Char_Action_12(int row)
{
    switch (Player[row].Action) {
    case WIN_0: Win_Pose(row); break;
    case SP_1: case SP_2: case SP_10: Dash_Strike(row); break;
    case SP_3: Held_Dash(row); break;
    case SP_4: case SP_5: case SP_6: Counter_Stance(row); break;
    case SP_7: Leaping_Strike(row); break;
    case SP_8: Jump_Kick(row); break;
    case SP_9: Low_Strike(row); break;
    case O_D_1: Gauge_Dash(row); break;
    default: break;
    }
    return 1;
}
