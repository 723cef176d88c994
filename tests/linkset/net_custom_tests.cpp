// The shared reader and writer of "Net_Custom.dat", and the game's Net_Load over it.
#include "shell/net_custom.h"
#include "shell/shell.h"

#include "scratch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

// These values are the ones tool_fixture() holds, so a change here must go with a change there.
// Tcp_Port_Text is not set: the value-initialisation leaves it empty, and that empty line in the
// file is what shifts the reading further down.
Net_Custom_Settings tool_settings()
{
    Net_Custom_Settings s{};
    s.Net_Match = 1;
    s.Connect_Method = 1;
    std::strcpy(s.Ip_Text, "192.168.0.10");
    std::strcpy(s.Udp_Port_Text, "10000");
    // The flag, the server and the key frame all differ from the reader's defaults (0, 1 and 1),
    // so a test can tell a value read from the file from one that was kept.
    s.Unused_Flag = 1;
    s.Server = 0;
    s.Key_Frame = 2;
    std::strcpy(s.Name, "ZORTEKA");
    return s;
}

// The game's network settings are globals that outlive a test. Without this, the values of an
// earlier Net_Load could pass for those of the next one.
void reset_game_network()
{
    Net_Mode = 0;
    Net_Server = 1;
    Net_Delay = 2;
    Net_Ip_Text[0] = Net_Port_Text[0] = Net_Name[0] = '\0';
}

// Builds a file of nine label and value pairs, one string to a line. All 18 strings must be given:
// a shorter list compiles but leaves null pointers, from which no std::string can be made.
std::string file_of(const char* const (&pairs)[18])
{
    std::string text;
    for (const char* line : pairs) text += std::string(line) + "\r\n";
    return text;
}

TEST(net_custom, writer_output_matches_the_fixture_byte_for_byte)
{
    scratch dir;
    const Net_Custom_Settings s = tool_settings();
    ASSERT_EQ(Net_Custom_Write("Net_Custom.dat", &s), 1);
    EXPECT_EQ(dir.read("Net_Custom.dat"), tool_fixture());
    // The writer works through this temporary file, which must be gone once the save has
    // succeeded.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "Net_Custom.dat.tmp"));
}

// The reader goes by words, not lines, so an empty value line does not count and the next word is
// taken in its place.
TEST(net_custom, reading_the_tool_file_lines_up_again_after_the_empty_port)
{
    scratch dir;
    dir.write("Net_Custom.dat", tool_fixture());
    Net_Custom_Settings s;
    Net_Custom_Defaults(&s);
    ASSERT_EQ(Net_Custom_Read("Net_Custom.dat", &s), 1);
    EXPECT_EQ(s.Net_Match, 1);
    EXPECT_EQ(s.Connect_Method, 1);
    EXPECT_STREQ(s.Ip_Text, "192.168.0.10");
    EXPECT_STREQ(s.Udp_Port_Text, "10000");
    // The empty second port takes the next label; the unused flag then meets "サーバ" and keeps its default.
    EXPECT_STREQ(s.Tcp_Port_Text, "未使用");
    EXPECT_EQ(s.Unused_Flag, 0);
    // The flag's own "1" was used up as a label, and "サーバ" failed as a number and stayed unread.
    // It is then read as the label it is, so from here on each value meets its field again.
    EXPECT_EQ(s.Server, 0);
    EXPECT_EQ(s.Key_Frame, 2);
    EXPECT_STREQ(s.Name, "ZORTEKA");
}

TEST(net_custom, game_takes_host_flag_delay_address_port_and_name)
{
    // The server flag is passed on as it is, while the delay is the key frame plus one: 0 to 3
    // become 1 to 4. The second case gives the same server and delay as the reset, so there only
    // the mode and the texts show that the file was loaded.
    struct {
        int server, key_frame;
        int net_server, net_delay;
    } const cases[] = {{0, 0, 0, 1}, {1, 1, 1, 2}, {1, 2, 1, 3}, {0, 3, 0, 4}};
    for (const auto& c : cases) {
        scratch dir;
        Net_Custom_Settings s = tool_settings();
        s.Server = c.server;
        s.Key_Frame = c.key_frame;
        ASSERT_EQ(Net_Custom_Write("Net_Custom.dat", &s), 1);
        reset_game_network();
        Net_Load();
        // A Net_Match of 1 in the file becomes mode 2 in the game; the reset had put it at 0.
        EXPECT_EQ(Net_Mode, 2);
        EXPECT_EQ(Net_Server, c.net_server) << "server " << c.server;
        EXPECT_EQ(Net_Delay, c.net_delay) << "key frame " << c.key_frame;
        EXPECT_STREQ(Net_Ip_Text, "192.168.0.10");
        EXPECT_STREQ(Net_Port_Text, "10000");
        EXPECT_STREQ(Net_Name, "ZORTEKA");
    }
}

