#include "host/audio.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <limits>
#include <thread>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct frame {
    std::int16_t l, r;
};

std::vector<std::uint8_t> pcm16(const std::vector<int>& samples)
{
    std::vector<std::uint8_t> bytes;
    for (int s : samples) {
        bytes.push_back(static_cast<std::uint8_t>(s & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>((s >> 8) & 0xFF));
    }
    return bytes;
}

std::vector<std::uint8_t> dc16(int value, std::size_t samples) { return pcm16(std::vector<int>(samples, value)); }

// The mixer's output through SDL's disk driver into a pipe that the test reads. The pipe is kept
// small, so the mixer can run only a bounded way ahead of what the test has read: a call made after
// reading n frames takes effect within `slack` frames of n, however the threads are scheduled.
class host_audio_disk : public ::testing::Test {
protected:
    std::string path;
    std::shared_ptr<host::audio> device;
    std::vector<frame> played;
    std::size_t slack = 0;
    int pipe_fd = -1;
    int runs = 0;

    void start()
    {
        close_device();
        played.clear();
        path = ::testing::TempDir() + "zorteka_audio_" + std::to_string(::getpid()) + "_" + std::to_string(runs++) + ".pipe";
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path;
        // Opened for reading first, so that the driver's open for writing does not wait for a reader.
        pipe_fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(pipe_fd, 0) << path;
        fcntl(pipe_fd, F_SETPIPE_SZ, 4096);
        const int pipe_bytes = fcntl(pipe_fd, F_GETPIPE_SZ);
        ASSERT_GT(pipe_bytes, 0);
        // Besides the pipe: the writer's stdio buffer and the device buffers being mixed and written.
        slack = (static_cast<std::size_t>(pipe_bytes) + 16384) / sizeof(frame);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);
        device = host::audio::open();
        ASSERT_NE(device, nullptr) << SDL_GetError();
        fcntl(pipe_fd, F_SETFL, fcntl(pipe_fd, F_GETFL) & ~O_NONBLOCK);
    }

    void TearDown() override { close_device(); }

    // Reads output until `frames` more have come, or to the end when the writer closed.
    // False when the writer went silent (a hung driver, not a slow machine).
    bool read_frames(std::size_t frames)
    {
        std::vector<char> bytes;
        const std::size_t want = frames * sizeof(frame);
        char chunk[4096];
        while (bytes.size() < want) {
            pollfd p{pipe_fd, POLLIN, 0};
            if (poll(&p, 1, 60000) <= 0) return false;
            const ssize_t n = ::read(pipe_fd, chunk, std::min(sizeof chunk, want - bytes.size()));
            if (n <= 0) break;
            bytes.insert(bytes.end(), chunk, chunk + n);
        }
        const std::size_t at = played.size();
        played.resize(at + bytes.size() / sizeof(frame));
        std::memcpy(played.data() + at, bytes.data(), (played.size() - at) * sizeof(frame));
        return true;
    }

    // Lets the mixer run on for exactly `frames` more output frames, as read from the pipe.
    void run_for(std::size_t frames) { ASSERT_TRUE(read_frames(frames)) << "the disk driver stopped writing"; }

    // Frames read so far: a call made now sounds from here on, within `slack` frames.
    std::size_t written() const { return played.size(); }

    // Closes the device, reading to the end while it closes: the driver may be waiting on a full pipe.
    void close_device()
    {
        if (device) {
            std::thread closer([this] { device.reset(); });
            const std::size_t everything = std::numeric_limits<std::uint32_t>::max();
            EXPECT_TRUE(read_frames(everything)) << "the disk driver did not close";
            closer.join();
        }
        if (pipe_fd >= 0) ::close(pipe_fd);
        pipe_fd = -1;
        if (!path.empty()) std::filesystem::remove(path);
        path.clear();
    }

    // Closes the device and returns everything it played.
    std::vector<frame> finish()
    {
        close_device();
        return played;
    }
};

std::size_t onset(const std::vector<frame>& out)
{
    for (std::size_t i = 0; i < out.size(); ++i)
        if (out[i].l || out[i].r) return i;
    return out.size();
}

