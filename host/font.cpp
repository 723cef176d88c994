/*
 * Turns text into textured quads. Creating a font picks an installed face and scales it to the
 * cell height; layout decodes the text and gives each character a position, and draw sends the
 * results to a sprite. A glyph is rasterised the first time its character is measured and stays
 * cached in atlas pages shared by the whole font. Measuring changes only a page's memory copy, so
 * draw uploads changed pages before it queues quads.
 */
#include "host/font.h"

#include "host/text.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <memory>
#include <type_traits>
#include <unordered_map>

namespace host {

namespace {

constexpr int page_size = 512;
constexpr int padding = 1; // transparent texels around each glyph, so filtering never reaches a neighbour

// Face names the game asks for, and the installed faces that stand in for them.
struct face_alias {
    const char* name; // UTF-8
    const char* family;
};
constexpr face_alias face_aliases[] = {
    {"標準明朝", "IPAMincho"},
    {"ＭＳ Ｐゴシック", "IPAPGothic"},
};

struct ft_library_deleter {
    void operator()(FT_Library l) const { FT_Done_FreeType(l); }
};
struct ft_face_deleter {
    void operator()(FT_Face f) const { FT_Done_Face(f); }
};
struct fc_pattern_deleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using library_ptr = std::unique_ptr<std::remove_pointer_t<FT_Library>, ft_library_deleter>;
using face_ptr = std::unique_ptr<std::remove_pointer_t<FT_Face>, ft_face_deleter>;
using pattern_ptr = std::unique_ptr<FcPattern, fc_pattern_deleter>;

// The file and face index fontconfig offers for a family and weight, preferring Japanese coverage.
bool match_face(const std::string& family, int weight, std::string& file, int& index)
{
    if (!FcInit()) return false;
    pattern_ptr pattern(FcPatternCreate());
    if (!pattern) return false;
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    // FcFontMatch expects both substitutions to have been applied to the pattern. It returns the
    // closest installed face, so an unknown family usually yields a substitute, not a failure.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    pattern_ptr match(FcFontMatch(nullptr, pattern.get(), &result));
    FcChar8* path = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &path) != FcResultMatch || !path) return false;
    // The path belongs to match, so it is copied before the pattern is destroyed on return.
    file = reinterpret_cast<const char*>(path);
    if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    return true;
}

} // namespace

struct font::impl {
    struct glyph {
        int page = -1;      // -1: nothing to draw (space, or no outline)
        rect texels;
        int left = 0, top = 0; // bitmap offset from the cell's top-left corner
        int advance = 0;
    };
    // The memory copy starts zeroed, so texels no glyph covers, padding included, stay
    // transparent. x and y mark where the next glyph goes; shelf is the height of the tallest
    // glyph in the current row.
    struct page {
        std::vector<std::uint8_t> rgba = std::vector<std::uint8_t>(std::size_t(page_size) * page_size * 4);
        std::unique_ptr<gfx::texture> texture;
        int x = padding, y = padding, shelf = 0;
        bool dirty = false;
    };

    gfx::device& dev;
    // Declared before face so that destruction, which runs in reverse order, releases the face
    // while its library still exists.
    library_ptr library;
    face_ptr face;
    std::string file;
    int height = 0, ascent = 0, tab = 1;
    bool embolden = false;
    std::unordered_map<char32_t, glyph> glyphs;
    std::vector<page> pages;

    explicit impl(gfx::device& d) : dev(d) {}

    // Glyphs that fail to load are cached too and not tried again. References into the map survive
    // later insertions, so the result stays valid as more characters are added.
    const glyph& get(char32_t code)
    {
        auto it = glyphs.find(code);
        if (it != glyphs.end()) return it->second;
        return glyphs.emplace(code, rasterise(code)).first->second;
    }

