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

// The game's key code (1..255) of an SDL scancode, 0 when the key has none.
std::uint8_t key_code_of_scancode(int sdl_scancode);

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
