// The scene number and the plain flags that the window thread, the frame thread and the network
// threads share.
#pragma once

#include <atomic>

// 1 in the palette-changer build; set by the program's entry file before WinMain runs.
extern int Palette_Build_Flag;

// The scene whose function runs this frame: 0..12, -1 before loading ends, -100 while closing.
extern std::atomic<int> Scene_No;
extern std::atomic<int> Quit_Flag, Stop_Flag, Busy_Flag, Pause_State, Window_Visible;
extern std::atomic<unsigned char> Reset_Flag;
extern std::atomic<int> Net_Connected, Granted_Frames, Net_Frame_Counter, Net_Started;
// 1 while the music is being decoded; the volume keys wait for it.
extern std::atomic<unsigned char> Music_Loading;

// Frames counted in the last whole second, published once a second by the frame loop.
extern int Frames_Per_Second;
