// A hidden window with the OpenGL device, for the effect, sprite and font tests that check pixels.
#pragma once

#include "host/gfx/device.h"
#include "host/window.h"

#include <dlfcn.h>
#include <link.h>

#include <memory>
#include <string>

namespace kit2 {

// Mesa's drivers are unloaded before LeakSanitizer looks, which leaves their allocations without a
// module name for the suppressions to match: keep every loaded driver object until the process ends.
inline void pin_gl_drivers()
{
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            const std::string path = info->dlpi_name ? info->dlpi_name : "";
            if (path.find("/dri/") != std::string::npos || path.find("mesa") != std::string::npos ||
                path.find("gallium") != std::string::npos || path.find("LLVM") != std::string::npos)
                dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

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
        pin_gl_drivers();
    }
};

inline unsigned red(host::gfx::argb c) { return (c >> 16) & 0xFF; }
inline unsigned green(host::gfx::argb c) { return (c >> 8) & 0xFF; }
inline unsigned blue(host::gfx::argb c) { return c & 0xFF; }

} // namespace kit2
