// The program's top: the entry points, start-up and shutdown, the frame loop and game thread, the
// frame table, the window procedure and the screen-mode toggle. It wires every folder below it.
#pragma once

#include "shell/shell.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <thread>

// ---- Entry, start-up and shutdown ----

// The program entry of both builds; returns the exit code.
int WinMain();

int All_Close();


// ---- Frame loop, game thread and scene dispatch ----

extern const int Fight_Period[4];
extern int Frames_Counted;
extern std::uint64_t Next_Second, Next_Frame_Time;

// The millisecond clock and sleep the loops pace frames with (tests put their own in).
extern std::uint64_t (*Frame_Clock)();
extern void (*Frame_Sleep)(unsigned milliseconds);

// What the frames call in other folders: the scene functions behind the dispatch and the network
// start-up. Install_Frame_Calls fills it in one place; an empty entry does nothing, and tests put their
// own in.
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
    void (*Destroy_Palette_Dialog)(); // shutdown of the palette-changer build
    void (*Net_Init)();
    void (*Net_Close)();
    // The device objects the screen-mode toggle releases before the reset and builds again after it.
    void (*Release_Device_Objects)();
    void (*Recreate_Device_Objects)();
};
extern Frame_Functions Frame_Calls;
// Fills the whole table with the game's own functions; WinMain calls it first.
void Install_Frame_Calls();


int Game_Frame();
void Game_Thread();
// The window-thread loop (frames between messages) and the game-thread message loop; each returns
// the exit code of the last message.
int Window_Thread_Loop();
int Game_Thread_Message_Loop();
// Called first in each frame: the device's own upkeep (a lost sprite rebuilt, a requested toggle run).
void Device_Frame_Upkeep();

// ---- Window procedure and screen-mode toggle ----

extern std::atomic<int> Toggling_Flag, Device_Lost_Flag;


void Main_Wnd_Proc(host::window& window, const host::message& message);
// Carried out on the thread that runs the frames; the window thread only asks for it.
int Toggle_Screen_Mode();
// The close sequence: stop the game thread and the network, then destroy the window. A close the
// user asks for is ignored while a network match is still starting; a forced one (a fatal error
// elsewhere) always runs.
void Close_Sequence(bool forced = false);
// The game thread, when the frames run there.
extern std::thread Game_Thread_Handle;
