// Character 21, a grappler: a two-stage dash, a close command throw that carries the victim and flings it
// up, a rising attack, a jumping attack, two long jumps (back and forward) that bounce off the screen and
// stage limits and may turn into a steerable air dive. Its SP_3 motion is never played: it holds the
// pose of the victim of the command throw.
#include "characters/characters.h"
#include "characters/move_framework.h"

#include "platform/platform.h"

#include <cmath>

namespace {

constexpr float Rad = 0.017453292f;
constexpr float Throw_Reach = 900;
constexpr float Jump_Carry = 120;
constexpr float Stage_Limit = 4000;
constexpr float Apart_Limit = 2500;

// ---- SP_1: the dash ----

// The dash's first two keys are its own first frame and key 1 with the angles brought within a turn, so
// the blend between them never spins the long way round.
void Tidy_Dash_Keys(int row)
{
    Motion_Data* own = Loaded_Motion(row, SP_1);
    if (!own) return;
    Blend_Pose(own, 0, 0, row);
    Blend_Pose_Key_B(own, 0, 1, row);
    Set_Pose_Key_0(own, row);
    Set_Pose_Key_1(own, row);
}

void Dash(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (p.Motion_Pos == 0) Tidy_Dash_Keys(row);
        Dash_Step(row, 30);
        // The crossing keeps the clock's speed.
        p.Motion_Pos = p.Motion_Pos + p.Motion_Speed + 0.1f;
        if (p.Motion_Pos >= 1.0f) {
            p.Motion_Pos = 1.0f;
            p.Motion_Phase = 1;
        }
        break;
    case 1:
        Dash_Step(row, 45);
        Phase_Advance(row, 0.1f, 0, 3.0f, 2);
        break;
    case 2:
        Clear_Window(row);
        if (Phase_Advance(row, 0.05f, 0.008f, 4.0f, 3)) {
            p.Avoid_Flag = 0;
            p.Motion_Pos = 0;
        }
        break;
    case 3:
        Clear_Window(row);
        p.Avoid_Flag = 0;
        End_Move(row);
        break;
    default:
        break;
    }
}

// ---- SP_2: the command throw ----

void Catch(int row)
{
    Catch_Into_Hold(row, 150, SP_3);
}

void Fling(int row)
{
    const int victim = Other_Row(row);
    Thrown_Flight(row, 50);
    Pose_Blend(victim, {row, SP_3, 5.0f, 0}, 0, {row, SP_3, 6, 1}, 0, victim, 5);
    Throw_Damage(row, 75);
}

void Command_Throw(int row)
{
    Player_Slot& p = Player[row];
    Player_Slot& o = Player[Other_Row(row)];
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
        const int crossed = Phase_Advance(row, 0.08f, 0, 1.0f, 2);
        o.Motion_Pos = p.Motion_Pos;
        if (crossed) {
            p.Throw_Hold_2 = 0;
            o.Action = STAND;
            o.Motion_Speed = 0;
            o.Motion_Pos = 1.0f;
            o.Motion_Phase = 0;
            p.Throw_Hold = 1;
        }
        break;
    }
    case 2: {
        const int crossed = Phase_Advance(row, 0.08f, 0, 5.0f, 3);
        o.Motion_Pos = p.Motion_Pos;
        if (crossed) Fling(row);
        break;
    }
    case 3:
        p.Motion_Pos += 0.08f;
        if (p.Motion_Pos >= 7.0f) End_Move(row);
        break;
    case 4:
        Dash_Step(row, 30);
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

// ---- SP_4 and SP_5: the rising and the jumping attack ----

// The fall after either attack: the row may touch down before the motion ends, and stays on the floor.
void Attack_Fall(int row)
{
    Player_Slot& p = Player[row];
    Clear_Window(row);
    Clock_Step(row, 0, 0.008f);
    if (Air_Fall(row)) {
        p.Pos_Y = 0;
        p.Air_Phase = 0;
    }
    if (p.Motion_Pos >= 4 && p.Pos_Y <= 0) {
        p.Air_Phase = 0;
        p.Pos_Y = 0;
        End_Move(row);
    }
}

void Rising_Attack(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (p.Motion_Pos == 0) p.Air_Phase = 100;
        p.Pos_Y += 10;
        Phase_Advance(row, 0.05f, 0.004f, 1.0f, 1);
        break;
    case 1:
        Dash_Step(row, 50);
        if (Phase_Advance(row, 0.04f, 0.075f, 2.0f, 2)) p.Vert_Speed = 10;
        Arm_Hit_Window(row);
        break;
    case 2:
        Attack_Fall(row);
        break;
    default:
        break;
    }
}

void Jumping_Attack(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (p.Motion_Pos == 0) {
            p.Air_Phase = 100;
            p.Vert_Speed = 40;
        }
        Dash_Step(row, 35);
        Phase_Clamp(row, 0.05f, 0.0001f, 1.0f);
        if (Air_Step_Rise(row, 5)) p.Motion_Phase = 1;
        break;
    case 1:
        Dash_Step(row, 35);
        Phase_Advance(row, 0.05f, 0.005f, 2.0f, 2);
        if (Air_Fall(row)) {
            p.Pos_Y = 0;
            p.Air_Phase = 0;
        }
        Arm_Hit_Window(row);
        break;
    case 2:
        Attack_Fall(row);
        break;
    default:
        break;
    }
}

