// The 62 motions of a character. Poses are stated as intents (hips drop and lean, where each wrist and
// ankle should be) and solved into joint rotations with two-bone inverse kinematics in the body's
// side plane; attack motions place their strike keys inside the hit windows of the attack table, on
// the limb whose bone carries the box, so that every box sits where the motion puts the limb.
#include "tools/packgen/pack_roster.h"

#include "movedata/movedata.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace packgen::roster {
namespace {

constexpr float Pi = 3.14159265f;
constexpr float Deg = 180.0f / Pi;

struct Pose {
    float rot[Bone_Count][3] = {};
    float root[3] = {};  // lx, ly (up), lz (forward)
};

Pose Mix(const Pose& a, const Pose& b, float t)
{
    Pose p;
    for (int i = 0; i < Bone_Count; ++i)
        for (int c = 0; c < 3; ++c) p.rot[i][c] = a.rot[i][c] + (b.rot[i][c] - a.rot[i][c]) * t;
    for (int c = 0; c < 3; ++c) p.root[c] = a.root[c] + (b.root[c] - a.root[c]) * t;
    return p;
}

// Sagittal plane: f forward (model -z), u up.
struct P2 {
    float f, u;
};
P2 operator+(P2 a, P2 b) { return {a.f + b.f, a.u + b.u}; }
P2 operator-(P2 a, P2 b) { return {a.f - b.f, a.u - b.u}; }
// A pitch of a (radians) turns the plane counter-clockwise: a segment hanging down swings forward.
P2 Turn(float a, P2 v) { return {v.f * std::cos(a) - v.u * std::sin(a), v.f * std::sin(a) + v.u * std::cos(a)}; }
P2 Dir(float degrees_up, float length)
{
    return {std::cos(degrees_up / Deg) * length, std::sin(degrees_up / Deg) * length};
}

struct Target {
    bool set = false;
    P2 at{};
    float item = -1;  // absolute angle of the held item from straight down, degrees; -1 leaves the wrist
};

struct Intent {
    float drop = 0, lift = 0, fwd = 0;
    float hip[3] = {}, chest[3] = {}, head[3] = {};
    Target hand[2], ankle[2];
    bool lying = false;  // limbs set directly, no solving
    float arm_lie = 0, leg_lie = 0;
};

class Solver {
public:
    explicit Solver(const Figure& f)
    {
        Figure unit = f;
        unit.model_scale = 1;
        j_ = Rest_Joints(unit);
        H = f.height;
        L1 = f.upper_arm;
        L2 = f.fore_arm;
        T1 = j_[Thigh_L].y - j_[Shin_L].y;
        T2 = j_[Shin_L].y - j_[Foot_L].y;
        reach = L1 + L2;
        leg = T1 + T2;
        item = std::max(1.0f, j_[Hand_R].y - j_[Held_Tip].y);
    }

    float H, L1, L2, T1, T2, reach, leg;
    float item;  // wrist to the tip of what the rear hand holds

    P2 Hips_At(const Intent& in) const { return {in.fwd, j_[Hips].y - in.drop + in.lift}; }
    P2 Shoulder(const Intent& in) const
    {
        const float p0 = in.hip[0] / Deg, p1 = p0 + in.chest[0] / Deg;
        const P2 c = Hips_At(in) + Turn(p0, {0, j_[Chest].y - j_[Hips].y});
        return c + Turn(p1, {0, j_[Arm_L].y - j_[Chest].y});
    }
    P2 Hip_Joint(const Intent& in) const { return Hips_At(in) + Turn(in.hip[0] / Deg, {0, j_[Thigh_L].y - j_[Hips].y}); }
    float Ankle_Height() const { return j_[Foot_L].y; }

