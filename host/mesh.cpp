/*
 * Edits triangle meshes in CPU memory and mirrors them in device buffers for drawing. The free
 * functions work on mesh_data alone: they check it, group faces into runs of equal attribute ids,
 * reorder the faces, convert vertex formats and compute normals. The mesh class wraps them around
 * a data copy that is the source of truth. Its create, sort_by_attribute and compute_normals
 * change or accept that copy and then call upload, which rebuilds the attribute table and both
 * buffers. draw_subset reads only what the last upload left, so a change to the data needs another
 * upload to be seen.
 */
#include "host/mesh.h"

#include "host/math.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace host {

namespace {

vec3 get_vec3(const std::uint8_t* p)
{
    // Copied bytewise because the vertex array is raw bytes and gives no alignment guarantee for a
    // vec3 at an arbitrary offset.
    vec3 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void put_vec3(std::uint8_t* p, vec3 v) { std::memcpy(p, &v, sizeof v); }

void copy_component(const std::uint8_t* src, int src_at, std::uint8_t* dst, int dst_at, std::size_t bytes)
{
    // A negative offset marks a component that the format lacks, so a component missing on either
    // side is skipped and the destination keeps its zeros.
    if (src_at >= 0 && dst_at >= 0 && bytes > 0)
        std::memcpy(dst + dst_at, src + src_at, bytes);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// mesh_data

int mesh_data::stride() const { return gfx::layout_of(fvf).stride; }

std::uint32_t mesh_data::vertex_count() const
{
    const int s = stride();
    // Integer division drops a trailing partial vertex; valid() is what rejects such data.
    return s > 0 ? std::uint32_t(vertices.size() / std::size_t(s)) : 0;
}

bool mesh_data::valid() const
{
    const auto layout = gfx::layout_of(fvf);
    if (layout.stride <= 0 || vertices.size() % std::size_t(layout.stride) != 0 || indices.size() % 3 != 0 ||
        attributes.size() != face_count())
        return false;
    const std::uint32_t n = vertex_count();
    // With 65535 vertices the highest index is 65534, which still fits in 16 bits.
    if (!index32 && n > 65535)
        return false;
    return std::all_of(indices.begin(), indices.end(), [n](std::uint32_t i) { return i < n; });
}

std::vector<attribute_range> attribute_table(const mesh_data& mesh)
{
    std::vector<attribute_range> table;
    // Faces beyond the end of a short attribute array are left out of the table.
    const std::uint32_t faces = std::min<std::uint32_t>(mesh.face_count(), std::uint32_t(mesh.attributes.size()));
    std::uint32_t lo = 0, hi = 0;
    for (std::uint32_t f = 0; f < faces; ++f) {
        // A new run starts wherever the id changes, so unsorted ids 0, 0, 2, 0 give three ranges,
        // two of them for id 0. The f == 0 test comes first because back() needs a non-empty
        // table.
        if (f == 0 || mesh.attributes[f] != table.back().id) {
            if (!table.empty()) {
                // The vertex bounds of a run are known only once its last face has been seen, so
                // they are filled in when the next run opens, and after the loop for the last one.
                table.back().vertex_start = lo;
                table.back().vertex_count = hi - lo + 1;
            }
            table.push_back({mesh.attributes[f], f, 0, 0, 0});
            lo = UINT32_MAX;
            hi = 0;
        }
        ++table.back().face_count;
        for (int k = 0; k < 3; ++k) {
            lo = std::min(lo, mesh.indices[std::size_t(f) * 3 + std::size_t(k)]);
            hi = std::max(hi, mesh.indices[std::size_t(f) * 3 + std::size_t(k)]);
        }
    }
    if (!table.empty()) {
        table.back().vertex_start = lo;
        // The span is inclusive of both ends: faces 4 5 6 and 5 6 9 give start 4 and count 6,
        // counting 7 and 8 although no face uses them.
        table.back().vertex_count = hi - lo + 1;
    }
    return table;
}

void attribute_sort(mesh_data& mesh)
{
    const std::uint32_t faces = mesh.face_count();
    if (mesh.attributes.size() != faces)
        return;
    std::vector<std::uint32_t> order(faces);
    std::iota(order.begin(), order.end(), 0u);
    // Sorts face numbers rather than faces, so one permutation can rearrange both arrays: ids 2,
    // 0, 2, 1 give the order 1, 3, 0, 2.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return mesh.attributes[a] < mesh.attributes[b]; });
    std::vector<std::uint32_t> indices(mesh.indices.size()), attributes(faces);
    for (std::uint32_t f = 0; f < faces; ++f) {
        attributes[f] = mesh.attributes[order[f]];
        for (int k = 0; k < 3; ++k)
            indices[std::size_t(f) * 3 + std::size_t(k)] = mesh.indices[std::size_t(order[f]) * 3 + std::size_t(k)];
    }
    mesh.indices = std::move(indices);
    mesh.attributes = std::move(attributes);
}

mesh_data clone_fvf(const mesh_data& mesh, std::uint32_t fvf)
{
    mesh_data out;
    out.fvf = fvf;
    out.indices = mesh.indices;
    out.attributes = mesh.attributes;
    out.index32 = mesh.index32;
    const auto from = gfx::layout_of(mesh.fvf), to = gfx::layout_of(fvf);
    // An unusable format on either side yields a result without vertices; if there are faces,
    // valid() then fails and mesh::clone returns null.
    if (from.stride <= 0 || to.stride <= 0)
        return out;
    const std::uint32_t n = mesh.vertex_count();
    out.vertices.assign(std::size_t(n) * std::size_t(to.stride), 0);
    for (std::uint32_t v = 0; v < n; ++v) {
        const std::uint8_t* s = mesh.vertices.data() + std::size_t(v) * std::size_t(from.stride);
        std::uint8_t* d = out.vertices.data() + std::size_t(v) * std::size_t(to.stride);
        // Sizes count 4-byte elements, and the smaller one wins: a 4-element position copied to a
        // 3-element one moves 12 bytes.
        copy_component(s, from.position, d, to.position, 4 * std::size_t(std::min(from.position_size, to.position_size)));
        copy_component(s, from.blend_weights, d, to.blend_weights, 4 * std::size_t(std::min(from.weight_count, to.weight_count)));
        copy_component(s, from.blend_indices, d, to.blend_indices, 4);
        copy_component(s, from.normal, d, to.normal, 12);
        copy_component(s, from.point_size, d, to.point_size, 4);
        copy_component(s, from.diffuse, d, to.diffuse, 4);
        copy_component(s, from.specular, d, to.specular, 4);
        for (int t = 0; t < std::min(from.tex_count, to.tex_count); ++t)
            copy_component(s, from.texcoord[std::size_t(t)], d, to.texcoord[std::size_t(t)],
                           4 * std::size_t(std::min(from.texcoord_size[std::size_t(t)], to.texcoord_size[std::size_t(t)])));
    }
    return out;
}

void compute_normals(mesh_data& mesh)
{
    const auto layout = gfx::layout_of(mesh.fvf);
    // valid() guarantees that the indices stay inside both the vertex bytes and the sum array
    // below.
    if (layout.normal < 0 || layout.position < 0 || !mesh.valid())
        return;
    const std::size_t stride = std::size_t(layout.stride);
    std::vector<vec3> sum(mesh.vertex_count());
    auto position = [&](std::uint32_t v) { return get_vec3(&mesh.vertices[v * stride + std::size_t(layout.position)]); };
    for (std::size_t f = 0; f + 2 < mesh.indices.size(); f += 3) {
        const std::uint32_t a = mesh.indices[f], b = mesh.indices[f + 1], c = mesh.indices[f + 2];
        const vec3 pa = position(a);
        // Normalising before summing gives each face equal weight; the raw cross product would
        // weight it by area.
        const vec3 n = normalize(cross(position(b) - pa, position(c) - pa));
        for (std::uint32_t v : {a, b, c})
            sum[v] = sum[v] + n;
    }
    for (std::size_t v = 0; v < sum.size(); ++v)
        put_vec3(&mesh.vertices[v * stride + std::size_t(layout.normal)], normalize(sum[v]));
}

// ---------------------------------------------------------------------------------------------
// mesh

std::unique_ptr<mesh> mesh::create(gfx::device& device, mesh_data data)
{
    if (data.attributes.empty())
        data.attributes.assign(data.face_count(), 0);
    // Must precede the valid() check, which rejects 16-bit indices for this many vertices. A flag
    // that is already set is kept for smaller meshes.
    if (data.vertex_count() > 65535)
        data.index32 = true;
    if (!data.valid())
        return nullptr;
    std::unique_ptr<mesh> m(new mesh(device, std::move(data)));
    if (!m->upload())
        return nullptr;
    return m;
}

bool mesh::upload()
{
    // The qualifier is needed because the member of the same name hides the free function.
    table_ = host::attribute_table(data_);
    // The old buffers are destroyed here, so pointers obtained earlier from vertices() or
    // indices() must not be used after an upload.
    vb_.reset();
    ib_.reset();
    if (data_.vertices.empty() || data_.indices.empty())
        return true;
    vb_ = device_->create_vertex_buffer(data_.vertices.size(), data_.fvf);
    const std::size_t index_size = data_.index32 ? 4 : 2;
    ib_ = device_->create_index_buffer(data_.indices.size() * index_size,
                                       data_.index32 ? gfx::index_format::u32 : gfx::index_format::u16);
    if (!vb_ || !ib_)
        return false;
    void* v = vb_->lock();
    void* i = ib_->lock();
    if (!v || !i)
        return false;
    std::memcpy(v, data_.vertices.data(), data_.vertices.size());
    if (data_.index32) {
        std::memcpy(i, data_.indices.data(), data_.indices.size() * 4);
    } else {
        auto* out = static_cast<std::uint8_t*>(i);
        for (std::size_t k = 0; k < data_.indices.size(); ++k) {
            // The narrowing loses nothing, since create() admitted 16-bit indices only for at most
            // 65535 vertices.
            const auto idx = std::uint16_t(data_.indices[k]);
            std::memcpy(out + 2 * k, &idx, 2);
        }
    }
    vb_->unlock();
    ib_->unlock();
    return true;
}

void mesh::sort_by_attribute()
{
    attribute_sort(data_);
    upload();
}

std::unique_ptr<mesh> mesh::clone(std::uint32_t fvf) const
{
    return create(*device_, clone_fvf(data_, fvf));
}

void mesh::compute_normals()
{
    host::compute_normals(data_);
    upload();
}

void mesh::draw_subset(std::uint32_t id)
{
    if (!vb_ || !ib_)
        return;
    // The loop goes on after a match because an unsorted mesh can hold several runs of one id,
    // each needing its own draw call.
    for (const attribute_range& r : table_) {
        if (r.id != id || r.face_count == 0)
            continue;
        device_->set_fvf(data_.fvf);
        device_->set_stream_source(vb_.get(), 0, std::uint32_t(data_.stride()));
        device_->set_indices(ib_.get());
        // The face start becomes an index position: a run starting at face 4 begins at index 12.
        device_->draw_indexed_primitive(gfx::primitive::triangle_list, 0, r.vertex_start, r.vertex_count,
                                        r.face_start * 3, r.face_count);
    }
}

} // namespace host
