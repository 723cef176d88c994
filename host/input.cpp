/*
 * Turns SDL key events and joystick state into the immediate state that keyboard and pad handles
 * read. The input_hub, made on first use, listens to the pump's events and keeps the held keys,
 * recent presses and the focus state. A handle stores just an acquired flag and the focus
 * generation seen at acquire(); reads compare these with the hub, so one focus loss invalidates
 * every handle without the hub knowing them. Keys reach the hub through the key table, while pads
 * are asked directly through SDL. The hub's one mutex also guards the handles' flags and their
 * joystick access.
 */
#include "host/input.h"

#include "host/sdl_events.h"
#include "host/window.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <mutex>
#include <utility>

namespace host {
namespace {

// SDL scancodes (USB usages) to the game's key codes.
constexpr std::pair<SDL_Scancode, std::uint8_t> key_pairs[] = {
    {SDL_SCANCODE_ESCAPE, dik::escape}, {SDL_SCANCODE_1, dik::digit_1}, {SDL_SCANCODE_2, dik::digit_2},
    {SDL_SCANCODE_3, dik::digit_3}, {SDL_SCANCODE_4, dik::digit_4}, {SDL_SCANCODE_5, dik::digit_5},
    {SDL_SCANCODE_6, dik::digit_6}, {SDL_SCANCODE_7, dik::digit_7}, {SDL_SCANCODE_8, dik::digit_8},
    {SDL_SCANCODE_9, dik::digit_9}, {SDL_SCANCODE_0, dik::digit_0}, {SDL_SCANCODE_MINUS, dik::minus},
    {SDL_SCANCODE_EQUALS, dik::equals}, {SDL_SCANCODE_BACKSPACE, dik::backspace}, {SDL_SCANCODE_TAB, dik::tab},
    {SDL_SCANCODE_Q, dik::q}, {SDL_SCANCODE_W, dik::w}, {SDL_SCANCODE_E, dik::e}, {SDL_SCANCODE_R, dik::r},
    {SDL_SCANCODE_T, dik::t}, {SDL_SCANCODE_Y, dik::y}, {SDL_SCANCODE_U, dik::u}, {SDL_SCANCODE_I, dik::i},
    {SDL_SCANCODE_O, dik::o}, {SDL_SCANCODE_P, dik::p}, {SDL_SCANCODE_LEFTBRACKET, dik::left_bracket},
    {SDL_SCANCODE_RIGHTBRACKET, dik::right_bracket}, {SDL_SCANCODE_RETURN, dik::enter},
    {SDL_SCANCODE_LCTRL, dik::left_control}, {SDL_SCANCODE_A, dik::a}, {SDL_SCANCODE_S, dik::s},
    {SDL_SCANCODE_D, dik::d}, {SDL_SCANCODE_F, dik::f}, {SDL_SCANCODE_G, dik::g}, {SDL_SCANCODE_H, dik::h},
    {SDL_SCANCODE_J, dik::j}, {SDL_SCANCODE_K, dik::k}, {SDL_SCANCODE_L, dik::l},
    {SDL_SCANCODE_SEMICOLON, dik::semicolon}, {SDL_SCANCODE_APOSTROPHE, dik::apostrophe},
    {SDL_SCANCODE_GRAVE, dik::grave}, {SDL_SCANCODE_LSHIFT, dik::left_shift},
    {SDL_SCANCODE_BACKSLASH, dik::backslash}, {SDL_SCANCODE_NONUSHASH, dik::backslash}, {SDL_SCANCODE_Z, dik::z},
    {SDL_SCANCODE_X, dik::x}, {SDL_SCANCODE_C, dik::c}, {SDL_SCANCODE_V, dik::v}, {SDL_SCANCODE_B, dik::b},
    {SDL_SCANCODE_N, dik::n}, {SDL_SCANCODE_M, dik::m}, {SDL_SCANCODE_COMMA, dik::comma},
    {SDL_SCANCODE_PERIOD, dik::period}, {SDL_SCANCODE_SLASH, dik::slash}, {SDL_SCANCODE_RSHIFT, dik::right_shift},
    {SDL_SCANCODE_KP_MULTIPLY, dik::numpad_multiply}, {SDL_SCANCODE_LALT, dik::left_alt},
    {SDL_SCANCODE_SPACE, dik::space}, {SDL_SCANCODE_CAPSLOCK, dik::caps_lock}, {SDL_SCANCODE_F1, dik::f1},
    {SDL_SCANCODE_F2, dik::f2}, {SDL_SCANCODE_F3, dik::f3}, {SDL_SCANCODE_F4, dik::f4}, {SDL_SCANCODE_F5, dik::f5},
    {SDL_SCANCODE_F6, dik::f6}, {SDL_SCANCODE_F7, dik::f7}, {SDL_SCANCODE_F8, dik::f8}, {SDL_SCANCODE_F9, dik::f9},
    {SDL_SCANCODE_F10, dik::f10}, {SDL_SCANCODE_NUMLOCKCLEAR, dik::num_lock},
    {SDL_SCANCODE_SCROLLLOCK, dik::scroll_lock}, {SDL_SCANCODE_KP_7, dik::numpad_7},
    {SDL_SCANCODE_KP_8, dik::numpad_8}, {SDL_SCANCODE_KP_9, dik::numpad_9},
    {SDL_SCANCODE_KP_MINUS, dik::numpad_minus}, {SDL_SCANCODE_KP_4, dik::numpad_4},
    {SDL_SCANCODE_KP_5, dik::numpad_5}, {SDL_SCANCODE_KP_6, dik::numpad_6},
    {SDL_SCANCODE_KP_PLUS, dik::numpad_plus}, {SDL_SCANCODE_KP_1, dik::numpad_1},
    {SDL_SCANCODE_KP_2, dik::numpad_2}, {SDL_SCANCODE_KP_3, dik::numpad_3}, {SDL_SCANCODE_KP_0, dik::numpad_0},
    {SDL_SCANCODE_KP_PERIOD, dik::numpad_period}, {SDL_SCANCODE_NONUSBACKSLASH, dik::oem_102},
    {SDL_SCANCODE_F11, dik::f11}, {SDL_SCANCODE_F12, dik::f12}, {SDL_SCANCODE_F13, dik::f13},
    {SDL_SCANCODE_F14, dik::f14}, {SDL_SCANCODE_F15, dik::f15},
    // Japanese keyboard: kana, ro, henkan, muhenkan, yen.
    {SDL_SCANCODE_INTERNATIONAL2, dik::kana}, {SDL_SCANCODE_INTERNATIONAL1, dik::ro},
    {SDL_SCANCODE_INTERNATIONAL4, dik::convert}, {SDL_SCANCODE_INTERNATIONAL5, dik::no_convert},
    {SDL_SCANCODE_INTERNATIONAL3, dik::yen},
    {SDL_SCANCODE_KP_EQUALS, dik::numpad_equals},
    {SDL_SCANCODE_AUDIOPREV, dik::prev_track}, {SDL_SCANCODE_AUDIONEXT, dik::next_track},
    {SDL_SCANCODE_KP_ENTER, dik::numpad_enter}, {SDL_SCANCODE_RCTRL, dik::right_control},
    {SDL_SCANCODE_MUTE, dik::mute}, {SDL_SCANCODE_AUDIOMUTE, dik::mute}, {SDL_SCANCODE_CALCULATOR, dik::calculator},
    {SDL_SCANCODE_AUDIOPLAY, dik::play_pause}, {SDL_SCANCODE_AUDIOSTOP, dik::media_stop},
    {SDL_SCANCODE_VOLUMEDOWN, dik::volume_down}, {SDL_SCANCODE_VOLUMEUP, dik::volume_up},
    {SDL_SCANCODE_AC_HOME, dik::web_home}, {SDL_SCANCODE_KP_COMMA, dik::numpad_comma},
    {SDL_SCANCODE_KP_DIVIDE, dik::numpad_divide}, {SDL_SCANCODE_PRINTSCREEN, dik::sys_rq},
    {SDL_SCANCODE_RALT, dik::right_alt}, {SDL_SCANCODE_PAUSE, dik::pause}, {SDL_SCANCODE_HOME, dik::home},
    {SDL_SCANCODE_UP, dik::up}, {SDL_SCANCODE_PAGEUP, dik::page_up}, {SDL_SCANCODE_LEFT, dik::left},
    {SDL_SCANCODE_RIGHT, dik::right}, {SDL_SCANCODE_END, dik::end}, {SDL_SCANCODE_DOWN, dik::down},
    {SDL_SCANCODE_PAGEDOWN, dik::page_down}, {SDL_SCANCODE_INSERT, dik::insert}, {SDL_SCANCODE_DELETE, dik::del},
    {SDL_SCANCODE_LGUI, dik::left_win}, {SDL_SCANCODE_RGUI, dik::right_win}, {SDL_SCANCODE_APPLICATION, dik::apps},
    {SDL_SCANCODE_POWER, dik::power}, {SDL_SCANCODE_SLEEP, dik::sleep}, {SDL_SCANCODE_AC_SEARCH, dik::web_search},
    {SDL_SCANCODE_AC_BOOKMARKS, dik::web_favorites}, {SDL_SCANCODE_AC_REFRESH, dik::web_refresh},
    {SDL_SCANCODE_AC_STOP, dik::web_stop}, {SDL_SCANCODE_AC_FORWARD, dik::web_forward},
    {SDL_SCANCODE_AC_BACK, dik::web_back}, {SDL_SCANCODE_COMPUTER, dik::my_computer},
    {SDL_SCANCODE_MAIL, dik::mail}, {SDL_SCANCODE_MEDIASELECT, dik::media_select},
};

// Runs at compile time, so a scancode outside the table would fail the build. Scancodes not listed
// keep 0, which means no key. Two scancodes may share a code, as both backslash keys give 0x2B.
constexpr std::array<std::uint8_t, SDL_NUM_SCANCODES> make_key_table()
{
    std::array<std::uint8_t, SDL_NUM_SCANCODES> table{};
    for (const auto& [scancode, code] : key_pairs) table[scancode] = code;
    return table;
}
constexpr auto key_table = make_key_table();

// What the pump has told us, shared by every device handle.
struct input_hub {
    // Not recursive: a function that holds it must not call another that takes it. It covers the
    // fields below and the acquired flag and generation of every handle.
    std::mutex lock;
    key_state keys{};
    // Keys that went down since the last read: a tap whose press and release both come between two
    // reads (frames run slowly on a busy machine) is still seen down once.
    key_state pressed_since_read{};
    bool foreground = true;      // until the game window reports otherwise
    std::uint64_t generation = 0; // counts focus losses, so handles acquired before one read as lost

