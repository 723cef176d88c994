// Content: the start-up content loader, the scrambled-file readers and the content tables.
#pragma once

#include "content/scramble.h"
#include "host/effect.h"
#include "host/gfx/device.h"
#include "host/mesh.h"
#include "shell/device.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// ---- Whole-file reads ----

// Every whole-file read lands here, with a zero byte after the last byte read. Loads never overlap.
constexpr std::int32_t File_Buffer_Size = 1500000;
extern std::uint8_t File_Buffer[File_Buffer_Size];

// Reads the rest of the stream into File_Buffer and returns the byte count. A file that does not fit
// (with its zero byte) is refused: -1, and File_Buffer holds only a part of it. In text mode the
// pair CR LF reads as LF and the byte 0x1A ends the file, as Windows text streams read.
std::int32_t Read_Whole_File(std::FILE* stream, bool text_mode);

// ---- Unscrambling ----

// Set at start-up before the first load; nothing changes them afterwards.
extern std::uint8_t Content_Scramble_Byte;
extern std::uint8_t Motion_Scramble_Byte;
// Bytes 2 to 5 of the model files (index 1 to 4); byte 1 is taken from its constant at each read.
extern std::uint8_t Model_Scramble_Bytes[5];

// Sets the scramble bytes of every content reader from their constants.
void Init_Scramble_Bytes();

// XORs each of the first length bytes with the low byte of key; returns the count processed.
std::int32_t Xor_Bytes(std::uint8_t* buffer, std::int32_t length, std::int32_t key);
// The five passes of one file kind, in order, each through Xor_Bytes.
void Xor_Passes(std::uint8_t* buffer, std::int32_t length, const Scramble_Keys& keys);

// The first n bytes of File_Buffer, unscrambled with the five passes.
std::vector<std::uint8_t> Working_Copy(std::int32_t n, const Scramble_Keys& keys);

// A temporary stream holding the bytes, rewound for formatted reading; null when none can be made.
// Close it with host::close_file.
std::FILE* Decoded_Stream(const std::vector<std::uint8_t>& bytes);

// ---- Stored names ----

// The source name with its extension replaced: drive, directory and base name are kept, and
// extension (".dat", ".hxf", ".pcf") takes the place of whatever followed the base name's last dot.
std::string Stored_Name(std::string_view source, const char* extension);

// Names read from content files are outside input: true only for a relative path that stays below the
// current directory (no root, no drive, no ".." part).
bool Safe_Relative(std::string_view name);

// ---- Per-character tables (set by the start-up loader; zero where it sets nothing) ----

// [Char_No][material]: 1 selects the other toon ramp for that material of the character's model.
extern std::int32_t Toon_Select_Table[45][50];
// [colour variant][Char_No][material]: the drawing class of a material.
extern std::int32_t Material_Class_Table[3][45][50];
// [Char_No][colour variant]: the footstep sound kind 0..4 while walking; entries 3..9 are unused.
extern std::int32_t Step_Sound_Table[45][10];
// Amplitude factor of a character's bouncing swing bone.
extern float Swing_Scale_Table[45];

// ---- Content tables ----

// One static mesh with one texture and one material per subset.
struct Mesh_Slot {
    std::unique_ptr<host::mesh> Mesh;
    Texture_Slot* Textures;            // [Material_Count]; null where the material names no texture
    host::gfx::material* Materials;    // [Material_Count]
    std::uint32_t Material_Count;
};

extern Mesh_Slot Mesh_Table[100];
extern Texture_Slot Tex_Table[100];
extern Texture_Slot Portrait_Table[45];
extern Texture_Slot Skill_Tex_Table[45];
extern Texture_Slot Toon_Tex[3];
extern Texture_Slot Sky_Cube;
extern std::unique_ptr<host::effect> Effect_Table[10];

// "Gra\\Utility.png" as a render target: the select screen captures its last frame into it.
extern Texture_Slot Utility_Rt_Tex;
// The fight's stage rendered once per fight; made only when the setting Stage_Once is 1.
extern Texture_Slot Screen_Rt_Tex;
// 1 x 1, A1R5G5B5, white with alpha set: bound by the character passes.
extern Texture_Slot White_Tex;
// The planar-shadow targets, made only in shadow mode 1.
extern Texture_Slot Shadow_Targets[5];

// 1 only while the portraits load: their textures are then dithered.
extern std::int32_t Dither_Load_Flag;

// Empties one mesh slot.
void Release_Mesh(Mesh_Slot* slot);

// ---- Static mesh drawing ----

// The stage lighting of each stage number 0..8: red, green, blue on a 0 to 255 scale.
extern float Stage_Color[9][3];

// Texture ids of the mesh drawers, besides 0..99 (Tex_Table): the slot's own textures, the sky cube
// with reflection coordinates, and Color_Material with stage 0 left as it is. Any other id draws
// untextured.
constexpr std::int32_t Tex_Own = 50000;
constexpr std::int32_t Tex_Color_Material = 55000;
constexpr std::int32_t Tex_Sky_Cube = 60000;

// Radians, advanced by the fight update; axis kinds 3 and 4 spin meshes by twice its value.
extern float Spin_Phase;

