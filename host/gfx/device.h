// The graphics device: the drawing model the game was written against (render states, transforms,
// materials, lights, texture stages, FVF vertex streams, row-vector matrices, clip depth 0..1,
// clockwise culling), carried out on OpenGL 3.3 core, or recorded with no GL at all.
//
// Numeric values of the state enumerations are the ones the game's tables and effect files carry
// (cull 2 = clockwise, SELECTARG1 = 2, ...), so raw numbers pass through unchanged.
//
// Pixels: every surface is stored top row first, texture coordinate v = 0 is the top row, and
// viewport and read-back coordinates count from the top-left corner.
#pragma once

#include "host/math.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace host {
class window;
}

namespace host::gfx {

// ---------------------------------------------------------------------------------------------
// Values

// A colour with float channels (materials, lights); 1.0 is full intensity, values above 1 are kept.
struct color {
    float r = 0, g = 0, b = 0, a = 0;
};

// Packed 0xAARRGGBB, as vertex colours, clear colours and the fog and ambient states hold it.
using argb = std::uint32_t;
constexpr argb make_argb(unsigned a, unsigned r, unsigned g, unsigned b) {
    return (a & 0xFFu) << 24 | (r & 0xFFu) << 16 | (g & 0xFFu) << 8 | (b & 0xFFu);
}
color to_color(argb c);
argb to_argb(const color& c); // channels clamped to 0..1

enum class format : std::uint32_t {
    unknown = 0,
    // Colour formats; the names give channel order from the most significant bit of a pixel,
    // stored little-endian (A8R8G8B8 is the bytes B, G, R, A).
    a8r8g8b8 = 21, x8r8g8b8 = 22, r5g6b5 = 23, x1r5g5b5 = 24, a1r5g5b5 = 25, a4r4g4b4 = 26,
    // Depth-stencil formats.
    d16 = 80, d15s1 = 73, d24s8 = 75, d24x8 = 77,
};
int bytes_per_pixel(format f);          // 0 for unknown and depth formats
const char* format_name(format f);      // "D3DFMT_A8R8G8B8" style, as the capability log writes
bool is_depth_format(format f);
bool has_stencil(format f);

// RGBA8 pixels (bytes R, G, B, A) into `f`, and back. 16-bit formats keep the top bits of each
// channel, so a 1-bit alpha is set only from 128 up.
void convert_from_rgba(format f, const std::uint8_t* rgba, void* dst, std::size_t pixels);
void convert_to_rgba(format f, const void* src, std::uint8_t* rgba, std::size_t pixels);

// ---------------------------------------------------------------------------------------------
// States

enum class render_state : std::uint8_t {
    z_enable,                 // 0/1
    z_write_enable,
    z_func,                   // cmp
    cull_mode,                // cull
    shade_mode,               // shade
    alpha_blend_enable,
    src_blend, dest_blend,    // blend
    alpha_test_enable,
    alpha_ref,                // 0..255
    alpha_func,               // cmp
    stencil_enable,
    stencil_func,             // cmp
    stencil_ref, stencil_mask, stencil_write_mask,
    stencil_fail, stencil_zfail, stencil_pass,          // stencil_op
    two_sided_stencil_mode,
    ccw_stencil_func, ccw_stencil_fail, ccw_stencil_zfail, ccw_stencil_pass,
    color_write_enable,       // colour_write bits
    depth_bias,               // float bits: added to depth (units of the whole 0..1 range)
    slope_scale_depth_bias,   // float bits
    fog_enable,
    fog_color,                // argb
    fog_vertex_mode,          // fog_mode
    fog_table_mode,           // fog_mode (pixel fog is computed like vertex fog)
    fog_start, fog_end,       // float bits, in camera-space depth
    range_fog_enable,
    lighting,
    ambient,                  // argb
    color_vertex,
    normalize_normals,
    specular_enable,
    diffuse_material_source, ambient_material_source,
    specular_material_source, emissive_material_source, // material_source
    count
};
constexpr std::size_t render_state_count = static_cast<std::size_t>(render_state::count);
const char* render_state_name(render_state s); // "cull_mode"
bool is_float_state(render_state s);           // depth_bias, slope_scale_depth_bias, fog_start, fog_end

std::uint32_t float_bits(float f);
float bits_float(std::uint32_t u);

namespace cull { enum : std::uint32_t { none = 1, cw = 2, ccw = 3 }; }
namespace cmp {
enum : std::uint32_t { never = 1, less = 2, equal = 3, less_equal = 4, greater = 5, not_equal = 6,
                       greater_equal = 7, always = 8 };
}
namespace blend {
enum : std::uint32_t { zero = 1, one = 2, src_color = 3, inv_src_color = 4, src_alpha = 5,
                       inv_src_alpha = 6, dest_alpha = 7, inv_dest_alpha = 8, dest_color = 9,
                       inv_dest_color = 10 };
}
namespace stencil_op {
enum : std::uint32_t { keep = 1, zero = 2, replace = 3, incr_sat = 4, decr_sat = 5, invert = 6,
                       incr = 7, decr = 8 };
}
namespace shade { enum : std::uint32_t { flat = 1, gouraud = 2 }; }
namespace fog_mode { enum : std::uint32_t { none = 0, exp = 1, exp2 = 2, linear = 3 }; }
namespace material_source { enum : std::uint32_t { material = 0, color1 = 1, color2 = 2 }; }
namespace colour_write { enum : std::uint32_t { red = 1, green = 2, blue = 4, alpha = 8, all = 15 }; }

enum class stage_state : std::uint8_t {
    color_op, color_arg1, color_arg2,
    alpha_op, alpha_arg1, alpha_arg2,
    texcoord_index, // coordinate set, or one of tci's generated coordinates
    count
};
constexpr std::size_t stage_state_count = static_cast<std::size_t>(stage_state::count);
const char* stage_state_name(stage_state s);

// Stage operations not listed are treated as DISABLE.
namespace top {
enum : std::uint32_t { disable = 1, select_arg1 = 2, select_arg2 = 3, modulate = 4, modulate_2x = 5,
                       modulate_4x = 6, add = 7 };
}
namespace ta { enum : std::uint32_t { diffuse = 0, current = 1, texture = 2, specular = 4 }; }
namespace tci {
enum : std::uint32_t { passthru = 0, camera_space_normal = 0x10000, camera_space_position = 0x20000,
                       camera_space_reflection_vector = 0x30000 };
}

enum class sampler_state : std::uint8_t {
    address_u, address_v, address_w, // address
    mag_filter, min_filter, mip_filter, // filter
    count
};
constexpr std::size_t sampler_state_count = static_cast<std::size_t>(sampler_state::count);
const char* sampler_state_name(sampler_state s);
namespace address { enum : std::uint32_t { wrap = 1, mirror = 2, clamp = 3, border = 4 }; }
namespace filter { enum : std::uint32_t { none = 0, point = 1, linear = 2, anisotropic = 3 }; }

enum class transform_kind : std::uint8_t { world, view, projection, count };

constexpr int max_lights = 10;
constexpr int max_stages = 2;      // fixed-function texture stages
constexpr int max_samplers = 8;    // texture slots a caller's program may sample
constexpr int constant_registers = 256;

enum class light_type : std::uint32_t { point = 1, spot = 2, directional = 3 };

struct light {
    light_type type = light_type::directional;
    color diffuse{1, 1, 1, 0}, specular, ambient;
    vec3 position;
    vec3 direction{0, 0, 1};
    float range = 0;
    float falloff = 0;
    float attenuation0 = 0, attenuation1 = 0, attenuation2 = 0;
    float theta = 0, phi = 0;
};

struct material {
    color diffuse, ambient, specular, emissive;
    float power = 0;
};

// ---------------------------------------------------------------------------------------------
// Vertex formats

namespace fvf {
enum : std::uint32_t {
    xyz = 0x002, xyzrhw = 0x004, xyzb1 = 0x006, xyzb2 = 0x008, xyzb3 = 0x00A, xyzb4 = 0x00C,
    xyzb5 = 0x00E, position_mask = 0x00E,
    normal = 0x010, psize = 0x020, diffuse = 0x040, specular = 0x080,
    tex_count_mask = 0xF00, tex_count_shift = 8,
    tex0 = 0x000, tex1 = 0x100, tex2 = 0x200,
    lastbeta_ubyte4 = 0x1000, lastbeta_color = 0x8000,
};
}

// Where each component of a vertex format sits; the attribute locations a caller's program
// reads are fixed (see `attrib`).
struct vertex_layout {
    std::uint32_t fvf = 0;
    int stride = 0;
    int position = -1, position_size = 0;  // 3 floats, or 4 for XYZRHW
    int blend_weights = -1, weight_count = 0; // floats
    int blend_indices = -1;                // 4 bytes
    int normal = -1;
    int point_size = -1;
    int diffuse = -1, specular = -1;       // argb
    int tex_count = 0;
    std::array<int, 8> texcoord{};         // byte offsets
    std::array<int, 8> texcoord_size{};    // floats per set
};
// Empty layout (stride 0) for a format without a position.
vertex_layout layout_of(std::uint32_t fvf);

// Attribute locations of every program the device draws with. Positions are XYZ (or XYZRHW:
// x, y in pixels, z, 1/w); colours are normalised vec4 in (r, g, b, a) order; blend indices are
// the four stored bytes as unnormalised floats.
namespace attrib {
enum : unsigned { position = 0, blend_weights = 1, blend_indices = 2, normal = 3, diffuse = 4,
                  specular = 5, texcoord0 = 6, texcoord1 = 7, point_size = 8 };
}

enum class primitive : std::uint32_t {
    point_list = 1, line_list = 2, line_strip = 3, triangle_list = 4, triangle_strip = 5,
    triangle_fan = 6
};
// Vertices (or indices) used by `count` primitives.
std::uint32_t vertex_count(primitive p, std::uint32_t count);

enum class index_format : std::uint32_t { u16 = 101, u32 = 102 };

// ---------------------------------------------------------------------------------------------
// Resources: created by a device, which must outlive them.

enum class usage : std::uint32_t {
    none = 0,
    render_target = 1, // texture: drawable, with its own depth-stencil of the device's format
    dynamic = 2,       // buffers and textures rewritten every frame
    write_only = 4,
};
constexpr usage operator|(usage a, usage b) { return usage(std::uint32_t(a) | std::uint32_t(b)); }
constexpr bool has(usage set, usage u) { return (std::uint32_t(set) & std::uint32_t(u)) != 0; }

struct locked_rect {
    void* bits = nullptr;
    int pitch = 0; // bytes per row
};

enum class cube_face : std::uint32_t { positive_x, negative_x, positive_y, negative_y, positive_z,
                                       negative_z };

class texture {
public:
    virtual ~texture() = default;
    texture(const texture&) = delete;
    texture& operator=(const texture&) = delete;

