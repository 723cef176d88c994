// A character's move played frame by frame through the common action, beside a float model of the
// motion clock as the character's moves describe it.
#pragma once

#include "characters/characters.h"
#include "characters/move_framework.h"

#include "match/fight_fixture.h"
#include "shell/settings.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace moves {

// One phase of a move's clock: Motion_Pos += Motion_Speed + step, Motion_Speed += accel, up to the
// bound; `dash` is the step taken along the yaw on each of its frames.
struct Phase {
    float step, accel, bound, dash;
};

// The clock in float, frame by frame: t and v before the next frame.
struct Clock {
    float t = 0, v = 0;
    // 1 when this frame reaches the bound (t then holds it and v is 0).
    bool Advance(const Phase& p)
    {
        t = t + v + p.step;
        v = v + p.accel;
        if (t < p.bound) return false;
        t = p.bound;
        v = 0;
        return true;
    }
};

// Frames a clock starting at (t, v) needs to reach the phase's bound.
inline int Frames_To(const Phase& p, float t = 0, float v = 0)
{
    Clock c{t, v};
    int frames = 1;
    while (!c.Advance(p)) ++frames;
    return frames;
}

class Move_Test : public fight::Fight_Test {
protected:
    void SetUp() override
    {
        Fight_Test::SetUp();
        Input_Scripted = 1;
        Net_Mode = 0;
        std::memset(Script_Input, 0, sizeof Script_Input);
        std::memset(Stick_Dir, 0, sizeof Stick_Dir);
        Cpu_Flag[0] = Cpu_Flag[1] = 0;
        Round_State = 0;
        Ko_Wait = 125;
        Camera_Jolt = 0;
        for (int row = 0; row < 2; ++row)
            Move_Counter_01[row] = Lunge_Dir_02[row] = Rush_Count_02[row] = Cycle_Count_07[row] = 0;
        // The opponent stands far off, so no dash meets its body.
        Player[1].Pos_X = 2000;
    }
    void TearDown() override
    {
        Input_Scripted = 0;
        Net_Mode = 0;
        Cpu_Flag[0] = Cpu_Flag[1] = 0;
        Fight_Test::TearDown();
    }

    // Row 0 as the character, starting the action from button `kind`.
    void Start(int char_no, int action, int kind = 0)
    {
        Player_Slot& p = Player[0];
        p.Char_No = p.Table_Char = char_no;
        Player[1].Char_No = Player[1].Table_Char = char_no;
        if (action >= O_D_1) p.Gauge = 100;
        ASSERT_EQ(Start_Action(0, action, kind), 1);
    }
    // One fight frame of row 0's action.
    void Frame() { Common_Action(0); }

    // Plays the phases in order and checks the clock and the dash on every frame; returns the frames
    // each phase took. The last phase's crossing must end the move unless `ends` is false.
    std::vector<int> Play_Phases(const std::vector<Phase>& phases, bool ends = true)
    {
        Player_Slot& p = Player[0];
        std::vector<int> frames;
        Clock clock{p.Motion_Pos, p.Motion_Speed};
        float x = p.Pos_X;
        for (std::size_t i = 0; i < phases.size(); ++i) {
            int n = 0;
            bool crossed = false;
            while (!crossed) {
                crossed = clock.Advance(phases[i]);
                const int action = p.Action;
                Frame();
                ++n;
                if (phases[i].dash != 0) x += std::sin(-p.Yaw) * phases[i].dash;
                EXPECT_EQ(p.Pos_X, x) << "phase " << i << " frame " << n;
                if (ends && crossed && i + 1 == phases.size()) {
                    EXPECT_EQ(p.Action, STAND) << "phase " << i;
                    break;
                }
                EXPECT_EQ(p.Action, action);
                EXPECT_EQ(p.Motion_Pos, clock.t) << "phase " << i << " frame " << n;
                EXPECT_EQ(p.Motion_Phase, crossed ? static_cast<int>(i) + 1 : static_cast<int>(i))
                    << "phase " << i << " frame " << n;
                if (n > 2000) {
                    ADD_FAILURE() << "phase " << i << " never ends";
                    return frames;
                }
            }
            frames.push_back(n);
        }
        return frames;
    }
};

} // namespace moves
