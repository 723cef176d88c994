// The scenes around the fight: title, select, order and versus, options, results, continue, game over.
#pragma once

#include "host/clock.h"
#include "host/sprite.h"
#include "movedata/movedata.h"

#include <cstdint>
#include <memory>

namespace host::gfx {
class texture;
}

// ---- Fight set-up ----

// By the character of row 1: the fight music; null for a character without one.
extern const char* const Bgm_Table[Char_Count];
// When the fight was set up; the results screen shows the play time from it.
extern host::local_time Fight_Start_Time;
// The set-up of scene 2: the next stage and its light, the match counters, round 1, the music. Always 1.
int Init_Battle();
// The lighting and clear colour of Stage_No.
void Set_Stage_Light();

// ---- Shared by the scenes ----

// Player_Slot::Scene_Values of a row: the menu cursor's position (entries 0..2, x, y, z) and its
// spin in degrees (entry 3).
constexpr int Cursor_Pos = 0;
constexpr int Cursor_Spin = 3;

// The view of the menu screens: the eye at Camera_Pos looking 1300 ahead along -z.
void Scene_View();
// Clears to black (the depth and, where the format has one, the stencil too, unless the low-spec
// setting asks for the colour only) and begins the scene.
void Scene_Begin();
// Ends the scene and presents; 0 when there is no device to present on.
int Scene_Present();
// The rectangle of a texture drawn with its top-left corner at (left, top) of the 640 x 480 layout,
// scaled, in the given ARGB colour.
void Draw_Rect_At(const std::unique_ptr<host::gfx::texture>* texture, host::rect source, float left, float top,
                  float scale_x, float scale_y, std::uint32_t colour);
// One texel stretched over the layout rectangle (left, top, width, height).
void Stretch_Texel(const std::unique_ptr<host::gfx::texture>* texture, int u, int v, float left, float top,
                   float width, float height, std::uint32_t colour);
// The two bars of a network match over the top 40 and the bottom 43 lines of the screen.
void Draw_Net_Bars();

// ---- Menu device poll ----

// The first step of every menu input: reads the devices for the frame (nothing in a network match,
// where the input records are read instead). 0 skips the frame's menu input: no keyboard, or the last
// device read failed.
int Menu_Device_Poll();
// A press of a direction (Stick_Up..Stick_Right, from Stick_Dir or the direction key) or of game
// button 0..3: 1 on the frame it goes down while its press-once latch is free, which it then sets;
// the latch is freed again once the direction or button is released.
int Menu_Dir_Press(int row, int dir);
int Menu_Button_Press(int row, int button);
// What the menus play their cursor (5) and decision (9) sounds through: Play_Se on the game's bank
// (tests put their own in).
extern void (*Menu_Se)(int slot);

// ---- Title and mode menu ----

extern float Title_Trail[10];   // y of the ten trailing copies of the menu cursor
extern int Title_Trail_Ready;   // 0 until the trail has been filled once
extern float Menu_Alpha[2];
extern host::local_time Title_Time;
// The signal of the full hour shows for its first ten seconds.
bool Hourly_Signal(const host::local_time& time);
// Scene 0: the reset to the front end. Always 1.
int Init_Title();
// The mode menu's input, player 1 only. Always 1.
int Key_Title();
// Scene 1. 0 when there was no device to present on, else 1.
int Scene_Title();

// ---- Options ----

// The shown value of each option row, for the screen and its tests.
const char* Difficulty_Name(int difficulty);
int Speed_Percent(int game_speed);
// The options' input, player 1 only. Always 1.
int Key_Option();
// Scene 7. 0 when there was no device to present on, else 1.
int Scene_Option();

// ---- Continue and game over ----

extern int Continue_Wait; // frames of the continue screen before its input is read
// Scene 8 and its input (player 1 only). Each always 1, Scene_Continue 0 without a device.
int Key_Continue();
int Scene_Continue();
// Scene 10: the closing picture fades out, then the title reset. 0 without a device, else 1.
int Scene_Game_Over();

// ---- Results and win quotes ----

// The display names of the characters, as the name plates and portraits show them.
extern const char* const Char_Display_Name[Char_Count];

