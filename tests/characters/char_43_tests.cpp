// Character 43's throws: the beam straight, at a slant or at the slot's last angle, armoured on every
// frame, with the motion played back from key 1; and each started from its command in both facings.
#include "command_cases.h"
#include "move_fixture.h"

namespace {

using moves::Clock;
using moves::Move_Test;

// Adds the reset of the one bone the beam test writes. Bone_World is global, so without it the
// placed bone would still be there for the next test.
class C43_Test : public Move_Test {
protected:
    void TearDown() override
    {
        Bone_World[0][1] = host::mat4{};
        Move_Test::TearDown();
    }
};

// Phase 0 winds up, its crossing fires the beam, phase 1 runs on to 2.0 and phase 2 plays back to
// zero. The slot is filled with old values first, to show which fields a new beam writes and which
// it keeps.
TEST_F(C43_Test, throws_fire_the_beam_from_the_body_and_play_back_from_key_1_armoured)
{
    struct Case {
        int action, facing;
        // The left-facing angle is pi minus the right-facing one: 3.1415927 + 0.3925 = 3.5340927
        // for SP_2. SP_3 writes no angle, so 1.25 stays in both facings.
        float angle; // the slot held 1.25 before the throw
    } const cases[] = {{SP_1, 1, 0.0f},     {SP_1, -1, 3.1415927f}, {SP_2, 1, -0.3925f},
                       {SP_2, -1, 3.5340927f}, {SP_3, 1, 1.25f},    {SP_3, -1, 1.25f}};
    for (const Case& c : cases) {
        SetUp();
        Player_Slot& p = Player[0];
        p.Facing = c.facing;
        p.Yaw = c.facing == 1 ? fight::Face_Right : fight::Face_Left;
        p.Pos_X = -1000.0f * float(c.facing);
        Player[1].Pos_X = -p.Pos_X;
        p.Pos_Z = 4;
        // Set 20 off the row and 800 up, so a beam started from the row's own position would fail
        // the checks on Shot_X and Shot_Y.
        Bone_World[0][1].m[3][0] = p.Pos_X + 20;
        Bone_World[0][1].m[3][1] = 800;
        Shot_Object& s = Shot_Pool[0][0];
        // What the slot's last beam left: the new one starts again with two hits.
        s.Hits_Left = 1;
        // These three must be in place before Start. The angle survives only in SP_3, while the
        // other two come through every throw unchanged.
        s.Angle = 1.25f;
        s.Clash_Kind = 5;
        s.No_Gauge = 6;
        Start(43, c.action);
        const std::string what = std::to_string(c.action) + " facing " + std::to_string(c.facing);
        Clock clock;
        while (!clock.Advance({0.04f, 0.005f, 1.0f, 0})) {
            Frame();
            ASSERT_EQ(p.Motion_Pos, clock.t);
            EXPECT_EQ(p.Armour, 1);
            // The old count is still there, so the beam has not been fired before the crossing.
            EXPECT_EQ(s.Hits_Left, 1);
        }
        Frame();
        EXPECT_EQ(p.Armour, 1);
        EXPECT_EQ(p.Motion_Phase, 1);
        EXPECT_EQ(p.Motion_Pos, 1.0f);
        EXPECT_EQ(p.Hit_State, 0);
        EXPECT_EQ(s.Shot_State, 1);
        EXPECT_EQ(s.Shooter, 43);
        EXPECT_EQ(s.Dir, c.facing);
        EXPECT_EQ(s.Shot_X, p.Pos_X + 20);
        EXPECT_EQ(s.Shot_Y, 800.0f);
        EXPECT_EQ(s.Shot_Z, 4.0f);
        EXPECT_EQ(s.Shot_Fade, 4.0f);
        EXPECT_EQ(s.Shot_Pulse, 0.0f);
        EXPECT_EQ(s.Shot_Growth, 4.0f);
        EXPECT_EQ(s.Half_W, 300.0f);
        EXPECT_EQ(s.Half_H, 300.0f);
        EXPECT_EQ(s.Speed, 0.0f);
        EXPECT_EQ(s.Shot_Count, 0);
        EXPECT_EQ(s.Guard, 2);
        EXPECT_EQ(s.Damage, 25.0f);
        EXPECT_EQ(s.Chip, 2.0f);
        EXPECT_EQ(s.Launch, 1);
        EXPECT_EQ(s.Hit_Stop_Ms, 100);
        EXPECT_EQ(s.Aura, 0);
        EXPECT_EQ(s.Aura_Type, 2);
        EXPECT_EQ(s.Straight, 0);
        EXPECT_EQ(s.Knock, 1.4f);
        EXPECT_EQ(s.Hits_Left, 2);
        EXPECT_EQ(s.Beam_Pause, 0);
        EXPECT_EQ(s.Angle, c.angle) << what;
        EXPECT_EQ(s.Clash_Kind, 5);
        EXPECT_EQ(s.No_Gauge, 6);
        while (!clock.Advance({0.04f, 0.005f, 2.0f, 0})) {
            Frame();
            ASSERT_EQ(p.Motion_Pos, clock.t);
            EXPECT_EQ(p.Armour, 1);
        }
        Frame();
        EXPECT_EQ(p.Motion_Phase, 2);
        // The clock has reached 2.0 but is set back to 1.0, so the way back covers only the
        // wind-up's stretch of the motion.
        EXPECT_EQ(p.Motion_Pos, 1.0f);
        float t = 1.0f, v = 0;
        int frames = 0;
        while (p.Action == c.action) {
            ASSERT_LT(++frames, 100);
            t = t - 0.04f + v;
            v -= 0.001f;
            Frame();
            EXPECT_EQ(p.Armour, 1);
            EXPECT_EQ(p.Hit_State, 0);
            // On the last frame the move has ended and its clock no longer applies, so only the
            // armour and the hit state are checked on it.
            if (t <= 0) break;
            ASSERT_EQ(p.Motion_Pos, t);
        }
        EXPECT_LE(t, 0.0f);
        EXPECT_EQ(p.Action, STAND) << what;
        // 1 - 0.04 n - 0.001 n (n - 1) / 2 first reaches 0 at n = 21.
        EXPECT_EQ(frames, 21);
    }
}

TEST_F(C43_Test, every_move_starts_from_its_command_in_both_facings)
{
    // Both throws share the command and are told apart by the button alone.
    const std::vector<moves::Command_Case> cases = {{SP_1, "236", 0, false}, {SP_2, "236", 2, false}};
    moves::Expect_Commands_Start(43, cases, [this] { SetUp(); });
}

} // namespace