    glyph rasterise(char32_t code)
    {
        glyph g;
        FT_GlyphSlot slot = face->glyph;
        // A character the face lacks has index 0, which loads the face's missing-glyph shape.
        // Embedded bitmaps are skipped so that scaling and emboldening work on outlines.
        if (FT_Load_Glyph(face.get(), FT_Get_Char_Index(face.get(), code), FT_LOAD_NO_BITMAP) != 0) return g;
        if (embolden) FT_GlyphSlot_Embolden(slot);
        // Read after emboldening, which can widen the advance. The value is in 1/64 pixel and
        // rounds to nearest: 672 (10.5 pixels) gives 704 >> 6 = 11.
        g.advance = int((slot->advance.x + 32) >> 6);
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return g;
        const FT_Bitmap& bm = slot->bitmap;
        const int w = int(bm.width), h = int(bm.rows);
        // Blank or oversized glyphs keep their advance but no page, so they take up space without
        // being drawn. The size limit also guarantees that a fresh page can hold whatever reaches
        // place.
        if (w == 0 || h == 0 || w + 2 * padding > page_size || h + 2 * padding > page_size) return g;
        if (bm.pixel_mode != FT_PIXEL_MODE_GRAY) return g;
        page& p = place(w, h);
        for (int row = 0; row < h; ++row) {
            const std::uint8_t* src = bm.buffer + std::ptrdiff_t(row) * bm.pitch;
            std::uint8_t* dst = &p.rgba[(std::size_t(p.y + row) * page_size + std::size_t(p.x)) * 4];
            for (int col = 0; col < w; ++col, dst += 4) {
                // White with the coverage in alpha, so the tint given to draw decides the text
                // colour.
                dst[0] = dst[1] = dst[2] = 255;
                dst[3] = src[col];
            }
        }
        // Kept as an index because the pages move in memory when the vector grows.
        g.page = int(&p - pages.data());
        g.texels = {p.x, p.y, p.x + w, p.y + h};
        g.left = slot->bitmap_left;
        // bitmap_top counts upwards from the baseline, top downwards from the cell's upper edge:
        // ascent 20 and bitmap_top 15 give 5.
        g.top = ascent - slot->bitmap_top;
        p.x += w + padding;
        p.shelf = std::max(p.shelf, h);
        p.dirty = true;
        return g;
    }

    // The page with room for a w x h glyph at its (x, y): shelves left to right, top to bottom.
    page& place(int w, int h)
    {
        if (!pages.empty()) {
            page& p = pages.back();
            // A glyph 22 wide at x 490 would need 513 texels, so it starts a new row. From y 1
            // with a shelf of 24 that row begins at 26, leaving one blank line between.
            if (p.x + w + padding > page_size) {
                p.x = padding;
                p.y += p.shelf + padding;
                p.shelf = 0;
            }
            if (p.y + h + padding <= page_size) return p;
        }
        // Only the last page is ever tried, so space left on earlier pages stays unused.
        page& p = pages.emplace_back();
        p.texture = dev.create_texture(page_size, page_size, 1, gfx::format::a8r8g8b8);
        return p;
    }

    void upload()
    {
        for (page& p : pages) {
            if (!p.dirty) continue;
            if (p.texture) p.texture->write_rgba(0, p.rgba.data());
            p.dirty = false;
        }
    }
};

font::font(std::unique_ptr<impl> p) : impl_(std::move(p)) {}
// Defined here because destroying the unique_ptr needs the complete impl type.
font::~font() = default;

