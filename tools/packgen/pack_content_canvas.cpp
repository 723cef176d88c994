// The RGBA canvas, its bitmap font, the PNG encoder and the scrambled-file writer.
#include "tools/packgen/pack_content.h"

#include "content/content.h"
#include "tools/packgen/packgen.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

namespace packgen {
namespace {

// Draws pictures in memory as 32-bit colours, alpha in the top byte, then red, green and blue, and
// turns them into scrambled PNG files. The drawing methods share one row-major pixel array, and
// the order of calls matters because later shapes land on earlier ones: set and fill overwrite,
// glow adds light, and the other shapes and the text composite through blend. Pixels outside the
// canvas are skipped, so shapes may hang over its edges. For output, write_image adjusts a copy,
// encode_png compresses it into a string, and write_stored scrambles those bytes and writes them
// out.
int channel(colour c, int shift) { return int(c >> shift & 255); }

// 5 x 7 glyphs for the characters 0x20 to 0x5F, one byte per column, bit 0 the top row.
constexpr std::uint8_t Font[64][5] = {
    {0x00, 0x00, 0x00, 0x00, 0x00}, {0x00, 0x00, 0x5F, 0x00, 0x00}, {0x00, 0x07, 0x00, 0x07, 0x00},
    {0x14, 0x7F, 0x14, 0x7F, 0x14}, {0x24, 0x2A, 0x7F, 0x2A, 0x12}, {0x23, 0x13, 0x08, 0x64, 0x62},
    {0x36, 0x49, 0x56, 0x20, 0x50}, {0x00, 0x05, 0x03, 0x00, 0x00}, {0x00, 0x1C, 0x22, 0x41, 0x00},
    {0x00, 0x41, 0x22, 0x1C, 0x00}, {0x2A, 0x1C, 0x7F, 0x1C, 0x2A}, {0x08, 0x08, 0x3E, 0x08, 0x08},
    {0x00, 0x50, 0x30, 0x00, 0x00}, {0x08, 0x08, 0x08, 0x08, 0x08}, {0x00, 0x60, 0x60, 0x00, 0x00},
    {0x20, 0x10, 0x08, 0x04, 0x02}, {0x3E, 0x51, 0x49, 0x45, 0x3E}, {0x00, 0x42, 0x7F, 0x40, 0x00},
    {0x42, 0x61, 0x51, 0x49, 0x46}, {0x21, 0x41, 0x45, 0x4B, 0x31}, {0x18, 0x14, 0x12, 0x7F, 0x10},
    {0x27, 0x45, 0x45, 0x45, 0x39}, {0x3C, 0x4A, 0x49, 0x49, 0x30}, {0x01, 0x71, 0x09, 0x05, 0x03},
    {0x36, 0x49, 0x49, 0x49, 0x36}, {0x06, 0x49, 0x49, 0x29, 0x1E}, {0x00, 0x36, 0x36, 0x00, 0x00},
    {0x00, 0x56, 0x36, 0x00, 0x00}, {0x08, 0x14, 0x22, 0x41, 0x00}, {0x14, 0x14, 0x14, 0x14, 0x14},
    {0x00, 0x41, 0x22, 0x14, 0x08}, {0x02, 0x01, 0x51, 0x09, 0x06}, {0x32, 0x49, 0x79, 0x41, 0x3E},
    {0x7E, 0x11, 0x11, 0x11, 0x7E}, {0x7F, 0x49, 0x49, 0x49, 0x36}, {0x3E, 0x41, 0x41, 0x41, 0x22},
    {0x7F, 0x41, 0x41, 0x22, 0x1C}, {0x7F, 0x49, 0x49, 0x49, 0x41}, {0x7F, 0x09, 0x09, 0x09, 0x01},
    {0x3E, 0x41, 0x49, 0x49, 0x7A}, {0x7F, 0x08, 0x08, 0x08, 0x7F}, {0x00, 0x41, 0x7F, 0x41, 0x00},
    {0x20, 0x40, 0x41, 0x3F, 0x01}, {0x7F, 0x08, 0x14, 0x22, 0x41}, {0x7F, 0x40, 0x40, 0x40, 0x40},
    {0x7F, 0x02, 0x0C, 0x02, 0x7F}, {0x7F, 0x04, 0x08, 0x10, 0x7F}, {0x3E, 0x41, 0x41, 0x41, 0x3E},
    {0x7F, 0x09, 0x09, 0x09, 0x06}, {0x3E, 0x41, 0x51, 0x21, 0x5E}, {0x7F, 0x09, 0x19, 0x29, 0x46},
    {0x46, 0x49, 0x49, 0x49, 0x31}, {0x01, 0x01, 0x7F, 0x01, 0x01}, {0x3F, 0x40, 0x40, 0x40, 0x3F},
    {0x1F, 0x20, 0x40, 0x20, 0x1F}, {0x3F, 0x40, 0x38, 0x40, 0x3F}, {0x63, 0x14, 0x08, 0x14, 0x63},
    {0x07, 0x08, 0x70, 0x08, 0x07}, {0x61, 0x51, 0x49, 0x45, 0x43}, {0x00, 0x7F, 0x41, 0x41, 0x00},
    {0x02, 0x04, 0x08, 0x10, 0x20}, {0x00, 0x41, 0x41, 0x7F, 0x00}, {0x04, 0x02, 0x01, 0x02, 0x04},
    {0x40, 0x40, 0x40, 0x40, 0x40},
};

const std::uint8_t* glyph(char ch)
{
    static constexpr std::uint8_t Unknown[5] = {0x7F, 0x41, 0x41, 0x41, 0x7F};
    // Bytes from 0x80 up become 128 to 255 and end at Unknown, so a multi-byte character draws one
    // Unknown glyph per byte.
    int c = static_cast<unsigned char>(ch);
    // The table has no lower case, so 'a' (0x61) becomes 0x41 and reads entry 33.
    if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
    if (c < 0x20 || c > 0x5F) return Unknown;
    return Font[c - 0x20];
}

} // namespace

// Interpolates all four channels, alpha included. The clamp lets callers pass a t beyond 1, as
// beam does, and keeps every result within 0 to 255, so no channel spills into its neighbour.
colour mix(colour a, colour b, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    colour out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const float v = float(channel(a, shift)) + (float(channel(b, shift)) - float(channel(a, shift))) * t;
        out |= colour(std::lround(v)) << shift;
    }
    return out;
}

