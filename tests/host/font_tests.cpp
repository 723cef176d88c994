// This file's literals are the game's CP932 bytes.
#include "host/font.h"

#include "host/gfx/recording.h"
#include "host/text.h"
#include "support/gl_target.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace host;
namespace gfx = host::gfx;

const char* const mincho = "標準明朝";
const char* const p_gothic = "ＭＳ Ｐゴシック";

// Resolves symbolic links before taking the name, so a font path that is a link compares by the
// real file behind it.
std::string file_name(const font& f) { return std::filesystem::canonical(f.file()).filename().string(); }

TEST(font, game_face_names_map_to_the_ipa_faces)
{
    gfx::recording_device dev;
    std::string error;
    auto m = font::create(dev, 20, 900, mincho, &error);
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(file_name(*m), "ipam.ttf");
    auto g = font::create(dev, 12, 400, p_gothic, &error);
    ASSERT_TRUE(g) << error;
    EXPECT_EQ(file_name(*g), "ipagp.ttf");
    EXPECT_EQ(g->height(), 12);
    // Another name still gets a face from fontconfig.
    EXPECT_TRUE(font::create(dev, 16, 400, "No Such Face"));
    // Zero, negative and too large heights must yield no font and an error that mentions the
    // height.
    for (int height : {0, -3, 257}) {
        EXPECT_FALSE(font::create(dev, height, 400, mincho, &error)) << height;
        EXPECT_NE(error.find("height"), std::string::npos);
    }
}

// Tab stops are measured from the left edge passed to layout, not from the screen's, so the checks
// run with the text at 0 and at 37 and must give the same spacing.
TEST(font, tabs_stop_every_eight_average_widths_from_the_left_edge)
{
    gfx::recording_device dev;
    auto f = font::create(dev, 28, 900, mincho);
    ASSERT_TRUE(f);
    for (int left : {0, 37}) {
        // The width of one stop is taken from the layout itself. Tabs get no glyph, so the A is
        // glyph 0 although it is the second character.
        const int tab = f->layout("\tA", left, 5).at(0).x - left;
        ASSERT_GT(tab, 28) << "eight average widths";
        EXPECT_EQ(f->layout("\t\tA", left, 5).at(0).x, left + 2 * tab);
        EXPECT_EQ(f->layout("i\tA", left, 5).at(1).x, left + tab) << "a narrow label still stops at the first tab";
        // The rows of the options screen: the value starts at the first stop past the label.
        for (const char* row : {"難易度\t\t普通", "ラウンド数\t\t3", "対戦時の台詞の有無\t有り", "ゲームスピード\t100％"}) {
            const std::vector<font::placed_glyph> g = f->layout(row, left, 5);
            const std::string text = row;
            // Searching bytes is sound in CP932: the second byte of a double-byte character is
            // 0x40 or higher, so it cannot be mistaken for a tab.
            const std::size_t first_tab = text.find('\t');
            const int tabs = int(std::count(text.begin(), text.end(), '\t'));
            // The glyph after the tabs is the first one of the value.
            const font::placed_glyph* label_end = nullptr;
            const font::placed_glyph* value = nullptr;
            std::size_t label_chars = 0;
            // Glyphs are indexed by character while the text is indexed by byte, so the label is
            // walked one character at a time. A label of three kanji is six bytes but gives
            // label_chars 3, which puts its last glyph at index 2 and the value at index 3.
            for (std::size_t i = 0; i < first_tab;) {
                i += std::size_t(cp932_char_length(static_cast<unsigned char>(text[i])));
                ++label_chars;
            }
            label_end = &g.at(label_chars - 1);
            value = &g.at(label_chars);
            const int label_right = label_end->x + label_end->advance - left;
            // The division counts the stops the label has already passed and each tab adds one.
            // With a stop of 112, a label 84 wide and two tabs give (0 + 2) * 112 = 224, and one
            // 252 wide with a single tab gives (2 + 1) * 112 = 336. A label that ends exactly on a
            // stop moves on to the next.
            EXPECT_EQ(value->x, left + (label_right / tab + tabs) * tab) << row;
            EXPECT_EQ(value->y, 5);
        }
    }
}

