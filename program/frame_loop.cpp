// Frame pacing, the game thread and the dispatch of each frame to the current scene.
#include "program/program.h"

#include "program/input_script.h"

#include "host/clock.h"
#include "host/window.h"
#include "record/player.h"


const int Fight_Period[4] = {16, 20, 25, 12};
int Frames_Counted;
std::uint64_t Next_Second, Next_Frame_Time;

std::uint64_t (*Frame_Clock)() = host::now_ms;
void (*Frame_Sleep)(unsigned) = host::sleep_ms;

Frame_Functions Frame_Calls{};

namespace {

void Run(void (*scene)())
{
    if (scene) scene();
}

int Frame_Period()
{
    return Scene_No == 3 ? Fight_Period[Game_Speed & 3] : 16;
}

// In a network match the fight scenes wait for frames the peer has granted.
bool Net_Gate_Open()
{
    return Net_Mode == 0 || (Net_Connected == 1 && Granted_Frames > 0);
}

void Fight_Frame()
{
    Run(Frame_Calls.Key_Battle);
    if (Frame_Calls.Fight_Hit_Stop && Frame_Calls.Fight_Hit_Stop() > 0) {
        Run(Frame_Calls.Lower_Hit_Stop);
    } else if (!Frame_Calls.Fight_Frozen || !Frame_Calls.Fight_Frozen()) {
        Run(Frame_Calls.Update_Battle);
    }
    if (Scene_No == 3) Run(Frame_Calls.Draw_Battle);
}

} // namespace

int Game_Frame()
{
    // A screen-mode change asked for by the window thread runs here, between frames; then the reset
    // flag is tested before anything else touches the device.
    Device_Frame_Upkeep();
    if (Reset_Flag == 1 || !Device_Objects_Ready()) return 0;
    if (Pause_State == -1) return 1;
    if (Net_Mode != 0) ++Net_Frame_Counter;
    if (Loop_Mode == 1) ++Frames_Counted;
    // Read once: the window thread's F1 may set it at any moment, and the script must see the scene
    // this frame runs.
    const int scene = Scene_No;
    Input_Script_Frame(scene);

    switch (scene) {
    case 0:
        Scene_No = 1;
        Run(Frame_Calls.Init_Title);
        break;
    case 1:
        Run(Frame_Calls.Scene_Title);
        if (Scene_No == 7) Game_Mode = 0;
        break;
    case 2:
        if (!Net_Gate_Open()) break;
        Scene_No = 3;
        Run(Frame_Calls.Init_Battle);
        Run(Frame_Calls.Clear_Hud_Start);
        break;
    case 3:
        if (Net_Gate_Open()) Fight_Frame();
        break;
    case 4:
        if (!Net_Gate_Open()) break;
        Scene_No = 5;
        Run(Frame_Calls.Init_Char_Select);
        break;
    case 5:
        if (Net_Gate_Open()) Run(Frame_Calls.Scene_Char_Select);
        break;
    case 6:
        if (Net_Gate_Open()) Run(Frame_Calls.Scene_Order_Select);
        break;
    case 7: Run(Frame_Calls.Scene_Option); break;
    case 8: Run(Frame_Calls.Scene_Continue); break;
    case 10: Run(Frame_Calls.Scene_Game_Over); break;
    case 11: Run(Frame_Calls.Scene_Result); break;
    case 12: Run(Frame_Calls.Scene_Palette_Edit); break;
    default: break; // 9, -1 before loading ends, -100 while closing
    }
    Input_Script_After_Frame();
    return 1;
}

int Window_Thread_Loop()
{
    host::message message;
    host::window* window = host::main_window();
    for (;;) {
        if (host::peek_message(message)) {
            if (message.kind == host::message_kind::quit) return message.exit_code;
            if (window) window->dispatch(message);
            if (Quit_Flag == 1) return 0;
            continue;
        }
        if (Window_Visible == 0) {
            if (!host::get_message(message)) return message.exit_code;
            if (window) window->dispatch(message);
            if (Quit_Flag == 1) return 0;
            continue;
        }
        const std::uint64_t now = Frame_Clock();
        if (now >= Next_Second) {
            Frames_Per_Second = Frames_Counted;
            Frames_Counted = 0;
            Next_Second = now + 1000;
        }
        if (now < Next_Frame_Time) {
            Frame_Sleep(1);
            continue;
        }
        Game_Frame();
        // Due one period after this frame began, however long it took: late frames are not made up.
        Next_Frame_Time = now + static_cast<std::uint64_t>(Frame_Period());
    }
}

void Game_Thread()
{
    // COM needs no per-thread start-up here.
    while (Stop_Flag == 0) {
        if (Net_Started == 0 && Net_Mode >= 1) {
            Run(Frame_Calls.Net_Init);
            Net_Started = 1;
        }
        if (Stop_Flag == 1) break;
        if (Net_Mode >= 1) {
            while (Net_Connected == 0 && Stop_Flag == 0) Frame_Sleep(1);
            bool stopped = false;
            while (Granted_Frames == 0) {
                if (Stop_Flag == 1) {
                    stopped = true;
                    break;
                }
                Frame_Sleep(1);
            }
            if (stopped) break;
            // The receive step's device reading is handed over here, once the frame is granted.
            Take_Net_Devices();
        }
        if (Stop_Flag == 1) break;

        const std::uint64_t start = Frame_Clock();
        if (start >= Next_Second) {
            Next_Second = start + 1000;
            Frames_Per_Second = Frames_Counted;
            Frames_Counted = 0;
        }
        ++Frames_Counted;
        Game_Frame();
        int granted = Granted_Frames.load();
        while (granted > 0 && !Granted_Frames.compare_exchange_weak(granted, granted - 1)) {
        }
        const std::uint64_t end = Frame_Clock();
        const int wait = static_cast<int>(static_cast<std::int64_t>(start) + Frame_Period() - static_cast<std::int64_t>(end));
        // The network match runs its frames 1 ms sooner.
        const int sleep = Net_Mode >= 1 ? wait - 1 : wait;
        if (sleep > 0) Frame_Sleep(static_cast<unsigned>(sleep));
    }
    Stop_Flag = 2;
}
