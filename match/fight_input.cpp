// Fight input of one frame: the stick turned into direction flags, the direction history with its charge
// counters, the command flags recognised from it, and the two fight rules that belong to input, the
// throw escape and the just-guard tap.
#include "match/match.h"

#include "shell/settings.h"

#include <cstring>

// Key_Battle drives one frame: stick axes become flags in Stick_Dir, each change of direction is
// pushed onto the player's Dir_History, and Key_Command compares the newest entries with written
// motions to raise Command_Flags. Check_Command then tells whether the command of a given action
// is live, by a raised flag or by directions held at that moment. The flags outlive the motion by
// a few frames, so they are aged before new ones are recognised. Throw escape and just guard come
// after the commands and work from held buttons and directions, not from the history.
int Hist_Idle_Timer[2];
int Hist_Repeat_Flag[2];
int Hist_Repeat_Timer[2];
// The length has to equal History_Length, because Push_Direction takes a reference to an array of
// exactly that size.
int Train_Dirs[15];
int Cpu_Escape_Tried[2];

namespace {

constexpr int History_Length = 15;
constexpr int Stick_Straight = 450; // an axis this far out is a straight direction
// About 450 times 0.707, so a stick pushed diagonally needs the same total travel as one pushed
// straight.
constexpr int Stick_Diagonal = 318; // both axes this far out are a diagonal
constexpr int Charge_Full = 37;     // frames of holding that charge a direction
constexpr int Charge_Ready_Frames = 6;  // 100 ms
constexpr int Idle_Frames = 6;          // frames without a held direction before the history empties
constexpr int Repeat_Frames = 31;       // 500 ms
// Counted from the last frame on which the motion still matched. The flag survives the six
// countdown frames and is dropped on the seventh.
constexpr int Command_Life = 6;
constexpr int Escape_Grace_Frames = 2;
constexpr float Escape_Motion_Rate = 1.4f;
constexpr int Just_Guard_Armed_Frames = 8;
constexpr int Just_Guard_Cool_Frames = 5;

void Clear_History(Player_Slot& p)
{
    // Zero is not a direction digit, so an emptied history matches no motion, and whatever
    // direction comes next counts as a change and is pushed.
    std::memset(p.Dir_History, 0, sizeof p.Dir_History);
}

void Push_Direction(int (&list)[History_Length], int dir)
{
    // Index 0 is the newest entry and the oldest falls off the end. The ranges overlap, hence
    // memmove.
    std::memmove(&list[1], &list[0], sizeof(int) * (History_Length - 1));
    list[0] = dir;
}

// The nine direction cases in the order they are tested; each that holds is handled.
struct Dir_Case {
    // Numeric keypad digit as seen on screen: 5 is neutral, 2 down, 6 right, whichever way the
    // player faces.
    int Dir;
    bool (*Holds)(const bool (&held)[4]);
};

bool None_Held(const bool (&h)[4]) { return !h[Stick_Up] && !h[Stick_Down] && !h[Stick_Left] && !h[Stick_Right]; }
bool Case_2(const bool (&h)[4]) { return h[Stick_Down] && !h[Stick_Left] && !h[Stick_Right]; }
bool Case_3(const bool (&h)[4]) { return h[Stick_Down] && h[Stick_Right]; }
bool Case_6(const bool (&h)[4]) { return h[Stick_Right] && !h[Stick_Up] && !h[Stick_Down]; }
bool Case_9(const bool (&h)[4]) { return h[Stick_Up] && h[Stick_Right]; }
bool Case_8(const bool (&h)[4]) { return h[Stick_Up] && !h[Stick_Left] && !h[Stick_Right]; }
bool Case_7(const bool (&h)[4]) { return h[Stick_Up] && h[Stick_Left]; }
bool Case_4(const bool (&h)[4]) { return h[Stick_Left] && !h[Stick_Up] && !h[Stick_Down]; }
bool Case_1(const bool (&h)[4]) { return h[Stick_Down] && h[Stick_Left]; }

// Opposed directions held together satisfy more than one case: down with both left and right gives
// 3 and then 1, so a single frame can push two entries.
const Dir_Case Dir_Cases[9] = {{5, None_Held}, {2, Case_2}, {3, Case_3}, {6, Case_6}, {9, Case_9},
                               {8, Case_8},    {7, Case_7}, {4, Case_4}, {1, Case_1}};

void Held_Directions(int row, bool (&held)[4])
{
    for (int dir = 0; dir < 4; ++dir) held[dir] = Dir_Held(row, dir) != 0;
}

// The 37th counted frame brings charge to 37 and sets ready to 6. Holding on keeps charge capped
// there and sets ready back to 6 each time.
void Add_Charge(int& charge, int& ready)
{
    ++charge;
    if (charge > Charge_Full - 1) {
        charge = Charge_Full;
        ready = Charge_Ready_Frames;
    }
}

// ---- Command motions ----

// Screen direction of a direction written relative to the facing.
int Screen_Dir(int dir, int facing)
{
    // Only the left and right digits swap; 2, 5 and 8 stay. Applying the swap twice gives the
    // digit back, so Mirror_Motion can use it with a fixed -1.
    if (facing != -1) return dir;
    switch (dir) {
    case 1: return 3;
    case 3: return 1;
    case 4: return 6;
    case 6: return 4;
    case 7: return 9;
    case 9: return 7;
    default: return dir;
    }
}

// Motion written oldest first in facing-relative digits: its entries are the newest of the history.
bool Entered(const Player_Slot& p, const char* motion)
{
    // For "236" facing right, entry 2 must be 2, entry 1 must be 3 and entry 0 must be 6. The
    // match is gapless: a neutral or skipped direction in between breaks it, which is why the
    // tables list such variants separately. A motion must not be longer than the history.
    const int n = static_cast<int>(std::strlen(motion));
    for (int i = 0; i < n; ++i)
        if (p.Dir_History[n - 1 - i] != Screen_Dir(motion[i] - '0', p.Facing)) return false;
    return true;
}

bool Any_Entered(const Player_Slot& p, const char* const* motions)
{
    for (; *motions; ++motions)
        if (Entered(p, *motions)) return true;
    return false;
}

// The mirror image of a facing-relative motion: back and forward swapped.
void Mirror_Motion(const char* motion, char* out)
{
    for (; *motion; ++motion, ++out) *out = static_cast<char>('0' + Screen_Dir(*motion - '0', -1));
    *out = '\0';
}

bool Any_Mirror_Entered(const Player_Slot& p, const char* const* motions)
{
    // Room for 15 digits and the terminator, as many as the history can hold.
    char mirrored[16];
    for (; *motions; ++motions) {
        Mirror_Motion(*motions, mirrored);
        if (Entered(p, mirrored)) return true;
    }
    return false;
}

const char* const Motions_7[] = {"623", "636", "653", "6323", "6523", "63236", nullptr};
// Facing left this is 1-2-1-4 on screen. Key_Command accepts the same screen motion as command 8
// when the player faces right.
const char* const Motion_7_Facing_Left = "3236";
const char* const Motions_13[] = {"26", "236", "265", nullptr};
const char* const Motions_1_Forward_First[] = {"6123", "64123", "65123", "654123", "61236", "641236",
                                               "651236", "6541236", "64236", "654236", nullptr};
const char* const Motions_5[] = {"1236", "4136", "4236", "41236", "51236", "541236", nullptr};
const char* const Motions_3_Extra[] = {"6426", "64126", "64136", nullptr};

// Half circle from forward to back, then forward: an optional 5, 6 or 5-6, then 3-2-1, then an
// optional 4, 5 or 4-5, then 3 or 6.
bool Motion_3_Entered(const Player_Slot& p, bool mirrored)
{
    static const char* const heads[] = {"", "5", "6", "56"};
    static const char* const middles[] = {"", "4", "5", "45"};
    static const char* const tails[] = {"3", "6"};
    char motion[16];
    for (const char* head : heads)
        for (const char* middle : middles)
            for (const char* tail : tails) {
                // The longest combination, 56321456, takes 9 bytes with its terminator. A longer
                // head, middle or tail must still fit both 16-byte buffers.
                char written[16];
                std::strcpy(written, head);
                std::strcat(written, "321");
                std::strcat(written, middle);
                std::strcat(written, tail);
                if (mirrored)
                    Mirror_Motion(written, motion);
                else
                    std::strcpy(motion, written);
                if (Entered(p, motion)) return true;
            }
    return mirrored ? Any_Mirror_Entered(p, Motions_3_Extra) : Any_Entered(p, Motions_3_Extra);
}

// Forward, then the half circle back to forward, with the forward somewhere further back in the history.
bool Motion_1_Entered(const Player_Slot& p)
{
    if (Any_Entered(p, Motions_1_Forward_First)) return true;
    if (!Any_Entered(p, Motions_5)) return false;
    // Each motion in Motions_5 ends in 3-6, which sit at entries 1 and 0. Starting at 5 keeps
    // those from being taken for the earlier forward.
    for (int i = 5; i < History_Length; ++i) {
        const int dir = p.Dir_History[i];
        if (dir == Screen_Dir(6, p.Facing) || dir == Screen_Dir(3, p.Facing)) return true;
    }
    return false;
}

void Set_Command(Player_Slot& p, int code)
{
    p.Command_Flags[code] = 1;
    p.Command_Timers[code] = Command_Life;
}

// Removes an opposite command still lingering from earlier frames. If the players swap sides after
// 2-3-6, the unchanged history now reads as the mirrored motion, so 14 is raised and 13 must go.
void Set_Command_Clear_Mirror(Player_Slot& p, int code, int mirror)
{
    Set_Command(p, code);
    p.Command_Flags[mirror] = 0;
}

// ---- Throw escape ----

bool Is_Throw(int action)
{
    return action == SLOW || action == S_ATT_4;
}

// Used on the thrower as well as the escaper. Taking both out of their actions also means that,
// when row 0 escapes, row 1 no longer sees a throw in the same frame.
void Into_Escape_Damage(Player_Slot& p)
{
    p.Action = DAM;
    p.Motion_Rate = Escape_Motion_Rate;
    p.Cancel_Lock = 1;
    p.Action_Lock = 1;
    p.Attack_Flag = 1;
    p.Motion_Speed = 0;
    p.Motion_Pos = 0;
    p.Motion_Phase = 0;
    p.Throw_Lock = 0;
}

// The computer tries each throw once, when it first sees the thrower's window open.
bool Cpu_Escapes(int row)
{
    if (Cpu_Escape_Tried[row]) return false;
    Cpu_Escape_Tried[row] = 1;
    // From difficulty 3 up a roll of 4 or more escapes, at 2 it takes 8 or more, and below 2 the
    // computer does not escape.
    if (Difficulty >= 3) return Rand_N(10) >= 4;
    if (Difficulty == 2) return Rand_N(10) >= 8;
    return false;
}

// A human must hold button 2 and forward while the opponent's Escape_Window is open; the computer
// needs neither and rolls instead.
void Throw_Escape(int row)
{
    Player_Slot& p = Player[row];
    Player_Slot& o = Player[1 - row];
    const bool human = Cpu_Flag[row] != 1;
    if (p.Escape_Grace > 0) --p.Escape_Grace;
    // Once the opponent has left the throw action, the computer may try again on the next throw.
    if (!Is_Throw(o.Action)) Cpu_Escape_Tried[row] = 0;

    if (human && !Button_Down(row, 2)) {
        p.Escape_Latch = 0;
        return;
    }
    if (p.Avoid_Flag) {
        p.Escape_Latch = 0;
        return;
    }
    if (p.Action != AVOID && Is_Throw(o.Action) && (p.Escape_Latch == 0 || p.Escape_Grace > 0)) {
        // For the computer the window is tested before Cpu_Escapes, since that call uses up its
        // one try. Swapping the two would waste the try before the window opens.
        bool escaped;
        if (human)
            escaped = Forward_Is_Held(row);
        else
            escaped = o.Escape_Window > 0 && Cpu_Escapes(row);
        if (escaped && o.Escape_Window > 0) {
            Into_Escape_Damage(p);
            Into_Escape_Damage(o);
        }
    }
    p.Escape_Grace = Escape_Grace_Frames;
    p.Escape_Latch = 1;
}

// The latch runs 0 free, 1 armed for 8 frames, 2 cooling for 5, then back to 0. It is aged before
// the press is looked at, so a new press can arm it on the very frame the cooling ends.
void Just_Guard_Latch(int row)
{
    Player_Slot& p = Player[row];
    if (p.Just_Guard_Latch == 1) {
        if (--p.Just_Guard_Timer <= 0) {
            p.Just_Guard_Latch = 2;
            p.Just_Guard_Timer = Just_Guard_Cool_Frames;
        }
    } else if (p.Just_Guard_Latch == 2) {
        if (--p.Just_Guard_Timer <= 0) p.Just_Guard_Latch = 0;
    }
    if (Back_Is_Held(row)) {
        // Only a fresh press arms it. Back pressed during the cooling still sets Back_Held, so it
        // has to be released and pressed again to count.
        if (p.Just_Guard_Latch == 0 && p.Back_Held == 0) {
            p.Just_Guard_Latch = 1;
            p.Just_Guard_Timer = Just_Guard_Armed_Frames;
        }
        p.Back_Held = 1;
    } else {
        p.Back_Held = 0;
    }
}

// Human rows steer by the stick, and so does the training dummy, which player 2 walks like its keys do.
bool Stick_Is_Read(int row)
{
    return Cpu_Flag[row] != 1 || (Game_Mode == 2 && row == 1);
}

} // namespace

