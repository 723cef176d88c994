// The settings files of the current directory: pads, keyboard, custom switches and the game options.
#include "shell/shell.h"

#include "host/file.h"

#include <cstdlib>

int Pad_Config[2][8];
int Pad_Ordinal[2];
int Key_Config[8][2];
int Key_Config_Raw[16];

int Custom_Values[Custom_Value_Count];
int Screen_Size, Screen_Width = 640, Screen_Height = 480;
float Ui_Scale = 1.0f;
int Alt_Char_Pass, Frame_Skip, Soft_Vertex, No_Outline, Multisample_On, Shadow_Mode, Refresh_60;
int Fog_On, Outline_Method, Stage_Once, Low_Spec, Low_Spec_Setting, Vsync_On, Tex_32bit, Small_Mesh_Tex;
std::atomic<int> Loop_Mode{0};

int Difficulty, Rounds, Rounds_Saved, Skill_Count, Quotes_On, Show_All, Game_Speed;

int Net_Mode, Net_Server = 1, Net_Delay = 2;
char Net_Ip_Text[Net_Text_Size], Net_Port_Text[Net_Text_Size], Net_Name[Net_Text_Size];

namespace {

constexpr int Pad_Read_Limit = 258;
constexpr int Custom_Read_Limit = 2047;
constexpr int Keyboard_Read_Limit = 258;
// Pads offer at most this many buttons (the extended joystick state).
constexpr int Pad_Button_Count = 128;

struct Screen_Preset {
    int Width, Height;
    float Scale;
};
constexpr Screen_Preset Screen_Presets[5] = {
    {320, 240, 0.5f}, {480, 360, 0.75f}, {640, 480, 1.0f}, {800, 600, 1.25f}, {1024, 768, 1.6f}};

// Reads the character after each colon, up to `limit` characters in all, and hands each to `take`
// with its position. Scanning resumes after the value.
template <typename Take>
void Read_Colon_Values(std::FILE* stream, int limit, Take take)
{
    int position = 0;
    for (int read = 0; read < limit; ++read) {
        const int c = std::fgetc(stream);
        if (c == EOF) return;
        if (c != ':') continue;
        const int value = std::fgetc(stream);
        if (value == EOF) return;
        ++read;
        take(position++, value);
    }
}

bool Is_Digit(int c) { return c >= '0' && c <= '9'; }

} // namespace

void End_Program_Silently()
{
    std::exit(0);
}

int Load_Pad_Config()
{
    std::FILE* stream = host::open_file("Pad Config.dat", "r");
    if (!stream) End_Program_Silently();
    // Button digits count from 1 in the file; a digit that names no button keeps the value it had.
    Read_Colon_Values(stream, Pad_Read_Limit, [](int position, int c) {
        if (!Is_Digit(c)) return;
        if (position < 8) {
            const int button = c - '1';
            if (button >= 0 && button < Pad_Button_Count) Pad_Config[position / 4][position % 4] = button;
        } else if (position < 10) {
            Pad_Ordinal[position - 8] = c - '0';
        }
    });
    host::close_file(stream);
    return 1;
}

int Load_Keyboard_Config()
{
    std::FILE* stream = host::open_file("Keyboard Config.dat", "r");
    if (!stream) End_Program_Silently();
    int count = 0;
    for (int read = 0; read < Keyboard_Read_Limit;) {
        const int c = std::fgetc(stream);
        if (c == EOF) break;
        ++read;
        if (c != ':') continue;
        long long code = 0;
        if (!Read_Decimal(stream, &code)) continue;
        // A code outside the 256-byte key state keeps the key it had.
        if (count < 16 && code >= 0 && code <= 255) Key_Config_Raw[count] = static_cast<int>(code);
        ++count;
    }
    host::close_file(stream);
    for (int k = 0; k < 8; ++k) {
        Key_Config[k][0] = Key_Config_Raw[k];
        Key_Config[k][1] = Key_Config_Raw[k + 8];
    }
    return 1;
}

