// Shared by the sound sources of this folder (and their tests); not for other folders.
#pragma once

#include "platform/platform.h"

#include <cstdint>
#include <vector>

// The mixer's view of a WAVE format record; false for anything but PCM.
bool Wave_Pcm_Format(const Wave_Format* format, host::pcm_format* out);
// All sample bytes of an open file; bytes that cannot be read stay 0.
std::vector<std::uint8_t> Wave_File_Read_All(Wave_File* wave);

// The decoded music, 16-bit PCM, interleaved.
extern std::vector<std::uint8_t> Decode_Buffer;
// Decodes a whole Ogg Vorbis file into Decode_Buffer (steps up to the format record); 1 with the
// stream's format, 0 when the file is missing, is no Ogg Vorbis stream or ends inside its headers.
// A stream of more than two channels gives its format and no samples.
int Decode_Ogg_File(const char* path, host::pcm_format* format);

// One decoded sample: x x 32767 truncated toward zero, limited to -32768..32767.
inline std::int16_t Pcm_From_Float(float x)
{
    float v = x * 32767.0f;
    if (v > 32767.0f) v = 32767.0f;
    if (!(v >= -32768.0f)) v = -32768.0f; // NaN too
    return static_cast<std::int16_t>(v);
}
