// Writers of the two sound file kinds the game reads: RIFF WAVE and Ogg Vorbis. The pack writes its
// sound with them and the sound tests build their samples with them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace packgen {

// Little-endian 16 and 32 bits.
void put16(std::string& s, unsigned v);
void put32(std::string& s, std::uint32_t v);

// One RIFF chunk, with its pad byte when the size is odd.
std::string chunk(const std::string& id, const std::string& payload);
// "RIFF" <size> <form> followed by the chunks.
std::string riff(const std::string& form, const std::string& chunks);
// The 16 bytes of a PCM format chunk's payload.
std::string pcm_fmt(int channels, int bits, int rate);
// A whole PCM WAVE file.
std::string pcm_wave(int channels, int bits, int rate, const std::string& data);

// Ogg Vorbis at variable bit rate `quality`; `interleaved` holds frames of `channels` floats, cut into
// pages as the encoder likes. `encoder`, when given, is written as the ENCODER comment. Empty when the
// encoder refuses the format.
std::string ogg_vorbis(int channels, int rate, const std::vector<float>& interleaved, float quality, int serial,
                       const char* encoder = nullptr);

} // namespace packgen
