// Character 42, a grappler: a dashing strike in three lengths, two catching grabs that the contact
// stage closes (one throws the victim over the shoulder, one spins it away through the air and launches
// it), and a command grab with a ten-stage throw. The victim is posed through its BLEND motion from the
// thrower's STAND, SP_6 and O_D_2 motions (O_D_2 holds the throw's stages, one key each) and its own
// J_DAM motion; without its motion set only the pose writes are skipped.
#include "characters/characters.h"
#include "characters/move_framework.h"

#include "content/content.h"
#include "platform/platform.h"

#include <cmath>
#include <numbers>

int Hold_Left_42[2];

namespace {

constexpr float Degree = std::numbers::pi_v<float> / 180.0f;
constexpr int Chest_Point = 2;
constexpr int Left_Hand = 8;

void End_Grounded(int row)
{
    Player[row].Air_Phase = 0;
    End_Move(row);
}

// Key 0 of the victim's BLEND := `a` at a fraction of a frame, key 1 := key `key_b` of `b`.
void Pose(int row, int a_row, int a_action, float a_frame, int b_row, int b_action, float key_b, int flag = 0)
{
    const int victim = Other_Row(row);
    Pose_Blend_Keys(victim, {a_row, a_action, a_frame, 0}, flag, {b_row, b_action, key_b, 1}, flag, victim);
}

// A stage of the command throw: its own O_D_2 at `frame`, then O_D_2's key `key`.
void Stage_Pose(int row, float frame, float key)
{
    Pose(row, row, O_D_2, frame, row, O_D_2, key);
}

void Blow_Effect(int row)
{
    Contact_Point[0] = Bone_World[row][Chest_Point].m[3][0];
    Contact_Point[1] = Bone_World[row][Chest_Point].m[3][1];
    Set_Hit_Effect(row, 6);
}

// The clock without Motion_Speed; 1 on the crossing into `next`.
int Step_Only(int row, float step, float bound, int next)
{
    Player_Slot& p = Player[row];
    p.Motion_Pos += step;
    if (p.Motion_Pos < bound) return 0;
    p.Motion_Pos = bound;
    p.Motion_Phase = next;
    return 1;
}

// The three lengths share their Move_X calls: each asks the shorter lengths first, and takes only
// its own, so the walls and the body act on the row through every call made.
void Shared_Dash(int row, const float (&lengths)[3])
{
    Player_Slot& p = Player[row];
    const int own = p.Action - SP_1;
    for (int i = 0; i < 3; ++i) {
        const int result = Move_X(row, std::sin(-p.Yaw) * lengths[i]);
        if (i == own && result == 1) {
            Dash_Take(row, lengths[i]);
            return;
        }
    }
}

void Dashing_Strike(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        Phase_Advance(row, 0.07f, 0.01f, 1.0f, 1);
        Shared_Dash(row, {10, 20, 50});
        break;
    case 1: {
        const int crossed = Phase_Advance(row, 0.04f, 0.075f, 2.0f, 2);
        Shared_Dash(row, {60, 120, 170});
        if (crossed) {
            Play_Se(10);
            Camera_Jolt = 1;
        }
        Arm_Hit_Window(row);
        break;
    }
    case 2:
        Clear_Window(row);
        if (Phase_Return(row, 0, 0.008f)) End_Move(row);
        break;
    default:
        break;
    }
}

// The victim hangs from the thrower's hand while SP_4 lifts it.
void Carry(int row)
{
    const Player_Slot& p = Player[row];
    Player_Slot& o = Player[Other_Row(row)];
    o.Pos_X = Bone_World[row][Left_Hand].m[3][0] + 250.0f * static_cast<float>(p.Facing);
    o.Pos_Y = Bone_World[row][Left_Hand].m[3][1] - 700.0f;
    o.Pos_Z = 0;
}

void Spin(int row)
{
    Player_Slot& o = Player[Other_Row(row)];
    o.Body_Roll = o.Model_Roll = static_cast<float>(Player[row].Facing) * Spin_Phase * -3.0f;
}

void Clear_Hold_Flags(Player_Slot& o)
{
    if (o.Hold_Flag_A == 1) o.Hold_Flag_A = 0;
    if (o.Hold_Flag_B == 1) o.Hold_Flag_B = 0;
}

