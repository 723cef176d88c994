#include "host/text.h"

#include <gtest/gtest.h>

namespace {

// These sources are UTF-8; the game's own literals reach the host as CP932 bytes.
TEST(text, game_texts_survive_a_cp932_round_trip)
{
    const char* texts[] = {"フルスクリーンで起動しますか？", "ｷﾀｷﾀ━(ﾟ∀ﾟ≡", "＿", "Zorteka起動", "①Ⅱ№"};
    for (const char* utf8 : texts) {
        bool ok = false;
        const std::string cp932 = host::utf8_to_cp932(utf8, &ok);
        EXPECT_TRUE(ok) << utf8;
        EXPECT_NE(cp932, utf8);
        EXPECT_EQ(host::cp932_to_utf8(cp932), utf8);
    }
    // Known bytes: full-width low line is 0x81 0x51, half-width katakana are one byte.
    EXPECT_EQ(host::utf8_to_cp932("＿"), "\x81\x51");
    EXPECT_EQ(host::utf8_to_cp932("ｷ"), "\xB7");
    EXPECT_EQ(host::cp932_to_utf32("\x82\xA0"), U"あ");
}

TEST(text, damaged_cp932_becomes_replacement_characters)
{
    struct row {
        std::string bytes;
        std::u32string expected;
    };
    const row rows[] = {
        {std::string("A\x82"), U"A\uFFFD"},                 // lead byte cut off at the end
        {std::string("\x82\x20" "B"), U"\uFFFD B"},         // bad trail byte: only the lead is lost
        {std::string("\xA0" "C"), U"\uFFFDC"},              // not a character at all
        {std::string("\x00", 1), std::u32string(1, U'\0')},
        {std::string(), U""},
    };
    for (const row& r : rows) EXPECT_EQ(host::cp932_to_utf32(r.bytes), r.expected);
}

TEST(text, characters_without_cp932_form_are_reported)
{
    bool ok = true;
    EXPECT_EQ(host::utf8_to_cp932("a😀b", &ok), "a?b");
    EXPECT_FALSE(ok);
    EXPECT_EQ(host::utf8_to_cp932("\xFF" "x", &ok), "?x");
    EXPECT_FALSE(ok);
}

} // namespace
