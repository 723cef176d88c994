// Every stage number of the default pack drawn on the OpenGL device through the fight camera, in each
// shadow mode as the fight frame calls the stage drawing (pass 0 alone in modes 0 and 1, then the lit
// pass 2 in mode 2), compared with the pictures in references/; mode 1 draws the stage as mode 0 does
// and is held to the same picture. A contact sheet of all of them (a row per shadow mode, a column per
// stage number) is written into the build folder as stage_contact_sheet.png. After an intended change
// of the look, run with ZORTEKA_UPDATE_REFERENCES=1 and look at the pictures before keeping them.
#include "reference_image.h"

#include "support/gl_target.h"
#include "support/scratch_folder.h"

#include "content/content.h"
#include "host/sprite.h"
#include "match/match.h"
#include "scenes/scenes.h"
#include "shell/device.h"
#include "shell/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>

namespace {

namespace fs = std::filesystem;
using namespace host::gfx;

constexpr int Width = 160, Height = 120;

constexpr struct {
    int Slot;
    const char* Name;
} Stage_Meshes[] = {{4, "X_Data\\Y_Ita.x"},      {11, "X_Data\\Sora.x"},      {18, "X_Data\\stage_2.x"},
                    {24, "X_Data\\stage_3.x"},   {25, "X_Data\\stage_2_1.x"}, {33, "X_Data\\H_Umi.x"},
                    {36, "X_Data\\stage_4.x"},   {44, "X_Data\\Stage_7_0.x"}, {49, "X_Data\\stage_5.x"}};
constexpr struct {
    int Id;
    const char* Name;
} Stage_Textures[] = {{3, "Gra\\so2.png"}, {9, "Gra\\Umi.JPG"}, {12, "Gra\\maru.jpg"}, {22, "Gra\\Utility.png"},
                      {42, "Gra\\Sabaku2.JPG"}};

// The pack's content, loaded once for all pictures.
class Stage_Content {
public:
    Stage_Content() : target{Width, Height}
    {
        setenv("ZORTEKA_DIALOG_ANSWERS", "", 1);
        if (!target.dev) return;
        for (const fs::directory_entry& e : fs::directory_iterator(ZORTEKA_GAME_DIR))
            fs::create_symlink(e.path(), folder.path() / e.path().filename());
        Dx_Device.Device = std::move(target.dev);
        Dx_Device.Sprite = std::make_unique<host::sprite>(*Dx_Device.Device);
        Ui_Scale = Width / 640.0f;
        Default_Material = material{{0.8f, 0.8f, 0.8f, 0}, {0.3f, 0.3f, 0.3f, 0}, {}, {0.2f, 0.2f, 0.2f, 0}, 0};
        Dir_Light = light{};
        Dir_Light.type = light_type::directional;
        Dir_Light.diffuse = {1, 1, 1, 0};
        Dir_Light.ambient = {0.6f, 0.6f, 0.6f, 0};
        Stage_Light = light{};
        Stage_Light.type = light_type::point;
        Stage_Light.diffuse = {2, 2, 1, 0};
        Stage_Light.ambient = {1, 1, 1, 0};
        Stage_Light.attenuation0 = 1;
        Init_Render_State();
        Init_Scramble_Bytes();
        for (const auto& m : Stage_Meshes)
            if (Load_Mesh(m.Name, m.Slot) != 1) missing += std::string(m.Name) + " ";
        for (const auto& t : Stage_Textures)
            if (!Load_Texture(t.Name, &Tex_Table[t.Id], 0, format::a1r5g5b5)) missing += std::string(t.Name) + " ";
        Load_Effect("Utility\\Shadow_NV.fx", 5);
        if (!Effect_Table[5]) missing += "Utility\\Shadow_NV.fx";
    }
    ~Stage_Content()
    {
        for (const auto& m : Stage_Meshes) Release_Mesh(&Mesh_Table[m.Slot]);
        for (const auto& t : Stage_Textures) Tex_Table[t.Id].reset();
        Release_Effects();
        Dx_Device.Sprite.reset();
        Dx_Device.Device.reset();
    }

