// The guard and hit reactions, the floor bounce and lying down, and the BLEND transitions that carry a
// player from one action into the next by their end mode.
#include "match/action_internal.h"

#include <cmath>

namespace {

// Frames each row has spent in its current guard and damage reaction.
int Guard_Counter[2];
int Damage_Counter[2];

constexpr float Roll_Return = 0.17453294f; // 10 degrees a frame

// The combo counted against a row is stored with its opponent, so it is cleared when the struck
// row recovers and not when the attacker's move ends.
void Clear_Combo_On(int row)
{
    Opponent_Of(row).Combo_Hits = 0;
    Opponent_Of(row).Combo_Damage = 0;
}

// A reaction slides the row back from its facing; pinned against a wall, it pushes the attacker instead.
void Reaction_Knock_Back(int row)
{
    Player_Slot& p = Player[row];
    const float d = -25 * p.Motion_Rate;
    if (Knock_Back_Step(row, d) == 1) return;
    if (Move_X(row, std::sin(-p.Yaw) * d) != 2) return;
    const int attacker = 1 - row;
    Player_Slot& o = Player[attacker];
    const float push = (o.Air_Phase <= 0 ? -25 : -12.5f) * p.Motion_Rate;
    const float along = std::sin(-o.Yaw) * push;
    if (Move_X(attacker, along) == 1 && p.Shot_Hit == 0) {
        o.Pos_X += along;
        o.Pos_Z += std::cos(-o.Yaw) * push;
    }
}

// The counter restarts whenever the motion is back at 0, so a guard renewed by another blow begins
// again. The first frame does not slide. Motion_Rate multiplies the slide and divides the gain
// handed to Advance.
void Guard(int row)
{
    Player_Slot& p = Player[row];
    if (p.Motion_Phase != 0) return;
    Clear_Action_Flags(row);
    if (p.Motion_Pos == 0) Guard_Counter[row] = 0;
    if (Guard_Counter[row] >= 1) Reaction_Knock_Back(row);
    Guard_Counter[row] += 1;
    Advance(p, 0.04f, 0.0125f / p.Motion_Rate);
    if (p.Motion_Pos >= 1.0f) {
        const bool standing = p.Action == GD;
        // The end mode carries the stance through the blend: GD goes to STAND with 10, S_GD to SIT
        // with 11, and Guard_End_Blend reads it back. Motion_Pos is passed before Reset_Motion
        // discards it.
        Blend_To(row, p.Action, p.Motion_Pos, standing ? STAND : SIT, 0, standing ? 10 : 11);
        Reset_Motion(p);
    }
}

// Holds its last pose instead of choosing a next action, and because Motion_Phase stays 0 the push
// goes on until something else, such as the landing, changes the action.
void Air_Guard(int row)
{
    Player_Slot& p = Player[row];
    if (p.Motion_Phase != 0) return;
    Clear_Action_Flags(row);
    const float d = -25 * p.Motion_Rate;
    // The order of the tests matters: the row tries its own step first, and only if a wall stops
    // it is a grounded attacker pushed, at half strength and not for a shot.
    if (Knock_Back_Step(row, d) != 1 && Move_X(row, std::sin(-p.Yaw) * d) == 2 &&
        Opponent_Of(row).Air_Phase <= 0 && p.Shot_Hit == 0)
        Knock_Back_Step(1 - row, -12.5f * p.Motion_Rate);
    Advance(p, 0.1f, 0.005f / p.Motion_Rate);
    if (p.Motion_Pos >= 1.0f) {
        p.Motion_Speed = 0;
        p.Motion_Pos = 1.0f;
    }
}

// Plays the motion forward in phase 0, sliding, and backward in phase 1, standing still. Commands
// and the combo count are released at the very end of the way back, so a hit that lands before
// that still adds to the same combo.
void Damage(int row)
{
    Player_Slot& p = Player[row];
    if (p.Motion_Phase == 0) {
        Clear_Action_Flags(row);
        if (p.Motion_Pos == 0) Damage_Counter[row] = 0;
        p.Power_Mode = 0;
        p.Hit_State = 0;
        if (Damage_Counter[row] >= 1) Reaction_Knock_Back(row);
        Damage_Counter[row] += 1;
        Advance(p, 0.04f, 0.0125f / p.Motion_Rate);
        if (p.Motion_Pos >= 1.0f) {
            p.Motion_Speed = 0;
            p.Motion_Pos = 1.0f;
            p.Motion_Phase = 1;
        }
        return;
    }
    Retreat(p, 0.04f, 0.03f);
    if (p.Motion_Pos > 0) return;
    Reset_Motion(p);
    // Read before it is overwritten: DAM returns to STAND, S_DAM to SIT.
    p.Action = p.Action == DAM ? STAND : SIT;
    Release(p);
    p.Cmd_Lock = 0;
    Clear_Combo_On(row);
    Clear_Hit_Flags(p);
}

// Stops at zero, so a roll does not swing past upright; 90 degrees take about nine frames.
void Roll_Back(float& roll)
{
    roll -= Roll_Return;
    if (roll < 0) roll = 0;
}

void Air_Damage(int row)
{
    Player_Slot& p = Player[row];
    // Both rolls unwind together, for as long as Body_Roll is not yet zero. This stands before the
    // phase test, so it goes on even when the motion itself no longer advances.
    if (p.Body_Roll != 0) {
        Roll_Back(p.Body_Roll);
        Roll_Back(p.Model_Roll);
    }
    if (p.Motion_Phase != 0) return;
    Clear_Action_Flags(row);
    p.Power_Mode = 0;
    p.Hit_State = 0;
    // A pinned row does not slide; Pin_Timer is counted down in the per-row upkeep.
    if (p.Pin_Timer < 1) Knock_Back_Step(row, -25 * p.Motion_Rate);
    Advance(p, 0.02f, 0.00125f / p.Motion_Rate);
    if (p.Motion_Pos >= 1.0f) {
        // The end of the motion is what ends the stun. The row then stays in J_DAM, in its last
        // pose, until it recovers or lands.
        p.Air_Stun = 0;
        p.Motion_Speed = 0;
        p.Motion_Pos = 1.0f;
    }
}

// The preparation of DOWN happens on the frame where Motion_Pos is exactly 0, so whoever starts
// BOUND must reset the motion and not advance it in the same frame.
void Bound(int row)
{
    Player_Slot& p = Player[row];
    if (p.Motion_Phase != 0) return;
    // DOWN starts from the pose in which the bounce ends.
    if (p.Motion_Pos == 0 && Motion_Set_Loaded(row)) {
        Blend_Pose(Row_Motion(row, BOUND), 1, 1.0f, row);
        Set_Pose_Key_0(Row_Motion(row, DOWN), row);
    }
    Knock_Back_Step(row, -25);
    Advance(p, 0.04f, 0.0045f);
    if (p.Motion_Pos >= 1.0f) {
        // Invulnerability and the scaled defence end with the bounce, so a lying row has neither
        // from here.
        p.Invuln_Flag = 0;
        Reset_Motion(p);
        p.Action = DOWN;
        p.Defence_Div = 1.0f;
    }
}

// Slides until the motion ends, lies for the count of Down_Timer, then gets up through blend mode
// 2, or stays down if knocked out.
void Down(int row)
{
    Player_Slot& p = Player[row];
    if (p.Motion_Phase != 0) return;
    if (p.Motion_Pos < 1.0f) Knock_Back_Step(row, -20);
    Advance(p, 0.04f, 0.0025f);
    if (p.Motion_Pos >= 1.0f) {
        p.Motion_Speed = 0;
        p.Motion_Pos = 1.0f;
        // Zero means that the row has only now come to rest, so sound and smoke come once. The
        // timer loses its first count in this same frame: 30 becomes 29, and the row rises on the
        // 30th frame of lying.
        if (p.Down_Timer == 0) {
            p.Down_Timer = 30;
            Shot_Object& smoke = Smoke_Mesh_Pool[row][1];
            smoke.Active = 1;
            smoke.Shot_X = p.Pos_X + static_cast<float>(p.Facing) * 200;
            smoke.Shot_Z = p.Pos_Z;
            smoke.Scale = 0;
            Play_Se(10);
        }
    }
    // Lying starts once the slide has brought the motion to its end.
    if (p.Motion_Pos != 1.0f) return;
    if (p.Down_Timer > 0) p.Down_Timer -= 1;
    if (p.Down_Timer > 0) return;
    if (p.Ko_Flag == 1) {
        // Phase 2 makes the test at the top return from now on. Without it the timer, now at 0,
        // would be set again on the next frame, with another thud and more smoke.
        p.Motion_Phase = 2;
        return;
    }
    Blend_To(row, DOWN, p.Motion_Pos, SIT, 1, 2);
    Reset_Motion(p);
    p.Air_Phase = 0;
    p.Grab_Guard_Timer = 3;
}

// The flight of a thrown victim (set by character grabs) and its fall into the floor bounce.
void Knock_Up(int row)
{
    Player_Slot& p = Player[row];
    if (p.Air_Phase == 50000) {
        p.Pos_Y += p.Vert_Speed;
        p.Vert_Speed *= 0.9174312f;
        if (p.Vert_Speed < 10) p.Air_Phase = 50001;
    } else if (p.Air_Phase == 50001) {
        p.Pos_Y -= p.Vert_Speed;
        p.Vert_Speed *= 1.1f;
        if (p.Pos_Y < -400) {
            p.Down_Flag = 1;
            p.Air_Hits = 0;
            Play_Se(10);
            p.Vert_Speed = 66.666664f;
            p.Action = BOUND;
            Shot_Object& smoke = Smoke_Mesh_Pool[row][0];
            smoke.Active = 1;
            smoke.Shot_X = p.Pos_X;
            smoke.Shot_Z = p.Pos_Z;
            p.Pos_Y = -400;
            // Leaves the two flight values, so the flight does not run again once the row is in
            // BOUND.
            p.Air_Phase = 9;
            Reset_Motion(p);
            smoke.Scale = 0;
            p.Air_Motion_Phase = 0;
        }
    }
}

// Modes 5 and 7: the thrown victim's reaction, 5 also dropping its hit and its air stun.
void Thrown_Blend(int row, bool clear_stun)
{
    Player_Slot& p = Player[row];
    if (p.Motion_Phase != 0) return;
    p.Power_Mode = 0;
    if (clear_stun) p.Hit_State = 0;
    Knock_Back_Step(row, -25 * p.Motion_Rate);
    Advance(p, 0.02f, 0.00125f / p.Motion_Rate);
    if (p.Motion_Pos >= 1.0f) {
        if (clear_stun) p.Air_Stun = 0;
        p.Motion_Speed = 0;
        p.Motion_Pos = 1.0f;
    }
    // Has to stay last: on touching the floor it starts BOUND with a reset motion, and an Advance
    // after it would carry the motion past the 0 at which Bound prepares the lying pose.
    Knock_Up(row);
}

bool Motion_Loaded(int row, int action)
{
    // The set is tested first because the result of Row_Motion is dereferenced.
    return Motion_Set_Loaded(row) && Row_Motion(row, action)->Loaded == 1;
}

// Comes in two halves. The stick is read once, at the halfway point, and the choice is kept in
// Air_Phase, -1 for a crouch and 0 for standing, so letting go of the stick afterwards does not
// change the outcome. Both values count as grounded.
void Landing_Blend(int row)
{
    Player_Slot& p = Player[row];
    if (p.Motion_Phase == 0) {
        Advance(p, 0.2f, 0);
        if (p.Motion_Pos < 0.5f) return;
        p.Motion_Speed = 0;
        p.Motion_Phase = 1;
        const bool crouch = Dir_Held(row, Stick_Down);
        p.Air_Phase = crouch ? -1 : 0;
        Blend_To(row, BLEND, p.Motion_Pos, crouch ? SIT : STAND, p.Motion_Pos, 1);
        return;
    }
    Advance(p, 0.15f, 0);
    if (p.Motion_Pos < 1.0f) return;
    Release_With_Hit_Flags(p);
    Reset_Motion(p);
    p.Action = p.Air_Phase == -1 ? SIT : STAND;
}

// Goes through mode 2 twice, first from lying to SIT and then from SIT to STAND, told apart by
// Motion_Phase. The grab guard is renewed to 3 on each frame, so the upkeep cannot run it out
// before the row stands.
void Get_Up_Blend(int row)
{
    Player_Slot& p = Player[row];
    p.Grab_Guard_Timer = 3;
    Advance(p, 0.04f, 0.0025f);
    if (p.Motion_Pos < 1.0f) return;
    if (p.Motion_Phase == 0) {
        // Motion_Pos goes in as the blend's starting point, so it may be cleared only after the
        // call; phase 1 then runs from 0.
        Blend_To(row, SIT, p.Motion_Pos, STAND, p.Motion_Pos, 2);
        p.Motion_Pos = 0;
        p.Motion_Phase = 1;
        return;
    }
    // Longer than the 3 held during the rise, it covers the first frames on the feet. Down_Timer
    // must return to 0 here, as Down takes 0 for a fresh landing.
    p.Grab_Guard_Timer = 15;
    p.Down_Flag = 0;
    p.Held = 0;
    Reset_Motion(p);
    p.Action = STAND;
    Release(p);
    p.Down_Timer = 0;
    p.Defence_Div = 1.0f;
    p.Throw_Lock = 0;
    Clear_Combo_On(row);
    p.Cmd_Lock = 0;
    Clear_Hit_Flags(p);
}

// Ends like Down: a knocked-out row is parked in phase 2, any other goes on to mode 2 and stands
// up. No_Grab is cleared when the row begins to rise.
void Fall_Down_Blend(int row)
{
    Player_Slot& p = Player[row];
    if (p.Motion_Phase != 0) return;
    p.Power_Mode = 0;
    p.Hit_State = 0;
    Advance(p, 0.02f, 0.00125f);
    if (p.Motion_Pos < 1.0f) return;
    if (p.Ko_Flag == 1) {
        p.Motion_Phase = 2;
        return;
    }
    Blend_To(row, BLEND, p.Motion_Pos, SIT, 1, 2);
    Reset_Motion(p);
    p.Air_Phase = 0;
    p.Grab_Guard_Timer = 3;
    p.No_Grab = 0;
}

// The round winner's pose: a draw picks WIN_0 or WIN_1 among the motions the character has.
void Win_Blend(int row)
{
    Player_Slot& p = Player[row];
    if (p.Motion_Phase != 0) return;
    Advance(p, 0.125f, 0);
    if (p.Motion_Pos < 1.0f) return;
    int pose = -1;
    if (Net_Rand(2) == 0) {
        if (Motion_Loaded(row, WIN_0)) pose = WIN_0;
    } else {
        // A nonzero draw yields a pose at once, WIN_0 taking the place of a missing WIN_1; a zero
        // draw yields one only if WIN_0 is loaded.
        pose = Motion_Loaded(row, WIN_1) ? WIN_1 : WIN_0;
    }
    // Without the drawn pose the blend holds its end and draws again on the next frame.
    if (pose < 0) return;
    Reset_Motion(p);
    p.Action = pose;
}

// Its pace comes from Blend_Step, which whoever starts mode 9 or 16 has to set beforehand. Height
// is put back to 0 along with Air_Phase, so the row ends exactly on the ground.
void Stand_Up_Blend(int row)
{
    Player_Slot& p = Player[row];
    if (p.Motion_Phase != 0) return;
    Advance(p, 0, p.Blend_Step);
    if (p.Motion_Pos < 1.0f) return;
    p.Pos_Y = 0;
    p.Air_Phase = 0;
    Release_With_Hit_Flags(p);
    Reset_Motion(p);
    p.Action = STAND;
}

void Guard_End_Blend(int row)
{
    Player_Slot& p = Player[row];
    Advance(p, 0.04f, 0.03f);
    if (p.Motion_Pos < 1.0f) return;
    Reset_Motion(p);
    p.Action = p.Blend_End_Mode == 10 ? STAND : SIT;
    Release_With_Hit_Flags(p);
    p.Grab_Guard_Timer = 3;
}

// From 0 the position goes to 0.3 and then 0.6, so the jump leaves the ground on the second frame.
// Air_Attack_Wait then counts 5 frames down in the upkeep.
void Jump_Start_Blend(int row)
{
    Player_Slot& p = Player[row];
    p.Motion_Pos += 0.3f;
    if (p.Motion_Pos < 0.5f) return;
    Play_Se(3);
    p.Action = JUMP;
    p.Air_Motion_Phase = 0;
    p.Motion_Speed = 0;
    p.Motion_Pos = 0;
    p.Tap_State = 0;
    Release_With_Hit_Flags(p);
    p.Air_Attack_Wait = 5;
    // Spread over 400 units around the feet; the first sprite that cannot be made ends the row of
    // them.
    for (float offset : {200.0f, 100.0f, 0.0f, -100.0f, -200.0f})
        if (!Spawn_Smoke_Sprite(row, p.Pos_X + offset, p.Pos_Y, p.Pos_Z)) break;
}

void Settle_Blend(int row)
{
    Player_Slot& p = Player[row];
    if (p.Motion_Phase != 0) return;
    Advance(p, 0.1f, 0.00125f);
    if (p.Motion_Pos < 1.0f) return;
    Reset_Motion(p);
    p.Action = STAND;
}

void Walk_Blend(int row)
{
    Player_Slot& p = Player[row];
    if (p.Motion_Phase != 0) return;
    const Motion_Timing_Record& walk = Timing_Row(p.Table_Char, WALK);
    p.Motion_Pos += walk.Step[0] + p.Motion_Speed;
    p.Motion_Speed += walk.Accel[0];
    if (p.Motion_Pos < 1.0f) return;
    p.Motion_Speed = 0;
    p.Motion_Pos = 1.0f;
    p.Motion_Phase = 1;
    p.Action = WALK;
}

void Crouch_Release_Blend(int row)
{
    Player_Slot& p = Player[row];
    Advance(p, 0.4f, 0);
    if (p.Motion_Pos < 1.0f) return;
    p.Action_Lock = 0;
    // Saved first because the reset clears the motion's state, and the phase decides between SIT
    // and STAND.
    const int phase = p.Motion_Phase;
    Reset_Motion(p);
    p.Action = phase == 0 ? SIT : STAND;
}

} // namespace

