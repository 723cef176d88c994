// The settings files and the globals taken from them.
#pragma once

#include "shell/net_custom.h"

#include <atomic>

// "Pad Config.dat": zero-based pad button numbers of game buttons 1..4 per player, and the pad ordinals.
extern int Pad_Config[2][8];
extern int Pad_Ordinal[2];

// "Keyboard Config.dat": DirectInput key codes, [k][player]: k0 up, k1 down, k2 left, k3 right, k4..k7 buttons.
extern int Key_Config[8][2];
extern int Key_Config_Raw[16];

// "Custom.dat": the 25 values in file order, and the settings taken from them.
constexpr int Custom_Value_Count = 25;
extern int Custom_Values[Custom_Value_Count];
extern int Screen_Size, Screen_Width, Screen_Height;
extern float Ui_Scale;
extern int Alt_Char_Pass, Frame_Skip, Soft_Vertex, No_Outline, Multisample_On, Shadow_Mode, Refresh_60;
extern int Fog_On, Outline_Method, Stage_Once, Low_Spec, Low_Spec_Setting, Vsync_On, Tex_32bit, Small_Mesh_Tex;
extern std::atomic<int> Loop_Mode;

// "Option.dat": the game options.
extern int Difficulty, Rounds, Rounds_Saved, Skill_Count, Quotes_On, Show_All, Game_Speed;

// "Net_Custom.dat": the network match.
extern int Net_Mode, Net_Server, Net_Delay;
extern char Net_Ip_Text[Net_Text_Size], Net_Port_Text[Net_Text_Size], Net_Name[Net_Text_Size];

int Load_Pad_Config();
int Load_Keyboard_Config();
int Load_Custom();
int Load_Option();
int Save_Option();
void Net_Load();

// The sound volumes in hundredths of a decibel, changed by keys of the window procedure.
extern int Master_Volume, Music_Volume;
// The brightness overlay, the information panel and the light preset, also stepped by those keys.
extern int Brightness_Level, Panel_Switch, Light_Switch;

// Ends the program at once with exit code 0 and no message (a settings file is missing).
[[noreturn]] void End_Program_Silently();
