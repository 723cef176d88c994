// Character 22's moves: the win pose, the projectiles, the rising slashes with their trail, the jumping
// kick, the jumping grabs with their hold and throw, the gauge double slash and the large projectile;
// each move from its command in both facings.
#include "command_cases.h"
#include "move_fixture.h"

#include <algorithm>

namespace {

using moves::Move_Test;

// Degrees to radians, about pi / 180. The grab test compares a yaw with 90 * Rad, about 1.5708.
constexpr float Rad = 0.017453292f;

// Adds to the shared move fixture the globals that character 22's moves write outside the player
// slots. Tests that loop over cases call SetUp() themselves for a fresh fight, without TearDown()
// in between, so whatever a case relies on must be reset in SetUp() or set by the case.
class Char_22_Test : public Move_Test {
protected:
    void SetUp() override
    {
        Move_Test::SetUp();
        Hit_Stop = 0;
        Recent_Hit = 0;
        // One counter for each player. The throw test reads player 0's as the count of held
        // frames, so a value left by an earlier case would shift the moment of the throw.
        Slash_Pass_22[0] = Slash_Pass_22[1] = 0;
        // Empties the shots of both players, so that a Shot_State of 0 just before a throw shows
        // that the slot is still unused.
        std::memset(Shot_Pool, 0, sizeof Shot_Pool);
    }
    void TearDown() override
    {
        // The grab tests write body points 0 and 1 of the opponent's row. They are put back here
        // so that a later test does not find a body where this one left it.
        for (int row = 0; row < 2; ++row)
            for (int bone = 0; bone < 2; ++bone) Bone_World[row][bone] = host::mat4{};
        Move_Test::TearDown();
    }
    // Runs frames until player 0 leaves the given action and returns how many it took, counting
    // the frame on which the action changes. The limit ends the loop if the move gets stuck; a
    // caller with no exact count to compare checks that the result is below it.
    int Play_Out(int action, int limit = 2000)
    {
        int frames = 0;
        while (Player[0].Action == action && frames < limit) {
            Frame();
            ++frames;
        }
        return frames;
    }
};

TEST_F(Char_22_Test, the_win_pose_swings_between_1_and_2_and_is_done_after_94_counted_frames)
{
    Player_Slot& p = Player[0];
    p.Char_No = p.Table_Char = 22;
    p.Action = WIN_0;
    p.Win_Pose_State = 2;
    // Length of the first stretch, from 0 to 1.0 at 0.06 a frame. The swing between 1 and 2 is
    // checked from the frame after it, because the position is still below 1 before that.
    const int rise = moves::Frames_To({0.06f, 0, 1.0f, 0});
    int frames = 0;
    while (p.Win_Pose_State != 3 && frames < 1000) {
        Frame();
        ++frames;
        if (frames > rise) {
            EXPECT_GE(p.Motion_Pos, 1.0f);
            EXPECT_LE(p.Motion_Pos, 2.0f);
        }
    }
    // The total is the first stretch plus exactly 94 frames, so a pose that ends one frame early
    // or late fails.
    EXPECT_EQ(frames, rise + 94);
    // State 3 must last: thirty more frames may neither restart the pose nor send the player back
    // to STAND.
    for (int f = 0; f < 30; ++f) Frame();
    EXPECT_EQ(p.Action, WIN_0);
    EXPECT_EQ(p.Win_Pose_State, 3);
}

TEST_F(Char_22_Test, each_projectile_fills_its_slot_at_the_throw_and_the_move_always_reaches_4)
{
    // One row for each projectile move. SP_1 and SP_2 differ just in speed, 30 against 60; O_D_2
    // uses slot 1 and appears at the thrower's own x.
    struct Case {
        int action, slot;
        float ahead, height, half_w, half_h, speed, gauge, chip;
        int launch, stop, straight;
    } const cases[] = {
        {SP_1, 0, 100, 550, 350, 200, 30, 30, 3.0f, 0, 100, 1},
        {SP_2, 0, 100, 550, 350, 200, 60, 30, 3.0f, 0, 100, 1},
        {O_D_2, 1, 0, 550, 700, 350, 50, 15, 1.0f, 1, 80, 0},
    };
    for (int facing : {1, -1}) {
        for (const Case& c : cases) {
            SetUp();
            Player_Slot& p = Player[0];
            p.Facing = facing;
            p.Yaw = facing == 1 ? fight::Face_Right : fight::Face_Left;
            p.Pos_Z = 40;
            Start(22, c.action);
            // Set by hand so that O_D_2 has something to clear; the check below expects 0 after
            // its throw.
            p.Super_Flash = 1;
            // Two stretches, 0 to 1.0 and 1.0 to 2.0, each starting again at speed 0.05 and
            // gaining 0.03 a frame. The shot must appear on the last frame of the second one.
            const int to_throw = moves::Frames_To({0.05f, 0.03f, 1.0f, 0}) + moves::Frames_To({0.05f, 0.03f, 2.0f, 0}, 1.0f);
            // Stops one frame short of the throw, so the empty slot here and the filled slot after
            // the next Frame() pin the throw to a single frame.
            for (int f = 1; f < to_throw; ++f) Frame();
            EXPECT_EQ(Shot_Pool[0][c.slot].Shot_State, 0);
            Frame();
            const Shot_Object& s = Shot_Pool[0][c.slot];
            EXPECT_EQ(p.Motion_Phase, 2);
            EXPECT_EQ(p.Motion_Pos, 2.0f);
            EXPECT_EQ(p.Hit_State, 0);
            EXPECT_EQ(s.Shot_State, 1) << c.action;
            EXPECT_EQ(s.Shooter, 22);
            EXPECT_EQ(s.Dir, facing);
            // The offset follows the facing: with ahead at 100, a player facing left gets the shot
            // at Pos_X - 100. The 40 given to Pos_Z above shows that the shot takes the thrower's
            // depth too.
            EXPECT_EQ(s.Shot_X, p.Pos_X + static_cast<float>(facing) * c.ahead) << c.action;
            EXPECT_EQ(s.Shot_Y, c.height);
            EXPECT_EQ(s.Shot_Z, 40.0f);
            EXPECT_EQ(s.Half_W, c.half_w);
            EXPECT_EQ(s.Half_H, c.half_h);
            EXPECT_EQ(s.Speed, c.speed) << c.action;
            // The table's gauge column is the value expected in the shot's Damage field.
            EXPECT_EQ(s.Damage, c.gauge);
            EXPECT_EQ(s.Chip, c.chip);
            EXPECT_EQ(s.Launch, c.launch);
            EXPECT_EQ(s.Hit_Stop_Ms, c.stop);
            EXPECT_EQ(s.Straight, c.straight);
            EXPECT_EQ(s.Guard, 2);
            EXPECT_EQ(s.Knock, 1.2f);
            EXPECT_EQ(s.Aura_Type, 2);
            EXPECT_EQ(s.Shot_Fade, 7.0f);
            EXPECT_EQ(s.Shot_Growth, 7.0f);
            if (c.action == O_D_2) {
                EXPECT_EQ(p.Super_Flash, 0);
                EXPECT_EQ(s.No_Gauge, 1);
                EXPECT_EQ(s.Hits_Left, 9);
                EXPECT_EQ(s.Shot_Count, 31);
            }
            // The follow-through's speed falls by 0.03 a frame but never below 0.05.
            float t = 2.0f, v = p.Motion_Speed;
            // Counts the frames from 2.0 to 4.0, starting from the speed the move really has after
            // the throw.
            int rest = 0;
            do {
                // The position moves by the old speed before the speed falls. Swapping the two
                // steps can change the frame count.
                t += v;
                v -= 0.03f;
                // For example, 0.07 falls to 0.04 and is raised to 0.05. Without this floor the
                // speed would reach zero and then turn back, and 4.0 might not be reached.
                if (!(v > 0.05f)) v = 0.05f;
                ++rest;
            } while (t < 4.0f);
            EXPECT_EQ(Play_Out(c.action), rest) << c.action;
            EXPECT_EQ(p.Action, STAND);
            EXPECT_EQ(p.Air_Phase, 0); // started on the ground, it never leaves it
        }
    }
}

TEST_F(Char_22_Test, the_large_projectile_started_in_the_air_rises_again_and_ends_when_it_lands)
{
    Player_Slot& p = Player[0];
    p.Pos_X = -1500;
    // An airborne start: Air_Phase is not 0 and the height is 400 before the move begins.
    p.Air_Phase = 21;
    p.Pos_Y = 400;
    Start(22, O_D_2);
    float y = 400, v = 90;
    Frame();
    // The height takes the full speed first and the speed shrinks afterwards: 400 + 90 = 490, with
    // about 81.8 left for the next frame. The comparisons are exact, so the order and the factor
    // both matter.
    y += v;
    v *= 0.9090909f;
    EXPECT_EQ(p.Air_Phase, 100);
    EXPECT_EQ(p.Pos_Y, y);
    EXPECT_EQ(p.Vert_Speed, v);
    float peak = y;
    const int frames = Play_Out(O_D_2);
    peak = std::max(peak, p.Pos_Y);
    EXPECT_LT(frames, 2000);
    EXPECT_EQ(p.Action, STAND);
    EXPECT_EQ(p.Pos_Y, 0.0f);
    EXPECT_EQ(p.Air_Phase, 0);
    // The shot must still be live in slot 1 after the thrower has landed.
    EXPECT_EQ(Shot_Pool[0][1].Shot_State, 1);
}

// SP_3 strikes once, SP_4 re-arms once past 2.2; both show the trail on every frame of the slash.
TEST_F(Char_22_Test, the_rising_slashes_strike_once_or_twice_with_the_trail_and_land)
{
    struct Case {
        int action, hits;
        float vert_speed;
    } const cases[] = {{SP_3, 1, 45}, {SP_4, 2, 60}};
    for (int facing : {1, -1}) {
        for (const Case& c : cases) {
            SetUp();
            Player_Slot& p = Player[0];
            p.Facing = facing;
            p.Yaw = facing == 1 ? fight::Face_Right : fight::Face_Left;
            // The player starts 1500 behind the centre as seen from its own facing, with the
            // opponent 2000 beyond the centre, so both facings play the same scene mirrored.
            p.Pos_X = facing * -1500.0f;
            Player[1].Pos_X = facing * 2000.0f;
            Start(22, c.action);
            // Raised by hand to tell the moves apart: by the end SP_3 has cleared it, while SP_4
            // leaves it at 1.
            p.Invuln_Flag = 1;
            int armings = 0, frames = 0;
            while (p.Action == c.action && frames < 1000) {
                // Read before the frame runs, since the trail checks go by the phase in which the
                // frame began, not the one it may have moved on to.
                const int phase = p.Motion_Phase;
                p.Trail_Step = 0; // the fight update's clearing
                Frame();
                ++frames;
                // Contact, as the fight update reports it: only a re-armed window strikes again.
                if (p.Hit_State == 2) {
                    ++armings;
                    // Taking the state out of 2 makes the count one for each arming. Left at 2,
                    // the same window would be counted again on its following frames.
                    p.Hit_State = 4;
                }
                // The frame that ends the move is left out, because the action has already changed
                // by then.
                if (phase <= 1 && p.Action == c.action) {
                    EXPECT_EQ(p.Trail_Step, 2.0f);
                    EXPECT_EQ(p.Trail_Bone, 15);
                    EXPECT_EQ(p.Trail_Mode, 0);
                    // The trail's texture is turned by pi, half a turn, when the player faces
                    // left.
                    EXPECT_EQ(p.Trail_Tex_Angle, facing == 1 ? 0.0f : 3.1415927f);
                }
                // The frame of take-off. The upward speed must still be the full 45 or 60, before
                // the rise has begun to slow it.
                if (phase == 0 && p.Motion_Phase == 1) {
                    EXPECT_EQ(p.Vert_Speed, c.vert_speed);
                    EXPECT_EQ(p.Air_Phase, 100);
                }
                // Trail_Step was zeroed just before the frame, so 0 here means that the move did
                // not ask for a trail.
                if (phase >= 2) {
                    EXPECT_EQ(p.Trail_Step, 0.0f);
                }
            }
            EXPECT_EQ(armings, c.hits) << c.action;
            EXPECT_EQ(p.Invuln_Flag, c.action == SP_3 ? 0 : 1) << c.action;
            EXPECT_EQ(p.Action, STAND);
            EXPECT_EQ(p.Pos_Y, 0.0f);
            EXPECT_EQ(p.Air_Phase, 0);
            EXPECT_EQ(p.Motion_Pos, 0.0f);
        }
    }
}

TEST_F(Char_22_Test, the_jumping_kick_strikes_in_the_air_and_recovers_on_the_floor)
{
    Player_Slot& p = Player[0];
    p.Pos_X = -1500;
    Start(22, SP_5);
    // The move's own data row; its Open_1 and Close_1 bound the motion positions at which the kick
    // may be armed.
    const Attack_Data_Record& r = Attack_Row(22, SP_5);
    int struck = 0, frames = 0;
    while (p.Action == SP_5 && frames < 1000) {
        const int phase = p.Motion_Phase;
        Frame();
        ++frames;
        // Hit_State is left as it is here, so this counts armed frames rather than separate
        // strikes, and the test asks for at least one.
        if (p.Hit_State == 2) {
            ++struck;
            EXPECT_TRUE(phase == 1 || phase == 2);
            EXPECT_GT(p.Pos_Y, 0.0f);
            EXPECT_TRUE(p.Motion_Pos >= r.Open_1 && p.Motion_Pos <= r.Close_1);
        }
    }
    EXPECT_GT(struck, 0);
    EXPECT_EQ(p.Action, STAND);
    EXPECT_EQ(p.Pos_Y, 0.0f);
    EXPECT_EQ(p.Air_Phase, 0);
}

// The grab is tested on every frame of the fall; the catch needs the opponent standing, within 600 of
// the thrower's height at its body point 0 and within 500 in x.
TEST_F(Char_22_Test, the_jumping_grabs_catch_a_standing_opponent_within_500_and_600_in_height)
{
    // gap is the opponent's signed x distance from the thrower, and bone_y the height of its body
    // point 0 relative to the thrower. 500 is still caught and 501 is not. The other refused rows
    // stay within reach in x, at 300, so that height, air state or guard alone decides.
    struct Case {
        const char* name;
        float gap, bone_y;
        int air, action;
        bool caught;
    } const cases[] = {
        {"within", 500, 0, 0, STAND, true},      {"behind", -400, 0, 0, STAND, true},
        {"501 away", 501, 0, 0, STAND, false},   {"too low", 300, -10000, 0, STAND, false},
        {"in the air", 300, 0, 1, JUMP, false},  {"guarding", 300, 0, 0, GD, false},
        {"air guarding", 300, 0, 0, J_GD, false},
    };
    for (int action : {SP_6, SP_7, SP_8}) {
        for (const Case& c : cases) {
            SetUp();
            Player_Slot& p = Player[0];
            Player_Slot& o = Player[1];
            p.Pos_X = -3000;
            Start(22, action);
            // Phase 2 is the fall. The opponent is placed after it begins, because the thrower has
            // moved by then and the distances must be measured from its new position.
            int frames = 0;
            while (p.Motion_Phase != 2 && frames++ < 500) Frame();
            ASSERT_EQ(p.Motion_Phase, 2) << c.name;
            o.Pos_X = p.Pos_X + c.gap;
            o.Air_Phase = c.air;
            o.Action = c.action;
            Bone_World[1][0].m[3][1] = p.Pos_Y + c.bone_y;
            // Body point 1 is where the thrower attaches itself: the checks below expect it 150
            // short of this x and at 900 - 130 = 770 in height.
            Bone_World[1][1].m[3][0] = o.Pos_X;
            Bone_World[1][1].m[3][1] = 900;
            Frame();
            EXPECT_EQ(p.Motion_Phase == 3, c.caught) << c.name << " " << action;
            if (!c.caught) {
                EXPECT_EQ(o.Cmd_Lock, 0) << c.name;
                // The catch is tried again on later frames of the fall, so an opponent left in
                // place could still be caught and spoil the landing check.
                o.Pos_X = 3900; // out of reach for the rest of the fall
                EXPECT_LT(Play_Out(action), 2000);
                EXPECT_EQ(p.Action, BLEND) << c.name; // landed from the jump
                continue;
            }
            EXPECT_EQ(o.Facing, -p.Facing);
            EXPECT_EQ(o.Yaw, 90 * Rad);
            EXPECT_EQ(o.Held, 1);
            EXPECT_EQ(o.Grab_Posed, 1);
            EXPECT_EQ(o.Grab_Pose_Motion, SP_9);
            EXPECT_EQ(o.Motion_Pos, 1.0f);
            EXPECT_EQ(p.Throw_Hold, 1);
            EXPECT_EQ(p.Throw_Hold_2, 1);
            EXPECT_EQ(p.Motion_Pos, 4.0f);
            EXPECT_EQ(p.Pos_X, o.Pos_X - 150);
            EXPECT_EQ(p.Pos_Y, 900.0f - 130);
            EXPECT_EQ(Hit_Stop, 6);
        }
    }
}

// Follows one catch through its phases: 3 from the catch, 4 once the victim's clock passes 2.0,
// and 5 at the throw.
TEST_F(Char_22_Test, the_caught_victim_is_thrown_down_after_20_counted_frames_for_exactly_55)
{
    Player_Slot& p = Player[0];
    Player_Slot& o = Player[1];
    p.Pos_X = -3000;
    Start(22, SP_7);
    while (p.Motion_Phase != 2) Frame();
    o.Pos_X = p.Pos_X + 300;
    // A divisor of 2 would change the loss if the throw applied it; the exact 55 expected below
    // shows that it does not.
    o.Defence_Div = 2.0f;
    Bone_World[1][0].m[3][1] = p.Pos_Y;
    Bone_World[1][1].m[3][0] = o.Pos_X;
    Bone_World[1][1].m[3][1] = 800;
    // Taken before the catch, so that the final difference covers the whole throw.
    const float life = o.Bar_End;
    Frame();
    ASSERT_EQ(p.Motion_Phase, 3);
    // The victim's pose clock speeds up to 2.0, then to 3.0, where it is held at 4.0 while 20 are counted.
    float t = o.Motion_Pos, v = o.Motion_Speed;
    // The two stretches are counted apart because the phase changes at the first boundary. The
    // overshoot past 2.0 stays in t and carries into the second.
    int to_two = 0, to_three = 0;
    while (t < 2.0f) {
        // The position takes the old speed plus 0.01 before the speed grows by 0.005, in the order
        // the exact frame counts depend on.
        t += v + 0.01f;
        v += 0.005f;
        ++to_two;
    }
    while (t < 3.0f) {
        t += v + 0.01f;
        v += 0.005f;
        ++to_three;
    }
    for (int f = 0; f < to_two; ++f) Frame();
    EXPECT_EQ(p.Motion_Phase, 4);
    EXPECT_EQ(p.Throw_Hold_2, 0);
    // Runs to_three + 18 frames. The frame that reaches 3.0 is already the first counted one, so
    // this leaves the counter at 19 and the next Frame() makes the throw.
    for (int f = 1; f < to_three + 19; ++f) {
        Frame();
        ASSERT_EQ(p.Motion_Phase, 4) << f;
        EXPECT_EQ(p.Pos_X, o.Pos_X - 150);
    }
    EXPECT_EQ(Slash_Pass_22[0], 19);
    Frame();
    EXPECT_EQ(p.Motion_Phase, 5);
    EXPECT_EQ(p.Motion_Pos, 5.0f);
    EXPECT_EQ(p.Pos_Y, 0.0f);
    EXPECT_EQ(o.Pos_Y, 0.0f);
    EXPECT_EQ(o.Action, BLEND);
    EXPECT_EQ(o.Blend_End_Mode, 6);
    EXPECT_EQ(o.No_Grab, 1);
    EXPECT_EQ(o.Grab_Posed, 0);
    EXPECT_EQ(o.Air_Phase, 0);
    EXPECT_EQ(o.Vert_Speed, 50.0f);
    EXPECT_EQ(o.Held, 1);
    EXPECT_EQ(o.Bar_End, life - 55);
    EXPECT_EQ(o.Bar_Delay, 20);
    EXPECT_EQ(Recent_Hit, 62);
    EXPECT_EQ(p.Throw_Hold, 0);
    EXPECT_EQ(p.Throw_Lock, 0);
    EXPECT_EQ(p.Cmd_Lock, 0);
    EXPECT_EQ(o.Cmd_Lock, 0);
    int rest = 0;
    // From 5.0 at 0.08 a frame, twelve steps give 5.96 and the thirteenth passes 6.0, so the
    // recovery lasts 13 frames.
    for (float u = 5.0f; u < 6.0f; u += 0.08f) ++rest;
    EXPECT_EQ(Play_Out(SP_7), rest);
    EXPECT_EQ(p.Action, STAND);
}

// The double slash runs its slash twice, then the finisher's three hits, in this order of phases.
TEST_F(Char_22_Test, the_double_slash_rises_twice_before_its_finisher)
{
    Player_Slot& p = Player[0];
    p.Pos_X = -3000;
    Player[1].Pos_X = 3500;
    Start(22, O_D_1, 2);
    p.Super_Flash = 1;
    std::vector<int> phases;
    int armings = 0, frames = 0;
    while (p.Action == O_D_1 && frames < 3000) {
        Frame();
        ++frames;
        // Records a phase just when it changes, so a phase lasting many frames appears once and
        // the list shows the order alone.
        if (phases.empty() || phases.back() != p.Motion_Phase) phases.push_back(p.Motion_Phase);
        // Contact, as the fight update reports it: only a re-armed window strikes again.
        if (p.Hit_State == 2) {
            EXPECT_EQ(p.Super_Flash, 0);
            ++armings;
            p.Hit_State = 4;
        }
    }
    // The closing 0 is recorded on the frame that ends the move, since the phase is read after
    // Frame() and before the loop tests the action again.
    const std::vector<int> order = {10, 1, 2, 10, 1, 2, 20, 21, 22, 23, 0};
    EXPECT_EQ(phases, order);
    EXPECT_EQ(armings, 5); // once in each slash, three times in the finisher
    EXPECT_EQ(p.Action, STAND);
    EXPECT_EQ(p.Pos_Y, 0.0f);
    EXPECT_EQ(p.Air_Phase, 0);
}

TEST_F(Char_22_Test, character_22_s_moves_start_from_their_commands_in_both_facings)
{
    // Forty frames' worth of back, then forward. The digits are keypad directions for a player
    // facing right: 4 back, 6 forward, 2 down, 8 up.
    const std::string back_charge = std::string(40, '4') + "6";
    const std::string down_charge = std::string(40, '2') + "8";
    const std::vector<moves::Command_Case> cases = {
        {SP_1, back_charge, 0, false}, {SP_2, back_charge, 2, false}, {SP_3, down_charge, 0, false},
        {SP_4, down_charge, 2, false}, {SP_5, "6", 1, false},         {SP_6, "63214", 0, false},
        {SP_7, "63214", 1, false},     {SP_8, "63214", 2, false},     {O_D_1, "641236", 2, false},
        {O_D_2, "641236", 0, false},   {O_D_2, "641236", 0, true},
    };
    // The helper gets SetUp() as a callback, so that it can begin a fresh fight whenever it needs
    // one.
    moves::Expect_Commands_Start(22, cases, [this] { SetUp(); });
}

} // namespace
