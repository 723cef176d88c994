// The scenes around the fight: title, select, order and versus, options, results, continue, game over.
#pragma once

#include "host/clock.h"
#include "movedata/movedata.h"

// 1 once the order screen has chosen the computer opponent of the current arcade stage.
extern unsigned char Opponent_Chosen;

// The stage lighting of each stage number 0..8: red, green, blue on a 0 to 255 scale.
extern float Stage_Color[9][3];

// ---- Character loading for a fight ----

// By character: the walking step (Move_Speed) and the jump factor (Jump_Power) every round starts with.
extern const float Char_Speed_Table[Char_Count];
extern const float Char_Factor_Table[Char_Count];

// The motion pack of a character in colour 0..2 (alt_folder 1 takes colour 0 from its alternate
// folder): the first of its paths that opens, and the set id the loader is given. 0 for any other colour.
constexpr int Pack_Path_Size = 64;
int Choose_Char_Pack(int char_no, int colour, int alt_folder, char (&path)[Pack_Path_Size], int* set_id);
// Loads the row's motion pack as its Char_No, Variant and Alt_Folder choose. A row that the order screen
// of a single-mode fight has not loaded (Pack_Ok 0) then leaves the empty marker file "De_Cheak.txt" in
// the current directory. 1 loaded, 0 for a colour outside 0..2 (nothing loaded).
int Load_Char_Pack(int row);
// Writes the STAND pose of a freshly loaded set into the first keys of some of the row's motions
// (characters 20, 22, 28, 34, 37, 38 and 42).
void Init_Char_Motion(int row);
// Starts the next round of a fight (the first from the fight set-up) with both rows at their start
// state; in team mode each side brings in the member its opponent's wins point to, loaded anew.
// Always 1.
int Load_Char_Data();

// ---- Fight set-up ----

// By the character of row 1: the fight music; null for a character without one.
extern const char* const Bgm_Table[Char_Count];
// When the fight was set up; the results screen shows the play time from it.
extern host::local_time Fight_Start_Time;
// The set-up of scene 2: the next stage and its light, the match counters, round 1, the music. Always 1.
int Init_Battle();
// The lighting and clear colour of Stage_No.
void Set_Stage_Light();

// ---- Win pose ----

// Chooses the row's Win_Pose_Variant from its character and finishing attack.
void Set_Win_Pose(int row);
