// The graphics device against plain GL: the same 10,000 small textured, lit triangles drawn through
// the device and through hand-written GL calls, as one batch and as one draw per triangle, and the
// cost of a 640 x 480 frame of 20,000 triangles. Prints figures only.
#include "host/gfx/device.h"
#include "host/window.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

using namespace host::gfx;

// Both paths render at this size, and the vertex data and all the draw calls are sized by the one
// triangle count, so the figures compare equal work. The texts printed at the end spell out
// 10,000, 20,000 and 640 x 480 and do not follow these constants.
constexpr int width = 640, height = 480;
constexpr int triangles = 10000;

// Eight tightly packed floats, 32 bytes: position at byte 0, normal at 12, texture coordinate at
// 24. The device path describes this layout by its vertex format and stride, the plain path by
// hand-written attribute offsets, so a change here has to be made in both.
struct vertex { // 0x112
    float x, y, z, nx, ny, nz, u, v;
};

// Small triangles scattered in front of the camera, each facing it, in a fixed pseudo-random order.
std::vector<vertex> make_triangles(int count) {
    std::vector<vertex> out;
    out.reserve(std::size_t(count) * 3);
    std::uint32_t seed = 12345;
    auto rnd = [&] {
        // The unsigned product wraps modulo 2^32, which is the generator's modulus. The low 8 bits
        // are dropped because 24 bits fit a float exactly, so the result stays below 1.
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1u << 24);
    };
    for (int i = 0; i < count; ++i) {
        // The centres span -800 to 800 across, -600 to 600 up and -400 to 0 in depth, and each
        // triangle is 24 units wide and high.
        const float cx = rnd() * 1600 - 800, cy = rnd() * 1200 - 600, cz = -rnd() * 400, s = 12;
        // The tilt affects lighting only, as the three corners share one depth. One normal for all
        // three gives each triangle a single flat shade.
        const host::vec3 n = host::normalize(host::vec3{rnd() - 0.5f, rnd() - 0.5f, 1});
        out.push_back({cx - s, cy - s, cz, n.x, n.y, n.z, 0, 1});
        out.push_back({cx, cy + s, cz, n.x, n.y, n.z, 0.5f, 0});
        out.push_back({cx + s, cy - s, cz, n.x, n.y, n.z, 1, 1});
    }
    return out;
}

// From z = 1500 the triangles lie 1500 to 1900 units away. With the 45 degree field of view the
// nearest plane shows about 621 units up and 828 across from the centre, so even a triangle at the
// edge, reaching 612 and 812, stays in the picture.
const host::mat4 view = host::look_at_rh({0, 0, 1500}, {0, 0, 0}, {0, 1, 0});
const host::mat4 projection = host::perspective_fov_rh(3.14159265f / 4, 4.0f / 3.0f, 1, 20000);

// Members are destroyed in reverse order, so the buffer and texture go before the device that made
// them, and the device before its window. Keep this order when adding a member.
struct scene {
    std::unique_ptr<host::window> win;
    std::unique_ptr<device> dev;
    std::unique_ptr<texture> tex;
    std::unique_ptr<vertex_buffer> vb;
};

double now_ms() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Reads the clock when called, so it has to come directly after the glFinish that ends a run;
// anything in between would be counted.
double ms_since(double t0, int frames) { return (now_ms() - t0) / frames; }

// --- through the device

