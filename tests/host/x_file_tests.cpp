/*
 * Checks the reader that turns an X file into one merged mesh with a list of materials. A fixture
 * is read as text and again after a small converter has rewritten it in binary with 32-bit and
 * 64-bit floats, and one shared check holds all three results to the same values. Short inline
 * files then cover normals, frames and material lists. The remaining tests feed damaged data,
 * which must be refused with an error or give a mesh that is still consistent.
 */
#include "host/x_file.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

using bytes = std::vector<std::uint8_t>;
namespace fvf = host::gfx::fvf;

// A file that cannot be opened gives an empty vector, not an error, so an empty result has to be
// checked for by the caller.
bytes read_fixture(const char* name)
{
    std::ifstream in(std::string(ZORTEKA_SOURCE_DIR) + "/tests/fixtures/" + name, std::ios::binary);
    return bytes(std::istreambuf_iterator<char>(in), {});
}

bytes text(std::string_view s) { return bytes(s.begin(), s.end()); }

// --- a text-to-binary converter, so the binary form of a fixture need not be committed

void put16(bytes& b, unsigned v) { b.push_back(std::uint8_t(v)); b.push_back(std::uint8_t(v >> 8)); }
// Low half first, and put16 writes its low byte first, so the result is little-endian whatever the
// host: 0x12345678 becomes 78 56 34 12.
void put32(bytes& b, std::uint32_t v) { put16(b, v & 0xFFFF); put16(b, v >> 16); }

// Runs of numbers become integer or float lists, as binary writers store them.
bytes to_binary(const bytes& txt, bool doubles)
{
    // Walks the text once. Names, strings and braces are written as soon as they are met, while
    // numbers collect in a run that is written as one list when something else follows. The input
    // must start with the 16-byte text header and have its strings closed.
    bytes out;
    const std::string header = doubles ? "xof 0303bin 0064" : "xof 0303bin 0032";
    out.insert(out.end(), header.begin(), header.end());
    std::vector<std::string> run;
    bool run_floats = false;
    // A list stores its length before its values, so nothing can be written until the run is
    // complete. Each branch that writes another token calls this first, or the numbers would land
    // behind it. On an empty run it does nothing.
    auto flush = [&] {
        if (run.empty())
            return;
        put16(out, run_floats ? 7 : 6);
        put32(out, std::uint32_t(run.size()));
        for (const auto& n : run) {
            if (!run_floats) {
                put32(out, std::uint32_t(std::stoul(n)));
            } else if (doubles) {
                const double d = std::stod(n);
                std::uint64_t u;
                std::memcpy(&u, &d, 8);
                // The low word goes first, as in a little-endian double: 1.0 is written as 0 and
                // then 0x3FF00000.
                put32(out, std::uint32_t(u));
                put32(out, std::uint32_t(u >> 32));
            } else {
                const float f = std::stof(n);
                std::uint32_t u;
                std::memcpy(&u, &f, 4);
                put32(out, u);
            }
        }
        run.clear();
    };
    // Drops the text header, as the binary one is already written.
    const std::string s(txt.begin() + 16, txt.end());
    for (std::size_t i = 0; i < s.size();) {
        const char c = s[i];
        // Separators have no counterpart in the output and do not end a run: "0;1;0;, 1;0;0;"
        // becomes a single list of six numbers. The reader therefore cannot count on one list per
        // field.
        if (std::isspace(static_cast<unsigned char>(c)) || c == ',' || c == ';') {
            ++i;
        } else if (c == '/' && s[i + 1] == '/') {
            // Stops on the newline, which the branch above then skips. For a comment on the last
            // line find gives npos, and the loop ends.
            i = s.find('\n', i);
        } else if (c == '{' || c == '}') {
            flush();
            put16(out, c == '{' ? 0x0A : 0x0B);
            ++i;
        } else if (c == '"') {
            flush();
            const std::size_t end = s.find('"', i + 1);
            put16(out, 2);
            put32(out, std::uint32_t(end - i - 1));
            // The text between the quotes is copied as it stands, so a doubled backslash stays
            // doubled, just as the shared check expects from the text form.
            out.insert(out.end(), s.begin() + std::ptrdiff_t(i) + 1, s.begin() + std::ptrdiff_t(end));
            put16(out, 0x14);
            i = end + 1;
        } else {
            std::size_t end = i;
            while (end < s.size() && !std::isspace(static_cast<unsigned char>(s[end])) &&
                   !std::strchr(",;{}\"", s[end]))
                ++end;
            const std::string word = s.substr(i, end - i);
            i = end;
            // The first character decides, so a name in the fixture must not begin with a digit or
            // a minus.
            const bool numeric = std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '-';
            if (!numeric) {
                flush();
                put16(out, 1);
                put32(out, std::uint32_t(word.size()));
                out.insert(out.end(), word.begin(), word.end());
                continue;
            }
            // Only a point makes a number a float: 1.0 goes into a float list, 1 into an integer
            // list. One list holds one kind, so a change of kind ends the run.
            const bool is_float = word.find('.') != std::string::npos;
            if (!run.empty() && is_float != run_floats)
                flush();
            run_floats = is_float;
            run.push_back(word);
        }
    }
    // Writes the numbers of a text that ends without a closing brace.
    flush();
    return out;
}

