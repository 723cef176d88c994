// The palette-changer program on the test display: the editor beside its dialog, clicked like a user
// would, saving and reloading a character's colours. The screenshot of both windows stays in the build
// folder as tests/palette/palette_editor.bmp.
#include "integration/program_run.h"
#include "palette/palette.h"
#include "screen_grab.h"
#include "support/x_server.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

using integration::deadline;
using integration::game_folder;

using X_Server = test_support::x_server;

const std::string screenshot = std::string(ZORTEKA_BINARY_DIR) + "/tests/palette/palette_editor.bmp";

std::string output_of(const std::string& command)
{
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        ::pclose(pipe);
    }
    return out;
}

struct Window_Box {
    std::string id;
    int x = 0, y = 0, w = 0, h = 0;
};

// The visible windows of the process, with their places on the screen.
std::vector<Window_Box> Windows_Of(const X_Server& x, pid_t pid)
{
    std::vector<Window_Box> all;
    std::istringstream ids(
        output_of(x.on_display() + "xdotool search --onlyvisible --pid " + std::to_string(pid) + " 2>/dev/null"));
    for (std::string id; ids >> id;) {
        Window_Box box{id};
        std::istringstream shell(output_of(x.on_display() + "xdotool getwindowgeometry --shell " + id));
        for (std::string line; std::getline(shell, line);) {
            const auto eq = line.find('=');
            if (eq == std::string::npos) continue;
            const std::string key = line.substr(0, eq);
            const int value = std::atoi(line.c_str() + eq + 1);
            if (key == "X") box.x = value;
            if (key == "Y") box.y = value;
            if (key == "WIDTH") box.w = value;
            if (key == "HEIGHT") box.h = value;
        }
        all.push_back(box);
    }
    return all;
}

constexpr int Dialog_Width = 133 * 2, Dialog_Height = 147 * 2;

bool Find(const std::vector<Window_Box>& windows, int width, int height, Window_Box* out)
{
    for (const Window_Box& w : windows)
        if (w.w == width && w.h == height) return *out = w, true;
    return false;
}

struct Counts {
    int clear = 0, light = 0, dark = 0, other = 0;
};

// The pixels of a box of the screen: the editor's clear colour, the dialog's light face, dark text.
Counts Count(const Screen_Image& image, const Window_Box& box)
{
    Counts n;
    for (int y = box.y; y < box.y + box.h && y < image.h; ++y)
        for (int x = box.x; x < box.x + box.w && x < image.w; ++x) {
            const std::uint32_t p = image.at(x, y);
            const int r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
            if (r < 8 && g < 8 && b > 0x30 && b < 0x50) ++n.clear;
            else if (r > 200 && g > 200 && b > 200) ++n.light;
            else if (r < 80 && g < 80 && b < 80) ++n.dark;
            else ++n.other;
        }
    return n;
}

