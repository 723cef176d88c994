// The window procedure: activation, the close sequence, the function keys and the chat line;
// and the screen-mode toggle.
#include "program/program.h"

#include "host/clock.h"
#include "match/match.h"
#include "platform/platform.h"
#include "scenes/scenes.h"

#include <algorithm>
#include <cstring>

std::atomic<int> Toggling_Flag{0}, Device_Lost_Flag{0};
int Brightness_Level, Panel_Switch = -1, Light_Switch;
int Master_Volume = -500, Music_Volume = -10000;
std::atomic<unsigned char> Music_Loading{0};
char Chat_Line[Chat_Line_Size];
std::atomic<int> Chat_Send_Flag{0};
int Chat_Show_Frames;
std::thread Game_Thread_Handle;

namespace {

// Asked by the window thread, carried out by the frame thread before its next frame.
std::atomic<bool> Toggle_Requested{false};

// Characters are loading: the versus screen outside team mode, or any load in progress.
bool Loading()
{
    return (Scene_No == 6 && Team_Flag == 0) || Busy_Flag == 1;
}

void Apply_Window_Style(int mode);

void Request_Toggle()
{
    Toggling_Flag = 1;
    // Window calls belong to the window thread: the frame keeps the GL side of the change.
    Apply_Window_Style(Screen_Mode == 1 ? 2 : 1);
    Reset_Flag = 1; // frames skip from now until the toggle is done
    Toggle_Requested = true;
    // In the window-thread loop there is no other frame thread: carry it out here, between frames.
    if (Loop_Mode == 1) Device_Frame_Upkeep();
}

// Window mode keeps the start-up rule: the client area W x H centred on the screen.
void Apply_Window_Style(int mode)
{
    host::window* window = Dx_Device.Window.get();
    if (!window) return;
    if (mode == 2) {
        window->set_style(host::window_style::popup, true);
    } else {
        window->set_style(host::window_style::overlapped, false);
        window->set_client_size(Screen_Width, Screen_Height);
        window->center_on_screen();
        window->show();
    }
}

// The chat input of a network match: text is taken only while it is open. It opens and closes with
// the input method's on/off key, or with the key left of 1 on keyboards without one (neither is a
// game key); Enter on an empty line closes it too.
void Set_Chat_Input(host::window& window, bool open)
{
    window.set_text_input(open);
    Set_Ime_View(window.ime());
}

void Key_Down(host::window& window, const host::message& m)
{
    if (Net_Mode >= 1 && !m.repeat) {
        const bool open = window.ime().open;
        if (m.virtual_key == host::vk::kanji || m.virtual_key == host::vk::oem_3 ||
            (open && m.virtual_key == host::vk::enter)) {
            Set_Chat_Input(window, !open);
            return;
        }
    }
    switch (m.virtual_key) {
    case host::vk::escape:
        if (!Loading()) host::post_close();
        break;
    case host::vk::f1:
        if (Palette_Build_Flag == 0 && Net_Mode == 0 && !Loading()) {
            Scene_No = 0;
            std::memset(Button_Latch, 0, sizeof Button_Latch);
            Player[0].Char_No = 0;
            Player[1].Char_No = 2;
            Opponent_Chosen = 0;
            Player[0].Super_Flash = 0;
            Player[1].Super_Flash = 0;
        }
        break;
    case host::vk::f7:
        Brightness_Level = std::max(Brightness_Level - 1, -10);
        break;
    case host::vk::f8:
        Brightness_Level = std::min(Brightness_Level + 1, 10);
        break;
    case host::vk::f11:
    case host::vk::f12:
        if (Music_Loading == 0) {
            const int step = m.virtual_key == host::vk::f11 ? 1 : -1;
            // The mixer takes -10000..0; counters beyond it would only delay the way back.
            if (Dx_Audio && Dx_Audio->Performance) {
                Master_Volume = std::clamp(Master_Volume + 100 * step, -10000, 0);
                Dx_Audio_Set_Master_Volume(Dx_Audio, Master_Volume);
            }
            Music_Volume = std::clamp(Music_Volume + 200 * step, -10000, 0);
            Apply_Music_Volume();
        }
        break;
    default: break;
    }
}

void Key_Up(const host::message& m)
{
    switch (m.virtual_key) {
    case host::vk::space:
        if (Net_Mode == 0 && Scene_No != -1 && Scene_No != 0 && Scene_No != 1) {
            Play_Se(Dx_Audio, 9, Se_Play_Secondary);
            Pause_State = -Pause_State;
        }
        break;
    case 'L':
        if (Palette_Build_Flag == 1) Light_Switch = (Light_Switch + 1) % 3;
        break;
    case host::vk::f4:
        if (!Loading() && Toggling_Flag == 0 && Palette_Build_Flag == 0) Request_Toggle();
        break;
    case host::vk::f5:
        Panel_Switch = -Panel_Switch;
        break;
    default: break;
    }
}

void Activate(const host::message& m)
{
    while (Busy_Flag == 1) host::sleep_ms(100);
    // The activation that showing the window brings belongs to start-up, however late the window
    // manager sends it: like every activation before loading has ended, it leaves full screen alone.
    if (Screen_Mode == 2 && Scene_No != -1 && Scene_No != -100 && !m.on_show && Toggling_Flag == 0) Request_Toggle();
    Window_Visible = m.minimised ? 0 : 1;
    // Full screen is being left for window mode (the toggle above), or already window mode.
    if (Keyboard_Device) {
        if (m.active) Keyboard_Device->acquire();
        else Keyboard_Device->unacquire();
    }
}

// A finished composition becomes the chat line, sent while nothing loads and no toggle runs.
void Chat_Step(const host::window& window)
{
    if (Net_Mode < 1 || Loading() || Toggling_Flag == 1) return;
    const std::string& result = window.ime().result;
    const std::size_t length = std::min<std::size_t>(result.size(), Chat_Line_Size - 1);
    std::memcpy(Chat_Line, result.data(), length);
    Chat_Line[length] = '\0';
    Chat_Send_Flag = 1;
    Chat_Show_Frames = 625;
}

} // namespace

