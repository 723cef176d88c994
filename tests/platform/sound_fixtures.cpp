/*
 * Builds sound data in memory for the tests, takes Ogg files apart by page, and lets the tests see
 * what the mixer played. A disk_output works through environment variables: its constructor names
 * a fresh raw file, a device opened afterwards writes there, run_for watches that file grow, and
 * read returns its contents as frames. The destructor goes back to the dummy driver and deletes
 * the file, so the device should be closed first.
 */
#include "platform/sound_fixtures.h"

#include "host/clock.h"
#include "shell/shell.h"

#include <gtest/gtest.h>
#include <ogg/ogg.h>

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

int counter = 0;

} // namespace

std::string pcm16(const std::vector<int>& samples)
{
    std::string s;
    // Masking keeps the two's complement pattern: -2 becomes 0xFFFE, stored as FE FF.
    for (int v : samples) packgen::put16(s, static_cast<unsigned>(v) & 0xFFFF);
    return s;
}

std::string dc16(int value, std::size_t samples) { return pcm16(std::vector<int>(samples, value)); }

std::string ogg_vorbis(int channels, int rate, const std::vector<float>& interleaved, float quality)
{
    std::string file = packgen::ogg_vorbis(channels, rate, interleaved, quality, 1234);
    EXPECT_FALSE(file.empty()) << "the encoder refused " << channels << " channels at " << rate << " Hz";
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
    // Stops at the first result other than 1, be it the end, a cut page or lost sync. Header and
    // body point into the sync buffer, so the bytes are copied before the next call.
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
    // The fixed header is 27 bytes and byte 26 counts the segment table entries after it: 3
    // segments give 30.
    const int header_len = 27 + static_cast<unsigned char>(bytes[26]);
    ogg_page og;
    og.header = reinterpret_cast<unsigned char*>(bytes.data());
    og.header_len = header_len;
    og.body = reinterpret_cast<unsigned char*>(bytes.data()) + header_len;
    og.body_len = static_cast<long>(bytes.size()) - header_len;
    // The checksum covers the header type, so a reader would drop the page if the old one stayed.
    ogg_page_checksum_set(&og);
    return bytes;
}

std::int64_t page_granule(const std::string& page)
{
    std::int64_t g = 0;
    // Bytes 6 to 13 are little-endian, so they are taken from the top down: 00 04 in the first
    // two, with zeros after, gives 1024. Eight FF bytes give -1, the mark of a page on which no
    // packet ends.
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
        // Leaves only run_for; the calling test goes on with the failure recorded.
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
    // Drops unfilled space and a last frame of which only part has been written.
    frames.resize(static_cast<std::size_t>(in.gcount()) / sizeof(frame));
    return frames;
}

} // namespace sound_test
