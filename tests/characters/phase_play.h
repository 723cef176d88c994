// Plays a move's phases frame by frame against the clock of each phase, for the moves whose phases
// carry events a test looks at on the way.
#pragma once

#include "move_fixture.h"

namespace moves {

// Plays phases from the row's phase `first` on, checking the clock, the phase and the dash every frame;
// `on_frame` sees each frame with the phase index it belongs to.
template <typename On_Frame>
inline void Play(const std::vector<Phase>& phases, int first, On_Frame on_frame)
{
    Player_Slot& p = Player[0];
    Clock clock{p.Motion_Pos, p.Motion_Speed};
    float x = p.Pos_X;
    for (std::size_t i = 0; i < phases.size(); ++i) {
        bool crossed = false;
        for (int n = 1; !crossed; ++n) {
            crossed = clock.Advance(phases[i]);
            Common_Action(0);
            x += std::sin(-p.Yaw) * phases[i].dash;
            const int phase = first + static_cast<int>(i);
            ASSERT_EQ(p.Pos_X, x) << "phase " << phase << " frame " << n;
            ASSERT_EQ(p.Motion_Pos, clock.t) << "phase " << phase << " frame " << n;
            ASSERT_EQ(p.Motion_Phase, crossed ? phase + 1 : phase) << "frame " << n;
            on_frame(phase, crossed);
            ASSERT_LT(n, 2000);
        }
    }
}

// The clock of a last phase with no step: Motion_Pos += Motion_Speed, Motion_Speed += accel, to the end.
inline int Frames_Of_Rest(float t, float accel, float end)
{
    float v = 0;
    int frames = 0;
    do {
        t += v;
        v += accel;
        ++frames;
    } while (t < end);
    return frames;
}

// Plays the move's last phase, whatever its number, from the row's clock: the clock on every frame, and
// the move ended into STAND on the frame that reaches the bound.
inline void Play_Last_Phase(const Phase& phase)
{
    Player_Slot& p = Player[0];
    const int action = p.Action, number = p.Motion_Phase;
    Clock clock{p.Motion_Pos, p.Motion_Speed};
    for (int n = 1; !clock.Advance(phase); ++n) {
        Common_Action(0);
        ASSERT_EQ(p.Action, action) << "frame " << n;
        ASSERT_EQ(p.Motion_Phase, number) << "frame " << n;
        ASSERT_EQ(p.Motion_Pos, clock.t) << "frame " << n;
        ASSERT_LT(n, 2000);
    }
    Common_Action(0);
    EXPECT_EQ(p.Action, STAND);
}

} // namespace moves
