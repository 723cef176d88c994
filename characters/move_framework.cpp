/*
 * Carries out, one frame at a time, the steps a character's moves are built from. Nearly all state
 * lives in the Player rows: Motion_Phase, Motion_Pos and Motion_Speed carry a move from frame to
 * frame, and Hit_State takes its hit from ready (1) to armed (2) and back to 0. The clock steps
 * move Motion_Pos, and the window tests compare it with times from the move's record, so a window
 * sees the position the latest clock step left. Grabs work on both rows: begin, test, hold with a
 * pose, then a release that launches the victim.
 */
#include "characters/move_framework.h"

#include "platform/platform.h"

#include <cmath>

namespace {

bool Fighter(int row)
{
    return row == 0 || row == 1;
}

bool Set_Loaded(int row)
{
    // The row test stands first so that Motion_Flag and Motion_Table are not indexed with a row
    // other than 0 or 1.
    return Fighter(row) && Motion_Flag[row] == 1 && Motion_Table[row] != nullptr;
}

// The row's motion of an action, or none when its set is not loaded (the pose operations then log
// and change nothing).
Motion_Data* Motion_Of(int row, int action)
{
    if (!Set_Loaded(row) || action < 0 || action >= Motion_Count) return nullptr;
    return &Motion_Table[row][action];
}

// The record follows the row's current Action, so a move that changes Action also changes which
// windows, damage and reach the helpers below read.
const Attack_Data_Record& Move_Row(int row)
{
    const Player_Slot& p = Player[row];
    return Attack_Row(p.Table_Char, p.Action);
}

// The record's guard requirement of hit 1, 2 or 3 (any other number takes hit 1's).
int Guard_Of(const Attack_Data_Record& r, int guard_req)
{
    if (guard_req == 2) return r.Guard_2;
    if (guard_req == 3) return r.Guard_3;
    return r.Guard_1;
}

// Reactions and states from which no character grab takes the row.
bool Ungrabbable_Action(int action, int air)
{
    switch (action) {
    case DAM: case S_DAM: case GD: case S_GD: case DOWN: case BOUND: case BURST: return true;
    // J_GD refuses the air test alone. The ground test passes 0 here and turns away an airborne
    // opponent by Air_Phase instead.
    case J_GD: return air != 0;
    default: return false;
    }
}

} // namespace

int Other_Row(int row)
{
    if (row == 0) return 1;
    if (row == 1) return 0;
    return row;
}

Motion_Data* Loaded_Motion(int row, int action)
{
    return Motion_Of(row, action);
}

int Check_Enemy_Flag(int row)
{
    const int other = Other_Row(row);
    // Other_Row hands back a row above 1 unchanged, so this bound is what keeps such an index
    // within 0 to 7.
    if (other < 0 || other >= 8) return 0;
    return Player[other].No_Grab != 1 ? 1 : 0;
}

// ---- The motion clock ----

int Phase_Advance(int row, float step, float accel, float bound, int next)
{
    if (!Phase_Clamp(row, step, accel, bound)) return 0;
    // A caller that has already switched on the old phase finishes this frame in it; the new
    // phase's case runs on the next frame.
    Player[row].Motion_Phase = next;
    return 1;
}

// From rest with step 0.01 and accel 0.0075, the first frames give 0.01, 0.0275 and 0.0525; the
// 16th would reach 1.06 and is set to a bound of 1.0. With no phase change, further calls with a
// step and accel of 0 or more stay at the bound and return 1 each time.
int Phase_Clamp(int row, float step, float accel, float bound)
{
    Player_Slot& p = Player[row];
    Clock_Step(row, step, accel);
    if (!(p.Motion_Pos >= bound)) return 0;
    p.Motion_Speed = 0;
    p.Motion_Pos = bound;
    return 1;
}

void Clock_Step(int row, float step, float accel)
{
    Player_Slot& p = Player[row];
    p.Motion_Pos = p.Motion_Pos + p.Motion_Speed + step;
    p.Motion_Speed = p.Motion_Speed + accel;
}

int Phase_Return(int row, float step, float decel, float bound)
{
    Player_Slot& p = Player[row];
    // The speed starts at 0 and turns negative, so the return gets faster: step 0.01 and decel
    // 0.008 take 1.0 to 0.99, 0.972, 0.946. Nothing is clamped, so the position can end below the
    // bound, and a caller that goes on to another phase must set position and speed itself.
    p.Motion_Pos = p.Motion_Pos - step + p.Motion_Speed;
    p.Motion_Speed = p.Motion_Speed - decel;
    return p.Motion_Pos <= bound ? 1 : 0;
}

