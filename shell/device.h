// The graphics device with the window and the shared sprite, its materials and lights.
#pragma once

#include "host/gfx/device.h"
#include "host/sprite.h"
#include "host/window.h"

#include <cstdint>
#include <memory>

// The light position of the effect and shadow-volume passes.
extern float Light_Pos[3];

struct Dx_Device_Group {
    std::unique_ptr<host::window> Window;
    std::unique_ptr<host::gfx::device> Device;
    std::unique_ptr<host::sprite> Sprite; // shared by every 2D drawer
};

extern Dx_Device_Group Dx_Device;

extern host::gfx::present_params Present_Params, Toggle_Present_Params;
extern int Stencil_Flag;
extern host::vec3 Camera_Pos;
extern host::gfx::material Default_Material, Color_Material, Select_Material;
extern host::gfx::light Dir_Light, Stage_Light;
extern std::unique_ptr<host::gfx::vertex_buffer> Screen_Quad_Vb;

// The video memory the title screen shows, in place of the display driver's capability record.
struct Draw_Caps_Record {
    std::uint32_t Size;
    std::uint64_t Video_Memory;
};
extern Draw_Caps_Record Draw_Caps;

int Build_Present_Params(host::gfx::present_params& params);
void Apply_Multisample(host::gfx::present_params& params);
int Init_Dx_G();
// The shared materials and lights every device starts with; Init_Dx_G sets them.
void Set_Presets();
int Init_Render_State();

// 1 window, 2 full screen.
extern int Screen_Mode;
// Whether the device, its shared sprite and the frame's other device objects exist.
bool Device_Objects_Ready();

// A texture of the content tables or a target the frame draws into; empty until made.
using Texture_Slot = std::unique_ptr<host::gfx::texture>;
