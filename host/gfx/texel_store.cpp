/*
 * Keeps texture levels as tightly sized byte planes, one per face and level, and derives smaller
 * levels from level 0. generate_mips hands the base plane to box_filter_mips, which works in RGBA
 * bytes and passes each finished level back through write_rgba for conversion to the stored
 * format.
 */
#include "host/gfx/internal.h"

#include <algorithm>

namespace host::gfx::detail {

// Levels down to 1 x 1, led by the longer side: 256 x 64 gives 9.
int full_chain(int width, int height) {
    int n = 1;
    for (int s = std::max(width, height); s > 1; s >>= 1) ++n;
    return n;
}

texel_store::texel_store(format f, int width, int height, int levels, int faces)
    : format_(f), width_(width), height_(height), levels_(levels), faces_(faces), bpp_(bytes_per_pixel(f)) {
    // A face's levels lie together, so face 1, level 2 of a 4-level store is plane 6.
    planes_.resize(std::size_t(faces * levels));
    for (int face = 0; face < faces; ++face)
        for (int l = 0; l < levels; ++l)
            planes_[std::size_t(face * levels + l)].assign(std::size_t(pitch(l)) * std::size_t(this->height(l)), 0);
}

int texel_store::width(int level) const { return std::max(1, width_ >> level); }
int texel_store::height(int level) const { return std::max(1, height_ >> level); }

void texel_store::write_rgba(int level, int face, const std::uint8_t* rgba) {
    if (!valid(level, face)) return;
    convert_from_rgba(format_, rgba, bits(level, face), std::size_t(width(level)) * std::size_t(height(level)));
}

void texel_store::generate_mips(int face) {
    if (!valid(0, face)) return;
    box_filter_mips(format_, width_, height_, levels_, bits(0, face),
                    [&](int level, const std::uint8_t* rgba) { write_rgba(level, face, rgba); });
}

// Each level is filtered from the RGBA level before it, not from its stored form, so the format's
// rounding does not build up.
void box_filter_mips(format f, int width, int height, int levels, const std::uint8_t* base,
                     const std::function<void(int level, const std::uint8_t* rgba)>& made) {
    int w = width, h = height;
    std::vector<std::uint8_t> src(std::size_t(w) * std::size_t(h) * 4);
    convert_to_rgba(f, base, src.data(), std::size_t(w) * std::size_t(h));
    for (int l = 1; l < levels; ++l) {
        int nw = std::max(1, width >> l), nh = std::max(1, height >> l);
        std::vector<std::uint8_t> dst(std::size_t(nw) * std::size_t(nh) * 4);
        for (int y = 0; y < nh; ++y)
            for (int x = 0; x < nw; ++x)
                for (int c = 0; c < 4; ++c) {
                    unsigned sum = 0;
                    for (int dy = 0; dy < 2; ++dy)
                        for (int dx = 0; dx < 2; ++dx) {
                            // The clamp repeats the last row or column once a side is down to 1.
                            int sx = std::min(2 * x + dx, w - 1), sy = std::min(2 * y + dy, h - 1);
                            sum += src[(std::size_t(sy) * std::size_t(w) + std::size_t(sx)) * 4 + std::size_t(c)];
                        }
                    // Adding 2 rounds to nearest: a sum of 11 gives 3.
                    dst[(std::size_t(y) * std::size_t(nw) + std::size_t(x)) * 4 + std::size_t(c)] = std::uint8_t((sum + 2) / 4);
                }
        made(l, dst.data());
        src = std::move(dst);
        w = nw;
        h = nh;
    }
}

} // namespace host::gfx::detail