// ---- Hit windows ----

float Hit1_Open(int row)
{
    return Move_Row(row).Open_1;
}

float Hit1_Close(int row)
{
    return Move_Row(row).Close_1;
}

float Hit2_Open(int row)
{
    return Move_Row(row).Open_2;
}

float Hit2_Close(int row)
{
    return Move_Row(row).Close_2;
}

int Window_Ready(int row)
{
    const Player_Slot& p = Player[row];
    // A disarmed hit is at 0 and fails this test, so a move arms once unless something puts
    // Hit_State back to 1.
    return p.Attack_Flag == 1 && p.Hit_State == 1 ? 1 : 0;
}

int Window_Arms_Now(int row, float open, float close)
{
    const float t = Player[row].Motion_Pos;
    return open <= t && t <= close && Window_Ready(row) ? 1 : 0;
}

int Arm_Window(int row, int flash_off, int guard_req)
{
    Player_Slot& p = Player[row];
    // Leaving here keeps the values of a hit that is already armed, and leaves Super_Flash alone
    // even with flash_off.
    if (!Window_Ready(row)) return 0;
    const Attack_Data_Record& r = Move_Row(row);
    if (flash_off) p.Super_Flash = 0;
    p.Att_Guard = Guard_Of(r, guard_req);
    p.Att_Damage = r.Damage;
    p.Att_Chip = r.Chip;
    p.Att_Hit_Stop = r.Hit_Stop_Ms;
    p.Att_Action = p.Action;
    p.Hit_State = 2;
    return 1;
}

int Arm_In_Window(int row, float open, float close, int flash_off, int guard_req)
{
    const float t = Player[row].Motion_Pos;
    if (!(open <= t && t <= close)) return 0;
    Arm_Window(row, flash_off, guard_req);
    return 1;
}

void Disarm_Past(int row, float close)
{
    Player_Slot& p = Player[row];
    // Strictly past: at exactly the close the hit stays active, matching the inclusive test that
    // arms it.
    if (p.Hit_State == 2 && p.Motion_Pos > close) p.Hit_State = 0;
}

void Disarm_Outside(int row, float open, float close)
{
    Player_Slot& p = Player[row];
    // A ready hit (1) waiting before the open is not touched; just an armed one (2) is dropped.
    if (p.Hit_State == 2 && (p.Motion_Pos < open || p.Motion_Pos > close)) p.Hit_State = 0;
}

void Disarm_Below(int row, float open)
{
    Player_Slot& p = Player[row];
    if (p.Hit_State == 2 && p.Motion_Pos < open) p.Hit_State = 0;
}

int Arm_Hit_Window(int row)
{
    const float open = Hit1_Open(row), close = Hit1_Close(row);
    // This must be asked before the arming below, which sets Hit_State to 2 and would make the
    // answer 0.
    const int armed = Window_Arms_Now(row, open, close);
    // Before the open this also reaches Disarm_Past, which does nothing there. A hit already armed
    // therefore stays armed if the clock falls back below the open.
    if (!Arm_In_Window(row, open, close)) Disarm_Past(row, close);
    return armed;
}

void Clear_Window(int row)
{
    Player_Slot& p = Player[row];
    // Other values survive, such as a ready 1 or the 4 that Power_Rush_Step looks for.
    if (p.Hit_State == 2) p.Hit_State = 0;
}

// ---- Ends, jumps and dashes ----

void End_Move(int row)
{
    Player_Slot& p = Player[row];
    p.Attack_Flag = 0;
    p.Cancel_Lock = 0;
    p.Action_Lock = 0;
    // Phase 0 with Motion_Pos exactly 0 is what Grab_Begin and Win_Hold_Start take for a first
    // frame, so the next action has to start from these values.
    p.Motion_Speed = 0;
    p.Motion_Pos = 0;
    p.Motion_Phase = 0;
    p.Action = STAND;
    p.Hit_State = 0;
    for (int& f : p.Hit_Flags) f = 0;
}

int Land(int row, float blend_step)
{
    Player_Slot& p = Player[row];
    // A row at exactly 0 has not landed yet; it must have gone below.
    if (!(p.Pos_Y < 0)) return 0;
    p.Hit_State = 0;
    Blend_Sit_To_Stand(row, blend_step);
    return 1;
}

