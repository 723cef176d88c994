// The steps every character's action function is built from: the motion clock through numbered phases,
// hit windows armed from the move table, the standard end of a move, jumps and dashes inside a move,
// the grab protocol and its releases, projectile and smoke spawning, held buttons and directions, and
// holds. P is the acting row, O the other row. Two steps are plain writes that the members make
// themselves: the camera jolt (Camera_Jolt = 1) and armour (Armour = 1 on every armoured frame; the
// common action clears it at the start of each frame).
#pragma once

#include <initializer_list>

#include "match/match.h"
#include "models/models.h"

// 1 - row for the two fighters; any other row is its own other row.
int Other_Row(int row);
// 1 when the other row may be grabbed (its No_Grab is not 1).
int Check_Enemy_Flag(int row);
// The row's loaded motion of an action, for the moves that rewrite their own keys; none when the row's
// motion set is not loaded (the member then skips its edit).
Motion_Data* Loaded_Motion(int row, int action);

// ---- The motion clock ----

// Motion_Pos += Motion_Speed + step (the speed from before this frame), then Motion_Speed += accel.
// At or past the bound: Motion_Speed 0, Motion_Pos the bound exactly, Motion_Phase next; 1 on that
// crossing, for the caller's events.
int Phase_Advance(int row, float step, float accel, float bound, int next);
// The same clamp without a phase change; the phase is left by another test.
int Phase_Clamp(int row, float step, float accel, float bound);
// A clock step with no bound.
void Clock_Step(int row, float step, float accel);
// Motion_Pos := Motion_Pos - step + Motion_Speed, then Motion_Speed -= decel; 1 once Motion_Pos is at
// or below the bound (the caller ends the move or goes on).
int Phase_Return(int row, float step, float decel, float bound = 0);

// ---- Hit windows ----

// Hit1's and Hit2's open and close motion times of the row's current move.
float Hit1_Open(int row);
float Hit1_Close(int row);
float Hit2_Open(int row);
float Hit2_Close(int row);
// 1 when an arming would take now: Attack_Flag 1 and Hit_State 1.
int Window_Ready(int row);
// 1 when Motion_Pos lies in the window and an arming would take: for the writes a member makes just
// before its window arms.
int Window_Arms_Now(int row, float open, float close);
// Arms the window with no time test: when Attack_Flag is 1 and Hit_State 1, the move's guard, damage,
// chip and hit-stop become the current attack and Hit_State 2 (flash_off also clears Super_Flash).
// guard_req 1, 2 or 3 picks the record's guard requirement of that hit. 1 when it armed.
int Arm_Window(int row, int flash_off = 0, int guard_req = 1);
// The arming half of a window from open to close: 1 while Motion_Pos lies inside it (armed or not).
int Arm_In_Window(int row, float open, float close, int flash_off = 0, int guard_req = 1);
// The disarm forms: past the close, on either side of the window, or only below the open.
void Disarm_Past(int row, float close);
void Disarm_Outside(int row, float open, float close);
void Disarm_Below(int row, float open);
// The standard window: Hit1's times, disarmed past Hit1's close. 1 when it armed this frame.
int Arm_Hit_Window(int row);
// An active window is cleared (Hit_State 2 becomes 0).
void Clear_Window(int row);

// ---- Ends, jumps and dashes ----

// The power rush of the characters who have one: after its opening it dashes 130 a frame for 37 frames;
// a clean hit (the fight update leaves Hit_State at 4) turns it into S_ATT_1 with power mode on, while a
// guarded one is put into the return by the fight update. `arm` arms the rush's hit each frame of the
// dash, as the character's own rush does.
void Power_Rush_Step(int row, void (*arm)(int row));

