/*
 * Drives the host's keyboard and pad input from both ends: fake SDL events and virtual joysticks
 * go in, and the tests compare what read() gives back. Key and focus events sit in SDL's queue
 * until pump() drains it, so a push without a pump changes nothing a test can see. Pads skip that
 * queue: a test sets an axis or button on the virtual device, then calls poll() and read(). Both
 * kinds of device must be acquired first, and losing window focus takes that away. Focus outlives
 * a single test, so the fixture hands it back at the end.
 */
#include "host/input.h"

#include "host/sdl_events.h"
#include "host/window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <map>

namespace {

// Hands every queued SDL event to the host the way the window pump does.
void pump()
{
    host::message m;
    while (host::peek_message(m)) {
    }
}

// ASSERT_EQ in a helper returns from the helper alone, so after a failed push the calling test
// carries on and usually fails again at its next read.
void push_key(SDL_Scancode scancode, bool down)
{
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

void push_focus(bool gained)
{
    // Zeroing leaves windowID at 0, so the event names no real window; the tests rely on the host
    // taking the focus change regardless.
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

class host_input : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, but TearDown still runs.
    void SetUp() override { ASSERT_TRUE(host::detail::ensure_sdl_video()) << SDL_GetError(); }
    void TearDown() override
    {
        // A test may stop at a failed ASSERT while the window counts as being in the background;
        // without this the next test could not acquire its devices.
        push_focus(true);
        pump();
    }
};

TEST(host_input_keys, scancodes_map_to_the_game_key_codes)
{
    // Several rows differ by exactly 128: keypad 2 is 80 and Down is 208, Return is 28 and keypad
    // Enter is 156. A table that lost the high bit would merge such pairs.
    const std::pair<SDL_Scancode, int> rows[] = {
        {SDL_SCANCODE_UP, 200},      {SDL_SCANCODE_DOWN, 208},     {SDL_SCANCODE_LEFT, 203},
        {SDL_SCANCODE_RIGHT, 205},   {SDL_SCANCODE_Z, 44},         {SDL_SCANCODE_PAGEDOWN, 209},
        {SDL_SCANCODE_PAGEUP, 201},  {SDL_SCANCODE_F1, 59},        {SDL_SCANCODE_ESCAPE, 1},
        {SDL_SCANCODE_RETURN, 28},   {SDL_SCANCODE_SPACE, 57},     {SDL_SCANCODE_A, 30},
        {SDL_SCANCODE_X, 45},        {SDL_SCANCODE_C, 46},         {SDL_SCANCODE_F12, 88},
        {SDL_SCANCODE_KP_ENTER, 156}, {SDL_SCANCODE_RCTRL, 157},   {SDL_SCANCODE_KP_2, 80},
        {SDL_SCANCODE_RSHIFT, 54},   {SDL_SCANCODE_DELETE, 211},   {SDL_SCANCODE_UNKNOWN, 0},
    };
    for (const auto& [scancode, code] : rows) EXPECT_EQ(host::key_code_of_scancode(scancode), code) << scancode;
    // Out-of-range input on either side must give 0, the same answer as an unmapped key.
    // SDL_NUM_SCANCODES is one past the last valid scancode.
    EXPECT_EQ(host::key_code_of_scancode(-1), 0);
    EXPECT_EQ(host::key_code_of_scancode(SDL_NUM_SCANCODES), 0);
}

TEST(host_input_keys, no_two_different_keys_share_a_code)
{
    // Only keys that are the same key on different layouts may share a code.
    const std::map<int, int> same_key = {{SDL_SCANCODE_NONUSHASH, SDL_SCANCODE_BACKSLASH},
                                         {SDL_SCANCODE_AUDIOMUTE, SDL_SCANCODE_MUTE}};
    std::map<int, int> owner;
    int mapped = 0;
    for (int s = 0; s < SDL_NUM_SCANCODES; ++s) {
        const int code = host::key_code_of_scancode(s);
        if (!code) continue;
        ++mapped;
        const int canonical = same_key.count(s) ? same_key.at(s) : s;
        // emplace keeps the first owner of a code. Backslash (49) comes before NONUSHASH (50),
        // whose canonical scancode is also 49, so the second insert fails but the owners still
        // agree.
        auto [it, fresh] = owner.emplace(code, canonical);
        EXPECT_TRUE(fresh || it->second == canonical) << "code " << code << " of scancodes " << it->second << " and " << s;
    }
    // Unmapped keys are skipped above, so a table returning 0 throughout would pass the loop; this
    // count rules that out.
    EXPECT_GT(mapped, 120); // the whole keyboard, not just the keys above
}

TEST_F(host_input, pushed_key_events_show_in_the_key_state)
{
    auto keyboard = host::keyboard::create();
    ASSERT_EQ(keyboard->acquire(), host::input_result::ok);
    host::key_state keys;

    push_key(SDL_SCANCODE_Z, true);
    push_key(SDL_SCANCODE_UP, true);
    pump();
    ASSERT_EQ(keyboard->read(keys), host::input_result::ok);
    // Checks the whole array, so a press that also marked a neighbouring code would fail. 44 is Z
    // and 200 is Up.
    for (int code = 0; code < 256; ++code)
        EXPECT_EQ(keys[code], code == 44 || code == 200 ? 0x80 : 0) << code;

    push_key(SDL_SCANCODE_Z, false);
    pump();
    ASSERT_EQ(keyboard->read(keys), host::input_result::ok);
    EXPECT_EQ(keys[44], 0);
    EXPECT_EQ(keys[200], 0x80);

    keyboard->unacquire();
    // A refused read still writes the buffer: keys[200] held 0x80 from the read before and must
    // now be 0, so a caller ignoring the result sees no held key.
    EXPECT_EQ(keyboard->read(keys), host::input_result::not_acquired);
    EXPECT_EQ(keys[200], 0);
    // Keys are followed while unacquired, so acquiring again sees the truth.
    push_key(SDL_SCANCODE_UP, false);
    push_key(SDL_SCANCODE_PAGEDOWN, true);
    pump();
    ASSERT_EQ(keyboard->acquire(), host::input_result::ok);
    ASSERT_EQ(keyboard->read(keys), host::input_result::ok);
    EXPECT_EQ(keys[200], 0);
    EXPECT_EQ(keys[209], 0x80);
    // Releases the last key still held, so nothing pressed here is left down for the next test.
    push_key(SDL_SCANCODE_PAGEDOWN, false);
    pump();
}

TEST_F(host_input, a_tap_between_two_reads_is_seen_down_once)
{
    auto keyboard = host::keyboard::create();
    ASSERT_EQ(keyboard->acquire(), host::input_result::ok);
    host::key_state keys;
    ASSERT_EQ(keyboard->read(keys), host::input_result::ok);

    // Both events are handled in one pump, so the key is already up when read() runs. The press
    // has to be remembered until a read reports it, and that read has to clear it.
    push_key(SDL_SCANCODE_Z, true);
    push_key(SDL_SCANCODE_Z, false);
    pump();
    ASSERT_EQ(keyboard->read(keys), host::input_result::ok);
    EXPECT_EQ(keys[44], 0x80) << "pressed and released since the last read";
    ASSERT_EQ(keyboard->read(keys), host::input_result::ok);
    EXPECT_EQ(keys[44], 0) << "seen once, then up";

    // A tap the game could not read (the window in the background) is not kept for later.
    push_key(SDL_SCANCODE_X, true);
    push_key(SDL_SCANCODE_X, false);
    pump();
    // The tap on X is pending at this point. Giving up the keyboard and acquiring it again must
    // drop it, or the game would see an old press on its return.
    keyboard->unacquire();
    EXPECT_EQ(keyboard->read(keys), host::input_result::not_acquired);
    ASSERT_EQ(keyboard->acquire(), host::input_result::ok);
    ASSERT_EQ(keyboard->read(keys), host::input_result::ok);
    EXPECT_EQ(keys[45], 0);
}

// A virtual pad with two axes and `buttons` buttons; detached when the test ends.
struct virtual_pad {
    // -1 and a null handle mean nothing is attached or open; the destructor tests each one
    // separately, so a half-finished setup cleans up too.
    int index = -1;
    SDL_Joystick* handle = nullptr;
    explicit virtual_pad(int buttons)
    {
        host::enumerate_pads(); // starts the joystick subsystem
        index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, buttons, 0);
        // SDL counts opens per joystick, so this handle and the one held by a host pad refer to
        // the same device, and values set here show up there.
        if (index >= 0) handle = SDL_JoystickOpen(index);
    }
    ~virtual_pad()
    {
        if (handle) SDL_JoystickClose(handle);
        if (index >= 0) SDL_JoystickDetachVirtual(index);
    }
};

TEST_F(host_input, virtual_pad_reads_scaled_axes_and_button_bytes)
{
    virtual_pad device(16);
    ASSERT_NE(device.handle, nullptr) << SDL_GetError();
    const auto pads = host::enumerate_pads();
    // The SDL device index doubles as the position in the pad list, so the bound is checked before
    // pads[device.index] is used.
    ASSERT_GT(pads.size(), static_cast<std::size_t>(device.index));
    auto pad = host::pad::open(device.index);
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->id(), pads[device.index].id);

