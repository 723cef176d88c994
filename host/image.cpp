/*
 * Decodes PNG, JPEG and BMP data into 0xAARRGGBB pixels and builds texture levels from them. The
 * format is told from the leading bytes, then the colour key is applied, the image is resampled to
 * the texture's size, and each level is halved from the one before and quantised. The work is
 * written as templates, so the public gfx::image calls and the page-allocated work_image of
 * prepare_texture share one path. prepare_texture needs no device; create_texture then uploads its
 * result. Refused data comes back as an empty optional, a null pointer or false.
 */
#include "host/image.h"

#include <SDL.h>
#include <png.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>

// libjpeg's headers expect stdio's FILE to be declared first.
#include <jerror.h>
#include <jpeglib.h>

namespace host {

// The decoders write B, G, R, A bytes straight over the 32-bit pixels; with the other byte order
// the channels would land in the wrong places.
static_assert(std::endian::native == std::endian::little,
              "BGRA bytes are read as 0xAARRGGBB words");

namespace {

// Takes long long so that unsigned header fields and negative sides arrive unwrapped. The caller's
// limit can lower max_image_side but not raise it.
bool side_ok(long long w, long long h, int max_side)
{
    const long long limit = std::min(max_side, max_image_side);
    return w > 0 && h > 0 && w <= limit && h <= limit;
}

// PNG stores its chunk lengths with the high byte first.
std::uint32_t read_be32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | std::uint32_t(p[3]);
}

// The pixels of the texture pipeline: like gfx::image, with blocks of their own pages (see
// page_allocator.h), as the pipeline may run on a pool's workers.
struct work_image {
    int width = 0, height = 0;
    page_vector<gfx::argb> pixels;
};

// Every pixel starts as 0, transparent black.
template <class Image>
Image blank(int w, int h)
{
    Image img;
    img.width = w;
    img.height = h;
    img.pixels.assign(std::size_t(w) * std::size_t(h), 0);
    return img;
}

// ---------------------------------------------------------------------------------------------
// Decoders

// The bytes of the IDAT chunks that the data holds, as far as it goes.
std::size_t png_idat_bytes(std::span<const std::uint8_t> data)
{
    // Walks the chunks after the 8-byte signature: 4 bytes of length, 4 of type, the data, then a
    // 4-byte checksum. A chunk cut short counts only the bytes present, so one that declares 100
    // with 60 left adds 60 and ends the walk.
    std::size_t total = 0;
    for (std::size_t at = 8; at + 8 <= data.size();) {
        const std::size_t length = read_be32(&data[at]), room = data.size() - at - 8;
        if (std::memcmp(&data[at + 4], "IDAT", 4) == 0)
            total += std::min(length, room);
        if (length > room)
            break;
        at += 8 + length + 4;
    }
    return total;
}

// A read cursor over the caller's bytes, which it does not own. `at` stays at or below `size`, so
// their difference cannot wrap.
struct png_source {
    const std::uint8_t* data;
    std::size_t size, at;
};

void png_read_memory(png_structp png, png_bytep out, std::size_t n)
{
    auto* source = static_cast<png_source*>(png_get_io_ptr(png));
    // Compares with what is left rather than adding to `at`, which could overflow. png_error does
    // not return, so the copy below runs only when all n bytes are there.
    if (n > source->size - source->at)
        png_error(png, "truncated");
    std::memcpy(out, source->data + source->at, n);
    source->at += n;
}

// libpng requires its error handler not to return; this one lands at the setjmp in
// decode_png_into.
[[noreturn]] void png_fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// Warnings are dropped and decoding goes on.
void png_quiet(png_structp, png_const_charp) {}

// The row reader with only the transforms that keep the stored values: no gamma chunk is applied
// (texture colours are meant as stored), 16-bit samples keep their high byte, and interlaced files
// are combined by libpng's own pass handling (the simplified reader bands interlaced 16-bit files).
// Kept free of objects with destructors: a decoding error leaves through longjmp.
template <class Image>
bool decode_png_into(std::span<const std::uint8_t> data, int max_side, Image& out)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, png_fail, png_quiet);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    png_source source{data.data(), data.size(), 0};
    // Any libpng error after this point comes back here with a nonzero result. `out` may be half
    // filled by then, but it belongs to the caller, which destroys it normally.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &source, png_read_memory);
    const png_uint_32 limit = png_uint_32(std::min(max_side, max_image_side));
    // Makes png_read_info itself fail on a header with larger sides.
    png_set_user_limits(png, limit, limit);
    png_read_info(png, info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, colour = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &colour, nullptr, nullptr, nullptr);
    // Deflate expands at most 1032 to 1: data that cannot hold the rows it declares is refused
    // before they are allocated.
    const double stored = double(png_get_rowbytes(png, info)) * double(h);
    // The row size is still that of the file's own format, since no transform is set yet. A 1000 x
    // 1000 image with 4 bytes per pixel needs 4,000,000 bytes, so at least 3875 bytes of IDAT
    // data. Doubles keep the products from overflowing.
    if (!side_ok(w, h, max_side) || stored > double(png_idat_bytes(data)) * 1032.0 + 1024.0) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // From here to the filler, every colour type and depth is brought to 8-bit B, G, R, A.
    // Palettes and greys become RGB, and a tRNS chunk becomes real alpha.
    if (depth == 16)
        png_set_strip_16(png);
    if (colour == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (!(colour & PNG_COLOR_MASK_COLOR))
        png_set_gray_to_rgb(png);
    png_set_bgr(png);
    // Adds an opaque fourth byte where the file has no alpha; existing alpha is left alone.
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    // Gives 7 for interlaced files and 1 otherwise. It has to be called before
    // png_read_update_info, which fixes the output row layout.
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The rows are written directly into 4-byte pixels, so any other row size would leave gaps or
    // run past the end.
    if (png_get_rowbytes(png, info) != std::size_t(w) * 4) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    out.width = int(w);
    out.height = int(h);
    out.pixels.assign(std::size_t(w) * std::size_t(h), 0);
    // Each pass visits all rows of the same buffer, because libpng merges the new pixels of an
    // interlaced pass into those already there.
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < h; ++y)
            png_read_row(png, reinterpret_cast<png_bytep>(&out.pixels[std::size_t(y) * std::size_t(w)]), nullptr);
    // Reads on to the end of the file, so an error after the last row still refuses the image.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// Owns the image outside the function that longjmp leaves, so its pixels are freed on failure too.
