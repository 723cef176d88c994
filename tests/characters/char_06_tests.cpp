// Character 6's moves: the win pose, the projectiles from the hand and from the air, the advancing
// strike, the rising multi-hit, the teleports, the six aimed shots; and each started from its command
// in both facings.
#include "command_cases.h"
#include "move_fixture.h"

#include "../match/input_fixture.h"

#include "models/models.h"

#include <cmath>
#include <string>

namespace {

using moves::Clock;
using moves::Move_Test;
using moves::Phase;

// Fixture for character 6: row 0 stands at -1000 facing the opponent at 1000, and Face_Left_Side
// swaps the sides for the mirrored passes. Return_To_End finishes the moves that end by running
// their clock backwards, so a test calls it once its own checks of the crossing frame are done.
class C06 : public Move_Test {
protected:
    void SetUp() override
    {
        Move_Test::SetUp();
        Player[0].Pos_X = -1000;
        Player[1].Pos_X = 1000;
        // A leftover value on purpose: the rising multi-hit expects 1 after its first frame, which
        // it can reach only if the move resets the counter when it starts.
        Rearm_Count_06[0] = 7;
    }
    // Call it after SetUp, which would put both rows back on their first sides. It turns the
    // opponent too, so the two still face each other.
    void Face_Left_Side()
    {
        Player_Slot& p = Player[0];
        p.Pos_X = 1000;
        p.Facing = -1;
        p.Yaw = fight::Face_Left;
        Player[1].Pos_X = -1000;
        Player[1].Facing = 1;
        Player[1].Yaw = fight::Face_Right;
    }
    // The sign and size of a forward step along x, worked out from the yaw. The expected positions
    // use this product so that they match the row's to the last bit.
    static float Ahead() { return std::sin(-Player[0].Yaw); }
    // The backward return from where the clock stands down to 0, which ends the move.
    void Return_To_End(float step, float decel)
    {
        Player_Slot& p = Player[0];
        const int action = p.Action;
        // Takes over the row's clock and speed as they stand, so the crossing frame must already
        // have run. From 1.0 at speed 0, a step of 0.005 with 0.0015 more each frame passes 0 on
        // frame 34.
        float t = p.Motion_Pos, v = p.Motion_Speed;
        int frames = 0;
        while (true) {
            t = t - step + v;
            v -= decel;
            Frame();
            ASSERT_LT(++frames, 2000);
            // The last frame leaves before the checks below, because by then the action has
            // already changed and the clock no longer belongs to the move.
            if (t <= 0) break;
            ASSERT_EQ(p.Action, action);
            ASSERT_EQ(p.Motion_Pos, t);
        }
        EXPECT_EQ(p.Action, STAND);
    }
};

TEST_F(C06, the_win_pose_plays_to_5_then_holds_93_frames)
{
    Player_Slot& p = Player[0];
    p.Char_No = p.Table_Char = 6;
    p.Action = WIN_0;
    p.Win_Pose_State = 2;
    // 0.05 has no exact float form, so the number of frames is taken from Frames_To and not from
    // dividing 5 by 0.05.
    const int play = moves::Frames_To({0.05f, 0, 5.0f, 0});
    int frames = 0;
    while (p.Win_Pose_State != 3 && frames < 1000) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, play + 93);
    EXPECT_EQ(p.Motion_Pos, 5.0f);
    EXPECT_EQ(p.Action, WIN_0);
}