    Pose Solve(const Intent& in) const
    {
        Pose p;
        for (int c = 0; c < 3; ++c) {
            p.rot[Hips][c] = in.hip[c];
            p.rot[Chest][c] = in.chest[c];
            p.rot[Head][c] = in.head[c];
        }
        // The head keeps looking ahead whatever the body does.
        p.rot[Head][0] -= (in.hip[0] + in.chest[0]) * 0.7f;
        p.root[1] = in.lift - in.drop;
        p.root[2] = in.fwd;
        const float body = in.hip[0] + in.chest[0];
        if (in.lying) {
            for (int b : {Arm_L, Arm_R}) p.rot[b][0] = in.arm_lie;
            for (int b : {Fore_L, Fore_R}) p.rot[b][0] = 20;
            for (int b : {Thigh_L, Thigh_R}) p.rot[b][0] = in.leg_lie;
            for (int b : {Shin_L, Shin_R}) p.rot[b][0] = -15;
            p.rot[Thigh_L][2] = 8;
            p.rot[Thigh_R][2] = -8;
            return p;
        }
        const P2 s = Shoulder(in);
        for (int k = 0; k < 2; ++k) {
            const Target& t = in.hand[k];
            if (!t.set) continue;
            float a1, bend;
            Two_Bone(s, t.at, L1, L2, false, a1, bend);
            const int arm = k == 0 ? Arm_L : Arm_R, fore = k == 0 ? Fore_L : Fore_R, hand = k == 0 ? Hand_L : Hand_R;
            p.rot[arm][0] = a1 - body;
            p.rot[fore][0] = bend;
            if (t.item >= 0) p.rot[hand][0] = t.item - (a1 + bend);
        }
        const P2 hj = Hip_Joint(in);
        for (int k = 0; k < 2; ++k) {
            const Target& t = in.ankle[k];
            if (!t.set) continue;
            float a1, bend;
            Two_Bone(hj, t.at, T1, T2, true, a1, bend);
            const int thigh = k == 0 ? Thigh_L : Thigh_R, shin = k == 0 ? Shin_L : Shin_R, foot = k == 0 ? Foot_L : Foot_R;
            p.rot[thigh][0] = a1 - in.hip[0];
            p.rot[shin][0] = bend;
            // The sole stays level (a kicking foot, with its shin forward, then points along the shin).
            p.rot[foot][0] = -(a1 + bend);
        }
        return p;
    }

private:
    // Upper segment angle from straight down (degrees, forward positive) and the bend of the lower
    // segment; arms bend the elbow forward, legs bend the knee back.
    static void Two_Bone(P2 root, P2 target, float l1, float l2, bool knee, float& a1, float& bend)
    {
        const P2 d = target - root;
        float dist = std::sqrt(d.f * d.f + d.u * d.u);
        dist = std::clamp(dist, std::fabs(l1 - l2) + 1.0f, (l1 + l2) * 0.999f);
        const float beta = std::atan2(d.f, -d.u);
        const float alpha = std::acos(std::clamp((l1 * l1 + dist * dist - l2 * l2) / (2 * l1 * dist), -1.0f, 1.0f));
        const float gamma = std::acos(std::clamp((l1 * l1 + l2 * l2 - dist * dist) / (2 * l1 * l2), -1.0f, 1.0f));
        if (knee) {
            a1 = (beta + alpha) * Deg;
            bend = -(Pi - gamma) * Deg;
        } else {
            a1 = (beta - alpha) * Deg;
            bend = (Pi - gamma) * Deg;
        }
    }

    std::array<Vec3, Bone_Count> j_;
};

enum class Posture { stand, crouch, air };
enum class Limb { lead_hand, rear_hand, lead_foot, rear_foot, held, body };

class Choreographer {
public:
    explicit Choreographer(const Figure& f) : f_(f), s_(f) {}

    // The ready pose of a posture, with a breathing phase (-1..1).
    Intent Base(Posture posture, float breath = 0) const
    {
        const float H = s_.H;
        Intent in;
        float lead_f = 0.09f * H, rear_f = -0.09f * H;
        float drop = 0.035f * H, lean = -6;
        P2 lead_hand{0.16f * H, 0}, rear_hand{0.09f * H, 0.03f * H};  // u relative to the shoulder
        float item = -1;
        switch (f_.stance) {
        case Stance::boxer: break;
        case Stance::kicker:
            lead_f = 0.12f * H, rear_f = -0.12f * H, drop = 0.05f * H;
            lead_hand = {0.14f * H, -0.12f * H}, rear_hand = {0.06f * H, -0.08f * H};
            break;
        case Stance::brawler:
            drop = 0.07f * H, lean = -12;
            lead_hand = {0.17f * H, -0.16f * H}, rear_hand = {0.13f * H, -0.2f * H};
            break;
        case Stance::upright:
            lead_f = 0.05f * H, rear_f = -0.05f * H, drop = 0.012f * H, lean = 0;
            lead_hand = {0.12f * H, -0.2f * H}, rear_hand = {-0.03f * H, -0.33f * H};
            break;
        case Stance::beast:
            lead_f = 0.13f * H, rear_f = -0.1f * H, drop = 0.11f * H, lean = -22;
            lead_hand = {0.25f * H, -0.3f * H}, rear_hand = {0.2f * H, -0.34f * H};
            break;
        case Stance::weapon:
            lead_f = 0.1f * H, rear_f = -0.08f * H, drop = 0.04f * H;
            lead_hand = {0.13f * H, -0.06f * H}, rear_hand = {0.13f * H, -0.14f * H};
            item = 135;
            break;
        case Stance::floating:
            in.lift = 0.06f * H, drop = 0, lean = -4;
            lead_hand = {0.14f * H, -0.1f * H}, rear_hand = {0.1f * H, -0.14f * H};
            break;
        }
        if (posture == Posture::crouch) {
            // A floating body cannot bend its legs: it sinks a little and bows instead.
            drop = f_.floating ? 0.05f * H : 0.25f * H, lean = f_.floating ? -30 : -20;
            lead_f = 0.13f * H, rear_f = -0.1f * H;
            lead_hand = {0.16f * H, -0.04f * H}, rear_hand = {0.1f * H, 0.0f};
        }
        in.drop = drop + breath * 0.006f * H;
        in.chest[0] = lean - breath * 2.0f;
        in.hip[1] = 0;
        in.head[0] = breath * 1.5f;
        const P2 sh = s_.Shoulder(in);
        in.hand[0] = {true, sh + lead_hand + P2{0, breath * 0.01f * H}};
        in.hand[1] = {true, sh + rear_hand + P2{0, breath * 0.008f * H}, item};
        if (posture == Posture::air) {
            const P2 hj = s_.Hip_Joint(in);
            in.ankle[0] = {true, hj + P2{0.13f * H, -0.25f * H}};
            in.ankle[1] = {true, hj + P2{-0.04f * H, -0.31f * H}};
            in.hand[0].at = in.hand[0].at + P2{0, 0.04f * H};
        } else {
            const float a = s_.Ankle_Height();
            in.ankle[0] = {true, {lead_f, a}};
            in.ankle[1] = {true, {rear_f, a}};
        }
        return in;
    }