template <class Image>
std::optional<Image> decode_png(std::span<const std::uint8_t> data, int max_side)
{
    Image img;
    if (!decode_png_into(data, max_side, img))
        return std::nullopt;
    return img;
}

// `mgr` must stay the first member: libjpeg hands back a pointer to it, which the handlers cast to
// the whole struct.
struct jpeg_failure {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

// libjpeg requires error_exit not to return, so it jumps to the setjmp in decode_jpeg_into.
[[noreturn]] void jpeg_fail(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<jpeg_failure*>(info->err)->jump, 1);
}

// Warnings are not printed; the ones that mean missing or garbled pixels refuse the image at once.
void jpeg_warning(j_common_ptr info, int level)
{
    // Level -1 marks a warning; the other levels are trace messages.
    if (level != -1)
        return;
    switch (info->err->msg_code) {
    case JWRN_JPEG_EOF:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_MUST_RESYNC:
    case JWRN_HIT_MARKER:
    case JWRN_NOT_SEQUENTIAL:
    case JWRN_BOGUS_PROGRESSION:
        std::longjmp(reinterpret_cast<jpeg_failure*>(info->err)->jump, 1);
    // Other warnings, such as stray bytes between markers, leave the image usable and decoding
    // continues.
    default:
        break;
    }
}

// Huffman coding spends at least one bit on every 8 x 8 block of every component, so data with fewer
// bits than blocks cannot hold the image its header declares.
bool jpeg_data_can_hold(const jpeg_decompress_struct& info, std::size_t bytes)
{
    // Arithmetic coding can spend less than one bit on a block, so the bound does not apply to it.
    if (info.arith_code)
        return true;
    // For 1024 x 1024 with both chroma components halved each way, that is 16384 + 2 * 4096 =
    // 24576 blocks, which need at least 3072 bytes.
    double blocks = 0;
    for (int c = 0; c < info.num_components; ++c)
        blocks += double(info.comp_info[c].width_in_blocks) * double(info.comp_info[c].height_in_blocks);
    return double(bytes) * 8.0 >= blocks;
}

// Kept free of objects with destructors: a decoding error leaves through longjmp.
template <class Image>
bool decode_jpeg_into(std::span<const std::uint8_t> data, int max_side, Image& out)
{
    jpeg_decompress_struct info;
    jpeg_failure failure;
    info.err = jpeg_std_error(&failure.mgr);
    failure.mgr.error_exit = jpeg_fail;
    failure.mgr.emit_message = jpeg_warning;
    // Armed before the first call that can report an error, creation included; without it the
    // handlers would jump to an unset buffer.
    if (setjmp(failure.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    // The block counts are known once the header is read. Both tests come before
    // jpeg_start_decompress sets up its buffers and before the pixels are allocated.
    if (!side_ok(info.image_width, info.image_height, max_side) || !jpeg_data_can_hold(info, data.size())) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // A libjpeg-turbo colour space that writes whole pixels with alpha 255, in the byte order of
    // gfx::argb. It must be set after jpeg_read_header, which fills in the default, and before
    // decompression starts.
    info.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&info);
    out.width = int(info.output_width);
    out.height = int(info.output_height);
    out.pixels.assign(std::size_t(out.width) * std::size_t(out.height), 0);
    // jpeg_read_scanlines advances output_scanline itself, which ends the loop and picks the next
    // row.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(&out.pixels[std::size_t(info.output_scanline) *
                                                              std::size_t(out.width)]);
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

