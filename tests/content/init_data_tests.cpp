// The start-up content loader: on the default pack, and on small folders for each setting it obeys.
#include "content/content.h"

#include "host/gfx/recording.h"
#include "host/x_file.h"
#include "match/match.h"
#include "model_fixtures.h"
#include "movedata/movedata.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "support/release_content.h"
#include "support/texture_hash.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <unistd.h>

using namespace fixture;
using host::gfx::format;

namespace {

// What the loader fills, by slot and id.
const std::map<int, std::string> Mesh_Files = {
    {0, "X_Data/Ita"},         {1, "X_Data/hashira"},     {3, "X_Data/Efe_1"},       {4, "X_Data/Y_Ita"},
    {5, "X_Data/H_Jimen"},     {8, "X_Data/Kazami"},      {10, "X_Data/Maru"},       {11, "X_Data/Sora"},
    {14, "X_Data/Char_Sl_Y"},  {15, "X_Data/kemuri"},     {16, "X_Data/Y_Ryoumen"},  {18, "X_Data/stage_2"},
    {24, "X_Data/stage_3"},    {25, "X_Data/stage_2_1"},  {29, "X_Data/Deb"},        {30, "X_Data/Deb_Red"},
    {33, "X_Data/H_Umi"},      {34, "Obj_Data_B/Obj_5/Wep_0"}, {35, "Obj_Data_B/Obj_7/Card"},
    {36, "X_Data/stage_4"},    {37, "X_Data/Koori"},      {38, "X_Data/Mari"},       {39, "X_Data/Mesu"},
    {40, "X_Data/M_Y_2"},      {41, "X_Data/M_Y"},        {42, "X_Data/Hand_Wep"},   {43, "X_Data/C_25_Wep_2"},
    {44, "X_Data/Stage_7_0"},  {45, "X_Data/C28_T"},      {46, "X_Data/C34_Eff_0"},  {47, "X_Data/C_4_E0"},
    {48, "X_Data/C9_1"},       {49, "X_Data/stage_5"},    {50, "X_Data/Tatumaki"},
};
// Ids of Tex_Table that the default pack fills. The test walks ids 0 to 99 and wants each id
// outside this set null, so a texture added to the loader needs its id here too. Id 78 is left out
// because it loads only with Palette_Build_Flag set.
const std::set<int> Texture_Ids = {0,  1,  2,  3,  4,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 17, 18, 21,
                                   22, 23, 24, 25, 28, 30, 34, 36, 38, 39, 40, 41, 42, 43, 45, 46, 47, 48,
                                   49, 50, 51, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70,
                                   71, 72, 73, 74, 75, 76, 77, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88};
// Ids expected in a4r4g4b4, and below them those in a8r8g8b8. An id of Texture_Ids found in
// neither set must be a1r5g5b5: 14 gives a4r4g4b4, 21 gives a8r8g8b8 and 4 falls through to
// a1r5g5b5.
const std::set<int> A4_Ids = {14, 28, 64, 66, 67, 68, 69, 70, 71, 72, 74, 83};
const std::set<int> A8_Ids = {21, 43, 47, 48, 50, 51, 57};

// The whole log of a start-up without warnings, compared as one string, so an extra, lost or
// swapped line fails the tests that use it.
const char* const Start_Up_Tags = "Init_Toon\nInit_Aud\nInit_X_D\nInit_T_X\nInit_T_C\nInit_T_S\nInit_S_U\n"
                                  "Init_F_S\nInit_ST\n";

// The least an effect needs to load: one technique with one pass. The same text stands in for
// every effect name, since the tests only ask whether a slot is filled.
const char* const Plain_Effect = "param mat4 World\n"
                                 "vertex vs\n  in vec3 in_position;\n"
                                 "  void main() { gl_Position = World * vec4(in_position, 1.0); }\nend\n"
                                 "fragment fs\n  void main() { fx_colour = vec4(1.0); }\nend\n"
                                 "technique Main\n  pass P0\n    vertex vs\n    fragment fs\n  end\nend\n";

// One triangle and no material list, so loading it asks for no texture file.
const char* const Plate_X = "xof 0303txt 0032\nMesh {\n 3;\n 0.0;0.0;0.0;,\n 1.0;0.0;0.0;,\n 0.0;1.0;0.0;;\n"
                            " 1;\n 3;0,1,2;;\n}\n";

// A PNG of side x side pixels of a smooth pattern: small, but its texture takes a while to make.
std::string Square_Png(int side, int seed)
{
    // Three bytes a pixel, row after row with no padding. The cast keeps the low 8 bits, so with
    // seed 0 the pixel at x = 300 gets red 44, and the pattern repeats every 256 pixels. The seed
    // makes each image of an archive differ.
    std::vector<std::uint8_t> rgb;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            for (int v : {x + seed, y, seed * 9}) rgb.push_back(static_cast<std::uint8_t>(v));
    // The value-initialised struct leaves libpng's opaque pointer null and its flags clear, which
    // the simplified API needs before version, size and format are set.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = png.height = static_cast<png_uint_32>(side);
    png.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // With a null buffer libpng only works out the size and stores it in size. The second call
    // writes into a string of that length and updates size, to which the string is then trimmed. A
    // row stride of 0 means tightly packed rows, as rgb has.
    png_image_write_to_memory(&png, nullptr, &size, 0, rgb.data(), 0, nullptr);
    std::string out(size, '\0');
    png_image_write_to_memory(&png, out.data(), &size, 0, rgb.data(), 0, nullptr);
    out.resize(size);
    return out;
}

// The message boxes shown, in order.
std::vector<std::string> Box_Lines(const std::string& stderr_text)
{
    // Each entry runs from the marker up to, but not including, the line break. Without a line
    // break find gives npos, and substr then stops at the end of the text. The search goes on one
    // character after the last hit, so a marker is taken once.
    std::vector<std::string> lines;
    for (std::size_t at = stderr_text.find("[message box"); at != std::string::npos;
         at = stderr_text.find("[message box", at + 1))
        lines.push_back(stderr_text.substr(at, stderr_text.find('\n', at) - at));
    return lines;
}

// The number of lines Box_Lines would list for the same text, without copying them.
int Boxes(const std::string& stderr_text)
{
    int n = 0;
    for (std::size_t at = stderr_text.find("[message box"); at != std::string::npos;
         at = stderr_text.find("[message box", at + 1))
        ++n;
    return n;
}

// Every texel of level 0 holds the same value.
bool Uniform(host::gfx::texture& texture)
{
    // The first texel is the reference for all others. Rows are stepped by rect.pitch and not by
    // width times bpp, because a locked row may be longer than its texels. Both loops stop at the
    // first difference, so unlock is still reached.
    const host::gfx::locked_rect rect = texture.lock(0);
    const int bpp = host::gfx::bytes_per_pixel(texture.pixel_format());
    const auto* bytes = static_cast<const std::uint8_t*>(rect.bits);
    bool same = true;
    for (int y = 0; y < texture.height() && same; ++y)
        for (int x = 0; x < texture.width() && same; ++x)
            same = std::equal(bytes, bytes + bpp, bytes + y * rect.pitch + x * bpp);
    texture.unlock(0);
    return same;
}

// Gives each test known settings and a recording device, so that a test only changes the settings
// it is about before it calls Run. The tests then read the global tables, and those that run the
// loader more than once with content on disk call Release_Content in between, so nothing left by
// one run can pass for the result of the next.
class Init_Data_Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        Palette_Build_Flag = 0;
        Shadow_Mode = 0;
        Stage_Once = 0;
        Screen_Size = 0;
        Low_Spec = 0;
        Stencil_Flag = 1;
        Tex_32bit = 0;
        Small_Mesh_Tex = 0;
        Net_Mode = 0;
        Game_Mode = 0;
        // Cpu_Flag, Stage_No and Scene_No start at values Init_Data must change: the tests expect
        // 0, 5 and 0 afterwards. Starting from the expected values would let a loader that sets
        // nothing pass.
        Cpu_Flag[0] = Cpu_Flag[1] = 1;
        Stage_No = 0;
        Scene_No = -1;
        Load_Threads = 0;
        Dx_Device.Device = std::make_unique<host::gfx::recording_device>();
        // A borrowed pointer to the device that Dx_Device.Device owns. It is good until that
        // member is given another device, as TearDown does.
        recorder = static_cast<host::gfx::recording_device*>(Dx_Device.Device.get());
    }
    void TearDown() override
    {
        // The content goes while the device that made it is still there; only then is the device
        // replaced. The fresh one leaves a usable device for whatever test follows.
        Release_Content();
        Dx_Device.Device = std::make_unique<host::gfx::recording_device>();
        Palette_Build_Flag = 0;
    }
    // Init_Data with its message boxes counted.
    int Run()
    {
        // The captured text stays in stderr_text after the count is returned, so a failed check
        // can print it and a test can look for a certain message.
        testing::internal::CaptureStderr();
        Init_Data();
        stderr_text = testing::internal::GetCapturedStderr();
        return Boxes(stderr_text);
    }
    static void Write_Content(const std::string& path, const std::string& bytes)
    {
        // Files are stored scrambled with Content_Keys, as the default pack's are, so the loader's
        // own unscrambling is part of what is tested.
        Write_File(path, Scrambled(bytes, Content_Keys));
    }
    // The few files the settings below act on.
    static void Write_Small_Pack()
    {
        Write_Content("Gra/Utility.dat", Tiny_Bmp(255, 255, 255));
        // Grey 135 is 7.94 on the 4-bit scale of 0 to 15 and 16.41 on the 5-bit scale of 0 to 31.
        // As it falls on no level of either, a dithered texture shows two values and a rounded one
        // shows one.
        Write_Content("Gra/Toon.dat", Tiny_Bmp(135, 135, 135));
        Write_Content("Gra/Toon_ty.dat", Tiny_Bmp(135, 135, 135));
        Write_Content("Gra/C_0.dat", Tiny_Bmp(135, 135, 135));
        Write_Content("Gra/Sora_2.dat", Tiny_Bmp(0, 0, 255));
        Write_Content("Gra/Tyuui.dat", Tiny_Bmp(1, 2, 3));
        Write_Content("Gra/Hit.dat", Tiny_Bmp(1, 2, 3));
        // These fill mesh slots 0, 1 and 3. The palette build loads the first two and not the
        // third, so this small set is enough to tell the two builds apart.
        Write_Content("X_Data/Ita.hxf", Plate_X);
        Write_Content("X_Data/hashira.hxf", Plate_X);
        Write_Content("X_Data/Efe_1.hxf", Plate_X);
        // The first three names fill effect slots 0, 2 and 3 in every shadow mode; the two shadow
        // effects go to slots 4 and 5 and are loaded only in mode 2.
        for (const char* fx : {"Toon_SkinnedMesh", "Anime_Effect", "N3_Toon_SkinnedMesh", "Shadow_SkinnedMesh",
                               "Shadow_NV"})
            Write_Content(std::string("Utility/") + fx + ".dat", Plain_Effect);
    }

    host::gfx::recording_device* recorder = nullptr;
    std::string stderr_text;
    Log_Capture log;
};

