// Small steps that the start rules, the common actions, the reactions and the jump physics share.
#pragma once

#include "match/match.h"
#include "models/models.h"
#include "platform/platform.h"

// The two body yaws, compared bit-exactly: -pi/2 faces +x, +pi/2 faces -x.
constexpr float Yaw_Face_Left = 1.5707964f;
constexpr float Yaw_Face_Right = -1.5707964f;

inline Player_Slot& Opponent_Of(int row)
{
    return Player[1 - row];
}

// The yaw and model yaw that match a facing.
inline float Yaw_For(int facing)
{
    return facing == -1 ? Yaw_Face_Left : Yaw_Face_Right;
}

// The motion-timing row of a table character and action; anything outside the table reads as zeros.
const Motion_Timing_Record& Timing_Row(int char_no, int action);

// True while the row's motion set is allocated; the pose routines check each motion themselves.
bool Motion_Set_Loaded(int row);
// The row's motion of an action (the set must be loaded).
Motion_Data* Row_Motion(int row, int action);

// Motion_Pos += Motion_Speed + s, then Motion_Speed += a.
inline void Advance(Player_Slot& p, float s, float a)
{
    p.Motion_Pos += p.Motion_Speed + s;
    p.Motion_Speed += a;
}
// Motion_Pos += Motion_Speed - s, then Motion_Speed -= a.
inline void Retreat(Player_Slot& p, float s, float a)
{
    p.Motion_Pos += p.Motion_Speed - s;
    p.Motion_Speed -= a;
}
// Advances by the timing row's step and acceleration of the phase; a phase the row has no entry for
// does not move.
inline void Step_Table(Player_Slot& p, const Motion_Timing_Record& t, int phase)
{
    if (phase >= 0 && phase < 10) Advance(p, t.Step[phase], t.Accel[phase]);
}
inline void Reset_Motion(Player_Slot& p)
{
    p.Motion_Speed = 0;
    p.Motion_Pos = 0;
    p.Motion_Phase = 0;
}
inline void Release(Player_Slot& p)
{
    p.Hit_State = 0;
    p.Attack_Flag = 0;
    p.Cancel_Lock = 0;
    p.Action_Lock = 0;
}
inline void Clear_Hit_Flags(Player_Slot& p)
{
    for (int& f : p.Hit_Flags) f = 0;
}
inline void Release_With_Hit_Flags(Player_Slot& p)
{
    Release(p);
    Clear_Hit_Flags(p);
}

// The jump out of a juggle that every kind of air recovery makes: up at 50 with a short
// invulnerability, a fresh jump motion, the locks and hit flags released, lifted 250, and the
// opponent's combo ended. The callers add their own turn, flags, jumps left, latches and drift.
void Recovery_Jump(int row);

// Writes a two-key transition into the row's BLEND motion: pose A from motion_a at frame (interpolated),
// pose B from key of motion_b, angles reduced. Without a motion set only the fields change: Action
// becomes BLEND with the end mode.
void Blend_To(int row, int motion_a, float frame, int motion_b, float key, int end_mode);

// A step of d along the row's heading (negative: backward from its facing), taken only when Move_X
// lets the caller move. Returns what Move_X answered.
int Knock_Back_Step(int row, float d);

// Makes the next inactive entry of a smoke pool active at the position, with a random turn and size 0.
// False when every entry is in use.
bool Spawn_Smoke_Sprite(int row, float x, float y, float z);

// The second half of the common actions: the guard and hit reactions, the bounce and lying down
// (actions GD to DOWN), and the BLEND transitions by their end mode.
void Reaction_Action(int row);
void Blend_Action(int row);
