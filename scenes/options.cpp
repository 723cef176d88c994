// Scene 7, the options screen: six game options, a cursor moved up and down, values changed left and
// right with wrap-around, cancel back to the title. The values take effect at once; the shutdown
// writes them to "Option.dat".
#include "scenes/scenes.h"

#include "content/content.h"
#include "match/match.h"
#include "platform/platform.h"
#include "shell/frame_flags.h"
#include "shell/settings.h"

#include <cstdio>

namespace {

constexpr int Option_Rows = 6;
constexpr float Cursor_Top[Option_Rows] = {47, 117, 187, 257, 327, 397};

const char* const Difficulty_Names[5] = {"ＥＡＳＹ", "ＮＯＲＭＡＬ", "ＨＡＲＤ", "ＶＥＲＹ　ＨＡＲＤ", "ＢＯＳＳ　ＯＮＬＹ"};
const char* const Wide_Digit[10] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
const char* const Off_On[2] = {"無し", "有り"};
constexpr int Speed_Percents[4] = {100, 80, 60, 130};

// Value + step, wrapping from beyond either end to the other.
int Wrap(int value, int step, int low, int high)
{
    value += step;
    if (value < low) return high;
    if (value > high) return low;
    return value;
}

// Left is -1, right +1. The game speed's index runs the other way, so its percentage steps
// 100, 80, 60, 130 to the left.
void Change_Row(int row, int side)
{
    switch (row) {
    case 0: Difficulty = Wrap(Difficulty, side, 0, 4); break;
    case 1: Rounds = Wrap(Rounds, 2 * side, 1, 5); break;
    case 2: Skill_Count = Wrap(Skill_Count, side, 0, 9); break;
    case 3: Quotes_On = Wrap(Quotes_On, side, 0, 1); break;
    case 4: Show_All = Wrap(Show_All, side, 0, 1); break;
    case 5: Game_Speed = Wrap(Game_Speed, -side, 0, 3); break;
    default: break;
    }
}

// A value read from "Option.dat" outside its range shows as the nearest one rather than reading
// past a table.
int Clamp(int value, int high) { return value < 0 ? 0 : value > high ? high : value; }
const char* On_Text(int value) { return Off_On[Clamp(value, 1)]; }

} // namespace

const char* Difficulty_Name(int difficulty)
{
    return Difficulty_Names[Clamp(difficulty, 4)];
}

int Speed_Percent(int game_speed)
{
    return Speed_Percents[Clamp(game_speed, 3)];
}

int Key_Option()
{
    if (!Menu_Device_Poll()) return 1;
    Read_Stick_Dir(0);
    if (Menu_Dir_Press(0, Stick_Up)) {
        Menu_Se(5);
        Game_Mode = Wrap(Game_Mode, -1, 0, Option_Rows - 1);
    }
    if (Menu_Dir_Press(0, Stick_Down)) {
        Menu_Se(5);
        Game_Mode = Wrap(Game_Mode, 1, 0, Option_Rows - 1);
    }
    if (Menu_Dir_Press(0, Stick_Left)) {
        Menu_Se(5);
        Change_Row(Game_Mode, -1);
    }
    if (Menu_Dir_Press(0, Stick_Right)) {
        Menu_Se(5);
        Change_Row(Game_Mode, 1);
    }
    if (Menu_Button_Press(0, 1)) {
        Scene_No = 1;
        Game_Mode = 0;
        Rounds_Saved = Rounds;
    }
    return 1;
}

int Scene_Option()
{
    Key_Option();
    if (!Dx_Device.Device) return 0;
    Scene_Begin();
    const int cursor = Clamp(Game_Mode, Option_Rows - 1);
    Draw_Rect_At(&Tex_Table[49], {138, 100, 174, 136}, 50, Cursor_Top[cursor], 1, 1, 0xFFFFFFFF);
    if (Net_Mode != 0) Draw_Net_Bars();

    char text[128];
    const auto row = [&text](float y) { Draw_Text(28, text, 100 * Ui_Scale, y * Ui_Scale, 0xFFFFFFFF); };
    std::snprintf(text, sizeof text, "難易度\t\t%s", Difficulty_Name(Difficulty));
    row(50);
    std::snprintf(text, sizeof text, "ラウンド数\t\t%s", Wide_Digit[Clamp(Rounds, 9)]);
    row(120);
    std::snprintf(text, sizeof text, "スキルカウント数\t\t%s", Wide_Digit[Clamp(Skill_Count, 9)]);
    row(190);
    std::snprintf(text, sizeof text, "対戦時の台詞の有無\t%s", On_Text(Quotes_On));
    row(260);
    std::snprintf(text, sizeof text, "全キャラ表示の有無\t%s", On_Text(Show_All));
    row(330);
    std::snprintf(text, sizeof text, "ゲームスピード\t%d％", Speed_Percent(Game_Speed));
    row(400);

    if (Net_Mode != 0) Draw_Chat_Ime();
    return Scene_Present();
}
