// The skinned mesh of a character: rigid parts, each bound to one bone, built in the rest pose from
// tubes (surfaces of revolution) and boxes, wound counter-clockwise around their outward normals.
#include "tools/packgen/pack_roster.h"

#include <cmath>
#include <map>
#include <tuple>

namespace packgen::roster {
namespace {

constexpr float Pi = 3.14159265f;

// Each optional role maps straight to one of the first eight roles, and those eight map to
// themselves. A new role needs a case here, or Effective cannot bring it below a smaller material
// count.
Role Fallback(Role r)
{
    switch (r) {
    case Trim: return Top;
    case Weapon: return Accent;
    case Cloth: return Top;
    case Headwear: return Hair;
    case Glow: return Accent;
    case Tail_Fur: return Bottom;
    case Jewel: return Accent;
    case Cuffs: return Gloves;
    default: return r;
    }
}

// Turns part descriptions into vertices and triangles of one mesh. Blob, Limb and Cone only work
// out a profile and an axis and end in Tube; Tube and Box open a Part, which collects geometry and
// writes its normals and triangles in Finish. It holds references, so the figure and the mesh must
// outlive it.
class Builder {
public:
    Builder(const Figure& f, Mesh& mesh) : f_(f), mesh_(mesh) {}

    // Needs a material_count of at least 8, which Make_Figure guarantees with 8 + pick(5):
    // Fallback returns the first eight roles unchanged, so a smaller count would loop forever.
    // With 10 materials Trim (8) and Weapon (9) stay, while Cloth (10) becomes Top (1) in one
    // step.
    Role Effective(Role r) const
    {
        while (r >= f_.material_count) r = Fallback(r);
        return r;
    }

    // A surface of revolution from c0 to c1: profile points (t along the axis 0..1, radius factor),
    // radii rx across `side` and rz across the third axis.
    void Tube(Role role, int bone, Vec3 c0, Vec3 c1, Vec3 side, const std::vector<std::pair<float, float>>& profile,
              float rx, float rz, int segs)
    {
        const Vec3 axis = c1 - c0;
        const Vec3 a1 = normalised(axis);
        // Removes the share of `side` that runs along the axis, leaving the direction rx is
        // measured in. `side` must not be parallel to the axis, or nothing is left to normalise.
        // For an upward axis and side X this gives a2 = +X and a3 = -Z; a downward axis flips a3,
        // so the winding holds either way.
        Vec3 a2 = normalised(side - a1 * dot(side, a1));
        const Vec3 a3 = cross(a1, a2);
        a2 = cross(a3, a1);
        Part part(mesh_, Effective(role), bone);
        const int rings = static_cast<int>(profile.size());
        for (int i = 0; i < rings; ++i) {
            const Vec3 c = c0 + axis * profile[i].first;
            // The ring has segs + 1 vertices: the last repeats the position of the first but
            // carries u = 1 instead of 0, so the texture does not run backwards across the closing
            // quad. Finish joins the two normals by position.
            for (int j = 0; j <= segs; ++j) {
                const float phi = 2 * Pi * static_cast<float>(j) / static_cast<float>(segs);
                const Vec3 p = c + a2 * (rx * profile[i].second * std::cos(phi)) +
                               a3 * (rz * profile[i].second * std::sin(phi));
                part.Add(p, static_cast<float>(j) / static_cast<float>(segs), profile[i].first);
            }
        }
        // a1 x a3 points inward, so each quad runs (i, j), (i, j + 1), (i + 1, j + 1).
        for (int i = 0; i + 1 < rings; ++i)
            for (int j = 0; j < segs; ++j) {
                // Indices count from the start of the part, with segs + 1 vertices per ring. For
                // segs = 6 the first quad is a = 0, b = 1, c = 8, d = 7.
                const int a = i * (segs + 1) + j, b = a + 1, c = a + segs + 2, d = a + segs + 1;
                // A ring of radius 0 is a single point. If this ring is one, a and b coincide and
                // the first triangle has no area; if the next is one, c and d coincide and the
                // second has none. Such triangles are left out, which makes a fan at each closed
                // end.
                if (profile[i].second > 0) part.Tri(a, b, c);
                if (profile[i + 1].second > 0) part.Tri(a, c, d);
            }
        part.Finish();
    }

