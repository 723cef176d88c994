/*
 * Tests the host image code from end to end: recognising a file's kind, decoding it to 0xAARRGGBB
 * pixels, resampling, building mip levels, quantising to device formats and creating textures on a
 * recording device. Fixtures are encoded in memory from generated pixels, then passed to the
 * decoder, so the expected result is known per pixel. Broken inputs are made by cutting or
 * patching those same encoded bytes. The program's operator new and SDL's allocator both report
 * into one shared maximum, which must be reset just before the calls being measured and read
 * straight after them.
 */
#include "host/image.h"

#include "host/gfx/recording.h"

#include <SDL.h>
#include <malloc.h>
#include <gtest/gtest.h>
#include <png.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <thread>

#include <jpeglib.h>

// The largest single allocation asked of operator new and of SDL since the last reset, so a test can
// see that a refused image never had its pixels allocated.
namespace {
// Atomic because operator new below is replaced for the whole program, so threads can report to it
// at the same time.
std::atomic<std::size_t> largest_request{0};
void note_request(std::size_t n)
{
    // A failed exchange reloads seen with the current maximum, so the loop ends either when n has
    // been stored or when another thread has stored something at least as large. The recorded
    // value can therefore only grow between resets.
    std::size_t seen = largest_request.load();
    while (n > seen && !largest_request.compare_exchange_weak(seen, n)) {
    }
}
} // namespace

// Replaces the global allocation function, so the standard containers' default allocator reports
// here too. The default array form forwards to this one and needs no replacement of its own.
void* operator new(std::size_t n)
{
    note_request(n);
    // malloc(0) may return null, which would look like exhaustion, while operator new must return
    // a distinct pointer even for zero bytes. Hence the request for one byte.
    if (void* p = std::malloc(n ? n : 1))
        return p;
    // Callers of this form never test for null, so failure has to be thrown.
    throw std::bad_alloc();
}
// Not inlined, so that the compiler does not pair the free with a new at the call sites.
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
// Compilers may call the sized form instead of the plain one, so both must release with free to
// match the malloc above.
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// These three hooks have the signatures SDL expects and pass straight through to the C library
// after noting the size. A failed allocation is returned as null, because SDL is C code and checks
// for it.
void* sdl_malloc(std::size_t n)
{
    note_request(n);
    return std::malloc(n);
}
void* sdl_calloc(std::size_t count, std::size_t n)
{
    // The two factors are noted as one product, so a surface requested as rows times pitch counts
    // at its full size.
    note_request(count * n);
    return std::calloc(count, n);
}
void* sdl_realloc(void* p, std::size_t n)
{
    note_request(n);
    return std::realloc(p, n);
}

// Watches SDL's allocations too (its BMP reader allocates the surface from the header).
std::size_t start_watching_allocations()
{
    // The static initialiser installs the hooks on the first call only; later calls just reset the
    // maximum. SDL returns 0 on success, so a true result means that SDL's allocations really are
    // being counted.
    static const bool sdl_watched = SDL_SetMemoryFunctions(sdl_malloc, sdl_calloc, sdl_realloc, std::free) == 0;
    largest_request = 0;
    return sdl_watched;
}

using bytes = std::vector<std::uint8_t>;

using host::gfx::image;

// Calls px row by row with x running fastest, so pixel (x, y) ends up at index y * w + x. The
// encoders below rely on that tight layout.
image make_image(int w, int h, const std::function<std::uint32_t(int, int)>& px)
{
    image img;
    img.width = w;
    img.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.pixels.push_back(px(x, y));
    return img;
}

// --- encoders, so that the fixtures are made here rather than committed

bytes encode_png(const image& img, bool alpha)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(img.width);
    png.height = png_uint_32(img.height);
    // On a little-endian machine a 0xAARRGGBB word lies in memory as B, G, R, A, so the pixel
    // array can be handed to libpng as BGRA without conversion.
    png.format = alpha ? PNG_FORMAT_BGRA : PNG_FORMAT_BGR;
    bytes bgr;
    const void* src = img.pixels.data();
    if (!alpha) {
        // Drops the top byte of each pixel: 0xFFC03020 becomes 0x20, 0x30, 0xC0.
        for (std::uint32_t px : img.pixels) {
            bgr.push_back(std::uint8_t(px));
            bgr.push_back(std::uint8_t(px >> 8));
            bgr.push_back(std::uint8_t(px >> 16));
        }
        src = bgr.data();
    }
    // With a null buffer the first call only computes the size needed; the second one writes. Both
    // must get the same pixels and format. A row stride of 0 means tightly packed rows.
    png_alloc_size_t size = 0;
    EXPECT_TRUE(png_image_write_to_memory(&png, nullptr, &size, 0, src, 0, nullptr));
    bytes out(size);
    EXPECT_TRUE(png_image_write_to_memory(&png, out.data(), &size, 0, src, 0, nullptr));
    out.resize(size);
    return out;
}

