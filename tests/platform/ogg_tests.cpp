/*
 * Decodes generated Ogg Vorbis files with Decode_Ogg_File and checks the 16-bit samples it leaves
 * in the global Decode_Buffer. A test writes a file into a scratch folder, decodes it, and
 * compares the byte count, the format and sometimes the peak with the tone that was encoded. Each
 * decode replaces the buffer's contents, so a result has to be looked at before the next call. The
 * later tests cut, prefix or overwrite the encoded bytes to fix where decoding stops, what is
 * skipped and what is refused. One test checks the float conversion by itself.
 */
#include "platform/platform.h"
#include "platform/sound_fixtures.h"
#include "platform/sound_internal.h"

#include "host/file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace sound_test;

namespace {

std::vector<std::int16_t> decoded_samples()
{
    std::vector<std::int16_t> s(Decode_Buffer.size() / 2);
    // Copied, because the buffer holds bytes; reading them through a sample pointer would depend
    // on alignment and aliasing.
    std::memcpy(s.data(), Decode_Buffer.data(), s.size() * 2);
    return s;
}

int peak(const std::vector<std::int16_t>& s)
{
    int p = 0;
    // Widened to int first, since the absolute value of -32768 does not fit in 16 bits.
    for (std::int16_t v : s) p = std::max(p, std::abs(static_cast<int>(v)));
    return p;
}

} // namespace

TEST(ogg_decode, a_stereo_file_decodes_to_four_bytes_a_frame_at_its_rate)
{
    scratch_folder dir;
    const std::size_t frames = 44100;
    dir.write("m.ogg", ogg_vorbis(2, 44100, sine(2, 44100, 441, 0.5, frames)));
    host::pcm_format format;
    ASSERT_EQ(Decode_Ogg_File("m.ogg", &format), 1);
    EXPECT_EQ(format.channels, 2);
    EXPECT_EQ(format.bits, 16);
    EXPECT_EQ(format.rate, 44100);
    EXPECT_EQ(Decode_Buffer.size(), frames * 4);
    // Half of full scale is 16383. Vorbis is lossy, so the peak is only near it, while the byte
    // count above must be exact: 44100 * 4 = 176400.
    EXPECT_NEAR(peak(decoded_samples()), 16383, 800);
}

TEST(ogg_decode, a_mono_file_decodes_to_two_bytes_a_frame)
{
    scratch_folder dir;
    const std::size_t frames = 11025;
    dir.write("m.ogg", ogg_vorbis(1, 22050, sine(1, 22050, 300, 0.25, frames)));
    host::pcm_format format;
    ASSERT_EQ(Decode_Ogg_File("m.ogg", &format), 1);
    EXPECT_EQ(format.channels, 1);
    EXPECT_EQ(format.rate, 22050);
    EXPECT_EQ(Decode_Buffer.size(), frames * 2);
    EXPECT_NEAR(peak(decoded_samples()), 8191, 600);
}

TEST(ogg_decode, music_far_longer_than_sixteen_times_its_file_fits)
{
    scratch_folder dir;
    const std::size_t frames = 8000 * 30; // near-silence packs into very little
    const std::string file = ogg_vorbis(1, 8000, sine(1, 8000, 100, 0.001, frames), 0.0f);
    // Checks the premise: 240,000 frames make 480,000 bytes, so the file has to be smaller than
    // 30,000. Otherwise a buffer sized at sixteen times the file would pass as well.
    ASSERT_GT(frames * 2, 16 * file.size());
    dir.write("quiet.ogg", file);
    host::pcm_format format;
    ASSERT_EQ(Decode_Ogg_File("quiet.ogg", &format), 1);
    EXPECT_EQ(Decode_Buffer.size(), frames * 2);
}

TEST(ogg_decode, samples_become_sixteen_bits_truncated_and_limited)
{
    struct conversion {
        float in;
        int out;
    };
    // The scale is 32767 and the fraction is dropped towards zero: 0.5 gives 16383.5 and so 16383,
    // and -0.5 gives -16383. So -1.0 ends at -32767, and -32768 takes a slightly larger input. The
    // huge values need the limit before the conversion, as a float outside the integer's range has
    // no defined result.
    const conversion table[] = {
        {0.0f, 0},           {0.5f, 16383},   {-0.5f, -16383},   {1.0f, 32767},          {1.5f, 32767},
        {1e30f, 32767},      {-1.0f, -32767}, {-32768.0f / 32767.0f, -32768}, {-1.5f, -32768}, {-1e30f, -32768},
    };
    for (const conversion& c : table) EXPECT_EQ(Pcm_From_Float(c.in), c.out) << c.in;
}

