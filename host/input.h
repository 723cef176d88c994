// Keyboard and game pads, read by polling their immediate state.
// The keyboard state is kept from the window pump's key events and indexed by the game's key
// codes (the numbering its settings files and network messages carry). Every device is
// foreground-only: while the game window is in the background a read fails and reads as idle.
// All calls are safe from several threads at once.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace host {

enum class input_result {
    ok,
    not_acquired, // never acquired, unacquired, refused while in the background, or a pad that is gone
    input_lost,   // was acquired, then the window went to the background: acquire again
};

constexpr std::uint8_t key_down_bit = 0x80;

// The game's key codes: DirectInput's, which are PC set-1 scan codes with the extended keys' high
// bit set. The settings files, the fixed keys and the network input all carry them.
namespace dik {
constexpr std::uint8_t escape = 0x01;
constexpr std::uint8_t digit_1 = 0x02, digit_2 = 0x03, digit_3 = 0x04, digit_4 = 0x05, digit_5 = 0x06,
                       digit_6 = 0x07, digit_7 = 0x08, digit_8 = 0x09, digit_9 = 0x0A, digit_0 = 0x0B;
constexpr std::uint8_t minus = 0x0C, equals = 0x0D, backspace = 0x0E, tab = 0x0F;
constexpr std::uint8_t q = 0x10, w = 0x11, e = 0x12, r = 0x13, t = 0x14, y = 0x15, u = 0x16, i = 0x17, o = 0x18,
                       p = 0x19, left_bracket = 0x1A, right_bracket = 0x1B, enter = 0x1C, left_control = 0x1D;
constexpr std::uint8_t a = 0x1E, s = 0x1F, d = 0x20, f = 0x21, g = 0x22, h = 0x23, j = 0x24, k = 0x25, l = 0x26,
                       semicolon = 0x27, apostrophe = 0x28, grave = 0x29, left_shift = 0x2A, backslash = 0x2B;
constexpr std::uint8_t z = 0x2C, x = 0x2D, c = 0x2E, v = 0x2F, b = 0x30, n = 0x31, m = 0x32, comma = 0x33,
                       period = 0x34, slash = 0x35, right_shift = 0x36;
constexpr std::uint8_t numpad_multiply = 0x37, left_alt = 0x38, space = 0x39, caps_lock = 0x3A;
constexpr std::uint8_t f1 = 0x3B, f2 = 0x3C, f3 = 0x3D, f4 = 0x3E, f5 = 0x3F, f6 = 0x40, f7 = 0x41, f8 = 0x42,
                       f9 = 0x43, f10 = 0x44, f11 = 0x57, f12 = 0x58, f13 = 0x64, f14 = 0x65, f15 = 0x66;
constexpr std::uint8_t num_lock = 0x45, scroll_lock = 0x46;
constexpr std::uint8_t numpad_7 = 0x47, numpad_8 = 0x48, numpad_9 = 0x49, numpad_minus = 0x4A, numpad_4 = 0x4B,
                       numpad_5 = 0x4C, numpad_6 = 0x4D, numpad_plus = 0x4E, numpad_1 = 0x4F, numpad_2 = 0x50,
                       numpad_3 = 0x51, numpad_0 = 0x52, numpad_period = 0x53;
constexpr std::uint8_t oem_102 = 0x56; // the extra key beside left shift on ISO keyboards
// Japanese keyboards.
constexpr std::uint8_t kana = 0x70, ro = 0x73, convert = 0x79, no_convert = 0x7B, yen = 0x7D;
constexpr std::uint8_t numpad_equals = 0x8D, numpad_enter = 0x9C, numpad_comma = 0xB3, numpad_divide = 0xB5;
constexpr std::uint8_t right_control = 0x9D, sys_rq = 0xB7, right_alt = 0xB8, pause = 0xC5;
constexpr std::uint8_t home = 0xC7, up = 0xC8, page_up = 0xC9, left = 0xCB, right = 0xCD, end = 0xCF, down = 0xD0,
                       page_down = 0xD1, insert = 0xD2, del = 0xD3;
constexpr std::uint8_t left_win = 0xDB, right_win = 0xDC, apps = 0xDD, power = 0xDE, sleep = 0xDF;
// Media and browser keys.
constexpr std::uint8_t prev_track = 0x90, next_track = 0x99, mute = 0xA0, calculator = 0xA1, play_pause = 0xA2,
                       media_stop = 0xA4, volume_down = 0xAE, volume_up = 0xB0, web_home = 0xB2;
constexpr std::uint8_t web_search = 0xE5, web_favorites = 0xE6, web_refresh = 0xE7, web_stop = 0xE8,
                       web_forward = 0xE9, web_back = 0xEA, my_computer = 0xEB, mail = 0xEC, media_select = 0xED;
} // namespace dik

// The game's key code (1..255, see dik) of an SDL scancode, 0 when the key has none.
std::uint8_t key_code_of_scancode(int sdl_scancode);
// The game's key code of a key by its SDL name ("Z", "Left", "Space", "F1"; any case), 0 when unknown.
std::uint8_t key_code_of_name(const std::string& name);

using key_state = std::array<std::uint8_t, 256>;

// The system keyboard. Key events are seen whether or not a handle is acquired; a handle only
// decides whether reads succeed.
class keyboard {
public:
    static std::unique_ptr<keyboard> create();
    keyboard(const keyboard&) = delete;
    keyboard& operator=(const keyboard&) = delete;

    input_result acquire(); // refused (not_acquired) while the window is in the background
    void unacquire();
    // Fills `out` with key_down_bit for every key held; on failure `out` reads all up.
    input_result read(key_state& out);

private:
    keyboard() = default;
    bool acquired_ = false;
    std::uint64_t generation_ = 0; // focus generation at acquire
};

struct pad_info {
    std::string name;
    std::int32_t id; // stays with the device while it is attached
};

// Attached game pads in enumeration order; the order is SDL's device order and does not change
// while no pad comes or goes.
std::vector<pad_info> enumerate_pads();

struct pad_state {
    std::int32_t x = 0, y = 0; // -1000..1000; negative y is up
    std::array<std::uint8_t, 128> buttons{}; // key_down_bit while pressed
};

class pad {
public:
    // The pad at `position` of enumerate_pads(), or null when there is none.
    static std::unique_ptr<pad> open(int position);
    ~pad();
    pad(const pad&) = delete;
    pad& operator=(const pad&) = delete;

    std::int32_t id() const { return id_; }
    input_result acquire(); // not_acquired while in the background or when the pad is gone
    void unacquire();
    input_result poll();    // takes the pad's newest values
    // On failure `out` reads centred with every button up.
    input_result read(pad_state& out);

private:
    explicit pad(void* joystick, std::int32_t id) : joystick_(joystick), id_(id) {}
    input_result check() const; // with the input lock held
    void* joystick_;
    std::int32_t id_;
    bool acquired_ = false;
    std::uint64_t generation_ = 0;
};

} // namespace host