    std::uint32_t id() const { return id_; } // unique per device, for logs
    bool is_cube() const { return cube_; }
    format pixel_format() const { return format_; }
    int width(int level = 0) const;
    int height(int level = 0) const;
    int levels() const { return levels_; }
    bool is_render_target() const { return has(usage_, usage::render_target); }

    // Gives the level's pixels (as last written) in the texture's format; unlock uploads them.
    // Null bits for a level or face that does not exist. The OpenGL device keeps no copy of its own:
    // a lock reads the level back from GL and holds it until unlock, so the X bits of x8r8g8b8 and
    // x1r5g5b5 come back as GL gives them (set, outside render targets).
    virtual locked_rect lock(int level = 0, cube_face face = cube_face::positive_x) = 0;
    virtual void unlock(int level = 0, cube_face face = cube_face::positive_x) = 0;

    // A whole level in the texture's format (top row first, rows packed), uploaded as given.
    virtual void write_texels(int level, const void* texels, cube_face face = cube_face::positive_x) = 0;
    // RGBA8 pixels of a level (top row first, width x height tightly packed), converted into the
    // texture's format and uploaded.
    virtual void write_rgba(int level, const std::uint8_t* rgba, cube_face face = cube_face::positive_x) = 0;
    // Fills levels 1.. by box-filtering level 0 (per face).
    virtual void generate_mips() = 0;

protected:
    texture(std::uint32_t id, bool cube, format f, int w, int h, int levels, usage u)
        : id_(id), cube_(cube), format_(f), width_(w), height_(h), levels_(levels), usage_(u) {}
    std::uint32_t id_;
    bool cube_;
    format format_;
    int width_, height_, levels_;
    usage usage_;
};

// The byte range a buffer has locked, uploaded when it is unlocked.
struct buffer_lock {
    std::size_t offset = 0, size = 0;
    bool locked = false;
    // Locks `size` bytes of `data` from `offset` (size 0: to the end); null when already locked or
    // the range lies outside.
    std::uint8_t* lock(std::vector<std::uint8_t>& data, std::size_t from, std::size_t bytes);
    // False when nothing was locked.
    bool unlock();
};

class vertex_buffer {
public:
    virtual ~vertex_buffer() = default;
    vertex_buffer(const vertex_buffer&) = delete;
    vertex_buffer& operator=(const vertex_buffer&) = delete;

