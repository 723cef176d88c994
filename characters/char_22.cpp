// Character 22: a slow and a fast projectile, two rising slashes with a trail (one hit, two hits), a
// jumping kick, three jumping grabs (short, middle, long) that carry the victim in the air and throw it
// down, a gauge slash that rises twice before a two-hit finisher, and a large projectile on the ground
// or in the air. Its SP_9 motion is never played: it poses the victim of the jumping grabs.
#include "characters/characters.h"
#include "characters/move_framework.h"

#include "platform/platform.h"

#include <cmath>

// Runs one frame of a fighter's current action: the entry point picks a handler by Action, and the
// handler works as a state machine in which Motion_Phase selects the step and Motion_Pos is the
// clock that moves it on. Crossing a clock mark fires the one-time events, such as a launch, a
// shot or a sound. Airborne moves also carry Vert_Speed and Air_Phase from frame to frame. The
// array holds one counter per row, shared by the slashes, the grabs and the double slash, so each
// of them sets it before reading it.
int Slash_Pass_22[2];

namespace {

constexpr float Rad = 0.017453292f;
constexpr float Grab_Height = 600;
// Counted in phase 4 of the grab, once the victim's pose has reached 3.0; the throw comes on the
// twentieth such frame.
constexpr int Hold_Frames = 20;

// The fourth row of a bone's world matrix holds its translation, so the three readers return the
// bone's position. They give whatever was last written to Bone_World, which matters when a pose
// has just changed.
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

// The fight update clears the trail's width every frame, so each frame of a slash writes it again.
void Trail(int row)
{
    Player_Slot& p = Player[row];
    p.Trail_Mode = 0;
    p.Trail_Step = 2.0f;
    p.Trail_Bone = 15;
    p.Trail_Tex_Angle = p.Facing == 1 ? 0.0f : 3.1415927f;
}

// Below the floor: on it at Motion_Pos 4.0 in the given phase; 1 when it touched down.
int Touchdown(int row, int next)
{
    Player_Slot& p = Player[row];
    // Height 0 exactly still counts as flying; only a fall that has gone below the floor lands.
    // The clock then jumps to 4.0 even if the motion was not there yet, because Recover plays from
    // there to 5.0.
    if (!(p.Pos_Y < 0)) return 0;
    p.Pos_Y = 0;
    p.Air_Phase = 0;
    p.Motion_Speed = 0;
    p.Motion_Pos = 4.0f;
    p.Motion_Phase = next;
    return 1;
}

// The recovery after a landing, to 5.0.
void Recover(int row)
{
    Player_Slot& p = Player[row];
    Clear_Window(row);
    // The phase passed as the next one is the current one, so the same code serves phase 3 and
    // phase 23 and the return value alone tells that 5.0 was reached.
    if (Phase_Advance(row, 0.05f, 0.002f, 5.0f, p.Motion_Phase)) {
        p.Air_Phase = 0;
        End_Move(row);
    }
}

// After the lead-in to 1.0 the pose swings between 1.0 and 2.0, phase 1 going up and phase 2
// coming back, for as long as the action lasts. The hold is counted in both directions until
// Win_Pose_State is 3.
void Win_Pose(int row)
{
    Player_Slot& p = Player[row];
    Win_Hold_Start(row);
    switch (p.Motion_Phase) {
    case 0:
        Phase_Advance(row, 0.06f, 0, 1.0f, 1);
        break;
    case 1:
        Phase_Advance(row, 0.1f, 0, 2.0f, 2);
        if (p.Win_Pose_State != 3) Win_Hold_Count(row);
        break;
    case 2:
        if (Phase_Return(row, 0.1f, 0, 1.0f)) {
            p.Motion_Speed = 0;
            p.Motion_Pos = 1.0f;
            p.Motion_Phase = 1;
        }
        if (p.Win_Pose_State != 3) Win_Hold_Count(row);
        break;
    default:
        break;
    }
}

// ---- Projectiles ----

void Spawn_Small_Shot(int row)
{
    const Player_Slot& p = Player[row];
    Shot_Object& s = Spawn_Shot_Ahead(row, 0, 100);
    // A fixed height, since this shot is thrown from the ground; the large shot adds Pos_Y because
    // it can also be released in the air.
    s.Shot_Y = 550;
    s.Shot_Fade = 7;
    s.Shot_Pulse = 0;
    s.Shot_Growth = 7;
    s.Half_W = 350;
    s.Half_H = 200;
    s.Speed = p.Action == SP_1 ? 30.0f : 60.0f;
    s.Guard = 2;
    s.Damage = 30;
    s.Chip = 3.0f;
    s.Launch = 0;
    s.Hit_Stop_Ms = 100;
    s.Aura = 0;
    s.Aura_Type = 2;
    s.Knock = 1.2f;
    s.Straight = 1;
    s.Shot_Alpha = 1.0f;
}

void Spawn_Large_Shot(int row)
{
    const Player_Slot& p = Player[row];
    Shot_Object& s = Spawn_Shot_Ahead(row, 1, 0);
    s.Shot_Y = p.Pos_Y + 550;
    s.Shot_Fade = 7;
    s.Shot_Pulse = 0;
    s.Shot_Growth = 7;
    s.Half_W = 700;
    s.Half_H = 350;
    s.Speed = 50;
    s.Guard = 2;
    s.Damage = 15;
    s.Chip = 1.0f;
    s.Launch = 1;
    s.Hit_Stop_Ms = 80;
    s.Aura = 0;
    s.Aura_Type = 2;
    s.Knock = 1.2f;
    s.Straight = 0;
    s.No_Gauge = 1;
    s.Hits_Left = 9;
    s.Shot_Count = Ms_To_Frame(500);
    s.Shot_Count_Max = 0;
    s.Shot_Alpha = 1.0f;
}

// The throw's follow-through: the clock slows by 0.03 a frame but never below 0.05, so the move always
// reaches its end. 1 once Motion_Pos is at or past 4.0.
int Follow_Through(int row)
{
    Player_Slot& p = Player[row];
    Clock_Step(row, 0, -0.03f);
    // Without this floor the falling speed would turn negative and run the clock backward, so 4.0
    // might not be reached. At 0.05 a frame the stretch from 2.0 to 4.0 takes about 40 frames.
    if (!(p.Motion_Speed > 0.05f)) p.Motion_Speed = 0.05f;
    return p.Motion_Pos >= 4.0f ? 1 : 0;
}

void Projectile(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        Phase_Advance(row, 0.05f, 0.03f, 1.0f, 1);
        break;
    case 1:
        // The throw keeps its clock's speed into the follow-through.
        Clock_Step(row, 0.05f, 0.03f);
        if (p.Motion_Pos >= 2.0f) {
            p.Motion_Pos = 2.0f;
            // Leaving phase 1 on the same frame is what keeps the shot and its sound to one per
            // move.
            p.Motion_Phase = 2;
            Play_Se(30);
            Spawn_Small_Shot(row);
            p.Hit_State = 0;
        }
        break;
    case 2:
        if (Follow_Through(row)) End_Move(row);
        break;
    default:
        break;
    }
}