template <class Image>
std::optional<Image> decode_jpeg(std::span<const std::uint8_t> data, int max_side)
{
    Image img;
    if (!decode_jpeg_into(data, max_side, img))
        return std::nullopt;
    return img;
}

// Signed, because BMP sides are signed fields. The bytes are joined as unsigned so that the top
// one is not shifted into a sign bit.
std::int32_t read_le32(const std::uint8_t* p)
{
    return std::int32_t(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                        std::uint32_t(p[3]) << 24);
}

std::uint32_t read_le16(const std::uint8_t* p) { return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8; }

// SDL allocates the whole surface from the header before reading pixels, so the sides are checked
// here first, and uncompressed pixels must be in the data: their rows are padded to 4 bytes.
bool bmp_header_ok(std::span<const std::uint8_t> data, int max_side)
{
    // 14 bytes of file header and the 12 of the smallest info header; this covers every read of
    // the first branch.
    if (data.size() < 26)
        return false;
    const std::int32_t header = read_le32(&data[14]);
    long long w, h, bits, compression = 0;
    // The old 12-byte header has unsigned 16-bit sides and no compression field.
    if (header == 12) {
        w = read_le16(&data[18]);
        h = read_le16(&data[20]);
        bits = read_le16(&data[24]);
    } else if (header >= 40 && data.size() >= 34) {
        w = read_le32(&data[18]);
        // A negative height means the rows are stored top down. Widening before taking the
        // absolute value keeps the lowest 32-bit value from overflowing.
        h = std::llabs(read_le32(&data[22]));
        bits = read_le16(&data[28]);
        compression = read_le32(&data[30]);
    } else {
        return false;
    }
    if (!side_ok(w, h, max_side))
        return false;
    // Code 0 is plain pixels; 3 and 6 are plain pixels with channel masks. Run-length data has no
    // fixed size, so only its sides are checked.
    const bool uncompressed = compression == 0 || compression == 3 || compression == 6;
    // Bits rounded up to whole 32-bit words: 3 pixels of 24 bits are 72 bits, which take 3 words
    // or 12 bytes.
    const long long row = (w * bits + 31) / 32 * 4;
    return !uncompressed || 14 + header + row * h <= static_cast<long long>(data.size());
}

template <class Image>
std::optional<Image> decode_bmp(std::span<const std::uint8_t> data, int max_side)
{
    // SDL takes the size as an int, so longer data is refused before the cast.
    if (!bmp_header_ok(data, max_side) || data.size() > std::size_t(INT32_MAX))
        return std::nullopt;
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), int(data.size()));
    if (!rw)
        return std::nullopt;
    // The 1 has SDL close `rw`, on failure as well, so it must not be closed again here.
    SDL_Surface* loaded = SDL_LoadBMP_RW(rw, 1);
    if (!loaded)
        return std::nullopt;
    // ARGB8888 names the channels from the high bits of a word down, the layout of gfx::argb.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb)
        return std::nullopt;
    std::optional<Image> img;
    if (side_ok(argb->w, argb->h, max_side) && SDL_LockSurface(argb) == 0) {
        img = blank<Image>(argb->w, argb->h);
        // Copied row by row, as the surface's pitch may be more than its width in bytes.
        for (int y = 0; y < argb->h; ++y)
            std::memcpy(&img->pixels[std::size_t(y) * std::size_t(argb->w)],
                        static_cast<const std::uint8_t*>(argb->pixels) + std::size_t(y) * std::size_t(argb->pitch),
                        std::size_t(argb->w) * 4);
        SDL_UnlockSurface(argb);
    }
    SDL_FreeSurface(argb);
    return img;
}

template <class Image>
std::optional<Image> decode_any(std::span<const std::uint8_t> data, int max_side)
{
    // The content alone decides the decoder; unknown leading bytes give no image.
    switch (sniff_image(data)) {
    case image_kind::png: return decode_png<Image>(data, max_side);
    case image_kind::jpeg: return decode_jpeg<Image>(data, max_side);
    case image_kind::bmp: return decode_bmp<Image>(data, max_side);
    default: return std::nullopt;
    }
}

