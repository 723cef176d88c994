// The pack's meshes face the way the game's culling expects: drawn through the game's loader and
// mesh drawer with clockwise culling, what the camera should see is drawn and a plate turned away is not.
#include "content/content.h"
#include "host/math.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace host::gfx;

constexpr argb Backdrop = 0xFF0000FFu;

class Pack_Render : public testing::Test {
protected:
    void SetUp() override
    {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(ZORTEKA_GAME_DIR);
        Screen_Size = 2;
        Screen_Width = 640;
        Screen_Height = 480;
        Ui_Scale = 1.0f;
        Screen_Mode = 1;
        Shadow_Mode = 0;
        Tex_32bit = 1;
        host::window::options options;
        options.visible = false;
        Dx_Device.Window = host::window::create(options);
        ASSERT_NE(Dx_Device.Window, nullptr);
        ASSERT_EQ(Init_Dx_G(), 1);
        Init_Render_State();
        Init_Scramble_Bytes();
        for (auto [source, slot] : {std::pair{"X_Data\\Ita.x", 0}, {"X_Data\\Y_Ita.x", 4}, {"X_Data\\Sora.x", 11},
                                    {"X_Data\\stage_2.x", 18}})
            Load_Mesh(source, slot);
        // A white texture, so a drawn pixel is white whatever the mesh's own pictures hold.
        Load_Texture("Gra\\WHITE.png", &Tex_Table[25], 0, format::a8r8g8b8);
    }

    void TearDown() override
    {
        Release_Mesh_Table();
        Release_Tex_Table();
        Screen_Quad_Vb.reset();
        Dx_Device.Sprite.reset();
        Dx_Device.Device.reset();
        Dx_Device.Window.reset();
        std::filesystem::current_path(previous_);
    }

    // One frame from `eye` toward `target`, culling clockwise, unlit; the drawing runs in between.
    template <typename Draw>
    image frame(host::vec3 eye, host::vec3 target, Draw draw)
    {
        device& d = *Dx_Device.Device;
        d.set_transform(transform_kind::view, host::look_at_rh(eye, target, {0, 1, 0}));
        d.set_transform(transform_kind::projection, host::perspective_fov_rh(0.78539819f, 4.0f / 3, 1, 20000));
        d.clear(clear_flag::target | clear_flag::zbuffer, Backdrop, 1, 0);
        d.begin_scene();
        d.set_render_state(render_state::cull_mode, cull::cw);
        d.set_render_state(render_state::lighting, 0);
        d.set_render_state(render_state::fog_enable, 0);
        draw();
        d.end_scene();
        return d.read_pixels();
    }

    std::filesystem::path previous_;
};

TEST_F(Pack_Render, PlatesShowTheirFrontToTheCamera)
{
    const host::vec3 eye{0, 0, 1000}, origin{0, 0, 0};
    struct plate_case {
        int slot;
        double angle;
        int axis;
        bool seen;
    };
    // The upright plate faces the fight camera unturned and turns away at 180 degrees; the floor plate
    // stood up about x (the rings of the effects) faces it at 90 degrees.
    for (const plate_case& c : {plate_case{4, 0, 1, true}, plate_case{4, 180, 1, false}, plate_case{0, 90, 0, true},
                                plate_case{0, -90, 0, false}}) {
        const image img = frame(eye, origin, [&] { Draw_Mesh(c.slot, 0, 0, 0, 1, 1, 1, c.angle, c.axis, 25, 100); });
        EXPECT_EQ(img.at(320, 240), c.seen ? 0xFFFFFFFFu : Backdrop) << "slot " << c.slot << " at " << c.angle;
    }
}

TEST_F(Pack_Render, SkyDomeIsSeenFromInsideAndTheStageFloorFromAbove)
{
    // The dome as the stages draw it, 40 times its size around the camera.
    image img = frame({0, 760, 550}, {0, 760, 500}, [] { Draw_Mesh(11, 0, -1500, 1850, 40, 40, 40, 0, 1, 25, 100); });
    EXPECT_EQ(img.at(320, 100), 0xFFFFFFFFu);
    EXPECT_EQ(img.at(320, 240), 0xFFFFFFFFu);
    // Stage 2 from the fight camera: the floor fills the bottom of the screen.
    img = frame({0, 760, 2150}, {0, 760, 2100}, [] { Draw_Mesh(18, 0, 0, 0, 20, 20, 20, 0, 1, 25, 100); });
    EXPECT_EQ(img.at(320, 470), 0xFFFFFFFFu);
    EXPECT_EQ(img.at(20, 470), 0xFFFFFFFFu);
}

} // namespace
