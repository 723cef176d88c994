/*
 * Checks how sprites are batched, placed and drawn, mostly by reading back the draw calls they
 * cause. A recording device keeps for each call its arguments, its vertex bytes and the device
 * state of that moment, so a test can see the texture and blending a draw really had even after
 * the state was put back. Items wait between begin and end, which is why a render state set after
 * an item can still reach it, and why a change of texture or a nested batch splits the draws. The
 * last test runs the same path on a real GL device and checks the pixels.
 */
#include "host/sprite.h"

#include "host/gfx/recording.h"
#include "support/gl_target.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

using namespace host;
namespace gfx = host::gfx;
using rs = gfx::render_state;

// Has to match byte for byte what the sprite hands to the draw: 16 bytes of position with rhw, 4
// of colour and 8 of texture coordinates, 28 in all. A field added or moved on one side only would
// shift everything read after it.
struct vertex {
    float x, y, z, rhw;
    std::uint32_t colour;
    float u, v;
};

std::vector<vertex> vertices_of(const gfx::record& r)
{
    // The record holds raw bytes, so they are copied into real vertices instead of being cast in
    // place. One rectangle is 6 vertices, or 168 bytes; a trailing part of a vertex would be
    // dropped by the division.
    std::vector<vertex> out(r.data.size() / sizeof(vertex));
    std::memcpy(out.data(), r.data.data(), out.size() * sizeof(vertex));
    return out;
}

// Gives 0 when no texture was bound. The record keeps a pointer, so the textures must still be
// alive when a test asks.
std::uint32_t texture_at_draw(const gfx::record* r)
{
    const gfx::texture* t = r->state->textures[0];
    return t ? t->id() : 0;
}

// Reads the state captured with the draw, not the device's present one, which the sprite has
// restored by the time the tests look.
std::uint32_t state_at_draw(const gfx::record* r, rs s) { return r->state->render[std::size_t(s)]; }

TEST(sprite, nested_batch_draws_its_items_in_order_and_leaves_the_outer_batch_open)
{
    gfx::recording_device dev;
    auto a = dev.create_texture(8, 8, 1, gfx::format::a8r8g8b8);
    auto b = dev.create_texture(8, 8, 1, gfx::format::a8r8g8b8);
    auto c = dev.create_texture(8, 8, 1, gfx::format::a8r8g8b8);
    sprite s(dev);
    s.begin(true);
    s.draw(a.get(), {0, 0, 8, 8}, {}, {}, 0xFFFFFFFF);
    s.begin(false); // as a text drawn in the middle of a batch does
    s.draw(b.get(), {0, 0, 8, 8}, {}, {}, 0xFFFFFFFF);
    s.end();
    // Batches nest: the first end closes only the inner one.
    EXPECT_TRUE(s.in_batch());
    s.draw(c.get(), {0, 0, 8, 8}, {}, {}, 0xFFFFFFFF);
    s.end();
    EXPECT_FALSE(s.in_batch());
    s.end(); // one end too many does nothing

    const std::vector<const gfx::record*> draws = dev.find(gfx::call::draw_primitive_up);
    // Stops the test here on a wrong count, since the lines below index the draws.
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(texture_at_draw(draws[0]), a->id());
    EXPECT_EQ(texture_at_draw(draws[1]), b->id());
    EXPECT_EQ(texture_at_draw(draws[2]), c->id());
    // The outer items went out blended, before the inner batch turned blending off.
    EXPECT_EQ(state_at_draw(draws[0], rs::alpha_blend_enable), 1u);
    EXPECT_EQ(state_at_draw(draws[1], rs::alpha_blend_enable), 0u);
    // The third item belongs to the batch begun with blending, yet goes out unblended: ending the
    // inner batch does not turn blending on again.
    EXPECT_EQ(state_at_draw(draws[2], rs::alpha_blend_enable), 0u);
}

