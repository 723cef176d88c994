// Character select rules and input: the grid cursor with its secret command, the decisions in three
// colours, the hidden characters behind a held button, the cancel, and each row's pick once decided.
#include "scenes/scenes.h"

#include "match/match.h"
#include "platform/platform.h"
#include "shell/debug_log.h"
#include "shell/device.h"
#include "shell/frame_flags.h"
#include "shell/settings.h"

#include <algorithm>
#include <iterator>

// Indexed by character number. Only 35 is 0, so neither Decide nor Select_Hidden_Char can hand it
// out.
const int Char_Selectable[Char_Count] = {
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1,
};
// Limits row 1: Decide refuses these as the player's chosen opponent unless Boss_First_Ok allows
// them, and Select_Hidden_Char skips them in game mode 0.
const int Char_Boss[Char_Count] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 1, 1, 0, 1, 1, 1, 0, 0, 0, 0, 1, 0,
};
// 35, 38, 40 and 43 cannot be decided from their own cells. The last three are reached through the
// secret rules of Select_Hidden_Char, which does not read this table.
const int Char_Hidden[Char_Count] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 1, 0,
};
// Exceptions to Char_Boss for a direct decision: 28 and 37, whose cells exist only in the 45-cell
// grid.
const int Boss_First_Ok[Char_Count] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0,
};

int Last_Cell = 27;
int Met_List[Char_Count];
int Last_Pick_Color;
// By row and colour: 0 not pressed, 1 pressed by the decision and still down, 2 released since.
// Char_Select_Row reads it when the chosen figure lands.
int Decide_Hold[2][3];
// The colour of the button pressed, kept even when Avoid_Colour_Clash gives the row another
// Variant, so that the hold test looks at the right button.
int Decide_Colour[2];

