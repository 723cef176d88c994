// Character 11: projectiles charged in two steps while their button stays down, a three-step combination
// that goes on while the first button is pressed, a projectile that follows the hand, an invulnerable
// rising strike and air projectiles; gauge: a two-hit blast in front and an air fan of five shots.
#include "characters/characters.h"
#include "characters/move_framework.h"

#include "platform/platform.h"

int Move_Counter_11[2];

namespace {

constexpr int Hand_Point = 7;
constexpr int Charge_Frames = 37; // a charge step is taken when the count passes this
constexpr int Charge_Top = 2;

bool First_Frame(const Player_Slot& p)
{
    return p.Motion_Phase == 0 && p.Motion_Pos == 0;
}

float Hand_X(int row)
{
    return Bone_World[row][Hand_Point].m[3][0];
}

float Hand_Y(int row)
{
    return Bone_World[row][Hand_Point].m[3][1];
}

// The fields every shot of this character shares.
void Shot_Common(Shot_Object& s)
{
    s.Shot_Fade = 4;
    s.Shot_Pulse = 0;
    s.Shot_Growth = 4;
    s.Guard = 2;
    s.Hit_Stop_Ms = 100;
    s.Aura = 0;
    s.Aura_Type = 2;
    s.Knock = 1.2f;
}

void Fire_Charged(int row)
{
    const Player_Slot& p = Player[row];
    // The charge level already sits in the slot's Hits_Left: the shot keeps it.
    Shot_Object& s = Spawn_Shot(row, 0, Hand_Point);
    s.Shot_Y = Hand_Y(row) - 50.0f;
    Shot_Common(s);
    s.Half_W = 350;
    s.Half_H = 200;
    s.Speed = p.Action == SP_1 ? 50.0f : 100.0f;
    s.Damage = 30;
    s.Chip = 3;
    s.Launch = 0;
    s.Straight = 1;
    s.Shot_Alpha = 1.0f;
}

bool Round_Decided(const Player_Slot& p)
{
    return Ko_Wait <= 0 && Round_State == 1 && p.Win_Pose_State == 1;
}

// SP_1 and SP_2: the pose holds at 1.0 while the starting button stays down, the charge rising a level
// every 38 frames up to 2; the release, a decided round, a computer row or the top level fires.
void Charged_Shot(int row)
{
    Player_Slot& p = Player[row];
    Shot_Object& slot = Shot_Pool[row][0];
    switch (p.Motion_Phase) {
    case 0: {
        if (First_Frame(p)) {
            Move_Counter_11[row] = 0;
            slot.Hits_Left = 0;
        }
        if (!Phase_Clamp(row, 0.06f, 0.01f, 1.0f)) break;
        Move_Counter_11[row] += 1;
        if (Move_Counter_11[row] > Charge_Frames) {
            Move_Counter_11[row] = 0;
            if (slot.Hits_Left < Charge_Top) slot.Hits_Left += 1;
        }
        p.Hit_State = 0;
        p.Motion_Speed = 0;
        p.Motion_Pos = 1.0f;
        const int button = p.Action == SP_1 ? 0 : 2;
        if (Round_Decided(p) || Button_Latch[button][row] == 0 || Cpu_Flag[row] == 1 || slot.Hits_Left >= Charge_Top)
            p.Motion_Phase = 1;
        break;
    }
    case 1:
        if (Phase_Advance(row, 0.1f, 0.05f, 2.0f, 2)) {
            Play_Se(36);
            Fire_Charged(row);
            p.Hit_State = 0;
        }
        break;
    case 2:
        if (Phase_Clamp(row, 0.005f, 0.002f, 3.0f)) End_Move(row);
        break;
    default:
        break;
    }
}

// A fixed window of the combination: an active hit outside it is cleared once past Hit1's close.
void Step_Window(int row, float open, float close)
{
    if (!Arm_In_Window(row, open, close)) Disarm_Past(row, Hit1_Close(row));
}

// The end of the first or second step at bound b: a human who has not pressed the first button during
// the step blends out to the motion's key b + 4; otherwise the next step is armed.
void Continue_Test(int row, float bound, int next)
{
    Player_Slot& p = Player[row];
    if (Cpu_Flag[row] != 1 && Move_Counter_11[row] != 1) {
        Start_Blend_Current(row, 0.007f, bound, bound + 4.0f, 1);
        Move_Counter_11[row] = 0;
        return;
    }
    p.Motion_Speed = 0;
    p.Motion_Pos = bound;
    p.Motion_Phase = next;
    p.Hit_State = 1;
    Move_Counter_11[row] = 0;
}

void Combination(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0: {
        if (First_Frame(p)) Move_Counter_11[row] = 0;
        const int crossed = Phase_Advance(row, 0.07f, 0.005f, 1.0f, 1);
        Dash_Step(row, 30);
        if (crossed) Move_Counter_11[row] = 0;
        Step_Window(row, 0.9f, 1.0f);
        break;
    }
    case 1: {
        Clear_Window(row);
        if (Held_Button(row, 0)) Move_Counter_11[row] = 1;
        const int crossed = Phase_Clamp(row, 0.06f, 0.01f, 2.0f);
        Dash_Step(row, 50);
        if (crossed) Continue_Test(row, 2.0f, 2);
        break;
    }
    case 2:
        Phase_Advance(row, 0.07f, 0.01f, 3.0f, 3);
        Dash_Step(row, 30);
        Step_Window(row, 2.9f, 3.0f);
        break;
    case 3:
        Dash_Step(row, 50);
        Clear_Window(row);
        if (Held_Button(row, 0)) Move_Counter_11[row] = 1;
        if (Phase_Clamp(row, 0.05f, 0.01f, 4.0f)) Continue_Test(row, 4.0f, 4);
        break;
    case 4:
        Phase_Advance(row, 0.06f, 0.01f, 5.0f, 5);
        Dash_Step(row, 30);
        Step_Window(row, 4.9f, 5.0f);
        break;
    case 5:
        Clear_Window(row);
        if (Phase_Clamp(row, 0, 0.005f, 6.0f)) End_Move(row);
        break;
    default:
        break;
    }
}

