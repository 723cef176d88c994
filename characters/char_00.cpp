// Character 0, a grappler: two charging strikes, a ground throw that leaps with the victim spinning, a
// ground throw that slams it down from overhead, a quick strike that ends crouched, a jumping air grab
// that throws the victim to the ground behind, and a rising air grab that dives into the floor with it.
// Its SP_7 and SP_8 motions are never played: their keys hold the victims' thrown poses.
#include "characters/characters.h"
#include "characters/move_framework.h"

#include "content/content.h"
#include "platform/platform.h"

#include <cmath>

// Steps one row through character 0's current move, one frame per call. The entry point at the end
// picks a routine by Action, and that routine is a state machine on Motion_Phase, with Motion_Pos
// as the clock that drives the pose and the phase changes. In a throw, a catch routine takes over
// both rows, carry routines then place the victim from the thrower each frame, and a landing or
// release routine hands it back. The two arrays here keep, per row, what a hold must remember from
// one frame to the next.
int Hang_Offset_00[2] = {-900, 0};
// The part of the dive's fall that grows. Rising_Grab zeroes it as the dive begins, then drops the
// thrower by this plus 50 and adds 2, so the steps run 50, 52, 54.
int Dive_Fall_00[2];

namespace {

constexpr float Rad = 0.017453292f;
constexpr float Half_Turn = 3.1415927f;

// The sign of the row's forward direction on x. Yaw is Facing times -90 degrees, so Facing 1 gives
// sin(90) = 1 and Facing -1 gives -1; a step of 20 becomes +20 or -20.
float Along(int row)
{
    return std::sin(-Player[row].Yaw);
}

// The translation sits in the matrix's fourth row, so m[3][0] is x; the next two helpers read y
// and z from the same row.
float Bone_X(int row, int bone)
{
    return Bone_World[row][bone].m[3][0];
}

float Bone_Y(int row, int bone)
{
    return Bone_World[row][bone].m[3][1];
}

float Bone_Z(int row, int bone)
{
    return Bone_World[row][bone].m[3][2];
}

void Win_Pose(int row)
{
    Win_Hold_Start(row);
    if (Phase_Advance(row, 0.05f, 0, 1.0f, 0)) Win_Hold_Count(row);
}

// Both strikes ask Move_X for every step of theirs, so walls and the screen width act on each; SP_1
// stands still in its wind-up.
void Charging_Strike(int row)
{
    Player_Slot& p = Player[row];
    const bool dashing_wind_up = p.Action == SP_2;
    switch (p.Motion_Phase) {
    case 0:
        // Move_X stands first in the test so that it is asked for SP_1 too, although only SP_2
        // takes the step.
        if (Move_X(row, Along(row) * 20) == 1 && dashing_wind_up) Dash_Take(row, 20);
        Phase_Advance(row, 0.05f, 0.01f, 1.0f, 1);
        break;
    case 1: {
        // SP_1 takes 50 if it is granted. SP_2 asks for 50 and then 80, and only ever takes the
        // 80. When SP_1 is refused its 50 it also asks for 80, but takes nothing.
        const int first = Move_X(row, Along(row) * 50);
        if (first == 1 && !dashing_wind_up) Dash_Take(row, 50);
        if (dashing_wind_up || first != 1) {
            if (Move_X(row, Along(row) * 80) == 1 && dashing_wind_up) Dash_Take(row, 80);
        }
        if (Phase_Advance(row, 0.04f, 0.075f, 2.0f, 2)) {
            Play_Se(10);
            Camera_Jolt = 1;
        }
        Arm_Hit_Window(row);
        break;
    }
    case 2:
        Clear_Window(row);
        // SP_2's clock gathers speed more slowly, 0.0065 against 0.008, so its recovery lasts
        // longer.
        if (Phase_Clamp(row, 0, dashing_wind_up ? 0.0065f : 0.008f, 3.0f)) End_Move(row);
        break;
    default:
        break;
    }
}

// The victim caught by an air grab: reeling in the thrower's hands, in the air at the thrower's height.
void Take_Airborne(int row)
{
    Player_Slot& p = Player[row];
    Player_Slot& o = Player[Other_Row(row)];
    o.Slide_State = 0;
    o.Action = DAM;
    o.Motion_Pos = 0.8f;
    o.Motion_Speed = 0;
    o.Pass_Flag = 0;
    o.Air_Phase = 100;
    o.Pos_Y = p.Pos_Y;
    o.Slide_Speed = 0;
    for (int& f : o.Hit_Flags) f = 1;
}

void Both_Rows_Free(int row)
{
    for (Player_Slot* s : {&Player[row], &Player[Other_Row(row)]}) {
        s->Cmd_Lock = 0;
        s->Throw_Lock = 0;
    }
}

// ---- SP_3: the leaping throw ----

// Row 0 turns one way and row 1 the other, whichever row throws.
void Spin()
{
    // The rolls are set outright from Spin_Phase, not summed, so the two rows stay exact
    // opposites: 0.5 gives 1.5 and -1.5 radians.
    Player[0].Body_Roll = Player[0].Model_Roll = Spin_Phase * 3.0f;
    Player[1].Body_Roll = Player[1].Model_Roll = Spin_Phase * -3.0f;
}

void Leap_Catch(int row)
{
    Player_Slot& p = Player[row];
    Player_Slot& o = Player[Other_Row(row)];
    // A thrower closer than 800, or already past the victim, is put 300 short of it. With the
    // victim at 1000 and Facing 1, a thrower at 400 moves to 700, while one at 100 stays.
    if (p.Facing == 1 && o.Pos_X - 800 <= p.Pos_X) p.Pos_X = o.Pos_X - 300;
    if (p.Facing == -1 && o.Pos_X + 800 >= p.Pos_X) p.Pos_X = o.Pos_X + 300;
    Grab_Hold(row, 1);
    p.Hit_State = 1;
    p.Motion_Speed = 0;
    p.Motion_Phase = 0;
    p.Motion_Pos = 0;
    o.Action = STAND;
    Hit_Stop = Ms_To_Frame(200);
}

void Leap_Landing(int row)
{
    Player_Slot& p = Player[row];
    for (int r = 0; r < 2; ++r) Player[r].Body_Roll = Player[r].Model_Roll = 0;
    Both_Rows_Free(row);
    // The caller comes here with Pos_Y already below 0, so the thrower is set back on the floor
    // before the move ends.
    p.Pos_Y = 0;
    p.Air_Phase = 0;
    End_Move(row);
    Play_Se(2);
    // The locks are already free; the victim flies off launched.
    Throw_Release(row, 30, 50, {.Keep_Locks = 1});
}

void Leaping_Throw(int row)
{
    Player_Slot& p = Player[row];
    Player_Slot& o = Player[Other_Row(row)];
    if (Grab_Begin(row)) return;
    if (p.Motion_Phase == 10) {
        // Phase 10 waits until Grab_Try becomes 1. A catch then goes on into phase 0 within this
        // same call.
        if (p.Grab_Try != 1) return;
        if (Try_Grab_Ground(row, Move_Grab_Reach(row), 1)) {
            Leap_Catch(row);
        } else {
            // A miss runs the clock back from 2.0 to 1.0 in phase 4 and forward again in phase 5.
            // Both lie outside the phases that spin or carry, so the opponent is left alone.
            p.Grab_Try = 2;
            p.Motion_Speed = 0;
            p.Motion_Pos = 2.0f;
            p.Motion_Phase = 4;
        }
    }
    if (p.Motion_Pos != 0 && p.Motion_Phase < 4) Spin();
    const float facing = static_cast<float>(p.Facing);
    // The victim is placed before the switch moves the thrower, so its height is the one the
    // thrower had at the start of the frame.
    if (p.Motion_Phase >= 0 && p.Motion_Phase <= 3) {
        o.Pos_X = p.Pos_X + facing * 200;
        o.Pos_Y = p.Pos_Y;
    }
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0.04f, 0.015f, 1.0f, 1)) {
            p.Vert_Speed = 150;
            p.Air_Phase = 100;
            o.Air_Phase = 100;
        }
        break;
    case 1:
        if (!Air_Step_Rise(row)) {
            Phase_Clamp(row, 0.04f, 0.015f, 2.0f);
            break;
        }
        // At the apex phase 2 runs in the same frame.
        p.Motion_Phase = 2;
        [[fallthrough]];
    case 2:
        // Only the clock moves in this phase, so the pair hangs at the peak until it reaches 3.0.
        Phase_Advance(row, 0.04f, 0.015f, 3.0f, 3);
        break;
    case 3:
        Air_Fall(row);
        Clear_Window(row);
        if (p.Pos_Y < 0) {
            Leap_Landing(row);
            // Leaving here keeps the clock step below from touching a move that has just ended.
            break;
        }
        Phase_Clamp(row, 0.04f, 0.005f, 4.0f);
        break;
    case 4:
        if (Phase_Return(row, 0.04f, 0.0025f, 1.0f)) {
            p.Motion_Speed = 0;
            p.Motion_Pos = 1.0f;
            p.Motion_Phase = 5;
        }
        break;
    case 5:
        if (Phase_Advance(row, 0.04f, 0.0025f, 2.0f, 0)) {
            p.Air_Phase = 0;
            End_Move(row);
        }
        break;
    default:
        break;
    }
}

