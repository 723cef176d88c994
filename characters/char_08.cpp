// Character 8: a leaping dive whose hit stays active until the landing, a projectile with a status
// effect, a placed trap in three variants; gauge: a large four-hit projectile released in mid-air, and
// a charging rush with an energy ball held between the hands.
#include "characters/characters.h"
#include "characters/move_framework.h"

#include "models/models.h"
#include "platform/platform.h"

namespace {

// Char_Action_08 runs one step of the current action for a row. Between calls a move lives in the
// row's Player_Slot: Motion_Phase picks the branch, Motion_Pos and Motion_Speed run the pose, and
// crossing a bound moves to the next phase. Shots are fired on the crossing step, so each is
// spawned once per pass. Spawn_Shot picks the slot, then the shared field setters and the caller
// fill in the rest; only the rush goes on moving its shot afterwards.
constexpr int Left_Hand = 7;
constexpr int Right_Hand = 8;

// Row 3 of the bone's world matrix holds its translation, so column 0 is the point's world x.
float Point_X(int row, int point)
{
    return Bone_World[row][point].m[3][0];
}

float Point_Y(int row, int point)
{
    return Bone_World[row][point].m[3][1];
}

void Win_Pose(int row)
{
    Player_Slot& p = Player[row];
    if (p.Motion_Pos == 0) Hold(row, 1500);
    if (Phase_Clamp(row, 0.03f, 0, 2.0f)) {
        // Back to phase 0 before counting, so the pose stays on this same path while the hold runs
        // down.
        p.Motion_Phase = 0;
        Win_Hold_Count(row);
    }
}

// Once armed, the dive's hit stays active through the descent: it is cleared only below its open.
void Dive_Window(int row)
{
    const float open = Hit1_Open(row);
    if (!Arm_In_Window(row, open, Hit1_Close(row))) Disarm_Below(row, open);
}

void Leaping_Dive(int row)
{
    Player_Slot& p = Player[row];
    // Tested outside the switch so that case 1 already runs in the frame phase 0 ends, giving the
    // leap its first step without a frame's delay.
    if (p.Motion_Phase == 0) {
        p.Air_Phase = 100;
        if (Phase_Advance(row, 0.04f, 0.01f, 1.0f, 1)) {
            Play_Se(10);
            p.Super_Flash = 0;
            p.Vert_Speed = 50;
            Camera_Jolt = 1;
            p.Air_Phase = 100;
        }
    }
    switch (p.Motion_Phase) {
    case 1:
        Dash_Step(row, 90);
        if (Air_Step_Rise(row)) p.Motion_Phase = 2;
        Phase_Clamp(row, 0.1f, 0.01f, 2.0f);
        // Comes after the clock step, so the window is judged on this frame's pose position.
        Dive_Window(row);
        break;
    case 2:
        Air_Fall(row);
        Dash_Step(row, 90);
        Dive_Window(row);
        Phase_Clamp(row, 0.05f, 0.01f, 3.0f);
        // The ground decides the end of the fall, not the pose: the motion may still be short of
        // 3.0 here. Clearing the hit undoes what Dive_Window did earlier in this frame, and
        // setting 3.0 with zero speed makes the recovery to 5.0 start from the same pose every
        // time.
        if (p.Pos_Y < 0) {
            Clear_Window(row);
            p.Pos_Y = 0;
            p.Motion_Speed = 0;
            p.Motion_Pos = 3.0f;
            p.Motion_Phase = 3;
            p.Air_Phase = 0;
        }
        break;
    case 3:
        Clear_Window(row);
        if (Phase_Clamp(row, 0.02f, 0.005f, 5.0f)) {
            p.Pos_Y = 0;
            p.Air_Phase = 0;
            End_Move(row);
        }
        break;
    default:
        break;
    }
}

// The fields SP_2's shot and the trap share: a slow status effect.
void Effect_Shot(Shot_Object& s)
{
    s.Shot_Fade = 7;
    s.Shot_Pulse = 0;
    s.Shot_Growth = 7;
    s.Angle = 0;
    s.Drop_X = 0;
    s.Guard = 2;
    s.Chip = 2;
    s.Launch = 0;
    s.Hit_Stop_Ms = 100;
    s.Aura = 1;
    s.Aura_Type = 1;
    s.Knock = 2.0f;
    s.Straight = 0;
}

void Fire_Status_Shot(int row)
{
    const Player_Slot& p = Player[row];
    Shot_Object& s = Spawn_Shot(row, 0, Right_Hand);
    // Replaces the hand's x with one measured from the body: at Pos_X 500 and Facing -1 the shot
    // starts at 400. Its height stays as spawned.
    s.Shot_X = p.Pos_X + 100.0f * static_cast<float>(p.Facing);
    Effect_Shot(s);
    s.Half_W = 200;
    s.Half_H = 200;
    s.Speed = 30;
    s.Damage = 25;
}

// SP_3, SP_4, SP_5: the variant goes to the mover in Shot_Count.
void Place_Trap(int row)
{
    const Player_Slot& p = Player[row];
    Shot_Object& s = Spawn_Shot(row, 1, Right_Hand);
    s.Shot_State = -1;
    Effect_Shot(s);
    s.Half_W = 350;
    s.Half_H = 300;
    s.Speed = 0;
    // SP_3 gives variant 0, and the following actions count up from there.
    s.Shot_Count = p.Action - SP_3;
    s.Damage = 35;
}

// SP_2 to SP_5.
void Shot_Move(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0.04f, 0.02f, 2.0f, 1)) {
            Play_Se(4);
            if (p.Action == SP_2)
                Fire_Status_Shot(row);
            else
                Place_Trap(row);
            p.Hit_State = 0;
        }
        break;
    case 1:
        if (Phase_Clamp(row, 0.005f, 0.002f, 3.0f)) End_Move(row);
        break;
    default:
        break;
    }
}