// A left click on a control of the dialog, through the X server as a user's would come.
void Click(const X_Server& server, const Window_Box& dialog, int control, float fraction_x = 0.5f)
{
    float x, y, w, h;
    ASSERT_TRUE(Palette_Dlg_Rect(control, &x, &y, &w, &h)) << control;
    const int px = static_cast<int>(x + w * fraction_x), py = static_cast<int>(y + h / 2);
    ASSERT_EQ(std::system((server.on_display() + "xdotool mousemove --window " + dialog.id + " " + std::to_string(px) + " " +
                           std::to_string(py) + " sleep 0.2 mousedown 1 sleep 0.2 mouseup 1 sleep 0.2")
                              .c_str()),
              0);
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// "Custom.dat" with its loop setting (value 14) changed: 0 runs the frames on a game thread of their
// own, 1 between the messages on the window thread.
void Set_Loop_Mode(const game_folder& folder, int mode)
{
    std::string custom = folder.read("Custom.dat");
    std::size_t at = 0;
    for (int line = 0; line < 14; ++line) at = custom.find('\n', at) + 1;
    const std::size_t end = custom.find('\r', at);
    ASSERT_NE(end, std::string::npos);
    custom[end - 1] = static_cast<char>('0' + mode);
    folder.write("Custom.dat", custom);
}

void Edit_Save_And_Reload(int loop_mode)
{
    const deadline until;
    const X_Server server;
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
    game_folder folder;
    Set_Loop_Mode(folder, loop_mode);
    const std::string pcf = "Obj_Data_B/Obj_0/Char.pcf";
    folder.remove(pcf);
    const std::vector<std::string> environment = {"DISPLAY=" + server.display(), "SDL_AUDIODRIVER=dummy",
                                                  "SDL_NO_SIGNAL_HANDLERS=0", "ZORTEKA_DIALOG_ANSWERS=yes"};
    Window_Box editor, dialog;
    bool shown = false, saved = false, reloaded = false;
    std::string last_seen; // what the wait for both windows saw last, for a failure's message
    const auto result = integration::run_program(folder, "ZortekaPaletteChanger", environment, until, [&](pid_t pid) {
        // Both windows up, the editor drawing its frames and the dialog its controls.
        shown = integration::wait_until(until, [&] {
            if (integration::has_ended(pid)) return true;
            const std::vector<Window_Box> windows = Windows_Of(server, pid);
            last_seen = "windows:";
            for (const Window_Box& w : windows)
                last_seen += " " + std::to_string(w.w) + "x" + std::to_string(w.h) + "+" + std::to_string(w.x) + "+" +
                             std::to_string(w.y);
            if (!Find(windows, 640, 480, &editor) || !Find(windows, Dialog_Width, Dialog_Height, &dialog)) return false;
            const Screen_Image image = Grab_Screen(server.display());
            const Counts e = Count(image, editor), d = Count(image, dialog);
            last_seen += "; editor clear " + std::to_string(e.clear) + " other " + std::to_string(e.other) +
                         "; dialog light " + std::to_string(d.light) + " dark " + std::to_string(d.dark);
            if (e.clear < 1000 || e.other < 1000 || d.light < 20000 || d.dark < 200) return false;
            EXPECT_TRUE(Save_Bmp(image, screenshot)) << SDL_GetError();
            return true;
        }) && !integration::has_ended(pid);
        if (!shown) return;
        EXPECT_GE(dialog.x, editor.x + editor.w) << "the dialog stands beside the game window";

        // Material 1, its Diffuse R to 0 at the slider's left end, then SAVE (answered Yes).
        Click(server, dialog, Id_Material_Up);
        Click(server, dialog, Id_Slider_R, 0.0f);
        Click(server, dialog, Id_Save);
        saved = integration::wait_until(until, [&] { return folder.read(pcf).find('\n') != std::string::npos ||
                                                            integration::has_ended(pid); }) &&
                folder.exists(pcf);
        // LOAD of the same entry: the editor loads again, the model loader reading what was saved.
        if (saved) {
            Click(server, dialog, Id_Load);
            reloaded = integration::wait_for_text(folder, "Game_Debug.txt", "pcf_Load\n", pid, until);
            integration::wait_until(until, [&] {
                return integration::has_ended(pid) || Find(Windows_Of(server, pid), Dialog_Width, Dialog_Height, &dialog);
            });
        }
        ::kill(pid, SIGTERM);
    });
    ASSERT_TRUE(shown) << last_seen << "\n" << folder.read("Game_Debug.txt");
    ASSERT_TRUE(saved);
    EXPECT_TRUE(reloaded);
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.exit_code, 0);

    const std::vector<std::string> lines = Lines(folder.read(pcf));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1].substr(0, 9), "0.000000 ") << "material 1's Diffuse R";
    EXPECT_NE(lines[0].substr(0, 9), "0.000000 ") << "material 0 as it was";
    for (const std::string& line : lines) EXPECT_EQ(std::count(line.begin(), line.end(), ' '), 16) << line;
    const std::string log = folder.read("Game_Debug.txt");
    EXPECT_NE(log.find("M_Loop_End\n"), std::string::npos) << log;
    EXPECT_EQ(log.substr(log.size() - 3), "End") << log;
    EXPECT_TRUE(folder.exists("De_Cheak.txt"));
}

} // namespace

TEST(palette_program, edits_saves_and_reloads_a_characters_colours_with_a_game_thread)
{
    Edit_Save_And_Reload(0);
}

TEST(palette_program, edits_saves_and_reloads_a_characters_colours_on_the_window_thread)
{
    Edit_Save_And_Reload(1);
}
