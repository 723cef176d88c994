// Pixel tests of the OpenGL device on Mesa: each draws a small scene and checks the colours a
// Direct3D 9 style fixed pipeline gives, computed by hand.
#include "host/gfx/device.h"
#include "host/window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using namespace host::gfx;
using host::mat4;
using host::vec3;

// Pixel coordinates in the tests are written for this back buffer size, so a new size means
// working them out again. Being constexpr also lets W and H stand in braced float fields such as
// {W, 0, 0.5f, ...}, where a plain int variable would be a narrowing error.
constexpr int W = 64, H = 64;

// Field order and packing have to match fvf::xyzrhw | fvf::diffuse, because the draws pass sizeof
// as the stride: four floats and a colour, 20 bytes with no padding.
struct rhw_vertex { // 0x044
    float x, y, z, rhw;
    std::uint32_t colour;
};
// The same as rhw_vertex with one coordinate pair after the colour, 28 bytes, drawn with fvf::tex1
// added.
struct rhw_tex_vertex { // 0x144
    float x, y, z, rhw;
    std::uint32_t colour;
    float u, v;
};
// Carries no colour, so what lands on screen comes from the material and lights, from a texture
// stage or from a caller's shader.
struct lit_vertex { // 0x012
    float x, y, z, nx, ny, nz;
};
// Position goes through the transforms here, unlike rhw_vertex. The tests leave the transforms at
// identity, so x and y are clip coordinates with +y up.
struct colour_vertex { // 0x042
    float x, y, z;
    std::uint32_t colour;
};

struct rgb {
    int r, g, b;
};

::testing::AssertionResult near(argb got, rgb want, int tol = 2) {
    // Channels become signed ints so that the differences below can go negative. The shift binds
    // tighter than the mask: 0xFF20C040 >> 16 & 0xFF is 0x20. Alpha is not compared; tests that
    // care about it read it from the pixel themselves.
    const int r = int(got >> 16 & 0xFF), g = int(got >> 8 & 0xFF), b = int(got & 0xFF);
    // The default tolerance of 2 absorbs rounding in lighting, fog and blending. Tests whose
    // colours must pass through unchanged give 0.
    if (std::abs(r - want.r) <= tol && std::abs(g - want.g) <= tol && std::abs(b - want.b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << r << ", " << g << ", " << b << ") want (" << want.r << ", "
                                         << want.g << ", " << want.b << ")";
}

// Clamps before scaling, as light and blend sums may exceed 1: 1.2 gives 255. Halves round away
// from zero, so 0.5 gives 128.
int to255(float v) { return int(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f)); }

// Each test gets a fresh window and device, so render states set in one test do not carry over to
// the next.
class gfx_render : public ::testing::Test {
protected:
    // If open() fails fatally here, GoogleTest does not run the test body, so the tests can use
    // dev without checking it.
    void SetUp() override { open(W, H); }

    // A test body may call this again for another window or frame size, which replaces the pair
    // made by SetUp. The ASSERT macros return from this function only, so a caller in a test body
    // has to look at HasFatalFailure() before going on. The frame size arguments overwrite
    // whatever width and height p brought.
    void open(int win_w, int win_h, present_params p = {}, int frame_w = W, int frame_h = H) {
        // The device was created on the window, so it is released first. The new pair is then
        // built the other way round.
        dev.reset();
        win.reset();
        host::window::options o;
        o.caption = "gfx";
        o.client_width = win_w;
        o.client_height = win_h;
        win = host::window::create(o);
        ASSERT_TRUE(win) << "no window";
        p.width = frame_w;
        p.height = frame_h;
        std::string error;
        dev = device::create(*win, p, &error);
        ASSERT_TRUE(dev) << error;
    }

    // A quad over the pixel rectangle (x0, y0)-(x1, y1), drawn pre-transformed.
    void rect(float x0, float y0, float x1, float y1, argb c, float z = 0.5f) {
        // Strip order is top-left, top-right, bottom-left, bottom-right. That makes the first
        // triangle clockwise on screen, the winding the default cull::ccw keeps, so rect() draws
        // without touching the cull mode.
        rhw_vertex v[4] = {{x0, y0, z, 1, c}, {x1, y0, z, 1, c}, {x0, y1, z, 1, c}, {x1, y1, z, 1, c}};
        // The vertex format stays set after the call, so a test that draws its own vertices
        // afterwards sets its format again.
        dev->set_fvf(fvf::xyzrhw | fvf::diffuse);
        dev->draw_primitive_up(primitive::triangle_strip, 2, v, sizeof v[0]);
    }

    // Reads back the whole back buffer for one pixel. Tests that look at many pixels keep one
    // image instead.
    argb pixel(int x, int y) { return dev->read_pixels().at(x, y); }

    // Declared before dev so that it is destroyed after it, the same order open() keeps.
    std::unique_ptr<host::window> win;
    std::unique_ptr<device> dev;
};

// Screen-filling quad at depth z in clip space, with identity transforms, normal toward the viewer.
void lit_quad(device& d, float z, float half = 1.0f) {
    // Clip space has +y up, so starting with +half puts the first corner at the top left and the
    // strip runs clockwise on screen, like rect().
    lit_vertex v[4] = {{-half, half, z, 0, 0, 1}, {half, half, z, 0, 0, 1}, {-half, -half, z, 0, 0, 1},
                       {half, -half, z, 0, 0, 1}};
    d.set_fvf(fvf::xyz | fvf::normal);
    d.draw_primitive_up(primitive::triangle_strip, 2, v, sizeof v[0]);
}

TEST_F(gfx_render, pretransformed_quad_covers_exactly_its_pixels) {
    dev->clear(clear_flag::target | clear_flag::zbuffer, 0xFF000000, 1, 0);
    dev->begin_scene();
    rect(8, 8, 24, 16, 0xFF20C040);
    dev->end_scene();
    image img = dev->read_pixels();
    // Checked first because the loops below index the image by W and H.
    ASSERT_EQ(img.width, W);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // The right and bottom edges are exclusive: columns 8 to 23 and rows 8 to 15, 128
            // pixels in all. A quad shifted by one pixel or half covering an edge would fail here.
            const bool inside = x >= 8 && x < 24 && y >= 8 && y < 16;
            // ASSERT rather than EXPECT stops at the first wrong pixel instead of reporting up to
            // 4096 of them.
            ASSERT_TRUE(near(img.at(x, y), inside ? rgb{0x20, 0xC0, 0x40} : rgb{0, 0, 0}, 0)) << x << "," << y;
        }
}

TEST_F(gfx_render, clear_fills_only_the_viewport) {
    dev->clear(clear_flag::target, 0xFF0000FF, 1, 0);
    // Covers columns 16 to 23 and rows 8 to 11. The checks take the two opposite corner pixels
    // inside it, then the pixels just past the right and the bottom edge.
    dev->set_viewport({16, 8, 8, 4, 0, 1});
    dev->clear(clear_flag::target, 0xFFFF0000, 1, 0);
    EXPECT_TRUE(near(pixel(16, 8), {255, 0, 0}, 0));
    EXPECT_TRUE(near(pixel(23, 11), {255, 0, 0}, 0));
    EXPECT_TRUE(near(pixel(24, 11), {0, 0, 255}, 0));
    EXPECT_TRUE(near(pixel(16, 12), {0, 0, 255}, 0));
}

// point_range is compared with the corner distance sqrt(3), about 1.73: a range of 10 reaches the
// quad and 1.5 does not.
struct light_case {
    const char* name;
    bool directional, point;
    float point_range;
};

class gfx_lighting : public gfx_render, public ::testing::WithParamInterface<light_case> {};

