// The program entry of both builds: start-up in its fixed order, the frame loop, shutdown.
#include "program/program.h"

#include "program/input_script.h"

#include "host/clock.h"
#include "host/dialog.h"
#include "host/file.h"
#include "content/content.h"
#include "match/match.h"
#include "models/models.h"
#include "platform/platform.h"

#include <cstdio>
#include <system_error>

int Palette_Build_Flag = 0;
int Motion_Pack_Switch, Alt_Music_Switch;
int Fixed_Keys[3];
// Light position of the effect and shadow-volume passes.
float Light_Pos[3] = {3500000.0f, 3500000.0f, 3500000.0f};

namespace {

// Held for the life of the process: a second offline start finds it taken.
std::unique_ptr<host::instance_lock> Instance_Lock;

// Start-up refuses a second instance by the window class name the game has always used.
constexpr const char* Window_Class_Name = "Zorteka Ver 1.00";

host::dialog_answer Ask(const char* text, const char* caption, host::dialog_buttons buttons)
{
    return host::message_box(text, caption, buttons);
}

int Create_Main_Window()
{
    host::window::options options;
    options.caption = Palette_Build_Flag ? "ZortekaPaletteChanger" : "Zorteka Ver 1.29";
    options.client_width = Screen_Width;
    options.client_height = Screen_Height;
    options.style = Screen_Mode == 2 ? host::window_style::popup : host::window_style::overlapped;
    options.fullscreen = Screen_Mode == 2;
    options.visible = false;
    options.on_message = Main_Wnd_Proc;
    Dx_Device.Window = host::window::create(options);
    if (!Dx_Device.Window) return 0;
    // Centred by the client size; the window manager adds its frame around it.
    const int left = (host::screen_width() - Screen_Width) / 2;
    const int top = (host::screen_height() - Screen_Height) / 2;
    Dx_Device.Window->set_position(left, top);
    Dx_Device.Window->show();
    return 1;
}

void Run_Game_Thread()
{
    if (Dx_Device.Device) Dx_Device.Device->make_current();
    Game_Thread();
    if (Dx_Device.Device) Dx_Device.Device->release_current();
}

} // namespace

int Game_Thread_Message_Loop()
{
    // The frames draw on the game thread from now on: the GL context moves there.
    if (Dx_Device.Device) Dx_Device.Device->release_current();
    try {
        Game_Thread_Handle = host::start_thread(Run_Game_Thread);
    } catch (const std::system_error&) {
        return -1;
    }
    host::message message;
    host::window* window = host::main_window();
    while (host::get_message(message)) {
        if (window) window->dispatch(message);
        if (Quit_Flag == 1) break;
    }
    return message.kind == host::message_kind::quit ? message.exit_code : 0;
}

