// Each menu scene drawn through the GL device on the default pack, kept as a screenshot
// (scene_<name>.png in the build folder) and checked where its layout puts something plain.
#include "draw/reference_image.h"
#include "support/gl_target.h"

#include "content/content.h"
#include "match/match.h"
#include "models/models.h"
#include "platform/platform.h"
#include "scenes/scenes.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using gl_test::blue;
using gl_test::green;
using gl_test::red;

class Scene_Render : public ::testing::Test {
protected:
    Scene_Render() : target{640, 480} {}

    void SetUp() override
    {
        ASSERT_TRUE(target.dev) << target.error;
        previous = fs::current_path();
        fs::current_path(ZORTEKA_GAME_DIR);
        setenv("ZORTEKA_DIALOG_ANSWERS", "", 1);
        Dx_Device.Device = std::move(target.dev);
        Dx_Device.Sprite = std::make_unique<host::sprite>(*Dx_Device.Device);
        Ui_Scale = 1.0f;
        Screen_Width = 640;
        Screen_Height = 480;
        Shadow_Mode = 0;
        Camera_Pos = host::vec3{0, 0, 0};
        Init_Scramble_Bytes();
        Init_Render_State();
        for (int id : {22, 23, 49}) ASSERT_TRUE(Tex_Table[id] == nullptr);
        ASSERT_TRUE(Load_Texture("Gra\\Utility.png", &Tex_Table[22], 0, host::gfx::format::a1r5g5b5));
        ASSERT_TRUE(Load_Texture("Gra\\title.png", &Tex_Table[23], 0, host::gfx::format::a1r5g5b5));
        ASSERT_TRUE(Load_Texture("Gra\\Continue.png", &Tex_Table[49], 0, host::gfx::format::a1r5g5b5));
        Load_Mesh("X_Data\\Deb.x", 29);
        for (int size : {18, 20, 22, 24, 28, 40}) Create_Font(size);
        Load_Toon_Ramps();
        Load_Effects();
        Create_White_Tex();
        Input_Scripted = 1;
        std::memset(Script_Input, 0, sizeof Script_Input);
        Menu_Se = [](int) {};
        Net_Mode = 0;
    }
    void TearDown() override
    {
        Menu_Se = Play_Se;
        Input_Scripted = 0;
        for (int row = 0; row < 2; ++row) {
            Free_Motion_Set(row);
            Free_Model(row);
        }
        Release_Mesh(&Mesh_Table[29]);
        for (int id : {22, 23, 49}) Tex_Table[id].reset();
        Release_Fonts();
        Release_Effects();
        Toon_Tex[0].reset();
        Toon_Tex[1].reset();
        White_Tex.reset();
        Dx_Device.Sprite.reset();
        Dx_Device.Device.reset();
        fs::current_path(previous);
    }
    // The frame the scene presented, kept beside the test binary.
    host::gfx::image Shot(const std::string& name)
    {
        host::gfx::image img = Dx_Device.Device->read_pixels();
        std::string error;
        const std::string path = std::string(ZORTEKA_BINARY_DIR) + "/scene_" + name + ".png";
        EXPECT_TRUE(draw_fixture::Write_Png(path, img, &error)) << error;
        return img;
    }
    static bool Dark(host::gfx::argb c) { return red(c) < 24 && green(c) < 24 && blue(c) < 24; }

    gl_test::gl_target target;
    fs::path previous;
};

TEST_F(Scene_Render, Title)
{
    Init_Title();
    Scene_No = 1;
    Game_Mode = 0;
    for (int frame = 0; frame < 5; ++frame) ASSERT_EQ(Scene_Title(), 1);
    const host::gfx::image on_arcade = Dx_Device.Device->read_pixels();
    Game_Mode = 2;
    for (int frame = 0; frame < 30; ++frame) ASSERT_EQ(Scene_Title(), 1);
    const host::gfx::image img = Shot("title");
    // The title picture covers the screen: no corner stays black.
    EXPECT_FALSE(Dark(img.at(5, 5)));
    EXPECT_FALSE(Dark(img.at(634, 474)));
    // The cursor has moved to the right of "VERSUS", 0.6 layout pixels per world unit from the centre.
    int changed = 0;
    for (int y = 280; y < 300; ++y)
        for (int x = 388; x < 408; ++x) changed += img.at(x, y) != on_arcade.at(x, y);
    EXPECT_GT(changed, 40);
}

TEST_F(Scene_Render, Options)
{
    Scene_No = 7;
    Game_Mode = 5;
    Difficulty = 3;
    Rounds = 3;
    Skill_Count = 5;
    Quotes_On = 1;
    Game_Speed = 1;
    ASSERT_EQ(Scene_Option(), 1);
    const host::gfx::image img = Shot("options");
    // The cursor stands beside the game-speed row, and nothing beside the first.
    bool cursor = false;
    for (int y = 397; y < 433; ++y)
        for (int x = 50; x < 86; ++x) cursor = cursor || !Dark(img.at(x, y));
    EXPECT_TRUE(cursor);
    for (int y = 47; y < 83; ++y)
        for (int x = 50; x < 86; ++x) ASSERT_TRUE(Dark(img.at(x, y))) << x << "," << y;
}

