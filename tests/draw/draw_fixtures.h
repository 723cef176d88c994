// Models, meshes and effects for the draw-pass tests.
#pragma once

#include "support/log_capture.h"

#include "content/content.h"
#include "host/gfx/recording.h"
#include "models/models.h"

#include <cstdio>
#include <string>
#include <vector>

namespace draw_fixture {

// A triangle mesh in the character vertex format, one subset per entry of `subsets` (face ranges).
struct Char_Mesh {
    std::vector<Char_Vertex> vertices;
    std::vector<std::uint16_t> indices;
    std::vector<Subset_Range> subsets;
};

// Vertex at p with normal n, all weight on bone 0.
Char_Vertex Vertex(host::vec3 p, host::vec3 n = {0, 1, 0});
// A closed tetrahedron (four faces over four shared vertices), fronts counter-clockwise from outside.
Char_Mesh Tetrahedron();
// A closed sphere about `centre`: shared vertices, poles included, fronts counter-clockwise from outside.
Char_Mesh Sphere(host::vec3 centre, float radius, int rings, int segments);
// The faces split into `count` subsets of nearly equal size (the vertices all shared).
void Split_Subsets(Char_Mesh& mesh, int count);

// Puts a model of the mesh into Model_Table[row], made on `device`, loaded, with welds equal to the
// vertex numbers unless `welds` gives them, a shadow index buffer and a white material per subset.
Char_Model* Install_Model(int row, const Char_Mesh& mesh, host::gfx::device& device,
                          const std::vector<std::int32_t>& welds = {});
void Remove_Model(int row);

// A loaded motion of `bones` bones (only its flag and count matter to the passes).
struct Motion {
    Motion_Data data{};
    explicit Motion(int bones);
    ~Motion();
};

// Identity bone palettes for both rows.
void Reset_Palettes();

// Loads the five effects of the default pack into their Effect_Table slots on Dx_Device; false when
// one is refused.
bool Load_Pack_Effects();

// The player records, global tables and settings the passes read, back to a neutral state.
void Reset_Draw_State();

// A mesh slot with `subsets` subsets of one triangle each, made on the device.
void Install_Mesh_Slot(int slot, int subsets, host::gfx::device& device);

// The values of an effect parameter, or of a render state, as they stood at each indexed draw of the log.
std::vector<std::vector<double>> Param_At_Draws(const host::gfx::recording_device& device, const std::string& name);
std::vector<const host::gfx::record*> Draws(const host::gfx::recording_device& device);
// Names of the techniques begun, in order.
std::vector<std::string> Techniques(const host::gfx::recording_device& device);



using ::Log_Capture;

} // namespace draw_fixture