// ---- SP_3 and SP_4: the rising slashes ----

void Rising_Slash(int row)
{
    Player_Slot& p = Player[row];
    const bool two_hits = p.Action == SP_4;
    int& pass = Slash_Pass_22[row];
    switch (p.Motion_Phase) {
    case 0:
        Trail(row);
        // Only SP_3 drops its invulnerability here, from 1.8, shortly before it leaves the ground
        // at 2.0.
        if (!two_hits && p.Motion_Pos >= 1.8f) p.Invuln_Flag = 0;
        Dash_Step(row, two_hits ? 30.0f : 10.0f);
        if (Phase_Advance(row, 0.08f, 0.025f, 2.0f, 1)) {
            Play_Se(30);
            p.Vert_Speed = two_hits ? 60.0f : 45.0f;
            p.Air_Phase = 100;
            pass = 1;
        }
        Arm_Hit_Window(row);
        break;
    case 1:
        Clock_Step(row, 0.04f, 0.0001f);
        Trail(row);
        // The second hit of SP_4: Hit_State goes back to 1 once, and clearing pass keeps later
        // frames from setting it again. At about 0.04 a frame from 2.0, this comes around the
        // fifth frame of the rise.
        if (two_hits && p.Motion_Pos >= 2.2f && pass == 1) {
            p.Hit_State = 1;
            pass = 0;
        }
        if (p.Motion_Pos <= 3.0f)
            Dash_Step(row, two_hits ? 60.0f : 30.0f);
        else
            Dash_Step(row, two_hits ? -15.0f : -10.0f);
        if (Air_Step_Rise(row)) p.Motion_Phase = 2;
        Arm_Hit_Window(row);
        break;
    case 2:
        // The clock waits at 4.0 however long the fall takes; Touchdown, not the clock, moves the
        // slash on to its recovery.
        Phase_Clamp(row, two_hits ? 0.05f : 0.07f, 0.0001f, 4.0f);
        Dash_Step(row, -10);
        Air_Fall(row);
        Clear_Window(row);
        Touchdown(row, 3);
        break;
    case 3:
        Recover(row);
        break;
    default:
        break;
    }
}