namespace {

// The decide button of each colour.
constexpr int Colour_Button[3] = {0, 2, 3};
// Held down during a decision, the same button asks for the hidden character.
constexpr int Cancel_Button = 1;
constexpr int F1_Slot = 19;

bool Valid_Char(int c) { return c >= 0 && c < Char_Count; }

// Single arcade (and training): the player decides the first opponent too.
bool Player_Picks_Opponent() { return Team_Flag == 0 && Cpu_Flag[1] == 1; }

// The input that drives a row: in single arcade input 0 drives row 1 too.
int Row_Input(int row) { return row == 1 && Player_Picks_Opponent() ? 0 : row; }

// Puts a row back to choosing. Char_No stays as it is, so the cursor reappears on the last
// character.
void Start_Choosing(int row)
{
    Player_Slot& p = Player[row];
    p.Scene_Values[Cursor_Pos] = Pick_Start_X;
    p.Scene_Values[Cursor_Pos + 1] = 0;
    p.Scene_Values[Cursor_Pos + 2] = Pick_Start_Z;
    p.Scene_Values[Cursor_Spin] = 0;
    p.Select_State = 0;
}

// Cells must stay a whole multiple of Columns (7 x 4 or 9 x 5), or the vertical wrap in
// Move_Cursor would change column.
int Columns() { return Show_All == 1 ? 5 : 4; }
int Cells() { return Show_All == 1 ? 45 : 28; }

// The secret command: from 12, 27 or 28 up, up, down, down, left, left, right, right, and a last
// right onto 28.
void Step_Secret(Player_Slot& p, int dir)
{
    // Runs after the cursor has moved, so cell is the cell just entered. Select_Cycle is -1 when
    // armed, 1 to 8 for the steps done, 9 for the extra right and 0 when idle. The eight steps
    // cancel out, so 8 is reached back on the starting cell.
    const int s = p.Select_Cycle;
    const int cell = p.Char_No;
    int next = -100;
    switch (dir) {
    case Stick_Up: next = s == -1 ? 1 : s == 1 ? 2 : -100; break;
    case Stick_Down: next = s == 2 ? 3 : s == 3 ? 4 : -100; break;
    case Stick_Left: next = s == 4 ? 5 : s == 5 ? 6 : -100; break;
    // From 27 in the five-column grid the ninth step lands on 28 and gives 9. In the four-column
    // grid 27 ends its line, so a right wraps to 24 and 9 is out of reach.
    case Stick_Right: next = s == 6 ? 7 : s == 7 ? 8 : s == 8 && cell == 28 ? 9 : -100; break;
    default: break;
    }
    // A wrong step drops the sequence, but landing on a starting cell arms it again at once.
    // Standing on such a cell without having moved onto it does not arm it.
    if (next == -100) next = cell == 12 || cell == 27 || cell == 28 ? -1 : 0;
    p.Select_Cycle = next;
}

void Move_Cursor(Player_Slot& p, int dir)
{
    const int cols = Columns(), cells = Cells();
    // A cell outside the grid (a hidden pick kept while every character was shown) starts from 0.
    int c = p.Char_No >= 0 && p.Char_No < cells ? p.Char_No : 0;
    switch (dir) {
    // With 4 columns and 28 cells, up from 2 gives -2 and wraps to 26, the bottom of the same
    // column.
    case Stick_Up: c -= cols; if (c < 0) c += cells; break;
    case Stick_Down: c += cols; if (c > cells - 1) c -= cells; break;
    case Stick_Left: c = c % cols == 0 ? c + cols - 1 : c - 1; break;
    case Stick_Right: c = c % cols == cols - 1 ? c - (cols - 1) : c + 1; break;
    default: break;
    }
    p.Char_No = c;
    p.Scene_Values[Cursor_Pos] = Pick_Start_X;
    p.Scene_Values[Cursor_Pos + 2] = Pick_Start_Z;
    p.Scene_Values[Cursor_Spin] = 0;
    Step_Secret(p, dir);
}

// The same character as the other row, which has decided already in the same colour: another colour.
void Avoid_Colour_Clash(int target)
{
    Player_Slot& p = Player[target];
    const Player_Slot& other = Player[1 - target];
    if (other.Select_State == 0 || other.Char_No != p.Char_No || other.Variant != p.Variant) return;
    // Only one other row exists, so the first colour that differs is enough: 0 becomes 1, while 1
    // and 2 become 0.
    p.Variant = p.Variant == 0 ? 1 : 0;
}

void Decide(int input, int target, int colour)
{
    Player_Slot& p = Player[target];
    // A row decides once. If two colour buttons go down in the same frame, the lower colour wins
    // and the second call stops here.
    if (p.Select_State != 0 || !Valid_Char(p.Char_No)) return;
    if (Char_Hidden[p.Char_No] == 1 || Char_Selectable[p.Char_No] != 1) return;
    if (Player_Picks_Opponent() && target == 1 && Char_Boss[p.Char_No] == 1 && Boss_First_Ok[p.Char_No] != 1) return;
    p.Variant = colour;
    p.Alt_Folder = 0;
    Decide_Hold[target][colour] = 1;
    Decide_Colour[target] = colour;
    Last_Pick_Color = colour;
    Avoid_Colour_Clash(target);
    Menu_Se(9);
    // Start of the flight that Char_Select_Row runs; the height still has the 0 set by
    // Start_Choosing.
    p.Scene_Values[Cursor_Pos] = 440;
    p.Scene_Values[Cursor_Pos + 2] = 0;
    p.Scene_Values[Cursor_Spin] = 0;
    p.Select_State = 1;
    Menu_Alpha[target] = 1.0f;
    // Needs the grid character still in Char_No, and must come before the pick is stored below, or
    // the team list would keep the visible character instead of the hidden one.
    Select_Hidden_Char(input, target);
    // The hidden character may be the other row's in the colour just given.
    Avoid_Colour_Clash(target);
    // Characters go to entries 0 to 2 and their colours to 3 to 5. A cancel does not lower
    // Pick_Count, so this range test keeps repeated decisions inside the array.
    if (p.Pick_Count >= 0 && p.Pick_Count < 3) {
        p.Team_Order[p.Pick_Count] = p.Char_No;
        p.Team_Order[3 + p.Pick_Count] = p.Variant;
        p.Pick_Count += 1;
    }
}

// The row each input's decide button of each colour was last pressed for.
int Press_Target[2][3];

// The decide buttons of input i: a press decides, a release marks the colour released on the row the
// press decided, which in single arcade is no longer the row the input now drives.
void Decide_Buttons(int input, int target)
{
    for (int colour = 0; colour < 3; ++colour) {
        int& latch = Button_Latch[Colour_Button[colour]][input];
        if (Button_Down(input, Colour_Button[colour])) {
            // The latch is set even when Decide refuses, so a button held down must be released
            // before it can try again.
            if (latch != 0) continue;
            latch = 1;
            Press_Target[input][colour] = target;
            Decide(input, target, colour);
        } else if (latch == 1) {
            Decide_Hold[Press_Target[input][colour]][colour] = 2;
            latch = 0;
        }
    }
}

void Cancel(int input, int target)
{
    if (Team_Flag == 1) return;
    // Works only after the figure has landed (state 2), not during its flight.
    if (!Menu_Button_Press(input, Cancel_Button) || Player[input].Select_State != 2) return;
    Start_Choosing(input);
    Menu_Alpha[input] = 1.0f;
    Player_Slot& t = Player[target];
    t.Alt_Folder = 0;
    std::fill(std::begin(Decide_Hold[target]), std::end(Decide_Hold[target]), 0);
    t.Select_Cycle = 0;
    Fix_Hidden_Char(input);
    // The opponent's choice depends on the player's, so it starts over too, even if already
    // decided.
    if (Cpu_Flag[1] == 1) Start_Choosing(1);
}

// A network peer's F1: both machines go back to the title together.
bool Peer_F1(int input)
{
    if (Net_Mode == 0) return false;
    const Input_Record& record = input == 0 ? Input_P1 : Input_P2;
    if ((Input_Slot_Value(record, F1_Slot) & 0x80) == 0) return false;
    Debug_Print("F1_On\n");
    for (auto& latch : Button_Latch) latch[0] = latch[1] = 0;
    Scene_No = 0;
    Opponent_Chosen = 0;
    Player[0].Super_Flash = Player[1].Super_Flash = 0;
    return true;
}

} // namespace