    Pose Ready(Posture posture, float breath = 0) const { return s_.Solve(Base(posture, breath)); }

    // A strike at full extension (amount 1) or its chambered wind-up, with `psi` the direction of the
    // blow above the horizontal and `lunge` how far the body steps in.
    Pose Strike(Posture posture, Limb limb, float psi, float lunge, bool windup) const
    {
        const float H = s_.H;
        Intent in = Base(posture);
        const bool air = posture == Posture::air;
        switch (limb) {
        case Limb::lead_hand:
        case Limb::rear_hand: {
            const int k = limb == Limb::lead_hand ? 0 : 1;
            if (windup) {
                in.chest[1] = k == 0 ? -8.0f : 14.0f;
                in.hand[k].at = s_.Shoulder(in) + P2{0.06f * H, -0.08f * H};
            } else {
                in.fwd += lunge;
                in.chest[0] -= 8;
                in.chest[1] = k == 0 ? 12.0f : -22.0f;
                in.hand[k].at = s_.Shoulder(in) + Dir(psi, s_.reach * 0.97f);
            }
            break;
        }
        case Limb::lead_foot:
        case Limb::rear_foot: {
            const int k = limb == Limb::lead_foot ? 0 : 1;
            if (!air && posture == Posture::stand) {
                // The kicking side lifts off; the standing foot moves under the body.
                in.ankle[1 - k].at.f = k == 0 ? -0.04f * H : 0.03f * H;
            }
            if (f_.floating) {
                // Rigid legs: the whole lower body swings forward from the hips.
                in.hip[0] = windup ? -10.0f : posture == Posture::crouch ? 55.0f : 40.0f;
                in.chest[0] = windup ? 5.0f : -in.hip[0] * 0.8f;
            } else if (windup) {
                in.ankle[k].at = s_.Hip_Joint(in) + P2{0.2f * H, -0.3f * H};
            } else {
                in.fwd += lunge;
                in.hip[0] = posture == Posture::crouch ? -5.0f : std::max(0.0f, psi) * 0.4f + 6;
                in.chest[0] = posture == Posture::crouch ? -15.0f : -10.0f;
                P2 hj = s_.Hip_Joint(in);
                if (posture == Posture::crouch) {
                    const float rise = std::max(0.0f, hj.u - s_.Ankle_Height() - 0.01f * H);
                    const float ahead = std::sqrt(std::max(0.0f, s_.leg * s_.leg * 0.92f - rise * rise));
                    in.ankle[k].at = {hj.f + ahead, s_.Ankle_Height() + 0.06f * H};
                } else {
                    in.ankle[k].at = hj + Dir(psi, s_.leg * 0.96f);
                }
            }
            break;
        }
        case Limb::held:
            if (windup) {
                in.hand[1] = {true, s_.Shoulder(in) + Dir(125, s_.reach * 0.85f), 205};
            } else {
                in.fwd += lunge;
                in.chest[0] -= 10;
                in.chest[1] = -18;
                in.hand[1] = Held_Strike(in, posture);
            }
            break;
        case Limb::body:
            if (windup) {
                in.fwd -= 0.04f * H;
                in.drop += 0.04f * H;
                in.chest[0] = 8;
            } else {
                in.fwd += lunge + 0.12f * H;
                in.hip[0] = -18;
                in.chest[0] = -14;
                const P2 sh = s_.Shoulder(in);
                in.hand[0].at = sh + P2{0.18f * H, -0.05f * H};
                in.hand[1].at = sh + P2{0.1f * H, -0.12f * H};
                if (!air) {
                    in.ankle[0].at.f = in.fwd + 0.15f * H;
                    in.ankle[1].at.f = in.fwd - 0.2f * H;
                }
            }
            break;
        }
        return s_.Solve(in);
    }

