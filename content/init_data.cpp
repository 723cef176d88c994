// The start-up content loader: per-character drawing and sound defaults, the move data tables, and
// every shared mesh, texture, render target, toon ramp, effect and sound, behind a loading screen.
#include "content/content.h"

#include "record/player.h"
#include "movedata/movedata.h"
#include "platform/platform.h"
#include "shell/debug_log.h"
#include "shell/device.h"
#include "shell/frame_flags.h"
#include "shell/settings.h"

#include <cstdio>

Texture_Slot Utility_Rt_Tex;
Texture_Slot Screen_Rt_Tex;
Texture_Slot White_Tex;
Texture_Slot Shadow_Targets[5];

namespace {

using host::gfx::format;

// Slot is the number handed to Load_Mesh, and Name is the source name that goes with it.
struct Mesh_Entry {
    std::int32_t Slot;
    const char* Name;
};

// Slots 0 and 1 come first: the palette-changer build loads only those two.
constexpr Mesh_Entry Mesh_List[] = {
    {0, "X_Data\\Ita.x"},          {1, "X_Data\\hashira.x"},      {3, "X_Data\\Efe_1.x"},
    {4, "X_Data\\Y_Ita.x"},        {5, "X_Data\\H_Jimen.x"},      {8, Prop_Mesh_Name},
    {10, "X_Data\\Maru.x"},        {11, "X_Data\\Sora.x"},        {14, "X_Data\\Char_Sl_Y.x"},
    {15, "X_Data\\kemuri.x"},      {16, "X_Data\\Y_Ryoumen.x"},   {18, "X_Data\\stage_2.x"},
    {24, "X_Data\\stage_3.x"},     {25, "X_Data\\stage_2_1.x"},   {29, "X_Data\\Deb.x"},
    {30, "X_Data\\Deb_Red.x"},     {33, "X_Data\\H_Umi.x"},       {34, "Obj_Data_B\\Obj_5\\Wep_0.x"},
    {35, "Obj_Data_B\\Obj_7\\Card.x"}, {36, "X_Data\\stage_4.x"}, {37, "X_Data\\Koori.x"},
    {38, "X_Data\\Mari.x"},        {39, "X_Data\\Mesu.x"},        {40, "X_Data\\M_Y_2.x"},
    {41, "X_Data\\M_Y.x"},         {42, "X_Data\\Hand_Wep.x"},    {43, "X_Data\\C_25_Wep_2.x"},
    {44, "X_Data\\Stage_7_0.x"},   {45, "X_Data\\C28_T.x"},       {46, "X_Data\\C34_Eff_0.x"},
    {47, "X_Data\\C_4_E0.x"},      {48, "X_Data\\C9_1.x"},        {49, "X_Data\\stage_5.x"},
    {50, "X_Data\\Tatumaki.x"},
};

// Id indexes Tex_Table directly, so it must stay within 0..99, and two entries with the same Id
// would aim at one slot.
struct Texture_Entry {
    std::int32_t Id;
    const char* Name;
    format Format;
};

// A1 and A4 take 16 bits a texel and A8 takes 32. A1 has a single alpha bit, so a texel is either
// clear or solid; A4 has 16 alpha levels and A8 has 256. Moving an entry to A8 doubles its texture
// memory: a 512 x 512 image grows from 524288 to 1048576 bytes.
constexpr format A1 = format::a1r5g5b5;
constexpr format A4 = format::a4r4g4b4;
constexpr format A8 = format::a8r8g8b8;

// Ids 13 and 48 load the same image in two formats.
constexpr Texture_Entry Texture_List[] = {
    {0, "X_Data\\Yuka.bmp", A1},     {1, "X_Data\\Kage.bmp", A1},     {2, "Gra\\Data_1.png", A1},
    {3, "Gra\\so2.png", A1},         {4, "Gra\\Hit.png", A1},         {6, "Gra\\Sabaku.JPG", A1},
    {7, "Gra\\so.png", A1},          {8, "Gra\\Cube_Plus.png", A1},   {9, "Gra\\Umi.JPG", A1},
    {10, "Gra\\Eff_5_1.png", A1},    {11, "Gra\\so3.jpg", A1},        {12, "Gra\\maru.jpg", A1},
    {13, "Gra\\Fire.png", A1},       {14, "Gra\\Data_2.png", A4},     {15, "Gra\\Eff5.png", A1},
    {17, "Gra\\Eff7.png", A1},       {18, "Gra\\Gd.png", A1},         {21, "Obj_Data_B\\Obj_6\\Eff_0.png", A8},
    {22, "Gra\\Utility.png", A1},    {23, "Gra\\title.png", A1},      {24, "Gra\\Eff_8.png", A1},
    {25, "Gra\\WHITE.png", A1},      {28, "Gra\\O_D.png", A4},        {30, "Gra\\maru2.jpg", A1},
    {34, "Gra\\Utility_2.png", A1},  {36, "Gra\\Utility_4.png", A1},  {38, "Gra\\Masu.PNG", A1},
    {39, "Gra\\Masu_2.PNG", A1},     {40, "Gra\\Masu_B.PNG", A1},     {41, "Gra\\Masu_B_2.PNG", A1},
    {42, "Gra\\Sabaku2.JPG", A1},    {43, "Gra\\Picture2.png", A8},   {45, "Gra\\ame.PNG", A1},
    {46, "Gra\\Ame_2.png", A1},      {47, "Gra\\Eff_2.png", A8},      {48, "Gra\\Fire.png", A8},
    {49, "Gra\\Continue.png", A1},   {50, "Gra\\Fire_2.png", A8},     {51, "Obj_Data_B\\Obj_10\\Eff_0.png", A8},
    {56, "Gra\\Hit_2.png", A1},      {57, "Gra\\Eff_3.png", A8},      {58, "Gra\\Eff_9.png", A1},
    {59, "Obj_Data_B\\Obj_11\\Eff_1.bmp", A1}, {60, "Gra\\maru3.jpg", A1},
    {61, "Obj_Data_B\\Obj_11\\Eff_2.bmp", A1}, {62, "Obj_Data_B\\Obj_8\\Eff_2.png", A1},
    {63, "Gra\\Eff_11.png", A1},     {64, "Gra\\Siru.png", A4},       {65, "Gra\\Utility_3.png", A1},
    {66, "Gra\\Eff_6.png", A4},      {67, "Gra\\Eff_12.png", A4},     {68, "Gra\\Eff_0.png", A4},
    {69, "Gra\\Eff_1.png", A4},      {70, "Gra\\Eff_13.png", A4},     {71, "Gra\\Eff_14.png", A4},
    {72, "Gra\\maru_4.jpg", A4},     {73, "Gra\\S_Back.JPG", A1},     {74, "Gra\\Kemu.png", A4},
    {75, "Gra\\Gurad.png", A1},      {76, "Gra\\Eff_15.png", A1},     {77, "Gra\\Hit_Z.png", A1},
    {79, "Gra\\S_27_A.PNG", A1},     {80, "Gra\\Eff_16.PNG", A1},     {81, "Gra\\Eff_17.PNG", A1},
    {82, "Gra\\Utility_5.png", A1},  {83, "Gra\\Eff_18.PNG", A4},     {84, "Gra\\C_27_m.PNG", A1},
    {85, "Gra\\Eff_19.PNG", A1},     {86, "Gra\\Eff_20.PNG", A1},     {87, "Gra\\Eff_21.PNG", A1},
    {88, "Gra\\Eff_22.PNG", A1},
};

// Init_Data loads sounds 0 and 1 itself in both builds, so this type's list starts at 2.
struct Sound_Entry {
    int Slot;
    const char* Name;
};

// Slots 2 to 54 of the game build; 18 and 28 stay empty. The names of slots 13 and 37 hold a doubled
// backslash, as they always have; the file lookup folds it.
constexpr Sound_Entry Sound_List[] = {
    {2, "Sozai\\Se\\pako.wav"},          {3, "Sozai\\Se\\swing40_d.wav"},   {4, "Sozai\\Se\\boo.wav"},
    {5, "Sozai\\Se\\gd.wav"},            {6, "Sozai\\Se\\freeze07.wav"},    {7, "Sozai\\Se\\J_Dash.wav"},
    {8, "Sozai\\Se\\gashi.wav"},         {9, "Sozai\\Se\\Kinn.wav"},        {10, "Sozai\\Se\\dan.wav"},
    {11, "Sozai\\Se\\J_K.wav"},          {12, "Sozai\\Se\\kan2.wav"},       {13, "Sozai\\Se\\\\metal40_a.wav"},
    {14, "Sozai\\Se\\Bom.wav"},          {15, "Sozai\\Se\\bon_Max.wav"},    {16, "Sozai\\Se\\bom28_a.wav"},
    {17, "Sozai\\Se\\bom26_b.wav"},      {19, "Sozai\\Se\\Bu.wav"},         {20, "Sozai\\Se\\hit43_a.wav"},
    {21, "Sozai\\Se\\gun24.wav"},        {22, "Sozai\\Se\\metal40_a.wav"},  {23, "Sozai\\Se\\on12.wav"},
    {24, "Sozai\\Se\\step10_b.wav"},     {25, "Sozai\\Se\\hit81.wav"},      {26, "Sozai\\Se\\voice032_c.wav"},
    {27, "Sozai\\Se\\bom13.wav"},        {29, "Sozai\\Se\\chari16.wav"},    {30, "Sozai\\Se\\metal34_a.wav"},
    {31, "Sozai\\Se\\hit76_a.wav"},      {32, "Sozai\\Se\\hit76_b.wav"},    {33, "Sozai\\Se\\g_01.wav"},
    {34, "Sozai\\Se\\mizu04.wav"},       {35, "Sozai\\Se\\crash10.wav"},    {36, "Sozai\\Se\\freeze10.wav"},
    {37, "Sozai\\Se\\\\wa.wav"},         {38, "Sozai\\Se\\hit_s15b.wav"},   {39, "Sozai\\Se\\ShoosA@11_1.wav"},
    {40, "Sozai\\Se\\ShoosA@11_2.wav"},  {41, "Sozai\\Se\\push30.wav"},     {42, "Sozai\\Se\\step03.wav"},
    {43, "Sozai\\Se\\swing27.wav"},      {44, "Sozai\\Se\\metal22.wav"},    {45, "Sozai\\Se\\step07.wav"},
    {46, "Sozai\\Se\\fm007.wav"},        {47, "Sozai\\Se\\crash09_b.wav"},  {48, "Sozai\\Se\\po.wav"},
    {49, "Sozai\\Se\\pyoro45_b.wav"},    {50, "Sozai\\Se\\puu79_a.wav"},    {51, "Sozai\\Se\\gun10.wav"},
    {52, "Sozai\\Se\\gun11.wav"},        {53, "Sozai\\Se\\hit59_a.wav"},    {54, "Sozai\\Se\\new_0.wav"},
};

// Writes only the characters that differ from the default; the others rely on the tables starting
// at zero. Running it again stores the same values.
void Set_Char_Tables()
{
    // The three character lists do not overlap, so each listed character gets exactly two
    // materials set: 1 and 2 here, 0 and 1 in the next line, 0 and 2 in the last. Character 11,
    // for example, ends with 0, 1, 1 for materials 0 to 2. A character added to two lists would
    // get all three.
    for (int c : {0, 11, 44}) Toon_Select_Table[c][1] = Toon_Select_Table[c][2] = 1;
    for (int c : {8, 27, 32, 39, 42}) Toon_Select_Table[c][0] = Toon_Select_Table[c][1] = 1;
    for (int c : {3, 6, 10, 12, 14, 19, 20, 22, 25, 28, 30, 31, 33, 34, 36, 37, 38, 40, 43})
        Toon_Select_Table[c][0] = Toon_Select_Table[c][2] = 1;

    // v0 to v2 are the sound kinds of colour variants 0 to 2. For character 3 variants 0 and 1
    // sound as kind 3 and variant 2 as kind 1; a character without a call keeps kind 0.
    auto steps = [](int c, int v0, int v1, int v2) {
        Step_Sound_Table[c][0] = v0;
        Step_Sound_Table[c][1] = v1;
        Step_Sound_Table[c][2] = v2;
    };
    steps(3, 3, 3, 1);
    steps(4, 2, 2, 2);
    for (int c : {8, 11, 19, 20, 34}) steps(c, 3, 3, 3);
    for (int c : {10, 33}) steps(c, 1, 1, 0);
    steps(24, 4, 4, 4);

    // The colour variant is the first index here, while Step_Sound_Table takes the character
    // first. Character 36 has its class 1 material at a different index in each variant: 9, 15 and
    // 13.
    Material_Class_Table[0][36][9] = 1;
    Material_Class_Table[1][36][15] = 1;
    Material_Class_Table[2][36][13] = 1;
    Material_Class_Table[0][40][10] = 2;

    // Characters not named here keep a factor of 0, not 1.
    Swing_Scale_Table[14] = Swing_Scale_Table[19] = 0.7f;
    Swing_Scale_Table[25] = Swing_Scale_Table[30] = 0.3f;
    Swing_Scale_Table[36] = 0.2f;
    Swing_Scale_Table[42] = 0.4f;
}

// A step's debug-log tag, after every message of the loads queued before it.
void Log_Step(const char* tag)
{
    // Loads may still be queued at this point; settling them first keeps their messages under the
    // tag of the step that started them.
    Settle_Load_Reports();
    Debug_Print(tag);
}

// The loading screen, redrawn before each group of files with its first `lines` progress lines.
void Load_Screen(int lines)
{
    // Without a device the screen is skipped and loading goes on.
    if (!Dx_Device.Device) return;
    host::gfx::device& device = *Dx_Device.Device;
    namespace clear_flag = host::gfx::clear_flag;
    device.begin_scene();
    std::uint32_t flags = clear_flag::target;
    // When Low_Spec is 1 this clear touches the colour target only. Otherwise depth is cleared
    // too, and stencil with it if Stencil_Flag is 1. Shadow mode 2 clears the stencil in a call of
    // its own, whatever those two settings say.
    if (Low_Spec != 1) flags |= clear_flag::zbuffer | (Stencil_Flag == 1 ? clear_flag::stencil : 0u);
    device.clear(flags, 0xFF000000, 1.0f, 0);
    if (Shadow_Mode == 2) device.clear(clear_flag::stencil, 0, 1.0f, 0);
    Draw_Text(20, "Now Loading", 3 * Ui_Scale, 3 * Ui_Scale, 0xFFFFFFFF);
    static const char* const Progress[3] = {"メッシュ読み込み中", "テクスチャ読み込み中", "サウンド読み込み中"};
    // The lines stand 25 units apart, at 38, 63 and 88 times Ui_Scale. A count of 0 leaves just
    // the heading, and the test against 3 keeps k inside Progress.
    for (int k = 0; k < lines && k < 3; ++k)
        Draw_Text(14, Progress[k], 3 * Ui_Scale, static_cast<float>(38 + 25 * k) * Ui_Scale, 0xFFFFFFFF);
    device.end_scene();
    device.present();
}

} // namespace

