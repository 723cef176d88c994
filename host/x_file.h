// DirectX X data (text or binary, from memory) read into one indexed triangle mesh with its
// materials. The reader is bounded: damaged or hostile data is refused with a reason, never
// read past its end.
#pragma once

#include "host/gfx/device.h"
#include "host/mesh.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace host {

struct mesh_material {
    // Diffuse is the face colour; X materials have no ambient colour, so it stays zero; specular
    // and emissive get alpha 1.
    gfx::material material;
    std::string name;         // the object's name in the file, empty when it has none
    std::string texture_file; // as written in the file, empty when none
};

struct x_mesh {
    mesh_data mesh;                      // as stored: faces in file order, not yet sorted
    std::vector<mesh_material> materials; // attribute id i is material i
};

// Every mesh of an X file (text or binary), each frame's transform applied, merged into one;
// polygons are split into fans around their first corner, and a vertex that meets different
// stored normals is duplicated for each. Materials come in the order of the meshes' material
// lists; faces past the end of a list's face entries take its last entry, and a mesh without a
// list, or whose list names no materials, gets one plain white material. Empty, with `error` set, when the data is damaged
// or of an unsupported kind (compressed X data is not read).
std::optional<x_mesh> parse_x(std::span<const std::uint8_t> data, std::string* error = nullptr);

} // namespace host