// ---- SP_4: the overhead slam ----

void Slam_Catch(int row)
{
    Player_Slot& p = Player[row];
    Player_Slot& o = Player[Other_Row(row)];
    // Negative because Slam_Carry adds it to the hand's height: a hand at 1800 puts the victim at
    // 500. Air_Catch stores a positive offset because Spin_Carry subtracts it.
    Hang_Offset_00[row] = -1300;
    o.Pos_X = p.Pos_X + static_cast<float>(p.Facing) * 600;
    o.Pos_Y = 0;
    o.Pos_Z = 0;
    p.Motion_Speed = 0;
    p.Motion_Pos = 1.0f;
    p.Motion_Phase = 3;
    Grab_Hold(row, 0, 4);
    o.Action = DAM;
    o.Motion_Pos = 0.8f;
    o.Motion_Speed = 0;
    o.Slide_Speed = 0;
    for (int& f : o.Hit_Flags) f = 1;
    Hit_Stop = Ms_To_Frame(400);
    p.Throw_Hold_2 = 1;
}

// Overhead, between the two hands, the offset below the first hand.
void Slam_Carry(int row)
{
    Player_Slot& o = Player[Other_Row(row)];
    // Clock and speed are pinned again each frame, which keeps the victim frozen in its DAM pose
    // while it is carried.
    o.Motion_Pos = 0.8f;
    o.Motion_Speed = 0;
    o.Pos_X = (Bone_X(row, 7) + Bone_X(row, 8)) / 2;
    o.Pos_Z = (Bone_Z(row, 7) + Bone_Z(row, 8)) / 2;
    o.Pos_Y = Bone_Y(row, 7) + static_cast<float>(Hang_Offset_00[row]);
}

