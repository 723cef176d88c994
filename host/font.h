// Fonts by pixel height, weight and face name, drawing the game's CP932 texts through the sprite.
// Faces are found with fontconfig and rasterised with FreeType; glyphs are kept in atlas textures.
#pragma once

#include "host/gfx/device.h"
#include "host/sprite.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class font {
public:
    // `height` is the cell height in pixels (ascent plus descent, which is also the line spacing),
    // 1 to 256; `weight` 100 (thin) to 900 (black), bold from 600 on being synthesised when the face
    // has no heavier weight. The face name is CP932: "標準明朝" and "ＭＳ Ｐゴシック" become the IPA
    // Mincho and IPA P Gothic faces, other names are asked of fontconfig as they stand.
    // Null, with `error` set, when no face can be opened. `dev` must outlive the font.
    static std::unique_ptr<font> create(gfx::device& dev, int height, int weight, std::string_view face_cp932,
                                        std::string* error = nullptr);
    ~font();
    font(const font&) = delete;
    font& operator=(const font&) = delete;

    int height() const;
    // The font file fontconfig chose.
    const std::string& file() const;

    // Where each character of a text lands when its first line starts at (left, top): the top-left
    // corner of its cell and its advance. Tabs move to the next stop of 8 average character widths
    // from `left`; "\n", "\r\n" and a lone "\r" start a new line. Line breaks and tabs get no entry.
    struct placed_glyph {
        char32_t code;
        int x, y, advance;
    };
    std::vector<placed_glyph> layout(std::string_view cp932, int left, int top) const;

    // Queues the text into the sprite's open batch, under its transform, tinted by `colour`.
    // Nothing is clipped.
    void draw(sprite& s, std::string_view cp932, int left, int top, gfx::argb colour);

private:
    struct impl;
    explicit font(std::unique_ptr<impl> p);
    std::unique_ptr<impl> impl_;
};

} // namespace host
