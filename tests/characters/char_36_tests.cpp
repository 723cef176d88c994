// Character 36's moves: the repeating rush in three lengths on the ground and from the air, tuned by
// the difficulty option; the homing bolts; the held repeating hit; and each started from its command
// in both facings.
#include "command_cases.h"
#include "move_fixture.h"

#include "models/models.h"

namespace {

using moves::Clock;
using moves::Move_Test;

// Fixture for character 36. The test bodies with a loop call SetUp again at the top of each pass,
// so whatever a case depends on has to be set there and not once per test.
class C36_Test : public Move_Test {
protected:
    void SetUp() override
    {
        Move_Test::SetUp();
        saved_difficulty = Difficulty;
        // The rows stand 7400 apart, so the longest rush has room in front of the opponent: SP_3's
        // 32 frames of 180 cover 5760 before its slow-down.
        Player[0].Pos_X = -3500;
        Player[1].Pos_X = 3900;
        // These arrays are global and outlive a case; a wait or an air start left over from one
        // case would carry into the next.
        for (int row = 0; row < 2; ++row) Rush_Left_36[row] = Air_Start_36[row] = Rearm_Wait_36[row] = 0;
    }
    void TearDown() override
    {
        Difficulty = saved_difficulty;
        // The bolt test writes these two bones, so they go back to default matrices before another
        // test can read them.
        Bone_World[0][0] = Bone_World[1][0] = host::mat4{};
        Move_Test::TearDown();
    }
    int saved_difficulty = 0;
};

// The hit of a repeating move after one frame: a contact (4) counts the wait down and comes back as a
// new hit once it falls below 0; each arming starts the wait again.
struct Repeating_Hit {
    int state = 1, wait = 0;
    // Counting down comes before arming, so the frame on which the wait passes 0 is also the frame
    // of the new hit. With rearm_wait 6: armed on frame 1, contact set before frame 2, wait 5 on
    // frame 2, 0 on frame 7, -1 on frame 8, where the state goes from 4 through 1 to 2. Outside
    // the window it stops at 1. While the state is 2 the wait stands still.
    void Frame(bool inside, int rearm_wait)
    {
        if (state == 4 && --wait < 0) state = 1;
        if (inside && state == 1) {
            state = 2;
            wait = rearm_wait;
        }
    }
};

// Each case is played against a float model: the model's clock or position advances first, Frame()
// plays the same frame, and the two are compared exactly. The floats therefore have to be added in
// the order used here; collecting terms could change the last bit.
TEST_F(C36_Test, rush_lasts_its_length_hits_again_after_each_contact_and_ends_by_where_it_began)
{
    struct Case {
        int action, difficulty;
        bool air;
        int frames;       // of the rush
        float dash, slow; // per frame of the rush and of the slow-down (checked while clear of the wall)
        // Follows the difficulty: 0.006 in the cases at 0 and 2, 0.008 in those at 3 and 4.
        float accel;      // of the slow-down
    } const cases[] = {
        {SP_1, 0, false, 13, 80, 40, 0.006f}, {SP_1, 4, true, 13, 80, 40, 0.008f},
        {SP_2, 2, true, 32, 100, 50, 0.006f}, {SP_3, 3, false, 32, 180, 75, 0.008f},
    };
    for (const Case& c : cases) {
        SetUp();
        Difficulty = c.difficulty;
        Player_Slot& p = Player[0];
        // Height and air phase go in before Start, so that the move begins in the air;
        // Air_Start_36 must then read 1 and the rush must end in a fall.
        if (c.air) {
            p.Air_Phase = 21;
            p.Pos_Y = 600;
        }
        Start(36, c.action);
        const std::string what = std::to_string(c.action) + " difficulty " + std::to_string(c.difficulty);
        Clock clock;
        while (!clock.Advance({0.05f, 0.03f, 1.0f, 0})) {
            Frame();
            ASSERT_EQ(p.Motion_Pos, clock.t);
            EXPECT_EQ(p.Air_Phase, 100);
        }
        // The loop above leaves on the crossing, when the model has moved but the row has not;
        // this call plays that frame. The same pattern recurs in the tests below.
        Frame();
        EXPECT_EQ(Air_Start_36[0], c.air ? 1 : 0);
        EXPECT_EQ(p.Pass_Flag, c.difficulty != 0 ? 1 : 0) << what;
        // Contacts on the 2nd and the 11th frame of the rush.
        Repeating_Hit hit;
        float x = p.Pos_X;
        int frames = 0;
        while (p.Motion_Phase == 1) {
            ASSERT_LT(++frames, 100);
            // The contact is written to the row and the model before either plays the frame, so
            // both count from the same point: a contact on frame 2 gives a new hit on 8, one on 11
            // a new hit on 17, which the 13-frame rush no longer reaches.
            if (frames == 2 || frames == 11) p.Hit_State = hit.state = 4;
            hit.Frame(true, 6);
            Frame();
            x += c.dash;
            if (c.action == SP_1) {
                EXPECT_EQ(p.Pos_X, x) << what << " frame " << frames;
            }
            EXPECT_EQ(p.Motion_Pos, 1.0f);
            EXPECT_EQ(p.Hit_State, hit.state) << what << " frame " << frames;
            // Motion_Phase is read after Frame(), so the flag must drop on the very frame that
            // leaves the rush.
            EXPECT_EQ(p.Pass_Flag, p.Motion_Phase == 1 && c.difficulty != 0 ? 1 : 0);
            if (p.Hit_State == 2) {
                EXPECT_EQ(p.Att_Damage, Attack_Row(36, c.action).Damage);
            }
        }
        EXPECT_EQ(frames, c.frames) << what;
        EXPECT_EQ(p.Air_Phase, 100);
        // The slow-down, then the end on the ground or the fall.
        Clock slow{1.0f, 0};
        bool crossed = false;
        while (!crossed) {
            // With a step of 0 the clock moves by its growing speed alone: at 0.006 the first
            // three frames give 1.0, 1.006 and 1.018.
            crossed = slow.Advance({0, c.accel, 2.0f, 0});
            Frame();
            x += c.slow;
            if (c.action == SP_1) {
                EXPECT_EQ(p.Pos_X, x) << what;
            }
            EXPECT_NE(p.Hit_State, 2);
            // On the ground the crossing frame already ends the move, so its clock is not
            // compared; in the air the row keeps the clock and goes on to phase 3.
            if (!crossed || c.air) {
                EXPECT_EQ(p.Motion_Pos, slow.t) << what;
            }
        }
        if (!c.air) {
            EXPECT_EQ(p.Action, STAND) << what;
            EXPECT_EQ(p.Pos_Y, 0.0f);
            EXPECT_EQ(p.Air_Phase, 0);
            continue;
        }
        EXPECT_EQ(p.Motion_Phase, 3);
        EXPECT_EQ(p.Vert_Speed, 20.0f);
        float y = p.Pos_Y, v = 20;
        while (true) {
            // The drop comes first, then the speed grows by a tenth: a height of 600 becomes 580,
            // 558, 533.8.
            y -= v;
            v *= 1.1f;
            Frame();
            if (y < 0) break;
            ASSERT_EQ(p.Pos_Y, y) << what;
            ASSERT_EQ(p.Action, c.action);
        }
        // The two air cases land differently: difficulty 2 goes through a blend, 4 stands at once
        // with height and air phase at 0.
        if (c.difficulty < 3) {
            EXPECT_EQ(p.Action, BLEND) << what;
            EXPECT_EQ(p.Blend_Step, 0.008f);
        } else {
            EXPECT_EQ(p.Action, STAND) << what;
            EXPECT_EQ(p.Pos_Y, 0.0f);
            EXPECT_EQ(p.Air_Phase, 0);
        }
    }
}

TEST_F(C36_Test, homing_bolts_appear_behind_the_character_aimed_at_the_opponent)
{
    for (int facing : {1, -1}) {
        SetUp();
        Player_Slot& p = Player[0];
        p.Facing = facing;
        p.Yaw = facing == 1 ? fight::Face_Right : fight::Face_Left;
        p.Pos_X = facing == 1 ? -1000.0f : 1000.0f;
        p.Pos_Z = 5;
        Player[1].Pos_X = -p.Pos_X;
        Bone_World[0][0].m[3][0] = p.Pos_X;
        Bone_World[0][0].m[3][1] = 900;
        Bone_World[1][0].m[3][0] = Player[1].Pos_X;
        Bone_World[1][0].m[3][1] = 1000;
        // Marks in slot 3, which the move must not launch: its state stays 0 and its position 77,
        // 88, while the other fields checked below are expected there as in the launched slots.
        // Its angle is reckoned from the marks.
        Shot_Object& spare = Shot_Pool[0][3];
        spare.Shot_X = 77;
        spare.Shot_Y = 88;
        Start(36, SP_4);
        Clock clock;
        while (!clock.Advance({0.04f, 0.005f, 1.0f, 0})) {
            Frame();
            ASSERT_EQ(Shot_Pool[0][1].Shot_State, 0);
        }
        Frame();
        EXPECT_EQ(p.Super_Flash, 0);
        struct Bolt {
            int slot;
            // Offsets from the character: back is counted against the facing, rise from the bone's
            // height of 900. Slot 1 starts at x -1300, y 1300 when facing right and at x 1300, y
            // 1300 when facing left.
            float back, rise;
        } const bolts[] = {{1, 300, 400}, {2, 100, 800}, {3, 0, 0}, {4, 500, 0}, {5, 300, -400}, {6, 100, -800}};
        for (const Bolt& b : bolts) {
            const Shot_Object& s = Shot_Pool[0][b.slot];
            const float x = b.slot == 3 ? 77.0f : p.Pos_X - float(facing) * b.back;
            const float y = b.slot == 3 ? 88.0f : 900.0f + b.rise;
            EXPECT_EQ(s.Shot_State, b.slot == 3 ? 0 : 2) << b.slot;
            EXPECT_EQ(s.Shot_X, x) << b.slot;
            EXPECT_EQ(s.Shot_Y, y) << b.slot;
            EXPECT_EQ(s.Shot_Z, 5.0f);
            EXPECT_EQ(s.Dir, facing);
            EXPECT_EQ(s.Shooter, 36);
            EXPECT_EQ(s.Guard, 2);
            EXPECT_EQ(s.Shot_Fade, 4.0f);
            EXPECT_EQ(s.Shot_Growth, 4.0f);
            EXPECT_EQ(s.Half_W, 350.0f);
            EXPECT_EQ(s.Half_H, 350.0f);
            EXPECT_EQ(s.Speed, 30.0f);
            EXPECT_EQ(s.Shot_Count, 31);
            EXPECT_EQ(s.Damage, 20.0f);
            EXPECT_EQ(s.Chip, 2.0f);
            EXPECT_EQ(s.Hit_Stop_Ms, 100);
            EXPECT_EQ(s.Launch, 1);
            EXPECT_EQ(s.Knock, 1.2f);
            EXPECT_EQ(s.Straight, 0);
            EXPECT_EQ(s.Angle, Get_Angle(x, y, Player[1].Pos_X, 1000.0f) / Deg_Const + 180.0f) << b.slot;
        }
        float t = 1.0f, v = 0;
        while (p.Action == SP_4) {
            // Backward clock: the speed starts at 0 and grows more negative, so 1.0 goes to 0.995,
            // 0.988, 0.979.
            t = t - 0.005f + v;
            v -= 0.002f;
            Frame();
            if (t <= 0) break;
            ASSERT_EQ(p.Motion_Pos, t);
        }
        EXPECT_EQ(p.Action, STAND);
    }
}

TEST_F(C36_Test, held_hit_stays_in_its_window_to_2_5_hitting_again_after_each_contact_then_plays_back_from_1)
{
    Player_Slot& p = Player[0];
    p.Air_Phase = 0;
    Start(36, O_D_1);
    const Attack_Data_Record& r = Attack_Row(36, O_D_1);
    Clock clock;
    while (!clock.Advance({0, 0.03f, r.Open_1, 0})) {
        Frame();
        ASSERT_EQ(p.Motion_Pos, clock.t);
        EXPECT_EQ(p.Hit_State, 1);
        EXPECT_EQ(p.Super_Flash, 1);
    }
    Frame();
    EXPECT_EQ(p.Motion_Phase, 1);
    EXPECT_EQ(p.Motion_Pos, r.Open_1);
    EXPECT_EQ(p.Hit_State, 2);
    EXPECT_EQ(p.Super_Flash, 0);
    // The crossing frame has already armed the hit, so the model starts at 2 and takes over the
    // row's own wait.
    Repeating_Hit hit;
    hit.state = 2;
    hit.wait = Rearm_Wait_36[0];
    float t = r.Open_1;
    int frames = 0;
    while (p.Motion_Phase == 1) {
        ASSERT_LT(++frames, 200);
        if (frames % 20 == 3) p.Hit_State = hit.state = 4;
        t += 0.03f;
        // The wrap goes to 1.0 and not to Open_1, so the window is tested after it; a wait that
        // runs out while the clock is outside leaves the hit at 1 until the window comes round.
        if (t >= 2.5f) t = 1.0f;
        hit.Frame(t >= r.Open_1 && t <= r.Close_1, 5);
        Frame();
        ASSERT_EQ(p.Motion_Pos, t) << frames;
        EXPECT_EQ(p.Hit_State, hit.state) << frames;
    }
    EXPECT_EQ(p.Motion_Phase, 2);
    EXPECT_EQ(p.Motion_Speed, 0.0f);
    // A mark: the end of the move has to bring it back to 0.
    p.Air_Phase = 100;
    float v = 0;
    while (p.Action == O_D_1) {
        t = t - 0.04f + v;
        v -= 0.005f;
        Frame();
        EXPECT_NE(p.Hit_State, 2);
        if (t <= 0) break;
        ASSERT_EQ(p.Motion_Pos, t);
    }
    EXPECT_EQ(p.Action, STAND);
    EXPECT_EQ(p.Air_Phase, 0);
}

TEST_F(C36_Test, every_move_starts_from_its_command_in_both_facings)
{
    const std::vector<moves::Command_Case> cases = {
        {SP_1, "236", 0, false}, {SP_1, "236", 0, true},     {SP_2, "236", 1, false},
        {SP_3, "236", 2, true},  {SP_4, "64123", 0, false}, {O_D_1, "64123", 2, false}};
    // SetUp is protected, so the shared helper gets it through a lambda made inside the test.
    moves::Expect_Commands_Start(36, cases, [this] { SetUp(); });
}

} // namespace