// The default pack, run from its own folder with the sound devices up.
class Default_Pack : public Init_Data_Test {
protected:
    void SetUp() override
    {
        // The base comes first because it resets the settings and makes the device. The loader
        // opens its files by relative names, so the working folder must be the game folder before
        // Run, and the old one is kept for TearDown.
        Init_Data_Test::SetUp();
        previous = std::filesystem::current_path();
        std::filesystem::current_path(ZORTEKA_GAME_DIR);
        Dx_Audio = new Dx_Audio_Group{};
        Init_Dx_Audio(Dx_Audio);
        Init_Dx_Sound();
        // Whatever the sound set-up logs lies before this point. Start_Up_Log cuts it off, so the
        // text can be compared with Start_Up_Tags exactly.
        log_start = log.text().size();
    }
    void TearDown() override
    {
        // Undone in reverse: sound first, then the working folder, and the base TearDown last with
        // the content and the device.
        Dx_Sound_Release();
        Dx_Audio_Release(Dx_Audio);
        Free_Se_Slots();
        Free_Dx_Audio();
        std::filesystem::current_path(previous);
        Init_Data_Test::TearDown();
    }
    std::string Start_Up_Log() const { return log.text().substr(log_start); }

    std::filesystem::path previous;
    std::size_t log_start = 0;
};

} // namespace

