// Linkset: load "Net_Custom.dat", show the dialog, save on "セーブして終了", quit.
//
// Test hooks, read from the environment and used only by tests:
//   LINKSET_TEST_PRESS=<id>@<frame>  on that frame a left click is sent, through ImGui's mouse input,
//                                    to the centre of the control with that id (1 or 2 for the buttons).
//   LINKSET_TEST_SCREENSHOT=<file>   the frame of the press (frame 5 without one) is written as a BMP.
#include "tools/linkset/linkset.h"

#include "host/dialog.h"
#include "host/imgui_window.h"
#include "host/text.h"

#include <imgui.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

Net_Custom_Settings Net_Custom;

namespace {

const char* const Net_Custom_File = "Net_Custom.dat";
const char* const Dlg_Caption = "カスタムダイアログ";

// An edit's text as the file's CP932 bytes, cut to what the file holds without splitting a character.
void Set_Text(char (&text)[Net_Text_Size], const char* utf8)
{
    const std::string cp932 = host::utf8_to_cp932(utf8);
    std::size_t kept = 0;
    while (kept < cp932.size()) {
        const std::size_t step = static_cast<std::size_t>(host::cp932_char_length(static_cast<unsigned char>(cp932[kept])));
        if (kept + step > Net_Text_Size - 1) break;
        kept += step;
    }
    std::memcpy(text, cp932.data(), kept);
    text[kept] = '\0';
}

struct Test_Hook {
    int Press_Id = 0;
    int Press_Frame = 0;
    int Shot_Frame = 5;
    const char* Shot_File = nullptr;
};

Test_Hook Read_Test_Hook()
{
    Test_Hook hook;
    if (const char* press = std::getenv("LINKSET_TEST_PRESS")) {
        float x, y, w, h;
        if (std::sscanf(press, "%d@%d", &hook.Press_Id, &hook.Press_Frame) == 2 && hook.Press_Frame > 0 &&
            Custom_Dlg_Rect(hook.Press_Id, &x, &y, &w, &h)) {
            hook.Shot_Frame = hook.Press_Frame;
        } else {
            std::fprintf(stderr, "Linkset: LINKSET_TEST_PRESS \"%s\" is not <control id>@<frame>; ignored\n", press);
            hook.Press_Id = 0;
        }
    }
    hook.Shot_File = std::getenv("LINKSET_TEST_SCREENSHOT");
    return hook;
}

void Run_Test_Hook(const Test_Hook& hook, host::imgui_window& window)
{
    if (hook.Shot_File && window.frame_count() == hook.Shot_Frame) window.save_screenshot(hook.Shot_File);
    float x, y, w, h;
    if (hook.Press_Id && window.frame_count() == hook.Press_Frame && Custom_Dlg_Rect(hook.Press_Id, &x, &y, &w, &h))
        window.click(x + w / 2, y + h / 2);
}

} // namespace

int Net_Custom_Load()
{
    // The tool's settings start at 0 or empty: a number that fails to read is 0, not the game's default.
    Net_Custom = Net_Custom_Settings{};
    return Net_Custom_Read(Net_Custom_File, &Net_Custom);
}

int Net_Custom_Save(const Custom_Dlg* dlg)
{
    Net_Custom_Settings s{};
    s.Net_Match = dlg->Net_Match ? 1 : 0;
    s.Connect_Method = 1;
    Set_Text(s.Ip_Text, dlg->Ip);
    Set_Text(s.Udp_Port_Text, dlg->Port);
    s.Unused_Flag = dlg->Unused ? 1 : 0;
    s.Server = dlg->Server ? 1 : 0;
    s.Key_Frame = dlg->Key_Frame;
    Set_Text(s.Name, dlg->Name);
    return Net_Custom_Write(Net_Custom_File, &s);
}

int Settings_Tool_Main()
{
    // Without the file the tool has nothing to edit: it ends at once, showing nothing.
    if (!Net_Custom_Load()) return 0;
    Custom_Dlg dlg;
    Custom_Dlg_Init(&dlg);

    host::imgui_window::options opts;
    opts.caption = Dlg_Caption;
    opts.left = 200 * Dlg_Unit;
    opts.top = 100 * Dlg_Unit;
    opts.client_width = Dlg_Width;
    opts.client_height = Dlg_Height;
    opts.font_pixels = 15.0f; // the longest button label, "セーブしないで終了", then fits its button
    auto window = host::imgui_window::create(opts);
    if (!window) {
        std::fputs("Linkset: the dialog cannot be shown\n", stderr);
        return 1;
    }
    ImGui::StyleColorsLight();
    ImGui::GetStyle().FrameBorderSize = 1.0f;

    const Test_Hook hook = Read_Test_Hook();
    window->run([&](host::imgui_window& w) {
        Run_Test_Hook(hook, w);
        int id = Custom_Dlg_Proc(&dlg);
        if (w.close_requested()) id = Id_Exit;
        if (id == Id_Save_Exit && !Net_Custom_Save(&dlg)) {
            // The old file is still whole; the edits stay on screen to be saved again or dropped.
            host::message_box("Net_Custom.dat をセーブできませんでした", Dlg_Caption, host::dialog_buttons::ok);
            return true;
        }
        return id != Id_Save_Exit && id != Id_Exit;
    });
    return 0;
}
