// A human player's buttons and directions turned into actions: bursts, stock cancels, special-move
// chains, specials by command, grabs and throws, normals by button and posture, the guard escape, and
// (pass 0) the movement steps.
#include "match/input_internal.h"

#include <cstring>

namespace {

// Turns held buttons and directions into changes of the two player slots, one row after the other.
// Bursts and the stock cancel come first, then chains, the guard escape, specials, throws and
// normals, with movement last. A burst or throw sets Hit_State, Attack_Flag and Cancel_Lock in its
// own way, and the later steps test these and give way. Pass 0 runs every step, while another pass
// tries only chains, specials, grabs and throws. Button_Hold and Button_Latch carry button state
// between calls.
constexpr float Low_Life = 72.0f;
constexpr int Hold_Limit = 21;  // a button counted this many frames stops counting as pressed
constexpr float Throw_Reach = 400.0f;
constexpr int Training = 2;

bool In_Blend_Mode(const Player_Slot& p, int mode_a, int mode_b)
{
    return p.Action == BLEND && (p.Blend_End_Mode == mode_a || p.Blend_End_Mode == mode_b);
}

// Hit_State 3 opens the row although the last attack still has Attack_Flag set, which lets one
// attack run into the next.
bool Free_To_Act(const Player_Slot& p)
{
    return (p.Hit_State == 0 && p.Attack_Flag == 0) || p.Hit_State == 3;
}

bool Hit_State_Open(const Player_Slot& p)
{
    return p.Hit_State == 0 || p.Hit_State == 3;
}

// ---- Bursts and stock cancels ----

bool Burst_Allowed(int row, int stocks_above, bool low_life_only)
{
    const Player_Slot& p = Player[row];
    const int a = p.Action;
    const bool reacting = a == GD || a == S_GD || a == J_GD || a == DAM || a == S_DAM || a == J_DAM ||
                          In_Blend_Mode(p, 10, 11);
    return p.Ko_Stopped == 0 && a != BURST && p.Stocks > stocks_above && (!low_life_only || Row_Life(row) < Low_Life) &&
           Player[1 - row].Action != SLOW && p.Held == 0 && Back_Is_Held(row) && Button_Down(row, 2) &&
           Button_Down(row, 3) && reacting;
}

// Call this only after Burst_Allowed, as the cost is taken without a check. The action becomes
// BURST, which is not among the reacting actions, so the second burst test in the same call fails
// and only one cost is paid.
void Start_Burst(int row, int cost)
{
    Player_Slot& p = Player[row];
    Face_Opponent(row);
    p.Burst_Flag = 1;
    Clear_Evade_Flags(p);
    p.Pass_Flag = 0;
    Clear_Action_Flags(row);
    p.Launch_Made = 0;
    p.Attack_Flag = p.Cancel_Lock = p.Action_Lock = 1;
    Reset_Motion(p);
    p.Action = BURST;
    Button_Latch[2][row] = Button_Latch[3][row] = 1;
    p.Hit_State = 0;
    Clear_Hit_Flags(p);
    p.Air_Jumps = 0;
    p.Stocks -= cost;
    Play_Se(37);
}

// Ends an attack early and leaves the locks and Hit_State at 0, so the steps after it in the same
// call may already start something new. A stock must be in hand even in training, where none is
// spent.
void Stock_Cancel(int row)
{
    Player_Slot& p = Player[row];
    if (!Button_Down(row, 3) || Dir_Held(row, Stick_Left) || Dir_Held(row, Stick_Right)) return;
    if (p.Action < S_ATT_1 || p.Action > BURST || Attack_Row(p.Char_No, p.Action).No_Stock_Cancel != 0) return;
    if (p.Char_No == 2 && (p.Action == SP_1 || p.Action == SP_2 || p.Action == SP_3)) return;
    if (p.Power_Mode != 0 || p.Stock_Cancel_Used != 0 || p.Stocks <= 0 || p.Stock_Cancel_Timer != 0) return;

    p.Stock_Cancel_Used = 1;
    if (Game_Mode != Training) p.Stocks -= 1;
    Clear_Evade_Flags(p);
    p.Pass_Flag = 0;
    Clear_Action_Flags(row);
    p.Stock_Cancel_Timer = 5;
    p.Attack_Flag = p.Cancel_Lock = p.Action_Lock = 0;
    Reset_Motion(p);
    p.Action = STAND;
    p.Hit_State = 0;
    Clear_Hit_Flags(p);
    Button_Latch[3][row] = 1;
    if (p.Air_Jumps > 1) p.Air_Jumps = 1;
    // Air_Phase picks the posture to return to: -1 crouches, above 0 gets a fresh jump, and 0
    // keeps the STAND set above.
    if (p.Air_Phase == -1) {
        p.Action = SIT;
    } else if (p.Air_Phase > 0) {
        p.Vert_Speed = 62.5f;
        p.Action = JUMP;
        p.Air_Phase = p.Facing == 1 ? 3 : 1;
        // Jump_Motion runs phase 1 from position 1 to 2, so both values must be set together.
        p.Air_Motion_Phase = 1;
        p.Motion_Pos = 1.0f;
        p.Slide_Factor = 1.0f;
        p.Slide_Dir = p.Facing;
        p.Slide_State = 2;
        p.Slide_Speed = 57.0f;
    }
    Play_Se(11);
    Hit_Stop = Ms_To_Frame(100);
}

// ---- Special chains ----

struct Chain {
    int Char_A, Char_B;  // the characters it belongs to (the same number twice for one)
    // Either action passes with either phase; Action_A with Phase_B is accepted too.
    int Action_A, Action_B;
    int Phase_A, Phase_B;
    float Min_Pos;       // the current action's Motion_Pos must be above it (-1 for no test)
    int Button;
    int Target;
    bool Blend;
};

const Chain Chains[] = {
    {12, 38, SP_1, SP_2, 2, 2, -1.0f, 0, SP_10, true},
    {12, 38, SP_1, SP_2, 2, 2, -1.0f, 1, SP_10, true},
    {38, 38, SP_1, SP_2, 2, 2, -1.0f, 2, SP_11, true},
    {38, 38, SP_10, SP_10, 2, 2, 2.0f, 2, SP_11, true},
    {38, 38, SP_3, SP_3, 2, 2, -1.0f, 2, SP_11, false},
    {32, 32, SP_1, SP_1, 1, 2, -1.0f, 2, SP_5, false},
    {39, 39, SP_4, SP_4, 2, 2, -1.0f, 1, SP_5, false},
    {39, 39, SP_5, SP_5, 2, 2, -1.0f, 2, SP_6, false},
    {39, 39, SP_4, SP_4, 2, 2, -1.0f, 2, SP_6, false},
};

void Special_Chains(int row)
{
    Player_Slot& p = Player[row];
    // The scan goes on after a match, so later rows are tested against the new action and motion.
    for (const Chain& c : Chains) {
        if (p.Char_No != c.Char_A && p.Char_No != c.Char_B) continue;
        if (p.Action != c.Action_A && p.Action != c.Action_B) continue;
        if (p.Motion_Phase != c.Phase_A && p.Motion_Phase != c.Phase_B) continue;
        if (c.Min_Pos >= 0.0f && !(p.Motion_Pos > c.Min_Pos)) continue;
        if (!Button_Pressed(row, c.Button) || !Check_Command(row, c.Target)) continue;
        if (c.Blend) Start_Blend_Action(row, p.Motion_Pos, 0.0f, 1, c.Target);
        Reset_Motion(p);
        p.Action = c.Target;
        p.Hit_State = 1;
    }
}

// ---- Guard escape and the searches ----

void Guard_Escape(int row)
{
    Player_Slot& p = Player[row];
    if (!Button_Down(row, 3) || !Dir_Held(row, Stick_Up) || !Back_Is_Held(row)) return;
    if ((p.Action != GD && p.Action != S_GD) || p.Char_No == 43 || p.Motion_Phase != 0 || p.Stocks <= 0) return;
    if (Game_Mode != Training) p.Stocks -= 1;
    p.Cancel_Lock = p.Action_Lock = 1;
    p.Motion_Speed = 0;
    p.Air_Motion_Phase = 0;
    p.Motion_Pos = 0;
    p.Vert_Speed = 80.0f;
    p.Air_Phase = 1000;
    p.Action = BACK_DASH;
    Play_Se(11);
    // Player_Command_Input skips the row while this is above 0, so the player can neither steer
    // nor attack out of the escape during that time.
    p.Invuln_Timer = 15;
    p.Air_Dashes = 0;
}

void Char_21_Forward_Move(int row)
{
    Player_Slot& p = Player[row];
    if (p.Char_No != 21 || !Button_Down(row, 3) || !Forward_Is_Held(row) || p.Cancel_Lock != 0 || p.Hit_State != 0)
        return;
    Clear_Evade_Flags(p);
    Start_Action(row, SP_1, 3);
}

using Start_Gate = int (*)(int row, int action, int input_kind);

// Command codes in ascending order, then action numbers: the first start that succeeds arms the
// hit state, and every later candidate fails on it.
void Special_Search(int row, int button, Start_Gate gate, bool grabs_only)
{
    // The lower code wins whatever the action number: with code 3 on SP_5 and code 7 on SP_1 for
    // one button, SP_5 is tried first. A record with Command 0 is not started here.
    for (int code = 1; code <= 16; ++code)
        for (int a = SP_1; a <= O_D_8; ++a) {
            const Attack_Data_Record& record = Attack_Row(Player[row].Char_No, a);
            if (record.Command != code || record.Button != button || (grabs_only && record.Grab != 1)) continue;
            if (Check_Command(row, a) && Hit_State_Open(Player[row])) gate(row, a, button);
        }
}

// Works only in a blend with end mode 12 and only for Command 9. It reads buttons as held, so one
// pressed shortly before the blend still counts, and it stops at the first start that succeeds.
void Jump_Squat_Moves(int row)
{
    Player_Slot& p = Player[row];
    if (!In_Blend_Mode(p, 12, 12)) return;
    for (int n = 0; n < 3; ++n) {
        if (!Button_Down(row, n) || p.Cancel_Lock != 0) continue;
        for (int a = SP_1; a <= O_D_8; ++a) {
            const Attack_Data_Record& record = Attack_Row(p.Char_No, a);
            if (record.Command == 9 && record.Button == n && Check_Command(row, a) && Hit_State_Open(p) &&
                Start_Action_Free(row, a, n))
                return;
        }
    }
}

// Button_Steps covers buttons 0 to 2, so these four characters get their button 3 specials here.
void Fourth_Button_Moves(int row)
{
    const int c = Player[row].Char_No;
    if (c != 13 && c != 23 && c != 27 && c != 44) return;
    if (Button_Pressed(row, 3) && Player[row].Cancel_Lock == 0) Special_Search(row, 3, Start_Action, false);
}

// ---- Throws ----

bool Throw_Allowed(int row)
{
    const Player_Slot& p = Player[row];
    const Player_Slot& o = Player[1 - row];
    const bool own = (p.Action == STAND || p.Action == WALK ||
                      (p.Action == BLEND && (p.Blend_End_Mode == 14 || p.Blend_End_Mode == 15 || p.Blend_End_Mode == 1))) &&
                     p.Attack_Flag == 0 && p.Air_Phase == 0;
    const int a = o.Action;
    const bool other = o.No_Grab == 0 && o.Super_Flash == 0 && o.Air_Phase <= 0 && o.Grab_Guard_Timer <= 0 &&
                       a != DAM && a != S_DAM && a != GD && a != S_GD && a != DOWN && a != BOUND && a != BURST &&
                       !In_Blend_Mode(o, 10, 11);
    // Only the near limit is tested: facing 1 with the opponent at 1000, every X from 600 up is in
    // reach. A Facing other than 1 or -1 never reaches.
    const bool reach = p.Facing == 1 ? p.Pos_X >= o.Pos_X - Throw_Reach : p.Facing == -1 ? p.Pos_X <= o.Pos_X + Throw_Reach
                                                                                           : false;
    return own && other && reach;
}

void Start_Throw(int row, int action)
{
    Player_Slot& p = Player[row];
    Player_Slot& o = Player[1 - row];
    // The thrower is moved to exactly the reach, so the motion starts from one fixed distance.
    p.Pos_X = o.Pos_X - Throw_Reach * static_cast<float>(p.Facing);
    Play_Se(8);
    std::memset(p.Dir_History, 0, sizeof p.Dir_History);
    p.Hit_State = 1;
    p.Action = action;
    Reset_Motion(p);
    // Must be read before the opponent's action is overwritten below. Throw_Damage_Of tests for
    // the same 1.9f by equality, so the two values have to change together.
    p.Throw_Mult = o.Action == AVOID || (o.Char_No == 21 && o.Action == SP_1) ? 1.9f : 1.0f;
    o.Action = STAND;
    o.Cancel_Lock = o.Attack_Flag = o.Action_Lock = 1;
    o.Hit_State = 0;
    o.Super_Flash = 0;
    for (Player_Slot* both : {&p, &o}) {
        // Shuts both rows out of command input until Throw clears it at the impact. As row 0 is
        // handled first, it wins when both could throw in the same call.
        both->Cmd_Lock = 1;
        both->Throw_Lock = 1;
        both->Slide_State = 0;
    }
    p.Attack_Flag = p.Cancel_Lock = p.Action_Lock = 1;
    p.Escape_Window = 7;
    p.Escape_Latch = 1;
    Reset_Model_Yaw(0);
    Hit_Stop = Ms_To_Frame(200);
}

void Throws(int row)
{
    if (Forward_Is_Held(row) && Throw_Allowed(row)) Start_Throw(row, SLOW);
    if (Attack_Row(Player[row].Char_No, S_ATT_4).Throw == 1 && Back_Is_Held(row) && Throw_Allowed(row))
        Start_Throw(row, S_ATT_4);
}

// ---- Buttons ----

struct Normal {
    int Action;
    int Hit_Flag;  // entry of Hit_Flags that must be 0, -1 for none
    bool Face_First;
};

// [button][posture]: crouching, standing, air.
const Normal Normals[3][3] = {
    {{D_ATT_1, 3, true}, {S_ATT_1, 0, true}, {J_ATT_1, -1, false}},
    {{D_ATT_2, 4, false}, {S_ATT_2, 1, false}, {J_ATT_2, 1, false}},
    {{D_ATT_3, 5, false}, {S_ATT_3, 2, false}, {J_ATT_3, 2, false}},
};

void Normal_Attack(int row, int button)
{
    Player_Slot& p = Player[row];
    const int posture = p.Air_Phase > 0 ? 2 : Dir_Held(row, Stick_Down) ? 0 : 1;
    const Normal& normal = Normals[button][posture];
    bool ready;
    // In the air the first button needs a row with no attack running, and Hit_State 3 is not
    // enough. On the ground it may also repeat in phase 1 once Motion_Pos is at 0.9 or less.
    if (button == 0 && posture == 2)
        ready = p.Hit_State == 0 && p.Attack_Flag == 0;
    else if (button == 0)
        ready = Free_To_Act(p) || (p.Motion_Phase == 1 && p.Motion_Pos <= 0.9f);
    else
        ready = Free_To_Act(p);
    if (!ready || (normal.Hit_Flag >= 0 && p.Hit_Flags[normal.Hit_Flag] != 0)) return;
    if (normal.Face_First) Face_Opponent(row);
    Start_Action(row, normal.Action, button);
}

// A press is tried as a grab, then a throw, then any special, and last as a normal. A throw sets
// Hit_State 1 and Attack_Flag, so the tries after it fail and button 2 close to the opponent
// throws rather than strikes.
void Button_Steps(int row, int button, int pass)
{
    Player_Slot& p = Player[row];
    if (Button_Pressed(row, button)) {
        if (pass == 0) {
            // Counted in pass 0 alone, so a further pass does not use up the limit faster. The
            // count stops at 21, the value that sets the latch; letting go then clears both.
            if (Button_Hold[button][row] < Hold_Limit) ++Button_Hold[button][row];
            if (Button_Hold[button][row] > Hold_Limit - 1) Button_Latch[button][row] = 1;
        }
        bool open = p.Cancel_Lock == 0;
        // Lets the first button break into its own ground normal in phase 1 despite Cancel_Lock,
        // for quick repeats.
        if (button == 0) open = open || ((p.Action == S_ATT_1 || p.Action == D_ATT_1) && p.Motion_Phase == 1);
        if (open) {
            if (button == 2) {
                Special_Search(row, 2, Start_Action, true);
                Throws(row);
            }
            Special_Search(row, button, Start_Action, false);
            if (pass == 0) Normal_Attack(row, button);
        }
    }
    if (!Button_Down(row, button) && Button_Latch[button][row] == 1 && pass == 0) {
        Button_Hold[button][row] = 0;
        Button_Latch[button][row] = 0;
    }
}

void Command_Input_Row(int row, int pass)
{
    if (pass == 0) {
        // The low-life burst is tried first, so a row below 72 life pays 2 stocks even when it
        // holds 3.
        if (Burst_Allowed(row, 1, true)) Start_Burst(row, 2);
        if (Burst_Allowed(row, 2, false)) Start_Burst(row, 3);
        Stock_Cancel(row);
    }
    Special_Chains(row);
    if (pass == 0) {
        Guard_Escape(row);
        Char_21_Forward_Move(row);
    }
    Jump_Squat_Moves(row);
    Fourth_Button_Moves(row);
    for (int button = 0; button < 3; ++button) Button_Steps(row, button, pass);
    if (pass == 0) Player_Movement_Input(row);
}

} // namespace

int Player_Command_Input(int pass)
{
    if (!Input_Available()) return 1;
    for (int row = 0; row < 2; ++row) {
        const Player_Slot& p = Player[row];
        if (p.Cmd_Lock == 1 || Cpu_Flag[row] == 1 || p.Invuln_Timer > 0 || p.Halted > 0 || p.Ko_Flag != 0) continue;
        Command_Input_Row(row, pass);
    }
    return 1;
}