// Reads three floats at a byte offset inside vertex v, which must be below vertex_count(). With a
// stride of 20, vertex 4 starts at byte 80. The copy avoids reading floats through a pointer into
// raw bytes.
host::vec3 vec3_at(const host::mesh_data& m, std::uint32_t v, int offset)
{
    host::vec3 r;
    std::memcpy(&r, &m.vertices[std::size_t(v) * std::size_t(m.stride()) + std::size_t(offset)], 12);
    return r;
}

void expect_vec3(host::vec3 got, host::vec3 want)
{
    EXPECT_NEAR(got.x, want.x, 1e-5f);
    EXPECT_NEAR(got.y, want.y, 1e-5f);
    EXPECT_NEAR(got.z, want.z, 1e-5f);
}

void check_two_materials(const host::x_mesh& x)
{
    // A failed assertion leaves only this helper, and it keeps the lines below from indexing a
    // list that is too short.
    ASSERT_EQ(x.materials.size(), 2u);
    // The list's order: the referenced material first, then the inline one.
    EXPECT_EQ(x.materials[0].name, "Stone");
    // Four backslashes in the source are two in the string: the reader keeps the file's doubled
    // backslash and does not unescape it.
    EXPECT_EQ(x.materials[0].texture_file, "X_Data\\\\stone.png");
    EXPECT_FLOAT_EQ(x.materials[0].material.diffuse.r, 0.8f);
    EXPECT_FLOAT_EQ(x.materials[0].material.power, 12.0f);
    EXPECT_FLOAT_EQ(x.materials[0].material.specular.g, 0.2f);
    EXPECT_FLOAT_EQ(x.materials[0].material.emissive.r, 0.1f);
    EXPECT_EQ(x.materials[1].name, "Grass");
    EXPECT_EQ(x.materials[1].texture_file, "Gra\\\\grass.bmp");
    EXPECT_FLOAT_EQ(x.materials[1].material.diffuse.a, 0.5f);
    for (const auto& m : x.materials) {
        // An X material has no ambient colour, so the reader must leave it zero and not copy the
        // diffuse one.
        EXPECT_EQ(m.material.ambient.r, 0.0f);
        EXPECT_EQ(m.material.ambient.a, 0.0f);
    }

    const host::mesh_data& d = x.mesh;
    EXPECT_EQ(d.fvf, fvf::xyz | fvf::tex1);
    EXPECT_EQ(d.vertex_count(), 6u);
    // The quad is split into a fan around its first corner.
    const std::vector<std::uint32_t> indices = {0, 1, 2, 3, 2, 4, 3, 4, 5, 0, 2, 3};
    EXPECT_EQ(d.indices, indices);
    // There is one entry per triangle, not per face, so the two halves of the quad both carry its
    // material 0.
    EXPECT_EQ(d.attributes, (std::vector<std::uint32_t>{1, 0, 0, 1}));
    // Scaled by the inner frame, then moved up by the outer one.
    expect_vec3(vec3_at(d, 4, 0), {6, 5, 2});
    expect_vec3(vec3_at(d, 0, 0), {-2, 5, -2});
    float uv[2];
    // The texture coordinates follow the 12 bytes of position.
    std::memcpy(uv, &d.vertices[4 * std::size_t(d.stride()) + 12], 8);
    EXPECT_EQ(uv[0], 2.0f);
    EXPECT_EQ(uv[1], 1.0f);
}

