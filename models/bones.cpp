/*
 * Turns a motion and a frame number into a player's bone matrices. Char_Matrix blends the two
 * nearest keys, places root bones in the world, then builds each further bone through its
 * ancestors. Certain bones skip their keys and swing by how far their anchor moved since the last
 * step. Angles, anchors and bounce values carry over between calls; Bone_Update decides whether a
 * call advances them or only rebuilds matrices, and Swing_Ready at 0 makes them start afresh.
 */
#include "models/models.h"

#include "content/content.h"
#include "record/player.h"
#include "movedata/movedata.h"
#include "shell/debug_log.h"
#include "shell/device.h"
#include "shell/frame_flags.h"
#include "shell/settings.h"

#include <cmath>

host::mat4 Bone_World[4][100];
host::mat4 Bone_World_Prev[4][100];
host::mat4 Bone_Palette[2][Max_Bones];
host::mat4 Held_Weapon_Matrix[4][2];
host::mat4 Model_World[4];
// One bounce per row, which suffices because no character has more than one Swing_B bone.
float Bounce_Amplitude[2];
float Bounce_Phase[2];

namespace {

constexpr float Deg_To_Rad = 0.0174532924f;

enum Swing_Kind { Swing_None, Swing_A, Swing_B };

// Kind A hangs and swings against movement; kind B bounces.
Swing_Kind Swing_Kind_Of(const Player_Slot& player, int bone)
{
    // The same bone number means different things per character, so both are needed. Character
    // 12's bone follows its keys during WIN_0.
    switch (player.Char_No) {
    case 3: return bone == 22 ? Swing_A : Swing_None;
    case 6: case 20: case 32: case 37: return bone == 21 ? Swing_A : Swing_None;
    case 8: return bone == 22 || bone == 23 ? Swing_A : Swing_None;
    case 10: case 33: return bone == 23 ? Swing_A : Swing_None;
    case 12: return bone == 21 && player.Action != WIN_0 ? Swing_A : Swing_None;
    case 14: return bone == 22 ? Swing_B : Swing_None;
    case 19: case 25: case 30: return bone == 27 ? Swing_A : bone == 28 ? Swing_B : Swing_None;
    case 34: return bone == 22 ? Swing_A : Swing_None;
    case 36: return bone == 23 ? Swing_A : bone == 25 ? Swing_B : Swing_None;
    case 42: return bone == 21 ? Swing_A : bone == 22 ? Swing_B : Swing_None;
    default: return Swing_None;
    }
}

// A model without pivots (no STAND motion) or a bone beyond them gets a zero pivot.
host::vec3 Pivot(const Char_Model* model, int bone)
{
    if (!model || !model->Pivots || bone >= model->Pivot_Count) return {};
    const float* p = model->Pivots[bone];
    return {p[0], p[1], p[2]};
}

// x and z are negated but y is not, so positions put into Cur_Pos must already allow for that.
host::mat4 T2_Of(host::vec3 p, const float* pos)
{
    return host::translation(-p.x - pos[0], p.y + pos[1], -p.z - pos[2]);
}

// T1 x R x S x T2 from the bone's pivot and current values.
host::mat4 Bone_Local(const Motion_Bone& bone, host::vec3 p)
{
    const host::mat4 t1 = host::translation(p.x, -p.y, p.z);
    const host::mat4 r = host::rotation_yaw_pitch_roll(bone.Cur_Rot[1] * Deg_To_Rad, bone.Cur_Rot[0] * Deg_To_Rad,
                                                       bone.Cur_Rot[2] * Deg_To_Rad);
    const host::mat4 s = host::scaling(bone.Cur_Scale[0], bone.Cur_Scale[1], bone.Cur_Scale[2]);
    return t1 * r * s * T2_Of(p, bone.Cur_Pos);
}

host::vec3 Translation_Of(const host::mat4& m)
{
    return {m.m[3][0], m.m[3][1], m.m[3][2]};
}

// Moves the angle 6.53 degrees towards 0 without crossing it: -10 becomes about -3.47, and 5
// becomes 0.
void Relax(float& a)
{
    if (a < 0) {
        a += 6.5333334f;
        if (a > 0) a = 0;
    }
    if (a > 0) {
        a -= 6.5333334f;
        if (a < 0) a = 0;
    }
}

// Swings the bone by its anchor's movement since the last step. Facing 1 and moving 50 units
// towards +x, the pull is 50 * 0.392 = 19.6, so an angle of 0 goes to -19.6 and Relax brings it to
// about -13.07. Moves of 1 unit or less along x are ignored. The limits are -70 and 20 for
// movement along x, and -180 when y falls.
void Swing_A_Step(Player_Slot& player, int row, const Motion_Data* motion, int i)
{
    Swing_Block& s = player.Swing_State;
    const int parent = motion->Bones[i].Parent_Index;
    // A swing bone without a parent anchors on its own last position.
    const host::vec3 anchor = Translation_Of(Bone_World[row][parent >= 0 ? parent : i]);
    s.Anchor[i][0] = anchor.x;
    s.Anchor[i][1] = anchor.y;
    s.Anchor[i][2] = anchor.z;
    float& a = s.Angles[i][0];
    const float d = s.Prev_Anchor[i][0] - anchor.x;
    const float pull = std::fabs(d) * 0.04f * 9.8f;
    const bool moving = std::fabs(d) > 1;
    if (moving && ((player.Facing == 1 && d < 0) || (player.Facing == -1 && d > 0))) {
        a -= pull;
        if (a < -70) a = -70;
    }
    if (moving && ((player.Facing == 1 && d > 0) || (player.Facing == -1 && d < 0))) {
        a += pull;
        if (a > 20) a = 20;
    }
    if (s.Prev_Anchor[i][1] > anchor.y) {
        a -= std::fabs(s.Prev_Anchor[i][1] - anchor.y) * 0.05f * 9.8f;
        if (a < -180) a = -180;
    }
    Relax(a);
}

// Anchors on the bone's own matrix from the previous build, as this one isn't made yet. A fall in
// y that pushes the angle past the amplitude restarts the wave at its peak, phase 90. Otherwise
// the angle follows the sine, 36 steps to a cycle. While y isn't falling the amplitude loses 4 a
// step, so 19.6 is gone after five.
void Swing_B_Step(Player_Slot& player, int row, int i)
{
    Swing_Block& s = player.Swing_State;
    const host::vec3 anchor = Translation_Of(Bone_World[row][i]);
    s.Anchor[i][0] = anchor.x;
    s.Anchor[i][1] = anchor.y;
    s.Anchor[i][2] = anchor.z;
    float& a = s.Angles[i][0];
    float& amplitude = Bounce_Amplitude[row];
    float& phase = Bounce_Phase[row];
    const float factor = player.Char_No >= 0 && player.Char_No < 45 ? Swing_Scale_Table[player.Char_No] : 0;
    if (s.Prev_Anchor[i][1] > anchor.y) {
        a += std::fabs(s.Prev_Anchor[i][1] - anchor.y) * 0.05f * 9.8f;
        if (a > amplitude) {
            amplitude = a;
            phase = 90;
        } else {
            a = std::sin(phase * Deg_To_Rad) * amplitude * factor;
            phase += 10;
        }
        if (a > 100) a = 100;
    } else {
        a = std::sin(phase * Deg_To_Rad) * amplitude * factor;
        if (amplitude > 0) {
            amplitude -= 4;
            if (amplitude < 0) amplitude = 0;
        }
        phase += 10;
    }
    Relax(a);
    if (a < -180) a = -180;
    if (a > 180) a = 180;
}

} // namespace