// SP_1 and SP_2 leave in slot 0 and step the clock back from 1.0; O_D_2 leaves in slot 10 from the air.
TEST_F(C06, hand_projectiles_fill_their_slot_ahead_of_the_hand)
{
    struct Case {
        int action, button, slot;
        float speed, half_w, damage, chip, knock;
        int launch, hit_stop;
    } const cases[] = {
        {SP_1, 0, 0, 35, 200, 30, 3, 1.2f, 0, 100},
        {SP_2, 2, 0, 50, 200, 30, 3, 1.2f, 0, 100},
        {O_D_2, 0, 10, 150, 600, 80, 20, 1.6f, 1, 300},
    };
    for (const Case& c : cases) {
        for (int facing : {1, -1}) {
            SetUp();
            if (facing == -1) Face_Left_Side();
            Player_Slot& p = Player[0];
            p.Pos_Z = 3;
            const bool gauge = c.action == O_D_2;
            if (gauge) {
                // The gauge move is begun from a jump: the row is already 500 up, and the checks
                // expect it to hang at that height until phase 2.
                p.Air_Phase = 21;
                p.Pos_Y = 500;
            }
            // The hand is placed by writing its matrix directly. The shot appears 100 ahead of it:
            // facing right at -1000 - 40 + 100 = -940, facing left at 1000 - 40 - 100 = 860.
            Bone_World[0][8].m[3][0] = p.Pos_X - 40;
            Bone_World[0][8].m[3][1] = 820;
            Shot_Object& s = Shot_Pool[0][c.slot];
            // Marks in the slot. While they are unchanged nothing has been spawned, and afterwards
            // they show which fields a shot writes: the hand shots leave both, O_D_2 sets both to
            // 1.
            s.Clash_Kind = 4;
            s.No_Gauge = 0;
            Start(6, c.action, c.button);
            const Phase first = gauge ? Phase{0.08f, 0.005f, 1.5f, 0} : Phase{0.04f, 0.005f, 1.2f, 0};
            const int frames = moves::Frames_To(first);
            // Stops one frame short of the crossing, so a shot that leaves early is caught here.
            for (int n = 1; n < frames; ++n) {
                Frame();
                ASSERT_EQ(s.Clash_Kind, 4);
                if (gauge) {
                    EXPECT_EQ(p.Air_Phase, 100);
                    EXPECT_EQ(p.Pos_Y, 500.0f);
                }
            }
            Frame();
            EXPECT_EQ(p.Hit_State, 0);
            EXPECT_EQ(s.Shot_State, 1);
            EXPECT_EQ(s.Shooter, 6);
            EXPECT_EQ(s.Dir, facing);
            EXPECT_EQ(s.Shot_X, p.Pos_X - 40 + 100.0f * static_cast<float>(facing));
            EXPECT_EQ(s.Shot_Y, 820.0f);
            EXPECT_EQ(s.Shot_Z, 3.0f);
            EXPECT_EQ(s.Shot_Fade, 4.0f);
            EXPECT_EQ(s.Shot_Pulse, 0.0f);
            EXPECT_EQ(s.Shot_Growth, 4.0f);
            EXPECT_EQ(s.Half_W, c.half_w);
            EXPECT_EQ(s.Half_H, gauge ? 300.0f : 200.0f);
            EXPECT_EQ(s.Speed, c.speed);
            EXPECT_EQ(s.Guard, 2);
            EXPECT_EQ(s.Damage, c.damage);
            EXPECT_EQ(s.Chip, c.chip);
            EXPECT_EQ(s.Launch, c.launch);
            EXPECT_EQ(s.Hit_Stop_Ms, c.hit_stop);
            EXPECT_EQ(s.Aura, 0);
            EXPECT_EQ(s.Aura_Type, 2);
            EXPECT_EQ(s.Clash_Kind, gauge ? 1 : 4);
            EXPECT_EQ(s.No_Gauge, gauge ? 1 : 0);
            EXPECT_EQ(s.Knock, c.knock);
            EXPECT_EQ(s.Straight, 1);
            if (!gauge) {
                // The return starts from 1.0, not from the bound.
                EXPECT_EQ(p.Motion_Pos, 1.0f);
                EXPECT_EQ(p.Motion_Phase, 1);
                Return_To_End(0.005f, 0.0015f);
            } else {
                // Phase 1 ran in the same frame; the row hangs until it ends, then falls and lands.
                EXPECT_EQ(p.Motion_Phase, 1);
                EXPECT_EQ(p.Super_Flash, 0);
                EXPECT_EQ(p.Motion_Pos, 1.5f + 0.05f);
                // Continues from the row's own clock and speed, since the first step of phase 1 is
                // already taken.
                Clock hang{p.Motion_Pos, p.Motion_Speed};
                // Advance reports the crossing before the row has made it, so the loop ends with
                // one frame still to run; that frame starts phase 2.
                while (!hang.Advance({0.05f, 0.01f, 2.0f, 0})) {
                    Frame();
                    ASSERT_EQ(p.Pos_Y, 500.0f);
                }
                Frame();
                EXPECT_EQ(p.Motion_Phase, 2);
                EXPECT_EQ(p.Vert_Speed, 10.0f);
                float y = 500, v = 10;
                int fall = 0;
                while (true) {
                    // The fall begins at 10 and grows by a tenth each frame. From 500 the sum
                    // passes below 0 on frame 19, and that frame already belongs to the blend.
                    y -= v;
                    v *= 1.1f;
                    Frame();
                    ASSERT_LT(++fall, 200);
                    if (y < 0) break;
                    EXPECT_EQ(p.Pos_Y, y);
                    EXPECT_LE(p.Motion_Pos, 3.0f);
                }
                EXPECT_EQ(p.Action, BLEND);
                EXPECT_EQ(p.Blend_Step, 0.008f);
            }
            // Puts the hand's matrix back to its default, so the place written for this case does
            // not reach a later one.
            Bone_World[0][8] = host::mat4{};
        }
    }
}