TEST(XFile, TwoMaterialFixtureKeepsMaterialOrderAndNames)
{
    const bytes file = read_fixture("two_materials.x");
    ASSERT_FALSE(file.empty());
    std::string error;
    const auto x = host::parse_x(file, &error);
    ASSERT_TRUE(x.has_value()) << error;
    check_two_materials(*x);
}

TEST(XFile, BinaryFormsReadLikeText)
{
    const bytes file = read_fixture("two_materials.x");
    // The same fixture goes through both float widths, so any difference from the text result
    // comes from the binary reading.
    for (bool doubles : {false, true}) {
        std::string error;
        const auto x = host::parse_x(to_binary(file, doubles), &error);
        ASSERT_TRUE(x.has_value()) << error;
        check_two_materials(*x);
    }
}

TEST(XFile, StoredNormalsSplitVerticesAndAreKept)
{
    // Two faces meeting at a crease, each with its own normal: the two shared vertices are
    // duplicated so each face keeps its normal.
    const auto x = host::parse_x(text(R"(xof 0303txt 0032
Mesh {
  4; 0;0;0;, 0;1;0;, 1;0;0;, 0;0;1;;
  2; 3; 0,1,2;, 3; 1,0,3;;
  MeshNormals { 2; 0;0;-1;, -1;0;0;; 2; 3; 0,0,0;, 3; 1,1,1;; }
  MeshTextureCoords { 4; 0;0;, 0;1;, 1;0;, 1;1;; }
  MeshMaterialList { 1; 1; 0;; Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; } }
}
)"));
    ASSERT_TRUE(x.has_value());
    const host::mesh_data& d = x->mesh;
    // Position 0x002, normal 0x010 and one set of texture coordinates 0x100. The normal thus lies
    // 12 bytes into the vertex, the offset used below.
    EXPECT_EQ(d.fvf, 0x112u);
    ASSERT_EQ(d.vertex_count(), 6u);
    // The second face is 1, 0, 3 with the other normal. Vertices 1 and 0 are already taken with
    // the first normal, so they get copies numbered 4 and 5, while 3 is used once and keeps its
    // number.
    EXPECT_EQ(d.indices, (std::vector<std::uint32_t>{0, 1, 2, 4, 5, 3}));
    expect_vec3(vec3_at(d, 0, 12), {0, 0, -1});
    expect_vec3(vec3_at(d, 4, 12), {-1, 0, 0});
    expect_vec3(vec3_at(d, 4, 0), {0, 1, 0});
    expect_vec3(vec3_at(d, 5, 0), {0, 0, 0});
    EXPECT_EQ(x->materials.size(), 1u);
    // A material without a name in the file has an empty one here.
    EXPECT_TRUE(x->materials[0].name.empty());
}

TEST(XFile, MeshesOfAllFramesAreMergedWithTheirMaterials)
{
    const auto x = host::parse_x(text(R"(xof 0303txt 0032
template Unused { <11111111-2222-3333-4444-555555555555> DWORD x; }
Frame A {
  Mesh One { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3; 0,1,2;; }
  Frame B {
    FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 10,0,0,1;; }
    Mesh Two {
      3; 0;0;0;, 1;0;0;, 0;1;0;; 2; 3; 0,1,2;, 3; 0,2,1;;
      MeshMaterialList { 2; 1; 1;;
        Material Red { 1;0;0;1;; 0; 0;0;0;; 0;0;0;; }
        Material Blue { 0;0;1;1;; 0; 0;0;0;; 0;0;0;; } }
    }
  }
}
)"));
    ASSERT_TRUE(x.has_value());
    ASSERT_EQ(x->materials.size(), 3u);
    // A mesh without a list gets one plain material; a short face list repeats its last entry.
    EXPECT_EQ(x->materials[0].material.diffuse.g, 1.0f);
    EXPECT_EQ(x->materials[1].name, "Red");
    EXPECT_EQ(x->materials[2].name, "Blue");
    // Mesh One has the plain material 0, so the list of mesh Two starts at 1 and its entry 1
    // becomes 2. That list has one entry for two faces, so the second triangle repeats it.
    EXPECT_EQ(x->mesh.attributes, (std::vector<std::uint32_t>{0, 2, 2}));
    EXPECT_EQ(x->mesh.vertex_count(), 6u);
    // Vertex 4 is the second vertex of mesh Two, because mesh One takes 0 to 2. Its x of 1 is
    // moved by the 10 in the matrix of frame B.
    expect_vec3(vec3_at(x->mesh, 4, 0), {11, 0, 0});
    // The first index of mesh Two is 0 in the file and is raised by the three vertices before it.
    EXPECT_EQ(x->mesh.indices[3], 3u);
}

