/*
 * Checks the WAVE reader against small files built in memory and written to a scratch folder. A
 * test opens one with Wave_File_Open, then looks at the format record and the samples, or at the
 * error code that comes back. The position moves on with each read and returns to the start on
 * reset, so read_all is meant for a wave that has just been opened. The damaged files share one
 * parameterised test, which expects the same failure from all of them and no stream left behind.
 */
#include "platform/platform.h"
#include "platform/sound_fixtures.h"

#include "host/file.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace sound_test;

namespace {

std::vector<std::uint8_t> read_all(Wave_File& wave)
{
    std::vector<std::uint8_t> out(Wave_File_Get_Size(&wave));
    std::uint32_t read = 0;
    EXPECT_EQ(Wave_File_Read(&wave, out.data(), static_cast<std::uint32_t>(out.size()), &read), Wave_Ok);
    EXPECT_EQ(read, out.size());
    return out;
}

std::vector<std::uint8_t> bytes_of(const std::string& s) { return {s.begin(), s.end()}; }

} // namespace

TEST(wave_file, a_pcm_file_opens_with_a_pcm_format_record_and_its_samples)
{
    scratch_folder dir;
    const std::string samples = pcm16({1, -2, 300, -32768, 32767, 7});
    dir.write("a.wav", pcm_wave(2, 16, 22050, samples));
    Wave_File wave;
    ASSERT_EQ(Wave_File_Open(&wave, "a.wav", nullptr, Wave_Mode_Read), Wave_Ok);
    ASSERT_NE(wave.Format, nullptr);
    EXPECT_EQ(wave.Format->Format_Tag, 1);
    EXPECT_EQ(wave.Format->Channels, 2);
    EXPECT_EQ(wave.Format->Samples_Per_Sec, 22050u);
    EXPECT_EQ(wave.Format->Block_Align, 4);
    EXPECT_EQ(wave.Format->Bits_Per_Sample, 16);
    // The 16-byte PCM format chunk has no such field, so the reader has to supply the zero.
    EXPECT_EQ(wave.Format->Extra_Size, 0);
    EXPECT_EQ(Wave_File_Get_Size(&wave), samples.size());
    EXPECT_EQ(read_all(wave), bytes_of(samples));
}

TEST(wave_file, reading_past_the_data_gives_what_is_left_and_then_nothing)
{
    scratch_folder dir;
    dir.write("a.wav", pcm_wave(1, 8, 8000, "abcdefghij") + chunk("LIST", "trailing chunk"));
    Wave_File wave;
    ASSERT_EQ(Wave_File_Open(&wave, "a.wav", nullptr, Wave_Mode_Read), Wave_Ok);
    std::uint8_t buffer[64];
    std::uint32_t read = 99;
    ASSERT_EQ(Wave_File_Read(&wave, buffer, 6, &read), Wave_Ok);
    EXPECT_EQ(read, 6u);
    ASSERT_EQ(Wave_File_Read(&wave, buffer, sizeof buffer, &read), Wave_Ok);
    EXPECT_EQ(read, 4u);
    EXPECT_EQ(std::memcmp(buffer, "ghij", 4), 0);
    // The end of the data is no error: the call still succeeds, with a count of 0, and the LIST
    // chunk behind the samples is not read as sound.
    ASSERT_EQ(Wave_File_Read(&wave, buffer, sizeof buffer, &read), Wave_Ok);
    EXPECT_EQ(read, 0u);
    // Reset stands at the first sample again.
    ASSERT_EQ(Wave_File_Reset(&wave), Wave_Ok);
    ASSERT_EQ(Wave_File_Read(&wave, buffer, 3, &read), Wave_Ok);
    EXPECT_EQ(std::memcmp(buffer, "abc", 3), 0);
}

TEST(wave_file, odd_chunks_before_the_format_and_the_data_are_skipped_with_their_pad_bytes)
{
    scratch_folder dir;
    // A large data chunk also crosses the reader's buffer refills.
    std::string samples;
    // The bytes step by 7 and repeat only after 256, so data shifted by a missed pad byte would
    // not match. The odd length must come back as 30001, without its own pad byte.
    for (int i = 0; i < 30001; ++i) samples += static_cast<char>(i * 7);
    // The 3 bytes of junk take 4 in the file and the 5 of LIST take 6; skipping only the stated
    // sizes would miss the start of the next chunk.
    dir.write("a.wav", riff("WAVE", chunk("junk", "odd") + chunk("fmt ", pcm_fmt(1, 8, 11025)) +
                                        chunk("LIST", std::string(5, 'x')) + chunk("data", samples)));
    Wave_File wave;
    ASSERT_EQ(Wave_File_Open(&wave, "a.wav", nullptr, Wave_Mode_Read), Wave_Ok);
    EXPECT_EQ(wave.Format->Samples_Per_Sec, 11025u);
    EXPECT_EQ(read_all(wave), bytes_of(samples));
}

TEST(wave_file, another_format_keeps_its_extra_bytes)
{
    scratch_folder dir;
    std::string fmt = pcm_fmt(1, 4, 8000);
    fmt[0] = 2; // not PCM
    // The length is given because the zero byte would end the literal. The two bytes are the
    // little-endian extra size, 4, for the bytes that follow.
    fmt += std::string("\x04\x00", 2) + "WXYZ";
    dir.write("a.wav", riff("WAVE", chunk("fmt ", fmt) + chunk("data", "data")));
    Wave_File wave;
    ASSERT_EQ(Wave_File_Open(&wave, "a.wav", nullptr, Wave_Mode_Read), Wave_Ok);
    EXPECT_EQ(wave.Format->Format_Tag, 2);
    ASSERT_EQ(wave.Format->Extra_Size, 4);
    EXPECT_EQ(std::memcmp(Wave_Format_Extra(wave.Format), "WXYZ", 4), 0);
}

