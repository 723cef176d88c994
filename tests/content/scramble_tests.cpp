/*
 * Checks the XOR scrambling of content files, the naming of stored assets and the reading of whole
 * files. Scrambling is tested as its own inverse: applying the same keys twice must give back the
 * input. Working_Copy and Read_Whole_File share the global File_Buffer, so a test looks at the
 * buffer before another call can overwrite it. Input streams are temporary files, so no asset has
 * to exist on disk.
 */
#include "content/content.h"

#include "host/file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// 7 is odd, so i * 7 + 3 modulo 256 takes all 256 values before it repeats. 512 bytes therefore
// hold each value twice, starting 3, 10, 17.
std::vector<std::uint8_t> Every_Byte()
{
    std::vector<std::uint8_t> bytes(512);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return bytes;
}

// XOR is associative, so five passes over a byte equal one pass with the keys XORed together. The
// return type keeps only the low byte.
std::uint8_t Combined(const Scramble_Keys& keys)
{
    return keys.Pass[0] ^ keys.Pass[1] ^ keys.Pass[2] ^ keys.Pass[3] ^ keys.Pass[4];
}

// A stream holding exactly these bytes.
std::FILE* Stream_Of(const std::string& bytes)
{
    // tmpfile opens in binary mode, so CR, LF and 0x1A reach the reader unchanged. The rewind is
    // needed between writing and reading, and the caller closes the stream.
    std::FILE* stream = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), stream);
    std::rewind(stream);
    return stream;
}

// Copies by count, so zeros inside the data survive. n must not be negative, because the cast
// would turn -1 into a huge length.
std::string Buffer_Text(std::int32_t n)
{
    return std::string(reinterpret_cast<const char*>(File_Buffer), static_cast<std::size_t>(n));
}

} // namespace

TEST(Xor_Bytes, uses_the_low_byte_of_the_key_and_counts_the_bytes)
{
    std::uint8_t bytes[3] = {0x00, 0x0F, 0xF0};
    // Only 0xA5 of 0x1A5 is applied: 0x0F ^ 0xA5 is 0xAA and 0xF0 ^ 0xA5 is 0x55.
    EXPECT_EQ(Xor_Bytes(bytes, 3, 0x1A5), 3);
    EXPECT_EQ(bytes[0], 0xA5);
    EXPECT_EQ(bytes[1], 0xAA);
    EXPECT_EQ(bytes[2], 0x55);
    EXPECT_EQ(Xor_Bytes(bytes, 0, 0xFF), 0);
    EXPECT_EQ(Xor_Bytes(bytes, -4, 0xFF), 0);
    EXPECT_EQ(bytes[0], 0xA5);
}

TEST(Xor_Passes, round_trip_for_every_file_kind)
{
    Init_Scramble_Bytes();
    const Scramble_Keys kinds[] = {Content_Keys, Motion_Keys, Model_Keys, Skill_Keys, Msd_Keys};
    for (const Scramble_Keys& keys : kinds) {
        std::vector<std::uint8_t> bytes = Every_Byte();
        Xor_Passes(bytes.data(), static_cast<std::int32_t>(bytes.size()), keys);
        // Without this check, keys that cancel out to zero would pass the round trip unnoticed.
        EXPECT_NE(bytes, Every_Byte());
        // Five passes are one XOR with the combined byte.
        EXPECT_EQ(bytes[0], static_cast<std::uint8_t>(Every_Byte()[0] ^ Combined(keys)));
        Xor_Passes(bytes.data(), static_cast<std::int32_t>(bytes.size()), keys);
        EXPECT_EQ(bytes, Every_Byte());
    }
}

TEST(Scramble_Keys, start_up_globals_are_the_constants_the_content_was_written_with)
{
    Init_Scramble_Bytes();
    EXPECT_EQ(Content_Scramble_Byte, Content_Keys.Pass[0]);
    EXPECT_EQ(Motion_Scramble_Byte, Motion_Keys.Pass[0]);
    for (int i = 1; i < 5; ++i) EXPECT_EQ(Model_Scramble_Bytes[i], Model_Keys.Pass[i]);
}

TEST(Scramble_Keys, a_scrambled_motion_pack_holds_no_byte_below_0x80)
{
    std::vector<std::uint8_t> text(128);
    for (int c = 0; c < 128; ++c) text[c] = static_cast<std::uint8_t>(c);
    Xor_Passes(text.data(), 128, Motion_Keys);
    // Every input has its top bit clear, so this holds only if the combined key has its top bit
    // set.
    for (std::uint8_t byte : text) EXPECT_GE(byte, 0x80);
}

