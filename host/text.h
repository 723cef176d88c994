// Conversions between the game's CP932 (Shift-JIS with the Windows extensions) and Unicode.
// Used only at the edge of the operating system: captions, message boxes, glyph lookup, IME input.
#pragma once

#include <string>
#include <string_view>

namespace host {

// Bytes that are not valid CP932 become U+FFFD; the conversion never fails.
std::string cp932_to_utf8(std::string_view cp932);
std::u32string cp932_to_utf32(std::string_view cp932);

// Characters with no CP932 form become '?'. `ok`, when given, says whether every character had one.
std::string utf8_to_cp932(std::string_view utf8, bool* ok = nullptr);
std::string utf32_to_cp932(std::u32string_view utf32, bool* ok = nullptr);

// Byte length of the CP932 character that starts with `lead` (1 or 2).
int cp932_char_length(unsigned char lead);

} // namespace host
