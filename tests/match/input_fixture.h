// Scripted fight input for the input tests: a fight in memory (fight_fixture.h) whose two players are
// driven frame by frame from Script_Input.
#pragma once

#include "fight_fixture.h"

#include "shell/settings.h"

#include <cstring>
#include <string>

namespace input {

// Attack record of a character and action, writable.
inline Attack_Data_Record& Row(int char_no, int action)
{
    return Attack_Data[char_no][action - Attack_Row_Base];
}

// Holds a screen direction in numpad notation on the row's direction keys (5 lets them all go).
inline void Hold(int row, int numpad)
{
    int* key = Script_Input[row].Key;
    key[Stick_Up] = numpad >= 7;
    key[Stick_Down] = numpad <= 3;
    key[Stick_Left] = numpad % 3 == 1;
    key[Stick_Right] = numpad % 3 == 0;
}

inline void Button(int row, int button, bool down)
{
    Script_Input[row].Key[4 + button] = down;
}

// One frame of the fight input alone.
inline void Frame()
{
    Key_Battle();
}

// The fight input, then pass 0 of the command input, as the fight frame runs them.
inline void Command_Frame()
{
    Key_Battle();
    Player_Command_Input(0);
}

// Holds each direction of a numpad string for one frame, e.g. "236".
inline void Enter(int row, const std::string& dirs)
{
    for (char c : dirs) {
        Hold(row, c - '0');
        Frame();
    }
}

// The same motion as the player facing the other way sees it.
inline std::string Mirror(const std::string& dirs)
{
    std::string out = dirs;
    for (char& c : out) {
        switch (c) {
        case '1': c = '3'; break;
        case '3': c = '1'; break;
        case '4': c = '6'; break;
        case '6': c = '4'; break;
        case '7': c = '9'; break;
        case '9': c = '7'; break;
        default: break;
        }
    }
    return out;
}

// Fight in memory, every input latch and work value cleared, both rows human, the input scripted.
class Input_Test : public fight::Fight_Test {
protected:
    void SetUp() override
    {
        Fight_Test::SetUp();
        Input_Scripted = 1;
        Net_Mode = 0;
        Game_Mode = 1;
        Difficulty = 2;
        Cpu_Flag[0] = Cpu_Flag[1] = 0;
        Hit_Stop = 0;
        std::memset(Script_Input, 0, sizeof Script_Input);
        std::memset(Stick_Dir, 0, sizeof Stick_Dir);
        std::memset(Button_Hold, 0, sizeof Button_Hold);
        std::memset(Hist_Idle_Timer, 0, sizeof Hist_Idle_Timer);
        std::memset(Hist_Repeat_Flag, 0, sizeof Hist_Repeat_Flag);
        std::memset(Hist_Repeat_Timer, 0, sizeof Hist_Repeat_Timer);
        std::memset(Train_Dirs, 0, sizeof Train_Dirs);
        std::memset(Cpu_Escape_Tried, 0, sizeof Cpu_Escape_Tried);
        for (Attack_Data_Record& r : Attack_Data[0]) r = Attack_Data_Record{};
        Player[0].Air_Jumps = Player[1].Air_Jumps = 2;
        Player[0].Air_Dashes = Player[1].Air_Dashes = 1;
    }
    void TearDown() override
    {
        Input_Scripted = 0;
        Net_Mode = 0;
        Fight_Test::TearDown();
    }
};

} // namespace input