// ---- SP_5: the jumping kick ----

void Jumping_Kick(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        Dash_Step(row, 25);
        if (Phase_Advance(row, 0.1f, 0.025f, 1.0f, 1)) {
            p.Vert_Speed = 40;
            p.Air_Phase = 100;
        }
        break;
    case 1:
        Phase_Clamp(row, 0.09f, 0, 4.0f);
        Dash_Step(row, 45);
        if (Air_Step_Rise(row)) p.Motion_Phase = 2;
        Arm_Hit_Window(row);
        break;
    case 2:
        Phase_Clamp(row, 0.09f, 0, 4.0f);
        Dash_Step(row, 45);
        // Unlike the slashes, the kick keeps its Motion_Pos on landing, so one that lands early
        // plays the rest of its motion on the floor before Recover ends it at 5.0.
        if (Air_Fall(row)) {
            p.Pos_Y = 0;
            p.Air_Phase = 0;
            p.Motion_Speed = 0;
            p.Motion_Phase = 3;
        }
        Arm_Hit_Window(row);
        break;
    case 3:
        Recover(row);
        break;
    default:
        break;
    }
}

// ---- SP_6, SP_7 and SP_8: the jumping grabs ----

// The jump's motion loops between 2.0 and 3.0 while it flies.
void Loop_Clock(int row)
{
    Player_Slot& p = Player[row];
    p.Motion_Pos += 0.05f;
    if (p.Motion_Pos >= 3.0f) {
        p.Motion_Speed = 0;
        // Taking off a whole 1.0 instead of resetting to 2.0 keeps the overshoot, so the loop does
        // not hitch: 2.97 steps to 3.02 and goes on from 2.02.
        p.Motion_Pos -= 1.0f;
    }
}

int Catch_Open(int row)
{
    const Player_Slot& p = Player[row];
    const Player_Slot& o = Player[Other_Row(row)];
    // A victim that is itself airborne cannot be caught, even when the grab attempt succeeds.
    if (!Try_Grab_Air(row) || o.Air_Phase > 0) return 0;
    // Height is measured from the thrower's Pos_Y to the victim's body point 0, not between the
    // two Pos_Y values. With that point at 550, a thrower at 1100 is near enough and one at 1200
    // is not.
    if (std::fabs(p.Pos_Y - Bone_Y(Other_Row(row), 0)) > Grab_Height) return 0;
    return std::fabs(p.Pos_X - o.Pos_X) <= Move_Grab_Reach(row) ? 1 : 0;
}

// The thrower hangs on the victim's body point 1, 150 behind it and 130 below.
void Hold_Position(int row)
{
    Player_Slot& p = Player[row];
    const int victim = Other_Row(row);
    // Behind depends on the side: with the body point at X 1000, a thrower with Facing 1 hangs at
    // 850 and one with Facing -1 at 1150.
    p.Pos_X = Bone_X(victim, 1) - static_cast<float>(p.Facing) * 150;
    p.Pos_Y = Bone_Y(victim, 1) - 130;
    p.Pos_Z = Bone_Z(victim, 1);
}

