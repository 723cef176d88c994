// Character 32: a close-range brawler with a power mode. An uppercut that hits every 5 frames, advancing
// rushes with one to three hits at fixed times, jumping attacks, ground strikes, low airborne charges
// and a dashing strike; gauge: a rush that starts the power mode and a rising charge. In power mode the
// specials run faster, push further and chain into one another without new input:
// SP_9 -> SP_10 -> (SP_1 | SP_11 | SP_13), SP_1 -> SP_5, SP_11 -> SP_11 -> SP_12.
#include "characters/characters.h"
#include "characters/move_framework.h"

#include "platform/platform.h"

int Move_Count_32[2];

namespace {

bool Powered(int row)
{
    return Player[row].Power_Mode == 1;
}

void Power_Off(int row)
{
    if (Player[row].Power_Mode > 0) Player[row].Power_Mode = 0;
}

// Straight into the next move, without Start_Action's checks or sound, sliding forward as after a dash.
void Power_Chain(int row, int action)
{
    Player_Slot& p = Player[row];
    p.Action = action;
    p.Hit_State = 1;
    p.Attack_Flag = 1;
    p.Cancel_Lock = 1;
    p.Action_Lock = 1;
    for (int& f : p.Hit_Flags) f = 1;
    p.Motion_Speed = 0;
    p.Motion_Pos = 0;
    p.Motion_Phase = 0;
    p.Slide_State = 2;
    p.Slide_Dir = p.Facing;
    p.Slide_Speed = p.Move_Speed * 3.0f;
}

void Copy_Window(int row)
{
    Arm_In_Window(row, Hit1_Open(row), Hit1_Close(row));
}

// An active hit is cleared whenever the clock is outside Hit1, before the open as after the close.
void Window_Clearing_Outside(int row)
{
    const float open = Hit1_Open(row), close = Hit1_Close(row);
    if (!Arm_In_Window(row, open, close)) Disarm_Outside(row, open, close);
}

// A clock step without a phase change: held at the bound.
void Held_At(int row, float bound)
{
    Player_Slot& p = Player[row];
    if (!(p.Motion_Pos >= bound)) return;
    p.Motion_Pos = bound;
    p.Motion_Speed = 0;
}

// SP_1: a new hit every 5 frames while rising; in power mode it chains into SP_5 once the fall's clock
// has passed 2.0.
void Uppercut(int row)
{
    Player_Slot& p = Player[row];
    int& count = Move_Count_32[row];
    const bool power = Powered(row);
    switch (p.Motion_Phase) {
    case 0:
        Dash_Step(row, 25);
        if (power) Dash_Step(row, 40);
        if (Phase_Advance(row, 0.04f, 0.05f, 1.0f, 1)) {
            p.Vert_Speed = 90;
            p.Air_Phase = 100;
            count = 0;
        }
        break;
    case 1:
        if (count == 0) p.Hit_State = 1;
        count += 1;
        if (count == 5) count = 0;
        Dash_Step(row, 45);
        if (power) Dash_Step(row, 40);
        if (Air_Step_Rise(row)) p.Motion_Phase = 2;
        Phase_Clamp(row, 0.04f, 0.01f, 2.0f);
        Copy_Window(row);
        break;
    case 2: {
        Air_Fall(row);
        Clear_Window(row);
        Phase_Clamp(row, 0.04f, 0.005f, 4.0f);
        const float t = p.Motion_Pos;
        Land(row);
        // The finisher takes the place of the landing blend of the same frame.
        if (power && t > 2.0f) {
            p.Ko_Stop_Used = 1;
            Power_Chain(row, SP_5);
        }
        break;
    }
    default:
        break;
    }
}

// SP_2, SP_3, SP_4: one, two or three hits at fixed times, advancing on every frame.
void Advancing_Rush(int row)
{
    static const float Advance[3] = {15, 20, 23};
    Player_Slot& p = Player[row];
    const int n = p.Action - SP_2;
    Dash_Step(row, Advance[n]);
    switch (p.Motion_Phase) {
    case 0:
        Phase_Advance(row, 0.04f, 0.02f, 1.0f, 1);
        if (!Arm_In_Window(row, 0.9f, 1.0f)) Disarm_Past(row, 1.0f);
        break;
    case 1:
        Clear_Window(row);
        if (Phase_Advance(row, 0, n == 0 ? 0.0065f : 0.03f, 2.0f, 2)) {
            if (n == 0) {
                p.Air_Phase = 0;
                End_Move(row);
            } else {
                p.Hit_State = 1;
            }
        }
        break;
    case 2:
        Phase_Advance(row, 0.04f, 0.02f, 3.0f, 3);
        Arm_In_Window(row, 2.9f, 3.0f, 0, 2);
        break;
    case 3:
        Clear_Window(row);
        // The third hit's approach runs on at the speed this phase has built.
        Clock_Step(row, 0, n == 1 ? 0.003f : 0.02f);
        if (p.Motion_Pos >= 4.0f) {
            p.Motion_Pos = 4.0f;
            if (n == 1) {
                p.Air_Phase = 0;
                End_Move(row);
            } else {
                p.Hit_State = 1;
                p.Motion_Phase = 4;
            }
        }
        break;
    case 4:
        Clear_Window(row);
        if (Phase_Advance(row, 0, 0, 5.0f, 5)) p.Hit_State = 1;
        break;
    case 5:
        Phase_Advance(row, 0.04f, 0.03f, 6.0f, 6);
        Arm_In_Window(row, 5.0f, 6.0f, 0, 3);
        break;
    case 6:
        Clear_Window(row);
        if (Phase_Clamp(row, 0, 0.0025f, 7.0f)) {
            p.Air_Phase = 0;
            End_Move(row);
        }
        break;
    default:
        break;
    }
}

// SP_5: its landing ends the power mode.
void Air_Attack(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (p.Motion_Pos == 0) {
            p.Vert_Speed = 40;
            p.Air_Phase = 100;
        }
        Dash_Step(row, 20);
        if (Air_Step_Rise(row, 10.0f, 0.9174312f)) {
            p.Motion_Speed = 0;
            p.Motion_Phase = 1;
        }
        Clock_Step(row, 0.04f, 0.005f);
        if (Powered(row)) p.Motion_Pos += 0.04f;
        Held_At(row, 3.0f);
        Copy_Window(row);
        break;
    case 1:
        Dash_Step(row, 20);
        Air_Fall(row, 1.09f);
        Phase_Clamp(row, 0.04f, 0.004f, 3.0f);
        Window_Clearing_Outside(row);
        if (p.Pos_Y < 0) {
            Power_Off(row);
            Land(row);
        }
        break;
    default:
        break;
    }
}