    // The stage as the fight frame draws it at the start of a fight, animations at fixed values.
    image Picture(int stage, int shadow_mode, int stage_once = 0)
    {
        device& d = *Dx_Device.Device;
        Stage_No = stage;
        Shadow_Mode = shadow_mode;
        Stage_Once = stage_once;
        Fog_On = 1;
        for (int row = 0; row < 2; ++row) Player[row].Super_Flash = 0;
        Set_Stage_Light();
        Sky_Angle = 30;
        Stage_Scroll = -200;
        Sea_Scroll = -0.25f;
        Camera_Pos = {0, 0, 1600};
        Camera_Eased = Camera_Prev = host::vec3{0.0f, 0.0f, 1600.0f};
        Camera_Jolt = 0;
        host::mat4 view, projection;
        Fight_View_Projection(view, projection);
        d.set_transform(transform_kind::view, view);
        d.set_transform(transform_kind::projection, projection);
        auto channel = [](float c) { return static_cast<unsigned>(static_cast<int>(c)); };
        d.clear(clear_flag::target | clear_flag::zbuffer | clear_flag::stencil,
                make_argb(0xFF, channel(Clear_Color[0]), channel(Clear_Color[1]), channel(Clear_Color[2])), 1, 0);
        d.begin_scene();
        Draw_Stage(0);
        if (shadow_mode == 2) {
            d.clear(clear_flag::stencil, 0, 1, 0);
            d.set_render_state(render_state::z_write_enable, 0);
            Draw_Stage(2);
            d.set_render_state(render_state::z_write_enable, 1);
        }
        d.end_scene();
        return d.read_pixels();
    }

    scratch_folder folder;
    gl_test::gl_target target;
    std::string missing;
};

Stage_Content* Content;

class Stage_Picture : public ::testing::TestWithParam<std::tuple<int, int>> {
protected:
    static void SetUpTestSuite() { Content = new Stage_Content; }
    static void TearDownTestSuite()
    {
        delete Content;
        Content = nullptr;
        Shadow_Mode = 0;
        Fog_On = 0;
    }
    void SetUp() override
    {
        ASSERT_TRUE(Dx_Device.Device) << Content->target.error;
        ASSERT_EQ(Content->missing, "") << "not in the default pack";
    }
};

TEST_P(Stage_Picture, matches_its_reference)
{
    const auto [stage, mode] = GetParam();
    const image img = Content->Picture(stage, mode);
    // Mode 1 changes nothing of the stage itself.
    const int shown_mode = mode == 1 ? 0 : mode;
    EXPECT_TRUE(draw_fixture::Matches_Reference(
        "stage_" + std::to_string(stage) + "_mode_" + std::to_string(shown_mode), img));
}

INSTANTIATE_TEST_SUITE_P(Stages, Stage_Picture, ::testing::Combine(::testing::Range(0, 9), ::testing::Values(0, 1, 2)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                             return "stage_" + std::to_string(std::get<0>(info.param)) + "_mode_" +
                                    std::to_string(std::get<1>(info.param));
                         });

using Stage_Sheet = Stage_Picture;

TEST_F(Stage_Sheet, a_contact_sheet_of_every_stage_in_every_mode_is_written)
{
    image sheet;
    sheet.width = 9 * Width;
    sheet.height = 3 * Height;
    sheet.pixels.assign(std::size_t(sheet.width) * std::size_t(sheet.height), 0xFF000000);
    for (int mode = 0; mode < 3; ++mode) {
        for (int stage = 0; stage < 9; ++stage) {
            const image img = Content->Picture(stage, mode);
            ASSERT_EQ(img.width, Width);
            for (int y = 0; y < Height; ++y)
                for (int x = 0; x < Width; ++x)
                    sheet.pixels[std::size_t(mode * Height + y) * std::size_t(sheet.width) +
                                 std::size_t(stage * Width + x)] = img.at(x, y);
        }
    }
    const std::string path = std::string(ZORTEKA_BINARY_DIR) + "/stage_contact_sheet.png";
    std::string error;
    ASSERT_TRUE(host::gfx::write_png(path, sheet, &error)) << error;
    EXPECT_TRUE(fs::exists(path));
}

TEST_F(Stage_Sheet, the_stage_stops_drawing_once_its_picture_is_kept_and_draws_again_after_a_reset)
{
    // The first picture; then the cached state, which leaves the target alone.
    const image first = Content->Picture(7, 0);
    device& d = *Dx_Device.Device;
    Stage_Once = 1;
    Stage_Once_Done = 1;
    d.clear(clear_flag::target | clear_flag::zbuffer, 0xFF00FF00, 1, 0);
    d.begin_scene();
    Draw_Stage(0);
    d.end_scene();
    const image kept = d.read_pixels();
    for (argb p : kept.pixels) ASSERT_EQ(p, 0xFF00FF00u);

    // After a screen-mode change the flag is 0 again and the stage draws as before.
    Stage_Once_Done = 0;
    const image again = Content->Picture(7, 0, 1);
    Stage_Once = 0;
    const draw_fixture::Image_Difference diff = draw_fixture::Compare(again, first, 8);
    EXPECT_GT(diff.close_fraction, 0.998);
}

} // namespace
