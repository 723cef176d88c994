// A whole fight frame on the OpenGL device at 640 x 480: the default pack's first two characters as
// the fight set-up loads them, the blob, planar or stencil shadows of each shadow mode, the outline,
// and the status display over them, compared with the pictures in references/. After an intended
// change of the look, run with ZORTEKA_UPDATE_REFERENCES=1 to write new references into the source
// tree, and look at them before keeping them.
#include "draw/reference_image.h"

#include "support/gl_target.h"
#include "support/scratch_folder.h"

#include "content/content.h"
#include "match/match.h"
#include "models/models.h"
#include "platform/platform.h"
#include "scenes/scenes.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace host::gfx;

constexpr const char* References = "tests/match/references";

// The game's folder as the current directory, in a scratch folder of links so that nothing the game
// writes lands in the build.
class Pack_Folder : public scratch_folder {
public:
    Pack_Folder()
    {
        for (const fs::directory_entry& e : fs::directory_iterator(ZORTEKA_GAME_DIR))
            fs::create_symlink(e.path(), path() / e.path().filename());
    }
};

class Fight_Frame_Picture : public ::testing::TestWithParam<int> {
protected:
    Fight_Frame_Picture() : target{640, 480} {}

    void SetUp() override
    {
        setenv("ZORTEKA_DIALOG_ANSWERS", "", 1);
        ASSERT_TRUE(target.dev) << target.error;
        Dx_Device.Device = std::move(target.dev);
        Dx_Device.Sprite = std::make_unique<host::sprite>(*Dx_Device.Device);
        Ui_Scale = 1.0f;
        Shadow_Mode = GetParam();
        Stage_Once = 0;
        Low_Spec = 0;
        Stencil_Flag = 1;
        Alt_Char_Pass = 0;
        No_Outline = 0;
        Outline_Method = 0;
        Fog_On = 0;
        Init_Render_State();
        Init_Scramble_Bytes();

        const struct {
            int Id;
            const char* Name;
            format Format;
        } textures[] = {{1, "X_Data\\Kage.bmp", format::a1r5g5b5}, {2, "Gra\\Data_1.png", format::a1r5g5b5},
                        {14, "Gra\\Data_2.png", format::a4r4g4b4}, {22, "Gra\\Utility.png", format::a1r5g5b5},
                        {60, "Gra\\maru3.jpg", format::a1r5g5b5}};
        for (const auto& t : textures) ASSERT_TRUE(Load_Texture(t.Name, &Tex_Table[t.Id], 0, t.Format)) << t.Name;
        ASSERT_EQ(Load_Mesh("X_Data\\Ita.x", 0), 1);
        Load_Toon_Ramps();
        Create_White_Tex();
        Load_Effects();
        Create_Shadow_Targets();

        // Characters 0 and 1 loaded and their first round started on stage 0, then the fight under way.
        Game_Mode = 1;
        Team_Flag = 0;
        Rounds = 3;
        Skill_Count = 3;
        Net_Mode = 0;
        Stage_No = 0;
        for (int k = 0; k < 3; ++k) Stage_Color[0][k] = 256;
        Clear_Color[0] = 40;
        Clear_Color[1] = 70;
        Clear_Color[2] = 130;
        for (int row = 0; row < 2; ++row) {
            Player[row] = Player_Slot{};
            Player[row].Char_No = row;
            Player[row].Pack_Ok = 1;
        }
        Round_Count = 0;
        // Outside team mode the packs are loaded before the round starts (by the order screen).
        for (int row = 0; row < 2; ++row) ASSERT_EQ(Load_Char_Pack(row), 1);
        Load_Char_Data();
        ASSERT_EQ(Motion_Flag[0], 1);
        ASSERT_EQ(Motion_Flag[1], 1);
        Round_State = 0;
        Fight_Fade_In = 0;
        Hud_Started = 1;
        Player[0].Gauge = 50;
        Player[1].Gauge = 100;
        Player[1].Rounds_Won = 1;
        Player[0].Bar_End -= 60;
        Player[0].Bar_Target = Player[0].Bar_End;
        Stock_Pulse = 0;
        Marker_Blink = 1;
    }
    void TearDown() override
    {
        for (int row = 0; row < 2; ++row) {
            Free_Motion_Set(row);
            Free_Model(row);
        }
        for (int id : {1, 2, 14, 22, 60}) Tex_Table[id].reset();
        Release_Mesh(&Mesh_Table[0]);
        Release_Render_Targets();
        Release_Sky_And_Toon();
        Release_Effects();
        Shadow_Mode = 0;
        Dx_Device.Sprite.reset();
        Dx_Device.Device.reset();
    }

    Pack_Folder folder;
    gl_test::gl_target target;
};

TEST_P(Fight_Frame_Picture, matches_its_reference)
{
    // The camera eases in from the centre; a few frames let it settle as a fight would.
    for (int frame = 0; frame < 3; ++frame) Draw_Battle();
    const image img = Dx_Device.Device->read_pixels();
    EXPECT_TRUE(draw_fixture::Matches_Reference("fight_frame_" + std::to_string(GetParam()), img, References));
}

INSTANTIATE_TEST_SUITE_P(Modes, Fight_Frame_Picture, ::testing::Values(0, 1, 2));

} // namespace