// SP_4's end of phase 4: the victim goes over the shoulder into the thrown flight and both turn.
void Shoulder_Release(int row)
{
    Player_Slot& p = Player[row];
    Player_Slot& o = Player[Other_Row(row)];
    p.Vert_Speed = 10;
    p.Motion_Speed = 0;
    p.Motion_Pos = 3.0f;
    p.Motion_Phase = 5;
    for (Player_Slot* s : {&p, &o}) s->Cmd_Lock = s->Throw_Lock = 0;
    o.Pos_Z = 0;
    o.Held = 1;
    o.Motion_Rate = 2.5f;
    o.Air_Motion_Phase = 0;
    o.Vert_Speed = 10;
    o.Air_Phase = 50000;
    o.Motion_Speed = 0;
    o.Motion_Pos = 0;
    o.Motion_Phase = 0;
    o.Defence_Div = 1.2f;
    o.Air_Stun = 1;
    o.Cancel_Lock = o.Attack_Flag = o.Action_Lock = 1;
    o.Hit_State = 0;
    Recent_Hit = 62;
    Clear_Hold_Flags(o);
    Pose(row, row, SP_6, 2.0f, Other_Row(row), J_DAM, 1);
    o.Action = BLEND;
    o.Blend_End_Mode = 7;
    p.Throw_Lock = 0;
    Throw_Damage(row, 45);
    p.Throw_Hold = 0;
    o.Model_Yaw = static_cast<float>(o.Facing) * -90.0f * Degree;
    o.Facing = p.Facing;
    o.Yaw = static_cast<float>(p.Facing) * -90.0f * Degree;
    p.Facing = -p.Facing;
    if (p.Facing == -1 && p.Yaw == -std::numbers::pi_v<float> / 2) p.Yaw = std::numbers::pi_v<float> / 2;
    else if (p.Facing == 1 && p.Yaw == std::numbers::pi_v<float> / 2) p.Yaw = -std::numbers::pi_v<float> / 2;
    p.Throw_Hold_2 = 0;
}

// SP_5's end of phase 7: the spun victim is launched.
void Spin_Launch(int row)
{
    Player_Slot& p = Player[row];
    Player_Slot& o = Player[Other_Row(row)];
    p.Motion_Speed = 0;
    p.Motion_Pos = 3.0f;
    p.Motion_Phase = 8;
    for (Player_Slot* s : {&p, &o}) {
        s->Body_Roll = s->Model_Roll = 0;
        s->Cmd_Lock = s->Throw_Lock = 0;
    }
    p.Pos_Y = 0;
    Throw_Release(row, 45, 50, {.Motion_Rate = 1.8f, .Held = 1});
    Clear_Hold_Flags(o);
    p.Throw_Hold = 0;
}

// SP_4 and SP_5: the stance waits 14 frames; the contact stage's catch puts it into phase 3 (SP_4) or
// 6 (SP_5) with the victim held.
void Catching_Grab(int row)
{
    Player_Slot& p = Player[row];
    Player_Slot& o = Player[Other_Row(row)];
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0.04f, 0.05f, 1.0f, 1)) Hold_Left_42[row] = 14;
        break;
    case 1:
        if (--Hold_Left_42[row] <= 0) {
            p.Motion_Speed = 0;
            p.Motion_Pos = 1.0f;
            p.Motion_Phase = 2;
        }
        break;
    case 2:
        if (Phase_Return(row, 0.04f, 0.0001f)) End_Grounded(row);
        break;
    case 3: {
        // The lift keeps its speed into phase 4.
        Clock_Step(row, 0.04f, 0.01f);
        const bool crossed = p.Motion_Pos >= 2.0f;
        if (crossed) {
            p.Motion_Pos = 2.0f;
            p.Motion_Phase = 4;
        }
        Carry(row);
        o.Motion_Pos = p.Motion_Pos - 1.0f;
        if (crossed) {
            Pose(row, row, SP_6, 1.0f, row, SP_6, 2, 1);
            o.Action = BLEND;
            o.Blend_End_Mode = 4;
            o.Motion_Pos = 0;
        }
        break;
    }
    case 4: {
        const int crossed = Phase_Advance(row, 0.02f, 0.001f, 3.0f, 5);
        Carry(row);
        o.Motion_Pos = p.Motion_Pos - 2.0f;
        if (crossed) Shoulder_Release(row);
        break;
    }
    case 5:
    case 8:
        Clear_Window(row);
        p.Invuln_Flag = 0;
        p.Hit_Mark = 0;
        if (Phase_Clamp(row, 0.04f, p.Motion_Phase == 5 ? 0.001f : 0.0025f, 4.0f)) End_Grounded(row);
        break;
    case 6: {
        const int crossed = Phase_Advance(row, 0.04f, 0.005f, 2.0f, 7);
        Spin(row);
        o.Pos_X = p.Pos_X + 300.0f * static_cast<float>(p.Facing);
        o.Pos_Y = p.Pos_Y - 200.0f;
        o.Motion_Pos = std::fmin(o.Motion_Pos + 0.04f, 1.0f);
        if (!crossed) break;
        [[fallthrough]];
    }
    case 7: {
        const int crossed = Phase_Advance(row, 0.04f, 0.005f, 3.0f, 8);
        Spin(row);
        o.Pos_Y += 50;
        // The victim is carried only as far as the thrower itself could go.
        if (Move_X(row, std::sin(-p.Yaw) * 100.0f) == 1) {
            o.Pos_X += std::sin(-p.Yaw) * 100.0f;
            o.Pos_Z += std::cos(-p.Yaw) * 100.0f;
        }
        o.Motion_Pos = std::fmin(o.Motion_Pos + 0.04f, 1.0f);
        if (crossed) Spin_Launch(row);
        break;
    }
    default:
        break;
    }
}

