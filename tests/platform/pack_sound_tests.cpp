// The default pack's sound, read the way the game reads it.
#include "platform/platform.h"
#include "platform/sound_fixtures.h"
#include "platform/sound_internal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {

// The names the start-up loader asks for, as it writes them (two hold a doubled backslash).
const char* const Effect_Names[] = {
    "Sozai\\Se\\swing06.wav",     "Sozai\\Se\\pako.wav",        "Sozai\\Se\\swing40_d.wav",   "Sozai\\Se\\boo.wav",
    "Sozai\\Se\\gd.wav",          "Sozai\\Se\\freeze07.wav",    "Sozai\\Se\\J_Dash.wav",      "Sozai\\Se\\gashi.wav",
    "Sozai\\Se\\Kinn.wav",        "Sozai\\Se\\dan.wav",         "Sozai\\Se\\J_K.wav",         "Sozai\\Se\\kan2.wav",
    "Sozai\\Se\\\\metal40_a.wav", "Sozai\\Se\\Bom.wav",         "Sozai\\Se\\bon_Max.wav",     "Sozai\\Se\\bom28_a.wav",
    "Sozai\\Se\\bom26_b.wav",     "Sozai\\Se\\Bu.wav",          "Sozai\\Se\\hit43_a.wav",     "Sozai\\Se\\gun24.wav",
    "Sozai\\Se\\metal40_a.wav",   "Sozai\\Se\\on12.wav",        "Sozai\\Se\\step10_b.wav",    "Sozai\\Se\\hit81.wav",
    "Sozai\\Se\\voice032_c.wav",  "Sozai\\Se\\bom13.wav",       "Sozai\\Se\\chari16.wav",     "Sozai\\Se\\metal34_a.wav",
    "Sozai\\Se\\hit76_a.wav",     "Sozai\\Se\\hit76_b.wav",     "Sozai\\Se\\g_01.wav",        "Sozai\\Se\\mizu04.wav",
    "Sozai\\Se\\crash10.wav",     "Sozai\\Se\\freeze10.wav",    "Sozai\\Se\\\\wa.wav",        "Sozai\\Se\\hit_s15b.wav",
    "Sozai\\Se\\ShoosA@11_1.wav", "Sozai\\Se\\ShoosA@11_2.wav", "Sozai\\Se\\push30.wav",      "Sozai\\Se\\step03.wav",
    "Sozai\\Se\\swing27.wav",     "Sozai\\Se\\metal22.wav",     "Sozai\\Se\\step07.wav",      "Sozai\\Se\\fm007.wav",
    "Sozai\\Se\\crash09_b.wav",   "Sozai\\Se\\po.wav",          "Sozai\\Se\\pyoro45_b.wav",   "Sozai\\Se\\puu79_a.wav",
    "Sozai\\Se\\gun10.wav",       "Sozai\\Se\\gun11.wav",       "Sozai\\Se\\hit59_a.wav",     "Sozai\\Se\\new_0.wav",
};

// The fight music of character c: characters sharing a piece use the lowest one's number.
std::string fight_music(int c)
{
    // The folder follows from the piece, not from the character: 39 plays piece 22, and 22 % 7 + 1
    // = 2 gives Set2\Fight_22.ogg. Piece 5 is padded to two digits, Set6\Fight_05.ogg.
    const int piece = c == 37 ? 6 : c == 39 ? 22 : c == 40 ? 28 : c == 38 || c == 43 ? 33 : c;
    char name[64];
    std::snprintf(name, sizeof name, "Sozai\\Sound\\Set%d\\Fight_%02d.ogg", piece % 7 + 1, piece);
    return name;
}

class pack_sound : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The sound names are relative to the game's folder. The working directory belongs to the
        // whole process, so it is kept here and put back in TearDown for the tests that follow.
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(ZORTEKA_GAME_DIR);
    }
    void TearDown() override { std::filesystem::current_path(previous_); }

private:
    std::filesystem::path previous_;
};

} // namespace

TEST_F(pack_sound, every_sound_effect_the_loader_names_is_a_pcm_wave_file)
{
    // Catches a name lost from or added to the table by accident, which the loop alone would not
    // notice.
    ASSERT_EQ(std::size(Effect_Names), 52u);
    for (const char* name : Effect_Names) {
        Wave_File wave;
        ASSERT_EQ(Wave_File_Open(&wave, name, nullptr, Wave_Mode_Read), Wave_Ok) << name;
        host::pcm_format format;
        // Opening proves only that the file is a WAVE; this also requires a format the sound code
        // can play as plain PCM.
        EXPECT_TRUE(Wave_Pcm_Format(wave.Format, &format)) << name;
        EXPECT_GT(Wave_File_Get_Size(&wave), 1000u) << name;
    }
}

TEST_F(pack_sound, every_piece_of_music_decodes_and_loops_without_a_seam)
{
    std::vector<std::string> names = {"Sozai\\Sound\\Select.ogg"};
    for (int c = 0; c < 45; ++c)
        if (c != 35) names.push_back(fight_music(c));
    // std::unique removes only neighbouring duplicates, so the names must be sorted first.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    ASSERT_EQ(names.size(), 40u); // 39 fight pieces and the select music
    for (const std::string& name : names) {
        host::pcm_format format;
        ASSERT_EQ(Decode_Ogg_File(name.c_str(), &format), 1) << name;
        EXPECT_EQ(format.channels, 2);
        EXPECT_EQ(format.rate, 44100);
        // Four bytes a frame, for two channels of 16 bits; the limits below are 3 and 10 seconds.
        const std::size_t frames = Decode_Buffer.size() / 4;
        EXPECT_GT(frames, 3u * 44100) << name;
        EXPECT_LT(frames, 10u * 44100) << name;
        // The step from the last frame back to the first is as small as nine in ten steps inside the piece.
        const auto* s = reinterpret_cast<const std::int16_t*>(Decode_Buffer.data());
        std::vector<int> steps;
        // Even indices are the left channel, so this measures the jump between neighbouring left
        // samples.
        for (std::size_t i = 1; i < frames; ++i) steps.push_back(std::abs(s[2 * i] - s[2 * i - 2]));
        // Puts the value that nine tenths of the steps do not exceed at its sorted place, without
        // sorting the rest. A click at the loop point would show up as a jump larger than that.
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 9 / 10, steps.end());
        EXPECT_LE(std::abs(s[0] - s[2 * (frames - 1)]), steps[steps.size() * 9 / 10]) << name;
    }
}

TEST_F(pack_sound, all_of_the_sound_stays_under_8_mb)
{
    // Walks the folders themselves, so files that no loader names count towards the 8,388,608
    // bytes too.
    std::uintmax_t bytes = 0;
    for (const char* folder : {"Sozai/Se", "Sozai/Sound"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.is_regular_file()) bytes += entry.file_size();
    EXPECT_LT(bytes, 8u * 1024 * 1024);
}