// The three jumping attacks ask Move_X for all three steps, so a wall or the opponent's body acts on
// each; each takes only its own.
void Jump_Steps(int row)
{
    Take_Own_Step(row, {20, 35, 50}, Player[row].Action - SP_6);
}

// SP_6 short, SP_7 middle, SP_8 long; the touchdown ends the power mode.
void Jumping_Attack(int row)
{
    static const float Jump_Speed[3] = {60, 75, 75};
    static const float Rise_Accel[3] = {0.005f, 0.002f, 0.002f};
    Player_Slot& p = Player[row];
    const int n = p.Action - SP_6;
    switch (p.Motion_Phase) {
    case 0:
        if (p.Motion_Pos == 0) {
            p.Vert_Speed = Jump_Speed[n];
            p.Air_Phase = 100;
        }
        Jump_Steps(row);
        if (Air_Step_Rise(row)) {
            p.Motion_Speed = 0;
            p.Motion_Phase = 1;
        }
        Phase_Clamp(row, 0.04f, Rise_Accel[n], 3.0f);
        Copy_Window(row);
        break;
    case 1:
        Jump_Steps(row);
        Air_Fall(row);
        Phase_Clamp(row, 0.04f, 0.004f, 4.0f);
        Window_Clearing_Outside(row);
        if (p.Pos_Y < 0) {
            Power_Off(row);
            p.Motion_Phase = 2;
            p.Motion_Speed = 0;
            p.Motion_Pos = 4.0f;
            p.Pos_Y = 0;
            p.Air_Phase = 0;
        }
        break;
    case 2:
        Clear_Window(row);
        if (Phase_Clamp(row, 0.04f, 0.002f, 5.0f)) {
            p.Pos_Y = 0;
            p.Air_Phase = 0;
            End_Move(row);
        }
        break;
    default:
        break;
    }
}