TEST(sprite, end_draws_with_the_blend_factors_set_after_the_items)
{
    gfx::recording_device dev;
    auto t = dev.create_texture(8, 8, 1, gfx::format::a8r8g8b8);
    sprite s(dev);
    // Starts from a factor that begin has to replace, so the next checks cannot pass on a value
    // left over from before.
    dev.set_render_state(rs::src_blend, gfx::blend::zero);
    s.begin(true);
    EXPECT_EQ(dev.get_render_state(rs::src_blend), gfx::blend::src_alpha);
    EXPECT_EQ(dev.get_render_state(rs::dest_blend), gfx::blend::inv_src_alpha);
    s.draw(t.get(), {0, 0, 8, 8}, {}, {}, 0xFFFFFFFF);
    // Same texture as the item before, so both wait and go out together at the end.
    s.draw(t.get(), {0, 0, 4, 4}, {}, {20, 0, 0}, 0xFFFFFFFF);
    dev.set_render_state(rs::src_blend, gfx::blend::one); // additive, set after drawing
    dev.set_render_state(rs::dest_blend, gfx::blend::one);
    s.end();
    const std::vector<const gfx::record*> draws = dev.find(gfx::call::draw_primitive_up);
    ASSERT_EQ(draws.size(), 1u) << "items on one texture go out in one draw";
    // The second recorded argument is the primitive count: 2 rectangles of 2 triangles each.
    EXPECT_EQ(draws[0]->value(1), 4.0) << "two quads, four triangles";
    EXPECT_EQ(state_at_draw(draws[0], rs::src_blend), gfx::blend::one);
    EXPECT_EQ(state_at_draw(draws[0], rs::dest_blend), gfx::blend::one);
    EXPECT_EQ(state_at_draw(draws[0], rs::alpha_test_enable), 1u);
    // Blending stays as set; everything else the draw needed is put back.
    EXPECT_EQ(dev.get_render_state(rs::alpha_blend_enable), 1u);
    EXPECT_EQ(dev.get_render_state(rs::src_blend), gfx::blend::one);
}

TEST(sprite, drawing_leaves_the_device_state_as_it_found_it)
{
    gfx::recording_device dev;
    auto t = dev.create_texture(8, 8, 1, gfx::format::a8r8g8b8);
    auto other = dev.create_texture(8, 8, 1, gfx::format::a8r8g8b8);
    // Lighting, fog, culling, alpha test and texture start at values the draw has to change, so
    // one that was not put back would show as a difference.
    dev.set_render_state(rs::lighting, 1);
    dev.set_render_state(rs::fog_enable, 1);
    dev.set_render_state(rs::cull_mode, gfx::cull::cw);
    dev.set_render_state(rs::alpha_test_enable, 0);
    dev.set_texture(0, other.get());
    dev.set_fvf(gfx::fvf::xyz | gfx::fvf::normal | gfx::fvf::tex1);
    dev.set_stage_state(0, gfx::stage_state::color_op, gfx::top::select_arg2);
    dev.set_sampler_state(0, gfx::sampler_state::address_u, gfx::address::wrap);
    sprite s(dev);
    s.begin(true);
    // Taken after begin on purpose: the blend states that begin sets stay set after end, so a copy
    // made earlier would differ from the state at the end.
    const gfx::device_state before = dev.save_state();
    s.draw(t.get(), {0, 0, 8, 8}, {}, {}, 0xFFFFFFFF);
    s.end();
    const gfx::device_state& after = dev.state();
    EXPECT_EQ(after.render, before.render);
    EXPECT_EQ(after.textures, before.textures);
    EXPECT_EQ(after.fvf, before.fvf);
    EXPECT_EQ(after.stages[0].states, before.stages[0].states);
    EXPECT_EQ(after.samplers[0].states, before.samplers[0].states);
    // The draw itself was lit by nothing, unfogged and uncullable.
    const gfx::record* draw = dev.find(gfx::call::draw_primitive_up).at(0);
    // Only the record can show these values, as the device itself is back to lit, fogged and
    // culled.
    EXPECT_EQ(state_at_draw(draw, rs::lighting), 0u);
    EXPECT_EQ(state_at_draw(draw, rs::fog_enable), 0u);
    EXPECT_EQ(state_at_draw(draw, rs::cull_mode), gfx::cull::none);
    EXPECT_EQ(texture_at_draw(draw), t->id());
}

