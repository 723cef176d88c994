// Character 38: a heavy fighter. Armoured rushes that leave smoke (a computer row chains them on),
// parry stances with a counter strike, jumping attacks, a strike that ends crouched, an armoured charge,
// a stance that catches a projectile and answers with a beam, projectiles; gauge: two double strikes.
// The parries and the catch are the contact stage's: it puts the stance into phase 3, and this routine
// plays the answer from there.
#include "characters/characters.h"
#include "characters/move_framework.h"

#include "platform/platform.h"

// A call of Char_Action_38 picks a handler by the row's Action, and the handler plays one step of
// the case that Motion_Phase names. Motion_Pos is the motion's clock: the phase helpers push it to
// a bound and report the crossing, on which a handler changes phase, spawns a shot, shakes the
// camera or ends the move. What must last between calls sits in the row's Player slot and in this
// counter, which several moves share for the frames, jolts or strikes they have left. A move
// therefore has to refill it before counting down.
int Move_Count_38[2];

namespace {

constexpr int Left_Hand = 8;

// Pos_Y is left as it is, so a move that came down from the air has to put it back to 0 itself.
void End_Grounded(int row)
{
    Player[row].Air_Phase = 0;
    End_Move(row);
}

// The armoured moves' end: their armour goes with them.
void End_Armoured(int row)
{
    Player[row].Armour = 0;
    End_Move(row);
}

// The common first phase of the rushes and the gauge move.
void Start_Phase(int row)
{
    if (Phase_Advance(row, 0.04f, 0.02f, 1.0f, 1)) Play_Se(10);
}

// Arms inside Hit1 and does nothing outside it; the hit is taken back by the caller's later
// phases, through Clear_Window or Arm_Hit_Window.
void Window_Copy_Only(int row)
{
    Arm_In_Window(row, Hit1_Open(row), Hit1_Close(row));
}

// A computer row's rush runs on into another move at its start.
void Chain_Into(int row, int action)
{
    Player_Slot& p = Player[row];
    // Clock and phase must both restart, since handlers take Motion_Pos 0 as their first call. The
    // new action first plays on the next call of Char_Action_38.
    p.Motion_Speed = 0;
    p.Motion_Pos = 0;
    p.Motion_Phase = 0;
    p.Action = action;
    // A hit that had already made contact (state 4) becomes able to land again in the new move.
    p.Hit_State = 1;
}

void Win_Pose(int row)
{
    Player_Slot& p = Player[row];
    Win_Hold_Start(row);
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0.06f, 0.005f, 2.0f, 1)) Win_Hold_Count(row);
        break;
    case 1:
        p.Motion_Pos = p.Motion_Pos + p.Motion_Speed - 0.4f;
        Win_Hold_Count(row);
        if (p.Motion_Pos <= 1.0f) {
            p.Motion_Speed = 0;
            p.Motion_Pos = 1.0f;
            p.Motion_Phase = 2;
        }
        break;
    case 2:
        p.Motion_Pos = p.Motion_Pos + p.Motion_Speed + 0.4f;
        Win_Hold_Count(row);
        if (p.Motion_Pos >= 2.0f) {
            p.Motion_Speed = 0;
            p.Motion_Pos = 2.0f;
            p.Motion_Phase = 1;
        }
        break;
    default:
        break;
    }
}

// Phase 1 of the smoking rushes: 1 on the crossing.
int Rush_Phase(int row, float accel, float dash, int next)
{
    // The result is kept so that the crossing frame still smokes and dashes before the caller acts
    // on it.
    const int crossed = Phase_Advance(row, 0.04f, accel, 2.0f, next);
    Spawn_Smoke_Free(row);
    Dash_Step(row, dash);
    return crossed;
}

