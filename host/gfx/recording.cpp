/*
 * Stands in for a graphics device without drawing: calls update state_ and are written to log_ as
 * records that can be searched, counted or printed. State setters store their value and go through
 * add, which also drops the cached state snapshot. Draws go through add_draw, which attaches a
 * copy of the state, shared by successive draws until something drops it. Textures and buffers log
 * through a reference to the device and call forget_resource when destroyed, so the device must
 * outlive them. With recording off, state and counters still change but nothing is appended to the
 * log.
 */
#include "host/gfx/recording.h"

#include "host/gfx/internal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace host::gfx {

// The table is indexed by the numeric value of call, so its order must follow the enumerators; a
// new one needs its string at the same position.
const char* call_name(call c) {
    static const char* const names[] = {
        "reset", "clear", "begin_scene", "end_scene", "present", "viewport", "render_target",
        "read_pixels", "render_state", "transform", "material", "light", "light_enable", "texture",
        "stage_state", "sampler_state", "vertex_constants", "program", "restore_state",
        "create_texture", "create_cube_texture", "create_vertex_buffer", "create_index_buffer",
        "lock_texture", "unlock_texture", "lock_vertex_buffer", "unlock_vertex_buffer",
        "lock_index_buffer", "unlock_index_buffer", "fvf", "stream_source", "indices",
        "draw_primitive", "draw_indexed_primitive", "draw_primitive_up", "draw_indexed_primitive_up",
        "note",
    };
    // A value past the end of the table gives "?" instead of an out-of-bounds read.
    auto i = std::size_t(c);
    return i < std::size(names) ? names[i] : "?";
}

// Builds one line from the call name, the record's name, its index and its values. An empty name
// and a negative index are left out, so light_enable on light 2 reads "light_enable [2] 1". The
// attached state and raw data are not printed.
std::string record::text() const {
    std::string s = call_name(kind);
    if (!name.empty()) s += ' ' + name;
    if (index >= 0) s += " [" + std::to_string(index) + ']';
    char buf[32];
    for (double v : values) {
        // Whole numbers below 1e15 print in full: 4294967295 stays exact, where nine significant
        // digits would give 4.2949673e+09. Fractions, infinities and NaN take the other branch,
        // and nine digits are enough to tell any two floats apart. Both forms fit in buf.
        if (v == std::floor(v) && std::fabs(v) < 1e15)
            std::snprintf(buf, sizeof buf, " %.0f", v);
        else
            std::snprintf(buf, sizeof buf, " %.9g", v);
        s += buf;
    }
    return s;
}

namespace {

std::vector<double> colour_values(const color& c) { return {c.r, c.g, c.b, c.a}; }

void append(std::vector<double>& v, std::initializer_list<double> more) { v.insert(v.end(), more); }

// Keeps real pixels in system memory, with six faces for a cube and one otherwise, so code that
// locks and fills textures works as usual.
class rec_texture final : public texture {
public:
    rec_texture(recording_device& dev, std::uint32_t id, bool cube, format f, int w, int h, int levels, usage u)
        : texture(id, cube, f, w, h, levels, u), dev_(dev), store_(f, w, h, levels, cube ? 6 : 1) {}
    ~rec_texture() override { dev_.forget_resource(this); }