TEST_F(C06, the_advancing_strike_steps_20_a_frame_and_strikes_in_its_window)
{
    Player_Slot& p = Player[0];
    // Far enough away that the walk ends before it reaches the opponent and the hit stays free of
    // contact.
    Player[1].Pos_X = 3900;
    Start(6, SP_3, 1);
    const Attack_Data_Record& r = Attack_Row(6, SP_3);
    Clock clock;
    bool armed = false;
    int phase = 0;
    float x = p.Pos_X;
    while (true) {
        // The expected clock is advanced before the row, so both stand at the same frame when
        // compared. Phase 1 has a step of 0 and moves on only by the speed that 0.008 adds up.
        const bool crossed = phase == 0 ? clock.Advance({0.04f, 0.01f, 1.0f, 0}) : clock.Advance({0, 0.008f, 2.0f, 0});
        x += Ahead() * 20;
        Frame();
        // The crossing of phase 1 ends the move, so the checks below no longer apply. Its step of
        // 20 is already in x, and the final position counts it.
        if (phase == 1 && crossed) break;
        if (crossed) phase = 1;
        ASSERT_EQ(p.Action, SP_3);
        EXPECT_EQ(p.Pos_X, x);
        EXPECT_EQ(p.Motion_Pos, clock.t);
        EXPECT_EQ(p.Motion_Phase, phase);
        const bool inside = clock.t >= r.Open_1 && clock.t <= r.Close_1;
        EXPECT_EQ(p.Hit_State == 2, inside) << clock.t;
        armed = armed || inside;
    }
    // Without this the test would also pass if the clock jumped over the window.
    EXPECT_TRUE(armed);
    EXPECT_EQ(p.Pos_X, x);
    EXPECT_EQ(p.Action, STAND);
}

