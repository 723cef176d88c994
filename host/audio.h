// Sound output: one mixer on SDL audio, 44.1 kHz stereo 16-bit.
// PCM buffers of any rate are resampled as they play. A buffer sounds in two ways: as sound
// effects (every play_once starts a new voice that overlaps the others and feeds a small reverb,
// under the master volume) and as its own looping voice (music), which keeps its position when
// stopped. Volumes are hundredths of a decibel. Every call is safe from any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>

namespace host {

constexpr int audio_rate = 44100;
constexpr int silent_volume = -10000;

struct pcm_format {
    int channels = 2;   // 1 or 2
    int bits = 16;      // 8 (unsigned) or 16 (signed little-endian)
    int rate = audio_rate; // 100..200000
};

class sound_buffer;

class audio {
public:
    // The process's output device, shared by every holder and closed with the last one.
    // Null when SDL has no audio device.
    static std::shared_ptr<audio> open();
    ~audio();
    audio(const audio&) = delete;
    audio& operator=(const audio&) = delete;

    // `data` is whole sample frames in `format` (a partial frame at the end is dropped).
    // Null when the format is not one of those above.
    std::unique_ptr<sound_buffer> create_buffer(const pcm_format& format, std::span<const std::uint8_t> data);

    // Silences every voice of every buffer at once, the reverb tail included.
    void stop_all();
    // Applies to the sound-effect voices (play_once); -10000..0.
    void set_master_volume(int centibels);

    struct mixer;

private:
    audio(std::shared_ptr<mixer> m, std::uint32_t device) : mixer_(std::move(m)), device_(device) {}
    std::shared_ptr<mixer> mixer_;
    std::uint32_t device_;
};

class sound_buffer {
public:
    ~sound_buffer(); // stops the buffer's voices
    sound_buffer(const sound_buffer&) = delete;
    sound_buffer& operator=(const sound_buffer&) = delete;

    void play_once();            // a new sound-effect voice from the start
    void play_looping();         // the buffer's own voice, from its current position; no-op when playing
    void stop();                 // every voice of this buffer; the own voice keeps its position
    bool set_position(std::size_t frame); // of the own voice; false (unchanged) past the end
    void set_volume(int centibels);        // -10000 (silent) .. 0
    void set_pan(int hundredths_db);       // -10000 (left only) .. 0 (centre) .. 10000 (right only)
    void set_frequency(int hz);            // 0 = the buffer's own rate, else 100..200000

    struct state;

private:
    friend class audio;
    sound_buffer(std::shared_ptr<audio::mixer> m, state* s) : mixer_(std::move(m)), state_(s) {}
    std::shared_ptr<audio::mixer> mixer_;
    state* state_; // owned by the mixer
};

} // namespace host
