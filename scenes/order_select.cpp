// Scene 6, between character select (or a won arcade stage) and the fight set-up: the computer's
// opponent of the arcade stage, the team players' fighting order, the versus screen with the captured
// select screen turning away, and in the single modes the loading of both characters for the fight.
#include "scenes/scenes.h"

#include "content/content.h"
#include "match/match.h"
#include "models/models.h"
#include "platform/platform.h"
#include "shell/debug_log.h"
#include "shell/device.h"
#include "shell/frame_flags.h"
#include "shell/settings.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

// Chooses the computer's side once, takes the team orders, and draws the versus screen on each
// call of Scene_Order_Select. Progress then runs through Order_Fade and Order_Countdown: the fade
// must reach 255 before the count starts, single modes load both characters at that point, and
// scene 2 follows when the count is over and the orders are complete. Without a device, or when
// presenting fails, the call returns before these counters, so the scene waits.
int Order_Fade;
int Order_Countdown;
// While 1 the captured frame is drawn; leaving the scene clears it.
int First_Order_Flag;
float Capture_Angle;
float Capture_Alpha;

namespace {

// Draws before a random opponent is taken by scanning instead, so that the choice always ends.
constexpr int Max_Draws = 1000;
constexpr int Order_Frames = 71;
constexpr int Boss_Only = 4;

// The range test comes first because the three tables are indexed with n.
bool Fits(int n, bool unmet)
{
    return n >= 0 && n < Char_Count && (!unmet || Met_List[n] == 0) && Char_Selectable[n] == 1 && Char_Boss[n] == 0;
}

// A random selectable character that is not a boss (and, when asked, not met in this run); after
// Max_Draws misses the first fitting one of the grid. -1 when none fits.
int Draw_Opponent(bool unmet)
{
    for (int draw = 0; draw < Max_Draws; ++draw) {
        const int n = Rand_N(Last_Cell + 1);
        if (Fits(n, unmet)) return n;
    }
    // Takes the lowest fitting number, Last_Cell included, so the result is -1 only when no cell
    // fits.
    for (int n = 0; n <= Last_Cell; ++n)
        if (Fits(n, unmet)) return n;
    return -1;
}

// Indexed by the arcade stage, so stage 5 gives 17; -1 means the caller keeps the character it
// already has.
int Boss_Only_Opponent(int stage)
{
    static constexpr int Ladder[14] = {-1, -1, 12, 15, 16, 17, 29, 33, 30, 36, 38, 37, 40, 43};
    return stage >= 0 && stage < 14 ? Ladder[stage] : -1;
}

int Fixed_Opponent(int stage)
{
    switch (stage) {
    case 8: return 17;
    case 9: return 29;
    case 10: return 33;
    case 11: return Rand_N(2) == 0 ? 30 : 36;
    case 12: return 40;
    case 13: return 43;
    default: return -1;
    }
}

// Stage 7 takes the first team and stage 10 the last. Only the first three entries of the order
// are written; at other stages it stays as drawn.
void Fixed_Team(int stage, int* order)
{
    static constexpr int Teams[4][3] = {{15, 16, 17}, {12, 31, 27}, {30, 33, 29}, {36, 28, 37}};
    if (stage < 7 || stage > 10) return;
    std::copy(std::begin(Teams[stage - 7]), std::end(Teams[stage - 7]), order);
}

void Draw_Plate(int c, float x, float y, bool strip, std::uint32_t colour)
{
    host::rect cell{};
    const Texture_Slot* sheet = Name_Plate(c, &cell);
    if (!sheet) return;
    // Cuts 10 rows off the top and the bottom of the 71-row plate, leaving 51 for team lines set
    // 50 apart.
    if (strip) {
        cell.top += 10;
        cell.bottom = cell.top + 51;
    }
    Draw_Rect_At(sheet, cell, x, y, 1, 1, colour);
}

void Draw_Order_Marks(int row, float x, float y)
{
    char text[16];
    for (int k = 0; k < 3; ++k) {
        // Indexed by pick, not by place: the value is the pick's turn from 1 to 3, and 0 means not
        // chosen yet.
        const int mark = Player[row].Order_Marks[k];
        if (mark == 0) continue;
        std::snprintf(text, sizeof text, "%d", mark);
        Draw_Text(35, text, x * Ui_Scale, (y + 50 * static_cast<float>(k)) * Ui_Scale, 0xFFFFFFFF);
    }
}

void Draw_Order_Screen()
{
    host::gfx::device& d = *Dx_Device.Device;
    Scene_Begin();
    d.set_render_state(host::gfx::render_state::z_enable, 1);
    d.set_render_state(host::gfx::render_state::z_write_enable, 1);
    const std::uint32_t fade = static_cast<std::uint32_t>(std::clamp(Order_Fade, 0, 255)) << 24;
    const std::uint32_t plate_colour = fade | 0xFFFFFF;

    Stretch_Texel(&Tex_Table[22], 500, 500, 0, 0, 640, 480, 0xFFFFFFFF);
    if (Team_Flag == 0) {
        Draw_Plate(Player[0].Char_No, 40, 60, false, plate_colour);
        Draw_Plate(Player[1].Char_No, 360, 360, false, plate_colour);
    } else {
        for (int k = 0; k < 3; ++k) {
            const float step = 50 * static_cast<float>(k);
            Draw_Plate(Player[0].Team_Picks[k], 40, 40 + step, true, plate_colour);
            Draw_Plate(Player[1].Team_Picks[k], 360, 300 + step, true, plate_colour);
        }
    }
    Draw_Rect_At(&Tex_Table[22], {379, 355, 511, 511}, 254, 162, 1, 1, plate_colour);

    Capture_Angle -= 0.15f;
    if (First_Order_Flag == 1) {
        const std::uint32_t alpha = static_cast<std::uint32_t>(Capture_Alpha) & 0xFF;
        // The scales stretch the 512 x 512 capture to 640 x 480, so before it turns it covers the
        // whole screen.
        Draw_Sprite({&Utility_Rt_Tex, {0, 0, 512, 512}, 320, 240, 1.25f, 0.9375f, -Capture_Angle,
                     alpha << 24 | 0xFFFFFF, 0});
    }
    // Fades fast, then slowly: from 255, 26 steps of 8 reach 47, and about 59 steps of 0.8 take it
    // to 0.
    Capture_Alpha -= Capture_Alpha >= 48 ? 8.0f : 0.8f;
    if (Capture_Alpha < 0) Capture_Alpha = 0;

    if (Net_Mode != 0) {
        Draw_Net_Bars();
        Draw_Chat_Ime();
    }
    if (Team_Flag == 1) {
        Draw_Order_Marks(0, 40, 48);
        if (Cpu_Flag[1] == 0) Draw_Order_Marks(1, 360, 313);
        const auto at = [](float v) { return v * Ui_Scale; };
        Draw_Text(26, "ORDER SELECT", at(243), at(8), fade | 0x9B9B9B);
        Draw_Text(26, "ORDER SELECT", at(240), at(5), fade | 0xFFFFFF);
        Draw_Text(12, "弱中強で決定、特殊で変更無しです", at(220), at(35), fade | 0xFFFF80);
    }
}

// Both rows' characters for the fight, freed and loaded anew.
void Load_Fighters()
{
    // Both rows are freed before either is loaded, so row 1's old data is not still held while row
    // 0 loads.
    for (int row = 0; row < 2; ++row) {
        Free_Model(row);
        Free_Motion_Set(row);
    }
    for (int row = 0; row < 2; ++row) {
        Debug_Print("M_St\n");
        Player[row].Pack_Ok = 1;
        Load_Char_Pack(row);
        Debug_Print("Init_Char_Motion\n");
        Init_Char_Motion(row);
        Debug_Print("Init_Char_Motion_2\n");
    }
}

bool Orders_Complete()
{
    if (Team_Flag == 0) return true;
    if (Cpu_Flag[1] == 1) return Player[0].Order_Count >= 3;
    return Player[0].Order_Count >= 3 && Player[1].Order_Count >= 3;
}

} // namespace

