// Character 29's moves: the armoured charge with its smoke, the invulnerable lunge that spends what the
// charge left, the gauge charge held at the hand and released; and each started from its command in
// both facings.
#include "command_cases.h"
#include "move_fixture.h"

namespace {

using moves::Clock;
using moves::Move_Test;
using moves::Phase;

class C29_Test : public Move_Test {
protected:
    void SetUp() override
    {
        Move_Test::SetUp();
        Player[0].Pos_X = -3500;
        Player[1].Pos_X = 3900;
        Charge_Left_29[0] = Charge_Left_29[1] = 0;
    }
    // The first phase of both specials: the clock to 1.0, then the jolt.
    void Play_Start(bool invulnerable, float dash)
    {
        Player_Slot& p = Player[0];
        Clock clock;
        float x = p.Pos_X;
        bool crossed = false;
        while (!crossed) {
            crossed = clock.Advance({0.04f, 0.02f, 1.0f, 0});
            Frame();
            x += std::sin(-p.Yaw) * dash;
            ASSERT_EQ(p.Motion_Pos, clock.t);
            ASSERT_EQ(p.Pos_X, x);
            ASSERT_EQ(p.Motion_Phase, crossed ? 1 : 0);
            ASSERT_EQ(p.Invuln_Flag, invulnerable ? 1 : 0);
            ASSERT_EQ(Camera_Jolt, crossed ? 1 : 0);
        }
        Camera_Jolt = 0;
    }
};

int Smoke_Shown(int row)
{
    int n = 0;
    for (const Shot_Object& s : Smoke_Sprite_Pool[row]) n += s.Active;
    return n;
}

TEST_F(C29_Test, armoured_charge_runs_eight_frames_or_stops_at_contact_leaving_smoke)
{
    struct Case {
        int contact_frame; // the charge frame before which the attack connects; 0 never
        bool smoke_full;
        int charge_frames;
    } const cases[] = {{0, false, 8}, {3, false, 3}, {1, false, 1}, {0, true, 8}};
    for (const Case& c : cases) {
        SetUp();
        if (c.smoke_full)
            for (Shot_Object& s : Smoke_Sprite_Pool[0]) s.Active = 1;
        Start(29, SP_1);
        Player_Slot& p = Player[0];
        const Attack_Data_Record& r = Attack_Row(29, SP_1);
        Play_Start(false, 0);
        EXPECT_EQ(p.Air_Phase, 100);
        EXPECT_EQ(p.Armour, 1);
        EXPECT_EQ(Charge_Left_29[0], 8);
        const float x0 = p.Pos_X;
        int frames = 0;
        while (p.Motion_Phase == 1 && frames < 20) {
            if (++frames == c.contact_frame) p.Hit_State = 4;
            Frame();
            EXPECT_EQ(p.Armour, 1);
            EXPECT_EQ(p.Motion_Pos, 1.0f);
            EXPECT_EQ(p.Motion_Speed, 0.0f);
            EXPECT_EQ(p.Pos_X, x0 + 150.0f * static_cast<float>(frames)) << frames;
            if (c.contact_frame == 0) {
                // Hit1 holds 1.0: the window is armed on the first charge frame and stays.
                EXPECT_EQ(p.Hit_State, 2);
                EXPECT_EQ(p.Att_Damage, r.Damage);
            }
        }
        EXPECT_EQ(frames, c.charge_frames);
        EXPECT_EQ(Charge_Left_29[0], 8 - c.charge_frames);
        EXPECT_EQ(Smoke_Shown(0), c.smoke_full ? 10 : c.charge_frames);
        // The recovery: not armoured, grounded, the clock running back from 1.0 at a speed falling by 0.007.
        float t = 1.0f, v = 0;
        int rest = 0;
        while (p.Action == SP_1 && rest < 200) {
            t += v;
            v -= 0.007f;
            Frame();
            ++rest;
            EXPECT_EQ(p.Armour, 0);
            EXPECT_EQ(p.Air_Phase, 0);
            EXPECT_NE(p.Hit_State, 2);
            if (t <= 0) break;
            EXPECT_EQ(p.Motion_Pos, t);
        }
        EXPECT_LE(t, 0.0f);
        EXPECT_EQ(p.Action, STAND);
    }
}

TEST_F(C29_Test, lunge_is_invulnerable_until_2_and_lunges_while_the_charge_count_lasts)
{
    struct Case {
        int left_before;   // Charge_Left_29 when the lunge starts
        int contact_frame; // the lunge frame before which the attack connects; 0 never
        int lunges;
    } const cases[] = {{0, 0, 1}, {-4, 0, 1}, {3, 0, 3}, {0, 4, 0}};
    for (const Case& c : cases) {
        SetUp();
        Charge_Left_29[0] = c.left_before;
        Start(29, SP_2);
        Player_Slot& p = Player[0];
        Play_Start(true, 10);
        float x = p.Pos_X, t = 1.0f, v = 0;
        int phase = 1, lunges = 0, frames = 0, left = c.left_before;
        bool invulnerable = true;
        while (phase == 1) {
            ++frames;
            ASSERT_LT(frames, 200);
            x += std::sin(-p.Yaw) * 50.0f;
            t += v + 0.04f;
            v += 0.1f;
            if (t >= 3.0f) {
                t = 3.0f;
                v = 0;
                ++lunges;
                if (--left <= 0) phase = 2;
            }
            if (frames == c.contact_frame) {
                p.Hit_State = 4;
                t = 3.0f;
                v = 0;
                phase = 2;
            }
            if (t >= 2.0f) invulnerable = false;
            Frame();
            EXPECT_EQ(p.Pos_X, x) << frames;
            EXPECT_EQ(p.Motion_Pos, t) << frames;
            EXPECT_EQ(p.Motion_Phase, phase) << frames;
            EXPECT_EQ(p.Invuln_Flag, invulnerable ? 1 : 0) << frames;
        }
        EXPECT_EQ(lunges, c.lunges);
        EXPECT_EQ(Charge_Left_29[0], left);
        Clock rest{3.0f, 0};
        while (!rest.Advance({0, 0.008f, 4.0f, 0})) {
            Frame();
            ASSERT_EQ(p.Motion_Pos, rest.t);
            EXPECT_NE(p.Hit_State, 2);
        }
        p.Air_Phase = 100; // the end puts the row back on the ground
        Frame();
        EXPECT_EQ(p.Action, STAND);
        EXPECT_EQ(p.Air_Phase, 0);
        EXPECT_EQ(p.Invuln_Flag, 0);
    }
}

TEST_F(C29_Test, gauge_charge_sinks_with_the_hand_then_flies_as_a_fast_shot)
{
    Player_Slot& p = Player[0];
    Bone_World[0][8].m[3][0] = -3300;
    Bone_World[0][8].m[3][1] = 900;
    p.Pos_Z = 12;
    Shot_Pool[0][0].Angle = 0.25f; // fields the move does not write keep the slot's values
    Start(29, O_D_1);
    const Attack_Data_Record& r = Attack_Row(29, O_D_1);
    Clock clock;
    while (!clock.Advance({0.05f, 0.01f, 1.0f, 0})) {
        Frame();
        ASSERT_EQ(Shot_Pool[0][0].Shot_State, 0);
    }
    Frame();
    const Shot_Object& s = Shot_Pool[0][0];
    struct Fields {
        int state;
        float y, half, speed, chip, knock;
        int aura, aura_type, straight;
    };
    auto expect = [&s](const Fields& f, const char* stage) {
        EXPECT_EQ(s.Shot_State, f.state) << stage;
        EXPECT_EQ(s.Shooter, 29) << stage;
        EXPECT_EQ(s.Dir, 1) << stage;
        EXPECT_EQ(s.Shot_X, -3300.0f) << stage;
        EXPECT_EQ(s.Shot_Y, f.y) << stage;
        EXPECT_EQ(s.Shot_Z, 12.0f) << stage;
        EXPECT_EQ(s.Shot_Fade, 4.0f) << stage;
        EXPECT_EQ(s.Shot_Pulse, 0.0f) << stage;
        EXPECT_EQ(s.Shot_Growth, 4.0f) << stage;
        EXPECT_EQ(s.Half_W, f.half) << stage;
        EXPECT_EQ(s.Half_H, f.half) << stage;
        EXPECT_EQ(s.Speed, f.speed) << stage;
        EXPECT_EQ(s.Guard, 2) << stage;
        EXPECT_EQ(s.Damage, 60.0f) << stage;
        EXPECT_EQ(s.Chip, f.chip) << stage;
        EXPECT_EQ(s.Launch, 1) << stage;
        EXPECT_EQ(s.Hit_Stop_Ms, 300) << stage;
        EXPECT_EQ(s.Aura, f.aura) << stage;
        EXPECT_EQ(s.Aura_Type, f.aura_type) << stage;
        EXPECT_EQ(s.Knock, f.knock) << stage;
        EXPECT_EQ(s.Straight, f.straight) << stage;
        EXPECT_EQ(s.Clash_Kind, 1) << stage;
        EXPECT_EQ(s.Hits_Left, 0) << stage;
        EXPECT_EQ(s.Shot_Count, 31) << stage;
        EXPECT_EQ(s.No_Gauge, 1) << stage;
        EXPECT_EQ(s.Shot_Alpha, 1.0f) << stage;
        EXPECT_EQ(s.Angle, 0.25f) << stage;
    };
    expect({101, 850, 300, 0, 10, 1.2f, 0, 2, 0}, "charge");
    EXPECT_EQ(p.Motion_Phase, 1);
    // The held charge sinks 50 a frame until the release, which keeps where it stands.
    float y = 850;
    int frames = 0;
    bool armed = false;
    p.Super_Flash = 1;
    while (!clock.Advance({0.05f, 0.05f, 3.0f, 0})) {
        Frame();
        y -= 50;
        ++frames;
        ASSERT_EQ(s.Shot_State, 101);
        ASSERT_EQ(s.Shot_Y, y);
        EXPECT_EQ(p.Motion_Pos, clock.t);
        EXPECT_EQ(Camera_Jolt, 0);
        const bool inside = clock.t >= r.Open_1 && clock.t <= r.Close_1;
        EXPECT_EQ(p.Hit_State, clock.t < r.Open_1 ? 1 : inside ? 2 : 0) << clock.t;
        // The flash ends when the window arms.
        EXPECT_EQ(p.Super_Flash, armed || inside ? 0 : 1) << clock.t;
        if (inside) {
            armed = true;
            EXPECT_EQ(p.Att_Damage, r.Damage);
        }
    }
    Frame();
    y -= 50;
    EXPECT_TRUE(armed);
    expect({1, y, 330, 150, 15, 4.0f, 1, 1, 1}, "release");
    EXPECT_EQ(Camera_Jolt, 1);
    EXPECT_EQ(p.Motion_Phase, 2);
    EXPECT_EQ(p.Motion_Pos, 3.0f);
    Clock rest{3.0f, 0};
    while (!rest.Advance({0, 0.007f, 4.0f, 0})) {
        Frame();
        ASSERT_EQ(p.Motion_Pos, rest.t);
        EXPECT_EQ(p.Hit_State, 0);
    }
    Frame();
    EXPECT_EQ(p.Action, STAND);
    Bone_World[0][8] = host::mat4{};
}

TEST_F(C29_Test, every_move_starts_from_its_command_in_both_facings)
{
    const std::vector<moves::Command_Case> cases = {
        {SP_1, "236", 2, false}, {SP_2, "623", 2, false}, {O_D_1, "64123", 2, false}};
    moves::Expect_Commands_Start(29, cases, [this] { SetUp(); });
}

} // namespace