TEST(XFile, AListOfNoMaterialsGivesThePlainWhiteMaterial)
{
    const std::string empty_list = "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3; 0,1,2;; MeshMaterialList { 0; 0; } }\n";
    const std::string red_list = "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3; 0,1,2;;\n"
                                 "  MeshMaterialList { 1; 1; 0;; Material Red { 1;0;0;1;; 0; 0;0;0;; 0;0;0;; } } }\n";
    // An empty list still takes a place in the merged materials. The mixed cases check this from
    // both sides: if the plain material were left out, the attributes of one mesh would point at
    // the other's material.
    const struct {
        const char* name;
        std::string meshes;
        std::vector<std::string> materials; // "" for the plain white one
        std::vector<std::uint32_t> attributes;
    } cases[] = {
        {"alone", empty_list, {""}, {0}},
        {"before a mesh with a list", empty_list + red_list, {"", "Red"}, {0, 1}},
        {"after a mesh with a list", red_list + empty_list, {"Red", ""}, {0, 1}},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto x = host::parse_x(text("xof 0303txt 0032\n" + c.meshes), &error);
        ASSERT_TRUE(x.has_value()) << c.name << ": " << error;
        EXPECT_EQ(x->mesh.attributes, c.attributes) << c.name;
        ASSERT_EQ(x->materials.size(), c.materials.size()) << c.name;
        for (std::size_t i = 0; i < c.materials.size(); ++i) {
            const host::mesh_material& m = x->materials[i];
            EXPECT_EQ(m.name, c.materials[i]) << c.name;
            if (c.materials[i].empty()) {
                EXPECT_EQ(m.material.diffuse.r, 1.0f) << c.name;
                EXPECT_EQ(m.material.diffuse.g, 1.0f) << c.name;
                EXPECT_EQ(m.material.diffuse.b, 1.0f) << c.name;
                EXPECT_EQ(m.material.diffuse.a, 1.0f) << c.name;
            }
        }
    }
}

