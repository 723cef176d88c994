#include "host/sdl_events.h"

#include <SDL2/SDL.h>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <link.h>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

namespace host::detail {
namespace {

using listener_list = std::vector<std::function<void(const SDL_Event&)>>;

// Replaced whole on every registration, so a listener may register another (or make a window whose
// module does) while the pump is calling it.
std::mutex listeners_lock;
std::shared_ptr<const listener_list>& listeners()
{
    static std::shared_ptr<const listener_list> all = std::make_shared<const listener_list>();
    return all;
}

} // namespace

void add_sdl_event_listener(std::function<void(const SDL_Event&)> listener)
{
    std::lock_guard guard(listeners_lock);
    auto grown = std::make_shared<listener_list>(*listeners());
    grown->push_back(std::move(listener));
    listeners() = std::move(grown);
}

void notify_sdl_event(const SDL_Event& event)
{
    std::shared_ptr<const listener_list> current;
    {
        std::lock_guard guard(listeners_lock);
        current = listeners();
    }
    for (const auto& listener : *current) listener(event);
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
        // When no display answers (none set, or its server not taking clients), SDL settles on a
        // driver that shows nothing, and the program would run on unseen. Only a caller that names
        // such a driver (SDL_VIDEODRIVER) gets one.
        const std::string_view driver = ready ? SDL_GetCurrentVideoDriver() : "";
        if ((driver == "offscreen" || driver == "dummy") && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            const char* display = std::getenv("DISPLAY");
            std::fprintf(stderr, "no display to open a window on (DISPLAY=%s)\n", display ? display : "");
            ready = false;
        }
    });
    return ready;
}

namespace {

int pin_gl_module(dl_phdr_info* info, std::size_t, void*)
{
    const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
    static constexpr std::string_view parts[] = {"_dri.so", "libEGL", "libGLX", "libGL.so", "libGLdispatch",
                                                 "libglapi", "libgallium", "libLLVM"};
    for (std::string_view part : parts)
        if (name.find(part) != std::string_view::npos) {
            dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            break;
        }
    return 0;
}

} // namespace

void pin_gl_modules()
{
    dl_iterate_phdr(pin_gl_module, nullptr);
}

} // namespace host::detail