// Multiplies red, green and blue by k and keeps alpha. A k above 1 is allowed: 200 at 1.5 gives
// 300, which is held at 255.
colour scaled(colour c, float k)
{
    colour out = c & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8)
        out |= colour(std::clamp(std::lround(float(channel(c, shift)) * k), 0L, 255L)) << shift;
    return out;
}

// Both sizes are widened before multiplying, so the pixel count is not computed in int.
canvas::canvas(int width, int height, colour fill)
    : width_(width), height_(height), pixels_(std::size_t(width) * std::size_t(height), fill)
{
}

// Replaces the pixel outright, alpha included; blend is the one that respects transparency.
void canvas::set(int x, int y, colour c)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)] = c;
}

// Composites c over the pixel with colours not premultiplied by alpha. White at alpha 128 over
// opaque black gives out_a = 128 + 127 = 255 and channels of 255 * 128 / 255 = 128.
void canvas::blend(int x, int y, colour c)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    colour& d = pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)];
    const int a = channel(c, 24);
    if (a == 255) {
        d = c;
        return;
    }
    const int da = channel(d, 24);
    const int out_a = a + da * (255 - a) / 255;
    colour out = colour(out_a) << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        // Two fully transparent pixels give out_a 0, which must not be divided by.
        const int v = out_a == 0 ? 0
                                 : (channel(c, shift) * a + channel(d, shift) * da * (255 - a) / 255) / out_a;
        // Integer rounding can push v past 255: with both alphas 1 and both channels 255, out_a
        // rounds down to 1 and v becomes 255 + 254 = 509.
        out |= colour(std::clamp(v, 0, 255)) << shift;
    }
    d = out;
}

// The right and bottom edges are exclusive, so x1 <= x0 or y1 <= y0 paints nothing.
void canvas::fill(int x0, int y0, int x1, int y1, colour c)
{
    for (int y = std::max(y0, 0); y < std::min(y1, height_); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, width_); ++x) set(x, y, c);
}

// The border lies inside the rectangle. Its corners are painted twice, which leaves no mark
// because fill overwrites instead of blending.
void canvas::frame(int x0, int y0, int x1, int y1, int t, colour c)
{
    fill(x0, y0, x1, y0 + t, c);
    fill(x0, y1 - t, x1, y1, c);
    fill(x0, y0, x0 + t, y1, c);
    fill(x1 - t, y0, x1, y1, c);
}

