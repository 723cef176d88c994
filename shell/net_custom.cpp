#include "shell/net_custom.h"

#include "host/file.h"
#include "host/text.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

bool Is_Blank(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool Is_Digit(int c)
{
    return c >= '0' && c <= '9';
}

void Skip_Blanks(std::FILE* f)
{
    int c;
    while ((c = std::getc(f)) != EOF && Is_Blank(c)) {
    }
    if (c != EOF) std::ungetc(c, f);
}

// One word, as "%s" reads it but bounded: a word longer than Net_Text_Size - 1 bytes is cut there, on a
// character boundary, and the rest of it is consumed. `out` may be null (a label). Returns 0 at the end
// of the file, with `out` unchanged.
int Read_Word(std::FILE* f, char* out)
{
    Skip_Blanks(f);
    char word[Net_Text_Size]; // one byte more than can be kept, to see that a word is too long
    int length = 0;
    int c;
    while ((c = std::getc(f)) != EOF && !Is_Blank(c))
        if (length < Net_Text_Size) word[length++] = static_cast<char>(c);
    if (c != EOF) std::ungetc(c, f);
    if (length == 0) return 0;
    if (!out) return 1;
    int kept = length;
    if (length > Net_Text_Size - 1) {
        kept = 0;
        for (int step; kept + (step = host::cp932_char_length(static_cast<unsigned char>(word[kept]))) <= Net_Text_Size - 1;)
            kept += step;
    }
    std::memcpy(out, word, static_cast<std::size_t>(kept));
    out[kept] = '\0';
    return 1;
}

// A number of the file's int settings; one beyond the range of int is consumed and leaves `out` unchanged.
int Read_Int(std::FILE* f, int* out)
{
    long long value = 0;
    if (!Read_Decimal(f, &value) || value > INT_MAX || value < INT_MIN) return 0;
    *out = static_cast<int>(value);
    return 1;
}

int Clamp_Key_Frame(int index)
{
    return index < 0 ? 0 : index > 3 ? 3 : index;
}

// Text values written as given, bounded even when the caller left no terminator.
std::string Text_Of(const char (&text)[Net_Text_Size])
{
    return std::string(text, strnlen(text, Net_Text_Size - 1));
}

} // namespace

int Read_Decimal(std::FILE* f, long long* out)
{
    Skip_Blanks(f);
    int c = std::getc(f);
    const bool negative = c == '-';
    if (c == '-' || c == '+') c = std::getc(f);
    if (!Is_Digit(c)) {
        if (c != EOF) std::ungetc(c, f);
        return 0;
    }
    long long value = 0;
    for (; Is_Digit(c); c = std::getc(f))
        if (value <= INT_MAX) value = value * 10 + (c - '0'); // stops growing once out of range
    if (c != EOF) std::ungetc(c, f);
    *out = negative ? -value : value;
    return 1;
}

void Net_Custom_Defaults(Net_Custom_Settings* s)
{
    std::memset(s, 0, sizeof *s);
    s->Server = 1;
    s->Key_Frame = 1;
}

int Net_Custom_Read(const char* path, Net_Custom_Settings* s)
{
    std::FILE* f = host::open_file(path, "rb");
    if (!f) return 0;
    Read_Word(f, nullptr);
    Read_Int(f, &s->Net_Match);
    Read_Word(f, nullptr);
    Read_Int(f, &s->Connect_Method);
    Read_Word(f, nullptr);
    Read_Word(f, s->Ip_Text);
    Read_Word(f, nullptr);
    Read_Word(f, s->Udp_Port_Text);
    Read_Word(f, nullptr);
    Read_Word(f, s->Tcp_Port_Text);
    Read_Word(f, nullptr);
    Read_Int(f, &s->Unused_Flag);
    Read_Word(f, nullptr);
    Read_Int(f, &s->Server);
    Read_Word(f, nullptr);
    Read_Int(f, &s->Key_Frame);
    Read_Word(f, nullptr);
    Read_Word(f, s->Name);
    host::close_file(f);
    s->Key_Frame = Clamp_Key_Frame(s->Key_Frame);
    return 1;
}

int Net_Custom_Write(const char* path, const Net_Custom_Settings* s)
{
    const std::string target = host::map_path(path);
    const std::string temporary = target + ".tmp";
    std::string text;
    const auto pair = [&text](const char* label, const std::string& value) {
        text += label;
        text += "\r\n";
        text += value;
        text += "\r\n";
    };
    pair("ネット対戦", std::to_string(s->Net_Match));
    pair("接続方法", std::to_string(s->Connect_Method));
    pair("ＩＰアドレス", Text_Of(s->Ip_Text));
    pair("ＵＤＰポート", Text_Of(s->Udp_Port_Text));
    pair("ＴＣＰポート", Text_Of(s->Tcp_Port_Text));
    pair("未使用", std::to_string(s->Unused_Flag));
    pair("サーバ", std::to_string(s->Server));
    pair("Key_Frame", std::to_string(Clamp_Key_Frame(s->Key_Frame)));
    pair("ＮＡＭＥ", Text_Of(s->Name));

    std::FILE* f = host::open_file(temporary, "wb");
    if (!f) return 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0;
    if (host::close_file(f) != 0 || !written || std::rename(temporary.c_str(), target.c_str()) != 0) {
        std::remove(temporary.c_str());
        return 0;
    }
    return 1;
}
