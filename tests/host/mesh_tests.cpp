/*
 * Checks the mesh code at two levels: free functions that sort, clone and light plain mesh_data,
 * and the device-side mesh class built from the same data. Three tests start from a fixture parsed
 * from an X file, while the rest of the input is assembled in place. A recording device takes the
 * place of a real one, so the arguments and state of a draw call can be read back. The expected
 * numbers belong to the fixture's six vertices and four faces and have to change with it.
 */
#include "host/mesh.h"
#include "host/x_file.h"

#include "host/gfx/recording.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using bytes = std::vector<std::uint8_t>;
namespace fvf = host::gfx::fvf;

bytes read_fixture(const char* name)
{
    // Binary mode keeps the bytes as stored. A file that cannot be opened gives an empty vector,
    // not an error.
    std::ifstream in(std::string(ZORTEKA_SOURCE_DIR) + "/tests/fixtures/" + name, std::ios::binary);
    return bytes(std::istreambuf_iterator<char>(in), {});
}

host::vec3 vec3_at(const host::mesh_data& m, std::uint32_t v, int offset)
{
    host::vec3 r;
    // Vertices are raw bytes, so the three floats are copied out instead of read through a cast
    // pointer. In the layouts used here offset 0 is the position and 12 the normal.
    std::memcpy(&r, &m.vertices[std::size_t(v) * std::size_t(m.stride()) + std::size_t(offset)], 12);
    return r;
}

void expect_vec3(host::vec3 got, host::vec3 want)
{
    EXPECT_NEAR(got.x, want.x, 1e-5f);
    EXPECT_NEAR(got.y, want.y, 1e-5f);
    EXPECT_NEAR(got.z, want.z, 1e-5f);
}

TEST(Mesh, AttributeSortGivesOneFaceRangePerMaterial)
{
    auto x = host::parse_x(read_fixture("two_materials.x"));
    ASSERT_TRUE(x.has_value());
    EXPECT_EQ(host::attribute_table(x->mesh).size(), 3u) << "unsorted: runs 1, 0, 1";
    host::attribute_sort(x->mesh);
    // With two faces per material, the runs 1, 0, 1 mean a face order of 1, 0, 0, 1 before the
    // sort.
    EXPECT_EQ(x->mesh.indices, (std::vector<std::uint32_t>{3, 2, 4, 3, 4, 5, 0, 1, 2, 0, 2, 3}));
    const auto table = host::attribute_table(x->mesh);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].id, 0u);
    EXPECT_EQ(table[0].face_start, 0u);
    EXPECT_EQ(table[0].face_count, 2u);
    // The vertex range spans the lowest to the highest index used: material 0 touches 2 to 5,
    // material 1 touches 0 to 3, so the ranges overlap.
    EXPECT_EQ(table[0].vertex_start, 2u);
    EXPECT_EQ(table[0].vertex_count, 4u);
    EXPECT_EQ(table[1].id, 1u);
    EXPECT_EQ(table[1].face_start, 2u);
    EXPECT_EQ(table[1].face_count, 2u);
    EXPECT_EQ(table[1].vertex_start, 0u);
    EXPECT_EQ(table[1].vertex_count, 4u);
}

TEST(Mesh, OtherFormatsAreClonedWithComputedNormals)
{
    auto x = host::parse_x(read_fixture("two_materials.x"));
    ASSERT_TRUE(x.has_value());
    const host::mesh_data clone = host::clone_fvf(x->mesh, fvf::xyz | fvf::normal | fvf::tex1);
    ASSERT_EQ(clone.stride(), 32);
    // The untouched clone is kept to show that cloning leaves new normals at zero.
    host::mesh_data computed = clone;
    host::compute_normals(computed);
    for (std::uint32_t v = 0; v < computed.vertex_count(); ++v) {
        expect_vec3(vec3_at(clone, v, 12), {0, 0, 0});
        expect_vec3(vec3_at(computed, v, 12), {0, 1, 0});
        expect_vec3(vec3_at(computed, v, 0), vec3_at(x->mesh, v, 0));
        // Inserting the 12-byte normal moves the texture coordinates from offset 12 to 24 and the
        // stride from 20 to 32.
        EXPECT_EQ(std::memcmp(&computed.vertices[v * 32 + 24], &x->mesh.vertices[v * 20 + 12], 8), 0);
    }

    // A roof of two faces: the shared ridge vertices take the mean of both face normals.
    host::mesh_data roof;
    roof.fvf = fvf::xyz | fvf::normal;
    const float p[4][3] = {{0, 1, 0}, {0, 1, 1}, {-1, 0, 0}, {1, 0, 0}};
    roof.vertices.resize(4 * 24);
    for (int v = 0; v < 4; ++v)
        std::memcpy(&roof.vertices[std::size_t(v) * 24], p[v], 12);
    // The winding decides the sign: for 2, 1, 0 the edges (1, 1, 1) and (1, 1, 0) have the cross
    // product (-1, 1, 0), pointing up and outwards.
    roof.indices = {2, 1, 0, 3, 0, 1};
    roof.attributes = {0, 0};
    host::compute_normals(roof);
    const float s = std::sqrt(0.5f);
    expect_vec3(vec3_at(roof, 2, 12), {-s, s, 0});
    expect_vec3(vec3_at(roof, 3, 12), {s, s, 0});
    expect_vec3(vec3_at(roof, 0, 12), {0, 1, 0});
}

