// The recording device and the device's shared rules, with no GL.
#include "host/gfx/recording.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace host::gfx;

TEST(gfx_recording, logs_a_short_draw_exactly) {
    recording_device dev;
    auto tex = dev.create_texture(4, 4, 1, format::a8r8g8b8);
    auto vb = dev.create_vertex_buffer(3 * 32, fvf::xyz | fvf::normal | fvf::tex1);
    ASSERT_TRUE(tex && vb);
    // Clearing the log after the resources are made lets the dump start at the clear call. The
    // texture and the buffer appear in it as 1 and 2, in the order they were created.
    dev.clear_log();

    dev.clear(clear_flag::target | clear_flag::zbuffer, 0xFF000000, 1.0f, 0);
    dev.begin_scene();
    dev.set_render_state(render_state::cull_mode, cull::cw);
    dev.set_render_state_float(render_state::fog_start, 5000.0f);
    dev.set_transform(transform_kind::world, host::translation(1, 2, 3));
    dev.set_texture(0, tex.get());
    dev.set_stage_state(0, stage_state::color_op, top::select_arg2);
    // The same layout as the named flags given to the buffer: 0x002 position, 0x010 normal and
    // 0x100 one texture set. The log prints it in decimal, as 274.
    dev.set_fvf(0x112);
    dev.set_stream_source(vb.get(), 0, 32);
    dev.draw_primitive(primitive::triangle_list, 0, 1);
    dev.note("param", "g_txScene", std::vector<float>{0.5f});
    dev.end_scene();
    dev.present();

    // The whole text is compared, so a change to the order, the names or the number format of the
    // log breaks this test. Enums and colours are printed as decimal numbers: the two clear flags
    // give 3 and 0xFF000000 gives 4278190080.
    EXPECT_EQ(dev.dump(),
              "clear 3 4278190080 1 0\n"
              "begin_scene\n"
              "render_state cull_mode 2\n"
              "render_state fog_start 5000\n"
              "transform world 1 0 0 0 0 1 0 0 0 0 1 0 1 2 3 1\n"
              "texture [0] 1\n"
              "stage_state color_op [0] 3\n"
              "fvf 274\n"
              "stream_source 2 0 32\n"
              "draw_primitive 4 0 1\n"
              "note param g_txScene 0.5\n"
              "end_scene\n"
              "present\n");

    // Draws carry the state they were made with.
    auto draws = dev.find(call::draw_primitive);
    ASSERT_EQ(draws.size(), 1u);
    const device_state& s = *draws[0]->state;
    EXPECT_EQ(s.render[std::size_t(render_state::cull_mode)], cull::cw);
    EXPECT_EQ(s.textures[0], tex.get());
    // Vectors are rows here, so the translation sits in the fourth row and its z is m[3][2].
    EXPECT_EQ(s.transforms[0].m[3][2], 3.0f);
    EXPECT_EQ(dev.count(call::render_state, "cull_mode"), 1u);
    EXPECT_EQ(dev.frames(), 1);

    // Draws with no change between them share one copy of the state; a change makes a new one.
    dev.draw_primitive(primitive::triangle_list, 0, 1);
    dev.draw_primitive(primitive::triangle_list, 0, 1);
    dev.set_render_state(render_state::cull_mode, cull::none);
    dev.draw_primitive(primitive::triangle_list, 0, 1);
    draws = dev.find(call::draw_primitive);
    ASSERT_EQ(draws.size(), 4u);
    // Compares the pointers, not the contents: with nothing set in between, both records must
    // refer to one snapshot. The last check below shows that the later change to cull_mode left
    // that snapshot alone.
    EXPECT_EQ(draws[1]->state, draws[2]->state);
    EXPECT_EQ(draws[3]->state->render[std::size_t(render_state::cull_mode)], cull::none);
    EXPECT_EQ(draws[2]->state->render[std::size_t(render_state::cull_mode)], cull::cw);

    // The null device keeps state and logs nothing.
    recording_device quiet({}, false);
    quiet.set_render_state(render_state::cull_mode, cull::cw);
    quiet.draw_primitive(primitive::triangle_list, 0, 1);
    EXPECT_TRUE(quiet.log().empty());
    EXPECT_EQ(quiet.get_render_state(render_state::cull_mode), cull::cw);
}

