// Moves started from their commands through the fight's own input, in both facings: the table each
// character's test gives, played on a fresh fight for every case and facing.
#pragma once

#include "../match/input_fixture.h"
#include "match/match.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace moves {

struct Command_Case {
    int action;
    std::string motion; // as seen facing +x
    int button;
    bool air;
};

// `reset` sets the fight up afresh (the fixture's SetUp); both rows play `char_no`, row 0 with a full
// gauge, in the air at height 600 where the case says.
template <typename Reset>
void Expect_Commands_Start(int char_no, const std::vector<Command_Case>& cases, Reset reset)
{
    for (const Command_Case& c : cases) {
        for (int facing : {1, -1}) {
            reset();
            Game_Mode = 1;
            Hit_Stop = 0;
            std::memset(Hist_Idle_Timer, 0, sizeof Hist_Idle_Timer);
            std::memset(Hist_Repeat_Flag, 0, sizeof Hist_Repeat_Flag);
            std::memset(Hist_Repeat_Timer, 0, sizeof Hist_Repeat_Timer);
            Player_Slot& p = Player[0];
            p.Char_No = p.Table_Char = Player[1].Char_No = Player[1].Table_Char = char_no;
            p.Gauge = 100;
            if (facing == -1) {
                p.Pos_X = 500;
                p.Facing = -1;
                p.Yaw = fight::Face_Left;
                Player[1].Pos_X = -500;
                Player[1].Facing = 1;
                Player[1].Yaw = fight::Face_Right;
            }
            if (c.air) {
                p.Air_Phase = 21;
                p.Pos_Y = 600;
            }
            input::Enter(0, facing == 1 ? c.motion : input::Mirror(c.motion));
            input::Button(0, c.button, true);
            input::Command_Frame();
            EXPECT_EQ(p.Action, c.action) << c.action << " facing " << facing << " air " << c.air;
        }
    }
}

} // namespace moves
