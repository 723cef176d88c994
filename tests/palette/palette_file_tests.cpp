// "Char.pcf" as SAVE writes it and the model loader reads it back, and damaged ones.
#include "palette_fixtures.h"

#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

using namespace palette_test;

namespace {

int Line_Count(const std::string& text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Reloads the shown variant, as LOAD of the same list entry does.
void Reload()
{
    Editor_Loaded = 0;
    Frame();
}

} // namespace

TEST(palette_file, save_then_load_gives_back_the_same_file_byte_for_byte)
{
    Editor_Folder folder;
    folder.Copy(7, Base);
    Reset_Editor(7);
    Frame();
    Char_Model& model = Model();
    ASSERT_GT(model.Material_Count, 2u);
    // Values that six decimals cannot hold exactly, large ones, negative ones and every field.
    for (std::uint32_t m = 0; m < model.Material_Count; ++m) {
        Char_Material& c = model.Materials[m];
        float* fields[17] = {&c.Diffuse[0], &c.Diffuse[1], &c.Diffuse[2], &c.Diffuse[3], &c.Ambient[0],
                             &c.Ambient[1], &c.Ambient[2], &c.Ambient[3], &c.Specular[0], &c.Specular[1],
                             &c.Specular[2], &c.Specular[3], &c.Emissive[0], &c.Emissive[1], &c.Emissive[2],
                             &c.Emissive[3], &c.Power};
        for (int f = 0; f < 17; ++f) *fields[f] = (static_cast<float>(m * 17 + f) - 40.0f) / 3.0f + 0.0000004f * f;
    }
    model.Materials[0].Power = 12345.678f;
    ASSERT_EQ(Palette_Dlg_Proc(Dlg_Command, Id_Save), 1);
    const std::string saved = folder.Pcf(7, Base);
    ASSERT_EQ(Line_Count(saved), static_cast<int>(model.Material_Count));
    EXPECT_EQ(saved.find('\r'), std::string::npos) << "lines end with a line feed alone";

    Log_Capture log;
    Reload();
    EXPECT_EQ(log.count("pcf_Load\n"), 1);
    // The loaded colours are the saved ones to six decimals.
    std::istringstream lines(saved);
    const std::vector<Char_Material> loaded = Current_Materials();
    ASSERT_EQ(loaded.size(), static_cast<std::size_t>(Line_Count(saved)));
    for (const Char_Material& c : loaded) {
        float file_order[17];
        for (float& v : file_order) lines >> v;
        const float ours[17] = {c.Diffuse[0], c.Diffuse[1], c.Diffuse[2], c.Diffuse[3], c.Emissive[0],
                                c.Emissive[1], c.Emissive[2], c.Emissive[3], c.Ambient[0], c.Ambient[1],
                                c.Ambient[2], c.Ambient[3], c.Specular[0], c.Specular[1], c.Specular[2],
                                c.Specular[3], c.Power};
        for (int f = 0; f < 17; ++f) EXPECT_EQ(ours[f], file_order[f]) << "field " << f;
    }
    ASSERT_EQ(Palette_Dlg_Proc(Dlg_Command, Id_Save), 1);
    EXPECT_EQ(folder.Pcf(7, Base), saved);
}

namespace {

struct Damaged_Case {
    const char* name;
    std::string text;
    // Diffuse R, G, B and Power of materials 0 and 1 after the load.
    float first[4];
    float second[4];
};

std::string Repeat(const std::string& line, int n)
{
    std::string all;
    for (int i = 0; i < n; ++i) all += line;
    return all;
}

const std::string Ones = "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n";

} // namespace

// The loader checks nothing: what the numbers read give, from the material where they stop on every
// material is black. The editor takes whatever loaded without a fault of its own.
TEST(palette_file, damaged_char_pcf_files_load_as_far_as_they_read)
{
    const Damaged_Case cases[] = {
        {"empty", "", {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"one line for many materials", Ones, {1, 1, 1, 1}, {0, 0, 0, 0}},
        {"words", "red green blue\n", {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"a short line", "0.5 0.25\n" + Ones, {0.5f, 0.25f, 1, 1}, {1, 1, 0, 0}},
        {"commas", "0.5,0.25,1\n" + Ones, {0.5f, 0, 0, 0}, {0, 0, 0, 0}},
        {"more lines than materials", Repeat(Ones, 80), {1, 1, 1, 1}, {1, 1, 1, 1}},
        {"binary", std::string("\x00\xff\x7f\x80\x01", 5) + Ones, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"carriage returns", Repeat("0.25 0.5 0.75 1 0 0 0 1 0 0 0 1 0 0 0 1 7\r\n", 60), {0.25f, 0.5f, 0.75f, 7},
         {0.25f, 0.5f, 0.75f, 7}},
    };
    for (const Damaged_Case& c : cases) {
        Editor_Folder folder;
        folder.Copy(7, Base);
        folder.Write_Pcf(7, Base, c.text);
        Reset_Editor(7);
        Frame();
        const std::vector<Char_Material> m = Current_Materials();
        ASSERT_GE(m.size(), 2u) << c.name;
        const float got[2][4] = {{m[0].Diffuse[0], m[0].Diffuse[1], m[0].Diffuse[2], m[0].Power},
                                 {m[1].Diffuse[0], m[1].Diffuse[1], m[1].Diffuse[2], m[1].Power}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(got[0][i], c.first[i]) << c.name << ", material 0, value " << i;
            EXPECT_EQ(got[1][i], c.second[i]) << c.name << ", material 1, value " << i;
        }
        // The snapshots hold what loaded; the dialog shows it.
        ASSERT_EQ(Snap_Diffuse.size(), m.size()) << c.name;
        EXPECT_EQ(Snap_Diffuse[0][0], c.first[0]) << c.name;
        EXPECT_EQ(Editor_Dialog.Slider[0], static_cast<int>(c.first[0] * 255)) << c.name;
    }
}

// Numbers far outside 0..1 (or none at all) show at the ends of what the fields and sliders hold,
// instead of an undefined conversion.
TEST(palette_file, colours_out_of_every_range_show_at_the_ends)
{
    Editor_Folder folder;
    folder.Copy(7, Base);
    folder.Write_Pcf(7, Base, "1e39 -1e39 nan 1 3 -2 inf 1 2 0.5 -0.5 1 0 0 0 1 1e30\n");
    Reset_Editor(7);
    Frame();
    const Char_Material& m = Model().Materials[0];
    ASSERT_TRUE(std::isinf(m.Diffuse[0]));
    ASSERT_TRUE(std::isnan(m.Diffuse[2]));
    EXPECT_STREQ(Editor_Dialog.Value_Text[0], "2147483647");
    EXPECT_STREQ(Editor_Dialog.Value_Text[1], "-2147483648");
    EXPECT_STREQ(Editor_Dialog.Value_Text[2], "0");
    EXPECT_EQ(Editor_Dialog.Slider[0], 255);
    EXPECT_EQ(Editor_Dialog.Slider[1], 0);
    EXPECT_EQ(Editor_Dialog.Slider[2], 0);
    // Ambient, from the file's third group: 2, 0.5, -0.5.
    ASSERT_EQ(Palette_Dlg_Proc(Dlg_Command, Id_Component_Down), 1);
    EXPECT_EQ(Editor_Dialog.Slider[0], 255);
    EXPECT_EQ(Editor_Dialog.Slider[1], 127);
    EXPECT_EQ(Editor_Dialog.Slider[2], 0);
    Frame();
    EXPECT_STREQ(Editor_Dialog.Value_Text[0], "510");
    EXPECT_STREQ(Editor_Dialog.Value_Text[2], "-127");
    EXPECT_EQ(Channel_Value(1e30f), INT_MAX);
    EXPECT_EQ(Channel_Value(-1e30f), INT_MIN);
    EXPECT_EQ(Channel_Value(std::nanf("")), 0);
    EXPECT_EQ(Channel_Value(0.999f), 254);
}