void device_states(device& d, scene& s) {
    // The material, light and ambient values here are repeated as uniforms in plain_frames; both
    // sides have to change together or the two paths no longer shade alike.
    material m;
    m.diffuse = {0.8f, 0.8f, 0.8f, 1};
    m.ambient = {0.3f, 0.3f, 0.3f, 1};
    m.emissive = {0.2f, 0.2f, 0.2f, 0};
    light l;
    l.type = light_type::directional;
    l.diffuse = {1, 1, 1, 1};
    l.ambient = {0.6f, 0.6f, 0.6f, 1};
    l.direction = host::normalize(host::vec3{-2, -2, -1});
    d.set_material(m);
    d.set_light(0, l);
    d.light_enable(0, true);
    d.set_render_state(render_state::ambient, 0xFF202020);
    d.set_render_state(render_state::cull_mode, cull::none);
    d.set_transform(transform_kind::view, view);
    d.set_transform(transform_kind::projection, projection);
    d.set_texture(0, s.tex.get());
    d.set_sampler_state(0, sampler_state::mag_filter, filter::linear);
    d.set_sampler_state(0, sampler_state::min_filter, filter::linear);
    d.set_fvf(s.vb->fvf());
    d.set_stream_source(s.vb.get(), 0, sizeof(vertex));
}

// Returns the mean milliseconds per frame. Each batch draws the same triangles again, so batches =
// 2 makes a frame of 20,000.
double device_frames(scene& s, int frames, bool per_triangle, int batches = 1) {
    device& d = *s.dev;
    auto frame = [&] {
        d.clear(clear_flag::target | clear_flag::zbuffer | clear_flag::stencil, 0xFF000000, 1, 0);
        d.begin_scene();
        for (int b = 0; b < batches; ++b) {
            if (per_triangle)
                for (int i = 0; i < triangles; ++i) d.draw_primitive(primitive::triangle_list, std::uint32_t(3 * i), 1);
            else
                d.draw_primitive(primitive::triangle_list, 0, triangles);
        }
        d.end_scene();
    };
    // States are set and one frame is drawn before the clock starts, so first-use costs stay out
    // of the figure. The glFinish calls drain the queue at both ends; without the second, the time
    // would cover handing over the commands but not the drawing.
    device_states(d, s);
    frame();
    glFinish();
    const double t0 = now_ms();
    for (int f = 0; f < frames; ++f) frame();
    glFinish();
    return ms_since(t0, frames);
}

// --- through plain GL

const char* plain_vs = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 3) in vec3 a_normal;
layout(location = 6) in vec2 a_uv;
uniform mat4 u_world_view, u_projection;
uniform mat3 u_normal_matrix;
uniform vec3 u_light_dir, u_light_diffuse, u_ambient;
uniform vec4 u_diffuse, u_mat_ambient, u_emissive;
out vec4 v_colour;
out vec2 v_uv;
void main() {
  vec3 p = (u_world_view * vec4(a_position, 1.0)).xyz;
  gl_Position = u_projection * vec4(p, 1.0);
  vec3 n = normalize(u_normal_matrix * a_normal);
  float nl = max(dot(n, -u_light_dir), 0.0);
  v_colour = vec4(clamp(u_emissive.rgb + u_mat_ambient.rgb * u_ambient + u_diffuse.rgb * u_light_diffuse * nl, 0.0, 1.0), u_diffuse.a);
  v_uv = a_uv;
})";

// The texture colour is multiplied by the lit colour, while alpha comes from the texture alone;
// with blending off it does not change the colours drawn.
const char* plain_fs = R"(#version 330 core
in vec4 v_colour;
in vec2 v_uv;
uniform sampler2D u_tex;
out vec4 o_colour;
void main() { vec4 t = texture(u_tex, v_uv); o_colour = vec4(t.rgb * v_colour.rgb, t.a); })";

GLuint build_plain_program() {
    auto shader = [](GLenum kind, const char* src) {
        GLuint sh = glCreateShader(kind);
        glShaderSource(sh, 1, &src, nullptr);
        glCompileShader(sh);
        return sh;
    };
    GLuint p = glCreateProgram(), vs = shader(GL_VERTEX_SHADER, plain_vs), fs = shader(GL_FRAGMENT_SHADER, plain_fs);
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Deleting an attached shader only marks it; GL frees it once the program is gone.
    glDeleteShader(vs);
    glDeleteShader(fs);
    return p;
}

