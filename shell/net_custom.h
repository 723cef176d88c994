// "Net_Custom.dat": the network settings that Linkset writes and the game reads at start-up.
// This is the one reader and writer of the file; both programs go through it.
#pragma once

#include <cstdio>

// A text value holds at most Net_Text_Size - 1 bytes and is always NUL-terminated.
constexpr int Net_Text_Size = 256;

// The nine settings in file order.
struct Net_Custom_Settings {
    int Net_Match;                    // "ネット対戦": 1 = play a network match
    int Connect_Method;               // "接続方法": not used
    char Ip_Text[Net_Text_Size];      // "ＩＰアドレス": the host a client connects to
    char Udp_Port_Text[Net_Text_Size]; // "ＵＤＰポート": the port a client connects to
    char Tcp_Port_Text[Net_Text_Size]; // "ＴＣＰポート": not used; Linkset writes it empty
    int Unused_Flag;                  // "未使用": not used
    int Server;                       // "サーバ": 1 = this machine hosts
    int Key_Frame;                    // "Key_Frame": 0..3, the game grants Key_Frame + 1 frames a message
    char Name[Net_Text_Size];         // "ＮＡＭＥ": the player name
};

// The values the game starts from (offline, host, key frame 1, so a delay of 2): what it keeps when the
// file is missing, and for a setting that fails to read. Linkset starts from all zero instead.
void Net_Custom_Defaults(Net_Custom_Settings* s);

// Reads the file into `s` as nine label and value pairs of whitespace-separated words and decimal
// numbers, taken by position; labels are not checked. A setting that fails to read keeps the value `s`
// held: a number that is missing or not a number consumes nothing, so an empty value line shifts the
// words that follow; one beyond the range of int is consumed. Words are cut at Net_Text_Size - 1 bytes
// (on a character boundary); the rest of an over-long word is skipped. Key_Frame is clamped to 0..3.
// Returns 1, or 0 when the file cannot be opened (`s` unchanged).
int Net_Custom_Read(const char* path, Net_Custom_Settings* s);

// Writes the eighteen lines with CR LF endings (Key_Frame clamped to 0..3) to a temporary file beside
// `path` and renames it over `path`, so a failed save leaves the old file as it was. Returns 1 when
// saved, 0 when not.
int Net_Custom_Write(const char* path, const Net_Custom_Settings* s);

// A decimal number as "%d" reads it, for every settings file: blanks skipped, an optional sign, then the
// digits; what follows the digits stays for the next read. 0 without digits (having consumed at most the
// sign), else 1 with the number in *out. A number beyond the range of int is consumed whole and given as
// a value beyond that range, so that range checks refuse it rather than the wrapped value that the
// formatted reader would give.
int Read_Decimal(std::FILE* f, long long* out);
