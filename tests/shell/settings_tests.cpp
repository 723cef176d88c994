/*
 * Writes settings files into a scratch folder, runs the loaders and checks the globals they fill,
 * above all for values that are out of range, unreadable or too large. The loaders open fixed
 * names in the working directory, so the folder has to exist before they run. For the custom, pad
 * and keyboard files a bad entry keeps the value already held, which is why tests preset it;
 * options fall back to defaults instead.
 */
#include "shell/shell.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A "Custom.dat" whose 25 values are `values` (one character each), with labels of mixed kinds.
std::string custom_file(const std::string& values)
{
    std::string text;
    // The label contains a number of its own, so a reader has to take the character after the
    // colon, not the first digit.
    for (std::size_t i = 0; i < values.size(); ++i) text += "設定 " + std::to_string(i) + " :" + values[i] + "\r\n";
    return text;
}

// Zeroes the values that a bad entry would keep, so one row's result cannot leak into the next.
void reset_custom()
{
    std::memset(Custom_Values, 0, sizeof Custom_Values);
    Screen_Size = 0;
    Net_Mode = 0;
}

// 25 zero values with some positions set.
std::string values_with(std::initializer_list<std::pair<int, char>> set)
{
    std::string values(Custom_Value_Count, '0');
    for (auto [position, c] : set) values[position] = c;
    return values;
}

TEST(settings, custom_forcing_rules)
{
    struct row {
        const char* name;
        // Position 0 is the screen size, 11 the shadow mode, 14 the loop mode and 20 low spec.
        // Positions 4 and 19 show up here through switching shadows off.
        std::string values;
        int net_mode;
        int shadow, no_outline, loop_mode, low_spec_setting, width;
    };
    const row rows[] = {
        {"plain", values_with({{0, '2'}, {11, '1'}, {14, '1'}}), 0, 1, 0, 1, 0, 640},
        {"shadow 3 becomes none", values_with({{0, '3'}, {11, '3'}}), 0, 0, 0, 0, 0, 800},
        {"low spec drops shadows and outlines", values_with({{0, '4'}, {11, '2'}, {20, '1'}}), 0, 0, 1, 0, 1, 1024},
        {"alternative pass drops shadows", values_with({{0, '1'}, {4, '1'}, {11, '2'}}), 0, 0, 0, 0, 0, 480},
        {"stage once drops shadows", values_with({{11, '2'}, {19, '1'}}), 0, 0, 0, 0, 0, 320},
        {"network match forces the game thread", values_with({{0, '2'}, {14, '1'}}), 2, 0, 0, 0, 0, 640},
        {"screen size out of range keeps the last", values_with({{0, '9'}}), 0, 0, 0, 0, 0, 320},
        {"non-digit keeps the last value", values_with({{0, '2'}, {11, 'x'}, {14, '#'}}), 0, 0, 0, 0, 0, 640},
    };
    for (const row& r : rows) {
        scratch_folder folder;
        reset_custom();
        // Follows reset_custom, which sets it to 0.
        Net_Mode = r.net_mode;
        folder.write("Custom.dat", custom_file(r.values));
        EXPECT_EQ(Load_Custom(), 1);
        EXPECT_EQ(Shadow_Mode, r.shadow) << r.name;
        EXPECT_EQ(No_Outline, r.no_outline) << r.name;
        EXPECT_EQ(Loop_Mode, r.loop_mode) << r.name;
        EXPECT_EQ(Low_Spec_Setting, r.low_spec_setting) << r.name;
        EXPECT_EQ(Screen_Width, r.width) << r.name;
        EXPECT_EQ(Frame_Skip, 0) << r.name;
    }
}

TEST(settings, custom_scale_follows_the_screen_size)
{
    // The scale is the width over 640: 320 gives 0.5 and 1024 gives 1.6.
    const float scales[5] = {0.5f, 0.75f, 1.0f, 1.25f, 1.6f};
    const int heights[5] = {240, 360, 480, 600, 768};
    for (int size = 0; size < 5; ++size) {
        scratch_folder folder;
        reset_custom();
        // The size digit and 24 zeros make up the 25 values.
        folder.write("Custom.dat", custom_file(std::to_string(size) + std::string(24, '0')));
        Load_Custom();
        EXPECT_EQ(Screen_Height, heights[size]);
        EXPECT_FLOAT_EQ(Ui_Scale, scales[size]);
    }
}

