#include "program/program.h"

#include "host/clock.h"
#include "host/gfx/recording.h"
#include "match/match.h"
#include "platform/platform.h"
#include "scenes/scenes.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>

namespace {

host::message key(host::message_kind kind, int virtual_key)
{
    host::message m{kind};
    m.virtual_key = virtual_key;
    return m;
}

bool close_was_posted()
{
    host::message m;
    while (host::peek_message(m))
        if (m.kind == host::message_kind::close) return true;
    return false;
}

class window_procedure : public ::testing::Test {
protected:
    void SetUp() override
    {
        host::window::options options;
        options.visible = false;
        options.on_message = Main_Wnd_Proc;
        Dx_Device.Window = host::window::create(options);
        ASSERT_NE(Dx_Device.Window, nullptr);
        Dx_Device.Device = std::make_unique<host::gfx::recording_device>();
        Dx_Device.Sprite = std::make_unique<host::sprite>(*Dx_Device.Device);
        close_was_posted(); // drain
        Scene_No = 3;
        Team_Flag = 0;
        Busy_Flag = 0;
        Net_Mode = 0;
        Net_Connected = 0;
        Palette_Build_Flag = 0;
        Loop_Mode = 0;
        Screen_Mode = 1;
        Pause_State = 1;
        Toggling_Flag = 0;
        Reset_Flag = 0;
        Brightness_Level = 0;
    }
    void TearDown() override
    {
        Dx_Device.Sprite.reset();
        Dx_Device.Device.reset();
        Dx_Device.Window.reset();
    }
    void send(const host::message& m) { Main_Wnd_Proc(*Dx_Device.Window, m); }
};

TEST_F(window_procedure, escape_waits_for_loading_to_end)
{
    Scene_No = 6; // the versus screen loads the characters
    send(key(host::message_kind::key_down, host::vk::escape));
    EXPECT_FALSE(close_was_posted());
    Scene_No = 3;
    send(key(host::message_kind::key_down, host::vk::escape));
    EXPECT_TRUE(close_was_posted());
}

TEST_F(window_procedure, f1_returns_to_the_title_offline_in_the_game_build_only)
{
    struct row {
        int net_mode, palette, busy;
        bool resets;
    };
    for (const row& r : {row{0, 0, 0, true}, row{2, 0, 0, false}, row{0, 1, 0, false}, row{0, 0, 1, false}}) {
        Scene_No = 3;
        Net_Mode = r.net_mode;
        Palette_Build_Flag = r.palette;
        Busy_Flag = r.busy;
        Button_Latch[2][1] = Button_Latch[6][0] = 1;
        Opponent_Chosen = 1;
        Player[0].Super_Flash = Player[1].Super_Flash = 1;
        Player[0].Char_No = 7;
        send(key(host::message_kind::key_down, host::vk::f1));
        EXPECT_EQ(Scene_No == 0, r.resets);
        if (r.resets) {
            EXPECT_EQ(Button_Latch[2][1] + Button_Latch[6][0], 0);
            EXPECT_EQ(Opponent_Chosen, 0);
            EXPECT_EQ(Player[0].Super_Flash + Player[1].Super_Flash, 0);
            EXPECT_EQ(Player[0].Char_No, 0);
            EXPECT_EQ(Player[1].Char_No, 2);
        } else {
            EXPECT_EQ(Opponent_Chosen, 1);
        }
    }
}

TEST_F(window_procedure, brightness_and_volume_stay_in_range)
{
    for (int i = 0; i < 15; ++i) send(key(host::message_kind::key_down, host::vk::f1 + 6));
    EXPECT_EQ(Brightness_Level, -10);
    for (int i = 0; i < 25; ++i) send(key(host::message_kind::key_down, host::vk::f1 + 7));
    EXPECT_EQ(Brightness_Level, 10);
    // Without the sound-effect player only the music counter moves; it stays in the mixer's range.
    Master_Volume = -500;
    Music_Volume = -10000;
    for (int i = 0; i < 60; ++i) send(key(host::message_kind::key_down, host::vk::f1 + 10));
    EXPECT_EQ(Master_Volume, -500);
    EXPECT_EQ(Music_Volume, 0);
    send(key(host::message_kind::key_down, host::vk::f1 + 11));
    EXPECT_EQ(Music_Volume, -200);
    Music_Loading = 1; // no volume change while music loads
    send(key(host::message_kind::key_down, host::vk::f1 + 11));
    EXPECT_EQ(Music_Volume, -200);
    Music_Loading = 0;
}

TEST_F(window_procedure, space_pauses_the_fight_but_not_the_title)
{
    Scene_No = 1;
    send(key(host::message_kind::key_up, host::vk::space));
    EXPECT_EQ(Pause_State, 1);
    Scene_No = 3;
    send(key(host::message_kind::key_up, host::vk::space));
    EXPECT_EQ(Pause_State, -1);
    send(key(host::message_kind::key_up, host::vk::space));
    EXPECT_EQ(Pause_State, 1);
}

TEST_F(window_procedure, the_toggle_runs_once_per_request_on_the_frame_thread)
{
    send(key(host::message_kind::key_up, host::vk::f1 + 3));
    EXPECT_EQ(Toggling_Flag, 1);
    EXPECT_EQ(Reset_Flag, 1);
    send(key(host::message_kind::key_up, host::vk::f1 + 3)); // a second F4 while the first runs is ignored
    EXPECT_EQ(Screen_Mode, 1);
    Game_Frame(); // the frame thread carries it out before its frame
    EXPECT_EQ(Screen_Mode, 2);
    EXPECT_EQ(Toggling_Flag, 0);
    EXPECT_EQ(Reset_Flag, 0);
    EXPECT_TRUE(Present_Params.fullscreen);
    EXPECT_EQ(Dx_Device.Device->get_render_state(host::gfx::render_state::cull_mode), host::gfx::cull::cw);

    // Any activation change in full screen drops back to window mode.
    host::message activate{host::message_kind::activate};
    activate.active = false;
    send(activate);
    Game_Frame();
    EXPECT_EQ(Screen_Mode, 1);
    EXPECT_FALSE(Present_Params.fullscreen);
}

TEST_F(window_procedure, a_network_close_before_the_network_start_has_finished_is_ignored)
{
    Net_Mode = 2;
    Net_Start_Done = 0;
    send(host::message{host::message_kind::close});
    EXPECT_EQ(Scene_No, 3);
    EXPECT_TRUE(Dx_Device.Window->exists());
    // Once the start has finished, connected or not, the close goes through.
    Net_Start_Done = 1;
    send(host::message{host::message_kind::close});
    EXPECT_EQ(Scene_No, -100);
    EXPECT_FALSE(Dx_Device.Window->exists());
}

void push_key(SDL_Scancode scancode, bool down = true)
{
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    SDL_PushEvent(&e);
}

void push_text(const char* utf8, bool composing = false)
{
    SDL_Event e{};
    e.type = composing ? SDL_TEXTEDITING : SDL_TEXTINPUT;
    std::strcpy(composing ? e.edit.text : e.text.text, utf8);
    if (composing) e.edit.length = 1; // the input method's target: its first character
    SDL_PushEvent(&e);
}

// A key press as SDL gives it while text input is on: the key, then its character.
void push_typed(SDL_Scancode scancode, const char* utf8)
{
    push_key(scancode);
    push_text(utf8);
    push_key(scancode, false);
}

void pump()
{
    host::message m;
    while (host::peek_message(m)) Dx_Device.Window->dispatch(m);
}

// "こんにちは" as SDL gives it.
constexpr const char* hello_utf8 = "\xE3\x81\x93\xE3\x82\x93\xE3\x81\xAB\xE3\x81\xA1\xE3\x81\xAF";

TEST_F(window_procedure, game_keys_never_become_chat_while_the_chat_input_is_closed)
{
    for (int net_mode : {0, 2}) {
        Net_Mode = net_mode;
        Chat_Send_Flag = 0;
        Chat_Line[0] = '\0';
        // Even text events that reach the pump (as if text input were on) are not taken.
        push_typed(SDL_SCANCODE_Z, "z");
        push_typed(SDL_SCANCODE_X, "x");
        push_typed(SDL_SCANCODE_SPACE, " ");
        push_text(hello_utf8, true);
        push_text(hello_utf8);
        push_key(SDL_SCANCODE_RETURN);
        pump();
        EXPECT_EQ(Chat_Send_Flag, 0) << net_mode;
        EXPECT_STREQ(Chat_Line, "") << net_mode;
        EXPECT_FALSE(Dx_Device.Window->ime().open) << net_mode;
    }
    // Offline the chat key opens nothing.
    Net_Mode = 0;
    push_key(SDL_SCANCODE_GRAVE);
    pump();
    EXPECT_FALSE(Dx_Device.Window->ime().open);
}

TEST_F(window_procedure, the_chat_input_takes_a_line_while_it_is_open)
{
    Net_Mode = 2;
    struct row {
        SDL_Scancode toggle;
        const char* name;
    };
    for (const row& r : {row{SDL_SCANCODE_GRAVE, "the key left of 1"}, row{SDL_SCANCODE_LANG5, "半角/全角"}}) {
        Chat_Send_Flag = 0;
        Chat_Show_Frames = 0;
        push_key(r.toggle);
        push_key(r.toggle, false);
        pump();
        ASSERT_TRUE(Dx_Device.Window->ime().open) << r.name;

        // Typed without an input method: the line gathers until Enter.
        push_typed(SDL_SCANCODE_G, "g");
        push_typed(SDL_SCANCODE_X, "x");
        push_key(SDL_SCANCODE_BACKSPACE);
        push_typed(SDL_SCANCODE_G, "g");
        pump();
        EXPECT_EQ(Chat_Send_Flag, 0) << r.name;
        EXPECT_EQ(Dx_Device.Window->ime().composition, "gg") << r.name;
        push_key(SDL_SCANCODE_RETURN);
        pump();
        EXPECT_EQ(Chat_Send_Flag, 1) << r.name;
        EXPECT_EQ(Chat_Show_Frames, 625) << r.name;
        EXPECT_STREQ(Chat_Line, "gg") << r.name;

        // The input method's committed conversion is a finished line at once.
        Chat_Send_Flag = 0;
        push_text(hello_utf8, true);
        pump();
        EXPECT_EQ(Dx_Device.Window->ime().attributes, std::string("\1\1") + std::string(8, '\0')) << r.name;
        push_text(hello_utf8);
        pump();
        EXPECT_EQ(Chat_Send_Flag, 1) << r.name;
        EXPECT_STREQ(Chat_Line, "こんにちは") << r.name; // these test sources carry CP932 literals too
        EXPECT_TRUE(Dx_Device.Window->ime().open) << r.name;

        // The toggle closes it again, and so does Enter on an empty line; an unfinished line is dropped.
        push_typed(SDL_SCANCODE_A, "a");
        push_key(r.toggle);
        pump();
        EXPECT_FALSE(Dx_Device.Window->ime().open) << r.name;
        EXPECT_EQ(Dx_Device.Window->ime().composition, "") << r.name;
        push_key(r.toggle);
        push_key(SDL_SCANCODE_RETURN);
        pump();
        EXPECT_FALSE(Dx_Device.Window->ime().open) << r.name;
    }
}

// The window's first activation comes from showing it; under a window manager it arrives after
// loading, when Scene_No is 0 already. Only later changes leave full screen.
TEST_F(window_procedure, the_activation_of_showing_the_window_keeps_full_screen)
{
    auto push_focus = [](SDL_WindowEventID what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.windowID = SDL_GetWindowID(Dx_Device.Window->native());
        SDL_PushEvent(&e);
    };
    Screen_Mode = 2;
    Scene_No = 0;
    Loop_Mode = 1;
    push_focus(SDL_WINDOWEVENT_FOCUS_GAINED);
    pump();
    EXPECT_EQ(Screen_Mode, 2);
    EXPECT_EQ(Toggling_Flag, 0);
    push_focus(SDL_WINDOWEVENT_FOCUS_LOST);
    pump();
    EXPECT_EQ(Screen_Mode, 1);
    push_focus(SDL_WINDOWEVENT_FOCUS_GAINED);
    pump();
    EXPECT_EQ(Screen_Mode, 1); // window mode stays
}

} // namespace

