// Character 14: a dashing strike, a close command throw that lifts the victim, swings it three and a
// half times about the thrower at arm's length and flings it to the far side, two step-in strikes, and
// a two-hit advancing gauge combination. Its SP_3 motion is never played: it holds the held victim's pose.
#include "characters/characters.h"
#include "characters/move_framework.h"

#include "platform/platform.h"

#include <cmath>

namespace {

constexpr float Rad = 0.017453292f;
constexpr float Throw_Reach = 800;
constexpr float Swing_Radius = 1000;
constexpr int Hand_Point = 8;

void Dashing_Strike(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        Dash_Step(row, 50);
        if (Phase_Advance(row, 0.04f, 0.02f, 1.0f, 1)) Play_Se(10);
        break;
    case 1:
        if (Phase_Advance(row, 0.04f, 0.075f, 2.0f, 2)) {
            Play_Se(10);
            Camera_Jolt = 1;
        }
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

// Both moves ask Move_X for both their steps, so a wall or the opponent's body acts on each; each takes
// only its own.
void Step_In_Strike(int row)
{
    Player_Slot& p = Player[row];
    const bool near = p.Action == SP_4;
    const float along = std::sin(-p.Yaw);
    switch (p.Motion_Phase) {
    case 0:
        Phase_Advance(row, 0.05f, 0.01f, 1.0f, 1);
        if (Move_X(row, along * 20) == 1 && near) Dash_Take(row, 20);
        if (Move_X(row, along * 40) == 1 && !near) Dash_Take(row, 40);
        break;
    case 1: {
        const int crossed = Phase_Advance(row, 0.04f, near ? 0.075f : 0.03f, 2.1f, 2);
        if (Move_X(row, along * 50) == 1 && near)
            Dash_Take(row, 50);
        else if (Move_X(row, along * 100) == 1 && !near)
            Dash_Take(row, 100);
        if (crossed) {
            Play_Se(10);
            Camera_Jolt = 1;
        }
        Arm_Hit_Window(row);
        break;
    }
    case 2:
        Clear_Window(row);
        if (Phase_Clamp(row, 0, near ? 0.008f : 0.0065f, 4.0f)) End_Move(row);
        break;
    default:
        break;
    }
}

// The first hit's window closes exactly at phase 0's bound and the second's at phase 2's, so an active
// hit stays active through the following phase.
void Combination(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        Dash_Step(row, 50);
        if (Phase_Advance(row, 0.04f, 0.02f, 1.05f, 1)) Play_Se(10);
        if (!Arm_In_Window(row, Hit1_Open(row), Hit1_Close(row), 1)) Disarm_Past(row, Hit1_Close(row));
        break;
    case 1:
        if (Phase_Advance(row, 0.04f, 0.075f, 2.0f, 2)) p.Hit_State = 1;
        break;
    case 2: {
        Dash_Step(row, 50);
        if (Phase_Advance(row, 0.04f, 0.075f, 3.05f, 3)) Play_Se(10);
        const double t = p.Motion_Pos;
        if (2.95 <= t && t <= 3.05)
            Arm_Window(row);
        else
            Disarm_Past(row, Hit1_Close(row));
        break;
    }
    case 3:
        // The return of phase 4 ends in the standing pose: key 5 becomes its first frame.
        if (Phase_Advance(row, 0.04f, 0.075f, 4.0f, 4)) {
            if (Motion_Data* own = Loaded_Motion(row, O_D_1)) {
                Blend_Pose(Loaded_Motion(row, STAND), 1, 0, row);
                Set_Pose_Key(own, row, 5);
            }
        }
        break;
    case 4:
        Clear_Window(row);
        if (Phase_Clamp(row, 0, 0.008f, 5.0f)) End_Move(row);
        break;
    default:
        break;
    }
}

float Hand_Height(int row)
{
    return Bone_World[row][Hand_Point].m[3][1] - 150;
}

void Catch(int row)
{
    Player_Slot& p = Player[row];
    Player_Slot& o = Player[Other_Row(row)];
    const float facing = static_cast<float>(p.Facing);
    p.Motion_Phase = 1;
    o.Facing = -p.Facing;
    o.Yaw = facing * 90 * Rad;
    o.Pos_X = p.Pos_X + 550 * facing;
    o.Pos_Y = 0;
    o.Pos_Z = 0;
    o.Held = 1;
    o.Action = STAND;
    Grab_Hold(row, 1);
    o.Motion_Speed = 0;
    o.Motion_Pos = 0;
    o.Motion_Phase = 0;
    Hold_Pose(row, SP_3, 0, 1);
    o.Action = BLEND;
    o.Blend_End_Mode = 4;
    p.Throw_Hold_2 = 1;
}

// The victim rises from 300 in front to 1000 out at the hand's height.
void Lift(int row)
{
    Player_Slot& p = Player[row];
    Player_Slot& o = Player[Other_Row(row)];
    const float facing = static_cast<float>(p.Facing);
    const float t = p.Motion_Pos;
    o.Motion_Pos = t;
    o.Pos_X = (p.Pos_X + 300 * facing) * (1 - t) + (p.Pos_X + Swing_Radius * facing) * t;
    o.Pos_Y = Hand_Height(row) * t;
    o.Pos_Z = 0;
}

// From here to the release the victim's own update is stopped and it is drawn from the SP_3 motion.
void Hand_Over(int row)
{
    Player_Slot& p = Player[row];
    Player_Slot& o = Player[Other_Row(row)];
    p.Throw_Hold_2 = 0;
    o.Action = STAND;
    o.Motion_Speed = 0;
    o.Motion_Pos = 0;
    o.Motion_Phase = 0;
    p.Motion_Speed = 0;
    p.Motion_Pos = 1.0f;
    p.Motion_Phase = 2;
    o.Pos_X = p.Pos_X + Swing_Radius * static_cast<float>(p.Facing);
    o.Pos_Y = Hand_Height(row);
    o.Pos_Z = 0;
    p.Throw_Hold = 1;
    o.Facing = -p.Facing;
}

// 1260 degrees over the phase: three and a half turns.
void Swing(int row)
{
    Player_Slot& p = Player[row];
    Player_Slot& o = Player[Other_Row(row)];
    const float facing = static_cast<float>(p.Facing);
    const float turn = p.Motion_Pos - 1;
    const float a = turn * 1260 * Rad;
    o.Motion_Pos = turn;
    o.Pos_X = p.Pos_X + std::cos(a) * facing * Swing_Radius;
    o.Pos_Y = Hand_Height(row);
    o.Pos_Z = p.Pos_Z + std::sin(a) * facing * Swing_Radius;
}

void Fling(int row)
{
    Player_Slot& p = Player[row];
    const int victim = Other_Row(row);
    Player_Slot& o = Player[victim];
    const int facing = p.Facing;
    p.Motion_Speed = 0;
    p.Motion_Pos = 2.0f;
    p.Motion_Phase = 3;
    Thrown_Flight(row, 50);
    Pose_Blend(victim, {row, SP_3, 2.0f, 0}, 0, {victim, J_DAM, 1, 1}, 0, victim, 5);
    Throw_Damage(row, 90);
    const double turn = p.Motion_Pos - 1;
    o.Pos_X = static_cast<float>(p.Pos_X + std::cos(turn * 1260 * 0.017453293) * facing * Swing_Radius);
    o.Pos_Y = Hand_Height(row);
    o.Pos_Z = 0;
    o.Facing = facing;
    o.Yaw = o.Model_Yaw = static_cast<float>(-90 * facing) * Rad;
    p.Facing = -facing;
}

void Command_Throw(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        Grab_Begin(row);
        break;
    case 10:
        if (p.Grab_Try != 1) break;
        if (Try_Grab_Ground(row, Throw_Reach)) {
            Catch(row);
        } else {
            p.Motion_Speed = 0;
            p.Motion_Pos = 0;
            p.Motion_Phase = 4;
        }
        break;
    case 1: {
        const int crossed = Phase_Advance(row, 0.04f, 0.001f, 1.0f, 2);
        Lift(row);
        if (crossed) Hand_Over(row);
        break;
    }
    case 2: {
        p.Motion_Pos += p.Motion_Speed;
        p.Motion_Speed += 0.0001f;
        if (p.Motion_Speed > 0.015f) p.Motion_Speed = 0.015f;
        const bool crossed = p.Motion_Pos >= 2.0f;
        if (crossed) p.Motion_Pos = 2.0f;
        Swing(row);
        if (crossed) Fling(row);
        break;
    }
    case 3:
        p.Motion_Pos += 0.03f;
        if (p.Motion_Pos >= 4.0f) {
            p.Model_Yaw = static_cast<float>(-90 * p.Facing) * Rad;
            End_Move(row);
        }
        break;
    case 4:
        Phase_Advance(row, 0.04f, 0.005f, 1.0f, 5);
        break;
    case 5:
        if (Phase_Return(row, 0.04f, 0.0025f)) {
            p.Air_Phase = 0;
            End_Move(row);
        }
        break;
    default:
        break;
    }
}

} // namespace

int Char_Action_14(int row)
{
    switch (Player[row].Action) {
    case SP_1: Dashing_Strike(row); break;
    case SP_2: Command_Throw(row); break;
    case SP_4: case SP_5: Step_In_Strike(row); break;
    case O_D_1: Combination(row); break;
    default: break;
    }
    return 1;
}