void canvas::gradient(int x0, int y0, int x1, int y1, colour top, colour bottom)
{
    for (int y = y0; y < y1; ++y) {
        // Dividing by the row count less one makes the last row exactly bottom: five rows use t =
        // 0, 0.25, 0.5, 0.75 and 1. A single row takes top, avoiding 0 / 0.
        const colour c = mix(top, bottom, y1 - y0 > 1 ? float(y - y0) / float(y1 - y0 - 1) : 0.0f);
        fill(x0, y, x1, y + 1, c);
    }
}

// No distance is below -1, so the inner limit excludes nothing and the ring is solid.
void canvas::disc(float cx, float cy, float r, colour c) { ring(cx, cy, -1, r, c); }

void canvas::ring(float cx, float cy, float r_inner, float r_outer, colour c)
{
    const int x0 = int(std::floor(cx - r_outer)), x1 = int(std::ceil(cx + r_outer));
    const int y0 = int(std::floor(cy - r_outer)), y1 = int(std::ceil(cy + r_outer));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Distance is taken from the pixel's centre, with no edge smoothing. A disc of radius
            // 0.5 centred where four pixels meet paints none of them, as their centres are about
            // 0.71 away.
            const float d = std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy);
            if (d <= r_outer && d >= r_inner) blend(x, y, c);
        }
}

// Adds light that fades from the centre to nothing at r. The pixel's alpha stays as it was and c's
// alpha is ignored, so a glow on a transparent canvas remains transparent.
void canvas::glow(float cx, float cy, float r, colour c, float power)
{
    const int x0 = int(std::floor(cx - r)), x1 = int(std::ceil(cx + r));
    const int y0 = int(std::floor(cy - r)), y1 = int(std::ceil(cy + r));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // This method writes to pixels_ directly, so it needs its own bounds check.
            if (x < 0 || y < 0 || x >= width_ || y >= height_) continue;
            const float d = std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy);
            // Also keeps the base of pow positive and skips every pixel when r is 0, before the
            // division by r.
            if (d >= r) continue;
            // A higher power gathers the light at the centre: halfway out, power 1 gives 0.5 and
            // power 2 gives 0.25.
            const float k = std::pow(1.0f - d / r, power);
            colour& p = pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)];
            colour out = p & 0xFF000000u;
            for (int shift = 0; shift < 24; shift += 8)
                out |= colour(std::min(255L, channel(p, shift) + std::lround(float(channel(c, shift)) * k))) << shift;
            p = out;
        }
}

// Stamps overlapping discs about half a pixel apart, so a translucent colour builds up where they
// overlap.
void canvas::line(float x0, float y0, float x1, float y1, float thickness, colour c)
{
    const float len = std::hypot(x1 - x0, y1 - y0);
    // At least one step keeps t from dividing by zero when both ends coincide.
    const int steps = std::max(1, int(len * 2));
    for (int i = 0; i <= steps; ++i) {
        const float t = float(i) / float(steps);
        disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, thickness * 0.5f, c);
    }
}

// Tests each pixel centre against the three edges. Dividing by the signed area makes the weights
// positive inside for either winding order. Centres exactly on an edge count as inside, so
// triangles sharing that edge both blend there.
void canvas::triangle(float ax, float ay, float bx, float by, float cx, float cy, colour c)
{
    const int x0 = int(std::floor(std::min({ax, bx, cx}))), x1 = int(std::ceil(std::max({ax, bx, cx})));
    const int y0 = int(std::floor(std::min({ay, by, cy}))), y1 = int(std::ceil(std::max({ay, by, cy})));
    auto edge = [](float px, float py, float qx, float qy, float x, float y) {
        return (qx - px) * (y - py) - (qy - py) * (x - px);
    };
    const float area = edge(ax, ay, bx, by, cx, cy);
    if (area == 0) return;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float px = float(x) + 0.5f, py = float(y) + 0.5f;
            const float w0 = edge(bx, by, cx, cy, px, py) / area, w1 = edge(cx, cy, ax, ay, px, py) / area,
                        w2 = edge(ax, ay, bx, by, px, py) / area;
            if (w0 >= 0 && w1 >= 0 && w2 >= 0) blend(x, y, c);
        }
}

// x and y are the top left corner of the first glyph. There is no line breaking: a newline draws
// the Unknown glyph like other control characters.
void canvas::text(int x, int y, int scale, std::string_view s, colour c)
{
    for (char ch : s) {
        const std::uint8_t* g = glyph(ch);
        for (int col = 0; col < 5; ++col)
            for (int row = 0; row < 7; ++row)
                if (g[col] >> row & 1)
                    for (int dy = 0; dy < scale; ++dy)
                        for (int dx = 0; dx < scale; ++dx) blend(x + col * scale + dx, y + row * scale + dy, c);
        // Five columns plus one blank column between characters.
        x += 6 * scale;
    }
}