// The standard end into STAND: flags, clock, Hit_State and Hit_Flags cleared. The current attack's
// values, Air_Phase and Pos_Y stay.
void End_Move(int row);
// Below the floor: Hit_State 0 and the blend from SIT to STAND; 1 when landed.
int Land(int row, float blend_step = 0.007f);
// One rising frame of a jump (Vert_Speed shrinks by `factor`): 1 at the apex, where Vert_Speed is held
// at the floor value.
int Air_Step_Rise(int row, float floor = 10.0f, float factor = 0.9090909f);
// One falling frame of a jump without the landing: 1 once the row is below the floor, for members that
// do their own work before Land (or land otherwise).
int Air_Fall(int row, float factor = 1.1f);
// One falling frame of a jump (with `factor` as the growth of the fall), then the landing test;
// 1 when landed.
int Air_Step_Fall(int row, float blend_step = 0.007f, float factor = 1.1f);
// Moves the row h along its yaw when Move_X lets it; returns what Move_X answered.
int Dash_Step(int row, float h);
// The amounts of Dash_Step without asking Move_X: for the moves that ask it for one step and take
// another, or ask without taking.
void Dash_Take(int row, float h);
// For the moves of a family that share one motion but dash apart: Move_X is asked for every member's
// step in turn along the yaw, so a wall or the opponent's body acts on each, and only step `own` is
// taken.
void Take_Own_Step(int row, std::initializer_list<float> steps, int own);

// ---- Grabs and throws ----

// The ground grab's first frame (phase 0, Motion_Pos exactly 0): phase 10 and Grab_Try 1; 1 when it
// began, and the frame ends there.
int Grab_Begin(int row);
// The common reach test: toward the facing side the opponent is at most `reach` away; behind the
// thrower it is not limited.
int Grab_Reach(int row, float reach);
// The reach of the row's current move from its record (Grab_Reach; the int Cpu_Range is another field).
float Move_Grab_Reach(int row);
// The ground grab's test on the frame after Grab_Begin: Grab_Try 0, then the opponent's state and the
// reach. blend_rule adds the refusal of an opponent in BLEND with end mode 10 or 11. 1 when caught.
int Try_Grab_Ground(int row, float reach, int blend_rule = 0);
// The state tests of the air and rush grabs; the member adds its position tests. 1 when open.
int Try_Grab_Air(int row);
// What every successful grab sets: sound 8, the victim's flags, both rows locked and immune, no
// slides, the models turned to their facings; ground grabs also clear the thrower's two newest
// directions. The member adds its own hold and placement; `sound` is the catch's sound slot.
void Grab_Hold(int row, int ground, int victim_hit_state = 0, int sound = 8);
// The catch of a ground command grab: the thrower's hold begins (phase 1); the victim, turned to face
// it `distance` ahead on the floor, is held standing through Grab_Hold, posed from the thrower's
// `pose_action` (key 1) and rests at frame 1.
void Catch_Into_Hold(int row, float distance, int pose_action);
// Damage off the victim's life bar, counted into the thrower's combo, shown after 20 frames.
void Throw_Damage(int row, float damage);
// How a release departs from the common one.
struct Release_Form {
    float Motion_Rate = 1.0f; // the victim's motion rate in the flight
    int Held = -1;            // the victim's Held after the release; -1 leaves it as it is
    int Keep_Locks = 0;       // 1: the victim's Cmd_Lock and Throw_Lock stay as the hold set them
};
// The release that launches the victim into J_DAM with the given damage and vertical speed.
void Throw_Release(int row, float damage, float vert_speed, Release_Form form = {});
// The release into the common thrown flight (Air_Phase 50000 unless given): the victim rises at
// vert_speed and comes down into BOUND.
void Thrown_Flight(int row, float vert_speed, int air_phase = 50000, float defence_div = 1.2f);