// The random follow-on of SP_10 in power mode; both peers of a network match draw it alike.
void Follow_On(int row)
{
    const int n = Net_Rand(10);
    if (n <= 3) {
        Power_Chain(row, SP_1);
    } else if (n <= 6) {
        Player[row].Repeat_Flag = 0;
        Power_Chain(row, SP_11);
    } else {
        Power_Chain(row, SP_13);
    }
}

// SP_9 and SP_10; in power mode each frame runs a second advance or return and a push forward, and the
// end chains on: SP_9 into SP_10, SP_10 into its follow-on.
void Ground_Strike(int row)
{
    Player_Slot& p = Player[row];
    const bool first = p.Action == SP_9;
    const bool power = Powered(row);
    switch (p.Motion_Phase) {
    case 0:
        if (!first) Dash_Step(row, 30);
        Phase_Advance(row, 0.04f, 0.04f, first ? 2.0f : 1.0f, first ? 1 : 2);
        if (power) {
            Phase_Advance(row, 0.16f, 0.16f, first ? 2.0f : 1.0f, first ? 1 : 2);
            Dash_Step(row, 40);
        }
        Arm_Hit_Window(row);
        break;
    case 1:
    case 2: {
        int ended = Phase_Return(row, first ? 0.02f : 0.001f, first ? 0.005f : 0.004f);
        Clear_Window(row);
        if (power) {
            ended = Phase_Return(row, first ? 0.08f : 0.004f, first ? 0.02f : 0.016f);
            Dash_Step(row, 40);
        }
        if (!ended) break;
        if (!power)
            End_Move(row);
        else if (first)
            Power_Chain(row, SP_10);
        else
            Follow_On(row);
        break;
    }
    default:
        break;
    }
}

// SP_11 and SP_12: a glide low over the floor; in power mode SP_11 repeats once, then becomes SP_12.
void Air_Charge(int row)
{
    Player_Slot& p = Player[row];
    int& glide = Move_Count_32[row];
    const bool second = p.Action == SP_12;
    switch (p.Motion_Phase) {
    case 0:
        if (p.Motion_Pos == 0 && p.Air_Phase > 0) p.Air_Phase = 100;
        Clock_Step(row, 0.04f, 0.02f);
        if (Powered(row)) p.Motion_Pos += 0.04f;
        if (p.Motion_Pos >= 2.0f) {
            p.Motion_Speed = 0;
            p.Motion_Pos = 2.0f;
            p.Motion_Phase = 1;
            Play_Se(7);
            glide = second ? 20 : 10;
        }
        break;
    case 1:
        p.Air_Phase = 100;
        p.Pos_Y += 5;
        Dash_Step(row, second ? 160.0f : 120.0f);
        glide -= 1;
        if (glide < 0 || (!second && p.Hit_State == 4)) {
            p.Motion_Speed = 0;
            p.Motion_Pos = 2.0f;
            p.Motion_Phase = 2;
            p.Vert_Speed = 10;
        }
        Arm_Hit_Window(row);
        break;
    case 2:
        Clear_Window(row);
        if (!second && Powered(row)) {
            if (p.Repeat_Flag) {
                p.Ko_Stop_Used = 1;
                Power_Chain(row, SP_12);
            } else {
                p.Repeat_Flag = 1;
                Power_Chain(row, SP_11);
            }
            p.Air_Phase = 100;
            break;
        }
        if (second) Power_Off(row);
        Dash_Step(row, 60);
        Air_Fall(row);
        p.Motion_Speed += 0.008f;
        p.Motion_Pos += p.Motion_Speed;
        if (p.Motion_Pos > 3.0f) p.Motion_Pos = 3.0f;
        if (p.Pos_Y < 0) {
            p.Air_Phase = 0;
            p.Pos_Y = 0;
            p.Motion_Speed = 0;
            p.Motion_Phase = 3;
        }
        break;
    case 3:
        Clear_Window(row);
        p.Motion_Speed += 0.008f;
        p.Motion_Pos += p.Motion_Speed;
        if (p.Motion_Pos >= 4.0f) End_Move(row);
        break;
    default:
        break;
    }
}