// The gauge shots' common fields: four or two hits, launching, with the status effect.
void Gauge_Shot(Shot_Object& s, int hits)
{
    s.Shot_Fade = 4;
    s.Shot_Pulse = 0;
    s.Shot_Growth = 4;
    s.Shot_Count = 31;
    s.Guard = 2;
    s.Chip = 2;
    s.Launch = 1;
    s.Hit_Stop_Ms = 100;
    s.Aura = 1;
    s.Aura_Type = 1;
    s.Clash_Kind = 1;
    s.No_Gauge = 1;
    s.Hits_Left = hits;
    s.Knock = 1.2f;
    s.Straight = 0;
}

// O_D_1 falls with the Vert_Speed of the jump it was started in.
void Air_Projectile(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        // The lift is 5 per frame with no fall step, so Vert_Speed is not used until phase 2.
        p.Pos_Y += 5;
        p.Air_Phase = 100;
        Phase_Advance(row, 0.04f, 0.02f, 1.0f, 1);
        break;
    case 1:
        Dash_Step(row, 30);
        if (Phase_Advance(row, 0.05f, 0.08f, 2.0f, 2)) {
            Shot_Object& s = Spawn_Shot(row, 2, Left_Hand);
            s.Shot_Y = Point_Y(row, Left_Hand) + 50;
            s.Half_W = 600;
            s.Half_H = 650;
            s.Speed = 50;
            s.Damage = 20;
            Gauge_Shot(s, 4);
            p.Super_Flash = 0;
        }
        break;
    case 2:
        // The result is ignored on purpose: reaching 3.0 only holds the pose, and the move goes on
        // until Land deals with the ground.
        Phase_Clamp(row, 0, 0.005f, 3.0f);
        Air_Fall(row);
        Clear_Window(row);
        Land(row, 0.007f);
        break;
    default:
        break;
    }
}

// The energy ball sits between the hands.
void Hold_Ball(int row, Shot_Object& s)
{
    s.Shot_X = 0.5f * (Point_X(row, Left_Hand) + Point_X(row, Right_Hand));
    s.Shot_Y = 0.5f * (Point_Y(row, Left_Hand) + Point_Y(row, Right_Hand));
}

void Charging_Rush(int row)
{
    Player_Slot& p = Player[row];
    // The same slot that phase 1 spawns into, so phase 2 can reach the ball without storing a
    // reference between frames.
    Shot_Object& ball = Shot_Pool[row][3];
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0.05f, 0.01f, 1.0f, 1)) p.Super_Flash = 0;
        Dash_Step(row, 100);
        break;
    case 1: {
        const int crossed = Phase_Advance(row, 0.04f, 0.075f, 2.0f, 2);
        Dash_Step(row, 80);
        if (crossed) {
            Play_Se(10);
            Camera_Jolt = 1;
            Shot_Object& s = Spawn_Shot(row, 3, Left_Hand);
            Hold_Ball(row, s);
            s.Shot_Z = 0;
            s.Half_W = 500;
            s.Half_H = 500;
            // With no speed of its own, the ball is carried by Hold_Ball alone during phase 2.
            s.Speed = 0;
            s.Damage = 25;
            Gauge_Shot(s, 2);
        }
        Arm_Hit_Window(row);
        break;
    }
    case 2: {
        const int crossed = Phase_Advance(row, 0.04f, 0.075f, 3.0f, 3);
        Hold_Ball(row, ball);
        Dash_Step(row, 40);
        if (crossed) {
            Play_Se(10);
            // State 100 starts the ball's dying. It is set after the last Hold_Ball, and phase 3
            // no longer places the ball.
            ball.Shot_State = 100;
            Camera_Jolt = 1;
        }
        // Still runs in the crossing frame, although the phase is already 3; the hit is cleared on
        // the next call.
        Arm_Hit_Window(row);
        break;
    }
    case 3:
        Clear_Window(row);
        if (Phase_Clamp(row, 0, 0.0065f, 4.0f)) End_Move(row);
        break;
    default:
        break;
    }
}

} // namespace

// Actions without a case here change nothing, and the result is 1 for them too.
int Char_Action_08(int row)
{
    switch (Player[row].Action) {
    case WIN_0: Win_Pose(row); break;
    case SP_1: Leaping_Dive(row); break;
    case SP_2: case SP_3: case SP_4: case SP_5: Shot_Move(row); break;
    case O_D_1: Air_Projectile(row); break;
    case O_D_2: Charging_Rush(row); break;
    default: break;
    }
    return 1;
}