    // The rear hand and the angle of a rigid item at the blow: its tip, which carries the boxes, comes
    // down on an opponent standing close in front at the height of the body (below the body for a
    // blow from the air), however long the item. Held straight out, a long item would reach past an
    // opponent pressed close.
    Target Held_Strike(const Intent& in, Posture posture) const
    {
        const float H = s_.H, length = s_.item;
        const float tip_f = in.fwd + 0.28f * H;
        const float tip_u = posture == Posture::air ? 0.15f * H : posture == Posture::crouch ? 0.3f * H : 0.5f * H;
        const float hand_f = in.fwd + 0.05f * H;
        const float across = std::clamp(tip_f - hand_f, 0.0f, length * 0.95f);
        const float angle = std::asin(across / length);
        return {true, {tip_f - across, tip_u + length * std::cos(angle)}, angle * Deg};
    }

    // Both hands thrown forward (a projectile, a push); `gather` draws them back to the hip first.
    Pose Thrust(Posture posture, bool gather, float psi) const
    {
        Intent in = Base(posture);
        const P2 sh = s_.Shoulder(in);
        if (gather) {
            in.chest[1] = 20;
            in.drop += 0.02f * s_.H;
            in.hand[0].at = sh + P2{-0.02f * s_.H, -0.3f * s_.H};
            in.hand[1].at = sh + P2{-0.05f * s_.H, -0.28f * s_.H};
        } else {
            in.fwd += 0.04f * s_.H;
            in.chest[0] -= 6;
            in.hand[0].at = sh + Dir(psi, s_.reach * 0.95f);
            in.hand[1].at = sh + Dir(psi - 8, s_.reach * 0.92f);
        }
        return s_.Solve(in);
    }

    // Both hands high: a lift, a throw or a cheer.
    Pose Raise(Posture posture, float psi, float lean) const
    {
        Intent in = Base(posture);
        in.chest[0] = lean;
        const P2 sh = s_.Shoulder(in);
        in.hand[0].at = sh + Dir(psi, s_.reach * 0.95f);
        in.hand[1].at = sh + Dir(psi + 10, s_.reach * 0.95f);
        return s_.Solve(in);
    }

    Pose Guard(Posture posture) const
    {
        Intent in = Base(posture);
        in.drop += 0.02f * s_.H;
        in.chest[0] -= 6;
        const P2 sh = s_.Shoulder(in);
        in.hand[0].at = sh + P2{0.14f * s_.H, 0.06f * s_.H};
        in.hand[1].at = sh + P2{0.12f * s_.H, 0.1f * s_.H};
        in.hand[1].item = in.hand[1].item >= 0 ? 170 : -1;
        return s_.Solve(in);
    }

    // Struck by `amount` (0..1): thrown back at the chest, head snapping back.
    Pose Hurt(Posture posture, float amount) const
    {
        Intent in = Base(posture);
        in.fwd -= 0.05f * s_.H * amount;
        in.chest[0] = 18 * amount;
        in.hip[0] = posture == Posture::air ? 25 * amount : 4 * amount;
        in.head[0] = 15 * amount;
        const P2 sh = s_.Shoulder(in);
        in.hand[0].at = sh + P2{0.2f * s_.H, -0.25f * s_.H};
        in.hand[1].at = sh + P2{0.12f * s_.H, -0.3f * s_.H};
        if (posture == Posture::air) {
            const P2 hj = s_.Hip_Joint(in);
            in.ankle[0].at = hj + P2{0.25f * s_.H, -0.3f * s_.H};
            in.ankle[1].at = hj + P2{0.15f * s_.H, -0.35f * s_.H};
        }
        return s_.Solve(in);
    }

    // On the back on the floor; `bounce` lifts the body off it.
    Pose Lying(float bounce, float limbs) const
    {
        Intent in;
        in.lying = true;
        in.hip[0] = 88 - bounce * 20;
        in.drop = f_.leg * 0.9f - bounce * 0.12f * s_.H;
        in.arm_lie = -60 + limbs * 40;
        in.leg_lie = -10 + limbs * 25;
        return s_.Solve(in);
    }

    // A stride of a walk or run cycle at phase (radians), `run` from 0 (walk) to 1 (sprint).
    Pose Stride(float phase, float run) const
    {
        const float H = s_.H;
        Intent in = Base(Posture::stand);
        const float sw = std::sin(phase), cw = std::cos(phase);
        const float step = (0.11f + 0.09f * run) * H;
        in.drop += (0.01f + 0.04f * run) * H - std::fabs(cw) * 0.012f * H;
        in.chest[0] -= 12 * run;
        in.hip[0] = -6 * run;
        const float a = s_.Ankle_Height();
        in.ankle[0].at = {sw * step, a + std::max(0.0f, cw) * run * 0.12f * H};
        in.ankle[1].at = {-sw * step, a + std::max(0.0f, -cw) * run * 0.12f * H};
        const P2 sh = s_.Shoulder(in);
        if (run > 0.3f && f_.stance != Stance::weapon) {
            in.hand[0].at = sh + P2{-sw * 0.14f * H, -0.2f * H};
            in.hand[1].at = sh + P2{sw * 0.14f * H, -0.2f * H};
        }
        return s_.Solve(in);
    }

