// The one input reader of the fight: the keyboard and pads offline, the input records in a network match
// (both machines read the same two records, so neither looks at its own devices), or a script.
#include "match/match.h"

#include "platform/platform.h"
#include "shell/input_devices.h"
#include "shell/settings.h"

int Input_Scripted;
Script_Input_Row Script_Input[2];

namespace {

constexpr int Down_Bit = 0x80;

// Record slots: the stick's y and x, the pad's buttons 1..4, then the keys k0..k7.
constexpr int Slot_Axis_Y = 0;
constexpr int Slot_Axis_X = 1;
constexpr int Slot_Pad_Button = 2;
constexpr int Slot_Key = 6;

enum class Source { Devices, Records, Script };

Source Current_Source()
{
    if (Net_Mode != 0) return Source::Records;
    return Input_Scripted ? Source::Script : Source::Devices;
}

// Player 1 is the host's player, player 2 the client's.
const Input_Record& Record_Of(int row)
{
    return row == 0 ? Input_P1 : Input_P2;
}

int Record_Down(int row, int slot)
{
    return (Input_Slot_Value(Record_Of(row), slot) & Down_Bit) != 0;
}

// A key code from the settings indexes the 256 key states only when it lies inside them.
int Key_Code_Down(int code)
{
    return code >= 0 && code < 256 && (Key_State[code] & Down_Bit) != 0;
}

// Key k0..k7 of the row.
int Key_Down(int row, int k)
{
    switch (Current_Source()) {
    case Source::Records: return Record_Down(row, Slot_Key + k);
    case Source::Script: return Script_Input[row].Key[k] != 0;
    case Source::Devices: break;
    }
    return Key_Code_Down(Key_Config[k][row]);
}

int Pad_Button_Down(int row, int button)
{
    switch (Current_Source()) {
    case Source::Records: return Record_Down(row, Slot_Pad_Button + button);
    case Source::Script: return Script_Input[row].Pad_Button[button] != 0;
    case Source::Devices: break;
    }
    const int index = Pad_Config[row][button];
    const auto& buttons = Pad_State[row].buttons;
    return index >= 0 && index < static_cast<int>(buttons.size()) &&
           (buttons[static_cast<std::size_t>(index)] & Down_Bit) != 0;
}

} // namespace

int Input_Available()
{
    return Current_Source() != Source::Devices || Keyboard_Device != nullptr;
}

int Read_Fight_Devices()
{
    if (Current_Source() != Source::Devices || !Keyboard_Device) return 1;
    const host::input_result result = Poll_Devices();
    if (result == host::input_result::ok) return 1;
    if (result == host::input_result::input_lost) Keyboard_Device->acquire();
    return 0;
}

int Stick_Axis_Y(int row)
{
    switch (Current_Source()) {
    case Source::Records: return Input_Slot_Value(Record_Of(row), Slot_Axis_Y);
    case Source::Script: return Script_Input[row].Axis_Y;
    case Source::Devices: break;
    }
    return Pad_State[row].y;
}

int Stick_Axis_X(int row)
{
    switch (Current_Source()) {
    case Source::Records: return Input_Slot_Value(Record_Of(row), Slot_Axis_X);
    case Source::Script: return Script_Input[row].Axis_X;
    case Source::Devices: break;
    }
    return Pad_State[row].x;
}

int Dir_Key_Down(int row, int dir)
{
    return Key_Down(row, dir);
}

int Dir_Key_Free(int row, int dir)
{
    switch (Current_Source()) {
    case Source::Records: return Input_Slot_Value(Record_Of(row), Slot_Key + dir) == 0;
    case Source::Script: return Script_Input[row].Key[dir] == 0;
    case Source::Devices: break;
    }
    const int code = Key_Config[dir][row];
    return code < 0 || code >= 256 || Key_State[code] == 0;
}

int Dir_Held(int row, int dir)
{
    return Stick_Dir[row][dir] != 0 || Dir_Key_Down(row, dir);
}

int Forward_Is_Held(int row)
{
    return Dir_Held(row, Player[row].Facing == 1 ? Stick_Right : Stick_Left);
}

int Back_Is_Held(int row)
{
    return Dir_Held(row, Player[row].Facing == 1 ? Stick_Left : Stick_Right);
}

int Button_Down(int row, int button)
{
    return Pad_Button_Down(row, button) || Key_Down(row, 4 + button);
}

int Button_Pressed(int row, int button)
{
    return Button_Down(row, button) && Button_Latch[button][row] == 0;
}

int Button_Free(int row, int button)
{
    switch (Current_Source()) {
    case Source::Records: {
        const Input_Record& r = Record_Of(row);
        return Input_Slot_Value(r, Slot_Pad_Button + button) == 0 && Input_Slot_Value(r, Slot_Key + 4 + button) == 0;
    }
    case Source::Script: return Script_Input[row].Pad_Button[button] == 0 && Script_Input[row].Key[4 + button] == 0;
    case Source::Devices: break;
    }
    // A pad or key the settings do not map reads as up.
    const int index = Pad_Config[row][button];
    const auto& buttons = Pad_State[row].buttons;
    const bool pad_free = index < 0 || index >= static_cast<int>(buttons.size()) ||
                          buttons[static_cast<std::size_t>(index)] == 0;
    const int code = Key_Config[4 + button][row];
    return pad_free && (code < 0 || code >= 256 || Key_State[code] == 0);
}