    // The listener keeps a pointer to this object, so the hub must neither move nor be destroyed
    // while the pump can still call it.
    input_hub()
    {
        detail::add_sdl_event_listener([this](const SDL_Event& event) { on_event(event); });
    }

    void on_event(const SDL_Event& event)
    {
        switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const std::uint8_t code = key_code_of_scancode(event.key.keysym.scancode);
            std::lock_guard guard(lock);
            // Key events are not matched to a window; the foreground flag alone keeps out what is
            // typed elsewhere once the focus has moved. Code 0 is a key missing from the table.
            if (code && foreground) {
                keys[code] = event.type == SDL_KEYDOWN ? key_down_bit : 0;
                if (event.type == SDL_KEYDOWN) pressed_since_read[code] = key_down_bit;
            }
            break;
        }
        case SDL_WINDOWEVENT: {
            // Other SDL windows send these events too, and their focus must not disturb the
            // game's. The window is looked up before the lock is taken, so the hub does not call
            // into host/window while holding it.
            if (!is_game_window(event.window.windowID)) break;
            const auto what = event.window.event;
            std::lock_guard guard(lock);
            if (what == SDL_WINDOWEVENT_FOCUS_GAINED) {
                // The generation is left alone here: handles acquired before the loss still have
                // to call acquire() again.
                foreground = true;
            } else if ((what == SDL_WINDOWEVENT_FOCUS_LOST || what == SDL_WINDOWEVENT_MINIMIZED) && foreground) {
                // Releases in the background are never seen: forget what is held so no key sticks.
                foreground = false;
                // Minimising can bring a focus loss event as well; the test on foreground makes
                // the pair count as one loss.
                ++generation;
                keys.fill(0);
                pressed_since_read.fill(0);
            }
            break;
        }
        default: break;
        }
    }