// The expected colour is emissive + material ambient * (global ambient + light ambients) +
// material diffuse * (sum of lit diffuse terms). For "directional", red is 0.05 + 0.2 * (0.251 +
// 0.1) + 0.5 * 0.6 = 0.4202, which is 107.
TEST_P(gfx_lighting, lit_quad_matches_hand_computed_colour) {
    const light_case& c = GetParam();
    material m;
    m.diffuse = {0.5f, 0.25f, 1.0f, 1};
    m.ambient = {0.2f, 0.4f, 0.6f, 1};
    m.emissive = {0.05f, 0.0f, 0.1f, 0};
    dev->set_material(m);
    dev->set_render_state(render_state::lighting, 1);
    dev->set_render_state(render_state::ambient, 0xFF404040); // 64 / 255
    dev->set_render_state(render_state::cull_mode, cull::none);

    light dir;
    dir.type = light_type::directional;
    dir.diffuse = {0.6f, 0.6f, 0.6f, 1};
    dir.ambient = {0.1f, 0.1f, 0.1f, 1};
    // The quad's normal is +z, so this light strikes it head on and N.L is 1. Used at its length
    // of 3, it would give a diffuse term of 1.8 instead of 0.6.
    dir.direction = {0, 0, -3}; // the device normalises it
    light pt;
    pt.type = light_type::point;
    pt.diffuse = {1.0f, 0.5f, 0.5f, 1};
    pt.ambient = {0.2f, 0.2f, 0.2f, 1};
    pt.position = {0, 0, 1};
    pt.range = c.point_range;
    pt.attenuation1 = 1; // 1 / distance
    dev->set_light(0, dir);
    dev->light_enable(0, c.directional);
    // Slots 1 and 2 stay unset, so the device has to cope with a gap between the light numbers.
    dev->set_light(3, pt);
    dev->light_enable(3, c.point);

    dev->clear(clear_flag::target | clear_flag::zbuffer, 0xFF000000, 1, 0);
    dev->begin_scene();
    lit_quad(*dev, 0.0f);
    dev->end_scene();

    // Every corner (+-1, +-1, 0) is sqrt(3) from the point light, at N.L = 1 / sqrt(3).
    const float d = std::sqrt(3.0f), point_att = d <= c.point_range ? 1.0f / d : 0.0f, point_nl = 1.0f / d;
    // The render state's 0x40 per channel as a fraction, about 0.251.
    const float ga = 64.0f / 255.0f;
    float amb[3], dif[3];
    for (int i = 0; i < 3; ++i) {
        // A point light's ambient part fades with distance but does not depend on the angle. For
        // "point", red is 0.251 + 0.5774 * 0.2 = 0.3664.
        amb[i] = ga + (c.directional ? 0.1f : 0.0f) + (c.point ? point_att * 0.2f : 0.0f);
        // The point light's diffuse colour from above, 1.0 in red and 0.5 in green and blue.
        const float pd = i == 0 ? 1.0f : 0.5f;
        // The diffuse part takes both attenuation and N.L, each 1 / sqrt(3), so a point light in
        // range adds a third of its colour. Red for "point" is then 0.05 + 0.2 * 0.3664 + 0.5 / 3
        // = 0.29, which is 74.
        dif[i] = (c.directional ? 0.6f : 0.0f) + (c.point ? point_att * point_nl * pd : 0.0f);
    }
    // These repeat the material set at the top of the test and have to change along with it.
    const float cd[3] = {0.5f, 0.25f, 1.0f}, ca[3] = {0.2f, 0.4f, 0.6f}, ce[3] = {0.05f, 0.0f, 0.1f};
    // The clamp in to255 is needed in the "both" case: blue adds up to 0.1 + 0.6 * 0.466 + 0.767 =
    // 1.147 and lands as 255.
    rgb want{to255(ce[0] + ca[0] * amb[0] + cd[0] * dif[0]), to255(ce[1] + ca[1] * amb[1] + cd[1] * dif[1]),
             to255(ce[2] + ca[2] * amb[2] + cd[2] * dif[2])};
    // Lighting is per vertex, and the four corners get the same colour, so the middle matches them
    // too. The middle itself lies at distance 1 straight below the point light, so lighting each
    // pixel separately would make it brighter and fail this check.
    EXPECT_TRUE(near(pixel(32, 32), want));
    EXPECT_TRUE(near(pixel(2, 61), want));
}

