#include "models/models.h"
#include "models/models_internal.h"

#include "content/content.h"
#include "host/dialog.h"
#include "host/file.h"
#include "record/player.h"
#include "shell/debug_log.h"
#include "shell/device.h"
#include "shell/frame_flags.h"
#include "shell/settings.h"

#include <cstdarg>
#include <string>

const char* const Action_Name_Table[Motion_Count] = {
    "STAND",   "BLEND",   "AVOID",   "WALK",    "DASH",    "WIN_0",  "WIN_1",   "J_DASH_ADV", "J_DASH_BACK",
    "SIT",     "S_ATT_1", "D_ATT_1", "J_ATT_1", "S_ATT_2", "D_ATT_2", "J_ATT_2", "S_ATT_3",    "D_ATT_3",
    "J_ATT_3", "S_ATT_4", "D_ATT_4", "J_ATT_4", "SP_1",    "SP_2",    "SP_3",    "SP_4",       "SP_5",
    "SP_6",    "SP_7",    "SP_8",    "SP_9",    "SP_10",   "SP_11",   "SP_12",   "SP_13",      "SP_14",
    "SP_15",   "SP_16",   "SP_17",   "SP_18",   "SP_19",   "SP_20",   "BURST",   "O_D_1",      "O_D_2",
    "O_D_3",   "O_D_4",   "O_D_5",   "O_D_6",   "O_D_7",   "O_D_8",   "JUMP",    "BACK_DASH",  "SLOW",
    "GD",      "J_GD",    "S_GD",    "DAM",     "J_DAM",   "S_DAM",   "BOUND",   "DOWN",
};

Motion_Data* Motion_Table[2];
std::int32_t Motion_Flag[2];
Char_Model* Model_Table[2];
std::int32_t Model_Flag[2];

void Log_Tag(const char* format, ...)
{
    char text[600];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    Debug_Print(text);
}

void Motion_Data_Ctor(Motion_Data* motion)
{
    motion->Key_Count = 0;
    motion->Bone_Count = 0;
    motion->Loaded = 0;
    motion->Bones = nullptr;
}

void Motion_Data_Dtor(Motion_Data* motion)
{
    // A motion whose read failed has freed its bones already; anything left is freed either way.
    if (motion->Bones) {
        for (std::int32_t b = 0; b < motion->Bone_Count; ++b) {
            delete[] motion->Bones[b].Scale_Keys;
            delete[] motion->Bones[b].Pos_Keys;
            delete[] motion->Bones[b].Rot_Keys;
        }
        delete[] motion->Bones;
    }
    Motion_Data_Ctor(motion);
}

void Free_Motion_Set(int row)
{
    if (row < 0 || row > 1 || !Motion_Table[row]) return;
    for (int a = 0; a < Motion_Count; ++a) Motion_Data_Dtor(&Motion_Table[row][a]);
    delete[] Motion_Table[row];
    Motion_Table[row] = nullptr;
    Motion_Flag[row] = 0;
}

static void Allocate_Set(int row)
{
    // The callers free the previous set first; freeing here as well keeps a forgotten one from leaking.
    Free_Motion_Set(row);
    Free_Model(row);
    Motion_Table[row] = new Motion_Data[Motion_Count];
    for (int a = 0; a < Motion_Count; ++a) Motion_Data_Ctor(&Motion_Table[row][a]);
    Model_Table[row] = new Char_Model{};
    Model_Flag[row] = 1;
    Motion_Flag[row] = 1;
}

// True when every bone's chain of parents reaches a root: a cycle gives the ancestor walk no end.
static bool Chains_End(const Motion_Data* motion)
{
    for (int b = 0; b < motion->Bone_Count; ++b) {
        int steps = 0;
        for (int a = motion->Bones[b].Parent_Index; a != -1; a = motion->Bones[a].Parent_Index)
            if (++steps > motion->Bone_Count) return false;
    }
    return true;
}

// Parses one motion text into the motion and its model name. A short or damaged text (a count out of
// range, a parent that is no bone of the motion, a cycle of parents, a missing number) frees what was
// read and fails. A parent may come after its bone: the bone builds walk the whole chain each time.
static bool Parse_Motion(Motion_Data* motion, std::FILE* stream, std::int32_t row, char (&model_name)[256])
{
    Motion_Data_Dtor(motion);
    int bones = 0, keys = 0;
    if (std::fscanf(stream, "%d", &bones) != 1 || bones < 1 || bones > Max_Bones) return false;
    if (std::fscanf(stream, "%d", &keys) != 1 || keys < 1 || keys > Max_Motion_Keys) return false;
    motion->Bone_Count = bones;
    motion->Key_Count = keys;
    motion->Bones = new Motion_Bone[bones]{};
    for (int b = 0; b < bones; ++b) {
        motion->Bones[b].Scale_Keys = new float[keys][3]{};
        motion->Bones[b].Pos_Keys = new float[keys][3]{};
        motion->Bones[b].Rot_Keys = new float[keys][3]{};
    }
    const bool at_rest = Player[row].Char_No == 43;
    for (int b = 0; b < bones; ++b) {
        Motion_Bone& bone = motion->Bones[b];
        char name[256];
        int parent = 0;
        if (std::fscanf(stream, "%255s", name) != 1 || std::fscanf(stream, "%d", &parent) != 1 ||
            parent < -1 || parent >= bones) {
            Motion_Data_Dtor(motion);
            return false;
        }
        bone.Parent = parent == -1 ? nullptr : &motion->Bones[parent];
        bone.Parent_Index = parent;
        for (int k = 0; k < keys; ++k) {
            float* p = bone.Pos_Keys[k];
            float* r = bone.Rot_Keys[k];
            float* s = bone.Scale_Keys[k];
            if (std::fscanf(stream, "%f %f %f %f %f %f %f %f %f", &p[0], &p[1], &p[2], &r[0], &r[1], &r[2], &s[0],
                            &s[1], &s[2]) != 9) {
                Motion_Data_Dtor(motion);
                return false;
            }
        }
        // Character 43 keeps these bones at rest whatever its files say.
        if (at_rest && b >= 11 && b <= 16) {
            for (int k = 0; k < keys; ++k)
                for (int c = 0; c < 3; ++c) {
                    bone.Pos_Keys[k][c] = 0;
                    bone.Rot_Keys[k][c] = 0;
                    bone.Scale_Keys[k][c] = 1;
                }
        }
    }
    if (!Chains_End(motion) || std::fscanf(stream, "%255s", model_name) != 1) {
        Motion_Data_Dtor(motion);
        return false;
    }
    return true;
}