    std::uint32_t id() const { return id_; }
    std::size_t size() const { return data_.size(); }
    std::uint32_t fvf() const { return fvf_; }
    // The CPU copy, as last written.
    const std::uint8_t* data() const { return data_.data(); }

    // Offset and size in bytes; size 0 locks to the end. Null on a range outside the buffer.
    void* lock(std::size_t offset = 0, std::size_t size = 0);
    void unlock();

protected:
    vertex_buffer(std::uint32_t id, std::size_t size, std::uint32_t fvf) : id_(id), data_(size), fvf_(fvf) {}
    virtual void upload(std::size_t offset, std::size_t size) = 0;
    std::uint32_t id_;
    std::vector<std::uint8_t> data_;
    std::uint32_t fvf_;
    buffer_lock lock_;
};

class index_buffer {
public:
    virtual ~index_buffer() = default;
    index_buffer(const index_buffer&) = delete;
    index_buffer& operator=(const index_buffer&) = delete;

    std::uint32_t id() const { return id_; }
    std::size_t size() const { return data_.size(); }
    index_format type() const { return format_; }
    const std::uint8_t* data() const { return data_.data(); }
    // The largest index in the buffer, or in `count` indices from `start` (0 when out of range).
    std::uint32_t max_index() const { return max_index_; }
    std::uint32_t max_index(std::size_t start, std::size_t count) const;