void Create_Shadow_Targets()
{
    // In another shadow mode, or without a device, the targets keep what they hold; nothing is
    // released here.
    if (Shadow_Mode != 1 || !Dx_Device.Device) return;
    for (Texture_Slot& target : Shadow_Targets)
        target = Dx_Device.Device->create_texture(512, 512, 1, format::a4r4g4b4, host::gfx::usage::render_target);
}

void Load_Screen_Rt()
{
    if (Stage_Once != 1) return;
    // Screen_Size 0 or below gives 128, 1 and 2 give 256, and 3 or more gives 512.
    const std::int32_t size = Screen_Size <= 0 ? 128 : Screen_Size <= 2 ? 256 : 512;
    Load_Texture_Rt("Gra\\Utility.png", &Screen_Rt_Tex, size, format::a1r5g5b5);
}

void Load_Toon_Ramps()
{
    // During start-up these calls may only queue the images, so the ramps can be relied on only
    // after End_Start_Up_Loads. Entry 2 of Toon_Tex is not filled here.
    Load_Texture("Gra\\Toon.png", &Toon_Tex[0], 0, format::a1r5g5b5);
    Load_Texture("Gra\\Toon_ty.png", &Toon_Tex[1], 256, format::a1r5g5b5);
}

void Load_Effects()
{
    Load_Effect("Utility\\Toon_SkinnedMesh.fx", 0);
    Load_Effect("Utility\\Anime_Effect.fx", 2);
    Load_Effect("Utility\\N3_Toon_SkinnedMesh.fx", 3);
    // Outside shadow mode 2 slots 4 and 5 are left as they were, not emptied.
    if (Shadow_Mode == 2) {
        Load_Effect("Utility\\Shadow_SkinnedMesh.fx", 4);
        Load_Effect("Utility\\Shadow_NV.fx", 5);
    }
}

