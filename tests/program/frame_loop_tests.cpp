/*
 * Runs the frame loop against made-up time and a recording graphics device. A test fills entries
 * of the Frame_Calls table with small functions, sets the globals that choose scene, speed, pause
 * and network mode, and then calls Game_Frame for single frames or Game_Thread for the loop
 * itself. A test that starts Game_Thread must install a hook that sets Stop_Flag to 1, which is
 * what ends the loop. SetUp resets many globals, but not Scene_No, Game_Speed, Granted_Frames,
 * Net_Started or Net_Connected, which a test sets as it needs.
 */
#include "program/program.h"
#include "record/player.h"

#include "host/gfx/recording.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// Time moves only when the loop sleeps or a frame adds its cost, so gaps are exact and no test
// waits.
std::uint64_t fake_now;
std::uint64_t fake_clock() { return fake_now; }
void fake_sleep(unsigned ms) { fake_now += ms; }

std::vector<std::uint64_t> frame_starts;
int frames_to_run;
int frame_cost;

void count_frame()
{
    frame_starts.push_back(fake_now);
    fake_now += static_cast<std::uint64_t>(frame_cost);
    if (static_cast<int>(frame_starts.size()) >= frames_to_run) Stop_Flag = 1;
}

class frame_loop : public ::testing::Test {
protected:
    void SetUp() override
    {
        Dx_Device.Device = std::make_unique<host::gfx::recording_device>();
        Dx_Device.Sprite = std::make_unique<host::sprite>(*Dx_Device.Device);
        Frame_Clock = fake_clock;
        Frame_Sleep = fake_sleep;
        fake_now = 1000;
        frame_starts.clear();
        frame_cost = 0;
        Frame_Calls = Frame_Functions{};
        Stop_Flag = 0;
        Pause_State = 1;
        Reset_Flag = 0;
        Net_Mode = 0;
        Loop_Mode = 0;
        Next_Second = 0;
        Frames_Counted = 0;
    }
    void TearDown() override
    {
        // The sprite was built on a reference to the device, so it goes first.
        Dx_Device.Sprite.reset();
        Dx_Device.Device.reset();
    }
};

std::vector<std::uint64_t> gaps()
{
    std::vector<std::uint64_t> out;
    for (std::size_t i = 1; i < frame_starts.size(); ++i) out.push_back(frame_starts[i] - frame_starts[i - 1]);
    return out;
}

TEST_F(frame_loop, the_fight_runs_at_the_period_of_its_game_speed)
{
    for (int speed = 0; speed < 4; ++speed) {
        // Each speed needs a cleared Stop_Flag, clock and list of starts; gtest itself calls SetUp
        // just once per test.
        SetUp();
        Game_Speed = speed;
        Scene_No = 3;
        Frame_Calls.Draw_Battle = count_frame;
        frames_to_run = 5;
        Game_Thread();
        EXPECT_EQ(Stop_Flag, 2);
        EXPECT_EQ(gaps(), std::vector<std::uint64_t>(4, static_cast<std::uint64_t>(Fight_Period[speed])))
            << "speed " << speed;
    }
    // Every other scene keeps 16 ms whatever the speed.
    SetUp();
    Game_Speed = 3;
    Scene_No = 7;
    Frame_Calls.Scene_Option = count_frame;
    frames_to_run = 3;
    Game_Thread();
    EXPECT_EQ(gaps(), std::vector<std::uint64_t>(2, 16));
}

TEST_F(frame_loop, a_late_frame_is_not_made_up_for)
{
    Scene_No = 7;
    Game_Speed = 0;
    frame_cost = 40; // each frame takes longer than its period
    Frame_Calls.Scene_Option = count_frame;
    frames_to_run = 4;
    Game_Thread();
    // A frame of 40 ms is followed at once by the next, with no further 16 ms added, which would
    // give 56.
    EXPECT_EQ(gaps(), std::vector<std::uint64_t>(3, 40));
}

// The hooks are lambdas without captures, so what they count lives at namespace scope.
int hit_stop;
int updates, inputs, draws;
int freeze;

