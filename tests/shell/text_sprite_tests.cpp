/*
 * Draws sprites and text through the game's own calls on a recording device, then checks the
 * positions and blend states it logged, with no real screen. The fixture puts the recorder and a
 * sprite into the global Dx_Device, and a test sets Ui_Scale before it draws. Positions come from
 * drawn_bounds, which covers the whole log, so a test that draws more than once clears the log
 * between cases.
 */
#include "platform/platform.h"

#include "host/gfx/recording.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

using host::gfx::call;
using host::gfx::recording_device;

// Starts inside out, so the first vertex sets all four sides. With nothing drawn, left stays above
// right, which a test can check before it trusts the numbers.
struct bounds {
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
};

// Screen rectangle covered by the sprite quads of every UP draw in the log.
bounds drawn_bounds(const recording_device& d)
{
    bounds b;
    for (const auto* r : d.find(call::draw_primitive_up)) {
        // Vertices are 28 bytes apart with x and y as the leading two floats; a tail shorter than
        // 28 bytes is not read.
        for (std::size_t offset = 0; offset + 28 <= r->data.size(); offset += 28) {
            float xy[2];
            std::memcpy(xy, r->data.data() + offset, sizeof xy);
            b.left = std::min(b.left, xy[0]);
            b.right = std::max(b.right, xy[0]);
            b.top = std::min(b.top, xy[1]);
            b.bottom = std::max(b.bottom, xy[1]);
        }
    }
    return b;
}

class text_and_sprites : public ::testing::Test {
protected:
    void SetUp() override
    {
        device = new recording_device();
        // Dx_Device owns the recorder from here on; the fixture's plain pointer just reads its
        // log.
        Dx_Device.Device.reset(device);
        Dx_Device.Sprite = std::make_unique<host::sprite>(*device);
        Ui_Scale = 1.0f;
        texture = device->create_texture(64, 32, 1, host::gfx::format::a8r8g8b8);
    }
    void TearDown() override
    {
        // Fonts, texture and sprite go before the device they were made with.
        Release_Fonts();
        texture.reset();
        Dx_Device.Sprite.reset();
        Dx_Device.Device.reset();
    }
    recording_device* device = nullptr;
    Texture_Slot texture;
};

TEST_F(text_and_sprites, a_sprite_is_centred_on_its_layout_position)
{
    Ui_Scale = 0.5f;
    Draw_Sprite({&texture, {0, 0, 63, 31}, 200, 100, 1, 1, 0, 0xFFFFFFFF, 0});
    const bounds b = drawn_bounds(*device);
    // Centre (31, 15) lands on (200, 100) x 0.5; the 63 x 31 rectangle is halved too.
    EXPECT_FLOAT_EQ(b.left, 100 - 31 * 0.5f);
    EXPECT_FLOAT_EQ(b.top, 50 - 15 * 0.5f);
    // The edges lie at 84.5 and 116, a width of 31.5, which is half of 63.
    EXPECT_FLOAT_EQ(b.right, 100 + 32 * 0.5f);
    EXPECT_FLOAT_EQ(b.bottom, 50 + 16 * 0.5f);
}

TEST_F(text_and_sprites, blend_modes_apply_when_the_sprite_flushes)
{
    using namespace host::gfx;
    struct row {
        int mode;
        std::uint32_t source, destination;
    };
    // Modes 5 and -1 expect the same factors as mode 0: a number outside 1 to 4 gets ordinary
    // alpha blending.
    const row rows[] = {{0, blend::src_alpha, blend::inv_src_alpha}, {1, blend::one, blend::one},
                        {2, blend::one, blend::inv_src_color},       {3, blend::src_color, blend::src_alpha},
                        {4, blend::zero, blend::inv_src_color},      {5, blend::src_alpha, blend::inv_src_alpha},
                        {-1, blend::src_alpha, blend::inv_src_alpha}};
    for (const row& r : rows) {
        device->clear_log();
        Draw_Sprite({&texture, {0, 0, 16, 16}, 10, 10, 1, 1, 0, 0xFFFFFFFF, r.mode});
        const auto draws = device->find(call::draw_primitive_up);
        ASSERT_EQ(draws.size(), 1u) << r.mode;
        // This is the state kept with the draw record, so a factor set too late for the flush
        // would show up here.
        const auto& render = draws[0]->state->render;
        EXPECT_EQ(render[std::size_t(render_state::src_blend)], r.source) << r.mode;
        EXPECT_EQ(render[std::size_t(render_state::dest_blend)], r.destination) << r.mode;
        EXPECT_EQ(render[std::size_t(render_state::alpha_blend_enable)], 1u) << r.mode;
    }
}

TEST_F(text_and_sprites, large_text_reuses_the_49_pixel_font_by_whole_multiples)
{
    Create_Font(49);
    ASSERT_NE(Font_Table[49], nullptr);
    struct row {
        int size;
        float scale;
    };
    // The scale is the whole part of size / 49: 98 gives 2, while 60 gives 1 and is drawn no
    // larger than 49.
    for (const row& r : {row{98, 2.0f}, row{60, 1.0f}, row{49, 1.0f}}) {
        device->clear_log();
        Draw_Text(r.size, "A", 100, 40, 0xFFFFFFFF);
        EXPECT_FLOAT_EQ(Dx_Device.Sprite->transform().m[0][0], r.scale) << r.size;
        const bounds b = drawn_bounds(*device);
        ASSERT_LT(b.left, b.right) << r.size;
        // The text starts at x = 100 on screen whatever the scale; the glyph is 49 pixels high at scale 1.
        EXPECT_GE(b.left, 100.0f) << r.size;
        EXPECT_LT(b.left, 100.0f + 10 * r.scale) << r.size;
        EXPECT_LT(b.bottom - b.top, 49 * r.scale + 1) << r.size;
        EXPECT_GT(b.bottom - b.top, 20 * r.scale) << r.size;
    }
}

TEST_F(text_and_sprites, text_scales_with_the_screen_and_skips_missing_fonts)
{
    Create_Font(20);
    Ui_Scale = 0.5f;
    // The x passed in is already in screen pixels, 50 here; Ui_Scale shrinks the glyph but must
    // not move its start.
    Draw_Text(20, "A", 100 * 0.5f, 0, 0xFFFFFFFF);
    const bounds b = drawn_bounds(*device);
    EXPECT_GE(b.left, 50.0f);
    EXPECT_LT(b.left, 55.0f);
    EXPECT_LT(b.bottom - b.top, 10.5f); // half the layout height

    device->clear_log();
    Draw_Text(21, "A", 0, 0, 0xFFFFFFFF); // no font of that size
    Draw_Text(0, "A", 0, 0, 0xFFFFFFFF);
    EXPECT_EQ(device->count(call::draw_primitive_up), 0u);
}

} // namespace
