/*
 * Drives the sound effect bank through its globals, Dx_Audio and Se_Slots, and judges it by return
 * values, log text, stderr and the samples that reach a file. Tests that measure sound create a
 * disk_output before Init_Dx_Audio, because SDL picks its driver when audio is initialised, and
 * close the device before the final reading. TearDown closes the bank even where a test has closed
 * it already or never opened it, so the three closing calls must accept being repeated.
 */
#include "platform/platform.h"
#include "platform/sound_fixtures.h"

#include "shell/shell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using namespace sound_test;

namespace {

// A u8 literal has type const char8_t* in C++20 and does not convert to std::string, so its bytes
// are taken over unchanged.
std::string utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

class sound_bank : public ::testing::Test {
protected:
    void open_bank()
    {
        Dx_Audio = new Dx_Audio_Group{};
        ASSERT_EQ(Init_Dx_Audio(Dx_Audio), 1);
        Dx_Audio_Set_Master_Volume(Dx_Audio, 0);
    }
    // Shutdown's order: empty the slots, free the array, free the object (which closes the device).
    void close_bank()
    {
        Dx_Audio_Release(Dx_Audio);
        Free_Se_Slots();
        Free_Dx_Audio();
    }
    void TearDown() override { close_bank(); }
};

// For a constant tone the sum is level times frames, wherever in the output the sound begins, so
// it grows in step with both the volume and the number of instances.
double sum_left(const std::vector<frame>& out)
{
    double sum = 0;
    for (const frame& f : out) sum += f.l;
    return sum;
}

// Plays slot 9 (a short DC sound) `plays` times at once under the master volume; the sum of the output.
double played_sum(int master_volume, int plays)
{
    scratch_folder dir;
    dir.write("Sozai/Se/Kinn.wav", pcm_wave(1, 16, 44100, dc16(8000, 4410)));
    disk_output disk;
    Dx_Audio = new Dx_Audio_Group{};
    EXPECT_EQ(Init_Dx_Audio(Dx_Audio), 1);
    Dx_Audio_Set_Master_Volume(Dx_Audio, master_volume);
    // The path has backslashes while the file was written with forward slashes, so the load
    // succeeds only if the separators are converted. The checks here use EXPECT because ASSERT
    // cannot return from a function with a result.
    EXPECT_EQ(Load_Se(Dx_Audio, "Sozai\\Se\\Kinn.wav", 9), 1);
    // Length counts samples, not bytes: the 4410 mono samples take 8820 bytes.
    EXPECT_EQ(Se_Slots[9].Length, 4410u);
    for (int i = 0; i < plays; ++i) Play_Se(Dx_Audio, 9, Se_Play_Secondary);
    disk.run_for(3 * 44100); // the sound and its reverb tail
    Dx_Audio_Release(Dx_Audio);
    Free_Se_Slots();
    Free_Dx_Audio();
    return sum_left(disk.read());
}

} // namespace

TEST_F(sound_bank, set_up_logs_each_step)
{
    log_capture log;
    open_bank();
    EXPECT_EQ(log.text(), "Dx_Audio_0\nDx_Audio_1\nDx_Audio_2\nDx_Audio_3\nDx_Audio_4\nDx_Audio_5\nDx_Audio_6\n"
                          "Dx_Audio_7\nDx_Audio_8\n");
    ASSERT_NE(Se_Slots, nullptr);
    for (int i = 0; i < Se_Slot_Count; ++i) EXPECT_EQ(Se_Slots[i].Segment, nullptr);
}