TEST(Working_Copy, unscrambles_the_start_of_the_file_buffer)
{
    const std::string plain = "12 3\nSTAND";
    std::vector<std::uint8_t> stored(plain.begin(), plain.end());
    Xor_Passes(stored.data(), static_cast<std::int32_t>(stored.size()), Msd_Keys);
    std::copy(stored.begin(), stored.end(), File_Buffer);
    const std::vector<std::uint8_t> copy = Working_Copy(static_cast<std::int32_t>(stored.size()), Msd_Keys);
    EXPECT_EQ(std::string(copy.begin(), copy.end()), plain);

    std::FILE* stream = Decoded_Stream(copy);
    ASSERT_NE(stream, nullptr);
    int a = 0, b = 0;
    // Fifteen characters at most from %15s, plus the terminator.
    char word[16];
    EXPECT_EQ(std::fscanf(stream, "%d %d %15s", &a, &b, word), 3);
    EXPECT_EQ(a, 12);
    EXPECT_EQ(b, 3);
    EXPECT_STREQ(word, "STAND");
    EXPECT_EQ(host::close_file(stream), 0);
}

TEST(Stored_Name, replaces_the_extension_and_keeps_the_rest)
{
    struct Case {
        const char* source;
        const char* extension;
        const char* stored;
    };
    // Only a dot after the last separator starts an extension: the one in Obj.v2 stays, and a.b.c
    // loses just .c. Without an extension the new one is appended, even to an empty name.
    const Case cases[] = {
        {"Gra\\Hit.png", ".dat", "Gra\\Hit.dat"},
        {"X_Data\\Ita.x", ".hxf", "X_Data\\Ita.hxf"},
        {"Utility\\Toon_SkinnedMesh.fx", ".dat", "Utility\\Toon_SkinnedMesh.dat"},
        {"Gra\\Sabaku.JPG", ".dat", "Gra\\Sabaku.dat"},
        {"Gra\\NoExtension", ".dat", "Gra\\NoExtension.dat"},
        {"Obj.v2\\Face", ".dat", "Obj.v2\\Face.dat"},
        {"Obj_Data_B\\Obj_3\\Char.mbd", ".pcf", "Obj_Data_B\\Obj_3\\Char.pcf"},
        {"a.b.c", ".hxf", "a.b.hxf"},
        {"C:Eff.png", ".dat", "C:Eff.dat"},
        {"Gra/Hit.png", ".dat", "Gra/Hit.dat"},
        {"", ".dat", ".dat"},
    };
    for (const Case& c : cases) EXPECT_EQ(Stored_Name(c.source, c.extension), c.stored) << c.source;
}

TEST(Read_Whole_File, binary_mode_keeps_every_byte_and_ends_with_a_zero)
{
    // The literal is split because "\x1Ac" would be read as one longer hex escape. The 0x55
    // planted below shows that the final zero is written by the call.
    const std::string bytes("a\r\nb\x1A" "c\r", 7);
    std::FILE* stream = Stream_Of(bytes);
    File_Buffer[7] = 0x55;
    EXPECT_EQ(Read_Whole_File(stream, false), 7);
    EXPECT_EQ(Buffer_Text(7), bytes);
    EXPECT_EQ(File_Buffer[7], 0);
    std::fclose(stream);
}

TEST(Read_Whole_File, text_mode_reads_as_a_windows_text_stream)
{
    struct Case {
        std::string stored;
        std::string read;
    };
    // 0x1A ends the text and is itself dropped. 0x8D and 0x8A are CR and LF with the top bit set
    // and must pass unchanged.
    const Case cases[] = {
        {"a\r\nb\r\n", "a\nb\n"},
        {"a\rb", "a\rb"},        // a lone CR stays
        {"a\r\r\nb", "a\r\nb"},  // only the CR before the LF goes
        {"end\r", "end\r"},
        {std::string("ab\x1A" "cd", 5), "ab"},
        {std::string("\x1A", 1), ""},
        {"\x80\x8D\x8A", "\x80\x8D\x8A"},
    };
    for (const Case& c : cases) {
        std::FILE* stream = Stream_Of(c.stored);
        const std::int32_t n = Read_Whole_File(stream, true);
        EXPECT_EQ(Buffer_Text(n), c.read);
        EXPECT_EQ(File_Buffer[n], 0);
        std::fclose(stream);
    }
}

TEST(Read_Whole_File, a_file_that_does_not_fit_the_buffer_is_refused)
{
    // The buffer holds 1,499,999 bytes and the terminating zero.
    std::FILE* fits = Stream_Of(std::string(File_Buffer_Size - 1, 'x'));
    EXPECT_EQ(Read_Whole_File(fits, false), File_Buffer_Size - 1);
    EXPECT_EQ(File_Buffer[File_Buffer_Size - 1], 0);
    std::fclose(fits);

    // One byte more leaves no room for the terminating zero, so the result is -1 instead of a
    // shortened read.
    std::FILE* over = Stream_Of(std::string(File_Buffer_Size, 'x'));
    EXPECT_EQ(Read_Whole_File(over, false), -1);
    std::fclose(over);
}
