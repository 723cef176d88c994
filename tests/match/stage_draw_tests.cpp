// The stage drawing on the recording device: the cached stage, the flash fill, each stage's lights,
// fog and extras, the three animations, and the screen-mode change that renders the cached stage and
// the shadow meshes again.
#include "fight_fixture.h"

#include "draw/draw_fixtures.h"

#include "content/content.h"
#include "host/gfx/recording.h"
#include "host/sprite.h"
#include "scenes/scenes.h"
#include "shell/device.h"
#include "shell/settings.h"
#include "program/program.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace host::gfx;
using rs = render_state;

namespace {

constexpr int Stage_Slots[] = {4, 11, 18, 24, 25, 33, 36, 44, 49};

class Stage_Draw : public fight::Fight_Test {
protected:
    void SetUp() override
    {
        fight::Fight_Test::SetUp();
        Dx_Device.Device = std::make_unique<recording_device>();
        dev = static_cast<recording_device*>(Dx_Device.Device.get());
        Dx_Device.Sprite = std::make_unique<host::sprite>(*dev);
        for (int slot : Stage_Slots) draw_fixture::Install_Mesh_Slot(slot, 1, *dev);
        for (int id : {3, 9, 12, 22, 42}) Tex_Table[id] = dev->create_texture(4, 4, 1, format::a8r8g8b8);
        Ui_Scale = 1.0f;
        Stage_Once = 0;
        Stage_Once_Done = 0;
        Fog_On = 1;
        Sky_Angle = Stage_Scroll = Sea_Scroll = 0;
        Camera_Pos = {0, 0, 1600};
        Camera_Back = -550;
        for (auto& c : Stage_Color)
            for (float& v : c) v = 128;
    }
    void TearDown() override
    {
        for (int slot : Stage_Slots) Release_Mesh(&Mesh_Table[slot]);
        for (int id : {3, 9, 12, 22, 42}) Tex_Table[id].reset();
        Dx_Device.Sprite.reset();
        Dx_Device.Device.reset();
        Fog_On = 0;
        Stage_Once = 0;
        Shadow_Mode = 0;
        fight::Fight_Test::TearDown();
    }

    // World translations of the mesh draws, in order.
    std::vector<host::vec3> Mesh_Places() const
    {
        std::vector<host::vec3> out;
        for (const record& r : dev->log())
            if (r.kind == call::draw_indexed_primitive && r.state) {
                const host::mat4& w = r.state->transforms[0];
                out.push_back({w.m[3][0], w.m[3][1], w.m[3][2]});
            }
        return out;
    }
    std::vector<double> States_Set(rs s) const
    {
        std::vector<double> out;
        for (const record* r : dev->find(call::render_state, render_state_name(s))) out.push_back(r->value());
        return out;
    }
    bool Was_Set(rs s, double value) const
    {
        for (double v : States_Set(s))
            if (v == value) return true;
        return false;
    }
    std::vector<int> Lights_Set() const
    {
        std::vector<int> out;
        for (const record* r : dev->find(call::light)) out.push_back(r->index);
        return out;
    }

    recording_device* dev = nullptr;
};

TEST_F(Stage_Draw, the_cached_stage_changes_nothing_not_even_the_cull_mode)
{
    Stage_Once = 1;
    Stage_Once_Done = 1;
    Stage_No = 4;
    dev->clear_log();
    Draw_Stage(0);
    Draw_Stage(2);
    EXPECT_TRUE(dev->log().empty());
    EXPECT_EQ(Sky_Angle, 0);
    EXPECT_EQ(Stage_Scroll, 0);
    EXPECT_EQ(Sea_Scroll, 0);
}

TEST_F(Stage_Draw, during_a_gauge_move_flash_pass_zero_only_fills_the_screen)
{
    Stage_No = 3;
    Player[1].Super_Flash = 1;
    Draw_Stage(0);
    EXPECT_TRUE(Mesh_Places().empty());
    EXPECT_TRUE(Lights_Set().empty());
    EXPECT_FALSE(Was_Set(rs::fog_enable, 1));
    EXPECT_TRUE(dev->find(call::render_state, "ambient").empty());
    const auto sprites = dev->find(call::draw_primitive_up);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0]->state->textures[0], Tex_Table[22].get());
    EXPECT_EQ(sprites[0]->state->render[std::size_t(rs::alpha_blend_enable)], 0u);
    EXPECT_FLOAT_EQ(Sky_Angle, 0.005f); // the animations still run
    EXPECT_FLOAT_EQ(Stage_Scroll, -0.005f);
    EXPECT_EQ(dev->get_render_state(rs::lighting), 1u);
    EXPECT_EQ(dev->get_render_state(rs::alpha_blend_enable), 1u);
}