// Runs of frames whose left sample is above `threshold`: (start, length, peak).
struct run {
    std::size_t start, length;
    int peak;
};
std::vector<run> loud_runs(const std::vector<frame>& out, int threshold)
{
    std::vector<run> runs;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (out[i].l <= threshold) continue;
        if (runs.empty() || runs.back().start + runs.back().length != i) runs.push_back({i, 0, 0});
        ++runs.back().length;
        runs.back().peak = std::max<int>(runs.back().peak, out[i].l);
    }
    return runs;
}

TEST_F(host_audio_disk, a_sound_effect_played_twice_overlaps)
{
    start();
    auto se = device->create_buffer({1, 16, 44100}, dc16(8000, 11025));
    ASSERT_NE(se, nullptr);
    se->play_once();
    run_for(2 * 44100);
    se->play_once();
    se->play_once();
    run_for(2 * 44100);
    const auto out = finish();

    const auto runs = loud_runs(out, 4000);
    ASSERT_EQ(runs.size(), 2u);
    // Alone: the buffer at its own level (the reverb adds a little) for exactly its length.
    EXPECT_EQ(runs[0].length, 11025u);
    EXPECT_GE(runs[0].peak, 8000);
    EXPECT_LE(runs[0].peak, 8000 * 5 / 4);
    // Twice: the second voice adds to the first instead of restarting it.
    EXPECT_GE(runs[1].length, 11025u);
    EXPECT_LT(runs[1].length, 2 * 11025u);
    EXPECT_GE(runs[1].peak, 16000);
    EXPECT_LE(runs[1].peak, 16000 * 5 / 4);
}

TEST_F(host_audio_disk, volume_pan_and_master_give_the_expected_gain)
{
    struct row {
        bool effect; // played as a sound effect, else as the looping voice
        int master, volume, pan;
        int left, right; // of a 10000 source
    };
    const row rows[] = {
        {false, 0, -600, 0, 5012, 5012},  {false, 0, 0, -600, 10000, 5012}, {false, 0, 0, 600, 5012, 10000},
        {false, 0, -2000, 0, 1000, 1000}, {false, 0, 0, 10000, 0, 10000},   {false, 0, -10000, 0, 0, 0},
        {false, -600, 0, 0, 10000, 10000}, // the master volume leaves the music alone
        {true, -600, 0, 0, 5012, 5012},   {true, -600, -600, 0, 2512, 2512},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << "effect " << r.effect << " master " << r.master << " volume " << r.volume
                                        << " pan " << r.pan);
        start();
        auto sound = device->create_buffer({1, 16, 44100}, dc16(10000, 4410));
        device->set_master_volume(r.master);
        sound->set_volume(r.volume);
        sound->set_pan(r.pan);
        if (r.effect) sound->play_once();
        else sound->play_looping();
        run_for(3 * 4410);
        const auto out = finish();
        const std::size_t first = onset(out);
        if (r.left == 0 && r.right == 0) {
            EXPECT_EQ(first, out.size());
            continue;
        }
        // The first thousand frames come before the reverb's earliest echo.
        ASSERT_GE(out.size(), first + 1000);
        for (std::size_t i = first; i < first + 1000; ++i) {
            ASSERT_EQ(out[i].l, r.left) << i - first;
            ASSERT_EQ(out[i].r, r.right) << i - first;
        }
    }
}

TEST_F(host_audio_disk, a_looping_buffer_loops)
{
    // Native rate: the output repeats the buffer sample for sample.
    start();
    std::vector<int> pattern;
    for (int i = 0; i < 300; ++i) pattern.push_back(100 + i * 50);
    auto music = device->create_buffer({1, 16, 44100}, pcm16(pattern));
    music->play_looping();
    run_for(3 * 44100);
    auto out = finish();
    std::size_t first = onset(out);
    ASSERT_GE(out.size(), first + 40000);
    for (std::size_t k = 0; k < 40000; ++k) {
        ASSERT_EQ(out[first + k].l, pattern[k % 300]) << k;
        ASSERT_EQ(out[first + k].r, pattern[k % 300]) << k;
    }

    // 8-bit stereo at half the rate: resampled, still seamless, one loop every 2 x 150 frames.
    start();
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 150; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(129 + i / 2));
        bytes.push_back(static_cast<std::uint8_t>(127 - i / 3));
    }
    auto low = device->create_buffer({2, 8, 22050}, bytes);
    low->play_looping();
    run_for(3 * 44100);
    out = finish();
    first = onset(out);
    ASSERT_GE(out.size(), first + 40300);
    for (std::size_t k = 0; k < 40000; ++k) {
        ASSERT_EQ(out[first + k].l, out[first + k + 300].l) << k;
        ASSERT_EQ(out[first + k].r, out[first + k + 300].r) << k;
    }
    EXPECT_EQ(out[first + 2].l, 256);
    EXPECT_EQ(out[first + 3].l, (256 + 512) / 2);      // halfway between two source frames
    EXPECT_EQ(out[first + 298].l, 75 * 256);           // the last source frame ...
    EXPECT_EQ(out[first + 299].l, (75 * 256 + 256) / 2); // ... leads back into the first
}

