// The shadow-volume mesh of a character model: every triangle with its own three vertices carrying
// its face normal, a degenerate quad along every edge two triangles share, and patch triangles over
// the openings, so that the volume extruded from it stays closed.
#include "models/models.h"

#include "shell/debug_log.h"
#include "shell/device.h"
#include "shell/frame_flags.h"
#include "shell/settings.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace {

constexpr std::uint32_t Char_Fvf = 0x811A;

host::vec3 Position(const Char_Vertex& v)
{
    return {v.Pos[0], v.Pos[1], v.Pos[2]};
}

void Set_Normal(Char_Vertex& v, host::vec3 n)
{
    v.Normal[0] = n.x;
    v.Normal[1] = n.y;
    v.Normal[2] = n.z;
}

bool Free(const Edge_Map& e)
{
    return e.Old_First == -1 && e.Old_Second == -1;
}

bool Old_Set(const Edge_Map& e)
{
    return e.Old_First != -1 && e.Old_Second != -1;
}

bool New1_Set(const Edge_Map& e)
{
    return e.New1_First != -1 && e.New1_Second != -1;
}

constexpr Edge_Map Free_Record = {-1, -1, -1, -1, -1, -1};

// The two triangles that join an edge's two copies.
void Append_Quad(std::vector<std::uint32_t>& indices, const Edge_Map& e)
{
    const std::uint32_t q[6] = {
        std::uint32_t(e.New0_Second), std::uint32_t(e.New0_First), std::uint32_t(e.New1_First),
        std::uint32_t(e.New1_Second), std::uint32_t(e.New1_First), std::uint32_t(e.New0_First)};
    indices.insert(indices.end(), q, q + 6);
}

struct Build {
    std::vector<Char_Vertex> vertices;
    std::vector<std::uint32_t> indices;
    Edge_Table table;
    std::int32_t maps = 0;
};

// The lowest written record whose old edge is (first, second); -1 when none is.
std::int32_t First_With(const Edge_Table& t, std::int32_t first, std::int32_t second)
{
    const auto it = t.By_Edge.lower_bound({first, second, std::numeric_limits<std::int32_t>::min()});
    return it != t.By_Edge.end() && (*it)[0] == first && (*it)[1] == second ? (*it)[2] : -1;
}

// Steps 1 to 4: the model's triangles and the quads of their shared edges. False when the edge table is full.
bool Add_Triangles(Build& b, const Char_Vertex* source, const std::uint16_t* model_indices, std::uint32_t n,
                   const std::int32_t* welds)
{
    b.vertices.assign(std::size_t(3) * n, Char_Vertex{});
    Init_Edge_Table(b.table, std::int32_t(3 * n));
    b.indices.reserve(std::size_t(21) * n);
    for (std::uint32_t f = 0; f < n; ++f) {
        const std::uint32_t model[3] = {model_indices[3 * f], model_indices[3 * f + 1], model_indices[3 * f + 2]};
        for (int k = 0; k < 3; ++k) b.vertices[3 * f + k] = source[model[k]];
        const host::vec3 p0 = Position(b.vertices[3 * f]), p1 = Position(b.vertices[3 * f + 1]),
                         p2 = Position(b.vertices[3 * f + 2]);
        const host::vec3 normal = host::normalize(host::cross(p1 - p0, p2 - p1));
        for (int k = 0; k < 3; ++k) {
            Set_Normal(b.vertices[3 * f + k], normal);
            b.indices.push_back(3 * f + k);
        }
        for (int k = 0; k < 3; ++k) {
            const std::int32_t a = welds[model[k]], c = welds[model[(k + 1) % 3]];
            const std::int32_t na = std::int32_t(3 * f + k), nb = std::int32_t(3 * f + (k + 1) % 3);
            const std::int32_t r = Find_Edge_Map(a, c, b.table);
            if (r == -1) return false;
            Edge_Map e = b.table.Records[std::size_t(r)];
            if (Free(e)) {
                Set_Edge_Map(b.table, r, {a, c, na, nb, -1, -1});
                ++b.maps;
            } else {
                e.New1_First = na;
                e.New1_Second = nb;
                Append_Quad(b.indices, e);
                // The last used record moves into the freed place.
                Set_Edge_Map(b.table, r, b.table.Records[std::size_t(b.maps - 1)]);
                Set_Edge_Map(b.table, b.maps - 1, Free_Record);
                --b.maps;
            }
        }
    }
    return true;
}

