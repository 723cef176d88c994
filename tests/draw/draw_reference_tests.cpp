// The fixture character on a floor, drawn by the character wrappers the way the fight drawing
// calls them in each shadow mode, compared with the pictures in references/. To make new
// references after an intended change of the look, run the test with ZORTEKA_UPDATE_REFERENCES=1
// (they are written into the source tree), then look at them before keeping them.
#include "reference_image.h"
#include "render_fixture.h"

#include "host/sprite.h"

#include <string>

using namespace draw_fixture;
using namespace host::gfx;
using rs = render_state;

namespace {

constexpr int Width = 160, Height = 120;
constexpr argb Sky = 0xFF3050A0;

class Shadow_Mode_Picture : public Draw_Render, public ::testing::WithParamInterface<int> {
protected:
    Shadow_Mode_Picture() : Draw_Render(Width, Height) {}

    void Scene()
    {
        Shadow_Mode = GetParam();
        Install_Model(0, Sphere({0, 40, 0}, 20, 16, 24), *d);
        Floor();
        Camera({-70, 80, 100}, {-16, 26, -14});
    }
    void Floor_Plain() { Draw_Mesh(Floor_Slot, 0, 0, 0, 1, 1, 1, 0, 0, Tex_Own, 7); }

    image Mode_0()
    {
        Begin(Sky);
        Floor_Plain();
        Char_Draw_DS(&motion.data, 0, 0);
        return End();
    }
    // The flattened body goes into a target of its own first; the floor then takes it as a
    // half-dark overlay before the body is drawn with a rebuilt palette.
    image Mode_1()
    {
        const std::unique_ptr<texture> shadow =
            d->create_texture(Width, Height, 1, format::a8r8g8b8, usage::render_target);
        d->set_render_target(shadow.get());
        d->clear(clear_flag::target, 0, 1, 0);
        d->begin_scene();
        Char_Draw_Plane_Shadow(&motion.data, 0, 0);
        d->set_render_state(rs::z_enable, 1);
        d->end_scene();
        d->set_render_target(nullptr);
        Reset_Palettes();

        Begin(Sky);
        Floor_Plain();
        d->set_render_state(rs::z_enable, 0);
        host::sprite overlay(*d);
        overlay.begin(true);
        overlay.draw(shadow.get(), {0, 0, Width, Height}, {}, {}, 0x7F000000);
        overlay.end();
        d->set_render_state(rs::alpha_blend_enable, 0);
        d->set_render_state(rs::z_enable, 1);
        Char_Draw_DS(&motion.data, 0, 0);
        return End();
    }
    image Mode_2()
    {
        Remake_Shadow_Mesh(&motion.data, 1, 0);
        EXPECT_TRUE(Model_Table[0]->Shadow_Mesh);
        Begin(Sky);
        Floor_Plain();
        d->clear(clear_flag::stencil, 0, 1, 0);
        Char_Draw_DS(&motion.data, 0, 0);
        d->set_render_state(rs::z_write_enable, 0);
        Char_Draw_SVol(&motion.data, 0, 0);
        Char_Draw_Normal(&motion.data, 0, 0);
        Draw_Mesh_Lit(Floor_Slot, 0, 0, 0, 1, 1, 1, 0, 0, Tex_Own, 7, 2);
        d->set_render_state(rs::z_write_enable, 1);
        d->set_render_state(rs::stencil_enable, 0);
        d->set_render_state(rs::alpha_blend_enable, 0);
        d->set_render_state(rs::cull_mode, cull::cw);
        Char_Draw_Edge(&motion.data, 0, 0);
        return End();
    }
};

TEST_P(Shadow_Mode_Picture, matches_its_reference)
{
    Scene();
    const image img = GetParam() == 0 ? Mode_0() : GetParam() == 1 ? Mode_1() : Mode_2();
    EXPECT_TRUE(Matches_Reference("shadow_mode_" + std::to_string(GetParam()), img));
}

INSTANTIATE_TEST_SUITE_P(Modes, Shadow_Mode_Picture, ::testing::Values(0, 1, 2));

} // namespace
