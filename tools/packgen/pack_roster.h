// Inside the roster writer: the shared rig, the look of each character, its mesh and its motions.
#pragma once

#include "tools/packgen/vector.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace packgen::roster {

// One skeleton for every character, so that blends, grabs and held poses can pose one character with
// another's motions. Parents come before children. Bones 0 to 16 are the body points the hit tests
// use (17 with the tail of character 15); 21 to 28 are the hair, cloth and ornament bones that the
// swing simulation drives for some characters; 22 sits at the tip of what the rear hand holds.
enum Bone : int {
    Hips, Chest, Head, Arm_L, Arm_R, Fore_L, Fore_R, Hand_L, Hand_R, Neck, Waist,
    Thigh_L, Thigh_R, Shin_L, Shin_R, Foot_L, Foot_R, Tail, Tail_Tip, Toe_L, Toe_R,
    Hair_Back, Held_Tip, Cape, Hair_Front, Hip_Tassel, Crown, Scarf, Pendant,
    Bone_Count
};
// L is the lead side (toward the opponent in the stance), R the rear side.
extern const int Bone_Parent[Bone_Count];
extern const char* const Bone_Name[Bone_Count];

using Vec3 = packgen::vec3;

// Material roles in slot order; a character has the first Material_Count of them, and a part whose
// role lies beyond that count takes its fallback role.
enum Role : int {
    Skin, Top, Bottom, Hair, Shoes, Gloves, Accent, Eyes, Trim, Weapon, Cloth, Headwear, Glow, Tail_Fur,
    Jewel, Cuffs, Role_Count
};

enum class Hair_Style { bald, short_crop, spiky, bob, long_hair, ponytail, mohawk };
enum class Hat_Style { none, cap, cone, horns, band, tall };
enum class Held_Item { none, sword, staff, blade, streamer, flail };
enum class Stance { boxer, kicker, brawler, upright, beast, weapon, floating };

// Everything that tells one character from another. Lengths are world units at scale 1.
struct Figure {
    int char_no;
    float height;         // floor to the top of the head
    float leg;            // floor to the hip joints
    float head;           // head height
    float shoulder_w;     // shoulder to shoulder
    float hip_w;          // hip joint to hip joint
    float upper_arm, fore_arm;
    float girth;          // thickness factor of torso and limbs
    float belly;          // extra torso depth
    float fist;           // hand size factor
    float model_scale;    // 0.2 for the growing character, whose root carries scale 5
    Hair_Style hair;
    Hat_Style hat;
    Held_Item held;
    Stance stance;
    bool cape, scarf, tail, skirt, pads, pendant, tassel, aura, floating;
    int material_count;
    float hue;            // base hue of the outfit, 0..1
    float hair_hue, skin_tone;
};

Figure Make_Figure(int char_no);

// Rest-pose joint positions in model space (y up, the model faces -z), per bone: the pivot.
std::array<Vec3, Bone_Count> Rest_Joints(const Figure& f);

// ---- Mesh ----

struct Vertex {
    Vec3 pos;
    Vec3 normal;
    float u, v;
    int bone;
};

struct Mesh {
    // Per material role: vertices and triangles (indices into that role's vertices).
    std::vector<Vertex> vertices[Role_Count];
    std::vector<std::array<int, 3>> triangles[Role_Count];
};

Mesh Build_Mesh(const Figure& f, const std::array<Vec3, Bone_Count>& joints);

// Colour of a role in a colour variant (0 base, 1 "_A", 2 "_A2", 3 "_A3"), r g b in 0..1.
Vec3 Role_Color(const Figure& f, int role, int variant);

// ---- Motions ----

// The text of one motion record (bone count, key count, bones with keys, model name), or an empty
// string for an action the character has no motion for.
std::string Motion_Text(const Figure& f, int action, const std::string& model_name);
bool Has_Motion(int char_no, int action);
int Key_Count(int char_no, int action);

// Deterministic text of a number: at most `decimals` decimals, trailing zeros dropped, no "-0".
std::string Num(float value, int decimals);

} // namespace packgen::roster
