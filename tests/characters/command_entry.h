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

// Row 0 as `char_no` facing the opponent on the given side (+1: the opponent to its right), with the
// gauge and stocks a move may ask for and no input held or remembered.
inline void Face_For_Entry(int char_no, int facing)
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
}

// The fight input reading row 0's keys, then the command input acting on them.
inline void Input_Frame()
{
    Key_Battle();
    Player_Command_Input(0);
}

// Enters `dirs` (written for a player facing right) one direction a frame, running `between` after each,
// then presses `button` with the last direction still held; the action row 0 is then in.
template <typename Between>
int Enter_Command(const std::string& dirs, int button, int facing, Between between)
{
    for (char c : facing == 1 ? dirs : Mirrored(dirs)) {
        Hold_Numpad(0, c - '0');
        Input_Frame();
        between();
    }
    Script_Input[0].Key[4 + button] = 1;
    Input_Frame();
    return Player[0].Action;
}

// The move entered on the ground: the action it is then in.
inline int Enter_Move(int char_no, const std::string& dirs, int button, int facing)
{
    Face_For_Entry(char_no, facing);
    return Enter_Command(dirs, button, facing, [] {});
}

// The move entered in a jump: up is held on the ground until the jump's crouch has ended and row 0 is in
// JUMP in the air, then the motion and the button follow while it flies. Between input frames the row's
// action and flight run as the fight frame runs them, so the crouch ends and the body rises. The action
// it is then in (the crouch or the ground action when the jump never left the ground).
inline int Enter_Air_Move(int char_no, const std::string& dirs, int button, int facing)
{
    Face_For_Entry(char_no, facing);
    Player_Slot& p = Player[0];
    p.Air_Jumps = 2; // what the fight frame gives a row standing on the ground
    const auto act_and_fly = [] {
        Common_Action(0);
        Jump_Physics(0);
    };
    const auto flying = [&p] { return p.Action == JUMP && p.Air_Phase > 0 && p.Pos_Y > 0; };
    Hold_Numpad(0, 8);
    for (int frame = 0; frame < 10 && !flying(); ++frame) {
        Input_Frame();
        act_and_fly();
    }
    if (!flying()) return p.Action;
    return Enter_Command(dirs, button, facing, act_and_fly);
}

} // namespace moves