TEST_F(Default_Pack, loads_every_listed_mesh_texture_portrait_and_skill_image_without_an_error)
{
    // Without an open sound device the checks of the sound slots further down would fail for a
    // reason that has nothing to do with the pack, so the test stops here and says why.
    ASSERT_TRUE(Dx_Audio->Performance && Sound_Object) << "the dummy audio driver should open";
    EXPECT_EQ(Run(), 0) << stderr_text;
    EXPECT_EQ(Start_Up_Log(), Start_Up_Tags);

    for (int slot = 0; slot < 100; ++slot) {
        const Mesh_Slot& mesh = Mesh_Table[slot];
        const auto file = Mesh_Files.find(slot);
        // An unlisted slot must be empty, so a file loaded into a wrong slot fails twice: once
        // where it is and once where it should be.
        if (file == Mesh_Files.end()) {
            EXPECT_EQ(mesh.Mesh, nullptr) << "mesh slot " << slot;
            continue;
        }
        ASSERT_NE(mesh.Mesh, nullptr) << file->second;
        EXPECT_EQ(mesh.Mesh->fvf(), 0x112u) << file->second;
        // The slot holds its own file, and every texture that file names is loaded.
        const std::string stored = Read_File(file->second + ".hxf");
        // The stored file is read again apart from the loader, unscrambled in place and parsed.
        // Its index and material counts then show that the slot holds this file and not just some
        // mesh.
        std::vector<std::uint8_t> bytes(stored.begin(), stored.end());
        Xor_Passes(bytes.data(), static_cast<std::int32_t>(bytes.size()), Content_Keys);
        const std::optional<host::x_mesh> x = host::parse_x(bytes);
        ASSERT_TRUE(x) << file->second;
        EXPECT_EQ(mesh.Mesh->data().indices.size(), x->mesh.indices.size()) << file->second;
        ASSERT_EQ(mesh.Material_Count, x->materials.size()) << file->second;
        for (std::uint32_t m = 0; m < mesh.Material_Count; ++m)
            EXPECT_EQ(mesh.Textures[m] != nullptr, !x->materials[m].texture_file.empty())
                << file->second << " material " << m << " " << x->materials[m].texture_file;
    }
    for (int id = 0; id < 100; ++id) {
        if (!Texture_Ids.count(id)) {
            EXPECT_EQ(Tex_Table[id], nullptr) << "texture id " << id;
            continue;
        }
        ASSERT_NE(Tex_Table[id], nullptr) << "texture id " << id;
        const format expected = A4_Ids.count(id) ? format::a4r4g4b4 : A8_Ids.count(id) ? format::a8r8g8b8
                                                                                      : format::a1r5g5b5;
        EXPECT_EQ(Tex_Table[id]->pixel_format(), expected) << "texture id " << id;
        // A power of two has a single bit set, so ANDing it with itself less one gives 0: 512 &
        // 511 is 0, while 300 & 299 is 296.
        const int w = Tex_Table[id]->width(), h = Tex_Table[id]->height();
        EXPECT_TRUE((w & (w - 1)) == 0 && (h & (h - 1)) == 0) << "texture id " << id << ": " << w << " x " << h;
    }
    for (int c = 0; c < 45; ++c) {
        ASSERT_NE(Portrait_Table[c], nullptr) << "portrait " << c;
        EXPECT_EQ(Portrait_Table[c]->width(), 512);
        EXPECT_EQ(Portrait_Table[c]->pixel_format(), format::a4r4g4b4);
    }
    // The skill archive has 23 records, so entries 0 to 22 are filled and 23 to 44 stay null.
    for (int e = 0; e < 45; ++e) EXPECT_EQ(Skill_Tex_Table[e] != nullptr, e < 23) << "skill image " << e;

    ASSERT_NE(Utility_Rt_Tex, nullptr);
    EXPECT_TRUE(Utility_Rt_Tex->is_render_target());
    // The select screen captures a 512 x 512 frame into it.
    EXPECT_EQ(Utility_Rt_Tex->width(), 512);
    EXPECT_EQ(Utility_Rt_Tex->height(), 512);
    ASSERT_NE(Sky_Cube, nullptr);
    EXPECT_TRUE(Sky_Cube->is_cube());
    ASSERT_NE(Toon_Tex[0], nullptr);
    ASSERT_NE(Toon_Tex[1], nullptr);
    EXPECT_EQ(Toon_Tex[1]->width(), 256);
    EXPECT_EQ(Toon_Tex[2], nullptr);
    ASSERT_NE(White_Tex, nullptr);
    // The fixture leaves Shadow_Mode and Stage_Once at 0, and both kinds of render target depend
    // on them: these five on shadow mode 1, the screen texture on Stage_Once.
    for (int s = 0; s < 5; ++s) EXPECT_EQ(Shadow_Targets[s], nullptr);
    EXPECT_EQ(Screen_Rt_Tex, nullptr);

    // The pack holds the toon, outline and three-light toon effects: each is in the pack and loads.
    for (auto [slot, name] : {std::pair{0, "Utility/Toon_SkinnedMesh.dat"}, std::pair{2, "Utility/Anime_Effect.dat"},
                              std::pair{3, "Utility/N3_Toon_SkinnedMesh.dat"}}) {
        EXPECT_TRUE(std::filesystem::exists(name)) << name;
        EXPECT_NE(Effect_Table[slot], nullptr) << name;
    }
    for (int slot : {1, 4, 5, 6, 7, 8, 9}) EXPECT_EQ(Effect_Table[slot], nullptr) << "effect slot " << slot;

    ASSERT_NE(Se_Slots, nullptr);
    // Slots 1 to 54 without 18 and 28 make 52 filled ones. The others, slot 0 among them, must
    // have no segment.
    for (int slot = 0; slot < Se_Slot_Count; ++slot)
        EXPECT_EQ(Se_Slots[slot].Segment != nullptr, slot >= 1 && slot <= 54 && slot != 18 && slot != 28)
            << "sound-effect slot " << slot;
    EXPECT_NE(Sound_Buffer[0], nullptr);
}