TEST(gfx_recording, keeps_state_like_the_device_and_forgets_destroyed_resources) {
    recording_device dev;
    // Direct3D 9's defaults.
    EXPECT_EQ(dev.get_render_state(render_state::cull_mode), cull::ccw);
    EXPECT_EQ(dev.get_render_state(render_state::z_func), cmp::less_equal);
    EXPECT_EQ(dev.get_render_state(render_state::lighting), 1u);
    EXPECT_EQ(dev.get_stage_state(0, stage_state::color_op), top::modulate);
    EXPECT_EQ(dev.get_stage_state(1, stage_state::color_op), top::disable);
    EXPECT_EQ(dev.get_stage_state(1, stage_state::texcoord_index), 1u);
    EXPECT_EQ(dev.get_sampler_state(0, sampler_state::mag_filter), filter::point);
    // Render states are 32-bit values, so a float state is stored as its bit pattern and has to be
    // turned back before comparing.
    EXPECT_EQ(bits_float(dev.get_render_state(render_state::fog_end)), 1.0f);

    auto rt = dev.create_texture(128, 64, 1, format::a8r8g8b8, usage::render_target);
    dev.set_render_target(rt.get());
    // Setting a target also resets the viewport to the target's size.
    EXPECT_EQ(dev.get_viewport().width, 128);
    EXPECT_EQ(dev.get_viewport().height, 64);
    // The texture is now bound twice, as a sampler input and as the render target. Destroying it
    // must clear both, or the device would keep dangling pointers, and the viewport returns to the
    // 640 wide default.
    dev.set_texture(1, rt.get());
    rt.reset();
    EXPECT_EQ(dev.get_texture(1), nullptr);
    EXPECT_EQ(dev.render_target(), nullptr);
    EXPECT_EQ(dev.get_viewport().width, 640);

    // Out-of-range slots are refused, not written past the arrays.
    dev.clear_log();
    dev.set_texture(8, nullptr);
    dev.set_light(10, light{});
    dev.light_enable(-1, true);
    dev.set_stage_state(2, stage_state::color_op, top::add);
    const float c[8] = {};
    dev.set_vertex_constants(255, c, 2); // only c255 exists
    // The refused calls leave no record, so the one entry is the constants call. It asked for c255
    // and c256 and was cut to the first, which is four floats.
    EXPECT_EQ(dev.log().size(), 1u);
    EXPECT_EQ(dev.log()[0].values.size(), 4u);

    // The snapshot is a copy: changing the device afterwards does not alter it, and restoring
    // brings blending back to its default of 0.
    const device_state saved = dev.save_state();
    dev.set_render_state(render_state::alpha_blend_enable, 1);
    dev.restore_state(saved);
    EXPECT_EQ(dev.get_render_state(render_state::alpha_blend_enable), 0u);
}

TEST(gfx_recording, up_draws_keep_their_bytes_and_unset_the_stream) {
    recording_device dev;
    auto vb = dev.create_vertex_buffer(64, 0x044);
    dev.set_stream_source(vb.get(), 0, 20);
    // A strip of 2 triangles has 2 + 2 vertices, at 20 bytes each 80 bytes. The record holds these
    // bytes itself, so it can be read after the caller's array is gone.
    const std::uint8_t bytes[4 * 20] = {1, 2, 3};
    dev.set_fvf(0x044);
    dev.draw_primitive_up(primitive::triangle_strip, 2, bytes, 20);
    auto r = dev.find(call::draw_primitive_up);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0]->data.size(), 80u);
    EXPECT_EQ(r[0]->data[2], 3);
    // As in Direct3D 9, drawing from user memory unbinds stream 0, so a caller must set its buffer
    // again before the next buffered draw.
    EXPECT_EQ(dev.state().stream, nullptr);
}

TEST(gfx_formats, vertex_layouts_of_the_formats_in_use) {
    // Offsets are in bytes and -1 means the element is absent. In the skinned row the position
    // takes 12 and two weights 8, so the indices start at 20, the normal at 24 and the texture set
    // at 36, which ends the vertex at 44.
    struct expect {
        std::uint32_t fvf;
        int stride, normal, diffuse, tex0, weights, indices;
    } table[] = {
        {0x112, 32, 12, -1, 24, 0, -1},  // position, normal, one set
        {0x142, 24, -1, 12, 16, 0, -1},  // position, colour, one set
        {0x044, 20, -1, 16, -1, 0, -1},  // pre-transformed, colour
        {0x811A, 44, 24, -1, 36, 2, 20}, // skinned: two weights, four index bytes
    };
    for (const auto& e : table) {
        const vertex_layout l = layout_of(e.fvf);
        EXPECT_EQ(l.stride, e.stride) << std::hex << e.fvf;
        EXPECT_EQ(l.normal, e.normal) << std::hex << e.fvf;
        EXPECT_EQ(l.diffuse, e.diffuse) << std::hex << e.fvf;
        // The first texture offset is read only when the format has a texture set, so its value in
        // other layouts does not matter.
        EXPECT_EQ(l.tex_count ? l.texcoord[0] : -1, e.tex0) << std::hex << e.fvf;
        EXPECT_EQ(l.weight_count, e.weights) << std::hex << e.fvf;
        EXPECT_EQ(l.blend_indices, e.indices) << std::hex << e.fvf;
    }
}

