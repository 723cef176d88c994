// Character 9's moves: the body shots and the second shot from a ready trap, the trap's preview and
// placing, the rocking rush; and each started from its command in both facings.
#include "command_cases.h"
#include "move_fixture.h"
#include "phase_play.h"

#include "../match/input_fixture.h"

#include <cmath>
#include <string>

namespace {

using moves::Clock;
using moves::Move_Test;
using moves::Phase;

// The fighters start 7400 units apart so that no move here carries one into the other: the
// longest, the rocking rush, covers 25 × 100 = 2500 during its rocking alone, and its X is
// compared exactly on each frame. Tests that loop over cases call SetUp again by hand to start
// each case afresh.
class C09 : public Move_Test {
protected:
    void SetUp() override
    {
        Move_Test::SetUp();
        Player[0].Pos_X = -3500;
        Player[1].Pos_X = 3900;
    }
    // Mirrors the starting layout for the other facing. It has to follow SetUp, which puts Player
    // 0 back at -3500, and come before Start.
    void Face_Left_Side()
    {
        Player_Slot& p = Player[0];
        p.Pos_X = 3500;
        p.Facing = -1;
        p.Yaw = fight::Face_Left;
        Player[1].Pos_X = -3900;
    }
    // X part of one unit of forward travel, taken from the current yaw, so the same expression
    // serves either facing.
    static float Ahead() { return std::sin(-Player[0].Yaw); }
};

// Checks the fields that the body shots, the second shots, the preview and the placed trap have in
// common. Position, half sizes and state differ between them and stay with the caller. Dir is
// compared with the facing at the moment of the call.
void Expect_Ring(const Shot_Object& s, float damage, float chip, int straight)
{
    EXPECT_EQ(s.Shooter, 9);
    EXPECT_EQ(s.Dir, Player[0].Facing);
    EXPECT_EQ(s.Shot_Fade, 1.0f);
    EXPECT_EQ(s.Shot_Pulse, 0.0f);
    EXPECT_EQ(s.Shot_Growth, 4.0f);
    EXPECT_EQ(s.Speed, 0.0f);
    EXPECT_EQ(s.Guard, 2);
    EXPECT_EQ(s.Damage, damage);
    EXPECT_EQ(s.Chip, chip);
    EXPECT_EQ(s.Launch, 1);
    EXPECT_EQ(s.Hit_Stop_Ms, 100);
    EXPECT_EQ(s.Aura, 0);
    EXPECT_EQ(s.Aura_Type, 2);
    EXPECT_EQ(s.Knock, 1.8f);
    EXPECT_EQ(s.Straight, straight);
}

// The body shot leaves on the crossing; on the return's first frame a trap that has rolled out its turns
// (state -1, limit below its count) fires a second ring from where it lies, and no other trap does.
TEST_F(C09, body_shots_fire_and_a_ready_trap_adds_its_own_on_the_returns_first_frame)
{
    struct Case {
        int action, button;
        int trap_state, limit, count;
        // True only when the state is -1 and limit < count: 1 < 2 fires, while 2 and 2 does not.
        // The -2 row also has its limit below its count (-1 < 0) but is only a preview, so its
        // state alone must hold it back; the rows in states 0 and 1 test the same.
        bool fires;
    } const cases[] = {
        {SP_1, 2, -1, 1, 2, true},  {SP_2, 0, -1, 3, 4, true},  {SP_1, 2, -1, 2, 2, false},
        {SP_2, 0, -2, -1, 0, false}, {SP_1, 2, 0, 0, 1, false}, {SP_2, 0, 1, 0, 1, false},
    };
    for (const Case& c : cases) {
        for (int facing : {1, -1}) {
            SetUp();
            if (facing == -1) Face_Left_Side();
            Player_Slot& p = Player[0];
            const bool tall = c.action == SP_2;
            p.Pos_Z = 6;
            // The bone sits 10 to the right of the player in both facings, and the shot is
            // expected at exactly that X, so the offset must not be mirrored.
            Bone_World[0][0].m[3][0] = p.Pos_X + 10;
            Bone_World[0][0].m[3][1] = 450;
            Shot_Object& trap = Shot_Pool[0][2];
            trap.Shot_State = c.trap_state;
            trap.Shot_Count_Max = c.limit;
            trap.Shot_Count = c.count;
            trap.Shot_X = p.Pos_X + 1200.0f * static_cast<float>(facing);
            trap.Shot_Y = 280;
            Start(9, c.action, c.button);
            const Phase first{0.04f, tall ? 0.02f : 0.005f, 1.0f, 0};
            moves::Clock clock;
            // Advance runs before Frame, so the loop ends with the clock already across the bound
            // and the game one frame behind. The Frame after the loop plays the crossing.
            while (!clock.Advance(first)) {
                Frame();
                ASSERT_EQ(p.Motion_Phase, 0);
            }
            Frame();
            ASSERT_EQ(p.Motion_Phase, 1);
            EXPECT_EQ(p.Hit_State, 0);
            // The pool slot depends on the move: 0 for the SP_1 shot and 1 for SP_2, 2 for the
            // trap, 3 and 4 for the second shots of SP_1 and SP_2. Each can therefore be checked
            // without disturbing the others.
            const Shot_Object& s = Shot_Pool[0][tall ? 1 : 0];
            EXPECT_EQ(s.Shot_State, 1);
            EXPECT_EQ(s.Shot_X, p.Pos_X + 10);
            EXPECT_EQ(s.Shot_Y, 450.0f);
            EXPECT_EQ(s.Shot_Z, 6.0f);
            EXPECT_EQ(s.Half_W, 0.0f);
            EXPECT_EQ(s.Half_H, tall ? 300.0f : 0.0f);
            Expect_Ring(s, 35, 3, 1);
            const Shot_Object& second = Shot_Pool[0][tall ? 4 : 3];
            // Still empty on the crossing frame; the trap is asked only by the Frame that follows.
            EXPECT_EQ(second.Shot_State, 0);
            Frame();
            if (c.fires) {
                EXPECT_EQ(second.Shot_State, 1);
                EXPECT_EQ(second.Shot_X, trap.Shot_X);
                EXPECT_EQ(second.Shot_Y, 280.0f);
                EXPECT_EQ(second.Shot_Z, 0.0f);
                EXPECT_EQ(second.Half_W, 0.0f);
                EXPECT_EQ(second.Half_H, tall ? 300.0f : 0.0f);
                Expect_Ring(second, 25, 2, 0);
            } else {
                EXPECT_EQ(second.Shot_State, 0);
            }
            // Only the first frame of the return asks: a trap that gets ready later adds nothing.
            Shot_Pool[0][tall ? 4 : 3].Shot_State = 0;
            // Makes the trap ready (state -1, 0 < 5) whatever the case began with, so a later
            // check of it would show up as a refilled second slot.
            trap.Shot_State = -1;
            trap.Shot_Count_Max = 0;
            trap.Shot_Count = 5;
            // The model takes over the game's position and speed after the return's first frame
            // instead of assuming them.
            float t = p.Motion_Pos, v = p.Motion_Speed;
            const float decel = tall ? 0.002f : 0.001f;
            int frames = 0;
            while (true) {
                // The old speed is applied before it is lowered, and the order matters because
                // positions are compared exactly. For SP_1, t = 0.995 with v = -0.001 gives 0.989,
                // then v becomes -0.002.
                t = t - 0.005f + v;
                v -= decel;
                Frame();
                ASSERT_LT(++frames, 2000);
                EXPECT_EQ(second.Shot_State, 0);
                // Leaves before the position check, since on this frame the move ends and the
                // player is back in STAND.
                if (t <= 0) break;
                ASSERT_EQ(p.Motion_Pos, t);
            }
            EXPECT_EQ(p.Action, STAND);
            Bone_World[0][0] = host::mat4{};
        }
    }
}

// While charging, each frame whose clock lies in [1.0, 2.0] writes the preview at the hand (state -2);
// phase 1 runs on in the crossing frame and places the trap (state -1) with its turns by variant.
TEST_F(C09, the_trap_shows_its_preview_while_charging_then_is_placed_with_its_turns)
{
    struct Case {
        int action, button, turns;
    } const cases[] = {{SP_3, 0, 1}, {SP_4, 1, 2}, {SP_5, 2, 3}};
    for (const Case& c : cases) {
        for (int facing : {1, -1}) {
            SetUp();
            if (facing == -1) Face_Left_Side();
            Player_Slot& p = Player[0];
            const float f = static_cast<float>(facing);
            p.Pos_Z = 4;
            Bone_World[0][8].m[3][0] = p.Pos_X + 30;
            Bone_World[0][8].m[3][1] = 800;
            Shot_Object& s = Shot_Pool[0][2];
            s.Shot_Count = 9; // left by an earlier trap: overwritten
            Start(9, c.action, c.button);
            float t = 0;
            int previews = 0, frames = 0;
            while (true) {
                // A constant step with no acceleration: frame 12 is near 0.96, frame 13 near 1.04,
                // and frame 38 passes 3.0 and is clamped to it.
                t += 0.08f;
                const bool crossed = t >= 3.0f;
                if (crossed) t = 3.0f;
                // The moving hand: the preview follows it frame by frame.
                Bone_World[0][8].m[3][1] = 800.0f + static_cast<float>(frames);
                Frame();
                ASSERT_LT(++frames, 100);
                if (crossed) break;
                ASSERT_EQ(p.Motion_Pos, t);
                if (t >= 1.0f && t <= 2.0f) {
                    ++previews;
                    EXPECT_EQ(s.Shot_State, -2);
                    // The 100 forward turns with the facing, but the bone's own offset of 30 does
                    // not.
                    EXPECT_EQ(s.Shot_X, p.Pos_X + 30 + 100.0f * f);
                    // frames was already raised after Frame, so frames - 1 gives back the height
                    // the hand had when this frame ran.
                    EXPECT_EQ(s.Shot_Y, 800.0f + static_cast<float>(frames - 1) - 330.0f);
                    EXPECT_EQ(s.Shot_Z, 4.0f);
                    EXPECT_EQ(s.Shot_Count_Max, -1);
                    EXPECT_EQ(s.Shot_Count, 0);
                    EXPECT_EQ(s.Angle, 0.0f);
                    EXPECT_EQ(s.Half_W, 0.0f);
                    EXPECT_EQ(s.Half_H, 0.0f);
                    Expect_Ring(s, 35, 3, 0);
                } else if (t < 1.0f) {
                    EXPECT_EQ(s.Shot_State, 0);
                }
            }
            // Frames 13 to 24 lie inside the window. Frame 25 lands so close to 2.0 that float
            // rounding decides it, hence a lower limit and not an exact count.
            EXPECT_GT(previews, 10);
            EXPECT_EQ(p.Motion_Phase, 1);
            // The 0.04 is phase 1's first step, taken in the same frame that clamped the clock to
            // 3.0. The model below is seeded from the player because that step is already spent.
            EXPECT_EQ(p.Motion_Pos, 3.0f + 0.04f);
            Clock clock{p.Motion_Pos, p.Motion_Speed};
            while (!clock.Advance({0.04f, 0.05f, 4.0f, 0})) {
                Frame();
                ASSERT_EQ(s.Shot_State, -2);
            }
            Frame();
            EXPECT_EQ(p.Motion_Phase, 2);
            EXPECT_EQ(p.Hit_State, 0);
            EXPECT_EQ(s.Shot_State, -1);
            // The placed trap drops the preview's 100 forward and lies at a fixed height of 280,
            // however high the hand is.
            EXPECT_EQ(s.Shot_X, p.Pos_X + 30);
            EXPECT_EQ(s.Shot_Y, 280.0f);
            EXPECT_EQ(s.Shot_Count_Max, c.turns);
            EXPECT_EQ(s.Shot_Count, 0);
            Expect_Ring(s, 35, 3, 0);
            const int rest = moves::Frames_To({0.005f, 0.001f, 5.0f, 0}, 4.0f, 0);
            // Starts at 1 so that rest - 1 frames pass inside the move and the Frame after the
            // loop is the one that ends it.
            for (int n = 1; n < rest; ++n) {
                Frame();
                ASSERT_EQ(p.Action, c.action);
            }
            Frame();
            EXPECT_EQ(p.Action, STAND);
            Bone_World[0][8] = host::mat4{};
        }
    }
}

// O_D_1 rocks four frames forward and four back, re-arming its hit and bursting at every turn; the
// count runs out on the 25th rocking frame, the first of a forward swing, and the rush returns.
TEST_F(C09, the_rocking_rush_turns_every_four_frames_and_stops_after_25)
{
    Player_Slot& p = Player[0];
    Start(9, O_D_1, 2);
    // Values unrelated to the player's position, so the burst can match them only by reading the
    // bone.
    Bone_World[0][0].m[3][0] = 123;
    Bone_World[0][0].m[3][1] = 456;
    moves::Play({{0.05f, 0.01f, 1.0f, 20}}, 0, [](int, bool) {});
    Shot_Object& burst = Shot_Pool[0][0];
    EXPECT_EQ(burst.Shot_State, 100);
    EXPECT_EQ(burst.Shot_X, 123.0f);
    EXPECT_EQ(burst.Shot_Y, 456.0f);
    EXPECT_EQ(burst.Shooter, 9);
    EXPECT_EQ(Rock_Frames_09[0], 5);
    EXPECT_EQ(Rock_Ticks_09[0], 5);
    EXPECT_EQ(p.Hit_State, 1);
    float t = 1.0f, v = 0, x = p.Pos_X;
    int phase = 1, frames = 0;
    std::vector<int> bursts, arms;
    while (phase != 3) {
        ASSERT_LT(frames, 40);
        // frames counts those already played, so frames + 1 is the one about to run.
        const bool stops = frames + 1 == 25;
        if (phase == 1) {
            if (stops) {
                t = 1.0f;
                v = 0;
            }
            // Forward from 1.0 the clock reads 1.2, 1.475, 1.825, then 2.25 clamped to 2.0. Back
            // it reads 1.8, 1.525, 1.175, then 0.75 clamped to 1.0. That makes four frames each
            // way and eight per cycle.
            t = t + v + 0.2f;
            v += 0.075f;
            if (t >= 2.0f) {
                t = 2.0f;
                v = 0;
                phase = 2;
            }
        } else {
            t = t - 0.2f + v;
            v -= 0.075f;
            if (t <= 1.0f) {
                t = 1.0f;
                v = 0;
                phase = 1;
            }
        }
        // Set after the swing step because frame 25 still moves the clock, from 1.0 to 1.2, before
        // the phase reads 3.
        if (stops) phase = 3;
        // The body travels forward on backward swings too; only the pose rocks.
        x += Ahead() * 100;
        // Cleared before each frame so that a state of 100 afterwards can only come from a burst
        // in that frame.
        burst.Shot_State = 0;
        Frame();
        ++frames;
        EXPECT_EQ(p.Motion_Pos, t) << frames;
        EXPECT_EQ(p.Motion_Phase, phase) << frames;
        EXPECT_EQ(p.Pos_X, x) << frames;
        EXPECT_EQ(p.Super_Flash, 0);
        if (burst.Shot_State == 100) bursts.push_back(frames);
        if (p.Hit_State == 2) arms.push_back(frames);
        // A landed hit (contact) holds until the next turn re-arms it.
        p.Hit_State = 3;
    }
    EXPECT_EQ(frames, 25);
    // Bursts come where the clock returns to 1.0 and on the stopping frame; the far ends at frames
    // 4, 12 and 20 give none.
    EXPECT_EQ(bursts, (std::vector<int>{8, 16, 24, 25}));
    // Frame 1 is here because the first phase left Hit_State at 1, waiting to become active; the
    // others are re-armings after the test's contact state of 3.
    EXPECT_EQ(arms, (std::vector<int>{1, 8, 16, 24, 25}));
    while (p.Action == O_D_1) {
        Frame();
        ASSERT_LT(++frames, 400);
    }
    EXPECT_EQ(p.Action, STAND);
    Bone_World[0][0] = host::mat4{};
}

TEST_F(C09, every_move_starts_from_its_command_in_both_facings)
{
    const std::vector<moves::Command_Case> cases = {
        {SP_1, "236", 2, false}, {SP_2, "236", 0, false},  {SP_3, "214", 0, false},
        {SP_4, "214", 1, false}, {SP_5, "214", 2, false},  {O_D_1, "64123", 2, false},
    };
    // Hands over this fixture's own SetUp, so the helper can reset to the wide spacing. SP_1 and
    // SP_2 share one motion, as do SP_3 to SP_5, and only the button tells them apart.
    moves::Expect_Commands_Start(9, cases, [this] { SetUp(); });
}

} // namespace