    // Until there is a main window with a native handle, events of any window count as the game's.
    static bool is_game_window(Uint32 id)
    {
        const window* w = main_window();
        return !w || !w->native() || SDL_GetWindowID(w->native()) == id;
    }
};

// The first call builds the hub and so starts the listening. The language runs that initialisation
// once, even when several threads arrive together.
input_hub& hub()
{
    // Lives to the very end: the pump may still call its listener while statics are destroyed.
    static input_hub* const instance = new input_hub;
    return *instance;
}

// SDL is asked once and the answer is kept, so after a failure no pads are found for the rest of
// the run. enumerate_pads() and pad::open() call this before any other joystick function.
bool ensure_joysticks()
{
    static const bool ready = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
    return ready;
}

// Sint16 reaches one step further down than up, so each sign has its own divisor and both ends
// land exactly: 32767 gives 1000 and -32768 gives -1000. Division truncates toward zero: 16384
// gives 500, and a slight offset of 32 gives 0.
std::int32_t scale_axis(Sint16 value)
{
    return value >= 0 ? value * 1000 / 32767 : value * 1000 / 32768;
}

} // namespace

std::uint8_t key_code_of_scancode(int sdl_scancode)
{
    return sdl_scancode > 0 && sdl_scancode < SDL_NUM_SCANCODES ? key_table[sdl_scancode] : 0;
}