TEST_F(Stage_Draw, every_stage_sets_its_ambient_colour_and_main_light)
{
    Stage_Color[5][0] = 300.7f; // low 8 bits of the whole part
    Stage_Color[5][1] = 65.9f;
    Stage_Color[5][2] = 2;
    Stage_No = 5;
    Draw_Stage(0);
    const auto ambient = dev->find(call::render_state, "ambient");
    ASSERT_EQ(ambient.size(), 1u);
    EXPECT_EQ(std::uint32_t(ambient[0]->value()), 0xFF2C4102u);
    EXPECT_EQ(Lights_Set(), (std::vector<int>{0}));
    EXPECT_TRUE(dev->light_enabled(0));
    EXPECT_EQ(dev->get_light(0).direction.x, -100);
    EXPECT_EQ(dev->get_render_state(rs::fog_enable), 0u);
    EXPECT_EQ(dev->get_render_state(rs::color_vertex), 0u);
    EXPECT_FALSE(Dx_Device.Sprite->in_batch());
}

struct Stage_Case {
    int Stage;
    int Pass;
    std::vector<host::vec3> Places; // of the mesh draws
    bool Fogged;
};

TEST_F(Stage_Draw, each_stage_draws_its_sky_meshes_and_extras_in_each_pass)
{
    const host::vec3 sky{0, -1500, 1600 + 1300 + 550};
    const host::vec3 o{0, 0, 0};
    const host::vec3 lamp_l{-1609.08f, 1076.88f, -2085.48f}, lamp_r{1609.08f, 1076.88f, -2085.48f};
    const Stage_Case cases[] = {
        {2, 0, {sky, o, o}, false}, {2, 2, {o, o}, false},          {3, 0, {o}, true},   {3, 2, {o}, false},
        {4, 0, {sky, o}, false},    {4, 2, {o}, false},             {5, 0, {sky, o}, false}, {5, 2, {o}, false},
        {7, 0, {sky, o, lamp_l, lamp_r}, false}, {7, 2, {o}, false}, {8, 0, {o}, true},   {8, 2, {o}, true},
        {0, 0, {}, false},          {1, 0, {}, false},              {6, 2, {}, false},
    };
    for (const Stage_Case& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.Stage) + " pass " + std::to_string(c.Pass));
        Stage_No = c.Stage;
        dev->clear_log();
        Draw_Stage(c.Pass);
        const auto places = Mesh_Places();
        // The lit pass draws through the effect of slot 5, which is not loaded here: no draw, but the
        // unlit pass's draws all show.
        if (c.Pass == 0) {
            ASSERT_EQ(places.size(), c.Places.size());
            for (std::size_t i = 0; i < places.size(); ++i) {
                EXPECT_NEAR(places[i].x, c.Places[i].x, 0.01f) << i;
                EXPECT_NEAR(places[i].y, c.Places[i].y, 0.01f) << i;
                EXPECT_NEAR(places[i].z, c.Places[i].z, 0.01f) << i;
            }
        }
        EXPECT_EQ(Was_Set(rs::fog_enable, 1), c.Fogged);
        EXPECT_EQ(dev->get_render_state(rs::fog_enable), 0u);
        EXPECT_FALSE(Dx_Device.Sprite->in_batch());
    }
}