// SP_1 (short) and SP_2 (long); a computer row blends on into SP_10.
void Armoured_Rush(int row)
{
    Player_Slot& p = Player[row];
    const bool long_rush = p.Action == SP_2;
    // Set again on every call, so the armour can only be dropped after this line, at the move's
    // end.
    p.Armour = 1;
    switch (p.Motion_Phase) {
    case 0:
        Start_Phase(row);
        break;
    case 1:
        // The long rush dashes further per frame and gains clock speed more slowly, so it also
        // takes longer to reach 2.0.
        if (Rush_Phase(row, long_rush ? 0.055f : 0.075f, long_rush ? 120.0f : 80.0f, 2)) {
            Play_Se(10);
            Camera_Jolt = 1;
        }
        Arm_Hit_Window(row);
        break;
    case 2:
        Clear_Window(row);
        // This branch skips End_Armoured: the armour carries over into SP_10, which sets it as
        // well.
        if (Cpu_Flag[row] == 1) {
            // SP_10's motion keeps these two keys for its later plays.
            Start_Blend_Action(row, p.Motion_Pos, 0, 1, SP_10);
            p.Hit_State = 1;
        } else if (Phase_Return(row, 0, long_rush ? 0.0065f : 0.008f)) {
            End_Armoured(row);
        }
        break;
    default:
        break;
    }
}

// SP_3: six frames at full stretch, fewer once the rush has made contact.
void Stretching_Rush(int row)
{
    Player_Slot& p = Player[row];
    p.Armour = 1;
    switch (p.Motion_Phase) {
    case 0:
        if (p.Motion_Pos == 0) Move_Count_38[row] = 6;
        Start_Phase(row);
        break;
    case 1:
        // The next phase given is 1 again, so a crossing does not leave the phase; the count does.
        // Without contact it goes 6, 5, down to 0 on the sixth crossing. Contact during the
        // approach shows up here at the first crossing and ends the stretch at once.
        if (Rush_Phase(row, 0.1f, 150, 1)) {
            if (--Move_Count_38[row] <= 0 || p.Hit_State == 4) p.Motion_Phase = 2;
        }
        Arm_Hit_Window(row);
        break;
    case 2:
        // Leaves before Clear_Window, as Chain_Into sets the hit state itself. The armour stays on
        // for SP_11.
        if (Cpu_Flag[row] == 1) {
            Chain_Into(row, SP_11);
            break;
        }
        Clear_Window(row);
        // The return runs on through 1.0 into phase 3 without stopping.
        if (Phase_Return(row, 0, 0.008f, 1.0f)) p.Motion_Phase = 3;
        break;
    case 3:
        Clear_Window(row);
        if (Phase_Return(row, 0, 0.008f)) End_Armoured(row);
        break;
    default:
        break;
    }
}

// Phases 0 to 2 of every stance: 14 frames at 1.0, then back to 0.
void Stance_Wait(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0.04f, 0.05f, 1.0f, 1)) Move_Count_38[row] = 14;
        break;
    case 1:
        // Decrements before testing, so a count of 14 gives exactly 14 calls in this phase.
        if (--Move_Count_38[row] <= 0) {
            p.Motion_Speed = 0;
            p.Motion_Pos = 1.0f;
            p.Motion_Phase = 2;
        }
        break;
    case 2:
        // A stance that met nothing ends here. Phase 3 is not reached from this function, so its
        // callers play it themselves.
        if (Phase_Return(row, 0.04f, 0.0001f)) End_Grounded(row);
        break;
    default:
        break;
    }
}

// SP_4 (high), SP_5 (low) and SP_6 (no command reaches it): the counter strike after a parry.
void Parry_Stance(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    // Entered from outside this routine, after a parry. The low stance alone also steps forward,
    // 80 a frame, during its strike.
    case 3: {
        const int crossed = Phase_Advance(row, 0.04f, 0.07f, 2.0f, 4);
        if (p.Action == SP_5) Dash_Step(row, 80);
        if (crossed && p.Action != SP_6) {
            Play_Se(10);
            Camera_Jolt = 1;
        }
        if (Arm_Hit_Window(row)) p.Hit_Mark = 0;
        break;
    }
    case 4:
        Clear_Window(row);
        // Dropped only in the recovery, so invulnerability given with the parry lasts through the
        // strike.
        p.Invuln_Flag = 0;
        p.Hit_Mark = 0;
        if (Phase_Return(row, 0.04f, 0.001f)) End_Grounded(row);
        break;
    default:
        Stance_Wait(row);
        break;
    }
}

