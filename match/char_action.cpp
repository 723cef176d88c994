// The dispatch point of the characters' own actions (win poses, special and gauge moves). The table is
// filled by characters/char_table.cpp; a character whose action function is not in it yet gets the
// stand-in, which ends each of its moves at once and holds its win pose for the usual time, so that a
// fight with it goes on and its match can end.
#include "match/action_internal.h"

namespace {

bool Is_Jump_Phase(int air_phase)
{
    switch (air_phase) {
    case 1: case 2: case 3: case 11: case 21: case 31: return true;
    default: return false;
    }
}

// The standard end of a move, into STAND on the ground or into the jump in the air.
void End_Own_Move(int row)
{
    Player_Slot& p = Player[row];
    p.Attack_Flag = 0;
    p.Cancel_Lock = 0;
    p.Action_Lock = 0;
    Reset_Motion(p);
    p.Hit_State = 0;
    Clear_Hit_Flags(p);
    // Whatever the move's start switched on for its own frames ends with it.
    p.Super_Flash = 0;
    Clear_Action_Flags(row);
    if (p.Air_Phase <= 0) {
        p.Action = STAND;
        return;
    }
    if (!Is_Jump_Phase(p.Air_Phase)) {
        p.Vert_Speed = 10.0f;
        p.Air_Phase = 21;
    }
    const bool rising = p.Air_Phase < 10;
    p.Action = JUMP;
    p.Air_Motion_Phase = rising ? 0 : 1;
    p.Motion_Pos = rising ? 0.0f : 1.0f;
}

// The win pose held 1500 ms, then reported done.
void Hold_Win_Pose(Player_Slot& p)
{
    switch (p.Motion_Phase) {
    case 0:
        p.Win_Pose_Timer = Ms_To_Frame(1500);
        p.Motion_Phase = 1;
        break;
    case 1:
        p.Win_Pose_Timer -= 1;
        if (p.Win_Pose_Timer < 0) {
            p.Win_Pose_State = 3;
            p.Motion_Phase = 2;
        }
        break;
    default:
        break;
    }
}

int Stand_In_Action(int row)
{
    Player_Slot& p = Player[row];
    if (p.Action == WIN_0 || p.Action == WIN_1) {
        Hold_Win_Pose(p);
    } else if (p.Action >= SP_1 && p.Action <= O_D_8 && p.Action != BURST) {
        End_Own_Move(row);
    }
    return 1;
}

} // namespace

int Char_Action(int character, int row)
{
    // Numbers outside the roster reach no function; the action stays and asks again next frame.
    if (static_cast<unsigned>(character) > 44u) return 1;
    // Character 35 has no actions of its own: its entry stays empty, so its moves end and its win pose
    // is held as the stand-in does it.
    const Char_Action_Fn own = Char_Action_Table[character];
    return own ? own(row) : Stand_In_Action(row);
}
