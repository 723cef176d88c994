// The two held-input tests the common actions make themselves: a fight button and the down direction,
// from the pad and keyboard or, in a network match, from the row's input record.
#include "match/action_internal.h"

#include "shell/input_devices.h"
#include "shell/settings.h"

namespace {

constexpr unsigned Down_Bit = 0x80;

bool Key_Down(int key)
{
    return key >= 0 && key < 256 && (Key_State[key] & Down_Bit) != 0;
}

bool Pad_Button_Down(int row, int button)
{
    const int index = Pad_Config[row][button];
    return index >= 0 && index < static_cast<int>(Pad_State[row].buttons.size()) &&
           (Pad_State[row].buttons[index] & Down_Bit) != 0;
}

bool Record_Down(int row, int slot)
{
    const Input_Record& record = row == 0 ? Input_P1 : Input_P2;
    return (static_cast<unsigned>(Input_Slot_Value(record, slot)) & Down_Bit) != 0;
}

} // namespace

bool Fight_Button_Down(int row, int button)
{
    if (Net_Mode != 0) return Record_Down(row, 2 + button) || Record_Down(row, 10 + button);
    return Pad_Button_Down(row, button) || Key_Down(Key_Config[4 + button][row]);
}

bool Down_Held(int row)
{
    if (Stick_Dir[row][Stick_Down] == 1) return true;
    if (Net_Mode != 0) return Record_Down(row, 7);
    return Key_Down(Key_Config[1][row]);
}
