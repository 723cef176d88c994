// Indexed triangle meshes, built from arrays or read from X data (host/x_file.h); sorted into
// subsets by attribute (material) id, converted between vertex formats, given computed normals,
// and drawn one subset at a time through the graphics device.
//
// The geometry is kept on the CPU as well (mesh_data), so loading and conversion can be checked
// without a GL context.
#pragma once

#include "host/gfx/device.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace host {

// Faces [face_start, face_start + face_count) of one attribute id, using the vertices
// [vertex_start, vertex_start + vertex_count).
struct attribute_range {
    std::uint32_t id = 0;
    std::uint32_t face_start = 0, face_count = 0;
    std::uint32_t vertex_start = 0, vertex_count = 0;
};

struct mesh_data {
    std::uint32_t fvf = 0;                  // vertex layout, as gfx::layout_of reads it
    std::vector<std::uint8_t> vertices;     // vertex_count() x stride()
    std::vector<std::uint32_t> indices;     // three per triangle
    std::vector<std::uint32_t> attributes;  // one attribute id per triangle
    bool index32 = false;                   // 32-bit indices on the device (forced above 65535 vertices)

    int stride() const;
    std::uint32_t vertex_count() const;
    std::uint32_t face_count() const { return std::uint32_t(indices.size() / 3); }
    // Whole vertices, indices within the vertices, one attribute per face, a format with a position.
    bool valid() const;
};

// The runs of faces with equal attribute ids, in face order; after attribute_sort, one per id.
std::vector<attribute_range> attribute_table(const mesh_data& mesh);
// Reorders the faces by attribute id, keeping their order within an id.
void attribute_sort(mesh_data& mesh);
// The same vertices in another format: components both formats have are copied, new ones are zero.
mesh_data clone_fvf(const mesh_data& mesh, std::uint32_t fvf);
// Each vertex's normal becomes the normalised mean of the unit normals of the faces that use it
// (clockwise faces face the viewer); a vertex no face uses gets a zero normal. No-op without normals.
void compute_normals(mesh_data& mesh);

// A mesh on the device: vertex and index buffers plus the CPU copy and its attribute table.
class mesh {
public:
    // Empty attributes mean attribute 0 for every face. Null when the data is not valid or the
    // device makes no buffers.
    static std::unique_ptr<mesh> create(gfx::device& device, mesh_data data);

    const mesh_data& data() const { return data_; }
    std::uint32_t fvf() const { return data_.fvf; }
    std::span<const attribute_range> attribute_table() const { return table_; }
    // Null for a mesh without faces.
    gfx::vertex_buffer* vertices() { return vb_.get(); }
    gfx::index_buffer* indices() { return ib_.get(); }

    // Sorts the faces by attribute id and uploads them again.
    void sort_by_attribute();
    // A new mesh with the vertices in another format (see clone_fvf).
    std::unique_ptr<mesh> clone(std::uint32_t fvf) const;
    // Recomputes the normals (see compute_normals) and uploads the vertices again.
    void compute_normals();

    // Draws the faces of one attribute id as triangle lists from the mesh's own buffers; the
    // device's FVF, stream source and indices are left set to this mesh.
    void draw_subset(std::uint32_t id);

private:
    mesh(gfx::device& device, mesh_data data) : device_(&device), data_(std::move(data)) {}
    bool upload();

    gfx::device* device_;
    mesh_data data_;
    std::vector<attribute_range> table_;
    std::unique_ptr<gfx::vertex_buffer> vb_;
    std::unique_ptr<gfx::index_buffer> ib_;
};

} // namespace host
