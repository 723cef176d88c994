// Image files (PNG, JPEG, BMP) decoded from memory and turned into device textures the way the
// content was authored for: sizes rounded up to powers of two, linear resampling, a colour key,
// 16-bit formats quantised (optionally with ordered dither) and a mip chain built before upload.
//
// Everything up to the upload works on the CPU, so the pixels a texture will hold can be checked
// without a GL context.
#pragma once

#include "host/gfx/device.h"
#include "host/page_allocator.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace host {

enum class image_kind { unknown, png, jpeg, bmp };

// The kind of image file by its first bytes; the file's name plays no part.
image_kind sniff_image(std::span<const std::uint8_t> data);

// Largest side accepted from a file; bigger images are refused as damaged.
constexpr int max_image_side = 8192;

// Pixels at the file's own size, 0xAARRGGBB, top row first, with the sample values the file stores
// (no gamma applied; 16-bit samples keep their high byte); images without alpha are opaque. Empty for
// unknown, damaged or truncated data, and for sides above `max_side`, which are refused from the
// header before any pixels are allocated, as is data too short to hold the pixels it declares.
std::optional<gfx::image> decode_image(std::span<const std::uint8_t> data, int max_side = max_image_side);

enum class image_filter { point, linear };

// A resampled copy. Linear weighs source pixels by distance, over a wider footprint when shrinking.
gfx::image resample(const gfx::image& src, int width, int height, image_filter filter);

// Pixels exactly equal to `key` become transparent black. A key of 0 changes nothing.
void apply_color_key(gfx::image& img, std::uint32_t key);

// Rounds each channel to the precision of `f` (channels stay 8-bit, holding the values the format
// can store), with a 4 x 4 ordered dither when asked. Formats without alpha become opaque.
void quantize(gfx::image& img, gfx::format f, bool dither);

// Sides of 0 become the image's own, rounded up to a power of two.
int texture_side(int requested, int image_side);

struct texture_options {
    int width = 0, height = 0;              // 0: the image's own side rounded up to a power of two
    int levels = 0;                         // 0: a full chain down to 1 x 1
    gfx::format format = gfx::format::a8r8g8b8;
    image_filter filter = image_filter::linear;
    bool dither = false;
    std::uint32_t color_key = 0;            // 0: none; the content's key is 0xFF00FF00
    gfx::usage usage = gfx::usage::none;
};

// The levels a texture made with these options holds: level 0 resampled from the keyed image,
// each further level halved from the unquantised one before it, then every level quantised.
// Empty when the data is refused, or when the image or the texture has a side above `max_side`
// (refused before decoding where the header or the options show it). Touches no device, so it
// may run on any thread.
std::optional<std::vector<gfx::image>> texture_levels(std::span<const std::uint8_t> data,
                                                      const texture_options& options,
                                                      int max_side = max_image_side);

// The levels of texture_levels in the texels of the format, rows packed, as a locked level holds
// them. Touches no device, so it may run on any thread; its large blocks, and those of the work
// that makes them, are pages of their own, so a worker's heap keeps none of them.
struct prepared_texture {
    int width = 0, height = 0;
    std::vector<page_vector<std::uint8_t>> levels;
};
std::optional<prepared_texture> prepare_texture(std::span<const std::uint8_t> data, const texture_options& options,
                                                int max_side = max_image_side);

// A texture holding prepared levels, made with the options they were prepared with. Null when the
// device makes no such texture. On the device's thread.
std::unique_ptr<gfx::texture> create_texture(gfx::device& device, const prepared_texture& prepared,
                                             const texture_options& options);

// A texture from image data: prepare_texture limited to the device's largest texture, then
// create_texture. Null when the data is refused or the device makes no texture.
std::unique_ptr<gfx::texture> create_texture_from_memory(gfx::device& device,
                                                         std::span<const std::uint8_t> data,
                                                         const texture_options& options);

// Fills one level (or cube face) of an existing texture with the whole image, resampled to the
// level's size and quantised to the texture's format. False when the data is refused.
bool load_texture_level(gfx::texture& texture, int level, gfx::cube_face face,
                        std::span<const std::uint8_t> data, image_filter filter,
                        std::uint32_t color_key = 0);
// The same image into that level of each of `faces`, decoded and resampled once.
bool load_texture_level(gfx::texture& texture, int level, std::span<const gfx::cube_face> faces,
                        std::span<const std::uint8_t> data, image_filter filter,
                        std::uint32_t color_key = 0);

// 0xAARRGGBB pixels as R, G, B, A bytes, the order textures take them in.
std::vector<std::uint8_t> to_rgba_bytes(const gfx::image& img);

} // namespace host