// SDL answers an unknown name with SDL_SCANCODE_UNKNOWN, which is 0, and the lookup passes that on
// as 0. "Left" becomes SDL_SCANCODE_LEFT and then 0xCB.
std::uint8_t key_code_of_name(const std::string& name)
{
    return key_code_of_scancode(SDL_GetScancodeFromName(name.c_str()));
}

std::unique_ptr<keyboard> keyboard::create()
{
    // Called for its side effect: the hub listens from here on, so a key pressed before the first
    // acquire() is already known.
    hub();
    return std::unique_ptr<keyboard>(new keyboard);
}

// Storing the current generation is what lets reads succeed until the next focus loss. A refusal
// leaves the old values in place, so a handle that had lost its input goes on reading input_lost.
input_result keyboard::acquire()
{
    input_hub& h = hub();
    std::lock_guard guard(h.lock);
    if (!h.foreground) return input_result::not_acquired;
    acquired_ = true;
    generation_ = h.generation;
    return input_result::ok;
}

void keyboard::unacquire()
{
    input_hub& h = hub();
    std::lock_guard guard(h.lock);
    acquired_ = false;
}

input_result keyboard::read(key_state& out)
{
    input_hub& h = hub();
    std::lock_guard guard(h.lock);
    // Focus can go and come back between two reads, which foreground alone would not show. A
    // handle acquired at generation 0 finds generation 1 after the loss and gets input_lost until
    // it acquires again.
    const input_result result = !acquired_                                   ? input_result::not_acquired
                                : !h.foreground || generation_ != h.generation ? input_result::input_lost
                                                                                : input_result::ok;
    if (result == input_result::ok) {
        // After a tap between two reads, keys holds 0 but pressed_since_read holds 0x80, so this
        // read gives 0x80 and the next one 0.
        for (std::size_t code = 0; code < out.size(); ++code) out[code] = h.keys[code] | h.pressed_since_read[code];
    } else {
        out.fill(0);
    }
    // Cleared after a failed read too, so stale taps do not surface later. The marks belong to the
    // hub: a read through one handle uses them up for all handles.
    h.pressed_since_read.fill(0);
    return result;
}

