/*
 * Checks the builder of shadow meshes, which gives each triangle three vertices of its own with
 * the face normal, joins the two copies of a shared edge by a quad and closes open edges with
 * patch triangles. Tests install a model in row 0, call Make_Shadow_Mesh and examine the faces,
 * vertices and normals of the result. The edge table behind the build is tested on its own, and
 * scan_build repeats the whole build with a plain linear search; Expect_Same_As_Scan holds both
 * results against each other for loaded models and for a sphere with awkward welds.
 */
#include "draw_fixtures.h"

#include "host/gfx/recording.h"
#include "match/match.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace draw_fixture;

namespace {

class Shadow_Mesh : public ::testing::Test {
protected:
    void SetUp() override
    {
        Dx_Device.Device = std::make_unique<host::gfx::recording_device>(host::gfx::present_params{}, false);
    }
    void TearDown() override
    {
        slot.reset();
        Remove_Model(0);
        Dx_Device.Device.reset();
    }
    std::uint32_t Faces() const { return slot->data().face_count(); }

    std::unique_ptr<host::mesh> slot;
};

const Char_Vertex& Vertex_Of(const host::mesh& m, std::uint32_t i)
{
    return reinterpret_cast<const Char_Vertex*>(m.data().vertices.data())[i];
}

TEST_F(Shadow_Mesh, closed_model_gives_its_faces_and_two_per_shared_edge)
{
    Install_Model(0, Tetrahedron(), *Dx_Device.Device);
    ASSERT_EQ(Make_Shadow_Mesh(nullptr, 0, &slot, 0), 0);
    ASSERT_TRUE(slot);
    EXPECT_EQ(Faces(), 16u); // 4 faces + 6 edges x 2
    // Four faces with three vertices each. A closed model has no open edges and so needs no patch
    // vertices.
    EXPECT_EQ(slot->data().vertex_count(), 12u);
    EXPECT_EQ(slot->fvf(), 0x811Au);
    EXPECT_FALSE(slot->data().index32);
    // Every new vertex carries its triangle's outward face normal.
    for (std::uint32_t f = 0; f < 4; ++f) {
        const Char_Vertex& v = Vertex_Of(*slot, 3 * f);
        const host::vec3 n{v.Normal[0], v.Normal[1], v.Normal[2]};
        const host::vec3 p{v.Pos[0], v.Pos[1], v.Pos[2]};
        EXPECT_NEAR(host::length(n), 1.0f, 1e-5f);
        EXPECT_GT(host::dot(n, p), 0.0f) << "face " << f;
    }
}

TEST_F(Shadow_Mesh, single_triangle_is_closed_by_a_reversed_patch)
{
    Char_Mesh m;
    m.vertices = {Vertex({0, 0, 0}), Vertex({1, 0, 0}), Vertex({0, 1, 0})};
    m.indices = {0, 1, 2};
    m.subsets = {{0, 1, 0, 3}};
    Install_Model(0, m, *Dx_Device.Device);
    ASSERT_EQ(Make_Shadow_Mesh(nullptr, 0, &slot, 0), 0);
    ASSERT_TRUE(slot);
    EXPECT_EQ(Faces(), 8u); // the triangle, its patch, and a quad along each of the three edges
    // Three vertices for the triangle and room for three for each of its three open edges: 3 + 9 =
    // 12, although the one patch uses 3 of the 9.
    EXPECT_EQ(slot->data().vertex_count(), 12u);
    // The patch is the same three corners wound the other way: its normal points the other way
    // (the cross product of two unit edges, not normalised again).
    const Char_Vertex& front = Vertex_Of(*slot, 0);
    const Char_Vertex& patch = Vertex_Of(*slot, 3);
    EXPECT_NEAR(front.Normal[2], 1.0f, 1e-5f);
    // The patch has corners (0,1,0), (1,0,0), (0,0,0). Its unit edges (0.707, -0.707, 0) and (-1,
    // 0, 0) have a cross product with z = -0.707, because they meet at 45 degrees.
    EXPECT_NEAR(patch.Normal[2], -std::sqrt(0.5f), 1e-5f);
    const std::vector<std::uint32_t>& ix = slot->data().indices;
    EXPECT_EQ(std::vector<std::uint32_t>(ix.begin() + 3, ix.begin() + 6), (std::vector<std::uint32_t>{3, 4, 5}));
}

TEST_F(Shadow_Mesh, weld_ids_join_vertices_that_are_not_shared)
{
    // The tetrahedron with each face on three vertices of its own: only the welds tell which meet.
    const Char_Mesh shared = Tetrahedron();
    Char_Mesh split;
    std::vector<std::int32_t> welds;
    for (std::size_t k = 0; k < shared.indices.size(); ++k) {
        split.vertices.push_back(shared.vertices[shared.indices[k]]);
        split.indices.push_back(std::uint16_t(k));
        welds.push_back(shared.indices[k]);
    }
    split.subsets = {{0, 4, 0, 12}};
    Install_Model(0, split, *Dx_Device.Device, welds);
    Make_Shadow_Mesh(nullptr, 0, &slot, 0);
    ASSERT_TRUE(slot);
    EXPECT_EQ(Faces(), 16u);

    // Without the welds every face is an opening of its own.
    std::vector<std::int32_t> apart(12);
    for (int i = 0; i < 12; ++i) apart[std::size_t(i)] = i;
    Install_Model(0, split, *Dx_Device.Device, apart);
    Make_Shadow_Mesh(nullptr, 0, &slot, 0);
    ASSERT_TRUE(slot);
    // Four separate triangles, each closed as in the single-triangle test: 4 x 8 = 32.
    EXPECT_EQ(Faces(), 32u);
}

TEST_F(Shadow_Mesh, indices_are_32_bit_above_65535_vertices)
{
    // The counts lie on both sides of the limit: 3 x 21844 = 65532 vertices, 3 x 21846 = 65538.
    // They are even because the triangles come in pairs.
    for (std::uint32_t triangles : {21844u, 21846u}) {
        // Pairs of opposite triangles over three vertices: each pair closes itself.
        Char_Mesh m;
        m.vertices = {Vertex({0, 0, 0}), Vertex({1, 0, 0}), Vertex({0, 1, 0})};
        for (std::uint32_t t = 0; t < triangles; t += 2) m.indices.insert(m.indices.end(), {0, 1, 2, 2, 1, 0});
        m.subsets = {{0, triangles, 0, 3}};
        Install_Model(0, m, *Dx_Device.Device);
        Make_Shadow_Mesh(nullptr, 0, &slot, 0);
        ASSERT_TRUE(slot) << triangles;
        EXPECT_EQ(slot->data().vertex_count(), 3 * triangles);
        // A pair has 2 triangles and 3 shared edges of 2 triangles each, 8 in all, or 4 per
        // triangle.
        EXPECT_EQ(Faces(), 4 * triangles);
        EXPECT_EQ(slot->data().index32, triangles > 21845) << triangles;
        EXPECT_EQ(slot->indices()->type(),
                  triangles > 21845 ? host::gfx::index_format::u32 : host::gfx::index_format::u16);
    }
}

TEST_F(Shadow_Mesh, no_slot_is_refused_and_missing_data_leaves_the_slot_empty)
{
    Install_Model(0, Tetrahedron(), *Dx_Device.Device);
    EXPECT_EQ(Make_Shadow_Mesh(nullptr, 0, nullptr, 0), E_Invalid_Arg);
    ASSERT_EQ(Make_Shadow_Mesh(nullptr, 0, &slot, 0), 0);
    ASSERT_TRUE(slot);
    // A model without weld ids: the slot is emptied, nothing is built.
    delete[] Model_Table[0]->Weld_Ids;
    Model_Table[0]->Weld_Ids = nullptr;
    // The call still returns 0 here, so success has to be judged by the slot and not by the
    // result.
    EXPECT_EQ(Make_Shadow_Mesh(nullptr, 0, &slot, 0), 0);
    EXPECT_FALSE(slot);
}

TEST_F(Shadow_Mesh, character_30s_zeroed_faces_are_degenerate_with_zero_normals)
{
    Char_Mesh m = Tetrahedron();
    m.indices[3] = m.indices[4] = m.indices[5] = 0; // as the loader zeroes subset 12 of character 30
    Install_Model(0, m, *Dx_Device.Device);
    Make_Shadow_Mesh(nullptr, 0, &slot, 0);
    ASSERT_TRUE(slot);
    // Vertex 3 is the first corner of triangle 1. Its three corners coincide, both edges are zero
    // vectors, and the normal must come out as zero and not NaN.
    const Char_Vertex& v = Vertex_Of(*slot, 3);
    EXPECT_EQ(v.Normal[0], 0.0f);
    EXPECT_EQ(v.Normal[1], 0.0f);
    EXPECT_EQ(v.Normal[2], 0.0f);
}

TEST_F(Shadow_Mesh, remake_builds_only_in_shadow_mode_2_and_with_welds)
{
    Install_Model(0, Tetrahedron(), *Dx_Device.Device);
    Shadow_Mode = 1;
    Remake_Shadow_Mesh(nullptr, 0, 0);
    EXPECT_FALSE(Model_Table[0]->Shadow_Mesh);
    Shadow_Mode = 2;
    Remake_Shadow_Mesh(nullptr, 0, 0);
    EXPECT_TRUE(Model_Table[0]->Shadow_Mesh);
    Model_Table[0]->Welds_Loaded = 0;
    Remake_Shadow_Mesh(nullptr, 0, 0);
    EXPECT_FALSE(Model_Table[0]->Shadow_Mesh);
    Shadow_Mode = 0;
}

TEST(Edge_Map_Search, finds_the_first_free_record_or_the_opposite_edge)
{
    Edge_Table table;
    Init_Edge_Table(table, 4);
    // A record holds the edge's two weld ids, then the vertices of its first copy and of its
    // second copy, with -1 for what is not set.
    Set_Edge_Map(table, 0, {1, 2, 0, 1, -1, -1});
    Set_Edge_Map(table, 1, {5, 6, 3, 4, -1, -1});
    Set_Edge_Map(table, 3, {6, 5, 7, 8, -1, -1});
    // Record 2 is free but comes after the match in record 1, and the lower index wins.
    EXPECT_EQ(Find_Edge_Map(6, 5, table), 1); // the opposite of (5, 6)
    EXPECT_EQ(Find_Edge_Map(1, 2, table), 2); // same direction: not a match, the free record
    EXPECT_EQ(Find_Edge_Map(2, 1, table), 0);
    Set_Edge_Map(table, 2, {1, 2, 9, 9, -1, -1});
    EXPECT_EQ(Find_Edge_Map(1, 2, table), -1); // full
    EXPECT_EQ(Find_Edge_Map(2, 1, table), 0);  // the first of two equal edges
    Set_Edge_Map(table, 0, {-1, -1, -1, -1, -1, -1});
    EXPECT_EQ(Find_Edge_Map(2, 1, table), 0);  // freed: free comes first
    Set_Edge_Map(table, 0, {7, 7, 0, 1, -1, -1});
    EXPECT_EQ(Find_Edge_Map(2, 1, table), 2);  // the other copy of the edge
    // Records never written are free, after every written one.
    Edge_Table fresh;
    Init_Edge_Table(fresh, 3);
    EXPECT_EQ(Find_Edge_Map(1, 2, fresh), 0);
    Set_Edge_Map(fresh, 0, {1, 2, 0, 1, -1, -1});
    EXPECT_EQ(Find_Edge_Map(1, 2, fresh), 1);
}

// The build with the edge search as a scan of the whole table, as it was first written: the indexed
// search must give exactly its result.
namespace scan_build {

// A record counts as free when both weld ids are -1, so an edge between two welds of -1 is stored
// and still reads as free. An edge with one -1 is neither free nor set by Old_Set, and the closing
// loop skips it.
bool Free(const Edge_Map& e) { return e.Old_First == -1 && e.Old_Second == -1; }
bool Old_Set(const Edge_Map& e) { return e.Old_First != -1 && e.Old_Second != -1; }
bool New1_Set(const Edge_Map& e) { return e.New1_First != -1 && e.New1_Second != -1; }
constexpr Edge_Map Free_Record = {-1, -1, -1, -1, -1, -1};

// Looks for the edge (b, a), since a neighbouring face runs along a shared edge the other way. The
// result is the first record that matches or is free, or -1 when the table is full without a
// match.
std::int32_t Scan(std::int32_t a, std::int32_t b, const std::vector<Edge_Map>& table)
{
    for (std::size_t i = 0; i < table.size(); ++i)
        if (Free(table[i]) || (table[i].Old_First == b && table[i].Old_Second == a)) return std::int32_t(i);
    return -1;
}

host::vec3 Position(const Char_Vertex& v) { return {v.Pos[0], v.Pos[1], v.Pos[2]}; }

void Set_Normal(Char_Vertex& v, host::vec3 n)
{
    v.Normal[0] = n.x;
    v.Normal[1] = n.y;
    v.Normal[2] = n.z;
}

// Two triangles between the copies of an edge. With New0 = (0, 1) and New1 = (3, 4) they are 1, 0,
// 3 and 4, 3, 0; New1 runs the opposite way, so 3 lies at the weld of 1 and 4 at that of 0.
void Append_Quad(std::vector<std::uint32_t>& indices, const Edge_Map& e)
{
    indices.insert(indices.end(), {std::uint32_t(e.New0_Second), std::uint32_t(e.New0_First), std::uint32_t(e.New1_First),
                                   std::uint32_t(e.New1_Second), std::uint32_t(e.New1_First), std::uint32_t(e.New0_First)});
}

struct Result {
    std::vector<Char_Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

// Empty when the edge table fills up.
std::optional<Result> Build(const Char_Model& model)
{
    const auto* source = reinterpret_cast<const Char_Vertex*>(model.Vertex_Buffer->data());
    const auto* model_indices = reinterpret_cast<const std::uint16_t*>(model.Shadow_Index_Buffer->data());
    const std::int32_t* welds = model.Weld_Ids;
    const std::uint32_t n = model.Triangle_Count;
    Result out;
    std::vector<Edge_Map> table(std::size_t(3) * n, Free_Record);
    std::int32_t maps = 0;
    out.vertices.assign(std::size_t(3) * n, Char_Vertex{});
    for (std::uint32_t f = 0; f < n; ++f) {
        const std::uint32_t m[3] = {model_indices[3 * f], model_indices[3 * f + 1], model_indices[3 * f + 2]};
        for (int k = 0; k < 3; ++k) out.vertices[3 * f + k] = source[m[k]];
        const host::vec3 p0 = Position(out.vertices[3 * f]), p1 = Position(out.vertices[3 * f + 1]),
                         p2 = Position(out.vertices[3 * f + 2]);
        const host::vec3 normal = host::normalize(host::cross(p1 - p0, p2 - p1));
        for (int k = 0; k < 3; ++k) {
            Set_Normal(out.vertices[3 * f + k], normal);
            out.indices.push_back(3 * f + k);
        }
        for (int k = 0; k < 3; ++k) {
            const std::int32_t a = welds[m[k]], c = welds[m[(k + 1) % 3]];
            const std::int32_t na = std::int32_t(3 * f + k), nb = std::int32_t(3 * f + (k + 1) % 3);
            const std::int32_t r = Scan(a, c, table);
            if (r == -1) return std::nullopt;
            Edge_Map& e = table[std::size_t(r)];
            if (Free(e)) {
                e = {a, c, na, nb, -1, -1};
                ++maps;
            } else {
                e.New1_First = na;
                e.New1_Second = nb;
                Append_Quad(out.indices, e);
                // The last open record fills the gap, so open edges stay packed at the front; if
                // the closed record is itself the last, it is copied onto itself and then freed.
                // The order this leaves decides which patches are made later, so a change here
                // changes the result.
                e = table[std::size_t(maps - 1)];
                table[std::size_t(maps - 1)] = Free_Record;
                --maps;
            }
        }
    }
    // Room for one patch triangle per open edge, the most the loop can add. Entries not used stay
    // zeroed, and they count in the comparison.
    out.vertices.resize(std::size_t(3) * (n + std::uint32_t(maps)), Char_Vertex{});
    std::uint32_t next = 3 * n;
    for (std::int32_t i = 0; i < maps; ++i) {
        Edge_Map& e = table[std::size_t(i)];
        if (!Old_Set(e)) continue;
        // Closed by the two-ended match below in an earlier round: the second copy is known and
        // just the quad is left to write.
        if (New1_Set(e)) {
            Append_Quad(out.indices, e);
            continue;
        }
        for (std::int32_t j = i + 1; j < maps; ++j) {
            Edge_Map& o = table[std::size_t(j)];
            if (!Old_Set(o) || New1_Set(o)) continue;
            // Two edges can be patched when one starts at the weld where the other ends. If both
            // ends meet, o is e reversed.
            const bool follows = o.Old_First == e.Old_Second;
            const int shared = (follows ? 1 : 0) + (o.Old_Second == e.Old_First ? 1 : 0);
            if (shared == 0) continue;
            if (shared == 2) {
                // Both edges now form a closed pair. The quad is written when the outer loop
                // reaches o, so it must not be written here too.
                o.New1_First = e.New0_First;
                o.New1_Second = e.New0_Second;
                break;
            }
            const Edge_Map before = follows ? e : o;
            const Edge_Map after = follows ? o : e;
            Char_Vertex* v = &out.vertices[next];
            v[0] = out.vertices[std::size_t(after.New0_Second)];
            v[1] = out.vertices[std::size_t(before.New0_Second)];
            v[2] = out.vertices[std::size_t(before.New0_First)];
            const host::vec3 q0 = Position(v[0]), q1 = Position(v[1]), q2 = Position(v[2]);
            const host::vec3 normal = host::cross(host::normalize(q1 - q0), host::normalize(q2 - q1));
            for (int k = 0; k < 3; ++k) Set_Normal(v[k], normal);
            const std::uint32_t bf = std::uint32_t(before.New0_First), bs = std::uint32_t(before.New0_Second);
            const std::uint32_t af = std::uint32_t(after.New0_First), as = std::uint32_t(after.New0_Second);
            out.indices.insert(out.indices.end(), {next, next + 1, next + 2, bs, bf, next + 1, next + 2, next + 1, bf,
                                                   as, af, next, next + 1, next, af});
            // The patch's third side takes the place of o, so the opening loses one edge. With e =
            // (0, 1) and o = (1, 2), o becomes (0, 2) on the patch vertices next + 2 and next, and
            // a later round deals with it.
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
    return out;
}

} // namespace scan_build

// Make_Shadow_Mesh on row 0's model against the scanning build: the same vertices to the bit and
// the same indices.
void Expect_Same_As_Scan(const std::string& what)
{
    std::unique_ptr<host::mesh> slot;
    ASSERT_EQ(Make_Shadow_Mesh(nullptr, 0, &slot, 0), 0);
    const std::optional<scan_build::Result> want = scan_build::Build(*Model_Table[0]);
    ASSERT_TRUE(want) << what;
    ASSERT_TRUE(slot) << what;
    const host::mesh_data& got = slot->data();
    ASSERT_EQ(got.vertices.size(), want->vertices.size() * sizeof(Char_Vertex)) << what;
    // Compares bits, so values that are equal as floats but stored differently, such as 0 and -0,
    // count as different.
    EXPECT_EQ(std::memcmp(got.vertices.data(), want->vertices.data(), got.vertices.size()), 0) << what;
    EXPECT_EQ(got.indices, want->indices) << what;
    EXPECT_EQ(got.index32, want->vertices.size() > 65535) << what;
}

TEST_F(Shadow_Mesh, the_default_packs_models_build_as_with_a_scanning_edge_search)
{
    const std::filesystem::path previous = std::filesystem::current_path();
    // The paths used below are relative to the game folder, so the working directory is changed
    // for the loop and put back after it.
    std::filesystem::current_path(ZORTEKA_GAME_DIR);
    Init_Scramble_Bytes();
    Shadow_Mode = 2;
    int models = 0;
    for (const auto& entry : std::filesystem::directory_iterator("Obj_Data_B")) {
        const std::string folder = entry.path().filename().string();
        const int character = std::stoi(folder.substr(4));
        Player[0] = Player_Slot{};
        Player[0].Char_No = character;
        Load_Motion_Pack(character, ("Obj_Data_B\\" + folder + "\\Motion.mot").c_str(), 0);
        ASSERT_TRUE(Model_Table[0] && Model_Table[0]->Shadow_Mesh) << folder;
        Expect_Same_As_Scan(folder);
        Free_Motion_Set(0);
        Free_Model(0);
        ++models;
    }
    Shadow_Mode = 0;
    std::filesystem::current_path(previous);
    // The exact count keeps the test from passing on an empty or incomplete folder.
    EXPECT_EQ(models, 180);
}

TEST_F(Shadow_Mesh, welds_that_meet_unevenly_build_as_with_a_scanning_edge_search)
{
    // A sphere whose triangles come in a scrambled order, so many edges stay open at once, with
    // welds that join, repeat and reverse edges and reach -1, a weld that reads like a free record.
    Char_Mesh m = Sphere({0, 0, 0}, 1, 12, 16);
    // A fixed seed gives the same order and the same random welds on each run.
    std::mt19937 random(7);
    std::vector<std::uint16_t> triangles = m.indices;
    // Shuffles whole triangles, so the three indices of one stay together and its winding is kept.
    for (std::size_t t = triangles.size() / 3; t > 1; --t) {
        const std::size_t u = random() % t;
        for (int k = 0; k < 3; ++k) std::swap(triangles[3 * (t - 1) + std::size_t(k)], triangles[3 * u + std::size_t(k)]);
    }
    m.indices = triangles;
    m.subsets = {{0, std::uint32_t(m.indices.size() / 3), 0, std::uint32_t(m.vertices.size())}};
    const std::size_t count = m.vertices.size();
    const struct {
        const char* name;
        std::function<std::int32_t(std::size_t)> weld;
    } cases[] = {
        {"own vertices", [](std::size_t v) { return std::int32_t(v); }},
        {"few welds", [&](std::size_t) { return std::int32_t(random() % 6); }},
        {"welds down to -1", [&](std::size_t) { return std::int32_t(random() % 4) - 1; }},
        {"every weld -1", [](std::size_t) { return -1; }},
        {"halves folded together", [&](std::size_t v) { return std::int32_t(v % (count / 2)); }},
    };
    for (const auto& c : cases) {
        std::vector<std::int32_t> welds(count);
        // The random cases draw from the one generator in turn, so adding or moving such a case
        // changes the welds of those after it.
        for (std::size_t v = 0; v < count; ++v) welds[v] = c.weld(v);
        Install_Model(0, m, *Dx_Device.Device, welds);
        Expect_Same_As_Scan(c.name);
    }
}

} // namespace
