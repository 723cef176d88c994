// The keyboard and the pads, and the states read from them.
#pragma once

#include "host/input.h"

#include <memory>

// DirectInput key codes of Page Down, Page Up and F1, whose states the network message carries.
extern int Fixed_Keys[3];

extern std::unique_ptr<host::keyboard> Keyboard_Device;
extern std::unique_ptr<host::pad> Pad_Device[2];
extern unsigned char Key_State[256];
extern host::pad_state Pad_State[2];
extern int Enum_Position, Enum_Pad_Index;

int Init_Dx_Input();
void Release_Dx_Input();
// The read step every input reader performs first: the fight and the menus read both pads,
// the network receive step only player 1's pad (after clearing both records). The result is that of the
// last device read (the keyboard's when no pad exists); without a keyboard nothing is read and it is ok.
enum class Poll_Mode { Both_Pads, Network };
host::input_result Poll_Devices(Poll_Mode mode = Poll_Mode::Both_Pads);
