// What the message pump serves besides the game window: work asked of it from other threads, the keys
// held in any window, and an ImGui panel fed with its window's events.
#include "host/held_keys.h"
#include "host/imgui_window.h"
#include "host/pump_call.h"
#include "host/window.h"

#include "support/gl_target.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <thread>
#include <vector>

namespace {

// Peeks until the queue is empty and drops every message, because these tests look only at what
// pumping does on the side: calls run, keys noted, panel events passed on.
void Pump()
{
    host::message m;
    while (host::peek_message(m)) {
    }
}

// The assertion returns from this helper only, so after a refused event the test goes on, already
// marked as failed. SDL copies the event into its queue, so passing the address of the parameter
// is enough.
void Push(SDL_Event event)
{
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

SDL_Event Mouse(Uint32 type, Uint32 window, int x, int y)
{
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so only the member that belongs to the type is filled. Any type but
    // motion is taken for the left button, and any type but SDL_MOUSEBUTTONDOWN for its release.
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = window;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.windowID = window;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// The scancode and the repeat flag stay zero, so the keycode is all that tells which key is meant.
SDL_Event Key(Uint32 window, SDL_Keycode key, bool down)
{
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = window;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    return e;
}

} // namespace

TEST(pump_call, work_asked_from_another_thread_runs_on_the_pump_in_order)
{
    gl_test::gl_target target(16, 16);
    ASSERT_NE(target.win, nullptr) << target.error;
    const std::thread::id pump = std::this_thread::get_id();
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    std::thread asker([&] {
        for (int i = 0; i < 3; ++i)
            host::call_on_pump([&order, &threads, i] {
                order.push_back(i);
                threads.push_back(std::this_thread::get_id());
            });
    });
    // Joining before the pump proves that call_on_pump does not wait for its task: the pump is
    // this very thread, so a waiting caller would deadlock here. It also means all three calls are
    // queued before anything runs them.
    asker.join();
    EXPECT_TRUE(order.empty()) << "nothing runs before the pump";
    Pump();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    // Both vectors grow in the same task, so the check of order above also means there are three
    // ids to compare here.
    for (const std::thread::id& id : threads) EXPECT_EQ(id, pump);
    // Asked from the pump itself it waits for the next pump, so a task can ask for the next frame.
    host::call_on_pump([&order] { host::call_on_pump([&order] { order.push_back(4); }); order.push_back(3); });
    Pump();
    // If the inner call ran at once, 4 would be pushed before 3 and back() would be 3. It must
    // also have run by the time this one Pump() returns.
    EXPECT_EQ(order.back(), 4);
}

TEST(held_keys, a_key_is_held_whichever_window_has_it_until_a_window_loses_the_focus)
{
    gl_test::gl_target target(16, 16);
    ASSERT_NE(target.win, nullptr) << target.error;
    // Not the game window's id, so the keys below count only if the pump notes them whatever
    // window they name.
    const Uint32 other_window = SDL_GetWindowID(target.win->native()) + 1000;
    Push(Key(other_window, SDLK_w, true));
    Push(Key(other_window, SDLK_F2, true));
    Pump();
    // key_held takes virtual keys, where letters are upper case: the pushed SDLK_w is 'w' (119)
    // and has to be found under 'W' (87).
    EXPECT_TRUE(host::key_held('W'));
    EXPECT_TRUE(host::key_held(host::vk::f2));
    EXPECT_FALSE(host::key_held('S'));
    Push(Key(other_window, SDLK_w, false));
    Pump();
    EXPECT_FALSE(host::key_held('W'));
    EXPECT_TRUE(host::key_held(host::vk::f2));
    // F2 has had no key-up, so this event alone has to clear it.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    focus.window.windowID = other_window;
    Push(focus);
    Pump();
    EXPECT_FALSE(host::key_held(host::vk::f2)) << "its key-up would go to another program";
    // Codes below and far above the real keys must answer false.
    EXPECT_FALSE(host::key_held(-1));
    EXPECT_FALSE(host::key_held(4000));
}

namespace {

// A panel with two buttons side by side; counts their clicks.
struct Two_Buttons {
    // A covers x 10 to 70 and B x 120 to 180, both y 10 to 50, so a pointer at (30, 30) is on A
    // and one at (150, 30) is on B.
    int a = 0, b = 0;
    void operator()(host::imgui_window&)
    {
        // The ImGui window fills the client area from its corner and has no title bar, so the
        // button positions are also the window coordinates that the pushed events use.
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
        ImGui::Begin("##two", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove);
        ImGui::SetCursorPos(ImVec2(10, 10));
        if (ImGui::Button("A", ImVec2(60, 40))) ++a;
        ImGui::SetCursorPos(ImVec2(120, 10));
        if (ImGui::Button("B", ImVec2(60, 40))) ++b;
        ImGui::End();
    }
};

} // namespace

// A whole click that came between two frames counts where it was made, not where the pointer went on to.
TEST(pumped_panel, a_click_between_two_frames_lands_where_it_was_made)
{
    gl_test::gl_target game(32, 32);
    ASSERT_NE(game.dev, nullptr) << game.error;
    host::imgui_window::options opts;
    opts.client_width = 200;
    opts.client_height = 60;
    opts.pumped = true;
    SDL_GLContext game_context = SDL_GL_GetCurrentContext();
    auto panel = host::imgui_window::create(opts);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(SDL_GL_GetCurrentContext(), game_context) << "making the panel keeps the game's context current";
    const Uint32 id = SDL_GetWindowID(panel->native());
    const Uint32 game_id = SDL_GetWindowID(game.win->native());

    Two_Buttons buttons;
    // ImGui finds the hovered window from the layout of the frame before, so one frame has to run
    // before a click can hit a button. std::ref keeps the counters in this object; a copy would
    // count out of sight.
    panel->frame(std::ref(buttons));
    // Another window's click is not the panel's.
    Push(Mouse(SDL_MOUSEMOTION, game_id, 30, 30));
    Push(Mouse(SDL_MOUSEBUTTONDOWN, game_id, 30, 30));
    Push(Mouse(SDL_MOUSEBUTTONUP, game_id, 30, 30));
    Pump();
    // Several frames, so that a wrongly accepted click has time to show up in the counters.
    for (int f = 0; f < 4; ++f) panel->frame(std::ref(buttons));
    EXPECT_EQ(buttons.a + buttons.b, 0);

    Push(Mouse(SDL_MOUSEMOTION, id, 30, 30));
    Push(Mouse(SDL_MOUSEBUTTONDOWN, id, 30, 30));
    Push(Mouse(SDL_MOUSEBUTTONUP, id, 30, 30));
    Push(Mouse(SDL_MOUSEMOTION, id, 150, 30));
    Pump();
    // ImGui needs to see the press and the release in different frames to report a click, so
    // events queued together may take several frames to play out. A click judged by the last
    // position, x 150, would miss A.
    for (int f = 0; f < 6; ++f) panel->frame(std::ref(buttons));
    EXPECT_EQ(buttons.a, 1);
    EXPECT_EQ(buttons.b, 0);
    EXPECT_EQ(SDL_GL_GetCurrentContext(), game_context) << "a frame gives the game's context back";
    // Destroying the panel takes its own GL context with it, and the game's must still be current
    // afterwards.
    panel.reset();
    EXPECT_EQ(SDL_GL_GetCurrentContext(), game_context);
}