int Load_Custom()
{
    std::FILE* stream = host::open_file("Custom.dat", "r");
    if (!stream) End_Program_Silently();
    Read_Colon_Values(stream, Custom_Read_Limit, [](int position, int c) {
        if (position < Custom_Value_Count && Is_Digit(c)) Custom_Values[position] = c - '0';
    });
    host::close_file(stream);

    const int* v = Custom_Values;
    if (v[0] <= 4) Screen_Size = v[0];
    Alt_Char_Pass = v[4];
    Frame_Skip = 0; // every frame is drawn and presented, whatever the file says
    Soft_Vertex = v[8];
    No_Outline = v[9];
    Multisample_On = v[10];
    Shadow_Mode = v[11];
    Refresh_60 = v[13];
    Loop_Mode = v[14];
    Fog_On = v[15];
    Outline_Method = v[16];
    Stage_Once = v[19];
    Low_Spec = v[20];
    Vsync_On = v[21];
    Tex_32bit = v[23];
    Small_Mesh_Tex = v[24];

    if (Net_Mode >= 1) Loop_Mode = 0;
    Screen_Width = Screen_Presets[Screen_Size].Width;
    Screen_Height = Screen_Presets[Screen_Size].Height;
    Ui_Scale = Screen_Presets[Screen_Size].Scale;
    if (Shadow_Mode > 2) Shadow_Mode = 0;
    if (Alt_Char_Pass == 1) Shadow_Mode = 0;
    Low_Spec_Setting = Low_Spec;
    if (Low_Spec == 1) {
        Shadow_Mode = 0;
        No_Outline = 1;
    }
    if (Stage_Once == 1) Shadow_Mode = 0;
    return 1;
}

namespace {

struct Option_Field {
    const char* Label;
    int* Value;
    int Low, High;
    bool Odd_Only; // rounds: 1, 3 or 5
    int Fallback;  // taken when the value is out of range or unreadable
};

const Option_Field Option_Fields[6] = {
    {"難易度", &Difficulty, 0, 4, false, 0},      {"ラウンド数", &Rounds, 1, 5, true, 3},
    {"スキルカウント", &Skill_Count, 0, 9, false, 3}, {"台詞", &Quotes_On, 0, 1, false, 0},
    {"セレクト", &Show_All, 0, 1, false, 0},        {"ゲームスピード", &Game_Speed, 0, 3, false, 0},
};

} // namespace

int Load_Option()
{
    Difficulty = 2;
    Rounds = 3;
    Skill_Count = 3;
    std::FILE* stream = host::open_file("Option.dat", "r");
    if (!stream) return 0;
    for (const Option_Field& field : Option_Fields) {
        char label[248];
        long long value = 0;
        // The label is read and not compared: values go by position.
        const bool read = std::fscanf(stream, "%247s", label) == 1 && Read_Decimal(stream, &value);
        const bool in_range = read && value >= field.Low && value <= field.High && (!field.Odd_Only || value % 2 == 1);
        *field.Value = in_range ? static_cast<int>(value) : field.Fallback;
    }
    host::close_file(stream);
    Rounds_Saved = Rounds;
    return 1;
}

int Save_Option()
{
    std::FILE* stream = host::open_file("Option.dat", "w");
    if (!stream) return 0;
    for (const Option_Field& field : Option_Fields)
        std::fprintf(stream, "%s\n%d\n", field.Label, field.Value == &Rounds ? Rounds_Saved : *field.Value);
    host::close_file(stream);
    return 1;
}

void Net_Load()
{
    Net_Custom_Settings settings;
    Net_Custom_Defaults(&settings);
    // A missing file leaves every network setting at its initial value: offline.
    if (!Net_Custom_Read("Net_Custom.dat", &settings)) return;
    if (settings.Net_Match == 1) Net_Mode = 2;
    Net_Delay = settings.Key_Frame + 1;
    Net_Server = settings.Server == 1 ? 1 : 0;
    std::snprintf(Net_Ip_Text, sizeof Net_Ip_Text, "%s", settings.Ip_Text);
    std::snprintf(Net_Port_Text, sizeof Net_Port_Text, "%s", settings.Udp_Port_Text);
    std::snprintf(Net_Name, sizeof Net_Name, "%s", settings.Name);
}