TEST(ogg_decode, a_file_without_an_end_of_stream_page_decodes_to_its_last_page)
{
    scratch_folder dir;
    const std::size_t frames = 5 * 44100;
    std::vector<std::string> pages = ogg_pages(ogg_vorbis(1, 44100, sine(1, 44100, 500, 0.5, frames)));
    // Leaves pages of audio in the stream even after the last two are dropped below.
    ASSERT_GE(pages.size(), 5u);
    // The whole stream with its last page no longer marked as the end.
    std::string unmarked;
    for (std::size_t i = 0; i + 1 < pages.size(); ++i) unmarked += pages[i];
    // Byte 5 of an Ogg page holds its flags, and the bit of value 4 marks the end of the stream.
    unmarked += with_header_type(pages.back(), static_cast<unsigned char>(pages.back()[5] & ~4));
    dir.write("unmarked.ogg", unmarked);
    host::pcm_format format;
    ASSERT_EQ(Decode_Ogg_File("unmarked.ogg", &format), 1);
    // Every page decodes; without the end mark the last block is not cut to the stream's length.
    EXPECT_GE(Decode_Buffer.size(), frames * 2);
    // For 220,500 samples this allows 441,000 to 445,096 bytes.
    EXPECT_LE(Decode_Buffer.size(), (frames + 2048) * 2);

    // Cut after a page in the middle: everything up to that page, nothing after it.
    const std::size_t keep = pages.size() - 2;
    std::string cut;
    for (std::size_t i = 0; i < keep; ++i) cut += pages[i];
    dir.write("cut.ogg", cut);
    ASSERT_EQ(Decode_Ogg_File("cut.ogg", &format), 1);
    // The granule position of a Vorbis page counts the samples finished by its end. In mono, bytes
    // / 2 is that same count, so it can be compared directly, with up to 2048 samples allowed to
    // be missing.
    const std::int64_t granule = page_granule(pages[keep - 1]);
    EXPECT_LE(static_cast<std::int64_t>(Decode_Buffer.size() / 2), granule);
    EXPECT_GE(static_cast<std::int64_t>(Decode_Buffer.size() / 2), granule - 2048);
}

TEST(ogg_decode, bytes_before_the_first_page_are_skipped_within_64_kb)
{
    scratch_folder dir;
    const std::size_t frames = 22050;
    const std::string whole = ogg_vorbis(1, 22050, sine(1, 22050, 300, 0.5, frames));
    // An ID3v2 header (version 3, no flags) with its syncsafe size, then the tag's frames.
    const std::string tag = std::string("ID3\x03\x00\x00\x00\x00\x03\x74", 10) + std::string(500, 'T');
    struct leading {
        const char* what;
        std::string bytes;
        int result;
    };
    // The last two entries lie on either side of the limit of 65,536 bytes.
    const leading cases[] = {
        {"one NUL byte", std::string(1, '\0'), 1},
        {"one junk byte", "x", 1},
        {"a tag", tag, 1},
        {"junk over two blocks", std::string(5000, '\x55'), 1},
        {"60,000 junk bytes", std::string(60000, '\x55'), 1},
        {"70,000 junk bytes", std::string(70000, '\x55'), 0},
    };
    for (const leading& c : cases) {
        dir.write("m.ogg", c.bytes + whole);
        host::pcm_format format;
        EXPECT_EQ(Decode_Ogg_File("m.ogg", &format), c.result) << c.what;
        // A refusal must also empty the buffer; the round before it left a whole decoded piece
        // there.
        EXPECT_EQ(Decode_Buffer.size(), c.result ? frames * 2 : 0) << c.what;
    }
}