    // Airborne dash: forward dive (+1) or backward hop (-1).
    Pose Air_Dash(float dir) const
    {
        Intent in = Base(Posture::air);
        in.hip[0] = -22 * dir;
        in.chest[0] = -8 * dir;
        const P2 sh = s_.Shoulder(in);
        in.hand[0].at = sh + P2{-0.1f * dir * s_.H, -0.22f * s_.H};
        in.hand[1].at = sh + P2{-0.14f * dir * s_.H, -0.2f * s_.H};
        return s_.Solve(in);
    }

    Pose Jump(int key) const
    {
        const float H = s_.H;
        if (key == 0) {
            Intent in = Base(Posture::stand);
            in.drop = 0.14f * H;
            in.chest[0] = -14;
            const P2 sh = s_.Shoulder(in);
            in.hand[0].at = sh + P2{-0.06f * H, -0.28f * H};
            in.hand[1].at = sh + P2{-0.1f * H, -0.27f * H};
            return s_.Solve(in);
        }
        if (key == 1) return Ready(Posture::air);
        Intent in = Base(Posture::air);
        const P2 hj = s_.Hip_Joint(in);
        in.ankle[0].at = hj + P2{0.07f * H, -0.4f * H};
        in.ankle[1].at = hj + P2{-0.04f * H, -0.42f * H};
        in.hand[0].at = s_.Shoulder(in) + P2{0.2f * H, -0.05f * H};
        return s_.Solve(in);
    }

    // A victim held up by the thrower, kicking.
    Pose Held(int key) const
    {
        Intent in = Base(Posture::air);
        in.lift = 0.2f * s_.H;
        in.hip[0] = 20 + static_cast<float>(key % 2) * 10;
        in.chest[0] = 15;
        in.head[0] = 20;
        const P2 sh = s_.Shoulder(in);
        in.hand[0].at = sh + P2{0.2f * s_.H, 0.15f * s_.H * static_cast<float>(key % 2)};
        in.hand[1].at = sh + P2{0.15f * s_.H, -0.2f * s_.H};
        return s_.Solve(in);
    }

    Pose Win(int variant, int key) const
    {
        const float H = s_.H;
        if (key == 0) return Ready(Posture::stand);
        Intent in = Base(Posture::stand);
        in.drop = 0.01f * H;
        in.chest[0] = -2;
        in.ankle[0].at.f = 0.05f * H;
        in.ankle[1].at.f = -0.05f * H;
        const P2 sh = s_.Shoulder(in);
        const float pump = key % 2 == 0 ? -0.05f * H : 0.0f;
        const bool last = key == 7;
        if (variant == 0) {
            // One fist raised high, the other at the hip.
            in.hand[1].at = sh + P2{0.05f * H, 0.3f * H + (last ? 0 : pump)};
            in.hand[0].at = sh + P2{0.02f * H, -0.3f * H};
            in.head[0] = -10;
        } else {
            // Both arms thrown wide and up, chest out.
            in.chest[0] = 8;
            in.head[0] = -15;
            in.hand[0].at = sh + P2{0.12f * H, 0.25f * H + (last ? 0 : pump)};
            in.hand[1].at = sh + P2{-0.05f * H, 0.26f * H + (last ? 0 : pump)};
        }
        return s_.Solve(in);
    }

private:
    const Figure& f_;
    Solver s_;
};

// ---- Which motions a character has, and how many keys ----

// Motions with no attack row that the Parts pose a held opponent with.
// Motions that a character's actions pose a body from without an attack of their own (a held or
// thrown victim, a counter-throw, the stages of a long throw), with the keys those poses read.
struct Pose_Motion {
    int Char_No, Action, Keys;
};
constexpr Pose_Motion Pose_Motions[] = {
    {0, SP_7, 3},  {0, SP_8, 3},  {14, SP_3, 4}, {21, SP_3, 7},
    {22, SP_9, 5}, {25, SP_4, 4}, {42, SP_6, 3}, {42, O_D_2, 10},
};

const Pose_Motion* Find_Pose_Motion(int c, int action)
{
    for (const Pose_Motion& m : Pose_Motions)
        if (m.Char_No == c && m.Action == action) return &m;
    return nullptr;
}

bool Held_Pose_Motion(int c, int action)
{
    return Find_Pose_Motion(c, action) != nullptr;
}

bool Row_Filled(int c, int action)
{
    const Attack_Data_Record& r = Attack_Row(c, action);
    const auto* bytes = reinterpret_cast<const unsigned char*>(&r);
    return std::any_of(bytes, bytes + sizeof r, [](unsigned char b) { return b != 0; });
}

// Keys that Init_Char_Motion and the character actions write into or read, beyond what the tables time.
int Written_Keys(int c, int action)
{
    if (const Pose_Motion* m = Find_Pose_Motion(c, action)) return m->Keys;
    if (c == 16 && action == O_D_2) return 7;
    if (c == 16 && action == SP_4) return 6;
    if (c == 28 && action == SP_4) return 5;
    if ((c == 37 && action == SP_6) || (c == 38 && action == SP_11)) return 4;
    if (c == 38 && (action == SP_13 || action == SP_14)) return 5;
    if (c == 42 && action == SP_5) return 5;
    // Character 11's SP_3 poses its last key when the combo ends early; character 41's SP_5 plays on to
    // motion time 3.
    if (c == 11 && action == SP_3) return 9;
    if (c == 41 && action == SP_5) return 4;
    return 0;
}

} // namespace