void Upend(Player_Slot& o, int hold)
{
    // Without `hold` each call adds ten degrees, so a half turn from zero takes about 18 calls.
    // With it the half turn is set at once, so the victim is upside down in the fall even after a
    // shorter rise.
    for (float* r : {&o.Body_Roll, &o.Model_Roll}) {
        *r = hold ? Half_Turn : *r + 0.17453294f;
        if (*r >= Half_Turn) *r = Half_Turn;
    }
}

void Slam_Landing(int row)
{
    Player_Slot& p = Player[row];
    Player_Slot& o = Player[Other_Row(row)];
    Hit_Stop = Ms_To_Frame(200);
    o.Held = 1;
    p.Motion_Speed = 0;
    p.Motion_Pos = 3.0f;
    p.Motion_Phase = 6;
    Camera_Jolt = 1;
    Play_Se(10);
    Play_Se(10);
    o.Pos_Z = 0;
    // Both rows stay locked and immune until the thrower's last phase; the victim's end when it recovers.
    Throw_Release(row, 90, 50, {.Held = 1, .Keep_Locks = 1});
}

void Slam_Throw(int row)
{
    Player_Slot& p = Player[row];
    Player_Slot& o = Player[Other_Row(row)];
    switch (p.Motion_Phase) {
    case 0:
        Grab_Begin(row);
        break;
    case 10:
        if (p.Grab_Try != 1) break;
        // Only a thrower on the ground may catch; a crouch, with Air_Phase -1, also passes. A miss
        // plays the reach out to 1.0 and back.
        if (p.Air_Phase <= 0 && Try_Grab_Ground(row, Move_Grab_Reach(row), 1)) {
            Slam_Catch(row);
        } else {
            p.Grab_Try = 2;
            p.Motion_Speed = 0;
            p.Motion_Pos = 0;
            p.Motion_Phase = 1;
        }
        break;
    case 1:
        Phase_Advance(row, 0.04f, 0.04f, 1.0f, 2);
        break;
    case 2:
        if (Phase_Return(row, 0.005f, 0.002f)) End_Move(row);
        break;
    case 3:
        Slam_Carry(row);
        // The victim is turned to face the thrower: Facing 1 for the thrower gives the victim -1
        // and a yaw of +90 degrees.
        o.Facing = -p.Facing;
        o.Yaw = static_cast<float>(o.Facing * -90) * Rad;
        o.Model_Yaw = static_cast<float>(-o.Facing * 90) * Rad;
        if (Phase_Advance(row, 0.04f, 0.001f, 1.0f, 4)) {
            p.Vert_Speed = 300;
            p.Air_Phase = 100;
        }
        break;
    case 4:
        Phase_Clamp(row, 0.04f, 0.001f, 2.0f);
        Upend(o, 0);
        Dash_Step(row, 15);
        if (Air_Step_Rise(row)) p.Motion_Phase = 5;
        Slam_Carry(row);
        break;
    case 5:
        Phase_Clamp(row, 0, 0.002f, 3.0f);
        Upend(o, 1);
        Dash_Step(row, 15);
        Air_Fall(row);
        Slam_Carry(row);
        Clear_Window(row);
        // Tested after the carry, so the Pos_Z of 0 that Slam_Landing gives the victim is not
        // overwritten from the hands.
        if (p.Pos_Y < 0) Slam_Landing(row);
        break;
    case 6:
        if (Phase_Advance(row, 0.04f, 0.001f, 4.0f, 0)) {
            p.Cmd_Lock = 0;
            p.Throw_Lock = 0;
            p.Pos_Y = 0;
            p.Air_Phase = 0;
            End_Move(row);
        }
        break;
    default:
        break;
    }
}

