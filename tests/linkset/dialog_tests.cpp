// Linkset on a display: the program shows its dialog and saves through its button; the edit fields
// take typed text as the file needs it.
#include "tools/linkset/linkset.h"

#include "host/imgui_window.h"
#include "host/text.h"

#include "scratch.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace {

const std::filesystem::path screenshot = std::filesystem::path(ZORTEKA_BINARY_DIR) / "tests/linkset/linkset_dialog.bmp";

// Runs the program in the current folder with the test hooks; returns its exit code. The program
// ends by itself; the time-out only ends a hung one, and leaves room for a sanitizer build on a
// busy machine within CTest's own time-out.
int run_linkset(const std::string& hooks)
{
    const std::string command = hooks + " timeout 240 '" LINKSET_PROGRAM "'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(linkset_dialog, shows_its_dialog_and_saves_on_save_and_exit)
{
    scratch dir;
    dir.write("Net_Custom.dat", tool_fixture());
    std::filesystem::remove(screenshot);
    ASSERT_EQ(run_linkset("LINKSET_TEST_PRESS=1@5 LINKSET_TEST_SCREENSHOT='" + screenshot.string() + "'"), 0);
    EXPECT_EQ(dir.read("Net_Custom.dat"), fixture_saved_unchanged());

    // The dialog at its size, with the dark text of its labels on the light face (kept for a look).
    SDL_Surface* shot = SDL_LoadBMP(screenshot.c_str());
    ASSERT_NE(shot, nullptr) << SDL_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(shot);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, Dlg_Width);
    EXPECT_EQ(rgba->h, Dlg_Height);
    float x, y, w, h;
    ASSERT_TRUE(Custom_Dlg_Rect(Id_Save_Exit, &x, &y, &w, &h));
    int dark = 0, light = 0;
    for (int row = static_cast<int>(y) + 4; row < static_cast<int>(y + h) - 4; ++row)
        for (int col = static_cast<int>(x) + 4; col < static_cast<int>(x + w) - 4; ++col) {
            const auto* p = static_cast<const Uint8*>(rgba->pixels) + row * rgba->pitch + col * 4;
            const int level = (p[0] + p[1] + p[2]) / 3;
            dark += level < 80;
            light += level > 160;
        }
    SDL_FreeSurface(rgba);
    EXPECT_GT(dark, 30) << "the label of the save button is drawn";
    EXPECT_GT(light, 1000) << "on a light button face";
}

TEST(linkset_dialog, exit_without_saving_leaves_the_file_alone)
{
    scratch dir;
    dir.write("Net_Custom.dat", tool_fixture());
    ASSERT_EQ(run_linkset("LINKSET_TEST_PRESS=2@3"), 0);
    EXPECT_EQ(dir.read("Net_Custom.dat"), tool_fixture());
}

TEST(linkset_dialog, without_the_file_nothing_is_shown_and_nothing_written)
{
    scratch dir;
    // Were a dialog shown, nothing would press its buttons and the time-out would end it.
    EXPECT_EQ(run_linkset(""), 0);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// A Tab key press or release, as the window's event loop gets it.
void push_tab(bool down)
{
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = SDL_SCANCODE_TAB;
    event.key.keysym.sym = SDLK_TAB;
    SDL_PushEvent(&event);
}

// Typing into the name field: Tab does not move to another field, letters turn upper case, characters
// without a CP932 form are refused, and the text stops at the 255 bytes the file holds.
TEST(linkset_dialog, the_name_field_takes_only_what_the_file_can_hold)
{
    scratch dir;
    dir.write("Net_Custom.dat", tool_fixture());
    ASSERT_EQ(Net_Custom_Load(), 1);
    Custom_Dlg dlg;
    Custom_Dlg_Init(&dlg);

    host::imgui_window::options opts;
    opts.client_width = Dlg_Width;
    opts.client_height = Dlg_Height;
    auto window = host::imgui_window::create(opts);
    ASSERT_NE(window, nullptr);
    float x, y, w, h, sx, sy, sw, sh;
    ASSERT_TRUE(Custom_Dlg_Rect(Id_Name, &x, &y, &w, &h));
    ASSERT_TRUE(Custom_Dlg_Rect(Id_Save_Exit, &sx, &sy, &sw, &sh));
    int pressed = 0;
    window->run([&](host::imgui_window& win) {
        if (win.frame_count() == 2) win.click(x + w - 3, y + h / 2); // the caret goes after "ZORTEKA"
        if (win.frame_count() == 4 || win.frame_count() == 5) push_tab(win.frame_count() == 4);
        if (win.frame_count() == 6) ImGui::GetIO().AddInputCharactersUTF8(reinterpret_cast<const char*>(u8"ab é€😀漢"));
        if (win.frame_count() == 7) ImGui::GetIO().AddInputCharactersUTF8(std::string(300, 'x').c_str());
        if (win.frame_count() == 10) win.click(sx + sw / 2, sy + sh / 2);
        pressed = Custom_Dlg_Proc(&dlg);
        return pressed == 0 && win.frame_count() < 200;
    });
    window.reset();
    ASSERT_EQ(pressed, Id_Save_Exit);
    ASSERT_EQ(Net_Custom_Save(&dlg), 1);
    ASSERT_EQ(Net_Custom_Load(), 1);
    // "ab é€😀漢": the blank stays (the file's reading cuts the name there), é, € and 😀 are refused.
    EXPECT_EQ(std::string(dlg.Name).substr(0, 14), host::cp932_to_utf8("ZORTEKAAB 漢X"));
    EXPECT_EQ(host::utf8_to_cp932(dlg.Name).size(), 255u);
    EXPECT_STREQ(Net_Custom.Name, "ZORTEKAAB");
}

} // namespace
