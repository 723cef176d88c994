/*
 * Calls the single content loaders one by one, without the start-up that strings them together,
 * and checks what each leaves in its global table, what it returns and which message it shows.
 * Each test writes small scrambled files into a scratch folder, asks a loader for them and looks
 * at the slot. The scramble bytes must be set before a load, and the tables are emptied after each
 * test because they outlive it. A null slot is the common sign of failure, while return values
 * differ from loader to loader.
 */
#include "content/content.h"

#include "model_fixtures.h"
#include "shell/shell.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>

using namespace fixture;

namespace {

// libpng hands over its output in pieces; the io pointer is the std::string given to
// png_set_write_fn, and each piece is added to its end.
void Append_Png_Bytes(png_structp png, png_bytep data, std::size_t n)
{
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), n);
}

// A valid 1-bit grey PNG of side x side black pixels: a few kilobytes for 8192 x 8192.
std::string Black_Png(int side)
{
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, Append_Png_Bytes, nullptr);
    png_set_IHDR(png, info, png_uint_32(side), png_uint_32(side), 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Eight pixels to a byte, rounded up: a side of 8192 needs 1024 bytes a row. Zero bits are
    // black, and one row serves for all. The 8 MiB of equal bytes shrink to almost nothing, which
    // gives a small file with huge dimensions.
    std::vector<png_byte> row(static_cast<std::size_t>((side + 7) / 8), 0);
    for (int y = 0; y < side; ++y) png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// A u8 literal has type char8_t, which std::string does not take. The bytes are only viewed as
// char and not converted.
std::string Utf8(const char8_t* text)
{
    return reinterpret_cast<const char*>(text);
}

// One triangle that uses material 0, and three materials whose texture names differ in kind: one
// inside the game folder, one that climbs out of it and one that is absolute.
const char* const Plate_X = R"(xof 0303txt 0032
Mesh {
 3;
 0.0;0.0;0.0;,
 1.0;0.0;0.0;,
 0.0;1.0;0.0;;
 1;
 3;0,1,2;;
 MeshMaterialList {
  3;
  1;
  0;;
  Material {
   1.0;0.5;0.25;1.0;;
   0.0;
   0.0;0.0;0.0;;
   0.0;0.0;0.0;;
   TextureFilename {
    "Tex/Plate.png";
   }
  }
  Material {
   1.0;1.0;1.0;1.0;;
   0.0;
   0.0;0.0;0.0;;
   0.0;0.0;0.0;;
   TextureFilename {
    "../Tex/Plate.png";
   }
  }
  Material {
   1.0;1.0;1.0;1.0;;
   0.0;
   0.0;0.0;0.0;;
   0.0;0.0;0.0;;
   TextureFilename {
    "/tmp/Plate.png";
   }
  }
 }
}
)";

// The members dir and log are built before SetUp and destroyed after TearDown, so the folder and
// the log capture last as long as the loads and the releases do.
class Loaders : public ::testing::Test {
protected:
    void SetUp() override
    {
        Init_Scramble_Bytes();
        Tex_32bit = 0;
        Small_Mesh_Tex = 0;
        // These three settings change the size or the texels of loaded textures, so each test
        // starts with them off and turns on what it needs.
        Dither_Load_Flag = 0;
    }
    void TearDown() override
    {
        for (Texture_Slot& t : Tex_Table) t.reset();
        for (Texture_Slot& t : Skill_Tex_Table) t.reset();
        for (Mesh_Slot& m : Mesh_Table) Release_Mesh(&m);
        for (auto& e : Effect_Table) e.reset();
        Sky_Cube.reset();
    }
    static void Write_Content(const std::string& path, const std::string& bytes)
    {
        Write_File(path, Scrambled(bytes, Content_Keys));
    }
    Work_Dir dir;
    Log_Capture log;
};

} // namespace