void Jump_Catch(int row)
{
    Player_Slot& p = Player[row];
    const int victim = Other_Row(row);
    Player_Slot& o = Player[victim];
    // The victim is turned to face the thrower, so its yaw takes the sign of the thrower's Facing,
    // which is the opposite of its own new one.
    const float turn = static_cast<float>(p.Facing) * 90 * Rad;
    o.Facing = -p.Facing;
    o.Yaw = turn;
    o.Model_Yaw = turn;
    o.Held = 1;
    o.Action = STAND;
    Grab_Hold(row, 1, 0, 49);
    o.Motion_Speed = 0;
    o.Motion_Pos = 0;
    o.Motion_Phase = 0;
    Hold_Pose(row, SP_9, 1);
    o.Motion_Speed = 0;
    o.Motion_Pos = 1.0f;
    o.Motion_Phase = 0;
    p.Throw_Hold_2 = 1;
    p.Throw_Hold = 1;
    o.Grab_Posed = 1;
    // The victim's body points from the hold pose, for the thrower's placement this frame.
    if (Motion_Data* pose = Loaded_Motion(row, SP_9)) Char_Matrix(pose, row, o.Motion_Pos, victim);
    // Reads the victim's bones, so it has to come after the matrices are built from the hold pose;
    // earlier, the thrower would be placed by the victim's previous pose.
    Hold_Position(row);
    p.Motion_Pos = 4.0f;
    p.Motion_Phase = 3;
    Hit_Stop = Ms_To_Frame(100);
}

// Both clocks of the hold: the victim's pose speeds up, the thrower's motion creeps to 5.0.
void Hold_Clocks(int row)
{
    Player_Slot& p = Player[row];
    Player_Slot& o = Player[Other_Row(row)];
    // The victim's clock gains 0.01, 0.015, 0.02 and so on, taking 19 frames from 1.0 to 2.0 and 8
    // more to pass 3.0, as its speed carries over from phase 3 to phase 4. The thrower's clock
    // needs about 20 frames from 4.0 and then waits at 5.0.
    o.Motion_Pos += o.Motion_Speed + 0.01f;
    o.Motion_Speed += 0.005f;
    p.Motion_Pos += 0.05f;
    if (p.Motion_Pos > 5.0f) p.Motion_Pos = 5.0f;
}

void Throw_Down(int row)
{
    Player_Slot& p = Player[row];
    const int victim = Other_Row(row);
    Player_Slot& o = Player[victim];
    // The hold lifted the thrower and moved it off the centre line to follow the victim's body
    // point; both fighters are put back on the floor and on Z 0 before the flight starts.
    p.Pos_Y = 0;
    o.Pos_Y = 0;
    p.Pos_Z = 0;
    o.Pos_Z = 0;
    Thrown_Flight(row, 50, 0);
    Pose_Blend_Keys(victim, {row, SP_9, 3.0f, 0}, 0, {victim, DOWN, 1, 1}, 0, victim);
    o.No_Grab = 1;
    o.Action = BLEND;
    o.Blend_End_Mode = 6;
    Throw_Damage(row, 55);
    // Ends the posing that Jump_Catch switched on; from here the blend set up above drives the
    // victim.
    o.Grab_Posed = 0;
    p.Motion_Speed = 0;
    p.Motion_Pos = 5.0f;
    p.Motion_Phase = 5;
    p.Air_Phase = 0;
}

void Jumping_Grab(int row)
{
    Player_Slot& p = Player[row];
    Player_Slot& o = Player[Other_Row(row)];
    // The three grabs differ only in this forward speed; jump, catch and throw are shared.
    const float step = p.Action == SP_6 ? 20.0f : p.Action == SP_7 ? 40.0f : 60.0f;
    int& counted = Slash_Pass_22[row];
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0.08f, 0.025f, 2.0f, 1)) {
            p.Vert_Speed = 100;
            p.Air_Phase = 100;
        }
        break;
    case 1:
        Dash_Step(row, step);
        Loop_Clock(row);
        if (Air_Step_Rise(row)) p.Motion_Phase = 2;
        break;
    case 2:
        // The catch is tried only while falling, and before the fall step, so a successful one
        // leaves at once and the thrower is neither moved nor landed on that frame.
        if (Catch_Open(row)) {
            Jump_Catch(row);
            break;
        }
        Loop_Clock(row);
        Dash_Step(row, step);
        Air_Fall(row);
        Clear_Window(row);
        Land(row, 0.007f);
        break;
    case 3:
        Hold_Position(row);
        Hold_Clocks(row);
        if (o.Motion_Pos >= 2.0f) {
            p.Throw_Hold_2 = 0;
            o.Motion_Phase = 0;
            p.Motion_Phase = 4;
            // Must be cleared here, as the counter may still hold a value from an earlier slash.
            counted = 0;
            p.Throw_Hold = 1;
        }
        break;
    case 4:
        Hold_Position(row);
        Hold_Clocks(row);
        if (o.Motion_Pos >= 3.0f) {
            o.Motion_Speed = 0;
            // Putting the clock at 4.0 each frame keeps this branch taken, which turns it into a
            // frame counter: the first pass plays the sound and the twentieth throws.
            o.Motion_Pos = 4.0f;
            if (counted == 0) Play_Se(46);
            counted += 1;
            if (counted == Hold_Frames) Throw_Down(row);
        }
        break;
    case 5:
        p.Motion_Pos += 0.08f;
        if (p.Motion_Pos >= 6.0f) End_Move(row);
        break;
    default:
        break;
    }
}