namespace {

// Only the characters whose own actions play a win pose have its motion; for the others the round
// end finds none and ends the pose at once, so no match waits on a pose that never comes.
bool Has_Win_Pose(int c, int action)
{
    static constexpr int Posing[] = {0, 1, 2, 3, 5, 6, 7, 8, 10, 12, 15, 20, 22, 25, 37, 38};
    if (action == WIN_1) return c == 10;
    return std::find(std::begin(Posing), std::end(Posing), c) != std::end(Posing);
}

} // namespace

bool Has_Motion(int c, int action)
{
    if (action == O_D_7 || action == O_D_8) return false;
    if (action == WIN_0 || action == WIN_1) return Has_Win_Pose(c, action);
    if (action >= S_ATT_4 && action <= J_ATT_4) return Row_Filled(c, action);
    // Character 35 keeps the normal motions its timing rows play; character 43 never jumps.
    if (action >= S_ATT_1 && action <= J_ATT_3) return c == 35 || Row_Filled(c, action);
    if ((action >= SP_1 && action <= SP_20) || (action >= O_D_1 && action <= O_D_6))
        return Row_Filled(c, action) || Held_Pose_Motion(c, action);
    return true;
}

int Key_Count(int c, int action)
{
    int keys = 2;
    switch (action) {
    case WIN_0: case WIN_1: keys = 8; break;
    case JUMP: keys = 3; break;
    default: break;
    }
    const float end = Motion_Key_End(c, action);
    keys = std::max(keys, static_cast<int>(std::ceil(end - 0.001f)) + 1);
    return std::max(keys, Written_Keys(c, action));
}

std::string Num(float value, int decimals)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
    std::string s = text;
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    if (s == "-0") s = "0";
    return s;
}