// User-pointer vertices.
struct Color_Vertex {
    float X, Y, Z;
    std::uint32_t Color; // ARGB
    float U, V;
};
static_assert(sizeof(Color_Vertex) == 24);
struct Normal_Vertex {
    float X, Y, Z;
    float Nx, Ny, Nz;
    float U, V;
};
static_assert(sizeof(Normal_Vertex) == 32);
constexpr std::uint32_t Color_Vertex_Fvf = 0x142;  // XYZ | DIFFUSE | TEX1
constexpr std::uint32_t Normal_Vertex_Fvf = 0x112; // XYZ | NORMAL | TEX1

Color_Vertex& Set_Vertex_Color(Color_Vertex& vertex, float x, float y, float z, std::uint32_t colour, float u,
                               float v);
Normal_Vertex& Set_Vertex_Normal(Normal_Vertex& vertex, float x, float y, float z, float nx, float ny, float nz,
                                 float u, float v);
// Linear vertex fog while the fog setting is on; otherwise fog off.
void Set_Fog(float start, float end, std::uint32_t colour);

// The mesh drawers: scale, then rotation (degrees; axis kinds 0..2 about x, y, z, 3 and 4 about y and
// then spinning about z or x), then translation. Each returns 1 and leaves alpha blending off with
// SRCALPHA / INVSRCALPHA (where its blend kind restores) and texture stage 0 empty. A slot outside
// 0..99 draws nothing.
int Draw_Mesh(int slot, float x, float y, float z, float sx, float sy, float sz, double angle, int axis,
              int texture_id, int blend);
int Draw_Mesh_Tint(int slot, float x, float y, float z, float sx, float sy, float sz, double angle, int axis,
                   int texture_id, int blend, float alpha);
int Draw_Mesh_Ypr(int slot, float x, float y, float z, float sx, float sy, float sz, float pitch, float yaw,
                  float roll, int texture_id, int blend);
int Draw_Mesh_Plain(int slot, float x, float y, float z, float sx, float sy, float sz, double angle, int axis);
int Draw_Mesh_Fade(int slot, float alpha, float x, float y, float z, float sx, float sy, float sz, double angle,
                   int axis, int texture_id);
// The lit stage pass of shadow mode 2: the mesh through effect slot 5's "RenderScene1x".
int Draw_Mesh_Lit(int slot, float x, float y, float z, float sx, float sy, float sz, double angle, int axis,
                  int texture_id, int blend, int pass);

// Reports a fault of a drawer: shown once in a message box, logged every time.
void Draw_Fault(const char* text);
// Logs once that a drawer found effect slot `slot` empty.
void Missing_Effect(int slot);

// ---- Loaders of the scrambled shared content ----

// Size: the edge of a square texture in pixels, 0 for the image's own size.
bool Load_Texture_Dat(const std::string& stored_path, Texture_Slot* slot, std::int32_t size, host::gfx::format format);
bool Load_Texture_Dat_Rt(const std::string& stored_path, Texture_Slot* slot, std::int32_t size,
                         host::gfx::format format);
bool Load_Texture(const char* source_name, Texture_Slot* slot, std::int32_t size, host::gfx::format format);
bool Load_Texture_Rt(const char* source_name, Texture_Slot* slot, std::int32_t size, host::gfx::format format);
std::int32_t Load_Mesh(const char* source_name, std::int32_t slot);
std::int32_t Load_Mesh_Dat(const std::string& stored_path, std::int32_t slot);
void Load_Effect(const char* source_name, std::int32_t slot);
std::int32_t Load_Sky_Cube(const char* source_name);
bool Load_Skill_Images(const char* path);

// ---- The start-up content loader ----

// The stage prop of mesh slot 8, named after a character's family name.
constexpr const char* Prop_Mesh_Name = "X_Data\\Kazami.x";

// Loads all shared content once at start-up and ends by setting Scene_No to 0; the palette-changer
// build loads only what its editor needs. No missing or damaged file stops it.
void Init_Data();

// Threads for the image work of start-up's texture loads: 0 (the default) one per core up to four,
// 1 all of it on the calling thread. Between Begin_Start_Up_Loads and End_Start_Up_Loads, Load_Texture,
// Load_Texture_Rt, the textures of Load_Mesh_Dat and Load_Skill_Images decode on that pool and
// make their textures on the calling thread in the order of the loads, at the latest by
// End_Start_Up_Loads; every message still comes in the order of the loads. Same texels either way.
extern std::int32_t Load_Threads;
// The threads that Load_Threads gives on this machine.
std::int32_t Start_Up_Load_Threads();
void Begin_Start_Up_Loads();
// Before a step's log tag: the loads queued so far have given their messages.
void Settle_Load_Reports();
void End_Start_Up_Loads();

// The device objects that start-up makes and the screen-mode toggle makes again, as start-up does:
// the planar-shadow targets (shadow mode 1), the stage texture (Stage_Once 1), the toon ramps, the
// effects (slots 4 and 5 in shadow mode 2 only) and White_Tex.
void Create_Shadow_Targets();
void Load_Screen_Rt();
void Load_Toon_Ramps();
void Load_Effects();
void Create_White_Tex();

// Shutdown's releases, one per step of its log.
void Release_Mesh_Table();     // mesh slots 0..99
void Release_Render_Targets(); // Shadow_Targets, White_Tex, Screen_Rt_Tex
void Release_Portraits();
void Release_Skill_Images();
void Release_Tex_Table();
void Release_Utility_Rt();
void Release_Sky_And_Toon();   // Sky_Cube and the three Toon_Tex entries
void Release_Effects();
