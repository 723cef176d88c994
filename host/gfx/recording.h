// The device with no GL behind it: every call is accepted and the state kept as the OpenGL device
// keeps it, so drawing code runs headless; while recording, each call is logged with its resolved
// arguments (textures and buffers by id, states by name) for tests to assert on.
#pragma once

#include "host/gfx/device.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host::gfx {

enum class call : std::uint8_t {
    reset, clear, begin_scene, end_scene, present, viewport, render_target, read_pixels,
    render_state, transform, material, light, light_enable, texture, stage_state, sampler_state,
    vertex_constants, program, restore_state,
    create_texture, create_cube_texture, create_vertex_buffer, create_index_buffer,
    lock_texture, unlock_texture, lock_vertex_buffer, unlock_vertex_buffer, lock_index_buffer,
    unlock_index_buffer,
    fvf, stream_source, indices,
    draw_primitive, draw_indexed_primitive, draw_primitive_up, draw_indexed_primitive_up,
    note,
};
const char* call_name(call c);

// One logged call. `name` is the state, transform or note name where the call has one; `index`
// the light, stage, slot, first register or resource id; `values` the resolved arguments in the
// order the call takes them (float states as floats; textures and buffers as their ids, 0 for
// null). Draws also carry the whole device state at the draw and, for the UP forms, the vertex
// (and then index) bytes.
struct record {
    call kind{};
    std::string name;
    int index = -1;
    std::vector<double> values;
    std::shared_ptr<const device_state> state; // draws only
    std::vector<std::uint8_t> data;            // UP draws: vertices then indices

    double value(std::size_t i = 0) const { return i < values.size() ? values[i] : 0.0; }
    std::string text() const; // one line: "render_state cull_mode 2"
};

class recording_device final : public device {
public:
    // With `record` false it is the null device: state is kept, nothing is logged.
    explicit recording_device(const present_params& params = {}, bool record = true);

    bool has_gl() const override { return false; }
    caps device_caps() const override { return adapter::device_caps(); }
    std::uint64_t video_memory() const override { return 256ull << 20; }
    std::string description() const override { return {}; }
    bool reset(const present_params& params) override;
    void release_current() override {}
    bool make_current() override { return true; }

    void clear(std::uint32_t flags, argb colour, float z, std::uint32_t stencil) override;
    void begin_scene() override;
    void end_scene() override;
    void present() override;
    void set_viewport(const viewport& vp) override;
    void set_render_target(texture* target) override;
    image read_pixels(texture* target = nullptr) override; // black pixels of the right size

    void set_render_state(render_state s, std::uint32_t value) override;
    void set_transform(transform_kind k, const mat4& m) override;
    void set_material(const material& m) override;
    void set_light(int index, const light& l) override;
    void light_enable(int index, bool on) override;
    void set_texture(int slot, texture* t) override;
    void set_stage_state(int stage, stage_state s, std::uint32_t value) override;
    void set_sampler_state(int slot, sampler_state s, std::uint32_t value) override;
    void set_vertex_constants(int start, const float* values, int count) override;
    void set_program(unsigned gl_program) override;
    void restore_state(const device_state& s) override;

    std::unique_ptr<texture> create_texture(int width, int height, int levels, format f,
                                            usage u = usage::none) override;
    std::unique_ptr<texture> create_cube_texture(int edge, int levels, format f) override;
    std::unique_ptr<vertex_buffer> create_vertex_buffer(std::size_t bytes, std::uint32_t fvf,
                                                        usage u = usage::none) override;
    std::unique_ptr<index_buffer> create_index_buffer(std::size_t bytes, index_format f,
                                                      usage u = usage::none) override;

    void set_fvf(std::uint32_t fvf) override;
    void set_stream_source(vertex_buffer* vb, std::uint32_t offset_bytes, std::uint32_t stride) override;
    void set_indices(index_buffer* ib) override;
    void draw_primitive(primitive type, std::uint32_t start_vertex, std::uint32_t count) override;
    void draw_indexed_primitive(primitive type, std::int32_t base_vertex, std::uint32_t min_index,
                                std::uint32_t num_vertices, std::uint32_t start_index,
                                std::uint32_t count) override;
    void draw_primitive_up(primitive type, std::uint32_t count, const void* vertices,
                           std::uint32_t stride) override;
    void draw_indexed_primitive_up(primitive type, std::uint32_t min_index, std::uint32_t num_vertices,
                                   std::uint32_t count, const void* indices, index_format f,
                                   const void* vertices, std::uint32_t stride) override;

    void note(std::string_view kind, std::string_view name, std::span<const float> values = {}) override;
    void forget_resource(const void* resource) override;

    // --- the log
    void set_recording(bool on) { recording_ = on; }
    bool recording() const { return recording_; }
    const std::vector<record>& log() const { return log_; }
    void clear_log() { log_.clear(); }
    // Records of one kind (and name, when given), in call order.
    std::vector<const record*> find(call kind, std::string_view name = {}) const;
    std::size_t count(call kind, std::string_view name = {}) const;
    // The whole log, one line per record.
    std::string dump() const;

    // Scenes begun and frames presented since creation.
    int scenes() const { return scenes_; }
    int frames() const { return frames_; }

    // Internal: called by the device's resources.
    void log_call(record r);

private:
    void add(call kind, std::string name = {}, int index = -1, std::vector<double> values = {});
    void add_draw(call kind, std::vector<double> values, std::vector<std::uint8_t> data = {});

    std::vector<record> log_;
    std::shared_ptr<const device_state> snapshot_; // shared by draws with no state change between
    bool recording_ = true;
    bool in_scene_ = false;
    int scenes_ = 0, frames_ = 0;
};

} // namespace host::gfx
