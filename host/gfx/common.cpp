// What both devices share: value conversions, state names and defaults, vertex layouts, buffers.
#include "host/gfx/device.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace host::gfx {

// Holds the device-independent half of the graphics layer: pixel and colour packing, default
// state, vertex layouts, buffer locking and PNG output, with no GL call in it. Render state
// travels as raw 32-bit words, so float-valued states go in through float_bits and come out
// through bits_float. A buffer lock hands out a pointer into the CPU copy of the data, and the
// matching unlock passes the locked byte range to the derived class's upload. The device helpers
// change the shared state_ and target_ members and leave it to the derived device to act on the
// result.
color to_color(argb c) {
    return {float((c >> 16) & 0xFF) / 255.0f, float((c >> 8) & 0xFF) / 255.0f, float(c & 0xFF) / 255.0f,
            float(c >> 24) / 255.0f};
}

// Channels are clamped, then rounded to nearest, so a byte that went through to_color comes back
// unchanged: 0x80 becomes about 0.502, and 0.502 * 255 rounds to 128.
argb to_argb(const color& c) {
    auto q = [](float v) { return unsigned(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return make_argb(q(c.a), q(c.r), q(c.g), q(c.b));
}

presented_area fit_frame(int frame_w, int frame_h, int window_w, int window_h) {
    // A zero or negative size has no shape to keep, and a zero frame size would be a divisor
    // below. The result is then the whole window, with negative sizes raised to 0.
    if (frame_w <= 0 || frame_h <= 0 || window_w <= 0 || window_h <= 0)
        return {0, 0, std::max(window_w, 0), std::max(window_h, 0)};
    presented_area a;
    // Compared in 64 bits: the cross products of two display sizes can pass 2^31.
    const std::int64_t fw = frame_w, fh = frame_h, ww = window_w, wh = window_h;
    // Cross-multiplying compares ww/wh with fw/fh without dividing. For a 640x480 frame in a
    // 1920x1080 window, 1920*480 = 921600 exceeds 1080*640 = 691200, so the height fills the
    // window and the width becomes 1440.
    if (ww * fh > wh * fw) { // wider than the frame: bars left and right
        a.height = window_h;
        // Doubling the numerator and denominator and adding the original denominator adds one half
        // before the division truncates.
        a.width = int((wh * fw * 2 + fh) / (fh * 2)); // rounded to the nearest pixel
    } else { // as wide or narrower: bars above and below
        a.width = window_w;
        a.height = int((ww * fh * 2 + fw) / (fw * 2));
    }
    // One of the two offsets is always 0. When the leftover is odd, the spare pixel goes to the
    // right or bottom bar; in the 1920x1080 example x is (1920 - 1440) / 2 = 240.
    a.x = (window_w - a.width) / 2;
    a.y = (window_h - a.height) / 2;
    return a;
}

// Copies the bit pattern, not the number: 1.0f gives 0x3F800000. memcpy is used because reading a
// float through an integer pointer would break the aliasing rules.
std::uint32_t float_bits(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

float bits_float(std::uint32_t u) {
    float f;
    std::memcpy(&f, &u, sizeof f);
    return f;
}

// The result also selects the path in convert_to_rgba, where 4 means whole-byte channels and
// anything else is read as a 16-bit pixel.
int bytes_per_pixel(format f) {
    switch (f) {
    case format::a8r8g8b8: case format::x8r8g8b8: return 4;
    case format::r5g6b5: case format::x1r5g5b5: case format::a1r5g5b5: case format::a4r4g4b4: return 2;
    default: return 0;
    }
}

const char* format_name(format f) {
    switch (f) {
    case format::a8r8g8b8: return "D3DFMT_A8R8G8B8";
    case format::x8r8g8b8: return "D3DFMT_X8R8G8B8";
    case format::r5g6b5: return "D3DFMT_R5G6B5";
    case format::x1r5g5b5: return "D3DFMT_X1R5G5B5";
    case format::a1r5g5b5: return "D3DFMT_A1R5G5B5";
    case format::a4r4g4b4: return "D3DFMT_A4R4G4B4";
    case format::d16: return "D3DFMT_D16";
    case format::d15s1: return "D3DFMT_D15S1";
    case format::d24s8: return "D3DFMT_D24S8";
    case format::d24x8: return "D3DFMT_D24X8";
    default: return "D3DFMT_UNKNOWN";
    }
}

bool is_depth_format(format f) {
    return f == format::d16 || f == format::d15s1 || f == format::d24s8 || f == format::d24x8;
}

// d24x8 is left out because its remaining 8 bits are padding, not stencil.
bool has_stencil(format f) { return f == format::d15s1 || f == format::d24s8; }

// Source and destination advance separately: s moves 4 bytes a pixel, d8 moves 4 or 2 depending on
// the format. Both must cover the whole pixel count, and they must not overlap.
void convert_from_rgba(format f, const std::uint8_t* s, void* dst, std::size_t pixels) {
    auto* d8 = static_cast<std::uint8_t*>(dst);
    for (std::size_t i = 0; i < pixels; ++i, s += 4) {
        unsigned r = s[0], g = s[1], b = s[2], a = s[3];
        std::uint16_t v16 = 0;
        switch (f) {
        case format::a8r8g8b8:
        case format::x8r8g8b8:
            d8[0] = std::uint8_t(b);
            d8[1] = std::uint8_t(g);
            d8[2] = std::uint8_t(r);
            // The padding byte is written as 0xFF whatever the source alpha, so the pixel reads as
            // opaque even if its X bits are taken for alpha.
            d8[3] = std::uint8_t(f == format::x8r8g8b8 ? 0xFF : a);
            d8 += 4;
            // Continues the pixel loop, skipping the 16-bit store below, which would otherwise
            // append two stray bytes.
            continue;
        // Low bits are dropped, not rounded. For example r = 255, g = 128, b = 0 packs as 31 << 11
        // | 32 << 5 | 0 = 0xFC00.
        case format::r5g6b5: v16 = std::uint16_t((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3)); break;
        case format::x1r5g5b5: v16 = std::uint16_t(0x8000 | (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3)); break;
        case format::a1r5g5b5:
            v16 = std::uint16_t((a >= 128 ? 0x8000 : 0) | (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
            break;
        case format::a4r4g4b4: v16 = std::uint16_t((a >> 4) << 12 | (r >> 4) << 8 | (g >> 4) << 4 | (b >> 4)); break;
        // A format with no colour packing stops at the first pixel and leaves dst untouched.
        default: return;
        }
        // dst is only known as bytes, so memcpy avoids any demand on its alignment.
        std::memcpy(d8, &v16, 2);
        d8 += 2;
    }
}

void convert_to_rgba(format f, const void* src, std::uint8_t* d, std::size_t pixels) {
    const auto* s8 = static_cast<const std::uint8_t*>(src);
    // Widening repeats the top bits in the empty low ones, so full scale stays full scale: 31
    // becomes 248 | 7 = 255, where a plain shift would stop at 248. The original bits stay on top,
    // so convert_from_rgba gets the same 5, 6 or 4 bits back.
    auto x5 = [](unsigned v) { return std::uint8_t(v << 3 | v >> 2); };
    auto x6 = [](unsigned v) { return std::uint8_t(v << 2 | v >> 4); };
    auto x4 = [](unsigned v) { return std::uint8_t(v << 4 | v); };
    for (std::size_t i = 0; i < pixels; ++i, d += 4) {
        if (bytes_per_pixel(f) == 4) {
            d[0] = s8[2];
            d[1] = s8[1];
            d[2] = s8[0];
            d[3] = f == format::x8r8g8b8 ? 0xFF : s8[3];
            s8 += 4;
            continue;
        }
        std::uint16_t v;
        std::memcpy(&v, s8, 2);
        s8 += 2;
        switch (f) {
        case format::r5g6b5: d[0] = x5(v >> 11); d[1] = x6((v >> 5) & 63); d[2] = x5(v & 31); d[3] = 0xFF; break;
        case format::x1r5g5b5:
        case format::a1r5g5b5:
            d[0] = x5((v >> 10) & 31);
            d[1] = x5((v >> 5) & 31);
            d[2] = x5(v & 31);
            // x1r5g5b5 is opaque whatever its top bit holds; a1r5g5b5 turns that bit into 255 or
            // 0.
            d[3] = f == format::x1r5g5b5 || (v & 0x8000) ? 0xFF : 0;
            break;
        case format::a4r4g4b4: d[0] = x4((v >> 8) & 15); d[1] = x4((v >> 4) & 15); d[2] = x4(v & 15); d[3] = x4(v >> 12); break;
        default: return;
        }
    }
}

const char* render_state_name(render_state s) {
    // The order must match the render_state enumeration, since the value is the index. A name
    // missing from the list would still compile: the names after it would shift and the last entry
    // would be null.
    static const char* const names[render_state_count] = {
        "z_enable", "z_write_enable", "z_func", "cull_mode", "shade_mode", "alpha_blend_enable",
        "src_blend", "dest_blend", "alpha_test_enable", "alpha_ref", "alpha_func", "stencil_enable",
        "stencil_func", "stencil_ref", "stencil_mask", "stencil_write_mask", "stencil_fail",
        "stencil_zfail", "stencil_pass", "two_sided_stencil_mode", "ccw_stencil_func",
        "ccw_stencil_fail", "ccw_stencil_zfail", "ccw_stencil_pass", "color_write_enable",
        "depth_bias", "slope_scale_depth_bias", "fog_enable", "fog_color", "fog_vertex_mode",
        "fog_table_mode", "fog_start", "fog_end", "range_fog_enable", "lighting", "ambient",
        "color_vertex", "normalize_normals", "specular_enable", "diffuse_material_source",
        "ambient_material_source", "specular_material_source", "emissive_material_source",
    };
    auto i = std::size_t(s);
    return i < render_state_count ? names[i] : "?";
}

bool is_float_state(render_state s) {
    return s == render_state::depth_bias || s == render_state::slope_scale_depth_bias ||
           s == render_state::fog_start || s == render_state::fog_end;
}

const char* stage_state_name(stage_state s) {
    static const char* const names[stage_state_count] = {"color_op", "color_arg1", "color_arg2",
                                                         "alpha_op", "alpha_arg1", "alpha_arg2",
                                                         "texcoord_index"};
    auto i = std::size_t(s);
    return i < stage_state_count ? names[i] : "?";
}

const char* sampler_state_name(sampler_state s) {
    static const char* const names[sampler_state_count] = {"address_u", "address_v", "address_w",
                                                           "mag_filter", "min_filter", "mip_filter"};
    auto i = std::size_t(s);
    return i < sampler_state_count ? names[i] : "?";
}

// Only non-zero defaults need setting, because the state arrays start zeroed. States not named
// here, such as alpha blending, fog and the stencil test, therefore begin disabled or at 0.
device_state device_state::defaults(bool depth) {
    device_state s;
    auto set = [&](render_state r, std::uint32_t v) { s.render[std::size_t(r)] = v; };
    using rs = render_state;
    set(rs::z_enable, depth ? 1 : 0);
    set(rs::z_write_enable, 1);
    set(rs::z_func, cmp::less_equal);
    set(rs::cull_mode, cull::ccw);
    set(rs::shade_mode, shade::gouraud);
    set(rs::src_blend, blend::one);
    set(rs::dest_blend, blend::zero);
    set(rs::alpha_func, cmp::always);
    set(rs::stencil_func, cmp::always);
    set(rs::stencil_mask, 0xFFFFFFFFu);
    set(rs::stencil_write_mask, 0xFFFFFFFFu);
    // Both stencil faces start with keep, because the zero left by initialisation is not one of
    // the stencil_op values.
    for (rs r : {rs::stencil_fail, rs::stencil_zfail, rs::stencil_pass, rs::ccw_stencil_fail,
                 rs::ccw_stencil_zfail, rs::ccw_stencil_pass})
        set(r, stencil_op::keep);
    set(rs::ccw_stencil_func, cmp::always);
    set(rs::color_write_enable, colour_write::all);
    set(rs::fog_start, float_bits(0.0f));
    set(rs::fog_end, float_bits(1.0f));
    set(rs::lighting, 1);
    set(rs::color_vertex, 1);
    set(rs::diffuse_material_source, material_source::color1);
    set(rs::specular_material_source, material_source::color2);
    set(rs::ambient_material_source, material_source::material);
    set(rs::emissive_material_source, material_source::material);

    // Identity matrices make an unset transform leave positions as they are.
    for (auto& m : s.transforms) m = identity();
    for (std::size_t i = 0; i < s.stages.size(); ++i) {
        auto& st = s.stages[i].states;
        auto put = [&](stage_state k, std::uint32_t v) { st[std::size_t(k)] = v; };
        // Stage 0 multiplies the texture colour by the incoming colour and takes alpha from the
        // texture alone. Later stages start disabled, though their arguments are filled in so that
        // enabling one needs only its operation.
        put(stage_state::color_op, i == 0 ? top::modulate : top::disable);
        put(stage_state::color_arg1, ta::texture);
        put(stage_state::color_arg2, ta::current);
        put(stage_state::alpha_op, i == 0 ? top::select_arg1 : top::disable);
        put(stage_state::alpha_arg1, ta::texture);
        put(stage_state::alpha_arg2, ta::current);
        // Each stage reads the coordinate set with its own number.
        put(stage_state::texcoord_index, std::uint32_t(i));
    }
    for (auto& sm : s.samplers) {
        auto& st = sm.states;
        st[std::size_t(sampler_state::address_u)] = address::wrap;
        st[std::size_t(sampler_state::address_v)] = address::wrap;
        st[std::size_t(sampler_state::address_w)] = address::wrap;
        st[std::size_t(sampler_state::mag_filter)] = filter::point;
        st[std::size_t(sampler_state::min_filter)] = filter::point;
        st[std::size_t(sampler_state::mip_filter)] = filter::none;
    }
    return s;
}

// Walks the components in the fixed order in which an FVF vertex stores them, with `at` as the
// running byte offset. For xyzb2 with lastbeta_ubyte4, normal and tex1, the position is at 0, one
// weight at 12, indices at 16, normal at 20 and texcoord at 32, giving a stride of 40.
vertex_layout layout_of(std::uint32_t f) {
    vertex_layout l;
    l.fvf = f;
    int at = 0;
    // The position is a value in a masked field, not a set of independent flags, so it has to be
    // compared whole: xyzb1 (6) contains the bits of both xyz and xyzrhw.
    const std::uint32_t pos = f & fvf::position_mask;
    if (pos == 0) return l;
    l.position = 0;
    if (pos == fvf::xyzrhw) {
        l.position_size = 4;
        at = 16;
    } else {
        l.position_size = 3;
        at = 12;
        if (pos >= fvf::xyzb1) {
            int betas = int(pos - fvf::xyzrhw) / 2; // xyzb1 = 1 ... xyzb5 = 5
            // Either flag turns the last beta into four packed index bytes, leaving one float
            // weight fewer. xyzb1 with such a flag has no weights at all, and blend_weights stays
            // -1.
            bool last_is_index = (f & (fvf::lastbeta_ubyte4 | fvf::lastbeta_color)) != 0;
            l.weight_count = last_is_index ? betas - 1 : betas;
            if (l.weight_count > 0) l.blend_weights = at;
            at += 4 * l.weight_count;
            if (last_is_index) {
                l.blend_indices = at;
                at += 4;
            }
        }
    }
    if (f & fvf::normal) { l.normal = at; at += 12; }
    if (f & fvf::psize) { l.point_size = at; at += 4; }
    if (f & fvf::diffuse) { l.diffuse = at; at += 4; }
    if (f & fvf::specular) { l.specular = at; at += 4; }
    // The count field is 4 bits wide and can say up to 15, but the layout arrays hold 8 sets.
    l.tex_count = int(std::min<std::uint32_t>((f & fvf::tex_count_mask) >> fvf::tex_count_shift, 8));
    for (int i = 0; i < l.tex_count; ++i) {
        static const int sizes[4] = {2, 3, 4, 1};
        // Each set has a two-bit size code from bit 16 upwards. Code 0 means 2 floats, so a format
        // that leaves these bits clear gets ordinary u, v pairs; 1, 2 and 3 mean 3, 4 and 1
        // floats.
        l.texcoord_size[std::size_t(i)] = sizes[(f >> (16 + 2 * i)) & 3];
        l.texcoord[std::size_t(i)] = at;
        at += 4 * l.texcoord_size[std::size_t(i)];
    }
    l.stride = at;
    return l;
}

std::uint32_t vertex_count(primitive p, std::uint32_t n) {
    // Without this, an empty strip or fan would still ask for 1 or 2 vertices.
    if (n == 0) return 0;
    switch (p) {
    case primitive::point_list: return n;
    case primitive::line_list: return 2 * n;
    case primitive::line_strip: return n + 1;
    case primitive::triangle_list: return 3 * n;
    case primitive::triangle_strip:
    case primitive::triangle_fan: return n + 2;
    }
    return 0;
}

// A range that runs past the end is shortened, but a negative start rejects the whole call. With
// start 254 and count 5, registers 254 and 255 are written and 2 is returned. `values` needs four
// floats for each register written.
int device::store_constants(int start, const float* values, int count) {
    if (start < 0 || count <= 0 || start >= constant_registers) return 0;
    count = std::min(count, constant_registers - start);
    for (int i = 0; i < count; ++i) {
        const float* v = values + 4 * i;
        state_.constants[std::size_t(start + i)] = {v[0], v[1], v[2], v[3]};
    }
    return count;
}

// Matches by address alone, so r must be the same address the device holds for the object. One
// texture may sit in several slots, which is why the search does not stop at the first match.
void device::forget_resource(const void* r) {
    for (auto& t : state_.textures)
        if (t == r) t = nullptr;
    if (state_.stream == r) state_.stream = nullptr;
    if (state_.indices == r) state_.indices = nullptr;
    if (target_ == r) {
        target_ = nullptr;
        // The viewport belonged to the lost target, so it returns to the full back buffer with
        // depth 0..1.
        state_.view = {0, 0, params_.width, params_.height, 0, 1};
    }
}

// Each level halves the size, rounding down but never below 1: a width of 640 is 80 at level 3,
// and a width of 4 is 1 at level 5. The clamp keeps the shift count valid for a 32-bit int; it
// does not check that the level exists.
int texture::width(int level) const { return std::max(1, width_ >> std::clamp(level, 0, 30)); }
int texture::height(int level) const { return std::max(1, height_ >> std::clamp(level, 0, 30)); }

std::uint8_t* buffer_lock::lock(std::vector<std::uint8_t>& data, std::size_t from, std::size_t bytes) {
    const std::size_t total = data.size();
    // Testing `from` first guarantees that total - from below cannot wrap around.
    if (locked || from > total) return nullptr;
    if (bytes == 0) bytes = total - from;
    // Compared by subtraction because from + bytes could overflow and pass. Locking exactly at the
    // end with size 0 succeeds as an empty lock and still needs an unlock.
    if (bytes > total - from) return nullptr;
    locked = true;
    offset = from;
    size = bytes;
    return data.data() + from;
}

// Clears only the flag. offset and size stay as they were, because the buffers read them right
// after this call to know what to upload.
bool buffer_lock::unlock() {
    if (!locked) return false;
    locked = false;
    return true;
}

void* vertex_buffer::lock(std::size_t offset, std::size_t size) { return lock_.lock(data_, offset, size); }

void vertex_buffer::unlock() {
    if (lock_.unlock()) upload(lock_.offset, lock_.size);
}

void* index_buffer::lock(std::size_t offset, std::size_t size) { return lock_.lock(data_, offset, size); }

void index_buffer::unlock() {
    if (!lock_.unlock()) return;
    const std::size_t isize = format_ == index_format::u16 ? 2 : 4;
    // Rescans the whole buffer, not just the locked range, since the write may have replaced the
    // index that was the old maximum. Even a small lock therefore costs time in proportion to the
    // buffer size.
    max_index_ = max_index(0, data_.size() / isize);
    upload(lock_.offset, lock_.size);
}

std::uint32_t index_buffer::max_index(std::size_t start, std::size_t count) const {
    const std::size_t isize = format_ == index_format::u16 ? 2 : 4;
    // Works in whole indices and subtracts to avoid overflow in start + count. The 0 returned here
    // looks the same as a valid range whose largest index is 0.
    if (start > data_.size() / isize || count > data_.size() / isize - start) return 0;
    std::uint32_t m = 0;
    for (std::size_t i = start; i < start + count; ++i) {
        std::uint32_t v;
        if (isize == 2) {
            std::uint16_t s;
            // The data is a plain byte array, so indices are copied out instead of being read
            // through a cast pointer.
            std::memcpy(&s, data_.data() + 2 * i, 2);
            v = s;
        } else {
            std::memcpy(&v, data_.data() + 4 * i, 4);
        }
        m = std::max(m, v);
    }
    return m;
}

// img.pixels must hold width * height entries, because libpng takes the size from the two
// dimensions and not from the vector.
bool write_png(const std::string& path, const image& img, std::string* error)
{
    std::vector<std::uint8_t> rgb;
    rgb.reserve(img.pixels.size() * 3);
    for (argb c : img.pixels)
        rgb.insert(rgb.end(), {std::uint8_t(c >> 16), std::uint8_t(c >> 8), std::uint8_t(c)});
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(img.width);
    png.height = png_uint_32(img.height);
    png.format = PNG_FORMAT_RGB;
    // The first 0 asks for no 16-bit to 8-bit conversion, and the second is the row stride, where
    // 0 means tightly packed rows, as built above.
    if (png_image_write_to_file(&png, path.c_str(), 0, rgb.data(), 0, nullptr)) return true;
    if (error) *error = path + ": " + png.message;
    png_image_free(&png);
    return false;
}

} // namespace host::gfx