TEST_F(Default_Pack, loads_the_stencil_shadow_effects_and_the_stage_texture_without_an_error)
{
    // Init_Data reads the settings as it runs, so they are set first. Mode 2 adds effect slots 4
    // and 5, and Screen_Size 3 gives the stage texture its 512 edge.
    Shadow_Mode = 2;
    Stage_Once = 1;
    Screen_Size = 3;
    EXPECT_EQ(Run(), 0) << stderr_text;
    EXPECT_EQ(Start_Up_Log(), Start_Up_Tags);
    for (int slot : {0, 2, 3, 4, 5}) EXPECT_NE(Effect_Table[slot], nullptr) << "effect slot " << slot;
    ASSERT_NE(Screen_Rt_Tex, nullptr);
    EXPECT_EQ(Screen_Rt_Tex->width(), 512);
}

TEST_F(Default_Pack, loads_the_same_texels_and_log_with_the_pool_as_on_one_thread)
{
    std::vector<std::string> hashes[2];
    std::string logs[2];
    for (int way = 0; way < 2; ++way) {
        // The pass with one thread is the reference and the pass with four is compared with it.
        // Each takes its own part of the log, from start on.
        Load_Threads = way == 0 ? 1 : 4;
        const std::size_t start = log.text().size();
        EXPECT_EQ(Run(), 0) << stderr_text;
        logs[way] = log.text().substr(start);
        hashes[way] = Start_Up_Texture_Hashes();
        // The tables are emptied so that the second pass has to load everything again; textures
        // left from the first would make the hashes agree by themselves.
        Release_Content();
    }
    EXPECT_EQ(logs[0], Start_Up_Tags);
    EXPECT_EQ(logs[1], logs[0]);
    // Every texture, portrait, skill image, mesh texture, ramp and the cube, every level and face.
    EXPECT_GT(hashes[0].size(), 160u);
    // Two empty lists would be equal as well, which is why the size is checked before this.
    EXPECT_EQ(hashes[1], hashes[0]);
}