// SP_7: invulnerable from its start until it leaves the ground; drifts back on the way down.
void Rising_Attack(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        Dash_Step(row, 10);
        if (Phase_Advance(row, 0.04f, 0.025f, 2.0f, 1)) {
            p.Invuln_Flag = 0;
            p.Vert_Speed = 66;
            p.Air_Phase = 100;
        }
        Window_Copy_Only(row);
        break;
    case 1:
        // Carries forward for the first part of the rise, then turns back once the clock is past
        // 3.0, even if the row is still rising.
        Dash_Step(row, p.Motion_Pos <= 3.0f ? 40.0f : -10.0f);
        Clock_Step(row, 0.04f, 0.0001f);
        // The end of the rise changes the phase, not the clock, which has no bound here.
        if (Air_Step_Rise(row)) p.Motion_Phase = 2;
        Window_Copy_Only(row);
        break;
    case 2:
        Dash_Step(row, -10);
        Phase_Clamp(row, 0.04f, 0.0001f, 4.0f);
        Air_Fall(row);
        Clear_Window(row);
        // The ground decides when the fall ends. The clock waits at 4.0 if it gets there first,
        // and is set to 4.0 if it does not, so the recovery to 5.0 starts from the same pose.
        if (p.Pos_Y < 0) {
            p.Pos_Y = 0;
            p.Air_Phase = 0;
            p.Motion_Phase = 3;
            p.Motion_Speed = 0;
            p.Motion_Pos = 4.0f;
        }
        break;
    case 3:
        Clear_Window(row);
        if (Phase_Clamp(row, 0.05f, 0.002f, 5.0f)) End_Grounded(row);
        break;
    default:
        break;
    }
}

// Leaves the ground on its first call, without a wind-up. The clock is clamped at 3.0 while rising
// and 4.0 while falling; the apex and the landing change the phases.
void Jumping_Attack(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (p.Motion_Pos == 0) {
            p.Vert_Speed = 40;
            p.Air_Phase = 100;
        }
        Dash_Step(row, 20);
        Phase_Clamp(row, 0.05f, 0.005f, 3.0f);
        if (Air_Step_Rise(row)) {
            p.Motion_Speed = 0;
            p.Motion_Phase = 1;
        }
        Window_Copy_Only(row);
        break;
    case 1:
        Dash_Step(row, 20);
        Phase_Clamp(row, 0.04f, 0.004f, 4.0f);
        Air_Fall(row);
        Arm_Hit_Window(row);
        if (p.Pos_Y < 0) {
            p.Motion_Phase = 2;
            p.Motion_Speed = 0;
            // Jumps over the keys between 4.0 and 5.0, since the landing motion starts at 5.0.
            p.Motion_Pos = 5.0f;
            p.Pos_Y = 0;
            p.Air_Phase = 0;
            // Comes after Arm_Hit_Window, so a window still open on the landing frame is closed.
            Clear_Window(row);
        }
        break;
    case 2:
        Clear_Window(row);
        if (Phase_Clamp(row, 0.04f, 0.002f, 6.0f)) {
            p.Pos_Y = 0;
            End_Grounded(row);
        }
        break;
    default:
        break;
    }
}

// Runs the clock forward all the way, 0 to 5.0, with the hit window live between 1.0 and 3.0.
void Crouching_Strike(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        Phase_Advance(row, 0.15f, 0, 1.0f, 1);
        break;
    case 1:
        Phase_Advance(row, 0.15f, 0.0002f, 3.0f, 2);
        Arm_Hit_Window(row);
        break;
    case 2:
        Clear_Window(row);
        if (Phase_Clamp(row, 0.15f, 0.005f, 5.0f)) {
            End_Move(row);
            // Both fields are set after End_Move so that they replace whatever it leaves there;
            // before it, the crouch could be lost.
            p.Air_Phase = -1;
            p.Action = SIT;
        }
        break;
    default:
        break;
    }
}