TEST_F(Loaders, a_texture_loads_from_its_stored_name_in_the_requested_size_and_format)
{
    // The loader is asked for Gra\Hit.png and finds Gra/Hit.dat: it changes the extension and the
    // separators itself. Size 0 keeps the image's own single pixel, while 512 scales it up.
    Write_Content("Gra/Hit.dat", Tiny_Bmp(10, 20, 30));
    EXPECT_TRUE(Load_Texture("Gra\\Hit.png", &Tex_Table[4], 0, host::gfx::format::a1r5g5b5));
    ASSERT_NE(Tex_Table[4], nullptr);
    EXPECT_EQ(Tex_Table[4]->width(), 1);
    EXPECT_EQ(Tex_Table[4]->pixel_format(), host::gfx::format::a1r5g5b5);
    EXPECT_FALSE(Tex_Table[4]->is_render_target());

    EXPECT_TRUE(Load_Texture("Gra\\Hit.png", &Tex_Table[4], 512, host::gfx::format::a4r4g4b4));
    EXPECT_EQ(Tex_Table[4]->width(), 512);
    EXPECT_EQ(Tex_Table[4]->pixel_format(), host::gfx::format::a4r4g4b4);

    Tex_32bit = 1;
    EXPECT_TRUE(Load_Texture_Rt("Gra\\Hit.png", &Tex_Table[22], 256, host::gfx::format::a1r5g5b5));
    ASSERT_NE(Tex_Table[22], nullptr);
    EXPECT_EQ(Tex_Table[22]->pixel_format(), host::gfx::format::a8r8g8b8);
    EXPECT_TRUE(Tex_Table[22]->is_render_target());
    EXPECT_EQ(Tex_Table[22]->levels(), 1);
}

TEST_F(Loaders, a_missing_or_refused_image_leaves_the_slot_null)
{
    Write_Content("Gra/Hit.dat", Tiny_Bmp(1, 2, 3));
    // The slot is filled first, so the null afterwards shows that a failed load empties it and
    // does not leave the old texture. An absent file still returns true; only an image that cannot
    // be read returns false.
    Load_Texture("Gra\\Hit.png", &Tex_Table[4], 0, host::gfx::format::a1r5g5b5);
    EXPECT_TRUE(Load_Texture("Gra\\None.png", &Tex_Table[4], 0, host::gfx::format::a1r5g5b5));
    EXPECT_EQ(Tex_Table[4], nullptr);
    Write_Content("Gra/Bad.dat", "not an image");
    EXPECT_FALSE(Load_Texture_Dat("Gra\\Bad.dat", &Tex_Table[5], 0, host::gfx::format::a1r5g5b5));
    EXPECT_EQ(Tex_Table[5], nullptr);
    EXPECT_EQ(log.count("MB_OVER\n"), 0);
}

TEST_F(Loaders, an_image_larger_than_the_device_takes_is_refused_before_decoding_with_the_loaders_error)
{
    // Both are conditions of the test: the device must take less than 8192 texels, and the file
    // must be far below the million bytes at which the size warning starts, so that only the
    // dimensions can be the reason for the refusal.
    ASSERT_LT(Dx_Device.Device->device_caps().max_texture_size, 8192);
    const std::string big = Black_Png(8192);
    ASSERT_LT(big.size(), 64u << 10);
    Write_Content("Gra/Big.dat", big);
    EXPECT_FALSE(Load_Texture_Dat("Gra\\Big.dat", &Tex_Table[4], 0, host::gfx::format::a1r5g5b5));
    EXPECT_EQ(Tex_Table[4], nullptr);

    std::string archive;
    for (int e = 0; e < 23; ++e) {
        const std::string image = e == 2 ? big : Tiny_Bmp(std::uint8_t(e), 0, 0);
        archive += std::to_string(image.size()) + "\n" + image + "\n";
    }
    Write_File("Gra/Skill.dat", Scrambled(archive, Skill_Keys));
    testing::internal::CaptureStderr();
    EXPECT_TRUE(Load_Skill_Images("Gra\\Skill.dat"));
    const std::string boxes = testing::internal::GetCapturedStderr();
    // Only record 2 is lost. The reader goes on by the stored length, so the records after the
    // refused one still load.
    for (int e = 0; e < 23; ++e) EXPECT_EQ(Skill_Tex_Table[e] == nullptr, e == 2) << e;
    EXPECT_NE(boxes.find(Utf8(u8"スキル読み込み失敗:2")), std::string::npos);
}