// The common part of both readers; file_reader adds the "E_7_*" tags. False when the model named by
// the motion did not load: the read stops there, before the closing tags.
static bool Read_Motion(Motion_Data* motion, std::int32_t character, std::FILE* stream, std::int32_t row,
                        bool file_reader)
{
    char model_name[256];
    if (!Parse_Motion(motion, stream, row, model_name)) return true;
    if (character != No_Model_Marker) {
        const std::string name = model_name;
        // The name comes from the file: one that leaves the game's folder is not opened, and the model
        // stays unloaded like one that cannot be read.
        if (Safe_Relative(name))
            Mbd_Load(motion, (name + ".mbd").c_str(), character, row);
        else
            Log_Tag("Model_Path_Err:%s\n", model_name);
        if (file_reader) Debug_Print("E_7_0\n");
        if (Model_Table[row]->Loaded != 1) {
            Debug_Print("MBD_Err\n");
            Quit_Flag = 1;
            return false;
        }
        if (file_reader) Debug_Print("E_7_1\n");
        if (Shadow_Mode == 2) {
            Msd_Load(motion, (name + ".msd").c_str(), character, row);
            Char_Model* model = Model_Table[row];
            model->Shadow_Mesh.reset();
            if (model->Welds_Loaded == 1) Make_Shadow_Mesh(motion, character, &model->Shadow_Mesh, row);
        }
    }
    motion->Loaded = 1;
    return true;
}

std::int32_t Read_Motion_Stream(Motion_Data* motion, std::int32_t character, std::FILE* stream, std::int32_t row)
{
    if (row < 0 || row > 1 || !Model_Table[row]) return 1;
    Read_Motion(motion, character, stream, row, false);
    return 1;
}

std::int32_t Read_Motion_File(Motion_Data* motion, const char* path, std::int32_t character, std::int32_t row)
{
    if (row < 0 || row > 1 || !Model_Table[row]) return 0;
    std::FILE* stream = host::open_file(path, "r");
    if (!stream) return 0;
    if (!Read_Motion(motion, character, stream, row, true)) {
        // The program is ending; the stream is still closed so that it is not counted as left open.
        host::close_file(stream);
        return 1;
    }
    Debug_Print("E_7_2\n");
    host::close_file(stream);
    Debug_Print("E_7_3\n");
    return 1;
}

void Load_Motion_Files(std::int32_t set_id, const char* folder, std::int32_t row)
{
    if (row != 0 && row != 1) {
        Ok_Box("やべえErr");
        return;
    }
    Allocate_Set(row);
    for (int a = 0; a < Motion_Count; ++a) {
        Log_Tag("Name:%s\n", Action_Name_Table[a]);
        const std::string path = std::string(folder) + Action_Name_Table[a] + ".txt";
        Read_Motion_File(&Motion_Table[row][a], path.c_str(), a == 0 ? set_id : No_Model_Marker, row);
    }
    host::remove_temp_files();
}

// The pack reader's working copy of Motion_Scramble_Byte, taken at each call.
static std::uint8_t Motion_Scramble_Work;

void Load_Motion_Pack(std::int32_t set_id, const char* pack_path, std::int32_t row)
{
    // Only the two player rows have tables.
    if (row != 0 && row != 1) {
        Ok_Box("やべえErr");
        return;
    }
    Allocate_Set(row);
    Motion_Scramble_Work = Motion_Scramble_Byte;
    std::FILE* file = host::open_file(pack_path, "rb");
    if (!file) {
        Log_Tag("No_Motion:%s\n", pack_path);
        return;
    }
    const std::int32_t n = Read_Whole_File(file, true);
    if (host::close_file(file) != 0) Ok_Box("C:止");
    if (n < 0) {
        // Larger than File_Buffer: refused as damaged, every motion unloaded.
        Debug_Print("Motion_Over\n");
        return;
    }
    const Scramble_Keys keys = {
        {Motion_Scramble_Work, Motion_Fixed_Bytes[0], Motion_Fixed_Bytes[1], Motion_Fixed_Bytes[2], Motion_Fixed_Bytes[3]}};
    std::FILE* stream = Decoded_Stream(Working_Copy(n, keys));
    if (!stream) {
        Ok_Box("止まりますた");
        return;
    }
    for (int a = 0; a < Motion_Count; ++a) {
        char presence[1024];
        if (std::fscanf(stream, "%1023s", presence) != 1) break;
        if (presence[0] == '0') continue;
        Read_Motion_Stream(&Motion_Table[row][a], a == 0 ? set_id : No_Model_Marker, stream, row);
    }
    if (host::close_file(stream) != 0) Ok_Box("Err_fcloase_Tmp_M4");
    host::remove_temp_files();
}