    // The returned pointer leads straight into the store, so writes take effect at once. A bad
    // level or face gives an empty rectangle and no record. Logging uses log_call because pixel
    // contents are not part of the device state.
    locked_rect lock(int level, cube_face face) override {
        if (!store_.valid(level, int(face))) return {};
        dev_.log_call({call::lock_texture, {}, int(id_), {double(level), double(face)}, {}, {}});
        return {store_.bits(level, int(face)), store_.pitch(level)};
    }
    // There is nothing to copy back; the call only leaves a record, under the same range check as
    // lock.
    void unlock(int level, cube_face face) override {
        if (!store_.valid(level, int(face))) return;
        dev_.log_call({call::unlock_texture, {}, int(id_), {double(level), double(face)}, {}, {}});
    }
    // The source must hold pitch times height bytes in the texture's own format, with no padding
    // between rows. This path leaves no record.
    void write_texels(int level, const void* texels, cube_face face) override {
        if (!store_.valid(level, int(face))) return;
        std::memcpy(store_.bits(level, int(face)), texels,
                    std::size_t(store_.pitch(level)) * std::size_t(store_.height(level)));
    }
    void write_rgba(int level, const std::uint8_t* rgba, cube_face face) override {
        store_.write_rgba(level, int(face), rgba);
    }
    // Each face has its own mip chain, so a cube needs six passes; the count matches the faces
    // given to store_.
    void generate_mips() override {
        for (int f = 0; f < (cube_ ? 6 : 1); ++f) store_.generate_mips(f);
    }

private:
    recording_device& dev_;
    detail::texel_store store_;
};

class rec_vertex_buffer final : public vertex_buffer {
public:
    rec_vertex_buffer(recording_device& dev, std::uint32_t id, std::size_t size, std::uint32_t fvf)
        : vertex_buffer(id, size, fvf), dev_(dev) {}
    ~rec_vertex_buffer() override { dev_.forget_resource(this); }

private:
    // Logs the byte range as an unlock record. It goes through log_call, so draws before and after
    // an upload can still share a state snapshot, which holds only a pointer to the buffer.
    void upload(std::size_t offset, std::size_t size) override {
        dev_.log_call({call::unlock_vertex_buffer, {}, int(id_), {double(offset), double(size)}, {}, {}});
    }
    recording_device& dev_;
};

class rec_index_buffer final : public index_buffer {
public:
    rec_index_buffer(recording_device& dev, std::uint32_t id, std::size_t size, index_format f)
        : index_buffer(id, size, f), dev_(dev) {}
    ~rec_index_buffer() override { dev_.forget_resource(this); }

private:
    // Same scheme as the vertex buffer, under the index buffer's own call kind.
    void upload(std::size_t offset, std::size_t size) override {
        dev_.log_call({call::unlock_index_buffer, {}, int(id_), {double(offset), double(size)}, {}, {}});
    }
    recording_device& dev_;
};

const char* transform_name(transform_kind k) {
    switch (k) {
    case transform_kind::world: return "world";
    case transform_kind::view: return "view";
    case transform_kind::projection: return "projection";
    default: return "?";
    }
}

// A null texture is logged as 0.
double id_of(const texture* t) { return t ? double(t->id()) : 0.0; }

} // namespace

// The viewport starts as the whole back buffer with depth range 0 to 1, as it does again after
// reset.
recording_device::recording_device(const present_params& params, bool record) : device(params), recording_(record) {
    state_.view = {0, 0, params.width, params.height, 0, 1};
}

// Appends without touching the snapshot, so it suits only calls that leave state_ unchanged. Calls
// that change state_ must use add.
void recording_device::log_call(record r) {
    if (recording_) log_.push_back(std::move(r));
}

// Drops the snapshot even when recording is off, and for calls that change no state; the cost is
// one more copy at the next draw. Earlier records keep their own snapshot through shared
// ownership.
void recording_device::add(call kind, std::string name, int index, std::vector<double> values) {
    snapshot_.reset();
    if (recording_) log_.push_back({kind, std::move(name), index, std::move(values), {}, {}});
}

// The state is copied lazily: two draws in a row share one snapshot, while a set_texture between
// them gives the second draw a fresh copy. With recording off no copy is made.
void recording_device::add_draw(call kind, std::vector<double> values, std::vector<std::uint8_t> data) {
    if (!recording_) return;
    if (!snapshot_) snapshot_ = std::make_shared<const device_state>(state_);
    log_.push_back({kind, {}, -1, std::move(values), snapshot_, std::move(data)});
}

// Only the parameters, render target and viewport change here. Other state and the existing log
// are kept, and the result is always true.
bool recording_device::reset(const present_params& params) {
    params_ = params;
    add(call::reset, {}, -1, {double(params.width), double(params.height), double(params.fullscreen),
                              double(params.vsync), double(params.multisample), double(params.depth)});
    target_ = nullptr;
    state_.view = {0, 0, params.width, params.height, 0, 1};
    return true;
}

void recording_device::clear(std::uint32_t flags, argb colour, float z, std::uint32_t stencil) {
    add(call::clear, {}, -1, {double(flags), double(colour), double(z), double(stencil)});
}

// The counter rises whether or not recording is on, so it does not depend on the log.
void recording_device::begin_scene() {
    in_scene_ = true;
    ++scenes_;
    add(call::begin_scene);
}

void recording_device::end_scene() {
    in_scene_ = false;
    add(call::end_scene);
}

