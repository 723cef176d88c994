/*
 * Mixes PCM buffers into one SDL output stream. SDL's audio thread calls mixer::render through the
 * callback that audio::open installs; the other methods change the same mixer state, and the
 * mixer's lock keeps the two sides apart. audio and each sound_buffer share ownership of the
 * mixer, which owns the sample data; a sound_buffer holds a plain pointer into it. Changes of
 * volume, pan or frequency are heard from the next rendered block, also by voices already
 * sounding.
 */
#include "host/audio.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

namespace host {

struct sound_buffer::state {
    std::vector<std::int16_t> samples; // interleaved
    int channels = 1;
    int rate = audio_rate;
    std::size_t frames = 0;
    int volume = 0, pan = 0, frequency = 0;
    bool looping = false;      // the own voice is playing
    std::uint64_t position = 0; // of the own voice, frames in 32.32 fixed point
};

namespace {

constexpr int max_effect_voices = 128;

// Amplitude falls tenfold for each 2000: 0 gives 1.0, -600 about 0.5 and -2000 gives 0.1. At
// silent_volume or below the result is exactly 0, not a faint remainder.
float db_gain(int centibels)
{
    return centibels <= silent_volume ? 0.0f : static_cast<float>(std::pow(10.0, centibels / 2000.0));
}

// A small Schroeder reverb: parallel damped combs into series all-passes, per channel.
class reverb {
public:
    reverb()
    {
        // The delays all differ, from 1116 samples (about 25 ms) to 1356 (about 31 ms) for the
        // combs, so that their echoes do not fall together.
        static constexpr std::size_t comb_lengths[] = {1116, 1188, 1277, 1356};
        static constexpr std::size_t allpass_lengths[] = {556, 441};
        for (int c = 0; c < 2; ++c) {
            const std::size_t spread = c * 23; // decorrelates left and right
            for (std::size_t i = 0; i < 4; ++i) combs_[c][i].line.assign(comb_lengths[i] + spread, 0.0f);
            for (std::size_t i = 0; i < 2; ++i) allpasses_[c][i].line.assign(allpass_lengths[i] + spread, 0.0f);
        }
    }

    // Adds the reverberated `send` (stereo frames) into `mix`.
    void process(const float* send, float* mix, int frames)
    {
        for (int n = 0; n < frames; ++n) {
            const float in = (send[2 * n] + send[2 * n + 1]) * input_gain;
            for (int c = 0; c < 2; ++c) {
                float out = 0.0f;
                for (comb& k : combs_[c]) out += k.process(in);
                for (allpass& a : allpasses_[c]) out = a.process(out);
                mix[2 * n + c] += out;
            }
        }
    }

    void clear()
    {
        // Zeroes the delay lines and the filter memory. The read positions may stay where they
        // are, since an empty line sounds the same from any place.
        for (auto& channel : combs_)
            for (comb& k : channel) {
                std::fill(k.line.begin(), k.line.end(), 0.0f);
                k.low = 0.0f;
            }
        for (auto& channel : allpasses_)
            for (allpass& a : channel) std::fill(a.line.begin(), a.line.end(), 0.0f);
    }

private:
    // The input is (left + right) x input_gain, and four combs of feedback 0.8 give at most 20 x
    // that: a sustained tone's reverb stays at least 16 dB below the tone.
    static constexpr float input_gain = 0.004f;