TEST(settings, values_beyond_the_file_and_the_read_limit)
{
    scratch_folder folder;
    reset_custom();
    // The second colon of the file stands at offset 2 + 2100 = 2102, past the limit. Place 1
    // therefore stays 0, and place 24 keeps this 1, which has to reach Small_Mesh_Tex all the
    // same.
    Custom_Values[24] = 1;
    // 2047 characters are read at most: a value after that is never seen.
    folder.write("Custom.dat", ":3" + std::string(2100, ' ') + ":1");
    Load_Custom();
    EXPECT_EQ(Screen_Size, 3);
    EXPECT_EQ(Custom_Values[1], 0);
    EXPECT_EQ(Small_Mesh_Tex, 1); // the file never reached value 24
}

TEST(settings, missing_files_end_the_program_silently)
{
    scratch_folder folder;
    // EXPECT_EXIT runs the call in a child process, so the test survives the exit. Load_Option
    // differs: it returns 0 when its file is missing.
    EXPECT_EXIT(Load_Custom(), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(Load_Pad_Config(), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(Load_Keyboard_Config(), testing::ExitedWithCode(0), "");
}

TEST(settings, pad_config_counts_buttons_from_one)
{
    scratch_folder folder;
    std::memset(Pad_Config, 0, sizeof Pad_Config);
    Pad_Ordinal[0] = Pad_Ordinal[1] = 0;
    Pad_Config[1][1] = 6;
    // Player 2's second button is "0", which names no button: it keeps its value.
    folder.write("Pad Config.dat", "a:1 b:2 c:3 d:9\r\ne:4 f:0 g:x h:2\r\n:1 :0 :5");
    EXPECT_EQ(Load_Pad_Config(), 1);
    // The file's 1 becomes 0 and its 9 becomes 8. The entries "0" and "x" leave the preset 6 and
    // 0.
    const int expected[2][4] = {{0, 1, 2, 8}, {3, 6, 0, 1}};
    for (int p = 0; p < 2; ++p)
        for (int b = 0; b < 4; ++b) EXPECT_EQ(Pad_Config[p][b], expected[p][b]) << p << b;
    // The two numbers after the eight buttons are taken as they stand, without subtracting one;
    // the eleventh, 5, has no place.
    EXPECT_EQ(Pad_Ordinal[0], 1);
    EXPECT_EQ(Pad_Ordinal[1], 0);
}

TEST(settings, keyboard_config_takes_the_first_sixteen_codes)
{
    scratch_folder folder;
    std::string text;
    for (int i = 0; i < 20; ++i) text += "キー" + std::to_string(i) + ":" + std::to_string(i == 5 ? 300 : 100 + i) + "\n";
    // Preset so that the refused 300 has a code to leave behind.
    Key_Config_Raw[5] = 45;
    folder.write("Keyboard Config.dat", text);
    EXPECT_EQ(Load_Keyboard_Config(), 1);
    EXPECT_EQ(Key_Config[0][0], 100);
    EXPECT_EQ(Key_Config[5][0], 45); // 300 is no key: the code it had stays
    // The raw list holds eight codes for player 1 and then eight for player 2: key 7 of player 2
    // is entry 8 + 7 = 15, the code 100 + 15.
    EXPECT_EQ(Key_Config[7][1], 115);
    EXPECT_EQ(Key_Config_Raw[15], 115);
}

TEST(settings, keyboard_codes_beyond_int_keep_their_keys)
{
    // Each number still takes its place; one that is no key code keeps the code that place had.
    const char* const numbers[] = {"4294967361", "-4294967231", "99999999999999999999", "2147483648", "-2147483649"};
    // The first two would become 65, a usable code, if cut to 32 bits: 4294967361 - 4294967296 =
    // 65. The last two lie just outside the range of int.
    for (const char* number : numbers) {
        scratch_folder folder;
        for (int i = 0; i < 16; ++i) Key_Config_Raw[i] = 7;
        folder.write("Keyboard Config.dat", std::string("UP:30\nDOWN:") + number + "\nLEFT:31\n");
        EXPECT_EQ(Load_Keyboard_Config(), 1);
        EXPECT_EQ(Key_Config[0][0], 30) << number;
        EXPECT_EQ(Key_Config[1][0], 7) << number;
        // Shows that the bad number used up its own place and did not shift LEFT into it.
        EXPECT_EQ(Key_Config[2][0], 31) << number;
    }
}

TEST(settings, options_beyond_int_fall_back)
{
    scratch_folder folder;
    // Cut to 32 bits, the first four would read 3, 5, 1 and 1, all acceptable, so a wrapped value
    // would show in the checks.
    folder.write("Option.dat", "難易度\n4294967299\nラウンド数\n4294967301\nスキルカウント\n-4294967295\n台詞\n"
                               "4294967297\nセレクト\n99999999999999999999\nゲームスピード\n1\n");
    EXPECT_EQ(Load_Option(), 1);
    EXPECT_EQ(Difficulty, 0);
    EXPECT_EQ(Rounds, 3);
    EXPECT_EQ(Skill_Count, 3);
    EXPECT_EQ(Quotes_On, 0);
    EXPECT_EQ(Show_All, 0);
    EXPECT_EQ(Game_Speed, 1); // the long numbers were consumed whole: the last value still lines up
}

// Labels and values alternate by line. Each value has its own range and default: 4 rounds are
// refused and become 3, while 1 and 5 pass; a skill count of 10 becomes 3, while 0 and 9 pass.
TEST(settings, options_by_position_with_ranges)
{
    struct row {
        const char* file;
        int difficulty, rounds, skill, quotes, show_all, speed;
    };
    const row rows[] = {
        {"難易度\n1\nラウンド数\n5\nスキルカウント\n9\n台詞\n1\nセレクト\n1\nゲームスピード\n3\n", 1, 5, 9, 1, 1, 3},
        {"難易度\n7\nラウンド数\n4\nスキルカウント\n10\n台詞\n2\nセレクト\n-1\nゲームスピード\n4\n", 0, 3, 3, 0, 0, 0},
        {"a\n3\nb\n1\nc\n0\nd\n1\ne\n0\nf\n2\n", 3, 1, 0, 1, 0, 2}, // labels changed: read by position
        {"難易度\nx\n", 0, 3, 3, 0, 0, 0},                          // unreadable values count as out of range
    };
    for (const row& r : rows) {
        scratch_folder folder;
        folder.write("Option.dat", r.file);
        EXPECT_EQ(Load_Option(), 1);
        EXPECT_EQ(Difficulty, r.difficulty) << r.file;
        EXPECT_EQ(Rounds, r.rounds) << r.file;
        EXPECT_EQ(Rounds_Saved, r.rounds) << r.file;
        EXPECT_EQ(Skill_Count, r.skill) << r.file;
        EXPECT_EQ(Quotes_On, r.quotes) << r.file;
        EXPECT_EQ(Show_All, r.show_all) << r.file;
        EXPECT_EQ(Game_Speed, r.speed) << r.file;
    }
}

TEST(settings, options_missing_keep_defaults_and_round_trip_byte_for_byte)
{
    scratch_folder folder;
    Difficulty = 4;
    EXPECT_EQ(Load_Option(), 0);
    // A missing file gives difficulty 2, whereas an unusable value in an existing file gives 0.
    EXPECT_EQ(Difficulty, 2);
    EXPECT_EQ(Rounds, 3);
    EXPECT_EQ(Skill_Count, 3);

    const std::string file = "難易度\n4\nラウンド数\n5\nスキルカウント\n0\n台詞\n1\nセレクト\n0\nゲームスピード\n2\n";
    folder.write("Option.dat", file);
    Load_Option();
    Rounds = 1; // a team match changes the rounds, not the saved choice
    // Has to write Rounds_Saved, still 5; writing Rounds would put 1 into the file and break the
    // comparison.
    EXPECT_EQ(Save_Option(), 1);
    EXPECT_EQ(folder.read("Option.dat"), file);
}

} // namespace