// SP_13: a dash, a three-frame pause, the strike that allows the knock-out, a return that ends the power
// mode.
void Dashing_Strike(int row)
{
    Player_Slot& p = Player[row];
    int& pause = Move_Count_32[row];
    switch (p.Motion_Phase) {
    case 0:
        p.Motion_Pos += p.Motion_Speed + 0.15f;
        Dash_Step(row, 40);
        if (!(p.Motion_Pos >= 2.0f)) break;
        p.Motion_Speed = 0;
        p.Motion_Pos = 2.0f;
        pause = 3;
        p.Motion_Phase = 100;
        [[fallthrough]];
    case 100:
        pause -= 1;
        if (pause <= 0) {
            p.Motion_Speed = 0;
            p.Motion_Pos = 2.0f;
            p.Motion_Phase = 1;
        }
        break;
    case 1: {
        Phase_Advance(row, 0.1f, 0.075f, 3.0f, 2);
        if (Window_Arms_Now(row, Hit1_Open(row), Hit1_Close(row))) p.Ko_Stop_Used = 1;
        Arm_Hit_Window(row);
        break;
    }
    case 2:
        Power_Off(row);
        Clear_Window(row);
        if (Phase_Return(row, 0, 0.008f)) End_Move(row);
        break;
    default:
        break;
    }
}

// O_D_1: 37 frames of rush with the knock-out held back; a contact the fight update leaves in the phase
// turns into S_ATT_1 in power mode.
void Power_Rush(int row)
{
    if (Player[row].Motion_Phase == 0) Player[row].Ko_Stop_Used = 0;
    Power_Rush_Step(row, Window_Clearing_Outside);
}

// O_D_2: one hit in each of four rising phases, re-armed on every frame of each phase's last tenth.
void Rising_Charge(int row)
{
    static const float Rearm[3] = {2.9f, 3.9f, 4.9f};
    Player_Slot& p = Player[row];
    int& climb = Move_Count_32[row];
    const int phase = p.Motion_Phase;
    switch (phase) {
    case 0:
        climb = 25;
        if (Phase_Advance(row, 0.1f, 0.05f, 1.0f, 1)) p.Air_Phase = 100;
        break;
    case 1:
        Dash_Step(row, 35);
        p.Pos_Y += static_cast<float>(climb);
        Phase_Advance(row, 0.1f, 0.005f, 2.0f, 2);
        if (p.Motion_Pos >= 1.9f && Window_Ready(row)) Arm_Window(row, 1);
        break;
    case 2:
    case 3:
    case 4: {
        const float start = static_cast<float>(phase);
        const float rearm = Rearm[phase - 2];
        if (p.Motion_Pos == start) p.Hit_State = 0;
        if (p.Motion_Pos >= rearm) p.Hit_State = 1;
        Dash_Step(row, phase == 4 ? 45.0f : 35.0f);
        p.Pos_Y += static_cast<float>(climb);
        if (Phase_Advance(row, 0.04f, 0.005f, start + 1, phase + 1) && phase == 4) p.Vert_Speed = 3.0f;
        if (p.Motion_Pos >= rearm) Arm_Window(row);
        break;
    }
    case 5:
        Air_Fall(row);
        p.Motion_Pos += p.Motion_Speed + 0.04f;
        Clear_Window(row);
        Held_At(row, 6.0f);
        Land(row);
        break;
    default:
        break;
    }
}

} // namespace

int Char_Action_32(int row)
{
    switch (Player[row].Action) {
    case SP_1: Uppercut(row); break;
    case SP_2: case SP_3: case SP_4: Advancing_Rush(row); break;
    case SP_5: Air_Attack(row); break;
    case SP_6: case SP_7: case SP_8: Jumping_Attack(row); break;
    case SP_9: case SP_10: Ground_Strike(row); break;
    case SP_11: case SP_12: Air_Charge(row); break;
    case SP_13: Dashing_Strike(row); break;
    case O_D_1: Power_Rush(row); break;
    case O_D_2: Rising_Charge(row); break;
    default: break;
    }
    return 1;
}
