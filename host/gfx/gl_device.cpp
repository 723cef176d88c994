// The OpenGL 3.3 core device.
//
// Every surface is stored top row first: clip control puts the origin in the upper left with depth
// 0..1, so viewports, texture coordinates, read-back and render-target sampling all use the
// game's own orientation, and only presentation flips the picture into the window.
#include "host/gfx/device.h"

#include "host/gfx/internal.h"
#include "host/sdl_events.h"
#include "host/window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <string_view>
#include <unordered_map>

namespace host::gfx {
namespace {

// Keeps a copy of the caller's states and turns it into OpenGL calls when a draw needs them.
// Setters mostly store a value and raise a dirty flag or a group version; a draw checks its
// buffers and then calls prepare, which chooses or builds a program, applies states, samplers and
// uniforms and sets up the vertex attributes. Drawing goes to an off-screen back buffer or to a
// render-target texture, and present copies the back buffer to the window. Textures and buffers
// refer to their device and report their own destruction to it, so the device has to outlive them.
struct gl_pixel_format {
    GLenum internal = 0, format = 0, type = 0;
};

// Pairs the format GL stores with the layout the bytes have in memory. For x8r8g8b8 the memory
// holds four bytes a pixel but GL stores no alpha, so sampling yields alpha 1 whatever the fourth
// byte says. An unknown format gives three zeros, which build_back_buffer tests for.
gl_pixel_format gl_format_of(format f, bool render_target) {
    switch (f) {
    case format::a8r8g8b8: return {GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE};
    case format::x8r8g8b8: return {GL_RGB8, GL_BGRA, GL_UNSIGNED_BYTE};
    case format::r5g6b5: return {GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
    case format::x1r5g5b5: return {GLenum(render_target ? GL_RGB5_A1 : GL_RGB5), GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV};
    case format::a1r5g5b5: return {GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV};
    case format::a4r4g4b4: return {GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV};
    default: return {};
    }
}

// Zero means no depth buffer; callers test the result before they create a renderbuffer.
GLenum gl_depth_format(depth_stencil d) {
    switch (d) {
    case depth_stencil::d24x8: return GL_DEPTH_COMPONENT24;
    case depth_stencil::d24s8: return GL_DEPTH24_STENCIL8;
    case depth_stencil::d16: return GL_DEPTH_COMPONENT16;
    default: return 0;
    }
}

// A packed depth and stencil buffer goes on the combined attachment point; attached as depth
// alone, its stencil part would not take part in drawing.
GLenum gl_depth_attachment(depth_stencil d) {
    return d == depth_stencil::d24s8 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
}

GLenum gl_cmp(std::uint32_t c) {
    switch (c) {
    case cmp::never: return GL_NEVER;
    case cmp::less: return GL_LESS;
    case cmp::equal: return GL_EQUAL;
    case cmp::less_equal: return GL_LEQUAL;
    case cmp::greater: return GL_GREATER;
    case cmp::not_equal: return GL_NOTEQUAL;
    case cmp::greater_equal: return GL_GEQUAL;
    default: return GL_ALWAYS;
    }
}

// Values without a case count as GL_ONE, so an unknown factor leaves its side of the blend
// unscaled.
GLenum gl_blend(std::uint32_t b) {
    switch (b) {
    case blend::zero: return GL_ZERO;
    case blend::one: return GL_ONE;
    case blend::src_color: return GL_SRC_COLOR;
    case blend::inv_src_color: return GL_ONE_MINUS_SRC_COLOR;
    case blend::src_alpha: return GL_SRC_ALPHA;
    case blend::inv_src_alpha: return GL_ONE_MINUS_SRC_ALPHA;
    case blend::dest_alpha: return GL_DST_ALPHA;
    case blend::inv_dest_alpha: return GL_ONE_MINUS_DST_ALPHA;
    case blend::dest_color: return GL_DST_COLOR;
    case blend::inv_dest_color: return GL_ONE_MINUS_DST_COLOR;
    case 11: return GL_SRC_ALPHA_SATURATE;
    default: return GL_ONE;
    }
}

// The _sat operations stop at the ends of the range and the plain ones wrap: incrementing 255
// gives 255 with incr_sat and 0 with incr.
GLenum gl_stencil_op(std::uint32_t o) {
    switch (o) {
    case stencil_op::zero: return GL_ZERO;
    case stencil_op::replace: return GL_REPLACE;
    case stencil_op::incr_sat: return GL_INCR;
    case stencil_op::decr_sat: return GL_DECR;
    case stencil_op::invert: return GL_INVERT;
    case stencil_op::incr: return GL_INCR_WRAP;
    case stencil_op::decr: return GL_DECR_WRAP;
    default: return GL_KEEP;
    }
}

GLenum gl_primitive(primitive p) {
    switch (p) {
    case primitive::point_list: return GL_POINTS;
    case primitive::line_list: return GL_LINES;
    case primitive::line_strip: return GL_LINE_STRIP;
    case primitive::triangle_strip: return GL_TRIANGLE_STRIP;
    case primitive::triangle_fan: return GL_TRIANGLE_FAN;
    default: return GL_TRIANGLES;
    }
}

GLenum gl_address(std::uint32_t a) {
    switch (a) {
    case address::mirror: return GL_MIRRORED_REPEAT;
    case address::clamp: return GL_CLAMP_TO_EDGE;
    case address::border: return GL_CLAMP_TO_BORDER;
    default: return GL_REPEAT;
    }
}

// The inverse transpose of the upper 3 x 3 of a row-vector matrix: what normals are multiplied by.
std::array<float, 9> normal_matrix(const mat4& m) {
    const auto& a = m.m;
    // These are the cofactors of the upper 3 x 3. Divided by the determinant they are the inverse
    // transpose directly, with no separate transposing step. A scale of (2, 1, 1) has the diagonal
    // cofactors 1, 2, 2 and determinant 2, which gives 0.5, 1, 1.
    std::array<float, 9> c = {
        a[1][1] * a[2][2] - a[1][2] * a[2][1], a[1][2] * a[2][0] - a[1][0] * a[2][2], a[1][0] * a[2][1] - a[1][1] * a[2][0],
        a[0][2] * a[2][1] - a[0][1] * a[2][2], a[0][0] * a[2][2] - a[0][2] * a[2][0], a[0][1] * a[2][0] - a[0][0] * a[2][1],
        a[0][1] * a[1][2] - a[0][2] * a[1][1], a[0][2] * a[1][0] - a[0][0] * a[1][2], a[0][0] * a[1][1] - a[0][1] * a[1][0],
    };
    float det = a[0][0] * c[0] + a[0][1] * c[1] + a[0][2] * c[2];
    // A matrix that cannot be inverted gives all zeros instead of a division by zero. The normals
    // then become zero vectors, which the vertex shader tests for before it normalizes.
    float inv = det != 0 ? 1.0f / det : 0.0f;
    for (float& v : c) v *= inv;
    return c;
}

// Returns 0 when compilation fails, with the driver's message appended to log; appending lets one
// string collect the messages of both stages. A shader that is returned belongs to the caller, who
// has to delete it.
GLuint compile(GLenum kind, const std::string& src, std::string& log) {
    GLuint s = glCreateShader(kind);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buf[2048];
        glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
        log += buf;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Uniform groups; a program re-uploads a group when the device's version of it moved on.
enum group { g_transform, g_viewport, g_material, g_lights, g_ambient, g_fog, g_alpha, g_count };

// A linked program with the locations of its uniforms. A name of 0 marks a build that failed, and
// the locations are then never filled in. The struct does not delete the program; the device's
// destructor does.
struct ff_program {
    GLuint name = 0;
    GLint world_view, projection, normal, viewport, depth_range, mat_diffuse, mat_ambient, mat_specular,
        mat_emissive, mat_power, ambient, fog, light_diffuse, light_specular, light_ambient, light_position,
        light_direction, light_atten, light_spot, alpha_ref, fog_color;
    // The group versions last uploaded to this program. Uniform values belong to a program, so
    // each needs its own record. Zero is behind the device's versions from init on, because
    // invalidate_all raises them all, and so a new program's first draw uploads what it needs.
    std::array<std::uint64_t, g_count> seen{};
};

class gl_device;

// A new surface starts transparent black with depth 1 and stencil 0 rather than with whatever memory held;
// the device's states are forced again before the next draw.
void clear_new_surface() {
    // glClear obeys the write masks, so one left closed by an earlier draw would keep the old
    // contents. The clear goes to whichever framebuffer is bound, which the callers have just set
    // up.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(0, 0, 0, 0);
    glClearDepth(1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// Zero bytes for a new texture's levels to start from. A fresh private mapping reads as zeros
// without taking memory of its own, so a large texture costs nothing beside the driver's copy.
class zero_pages {
public:
    // The mapping is read-only, so writing through the pointer would fault. A failed mmap returns
    // MAP_FAILED rather than null, and here it becomes the exception a failed allocation would
    // raise.
    explicit zero_pages(std::size_t bytes)
        : bytes_(bytes), block_(mmap(nullptr, bytes, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)) {
        if (block_ == MAP_FAILED) throw std::bad_alloc();
    }
    ~zero_pages() { munmap(block_, bytes_); }
    // Two copies would each unmap the same block.
    zero_pages(const zero_pages&) = delete;
    zero_pages& operator=(const zero_pages&) = delete;
    const void* bits() const { return block_; }

private:
    std::size_t bytes_;
    void* block_;
};

// A 2D or cube texture that can also be a render target, with a framebuffer and a depth buffer of
// its own. Its methods call GL at once, so the device's context has to be current on the calling
// thread, for destruction as well.
class gl_texture final : public texture {
public:
    gl_texture(gl_device& dev, std::uint32_t id, bool cube, format f, int w, int h, int levels, usage u,
               depth_stencil depth);
    ~gl_texture() override;

    locked_rect lock(int level, cube_face face) override;
    void unlock(int level, cube_face face) override;
    void write_texels(int level, const void* texels, cube_face face) override;
    void write_rgba(int level, const std::uint8_t* rgba, cube_face face) override;
    void generate_mips() override;

    GLenum target() const { return cube_ ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D; }
    GLuint name() const { return name_; }
    GLuint fbo() const { return fbo_; }
    bool has_depth() const { return depth_rb_ != 0; }
    // The constructor does not throw when the framebuffer is incomplete; it leaves fbo_ at 0, and
    // the create functions ask here before they hand the texture out.
    bool ok() const { return name_ != 0 && (!is_render_target() || fbo_ != 0); }
    depth_stencil depth() const { return depth_; }

private:
    int faces() const { return cube_ ? 6 : 1; }
    bool valid(int level, int face) const { return level >= 0 && level < levels_ && face >= 0 && face < faces(); }
    // Rows are packed without padding. Three 16-bit pixels make 6 bytes, where GL's default
    // alignment of 4 would expect 8, so transfers set the alignment to 1 first.
    int pitch(int level) const { return width(level) * bytes_per_pixel(format_); }
    std::size_t level_bytes(int level) const { return std::size_t(pitch(level)) * std::size_t(height(level)); }
    // The levels of one face lie together: with 4 levels, face 2 level 1 is entry 9. The index is
    // not checked here, so callers go through valid() first or loop within the limits.
    std::vector<std::uint8_t>& held(int level, int face) { return locked_[std::size_t(face * levels_ + level)]; }
    void bind();
    void read_back(int level, int face, std::uint8_t* bits);
    void upload(int level, int face, const void* bits);
    // GL numbers the six face targets consecutively from positive x, so cube_face has to keep that
    // order.
    GLenum face_target(int face) const { return cube_ ? GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face) : GL_TEXTURE_2D; }

    gl_device& dev_;
    // GL holds the pixels; a level has a copy here only while it is locked (empty otherwise).
    std::vector<std::vector<std::uint8_t>> locked_;
    gl_pixel_format gl_;
    GLuint name_ = 0, fbo_ = 0, depth_rb_ = 0;
    depth_stencil depth_;
};

// The bytes exist twice, in the base class's data_ and in the GL buffer, and upload copies a range
// from the first to the second. offset and size have to lie within data_, as neither is checked
// here.
class gl_vertex_buffer final : public vertex_buffer {
public:
    gl_vertex_buffer(gl_device& dev, std::uint32_t id, std::size_t size, std::uint32_t fvf, usage u);
    ~gl_vertex_buffer() override;
    GLuint name() const { return name_; }

private:
    void upload(std::size_t offset, std::size_t size) override {
        // The array-buffer binding is not part of the vertex array: attribute pointers remember
        // the buffer they were set with. Changing the binding here therefore leaves an existing
        // attribute set-up intact.
        glBindBuffer(GL_ARRAY_BUFFER, name_);
        glBufferSubData(GL_ARRAY_BUFFER, GLintptr(offset), GLsizeiptr(size), data_.data() + offset);
    }
    gl_device& dev_;
    GLuint name_ = 0;
};

class gl_index_buffer final : public index_buffer {
public:
    gl_index_buffer(gl_device& dev, std::uint32_t id, std::size_t size, index_format f, usage u);
    ~gl_index_buffer() override;
    GLuint name() const { return name_; }

private:
    void upload(std::size_t offset, std::size_t size) override;
    gl_device& dev_;
    GLuint name_ = 0;
};

// A buffer that user-memory draws stream through; it is orphaned when full, so writes never wait.
struct stream_buffer {
    GLenum target = 0;
    GLuint name = 0;
    std::size_t capacity = 0, used = 0;

    // Allocates the storage without filling it. The struct has no destructor, so the device
    // deletes name.
    void create(GLenum t, std::size_t cap) {
        target = t;
        capacity = cap;
        glGenBuffers(1, &name);
        glBindBuffer(t, name);
        glBufferData(t, GLsizeiptr(cap), nullptr, GL_STREAM_DRAW);
    }
    // Binds the buffer and returns the offset the bytes were written at.
    std::size_t write(const void* p, std::size_t n) {
        glBindBuffer(target, name);
        // Each write starts on a multiple of 16 bytes: with 20 bytes used, the next goes to offset
        // 32.
        std::size_t at = (used + 15) & ~std::size_t(15);
        // glBufferData with a null pointer gives the name new storage, while draws already issued
        // keep reading the old one. A write larger than half the capacity also enlarges the
        // buffer: 3 MiB into 4 MiB, when it does not fit, makes it 6 MiB.
        if (at + n > capacity) {
            capacity = std::max(capacity, n * 2);
            glBufferData(target, GLsizeiptr(capacity), nullptr, GL_STREAM_DRAW);
            at = 0;
        }
        glBufferSubData(target, GLintptr(at), GLsizeiptr(n), p);
        used = at + n;
        return at;
    }
};

// The device owns the GL context and deletes it, but not the window. The constructor touches no
// GL; init has to succeed before anything is drawn.
class gl_device final : public device {
public:
    gl_device(SDL_Window* win, SDL_GLContext ctx, const present_params& p) : device(p), win_(win), ctx_(ctx) {}
    ~gl_device() override;

    bool init(std::string* error);

    bool has_gl() const override { return true; }
    caps device_caps() const override { return caps_; }
    std::uint64_t video_memory() const override { return video_memory_; }
    std::string description() const override { return description_; }
    bool reset(const present_params& params) override;
    // A context can be current on one thread at a time. To move the device, release it on the old
    // thread and then call make_current on the new one.
    void release_current() override { SDL_GL_MakeCurrent(win_, nullptr); }
    bool make_current() override { return SDL_GL_MakeCurrent(win_, ctx_) == 0; }

    void clear(std::uint32_t flags, argb colour, float z, std::uint32_t stencil) override;
    void begin_scene() override {}
    void end_scene() override {}
    void present() override;
    // The viewport is needed in two places: GL's own viewport, set at the next draw or clear, and
    // the uniforms that map vertices given in screen space.
    void set_viewport(const viewport& vp) override {
        state_.view = vp;
        bump(g_viewport);
        viewport_dirty_ = true;
    }
    void set_render_target(texture* target) override;
    image read_pixels(texture* target) override;

    void set_render_state(render_state s, std::uint32_t value) override;
    // Light positions and directions are uploaded in camera space, so a new view matrix makes them
    // stale too. The projection is not part of the world-view product and leaves the derived
    // matrices valid.
    void set_transform(transform_kind k, const mat4& m) override {
        if (std::size_t(k) >= state_.transforms.size()) return;
        state_.transforms[std::size_t(k)] = m;
        bump(g_transform);
        if (k == transform_kind::view) bump(g_lights);
        if (k != transform_kind::projection) derived_dirty_ = true;
    }
    void set_material(const material& m) override {
        state_.mat = m;
        bump(g_material);
    }
    // The light's type shapes the shader, so a change can call for another program and not just
    // for new uniforms.
    void set_light(int index, const light& l) override {
        if (index < 0 || index >= max_lights) return;
        state_.lights[std::size_t(index)] = l;
        bump(g_lights);
        key_dirty_ = true;
    }
    void light_enable(int index, bool on) override {
        if (index < 0 || index >= max_lights) return;
        state_.light_enabled[std::size_t(index)] = on;
        bump(g_lights);
        key_dirty_ = true;
    }
    // Only the pointer is kept. A texture that is destroyed while set here calls forget_resource,
    // which keeps the device from using it again. The key depends on whether the slot is empty, 2D
    // or cube.
    void set_texture(int slot, texture* t) override {
        if (slot < 0 || slot >= max_samplers) return;
        state_.textures[std::size_t(slot)] = t;
        key_dirty_ = true;
    }
    // The coordinate index decides which vertex element feeds a stage, so the attributes have to
    // be set up again as well.
    void set_stage_state(int stage, stage_state s, std::uint32_t value) override {
        if (stage < 0 || stage >= max_stages || std::size_t(s) >= stage_state_count) return;
        state_.stages[std::size_t(stage)].states[std::size_t(s)] = value;
        key_dirty_ = true;
        attribs_dirty_ = true;
    }
    void set_sampler_state(int slot, sampler_state s, std::uint32_t value) override {
        if (slot < 0 || slot >= max_samplers || std::size_t(s) >= sampler_state_count) return;
        state_.samplers[std::size_t(slot)].states[std::size_t(s)] = value;
        sampler_dirty_[std::size_t(slot)] = true;
    }
    void set_vertex_constants(int start, const float* values, int count) override;
    void set_program(unsigned gl_program) override;
    void restore_state(const device_state& s) override;

    std::unique_ptr<texture> create_texture(int width, int height, int levels, format f, usage u) override;
    std::unique_ptr<texture> create_cube_texture(int edge, int levels, format f) override;
    std::unique_ptr<vertex_buffer> create_vertex_buffer(std::size_t bytes, std::uint32_t fvf, usage u) override;
    std::unique_ptr<index_buffer> create_index_buffer(std::size_t bytes, index_format f, usage u) override;

    void set_fvf(std::uint32_t fvf) override {
        state_.fvf = fvf;
        layout_ = layout_of(fvf);
        key_dirty_ = true;
        attribs_dirty_ = true;
    }
    void set_stream_source(vertex_buffer* vb, std::uint32_t offset_bytes, std::uint32_t stride) override {
        state_.stream = vb;
        state_.stream_offset = offset_bytes;
        state_.stream_stride = stride;
        attribs_dirty_ = true;
    }
    // No dirty flag is needed: each indexed draw compares the buffer's name with bound_ibo_.
    void set_indices(index_buffer* ib) override { state_.indices = ib; }

    void draw_primitive(primitive type, std::uint32_t start_vertex, std::uint32_t count) override;
    void draw_indexed_primitive(primitive type, std::int32_t base_vertex, std::uint32_t min_index,
                                std::uint32_t num_vertices, std::uint32_t start_index, std::uint32_t count) override;
    void draw_primitive_up(primitive type, std::uint32_t count, const void* vertices, std::uint32_t stride) override;
    void draw_indexed_primitive_up(primitive type, std::uint32_t min_index, std::uint32_t num_vertices,
                                   std::uint32_t count, const void* indices, index_format f, const void* vertices,
                                   std::uint32_t stride) override;

    void forget_resource(const void* resource) override;

    std::uint32_t take_id() { return next_id_++; }
    depth_stencil depth_format() const { return params_.depth; }

private:
    bool build_back_buffer(std::string* error);
    void destroy_back_buffer();
    void apply_window_mode();
    void bind_target();
    bool target_has_depth() const;
    int depth_bits() const;
    // Raising the number makes every program's record of the group out of date at once, including
    // programs that are not in use now and will be later.
    void bump(group g) { ++versions_[g]; }
    void invalidate_all();

    // Draw preparation; false when nothing can be drawn.
    bool prepare(GLuint vbo, std::size_t vertex_offset, std::uint32_t stride);
    void apply_render_states();
    void apply_samplers_and_textures();
    void setup_attributes(GLuint vbo, std::size_t base, std::uint32_t stride);
    ff_program* fixed_program();
    void upload_uniforms(ff_program& p);
    void update_derived();

    SDL_Window* win_;
    SDL_GLContext ctx_;
    caps caps_;
    std::uint64_t video_memory_ = 0;
    std::string description_;

    // The resolve pair exists only while the back buffer is multisampled; 0 means that an object
    // does not exist.
    GLuint bb_fbo_ = 0, bb_color_ = 0, bb_depth_ = 0, resolve_fbo_ = 0, resolve_color_ = 0;
    int samples_ = 0;
    GLuint vao_ = 0;
    stream_buffer up_vertices_, up_indices_;
    std::array<GLuint, max_samplers> samplers_{};
    std::unique_ptr<gl_texture> white_2d_, white_cube_;

    vertex_layout layout_;
    // Entries are never removed before the device goes. An unordered_map keeps its elements in
    // place when it grows, so current_ff_ can point into it.
    std::unordered_map<detail::ff_key, ff_program, detail::ff_key_hash> programs_;
    detail::ff_key key_;
    ff_program* current_ff_ = nullptr;
    bool key_dirty_ = true;
    // All bits set stands for "unknown" here and in bound_tex_. It matches no program in use, so
    // the next draw calls glUseProgram.
    GLuint used_program_ = ~0u;
    GLint caller_constants_loc_ = -1;
    std::uint64_t caller_constants_seen_ = 0;
    std::uint64_t constants_version_ = 1;

    std::array<std::uint64_t, g_count> versions_{};
    // The render states as last sent to GL. apply_render_states compares with them, which is why
    // most setters need no flag of their own.
    std::array<std::uint32_t, render_state_count> applied_{};
    bool force_states_ = true;
    bool viewport_dirty_ = true;
    bool derived_dirty_ = true;
    std::array<bool, max_samplers> sampler_dirty_{};
    std::array<GLuint, max_samplers> bound_tex_{};
    std::array<GLenum, max_samplers> bound_target_{};

    // Last attribute set-up, so repeated draws from one buffer skip it.
    bool attribs_dirty_ = true;
    // The cached set-up is known by buffer name, byte offset and stride. A change that these three
    // cannot show, such as a new vertex format, has to raise attribs_dirty_.
    GLuint attrib_vbo_ = 0;
    std::size_t attrib_base_ = ~std::size_t(0);
    std::uint32_t attrib_stride_ = 0;
    GLuint bound_ibo_ = 0;

    mat4 world_view_;
    std::array<float, 9> normal_{};
};

// ---------------------------------------------------------------------------------------------

gl_texture::gl_texture(gl_device& dev, std::uint32_t id, bool cube, format f, int w, int h, int levels, usage u,
                       depth_stencil depth)
    : texture(id, cube, f, w, h, levels, u), dev_(dev), locked_(std::size_t(faces() * levels)),
      gl_(gl_format_of(f, has(u, usage::render_target))), depth_(depth) {
    glGenTextures(1, &name_);
    bind();
    glTexParameteri(target(), GL_TEXTURE_BASE_LEVEL, 0);
    // Without this limit GL expects a chain down to 1 x 1, and a texture with fewer levels would
    // be incomplete when sampled with mipmaps.
    glTexParameteri(target(), GL_TEXTURE_MAX_LEVEL, levels - 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // One block as large as level 0 serves all levels and faces, since no level is larger than the
    // first. It is unmapped when the constructor ends, after glTexImage2D has copied from it.
    const zero_pages zeros(level_bytes(0));
    for (int face = 0; face < faces(); ++face)
        for (int l = 0; l < levels; ++l)
            glTexImage2D(face_target(face), l, GLint(gl_.internal), width(l), height(l), 0, gl_.format, gl_.type,
                         zeros.bits());
    // The attachment is GL_TEXTURE_2D because only plain textures are made as render targets;
    // create_cube_texture passes no usage.
    if (is_render_target()) {
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name_, 0);
        if (GLenum df = gl_depth_format(depth)) {
            glGenRenderbuffers(1, &depth_rb_);
            glBindRenderbuffer(GL_RENDERBUFFER, depth_rb_);
            glRenderbufferStorage(GL_RENDERBUFFER, df, w, h);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, gl_depth_attachment(depth), GL_RENDERBUFFER, depth_rb_);
        }
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            // With fbo_ at 0, ok() reports the failure. The depth renderbuffer keeps its name and
            // is freed by the destructor.
            glDeleteFramebuffers(1, &fbo_);
            fbo_ = 0;
        } else {
            clear_new_surface();
        }
    }
}

gl_texture::~gl_texture() {
    // Comes first, while the GL objects still exist: if this texture is the current target, the
    // device goes back to drawing into its back buffer before the framebuffer is deleted.
    dev_.forget_resource(this);
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (depth_rb_) glDeleteRenderbuffers(1, &depth_rb_);
    glDeleteTextures(1, &name_);
}

// Gives the caller a copy of the level in system memory; changes reach GL at unlock. Locking a
// plain texture's level again before that returns the same copy with its edits. An invalid level
// or face gives an empty rectangle. Reading back makes the caller wait for GL to finish the
// drawing that writes the texture.
locked_rect gl_texture::lock(int level, cube_face face) {
    if (!valid(level, int(face))) return {};
    std::vector<std::uint8_t>& bits = held(level, int(face));
    // A render target's content is what was last drawn into it, so each lock reads it afresh.
    if (bits.empty() || is_render_target()) {
        bits.resize(level_bytes(level));
        read_back(level, int(face), bits.data());
    }
    return {bits.data(), pitch(level)};
}

void gl_texture::unlock(int level, cube_face face) {
    if (!valid(level, int(face))) return;
    std::vector<std::uint8_t>& bits = held(level, int(face));
    if (bits.empty()) return;
    upload(level, int(face), bits.data());
    // Swapping with a temporary gives the memory back, which clear() need not do. An empty vector
    // is also the sign that the level is not locked.
    std::vector<std::uint8_t>().swap(bits);
}

// texels has to hold the whole level in the texture's own format, with rows packed tightly; no
// size is passed to check it against.
void gl_texture::write_texels(int level, const void* texels, cube_face face) {
    if (!valid(level, int(face))) return;
    // A lock still open on the level sees what was written, as it would in a copy of its own.
    std::vector<std::uint8_t>& bits = held(level, int(face));
    if (!bits.empty()) std::memcpy(bits.data(), texels, bits.size());
    upload(level, int(face), texels);
}

// Converts four bytes a pixel to the texture's format in a temporary and then takes the same path
// as write_texels, so an open lock sees this write too.
void gl_texture::write_rgba(int level, const std::uint8_t* rgba, cube_face face) {
    if (!valid(level, int(face))) return;
    std::vector<std::uint8_t> texels(level_bytes(level));
    convert_from_rgba(format_, rgba, texels.data(), std::size_t(width(level)) * std::size_t(height(level)));
    write_texels(level, texels.data(), face);
}

void gl_texture::generate_mips() {
    for (int f = 0; f < faces(); ++f) {
        // Holds the pixels when they have to be fetched, and is declared outside the test so that
        // base stays valid while the filter runs. If level 0 is locked, its copy is used instead,
        // including edits that have not been uploaded.
        std::vector<std::uint8_t> read;
        const std::uint8_t* base = held(0, f).data();
        if (held(0, f).empty()) {
            read.resize(level_bytes(0));
            read_back(0, f, read.data());
            base = read.data();
        }
        detail::box_filter_mips(format_, width(), height(), levels_, base,
                                [&](int level, const std::uint8_t* rgba) { write_rgba(level, rgba, cube_face(f)); });
    }
}

// Working on a spare unit leaves the draws' texture bindings as bound_tex_ records them. The spare
// unit stays active, so apply_samplers_and_textures selects its own unit before it binds.
void gl_texture::bind() {
    glActiveTexture(GL_TEXTURE0 + max_samplers); // a unit the draws never use
    glBindTexture(target(), name_);
}

void gl_texture::read_back(int level, int face, std::uint8_t* bits) {
    bind();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(face_target(face), level, gl_.format, gl_.type, bits);
}

void gl_texture::upload(int level, int face, const void* bits) {
    bind();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(face_target(face), level, 0, 0, width(level), height(level), gl_.format, gl_.type, bits);
}

// The base class has allocated data_, which is uploaded whole so that both copies start equal. The
// usage flag is a hint to the driver and does not limit later uploads.
gl_vertex_buffer::gl_vertex_buffer(gl_device& dev, std::uint32_t id, std::size_t size, std::uint32_t fvf, usage u)
    : vertex_buffer(id, size, fvf), dev_(dev) {
    glGenBuffers(1, &name_);
    glBindBuffer(GL_ARRAY_BUFFER, name_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(size), data_.data(), has(u, usage::dynamic) ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
}

gl_vertex_buffer::~gl_vertex_buffer() {
    dev_.forget_resource(this);
    glDeleteBuffers(1, &name_);
}

gl_index_buffer::gl_index_buffer(gl_device& dev, std::uint32_t id, std::size_t size, index_format f, usage u)
    : index_buffer(id, size, f), dev_(dev) {
    glGenBuffers(1, &name_);
    // Uploads go through the copy-read binding so that no vertex array's index binding changes.
    glBindBuffer(GL_COPY_WRITE_BUFFER, name_);
    glBufferData(GL_COPY_WRITE_BUFFER, GLsizeiptr(size), data_.data(), has(u, usage::dynamic) ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
}

gl_index_buffer::~gl_index_buffer() {
    dev_.forget_resource(this);
    glDeleteBuffers(1, &name_);
}

void gl_index_buffer::upload(std::size_t offset, std::size_t size) {
    glBindBuffer(GL_COPY_WRITE_BUFFER, name_);
    glBufferSubData(GL_COPY_WRITE_BUFFER, GLintptr(offset), GLsizeiptr(size), data_.data() + offset);
}

// ---------------------------------------------------------------------------------------------

gl_device::~gl_device() {
    // GL's delete calls act on the current context, so the device's own has to be current before
    // any of them.
    if (SDL_GL_GetCurrentContext() != ctx_) SDL_GL_MakeCurrent(win_, ctx_);
    // These textures call forget_resource from their destructors, so they are released while the
    // device and its context are still whole, not afterwards with the other members.
    white_2d_.reset();
    white_cube_.reset();
    for (auto& [k, p] : programs_) glDeleteProgram(p.name);
    glDeleteSamplers(max_samplers, samplers_.data());
    glDeleteBuffers(1, &up_vertices_.name);
    glDeleteBuffers(1, &up_indices_.name);
    glDeleteVertexArrays(1, &vao_);
    destroy_back_buffer();
    // The context is detached from this thread first, so that deleting it does not leave a current
    // one behind.
    SDL_GL_MakeCurrent(win_, nullptr);
    SDL_GL_DeleteContext(ctx_);
}

// Checks what the driver offers before it creates objects. On failure it returns false with a
// message, and the caller is expected to destroy the device, whose destructor frees what had been
// made.
bool gl_device::init(std::string* error) {
    if (epoxy_gl_version() < 33) {
        if (error) *error = "OpenGL 3.3 is not available";
        return false;
    }
    // Clip control became core in OpenGL 4.5; earlier drivers can offer it as an extension. The
    // device cannot do without it, as everything is stored top row first.
    if (epoxy_gl_version() < 45 && !epoxy_has_gl_extension("GL_ARB_clip_control")) {
        if (error) *error = "OpenGL clip control (GL_ARB_clip_control) is not available";
        return false;
    }
    description_ = std::string(reinterpret_cast<const char*>(glGetString(GL_VENDOR))) + ", " +
                   reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " +
                   reinterpret_cast<const char*>(glGetString(GL_VERSION));
    GLint max_tex = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_tex);
    caps_.max_texture_size = max_tex;
    if (epoxy_has_gl_extension("GL_NVX_gpu_memory_info")) {
        GLint kb = 0;
        glGetIntegerv(0x9048, &kb); // total available memory, in KiB
        video_memory_ = std::uint64_t(kb) * 1024;
    } else if (epoxy_has_gl_extension("GL_ATI_meminfo")) {
        GLint kb[4] = {};
        glGetIntegerv(0x87FC, kb); // free texture memory, in KiB
        video_memory_ = std::uint64_t(kb[0]) * 1024;
    }
    if (video_memory_ == 0) video_memory_ = 256ull << 20; // drivers that do not say: a stated figure

    glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
    // GL's front faces are the ones that run clockwise on screen: culling CW culls GL's front.
    glFrontFace(GL_CW);
    // Flat-shaded colours come from a primitive's first vertex; GL's default is its last.
    glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
    glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
    // The core profile needs a vertex array bound for drawing and for the element-array binding,
    // so it comes before up_indices_.create. The device uses this one array throughout.
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    up_vertices_.create(GL_ARRAY_BUFFER, 4u << 20);
    up_indices_.create(GL_ELEMENT_ARRAY_BUFFER, 1u << 20);
    glGenSamplers(max_samplers, samplers_.data());
    // A sampler object bound to a unit overrides the filter and wrap settings of the texture
    // there. Each one stays on its unit, so sampling state belongs to the slot and not to the
    // texture, as set_sampler_state has it.
    for (int i = 0; i < max_samplers; ++i) {
        glBindSampler(GLuint(i), samplers_[std::size_t(i)]);
        sampler_dirty_[std::size_t(i)] = true;
    }
    if (!build_back_buffer(error)) return false;
    apply_window_mode();

    const std::uint8_t white[6 * 4] = {255, 255, 255, 255};
    white_2d_ = std::make_unique<gl_texture>(*this, 0, false, format::a8r8g8b8, 1, 1, 1, usage::none, depth_stencil::none);
    white_2d_->write_rgba(0, white, cube_face::positive_x);
    white_cube_ = std::make_unique<gl_texture>(*this, 0, true, format::a8r8g8b8, 1, 1, 1, usage::none, depth_stencil::none);
    for (int f = 0; f < 6; ++f) white_cube_->write_rgba(0, white, cube_face(f));

    state_.view = {0, 0, params_.width, params_.height, 0, 1};
    set_fvf(0);
    // Also lifts the group versions above 0, the value a new program starts with, so that its
    // first draw uploads all groups it uses.
    invalidate_all();
    return true;
}

// Frees the old buffers before making new ones, so both never take memory together. After a
// failure the partly built set keeps its names, and the next destroy_back_buffer clears them away.
bool gl_device::build_back_buffer(std::string* error) {
    destroy_back_buffer();
    const gl_pixel_format pf = gl_format_of(params_.back_buffer_format, true);
    // A back-buffer format with no GL counterpart falls back to 8 bits a channel without alpha.
    const GLenum colour = pf.internal ? pf.internal : GLenum(GL_RGB8);
    GLint max_samples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &max_samples);
    // The requested sample count is taken in full or not at all: asking for 8 where the driver
    // allows 4 gives 0, not 4. A count of 1 is also treated as no multisampling.
    samples_ = params_.multisample >= 2 && max_samples >= params_.multisample ? params_.multisample : 0;
    // Colour and depth go through the same lambda because a framebuffer is complete only if its
    // attachments have equal sample counts.
    auto storage = [&](GLenum internal) {
        if (samples_)
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, internal, params_.width, params_.height);
        else
            glRenderbufferStorage(GL_RENDERBUFFER, internal, params_.width, params_.height);
    };
    glGenFramebuffers(1, &bb_fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, bb_fbo_);
    glGenRenderbuffers(1, &bb_color_);
    glBindRenderbuffer(GL_RENDERBUFFER, bb_color_);
    storage(colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, bb_color_);
    if (GLenum df = gl_depth_format(params_.depth)) {
        glGenRenderbuffers(1, &bb_depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, bb_depth_);
        storage(df);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, gl_depth_attachment(params_.depth), GL_RENDERBUFFER, bb_depth_);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        if (error) *error = "the back buffer cannot be created";
        return false;
    }
    clear_new_surface();
    // A multisampled buffer cannot be blitted to a rectangle of another size, so present and
    // read_pixels first copy it one to one into this single-sample buffer.
    if (samples_) {
        glGenFramebuffers(1, &resolve_fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolve_fbo_);
        glGenRenderbuffers(1, &resolve_color_);
        glBindRenderbuffer(GL_RENDERBUFFER, resolve_color_);
        glRenderbufferStorage(GL_RENDERBUFFER, colour, params_.width, params_.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolve_color_);
    }
    if (samples_) glEnable(GL_MULTISAMPLE);
    else glDisable(GL_MULTISAMPLE);
    SDL_GL_SetSwapInterval(params_.vsync ? 1 : 0);
    // Any render target the caller had set is dropped in favour of the new back buffer.
    // bind_target is needed because the steps above left other framebuffers bound.
    target_ = nullptr;
    bind_target();
    return true;
}

// GL ignores the name 0 in these calls, so a part that was never made needs no test. Zeroing the
// names afterwards allows a second call.
void gl_device::destroy_back_buffer() {
    GLuint fbos[2] = {bb_fbo_, resolve_fbo_}, rbs[3] = {bb_color_, bb_depth_, resolve_color_};
    glDeleteFramebuffers(2, fbos);
    glDeleteRenderbuffers(3, rbs);
    bb_fbo_ = bb_color_ = bb_depth_ = resolve_fbo_ = resolve_color_ = 0;
}

void gl_device::apply_window_mode() {
    // The flag is compared first, so a window already in the right mode is left alone. SDL's
    // desktop mode includes the plain fullscreen bit, so this test recognises it too. The display
    // keeps its resolution, and present scales the frame to it.
    const bool fs = (SDL_GetWindowFlags(win_) & SDL_WINDOW_FULLSCREEN) != 0;
    if (fs != params_.fullscreen) SDL_SetWindowFullscreen(win_, params_.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool gl_device::reset(const present_params& params) {
    params_ = params;
    if (!build_back_buffer(nullptr)) return false;
    apply_window_mode();
    // Depth testing starts on only if the new buffers have depth. The other render states, the
    // transforms and the textures carry over; the viewport is set to the full size again.
    state_.render[std::size_t(render_state::z_enable)] = params.depth != depth_stencil::none;
    state_.view = {0, 0, params.width, params.height, 0, 1};
    invalidate_all();
    return true;
}

// Forgets everything the device believes about GL's state, so that the next draw sends it all
// again. The stored caller states are kept, and the vertex layout is worked out again from
// state_.fvf, which restore_state may have replaced.
void gl_device::invalidate_all() {
    force_states_ = true;
    viewport_dirty_ = true;
    derived_dirty_ = true;
    key_dirty_ = true;
    attribs_dirty_ = true;
    for (auto& v : versions_) ++v;
    ++constants_version_;
    sampler_dirty_.fill(true);
    bound_tex_.fill(~0u);
    used_program_ = ~0u;
    layout_ = layout_of(state_.fvf);
    bound_ibo_ = ~0u;
    // GL calls made outside the device may have changed any binding.
    glBindVertexArray(vao_);
    for (int i = 0; i < max_samplers; ++i) glBindSampler(GLuint(i), samplers_[std::size_t(i)]);
    bind_target();
}

// Also the way back after any step that bound another framebuffer. Null means the back buffer.
void gl_device::bind_target() {
    auto* t = static_cast<gl_texture*>(target_);
    glBindFramebuffer(GL_FRAMEBUFFER, t ? t->fbo() : bb_fbo_);
    viewport_dirty_ = true;
    force_states_ = true; // depth availability may differ
}

bool gl_device::target_has_depth() const {
    if (target_) return static_cast<gl_texture*>(target_)->has_depth();
    return bb_depth_ != 0;
}

// A target without a depth buffer also answers 24, which does no harm, as the depth test is off
// there.
int gl_device::depth_bits() const {
    depth_stencil d = target_ ? static_cast<gl_texture*>(target_)->depth() : params_.depth;
    return d == depth_stencil::d16 ? 16 : 24;
}

void gl_device::forget_resource(const void* resource) {
    // Noted before the base class runs, since it may clear target_ and the comparison would then
    // fail.
    const bool was_target = target_ == resource && resource != nullptr;
    device::forget_resource(resource);
    if (was_target) bind_target();
    if (state_.stream == nullptr) attribs_dirty_ = true;
    key_dirty_ = true;
}

void gl_device::set_render_target(texture* target) {
    auto* t = static_cast<gl_texture*>(target);
    // A texture that cannot be drawn into is refused, and the previous target and viewport stay as
    // they were.
    if (t && (!t->is_render_target() || !t->fbo())) return;
    target_ = target;
    bind_target();
    // A new target starts with a viewport over its whole area, so a caller who wants a smaller one
    // sets it after the target.
    state_.view = t ? viewport{0, 0, t->width(), t->height(), 0, 1} : viewport{0, 0, params_.width, params_.height, 0, 1};
    bump(g_viewport);
}

void gl_device::clear(std::uint32_t flags, argb colour, float z, std::uint32_t stencil) {
    // GL would ignore a depth or stencil clear without such a buffer; dropping the flags here also
    // avoids opening those masks for nothing.
    if (!target_has_depth()) flags &= clear_flag::target;
    GLbitfield mask = 0;
    if (flags & clear_flag::target) {
        const color c = to_color(colour);
        glClearColor(c.r, c.g, c.b, c.a);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & clear_flag::zbuffer) {
        glClearDepth(std::clamp(z, 0.0f, 1.0f));
        glDepthMask(GL_TRUE);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (flags & clear_flag::stencil) {
        glClearStencil(GLint(stencil & 0xFF));
        glStencilMask(0xFF);
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    if (!mask) return;
    if (viewport_dirty_) {
        const viewport& v = state_.view;
        glViewport(v.x, v.y, v.width, v.height);
        glDepthRange(v.min_z, v.max_z);
        viewport_dirty_ = false;
    }
    // Only the viewport's rectangle is cleared.
    const viewport& v = state_.view;
    // glClear ignores the viewport but obeys the scissor rectangle. The test is on only for this
    // call, so draws and the clears elsewhere are not cut off.
    glEnable(GL_SCISSOR_TEST);
    glScissor(v.x, v.y, v.width, v.height);
    glClear(mask);
    glDisable(GL_SCISSOR_TEST);
    force_states_ = true; // the write masks were opened for the clear
}

void gl_device::present() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(win_, &w, &h);
    GLuint src = bb_fbo_;
    // The samples are merged at equal size first; scaling and flipping come in the second blit.
    if (samples_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, bb_fbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve_fbo_);
        glBlitFramebuffer(0, 0, params_.width, params_.height, 0, 0, params_.width, params_.height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        src = resolve_fbo_;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, src);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The frame keeps its own shape whatever the window's or display's: the largest centred
    // rectangle of that shape, with black bars on the two sides the window has to spare.
    const presented_area a = fit_frame(params_.width, params_.height, w, h);
    // A 640 x 480 frame in a 1920 x 1080 window covers 1440 x 1080 from x 240, so the strips at
    // the sides need clearing. Without it they would show whatever the window's buffer held
    // before.
    if (a.width != w || a.height != h) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        force_states_ = true; // the colour write mask was opened for the bars
    }
    const bool same = a.width == params_.width && a.height == params_.height;
    // The back buffer's top row is at y 0; the window's is at y h.
    const int bottom = h - a.y - a.height;
    // The destination's y runs from high to low, which is what flips the picture. A 640 x 480
    // frame in a 1280 x 1024 window covers 960 rows from y 32: source row 0 lands at y 992 and the
    // last row at 32. Pixels are copied exactly when the sizes match and smoothed when they do
    // not.
    glBlitFramebuffer(0, 0, params_.width, params_.height, a.x, bottom + a.height, a.x + a.width, bottom,
                      GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
    SDL_GL_SwapWindow(win_);
    // The blits left the window's framebuffer bound, and the next draw must not go there.
    bind_target();
}

// Returns an empty image for a texture that is not a render target. Null reads the back buffer.
// The call waits until GL has finished the drawing it reads.
image gl_device::read_pixels(texture* target) {
    auto* t = static_cast<gl_texture*>(target);
    image img;
    GLuint src = bb_fbo_;
    if (t) {
        if (!t->is_render_target() || !t->fbo()) return img;
        src = t->fbo();
        img.width = t->width();
        img.height = t->height();
    } else {
        img.width = params_.width;
        img.height = params_.height;
        if (samples_) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, bb_fbo_);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve_fbo_);
            glBlitFramebuffer(0, 0, img.width, img.height, 0, 0, img.width, img.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            src = resolve_fbo_;
        }
    }
    img.pixels.resize(std::size_t(img.width) * std::size_t(img.height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, src);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // This layout packs each pixel into a 32-bit word with alpha in the top byte and blue in the
    // lowest. Rows are stored top first, so no flip is needed, and four bytes a pixel meet the
    // alignment of 4 at any width.
    glReadPixels(0, 0, img.width, img.height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, img.pixels.data());
    bind_target();
    return img;
}

void gl_device::set_render_state(render_state s, std::uint32_t value) {
    const auto i = std::size_t(s);
    if (i >= render_state_count) return;
    state_.render[i] = value;
    // Only states that feed a uniform or the program's key need a mark here. The rest, such as
    // depth, blending and stencil, are found at the next draw by comparison with applied_.
    switch (s) {
    case render_state::ambient: bump(g_ambient); break;
    case render_state::fog_color: case render_state::fog_start: case render_state::fog_end: bump(g_fog); break;
    case render_state::alpha_ref: bump(g_alpha); break;
    case render_state::lighting: case render_state::shade_mode: case render_state::alpha_test_enable:
    case render_state::alpha_func: case render_state::fog_enable: case render_state::fog_vertex_mode:
    case render_state::fog_table_mode: case render_state::range_fog_enable: case render_state::color_vertex:
    case render_state::normalize_normals: case render_state::specular_enable:
    case render_state::diffuse_material_source: case render_state::ambient_material_source:
    case render_state::specular_material_source: case render_state::emissive_material_source:
        key_dirty_ = true;
        break;
    default: break;
    }
}

void gl_device::set_vertex_constants(int start, const float* values, int count) {
    // When nothing is stored the version stays, which spares a caller's program a needless upload.
    if (store_constants(start, values, count) > 0) ++constants_version_;
}

// Draws use the caller's program until 0 is set, which brings the fixed-function ones back. The
// device does not own it and never deletes it. A program without a gfx_c uniform gets location -1,
// and prepare then skips the constants.
void gl_device::set_program(unsigned gl_program) {
    state_.program = gl_program;
    caller_constants_loc_ = gl_program ? glGetUniformLocation(gl_program, "gfx_c") : -1;
    // constants_version_ starts at 1, so 0 makes the first draw with this program upload the
    // constants.
    caller_constants_seen_ = 0;
    key_dirty_ = true;
    attribs_dirty_ = true;
}

void gl_device::restore_state(const device_state& s) {
    state_ = s;
    // Copying the state brings the program's name but not the location of its constants, which
    // set_program looks up again. The render target is kept outside state_ and stays as it is.
    if (state_.program) set_program(state_.program);
    invalidate_all();
}

std::unique_ptr<texture> gl_device::create_texture(int width, int height, int levels, format f, usage u) {
    if (width <= 0 || height <= 0 || levels < 0 || bytes_per_pixel(f) == 0) return nullptr;
    if (width > caps_.max_texture_size || height > caps_.max_texture_size) return nullptr;
    const int full = detail::full_chain(width, height);
    // Zero asks for the full chain and larger counts are cut to it. A render target has a single
    // level, as its framebuffer draws into level 0.
    levels = levels == 0 ? full : std::min(levels, full);
    if (has(u, usage::render_target)) levels = 1;
    // A render target gets the same kind of depth buffer as the back buffer has now; other
    // textures create none.
    auto t = std::make_unique<gl_texture>(*this, take_id(), false, f, width, height, levels, u, params_.depth);
    if (!t->ok()) return nullptr;
    if (t->is_render_target()) bind_target(); // also forces the states the clear touched
    return t;
}

std::unique_ptr<texture> gl_device::create_cube_texture(int edge, int levels, format f) {
    if (edge <= 0 || levels < 0 || bytes_per_pixel(f) == 0 || edge > caps_.max_texture_size) return nullptr;
    const int full = detail::full_chain(edge, edge);
    levels = levels == 0 ? full : std::min(levels, full);
    auto t = std::make_unique<gl_texture>(*this, take_id(), true, f, edge, edge, levels, usage::none, depth_stencil::none);
    if (!t->ok()) return nullptr;
    return t;
}

std::unique_ptr<vertex_buffer> gl_device::create_vertex_buffer(std::size_t bytes, std::uint32_t fvf, usage u) {
    if (bytes == 0) return nullptr;
    // GL may give a new buffer the name of a deleted one. setup_attributes would then take it for
    // the buffer already set up, although the old pointers are gone.
    attribs_dirty_ = true;
    return std::make_unique<gl_vertex_buffer>(*this, take_id(), bytes, fvf, u);
}

std::unique_ptr<index_buffer> gl_device::create_index_buffer(std::size_t bytes, index_format f, usage u) {
    if (bytes == 0) return nullptr;
    return std::make_unique<gl_index_buffer>(*this, take_id(), bytes, f, u);
}

// --- draw preparation -----------------------------------------------------------------------

void gl_device::apply_render_states() {
    const auto& r = state_.render;
    auto& a = applied_;
    auto get = [&](render_state s) { return r[std::size_t(s)]; };
    // States are sent in groups: if one member differs from what was last applied, or everything
    // is forced, the whole group goes to GL again.
    auto changed = [&](std::initializer_list<render_state> list) {
        if (force_states_) return true;
        for (render_state s : list)
            if (r[std::size_t(s)] != a[std::size_t(s)]) return true;
        return false;
    };
    using rs = render_state;
    // A target without depth switches off the depth and stencil tests whatever the states say. As
    // bind_target forces all states, the answer is taken anew after a change of target.
    const bool depth = target_has_depth();
    if (changed({rs::z_enable, rs::z_write_enable, rs::z_func})) {
        if (get(rs::z_enable) && depth) glEnable(GL_DEPTH_TEST);
        else glDisable(GL_DEPTH_TEST);
        glDepthMask(get(rs::z_write_enable) ? GL_TRUE : GL_FALSE);
        glDepthFunc(gl_cmp(get(rs::z_func)));
    }
    if (changed({rs::cull_mode})) {
        switch (get(rs::cull_mode)) {
        case cull::cw: glEnable(GL_CULL_FACE); glCullFace(GL_FRONT); break;
        case cull::ccw: glEnable(GL_CULL_FACE); glCullFace(GL_BACK); break;
        default: glDisable(GL_CULL_FACE); break;
        }
    }
    if (changed({rs::alpha_blend_enable, rs::src_blend, rs::dest_blend})) {
        if (get(rs::alpha_blend_enable)) glEnable(GL_BLEND);
        else glDisable(GL_BLEND);
        glBlendFunc(gl_blend(get(rs::src_blend)), gl_blend(get(rs::dest_blend)));
    }
    if (changed({rs::stencil_enable, rs::stencil_func, rs::stencil_ref, rs::stencil_mask, rs::stencil_write_mask,
                 rs::stencil_fail, rs::stencil_zfail, rs::stencil_pass, rs::two_sided_stencil_mode,
                 rs::ccw_stencil_func, rs::ccw_stencil_fail, rs::ccw_stencil_zfail, rs::ccw_stencil_pass})) {
        if (get(rs::stencil_enable) && depth) glEnable(GL_STENCIL_TEST);
        else glDisable(GL_STENCIL_TEST);
        // The stencil buffer has 8 bits, so higher bits of the reference are cut off.
        const GLint ref = GLint(get(rs::stencil_ref) & 0xFF);
        const GLuint mask = get(rs::stencil_mask);
        // GL's front faces are the game's clockwise ones (see init).
        const bool two = get(rs::two_sided_stencil_mode) != 0;
        // In one-sided mode a single set of functions serves both faces. In two-sided mode it
        // serves the front only, and the ccw_ states below fill in the back; reference and mask
        // are shared.
        glStencilFuncSeparate(two ? GL_FRONT : GL_FRONT_AND_BACK, gl_cmp(get(rs::stencil_func)), ref, mask);
        glStencilOpSeparate(two ? GL_FRONT : GL_FRONT_AND_BACK, gl_stencil_op(get(rs::stencil_fail)),
                            gl_stencil_op(get(rs::stencil_zfail)), gl_stencil_op(get(rs::stencil_pass)));
        if (two) {
            glStencilFuncSeparate(GL_BACK, gl_cmp(get(rs::ccw_stencil_func)), ref, mask);
            glStencilOpSeparate(GL_BACK, gl_stencil_op(get(rs::ccw_stencil_fail)),
                                gl_stencil_op(get(rs::ccw_stencil_zfail)), gl_stencil_op(get(rs::ccw_stencil_pass)));
        }
        glStencilMask(get(rs::stencil_write_mask));
    }
    if (changed({rs::color_write_enable})) {
        const std::uint32_t m = get(rs::color_write_enable);
        glColorMask(m & colour_write::red ? GL_TRUE : GL_FALSE, m & colour_write::green ? GL_TRUE : GL_FALSE,
                    m & colour_write::blue ? GL_TRUE : GL_FALSE, m & colour_write::alpha ? GL_TRUE : GL_FALSE);
    }
    if (changed({rs::depth_bias, rs::slope_scale_depth_bias})) {
        // The two values are floats stored bit for bit in integer states, so they are
        // reinterpreted and not converted. A bias of 0.0001 on a 24-bit buffer becomes about 1678
        // steps, and on a 16-bit one about 6.6.
        const float bias = bits_float(get(rs::depth_bias)), slope = bits_float(get(rs::slope_scale_depth_bias));
        if (bias != 0 || slope != 0) {
            glEnable(GL_POLYGON_OFFSET_FILL);
            glEnable(GL_POLYGON_OFFSET_LINE);
            // The bias is a fraction of the depth range; GL counts it in steps of the depth buffer.
            glPolygonOffset(slope, bias * float(1u << depth_bits()));
        } else {
            glDisable(GL_POLYGON_OFFSET_FILL);
            glDisable(GL_POLYGON_OFFSET_LINE);
        }
    }
    // Recorded only after all the groups above have been compared; doing it sooner, or clearing
    // the force flag sooner, would hide changes from the groups still to come.
    a = r;
    force_states_ = false;
    if (viewport_dirty_) {
        const viewport& v = state_.view;
        glViewport(v.x, v.y, v.width, v.height);
        glDepthRange(v.min_z, v.max_z);
        viewport_dirty_ = false;
    }
}

void gl_device::apply_samplers_and_textures() {
    // Generated shaders sample one texture per stage; a caller's program may use every slot. A
    // slot beyond the range keeps its dirty flag until a draw needs it.
    const int slots = state_.program ? max_samplers : max_stages;
    for (int i = 0; i < slots; ++i) {
        const auto u = std::size_t(i);
        if (sampler_dirty_[u]) {
            const auto& st = state_.samplers[u].states;
            const GLuint s = samplers_[u];
            glSamplerParameteri(s, GL_TEXTURE_WRAP_S, GLint(gl_address(st[std::size_t(sampler_state::address_u)])));
            glSamplerParameteri(s, GL_TEXTURE_WRAP_T, GLint(gl_address(st[std::size_t(sampler_state::address_v)])));
            glSamplerParameteri(s, GL_TEXTURE_WRAP_R, GLint(gl_address(st[std::size_t(sampler_state::address_w)])));
            const bool mag_linear = st[std::size_t(sampler_state::mag_filter)] >= filter::linear;
            const bool min_linear = st[std::size_t(sampler_state::min_filter)] >= filter::linear;
            const std::uint32_t mip = st[std::size_t(sampler_state::mip_filter)];
            // GL joins the minifying and mipmap filters in one value. With no mip filter only the
            // base level is read. Filter values above linear count as linear.
            GLenum min = min_linear ? GL_LINEAR : GL_NEAREST;
            if (mip == filter::point) min = min_linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
            if (mip >= filter::linear) min = min_linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
            glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, mag_linear ? GL_LINEAR : GL_NEAREST);
            glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, GLint(min));
            sampler_dirty_[u] = false;
        }
        auto* t = static_cast<gl_texture*>(state_.textures[u]);
        // An empty slot is bound to a white pixel, so a caller's program that samples it reads 1
        // in each channel.
        if (!t) t = white_2d_.get();
        if (bound_tex_[u] != t->name() || bound_target_[u] != t->target()) {
            glActiveTexture(GL_TEXTURE0 + GLenum(i));
            // A unit can hold a 2D and a cube texture at the same time, so the old one is removed
            // when the kind changes. When the cache is unknown there is no valid old target to
            // unbind.
            if (bound_tex_[u] != ~0u && bound_target_[u] != t->target()) glBindTexture(bound_target_[u], 0);
            glBindTexture(t->target(), t->name());
            bound_tex_[u] = t->name();
            bound_target_[u] = t->target();
        }
    }
}

// vbo and base say where vertex 0 of the draw lies. The result is kept in the vertex array, so a
// draw with the same buffer, offset and stride returns at once.
void gl_device::setup_attributes(GLuint vbo, std::size_t base, std::uint32_t stride) {
    if (!attribs_dirty_ && vbo == attrib_vbo_ && base == attrib_base_ && stride == attrib_stride_) return;
    const vertex_layout& l = layout_;
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // With a buffer bound, GL reads this argument as a byte offset into it and not as an address.
    auto ptr = [&](int offset) { return reinterpret_cast<const void*>(base + std::size_t(offset)); };
    auto attr = [&](GLuint loc, int offset, GLint size, GLenum type, GLboolean norm, float d0, float d1, float d2, float d3) {
        // A negative offset means that the format lacks the element. The array is switched off and
        // the shader reads the constant given instead; left on, it would fetch from the pointer of
        // an earlier format.
        if (offset >= 0) {
            glEnableVertexAttribArray(loc);
            glVertexAttribPointer(loc, size, type, norm, GLsizei(stride), ptr(offset));
        } else {
            glDisableVertexAttribArray(loc);
            glVertexAttrib4f(loc, d0, d1, d2, d3);
        }
    };
    attr(attrib::position, l.position, l.position_size, GL_FLOAT, GL_FALSE, 0, 0, 0, 1);
    // The count is raised to 1 because 0 is no legal component count; with no weights the offset
    // of -1 switches the array off anyway.
    attr(attrib::blend_weights, l.weight_count ? l.blend_weights : -1, std::max(l.weight_count, 1), GL_FLOAT, GL_FALSE, 0, 0, 0, 0);
    attr(attrib::blend_indices, l.blend_indices, 4, GL_UNSIGNED_BYTE, GL_FALSE, 0, 0, 0, 0);
    attr(attrib::normal, l.normal, 3, GL_FLOAT, GL_FALSE, 0, 0, 0, 0);
    // GL_BGRA in place of a component count tells GL that the bytes run blue, green, red, alpha,
    // so the shader receives them in red-first order. It requires unsigned bytes scaled to 0..1.
    // Missing diffuse is white, missing specular is zero.
    attr(attrib::diffuse, l.diffuse, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, 1, 1, 1, 1);
    attr(attrib::specular, l.specular, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, 0, 0, 0, 0);
    attr(attrib::point_size, l.point_size, 1, GL_FLOAT, GL_FALSE, 1, 0, 0, 0);
    for (int i = 0; i < 2; ++i) {
        // The fixed-function stages read the set their coordinate index names; a caller's program
        // reads sets 0 and 1.
        std::uint32_t set = std::uint32_t(i);
        // The low bits name the coordinate set and the upper half a way to generate coordinates,
        // which fixed_program reads. Two stages may therefore share one set. A set the format does
        // not have reads as (0, 0, 0, 1).
        if (!state_.program) set = state_.stages[std::size_t(i)].states[std::size_t(stage_state::texcoord_index)] & 7;
        const bool present = int(set) < l.tex_count;
        attr(attrib::texcoord0 + GLuint(i), present ? l.texcoord[set] : -1, present ? l.texcoord_size[set] : 2, GL_FLOAT,
             GL_FALSE, 0, 0, 0, 1);
    }
    attribs_dirty_ = false;
    attrib_vbo_ = vbo;
    attrib_base_ = base;
    attrib_stride_ = stride;
}

// Works out the key only after a state it depends on has changed, then finds the program or builds
// it. The result may have name 0: a failed build is stored as well, so the message appears once
// and later draws with that key are skipped without compiling again.
ff_program* gl_device::fixed_program() {
    if (key_dirty_) {
        // Starts from the defaults, and fields that do not matter are left there. Otherwise states
        // without effect, such as light sources with lighting off, would split one program into
        // several equal ones.
        detail::ff_key k;
        const auto& r = state_.render;
        auto get = [&](render_state s) { return r[std::size_t(s)]; };
        const vertex_layout& l = layout_;
        k.rhw = l.position_size == 4;
        k.has_normal = l.normal >= 0;
        k.has_diffuse = l.diffuse >= 0;
        k.has_specular = l.specular >= 0;
        k.lighting = !k.rhw && get(render_state::lighting);
        k.normalize = get(render_state::normalize_normals) != 0;
        k.specular_enable = get(render_state::specular_enable) != 0;
        k.flat = get(render_state::shade_mode) == shade::flat;
        // The table mode wins when both are set. Either way the shader computes fog per vertex,
        // and only the linear mode produces any.
        const std::uint32_t fog_mode = get(render_state::fog_table_mode) != fog_mode::none
                                           ? get(render_state::fog_table_mode)
                                           : get(render_state::fog_vertex_mode);
        k.fog = !k.rhw && get(render_state::fog_enable) && fog_mode == fog_mode::linear;
        k.range_fog = k.fog && get(render_state::range_fog_enable);
        if (k.lighting) {
            // Enabled lights are packed without gaps: with lights 0 and 3 on, their types go to
            // entries 0 and 1. upload_uniforms walks the lights in the same order, and the two
            // loops have to stay alike.
            for (int i = 0; i < max_lights; ++i)
                if (state_.light_enabled[std::size_t(i)])
                    k.light_types[k.light_count++] = std::uint8_t(state_.lights[std::size_t(i)].type);
            auto source = [&](render_state s) -> std::uint8_t {
                // A vertex colour is used only if the state allows it and the format has it;
                // otherwise 0 selects the material.
                if (!get(render_state::color_vertex)) return 0;
                const std::uint32_t v = get(s);
                if (v == material_source::color1 && k.has_diffuse) return 1;
                if (v == material_source::color2 && k.has_specular) return 2;
                return 0;
            };
            k.diffuse_src = source(render_state::diffuse_material_source);
            k.ambient_src = source(render_state::ambient_material_source);
            k.specular_src = source(render_state::specular_material_source);
            k.emissive_src = source(render_state::emissive_material_source);
        } else {
            k.normalize = 0;
        }
        for (int i = 0; i < max_stages; ++i) {
            const auto& st = state_.stages[std::size_t(i)].states;
            auto get_s = [&](stage_state s) { return st[std::size_t(s)]; };
            const std::uint32_t cop = get_s(stage_state::color_op);
            if (cop < top::select_arg1 || cop > top::add) break; // DISABLE and unknown operations end the stages
            auto& ks = k.stages[i];
            ks.color_op = std::uint8_t(cop);
            // The mask keeps the three selector bits and the two modifier bits 0x10 and 0x20, all
            // that arg() looks at. Arguments that differ elsewhere then share a program.
            ks.color_arg1 = std::uint8_t(get_s(stage_state::color_arg1) & 0x37);
            ks.color_arg2 = std::uint8_t(get_s(stage_state::color_arg2) & 0x37);
            const std::uint32_t aop = get_s(stage_state::alpha_op);
            // An alpha operation outside the known range stays 0, and the shader passes the alpha
            // on unchanged while the colour stage still runs.
            if (aop >= top::select_arg1 && aop <= top::add) {
                ks.alpha_op = std::uint8_t(aop);
                ks.alpha_arg1 = std::uint8_t(get_s(stage_state::alpha_arg1) & 0x37);
                ks.alpha_arg2 = std::uint8_t(get_s(stage_state::alpha_arg2) & 0x37);
            }
            // A state of 0x00020001 gives mode 2 here, while setup_attributes takes set 1 from its
            // low bits. Modes above 3 and vertices in screen space use the vertex's own
            // coordinates.
            const std::uint32_t tci = get_s(stage_state::texcoord_index) >> 16;
            ks.coords = k.rhw || tci > 3 ? 0 : std::uint8_t(tci);
            const texture* t = state_.textures[std::size_t(i)];
            ks.texture = t ? (t->is_cube() ? 2 : 1) : 0;
        }
        if (get(render_state::alpha_test_enable)) {
            const std::uint32_t f = get(render_state::alpha_func);
            // With the test off the field stays 0 and no test is generated. An unknown function
            // counts as always, which lets every fragment through.
            k.alpha_func = std::uint8_t(f >= cmp::never && f <= cmp::always ? f : cmp::always);
        }
        key_ = k;
        key_dirty_ = false;
        // The pointer belongs to the previous key, so it must go before the quick return below can
        // use it.
        current_ff_ = nullptr;
    }
    if (current_ff_) return current_ff_;
    auto it = programs_.find(key_);
    if (it == programs_.end()) {
        ff_program p;
        std::string log;
        // Both stages are compiled even if the first fails, so the message covers both.
        GLuint vs = compile(GL_VERTEX_SHADER, detail::ff_vertex_source(key_), log);
        GLuint fs = compile(GL_FRAGMENT_SHADER, detail::ff_fragment_source(key_), log);
        if (vs && fs) {
            p.name = glCreateProgram();
            glAttachShader(p.name, vs);
            glAttachShader(p.name, fs);
            glLinkProgram(p.name);
            GLint ok = 0;
            glGetProgramiv(p.name, GL_LINK_STATUS, &ok);
            if (!ok) {
                char buf[2048];
                glGetProgramInfoLog(p.name, sizeof buf, nullptr, buf);
                log += buf;
                glDeleteProgram(p.name);
                p.name = 0;
            }
        }
        // An attached shader lives on until its program is deleted, so both can be released here
        // whether or not linking worked.
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        if (!p.name) std::fprintf(stderr, "gfx: fixed-function program failed: %s\n", log.c_str());
        if (p.name) {
            // A uniform the linker has dropped gives -1, and GL ignores uploads to that location.
            // The upload code therefore needs no test for what a given program uses.
            auto loc = [&](const char* n) { return glGetUniformLocation(p.name, n); };
            p.world_view = loc("u_world_view");
            p.projection = loc("u_projection");
            p.normal = loc("u_normal_matrix");
            p.viewport = loc("u_viewport");
            p.depth_range = loc("u_depth_range");
            p.mat_diffuse = loc("u_mat_diffuse");
            p.mat_ambient = loc("u_mat_ambient");
            p.mat_specular = loc("u_mat_specular");
            p.mat_emissive = loc("u_mat_emissive");
            p.mat_power = loc("u_mat_power");
            p.ambient = loc("u_ambient");
            p.fog = loc("u_fog");
            p.light_diffuse = loc("u_light_diffuse");
            p.light_specular = loc("u_light_specular");
            p.light_ambient = loc("u_light_ambient");
            p.light_position = loc("u_light_position");
            p.light_direction = loc("u_light_direction");
            p.light_atten = loc("u_light_atten");
            p.light_spot = loc("u_light_spot");
            p.alpha_ref = loc("u_alpha_ref");
            p.fog_color = loc("u_fog_color");
            // glUniform writes to the program in use, so the new one is bound first and
            // used_program_ is kept in step. The texture units never change, so they are set once
            // here.
            glUseProgram(p.name);
            glUniform1i(loc("u_tex0"), 0);
            glUniform1i(loc("u_tex1"), 1);
            used_program_ = p.name;
        }
        it = programs_.emplace(key_, p).first;
    }
    current_ff_ = &it->second;
    return current_ff_;
}

void gl_device::update_derived() {
    if (!derived_dirty_) return;
    // Vectors are rows in these matrices, so the world transform stands on the left and applies
    // first.
    world_view_ = state_.transforms[0] * state_.transforms[1];
    normal_ = normal_matrix(world_view_);
    derived_dirty_ = false;
}

// Expects p to be the program in use and key_ to be its key. Groups whose version has not moved
// since this program's last upload are skipped.
void gl_device::upload_uniforms(ff_program& p) {
    auto due = [&](group g) {
        if (p.seen[g] == versions_[g]) return false;
        p.seen[g] = versions_[g];
        return true;
    };
    if (due(g_transform)) {
        update_derived();
        // The matrices are stored by rows and GL reads them by columns, which transposes them. The
        // shader's matrix times column vector thus gives the same result as row vector times
        // matrix here.
        glUniformMatrix4fv(p.world_view, 1, GL_FALSE, world_view_.data());
        glUniformMatrix4fv(p.projection, 1, GL_FALSE, state_.transforms[2].data());
        glUniformMatrix3fv(p.normal, 1, GL_FALSE, normal_.data());
    }
    if (due(g_viewport)) {
        const viewport& v = state_.view;
        glUniform4f(p.viewport, float(v.x), float(v.y), v.width ? 2.0f / float(v.width) : 0.0f,
                    v.height ? 2.0f / float(v.height) : 0.0f);
        // Undoes the depth range in advance, as GL applies it again: from 0.2 to 0.7, a z of 0.45
        // becomes 0.5 and ends at 0.45 in the buffer. An empty range gives a factor of 0 instead
        // of a division by zero.
        glUniform2f(p.depth_range, v.min_z, v.max_z != v.min_z ? 1.0f / (v.max_z - v.min_z) : 0.0f);
    }
    if (due(g_material)) {
        const material& m = state_.mat;
        glUniform4fv(p.mat_diffuse, 1, &m.diffuse.r);
        glUniform4fv(p.mat_ambient, 1, &m.ambient.r);
        glUniform4fv(p.mat_specular, 1, &m.specular.r);
        glUniform4fv(p.mat_emissive, 1, &m.emissive.r);
        glUniform1f(p.mat_power, m.power);
    }
    if (due(g_ambient)) {
        const color c = to_color(state_.render[std::size_t(render_state::ambient)]);
        glUniform3f(p.ambient, c.r, c.g, c.b);
    }
    if (due(g_fog)) {
        const float start = bits_float(state_.render[std::size_t(render_state::fog_start)]);
        const float end = bits_float(state_.render[std::size_t(render_state::fog_end)]);
        // With start equal to end the huge factor turns the ramp into a step: nearer than end is
        // clear, and at or past it is full fog.
        glUniform2f(p.fog, end, end != start ? 1.0f / (end - start) : 1e30f);
        const color c = to_color(state_.render[std::size_t(render_state::fog_color)]);
        glUniform3f(p.fog_color, c.r, c.g, c.b);
    }
    if (due(g_alpha)) glUniform1f(p.alpha_ref, float(state_.render[std::size_t(render_state::alpha_ref)] & 0xFF));
    // The version is marked as seen even if the program has no lights. It has no light uniforms
    // either, so nothing is missed; another light count means another program with its own record.
    if (due(g_lights) && key_.light_count) {
        std::array<float, max_lights * 4> diffuse{}, specular{}, ambient{}, atten{};
        std::array<float, max_lights * 3> position{}, direction{}, spot{};
        const mat4& view = state_.transforms[1];
        int n = 0;
        for (int i = 0; i < max_lights && n < key_.light_count; ++i) {
            if (!state_.light_enabled[std::size_t(i)]) continue;
            const light& l = state_.lights[std::size_t(i)];
            auto put4 = [&](std::array<float, max_lights * 4>& a, float x, float y, float z, float w) {
                a[std::size_t(4 * n)] = x, a[std::size_t(4 * n + 1)] = y, a[std::size_t(4 * n + 2)] = z, a[std::size_t(4 * n + 3)] = w;
            };
            auto put3 = [&](std::array<float, max_lights * 3>& a, vec3 v) {
                a[std::size_t(3 * n)] = v.x, a[std::size_t(3 * n + 1)] = v.y, a[std::size_t(3 * n + 2)] = v.z;
            };
            put4(diffuse, l.diffuse.r, l.diffuse.g, l.diffuse.b, l.diffuse.a);
            put4(specular, l.specular.r, l.specular.g, l.specular.b, l.specular.a);
            put4(ambient, l.ambient.r, l.ambient.g, l.ambient.b, l.ambient.a);
            put4(atten, l.attenuation0, l.attenuation1, l.attenuation2, l.range);
            put3(position, transform_coord(l.position, view));
            // The shader uses the direction in dot products as it comes, so it has to be of length
            // 1 after the view transform.
            put3(direction, normalize(transform_normal(l.direction, view)));
            // Theta and phi are whole cone angles in radians, and the shader compares cosines from
            // the axis, hence the halves: 60 degrees gives cos 30, about 0.866.
            put3(spot, {std::cos(l.theta * 0.5f), std::cos(l.phi * 0.5f), l.falloff});
            ++n;
        }
        glUniform4fv(p.light_diffuse, n, diffuse.data());
        glUniform4fv(p.light_specular, n, specular.data());
        glUniform4fv(p.light_ambient, n, ambient.data());
        glUniform4fv(p.light_atten, n, atten.data());
        glUniform3fv(p.light_position, n, position.data());
        glUniform3fv(p.light_direction, n, direction.data());
        glUniform3fv(p.light_spot, n, spot.data());
    }
}

// Makes GL ready for one draw. The program has to be in use before uniforms are set, and
// fixed_program may itself have switched programs while building one. False means the draw is to
// be dropped: there is no vertex format, or the generated program failed.
bool gl_device::prepare(GLuint vbo, std::size_t vertex_offset, std::uint32_t stride) {
    if (layout_.stride == 0) return false;
    GLuint prog = state_.program;
    ff_program* ff = nullptr;
    if (!prog) {
        ff = fixed_program();
        if (!ff || !ff->name) return false;
        prog = ff->name;
    }
    if (prog != used_program_) {
        glUseProgram(prog);
        used_program_ = prog;
    }
    apply_render_states();
    apply_samplers_and_textures();
    if (ff) upload_uniforms(*ff);
    else if (caller_constants_loc_ >= 0 && caller_constants_seen_ != constants_version_) {
        // All registers go up together, whichever of them changed. The call reads them as one run
        // of floats, so the array has to stay tightly packed.
        glUniform4fv(caller_constants_loc_, constant_registers, &state_.constants[0].x);
        caller_constants_seen_ = constants_version_;
    }
    setup_attributes(vbo, vertex_offset, stride ? stride : std::uint32_t(layout_.stride));
    return true;
}

void gl_device::draw_primitive(primitive type, std::uint32_t start_vertex, std::uint32_t count) {
    auto* vb = static_cast<gl_vertex_buffer*>(state_.stream);
    const std::uint32_t n = vertex_count(type, count);
    if (!vb || n == 0) return;
    const std::uint32_t stride = state_.stream_stride ? state_.stream_stride : std::uint32_t(layout_.stride);
    // The byte just past the last vertex: from offset 0, start 2 with 6 vertices of 32 bytes ends
    // at 256. A draw that would read past the buffer is dropped whole.
    const std::size_t end = std::size_t(state_.stream_offset) + (std::size_t(start_vertex) + n) * stride;
    if (stride == 0 || end > vb->size()) return;
    if (!prepare(vb->name(), state_.stream_offset, stride)) return;
    // The start goes to GL here and not into the attribute offset, so draws from different places
    // in one buffer share the attribute set-up.
    glDrawArrays(gl_primitive(type), GLint(start_vertex), GLsizei(n));
}

// The two unnamed parameters, the caller's vertex range, are not used; the limits come from the
// indices in the buffer.
void gl_device::draw_indexed_primitive(primitive type, std::int32_t base_vertex, std::uint32_t, std::uint32_t,
                                       std::uint32_t start_index, std::uint32_t count) {
    auto* vb = static_cast<gl_vertex_buffer*>(state_.stream);
    auto* ib = static_cast<gl_index_buffer*>(state_.indices);
    const std::uint32_t n = vertex_count(type, count);
    if (!vb || !ib || n == 0) return;
    const std::size_t isize = ib->type() == index_format::u16 ? 2 : 4;
    if ((std::size_t(start_index) + n) * isize > ib->size()) return;
    // Indices that reach past the vertices would read outside the buffer: such a draw is dropped.
    const std::uint32_t stride = state_.stream_stride ? state_.stream_stride : std::uint32_t(layout_.stride);
    if (stride == 0 || base_vertex < 0 || state_.stream_offset > vb->size()) return;
    const std::size_t vertices = (vb->size() - state_.stream_offset) / stride;
    // The range is examined only when the whole buffer's largest index is too high, as that index
    // may lie outside this draw. With 100 vertices and base 20, a buffer maximum of 90 reaches
    // 110, but a maximum of 70 in the range reaches 90 and the draw goes ahead.
    if (std::size_t(base_vertex) + ib->max_index() >= vertices &&
        std::size_t(base_vertex) + ib->max_index(start_index, n) >= vertices)
        return;
    if (!prepare(vb->name(), state_.stream_offset, state_.stream_stride)) return;
    if (bound_ibo_ != ib->name()) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ib->name());
        bound_ibo_ = ib->name();
    }
    // The start is passed as a byte offset into the index buffer: index 6 of 16-bit indices is
    // byte 12. GL adds base_vertex to each index after reading it.
    glDrawElementsBaseVertex(gl_primitive(type), GLsizei(n), isize == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                             reinterpret_cast<const void*>(std::size_t(start_index) * isize), base_vertex);
}