void Create_White_Tex()
{
    // Emptied first, so that an early return leaves no old texture behind.
    White_Tex.reset();
    if (!Dx_Device.Device) return;
    White_Tex = Dx_Device.Device->create_texture(1, 1, 1, format::a1r5g5b5);
    if (!White_Tex) return;
    const host::gfx::locked_rect rect = White_Tex->lock(0);
    // A texel of this format is 16 bits: one of alpha and five each of red, green and blue. 0xFFFF
    // sets them all, and with a single texel one write fills the texture and the row pitch does
    // not matter.
    if (rect.bits) *static_cast<std::uint16_t*>(rect.bits) = 0xFFFF;
    White_Tex->unlock(0);
}

// The order matters: the scramble bytes are set first, the loads run between Begin_Start_Up_Loads
// and End_Start_Up_Loads, and the scene changes last. Textures loaded in between may still be
// waiting for their image data, so no step in that span should use one.
void Init_Data()
{
    const bool palette = Palette_Build_Flag == 1;
    Load_Screen(0);
    // Has to come before the first load, because the content readers take their keys from these
    // variables.
    Init_Scramble_Bytes();
    Begin_Start_Up_Loads();

    Log_Step("Init_Toon\n");
    Set_Char_Tables();
    Dx_Audio_Fx(Dx_Audio, 0);

    Stage_No = 5;
    Cpu_Flag[0] = Cpu_Flag[1] = 0;
    Player[0].Char_No = 0;
    Player[1].Char_No = 2;
    Init_Attack_Data();

    Log_Step("Init_Aud\n");
    Master_Volume = -1200;
    Dx_Audio_Set_Master_Volume(Dx_Audio, Master_Volume);

    Dither_Load_Flag = 0;
    Load_Screen(1);
    Log_Step("Init_X_D\n");
    for (const Mesh_Entry& mesh : Mesh_List) {
        // Leaving the loop relies on the list order: slots 0 and 1 load and slot 3 ends it. An
        // entry with a higher slot placed before them would cost the palette build its meshes.
        if (palette && mesh.Slot > 1) break;
        Load_Mesh(mesh.Name, mesh.Slot);
    }

    Load_Screen(2);
    Log_Step("Init_T_X\n");
    if (palette) {
        // Id 78 is not in Texture_List, so the game build does not load this image.
        Load_Texture("Gra\\Tyuui.PNG", &Tex_Table[78], 0, format::a1r5g5b5);
    } else {
        for (const Texture_Entry& texture : Texture_List)
            Load_Texture(texture.Name, &Tex_Table[texture.Id], 0, texture.Format);
    }

    Log_Step("Init_T_C\n");
    // Raised for the portraits alone and lowered straight after them, so that the skill images and
    // render targets below load without dithering.
    Dither_Load_Flag = 1;
    if (!palette) {
        for (int c = 0; c < 45; ++c) {
            char name[32];
            // The longest name, "Gra\\C_44.png", takes 12 characters and the terminating zero,
            // well within the 32 bytes.
            std::snprintf(name, sizeof name, "Gra\\C_%d.png", c);
            Load_Texture(name, &Portrait_Table[c], 512, format::a4r4g4b4);
        }
    }
    Dither_Load_Flag = 0;

    Log_Step("Init_T_S\n");
    if (!palette) Load_Skill_Images("Gra\\Skill.dat");
    // The game build also loads this image as Tex_Table id 22. This one is a separate render
    // target, so capturing a frame into it leaves the ordinary texture intact.
    Load_Texture_Rt("Gra\\Utility.png", &Utility_Rt_Tex, 0, format::a1r5g5b5);
    Load_Sky_Cube("Gra\\Sora_2.png");
    // This and Load_Screen_Rt test their own settings, so they are called here unconditionally.
    Create_Shadow_Targets();
    Load_Screen_Rt();

    Load_Screen(3);
    Log_Step("Init_S_U\n");
    // Sounds 0 and 1 load in both builds. The same wave is loaded again as slot 2 of Sound_List,
    // through Load_Se instead of Load_Ds_Wave.
    Load_Ds_Wave("Sozai\\Se\\pako.wav", 0);
    Load_Se(Dx_Audio, "Sozai\\Se\\swing06.wav", 1);
    if (!palette)
        for (const Sound_Entry& se : Sound_List) Load_Se(Dx_Audio, se.Name, se.Slot);

    // Queued ahead of the next tag, so Log_Step gives any messages about the ramps before it
    // prints "Init_F_S".
    Load_Toon_Ramps();
    Log_Step("Init_F_S\n");
    Load_Effects();
    Create_White_Tex();

    // Must follow the last load and come before the scene change: after it no texture is still
    // waiting to be made.
    End_Start_Up_Loads();
    // Every model scramble byte was set from its constant with the others above, before any load.
    Log_Step("Init_ST\n");
    // Any nonzero Net_Mode forces Game_Mode to 1 and turns the second CPU flag off; with 0 both
    // stay as they are.
    if (Net_Mode != 0) {
        Game_Mode = 1;
        Cpu_Flag[1] = 0;
    }
    // Set last, so that scene 0 is selected only once the loading is over.
    Scene_No = 0;
}