namespace {

Limb Limb_Of_Bone(int bone, bool on_bone)
{
    if (!on_bone) return Limb::rear_hand;
    switch (bone) {
    case Hand_L: case Fore_L: return Limb::lead_hand;
    case Hand_R: case Fore_R: return Limb::rear_hand;
    case Foot_L: case Shin_L: case Toe_L: return Limb::lead_foot;
    case Foot_R: case Shin_R: case Toe_R: return Limb::rear_foot;
    case Held_Tip: return Limb::held;
    default: return Limb::body;
    }
}

struct Window {
    float open, close;
    Limb limb;
};

// The direction of a blow above the horizontal, by posture, limb and strength (1..3 normals, 4 specials).
float Blow_Angle(Posture posture, Limb limb, int strength, int action)
{
    const bool foot = limb == Limb::lead_foot || limb == Limb::rear_foot;
    if (posture == Posture::air) return foot ? -35.0f : -25.0f;
    if (posture == Posture::crouch) return foot ? 0.0f : (strength == 3 ? 50.0f : -12.0f);
    if (foot) {
        static const float kick[5] = {0, -40, -8, 18, 5};
        return kick[std::clamp(strength, 1, 4)] + (strength == 4 ? static_cast<float>(action % 3) * 12 - 12 : 0);
    }
    static const float punch[5] = {0, 0, 4, 30, 0};
    return punch[std::clamp(strength, 1, 4)] + (strength == 4 ? static_cast<float>(action % 3) * 10 - 10 : 0);
}

std::vector<Pose> Attack_Keys(const Choreographer& ch, const Figure& f, int action, int keys)
{
    const int c = f.char_no;
    const Attack_Data_Record& r = Attack_Row(c, action);
    Posture posture = Posture::stand;
    if (action == D_ATT_1 || action == D_ATT_2 || action == D_ATT_3 || action == D_ATT_4) posture = Posture::crouch;
    if (action == J_ATT_1 || action == J_ATT_2 || action == J_ATT_3 || action == J_ATT_4) posture = Posture::air;
    if (action >= SP_1 && r.Posture == 1) posture = Posture::air;
    int strength = 4;
    if (action >= S_ATT_1 && action <= J_ATT_4) strength = std::min(3, (action - S_ATT_1) / 3 + 1);
    const float H = f.height;
    const float lunge = strength >= 4 ? 0.08f * H : 0.02f * H * static_cast<float>(strength - 1);

    std::vector<Window> windows;
    auto add = [&](float open, float close, const int* box, int on, int bone) {
        if (box[0] || box[1] || box[2] || box[3]) windows.push_back({open, close, Limb_Of_Bone(bone, on == 1)});
    };
    add(r.Open_1, r.Close_1, r.Box_1, r.Bone_On_1, r.Bone_1);
    if (r.Hit_2_On) add(r.Open_2, r.Close_2, r.Box_2, r.Bone_On_2, r.Bone_2);
    if (r.Hit_3_On) add(r.Open_3, r.Close_3, r.Box_3, r.Bone_On_3, r.Bone_3);

    const Pose ready = ch.Ready(posture);
    std::vector<Pose> out(keys, ready);
    std::vector<int> strike_of(keys, -1);  // window index striking at each key
    for (std::size_t w = 0; w < windows.size(); ++w) {
        const Window& win = windows[w];
        // A window left at time 0 is armed by the character's own rule: strike on key 1.
        const bool untimed = win.open == 0 && win.close == 0;
        bool any = false;
        for (int k = 1; k < keys; ++k)
            if (!untimed && k >= win.open - 0.001f && k <= win.close + 0.001f) strike_of[k] = static_cast<int>(w), any = true;
        if (!any) {
            const int k = untimed ? 1 : static_cast<int>(std::lround((win.open + win.close) * 0.5f));
            strike_of[std::clamp(k, std::min(1, keys - 1), keys - 1)] = static_cast<int>(w);
        }
    }
    const bool has_strike = std::any_of(strike_of.begin(), strike_of.end(), [](int w) { return w >= 0; });
    // The fourth crouching and air attacks stand still at time 0: every key is the blow.
    if (has_strike && (action == D_ATT_4 || action == J_ATT_4)) {
        const Limb limb = windows[0].limb;
        for (Pose& p : out) p = ch.Strike(posture, limb, Blow_Angle(posture, limb, strength, action), lunge, false);
        return out;
    }

    if (!has_strike) {
        // No box of its own: a projectile, a grab or a stance, told apart by the row.
        for (int k = 1; k < keys; ++k) {
            const bool last = k == keys - 1 && keys >= 4;
            if (r.Fires_Shot)
                out[k] = last ? ready : ch.Thrust(posture, k == 1, 5 + static_cast<float>(k % 2) * 8);
            else if (r.Grab)
                out[k] = last ? ready : k == 1 ? ch.Thrust(posture, false, 0) : k % 2 == 0 ? ch.Raise(posture, 70, 10) : ch.Thrust(posture, false, -40);
            else
                out[k] = last ? ready : k % 2 == 1 ? ch.Guard(posture) : ch.Raise(posture, 45, -4);
        }
        return out;
    }

    int last_strike = 0;
    for (int k = 0; k < keys; ++k)
        if (strike_of[k] >= 0) {
            const Window& win = windows[strike_of[k]];
            const bool held = k > 0 && strike_of[k - 1] == strike_of[k];
            out[k] = ch.Strike(posture, win.limb, Blow_Angle(posture, win.limb, strength, action),
                               lunge + (held ? 0.02f * H : 0), false);
            last_strike = k;
        }
    for (int k = 1; k < keys; ++k) {
        if (strike_of[k] >= 0) continue;
        int next = -1;
        for (int n = k + 1; n < keys; ++n)
            if (strike_of[n] >= 0) {
                next = n;
                break;
            }
        if (next == k + 1) {
            out[k] = ch.Strike(posture, windows[strike_of[next]].limb, 0, 0, true);
        } else if (next > 0) {
            // Between blows of a rush the free hands keep jabbing.
            out[k] = action >= O_D_1 ? ch.Strike(posture, k % 2 ? Limb::lead_hand : Limb::rear_hand,
                                                 Blow_Angle(posture, Limb::rear_hand, 4, k), lunge, false)
                                     : Mix(ready, ch.Strike(posture, windows[strike_of[next]].limb, 0, 0, true), 0.5f);
        } else {
            const float t = static_cast<float>(k - last_strike) / static_cast<float>(keys - 1 - last_strike);
            out[k] = Mix(out[last_strike], ready, t);
        }
    }
    return out;
}

std::vector<Pose> Action_Keys(const Figure& f, int action)
{
    const Choreographer ch(f);
    const int c = f.char_no;
    const int keys = Key_Count(c, action);
    std::vector<Pose> out(keys);
    const Motion_Timing_Record& t = Motion_Timing[c][action];
    switch (action) {
    case STAND:
    case SIT: {
        const Posture p = action == STAND ? Posture::stand : Posture::crouch;
        const float end = std::max(1.0f, static_cast<float>(keys - 1));
        const float cycles = end <= 1 ? 0.5f : std::max(1.0f, std::round(end / 2));
        for (int k = 0; k < keys; ++k)
            out[k] = ch.Ready(p, -std::cos(2 * Pi * cycles * static_cast<float>(k) / end));
        break;
    }
    case WALK:
    case DASH: {
        const float run = action == DASH ? 1.0f : 0.0f;
        const float end = static_cast<float>(keys - 1);
        if (action == DASH && t.End_Mode_0 == 1) {
            // A glide held at its end.
            out[0] = ch.Stride(0, 0.5f);
            for (int k = 1; k < keys; ++k) out[k] = ch.Air_Dash(0.6f);
            break;
        }
        if (end <= 2) {
            for (int k = 0; k < keys; ++k) out[k] = ch.Stride(Pi * 0.5f * (k % 2 ? -1.0f : 1.0f), run);
            break;
        }
        // A cycle over keys 1..end that closes on key 1 (the dash blends its end back to key 1).
        const float strides = std::max(1.0f, std::round(end / 3));
        for (int k = 0; k < keys; ++k)
            out[k] = ch.Stride(2 * Pi * strides * static_cast<float>(k - 1) / end + Pi * 0.5f, run);
        break;
    }
    case BLEND:
        for (Pose& p : out) p = ch.Ready(Posture::stand);
        break;
    case AVOID: {
        out[0] = ch.Ready(Posture::stand);
        const Pose guard = ch.Guard(Posture::crouch);
        for (int k = 1; k < keys; ++k) out[k] = guard;
        for (int k = 1; k < keys; ++k) out[k].root[2] -= 0.12f * f.height, out[k].rot[Hips][0] += 10;
        break;
    }
    case WIN_0:
    case WIN_1:
        for (int k = 0; k < keys; ++k) out[k] = ch.Win(action == WIN_0 ? 0 : 1, k);
        break;
    case J_DASH_ADV:
    case J_DASH_BACK:
    case BACK_DASH:
        out[0] = ch.Ready(Posture::air);
        for (int k = 1; k < keys; ++k) out[k] = ch.Air_Dash(action == J_DASH_ADV ? 1.0f : -1.0f);
        break;
    case BURST:
        out[0] = ch.Guard(Posture::stand);
        for (int k = 1; k < keys; ++k) out[k] = ch.Raise(Posture::stand, 55, 14);
        break;
    case JUMP:
        for (int k = 0; k < keys; ++k) out[k] = ch.Jump(std::min(k, 2));
        break;
    case SLOW:
        out[0] = ch.Ready(Posture::stand);
        for (int k = 1; k < keys; ++k) out[k] = ch.Thrust(Posture::stand, false, -10);
        break;
    case GD: case S_GD: case J_GD: {
        const Posture p = action == GD ? Posture::stand : action == S_GD ? Posture::crouch : Posture::air;
        out[0] = ch.Ready(p);
        for (int k = 1; k < keys; ++k) out[k] = ch.Guard(p);
        break;
    }
    case DAM: case S_DAM: case J_DAM: {
        const Posture p = action == DAM ? Posture::stand : action == S_DAM ? Posture::crouch : Posture::air;
        out[0] = ch.Hurt(p, 0.4f);
        for (int k = 1; k < keys; ++k) out[k] = ch.Hurt(p, 1.0f);
        break;
    }
    case BOUND:
        out[0] = ch.Lying(1, 1);
        for (int k = 1; k < keys; ++k) out[k] = ch.Lying(0, 0.6f);
        break;
    case DOWN:
        for (int k = 0; k < keys; ++k) out[k] = ch.Lying(0, 0.2f * static_cast<float>(k % 2));
        break;
    default:
        if (Held_Pose_Motion(c, action) && !Row_Filled(c, action)) {
            for (int k = 0; k < keys; ++k) out[k] = ch.Held(k);
            break;
        }
        out = Attack_Keys(ch, f, action, keys);
        break;
    }
    return out;
}

} // namespace