// ---- O_D_1: the double slash and its finisher ----

// After each pass's fall: the first sends the slash round again, the second into the finisher.
void Next_Pass(int row)
{
    Player_Slot& p = Player[row];
    int& pass = Slash_Pass_22[row];
    if (pass != 1 && pass != 2) return;
    p.Motion_Speed = 0;
    p.Motion_Pos = 0;
    // Chosen before pass changes on the next line. With pass 1 the slash restarts at phase 10 and
    // pass becomes 2; with pass 2 it goes to phase 20 and pass stays 2 until the finisher sets it
    // again.
    p.Motion_Phase = pass == 1 ? 10 : 20;
    if (pass == 1) pass = 2;
    // Touchdown may just have set this to 0; the next slash starts as an airborne one either way.
    p.Air_Phase = 100;
    p.Hit_State = 1;
}

// Phases 10, 1 and 2 are one slash with its rise and fall, played twice under pass 1 and 2. Phases
// 20 to 23 are the finisher: wind-up, rise, fall and recovery. Next_Pass links them.
void Double_Slash(int row)
{
    Player_Slot& p = Player[row];
    int& pass = Slash_Pass_22[row];
    switch (p.Motion_Phase) {
    case 0:
        p.Motion_Phase = 10;
        pass = 1;
        break;
    case 10:
        Trail(row);
        Dash_Step(row, 20);
        if (Phase_Advance(row, 0.16f, 0.025f, 2.0f, 1)) {
            Play_Se(30);
            p.Vert_Speed = 15;
            p.Air_Phase = 100;
        }
        // Super_Flash is cleared once the hit window arms, not when the move begins.
        if (Arm_Hit_Window(row)) p.Super_Flash = 0;
        break;
    case 1:
        Clock_Step(row, 0.1f, 0.0001f);
        Trail(row);
        if (p.Motion_Pos <= 3.0f) Dash_Step(row, 60);
        if (Air_Step_Rise(row)) p.Motion_Phase = 2;
        Arm_Hit_Window(row);
        break;
    case 2:
        Clock_Step(row, 0.1f, 0.0001f);
        if (p.Motion_Pos >= 4.0f) {
            p.Motion_Pos = 4.0f;
            p.Motion_Speed = 0;
        }
        Air_Fall(row);
        Clear_Window(row);
        // A pass ends on the floor or at 3.5, whichever comes first, so the next slash can start
        // from the height reached. Next_Pass then replaces the phase that Touchdown has set.
        if (Touchdown(row, 3) || p.Motion_Pos >= 3.5f) Next_Pass(row);
        break;
    case 3:
        Clear_Window(row);
        if (Phase_Advance(row, 0.5f, 0.002f, 5.0f, 3)) {
            p.Motion_Speed = 0;
            p.Motion_Pos = 0;
            p.Motion_Phase = pass == 1 ? 10 : 20;
            if (pass == 1) pass = 2;
            p.Hit_State = 1;
        }
        break;
    case 20:
        Trail(row);
        // The finisher already climbs during its wind-up by a fixed 30 a frame, from wherever the
        // second pass ended; Vert_Speed takes over only at 2.0.
        p.Pos_Y += 30;
        p.Air_Phase = 100;
        Dash_Step(row, 50);
        if (Phase_Advance(row, 0.15f, 0.025f, 2.0f, 21)) {
            Play_Se(30);
            p.Vert_Speed = 60;
            p.Air_Phase = 100;
            pass = 1;
        }
        Arm_Hit_Window(row);
        break;
    case 21:
        Clock_Step(row, 0.08f, 0.0001f);
        Trail(row);
        // Pass now counts the finisher's renewed hits: 1 to 2 at 2.2, then 2 to 0 at 2.5. At about
        // 0.08 a frame from 2.0, they come near 2.24 and 2.56, once each.
        if (p.Motion_Pos >= 2.2f && pass == 1) {
            p.Hit_State = 1;
            pass = 2;
        }
        if (p.Motion_Pos >= 2.5f && pass == 2) {
            p.Hit_State = 1;
            pass = 0;
        }
        Dash_Step(row, p.Motion_Pos <= 3.0f ? 50.0f : -15.0f);
        if (Air_Step_Rise(row)) p.Motion_Phase = 22;
        Arm_Hit_Window(row);
        break;
    case 22:
        Phase_Clamp(row, 0.04f, 0.0001f, 4.0f);
        Dash_Step(row, -10);
        Air_Fall(row);
        Clear_Window(row);
        Touchdown(row, 23);
        break;
    case 23:
        Recover(row);
        break;
    default:
        break;
    }
}