// A win quote is at most this many bytes before its terminating zero.
constexpr int Win_Quote_Size = 512;
constexpr int Win_Quote_Slots = 127;
extern char Win_Quote_Table[Win_Quote_Slots][Win_Quote_Size];
// The quote texts: one by winner, the few by winner and win-pose variant, and those by loser and
// winner, with the colours some of them ask for (-1 any).
struct Variant_Quote {
    int Winner, Variant;
    const char* Text;
};
// A pair quote's loser colour that stands for colour 0 or 1.
constexpr int Colour_0_Or_1 = 3;
struct Pair_Quote {
    int Loser, Winner;
    int Loser_Colour;   // -1 any, else the loser's colour 0..2, or Colour_0_Or_1
    int Both_Colour_0;  // 1: only when both rows wear colour 0
    int Winner_Variant; // -1 any, else the winner's Win_Pose_Variant
    const char* Text;
};
extern const char* const Default_Quote[Char_Count];
extern const Variant_Quote Variant_Quotes[8];
extern const Pair_Quote Pair_Quotes[97];
// Rebuilds the table for this match's winner and loser; the quote shown is slot winner's Char_No.
// Returns that slot's text.
const char* Build_Win_Quotes(int winner_row);

// The play time of the match, from the fight's start to its deciding knock-out.
struct Play_Time {
    int Hours, Minutes, Seconds;
};
Play_Time Match_Play_Time();
// The row that won the decided match: by Cpu_Won against the computer, by its round wins otherwise.
int Result_Winner();
// Scene 11. 0 when there was no device to present on, else 1.
int Scene_Result();

// ---- Character select ----

// By character: may be decided at all; a boss (refused as the first arcade opponent unless it may be
// met first); hidden (never decided directly, only reached by a held button or the secret command).
extern const int Char_Selectable[Char_Count];
extern const int Char_Boss[Char_Count];
extern const int Char_Hidden[Char_Count];
extern const int Boss_First_Ok[Char_Count];

extern int Last_Cell;        // the last grid cell: 27, or 45 while every character is shown
extern int Met_List[Char_Count]; // 1 = met as an opponent in this arcade run
extern int Last_Pick_Color;  // the colour of the latest decision; the computer's row wears it
// Per row and colour: 1 while that colour's decide button is still held since the decision, 2 once
// released. Decide_Colour is the colour the row's latest decision was made with.
extern int Decide_Hold[2][3];
extern int Decide_Colour[2];

// Player_Slot::Scene_Values: the pick slides in from here while the row chooses.
constexpr float Pick_Start_X = 1240, Pick_Start_Z = -800;

// Scene 4's set-up: a new arcade run, both rows choosing from their last decided cells. Always 1.
int Init_Char_Select();
// The select input of the human rows: cursor moves, decisions, the release of the decide buttons and
// the cancel. Always 1.
int Key_Char_Select();
// With game button 1 of `input` held at the decision, replaces the target row's Char_No by the hidden
// character it leads to.
void Select_Hidden_Char(int input, int target);
// Maps a hidden character back to the cell it is reached from (nothing while every character is shown).
void Fix_Hidden_Char(int row);
// The row's pick after the input: the model backing away, the finish with the alternative colour and
// the next team member.
void Char_Select_Row(int row);
// 1 once the picks are complete for the mode.
int Char_Select_Done();
// Scene 5's hand-over to the order screen (the capture of the last frame is the screen's).
void Char_Select_Hand_Over();

// The backdrop's colour cycle and turn, and the spin divisor of each row's pick.
extern int Back_Phase, Back_Level;
extern float Back_Turn, Back_Scroll;
extern float Spin_Speed[2];
// The name plate of a character: its sheet and its 241 x 71 cell.
const std::unique_ptr<host::gfx::texture>* Name_Plate(int char_no, host::rect* cell);
// Scene 5. 0 when there was no device to present on, else 1.
int Scene_Char_Select();

// ---- Order select and versus screen ----

extern int Order_Fade;        // alpha of the plates and texts; only the first visit of the process fades in
extern int Order_Countdown;   // frames left before the hand-over test
extern int First_Order_Flag;  // 1 until the first visit after character select hands over
extern float Capture_Angle;   // radians: the turn of the captured select screen
extern float Capture_Alpha;
// The computer's side of the current arcade stage, chosen once per visit.
void Choose_Cpu_Side();
// The team order input of the human rows. Always 1.
int Key_Order_Select();
// Scene 6.
void Scene_Order_Select();