TEST(net_custom, a_missing_file_keeps_the_game_defaults)
{
    scratch dir;
    Net_Custom_Settings s, before;
    // A pattern unlike the defaults, so that a reader filling in even those for a missing file
    // would be noticed.
    std::memset(&s, 0x5A, sizeof s);
    before = s;
    EXPECT_EQ(Net_Custom_Read("Net_Custom.dat", &s), 0);
    EXPECT_EQ(std::memcmp(&s, &before, sizeof s), 0);
    // A failed read fills in nothing, so a caller needs this call to have usable settings.
    Net_Custom_Defaults(&s);
    EXPECT_EQ(s.Net_Match, 0);
    EXPECT_EQ(s.Server, 1);
    EXPECT_EQ(s.Key_Frame, 1);
    EXPECT_STREQ(s.Name, "");
    reset_game_network();
    Net_Load();
    EXPECT_EQ(Net_Mode, 0);
    EXPECT_EQ(Net_Server, 1);
    EXPECT_EQ(Net_Delay, 2);
}

TEST(net_custom, damaged_files_read_as_the_game_does_give_its_defaults_and_never_overrun)
{
    // A text holds 255 bytes and its terminator. "漢" takes two bytes here, so 255 would cut the
    // 128th character in half, and the name has to end at 254 bytes, after 127 whole ones.
    const std::string A300(300, 'A'), kanji200 = [] {
        std::string k;
        for (int i = 0; i < 200; ++i) k += "漢";
        return k;
    }();
    // Not in the file's order: there the unused flag stands before the server, here it comes last
    // of the numbers.
    struct expected {
        int net_match, server, key_frame, unused;
        std::string ip, port, tcp, name;
    };
    // A word that is no number stays to be read as the next label, but a number too large for int
    // is used up and its field keeps the default, so later pairs stay in line. 4294967298 must
    // give key frame 1, the default, and not the 2 that its low 32 bits would make. Key frames
    // that do fit in int are clamped to 0 to 3.
    struct {
        const char* what;
        std::string bytes;
        expected want;
    } const cases[] = {
        {"empty", "", {0, 1, 1, 0, "", "", "", ""}},
        {"blanks only", " \r\n\t\r\n", {0, 1, 1, 0, "", "", "", ""}},
        {"cut after the port", "ネット対戦\r\n1\r\n接続方法\r\n1\r\nＩＰアドレス\r\nHOST\r\nＵＤＰポート\r\n7\r\n",
         {1, 1, 1, 0, "HOST", "7", "", ""}},
        {"words where numbers belong",
         file_of({"ネット対戦", "ON", "接続方法", "1", "ＩＰアドレス", "H", "ＵＤＰポート", "P", "ＴＣＰポート", "T",
                  "未使用", "X", "サーバ", "YES", "Key_Frame", "FAST", "ＮＡＭＥ", "N"}),
         // "ON" fails and stays to be read as the next label, so every later word shifts by one.
         {0, 1, 1, 0, "1", "H", "P", "サーバ"}},
        {"key frame above 3", file_of({"a", "1", "b", "1", "c", "H", "d", "P", "e", "T", "f", "0", "g", "1",
                                       "h", "7", "i", "N"}),
         {1, 1, 3, 0, "H", "P", "T", "N"}},
        {"key frame below 0", file_of({"a", "1", "b", "1", "c", "H", "d", "P", "e", "T", "f", "0", "g", "1",
                                       "h", "-5", "i", "N"}),
         {1, 1, 0, 0, "H", "P", "T", "N"}},
        {"numbers beyond int", file_of({"a", "99999999999", "b", "1", "c", "H", "d", "P", "e", "T", "f", "0",
                                        "g", "-99999999999", "h", "4294967298", "i", "N"}),
         {0, 1, 1, 0, "H", "P", "T", "N"}},
        {"over-long address does not shift the port",
         file_of({"a", "1", "b", "1", "c", A300.c_str(), "d", "P", "e", "T", "f", "1", "g", "0", "h", "2", "i", "N"}),
         {1, 0, 2, 1, std::string(255, 'A'), "P", "T", "N"}},
        {"over-long name is cut on a character boundary",
         file_of({"a", "1", "b", "1", "c", "H", "d", "P", "e", "T", "f", "0", "g", "1", "h", "0", "i", kanji200.c_str()}),
         {1, 1, 0, 0, "H", "P", "T", kanji200.substr(0, 254)}},
        {"address left empty shifts every later value",
         file_of({"ネット対戦", "1", "接続方法", "1", "ＩＰアドレス", "", "ＵＤＰポート", "10000", "ＴＣＰポート", "",
                  "未使用", "0", "サーバ", "1", "Key_Frame", "2", "ＮＡＭＥ", "NAME"}),
         {1, 2, 1, 1, "ＵＤＰポート", "ＴＣＰポート", "0", ""}},
        {"a name with a blank keeps its part before the blank",
         file_of({"a", "0", "b", "1", "c", "H", "d", "P", "e", "T", "f", "0", "g", "1", "h", "3", "i", "AB CD"}),
         {0, 1, 3, 0, "H", "P", "T", "AB"}},
    };
    for (const auto& c : cases) {
        scratch dir;
        dir.write("Net_Custom.dat", c.bytes);
        Net_Custom_Settings s;
        Net_Custom_Defaults(&s);
        // Any file that is there counts as read, even an empty one; only a missing file gives 0.
        ASSERT_EQ(Net_Custom_Read("Net_Custom.dat", &s), 1) << c.what;
        EXPECT_EQ(s.Net_Match, c.want.net_match) << c.what;
        EXPECT_EQ(s.Server, c.want.server) << c.what;
        EXPECT_EQ(s.Key_Frame, c.want.key_frame) << c.what;
        EXPECT_EQ(s.Unused_Flag, c.want.unused) << c.what;
        EXPECT_EQ(s.Ip_Text, c.want.ip) << c.what;
        EXPECT_EQ(s.Udp_Port_Text, c.want.port) << c.what;
        EXPECT_EQ(s.Tcp_Port_Text, c.want.tcp) << c.what;
        EXPECT_EQ(s.Name, c.want.name) << c.what;
    }
}

