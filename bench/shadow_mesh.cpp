// The shadow-volume build on large models: closed tori of 10,000 to 110,000 triangles, once in grid
// order and once with the triangles shuffled (so many edges are open at the same time), and a mesh
// of separate triangles. Runs on the device without GL. Prints figures only.
#include "host/gfx/recording.h"
#include "models/models.h"
#include "program/program.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>
#include <vector>

namespace {

double Now_Ms()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Shape {
    std::vector<Char_Vertex> vertices;
    std::vector<std::uint16_t> indices;
};

Char_Vertex At(float x, float y, float z)
{
    Char_Vertex v{};
    v.Pos[0] = x;
    v.Pos[1] = y;
    v.Pos[2] = z;
    v.Weight[0] = 1;
    return v;
}

// u x v quads around a torus, two triangles each, every edge shared.
Shape Torus(int u, int v)
{
    Shape s;
    for (int i = 0; i < u; ++i)
        for (int j = 0; j < v; ++j) {
            const float a = 6.2831853f * float(i) / float(u), b = 6.2831853f * float(j) / float(v);
            s.vertices.push_back(At((100 + 30 * std::cos(b)) * std::cos(a), 30 * std::sin(b),
                                    (100 + 30 * std::cos(b)) * std::sin(a)));
        }
    auto id = [&](int i, int j) { return std::uint16_t((i % u) * v + (j % v)); };
    for (int i = 0; i < u; ++i)
        for (int j = 0; j < v; ++j)
            s.indices.insert(s.indices.end(), {id(i, j), id(i + 1, j), id(i + 1, j + 1), id(i, j), id(i + 1, j + 1),
                                               id(i, j + 1)});
    return s;
}

void Shuffle_Triangles(Shape& s)
{
    std::mt19937 random(1);
    for (std::size_t t = s.indices.size() / 3; t > 1; --t) {
        const std::size_t other = random() % t;
        for (std::size_t k = 0; k < 3; ++k) std::swap(s.indices[3 * (t - 1) + k], s.indices[3 * other + k]);
    }
}

// Triangles that share nothing: every edge is an opening.
Shape Separate(int triangles)
{
    Shape s;
    for (int t = 0; t < triangles; ++t) {
        const float x = float(t % 200), z = float(t / 200);
        for (const Char_Vertex& v : {At(x, 0, z), At(x + 1, 0, z), At(x, 0, z + 1)}) {
            s.indices.push_back(std::uint16_t(s.vertices.size()));
            s.vertices.push_back(v);
        }
    }
    return s;
}

// Row 0's model of the shape, with a weld id per vertex equal to its number.
void Install(const Shape& s)
{
    Free_Model(0);
    auto* m = new Char_Model{};
    m->Vertex_Count = std::uint32_t(s.vertices.size());
    m->Triangle_Count = std::uint32_t(s.indices.size() / 3);
    m->Vertex_Buffer = Dx_Device.Device->create_vertex_buffer(s.vertices.size() * sizeof(Char_Vertex), 0x811A);
    std::memcpy(m->Vertex_Buffer->lock(), s.vertices.data(), s.vertices.size() * sizeof(Char_Vertex));
    m->Vertex_Buffer->unlock();
    m->Shadow_Index_Buffer =
        Dx_Device.Device->create_index_buffer(s.indices.size() * 2, host::gfx::index_format::u16);
    std::memcpy(m->Shadow_Index_Buffer->lock(), s.indices.data(), s.indices.size() * 2);
    m->Shadow_Index_Buffer->unlock();
    m->Weld_Ids = new std::int32_t[m->Vertex_Count];
    for (std::uint32_t v = 0; v < m->Vertex_Count; ++v) m->Weld_Ids[v] = std::int32_t(v);
    m->Welds_Loaded = 1;
    m->Loaded = 1;
    Model_Table[0] = m;
    Model_Flag[0] = 1;
}

void Run(const char* name, const Shape& s)
{
    Install(s);
    std::unique_ptr<host::mesh> slot;
    const double start = Now_Ms();
    Make_Shadow_Mesh(nullptr, 0, &slot, 0);
    const double ms = Now_Ms() - start;
    std::printf("%-26s %7zu triangles  %9.1f ms  %8u faces out\n", name, s.indices.size() / 3, ms,
                slot ? slot->data().face_count() : 0u);
}

} // namespace

int main()
{
    Dx_Device.Device = std::make_unique<host::gfx::recording_device>(host::gfx::present_params{}, false);
    const int sizes[][2] = {{100, 50}, {200, 100}, {275, 200}};
    for (const auto& size : sizes) {
        Shape torus = Torus(size[0], size[1]);
        Run("torus, grid order", torus);
        Shuffle_Triangles(torus);
        Run("torus, shuffled", torus);
    }
    Run("separate triangles", Separate(21845));
    Free_Model(0);
    Dx_Device.Device.reset();
    return 0;
}