TEST(XFile, DamagedXDataIsRefused)
{
    const std::string good = R"(xof 0303txt 0032
Material M { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; }
Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3; 0,1,2;;
  MeshMaterialList { 1; 1; 0;; { M } } }
)";
    // The undamaged text must be accepted first, otherwise the refusals below would prove nothing
    // about the edits.
    ASSERT_TRUE(host::parse_x(text(good)).has_value());
    // Changes the first occurrence only. The searched text must occur in the good file, since
    // replace throws when find comes back with npos.
    auto edit = [&](std::string_view from, std::string_view to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return text(s);
    };
    std::string deep = "xof 0303txt 0032\n";
    for (int i = 0; i < 200; ++i)
        deep += "Frame {";
    const struct {
        const char* name;
        bytes data;
    } cases[] = {
        {"empty", {}},
        {"not X", text("hello world, this is not a mesh")},
        {"compressed", text("xof 0303tzip0032\x01\x02\x03\x04")},
        {"unknown kind", edit("txt ", "xml ")},
        {"no mesh", text("xof 0303txt 0032\nMaterial M { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; }\n")},
        {"cut in the vertices", text(good.substr(0, good.find("1;0;0")))},
        {"cut before the end", text(good.substr(0, good.size() - 3))},
        {"index out of range", edit("0,1,2", "0,1,3")},
        {"face of two corners", edit("1; 3; 0,1,2", "1; 2; 0,1")},
        {"huge vertex count", edit("3; 0;0;0;", "4000000000; 0;0;0;")},
        {"negative count", edit("3; 0;0;0;", "-3; 0;0;0;")},
        {"not a number", edit("1;0;0;,", "1;zero;0;,")},
        {"material out of range", edit("1; 1; 0;;", "1; 1; 1;;")},
        {"missing reference", edit("{ M }", "{ N }")},
        {"fewer materials than counted", edit("1; 1; 0;;", "2; 1; 0;;")},
        {"unclosed string", text("xof 0303txt 0032\nMaterial M { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; "
                                 "TextureFilename { \"a.png; } }")},
        {"frames nested too deeply", text(deep)},
        {"binary list past the end", [] {
             // The list claims a million floats but only four bytes follow, so the count has to be
             // checked against the data that is left before anything is read or reserved.
             bytes b = text("xof 0303bin 0032");
             put16(b, 1); put32(b, 4); for (char c : std::string("Mesh")) b.push_back(std::uint8_t(c));
             put16(b, 0x0A); put16(b, 7); put32(b, 1000000); put32(b, 0);
             return b;
         }()},
        {"binary name past the end", [] {
             bytes b = text("xof 0303bin 0032");
             // A length this close to the top of 32 bits would wrap if added to a position in
             // 32-bit arithmetic, and could then slip past a check against the end.
             put16(b, 1); put32(b, 0xFFFFFFF0);
             return b;
         }()},
        {"binary unknown token", [] {
             bytes b = text("xof 0303bin 0032");
             // A token the reader does not know has to be an error, as nothing tells how many
             // bytes to skip.
             put16(b, 0x99);
             return b;
         }()},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(host::parse_x(c.data, &error).has_value()) << c.name;
        // A refusal must also say why, so an empty error text fails too.
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

// A NUL byte is an ordinary character of a word: inside a skipped block, a reference or a template
// it must neither end the data nor stop the reader from moving on. Each parse runs in a child
// process with an alarm, so a reader that never returns fails the test instead of hanging it.
TEST(XFile, NulBytesInTextDataAreReadPast)
{
    // In this style the child starts the test program afresh and runs up to the statement, instead
    // of going on from a plain fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The mesh is left open on purpose, so a case can add a material list before it closes the
    // brace.
    const std::string mesh = "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3; 0,1,2;;\n";
    const std::string material = "Material M { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; }\n";
    // The first text is built with its length, 23, because its NUL would otherwise end the string
    // early. It holds no mesh, so being refused is the right result there; in the other two the
    // NUL sits beside a valid mesh that must still be read.
    const struct {
        const char* name;
        std::string data;
        int exit_code; // 0 refused, 1 read with the material named M, 2 read otherwise
    } cases[] = {
        {"a skipped block", std::string("xof 0303txt 0032\nX {\0}\n", 23), 0},
        {"a reference", "xof 0303txt 0032\n" + material + mesh + "MeshMaterialList { 1; 1; 0;; { M " +
                            std::string(1, '\0') + " } } }\n", 1},
        {"a template", "xof 0303txt 0032\ntemplate T { <11111111-2222-3333-4444-555555555555> " +
                           std::string(1, '\0') + " DWORD x; }\n" + mesh + "}\n", 2},
    };
    for (const auto& c : cases) {
        const bytes data(c.data.begin(), c.data.end());
        // An alarm kills the child with a signal, which is not an exit with a code, so a hang
        // fails the check just as a crash does.
        EXPECT_EXIT(
            {
                alarm(20);
                const auto x = host::parse_x(data);
                std::_Exit(!x ? 0 : !x->materials.empty() && x->materials[0].name == "M" ? 1 : 2);
            },
            testing::ExitedWithCode(c.exit_code), "")
            << c.name;
    }
}

TEST(XFile, NoDamageCrashesTheReader)
{
    const bytes txt = read_fixture("two_materials.x");
    for (const bytes& file : {txt, to_binary(txt, false)}) {
        // Cuts the file at every length from 0 up to one byte short. The result does not matter,
        // only that the reader returns.
        for (std::size_t n = 0; n < file.size(); ++n)
            (void)host::parse_x(std::span(file).first(n));
        // Starts after the 16-byte header, so that the damage reaches the reader of the contents
        // and is not turned away at the first check.
        for (std::size_t i = 16; i < file.size(); ++i)
            for (std::uint8_t flip : {0x01, 0x10, 0x80, 0xFF}) {
                bytes b = file;
                // Three of the masks flip one bit and the last flips all eight. On the digit '0'
                // the first gives '1', a different but valid number, and the second gives a space,
                // so the damage alters values as well as structure.
                b[i] ^= flip;
                const auto x = host::parse_x(b);
                // Damage may leave a readable file, for example with another digit in a
                // coordinate. What comes out must then hold together: a valid mesh, and a material
                // for each triangle's attribute.
                if (x) {
                    EXPECT_TRUE(x->mesh.valid());
                    for (std::uint32_t a : x->mesh.attributes)
                        EXPECT_LT(a, x->materials.size());
                }
            }
    }
}

} // namespace
