#include "host/input.h"

#include "host/sdl_events.h"
#include "host/window.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <mutex>
#include <utility>

namespace host {
namespace {

// SDL scancodes (USB usages) to the game's key codes (PC set-1 scan codes, extended keys with
// the high bit set).
constexpr std::pair<SDL_Scancode, std::uint8_t> key_pairs[] = {
    {SDL_SCANCODE_ESCAPE, 0x01},
    {SDL_SCANCODE_1, 0x02}, {SDL_SCANCODE_2, 0x03}, {SDL_SCANCODE_3, 0x04}, {SDL_SCANCODE_4, 0x05},
    {SDL_SCANCODE_5, 0x06}, {SDL_SCANCODE_6, 0x07}, {SDL_SCANCODE_7, 0x08}, {SDL_SCANCODE_8, 0x09},
    {SDL_SCANCODE_9, 0x0A}, {SDL_SCANCODE_0, 0x0B},
    {SDL_SCANCODE_MINUS, 0x0C}, {SDL_SCANCODE_EQUALS, 0x0D}, {SDL_SCANCODE_BACKSPACE, 0x0E},
    {SDL_SCANCODE_TAB, 0x0F},
    {SDL_SCANCODE_Q, 0x10}, {SDL_SCANCODE_W, 0x11}, {SDL_SCANCODE_E, 0x12}, {SDL_SCANCODE_R, 0x13},
    {SDL_SCANCODE_T, 0x14}, {SDL_SCANCODE_Y, 0x15}, {SDL_SCANCODE_U, 0x16}, {SDL_SCANCODE_I, 0x17},
    {SDL_SCANCODE_O, 0x18}, {SDL_SCANCODE_P, 0x19},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A}, {SDL_SCANCODE_RIGHTBRACKET, 0x1B}, {SDL_SCANCODE_RETURN, 0x1C},
    {SDL_SCANCODE_LCTRL, 0x1D},
    {SDL_SCANCODE_A, 0x1E}, {SDL_SCANCODE_S, 0x1F}, {SDL_SCANCODE_D, 0x20}, {SDL_SCANCODE_F, 0x21},
    {SDL_SCANCODE_G, 0x22}, {SDL_SCANCODE_H, 0x23}, {SDL_SCANCODE_J, 0x24}, {SDL_SCANCODE_K, 0x25},
    {SDL_SCANCODE_L, 0x26},
    {SDL_SCANCODE_SEMICOLON, 0x27}, {SDL_SCANCODE_APOSTROPHE, 0x28}, {SDL_SCANCODE_GRAVE, 0x29},
    {SDL_SCANCODE_LSHIFT, 0x2A}, {SDL_SCANCODE_BACKSLASH, 0x2B}, {SDL_SCANCODE_NONUSHASH, 0x2B},
    {SDL_SCANCODE_Z, 0x2C}, {SDL_SCANCODE_X, 0x2D}, {SDL_SCANCODE_C, 0x2E}, {SDL_SCANCODE_V, 0x2F},
    {SDL_SCANCODE_B, 0x30}, {SDL_SCANCODE_N, 0x31}, {SDL_SCANCODE_M, 0x32},
    {SDL_SCANCODE_COMMA, 0x33}, {SDL_SCANCODE_PERIOD, 0x34}, {SDL_SCANCODE_SLASH, 0x35},
    {SDL_SCANCODE_RSHIFT, 0x36}, {SDL_SCANCODE_KP_MULTIPLY, 0x37}, {SDL_SCANCODE_LALT, 0x38},
    {SDL_SCANCODE_SPACE, 0x39}, {SDL_SCANCODE_CAPSLOCK, 0x3A},
    {SDL_SCANCODE_F1, 0x3B}, {SDL_SCANCODE_F2, 0x3C}, {SDL_SCANCODE_F3, 0x3D}, {SDL_SCANCODE_F4, 0x3E},
    {SDL_SCANCODE_F5, 0x3F}, {SDL_SCANCODE_F6, 0x40}, {SDL_SCANCODE_F7, 0x41}, {SDL_SCANCODE_F8, 0x42},
    {SDL_SCANCODE_F9, 0x43}, {SDL_SCANCODE_F10, 0x44},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x45}, {SDL_SCANCODE_SCROLLLOCK, 0x46},
    {SDL_SCANCODE_KP_7, 0x47}, {SDL_SCANCODE_KP_8, 0x48}, {SDL_SCANCODE_KP_9, 0x49},
    {SDL_SCANCODE_KP_MINUS, 0x4A},
    {SDL_SCANCODE_KP_4, 0x4B}, {SDL_SCANCODE_KP_5, 0x4C}, {SDL_SCANCODE_KP_6, 0x4D},
    {SDL_SCANCODE_KP_PLUS, 0x4E},
    {SDL_SCANCODE_KP_1, 0x4F}, {SDL_SCANCODE_KP_2, 0x50}, {SDL_SCANCODE_KP_3, 0x51},
    {SDL_SCANCODE_KP_0, 0x52}, {SDL_SCANCODE_KP_PERIOD, 0x53},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56}, {SDL_SCANCODE_F11, 0x57}, {SDL_SCANCODE_F12, 0x58},
    {SDL_SCANCODE_F13, 0x64}, {SDL_SCANCODE_F14, 0x65}, {SDL_SCANCODE_F15, 0x66},
    // Japanese keyboard: kana, ro, henkan, muhenkan, yen.
    {SDL_SCANCODE_INTERNATIONAL2, 0x70}, {SDL_SCANCODE_INTERNATIONAL1, 0x73},
    {SDL_SCANCODE_INTERNATIONAL4, 0x79}, {SDL_SCANCODE_INTERNATIONAL5, 0x7B},
    {SDL_SCANCODE_INTERNATIONAL3, 0x7D},
    {SDL_SCANCODE_KP_EQUALS, 0x8D},
    {SDL_SCANCODE_AUDIOPREV, 0x90}, {SDL_SCANCODE_AUDIONEXT, 0x99},
    {SDL_SCANCODE_KP_ENTER, 0x9C}, {SDL_SCANCODE_RCTRL, 0x9D},
    {SDL_SCANCODE_MUTE, 0xA0}, {SDL_SCANCODE_AUDIOMUTE, 0xA0}, {SDL_SCANCODE_CALCULATOR, 0xA1},
    {SDL_SCANCODE_AUDIOPLAY, 0xA2}, {SDL_SCANCODE_AUDIOSTOP, 0xA4},
    {SDL_SCANCODE_VOLUMEDOWN, 0xAE}, {SDL_SCANCODE_VOLUMEUP, 0xB0}, {SDL_SCANCODE_AC_HOME, 0xB2},
    {SDL_SCANCODE_KP_COMMA, 0xB3}, {SDL_SCANCODE_KP_DIVIDE, 0xB5}, {SDL_SCANCODE_PRINTSCREEN, 0xB7},
    {SDL_SCANCODE_RALT, 0xB8}, {SDL_SCANCODE_PAUSE, 0xC5},
    {SDL_SCANCODE_HOME, 0xC7}, {SDL_SCANCODE_UP, 0xC8}, {SDL_SCANCODE_PAGEUP, 0xC9},
    {SDL_SCANCODE_LEFT, 0xCB}, {SDL_SCANCODE_RIGHT, 0xCD}, {SDL_SCANCODE_END, 0xCF},
    {SDL_SCANCODE_DOWN, 0xD0}, {SDL_SCANCODE_PAGEDOWN, 0xD1}, {SDL_SCANCODE_INSERT, 0xD2},
    {SDL_SCANCODE_DELETE, 0xD3},
    {SDL_SCANCODE_LGUI, 0xDB}, {SDL_SCANCODE_RGUI, 0xDC}, {SDL_SCANCODE_APPLICATION, 0xDD},
    {SDL_SCANCODE_POWER, 0xDE}, {SDL_SCANCODE_SLEEP, 0xDF},
    {SDL_SCANCODE_AC_SEARCH, 0xE5}, {SDL_SCANCODE_AC_BOOKMARKS, 0xE6}, {SDL_SCANCODE_AC_REFRESH, 0xE7},
    {SDL_SCANCODE_AC_STOP, 0xE8}, {SDL_SCANCODE_AC_FORWARD, 0xE9}, {SDL_SCANCODE_AC_BACK, 0xEA},
    {SDL_SCANCODE_COMPUTER, 0xEB}, {SDL_SCANCODE_MAIL, 0xEC}, {SDL_SCANCODE_MEDIASELECT, 0xED},
};