// Negative y is up. The straight tests overwrite last frame's flags and the diagonal tests only
// add to them: x 320, y 320 fails both straight tests yet sets right and down, while x 460, y 300
// gives right alone.
void Read_Stick_Dir(int row)
{
    int* flags = Stick_Dir[row];
    const int y = Stick_Axis_Y(row);
    const int x = Stick_Axis_X(row);
    flags[Stick_Up] = y <= -Stick_Straight;
    flags[Stick_Down] = y >= Stick_Straight;
    flags[Stick_Left] = x <= -Stick_Straight;
    flags[Stick_Right] = x >= Stick_Straight;
    if (y <= -Stick_Diagonal && x <= -Stick_Diagonal) flags[Stick_Up] = flags[Stick_Left] = 1;
    if (y <= -Stick_Diagonal && x >= Stick_Diagonal) flags[Stick_Up] = flags[Stick_Right] = 1;
    if (y >= Stick_Diagonal && x <= -Stick_Diagonal) flags[Stick_Down] = flags[Stick_Left] = 1;
    if (y >= Stick_Diagonal && x >= Stick_Diagonal) flags[Stick_Down] = flags[Stick_Right] = 1;
}

void Key_Dir_History(int row)
{
    Player_Slot& p = Player[row];
    bool held[4];
    Held_Directions(row, held);
    for (const Dir_Case& c : Dir_Cases) {
        if (!c.Holds(held)) continue;
        const int d = c.Dir;
        // Back is screen right when facing left, hence 3 and 9 there and 1 and 7 otherwise. The
        // lower back diagonal charges back and down together.
        const bool back_diagonal = (p.Facing == -1 && (d == 3 || d == 9)) || (p.Facing == 1 && (d == 1 || d == 7));
        if (d == 2) Add_Charge(p.Down_Charge, p.Down_Ready);
        if (back_diagonal) {
            Add_Charge(p.Back_Charge, p.Back_Ready);
            if (d == 3 || d == 1) Add_Charge(p.Down_Charge, p.Down_Ready);
        }
        if ((d == 6 && p.Facing == -1) || (d == 4 && p.Facing == 1)) Add_Charge(p.Back_Charge, p.Back_Ready);
        if (d != 5) Hist_Idle_Timer[row] = Idle_Frames;
        // A direction already at the top is not pushed again, so motions need no repeated digits;
        // the time it stays there is counted instead.
        if (p.Dir_History[0] == d) {
            Key_Hist_Timeout(row);
        } else {
            Hist_Repeat_Flag[row] = 0;
            Push_Direction(p.Dir_History, d);
        }
    }
    // Releasing a direction drops its charge count at once but leaves the ready value alone, so
    // back held for 37 frames and then forward still finds Back_Ready above 0.
    const bool back_held = p.Facing == 1 ? held[Stick_Left] : p.Facing == -1 ? held[Stick_Right] : false;
    if (!back_held) p.Back_Charge = 0;
    if (!held[Stick_Down]) p.Down_Charge = 0;
}