    void* lock(std::size_t offset = 0, std::size_t size = 0);
    void unlock();

protected:
    index_buffer(std::uint32_t id, std::size_t size, index_format f) : id_(id), data_(size), format_(f) {}
    virtual void upload(std::size_t offset, std::size_t size) = 0;
    std::uint32_t id_;
    std::vector<std::uint8_t> data_;
    index_format format_;
    std::uint32_t max_index_ = 0;
    buffer_lock lock_;
};

// ---------------------------------------------------------------------------------------------
// Creation parameters and capabilities

enum class depth_stencil { none, d24x8, d24s8, d16 };

struct present_params {
    int width = 640, height = 480;      // back buffer
    format back_buffer_format = format::x8r8g8b8;
    bool fullscreen = false;            // desktop full screen; the back buffer is scaled into it at its own aspect
    bool vsync = false;
    int multisample = 0;                // 0 or 4
    depth_stencil depth = depth_stencil::d24s8;
};

// Where presentation puts a frame of frame_w x frame_h in a window of window_w x window_h: the
// largest rectangle of the frame's own shape that fits, centred; the rest shows black.
struct presented_area {
    int x = 0, y = 0, width = 0, height = 0; // window pixels, top row first
};
presented_area fit_frame(int frame_w, int frame_h, int window_w, int window_h);

struct display_mode {
    int width = 0, height = 0, refresh_rate = 0;
    format pixel_format = format::x8r8g8b8;
};

struct caps {
    int vertex_shader_major = 3, vertex_shader_minor = 0;
    int pixel_shader_major = 3, pixel_shader_minor = 0;
    bool two_sided_stencil = true;
    int max_active_lights = max_lights;
    int max_texture_size = 4096;
    int max_vertex_constants = constant_registers;
    int max_texture_stages = max_stages;
};

// What the adapter offers, answerable before any device exists.
namespace adapter {
caps device_caps();
// False when the display mode cannot be read.
bool current_display_mode(display_mode& out);
// A back-buffer format usable with a display format (windowed or full screen).
bool check_device_type(format display, format back_buffer, bool windowed);
// A depth-stencil format usable beside a display format.
bool check_depth_format(format display, format depth);
// A depth-stencil format usable with a given render-target format.
bool check_depth_match(format display, format render_target, format depth);
bool check_multisample(format surface, bool windowed, int samples);

// A smaller adapter for tests of the callers' fallbacks: `refused` formats are refused in every
// answer they appear in; `unmatched` depth formats are accepted beside a display format but match
// no render target. The program never sets them.
struct limits {
    std::vector<format> refused;
    std::vector<format> unmatched;
};
void set_limits(limits l);
} // namespace adapter

// ---------------------------------------------------------------------------------------------
// Everything the device keeps between draws; save_state / restore_state move it whole. The
// resource pointers in a saved copy are not tracked: restore it only while they live.

struct stage_slot {
    std::array<std::uint32_t, stage_state_count> states{};
};
struct sampler_slot {
    std::array<std::uint32_t, sampler_state_count> states{};
};

struct device_state {
    std::array<std::uint32_t, render_state_count> render{};
    std::array<mat4, 3> transforms{};
    material mat;
    std::array<light, max_lights> lights{};
    std::array<bool, max_lights> light_enabled{};
    std::array<stage_slot, max_stages> stages{};
    std::array<sampler_slot, max_samplers> samplers{};
    std::array<texture*, max_samplers> textures{};
    std::uint32_t fvf = 0;
    vertex_buffer* stream = nullptr;
    std::uint32_t stream_offset = 0, stream_stride = 0;
    index_buffer* indices = nullptr;
    unsigned program = 0;              // 0: the fixed-function program
    viewport view;
    std::array<vec4, constant_registers> constants{};