TEST_F(sound_bank, without_an_audio_device_nothing_loads_or_plays)
{
    scratch_folder dir;
    dir.write("Sozai/Se/Kinn.wav", pcm_wave(1, 16, 44100, dc16(8000, 100)));
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    log_capture log;
    Dx_Audio = new Dx_Audio_Group{};
    EXPECT_EQ(Init_Dx_Audio(Dx_Audio), 0);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(log.text(), "Dx_Audio_0\nDx_Audio_1\nDx_Audio_1_Err\n");
    EXPECT_EQ(Dx_Audio->Performance, nullptr);
    EXPECT_EQ(Se_Slots, nullptr);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Load_Se(Dx_Audio, "Sozai\\Se\\Kinn.wav", 9), 0);
    // With no device even a missing file raises no message box, unlike on an open bank.
    EXPECT_EQ(Load_Se(Dx_Audio, "Sozai\\Se\\none.wav", 9), 0);
    Play_Se(Dx_Audio, 9, Se_Play_Secondary);
    Stop_Se(Dx_Audio, 0);
    Play_Se(nullptr, 9, Se_Play_Secondary);
    EXPECT_EQ(Dx_Audio_Set_Master_Volume(Dx_Audio, -600), 0);
    EXPECT_EQ(Dx_Audio_Fx(Dx_Audio, 0), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(sound_bank, a_slot_played_twice_at_once_sounds_two_overlapping_instances)
{
    const double once = played_sum(0, 1);
    const double twice = played_sum(0, 2);
    // 8000 over 4410 frames, and a little reverb on top.
    EXPECT_GT(once, 8000.0 * 4410);
    EXPECT_LT(once, 8000.0 * 4410 * 1.3);
    // Two instances reach 16,000 before reverb, well inside 16 bits, so nothing clips and the sums
    // add. A second play that restarted the first would give a ratio near 1.
    EXPECT_NEAR(twice / once, 2.0, 0.01);
}

TEST_F(sound_bank, the_master_volume_scales_every_effect)
{
    const double full = played_sum(0, 1);
    const double lowered = played_sum(-600, 1);
    // Volume is in hundredths of a decibel: -600 gives 10^-0.3, about 0.501 of the full sum.
    EXPECT_NEAR(lowered / full, std::pow(10.0, -600 / 2000.0), 0.01);
    // At -10000 the factor is 0.00001, which turns 8000 into 0.08, less than one sample step.
    EXPECT_NEAR(played_sum(-10000, 1), 0.0, 1.0);
}

TEST_F(sound_bank, stopping_the_empty_slot_0_stops_every_effect)
{
    scratch_folder dir;
    dir.write("long.wav", pcm_wave(1, 16, 44100, dc16(8000, 20 * 44100)));
    dir.write("other.wav", pcm_wave(1, 16, 44100, dc16(6000, 20 * 44100)));
    disk_output disk;
    open_bank();
    ASSERT_EQ(Load_Se(Dx_Audio, "long.wav", 3), 1);
    ASSERT_EQ(Load_Se(Dx_Audio, "other.wav", 4), 1);
    Play_Se(Dx_Audio, 3, Se_Play_Secondary);
    Play_Se(Dx_Audio, 4, Se_Play_Secondary);
    disk.run_for(4410);
    Stop_Se(Dx_Audio, 0);
    disk.run_for(2 * 44100); // long enough for the reverb to die away
    close_bank();
    const std::vector<frame> out = disk.read();
    std::size_t loud = 0;
    for (const frame& f : out) loud += f.l > 4000;
    EXPECT_GT(loud, 0u);
    // The disk driver does not wait for real time, so the mixer can run well past the requested
    // 4410 frames before the stop. The limit is therefore ten seconds, half of what either sound
    // holds.
    EXPECT_LT(loud, 10u * 44100);
    ASSERT_GT(out.size(), 4410u);
    for (std::size_t i = out.size() - 4410; i < out.size(); ++i) ASSERT_EQ(out[i].l, 0) << i;
}

TEST_F(sound_bank, release_silences_at_once_and_empties_every_slot)
{
    scratch_folder dir;
    dir.write("long.wav", pcm_wave(1, 16, 44100, dc16(8000, 20 * 44100)));
    disk_output disk;
    open_bank();
    ASSERT_EQ(Load_Se(Dx_Audio, "long.wav", 59), 1);
    Play_Se(Dx_Audio, 59, Se_Play_Secondary);
    disk.run_for(4410);
    Dx_Audio_Release(Dx_Audio);
    for (int i = 0; i < Se_Slot_Count; ++i) EXPECT_EQ(Se_Slots[i].Segment, nullptr);
    // What the device had mixed before may still sit in the driver's file buffer.
    disk.run_for(16 * 512);
    const std::size_t released_at = disk.read().size();
    disk.run_for(4410);
    close_bank();
    const std::vector<frame> out = disk.read();
    // Without frames after released_at the loop would pass having checked nothing.
    ASSERT_GT(out.size(), released_at);
    for (std::size_t i = released_at; i < out.size(); ++i) ASSERT_EQ(out[i].l, 0) << i;
}

TEST_F(sound_bank, a_missing_file_is_reported_once_at_load_and_stays_silent)
{
    scratch_folder dir;
    open_bank();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Load_Se(Dx_Audio, "Sozai\\Se\\none.wav", 3), 0);
    const std::string at_load = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(at_load.find(utf8(u8"[message box: Err] サウンドファイルがありません:Sozai\\Se\\none.wav")), std::string::npos)
        << at_load;
    EXPECT_EQ(Se_Slots[3].Segment, nullptr);
    ::testing::internal::CaptureStderr();
    Play_Se(Dx_Audio, 3, Se_Play_Secondary);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(sound_bank, a_file_that_cannot_be_loaded_is_skipped_silently)
{
    scratch_folder dir;
    dir.write("avi.wav", riff("AVI ", chunk("fmt ", pcm_fmt(1, 16, 8000)) + chunk("data", "ab")));
    // A complete file of 100 three-byte samples: it is the 24-bit depth that the bank does not
    // load.
    dir.write("deep.wav", pcm_wave(1, 24, 8000, std::string(300, '\x10')));
    dir.write("good.wav", pcm_wave(1, 16, 8000, dc16(100, 10)));
    open_bank();
    ASSERT_EQ(Load_Se(Dx_Audio, "good.wav", 7), 1);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Load_Se(Dx_Audio, "avi.wav", 7), 0);
    EXPECT_EQ(Se_Slots[7].Segment, nullptr); // the slot's earlier sound is gone too
    EXPECT_EQ(Load_Se(Dx_Audio, "deep.wav", 8), 0);
    Play_Se(Dx_Audio, 7, Se_Play_Secondary);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(sound_bank, slots_outside_the_bank_load_and_play_nothing)
{
    scratch_folder dir;
    dir.write("good.wav", pcm_wave(1, 16, 8000, dc16(100, 10)));
    open_bank();
    EXPECT_EQ(Load_Se(Dx_Audio, "good.wav", 60), 0);
    EXPECT_EQ(Load_Se(Dx_Audio, "good.wav", -1), 0);
    Play_Se(Dx_Audio, 60, Se_Play_Secondary);
    Play_Se(Dx_Audio, -1, Se_Play_Secondary);
    // 1 << 30 times a slot size of four bytes or more no longer fits in 32 bits, so the range has
    // to be checked before an address is formed.
    Play_Se(Dx_Audio, 1 << 30, Se_Play_Secondary);
    Stop_Se(Dx_Audio, 1000);
    EXPECT_EQ(Dx_Audio_Fx(Dx_Audio, 0), 1);
}
