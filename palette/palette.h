// The palette editor: the scene of the palette-changer build and its dialog.
#pragma once

#include "host/dialog.h"
#include "movedata/movedata.h"

#include <array>
#include <mutex>
#include <string>
#include <vector>

// ---- Editor state ----

// 1 while the shown variant is loaded; 0 makes the next frame load it.
extern int Editor_Loaded;
// [row][Char_No]: 1 when the probe found the motion pack of that character in that folder row: 0 the
// base folder, 1 "_A", 2 "_A2", 3 "_A3". Rows 4 and 5 are never probed and stay 0.
constexpr int Variant_Rows = 6;
extern int Variant_Avail[Variant_Rows][127];
// The list position the last LOAD chose, and whether a reload selects it again (from the second
// editor frame on).
extern int Combo_Index;
extern int Combo_Restored;
// The colour component being edited: 0 Diffuse, 1 Ambient, 2 Emissive.
extern int Edit_Component;
// Each material's three components as they were right after the load: one entry per material.
using Rgba = std::array<float, 4>;
extern std::vector<Rgba> Snap_Diffuse, Snap_Ambient, Snap_Emissive;
// 0..5, wrapping every 6 frames: the blink steps when it comes round to 0.
extern int Flash_Tick;
// Radians; they carry over from one load to the next.
extern float View_Yaw, View_Pitch;
// Press-once latches of F1 to F4.
extern int Fkey_Latch[4];

// The scene and the dialog's procedure change the same records from two threads (the frame thread and
// the window thread that pumps the dialog): each holds this lock for the whole of its turn.
extern std::mutex Palette_Lock;

// One frame of scene 12: loads when Editor_Loaded is 0, then keys, camera, light, the posed character
// and the texts. 0 when there was no device to present with, else 1.
int Scene_Palette_Edit();

// ---- The dialog ----

enum Palette_Control {
    Id_Char_List = 1001, // the variants the probe found
    Id_Load = 1002,
    Id_Save = 1003,
    Id_Slider_R = 1004,
    Id_Slider_G = 1005,
    Id_Slider_B = 1006,
    Id_Value_R = 1007,
    Id_Value_G = 1008,
    Id_Value_B = 1009,
    Id_Component_Name = 1010,
    Id_Reset_All = 1011, // "データ初期化"
    Id_Reset_R = 1012,
    Id_Reset_G = 1013,
    Id_Reset_B = 1014,
    Id_Material_No = 1015,
    Id_Component_Up = 1016,
    Id_Component_Down = 1017,
    Id_Material_Up = 1019,
    Id_Material_Down = 1020,
};

// What the dialog's controls hold. The scene fills the list and writes the read-only fields every
// frame; the procedure moves the sliders.
struct Palette_Dialog {
    int Open;                      // 1 from its creation at a load until LOAD closes it
    int Serial;                    // counts the creations: a new one is a new window
    std::vector<std::string> List; // control 1001, CP932, in the probe's order
    int List_Sel;                  // the selected position; -1 for none
    int Slider[3];                 // controls 1004..1006, 0..255
    char Value_Text[3][16];        // controls 1007..1009
    char Component_Text[16];       // control 1010
    char Material_Text[16];        // control 1015
};
extern Palette_Dialog Editor_Dialog;

// The messages the procedure answers: its initialisation, a slider moved, a control's command.
enum Palette_Message { Dlg_Init, Dlg_Hscroll, Dlg_Command };
// 1 for what it handles, 0 for other messages and other control ids.
int Palette_Dlg_Proc(int message, int id);
// SAVE's question, "セーブします" with Yes and No; tests put their own in.
extern host::dialog_answer (*Ask_Save)();

// The dialog's controls as its layout places them, in window pixels; false for an id it has not.
bool Palette_Dlg_Rect(int id, float* x, float* y, float* w, float* h);
// Draws one ImGui frame of the dialog's controls and sends the procedure what they did.
void Palette_Dlg_Draw();

// The dialog window lives on the thread that pumps the window messages. Once per frame the scene asks
// that thread for one frame of it (made anew after a load, gone once LOAD closed it).
void Pump_Palette_Dialog();
// Shutdown, on the window thread: the dialog window goes.
void Destroy_Palette_Dialog();

// ---- Shared by the scene and the procedure ----

struct Char_Model;
// Row 0's model while it has materials to edit, else null.
Char_Model* Editor_Model();
// The highest material number to step to (0 without a model).
int Last_Material();
// Component 0..2 (Diffuse, Ambient, Emissive) of a material of row 0's model; null when there is none.
float* Material_Component(int material, int component);
// Value 0..1 shown as 0..255 (the fraction dropped); safe for any float, however a file set it.
int Channel_Value(float value);
// The sliders to the chosen component of the chosen material (unchanged when there is none).
void Set_Sliders_To_Chosen();