// Later steps overrule earlier ones: the random draw first, then the fixed opponent or team, then
// the copy to Team_Picks, and last the variant check, which needs the final character.
void Choose_Cpu_Side()
{
    Player_Slot& cpu = Player[1];
    const int s = Arcade_Stage;
    const bool team = Team_Flag == 1;
    if ((team && s >= 1 && s <= 9) || (!team && s >= 2 && s <= 9)) {
        const int n = Draw_Opponent(true);
        if (n >= 0) {
            // Keeps later draws of the run from choosing this character again, even if a fixed
            // opponent replaces it below.
            Met_List[n] = 1;
            cpu.Char_No = n;
            if (team) cpu.Team_Order[0] = n;
        }
    }
    if (team) {
        // Entries 3 to 5 belong to the characters in entries 0 to 2 and are reordered along with
        // them.
        for (int k = 0; k < 3; ++k) cpu.Team_Order[3 + k] = Rand_N(3);
        for (int k = 1; k < 3; ++k) {
            // The two partners may already have been met and may repeat each other.
            const int n = Draw_Opponent(false);
            if (n >= 0) cpu.Team_Order[k] = n;
        }
        Fixed_Team(s, cpu.Team_Order);
    } else {
        const int fixed = Difficulty == Boss_Only ? Boss_Only_Opponent(s) : Fixed_Opponent(s);
        if (fixed >= 0) cpu.Char_No = fixed;
    }
    for (int k = 0; k < 3; ++k) cpu.Team_Picks[k] = cpu.Team_Order[k];
    cpu.Variant = Last_Pick_Color;
    if (team) cpu.Char_No = cpu.Team_Order[0];
    // When both sides have the same character in the same variant, the computer's changes: 1
    // becomes 0, anything else becomes 1.
    if (cpu.Char_No == Player[0].Char_No && cpu.Variant == Player[0].Variant) cpu.Variant = cpu.Variant == 1 ? 0 : 1;
}