TEST(font, line_breaks_start_each_line_at_the_left_edge)
{
    gfx::recording_device dev;
    auto f = font::create(dev, 16, 400, p_gothic);
    ASSERT_TRUE(f);
    // The text holds the three forms of line break, LF, CR LF and a lone CR, and each must count
    // as one break. Five characters remain visible.
    const std::vector<font::placed_glyph> g = f->layout("あい\nう\r\nえ\rお", 10, 20);
    ASSERT_EQ(g.size(), 5u) << "breaks get no glyph";
    EXPECT_EQ(g[0].code, U'あ');
    EXPECT_EQ(g[1].x, 10 + g[0].advance);
    EXPECT_EQ(g[1].y, 20);
    // Each line is one font height lower: 20 + 16 = 36, then 52 and 68.
    const int expected[][2] = {{10, 36}, {10, 52}, {10, 68}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(g[std::size_t(i + 2)].x, expected[i][0]) << i;
        EXPECT_EQ(g[std::size_t(i + 2)].y, expected[i][1]) << i;
    }
    // Candidate lines end in "\r\n": the next one starts one line lower.
    const std::vector<font::placed_glyph> c = f->layout(" 1:候補\r\n 2:語\r\n", 2, 320);
    // The first line has five glyphs with its leading space and the second has four. Glyph 5 is
    // therefore the space that opens the second line, at 320 + 16.
    ASSERT_EQ(c.size(), 9u);
    EXPECT_EQ(c[5].x, 2);
    EXPECT_EQ(c[5].y, 336);
}

// An off-screen target with a sprite on it. The sprite is declared after the target and so is
// destroyed before the device it was made from. It stays null when there is no device, so a test
// must check gl.dev before calling draw.
struct screen {
    gl_test::gl_target gl{320, 120};
    std::unique_ptr<sprite> s;

    screen()
    {
        if (gl.dev) s = std::make_unique<sprite>(*gl.dev);
    }

    // Clears to black before drawing, so any lit pixel in the returned image comes from this text
    // and not from an earlier call.
    gfx::image draw(font& f, const char* text, int x, int y, gfx::argb colour, const mat4& transform = identity())
    {
        gfx::device& dev = *gl.dev;
        dev.clear(gfx::clear_flag::target | gfx::clear_flag::zbuffer, 0xFF000000, 1.0f, 0);
        dev.begin_scene();
        s->set_transform(transform);
        s->begin(true);
        f.draw(*s, text, x, y, colour);
        s->end();
        dev.end_scene();
        return dev.read_pixels();
    }
};

// The threshold ignores the faint pixels of smoothed glyph edges, and testing the channels
// separately lets coloured text count too.
bool lit(gfx::argb c) { return gl_test::red(c) > 96 || gl_test::green(c) > 96 || gl_test::blue(c) > 96; }

// Starts inside out, so the first lit pixel sets all four sides. Right and bottom lie one past the
// last lit pixel, and a count of 0 marks an empty box whose sides mean nothing.
struct box {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1, count = 0;
};

// A negative x1 or y1 stands for the image's own edge. The region is clipped to the image, so a
// glyph cell that hangs over the border can be passed as it is.
box lit_box(const gfx::image& img, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1)
{
    if (x1 < 0) x1 = img.width;
    if (y1 < 0) y1 = img.height;
    box b;
    for (int y = std::max(0, y0); y < std::min(y1, img.height); ++y)
        for (int x = std::max(0, x0); x < std::min(x1, img.width); ++x)
            if (lit(img.at(x, y))) {
                b.left = std::min(b.left, x);
                b.top = std::min(b.top, y);
                b.right = std::max(b.right, x + 1);
                b.bottom = std::max(b.bottom, y + 1);
                ++b.count;
            }
    return b;
}

TEST(font, japanese_texts_of_the_game_draw_every_glyph_in_its_cell)
{
    screen sc;
    ASSERT_TRUE(sc.gl.dev) << sc.gl.error;
    struct row {
        const char* text;
        int height;
    };
    const row rows[] = {
        {"メッシュ読み込み中", 14}, {"テクスチャ読み込み中", 14}, {"サウンド読み込み中", 14},
        {"Now Loading", 20},       {"難易度\t\t普通", 28},       {"ＡorＤ　横回転", 18},
        {"マテリアル番号12", 20},  {"IME ON", 12},             {" 1:候補\r\n 2:語句", 16},
        {"＿", 16},
    };
    for (const row& r : rows) {
        auto f = font::create(*sc.gl.dev, r.height, 900, mincho);
        ASSERT_TRUE(f);
        const gfx::image img = sc.draw(*f, r.text, 6, 8, 0xFFFFFFFF);
        const std::vector<font::placed_glyph> cells = f->layout(r.text, 6, 8);
        int right = 0, bottom = 0;
        for (const font::placed_glyph& g : cells) {
            right = std::max(right, g.x + g.advance);
            bottom = std::max(bottom, g.y + r.height);
            // The half-width and the full-width space have a cell but no ink.
            if (g.code == U' ' || g.code == U'　') continue;
            EXPECT_GT(lit_box(img, g.x, g.y, g.x + g.advance, g.y + r.height).count, 0)
                << r.text << ": glyph U+" << std::hex << unsigned(g.code);
        }
        // Nothing outside the cells but a pixel of overhang.
        const box all = lit_box(img);
        // The text starts at (6, 8), so one pixel of overhang allows 5 here and 7 at the top.
        EXPECT_GE(all.left, 5) << r.text;
        EXPECT_GE(all.top, 7) << r.text;
        EXPECT_LE(all.right, right + 1) << r.text;
        EXPECT_LE(all.bottom, bottom + 1) << r.text;
    }
}