TEST_F(Loaders, a_texture_file_of_a_million_bytes_warns_and_still_loads_but_one_over_the_buffer_is_refused)
{
    const std::string bmp = Tiny_Bmp(1, 2, 3);
    // One byte below the warning, exactly at it, and exactly at the buffer's size. The last is
    // refused already, so the largest file that fits is shorter than File_Buffer_Size.
    Write_Content("Gra/A.dat", bmp + std::string(999999 - bmp.size(), '\0'));
    Write_Content("Gra/B.dat", bmp + std::string(1000000 - bmp.size(), '\0'));
    Write_Content("Gra/C.dat", bmp + std::string(File_Buffer_Size - bmp.size(), '\0'));
    testing::internal::CaptureStderr();
    EXPECT_TRUE(Load_Texture_Dat("Gra\\A.dat", &Tex_Table[1], 0, host::gfx::format::a1r5g5b5));
    EXPECT_EQ(log.count("MB_OVER\n"), 0);
    EXPECT_TRUE(Load_Texture_Dat("Gra\\B.dat", &Tex_Table[2], 0, host::gfx::format::a1r5g5b5));
    EXPECT_EQ(log.count("MB_OVER\n"), 1);
    EXPECT_FALSE(Load_Texture_Dat("Gra\\C.dat", &Tex_Table[3], 0, host::gfx::format::a1r5g5b5));
    EXPECT_EQ(Tex_Table[3], nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(Utf8(u8"1000000オーバー")), std::string::npos);
}

TEST_F(Loaders, a_static_mesh_loads_with_its_textures_in_the_mesh_format)
{
    // The game folder is one level down in the scratch folder, so that the texture a name climbs
    // to is there to be refused and goes with the scratch folder.
    std::filesystem::create_directories(dir.path() / "Game");
    std::filesystem::current_path(dir.path() / "Game");
    Write_Content("X_Data/Ita.hxf", Plate_X);
    Write_Content("Tex/Plate.dat", Tiny_Bmp(255, 0, 0));
    Write_Content("../Tex/Plate.dat", Tiny_Bmp(255, 0, 0));
    ASSERT_TRUE(std::filesystem::exists(dir.path() / "Tex/Plate.dat"));
    // With this setting the one-pixel image must come out 128 wide, which shows that mesh textures
    // take their size from the setting and not from the file.
    Small_Mesh_Tex = 1;
    EXPECT_EQ(Load_Mesh("X_Data\\Ita.x", 0), 1);
    const Mesh_Slot& slot = Mesh_Table[0];
    ASSERT_NE(slot.Mesh, nullptr);
    EXPECT_EQ(slot.Mesh->fvf(), 0x112u);
    ASSERT_EQ(slot.Material_Count, 3u);
    EXPECT_FLOAT_EQ(slot.Materials[0].diffuse.g, 0.5f);
    ASSERT_NE(slot.Textures[0], nullptr);
    EXPECT_EQ(slot.Textures[0]->width(), 128);
    EXPECT_EQ(slot.Textures[0]->pixel_format(), host::gfx::format::a4r4g4b4);
    // Names that climb out of the game folder or are absolute are not followed.
    EXPECT_EQ(slot.Textures[1], nullptr);
    EXPECT_EQ(slot.Textures[2], nullptr);

    // Slot 0 still holds the plate here, so the null shows that a load that fails releases the old
    // mesh first.
    EXPECT_EQ(Load_Mesh_Dat("X_Data\\None.hxf", 0), 0);
    EXPECT_EQ(Mesh_Table[0].Mesh, nullptr);
    Write_Content("X_Data/Bad.hxf", "xof 0303txt 0032\nMesh { 3; broken");
    testing::internal::CaptureStderr();
    EXPECT_EQ(Load_Mesh_Dat("X_Data\\Bad.hxf", 1), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(Utf8(u8"メッシュ読み込み失敗:X_Data\\Bad.hxf")),
              std::string::npos);
}