    host::pad_state state;
    EXPECT_EQ(pad->poll(), host::input_result::not_acquired);
    ASSERT_EQ(pad->acquire(), host::input_result::ok);

    struct row {
        Sint16 raw;
        int scaled;
    };
    // 32767 must reach the full 1000, though 32767 * 1000 / 32768 is 999.97 and would truncate to
    // 999. Likewise -3277 gives about -100.01, expected as -100.
    const row rows[] = {{0, 0}, {32767, 1000}, {-32768, -1000}, {16384, 500}, {-16384, -500}, {-3277, -100}};
    for (const row& r : rows) {
        SDL_JoystickSetVirtualAxis(device.handle, 0, r.raw);
        // Negating -32768 gives 32768, which does not fit a Sint16; the extra -1 maps it to 32767
        // instead. The result is one raw step off a true mirror, hence the tolerance of 1 on y.
        SDL_JoystickSetVirtualAxis(device.handle, 1, static_cast<Sint16>(-r.raw - 1));
        ASSERT_EQ(pad->poll(), host::input_result::ok);
        ASSERT_EQ(pad->read(state), host::input_result::ok);
        EXPECT_EQ(state.x, r.scaled) << r.raw;
        EXPECT_NEAR(state.y, -r.scaled, 1) << r.raw; // stick pushed up reads negative
    }