namespace {

std::uint64_t loop_now;
int loop_frames;

TEST_F(window_procedure, the_window_thread_loop_stops_counting_while_paused)
{
    Frame_Clock = [] { return loop_now; };
    loop_now = 5000;
    Next_Second = Next_Frame_Time = 0;
    Frames_Counted = 0;
    Loop_Mode = 1;
    Scene_No = 7;
    loop_frames = 0;
    Frame_Calls = Frame_Functions{};
    Frame_Calls.Scene_Option = [] {
        if (++loop_frames == 130) Pause_State = -1; // about two seconds at 16 ms, then pause
    };
    // The clock runs on while paused; after three more seconds the loop is asked to end.
    Frame_Sleep = [](unsigned ms) {
        loop_now += ms;
        if (loop_now == 5000 + 130 * 16 + 3000) host::post_quit(0);
    };
    Window_Thread_Loop();
    EXPECT_EQ(loop_frames, 130);
    EXPECT_EQ(Frames_Per_Second, 0);
    Frame_Clock = host::now_ms;
    Frame_Sleep = host::sleep_ms;
}

TEST_F(window_procedure, quit_flag_ends_the_window_thread_loop_without_any_input)
{
    Next_Second = Next_Frame_Time = 0;
    Loop_Mode = 1;
    Scene_No = 7;
    Quit_Flag = 0;
    loop_frames = 0;
    Frame_Calls = Frame_Functions{};
    Frame_Calls.Scene_Option = [] {
        ++loop_frames;
        if (loop_frames == 3) Quit_Flag = 1; // as a fatal error in a frame does
        if (loop_frames == 100) host::post_quit(0); // the loop never looked: end the test anyway
    };
    pump(); // nothing waits: from now on only the message timer can show the loop Quit_Flag
    EXPECT_EQ(Window_Thread_Loop(), 0);
    EXPECT_LE(loop_frames, 5);
    Quit_Flag = 0;
}

} // namespace