TEST_F(frame_loop, hit_stop_and_freeze_hold_the_update_but_not_input_or_drawing)
{
    Scene_No = 3;
    hit_stop = 5;
    freeze = 0;
    updates = inputs = draws = 0;
    Frame_Calls.Key_Battle = [] { ++inputs; };
    Frame_Calls.Update_Battle = [] { ++updates; };
    Frame_Calls.Draw_Battle = [] {
        ++draws;
        if (freeze > 0) --freeze;
    };
    Frame_Calls.Fight_Hit_Stop = [] { return hit_stop; };
    Frame_Calls.Lower_Hit_Stop = [] { --hit_stop; };
    Frame_Calls.Fight_Frozen = [] { return freeze > 0; };
    // hit_stop falls from 5 to 0 over the first five frames, which leaves three for updates. It is
    // not lowered below 0 in those three.
    for (int i = 0; i < 8; ++i) Game_Frame();
    EXPECT_EQ(inputs, 8);
    EXPECT_EQ(draws, 8);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(hit_stop, 0);

    // The draw hook lowers freeze, so the fight thaws only because drawing goes on while it is
    // frozen.
    freeze = 2;
    for (int i = 0; i < 4; ++i) Game_Frame();
    EXPECT_EQ(updates, 5); // two frames frozen, then the update runs again
}

TEST_F(frame_loop, an_update_that_ends_the_fight_is_not_drawn)
{
    Scene_No = 3;
    draws = 0;
    // The scene changes between update and draw, so the loop has to look at Scene_No again before
    // drawing.
    Frame_Calls.Update_Battle = [] { Scene_No = 11; };
    Frame_Calls.Draw_Battle = [] { ++draws; };
    Game_Frame();
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(Scene_No, 11);
}

std::vector<std::string> called;

// An entry that notes its name when called and does nothing else.
template <const char* Name, typename Result>
Result note_call()
{
    called.push_back(Name);
    // A zero result lets the frame go on: no hit stop and not frozen.
    if constexpr (!std::is_void_v<Result>) return Result{};
}

// A template argument needs an array with static storage, not a literal. The do block gives each
// use its own name array and so its own note_call; the result type is read from the entry.
#define RECORD_ENTRY(entry)                                                                   \
    do {                                                                                      \
        static constexpr char name[] = #entry;                                                \
        Frame_Calls.entry = note_call<name, std::invoke_result_t<decltype(Frame_Calls.entry)>>; \
    } while (0)

// An entry added to the table has to be added here too, or the check that closing scenes call
// nothing will miss it.
void Record_Every_Entry()
{
    RECORD_ENTRY(Init_Title);
    RECORD_ENTRY(Scene_Title);
    RECORD_ENTRY(Init_Battle);
    RECORD_ENTRY(Clear_Hud_Start);
    RECORD_ENTRY(Key_Battle);
    RECORD_ENTRY(Update_Battle);
    RECORD_ENTRY(Draw_Battle);
    RECORD_ENTRY(Fight_Hit_Stop);
    RECORD_ENTRY(Lower_Hit_Stop);
    RECORD_ENTRY(Fight_Frozen);
    RECORD_ENTRY(Init_Char_Select);
    RECORD_ENTRY(Scene_Char_Select);
    RECORD_ENTRY(Scene_Order_Select);
    RECORD_ENTRY(Scene_Option);
    RECORD_ENTRY(Scene_Continue);
    RECORD_ENTRY(Scene_Game_Over);
    RECORD_ENTRY(Scene_Result);
    RECORD_ENTRY(Scene_Palette_Edit);
    RECORD_ENTRY(Net_Init);
    RECORD_ENTRY(Net_Close);
    RECORD_ENTRY(Release_Device_Objects);
    RECORD_ENTRY(Recreate_Device_Objects);
}