// Drawing from user memory unsets the stream and the index buffer, even if the draw is then
// dropped, so a caller has to set them again before drawing from buffers.
void gl_device::draw_primitive_up(primitive type, std::uint32_t count, const void* vertices, std::uint32_t stride) {
    state_.stream = nullptr;
    state_.indices = nullptr;
    const std::uint32_t n = vertex_count(type, count);
    if (!vertices || n == 0 || stride == 0 || layout_.stride == 0) return;
    // The offset returned becomes the attribute base, so the draw itself starts at vertex 0. The
    // memory is copied before the call returns, and the caller may reuse it.
    const std::size_t at = up_vertices_.write(vertices, std::size_t(n) * stride);
    if (!prepare(up_vertices_.name, at, stride)) return;
    glDrawArrays(gl_primitive(type), 0, GLsizei(n));
}

void gl_device::draw_indexed_primitive_up(primitive type, std::uint32_t min_index, std::uint32_t num_vertices,
                                          std::uint32_t count, const void* indices, index_format f,
                                          const void* vertices, std::uint32_t stride) {
    state_.stream = nullptr;
    state_.indices = nullptr;
    const std::uint32_t n = vertex_count(type, count);
    if (!vertices || !indices || n == 0 || stride == 0 || layout_.stride == 0) return;
    const std::size_t isize = f == index_format::u16 ? 2 : 4;
    // Every index is checked before anything is copied, and one that is too high drops the draw.
    // memcpy is used because the caller's pointer need not be aligned for its type.
    for (std::uint32_t i = 0; i < n; ++i) {
        std::uint32_t v;
        if (isize == 2) {
            std::uint16_t s;
            std::memcpy(&s, static_cast<const std::uint8_t*>(indices) + 2 * i, 2);
            v = s;
        } else {
            std::memcpy(&v, static_cast<const std::uint8_t*>(indices) + 4 * i, 4);
        }
        if (v >= std::size_t(min_index) + num_vertices) return; // past the vertices given
    }
    // Copies from vertex 0 and not from min_index, so the indices can be used as they are. With
    // min_index 10 and 20 vertices, 30 are copied.
    const std::size_t at = up_vertices_.write(vertices, std::size_t(min_index + num_vertices) * stride);
    if (!prepare(up_vertices_.name, at, stride)) return;
    // Element-array writes land in the vertex array's binding, so they come after its set-up.
    const std::size_t iat = up_indices_.write(indices, n * isize);
    // write() has bound its buffer as the element array, so the record follows. Otherwise a later
    // draw_indexed_primitive could take its own buffer for the one still bound.
    bound_ibo_ = up_indices_.name;
    glDrawElements(gl_primitive(type), GLsizei(n), isize == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(iat));
}

} // namespace

// Creates the context on the window and gives it to the device. Returns null on failure and, if
// error is given, says why.
std::unique_ptr<device> device::create(host::window& win, const present_params& params, std::string* error) {
    SDL_Window* native = win.native();
    if (!native) {
        if (error) *error = "the window does not exist";
        return nullptr;
    }
    // SDL reads these attributes when it creates the context, so they have to be set before.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GLContext ctx = SDL_GL_CreateContext(native);
    if (!ctx) {
        if (error) *error = std::string("OpenGL context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(native, ctx);
    host::detail::pin_gl_modules();
    present_params p = params;
    // A renderbuffer of zero size would leave the framebuffer incomplete, so each side is at least
    // 1.
    p.width = std::max(1, p.width);
    p.height = std::max(1, p.height);
    auto dev = std::make_unique<gl_device>(native, ctx, p);
    // The device owns the context from its construction on, so returning here deletes it through
    // the destructor.
    if (!dev->init(error)) return nullptr;
    return dev;
}

} // namespace host::gfx
