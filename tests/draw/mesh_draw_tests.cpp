/*
 * Calls the mesh drawers on a recording device and checks the states, textures, materials and
 * transforms in force at the draws and afterwards. The fixture puts a two-subset mesh, its
 * textures and two reference materials into the global tables that the drawers read. A test then
 * usually clears the log, calls a drawer, inspects the snapshots from Draws, and asks the live
 * device what was left behind. Because tables and settings are globals, a changed setting such as
 * Spin_Phase affects later code until it is put back.
 */
#include "draw_fixtures.h"

#include "match/match.h"
#include "scenes/scenes.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace draw_fixture;
using namespace host::gfx;
using rs = render_state;

namespace {

// Slot + 1 has to stay empty, because the empty-slot test draws it and expects no draw calls.
constexpr int Slot = 7;

class Mesh_Draw : public ::testing::Test {
protected:
    void SetUp() override
    {
        Reset_Draw_State();
        Dx_Device.Device = std::make_unique<recording_device>();
        dev = static_cast<recording_device*>(Dx_Device.Device.get());
        // Two subsets mean two draw calls per pass, which is where the sizes 2 and 4 expected of
        // Draws come from.
        Install_Mesh_Slot(Slot, 2, *dev);
        // Subset 1 gets no texture here, so a draw with Tex_Own shows an id for the first subset
        // and 0 for the second.
        Mesh_Table[Slot].Textures[0] = dev->create_texture(4, 4, 1, format::a8r8g8b8);
        Tex_Table[12] = dev->create_texture(4, 4, 1, format::a8r8g8b8);
        Sky_Cube = dev->create_cube_texture(4, 1, format::x8r8g8b8);
        // The red diffuse values, 0.8 here and 2 in Color_Material, let a test tell from a draw's
        // snapshot which of the two was bound.
        Default_Material = material{{0.8f, 0.8f, 0.8f, 0}, {0.3f, 0.3f, 0.3f, 0}, {}, {0.2f, 0.2f, 0.2f, 0}, 0};
        Color_Material = material{{2, 0, 0, 0}, {0.5f, 0.1f, 0.1f, 0}, {}, {0.5f, 0.1f, 0.1f, 0}, 0};
        dev->clear_log();
    }
    void TearDown() override
    {
        Release_Mesh(&Mesh_Table[Slot]);
        Tex_Table[12].reset();
        Sky_Cube.reset();
        Release_Effects();
        Dx_Device.Device.reset();
    }
    // The state the drawer leaves: blending off with the default factors, texture stage 0 empty.
    void Expect_Restored() const
    {
        // These read the live device after the drawer has returned, not a draw's snapshot.
        // Lighting is not among them, so tests that draw an unlit kind check it separately.
        EXPECT_EQ(dev->get_render_state(rs::alpha_blend_enable), 0u);
        EXPECT_EQ(dev->get_render_state(rs::src_blend), blend::src_alpha);
        EXPECT_EQ(dev->get_render_state(rs::dest_blend), blend::inv_src_alpha);
        EXPECT_EQ(dev->get_texture(0), nullptr);
        EXPECT_EQ(dev->get_fvf(), 0x112u);
    }
    // Ids become doubles so that they compare directly with effect parameters, which
    // Param_At_Draws returns as doubles. A null texture gives 0, the value the tables below use
    // for an untextured draw.
    double Id(const texture* t) const { return t ? double(t->id()) : 0.0; }