TEST_F(Init_Data_Test, gives_every_message_and_tag_in_the_order_of_the_loads_with_the_pool)
{
    Work_Dir dir;
    Write_Small_Pack();
    // Sets up one failure for each kind of message: no sky image, a mesh cut off in its vertex
    // list, and a portrait file padded with zeros to exactly 1000000 bytes, the size at which the
    // warning starts. The padded image is still a good one, so portrait 1 must load.
    std::filesystem::remove("Gra/Sora_2.dat");
    Write_Content("X_Data/Efe_1.hxf", "xof 0303txt 0032\nMesh {\n 3;\n");
    const std::string bmp = Tiny_Bmp(135, 135, 135);
    Write_Content("Gra/C_1.dat", bmp + std::string(1000000 - bmp.size(), '\0'));
    std::string archive;
    // The damaged records wait behind images that take their time, so their messages come late
    // unless the messages after them wait for them.
    for (int e = 0; e < 23; ++e) {
        const std::string image = e == 4 || e == 22 ? std::string("damaged image") : Square_Png(512, e);
        // A record is the length in decimal, a line break, that many bytes and another line break.
        // Since the length is given, a damaged image can be stepped over and record 5 still loads.
        archive += std::to_string(image.size()) + "\n" + image + "\n";
    }
    Write_File("Gra/Skill.dat", Scrambled(archive, Skill_Keys));

    std::vector<std::string> boxes[2];
    std::string logs[2];
    for (int way = 0; way < 2; ++way) {
        Load_Threads = way == 0 ? 1 : 4;
        const std::size_t start = log.text().size();
        Run();
        boxes[way] = Box_Lines(stderr_text);
        logs[way] = log.text().substr(start);
        EXPECT_NE(Portrait_Table[1], nullptr);
        EXPECT_EQ(Skill_Tex_Table[4], nullptr);
        EXPECT_NE(Skill_Tex_Table[5], nullptr);
        Release_Content();
    }
    // The order of the loads: mesh, portrait, skill records 4 and 22, sky cube. Each text need
    // only occur in its box, but the number of boxes must match exactly, and it is asserted
    // because the loop indexes boxes[0].
    const char* const in_order[] = {"X_Data\\Efe_1.hxf", "1000000", ":4", ":22", "Gra\\Sora_2.png"};
    ASSERT_EQ(boxes[0].size(), std::size(in_order));
    for (std::size_t i = 0; i < std::size(in_order); ++i)
        EXPECT_NE(boxes[0][i].find(in_order[i]), std::string::npos) << boxes[0][i];
    EXPECT_EQ(boxes[1], boxes[0]);
    // The size warning stands between Init_T_C and Init_T_S in the log, and it must keep that
    // place when the file is read by another thread.
    EXPECT_EQ(logs[0], "Init_Toon\nInit_Aud\nInit_X_D\nInit_T_X\nInit_T_C\nMB_OVER\nInit_T_S\nInit_S_U\n"
                       "Init_F_S\nInit_ST\n");
    EXPECT_EQ(logs[1], logs[0]);
}