void canvas::shadowed_text(int x, int y, int scale, std::string_view s, colour c, colour shadow)
{
    // At least one pixel, since scale / 2 is 0 at scale 1. The shadow must be drawn first so that
    // the text covers it.
    const int offset = std::max(1, scale / 2);
    text(x + offset, y + offset, scale, s, shadow);
    text(x, y, scale, s, c);
}

// Text wider than the box spills out on both sides, as the box does not clip it.
void canvas::centred_text(int x0, int y0, int x1, int y1, int scale, std::string_view s, colour c)
{
    text(x0 + (x1 - x0 - text_width(s, scale)) / 2, y0 + (y1 - y0 - text_height(scale)) / 2, scale, s, c);
}

int canvas::text_width(std::string_view s, int scale)
{
    // The gap after the last character is not counted: three characters at scale 2 give 36 - 2 =
    // 34. Without the empty case the result would be -scale.
    return s.empty() ? 0 : int(s.size()) * 6 * scale - scale;
}

namespace {

void png_write(const std::uint8_t* rows, png_uint_32 width, png_uint_32 height, bool alpha, std::string* out)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back to this setjmp, so it must run before the calls below.
    // Testing info first keeps png_jmpbuf from being reached with a null png.
    if (!info || setjmp(png_jmpbuf(png))) {
        // Only running out of memory gets here; the pack cannot be written without its images.
        std::fputs("packgen: PNG encoding failed\n", stderr);
        std::exit(1);
    }
    // Collects the output in the string instead of a file, because write_stored still has to
    // scramble it.
    png_set_write_fn(
        png, out,
        [](png_structp p, png_bytep data, png_size_t n) {
            static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), n);
        },
        nullptr);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, width, height, 8, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const std::size_t stride = std::size_t(width) * (alpha ? 4 : 3);
    for (png_uint_32 y = 0; y < height; ++y) png_write_row(png, rows + std::size_t(y) * stride);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
}

} // namespace

std::string encode_png(const canvas& image)
{
    // One pixel that is not fully opaque is enough to keep the alpha channel for the whole image.
    const bool opaque = std::all_of(image.pixels().begin(), image.pixels().end(),
                                    [](colour c) { return (c >> 24) == 255; });
    std::vector<std::uint8_t> rows;
    rows.reserve(image.pixels().size() * 4);
    for (colour c : image.pixels()) {
        // Shifts put the bytes in PNG's red, green, blue order on any machine. The fourth byte
        // must match the alpha flag given to png_write, which derives its row stride from it.
        rows.push_back(std::uint8_t(c >> 16));
        rows.push_back(std::uint8_t(c >> 8));
        rows.push_back(std::uint8_t(c));
        if (!opaque) rows.push_back(std::uint8_t(c >> 24));
    }
    std::string out;
    png_write(rows.data(), png_uint_32(image.width()), png_uint_32(image.height()), !opaque, &out);
    return out;
}

// Takes bytes by value because the scrambling works in place. A null extension keeps source_name
// as the path, apart from its slashes.
void write_stored(std::string_view source_name, const char* extension, std::string bytes, const Scramble_Keys& keys)
{
    std::string path = extension ? Stored_Name(source_name, extension) : std::string(source_name);
    // Done after Stored_Name, which therefore sees the name with its backslashes.
    std::replace(path.begin(), path.end(), '\\', '/');
    Xor_Passes(reinterpret_cast<std::uint8_t*>(bytes.data()), std::int32_t(bytes.size()), keys);
    if (!write_file(path, bytes)) std::exit(1);
}

void write_image(std::string_view source_name, const canvas& image)
{
    // The loaders key out opaque pure green; no picture of ours means that, so it is nudged off it.
    canvas keyed = image;
    // Only the exact opaque value is changed, green going from 255 to 254, and it must happen
    // before encoding. The caller's canvas is untouched. The stored bytes are PNG even when the
    // source name ends in .bmp or .jpg.
    for (int y = 0; y < keyed.height(); ++y)
        for (int x = 0; x < keyed.width(); ++x)
            if (keyed.at(x, y) == 0xFF00FF00u) keyed.set(x, y, 0xFF00FE00u);
    write_stored(source_name, ".dat", encode_png(keyed), Content_Keys);
}

} // namespace packgen