// In "point_out_of_range" just the emissive and global ambient terms are left: red is 0.05 + 0.2 *
// 0.251 = 0.1002, which is 26. The lambda builds the test names, which may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(lights, gfx_lighting,
                         ::testing::Values(light_case{"directional", true, false, 10},
                                           light_case{"point", false, true, 10},
                                           light_case{"both", true, true, 10},
                                           light_case{"point_out_of_range", false, true, 1.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(gfx_render, linear_fog_mixes_toward_fog_colour_by_depth) {
    // With lighting off the vertex colour is used directly, so fog is the one thing that changes
    // it.
    dev->set_render_state(render_state::lighting, 0);
    dev->set_render_state(render_state::fog_enable, 1);
    dev->set_render_state(render_state::fog_vertex_mode, fog_mode::linear);
    dev->set_render_state(render_state::fog_color, 0xFF0000FF);
    dev->set_render_state_float(render_state::fog_start, 0.0f);
    dev->set_render_state_float(render_state::fog_end, 2.0f);
    dev->clear(clear_flag::target | clear_flag::zbuffer, 0xFF000000, 1, 0);
    // The transforms are identity, so z = 0.5 is also the distance the fog sees. Red becomes 255 *
    // 0.75 = 191 and blue 255 * 0.25 = 64.
    colour_vertex v[4] = {{-1, 1, 0.5f, 0xFFFF0000}, {1, 1, 0.5f, 0xFFFF0000}, {-1, -1, 0.5f, 0xFFFF0000},
                          {1, -1, 0.5f, 0xFFFF0000}};
    dev->set_render_state(render_state::cull_mode, cull::none);
    dev->set_fvf(fvf::xyz | fvf::diffuse);
    dev->draw_primitive_up(primitive::triangle_strip, 2, v, sizeof v[0]);
    // Fog factor (end - 0.5) / (end - start) = 0.75 of the red stays.
    EXPECT_TRUE(near(pixel(32, 32), {191, 0, 64}));

    // The second draw has the same depth and no clear before it, so it shows up because an equal
    // depth passes the test.
    dev->set_render_state(render_state::fog_enable, 0);
    dev->draw_primitive_up(primitive::triangle_strip, 2, v, sizeof v[0]);
    EXPECT_TRUE(near(pixel(32, 32), {255, 0, 0}));
}

TEST_F(gfx_render, alpha_test_at_128_keeps_128_and_drops_127) {
    auto t = dev->create_texture(2, 1, 1, format::a8r8g8b8);
    ASSERT_TRUE(t);
    // Two texels in R, G, B, A order, both white and one alpha step apart, so nothing but the
    // alpha test can tell them apart on screen.
    const std::uint8_t px[8] = {255, 255, 255, 127, 255, 255, 255, 128};
    t->write_rgba(0, px);
    dev->set_texture(0, t.get());
    dev->set_render_state(render_state::alpha_test_enable, 1);
    dev->set_render_state(render_state::alpha_ref, 128);
    dev->set_render_state(render_state::alpha_func, cmp::greater_equal);
    dev->clear(clear_flag::target, 0xFF000000, 1, 0);
    // The pair of texels is stretched over the whole buffer, with the seam at column 32. Columns
    // 10 and 50 are well away from it on either side.
    rhw_tex_vertex v[4] = {{0, 0, 0.5f, 1, 0xFFFFFFFF, 0, 0}, {W, 0, 0.5f, 1, 0xFFFFFFFF, 1, 0},
                           {0, H, 0.5f, 1, 0xFFFFFFFF, 0, 1}, {W, H, 0.5f, 1, 0xFFFFFFFF, 1, 1}};
    dev->set_fvf(fvf::xyzrhw | fvf::diffuse | fvf::tex1);
    dev->draw_primitive_up(primitive::triangle_strip, 2, v, sizeof v[0]);
    // The left texel's alpha of 127 fails 127 >= 128 and the clear colour stays; the right one's
    // 128 passes on equality.
    EXPECT_TRUE(near(pixel(10, 30), {0, 0, 0}, 0));
    EXPECT_TRUE(near(pixel(50, 30), {255, 255, 255}, 0));
}

struct blend_case {
    const char* name;
    std::uint32_t src, dst;
};

// Works out one blend factor on the CPU for channel ch. s and d are R, G, B, A in 0 to 1, so the
// alpha factors read index 3 whatever the channel.
float factor(std::uint32_t f, const float s[4], const float d[4], int ch) {
    switch (f) {
    case blend::zero: return 0;
    case blend::one: return 1;
    case blend::src_color: return s[ch];
    case blend::inv_src_color: return 1 - s[ch];
    case blend::src_alpha: return s[3];
    case blend::inv_src_alpha: return 1 - s[3];
    case blend::dest_alpha: return d[3];
    case blend::inv_dest_alpha: return 1 - d[3];
    case blend::dest_color: return d[ch];
    case blend::inv_dest_color: return 1 - d[ch];
    }
    // A factor missing from the switch counts as zero, so a new pair in the list below needs its
    // case here or its expected colour will be wrong.
    return 0;
}

class gfx_blend : public gfx_render, public ::testing::WithParamInterface<blend_case> {};

TEST_P(gfx_blend, factor_pair_gives_the_blend_equation) {
    const blend_case& c = GetParam();
    // Source (0.8, 0.4, 0.2, alpha 0.25) over (0.2, 0.6, 1.0); the back buffer has no alpha, so
    // DESTALPHA reads 1.
    const argb src = make_argb(64, 204, 102, 51), dst = make_argb(0, 51, 153, 255);
    // Alpha in d is 1 although the clear colour carries alpha 0. In "destalpha_zero" the source
    // must therefore come through whole; a back buffer that stored the 0 would give black.
    const float s[4] = {204 / 255.f, 102 / 255.f, 51 / 255.f, 64 / 255.f}, d[4] = {51 / 255.f, 153 / 255.f, 1, 1};
    dev->clear(clear_flag::target, dst, 1, 0);
    // An empty slot's texture reads as opaque white, so the alpha comes from the vertex colour.
    dev->set_stage_state(0, stage_state::alpha_arg1, ta::diffuse);
    dev->set_render_state(render_state::alpha_blend_enable, 1);
    dev->set_render_state(render_state::src_blend, c.src);
    dev->set_render_state(render_state::dest_blend, c.dst);
    rect(0, 0, W, H, src);
    rgb want{};
    // Pointers to the named fields let one loop fill all three channels.
    int* out[3] = {&want.r, &want.g, &want.b};
    // For "srcalpha_invsrcalpha", red is 204 * 64 / 255 + 51 * 191 / 255 = 51.2 + 38.2, which is
    // 89. For "one_one", blue adds up to 0.2 + 1.0 and is clamped to 255, as the frame buffer
    // does.
    for (int ch = 0; ch < 3; ++ch) *out[ch] = to255(s[ch] * factor(c.src, s, d, ch) + d[ch] * factor(c.dst, s, d, ch));
    EXPECT_TRUE(near(pixel(32, 32), want));
}

INSTANTIATE_TEST_SUITE_P(
    pairs, gfx_blend,
    ::testing::Values(blend_case{"srcalpha_invsrcalpha", blend::src_alpha, blend::inv_src_alpha},
                      blend_case{"srcalpha_one", blend::src_alpha, blend::one},
                      blend_case{"one_one", blend::one, blend::one},
                      blend_case{"one_invsrccolor", blend::one, blend::inv_src_color},
                      blend_case{"srccolor_destcolor", blend::src_color, blend::dest_color},
                      blend_case{"zero_srccolor", blend::zero, blend::src_color},
                      blend_case{"destcolor_zero", blend::dest_color, blend::zero},
                      blend_case{"zero_invsrccolor", blend::zero, blend::inv_src_color},
                      blend_case{"invdestcolor_one", blend::inv_dest_color, blend::one},
                      blend_case{"destalpha_zero", blend::dest_alpha, blend::zero},
                      blend_case{"one_zero", blend::one, blend::zero}),
    [](const auto& info) { return std::string(info.param.name); });

// A triangle that runs clockwise on screen: top-left, top-right, bottom-left.
void clockwise_triangle(device& d, bool transformed) {
    // Both branches cover the same pixels, (0, 0), (32, 0) and (0, 32) on a 64 x 64 target: one
    // through the transforms with +y up, one given directly in pixels with +y down. Callers turn
    // lighting off first, since the white comes from the vertex colour.
    if (transformed) {
        colour_vertex v[3] = {{-1, 1, 0.5f, 0xFFFFFFFF}, {0, 1, 0.5f, 0xFFFFFFFF}, {-1, 0, 0.5f, 0xFFFFFFFF}};
        d.set_fvf(fvf::xyz | fvf::diffuse);
        d.draw_primitive_up(primitive::triangle_list, 1, v, sizeof v[0]);
    } else {
        rhw_vertex v[3] = {{0, 0, 0.5f, 1, 0xFFFFFFFF}, {32, 0, 0.5f, 1, 0xFFFFFFFF}, {0, 32, 0.5f, 1, 0xFFFFFFFF}};
        d.set_fvf(fvf::xyzrhw | fvf::diffuse);
        d.draw_primitive_up(primitive::triangle_list, 1, v, sizeof v[0]);
    }
}

TEST_F(gfx_render, culling_clockwise_and_counter_clockwise) {
    dev->set_render_state(render_state::lighting, 0);
    // The same size as the back buffer, so the clip-space triangle falls on the same pixels in
    // both targets.
    auto rt = dev->create_texture(W, H, 1, format::a8r8g8b8, usage::render_target);
    ASSERT_TRUE(rt);
    // The cast gives both list elements the type texture*, without which the list's type cannot be
    // deduced. Running both targets matters because a device that renders one of them upside down
    // also reverses the winding there.
    for (texture* target : {static_cast<texture*>(nullptr), rt.get()}) {
        dev->set_render_target(target);
        for (bool transformed : {false, true}) {
            for (std::uint32_t mode : {cull::none, cull::cw, cull::ccw}) {
                dev->clear(clear_flag::target, 0xFF000000, 1, 0);
                dev->set_render_state(render_state::cull_mode, mode);
                clockwise_triangle(*dev, transformed);
                // The triangle is clockwise, so cull::cw is the one mode of the three that removes
                // it. Pixel (8, 8) is inside it, as 8 + 8 is less than 32.
                const bool drawn = mode != cull::cw;
                EXPECT_TRUE(near(dev->read_pixels(target).at(8, 8), drawn ? rgb{255, 255, 255} : rgb{0, 0, 0}, 0))
                    << "target " << (target ? "texture" : "back buffer") << " transformed " << transformed
                    << " mode " << mode;
            }
        }
    }
}

TEST_F(gfx_render, two_sided_zfail_shadow_volume_darkens_only_the_shadowed_floor) {
    // Floor: the left half at depth 0.5 (inside the volume), the right half at 0.1 (in front of it).
    dev->set_render_state(render_state::lighting, 0);
    // The stencil starts at 0, which the counting below depends on.
    dev->clear(clear_flag::target | clear_flag::zbuffer | clear_flag::stencil, 0xFF000000, 1, 0);
    rect(0, 0, 32, H, 0xFFFFFFFF, 0.5f);
    rect(32, 0, W, H, 0xFFFFFFFF, 0.1f);

    // The volume's front (clockwise) face at 0.2 and back (counter-clockwise) face at 0.8, over
    // the middle of the screen.
    using rs = render_state;
    // The volume may only count in the stencil. If it wrote depth, its front face at 0.2 would
    // change what the back face is tested against; if it wrote colour, it would be visible.
    dev->set_render_state(rs::z_write_enable, 0);
    dev->set_render_state(rs::color_write_enable, 0);
    // Both faces have to reach the stencil, so neither winding may be culled.
    dev->set_render_state(rs::cull_mode, cull::none);
    dev->set_render_state(rs::stencil_enable, 1);
    // With this on, clockwise triangles use the stencil_* states and counter-clockwise ones the
    // ccw_stencil_* states, so each face can count in its own direction.
    dev->set_render_state(rs::two_sided_stencil_mode, 1);
    dev->set_render_state(rs::stencil_func, cmp::always);
    // Over the right half both faces fail against the floor at 0.1: the front takes 0 down to 255
    // and the back brings it up to 0 again. This needs the wrapping decrement; one that stopped at
    // 0 would end at 1 and darken pixel (40, 32).
    dev->set_render_state(rs::stencil_zfail, stencil_op::decr);
    dev->set_render_state(rs::ccw_stencil_func, cmp::always);
    // Over the left half the front face at 0.2 passes against 0.5 and changes nothing, while the
    // back face at 0.8 fails and raises the count to 1.
    dev->set_render_state(rs::ccw_stencil_zfail, stencil_op::incr);
    const argb c = 0xFFFFFFFF;
    rhw_vertex front[4] = {{16, 16, 0.2f, 1, c}, {48, 16, 0.2f, 1, c}, {16, 48, 0.2f, 1, c}, {48, 48, 0.2f, 1, c}};
    // The second and third corners are swapped compared with front, which turns the strip
    // counter-clockwise.
    rhw_vertex back[4] = {{16, 16, 0.8f, 1, c}, {16, 48, 0.8f, 1, c}, {48, 16, 0.8f, 1, c}, {48, 48, 0.8f, 1, c}};
    dev->set_fvf(fvf::xyzrhw | fvf::diffuse);
    dev->draw_primitive_up(primitive::triangle_strip, 2, front, sizeof front[0]);
    dev->draw_primitive_up(primitive::triangle_strip, 2, back, sizeof back[0]);

    // Darken where the count is 1: the back face alone failed the depth test there. (Swapped face
    // sets would leave 255 there instead.)
    dev->set_render_state(rs::two_sided_stencil_mode, 0);
    dev->set_render_state(rs::color_write_enable, colour_write::all);
    // The darkening quad has to reach each pixel whatever the floor's depth, so that the stencil
    // alone decides.
    dev->set_render_state(rs::z_enable, 0);
    dev->set_render_state(rs::stencil_func, cmp::equal);
    dev->set_render_state(rs::stencil_ref, 1);
    dev->set_render_state(rs::stencil_zfail, stencil_op::keep);
    dev->set_render_state(rs::alpha_blend_enable, 1);
    // Zero and source colour multiply what is already there by the quad's colour: white floor
    // times 0x40 gives 64.
    dev->set_render_state(rs::src_blend, blend::zero);
    dev->set_render_state(rs::dest_blend, blend::src_color);
    rect(0, 0, W, H, 0xFF404040);

    image img = dev->read_pixels();
    EXPECT_TRUE(near(img.at(24, 32), {64, 64, 64}));    // in the volume, floor behind the front face
    EXPECT_TRUE(near(img.at(40, 32), {255, 255, 255})); // in the volume's outline, floor in front of it
    EXPECT_TRUE(near(img.at(8, 32), {255, 255, 255}));  // outside the volume
    EXPECT_TRUE(near(img.at(24, 8), {255, 255, 255}));
}

TEST_F(gfx_render, render_target_is_sampled_back_the_right_way_up) {
    auto rt = dev->create_texture(32, 32, 1, format::a8r8g8b8, usage::render_target);
    ASSERT_TRUE(rt);
    dev->set_render_target(rt.get());
    // Setting a target also sets the viewport to its full size, and going back to the back buffer
    // restores W. Without that, the rectangle below would be placed for the wrong size.
    EXPECT_EQ(dev->get_viewport().width, 32);
    EXPECT_EQ(dev->get_viewport().height, 32);
    dev->clear(clear_flag::target | clear_flag::zbuffer, 0xFFFF0000, 1, 0);
    rect(0, 0, 8, 8, 0xFF00FF00); // top-left corner of the target
    image direct = dev->read_pixels(rt.get());
    EXPECT_TRUE(near(direct.at(2, 2), {0, 255, 0}, 0));
    EXPECT_TRUE(near(direct.at(20, 20), {255, 0, 0}, 0));

    // The target is released before its texture is sampled, since OpenGL leaves reading from a
    // texture that is being drawn to undefined.
    dev->set_render_target(nullptr);
    EXPECT_EQ(dev->get_viewport().width, W);
    dev->clear(clear_flag::target | clear_flag::zbuffer, 0xFF000000, 1, 0);
    dev->set_texture(0, rt.get());
    // Stretches the 32 x 32 target to 64 x 64, so the green corner covers the first 16 pixels each
    // way and (40, 40) shows texel (20, 20). Sampled upside down, the green would be at the bottom
    // left and (4, 4) would be red.
    rhw_tex_vertex v[4] = {{0, 0, 0.5f, 1, 0xFFFFFFFF, 0, 0}, {W, 0, 0.5f, 1, 0xFFFFFFFF, 1, 0},
                           {0, H, 0.5f, 1, 0xFFFFFFFF, 0, 1}, {W, H, 0.5f, 1, 0xFFFFFFFF, 1, 1}};
    dev->set_fvf(fvf::xyzrhw | fvf::diffuse | fvf::tex1);
    dev->draw_primitive_up(primitive::triangle_strip, 2, v, sizeof v[0]);
    EXPECT_TRUE(near(pixel(4, 4), {0, 255, 0}, 0));
    EXPECT_TRUE(near(pixel(40, 40), {255, 0, 0}, 0));

    // Locking a render target gives what was drawn into it.
    locked_rect lr = rt->lock(0);
    ASSERT_TRUE(lr.bits);
    const auto* row = static_cast<const std::uint8_t*>(lr.bits);
    EXPECT_EQ(row[1], 255); // B, G, R, A of pixel (0, 0): green
    EXPECT_EQ(row[2], 0);
    rt->unlock(0);
}

// The normals need not have unit length; the test normalises them.
struct cube_case {
    const char* name;
    vec3 normal;
    cube_face face;
};

class gfx_cube : public gfx_render, public ::testing::WithParamInterface<cube_case> {};

TEST_P(gfx_cube, camera_space_reflection_picks_the_mirrored_face) {
    const cube_case& c = GetParam();
    auto cube = dev->create_cube_texture(1, 1, format::x8r8g8b8);
    ASSERT_TRUE(cube);
    // One distinct colour per face, indexed by the face's enum value, so a wrong face shows up as
    // a wrong colour and not just as a mismatch.
    const std::uint8_t colours[6][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255},
                                        {255, 255, 0, 255}, {0, 255, 255, 255}, {255, 0, 255, 255}};
    for (int f = 0; f < 6; ++f) cube->write_rgba(0, colours[f], cube_face(f));
    dev->set_texture(0, cube.get());
    // Shows the texture alone, without modulating it by a vertex colour, so the faces can be
    // compared exactly.
    dev->set_stage_state(0, stage_state::color_op, top::select_arg1);
    // The vertices have no texture coordinates; the stage makes them from the position and the
    // normal.
    dev->set_stage_state(0, stage_state::texcoord_index, tci::camera_space_reflection_vector);
    dev->set_render_state(render_state::lighting, 0);
    dev->set_render_state(render_state::cull_mode, cull::none);
    dev->clear(clear_flag::target | clear_flag::zbuffer, 0xFF000000, 1, 0);
    const vec3 n = host::normalize(c.normal);
    // A small quad keeps the view direction near +z over its whole area. It reaches 3.2 pixels
    // from the middle, enough to cover the pixel that is read.
    const float h = 0.1f, z = 0.5f;
    // The reflection is E - 2(E.N)N with E = (0, 0, 1). For "tilted_left", N is (-0.707, 0, 0.707)
    // and E.N is 0.707, so it gives (0, 0, 1) - (-1, 0, 1) = (1, 0, 0), the +x face. For
    // "edge_on", E.N is 0 and the view goes straight on to +z.
    lit_vertex v[4] = {{-h, h, z, n.x, n.y, n.z}, {h, h, z, n.x, n.y, n.z}, {-h, -h, z, n.x, n.y, n.z},
                       {h, -h, z, n.x, n.y, n.z}};
    dev->set_fvf(fvf::xyz | fvf::normal);
    dev->draw_primitive_up(primitive::triangle_strip, 2, v, sizeof v[0]);
    const auto& want = colours[int(c.face)];
    EXPECT_TRUE(near(pixel(32, 32), {want[0], want[1], want[2]}, 0));
}

// The eye looks along +z here (identity view and projection), so a surface facing it mirrors the
// view back to -z; tilted normals swing the reflection onto the side faces.
INSTANTIATE_TEST_SUITE_P(faces, gfx_cube,
                         ::testing::Values(cube_case{"facing", {0, 0, 1}, cube_face::negative_z},
                                           cube_case{"tilted_left", {-1, 0, 1}, cube_face::positive_x},
                                           cube_case{"tilted_right", {1, 0, 1}, cube_face::negative_x},
                                           cube_case{"tilted_down", {0, -1, 1}, cube_face::positive_y},
                                           cube_case{"tilted_up", {0, 1, 1}, cube_face::negative_y},
                                           cube_case{"edge_on", {1, 0, 0}, cube_face::positive_z}),
                         [](const auto& info) { return std::string(info.param.name); });

// in is also R, G, B, A, at eight bits a channel, before the format drops its low bits.
struct quant_case {
    const char* name;
    format f;
    std::uint8_t in[4];
    std::uint8_t out[4]; // R, G, B, A after the round trip
};

class gfx_quantise : public gfx_render, public ::testing::WithParamInterface<quant_case> {};

TEST_P(gfx_quantise, sixteen_bit_texture_keeps_only_its_bits) {
    const quant_case& c = GetParam();
    auto t = dev->create_texture(1, 1, 1, c.f);
    ASSERT_TRUE(t);
    t->write_rgba(0, c.in);
    // Drawn unblended into a target with alpha, so the sampled alpha is what lands.
    auto rt = dev->create_texture(8, 8, 1, format::a8r8g8b8, usage::render_target);
    ASSERT_TRUE(rt);
    dev->set_render_target(rt.get());
    // Starts with alpha 0, so an alpha of 255 read back below can only have come from the texture.
    dev->clear(clear_flag::target, 0x00000000, 1, 0);
    dev->set_texture(0, t.get());
    rhw_tex_vertex v[4] = {{0, 0, 0.5f, 1, 0xFFFFFFFF, 0, 0}, {8, 0, 0.5f, 1, 0xFFFFFFFF, 1, 0},
                           {0, 8, 0.5f, 1, 0xFFFFFFFF, 0, 1}, {8, 8, 0.5f, 1, 0xFFFFFFFF, 1, 1}};
    dev->set_fvf(fvf::xyzrhw | fvf::diffuse | fvf::tex1);
    dev->draw_primitive_up(primitive::triangle_strip, 2, v, sizeof v[0]);
    const argb p = dev->read_pixels(rt.get()).at(4, 4);
    // Compared channel by channel because near() leaves alpha out.
    EXPECT_NEAR(int(p >> 16 & 0xFF), c.out[0], 1);
    EXPECT_NEAR(int(p >> 8 & 0xFF), c.out[1], 1);
    EXPECT_NEAR(int(p & 0xFF), c.out[2], 1);
    EXPECT_NEAR(int(p >> 24), c.out[3], 1);
}

// The expected values drop the low bits and scale back up. In five bits 200 becomes 25, and 25 *
// 255 / 31 is 206; in six bits 100 becomes 25, and 25 * 255 / 63 is 101; in four bits 127 becomes
// 7, and 7 * 17 is 119. One alpha bit turns 127 into 0 and 128 into 255. Formats without alpha
// read as 255.
INSTANTIATE_TEST_SUITE_P(
    formats, gfx_quantise,
    ::testing::Values(quant_case{"a1r5g5b5_alpha_127_cuts", format::a1r5g5b5, {200, 100, 50, 127}, {206, 99, 49, 0}},
                      quant_case{"a1r5g5b5_alpha_128_keeps", format::a1r5g5b5, {200, 100, 50, 128}, {206, 99, 49, 255}},
                      quant_case{"a4r4g4b4", format::a4r4g4b4, {200, 100, 50, 127}, {204, 102, 51, 119}},
                      quant_case{"r5g6b5", format::r5g6b5, {200, 100, 50, 10}, {206, 101, 49, 255}},
                      quant_case{"x8r8g8b8_ignores_alpha", format::x8r8g8b8, {200, 100, 50, 10}, {200, 100, 50, 255}}),
    [](const auto& info) { return std::string(info.param.name); });

class gfx_texels : public gfx_render, public ::testing::WithParamInterface<format> {};
// Looked up by parameter index, so the order has to stay the same as in the Values list of the
// gfx_texels suite.
const char* const format_names[] = {"a8r8g8b8", "x8r8g8b8", "r5g6b5", "x1r5g5b5", "a1r5g5b5", "a4r4g4b4"};

// GL keeps the only copy of a texture, so a lock reads the level back: every level and cube face
// must come back byte for byte as written, odd row lengths included. Bits a format keeps no value
// in (the X of x8r8g8b8 and x1r5g5b5) are written set, as the conversions write them.
TEST_P(gfx_texels, every_level_and_face_locks_to_the_texels_written_into_it) {
    const format f = GetParam();
    const std::size_t bpp = std::size_t(bytes_per_pixel(f));
    std::vector<std::unique_ptr<texture>> textures;
    // Zero levels asks for the full chain, each size halved and rounded down but at least 1. In a
    // 16-bit format the 3 x 1 level has a 6-byte row, which OpenGL's default row alignment of 4
    // would pad to 8.
    textures.push_back(dev->create_texture(12, 5, 0, f)); // 12 x 5, 6 x 2, 3 x 1, 1 x 1
    textures.push_back(dev->create_cube_texture(4, 0, f));
    // A fixed seed makes each run write the same bytes.
    std::uint32_t seed = 1;
    std::vector<std::vector<std::uint8_t>> written;
    for (const auto& t : textures) {
        ASSERT_TRUE(t);
        // The reading loops below go through textures, faces and levels in this same order, which
        // is how next finds the matching entry in written. All levels are written before the first
        // is read, so a write that landed on another level or face shows up too.
        for (int face = 0; face < (t->is_cube() ? 6 : 1); ++face)
            for (int l = 0; l < t->levels(); ++l) {
                std::vector<std::uint8_t> texels(std::size_t(t->width(l) * t->height(l)) * bpp);
                for (std::size_t i = 0; i < texels.size(); ++i) {
                    // Unsigned overflow wraps by definition. The top byte is taken because the low
                    // bits of such a generator repeat after few steps.
                    seed = seed * 1664525u + 1013904223u;
                    texels[i] = std::uint8_t(seed >> 24);
                    // The unused channel is the last byte of each four-byte texel.
                    if (f == format::x8r8g8b8 && i % 4 == 3) texels[i] = 0xFF;
                    // Texels are stored low byte first, so the unused bit is the top bit of each
                    // second byte.
                    if (f == format::x1r5g5b5 && i % 2 == 1) texels[i] |= 0x80;
                }
                t->write_texels(l, texels.data(), cube_face(face));
                written.push_back(std::move(texels));
            }
    }
    std::size_t next = 0;
    for (const auto& t : textures)
        for (int face = 0; face < (t->is_cube() ? 6 : 1); ++face)
            for (int l = 0; l < t->levels(); ++l) {
                const std::vector<std::uint8_t>& want = written[next++];
                const locked_rect lr = t->lock(l, cube_face(face));
                ASSERT_TRUE(lr.bits);
                const std::size_t row = std::size_t(t->width(l)) * bpp;
                std::vector<std::uint8_t> got;
                for (int y = 0; y < t->height(l); ++y) {
                    // Rows in the locked memory are pitch bytes apart, which may be more than the
                    // texels take. Just the row's own bytes are collected, so got is packed like
                    // want.
                    const auto* bits = static_cast<const std::uint8_t*>(lr.bits) + std::size_t(y * lr.pitch);
                    got.insert(got.end(), bits, bits + row);
                }
                t->unlock(l, cube_face(face));
                EXPECT_EQ(got, want) << (t->is_cube() ? "cube face " : "face ") << face << " level " << l;
            }
}

INSTANTIATE_TEST_SUITE_P(formats, gfx_texels,
                         ::testing::Values(format::a8r8g8b8, format::x8r8g8b8, format::r5g6b5, format::x1r5g5b5,
                                           format::a1r5g5b5, format::a4r4g4b4),
                         [](const auto& info) { return std::string(format_names[info.index]); });

// A locked level is a copy of its own until unlocked: a second lock and the mips made meanwhile
// see its edits, and GL has them once it is unlocked.
TEST_F(gfx_render, a_locked_level_keeps_its_edits_and_gl_takes_them_on_unlock) {
    // Two levels: 2 x 2 and the single texel that generate_mips() makes from it.
    auto t = dev->create_texture(2, 2, 2, format::a8r8g8b8);
    ASSERT_TRUE(t);
    std::uint8_t grey[16];
    std::fill(std::begin(grey), std::end(grey), std::uint8_t(0x40));
    t->write_rgba(0, grey);
    auto* first = static_cast<std::uint8_t*>(t->lock(0).bits);
    ASSERT_TRUE(first);
    // Sets all four bytes of the texel, so the checks do not depend on the channel order.
    std::fill(first, first + 4, std::uint8_t(0xC0)); // texel (0, 0)
    // Locks level 0 again while the first lock is still open. The single unlock(0) after the mip
    // check ends both.
    const auto* again = static_cast<const std::uint8_t*>(t->lock(0).bits);
    ASSERT_TRUE(again);
    EXPECT_EQ(again[0], 0xC0);
    t->generate_mips();
    const auto* mip = static_cast<const std::uint8_t*>(t->lock(1).bits);
    ASSERT_TRUE(mip);
    // The edited texel and three grey ones average to (192 + 192 + 2) / 4 = 96. Mips made from
    // what was written before the lock would give 64.
    EXPECT_EQ(mip[0], (0xC0 + 3 * 0x40 + 2) / 4);
    t->unlock(1);
    t->unlock(0);
    // This lock comes after the unlock, so it shows what was handed over to GL. Byte 4 starts
    // texel (1, 0), which was not edited.
    const auto* back = static_cast<const std::uint8_t*>(t->lock(0).bits);
    ASSERT_TRUE(back);
    EXPECT_EQ(back[0], 0xC0);
    EXPECT_EQ(back[4], 0x40);
    t->unlock(0);
}

TEST_F(gfx_render, indexed_draws_from_buffers_with_16_and_32_bit_indices) {
    auto vb = dev->create_vertex_buffer(8 * sizeof(rhw_vertex), fvf::xyzrhw | fvf::diffuse);
    ASSERT_TRUE(vb);
    auto* v = static_cast<rhw_vertex*>(vb->lock());
    ASSERT_TRUE(v);
    // Two quads: left half red, right half blue.
    const rhw_vertex q[8] = {{0, 0, 0.5f, 1, 0xFFFF0000},  {32, 0, 0.5f, 1, 0xFFFF0000},
                             {0, H, 0.5f, 1, 0xFFFF0000},  {32, H, 0.5f, 1, 0xFFFF0000},
                             {32, 0, 0.5f, 1, 0xFF0000FF}, {W, 0, 0.5f, 1, 0xFF0000FF},
                             {32, H, 0.5f, 1, 0xFF0000FF}, {W, H, 0.5f, 1, 0xFF0000FF}};
    std::copy(q, q + 8, v);
    vb->unlock();
    // The buffer holds 8 * 20 = 160 bytes, so a range of 1000 bytes does not fit and the lock
    // gives null.
    EXPECT_EQ(vb->lock(0, 1000), nullptr); // past the end
    for (index_format f : {index_format::u16, index_format::u32}) {
        const std::size_t isize = f == index_format::u16 ? 2 : 4;
        auto ib = dev->create_index_buffer(6 * isize, f);
        ASSERT_TRUE(ib);
        void* p = ib->lock();
        // Both triangles, top-left, top-right, bottom-left and bottom-left, top-right,
        // bottom-right, run clockwise, so the default cull mode keeps them.
        const std::uint32_t idx[6] = {0, 1, 2, 2, 1, 3};
        for (int i = 0; i < 6; ++i) {
            if (isize == 2) static_cast<std::uint16_t*>(p)[i] = std::uint16_t(idx[i]);
            else static_cast<std::uint32_t*>(p)[i] = idx[i];
        }
        ib->unlock();
        dev->clear(clear_flag::target, 0xFF000000, 1, 0);
        dev->set_fvf(fvf::xyzrhw | fvf::diffuse);
        dev->set_stream_source(vb.get(), 0, sizeof(rhw_vertex));
        dev->set_indices(ib.get());
        dev->draw_indexed_primitive(primitive::triangle_list, 0, 0, 4, 0, 2); // left quad
        // The base vertex is added to each index, so index 0 fetches vertex 4 and the same six
        // indices draw the blue quad.
        dev->draw_indexed_primitive(primitive::triangle_list, 4, 0, 4, 0, 2); // right quad via base vertex
        EXPECT_TRUE(near(pixel(10, 30), {255, 0, 0}, 0));
        EXPECT_TRUE(near(pixel(50, 30), {0, 0, 255}, 0));
        // The index buffer is destroyed at the end of this pass, so the device must not keep
        // pointing at it.
        dev->set_indices(nullptr);
    }

    // An index past the vertices (as a damaged model could hold) drops the draw.
    auto bad = dev->create_index_buffer(6 * 2, index_format::u16);
    auto* p = static_cast<std::uint16_t*>(bad->lock());
    // 60000 fits in 16 bits but is far past the eight vertices, and it sits in the second
    // triangle.
    const std::uint16_t idx[6] = {0, 1, 2, 2, 1, 60000};
    std::copy(idx, idx + 6, p);
    bad->unlock();
    dev->clear(clear_flag::target, 0xFF000000, 1, 0);
    dev->set_indices(bad.get());
    // The whole draw is dropped, not just the triangle with the bad index: pixel (10, 30) belongs
    // to the first triangle and still stays black.
    dev->draw_indexed_primitive(primitive::triangle_list, 0, 0, 4, 0, 2);
    // One primitive uses indices 0 to 2 alone. The range check covers the indices a draw uses and
    // not the whole buffer, so this one is drawn.
    dev->draw_indexed_primitive(primitive::triangle_list, 4, 0, 4, 0, 1); // its first triangle is fine
    EXPECT_TRUE(near(pixel(10, 30), {0, 0, 0}, 0));
    EXPECT_TRUE(near(pixel(36, 4), {0, 0, 255}, 0));
    const rhw_vertex up[3] = {q[0], q[1], q[2]};
    // Starts at idx + 3, so the indices are 2, 1 and 60000 against three vertices in caller
    // memory. The same check has to hold when no buffer is bound.
    dev->draw_indexed_primitive_up(primitive::triangle_list, 0, 3, 1, idx + 3, index_format::u16, up, sizeof up[0]);
    EXPECT_TRUE(near(pixel(4, 4), {0, 0, 0}, 0));
}

TEST_F(gfx_render, caller_program_draws_with_the_constant_registers) {
    // The device fills the uniform array gfx_c from its constant registers, and attribute location
    // 0 carries the position. Both names and numbers have to match what the device uses.
    const char* vs = "#version 330 core\n"
                     "layout(location = 0) in vec4 a_position;\n"
                     "uniform vec4 gfx_c[256];\n"
                     "void main() { gl_Position = vec4(a_position.xyz, 1.0); }\n";
    const char* fs = "#version 330 core\n"
                     "uniform vec4 gfx_c[256];\n"
                     "out vec4 o;\n"
                     "void main() { o = gfx_c[9]; }\n";
    // Compile errors are not looked at here; a shader that did not compile makes the link fail,
    // which the check of GL_LINK_STATUS catches.
    auto shader = [](GLenum kind, const char* src) {
        GLuint s = glCreateShader(kind);
        glShaderSource(s, 1, &src, nullptr);
        glCompileShader(s);
        return s;
    };
    GLuint prog = glCreateProgram();
    GLuint a = shader(GL_VERTEX_SHADER, vs), b = shader(GL_FRAGMENT_SHADER, fs);
    glAttachShader(prog, a);
    glAttachShader(prog, b);
    glLinkProgram(prog);
    // Deleting an attached shader only marks it, and it lives on until the program is gone.
    glDeleteShader(a);
    glDeleteShader(b);
    GLint ok = 0;
    glGetProgramiv(prog, GL_LINK_STATUS, &ok);
    ASSERT_TRUE(ok);

    const float c9[4] = {0.0f, 0.5f, 1.0f, 1.0f};
    // Sets one four-float register. It is set as a vertex constant, but the fragment shader reads
    // it, so the registers have to reach the program as a whole.
    dev->set_vertex_constants(9, c9, 1);
    EXPECT_FLOAT_EQ(dev->vertex_constant(9).y, 0.5f);
    dev->clear(clear_flag::target | clear_flag::zbuffer, 0xFF000000, 1, 0);
    // Taken before the program and the cull mode change, so restoring it has to undo both.
    const device_state saved = dev->save_state();
    dev->set_program(prog);
    dev->set_render_state(render_state::cull_mode, cull::none);
    lit_quad(*dev, 0.5f);
    // 0.5 * 255 is 127.5, which may land as 127 or 128; the default tolerance allows either.
    EXPECT_TRUE(near(pixel(32, 32), {0, 128, 255}));

    // Restoring the saved state brings back the fixed-function program and the states.
    dev->restore_state(saved);
    EXPECT_EQ(dev->program(), 0u);
    EXPECT_EQ(dev->get_render_state(render_state::cull_mode), cull::ccw);
    dev->set_render_state(render_state::lighting, 0);
    rect(0, 0, W, H, 0xFFFF0000);
    EXPECT_TRUE(near(pixel(32, 32), {255, 0, 0}, 0));
    // Deleted once the device has gone back to its own program.
    glDeleteProgram(prog);
}

TEST_F(gfx_render, depth_test_and_bias) {
    dev->set_render_state(render_state::lighting, 0);
    dev->clear(clear_flag::target | clear_flag::zbuffer, 0xFF000000, 1, 0);
    rect(0, 0, W, H, 0xFFFF0000, 0.5f);
    rect(0, 0, W, H, 0xFF00FF00, 0.6f); // behind: rejected by LESSEQUAL
    EXPECT_TRUE(near(pixel(32, 32), {255, 0, 0}, 0));
    rect(0, 0, W, H, 0xFF0000FF, 0.5f); // equal depth passes LESSEQUAL
    EXPECT_TRUE(near(pixel(32, 32), {0, 0, 255}, 0));
    // The quad's depth becomes 0.51, behind the 0.5 already stored, so it is rejected and the
    // stored depth stays 0.5 for the next draw.
    dev->set_render_state_float(render_state::depth_bias, 0.01f);
    rect(0, 0, W, H, 0xFFFFFFFF, 0.5f); // pushed behind by the bias
    EXPECT_TRUE(near(pixel(32, 32), {0, 0, 255}, 0));
    dev->set_render_state_float(render_state::depth_bias, -0.01f);
    // 0.505 - 0.01 is 0.495, which passes against 0.5; without the bias this quad would be
    // rejected.
    rect(0, 0, W, H, 0xFFFFFFFF, 0.505f); // pulled in front
    EXPECT_TRUE(near(pixel(32, 32), {255, 255, 255}, 0));
}

TEST_F(gfx_render, texture_stages_modulate_select_add_and_disable) {
    auto t = dev->create_texture(1, 1, 1, format::a8r8g8b8);
    const std::uint8_t px[4] = {128, 64, 255, 255};
    t->write_rgba(0, px);
    dev->set_texture(0, t.get());
    // Differs from the texel in green and blue, so texture and diffuse can be told apart: the
    // texel is (128, 64, 255) and this is (128, 255, 64).
    const argb diffuse = 0xFF80FF40;
    rhw_tex_vertex v[4] = {{0, 0, 0.5f, 1, diffuse, 0, 0}, {W, 0, 0.5f, 1, diffuse, 1, 0},
                           {0, H, 0.5f, 1, diffuse, 0, 1}, {W, H, 0.5f, 1, diffuse, 1, 1}};
    // Modulate gives 128 * 128 / 255 = 64 in red and 64 in the others. Add goes past 255 in all
    // three channels and is clamped. Disabling stage 0 passes the diffuse colour through.
    struct stage_case {
        std::uint32_t op, arg1, arg2;
        bool texture;
        rgb want;
    } cases[] = {
        {top::modulate, ta::texture, ta::diffuse, true, {64, 64, 64}},
        {top::select_arg1, ta::texture, ta::diffuse, true, {128, 64, 255}},
        {top::select_arg2, ta::texture, ta::diffuse, true, {128, 255, 64}},
        {top::add, ta::texture, ta::diffuse, true, {255, 255, 255}},
        {top::disable, ta::texture, ta::diffuse, true, {128, 255, 64}},
        {top::modulate, ta::texture, ta::diffuse, false, {128, 255, 64}}, // empty slot reads white
    };
    for (const auto& c : cases) {
        dev->set_texture(0, c.texture ? t.get() : nullptr);
        dev->set_stage_state(0, stage_state::color_op, c.op);
        dev->set_stage_state(0, stage_state::color_arg1, c.arg1);
        dev->set_stage_state(0, stage_state::color_arg2, c.arg2);
        dev->clear(clear_flag::target, 0xFF000000, 1, 0);
        dev->set_fvf(fvf::xyzrhw | fvf::diffuse | fvf::tex1);
        dev->draw_primitive_up(primitive::triangle_strip, 2, v, sizeof v[0]);
        EXPECT_TRUE(near(pixel(32, 32), c.want)) << "op " << c.op << " texture " << c.texture;
    }
    // Stage 1 adds the texture again on top of stage 0's modulate.
    dev->set_texture(0, t.get());
    // The loop's last case left slot 0 empty, so both slots are bound here before the two-stage
    // draw.
    dev->set_texture(1, t.get());
    dev->set_stage_state(0, stage_state::color_op, top::modulate);
    dev->set_stage_state(0, stage_state::color_arg1, ta::texture);
    dev->set_stage_state(0, stage_state::color_arg2, ta::diffuse);
    dev->set_stage_state(1, stage_state::color_op, top::add);
    dev->set_stage_state(1, stage_state::color_arg1, ta::texture);
    dev->set_stage_state(1, stage_state::color_arg2, ta::current);
    // The vertices carry a single coordinate set, so stage 1 has to share set 0.
    dev->set_stage_state(1, stage_state::texcoord_index, 0);
    dev->draw_primitive_up(primitive::triangle_strip, 2, v, sizeof v[0]);
    // Stage 0 gives (64, 64, 64), and adding the texel gives (192, 128, 319), with blue clamped to
    // 255.
    EXPECT_TRUE(near(pixel(32, 32), {192, 128, 255}));
}

TEST_F(gfx_render, presentation_scales_the_back_buffer_into_the_window) {
    // A 128 x 128 window around the 64 x 64 frame, so each frame pixel covers two by two window
    // pixels.
    open(2 * W, 2 * H);
    dev->clear(clear_flag::target, 0xFF000000, 1, 0);
    rect(0, 0, W / 2, H / 2, 0xFFFF0000);  // top-left red
    rect(W / 2, H / 2, W, H, 0xFF0000FF);  // bottom-right blue
    dev->present();
    // Read the window's own framebuffer (bottom row first in GL).
    std::vector<std::uint32_t> px(std::size_t(4 * W * H));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // This format and type pack each pixel as 0xAARRGGBB in a 32-bit integer, the same layout as
    // argb, so near() can take it directly.
    glReadPixels(0, 0, 2 * W, 2 * H, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, px.data());
    // Turns a row counted from the top into GL's row from the bottom: window row 20 is row 107 of
    // 128.
    auto at = [&](int x, int y) { return px[std::size_t((2 * H - 1 - y) * 2 * W + x)]; };
    EXPECT_TRUE(near(at(20, 20), {255, 0, 0}, 0));      // window top-left
    EXPECT_TRUE(near(at(100, 100), {0, 0, 255}, 0));   // window bottom-right
    EXPECT_TRUE(near(at(100, 20), {0, 0, 0}, 0));
    EXPECT_TRUE(near(at(56, 56), {255, 0, 0}, 0));     // the red quarter reaches toward the window's middle
}

// The window's own framebuffer as presented, top row first.
struct presented {
    int width = 0, height = 0;
    std::vector<std::uint32_t> px;
    // Flips the row because px holds the bottom row first, as glReadPixels delivers it.
    // Coordinates are not range-checked.
    argb at(int x, int y) const { return px[std::size_t((height - 1 - y) * width + x)]; }
};

presented read_window(int width, int height) {
    presented p{width, height, std::vector<std::uint32_t>(std::size_t(width) * std::size_t(height))};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Pixels are four bytes wide, so with this alignment rows have no padding and the buffer's
    // size is exact.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, p.px.data());
    return p;
}

// Plain arithmetic, so it needs neither window nor device.
TEST(gfx_fit_frame, keeps_the_frames_shape_centred_in_any_window) {
    struct row {
        int frame_w, frame_h, window_w, window_h;
        presented_area want;
    };
    // The frame is scaled to touch the window on one axis and the rest is halved: 1280 wide gives
    // 1280 * 480 / 640 = 960 high, leaving (1024 - 960) / 2 = 32 above. In the 100 x 1000 window
    // 925 rows are spare, and 462 go above. An empty window gives an empty area.
    const row rows[] = {
        {640, 480, 640, 480, {0, 0, 640, 480}},
        {640, 480, 1280, 1024, {0, 32, 1280, 960}},    // 5:4 display: bars above and below
        {640, 480, 1920, 1080, {240, 0, 1440, 1080}},  // 16:9 display: bars left and right
        {640, 480, 1281, 480, {320, 0, 640, 480}},     // an odd spare pixel goes to the right-hand bar
        {640, 480, 100, 1000, {0, 462, 100, 75}},
        {640, 480, 7680, 4320, {960, 0, 5760, 4320}}, // cross products past 2^31
        {640, 480, 0, 0, {0, 0, 0, 0}},
    };
    for (const row& r : rows) {
        const presented_area a = fit_frame(r.frame_w, r.frame_h, r.window_w, r.window_h);
        EXPECT_EQ(a.x, r.want.x) << r.window_w << " x " << r.window_h;
        EXPECT_EQ(a.y, r.want.y) << r.window_w << " x " << r.window_h;
        EXPECT_EQ(a.width, r.want.width) << r.window_w << " x " << r.window_h;
        EXPECT_EQ(a.height, r.want.height) << r.window_w << " x " << r.window_h;
    }
}

// A 640 x 480 frame presented into a 5:4 window, a wide one, a tall one, and each of them made
// narrower keeps its 4:3 picture, centred between black bars; reading the frame back stays at 640 x 480.
TEST_F(gfx_render, presentation_keeps_the_frames_shape_with_black_bars) {
    struct shape {
        int width, height;
    };
    const shape shapes[] = {{1280, 1024}, {1600, 900}, {480, 900}};
    for (const shape& window : shapes) {
        open(window.width, window.height, {}, 640, 480);
        // open() reports failure through ASSERT, which returns from open() alone, so without this
        // the loop would go on with no device.
        if (HasFatalFailure()) return;
        // The device's colour write mask must not reach the bars.
        dev->set_render_state(render_state::color_write_enable, 1); // red only
        // Then the window made narrower (the offscreen driver's surface keeps its first size, so only
        // smaller shapes can be read back): 960 x 1024, 1200 x 900 (4:3, no bars), 360 x 900.
        for (const shape& now : {window, shape{window.width * 3 / 4, window.height}}) {
            SDL_SetWindowSize(win->native(), now.width, now.height);
            int w = 0, h = 0;
            SDL_GL_GetDrawableSize(win->native(), &w, &h);
            // The drawable may differ from the size asked for, and the sizes expected below hold
            // only if it does not.
            ASSERT_EQ(w, now.width);
            ASSERT_EQ(h, now.height);
            // Something in each window pixel first, so that bars left unpainted would show.
            GLint device_target = 0;
            // The raw GL calls below go round the device, so the draw framebuffer it had bound is
            // noted and put back afterwards.
            glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &device_target);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            // A red-only mask left over from an earlier draw would keep the green out.
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            // Green is neither the picture's white nor the bars' black, so an unpainted pixel is
            // not taken for either.
            glClearColor(0, 1, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(device_target));
            // The clear has to ignore the red-only mask. If it kept to the mask, the frame would
            // not turn white and the search below would find no picture.
            dev->clear(clear_flag::target, 0xFFFFFFFF, 1, 0);
            rect(0, 0, 1, 1, 0xFFFFFFFF); // a draw, so that the red-only mask is what GL holds
            dev->present();
            const presented got = read_window(w, h);
            // The picture: the white run through the middle row and column.
            int left = w, right = -1, top = h, bottom = -1;
            for (int x = 0; x < w; ++x)
                if ((got.at(x, h / 2) & 0xFFFFFF) == 0xFFFFFF) left = std::min(left, x), right = std::max(right, x);
            for (int y = 0; y < h; ++y)
                if ((got.at(w / 2, y) & 0xFFFFFF) == 0xFFFFFF) top = std::min(top, y), bottom = std::max(bottom, y);
            // With no white pixel found, left is still w and right is -1, so pw comes out as -w
            // and the ASSERT_GT below stops the test.
            const int pw = right - left + 1, ph = bottom - top + 1;
            SCOPED_TRACE(testing::Message() << w << " x " << h << ": picture " << pw << " x " << ph << " at " << left
                                            << ", " << top);
            ASSERT_GT(pw, 0);
            ASSERT_GT(ph, 0);
            EXPECT_TRUE(pw == w || ph == h); // it fills the window one way
            // The tolerance allows the height to be one pixel off even in the smallest picture,
            // 360 x 270: 360 / 271 is 1.3284.
            EXPECT_NEAR(double(pw) / ph, 4.0 / 3.0, 0.005);
            // Compares the width of the left bar with that of the right one; an odd number of
            // spare pixels leaves them one apart.
            EXPECT_LE(std::abs(left - (w - right - 1)), 1); // centred
            EXPECT_LE(std::abs(top - (h - bottom - 1)), 1);
            // Everything outside it is black.
            int not_black = 0;
            // Counts the wrong pixels and reports them once, rather than one failure for each.
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const bool inside = x >= left && x <= right && y >= top && y <= bottom;
                    if (!inside && (got.at(x, y) & 0xFFFFFF) != 0) ++not_black;
                }
            EXPECT_EQ(not_black, 0);
        }
        const image frame = dev->read_pixels();
        EXPECT_EQ(frame.width, 640);
        EXPECT_EQ(frame.height, 480);
    }
}

