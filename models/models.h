// Character models: model files, motion sets, poses and blends, bone matrices.
#pragma once

#include "host/gfx/device.h"
#include "host/math.h"
#include "host/mesh.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <set>
#include <vector>

constexpr int Motion_Count = 62;
// The pose buffer and the skinning palette hold this many bones; longer motions are refused at load.
constexpr int Max_Bones = 50;
// Passed as the character of every motion but STAND: the reader then loads no model.
constexpr std::int32_t No_Model_Marker = 0x7FFFFFFF;

// The names of the 62 actions, which also name the loose motion files ("STAND.txt").
extern const char* const Action_Name_Table[Motion_Count];

// ---- Motions ----

struct Motion_Bone {
    Motion_Bone* Parent;     // null for a root
    float (*Scale_Keys)[3];  // [key count]
    float (*Pos_Keys)[3];
    float (*Rot_Keys)[3];    // degrees
    float Cur_Pos[3];        // written by Char_Matrix
    float Cur_Rot[3];        // degrees
    float Cur_Scale[3];
    std::int32_t Parent_Index; // -1 for a root; the pose operations can replace it
};

struct Motion_Data {
    std::int32_t Key_Count;
    std::int32_t Bone_Count;
    std::int32_t Loaded;     // 1 once read completely
    Motion_Bone* Bones;
};

void Motion_Data_Ctor(Motion_Data* motion);
void Motion_Data_Dtor(Motion_Data* motion);

// Per player row: the array of 62 motions indexed by action number.
extern Motion_Data* Motion_Table[2];
extern std::int32_t Motion_Flag[2];

// ---- Models ----

struct Subset_Range {
    std::uint32_t Face_Start;
    std::uint32_t Face_Count;
    std::uint32_t Vertex_Start;
    std::uint32_t Vertex_Count;
};

// The device's material layout. Model and ".pcf" files list the 17 numbers as diffuse, emissive,
// ambient, specular, power.
struct Char_Material {
    float Diffuse[4];
    float Ambient[4];
    float Specular[4];
    float Emissive[4];
    float Power;
};

// 44 bytes: position, two blend weights, four byte-sized bone numbers packed low byte first, normal, uv.
struct Char_Vertex {
    float Pos[3];
    float Weight[2];
    std::uint32_t Bone_Indices;
    float Normal[3];
    float Uv[2];
};
static_assert(sizeof(Char_Vertex) == 44);

// A row's model as read from its files. Every pointer is null and every count 0 until loaded.
struct Char_Model {
    float (*Pivots)[3];            // one per bone of the row's STAND motion, model space
    std::unique_ptr<host::gfx::vertex_buffer> Vertex_Buffer; // Char_Vertex, format 0x811A
    std::unique_ptr<host::gfx::index_buffer> Index_Buffer;   // 16-bit, three per triangle
    std::unique_ptr<host::gfx::index_buffer> Shadow_Index_Buffer; // shadow mode 2 only
    Subset_Range* Subsets;         // [Material_Count]
    std::uint32_t Triangle_Count;
    std::uint32_t Vertex_Count;
    std::unique_ptr<host::gfx::texture>* Textures; // [Material_Count]; null where none or refused
    Char_Material* Materials;      // current: after the ".pcf" override and the palette editor's edits
    Char_Material* Base_Materials; // as read from the model file
    std::uint32_t Material_Count;
    std::int32_t* Weld_Ids;        // [Vertex_Count], from the ".msd": equal ids share one position
    std::unique_ptr<host::mesh> Shadow_Mesh; // the shadow-volume mesh (shadow mode 2); null when none
    std::int32_t Welds_Loaded;
    std::int32_t Loaded;           // 1 once the model file is completely read
    std::int32_t Pivot_Count;      // bones from this one on have no pivot
};

extern Char_Model* Model_Table[2];
extern std::int32_t Model_Flag[2];

// Free a row's motion set or model with everything it holds, and clear its table entry and flag.
void Free_Motion_Set(int row);
void Free_Model(int row);

// Read row's model file (".mbd") and shadow welds (".msd"). The motion is the row's STAND motion,
// whose bone count is the number of pivots. Buffers and textures are made on Dx_Device. A damaged
// model file (counts, indices, subset ranges or embedded image lengths out of range, packed bone
// numbers of 50 or more) is refused with "File_Err\n" and no further attempt.
bool Mbd_Load(Motion_Data* motion, const char* path, std::int32_t set_id, std::int32_t row);
bool Msd_Load(Motion_Data* motion, const char* path, std::int32_t character, std::int32_t row);
// Writes the model's current materials as "Char.pcf" of player row 0's character folder, through a
// temporary file and a rename. 1 saved; 0 refused (no materials) or failed, the old file left whole.
int Save_Pcf(const Char_Model* model);