TEST_F(frame_loop, setup_scenes_hand_over_and_closing_scenes_do_nothing)
{
    static std::vector<int> seen;
    seen.clear();
    Frame_Calls.Init_Title = [] { seen.push_back(Scene_No); };
    Frame_Calls.Init_Battle = [] { seen.push_back(Scene_No); };
    Frame_Calls.Init_Char_Select = [] { seen.push_back(Scene_No); };
    Frame_Calls.Scene_Title = [] { Scene_No = 7; };
    for (int scene : {0, 2, 4}) {
        Scene_No = scene;
        EXPECT_EQ(Game_Frame(), 1);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 3, 5})); // each set-up runs with its scene already moved on
    // The title entry moves on to scene 7, and Game_Mode must be cleared on the way, hence the
    // start value other than 0.
    Game_Mode = 3;
    Scene_No = 1;
    Game_Frame();
    EXPECT_EQ(Game_Mode, 0); // the options cursor starts on its first row

    // Every entry of the table now notes its call: the closing and unused scenes call none of them.
    Record_Every_Entry();
    called.clear();
    for (int scene : {-1, -100, 9}) {
        Scene_No = scene;
        EXPECT_EQ(Game_Frame(), 1);
        EXPECT_EQ(Scene_No, scene);
    }
    EXPECT_EQ(called, std::vector<std::string>{});
    EXPECT_EQ(Dx_Device.Device->state().render, host::gfx::device_state::defaults().render);
    // The recording reaches the table: a scene that dispatches is seen.
    Scene_No = 7;
    Game_Frame();
    EXPECT_EQ(called, std::vector<std::string>{"Scene_Option"});
}

TEST_F(frame_loop, pause_and_reset_skip_frames)
{
    Scene_No = 7;
    updates = 0;
    Frame_Calls.Scene_Option = [] { ++updates; };
    Pause_State = -1;
    // A paused frame returns 1 like one that ran, while a reset or a missing sprite gives 0; the
    // scene entry runs in none of them.
    EXPECT_EQ(Game_Frame(), 1);
    Pause_State = 1;
    Reset_Flag = 1;
    EXPECT_EQ(Game_Frame(), 0);
    Reset_Flag = 0;
    Dx_Device.Sprite.reset();
    EXPECT_EQ(Game_Frame(), 0);
    EXPECT_EQ(updates, 0);
}

TEST_F(frame_loop, paused_frames_still_count_on_the_game_thread)
{
    Scene_No = 7;
    Pause_State = -1;
    Frame_Sleep = [](unsigned ms) {
        fake_now += ms;
        // Paused frames call no scene entry, so the stop comes from the sleep. 2100 ms covers two
        // full seconds of counting, and 1000 / 16 gives about 62 frames in each.
        if (fake_now >= 1000 + 2100) Stop_Flag = 1;
    };
    Game_Thread();
    EXPECT_GE(Frames_Per_Second, 60); // 16 ms frames counted though nothing runs
}

TEST_F(frame_loop, a_network_match_runs_exactly_the_granted_frames)
{
    Net_Mode = 2;
    Net_Started = 1;
    Net_Connected = 1;
    Scene_No = 5;
    updates = 0;
    Frame_Calls.Scene_Char_Select = [] { ++updates; };
    Granted_Frames = 3;
    Frame_Sleep = [](unsigned ms) {
        fake_now += ms;
        if (Granted_Frames == 0) Stop_Flag = 1;
    };
    Game_Thread();
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(Net_Frame_Counter, 3);
    EXPECT_EQ(Granted_Frames, 0);
    Net_Mode = 0;
}

// The receive step reads the devices on the session's thread into its own records; a frame sees
// that reading only through the copy taken once the frame is granted.
int seen_key, seen_pad_x;

TEST_F(frame_loop, a_network_frame_reads_the_devices_through_the_hand_over)
{
    Net_Mode = 2;
    Net_Started = 1;
    Net_Connected = 1;
    Scene_No = 5;
    std::memset(Key_State, 0, sizeof Key_State);
    Pad_State[0].x = 0;
    std::memset(Net_Key_State, 0, sizeof Net_Key_State);
    Net_Key_State[44] = 0x80; // Z
    Net_Pad_State[0].x = 700;
    // The value -1 tells an entry that never ran from one that read a zero.
    seen_key = seen_pad_x = -1;
    Frame_Calls.Scene_Char_Select = [] {
        seen_key = Key_State[44];
        seen_pad_x = Pad_State[0].x;
    };
    Granted_Frames = 1;
    Frame_Sleep = [](unsigned ms) {
        fake_now += ms;
        if (Granted_Frames == 0) Stop_Flag = 1;
    };
    Game_Thread();
    EXPECT_EQ(seen_key, 0x80);
    EXPECT_EQ(seen_pad_x, 700);
    Net_Mode = 0;
}

} // namespace
