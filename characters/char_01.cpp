// Character 1: dashing strikes in three lengths, the same as rising strikes, a wind-up strike, and a
// rush that strikes on every frame of its window once it has built up.
#include "characters/characters.h"
#include "characters/move_framework.h"

#include "platform/platform.h"

int Move_Counter_01[2];

namespace {

void Win_Pose(int row)
{
    Win_Hold_Start(row);
    if (Phase_Advance(row, 0.05f, 0, 3.0f, 0)) Win_Hold_Count(row);
}

// The end of a strike back on the ground.
void End_Grounded(int row)
{
    Player[row].Pos_Y = 0;
    End_Move(row);
    Player[row].Air_Phase = 0;
}

// SP_1 to SP_3 dash (rising: SP_4 to SP_6, which also climb); n 0, 1, 2 is the length.
void Dash_Strike(int row, int n, bool rising)
{
    static const float Reach[3] = {60, 100, 140};
    static const float Accel[3] = {0.075f, 0.055f, 0.025f};
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (p.Motion_Pos == 0) Move_Counter_01[row] = rising || p.Air_Phase > 0 ? 1 : 0;
        p.Air_Phase = 100;
        if (Phase_Advance(row, 0.05f, 0.03f, 1.0f, 1)) Play_Se(10);
        break;
    case 1:
        if (Phase_Advance(row, 0.04f, Accel[n], 3.0f, 2)) {
            Play_Se(10);
            Camera_Jolt = 1;
            p.Air_Phase = 100;
        }
        // A blocked dash neither advances nor climbs.
        if (Dash_Step(row, Reach[n]) == 1 && rising) p.Pos_Y += 60;
        Arm_Hit_Window(row);
        break;
    case 2:
        Clear_Window(row);
        if (Phase_Clamp(row, 0, 0.003f, 4.0f)) {
            if (Move_Counter_01[row] == 0) {
                End_Grounded(row);
            } else {
                p.Motion_Phase = 3;
                if (rising) p.Vert_Speed = 20;
            }
        }
        break;
    case 3:
        Clear_Window(row);
        if (Move_Counter_01[row] == 1) {
            p.Pos_Y -= p.Vert_Speed;
            p.Vert_Speed *= 1.1f;
        }
        if (p.Pos_Y < 0) End_Grounded(row);
        break;
    default:
        break;
    }
}

void Wind_Up_Strike(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        Phase_Advance(row, 0.055f, 0.001f, 1.0f, 1);
        Dash_Step(row, 20);
        break;
    case 1:
        if (Phase_Advance(row, 0.04f, 0.075f, 3.0f, 2)) {
            Play_Se(10);
            Camera_Jolt = 1;
        }
        Dash_Step(row, 50);
        Arm_Hit_Window(row);
        break;
    case 2:
        Clear_Window(row);
        if (Phase_Clamp(row, 0, 0.0065f, 4.0f)) End_Move(row);
        break;
    default:
        break;
    }
}

// The rush builds up for five frames, then re-arms on every frame, so every frame inside its window
// can strike.
void Rush(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        // The clock has no step of its own, so it is still at 0 on the second frame: the first frame is
        // the one before any speed.
        if (p.Motion_Pos == 0 && p.Motion_Speed == 0) Move_Counter_01[row] = 6;
        Dash_Step(row, 120);
        if (Phase_Advance(row, 0, 0.05f, 3.0f, 1)) {
            Play_Se(10);
            Play_Se(10);
            Camera_Jolt = 1;
        }
        Move_Counter_01[row] -= 1;
        if (Move_Counter_01[row] <= 0) p.Hit_State = 1;
        if (!Arm_In_Window(row, Hit1_Open(row), Hit1_Close(row), 1)) Disarm_Below(row, Hit1_Open(row));
        break;
    case 1:
        if (p.Motion_Pos == 3.0f) p.Super_Flash = 0;
        Clear_Window(row);
        if (Phase_Clamp(row, 0.055f, 0.0001f, 4.0f)) {
            End_Move(row);
            p.Air_Phase = 0;
        }
        break;
    default:
        break;
    }
}

} // namespace

int Char_Action_01(int row)
{
    switch (Player[row].Action) {
    case WIN_0: Win_Pose(row); break;
    case SP_1: case SP_2: case SP_3: Dash_Strike(row, Player[row].Action - SP_1, false); break;
    case SP_4: case SP_5: case SP_6: Dash_Strike(row, Player[row].Action - SP_4, true); break;
    case SP_7: Wind_Up_Strike(row); break;
    case O_D_1: Rush(row); break;
    default: break;
    }
    return 1;
}