// ---- Motion sets ----

// Load row's (0 or 1) motion set: from the scrambled pack, or from one text file per action in folder
// (which ends in a backslash). The set id is Char_No + 45 x colour variant. The STAND motion also
// loads the model it names. Results are not reported: a motion that is missing or damaged stays
// unloaded; a pack that cannot be opened logs "No_Motion:<path>\n". A motion has 1 to 50 bones,
// each bone's parent comes before it, and 1 to 10,000 keys.
void Load_Motion_Pack(std::int32_t set_id, const char* pack_path, std::int32_t row);
void Load_Motion_Files(std::int32_t set_id, const char* folder, std::int32_t row);
// One motion text from a loose file (0 when it cannot be opened, else 1) or from an open stream (1).
std::int32_t Read_Motion_File(Motion_Data* motion, const char* path, std::int32_t character, std::int32_t row);
std::int32_t Read_Motion_Stream(Motion_Data* motion, std::int32_t character, std::FILE* stream, std::int32_t row);

// ---- Poses and blending ----

// Nine floats: scale, position, rotation (degrees).
struct Bone_Pose {
    float Scale[3];
    float Pos[3];
    float Rot[3];
};

// Per pose slot (0 or 1): pose A, then pose B.
extern Bone_Pose Pose_Buffer[2][2][Max_Bones];

struct Pose_Save {
    std::int32_t Count;
    std::int32_t Parents[Max_Bones];
};
extern Pose_Save Pose_Save_Table[2];

// Flag 0 reduces key rotations to -359..359 (the fraction dropped) before use; any other flag keeps them.
float Reduce_Angle(float degrees);

// The operations on one motion. An unloaded motion logs "Blend_Err\n" and changes nothing; a key
// the motion does not have logs "Move_B_Err\n" and writes nothing.
void Blend_Pose(Motion_Data* motion, int flag, float frame, int slot);
void Blend_Pose_Key(Motion_Data* motion, int flag, float frame, int slot);
void Blend_Pose_Key_B(Motion_Data* motion, int flag, float frame, int slot);
void Set_Pose_Key_0(Motion_Data* motion, int slot);
void Set_Pose_Key_1(Motion_Data* motion, int slot);
void Set_Pose_Key(Motion_Data* motion, int slot, int key);
void Set_Rot_Key(Motion_Data* motion, float x, float y, float z, int bone, int key);
void Blend_Save_Count(Motion_Data* motion, int save_slot);
void Blend_Save_Parents(Motion_Data* motion, int save_slot);
void Blend_Load_Parents(Motion_Data* motion, int save_slot);
void Blend_Scale_Up(Motion_Data* motion, int kind);
void Blend_Scale_Down(Motion_Data* motion, int kind);

// ---- Bone matrices ----

// The degree factor 3.14/180 that some places use instead of pi/180.
constexpr float Deg_Const = static_cast<float>(3.14 / 180.0);

// Row-vector matrices: rows 0 and 1 of each table are the players. Bone_World, Held_Weapon_Matrix and
// Model_World keep four rows because projectile banks 2 and 3 index them by bank; rows 2 and 3 stay zero.
extern host::mat4 Bone_World[4][100];
extern host::mat4 Bone_World_Prev[4][100];
extern host::mat4 Bone_Palette[2][Max_Bones];
// [row][0]: character 3's held mesh (palette bone 7); [row][1]: character 25's (palette bone 8).
extern host::mat4 Held_Weapon_Matrix[4][2];
extern host::mat4 Model_World[4];
// Per row: amplitude and phase (degrees) of the bouncing swing bone.
extern float Bounce_Amplitude[2];
extern float Bounce_Phase[2];

// Poses row's skeleton from the motion at frame, with the pivots of Model_Table[model_slot].
// An unloaded motion logs "Char_M_Err\n" and changes nothing.
void Char_Matrix(Motion_Data* motion, int model_slot, float frame, int row);

// ---- Shadow-volume mesh ----

// One open edge of the build: the old edge by weld ids, then the new vertices of its first and of
// its matching second copy. A free record holds -1 everywhere.
struct Edge_Map {
    std::int32_t Old_First, Old_Second;
    std::int32_t New0_First, New0_Second;
    std::int32_t New1_First, New1_Second;
};