void Command_Catch(int row)
{
    Player_Slot& p = Player[row];
    Player_Slot& o = Player[Other_Row(row)];
    p.Motion_Phase = 1;
    p.Super_Flash = 0;
    o.Facing = -p.Facing;
    o.Yaw = static_cast<float>(p.Facing) * 90.0f * Degree;
    o.Pos_X = p.Pos_X + 150.0f * static_cast<float>(p.Facing);
    o.Pos_Y = 0;
    o.Pos_Z = 0;
    Grab_Hold(row, 1);
    o.Held = 1;
    o.Motion_Speed = 0;
    o.Motion_Pos = 0;
    o.Motion_Phase = 0;
    Pose(row, row, STAND, 0, row, O_D_2, 0);
    o.Action = BLEND;
    o.Blend_End_Mode = 5;
    o.Grab_Pose_Motion = SP_3;
    o.Motion_Pos = 1.0f;
    p.Throw_Hold_2 = 1;
    p.Throw_Hold = 1;
}

// The victim steps back along its own yaw when its move test lets it.
void Victim_Steps_Back(int row, float h)
{
    const int victim = Other_Row(row);
    Player_Slot& o = Player[victim];
    if (Move_X(victim, std::sin(-o.Yaw) * -h) != 1) return;
    o.Pos_X -= std::sin(-o.Yaw) * h;
    o.Pos_Z -= std::cos(-o.Yaw) * h;
}

void Stage_Blow(int row, float damage)
{
    Throw_Damage(row, damage);
    Recent_Hit = 62;
}

// The end of the command throw: the thrown flight; the victim stays immune until it lands.
void Command_Release(int row)
{
    Player_Slot& p = Player[row];
    Player_Slot& o = Player[Other_Row(row)];
    o.Held = 1;
    o.Motion_Rate = 2.5f;
    o.Air_Motion_Phase = 0;
    o.Vert_Speed = 50;
    o.Air_Phase = 50000;
    o.Motion_Speed = 0;
    o.Motion_Pos = 0;
    o.Motion_Phase = 0;
    o.Defence_Div = 1.2f;
    o.Air_Stun = 1;
    Clear_Hold_Flags(o);
    p.Cmd_Lock = o.Cmd_Lock = 0;
    p.Throw_Lock = 0;
    p.Throw_Hold = 0;
    End_Grounded(row);
    Pose(row, row, O_D_2, 9.0f, Other_Row(row), J_DAM, 1);
    o.Action = BLEND;
    o.Blend_End_Mode = 5;
    p.Avoid_Flag = 0;
    o.Motion_Pos = 0;
}