int Air_Step_Rise(int row, float floor, float factor)
{
    Player_Slot& p = Player[row];
    // The row climbs by the speed from before the shrink. Starting at 50 with the default floor
    // and factor, the speed drops below 10 on the 17th frame, after a climb of about 441. It is
    // then held at 10, which gives Air_Fall a speed to grow from.
    p.Pos_Y += p.Vert_Speed;
    p.Vert_Speed *= factor;
    if (!(p.Vert_Speed < floor)) return 0;
    p.Vert_Speed = floor;
    return 1;
}

int Air_Fall(int row, float factor)
{
    Player_Slot& p = Player[row];
    // Vert_Speed stays positive in a fall and is subtracted. From 10 with factor 1.1 the drops are
    // 10, 11, 12.1.
    p.Pos_Y -= p.Vert_Speed;
    p.Vert_Speed *= factor;
    return p.Pos_Y < 0 ? 1 : 0;
}

int Air_Step_Fall(int row, float blend_step, float factor)
{
    Air_Fall(row, factor);
    return Land(row, blend_step);
}

int Dash_Step(int row, float h)
{
    // Move_X is given the x part alone, yet its answer decides the z part too. With Yaw at minus a
    // quarter turn, h of 40 is an x step of 40 and a z step of about 0.
    const int result = Move_X(row, std::sin(-Player[row].Yaw) * h);
    if (result == 1) Dash_Take(row, h);
    return result;
}

void Dash_Take(int row, float h)
{
    Player_Slot& p = Player[row];
    p.Pos_X += std::sin(-p.Yaw) * h;
    p.Pos_Z += std::cos(-p.Yaw) * h;
}

// ---- Grabs and throws ----

int Grab_Begin(int row)
{
    Player_Slot& p = Player[row];
    // The phase set below makes this test fail on the next frame, which lets the caller go on to
    // its grab test.
    if (p.Motion_Phase != 0 || p.Motion_Pos != 0) return 0;
    p.Motion_Phase = 10;
    p.Grab_Try = 1;
    return 1;
}

int Grab_Reach(int row, float reach)
{
    const Player_Slot& p = Player[row];
    const Player_Slot& o = Player[Other_Row(row)];
    // Facing 1 looks toward larger x. With the thrower at 100, the opponent at 350 and a reach of
    // 300, 50 <= 100 holds and the grab reaches.
    if (p.Facing == 1) return o.Pos_X - reach <= p.Pos_X ? 1 : 0;
    return o.Pos_X + reach >= p.Pos_X ? 1 : 0;
}

float Move_Grab_Reach(int row)
{
    return Move_Row(row).Grab_Reach;
}

int Try_Grab_Ground(int row, float reach, int blend_rule)
{
    // Cleared ahead of the tests, so a refused grab uses up its try as well.
    Player[row].Grab_Try = 0;
    const Player_Slot& o = Player[Other_Row(row)];
    if (Check_Enemy_Flag(row) != 1) return 0;
    if (o.Grab_Guard_Timer > 0 || o.Air_Phase > 0) return 0;
    if (Ungrabbable_Action(o.Action, 0)) return 0;
    if (blend_rule && o.Action == BLEND && (o.Blend_End_Mode == 10 || o.Blend_End_Mode == 11)) return 0;
    return Grab_Reach(row, reach);
}

int Try_Grab_Air(int row)
{
    const Player_Slot& o = Player[Other_Row(row)];
    if (Check_Enemy_Flag(row) != 1) return 0;
    // An airborne opponent is not refused here, unlike in the ground test, but one already held or
    // with Invuln_Timer running is.
    if (o.Held != 0 || o.Invuln_Timer > 0 || o.Grab_Guard_Timer > 0) return 0;
    return Ungrabbable_Action(o.Action, 1) ? 0 : 1;
}

void Grab_Hold(int row, int ground, int victim_hit_state, int sound)
{
    Player_Slot& p = Player[row];
    Player_Slot& o = Player[Other_Row(row)];
    Play_Se(sound);
    if (ground) p.Dir_History[0] = p.Dir_History[1] = 0;
    o.Attack_Flag = 1;
    o.Action_Lock = 1;
    o.Cancel_Lock = 1;
    o.Super_Flash = 0;
    o.Avoid_Flag = 0;
    o.Hit_State = victim_hit_state;
    // Throw_Release lifts at most the victim's two locks; Thrown_Flight lifts both Cmd_Locks and
    // the thrower's Throw_Lock.
    for (Player_Slot* s : {&p, &o}) {
        s->Cmd_Lock = 1;
        s->Throw_Lock = 1;
        s->Slide_State = 0;
    }
    Reset_Model_Yaw(row);
}

