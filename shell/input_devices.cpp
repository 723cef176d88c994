// The keyboard and the two game pads: created at start-up, polled by every input reader.
#include "shell/shell.h"

#include <cstring>
#include <mutex>

std::unique_ptr<host::keyboard> Keyboard_Device;
std::unique_ptr<host::pad> Pad_Device[2];
unsigned char Key_State[256];
host::pad_state Pad_State[2];
unsigned char Net_Key_State[256];
host::pad_state Net_Pad_State[2];
int Enum_Position, Enum_Pad_Index;
void (*Scripted_Keys)(std::uint8_t keys[256]);

namespace {

// Held while the network's reading is written (session thread) or copied (frame thread).
std::mutex Net_Devices_Mutex;

// Pads answering "input lost" while the window is visible are acquired again; a pad that keeps
// answering so is given up on for this read after a few tries instead of spinning.
constexpr int Reacquire_Limit = 8;

// One enumeration step: true stops the enumeration (the pad is taken).
bool Enum_Pad_Proc(int position_in_list)
{
    const int position = Enum_Position;
    Enum_Position = position + 1;
    if (position < Pad_Ordinal[Enum_Pad_Index]) return false;
    Pad_Device[Enum_Pad_Index] = host::pad::open(position_in_list);
    return Pad_Device[Enum_Pad_Index] != nullptr;
}

void Enumerate_Pads()
{
    const int count = static_cast<int>(host::enumerate_pads().size());
    for (int i = 0; i < count; ++i)
        if (Enum_Pad_Proc(i)) return;
}

// The axes of our pads already report -1000..1000; what is left of the set-up is acquiring.
void Set_Up_Pad(host::pad& pad)
{
    pad.acquire();
}

void Clear_Pad_State(host::pad_state& state)
{
    state.x = 0;
    state.y = 0;
    std::memset(state.buttons.data(), 0, 7);
}

// A missing pad reads as all up; `last` gets the read's result (a missing pad leaves it as it was).
void Read_Pad(int index, host::pad_state& state, host::input_result& last)
{
    host::pad* pad = Pad_Device[index].get();
    if (!pad) {
        Clear_Pad_State(state);
        return;
    }
    if (pad->poll() != host::input_result::ok) {
        host::input_result result = pad->acquire();
        for (int tries = 0; Window_Visible == 1 && result == host::input_result::input_lost && tries < Reacquire_Limit; ++tries)
            result = pad->acquire();
    }
    last = pad->read(state);
    if (last == host::input_result::input_lost && Window_Visible == 1) pad->acquire();
}

} // namespace

int Init_Dx_Input()
{
    Keyboard_Device = host::keyboard::create();
    if (!Keyboard_Device) return 0;
    Keyboard_Device->acquire();

    Enum_Position = 0;
    Enum_Pad_Index = 0;
    Enumerate_Pads();
    if (Enum_Position - 1 != Pad_Ordinal[0]) {
        Pad_Device[0].reset();
        return 0;
    }
    if (!Pad_Device[0]) return 0;
    Set_Up_Pad(*Pad_Device[0]);

    Enum_Position = 0;
    Enum_Pad_Index = 1;
    Enumerate_Pads();
    const bool same_pad = Pad_Device[1] && Pad_Device[1]->id() == Pad_Device[0]->id();
    if (Enum_Position - 1 != Pad_Ordinal[1] || Pad_Ordinal[0] == Pad_Ordinal[1] || same_pad || !Pad_Device[1]) {
        Pad_Device[1].reset();
        return 0;
    }
    Set_Up_Pad(*Pad_Device[1]);
    Enum_Pad_Index = 2;
    return 1;
}

void Release_Dx_Input()
{
    if (Keyboard_Device) Keyboard_Device->unacquire();
    Pad_Device[0].reset();
    Pad_Device[1].reset();
    Keyboard_Device.reset();
}

host::input_result Poll_Devices(Poll_Mode mode)
{
    if (!Keyboard_Device) return host::input_result::ok;
    host::key_state keys;
    host::input_result last = host::input_result::ok;
    if (Scripted_Keys) Scripted_Keys(keys.data());
    else last = Keyboard_Device->read(keys);
    if (mode == Poll_Mode::Network) {
        host::pad_state pad;
        if (Scripted_Keys) pad = {};
        else Read_Pad(0, pad, last);
        std::lock_guard lock(Net_Devices_Mutex);
        std::memcpy(Net_Key_State, keys.data(), sizeof Net_Key_State);
        Clear_Pad_State(Net_Pad_State[0]);
        Clear_Pad_State(Net_Pad_State[1]);
        Net_Pad_State[0] = pad;
        return last;
    }
    std::memcpy(Key_State, keys.data(), sizeof Key_State);
    if (Scripted_Keys) {
        Pad_State[0] = Pad_State[1] = {};
        return last;
    }
    Read_Pad(0, Pad_State[0], last);
    Read_Pad(1, Pad_State[1], last);
    return last;
}

void Take_Net_Devices()
{
    std::lock_guard lock(Net_Devices_Mutex);
    std::memcpy(Key_State, Net_Key_State, sizeof Key_State);
    Pad_State[0] = Net_Pad_State[0];
    Pad_State[1] = Net_Pad_State[1];
}
