#include "draw_fixtures.h"

#include "host/gfx/recording.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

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
    EXPECT_EQ(slot->data().vertex_count(), 12u);
    // The patch is the same three corners wound the other way: its normal points the other way
    // (the cross product of two unit edges, not normalised again).
    const Char_Vertex& front = Vertex_Of(*slot, 0);
    const Char_Vertex& patch = Vertex_Of(*slot, 3);
    EXPECT_NEAR(front.Normal[2], 1.0f, 1e-5f);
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
    EXPECT_EQ(Faces(), 32u);
}

TEST_F(Shadow_Mesh, indices_are_32_bit_above_65535_vertices)
{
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
    const Edge_Map table[4] = {{1, 2, 0, 1, -1, -1}, {5, 6, 3, 4, -1, -1}, {-1, -1, -1, -1, -1, -1},
                               {6, 5, 7, 8, -1, -1}};
    EXPECT_EQ(Find_Edge_Map(6, 5, table, 4), 1); // the opposite of (5, 6)
    EXPECT_EQ(Find_Edge_Map(1, 2, table, 4), 2); // same direction: not a match, the free record
    EXPECT_EQ(Find_Edge_Map(2, 1, table, 4), 0);
    EXPECT_EQ(Find_Edge_Map(1, 2, table, 2), -1);
}

} // namespace