// A motion of a row as a pose source: evaluated at a fraction of a frame (Whole_Key 0) or taken as
// a whole key.
struct Pose_Source {
    int Row;
    int Action;
    float Frame;
    int Whole_Key;
};
// Poses the victim through its BLEND motion (keys 0 and 1 := poses A and B of pose slot `slot`, when
// the victim's motion set is loaded), then Action BLEND with the end mode and Motion_Pos 0. The flag
// goes to both pose operations: 1 keeps the angles as stored, 0 reduces them modulo 360.
void Pose_Blend(int victim, Pose_Source a, Pose_Source b, int flag, int slot, int end_mode);
// The same with a flag for each source.
void Pose_Blend(int victim, Pose_Source a, int flag_a, Pose_Source b, int flag_b, int slot, int end_mode);
// Only the pose half: the victim's BLEND keys 0 and 1 are written (when its set is loaded); its Action,
// Blend_End_Mode and clock are left to the caller.
void Pose_Blend_Keys(int victim, Pose_Source a, int flag_a, Pose_Source b, int flag_b, int slot);
// The hold pose of a ground grab: the victim's bone layout for the thrower's current action is loaded
// into the thrower's motion `pose_action`; poses A and B of the thrower's pose slot become the victim's
// STAND at frame 0 and key `key_b` of that motion, and are written as keys 0 and 1 of that motion (or
// of the victim's BLEND motion with into_victim_blend). The victim's Grab_Pose_Motion := pose_action
// whether or not its set is loaded, so it is drawn from that motion while held.
void Hold_Pose(int row, int pose_action, float key_b, int into_victim_blend = 0);

// Key `key` of the row's own motion of `action` := its own motion of `source` at `frame` (angles kept
// as stored), through the row's pose slot; nothing when its set is not loaded.
void Pose_Own_Key(int row, int action, int key, int source, float frame);

// ---- Projectiles and smoke ----

// The common part of a projectile in slot `slot` of the row's bank: state 1, shooter, direction, x and
// y of body point `bone`, z of the row. Every other field keeps the slot's previous value until the
// member writes it.
Shot_Object& Spawn_Shot(int row, int slot, int bone);
// The same without a body point: x := Pos_X + Facing * k, y := Pos_Y (the member writes its own height
// where it gives one).
Shot_Object& Spawn_Shot_Ahead(int row, int slot, float k);
// Spawn_Shot in the first slot from `first` to `last` whose Shot_State is 0; none when all are busy.
Shot_Object* Spawn_Shot_Free(int row, int first, int last, int bone);
// A smoke puff at the row's feet in entry `slot` of the row's part of the pool.
Shot_Object& Spawn_Smoke(int row, Shot_Object (&pool)[2][Smoke_Slots], int slot);
// A puff in the first free entry of the row's sprite pool, at the row's height and turned by its yaw;
// none when all ten are in use.
Shot_Object* Spawn_Smoke_Free(int row);

// ---- Input ----

// Game button 0..3 held on the pad or its key (in a network match, in the row's input record).
int Held_Button(int row, int button);
// Direction Stick_Up..Stick_Right held on the stick or its key; forward and back by the facing.
int Held_Dir(int row, int direction);
int Held_Forward(int row);
int Held_Back(int row);
// A member's press counter of game button 0..3, its count and latch kept by the member: a press while
// the latch is free counts once and sets the latch; the latch is freed only once the pad and the key
// both read exactly 0. It reads the row's own input whoever plays it (the computer too), and in a
// network match the row's input record.
void Count_Presses(int row, int button, int& count, int& latch);

// Angles in radians by numpad direction 0..9, for the moves that steer by the stick (3.955, not
// 3.925, at 9: moves keep the value they were tuned with).
extern const float Dir_Angle_Table[10];

// ---- Holds ----

// Win_Pose_Timer := Ms_To_Frame(ms), counted down by the phase the member names.
void Hold(int row, int ms);
// The win pose's hold: started on the first frame of the pose (phase 0, Motion_Pos exactly 0; a pose
// that comes to rest at 0 in a later phase is not started again), counted once per frame of rest, and
// Win_Pose_State 3 once it falls below 0.
void Win_Hold_Start(int row);
void Win_Hold_Count(int row);