void Fire_Hand_Shot(int row)
{
    Shot_Object& s = Spawn_Shot(row, 2, Hand_Point);
    s.Shot_Y = Hand_Y(row) - 60.0f;
    Shot_Common(s);
    s.Half_W = 200;
    s.Half_H = 500;
    s.Speed = 100;
    s.Damage = 20;
    s.Chip = 2;
    s.Launch = 0;
    s.Clash_Kind = 2;
    s.Straight = 0;
}

// SP_4: the shot follows the hand in x while the motion plays back.
void Hand_Shot(int row)
{
    Player_Slot& p = Player[row];
    if (p.Motion_Phase == 0) {
        if (Phase_Advance(row, 0.04f, 0.05f, 2.0f, 1)) {
            Play_Se(12);
            Fire_Hand_Shot(row);
            p.Hit_State = 0;
            p.Motion_Speed = 0;
            p.Motion_Pos = 1.0f;
        }
    } else if (p.Motion_Phase == 1) {
        Shot_Pool[row][2].Shot_X = Hand_X(row);
        if (Phase_Return(row, 0.005f, 0.001f)) End_Move(row);
    }
}

// SP_5: invulnerable until its hit arms.
void Rising_Strike(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        p.Invuln_Flag = 1;
        if (Phase_Advance(row, 0.1f, 0.05f, 1.0f, 1)) {
            p.Vert_Speed = 75;
            p.Air_Phase = 100;
        }
        break;
    case 1:
        Dash_Step(row, 25);
        if (Air_Step_Rise(row)) p.Motion_Phase = 2;
        Phase_Clamp(row, 0.04f, 0.005f, 2.0f);
        if (Window_Arms_Now(row, Hit1_Open(row), Hit1_Close(row))) {
            p.Invuln_Flag = 0;
            Arm_Window(row);
        }
        break;
    case 2:
        Air_Fall(row);
        Clear_Window(row);
        Phase_Clamp(row, 0.05f, 0, 3.0f);
        Land(row, 0.007f);
        break;
    default:
        break;
    }
}

void Fire_Air_Shot(int row)
{
    const Player_Slot& p = Player[row];
    Shot_Object& s = Spawn_Shot(row, 3, Hand_Point);
    s.Shot_X = Hand_X(row) + 200.0f * static_cast<float>(p.Facing);
    s.Shot_Y = Hand_Y(row) + 150.0f;
    Shot_Common(s);
    s.Half_W = 250;
    s.Half_H = 250;
    s.Speed = p.Action == SP_6 ? 20.0f : 50.0f;
    s.Damage = 30;
    s.Chip = 3;
    s.Launch = 0;
    s.Straight = 0;
}

