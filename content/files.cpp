/*
 * Reads a whole file into one shared buffer, undoes its XOR scrambling on a private copy, and
 * handles the names under which content is stored. Read_Whole_File gives the byte count that
 * Working_Copy needs, and Decoded_Stream turns the copy into a stream for formatted reading.
 * Because File_Buffer is shared, the copy must be taken before the next read overwrites it.
 */
#include "content/content.h"

#include "host/file.h"

std::uint8_t File_Buffer[File_Buffer_Size];

std::uint8_t Content_Scramble_Byte;
std::uint8_t Motion_Scramble_Byte;
std::uint8_t Model_Scramble_Bytes[5];

void Init_Scramble_Bytes()
{
    Content_Scramble_Byte = Content_Scramble_Value;
    Motion_Scramble_Byte = Motion_Scramble_Value;
    // Bytes 2 to 5 all come from constants here, before any load, so a model read cannot depend on
    // when the frame loop started.
    for (int i = 1; i < 5; ++i) Model_Scramble_Bytes[i] = Model_Scramble_Values[i];
}

std::int32_t Read_Whole_File(std::FILE* stream, bool text_mode)
{
    std::int32_t n = 0;
    for (int c; (c = std::getc(stream)) != EOF;) {
        if (text_mode) {
            if (c == 0x1A) break;
            if (c == '\r') {
                // A CR not followed by LF is kept and the byte after it is pushed back, so CR CR
                // LF reads as CR LF.
                const int next = std::getc(stream);
                if (next == '\n')
                    c = '\n';
                else if (next != EOF)
                    std::ungetc(next, stream);
            }
        }
        // One byte stays free for the terminating zero.
        if (n >= File_Buffer_Size - 1) return -1;
        File_Buffer[n++] = static_cast<std::uint8_t>(c);
    }
    File_Buffer[n] = 0;
    return n;
}

std::int32_t Xor_Bytes(std::uint8_t* buffer, std::int32_t length, std::int32_t key)
{
    if (length <= 0) return 0;
    const std::uint8_t byte = static_cast<std::uint8_t>(key & 0xFF);
    for (std::int32_t i = 0; i < length; ++i) buffer[i] ^= byte;
    return length;
}

void Xor_Passes(std::uint8_t* buffer, std::int32_t length, const Scramble_Keys& keys)
{
    // XOR passes combine, so their order does not change the result, and running the same five
    // again restores the input.
    for (std::uint8_t key : keys.Pass) Xor_Bytes(buffer, length, key);
}

std::vector<std::uint8_t> Working_Copy(std::int32_t n, const Scramble_Keys& keys)
{
    // n must be a count from 0 to File_Buffer_Size; the -1 of a refused read must be caught before
    // this call.
    std::vector<std::uint8_t> copy(File_Buffer, File_Buffer + n);
    Xor_Passes(copy.data(), n, keys);
    return copy;
}

std::FILE* Decoded_Stream(const std::vector<std::uint8_t>& bytes)
{
    std::FILE* stream = host::temp_file();
    if (!stream) return nullptr;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), stream) != bytes.size()) {
        host::close_file(stream);
        return nullptr;
    }
    std::rewind(stream);
    return stream;
}

std::string Stored_Name(std::string_view source, const char* extension)
{
    const std::size_t separator = source.find_last_of("\\/:");
    const std::size_t base = separator == std::string_view::npos ? 0 : separator + 1;
    const std::size_t dot = source.rfind('.');
    // A dot inside a directory name does not count: with ".dat", "a.b\\c" becomes "a.b\\c.dat".
    const std::size_t end = dot != std::string_view::npos && dot >= base ? dot : source.size();
    std::string stored(source.substr(0, end));
    stored += extension;
    return stored;
}

bool Safe_Relative(std::string_view name)
{
    if (name.empty() || name[0] == '\\' || name[0] == '/' || name.find(':') != std::string_view::npos) return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = name.find_first_of("\\/", start);
        // Only a whole part equal to ".." is refused: "a\\..\\b" fails at its second part, while
        // "a..b" passes.
        if (name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start) == "..")
            return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}
