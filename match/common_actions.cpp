// The per-frame logic of the actions every character shares: standing and moving, the dash, BURST,
// AVOID, the jump motion, the two throws and the normal attacks. The character's own actions go to
// Char_Action; the reactions and blends are in hit_reactions.cpp.
#include "match/action_internal.h"

#include "content/content.h"

namespace {

// Runs one frame of a row's current action, which Common_Action picks by its number. Phase 0
// usually drives Motion_Pos up to an end value and phase 1 brings it back, after which the action
// hands over to another. In attacks, Hit_State 1 waits for a window, 2 is a live hit filled in by
// Arm_Hit, and 3 and 4 are contact states. The per-row arrays outlast the frame and are reset when
// an action is seen at position 0, so whatever starts an action must first clear its motion.
constexpr float Throw_Damage = 40.0f;
constexpr float Penalty_Throw_Mult = 1.9f;
constexpr int Avoid_Hold_Frames = 16;

// Per-row work values that survive between frames.
int Dash_Started[2];   // the dash's start ramp has run
int Dash_Footstep[2];  // footsteps played in this cycle: 0, 1 or 2
int Avoid_Hold[2];     // frames AVOID still holds at full extension
int Window_2_Latch[2]; // window 2 of the current normal attack has armed once

bool Is_Air_Normal(int action)
{
    return action == J_ATT_1 || action == J_ATT_2 || action == J_ATT_3 || action == J_ATT_4;
}
bool Is_Standing_Normal(int action)
{
    return action == S_ATT_1 || action == S_ATT_2 || action == S_ATT_3;
}

// Makes the hit live with Hit_State 2. Both windows use the same damage, chip and hit stop; only
// the guard value can differ, for Table_Char 33.
void Arm_Hit(Player_Slot& p, const Attack_Data_Record& record, int window)
{
    p.Att_Guard = window == 2 && p.Table_Char == 33 ? 2 : record.Guard_1;
    p.Att_Damage = record.Damage;
    p.Att_Chip = record.Chip;
    p.Hit_State = 2;
    p.Att_Action = p.Action;
    p.Att_Hit_Stop = record.Hit_Stop_Ms;
}

// STAND, SIT, WALK and the three airborne movement actions, which step by Air_Motion_Phase.
void Table_Motion(int row)
{
    Player_Slot& p = Player[row];
    const Motion_Timing_Record& t = Timing_Row(p.Table_Char, p.Action);
    const bool airborne = p.Action == J_DASH_ADV || p.Action == J_DASH_BACK || p.Action == BACK_DASH;
    const int phase = airborne ? p.Air_Motion_Phase : p.Motion_Phase;
    Step_Table(p, t, phase);
    if (phase == 0 && p.Motion_Pos >= t.End_0) {
        p.Motion_Speed = 0;
        p.Motion_Pos = t.End_0;
        // On the ground, mode 0 swings between 0 and End_0, mode 3 goes up and back once and rests
        // at 0, and other modes hold at End_0, unless End_Mode_1 resets the motion.
        if (t.End_Mode_0 == 0 || t.End_Mode_0 == 3) p.Motion_Phase = 1;
        if (t.End_Mode_1 == 1) Reset_Motion(p);
    } else if (phase == 1 && p.Motion_Pos <= 0) {
        p.Motion_Speed = 0;
        p.Motion_Pos = 0;
        if (t.End_Mode_0 == 0) p.Motion_Phase = 0;
    }
}

// The footstep sounds of a dash cycle, by the character's and colour's step sound kind.
void Dash_Footsteps(int row)
{
    Player_Slot& p = Player[row];
    const bool in_table = p.Table_Char >= 0 && p.Table_Char < Char_Count && p.Variant >= 0 && p.Variant < 10;
    const int kind = in_table ? Step_Sound_Table[p.Table_Char][p.Variant] : 0;
    // At most one sound per call, at positions 2 and 5. Dash clears the count when a cycle
    // restarts, so that each step can sound again.
    int& step = Dash_Footstep[row];
    const bool first = step == 0 && p.Motion_Pos >= 2.0f;
    const bool second = step == 1 && p.Motion_Pos >= 5.0f;
    if (!first && !second) return;
    step += 1;
    switch (kind) {
    case 1: Play_Se(first ? 39 : 40); break;
    case 2: Play_Se(41); break;
    case 3: Play_Se(42); break;
    case 4: Play_Se(47); break;
    default: break;
    }
}

void Dash(int row)
{
    Player_Slot& p = Player[row];
    const Motion_Timing_Record& t = Timing_Row(p.Table_Char, DASH);
    // Both are 0 on a fresh start. When the running cycle wraps, Motion_Pos is 0 again but
    // Slide_Factor has already grown, so the start ramp is not replayed.
    if (p.Motion_Pos == 0 && p.Slide_Factor == 0) Dash_Started[row] = 0;
    if (Cycle3 == 0) Spawn_Smoke_Sprite(row, p.Pos_X - static_cast<float>(p.Facing) * 200, p.Pos_Y, p.Pos_Z);
    p.Slide_Factor += 0.05f;
    if (p.Slide_Factor > 1.0f) p.Slide_Factor = 1.0f;

    if (Dash_Started[row] == 0 && p.Motion_Pos < 1.0f) {
        p.Motion_Pos += 0.1f;
        if (p.Motion_Pos >= 1.0f) {
            Dash_Started[row] = 1;
            Dash_Footstep[row] = 0;
        }
        return;
    }
    Step_Table(p, t, p.Motion_Phase);
    Dash_Footsteps(row);

    if (p.Motion_Phase == 0 && p.Motion_Pos >= t.End_0) {
        p.Motion_Speed = 0;
        p.Motion_Pos = t.End_0;
        if (t.End_Mode_0 == 0 || t.End_Mode_0 == 3) {
            p.Motion_Phase = 1;
            if (t.End_Mode_0 == 3) {
                // The running cycle: blend from where it ended back into its second key.
                if (Motion_Set_Loaded(row)) {
                    Motion_Data* dash = Row_Motion(row, DASH);
                    // Has to come before Motion_Pos is cleared below, as it needs the position
                    // where the cycle ended.
                    Blend_Pose(dash, 0, p.Motion_Pos, row);
                    Blend_Pose_Key_B(dash, 0, 1, row);
                    Set_Pose_Key_0(dash, row);
                    Set_Pose_Key_1(dash, row);
                }
                p.Motion_Phase = 0;
                p.Motion_Pos = 0;
                Dash_Footstep[row] = 0;
            }
        }
        if (t.End_Mode_0 == 2) {
            p.Motion_Speed = 0;
            p.Motion_Pos = t.Loop_Time;
            p.Motion_Phase = 0;
        }
        if (t.End_Mode_1 == 1) Reset_Motion(p);
    } else if (p.Motion_Phase == 1 && p.Motion_Pos <= 0) {
        p.Motion_Speed = 0;
        p.Motion_Pos = 0;
        p.Motion_Phase = 0;
    }
}

void Burst(int row)
{
    Player_Slot& p = Player[row];
    if (p.Motion_Phase == 0) {
        if (p.Motion_Pos == 0) p.Burst_Aura_Size = 0;
        p.Burst_Aura_Size += 2.0f;
        Advance(p, 0.04f, 0.01f);
        if (p.Motion_Pos >= 1.0f) {
            p.Motion_Phase = 1;
            p.Motion_Speed = 0;
            p.Motion_Pos = 1.0f;
            // The hit is live only until the next call, which clears Hit_State as it begins phase
            // 1.
            Arm_Hit(p, Attack_Row(p.Table_Char, BURST), 1);
        }
        return;
    }
    p.Burst_Flag = 0;
    p.Hit_State = 0;
    Retreat(p, 0.03f, 0.001f);
    if (p.Motion_Pos > 0) return;
    p.Avoid_Flag = 0;
    Release_With_Hit_Flags(p);
    Reset_Motion(p);
    // A burst from a crouch (-1) also ends standing. One in the air goes back to the jump.
    if (p.Air_Phase < 1) {
        p.Air_Phase = 0;
        p.Action = STAND;
    } else {
        p.Vert_Speed = 10.0f;
        p.Air_Phase = 21;
        p.Action = JUMP;
    }
}

void Avoid(int row)
{
    Player_Slot& p = Player[row];
    if (p.Motion_Phase == 0) {
        if (p.Motion_Pos == 0) Avoid_Hold[row] = Avoid_Hold_Frames;
        p.Avoid_Flag = 1;
        Advance(p, 0.04f, 0.04f);
        if (p.Motion_Pos >= 1.0f) {
            p.Motion_Speed = 0;
            p.Motion_Pos = 1.0f;
            // The arrival frame counts too, so sixteen calls are spent at full extension before
            // the retreat.
            Avoid_Hold[row] -= 1;
        }
        if (Avoid_Hold[row] < 1) p.Motion_Phase = 1;
    } else {
        Retreat(p, 0.04f, 0.04f);
        if (p.Motion_Pos <= 0) {
            // Set only when the evasion runs to its end. Throw_Damage_Of turns what is left of
            // Throw_Penalty into extra throw damage. Character 31's strike below returns no
            // penalty of its own.
            p.Throw_Penalty = Ms_To_Frame(2000);
            p.Escape_Penalty = 125;
            p.Avoid_Flag = 0;
            Release_With_Hit_Flags(p);
            Reset_Motion(p);
            p.Action = STAND;
            return;
        }
    }
    // Character 31 turns its evasion into a strike with the first button.
    if (p.Char_No == 31 && p.Motion_Pos >= 0.9f && Button_Down(row, 0)) {
        p.Avoid_Flag = 0;
        Start_Action(row, SP_3, 0);
    }
}

// Phase 0 stops at 1 and phase 1 at 2, and each then holds its pose. Nothing here changes the
// phase; Stock_Cancel and Normal_End set it to 1 to enter the second half.
void Jump_Motion(int row)
{
    Player_Slot& p = Player[row];
    const Motion_Timing_Record& t = Timing_Row(p.Table_Char, JUMP);
    const int phase = p.Air_Motion_Phase;
    if (phase != 0 && phase != 1) return;
    const float stop = phase == 0 ? 1.0f : 2.0f;
    Step_Table(p, t, phase);
    if (p.Motion_Pos >= stop) {
        p.Motion_Pos = stop;
        p.Motion_Speed = 0;
    }
}

// A plain throw does 40 with no notice, and one that catches an evasion does 1.9 * 40 = 76
// whatever the penalty timer says. Otherwise a running penalty decides: with 50 left, 50 / 125 *
// 0.9 + 1 = 1.36, so 54.4 damage.
float Throw_Damage_Of(int row)
{
    Player_Slot& p = Player[row];
    const Player_Slot& o = Opponent_Of(row);
    if (o.Throw_Penalty < 1 || p.Throw_Mult == Penalty_Throw_Mult) {
        if (p.Throw_Mult != 1.0f) {
            p.Throw_Mult_Shown = p.Throw_Mult;
            p.Throw_Notice = 62;
        }
        return p.Throw_Mult * Throw_Damage;
    }
    // The penalty after an evasion fades with its timer, from 1.9 times down toward 1.
    const float m = static_cast<float>(o.Throw_Penalty) / 125.0f * 0.9f + 1.0f;
    p.Throw_Mult_Shown = m;
    p.Throw_Notice = 62;
    return m * Throw_Damage;
}

// The impact happens once, because setting Motion_Phase to 1 sends later calls to the retreat. The
// locks from Start_Throw are lifted in two steps: command input for both rows at the impact, the
// thrower's Throw_Lock and action flags after the retreat.
void Throw(int row)
{
    Player_Slot& p = Player[row];
    Player_Slot& o = Opponent_Of(row);
    if (p.Motion_Phase == 0) {
        Advance(p, 0.05f, 0.02f);
        const float end = p.Action == SLOW ? 1.0f : 2.0f;
        if (p.Motion_Pos < end) return;
        p.Motion_Speed = 0;
        p.Motion_Pos = end;
        p.Motion_Phase = 1;
        if (p.Action == SLOW) {
            Play_Se(2);
        } else {
            Play_Se(46);
            Play_Se(49);
        }
        // Also keeps the thrown player from bursting, since Burst_Allowed needs this at 0.
        o.Held = 1;
        o.Motion_Rate = 1.0f;
        o.Air_Motion_Phase = 0;
        o.Vert_Speed = 25.0f;
        o.Air_Phase = 5;
        o.Action = J_DAM;
        Reset_Motion(o);
        o.Defence_Div = 1.3f;
        o.Air_Stun = 1;
        if (o.Hold_Flag_A == 1) o.Hold_Flag_A = 0;
        if (o.Hold_Flag_B == 1) o.Hold_Flag_B = 0;
        p.Cmd_Lock = 0;
        o.Cmd_Lock = 0;

        const float damage = Throw_Damage_Of(row);
        o.Bar_End -= damage;
        Add_Combo_Damage(row, damage);
        o.Bar_Target = o.Bar_End;
        o.Bar_Delay = 20;
        Recent_Hit = 62;
        return;
    }
    o.Avoid_Flag = 0;
    Retreat(p, 0.05f, 0.001f);
    p.Hit_State = 0;
    if (p.Motion_Pos > 0) return;
    p.Throw_Lock = 0;
    Release_With_Hit_Flags(p);
    Reset_Motion(p);
    p.Action = STAND;
}

// Some normals carry the body forward while they strike.
void Normal_Forward_Step(int row)
{
    const Player_Slot& p = Player[row];
    const int c = p.Table_Char;
    const float t = p.Motion_Pos;
    // This runs before the frame's motion step, so t is the position left by the last one. The
    // push grows with it: t * 20 is 10 at 0.5 and 20 at 1.
    if ((c == 24 || c == 31) && p.Action == D_ATT_3) Knock_Back_Step(row, t * 20);
    if (c == 39 && p.Action == S_ATT_3 && t <= 1.0f) Knock_Back_Step(row, t * 15);
    if (c == 39 && p.Action == D_ATT_3) Knock_Back_Step(row, 40);
    if (c == 42 && p.Action == S_ATT_3 && t <= 1.0f) Knock_Back_Step(row, t * 10);
    if (c == 42 && p.Action == D_ATT_3 && t > 1.0f && t <= 2.0f) Knock_Back_Step(row, t * 30);
    if (c == 44 && p.Action == D_ATT_3 && t <= 2.0f) Knock_Back_Step(row, 5);
}

void Normal_Step(int row, const Motion_Timing_Record& t)
{
    Player_Slot& p = Player[row];
    const int phase = p.Motion_Phase;
    if (p.Power_Mode == 0) {
        Step_Table(p, t, phase);
        return;
    }
    // Keeps phase inside the range used to index the step tables. Power mode then doubles the step
    // and multiplies the acceleration by 3, or by 5 from S_ATT_2 to J_ATT_2; S_ATT_3 of Table_Char
    // 27 returns before any acceleration is added.
    if (phase < 0 || phase > 9) return;
    p.Motion_Pos += 2 * t.Step[phase] + p.Motion_Speed;
    Knock_Back_Step(row, 40);
    if (p.Table_Char == 27 && p.Action == S_ATT_3) return;
    const bool medium = p.Action >= S_ATT_2 && p.Action <= J_ATT_2;
    p.Motion_Speed += t.Accel[phase] * (medium ? 5.0f : 3.0f);
}

// Window 2 arms once per start; after a contact only the recovery accepts the contact states.
void Window_2(int row, const Attack_Data_Record& r, bool after_contact_ok)
{
    Player_Slot& p = Player[row];
    const float t = p.Motion_Pos;
    const bool armed_state = p.Hit_State == 1 || (after_contact_ok && (p.Hit_State == 3 || p.Hit_State == 4));
    // With Hit_2_On at 1 the hit ends above Close_2, for a window passed on the way up; with 2 it
    // ends below Open_2, for one passed as the position falls.
    if (r.Hit_2_On != 0 && t >= r.Open_2 && t <= r.Close_2 && p.Attack_Flag == 1 && armed_state &&
        Window_2_Latch[row] == 0) {
        Window_2_Latch[row] = 1;
        Arm_Hit(p, r, 2);
    } else if (p.Hit_State == 2 && ((r.Hit_2_On == 1 && t > r.Close_2) || (r.Hit_2_On == 2 && t < r.Open_2))) {
        p.Hit_State = 0;
    }
}

// The automatic chain of power mode: each normal runs into the next; the heavy crouching attack leads
// into the character's special.
void Power_Chain(Player_Slot& p)
{
    // Relies on the action numbers running standing, crouching, air within each strength: D_ATT_1
    // + 1 is J_ATT_1, skipped in favour of S_ATT_2. Characters without a special below go to
    // J_ATT_3, where Normal_End stops the chain.
    int next = p.Action + 1;
    if (next == J_ATT_1 || next == J_ATT_2) next += 1;
    if (next == J_ATT_3) {
        if (p.Table_Char == 3) next = SP_4;
        if (p.Table_Char == 32) next = SP_9;
        if (p.Table_Char == 27) next = SP_6;
    }
    p.Action = next;
    p.Hit_State = 1;
    p.Attack_Flag = 1;
    p.Cancel_Lock = 1;
    p.Action_Lock = 1;
    for (int& f : p.Hit_Flags) f = 1;
    Reset_Motion(p);
}

void Normal_End(int row, const Motion_Timing_Record& t)
{
    Player_Slot& p = Player[row];
    if (p.Power_Mode == 1 && p.Action != J_ATT_3) {
        Power_Chain(p);
        return;
    }
    const int action = p.Action;
    p.Motion_Speed = 0;
    if (!Is_Air_Normal(action)) p.Motion_Pos = 0;
    if (t.End_Mode_0 == 0) p.Motion_Phase = 0;
    if (Is_Air_Normal(action)) {
        Blend_To(row, action, t.End_Mode_1 != 0 ? t.Loop_Time : 0.0f, JUMP, 1, 13);
        p.Air_Motion_Phase = 1;
        p.Motion_Pos = 0;
        return;
    }
    p.Action = Is_Standing_Normal(action) ? STAND : SIT;
    Release_With_Hit_Flags(p);
}

void Normal_Attack(int row)
{
    Player_Slot& p = Player[row];
    const Attack_Data_Record& r = Attack_Row(p.Table_Char, p.Action);
    const Motion_Timing_Record& t = Timing_Row(p.Table_Char, p.Action);
    if (p.Motion_Phase == 0 && p.Motion_Pos == 0) Window_2_Latch[row] = 0;
    Normal_Forward_Step(row);
    // The equality is exact because the end step below stores End_0 itself. A hit still live there
    // goes back to waiting so window 2 can arm, and this must happen before Normal_Step moves the
    // position.
    if (p.Hit_State == 2 && r.Hit_2_On == 1 && p.Motion_Pos == t.End_0) p.Hit_State = 1;
    Normal_Step(row, t);

    if (p.Motion_Phase == 0) {
        if (p.Motion_Pos >= t.End_0) {
            p.Motion_Speed = 0;
            p.Motion_Pos = t.End_0;
            if (t.End_Mode_0 == 0) {
                p.Motion_Phase = 1;
                if (p.Table_Char == 14 && p.Action == J_ATT_3) Play_Se(21);
            }
        }
        const float pos = p.Motion_Pos;
        if (pos >= r.Open_1 && pos <= r.Close_1) {
            if (p.Attack_Flag == 1 && p.Hit_State == 1) Arm_Hit(p, r, 1);
        } else if (p.Hit_State == 2 && pos > r.Close_1) {
            // With a second window still ahead the state waits at 1, otherwise the hit ends. With
            // Hit_2_On 1, Close_1 0.5 and Open_2 0.8, position 0.6 gives 1 and 0.9 gives 0.
            p.Hit_State = r.Hit_2_On == 1 && pos < r.Open_2 ? 1 : 0;
        } else if (p.Hit_State == 3 && pos > r.Close_1 && r.Hit_2_On == 1 && pos < r.Open_2) {
            // A contact in window 1 is dropped so the second hit can arm. This also ends the
            // freedom to cancel that Hit_State 3 gave.
            p.Hit_State = 1;
        }
        Window_2(row, r, false);
        return;
    }

    if (r.Hit_2_On == 0) {
        // Without a second window the first can reach into the recovery, where the position falls:
        // with Close_1 1.0 and Close_Lead 0.2, the hit ends below 0.8.
        if (p.Motion_Pos < r.Close_1 - r.Close_Lead) {
            if (p.Hit_State == 2) p.Hit_State = 0;
        } else if (p.Attack_Flag == 1 && p.Hit_State == 1) {
            Arm_Hit(p, r, 1);
        }
    }
    Window_2(row, r, true);
    bool ends = false;
    // Mode 0 ends once the position is back at 0, mode 1 at once, and mode 2 on climbing to
    // Loop_Time. Mode 3 rests at 0 and does not end here.
    switch (t.End_Mode_1) {
    case 0: ends = p.Motion_Pos <= 0; break;
    case 1: ends = true; break;
    case 2: ends = p.Motion_Pos >= t.Loop_Time; break;
    case 3:
        if (p.Motion_Pos <= 0) p.Motion_Pos = 0;
        break;
    default: break;
    }
    if (ends) Normal_End(row, t);
}

} // namespace

