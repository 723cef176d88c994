// Scene 8, the continue screen after the computer has won: yes fights the same opponent again at
// once, no gives up. Scene 10, the closing picture after a no or a cleared ladder, fades out and
// hands over to the title reset.
#include "scenes/scenes.h"

#include "content/content.h"
#include "match/match.h"
#include "platform/platform.h"
#include "shell/frame_flags.h"
#include "shell/settings.h"

#include <cstdio>

int Continue_Wait;

namespace {

// Frames the screen shows before it reads any input.
constexpr int Continue_Wait_Frames = 31;

void Continue_Yes()
{
    Scene_No = 3;
    Round_Count = 0;
    Camera_Jolt = 0;
    Player[0].Rounds_Won = Player[1].Rounds_Won = 0;
    Keep_Life[0] = Keep_Life[1] = 0;
    Load_Char_Data();
    Continue_Count += 1;
    for (int row = 0; row < 2; ++row) {
        Player[row].Cpu_Move_Flag = 0;
        Player[row].Best_Combo = 0;
        Player[row].Gauge = 0;
    }
}

void Continue_No()
{
    Game_Over_Alpha = 255;
    Scene_No = 10;
    Player[0].Char_No = 0;
    Player[1].Char_No = 2;
    Player[0].Super_Flash = Player[1].Super_Flash = 0;
    Continue_Count = -1;
}

} // namespace

int Key_Continue()
{
    if (!Menu_Device_Poll()) return 1;
    Read_Stick_Dir(0);
    if (Menu_Dir_Press(0, Stick_Left)) {
        Menu_Se(5);
        Game_Mode = Game_Mode <= 0 ? 1 : Game_Mode - 1;
    }
    if (Menu_Dir_Press(0, Stick_Right)) {
        Menu_Se(5);
        Game_Mode = Game_Mode >= 1 ? 0 : Game_Mode + 1;
    }
    if (Menu_Button_Press(0, 0)) {
        Menu_Se(9);
        if (Game_Mode == 0)
            Continue_Yes();
        else
            Continue_No();
    }
    return 1;
}

int Scene_Continue()
{
    if (Continue_Wait < Continue_Wait_Frames)
        Continue_Wait += 1;
    else
        Key_Continue();
    if (!Dx_Device.Device) return 0;
    Scene_View();
    Scene_Begin();
    const Texture_Slot* picture = &Tex_Table[49];
    Draw_Rect_At(picture, {0, 0, 256, 70}, 50, 50, 1, 1, 0xFFFFFFFF);
    Draw_Rect_At(picture, {0, 80, 100, 120}, 100, 200, 1, 1, 0xFFFFFFFF);
    Draw_Rect_At(picture, {0, 130, 100, 170}, 440, 198, 1, 1, 0xFFFFFFFF);
    Draw_Rect_At(picture, {138, 100, 174, 136}, Game_Mode == 1 ? 390.0f : 50.0f, 200, 1, 1, 0xFFFFFFFF);
    return Scene_Present();
}

int Scene_Game_Over()
{
    if (Game_Over_Alpha == 255) {
        Stop_Se(Dx_Audio, 0); // slot 0 never holds a sound: every effect stops
        if (Sound_Buffer[0]) Sound_Buffer[0]->stop();
    }
    int drawn = 0;
    if (Dx_Device.Device) {
        Scene_View();
        Scene_Begin();
        const std::uint32_t alpha = static_cast<std::uint32_t>(Game_Over_Alpha < 0 ? 0 : Game_Over_Alpha & 0xFF);
        // 256 x 67 of the picture widened half again: 384 x 67 at (125, 208).
        Draw_Rect_At(&Tex_Table[49], {0, 189, 256, 256}, 125, 208, 1.5f, 1, alpha << 24 | 0xFFFFFF);
        if (Continue_Count != -1) {
            char text[64];
            std::snprintf(text, sizeof text, "コンティニュー回数:%d", Continue_Count);
            Draw_Text(18, text, 400 * Ui_Scale, 430 * Ui_Scale, 0xFFFFFFFF);
        }
    }
    Game_Over_Alpha -= 2;
    if (Game_Over_Alpha < 0) Scene_No = 0;
    if (Dx_Device.Device) drawn = Scene_Present();
    return drawn;
}
