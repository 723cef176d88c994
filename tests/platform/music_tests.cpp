/*
 * Tests sound set-up, the music slot, the volume and the loaders with small sound files generated
 * into a scratch folder. Each test calls Init_Dx_Sound, loads into Sound_Buffer or a buffer of its
 * own, and then checks slots, messages and log lines. Where the sound itself matters, a disk
 * output is run for a number of frames and its samples are searched for peaks or silence. Both
 * fixtures release the sound system afterwards, since the slots and the volume are global state.
 * The closing table gives good and damaged files directly to the two buffer loaders.
 */
#include "platform/platform.h"
#include "platform/sound_fixtures.h"

#include "shell/shell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace sound_test;

namespace {

// A u8 literal has its own character type in C++20 and does not convert to std::string; the cast
// leaves the UTF-8 bytes as they are.
std::string utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

class music : public ::testing::Test {
protected:
    // Runs after a failed ASSERT too, and also after tests that have already released, so a second
    // release has to be harmless.
    void TearDown() override { Dx_Sound_Release(); }
};

// The longest stretch of 10 ms windows whose loudest sample is above `threshold`, in windows.
std::size_t longest_loud_stretch(const std::vector<frame>& out, int threshold)
{
    std::size_t best = 0, run = 0;
    // At 44100 Hz 10 ms are 441 frames; a shorter remainder at the end is left out. Only the left
    // channel is looked at.
    for (std::size_t w = 0; w + 441 <= out.size(); w += 441) {
        int peak = 0;
        for (std::size_t i = w; i < w + 441; ++i) peak = std::max(peak, std::abs(static_cast<int>(out[i].l)));
        // The window's peak decides, not the single sample, because a sine passes through zero. A
        // 441 Hz tone has a period of 100 frames, so each window holds more than four.
        run = peak > threshold ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

int peak_of(const std::vector<frame>& out)
{
    int p = 0;
    for (const frame& f : out) p = std::max({p, std::abs(static_cast<int>(f.l)), std::abs(static_cast<int>(f.r))});
    return p;
}

} // namespace

TEST_F(music, set_up_without_an_audio_device_says_so_and_later_loads_do_nothing)
{
    scratch_folder dir;
    dir.write("m.ogg", ogg_vorbis(2, 44100, sine(2, 44100, 441, 0.5, 4410)));
    dir.write("a.wav", pcm_wave(1, 16, 8000, dc16(5, 100)));
    // SDL takes its audio driver from this variable, so an unknown name makes the set-up fail on
    // any machine.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Init_Dx_Sound(), 0);
    const std::string said = ::testing::internal::GetCapturedStderr();
    // Put back before the first expectation, so that the tests after this one find a driver that
    // works.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_NE(said.find(utf8(u8"[message box: Error] IDirectSound8インターフェイスの取得に失敗")), std::string::npos)
        << said;
    ::testing::internal::CaptureStderr();
    Play_Bgm("m.ogg", 0);
    Load_Ds_Wave("a.wav", 1);
    Apply_Music_Volume();
    // The set-up has already shown its box; loads and volume changes after it must not add another
    // message.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(Sound_Buffer[0], nullptr);
    EXPECT_EQ(Sound_Buffer[1], nullptr);
    EXPECT_EQ(Music_Loading, 0);
}

TEST_F(music, play_bgm_loops_the_whole_piece_at_the_music_volume)
{
    scratch_folder dir;
    // Written with forward slashes and asked for below with backslashes, so the loader must accept
    // the game's own way of writing paths.
    dir.write("Sozai/Sound/Set1/Fight_00.ogg", ogg_vorbis(2, 44100, sine(2, 44100, 441, 0.5, 22050)));
    disk_output disk;
    ASSERT_EQ(Init_Dx_Sound(), 1);
    EXPECT_EQ(Music_Volume, -600);
    Play_Bgm("Sozai\\Sound\\Set1\\Fight_00.ogg", 0);
    ASSERT_NE(Sound_Buffer[0], nullptr);
    EXPECT_EQ(Music_Loading, 0);
    // Two seconds of output for half a second of music. The 150 windows asked for below are 1.5
    // seconds, three times the piece, so any gap at the loop point would break the stretch.
    disk.run_for(2 * 44100);
    Dx_Sound_Release();
    const std::vector<frame> out = disk.read();
    // Half a second of music sounds on for well over a second: it loops.
    EXPECT_GT(longest_loud_stretch(out, 4000), 150u);
    // Volumes are hundredths of a decibel: -600 is -6 dB, a factor of about 0.501, which turns the
    // peak of 16383 into about 8211. The margin allows for the lossy coding.
    EXPECT_NEAR(peak_of(out), 16383 * std::pow(10.0, -600 / 2000.0), 600);
}

TEST_F(music, the_volume_keys_reach_the_music_and_a_missing_piece_leaves_silence)
{
    scratch_folder dir;
    dir.write("m.ogg", ogg_vorbis(2, 44100, sine(2, 44100, 441, 0.5, 44100)));
    disk_output disk;
    ASSERT_EQ(Init_Dx_Sound(), 1);
    Play_Bgm("m.ogg", 0);
    ASSERT_NE(Sound_Buffer[0], nullptr);
    Music_Volume = -10000;
    Apply_Music_Volume();
    // Lets sound that was mixed before the change run out, so that only later frames have to be
    // silent.
    disk.run_for(16 * 512);
    const std::size_t muted_at = disk.read().size();
    disk.run_for(4410);
    const std::vector<frame> muted = disk.read();
    // Without new frames the loop below would check nothing and pass.
    ASSERT_GT(muted.size(), muted_at);
    for (std::size_t i = muted_at; i < muted.size(); ++i) ASSERT_EQ(muted[i].l, 0) << i;

    // Back to full volume, so that the silence that follows can only come from the missing piece
    // and not from the mute above.
    Music_Volume = 0;
    ::testing::internal::CaptureStderr();
    Play_Bgm("none.ogg", 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(Sound_Buffer[0], nullptr);
    EXPECT_EQ(Music_Loading, 0);
    // Slot 0 is empty now, and the volume change must cope with that.
    Apply_Music_Volume();
    disk.run_for(16 * 512);
    const std::size_t stopped_at = disk.read().size();
    disk.run_for(4410);
    Dx_Sound_Release();
    const std::vector<frame> out = disk.read();
    for (std::size_t i = stopped_at; i < out.size(); ++i) ASSERT_EQ(out[i].l, 0) << i;
}

TEST_F(music, release_stops_every_buffer_and_logs_its_step)
{
    scratch_folder dir;
    dir.write("m.ogg", ogg_vorbis(1, 22050, sine(1, 22050, 300, 0.5, 2205)));
    dir.write("a.wav", pcm_wave(1, 16, 8000, dc16(5, 100)));
    ASSERT_EQ(Init_Dx_Sound(), 1);
    Load_Ds_Wave("a.wav", 0); // start-up puts a sound in the music slot; the first music replaces it
    ASSERT_NE(Sound_Buffer[0], nullptr);
    Play_Bgm("m.ogg", 0);
    // 9 is the last slot of the table; the next test shows 10 being refused.
    EXPECT_EQ(Load_Ds_Ogg("m.ogg", 9), 1);
    Load_Ds_Wave("a.wav", 5);
    ASSERT_NE(Sound_Buffer[0], nullptr);
    ASSERT_NE(Sound_Buffer[5], nullptr);
    ASSERT_NE(Sound_Buffer[9], nullptr);
    // Started after the loads, so the text holds only what the release writes.
    log_capture log;
    Dx_Sound_Release();
    EXPECT_EQ(log.text(), "Dx_Sound_Release_2\n");
    for (const auto& b : Sound_Buffer) EXPECT_EQ(b, nullptr);
    EXPECT_EQ(Sound_Object, nullptr);
}

TEST_F(music, slots_outside_the_table_load_nothing)
{
    scratch_folder dir;
    dir.write("m.ogg", ogg_vorbis(1, 22050, sine(1, 22050, 300, 0.5, 2205)));
    dir.write("a.wav", pcm_wave(1, 16, 8000, dc16(5, 100)));
    ASSERT_EQ(Init_Dx_Sound(), 1);
    EXPECT_EQ(Load_Ds_Ogg("m.ogg", 10), 0);
    EXPECT_EQ(Load_Ds_Ogg("m.ogg", -1), 0);
    Load_Ds_Wave("a.wav", 10);
    Play_Bgm("m.ogg", 10);
    // A refused slot number must not end up in the music slot instead.
    EXPECT_EQ(Sound_Buffer[0], nullptr);
    EXPECT_EQ(Music_Loading, 0);
}

namespace {

struct damaged_sound {
    // Also becomes the test's name, so entries must still differ once their punctuation is
    // replaced.
    const char* what;
    const char* name;
    std::string bytes; // none: no file
    int result;
    const char8_t* message; // the box it shows, or null
    bool logged;            // "Sound_Load_Err:" with the path
};

class music_damaged : public ::testing::TestWithParam<damaged_sound> {
protected:
    void TearDown() override { Dx_Sound_Release(); }
};

std::string float_wave()
{
    std::string fmt = pcm_fmt(1, 32, 8000);
    // The first byte of the format block is the low byte of its tag, and 3 means IEEE float. The
    // two zero bytes added below are the size of an empty extension.
    fmt[0] = 3;
    return riff("WAVE", chunk("fmt ", fmt + std::string(2, '\0')) + chunk("data", std::string(64, '\0')));
}

TEST_P(music_damaged, gives_its_message_and_leaves_the_slot_as_it_was)
{
    const damaged_sound& p = GetParam();
    scratch_folder dir;
    if (!p.bytes.empty()) dir.write(p.name, p.bytes);
    ASSERT_EQ(Init_Dx_Sound(), 1);
    log_capture log;
    std::unique_ptr<host::sound_buffer> buffer;
    ::testing::internal::CaptureStderr();
    const std::string name = p.name;
    const bool ogg = name.ends_with(".ogg");
    // The extension picks the loader, so a file of the wrong kind under an .ogg name still goes to
    // the Ogg loader.
    const int result = ogg ? Load_Ogg_Buffer(p.name, &buffer) : Load_Wave_Buffer(p.name, &buffer);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, p.result);
    // The buffer starts out null and may be set only on success.
    EXPECT_EQ(buffer != nullptr, p.result == 1);
    EXPECT_EQ(Music_Loading, 0);
    if (p.message)
        EXPECT_NE(said.find("[message box: Error] " + utf8(p.message)), std::string::npos) << said;
    else
        EXPECT_EQ(said, "");
    EXPECT_EQ(log.text(), p.logged ? "Sound_Load_Err:" + name + "\n" : "");
}

// Failures come in three kinds. A WAVE that does not open shows a box and logs its path. A file
// that opens but yields no usable buffer shows a different box and logs nothing. An Ogg that the
// decoder refuses fails silently. An Ogg cut in its audio is no failure: what was decoded is used.
INSTANTIATE_TEST_SUITE_P(
    table, music_damaged,
    ::testing::Values(
        damaged_sound{"a good WAVE", "a.wav", pcm_wave(2, 8, 11025, std::string(400, '\x90')), 1, nullptr, false},
        damaged_sound{"WAVE of another form", "a.wav",
                      riff("AVI ", chunk("fmt ", pcm_fmt(1, 16, 8000)) + chunk("data", "ab")), 0,
                      u8"Waveファイルのオープンに失敗", true},
        damaged_sound{"WAVE without fmt", "a.wav", riff("WAVE", chunk("data", "abcd")), 0,
                      u8"Waveファイルのオープンに失敗", true},
        damaged_sound{"WAVE cut in its header", "a.wav", pcm_wave(1, 16, 8000, "abcd").substr(0, 20), 0,
                      u8"Waveファイルのオープンに失敗", true},
        damaged_sound{"missing WAVE", "a.wav", "", 0, u8"Waveファイルのオープンに失敗", true},
        damaged_sound{"WAVE of floats", "a.wav", float_wave(), 0, u8"バッファの作成に失敗", false},
        damaged_sound{"WAVE of 24 bits", "a.wav", pcm_wave(1, 24, 8000, std::string(300, '\x10')), 0,
                      u8"バッファの作成に失敗", false},
        damaged_sound{"WAVE without samples", "a.wav", pcm_wave(1, 16, 8000, ""), 0, u8"バッファの作成に失敗", false},
        damaged_sound{"a good Ogg", "a.ogg", ogg_vorbis(1, 22050, sine(1, 22050, 300, 0.5, 2205)), 1, nullptr, false},
        damaged_sound{"Ogg cut in the audio", "a.ogg",
                      ogg_vorbis(1, 22050, sine(1, 22050, 300, 0.5, 22050)).substr(0, 6000), 1, nullptr, false},
        damaged_sound{"Ogg of headers alone", "a.ogg", ogg_headers(ogg_vorbis(1, 22050, sine(1, 22050, 300, 0.5, 22050))),
                      0, u8"バッファの作成に失敗", false},
        damaged_sound{"Ogg cut in its headers", "a.ogg",
                      ogg_vorbis(1, 22050, sine(1, 22050, 300, 0.5, 22050)).substr(0, 300), 0, nullptr, false},
        damaged_sound{"Ogg of six channels", "a.ogg", ogg_vorbis(6, 22050, sine(6, 22050, 300, 0.5, 2205)), 0,
                      u8"バッファの作成に失敗", false},
        damaged_sound{"not Ogg", "a.ogg", pcm_wave(1, 16, 8000, dc16(0, 3000)), 0, nullptr, false}),
    [](const ::testing::TestParamInfo<damaged_sound>& info) {
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

} // namespace
