// Linkset, the network settings tool: one dialog that edits "Net_Custom.dat".
#pragma once

#include "shell/net_custom.h"

// The settings as read at start.
extern Net_Custom_Settings Net_Custom;

// Control ids of the dialog.
enum {
    Id_Save_Exit = 1,    // "セーブして終了"
    Id_Exit = 2,         // "セーブしないで終了", also the close box
    Id_Net_Match = 1003, // "ネット対戦する"
    Id_Server = 1004,    // "サーバーとして起動"
    Id_Unused = 1005,    // "未使用"
    Id_Ip = 1007,
    Id_Name = 1008,
    Id_Port = 1009,
    Id_Key_Frame = 1019,
};

// Edit texts are UTF-8 for ImGui; each holds at most Net_Text_Size - 1 bytes once in CP932, and CP932
// bytes take at most three UTF-8 bytes each.
constexpr int Edit_Size = (Net_Text_Size - 1) * 3 + 1;

// What the dialog's controls hold.
struct Custom_Dlg {
    bool Net_Match;
    bool Server;
    bool Unused;
    int Key_Frame; // the combo box's selected position
    char Ip[Edit_Size];
    char Port[Edit_Size];
    char Name[Edit_Size];
};

// Reads "Net_Custom.dat" into Net_Custom; 0 when it cannot be opened.
int Net_Custom_Load();

// Writes "Net_Custom.dat" from the dialog's controls; 1 when saved.
int Net_Custom_Save(const Custom_Dlg* dlg);

// The controls as the dialog starts: from Net_Custom.
void Custom_Dlg_Init(Custom_Dlg* dlg);

// Draws one frame of the dialog in the whole window; returns the id of the button used, or 0.
int Custom_Dlg_Proc(Custom_Dlg* dlg);

// A control's rectangle in window pixels; false for an unknown id.
bool Custom_Dlg_Rect(int id, float* x, float* y, float* w, float* h);

// What an edit field makes of a typed character: letters turn to upper case; 0 when it is refused
// (it has no CP932 form).
char32_t Edit_Char(char32_t c);

// The dialog's window: 295 x 253 dialog units at two pixels a unit.
constexpr int Dlg_Unit = 2;
constexpr int Dlg_Width = 295 * Dlg_Unit;
constexpr int Dlg_Height = 253 * Dlg_Unit;

// The program: load, show, edit, optionally save, quit; returns the exit code.
int Settings_Tool_Main();