    // Direct3D 9's defaults (z on when the device has depth).
    static device_state defaults(bool depth = true);
};

// Clear flags.
namespace clear_flag { enum : std::uint32_t { target = 1, zbuffer = 2, stencil = 4 }; }

// A read-back image: 0xAARRGGBB pixels, top row first.
struct image {
    int width = 0, height = 0;
    std::vector<argb> pixels;
    argb at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// Writes the RGB of `img` (alpha dropped) as a PNG file; false, with `error` set when given, when it
// cannot.
bool write_png(const std::string& path, const image& img, std::string* error = nullptr);

// ---------------------------------------------------------------------------------------------
// The device

class device {
public:
    // The OpenGL device in `win` (its GL context is created here and made current on this thread).
    // Null with `error` set when GL 3.3 core cannot be had.
    static std::unique_ptr<device> create(host::window& win, const present_params& params,
                                          std::string* error = nullptr);

    virtual ~device() = default;
    device(const device&) = delete;
    device& operator=(const device&) = delete;

    // True for the OpenGL device: callers may then use GL programs and textures of their own.
    virtual bool has_gl() const = 0;

    const present_params& params() const { return params_; }
    virtual caps device_caps() const = 0;
    // Video memory in bytes, from the driver where it says, else a stated figure.
    virtual std::uint64_t video_memory() const = 0;
    // GL vendor, renderer and version (empty for the recording device).
    virtual std::string description() const = 0;

    // Rebuilds the back buffer, multisampling, vsync and window mode. Resources survive.
    virtual bool reset(const present_params& params) = 0;
    // Releases the GL context from this thread, or makes it current here (frame-thread hand-over).
    virtual void release_current() = 0;
    virtual bool make_current() = 0;

    // --- frame
    virtual void clear(std::uint32_t flags, argb colour, float z, std::uint32_t stencil) = 0;
    virtual void begin_scene() = 0;
    virtual void end_scene() = 0;
    // Shows the back buffer scaled into the window.
    virtual void present() = 0;
    virtual void set_viewport(const viewport& vp) = 0;
    const viewport& get_viewport() const { return state_.view; }

    // Null: the back buffer with its depth-stencil. Setting a target resets the viewport to its size.
    virtual void set_render_target(texture* target) = 0;
    texture* render_target() const { return target_; }
    // The current target's pixels (the back buffer when `target` is null).
    virtual image read_pixels(texture* target = nullptr) = 0;

    // --- states
    virtual void set_render_state(render_state s, std::uint32_t value) = 0;
    void set_render_state_float(render_state s, float value) { set_render_state(s, float_bits(value)); }
    std::uint32_t get_render_state(render_state s) const { return state_.render[std::size_t(s)]; }

    virtual void set_transform(transform_kind k, const mat4& m) = 0;
    const mat4& get_transform(transform_kind k) const { return state_.transforms[std::size_t(k)]; }

    virtual void set_material(const material& m) = 0;
    const material& get_material() const { return state_.mat; }

    // Index 0..max_lights-1; others are ignored.
    virtual void set_light(int index, const light& l) = 0;
    virtual void light_enable(int index, bool on) = 0;
    const light& get_light(int index) const { return state_.lights[std::size_t(index)]; }
    bool light_enabled(int index) const { return state_.light_enabled[std::size_t(index)]; }

