// Character 11's moves: the charged projectiles, the three-step combination that goes on by the first
// button, the projectile that follows the hand, the invulnerable rising strike, the air projectiles, the
// gauge blast and the air fan; and each started from its command in both facings.
#include "command_cases.h"
#include "move_fixture.h"
#include "phase_play.h"

#include "../match/input_fixture.h"

namespace {

using moves::Clock;
using moves::Move_Test;
using moves::Phase;

// Index of the bone whose world matrix gives the hand's position; the shots below are placed by
// offsets from it.
constexpr int Hand = 7;

// Sets up the hand bone at a known point, (-300, 700), so expected shot positions can be written
// as that point plus a fixed offset.
class Char_11_Test : public Move_Test {
protected:
    void SetUp() override
    {
        Move_Test::SetUp();
        Place_Hand(-300, 700);
    }
    void TearDown() override
    {
        // Bone_World is global and outlives the fixture object, so the hand is cleared here;
        // otherwise the next test would start with this one's position.
        Bone_World[0][Hand] = host::mat4{};
        Move_Test::TearDown();
    }
    static void Place_Hand(float x, float y)
    {
        // Row 3 of the matrix holds the translation, x in column 0 and y in column 1; the rest of
        // the matrix is left as it was.
        Bone_World[0][Hand].m[3][0] = x;
        Bone_World[0][Hand].m[3][1] = y;
    }
    // Puts the row to the right of its opponent and turns it round. Facing and Yaw must change
    // together: shots take their direction from Facing, while steps along the ground go by
    // sin(-Yaw). Call it after SetUp and before Start.
    static void Face_Left()
    {
        Player_Slot& p = Player[0];
        p.Pos_X = 500;
        p.Facing = -1;
        p.Yaw = fight::Face_Left;
        Player[1].Pos_X = -1500;
    }
};

// Checks the fields that have the same value for the shots tested here, whatever the move. Call it
// once the firing frame has run; Shot_Z is compared with where the row stands at that moment.
void Expect_Common_Shot(const Shot_Object& s, int facing)
{
    EXPECT_EQ(s.Shot_State, 1);
    EXPECT_EQ(s.Shooter, 11);
    EXPECT_EQ(s.Dir, facing);
    EXPECT_EQ(s.Shot_Z, Player[0].Pos_Z);
    EXPECT_EQ(s.Shot_Fade, 4.0f);
    EXPECT_EQ(s.Shot_Pulse, 0.0f);
    EXPECT_EQ(s.Shot_Growth, 4.0f);
    EXPECT_EQ(s.Guard, 2);
    EXPECT_EQ(s.Hit_Stop_Ms, 100);
    EXPECT_EQ(s.Aura, 0);
    EXPECT_EQ(s.Aura_Type, 2);
    EXPECT_EQ(s.Knock, 1.2f);
}

// The charge rises a level every 38 frames held at 1.0, up to 2, which fires by itself; a release, a
// decided round or a computer row fires at the level reached.
TEST_F(Char_11_Test, c11_charged_shots_fire_at_the_level_the_hold_reached)
{
    // With 38 frames to a level, holding to the end takes 2 * 38 = 76 frames. A release after 40
    // has passed one level and fires on frame 41; a release after 10 has passed none and fires on
    // frame 11.
    struct Case {
        int action, button;
        bool cpu, decided;
        int release_after; // frames held at 1.0 before the release; -1 never released
        int level, held_frames;
    } const cases[] = {
        {SP_1, 0, true, false, -1, 0, 1},   {SP_1, 0, false, false, -1, 2, 76}, {SP_2, 2, false, false, 40, 1, 41},
        {SP_2, 2, false, false, 10, 0, 11}, {SP_1, 0, false, true, -1, 0, 1},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh state, since the last one leaves its flags, latch and shot
        // behind.
        SetUp();
        Player_Slot& p = Player[0];
        if (c.cpu) Cpu_Flag[0] = 1;
        if (c.decided) {
            Ko_Wait = 0;
            Round_State = 1;
            p.Win_Pose_State = 1;
        }
        p.Pos_Z = 6;
        // Slot 0 counts the charge in Hits_Left before the shot is live, so a stale value here
        // would become a false level.
        Shot_Pool[0][0].Hits_Left = 9; // the first frame clears the level
        Shot_Pool[0][0].Angle = 0.25f; // not written: kept
        Start(11, c.action, c.button);
        const int to_hold = moves::Frames_To({0.06f, 0.01f, 1.0f, 0});
        // Stops one frame short of 1.0, so the first pass of the loop below is the frame that
        // arrives there. That is why a computer row, which does not wait, shows a held count of 1.
        for (int n = 0; n < to_hold - 1; ++n) Frame();
        int held = 0;
        while (p.Motion_Phase == 0) {
            // The latch is dropped before the frame runs, so the move sees the release in that
            // same frame.
            if (held == c.release_after) Button_Latch[c.button][0] = 0;
            Frame();
            ++held;
            ASSERT_LT(held, 200);
            EXPECT_EQ(p.Motion_Pos, 1.0f);
            EXPECT_EQ(p.Hit_State, 0);
        }
        EXPECT_EQ(held, c.held_frames) << c.action;
        EXPECT_EQ(Shot_Pool[0][0].Hits_Left, c.level);
        moves::Play({{0.1f, 0.05f, 2.0f, 0}}, 1, [](int, bool) {});
        const Shot_Object& s = Shot_Pool[0][0];
        Expect_Common_Shot(s, 1);
        EXPECT_EQ(s.Shot_X, -300.0f);
        // 50 below the hand: 700 - 50.
        EXPECT_EQ(s.Shot_Y, 650.0f);
        EXPECT_EQ(s.Half_W, 350.0f);
        EXPECT_EQ(s.Half_H, 200.0f);
        EXPECT_EQ(s.Speed, c.action == SP_1 ? 50.0f : 100.0f);
        EXPECT_EQ(s.Damage, 30.0f);
        EXPECT_EQ(s.Chip, 3.0f);
        EXPECT_EQ(s.Launch, 0);
        EXPECT_EQ(s.Straight, 1);
        EXPECT_EQ(s.Shot_Alpha, 1.0f);
        // The level gathered during the hold must survive the firing, which fills in the other
        // fields of the same slot.
        EXPECT_EQ(s.Hits_Left, c.level);
        EXPECT_EQ(s.Angle, 0.25f);
        EXPECT_EQ(p.Hit_State, 0);
        moves::Play_Last_Phase({0.005f, 0.002f, 3.0f, 0});
    }
}

// A human goes on to the next step only when the first button was held during the step before; a
// computer row always plays all three. Each step strikes in its own fixed window.
TEST_F(Char_11_Test, c11_the_combination_goes_on_by_the_first_button_and_blends_out_otherwise)
{
    struct Case {
        bool cpu, press_1, press_2;
        int hits;         // windows that armed
        float blend_from; // -1: the move ends standing
    } const cases[] = {
        {false, false, false, 1, 2.0f}, {false, true, false, 2, 4.0f}, {false, true, true, 3, -1},
        {true, false, false, 3, -1},
    };
    // The last tenth of the phases that end at 1.0, 3.0 and 5.0; the phases between them must not
    // strike.
    const float windows[3][2] = {{0.9f, 1.0f}, {2.9f, 3.0f}, {4.9f, 5.0f}};
    for (const Case& c : cases) {
        SetUp();
        Player_Slot& p = Player[0];
        p.Pos_X = -3000;
        Player[1].Pos_X = 3900;
        if (c.cpu) Cpu_Flag[0] = 1;
        Start(11, SP_3);
        bool armed[3] = {false, false, false};
        int frames = 0, last_phase = 0;
        while (p.Action == SP_3) {
            // The button is down only while phase 1 or 3 plays and is let go in the others, so a
            // press for the second step cannot also count for the third.
            const bool press = (p.Motion_Phase == 1 && c.press_1) || (p.Motion_Phase == 3 && c.press_2);
            input::Button(0, 0, press);
            Key_Battle();
            // Taken before the frame, because the last frame leaves the move and Motion_Phase then
            // no longer tells where it ended.
            last_phase = p.Motion_Phase;
            Frame();
            ASSERT_LT(++frames, 500);
            if (p.Hit_State == 2) {
                bool inside = false;
                for (int w = 0; w < 3; ++w) {
                    if (p.Motion_Pos >= windows[w][0] && p.Motion_Pos <= windows[w][1]) {
                        armed[w] = true;
                        inside = true;
                    }
                }
                EXPECT_TRUE(inside) << p.Motion_Pos;
                // Marks the hit as landed, as the fight would. The next window can then be seen
                // only if the move arms its hit again for the new step.
                p.Hit_State = 4; // contact
            }
        }
        const int hits = armed[0] + armed[1] + armed[2];
        EXPECT_EQ(hits, c.hits);
        // The count alone would also accept a skipped step, so the windows must have armed in
        // order from the first.
        for (int w = 0; w < c.hits; ++w) EXPECT_TRUE(armed[w]) << w;
        if (c.blend_from < 0) {
            EXPECT_EQ(p.Action, STAND);
            EXPECT_EQ(last_phase, 5);
        } else {
            EXPECT_EQ(p.Action, BLEND);
            EXPECT_EQ(p.Blend_End_Mode, 16);
            EXPECT_EQ(p.Blend_Step, 0.007f);
            // Position 2.0 is the end of phase 1 and 4.0 the end of phase 3, the two places where
            // a missing press stops the move.
            EXPECT_EQ(last_phase, c.blend_from == 2.0f ? 1 : 3);
        }
        // The counter must be back at zero whichever way the move ended, or the next use would
        // start from a stale count.
        EXPECT_EQ(Move_Counter_11[0], 0);
    }
}

// The step lengths of the combination, phase by phase, played by the computer.
TEST_F(Char_11_Test, c11_the_combination_dashes_each_phase_by_its_own_step)
{
    // A computer row goes through the whole combination without input, so no button has to be
    // timed here.
    Cpu_Flag[0] = 1;
    Player[0].Pos_X = -3000;
    Player[1].Pos_X = 3900;
    Start(11, SP_3);
    // Each entry is the motion's step per frame, the gain in speed per frame, the position that
    // ends the phase and the ground covered per frame. The last phase has no step of its own and
    // moves only by the speed it gathers.
    Play_Phases({{0.07f, 0.005f, 1.0f, 30}, {0.06f, 0.01f, 2.0f, 50}, {0.07f, 0.01f, 3.0f, 30},
                 {0.05f, 0.01f, 4.0f, 50}, {0.06f, 0.01f, 5.0f, 30}, {0, 0.005f, 6.0f, 0}});
}

TEST_F(Char_11_Test, c11_the_hand_shot_follows_the_hand_in_x_while_the_motion_plays_back)
{
    for (int facing : {1, -1}) {
        SetUp();
        Player_Slot& p = Player[0];
        if (facing == -1) Face_Left();
        Start(11, SP_4);
        // At 2.0 the shot leaves and the motion goes back to 1.0.
        const int to_throw = moves::Frames_To({0.04f, 0.05f, 2.0f, 0});
        for (int n = 0; n < to_throw; ++n) Frame();
        EXPECT_EQ(p.Motion_Phase, 1);
        EXPECT_EQ(p.Motion_Pos, 1.0f);
        EXPECT_EQ(p.Motion_Speed, 0.0f);
        EXPECT_EQ(p.Hit_State, 0);
        // A reference, so the checks in the loop below read the live shot and not its state at the
        // throw.
        Shot_Object& s = Shot_Pool[0][2];
        Expect_Common_Shot(s, facing);
        EXPECT_EQ(s.Shot_X, -300.0f);
        // 60 below the hand as it was at the throw: 700 - 60.
        EXPECT_EQ(s.Shot_Y, 640.0f);
        EXPECT_EQ(s.Half_W, 200.0f);
        EXPECT_EQ(s.Half_H, 500.0f);
        EXPECT_EQ(s.Speed, 100.0f);
        EXPECT_EQ(s.Damage, 20.0f);
        EXPECT_EQ(s.Chip, 2.0f);
        EXPECT_EQ(s.Clash_Kind, 2);
        EXPECT_EQ(s.Straight, 0);
        // A copy of the playback, starting at 1.0 with no speed. The first frame gives 0.995, the
        // second 0.995 - 0.005 - 0.001 = 0.989, and so on down to 0.
        float t = 1.0f, v = 0, hand = -300;
        while (true) {
            hand += 17;
            // The hand is moved before the frame that reads it. Its height jumps to 900 as well,
            // so a shot that also followed in y would leave 640 and be caught.
            Place_Hand(hand, 900);
            t = t - 0.005f + v;
            v -= 0.001f;
            Frame();
            // Checked before the loop can end, so the shot must follow the hand on the last frame
            // too.
            EXPECT_EQ(s.Shot_X, hand);
            EXPECT_EQ(s.Shot_Y, 640.0f);
            if (t <= 0) break;
            ASSERT_EQ(p.Action, SP_4);
            EXPECT_EQ(p.Motion_Pos, t);
        }
        EXPECT_EQ(p.Action, STAND);
    }
}

TEST_F(Char_11_Test, c11_the_rising_strike_is_invulnerable_until_its_hit_arms)
{
    Player_Slot& p = Player[0];
    Start(11, SP_5);
    // The strike window is read from the attack table, so retuning the table does not break this
    // test.
    const Attack_Data_Record& r = Attack_Row(11, SP_5);
    Clock clock;
    float x = p.Pos_X, y = 0, v = 0;
    int phase = 0, hit = 1, frames = 0;
    bool invulnerable = true;
    while (true) {
        // The phase is fixed at the start of the frame, so a change made in this frame takes
        // effect in the next: the rise begins one frame after the motion reaches 1.0.
        const int was = phase;
        if (was == 0) {
            if (clock.Advance({0.1f, 0.05f, 1.0f, 0})) {
                phase = 1;
                v = 75;
            }
        } else if (was == 1) {
            x += std::sin(-p.Yaw) * 25;
            // The height moves by the old speed before the speed shrinks: 75 first, then about
            // 68.2.
            y += v;
            v *= 0.9090909f;
            // The speed drops below 10 on the 22nd rising frame. It is set to exactly 10 so the
            // fall starts from a fixed speed, going down 10, then 11, then 12.1.
            if (v < 10) {
                v = 10;
                phase = 2;
            }
            clock.Advance({0.04f, 0.005f, 2.0f, 0});
            // The invulnerability ends in the very frame the hit becomes active and does not come
            // back.
            if (hit == 1 && clock.t >= r.Open_1 && clock.t <= r.Close_1) {
                hit = 2;
                invulnerable = false;
            }
        } else {
            y -= v;
            v *= 1.1f;
            // A hit still active at the top is switched off on the first falling frame.
            if (hit == 2) hit = 0;
            clock.Advance({0.05f, 0, 3.0f, 0});
        }
        Frame();
        ASSERT_LT(++frames, 300);
        // On the landing frame the row has already left the move, so its position and phase are
        // not compared.
        if (y < 0) break;
        ASSERT_EQ(p.Action, SP_5);
        EXPECT_EQ(p.Motion_Pos, clock.t) << frames;
        EXPECT_EQ(p.Motion_Phase, phase) << frames;
        EXPECT_EQ(p.Pos_X, x) << frames;
        EXPECT_EQ(p.Pos_Y, y) << frames;
        EXPECT_EQ(p.Hit_State, hit) << frames;
        EXPECT_EQ(p.Invuln_Flag, invulnerable ? 1 : 0) << frames;
        if (phase > 0) {
            EXPECT_EQ(p.Air_Phase, 100);
        }
    }
    // Guards against a run in which the window was missed and the loop had nothing to disprove.
    EXPECT_FALSE(invulnerable);
    EXPECT_EQ(p.Action, BLEND);
    EXPECT_EQ(p.Blend_Step, 0.007f);
}

// SP_6 and SP_7 hang in the air through the throw, then fall.
TEST_F(Char_11_Test, c11_air_shots_leave_from_above_the_hand_then_the_row_falls)
{
    for (int facing : {1, -1}) {
        for (int action : {SP_6, SP_7}) {
            SetUp();
            Player_Slot& p = Player[0];
            if (facing == -1) Face_Left();
            // The row is put in the air by hand, at a height the throw must keep.
            p.Air_Phase = 21;
            p.Pos_Y = 400;
            // A leftover count that the move must clear, since these shots leave with none.
            Shot_Pool[0][3].Hits_Left = 5;
            Start(11, action);
            const int frames_0 = moves::Frames_To({0.06f, 0.02f, 1.0f, 0});
            for (int n = 0; n < frames_0; ++n) Frame();
            EXPECT_EQ(p.Vert_Speed, 75.0f);
            EXPECT_EQ(p.Air_Phase, 100);
            EXPECT_EQ(Shot_Pool[0][3].Hits_Left, 0);
            // Phase 1 ran in the frame phase 0 ended.
            EXPECT_EQ(p.Motion_Phase, 1);
            // The extra 0.1 is the first step of phase 1, taken on top of 1.0.
            EXPECT_EQ(p.Motion_Pos, 1.0f + 0.1f);
            EXPECT_EQ(p.Hit_State, 0);
            while (p.Motion_Phase == 1) Frame();
            // The speed was set to 75 when the throw began, yet the height has not changed; only
            // the fall that follows uses the speed, starting from 10.
            EXPECT_EQ(p.Pos_Y, 400.0f);
            EXPECT_EQ(p.Vert_Speed, 10.0f);
            const Shot_Object& s = Shot_Pool[0][3];
            Expect_Common_Shot(s, facing);
            // The offset turns with the facing: -100 when facing right and -500 when facing left.
            // The height is 150 above the hand.
            EXPECT_EQ(s.Shot_X, -300.0f + 200.0f * static_cast<float>(facing));
            EXPECT_EQ(s.Shot_Y, 850.0f);
            EXPECT_EQ(s.Half_W, 250.0f);
            EXPECT_EQ(s.Half_H, 250.0f);
            EXPECT_EQ(s.Speed, action == SP_6 ? 20.0f : 50.0f);
            EXPECT_EQ(s.Damage, 30.0f);
            EXPECT_EQ(s.Chip, 3.0f);
            EXPECT_EQ(s.Straight, 0);
            EXPECT_EQ(s.Hits_Left, 0);
            // The fall and the motion run side by side: after one frame y is 390 and t is 2.005,
            // after two y is 379 and t is 2.012.
            float y = 400, v = 10, t = 2.0f, speed = 0;
            int frames = 0;
            while (true) {
                t = t + speed + 0.005f;
                speed += 0.002f;
                y -= v;
                v *= 1.1f;
                Frame();
                ASSERT_LT(++frames, 200);
                if (y < 0) break;
                EXPECT_EQ(p.Pos_Y, y);
                EXPECT_EQ(p.Motion_Pos, t);
            }
            EXPECT_EQ(p.Action, BLEND);
            EXPECT_EQ(p.Blend_Step, 0.007f);
        }
    }
}

TEST_F(Char_11_Test, c11_the_gauge_blast_stands_in_front_with_two_hits)
{
    for (int facing : {1, -1}) {
        SetUp();
        Player_Slot& p = Player[0];
        if (facing == -1) Face_Left();
        Start(11, O_D_1);
        Play_Phases({{0.04f, 0.02f, 1.0f, 0}}, false);
        // Cleared after the first phase, so the jolt checked below can only come from the phase
        // that fires the blast.
        Camera_Jolt = 0;
        moves::Play({{0.05f, 0.08f, 2.0f, 30}}, 1, [](int, bool) {});
        EXPECT_EQ(Camera_Jolt, 1);
        EXPECT_EQ(p.Super_Flash, 0);
        const Shot_Object& s = Shot_Pool[0][1];
        Expect_Common_Shot(s, facing);
        // 500 ahead of the hand: 200 when facing right, -800 when facing left. With a speed of 0
        // the blast stays there.
        EXPECT_EQ(s.Shot_X, -300.0f + 500.0f * static_cast<float>(facing));
        EXPECT_EQ(s.Shot_Y, 750.0f);
        EXPECT_EQ(s.Half_W, 500.0f);
        EXPECT_EQ(s.Half_H, 700.0f);
        EXPECT_EQ(s.Speed, 0.0f);
        EXPECT_EQ(s.Shot_Count, 31);
        EXPECT_EQ(s.Damage, 30.0f);
        EXPECT_EQ(s.Chip, 3.0f);
        EXPECT_EQ(s.Launch, 1);
        EXPECT_EQ(s.Clash_Kind, 1);
        EXPECT_EQ(s.Hits_Left, 2);
        EXPECT_EQ(s.No_Gauge, 1);
        EXPECT_EQ(s.Straight, 1);
        moves::Play_Last_Phase({0, 0.005f, 3.0f, 0});
    }
}

// O_D_2: five shots fanned at 20, 30, 40, 50 and 60 (the angles it was tuned with), then a fall drifting back.
TEST_F(Char_11_Test, c11_the_air_fan_sends_five_shots_and_drifts_back_as_it_falls)
{
    for (int facing : {1, -1}) {
        SetUp();
        Player_Slot& p = Player[0];
        if (facing == -1) Face_Left();
        // Replaces the distance set by Face_Left, so the opponent is 1200 ahead in both facings.
        Player[1].Pos_X = p.Pos_X + 1200.0f * static_cast<float>(facing);
        p.Air_Phase = 21;
        p.Pos_Y = 500;
        Start(11, O_D_2);
        float y = 500;
        const int frames_0 = moves::Frames_To({0.08f, 0.002f, 1.0f, 0});
        for (int n = 0; n < frames_0; ++n) {
            Frame();
            // This move climbs 3 a frame while it winds up, unlike SP_6 and SP_7, which hold their
            // height through the throw.
            y += 3;
            EXPECT_EQ(p.Pos_Y, y);
            EXPECT_EQ(p.Air_Phase, 100);
        }
        EXPECT_EQ(p.Super_Flash, 0);
        moves::Play({{0.06f, 0.08f, 2.0f, 20}}, 1, [](int, bool) {});
        EXPECT_EQ(p.Vert_Speed, 10.0f);
        for (int k = 0; k < 5; ++k) {
            // The fan fills slots 4 to 8, apart from slots 0 to 3 used by the other shots tested
            // here.
            const Shot_Object& s = Shot_Pool[0][4 + k];
            Expect_Common_Shot(s, facing);
            EXPECT_EQ(s.Shot_X, -300.0f + 100.0f * static_cast<float>(facing));
            EXPECT_EQ(s.Shot_Y, 700.0f);
            EXPECT_EQ(s.Half_W, 200.0f);
            EXPECT_EQ(s.Half_H, 200.0f);
            // The angles are the same positive numbers in both facings; Dir alone tells which way
            // the fan opens.
            EXPECT_EQ(s.Angle, 20.0f + 10.0f * static_cast<float>(k));
            EXPECT_EQ(s.Speed, 80.0f);
            EXPECT_EQ(s.Shot_Count, 31);
            EXPECT_EQ(s.Damage, 23.0f);
            EXPECT_EQ(s.Chip, 2.0f);
            EXPECT_EQ(s.Launch, 1);
            EXPECT_EQ(s.Clash_Kind, 0);
            EXPECT_EQ(s.Hits_Left, 0);
            EXPECT_EQ(s.No_Gauge, 1);
            EXPECT_EQ(s.Straight, 0);
            EXPECT_EQ(s.Shot_Alpha, 1.0f);
        }
        // The minus sign makes the drift go against the facing, 20 a frame.
        const float back = std::sin(-p.Yaw) * -20.0f;
        float x = p.Pos_X, v = 10;
        // Read back from the row, because the throw phase was not followed step by step in y.
        y = p.Pos_Y;
        int frames = 0;
        while (true) {
            x += back;
            y -= v;
            v *= 1.1f;
            Frame();
            ASSERT_LT(++frames, 200);
            // Checked before the landing test, so the drift must also apply on the landing frame.
            EXPECT_EQ(p.Pos_X, x);
            if (y < 0) break;
            EXPECT_EQ(p.Pos_Y, y);
        }
        EXPECT_EQ(p.Action, BLEND);
        EXPECT_EQ(p.Blend_Step, 0.007f);
    }
}

// Several commands are told apart only by the air flag: "236" with button 0 is SP_1 on the ground
// and SP_6 in the air. "641236" also ends in "236" with the same button as SP_2, so the longer
// command has to win.
TEST_F(Char_11_Test, c11_every_move_starts_from_its_command_in_both_facings)
{
    const std::vector<moves::Command_Case> cases = {
        {SP_1, "236", 0, false}, {SP_2, "236", 2, false},   {SP_3, "214", 0, false},
        {SP_4, "214", 2, false}, {SP_5, "623", 2, false},   {SP_6, "236", 0, true},
        {SP_7, "236", 2, true},  {O_D_1, "641236", 2, false}, {O_D_2, "641236", 2, true},
    };
    // SetUp is handed over so that the helper can restore the fixture, hand position included,
    // between its cases.
    moves::Expect_Commands_Start(11, cases, [this] { SetUp(); });
}

} // namespace
