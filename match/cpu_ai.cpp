// The computer player: once per fight frame it recovers, bursts, cancels, attacks, jumps, dashes,
// throws, grabs and walks by fixed rules, the difficulty and the local random draws (never the
// network's: a network match has no computer row).
#include "match/action_internal.h"

#include "shell/settings.h"

#include <cmath>
#include <cstdlib>

// Drives a computer row by running a fixed list of steps in Cpu_Command_Ai, each working on the
// state the earlier ones left. Recovery, burst and stock cancel come first and ignore the
// difficulty's pacing; attacks, jumps, dashes, throws and the choice of a walk follow behind it,
// and Walk_Step then moves the row even on calls that decide nothing. Cpu_Wait holds back new
// decisions while it counts down, and Walk_State and Walk_Dir remember the walk in progress
// between calls. Most choices combine a state test with a random draw, so the order of conditions
// also settles which draws are made.
int Cpu_Wait[2];
int Cpu_Tick[2];
int Walk_State[2];
int Walk_Dir[2];

namespace {

constexpr int Easy = 0, Normal = 1, Hard = 2;
constexpr int Training = 2;
// Serves both as the reach of the throw and as the distance at which Throw places the row.
constexpr float Throw_Reach = 400.0f;

// A crouch is Air_Phase -1, so it counts as grounded along with 0.
bool Grounded(const Player_Slot& p) { return p.Air_Phase <= 0; }
bool Airborne(const Player_Slot& p) { return p.Air_Phase > 0; }
bool Is_Move(int a) { return a >= SP_1 && a <= O_D_8; }

// The horizontal distance truncated toward zero.
int Distance(int row)
{
    return std::abs(static_cast<int>(Player[row].Pos_X - Opponent_Of(row).Pos_X));
}

// From the row's feet to the opponent's body point 0.
float Height_Gap(int row)
{
    return std::fabs(Player[row].Pos_Y - Bone_World[1 - row][0].m[3][1]);
}

void Set_Button_Latches(int row, int from, int to)
{
    for (int kind = from; kind <= to; ++kind) Button_Latch[kind][row] = 1;
}

// Drops four of the protections that contacts test. Super_Flash, Burst_Flag and Invuln_Timer are
// left alone.
void Clear_Guards(Player_Slot& p)
{
    p.Throw_Lock = 0;
    p.Avoid_Flag = 0;
    p.Down_Flag = 0;
    p.Invuln_Flag = 0;
}

// Leaves Motion_Phase as it is; Reset_All_Motion clears that too.
void Reset_Air_Motion(Player_Slot& p)
{
    p.Motion_Speed = 0;
    p.Air_Motion_Phase = 0;
    p.Motion_Pos = 0;
}

void Reset_All_Motion(Player_Slot& p)
{
    Reset_Air_Motion(p);
    p.Motion_Phase = 0;
}

// Beyond holding back new actions, Attack_Flag at 1 also stops the row from guarding.
void Lock(Player_Slot& p)
{
    p.Attack_Flag = 1;
    p.Cancel_Lock = 1;
    p.Action_Lock = 1;
}

// A draw of Rand_N(5): 4 jumps drifting toward -x (phase 1), 3 toward +x (3), the rest straight up (2).
int Random_Jump_Phase()
{
    const int d = Rand_N(5);
    return d == 4 ? 1 : d == 3 ? 3 : 2;
}

// The crouch before a jump in the given direction.
void Jump_Start(int row, int air_phase)
{
    Player_Slot& p = Player[row];
    p.Vert_Speed = p.Jump_Power * 100.0f;
    Play_Se(3);
    p.Jump_Window = 5;
    Blend_To(row, STAND, 0.0f, SIT, 0.0f, 12);
    Clear_Guards(p);
    Reset_Air_Motion(p);
    p.Tap_State = 0;
    p.Air_Jumps -= 1;
    p.Air_Phase = air_phase;
}

// Plays BACK_DASH for every hop, with the speed alone setting them apart: 100 for the hop from far
// away, 66 for the others.
void Hop(int row, float speed)
{
    Player_Slot& p = Player[row];
    p.Cancel_Lock = 1;
    p.Action_Lock = 1;
    Reset_Air_Motion(p);
    p.Vert_Speed = speed;
    p.Air_Phase = 4;
    p.Action = BACK_DASH;
}

// Ends a walk, dash or pause. The blend takes the present Motion_Pos, so it must come before the
// reset. Clearing Cpu_Wait and Walk_State lets Decide_Walk choose again.
void Stand(int row)
{
    Player_Slot& p = Player[row];
    p.Attack_Flag = 0;
    p.Cancel_Lock = 0;
    p.Action_Lock = 0;
    Blend_To(row, p.Action, p.Motion_Pos, STAND, 0.0f, 14);
    Reset_All_Motion(p);
    Cpu_Wait[row] = 0;
    Walk_State[row] = 0;
}

// The caller must have checked that an air dash is left. Face_Opponent comes early because
// Dash_Ring_Dir copies the Facing it settles.
void Air_Dash(int row, bool forward)
{
    Player_Slot& p = Player[row];
    Clear_Guards(p);
    Reset_Air_Motion(p);
    p.Hit_State = 0;
    p.Vert_Speed = 80.0f;
    Face_Opponent(row);
    Play_Se(7);
    p.Air_Dashes -= 1;
    Release_With_Hit_Flags(p);
    Set_Button_Latches(row, 0, 3);
    p.Dash_Ring_Pos[0] = p.Pos_X;
    p.Dash_Ring_Pos[1] = p.Pos_Y;
    p.Dash_Ring_Pos[2] = p.Pos_Z;
    p.Dash_Ring_On = 1;
    p.Dash_Ring_Size = 0.0f;
    p.Cancel_Lock = 1;
    p.Air_Phase = forward ? 6 : 7;
    p.Action = forward ? J_DASH_ADV : J_DASH_BACK;
    p.Dash_Ring_Dir = static_cast<float>(p.Facing);
}

// The air reactions are absent because the one caller also asks that the opponent be grounded.
bool Reacting(int action)
{
    return action == DAM || action == S_DAM || action == GD || action == S_GD || action == DOWN || action == BOUND ||
           action == BURST;
}

bool Getting_Up(const Player_Slot& o) { return o.Action == BLEND && (o.Blend_End_Mode == 10 || o.Blend_End_Mode == 11); }

// Only a standing row (Air_Phase exactly 0) grabs, and only an opponent on the ground outside its
// reactions and grab protection.
bool Open_To_Grab(int row)
{
    const Player_Slot& p = Player[row];
    const Player_Slot& o = Opponent_Of(row);
    return o.Super_Flash == 0 && p.Action != DASH && p.Cancel_Lock == 0 && p.Attack_Flag == 0 && p.Air_Phase == 0 &&
           Grounded(o) && !Reacting(o.Action) && o.Grab_Guard_Timer <= 0;
}

// With draws starting at 0, NORMAL passes on 38 and 39, 2 times in 40, and HARD on 4 to 9, 6 in
// 10. EASY and anything above HARD decide without a draw.
bool Grab_Gate()
{
    switch (Difficulty) {
    case Easy: return false;
    case Normal: return Rand_N(40) > 37;
    case Hard: return Rand_N(10) > 3;
    default: return true;
    }
}

// More generous than Grab_Gate on NORMAL, where 7 to 9 pass, 3 times in 10.
bool Throw_Gate()
{
    switch (Difficulty) {
    case Easy: return false;
    case Normal: return Rand_N(10) > 6;
    case Hard: return Rand_N(10) > 3;
    default: return true;
    }
}

// Tests one side only and so relies on the row facing its opponent. Facing 1 with the opponent at
// 1000, every position from 600 upward passes.
bool In_Throw_Reach(int row)
{
    const Player_Slot& p = Player[row];
    const Player_Slot& o = Opponent_Of(row);
    return (p.Facing == 1 && o.Pos_X - Throw_Reach <= p.Pos_X) || (p.Facing == -1 && o.Pos_X + Throw_Reach >= p.Pos_X);
}

void Clear_Current_Direction(Player_Slot& p)
{
    p.Dir_History[0] = 0;
    p.Dir_History[1] = 0;
}

// The throw a human makes with the throw command.
void Throw(int row)
{
    Player_Slot& p = Player[row];
    Player_Slot& o = Opponent_Of(row);
    p.Pos_X = p.Facing == 1 ? o.Pos_X - Throw_Reach : o.Pos_X + Throw_Reach;
    Play_Se(8);
    Clear_Current_Direction(p);
    p.Hit_State = 1;
    p.Action = SLOW;
    p.Motion_Speed = 0;
    p.Motion_Phase = 0;
    p.Motion_Pos = 0;
    // Read before the opponent's action becomes STAND in the next step, or the larger multiplier
    // could not be chosen.
    p.Throw_Mult = o.Action == AVOID || (o.Char_No == 21 && o.Action == SP_1) ? 1.9f : 1.0f;
    o.Action = STAND;
    Lock(o);
    o.Hit_State = 0;
    o.Super_Flash = 0;
    for (Player_Slot* q : {&p, &o}) {
        q->Cmd_Lock = 1;
        q->Throw_Lock = 1;
        q->Slide_State = 0;
    }
    p.Escape_Window = 7;
    p.Escape_Latch = 1;
    Reset_Model_Yaw(row);
    Hit_Stop = Ms_To_Frame(200);
    Lock(p);
}

void Grab_Start(Player_Slot& p)
{
    for (int& f : p.Hit_Flags) f = 1;
    Clear_Current_Direction(p);
    Play_Se(1);
    p.Hit_State = 1;
}

// Step 2: out of a juggle into a fresh jump.
void Air_Recovery(int row)
{
    Player_Slot& p = Player[row];
    Face_Opponent(row);
    Clear_Guards(p);
    Clear_Action_Flags(row);
    p.Air_Jumps = 1;
    p.Air_Dashes = 1;
    Recovery_Jump(row);
    Set_Button_Latches(row, 0, 3);
    // Set after Recovery_Jump so that this draw decides the direction: 1 toward -x, 2 straight up,
    // 3 toward +x, in equal parts.
    p.Air_Phase = 1 + Rand_N(3);
}

// Asks for two stocks because Burst spends two. The draw passes on 96 to 99, 4 times in 100, on
// each call where the conditions before it hold.
bool Burst_Wanted(int row)
{
    const Player_Slot& p = Player[row];
    const Player_Slot& o = Opponent_Of(row);
    return p.Ko_Stopped == 0 && p.Ko_Flag == 0 && Distance(row) <= 1000 && Height_Gap(row) < 700.0f &&
           Difficulty >= Hard && p.Action != BURST && p.Stocks >= 2 && Row_Life(row) < 72.0f && o.Action != SLOW &&
           p.Held == 0 && Rand_N(100) > 95 && (p.Action == DAM || p.Action == S_DAM || p.Action == J_DAM);
}

// Burst_Flag both shields the row from contacts and lets its own attack through the opponent's
// Invuln_Flag. Clear_Guards therefore costs it nothing while the flag is up.
void Burst(int row)
{
    Player_Slot& p = Player[row];
    Face_Opponent(row);
    p.Burst_Flag = 1;
    Clear_Guards(p);
    Clear_Action_Flags(row);
    p.Launch_Made = 0;
    Lock(p);
    p.Motion_Speed = 0;
    p.Motion_Pos = 0;
    p.Motion_Phase = 0;
    Set_Button_Latches(row, 2, 3);
    p.Action = BURST;
    p.Hit_State = 0;
    Clear_Hit_Flags(p);
    p.Air_Jumps = 0;
    p.Stocks -= 2;
    Play_Se(37);
}

// Hit_State 4 is what a connecting move beyond the normals receives, so this cancels such a move
// after contact. The action range is tested before Attack_Row, which keeps the lookup to attacks.
// The draw passes on 61 to 99, 39 times in 100.
bool Stock_Cancel_Wanted(int row)
{
    const Player_Slot& p = Player[row];
    return Difficulty != Easy && p.Action >= S_ATT_1 && p.Action <= O_D_8 && p.Hit_State == 4 &&
           Attack_Row(p.Char_No, p.Action).No_Stock_Cancel == 0 && Rand_N(100) > 60 && p.Power_Mode == 0 &&
           p.Stock_Cancel_Used == 0 && p.Stocks > 0 && p.Stock_Cancel_Timer == 0 && p.Action <= BURST;
}

void Stock_Cancel(int row)
{
    Player_Slot& p = Player[row];
    p.Stock_Cancel_Used = 1;
    // Training cancels cost no stock.
    if (Game_Mode != Training) p.Stocks -= 1;
    Clear_Guards(p);
    p.Pass_Flag = 0;
    Clear_Action_Flags(row);
    p.Stock_Cancel_Timer = 5;
    Button_Latch[3][row] = 1;
    if (Airborne(p)) {
        p.Slide_Dir = p.Facing;
        p.Slide_State = 2;
        p.Slide_Speed = 57.0f;
    }
    p.Attack_Flag = p.Cancel_Lock = p.Action_Lock = 0;
    Reset_Motion(p);
    p.Action = STAND;
    p.Hit_State = 0;
    Clear_Hit_Flags(p);
    // An unused double jump is cut to one, while a row with none left gains none.
    if (p.Air_Jumps > 1) p.Air_Jumps = 1;
    // STAND, set above, is the default; a crouching row returns to SIT and an airborne one to
    // JUMP, drifting the way it faces. Motion_Pos is set to 1 after Reset_Motion, which would
    // otherwise undo it.
    if (p.Air_Phase == -1) p.Action = SIT;
    if (p.Air_Phase > 0) {
        p.Vert_Speed = 62.5f;
        p.Action = JUMP;
        p.Air_Phase = p.Facing == 1 ? 3 : 1;
        p.Air_Motion_Phase = 1;
        p.Motion_Pos = 1.0f;
    }
    Play_Se(11);
    Hit_Stop = Ms_To_Frame(100);
}

// Which distances a special move's computer range asks for: 0 any, 4 an opponent in the air, 3 any
// (it was meant to depend on 600 units either way), anything else never.
bool Range_Allows(int range, int row)
{
    switch (range) {
    case 0: return true;
    case 3: return true;
    case 4: return Airborne(Opponent_Of(row));
    default: return false;
    }
}

// Goes through the moves in number order and stops at the first that starts, so lower numbers get
// their chance first. The general draw passes 1 time in 10 on EASY and 3 in 10 above it; a
// Cpu_Chance of n cuts that to one in n. With 5 on NORMAL that makes 3/10 * 1/5, or 6%. A
// Cpu_Chance of 0 adds no further draw.
void Try_Special_Moves(int row)
{
    for (int a = SP_1; a <= O_D_8; ++a) {
        Player_Slot& p = Player[row];
        const int y = Rand_N(10);
        const int threshold = Difficulty == Easy ? 9 : 7;
        const Attack_Data_Record& record = Attack_Row(p.Char_No, a);
        if (record.Cpu_Chance != 0 && Rand_N(record.Cpu_Chance) != 0) continue;
        if (y < threshold || record.Command == 0 || a == p.Action) continue;
        if (!Range_Allows(record.Cpu_Range, row)) continue;
        if (p.Hit_State != 0 && p.Hit_State != 3) continue;
        if (Start_Action(row, a, 0) == 1) break;
    }
}

// Free to start a normal: idle, or chaining after a contact.
bool Normal_Free(const Player_Slot& p) { return (p.Hit_State == 0 && p.Attack_Flag == 0) || p.Hit_State == 3; }
bool Chaining(const Player_Slot& p) { return p.Attack_Flag == 1 && p.Hit_State == 3; }

// Each normal is tested on the state the ones before it left.
void Try_Normals(int row)
{
    const Player_Slot& p = Player[row];
    // The D_ moves may open or chain, while the S_ moves of this list only chain. The J_ moves
    // also ask that the opponent be near in height.
    if (Grounded(p) && Normal_Free(p) && p.Hit_Flags[4] == 0) Start_Action(row, D_ATT_2, 1);
    if (Grounded(p) && Chaining(p) && p.Hit_Flags[1] == 0) Start_Action(row, S_ATT_2, 1);
    if (Airborne(p) && Height_Gap(row) < 800.0f && Normal_Free(p) && p.Hit_Flags[1] == 0) Start_Action(row, J_ATT_2, 1);
    if (Grounded(p) && Normal_Free(p) && p.Hit_Flags[5] == 0) Start_Action(row, D_ATT_3, 2);
    if (Grounded(p) && Chaining(p) && p.Hit_Flags[2] == 0) Start_Action(row, S_ATT_3, 2);
    if (Airborne(p) && Height_Gap(row) < 900.0f && Normal_Free(p) && p.Hit_Flags[2] == 0) Start_Action(row, J_ATT_3, 2);
}

// Step 9: specials, normals and jumps from mid range, or light attacks up close.
void Attack(int row, int adx)
{
    Player_Slot& p = Player[row];
    const Player_Slot& o = Opponent_Of(row);
    // A row in Hit_State 3 counts as mid range at any distance, so its follow-ups come from this
    // branch even up close.
    const bool mid_range = (static_cast<float>(adx) < View_Width && adx > 500) || p.Hit_State == 3;
    if (mid_range && Cpu_Wait[row] <= 0 && p.Cancel_Lock == 0) {
        int x = Rand_N(100);
        // The wider draw makes chaining likelier: above 60 falls 139 times in 200, against 39 in
        // 100 for a fresh attack. Specials and normals share this one draw, and a jump needs it
        // below 20, so a call tries attacks or a jump, not both.
        if (p.Hit_State == 3) x = Rand_N(200);
        if (x > 60) Try_Special_Moves(row);
        if (x > 60 && (adx < 1500 || p.Hit_State == 3)) Try_Normals(row);
        if (p.Char_No != 43 && x < 20 && Grounded(p) && p.Action_Lock == 0 && p.Hit_State == 0)
            Jump_Start(row, Random_Jump_Phase());
        return;
    }
    if (adx <= 500 && Cpu_Wait[row] <= 0 && p.Cancel_Lock == 0 && Rand_N(100) > 60) {
        const int z = Rand_N(3);
        // One draw in three looks at flag 0 and the others at flag 3. The draw only picks which
        // flag must be free; the opponent's height picks the attack.
        if (Grounded(p) && p.Attack_Flag == 0 && ((p.Hit_Flags[3] == 0 && z >= 1) || (p.Hit_Flags[0] == 0 && z == 0))) {
            Face_Opponent(row);
            if (Grounded(o))
                Start_Action(row, D_ATT_1, 0);
            else if (Difficulty < Hard || static_cast<int>(std::fabs(p.Pos_Y - o.Pos_Y)) <= 1000)
                Start_Action(row, S_ATT_1, 0);
        }
        if (Height_Gap(row) < 700.0f && Airborne(p) && p.Attack_Flag == 0 && p.Hit_State == 0)
            Start_Action(row, J_ATT_1, 0);
    }
}

bool Air_Dash_Excluded(const Player_Slot& p)
{
    return p.Action == J_DAM || p.Action == DOWN || p.Action == BOUND || Is_Move(p.Action);
}

// Steps 12 and 13.
void Try_Air_Dashes(int row)
{
    const Player_Slot& p = Player[row];
    if (!Air_Dash_Excluded(p) && p.Pos_Y >= 300.0f && p.Held == 0 && p.Air_Dashes > 0 && Airborne(p) &&
        p.Action == JUMP && Rand_N(30) < 5)
        Air_Dash(row, true);
    if (Difficulty >= Hard && !Air_Dash_Excluded(p) && p.Attack_Flag == 1 && p.Hit_State == 0 && p.Pos_Y >= 300.0f &&
        p.Held == 0 && p.Air_Dashes > 0 && Airborne(p) && Rand_N(30) < 5)
        Air_Dash(row, Rand_N(2) != 0);
}

// Steps 14 to 16: the throw and the characters' command grabs.
void Try_Grabs(int row, int adx)
{
    Player_Slot& p = Player[row];
    const Player_Slot& o = Opponent_Of(row);
    // On NORMAL the gate and this draw together pass 3 in 10 times 10 in 100, or 3%. A throw sets
    // Cancel_Lock, which makes Open_To_Grab refuse the grabs below in the same call.
    if (o.No_Grab == 0 && p.Cancel_Lock == 0 && Throw_Gate() && o.Super_Flash == 0 && p.Action != DASH &&
        Rand_N(100) < 10 && Open_To_Grab(row) && !Getting_Up(o) && In_Throw_Reach(row))
        Throw(row);

    if (Grab_Gate() && p.Char_No == 0 && static_cast<float>(adx) <= Attack_Row(0, SP_4).Grab_Reach &&
        Open_To_Grab(row) && p.Hit_State == 0) {
        Grab_Start(p);
        p.Action = SP_4;
        Reset_Motion(p);
        Lock(p);
    }

    struct Grab {
        int Char_No, Action;
        bool Needs_Full_Gauge;
    };
    for (const Grab g : {Grab{14, SP_2, false}, Grab{21, SP_2, false}, Grab{25, O_D_1, true}, Grab{42, O_D_1, true}}) {
        // The gate is asked before the character, so on NORMAL and HARD it draws for each entry of
        // the list, even those that belong to others.
        if (!Grab_Gate() || p.Char_No != g.Char_No || (g.Needs_Full_Gauge && p.Gauge != 100.0f)) continue;
        if (static_cast<float>(adx) > Attack_Row(g.Char_No, g.Action).Grab_Reach || !Open_To_Grab(row) || p.Hit_State != 0)
            continue;
        Grab_Start(p);
        p.Action = SP_2;
        Start_Action(row, g.Action, 0);
        Reset_Motion(p);
        Lock(p);
    }
}

// Step 18: a new walk, dash, hop or pause once the last one has run out.
void Decide_Walk(int row, int adx)
{
    Player_Slot& p = Player[row];
    if (Walk_State[row] == 0 && p.Action == STAND && Cpu_Wait[row] <= 0) {
        const int w = Rand_N(3);
        if (w == 2) {
            p.Attack_Flag = 0;
            p.Cancel_Lock = 0;
            p.Action_Lock = 0;
            p.Air_Phase = 0;
            Cpu_Wait[row] = 10 + Rand_N(30);
            Blend_To(row, p.Action, p.Motion_Pos, STAND, 0.0f, 14);
            Reset_All_Motion(p);
        } else {
            p.Air_Phase = 0;
            Cpu_Wait[row] = 10 + Rand_N(30);
            // Kept for the whole walk, so a later turn of the row can be noticed by comparing it
            // with Facing.
            Walk_Dir[row] = p.Facing;
            if (adx >= 1000) {
                if (Rand_N(3) >= 1) {
                    p.Slide_Factor = 0.0f;
                    if (Motion_Set_Loaded(row)) {
                        // The dash blend starts from the present action and position, so it has to
                        // be made before the reset and before Action becomes DASH.
                        Blend_Pose(Row_Motion(row, p.Action), 0, p.Motion_Pos, row);
                        Set_Pose_Key_0(Row_Motion(row, DASH), row);
                    }
                    Reset_All_Motion(p);
                    p.Action = DASH;
                } else if (p.Char_No != 43) {
                    Hop(row, 100.0f);
                }
            } else {
                Blend_To(row, p.Action, p.Motion_Pos, WALK, 1.0f, 15);
                Reset_All_Motion(p);
            }
        }
        Walk_State[row] = 1;
    }
    // Ends a pause, not a walk. A decision made just above has a wait of at least 10, so it cannot
    // be ended in the same call.
    if (p.Action == STAND && Walk_State[row] == 1 && Cpu_Wait[row] <= 0) Stand(row);
}

// Step 19: a running walk or dash carries the row along its heading.
void Walk_Step(int row)
{
    Player_Slot& p = Player[row];
    // The blend into the walk counts as walking, so the row already moves while its pose changes.
    const bool walking = p.Action == WALK || (p.Action == BLEND && p.Blend_End_Mode == 15);
    if ((!walking && p.Action != DASH) || Walk_State[row] != 1) return;
    // With Yaw at minus Facing times a quarter turn, as contacts set it, heading is a quarter turn
    // for either Facing: its sine is 1 and its cosine about 0, so the step runs along x. A
    // Move_Speed of 10 then gives 10 per call walking and 30 dashing.
    const float heading = -(static_cast<float>(p.Facing) * p.Yaw);
    if (walking) {
        const float dir = static_cast<float>(Walk_Dir[row]);
        // Position changes only when Move_X_2 answers 1. A walk keeps the direction it began with,
        // while a dash follows the present Facing.
        if (Move_X_2(row, dir * p.Move_Speed) == 1) {
            p.Pos_X += dir * std::sin(heading) * p.Move_Speed;
            p.Pos_Z += dir * std::cos(heading) * p.Move_Speed;
        }
    } else {
        const float facing = static_cast<float>(p.Facing);
        const float s = facing * std::sin(heading) * 3.0f * p.Move_Speed;
        if (Move_X_2(row, s) == 1) {
            p.Pos_X += s;
            p.Pos_Z += facing * std::cos(heading) * 3.0f * p.Move_Speed;
        }
    }
    if (Cpu_Wait[row] <= 0) Stand(row);
}

} // namespace