std::vector<pad_info> enumerate_pads()
{
    std::vector<pad_info> pads;
    if (!ensure_joysticks()) return pads;
    std::lock_guard guard(hub().lock);
    SDL_JoystickUpdate(); // picks up pads plugged in since the last look
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        // SDL may return null for a pad without a name, and a std::string cannot be built from
        // null.
        const char* name = SDL_JoystickNameForIndex(i);
        pads.push_back({name ? name : "", SDL_JoystickGetDeviceInstanceID(i)});
    }
    return pads;
}

// The position can shift as pads come and go, so it is checked against the count taken after the
// update. The handle keeps the instance id, the same number enumerate_pads() reports.
std::unique_ptr<pad> pad::open(int position)
{
    if (position < 0 || !ensure_joysticks()) return nullptr;
    std::lock_guard guard(hub().lock);
    SDL_JoystickUpdate();
    if (position >= SDL_NumJoysticks()) return nullptr;
    SDL_Joystick* joystick = SDL_JoystickOpen(position);
    if (!joystick) return nullptr;
    return std::unique_ptr<pad>(new pad(joystick, SDL_JoystickInstanceID(joystick)));
}

// The handle owns the joystick it opened. The lock keeps the close from falling into another
// handle's joystick call.
pad::~pad()
{
    std::lock_guard guard(hub().lock);
    SDL_JoystickClose(static_cast<SDL_Joystick*>(joystick_));
}

input_result pad::acquire()
{
    input_hub& h = hub();
    std::lock_guard guard(h.lock);
    if (!h.foreground || !SDL_JoystickGetAttached(static_cast<SDL_Joystick*>(joystick_)))
        return input_result::not_acquired;
    acquired_ = true;
    generation_ = h.generation;
    return input_result::ok;
}

void pad::unacquire()
{
    std::lock_guard guard(hub().lock);
    acquired_ = false;
}

// Takes no lock because poll() and read() already hold it. The pad's presence is tested before the
// focus, so a pad unplugged while in the background reports not_acquired rather than input_lost.
input_result pad::check() const
{
    const input_hub& h = hub();
    if (!acquired_ || !SDL_JoystickGetAttached(static_cast<SDL_Joystick*>(joystick_)))
        return input_result::not_acquired;
    if (!h.foreground || generation_ != h.generation) return input_result::input_lost;
    return input_result::ok;
}

input_result pad::poll()
{
    std::lock_guard guard(hub().lock);
    SDL_JoystickUpdate(); // also notices a pad that has gone
    return check();
}

// Uses the values of SDL's last update and asks for no new one, so call poll() first when the
// newest are wanted.
input_result pad::read(pad_state& out)
{
    std::lock_guard guard(hub().lock);
    // Reset before the check, so the early return leaves the pad centred with its buttons up.
    out = pad_state{};
    const input_result result = check();
    if (result != input_result::ok) return result;
    auto* joystick = static_cast<SDL_Joystick*>(joystick_);
    const int axes = SDL_JoystickNumAxes(joystick);
    // A pad with fewer than two axes leaves the missing ones at 0.
    if (axes > 0) out.x = scale_axis(SDL_JoystickGetAxis(joystick, 0));
    if (axes > 1) out.y = scale_axis(SDL_JoystickGetAxis(joystick, 1));
    // Buttons beyond the 128 slots are dropped; slots beyond the pad's own count stay 0.
    const int buttons = std::min(SDL_JoystickNumButtons(joystick), static_cast<int>(out.buttons.size()));
    for (int i = 0; i < buttons; ++i)
        out.buttons[i] = SDL_JoystickGetButton(joystick, i) ? key_down_bit : 0;
    return result;
}

} // namespace host
