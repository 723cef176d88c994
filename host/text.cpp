/*
 * Converts between CP932, UTF-8 and UTF-32, with UTF-32 as the middle form for both directions.
 * UTF-8 is packed and unpacked by hand here, and only the CP932 step goes through iconv. That step
 * hands iconv one character at a time, so a failed call concerns just that character, which can
 * then be replaced. The descriptors are thread_local, so callers on different threads need no
 * lock.
 */
#include "host/text.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace host {
namespace {

constexpr char32_t replacement = 0xFFFD;

// One iconv descriptor per direction and thread: iconv state is not shareable between threads.
class converter {
public:
    // iconv_open reports failure as (iconv_t)-1, which valid() tests; callers ask it before run().
    converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    ~converter()
    {
        if (valid()) iconv_close(handle_);
    }
    converter(const converter&) = delete;
    converter& operator=(const converter&) = delete;

    bool valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

    // Converts as much as it can; returns the bytes consumed and leaves `errno` from the last call.
    std::size_t run(const char* in, std::size_t in_size, char* out, std::size_t& out_size)
    {
        // A call without buffers resets the conversion state, so what an earlier failed character
        // left behind cannot affect this one.
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        char* in_ptr = const_cast<char*>(in);
        std::size_t in_left = in_size;
        char* out_ptr = out;
        std::size_t out_left = out_size;
        errno = 0;
        iconv(handle_, &in_ptr, &in_left, &out_ptr, &out_left);
        // out_size goes in as the room and comes out as the bytes written: 8 bytes of room with 4
        // left over gives 4.
        out_size -= out_left;
        return in_size - in_left;
    }

private:
    iconv_t handle_;
};

converter& from_cp932()
{
    // The byte order is named because plain "UTF-32" may put a byte order mark before the
    // character, and the caller expects exactly 4 bytes.
    thread_local converter c("UTF-32LE", "CP932");
    return c;
}

converter& to_cp932()
{
    thread_local converter c("CP932", "UTF-32LE");
    return c;
}

void append_utf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::u32string utf8_to_utf32(std::string_view in)
{
    std::u32string out;
    std::size_t i = 0;
    while (i < in.size()) {
        const unsigned char lead = static_cast<unsigned char>(in[i]);
        // A length of 0 marks a byte that cannot start a character, such as a stray continuation
        // byte. 0xE3 shifted right by 4 is 0xE, so it starts three bytes.
        int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        // A sequence cut off by the end of the input is bad from the start, so the loop below
        // never reads past it.
        bool good = length > 0 && i + length <= in.size();
        for (int k = 1; good && k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(in[i + k]);
            good = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        out += good ? c : replacement;
        // After a bad sequence only the lead is passed over: E3 41 gives U+FFFD and then 'A'.
        i += good ? length : 1;
    }
    return out;
}

} // namespace

int cp932_char_length(unsigned char lead)
{
    // The gap from 0xA0 to 0xDF holds the half-width katakana, which are single bytes.
    return ((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)) ? 2 : 1;
}

std::u32string cp932_to_utf32(std::string_view in)
{
    std::u32string out;
    converter& c = from_cp932();
    std::size_t i = 0;
    while (i < in.size() && c.valid()) {
        // A two-byte lead that is the last byte of the input is passed alone; iconv finds it
        // incomplete and it becomes U+FFFD.
        const std::size_t length = std::min<std::size_t>(cp932_char_length(static_cast<unsigned char>(in[i])), in.size() - i);
        char buffer[8];
        std::size_t produced = sizeof buffer;
        const std::size_t used = c.run(in.data() + i, length, buffer, produced);
        if (used == length && produced == 4) {
            out += static_cast<char32_t>(static_cast<unsigned char>(buffer[0]) | static_cast<unsigned char>(buffer[1]) << 8 |
                                         static_cast<unsigned char>(buffer[2]) << 16 |
                                         static_cast<unsigned char>(buffer[3]) << 24);
            i += length;
        } else {
            // Not a CP932 character: replace its lead byte only, so one damaged byte costs one character.
            out += replacement;
            i += 1;
        }
    }
    return out;
}

std::string cp932_to_utf8(std::string_view in)
{
    std::string out;
    for (char32_t c : cp932_to_utf32(in)) append_utf8(out, c);
    return out;
}

std::string utf32_to_cp932(std::u32string_view in, bool* ok)
{
    std::string out;
    bool all = true;
    converter& c = to_cp932();
    for (char32_t ch : in) {
        // Shifts lay the bytes out in the order the converter was opened with, whatever the
        // machine's own order.
        const char bytes[4] = {static_cast<char>(ch & 0xFF), static_cast<char>((ch >> 8) & 0xFF),
                               static_cast<char>((ch >> 16) & 0xFF), static_cast<char>((ch >> 24) & 0xFF)};
        char buffer[8];
        std::size_t produced = sizeof buffer;
        const std::size_t used = c.valid() ? c.run(bytes, 4, buffer, produced) : 0;
        // U+FFFD is refused by name, so damage found while decoding UTF-8 also clears `ok`.
        if (used == 4 && produced > 0 && ch != replacement) {
            out.append(buffer, produced);
        } else {
            out += '?';
            all = false;
        }
    }
    if (ok) *ok = all;
    return out;
}

std::string utf8_to_cp932(std::string_view in, bool* ok)
{
    return utf32_to_cp932(utf8_to_utf32(in), ok);
}

} // namespace host