void recording_device::present() {
    ++frames_;
    add(call::present);
}

void recording_device::set_viewport(const viewport& vp) {
    state_.view = vp;
    add(call::viewport, {}, -1, {double(vp.x), double(vp.y), double(vp.width), double(vp.height),
                                 double(vp.min_z), double(vp.max_z)});
}

// A texture not created as a render target is ignored without a record, and the old target stays.
// Null selects the back buffer. The viewport is replaced by the full target, so a custom one must
// be set after this call.
void recording_device::set_render_target(texture* target) {
    if (target && !target->is_render_target()) return;
    target_ = target;
    state_.view = target ? viewport{0, 0, target->width(), target->height(), 0, 1}
                         : viewport{0, 0, params_.width, params_.height, 0, 1};
    add(call::render_target, {}, -1, {id_of(target)});
}

// Nothing is rendered, so the result has the right size but one constant pixel value; the
// texture's stored pixels are not consulted.
image recording_device::read_pixels(texture* target) {
    add(call::read_pixels, {}, -1, {id_of(target)});
    image img;
    img.width = target ? target->width() : params_.width;
    img.height = target ? target->height() : params_.height;
    img.pixels.assign(std::size_t(img.width) * std::size_t(img.height), 0xFF000000u);
    return img;
}

// state_ keeps the raw 32 bits, while the log shows float states decoded: 0x3F800000 is logged as
// 1, not 1065353216.
void recording_device::set_render_state(render_state s, std::uint32_t value) {
    if (std::size_t(s) >= render_state_count) return;
    state_.render[std::size_t(s)] = value;
    add(call::render_state, render_state_name(s), -1,
        {is_float_state(s) ? double(bits_float(value)) : double(value)});
}

// Logs the 16 elements in the order mat4 stores them. A kind that fits the array but has no name
// in transform_name is still stored, and logged as "?".
void recording_device::set_transform(transform_kind k, const mat4& m) {
    if (std::size_t(k) >= state_.transforms.size()) return;
    state_.transforms[std::size_t(k)] = m;
    add(call::transform, transform_name(k), -1, std::vector<double>(m.data(), m.data() + 16));
}

// The record holds 17 values: diffuse, ambient, specular and emissive as r, g, b, a, then power.
// Readers of the log depend on this order.
void recording_device::set_material(const material& m) {
    state_.mat = m;
    std::vector<double> v = colour_values(m.diffuse);
    for (const color* c : {&m.ambient, &m.specular, &m.emissive}) append(v, {c->r, c->g, c->b, c->a});
    v.push_back(m.power);
    add(call::material, {}, -1, std::move(v));
}

// The record holds 26 values: the type, 12 colour components and 13 for geometry and attenuation.
// The colours run diffuse, specular, ambient, unlike in set_material. Enabling the light is a
// separate call.
void recording_device::set_light(int index, const light& l) {
    if (index < 0 || index >= max_lights) return;
    state_.lights[std::size_t(index)] = l;
    std::vector<double> v{double(l.type)};
    for (const color* c : {&l.diffuse, &l.specular, &l.ambient}) append(v, {c->r, c->g, c->b, c->a});
    append(v, {l.position.x, l.position.y, l.position.z, l.direction.x, l.direction.y, l.direction.z,
               l.range, l.falloff, l.attenuation0, l.attenuation1, l.attenuation2, l.theta, l.phi});
    add(call::light, {}, index, std::move(v));
}

void recording_device::light_enable(int index, bool on) {
    if (index < 0 || index >= max_lights) return;
    state_.light_enabled[std::size_t(index)] = on;
    add(call::light_enable, {}, index, {double(on)});
}

// The slot keeps a bare pointer without taking ownership; null unbinds it.
void recording_device::set_texture(int slot, texture* t) {
    if (slot < 0 || slot >= max_samplers) return;
    state_.textures[std::size_t(slot)] = t;
    add(call::texture, {}, slot, {id_of(t)});
}

// The value is logged as a plain integer, with no float decoding as in set_render_state;
// set_sampler_state does the same.
void recording_device::set_stage_state(int stage, stage_state s, std::uint32_t value) {
    if (stage < 0 || stage >= max_stages || std::size_t(s) >= stage_state_count) return;
    state_.stages[std::size_t(stage)].states[std::size_t(s)] = value;
    add(call::stage_state, stage_state_name(s), stage, {double(value)});
}