int Key_Order_Select()
{
    if (!Menu_Device_Poll()) return 1;
    const int rows = Cpu_Flag[1] == 1 ? 1 : 2;
    for (int row = 0; row < rows; ++row) {
        Player_Slot& p = Player[row];
        if (p.Order_Count > 2) continue;
        for (int b = 0; b < 3; ++b) {
            int& latch = Button_Latch[b][row];
            if (!Button_Down(row, b)) {
                latch = 0;
                continue;
            }
            if (latch != 0) continue;
            // Latched even if the pick is already marked, so a held button counts once until it is
            // released.
            latch = 1;
            if (p.Order_Marks[b] != 0 || p.Order_Count > 2) continue;
            Menu_Se(9);
            // Pressing buttons 2, 0, 1 gives the marks {2, 3, 1} and the order picks 2, 0, 1.
            // Reading from Team_Picks matters, as Team_Order is overwritten in place.
            p.Order_Marks[b] = p.Order_Count + 1;
            p.Team_Order[p.Order_Count] = p.Team_Picks[b];
            p.Team_Order[3 + p.Order_Count] = p.Team_Picks[3 + b];
            p.Order_Count += 1;
        }
        int& latch = Button_Latch[3][row];
        if (!Button_Down(row, 3)) {
            latch = 0;
        } else if (latch == 0) {
            latch = 1;
            Menu_Se(9);
            // Button 3 takes the picks in their original order and replaces any marks already set.
            for (int k = 0; k < 3; ++k) {
                p.Order_Marks[k] = k + 1;
                p.Team_Order[k] = p.Team_Picks[k];
                p.Team_Order[3 + k] = p.Team_Picks[3 + k];
            }
            p.Order_Count = 3;
        }
    }
    return 1;
}

void Scene_Order_Select()
{
    // Runs before the computer's choice, which compares its character with player 0's. With two
    // human teams Opponent_Chosen is not set here, so the leader follows the order as it changes.
    if (Team_Flag == 1 && Opponent_Chosen == 0)
        for (int row = 0; row < 2; ++row) Player[row].Char_No = Player[row].Team_Order[0];
    if (Cpu_Flag[1] == 1) {
        Player[1].Alt_Folder = 0;
        if (Opponent_Chosen == 0) {
            Opponent_Chosen = 1;
            Choose_Cpu_Side();
        }
    }
    if (Team_Flag == 1) Key_Order_Select();
    if (!Dx_Device.Device) return;
    Draw_Order_Screen();
    if (!Scene_Present()) return;

    if (Order_Fade < 255) {
        // From 0 this takes 128 frames: 254 still returns, 256 goes on and is set back to 255
        // below.
        Order_Fade += 2;
        if (Order_Fade < 255) return;
    }
    if (Order_Countdown == 0) {
        Player[0].Grown = Player[1].Grown = 0;
        Busy_Flag = 1;
        if (Team_Flag == 0) Load_Fighters();
        Order_Countdown = Order_Frames;
        Order_Fade = 255;
        Busy_Flag = 0;
    }
    Order_Countdown -= 1;
    if (Order_Countdown > 0) return;
    Order_Countdown = 0;
    // If an order is still open, the next frame finds the count at 0 and starts another 71 frames,
    // so completion is tested once per count.
    if (!Orders_Complete()) return;
    First_Order_Flag = 0;
    Scene_No = 2;
}