TEST(font, glyphs_beyond_one_atlas_page_all_draw)
{
    screen sc;
    ASSERT_TRUE(sc.gl.dev) << sc.gl.error;
    auto f = font::create(*sc.gl.dev, 49, 900, mincho);
    ASSERT_TRUE(f);
    // 240 different kanji at the largest height fill more than one 512 x 512 page.
    std::vector<std::string> lines;
    std::u32string line;
    // Walks up from U+4E00, where the common kanji block begins, and skips characters that CP932
    // cannot encode, because the font takes its text in that encoding. Six to a line and 40 lines
    // make the 240.
    for (char32_t c = 0x4E00; lines.size() < 40; ++c) {
        bool ok = false;
        host::utf32_to_cp932(std::u32string(1, c), &ok);
        if (!ok) continue;
        line += c;
        if (line.size() == 6) {
            lines.push_back(host::utf32_to_cp932(line));
            line.clear();
        }
    }
    lines.push_back(lines.front()); // the first page still serves after later ones were added
    for (const std::string& text : lines) {
        const gfx::image img = sc.draw(*f, text.c_str(), 2, 2, 0xFFFFFFFF);
        for (const font::placed_glyph& g : f->layout(text, 2, 2))
            EXPECT_GT(lit_box(img, g.x, g.y, g.x + g.advance, g.y + 49).count, 40) << "U+" << std::hex << unsigned(g.code);
        // Stops after the first bad line, since a broken page would otherwise report a failure for
        // many glyphs.
        if (HasFailure()) return;
    }
}

TEST(font, colour_weight_and_sprite_transform_apply)
{
    screen sc;
    ASSERT_TRUE(sc.gl.dev) << sc.gl.error;
    auto regular = font::create(*sc.gl.dev, 20, 400, mincho);
    auto black = font::create(*sc.gl.dev, 20, 900, mincho);
    ASSERT_TRUE(regular && black);
    const char* text = "横回転";

    const gfx::image red = sc.draw(*black, text, 4, 4, 0xFFFF0000);
    const box b = lit_box(red);
    // Without ink the box would be empty and the loops below would pass without checking a pixel.
    ASSERT_GT(b.count, 20);
    for (int y = b.top; y < b.bottom; ++y)
        for (int x = b.left; x < b.right; ++x) {
            // The colour is 0xAARRGGBB, so the low 16 bits are green and blue. Both must stay 0 in
            // red text, smoothed edges included.
            EXPECT_EQ(red.at(x, y) & 0xFFFF, 0u) << x << "," << y;
            if (HasFailure()) return;
        }

    EXPECT_GT(b.count, lit_box(sc.draw(*regular, text, 4, 4, 0xFFFFFFFF)).count) << "weight 900 is heavier";

    // Doubled by the transform, as texts above 49 pixels are drawn: position and size scale.
    const box twice = lit_box(sc.draw(*black, text, 4, 4, 0xFFFFFFFF, scaling(2, 2, 0)));
    // The text origin is scaled along with the glyphs, so the left edge doubles too. Edges may
    // shift a little when smoothed pixels cross the threshold, and a width or height gets a wider
    // tolerance because it depends on two edges.
    EXPECT_NEAR(twice.left, 2 * b.left, 2);
    EXPECT_NEAR(twice.top, 2 * b.top, 2);
    EXPECT_NEAR(twice.right - twice.left, 2 * (b.right - b.left), 3);
    EXPECT_NEAR(twice.bottom - twice.top, 2 * (b.bottom - b.top), 3);
}

} // namespace
