// Pieces of the shared-content writer: an RGBA canvas with a small built-in bitmap font, the PNG
// encoder, the X text mesh builder and the scrambled-file writer. Everything is deterministic: the
// same build writes the same bytes.
#pragma once

#include "content/scramble.h"
#include "tools/packgen/vector.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace packgen {

// 0xAARRGGBB, as the game's image decoder hands pixels out.
using colour = std::uint32_t;

constexpr colour argb(int a, int r, int g, int b)
{
    return colour(a & 255) << 24 | colour(r & 255) << 16 | colour(g & 255) << 8 | colour(b & 255);
}
constexpr colour rgb(int r, int g, int b) { return argb(255, r, g, b); }
constexpr colour White = rgb(255, 255, 255);
constexpr colour Black = rgb(0, 0, 0);
constexpr colour Clear = argb(0, 0, 0, 0);

// Linear mix of two colours, all four channels; t in 0..1.
colour mix(colour a, colour b, float t);
// The colour with each of red, green and blue multiplied by k (clamped), alpha kept.
colour scaled(colour c, float k);

class canvas {
public:
    canvas(int width, int height, colour fill = Black);

    int width() const { return width_; }
    int height() const { return height_; }
    colour at(int x, int y) const { return pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)]; }
    const std::vector<colour>& pixels() const { return pixels_; }

    // Writes the pixel as it is (no blending); outside the canvas does nothing.
    void set(int x, int y, colour c);
    // Source-over blending by the colour's alpha.
    void blend(int x, int y, colour c);

    // Rectangles are [x0, x1) x [y0, y1), texel coordinates as the screens give them.
    void fill(int x0, int y0, int x1, int y1, colour c);
    void frame(int x0, int y0, int x1, int y1, int thickness, colour c);
    // Top-to-bottom gradient, written as is.
    void gradient(int x0, int y0, int x1, int y1, colour top, colour bottom);
    void disc(float cx, float cy, float r, colour c);
    void ring(float cx, float cy, float r_inner, float r_outer, colour c);
    // A soft round glow: colour c scaled by (1 - d / r)^power, added to what is there.
    void glow(float cx, float cy, float r, colour c, float power);
    void line(float x0, float y0, float x1, float y1, float thickness, colour c);
    void triangle(float ax, float ay, float bx, float by, float cx, float cy, colour c);

    // Text in the built-in 5 x 7 font, each font pixel a scale x scale block, one blank column
    // between letters. Lower case is drawn as upper case; unknown characters as a box.
    void text(int x, int y, int scale, std::string_view s, colour c);
    // The same with a one-block shadow offset to the lower right.
    void shadowed_text(int x, int y, int scale, std::string_view s, colour c, colour shadow);
    // Centred in the rectangle [x0, x1) x [y0, y1).
    void centred_text(int x0, int y0, int x1, int y1, int scale, std::string_view s, colour c);
    static int text_width(std::string_view s, int scale);
    static int text_height(int scale) { return 7 * scale; }

private:
    int width_, height_;
    std::vector<colour> pixels_;
};

// An 8-bit RGBA PNG of the canvas.
std::string encode_png(const canvas& image);

// Writes one content file under its stored name, scrambled with `keys`. The source name is the game's
// (backslashes, the case as written); `extension` replaces its extension (null: the name as given).
void write_stored(std::string_view source_name, const char* extension, std::string bytes, const Scramble_Keys& keys);
// An image as the texture, mesh and cube loaders read it.
void write_image(std::string_view source_name, const canvas& image);

// ---- Static meshes ----

// One material of an X mesh: diffuse RGBA, specular power, specular and emissive RGB, texture file.
struct x_material {
    float r = 1, g = 1, b = 1, a = 1;
    float power = 0;
    float specular[3] = {0, 0, 0};
    float emissive[3] = {0, 0, 0};
    std::string texture; // as the X data names it (relative, backslashes), empty for none
};

// Builds a mesh in world units; `write_x` divides by the scale the game draws it with, so shapes are
// designed where they will stand. Faces are triangles whose corners run counter-clockwise seen from
// the side their normals face (the side the clockwise culling keeps).
class mesh_builder {
public:
    int add_material(const x_material& m);
    void use(int material) { material_ = material; }

    // One vertex; returns its index.
    int vertex(vec3 p, vec3 n, float u, float v);
    void face(int a, int b, int c);

    // A quad from four corners in counter-clockwise order seen from its front, with uv (0,0) at a,
    // (1,0) at b, (1,1) at c, (0,1) at d scaled by (u_repeat, v_repeat).
    void quad(vec3 a, vec3 b, vec3 c, vec3 d, float u_repeat = 1, float v_repeat = 1);
    // Axis-aligned box between two opposite corners, faces outward (or inward for rooms).
    void box(vec3 lo, vec3 hi, float uv_per_unit = 0, bool inward = false);
    // Cylinder (or cone when r_top differs) about the vertical axis through `base`.
    void cylinder(vec3 base, float r_bottom, float r_top, float height, int sides, bool caps = true,
                  bool inward = false, float v_repeat = 1);
    // Sphere, or with `y_min` above -1 a cap of it (y_min = -1 the whole sphere, 0 a dome); `inward`
    // faces the inside, for skies.
    void sphere(vec3 centre, vec3 radius, int rings, int segments, float y_min = -1, bool inward = false);
    // Flat disc in the plane through `centre` facing `normal_axis` (0 x, 1 y, 2 z), both sides optional.
    void disc(vec3 centre, float radius, int segments, int normal_axis, bool both_sides = false);
    // A double-sided flat shape: two faces of one triangle list, the back with mirrored normals.
    void double_sided_quad(vec3 a, vec3 b, vec3 c, vec3 d);

    // X text ("xof 0303txt 0032") with one frame and one mesh, positions divided by `scale`.
    std::string write_x(const char* name, vec3 scale = {1, 1, 1}) const;

private:
    struct vert {
        vec3 p, n;
        float u, v;
    };
    std::vector<vert> vertices_;
    std::vector<int> indices_;
    std::vector<int> face_materials_;
    std::vector<x_material> materials_;
    int material_ = 0;
};

// A small fixed-seed generator: the same props and speckles land in the same places on every build.
struct dice {
    std::uint32_t state;
    float next()
    {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / 16777216.0f;
    }
    float range(float lo, float hi) { return lo + (hi - lo) * next(); }
};

// ---- The writers of each share ----

void write_meshes();
void write_effect_textures();
void write_sheets();
void write_portraits();
void write_skill_images();

// The plates, portraits and move lists show the game's display names (Char_Display_Name).
// A distinct colour per character number.
colour character_colour(int c);

} // namespace packgen