TEST(wave_file, a_data_chunk_longer_than_the_file_gives_what_the_file_holds)
{
    scratch_folder dir;
    std::string file = pcm_wave(1, 16, 8000, dc16(5, 100));
    // The size field lies just before the 200 data bytes. Setting its second byte turns 0x00C8
    // into 0x7FC8.
    file[file.size() - 200 - 4 + 1] = 0x7F; // the data size now claims 32,712 bytes
    dir.write("a.wav", file);
    Wave_File wave;
    ASSERT_EQ(Wave_File_Open(&wave, "a.wav", nullptr, Wave_Mode_Read), Wave_Ok);
    EXPECT_EQ(Wave_File_Get_Size(&wave), 200u);
    EXPECT_EQ(read_all(wave), bytes_of(dc16(5, 100)));
}

TEST(wave_file, bad_arguments_are_refused)
{
    scratch_folder dir;
    dir.write("a.wav", pcm_wave(1, 16, 8000, dc16(5, 10)));
    Wave_File wave;
    std::uint8_t buffer[4];
    std::uint32_t read;
    EXPECT_EQ(Wave_File_Open(&wave, nullptr, nullptr, Wave_Mode_Read), Wave_Invalid_Arg);
    EXPECT_EQ(Wave_File_Reset(&wave), Wave_Not_Initialised);
    EXPECT_EQ(Wave_File_Read(&wave, buffer, 4, &read), Wave_Not_Initialised);
    ASSERT_EQ(Wave_File_Open(&wave, "a.wav", nullptr, Wave_Mode_Read), Wave_Ok);
    EXPECT_EQ(Wave_File_Read(&wave, nullptr, 4, &read), Wave_Invalid_Arg);
    EXPECT_EQ(Wave_File_Read(&wave, buffer, 4, nullptr), Wave_Invalid_Arg);
}

struct damaged_wave {
    const char* what;
    std::string bytes;
};

class wave_file_damaged : public ::testing::TestWithParam<damaged_wave> {};

TEST_P(wave_file_damaged, fails_to_open_and_leaves_no_stream_open)
{
    scratch_folder dir;
    dir.write("bad.wav", GetParam().bytes);
    std::filesystem::create_directory(dir.path() / "folder.wav");
    const int streams = host::open_stream_count();
    Wave_File wave;
    // Two labels choose another path instead of the table's bytes, so renaming them in the table
    // would make both cases open bad.wav.
    const char* name = std::string(GetParam().what) == "a folder" ? "folder.wav"
                       : std::string(GetParam().what) == "no file" ? "none.wav"
                                                                     : "bad.wav";
    EXPECT_EQ(Wave_File_Open(&wave, name, nullptr, Wave_Mode_Read), Wave_Fail);
    EXPECT_EQ(wave.File, nullptr);
    EXPECT_EQ(wave.Format, nullptr);
    EXPECT_EQ(host::open_stream_count(), streams);
}

// Only the low byte of the format tag changes, which makes the reader expect an extra size after
// the first 16 bytes; tail supplies it.
std::string non_pcm_fmt(const std::string& tail)
{
    std::string fmt = pcm_fmt(1, 16, 8000);
    fmt[0] = 3;
    return fmt + tail;
}

// The chunks after an empty RIFF form must not be found, as they lie past its stated end. The cut
// file keeps 10 of the 16 format bytes, since 20 of its 30 are headers. One format chunk claims 64
// extra bytes and holds 2, and the junk chunk claims 268,435,440.
INSTANTIATE_TEST_SUITE_P(
    table, wave_file_damaged,
    ::testing::Values(
        damaged_wave{"another RIFF form", riff("AVI ", chunk("fmt ", pcm_fmt(1, 16, 8000)) + chunk("data", "ab"))},
        damaged_wave{"not RIFF", "RIFX" + pcm_wave(1, 16, 8000, "ab").substr(4)},
        damaged_wave{"no fmt chunk", riff("WAVE", chunk("data", "abcd"))},
        damaged_wave{"fmt after the end of RIFF",
                     riff("WAVE", "") + chunk("fmt ", pcm_fmt(1, 16, 8000)) + chunk("data", "ab")},
        damaged_wave{"fmt of 14 bytes", riff("WAVE", chunk("fmt ", pcm_fmt(1, 16, 8000).substr(0, 14)) +
                                                         chunk("data", "ab"))},
        damaged_wave{"fmt cut short by the file end", pcm_wave(1, 16, 8000, "").substr(0, 30)},
        damaged_wave{"no data chunk", riff("WAVE", chunk("fmt ", pcm_fmt(1, 16, 8000)))},
        damaged_wave{"extra bytes beyond the fmt chunk",
                     riff("WAVE", chunk("fmt ", non_pcm_fmt(std::string("\x40\x00", 2) + "ab")) + chunk("data", "ab"))},
        damaged_wave{"a chunk size running past the file", riff("WAVE", "junk\xF0\xFF\xFF\x0F" + chunk("fmt ", pcm_fmt(1, 16, 8000)))},
        damaged_wave{"six bytes", "RIFF\x04\x00"},
        damaged_wave{"empty", ""},
        damaged_wave{"no file", ""},
        damaged_wave{"a folder", ""}),
    [](const ::testing::TestParamInfo<damaged_wave>& info) {
        std::string name = info.param.what;
        // Test names may hold only letters, digits and underscores, so "no file" becomes no_file;
        // labels must still differ afterwards.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });
