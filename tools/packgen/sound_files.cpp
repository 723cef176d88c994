/*
 * Builds complete audio files in memory as byte strings, leaving disk access to the caller. The
 * WAVE side nests small builders: little-endian integers go into a format block, blocks into
 * chunks, chunks into the RIFF wrapper. The Ogg side runs libvorbis as a pipeline, from float
 * samples through analysis blocks and packets to pages appended to the result.
 */
#include "tools/packgen/sound_files.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace packgen {

// Masking keeps the low 16 bits, so a negative sample converted to unsigned keeps its two's
// complement form: -1 becomes FF FF.
void put16(std::string& s, unsigned v)
{
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}

void put32(std::string& s, std::uint32_t v)
{
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}

std::string chunk(const std::string& id, const std::string& payload)
{
    std::string c = id;
    put32(c, static_cast<std::uint32_t>(payload.size()));
    c += payload;
    // Chunks start on even offsets; the pad byte is not counted in the size, so a 3-byte payload
    // stores 3 but occupies 12 bytes with its header.
    if (payload.size() % 2) c += '\0';
    return c;
}

std::string riff(const std::string& form, const std::string& chunks)
{
    std::string r = "RIFF";
    // The size covers the 4-byte form tag and the chunks, not the 8 bytes before them.
    put32(r, static_cast<std::uint32_t>(4 + chunks.size()));
    return r + form + chunks;
}

std::string pcm_fmt(int channels, int bits, int rate)
{
    std::string f;
    put16(f, 1);
    put16(f, static_cast<unsigned>(channels));
    put32(f, static_cast<std::uint32_t>(rate));
    // Bytes per second, then bytes per frame: 22050 Hz mono at 16 bits gives 44100 and 2.
    put32(f, static_cast<std::uint32_t>(rate * channels * bits / 8));
    put16(f, static_cast<unsigned>(channels * bits / 8));
    put16(f, static_cast<unsigned>(bits));
    return f;
}

std::string pcm_wave(int channels, int bits, int rate, const std::string& data)
{
    return riff("WAVE", chunk("fmt ", pcm_fmt(channels, bits, rate)) + chunk("data", data));
}

std::string ogg_vorbis(int channels, int rate, const std::vector<float>& interleaved, float quality, int serial,
                       const char* encoder)
{
    vorbis_info vi;
    vorbis_info_init(&vi);
    // Settings the encoder rejects yield an empty string; only vi needs clearing at this point.
    if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) {
        vorbis_info_clear(&vi);
        return {};
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    if (encoder) vorbis_comment_add_tag(&vc, "ENCODER", encoder);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serial);

    std::string file;
    ogg_page og;
    auto put_page = [&] {
        file.append(reinterpret_cast<const char*>(og.header), og.header_len);
        file.append(reinterpret_cast<const char*>(og.body), og.body_len);
    };
    // The three header packets must come first, and flushing them forces out their pages so audio
    // begins on a fresh one.
    ogg_packet header, comment, code;
    vorbis_analysis_headerout(&vd, &vc, &header, &comment, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comment);
    ogg_stream_packetin(&os, &code);
    while (ogg_stream_flush(&os, &og)) put_page();

    const std::size_t frames = interleaved.size() / channels;
    std::size_t fed = 0;
    bool eos = false;
    while (!eos) {
        // 2500 frames go in as 1024, 1024, 452 and then 0. Empty input starts at 0.
        const int n = static_cast<int>(std::min<std::size_t>(1024, frames - fed));
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&vd, n);
            for (int i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c) buffer[c][i] = interleaved[(fed + i) * channels + c];
            fed += n;
        }
        // A count of 0 tells the encoder the input has ended, which makes it mark the last packet
        // and lets the loop finish.
        vorbis_analysis_wrote(&vd, n);
        ogg_packet packet;
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &og)) {
                    put_page();
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return file;
}

} // namespace packgen