// The hit is re-armed on every third frame of the rise: after a contact (Hit_State 3) it arms again on
// the next re-arm frame inside the window; the fall lands into the blend.
TEST_F(C06, the_rising_multi_hit_re_arms_every_third_frame_until_its_rise_ends)
{
    Player_Slot& p = Player[0];
    Player[1].Pos_X = 3900;
    Start(6, SP_4, 0);
    const Attack_Data_Record& r = Attack_Row(6, SP_4);
    float t = 0, x = p.Pos_X, y = 0, v = 66;
    int rearm = 0, hit = 1, frames = 0, hits = 0;
    bool rising = true;
    while (rising) {
        // The re-arm comes before the window check, so a frame that re-arms can strike at once.
        // The counter is 0 on frames 1, 4, 7 and so on.
        if (rearm == 0) hit = 1;
        rearm = (rearm + 1) % 3;
        x += Ahead() * 40;
        y += v;
        v *= 0.9090909f;
        // From 66 the speed drops below 10 on the twentieth frame. It is then set to 10, which
        // ends the rise and is the speed the fall starts from.
        if (v < 10) {
            v = 10;
            rising = false;
        }
        t = std::min(t + 0.06f, 1.0f);
        if (t >= r.Open_1 && t <= r.Close_1 && hit == 1) hit = 2;
        Frame();
        ASSERT_LT(++frames, 200);
        EXPECT_EQ(p.Pos_X, x);
        EXPECT_EQ(p.Pos_Y, y);
        EXPECT_EQ(p.Motion_Pos, t);
        EXPECT_EQ(p.Air_Phase, 100);
        EXPECT_EQ(p.Hit_State, hit) << frames;
        EXPECT_EQ(Rearm_Count_06[0], rearm);
        if (hit == 2) {
            ++hits;
            hit = 3;
            // Plays the part of a contact. The strike then has to stay at 3 until the next re-arm,
            // which is what makes the hits countable.
            p.Hit_State = 3;
        }
    }
    EXPECT_EQ(p.Motion_Phase, 2);
    EXPECT_GE(hits, 3);
    int fall = 0;
    while (p.Action == SP_4) {
        Frame();
        ASSERT_LT(++fall, 200);
        EXPECT_LE(p.Motion_Pos, 2.0f);
    }
    EXPECT_EQ(p.Action, BLEND);
    EXPECT_EQ(p.Blend_Step, 0.008f);
}

// SP_5 jumps 1000 back; SP_6 and SP_7 aim 300 and 600 beyond the opponent, and the row turns to face it;
// a jump Move_X refuses leaves the row where it stands. Only x changes, and each ends by its return.
TEST_F(C06, teleports_jump_on_the_crossing_and_turn_to_the_opponent)
{
    struct Case {
        int action, button;
        // Places for a row facing right; the loop multiplies them by the facing. SP_7, for
        // example, goes to 1000 + 600 = 1600, or to -1600 when mirrored.
        float start, opponent, after;
        // Relative to the facing at the start: -1 means the row has turned round, as it does after
        // SP_7 has passed the opponent.
        int facing_after;
    } const cases[] = {
        {SP_5, 0, -1000, 0, -2000, 1},
        // 300 beyond lies inside the opponent's body width: Move_X pushes the row out on its own side.
        {SP_6, 1, -1000, 1000, 670, 1},
        {SP_7, 2, -1000, 1000, 1600, -1},
        // Back into the camera's limit: the jump is refused.
        {SP_5, 0, -1000, 1400, -1000, 1},
    };
    for (const Case& c : cases) {
        for (int facing : {1, -1}) {
            SetUp();
            Player_Slot& p = Player[0];
            const float f = static_cast<float>(facing);
            p.Pos_X = c.start * f;
            Player[1].Pos_X = c.opponent * f;
            p.Facing = facing;
            p.Yaw = facing == 1 ? fight::Face_Right : fight::Face_Left;
            p.Pos_Z = 12;
            Start(6, c.action, c.button);
            // With these values the clock crosses 1.0 on frame 14 (0.91 on frame 13, 1.015 on the
            // next). Until then the row must not move.
            const int frames = moves::Frames_To({0.04f, 0.005f, 1.0f, 0});
            for (int n = 1; n < frames; ++n) {
                Frame();
                ASSERT_EQ(p.Pos_X, c.start * f);
            }
            Frame();
            EXPECT_EQ(p.Pos_X, c.after * f) << c.action << " facing " << facing;
            EXPECT_EQ(p.Pos_Z, 12.0f);
            EXPECT_EQ(p.Facing, c.facing_after * facing);
            EXPECT_EQ(p.Motion_Phase, 2);
            EXPECT_EQ(p.Motion_Pos, 1.0f);
            Return_To_End(0.04f, 0.005f);
        }
    }
}