TEST(ogg_decode, a_stream_of_more_than_two_channels_is_not_decoded)
{
    scratch_folder dir;
    for (int channels : {3, 6, 8}) {
        dir.write("m.ogg", ogg_vorbis(channels, 22050, sine(channels, 22050, 300, 0.5, 22050)));
        host::pcm_format format;
        // The call reports success and fills in the format, but leaves no samples. That is why the
        // six-channel file in the music tests fails at creating the buffer and not at decoding.
        ASSERT_EQ(Decode_Ogg_File("m.ogg", &format), 1) << channels;
        EXPECT_EQ(format.channels, channels);
        EXPECT_EQ(format.rate, 22050);
        EXPECT_TRUE(Decode_Buffer.empty()) << channels;
    }
}

namespace {

// A damaged file either decodes (1) to less than the whole or is refused (0).
struct damaged_ogg {
    const char* what;
    int result;
    // Receives the intact file and returns the damaged bytes.
    std::string (*make)(const std::string& whole);
};

class ogg_damaged : public ::testing::TestWithParam<damaged_ogg> {};

const std::size_t Whole_Frames = 5 * 44100;

TEST_P(ogg_damaged, gives_what_it_can_with_no_message)
{
    scratch_folder dir;
    const std::string whole = ogg_vorbis(2, 44100, sine(2, 44100, 441, 0.5, Whole_Frames));
    dir.write("bad.ogg", GetParam().make(whole));
    std::filesystem::create_directory(dir.path() / "folder.ogg");
    // Two cases are recognised by their text and use another path; for them the file written above
    // plays no part. Renaming either entry would quietly turn it into a test of an empty file.
    const char* name = std::string(GetParam().what) == "no file"  ? "none.ogg"
                       : std::string(GetParam().what) == "a folder" ? "folder.ogg"
                                                                     : "bad.ogg";
    // Compared again after the decode, so every way out, including the refusals, has to close its
    // file.
    const int streams = host::open_stream_count();
    host::pcm_format format;
    ::testing::internal::CaptureStderr();
    const int result = Decode_Ogg_File(name, &format);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, GetParam().result);
    EXPECT_EQ(said.find("[message box"), std::string::npos) << said;
    EXPECT_EQ(host::open_stream_count(), streams);
    if (result == 1) {
        EXPECT_GT(Decode_Buffer.size(), 0u);
        // The whole piece would be 220,500 * 4 = 882,000 bytes; a damaged one must give less, yet
        // still end on a whole stereo frame.
        EXPECT_LT(Decode_Buffer.size(), Whole_Frames * 4);
        EXPECT_EQ(Decode_Buffer.size() % 4, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    table, ogg_damaged,
    ::testing::Values(
        damaged_ogg{"no file", 0, [](const std::string&) { return std::string(); }},
        damaged_ogg{"a folder", 0, [](const std::string&) { return std::string(); }},
        damaged_ogg{"empty", 0, [](const std::string&) { return std::string(); }},
        damaged_ogg{"a WAVE file", 0, [](const std::string&) { return pcm_wave(1, 16, 8000, dc16(0, 5000)); }},
        damaged_ogg{"inside the first page", 0, [](const std::string& w) { return w.substr(0, 40); }},
        damaged_ogg{"after the first page", 0, [](const std::string& w) { return ogg_pages(w)[0]; }},
        damaged_ogg{"inside the codebooks", 0,
                    [](const std::string& w) { return w.substr(0, ogg_headers(w).size() - 100); }},
        damaged_ogg{"not Vorbis inside", 0,
                    [](const std::string& w) {
                        std::vector<std::string> pages = ogg_pages(w);
                        std::string first = pages[0];
                        // A page header is 27 bytes plus one length byte for this short packet, so
                        // the packet begins at 28.
                        first[28] = 'X'; // the identification packet's type byte
                        return with_header_type(first, static_cast<unsigned char>(first[5])) + pages[1];
                    }},
        damaged_ogg{"inside the audio", 1, [](const std::string& w) { return w.substr(0, w.size() * 3 / 5); }},
        damaged_ogg{"garbage in the audio", 1,
                    [](const std::string& w) {
                        std::string d = w;
                        // Starts seven tenths in, well past the headers, and follows a fixed
                        // pattern, so each run damages the same bytes in the same way.
                        for (std::size_t i = d.size() * 7 / 10; i < d.size() * 7 / 10 + 1000; ++i)
                            d[i] = static_cast<char>(i * 13);
                        return d;
                    }}),
    [](const ::testing::TestParamInfo<damaged_ogg>& info) {
        std::string name = info.param.what;
        // GoogleTest accepts only letters, digits and underscores in these names.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

} // namespace