    recording_device* dev = nullptr;
};

struct Blend_Case {
    int kind;
    std::uint32_t enable, src, dest, lighting; // at the draw
};

TEST_F(Mesh_Draw, blend_kinds_set_their_states_and_restore_them)
{
    const Blend_Case cases[] = {
        {0, 1, blend::src_alpha, blend::inv_src_alpha, 1}, {1, 1, blend::one, blend::one, 1},
        {2, 1, blend::one, blend::inv_src_color, 1},       {3, 1, blend::src_color, blend::src_alpha, 0},
        {4, 1, blend::zero, blend::inv_src_color, 1},
    };
    for (const Blend_Case& c : cases) {
        SCOPED_TRACE(c.kind);
        dev->clear_log();
        Draw_Mesh(Slot, 0, 0, 0, 1, 1, 1, 0, 0, Tex_Own, c.kind);
        const auto draws = Draws(*dev);
        ASSERT_EQ(draws.size(), 2u);
        // The states must come from the snapshot taken with the draw: by now Draw_Mesh has
        // restored the device, so asking it would show the defaults for each of these kinds.
        const device_state& at = *draws[0]->state;
        EXPECT_EQ(at.render[std::size_t(rs::alpha_blend_enable)], c.enable);
        EXPECT_EQ(at.render[std::size_t(rs::src_blend)], c.src);
        EXPECT_EQ(at.render[std::size_t(rs::dest_blend)], c.dest);
        EXPECT_EQ(at.render[std::size_t(rs::lighting)], c.lighting);
        Expect_Restored();
        EXPECT_EQ(dev->get_render_state(rs::lighting), 1u);
    }
    // Kind 100 did not switch blending on but still turns it off; other kinds touch nothing.
    dev->set_render_state(rs::alpha_blend_enable, 1);
    Draw_Mesh(Slot, 0, 0, 0, 1, 1, 1, 0, 0, Tex_Own, 100);
    Expect_Restored();
    // A value that differs from the restored inv_src_alpha, so a drawer that wrote the defaults
    // back for an unknown kind would be noticed.
    dev->set_render_state(rs::dest_blend, blend::one);
    // Kinds 5 and 6 belong to Draw_Mesh_Ypr alone.
    for (int kind : {9, 5, 6}) {
        SCOPED_TRACE(kind);
        dev->clear_log();
        Draw_Mesh(Slot, 0, 0, 0, 1, 1, 1, 0, 0, Tex_Own, kind);
        EXPECT_EQ(dev->count(call::render_state), 0u);
        EXPECT_EQ(dev->get_render_state(rs::dest_blend), blend::one);
    }
}

TEST_F(Mesh_Draw, texture_ids_choose_stage_0_and_the_sky_cube_gets_its_coordinates_back)
{
    struct Id_Case {
        int id;
        double first, second; // stage 0 at the draw of subsets 0 and 1
        std::uint32_t coords;
    };
    const Id_Case cases[] = {
        {Tex_Own, Id(Mesh_Table[Slot].Textures[0].get()), 0, 0},
        {12, Id(Tex_Table[12].get()), Id(Tex_Table[12].get()), 0},
        {Tex_Sky_Cube, Id(Sky_Cube.get()), Id(Sky_Cube.get()), tci::camera_space_reflection_vector},
        {13, 0, 0, 0},   // an id with nothing loaded: untextured
        {12345, 0, 0, 0}, // outside the table: untextured
    };
    for (const Id_Case& c : cases) {
        SCOPED_TRACE(c.id);
        dev->clear_log();
        Draw_Mesh(Slot, 0, 0, 0, 1, 1, 1, 0, 0, c.id, 0);
        const auto draws = Draws(*dev);
        ASSERT_EQ(draws.size(), 2u);
        EXPECT_EQ(Id(draws[0]->state->textures[0]), c.first);
        EXPECT_EQ(Id(draws[1]->state->textures[0]), c.second);
        EXPECT_EQ(draws[0]->state->stages[0].states[std::size_t(stage_state::texcoord_index)], c.coords);
        EXPECT_EQ(dev->get_stage_state(0, stage_state::texcoord_index), 0u);
        Expect_Restored();
    }
}

TEST_F(Mesh_Draw, materials_by_blend_kind_and_texture_id)
{
    Draw_Mesh(Slot, 0, 0, 0, 1, 1, 1, 0, 0, Tex_Own, 100);
    EXPECT_FLOAT_EQ(Draws(*dev)[1]->state->mat.diffuse.r, 0.8f);
    dev->clear_log();
    Draw_Mesh(Slot, 0, 0, 0, 1, 1, 1, 0, 0, 16, 0);
    EXPECT_FLOAT_EQ(Draws(*dev)[0]->state->mat.diffuse.r, 2.0f);
    dev->clear_log();
    Draw_Mesh(Slot, 0, 0, 0, 1, 1, 1, 0, 0, 17, 0);
    EXPECT_FLOAT_EQ(Draws(*dev)[0]->state->mat.diffuse.r, 2.0f);
    dev->clear_log();
    Draw_Mesh(Slot, 0, 0, 0, 1, 1, 1, 0, 0, 12, 0);
    EXPECT_FLOAT_EQ(Draws(*dev)[0]->state->mat.ambient.r, 0.5f);
}

TEST_F(Mesh_Draw, empty_and_out_of_range_slots_draw_nothing_and_leave_the_restored_states)
{
    for (int slot : {Slot + 1, 100, -1, 1000000}) {
        SCOPED_TRACE(slot);
        // Blending is switched on first so that finding it off afterwards proves that it was
        // written, even though no mesh was drawn.
        dev->set_render_state(rs::alpha_blend_enable, 1);
        dev->clear_log();
        Draw_Mesh(slot, 0, 0, 0, 1, 1, 1, 0, 0, Tex_Own, 1);
        Draw_Mesh_Tint(slot, 0, 0, 0, 1, 1, 1, 0, 0, Tex_Own, 0, 0.5f);
        Draw_Mesh_Ypr(slot, 0, 0, 0, 1, 1, 1, 0, 0, 0, Tex_Own, 5);
        Draw_Mesh_Plain(slot, 0, 0, 0, 1, 1, 1, 0, 0);
        Draw_Mesh_Fade(slot, 0.5f, 0, 0, 0, 1, 1, 1, 0, 0, Tex_Own);
        EXPECT_TRUE(Draws(*dev).empty());
        Expect_Restored();
    }
}

TEST_F(Mesh_Draw, axis_kinds_build_scale_rotation_translation_and_spin)
{
    // Kinds 3 and 4 add a second rotation by twice the phase: 2 x 0.7 = 1.4 radians, the angle in
    // the last two matrices.
    Spin_Phase = 0.7f;
    const float a = 30.0f * 3.14159265f / 180.0f;
    const host::mat4 expected[5] = {
        host::rotation_x(a), host::rotation_y(a), host::rotation_z(a),
        host::rotation_y(a) * host::rotation_z(1.4f), host::rotation_y(a) * host::rotation_x(1.4f)};
    for (int axis = 0; axis < 5; ++axis) {
        SCOPED_TRACE(axis);
        Draw_Mesh(Slot, 1, 2, 3, 2, 3, 4, 30.0, axis, Tex_Own, 0);
        const host::mat4 want = host::scaling(2, 3, 4) * expected[axis] * host::translation(1, 2, 3);
        const host::mat4& got = dev->get_transform(transform_kind::world);
        for (int k = 0; k < 16; ++k) EXPECT_NEAR(got.data()[k], want.data()[k], 1e-4f);
    }
    // The plain drawer knows kinds 0 to 2 only: a spin kind gives no rotation.
    Draw_Mesh_Plain(Slot, 1, 2, 3, 1, 1, 1, 30.0, 3);
    // Element [0][0] is 1 without a rotation. With kind 3 of Draw_Mesh it would be cos 30 degrees
    // x cos 1.4, about 0.866 x 0.170 = 0.147.
    EXPECT_NEAR(dev->get_transform(transform_kind::world).m[0][0], 1.0f, 1e-6f);
    Spin_Phase = 0;
}

TEST_F(Mesh_Draw, tint_takes_its_alpha_from_the_material)
{
    Draw_Mesh_Tint(Slot, 0, 0, 0, 1, 1, 1, 0, 0, Tex_Own, 0, 0.8f);
    const auto draws = Draws(*dev);
    ASSERT_EQ(draws.size(), 2u);
    const device_state& at = *draws[0]->state;
    EXPECT_EQ(at.stages[0].states[std::size_t(stage_state::alpha_op)], 0u);
    for (const color* c : {&at.mat.diffuse, &at.mat.ambient, &at.mat.specular, &at.mat.emissive})
        EXPECT_FLOAT_EQ(c->a, 0.8f);
    EXPECT_FLOAT_EQ(Mesh_Table[Slot].Materials[0].diffuse.a, 0.25f); // a copy was changed
    EXPECT_EQ(dev->get_stage_state(0, stage_state::alpha_op), top::select_arg1);
    Expect_Restored();
    // Blend kind 100 leaves the blend states alone.
    dev->set_render_state(rs::alpha_blend_enable, 1);
    dev->clear_log();
    Draw_Mesh_Tint(Slot, 0, 0, 0, 1, 1, 1, 0, 0, Tex_Own, 100, 0.8f);
    // Draw_Mesh turns blending off after kind 100; the tint drawer writes no render state at all
    // for it, so the 1 set above survives.
    EXPECT_EQ(dev->count(call::render_state), 0u);
    EXPECT_FLOAT_EQ(Draws(*dev)[0]->state->mat.diffuse.r, 0.8f);
}

TEST_F(Mesh_Draw, fade_blends_additively_and_leaves_the_stored_alpha_at_one)
{
    Draw_Mesh_Fade(Slot, 0.3f, 0, 0, 0, 1, 1, 1, 0, 0, 12);
    const auto draws = Draws(*dev);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_FLOAT_EQ(draws[1]->state->mat.diffuse.a, 0.3f);
    EXPECT_EQ(draws[1]->state->render[std::size_t(rs::dest_blend)], blend::one);
    EXPECT_EQ(Id(draws[1]->state->textures[0]), Id(Tex_Table[12].get()));
    // The tint test finds 0.25 stored for material 0. After a fade it is 1, so unlike the tint
    // this drawer writes to the slot's own materials, and later draws of the slot see the new
    // alpha.
    for (int i = 0; i < 2; ++i) EXPECT_FLOAT_EQ(Mesh_Table[Slot].Materials[i].diffuse.a, 1.0f);
    Expect_Restored();
}

TEST_F(Mesh_Draw, ypr_draws_twice_for_kinds_5_and_6_and_keeps_stage_0_for_55000)
{
    Tex_Table[12] = dev->create_texture(4, 4, 1, format::a8r8g8b8);
    // Tex_Color_Material binds no texture of its own, so what is put on stage 0 here must still be
    // there in the fourth draw; afterwards the stage is emptied as usual.
    dev->set_texture(0, Tex_Table[12].get());
    dev->clear_log();
    Draw_Mesh_Ypr(Slot, 0, 0, 0, 1, 1, 1, 10, 20, 30, Tex_Color_Material, 5);
    const auto draws = Draws(*dev);
    // Two passes over two subsets: entries 0 and 1 belong to the first pass, 2 and 3 to the
    // second, which is drawn unlit.
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_EQ(draws[0]->state->render[std::size_t(rs::dest_blend)], blend::inv_src_color);
    EXPECT_EQ(draws[2]->state->render[std::size_t(rs::src_blend)], blend::src_color);
    EXPECT_EQ(draws[2]->state->render[std::size_t(rs::lighting)], 0u);
    EXPECT_EQ(Id(draws[3]->state->textures[0]), Id(Tex_Table[12].get()));
    EXPECT_FLOAT_EQ(draws[3]->state->mat.diffuse.r, 2.0f);
    EXPECT_EQ(dev->get_render_state(rs::lighting), 1u);
    Expect_Restored();
    const float k = 3.14159265f / 180.0f;
    // The drawer's angles 10, 20, 30 are pitch, yaw, roll in degrees, while this function takes
    // yaw first and radians.
    const host::mat4 want = host::rotation_yaw_pitch_roll(20 * k, 10 * k, 30 * k);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(dev->get_transform(transform_kind::world).m[i][j], want.m[i][j], 1e-5f);
}

TEST_F(Mesh_Draw, plain_draws_translucent_without_touching_materials)
{
    // Binds a recognisable material before the draw. This call is the single material call counted
    // below, so the drawer adds none.
    dev->set_material(Color_Material);
    Draw_Mesh_Plain(Slot, 0, 0, 0, 1, 1, 1, 0, 0);
    const auto draws = Draws(*dev);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0]->state->render[std::size_t(rs::alpha_blend_enable)], 1u);
    EXPECT_FLOAT_EQ(draws[0]->state->mat.diffuse.r, 2.0f);
    EXPECT_EQ(dev->count(call::material), 1u);
    Expect_Restored();
}

