// Character 32's moves: the uppercut and its re-armed hits, the advancing rushes with fixed windows, the
// jumping attacks, the ground strikes, the airborne charges and the dashing strike, in and out of power
// mode with the chains between them and the knock-out permission they set; the rush and the rising
// charge; each started from its command in both facings.
#include "command_cases.h"
#include "move_fixture.h"
#include "phase_play.h"

#include <string>

namespace {

using moves::Clock;
using moves::Move_Test;
using moves::Phase;
using moves::Play;

// Steps Common_Action for slot 0 until its action changes and returns how many calls that took. It
// returns 0 if the action is already another one. The limit keeps a move that never ends from
// hanging the test: the count then stops at the limit and the caller's comparison fails.
int Frames_Left(int action, int limit = 2000)
{
    int n = 0;
    while (Player[0].Action == action && n < limit) {
        Common_Action(0);
        ++n;
    }
    return n;
}

// Models a clock that runs backwards to 0 and counts its frames. The speed is applied before it
// grows, so the first frame moves by step alone. For (1.0, 0.02, 0.012), t is 1 - 0.02n -
// 0.006n(n-1): about 0.12 after 11 frames and below 0 after 12, so the result is 12. At least one
// frame is always counted.
int Return_Frames(float t, float step, float decel)
{
    float v = 0;
    int n = 0;
    do {
        t = t - step + v;
        v -= decel;
        ++n;
    } while (t > 0);
    return n;
}

// The rushes hit only inside their fixed windows, each with its own guard requirement, and advance on
// every frame of every phase.
TEST_F(Move_Test, c32_advancing_rushes_hit_only_in_their_fixed_windows_with_each_hit_s_guard)
{
    // A span of the motion clock, both ends included, in which one hit may be armed. guard_req
    // counts from 1 and picks Guard_1 to Guard_3 of the move's attack row.
    struct Window {
        float open, close;
        int guard_req;
    };
    struct Case {
        int action;
        float advance;
        std::vector<Window> windows;
        float end;
    } const cases[] = {
        {SP_2, 15, {{0.9f, 1.0f, 1}}, 2.0f},
        {SP_3, 20, {{0.9f, 1.0f, 1}, {2.9f, 3.0f, 2}}, 4.0f},
        {SP_4, 23, {{0.9f, 1.0f, 1}, {2.9f, 3.0f, 2}, {5.0f, 6.0f, 3}}, 7.0f},
    };
    for (const Case& c : cases) {
        SetUp();
        Player_Slot& p = Player[0];
        p.Pos_X = -3000;
        Player[1].Pos_X = 3900;
        Start(32, c.action);
        const Attack_Data_Record& r = Attack_Row(32, c.action);
        const int guards[] = {r.Guard_1, r.Guard_2, r.Guard_3};
        // The forward direction along X, taken from the yaw; multiplying a step by it gives the
        // signed move for either facing.
        const float along = std::sin(-p.Yaw);
        float x = p.Pos_X;
        std::vector<int> hits(c.windows.size(), 0);
        int frames = 0;
        while (p.Action == c.action) {
            // Read before the frame, because a crossing frame changes Motion_Phase and its window
            // belongs to the phase that has just run.
            const int phase = p.Motion_Phase;
            Frame();
            x += along * c.advance;
            // Checked before the test for the move's end, so the frame that ends the rush must
            // still have advanced. The comparison is exact: x is built up by the same additions
            // frame by frame, not by a multiplication.
            ASSERT_EQ(p.Pos_X, x) << c.action << " frame " << frames;
            ASSERT_LT(++frames, 1000);
            if (p.Action != c.action) break;
            const float t = p.Motion_Pos;
            bool inside = false;
            for (std::size_t k = 0; k < c.windows.size(); ++k) {
                const Window& w = c.windows[k];
                // Window k belongs to one phase: k = 0 to phase 0, k = 1 to phase 2, and k = 2 to
                // phase 5, where the extra 1 comes in. A clock value inside the span but in
                // another phase does not count as inside.
                if (t < w.open || t > w.close || phase != static_cast<int>(2 * k + (k == 2 ? 1 : 0))) continue;
                inside = true;
                // Frames after the contact written below still lie in the window but are no longer
                // armed, so they are passed over rather than counted.
                if (p.Hit_State != 2) continue;
                EXPECT_EQ(p.Att_Guard, guards[w.guard_req - 1]);
                ++hits[k];
                p.Hit_State = 4; // contact: the next hit needs its own re-arm
            }
            // Outside the windows the hit may be waiting, spent or cleared, but never armed.
            if (!inside) {
                EXPECT_NE(p.Hit_State, 2) << c.action << " phase " << phase << " t " << t;
            }
        }
        // A count of 0 would mean the window never armed; 2 would mean it armed again after its
        // contact.
        for (std::size_t k = 0; k < hits.size(); ++k) EXPECT_EQ(hits[k], 1) << c.action << " hit " << k;
        EXPECT_EQ(p.Action, STAND);
        EXPECT_EQ(p.Air_Phase, 0);
    }
}

// The uppercut re-arms its hit on every fifth frame of the rise; in power mode it pushes further and
// chains into the jumping attack once the fall's clock has passed 2.0, allowing the knock-out.
TEST_F(Move_Test, c32_the_uppercut_re_arms_every_5_frames_and_in_power_mode_chains_into_sp_5)
{
    for (int power : {0, 1}) {
        SetUp();
        Player_Slot& p = Player[0];
        p.Pos_X = -3000;
        Player[1].Pos_X = 3900;
        // Starts at 0, so that a 1 at the end can only have been set during the move.
        p.Ko_Stop_Used = 0;
        Start(32, SP_1);
        p.Power_Mode = power;
        const float along = std::sin(-p.Yaw);
        float x = p.Pos_X;
        Clock c;
        bool crossed = false;
        while (!crossed) {
            crossed = c.Advance({0.04f, 0.05f, 1.0f, 0});
            // Both pushes apply on the crossing frame too. They are added one after the other and
            // not as a single 65, since the position is compared exactly and a joined sum could
            // round differently.
            x += along * 25;
            if (power) x += along * 40;
            Frame();
            ASSERT_EQ(p.Pos_X, x);
        }
        EXPECT_EQ(p.Vert_Speed, 90.0f);
        EXPECT_EQ(p.Air_Phase, 100);
        int frame = 0;
        while (p.Motion_Phase == 1) {
            // Writing 4 before each frame shows what that frame does by itself: a frame that does
            // not re-arm leaves the 4, while one that does puts 1, or 2 if the clock is already
            // inside the window.
            p.Hit_State = 4; // each contact waits for the next re-arm
            Frame();
            // Counted from the first frame of the rise, so frames 0, 5, 10 and so on re-arm.
            const bool rearm = frame % 5 == 0;
            const float t = p.Motion_Pos;
            const bool inside = t >= Hit1_Open(0) && t <= Hit1_Close(0);
            // The frame that leaves the rise is not checked, as the state then belongs to the next
            // phase.
            if (p.Motion_Phase == 1) {
                EXPECT_EQ(p.Hit_State, rearm ? (inside ? 2 : 1) : 4) << frame;
            }
            ASSERT_LT(++frame, 200);
        }
        int frames = 0;
        while (p.Action == SP_1) {
            Frame();
            ASSERT_LT(++frames, 500);
        }
        // In power mode the fall is cut short by the chain, which starts SP_5 at clock 0 with the
        // knock-out allowed. Otherwise the move ends in a blend and the permission stays as it
        // was.
        if (power) {
            EXPECT_EQ(p.Action, SP_5);
            EXPECT_EQ(p.Ko_Stop_Used, 1);
            EXPECT_EQ(p.Slide_State, 2);
            EXPECT_EQ(p.Motion_Pos, 0.0f);
        } else {
            EXPECT_EQ(p.Action, BLEND);
            EXPECT_EQ(p.Ko_Stop_Used, 0);
        }
    }
}

// SP_5 and SP_6 to SP_8 from the float model of their rise, fall, clock and steps; the touchdown ends
// the power mode.
TEST_F(Move_Test, c32_jumping_attacks_rise_and_fall_as_modelled_and_their_landing_ends_the_power_mode)
{
    // The numbers of one jump: jump is the first upward speed and reach the forward step of each
    // frame. The factors scale the vertical speed each frame, the accels are what the clock's own
    // speed gains each frame, and fall_bound is where the clock stops during the fall.
    struct Case {
        int action;
        float jump, reach, rise_accel, rise_factor, fall_factor, fall_accel, fall_bound;
    } const cases[] = {
        {SP_5, 40, 20, 0.005f, 0.9174312f, 1.09f, 0.004f, 3.0f},
        {SP_6, 60, 20, 0.005f, 0.9090909f, 1.1f, 0.004f, 4.0f},
        {SP_7, 75, 35, 0.002f, 0.9090909f, 1.1f, 0.004f, 4.0f},
        {SP_8, 75, 50, 0.002f, 0.9090909f, 1.1f, 0.004f, 4.0f},
    };
    for (const Case& c : cases) {
        for (int power : {0, 1}) {
            SetUp();
            Player_Slot& p = Player[0];
            p.Pos_X = -3000;
            Player[1].Pos_X = 3900;
            // SP_5 is the one started in the air, at a height of 500; the others leave from the
            // ground.
            if (c.action == SP_5) {
                p.Air_Phase = 21;
                p.Pos_Y = 500;
            }
            Start(32, c.action);
            p.Power_Mode = power;
            const Attack_Data_Record& r = Attack_Row(32, c.action);
            const float along = std::sin(-p.Yaw);
            // v is the vertical speed and s the clock's speed. hit follows Hit_State: 1 waits for
            // the window, 2 is armed, 0 is over.
            float x = p.Pos_X, y = p.Pos_Y, v = c.jump, t = 0, s = 0;
            int phase = 0, hit = 1, frames = 0;
            while (true) {
                x += along * c.reach;
                if (phase == 0) {
                    // The height takes the speed before it is scaled, so the first frame rises by
                    // the full jump value.
                    y += v;
                    v *= c.rise_factor;
                    // The rise ends once the speed drops under 10, and the fall starts from
                    // exactly 10. For SP_6, 60 divided by 1.1 each frame is about 10.8 after 18
                    // frames and 9.8 after 19, so the 19th is the last rising frame. The clock's
                    // speed is cleared before this frame's clock step, which therefore adds 0.04
                    // only; the gain made after it carries over into the first falling frame.
                    if (v < 10) {
                        v = 10;
                        s = 0;
                        phase = 1;
                    }
                    t = t + s + 0.04f;
                    s += c.rise_accel;
                    // Power mode doubles SP_5's fixed step during the rise; the growing part s is
                    // not doubled.
                    if (power && c.action == SP_5) t += 0.04f;
                    if (t >= 3.0f) {
                        t = 3.0f;
                        s = 0;
                    }
                    // The rise can arm the hit but does not clear it past the close. Clearing is
                    // left to the fall, where an armed hit outside the window goes to 0 and one
                    // still waiting at 1 stays able to arm.
                    if (t >= r.Open_1 && t <= r.Close_1 && hit == 1) hit = 2;
                } else {
                    y -= v;
                    v *= c.fall_factor;
                    t = t + s + 0.04f;
                    s += c.fall_accel;
                    if (t >= c.fall_bound) {
                        t = c.fall_bound;
                        s = 0;
                    }
                    if (t >= r.Open_1 && t <= r.Close_1) {
                        if (hit == 1) hit = 2;
                    } else if (hit == 2) {
                        hit = 0;
                    }
                }
                Frame();
                ASSERT_LT(++frames, 500);
                // On the touchdown frame the move sets height, phase and clock itself, so the
                // model stops before comparing them.
                if (y < 0) break;
                ASSERT_EQ(p.Pos_X, x) << c.action;
                ASSERT_EQ(p.Pos_Y, y) << c.action;
                ASSERT_EQ(p.Motion_Pos, t) << c.action;
                ASSERT_EQ(p.Motion_Phase, phase) << c.action;
                ASSERT_EQ(p.Hit_State, hit) << c.action;
            }
            EXPECT_EQ(p.Power_Mode, 0) << c.action;
            EXPECT_EQ(p.Pos_Y, 0.0f);
            // SP_5 blends out as it lands. The others go on to a landing phase that runs the clock
            // from 4.0 to 5.0 before they stand.
            if (c.action == SP_5) {
                EXPECT_EQ(p.Action, BLEND);
                continue;
            }
            EXPECT_EQ(p.Motion_Phase, 2);
            EXPECT_EQ(p.Motion_Pos, 4.0f);
            EXPECT_EQ(Frames_Left(c.action), moves::Frames_To({0.04f, 0.002f, 5.0f, 0}, 4.0f));
            EXPECT_EQ(p.Action, STAND);
        }
    }
}

// The ground strikes end standing, or in power mode run twice as fast, push forward and chain: SP_9
// into SP_10, SP_10 into a follow-on drawn from the shared generator.
TEST_F(Move_Test, c32_ground_strikes_end_or_in_power_mode_chain_on_by_the_shared_draw)
{
    for (int action : {SP_9, SP_10}) {
        for (int power : {0, 1}) {
            SetUp();
            Player_Slot& p = Player[0];
            p.Pos_X = -3000;
            Player[1].Pos_X = 3900;
            p.Move_Speed = 20;
            // Set to 1 so that the chain into SP_11 can be seen clearing it, while the other
            // follow-ons leave it alone.
            p.Repeat_Flag = 1;
            Start(32, action);
            p.Power_Mode = power;
            // Looks ahead at the draw the move will make, then resets the generator so the move
            // gets the same number. Without the second reset the move would draw the next one, and
            // so it would if anything else drew from the generator before the chain.
            Reset_Net_Rand();
            const int n = Net_Rand(10);
            Reset_Net_Rand();
            bool armed = false;
            int frames = 0;
            while (p.Action == action) {
                Frame();
                // Latched, because the armed state is over before the move ends.
                armed = armed || p.Hit_State == 2;
                ASSERT_LT(++frames, 1000);
            }
            // In power mode SP_9's doubled clock steps from 1.32 to 1.92 in one frame, over its window's
            // close at 1.9, so that strike never arms.
            EXPECT_EQ(armed, !(action == SP_9 && power)) << action << " power " << power;
            if (!power) {
                EXPECT_EQ(p.Action, STAND);
                continue;
            }
            // SP_9 has one successor. SP_10's depends on the draw: up to 3 gives SP_1, 4 to 6
            // gives SP_11 and anything higher SP_13.
            const int expected = action == SP_9 ? SP_10 : n <= 3 ? SP_1 : n <= 6 ? SP_11 : SP_13;
            EXPECT_EQ(p.Action, expected) << action;
            EXPECT_EQ(p.Slide_State, 2);
            EXPECT_EQ(p.Slide_Speed, 60.0f);
            EXPECT_EQ(p.Hit_State, 1);
            // SP_11 starts with the flag at 0, which leaves it its one repeat.
            EXPECT_EQ(p.Repeat_Flag, expected == SP_11 ? 0 : 1);
        }
    }
}

// The power mode's follow-ons of SP_11: it repeats once, then becomes SP_12 and allows the knock-out;
// outside power mode it glides and falls.
TEST_F(Move_Test, c32_the_airborne_charge_glides_its_frames_and_in_power_mode_repeats_once_then_becomes_sp_12)
{
    // next is the action expected after the move, dash the forward step of a gliding frame, and
    // glide the value the move puts into its counter.
    struct Case {
        int action, power, repeat, next;
        float dash;
        int glide;
    } const cases[] = {
        {SP_11, 0, 0, STAND, 120, 10}, {SP_12, 0, 0, STAND, 160, 20},
        {SP_11, 1, 0, SP_11, 120, 10}, {SP_11, 1, 1, SP_12, 120, 10},
    };
    for (const Case& c : cases) {
        SetUp();
        Player_Slot& p = Player[0];
        // The longest glide, 21 frames of 160, covers 3360, so from here it ends well short of the
        // opponent.
        p.Pos_X = -3900;
        Player[1].Pos_X = 3900;
        p.Repeat_Flag = c.repeat;
        p.Ko_Stop_Used = 0;
        Start(32, c.action);
        p.Power_Mode = c.power;
        const float step = c.power ? 0.08f : 0.04f;
        int frames = moves::Frames_To({step, 0.02f, 2.0f, 0});
        for (int f = 0; f < frames; ++f) Frame();
        ASSERT_EQ(p.Motion_Phase, 1) << c.action;
        EXPECT_EQ(Move_Count_32[0], c.glide);
        const float along = std::sin(-p.Yaw);
        float x = p.Pos_X, y = p.Pos_Y;
        // The glide lasts one frame more than its counter: 10 gives 11 frames, which also lift the
        // fighter by 55 in all. The clock is held at 2.0 throughout.
        for (int f = 0; f <= c.glide; ++f) {
            Frame();
            x += along * c.dash;
            y += 5;
            ASSERT_EQ(p.Pos_X, x) << f;
            ASSERT_EQ(p.Pos_Y, y);
            ASSERT_EQ(p.Motion_Pos, 2.0f);
            ASSERT_EQ(p.Air_Phase, 100);
        }
        EXPECT_EQ(p.Motion_Phase, 2);
        EXPECT_EQ(p.Vert_Speed, 10.0f);
        frames = 0;
        // SP_11 may be followed by SP_11, which leaves Action unchanged, so the loop must also
        // watch for the phase dropping back below 2.
        while (p.Action == c.action && p.Motion_Phase >= 2) {
            Frame();
            ASSERT_LT(++frames, 500);
            if (p.Action != c.action || p.Motion_Phase < 2) break;
        }
        if (c.next == STAND) {
            while (p.Action == c.action) Frame();
            EXPECT_EQ(p.Action, STAND);
            EXPECT_EQ(p.Pos_Y, 0.0f);
            continue;
        }
        EXPECT_EQ(p.Action, c.next);
        EXPECT_EQ(p.Motion_Phase, 0);
        EXPECT_EQ(p.Air_Phase, 100);
        EXPECT_EQ(p.Repeat_Flag, 1);
        EXPECT_EQ(p.Ko_Stop_Used, c.next == SP_12 ? 1 : 0);
    }
}

// Follows the strike through a dash to 2.0, a pause in phase 100, the strike itself and the
// clock's run back to 0.
TEST_F(Move_Test, c32_the_dashing_strike_pauses_3_frames_allows_the_knock_out_as_it_arms_and_ends_the_power_mode)
{
    Player_Slot& p = Player[0];
    p.Pos_X = -3000;
    Player[1].Pos_X = 3900;
    Start(32, SP_13);
    p.Power_Mode = 1;
    p.Ko_Stop_Used = 0;
    const float along = std::sin(-p.Yaw);
    float x = p.Pos_X, t = 0;
    // The clock gains a flat 0.15, so 13 frames reach 1.95 and the 14th crosses. That frame still
    // moves, and the clock is then held at 2.0.
    while (t < 2.0f) {
        t += 0.15f;
        x += along * 40;
        Frame();
        ASSERT_EQ(p.Pos_X, x);
    }
    EXPECT_EQ(p.Motion_Phase, 100);
    EXPECT_EQ(p.Motion_Pos, 2.0f);
    Frame();
    EXPECT_EQ(p.Motion_Phase, 100);
    Frame();
    EXPECT_EQ(p.Motion_Phase, 1);
    EXPECT_EQ(p.Pos_X, x);
    int armed = 0;
    // The permission must appear on the very frame the hit arms, neither earlier nor later. Once
    // the hit has armed, frames outside the window are not checked.
    Play({{0.1f, 0.075f, 3.0f, 0}}, 1, [&](int, bool) {
        if (p.Hit_State == 2) {
            ++armed;
            EXPECT_EQ(p.Ko_Stop_Used, 1);
        } else if (armed == 0) {
            EXPECT_EQ(p.Ko_Stop_Used, 0);
        }
    });
    EXPECT_GT(armed, 0);
    EXPECT_EQ(p.Power_Mode, 1);
    Frame();
    EXPECT_EQ(p.Power_Mode, 0);
    // The frame just above was already the first of the return, hence the + 1. With no fixed step
    // that first frame does not move the clock, and the whole return from 3.0 takes 28 frames.
    EXPECT_EQ(Frames_Left(SP_13) + 1, Return_Frames(3.0f, 0, 0.008f));
}

// contact is the number of rushing frames before a hit is written by hand; 0 means the rush never
// connects and must run out.
TEST_F(Move_Test, c32_the_rush_holds_the_knock_out_back_runs_37_frames_or_turns_into_s_att_1_on_contact)
{
    for (int contact : {0, 20}) {
        SetUp();
        Player_Slot& p = Player[0];
        p.Pos_X = -3900;
        Player[1].Pos_X = 3900;
        // Starts at 1, so that the 0 checked during the wind-up shows the move has withdrawn the
        // permission.
        p.Ko_Stop_Used = 1;
        Start(32, O_D_1, 2);
        Play({{0.02f, 0.05f, 1.0f, 0}}, 0, [&](int, bool) { EXPECT_EQ(p.Ko_Stop_Used, 0); });
        EXPECT_EQ(p.Gauge_Move_Flag, 37);
        EXPECT_EQ(p.Super_Flash, 0);
        const float along = std::sin(-p.Yaw);
        float x = p.Pos_X;
        int frames = 0;
        while (p.Motion_Phase == 1) {
            // Written before frame 21 of the rush, which reacts to it at once: frames ends at 21
            // and the action is already S_ATT_1, so the position is no longer compared.
            if (contact && frames == contact) p.Hit_State = 4;
            Frame();
            ++frames;
            if (p.Action != O_D_1) break;
            x += along * 130;
            ASSERT_EQ(p.Pos_X, x);
            ASSERT_EQ(p.Hit_State, 2); // the window 1.0..1.0 is armed all along
        }
        if (contact) {
            EXPECT_EQ(frames, contact + 1);
            EXPECT_EQ(p.Action, S_ATT_1);
            EXPECT_EQ(p.Power_Mode, 1);
            EXPECT_EQ(p.Ko_Stop_Used, 0);
            continue;
        }
        EXPECT_EQ(frames, 37);
        EXPECT_EQ(Frames_Left(O_D_1), Return_Frames(1.0f, 0.02f, 0.012f));
        EXPECT_EQ(p.Action, STAND);
        EXPECT_EQ(p.Power_Mode, 0);
    }
}

// The rising charge: a hit in phase 1 from 1.9 on, then in each of phases 2 to 4 from its last tenth on,
// re-armed and copied on every frame there; 25 up a frame; a fall from 3.0 to the landing.
TEST_F(Move_Test, c32_the_rising_charge_hits_once_in_each_of_four_phases_and_lands)
{
    Player_Slot& p = Player[0];
    p.Pos_X = -3900;
    Player[1].Pos_X = 3900;
    Start(32, O_D_2, 0);
    Play({{0.1f, 0.05f, 1.0f, 0}}, 0, [&](int, bool) { EXPECT_EQ(Move_Count_32[0], 25); });
    EXPECT_EQ(p.Air_Phase, 100);
    // The four climbing phases, each starting where the one before stopped; the hit may arm from
    // the matching value in rearm on.
    const Phase climb[] = {
        {0.1f, 0.005f, 2.0f, 35}, {0.04f, 0.005f, 3.0f, 35}, {0.04f, 0.005f, 4.0f, 35}, {0.04f, 0.005f, 5.0f, 45}};
    const float rearm[] = {1.9f, 2.9f, 3.9f, 4.9f};
    float y = 0, before = p.Motion_Pos;
    int hit = p.Hit_State;
    for (int k = 0; k < 4; ++k) {
        int active = 0;
        const int phase = k + 1;
        Play({climb[k]}, phase, [&](int, bool) {
            y += 25;
            ASSERT_EQ(p.Pos_Y, y);
            // Phases 2 to 4 clear the hit on their first frame and re-arm it before the clock step.
            if (phase >= 2 && before == static_cast<float>(phase)) hit = 0;
            // The re-arm looks at the clock as it was before this frame, the arming below at the
            // clock after it. The frame that first passes 2.9 therefore does not arm in phase 2;
            // the next one does.
            if (phase >= 2 && before >= rearm[k]) hit = 1;
            if (p.Motion_Pos >= rearm[k] && hit == 1) hit = 2;
            EXPECT_EQ(p.Hit_State, hit) << phase << " " << p.Motion_Pos;
            if (hit == 2) {
                ++active;
                hit = p.Hit_State = 4; // contact
            }
            before = p.Motion_Pos;
        });
        // Phase 1 arms once; the later phases re-arm on every frame of their last tenth.
        if (phase == 1) {
            EXPECT_EQ(active, 1);
        } else {
            EXPECT_GT(active, 0) << phase;
        }
    }
    EXPECT_EQ(p.Vert_Speed, 3.0f);
    int frames = 0;
    while (p.Action == O_D_2) {
        Frame();
        ASSERT_LE(p.Motion_Pos, 6.0f);
        ASSERT_LT(++frames, 500);
    }
    EXPECT_EQ(p.Action, BLEND);
    EXPECT_EQ(p.Pos_Y, 0.0f);
}

TEST_F(Move_Test, c32_every_move_starts_from_its_command_in_both_facings)
{
    // Forty times back, then forward: the held charge that SP_11 and SP_12 need.
    const std::string charge = std::string(40, '4') + "6";
    // Moves that share a motion are told apart by the number after it: 236 with 0, 1 and 2 gives
    // SP_2, SP_3 and SP_4. SP_5 and SP_8 share even that and differ only in the last flag. SP_11
    // is listed with both values of the flag, since it must start either way.
    const std::vector<moves::Command_Case> cases = {
        {SP_1, "623", 1, false},    {SP_2, "236", 0, false},    {SP_3, "236", 1, false},
        {SP_4, "236", 2, false},    {SP_5, "214", 2, true},     {SP_6, "214", 0, false},
        {SP_7, "214", 1, false},    {SP_8, "214", 2, false},    {SP_9, "6", 2, false},
        {SP_10, "3", 2, false},     {SP_11, charge, 0, false},  {SP_11, charge, 0, true},
        {SP_12, charge, 2, false},  {O_D_1, "641236", 2, false}, {O_D_2, "632146", 0, false},
    };
    moves::Expect_Commands_Start(32, cases, [this] { SetUp(); });
}

} // namespace