    // low smooths what returns into the line, so high tones die away sooner than low ones. For a
    // constant input of 1 the line settles at 5, since 5 = 1 + 0.8 x 5.
    struct comb {
        std::vector<float> line;
        std::size_t at = 0;
        float low = 0.0f; // damping low-pass in the feedback
        float process(float in)
        {
            const float out = line[at];
            low = out * 0.8f + low * 0.2f;
            line[at] = in + low * 0.8f;
            if (++at == line.size()) at = 0;
            return out;
        }
    };
    // For a constant input of 1 the line settles at 2 and the output at 2 - 1 = 1: echoes are
    // spread without raising a steady level.
    struct allpass {
        std::vector<float> line;
        std::size_t at = 0;
        float process(float in)
        {
            const float delayed = line[at];
            line[at] = in + delayed * 0.5f;
            if (++at == line.size()) at = 0;
            return delayed - in;
        }
    };
    comb combs_[2][4];
    allpass allpasses_[2][2];
};

// One play_once in progress. buffer does not own its state, so a voice must be removed before that
// state is freed. Volume, pan and frequency are read from the buffer, not kept per voice.
struct voice {
    sound_buffer::state* buffer;
    std::uint64_t position;
};

// Mixes one voice of `b` into `out` (and `send` when given); false once a one-shot voice ended.
bool mix_voice(const sound_buffer::state& b, std::uint64_t& position, bool looping, float gain, float* out,
               float* send, int frames)
{
    // Leaves before an end of 0 could reach the modulo below.
    if (b.frames == 0) return false;
    const std::uint64_t end = static_cast<std::uint64_t>(b.frames) << 32;
    const int rate = b.frequency ? b.frequency : b.rate;
    // Source frames per output frame in 32.32: a rate of 22050 gives 0.5, stored as 0x80000000, so
    // every second output frame lies halfway between two source frames.
    const std::uint64_t step = (static_cast<std::uint64_t>(rate) << 32) / audio_rate;
    // Panning only lowers the far side: a pan of 2000 keeps the right at full gain and takes the
    // left to a tenth.
    const float left = gain * (b.pan > 0 ? db_gain(-b.pan) : 1.0f);
    const float right = gain * (b.pan < 0 ? db_gain(b.pan) : 1.0f);
    const std::int16_t* s = b.samples.data();
    const int ch = b.channels;
    for (int n = 0; n < frames; ++n) {
        if (position >= end) {
            if (!looping) return false;
            // The remainder keeps the fraction past the end, so a loop does not drift. It also
            // holds when one step passes several lengths of a tiny buffer.
            position %= end;
        }
        const std::size_t i = position >> 32;
        std::size_t j = i + 1;
        // The last frame has no successor: a loop blends into frame 0, a one-shot holds its last
        // value.
        if (j == b.frames) j = looping ? 0 : i;
        const float t = static_cast<float>(position & 0xFFFFFFFFu) * (1.0f / 4294967296.0f);
        const float l = s[i * ch] + (s[j * ch] - s[i * ch]) * t;
        const float r = ch == 2 ? s[i * ch + 1] + (s[j * ch + 1] - s[i * ch + 1]) * t : l;
        out[2 * n] += l * left;
        out[2 * n + 1] += r * right;
        if (send) {
            send[2 * n] += l * left;
            send[2 * n + 1] += r * right;
        }
        position += step;
    }
    return true;
}

// The one device, opened and closed under `lock`. Never destroyed: holders may be statics that
// go away after this file's.
struct device_registry {
    std::mutex lock;
    // Weak, so that the registry itself does not keep the device open.
    std::weak_ptr<audio> current;
};
device_registry& devices()
{
    static device_registry* const registry = new device_registry;
    return *registry;
}

} // namespace

struct audio::mixer {
    std::mutex lock;
    std::vector<std::unique_ptr<sound_buffer::state>> buffers;
    std::vector<voice> effects; // oldest first
    int master_volume = 0;
    reverb room;
    std::vector<float> mix, send; // scratch of the audio thread

