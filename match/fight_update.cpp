// The rules of one fight frame, in their fixed order: commands and the computer's choices, the per-row
// timers, turning and sliding, actions and jumps, spacing and walls, bone matrices, projectiles, melee
// and the round end. What each step leaves is read by the steps after it and by the fight drawing.
#include "match/match.h"
#include "match/action_internal.h"

#include "content/content.h"
#include "models/models.h"
#include "platform/platform.h"
#include "shell/device.h"
#include "shell/settings.h"

#include <cmath>

namespace {

// Spacing holds a row's Pos_X within -Wall and +Wall, except while either row has a throw hold
// set.
constexpr float Wall = 4000.0f;
// The gap left between the two rows' centres when they are pushed apart, not half of it: rows
// closer than 330 in x overlap.
constexpr float Half_Body = 330.0f;
constexpr float Body_Height = 600.0f;
constexpr float Yaw_Left = 1.5707964f; // facing -x
constexpr float Pi_Over_180 = static_cast<float>(3.14159265358979323846 / 180.0);

bool Training() { return Game_Mode == 2; }

// Runs before the upkeep and Actions, so a recovery started here is carried on by the same frame's
// Jump_Physics. The first line solves the HUD's life sum for row 0: Bar_Start + (105 - Bar_Start)
// - 34 gives 71 wherever the bar starts.
void Training_Dummy()
{
    Player_Slot& p0 = Player[0];
    Player_Slot& d = Player[1];
    p0.Bar_End = 71.0f - (p0.Bar_Start - 34.0f);

    // Air_Damage clears Air_Stun when its motion reaches the end, so the dummy recovers on the
    // first frame after that, unless it is knocked out or held.
    if (d.Action == J_DAM && d.Air_Stun == 0 && d.Ko_Flag == 0 && d.Held == 0) {
        Face_Opponent(1);
        d.Yaw = -90.0f * Pi_Over_180 * static_cast<float>(d.Facing);
        Recovery_Jump(1);
        for (int kind = 0; kind < 4; ++kind) Button_Latch[kind][1] = 1;
        // Set after Recovery_Jump. The count stays spent until Actions finds the row grounded and
        // refills it, and both Air_Phase values below are above zero, so that cannot happen this
        // frame.
        d.Air_Jumps = 0;
        d.Air_Phase = d.Facing == 1 ? 1 : 3;
    }

    // Multiplying by Facing makes the step independent of the side. Facing 1 with a yaw of -90
    // degrees and Facing -1 with +90 both give a turn of +90 degrees, so step_x is 50 and step_z
    // about 0: right is +x either way.
    const float turn = -(static_cast<float>(d.Facing) * d.Yaw);
    const float step_x = 50.0f * std::sin(turn), step_z = 50.0f * std::cos(turn);
    if (Dir_Held(1, Stick_Right) && Move_X_2(1, step_x) == 1) {
        d.Pos_X += step_x;
        d.Pos_Z += step_z;
    }
    if (Dir_Held(1, Stick_Left) && Move_X_2(1, -step_x) == 1) {
        d.Pos_X -= step_x;
        d.Pos_Z -= step_z;
    }
}

// Stops at zero and leaves a negative value as it is, so a timer set below zero is not pulled back
// up.
void Count_Down(int& timer)
{
    if (timer > 0) timer -= 1;
}

// The per-frame countdowns of the command and action logic. A charge's ready window runs down once the
// charge is released; the charges themselves are not counted down here: the fight input adds one per
// held frame and clears them on release, and a countdown as well would keep every charge from filling.
void Count_Down_Action_Timers(int row)
{
    Player_Slot& p = Player[row];
    if (p.Back_Charge == 0) Count_Down(p.Back_Ready);
    if (p.Down_Charge == 0) Count_Down(p.Down_Ready);
    Count_Down(p.Air_Attack_Wait);
    Count_Down(p.Pin_Timer);
    if (p.Escape_Penalty > 0) p.Escape_Penalty -= 1;
    // Unlike Count_Down, the penalties are also brought back to zero from below.
    if (p.Escape_Penalty <= 0) p.Escape_Penalty = 0;
    if (p.Throw_Penalty > 0) p.Throw_Penalty -= 1;
    if (p.Throw_Penalty <= 0) p.Throw_Penalty = 0;
}

// Runs for both rows before Motion_Upkeep and Actions, so a halt or a ready window that ends here
// is already over when the row acts.
void Row_Upkeep(int row)
{
    Player_Slot& p = Player[row];
    Player_Slot& o = Player[1 - row];

    // The stock is taken when the drain runs out, not when it starts; until then the HUD shows the
    // last stock in its draining colour. The sound is skipped if the count falls below zero.
    if (p.Stock_Drain > 0) {
        p.Stock_Drain -= 1;
        if (p.Stock_Drain <= 0) {
            p.Stocks -= 1;
            if (p.Stocks >= 0) Play_Se(11);
        }
    }
    // Set again on each frame because other steps clear No_Grab, as Fall_Down_Blend does; such a
    // clear lasts no longer than the next upkeep.
    if (p.Char_No == 43) {
        p.No_Grab = 1;
        p.Armour = 1;
    }

    // Blinking is local: it is no part of the state both machines share.
    p.Blink_Timer -= 1;
    if (p.Blink_Timer <= 0) {
        if (p.Blink_Closed == 0) {
            p.Blink_Closed = 1;
            // Integer arithmetic: a draw of 0 gives 10 * 10 / 16 = 6 frames closed, and in the
            // other branch 200 * 10 / 16 = 125 frames open.
            p.Blink_Timer = (Rand_N(20) + 10) * 10 / 16;
        } else {
            p.Blink_Closed = 0;
            p.Blink_Timer = (Rand_N(200) + 200) * 10 / 16;
        }
    }

    Count_Down_Action_Timers(row);

    if (p.Char_No == 28) p.Glow_Add = p.Glow_Add - 0.02f < 0.0f ? 0.0f : p.Glow_Add - 0.02f;

    // The row that carries the timer is the one that stands still, since Actions tests its own
    // Halted. On the last count Halted is set and cleared within this call, so a timer of 1 no
    // longer stops Actions in that frame.
    if (p.Time_Stop > 0) {
        p.Halted = 1;
        o.Super_Flash = 0;
        p.Time_Stop -= 1;
        if (p.Time_Stop <= 0) {
            Apply_Music_Volume();
            p.Halted = 0;
            p.Time_Stop = 0;
        }
    }
    // The shot in slot 3 lives no longer than the action: leaving O_D_2 for whatever reason, a hit
    // included, ends it on the next upkeep.
    if (p.Char_No == 8 && p.Action != O_D_2) Shot_Pool[row][3].Shot_State = 0;

    // A triangle wave between 0 and 1, about 100 frames each way. Both ends are clamped before the
    // direction turns, so rounding cannot carry it out of the range.
    if (p.Char_No == 30 || p.Char_No == 37) {
        if (Pulse_Dir[row] == 0) {
            Pulse[row] += 0.01f;
            if (Pulse[row] > 1.0f) {
                Pulse[row] = 1.0f;
                Pulse_Dir[row] = 1;
            }
        } else {
            Pulse[row] -= 0.01f;
            if (Pulse[row] < 0.0f) Pulse[row] = Pulse_Dir[row] = 0;
        }
    }
}

// Steps that belong to the row, except the last, which drains the opponent's life trail. It runs
// after both Row_Upkeep calls and before the actions, so a dash started by this frame's Actions is
// noticed here one frame later.
void Motion_Upkeep(int row)
{
    Player_Slot& p = Player[row];
    Player_Slot& o = Player[1 - row];

    // A row in one of these reactions keeps the model yaw it had; the turn goes on once the
    // reaction is over.
    const bool reacting = p.Action == DAM || p.Action == S_DAM || p.Action == GD || p.Action == S_GD || p.Action == J_DAM;
    if (!(p.Char_No == 14 && p.Action == SP_2) && !reacting) {
        // Ten degrees a frame, so a full turn from one side to the other takes about 18 frames.
        // The clamp lands exactly on the end value, which the inequality test needs in order to
        // stop.
        if (p.Facing == -1 && p.Model_Yaw != Yaw_Left) {
            p.Model_Yaw += 0.174532935f;
            if (p.Model_Yaw >= Yaw_Left) p.Model_Yaw = Yaw_Left;
        }
        if (p.Facing == 1 && p.Model_Yaw != -Yaw_Left) {
            p.Model_Yaw -= 0.174532935f;
            if (p.Model_Yaw <= -Yaw_Left) p.Model_Yaw = -Yaw_Left;
        }
    }

    Count_Down(p.Chase_Wait);
    Count_Down(p.Grab_Guard_Timer);
    // State 3 lasts Contact_Timer frames and then passes to 4. Update_Battle runs the melee
    // contact in state 2 alone, so neither state strikes again by itself.
    if (p.Hit_State == 3) {
        p.Contact_Timer -= 1;
        if (p.Contact_Timer <= 0) p.Hit_State = 4;
    }
    Count_Down(p.Invuln_Timer);
    if (p.Stock_Cancel_Timer > 0) {
        p.Back_Charge = p.Down_Charge = 1000; // held full through the cancel
        p.Stock_Cancel_Timer -= 1;
    }

    // Tested before the dash below, so the first slide step comes a frame after the slide is set
    // up. The speed shrinks by 1/1.06 a frame even when Move_X refuses the step: a Move_Speed of
    // 30 starts at 90 and falls to 2 or less after 66 frames.
    if (p.Slide_State == 2) {
        const float d = static_cast<float>(p.Slide_Dir) * p.Slide_Factor * p.Slide_Speed;
        if (Move_X(row, d) == 1) p.Pos_X += d;
        p.Slide_Speed *= 0.94339627f;
        if (p.Slide_Speed <= 2.0f) p.Slide_State = 0;
    }
    if (p.Action == DASH) {
        p.Slide_State = 1;
        // Recorded while dashing, so turning round after the dash does not reverse the slide.
        p.Slide_Dir = p.Facing;
    } else if (p.Slide_State == 1) {
        p.Slide_State = 2;
        p.Slide_Speed = p.Move_Speed * 3.0f;
    }

    Count_Down(p.Tap_Timer);
    if (p.Tap_Timer <= 0 && p.Action != DASH) p.Tap_State = 0;
    Count_Down(p.Jump_Window);
    Count_Down(p.Bar_Delay);

    // The trail waits for Bar_Delay and then falls 2 units a frame to the target. A trail below
    // the target, as after a refill, jumps straight up to it.
    if (o.Bar_Delay == 0 && o.Bar_Target != o.Bar_Trail) {
        o.Bar_Trail -= 2.0f;
        if (o.Bar_Trail < o.Bar_Target) o.Bar_Trail = o.Bar_Target;
    }
}

bool Overlapping(const Player_Slot& p, const Player_Slot& o)
{
    // The comparisons are strict, so rows exactly 330 apart, where Spacing puts them, no longer
    // overlap and are not pushed again.
    return p.Pos_X < o.Pos_X + Half_Body && o.Pos_X - Half_Body < p.Pos_X && o.Pos_Y + Body_Height > p.Pos_Y &&
           p.Pos_Y + Body_Height > o.Pos_Y;
}

// Moves the row it is called for and shifts the opponent only at the right wall. Avoiding or
// passing rows skip the push but keep the wall limits; a throw skips both, because the thrower and
// its victim have to share a place.
void Spacing(int row)
{
    Player_Slot& p = Player[row];
    Player_Slot& o = Player[1 - row];
    const bool passing = p.Avoid_Flag != 0 || o.Avoid_Flag != 0 || p.Pass_Flag != 0 || o.Pass_Flag != 0;
    const bool throwing = p.Throw_Hold != 0 || o.Throw_Hold != 0 || p.Throw_Hold_2 != 0 || o.Throw_Hold_2 != 0;
    const float s = std::sin(-(static_cast<float>(p.Facing) * p.Yaw)) * p.Move_Speed;

    if (!throwing) {
        if (!passing && Overlapping(p, o)) {
            if (p.Pos_X >= o.Pos_X) {
                // At the right wall the row stays and the opponent gives way: the row stops at
                // 4000 and the opponent goes to 3670. A tie at the wall is split by facing first,
                // since neither row is then the outer one.
                if (p.Pos_X + s > Wall) {
                    p.Pos_X = Wall;
                    if (p.Pos_X == o.Pos_X) p.Pos_X = p.Facing == 1 ? o.Pos_X - Half_Body : o.Pos_X + Half_Body;
                    if (p.Pos_X > o.Pos_X) o.Pos_X = p.Pos_X - Half_Body;
                } else if (!(p.Pos_X == -Wall && p.Facing == 1)) {
                    p.Pos_X = o.Pos_X + Half_Body;
                }
            }
            // A separate test, not an else, because the tie above may just have put this row on
            // the left side.
            if (p.Pos_X < o.Pos_X) p.Pos_X = p.Pos_X - s < -Wall ? -Wall : o.Pos_X - Half_Body;
        }
        if (p.Pos_X > Wall) p.Pos_X = Wall;
        if (p.Pos_X < -Wall) p.Pos_X = -Wall;
    }

    // Keeps the pair within one view width, in throws too. The limit bites when the opponent is
    // more than View_Width behind this row, and takes back half of the excess: with a width of
    // 2000 and a gap of 2200 the row moves 100.
    if (p.Facing == -1) {
        const float m = (o.Pos_X + p.Pos_X) / 2.0f - View_Width / 2.0f;
        if (m > -Wall && m > p.Pos_X) p.Pos_X = m;
    } else {
        const float m = (o.Pos_X + p.Pos_X + View_Width) / 2.0f;
        if (m < Wall && m < p.Pos_X) p.Pos_X = m;
    }
}

void Actions(int row)
{
    Player_Slot& p = Player[row];
    const Player_Slot& o = Player[1 - row];
    // A row held in the opponent's throw makes no action of its own, but its jump physics still
    // run unless it is halted.
    if (o.Throw_Hold == 0 && p.Halted <= 0) Common_Action(row);
    if (p.Halted <= 0) Jump_Physics(row);
    // Tested as zero or less, not as zero, because a landing into a crouch leaves Air_Phase at -1.
    if (p.Air_Phase <= 0) {
        p.Air_Jumps = p.Char_No == 36 ? 3 : 2;
        p.Air_Dashes = p.Char_No == 36 ? 5 : p.Char_No == 37 ? 3 : 1;
    }
    if (p.Action == STAND || p.Action == WALK || p.Action == SIT) p.Stock_Cancel_Used = 0;
    if (p.Action == STAND || p.Action == WALK) Button_Latch[4 + Stick_Up][row] = 0; // up may jump again
    // Comes last, so that it corrects the position which the action and the jump have just
    // produced.
    Spacing(row);
}

// When the time is up the change waits, tried again each frame, until the row is on the ground,
// unlocked and not attacking. The Air_Phase of 100 set below also keeps the condition from holding
// again on the next frame.
void Grown_Time(int row)
{
    Player_Slot& p = Player[row];
    if (p.Char_No != 16 || p.Grown != 1) return;
    if (p.Grow_Timer > 0) p.Grow_Timer -= 1;
    if (p.Grow_Timer <= 0 && p.Air_Phase <= 0 && p.Action_Lock == 0 && p.Hit_State == 0) {
        Start_Action(row, SP_4, 0);
        p.Air_Phase = 100;
        p.Invuln_Flag = 1;
        p.Throw_Lock = 0;
        p.Avoid_Flag = 0;
        p.Down_Flag = 0;
    }
}

// Settles exact ties that Spacing left, with no exception for passes or throws. The row moves
// toward the middle of the stage, so the wall is not crossed; once row 0 has moved, row 1 finds no
// tie.
void Same_Spot(int row)
{
    Player_Slot& p = Player[row];
    const Player_Slot& o = Player[1 - row];
    if (p.Pos_X == o.Pos_X && o.Pos_Y + Body_Height > p.Pos_Y && p.Pos_Y + Body_Height > o.Pos_Y)
        p.Pos_X = p.Pos_X > 0.0f ? o.Pos_X - Half_Body : o.Pos_X + Half_Body;
}

// A row in the air, in a throw or in an attack keeps its facing until it is back in one of these
// actions. Mode 6, the fall of Fall_Down_Blend, is left out of the blends that may turn.
void Turn_To_Opponent(int row)
{
    const Player_Slot& p = Player[row];
    if (Player[0].Throw_Hold != 0 || Player[1].Throw_Hold != 0 || p.Air_Phase > 0) return;
    const bool plain = p.Action == STAND || p.Action == SIT || p.Action == WALK || p.Action == DASH ||
                       (p.Action == BLEND && p.Blend_End_Mode != 6);
    if (plain) Face_Opponent(row);
}

void Cpu_Guard()
{
    Cpu_Guard_Level = 10; // no chance guards unless the computer plays row 1
    if (Cpu_Flag[1] == 1) {
        Player_Slot& cpu = Player[1];
        switch (Difficulty) {
        case 0: Cpu_Guard_Level = 9; cpu.Just_Guard_Latch = 0; break;
        case 1: Cpu_Guard_Level = 7; cpu.Just_Guard_Latch = 0; break;
        case 2:
            Cpu_Guard_Level = 0;
            // Drawn anew on each frame, so at this difficulty the latch can change from one frame
            // to the next.
            cpu.Just_Guard_Latch = Rand_N(10) > 5 ? 1 : 0;
            break;
        default: Cpu_Guard_Level = 0; cpu.Just_Guard_Latch = 1; break;
        }
        if (cpu.Action == JUMP) Cpu_Guard_Level = 0;
    }
    // Stands last because it has to override the difficulty and the jump case above.
    if (Training()) Cpu_Guard_Level = 10;
}

bool Cpu_May_Act(int row)
{
    const Player_Slot& p = Player[row];
    return p.Cmd_Lock == 0 && Cpu_Flag[row] == 1 && Round_State >= 0 && p.Invuln_Timer == 0;
}

} // namespace

