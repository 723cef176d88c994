// The graphics device: present parameters, the capability log "Log.txt", creation, the shared
// presets and the default render states.
#include "shell/shell.h"

#include "host/dialog.h"
#include "host/file.h"

#include <cmath>

using namespace host::gfx;

Dx_Device_Group Dx_Device;
int Screen_Mode = 1;
present_params Present_Params, Toggle_Present_Params;
// Build_Present_Params sets this to 0 for d24x8 or 1 for d24s8; when neither format passes its
// checks, the previous value stays.
int Stencil_Flag;
host::vec3 Camera_Pos;
material Default_Material, Color_Material, Select_Material;
light Dir_Light, Stage_Light;
std::unique_ptr<vertex_buffer> Screen_Quad_Vb;
Draw_Caps_Record Draw_Caps;

namespace {

// Log.txt: what the adapter offers, one flushed line at a time.
void Write_Capability_Log(const caps& c)
{
    // Failure to open the log shows a box and returns; Init_Dx_G carries on, since nothing reads
    // the log back.
    std::FILE* log = host::open_file("Log.txt", "w");
    if (!log) {
        Ok_Box("stream_Log Err");
        return;
    }
    // Flushing after each line keeps what was already written if a later step crashes.
    auto line = [log](const char* text) {
        std::fputs(text, log);
        std::fflush(log);
    };
    // Major and minor pack into one number, so 1.1 becomes 11 and 2.0 becomes 20.
    const int vs = c.vertex_shader_major * 10 + c.vertex_shader_minor;
    const int ps = c.pixel_shader_major * 10 + c.pixel_shader_minor;
    line("Test Start\n");
    if (vs > 10) line("VertexShaderVersion 1.1 OK\n");
    if (vs >= 20) line("VertexShaderVersion 2.0 OK\n");
    if (ps >= 10) line("PixelShaderVersion 1.0 OK\n");
    if (ps >= 20) line("PixelShaderVersion 2.0 OK\n");
    line("\n");
    line("D3DUSAGE_DEPTHSTENCIL\n");
    for (format display : {format::x8r8g8b8, format::r5g6b5}) {
        for (format depth : {format::d24s8, format::d24x8, format::d15s1, format::d16}) {
            if (!adapter::check_depth_format(display, depth)) continue;
            char text[128];
            std::snprintf(text, sizeof text, "%s %s OK\n", format_name(display), format_name(depth));
            line(text);
        }
    }
    host::close_file(log);
}

// The member order must match the xyzrhw and diffuse vertex format: four floats, then the packed
// colour. Positions are already in screen pixels, so no transform applies.
struct Quad_Vertex {
    float X, Y, Z, Rhw;
    std::uint32_t Color;
};

// Needs the device. If creation or the lock fails it returns quietly, and Init_Dx_G does not learn
// of it.
void Create_Screen_Quad()
{
    Screen_Quad_Vb = Dx_Device.Device->create_vertex_buffer(4 * sizeof(Quad_Vertex), fvf::xyzrhw | fvf::diffuse,
                                                           usage::write_only);
    if (!Screen_Quad_Vb) return;
    auto* v = static_cast<Quad_Vertex*>(Screen_Quad_Vb->lock());
    if (!v) return;
    const float w = static_cast<float>(Screen_Width), h = static_cast<float>(Screen_Height);
    const std::uint32_t colour = make_argb(0x6F, 0xFF, 0xFF, 0x80);
    // Bottom-left, top-left, bottom-right, top-right: the order of a two-triangle strip. At
    // 640x480 the corners are (0,480), (0,0), (640,480) and (640,0).
    v[0] = {0, h, 0, 1, colour};
    v[1] = {0, 0, 0, 1, colour};
    v[2] = {w, h, 0, 1, colour};
    v[3] = {w, 0, 0, 1, colour};
    Screen_Quad_Vb->unlock();
}

} // namespace