    // An ellipsoid around c with its first semi-axis along `up`.
    void Blob(Role role, int bone, Vec3 c, Vec3 up, Vec3 side, float ru, float rx, float rz, int rings, int segs)
    {
        std::vector<std::pair<float, float>> profile;
        for (int i = 0; i <= rings; ++i) {
            const float theta = Pi * static_cast<float>(i) / static_cast<float>(rings);
            // Equal steps of angle put the rings closer together near the poles. With 4 rings, i =
            // 1 gives t = 0.146 and radius 0.707, and i = 2 gives 0.5 and 1. The end radii are set
            // to exactly 0 because sin(Pi) in float is not, and Tube tests for zero to close the
            // ends.
            profile.push_back({(1 - std::cos(theta)) * 0.5f, i == 0 || i == rings ? 0.0f : std::sin(theta)});
        }
        const Vec3 u = normalised(up) * ru;
        Tube(role, bone, c - u, c + u, side, profile, rx, rz, segs);
    }

    // A limb segment from a to b, a little longer than the joints so that neighbours overlap.
    void Limb(Role role, int bone, Vec3 a, Vec3 b, float rx, float rz, int rings = 4, int segs = 7)
    {
        const Vec3 mid = (a + b) * 0.5f;
        // The ellipsoid narrows to a point at its ends, so it has to run past the joints to have
        // any thickness there. For joints 200 apart and radii of 40, half is 100 + 28 = 128, which
        // leaves a radius of about 25 at each joint.
        const float half = std::sqrt(dot(b - a, b - a)) * 0.5f + (rx + rz) * 0.35f;
        // The side vector is fixed to X, so a limb must not run along X in the rest pose. The arms
        // hang straight down there, which keeps them clear of this.
        Blob(role, bone, mid, b - a, {1, 0, 0}, half, rx, rz, rings, segs);
    }

    void Cone(Role role, int bone, Vec3 base, Vec3 tip, float r, int segs = 6)
    {
        // The first two profile points lie almost at the same height and form the flat base; the
        // third, of radius 0, is the tip.
        Tube(role, bone, base, tip, {1, 0, 0}, {{0, 0}, {0.001f, 1}, {1, 0}}, r, r, segs);
    }

