// Sound files made on the spot, a scratch folder to put them in, and the disk audio driver.
#pragma once

#include "support/log_capture.h"

#include "support/scratch_folder.h"
#include "tools/packgen/sound_files.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace sound_test {

// ---- WAVE ----

// Chunks, RIFF forms, PCM format payloads and whole PCM files, as the pack writes them.
using packgen::chunk;
using packgen::pcm_fmt;
using packgen::pcm_wave;
using packgen::riff;
// 16-bit little-endian samples.
std::string pcm16(const std::vector<int>& samples);
std::string dc16(int value, std::size_t samples);

// ---- Ogg Vorbis ----

// `interleaved` holds frames of `channels` floats; the stream is cut into pages as the encoder likes.
std::string ogg_vorbis(int channels, int rate, const std::vector<float>& interleaved, float quality = 0.3f);
std::vector<float> sine(int channels, int rate, double hz, double amplitude, std::size_t frames);

// The pages of an Ogg file, each as its bytes.
std::vector<std::string> ogg_pages(const std::string& file);
// Rewrites a page with other header-type flags, its checksum made anew.
std::string with_header_type(const std::string& page, unsigned char type);
// The granule position (last sample frame finished) of a page.
std::int64_t page_granule(const std::string& page);
// The header pages of a stream: those before the first page that finishes audio.
std::string ogg_headers(const std::string& file);

// ---- A scratch working directory ----

using ::scratch_folder;

// ---- The debug log, captured ----

using log_capture = Log_Capture;

// ---- What the mixer played, through SDL's disk driver ----

struct frame {
    std::int16_t l, r;
};

class disk_output {
public:
    // Points SDL's audio at a fresh file; open the device after this.
    disk_output();
    ~disk_output();
    // Waits until the mixer has written at least `frames` more frames.
    void run_for(std::size_t frames) const;
    // Everything written so far.
    std::vector<frame> read() const;

private:
    std::uintmax_t written() const;
    std::string path_;
};

} // namespace sound_test