    SDL_JoystickSetVirtualButton(device.handle, 0, SDL_PRESSED);
    SDL_JoystickSetVirtualButton(device.handle, 15, SDL_PRESSED);
    ASSERT_EQ(pad->poll(), host::input_result::ok);
    ASSERT_EQ(pad->read(state), host::input_result::ok);
    for (int b = 0; b < 128; ++b) EXPECT_EQ(state.buttons[b], b == 0 || b == 15 ? 0x80 : 0) << b;

    // Unplugged: the pad reads as not acquired, centred and released, and cannot be acquired again.
    SDL_JoystickClose(device.handle);
    // Cleared by hand, as is the index below, so that the destructor does not close or detach a
    // second time.
    device.handle = nullptr;
    ASSERT_EQ(SDL_JoystickDetachVirtual(device.index), 0);
    device.index = -1;
    EXPECT_EQ(pad->poll(), host::input_result::not_acquired);
    // state still holds x = -100 and button 0 down from the last good read, so the zeros below
    // prove that a failed read overwrites it.
    EXPECT_EQ(pad->read(state), host::input_result::not_acquired);
    EXPECT_EQ(state.x, 0);
    EXPECT_EQ(state.buttons[0], 0);
    EXPECT_EQ(pad->acquire(), host::input_result::not_acquired);
}

