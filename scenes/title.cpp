// Scene 0, the reset to the front end, and scene 1, the title screen with its six-item mode menu,
// the spinning cursor with its trail, the clock and the hourly signal.
#include "scenes/scenes.h"

#include "content/content.h"
#include "match/match.h"
#include "platform/platform.h"
#include "shell/device.h"
#include "shell/frame_flags.h"
#include "shell/settings.h"

#include <cstdio>

float Title_Trail[10];
int Title_Trail_Ready;
float Menu_Alpha[2];
host::local_time Title_Time;

namespace {

constexpr int Menu_Items = 6;
constexpr int Options_Item = 5;
constexpr float Cursor_X[Menu_Items] = {240, 350, 130, 220, 200, 180};
constexpr float Cursor_Y[Menu_Items] = {67, -8, -83, -158, -233, -308};
constexpr int Cursor_Mesh = 29;
// The cursor is drawn on the plane z = 0, which an eye standing at Camera_Pos itself cannot see: the
// eye stands back by this much, where a world unit is 0.6 layout pixels, the scale the item labels of
// the title picture are laid out at beside the cursor positions.
constexpr float Title_Eye_Back = 966;

struct Menu_Choice {
    int Cpu;       // Cpu_Flag[1]
    int Mode;      // Game_Mode after the choice
    int Team;      // Team_Flag
    bool Offline;  // refused in a network match
};
constexpr Menu_Choice Choices[Options_Item] = {
    {1, 0, 0, true},  // arcade against the computer
    {1, 0, 1, true},  // team arcade
    {0, 1, 0, false}, // versus
    {0, 1, 1, false}, // team versus
    {1, 2, 0, true},  // training
};

void Decide_Item()
{
    const int item = Game_Mode;
    if (item < 0 || item >= Menu_Items) return;
    if (item < Options_Item && Choices[item].Offline && Net_Mode != 0) return;
    Menu_Se(9);
    if (item == Options_Item) {
        Scene_No = 7;
        return;
    }
    Scene_No = 4;
    Cpu_Flag[1] = Choices[item].Cpu;
    Game_Mode = Choices[item].Mode;
    Team_Flag = Choices[item].Team;
}

void Title_Lights()
{
    host::gfx::device& d = *Dx_Device.Device;
    d.set_render_state(host::gfx::render_state::ambient, 0xFFFFFFFF);
    host::gfx::light light;
    light.direction = host::vec3{-100, -100, -10};
    d.set_light(0, light);
    d.light_enable(0, true);
}

void Draw_Cursor()
{
    float& spin = Player[0].Scene_Values[Cursor_Spin];
    spin += 2;
    if (spin >= 360) spin -= 360;
    const int item = Game_Mode >= 0 && Game_Mode < Menu_Items ? Game_Mode : 0;
    const float x = Cursor_X[item];
    const float target = Cursor_Y[item];
    const bool shown = Scene_No == 1;
    for (int i = 1; i <= 10; ++i) {
        float& entry = Title_Trail[i - 1];
        if (Title_Trail_Ready == 0) {
            entry = target;
            if (i == 10) Title_Trail_Ready = 1;
        }
        entry += (target - entry) / static_cast<float>(i);
        Menu_Alpha[0] = 0.09f * static_cast<float>(i);
        if (shown) Draw_Mesh_Fade(Cursor_Mesh, Menu_Alpha[0], x, entry, 0, 8, 8, 8, spin, 1, Tex_Own);
    }
    Player[0].Scene_Values[Cursor_Pos + 1] = target;
    if (shown) Draw_Mesh(Cursor_Mesh, x, target, 0, 8, 8, 8, spin, 1, Tex_Own, 0);
}

void Draw_Clock()
{
    char text[96];
    const std::uint64_t memory = Dx_Device.Device->video_memory();
    // The driver tells the total only; the free figure repeats it.
    std::snprintf(text, sizeof text, "Total:%llu\nFree :%llu", static_cast<unsigned long long>(memory),
                  static_cast<unsigned long long>(memory));
    Draw_Text(22, text, 10 * Ui_Scale, 420 * Ui_Scale, 0xFFFFFFFF);

    Title_Time = host::local_now();
    std::snprintf(text, sizeof text, "%d年%d月%d日", Title_Time.year, Title_Time.month, Title_Time.day);
    Draw_Text(22, text, 460 * Ui_Scale, 425 * Ui_Scale, 0xFFFFFFFF);
    std::snprintf(text, sizeof text, "%d:%d:%d", Title_Time.hour, Title_Time.minute, Title_Time.second);
    Draw_Text(22, text, 530 * Ui_Scale, 450 * Ui_Scale, 0xFFFFFFFF);
    if (Hourly_Signal(Title_Time))
        Draw_Text(20, "ｷﾀｷﾀｷﾀｷﾀ━━━(ﾟ∀ﾟ≡(ﾟ∀ﾟ≡ﾟ∀ﾟ)≡ﾟ∀ﾟ)━━━━!!!!(時報)", 10 * Ui_Scale, 390 * Ui_Scale, 0xFF00FF00);
}

} // namespace