constexpr std::array<std::uint8_t, SDL_NUM_SCANCODES> make_key_table()
{
    std::array<std::uint8_t, SDL_NUM_SCANCODES> table{};
    for (const auto& [scancode, code] : key_pairs) table[scancode] = code;
    return table;
}
constexpr auto key_table = make_key_table();

// What the pump has told us, shared by every device handle.
struct input_hub {
    std::mutex lock;
    key_state keys{};
    bool foreground = true;      // until the game window reports otherwise
    std::uint64_t generation = 0; // counts focus losses, so handles acquired before one read as lost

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
            if (code && foreground) keys[code] = event.type == SDL_KEYDOWN ? key_down_bit : 0;
            break;
        }
        case SDL_WINDOWEVENT: {
            if (!is_game_window(event.window.windowID)) break;
            const auto what = event.window.event;
            std::lock_guard guard(lock);
            if (what == SDL_WINDOWEVENT_FOCUS_GAINED) {
                foreground = true;
            } else if ((what == SDL_WINDOWEVENT_FOCUS_LOST || what == SDL_WINDOWEVENT_MINIMIZED) && foreground) {
                // Releases in the background are never seen: forget what is held so no key sticks.
                foreground = false;
                ++generation;
                keys.fill(0);
            }
            break;
        }
        default: break;
        }
    }

    static bool is_game_window(Uint32 id)
    {
        const window* w = main_window();
        return !w || !w->native() || SDL_GetWindowID(w->native()) == id;
    }
};