void Close_Sequence(bool forced)
{
    if (!forced && Net_Mode == 2 && Net_Start_Done == 0) return; // the network start has not finished
    if (Game_Thread_Handle.joinable()) {
        if (Net_Mode != 0 && Frame_Calls.Net_Close) Frame_Calls.Net_Close();
        if (Stop_Flag == 0) Stop_Flag = 1;
        while (Stop_Flag != 2) host::sleep_ms(100);
        Game_Thread_Handle.join();
    }
    Scene_No = -100;
    if (Dx_Device.Window) Dx_Device.Window->destroy();
}

void Main_Wnd_Proc(host::window& window, const host::message& m)
{
    switch (m.kind) {
    case host::message_kind::create:
        // Its timer messages keep the message loop looking at Quit_Flag.
        host::set_message_timer(10);
        break;
    case host::message_kind::destroy:
        host::set_message_timer(0);
        host::post_quit(0);
        break;
    case host::message_kind::activate: Activate(m); break;
    case host::message_kind::close: Close_Sequence(); break;
    case host::message_kind::key_down: Key_Down(window, m); break;
    case host::message_kind::key_up: Key_Up(m); break;
    case host::message_kind::ime_composition: Set_Ime_View(window.ime()); break;
    case host::message_kind::ime_end:
        Set_Ime_View(window.ime());
        Chat_Step(window);
        break;
    default: break;
    }
}

int Toggle_Screen_Mode()
{
    Reset_Flag = 1;
    // The sprite and fonts hold nothing that a reset loses here, and this runs between frames,
    // so no frame can be using what is released below.
    if (Frame_Calls.Release_Device_Objects) Frame_Calls.Release_Device_Objects();
    Screen_Mode = Screen_Mode == 1 ? 2 : 1;
    if (!Build_Present_Params(Toggle_Present_Params)) return 0;
    Apply_Multisample(Toggle_Present_Params);
    Present_Params = Toggle_Present_Params;
    if (!Dx_Device.Device || !Dx_Device.Device->reset(Present_Params)) {
        // A device that cannot run in either mode ends the program through the close sequence.
        Quit_Flag = 1;
        host::post_close();
        return 0;
    }
    Init_Render_State();
    if (Frame_Calls.Recreate_Device_Objects) Frame_Calls.Recreate_Device_Objects();
    Reset_Flag = 0;
    return 1;
}

void Device_Frame_Upkeep()
{
    // The device here is never lost, so the shared sprite never needs rebuilding; what remains is a
    // screen-mode change the window thread asked for.
    if (!Toggle_Requested.exchange(false)) return;
    Toggle_Screen_Mode();
    Toggling_Flag = 0;
}
