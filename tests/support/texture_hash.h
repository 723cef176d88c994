// A hash of every texel of every level and face of the textures that start-up loads, so two loads
// can be compared bit for bit.
#pragma once

#include "content/content.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fixture {

// FNV-1a over the texture's shape and the texels of each level and face, row by row.
inline std::uint64_t Texture_Hash(host::gfx::texture& texture)
{
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, std::size_t n) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    const int shape[4] = {static_cast<int>(texture.pixel_format()), texture.width(), texture.height(),
                          texture.levels()};
    mix(shape, sizeof shape);
    const int bpp = host::gfx::bytes_per_pixel(texture.pixel_format());
    for (int face = 0; face < (texture.is_cube() ? 6 : 1); ++face)
        for (int level = 0; level < texture.levels(); ++level) {
            const auto f = static_cast<host::gfx::cube_face>(face);
            const host::gfx::locked_rect rect = texture.lock(level, f);
            if (rect.bits)
                for (int y = 0; y < texture.height(level); ++y)
                    mix(static_cast<const std::uint8_t*>(rect.bits) + std::size_t(y) * std::size_t(rect.pitch),
                        std::size_t(texture.width(level)) * std::size_t(bpp));
            texture.unlock(level, f);
        }
    return h;
}

// One line per loaded texture: where it sits and its hash.
inline std::vector<std::string> Start_Up_Texture_Hashes()
{
    std::vector<std::string> lines;
    auto add = [&lines](const std::string& where, Texture_Slot& slot) {
        if (slot) lines.push_back(where + " " + std::to_string(Texture_Hash(*slot)));
    };
    for (int i = 0; i < 100; ++i) {
        add("Tex_Table " + std::to_string(i), Tex_Table[i]);
        for (std::uint32_t m = 0; m < Mesh_Table[i].Material_Count; ++m)
            add("Mesh_Table " + std::to_string(i) + " texture " + std::to_string(m), Mesh_Table[i].Textures[m]);
    }
    for (int i = 0; i < 45; ++i) {
        add("Portrait_Table " + std::to_string(i), Portrait_Table[i]);
        add("Skill_Tex_Table " + std::to_string(i), Skill_Tex_Table[i]);
    }
    for (int i = 0; i < 3; ++i) add("Toon_Tex " + std::to_string(i), Toon_Tex[i]);
    add("Sky_Cube", Sky_Cube);
    add("Utility_Rt_Tex", Utility_Rt_Tex);
    add("Screen_Rt_Tex", Screen_Rt_Tex);
    add("White_Tex", White_Tex);
    return lines;
}

} // namespace fixture