input_hub& hub()
{
    // Lives to the very end: the pump may still call its listener while statics are destroyed.
    static input_hub* const instance = new input_hub;
    return *instance;
}

bool ensure_joysticks()
{
    static const bool ready = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
    return ready;
}

std::int32_t scale_axis(Sint16 value)
{
    return value >= 0 ? value * 1000 / 32767 : value * 1000 / 32768;
}

} // namespace

std::uint8_t key_code_of_scancode(int sdl_scancode)
{
    return sdl_scancode > 0 && sdl_scancode < SDL_NUM_SCANCODES ? key_table[sdl_scancode] : 0;
}

std::unique_ptr<keyboard> keyboard::create()
{
    hub();
    return std::unique_ptr<keyboard>(new keyboard);
}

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
    const input_result result = !acquired_                                   ? input_result::not_acquired
                                : !h.foreground || generation_ != h.generation ? input_result::input_lost
                                                                                : input_result::ok;
    if (result == input_result::ok) out = h.keys;
    else out.fill(0);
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
        const char* name = SDL_JoystickNameForIndex(i);
        pads.push_back({name ? name : "", SDL_JoystickGetDeviceInstanceID(i)});
    }
    return pads;
}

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

input_result pad::read(pad_state& out)
{
    std::lock_guard guard(hub().lock);
    out = pad_state{};
    const input_result result = check();
    if (result != input_result::ok) return result;
    auto* joystick = static_cast<SDL_Joystick*>(joystick_);
    const int axes = SDL_JoystickNumAxes(joystick);
    if (axes > 0) out.x = scale_axis(SDL_JoystickGetAxis(joystick, 0));
    if (axes > 1) out.y = scale_axis(SDL_JoystickGetAxis(joystick, 1));
    const int buttons = std::min(SDL_JoystickNumButtons(joystick), static_cast<int>(out.buttons.size()));
    for (int i = 0; i < buttons; ++i)
        out.buttons[i] = SDL_JoystickGetButton(joystick, i) ? key_down_bit : 0;
    return result;
}

} // namespace host