TEST_F(Init_Data_Test, sets_the_tables_the_opening_state_and_the_move_data)
{
    Work_Dir dir;
    // Cleared first, so that a Damage other than zero can only come from this run and not from an
    // earlier test.
    std::memset(Attack_Data, 0, sizeof Attack_Data);
    // The folder is empty, so all that is checked below has to come from code and not from files.
    Run();
    EXPECT_EQ(Scene_No, 0);
    EXPECT_EQ(Stage_No, 5);
    EXPECT_EQ(Cpu_Flag[0], 0);
    EXPECT_EQ(Cpu_Flag[1], 0);
    EXPECT_EQ(Player[0].Char_No, 0);
    EXPECT_EQ(Player[1].Char_No, 2);
    EXPECT_EQ(Master_Volume, -1200);
    EXPECT_EQ(Game_Mode, 0);
    EXPECT_EQ(Content_Scramble_Byte, Content_Scramble_Value);
    EXPECT_EQ(Motion_Scramble_Byte, Motion_Scramble_Value);
    for (int i = 1; i < 5; ++i) EXPECT_EQ(Model_Scramble_Bytes[i], Model_Scramble_Values[i]);

    bool attacks_filled = false;
    for (const auto& row : Attack_Data[0]) attacks_filled |= row.Damage != 0.0f;
    EXPECT_TRUE(attacks_filled);

    // A few entries of each table, and their neighbours left zero.
    EXPECT_EQ(Toon_Select_Table[0][1] + Toon_Select_Table[0][2], 2);
    EXPECT_EQ(Toon_Select_Table[0][0], 0);
    EXPECT_EQ(Toon_Select_Table[27][0] + Toon_Select_Table[27][1], 2);
    EXPECT_EQ(Toon_Select_Table[43][0] + Toon_Select_Table[43][2], 2);
    EXPECT_EQ(Toon_Select_Table[43][1], 0);
    EXPECT_EQ(Toon_Select_Table[1][0] + Toon_Select_Table[1][1] + Toon_Select_Table[1][2], 0);
    int toon_ones = 0;
    for (const auto& row : Toon_Select_Table)
        for (int v : row) toon_ones += v;
    // 3 + 5 + 19 rows with two ones each make 54. The rows looked at above are only samples; the
    // sum catches an entry too many or too few in the rest of the table.
    EXPECT_EQ(toon_ones, 2 * (3 + 5 + 19));

    EXPECT_EQ(Material_Class_Table[0][36][9], 1);
    EXPECT_EQ(Material_Class_Table[1][36][15], 1);
    EXPECT_EQ(Material_Class_Table[2][36][13], 1);
    EXPECT_EQ(Material_Class_Table[0][40][10], 2);
    EXPECT_EQ(Material_Class_Table[1][40][10], 0);

    // The first number is the row and the other three are its values: {3, 3, 3, 1} says that row 3
    // holds 3, 3, 1. The last case is a row that must stay zero.
    const int steps[][4] = {{3, 3, 3, 1}, {4, 2, 2, 2}, {8, 3, 3, 3}, {34, 3, 3, 3}, {10, 1, 1, 0},
                            {33, 1, 1, 0}, {24, 4, 4, 4}, {0, 0, 0, 0}};
    for (const auto& s : steps)
        for (int v = 0; v < 3; ++v) EXPECT_EQ(Step_Sound_Table[s[0]][v], s[v + 1]) << s[0] << " " << v;

    EXPECT_FLOAT_EQ(Swing_Scale_Table[14], 0.7f);
    EXPECT_FLOAT_EQ(Swing_Scale_Table[30], 0.3f);
    EXPECT_FLOAT_EQ(Swing_Scale_Table[36], 0.2f);
    EXPECT_FLOAT_EQ(Swing_Scale_Table[42], 0.4f);
    EXPECT_FLOAT_EQ(Swing_Scale_Table[0], 0.0f);
}

TEST_F(Init_Data_Test, survives_an_empty_folder_with_every_slot_left_null)
{
    Work_Dir dir;
    // Only the cube and the skill archive say that they are missing; no device, no sound.
    EXPECT_EQ(Run(), 2) << stderr_text;
    EXPECT_NE(stderr_text.find("Gra\\Sora_2.png"), std::string::npos);
    // The tags are logged whether or not anything was found to load, so the log of an empty folder
    // equals that of the full pack.
    EXPECT_EQ(log.text(), Start_Up_Tags);
    EXPECT_EQ(Scene_No, 0);
    for (const Mesh_Slot& slot : Mesh_Table) EXPECT_EQ(slot.Mesh, nullptr);
    for (const Texture_Slot& t : Tex_Table) EXPECT_EQ(t, nullptr);
    for (const auto& e : Effect_Table) EXPECT_EQ(e, nullptr);
    EXPECT_EQ(Utility_Rt_Tex, nullptr);
    // White_Tex is made, not loaded.
    ASSERT_NE(White_Tex, nullptr);
}

TEST_F(Init_Data_Test, draws_the_loading_screen_four_times_with_the_clears_of_the_settings)
{
    Work_Dir dir;
    struct Case {
        int low_spec, stencil, shadow;
        std::vector<std::uint32_t> clears; // flags of the clears of one loading screen
    };
    // The cases differ in one setting from the first. Without stencil the bit 4 goes, low spec
    // leaves only bit 1, and shadow mode 2 adds a second clear of bit 4 alone to each loading
    // screen.
    const Case cases[] = {
        {0, 1, 0, {1 | 2 | 4}},
        {0, 0, 0, {1 | 2}},
        {1, 1, 0, {1}},
        {0, 1, 2, {1 | 2 | 4, 4}},
    };
    for (const Case& c : cases) {
        Low_Spec = c.low_spec;
        Stencil_Flag = c.stencil;
        Shadow_Mode = c.shadow;
        recorder->clear_log();
        // The two counters are compared as differences, since the recorder is shared by all the
        // cases; the call log is emptied instead.
        const int scenes = recorder->scenes(), frames = recorder->frames();
        Run();
        EXPECT_EQ(recorder->scenes() - scenes, 4);
        EXPECT_EQ(recorder->frames() - frames, 4);
        const auto clears = recorder->find(host::gfx::call::clear);
        // Four loading screens with the clears of one screen each: 4 in the first three cases and
        // 8 in the last. It is asserted so that the modulo below pairs each clear with its place
        // in the screen: clear 5 of the last case is 5 % 2 = 1, the clear of bit 4.
        ASSERT_EQ(clears.size(), 4 * c.clears.size());
        for (std::size_t i = 0; i < clears.size(); ++i) {
            EXPECT_EQ(clears[i]->value(0), c.clears[i % c.clears.size()]) << c.low_spec << c.stencil << c.shadow;
            // Only the first clear of a screen has to carry opaque black; the extra one does not
            // touch the colour.
            if (i % c.clears.size() == 0) {
                EXPECT_EQ(std::uint32_t(clears[i]->value(1)), 0xFF000000u);
            }
        }
        Release_Content();
    }
}