int Init_Char_Select()
{
    Continue_Count = 0;
    // Show_All may have been switched off since the last visit, so a character without a cell in
    // the small grid is moved back first.
    Fix_Hidden_Char(0);
    Fix_Hidden_Char(1);
    std::fill(std::begin(Met_List), std::end(Met_List), 0);
    // Only the menu directions are cleared. A fight button still latched from the previous scene
    // must be released before it can decide here.
    for (int kind = 4; kind < Latch_Kinds; ++kind) Button_Latch[kind][0] = Button_Latch[kind][1] = 0;
    Arcade_Stage = 0;
    First_Order_Flag = 1;
    Order_Countdown = 0;
    for (int row = 0; row < 2; ++row) {
        Player_Slot& p = Player[row];
        p.Select_Cycle = 0;
        p.Pick_Count = 0;
        p.Variant = 0;
        p.Alt_Folder = 0;
        std::fill(std::begin(Decide_Hold[row]), std::end(Decide_Hold[row]), 0);
        Start_Choosing(row);
    }
    Camera_Pos = host::vec3{0, 0, 0};
    Clear_Color[0] = Clear_Color[1] = Clear_Color[2] = 0;
    if (Dx_Device.Device) {
        for (int light = 0; light < 10; ++light) Dx_Device.Device->light_enable(light, false);
        Dx_Device.Device->set_render_state(host::gfx::render_state::ambient, 0);
    }
    Stop_Se(Dx_Audio, 0); // slot 0 never holds a sound: every effect stops
    if (Sound_Buffer[0]) Sound_Buffer[0]->stop();
    Play_Bgm("Sozai\\Sound\\Select.ogg", 0);
    return 1;
}

int Key_Char_Select()
{
    if (!Menu_Device_Poll()) return 1;
    const int inputs = Cpu_Flag[1] == 1 ? 1 : 2;
    for (int input = 0; input < inputs; ++input) {
        Read_Stick_Dir(input);
        // Once row 0 has decided, even while its figure is still flying, input 0 steers row 1. The
        // target is fixed before the buttons are read, so one press cannot decide both rows.
        const int target = input == 0 && Player_Picks_Opponent() && Player[0].Select_State != 0 ? 1 : input;
        if (Peer_F1(input)) return 1;
        Player_Slot& t = Player[target];
        for (int dir : {Stick_Up, Stick_Down, Stick_Left, Stick_Right})
            if (Menu_Dir_Press(input, dir) && t.Select_State == 0) Move_Cursor(t, dir);
        Decide_Buttons(input, target);
        Cancel(input, target);
    }
    return 1;
}