TEST_F(host_input, pads_open_by_enumeration_position)
{
    // Real pads may be plugged into the machine, so positions are counted from here; with none
    // present the two virtual pads are 0 and 1, and 2 is past the end.
    const std::size_t before = host::enumerate_pads().size();
    // Destruction runs in reverse, so second, with the higher index, detaches first and leaves
    // first.index valid.
    virtual_pad first(4), second(8);
    ASSERT_GE(second.index, 0) << SDL_GetError();
    const auto pads = host::enumerate_pads();
    ASSERT_EQ(pads.size(), before + 2);
    EXPECT_EQ(host::enumerate_pads()[before + 1].id, pads[before + 1].id); // same order when asked again

    auto a = host::pad::open(static_cast<int>(before));
    auto b = host::pad::open(static_cast<int>(before + 1));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->id(), pads[before].id);
    EXPECT_EQ(b->id(), pads[before + 1].id);
    EXPECT_NE(a->id(), b->id());
    EXPECT_EQ(host::pad::open(static_cast<int>(before + 2)), nullptr);
    EXPECT_EQ(host::pad::open(-1), nullptr);
}

TEST_F(host_input, background_window_reads_all_up_until_acquired_again)
{
    auto keyboard = host::keyboard::create();
    virtual_pad device(4);
    ASSERT_NE(device.handle, nullptr) << SDL_GetError();
    auto pad = host::pad::open(device.index);
    ASSERT_NE(pad, nullptr);
    ASSERT_EQ(keyboard->acquire(), host::input_result::ok);
    ASSERT_EQ(pad->acquire(), host::input_result::ok);
    push_key(SDL_SCANCODE_LEFT, true);
    pump();
    SDL_JoystickSetVirtualButton(device.handle, 2, SDL_PRESSED);
    SDL_JoystickSetVirtualAxis(device.handle, 0, 32767);
    // Polled while still focused, so the pad has seen the button and stick before focus goes and
    // the zeros below are a real change.
    ASSERT_EQ(pad->poll(), host::input_result::ok);

    host::key_state keys;
    host::pad_state state;
    push_focus(false);
    pump();
    EXPECT_EQ(keyboard->read(keys), host::input_result::input_lost);
    EXPECT_EQ(keys, host::key_state{});
    EXPECT_EQ(pad->poll(), host::input_result::input_lost);
    EXPECT_EQ(pad->read(state), host::input_result::input_lost);
    EXPECT_EQ(state.x, 0);
    EXPECT_EQ(state.buttons[2], 0);
    // The background refuses acquiring, so a retry loop on input_lost ends.
    EXPECT_EQ(keyboard->acquire(), host::input_result::not_acquired);
    EXPECT_EQ(pad->acquire(), host::input_result::not_acquired);
    // The key is let go while another window has the keyboard: its release never reaches us.

    push_focus(true);
    pump();
    EXPECT_EQ(keyboard->read(keys), host::input_result::input_lost); // lost until acquired again
    ASSERT_EQ(keyboard->acquire(), host::input_result::ok);
    ASSERT_EQ(pad->acquire(), host::input_result::ok);
    ASSERT_EQ(keyboard->read(keys), host::input_result::ok);
    // No release for Left was pushed, so the key state must have been cleared by the focus change
    // or the new acquire.
    EXPECT_EQ(keys[203], 0); // nothing stuck
    // No poll comes between acquire and this read, so the held stick and button must show without
    // one.
    ASSERT_EQ(pad->read(state), host::input_result::ok);
    EXPECT_EQ(state.x, 1000); // a pad is read as it is
    EXPECT_EQ(state.buttons[2], 0x80);
}

} // namespace