void recording_device::set_sampler_state(int slot, sampler_state s, std::uint32_t value) {
    if (slot < 0 || slot >= max_samplers || std::size_t(s) >= sampler_state_count) return;
    state_.samplers[std::size_t(slot)].states[std::size_t(s)] = value;
    add(call::sampler_state, sampler_state_name(s), slot, {double(value)});
}

// Each constant is four floats, so a count of 2 logs 8 values. The count returned by
// store_constants is the one used, and zero leaves no record.
void recording_device::set_vertex_constants(int start, const float* values, int count) {
    count = store_constants(start, values, count);
    if (count == 0) return;
    add(call::vertex_constants, {}, start, std::vector<double>(values, values + 4 * count));
}

void recording_device::set_program(unsigned gl_program) {
    state_.program = gl_program;
    add(call::program, {}, -1, {double(gl_program)});
}

// Replaces the whole state, viewport and bindings included, but not target_, which is kept apart.
// The record carries no values; the next draw's snapshot shows the result.
void recording_device::restore_state(const device_state& s) {
    state_ = s;
    add(call::restore_state);
}

// Zero levels asks for the full chain, and larger requests are cut to it: 256 x 64 has 9 levels,
// so 12 becomes 9. Render targets get a single level. Bad arguments return null before an id is
// used or a record made.
std::unique_ptr<texture> recording_device::create_texture(int width, int height, int levels, format f, usage u) {
    if (width <= 0 || height <= 0 || levels < 0 || bytes_per_pixel(f) == 0) return nullptr;
    levels = levels == 0 ? detail::full_chain(width, height) : std::min(levels, detail::full_chain(width, height));
    if (has(u, usage::render_target)) levels = 1;
    // Textures and buffers draw from the same counter, so an id is not shared between kinds of
    // resource.
    std::uint32_t id = next_id_++;
    add(call::create_texture, {}, int(id), {double(width), double(height), double(levels), double(f), double(u)});
    return std::make_unique<rec_texture>(*this, id, false, f, width, height, levels, u);
}

std::unique_ptr<texture> recording_device::create_cube_texture(int edge, int levels, format f) {
    if (edge <= 0 || levels < 0 || bytes_per_pixel(f) == 0) return nullptr;
    levels = levels == 0 ? detail::full_chain(edge, edge) : std::min(levels, detail::full_chain(edge, edge));
    std::uint32_t id = next_id_++;
    add(call::create_cube_texture, {}, int(id), {double(edge), double(levels), double(f)});
    return std::make_unique<rec_texture>(*this, id, true, f, edge, edge, levels, usage::none);
}

// The usage appears in the record but is not passed to the buffer. The caller owns the result.
std::unique_ptr<vertex_buffer> recording_device::create_vertex_buffer(std::size_t bytes, std::uint32_t fvf, usage u) {
    if (bytes == 0) return nullptr;
    std::uint32_t id = next_id_++;
    add(call::create_vertex_buffer, {}, int(id), {double(bytes), double(fvf), double(u)});
    return std::make_unique<rec_vertex_buffer>(*this, id, bytes, fvf);
}

std::unique_ptr<index_buffer> recording_device::create_index_buffer(std::size_t bytes, index_format f, usage u) {
    if (bytes == 0) return nullptr;
    std::uint32_t id = next_id_++;
    add(call::create_index_buffer, {}, int(id), {double(bytes), double(f), double(u)});
    return std::make_unique<rec_index_buffer>(*this, id, bytes, f);
}

void recording_device::set_fvf(std::uint32_t fvf) {
    state_.fvf = fvf;
    add(call::fvf, {}, -1, {double(fvf)});
}

void recording_device::set_stream_source(vertex_buffer* vb, std::uint32_t offset_bytes, std::uint32_t stride) {
    state_.stream = vb;
    state_.stream_offset = offset_bytes;
    state_.stream_stride = stride;
    add(call::stream_source, {}, -1, {vb ? double(vb->id()) : 0.0, double(offset_bytes), double(stride)});
}

void recording_device::set_indices(index_buffer* ib) {
    state_.indices = ib;
    add(call::indices, {}, -1, {ib ? double(ib->id()) : 0.0});
}