TEST_F(Stage_Draw, stage_seven_sets_its_lamps_only_with_fog_on_but_always_draws_their_glows)
{
    Stage_No = 7;
    Fog_On = 0;
    Draw_Stage(0);
    EXPECT_EQ(Lights_Set(), (std::vector<int>{0}));
    EXPECT_EQ(Mesh_Places().size(), 4u);

    Fog_On = 1;
    dev->clear_log();
    Draw_Stage(2);
    EXPECT_EQ(Lights_Set(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(dev->get_light(3).range, 3000);
    EXPECT_NEAR(dev->get_light(3).position.z, 2085.48f, 0.01f);
    EXPECT_EQ(dev->get_light(1).range, 1500);
    EXPECT_NEAR(dev->get_light(1).position.x, -1609.08f, 0.01f);
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(dev->light_enabled(i));
}

TEST_F(Stage_Draw, the_beach_sea_drifts_in_both_passes_on_three_tiles)
{
    Stage_No = 4;
    Draw_Stage(0);
    const auto tiles = dev->find(call::draw_primitive_up);
    ASSERT_EQ(tiles.size(), 3u);
    const float lefts[3] = {-13500, -4500, 4500};
    for (int t = 0; t < 3; ++t) {
        Normal_Vertex v[4];
        ASSERT_EQ(tiles[std::size_t(t)]->data.size(), sizeof v);
        std::memcpy(v, tiles[std::size_t(t)]->data.data(), sizeof v);
        EXPECT_EQ(v[0].X, lefts[t] + 9000);
        EXPECT_EQ(v[2].X, lefts[t]);
        EXPECT_EQ(v[1].Z, -16000);
        EXPECT_EQ(v[0].Y, -500);
        EXPECT_EQ(v[0].Ny, 1);
        EXPECT_FLOAT_EQ(v[0].V, -0.001f + 1);
        EXPECT_FLOAT_EQ(v[1].V, -0.001f);
        EXPECT_EQ(tiles[std::size_t(t)]->state->textures[0], Tex_Table[9].get());
    }
    Draw_Stage(2);
    EXPECT_FLOAT_EQ(Sea_Scroll, -0.002f);
    EXPECT_EQ(dev->find(call::draw_primitive_up).size(), 6u);

    Sea_Scroll = -0.9995f;
    Draw_Stage(0);
    EXPECT_NEAR(Sea_Scroll, -0.0005f, 1e-5f);
    Stage_No = 5;
    Draw_Stage(0); // no sea on other stages
    EXPECT_NEAR(Sea_Scroll, -0.0005f, 1e-5f);
}

TEST_F(Stage_Draw, the_sunset_backdrop_strip_lies_side_by_side_and_wraps_at_the_screen_bound)
{
    Stage_No = 8;
    Ui_Scale = 2.0f;
    Stage_Scroll = -10;
    Draw_Stage(0);
    const auto strip = dev->find(call::draw_primitive_up);
    ASSERT_EQ(strip.size(), 1u);
    EXPECT_EQ(strip[0]->value(1), 6.0); // three quads in one batch
    EXPECT_EQ(Dx_Device.Sprite->transform().m[0][0], 10.0f);

    // Headless, many calls: the scroll stays within (-512 / Ui_Scale, 0] and wraps.
    std::unique_ptr<device> kept = std::move(Dx_Device.Device);
    std::unique_ptr<host::sprite> sprite = std::move(Dx_Device.Sprite);
    Ui_Scale = 4.0f;
    Stage_Scroll = 0;
    Sky_Angle = 359.99f;
    bool wrapped = false;
    float last = 0;
    for (int i = 0; i < 30000; ++i) {
        Draw_Stage(0);
        ASSERT_GT(Stage_Scroll, -128.0f);
        ASSERT_LE(Stage_Scroll, 0.0f);
        if (Stage_Scroll > last) wrapped = true;
        last = Stage_Scroll;
    }
    EXPECT_TRUE(wrapped);
    EXPECT_GE(Sky_Angle, 0.0f);
    EXPECT_LT(Sky_Angle, 360.0f);
    Dx_Device.Device = std::move(kept);
    Dx_Device.Sprite = std::move(sprite);
}

TEST_F(Stage_Draw, the_stage_picture_waits_while_a_flash_would_fill_it)
{
    const struct {
        int Once, Done, Flash0, Flash1, Due;
    } cases[] = {{1, 0, 0, 0, 1}, {1, 1, 0, 0, 0}, {0, 0, 0, 0, 0}, {1, 0, 1, 0, 0}, {1, 0, 0, 1, 0}};
    for (const auto& c : cases) {
        Stage_Once = c.Once;
        Stage_Once_Done = c.Done;
        Player[0].Super_Flash = c.Flash0;
        Player[1].Super_Flash = c.Flash1;
        EXPECT_EQ(Stage_Prerender_Due(), c.Due);
    }
}

TEST_F(Stage_Draw, a_screen_mode_change_renders_the_stage_and_the_shadow_volumes_again)
{
    setenv("ZORTEKA_DIALOG_ANSWERS", "", 1);
    Install_Frame_Calls();
    ASSERT_TRUE(Frame_Calls.Recreate_Device_Objects);
    Shadow_Mode = 2;
    Stage_Once = 1;
    Stage_Once_Done = 1;
    Stage_No = 2;
    draw_fixture::Install_Model(0, draw_fixture::Tetrahedron(), *dev);
    draw_fixture::Install_Model(1, draw_fixture::Tetrahedron(), *dev);
    Model_Table[1]->Welds_Loaded = 0; // no shadow data: no volume
    ASSERT_FALSE(Model_Table[0]->Shadow_Mesh);
    {
        draw_fixture::Log_Capture quiet; // the stage texture is not in this folder
        Frame_Calls.Recreate_Device_Objects();
    }
    EXPECT_EQ(Stage_Once_Done, 0);
    EXPECT_TRUE(Model_Table[0]->Shadow_Mesh);
    EXPECT_FALSE(Model_Table[1]->Shadow_Mesh);

    dev->clear_log();
    Draw_Stage(0);
    EXPECT_FALSE(Mesh_Places().empty()); // drawn again for the new picture
    EXPECT_EQ(Stage_Prerender_Due(), 1);

    draw_fixture::Remove_Model(0);
    draw_fixture::Remove_Model(1);
    Release_Render_Targets();
    Release_Utility_Rt();
    Release_Effects();
    Release_Sky_And_Toon();
}

} // namespace
