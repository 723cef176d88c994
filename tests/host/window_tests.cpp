/*
 * Drives a real SDL window and checks what reaches its handler. Events are pushed or posted to the
 * queue, peeked, dispatched to the window and end up in a recorder that the tests search
 * afterwards. Creating and destroying the window report to the handler directly, without the
 * queue. The last test is apart from this: it takes and releases a named lock that has one holder
 * at a time.
 */
#include "host/window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>
#include <vector>

namespace {

struct recorder {
    std::vector<host::message> seen;
    // The handler keeps a pointer to this recorder, so the recorder must stay in place and outlive
    // the window. The tests declare it before the window for that reason.
    host::window::handler handler()
    {
        return [this](host::window&, const host::message& m) { seen.push_back(m); };
    }
    bool saw(host::message_kind kind) const
    {
        for (const auto& m : seen)
            if (m.kind == kind) return true;
        return false;
    }
};

void pump(host::window& w)
{
    host::message m;
    // The window system may answer a resize late, so emptying the queue once is not enough. Twenty
    // rounds with a pause of 5 ms wait for at least 100 ms.
    for (int i = 0; i < 20; ++i) {
        while (host::peek_message(m)) w.dispatch(m);
        SDL_Delay(5);
    }
}

std::unique_ptr<host::window> make_window(recorder& r)
{
    host::window::options opts;
    opts.caption = "Zorteka Ver 1.29";
    opts.client_width = 320;
    opts.client_height = 240;
    opts.on_message = r.handler();
    return host::window::create(opts);
}

TEST(window, create_resize_close_destroy)
{
    recorder r;
    auto w = make_window(r);
    ASSERT_NE(w, nullptr) << SDL_GetError();
    // Seen without pumping, so the message is delivered while create runs.
    EXPECT_TRUE(r.saw(host::message_kind::create));
    EXPECT_EQ(w->client_width(), 320);

    w->set_client_size(800, 600);
    pump(*w);
    EXPECT_EQ(w->client_width(), 800);
    EXPECT_EQ(w->client_height(), 600);

    // A close posted from another thread arrives as a close message; destroying sends destroy.
    std::thread([] { host::post_close(); }).join();
    pump(*w);
    EXPECT_TRUE(r.saw(host::message_kind::close));
    w->destroy();
    // No pump comes between, so destroy has to call the handler before it returns.
    EXPECT_TRUE(r.saw(host::message_kind::destroy));
    EXPECT_FALSE(w->exists());

    host::post_quit(7);
    host::message m;
    // A quit makes get_message return false, which is what ends a message loop, and the exit code
    // comes back in the message.
    EXPECT_FALSE(host::get_message(m));
    EXPECT_EQ(m.exit_code, 7);
}

TEST(window, pushed_keys_reach_the_handler_as_virtual_keys)
{
    recorder r;
    auto w = make_window(r);
    ASSERT_NE(w, nullptr) << SDL_GetError();
    struct key {
        SDL_Keycode sym;
        SDL_Scancode scan;
        int expected;
    };
    // Letters are expected in upper case although SDL's keycode is lower case, and F12 is F1 plus
    // 11 because the function keys have consecutive codes.
    const key keys[] = {{SDLK_F1, SDL_SCANCODE_F1, host::vk::f1},
                        {SDLK_F12, SDL_SCANCODE_F12, host::vk::f1 + 11},
                        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, host::vk::escape},
                        {SDLK_l, SDL_SCANCODE_L, 'L'},
                        {SDLK_SPACE, SDL_SCANCODE_SPACE, host::vk::space}};
    for (const key& k : keys) {
        for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
            SDL_Event e{};
            e.type = type;
            e.key.windowID = SDL_GetWindowID(w->native());
            e.key.keysym.sym = k.sym;
            e.key.keysym.scancode = k.scan;
            // Only the key-down is marked as a repeat, to see that the flag reaches the message.
            e.key.repeat = type == SDL_KEYDOWN ? 1 : 0;
            SDL_PushEvent(&e);
        }
    }
    pump(*w);
    std::vector<host::message> keys_seen;
    for (const auto& m : r.seen)
        if (m.kind == host::message_kind::key_down || m.kind == host::message_kind::key_up) keys_seen.push_back(m);
    // Other messages, such as the one from creation, are filtered out above. Five keys pushed down
    // then up give ten, so key i has its down at 2 * i and its up right after: 'L', the fourth, is
    // at 6 and 7.
    ASSERT_EQ(keys_seen.size(), 10u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(keys_seen[2 * i].kind, host::message_kind::key_down);
        EXPECT_TRUE(keys_seen[2 * i].repeat);
        EXPECT_EQ(keys_seen[2 * i].virtual_key, keys[i].expected);
        EXPECT_EQ(keys_seen[2 * i + 1].kind, host::message_kind::key_up);
        EXPECT_EQ(keys_seen[2 * i + 1].scancode, keys[i].scan);
    }
}

TEST(window, a_second_instance_lock_is_refused)
{
    // The process id keeps test runs that go on at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("zorteka_lock_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    {
        auto first = host::instance_lock::acquire("Zorteka Ver 1.00");
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(host::instance_lock::acquire("Zorteka Ver 1.00"), nullptr);
        EXPECT_NE(host::instance_lock::acquire("Other"), nullptr);
    }
    // The first lock ended with the block above, so its name is free again.
    EXPECT_NE(host::instance_lock::acquire("Zorteka Ver 1.00"), nullptr);
    // Leaves the folder before deleting it, so later tests do not run in a directory that is gone.
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
}

} // namespace