// ---- SP_6, SP_7 and SP_8: the long jumps and the air dive ----

// A human player steers forward and back by 40 a frame; both held steer both ways.
void Steer(int row)
{
    if (Cpu_Flag[row] != 0) return;
    if (Held_Forward(row)) Dash_Step(row, 40);
    if (Held_Back(row)) Dash_Step(row, -40);
}

// At a limit the jump starts its second rise; in the launch only once the first rise is spent.
void Bounce(int row, bool always)
{
    Player_Slot& p = Player[row];
    p.Motion_Speed = 0;
    p.Motion_Pos = 1.0f;
    if (always || p.Vert_Speed < 10) {
        p.Motion_Phase = 1;
        p.Vert_Speed = 50;
    }
}

// The jump's carry writes the position itself: neither the walls nor the opponent's body stop it, so
// it is held within the stage, within reach of the opponent and within the screen here.
void Limits(int row, bool backward, bool always)
{
    Player_Slot& p = Player[row];
    const float ox = Player[Other_Row(row)].Pos_X;
    const float facing = static_cast<float>(p.Facing);
    if (std::fabs(p.Pos_X - ox) > Apart_Limit) {
        p.Pos_X = backward ? ox - facing * Apart_Limit : ox + facing * Apart_Limit;
        Bounce(row, always);
    }
    if (p.Pos_X > Stage_Limit) {
        p.Pos_X = Stage_Limit;
        Bounce(row, always);
    }
    if (p.Pos_X < -Stage_Limit) {
        p.Pos_X = -Stage_Limit;
        Bounce(row, always);
    }
    if (p.Facing == 1) {
        const float m = (ox + p.Pos_X + Apart_Limit) / 2;
        if (m < Stage_Limit && p.Pos_X > m) {
            p.Pos_X = m;
            Bounce(row, always);
        }
    }
    if (p.Facing == -1) {
        const float m = (ox + p.Pos_X) / 2 - Apart_Limit / 2;
        if (m > -Stage_Limit && p.Pos_X < m) {
            p.Pos_X = m;
            Bounce(row, always);
        }
    }
}

void Carry(int row, bool backward)
{
    Player_Slot& p = Player[row];
    const float sign = backward ? -1.0f : 1.0f;
    p.Pos_X += sign * std::sin(-p.Yaw) * Jump_Carry;
    p.Pos_Z += sign * std::cos(-p.Yaw) * Jump_Carry;
}

void Long_Jump(int row)
{
    Player_Slot& p = Player[row];
    const bool backward = p.Action == SP_6;
    switch (p.Motion_Phase) {
    case 0:
        if (p.Motion_Pos == 0) {
            p.Vert_Speed = 90;
            p.Air_Phase = 100;
        }
        if (p.Vert_Speed >= 10) {
            p.Pos_Y += p.Vert_Speed;
            p.Vert_Speed *= 0.9090909f;
        } else {
            p.Motion_Speed = 0;
            p.Motion_Pos = 1.0f;
            p.Motion_Phase = 4;
        }
        Phase_Clamp(row, 0, 0.01f, 1.0f);
        Carry(row, backward);
        Limits(row, backward, false);
        break;
    case 4:
        Air_Fall(row);
        Phase_Clamp(row, 0, 0.01f, 1.0f);
        Carry(row, backward);
        Limits(row, backward, true);
        Land(row, 0.1f);
        break;
    case 1:
        if (!backward && p.Motion_Pos == 1.0f) {
            const int old = p.Facing;
            p.Facing = -old;
            p.Yaw = static_cast<float>(old) * 90 * Rad;
        }
        Dash_Step(row, 50);
        Steer(row);
        Phase_Clamp(row, 0.04f, 0.005f, 2.0f);
        if (Air_Step_Rise(row)) p.Motion_Phase = 2;
        break;
    case 2: {
        Clock_Step(row, 0.04f, 0.075f);
        Dash_Step(row, 50);
        Steer(row);
        Air_Fall(row);
        if (p.Motion_Pos >= 2.0f) p.Motion_Pos = 2.0f;
        const int r = Rand_N(2);
        if (Held_Button(row, 2) || (Cpu_Flag[row] == 1 && r == 1)) {
            p.Action = SP_8;
            p.Motion_Speed = 0;
            p.Motion_Pos = 0;
            p.Motion_Phase = 0;
            Button_Latch[2][row] = 1;
            break;
        }
        Land(row, 0.1f);
        break;
    }
    default:
        break;
    }
}

void Air_Dive(int row)
{
    Player_Slot& p = Player[row];
    Dash_Step(row, 120);
    Steer(row);
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0.05f, 0.01f, 1.0f, 1)) p.Hit_State = 1;
        break;
    case 1:
        Phase_Advance(row, 0.1f, 0, 3.0f, 2);
        Arm_Hit_Window(row);
        break;
    case 2:
        Clock_Step(row, 0, 0.0065f);
        Clear_Window(row);
        break;
    default:
        break;
    }
    Air_Step_Fall(row, 0.007f);
}

} // namespace

int Char_Action_21(int row)
{
    switch (Player[row].Action) {
    case SP_1: Dash(row); break;
    case SP_2: Command_Throw(row); break;
    case SP_4: Rising_Attack(row); break;
    case SP_5: Jumping_Attack(row); break;
    case SP_6: case SP_7: Long_Jump(row); break;
    case SP_8: Air_Dive(row); break;
    default: break;
    }
    return 1;
}
