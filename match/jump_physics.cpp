// One frame of every airborne movement: rise, fall, sideways drift and landing, as a small state
// machine on the row's Air_Phase.
#include "match/action_internal.h"

#include <cmath>

namespace {

// This is 1/1.1, so falling by Fall_Growth retraces the speeds of the rise in reverse.
constexpr float Rise_Decay = 0.909090877f;
constexpr float Fall_Growth = 1.1f;

// Cosine is even, so with Facing 1 or -1 c equals b, while s equals a or its negative. Only s
// changes sign with the facing.
struct Heading {
    float s, c; // sin and cos of -(Facing x Yaw): the jump drift by screen direction
    float a, b; // sin and cos of -Yaw: the row's own heading
};

Heading Heading_Of(const Player_Slot& p)
{
    const float turned = static_cast<float>(p.Facing) * p.Yaw;
    return {std::sin(-turned), std::cos(-turned), std::sin(-p.Yaw), std::cos(-p.Yaw)};
}

// Each row has one ring, so a new landing restarts it from scale 0.
void Show_Landing_Ring(int row)
{
    Landing_Effect[row].Active = 1;
    Landing_Effect[row].Scale = 0;
    Landing_Effect[row].Shot_X = Player[row].Pos_X;
}

// Lands into the blend from the current motion's first frame to the crouch.
void Land_Into_Blend(int row)
{
    Player_Slot& p = Player[row];
    Blend_To(row, p.Action, 0, SIT, 0, 1);
}

// Phases 1, 2 and 3 rise and 11, 21 and 31 are their falls. 1 and 11 drift against the heading, 3
// and 31 along it, and 2 and 21 go straight up and down. Any other phase passes through unchanged.
void Jump(int row, const Heading& h)
{
    Player_Slot& p = Player[row];
    const int phase = p.Air_Phase;
    const bool rising = phase == 1 || phase == 2 || phase == 3;
    const bool falling = phase == 11 || phase == 21 || phase == 31;
    if (rising) {
        p.Pos_Y += p.Vert_Speed;
        p.Vert_Speed *= Rise_Decay;
    } else if (falling) {
        p.Pos_Y -= p.Vert_Speed;
        p.Vert_Speed *= Fall_Growth;
    }

    const float j = p.Jump_Power;
    if (phase == 1 || phase == 11) {
        // The step offered to Move_X_2 must match the one added to Pos_X. Unless it returns 1,
        // depth is held back together with x.
        if (Move_X_2(row, -(j * p.Move_Speed) * h.s) == 1) {
            p.Pos_X -= h.s * j * p.Move_Speed;
            p.Pos_Z -= h.c * j * p.Move_Speed;
        }
    } else if (phase == 3 || phase == 31) {
        if (Move_X_2(row, (j * p.Move_Speed) * h.s) == 1) {
            p.Pos_X += h.s * j * p.Move_Speed;
            p.Pos_Z += h.c * j * p.Move_Speed;
        }
    }

    // The speed is raised back to 10 so that the fall starts at a fixed pace: 10.5 decays to about
    // 9.55, becomes 10, and phase 2 turns into 21. As rising and falling were taken before the
    // change, the first fall step comes next frame.
    if (rising && p.Vert_Speed < 10) {
        p.Motion_Speed = 0;
        p.Vert_Speed = 10;
        p.Air_Phase = 10 * phase + 1;
        if (Timing_Row(p.Table_Char, JUMP).End_Mode_0 == 1) p.Air_Motion_Phase = 1;
    }
    if (falling && p.Pos_Y < 0) {
        Show_Landing_Ring(row);
        Play_Se(24);
        p.Air_Hits = 0;
        p.Cancel_Lock = 0;
        p.Pos_Y = 0;
        p.Motion_Speed = 0;
        p.Motion_Phase = 0;
        p.Motion_Pos = 0;
        p.Action_Lock = 1;
        p.Air_Phase = 0;
        Land_Into_Blend(row);
        p.Attack_Flag = 0;
        p.Hit_State = 0;
        Clear_Hit_Flags(p);
    }
}

// A sideways step of d through Move_X with its depth step dz.
void Dash_Step(int row, float d, float dz)
{
    if (Move_X(row, d) == 1) {
        Player[row].Pos_X += d;
        Player[row].Pos_Z += dz;
    }
}

// Once an air dash falls fast enough it joins the jump fall on the side it is heading to.
void Join_Jump_Fall(int row, int fall_facing_right, int fall_facing_left)
{
    // The phase is picked from Facing before Face_Opponent runs, so the drift keeps the side the
    // dash was flying to. A row still attacking is not turned.
    Player_Slot& p = Player[row];
    p.Vert_Speed = 30;
    p.Air_Phase = p.Facing == 1 ? fall_facing_right : fall_facing_left;
    p.Air_Motion_Phase = 1;
    if (p.Attack_Flag == 0) Face_Opponent(row);
}

// In the rise phase Pos_Y stays put and Vert_Speed serves only as a countdown: from 30 it takes
// seven frames to drop below 10. The fall then grows from 10 past 30 in twelve frames. Landing is
// left to Jump, which takes over after the join.
void Air_Dash(int row, const Heading& h, int rise, int fall, float dir, int fall_right, int fall_left)
{
    Player_Slot& p = Player[row];
    if (p.Air_Phase == rise) {
        p.Vert_Speed *= 0.833333313f;
        // The forward dash takes its depth step from the drift heading, the backward one from its own.
        const float depth = dir > 0 ? h.c : h.b;
        Dash_Step(row, dir * h.a * p.Move_Speed * 3.5f, dir * depth * p.Move_Speed * 3.5f);
        if (p.Vert_Speed < 10) {
            p.Cancel_Lock = 0;
            p.Vert_Speed = 10;
            p.Air_Phase = fall;
        }
    } else if (p.Air_Phase == fall) {
        p.Pos_Y -= p.Vert_Speed;
        p.Vert_Speed *= Fall_Growth;
        Dash_Step(row, dir * h.a * p.Move_Speed * 3.0f, dir * h.b * p.Move_Speed * 3.0f);
        if (p.Vert_Speed > 30) Join_Jump_Fall(row, fall_right, fall_left);
    }
}

// The factors 0.8 and 1.25 are reciprocal and the speed is not reset at the top. A hop starting on
// the floor at 10 rises 10, 8, 6.4 and 5.12, then falls 4.096, 5.12, 6.4, 8 and 10, landing on the
// fifth fall step. It ends directly in STAND, without the crouch blend.
void Back_Hop(int row, const Heading& h)
{
    Player_Slot& p = Player[row];
    const bool hop = p.Air_Phase == 4 || p.Air_Phase == 41;
    const bool dash = p.Air_Phase == 1000 || p.Air_Phase == 1001;
    if (!hop && !dash) return;
    const float factor = hop ? 2.0f : 3.5f;
    const bool rise = p.Air_Phase == 4 || p.Air_Phase == 1000;
    if (rise) {
        p.Pos_Y += p.Vert_Speed;
        p.Vert_Speed *= 0.8f;
    } else {
        p.Pos_Y -= p.Vert_Speed;
        p.Vert_Speed *= 1.25f;
    }
    Dash_Step(row, -h.a * p.Move_Speed * factor, -h.b * p.Move_Speed * factor);
    if (rise) {
        if (p.Vert_Speed < 5) {
            p.Air_Phase = hop ? 41 : 1001;
            p.Air_Motion_Phase = 1;
        }
        return;
    }
    if (p.Pos_Y >= 0) return;
    Play_Se(24);
    p.Air_Hits = 0;
    p.Cancel_Lock = 0;
    p.Action_Lock = 0;
    p.Action = STAND;
    p.Pos_Y = 0;
    p.Air_Phase = 0;
    p.Motion_Speed = 0;
    p.Motion_Phase = 0;
    p.Motion_Pos = 0;
    p.Attack_Flag = 0;
    p.Hit_State = 0;
    Clear_Hit_Flags(p);
}

// Unlike Jump, the turn at the top keeps the speed just below 10, and the landing itself leaves
// the locks and the attack and hit state alone.
void Air_Guard_Flight(int row)
{
    Player_Slot& p = Player[row];
    if (p.Air_Phase == 8) {
        p.Pos_Y += p.Vert_Speed;
        p.Vert_Speed *= Rise_Decay;
        if (p.Vert_Speed < 10) {
            p.Air_Phase = 81;
            p.Air_Motion_Phase = 1;
        }
    } else if (p.Air_Phase == 81) {
        p.Pos_Y -= p.Vert_Speed;
        p.Vert_Speed *= Fall_Growth;
        if (p.Pos_Y >= 0) return;
        p.Air_Hits = 0;
        p.Pos_Y = 0;
        p.Motion_Speed = 0;
        p.Motion_Phase = 0;
        Show_Landing_Ring(row);
        p.Motion_Pos = 0;
        p.Air_Phase = 0;
        Land_Into_Blend(row);
    }
}

void Launch_Flight(int row)
{
    Player_Slot& p = Player[row];
    if (p.Air_Phase == 5) {
        // A pinned victim hangs in the air.
        if (p.Pin_Timer <= 0) {
            p.Pos_Y += p.Vert_Speed;
            p.Vert_Speed *= 0.917431176f;
        }
        // Pinning freezes the speed as well as the height, so a body pinned at 10 or more stays in
        // phase 5 until the pin ends.
        if (p.Vert_Speed < 10) {
            p.Air_Phase = 51;
            p.Air_Motion_Phase = 1;
        }
    } else if (p.Air_Phase == 51) {
        p.Pos_Y -= p.Vert_Speed;
        p.Vert_Speed *= Fall_Growth;
        // The body sinks through the floor before it bounces.
        if (p.Pos_Y >= -400) return;
        p.Down_Flag = 1;
        p.Air_Hits = 0;
        Play_Se(10);
        p.Vert_Speed = 66.6666641f;
        // Setting BOUND here makes Jump_Physics run Bounce_Flight later in the same frame, so the
        // body already leaves -400 for about -333. Twenty such rising steps carry it to about 224
        // before phase 91.
        p.Action = BOUND;
        p.Pos_Y = -400;
        p.Air_Phase = 9;
        p.Motion_Speed = 0;
        p.Motion_Phase = 0;
        p.Motion_Pos = 0;
        p.Air_Motion_Phase = 0;
        Shot_Object& smoke = Smoke_Mesh_Pool[row][0];
        smoke.Active = 1;
        smoke.Shot_X = p.Pos_X;
        smoke.Shot_Z = p.Pos_Z;
        smoke.Scale = 0;
    }
}

// The bounce starts below the floor, so only the fall phase 91 tests for height 0. Landing ends
// the flight but leaves Action unchanged.
void Bounce_Flight(int row)
{
    Player_Slot& p = Player[row];
    if (p.Air_Phase == 9) {
        p.Pos_Y += p.Vert_Speed;
        p.Vert_Speed *= Rise_Decay;
        if (p.Vert_Speed < 10) {
            p.Vert_Speed = 10;
            p.Air_Phase = 91;
        }
    } else if (p.Air_Phase == 91) {
        p.Pos_Y -= p.Vert_Speed;
        p.Vert_Speed *= Fall_Growth;
        if (p.Pos_Y < 0) {
            p.Pos_Y = 0;
            p.Air_Phase = 0;
        }
    }
}

} // namespace

// Action is read afresh before each stage, so a stage can hand the row to a later one within the
// frame. Keep Launch_Flight before Bounce_Flight.
void Jump_Physics(int row)
{
    Player_Slot& p = Player[row];
    // Nothing moves during the crouch before a jump.
    if (p.Action == BLEND && p.Blend_End_Mode == 12) return;
    // Taken once per frame, so a turn by Face_Opponent during the stages affects the drift only
    // from the next frame.
    const Heading h = Heading_Of(p);
    // The range also admits phases 4 to 9, for which Jump does nothing. Running it before Air_Dash
    // means a dash that joins the jump fall takes its first step there next frame, not two falls
    // in one.
    if (p.Air_Phase >= 1 && p.Air_Phase <= 31) Jump(row, h);
    Air_Dash(row, h, 6, 61, 1.0f, 31, 11);
    Air_Dash(row, h, 7, 71, -1.0f, 11, 31);
    if (p.Action == BACK_DASH) Back_Hop(row, h);
    if (p.Action == J_GD) Air_Guard_Flight(row);
    if (p.Action == J_DAM) Launch_Flight(row);
    if (p.Action == BOUND || p.Action == DOWN) Bounce_Flight(row);
}
