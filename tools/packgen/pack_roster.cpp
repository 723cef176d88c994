// The default roster: for every character its motion pack, model and shadow welds in the base folder and
// in the colour folders "_A", "_A2" and "_A3" (colour 0 with the alternate switch), each folder with
// its own materials. Files are scrambled with the keys the game's readers use.
#include "tools/packgen/packgen.h"
#include "tools/packgen/pack_roster.h"

#include "content/content.h"
#include "models/models.h"
#include "movedata/movedata.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>
#include <vector>

namespace packgen {
namespace {

using namespace roster;

std::string Scramble(const std::string& text, const Scramble_Keys& keys)
{
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    Xor_Passes(bytes.data(), static_cast<std::int32_t>(bytes.size()), keys);
    return std::string(bytes.begin(), bytes.end());
}

// Material record numbers in file order: diffuse, emissive, ambient, specular (r g b a each), power.
std::string Material_Line(Vec3 color, bool glow)
{
    const float e = glow ? 0.55f : 0.04f;
    const float values[17] = {color.x, color.y, color.z, 1,
                              color.x * e, color.y * e, color.z * e, 1,
                              color.x * 0.6f, color.y * 0.6f, color.z * 0.6f, 1,
                              0.3f, 0.3f, 0.3f, 1, 20};
    std::string line;
    for (float v : values) line += Num(v, 3) + " ";
    line.back() = '\n';
    return line;
}

std::string Model_Text(const Figure& f, const std::array<Vec3, Bone_Count>& joints, const Mesh& mesh, int variant)
{
    std::string verts, tris, mats;
    int vertex_total = 0, triangle_total = 0;
    for (int r = 0; r < f.material_count; ++r) {
        const int vertex_start = vertex_total, face_start = triangle_total;
        for (const Vertex& v : mesh.vertices[r]) {
            // Four packed bone numbers, low byte first; only the first carries weight here.
            verts += Num(v.pos.x, 1) + " " + Num(v.pos.y, 1) + " " + Num(v.pos.z, 1) + " 1 0 " + std::to_string(v.bone) +
                     " " + Num(v.normal.x, 3) + " " + Num(v.normal.y, 3) + " " + Num(v.normal.z, 3) + " " +
                     Num(v.u, 3) + " " + Num(v.v, 3) + "\n";
        }
        for (const auto& t : mesh.triangles[r])
            tris += std::to_string(t[0] + vertex_start) + " " + std::to_string(t[1] + vertex_start) + " " +
                    std::to_string(t[2] + vertex_start) + "\n";
        vertex_total += static_cast<int>(mesh.vertices[r].size());
        triangle_total += static_cast<int>(mesh.triangles[r].size());
        mats += Material_Line(Role_Color(f, r, variant), r == Glow);
        mats += "0\n" + std::to_string(vertex_start) + " " + std::to_string(vertex_total - vertex_start) + " " +
                std::to_string(face_start) + " " + std::to_string(triangle_total - face_start) + "\n";
    }
    std::string text = std::to_string(f.char_no) + "\n" + std::to_string(vertex_total) + "\n" + verts +
                       std::to_string(triangle_total) + "\n" + tris + std::to_string(f.material_count) + "\n" + mats;
    // Pivots in the file's convention: x and z negated.
    for (int b = 0; b < Bone_Count; ++b)
        text += std::to_string(b) + " " + Num(-joints[b].x, 2) + " " + Num(joints[b].y, 2) + " " + Num(-joints[b].z, 2) + "\n";
    return text;
}

// One weld id per vertex: vertices of the same bone at the same place share the id of the first.
std::string Weld_Text(const Figure& f, const Mesh& mesh)
{
    std::map<std::tuple<int, long, long, long>, int> first;
    std::string text;
    int index = 0;
    for (int r = 0; r < f.material_count; ++r)
        for (const Vertex& v : mesh.vertices[r]) {
            const auto key = std::make_tuple(v.bone, std::lround(v.pos.x * 10), std::lround(v.pos.y * 10),
                                             std::lround(v.pos.z * 10));
            const auto found = first.emplace(key, index).first;
            text += std::to_string(found->second) + "\n";
            ++index;
        }
    return text;
}

} // namespace

void write_roster()
{
    Init_Attack_Data();
    static const char* const Folder_Suffix[4] = {"", "_A", "_A2", "_A3"};
    for (int c = 0; c < Char_Count; ++c) {
        const Figure figure = Make_Figure(c);
        const std::array<Vec3, Bone_Count> joints = Rest_Joints(figure);
        const Mesh mesh = Build_Mesh(figure, joints);
        const std::string welds = Scramble(Weld_Text(figure, mesh), Msd_Keys);
        for (int v = 0; v < 4; ++v) {
            const std::string folder = "Obj_Data_B/Obj_" + std::to_string(c) + Folder_Suffix[v];
            const std::string model_name = "Obj_Data_B\\Obj_" + std::to_string(c) + Folder_Suffix[v] + "\\Char";
            std::string pack;
            for (int a = 0; a < Motion_Count; ++a) {
                const std::string motion = Motion_Text(figure, a, model_name);
                pack += motion.empty() ? std::string("0\n") : std::string(Action_Name_Table[a]) + "\n" + motion;
            }
            write_file(folder + "/Motion.mot", Scramble(pack, Motion_Keys));
            write_file(folder + "/Char.mbd", Scramble(Model_Text(figure, joints, mesh, v), Model_Keys));
            write_file(folder + "/Char.msd", welds);
        }
    }
}

} // namespace packgen