// The first repeat arms the timer and 31 more empty the history. A direction still held is then
// pushed again as the sole entry, while its charge is unaffected because it is counted separately.
void Key_Hist_Timeout(int row)
{
    if (Hist_Repeat_Flag[row] == 0) {
        Hist_Repeat_Flag[row] = 1;
        Hist_Repeat_Timer[row] = Repeat_Frames;
        return;
    }
    if (--Hist_Repeat_Timer[row] < 1) {
        Hist_Repeat_Flag[row] = 0;
        Clear_History(Player[row]);
    }
}

// While the history still ends in a motion, its command is set again with full life, so the
// countdown takes effect only after another direction arrives or the history empties.
void Key_Command(int row)
{
    Player_Slot& p = Player[row];
    if (Any_Entered(p, Motions_7) || (p.Facing == -1 && Entered(p, Motion_7_Facing_Left)))
        Set_Command_Clear_Mirror(p, 7, 8);
    if (Any_Mirror_Entered(p, Motions_7) || (p.Facing == 1 && Entered(p, "1214")))
        Set_Command_Clear_Mirror(p, 8, 7);
    if (Any_Entered(p, Motions_13)) Set_Command_Clear_Mirror(p, 13, 14);
    if (Any_Mirror_Entered(p, Motions_13)) Set_Command_Clear_Mirror(p, 14, 13);
    const int newest = p.Dir_History[0];
    // Command 11 wants forward after the back charge, whereas 12 is raised while straight back is
    // still the newest direction.
    if (p.Back_Ready > 0 && newest == Screen_Dir(6, p.Facing)) Set_Command(p, 11);
    if (p.Back_Ready > 0 && newest == Screen_Dir(4, p.Facing)) Set_Command(p, 12);
    if (p.Down_Ready > 0 && (newest == 8 || newest == Screen_Dir(9, p.Facing))) Set_Command(p, 9);
    if (Motion_1_Entered(p)) Set_Command(p, 1);
    if (Motion_3_Entered(p, false)) Set_Command_Clear_Mirror(p, 3, 4);
    if (Motion_3_Entered(p, true)) Set_Command_Clear_Mirror(p, 4, 3);
    if (Any_Entered(p, Motions_5)) Set_Command_Clear_Mirror(p, 5, 6);
    if (Any_Mirror_Entered(p, Motions_5)) Set_Command_Clear_Mirror(p, 6, 5);
}