void Select_Hidden_Char(int input, int target)
{
    Player_Slot& p = Player[target];
    // With every character on the grid only the secret picks remain, so the cancel button does
    // nothing unless the command is complete.
    if (Show_All == 1 && p.Select_Cycle != 8 && p.Select_Cycle != 9) return;
    if (!Button_Down(input, Cancel_Button)) return;
    struct Rule {
        int From, Secret, To;
    };
    // Secret rules stand before the plain rule of the same cell: 27 at step 8 becomes 40, not 28.
    // No result is the From of a later rule, so at most one applies. If a secret result is barred,
    // the plain rule still can: for a computer opponent 12 gives 31 instead of 38.
    static constexpr Rule Rules[] = {
        {28, 9, 43}, {12, 8, 38}, {27, 8, 40}, {25, -1, 30}, {27, -1, 28}, {12, -1, 31}, {17, -1, 29},
        {20, -1, 32}, {10, -1, 33}, {3, -1, 34},  {8, -1, 36},  {6, -1, 37},  {0, -1, 41},
    };
    for (const Rule& r : Rules) {
        if (p.Char_No != r.From || (r.Secret >= 0 && p.Select_Cycle != r.Secret)) continue;
        if (Char_Selectable[r.To] != 1) continue;
        if (target == 1 && Char_Boss[r.To] == 1 && Game_Mode == 0) continue;
        p.Char_No = r.To;
        if (r.Secret >= 0) p.Select_Cycle = 0;
    }
}

void Fix_Hidden_Char(int row)
{
    if (Show_All == 1) return;
    // The scan does not stop at a match, so order matters: 43 becomes 28 and then, two entries
    // later, 27. Every mapped character ends on a cell below 28.
    static constexpr int Map[][2] = {{43, 28}, {30, 25}, {28, 27}, {29, 17}, {31, 12}, {32, 20}, {33, 10},
                                     {34, 3},  {36, 8},  {37, 6},  {38, 12}, {40, 27}, {41, 0}};
    int& c = Player[row].Char_No;
    for (const auto& step : Map)
        if (c == step[0]) c = step[1];
}

void Char_Select_Row(int row)
{
    Player_Slot& p = Player[row];
    if (p.Select_State != 1) return;
    float* pos = p.Scene_Values;
    // Depth falls from 0 by 10 a call, so 20 calls bring the figure from x 440 to 360 and the next
    // one completes the decision.
    if (pos[Cursor_Pos + 2] > -200) {
        pos[Cursor_Pos] -= 4;
        pos[Cursor_Pos + 1] -= 2.8f;
        pos[Cursor_Pos + 2] -= 10;
        return;
    }
    p.Select_State = 2;
    const int colour = std::clamp(Decide_Colour[row], 0, 2);
    // The latch belongs to the input and the hold mark to the row. Both are needed: after a
    // release and a second press the latch is 1 again, but the mark stays 2.
    const bool held = Button_Latch[Colour_Button[colour]][Row_Input(row)] == 1 && Decide_Hold[row][colour] == 1;
    if (held && !(Game_Mode == 0 && Cpu_Flag[row] == 1)) {
        p.Alt_Folder = 1;
        Menu_Se(13);
    }
    // Decide has already counted this pick, so counts 1 and 2 reopen the row for the next team
    // member and 3 leaves it finished.
    if (Team_Flag == 1 && p.Pick_Count <= 2) {
        Start_Choosing(row);
        Menu_Alpha[row] = 1.0f;
        Fix_Hidden_Char(row);
    }
}

int Char_Select_Done()
{
    const Player_Slot& a = Player[0];
    const Player_Slot& b = Player[1];
    if (Team_Flag == 0) return a.Select_State == 2 && b.Select_State == 2;
    // Against the computer in team mode only row 0 picks here, so row 1 is not waited for.
    if (Cpu_Flag[1] == 1) return a.Select_State == 2 && a.Pick_Count == 3;
    return a.Select_State == 2 && b.Select_State == 2 && a.Pick_Count == 3 && b.Pick_Count == 3;
}

void Char_Select_Hand_Over()
{
    // Reads the opponent's final pick, so call this only once Char_Select_Done returns 1.
    if (Valid_Char(Player[1].Char_No)) Met_List[Player[1].Char_No] = 1;
    Arcade_Stage = 1;
    if (Team_Flag == 1) {
        for (int row = 0; row < 2; ++row) {
            Player_Slot& p = Player[row];
            std::copy(std::begin(p.Team_Order), std::end(p.Team_Order), p.Team_Picks);
            p.Order_Count = 0;
            std::fill(std::begin(p.Order_Marks), std::end(p.Order_Marks), 0);
        }
    }
    Scene_No = 6;
    Capture_Angle = 0;
    Capture_Alpha = 255;
}
