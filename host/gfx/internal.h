// Inside host/gfx only: the recording device's copy of a texture's pixels, and the mip filter both
// devices use.
#pragma once

#include "host/gfx/device.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace host::gfx::detail {

// Number of levels of a full mip chain down to 1 x 1.
int full_chain(int width, int height);

// Levels 1..levels-1 from `base` (level 0 of width x height in format `f`, rows packed), averaging
// 2 x 2 blocks in RGBA; each is given to `made` as RGBA8 pixels, in order.
void box_filter_mips(format f, int width, int height, int levels, const std::uint8_t* base,
                     const std::function<void(int level, const std::uint8_t* rgba)>& made);

// Pixels of every level of every face, in the texture's format, tightly packed rows.
class texel_store {
public:
    texel_store(format f, int width, int height, int levels, int faces);

    bool valid(int level, int face) const { return level >= 0 && level < levels_ && face >= 0 && face < faces_; }
    std::uint8_t* bits(int level, int face) { return planes_[std::size_t(face * levels_ + level)].data(); }
    const std::uint8_t* bits(int level, int face) const { return planes_[std::size_t(face * levels_ + level)].data(); }
    int width(int level) const;
    int height(int level) const;
    int pitch(int level) const { return width(level) * bpp_; }
    int levels() const { return levels_; }

    void write_rgba(int level, int face, const std::uint8_t* rgba);
    // Levels 1.. of a face from level 0 by box_filter_mips.
    void generate_mips(int face);

private:
    format format_;
    int width_, height_, levels_, faces_, bpp_;
    std::vector<std::vector<std::uint8_t>> planes_;
};

// What selects one variant of the fixed-function program. Plain bytes, compared and hashed whole.
struct ff_key {
    std::uint8_t rhw = 0, has_normal = 0, has_diffuse = 0, has_specular = 0;
    std::uint8_t lighting = 0, normalize = 0, specular_enable = 0, flat = 0, fog = 0, range_fog = 0;
    std::uint8_t light_count = 0;
    std::uint8_t light_types[max_lights] = {}; // enabled lights in index order: light_type values
    // Colour sources: 0 material, 1 vertex diffuse, 2 vertex specular (resolved against the format).
    std::uint8_t diffuse_src = 0, ambient_src = 0, specular_src = 0, emissive_src = 0;
    struct stage {
        std::uint8_t color_op = 0, color_arg1 = 0, color_arg2 = 0; // color_op 0: this and later stages off
        std::uint8_t alpha_op = 0, alpha_arg1 = 0, alpha_arg2 = 0; // alpha_op 0: alpha passes through
        std::uint8_t coords = 0;   // 0 the stage's coordinate set, 1 camera-space normal, 2 position, 3 reflection
        std::uint8_t texture = 0;  // 0 none (white), 1 2D, 2 cube
    } stages[max_stages];
    std::uint8_t alpha_func = 0; // 0: no alpha test, else cmp
};
bool operator==(const ff_key& a, const ff_key& b);
struct ff_key_hash {
    std::size_t operator()(const ff_key& k) const;
};

std::string ff_vertex_source(const ff_key& k);
std::string ff_fragment_source(const ff_key& k);

} // namespace host::gfx::detail
