/*
 * Defines the shared scene number and flags, with the values they hold before start-up.
 */
#include "shell/frame_flags.h"

std::atomic<int> Scene_No{-1};
std::atomic<int> Quit_Flag{0}, Stop_Flag{0}, Busy_Flag{0}, Pause_State{1}, Window_Visible{1};
std::atomic<unsigned char> Reset_Flag{0};
std::atomic<int> Net_Connected{0}, Granted_Frames{0}, Net_Frame_Counter{0}, Net_Started{0};
int Frames_Per_Second;