TEST(Mesh, DrawsSubsetsThroughTheDevice)
{
    host::gfx::recording_device dev;
    auto x = host::parse_x(read_fixture("two_materials.x"));
    ASSERT_TRUE(x.has_value());
    auto loaded = host::mesh::create(dev, x->mesh);
    ASSERT_TRUE(loaded);
    loaded->sort_by_attribute();
    // Makes sure the clone below really converts the format.
    ASSERT_NE(loaded->fvf(), 0x112u);
    auto m = loaded->clone(0x112);
    ASSERT_TRUE(m);
    m->compute_normals();
    EXPECT_EQ(m->vertices()->fvf(), 0x112u);
    ASSERT_EQ(m->vertices()->size(), 6u * 32u);
    float normal[3];
    std::memcpy(normal, m->vertices()->data() + 3 * 32 + 12, 12);
    EXPECT_EQ(normal[1], 1.0f);
    EXPECT_EQ(m->indices()->type(), host::gfx::index_format::u16);

    // Drops the calls made while building, so that only the draws count.
    dev.clear_log();
    m->draw_subset(1);
    m->draw_subset(7); // no faces: nothing drawn
    const auto draws = dev.find(host::gfx::call::draw_indexed_primitive);
    ASSERT_EQ(draws.size(), 1u);
    const auto& d = *draws[0];
    EXPECT_EQ(d.value(0), double(host::gfx::primitive::triangle_list));
    EXPECT_EQ(d.value(2), 0.0);  // first vertex
    EXPECT_EQ(d.value(3), 4.0);  // vertices
    // Three indices per face: 2 * 3 = 6.
    EXPECT_EQ(d.value(4), 6.0);  // first index: face 2
    EXPECT_EQ(d.value(5), 2.0);  // faces
    EXPECT_EQ(d.state->fvf, 0x112u);
    EXPECT_EQ(d.state->stream, m->vertices());
    EXPECT_EQ(d.state->stream_stride, 32u);
    EXPECT_EQ(d.state->indices, m->indices());
}

TEST(Mesh, BuiltFromArraysWith16Or32BitIndices)
{
    host::gfx::recording_device dev;
    constexpr std::uint32_t skin = 0x811A; // position, two weights, packed bone indices, normal, uv
    const auto make = [](std::uint32_t vertices, bool index32) {
        host::mesh_data d;
        d.fvf = skin;
        d.vertices.assign(std::size_t(vertices) * 44, 0);
        // The last index is the highest valid one, so a truncated index would show.
        d.indices = {0, 1, vertices - 1};
        d.index32 = index32;
        return d;
    };
    for (auto [vertices, index32, want] :
         {std::tuple{3u, false, host::gfx::index_format::u16}, std::tuple{3u, true, host::gfx::index_format::u32},
          std::tuple{65536u, false, host::gfx::index_format::u32}}) {
        // With 65536 vertices the highest index, 65535, would still fit 16 bits, yet 32-bit
        // indices are expected even without asking for them.
        auto m = host::mesh::create(dev, make(vertices, index32));
        ASSERT_TRUE(m);
        EXPECT_EQ(m->data().stride(), 44);
        EXPECT_EQ(m->indices()->type(), want);
        const std::size_t width = want == host::gfx::index_format::u32 ? 4 : 2;
        ASSERT_EQ(m->indices()->size(), 3 * width);
        std::uint32_t last = 0;
        std::memcpy(&last, m->indices()->data() + 2 * width, width);
        EXPECT_EQ(last, vertices - 1);
        ASSERT_EQ(m->attribute_table().size(), 1u);
        EXPECT_EQ(m->attribute_table()[0].face_count, 1u);
    }
    // Indices past the vertices, or a part of a vertex, are refused.
    auto bad = make(3, false);
    // With three vertices, 3 is the first index out of range.
    bad.indices[2] = 3;
    EXPECT_FALSE(host::mesh::create(dev, bad));
    bad = make(3, false);
    // 131 bytes hold two whole vertices of 44 and 43 bytes of a third.
    bad.vertices.pop_back();
    EXPECT_FALSE(host::mesh::create(dev, bad));
}

} // namespace
