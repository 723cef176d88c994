// Character 31's moves: the phases, dashes and windows of every move, the smoke of the dashing
// strikes, the stance that stands, returns or answers a swallowed projectile, the shots; and each
// move with a command started from it in both facings.
#include "command_cases.h"
#include "move_fixture.h"

#include "../match/input_fixture.h"

#include <cmath>

namespace {

using moves::Clock;
using moves::Move_Test;

enum Window { None, Hit1, Clear, Hit2 };

// One phase as the move plays it: a forward clock into `next` (-1 ends the move at the bound) or a
// return to 0 that ends it; the dash of each frame; the window; a camera jolt at the crossing.
struct Phase_31 {
    float step, accel, bound;
    int next;
    float dash;
    Window window;
    bool jolt;
    bool returns;
};

struct Move_Case {
    int action;
    std::vector<Phase_31> phases; // indexed by phase number; unused numbers are left empty
    bool smoke;                   // a puff for every frame of phase 1
};

TEST_F(Move_Test, c31_moves_play_their_phases_dashes_and_windows_in_both_facings)
{
    const Move_Case cases[] = {
        {SP_1,
         {{0.04f, 0.02f, 1.0f, 1, 0, None, false, false},
          {0.04f, 0.075f, 2.0f, 2, 80, Hit1, true, false},
          {0, 0.008f, 0, -1, 0, Clear, false, true}},
         true},
        {SP_2,
         {{0.04f, 0.02f, 1.0f, 1, 0, None, false, false},
          {0.04f, 0.055f, 2.0f, 2, 140, Hit1, true, false},
          {0, 0.0065f, 0, -1, 0, Clear, false, true}},
         true},
        {SP_3, {{0.04f, 0.055f, 1.0f, 1, 0, Hit1, true, false}, {0, 0.0065f, 2.0f, -1, 0, Clear, false, false}}, false},
        {SP_6,
         {{0.05f, 0.01f, 1.0f, 1, 20, None, true, false},
          {0.04f, 0.075f, 2.0f, 2, 120, None, false, false},
          {0, 0.016f, 3.0f, -1, 0, None, false, false}},
         false},
        {SP_7,
         {{0.04f, 0.02f, 1.0f, 2, 20, Hit1, false, false},
          {},
          {0.04f, 0.025f, 3.0f, 3, 20, Hit2, false, false},
          {0, 0.008f, 4.0f, -1, -5, Clear, false, false}},
         false},
    };
    for (int facing : {1, -1}) {
        for (const Move_Case& c : cases) {
            SetUp();
            Player_Slot& p = Player[0];
            if (facing == -1) {
                p.Pos_X = 500;
                p.Facing = -1;
                p.Yaw = fight::Face_Left;
                Player[1].Pos_X = -2000;
            }
            Start(31, c.action);
            const Attack_Data_Record& r = Attack_Row(31, c.action);
            const float ahead = std::sin(-p.Yaw);
            Clock clock;
            int phase = 0, hit = 1, frames = 0, puffs = 0, hits_armed = 0;
            float x = p.Pos_X;
            bool ended = false;
            while (!ended) {
                ASSERT_LT(++frames, 600) << c.action;
                const Phase_31& f = c.phases[std::size_t(phase)];
                Camera_Jolt = 0;
                if (f.window == Hit2 && clock.t == 1.0f) hit = 1;
                if (f.window == Clear && hit == 2) hit = 0;
                bool crossed = false;
                if (f.returns) {
                    clock.t = clock.t - f.step + clock.v;
                    clock.v -= f.accel;
                    ended = clock.t <= 0;
                } else if (clock.Advance({f.step, f.accel, f.bound, 0})) {
                    crossed = true;
                    ended = f.next < 0;
                }
                const float puff_x = x;
                x += ahead * f.dash;
                const bool in1 = clock.t >= r.Open_1 && clock.t <= r.Close_1;
                const bool in2 = clock.t >= r.Open_2 && clock.t <= r.Close_2;
                if (f.window == Hit1) {
                    if (in1 && hit == 1) hit = 2, ++hits_armed;
                    else if (!in1 && hit == 2 && clock.t > r.Close_1) hit = 0;
                } else if (f.window == Hit2) {
                    if (in2 && hit == 1) hit = 2, ++hits_armed;
                    else if (!in2 && hit == 2 && clock.t > r.Close_1) hit = 0;
                }
                Frame();
                EXPECT_EQ(p.Pos_X, x) << c.action << " frame " << frames;
                EXPECT_EQ(Camera_Jolt, crossed && f.jolt ? 1 : 0) << c.action << " frame " << frames;
                if (c.smoke && phase == 1 && puffs < Smoke_Slots) {
                    const Shot_Object& s = Smoke_Sprite_Pool[0][puffs++];
                    EXPECT_EQ(s.Active, 1);
                    EXPECT_EQ(s.Shot_X, puff_x);
                    EXPECT_EQ(s.Angle, p.Yaw);
                }
                if (crossed && !ended) phase = f.next;
                if (ended) break;
                ASSERT_EQ(p.Action, c.action) << "frame " << frames;
                EXPECT_EQ(p.Motion_Pos, clock.t) << c.action << " frame " << frames;
                EXPECT_EQ(p.Motion_Phase, phase) << c.action << " frame " << frames;
                EXPECT_EQ(p.Hit_State, hit) << c.action << " frame " << frames;
                if (p.Hit_State == 2) {
                    EXPECT_EQ(p.Att_Damage, r.Damage);
                    EXPECT_EQ(p.Att_Guard, r.Guard_1);
                }
            }
            EXPECT_EQ(p.Action, STAND) << c.action;
            EXPECT_EQ(p.Hit_State, 0);
            // The strikes hit once each window, SP_7 twice; the smoke fills what the pool holds.
            EXPECT_EQ(hits_armed, c.action == SP_7 ? 2 : c.action == SP_6 ? 0 : 1) << c.action;
            if (c.smoke) {
                EXPECT_GT(puffs, 0);
            } else {
                EXPECT_EQ(Smoke_Sprite_Pool[0][0].Active, 0);
            }
        }
    }
}

// The fields a shot of this character carries, by the move that fires it.
struct Shot_Case {
    int slot, state, bone;
    float fade, growth, half_w, half_h, angle, speed;
    int count;
    float gauge, damage, knock;
    int straight, aura_type, clash, no_gauge;
    float alpha;
};

void Expect_Shot(const Shot_Case& c, int facing)
{
    const Shot_Object& s = Shot_Pool[0][c.slot];
    EXPECT_EQ(s.Shot_State, c.state) << c.slot;
    EXPECT_EQ(s.Shooter, 31);
    EXPECT_EQ(s.Dir, facing);
    EXPECT_EQ(s.Shot_Z, Player[0].Pos_Z);
    if (c.bone >= 0) {
        EXPECT_EQ(s.Shot_X, Bone_World[0][c.bone].m[3][0]) << c.slot;
        EXPECT_EQ(s.Shot_Y, Bone_World[0][c.bone].m[3][1]) << c.slot;
    } else {
        EXPECT_EQ(s.Shot_X, 123.0f); // kept from the slot's last shot
        EXPECT_EQ(s.Shot_Y, 45.0f);
    }
    EXPECT_EQ(s.Shot_Fade, c.fade);
    EXPECT_EQ(s.Shot_Pulse, 0.0f);
    EXPECT_EQ(s.Shot_Growth, c.growth);
    EXPECT_EQ(s.Half_W, c.half_w);
    EXPECT_EQ(s.Half_H, c.half_h);
    EXPECT_EQ(s.Angle, c.angle) << c.slot;
    EXPECT_EQ(s.Speed, c.speed);
    EXPECT_EQ(s.Shot_Count, c.count);
    EXPECT_EQ(s.Guard, 2);
    EXPECT_EQ(s.Damage, c.gauge);
    EXPECT_EQ(s.Chip, c.damage);
    EXPECT_EQ(s.Launch, 1);
    EXPECT_EQ(s.Hit_Stop_Ms, 100);
    EXPECT_EQ(s.Aura, 0);
    EXPECT_EQ(s.Aura_Type, c.aura_type);
    EXPECT_EQ(s.Clash_Kind, c.clash);
    EXPECT_EQ(s.No_Gauge, c.no_gauge);
    EXPECT_EQ(s.Knock, c.knock);
    EXPECT_EQ(s.Straight, c.straight);
    EXPECT_EQ(s.Shot_Alpha, c.alpha);
}

// Fields a spawn does not name keep the slot's last values: every slot starts from these.
void Fill_Old_Shots()
{
    for (Shot_Object& s : Shot_Pool[0]) {
        s = Shot_Object{};
        s.Shot_X = 123;
        s.Shot_Y = 45;
        s.Angle = -7;
        s.Shot_Count = 9;
        s.Aura_Type = 5;
        s.Clash_Kind = 6;
        s.No_Gauge = 7;
        s.Shot_Alpha = 0.25f;
    }
    Bone_World[0][7].m[3][0] = -410;
    Bone_World[0][7].m[3][1] = 720;
    Bone_World[0][8].m[3][0] = -380;
    Bone_World[0][8].m[3][1] = 690;
}

// The blast and the twin shot: the clock up to the crossing that fires, the shots, then the end.
TEST_F(Move_Test, c31_the_blast_and_the_twin_shot_fire_on_their_crossing_and_end)
{
    struct Case {
        int action;
        std::vector<moves::Phase> phases; // the last one ends the move
        int fire_phase;
        std::vector<Shot_Case> shots;
    } const cases[] = {
        {SP_5,
         {{0.04f, 0.005f, 1.0f, 0}, {0.04f, 0.04f, 3.0f, 0}, {0.005f, 0.001f, 4.0f, 0}},
         1,
         {{3, 1, 7, 7, 7, 200, 200, -7, 0, 9, 40, 4.0f, 2.0f, 0, 2, 6, 7, 0.25f}}},
        {O_D_1,
         {{0.04f, 0.01f, 1.0f, 0}, {0.1f, 0.04f, 2.0f, 0}, {0.005f, 0.002f, 3.0f, 0}},
         1,
         {{0, 1, 7, 4, 4, 350, 300, 0, 150, 31, 45, 5.0f, 1.2f, 1, 5, 0, 1, 0.25f},
          {1, 1, 8, 4, 4, 350, 300, 36, 150, 31, 45, 5.0f, 1.2f, 1, 5, 0, 1, 0.25f}}},
    };
    for (int facing : {1, -1}) {
        for (const Case& c : cases) {
            SetUp();
            Player_Slot& p = Player[0];
            if (facing == -1) {
                p.Pos_X = 500;
                p.Facing = -1;
                p.Yaw = fight::Face_Left;
                Player[1].Pos_X = -2000;
            }
            p.Pos_Z = 6;
            Fill_Old_Shots();
            Start(31, c.action);
            Clock clock;
            int frames = 0;
            for (std::size_t i = 0; i < c.phases.size(); ++i) {
                bool crossed = false;
                while (!crossed) {
                    ASSERT_LT(++frames, 600);
                    Camera_Jolt = 0;
                    crossed = clock.Advance(c.phases[i]);
                    Frame();
                    const bool fired = crossed && int(i) == c.fire_phase;
                    if (c.action == O_D_1 && i == 1) {
                        EXPECT_EQ(p.Super_Flash, 0);
                    }
                    for (const Shot_Case& s : c.shots)
                        EXPECT_EQ(Shot_Pool[0][s.slot].Shot_State, int(i) > c.fire_phase || fired ? 1 : 0);
                    if (fired) {
                        for (const Shot_Case& s : c.shots) Expect_Shot(s, facing);
                        EXPECT_EQ(Camera_Jolt, c.action == SP_5 ? 1 : 0);
                        if (c.action == SP_5) {
                            EXPECT_EQ(p.Hit_State, 0);
                        }
                    }
                    if (crossed && i + 1 == c.phases.size()) break;
                    EXPECT_EQ(p.Motion_Pos, clock.t) << c.action << " frame " << frames;
                    EXPECT_EQ(p.Motion_Phase, crossed ? int(i) + 1 : int(i));
                }
            }
            EXPECT_EQ(p.Action, STAND) << c.action;
        }
    }
}

// The stance that swallows nothing stands 14 frames at 1.0 and plays back to 0; one whose catch put
// it into phase 3 (as the contact stage does) answers on that phase's first frame and ends at 3.0.
TEST_F(Move_Test, c31_the_stance_stands_fourteen_frames_or_answers_a_swallowed_shot)
{
    for (bool swallows : {false, true}) {
        SetUp();
        Player_Slot& p = Player[0];
        p.Pos_Z = 6;
        Fill_Old_Shots();
        Start(31, SP_4);
        p.Air_Phase = 3; // the stance's ends put the row on the floor
        Clock clock;
        while (!clock.Advance({0.04f, 0.05f, 1.0f, 0})) Frame();
        Frame();
        ASSERT_EQ(p.Motion_Phase, 1);
        EXPECT_EQ(Stance_Left_31[0], 14);
        int stood = 0;
        if (!swallows) {
            while (p.Motion_Phase == 1) {
                Frame();
                ++stood;
                if (p.Motion_Phase == 1) {
                    EXPECT_EQ(p.Motion_Pos, 1.0f);
                }
                ASSERT_LT(stood, 100);
            }
            EXPECT_EQ(stood, 14);
            EXPECT_EQ(p.Motion_Pos, 1.0f);
            float t = 1.0f, v = 0;
            while (true) {
                t = t - 0.04f + v;
                v -= 0.0001f;
                Frame();
                if (t <= 0) break;
                ASSERT_EQ(p.Action, SP_4);
                EXPECT_EQ(p.Motion_Pos, t);
            }
        } else {
            Frame();
            Frame();
            // The catch: the stance into phase 3 at 1.0, standing still.
            p.Motion_Phase = 3;
            p.Motion_Pos = 1.0f;
            p.Motion_Speed = 0;
            p.Invuln_Flag = 1;
            p.Hit_Mark = 1;
            Frame();
            Expect_Shot({2, 100, -1, 4, 4, 350, 300, 72, 150, 31, 45, 5.0f, 1.2f, 0, 5, 0, 1, 1.0f}, 1);
            Shot_Pool[0][2].Shot_State = 0;
            Clock answer{1.0f, 0};
            answer.Advance({0.04f, 0.07f, 2.0f, 0});
            EXPECT_EQ(p.Motion_Pos, answer.t);
            while (!answer.Advance({0.04f, 0.07f, 2.0f, 0})) Frame();
            Frame();
            EXPECT_EQ(p.Motion_Phase, 4);
            EXPECT_EQ(Shot_Pool[0][2].Shot_State, 0); // fired once only
            while (!answer.Advance({0.04f, 0.001f, 3.0f, 0})) {
                Frame();
                EXPECT_EQ(p.Invuln_Flag, 0);
                EXPECT_EQ(p.Hit_Mark, 0);
                EXPECT_EQ(p.Motion_Pos, answer.t);
            }
            Frame();
        }
        EXPECT_EQ(p.Action, STAND) << swallows;
        EXPECT_EQ(p.Air_Phase, 0);
    }
}

// Each move with a command from it, facing the opponent on either side (SP_3 has none).
TEST_F(Move_Test, c31_every_move_with_a_command_starts_from_it_in_both_facings)
{
    const std::vector<moves::Command_Case> cases = {
        {SP_1, "236", 0, false}, {SP_2, "236", 2, false}, {SP_4, "214", 2, false},
        {SP_5, "236", 1, false}, {SP_6, "214", 1, false}, {SP_7, "6", 2, false},
        {O_D_1, "64123", 2, false},
    };
    moves::Expect_Commands_Start(31, cases, [this] { SetUp(); });
}

} // namespace
