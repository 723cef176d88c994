// A GL device on a hidden window with the pack's effects, a two-band toon ramp and a white floor,
// shared by the pixel tests of the character passes.
#pragma once

#include "draw_fixtures.h"

#include "support/gl_target.h"
#include "match/match.h"
#include "scenes/scenes.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace draw_fixture {

// Brings up the device and global tables for a pixel test and takes them down again. A test sets
// Camera, calls Begin, draws, and takes the picture from End; At then finds the pixel for a world
// point through the same camera.
class Draw_Render : public ::testing::Test {
protected:
    static constexpr int Floor_Slot = 20;
    static constexpr float Pi = 3.14159265f;

    explicit Draw_Render(int width = 160, int height = 160) : target{width, height} {}

    void SetUp() override
    {
        using namespace host::gfx;
        ASSERT_TRUE(target.dev) << target.error;
        // The global takes over ownership, leaving d as a plain pointer. The target stays a member
        // and so outlives the device, which TearDown resets.
        Dx_Device.Device = std::move(target.dev);
        d = Dx_Device.Device.get();
        Reset_Draw_State();
        ASSERT_TRUE(Load_Pack_Effects()) << "an effect file of the pack does not compile on this GL";
        White_Tex = d->create_texture(1, 1, 1, format::a8r8g8b8);
        const std::uint8_t white[4] = {255, 255, 255, 255};
        White_Tex->write_rgba(0, white);
        // Two bands: dark below half light, full above.
        std::uint8_t ramp[16 * 4];
        for (int i = 0; i < 16; ++i) {
            const std::uint8_t v = i < 8 ? 90 : 255;
            ramp[4 * i] = ramp[4 * i + 1] = ramp[4 * i + 2] = v;
            ramp[4 * i + 3] = 255;
        }
        // The references make the loop assign to the two global slots themselves; a plain list
        // would try to copy them.
        for (Texture_Slot& t : {std::ref(Toon_Tex[0]), std::ref(Toon_Tex[1])}) {
            t = d->create_texture(16, 1, 1, format::a8r8g8b8);
            t->write_rgba(0, ramp);
        }
        Player[0].Char_No = 1;
        d->set_render_state(host::gfx::render_state::cull_mode, cull::cw);
    }
    void TearDown() override
    {
        Remove_Model(0);
        Release_Mesh(&Mesh_Table[Floor_Slot]);
        Release_Effects();
        White_Tex.reset();
        Toon_Tex[0].reset();
        Toon_Tex[1].reset();
        // These are globals that a test may have changed, so they go back to 0 for the next one.
        Shadow_Mode = 0;
        No_Outline = 0;
        Outline_Method = 0;
        // Last, since the mesh, textures and effects released above were created on it.
        Dx_Device.Device.reset();
    }
    // A right-handed view from `eye`, with the game's field of view at the target's aspect.
    void Camera(host::vec3 eye, host::vec3 at)
    {
        using host::gfx::transform_kind;
        const host::viewport& vp = d->get_viewport();
        d->set_transform(transform_kind::view, host::look_at_rh(eye, at, {0, 1, 0}));
        d->set_transform(transform_kind::projection,
                         host::perspective_fov_rh(Pi / 4, float(vp.width) / float(vp.height), 1, 20000));
    }
    host::vec3 Screen(host::vec3 p) const
    {
        using host::gfx::transform_kind;
        // Uses the view and projection currently on the device, so Camera must have been called
        // first. The world matrix is taken as identity, whatever the last draw has set.
        return host::project(p, d->get_viewport(), d->get_transform(transform_kind::projection),
                             d->get_transform(transform_kind::view), host::identity());
    }
    host::gfx::argb At(const host::gfx::image& img, host::vec3 world) const
    {
        const host::vec3 s = Screen(world);
        // Rounds to the nearest pixel without a range check here: the point has to be inside the
        // view and the picture as large as the viewport.
        return img.at(int(std::lround(s.x)), int(std::lround(s.y)));
    }
    void Begin(host::gfx::argb colour)
    {
        namespace cf = host::gfx::clear_flag;
        d->clear(cf::target | cf::zbuffer | cf::stencil, colour, 1, 0);
        d->begin_scene();
    }
    host::gfx::image End()
    {
        d->end_scene();
        return d->read_pixels();
    }
    // A 600 x 600 white square on y = 0 in mesh slot Floor_Slot.
    void Floor()
    {
        Mesh_Slot& s = Mesh_Table[Floor_Slot];
        // Lets Floor be called again without losing the arrays of the previous one.
        Release_Mesh(&s);
        host::mesh_data data;
        data.fvf = 0x112;
        const Normal_Vertex v[4] = {{-300, 0, -300, 0, 1, 0, 0, 0}, {-300, 0, 300, 0, 1, 0, 0, 1},
                                    {300, 0, 300, 0, 1, 0, 1, 1}, {300, 0, -300, 0, 1, 0, 1, 0}};
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(v);
        data.vertices.assign(bytes, bytes + sizeof v);
        data.indices = {0, 1, 2, 0, 2, 3}; // counter-clockwise seen from above
        s.Mesh = host::mesh::create(*d, std::move(data));
        s.Material_Count = 1;
        // Both arrays need Material_Count entries, here one, and the slot keeps them until
        // TearDown hands it to Release_Mesh.
        s.Textures = new Texture_Slot[1];
        s.Materials = new host::gfx::material[1];
        s.Materials[0] = {{1, 1, 1, 1}, {}, {}, {1, 1, 1, 1}, 0}; // emissive: white with or without lights
    }

    gl_test::gl_target target;
    host::gfx::device* d = nullptr;
    Motion motion{1};
};

} // namespace draw_fixture