void Throw_Damage(int row, float damage)
{
    Player_Slot& o = Player[Other_Row(row)];
    o.Bar_End = o.Bar_End - damage;
    Add_Combo_Damage(row, damage);
    // Copied after the subtraction, so a Bar_End of 100 and damage of 23 leave both at 77.
    o.Bar_Target = o.Bar_End;
    o.Bar_Delay = 20;
}

void Throw_Release(int row, float damage, float vert_speed, Release_Form form)
{
    Player_Slot& o = Player[Other_Row(row)];
    if (!form.Keep_Locks) {
        o.Throw_Lock = 0;
        o.Cmd_Lock = 0;
    }
    // Held can be released to 0, so a negative value is the one that means no change.
    if (form.Held >= 0) o.Held = form.Held;
    o.Motion_Rate = form.Motion_Rate;
    o.Air_Motion_Phase = 0;
    o.Vert_Speed = vert_speed;
    o.Air_Phase = 5;
    o.Action = J_DAM;
    // J_DAM must start from its own beginning, not from where the hold left the victim's clock.
    o.Motion_Speed = 0;
    o.Motion_Pos = 0;
    o.Motion_Phase = 0;
    o.Defence_Div = 1.2f;
    o.Air_Stun = 1;
    Throw_Damage(row, damage);
    Player[row].Throw_Hold_2 = 0;
    Recent_Hit = 62;
}

void Thrown_Flight(int row, float vert_speed, int air_phase, float defence_div)
{
    // Unlike Throw_Release, this writes no Action and takes no damage off; a caller that wants
    // either does it separately.
    Player_Slot& p = Player[row];
    Player_Slot& o = Player[Other_Row(row)];
    o.Pos_Z = 0;
    o.Held = 1;
    o.Motion_Rate = 2.5f;
    o.Air_Motion_Phase = 0;
    o.Vert_Speed = vert_speed;
    o.Air_Phase = air_phase;
    o.Motion_Speed = 0;
    o.Motion_Pos = 0;
    o.Motion_Phase = 0;
    o.Defence_Div = defence_div;
    o.Air_Stun = 1;
    Recent_Hit = 62;
    o.Hold_Flag_A = 0;
    o.Hold_Flag_B = 0;
    p.Cmd_Lock = 0;
    o.Cmd_Lock = 0;
    p.Throw_Lock = 0;
    p.Throw_Hold = 0;
}

void Pose_Blend_Keys(int victim, Pose_Source a, int flag_a, Pose_Source b, int flag_b, int slot)
{
    if (!Set_Loaded(victim)) return;
    Motion_Data* source_a = Motion_Of(a.Row, a.Action);
    if (a.Whole_Key)
        Blend_Pose_Key(source_a, flag_a, a.Frame, slot);
    else
        Blend_Pose(source_a, flag_a, a.Frame, slot);
    // Pose B joins A in the same slot, and both must be there before the two keys are written from
    // it.
    Blend_Pose_Key_B(Motion_Of(b.Row, b.Action), flag_b, b.Frame, slot);
    Motion_Data* blend = Motion_Of(victim, BLEND);
    Set_Pose_Key_0(blend, slot);
    Set_Pose_Key_1(blend, slot);
}

void Pose_Blend(int victim, Pose_Source a, int flag_a, Pose_Source b, int flag_b, int slot, int end_mode)
{
    Pose_Blend_Keys(victim, a, flag_a, b, flag_b, slot);
    Player_Slot& v = Player[victim];
    // Set even when the motion set is not loaded and no keys were written. Motion_Speed and
    // Motion_Phase keep their values.
    v.Action = BLEND;
    v.Blend_End_Mode = end_mode;
    v.Motion_Pos = 0;
}

void Pose_Blend(int victim, Pose_Source a, Pose_Source b, int flag, int slot, int end_mode)
{
    Pose_Blend(victim, a, flag, b, flag, slot, end_mode);
}

