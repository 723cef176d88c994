// The movement side of the command input (pass 0): the air recovery, jumps with the chase jump after a
// launch, crouching and standing up, walking, the dash and back hop by a double tap, the air dash and
// AVOID on the fourth button. Each sets the record directly; the motions that follow are played by the
// common actions and the blend end modes.
#include "match/input_internal.h"

#include <cmath>

namespace {

constexpr int Up_Latch = 4;
constexpr int Down_Latch = 5;
constexpr int Left_Latch = 6;
constexpr int Right_Latch = 7;
constexpr int Tap_Frames = 7;
constexpr float Deg_To_Rad = 0.017453292f;
constexpr float Shot_Release_Reach = 450.0f;
constexpr float Air_Dash_Height = 300.0f;

// The four motion values a movement start clears.
void Clear_Motion(Player_Slot& p)
{
    p.Motion_Speed = 0;
    p.Air_Motion_Phase = 0;
    p.Motion_Phase = 0;
    p.Motion_Pos = 0;
}

// Pose A from motion `from` at a time, pose B from key `key_b` of motion `to`, written as keys 0 and 1
// of BLEND. Without a loaded motion set only the callers' field changes happen.
void Blend_Into_Blend(int row, int from, float frame_a, int to, float key_b, int angle_flag)
{
    if (!Motion_Set_Loaded(row)) return;
    // Both poses are sampled before BLEND is written, because `from` may itself be BLEND when one
    // blend interrupts another.
    Blend_Pose(Row_Motion(row, from), angle_flag, frame_a, row);
    Blend_Pose_Key_B(Row_Motion(row, to), angle_flag, key_b, row);
    Set_Pose_Key_0(Row_Motion(row, BLEND), row);
    Set_Pose_Key_1(Row_Motion(row, BLEND), row);
}

bool Is_Move(int action)
{
    return action >= SP_1 && action <= O_D_8;
}

// ---- Air recovery ----

void Air_Recovery(int row)
{
    Player_Slot& p = Player[row];
    const bool pressed = Button_Pressed(row, 0) || Button_Pressed(row, 1) || Button_Pressed(row, 2) ||
                         Button_Pressed(row, 3);
    if (!pressed || p.Action != J_DAM || p.Air_Stun != 0 || p.Held != 0) return;
    Face_Opponent(row);
    Clear_Evade_Flags(p);
    // A recovery hands back one air jump and one air dash, whatever was spent before the hit.
    p.Air_Jumps = 1;
    p.Air_Dashes = 1;
    Recovery_Jump(row);
    Set_Button_Latches(row);
    // Air_Phase holds the drift: 1 left, 2 straight up, 3 right. Left wins if both are held.
    p.Air_Phase = Dir_Held(row, Stick_Left) ? 1 : Dir_Held(row, Stick_Right) ? 3 : 2;
}


// A launching hit that has just landed, or an air normal that has made contact.
bool Chase_Open(const Player_Slot& p)
{
    if (p.Hit_State == 3 && p.Air_Phase > 0 && p.Action <= J_ATT_4) return true;
    // The second route is for grounded attacks. Those below SP_1 need only a launching record,
    // while later actions need Chase_Ok as well.
    if (p.Air_Phase > 0 || p.Action < S_ATT_1 || p.Launch_Made != 1) return false;
    const Attack_Data_Record& record = Attack_Row(p.Char_No, p.Action);
    return record.Launch == 1 && (p.Action < SP_1 || record.Chase_Ok == 1);
}

void Up_Input(int row)
{
    Player_Slot& p = Player[row];
    int& latch = Button_Latch[Up_Latch][row];
    const bool up = Dir_Held(row, Stick_Up);
    bool chased = false;
    // This route ignores Action_Lock and Hit_State, which is what lets the jump interrupt an
    // attack. The latch allows one jump per press of up.
    if (up && latch == 0 && p.Attack_Flag == 1 && Chase_Open(p) && p.Char_No != 43 && p.Air_Jumps > 0 &&
        p.Action != DAM && p.Action != J_DAM && p.Action != S_DAM) {
        Clear_Evade_Flags(p);
        Face_Opponent_2(row);
        Play_Se(3);
        Jump(row);
        latch = 1;
        chased = true;
    }
    // The ordinary jump needs a free player. End mode 12 is the takeoff crouch that Jump starts
    // with Action_Lock at 0, so it must be refused here by name. Air_Phase -1, crouching, is
    // refused too.
    if (!chased && p.Char_No != 43 && up && latch == 0 && p.Action_Lock == 0 && p.Hit_State == 0 &&
        !(p.Action == BLEND && (p.Blend_End_Mode == 1 || p.Blend_End_Mode == 12)) && p.Air_Phase >= 0 &&
        p.Air_Jumps > 0) {
        Face_Opponent_2(row);
        // A ground jump sounds when its crouch ends.
        if (p.Air_Jumps == 1) Play_Se(3);
        // The sound test has to come before this call, since Jump takes one off Air_Jumps.
        Jump(row);
        latch = 1;
    }
    if (!up && latch == 1) {
        if (p.Air_Phase == 0) {
            if (p.Action_Lock == 0) p.Action = STAND;
            latch = 0;
        } else if (p.Air_Phase > 0) {
            latch = 0;
        }
    }
}

// ---- Down ----

void Release_Hold_Near_Shot(Player_Slot& p, int& hold_flag, int slot, int row)
{
    // Only the horizontal distance counts: a flag of 3 is cleared at 449 units from the shot and
    // kept at 450.
    if (hold_flag == 3 && std::fabs(Shot_Pool[row][slot].Shot_X - p.Pos_X) < Shot_Release_Reach) hold_flag = 0;
}

void Down_Input(int row)
{
    Player_Slot& p = Player[row];
    if (Dir_Held(row, Stick_Down)) {
        if (p.Action_Lock != 0 || p.Hit_State != 0 || p.Air_Phase > 0) return;
        // Placed before the SIT check so the release is tried on each call while the player stays
        // crouched, not just on the way down.
        Release_Hold_Near_Shot(p, p.Hold_Flag_A, 0, row);
        Release_Hold_Near_Shot(p, p.Hold_Flag_B, 1, row);
        if (p.Action == SIT) return;
        // The blend reads Action and Motion_Pos, so it must run before both are changed.
        Blend_Into_Blend(row, p.Action, p.Motion_Pos, SIT, p.Motion_Pos, 0);
        Reset_Motion(p);
        // The crouch counts from this moment, while the lowering blend is still playing.
        p.Air_Phase = -1;
        p.Action = BLEND;
        p.Blend_End_Mode = 0;
        p.Action_Lock = 1;
        Button_Latch[Down_Latch][row] = 1;
        return;
    }
    // Letting go of down while locked is not lost: Air_Phase stays -1, so this test succeeds on a
    // later call once the lock is gone.
    if (p.Action_Lock == 0 && p.Air_Phase == -1) {
        Blend_Into_Blend(row, p.Action, p.Motion_Pos, STAND, p.Motion_Pos, 0);
        p.Motion_Speed = 0;
        p.Motion_Phase = 1;
        p.Motion_Pos = 0;
        p.Air_Phase = 0;
        p.Action = BLEND;
        p.Blend_End_Mode = 0;
        p.Action_Lock = 1;
    }
    Button_Latch[Down_Latch][row] = 0;
}

// ---- Left and right ----

void Walk_Step(int row, float d, float length)
{
    Player_Slot& p = Player[row];
    // With Yaw set to Facing times -90 degrees, as Side_On_Ground does first, the angle is +90
    // degrees for Facing 1 or -1. The sine is then 1, so d -1 and length 10 step 10 units left,
    // and the Z part is practically zero.
    const float angle = -(static_cast<float>(p.Facing) * p.Yaw);
    const float step = d * length * std::sin(angle);
    // A refused step changes neither coordinate.
    if (Move_X_2(row, step) == 1) {
        p.Pos_X += step;
        p.Pos_Z += d * length * std::cos(angle);
    }
}

// On the ground: the walk blend, the second tap into DASH (forward) or BACK_DASH (back), and the step.
void Side_On_Ground(int row, bool forward, float d, int t)
{
    Player_Slot& p = Player[row];
    // Entering the walk blend only from other actions keeps a held direction from restarting it on
    // every call.
    if (!(p.Action == DASH || p.Action == BACK_DASH || p.Action == WALK || (p.Action == BLEND && p.Blend_End_Mode == 15))) {
        Blend_Into_Blend(row, p.Action, p.Motion_Pos, WALK, 1.0f, 1);
        p.Action = BLEND;
        p.Blend_End_Mode = 15;
        Clear_Motion(p);
    }
    const bool up_latched = Button_Latch[Up_Latch][row] != 0;
    // Tap_State tracks the double tap. For left, the first press stores 1, its release makes it 2,
    // and a press that finds 2 starts the dash or hop. Right uses -1 and -2. A latched up blocks
    // both.
    if (p.Tap_State == 2 * t && !up_latched) {
        if (forward) {
            // Entry work is done once; while the direction stays held, the state still matches and
            // would otherwise reset the dash each call.
            if (p.Action != DASH) {
                p.Slide_Factor = 0;
                if (Motion_Set_Loaded(row)) {
                    Blend_Pose(Row_Motion(row, p.Action), 0, p.Motion_Pos, row);
                    Set_Pose_Key_0(Row_Motion(row, DASH), row);
                }
                Clear_Motion(p);
            }
            p.Action = DASH;
        } else if (p.Char_No != 43) {
            // The back hop leaves the ground locked, with Air_Phase 4, so Side_Input returns early
            // until something clears Action_Lock.
            p.Cancel_Lock = p.Action_Lock = 1;
            p.Motion_Speed = 0;
            p.Air_Motion_Phase = 0;
            p.Motion_Pos = 0;
            p.Vert_Speed = 66.0f;
            p.Air_Phase = 4;
            p.Action = BACK_DASH;
        }
    } else if (p.Tap_State != 2 * t && !up_latched) {
        // Reloaded on each call while the direction is held, so the full seven frames are still
        // there at the release.
        p.Tap_Timer = Tap_Frames;
        p.Tap_State = t;
    }
    p.Yaw = static_cast<float>(p.Facing * -90) * Deg_To_Rad;
    if (p.Action == WALK || (p.Action == BLEND && p.Blend_End_Mode == 15)) Walk_Step(row, d, p.Move_Speed);
    if (p.Action == DASH) Walk_Step(row, d, 3.0f * p.Move_Speed);
}

void Side_Input(int row, int dir)
{
    Player_Slot& p = Player[row];
    const bool left = dir == Stick_Left;
    const float d = left ? -1.0f : 1.0f;
    const int t = left ? 1 : -1;
    int& latch = Button_Latch[left ? Left_Latch : Right_Latch][row];
    if (Dir_Held(row, dir)) {
        // Left also waits for the hit state; right does not.
        if (p.Action_Lock != 0 || (left && p.Hit_State != 0)) return;
        // For a short time after Jump, the held side can still change the drift. Right is
        // processed after left, so it wins when both are held.
        if (p.Jump_Window > 0) {
            p.Cancel_Lock = 0;
            p.Air_Phase = left ? 1 : 3;
        }
        // Forward means toward the facing side: Facing 1 with right gives true, and so does Facing
        // -1 with left.
        if (p.Air_Phase == 0) Side_On_Ground(row, (p.Facing == 1) != left, d, t);
        if (!Dir_Held(row, Stick_Up) && !Dir_Key_Down(row, Stick_Down) && p.Air_Phase > 0 && p.Tap_State != 2 * t) {
            p.Tap_Timer = Tap_Frames;
            p.Tap_State = t;
        }
        latch = 1;
        return;
    }
    if (latch != 1) return;
    if (p.Action_Lock == 0) {
        if (p.Air_Phase == 0) {
            // Only a release completes the first tap, and only if the state is still this side's.
            if (p.Tap_State == t) p.Tap_State = 2 * t;
            Blend_Into_Blend(row, p.Action, p.Motion_Pos, STAND, 0.0f, 1);
            p.Action = BLEND;
            p.Blend_End_Mode = 14;
            Clear_Motion(p);
        } else if (p.Air_Phase > 0 && p.Tap_State == t) {
            p.Tap_State = 2 * t;
        }
    }
    // The latch drops even under Action_Lock, in which case the tap is not advanced.
    latch = 0;
}

// ---- Fourth button ----

void Fourth_Button(int row)
{
    Player_Slot& p = Player[row];
    const int a = p.Action;
    if (Button_Pressed(row, 3) && a != J_DAM && a != BOUND && a != DOWN && !Is_Move(a)) {
        const bool left = Dir_Held(row, Stick_Left);
        const bool right = Dir_Held(row, Stick_Right);
        // The air dash needs a direction, height 300 or more and a dash left. Without a direction
        // in the air, neither branch runs and the press does nothing.
        if (p.Pos_Y >= Air_Dash_Height && p.Held == 0 && p.Air_Dashes >= 1 && p.Air_Phase > 0 && (left || right)) {
            Clear_Evade_Flags(p);
            p.Motion_Speed = 0;
            p.Air_Motion_Phase = 0;
            p.Motion_Pos = 0;
            p.Hit_State = 0;
            p.Vert_Speed = 80.0f;
            Face_Opponent(row);
            Play_Se(7);
            p.Air_Dashes -= 1;
            p.Attack_Flag = 0;
            p.Cancel_Lock = 1;
            p.Action_Lock = 0;
            Clear_Hit_Flags(p);
            Set_Button_Latches(row);
            p.Air_Attack_Wait = 0;
            // Right first, then left: with both held the left side decides.
            for (int side = 0; side < 2; ++side) {
                const bool is_right = side == 0;
                if (!(is_right ? right : left)) continue;
                p.Dash_Ring_Pos[0] = p.Pos_X;
                p.Dash_Ring_Pos[1] = p.Pos_Y;
                p.Dash_Ring_Pos[2] = p.Pos_Z;
                p.Dash_Ring_On = 1;
                p.Dash_Ring_Size = 0;
                p.Dash_Ring_Dir = is_right ? 1.0f : -1.0f;
                // With Facing 1 and both sides held, the first pass sets J_DASH_ADV and phase 6,
                // then the second replaces them with J_DASH_BACK and phase 7. The dash itself is
                // charged once, before the loop.
                const bool advancing = p.Facing == (is_right ? 1 : -1);
                if (advancing) {
                    p.Air_Phase = 6;
                    p.Action = J_DASH_ADV;
                } else if (p.Facing == (is_right ? -1 : 1)) {
                    p.Air_Phase = 7;
                    p.Action = J_DASH_BACK;
                }
            }
            Button_Latch[3][row] = 1;
        } else if (p.Air_Phase == 0 && p.Action_Lock == 0 && p.Hit_State == 0) {
            Clear_Evade_Flags(p);
            Play_Se(43);
            p.Action = AVOID;
            p.Attack_Flag = p.Cancel_Lock = p.Action_Lock = 1;
            Reset_Motion(p);
            Button_Latch[3][row] = 1;
        }
    }
    // Kept outside the press test so the latch clears on release whatever the action is.
    if (!Button_Down(row, 3) && Button_Latch[3][row] == 1) Button_Latch[3][row] = 0;
}

} // namespace

