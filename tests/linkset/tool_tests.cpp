// Linkset's load, dialog start values, save and exit rules, without a window.
#include "tools/linkset/linkset.h"

#include "host/text.h"
#include "shell/shell.h"

#include "scratch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Load fills the global Net_Custom and Custom_Dlg_Init takes its start values from there, so the
// load has to come first.
TEST(linkset, dialog_starts_with_what_the_file_holds)
{
    // Net_Custom_Load takes no path: it finds the file by name in the working directory, which
    // this object must have set up before the write and the load.
    scratch dir;
    dir.write("Net_Custom.dat", tool_fixture());
    ASSERT_EQ(Net_Custom_Load(), 1);
    Custom_Dlg dlg;
    Custom_Dlg_Init(&dlg);
    EXPECT_TRUE(dlg.Net_Match);
    EXPECT_FALSE(dlg.Server);
    EXPECT_FALSE(dlg.Unused) << "saved as 1, but its value never lines up";
    EXPECT_EQ(dlg.Key_Frame, 2) << "shows 20KeyFrame";
    EXPECT_STREQ(dlg.Ip, "192.168.0.10");
    EXPECT_STREQ(dlg.Port, "10000");
    EXPECT_STREQ(dlg.Name, "ZORTEKA");
    // The TCP port text comes back as the label that stands before the unused flag in the file, so
    // reading is already out of step when it reaches that flag.
    EXPECT_STREQ(Net_Custom.Tcp_Port_Text, "未使用");
}

TEST(linkset, numbers_that_fail_to_read_are_0_in_the_tool)
{
    // A lone sign fails and consumes only itself, so the pairs still line up; a number beyond int is
    // consumed whole.
    const std::string file = "ネット対戦\r\n-\r\n接続方法\r\n1\r\nＩＰアドレス\r\nH\r\nＵＤＰポート\r\n7\r\n"
                             "ＴＣＰポート\r\nT\r\n未使用\r\n4294967297\r\nサーバ\r\n+\r\nKey_Frame\r\n"
                             "-\r\nＮＡＭＥ\r\nN\r\n";
    scratch dir;
    dir.write("Net_Custom.dat", file);
    // All four start at 1, so a 0 below must have been stored by the load and cannot be left over.
    Net_Custom.Server = Net_Custom.Key_Frame = Net_Custom.Net_Match = Net_Custom.Unused_Flag = 1;
    ASSERT_EQ(Net_Custom_Load(), 1);
    EXPECT_EQ(Net_Custom.Net_Match, 0);
    // 4294967297 is 2^32 + 1. Cut down to 32 bits it would read as 1, so the 0 shows that an
    // overflow counts as a failed read and does not wrap.
    EXPECT_EQ(Net_Custom.Unused_Flag, 0);
    EXPECT_EQ(Net_Custom.Server, 0);
    EXPECT_EQ(Net_Custom.Key_Frame, 0);
    EXPECT_STREQ(Net_Custom.Name, "N");
    Custom_Dlg dlg;
    Custom_Dlg_Init(&dlg);
    EXPECT_FALSE(dlg.Server);
    EXPECT_EQ(dlg.Key_Frame, 0) << "shows 60KeyFrame";

    // The game reads the same file from its own defaults: host, key frame 1.
    Net_Server = 0;
    Net_Delay = 0;
    Net_Load();
    EXPECT_EQ(Net_Server, 1);
    // Key frame 1 gives a delay of 2, and the fixture's key frame 2 gives 3 in the next test: the
    // delay is one more than the key frame.
    EXPECT_EQ(Net_Delay, 2);
}

TEST(linkset, saving_unchanged_keeps_every_value_the_game_uses)
{
    scratch dir;
    dir.write("Net_Custom.dat", tool_fixture());
    ASSERT_EQ(Net_Custom_Load(), 1);
    Custom_Dlg dlg;
    Custom_Dlg_Init(&dlg);
    ASSERT_EQ(Net_Custom_Save(&dlg), 1);
    // Compared byte for byte, so labels, line ends and the order of the entries count as well as
    // the values.
    EXPECT_EQ(dir.read("Net_Custom.dat"), fixture_saved_unchanged());

    Net_Mode = 0;
    Net_Load();
    EXPECT_EQ(Net_Mode, 2);
    EXPECT_EQ(Net_Server, 0);
    EXPECT_EQ(Net_Delay, 3);
}

