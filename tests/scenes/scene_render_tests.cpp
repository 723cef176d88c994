// Each menu scene drawn through the GL device on the default pack, kept as a screenshot
// (scene_<name>.png in the build folder) and checked where its layout puts something plain.
#include "draw/reference_image.h"
#include "support/gl_target.h"

#include "content/content.h"
#include "match/match.h"
#include "models/models.h"
#include "platform/platform.h"
#include "scenes/scenes.h"
#include "program/program.h"

#include <gtest/gtest.h>

#include <algorithm>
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
        EXPECT_TRUE(host::gfx::write_png(path, img, &error)) << error;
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

// What the select and order screens draw besides the fixture's pictures.
class Select_Render : public Scene_Render {
protected:
    static constexpr int Extra[] = {34, 36, 38, 39, 40, 41, 73, 82};
    void SetUp() override
    {
        Scene_Render::SetUp();
        if (HasFatalFailure()) return;
        const char* const names[] = {"Gra\\Utility_2.png", "Gra\\Utility_4.png", "Gra\\Masu.PNG",  "Gra\\Masu_2.PNG",
                                     "Gra\\Masu_B.PNG",    "Gra\\Masu_B_2.PNG", "Gra\\S_Back.JPG", "Gra\\Utility_5.png"};
        for (int i = 0; i < 8; ++i)
            ASSERT_TRUE(Load_Texture(names[i], &Tex_Table[Extra[i]], 0, host::gfx::format::a1r5g5b5)) << names[i];
        for (int c = 0; c < 45; ++c) {
            const std::string name = "Gra\\C_" + std::to_string(c) + ".png";
            ASSERT_TRUE(Load_Texture(name.c_str(), &Portrait_Table[c], 512, host::gfx::format::a4r4g4b4));
        }
        ASSERT_TRUE(Load_Texture_Rt("Gra\\Utility.png", &Utility_Rt_Tex, 0, host::gfx::format::a1r5g5b5));
        Load_Mesh("X_Data\\Y_Ita.x", 4);
        for (int size : {12, 26, 35}) Create_Font(size);
        Reset_Rows();
    }
    void TearDown() override
    {
        for (int id : Extra) Tex_Table[id].reset();
        for (Texture_Slot& p : Portrait_Table) p.reset();
        Utility_Rt_Tex.reset();
        Release_Mesh(&Mesh_Table[4]);
        Show_All = 0;
        Team_Flag = 0;
        Cpu_Flag[1] = 0;
        Scene_Render::TearDown();
    }
    static void Reset_Rows()
    {
        for (int row = 0; row < 2; ++row) Player[row] = Player_Slot{};
        std::memset(Button_Latch, 0, sizeof Button_Latch);
        Cpu_Flag[1] = 0;
        Team_Flag = 0;
        Show_All = 0;
        Brightness_Level = 0;
    }
    // Pixels that differ between two frames inside a rectangle.
    static int Changed(const host::gfx::image& a, const host::gfx::image& b, int x0, int y0, int x1, int y1)
    {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += a.at(x, y) != b.at(x, y);
        return n;
    }
};

TEST_F(Select_Render, CharacterSelect)
{
    Player[0].Char_No = 5;
    Player[1].Char_No = 2;
    Init_Char_Select();
    Scene_No = 5;
    for (int frame = 0; frame < 60; ++frame) ASSERT_EQ(Scene_Char_Select(), 1);
    const host::gfx::image img = Shot("char_select");
    // Both rows' picks have slid in, one on each side of the grid; the middle holds the grid.
    int left = 0, right = 0, middle = 0;
    for (int y = 100; y < 300; y += 4) {
        for (int x = 0; x < 100; x += 4) left += Dark(img.at(x, y)) ? 0 : 1;
        for (int x = 540; x < 640; x += 4) right += Dark(img.at(x, y)) ? 0 : 1;
        for (int x = 260; x < 380; x += 4) middle += Dark(img.at(x, y)) ? 0 : 1;
    }
    EXPECT_GT(left, 200);
    EXPECT_GT(right, 200);
    EXPECT_GT(middle, 200);
    // Moving row 0's cursor changes the grid where the cursor was and where it goes.
    Script_Input[0].Key[3] = 1;
    Scene_Char_Select();
    Script_Input[0].Key[3] = 0;
    const host::gfx::image moved = Dx_Device.Device->read_pixels();
    EXPECT_GT(Changed(img, moved, 200, 40, 440, 340), 200);
}

