#include "platform/sound_fixtures.h"

#include "host/clock.h"
#include "shell/shell.h"

#include <gtest/gtest.h>
#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <unistd.h>

namespace sound_test {
namespace {

// Every message box of these tests is answered at once, so none waits on a click.
const bool answers_scripted = [] {
    std::string answers = "ok";
    for (int i = 0; i < 500; ++i) answers += ",ok";
    setenv("ZORTEKA_DIALOG_ANSWERS", answers.c_str(), 1);
    return true;
}();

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

int counter = 0;

} // namespace

std::string chunk(const std::string& id, const std::string& payload)
{
    std::string c = id;
    put32(c, static_cast<std::uint32_t>(payload.size()));
    c += payload;
    if (payload.size() % 2) c += '\0';
    return c;
}

std::string riff(const std::string& form, const std::string& chunks)
{
    std::string r = "RIFF";
    put32(r, static_cast<std::uint32_t>(4 + chunks.size()));
    return r + form + chunks;
}

std::string pcm_fmt(int channels, int bits, int rate)
{
    std::string f;
    put16(f, 1);
    put16(f, static_cast<unsigned>(channels));
    put32(f, static_cast<std::uint32_t>(rate));
    put32(f, static_cast<std::uint32_t>(rate * channels * bits / 8));
    put16(f, static_cast<unsigned>(channels * bits / 8));
    put16(f, static_cast<unsigned>(bits));
    return f;
}

std::string pcm_wave(int channels, int bits, int rate, const std::string& data)
{
    return riff("WAVE", chunk("fmt ", pcm_fmt(channels, bits, rate)) + chunk("data", data));
}

std::string pcm16(const std::vector<int>& samples)
{
    std::string s;
    for (int v : samples) put16(s, static_cast<unsigned>(v) & 0xFFFF);
    return s;
}

std::string dc16(int value, std::size_t samples) { return pcm16(std::vector<int>(samples, value)); }

std::string ogg_vorbis(int channels, int rate, const std::vector<float>& interleaved, float quality)
{
    vorbis_info vi;
    vorbis_info_init(&vi);
    EXPECT_EQ(vorbis_encode_init_vbr(&vi, channels, rate, quality), 0);
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1234);
    std::string file;
    ogg_page og;
    auto put_page = [&] {
        file.append(reinterpret_cast<const char*>(og.header), og.header_len);
        file.append(reinterpret_cast<const char*>(og.body), og.body_len);
    };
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
        const int n = static_cast<int>(std::min<std::size_t>(1024, frames - fed));
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&vd, n);
            for (int i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c) buffer[c][i] = interleaved[(fed + i) * channels + c];
            fed += n;
        }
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

std::vector<float> sine(int channels, int rate, double hz, double amplitude, std::size_t frames)
{
    std::vector<float> out(frames * channels);
    for (std::size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            out[i * channels + c] = static_cast<float>(amplitude * std::sin(2 * M_PI * hz * i / rate));
    return out;
}

std::vector<std::string> ogg_pages(const std::string& file)
{
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(file.size()));
    std::memcpy(buffer, file.data(), file.size());
    ogg_sync_wrote(&sync, static_cast<long>(file.size()));
    std::vector<std::string> pages;
    ogg_page page;
    while (ogg_sync_pageout(&sync, &page) == 1)
        pages.push_back(std::string(reinterpret_cast<const char*>(page.header), page.header_len) +
                        std::string(reinterpret_cast<const char*>(page.body), page.body_len));
    ogg_sync_clear(&sync);
    return pages;
}

std::string with_header_type(const std::string& page, unsigned char type)
{
    std::string bytes = page;
    bytes[5] = static_cast<char>(type);
    const int header_len = 27 + static_cast<unsigned char>(bytes[26]);
    ogg_page og;
    og.header = reinterpret_cast<unsigned char*>(bytes.data());
    og.header_len = header_len;
    og.body = reinterpret_cast<unsigned char*>(bytes.data()) + header_len;
    og.body_len = static_cast<long>(bytes.size()) - header_len;
    ogg_page_checksum_set(&og);
    return bytes;
}

std::int64_t page_granule(const std::string& page)
{
    std::int64_t g = 0;
    for (int i = 13; i >= 6; --i) g = (g << 8) | static_cast<unsigned char>(page[i]);
    return g;
}

std::string ogg_headers(const std::string& file)
{
    std::string headers;
    for (const std::string& page : ogg_pages(file)) {
        if (page_granule(page) != 0) break;
        headers += page;
    }
    return headers;
}

scratch_folder::scratch_folder()
    : path_(std::filesystem::temp_directory_path() /
            ("zorteka_sound_" + std::to_string(::getpid()) + "_" + std::to_string(counter++))),
      previous_(std::filesystem::current_path())
{
    std::filesystem::create_directories(path_);
    std::filesystem::current_path(path_);
}

scratch_folder::~scratch_folder()
{
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(path_);
}

void scratch_folder::write(const std::string& name, const std::string& bytes) const
{
    const std::filesystem::path target = path_ / name;
    std::filesystem::create_directories(target.parent_path());
    std::ofstream(target, std::ios::binary) << bytes;
}

log_capture::log_capture() : previous_log_(Debug_Log), previous_switch_(Debug_Switch), file_(std::tmpfile())
{
    Debug_Log = file_;
    Debug_Switch = 1;
}

log_capture::~log_capture()
{
    Debug_Log = previous_log_;
    Debug_Switch = previous_switch_;
    std::fclose(file_);
}

std::string log_capture::text() const
{
    std::fflush(file_);
    std::rewind(file_);
    std::string s;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file_)) > 0) s.append(buffer, n);
    return s;
}

disk_output::disk_output()
    : path_(::testing::TempDir() + "zorteka_sound_out_" + std::to_string(::getpid()) + "_" +
            std::to_string(counter++) + ".raw")
{
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path_.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
}

disk_output::~disk_output()
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("SDL_DISKAUDIOFILE");
    std::filesystem::remove(path_);
}

std::uintmax_t disk_output::written() const
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(path_, ec);
    return ec ? 0 : size;
}

void disk_output::run_for(std::size_t frames) const
{
    const auto target = written() + frames * sizeof(frame);
    const std::uint64_t deadline = host::now_ms() + 30000;
    while (written() < target) {
        ASSERT_LT(host::now_ms(), deadline) << "the disk driver stopped writing";
        host::sleep_ms(1);
    }
}

std::vector<frame> disk_output::read() const
{
    // The device may still be writing: take what is there now.
    std::vector<frame> frames(written() / sizeof(frame));
    std::ifstream in(path_, std::ios::binary);
    in.read(reinterpret_cast<char*>(frames.data()), static_cast<std::streamsize>(frames.size() * sizeof(frame)));
    frames.resize(static_cast<std::size_t>(in.gcount()) / sizeof(frame));
    return frames;
}

} // namespace sound_test