// Returns 1 when recovery, a stock cancel, Power_Mode or a second air hit ended the call early,
// and 0 otherwise.
int Cpu_Command_Ai(int row)
{
    Player_Slot& p = Player[row];
    const Player_Slot& o = Opponent_Of(row);
    const int adx = Distance(row);

    if (Cpu_Wait[row] > 0) Cpu_Wait[row] -= 1;

    if (p.Action == J_DAM && p.Air_Stun == 0 && p.Ko_Flag == 0 && p.Held == 0) {
        Air_Recovery(row);
        return 1;
    }
    // A burst does not end the call, but its action and locks keep most of the later steps from
    // acting on it.
    if (Burst_Wanted(row)) Burst(row);
    if (Stock_Cancel_Wanted(row)) {
        Stock_Cancel(row);
        return 1;
    }
    if (adx <= 500 && (o.Action == DOWN || (o.Action == BLEND && o.Blend_End_Mode == 2)) && Difficulty >= Hard &&
        (p.Action == STAND || p.Action == WALK || p.Action == SIT))
        Hop(row, 66.0f);
    if (p.Power_Mode != 0 || p.Air_Hits >= 2) return 1;

    // EASY decides once in 26 calls, NORMAL once in 4; a walk goes on every call.
    Cpu_Tick[row] += 1;
    if (Difficulty == Easy && Cpu_Tick[row] > 25) Cpu_Tick[row] = 0;
    if (Difficulty == Normal && Cpu_Tick[row] > 3) Cpu_Tick[row] = 0;
    // The counter starts its round at 0, and only that call decides. HARD and above are not held
    // back, nor is a walking row.
    const bool paced_out = p.Action != WALK && Cpu_Tick[row] != 0 && Difficulty <= Normal;

    if (!paced_out) {
        // Over character 22's sweeps.
        if (p.Char_No != 43 && Difficulty >= Hard && adx <= 600 && p.Cancel_Lock == 0) {
            const int x = Rand_N(50);
            if (o.Char_No == 22 && (o.Action == SP_6 || o.Action == SP_7 || o.Action == SP_8) && x < 20 && Grounded(p) &&
                p.Action_Lock == 0 && p.Hit_State == 0)
                Jump_Start(row, Random_Jump_Phase());
        }
        Attack(row, adx);
        // Up close the jump goes straight up, 10 times in 300.
        if (p.Char_No != 43 && ((static_cast<float>(adx) < View_Width && adx <= 500) || p.Hit_State == 3) &&
            Cpu_Wait[row] <= 0 && p.Cancel_Lock == 0 && Rand_N(300) < 10 && Grounded(p) && p.Action_Lock == 0 &&
            p.Hit_State == 0)
            Jump_Start(row, 2);
        // A computer row does not stay crouched.
        if (p.Action == SIT) {
            p.Action = STAND;
            p.Attack_Flag = 0;
            p.Cancel_Lock = 0;
            p.Action_Lock = 0;
            p.Air_Phase = 0;
        }
        // Character 43 makes no air dashes or command grabs here, and its throw passes just 4
        // draws in 3000.
        if (p.Char_No != 43) {
            Try_Air_Dashes(row);
            Try_Grabs(row, adx);
        } else if (o.No_Grab == 0 && p.Cancel_Lock == 0 && Rand_N(3000) > 2995 && Open_To_Grab(row) && !Getting_Up(o) &&
                   In_Throw_Reach(row)) {
            Throw(row);
        }
        // All three locks set mean an attack or throw is under way, so no walk is chosen or
        // carried on over it.
        if (p.Cancel_Lock != 0 && p.Attack_Flag != 0 && p.Action_Lock != 0) return 0;
        Decide_Walk(row, adx);
    }

    Walk_Step(row);
    // A dash whose row has since turned round is broken off with a hop.
    if ((p.Char_No != 43 && p.Facing == -1 && p.Action == DASH && Walk_Dir[row] == 1) ||
        (p.Facing == 1 && p.Action == DASH && Walk_Dir[row] == -1))
        Hop(row, 66.0f);
    return 0;
}