void Char_Matrix(Motion_Data* motion, int model_slot, float frame, int row)
{
    // Rows 2 and 3 exist in the arrays but are refused here. On refusal the row's earlier matrices
    // stay in place.
    if (!motion || motion->Loaded != 1 || row < 0 || row > 1) {
        Debug_Print("Char_M_Err\n");
        return;
    }
    Player_Slot& player = Player[row];
    const Char_Model* model = model_slot == 0 || model_slot == 1 ? Model_Table[model_slot] : nullptr;
    const int bones = motion->Bone_Count;

    // 1. The frame, clamped to the keys.
    const float last = static_cast<float>(motion->Key_Count - 1);
    // Written as a negated test so that NaN also becomes 0. With 5 keys, frame 2.25 blends keys 2
    // and 3 at 0.25, while frame 7.3 is cut to 4 and uses key 4 alone.
    if (!(frame >= 0)) frame = 0;
    if (frame > last) frame = last;
    const int i0 = static_cast<int>(frame);
    const int i1 = i0 == motion->Key_Count - 1 ? i0 : i0 + 1;
    const float f = frame - static_cast<float>(i0);

    // 2. Current values; roots are placed in the world.
    const float yaw = player.Model_Yaw;
    for (int b = 0; b < bones; ++b) {
        Motion_Bone& bone = motion->Bones[b];
        for (int c = 0; c < 3; ++c) {
            bone.Cur_Scale[c] = bone.Scale_Keys[i0][c] + f * (bone.Scale_Keys[i1][c] - bone.Scale_Keys[i0][c]);
            bone.Cur_Pos[c] = bone.Pos_Keys[i0][c] + f * (bone.Pos_Keys[i1][c] - bone.Pos_Keys[i0][c]);
            // Angles blend as plain numbers: halfway from 350 to 10 is 180, not 0.
            bone.Cur_Rot[c] = bone.Rot_Keys[i0][c] + f * (bone.Rot_Keys[i1][c] - bone.Rot_Keys[i0][c]);
        }
        if (!bone.Parent) {
            const float lx = bone.Cur_Pos[0], ly = bone.Cur_Pos[1], lz = bone.Cur_Pos[2];
            // Pos_X goes in negated because T2_Of negates it again. Only sine terms are used: at a
            // yaw of pi/2 the keyed z runs fully along x, and at yaw 0 the keyed x and z drop out.
            bone.Cur_Pos[0] = std::sin(yaw) * lz - player.Pos_X;
            bone.Cur_Pos[1] = ly + player.Pos_Y;
            bone.Cur_Pos[2] = std::sin(-yaw) * lx + player.Pos_Z;
            // The model angles are in radians and the keys in degrees, hence the division.
            bone.Cur_Rot[0] += player.Model_Pitch / Deg_Const;
            bone.Cur_Rot[1] += player.Model_Yaw / Deg_Const;
            bone.Cur_Rot[2] += player.Model_Roll / Deg_Const;
        }
    }

    // 3. The first build of a frame keeps the previous matrices.
    if (player.Bone_Update == 1)
        for (int b = 0; b < 100; ++b) Bone_World_Prev[row][b] = Bone_World[row][b];

    // 4. Bone 0.
    {
        const Motion_Bone& bone = motion->Bones[0];
        const host::vec3 p = Pivot(model, 0);
        Bone_Palette[row][0] = Bone_Local(bone, p);
        Bone_World[row][0] = host::scaling(bone.Cur_Scale[0], bone.Cur_Scale[1], bone.Cur_Scale[2]) *
                             T2_Of(p, bone.Cur_Pos);
    }

    // 5. The other bones, each through its whole chain of ancestors.
    for (int i = 1; i < bones; ++i) {
        // Collected from the parent up to the root and then used in reverse. For a bone under 1
        // under 0, c becomes local 0, then local 1 * local 0. Ancestors count with their keyed
        // values, so a swing bone's swing doesn't reach its children. The depth limit protects the
        // array from a looping parent chain.
        int chain[Max_Bones];
        int depth = 0;
        for (int a = motion->Bones[i].Parent_Index; a >= 0 && a < bones && depth < Max_Bones;
             a = motion->Bones[a].Parent_Index)
            chain[depth++] = a;
        host::mat4 c = host::identity();
        while (depth > 0) {
            const int a = chain[--depth];
            c = Bone_Local(motion->Bones[a], Pivot(model, a)) * c;
        }
        const host::vec3 p = Pivot(model, i);
        const Swing_Kind kind = Swing_Kind_Of(player, i);
        if (kind == Swing_None) {
            Bone_Palette[row][i] = Bone_Local(motion->Bones[i], p) * c;
            // Leaves out the bone's own rotation and scale, so the translation is the pivot's
            // place in the world; the palette entry is the one that turns the mesh.
            Bone_World[row][i] = T2_Of(p, motion->Bones[i].Cur_Pos) * c;
            if (i == 7 && player.Char_No == 3) Held_Weapon_Matrix[row][0] = Bone_Palette[row][7];
            if (i == 8 && player.Char_No == 25) Held_Weapon_Matrix[row][1] = Bone_Palette[row][8];
            continue;
        }
        // 6. A swing bone ignores its keys.
        Swing_Block& s = player.Swing_State;
        if (player.Swing_Ready == 0) {
            for (int k = 0; k < 3; ++k) s.Anchor[i][k] = s.Prev_Anchor[i][k] = s.Angles[i][k] = 0;
            if (kind == Swing_B) Bounce_Amplitude[row] = Bounce_Phase[row] = 0;
        }
        // Advances the swing once per frame; repeated builds reuse the stored angles.
        if (player.Bone_Update == 1) {
            if (kind == Swing_A)
                Swing_A_Step(player, row, motion, i);
            else
                Swing_B_Step(player, row, i);
        }
        const host::mat4 t2 = host::translation(-p.x, p.y, -p.z);
        const host::mat4 m = host::translation(p.x, -p.y, p.z) *
                             host::rotation_yaw_pitch_roll(s.Angles[i][1] * Deg_To_Rad, s.Angles[i][0] * Deg_To_Rad,
                                                           s.Angles[i][2] * Deg_To_Rad) *
                             t2;
        Bone_Palette[row][i] = m * c;
        Bone_World[row][i] = t2 * c;
        for (int k = 0; k < 3; ++k) s.Prev_Anchor[i][k] = s.Anchor[i][k];
    }

    // 7. The model's root point, 20 units above bone 1's pivot.
    const host::vec3 p1 = Pivot(model, 1);
    Model_World[row] = host::translation(-p1.x, p1.y + 20, -p1.z) * Bone_Palette[row][1];

    // 8.
    if (player.Bone_Update > 0) --player.Bone_Update;
    if (player.Swing_Ready == 0) player.Swing_Ready = 1;
}