void Release_Mesh_Table()
{
    // Covers slots that Mesh_List never fills, such as 2, 6 and 7, so Release_Mesh has to accept
    // an empty slot.
    for (Mesh_Slot& slot : Mesh_Table) Release_Mesh(&slot);
}

void Release_Render_Targets()
{
    // Resets all the targets without asking Shadow_Mode or Stage_Once, so the settings may have
    // changed since they were made.
    for (Texture_Slot& target : Shadow_Targets) target.reset();
    White_Tex.reset();
    Screen_Rt_Tex.reset();
}

void Release_Portraits()
{
    for (Texture_Slot& portrait : Portrait_Table) portrait.reset();
}

void Release_Skill_Images()
{
    for (Texture_Slot& image : Skill_Tex_Table) image.reset();
}

void Release_Tex_Table()
{
    for (Texture_Slot& texture : Tex_Table) texture.reset();
}

void Release_Utility_Rt()
{
    Utility_Rt_Tex.reset();
}

void Release_Sky_And_Toon()
{
    Sky_Cube.reset();
    // Goes over the whole array, including entry 2, which Load_Toon_Ramps leaves alone.
    for (Texture_Slot& ramp : Toon_Tex) ramp.reset();
}

void Release_Effects()
{
    // Resetting an empty pointer does nothing, so slots that were not loaded, such as 4 and 5
    // outside shadow mode 2, need no test.
    for (auto& effect : Effect_Table) effect.reset();
}