    // An axis-aligned box around c with half sizes h, tilted by `pitch` radians about x.
    void Box(Role role, int bone, Vec3 c, Vec3 h, float pitch = 0)
    {
        Part part(mesh_, Effective(role), bone);
        const float cs = std::cos(pitch), sn = std::sin(pitch);
        // The tilt turns the offset from the centre, so c stays put. A positive pitch moves the
        // upper end toward +z, the model's back, and the lower end toward the front; a negative
        // one does the reverse.
        auto place = [&](Vec3 v) { return c + Vec3{v.x, v.y * cs - v.z * sn, v.y * sn + v.z * cs}; };
        const Vec3 n[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
        for (const Vec3& face : n) {
            const Vec3 t = std::fabs(face.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
            const Vec3 b = cross(face, t);
            const Vec3 ts = {t.x * h.x, t.y * h.y, t.z * h.z}, bs = {b.x * h.x, b.y * h.y, b.z * h.z};
            const Vec3 fc = {face.x * h.x, face.y * h.y, face.z * h.z};
            // Each face gets its own four vertices, since corners shared between faces could not
            // hold three different normals. Finish(false) relies on this to keep the edges hard.
            const int base = part.Count();
            // t x b = face, so these four run counter-clockwise around the outward normal.
            part.Add(place(fc - ts - bs), 0, 0);
            part.Add(place(fc + ts - bs), 1, 0);
            part.Add(place(fc + ts + bs), 1, 1);
            part.Add(place(fc - ts + bs), 0, 1);
            part.Tri(base, base + 1, base + 2);
            part.Tri(base, base + 2, base + 3);
        }
        part.Finish(false);
    }

    // Looks at the role as given, without the fallback, so it answers for a real slot only when r
    // is below the material count.
    bool Empty(Role r) const { return mesh_.triangles[r].empty(); }

private:
    // The vertices and triangles of one part, appended to its role; normals come from the faces,
    // averaged over vertices that share a position.
    class Part {
    public:
        Part(Mesh& mesh, Role role, int bone) : mesh_(mesh), role_(role), bone_(bone)
        {
            // Kept as an index because the role's vector may reallocate as it grows. From here to
            // its end the vector belongs to this part, so two parts of the same effective role
            // must not be open at once, or Count and Finish would take in the other's vertices.
            first_ = static_cast<int>(mesh.vertices[role].size());
        }
        int Count() const { return static_cast<int>(mesh_.vertices[role_].size()) - first_; }
        void Add(Vec3 p, float u, float v) { mesh_.vertices[role_].push_back({p, {0, 0, 0}, u, v, bone_}); }
        void Tri(int a, int b, int c) { tris_.push_back({first_ + a, first_ + b, first_ + c}); }
        // Must be called once, after the last Tri: until then the normals are zero and the
        // triangles are held back from the mesh. The position map is local to the call, so
        // smoothing never crosses from one part into another.
        void Finish(bool smooth = true)
        {
            std::vector<Vertex>& v = mesh_.vertices[role_];
            std::map<std::tuple<long, long, long>, Vec3> shared;
            auto key = [](Vec3 p) {
                // Positions are compared on a grid of 1/8 unit, which absorbs rounding differences
                // at the seam of a tube: 10.00 and 10.03 both give 80, while 10.10 gives 81.
                // Details finer than the grid share a normal.
                return std::make_tuple(std::lround(p.x * 8), std::lround(p.y * 8), std::lround(p.z * 8));
            };
            for (const auto& t : tris_) {
                // The cross product is left at its full length, twice the triangle's area, so
                // large faces weigh more in the average than slivers.
                const Vec3 n = cross(v[t[1]].pos - v[t[0]].pos, v[t[2]].pos - v[t[0]].pos);
                for (int i : t) {
                    if (smooth)
                        shared[key(v[i].pos)] = shared[key(v[i].pos)] + n;
                    else
                        v[i].normal = v[i].normal + n;
                }
            }
            // In a tube, one vertex of each pole ring is used by no triangle. Looking the sum up
            // by position still gives it the normal of the pole.
            for (int i = first_; i < static_cast<int>(v.size()); ++i)
                v[i].normal = normalised(smooth ? shared[key(v[i].pos)] : v[i].normal);
            for (const auto& t : tris_) mesh_.triangles[role_].push_back(t);
        }

    private:
        Mesh& mesh_;
        Role role_;
        int bone_;
        int first_;
        // Holds indices into the role's whole vertex list, with first_ already added by Tri.
        std::vector<std::array<int, 3>> tris_;
    };

    const Figure& f_;
    Mesh& mesh_;
};

} // namespace

// The joints must come from Rest_Joints for the same figure, since they are already multiplied by
// model_scale. Lengths read from the figure are not and need the factor s; girth, belly and fist
// are plain ratios and do not. Later parts rely on the earlier ones only in the last loop, which
// looks for slots still empty.
Mesh Build_Mesh(const Figure& f, const std::array<Vec3, Bone_Count>& j)
{
    Mesh mesh;
    Builder b(f, mesh);
    const float s = f.model_scale;
    const float H = f.height * s, g = f.girth, hd = f.head * s;
    const Vec3 X = {1, 0, 0}, Y = {0, 1, 0}, Z = {0, 0, 1};
    const float shoulder_y = j[Arm_L].y, leg = f.leg * s;
    // Worked out from the leg length and not read from the Hips joint, because character 16 has
    // that pivot moved near the floor. Using the joint would pull the pelvis down with it.
    const float hip_y = leg + 0.03f * H;

    // Torso, pelvis and belt.
    b.Blob(Bottom, Hips, {0, hip_y - 0.01f * H, 0.005f * H}, Y, X, 0.075f * H, f.hip_w * s * 0.85f * g,
           0.085f * H * g, 5, 9);
    const float torso_lo = leg + 0.09f * H, torso_hi = shoulder_y + 0.02f * H;
    b.Blob(Top, Chest, {0, (torso_lo + torso_hi) * 0.5f, 0}, Y, X, (torso_hi - torso_lo) * 0.55f,
           f.shoulder_w * s * 0.40f * g, 0.09f * H * g * (1 + f.belly * 0.5f), 6, 10);
    // Make_Figure gives a belly of 0.2 or more to body plan 3 and at most 0.1 to the others, so
    // only that plan gets this extra volume in front.
    if (f.belly > 0.15f)
        b.Blob(Top, Chest, {0, torso_lo + 0.05f * H, -0.04f * H * g}, Y, X, 0.09f * H, f.shoulder_w * s * 0.36f * g,
               0.08f * H * g * (1 + f.belly), 4, 8);
    b.Tube(Accent, Waist, {0, leg + 0.07f * H, 0.03f * H}, {0, leg + 0.11f * H, 0.03f * H}, X,
           {{0, 0}, {0.01f, 1}, {0.99f, 1}, {1, 0}}, f.shoulder_w * s * 0.36f * g, 0.085f * H * g, 10);
    if (f.skirt || f.floating)
        b.Tube(Cloth, Hips, {0, leg + 0.06f * H, 0}, {0, f.floating ? 0.12f * H : leg - 0.22f * H, 0}, X,
               {{0, 0}, {0.01f, 0.8f}, {1, 1.35f}, {1, 0}}, f.hip_w * s * 1.2f * g, 0.11f * H * g, 10);

    // Neck, head, eyes.
    b.Limb(Skin, Neck, j[Neck], j[Head], 0.04f * H * g, 0.04f * H * g, 2, 6);
    // With a half height of 0.52 hd around the middle of the head, the skull ends 0.02 hd above H.
    // The eyes are centred just inside its front surface, so about half of each stands out.
    const Vec3 head_c = {0, H - hd * 0.5f, -0.01f * H};
    b.Blob(Skin, Head, head_c, Y, X, hd * 0.52f, hd * 0.42f, hd * 0.46f, 6, 10);
    for (float side : {1.0f, -1.0f})
        b.Blob(Eyes, Head, {side * hd * 0.17f, H - hd * 0.45f, head_c.z - hd * 0.41f}, Y, X, hd * 0.09f, hd * 0.07f,
               hd * 0.05f, 3, 5);

    // Hair.
    const Vec3 cap_c = {0, H - hd * 0.38f, head_c.z + 0.01f * H};
    switch (f.hair) {
    case Hair_Style::bald:
        // Brows are the only hair here, and they keep the Hair slot from being empty even when no
        // headwear falls back to it.
        for (float side : {1.0f, -1.0f})
            b.Box(Hair, Head, {side * hd * 0.17f, H - hd * 0.33f, head_c.z - hd * 0.44f}, {hd * 0.09f, hd * 0.02f, hd * 0.02f});
        break;
    case Hair_Style::short_crop:
        b.Blob(Hair, Head, cap_c, Y, X, hd * 0.42f, hd * 0.46f, hd * 0.5f, 4, 10);
        break;
    case Hair_Style::spiky:
        b.Blob(Hair, Head, cap_c, Y, X, hd * 0.4f, hd * 0.45f, hd * 0.49f, 4, 9);
        for (int k = 0; k < 5; ++k) {
            // The angles run from -0.9 to 0.9 in steps of 0.45, which fans the spikes from side to
            // side with the middle one upright seen from the front; all of them lean back.
            const float a = -0.9f + 0.45f * static_cast<float>(k);
            const Vec3 base = {std::sin(a) * hd * 0.3f, H - hd * 0.12f, std::cos(a) * hd * 0.15f};
            b.Cone(Hair, Head, base, base + Vec3{std::sin(a) * hd * 0.35f, hd * 0.45f, hd * 0.35f}, hd * 0.13f);
        }
        break;
    case Hair_Style::bob:
        b.Blob(Hair, Head, {0, H - hd * 0.48f, head_c.z + 0.02f * H}, Y, X, hd * 0.55f, hd * 0.5f, hd * 0.52f, 5, 10);
        // The long axis is X, so the side vector has to be Y here. Binding the fringe to
        // Hair_Front lets it move apart from the cap, which follows the head.
        b.Blob(Hair, Hair_Front, j[Hair_Front] + Vec3{0, -hd * 0.05f, 0}, X, Y, hd * 0.35f, hd * 0.12f, hd * 0.08f, 3, 6);
        break;
    case Hair_Style::long_hair:
        b.Blob(Hair, Head, cap_c, Y, X, hd * 0.42f, hd * 0.47f, hd * 0.51f, 4, 10);
        b.Box(Hair, Head, {0, H - hd * 1.3f, hd * 0.42f}, {hd * 0.4f, hd * 0.9f, hd * 0.08f}, 0.12f);
        b.Blob(Hair, Hair_Front, j[Hair_Front], X, Y, hd * 0.3f, hd * 0.1f, hd * 0.07f, 3, 6);
        break;
    case Hair_Style::ponytail:
        b.Blob(Hair, Head, cap_c, Y, X, hd * 0.42f, hd * 0.46f, hd * 0.5f, 4, 10);
        // The centre is about 0.58 hd from the pivot and the half length is 0.7 hd, so the pivot
        // lies just inside the upper end and the tail stays attached to the head as it swings.
        b.Blob(Hair, Hair_Back, j[Hair_Back] + Vec3{0, -hd * 0.55f, hd * 0.18f}, Vec3{0, -1, 0.35f}, X, hd * 0.7f,
               hd * 0.18f, hd * 0.15f, 4, 6);
        break;
    case Hair_Style::mohawk:
        b.Box(Hair, Head, {0, H - hd * 0.05f, head_c.z + hd * 0.05f}, {hd * 0.07f, hd * 0.25f, hd * 0.45f});
        break;
    }

    // Headwear.
    switch (f.hat) {
    case Hat_Style::none: break;
    case Hat_Style::cap:
        b.Blob(Headwear, Crown, {0, H - hd * 0.22f, head_c.z}, Y, X, hd * 0.3f, hd * 0.5f, hd * 0.54f, 3, 10);
        b.Box(Headwear, Crown, {0, H - hd * 0.3f, head_c.z - hd * 0.55f}, {hd * 0.4f, hd * 0.03f, hd * 0.2f});
        break;
    // Hats have to stay under the allowance Make_Figure adds for them when it limits the total
    // height: 0.95 hd for cone and tall hats, 0.6 hd for horns. This tip is at 0.9 hd, the tall
    // hat ends at 0.85 hd and the horns at 0.5 hd.
    case Hat_Style::cone: b.Cone(Headwear, Crown, {0, H - hd * 0.2f, head_c.z}, {0, H + hd * 0.9f, head_c.z + hd * 0.3f}, hd * 0.55f, 8); break;
    case Hat_Style::horns:
        for (float side : {1.0f, -1.0f})
            b.Cone(Headwear, Crown, {side * hd * 0.3f, H - hd * 0.15f, head_c.z},
                   {side * hd * 0.75f, H + hd * 0.5f, head_c.z - hd * 0.2f}, hd * 0.12f);
        break;
    case Hat_Style::band:
        b.Tube(Headwear, Crown, {0, H - hd * 0.35f, head_c.z}, {0, H - hd * 0.22f, head_c.z}, X,
               {{0, 0}, {0.01f, 1}, {0.99f, 1}, {1, 0}}, hd * 0.46f, hd * 0.5f, 10);
        break;
    case Hat_Style::tall:
        // The radius factors make a brim and a crown in one surface: 1.4 * 0.48 = 0.67 hd for the
        // brim, then 0.85 * 0.48 = 0.41 hd from a tenth of the height upward.
        b.Tube(Headwear, Crown, {0, H - hd * 0.25f, head_c.z}, {0, H + hd * 0.85f, head_c.z}, X,
               {{0, 0}, {0.01f, 1.4f}, {0.08f, 1.4f}, {0.1f, 0.85f}, {1, 0.85f}, {1, 0}}, hd * 0.48f, hd * 0.48f, 10);
        break;
    }

    // Arms: sleeves to the elbow, gloves from the forearm on.
    const float arm_r = 0.038f * H * g, fist = 0.05f * H * f.fist;
    const Role forearm_role = f.stance == Stance::boxer || f.stance == Stance::brawler ? Gloves : Skin;
    for (int side = 0; side < 2; ++side) {
        const int arm = side == 0 ? Arm_L : Arm_R, fore = side == 0 ? Fore_L : Fore_R, hand = side == 0 ? Hand_L : Hand_R;
        b.Limb(Top, arm, j[arm], j[fore], arm_r, arm_r);
        b.Limb(forearm_role, fore, j[fore], j[hand], arm_r * 0.85f, arm_r * 0.85f);
        b.Blob(Gloves, hand, j[hand] + Vec3{0, -fist * 0.7f, -fist * 0.1f}, Y, X, fist, fist * 0.75f, fist * 0.85f, 4, 7);
        // The cuff is bound to the forearm, so it stays in place when the hand turns. Only a
        // figure with all 16 materials has a Cuffs slot; for the others this and the ankle band
        // take the Gloves material.
        b.Tube(Cuffs, fore, j[hand] + Vec3{0, 0.03f * H, 0}, j[hand] + Vec3{0, -0.005f * H, 0}, X,
               {{0, 0}, {0.01f, 1}, {0.99f, 1}, {1, 0}}, arm_r * 1.05f, arm_r * 1.05f, 7);
        if (f.pads) b.Blob(Trim, arm, j[arm] + Vec3{0, 0.02f * H, 0}, Y, Z, 0.045f * H * g, 0.07f * H * g, 0.07f * H * g, 3, 8);
    }

    // Legs and boots.
    const float leg_r = 0.055f * H * g;
    for (int side = 0; side < 2; ++side) {
        const int thigh = side == 0 ? Thigh_L : Thigh_R, shin = side == 0 ? Shin_L : Shin_R;
        const int foot = side == 0 ? Foot_L : Foot_R, toe = side == 0 ? Toe_L : Toe_R;
        b.Limb(Bottom, thigh, j[thigh], j[shin], leg_r, leg_r * 1.05f);
        b.Limb(Bottom, shin, j[shin], j[foot], leg_r * 0.8f, leg_r * 0.85f);
        b.Box(Shoes, foot, {j[foot].x, j[foot].y * 0.55f, -0.035f * H}, {leg_r * 0.75f, j[foot].y * 0.6f, 0.075f * H});
        // The half height equals the height of the joint, so the sole lies exactly on the floor.
        // The box reaches from 0.08 H to 0.14 H forward and overlaps the foot, which ends at 0.11
        // H, so no gap opens when the toe bends.
        b.Box(Shoes, toe, {j[toe].x, j[toe].y, j[toe].z}, {leg_r * 0.7f, j[toe].y, 0.03f * H});
        b.Tube(Cuffs, shin, j[foot] + Vec3{0, 0.06f * H, 0}, j[foot] + Vec3{0, 0.025f * H, 0}, X,
               {{0, 0}, {0.01f, 1}, {0.99f, 1}, {1, 0}}, leg_r * 0.9f, leg_r * 0.95f, 7);
    }

    // What the rear hand holds, bound to the hand, or a streamer and flail that swing from the wrist.
    const Vec3 grip = j[Hand_R] + Vec3{0, -fist * 0.7f, 0};
    // Sword, staff and blade take their length from the Held_Tip joint but are bound to Hand_R, so
    // they stay rigid in the hand. The streamer and flail are bound to Held_Tip itself and follow
    // its swing.
    switch (f.held) {
    case Held_Item::sword:
        b.Box(Weapon, Hand_R, {grip.x, (grip.y + j[Held_Tip].y) * 0.5f - fist * 0.5f, 0},
              {0.012f * H, (grip.y - j[Held_Tip].y) * 0.5f, 0.035f * H});
        b.Box(Trim, Hand_R, grip + Vec3{0, -fist * 0.9f, 0}, {0.03f * H, 0.01f * H, 0.07f * H});
        break;
    case Held_Item::staff:
        b.Limb(Weapon, Hand_R, grip + Vec3{0, 0.2f * H, 0}, j[Held_Tip], 0.018f * H, 0.018f * H, 2, 6);
        b.Cone(Trim, Hand_R, j[Held_Tip] + Vec3{0, 0.06f * H, 0}, j[Held_Tip] + Vec3{0, -0.05f * H, 0}, 0.03f * H);
        break;
    case Held_Item::blade:
        b.Box(Weapon, Hand_R, {grip.x, (grip.y + j[Held_Tip].y) * 0.5f, -0.02f * H},
              {0.01f * H, (grip.y - j[Held_Tip].y) * 0.5f, 0.05f * H}, -0.1f);
        break;
    case Held_Item::streamer:
        b.Box(Cloth, Held_Tip, j[Held_Tip] + Vec3{0, -0.12f * H, 0.02f * H}, {0.005f * H, 0.11f * H, 0.03f * H});
        break;
    case Held_Item::flail:
        b.Limb(Trim, Held_Tip, j[Held_Tip], j[Held_Tip] + Vec3{0, -0.2f * H, 0}, 0.008f * H, 0.008f * H, 2, 4);
        // The ball's top is at 0.24 - 0.05 = 0.19 H below the joint, while the chain reaches 0.2
        // H, so the two stay connected.
        b.Blob(Weapon, Held_Tip, j[Held_Tip] + Vec3{0, -0.24f * H, 0}, Y, X, 0.05f * H, 0.05f * H, 0.05f * H, 4, 7);
        break;
    case Held_Item::none: break;
    }

    // Cloth and ornaments.
    if (f.cape)
        b.Box(Cloth, Cape, j[Cape] + Vec3{0, -0.22f * H, 0.03f * H}, {f.shoulder_w * s * 0.5f, 0.23f * H, 0.008f * H}, -0.08f);
    if (f.scarf) {
        b.Tube(Cloth, Neck, j[Neck] + Vec3{0, -0.02f * H, 0}, j[Neck] + Vec3{0, 0.02f * H, 0}, X,
               {{0, 0}, {0.01f, 1}, {0.99f, 1}, {1, 0}}, 0.06f * H * g, 0.06f * H * g, 8);
        // The negative pitch carries the lower end backward, away from the body, by about 0.15 H *
        // sin(0.15) = 0.022 H from the box's centre.
        b.Box(Cloth, Scarf, j[Scarf] + Vec3{0, -0.15f * H, 0.02f * H}, {0.03f * H, 0.15f * H, 0.006f * H}, -0.15f);
    }
    if (f.pendant) {
        b.Limb(Trim, Pendant, j[Pendant], j[Pendant] + Vec3{0, -0.06f * H, 0}, 0.005f * H, 0.005f * H, 2, 4);
        b.Blob(Jewel, Pendant, j[Pendant] + Vec3{0, -0.08f * H, 0}, Y, X, 0.025f * H, 0.022f * H, 0.012f * H, 3, 6);
    }
    if (f.tassel) b.Cone(Jewel, Hip_Tassel, j[Hip_Tassel], j[Hip_Tassel] + Vec3{0, -0.14f * H, 0}, 0.03f * H);
    if (f.tail) {
        // There is no joint halfway along the tail, so the split is computed. The extra length
        // that Limb adds covers the join between the two halves.
        const Vec3 mid = (j[Tail] + j[Tail_Tip]) * 0.5f;
        b.Limb(Tail_Fur, Tail, j[Tail], mid, 0.04f * H, 0.04f * H);
        b.Limb(Tail_Fur, Tail_Tip, mid, j[Tail_Tip], 0.03f * H, 0.03f * H);
    }
    if (f.aura)
        for (float side : {1.0f, -1.0f})
            b.Tube(Glow, Chest, j[Cape] + Vec3{side * 0.05f * H, 0, 0}, j[Cape] + Vec3{side * 0.45f * H, 0.25f * H, 0.15f * H}, Z,
                   {{0, 0}, {0.01f, 0.4f}, {0.5f, 1}, {1, 0}}, 0.12f * H, 0.01f * H, 6);

    // Every material slot the character has gets something to draw.
    for (int r = 0; r < f.material_count && r < Role_Count; ++r) {
        // This has to run after all other parts. A figure with 12 materials and no hat, for
        // example, reaches slot 11 with nothing in Headwear and gets a plain headband. As r is
        // below the material count, the filler lands in its own slot and not in a fallback.
        if (!b.Empty(static_cast<Role>(r))) continue;
        switch (r) {
        case Trim:
            b.Tube(Trim, Chest, j[Neck] + Vec3{0, -0.03f * H, 0}, j[Neck] + Vec3{0, 0.0f, 0}, X,
                   {{0, 0}, {0.01f, 1}, {0.99f, 1}, {1, 0}}, 0.065f * H * g, 0.06f * H * g, 8);
            break;
        case Weapon:
            b.Tube(Weapon, Fore_L, j[Hand_L] + Vec3{0, 0.07f * H, 0}, j[Hand_L] + Vec3{0, 0.04f * H, 0}, X,
                   {{0, 0}, {0.01f, 1}, {0.99f, 1}, {1, 0}}, arm_r * 1.1f, arm_r * 1.1f, 7);
            break;
        case Cloth: b.Box(Cloth, Waist, {0, leg - 0.05f * H, -0.09f * H * g}, {0.06f * H, 0.1f * H, 0.006f * H}); break;
        case Headwear:
            b.Tube(Headwear, Head, {0, H - hd * 0.42f, head_c.z}, {0, H - hd * 0.32f, head_c.z}, X,
                   {{0, 0}, {0.01f, 1}, {0.99f, 1}, {1, 0}}, hd * 0.45f, hd * 0.49f, 10);
            break;
        case Glow: b.Blob(Glow, Chest, {0, shoulder_y - 0.1f * H, -0.09f * H * g}, Y, X, 0.02f * H, 0.02f * H, 0.012f * H, 3, 6); break;
        case Tail_Fur: b.Box(Tail_Fur, Hips, {0, hip_y, 0.1f * H * g}, {0.05f * H, 0.04f * H, 0.02f * H}); break;
        case Jewel:
            for (float side : {1.0f, -1.0f})
                b.Blob(Jewel, Head, {side * hd * 0.44f, H - hd * 0.62f, head_c.z}, Y, X, hd * 0.06f, hd * 0.03f, hd * 0.03f, 3, 5);
            break;
        default: b.Blob(static_cast<Role>(r), Chest, {0, shoulder_y - 0.2f * H, -0.09f * H * g}, Y, X, 0.02f * H, 0.03f * H, 0.01f * H, 3, 6); break;
        }
    }
    return mesh;
}

// The variant must be 0 to 3, since it indexes the shift table unchecked. Skin, eyes and tail fur
// ignore it.
Vec3 Role_Color(const Figure& f, int role, int variant)
{
    auto hsv = [](float h, float s, float v) {
        // Adding 10 keeps the value positive, because fmod keeps the sign of its input: a hue of
        // -0.05 becomes 9.95 and then 0.95. Times 6, the whole part picks the sector of the colour
        // wheel and the fraction the place in it.
        h = std::fmod(h + 10.0f, 1.0f) * 6;
        const int i = static_cast<int>(h);
        // p is the lowest channel, q falls from v to p across the sector and u rises from p to v.
        // Hue 0.5 with s = 0.7 and v = 0.85 gives sector 3, t = 0 and the colour (0.255, 0.85,
        // 0.85).
        const float t = h - static_cast<float>(i), p = v * (1 - s), q = v * (1 - s * t), u = v * (1 - s * (1 - t));
        switch (i) {
        case 0: return Vec3{v, u, p};
        case 1: return Vec3{q, v, p};
        case 2: return Vec3{p, v, u};
        case 3: return Vec3{p, q, v};
        case 4: return Vec3{u, p, v};
        default: return Vec3{v, p, q};
        }
    };
    // Each variant turns the outfit's hue wheel; the third, hidden one is a dark version.
    static const float shift[4] = {0.0f, 0.33f, 0.62f, 0.5f};
    // Only the roles that multiply by `dark` dim in variant 3. Accent, Weapon, Glow and Jewel keep
    // their brightness and stand out against the dark outfit.
    const float h = f.hue + shift[variant], dark = variant == 3 ? 0.45f : 1.0f;
    switch (role) {
    case Skin: {
        const Vec3 light = {0.98f, 0.82f, 0.68f}, deep = {0.55f, 0.36f, 0.24f};
        const float t = f.skin_tone;
        return light * (1 - t) + deep * t;
    }
    case Top: return hsv(h, 0.7f, 0.85f * dark);
    case Bottom: return hsv(h + 0.5f, 0.45f, 0.55f * dark);
    // Hair turns half as far as the outfit, so a shift of 0.33 moves it by 0.165. In variant 3 it
    // gets brighter, 0.9 instead of 0.6.
    case Hair: return hsv(f.hair_hue + shift[variant] * 0.5f, 0.6f, (variant == 3 ? 0.9f : 0.6f));
    case Shoes: return hsv(h + 0.08f, 0.3f, 0.35f * dark);
    case Gloves: return hsv(h + 0.15f, 0.75f, 0.9f * dark);
    case Accent: return hsv(h + 0.25f, 0.8f, 0.95f);
    case Eyes: return {0.08f, 0.08f, 0.12f};
    case Trim: return hsv(h + 0.12f, 0.35f, 0.95f * dark);
    case Weapon: return hsv(0.58f + shift[variant] * 0.2f, 0.12f, 0.85f);
    case Cloth: return hsv(h - 0.1f, 0.8f, 0.7f * dark);
    case Headwear: return hsv(h + 0.45f, 0.6f, 0.8f * dark);
    case Glow: return hsv(h + 0.3f, 0.6f, 1.0f);
    case Tail_Fur: return hsv(f.hair_hue + 0.05f, 0.5f, 0.55f);
    case Jewel: return hsv(h + 0.6f, 0.9f, 1.0f);
    default: return hsv(h + 0.2f, 0.5f, 0.9f * dark);
    }
}

} // namespace packgen::roster