int WinMain()
{
    Install_Frame_Calls();
    Motion_Pack_Switch = 1;
    Alt_Music_Switch = 0;
    if (Debug_Switch == 1) Debug_Log = host::open_file("Game_Debug.txt", "w");

    Debug_Print("Start\n");
    Debug_Print("Net_Load\n");
    Net_Load();
    if (Palette_Build_Flag == 1) Net_Mode = 0;

    Debug_Print("Com_Load\n"); // COM has no counterpart here: nothing to start
    if (Net_Mode == 0) {
        Instance_Lock = host::instance_lock::acquire(Window_Class_Name);
        if (!Instance_Lock) return 0;
    }
    if (Palette_Build_Flag == 0 && Net_Mode == 2) {
        const char* question = Net_Server == 1 ? "｢DirectPlay & サーバー｣でネット接続します"
                                               : "｢DirectPlay & クライアント｣でネット接続します";
        if (Ask(question, "", host::dialog_buttons::yes_no) == host::dialog_answer::no) return 0;
    }

    Debug_Print("Option_Load\n");
    Load_Custom();

    if (Palette_Build_Flag == 1) {
        Screen_Mode = 1;
    } else {
        switch (Ask("フルスクリーンで起動しますか？", "Zorteka起動", host::dialog_buttons::yes_no_cancel)) {
        case host::dialog_answer::cancel: return 0;
        case host::dialog_answer::yes: Screen_Mode = 2; break;
        case host::dialog_answer::no: Screen_Mode = 1; break;
        default: break;
        }
    }
    // The window system refusing a window is the class registration failing: end quietly.
    if (!Create_Main_Window()) return 0;

    Debug_Print("Pad_Load\n");
    Load_Pad_Config();
    Load_Keyboard_Config();
    Debug_Print("Init_Dx_Input\n");
    Init_Dx_Input();

    Rounds = Rounds_Saved = 3;
    Skill_Count = 3;
    if (Net_Mode == 0) Load_Option();

    if (!Init_Dx_G()) {
        All_Close();
        return 0;
    }
    Init_Render_State();
    for (int height = 1; height <= 49; ++height) Create_Font(height);
    Fixed_Keys[0] = host::dik::page_down;
    Fixed_Keys[1] = host::dik::page_up;
    Fixed_Keys[2] = host::dik::f1;
    Debug_Print("Init_Dx_Audio\n");
    Dx_Audio = new Dx_Audio_Group{};
    Init_Dx_Audio(Dx_Audio);
    Debug_Print("Init_Dx_Sound\n");
    Init_Dx_Sound();
    Dx_Audio_Set_Master_Volume(Dx_Audio, Master_Volume);
    Debug_Print("Init_Data\n");
    Init_Data();
    Dx_Device.Window->set_ime_position(0, static_cast<int>(Ui_Scale * 460));
    // Text input stays off until the player opens the chat input (window procedure), so game keys
    // never become chat.
    // The multimedia timer's 1 ms resolution is what Linux sleeps have anyway.
    Debug_Print("M_Loop_Start\n");
    if (Net_Mode >= 1) Loop_Mode = 0;
    Seed_Rand();
    Reset_Net_Rand();
    Start_Input_Script();
    if (Palette_Build_Flag == 1) Scene_No = 12;

    int exit_code = Loop_Mode == 1 ? Window_Thread_Loop() : Game_Thread_Message_Loop();
    if (exit_code == -1) return 0; // the game thread could not start

    Debug_Print("M_Loop_End\n");
    // A fatal error elsewhere: stop the game thread and the network before anything is released.
    if (Quit_Flag == 1) Close_Sequence(true);
    if (Palette_Build_Flag == 1 && Frame_Calls.Destroy_Palette_Dialog) Frame_Calls.Destroy_Palette_Dialog();
    Debug_Print("Dx_Sound_Release\n");
    Dx_Sound_Release();
    Debug_Print("Dx_Audio_Release\n");
    Dx_Audio_Release(Dx_Audio);
    Debug_Print("Dx_Audio_Release_1\n");
    Free_Se_Slots();
    Debug_Print("Dx_Audio_Release_2\n");
    Free_Dx_Audio();
    Debug_Print("CoUninit\n");
    All_Close();
    return exit_code;
}

int All_Close()
{
    // Shutdown runs on the window thread; the game thread has handed the GL context back.
    if (Dx_Device.Device) Dx_Device.Device->make_current();
    Debug_Print("Font_Release\n");
    Release_Fonts();
    Debug_Print("Dx_Input_Release\n");
    Release_Dx_Input();
    Debug_Print("R_0\n");
    for (int row = 0; row < 2; ++row) {
        if (Model_Flag[row] == 1) {
            Free_Model(row);
            Debug_Print(row == 0 ? "R_0_1\n" : "R_0_3\n");
        }
        if (Motion_Flag[row] == 1) {
            Free_Motion_Set(row);
            Debug_Print(row == 0 ? "R_0_2\n" : "R_0_4\n");
        }
    }
    Debug_Print("R_1\n");
    Release_Mesh_Table();
    Debug_Print("R_2\n");
    Release_Render_Targets();
    Debug_Print("R_3\n");
    Release_Portraits();
    Debug_Print("R_3_0\n");
    Release_Skill_Images();
    Debug_Print("R_3_1\n");
    Release_Tex_Table();
    Debug_Print("R_4\n");
    Screen_Quad_Vb.reset();
    Debug_Print("R_5\n");
    Release_Utility_Rt();
    Debug_Print("R_6\n");
    Release_Sky_And_Toon();
    Debug_Print("R_7\n");
    Release_Effects();
    Debug_Print("R_8\n");
    Debug_Print("Init_Dx_Draw_Release\n");
    Debug_Print("R_9\n");
    Dx_Device.Sprite.reset();
    Dx_Device.Device.reset();
    Dx_Device.Window.reset();
    if (Net_Mode == 0) {
        Debug_Print("Save_Option\n");
        Save_Option();
    }
    if (Debug_Switch == 1 && Debug_Log) {
        host::close_file(Debug_Log);
        Debug_Log = nullptr;
    }
    const int still_open = host::close_all_files();
    Debug_Log = host::open_file("Game_Debug.txt", "a+");
    char text[256];
    std::snprintf(text, sizeof text, "All_Close:%d\n", still_open);
    Debug_Print(text);
    Debug_Print("End");
    host::close_file(Debug_Log);
    Debug_Log = nullptr;
    host::remove_temp_files();
    host::shutdown_platform();
    return 1;
}