TEST_F(Scene_Render, Continue)
{
    Scene_No = 8;
    Game_Mode = 1;
    Continue_Wait = 0;
    ASSERT_EQ(Scene_Continue(), 1);
    const host::gfx::image img = Shot("continue");
    bool at_no = false, at_yes = false;
    for (int y = 200; y < 236; ++y)
        for (int x = 0; x < 36; ++x) {
            at_yes = at_yes || !Dark(img.at(50 + x, y));
            at_no = at_no || !Dark(img.at(390 + x, y));
        }
    EXPECT_TRUE(at_no);
    EXPECT_FALSE(at_yes);
}

TEST_F(Scene_Render, GameOverFades)
{
    Scene_No = 10;
    Game_Over_Alpha = 255;
    Continue_Count = 2;
    ASSERT_EQ(Scene_Game_Over(), 1);
    const host::gfx::image first = Shot("game_over");
    while (Game_Over_Alpha > 40) Scene_Game_Over();
    const host::gfx::image late = Dx_Device.Device->read_pixels();
    // The middle of the picture, bright at first, is nearly gone near the end.
    int bright_first = 0, bright_late = 0;
    for (int x = 125; x < 509; ++x) {
        const host::gfx::argb a = first.at(x, 241), b = late.at(x, 241);
        bright_first = std::max(bright_first, int(red(a)));
        bright_late = std::max(bright_late, int(red(b)));
    }
    EXPECT_GT(bright_first, 150);
    EXPECT_LT(bright_late, bright_first / 3);
}

TEST_F(Scene_Render, Results)
{
    for (int row = 0; row < 2; ++row) {
        Player[row] = Player_Slot{};
        Player[row].Char_No = row == 0 ? 10 : 0;
    }
    Player[0].Bar_Start = 282;
    Player[0].Bar_End = 41;
    Load_Char_Pack(0);
    ASSERT_TRUE(Motion_Table[0] && Motion_Table[0][STAND].Loaded == 1);
    Cpu_Flag[1] = 1;
    Cpu_Won = 0;
    Stage_No = 2;
    Result_Fade = 255;
    Player[0].Best_Combo = 7;
    Fight_Start_Time.epoch_seconds = 0;
    Ko_Time.epoch_seconds = 95;
    Scene_No = 11;
    for (int frame = 0; frame < 40; ++frame) ASSERT_EQ(Scene_Result(), 1);
    const host::gfx::image img = Shot("results");
    // The quote band: navy blended over black at the bottom left, below the quote's lines.
    const host::gfx::argb band = img.at(600, 470);
    EXPECT_GT(blue(band), 60u);
    EXPECT_LT(red(band), 20u);
    // The winner stands on the left half, above the band.
    int lit = 0;
    for (int y = 0; y < 360; y += 4)
        for (int x = 0; x < 320; x += 4) lit += Dark(img.at(x, y)) ? 0 : 1;
    EXPECT_GT(lit, 100);
}

// The frame function over the game's own frame table: the title reset, the options and back, a mode
// chosen, then a lost arcade match through the results, a no on the continue screen and the closing
// fade back to the title.
TEST_F(Scene_Render, TheFrameTableLeadsThroughTheFrontEnd)
{
    const Frame_Functions saved = Frame_Calls;
    Install_Frame_Calls();
    const auto frames_until = [](int scene, int limit) {
        int n = 0;
        while (Scene_No != scene && n < limit) {
            Game_Frame();
            ++n;
        }
        return n;
    };
    const auto press = [](int key) {
        Script_Input[0].Key[key] = 1;
        Game_Frame();
        Script_Input[0].Key[key] = 0;
        Game_Frame();
    };
    Player[1].Char_No = 9;
    Scene_No = 0;
    Game_Frame();
    EXPECT_EQ(Scene_No, 1);
    EXPECT_EQ(Player[1].Char_No, 2);
    Game_Mode = 5;
    press(4);
    EXPECT_EQ(Scene_No, 7);
    press(5);
    EXPECT_EQ(Scene_No, 1);
    Game_Mode = 2;
    press(4);
    EXPECT_EQ(Scene_No, 5); // the select set-up has run
    EXPECT_EQ(Game_Mode, 1);

    // The computer has won the match.
    Cpu_Flag[1] = 1;
    Cpu_Won = 1;
    Game_Mode = 0;
    Result_Fade = 255;
    Scene_No = 11;
    for (int frame = 0; frame < 26; ++frame) Game_Frame();
    EXPECT_EQ(Result_Fade, 0);
    Game_Frame(); // the button seen up frees the latch the decision on the title left set
    press(4);
    EXPECT_EQ(Scene_No, 8);
    EXPECT_EQ(frames_until(-1, 31), 31); // the continue screen waits
    press(3);                            // right: no
    press(4);
    EXPECT_EQ(Scene_No, 10);
    EXPECT_EQ(frames_until(0, 200), 127); // 128 frames of fade with the one pressed on
    Game_Frame();
    EXPECT_EQ(Scene_No, 1);
    Frame_Calls = saved;
}

} // namespace