std::string Motion_Text(const Figure& f, int action, const std::string& model_name)
{
    if (!Has_Motion(f.char_no, action)) return {};
    const std::vector<Pose> keys = Action_Keys(f, action);
    Figure unit = f;
    unit.model_scale = 1;
    const Vec3 hips = Rest_Joints(unit)[Hips];
    // The growing character is modelled small and scaled up at its root about a low pivot: the root
    // position makes up the difference so that the body stands where a full-size one would.
    const float root_scale = 1.0f / f.model_scale;
    const float root_lift = hips.y * (1.0f - f.model_scale);

    std::string text = std::to_string(Bone_Count) + "\n" + std::to_string(keys.size()) + "\n";
    for (int b = 0; b < Bone_Count; ++b) {
        text += std::string(Bone_Name[b]) + " " + std::to_string(Bone_Parent[b]) + "\n";
        for (const Pose& p : keys) {
            const bool root = b == Hips;
            const float pos[3] = {root ? p.root[0] : 0, root ? p.root[1] + root_lift : 0, root ? p.root[2] : 0};
            const float scale = root ? root_scale : 1;
            text += Num(pos[0], 0) + " " + Num(pos[1], 0) + " " + Num(pos[2], 0) + " " + Num(p.rot[b][0], 1) + " " +
                    Num(p.rot[b][1], 1) + " " + Num(p.rot[b][2], 1) + " " + Num(scale, 2) + " " + Num(scale, 2) + " " +
                    Num(scale, 2) + "\n";
        }
    }
    return text + model_name + "\n";
}

} // namespace packgen::roster