TEST(sprite, rectangle_is_placed_by_its_centre_under_the_transform)
{
    gfx::recording_device dev;
    auto t = dev.create_texture(128, 64, 1, gfx::format::a8r8g8b8);
    sprite s(dev);
    // Rotation, then scaling, then translation, as the game builds its sprite transforms.
    const mat4 m = rotation_z(0.5f) * scaling(2.0f, -3.0f, 1.0f) * translation(100.0f, 50.0f, 0.0f);
    // With a turn and an uneven, partly negative scale the three factors do not commute, so
    // applying them in another order would move the corners and fail the test.
    s.set_transform(m);
    s.begin(true);
    // The source rectangle is 64 by 32 and its centre (32, 16) is put at (5, 7), so before the
    // transform the left edge is at 5 - 32 = -27 and the top at 7 - 16 = -9. On the 128 by 64
    // texture u runs from 32/128 = 0.25 to 96/128 = 0.75, and v from 16/64 to 48/64, the same
    // range.
    s.draw(t.get(), {32, 16, 96, 48}, {32, 16, 0}, {5, 7, 0}, 0x80FF0000);
    s.draw(nullptr, {0, 0, 8, 8}, {}, {}, 0xFFFFFFFF); // no texture: nothing
    s.end();
    s.draw(t.get(), {0, 0, 8, 8}, {}, {}, 0xFFFFFFFF); // outside a batch: nothing
    const std::vector<const gfx::record*> draws = dev.find(gfx::call::draw_primitive_up);
    ASSERT_EQ(draws.size(), 1u);
    const std::vector<vertex> v = vertices_of(*draws[0]);
    ASSERT_EQ(v.size(), 6u);
    // Vertices 0, 1, 2 and 5 are the top-left, top-right, bottom-left and bottom-right corners.
    const struct {
        int index;
        float x, y, u, v;
    } corners[] = {
        {0, 5 - 32, 7 - 16, 0.25f, 0.25f},
        {1, 5 + 32, 7 - 16, 0.75f, 0.25f},
        {2, 5 - 32, 7 + 16, 0.25f, 0.75f},
        {5, 5 + 32, 7 + 16, 0.75f, 0.75f},
    };
    for (const auto& c : corners) {
        const vec3 expected = transform_coord({c.x, c.y, 0}, m);
        const vertex& got = v[std::size_t(c.index)];
        // The tolerance is far below half a pixel, so a half-pixel shift slipped into the vertices
        // would be caught.
        EXPECT_NEAR(got.x, expected.x, 1e-3) << c.index;
        EXPECT_NEAR(got.y, expected.y, 1e-3) << c.index;
        EXPECT_FLOAT_EQ(got.u, c.u);
        EXPECT_FLOAT_EQ(got.v, c.v);
        EXPECT_EQ(got.colour, 0x80FF0000u);
        // The vertices are already in screen space, and an rhw of 1 leaves them undivided.
        EXPECT_EQ(got.rhw, 1.0f);
    }
    EXPECT_EQ(draws[0]->value(0), double(gfx::primitive::triangle_list));
}

TEST(sprite, pixels_land_one_to_one_blended_and_mirrored)
{
    gl_test::gl_target gl;
    ASSERT_TRUE(gl.dev) << gl.error;
    gfx::device& dev = *gl.dev;
    // 8 x 4 texels: left half red, right half green.
    std::vector<std::uint8_t> rgba(8 * 4 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            // Four bytes a texel in the order red, green, blue, alpha. Blue is not written and
            // stays at the zero the vector started with.
            std::uint8_t* p = &rgba[std::size_t(y * 8 + x) * 4];
            p[0] = x < 4 ? 255 : 0;
            p[1] = x < 4 ? 0 : 255;
            p[3] = 255;
        }
    auto t = dev.create_texture(8, 4, 1, gfx::format::a8r8g8b8);
    t->write_rgba(0, rgba.data());

    sprite s(dev);
    // The colour is ARGB, so this is opaque blue, the background that the checks below expect
    // around the sprites.
    dev.clear(gfx::clear_flag::target | gfx::clear_flag::zbuffer, 0xFF0000FF, 1.0f, 0);
    dev.begin_scene();
    s.begin(true);
    s.draw(t.get(), {0, 0, 8, 4}, {}, {10, 20, 0}, 0x80FFFFFF);  // half transparent over blue
    // The first item is already queued and must stay where it was, so a transform counts from the
    // next draw on. Here x becomes 40 - x: the leftmost texel column lands on pixel 39 and the
    // rightmost on 32.
    s.set_transform(scaling(-1, 1, 1) * translation(40, 0, 0));   // mirrored: covers x 32..39
    s.draw(t.get(), {0, 0, 8, 4}, {}, {0, 30, 0}, 0xFFFFFFFF);
    s.end();
    dev.end_scene();
    const gfx::image img = dev.read_pixels();

    // An alpha of 0x80 is 128/255: red gives 255 * 128/255 = 128 and the blue behind it keeps 127.
    // The tolerance of 2 leaves room for the driver's rounding.
    const gfx::argb blended = img.at(10, 20);
    EXPECT_NEAR(gl_test::red(blended), 128, 2);
    EXPECT_EQ(gl_test::green(blended), 0u);
    EXPECT_NEAR(gl_test::blue(blended), 127, 2);
    EXPECT_NEAR(gl_test::green(img.at(17, 23)), 128, 2) << "the last texel of the rectangle";
    // The rectangle covers x 10 to 17 and y 20 to 23, so the pixels just left, right and below
    // must still be background. The mask drops alpha from the comparison.
    EXPECT_EQ(img.at(9, 20) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(img.at(18, 20) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(img.at(10, 24) & 0xFFFFFF, 0x0000FFu);

    EXPECT_EQ(img.at(32, 31) & 0xFFFFFF, 0x00FF00u) << "the right texels come first when mirrored";
    EXPECT_EQ(img.at(39, 31) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(img.at(40, 31) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(img.at(31, 31) & 0xFFFFFF, 0x0000FFu);
}

} // namespace
