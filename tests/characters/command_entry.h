// A character's move entered as a player enters it: the motion on the direction keys, one direction a
// frame, then the button, through the fight input and the command input as the fight frame runs them.
#pragma once

#include "match/match.h"
#include "shell/settings.h"

#include <cstring>
#include <string>

namespace moves {

// The motion as seen on the screen by a player facing left.
inline std::string Mirrored(const std::string& dirs)
{
    std::string out = dirs;
    for (char& c : out) {
        if (c == '1' || c == '4' || c == '7')
            c = static_cast<char>(c + 2);
        else if (c == '3' || c == '6' || c == '9')
            c = static_cast<char>(c - 2);
    }
    return out;
}

inline void Hold_Numpad(int row, int numpad)
{
    int* key = Script_Input[row].Key;
    key[Stick_Up] = numpad >= 7;
    key[Stick_Down] = numpad <= 3;
    key[Stick_Left] = numpad % 3 == 1;
    key[Stick_Right] = numpad % 3 == 0;
}

// Row 0 as `char_no` faces the opponent on the given side (+1: the opponent to its right), enters
// `dirs` (written for a player facing right) and presses `button`; the action it is then in.
inline int Enter_Move(int char_no, const std::string& dirs, int button, int facing)
{
    Player_Slot& p = Player[0];
    Player_Slot& o = Player[1];
    p.Char_No = p.Table_Char = char_no;
    o.Char_No = o.Table_Char = 1;
    p.Pos_X = facing == 1 ? -400.0f : 400.0f;
    o.Pos_X = -p.Pos_X;
    p.Facing = facing;
    o.Facing = -facing;
    p.Yaw = facing == 1 ? -1.5707964f : 1.5707964f;
    o.Yaw = -p.Yaw;
    p.Gauge = 100;
    p.Stocks = 3;
    std::memset(Script_Input, 0, sizeof Script_Input);
    std::memset(Button_Hold, 0, sizeof Button_Hold);
    std::memset(Button_Latch, 0, sizeof Button_Latch);
    std::memset(p.Dir_History, 0, sizeof p.Dir_History);
    std::memset(p.Command_Flags, 0, sizeof p.Command_Flags);
    std::memset(p.Command_Timers, 0, sizeof p.Command_Timers);
    for (char c : facing == 1 ? dirs : Mirrored(dirs)) {
        Hold_Numpad(0, c - '0');
        Key_Battle();
        Player_Command_Input(0);
    }
    Script_Input[0].Key[4 + button] = 1;
    Key_Battle();
    Player_Command_Input(0);
    return p.Action;
}

} // namespace moves