// ---- SP_5: the quick strike ----

void Quick_Strike(int row)
{
    Player_Slot& p = Player[row];
    if (p.Motion_Phase == 0) {
        Phase_Advance(row, 0.15f, 0.0002f, 2.0f, 1);
        Arm_Hit_Window(row);
    } else if (p.Motion_Phase == 1) {
        Clear_Window(row);
        if (Phase_Advance(row, 0.15f, 0.001f, 4.0f, 0)) {
            End_Move(row);
            // Set after End_Move so that the crouch is what remains when the strike is over.
            p.Action = SIT;
            p.Air_Phase = -1;
        }
    }
}

// ---- The air grabs: SP_6 and O_D_1 ----

// The opponent in the air, within 500 in height and in front within the move's reach; two of these
// jumps of character 0 never catch each other.
int Air_Grab_Test(int row)
{
    const Player_Slot& p = Player[row];
    const Player_Slot& o = Player[Other_Row(row)];
    if (!Try_Grab_Air(row)) return 0;
    if (p.Air_Phase <= 0 || o.Air_Phase <= 0) return 0;
    if (std::fabs(p.Pos_Y - o.Pos_Y) > 500) return 0;
    const float reach = Move_Grab_Reach(row);
    // Both ends count: with the victim at 1000 and a reach of 400, the thrower must stand from 600
    // to 1000.
    if (p.Facing == 1 && !(o.Pos_X - reach <= p.Pos_X && p.Pos_X <= o.Pos_X)) return 0;
    if (p.Facing == -1 && !(o.Pos_X + reach >= p.Pos_X && p.Pos_X >= o.Pos_X)) return 0;
    // Only the opponent's move is looked at, so O_D_1 cannot catch a rising SP_6 either. Once that
    // jump is falling, in phase 1, it can be caught.
    if (o.Table_Char == 0 && o.Action == SP_6 && o.Motion_Phase == 0) return 0;
    return 1;
}

// The catch of both air grabs: `ahead` in front of the thrower, posed from `pose_motion`'s first keys,
// then drawn back 50 toward the thrower and raised by `lift`.
void Air_Catch(int row, float ahead, int pose_motion, float lift)
{
    Player_Slot& p = Player[row];
    const int victim = Other_Row(row);
    Player_Slot& o = Player[victim];
    const float facing = static_cast<float>(p.Facing);
    Hang_Offset_00[row] = 700;
    o.Pos_X = p.Pos_X + facing * ahead;
    o.Pos_Y = 0;
    o.Pos_Z = 0;
    Grab_Hold(row, 0, 4);
    Take_Airborne(row);
    Pose_Blend(victim, {row, pose_motion, 0.0f, 0}, {row, pose_motion, 1, 1}, 1, row, 4);
    Hit_Stop = Ms_To_Frame(200);
    p.Throw_Hold_2 = 1;
    o.Facing = -p.Facing;
    // Take_Airborne has replaced the height of 0 with the thrower's, so `lift` counts from there.
    // SP_6 ends with the victim 350 - 50 = 300 ahead and 100 up, O_D_1 with 200 ahead and 200 up,
    // until the next frame's carry takes over.
    o.Pos_X = o.Pos_X - facing * 50;
    o.Pos_Y = o.Pos_Y + lift;
    o.Pos_Z = 0;
}

