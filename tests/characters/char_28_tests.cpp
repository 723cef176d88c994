// Character 28's moves: the dashing strikes, the rising attack with its second hit, the steered fall,
// the body attack and its wait, the seven-pass flurry, the shot and the glow; and each started from
// its command in both facings.
#include "command_cases.h"
#include "move_fixture.h"
#include "phase_play.h"

#include "match/input_fixture.h"

namespace {

using moves::Clock;
using moves::Move_Test;

class Char_28_Test : public Move_Test {
protected:
    // The looping tests call this again for each case with no TearDown between, so it must give
    // the same start however often it runs. The countdowns are globals that a previous move may
    // have left above zero.
    void SetUp() override
    {
        Move_Test::SetUp();
        Countdown_28[0] = Countdown_28[1] = 0;
    }
    void TearDown() override
    {
        // The shot test moves this bone. It is a global, so it goes back to the default matrix
        // here or later tests would inherit the position.
        Bone_World[0][7] = host::mat4{};
        Move_Test::TearDown();
    }
    // The remaining frames of a last phase from t to `end`: the move is still on until its last one.
    void Rest_To_End(int action, float t, float step, float accel, float end)
    {
        // The loop runs one frame fewer than the computed count: a recovery that ends a frame
        // early fails the check on the action, and one that ends a frame late fails the check on
        // STAND.
        const int rest = moves::Frames_To({step, accel, end, 0}, t);
        for (int f = 1; f < rest; ++f) Frame();
        EXPECT_EQ(Player[0].Action, action);
        Frame();
        EXPECT_EQ(Player[0].Action, STAND);
    }
};

struct Strike_Case {
    int action;
    // The step in x expected on each frame of the second phase, handed to Play as the last member
    // of that phase.
    float dash;
};

TEST_F(Char_28_Test, the_dashing_strike_dashes_and_strikes_in_its_window_and_jolts_at_its_end)
{
    for (const Strike_Case c : {Strike_Case{SP_1, 70}, Strike_Case{SP_2, 35}}) {
        SetUp();
        SCOPED_TRACE(c.action);
        Start(28, c.action);
        Player_Slot& p = Player[0];
        const Attack_Data_Record& r = Attack_Row(28, c.action);
        int armed = 0;
        moves::Play({{0.05f, 0.02f, 1.0f, 0}, {0.05f, 0.03f, 3.0f, c.dash}}, 0, [&](int phase, bool crossed) {
            // Both ends of the window count as inside. Nothing reports a contact here, so the
            // strike is expected to stay armed (Hit_State 2) through the whole window, not just on
            // its first frame.
            const bool inside = phase == 1 && p.Motion_Pos >= r.Open_1 && p.Motion_Pos <= r.Close_1;
            EXPECT_EQ(p.Hit_State == 2, inside) << p.Motion_Pos;
            if (p.Hit_State == 2) {
                ++armed;
                EXPECT_EQ(p.Att_Action, c.action);
                EXPECT_EQ(p.Att_Damage, r.Damage);
            }
            EXPECT_EQ(Camera_Jolt, phase == 1 && crossed ? 1 : 0);
            // Cleared by hand after each look, so that the next frame's check sees a new jolt and
            // not this one.
            Camera_Jolt = 0;
        });
        // Without this, a window the motion never reached would pass, since both sides of the
        // Hit_State check would be false on every frame.
        EXPECT_GT(armed, 0);
        Rest_To_End(c.action, 3.0f, 0, 0.0065f, 4.0f);
    }
}

TEST_F(Char_28_Test, the_rising_attack_strikes_once_rising_and_once_more_falling_after_the_apex)
{
    Player[0].Pos_X = -500;
    Player[1].Pos_X = 2500;
    Start(28, SP_3, 1);
    Player_Slot& p = Player[0];
    // Set by the test so that its clearing can be seen. The model drops it on the first full frame
    // of phase 1, one frame after Air_Phase has become 100.
    p.Invuln_Flag = 1;
    Clock clock;
    float x = -500, y = 0, v = 0;
    int phase = 0, frames = 0;
    bool rising = false;
    std::vector<float> hits; // the motion times at which it struck
    while (phase < 3) {
        ASSERT_LT(++frames, 500);
        // The model takes its step first, then the game runs its frame and the two are compared
        // with exact float equality. The order of the additions and the rounded factor 0.9090909
        // therefore matter: regrouping a sum can fail the test.
        switch (phase) {
        case 0:
            x += 50;
            if (clock.Advance({0.04f, 0.01f, 1.0f, 0})) {
                phase = 1;
                v = 80;
            }
            break;
        case 1:
            rising = true;
            x += 30;
            clock.t = clock.t + clock.v + 0.04f;
            clock.v += 0.0005f;
            y += v;
            v *= 0.9090909f;
            // From 80, the speed falls below 10 on the 22nd rising frame, at a height of about
            // 772. That frame still moves by the old speed, and the fall then starts from exactly
            // 10.
            if (v < 10) {
                v = 10;
                phase = 2;
            }
            break;
        default:
            clock.t = clock.t + clock.v + 0.05f;
            clock.v += 0.0005f;
            y -= v;
            v *= 1.1f;
            // The fall from about 772 passes the ground on its 23rd frame. Height is clamped to 0,
            // and this frame adds no step in x, unlike the landings of the other two airborne
            // moves.
            if (y < 0) {
                y = 0;
                clock.v = 0;
                phase = 3;
            } else {
                x += 20;
            }
            break;
        }
        Frame();
        ASSERT_EQ(p.Motion_Phase, phase) << frames;
        ASSERT_EQ(p.Motion_Pos, clock.t) << frames;
        ASSERT_EQ(p.Pos_X, x) << frames;
        ASSERT_EQ(p.Pos_Y, y) << frames;
        ASSERT_EQ(p.Air_Phase, phase == 1 || phase == 2 ? 100 : 0) << frames;
        EXPECT_EQ(p.Invuln_Flag, rising ? 0 : 1) << frames;
        // The contact written below leaves Hit_State at 4. From the apex frame on it must be back
        // at 1, or the second strike could not arm.
        if (phase == 2 && hits.size() == 1 && p.Hit_State != 2) {
            EXPECT_EQ(p.Hit_State, 1) << "armed again at the apex";
        }
        if (p.Hit_State == 2) {
            hits.push_back(p.Motion_Pos);
            // The test plays the part of the contact, as the opponent is far away. If the state
            // stayed at 2, each later frame in the window would be recorded as another hit.
            p.Hit_State = 4; // contact
        }
    }
    ASSERT_EQ(hits.size(), 2u);
    // Phase 1 moves the time past 1.0, so this first strike belongs to the end of phase 0 or to
    // the frame that crosses out of it.
    EXPECT_TRUE(hits[0] >= 0.9f && hits[0] <= 1.0f) << hits[0];
    EXPECT_TRUE(hits[1] >= 2.6f && hits[1] <= 3.0f) << hits[1];
    // Landing clears the clock's speed but keeps its time, so the recovery is counted from
    // wherever the fall ended and not from a fixed 3.0.
    Rest_To_End(SP_3, clock.t, 0.01f, 0.015f, 4.0f);
}

struct Steer_Case {
    const char* what;
    bool cpu, forward, back;
    // The net step in x expected per frame. With both directions held, the two steps cancel.
    float dash;
};

TEST_F(Char_28_Test, the_falling_attack_is_steered_by_the_held_direction_strikes_and_recovers)
{
    const Steer_Case cases[] = {
        {"nothing held", false, false, false, 0},   {"forward", false, true, false, 50},
        {"back", false, false, true, -50},          {"both: +50 then -50", false, true, true, 0},
        {"the computer never steers", true, true, false, 0},
    };
    for (const Steer_Case& c : cases) {
        SetUp();
        SCOPED_TRACE(c.what);
        // The opponent stands where the steps go, so neither its body nor the distance stops them.
        Player[0].Pos_X = 0;
        Player[1].Pos_X = c.dash < 0 ? -2400.0f : 2400.0f;
        Player_Slot& p = Player[0];
        // The move starts in mid-air. The first frame must already replace this 21 with 100.
        p.Air_Phase = 21;
        p.Pos_Y = 600;
        Start(28, SP_4, 2);
        Cpu_Flag[0] = c.cpu;
        // Right means +50 and left -50 in x, also in the "back" case, where the opponent stands on
        // the left.
        Script_Input[0].Key[Stick_Right] = c.forward;
        Script_Input[0].Key[Stick_Left] = c.back;
        const Attack_Data_Record& r = Attack_Row(28, SP_4);
        Clock clock;
        float x = 0, y = 600, v = 10;
        int phase = 0, frames = 0, armed = 0;
        while (phase < 2) {
            ASSERT_LT(++frames, 500);
            // Steering applies in both phases and on the landing frame too, so it comes before the
            // phase is looked at.
            x += c.dash;
            if (phase == 0) {
                if (clock.Advance({0.04f, 0.01f, 1.0f, 0})) phase = 1;
            } else {
                // The result is ignored because the ground, not the motion time, ends this phase.
                // From 600 with a starting speed of 10, that takes 21 frames.
                clock.Advance({0.04f, 0.005f, 2.0f, 0});
                y -= v;
                v *= 1.1f;
                if (y < 0) {
                    y = 0;
                    clock = Clock{3.0f, 0};
                    phase = 2;
                }
            }
            Frame();
            ASSERT_EQ(p.Motion_Phase, phase) << frames;
            ASSERT_EQ(p.Motion_Pos, clock.t) << frames;
            ASSERT_EQ(p.Pos_X, x) << frames;
            ASSERT_EQ(p.Pos_Y, y) << frames;
            ASSERT_EQ(p.Air_Phase, phase < 2 ? 100 : 0) << frames;
            const bool inside = phase == 1 && clock.t >= 1.1f && clock.t <= 2.0f;
            EXPECT_EQ(p.Hit_State == 2, inside) << frames;
            if (p.Hit_State == 2) {
                ++armed;
                EXPECT_EQ(p.Att_Damage, r.Damage);
            }
        }
        EXPECT_GT(armed, 0);
        Rest_To_End(SP_4, 3.0f, 0, 0.005f, 4.0f);
        EXPECT_EQ(p.Pos_Y, 0.0f);
    }
}

TEST_F(Char_28_Test, the_body_attack_stays_active_until_it_lands_then_waits_19_frames_before_recovering)
{
    Player[0].Pos_X = -3000;
    Player[1].Pos_X = 3500;
    Start(28, SP_6, 2);
    Player_Slot& p = Player[0];
    const Attack_Data_Record& r = Attack_Row(28, SP_6);
    Clock clock;
    float x = -3000, y = 0, v = 0;
    // `hit` mirrors Hit_State: 1 is ready to arm, 2 is armed, 0 is spent. Arming needs 1, so a
    // cleared strike does not come back.
    int phase = 0, frames = 0, hit = 1;
    bool ever_armed = false;
    // Armed inside Hit1; an active hit is cleared only below the open time.
    auto window = [&] {
        if (clock.t >= r.Open_1 && clock.t <= r.Close_1) {
            if (hit == 1) hit = 2;
        } else if (hit == 2 && clock.t < r.Open_1) {
            hit = 0;
        }
    };
    while (phase < 3) {
        ASSERT_LT(++frames, 500);
        bool jolt = false;
        if (phase == 0 && clock.Advance({0.04f, 0.01f, 2.0f, 0})) {
            // Phase 1's frame runs at once.
            phase = 1;
            v = 50;
            jolt = true;
        }
        // Deliberately not an else: on the crossing frame the model also makes the first step of
        // the rise, so x has gained 90 and y 50 by the time it is compared.
        if (phase == 1) {
            x += 90;
            y += v;
            v *= 0.9090909f;
            // From 50, the speed drops below 10 on the 17th frame, at a height of about 441. The
            // clock still advances on that frame before the phase changes.
            const bool apex = v < 10;
            if (apex) v = 10;
            clock.Advance({0.1f, 0.01f, 3.0f, 0});
            if (apex) phase = 2;
            window();
        } else if (phase == 2) {
            y -= v;
            v *= 1.1f;
            x += 90;
            // In the fall the window is tested before the clock advances, so it sees the previous
            // frame's time. In the rise it is tested afterwards.
            window();
            clock.Advance({0.05f, 0.003f, 5.0f, 0});
            if (y < 0) {
                // Landing is what ends a strike that is still active after its close time.
                if (hit == 2) hit = 0;
                y = 0;
                clock = Clock{5.0f, 0};
                phase = 3;
            }
        }
        Frame();
        ASSERT_EQ(p.Motion_Phase, phase) << frames;
        ASSERT_EQ(p.Motion_Pos, clock.t) << frames;
        ASSERT_EQ(p.Pos_X, x) << frames;
        ASSERT_EQ(p.Pos_Y, y) << frames;
        ASSERT_EQ(p.Air_Phase, phase < 3 ? 100 : 0) << frames;
        EXPECT_EQ(Camera_Jolt, jolt ? 1 : 0) << frames;
        Camera_Jolt = 0;
        if (jolt) {
            EXPECT_EQ(p.Super_Flash, 0);
        }
        EXPECT_EQ(p.Hit_State == 2, hit == 2) << frames << " t " << clock.t;
        if (hit == 2) ever_armed = true;
    }
    EXPECT_TRUE(ever_armed);
    // The count is set to 20 on the landing frame. After 19 frames of standing still, the recovery
    // is counted from the twentieth.
    EXPECT_EQ(Countdown_28[0], 20);
    // The wait: the motion stands at 5.0.
    for (int f = 0; f < 19; ++f) {
        Frame();
        ASSERT_EQ(p.Motion_Pos, 5.0f) << f;
    }
    const int rest = moves::Frames_Of_Rest(5.0f, 0.008f, 6.0f);
    for (int f = 1; f < rest; ++f) Frame();
    EXPECT_EQ(p.Action, SP_6);
    Frame();
    EXPECT_EQ(p.Action, STAND);
    EXPECT_EQ(p.Pos_Y, 0.0f);
    EXPECT_EQ(p.Air_Phase, 0);
}

TEST_F(Char_28_Test, the_flurry_makes_seven_passes_each_striking_on_its_first_frame)
{
    Player[0].Pos_X = -3000;
    Player[1].Pos_X = 3500;
    Start(28, O_D_1, 2);
    Player_Slot& p = Player[0];
    // The run-up is only counted, not modelled step by step. The checks that follow look at its
    // last frame, where the seven passes are set up.
    const int run_up = moves::Frames_To({0.04f, 0.4f, 2.0f, 0});
    for (int f = 0; f < run_up; ++f) Frame();
    ASSERT_EQ(p.Motion_Phase, 1);
    EXPECT_EQ(Countdown_28[0], 7);
    EXPECT_EQ(p.Super_Flash, 1);

    // Each pass takes 8 frames: after 7 the time is 2.91, after 8 it would be 3.16, so it restarts
    // at 2.0. Seven passes make 56 frames and 2240 units in x.
    Clock clock{2.0f, 0};
    float x = -3000;
    int frames = 0, hits = 0, jolts = 0;
    // The first pass has no restart before it, so its strike needs this flag. The other six
    // strikes fall on the restart frames.
    bool first = true;
    while (p.Motion_Phase == 1) {
        ASSERT_LT(++frames, 500);
        clock.t = clock.t + clock.v + 0.04f;
        clock.v += 0.03f;
        const bool restart = clock.t >= 3.0f;
        if (restart) clock = Clock{2.0f, 0};
        Frame();
        x += 40;
        ASSERT_EQ(p.Pos_X, x) << frames;
        EXPECT_EQ(Camera_Jolt, restart ? 1 : 0) << frames;
        jolts += Camera_Jolt;
        Camera_Jolt = 0;
        // The seventh restart ends the phase instead: it jolts, but the move's time stays at 3.0
        // while the model has gone back to 2.0, so the remaining checks must be skipped.
        if (p.Motion_Phase == 2) break;
        ASSERT_EQ(p.Motion_Pos, clock.t) << frames;
        EXPECT_EQ(p.Hit_State == 2, restart || first) << frames;
        if (p.Hit_State == 2) {
            ++hits;
            EXPECT_EQ(p.Super_Flash, 0);
            EXPECT_EQ(p.Att_Action, O_D_1);
            // Marks the pass as having hit, which also shows that a restart arms the strike again
            // after a contact.
            p.Hit_State = 4; // contact
        }
        first = false;
    }
    EXPECT_EQ(hits, 7);
    EXPECT_EQ(jolts, 7);
    EXPECT_EQ(p.Motion_Pos, 3.0f);
    EXPECT_EQ(Countdown_28[0], 0);
    Rest_To_End(O_D_1, 3.0f, 0.04f, 0.025f, 4.0f);
}

TEST_F(Char_28_Test, the_gauge_shot_leaves_from_the_chest_and_the_glow_comes_only_at_the_end)
{
    // Row 3 holds the bone's position. The shot must take its x from here unchanged and its y 150
    // lower, 900 becoming 750, while z comes from the player.
    Bone_World[0][7].m[3][0] = -250;
    Bone_World[0][7].m[3][1] = 900;
    Shot_Object& s = Shot_Pool[0][0];
    s.Shot_Count = 17; // not the shot's to set: it keeps what the slot held
    // Another marker value, checked at the end to show that firing leaves this field alone as
    // well.
    s.Hits_Left = 3;
    Player[0].Pos_Z = 40;
    Start(28, O_D_2, 0);
    Player_Slot& p = Player[0];
    moves::Play({{0.05f, 0.02f, 1.0f, 0}, {0.05f, 0.03f, 3.0f, 0}}, 0, [&](int phase, bool crossed) {
        // The shot and the jolt share one frame, the last of the second phase. Before it the slot
        // must stay idle.
        const bool fired = phase == 1 && crossed;
        EXPECT_EQ(s.Shot_State, fired ? 1 : 0);
        EXPECT_EQ(Camera_Jolt, fired ? 1 : 0);
        Camera_Jolt = 0;
    });
    EXPECT_EQ(p.Super_Flash, 0);
    EXPECT_EQ(s.Shooter, 28);
    EXPECT_EQ(s.Dir, 1);
    EXPECT_EQ(s.Shot_X, -250.0f);
    EXPECT_EQ(s.Shot_Y, 750.0f);
    EXPECT_EQ(s.Shot_Z, 40.0f);
    EXPECT_EQ(s.Shot_Fade, 4.0f);
    EXPECT_EQ(s.Shot_Pulse, 0.0f);
    EXPECT_EQ(s.Shot_Growth, 4.0f);
    EXPECT_EQ(s.Half_W, 300.0f);
    EXPECT_EQ(s.Half_H, 300.0f);
    EXPECT_EQ(s.Speed, 150.0f);
    EXPECT_EQ(s.Guard, 2);
    EXPECT_EQ(s.Damage, 80.0f);
    EXPECT_EQ(s.Chip, 25.0f);
    EXPECT_EQ(s.Launch, 1);
    EXPECT_EQ(s.Hit_Stop_Ms, 300);
    EXPECT_EQ(s.Aura, 0);
    EXPECT_EQ(s.Aura_Type, 2);
    EXPECT_EQ(s.Clash_Kind, 1);
    EXPECT_EQ(s.No_Gauge, 1);
    EXPECT_EQ(s.Knock, 2.0f);
    EXPECT_EQ(s.Straight, 0);
    EXPECT_EQ(s.Shot_Count, 17);
    EXPECT_EQ(s.Hits_Left, 3);

    const int rest = moves::Frames_Of_Rest(3.0f, 0.005f, 4.0f);
    for (int f = 1; f < rest; ++f) Frame();
    EXPECT_EQ(p.Action, O_D_2);
    // Checked one frame before the end, so a glow that came with the shot or during the recovery
    // would fail here.
    EXPECT_EQ(p.Glow_Add, 0.0f);
    Frame();
    EXPECT_EQ(p.Action, STAND);
    EXPECT_EQ(p.Glow_Add, 1.0f);
}

TEST_F(Char_28_Test, every_move_starts_from_its_command_in_both_facings)
{
    // The last field is true for SP_4 alone, the move that its own test starts in the air.
    const std::vector<moves::Command_Case> cases = {
        {SP_1, "236", 0, false},   {SP_2, "236", 1, false},    {SP_3, "623", 1, false},
        {SP_4, "236", 2, true},    {SP_6, "41236", 2, false},  {O_D_1, "641236", 2, false},
        {O_D_2, "641236", 0, false},
    };
    // SetUp is protected, so the helper gets a lambda made inside the fixture to reset the state
    // with.
    moves::Expect_Commands_Start(28, cases, [this] { SetUp(); });
}

} // namespace
