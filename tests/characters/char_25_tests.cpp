// Character 25's moves: the win pose, the charged blast, the lob, the short blast and the gauge command
// grab with its held victim and explosion; each move from its command in both facings.
#include "command_cases.h"
#include "move_fixture.h"
#include "phase_play.h"

namespace {

using moves::Frames_Of_Rest;
using moves::Move_Test;
using moves::Play;

// Degrees to radians. The caught victim's yaw is compared exactly with 90 times this value, so
// changing its digits can break that check without any change in the move.
constexpr float Rad = 0.017453292f;

class Char_25_Test : public Move_Test {
protected:
    // The table tests call this again for each case, so it clears what the last case may have left
    // behind. A blast still in Shot_Pool would end the wait for a spawn at once, and the old
    // values would be checked.
    void SetUp() override
    {
        Move_Test::SetUp();
        Hit_Stop = 0;
        Recent_Hit = 0;
        Hold_Count_25[0] = Hold_Count_25[1] = 0;
        std::memset(Shot_Pool, 0, sizeof Shot_Pool);
    }
    // Counts the frames until the action changes. At the limit it gives up and returns the limit,
    // so a move that never ends fails the caller's count or STAND check instead of hanging the
    // run.
    int Play_Out(int action, int limit = 2000)
    {
        int frames = 0;
        while (Player[0].Action == action && frames < limit) {
            Frame();
            ++frames;
        }
        return frames;
    }
    // Facing and Yaw are set together because the moves' checks read both; changing one alone
    // would leave the slot pointing two ways.
    void Face(int facing)
    {
        Player_Slot& p = Player[0];
        p.Facing = facing;
        p.Yaw = facing == 1 ? fight::Face_Right : fight::Face_Left;
    }
};

TEST_F(Char_25_Test, the_win_pose_reaches_2_and_holds_94_frames)
{
    Player_Slot& p = Player[0];
    p.Char_No = p.Table_Char = 25;
    p.Action = WIN_0;
    p.Win_Pose_State = 2;
    int frames = 0;
    while (p.Win_Pose_State != 3 && frames < 1000) {
        Frame();
        ++frames;
    }
    // The frame that reaches 2.0 is already the first of the 94 held frames, so only 93 are added
    // to the frames of the way there.
    EXPECT_EQ(frames, moves::Frames_To({0.05f, 0, 2.0f, 0}) + 93);
    EXPECT_EQ(p.Motion_Pos, 2.0f);
}

// Each explosion and the lob: the slot and fields at the spawn, in both facings.
TEST_F(Char_25_Test, each_blast_and_the_lob_fill_their_slot_as_the_move_gives_them)
{
    // The two blasts differ only in height and in the first size; the lob has its own slot, state
    // and shape. The distance ahead is unsigned and takes its sign from the facing.
    struct Case {
        int action, slot, state;
        float ahead, y, size_1, size_2, size_3, half_w, speed, chip, knock;
        int straight;
    } const cases[] = {
        {SP_1, 0, 100, 400, 630, 10, 0, 7, 350, 0, 3.0f, 1.4f, 1},
        {SP_3, 0, 100, 400, 550, 5, 0, 7, 350, 0, 3.0f, 1.4f, 1},
        {SP_2, 1, 1, 100, 660, 1, 1, 2, 200, 30, 2.0f, 2.0f, 0},
    };
    for (int facing : {1, -1}) {
        for (const Case& c : cases) {
            SetUp();
            Player_Slot& p = Player[0];
            Face(facing);
            // The start is mirrored about 0, so both facings run the same geometry: SP_1 bursts at
            // -300 + 400 = 100 facing right and at 300 - 400 = -100 facing left.
            p.Pos_X = facing * -300.0f;
            p.Pos_Z = 40;
            Start(25, c.action);
            // The slot is read on the very frame the shot appears, before later frames can move or
            // age it. If nothing spawns within 200 frames, the state check below fails.
            int frames = 0;
            while (Shot_Pool[0][c.slot].Shot_State == 0 && frames++ < 200) Frame();
            const Shot_Object& s = Shot_Pool[0][c.slot];
            EXPECT_EQ(s.Shot_State, c.state) << c.action;
            EXPECT_EQ(s.Shooter, 25);
            EXPECT_EQ(s.Dir, facing);
            EXPECT_EQ(s.Shot_X, p.Pos_X + static_cast<float>(facing) * c.ahead) << c.action;
            EXPECT_EQ(s.Shot_Y, c.y);
            // The lob keeps its thrower's depth, while both blasts are placed at depth 0 whatever
            // the depth of the character.
            EXPECT_EQ(s.Shot_Z, c.action == SP_2 ? 40.0f : 0.0f);
            EXPECT_EQ(s.Shot_Fade, c.size_1);
            EXPECT_EQ(s.Shot_Pulse, c.size_2);
            EXPECT_EQ(s.Shot_Growth, c.size_3);
            EXPECT_EQ(s.Half_W, c.half_w);
            EXPECT_EQ(s.Speed, c.speed);
            EXPECT_EQ(s.Damage, 35.0f);
            EXPECT_EQ(s.Chip, c.chip);
            EXPECT_EQ(s.Knock, c.knock);
            EXPECT_EQ(s.Straight, c.straight);
            EXPECT_EQ(s.Launch, 1);
            EXPECT_EQ(s.Guard, 2);
            EXPECT_EQ(s.Aura_Type, 2);
            if (c.action == SP_2) {
                EXPECT_EQ(s.Shot_Count, 3);
                EXPECT_EQ(s.Bounce_Speed, 80.0f);
                EXPECT_EQ(p.Hit_State, 0);
            }
            Play_Out(c.action);
            EXPECT_EQ(p.Action, STAND);
        }
    }
}

TEST_F(Char_25_Test, the_charged_blast_holds_seven_frames_then_blasts_and_strikes_in_the_same_frame)
{
    Player_Slot& p = Player[0];
    Start(25, SP_1);
    // The frame that reaches 1.0 counts as the first of the seven held. If the rise takes 20
    // frames, 25 pass with an empty slot and the blast comes on the 26th.
    const int rise = moves::Frames_To({0.05f, 0, 1.0f, 0});
    for (int f = 1; f < rise + 6; ++f) {
        Frame();
        ASSERT_EQ(Shot_Pool[0][0].Shot_State, 0) << f;
        ASSERT_EQ(p.Motion_Phase, 0);
    }
    Frame();
    EXPECT_EQ(Shot_Pool[0][0].Shot_State, 100);
    EXPECT_EQ(Camera_Jolt, 1);
    EXPECT_EQ(p.Motion_Phase, 1);
    EXPECT_EQ(p.Motion_Pos, 1.0f);
    EXPECT_EQ(p.Hit_State, 2); // Hit1 opens at 1.0
    // The clock restarts at 1.0 with no speed. It adds 0.04, then 0.06, 0.08 and so on, is at 1.88
    // after eight frames and passes 2.0 on the ninth.
    const int strike = moves::Frames_To({0.04f, 0.02f, 2.0f, 0}, 1.0f);
    for (int f = 0; f < strike; ++f) Frame();
    EXPECT_EQ(p.Motion_Phase, 2);
    EXPECT_EQ(Play_Out(SP_1), moves::Frames_To({0.04f, 0.0005f, 4.0f, 0}, 2.0f));
    EXPECT_EQ(p.Action, STAND);
}

TEST_F(Char_25_Test, the_short_blast_plays_back_from_2_with_a_growing_backward_speed)
{
    Player_Slot& p = Player[0];
    Start(25, SP_3);
    int struck = 0;
    Play({{0.06f, 0.02f, 1.0f, 0}, {0.04f, 0.075f, 2.0f, 0}}, 0, [&](int phase, bool crossed) {
        // The strike may be active on several frames of either phase, so they are only counted;
        // the blast and the jolt belong to the one frame that crosses 2.0.
        struck += p.Hit_State == 2;
        if (phase == 1 && crossed) {
            EXPECT_EQ(Camera_Jolt, 1);
            EXPECT_EQ(Shot_Pool[0][0].Shot_State, 100);
        }
    });
    EXPECT_GT(struck, 0);
    // The position moves before the speed grows, so the first frame back stands still at 2.0.
    // After 22 frames about 0.04 is left and the 23rd goes below 0, which ends the move.
    float t = 2.0f, v = 0;
    int back = 0;
    do {
        t += v;
        v -= 0.0085f;
        ++back;
    } while (t > 0);
    EXPECT_EQ(Play_Out(SP_3), back);
    EXPECT_EQ(p.Action, STAND);
}

TEST_F(Char_25_Test, the_command_grab_catches_within_900_ahead_or_behind_and_whiffs_otherwise)
{
    struct Case {
        const char* name;
        // The gap is measured along the facing, so a victim behind has a negative one and passes
        // the limit of 900 at any distance tried here. The three refused states use a gap of 300,
        // which rules out range as the reason.
        float gap;
        int air, action;
        bool caught;
    } const cases[] = {
        {"900 ahead", 900, 0, STAND, true}, {"901 ahead", 901, 0, STAND, false}, {"behind", -2000, 0, STAND, true},
        {"in the air", 300, 1, JUMP, false}, {"guarding", 300, 0, GD, false},    {"reeling", 300, 0, S_DAM, false},
    };
    for (int facing : {1, -1}) {
        for (const Case& c : cases) {
            SetUp();
            Player_Slot& p = Player[0];
            Player_Slot& o = Player[1];
            Face(facing);
            p.Pos_X = facing * -200.0f;
            o.Pos_X = p.Pos_X + facing * c.gap;
            o.Air_Phase = c.air;
            o.Action = c.action;
            Start(25, O_D_1, 2);
            // Set by hand so that the whiff can be seen to clear it.
            p.Super_Flash = 1;
            Frame();
            // The first frame only makes the try; whether it catches or whiffs is settled on the
            // second.
            ASSERT_EQ(p.Motion_Phase, 10);
            Frame();
            EXPECT_EQ(p.Grab_Try, 0);
            if (c.caught) {
                EXPECT_EQ(p.Motion_Phase, 1) << c.name << " facing " << facing;
                // The victim is put 250 ahead from wherever it stood, so one caught 2000 behind
                // ends up in front as well.
                EXPECT_EQ(o.Pos_X, p.Pos_X + facing * 250.0f);
                EXPECT_EQ(o.Yaw, static_cast<float>(facing) * 90 * Rad);
                EXPECT_EQ(o.Facing, -facing);
                EXPECT_EQ(o.Grab_Pose_Motion, SP_4);
                EXPECT_EQ(o.Held, 1);
                EXPECT_EQ(p.Throw_Hold, 1);
                EXPECT_EQ(Hold_Count_25[0], 18);
                EXPECT_EQ(Hit_Stop, 0);
                continue;
            }
            EXPECT_EQ(p.Motion_Phase, 4) << c.name << " facing " << facing;
            EXPECT_EQ(p.Super_Flash, 0);
            EXPECT_EQ(o.Cmd_Lock, 0);
            Play_Out(O_D_1);
            EXPECT_EQ(p.Action, STAND) << c.name;
            EXPECT_EQ(p.Air_Phase, 0);
        }
    }
}

// Held 19 frames at 3.0, then the victim flies off in the thrown flight with no throw damage, the
// explosion on the spot and the move's own window armed in the same frame.
TEST_F(Char_25_Test, the_grabbed_victim_is_held_19_frames_then_blown_away_by_the_finisher)
{
    Player_Slot& p = Player[0];
    Player_Slot& o = Player[1];
    o.Pos_X = p.Pos_X + 400;
    const float life = o.Bar_End;
    Start(25, O_D_1, 2);
    Frame();
    Frame();
    ASSERT_EQ(p.Motion_Phase, 1);
    // The two legs are counted apart because the clock is set to exactly 1.0 when it crosses: at
    // 0.08 a frame it would come to 1.04, and a single run to 3.0 would keep that surplus.
    const int to_three = moves::Frames_To({0.08f, 0, 1.0f, 0}) + moves::Frames_To({0.08f, 0, 3.0f, 0}, 1.0f);
    // The frame that reaches 3.0 is the first of the nineteen.
    for (int f = 0; f < to_three + 17; ++f) {
        Frame();
        // The victim has no clock of its own during the hold; its motion must match the thrower's
        // on every frame.
        ASSERT_EQ(o.Motion_Pos, p.Motion_Pos) << f;
        ASSERT_NE(p.Hit_State, 2) << f;
        ASSERT_EQ(Shot_Pool[0][0].Shot_State, 0) << f;
    }
    EXPECT_EQ(p.Motion_Pos, 3.0f);
    // The catch set 18. The frame that reached 3.0 and the 17 after it have used them up, so the
    // next frame is the nineteenth and lets go.
    EXPECT_EQ(Hold_Count_25[0], 0);
    Frame();
    EXPECT_EQ(p.Motion_Phase, 3);
    EXPECT_EQ(p.Hit_State, 2);
    EXPECT_EQ(Camera_Jolt, 1);
    const Shot_Object& s = Shot_Pool[0][0];
    EXPECT_EQ(s.Shot_State, 100);
    EXPECT_EQ(s.Shot_X, p.Pos_X);
    EXPECT_EQ(s.Shot_Y, 630.0f);
    EXPECT_EQ(s.Shot_Fade, 15.0f);
    EXPECT_EQ(s.Damage, 80.0f);
    EXPECT_EQ(s.Chip, 15.0f);
    EXPECT_EQ(s.Hit_Stop_Ms, 300);
    EXPECT_EQ(o.Action, STAND);
    EXPECT_EQ(o.Air_Phase, 50000);
    EXPECT_EQ(o.Vert_Speed, 50.0f);
    EXPECT_EQ(o.Motion_Rate, 2.5f);
    EXPECT_EQ(o.Defence_Div, 1.0f);
    // The locks on both slots are gone by now, but the victim still counts as held while it flies
    // off.
    EXPECT_EQ(o.Held, 1);
    EXPECT_EQ(o.Bar_End, life);
    EXPECT_EQ(Recent_Hit, 62);
    for (const Player_Slot* s2 : {&p, &o}) {
        EXPECT_EQ(s2->Cmd_Lock, 0);
        EXPECT_EQ(s2->Throw_Lock, 0);
        EXPECT_EQ(s2->Throw_Hold, 0);
    }
    const int tail = moves::Frames_To({0.08f, 0.01f, 4.0f, 0}, 3.0f) + Frames_Of_Rest(4.0f, 0.0005f, 5.0f);
    EXPECT_EQ(Play_Out(O_D_1), tail);
    EXPECT_EQ(p.Action, STAND);
}

TEST_F(Char_25_Test, character_25_s_moves_start_from_their_commands_in_both_facings)
{
    // Directions are keypad digits for a character facing right: 40 entries of back, then forward,
    // make the charge.
    const std::string back_charge = std::string(40, '4') + "6";
    const std::vector<moves::Command_Case> cases = {
        {SP_1, back_charge, 2, false}, {SP_2, "236", 1, false}, {SP_3, "236", 0, false}, {O_D_1, "63216", 2, false},
    };
    moves::Expect_Commands_Start(25, cases, [this] { SetUp(); });
}

} // namespace