void Set_Presets()
{
    Default_Material = material{{0.8f, 0.8f, 0.8f, 0}, {0.3f, 0.3f, 0.3f, 0}, {}, {0.2f, 0.2f, 0.2f, 0}, 0};
    Color_Material = material{{2, 0, 0, 0}, {0.5f, 0.1f, 0.1f, 0}, {}, {0.5f, 0.1f, 0.1f, 0}, 0};
    Select_Material = material{{1, 1, 1, 1}, {1, 1, 1, 0}, {}, {1, 1, 1, 0}, 0};

    Dir_Light = light{};
    Dir_Light.type = light_type::directional;
    Dir_Light.diffuse = {1, 1, 1, 0};
    Dir_Light.ambient = {0.6f, 0.6f, 0.6f, 0};
    // The vector has length 3, so the stored direction is about (-0.67, -0.67, -0.33).
    Dir_Light.direction = host::normalize(host::vec3{-2, -2, -1});

    Stage_Light = light{};
    Stage_Light.type = light_type::point;
    Stage_Light.diffuse = {2, 2, 1, 0};
    Stage_Light.ambient = {1, 1, 1, 0};
    // Direct3D divides a point light's strength by its attenuation sum; the constant term 1 keeps
    // that divisor from being zero.
    Stage_Light.attenuation0 = 1;
}

// Reads the globals that Load_Custom fills, so the settings come first. Besides `params` it
// updates Stencil_Flag and Low_Spec. It returns 0 only when a windowed start cannot read the
// display mode.
int Build_Present_Params(present_params& params)
{
    // Clears the multisample count too, so Apply_Multisample has to run after this function.
    params = present_params{};
    params.width = Screen_Width;
    params.height = Screen_Height;
    if (Screen_Mode == 2) {
        params.back_buffer_format =
            adapter::check_device_type(format::x8r8g8b8, format::x8r8g8b8, false) ? format::x8r8g8b8 : format::r5g6b5;
        params.fullscreen = true;
        // Desktop full screen keeps the display's own refresh rate; Refresh_60 has nothing to choose here.
    } else {
        display_mode mode;
        if (!adapter::current_display_mode(mode)) return 0;
        // The back buffer is the window's client area, which start-up sizes to the screen size.
        params.back_buffer_format = mode.pixel_format;
        params.fullscreen = false;
    }
    params.vsync = Vsync_On == 1;

    const format f = params.back_buffer_format;
    const bool d24x8_accepted = adapter::check_depth_format(f, format::d24x8);
    // d24x8 is preferred; d24s8 is tried only when it fails.
    if (d24x8_accepted && adapter::check_depth_match(f, f, format::d24x8)) {
        Stencil_Flag = 0;
    } else if ((d24x8_accepted || adapter::check_depth_format(f, format::d24s8)) &&
               adapter::check_depth_match(f, f, format::d24s8)) {
        Stencil_Flag = 1;
    }
    params.depth = Stencil_Flag == 1 ? depth_stencil::d24s8 : depth_stencil::d24x8;
    // Overrides the depth format alone; Stencil_Flag keeps the value found above.
    if (Shadow_Mode == 2) params.depth = depth_stencil::d24s8;
    // Tests Low_Spec_Setting, the value from the file, because Low_Spec is rewritten here: 0 when
    // d16 works, 1 when there is no depth buffer. A second call therefore decides from the same
    // setting.
    if (Low_Spec_Setting == 1) {
        if (adapter::check_depth_match(f, f, format::d16)) {
            params.depth = depth_stencil::d16;
            Low_Spec = 0;
        } else {
            params.depth = depth_stencil::none;
            Low_Spec = 1;
        }
    }
    return 1;
}

void Apply_Multisample(present_params& params)
{
    // The check depends on the back buffer format and window mode, so both must already be chosen.
    if (Multisample_On == 1 && adapter::check_multisample(params.back_buffer_format, !params.fullscreen, 4))
        params.multisample = 4;
}