// Uses the long rush's numbers (0.055 and 120), but recovers forward to 3.0 instead of playing
// back. A computer row goes on to SP_11, which chains no further.
void Rush_10(int row)
{
    Player_Slot& p = Player[row];
    p.Armour = 1;
    switch (p.Motion_Phase) {
    case 0:
        Start_Phase(row);
        break;
    case 1:
        if (Rush_Phase(row, 0.055f, 120, 2)) {
            Play_Se(10);
            Camera_Jolt = 1;
        }
        Arm_Hit_Window(row);
        break;
    case 2:
        if (Cpu_Flag[row] == 1) {
            Chain_Into(row, SP_11);
            break;
        }
        Clear_Window(row);
        if (Phase_Clamp(row, 0, 0.0065f, 3.0f)) End_Armoured(row);
        break;
    default:
        break;
    }
}

// SP_11: up to three more jolts follow the first, each once the last has settled.
void Armoured_Charge(int row)
{
    Player_Slot& p = Player[row];
    p.Armour = 1;
    switch (p.Motion_Phase) {
    case 0: {
        Dash_Step(row, 120);
        if (Phase_Advance(row, 0, 0.05f, 1.0f, 1)) {
            Move_Count_38[row] = 3;
            Play_Se(10);
            Play_Se(10);
            Camera_Jolt = 1;
        }
        const float open = Hit1_Open(row);
        if (!Arm_In_Window(row, open, Hit1_Close(row))) Disarm_Below(row, open);
        break;
    }
    case 1:
        // Camera_Jolt is one value for both rows, so a jolt started by the other row also delays
        // the next one here.
        if (Move_Count_38[row] > 0 && Camera_Jolt == 0) {
            --Move_Count_38[row];
            Camera_Jolt = 1;
        }
        // The exact compare holds only while the clock still sits at 1.0 from the crossing, so it
        // must run before Phase_Clamp moves it.
        if (p.Motion_Pos == 1.0f) p.Super_Flash = 0;
        Clear_Window(row);
        if (Phase_Clamp(row, 0.055f, 0.0001f, 3.0f)) {
            // This move needs both the armour and Air_Phase reset, hence the clear beside
            // End_Grounded.
            p.Armour = 0;
            End_Grounded(row);
        }
        break;
    default:
        break;
    }
}

// Uses slot 1 while Projectile uses slot 2, so neither overwrites the other's shot. The height is
// fixed at 630 after the spawn, whatever the pose.
void Fire_Beam(int row)
{
    Shot_Object& s = Spawn_Shot_Ahead(row, 1, 25);
    s.Shot_Y = 630;
    s.Shot_Fade = 10;
    s.Shot_Pulse = 0;
    s.Shot_Growth = 7;
    s.Half_W = 300;
    s.Half_H = 550;
    s.Speed = 130;
    s.Guard = 2;
    s.Damage = 90;
    s.Chip = 30;
    s.Launch = 1;
    s.Hit_Stop_Ms = 300;
    s.Aura = 0;
    s.Aura_Type = 2;
    s.Clash_Kind = 1;
    s.Knock = 2.0f;
    s.Straight = 1;
}

void Catching_Stance(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        // False on the first call, when the clock is still 0, so the flash is left alone for that
        // call and ended from the second.
        if (p.Motion_Pos != 0) p.Super_Flash = 0;
        Stance_Wait(row);
        break;
    case 3:
        if (Phase_Advance(row, 0.04f, 0.05f, 3.0f, 4)) {
            Play_Se(10);
            Play_Se(4);
            Camera_Jolt = 1;
            p.Super_Flash = 0;
            Fire_Beam(row);
            // The body's own hit is switched off as the beam leaves; the answer strikes through
            // the shot.
            p.Hit_State = 0;
        }
        break;
    case 4:
        if (Phase_Clamp(row, 0.04f, 0.001f, 4.0f)) End_Grounded(row);
        break;
    default:
        Stance_Wait(row);
        break;
    }
}