    // Slot 0..max_samplers-1 (the fixed-function program reads 0 and 1). Null: untextured (white).
    virtual void set_texture(int slot, texture* t) = 0;
    texture* get_texture(int slot) const { return state_.textures[std::size_t(slot)]; }
    virtual void set_stage_state(int stage, stage_state s, std::uint32_t value) = 0;
    std::uint32_t get_stage_state(int stage, stage_state s) const {
        return state_.stages[std::size_t(stage)].states[std::size_t(s)];
    }
    virtual void set_sampler_state(int slot, sampler_state s, std::uint32_t value) = 0;
    std::uint32_t get_sampler_state(int slot, sampler_state s) const {
        return state_.samplers[std::size_t(slot)].states[std::size_t(s)];
    }

    // The vertex-constant register file c0..c255; `count` registers of four floats from `start`.
    virtual void set_vertex_constants(int start, const float* values, int count) = 0;
    const vec4& vertex_constant(int reg) const { return state_.constants[std::size_t(reg)]; }
    std::span<const vec4, constant_registers> vertex_constants() const { return state_.constants; }

    // A GL program of the caller's, used for draws in place of the fixed-function program while
    // set (0 restores it). Render states, textures (unit = slot; an empty slot binds opaque white),
    // samplers, vertex streams and the viewport still apply; the caller sets its own uniforms, and
    // does its own alpha test and fog, which belong to the fixed-function program. Attribute
    // locations are `attrib`'s. A program that declares `uniform vec4 gfx_c[256]` gets the
    // constant registers uploaded before a draw whenever they changed. Clip space is the game's:
    // y up, depth 0..1, so a vertex shader writes position x world-view-projection as is.
    virtual void set_program(unsigned gl_program) = 0;
    unsigned program() const { return state_.program; }

    // --- save and restore: everything in device_state. Restoring also re-applies every GL
    // binding the device relies on, so it is the way back after GL calls of the caller's own.
    device_state save_state() const { return state_; }
    virtual void restore_state(const device_state& s) = 0;
    const device_state& state() const { return state_; }

    // --- resources. `levels` 0 makes a full mip chain.
    virtual std::unique_ptr<texture> create_texture(int width, int height, int levels, format f,
                                                    usage u = usage::none) = 0;
    virtual std::unique_ptr<texture> create_cube_texture(int edge, int levels, format f) = 0;
    virtual std::unique_ptr<vertex_buffer> create_vertex_buffer(std::size_t bytes, std::uint32_t fvf,
                                                                usage u = usage::none) = 0;
    virtual std::unique_ptr<index_buffer> create_index_buffer(std::size_t bytes, index_format f,
                                                              usage u = usage::none) = 0;

    // --- drawing
    virtual void set_fvf(std::uint32_t fvf) = 0;
    std::uint32_t get_fvf() const { return state_.fvf; }
    // Stride 0 takes the stride of the current FVF.
    virtual void set_stream_source(vertex_buffer* vb, std::uint32_t offset_bytes, std::uint32_t stride) = 0;
    virtual void set_indices(index_buffer* ib) = 0;

    virtual void draw_primitive(primitive type, std::uint32_t start_vertex, std::uint32_t count) = 0;
    virtual void draw_indexed_primitive(primitive type, std::int32_t base_vertex, std::uint32_t min_index,
                                        std::uint32_t num_vertices, std::uint32_t start_index,
                                        std::uint32_t count) = 0;
    // From user memory; the stream source and indices are left unset afterwards.
    virtual void draw_primitive_up(primitive type, std::uint32_t count, const void* vertices,
                                   std::uint32_t stride) = 0;
    virtual void draw_indexed_primitive_up(primitive type, std::uint32_t min_index,
                                           std::uint32_t num_vertices, std::uint32_t count,
                                           const void* indices, index_format f, const void* vertices,
                                           std::uint32_t stride) = 0;

    // A note for the log of the recording device (effect begin, pass, parameter values); the
    // OpenGL device ignores it.
    virtual void note(std::string_view kind, std::string_view name, std::span<const float> values = {}) {
        (void)kind; (void)name; (void)values;
    }

    // Called by a resource as it is destroyed: drops the device's references to it.
    virtual void forget_resource(const void* resource);

protected:
    device(const present_params& p) : params_(p), state_(device_state::defaults(p.depth != depth_stencil::none)) {}
    // Writes `count` registers from `start` into the state, clipped to the register file; the
    // number written (0 for a range outside it).
    int store_constants(int start, const float* values, int count);
    present_params params_;
    device_state state_;
    texture* target_ = nullptr;
    std::uint32_t next_id_ = 1;
};

} // namespace host::gfx