// ---------------------------------------------------------------------------------------------
// Resampling

struct tap {
    // `index` is already clamped to the source, so it may repeat near an edge. The weights of one
    // destination pixel add up to 1, within float rounding.
    int index;
    float weight;
};

// The taps of every destination pixel, one run after the other: those of pixel x are
// taps[first[x]] up to taps[first[x + 1]].
struct tap_table {
    // One entry more than there are destination pixels, so that the last pixel's run has an end
    // too.
    std::vector<std::size_t> first;
    std::vector<tap> taps;
};

// Both sides must be above 0. Halving 4 pixels to 2 with the linear filter puts the first centre
// at 0.5 with radius 2. Pixels -1 to 2 weigh 0.25, 0.75, 0.75 and 0.25, then half that after
// normalising, and pixel -1 reads pixel 0.
tap_table taps_for(int src, int dst, image_filter filter)
{
    tap_table table;
    table.first.reserve(std::size_t(dst) + 1);
    const float scale = float(src) / float(dst);
    for (int x = 0; x < dst; ++x) {
        const std::size_t start = table.taps.size();
        table.first.push_back(start);
        if (filter == image_filter::point) {
            // Takes the source pixel under the destination's centre: 4 to 2 picks pixels 1 and 3.
            // The minimum guards against float rounding reaching `src`.
            table.taps.push_back({std::min(src - 1, int((float(x) + 0.5f) * scale)), 1.0f});
            continue;
        }
        const float centre = (float(x) + 0.5f) * scale - 0.5f;
        // Enlarging blends the two nearest pixels; shrinking widens the filter so that no source
        // pixel is skipped.
        const float radius = std::max(1.0f, scale);
        float sum = 0;
        for (int i = int(std::ceil(centre - radius)); i <= int(std::floor(centre + radius)); ++i) {
            const float w = 1.0f - std::fabs(float(i) - centre) / radius;
            if (w <= 0)
                continue;
            // Taps beyond the edge are kept and read the edge pixel, so the border colour counts
            // for more instead of the filter being cut off.
            table.taps.push_back({std::clamp(i, 0, src - 1), w});
            sum += w;
        }
        // The raw weights do not generally add up to 1; dividing by their sum keeps flat areas at
        // their own brightness.
        for (std::size_t t = start; t < table.taps.size(); ++t)
            table.taps[t].weight /= sum;
    }
    table.first.push_back(table.taps.size());
    return table;
}

// Channel 0 is blue, 1 green, 2 red and 3 alpha.
std::uint8_t channel(std::uint32_t px, int c) { return std::uint8_t(px >> (8 * c)); }

// std::lround clamped to 0..255, without the library call: for a float below 256 the sum with 0.5
// is exact in double, so truncating it rounds halves away from zero as lround does.
std::uint32_t to_byte(float v)
{
    // Written as a negation so that NaN gives 0 as well.
    if (!(v > 0.0f))
        return 0;
    if (v >= 255.0f)
        return 255;
    // In float, 0.49999997 + 0.5 would round up to 1; in double it stays below and truncates to 0.
    return std::uint32_t(double(v) + 0.5);
}

// Takes the channels in the order `channel` numbers them, blue first.
std::uint32_t pack(const float c[4])
{
    return to_byte(c[3]) << 24 | to_byte(c[2]) << 16 | to_byte(c[1]) << 8 | to_byte(c[0]);
}

// Halves each side that is above 1 by averaging pixel pairs; odd sides fall back to resampling.
// The average of 1, 2 or 4 bytes rounded half up is exactly the rounded float mean.
template <class Image>
Image resample_as(const Image& src, int width, int height, image_filter filter);

