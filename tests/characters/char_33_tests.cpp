// Character 33's moves: the counter stances that stand, run out or dash through with their counter
// once the contact stage has put them into phase 3, and the gauge move's two large projectiles; and
// each started from its command in both facings.
#include "command_cases.h"
#include "move_fixture.h"

#include "../match/input_fixture.h"

#include <cmath>
#include <numbers>

namespace {

using moves::Clock;
using moves::Move_Test;

// Turns the scene around for facing -1 and leaves the fixture's own placement for 1. Facing and
// Yaw have to change together: the shots are checked against the facing, the dash against the yaw.
// Call it after SetUp, which would undo it, and before Start.
void Face(Player_Slot& p, int facing)
{
    if (facing == 1) return;
    p.Pos_X = 500;
    p.Facing = -1;
    p.Yaw = fight::Face_Left;
    Player[1].Pos_X = -2000;
}

// A stance left alone stands 14 frames at 1.0, then winds back to 0 and ends on the floor.
TEST_F(Move_Test, c33_a_stance_left_alone_stands_fourteen_frames_and_winds_back)
{
    for (int action : {SP_1, SP_2}) {
        SetUp();
        Player_Slot& p = Player[0];
        Start(33, action);
        // Given a value other than 0 so that the 0 at the end shows the move has reset it.
        p.Air_Phase = 3;
        Clock clock;
        // The model steps first, so on its crossing the loop ends before the matching frame has
        // run; the single Frame after the loop makes up for it.
        while (!clock.Advance({0.04f, 0.05f, 1.0f, 0})) {
            Frame();
            EXPECT_EQ(p.Motion_Pos, clock.t);
        }
        Frame();
        ASSERT_EQ(p.Motion_Phase, 1);
        EXPECT_EQ(Stance_Left_33[0], 14);
        int stood = 0;
        // The cap only keeps a stance that never ends from hanging the test; the count of 14 is
        // checked afterwards.
        while (p.Motion_Phase == 1 && stood < 100) {
            Frame();
            ++stood;
            EXPECT_EQ(p.Motion_Pos, 1.0f);
            EXPECT_EQ(p.Hit_State, 1); // the stance never hits
        }
        EXPECT_EQ(stood, 14) << action;
        // The way back gains 0.0001 of speed per frame on top of the fixed 0.04. About 0.012 is
        // left after 24 frames, and the 25th goes below 0 and ends the stance.
        float t = 1.0f, v = 0;
        while (true) {
            t = t - 0.04f + v;
            v -= 0.0001f;
            Frame();
            // The frame that reaches 0 has already left the stance, so its clock is not compared.
            if (t <= 0) break;
            ASSERT_EQ(p.Action, action);
            EXPECT_EQ(p.Motion_Pos, t);
        }
        EXPECT_EQ(p.Action, STAND);
        EXPECT_EQ(p.Air_Phase, 0);
    }
}

// The counter as the contact stage starts it (invulnerable, phase 3 at 1.0): the dash with its trail,
// the window, the jolt at 3.0, then phase 4 ends the invulnerability and the move at 4.0.
TEST_F(Move_Test, c33_the_counter_dashes_through_with_its_trail_and_ends_the_invulnerability)
{
    for (int facing : {1, -1}) {
        for (int action : {SP_1, SP_2}) {
            SetUp();
            Player_Slot& p = Player[0];
            Face(p, facing);
            // Placed far ahead on the side the fighter looks to, replacing the position Face gave.
            Player[1].Pos_X = facing * 4000.0f;
            Start(33, action);
            // One ordinary frame runs before the counter's state is written over the stance by
            // hand.
            Frame();
            p.Invuln_Flag = 1;
            p.Hit_Mark = 1;
            p.Motion_Speed = 0;
            p.Motion_Pos = 1.0f;
            p.Motion_Phase = 3;
            const Attack_Data_Record& r = Attack_Row(33, action);
            // Starts at 1.0 with no speed, matching the Motion_Pos and Motion_Speed written above;
            // a speed left from the stance would put the two clocks out of step.
            Clock clock{1.0f, 0};
            float x = p.Pos_X;
            int hit = 1, frames = 0;
            bool crossed = false;
            while (!crossed) {
                ASSERT_LT(++frames, 200);
                // Cleared before every frame, so that the value read afterwards comes from that
                // frame alone: 1 on the crossing, 0 on all others.
                Camera_Jolt = 0;
                crossed = clock.Advance({0.08f, 0.07f, 3.0f, 0});
                x += std::sin(-p.Yaw) * 120;
                bool armed_now = false;
                // Arms once inside the window, ends included, and goes to 0 only after the close.
                // The frame that arms must also clear the Hit_Mark left by the contact.
                if (clock.t >= r.Open_1 && clock.t <= r.Close_1 && hit == 1) hit = 2, armed_now = true;
                else if (hit == 2 && clock.t > r.Close_1) hit = 0;
                Frame();
                EXPECT_EQ(p.Motion_Pos, clock.t);
                EXPECT_EQ(p.Motion_Phase, crossed ? 4 : 3);
                EXPECT_EQ(p.Pos_X, x) << frames;
                EXPECT_EQ(p.Hit_State, hit) << frames;
                // Still set on the crossing frame; it is the first frame of phase 4 that takes it
                // away.
                EXPECT_EQ(p.Invuln_Flag, 1);
                if (armed_now) {
                    EXPECT_EQ(p.Hit_Mark, 0);
                }
                EXPECT_EQ(p.Trail_Mode, 1);
                EXPECT_EQ(p.Trail_Step, 3.0f);
                EXPECT_EQ(p.Trail_Bone, 22);
                EXPECT_EQ(p.Trail_Tex_Angle, std::numbers::pi_v<float>);
                // Unlike the invulnerability, this flag already drops on the crossing frame.
                EXPECT_EQ(p.Pass_Flag, crossed ? 0 : 1);
                EXPECT_EQ(Camera_Jolt, crossed ? 1 : 0);
                if (hit == 2) {
                    EXPECT_EQ(p.Att_Damage, r.Damage);
                }
            }
            while (true) {
                ASSERT_LT(++frames, 2000);
                const bool ended = clock.Advance({0, 0.001f, 4.0f, 0});
                Frame();
                EXPECT_EQ(p.Invuln_Flag, 0);
                EXPECT_EQ(p.Hit_Mark, 0);
                EXPECT_EQ(p.Hit_State, 0);
                // The last frame still has its flags checked, but not its clock or phase, as the
                // move is over by then.
                if (ended) break;
                EXPECT_EQ(p.Motion_Pos, clock.t);
                EXPECT_EQ(p.Motion_Phase, 4);
            }
            EXPECT_EQ(p.Action, STAND);
            EXPECT_EQ(p.Air_Phase, 0);
        }
    }
}

TEST_F(Move_Test, c33_the_gauge_move_fires_two_large_shots_one_after_the_other)
{
    // phase is the one whose crossing fires the shot and slot its place in the pool. The gauge
    // value is compared with the shot's Damage, the damage value with its Chip.
    struct Fired {
        int phase, slot;
        float gauge, damage;
    } const fired[] = {{0, 0, 60, 10}, {1, 1, 70, 20}};
    const moves::Phase phases[] = {{0.04f, 0.04f, 1.0f, 0}, {0.04f, 0.04f, 3.0f, 0}, {0.005f, 0.001f, 4.0f, 0}};
    for (int facing : {1, -1}) {
        SetUp();
        Player_Slot& p = Player[0];
        Face(p, facing);
        p.Pos_Z = 8;
        Shot_Pool[0][0].Angle = Shot_Pool[0][1].Angle = 11; // not written: kept
        Start(33, O_D_1);
        Clock clock;
        for (int i = 0; i < 3; ++i) {
            bool crossed = false;
            while (!crossed) {
                crossed = clock.Advance(phases[i]);
                // Raised before every frame, so that the 0 on a firing frame must have been
                // written by that frame.
                p.Super_Flash = 1;
                Frame();
                if (crossed && i == 2) break;
                EXPECT_EQ(p.Motion_Pos, clock.t);
                EXPECT_EQ(p.Motion_Phase, crossed ? i + 1 : i);
                for (const Fired& f : fired) {
                    // A shot is out from its crossing frame on, so the second slot has to stay
                    // empty while the first shot is already flying.
                    const bool out = i > f.phase || (i == f.phase && crossed);
                    const Shot_Object& s = Shot_Pool[0][f.slot];
                    ASSERT_EQ(s.Shot_State, out ? 1 : 0) << i;
                    if (!(crossed && i == f.phase)) continue;
                    EXPECT_EQ(p.Super_Flash, 0);
                    EXPECT_EQ(p.Hit_State, 0);
                    EXPECT_EQ(s.Shooter, 33);
                    EXPECT_EQ(s.Dir, facing);
                    // 200 ahead on the side faced: turned left at 500, the shot starts at 300.
                    EXPECT_EQ(s.Shot_X, p.Pos_X + facing * 200.0f);
                    EXPECT_EQ(s.Shot_Y, 630.0f);
                    EXPECT_EQ(s.Shot_Z, 8.0f);
                    EXPECT_EQ(s.Shot_Fade, 10.0f);
                    EXPECT_EQ(s.Shot_Pulse, 0.0f);
                    EXPECT_EQ(s.Shot_Growth, 7.0f);
                    EXPECT_EQ(s.Half_W, 500.0f);
                    EXPECT_EQ(s.Half_H, 800.0f);
                    EXPECT_EQ(s.Speed, 100.0f);
                    EXPECT_EQ(s.Guard, 2);
                    EXPECT_EQ(s.Launch, 1);
                    EXPECT_EQ(s.Hit_Stop_Ms, 300);
                    EXPECT_EQ(s.Aura, 0);
                    EXPECT_EQ(s.Knock, 2.4f);
                    EXPECT_EQ(s.Clash_Kind, 1);
                    EXPECT_EQ(s.No_Gauge, 1);
                    EXPECT_EQ(s.Straight, 1);
                    EXPECT_EQ(s.Damage, f.gauge);
                    EXPECT_EQ(s.Chip, f.damage);
                    EXPECT_EQ(s.Angle, 11.0f);
                }
            }
        }
        EXPECT_EQ(p.Action, STAND);
    }
}

TEST_F(Move_Test, c33_every_move_starts_from_its_command_in_both_facings)
{
    // The two stances share their motion and are told apart by the number after it.
    const std::vector<moves::Command_Case> cases = {
        {SP_1, "214", 0, false}, {SP_2, "214", 1, false}, {O_D_1, "64123", 2, false}};
    moves::Expect_Commands_Start(33, cases, [this] { SetUp(); });
}

} // namespace