TEST_F(host_audio_disk, other_rates_are_resampled_to_the_output_rate)
{
    struct row {
        host::pcm_format format;
        std::size_t frames;
        int frequency;
        std::size_t played; // output frames
    };
    const row rows[] = {
        {{1, 8, 22050}, 2205, 0, 4410},
        {{2, 16, 88200}, 8820, 0, 4410},
        {{1, 16, 44100}, 2205, 22050, 4410},
        {{1, 16, 11025}, 1000, 44100, 1000},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.format.channels << " x " << r.format.bits << " bit at " << r.format.rate
                                        << ", frequency " << r.frequency);
        start();
        const std::size_t samples = r.frames * r.format.channels;
        const auto data = r.format.bits == 8 ? std::vector<std::uint8_t>(samples, 200) : dc16(18432, samples);
        auto sound = device->create_buffer(r.format, data);
        ASSERT_NE(sound, nullptr);
        sound->set_frequency(r.frequency);
        sound->play_once();
        run_for(44100);
        const auto runs = loud_runs(finish(), 18432 / 2);
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].length, r.played);
    }
}

TEST_F(host_audio_disk, stop_one_and_stop_all)
{
    start();
    auto a = device->create_buffer({1, 16, 44100}, dc16(3000, 1000));
    auto b = device->create_buffer({1, 16, 44100}, dc16(5000, 1000));
    auto se = device->create_buffer({1, 16, 44100}, dc16(2000, 441000));
    a->play_looping();
    b->play_looping();
    se->play_once();
    run_for(44100);
    a->stop();
    const auto one_stopped = written();
    run_for(2 * 44100);
    device->stop_all();
    const auto all_stopped = written();
    run_for(2 * 44100);
    const auto out = finish();

    const std::size_t from = one_stopped + slack, to = all_stopped;
    ASSERT_GT(to, from + 1000);
    // b and the effect play on (the effect's reverb keeps the level from being exact).
    for (std::size_t i = from; i < to; ++i) {
        ASSERT_GE(out[i].l, 7000) << i;
        ASSERT_LE(out[i].l, 7000 + 2000 / 4) << i;
    }
    ASSERT_GT(out.size(), to + slack + 44100);
    for (std::size_t i = to + slack; i < out.size(); ++i) {
        ASSERT_EQ(out[i].l, 0) << i;
        ASSERT_EQ(out[i].r, 0) << i;
    }
}

TEST(host_audio, unusable_formats_are_refused)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto device = host::audio::open();
    ASSERT_NE(device, nullptr) << SDL_GetError();
    EXPECT_EQ(host::audio::open(), device); // one device for every holder
    const std::uint8_t bytes[8] = {};
    const host::pcm_format bad[] = {{3, 16, 44100}, {0, 16, 44100}, {2, 24, 44100}, {2, 16, 50}, {1, 8, 300000}};
    for (const auto& f : bad) EXPECT_EQ(device->create_buffer(f, bytes), nullptr) << f.channels << " " << f.bits << " " << f.rate;
    // A partial frame is dropped; an empty buffer plays nothing and keeps no position.
    auto odd = device->create_buffer({2, 16, 44100}, std::span(bytes, 7));
    ASSERT_NE(odd, nullptr);
    EXPECT_TRUE(odd->set_position(0));
    EXPECT_FALSE(odd->set_position(1));
    auto empty = device->create_buffer({1, 8, 8000}, {});
    ASSERT_NE(empty, nullptr);
    empty->play_once();
    empty->play_looping();
    EXPECT_FALSE(empty->set_position(0));
}

} // namespace