void Reaction_Action(int row)
{
    switch (Player[row].Action) {
    case GD: case S_GD: Guard(row); break;
    case J_GD: Air_Guard(row); break;
    case DAM: case S_DAM: Damage(row); break;
    case J_DAM: Air_Damage(row); break;
    case BOUND: Bound(row); break;
    case DOWN: Down(row); break;
    default: break;
    }
}

// The mode is chosen by whoever starts the blend: Guard gives 10 or 11, Down and Fall_Down_Blend
// give 2, and Landing_Blend gives itself 1 again for its second half.
void Blend_Action(int row)
{
    switch (Player[row].Blend_End_Mode) {
    case 0: Crouch_Release_Blend(row); break;
    case 1: Landing_Blend(row); break;
    case 2: Get_Up_Blend(row); break;
    case 5: Thrown_Blend(row, true); break;
    case 6: Fall_Down_Blend(row); break;
    case 7: Thrown_Blend(row, false); break;
    case 8: Win_Blend(row); break;
    case 9: case 16: Stand_Up_Blend(row); break;
    case 10: case 11: Guard_End_Blend(row); break;
    case 12: Jump_Start_Blend(row); break;
    case 14: Settle_Blend(row); break;
    case 15: Walk_Blend(row); break;
    default: break; // 4 and 13 hold; the character's logic or the landing ends them
    }
}