void Spin_Carry(int row, float clock_offset)
{
    const Player_Slot& p = Player[row];
    Player_Slot& o = Player[Other_Row(row)];
    o.Pos_X = Bone_X(row, 7);
    o.Pos_Y = Bone_Y(row, 7) - static_cast<float>(Hang_Offset_00[row]);
    o.Pos_Z = 0;
    // The victim's clock follows the thrower's, shifted to start at 0 for the current pair of
    // keys: 2.4 with an offset of 2.0 gives 0.4.
    o.Motion_Pos = p.Motion_Pos - clock_offset;
}

// The throw to the ground behind: the victim flies off turned about.
void Air_Throw(int row)
{
    Player_Slot& p = Player[row];
    const int victim = Other_Row(row);
    Player_Slot& o = Player[victim];
    p.Vert_Speed = 10;
    p.Motion_Speed = 0;
    p.Motion_Pos = 4.0f;
    p.Motion_Phase = 4;
    Thrown_Flight(row, 10);
    o.Throw_Lock = 0;
    Pose_Blend(victim, {row, SP_7, 2.0f, 0}, {victim, J_DAM, 1, 1}, 0, victim, 5);
    Throw_Damage(row, 40);
    // Order matters: the model yaw uses the old Facing and Yaw the new one. For a thrower facing
    // 1, they come out at +90 and -90 degrees, half a turn apart.
    o.Model_Yaw = static_cast<float>(-o.Facing * 90) * Rad;
    o.Facing = p.Facing;
    o.Yaw = static_cast<float>(o.Facing * -90) * Rad;
    p.Throw_Hold_2 = 0;
}

void Jumping_Grab(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        // The clock is 0 only on the first frame, so the jump is launched once.
        if (p.Motion_Pos == 0) {
            p.Air_Phase = 100;
            p.Vert_Speed = 50;
        }
        Phase_Clamp(row, 0.04f, 0.04f, 1.0f);
        Dash_Step(row, 60);
        if (Air_Step_Rise(row)) {
            p.Motion_Speed = 0;
            p.Motion_Pos = 1.0f;
            p.Motion_Phase = 1;
        }
        // Tested after the peak check, so a catch on the peak frame replaces the change to the
        // fall. The fall itself never tries to grab.
        if (Air_Grab_Test(row)) {
            Air_Catch(row, 350, SP_7, 100);
            p.Motion_Speed = 0;
            p.Motion_Pos = 2.0f;
            p.Motion_Phase = 2;
        }
        break;
    case 1:
        Phase_Clamp(row, 0.04f, 0, 2.0f);
        Dash_Step(row, 40);
        Air_Fall(row);
        Land(row, 0.01f);
        break;
    case 2:
        if (Phase_Advance(row, 0.04f, 0.001f, 3.0f, 3))
            Pose_Blend(Other_Row(row), {row, SP_7, 1.0f, 0}, {row, SP_7, 2, 1}, 1, row, 4);
        // The phase is read again after the advance: on the crossing frame it is already 3, and an
        // offset of 3.0 restarts the victim's clock near 0 for the newly blended keys.
        Spin_Carry(row, p.Motion_Phase == 2 ? 2.0f : 3.0f);
        break;
    case 3:
        // The throwing frame skips the carry, which would pull the victim back to the hand and
        // overwrite its clock.
        if (Phase_Advance(row, 0.04f, 0.001f, 4.0f, 4))
            Air_Throw(row);
        else
            Spin_Carry(row, 3.0f);
        break;
    case 4:
        // The turn must wait for Air_Fall's nonzero result; done on every frame it would flip the
        // thrower back and forth.
        if (Air_Fall(row)) {
            p.Facing = -p.Facing;
            p.Yaw = p.Model_Yaw = static_cast<float>(p.Facing * -90) * Rad;
            Land(row, 0.01f);
        }
        break;
    default:
        break;
    }
}