// Here count is in primitives, not vertices. No vertex data is copied: the snapshot points at the
// bound buffer, whose contents may change after the draw.
void recording_device::draw_primitive(primitive type, std::uint32_t start_vertex, std::uint32_t count) {
    add_draw(call::draw_primitive, {double(type), double(start_vertex), double(count)});
}

void recording_device::draw_indexed_primitive(primitive type, std::int32_t base_vertex, std::uint32_t min_index,
                                              std::uint32_t num_vertices, std::uint32_t start_index,
                                              std::uint32_t count) {
    add_draw(call::draw_indexed_primitive, {double(type), double(base_vertex), double(min_index),
                                            double(num_vertices), double(start_index), double(count)});
}

// The vertices are copied into the record, since the caller may reuse its memory after the call.
// Two separate triangles with a stride of 20 give 6 x 20 = 120 bytes.
void recording_device::draw_primitive_up(primitive type, std::uint32_t count, const void* vertices,
                                         std::uint32_t stride) {
    std::vector<std::uint8_t> data;
    if (vertices && recording_) {
        const auto* p = static_cast<const std::uint8_t*>(vertices);
        data.assign(p, p + std::size_t(vertex_count(type, count)) * stride);
    }
    // Unbinding changes state_ without going through add, so the snapshot has to be dropped here.
    // It is done only if something was bound, which lets a run of these draws share one snapshot,
    // and before add_draw, so that the record shows neither buffer.
    if (state_.stream || state_.indices) snapshot_.reset();
    state_.stream = nullptr;
    state_.indices = nullptr;
    add_draw(call::draw_primitive_up, {double(type), double(count), double(stride)}, std::move(data));
}

// The data holds the vertices followed by the indices, and the split is at (min_index +
// num_vertices) * stride. With min_index 2, 4 vertices, stride 16 and six 16-bit indices, that is
// 96 + 12 = 108 bytes.
void recording_device::draw_indexed_primitive_up(primitive type, std::uint32_t min_index, std::uint32_t num_vertices,
                                                 std::uint32_t count, const void* indices, index_format f,
                                                 const void* vertices, std::uint32_t stride) {
    std::vector<std::uint8_t> data;
    if (vertices && indices && recording_) {
        const auto* v = static_cast<const std::uint8_t*>(vertices);
        const auto* i = static_cast<const std::uint8_t*>(indices);
        // Indices count from the start of the array, so vertices below min_index are copied too
        // and the indices remain valid unchanged.
        data.assign(v, v + std::size_t(min_index + num_vertices) * stride);
        data.insert(data.end(), i, i + std::size_t(vertex_count(type, count)) * (f == index_format::u16 ? 2 : 4));
    }
    if (state_.stream || state_.indices) snapshot_.reset();
    state_.stream = nullptr;
    state_.indices = nullptr;
    add_draw(call::draw_indexed_primitive_up, {double(type), double(min_index), double(num_vertices), double(count),
                                               double(f), double(stride)},
             std::move(data));
}

// The cached snapshot may hold the dying resource's address, so later draws must not share it.
// Snapshots in older records keep that address; it can be compared but not followed.
void recording_device::forget_resource(const void* resource) {
    snapshot_.reset();
    device::forget_resource(resource);
}

// Kind and name are joined with a space into the record's name, so find and count need the joined
// text to match a note.
void recording_device::note(std::string_view kind, std::string_view name, std::span<const float> values) {
    std::string n(kind);
    if (!name.empty()) n += ' ' + std::string(name);
    add(call::note, std::move(n), -1, std::vector<double>(values.begin(), values.end()));
}

// An empty name matches every record of the kind; otherwise the match is exact. The pointers lead
// into log_, so use them before more calls are recorded.
std::vector<const record*> recording_device::find(call kind, std::string_view name) const {
    std::vector<const record*> out;
    for (const record& r : log_)
        if (r.kind == kind && (name.empty() || r.name == name)) out.push_back(&r);
    return out;
}

// Matches by the same rule as find, without building a list.
std::size_t recording_device::count(call kind, std::string_view name) const {
    return std::size_t(std::count_if(log_.begin(), log_.end(), [&](const record& r) {
        return r.kind == kind && (name.empty() || r.name == name);
    }));
}

// Gives one line per record in call order, each ending in a newline; an empty log gives an empty
// string.
std::string recording_device::dump() const {
    std::string s;
    for (const record& r : log_) s += r.text() + '\n';
    return s;
}

} // namespace host::gfx