// Without a device it returns 0 and changes nothing, not even the timers; otherwise it runs one
// whole frame and returns 1. Moving a step changes which frame its result is seen in.
int Update_Battle()
{
    if (!Dx_Device.Device) return 0;

    Spin_Phase += 0.1f;
    if (Spin_Phase >= 6.28f) Spin_Phase -= 6.28f;

    if (Round_State >= 0) Player_Command_Input(0);
    if (Round_State < 0) Key_C27_Sp10();

    if (Training()) Training_Dummy();
    if (Game_Mode == 0)
        for (int row = 0; row < 2; ++row)
            if (Cpu_May_Act(row) && Player[row].Halted <= 0) Cpu_Command_Ai(row);

    for (Player_Slot* p : {&Player[0], &Player[1]}) {
        p->Bone_Update = 1;
        p->Trail_Step = 0.0f;
    }
    Count_Down(Recent_Hit);

    if (Training()) {
        Player[0].Gauge = 100.0f;
        // The dummy recovers 10 units a frame once Recent_Hit has run out. Trail and target follow
        // the bar, so the refill leaves no damage strip on the HUD.
        if (Recent_Hit <= 0) {
            Player_Slot& d = Player[1];
            d.Bar_End = d.Bar_End + 10.0f > 649.0f ? 649.0f : d.Bar_End + 10.0f;
            d.Bar_Trail = d.Bar_Target = d.Bar_End;
        }
    }

    Row_Upkeep(0);
    Row_Upkeep(1);
    Motion_Upkeep(0);
    Motion_Upkeep(1);

    Cycle3 += 1;
    if (Cycle3 == 3) Cycle3 = 0;

    Actions(0);
    Actions(1);
    Grown_Time(0);
    Grown_Time(1);
    Same_Spot(0);
    Same_Spot(1);
    Turn_To_Opponent(0);
    Turn_To_Opponent(1);

    // Row 1 is read after both rows have acted, row 0 before, so row 1's commands reach Actions on
    // the following frame.
    if (Round_State >= 0) Player_Command_Input(1);

    // Poses are built from the action and Motion_Pos that the steps above have settled, and before
    // the shot and melee stages. A row without a loaded table is skipped.
    for (int row = 0; row < 2; ++row)
        if (Motion_Flag[row] == 1 && Motion_Table[row])
            Char_Matrix(&Motion_Table[row][Player[row].Action], row, Player[row].Motion_Pos, row);

    Count_Down(Player[0].Just_Guard_Window);
    Count_Down(Player[1].Just_Guard_Window);
    S0 = Player[0].Hit_State == 2 ? 1 : 0;
    Cpu_Guard();

    Shot_Move();
    for (int row = 0; row < 2; ++row)
        if (Player[row].Hit_State == 2) Attack_Break_Shots(row);
    if (Game_Mode == 0)
        for (int row = 0; row < 2; ++row)
            if (Cpu_May_Act(row)) Cpu_Evade_Shot(row);

    for (int row = 0; row < 2; ++row) {
        // Taken before the contact stages, so it holds the action in which each row entered them.
        Saved_Action[row] = Player[row].Action;
        Guarded_Soft[row] = 0;
    }
    Beam_Clash_Stage();
    Shot_Stage();
    Batting_Stage();
    for (int row = 0; row < 2; ++row)
        if (Player[row].Hit_State == 2) Melee_Contact(row);

    // Comes after both Melee_Contact calls: clearing row 1 as soon as row 0 had struck it would
    // cost row 1 its own blow in the same frame.
    for (Player_Slot* p : {&Player[0], &Player[1]}) {
        const int a = p->Action;
        if (a == DAM || a == S_DAM || a == J_DAM || a == GD || a == S_GD || a == J_GD) p->Hit_State = 0;
    }
    Round_End();
    return 1;
}

int Fight_Hit_Stop() { return Hit_Stop; }

// Has no floor of its own: a call at zero leaves -1, so the caller has to test Fight_Hit_Stop
// first.
void Lower_Hit_Stop() { Hit_Stop -= 1; }

bool Fight_Frozen() { return Player[0].Freeze > 0 || Player[1].Freeze > 0; }
