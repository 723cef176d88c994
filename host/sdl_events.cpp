#include "host/sdl_events.h"

#include <SDL2/SDL.h>
#include <mutex>
#include <vector>

namespace host::detail {
namespace {

std::mutex listeners_lock;
std::vector<std::function<void(const SDL_Event&)>>& listeners()
{
    static std::vector<std::function<void(const SDL_Event&)>> all;
    return all;
}

} // namespace

void add_sdl_event_listener(std::function<void(const SDL_Event&)> listener)
{
    std::lock_guard guard(listeners_lock);
    listeners().push_back(std::move(listener));
}

void notify_sdl_event(const SDL_Event& event)
{
    std::lock_guard guard(listeners_lock);
    for (auto& listener : listeners()) listener(event);
}

bool ensure_sdl_video()
{
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] {
        // One window closing must not end the process: the game decides what a close means.
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        ready = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    });
    return ready;
}

} // namespace host::detail
