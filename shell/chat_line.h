// The chat line of a network match: typed in the window procedure, sent by the network step, shown by
// the overlay.
#pragma once

#include <atomic>

constexpr int Chat_Line_Size = 512;
extern char Chat_Line[Chat_Line_Size];
extern std::atomic<int> Chat_Send_Flag;
extern int Chat_Show_Frames;