// Runs libjpeg's compressor over the BGRA rows. The fourth byte is treated as padding, so any
// alpha in the image is lost.
bytes encode_jpeg(const image& img)
{
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Given a null buffer, libjpeg allocates one with malloc and may replace it as the data grows.
    // The pointer and size are final only after jpeg_finish_compress, and the buffer is the
    // caller's to free.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(img.width);
    info.image_height = JDIMENSION(img.height);
    info.input_components = 4;
    info.in_color_space = JCS_EXT_BGRA;
    // The defaults depend on the input colour space, so that must be set first. They also fill in
    // the quantisation tables, so the quality has to come after them.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    for (int y = 0; y < img.height; ++y) {
        // The library's row type is not const, although compression only reads the samples.
        JSAMPROW row = reinterpret_cast<JSAMPROW>(const_cast<std::uint32_t*>(&img.pixels[std::size_t(y * img.width)]));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    bytes out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

// 24 bits per pixel: a BMP without alpha.
bytes encode_bmp(const image& img)
{
    // The surface borrows the pixels instead of copying them, so img must outlive it. The const is
    // cast away only to suit SDL's signature; the surface is just a source for the conversion.
    SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(img.pixels.data()), img.width, img.height, 32, img.width * 4,
        SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(argb, SDL_PIXELFORMAT_BGR24, 0);
    // SDL cannot grow a memory stream, so the buffer must be large enough from the start. A 24-bit
    // row padded to a multiple of 4 bytes never exceeds width * 4, and 1024 bytes cover the
    // headers: 300 x 200 reserves 241024 bytes for 180000 bytes of pixels.
    bytes out(std::size_t(img.width * img.height * 4 + 1024));
    SDL_RWops* rw = SDL_RWFromMem(out.data(), int(out.size()));
    EXPECT_EQ(SDL_SaveBMP_RW(rgb, rw, 0), 0);
    // The save call was told not to close the stream, so its position still gives the length of
    // the file. It has to be read before the close.
    out.resize(std::size_t(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(argb);
    return out;
}

// A PNG through libpng's writer, so that chunks and layouts the simplified writer never makes can be
// tested: rows hold the stored bytes (16-bit samples big-endian, low depths packed).
struct png_file {
    int width = 0, height = 0;
    int colour = PNG_COLOR_TYPE_RGB;
    int depth = 8;
    bool interlaced = false;
    double gamma = 0; // 0: no gAMA chunk
    // Left empty, no PLTE chunk is written, which suits the grey and true-colour types.
    std::vector<png_color> palette;
    std::vector<png_byte> transparency; // tRNS alphas of the first palette entries
    // One entry per image row, top first, each of (width * channels * depth + 7) / 8 bytes.
    // Interlaced files need whole rows as well, since libpng picks each pass's pixels out of them
    // itself.
    std::vector<bytes> rows;
};

// libpng calls this for each piece of output. The target vector comes back through the io pointer
// registered in encode_png_file.
void append_bytes(png_structp png, png_bytep data, std::size_t n)
{
    auto* out = static_cast<bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

bytes encode_png_file(png_file& f)
{
    bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here with a non-zero value. The fixture then counts as
    // a test failure and comes back empty.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "libpng could not write the fixture";
        return {};
    }
    png_set_write_fn(png, &out, append_bytes, nullptr);
    // The header is set first because libpng checks the palette's length against its colour type
    // and depth.
    png_set_IHDR(png, info, png_uint_32(f.width), png_uint_32(f.height), f.depth, f.colour,
                 f.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (f.gamma > 0)
        png_set_gAMA(png, info, f.gamma);
    if (!f.palette.empty())
        png_set_PLTE(png, info, f.palette.data(), int(f.palette.size()));
    if (!f.transparency.empty())
        png_set_tRNS(png, info, f.transparency.data(), int(f.transparency.size()), nullptr);
    // Writes everything that precedes the pixel data, so gamma, palette and transparency must have
    // been set by now.
    png_write_info(png, info);
    std::vector<png_bytep> rows;
    for (bytes& row : f.rows)
        rows.push_back(row.data());
    // Takes the full table of row pointers at once and handles the interlace passes itself; it
    // reads height rows, so f.rows must hold that many.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Counts channels from the low byte: 0 is blue, 1 green, 2 red, 3 alpha. For example
// channel(0xFFC03020, 2) is 0xC0. The shift binds tighter than the mask.
int channel(std::uint32_t px, int c) { return int(px >> (8 * c) & 0xFF); }

// Two colour bands with an exact pure-green square in the middle.
image test_picture(int w, int h)
{
    // The square is 16 pixels a side. In a 300 x 200 picture it covers x 142 to 157 and y 92 to
    // 107, and the bands meet at x = 150.
    return make_image(w, h, [&](int x, int y) -> std::uint32_t {
        if (x >= w / 2 - 8 && x < w / 2 + 8 && y >= h / 2 - 8 && y < h / 2 + 8)
            return 0xFF00FF00;
        return x < w / 2 ? 0xFFC03020 : 0xFF2040C0;
    });
}

struct kind_case {
    const char* name;
    host::image_kind kind;
    std::function<bytes(const image&)> encode;
    // Largest difference allowed per colour channel after a round trip; 0 demands exact values.
    int tolerance; // lossy JPEG
};

const kind_case kinds[] = {
    {"png", host::image_kind::png, [](const image& i) { return encode_png(i, false); }, 0},
    {"jpeg", host::image_kind::jpeg, encode_jpeg, 6},
    {"bmp", host::image_kind::bmp, encode_bmp, 0},
};

TEST(Image, DecodesEachKindByItsMagicAndRoundsSizesUp)
{
    const image pic = test_picture(300, 200);
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.name);
        const bytes file = k.encode(pic);
        EXPECT_EQ(host::sniff_image(file), k.kind);

        const auto img = host::decode_image(file);
        ASSERT_TRUE(img.has_value());
        ASSERT_EQ(img->width, 300);
        ASSERT_EQ(img->height, 200);
        // The points lie well away from the green square and from the edge between the bands,
        // where JPEG would smear colours beyond its tolerance.
        for (auto [x, y] : {std::pair{10, 10}, std::pair{290, 190}, std::pair{100, 150}}) {
            const std::uint32_t want = pic.at(x, y), got = img->at(x, y);
            EXPECT_EQ(channel(got, 3), 255) << "no alpha in the file: opaque";
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(channel(got, c), channel(want, c), k.tolerance) << x << "," << y;
        }

        host::texture_options opt;
        const auto levels = host::texture_levels(file, opt);
        ASSERT_TRUE(levels.has_value());
        // The 300 x 200 file is rounded up to 512 x 256. Halving 512 down to 1 gives ten levels;
        // the shorter side reaches 1 one level earlier and stays there.
        ASSERT_EQ(levels->size(), 10u);
        EXPECT_EQ((*levels)[0].width, 512);
        EXPECT_EQ((*levels)[0].height, 256);
        EXPECT_EQ((*levels)[1].width, 256);
        EXPECT_EQ((*levels)[1].height, 128);
        EXPECT_EQ(levels->back().width, 1);
        EXPECT_EQ(levels->back().height, 1);
        // Stretched, not padded: the bands keep their share of the width.
        EXPECT_NEAR(channel((*levels)[0].at(100, 128), 2), 0xC0, k.tolerance);
        // Column 500 of 512 maps back to about column 293 of 300, inside the blue band. Had the
        // picture been padded, this column would lie beyond its content.
        EXPECT_NEAR(channel((*levels)[0].at(500, 128), 0), 0xC0, k.tolerance);

        opt.levels = 1;
        // Sizes given explicitly replace the rounding up, and the picture's proportions are not
        // kept: 300 x 200 becomes 128 x 128.
        opt.width = opt.height = 128;
        const auto one = host::texture_levels(file, opt);
        ASSERT_TRUE(one.has_value());
        ASSERT_EQ(one->size(), 1u);
        EXPECT_EQ((*one)[0].width, 128);
        EXPECT_EQ((*one)[0].height, 128);
    }
}

TEST(Image, ColourKeyMakesOpaquePureGreenTransparentBlack)
{
    // The first row holds the key itself, two neighbours that differ from it by one in a single
    // channel, and white. Only an exact match may be keyed.
    const image pic = make_image(4, 2, [](int x, int y) -> std::uint32_t {
        const std::uint32_t row[4] = {0xFF00FF00, 0xFF00FE00, 0xFF01FF00, 0xFFFFFFFF};
        return y == 0 ? row[x] : 0x8000FF00; // translucent green is not the key
    });
    host::texture_options opt;
    opt.levels = 1;
    opt.color_key = 0xFF00FF00;
    for (const bytes& file : {encode_png(pic, true), encode_bmp(pic)}) {
        const auto levels = host::texture_levels(file, opt);
        ASSERT_TRUE(levels.has_value());
        const image& l = (*levels)[0];
        EXPECT_EQ(l.at(0, 0), 0x00000000u);
        EXPECT_EQ(l.at(1, 0), 0xFF00FE00u);
        EXPECT_EQ(l.at(2, 0), 0xFF01FF00u);
        EXPECT_EQ(l.at(3, 0), 0xFFFFFFFFu);
    }
    // The PNG keeps its alpha; the 24-bit BMP has none and is opaque, so its green row is keyed.
    const auto png = host::texture_levels(encode_png(pic, true), opt);
    EXPECT_EQ((*png)[0].at(0, 1), 0x8000FF00u);
    const auto bmp = host::texture_levels(encode_bmp(pic), opt);
    EXPECT_EQ((*bmp)[0].at(0, 1), 0x00000000u);

    // A key of 0 switches keying off, so opaque green comes through unchanged.
    opt.color_key = 0;
    EXPECT_EQ((*host::texture_levels(encode_png(pic, true), opt))[0].at(0, 0), 0xFF00FF00u);
}

TEST(Image, FormatsQuantiseToWhatTheyCanStore)
{
    // Each case gives one pixel before and after. Green 4 shows the difference in depth: it is 4 x
    // 63 / 255 = 0.99 of a 6-bit step and survives as 4, but only 4 x 31 / 255 = 0.49 of a 5-bit
    // step and falls to 0. Formats without alpha come back opaque.
    struct Case {
        host::gfx::format format;
        std::uint32_t in, out;
    } cases[] = {
        {host::gfx::format::a8r8g8b8, 0x12345678, 0x12345678},
        {host::gfx::format::x8r8g8b8, 0x12345678, 0xFF345678},
        // 4 bits: nearest of the 16 steps of 17.
        {host::gfx::format::a4r4g4b4, 0x80078808, 0x88008800},
        {host::gfx::format::a4r4g4b4, 0xFFF9F7FF, 0xFFFFFFFF},
        // 1-bit alpha is set from 128; 5 bits repeat their top bits below.
        {host::gfx::format::a1r5g5b5, 0x7FFF0000, 0x00FF0000},
        {host::gfx::format::a1r5g5b5, 0x80084210, 0xFF084210},
        {host::gfx::format::r5g6b5, 0x00000400, 0xFF000400},
        {host::gfx::format::x1r5g5b5, 0x00000400, 0xFF000000},
    };
    for (const auto& c : cases) {
        image img = make_image(1, 1, [&](int, int) { return c.in; });
        host::quantize(img, c.format, false);
        EXPECT_EQ(img.at(0, 0), c.out) << std::hex << c.in << " as " << host::gfx::format_name(c.format);
    }
}

TEST(Image, QuantisedLevelsAreWhatTheDeviceStores)
{
    // Every value of every channel survives the device's own conversion unchanged.
    const image ramp = make_image(256, 2, [](int x, int y) {
        // Alpha, red and green each run through all 256 values as x grows, as does blue in the
        // first row; the second row pairs blue differently with the rest.
        return std::uint32_t(x) << 24 | std::uint32_t(255 - x) << 16 | std::uint32_t(x) << 8 |
               std::uint32_t(y ? x / 2 : 255 - x);
    });
    for (auto f : {host::gfx::format::a4r4g4b4, host::gfx::format::a1r5g5b5, host::gfx::format::r5g6b5,
                   host::gfx::format::x8r8g8b8}) {
        for (bool dither : {false, true}) {
            image q = ramp;
            host::quantize(q, f, dither);
            const bytes rgba = host::to_rgba_bytes(q);
            // Four bytes a pixel is room enough for the widest format here; the 16-bit ones fill
            // half of it.
            std::vector<std::uint8_t> stored(q.pixels.size() * 4);
            host::gfx::convert_from_rgba(f, rgba.data(), stored.data(), q.pixels.size());
            bytes back(rgba.size());
            host::gfx::convert_to_rgba(f, stored.data(), back.data(), q.pixels.size());
            // Equality shows that quantize has already landed on values the format can hold, so
            // storing them loses nothing more. If its rounding disagreed with the device's, some
            // values would move by a step.
            EXPECT_EQ(back, rgba) << host::gfx::format_name(f) << " dither " << dither;
        }
    }
}

TEST(Image, OrderedDitherMixesTheTwoNearestSteps)
{
    // 0x80 lies between the 4-bit steps 0x77 and 0x88, a little over half way.
    const image flat = make_image(8, 8, [](int, int) { return 0xFF808080u; });
    image plain = flat, dithered = flat;
    host::quantize(plain, host::gfx::format::a4r4g4b4, false);
    host::quantize(dithered, host::gfx::format::a4r4g4b4, true);
    int high = 0;
    for (std::uint32_t px : plain.pixels)
        EXPECT_EQ(px, 0xFF888888u);
    for (std::uint32_t px : dithered.pixels) {
        // Dithering may choose only between the two steps around the value, never one further
        // away.
        ASSERT_TRUE(channel(px, 0) == 0x77 || channel(px, 0) == 0x88);
        EXPECT_EQ(channel(px, 3), 0xFF) << "alpha is not dithered";
        high += channel(px, 0) == 0x88;
    }
    // 128 / 255 x 15 = 7.53: about half of the pixels take the upper step.
    EXPECT_GE(high, 28);
    // 0.53 of the 64 pixels is 34, and the limits leave six either way for the thresholds of the
    // pattern.
    EXPECT_LE(high, 40);
}

TEST(Image, LinearAndPointResampling)
{
    const image two = make_image(2, 1, [](int x, int) { return x ? 0xFFFFFFFFu : 0xFF000000u; });
    const image wide = host::resample(two, 4, 1, host::image_filter::linear);
    // Pixel centres are mapped, not corners: output 1 falls at 1.5 x 2 / 4 - 0.5 = 0.25 between
    // the two sources, giving 255 x 0.25 = 64, and output 2 at 0.75, giving 191. The outer two
    // fall beyond the source centres and take the edge pixels.
    const int want[4] = {0, 64, 191, 255};
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(channel(wide.at(x, 0), 0), want[x]) << x;
    const image nearest = host::resample(two, 4, 1, host::image_filter::point);
    EXPECT_EQ(nearest.at(1, 0), 0xFF000000u);
    EXPECT_EQ(nearest.at(2, 0), 0xFFFFFFFFu);
    // Shrinking averages the whole footprint rather than skipping pixels.
    const image stripes = make_image(8, 1, [](int x, int) { return x % 2 ? 0xFFFFFFFFu : 0xFF000000u; });
    // Each output covers four source pixels, two black and two white, so the mean is near 128.
    // Picking single pixels would give 0 or 255, far outside the margin of 24.
    EXPECT_NEAR(channel(host::resample(stripes, 2, 1, host::image_filter::linear).at(0, 0), 0), 128, 24);
}

TEST(Image, MipLevelsAverageTheLevelAbove)
{
    const image quad = make_image(2, 2, [](int x, int y) {
        const std::uint32_t c[4] = {0xFF000000, 0xFF0000FF, 0x00FF0000, 0xFFFFFFFF};
        return c[y * 2 + x];
    });
    const auto levels = host::texture_levels(encode_png(quad, true), {});
    ASSERT_TRUE(levels.has_value());
    ASSERT_EQ(levels->size(), 2u);
    EXPECT_EQ((*levels)[0].pixels, quad.pixels);
    // Each channel is averaged on its own and rounded: alpha 3 x 255 / 4 = 191, red and blue 2 x
    // 255 / 4 = 128, green 255 / 4 = 64. The transparent red pixel counts fully towards red;
    // weighting by alpha would give 85.
    const std::uint32_t avg = (*levels)[1].at(0, 0);
    EXPECT_EQ(channel(avg, 3), 191);
    EXPECT_EQ(channel(avg, 2), 128);
    EXPECT_EQ(channel(avg, 1), 64);
    EXPECT_EQ(channel(avg, 0), 128);
}

// A worker that prepares textures keeps its own heap; whatever that heap still holds once the work
// is done is memory nothing else in the process can use. A long-running process has freed large
// blocks before, which makes the heap keep up to twice the largest of them.
TEST(Image, PreparingTexturesOnAThreadLeavesItsHeapNoBigger)
{
    // Freeing a block that glibc had mapped separately raises its mapping threshold to that size.
    // Later blocks of up to about 8 MiB then come from the heap, which is where memory left behind
    // would show.
    std::free(std::malloc(8 << 20));
    const bytes file = encode_png(test_picture(256, 256), false);
    host::texture_options options;
    options.width = options.height = 512;
    options.format = host::gfx::format::a4r4g4b4;
    std::size_t before = 0, after = 0, levels = 0;
    std::thread worker([&] {
        std::free(std::malloc(64)); // the thread's heap is made on its first allocation
        // Counts the bytes glibc's heaps have taken from the system, leaving out separately mapped
        // blocks. The main thread is waiting in join meanwhile, so growth between the two readings
        // comes from the worker.
        before = mallinfo2().arena;
        for (int i = 0; i < 3; ++i) {
            const auto prepared = host::prepare_texture(file, options);
            // Recorded so that a preparation which failed, and so used little memory, cannot pass
            // the test.
            levels = prepared ? prepared->levels.size() : 0;
        }
        after = mallinfo2().arena;
    });
    worker.join();
    EXPECT_EQ(levels, 10u);
    // Level 0 alone is 512 KiB of texels and 1 MiB of pixels on the way.
    EXPECT_LT(after - before, std::size_t(256 << 10));
}

TEST(Image, TexturesGoThroughTheDevice)
{
    host::gfx::recording_device dev;
    const bytes file = encode_png(test_picture(300, 200), false);
    host::texture_options opt;
    opt.format = host::gfx::format::a4r4g4b4;
    opt.color_key = 0xFF00FF00;
    auto tex = host::create_texture_from_memory(dev, file, opt);
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 512);
    EXPECT_EQ(tex->height(), 256);
    EXPECT_EQ(tex->levels(), 10);
    EXPECT_EQ(tex->pixel_format(), host::gfx::format::a4r4g4b4);

    const auto levels = host::texture_levels(file, opt);
    // The first, a middle and the last level: 512 x 256, 64 x 32 and 1 x 1.
    for (int l : {0, 3, 9}) {
        const auto lr = tex->lock(l);
        ASSERT_NE(lr.bits, nullptr);
        const image& want = (*levels)[std::size_t(l)];
        bytes got(want.pixels.size() * 4);
        // Converted a row at a time because the lock's pitch may be larger than the row's texels,
        // while got is tightly packed for the comparison.
        for (int y = 0; y < want.height; ++y)
            host::gfx::convert_to_rgba(tex->pixel_format(), static_cast<const std::uint8_t*>(lr.bits) + y * lr.pitch,
                                       got.data() + std::size_t(y * want.width) * 4, std::size_t(want.width));
        tex->unlock(l);
        EXPECT_EQ(got, host::to_rgba_bytes(want)) << "level " << l;
    }
    // The keyed square in the middle is transparent black.
    EXPECT_EQ((*levels)[0].at(256, 128), 0u);

    // A render-target texture with one level.
    opt.levels = 1;
    opt.usage = host::gfx::usage::render_target;
    auto rt = host::create_texture_from_memory(dev, file, opt);
    ASSERT_TRUE(rt);
    EXPECT_TRUE(rt->is_render_target());
    EXPECT_EQ(rt->levels(), 1);

    // One image into every face of a cube, point-sampled.
    auto cube = dev.create_cube_texture(16, 1, host::gfx::format::x8r8g8b8);
    for (int f = 0; f < 6; ++f)
        EXPECT_TRUE(host::load_texture_level(*cube, 0, host::gfx::cube_face(f), file, host::image_filter::point));
    const auto face = cube->lock(0, host::gfx::cube_face::negative_z);
    std::uint8_t rgba[4];
    host::gfx::convert_to_rgba(cube->pixel_format(), face.bits, rgba, 1);
    cube->unlock(0, host::gfx::cube_face::negative_z);
    // The first texel of the face comes from the red band. Point sampling copies it without
    // blending, so the exact value is expected, and a format without alpha reads back as opaque.
    EXPECT_EQ(rgba[0], 0xC0);
    EXPECT_EQ(rgba[3], 0xFF);
    // The cube was made with a single level, so loading level 1 must report failure.
    EXPECT_FALSE(host::load_texture_level(*cube, 1, host::gfx::cube_face::positive_x, file, host::image_filter::point));

    EXPECT_FALSE(host::create_texture_from_memory(dev, bytes{1, 2, 3}, opt));
}

// Takes its own copy, so the original fixture stays intact for the next case. An offset outside
// the data throws instead of writing past the end.
bytes with(bytes b, std::size_t at, std::uint8_t v)
{
    b.at(at) = v;
    return b;
}

// A length beyond the end is clamped and yields the whole input.
bytes cut(const bytes& b, std::size_t n) { return bytes(b.begin(), b.begin() + std::ptrdiff_t(std::min(n, b.size()))); }

// Writes the low byte first, as BMP headers store their numbers; 30000 = 0x7530 becomes 30 75 00
// 00.
void put32(bytes& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.at(at + std::size_t(i)) = std::uint8_t(v >> (8 * i));
}

TEST(Image, DamagedDataIsRefused)
{
    const image pic = test_picture(64, 48);
    const bytes png = encode_png(pic, true), jpg = encode_jpeg(pic), bmp = encode_bmp(pic);
    bytes bmp_huge = bmp;
    // Offsets 18 and 22 of a BMP hold width and height. At 30000 a side, 32-bit pixels would need
    // 3.6 GB, with only a 64 x 48 picture behind the header.
    put32(bmp_huge, 18, 30000);
    put32(bmp_huge, 22, 30000);
    bytes bmp_header = bmp;
    // Offset 14 holds the size of the info header, and no BMP header is 7 bytes long.
    put32(bmp_header, 14, 7);
    bytes jpg_no_size = jpg;
    // Zero the sides in the frame header.
    for (std::size_t i = 2; i + 8 < jpg.size(); ++i)
        if (jpg[i] == 0xFF && jpg[i + 1] == 0xC0) {
            // After the marker FF C0 come two bytes of length and one of precision, so height and
            // width occupy offsets 5 to 8.
            for (std::size_t k = i + 5; k < i + 9; ++k)
                jpg_no_size[k] = 0;
            break;
        }
    // The offsets pick out separate checks. Byte 17 lies in the PNG's width field, so the change
    // there must be caught by the header's checksum. Dropping the last 20 bytes removes the
    // 12-byte end chunk, the data chunk's checksum and the 4-byte checksum closing the compressed
    // stream, so nearly all the pixel data is still there and the file must be refused all the
    // same.
    const struct {
        const char* name;
        bytes data;
    } cases[] = {
        {"empty", {}},
        {"unknown magic", {'G', 'I', 'F', '8', '9', 'a', 0, 0}},
        {"png signature only", cut(png, 8)},
        {"png header cut", cut(png, 20)},
        {"png half", cut(png, png.size() / 2)},
        {"png data cut short", cut(png, png.size() - 20)},
        {"png header crc", with(png, 17, png[17] ^ 0x40)},
        {"png data crc", with(png, png.size() / 2, png[png.size() / 2] ^ 0x01)},
        {"jpeg magic only", cut(jpg, 3)},
        {"jpeg header cut", cut(jpg, 100)},
        {"jpeg half", cut(jpg, jpg.size() / 2)},
        {"jpeg zero size", jpg_no_size},
        {"bmp magic only", cut(bmp, 2)},
        {"bmp header cut", cut(bmp, 30)},
        {"bmp pixels cut", cut(bmp, bmp.size() / 2)},
        {"bmp huge", bmp_huge},
        {"bmp header size", bmp_header},
    };
    host::gfx::recording_device dev;
    for (const auto& c : cases) {
        // The same bytes go through all three entry points, since each has to report the failure
        // in its own result: an empty optional or a null texture.
        EXPECT_FALSE(host::decode_image(c.data).has_value()) << c.name;
        EXPECT_FALSE(host::texture_levels(c.data, {}).has_value()) << c.name;
        EXPECT_FALSE(host::create_texture_from_memory(dev, c.data, {})) << c.name;
    }
}

// --- stored values: no gamma, 16-bit samples by their high byte, interlaced files whole

struct png_case {
    const char* name;
    int colour, depth;
    bool interlaced;
    double gamma;
};

// Fills a file of the case's layout with a pattern and returns the 0xAARRGGBB pixels it stores.
// 16-bit samples get a low byte of 0xFF, so that rounding to 8 bits differs from taking the high byte.
image stored_pattern(const png_case& c, png_file& f)
{
    // Odd sides make packed rows end inside a byte, such as 37 four-bit samples in 19 bytes, and
    // leave interlace blocks incomplete at the right and bottom.
    f.width = 37;
    f.height = 23;
    f.colour = c.colour;
    f.depth = c.depth;
    f.interlaced = c.interlaced;
    f.gamma = c.gamma;
    // Largest sample value used: 1 for depth 1, 15 for depth 4, and 255 for both 8 and 16, where a
    // 16-bit sample is described by its high byte.
    const int top = (1 << std::min(c.depth, 8)) - 1;
    if (c.colour == PNG_COLOR_TYPE_PALETTE) {
        // The products wrap to a byte. As 29 is odd, red still differs for each of up to 256
        // indices, so a wrongly decoded index shows up.
        for (int i = 0; i <= top; ++i)
            f.palette.push_back({png_byte(i * 29 + 3), png_byte(200 - i * 13), png_byte(i * 7 + 90)});
        // Covers only the first four entries; later indices must decode as opaque, as the expected
        // value below assumes.
        f.transparency = {0, 64, 128, 200};
    }
    const int channels = c.colour == PNG_COLOR_TYPE_RGB_ALPHA ? 4 : c.colour == PNG_COLOR_TYPE_RGB ? 3
                         : c.colour == PNG_COLOR_TYPE_GRAY_ALPHA                                   ? 2
                                                                                                   : 1;
    image want = make_image(f.width, f.height, [](int, int) { return 0u; });
    for (int y = 0; y < f.height; ++y) {
        // Rounded up to whole bytes and zeroed, since low-depth samples are merged in with OR.
        bytes row(std::size_t((f.width * channels * c.depth + 7) / 8), 0);
        for (int x = 0; x < f.width; ++x) {
            unsigned v[4];
            // The k * 71 term sets the channels of a pixel apart, so swapped channels are noticed.
            // At depth 8, x = 1, y = 2, k = 1 gives 37 + 22 + 71 = 130.
            for (int k = 0; k < channels; ++k)
                v[k] = unsigned(x * 37 + y * 11 + k * 71) % unsigned(top + 1);
            for (int k = 0; k < channels; ++k) {
                const int bit = (x * channels + k) * c.depth;
                if (c.depth == 16) {
                    // High byte first. With 0xFF below it, a stored 0x10FF must decode to 0x10,
                    // whereas rounding would give 0x11.
                    row[std::size_t(bit / 8)] = std::uint8_t(v[k]);
                    row[std::size_t(bit / 8 + 1)] = 0xFF;
                } else {
                    // The first sample goes into the high bits of a byte. At depth 4, pixel 0 is
                    // shifted by 4 and pixel 1 by 0; at depth 8 the shift is 0 throughout.
                    row[std::size_t(bit / 8)] |= std::uint8_t(v[k] << (8 - c.depth - bit % 8));
                }
            }
            // The division is exact for the low depths in use: a 4-bit 7 becomes 7 x 255 / 15 =
            // 119 and a 1-bit 1 becomes 255.
            const auto wide = [&](unsigned s) { return s * 255 / unsigned(top); }; // low depths scale up
            std::uint32_t a = 255, r, g, b;
            switch (c.colour) {
            case PNG_COLOR_TYPE_PALETTE:
                r = f.palette[v[0]].red;
                g = f.palette[v[0]].green;
                b = f.palette[v[0]].blue;
                a = v[0] < f.transparency.size() ? f.transparency[v[0]] : 255;
                break;
            case PNG_COLOR_TYPE_GRAY: r = g = b = c.depth < 8 ? wide(v[0]) : v[0]; break;
            case PNG_COLOR_TYPE_GRAY_ALPHA:
                r = g = b = v[0];
                a = v[1];
                break;
            default:
                r = v[0];
                g = v[1];
                b = v[2];
                if (channels == 4)
                    a = v[3];
            }
            want.pixels[std::size_t(y * f.width + x)] = a << 24 | r << 16 | g << 8 | b;
        }
        f.rows.push_back(row);
    }
    return want;
}

TEST(Image, PngSamplesDecodeAsStoredWhateverTheGammaChunkOrInterlace)
{
    const png_case cases[] = {
        {"grey 8, gamma 0.45", PNG_COLOR_TYPE_GRAY, 8, false, 0.45},
        {"grey 8, gamma 1.0", PNG_COLOR_TYPE_GRAY, 8, false, 1.0},
        {"grey 16, gamma 1.0", PNG_COLOR_TYPE_GRAY, 16, false, 1.0},
        {"grey 4, gamma 2.5", PNG_COLOR_TYPE_GRAY, 4, false, 2.5},
        {"grey and alpha 16, gamma 0.45", PNG_COLOR_TYPE_GRAY_ALPHA, 16, false, 0.45},
        {"rgb 8, gamma 1.0", PNG_COLOR_TYPE_RGB, 8, false, 1.0},
        {"rgb 16, gamma 0.45", PNG_COLOR_TYPE_RGB, 16, false, 0.45},
        {"rgba 8, gamma 2.5", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, 2.5},
        {"rgba 16, gamma 1.0", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, 1.0},
        {"palette 8 with tRNS, gamma 1.0", PNG_COLOR_TYPE_PALETTE, 8, false, 1.0},
        {"palette 4 with tRNS, gamma 0.45", PNG_COLOR_TYPE_PALETTE, 4, false, 0.45},
        {"rgb 16 interlaced", PNG_COLOR_TYPE_RGB, 16, true, 0},
        {"rgba 16 interlaced, gamma 1.0", PNG_COLOR_TYPE_RGB_ALPHA, 16, true, 1.0},
        {"grey 16 interlaced, gamma 0.45", PNG_COLOR_TYPE_GRAY, 16, true, 0.45},
        {"palette 8 interlaced, gamma 1.0", PNG_COLOR_TYPE_PALETTE, 8, true, 1.0},
        {"grey 1 interlaced", PNG_COLOR_TYPE_GRAY, 1, true, 0},
    };
    for (const png_case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must be new for each case, because stored_pattern appends palette entries and rows to
        // it.
        png_file f;
        const image want = stored_pattern(c, f);
        const bytes file = encode_png_file(f);
        const auto got = host::decode_image(file);
        ASSERT_TRUE(got.has_value());
        ASSERT_EQ(got->width, want.width);
        ASSERT_EQ(got->height, want.height);
        // Counts each differing pixel but prints only the first three, so one wrong conversion
        // does not flood the log with up to 851 messages.
        int wrong = 0;
        for (int y = 0; y < want.height; ++y)
            for (int x = 0; x < want.width; ++x)
                if (got->at(x, y) != want.at(x, y) && ++wrong <= 3)
                    ADD_FAILURE() << x << "," << y << ": " << std::hex << got->at(x, y) << " stored "
                                  << want.at(x, y);
        EXPECT_EQ(wrong, 0);
    }
}

// --- sides: the header decides, before any pixels are allocated

// A valid 1-bit grey PNG of w x h zero pixels: a few kilobytes for 8192 x 8192.
bytes zero_png(int w, int h)
{
    png_file f;
    f.width = w;
    f.height = h;
    f.colour = PNG_COLOR_TYPE_GRAY;
    f.depth = 1;
    // Bits are packed eight to a byte, so 8192 pixels take 1024 bytes a row. The 8 MiB of zeros
    // compresses to almost nothing.
    f.rows.assign(std::size_t(h), bytes(std::size_t((w + 7) / 8), 0));
    return encode_png_file(f);
}

// A JPEG whose frame header declares w x h over the entropy data of a small image.
bytes jpeg_declaring(int w, int h)
{
    bytes jpg = encode_jpeg(test_picture(16, 16));
    for (std::size_t i = 2; i + 8 < jpg.size(); ++i)
        if (jpg[i] == 0xFF && jpg[i + 1] == 0xC0) {
            // JPEG stores these fields high byte first and height before width; 8192 = 0x2000
            // becomes 20 00. Only the first frame marker is patched.
            jpg[i + 5] = std::uint8_t(h >> 8);
            jpg[i + 6] = std::uint8_t(h);
            jpg[i + 7] = std::uint8_t(w >> 8);
            jpg[i + 8] = std::uint8_t(w);
            break;
        }
    return jpg;
}

// The 54 bytes of a 24-bit BMP's headers declaring w x h, and no pixels.
bytes bmp_header_only(int w, int h)
{
    bytes b(54, 0);
    b[0] = 'B';
    b[1] = 'M';
    // The file size and the pixel offset are both 54, 14 bytes of file header plus 40 of info
    // header, so the pixels would begin exactly where the data ends.
    put32(b, 2, 54);
    put32(b, 10, 54);
    put32(b, 14, 40);
    put32(b, 18, std::uint32_t(w));
    put32(b, 22, std::uint32_t(h));
    // One plane and 24 bits a pixel. The compression field stays 0, which means uncompressed.
    b[26] = 1;
    b[28] = 24;
    return b;
}

constexpr std::size_t small_allocation = 16u << 20; // far below the 256 MB of 8192 x 8192 pixels

TEST(Image, TinyFilesDeclaringHugeSidesAreRefusedBeforeTheirPixelsAreAllocated)
{
    // Built before any watching starts, so the work of encoding it is not counted. Cut to 65 bytes
    // it keeps the 8-byte signature and the complete 25-byte header chunk, so the declared sides
    // can be read while most of the data is absent.
    const bytes png = zero_png(8192, 8192);
    const struct {
        const char* name;
        bytes data;
    } cases[] = {
        {"65-byte png", cut(png, 65)},
        {"54-byte bmp", bmp_header_only(8192, 8192)},
        {"jpeg declaring 8192 x 8192", jpeg_declaring(8192, 8192)},
    };
    host::gfx::recording_device dev;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the maximum for each case, so one file's allocations are not blamed on the next.
        // The assertion also ensures that SDL is being watched, without which the BMP case would
        // prove nothing.
        ASSERT_TRUE(start_watching_allocations());
        EXPECT_FALSE(host::decode_image(c.data).has_value());
        EXPECT_FALSE(host::create_texture_from_memory(dev, c.data, {}));
        EXPECT_LT(largest_request.load(), small_allocation);
    }
}

TEST(Image, ATextureLargerThanTheDeviceTakesIsRefusedBeforeDecoding)
{
    host::gfx::recording_device dev;
    const int largest = dev.device_caps().max_texture_size;
    // If the device accepted 8192, the refusals below would no longer follow from its limit.
    ASSERT_LT(largest, 8192);
    // A valid 8 KB file, whose pixels alone would take 256 MB.
    const bytes png = zero_png(8192, 8192);
    ASSERT_LT(png.size(), 64u << 10);
    start_watching_allocations();
    EXPECT_FALSE(host::create_texture_from_memory(dev, png, {}));
    // The third argument is the largest side allowed, for callers that have no device at hand.
    EXPECT_FALSE(host::texture_levels(png, {}, largest).has_value());
    EXPECT_LT(largest_request.load(), small_allocation);

    // A small image asked for at a size above the device's.
    const bytes small = encode_png(test_picture(64, 48), false);
    host::texture_options opt;
    opt.width = opt.height = largest * 2;
    EXPECT_FALSE(host::create_texture_from_memory(dev, small, opt));
    opt.width = opt.height = 128;
    // The 64 x 48 source fits the limit, but the requested 128 does not: the limit holds for the
    // result as well. Exactly 64 is allowed, as the next check shows.
    EXPECT_FALSE(host::texture_levels(small, opt, 64).has_value());
    opt.width = opt.height = 64;
    EXPECT_TRUE(host::texture_levels(small, opt, 64).has_value());

    // Each kind is held to the limit by its own header.
    const image pic = test_picture(64, 48);
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.name);
        const bytes file = k.encode(pic);
        // The longer side is 64, so 63 refuses and 64 accepts, which pins the limit as inclusive
        // for all three decoders.
        EXPECT_FALSE(host::decode_image(file, 63).has_value());
        EXPECT_TRUE(host::decode_image(file, 64).has_value());
    }
}

TEST(Image, NoDamageCrashesTheDecoders)
{
    // Whatever a decoder makes of it, every cut and every flipped byte must be safe to read.
    const image pic = test_picture(24, 16);
    for (const bytes& file : {encode_png(pic, true), encode_jpeg(pic), encode_bmp(pic)}) {
        // Starts from the empty file and moves on in steps of seven bytes. The result is dropped
        // because either outcome is acceptable here; only a crash would fail.
        for (std::size_t n = 0; n < file.size(); n += 7)
            (void)host::decode_image(cut(file, n));
        for (std::size_t i = 0; i < file.size(); i += 3)
            for (std::uint8_t flip : {0x01, 0x80, 0xFF}) {
                // The three masks change the lowest bit, the highest bit or the whole byte, each
                // on a new copy of the file.
                const auto img = host::decode_image(with(file, i, std::uint8_t(file[i] ^ flip)));
                if (img) {
                    // Damage may still leave a decodable picture, possibly with other sides. Its
                    // pixel count must then match those sides, or code indexing by width and
                    // height would read outside the buffer.
                    EXPECT_EQ(img->pixels.size(), std::size_t(img->width) * std::size_t(img->height));
                }
            }
    }
}

} // namespace