TEST_F(gfx_render, reset_rebuilds_the_back_buffer) {
    present_params p;
    p.width = 32;
    p.height = 16;
    p.depth = depth_stencil::d16;
    // Reading back has to resolve the samples to one colour a pixel. The rectangle's edges lie on
    // pixel borders, so the colours stay exact.
    p.multisample = 4;
    // Changes size, depth format and sample count on the device already made in SetUp, and the
    // viewport has to follow the new size.
    ASSERT_TRUE(dev->reset(p));
    EXPECT_EQ(dev->get_viewport().width, 32);
    dev->clear(clear_flag::target | clear_flag::zbuffer, 0xFF00FF00, 1, 0);
    rect(0, 0, 16, 16, 0xFFFF0000);
    image img = dev->read_pixels();
    ASSERT_EQ(img.width, 32);
    ASSERT_EQ(img.height, 16);
    EXPECT_TRUE(near(img.at(4, 4), {255, 0, 0}, 0));
    EXPECT_TRUE(near(img.at(28, 4), {0, 255, 0}, 0));
}

TEST_F(gfx_render, skinned_vertex_format_draws_its_position_and_texture) {
    // 0x811A: position, two weights, four index bytes, normal, one coordinate set: 44 bytes.
    struct skinned {
        float x, y, z, w0, w1;
        std::uint8_t idx[4];
        float nx, ny, nz, u, v;
    };
    // The vertices are drawn with sizeof as the stride, so padding in the struct would shift each
    // vertex after the first. 20 + 4 + 20 bytes make 44.
    static_assert(sizeof(skinned) == 44);
    // The device's own reading of the format has to agree with the struct's size.
    ASSERT_EQ(layout_of(0x811A).stride, 44);
    auto t = dev->create_texture(1, 1, 1, format::a8r8g8b8);
    const std::uint8_t px[4] = {10, 200, 30, 255};
    t->write_rgba(0, px);
    dev->set_texture(0, t.get());
    dev->set_render_state(render_state::lighting, 0);
    dev->set_render_state(render_state::cull_mode, cull::none);
    // Weights and indices are filled in but must not move anything: the positions still span the
    // whole screen. Reading the normal or the coordinates from a wrong offset is what the non-zero
    // index bytes help to show.
    skinned v[4] = {{-1, 1, 0.5f, 1, 0, {1, 2, 3, 4}, 0, 0, 1, 0, 0}, {1, 1, 0.5f, 1, 0, {1, 2, 3, 4}, 0, 0, 1, 1, 0},
                    {-1, -1, 0.5f, 1, 0, {1, 2, 3, 4}, 0, 0, 1, 0, 1}, {1, -1, 0.5f, 1, 0, {1, 2, 3, 4}, 0, 0, 1, 1, 1}};
    dev->clear(clear_flag::target | clear_flag::zbuffer, 0xFF000000, 1, 0);
    dev->set_fvf(0x811A);
    dev->draw_primitive_up(primitive::triangle_strip, 2, v, sizeof v[0]);
    // The format has no vertex colour, so the texel comes through unchanged only if the missing
    // colour counts as white.
    EXPECT_TRUE(near(pixel(32, 32), {10, 200, 30}, 0));
}

} // namespace