    void render(std::int16_t* out, int frames)
    {
        std::lock_guard guard(lock);
        // Samples are summed as floats in the 16-bit scale, so several loud voices may exceed it;
        // the clamp at the end brings the sum back into range.
        mix.assign(static_cast<std::size_t>(frames) * 2, 0.0f);
        send.assign(mix.size(), 0.0f);
        for (auto& b : buffers)
            if (b->looping) mix_voice(*b, b->position, true, db_gain(b->volume), mix.data(), nullptr, frames);
        const float master = db_gain(master_volume);
        // A voice is dropped in the block where mix_voice finds it run out; what it mixed before
        // its end stays in that block.
        std::erase_if(effects, [&](voice& v) {
            return !mix_voice(*v.buffer, v.position, false, master * db_gain(v.buffer->volume), mix.data(),
                              send.data(), frames);
        });
        room.process(send.data(), mix.data(), frames);
        for (std::size_t i = 0; i < mix.size(); ++i)
            out[i] = static_cast<std::int16_t>(std::lrint(std::clamp(mix[i], -32768.0f, 32767.0f)));
    }
};

std::shared_ptr<audio> audio::open()
{
    device_registry& reg = devices();
    // Held until the new device is stored in current, so that two threads cannot each open one.
    std::lock_guard guard(reg.lock);
    if (auto existing = reg.current.lock()) return existing;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    auto m = std::make_shared<mixer>();
    SDL_AudioSpec want{};
    want.freq = audio_rate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 512; // about 12 ms: effects follow the frame that plays them
    want.userdata = m.get();
    want.callback = [](void* userdata, Uint8* stream, int bytes) {
        // A stereo frame of 16-bit samples has four bytes: 2048 bytes are 512 frames.
        static_cast<mixer*>(userdata)->render(reinterpret_cast<std::int16_t*>(stream), bytes / 4);
    };
    // No changes allowed: SDL converts to whatever the device really takes.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::shared_ptr<audio> a(new audio(std::move(m), device));
    reg.current = a;
    // SDL opens a device paused; the callback runs only from here on.
    SDL_PauseAudioDevice(device, 0);
    return a;
}

audio::~audio()
{
    std::lock_guard guard(devices().lock);
    // Closing waits for a running callback, which takes the mixer's lock but not this one. mixer_
    // is released after this body, so the callback's userdata stays valid until the device is
    // closed.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<sound_buffer> audio::create_buffer(const pcm_format& format, std::span<const std::uint8_t> data)
{
    if ((format.channels != 1 && format.channels != 2) || (format.bits != 8 && format.bits != 16) ||
        format.rate < 100 || format.rate > 200000)
        return nullptr;
    auto s = std::make_unique<sound_buffer::state>();
    s->channels = format.channels;
    s->rate = format.rate;
    const std::size_t bytes_per_sample = format.bits / 8;
    s->frames = data.size() / (bytes_per_sample * format.channels);
    s->samples.resize(s->frames * format.channels);
    for (std::size_t i = 0; i < s->samples.size(); ++i) {
        // 8-bit samples are centred on 128: 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
        // 16-bit ones are joined low byte first, and the cast turns 0xFFFF into -1.
        s->samples[i] = format.bits == 8
                            ? static_cast<std::int16_t>((data[i] - 128) * 256)
                            : static_cast<std::int16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    }
    // Taken before the move. The vector holds the state through a unique_ptr, so this address
    // stays good when the vector grows.
    sound_buffer::state* raw = s.get();
    {
        std::lock_guard guard(mixer_->lock);
        mixer_->buffers.push_back(std::move(s));
    }
    return std::unique_ptr<sound_buffer>(new sound_buffer(mixer_, raw));
}

void audio::stop_all()
{
    std::lock_guard guard(mixer_->lock);
    for (auto& b : mixer_->buffers) b->looping = false;
    mixer_->effects.clear();
    mixer_->room.clear();
}

void audio::set_master_volume(int centibels)
{
    std::lock_guard guard(mixer_->lock);
    mixer_->master_volume = std::clamp(centibels, silent_volume, 0);
}

sound_buffer::~sound_buffer()
{
    std::lock_guard guard(mixer_->lock);
    // Voices and state go under one lock, so render cannot meet a voice whose buffer is already
    // freed.
    std::erase_if(mixer_->effects, [this](const voice& v) { return v.buffer == state_; });
    std::erase_if(mixer_->buffers, [this](const auto& b) { return b.get() == state_; });
}

void sound_buffer::play_once()
{
    std::lock_guard guard(mixer_->lock);
    auto& effects = mixer_->effects;
    // At 128 voices the oldest, of whichever buffer, gives way to the new one.
    if (effects.size() >= max_effect_voices) effects.erase(effects.begin());
    effects.push_back({state_, 0});
}

void sound_buffer::play_looping()
{
    std::lock_guard guard(mixer_->lock);
    state_->looping = true;
}

void sound_buffer::stop()
{
    std::lock_guard guard(mixer_->lock);
    state_->looping = false;
    std::erase_if(mixer_->effects, [this](const voice& v) { return v.buffer == state_; });
}

bool sound_buffer::set_position(std::size_t frame)
{
    std::lock_guard guard(mixer_->lock);
    if (frame >= state_->frames) return false;
    state_->position = static_cast<std::uint64_t>(frame) << 32;
    return true;
}

void sound_buffer::set_volume(int centibels)
{
    std::lock_guard guard(mixer_->lock);
    state_->volume = std::clamp(centibels, silent_volume, 0);
}

void sound_buffer::set_pan(int hundredths_db)
{
    std::lock_guard guard(mixer_->lock);
    state_->pan = std::clamp(hundredths_db, -10000, 10000);
}

void sound_buffer::set_frequency(int hz)
{
    std::lock_guard guard(mixer_->lock);
    // 0 passes unclamped because mix_voice reads it as the buffer's own rate; 50 becomes 100.
    state_->frequency = hz == 0 ? 0 : std::clamp(hz, 100, 200000);
}

} // namespace host
