// A hidden window with the OpenGL device, for tests that check pixels.
#pragma once

#include "host/gfx/device.h"
#include "host/window.h"

#include <memory>
#include <string>

namespace gl_test {

// When set-up fails, dev stays null and error is the place to look for the reason. The device is
// declared after the window, so it is destroyed first, while its window still exists.
struct gl_target {
    std::unique_ptr<host::window> win;
    std::unique_ptr<host::gfx::device> dev;
    std::string error;

    explicit gl_target(int width = 64, int height = 64)
    {
        host::window::options o;
        o.client_width = width;
        o.client_height = height;
        o.visible = false;
        win = host::window::create(o);
        if (!win) {
            error = "no window";
            return;
        }
        host::gfx::present_params p;
        p.width = width;
        p.height = height;
        dev = host::gfx::device::create(*win, p, &error);
    }
};

// The colour is packed as 0xAARRGGBB: 0xFF204060 gives red 0x20, green 0x40 and blue 0x60.
inline unsigned red(host::gfx::argb c) { return (c >> 16) & 0xFF; }
inline unsigned green(host::gfx::argb c) { return (c >> 8) & 0xFF; }
inline unsigned blue(host::gfx::argb c) { return c & 0xFF; }

} // namespace gl_test