int Check_Command(int row, int action)
{
    const Player_Slot& p = Player[row];
    // An action already running is refused, so it cannot restart itself through its own command.
    if (action == p.Action) return 0;
    const int code = Attack_Row(p.Char_No, action).Command;
    switch (code) {
    case 1: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 11: case 12:
        return p.Command_Flags[code] == 1;
    // The longer motion is accepted too: 4-1-3-6 raises 5 but matches none of the motions of 13.
    // Cases 15 and 16 skip the flags and look at what is held now.
    case 13: return p.Command_Flags[13] == 1 || p.Command_Flags[5] == 1;
    case 14: return p.Command_Flags[14] == 1 || p.Command_Flags[6] == 1;
    case 15: return Dir_Held(row, Stick_Down) && Forward_Is_Held(row);
    case 16: return Forward_Is_Held(row);
    default: return 0;
    }
}

void Key_Train_Display(int row)
{
    bool held[4];
    Held_Directions(row, held);
    for (const Dir_Case& c : Dir_Cases)
        if (c.Holds(held) && Train_Dirs[0] != c.Dir) Push_Direction(Train_Dirs, c.Dir);
}

int Key_Battle()
{
    // A row that never reads its stick must not walk or guard by a value left from an earlier fight.
    for (int row = 0; row < 2; ++row)
        if (!Stick_Is_Read(row)) std::memset(Stick_Dir[row], 0, sizeof Stick_Dir[row]);
    // When the devices cannot be read, the history and its timers stand still, but the command
    // timers below keep running.
    if (Read_Fight_Devices()) {
        if (Game_Mode == 2) Key_Train_Display(0);
        for (int row = 0; row < 2; ++row) {
            if (Stick_Is_Read(row)) Read_Stick_Dir(row);
            // A computer-controlled training dummy has its stick read just above, yet gets no
            // history from it.
            if (Cpu_Flag[row] == 1) continue;
            Key_Dir_History(row);
            // The last held frame leaves the timer at 5, so five neutral frames run it to 0 and
            // the sixth empties the history.
            if (Hist_Idle_Timer[row] <= 0)
                Clear_History(Player[row]);
            else
                --Hist_Idle_Timer[row];
        }
    }
    for (int row = 0; row < 2; ++row) {
        Player_Slot& p = Player[row];
        for (int i = 0; i < 17; ++i) {
            if (p.Command_Timers[i] < 1)
                p.Command_Flags[i] = 0;
            else
                --p.Command_Timers[i];
        }
        // Must follow the ageing, or a command raised now would lose a frame of its life at once.
        Key_Command(row);
    }
    // Both rows look at the other's window before either is counted down, so each gets all of its frames.
    if (Game_Mode != 2) {
        for (int row = 0; row < 2; ++row) Throw_Escape(row);
        for (int row = 0; row < 2; ++row)
            if (Player[row].Escape_Window > 0) --Player[row].Escape_Window;
    }
    for (int row = 0; row < 2; ++row) Just_Guard_Latch(row);
    return 1;
}

// Starts SP_10 for a human-controlled character 27 on button 3. It depends on the command flags
// Key_Battle has left.
int Key_C27_Sp10()
{
    if (!Input_Available()) return 1;
    for (int row = 0; row < 2; ++row) {
        Player_Slot& p = Player[row];
        if (Cpu_Flag[row] == 1 || p.Cmd_Lock == 1 || p.Invuln_Timer > 0 || p.Halted > 0 || p.Ko_Flag != 0 ||
            p.Char_No != 27)
            continue;
        if (!Button_Down(row, 3) || Button_Latch[3][row] != 0 || p.Cancel_Lock != 0) continue;
        // The attack data has the last word: a record without a command, or one bound to another
        // button, does not start the action here.
        const Attack_Data_Record& record = Attack_Row(p.Char_No, SP_10);
        if (record.Command != 0 && record.Button == 3 && Check_Command(row, SP_10) &&
            (p.Hit_State == 0 || p.Hit_State == 3))
            Start_Action(row, SP_10, 3);
    }
    return 1;
}