void Hold_Pose(int row, int pose_action, float key_b, int into_victim_blend)
{
    const int victim = Other_Row(row);
    if (Set_Loaded(victim)) {
        // The victim's own skeleton for the grab action, so the thrower's motion moves its bones.
        Motion_Data* layout = Motion_Of(victim, Player[row].Action);
        Motion_Data* pose = Motion_Of(row, pose_action);
        // The victim's layout has to be in the thrower's motion before key_b is read from it
        // below.
        Blend_Save_Count(layout, 0);
        Blend_Save_Parents(layout, 0);
        Blend_Load_Parents(pose, 0);
        Blend_Pose(Motion_Of(victim, STAND), 1, 0, row);
        Blend_Pose_Key_B(pose, 1, key_b, row);
        // Without into_victim_blend the target is the very motion key_b was read from. That key is
        // already in the pose slot by now, so overwriting keys 0 and 1 does not spoil this hold.
        Motion_Data* target = into_victim_blend ? Motion_Of(victim, BLEND) : pose;
        Set_Pose_Key_0(target, row);
        Set_Pose_Key_1(target, row);
    }
    Player[victim].Grab_Pose_Motion = pose_action;
}

void Pose_Own_Key(int row, int action, int key, int source, float frame)
{
    Motion_Data* from = Motion_Of(row, source);
    Motion_Data* to = Motion_Of(row, action);
    if (!from || !to) return;
    // The frame goes through the pose slot before any key is written, so source and action may be
    // the same motion.
    Blend_Pose(from, 1, frame, row);
    Set_Pose_Key(to, row, key);
}

// ---- Projectiles and smoke ----

Shot_Object& Spawn_Shot(int row, int slot, int bone)
{
    const Player_Slot& p = Player[row];
    // The slot is taken without looking at its state, so a shot still live there is replaced;
    // Spawn_Shot_Free is the form that looks for a free one.
    Shot_Object& s = Shot_Pool[row][slot];
    s.Shot_State = 1;
    s.Shooter = p.Table_Char;
    s.Dir = p.Facing;
    s.Shot_X = Bone_World[row][bone].m[3][0];
    s.Shot_Y = Bone_World[row][bone].m[3][1];
    s.Shot_Z = p.Pos_Z;
    return s;
}

Shot_Object& Spawn_Shot_Ahead(int row, int slot, float k)
{
    const Player_Slot& p = Player[row];
    Shot_Object& s = Shot_Pool[row][slot];
    s.Shot_State = 1;
    s.Shooter = p.Table_Char;
    s.Dir = p.Facing;
    // Facing gives the sign: at Pos_X 600 facing -1, a k of 500 puts the shot at 100.
    s.Shot_X = p.Pos_X + static_cast<float>(p.Facing) * k;
    s.Shot_Y = p.Pos_Y;
    s.Shot_Z = p.Pos_Z;
    return s;
}

Shot_Object* Spawn_Shot_Free(int row, int first, int last, int bone)
{
    // The range is clipped to the bank, and one that ends up empty skips the loop and gives none.
    if (first < 0) first = 0;
    if (last >= Shot_Slots) last = Shot_Slots - 1;
    for (int slot = first; slot <= last; ++slot)
        if (Shot_Pool[row][slot].Shot_State == 0) return &Spawn_Shot(row, slot, bone);
    return nullptr;
}

Shot_Object& Spawn_Smoke(int row, Shot_Object (&pool)[2][Smoke_Slots], int slot)
{
    const Player_Slot& p = Player[row];
    // The entry is reused even if still active, and its Shot_Y and Angle keep their earlier
    // values, unlike in Spawn_Smoke_Free.
    Shot_Object& s = pool[row][slot];
    s.Active = 1;
    s.Shot_X = p.Pos_X;
    s.Shot_Z = p.Pos_Z;
    s.Scale = 0;
    return s;
}

Shot_Object* Spawn_Smoke_Free(int row)
{
    const Player_Slot& p = Player[row];
    for (Shot_Object& s : Smoke_Sprite_Pool[row]) {
        if (s.Active != 0) continue;
        s.Active = 1;
        s.Shot_X = p.Pos_X;
        s.Shot_Y = p.Pos_Y;
        s.Shot_Z = p.Pos_Z;
        s.Angle = p.Yaw;
        s.Scale = 0;
        return &s;
    }
    return nullptr;
}

// ---- Input ----

int Held_Button(int row, int button)
{
    return Button_Down(row, button);
}

int Held_Dir(int row, int direction)
{
    return Dir_Held(row, direction);
}

int Held_Forward(int row)
{
    return Forward_Is_Held(row);
}

int Held_Back(int row)
{
    return Back_Is_Held(row);
}

