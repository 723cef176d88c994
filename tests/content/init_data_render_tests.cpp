// Start-up on the OpenGL device: the loading screen it leaves (black, with "Now Loading" and the
// three progress lines in white at their rows), and the texels its textures hold.
#include "content/content.h"

#include "host/gfx/recording.h"
#include "model_fixtures.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "support/release_content.h"
#include "support/texture_hash.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace fixture;

namespace {

// Rows of the image holding at least one bright pixel in the left half.
std::vector<bool> Lit_Rows(const host::gfx::image& image)
{
    std::vector<bool> lit(static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width / 2; ++x)
            if ((image.at(x, y) & 0xFF) > 0x80) lit[static_cast<std::size_t>(y)] = true;
    return lit;
}

bool Any(const std::vector<bool>& rows, int from, int to)
{
    for (int y = from; y < to; ++y)
        if (rows[static_cast<std::size_t>(y)]) return true;
    return false;
}

// A 640 x 480 window with the settings the loading screen reads.
void Use_Window_Settings()
{
    Screen_Size = 0;
    Screen_Width = 640;
    Screen_Height = 480;
    Ui_Scale = 1.0f;
    Screen_Mode = 1;
    Shadow_Mode = 0;
    Stage_Once = 0;
    Palette_Build_Flag = 0;
}

} // namespace

TEST(Init_Data_Render, the_last_loading_screen_shows_the_title_and_three_progress_lines)
{
    Work_Dir dir;
    Use_Window_Settings();
    Dx_Device.Device.reset();
    host::window::options options;
    options.visible = false;
    Dx_Device.Window = host::window::create(options);
    ASSERT_NE(Dx_Device.Window, nullptr);
    ASSERT_EQ(Init_Dx_G(), 1);
    Init_Render_State();
    for (int height = 1; height <= 49; ++height) Create_Font(height);

    testing::internal::CaptureStderr();
    Init_Data();
    testing::internal::GetCapturedStderr();
    const host::gfx::image frame = Dx_Device.Device->read_pixels();
    ASSERT_EQ(frame.width, 640);

    const std::vector<bool> lit = Lit_Rows(frame);
    EXPECT_TRUE(Any(lit, 3, 25)) << "Now Loading";
    EXPECT_TRUE(Any(lit, 38, 54)) << "first progress line";
    EXPECT_TRUE(Any(lit, 63, 79)) << "second progress line";
    EXPECT_TRUE(Any(lit, 88, 104)) << "third progress line";
    EXPECT_FALSE(Any(lit, 0, 2));
    EXPECT_FALSE(Any(lit, 110, 480));
    EXPECT_EQ(frame.at(600, 400), 0xFF000000u);

    Release_Render_Targets();
    Release_Utility_Rt();
    Release_Sky_And_Toon();
    Release_Effects();
    Release_Fonts();
    Screen_Quad_Vb.reset();
    Dx_Device.Sprite.reset();
    Dx_Device.Device.reset();
    Dx_Device.Window.reset();
}

// GL keeps the only copy of a texture's texels, so a lock reads them back: every level and face of
// every texture of the default pack must come back as the texels the device without GL was given.
TEST(Init_Data_Render, every_start_up_texture_reads_back_from_gl_as_it_was_made)
{
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(ZORTEKA_GAME_DIR);
    Use_Window_Settings();
    Load_Threads = 0;
    std::vector<std::string> hashes[2];
    for (int way = 0; way < 2; ++way) {
        if (way == 0) {
            Dx_Device.Device = std::make_unique<host::gfx::recording_device>();
        } else {
            Dx_Device.Device.reset();
            host::window::options options;
            options.visible = false;
            Dx_Device.Window = host::window::create(options);
            ASSERT_NE(Dx_Device.Window, nullptr);
            ASSERT_EQ(Init_Dx_G(), 1);
            Init_Render_State();
        }
        testing::internal::CaptureStderr();
        Init_Data();
        testing::internal::GetCapturedStderr();
        hashes[way] = Start_Up_Texture_Hashes();
        Release_Content();
    }
    EXPECT_GT(hashes[0].size(), 160u);
    EXPECT_EQ(hashes[1], hashes[0]);

    Screen_Quad_Vb.reset();
    Dx_Device.Sprite.reset();
    Dx_Device.Device.reset();
    Dx_Device.Window.reset();
    std::filesystem::current_path(previous);
}
