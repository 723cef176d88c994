#include "host/held_keys.h"

#include "host/sdl_events.h"
#include "host/window.h"

#include <SDL2/SDL.h>
#include <array>
#include <atomic>

namespace host {
namespace {

// Letters, digits and the function keys: what the programs ask about outside their key messages.
int virtual_key_of(SDL_Keycode key)
{
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return vk::f1 + (key - SDLK_F1);
    return 0;
}

struct key_watch {
    std::array<std::atomic<bool>, 256> held{};

    key_watch()
    {
        detail::add_sdl_event_listener([this](const SDL_Event& event) {
            if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
                if (const int code = virtual_key_of(event.key.keysym.sym)) held[code] = event.type == SDL_KEYDOWN;
            } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                for (auto& key : held) key = false;
            }
        });
    }
};

key_watch& watch()
{
    // Lives to the very end: the pump may still call its listener while statics are destroyed.
    static key_watch* const instance = new key_watch;
    return *instance;
}

// Key events are only seen once the watch listens: it starts with the program, not at the first question.
[[maybe_unused]] const key_watch& started = watch();

} // namespace

bool key_held(int virtual_key)
{
    return virtual_key >= 0 && virtual_key < 256 && watch().held[static_cast<std::size_t>(virtual_key)];
}

} // namespace host
