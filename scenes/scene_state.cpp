// The scenes' shared state and the frame steps and 2D helpers every menu screen uses.
#include "scenes/scenes.h"

#include "content/content.h"
#include "platform/platform.h"
#include "shell/device.h"
#include "shell/settings.h"


void Scene_View()
{
    if (!Dx_Device.Device) return;
    // The target shares the eye's x and y, so moving Camera_Pos slides the view without turning
    // it.
    const host::vec3 at{Camera_Pos.x, Camera_Pos.y, Camera_Pos.z - 1300};
    Dx_Device.Device->set_transform(host::gfx::transform_kind::view, host::look_at_rh(Camera_Pos, at, {0, 1, 0}));
}

void Scene_Begin()
{
    if (!Dx_Device.Device) return;
    namespace clear_flag = host::gfx::clear_flag;
    std::uint32_t flags = clear_flag::target;
    if (Low_Spec != 1) flags |= clear_flag::zbuffer | (Stencil_Flag == 1 ? clear_flag::stencil : 0u);
    Dx_Device.Device->clear(flags, 0xFF000000, 1.0f, 0);
    Dx_Device.Device->begin_scene();
}

// Skips on the same missing device as Scene_Begin, so begin and end stay paired; call it once
// after the frame's last draw.
int Scene_Present()
{
    if (!Dx_Device.Device) return 0;
    Dx_Device.Device->end_scene();
    Dx_Device.Device->present();
    return 1;
}

void Draw_Rect_At(const Texture_Slot* texture, host::rect source, float left, float top, float scale_x, float scale_y,
                  std::uint32_t colour)
{
    // The sprite places the rectangle's centre (halved in whole texels) at the position.
    const float cx = static_cast<float>((source.right - source.left) / 2);
    const float cy = static_cast<float>((source.bottom - source.top) / 2);
    // Adding the scaled half size cancels the sprite's centring: a source 241 wide at left 100,
    // scale 1, gives cx 120 and position 220, so its left edge lands on 100.
    Draw_Sprite({texture, source, left + cx * scale_x, top + cy * scale_y, scale_x, scale_y, 0, colour, 0});
}

void Stretch_Texel(const Texture_Slot* texture, int u, int v, float left, float top, float width, float height,
                   std::uint32_t colour)
{
    // A source one texel wide makes the scale equal the size in layout pixels, and its half, 1 /
    // 2, is 0, so left and top pass through unchanged.
    Draw_Rect_At(texture, {u, v, u + 1, v + 1}, left, top, width, height, colour);
}

void Draw_Net_Bars()
{
    // Alpha 100 of 255, about 39 percent, over a white tint that keeps the texel's own colour.
    constexpr std::uint32_t Bar_Colour = 100u << 24 | 0xFFFFFF;
    Stretch_Texel(&Tex_Table[22], 500, 500, 0, 0, 640, 40, Bar_Colour);
    Stretch_Texel(&Tex_Table[22], 500, 500, 0, 437, 640, 43, Bar_Colour);
}