TEST(net_custom, binary_garbage_reads_without_harm)
{
    std::string bytes;
    unsigned state = 12345;
    for (int i = 0; i < 20000; ++i) {
        // A fixed seed and unsigned wrap-around give the same bytes on each run. The byte is taken
        // from bit 16 up because the lowest bits of such a generator repeat after a few steps.
        state = state * 1103515245u + 12345u;
        const char c = static_cast<char>(state >> 16);
        bytes += (i % 97 == 0) ? ' ' : c; // some blanks, so the garbage splits into words of all lengths
    }
    scratch dir;
    dir.write("Net_Custom.dat", bytes);
    Net_Custom_Settings s;
    Net_Custom_Defaults(&s);
    ASSERT_EQ(Net_Custom_Read("Net_Custom.dat", &s), 1);
    // strnlen returns the full size when it finds no terminator, so a smaller result proves that
    // the text ends within its array.
    for (const char* text : {s.Ip_Text, s.Udp_Port_Text, s.Tcp_Port_Text, s.Name})
        EXPECT_LT(strnlen(text, Net_Text_Size), static_cast<std::size_t>(Net_Text_Size));
    EXPECT_GE(s.Key_Frame, 0);
    EXPECT_LE(s.Key_Frame, 3);
}

TEST(net_custom, writer_clamps_the_key_frame_and_bounds_unterminated_texts)
{
    scratch dir;
    Net_Custom_Settings s = tool_settings();
    std::memset(s.Name, 'N', sizeof s.Name); // no terminator
    for (const auto& [given, written] : {std::pair{9, "3"}, std::pair{-1, "0"}}) {
        s.Key_Frame = given;
        ASSERT_EQ(Net_Custom_Write("Net_Custom.dat", &s), 1);
        const std::string text = dir.read("Net_Custom.dat");
        // The line ends are part of the search, so the digit has to be the whole value and not
        // just the start of a longer one.
        EXPECT_NE(text.find(std::string("Key_Frame\r\n") + written + "\r\n"), std::string::npos) << given;
        EXPECT_NE(text.find("ＮＡＭＥ\r\n" + std::string(255, 'N') + "\r\n"), std::string::npos);
        // Only the name changes the length: 255 bytes replace the 7 of "ZORTEKA". The key frame
        // stays one digit, whether "2", "3" or "0".
        EXPECT_EQ(text.size(), tool_fixture().size() - 7 + 255);
    }
}

TEST(net_custom, a_failed_save_leaves_the_old_file_whole)
{
    const Net_Custom_Settings s = tool_settings();
    {
        // The temporary file cannot be created.
        scratch dir;
        dir.write("Net_Custom.dat", "old");
        // A directory of that name keeps the writer from opening its temporary file, so it must
        // give up before it touches the target.
        std::filesystem::create_directory(dir.path() / "Net_Custom.dat.tmp");
        EXPECT_EQ(Net_Custom_Write("Net_Custom.dat", &s), 0);
        EXPECT_EQ(dir.read("Net_Custom.dat"), "old");
    }
    {
        // The temporary file is written but cannot replace the target; it does not stay behind.
        scratch dir;
        // A file cannot be renamed over a directory, and the entry inside keeps a plain remove
        // from clearing the way.
        std::filesystem::create_directories(dir.path() / "Net_Custom.dat" / "inside");
        EXPECT_EQ(Net_Custom_Write("Net_Custom.dat", &s), 0);
        EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "Net_Custom.dat" / "inside"));
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "Net_Custom.dat.tmp"));
    }
    {
        // A shorter save replaces a longer file whole: nothing of the old one is left at its end.
        scratch dir;
        dir.write("Net_Custom.dat", std::string(4096, 'x'));
        ASSERT_EQ(Net_Custom_Write("Net_Custom.dat", &s), 1);
        EXPECT_EQ(dir.read("Net_Custom.dat"), tool_fixture());
    }
}

} // namespace