int Init_Dx_G()
{
    // There is no separate Direct3D object to create: the adapter answers directly.
    Debug_Print("Init_Dx_G_Init\n");
    Debug_Print("Init_Dx_G_0\n");
    const caps c = adapter::device_caps();
    Write_Capability_Log(c);

    if (!Build_Present_Params(Present_Params)) return 0;
    Debug_Print("Init_Dx_G_1\n");
    Apply_Multisample(Present_Params);

    const int ps = c.pixel_shader_major * 10 + c.pixel_shader_minor;
    // Pixel shader 1.0 gives 10 and is refused, 1.1 gives 11 and passes. Testing before creation
    // means there is no device to release.
    if (Shadow_Mode == 2 && ps < 11) {
        Ok_Box("影の設定を変えてください");
        return 0;
    }

    // One kind of device here; the message still names the ladder the settings chose.
    if (Dx_Device.Window) Dx_Device.Device = device::create(*Dx_Device.Window, Present_Params);
    // Also catches a missing window, since creation is then skipped.
    if (!Dx_Device.Device) {
        const bool shaderless = c.vertex_shader_major < 1 && Alt_Char_Pass == 0;
        Ok_Box(Soft_Vertex == 1 ? "D3Dデバイスエラー:0" : shaderless ? "D3Dデバイスエラー:1" : "D3Dデバイスエラー:2");
        return 0;
    }

    Debug_Print("Init_Dx_G_2\n");
    // The sprite and the quad are built from the device, so they follow its null check.
    Dx_Device.Sprite = std::make_unique<host::sprite>(*Dx_Device.Device);
    Set_Presets();
    Create_Screen_Quad();
    Dx_Device.Device->set_viewport(host::viewport{0, 0, Screen_Width, Screen_Height, 0, 1});

    Debug_Print("Init_Dx_Draw_Create\n");
    Draw_Caps = Draw_Caps_Record{380, Dx_Device.Device->video_memory()};
    Debug_Print("Init_Dx_Draw_Create_2\n");
    return 1;
}

// Dereferences the device unchecked, so Init_Dx_G must have succeeded first.
int Init_Render_State()
{
    device& d = *Dx_Device.Device;
    // Scales the 640x480 layout: a Ui_Scale of 0.75 gives 480x360, matching that screen preset.
    d.set_viewport(host::viewport{0, 0, static_cast<int>(Ui_Scale * 640), static_cast<int>(Ui_Scale * 480), 0, 1});
    // Camera_Pos is read at this moment; moving it later does not change the view until the
    // transform is set again.
    d.set_transform(transform_kind::view, host::look_at_rh(Camera_Pos, host::vec3{0, 0, 0}, host::vec3{0, 1, 0}));
    // A 45-degree vertical field of view; the 4:3 aspect fits the screen presets.
    d.set_transform(transform_kind::projection,
                    host::perspective_fov_rh(3.14159265358979f / 4, 4.0f / 3.0f, 1.0f, 20000.0f));
    d.set_render_state(render_state::cull_mode, cull::cw);
    d.set_render_state(render_state::lighting, 1);
    d.set_render_state(render_state::shade_mode, shade::gouraud);
    d.set_render_state(render_state::z_enable, 1);
    d.set_render_state(render_state::z_write_enable, 1);
    // Keeps lighting even when a world transform scales the model's normals.
    d.set_render_state(render_state::normalize_normals, 1);
    d.set_sampler_state(0, sampler_state::mag_filter, filter::linear);
    d.set_sampler_state(0, sampler_state::min_filter, filter::linear);
    // Texture times lit colour: a texel of 0.5 under light of 0.5 gives 0.25.
    d.set_stage_state(0, stage_state::color_op, top::modulate);
    d.set_stage_state(0, stage_state::color_arg1, ta::texture);
    d.set_stage_state(0, stage_state::color_arg2, ta::diffuse);
    return 1;
}

// Covers the device and sprite only; Screen_Quad_Vb may still be null.
bool Device_Objects_Ready()
{
    return Dx_Device.Device != nullptr && Dx_Device.Sprite != nullptr;
}
