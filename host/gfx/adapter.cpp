// Capability answers before a device exists: what an OpenGL 3.3 core context always offers.
#include "host/gfx/device.h"

#include "host/sdl_events.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace host::gfx::adapter {

caps device_caps() { return {}; }

bool current_display_mode(display_mode& out) {
    if (!host::detail::ensure_sdl_video()) return false;
    SDL_DisplayMode m;
    if (SDL_GetDesktopDisplayMode(0, &m) != 0) return false;
    out.width = m.w;
    out.height = m.h;
    out.refresh_rate = m.refresh_rate;
    out.pixel_format = SDL_BITSPERPIXEL(m.format) == 16 ? format::r5g6b5 : format::x8r8g8b8;
    return true;
}

namespace {
limits current_limits;

bool listed(const std::vector<format>& list, format f) {
    return std::find(list.begin(), list.end(), f) != list.end();
}

bool colour_target(format f) {
    return (f == format::x8r8g8b8 || f == format::a8r8g8b8 || f == format::r5g6b5) &&
           !listed(current_limits.refused, f);
}
} // namespace

void set_limits(limits l) { current_limits = std::move(l); }

// The back buffer is a framebuffer object, so any colour format we can render to is offered.
bool check_device_type(format display, format back_buffer, bool) {
    return colour_target(display) && colour_target(back_buffer);
}

// Framebuffer objects take every depth format with every colour format; D15S1 has no GL form.
bool check_depth_format(format display, format depth) {
    return colour_target(display) && is_depth_format(depth) && depth != format::d15s1 &&
           !listed(current_limits.refused, depth);
}

bool check_depth_match(format display, format render_target, format depth) {
    return check_depth_format(display, depth) && colour_target(render_target) &&
           !listed(current_limits.unmatched, depth);
}

bool check_multisample(format surface, bool, int samples) {
    return colour_target(surface) && (samples == 0 || samples == 4);
}

} // namespace host::gfx::adapter
