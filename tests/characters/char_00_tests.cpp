// Character 0's moves: the win pose, the charging strikes, the leaping throw, the overhead slam, the quick
// strike, the jumping air grab and the rising air grab with its dive; each special and the gauge move
// from its command in both facings.
#include "command_entry.h"
#include "move_fixture.h"
#include "phase_play.h"

#include "content/content.h"

#include <algorithm>

namespace {

using moves::Frames_Of_Rest;
using moves::Move_Test;
using moves::Play;

// Degrees to radians, pi / 180: 90 * Rad is a quarter turn.
constexpr float Rad = 0.017453292f;

// Adds to the shared fixture a reset of the globals that character 0's moves write. The tests that
// loop over cases call SetUp again for each case, so one case's positions, locks and offsets do
// not reach the next.
class Char_00_Test : public Move_Test {
protected:
    void SetUp() override
    {
        Move_Test::SetUp();
        // This start value differs from the -1300 the slam sets and the 700 the jumping grab sets,
        // so the tests that expect those numbers pass only if the move wrote them.
        Hang_Offset_00[0] = -900;
        Hang_Offset_00[1] = 0;
        Dive_Fall_00[0] = Dive_Fall_00[1] = 0;
        // The throws are checked by the exact stop they leave, 12, 25 or 31, so it has to start
        // from none.
        Hit_Stop = 0;
    }
    // Plays row 0's move until it is no longer `action`; the frames it took.
    int Play_Out(int action, int limit = 1000)
    {
        int frames = 0;
        // The limit keeps a move that never ends from hanging the run; the loop then returns the
        // limit, and the caller's check of the next action fails.
        while (Player[0].Action == action && frames < limit) {
            Frame();
            ++frames;
        }
        return frames;
    }
};

TEST_F(Char_00_Test, the_win_pose_reaches_its_end_in_20_frames_and_holds_93)
{
    Player_Slot& p = Player[0];
    p.Char_No = p.Table_Char = 0;
    p.Action = WIN_0;
    // State 2 is set by hand so that no fight has to be played first; the loop then waits for the
    // pose itself to move on to 3.
    p.Win_Pose_State = 2;
    int frames = 0;
    while (p.Win_Pose_State != 3 && frames < 1000) {
        Frame();
        ++frames;
    }
    // The climb of 0.05 a frame to 1.0 is worked out by the helper, so the float sum decides its
    // length; the 93 frames of holding come on top.
    EXPECT_EQ(frames, moves::Frames_To({0.05f, 0, 1.0f, 0}) + 93);
    EXPECT_EQ(p.Motion_Pos, 1.0f);
}

TEST_F(Char_00_Test, each_charging_strike_takes_its_own_steps_and_strikes_in_phase_1)
{
    // The dashes are distances per frame: SP_1 stands still in its wind-up and then covers 50 a
    // frame, SP_2 covers 20 and then 80.
    struct Case {
        int action;
        float wind_up_dash, strike_dash, rest_accel;
    } const cases[] = {{SP_1, 0, 50, 0.008f}, {SP_2, 20, 80, 0.0065f}};
    for (const Case& c : cases) {
        SetUp();
        Player_Slot& p = Player[0];
        p.Pos_X = -1500;
        Player[1].Pos_X = 900;
        Start(0, c.action);
        const Attack_Data_Record& r = Attack_Row(0, c.action);
        int struck = 0;
        // Each phase is given as step, growth of the step, end position and dash per frame. The
        // callback learns the phase and whether the clock crossed that phase's end in this frame.
        Play({{0.05f, 0.01f, 1.0f, c.wind_up_dash}, {0.04f, 0.075f, 2.0f, c.strike_dash}}, 0, [&](int phase, bool crossed) {
            if (phase == 1 && p.Hit_State == 2) {
                ++struck;
                EXPECT_TRUE(p.Motion_Pos >= r.Open_1);
            }
            if (phase == 1 && crossed) {
                EXPECT_EQ(Camera_Jolt, 1);
            }
        });
        // Without this count the check inside the callback would pass for a move that never
        // struck.
        EXPECT_GT(struck, 0) << c.action;
        const int rest = Frames_Of_Rest(2.0f, c.rest_accel, 3.0f);
        // The first frame of the rest is played apart, to see that it ended the strike. The loop
        // below therefore starts at 1, and both together make `rest` frames.
        Frame();
        EXPECT_NE(p.Hit_State, 2);
        for (int f = 1; f < rest; ++f) Frame();
        EXPECT_EQ(p.Action, STAND) << c.action;
    }
}

TEST_F(Char_00_Test, the_leaping_throw_carries_the_spinning_victim_up_and_launches_it_on_landing)
{
    for (int facing : {1, -1}) {
        SetUp();
        Player_Slot& p = Player[0];
        Player_Slot& o = Player[1];
        p.Pos_X = facing * -200.0f;
        p.Facing = facing;
        p.Yaw = facing == 1 ? fight::Face_Right : fight::Face_Left;
        // Facing 1 puts the thrower at -200 and the victim at 300, so a step to 300 from the
        // victim brings the thrower to 0. Facing -1 mirrors this, from 200 and -300 to 0 again.
        o.Pos_X = p.Pos_X + facing * 500.0f;
        // Both are read before the move starts, because the throw moves the victim and takes 30
        // from its bar.
        const float life = o.Bar_End, victim_x = o.Pos_X;
        Start(0, SP_3);
        Frame();
        ASSERT_EQ(p.Motion_Phase, 10);
        Frame();
        // The thrower steps to 300 from the victim, which is locked but not held.
        EXPECT_EQ(p.Pos_X, victim_x - facing * 300.0f);
        EXPECT_EQ(p.Grab_Try, 0);
        EXPECT_EQ(o.Action, STAND);
        EXPECT_EQ(o.Held, 0);
        EXPECT_EQ(Hit_Stop, 12);
        EXPECT_EQ(p.Throw_Hold_2, 0);
        float peak = 0;
        int frames = 0;
        while (p.Action == SP_3 && frames < 500) {
            // The carry comes before the frame's rise or fall.
            const float carry_y = p.Pos_Y;
            Frame();
            ++frames;
            peak = std::max(peak, p.Pos_Y);
            // The landing frame has already launched the victim, so the carry checks below no
            // longer hold for it.
            if (p.Action != SP_3) break;
            EXPECT_EQ(o.Pos_X, p.Pos_X + facing * 200.0f);
            EXPECT_EQ(o.Pos_Y, carry_y);
            // Turned by row number, whichever row throws.
            EXPECT_EQ(Player[0].Body_Roll, Spin_Phase * 3.0f);
            EXPECT_EQ(Player[1].Model_Roll, Spin_Phase * -3.0f);
        }
        EXPECT_GT(peak, 1000.0f);
        EXPECT_EQ(p.Action, STAND);
        EXPECT_EQ(p.Pos_Y, 0.0f);
        // Landing does everything in one frame: the victim goes into J_DAM with an upward speed of
        // 50, loses 30, and both rows are set straight and unlocked.
        EXPECT_EQ(o.Action, J_DAM);
        EXPECT_EQ(o.Air_Phase, 5);
        EXPECT_EQ(o.Vert_Speed, 50.0f);
        EXPECT_EQ(o.Bar_End, life - 30);
        // Both rows are checked because the spin turned both and the throw locked both; a roll
        // left over would tilt the fighter in its next action.
        for (const Player_Slot* s : {&p, &o}) {
            EXPECT_EQ(s->Body_Roll, 0.0f);
            EXPECT_EQ(s->Cmd_Lock, 0);
            EXPECT_EQ(s->Throw_Lock, 0);
        }
    }
}

TEST_F(Char_00_Test, a_missed_ground_throw_plays_its_whiff_and_never_touches_the_opponent)
{
    // After a miss the leaping throw goes on in phase 4 and the slam in phase 1; the catches
    // tested elsewhere lead to phases 10 and 3.
    struct Case {
        int action, miss_phase;
    } const cases[] = {{SP_3, 4}, {SP_4, 1}};
    for (const Case& c : cases) {
        for (int facing : {1, -1}) {
            SetUp();
            Player_Slot& p = Player[0];
            Player_Slot& o = Player[1];
            p.Pos_X = facing * -200.0f;
            p.Facing = facing;
            o.Pos_X = p.Pos_X + facing * 400.0f;
            // At 400 the opponent is nearer than in the tests where these throws catch, 500 for
            // SP_3 and 700 for SP_4, so the miss comes from this flag and not from the distance.
            o.No_Grab = 1;
            Start(0, c.action);
            Frame();
            Frame();
            EXPECT_EQ(p.Motion_Phase, c.miss_phase) << c.action;
            // A miss leaves 2 here, where the leaping throw's catch leaves 0.
            EXPECT_EQ(p.Grab_Try, 2);
            EXPECT_EQ(o.Cmd_Lock, 0);
            EXPECT_EQ(o.Action, STAND);
            Play_Out(c.action);
            EXPECT_EQ(p.Action, STAND) << c.action;
            EXPECT_EQ(o.Throw_Lock, 0);
        }
    }
}

TEST_F(Char_00_Test, the_slam_lifts_the_victim_upended_overhead_and_releases_it_with_the_locks_kept)
{
    Player_Slot& p = Player[0];
    Player_Slot& o = Player[1];
    p.Pos_X = -200;
    o.Pos_X = 500;
    // The victim hangs from body points 7 and 8. Its x is their midpoint, (100 + 300) / 2 = 200;
    // its height is point 7's 1800 plus the hang offset of -1300, which gives 500.
    Bone_World[0][7].m[3][0] = 100;
    Bone_World[0][8].m[3][0] = 300;
    Bone_World[0][7].m[3][1] = 1800;
    const float life = o.Bar_End;
    Start(0, SP_4);
    Frame();
    Frame();
    EXPECT_EQ(Hang_Offset_00[0], -1300);
    EXPECT_EQ(p.Motion_Phase, 3);
    EXPECT_EQ(p.Motion_Pos, 1.0f);
    EXPECT_EQ(o.Pos_X, p.Pos_X + 600);
    EXPECT_EQ(o.Action, DAM);
    EXPECT_EQ(o.Hit_State, 4);
    EXPECT_EQ(Hit_Stop, 25);
    EXPECT_EQ(p.Throw_Hold_2, 1);
    int frames = 0;
    while (p.Motion_Phase != 6 && frames < 500) {
        Frame();
        ++frames;
        // The release frame has already changed the victim's action and dropped the hold, so it is
        // left out of the checks of the held pose.
        if (p.Motion_Phase == 6) break;
        EXPECT_EQ(o.Pos_X, 200.0f);
        EXPECT_EQ(o.Pos_Y, 1800.0f - 1300.0f);
        // The victim's clock stands still at 0.8 for the whole lift, which freezes it in one pose
        // of DAM.
        EXPECT_EQ(o.Motion_Pos, 0.8f);
        EXPECT_EQ(o.Facing, -1);
        EXPECT_EQ(o.Yaw, 90 * Rad);
    }
    // Both rolls are half a turn, pi. The release leaves them set, unlike the landing of the
    // leaping throw, which returns them to 0.
    EXPECT_EQ(o.Body_Roll, 3.1415927f);
    EXPECT_EQ(o.Model_Roll, 3.1415927f);
    EXPECT_EQ(o.Action, J_DAM);
    EXPECT_EQ(o.Held, 1);
    EXPECT_EQ(o.Bar_End, life - 90);
    EXPECT_EQ(Camera_Jolt, 1);
    EXPECT_EQ(Hit_Stop, 12);
    EXPECT_EQ(p.Throw_Hold_2, 0);
    // The release keeps both rows locked. The thrower's locks go when its move ends, while the
    // victim's Throw_Lock is still 1 after that.
    for (const Player_Slot* s : {&p, &o}) {
        EXPECT_EQ(s->Cmd_Lock, 1);
        EXPECT_EQ(s->Throw_Lock, 1);
    }
    Play_Out(SP_4);
    EXPECT_EQ(p.Action, STAND);
    EXPECT_EQ(p.Pos_Y, 0.0f);
    EXPECT_EQ(p.Cmd_Lock, 0);
    EXPECT_EQ(p.Throw_Lock, 0);
    EXPECT_EQ(o.Throw_Lock, 1);
    // Bone_World is global and was written by hand above, so the two entries are put back.
    for (int bone : {7, 8}) Bone_World[0][bone] = host::mat4{};
}

TEST_F(Char_00_Test, the_quick_strike_strikes_in_its_first_phase_and_ends_crouched)
{
    Start(0, SP_5, 1);
    Player_Slot& p = Player[0];
    int struck = 0;
    // The comparison adds 1 for each frame with an active strike, so `struck` counts frames, not
    // hits.
    Play({{0.15f, 0.0002f, 2.0f, 0}}, 0, [&](int, bool) { struck += p.Hit_State == 2; });
    EXPECT_GT(struck, 0);
    Play_Out(SP_5);
    // The move ends in SIT with Air_Phase -1, not in STAND with 0 as a standing move does.
    EXPECT_EQ(p.Action, SIT);
    EXPECT_EQ(p.Air_Phase, -1);
    EXPECT_EQ(p.Hit_State, 0);
}

// The air grabs: the jumping grab's catch tests, then its throw, and the rising grab's dive.
TEST_F(Char_00_Test, the_jumping_grab_catches_only_an_airborne_opponent_in_front_within_500_in_height)
{
    struct Case {
        const char* name;
        // `ahead` is measured along the thrower's facing from where its first frame brings it.
        // `height` is measured from the thrower's height after that frame, and a negative one puts
        // the opponent on the ground.
        float ahead, height;
        int opponent_char, opponent_action;
        bool caught;
    } const cases[] = {
        {"in front", 250, 0, 1, JUMP, true},       {"behind", -250, 0, 1, JUMP, false},
        {"600 above", 250, 600, 1, JUMP, false},   {"another such jump", 250, 0, 0, SP_6, false},
        {"on the ground", 250, -1, 1, STAND, false},
    };
    for (int facing : {1, -1}) {
        for (const Case& c : cases) {
            SetUp();
            Player_Slot& p = Player[0];
            Player_Slot& o = Player[1];
            p.Pos_X = facing * -200.0f;
            p.Facing = facing;
            p.Yaw = facing == 1 ? fight::Face_Right : fight::Face_Left;
            p.Air_Phase = 1; // a move started from a jump
            p.Air_Phase = 1; // a move started from a jump
    Start(0, SP_6, 2);
            // An action number means a different move for each character, so the opponent has to
            // become character 0 for its SP_6 to be the same grab.
            o.Char_No = o.Table_Char = c.opponent_char;
            o.Action = c.opponent_action;
            o.Motion_Phase = 0;
            // The opponent waits where the jump's first frame brings the thrower.
            o.Air_Phase = c.height < 0 ? 0 : 1;
            o.Pos_Y = c.height < 0 ? 0 : 50 + c.height;
            // The first frame carries the thrower 60 ahead and 50 up. Facing 1 it goes from -200
            // to -140, and the opponent in front waits at -200 + 310 = 110, which is 250 away.
            o.Pos_X = p.Pos_X + facing * (60 + c.ahead);
            Frame();
            // Phase 2 is the catch, so one comparison covers both the cases that must catch and
            // those that must miss.
            EXPECT_EQ(p.Motion_Phase == 2, c.caught) << c.name << " facing " << facing;
            if (!c.caught) {
                EXPECT_EQ(o.Cmd_Lock, 0) << c.name;
                continue;
            }
            EXPECT_EQ(Hang_Offset_00[0], 700);
            EXPECT_EQ(o.Action, BLEND);
            EXPECT_EQ(o.Blend_End_Mode, 4);
            EXPECT_EQ(o.Facing, -facing);
            // The catch moves the victim from 250 to 300 ahead, sets it 100 above the thrower and
            // turns it to face the thrower.
            EXPECT_EQ(o.Pos_X, p.Pos_X + facing * 300.0f);
            EXPECT_EQ(o.Pos_Y, p.Pos_Y + 100);
            EXPECT_EQ(p.Throw_Hold_2, 1);
            EXPECT_EQ(Hit_Stop, 12);
        }
    }
}

TEST_F(Char_00_Test, the_jumping_grab_throws_its_victim_behind_and_lands_turned_about)
{
    Player_Slot& p = Player[0];
    Player_Slot& o = Player[1];
    p.Pos_X = -200;
    const float life = o.Bar_End;
    p.Air_Phase = 1; // a move started from a jump
    Start(0, SP_6, 2);
    o.Action = JUMP;
    o.Air_Phase = 1;
    o.Pos_Y = 50;
    // 310 is the 60 of the first frame plus 250, the distance that catches in the test above.
    o.Pos_X = p.Pos_X + 310;
    Frame();
    ASSERT_EQ(p.Motion_Phase, 2);
    while (p.Motion_Phase != 4 && p.Action == SP_6) Frame();
    EXPECT_EQ(o.Air_Phase, 50000);
    EXPECT_EQ(o.Action, BLEND);
    EXPECT_EQ(o.Blend_End_Mode, 5);
    EXPECT_EQ(o.Vert_Speed, 10.0f);
    EXPECT_EQ(o.Bar_End, life - 40);
    // The catch had turned the victim to -1, towards the thrower; the throw turns it back to 1.
    // Yaw follows facing, -90 degrees for 1 and 90 for -1.
    EXPECT_EQ(o.Facing, 1);
    EXPECT_EQ(o.Yaw, -90 * Rad);
    EXPECT_EQ(o.Model_Yaw, 90 * Rad); // from its facing before the turn
    EXPECT_EQ(o.Throw_Lock, 0);
    EXPECT_EQ(p.Throw_Lock, 0);
    EXPECT_EQ(p.Throw_Hold_2, 0);
    Play_Out(SP_6);
    EXPECT_EQ(p.Action, BLEND);
    // The thrower started facing 1, so the move itself has turned it about by the time it hands
    // over to BLEND.
    EXPECT_EQ(p.Facing, -1);
    EXPECT_EQ(p.Yaw, 90 * Rad);
}

TEST_F(Char_00_Test, the_rising_grab_carries_its_victim_up_then_dives_it_into_the_floor)
{
    Player_Slot& p = Player[0];
    Player_Slot& o = Player[1];
    p.Pos_X = -200;
    const float life = o.Bar_End;
    Start(0, O_D_1, 2);
    // Set by hand so that the 0 found after the first phase is the move's own doing.
    p.Super_Flash = 1;
    Play({{0.04f, 0.01f, 1.0f, 0}}, 0, [](int, bool) {});
    EXPECT_EQ(p.Super_Flash, 0);
    EXPECT_EQ(p.Vert_Speed, 100.0f);
    // The opponent in the air just ahead of the rising thrower.
    o.Action = JUMP;
    o.Air_Phase = 1;
    o.Pos_Y = 200;
    o.Pos_X = p.Pos_X + 100;
    Frame();
    ASSERT_EQ(p.Motion_Phase, 3);
    EXPECT_EQ(o.Pos_X, p.Pos_X + 200);
    EXPECT_EQ(o.Action, BLEND);
    // From here the victim hangs below the thrower's body point 0.
    Bone_World[0][0].m[3][0] = 1200;
    // The height comes from body point 7: its 400 leaves the victim at 250, 150 lower. The x is
    // point 0's 1200 unchanged.
    Bone_World[0][7].m[3][1] = 400;
    const float carried_from = p.Pos_Y;
    int frames = 0;
    while (p.Motion_Phase == 3 && frames < 100) {
        Frame();
        ++frames;
    }
    // The carry climbs 200 in every frame, the one that leaves phase 3 included.
    EXPECT_EQ(p.Pos_Y, carried_from + 200.0f * static_cast<float>(frames));
    EXPECT_EQ(o.Pos_X, 1200.0f);
    EXPECT_EQ(o.Pos_Y, 250.0f);
    EXPECT_EQ(Dive_Fall_00[0], 0);
    // The dive falls 50 more, then 2 more each frame, until it strikes the floor.
    float y = p.Pos_Y;
    int fall = 0;
    // After n frames the fall is n * n + 49 * n. From a height of 1000, 15 frames fall 960 and 16
    // fall 1040, so the 16th strikes. A height of exactly 0 still counts as in the air.
    while (y >= 0) {
        y -= static_cast<float>(2 * fall + 50);
        ++fall;
    }
    for (int f = 1; f < fall; ++f) {
        Frame();
        ASSERT_EQ(p.Motion_Phase, 4) << f;
    }
    // Read just before the impact frame, because that frame also moves the thrower 250 ahead.
    const float x = p.Pos_X;
    Frame();
    EXPECT_EQ(p.Motion_Phase, 5);
    EXPECT_EQ(p.Pos_X, x + 250);
    EXPECT_EQ(p.Pos_Y, 0.0f);
    EXPECT_EQ(o.Air_Phase, 50000);
    EXPECT_EQ(o.Action, BLEND);
    EXPECT_EQ(o.Blend_End_Mode, 6);
    EXPECT_EQ(o.Bar_End, life - 90);
    EXPECT_EQ(Hit_Stop, 31);
    EXPECT_EQ(Camera_Jolt, 1);
    // The impact starts two smoke meshes, and the one in the second pool stands at the victim's x.
    EXPECT_EQ(Smoke_Mesh_Pool[0][0].Active, 1);
    EXPECT_EQ(Smoke_Mesh_Pool[1][0].Active, 1);
    EXPECT_EQ(Smoke_Mesh_Pool[1][0].Shot_X, o.Pos_X);
    // The impact frees both rows although the thrower's own move still has its recovery to play.
    for (const Player_Slot* s : {&p, &o}) {
        EXPECT_EQ(s->Cmd_Lock, 0);
        EXPECT_EQ(s->Throw_Lock, 0);
        EXPECT_EQ(s->Throw_Hold, 0);
    }
    // It steps back 40 a frame, while the screen width lets it, to the end.
    const float impact_x = p.Pos_X;
    frames = Play_Out(O_D_1);
    EXPECT_EQ(frames, moves::Frames_To({0.05f, 0, 5.0f, 0}, 3.0f));
    EXPECT_EQ(p.Action, STAND);
    // The screen may stop some of the steps, so the distance is not 40 times the frames; it must
    // still be a whole number of steps, and at least one.
    EXPECT_EQ(std::fmod(impact_x - p.Pos_X, 40.0f), 0.0f);
    EXPECT_LT(p.Pos_X, impact_x);
    for (int bone : {0, 7}) Bone_World[0][bone] = host::mat4{};
}

TEST_F(Char_00_Test, character_0_s_moves_start_from_their_commands_in_both_facings)
{
    // Some commands overlap. 236 and 63216 are each shared by two moves that differ by button, and
    // 641236 ends in 236 with button 2, which alone gives SP_2, so the longer command must win.
    struct Entry {
        int action;
        const char* dirs;
        int button;
        bool airborne;  // entered from a jump made through the same input
    } const entries[] = {
        {SP_1, "236", 0, false}, {SP_2, "236", 2, false}, {SP_3, "63216", 2, false}, {SP_4, "63216", 0, false},
        {SP_5, "3", 1, false},   {SP_6, "63214", 2, true}, {O_D_1, "641236", 2, false},
    };
    for (const Entry& e : entries) {
        for (int facing : {1, -1}) {
            // Each entry needs a fresh start, or the move begun by the one before would still be
            // running.
            SetUp();
            const int action = e.airborne ? moves::Enter_Air_Move(0, e.dirs, e.button, facing)
                                          : moves::Enter_Move(0, e.dirs, e.button, facing);
            EXPECT_EQ(action, e.action) << e.dirs << " button " << e.button << " facing " << facing
                                        << (e.airborne ? " in the air" : "");
            if (e.airborne) {
                // An air move starts only in the air: the same entry on the ground does not start it.
                SetUp();
                EXPECT_NE(moves::Enter_Move(0, e.dirs, e.button, facing), e.action) << e.dirs << " on the ground";
            }
        }
    }
}

} // namespace