// SP_13 (slow) and SP_14 (fast).
void Projectile(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        Phase_Advance(row, 0.04f, 0.02f, 1.0f, 1);
        break;
    case 1:
        Dash_Step(row, 30);
        if (Phase_Advance(row, 0.05f, 0.08f, 2.0f, 2)) {
            Shot_Object& s = Spawn_Shot(row, 2, Left_Hand);
            // Replaces the hand's height; the rest of the spawn position is kept.
            s.Shot_Y = 550;
            s.Shot_Fade = 4;
            s.Shot_Pulse = 0;
            s.Shot_Growth = 4;
            s.Half_W = 350;
            s.Half_H = 500;
            // The one difference between the two actions; all other fields are shared.
            s.Speed = p.Action == SP_13 ? 50.0f : 100.0f;
            s.Guard = 2;
            s.Damage = 20;
            s.Chip = 2;
            s.Launch = 1;
            s.Hit_Stop_Ms = 100;
            s.Aura = 1;
            s.Aura_Type = 1;
            s.Clash_Kind = 1;
            s.Knock = 1.2f;
            s.Straight = 1;
            s.Hits_Left = 4;
            s.Shot_Count = 31;
            p.Super_Flash = 0;
        }
        break;
    case 2:
        Clear_Window(row);
        if (Phase_Clamp(row, 0.04f, 0.001f, 4.0f)) End_Grounded(row);
        break;
    default:
        break;
    }
}

// The double strikes' pairs: each crossing of the bound is one strike, the pair's second ends it.
void Strike_Pair(int row, float accel, float bound, int done_phase)
{
    Player_Slot& p = Player[row];
    // Passing the current phase as the next one keeps the pair in place after its first crossing.
    // With a count of 2, the first strike leaves 1 and stays, and the second reaches 0 and moves
    // to done_phase. The second pair steps its clock at twice the first pair's rate.
    const int crossed = Phase_Advance(row, p.Motion_Phase == 1 ? 0.04f : 0.08f, accel, bound, p.Motion_Phase);
    Dash_Step(row, 10);
    if (crossed) {
        Play_Se(10);
        Camera_Jolt = 1;
        if (--Move_Count_38[row] <= 0) p.Motion_Phase = done_phase;
    }
}

// Two pairs with a link between them: to 2.0 on the Hit1 window, on to 3.0 without a hit, then to
// 4.0 on Hit2.
void Double_Strikes(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (p.Motion_Pos == 0) Move_Count_38[row] = 2;
        Start_Phase(row);
        break;
    case 1:
        Strike_Pair(row, 0.1f, 2.0f, 2);
        Arm_Hit_Window(row);
        break;
    case 2:
        Clear_Window(row);
        // Refills the counter the first pair ran down to 0. It must come before Phase_Advance,
        // which moves the clock off 2.0.
        if (p.Motion_Pos == 2.0f) Move_Count_38[row] = 2;
        if (Phase_Advance(row, 0.08f, 0.02f, 3.0f, 3)) {
            Play_Se(10);
            // Clear_Window has run by now; this makes the hit ready again, so the second pair can
            // land after the first did.
            p.Hit_State = 1;
        }
        break;
    case 3:
        Strike_Pair(row, 0.1f, 4.0f, 4);
        Arm_In_Window(row, Hit2_Open(row), Hit2_Close(row));
        break;
    case 4:
        // The flash lasts through both pairs and is ended on the first recovery call, while the
        // clock still reads 4.0.
        if (p.Motion_Pos == 4.0f) p.Super_Flash = 0;
        Clear_Window(row);
        if (Phase_Clamp(row, 0, 0.008f, 5.0f)) End_Move(row);
        break;
    default:
        break;
    }
}

} // namespace

// Returns 1 for every action; one without a case here leaves the row untouched.
int Char_Action_38(int row)
{
    switch (Player[row].Action) {
    case WIN_0: Win_Pose(row); break;
    case SP_1: case SP_2: Armoured_Rush(row); break;
    case SP_3: Stretching_Rush(row); break;
    case SP_4: case SP_5: case SP_6: Parry_Stance(row); break;
    case SP_7: Rising_Attack(row); break;
    case SP_8: Jumping_Attack(row); break;
    case SP_9: Crouching_Strike(row); break;
    case SP_10: Rush_10(row); break;
    case SP_11: Armoured_Charge(row); break;
    case SP_12: Catching_Stance(row); break;
    case SP_13: case SP_14: Projectile(row); break;
    case O_D_1: Double_Strikes(row); break;
    default: break;
    }
    return 1;
}
