/*
 * Samples the keys of a motion into a shared pose buffer, writes buffered poses back over keys,
 * and saves or restores bone parents. A frame number goes through Clamp_Frame; Blend_Pose then
 * mixes two neighbouring keys, while Copy_Key takes a single one. A later Set_Pose_Key call moves
 * the buffered pose into a key, so the buffer has to be filled first. Parent lists travel in the
 * same way through Pose_Save_Table.
 */
#include "models/models.h"

#include "shell/debug_log.h"
#include "shell/device.h"
#include "shell/frame_flags.h"
#include "shell/settings.h"

#include <cmath>

// Indexed by slot, then layer, then bone. Layer 0 feeds Set_Pose_Key_0 and Set_Pose_Key; layer 1
// is filled by Blend_Pose_Key_B and feeds Set_Pose_Key_1.
Bone_Pose Pose_Buffer[2][2][Max_Bones];
Pose_Save Pose_Save_Table[2];

namespace {

// Every operation starts here: an unloaded motion, or a slot outside 0..1, changes nothing.
bool Usable(const Motion_Data* motion, int slot)
{
    if (!motion || motion->Loaded != 1 || slot < 0 || slot > 1) {
        Debug_Print("Blend_Err\n");
        return false;
    }
    return true;
}

// A key the motion does not have. Logged rather than shown, since these run inside frames.
bool Key_Exists(const Motion_Data* motion, int key)
{
    if (key < 0 || key >= motion->Key_Count) {
        Debug_Print("Move_B_Err\n");
        return false;
    }
    return true;
}

struct Frame_Step {
    int i, i2;
    float f;
};

// Needs a motion with at least one key. With 5 keys, frame 2.25 gives i 2, i2 3, f 0.25; frame 9
// is held at 4 and gives i 4, i2 4, f 0, so a mix never reads past the last key.
Frame_Step Clamp_Frame(const Motion_Data* motion, float frame)
{
    const float last = static_cast<float>(motion->Key_Count - 1);
    // The test is negated so that NaN also becomes 0.
    if (!(frame >= 0)) frame = 0;
    if (frame > last) frame = last;
    const int i = static_cast<int>(frame);
    return {i, i == motion->Key_Count - 1 ? i : i + 1, frame - static_cast<float>(i)};
}

float Rotation(const float* key, int c, int flag)
{
    return flag == 0 ? Reduce_Angle(key[c]) : key[c];
}

void Copy_Key(const Motion_Data* motion, int flag, float frame, Bone_Pose* pose)
{
    const int i = Clamp_Frame(motion, frame).i;
    for (int j = 0; j < motion->Bone_Count; ++j) {
        const Motion_Bone& bone = motion->Bones[j];
        for (int c = 0; c < 3; ++c) {
            pose[j].Scale[c] = bone.Scale_Keys[i][c];
            pose[j].Pos[c] = bone.Pos_Keys[i][c];
            pose[j].Rot[c] = Rotation(bone.Rot_Keys[i], c, flag);
        }
    }
}

void Write_Key(Motion_Data* motion, const Bone_Pose* pose, int key)
{
    for (int j = 0; j < motion->Bone_Count; ++j) {
        Motion_Bone& bone = motion->Bones[j];
        for (int c = 0; c < 3; ++c) {
            bone.Scale_Keys[key][c] = pose[j].Scale[c];
            bone.Pos_Keys[key][c] = pose[j].Pos[c];
            bone.Rot_Keys[key][c] = pose[j].Rot[c];
        }
    }
}

void Set_Scale(Motion_Data* motion, int bone, int key, float s)
{
    // A motion with fewer than three bones has no bone 2, and its scaling is skipped.
    if (bone >= motion->Bone_Count) return;
    for (float& c : motion->Bones[bone].Scale_Keys[key]) c = s;
}

} // namespace

// 725.9 becomes 5 and -370.5 becomes -10: the fraction is dropped before the turns are.
float Reduce_Angle(float degrees)
{
    // The remainder of the truncated angle keeps the sign of the angle; adding 0 turns -0 into 0.
    return std::fmod(std::trunc(degrees), 360.0f) + 0.0f;
}

void Blend_Pose(Motion_Data* motion, int flag, float frame, int slot)
{
    if (!Usable(motion, slot)) return;
    const Frame_Step at = Clamp_Frame(motion, frame);
    Bone_Pose* pose = Pose_Buffer[slot][0];
    for (int j = 0; j < motion->Bone_Count; ++j) {
        const Motion_Bone& bone = motion->Bones[j];
        for (int c = 0; c < 3; ++c) {
            const float s0 = bone.Scale_Keys[at.i][c], s1 = bone.Scale_Keys[at.i2][c];
            const float p0 = bone.Pos_Keys[at.i][c], p1 = bone.Pos_Keys[at.i2][c];
            const float r0 = Rotation(bone.Rot_Keys[at.i], c, flag), r1 = Rotation(bone.Rot_Keys[at.i2], c, flag);
            pose[j].Scale[c] = s0 + at.f * (s1 - s0);
            pose[j].Pos[c] = p0 + at.f * (p1 - p0);
            pose[j].Rot[c] = r0 + at.f * (r1 - r0);
        }
    }
}