TEST_F(Init_Data_Test, makes_the_shadow_targets_and_the_shadow_effects_only_in_their_shadow_modes)
{
    Work_Dir dir;
    Write_Small_Pack();
    for (int mode = 0; mode <= 2; ++mode) {
        Shadow_Mode = mode;
        Run();
        for (const Texture_Slot& target : Shadow_Targets) {
            // The targets belong to mode 1 and effects 4 and 5 to mode 2, so mode 0 makes neither
            // and no mode makes both. Effects 0, 2 and 3 do not depend on the mode.
            ASSERT_EQ(target != nullptr, mode == 1) << "mode " << mode;
            if (!target) continue;
            EXPECT_EQ(target->width(), 512);
            EXPECT_EQ(target->levels(), 1);
            EXPECT_TRUE(target->is_render_target());
            EXPECT_EQ(target->pixel_format(), format::a4r4g4b4);
        }
        for (int slot : {0, 2, 3}) EXPECT_NE(Effect_Table[slot], nullptr) << "mode " << mode;
        for (int slot : {4, 5}) EXPECT_EQ(Effect_Table[slot] != nullptr, mode == 2) << "mode " << mode;
        Release_Content();
    }
}

TEST_F(Init_Data_Test, goes_on_quietly_without_the_effect_files)
{
    Work_Dir dir;
    Write_Small_Pack();
    std::filesystem::remove_all("Utility");
    Shadow_Mode = 2;
    // The skill archive is absent in both runs and gives its message in both, so equal counts mean
    // that the absent effects added none. Mode 2 is set so that all five effects are asked for.
    const int boxes_without = Run();
    for (const auto& e : Effect_Table) EXPECT_EQ(e, nullptr);
    EXPECT_NE(White_Tex, nullptr);
    EXPECT_EQ(Scene_No, 0);
    Release_Content();
    Write_Small_Pack();
    // The effects add no message of their own when they are missing.
    EXPECT_EQ(Run(), boxes_without);
    EXPECT_EQ(log.count("Init_ST\n"), 2);
}

TEST_F(Init_Data_Test, makes_the_stage_texture_by_screen_size_only_with_stage_once)
{
    Work_Dir dir;
    Write_Small_Pack();
    Run();
    EXPECT_EQ(Screen_Rt_Tex, nullptr);
    Release_Content();
    Stage_Once = 1;
    // The edge goes up in steps and not with each size: 0 gives 128, 1 and 2 give 256, 3 and 4
    // give 512.
    for (auto [size, edge] : {std::pair{0, 128}, std::pair{1, 256}, std::pair{2, 256}, std::pair{3, 512},
                              std::pair{4, 512}}) {
        Screen_Size = size;
        Run();
        ASSERT_NE(Screen_Rt_Tex, nullptr) << size;
        EXPECT_EQ(Screen_Rt_Tex->width(), edge) << size;
        EXPECT_TRUE(Screen_Rt_Tex->is_render_target());
        EXPECT_EQ(Screen_Rt_Tex->pixel_format(), format::a1r5g5b5);
        Release_Content();
    }
}

TEST_F(Init_Data_Test, white_texture_is_one_white_texel_with_alpha)
{
    Work_Dir dir;
    Run();
    ASSERT_NE(White_Tex, nullptr);
    EXPECT_EQ(White_Tex->width(), 1);
    EXPECT_EQ(White_Tex->levels(), 1);
    EXPECT_EQ(White_Tex->pixel_format(), format::a1r5g5b5);
    const host::gfx::locked_rect rect = White_Tex->lock(0);
    ASSERT_NE(rect.bits, nullptr);
    // In a1r5g5b5 the alpha bit and the three 5-bit colours fill all 16 bits, so opaque white is
    // 0xFFFF.
    EXPECT_EQ(*static_cast<const std::uint16_t*>(rect.bits), 0xFFFF);
    White_Tex->unlock(0);
}