void Count_Presses(int row, int button, int& count, int& latch)
{
    // A button held for ten frames counts once: the first frame sets the latch, and the others
    // match neither branch.
    if (Button_Down(row, button) && latch == 0) {
        latch = 1;
        count += 1;
    } else if (Button_Free(row, button)) {
        latch = 0;
    }
}

// Down (2) is 0 and the angle grows clockwise through 1, 4, 7, 8 and 9, while 3 and 6 are
// negative. Neutral (5) also reads 0, so a caller must tell it from down before the lookup.
const float Dir_Angle_Table[10] = {0.785f, 0.785f, 0.0f, -0.785f, 1.57f, 0.0f, -1.57f, 2.355f, 3.14f, 3.955f};

// ---- Holds ----

void Hold(int row, int ms)
{
    // The same timer serves the win pose, so a second hold started during a first replaces its
    // count.
    Player[row].Win_Pose_Timer = Ms_To_Frame(ms);
}

void Win_Hold_Start(int row)
{
    const Player_Slot& p = Player[row];
    if (p.Motion_Phase == 0 && p.Motion_Pos == 0) Hold(row, 1500);
}

void Win_Hold_Count(int row)
{
    Player_Slot& p = Player[row];
    p.Win_Pose_Timer -= 1;
    // The test is below 0, so a timer of 3 runs 2, 1, 0, -1 and ends on the fourth call.
    if (p.Win_Pose_Timer < 0) p.Win_Pose_State = 3;
}

void Power_Rush_Step(int row, void (*arm)(int row))
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0.02f, 0.05f, 1.0f, 1)) {
            // Serves as the dash's frame counter. An unblocked rush covers 37 * 130 = 4810.
            p.Gauge_Move_Flag = 37;
            p.Super_Flash = 0;
        }
        break;
    case 1:
        p.Gauge_Move_Flag -= 1;
        if (p.Gauge_Move_Flag <= 0) {
            p.Gauge_Move_Flag = 0;
            p.Motion_Pos = 1.0f;
            p.Motion_Speed = 0;
            // The dash and the arming below still run on this last frame; the hit is cleared on
            // the next one, in phase 2.
            p.Motion_Phase = 2;
        }
        Dash_Step(row, 130);
        arm(row);
        // Tested after the countdown, so a hit seen on the last frame still wins over the return.
        // Hit_State 1 leaves S_ATT_1 ready to arm its own hit.
        if (p.Hit_State == 4) {
            p.Hit_State = 1;
            p.Action = S_ATT_1;
            p.Motion_Speed = 0;
            p.Motion_Pos = 0;
            p.Power_Mode = 1;
            p.Gauge_Move_Flag = 0;
            p.Motion_Phase = 0;
        }
        break;
    case 2:
        Clear_Window(row);
        if (Phase_Return(row, 0.02f, 0.012f)) End_Move(row);
        break;
    default:
        break;
    }
}

void Take_Own_Step(int row, std::initializer_list<float> steps, int own)
{
    const Player_Slot& p = Player[row];
    int k = 0;
    for (const float step : steps) {
        // Move_X must stay first in the condition: with the index test in front, the other
        // members' steps would not be asked for. An `own` outside the list takes no step.
        if (Move_X(row, std::sin(-p.Yaw) * step) == 1 && k == own) Dash_Take(row, step);
        ++k;
    }
}

void Catch_Into_Hold(int row, float distance, int pose_action)
{
    Player_Slot& p = Player[row];
    Player_Slot& o = Player[Other_Row(row)];
    const float facing = static_cast<float>(p.Facing);
    p.Motion_Phase = 1;
    o.Facing = -p.Facing;
    o.Yaw = facing * 90 * 0.017453292f; // a quarter turn, facing the thrower
    o.Pos_X = p.Pos_X + distance * facing;
    o.Pos_Y = 0;
    o.Pos_Z = 0;
    o.Held = 1;
    o.Action = STAND;
    Grab_Hold(row, 1);
    o.Motion_Speed = 0;
    o.Motion_Pos = 0;
    o.Motion_Phase = 0;
    // Hold_Pose looks up the layout by the thrower's Action, so that must still be the grab's
    // action here.
    Hold_Pose(row, pose_action, 1);
    o.Motion_Speed = 0;
    // Hold_Pose has put STAND in key 0 and the held pose in key 1, so resting at 1.0 with no speed
    // shows the held pose at once.
    o.Motion_Pos = 1.0f;
    o.Motion_Phase = 0;
    p.Throw_Hold_2 = 1;
    p.Throw_Hold = 1;
}
