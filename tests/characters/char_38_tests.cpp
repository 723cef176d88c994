// Character 38's moves: the rushes, strikes and the gauge move's strike pairs against a float model of
// their phases, the stances that stand, run out, counter or answer a caught shot with a beam, the
// jumping attacks, a computer row's chains, the win pose; and each move with a command from it.
#include "command_cases.h"
#include "move_fixture.h"

#include "../match/input_fixture.h"

#include <cmath>

namespace {

using moves::Clock;
using moves::Move_Test;

// How the model treats the hit during a phase. Hit1 arms it inside the first window and turns it
// off past Close_1; Below1 arms it there too, but turns it off below Open_1. Copy2 arms it inside
// the second window and leaves it on; Clear turns an active hit off; None does nothing.
enum Window { None, Hit1, Copy1, Below1, Copy2, Clear };

// One phase: a forward clock (a return with `returns`) to the bound into `next` (-1 ends the move);
// `repeats` crossings stay in the phase before `next`; the dash of each frame; the window; a jolt on
// each crossing; `rearm` makes the crossing arm the hit again; `jolts_after` jolts follow on the
// phase's first frames (the test lets each settle at once).
struct Phase_38 {
    // A forward phase adds step and the current speed, then raises the speed by accel. A returning
    // one subtracts step and lowers the speed, and its bound is reached from above.
    float step, accel, bound;
    int next;
    float dash;
    Window window;
    bool jolt = false;
    bool returns = false;
    // Further crossings come on the frames right after the first, since the clock is already at
    // the bound. The phase therefore lasts repeats - 1 frames longer and keeps dashing: SP_3 adds
    // five more dashes of 150.
    int repeats = 1;
    bool rearm = false;
    int jolts_after = 0;
};

struct Move_Case {
    int action;
    std::vector<Phase_38> phases;
    bool armour, smoke;
    int end_action; // STAND, or SIT for the crouched end
};

// Facing right is the placement the fixture already gives, so nothing changes. For the left, the
// opponent goes to the other side and Yaw is turned along with Facing, since the dashes below take
// their direction from Yaw.
void Face(Player_Slot& p, int facing)
{
    if (facing == 1) return;
    p.Pos_X = 500;
    p.Facing = -1;
    p.Yaw = fight::Face_Left;
    Player[1].Pos_X = -2000;
}

TEST_F(Move_Test, c38_rushes_strikes_and_the_double_strikes_play_their_phases_in_both_facings)
{
    const Phase_38 start{0.04f, 0.02f, 1.0f, 1, 0, None};
    // Reading SP_1: the shared start to 1.0; a dash of 80 a frame up to 2.0, with the first window
    // and a jolt on the crossing; then a return to 0, which ends the move. SP_2 and SP_10 differ
    // in their last phase: SP_2 plays back to 0, SP_10 plays on to 3.0.
    const Move_Case cases[] = {
        {SP_1, {start, {0.04f, 0.075f, 2.0f, 2, 80, Hit1, true}, {0, 0.008f, 0, -1, 0, Clear, false, true}}, true, true, STAND},
        {SP_2, {start, {0.04f, 0.055f, 2.0f, 2, 120, Hit1, true}, {0, 0.0065f, 0, -1, 0, Clear, false, true}}, true, true, STAND},
        {SP_3,
         {start, {0.04f, 0.1f, 2.0f, 2, 150, Hit1, false, false, 6},
          {0, 0.008f, 1.0f, 3, 0, Clear, false, true}, {0, 0.008f, 0, -1, 0, Clear, false, true}},
         true, true, STAND},
        {SP_9, {{0.15f, 0, 1.0f, 1, 0, None}, {0.15f, 0.0002f, 3.0f, 2, 0, Hit1}, {0.15f, 0.005f, 5.0f, -1, 0, Clear}}, false, false, SIT},
        {SP_10, {start, {0.04f, 0.055f, 2.0f, 2, 120, Hit1, true}, {0, 0.0065f, 3.0f, -1, 0, Clear}}, true, true, STAND},
        {SP_11, {{0, 0.05f, 1.0f, 1, 120, Below1, true}, {0.055f, 0.0001f, 3.0f, -1, 0, Clear, false, false, 1, false, 3}}, true, false, STAND},
        {O_D_1,
         {start, {0.04f, 0.1f, 2.0f, 2, 10, Hit1, true, false, 2},
          {0.08f, 0.02f, 3.0f, 3, 0, Clear, false, false, 1, true},
          {0.08f, 0.1f, 4.0f, 4, 10, Copy2, true, false, 2}, {0, 0.008f, 5.0f, -1, 0, Clear}},
         false, false, STAND},
    };
    for (int facing : {1, -1}) {
        for (const Move_Case& c : cases) {
            SetUp();
            Player_Slot& p = Player[0];
            Face(p, facing);
            Start(38, c.action);
            const Attack_Data_Record& r = Attack_Row(38, c.action);
            // The sine of the negated yaw gives the dash its sign, so one model serves both
            // facings.
            const float ahead = std::sin(-p.Yaw);
            Clock clock;
            int phase = 0, hit = 1, frames = 0, puffs = 0, arms = 0, crossings = 0, jolts_left = 0;
            float x = p.Pos_X;
            bool ended = false;
            while (!ended) {
                ASSERT_LT(++frames, 600) << c.action;
                const Phase_38& f = c.phases[std::size_t(phase)];
                // Cleared before each frame, so a 1 afterwards can only come from this frame.
                Camera_Jolt = 0;
                // Done before the clock moves: a hit still active when the phase before ended goes
                // off on the first frame here, wherever the clock stands.
                if (f.window == Clear && hit == 2) hit = 0;
                bool crossed = false, left = false;
                if (f.returns) {
                    // The value and the speed are left as they are at the bound, so SP_3's two
                    // return phases form one unbroken movement in which just the phase number
                    // changes. crossed stays false, which is why a return gives no jolt.
                    clock.t = clock.t - f.step + clock.v;
                    clock.v -= f.accel;
                    left = clock.t <= f.bound;
                } else if (clock.Advance({f.step, f.accel, f.bound, 0})) {
                    crossed = true;
                    left = ++crossings >= f.repeats;
                }
                // A negative next ends the move on the frame that leaves the phase, not on the one
                // after.
                ended = left && f.next < 0;
                bool jolt = crossed && f.jolt;
                if (jolts_left > 0) --jolts_left, jolt = true;
                // The dash is added on the crossing frame too.
                x += ahead * f.dash;
                const bool in1 = clock.t >= r.Open_1 && clock.t <= r.Close_1;
                const bool in2 = clock.t >= r.Open_2 && clock.t <= r.Close_2;
                // Arming needs hit == 1, so a hit that has gone to 0 stays off until a rearm. The
                // tests that turn it off hang on else, so a single frame cannot arm and disarm it.
                if ((f.window == Hit1 || f.window == Copy1 || f.window == Below1) && in1 && hit == 1) hit = 2, ++arms;
                else if (f.window == Hit1 && hit == 2 && clock.t > r.Close_1) hit = 0;
                else if (f.window == Below1 && hit == 2 && clock.t < r.Open_1) hit = 0;
                if (f.window == Copy2 && in2 && hit == 1) hit = 2, ++arms;
                // Comes after the window tests, so the crossing frame itself ends at 1 and the
                // next phase can arm. This is what gives O_D_1 its second hit, counted in arms.
                if (crossed && f.rearm) hit = 1;
                Frame();
                EXPECT_EQ(p.Pos_X, x) << c.action << " frame " << frames;
                EXPECT_EQ(Camera_Jolt, jolt ? 1 : 0) << c.action << " frame " << frames;
                // Each dashing frame fills the next smoke slot. Once the pool is full, no further
                // puff is looked for.
                if (c.smoke && f.dash != 0 && puffs < Smoke_Slots) {
                    EXPECT_EQ(Smoke_Sprite_Pool[0][puffs].Active, 1);
                    ++puffs;
                }
                // The model changes phase before Motion_Phase is compared: the crossing frame
                // already shows the new number, while the jolt and the dash checked above still
                // belong to the old phase.
                if (left && !ended) {
                    phase = f.next;
                    crossings = 0;
                    jolts_left = c.phases[std::size_t(phase)].jolts_after;
                }
                // The row is in its end action by now, so its clock, phase and armour are checked
                // after the loop and not against the model.
                if (ended) break;
                ASSERT_EQ(p.Action, c.action) << "frame " << frames;
                EXPECT_EQ(p.Armour, c.armour ? 1 : 0);
                EXPECT_EQ(p.Motion_Pos, clock.t) << c.action << " frame " << frames;
                EXPECT_EQ(p.Motion_Phase, phase) << c.action << " frame " << frames;
                EXPECT_EQ(p.Hit_State, hit) << c.action << " frame " << frames;
                if (p.Hit_State == 2) {
                    EXPECT_EQ(p.Att_Damage, r.Damage);
                }
            }
            EXPECT_EQ(p.Action, c.end_action) << c.action;
            EXPECT_EQ(p.Armour, 0);
            EXPECT_EQ(p.Hit_State, 0);
            EXPECT_EQ(p.Air_Phase, c.end_action == SIT ? -1 : 0);
            EXPECT_EQ(arms, c.action == O_D_1 ? 2 : 1) << c.action;
        }
    }
}

// Left alone, the move crosses 2.0 six times before it goes on. Here the first crossing is played,
// the phase must still be 1, and a contact written into Hit_State has to end it on the very next
// frame.
TEST_F(Move_Test, c38_the_stretching_rush_stops_at_once_when_it_has_made_contact)
{
    Player_Slot& p = Player[0];
    Start(38, SP_3);
    while (p.Motion_Phase == 0) Frame();
    while (p.Motion_Pos < 2.0f) Frame();
    ASSERT_EQ(p.Motion_Phase, 1);
    p.Hit_State = 4;
    Frame();
    EXPECT_EQ(p.Motion_Phase, 2);
    EXPECT_EQ(Move_Count_38[0], 4);
}

// Stances left alone stand 14 frames at 1.0 and return; struck or catching, phase 3 (as the contact
// stage enters it) plays the counter or the beam.
TEST_F(Move_Test, c38_stances_stand_fourteen_frames_or_counter_from_phase_3)
{
    for (int action : {SP_4, SP_5, SP_6, SP_12}) {
        SetUp();
        Player_Slot& p = Player[0];
        Start(38, action);
        Clock clock;
        bool first = true;
        while (!clock.Advance({0.04f, 0.05f, 1.0f, 0})) {
            // Set again before every frame to see who clears it: SP_12 does so from its second
            // frame on, while the other three stances never touch it.
            p.Super_Flash = 1;
            Frame();
            EXPECT_EQ(p.Super_Flash, action == SP_12 && !first ? 0 : 1);
            first = false;
        }
        Frame();
        int stood = 0;
        while (p.Motion_Phase == 1 && stood < 100) {
            Frame();
            // The frame that leaves the phase is counted as well.
            ++stood;
        }
        EXPECT_EQ(stood, 14) << action;
        float t = 1.0f, v = 0;
        while (p.Action == action) {
            t = t - 0.04f + v;
            v -= 0.0001f;
            Frame();
            if (p.Action == action) {
                EXPECT_EQ(p.Motion_Pos, t);
            }
        }
        // The row leaves the action on the same frame as the model's clock runs out, so an early
        // end would show here as a t above 0.
        EXPECT_LE(t, 0.0f);
        EXPECT_EQ(p.Air_Phase, 0);
    }
    for (int action : {SP_4, SP_5, SP_6}) {
        SetUp();
        Player_Slot& p = Player[0];
        Start(38, action);
        Frame();
        // One frame after Start, the fields are set by hand to what a struck stance would hold.
        // Invuln_Flag and Hit_Mark are raised so that the frames on which they drop can be seen.
        p.Invuln_Flag = 1;
        p.Hit_Mark = 1;
        p.Motion_Speed = 0;
        p.Motion_Pos = 1.0f;
        p.Motion_Phase = 3;
        const Attack_Data_Record& r = Attack_Row(38, action);
        // Has to match the position and speed just given to the row, or the two clocks part from
        // the first frame.
        Clock clock{1.0f, 0};
        float x = p.Pos_X;
        int hit = 1;
        bool crossed = false;
        while (!crossed) {
            Camera_Jolt = 0;
            crossed = clock.Advance({0.04f, 0.07f, 2.0f, 0});
            if (action == SP_5) x += 80;
            if (hit == 1 && clock.t >= r.Open_1 && clock.t <= r.Close_1) hit = 2;
            else if (hit == 2 && clock.t > r.Close_1) hit = 0;
            Frame();
            EXPECT_EQ(p.Motion_Pos, clock.t);
            EXPECT_EQ(p.Pos_X, x);
            EXPECT_EQ(p.Hit_State, hit) << action;
            // The two marks end at different times: Hit_Mark as soon as the strike is active,
            // Invuln_Flag on the first frame of the return.
            if (hit == 2) {
                EXPECT_EQ(p.Hit_Mark, 0);
            }
            EXPECT_EQ(p.Invuln_Flag, 1);
            EXPECT_EQ(Camera_Jolt, crossed && action != SP_6 ? 1 : 0);
        }
        float t = 2.0f, v = 0;
        while (p.Action == action) {
            // From 2.0 the return gives 1.96, 1.919, 1.877.
            t = t - 0.04f + v;
            v -= 0.001f;
            Frame();
            EXPECT_EQ(p.Invuln_Flag, 0);
            EXPECT_EQ(p.Hit_Mark, 0);
            if (p.Action == action) {
                EXPECT_EQ(p.Motion_Pos, t);
            }
        }
        EXPECT_LE(t, 0.0f);
        EXPECT_EQ(p.Action, STAND);
    }
    // The catch's beam, on the crossing at 3.0, from 25 ahead at height 630.
    for (int facing : {1, -1}) {
        SetUp();
        Player_Slot& p = Player[0];
        Face(p, facing);
        p.Pos_Z = 3;
        // A mark: the beam must leave the slot's angle as it is, so 9 is expected again after the
        // launch.
        Shot_Pool[0][1].Angle = 9;
        Start(38, SP_12);
        Frame();
        p.Motion_Speed = 0;
        p.Motion_Pos = 1.0f;
        p.Motion_Phase = 3;
        Clock clock{1.0f, 0};
        while (!clock.Advance({0.04f, 0.05f, 3.0f, 0})) {
            Frame();
            EXPECT_EQ(Shot_Pool[0][1].Shot_State, 0);
        }
        Camera_Jolt = 0;
        // Raised just before the launching frame, which has to clear it.
        p.Super_Flash = 1;
        Frame();
        const Shot_Object& s = Shot_Pool[0][1];
        EXPECT_EQ(s.Shot_State, 1);
        EXPECT_EQ(s.Shooter, 38);
        EXPECT_EQ(s.Dir, facing);
        EXPECT_EQ(s.Shot_X, p.Pos_X + facing * 25.0f);
        EXPECT_EQ(s.Shot_Y, 630.0f);
        EXPECT_EQ(s.Shot_Z, 3.0f);
        EXPECT_EQ(s.Shot_Fade, 10.0f);
        EXPECT_EQ(s.Shot_Growth, 7.0f);
        EXPECT_EQ(s.Half_W, 300.0f);
        EXPECT_EQ(s.Half_H, 550.0f);
        EXPECT_EQ(s.Speed, 130.0f);
        EXPECT_EQ(s.Damage, 90.0f);
        EXPECT_EQ(s.Chip, 30.0f);
        EXPECT_EQ(s.Hit_Stop_Ms, 300);
        EXPECT_EQ(s.Aura_Type, 2);
        EXPECT_EQ(s.Clash_Kind, 1);
        EXPECT_EQ(s.Knock, 2.0f);
        EXPECT_EQ(s.Straight, 1);
        EXPECT_EQ(s.Angle, 9.0f);
        EXPECT_EQ(Camera_Jolt, 1);
        EXPECT_EQ(p.Super_Flash, 0);
        EXPECT_EQ(p.Hit_State, 0);
        EXPECT_EQ(p.Motion_Phase, 4);
        while (!clock.Advance({0.04f, 0.001f, 4.0f, 0})) {
            Frame();
            EXPECT_EQ(p.Motion_Pos, clock.t);
        }
        Frame();
        EXPECT_EQ(p.Action, STAND);
    }
}

TEST_F(Move_Test, c38_projectiles_leave_from_the_hand_at_their_speed)
{
    for (int action : {SP_13, SP_14}) {
        SetUp();
        Player_Slot& p = Player[0];
        // The shot takes its x from this bone and not from the row, which has moved on by the time
        // it appears.
        Bone_World[0][8].m[3][0] = -430;
        Start(38, action);
        Clock clock;
        while (!clock.Advance({0.04f, 0.02f, 1.0f, 0})) Frame();
        Frame();
        // Read after the crossing, since the drift of 30 a frame belongs to the second phase.
        float x = p.Pos_X;
        while (!clock.Advance({0.05f, 0.08f, 2.0f, 0})) {
            x += 30;
            Frame();
            EXPECT_EQ(p.Pos_X, x);
            EXPECT_EQ(Shot_Pool[0][2].Shot_State, 0);
        }
        Frame();
        const Shot_Object& s = Shot_Pool[0][2];
        EXPECT_EQ(s.Shot_State, 1);
        EXPECT_EQ(s.Shot_X, -430.0f);
        EXPECT_EQ(s.Shot_Y, 550.0f);
        // The speed is the one value here that differs between the two moves.
        EXPECT_EQ(s.Speed, action == SP_13 ? 50.0f : 100.0f);
        EXPECT_EQ(s.Half_W, 350.0f);
        EXPECT_EQ(s.Half_H, 500.0f);
        EXPECT_EQ(s.Shot_Fade, 4.0f);
        EXPECT_EQ(s.Shot_Growth, 4.0f);
        EXPECT_EQ(s.Damage, 20.0f);
        EXPECT_EQ(s.Chip, 2.0f);
        EXPECT_EQ(s.Aura, 1);
        EXPECT_EQ(s.Aura_Type, 1);
        EXPECT_EQ(s.Clash_Kind, 1);
        EXPECT_EQ(s.Knock, 1.2f);
        EXPECT_EQ(s.Hits_Left, 4);
        EXPECT_EQ(s.Shot_Count, 31);
        while (!clock.Advance({0.04f, 0.001f, 4.0f, 0})) Frame();
        Frame();
        EXPECT_EQ(p.Action, STAND);
    }
}

// The jumping attacks in float: dashes, rise, fall and landing.
TEST_F(Move_Test, c38_jumping_attacks_rise_drift_fall_and_land)
{
    {
        Player_Slot& p = Player[0];
        Start(38, SP_7);
        EXPECT_EQ(p.Invuln_Flag, 1);
        Clock clock;
        float x = p.Pos_X, y = 0, v = 66;
        while (!clock.Advance({0.04f, 0.025f, 2.0f, 0})) {
            x += 10;
            Frame();
            EXPECT_EQ(p.Invuln_Flag, 1);
            EXPECT_EQ(p.Pos_X, x);
        }
        x += 10;
        Frame();
        EXPECT_EQ(p.Invuln_Flag, 0);
        EXPECT_EQ(p.Air_Phase, 100);
        EXPECT_EQ(p.Vert_Speed, 66.0f);
        bool apex = false;
        while (!apex) {
            // The drift is chosen by the clock before it moves: 40 forward up to 3.0, then 10
            // back.
            x += clock.t <= 3.0f ? 40 : -10;
            clock.t = clock.t + clock.v + 0.04f;
            clock.v += 0.0001f;
            y += v;
            // The rise slows to ten elevenths each frame: 66, 60, 54.5, so the heights are 66,
            // 126, 180.5. Once the speed is below 10 it is set to 10, and the fall starts with
            // that value.
            v *= 0.9090909f;
            if (v < 10) v = 10, apex = true;
            Frame();
            EXPECT_EQ(p.Pos_X, x);
            EXPECT_EQ(p.Pos_Y, y);
            EXPECT_EQ(p.Motion_Pos, clock.t);
        }
        EXPECT_EQ(p.Motion_Phase, 2);
        while (y >= 0) {
            x -= 10;
            // The result is ignored because the fall ends by height and not by the clock, which
            // may reach 4.0 earlier and then stays there.
            clock.Advance({0.04f, 0.0001f, 4.0f, 0});
            y -= v;
            v *= 1.1f;
            Frame();
            EXPECT_EQ(p.Pos_X, x);
            // On the landing frame y is below 0 while the row is put on the floor, so the heights
            // would not agree.
            if (y >= 0) {
                EXPECT_EQ(p.Pos_Y, y);
            }
        }
        EXPECT_EQ(p.Motion_Phase, 3);
        EXPECT_EQ(p.Pos_Y, 0.0f);
        EXPECT_EQ(p.Motion_Pos, 4.0f);
        clock = {4.0f, 0};
        while (!clock.Advance({0.05f, 0.002f, 5.0f, 0})) Frame();
        Frame();
        EXPECT_EQ(p.Action, STAND);
        EXPECT_EQ(p.Air_Phase, 0);
    }
    {
        // The first jump has used up the fixture's state, so the second starts from a new one.
        SetUp();
        Player_Slot& p = Player[0];
        p.Air_Phase = 21; // made only in the air
        p.Pos_Y = 300;
        Start(38, SP_8);
        Clock clock;
        float x = p.Pos_X, y = 300, v = 40;
        bool apex = false;
        while (!apex) {
            x += 20;
            clock.t = clock.t + clock.v + 0.05f;
            clock.v += 0.005f;
            // The clock stops at 3.0 with its speed cleared, and later frames come back to the
            // same value until the apex. Height, not the clock, ends the rise.
            if (clock.t >= 3.0f) clock = {3.0f, 0};
            y += v;
            v *= 0.9090909f;
            if (v < 10) v = 10, apex = true;
            Frame();
            EXPECT_EQ(p.Pos_X, x);
            EXPECT_EQ(p.Pos_Y, y);
            EXPECT_EQ(p.Air_Phase, 100);
        }
        EXPECT_EQ(p.Motion_Phase, 1);
        EXPECT_EQ(p.Motion_Speed, 0.0f);
        while (y >= 0) {
            x += 20;
            y -= v;
            v *= 1.1f;
            Frame();
            EXPECT_EQ(p.Pos_X, x);
        }
        EXPECT_EQ(p.Motion_Phase, 2);
        // Landing sets the clock from wherever the air pose held it straight to 5.0, where the
        // landing part begins.
        EXPECT_EQ(p.Motion_Pos, 5.0f);
        EXPECT_EQ(p.Pos_Y, 0.0f);
        EXPECT_EQ(p.Air_Phase, 0);
        EXPECT_EQ(p.Hit_State, 0);
        clock = {5.0f, 0};
        while (!clock.Advance({0.04f, 0.002f, 6.0f, 0})) Frame();
        Frame();
        EXPECT_EQ(p.Action, STAND);
    }
}

// A computer row chains its rushes on: SP_1 and SP_2 into SP_10 through a blend of SP_10's first keys,
// SP_3 and SP_10 straight into SP_11.
TEST_F(Move_Test, c38_a_computer_row_chains_its_rushes_on)
{
    struct Case {
        int action, into;
        bool blends;
    } const cases[] = {{SP_1, SP_10, true}, {SP_2, SP_10, true}, {SP_3, SP_11, false}, {SP_10, SP_11, false}};
    for (const Case& c : cases) {
        SetUp();
        // Built anew for each case, because the blend writes over SP_10's keys; key_1 has to be
        // read from the set before that happens.
        fight::Make_Motion_Set(0);
        const float key_1 = fight::Key_X(0, SP_10, 1);
        // Without the flag these rushes would go on into their own last phase, as in the phase
        // test above.
        Cpu_Flag[0] = 1;
        Player_Slot& p = Player[0];
        Start(38, c.action);
        int frames = 0;
        while (p.Motion_Phase != 2 && frames++ < 200) Frame();
        ASSERT_EQ(p.Motion_Phase, 2);
        Frame();
        EXPECT_EQ(p.Action, c.into) << c.action;
        EXPECT_EQ(p.Motion_Phase, 0);
        EXPECT_EQ(p.Motion_Pos, 0.0f);
        EXPECT_EQ(p.Hit_State, 1);
        // In the blending pairs SP_10's key 1 must now equal key 0 of the move just left. In the
        // other two it must still have the value read before the start, which shows that no blend
        // was made.
        EXPECT_EQ(fight::Key_X(0, SP_10, 1), c.blends ? fight::Key_X(0, c.action, 0) : key_1) << c.action;
        Frame();
        EXPECT_EQ(p.Armour, 1);
    }
}

TEST_F(Move_Test, c38_the_win_pose_swings_between_its_keys_until_the_hold_runs_out)
{
    Player_Slot& p = Player[0];
    p.Char_No = p.Table_Char = 38;
    p.Action = WIN_0;
    // The pose is entered by setting its fields and not through Start, so clock and phase are put
    // to 0 by hand.
    p.Motion_Pos = 0;
    p.Motion_Phase = 0;
    Clock clock;
    int frames = 0;
    while (!clock.Advance({0.06f, 0.005f, 2.0f, 0})) {
        Frame();
        ++frames;
        EXPECT_EQ(p.Motion_Pos, clock.t);
    }
    Frame();
    ++frames;
    EXPECT_EQ(p.Win_Pose_Timer, 92);
    float t = 2.0f;
    int phase = 1, hold = 92;
    while (p.Win_Pose_State != 3 && frames < 400) {
        t += phase == 1 ? -0.4f : 0.4f;
        // Steps of 0.4 overshoot both ends and are cut back: 2.0, 1.6, 1.2, 1.0, 1.4, 1.8, 2.0,
        // three frames each way. The turn falls on the frame that reaches the end.
        if (phase == 1 && t <= 1.0f) t = 1.0f, phase = 2;
        else if (phase == 2 && t >= 2.0f) t = 2.0f, phase = 1;
        // The hold runs on every frame, whichever way the pose swings.
        --hold;
        Frame();
        ++frames;
        EXPECT_EQ(p.Motion_Pos, t);
        EXPECT_EQ(p.Motion_Phase, phase);
        EXPECT_EQ(p.Win_Pose_Timer, hold);
    }
    // The pose is finished when the hold falls below 0, not at 0: from 92 that takes 93 frames.
    EXPECT_EQ(hold, -1);
    EXPECT_EQ(p.Win_Pose_State, 3);
}

// SP_6, SP_10 and SP_11 have no entry in this list; the tests above start them directly, and the
// last two are also reached through the computer row's chains.
TEST_F(Move_Test, c38_every_move_with_a_command_starts_from_it_in_both_facings)
{
    const std::vector<moves::Command_Case> cases = {
        {SP_1, "236", 0, false},   {SP_2, "236", 1, false},   {SP_3, "236", 2, false},
        {SP_4, "214", 0, false},   {SP_5, "214", 1, false},   {SP_7, "623", 2, false},
        {SP_8, "214", 2, true},    {SP_9, "3", 1, false},     {SP_12, "214", 2, false},
        {SP_13, "64123", 0, false}, {SP_14, "64123", 1, false}, {O_D_1, "64123", 2, false},
    };
    moves::Expect_Commands_Start(38, cases, [this] { SetUp(); });
}

} // namespace
