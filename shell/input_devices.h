// The keyboard and the pads, and the states read from them.
#pragma once

#include "host/input.h"

#include <cstdint>
#include <memory>

// DirectInput key codes of Page Down, Page Up and F1, whose states the network message carries.
extern int Fixed_Keys[3];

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
// Key_State and Pad_State, the network receive step only player 1's pad (after clearing both records)
// into Net_Key_State and Net_Pad_State. The result is that of the last device read (the keyboard's when
// no pad exists); without a keyboard nothing is read and it is ok.
enum class Poll_Mode { Both_Pads, Network };
// A stand-in for the keyboard, set by the scripted player of the whole-program runs: while set, the
// device reads take the keys it holds for the frame and read the pads as idle.
extern void (*Scripted_Keys)(std::uint8_t keys[256]);
host::input_result Poll_Devices(Poll_Mode mode = Poll_Mode::Both_Pads);
// Frame thread, network match: the receive step's last reading becomes the frame's Key_State and
// Pad_State.
void Take_Net_Devices();
