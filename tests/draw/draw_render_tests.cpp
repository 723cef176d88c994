// The character passes and the five effect files of the pack on Mesa: toon bands and outline, the
// stencil shadow of shadow mode 2 on a floor, and the flattened white body of shadow mode 1.
#include "render_fixture.h"

#include <cmath>

using namespace draw_fixture;
using namespace host::gfx;
using rs = render_state;

namespace {

constexpr int Size = 160;

unsigned Grey(argb c)
{
    return (gl_test::red(c) + gl_test::green(c) + gl_test::blue(c)) / 3;
}

bool Black(argb c)
{
    return gl_test::red(c) < 40 && gl_test::green(c) < 40 && gl_test::blue(c) < 40;
}

bool Background(argb c)
{
    return gl_test::blue(c) > 200 && gl_test::red(c) < 40 && gl_test::green(c) < 40;
}

TEST_F(Draw_Render, toon_body_shows_its_bands_inside_a_black_outline)
{
    Install_Model(0, Sphere({0, 0, 0}, 20, 16, 24), *d);
    Camera({0, 0, 100}, {0, 0, 0});
    Outline_Method = 1;
    Begin(0xFF0000FF);
    Char_Draw_DS(&motion.data, 0, 0);
    const image img = End();

    // The lit side (toward the light at +x +y +z) takes the bright band, the far side the dark one.
    const argb lit = At(img, host::normalize(host::vec3{0.5f, 0.5f, 0.7f}) * 20);
    const argb dark = At(img, host::normalize(host::vec3{-0.6f, -0.6f, 0.5f}) * 20);
    EXPECT_GT(Grey(lit), 235u) << std::hex << lit;
    EXPECT_NEAR(double(Grey(dark)), 90.0, 12.0) << std::hex << dark;

    // Walking out from the centre in every direction: body, then the outline, then the background.
    const host::vec3 centre = Screen({0, 0, 0});
    for (int k = 0; k < 16; ++k) {
        SCOPED_TRACE(k);
        const float a = 2 * Pi * float(k) / 16;
        bool outline = false, background = false;
        for (float r = 0; r < Size / 2 && !background; r += 0.5f) {
            const argb c = img.at(int(centre.x + r * std::cos(a)), int(centre.y + r * std::sin(a)));
            if (Black(c)) outline = true;
            if (Background(c)) background = true;
            ASSERT_FALSE(background && !outline) << "reached the background without an outline at r " << r;
        }
        EXPECT_TRUE(outline && background);
    }

    // Without the outline pass nothing black is left.
    No_Outline = 1;
    Begin(0xFF0000FF);
    Char_Draw_DS(&motion.data, 0, 0);
    const image plain = End();
    int black = 0;
    for (argb c : plain.pixels) black += Black(c) ? 1 : 0;
    EXPECT_EQ(black, 0);
}

TEST_F(Draw_Render, stencil_volume_darkens_the_floor_under_the_light)
{
    Shadow_Mode = 2;
    Install_Model(0, Sphere({0, 40, 0}, 20, 12, 16), *d);
    Remake_Shadow_Mesh(&motion.data, 1, 0);
    ASSERT_TRUE(Model_Table[0]->Shadow_Mesh);
    Floor();
    Camera({0, 150, 250}, {0, 0, 0});
    Begin(0xFF0000FF);
    Draw_Mesh(Floor_Slot, 0, 0, 0, 1, 1, 1, 0, 0, Tex_Own, 7);
    Char_Draw_DS(&motion.data, 0, 0);
    Char_Draw_SVol(&motion.data, 0, 0);
    Char_Draw_Normal(&motion.data, 0, 0);
    Draw_Mesh_Lit(Floor_Slot, 0, 0, 0, 1, 1, 1, 0, 0, Tex_Own, 7, 2);
    Char_Draw_Edge(&motion.data, 0, 0);
    const image img = End();

    // The light stands far out along (1, 1, 1): the shadow falls toward -x -z of the ball.
    for (host::vec3 p : {host::vec3{-40, 0, -40}, host::vec3{-30, 0, -45}, host::vec3{-48, 0, -35}}) {
        const argb c = At(img, p);
        EXPECT_LT(Grey(c), 160u) << p.x << " " << p.z << ": " << std::hex << c;
    }
    for (host::vec3 p : {host::vec3{60, 0, 60}, host::vec3{-120, 0, 40}, host::vec3{100, 0, -100}}) {
        const argb c = At(img, p);
        EXPECT_GT(Grey(c), 240u) << p.x << " " << p.z << ": " << std::hex << c;
    }
    // The ball's lit side does not shadow itself.
    const argb lit = At(img, host::vec3{0, 40, 0} + host::normalize(host::vec3{0.5f, 0.6f, 1}) * 19.5f);
    EXPECT_GT(Grey(lit), 200u) << std::hex << lit;
    EXPECT_EQ(d->get_render_state(rs::stencil_enable), 0u);
    EXPECT_EQ(d->get_render_state(rs::color_write_enable), colour_write::all);
}

TEST_F(Draw_Render, planar_shadow_is_the_white_body_flattened_onto_the_floor)
{
    Shadow_Mode = 1;
    Install_Model(0, Sphere({0, 40, 0}, 20, 12, 16), *d);
    Camera({0, 150, 250}, {0, 0, 0});
    Begin(0xFF000000);
    Char_Draw_Plane_Shadow(&motion.data, 0, 0);
    const image img = End();
    d->set_render_state(rs::z_enable, 1);
    // Each point goes down onto y = 1 along (1, 1.2, 1): the centre lands at -39 / 1.2 on x and z.
    const float s = -39.0f / 1.2f;
    EXPECT_GT(Grey(At(img, {s, 1, s})), 240u);
    EXPECT_GT(Grey(At(img, {s + 12, 1, s})), 240u);
    EXPECT_LT(Grey(At(img, {60, 1, 60})), 10u);
    EXPECT_LT(Grey(At(img, {0, 40, 0})), 10u) << "the body itself is not drawn";
    EXPECT_EQ(Bone_Palette[0][0].m[0][0], 1.0f);
}

} // namespace