std::unique_ptr<font> font::create(gfx::device& dev, int height, int weight, std::string_view face_cp932,
                                   std::string* error)
{
    auto fail = [&](std::string message) {
        if (error) *error = std::move(message);
        return nullptr;
    };
    if (height < 1 || height > 256) return fail("font height " + std::to_string(height) + " is not in 1..256");
    weight = std::clamp(weight, 100, 900);
    std::string family = cp932_to_utf8(face_cp932);
    for (const face_alias& a : face_aliases)
        if (family == a.name) family = a.family;

    auto p = std::make_unique<impl>(dev);
    int index = 0;
    if (!match_face(family, weight, p->file, index)) return fail("fontconfig has no face for '" + family + "'");
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return fail("FreeType cannot start");
    // Owned at once, so every later failure return releases it.
    p->library.reset(library);
    FT_Face face = nullptr;
    if (FT_New_Face(library, p->file.c_str(), index, &face) != 0) return fail("FreeType cannot open " + p->file);
    p->face.reset(face);
    if (!FT_IS_SCALABLE(face)) return fail(p->file + " has no outlines");

    // The cell (ascent plus descent) is the requested height, as the Windows metrics of the face
    // define it; the em size follows from that.
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // FreeType gives the descender as negative below the baseline while usWinDescent is positive,
    // hence the sign change. An OS/2 version of 0xFFFF marks a face without that table.
    double ascender = face->ascender, descender = -face->descender;
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        ascender = os2->usWinAscent;
        descender = os2->usWinDescent;
    }
    const double cell = ascender + descender > 0 ? ascender + descender : face->units_per_EM;
    // With 1000 units per em, ascender 1000 and descender 200, a height of 24 gives an em of 24 *
    // 1000 / 1200 = 20 pixels, and an ascent of 20.
    const double em_pixels = height * double(face->units_per_EM) / cell;
    // At 72 dpi one point is one pixel, and the size is passed in 1/64 units: 20 pixels become
    // 1280.
    if (FT_Set_Char_Size(face, 0, FT_F26Dot6(std::lround(em_pixels * 64)), 72, 72) != 0)
        return fail(p->file + " cannot be scaled to " + std::to_string(height) + " pixels");
    p->height = height;
    p->ascent = int(std::lround(height * ascender / cell));
    const double average = os2 && os2->version != 0xFFFF && os2->xAvgCharWidth > 0
                               ? os2->xAvgCharWidth * em_pixels / face->units_per_EM
                               : height / 2.0;
    // An average width of 500 units in that example is 10 pixels, so stops lie 80 apart. The
    // minimum of 1 keeps layout from dividing by zero.
    p->tab = std::max(1, 8 * int(std::lround(average)));
    const int face_weight = os2 && os2->version != 0xFFFF ? os2->usWeightClass : (face->style_flags & FT_STYLE_FLAG_BOLD ? 700 : 400);
    p->embolden = weight >= 600 && face_weight < 600;
    return std::unique_ptr<font>(new font(std::move(p)));
}

int font::height() const { return impl_->height; }

const std::string& font::file() const { return impl_->file; }

std::vector<font::placed_glyph> font::layout(std::string_view cp932, int left, int top) const
{
    std::vector<placed_glyph> out;
    const std::u32string text = cp932_to_utf32(cp932);
    int x = left, y = top;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        // Skipping the "\r" of a pair leaves the "\n" to advance the line just once.
        if (c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') continue;
        if (c == U'\n' || c == U'\r') {
            x = left;
            y += impl_->height;
        } else if (c == U'\t') {
            // With left 10 and stops 80 apart, x 95 moves to 10 + (85 / 80 + 1) * 80 = 170. An x
            // already on a stop moves on to the next one.
            x = left + ((x - left) / impl_->tab + 1) * impl_->tab;
        } else {
            const int advance = impl_->get(c).advance;
            out.push_back({c, x, y, advance});
            x += advance;
        }
    }
    return out;
}

void font::draw(sprite& s, std::string_view cp932, int left, int top, gfx::argb colour)
{
    const std::vector<placed_glyph> places = layout(cp932, left, top);
    // Must follow layout, which may rasterise new glyphs. The loop below then finds every
    // character in the cache, so no page changes after its upload.
    impl_->upload();
    for (const placed_glyph& p : places) {
        const impl::glyph& g = impl_->get(p.code);
        if (g.page < 0) continue;
        gfx::texture* t = impl_->pages[std::size_t(g.page)].texture.get();
        s.draw(t, g.texels, {0, 0, 0}, {float(p.x + g.left), float(p.y + g.top), 0}, colour);
    }
}

} // namespace host
