// The look of each character: proportions, outfit, silhouette items and colours, and the rest-pose rig.
#include "tools/packgen/pack_roster.h"

#include <algorithm>
#include <cmath>

namespace packgen::roster {

const int Bone_Parent[Bone_Count] = {
    -1, Hips, Chest, Chest, Chest, Arm_L, Arm_R, Fore_L, Fore_R, Chest, Hips,
    Hips, Hips, Thigh_L, Thigh_R, Shin_L, Shin_R, Hips, Tail, Foot_L, Foot_R,
    Head, Hand_R, Chest, Head, Hips, Head, Neck, Chest,
};

const char* const Bone_Name[Bone_Count] = {
    "Hips", "Chest", "Head", "Arm_L", "Arm_R", "Fore_L", "Fore_R", "Hand_L", "Hand_R", "Neck", "Waist",
    "Thigh_L", "Thigh_R", "Shin_L", "Shin_R", "Foot_L", "Foot_R", "Tail", "Tail_Tip", "Toe_L", "Toe_R",
    "Hair_Back", "Held_Tip", "Cape", "Hair_Front", "Hip_Tassel", "Crown", "Scarf", "Pendant",
};

namespace {

// A small deterministic generator, one stream per character.
struct Dice {
    std::uint32_t state;
    explicit Dice(int seed) : state(0x9E3779B9u ^ static_cast<std::uint32_t>(seed * 2654435761u)) { next(); }
    std::uint32_t next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    float uniform(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(next() % 10000) / 9999.0f; }
    int pick(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
};

bool Is_One_Of(int c, std::initializer_list<int> list)
{
    return std::find(list.begin(), list.end(), c) != list.end();
}

// The highest point of any figure at rest, hats included: the palette editor's view, which shows 1,345
// units above the feet, keeps a margin above it, and so does the fight camera at the opening distance.
constexpr float Tallest_Top = 1270.0f;

} // namespace

Figure Make_Figure(int c)
{
    Dice d(c + 11);
    Figure f{};
    f.char_no = c;
    // Five body plans spread over the roster, then per-character variation inside each.
    const int plan = (c * 7 + 3) % 5;
    // Sized for the fight camera and the palette editor's view, which shows 1,345 units above the feet.
    static const float plan_height[5] = {1080, 1160, 1000, 1220, 1120};
    static const float plan_girth[5] = {1.0f, 1.25f, 0.85f, 1.45f, 0.95f};
    static const float plan_leg[5] = {0.49f, 0.47f, 0.52f, 0.46f, 0.51f};
    f.height = plan_height[plan] + d.uniform(-45, 45);
    f.leg = f.height * (plan_leg[plan] + d.uniform(-0.015f, 0.015f));
    f.head = f.height * d.uniform(0.115f, 0.15f);
    f.girth = plan_girth[plan] * d.uniform(0.92f, 1.08f);
    f.shoulder_w = f.height * d.uniform(0.21f, 0.25f) * (0.85f + 0.15f * f.girth);
    f.hip_w = f.height * d.uniform(0.10f, 0.125f) * (0.9f + 0.1f * f.girth);
    f.upper_arm = f.height * d.uniform(0.165f, 0.185f);
    f.fore_arm = f.height * d.uniform(0.145f, 0.165f);
    f.belly = plan == 3 ? d.uniform(0.2f, 0.45f) : d.uniform(0.0f, 0.1f);
    f.fist = d.uniform(0.9f, 1.25f) * (plan == 3 ? 1.25f : 1.0f);
    f.model_scale = c == 16 ? 0.2f : 1.0f;

    static const Hair_Style hair_pool[] = {Hair_Style::short_crop, Hair_Style::spiky, Hair_Style::bob,
                                           Hair_Style::long_hair, Hair_Style::mohawk, Hair_Style::bald,
                                           Hair_Style::spiky, Hair_Style::short_crop};
    f.hair = hair_pool[(c * 5 + d.pick(3)) % 8];
    static const Hat_Style hat_pool[] = {Hat_Style::none, Hat_Style::none, Hat_Style::cap, Hat_Style::band,
                                         Hat_Style::horns, Hat_Style::cone, Hat_Style::tall, Hat_Style::none};
    f.hat = hat_pool[(c * 3 + d.pick(2)) % 8];
    static const Stance stance_pool[] = {Stance::boxer, Stance::kicker, Stance::brawler, Stance::upright,
                                         Stance::beast};
    f.stance = stance_pool[(c * 2 + plan) % 5];
    f.pads = d.pick(3) == 0;
    f.skirt = d.pick(4) == 0;
    f.pendant = false;
    f.tassel = false;

    // What the swing simulation, the held-item tip and the body points need of single characters.
    if (Is_One_Of(c, {6, 12, 20, 32, 37, 42})) f.hair = Hair_Style::ponytail;
    if (c == 10) f.held = Held_Item::sword;
    if (c == 22) f.held = Held_Item::staff;
    if (c == 33) f.held = Held_Item::blade;
    if (Is_One_Of(c, {3, 8, 34})) f.held = Held_Item::streamer;
    if (Is_One_Of(c, {14, 42})) f.held = Held_Item::flail;
    if (f.held == Held_Item::sword || f.held == Held_Item::staff || f.held == Held_Item::blade)
        f.stance = Stance::weapon;
    f.cape = Is_One_Of(c, {8, 10, 33, 36});
    f.tassel = c == 36;
    f.scarf = Is_One_Of(c, {19, 25, 30});
    f.pendant = f.scarf;
    f.tail = c == 15 || c == 29 || c == 41;
    f.aura = c == 30;
    f.floating = c == 43;
    if (f.floating) f.stance = Stance::floating;
    if (c == 35) {
        f.stance = Stance::upright;
        f.hat = Hat_Style::none;
    }
    if (c == 16) f.hat = Hat_Style::horns;

    f.material_count = 8 + d.pick(5);
    if (f.held == Held_Item::sword || f.held == Held_Item::staff || f.held == Held_Item::blade)
        f.material_count = std::max(f.material_count, 10);
    if (f.cape || f.scarf) f.material_count = std::max(f.material_count, 11);
    if (Is_One_Of(c, {28, 40})) f.material_count = std::max(f.material_count, 11);
    if (c == 30) f.material_count = std::max(f.material_count, 13);
    if (c == 36) f.material_count = 16;

    // Whatever rises above the crown (a tall hat, horns, a crest of hair) counts toward the height
    // limit: a figure that would stand too tall is scaled down whole, so its build stays its own.
    float crest = 0.25f;
    if (f.hat == Hat_Style::cone || f.hat == Hat_Style::tall) crest = 0.95f;
    if (f.hat == Hat_Style::horns) crest = 0.6f;
    const float top = f.height + crest * f.head;
    if (top > Tallest_Top) {
        const float k = Tallest_Top / top;
        for (float* length : {&f.height, &f.leg, &f.head, &f.shoulder_w, &f.hip_w, &f.upper_arm, &f.fore_arm})
            *length *= k;
    }

    f.hue = std::fmod(static_cast<float>(c) * 0.618034f + 0.05f, 1.0f);
    f.hair_hue = std::fmod(static_cast<float>(c) * 0.381966f + 0.6f, 1.0f);
    f.skin_tone = d.uniform(0.0f, 1.0f);
    return f;
}

std::array<Vec3, Bone_Count> Rest_Joints(const Figure& f)
{
    const float H = f.height, s = f.model_scale;
    const float shoulder_y = H - f.head - 0.05f * H;
    const float ankle_y = 0.045f * H;
    const float knee_y = ankle_y + (f.leg - ankle_y) * 0.5f;
    const float hand_y = shoulder_y - f.upper_arm - f.fore_arm;
    const float sx = f.shoulder_w * 0.5f, hx = f.hip_w * 0.5f;
    float item = 0.07f * H;
    switch (f.held) {
    case Held_Item::sword: item = 0.45f * H; break;
    case Held_Item::staff: item = 0.55f * H; break;
    case Held_Item::blade: item = 0.38f * H; break;
    case Held_Item::streamer: item = 0.2f * H; break;
    case Held_Item::flail: item = 0.26f * H; break;
    case Held_Item::none: break;
    }
    std::array<Vec3, Bone_Count> j{};
    j[Hips] = {0, f.leg + 0.03f * H, 0};
    j[Chest] = {0, f.leg + 0.15f * H, 0};
    j[Head] = {0, H - f.head, 0};
    j[Arm_L] = {sx, shoulder_y, 0};
    j[Arm_R] = {-sx, shoulder_y, 0};
    j[Fore_L] = {sx, shoulder_y - f.upper_arm, 0};
    j[Fore_R] = {-sx, shoulder_y - f.upper_arm, 0};
    j[Hand_L] = {sx, hand_y, 0};
    j[Hand_R] = {-sx, hand_y, 0};
    j[Neck] = {0, shoulder_y + 0.02f * H, 0};
    j[Waist] = {0, f.leg + 0.09f * H, -0.03f * H};
    j[Thigh_L] = {hx, f.leg, 0};
    j[Thigh_R] = {-hx, f.leg, 0};
    j[Shin_L] = {hx, knee_y, 0};
    j[Shin_R] = {-hx, knee_y, 0};
    j[Foot_L] = {hx, ankle_y, 0};
    j[Foot_R] = {-hx, ankle_y, 0};
    j[Tail] = {0, f.leg + 0.02f * H, 0.08f * H};
    j[Tail_Tip] = {0, f.leg - 0.12f * H, 0.36f * H};
    j[Toe_L] = {hx, 0.02f * H, -0.11f * H};
    j[Toe_R] = {-hx, 0.02f * H, -0.11f * H};
    j[Hair_Back] = {0, H - f.head * 0.3f, f.head * 0.42f};
    // A rigid item's tip carries the hit boxes; a streamer or flail swings about where it is tied on.
    const bool swings = f.held == Held_Item::streamer || f.held == Held_Item::flail;
    j[Held_Tip] = {-sx, swings ? hand_y - 0.03f * H : hand_y - item, 0};
    j[Cape] = {0, shoulder_y, 0.09f * H};
    j[Hair_Front] = {0, H - f.head * 0.2f, -f.head * 0.45f};
    j[Hip_Tassel] = {hx * 1.2f, f.leg + 0.03f * H, -0.04f * H};
    j[Crown] = {0, H, 0};
    j[Scarf] = {0, shoulder_y + 0.03f * H, 0.05f * H};
    j[Pendant] = {0, shoulder_y - 0.01f * H, -0.07f * H};
    // The growing character's root sits near the floor, so that growing about it keeps the feet down.
    if (f.char_no == 16) j[Hips] = {0, 90, 0};
    for (Vec3& p : j) p = {p.x * s, p.y * s, p.z * s};
    return j;
}

} // namespace packgen::roster