constexpr std::int32_t E_Invalid_Arg = static_cast<std::int32_t>(0x80070057);

// The edge table of the build. Every record written so far is also kept ordered by its old edge, so
// a search is a lookup rather than a scan of the table; records from Untouched on were never
// written and are free.
struct Edge_Table {
    std::vector<Edge_Map> Records;
    std::set<std::array<std::int32_t, 3>> By_Edge; // old first, old second, record number
    std::int32_t Untouched = 0;
};

// A table of count free records.
void Init_Edge_Table(Edge_Table& table, std::int32_t count);
// Record i (of the table's records) := e.
void Set_Edge_Map(Edge_Table& table, std::int32_t i, Edge_Map e);
// The first record that is free (both old-edge fields -1) or holds the opposite edge (b, a); -1
// when none is.
std::int32_t Find_Edge_Map(std::int32_t a, std::int32_t b, const Edge_Table& table);
// Builds the shadow-volume mesh of Model_Table[row] into the slot (null when nothing could be built):
// each triangle gets its own vertices with its face normal, each edge shared by two triangles (by
// weld ids) a degenerate quad, and openings are patched. E_Invalid_Arg without a slot, else 0.
std::int32_t Make_Shadow_Mesh(Motion_Data* motion, std::int32_t character, std::unique_ptr<host::mesh>* slot,
                              std::int32_t row);
// Shadow mode 2 only: builds row's shadow mesh again (after a device reset).
void Remake_Shadow_Mesh(Motion_Data* motion, std::int32_t character, std::int32_t row);

// ---- Character draw passes ----

// The material the palette editor has selected, and the frames since it was selected: the toon
// passes blink that material while the count is below 10. It starts at 100, so nothing blinks
// outside the editor.
extern int Edit_Material;
extern int Edit_Blink_Count;

// Each pass draws one model posed by Bone_Palette[row] through one effect of Effect_Table. A missing
// model, effect or shadow mesh is skipped (logged once). The edge offset pushes the surface out along
// its normals (the outline and the BURST aura); the divisor divides the computed colour.
void Draw_Model_Toon(Char_Model* model, int row, int bones, float edge, float divisor, int effect_slot);
void Draw_Model_Anime(Char_Model* model, int row, int bones);
void Draw_Model_Toon_2(Char_Model* model, int row, int bones, float edge, float divisor, int effect_slot);
void Draw_Model_Edge(Char_Model* model, int row, int bones, float edge, float divisor, int effect_slot);
void Draw_Model_Normal(Char_Model* model, int row, int bones, float edge, float divisor, int effect_slot);
void Draw_Shadow_Volume(Char_Model* model, int row, int bones, float edge, float divisor, int effect_slot);
// Draws the palette that Char_Draw_Plane_Shadow flattened, in plain white.
void Draw_Model_VS(Char_Model* model, int row, int bones, float edge, float divisor, int effect_slot);

// The whole-model colour of row's state, in the order of priority; false when none applies. The
// just-guard colour needs a divisor of exactly 1.0.
bool Override_Colour(int row, float divisor, float rgb[3]);
// 0 hides the subset of row's model in this frame, 1 draws it.
int Check_Draw_Subset(int row, int subset);

// The flattened palette of the planar shadow, kept apart so that Bone_Palette stays the body's.
extern host::mat4 Plane_Shadow_Palette[2][Max_Bones];
// The tuning values "L_V" (Home and End) and "Dat" (H and J); they persist for the whole process.
extern float Tune_L_V;
extern float Tune_Dat;

// ---- Character draw wrappers ----

// Each draws row's model (Model_Table[model_slot]) for one purpose, posed by the row's bone palette
// with the bone count of its current motion, and leaves culling clockwise. A motion that is not
// loaded is logged and draws nothing.
void Char_Draw_DS(Motion_Data* motion, int model_slot, int row);          // body and outline
void Char_Draw_AS(Motion_Data* motion, int model_slot, int row);          // character 30's additive subset
void Char_Draw_Edge(Motion_Data* motion, int model_slot, int row);        // outline only
void Char_Draw_SVol(Motion_Data* motion, int model_slot, int row);        // stencil shadow volume
void Char_Draw_Normal(Motion_Data* motion, int model_slot, int row);      // lit body of shadow mode 2
void Char_Draw_Plane_Shadow(Motion_Data* motion, int model_slot, int row); // flattened shadow of mode 1