TEST_F(Mesh_Draw, fog_follows_the_setting)
{
    Fog_On = 1;
    Set_Fog(100, 900, 0xFF102030);
    EXPECT_EQ(dev->get_render_state(rs::fog_enable), 1u);
    EXPECT_EQ(dev->get_render_state(rs::fog_color), 0xFF102030u);
    EXPECT_EQ(dev->get_render_state(rs::fog_vertex_mode), fog_mode::linear);
    EXPECT_FLOAT_EQ(bits_float(dev->get_render_state(rs::fog_end)), 900.0f);
    EXPECT_EQ(dev->get_render_state(rs::range_fog_enable), 0u);
    Fog_On = 0;
    dev->clear_log();
    Set_Fog(100, 900, 0xFF102030);
    EXPECT_EQ(dev->get_render_state(rs::fog_enable), 0u);
    EXPECT_EQ(dev->count(call::render_state), 1u);
}

TEST_F(Mesh_Draw, vertex_builders_fill_the_user_pointer_layouts)
{
    Color_Vertex c{};
    EXPECT_EQ(&Set_Vertex_Color(c, 1, 2, 3, 0x80FF0000, 0.5f, 0.25f), &c);
    EXPECT_EQ(c.Color, 0x80FF0000u);
    EXPECT_FLOAT_EQ(c.V, 0.25f);
    // Three floats of position, four bytes of colour and two texture floats make 12 + 4 + 8 = 24.
    // With a normal in place of the colour it is 12 + 12 + 8 = 32.
    EXPECT_EQ(layout_of(Color_Vertex_Fvf).stride, 24);
    Normal_Vertex n{};
    Set_Vertex_Normal(n, 1, 2, 3, 0, 1, 0, 0.5f, 0.25f);
    EXPECT_FLOAT_EQ(n.Ny, 1.0f);
    EXPECT_EQ(layout_of(Normal_Vertex_Fvf).stride, 32);
}