// SP_6 and SP_7: thrown from the air, then the fall.
void Air_Shot(int row)
{
    Player_Slot& p = Player[row];
    if (p.Motion_Phase == 0) {
        if (First_Frame(p)) {
            p.Vert_Speed = 75;
            p.Air_Phase = 100;
            Move_Counter_11[row] = 0;
            Shot_Pool[row][3].Hits_Left = 0;
        }
        // Phase 1 goes on in the frame phase 0 ends.
        if (Phase_Advance(row, 0.06f, 0.02f, 1.0f, 1)) p.Hit_State = 0;
    }
    if (p.Motion_Phase == 1) {
        if (Phase_Advance(row, 0.1f, 0.05f, 2.0f, 2)) {
            Play_Se(36);
            Fire_Air_Shot(row);
            p.Hit_State = 0;
            p.Vert_Speed = 10;
        }
    } else if (p.Motion_Phase == 2) {
        Clock_Step(row, 0.005f, 0.002f);
        Air_Fall(row);
        Land(row, 0.007f);
    }
}

void Fire_Blast(int row)
{
    const Player_Slot& p = Player[row];
    Shot_Object& s = Spawn_Shot(row, 1, Hand_Point);
    s.Shot_X = Hand_X(row) + 500.0f * static_cast<float>(p.Facing);
    s.Shot_Y = Hand_Y(row) + 50.0f;
    Shot_Common(s);
    s.Half_W = 500;
    s.Half_H = 700;
    s.Speed = 0;
    s.Shot_Count = 31;
    s.Damage = 30;
    s.Chip = 3;
    s.Launch = 1;
    s.Clash_Kind = 1;
    s.Hits_Left = 2;
    s.No_Gauge = 1;
    s.Straight = 1;
}

void Blast(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0.04f, 0.02f, 1.0f, 1)) Play_Se(10);
        break;
    case 1:
        Dash_Step(row, 30);
        if (Phase_Advance(row, 0.05f, 0.08f, 2.0f, 2)) {
            Play_Se(10);
            Camera_Jolt = 1;
            Fire_Blast(row);
            p.Super_Flash = 0;
        }
        break;
    case 2:
        Clear_Window(row);
        if (Phase_Clamp(row, 0, 0.005f, 3.0f)) End_Move(row);
        break;
    default:
        break;
    }
}

// Five shots at 20 to 60 (the shot mover's angle units for this shooter) from slots 4 to 8.
void Fire_Fan(int row)
{
    const Player_Slot& p = Player[row];
    for (int k = 0; k < 5; ++k) {
        Shot_Object& s = Spawn_Shot(row, 4 + k, Hand_Point);
        s.Shot_X = Hand_X(row) + 100.0f * static_cast<float>(p.Facing);
        Shot_Common(s);
        s.Half_W = 200;
        s.Half_H = 200;
        s.Angle = 20.0f + 10.0f * static_cast<float>(k);
        s.Speed = 80;
        s.Shot_Count = 31;
        s.Damage = 23;
        s.Chip = 2;
        s.Launch = 1;
        s.Clash_Kind = 0;
        s.Hits_Left = 0;
        s.No_Gauge = 1;
        s.Straight = 0;
        s.Shot_Alpha = 1.0f;
    }
}

// O_D_2: a short lift, the fan, then a fall drifting backwards.
void Air_Fan(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        p.Air_Phase = 100;
        if (Phase_Advance(row, 0.08f, 0.002f, 1.0f, 1)) {
            Play_Se(10);
            p.Super_Flash = 0;
        }
        p.Pos_Y += 3;
        break;
    case 1:
        Dash_Step(row, 20);
        if (Phase_Advance(row, 0.06f, 0.08f, 2.0f, 2)) {
            Play_Se(36);
            Fire_Fan(row);
            p.Vert_Speed = 10;
        }
        break;
    case 2:
        Dash_Step(row, -20);
        Clear_Window(row);
        Clock_Step(row, 0, 0.005f);
        Air_Fall(row);
        Land(row, 0.007f);
        break;
    default:
        break;
    }
}

} // namespace

int Char_Action_11(int row)
{
    switch (Player[row].Action) {
    case SP_1: case SP_2: Charged_Shot(row); break;
    case SP_3: Combination(row); break;
    case SP_4: Hand_Shot(row); break;
    case SP_5: Rising_Strike(row); break;
    case SP_6: case SP_7: Air_Shot(row); break;
    case O_D_1: Blast(row); break;
    case O_D_2: Air_Fan(row); break;
    default: break;
    }
    return 1;
}