bool Hourly_Signal(const host::local_time& time)
{
    return time.minute == 0 && time.second <= 10;
}

int Init_Title()
{
    Rounds = Rounds_Saved;
    Stop_Se(Dx_Audio, 0); // slot 0 never holds a sound: every effect stops
    if (Sound_Buffer[0]) Sound_Buffer[0]->stop();
    // The four menu direction pairs; a game button still held from the screen before keeps its latch,
    // so that it must be pressed anew to decide anything here.
    for (int kind = 4; kind < Latch_Kinds; ++kind) Button_Latch[kind][0] = Button_Latch[kind][1] = 0;
    Match_Wins[0] = Match_Wins[1] = 0;
    Game_Mode = 0;
    Title_Trail_Ready = 0;
    Busy_Flag = 0;
    Player[0].Pick_Count = Player[1].Pick_Count = 0;
    Player[0].Char_No = 0;
    Player[1].Char_No = 2;
    Arcade_Stage = 0;
    Opponent_Chosen = 0;
    Team_Flag = 0;
    float* cursor = Player[0].Scene_Values;
    cursor[Cursor_Pos] = 0;
    cursor[Cursor_Pos + 1] = 70;
    cursor[Cursor_Pos + 2] = 0;
    cursor[Cursor_Spin] = 0;
    Player[0].Select_State = 0;
    Camera_Pos = host::vec3{0, 0, 0};
    if (Dx_Device.Device) {
        for (int light = 0; light < 10; ++light) Dx_Device.Device->light_enable(light, false);
        Dx_Device.Device->set_render_state(host::gfx::render_state::ambient, 0);
    }
    return 1;
}

int Key_Title()
{
    if (!Menu_Device_Poll()) return 1;
    Read_Stick_Dir(0);
    if (Menu_Dir_Press(0, Stick_Up)) {
        Menu_Se(5);
        Game_Mode = Game_Mode <= 0 ? Menu_Items - 1 : Game_Mode - 1;
    }
    if (Menu_Dir_Press(0, Stick_Down)) {
        Menu_Se(5);
        Game_Mode = Game_Mode >= Menu_Items - 1 ? 0 : Game_Mode + 1;
    }
    if (Menu_Button_Press(0, 0)) Decide_Item();
    return 1;
}

int Scene_Title()
{
    Key_Title();
    if (!Dx_Device.Device) return 0;
    host::gfx::device& d = *Dx_Device.Device;
    const host::vec3 eye{Camera_Pos.x, Camera_Pos.y, Camera_Pos.z + Title_Eye_Back};
    d.set_transform(host::gfx::transform_kind::view,
                    host::look_at_rh(eye, host::vec3{eye.x, eye.y, eye.z - 1300}, host::vec3{0, 1, 0}));
    Scene_Begin();
    d.set_render_state(host::gfx::render_state::z_enable, 0);
    Draw_Sprite({&Tex_Table[23], {0, 0, 512, 512}, 320, 240, 1.25f, 0.9375f, 0, 0xFFFFFFFF, 0});
    Title_Lights();
    Draw_Cursor();
    if (Net_Mode != 0) Draw_Net_Bars();
    d.set_render_state(host::gfx::render_state::z_enable, 1);
    Draw_Clock();
    if (Net_Mode != 0) Draw_Chat_Ime();
    return Scene_Present();
}