template <class Image>
Image next_level(const Image& src)
{
    const int w = std::max(1, src.width / 2), h = std::max(1, src.height / 2);
    // A side of 1 stays 1 and needs no averaging, so it counts as even here. One odd side above 1
    // sends the whole image to the resampler.
    const bool box_x = src.width == 1 || src.width % 2 == 0;
    const bool box_y = src.height == 1 || src.height % 2 == 0;
    if (!box_x || !box_y)
        return resample_as(src, w, h, image_filter::linear);
    // The shift divides by the number of pixels averaged: 2 for four pixels, 1 for a pair, 0 for a
    // single one. `half` is half that number, so bytes adding up to 11 over four pixels give (11 +
    // 2) >> 2 = 3.
    const int fx = src.width == 1 ? 1 : 2, fy = src.height == 1 ? 1 : 2;
    const int shift = (fx - 1) + (fy - 1);
    const std::uint32_t half = (1u << shift) >> 1;
    Image dst = blank<Image>(w, h);
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* top = &src.pixels[std::size_t(y * fy) * std::size_t(src.width)];
        const std::uint32_t* bottom = fy == 2 ? top + src.width : top;
        std::uint32_t* out = &dst.pixels[std::size_t(y) * std::size_t(w)];
        for (int x = 0; x < w; ++x) {
            // When a side is 1 its pairs name the same pixel twice, which keeps the reads inside
            // the image; the sums below leave out the repeats.
            const std::uint32_t p[4] = {top[x * fx], top[x * fx + fx - 1], bottom[x * fx], bottom[x * fx + fx - 1]};
            std::uint32_t px = 0;
            for (int i = 0; i < 4; ++i) {
                std::uint32_t sum = channel(p[0], i);
                if (fx == 2)
                    sum += channel(p[1], i);
                if (fy == 2)
                    sum += channel(p[2], i);
                if (fx == 2 && fy == 2)
                    sum += channel(p[3], i);
                // Four bytes of 255 give 1022 >> 2 = 255, so no result spills into the next
                // channel.
                px |= ((sum + half) >> shift) << (8 * i);
            }
            out[x] = px;
        }
    }
    return dst;
}

// ---------------------------------------------------------------------------------------------
// Quantisation

struct channel_bits {
    int a, r, g, b; // 0 for alpha: the format has none (opaque)
};

// Empty for the formats that quantize_as leaves as they are.
std::optional<channel_bits> bits_of(gfx::format f)
{
    switch (f) {
    case gfx::format::a8r8g8b8: return channel_bits{8, 8, 8, 8};
    case gfx::format::x8r8g8b8: return channel_bits{0, 8, 8, 8};
    case gfx::format::r5g6b5: return channel_bits{0, 5, 6, 5};
    case gfx::format::x1r5g5b5: return channel_bits{0, 5, 5, 5};
    case gfx::format::a1r5g5b5: return channel_bits{1, 5, 5, 5};
    case gfx::format::a4r4g4b4: return channel_bits{4, 4, 4, 4};
    default: return std::nullopt;
    }
}

// Spreads an n-bit value over 8 bits by repeating its bits, so that its top n bits are itself.
unsigned expand(unsigned q, int n)
{
    // The 5-bit value 19 (10011) becomes 19 << 3 | 19 >> 2 = 156 (10011100); a single bit of 1
    // fills all eight and gives 255.
    unsigned e = 0;
    for (int shift = 8 - n; shift > -n; shift -= n)
        e |= shift >= 0 ? q << shift : q >> -shift;
    return e & 255;
}

unsigned quantize_channel(unsigned v, int n, float threshold)
{
    if (n >= 8)
        return v;
    const unsigned top = (1u << n) - 1;
    const unsigned q = threshold < 0 ? (v * top + 127) / 255
                                     : std::min(top, unsigned(float(v * top) / 255.0f + threshold));
    return expand(q, n);
}