TEST_F(C06, the_six_shots_wait_about_the_body_each_aimed_at_the_opponent)
{
    // Offsets from the body, x mirrored with the facing and y not. The first shot waits at -1300
    // for a row at -1000 facing right, and at 1300 for a row at 1000 facing left.
    static const float offsets[6][2] = {{-300, 400}, {300, 400}, {500, 0}, {-500, 0}, {-300, -400}, {300, -400}};
    for (int facing : {1, -1}) {
        SetUp();
        if (facing == -1) Face_Left_Side();
        Player_Slot& p = Player[0];
        const float f = static_cast<float>(facing);
        p.Pos_Z = 5;
        // The shots take their height from the row's bone 0 but their x from Pos_X, so only the
        // height is written here; the opponent's bone needs both, being the point aimed at.
        Bone_World[0][0].m[3][1] = 700;
        Bone_World[1][0].m[3][0] = Player[1].Pos_X;
        Bone_World[1][0].m[3][1] = 650;
        Start(6, O_D_1, 2);
        const int frames = moves::Frames_To({0.04f, 0.005f, 1.0f, 0});
        for (int n = 1; n < frames; ++n) Frame();
        EXPECT_EQ(Shot_Pool[0][1].Shot_State, 0);
        Frame();
        EXPECT_EQ(p.Super_Flash, 0);
        for (int n = 0; n < 6; ++n) {
            // The shots fill slots 1 to 6.
            const Shot_Object& s = Shot_Pool[0][n + 1];
            const float x = p.Pos_X + offsets[n][0] * f, y = 700 + offsets[n][1];
            EXPECT_EQ(s.Shot_State, 2);
            EXPECT_EQ(s.Dir, facing);
            EXPECT_EQ(s.Shooter, 6);
            EXPECT_EQ(s.Shot_X, x) << n;
            EXPECT_EQ(s.Shot_Y, y) << n;
            EXPECT_EQ(s.Shot_Z, 5.0f);
            EXPECT_EQ(s.Half_W, 300.0f);
            EXPECT_EQ(s.Half_H, 300.0f);
            EXPECT_EQ(s.Speed, 30.0f);
            EXPECT_EQ(s.Shot_Count, 31);
            EXPECT_EQ(s.Damage, 20.0f);
            EXPECT_EQ(s.Chip, 2.0f);
            EXPECT_EQ(s.Launch, 1);
            EXPECT_EQ(s.No_Gauge, 1);
            EXPECT_EQ(s.Clash_Kind, 0);
            EXPECT_EQ(s.Knock, 1.2f);
            EXPECT_EQ(s.Straight, 0);
            // The aim is measured from the shot's own place and not from the body, so the six
            // angles differ.
            EXPECT_EQ(s.Angle, Get_Angle(x, y, Player[1].Pos_X, 650) / Deg_Const + 180.0f) << n;
        }
        Return_To_End(0.005f, 0.002f);
        Bone_World[0][0] = Bone_World[1][0] = host::mat4{};
    }
}

TEST_F(C06, every_move_starts_from_its_command_in_both_facings)
{
    // The last value marks the move begun in the air, which here is O_D_2 alone. It shares its
    // directions with O_D_1 and differs in button and in that mark.
    const std::vector<moves::Command_Case> cases = {
        {SP_1, "236", 0, false},    {SP_2, "236", 2, false},   {SP_3, "236", 1, false},
        {SP_4, "623", 0, false},    {SP_5, "214", 0, false},   {SP_6, "214", 1, false},
        {SP_7, "214", 2, false},    {O_D_1, "64123", 2, false}, {O_D_2, "64123", 0, true},
    };
    // SetUp is handed over as a callback so that the helper can reset the rows itself between the
    // commands it tries.
    moves::Expect_Commands_Start(6, cases, [this] { SetUp(); });
}

} // namespace