TEST(linkset, checking_server_makes_the_game_host)
{
    scratch dir;
    dir.write("Net_Custom.dat", tool_fixture());
    ASSERT_EQ(Net_Custom_Load(), 1);
    Custom_Dlg dlg;
    Custom_Dlg_Init(&dlg);
    dlg.Server = true;
    ASSERT_EQ(Net_Custom_Save(&dlg), 1);
    EXPECT_NE(dir.read("Net_Custom.dat").find("サーバ\r\n1\r\n"), std::string::npos);
    // Cleared first, so that the 1 can come only from the saved file.
    Net_Server = 0;
    Net_Load();
    EXPECT_EQ(Net_Server, 1);
}

TEST(linkset, saved_texts_are_cp932_and_at_most_255_bytes)
{
    scratch dir;
    dir.write("Net_Custom.dat", tool_fixture());
    ASSERT_EQ(Net_Custom_Load(), 1);
    Custom_Dlg dlg;
    Custom_Dlg_Init(&dlg);
    std::string name;
    for (int i = 0; i < 150; ++i) name += "漢";
    // The dialog holds UTF-8 and the file CP932, so the limit applies after conversion. strcpy
    // checks no length: dlg.Name must have room for 451 bytes and dlg.Port for 301, terminators
    // included.
    std::strcpy(dlg.Name, host::cp932_to_utf8(name).c_str()); // 450 UTF-8 bytes, 300 in CP932
    std::strcpy(dlg.Port, std::string(300, '9').c_str());
    ASSERT_EQ(Net_Custom_Save(&dlg), 1);
    ASSERT_EQ(Net_Custom_Load(), 1);
    // 漢 takes two bytes in CP932, so a cut at 255 would split the 128th character. The name ends
    // after 127 whole ones, 254 bytes, while the single-byte digits of the port fill all 255.
    EXPECT_EQ(std::string(Net_Custom.Name), name.substr(0, 254));
    EXPECT_EQ(std::string(Net_Custom.Udp_Port_Text), std::string(255, '9'));
}

TEST(linkset, without_the_file_the_tool_ends_at_once_with_exit_code_0)
{
    scratch dir;
    EXPECT_EQ(Settings_Tool_Main(), 0);
    // The tool must not leave a new file behind when it found none to edit.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "Net_Custom.dat"));
}

TEST(linkset, edit_fields_turn_letters_upper_case_and_refuse_what_cp932_cannot_hold)
{
    // A kept value of 0 means the character is refused.
    struct {
        char32_t typed, kept;
    } const cases[] = {
        {U'a', U'A'},       {U'z', U'Z'},       {U'Q', U'Q'},       {U'7', U'7'},     {U'.', U'.'},
        {0xFF41, 0xFF21},   // full-width a
        {0x03B1, 0x0391},   {0x03C9, 0x03A9},   {0x0430, 0x0410},   {0x044F, 0x042F}, {0x0451, 0x0401}, // Greek, Cyrillic
        {U'あ', U'あ'},     {U'漢', U'漢'},     {0xFF71, 0xFF71},   // half-width katakana
        {0x00A7, 0x00A7},   // section sign, in CP932
        {0x00E9, 0},        // e acute
        {0x20AC, 0},        // euro sign
        {0x1F600, 0},       // beyond the BMP
        {0xFFFD, 0},        // what ImGui hands over for characters it cannot hold
    };
    // The cast makes a failure print the code point as a hexadecimal number.
    for (const auto& c : cases) EXPECT_EQ(Edit_Char(c.typed), c.kept) << std::hex << static_cast<unsigned>(c.typed);
}

} // namespace