// Holds each of 0..15 once, with near values spread apart. Repeated every 4 pixels, it makes a
// flat area mix its two nearest steps in the right share.
constexpr int bayer4[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// quantize_channel of every byte, by bit count and by dither threshold: 0..15 for the entries of
// bayer4, 16 for no dither.
struct quantize_table {
    // The first index is the bit count itself, so row 0 exists only as filler and stays zero.
    std::uint8_t value[9][17][256];
};

const quantize_table& quantize_lookup()
{
    // Filled on first use. The language makes that initialisation safe when several threads arrive
    // together, and the table is only read afterwards.
    static const quantize_table table = [] {
        quantize_table t{};
        for (int n = 1; n <= 8; ++n)
            for (int k = 0; k <= 16; ++k) {
                // The half step centres the 16 thresholds in 0..1, from 0.03125 to 0.96875.
                const float threshold = k < 16 ? (float(k) + 0.5f) / 16.0f : -1.0f;
                for (unsigned v = 0; v < 256; ++v)
                    t.value[n][k][v] = std::uint8_t(quantize_channel(v, n, threshold));
            }
        return t;
    }();
    return table;
}

// Turns matching pixels into transparent black. The whole word is compared, alpha included, so an
// opaque pixel matches only a key whose alpha is 255.
template <class Image>
void key_out(Image& img, std::uint32_t key)
{
    if (key == 0)
        return;
    std::replace(img.pixels.begin(), img.pixels.end(), key, 0u);
}

template <class Image>
std::optional<Image> keyed_decode(std::span<const std::uint8_t> data, std::uint32_t key,
                                  int max_side = max_image_side)
{
    // The key is applied before any resampling, while the pixels still have their exact stored
    // colours; filtering would blend key and picture at the edges.
    auto img = decode_any<Image>(data, max_side);
    if (img)
        key_out(*img, key);
    return img;
}

template <class Image>
void quantize_as(Image& img, gfx::format f, bool dither);

int chain_length(int w, int h);

// The chain of a texture: level 0 resampled from the keyed image, each further level halved from the
// unquantised one before it. Each level goes to `take` quantised as soon as the next is made from it,
// so no more than two levels are held at a time. False when the data or the sizes are refused.
template <class Image, class Take>
bool make_levels(std::span<const std::uint8_t> data, const texture_options& options, int max_side, Take take)
{
    // Requested sides that are too large are refused before the cost of decoding.
    if (options.width > max_side || options.height > max_side)
        return false;
    auto keyed = keyed_decode<Image>(data, options.color_key, max_side);
    if (!keyed)
        return false;
    const int w = texture_side(options.width, keyed->width), h = texture_side(options.height, keyed->height);
    // Checked again because a side taken from the image is rounded up: 600 fits a limit of 1000,
    // but its 1024 does not.
    if (w > max_side || h > max_side)
        return false;
    const int full = chain_length(w, h);
    // A level count of 0 or less asks for the full chain, and one beyond 1 x 1 is cut to it.
    // Render targets get level 0 alone.
    int count = options.levels <= 0 ? full : std::min(options.levels, full);
    if (has(options.usage, gfx::usage::render_target))
        count = 1;
    // An image that already has the right size is moved, not filtered or copied.
    Image current = keyed->width == w && keyed->height == h ? std::move(*keyed)
                                                             : resample_as(*keyed, w, h, options.filter);
    // Frees the decoded image before the chain is built, so that it does not add to the levels in
    // memory.
    keyed.reset();
    for (int l = 0; l < count; ++l) {
        Image next;
        // Must come before `current` is quantised and given away; otherwise each level would
        // inherit the rounding and dither of the one above.
        if (l + 1 < count)
            next = next_level(current);
        quantize_as(current, options.format, options.dither);
        take(std::move(current));
        current = std::move(next);
    }
    return true;
}

// Counts halvings of the longer side down to 1: 256 x 64 has 9 levels.
int chain_length(int w, int h)
{
    int n = 1;
    for (int s = std::max(w, h); s > 1; s >>= 1)
        ++n;
    return n;
}

} // namespace

// ---------------------------------------------------------------------------------------------