// ---- Up ----

void Jump(int row)
{
    Player_Slot& p = Player[row];
    // Reads the count before it is lowered: exactly 1 left gives the fixed 62.5, any other count
    // scales Jump_Power, so 0.8 gives 80.
    if (p.Air_Jumps == 1) {
        p.Vert_Speed = 62.5f;
        p.Chase_Wait = 0;
    } else {
        p.Vert_Speed = p.Jump_Power * 100.0f;
        p.Chase_Wait = 10;
    }
    p.Jump_Window = 3;
    // From the ground the jump first blends into a crouch; in the air it starts at once. This test
    // needs the old Air_Phase, so the assignment at the end must stay last.
    if (p.Air_Phase <= 0) {
        Blend_Into_Blend(row, STAND, 0.0f, SIT, 0.0f, 0);
        p.Action = BLEND;
        p.Blend_End_Mode = 12;
    } else {
        p.Action = JUMP;
    }
    Clear_Evade_Flags(p);
    p.Motion_Speed = 0;
    p.Air_Motion_Phase = 0;
    p.Motion_Pos = 0;
    p.Tap_State = 0;
    p.Hit_State = p.Attack_Flag = p.Cancel_Lock = p.Action_Lock = 0;
    Clear_Hit_Flags(p);
    p.Air_Attack_Wait = 5;
    p.Air_Jumps -= 1;
    // Uses the side latches, not the stick. Up_Input runs before Side_Input, so they hold the
    // previous call's directions until the jump window corrects the drift.
    p.Air_Phase = Button_Latch[Left_Latch][row] == 1 ? 1 : Button_Latch[Right_Latch][row] == 1 ? 3 : 2;
}

void Player_Movement_Input(int row)
{
    Air_Recovery(row);
    // A nonzero Power_Mode shuts off jumping, crouching and walking, but not recovery or the
    // fourth button. Up goes first: a jump makes Air_Phase positive, so Down_Input cannot turn the
    // same call into a crouch.
    if (Player[row].Power_Mode == 0) {
        Up_Input(row);
        Down_Input(row);
        Side_Input(row, Stick_Left);
        Side_Input(row, Stick_Right);
    }
    Fourth_Button(row);
}
