// Terms the command input and the movement input share.
#pragma once

#include "match/action_internal.h"

// Throw_Lock, Avoid_Flag, Down_Flag and Invuln_Flag off: a row leaving a throw, an evasion or a floor
// bounce by its own command.
inline void Clear_Evade_Flags(Player_Slot& p)
{
    p.Throw_Lock = 0;
    p.Avoid_Flag = 0;
    p.Down_Flag = 0;
    p.Invuln_Flag = 0;
}

// The press-once latches of the four fight buttons, set so that a held button must be released first.
inline void Set_Button_Latches(int row)
{
    for (int n = 0; n < 4; ++n) Button_Latch[n][row] = 1;
}

// The up step: a jump from the ground (through the crouch before it) or a jump in the air.
void Jump(int row);