void Blend_Pose_Key(Motion_Data* motion, int flag, float frame, int slot)
{
    if (Usable(motion, slot)) Copy_Key(motion, flag, frame, Pose_Buffer[slot][0]);
}

void Blend_Pose_Key_B(Motion_Data* motion, int flag, float frame, int slot)
{
    if (Usable(motion, slot)) Copy_Key(motion, flag, frame, Pose_Buffer[slot][1]);
}

void Set_Pose_Key_0(Motion_Data* motion, int slot)
{
    if (Usable(motion, slot) && Key_Exists(motion, 0)) Write_Key(motion, Pose_Buffer[slot][0], 0);
}

void Set_Pose_Key_1(Motion_Data* motion, int slot)
{
    if (Usable(motion, slot) && Key_Exists(motion, 1)) Write_Key(motion, Pose_Buffer[slot][1], 1);
}

void Set_Pose_Key(Motion_Data* motion, int slot, int key)
{
    if (Usable(motion, slot) && Key_Exists(motion, key)) Write_Key(motion, Pose_Buffer[slot][0], key);
}

void Set_Rot_Key(Motion_Data* motion, float x, float y, float z, int bone, int key)
{
    // A rotation key belongs to no slot, so the constant 0 passes the slot test and only the
    // motion is checked.
    if (!Usable(motion, 0) || !Key_Exists(motion, key)) return;
    if (bone < 0 || bone >= motion->Bone_Count) {
        Debug_Print("Move_B_Err\n");
        return;
    }
    float* r = motion->Bones[bone].Rot_Keys[key];
    r[0] = x;
    r[1] = y;
    r[2] = z;
}

void Blend_Save_Count(Motion_Data* motion, int save_slot)
{
    if (Usable(motion, save_slot)) Pose_Save_Table[save_slot].Count = motion->Bone_Count;
}

// Blend_Save_Count comes first, as it sets how many parents are copied. A saved count of 20 with a
// motion of 15 bones copies 15.
void Blend_Save_Parents(Motion_Data* motion, int save_slot)
{
    if (!Usable(motion, save_slot)) return;
    Pose_Save& save = Pose_Save_Table[save_slot];
    // The saved count may come from a longer motion: only this motion's bones exist.
    const int count = save.Count < motion->Bone_Count ? save.Count : motion->Bone_Count;
    for (int j = 0; j < count; ++j) save.Parents[j] = motion->Bones[j].Parent_Index;
}

void Blend_Load_Parents(Motion_Data* motion, int save_slot)
{
    if (!Usable(motion, save_slot)) return;
    const Pose_Save& save = Pose_Save_Table[save_slot];
    const int count = save.Count < motion->Bone_Count ? save.Count : motion->Bone_Count;
    // Any bone of this motion may be a parent, before or after its child; the bone build's ancestor walk
    // is bounded, so even a cycle left by parents saved from another skeleton ends.
    for (int j = 0; j < count; ++j) {
        const int parent = save.Parents[j];
        // A parent outside this motion's bones becomes -1, so no stored index points past the bone
        // array.
        motion->Bones[j].Parent_Index = parent >= 0 && parent < motion->Bone_Count ? parent : -1;
    }
}

void Blend_Scale_Up(Motion_Data* motion, int kind)
{
    if (!Usable(motion, 0)) return;
    for (int k = 0; k < motion->Key_Count; ++k) {
        // The offset is added to the stored keys, so a second call raises them by another 90. One
        // call of Blend_Scale_Down takes back one call's offset.
        motion->Bones[0].Pos_Keys[k][1] += 90;
        Set_Scale(motion, 0, k, 10);
        Set_Scale(motion, 2, k, 0.5f);
        // For kind 1, key 6 gets the pair of scales that Blend_Scale_Down sets, yet keeps the
        // raised position.
        if (kind == 1 && k == 6) {
            Set_Scale(motion, 0, k, 5);
            Set_Scale(motion, 2, k, 1);
        }
    }
}

// Scales are set rather than divided back, so the usual keys end at 5 and 1 whatever they held
// before.
void Blend_Scale_Down(Motion_Data* motion, int kind)
{
    if (!Usable(motion, 0)) return;
    for (int k = 0; k < motion->Key_Count; ++k) {
        motion->Bones[0].Pos_Keys[k][1] -= 90;
        Set_Scale(motion, 0, k, 5);
        Set_Scale(motion, 2, k, 1);
        if ((kind == 1 && k == 6) || (kind == 2 && k == 5)) {
            Set_Scale(motion, 0, k, 10);
            Set_Scale(motion, 2, k, 0.5f);
        }
    }
}