void Command_Throw(int row)
{
    Player_Slot& p = Player[row];
    Player_Slot& o = Player[Other_Row(row)];
    if (Grab_Begin(row)) return;
    switch (p.Motion_Phase) {
    case 10:
        if (p.Grab_Try == 1) {
            if (Try_Grab_Ground(row, 800)) {
                Command_Catch(row);
            } else {
                p.Super_Flash = 0;
                p.Motion_Speed = 0;
                p.Motion_Pos = 0;
                p.Motion_Phase = -1;
            }
            break;
        }
        // The last stage: the grab test is long done (Grab_Try 0).
        if (Phase_Clamp(row, 0.04f, 0.0025f, 9.0f)) {
            Command_Release(row);
        } else {
            o.Motion_Pos = p.Motion_Pos - 8.0f;
        }
        break;
    case -1:
        if (Phase_Advance(row, 0.04f, 0.0025f, 1.0f, -2)) p.Air_Phase = 0;
        break;
    case -2:
        if (Phase_Return(row, 0.04f, 0.0025f)) End_Grounded(row);
        break;
    case 1:
        if (Phase_Advance(row, 0.08f, 0, 1.0f, 2)) {
            p.Throw_Hold_2 = 0;
            o.Action = STAND;
            o.Motion_Speed = 0;
            o.Motion_Pos = 1.0f;
            o.Motion_Phase = 0;
            p.Throw_Hold = 1;
            Pose(row, row, STAND, 0, row, O_D_2, 1);
            o.Motion_Pos = 0;
        } else {
            o.Motion_Pos = p.Motion_Pos;
        }
        break;
    case 2:
        if (Phase_Advance(row, 0.08f, 0.02f, 2.0f, 3)) {
            Play_Se(46);
            o.Action = BLEND;
            o.Blend_End_Mode = 5;
            Stage_Blow(row, 20);
            Stage_Pose(row, 1, 2);
            Blow_Effect(row);
            Hit_Stop = Ms_To_Frame(100);
            o.Motion_Pos = 0;
        } else {
            o.Motion_Pos = p.Motion_Pos - 1.0f;
        }
        break;
    case 3:
        if (Step_Only(row, 0.1f, 3.0f, 4)) {
            Stage_Pose(row, 2, 3);
            o.Motion_Pos = 0;
        } else {
            o.Motion_Pos = p.Motion_Pos - 2.0f;
        }
        break;
    case 4: {
        const int crossed = Step_Only(row, 0.04f, 4.0f, 5);
        const float rise = (4.0f - p.Motion_Pos) * 150.0f;
        p.Pos_Y += rise;
        o.Pos_Y += rise;
        if (crossed) {
            Hit_Stop = Ms_To_Frame(30);
            Stage_Pose(row, 3, 4);
            o.Motion_Pos = 0;
        } else {
            o.Motion_Pos = p.Motion_Pos - 3.0f;
        }
        break;
    }
    case 5:
        if (Phase_Advance(row, 0.04f, 0.02f, 5.0f, 6)) {
            Stage_Blow(row, 20);
            Play_Se(46);
            Hit_Stop = Ms_To_Frame(100);
            Stage_Pose(row, 4, 5);
            Blow_Effect(row);
            o.Motion_Pos = 0;
        } else {
            o.Motion_Pos = p.Motion_Pos - 4.0f;
        }
        break;
    case 6: {
        const int crossed = Step_Only(row, 0.05f, 6.0f, 7);
        p.Avoid_Flag = 1;
        Dash_Step(row, 80);
        Victim_Steps_Back(row, 40);
        if (crossed) {
            Hit_Stop = Ms_To_Frame(30);
            Stage_Pose(row, 5, 6);
            o.Motion_Pos = 0;
        } else {
            o.Motion_Pos = p.Motion_Pos - 5.0f;
        }
        break;
    }
    case 7: {
        const int crossed = Phase_Advance(row, 0.04f, 0.02f, 7.0f, 8);
        Victim_Steps_Back(row, 50);
        if (crossed) {
            Stage_Blow(row, 25);
            Play_Se(46);
            Play_Se(49);
            Hit_Stop = Ms_To_Frame(100);
            p.Vert_Speed = 2.0f;
            Stage_Pose(row, 6, 7);
            Blow_Effect(row);
            o.Pos_X = p.Pos_X - 200.0f * static_cast<float>(p.Facing);
            o.Pos_Y = p.Pos_Y - 50.0f;
            o.Motion_Pos = 0;
        } else {
            o.Motion_Pos = p.Motion_Pos - 6.0f;
        }
        break;
    }
    case 8:
        // The slam waits for the thrower's landing, however long the fall.
        Phase_Clamp(row, 0.04f, 0.005f, 8.0f);
        o.Motion_Pos = p.Motion_Pos - 7.0f;
        Air_Fall(row);
        o.Pos_Y = p.Pos_Y - 50.0f;
        if (p.Pos_Y <= 0) {
            Stage_Blow(row, 35);
            p.Pos_Y = 0;
            o.Pos_Y = -50;
            Play_Se(25);
            Play_Se(25);
            Hit_Stop = Ms_To_Frame(400);
            p.Motion_Phase = 9;
            Stage_Pose(row, 7, 8);
            Blow_Effect(row);
            o.Motion_Pos = 0;
        }
        break;
    case 9:
        if (Phase_Advance(row, 0.04f, 0.005f, 8.0f, 10)) {
            Stage_Pose(row, 8, 9);
            o.Motion_Pos = 0;
        } else {
            o.Motion_Pos = p.Motion_Pos - 7.0f;
        }
        break;
    default:
        break;
    }
}

} // namespace

int Char_Action_42(int row)
{
    switch (Player[row].Action) {
    case SP_1: case SP_2: case SP_3: Dashing_Strike(row); break;
    case SP_4: case SP_5: Catching_Grab(row); break;
    case O_D_1: Command_Throw(row); break;
    default: break;
    }
    return 1;
}