// The victim below the thrower's body through the dive.
void Dive_Carry(int row, float clock_offset)
{
    const Player_Slot& p = Player[row];
    Player_Slot& o = Player[Other_Row(row)];
    o.Pos_X = Bone_X(row, 0);
    o.Pos_Y = Bone_Y(row, 7) - 150;
    o.Pos_Z = 0;
    o.Motion_Pos = p.Motion_Pos - clock_offset;
}

void Dive_Impact(int row)
{
    Player_Slot& p = Player[row];
    const int victim = Other_Row(row);
    Player_Slot& o = Player[victim];
    Dash_Step(row, 250);
    o.Pos_Y = 0;
    p.Air_Phase = 0;
    p.Pos_Y = 0;
    p.Motion_Speed = 0;
    p.Motion_Pos = 3.0f;
    p.Motion_Phase = 5;
    Thrown_Flight(row, 10);
    o.Throw_Lock = 0;
    Pose_Blend(victim, {row, SP_8, 1.0f, 0}, 1, {victim, DOWN, 1, 1}, 0, victim, 6);
    o.Throw_Hold = 0;
    Throw_Damage(row, 90);
    p.Throw_Hold_2 = 0;
    Hit_Stop = Ms_To_Frame(500);
    Play_Se(10);
    Play_Se(10);
    Camera_Jolt = 1;
    Spawn_Smoke(row, Smoke_Mesh_Pool, 0);
    Spawn_Smoke(victim, Smoke_Mesh_Pool, 0);
}

void Rising_Grab(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0.04f, 0.01f, 1.0f, 1)) {
            p.Super_Flash = 0;
            p.Air_Phase = 100;
            p.Vert_Speed = 100;
        }
        break;
    case 1:
        Dash_Step(row, 50);
        // The grab is tried before the rise, and a catch leaves at once, so the peak check cannot
        // replace phase 3.
        if (Air_Grab_Test(row)) {
            Air_Catch(row, 250, SP_8, 200);
            p.Motion_Speed = 0;
            p.Motion_Pos = 1.0f;
            p.Motion_Phase = 3;
            break;
        }
        Clear_Window(row);
        if (Air_Step_Rise(row)) {
            p.Motion_Phase = 2;
            p.Hit_State = 1;
        }
        break;
    case 2:
        if (Phase_Return(row, 0.04f, 0)) {
            p.Motion_Pos = 0;
            p.Motion_Speed = 0;
        }
        Air_Fall(row);
        Land(row, 0.05f);
        break;
    case 3: {
        // The clock runs from 1.0 to 2.0 at 0.04 a frame, so the climb lasts about 25 frames and
        // gains some 5000.
        p.Pos_Y += 200;
        const int crossed = Phase_Advance(row, 0.04f, 0, 2.0f, 4);
        Dive_Carry(row, 1.0f);
        if (crossed) {
            Dive_Fall_00[row] = 0;
            Pose_Blend(Other_Row(row), {row, SP_8, 1, 1}, {row, SP_8, 2, 1}, 1, row, 4);
        }
        break;
    }
    case 4:
        // The clock is looped by hand between 2.0 and 3.0, about ten frames a turn, until the
        // floor is reached. The carry runs before the wrap, so the victim's clock has to be reset
        // separately.
        p.Motion_Pos += 0.1f;
        p.Pos_Y -= static_cast<float>(Dive_Fall_00[row] + 50);
        Dive_Fall_00[row] += 2;
        Dive_Carry(row, 2.0f);
        if (p.Motion_Pos >= 3.0f) {
            p.Motion_Pos = 2.0f;
            Player[Other_Row(row)].Motion_Pos = 0;
        }
        if (p.Pos_Y < 0) Dive_Impact(row);
        break;
    case 5:
        // The thrower backs away 40 a frame while the clock goes from 3.0 to 5.0, about 40 frames.
        Dash_Step(row, -40);
        if (Phase_Advance(row, 0.05f, 0, 5.0f, 0)) End_Move(row);
        break;
    default:
        break;
    }
}

} // namespace

int Char_Action_00(int row)
{
    // SP_7 and SP_8 fall to the default and do nothing; the result is 1 whatever the action.
    switch (Player[row].Action) {
    case WIN_0: Win_Pose(row); break;
    case SP_1: case SP_2: Charging_Strike(row); break;
    case SP_3: Leaping_Throw(row); break;
    case SP_4: Slam_Throw(row); break;
    case SP_5: Quick_Strike(row); break;
    case SP_6: Jumping_Grab(row); break;
    case O_D_1: Rising_Grab(row); break;
    default: break;
    }
    return 1;
}