TEST_F(Select_Render, CharacterSelectShowsAllButTheHiddenCells)
{
    Show_All = 1;
    Init_Char_Select();
    Scene_No = 5;
    for (int frame = 0; frame < 60; ++frame) ASSERT_EQ(Scene_Char_Select(), 1);
    Shot("char_select_all");
    EXPECT_EQ(Last_Cell, 45);
}

TEST_F(Select_Render, CaptureThenVersusScreen)
{
    Player[0].Char_No = 5;
    Player[1].Char_No = 9;
    Init_Char_Select();
    Scene_No = 5;
    for (int frame = 0; frame < 30; ++frame) Scene_Char_Select();
    for (int row = 0; row < 2; ++row) {
        Script_Input[row].Key[4] = 1;
        Scene_Char_Select();
        Script_Input[row].Key[4] = 0;
    }
    for (int frame = 0; frame < 40 && Scene_No == 5; ++frame) Scene_Char_Select();
    ASSERT_EQ(Scene_No, 6);
    const host::gfx::image select = Dx_Device.Device->read_pixels();
    // The capture holds the select screen: its middle is the grid, not the sheet it was loaded from.
    const host::gfx::image captured = Dx_Device.Device->read_pixels(Utility_Rt_Tex.get());
    ASSERT_EQ(captured.width, 512);
    int alike = 0;
    for (int y = 100; y < 400; y += 10)
        for (int x = 100; x < 540; x += 10) {
            const host::gfx::argb a = select.at(x, y), b = captured.at(x * 512 / 640, y * 512 / 480);
            alike += std::abs(int(red(a)) - int(red(b))) < 40 && std::abs(int(green(a)) - int(green(b))) < 40;
        }
    EXPECT_GT(alike, 30 * 44 * 3 / 4);

    Order_Fade = 255;
    Order_Countdown = 0;
    Scene_Order_Select();
    const host::gfx::image turning = Shot("order_capture");
    for (int frame = 0; frame < 70; ++frame) Scene_Order_Select();
    ASSERT_EQ(Scene_No, 2);
    const host::gfx::image img = Shot("versus");
    // The white background, both plates and the emblem between them.
    EXPECT_EQ(img.at(620, 20), 0xFFFFFFFFu);
    EXPECT_NE(img.at(160, 95), 0xFFFFFFFFu);
    EXPECT_NE(img.at(360 + 120, 360 + 35), 0xFFFFFFFFu);
    EXPECT_NE(img.at(254 + 66, 162 + 78), 0xFFFFFFFFu);
    EXPECT_GT(Changed(turning, img, 0, 0, 640, 480), 20000);
}

TEST_F(Select_Render, TeamOrderScreen)
{
    Team_Flag = 1;
    Cpu_Flag[1] = 1;
    const int picks[6] = {10, 22, 40, 0, 1, 2};
    for (int row = 0; row < 2; ++row) {
        std::copy(std::begin(picks), std::end(picks), Player[row].Team_Picks);
        std::copy(std::begin(picks), std::end(picks), Player[row].Team_Order);
    }
    First_Order_Flag = 0;
    Order_Fade = 255;
    Order_Countdown = 0;
    Opponent_Chosen = 1;
    Scene_No = 6;
    Script_Input[0].Key[6] = 1;
    for (int frame = 0; frame < 5; ++frame) Scene_Order_Select();
    Shot("team_order");
    EXPECT_EQ(Player[0].Order_Marks[2], 1);
    EXPECT_EQ(Scene_No, 6);
}

} // namespace