int Common_Action(int row)
{
    Player_Slot& p = Player[row];
    p.Att_Action = p.Action;
    // Cleared on every call before the action runs, so an action that needs it must set it again
    // each frame.
    p.Armour = 0;
    switch (p.Action) {
    case STAND: case SIT: case WALK: case J_DASH_ADV: case J_DASH_BACK: case BACK_DASH:
        Table_Motion(row);
        break;
    case DASH: Dash(row); break;
    case BLEND: Blend_Action(row); break;
    case BURST: Burst(row); break;
    case AVOID: Avoid(row); break;
    case JUMP: Jump_Motion(row); break;
    case SLOW: case S_ATT_4: Throw(row); break;
    case S_ATT_1: case D_ATT_1: case J_ATT_1: case S_ATT_2: case D_ATT_2: case J_ATT_2: case S_ATT_3: case D_ATT_3:
    case J_ATT_3:
        Normal_Attack(row);
        break;
    case GD: case S_GD: case DAM: case S_DAM: case J_GD: case J_DAM: case BOUND: case DOWN:
        Reaction_Action(row);
        break;
    default:
        if (p.Action == WIN_0 || p.Action == WIN_1 || (p.Action >= SP_1 && p.Action <= O_D_8))
            Char_Action(p.Char_No, row);
        break;
    }
    return 1;
}