// Packing drops the low bits and unpacking repeats the high ones to fill the byte. In four bits
// 0x1F becomes 1 and returns as 0x11. A one-bit alpha splits between 127, which gives 0, and 128,
// which gives 255. The 5-6-5 format has no alpha, so it comes back as 255.
TEST(gfx_formats, sixteen_bit_conversion_round_trips_its_bits) {
    struct row {
        format f;
        std::uint8_t in[4], out[4];
    } table[] = {
        {format::a1r5g5b5, {255, 0, 255, 127}, {255, 0, 255, 0}},
        {format::a1r5g5b5, {8, 16, 255, 128}, {8, 16, 255, 255}},
        {format::a4r4g4b4, {0x1F, 0x2F, 0xFF, 0x80}, {0x11, 0x22, 0xFF, 0x88}},
        {format::r5g6b5, {0xFF, 0x04, 0x07, 0x00}, {0xFF, 0x04, 0x00, 0xFF}},
        {format::a8r8g8b8, {1, 2, 3, 4}, {1, 2, 3, 4}},
    };
    for (const auto& r : table) {
        // Four bytes hold one pixel of the widest format here, and the 16-bit ones use just the
        // first two.
        std::uint8_t packed[4] = {}, back[4] = {};
        convert_from_rgba(r.f, r.in, packed, 1);
        convert_to_rgba(r.f, packed, back, 1);
        EXPECT_EQ(0, std::memcmp(back, r.out, 4)) << format_name(r.f) << " " << int(back[0]) << " " << int(back[1])
                                                  << " " << int(back[2]) << " " << int(back[3]);
    }
    std::uint8_t argb_bytes[4];
    const std::uint8_t rgba[4] = {0x11, 0x22, 0x33, 0x44};
    convert_from_rgba(format::a8r8g8b8, rgba, argb_bytes, 1);
    std::uint32_t v;
    std::memcpy(&v, argb_bytes, 4);
    // The format is named after the 32-bit value, with alpha in the top byte, while the input
    // bytes run red, green, blue, alpha. Reading the pixel back as a number shows that the
    // channels were reordered.
    EXPECT_EQ(v, 0x44112233u);
}

TEST(gfx_formats, buffer_locks_stay_inside_the_buffer) {
    recording_device dev;
    auto ib = dev.create_index_buffer(12, index_format::u16);
    EXPECT_NE(ib->lock(0, 12), nullptr);
    EXPECT_EQ(ib->lock(0, 2), nullptr); // already locked
    ib->unlock();
    EXPECT_EQ(ib->lock(12, 1), nullptr);
    // An offset past the end is refused even for an empty range, while the offset equal to the
    // size is accepted below.
    EXPECT_EQ(ib->lock(13, 0), nullptr);
    EXPECT_NE(ib->lock(12, 0), nullptr); // an empty range at the end
    ib->unlock();
    EXPECT_EQ(vertex_count(primitive::triangle_strip, 2), 4u);
    // A fan or strip needs two vertices more than it has primitives, but with none the count must
    // be 0 and not 2.
    EXPECT_EQ(vertex_count(primitive::triangle_fan, 0), 0u);
    EXPECT_EQ(vertex_count(primitive::line_list, 3), 6u);
}

TEST(gfx_formats, textures_refuse_impossible_requests_and_count_their_mips) {
    recording_device dev;
    EXPECT_EQ(dev.create_texture(0, 4, 1, format::a8r8g8b8), nullptr);
    // A depth format is refused for a plain texture like this one.
    EXPECT_EQ(dev.create_texture(4, 4, 1, format::d24s8), nullptr);
    // Asking for 0 levels means the full chain down to 1 x 1: 16 x 4, 8 x 2, 4 x 1, 2 x 1 and 1 x
    // 1, which is five. The height stops at 1 while the width goes on halving.
    auto t = dev.create_texture(16, 4, 0, format::a4r4g4b4);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->levels(), 5);
    EXPECT_EQ(t->width(4), 1);
    EXPECT_EQ(t->height(3), 1);
    // Levels count from 0, so 4 is the last and locking 5 gives null bits.
    EXPECT_EQ(t->lock(5).bits, nullptr);
    locked_rect r = t->lock(1);
    // Level 1 is 8 texels wide at 2 bytes each.
    EXPECT_EQ(r.pitch, 16);
    t->unlock(1);
    auto cube = dev.create_cube_texture(8, 1, format::x8r8g8b8);
    ASSERT_TRUE(cube);
    EXPECT_TRUE(cube->is_cube());
    EXPECT_NE(cube->lock(0, cube_face::negative_z).bits, nullptr);
}

// These questions are asked without a device, as a program does when it chooses its formats before
// creating one. The d15s1 case shows that a depth format can be turned down, so the checks above
// do not pass merely because every answer is yes.
TEST(gfx_adapter, answers_what_the_set_up_asks) {
    const caps c = adapter::device_caps();
    EXPECT_GE(c.vertex_shader_major, 2);
    EXPECT_GE(c.pixel_shader_major, 2);
    EXPECT_TRUE(c.two_sided_stencil);
    EXPECT_TRUE(adapter::check_depth_format(format::x8r8g8b8, format::d24x8));
    EXPECT_TRUE(adapter::check_depth_match(format::x8r8g8b8, format::x8r8g8b8, format::d24s8));
    EXPECT_FALSE(adapter::check_depth_format(format::x8r8g8b8, format::d15s1));
    EXPECT_TRUE(adapter::check_multisample(format::x8r8g8b8, true, 4));
    EXPECT_STREQ(format_name(format::d24s8), "D3DFMT_D24S8");
}

} // namespace