// Needs a current GL context, which here is the one the device draws with. It renders into a
// framebuffer of its own and leaves bindings and states changed, so the caller has to restore the
// device's state afterwards. Building and deleting the objects falls outside the timed part.
double plain_frames(const std::vector<vertex>& data, int frames, bool per_triangle) {
    GLuint fbo, rb[2], vao, vbo, tex;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenRenderbuffers(2, rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGB8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb[0]);
    glBindRenderbuffer(GL_RENDERBUFFER, rb[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb[1]);
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(vertex)), data.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // With a buffer bound, the last argument is a byte offset into it, not an address. The
    // locations 0, 3 and 6 match the layout qualifiers in plain_vs.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(vertex), nullptr);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, sizeof(vertex), reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 2, GL_FLOAT, GL_FALSE, sizeof(vertex), reinterpret_cast<void*>(24));
    std::vector<std::uint8_t> texels(64 * 64 * 4);
    // The cast keeps the low byte, so the pattern wraps: i = 7 gives 259, stored as 3. The
    // device's texture is filled from the same formula.
    for (std::size_t i = 0; i < texels.size(); ++i) texels[i] = std::uint8_t(i * 37);
    glActiveTexture(GL_TEXTURE0);
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 64, 64, 0, GL_BGRA, GL_UNSIGNED_BYTE, texels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // A sampler object bound to the unit would override the filters set on the texture below.
    glBindSampler(0, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    GLuint prog = build_plain_program();
    glUseProgram(prog);
    const host::mat4 wv = host::identity() * view;
    // Takes the upper 3 x 3 part row by row. Uploaded without transposing, each of these rows
    // becomes a column in the shader, the same reading the 4 x 4 matrices get.
    const float nm[9] = {wv.m[0][0], wv.m[0][1], wv.m[0][2], wv.m[1][0], wv.m[1][1], wv.m[1][2], wv.m[2][0], wv.m[2][1], wv.m[2][2]};
    // The shader lights in view space, so the direction is turned by the view matrix just as the
    // normals are.
    const host::vec3 ld = host::normalize(host::transform_normal(host::normalize(host::vec3{-2, -2, -1}), view));
    auto loc = [&](const char* n) { return glGetUniformLocation(prog, n); };
    glUniformMatrix4fv(loc("u_world_view"), 1, GL_FALSE, wv.data());
    glUniformMatrix4fv(loc("u_projection"), 1, GL_FALSE, projection.data());
    glUniformMatrix3fv(loc("u_normal_matrix"), 1, GL_FALSE, nm); // a rotation: its own inverse transpose
    glUniform3f(loc("u_light_dir"), ld.x, ld.y, ld.z);
    glUniform3f(loc("u_light_diffuse"), 1, 1, 1);
    // The light's ambient and the global ambient 0x20 (32 of 255) are added up front, since both
    // are scaled by the material's ambient. The sum is about 0.725, so a face turned from the
    // light still gets 0.2 + 0.3 * 0.725, about 0.42, before texturing.
    glUniform3f(loc("u_ambient"), 0.6f + 32 / 255.0f, 0.6f + 32 / 255.0f, 0.6f + 32 / 255.0f);
    glUniform4f(loc("u_diffuse"), 0.8f, 0.8f, 0.8f, 1);
    glUniform4f(loc("u_mat_ambient"), 0.3f, 0.3f, 0.3f, 1);
    glUniform4f(loc("u_emissive"), 0.2f, 0.2f, 0.2f, 0);
    glUniform1i(loc("u_tex"), 0);
    // Every state the draw relies on is set outright, because the device has used this context
    // before and may have left other values.
    glViewport(0, 0, width, height);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    // The write masks apply to glClear too: a masked colour, depth or stencil plane would keep its
    // old contents.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);

    auto frame = [&] {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        if (per_triangle)
            for (int i = 0; i < triangles; ++i) glDrawArrays(GL_TRIANGLES, 3 * i, 3);
        else
            glDrawArrays(GL_TRIANGLES, 0, 3 * triangles);
    };
    frame();
    glFinish();
    const double t0 = now_ms();
    for (int f = 0; f < frames; ++f) frame();
    glFinish();
    // Taken before the deletes below, so the clean-up is not timed.
    const double ms = ms_since(t0, frames);

    glDeleteProgram(prog);
    glDeleteTextures(1, &tex);
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
    glDeleteRenderbuffers(2, rb);
    glDeleteFramebuffers(1, &fbo);
    return ms;
}

} // namespace

