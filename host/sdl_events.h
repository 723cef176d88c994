// Inside the host only: lets host modules see the raw SDL events that the window pump takes,
// so input devices can keep their state from key and pad events.
#pragma once

#include <SDL2/SDL_events.h>
#include <functional>

namespace host::detail {

// Listeners run on the pumping thread, in registration order, before the event is translated.
void add_sdl_event_listener(std::function<void(const SDL_Event&)> listener);
void notify_sdl_event(const SDL_Event& event);

// SDL's video and events subsystems, started once for the process.
bool ensure_sdl_video();

// SDL unloads the GL library with the last GL window, and Mesa's driver with it; a later window
// loads it again. The drivers keep process-wide allocations that then leak, so once loaded the
// GL modules stay resident for the life of the process.
void pin_gl_modules();

} // namespace host::detail