TEST_F(Loaders, the_sky_cube_gets_one_image_on_all_faces)
{
    Write_Content("Gra/Sora_2.dat", Tiny_Bmp(0, 0, 255));
    // One file is enough for all six faces, and the pixel is scaled to 256. Unlike Load_Texture,
    // an absent image returns 0 here and shows a message with the name as it was asked for.
    EXPECT_EQ(Load_Sky_Cube("Gra\\Sora_2.png"), 1);
    ASSERT_NE(Sky_Cube, nullptr);
    EXPECT_TRUE(Sky_Cube->is_cube());
    EXPECT_EQ(Sky_Cube->width(), 256);
    testing::internal::CaptureStderr();
    EXPECT_EQ(Load_Sky_Cube("Gra\\None.png"), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(Utf8(u8"テクスチャCS読み込み失敗:Gra\\None.png")),
              std::string::npos);
}

TEST_F(Loaders, an_effect_loads_from_its_stored_name)
{
    Write_Content("Utility/Plain.dat", "param mat4 World\n"
                                       "vertex vs\n  in vec3 in_position;\n"
                                       "  void main() { gl_Position = World * vec4(in_position, 1.0); }\nend\n"
                                       "fragment fs\n  void main() { fx_colour = vec4(1.0); }\nend\n"
                                       "technique Main\n  pass P0\n    vertex vs\n    fragment fs\n  end\nend\n");
    Load_Effect("Utility\\Plain.fx", 3);
    ASSERT_NE(Effect_Table[3], nullptr);
    EXPECT_EQ(Effect_Table[3]->technique(), "Main");
}

TEST_F(Loaders, a_damaged_effect_shows_its_source_name)
{
    Load_Effect("Utility\\None.fx", 2);
    EXPECT_EQ(Effect_Table[2], nullptr);
    Write_Content("Utility/Bad.dat", "technique {");
    testing::internal::CaptureStderr();
    // The file read is Bad.dat, but the message must give the .fx name the caller used. The absent
    // None.fx before it only leaves its slot null.
    Load_Effect("Utility\\Bad.fx", 2);
    EXPECT_EQ(Effect_Table[2], nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Utility\\Bad.fx"), std::string::npos);
}

TEST_F(Loaders, the_skill_archive_fills_23_entries_and_skips_a_damaged_image)
{
    std::string archive;
    for (int e = 0; e < 23; ++e) {
        const std::string image = e == 4 ? std::string("damaged image") : Tiny_Bmp(std::uint8_t(e), 0, 0);
        // From the second record on a space stands before the length, after the line break that
        // ends the previous image, so the reader has to skip blanks before the number.
        archive += (e ? " " : "") + std::to_string(image.size()) + "\n" + image + "\n";
    }
    Write_File("Gra/Skill.dat", Scrambled(archive, Skill_Keys));
    testing::internal::CaptureStderr();
    EXPECT_TRUE(Load_Skill_Images("Gra\\Skill.dat"));
    const std::string boxes = testing::internal::GetCapturedStderr();
    for (int e = 0; e < 23; ++e) EXPECT_EQ(Skill_Tex_Table[e] == nullptr, e == 4) << e;
    EXPECT_EQ(Skill_Tex_Table[23], nullptr);
    EXPECT_NE(boxes.find(Utf8(u8"スキル読み込み失敗:4")), std::string::npos);
    // Record 5 follows the damaged one; no message for it means that the reader found its start
    // again.
    EXPECT_EQ(boxes.find(Utf8(u8"スキル読み込み失敗:5")), std::string::npos);

    // A short or damaged archive: what can be read loads, nothing overruns.
    const std::string cuts[] = {archive.substr(0, archive.size() / 2), "99999999\n", "-5 x", "abc"};
    for (const std::string& cut : cuts) {
        Write_File("Gra/Skill.dat", Scrambled(cut, Skill_Keys));
        testing::internal::CaptureStderr();
        EXPECT_TRUE(Load_Skill_Images("Gra\\Skill.dat"));
        testing::internal::GetCapturedStderr();
        // The good archive had filled entry 22, so the null shows that old images are dropped
        // before a new archive is read.
        EXPECT_EQ(Skill_Tex_Table[22], nullptr);
    }

    testing::internal::CaptureStderr();
    EXPECT_FALSE(Load_Skill_Images("Gra\\None.dat"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find(Utf8(u8"Skill止まりました")), std::string::npos);
}