TEST_F(Init_Data_Test, only_the_portraits_are_dithered_and_32_bit_textures_override_every_format)
{
    Work_Dir dir;
    Write_Small_Pack();
    Run();
    ASSERT_NE(Portrait_Table[0], nullptr);
    ASSERT_NE(Toon_Tex[1], nullptr);
    // The grey 135 lies between two 4- and 5-bit levels: dithering mixes them, plain rounding does not.
    EXPECT_FALSE(Uniform(*Portrait_Table[0]));
    EXPECT_TRUE(Uniform(*Toon_Tex[1]));
    // The dither flag is global and must be off again after the portraits, or textures loaded
    // later would be dithered too.
    EXPECT_EQ(Dither_Load_Flag, 0);
    Release_Content();

    Tex_32bit = 1;
    Run();
    for (const Texture_Slot* t : {&Portrait_Table[0], &Toon_Tex[0], &Tex_Table[4], &Utility_Rt_Tex}) {
        ASSERT_NE(*t, nullptr);
        EXPECT_EQ((*t)->pixel_format(), format::a8r8g8b8);
    }
    // With 8 bits a channel 135 is stored as it is, so there is nothing to dither and the portrait
    // comes out uniform.
    EXPECT_TRUE(Uniform(*Portrait_Table[0]));
    // White_Tex is made in its own format, not loaded.
    EXPECT_EQ(White_Tex->pixel_format(), format::a1r5g5b5);
}

TEST_F(Init_Data_Test, palette_changer_build_loads_the_reduced_set)
{
    Work_Dir dir;
    Write_Small_Pack();
    Write_File("Gra/Skill.dat", Scrambled("1 x\n", Skill_Keys));
    Palette_Build_Flag = 1;
    Run();
    EXPECT_EQ(Scene_No, 0);
    EXPECT_NE(Mesh_Table[0].Mesh, nullptr);
    EXPECT_NE(Mesh_Table[1].Mesh, nullptr);
    EXPECT_EQ(Mesh_Table[3].Mesh, nullptr);
    // Exactly one texture is allowed here. Hit.dat is in the folder as well, so a loader that ran
    // the full list would fill id 4 and fail.
    for (int id = 0; id < 100; ++id) EXPECT_EQ(Tex_Table[id] != nullptr, id == 78) << id;
    EXPECT_EQ(Tex_Table[78]->pixel_format(), format::a1r5g5b5);
    for (const Texture_Slot& p : Portrait_Table) EXPECT_EQ(p, nullptr);
    for (const Texture_Slot& s : Skill_Tex_Table) EXPECT_EQ(s, nullptr);
    // What the editor draws with is still made.
    EXPECT_NE(Utility_Rt_Tex, nullptr);
    EXPECT_NE(Sky_Cube, nullptr);
    EXPECT_NE(Toon_Tex[0], nullptr);
    EXPECT_NE(Effect_Table[0], nullptr);
    EXPECT_NE(White_Tex, nullptr);
    Release_Content();

    // The game build never loads the notice.
    Palette_Build_Flag = 0;
    Run();
    EXPECT_EQ(Tex_Table[78], nullptr);
    EXPECT_NE(Tex_Table[4], nullptr);
    EXPECT_NE(Mesh_Table[3].Mesh, nullptr);
}

TEST_F(Init_Data_Test, a_network_match_is_versus_with_a_human_second_player)
{
    Work_Dir dir;
    Net_Mode = 2;
    Game_Mode = 0;
    Run();
    // A run without a network leaves Game_Mode at 0, so the 1 comes from Net_Mode. Cpu_Flag[1] was
    // 1 before the run.
    EXPECT_EQ(Game_Mode, 1);
    EXPECT_EQ(Cpu_Flag[1], 0);
    EXPECT_EQ(Scene_No, 0);
    // Neither TearDown resets Net_Mode, so it is put back here for suites that do not use this
    // fixture.
    Net_Mode = 0;
}

TEST_F(Init_Data_Test, the_shutdown_releases_empty_every_table)
{
    Work_Dir dir;
    Write_Small_Pack();
    // Mode 1 and Stage_Once make the optional render targets too, so the release has something to
    // empty there. TearDown then releases once more, which means Release_Content must also work on
    // tables that are already empty.
    Shadow_Mode = 1;
    Stage_Once = 1;
    Run();
    Release_Content();
    for (const Mesh_Slot& slot : Mesh_Table) {
        EXPECT_EQ(slot.Mesh, nullptr);
        EXPECT_EQ(slot.Material_Count, 0u);
    }
    for (const Texture_Slot& t : Tex_Table) EXPECT_EQ(t, nullptr);
    for (const Texture_Slot& t : Portrait_Table) EXPECT_EQ(t, nullptr);
    for (const Texture_Slot& t : Shadow_Targets) EXPECT_EQ(t, nullptr);
    for (const Texture_Slot& t : Toon_Tex) EXPECT_EQ(t, nullptr);
    for (const auto& e : Effect_Table) EXPECT_EQ(e, nullptr);
    EXPECT_EQ(White_Tex, nullptr);
    EXPECT_EQ(Screen_Rt_Tex, nullptr);
    EXPECT_EQ(Utility_Rt_Tex, nullptr);
    EXPECT_EQ(Sky_Cube, nullptr);
}