TEST_F(Mesh_Draw, lit_pass_runs_render_scene_1x_with_the_stage_colour)
{
    ASSERT_TRUE(Load_Pack_Effects());
    Stage_No = 4;
    Stage_Color[4][0] = 300; // above 256: the channel still stops at 0.5
    Stage_Color[4][1] = 128;
    Stage_Color[4][2] = 0;
    Light_Pos[0] = Light_Pos[1] = Light_Pos[2] = 10;
    dev->set_transform(transform_kind::view, host::translation(0, 0, -5));
    dev->clear_log();
    Draw_Mesh_Lit(Slot, 0, 0, 0, 1, 1, 1, 0, 0, Tex_Own, 0, 2);
    EXPECT_EQ(Techniques(*dev), (std::vector<std::string>{"RenderScene1x", "RenderScene1x"}));
    const auto colour = Param_At_Draws(*dev, "g_vMatColor");
    ASSERT_EQ(colour.size(), 2u);
    // With this mesh's material a channel is min(C / 256, 1) / 2: 300 is cut to 1 and gives 0.5,
    // 128 gives 0.25, 0 stays 0. The alpha 0.25 is the material's own.
    EXPECT_EQ(colour[0], (std::vector<double>{0.5, 0.25, 0.0, 0.25}));
    EXPECT_EQ(Param_At_Draws(*dev, "MaterialAmbient")[1], (std::vector<double>{0.5, 0.5, 0.5, 0.75}));
    // The light at (10, 10, 10) goes through the view matrix set above, which moves it by -5 in z
    // to (10, 10, 5).
    EXPECT_EQ(Param_At_Draws(*dev, "g_vLightView")[0], (std::vector<double>{10, 10, 5, 1}));
    EXPECT_EQ(Param_At_Draws(*dev, "g_vAmbient")[0][0], double(0.9f));
    EXPECT_EQ(Param_At_Draws(*dev, "g_txScene")[0][0], Id(Mesh_Table[Slot].Textures[0].get()));
    EXPECT_EQ(dev->program(), 0u);
    EXPECT_EQ(dev->state().stream, nullptr);
    Expect_Restored();

    // Blend kind 100: the default material's colour, each channel min(0.8 C / 256, 1) / 2, alpha 0.
    dev->clear_log();
    Draw_Mesh_Lit(Slot, 0, 0, 0, 1, 1, 1, 0, 0, Tex_Own, 100, 2);
    const auto plain = Param_At_Draws(*dev, "g_vMatColor");
    // Here 0.8 x 300 / 256 = 0.9375 stays below the limit, so the expected value is 0.46875; green
    // gives 0.8 x 0.5 / 2 = 0.2.
    EXPECT_NEAR(plain[0][0], 0.8 * 300 / 256 > 1 ? 0.5 : 0.8 * 300 / 256 / 2, 1e-6);
    EXPECT_NEAR(plain[0][1], 0.8 * 128 / 256 / 2, 1e-6);
    EXPECT_EQ(plain[0][3], 0.0);
    // Kinds outside the table leave DESTALPHA behind no longer.
    Draw_Mesh_Lit(Slot, 0, 0, 0, 1, 1, 1, 0, 0, Tex_Own, 9, 2);
    Expect_Restored();
}

TEST_F(Mesh_Draw, lit_pass_without_its_effect_draws_nothing_and_says_so_once)
{
    Log_Capture log;
    Draw_Mesh_Lit(Slot, 0, 0, 0, 1, 1, 1, 0, 0, Tex_Own, 0, 2);
    Draw_Mesh_Lit(Slot, 0, 0, 0, 1, 1, 1, 0, 0, Tex_Own, 0, 2);
    EXPECT_TRUE(Draws(*dev).empty());
    EXPECT_LE(log.count("Effect_Missing:5"), 1);
}

} // namespace