image_kind sniff_image(std::span<const std::uint8_t> data)
{
    // Each signature test checks the length first, so empty or very short data ends as unknown.
    static constexpr std::uint8_t png_magic[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (data.size() >= 8 && std::equal(png_magic, png_magic + 8, data.begin()))
        return image_kind::png;
    if (data.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF)
        return image_kind::jpeg;
    if (data.size() >= 2 && data[0] == 'B' && data[1] == 'M')
        return image_kind::bmp;
    return image_kind::unknown;
}

std::optional<gfx::image> decode_image(std::span<const std::uint8_t> data, int max_side)
{
    return decode_any<gfx::image>(data, max_side);
}

gfx::image resample(const gfx::image& src, int width, int height, image_filter filter)
{
    return resample_as(src, width, height, filter);
}

namespace {

template <class Image>
Image resample_as(const Image& src, int width, int height, image_filter filter)
{
    Image dst = blank<Image>(width, height);
    // With no source or destination pixels the blank image is the result, and taps_for does not
    // divide by zero.
    if (src.width <= 0 || src.height <= 0 || width <= 0 || height <= 0)
        return dst;
    const tap_table tx = taps_for(src.width, width, filter);
    const tap_table ty = taps_for(src.height, height, filter);
    const std::size_t row_floats = std::size_t(width) * 4;
    // Rows first, into float channels, then columns; every sum adds its taps in the same order. Each
    // source row is filtered once, into a ring that holds the rows one destination row reads (its
    // taps are consecutive rows, and move on as the destination row does).
    std::size_t ring = 1;
    // The ring needs as many rows as the largest vertical filter run.
    for (std::size_t y = 0; y < std::size_t(height); ++y)
        ring = std::max(ring, ty.first[y + 1] - ty.first[y]);
    std::vector<float> rows(row_floats * ring);
    std::vector<int> held(ring, -1);
    // Returns the filtered row `sy`, computing it only if its slot holds another. When 8 rows are
    // halved to 4 the ring has 4 slots; destination row 1 reads rows 1 to 4, of which only row 4
    // is new, taking the slot of row 0. The pointer holds until another row takes that slot.
    auto source_row = [&](int sy) -> const float* {
        const std::size_t slot = std::size_t(sy) % ring;
        float* out = &rows[slot * row_floats];
        if (held[slot] == sy)
            return out;
        held[slot] = sy;
        const std::uint32_t* in = &src.pixels[std::size_t(sy) * std::size_t(src.width)];
        for (int x = 0; x < width; ++x) {
            float c[4] = {};
            for (std::size_t t = tx.first[std::size_t(x)]; t < tx.first[std::size_t(x) + 1]; ++t) {
                const std::uint32_t px = in[tx.taps[t].index];
                const float w = tx.taps[t].weight;
                for (int i = 0; i < 4; ++i)
                    c[i] += w * float(channel(px, i));
            }
            std::copy(c, c + 4, out + std::size_t(x) * 4);
        }
        return out;
    };
    std::vector<float> sums(row_floats);
    for (int y = 0; y < height; ++y) {
        std::fill(sums.begin(), sums.end(), 0.0f);
        for (std::size_t t = ty.first[std::size_t(y)]; t < ty.first[std::size_t(y) + 1]; ++t) {
            const float* r = source_row(ty.taps[t].index);
            const float w = ty.taps[t].weight;
            for (std::size_t i = 0; i < row_floats; ++i)
                sums[i] += w * r[i];
        }
        std::uint32_t* out = &dst.pixels[std::size_t(y) * std::size_t(width)];
        // Rounding happens only here, after both passes, so the intermediate sums keep their
        // fractions.
        for (int x = 0; x < width; ++x)
            out[x] = pack(&sums[std::size_t(x) * 4]);
    }
    return dst;
}

template <class Image>
void quantize_as(Image& img, gfx::format f, bool dither)
{
    // A format without an entry in bits_of leaves the image unchanged.
    const auto bits = bits_of(f);
    if (!bits)
        return;
    const auto& lookup = quantize_lookup().value;
    // Entry 16 is plain rounding. For formats without alpha this points at the unused row 0, and
    // the loop writes 255 instead.
    const std::uint8_t* alpha = lookup[bits->a][16];
    for (int y = 0; y < img.height; ++y) {
        std::uint32_t* row = &img.pixels[std::size_t(y) * std::size_t(img.width)];
        for (int x = 0; x < img.width; ++x) {
            std::uint32_t& px = row[x];
            // Only colour is dithered: a dithered alpha would fray the edges of cut-outs.
            const int k = dither ? bayer4[y & 3][x & 3] : 16;
            // The pattern follows the pixel's position within its own level, so each level starts
            // it afresh at the top left.
            const unsigned a = bits->a ? alpha[channel(px, 3)] : 255;
            const unsigned r = lookup[bits->r][k][channel(px, 2)];
            const unsigned g = lookup[bits->g][k][channel(px, 1)];
            const unsigned b = lookup[bits->b][k][channel(px, 0)];
            px = a << 24 | r << 16 | g << 8 | b;
        }
    }
}

} // namespace

// Changes the image in place.
void apply_color_key(gfx::image& img, std::uint32_t key)
{
    key_out(img, key);
}

// The pixels stay 32-bit words; only their values are reduced to those the format can hold.
void quantize(gfx::image& img, gfx::format f, bool dither)
{
    quantize_as(img, f, dither);
}

int texture_side(int requested, int image_side)
{
    // A requested side is taken as it is, power of two or not. Without one the image's side is
    // rounded up: 300 becomes 512, 256 stays, and 0 counts as 1.
    if (requested > 0)
        return requested;
    return int(std::bit_ceil(unsigned(std::max(1, image_side))));
}

std::optional<std::vector<gfx::image>> texture_levels(std::span<const std::uint8_t> data,
                                                      const texture_options& options, int max_side)
{
    std::vector<gfx::image> levels;
    // Levels arrive largest first, so their position in the vector is their level number.
    if (!make_levels<gfx::image>(data, options, max_side,
                                 [&levels](gfx::image&& level) { levels.push_back(std::move(level)); }))
        return std::nullopt;
    return levels;
}

std::optional<prepared_texture> prepare_texture(std::span<const std::uint8_t> data, const texture_options& options,
                                                int max_side)
{
    const std::size_t bpp = std::size_t(gfx::bytes_per_pixel(options.format));
    // A format with no whole number of bytes per pixel is refused before anything is decoded.
    if (bpp == 0)
        return std::nullopt;
    prepared_texture prepared;
    // Declared outside the callback so that the smaller levels reuse the first one's allocation.
    std::vector<std::uint8_t> rgba;
    const bool made = make_levels<work_image>(data, options, max_side, [&](work_image&& level) {
        // Level 0 comes first and sets the texture's size.
        if (prepared.levels.empty()) {
            prepared.width = level.width;
            prepared.height = level.height;
        }
        const std::size_t w = std::size_t(level.width);
        // Rows are packed without padding, so row y starts at y * w * bpp, the layout that
        // create_texture checks by size.
        page_vector<std::uint8_t> texels(level.pixels.size() * bpp);
        rgba.resize(w * 4);
        // A row at a time through R, G, B, A bytes, the order the device converts from.
        for (std::size_t y = 0; y < std::size_t(level.height); ++y) {
            for (std::size_t x = 0; x < w; ++x) {
                const std::uint32_t px = level.pixels[y * w + x];
                rgba[x * 4 + 0] = channel(px, 2);
                rgba[x * 4 + 1] = channel(px, 1);
                rgba[x * 4 + 2] = channel(px, 0);
                rgba[x * 4 + 3] = channel(px, 3);
            }
            gfx::convert_from_rgba(options.format, rgba.data(), &texels[y * w * bpp], w);
        }
        prepared.levels.push_back(std::move(texels));
    });
    if (!made)
        return std::nullopt;
    return prepared;
}

// The format in `options` must be the one prepare_texture was given: the texels are already in it,
// and the check below compares byte counts only.
std::unique_ptr<gfx::texture> create_texture(gfx::device& device, const prepared_texture& prepared,
                                             const texture_options& options)
{
    const int count = int(prepared.levels.size());
    if (count == 0)
        return nullptr;
    auto texture = device.create_texture(prepared.width, prepared.height, count, options.format, options.usage);
    // A texture with another number of levels is given up, since levels and prepared data are
    // matched one to one.
    if (!texture || texture->levels() != count)
        return nullptr;
    const std::size_t bpp = std::size_t(gfx::bytes_per_pixel(options.format));
    for (int l = 0; l < count; ++l) {
        const page_vector<std::uint8_t>& texels = prepared.levels[std::size_t(l)];
        // write_texels gets a pointer without a length, so the size has to agree beforehand. On a
        // mismatch the texture is destroyed on return, with any levels already written.
        if (texels.size() != std::size_t(texture->width(l)) * bpp * std::size_t(texture->height(l)))
            return nullptr;
        texture->write_texels(l, texels.data());
    }
    return texture;
}

std::unique_ptr<gfx::texture> create_texture_from_memory(gfx::device& device,
                                                         std::span<const std::uint8_t> data,
                                                         const texture_options& options)
{
    // The device's limit bounds the decoded image as well as the texture; a reported limit below 1
    // counts as 1.
    const auto prepared = prepare_texture(data, options, std::max(1, device.device_caps().max_texture_size));
    return prepared ? create_texture(device, *prepared, options) : nullptr;
}

bool load_texture_level(gfx::texture& texture, int level, gfx::cube_face face,
                        std::span<const std::uint8_t> data, image_filter filter, std::uint32_t color_key)
{
    // A single face goes through the same path as a span of one.
    return load_texture_level(texture, level, std::span<const gfx::cube_face>(&face, 1), data, filter, color_key);
}

bool load_texture_level(gfx::texture& texture, int level, std::span<const gfx::cube_face> faces,
                        std::span<const std::uint8_t> data, image_filter filter, std::uint32_t color_key)
{
    // The level is checked first, as the texture is then asked for that level's size.
    if (level < 0 || level >= texture.levels())
        return false;
    // Uses the default limit, so the source may be larger than the level; it is resampled to fit.
    const auto keyed = keyed_decode<gfx::image>(data, color_key);
    if (!keyed)
        return false;
    gfx::image img = resample(*keyed, texture.width(level), texture.height(level), filter);
    // Quantised without dither, to the texture's own format.
    quantize(img, texture.pixel_format(), false);
    // Decoding and conversion are done once, and every listed face receives the same bytes.
    const std::vector<std::uint8_t> rgba = to_rgba_bytes(img);
    for (gfx::cube_face face : faces)
        texture.write_rgba(level, rgba.data(), face);
    return true;
}

// Puts red first, independent of how the words lie in memory: 0xFF102030 becomes 10 20 30 FF. An
// empty image gives an empty vector.
std::vector<std::uint8_t> to_rgba_bytes(const gfx::image& img)
{
    std::vector<std::uint8_t> out(img.pixels.size() * 4);
    for (std::size_t i = 0; i < img.pixels.size(); ++i) {
        const std::uint32_t px = img.pixels[i];
        out[i * 4 + 0] = channel(px, 2);
        out[i * 4 + 1] = channel(px, 1);
        out[i * 4 + 2] = channel(px, 0);
        out[i * 4 + 3] = channel(px, 3);
    }
    return out;
}

} // namespace host
