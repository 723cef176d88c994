// The shell: program entry, start-up and shutdown, debug log, frame loop, window procedure,
// settings files and device set-up.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <thread>

// ---- Entry, start-up and shutdown ----

// 1 in the palette-changer build; set by the program's entry file before WinMain runs.
extern int Palette_Build_Flag;

// The program entry of both builds; returns the exit code.
int WinMain();

// DirectInput key codes of Page Down, Page Up and F1, whose states the network message carries.
extern int Fixed_Keys[3];
int All_Close();
// The light position of the effect and shadow-volume passes.
extern float Light_Pos[3];

// ---- Debug log "Game_Debug.txt" ----

extern int Debug_Switch;
extern std::FILE* Debug_Log;
int Debug_Print(const char* text);
int Debug_Print_Force(const char* text);

// ---- Settings files ----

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
#include "shell/net_custom.h"
extern int Net_Mode, Net_Server, Net_Delay;
extern char Net_Ip_Text[Net_Text_Size], Net_Port_Text[Net_Text_Size], Net_Name[Net_Text_Size];

int Load_Pad_Config();
int Load_Keyboard_Config();
int Load_Custom();
int Load_Option();
int Save_Option();
void Net_Load();

// Ends the program at once with exit code 0 and no message (a settings file is missing).
[[noreturn]] void End_Program_Silently();

// ---- Frame loop, game thread and scene dispatch ----

// The scene whose function runs this frame: 0..12, -1 before loading ends, -100 while closing.
extern std::atomic<int> Scene_No;
extern std::atomic<int> Quit_Flag, Stop_Flag, Busy_Flag, Pause_State, Window_Visible;
extern std::atomic<unsigned char> Reset_Flag;
extern std::atomic<int> Net_Connected, Granted_Frames, Net_Frame_Counter, Net_Started;

extern const int Fight_Period[4];
extern int Frames_Counted, Frames_Per_Second;
extern std::uint64_t Next_Second, Next_Frame_Time;

// The millisecond clock and sleep the loops pace frames with (tests put their own in).
extern std::uint64_t (*Frame_Clock)();
extern void (*Frame_Sleep)(unsigned milliseconds);

// What the frames call in other folders: the scene functions behind the dispatch and the network
// start-up. Each folder puts its functions here when it starts; an empty entry does nothing, and
// tests put their own in.
struct Frame_Functions {
    void (*Init_Title)();
    void (*Scene_Title)();
    void (*Init_Battle)();
    void (*Clear_Hud_Start)();   // the status display's start-of-fight flag
    void (*Key_Battle)();
    void (*Update_Battle)();
    void (*Draw_Battle)();
    int (*Fight_Hit_Stop)();     // the global hit-stop counter's value, lowered by Lower_Hit_Stop
    void (*Lower_Hit_Stop)();
    bool (*Fight_Frozen)();      // either player's freeze counter above 0
    void (*Init_Char_Select)();
    void (*Scene_Char_Select)();
    void (*Scene_Order_Select)();
    void (*Scene_Option)();
    void (*Scene_Continue)();
    void (*Scene_Game_Over)();
    void (*Scene_Result)();
    void (*Scene_Palette_Edit)();
    void (*Net_Init)();
    void (*Net_Close)();
    // The device objects the screen-mode toggle releases before the reset and builds again after it.
    void (*Release_Device_Objects)();
    void (*Recreate_Device_Objects)();
};
extern Frame_Functions Frame_Calls;

// Game mode: the options screen uses it as its row cursor.
extern int Game_Mode;

// 1 window, 2 full screen.
extern int Screen_Mode;

int Game_Frame();
void Game_Thread();
// The window-thread loop (frames between messages) and the game-thread message loop; each returns
// the exit code of the last message.
int Window_Thread_Loop();
int Game_Thread_Message_Loop();
// Whether the device, its shared sprite and the frame's other device objects exist.
bool Device_Objects_Ready();
// Called first in each frame: the device's own upkeep (a lost sprite rebuilt, a requested toggle run).
void Device_Frame_Upkeep();

// ---- Graphics device set-up ----
#include "host/gfx/device.h"
#include "host/sprite.h"
#include "host/window.h"

#include <memory>

struct Dx_Device_Group {
    std::unique_ptr<host::window> Window;
    std::unique_ptr<host::gfx::device> Device;
    std::unique_ptr<host::sprite> Sprite; // shared by every 2D drawer
};

extern Dx_Device_Group Dx_Device;

extern host::gfx::present_params Present_Params, Toggle_Present_Params;
extern int Stencil_Flag;
extern host::vec3 Camera_Pos;
extern host::gfx::material Default_Material, Color_Material, Select_Material;
extern host::gfx::light Dir_Light, Stage_Light;
extern std::unique_ptr<host::gfx::vertex_buffer> Screen_Quad_Vb;

// The video memory the title screen shows, in place of the display driver's capability record.
struct Draw_Caps_Record {
    std::uint32_t Size;
    std::uint64_t Video_Memory;
};
extern Draw_Caps_Record Draw_Caps;

int Build_Present_Params(host::gfx::present_params& params);
void Apply_Multisample(host::gfx::present_params& params);
int Init_Dx_G();
int Init_Render_State();

// ---- Window procedure and screen-mode toggle ----

extern std::atomic<int> Toggling_Flag, Device_Lost_Flag;
extern int Brightness_Level, Panel_Switch, Light_Switch;
extern int Master_Volume, Music_Volume;
extern std::atomic<unsigned char> Music_Loading;

// The chat line of a network match: typed here, sent by the network step, shown by the overlay.
constexpr int Chat_Line_Size = 512;
extern char Chat_Line[Chat_Line_Size];
extern std::atomic<int> Chat_Send_Flag;
extern int Chat_Show_Frames;

void Main_Wnd_Proc(host::window& window, const host::message& message);
// Carried out on the thread that runs the frames; the window thread only asks for it.
int Toggle_Screen_Mode();
// The close sequence: stop the game thread and the network, then destroy the window. A close the
// user asks for is ignored while a network match is still starting; a forced one (a fatal error
// elsewhere) always runs.
void Close_Sequence(bool forced = false);
// The game thread, when the frames run there.
extern std::thread Game_Thread_Handle;

// ---- Input devices ----
#include "host/input.h"

extern std::unique_ptr<host::keyboard> Keyboard_Device;
extern std::unique_ptr<host::pad> Pad_Device[2];
// Owned by the thread that runs the frames: the read step fills them there offline, and in a
// network match Take_Net_Devices copies the network's reading into them before each granted frame.
extern unsigned char Key_State[256];
extern host::pad_state Pad_State[2];
// Owned by the network session's thread: the receive step reads the devices into these and builds
// its reply from them; others read them only through Take_Net_Devices.
extern unsigned char Net_Key_State[256];
extern host::pad_state Net_Pad_State[2];
extern int Enum_Position, Enum_Pad_Index;

int Init_Dx_Input();
void Release_Dx_Input();
// The read step every input reader performs first: the fight and the menus read both pads into
// Key_State and Pad_State, the network receive step only player 1's pad (after clearing both
// records) into Net_Key_State and Net_Pad_State.
enum class Poll_Mode { Both_Pads, Network };
void Poll_Devices(Poll_Mode mode = Poll_Mode::Both_Pads);
// Frame thread, network match: the receive step's last reading becomes the frame's Key_State and
// Pad_State.
void Take_Net_Devices();
