/*
 * Builds small character meshes in memory, turns them into models and mesh slots on a graphics
 * device, and reads back what a recording device logged while they were drawn. The mesh builders
 * return plain data, which can be split into subsets before it is installed in a row of the global
 * model table. Models, mesh slots, effects, bone palettes and settings are all globals shared by
 * the tests, so installing into a row or slot first frees what it held. Resetting the draw state
 * leaves installed models, meshes and effects in place.
 */
#include "draw_fixtures.h"

#include "match/match.h"
#include "palette/palette.h"
#include "scenes/scenes.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace draw_fixture {

Char_Vertex Vertex(host::vec3 p, host::vec3 n)
{
    // Value-initialised, so the fields not set below, such as the texture coordinates, are zero
    // until a caller fills them.
    Char_Vertex v{};
    v.Pos[0] = p.x;
    v.Pos[1] = p.y;
    v.Pos[2] = p.z;
    v.Weight[0] = 1;
    v.Normal[0] = n.x;
    v.Normal[1] = n.y;
    v.Normal[2] = n.z;
    return v;
}

namespace {

host::vec3 Pos(const Char_Vertex& v)
{
    return {v.Pos[0], v.Pos[1], v.Pos[2]};
}

// Appends the face with its corners turned counter-clockwise seen from outside (from `centre`).
void Outward_Face(Char_Mesh& m, std::uint16_t a, std::uint16_t b, std::uint16_t c, host::vec3 centre)
{
    const host::vec3 pa = Pos(m.vertices[a]), pb = Pos(m.vertices[b]), pc = Pos(m.vertices[c]);
    // The cross product of two successive edges gives the face normal for the order a, b, c. If it
    // points against the direction from the centre to the face's midpoint, swapping b and c
    // reverses the winding. Tetrahedron face 0, 1, 3 has normal (-4, 4, -4) and midpoint (1/3,
    // -1/3, 1/3); the dot product is -4, so it is stored as 0, 3, 1.
    const host::vec3 n = host::cross(pb - pa, pc - pb);
    const host::vec3 out = (pa + pb + pc) * (1.0f / 3.0f) - centre;
    if (host::dot(n, out) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

} // namespace

Char_Mesh Tetrahedron()
{
    Char_Mesh m;
    const host::vec3 p[4] = {{1, 1, 1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, 1}};
    for (const host::vec3& v : p) m.vertices.push_back(Vertex(v, host::normalize(v)));
    Outward_Face(m, 0, 1, 2, {});
    Outward_Face(m, 0, 1, 3, {});
    Outward_Face(m, 0, 2, 3, {});
    Outward_Face(m, 1, 2, 3, {});
    m.subsets.push_back({0, 4, 0, 4});
    return m;
}

// Vertices are stored as top pole, then rings - 1 rings of `segments` vertices, then bottom pole.
// With 16 rings and 24 segments that is 1 + 15 * 24 + 1 = 362 vertices and 720 faces. At least two
// rings are needed, and the vertex numbers must fit the 16-bit indices.
Char_Mesh Sphere(host::vec3 centre, float radius, int rings, int segments)
{
    Char_Mesh m;
    constexpr float Pi = 3.14159265f;
    m.vertices.push_back(Vertex(centre + host::vec3{0, radius, 0}, {0, 1, 0}));
    for (int r = 1; r < rings; ++r) {
        const float theta = Pi * float(r) / float(rings);
        for (int s = 0; s < segments; ++s) {
            const float phi = 2 * Pi * float(s) / float(segments);
            const host::vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
            Char_Vertex v = Vertex(centre + n * radius, n);
            v.Uv[0] = float(s) / float(segments);
            v.Uv[1] = float(r) / float(rings);
            m.vertices.push_back(v);
        }
    }
    m.vertices.push_back(Vertex(centre - host::vec3{0, radius, 0}, {0, -1, 0}));
    // The modulo joins the last segment to the first without a duplicate seam vertex, which keeps
    // the surface closed; the U coordinate therefore drops back to 0 across that last column.
    const auto ring = [&](int r, int s) { return std::uint16_t(1 + (r - 1) * segments + (s % segments)); };
    const std::uint16_t bottom = std::uint16_t(m.vertices.size() - 1);
    for (int s = 0; s < segments; ++s) {
        Outward_Face(m, 0, ring(1, s), ring(1, s + 1), centre);
        // Each pair of neighbouring rings is joined by two triangles per segment. With two rings
        // this loop does nothing and the two pole fans share the single ring.
        for (int r = 1; r + 1 < rings; ++r) {
            Outward_Face(m, ring(r, s), ring(r + 1, s), ring(r + 1, s + 1), centre);
            Outward_Face(m, ring(r, s), ring(r + 1, s + 1), ring(r, s + 1), centre);
        }
        Outward_Face(m, bottom, ring(rings - 1, s + 1), ring(rings - 1, s), centre);
    }
    m.subsets.push_back({0, std::uint32_t(m.indices.size() / 3), 0, std::uint32_t(m.vertices.size())});
    return m;
}

void Split_Subsets(Char_Mesh& mesh, int count)
{
    const std::uint32_t faces = std::uint32_t(mesh.indices.size() / 3);
    mesh.subsets.clear();
    std::uint32_t start = 0;
    for (int i = 0; i < count; ++i) {
        // Multiplying before dividing spreads the remainder and makes the last subset end exactly
        // at the face count. Four faces in three subsets end at 1, 2 and 4, giving sizes 1, 1 and
        // 2.
        const std::uint32_t end = faces * std::uint32_t(i + 1) / std::uint32_t(count);
        mesh.subsets.push_back({start, end - start, 0, std::uint32_t(mesh.vertices.size())});
        start = end;
    }
}

// The table row holds the new model as a raw pointer, so the returned pointer must not be used
// after the row is removed or installed again.
Char_Model* Install_Model(int row, const Char_Mesh& mesh, host::gfx::device& device,
                          const std::vector<std::int32_t>& welds)
{
    Free_Model(row);
    auto* m = new Char_Model{};
    m->Vertex_Count = std::uint32_t(mesh.vertices.size());
    m->Triangle_Count = std::uint32_t(mesh.indices.size() / 3);
    m->Vertex_Buffer = device.create_vertex_buffer(mesh.vertices.size() * sizeof(Char_Vertex), 0x811A);
    std::memcpy(m->Vertex_Buffer->lock(), mesh.vertices.data(), mesh.vertices.size() * sizeof(Char_Vertex));
    m->Vertex_Buffer->unlock();
    // Both index buffers receive the same triangles, two bytes per index.
    for (auto* ib : {&m->Index_Buffer, &m->Shadow_Index_Buffer}) {
        *ib = device.create_index_buffer(mesh.indices.size() * 2, host::gfx::index_format::u16);
        std::memcpy((*ib)->lock(), mesh.indices.data(), mesh.indices.size() * 2);
        (*ib)->unlock();
    }
    const std::uint32_t n = std::uint32_t(mesh.subsets.size());
    m->Material_Count = n;
    m->Subsets = new Subset_Range[n];
    m->Textures = new std::unique_ptr<host::gfx::texture>[n];
    m->Materials = new Char_Material[n]{};
    m->Base_Materials = new Char_Material[n]{};
    for (std::uint32_t i = 0; i < n; ++i) {
        m->Subsets[i] = mesh.subsets[i];
        Char_Material& c = m->Materials[i];
        for (int k = 0; k < 4; ++k) c.Diffuse[k] = 1;
        c.Ambient[3] = 1;
        // The base copy is taken after the white diffuse and the ambient alpha are set, so both
        // material arrays start out equal.
        m->Base_Materials[i] = c;
    }
    m->Weld_Ids = new std::int32_t[m->Vertex_Count];
    // A `welds` list shorter than the vertex count covers only the first vertices; the rest keep
    // their own numbers.
    for (std::uint32_t v = 0; v < m->Vertex_Count; ++v)
        m->Weld_Ids[v] = v < welds.size() ? welds[v] : std::int32_t(v);
    m->Welds_Loaded = 1;
    m->Loaded = 1;
    Model_Table[row] = m;
    Model_Flag[row] = 1;
    return m;
}

void Remove_Model(int row)
{
    Free_Model(row);
}

Motion::Motion(int bones)
{
    data.Bone_Count = bones;
    data.Loaded = 1;
}

Motion::~Motion() = default;

void Reset_Palettes()
{
    for (auto& row : Bone_Palette)
        for (host::mat4& m : row) m = host::identity();
}

bool Load_Pack_Effects()
{
    static const char* const Names[] = {"Utility\\Toon_SkinnedMesh.fx", nullptr, "Utility\\Anime_Effect.fx",
                                        "Utility\\N3_Toon_SkinnedMesh.fx", "Utility\\Shadow_SkinnedMesh.fx",
                                        "Utility\\Shadow_NV.fx"};
    Init_Scramble_Bytes();
    bool all = true;
    for (int slot = 0; slot < 6; ++slot) {
        // The empty entry keeps the later names at their slot numbers and does not count as a
        // failure.
        if (!Names[slot]) continue;
        // Emptied first so that the null check below reflects this load and not an effect left
        // from an earlier one. A failure does not stop the loop; the remaining slots are still
        // loaded.
        Effect_Table[slot].reset();
        Load_Effect((std::string(ZORTEKA_GAME_DIR) + "/" + Names[slot]).c_str(), slot);
        all = all && Effect_Table[slot] != nullptr;
    }
    return all;
}

void Reset_Draw_State()
{
    Player[0] = Player_Slot{};
    Player[1] = Player_Slot{};
    Player[1].Char_No = 2;
    Stage_No = 0;
    for (auto& c : Stage_Color) c[0] = c[1] = c[2] = 256;
    No_Outline = 0;
    Outline_Method = 0;
    Shadow_Mode = 0;
    Edit_Blink_Count = 100;
    Edit_Material = 0;
    Pulse[0] = Pulse[1] = 0;
    std::memset(Key_State, 0, sizeof Key_State);
    std::memset(Material_Class_Table, 0, sizeof Material_Class_Table);
    std::memset(Toon_Select_Table, 0, sizeof Toon_Select_Table);
    // Only the diffuse colour is set here; the light's other fields keep their values.
    Dir_Light.diffuse = {1, 1, 1, 0};
    Reset_Palettes();
}

void Install_Mesh_Slot(int slot, int subsets, host::gfx::device& device)
{
    Mesh_Slot& s = Mesh_Table[slot];
    Release_Mesh(&s);
    host::mesh_data data;
    data.fvf = 0x112;
    for (int i = 0; i < subsets; ++i) {
        // Triangle i lies in the plane y = 0 and starts at z = i, so the subsets sit side by side
        // along z.
        const Normal_Vertex v[3] = {{0, 0, float(i), 0, 1, 0, 0, 0}, {0, 0, float(i) + 1, 0, 1, 0, 0, 1},
                                    {1, 0, float(i), 0, 1, 0, 1, 0}};
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(v);
        data.vertices.insert(data.vertices.end(), bytes, bytes + sizeof v);
        // No vertices are shared between subsets: subset 2 uses indices 6, 7 and 8.
        for (std::uint32_t k = 0; k < 3; ++k) data.indices.push_back(std::uint32_t(3 * i) + k);
        data.attributes.push_back(std::uint32_t(i));
    }
    s.Mesh = host::mesh::create(device, std::move(data));
    s.Material_Count = std::uint32_t(subsets);
    s.Textures = new Texture_Slot[subsets];
    s.Materials = new host::gfx::material[subsets];
    for (int i = 0; i < subsets; ++i)
        s.Materials[i] = {{1, 1, 1, 0.25f}, {0.5f, 0.5f, 0.5f, 0.75f}, {}, {0, 0, 0, 1}, 0};
}

// The latest value carries forward until the parameter is set again: set 1, draw, draw, set 2,
// draw yields 1, 1, 2. A draw before the first set yields an empty entry, so the result still has
// one entry per indexed draw.
std::vector<std::vector<double>> Param_At_Draws(const host::gfx::recording_device& device, const std::string& name)
{
    std::vector<std::vector<double>> out;
    std::vector<double> last;
    const std::string note = "effect_param " + name;
    for (const host::gfx::record& r : device.log()) {
        if (r.kind == host::gfx::call::note && r.name == note) last = r.values;
        if (r.kind == host::gfx::call::draw_indexed_primitive) out.push_back(last);
    }
    return out;
}

std::vector<const host::gfx::record*> Draws(const host::gfx::recording_device& device)
{
    return device.find(host::gfx::call::draw_indexed_primitive);
}

std::vector<std::string> Techniques(const host::gfx::recording_device& device)
{
    std::vector<std::string> out;
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test; 13 is the length of the prefix with its trailing space.
    for (const host::gfx::record* r : device.find(host::gfx::call::note))
        if (r->name.rfind("effect_begin ", 0) == 0) out.push_back(r->name.substr(13));
    return out;
}

// Message boxes are answered with their defaults and written to standard error; none is shown.
class Quiet_Dialogs : public ::testing::Environment {
public:
    void SetUp() override { setenv("ZORTEKA_DIALOG_ANSWERS", "", 1); }
};
// Registered during static initialisation, so SetUp runs before the first test. GoogleTest owns
// the environment object and deletes it.
const auto* const quiet_dialogs = ::testing::AddGlobalTestEnvironment(new Quiet_Dialogs);


} // namespace draw_fixture