// ---- O_D_2: the large projectile ----

// In the air the move rises and falls by itself, 40 forward a frame; 1 on the frame it lands.
int Air_Motion(int row)
{
    Player_Slot& p = Player[row];
    if (p.Air_Phase == 100) {
        // A launch at 90 loses a tenth or so each frame and drops below 10 after 24 frames, about
        // 890 above its start. The fall then begins at 10 and gains 9 percent a frame. On the
        // ground Air_Phase is 0 and neither branch runs.
        p.Pos_Y += p.Vert_Speed;
        p.Vert_Speed *= 0.9090909f;
        Dash_Step(row, 40);
        if (p.Vert_Speed < 10) {
            p.Vert_Speed = 10;
            p.Air_Phase = 101;
        }
    } else if (p.Air_Phase == 101) {
        p.Pos_Y -= p.Vert_Speed;
        p.Vert_Speed *= 1.09f;
        Dash_Step(row, 40);
        if (p.Pos_Y < 0) {
            p.Pos_Y = 0;
            p.Air_Phase = 0;
            return 1;
        }
    }
    return 0;
}

void Large_Projectile(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        // Used in the air, the move gets a new rise of its own from its current height, whatever
        // it was doing before. The test on Motion_Pos limits this to the first frame.
        if (p.Motion_Pos == 0 && p.Air_Phase > 0) {
            p.Vert_Speed = 90;
            p.Air_Phase = 100;
        }
        Air_Motion(row);
        Phase_Advance(row, 0.05f, 0.03f, 1.0f, 1);
        break;
    case 1:
        Air_Motion(row);
        if (Phase_Advance(row, 0.05f, 0.03f, 2.0f, 2)) {
            p.Super_Flash = 0;
            Play_Se(30);
            Spawn_Large_Shot(row);
            p.Hit_State = 0;
            p.Motion_Pos = 2.0f;
        }
        break;
    case 2: {
        // Read before Air_Motion, which clears Air_Phase on landing. A move that touched down
        // during phase 0 or 1 is no longer airborne here, so it ends by its clock like one started
        // on the ground.
        const bool airborne = p.Air_Phase == 100 || p.Air_Phase == 101;
        const int done = Follow_Through(row);
        if (airborne) {
            // In the air the move lasts until it lands, whatever its clock says.
            if (done) p.Motion_Pos = 4.0f;
            if (Air_Motion(row)) End_Move(row);
        } else if (done) {
            End_Move(row);
        }
        break;
    }
    default:
        break;
    }
}

} // namespace

// Called with the row whose Action is to be run; an action with no case is left untouched, and the
// result is 1 either way.
int Char_Action_22(int row)
{
    switch (Player[row].Action) {
    case WIN_0: Win_Pose(row); break;
    case SP_1: case SP_2: Projectile(row); break;
    case SP_3: case SP_4: Rising_Slash(row); break;
    case SP_5: Jumping_Kick(row); break;
    case SP_6: case SP_7: case SP_8: Jumping_Grab(row); break;
    case O_D_1: Double_Slash(row); break;
    case O_D_2: Large_Projectile(row); break;
    default: break;
    }
    return 1;
}
