/*
 * Checks how the depth format, the stencil and low-spec flags, multisampling and the viewports
 * follow from the settings and from the formats an adapter accepts. The settings are globals that
 * the fixture resets, and adapter limits make formats unavailable. The format tests call
 * Build_Present_Params alone, while the others run Init_Dx_G, which needs an open window to
 * succeed. A test that starts a second device calls TearDown in between, which also lifts the
 * limits, so new ones have to be set after it.
 */
#include "shell/shell.h"
#include "support/scratch_folder.h"

#include "host/text.h"

#include <gtest/gtest.h>

namespace {

using host::gfx::depth_stencil;
using host::gfx::format;
namespace adapter = host::gfx::adapter;

class device_setup : public ::testing::Test {
protected:
    void SetUp() override
    {
        Screen_Mode = 1;
        Shadow_Mode = 0;
        Low_Spec_Setting = Low_Spec = 0;
        Stencil_Flag = 0;
        Multisample_On = 0;
        // Empty limits refuse no format.
        adapter::set_limits({});
    }
    void TearDown() override
    {
        adapter::set_limits({});
        // What was made from the device goes before it, and the window it draws to goes last.
        Screen_Quad_Vb.reset();
        Dx_Device.Sprite.reset();
        Dx_Device.Device.reset();
        Dx_Device.Window.reset();
    }
    // Sets the size globals together with the window, so that device setup sees one consistent
    // size. A failed ASSERT leaves only this helper, not the calling test.
    void open_window(int width, int height)
    {
        Screen_Width = width;
        Screen_Height = height;
        Ui_Scale = static_cast<float>(width) / 640.0f;
        host::window::options options;
        options.client_width = width;
        options.client_height = height;
        options.visible = false;
        Dx_Device.Window = host::window::create(options);
        ASSERT_NE(Dx_Device.Window, nullptr);
    }
};

TEST_F(device_setup, depth_formats_follow_the_settings)
{
    // One object serves all the builds below, so each build has to choose the depth format afresh.
    host::gfx::present_params p;
    ASSERT_EQ(Build_Present_Params(p), 1);
    EXPECT_EQ(p.depth, depth_stencil::d24x8);
    EXPECT_EQ(Stencil_Flag, 0);

    Shadow_Mode = 2; // stencil shadows always get a stencil buffer
    Build_Present_Params(p);
    EXPECT_EQ(p.depth, depth_stencil::d24s8);

    Shadow_Mode = 0;
    Low_Spec_Setting = 1;
    // Low_Spec_Setting is the wish and Low_Spec the outcome. The outcome starts at 1 here so that
    // its clearing shows.
    Low_Spec = 1;
    Build_Present_Params(p);
    EXPECT_EQ(p.depth, depth_stencil::d16);
    EXPECT_EQ(Low_Spec, 0); // a 16-bit depth buffer could be had

    Screen_Mode = 2;
    Multisample_On = 1;
    Build_Present_Params(p);
    // Works on parameters already filled in, so it follows the build.
    Apply_Multisample(p);
    EXPECT_TRUE(p.fullscreen);
    EXPECT_EQ(p.multisample, 4);
    EXPECT_EQ(p.back_buffer_format, host::gfx::format::x8r8g8b8);
}

// Adapters that lack formats: the depth-stencil choice falls back as far as they allow.
TEST_F(device_setup, depth_formats_fall_back_on_an_adapter_that_lacks_them)
{
    struct row {
        const char* adapter;
        // The first list holds formats the adapter lacks; the second, formats it has but that
        // match no display format. Both lead to the same fallback.
        adapter::limits limits;
        // The flags' earlier values are inputs too, because some outcomes keep or depend on them.
        int screen_mode, shadow_mode, low_spec_setting, stencil_before, low_spec_before;
        depth_stencil depth;
        int stencil_after, low_spec_after;
        format back_buffer;
    };
    // Without D24X8 the choice moves to D24S8 and raises Stencil_Flag. If both are refused, the
    // old flag decides: 0 keeps D24X8 and 1 keeps D24S8. Low spec takes D16, or no depth buffer
    // with Low_Spec at 1. In the row with D16 but no D24X8, Stencil_Flag still ends at 1 although
    // D16 is used.
    const row rows[] = {
        {"both 24-bit formats", {}, 1, 0, 0, 1, 0, depth_stencil::d24x8, 0, 0, format::x8r8g8b8},
        {"no D24X8", {{format::d24x8}, {}}, 1, 0, 0, 0, 0, depth_stencil::d24s8, 1, 0, format::x8r8g8b8},
        {"D24X8 that matches nothing", {{}, {format::d24x8}}, 1, 0, 0, 0, 0, depth_stencil::d24s8, 1, 0,
         format::x8r8g8b8},
        {"no 24-bit format, flag 0 kept", {{format::d24x8, format::d24s8}, {}}, 1, 0, 0, 0, 0, depth_stencil::d24x8, 0,
         0, format::x8r8g8b8},
        {"no 24-bit format, flag 1 kept", {{format::d24x8, format::d24s8}, {}}, 1, 0, 0, 1, 0, depth_stencil::d24s8, 1,
         0, format::x8r8g8b8},
        {"no D24X8, shadow mode 2", {{format::d24x8}, {}}, 1, 2, 0, 0, 0, depth_stencil::d24s8, 1, 0, format::x8r8g8b8},
        {"low spec without D16", {{format::d16}, {}}, 1, 0, 1, 0, 0, depth_stencil::none, 0, 1, format::x8r8g8b8},
        {"low spec, D16 that matches nothing", {{}, {format::d16}}, 1, 0, 1, 0, 0, depth_stencil::none, 0, 1,
         format::x8r8g8b8},
        {"low spec without D24X8 but with D16", {{format::d24x8}, {}}, 1, 0, 1, 0, 1, depth_stencil::d16, 1, 0,
         format::x8r8g8b8},
        {"full screen without X8R8G8B8", {{format::x8r8g8b8}, {}}, 2, 0, 0, 0, 0, depth_stencil::d24x8, 0, 0,
         format::r5g6b5},
    };
    for (const row& r : rows) {
        adapter::set_limits(r.limits);
        Screen_Mode = r.screen_mode;
        Shadow_Mode = r.shadow_mode;
        Low_Spec_Setting = r.low_spec_setting;
        Stencil_Flag = r.stencil_before;
        Low_Spec = r.low_spec_before;
        host::gfx::present_params p;
        // The build reports success even when no depth format is accepted.
        ASSERT_EQ(Build_Present_Params(p), 1) << r.adapter;
        EXPECT_EQ(p.depth, r.depth) << r.adapter;
        EXPECT_EQ(Stencil_Flag, r.stencil_after) << r.adapter;
        EXPECT_EQ(Low_Spec, r.low_spec_after) << r.adapter;
        // Windowed rows carry a back_buffer value that is not compared.
        if (r.screen_mode == 2) {
            EXPECT_EQ(p.back_buffer_format, r.back_buffer) << r.adapter;
        }
    }
}

TEST_F(device_setup, the_capability_log_lists_the_accepted_pairs_in_order)
{
    // Init_Dx_G writes Log.txt to the working directory. Both starts share this folder, and the
    // second comparison holds only if the log begins anew.
    scratch_folder folder;
    open_window(640, 480);
    ASSERT_EQ(Init_Dx_G(), 1);
    EXPECT_EQ(folder.read("Log.txt"),
              "Test Start\nVertexShaderVersion 1.1 OK\nVertexShaderVersion 2.0 OK\nPixelShaderVersion 1.0 OK\n"
              "PixelShaderVersion 2.0 OK\n\nD3DUSAGE_DEPTHSTENCIL\n"
              "D3DFMT_X8R8G8B8 D3DFMT_D24S8 OK\nD3DFMT_X8R8G8B8 D3DFMT_D24X8 OK\nD3DFMT_X8R8G8B8 D3DFMT_D16 OK\n"
              "D3DFMT_R5G6B5 D3DFMT_D24S8 OK\nD3DFMT_R5G6B5 D3DFMT_D24X8 OK\nD3DFMT_R5G6B5 D3DFMT_D16 OK\n");
    EXPECT_NE(Dx_Device.Sprite, nullptr);
    EXPECT_GT(Draw_Caps.Video_Memory, 0u);
    // Releases the first device and window before the second start. It has to come before
    // set_limits, since it clears the limits.
    TearDown();

    // Only what the adapter accepts is listed: without D24X8 and with no 16-bit display format,
    // the device still starts, on the stencil format.
    adapter::set_limits({{format::d24x8, format::r5g6b5}, {}});
    open_window(640, 480);
    ASSERT_EQ(Init_Dx_G(), 1);
    EXPECT_EQ(folder.read("Log.txt"),
              "Test Start\nVertexShaderVersion 1.1 OK\nVertexShaderVersion 2.0 OK\nPixelShaderVersion 1.0 OK\n"
              "PixelShaderVersion 2.0 OK\n\nD3DUSAGE_DEPTHSTENCIL\n"
              "D3DFMT_X8R8G8B8 D3DFMT_D24S8 OK\nD3DFMT_X8R8G8B8 D3DFMT_D16 OK\n");
    EXPECT_EQ(Present_Params.depth, depth_stencil::d24s8);
    EXPECT_EQ(Stencil_Flag, 1);
}

TEST_F(device_setup, viewports_cover_the_screen_size)
{
    struct row {
        int width, height;
    };
    // One size above 640x480 and one below it.
    for (const row& r : {row{1024, 768}, row{480, 360}}) {
        scratch_folder folder;
        open_window(r.width, r.height);
        ASSERT_EQ(Init_Dx_G(), 1);
        EXPECT_EQ(Dx_Device.Device->get_viewport().width, r.width);
        EXPECT_EQ(Dx_Device.Device->get_viewport().height, r.height);
        // Must leave the viewport at the size Init_Dx_G gave it.
        Init_Render_State();
        EXPECT_EQ(Dx_Device.Device->get_viewport().width, r.width);
        EXPECT_EQ(Dx_Device.Device->get_viewport().height, r.height);
        // The screen quad spans the whole back buffer.
        const float* v = reinterpret_cast<const float*>(Screen_Quad_Vb->data());
        // A vertex is five floats beginning with x and y, so index 1 is the y of vertex 0 and
        // index 15 the x of vertex 3.
        EXPECT_FLOAT_EQ(v[0 * 5 + 1], static_cast<float>(r.height));
        EXPECT_FLOAT_EQ(v[3 * 5 + 0], static_cast<float>(r.width));
        TearDown();
    }
}

TEST_F(device_setup, a_device_that_cannot_be_made_is_reported)
{
    scratch_folder folder;
    // Without a window there is no device: the box names the ladder of the settings.
    setenv("ZORTEKA_DIALOG_ANSWERS", "ok", 1);
    // Capturing starts before the call because the box's text goes to stderr.
    testing::internal::CaptureStderr();
    Soft_Vertex = 1;
    EXPECT_EQ(Init_Dx_G(), 0);
    // Boxes are reported in UTF-8; the game's text is CP932.
    EXPECT_NE(testing::internal::GetCapturedStderr().find(host::cp932_to_utf8("D3Dデバイスエラー:0")), std::string::npos);
}

} // namespace