int main() {
    // Has to run before the window is created, when SDL picks its video driver. A driver or
    // display already set in the environment is respected.
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    scene s;
    host::window::options o;
    o.caption = "gfx bench";
    o.client_width = width;
    o.client_height = height;
    o.visible = false;
    s.win = host::window::create(o);
    if (!s.win) {
        std::printf("gfx_device: no window\n");
        return 1;
    }
    present_params p;
    p.width = width;
    p.height = height;
    p.depth = depth_stencil::d24s8;
    std::string error;
    s.dev = device::create(*s.win, p, &error);
    if (!s.dev) {
        std::printf("gfx_device: no device: %s\n", error.c_str());
        return 1;
    }
    const std::vector<vertex> data = make_triangles(triangles);
    s.vb = s.dev->create_vertex_buffer(data.size() * sizeof(vertex), fvf::xyz | fvf::normal | fvf::tex1);
    // Copies 30,000 vertices of 32 bytes, 960,000 bytes, exactly the size the buffer was created
    // with.
    std::memcpy(s.vb->lock(), data.data(), data.size() * sizeof(vertex));
    s.vb->unlock();
    s.tex = s.dev->create_texture(64, 64, 1, format::a8r8g8b8);
    {
        std::vector<std::uint8_t> rgba(64 * 64 * 4);
        for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = std::uint8_t(i * 37);
        s.tex->write_rgba(0, rgba.data());
    }
    std::printf("gfx_device: %s\n", s.dev->description().c_str());

    // The machine is shared: each figure is the best of several alternating rounds.
    const int frames = 40, rounds = 5;
    // Starts far above any real time, so the first round always replaces it.
    double dev_batch = 1e30, gl_batch = 1e30, dev_each = 1e30, gl_each = 1e30, frame_20k = 1e30;
    for (int r = 0; r < rounds; ++r) {
        dev_batch = std::min(dev_batch, device_frames(s, frames, false));
        gl_batch = std::min(gl_batch, plain_frames(data, frames, false));
        s.dev->restore_state(s.dev->save_state()); // the plain GL run changed GL state behind the device
        // A quarter of the frames, 10, still means 100,000 timed draw calls. The result is per
        // frame, so it compares directly with the batch figures.
        dev_each = std::min(dev_each, device_frames(s, frames / 4, true));
        gl_each = std::min(gl_each, plain_frames(data, frames / 4, true));
        s.dev->restore_state(s.dev->save_state());
        // The last drawing of the last round, so the pixels read back below come from this
        // 20,000-triangle frame.
        frame_20k = std::min(frame_20k, device_frames(s, frames, false, 2));
    }
    const image img = s.dev->read_pixels();
    std::size_t lit = 0;
    // Alpha is masked off because the clear colour is opaque black, 0xFF000000; without the mask
    // every background pixel would count as drawn.
    for (argb px : img.pixels) lit += (px & 0xFFFFFF) != 0;

    // A ratio above 1 means the device took longer than plain GL.
    std::printf("10,000 triangles, one draw:        device %.3f ms  plain GL %.3f ms  ratio %.3f\n", dev_batch, gl_batch,
                dev_batch / gl_batch);
    std::printf("10,000 triangles, one draw each:   device %.3f ms  plain GL %.3f ms  ratio %.3f\n", dev_each, gl_each,
                dev_each / gl_each);
    std::printf("640 x 480 frame of 20,000 triangles through the device: %.3f ms (%zu pixels drawn)\n", frame_20k, lit);
    return 0;
}