// Steps 5 and 6: patch triangles over the openings, and the quads of the edges the patches close.
// No edge is searched for any more, so the records are changed without their order by old edge.
void Patch_Openings(Build& b, std::uint32_t n)
{
    std::vector<Edge_Map>& table = b.table.Records;
    b.vertices.resize(std::size_t(3) * (n + std::uint32_t(b.maps)), Char_Vertex{});
    std::uint32_t next = 3 * n;
    for (std::int32_t i = 0; i < b.maps; ++i) {
        Edge_Map& e = table[std::size_t(i)];
        if (!Old_Set(e)) continue;
        if (New1_Set(e)) {
            Append_Quad(b.indices, e);
            continue;
        }
        for (std::int32_t j = i + 1; j < b.maps; ++j) {
            Edge_Map& o = table[std::size_t(j)];
            if (!Old_Set(o) || New1_Set(o)) continue;
            const bool follows = o.Old_First == e.Old_Second;
            const int shared = (follows ? 1 : 0) + (o.Old_Second == e.Old_First ? 1 : 0);
            if (shared == 0) continue;
            if (shared == 2) {
                // The last two edges of an opening close each other.
                o.New1_First = e.New0_First;
                o.New1_Second = e.New0_Second;
                break;
            }
            // Every patch uses one record, so 3 x (n + maps) vertices always hold it.
            const Edge_Map before = follows ? e : o;
            const Edge_Map after = follows ? o : e;
            Char_Vertex* v = &b.vertices[next];
            v[0] = b.vertices[std::size_t(after.New0_Second)];
            v[1] = b.vertices[std::size_t(before.New0_Second)];
            v[2] = b.vertices[std::size_t(before.New0_First)];
            const host::vec3 p0 = Position(v[0]), p1 = Position(v[1]), p2 = Position(v[2]);
            const host::vec3 normal = host::cross(host::normalize(p1 - p0), host::normalize(p2 - p1));
            for (int k = 0; k < 3; ++k) Set_Normal(v[k], normal);
            const std::uint32_t bf = std::uint32_t(before.New0_First), bs = std::uint32_t(before.New0_Second);
            const std::uint32_t af = std::uint32_t(after.New0_First), as = std::uint32_t(after.New0_Second);
            const std::uint32_t patch[15] = {next,     next + 1, next + 2, bs, bf,       next + 1, next + 2, next + 1,
                                             bf,       as,       af,       next, next + 1, next,     af};
            b.indices.insert(b.indices.end(), patch, patch + 15);
            // Record j becomes the third edge of the new triangle.
            if (follows)
                o.Old_First = e.Old_First;
            else
                o.Old_Second = e.Old_Second;
            o.New0_First = std::int32_t(next + 2);
            o.New0_Second = std::int32_t(next);
            next += 3;
            break;
        }
    }
}

} // namespace

void Init_Edge_Table(Edge_Table& table, std::int32_t count)
{
    table.Records.assign(std::size_t(count), Free_Record);
    table.By_Edge.clear();
    table.Untouched = 0;
}

void Set_Edge_Map(Edge_Table& table, std::int32_t i, Edge_Map e)
{
    Edge_Map& record = table.Records[std::size_t(i)];
    if (i >= table.Untouched) {
        // The untouched records before i stay free, now as written ones.
        for (; table.Untouched < i; ++table.Untouched) table.By_Edge.insert({-1, -1, table.Untouched});
        table.Untouched = i + 1;
    } else {
        table.By_Edge.erase({record.Old_First, record.Old_Second, i});
    }
    record = e;
    table.By_Edge.insert({e.Old_First, e.Old_Second, i});
}

std::int32_t Find_Edge_Map(std::int32_t a, std::int32_t b, const Edge_Table& table)
{
    // A free record is one whose old edge is (-1, -1); every untouched record comes after the written ones.
    std::int32_t free = First_With(table, -1, -1);
    if (free == -1 && table.Untouched < std::int32_t(table.Records.size())) free = table.Untouched;
    const std::int32_t opposite = First_With(table, b, a);
    if (free == -1 || opposite == -1) return std::max(free, opposite);
    return std::min(free, opposite);
}

std::int32_t Make_Shadow_Mesh(Motion_Data*, std::int32_t, std::unique_ptr<host::mesh>* slot, std::int32_t row)
{
    if (!slot) return E_Invalid_Arg;
    slot->reset();
    const Char_Model* model = row == 0 || row == 1 ? Model_Table[row] : nullptr;
    if (!model || !Dx_Device.Device || !model->Vertex_Buffer || !model->Shadow_Index_Buffer || !model->Weld_Ids)
        return 0;
    const std::uint32_t n = model->Triangle_Count;
    if (n == 0 || model->Shadow_Index_Buffer->size() < std::size_t(6) * n ||
        model->Vertex_Buffer->size() < std::size_t(model->Vertex_Count) * sizeof(Char_Vertex))
        return 0;
    const auto* source = reinterpret_cast<const Char_Vertex*>(model->Vertex_Buffer->data());
    std::vector<std::uint16_t> indices(std::size_t(3) * n);
    std::memcpy(indices.data(), model->Shadow_Index_Buffer->data(), indices.size() * sizeof(std::uint16_t));
    for (std::uint16_t i : indices)
        if (i >= model->Vertex_Count) return 0;

    Build b;
    if (!Add_Triangles(b, source, indices.data(), n, model->Weld_Ids)) return 0;
    Patch_Openings(b, n);

    host::mesh_data data;
    data.fvf = Char_Fvf;
    data.vertices.resize(b.vertices.size() * sizeof(Char_Vertex));
    std::memcpy(data.vertices.data(), b.vertices.data(), data.vertices.size());
    data.indices = std::move(b.indices);
    data.index32 = b.vertices.size() > 65535;
    *slot = host::mesh::create(*Dx_Device.Device, std::move(data));
    return 0;
}

void Remake_Shadow_Mesh(Motion_Data* motion, std::int32_t character, std::int32_t row)
{
    if (Shadow_Mode != 2 || (row != 0 && row != 1) || !Model_Table[row]) return;
    Char_Model* model = Model_Table[row];
    model->Shadow_Mesh.reset();
    if (model->Welds_Loaded == 1) Make_Shadow_Mesh(motion, character, &model->Shadow_Mesh, row);
}
