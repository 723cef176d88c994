// The shared content of the default pack, read back through the game's own readers: every file the
// start-up loader names is there, unscrambles with the game's keys and decodes; the texels the screens
// stretch hold what those screens expect; and packgen writes the same bytes every time.
#include "content/content.h"
#include "host/file.h"
#include "host/image.h"
#include "host/x_file.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string Game_Dir = ZORTEKA_GAME_DIR;

// The source names the start-up loader passes to its loaders.
const std::vector<std::string> Mesh_Sources = {
    "X_Data\\Ita.x",       "X_Data\\hashira.x",   "X_Data\\Efe_1.x",       "X_Data\\Y_Ita.x",
    "X_Data\\H_Jimen.x",   Prop_Mesh_Name,        "X_Data\\Maru.x",        "X_Data\\Sora.x",
    "X_Data\\Char_Sl_Y.x", "X_Data\\kemuri.x",    "X_Data\\Y_Ryoumen.x",   "X_Data\\stage_2.x",
    "X_Data\\stage_3.x",   "X_Data\\stage_2_1.x", "X_Data\\Deb.x",         "X_Data\\Deb_Red.x",
    "X_Data\\H_Umi.x",     "Obj_Data_B\\Obj_5\\Wep_0.x", "Obj_Data_B\\Obj_7\\Card.x", "X_Data\\stage_4.x",
    "X_Data\\Koori.x",     "X_Data\\Mari.x",      "X_Data\\Mesu.x",        "X_Data\\M_Y_2.x",
    "X_Data\\M_Y.x",       "X_Data\\Hand_Wep.x",  "X_Data\\C_25_Wep_2.x",  "X_Data\\Stage_7_0.x",
    "X_Data\\C28_T.x",     "X_Data\\C34_Eff_0.x", "X_Data\\C_4_E0.x",      "X_Data\\C9_1.x",
    "X_Data\\stage_5.x",   "X_Data\\Tatumaki.x",
};

// Tex_Table ids 0..88 of the game build (13 and 48 name one file), then the palette build's notice.
const std::vector<std::string> Texture_Sources = {
    "X_Data\\Yuka.bmp", "X_Data\\Kage.bmp", "Gra\\Data_1.png", "Gra\\so2.png", "Gra\\Hit.png", "Gra\\Sabaku.JPG",
    "Gra\\so.png", "Gra\\Cube_Plus.png", "Gra\\Umi.JPG", "Gra\\Eff_5_1.png", "Gra\\so3.jpg", "Gra\\maru.jpg",
    "Gra\\Fire.png", "Gra\\Data_2.png", "Gra\\Eff5.png", "Gra\\Eff7.png", "Gra\\Gd.png",
    "Obj_Data_B\\Obj_6\\Eff_0.png", "Gra\\Utility.png", "Gra\\title.png", "Gra\\Eff_8.png", "Gra\\WHITE.png",
    "Gra\\O_D.png", "Gra\\maru2.jpg", "Gra\\Utility_2.png", "Gra\\Utility_4.png", "Gra\\Masu.PNG",
    "Gra\\Masu_2.PNG", "Gra\\Masu_B.PNG", "Gra\\Masu_B_2.PNG", "Gra\\Sabaku2.JPG", "Gra\\Picture2.png",
    "Gra\\ame.PNG", "Gra\\Ame_2.png", "Gra\\Eff_2.png", "Gra\\Fire.png", "Gra\\Continue.png", "Gra\\Fire_2.png",
    "Obj_Data_B\\Obj_10\\Eff_0.png", "Gra\\Hit_2.png", "Gra\\Eff_3.png", "Gra\\Eff_9.png",
    "Obj_Data_B\\Obj_11\\Eff_1.bmp", "Gra\\maru3.jpg", "Obj_Data_B\\Obj_11\\Eff_2.bmp",
    "Obj_Data_B\\Obj_8\\Eff_2.png", "Gra\\Eff_11.png", "Gra\\Siru.png", "Gra\\Utility_3.png", "Gra\\Eff_6.png",
    "Gra\\Eff_12.png", "Gra\\Eff_0.png", "Gra\\Eff_1.png", "Gra\\Eff_13.png", "Gra\\Eff_14.png",
    "Gra\\maru_4.jpg", "Gra\\S_Back.JPG", "Gra\\Kemu.png", "Gra\\Gurad.png", "Gra\\Eff_15.png", "Gra\\Hit_Z.png",
    "Gra\\S_27_A.PNG", "Gra\\Eff_16.PNG", "Gra\\Eff_17.PNG", "Gra\\Utility_5.png", "Gra\\Eff_18.PNG",
    "Gra\\C_27_m.PNG", "Gra\\Eff_19.PNG", "Gra\\Eff_20.PNG", "Gra\\Eff_21.PNG", "Gra\\Eff_22.PNG",
    "Gra\\Tyuui.PNG",
};

// Everything else the loader reads as an image: portraits, toon ramps, the cube image.
std::vector<std::string> other_images()
{
    std::vector<std::string> names = {"Gra\\Toon.png", "Gra\\Toon_ty.png", "Gra\\Sora_2.png"};
    for (int c = 0; c < 45; ++c) names.push_back("Gra\\C_" + std::to_string(c) + ".png");
    return names;
}

std::string in_pack(const std::string& stored) { return Game_Dir + "\\" + stored; }

// The bytes of a stored file as a reader sees them after its whole-file read and unscrambling.
std::optional<std::vector<std::uint8_t>> read_stored(const std::string& stored, const Scramble_Keys& keys)
{
    std::FILE* file = host::open_file(in_pack(stored), "rb");
    if (!file) return std::nullopt;
    const std::int32_t n = Read_Whole_File(file, false);
    host::close_file(file);
    if (n < 0) return std::nullopt;
    return Working_Copy(n, keys);
}

std::optional<host::gfx::image> read_image(const std::string& source)
{
    const auto bytes = read_stored(Stored_Name(source, ".dat"), Content_Keys);
    if (!bytes) return std::nullopt;
    return host::decode_image(*bytes);
}

bool power_of_two(int n) { return n > 0 && (n & (n - 1)) == 0; }

host::gfx::image image_or_fail(const std::string& source)
{
    auto img = read_image(source);
    EXPECT_TRUE(img) << source;
    return img ? *img : host::gfx::image{};
}

std::uint32_t alpha(std::uint32_t argb) { return argb >> 24; }

} // namespace

TEST(ContentPack, TheLoaderListsAreWhole)
{
    EXPECT_EQ(Mesh_Sources.size(), 34u);
    // 71 texture ids of the game build (70 files: ids 13 and 48 share one) plus the notice.
    EXPECT_EQ(Texture_Sources.size(), 72u);
    EXPECT_EQ(std::set<std::string>(Texture_Sources.begin(), Texture_Sources.end()).size(), 71u);
}

TEST(ContentPack, EveryStartUpFileIsThere)
{
    std::vector<std::string> stored;
    for (const auto& m : Mesh_Sources) stored.push_back(Stored_Name(m, ".hxf"));
    for (const auto& t : Texture_Sources) stored.push_back(Stored_Name(t, ".dat"));
    for (const auto& t : other_images()) stored.push_back(Stored_Name(t, ".dat"));
    stored.push_back("Gra\\Skill.dat");
    for (const auto& s : stored) EXPECT_TRUE(host::file_exists(in_pack(s))) << s;
}

TEST(ContentPack, StoredNamesDoNotCollide)
{
    // Two sources that differ only in letter case would land on one file of a case-blind lookup.
    std::map<std::string, std::string> seen;
    std::vector<std::string> all = Texture_Sources;
    for (const auto& m : Mesh_Sources) all.push_back(m);
    for (const auto& t : other_images()) all.push_back(t);
    for (const auto& source : all) {
        std::string key = Stored_Name(source, source.back() == 'x' ? ".hxf" : ".dat");
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        const auto [it, fresh] = seen.emplace(key, source);
        EXPECT_TRUE(fresh || it->second == source) << source << " and " << it->second;
    }
}

TEST(ContentPack, ImagesUnscrambleAndDecodeAtPowerOfTwoSizes)
{
    std::vector<std::string> all = Texture_Sources;
    for (const auto& t : other_images()) all.push_back(t);
    for (const auto& source : all) {
        const auto bytes = read_stored(Stored_Name(source, ".dat"), Content_Keys);
        ASSERT_TRUE(bytes) << source;
        // Under the texture reader's warning size, and a real image file once unscrambled.
        EXPECT_LT(bytes->size(), 1000000u) << source;
        EXPECT_NE(host::sniff_image(*bytes), host::image_kind::unknown) << source;
        const auto img = host::decode_image(*bytes);
        ASSERT_TRUE(img) << source;
        EXPECT_TRUE(power_of_two(img->width) && power_of_two(img->height)) << source << " " << img->width << "x" << img->height;
        // The loaders key out opaque pure green; nothing of ours may vanish that way.
        EXPECT_EQ(std::count(img->pixels.begin(), img->pixels.end(), 0xFF00FF00u), 0) << source;
    }
}

TEST(ContentPack, MeshesParseWithTheirTexturesInThePack)
{
    for (const auto& source : Mesh_Sources) {
        const auto bytes = read_stored(Stored_Name(source, ".hxf"), Content_Keys);
        ASSERT_TRUE(bytes) << source;
        std::string error;
        const auto x = host::parse_x(*bytes, &error);
        ASSERT_TRUE(x) << source << ": " << error;
        // Stored with normals and one texture coordinate pair, so the loader keeps them as they are.
        EXPECT_EQ(x->mesh.fvf, 0x112u) << source;
        EXPECT_TRUE(x->mesh.valid()) << source;
        EXPECT_GT(x->mesh.face_count(), 0u) << source;
        ASSERT_FALSE(x->materials.empty()) << source;
        for (const auto& m : x->materials) {
            if (m.texture_file.empty()) continue;
            EXPECT_EQ(m.texture_file.find(".."), std::string::npos);
            const auto img = read_image(m.texture_file);
            EXPECT_TRUE(img) << source << " names " << m.texture_file;
            if (img) {
                EXPECT_TRUE(power_of_two(img->width) && power_of_two(img->height)) << m.texture_file;
            }
        }
    }
}

TEST(ContentPack, PlatesAreTwoHundredUnitsAcross)
{
    // The effect sizes, the select grid and the ring hit boxes (100 x the drawn scale) assume it.
    for (const char* source : {"X_Data\\Ita.x", "X_Data\\Y_Ita.x"}) {
        const auto bytes = read_stored(Stored_Name(source, ".hxf"), Content_Keys);
        ASSERT_TRUE(bytes);
        const auto x = host::parse_x(*bytes);
        ASSERT_TRUE(x);
        const auto& v = x->mesh.vertices;
        const int stride = x->mesh.stride();
        float lo = 1e9f, hi = -1e9f;
        for (std::size_t at = 0; at + 12 <= v.size(); at += std::size_t(stride)) {
            float p;
            std::memcpy(&p, &v[at], 4);
            lo = std::min(lo, p), hi = std::max(hi, p);
        }
        EXPECT_FLOAT_EQ(lo, -100) << source;
        EXPECT_FLOAT_EQ(hi, 100) << source;
    }
}

TEST(ContentPack, SkillArchiveHoldsTwentyThreeImagesAsTheReaderParsesIt)
{
    const auto bytes = read_stored("Gra\\Skill.dat", Skill_Keys);
    ASSERT_TRUE(bytes);
    std::FILE* stream = Decoded_Stream(*bytes);
    ASSERT_NE(stream, nullptr);
    std::vector<std::uint8_t> image;
    for (int e = 0; e < 23; ++e) {
        long length = 0;
        ASSERT_EQ(std::fscanf(stream, "%ld", &length), 1) << e;
        ASSERT_GT(length, 0);
        ASSERT_LT(length, File_Buffer_Size);
        std::fgetc(stream);
        image.resize(std::size_t(length));
        ASSERT_EQ(std::fread(image.data(), 1, image.size(), stream), image.size()) << e;
        std::fgetc(stream);
        const auto img = host::decode_image(image);
        ASSERT_TRUE(img) << e;
        // Two characters' move lists per image, the even one in the upper half.
        EXPECT_EQ(img->width, 512);
        EXPECT_EQ(img->height, 512);
    }
    EXPECT_EQ(std::fgetc(stream), EOF);
    host::close_file(stream);
}

TEST(ContentPack, UtilityTexelsAreWhereTheScreensStretchThem)
{
    const auto u = image_or_fail("Gra\\Utility.png");
    ASSERT_EQ(u.width, 512);
    ASSERT_EQ(u.height, 512);
    // White: the flash fills and the first frame (0, 0), the brightening, time stop and result band.
    for (auto [x, y] : {std::pair{0, 0}, {1, 1}, {318, 351}, {319, 351}}) EXPECT_EQ(u.at(x, y), 0xFFFFFFFFu) << x << "," << y;
    // Black, opaque: the fades and the darkening.
    EXPECT_EQ(u.at(305, 351), 0xFF000000u);
    // The order screen's background and the chat bands: white; the versus emblem's rectangle is clear
    // at its corners, so that it can lie over the team plates.
    for (auto [x, y] : {std::pair{500, 500}, {499, 501}, {501, 499}}) EXPECT_EQ(u.at(x, y), 0xFFFFFFFFu) << x << "," << y;
    EXPECT_EQ(alpha(u.at(379, 355)), 0u);
    EXPECT_EQ(alpha(u.at(385, 505)), 0u);
    // Each of the ten digit cells, the combo label and the arrow hold a picture.
    auto opaque_in = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += alpha(u.at(x, y)) == 255;
        return n;
    };
    for (int d = 0; d < 10; ++d) EXPECT_GT(opaque_in(32 * d, 388, 32 * d + 32, 433), 100) << "digit " << d;
    EXPECT_GT(opaque_in(0, 313, 100, 375), 300);
    EXPECT_GT(opaque_in(107, 338, 127, 369), 150);
    EXPECT_LT(opaque_in(107, 338, 127, 369), 20 * 31);
}

TEST(ContentPack, NamePlatesFillTheirCells)
{
    struct sheet {
        const char* source;
        int first, count, per_column;
    };
    for (const sheet& s : {sheet{"Gra\\Utility.png", 0, 8, 4}, sheet{"Gra\\Utility_2.png", 8, 14, 7},
                           sheet{"Gra\\Utility_4.png", 22, 14, 7}, sheet{"Gra\\Utility_5.png", 36, 9, 7}}) {
        const auto img = image_or_fail(s.source);
        ASSERT_GE(img.width, 482) << s.source;
        for (int n = 0; n < s.count; ++n) {
            const int left = n / s.per_column * 241, top = n % s.per_column * 71;
            // Opaque over the whole cell, the team strip (rows 10 to 61) included.
            for (auto [x, y] : {std::pair{left, top}, {left + 240, top + 70}, {left + 120, top + 10}, {left + 120, top + 60}})
                EXPECT_EQ(alpha(img.at(x, y)), 255u) << s.source << " plate " << s.first + n;
        }
    }
}

TEST(ContentPack, StatusAtlasStripsAreWhiteToTakeTheirTint)
{
    const auto d = image_or_fail("Gra\\Data_1.png");
    ASSERT_EQ(d.width, 512);
    for (int y = 97; y < 117; ++y) {
        EXPECT_EQ(alpha(d.at(54, y)), 255u);
        EXPECT_GE(d.at(54, y) & 0xFF, 190u) << y; // a light grey at least, tinted by the bar colours
    }
    for (int x = 57; x < 289; x += 29) EXPECT_EQ(alpha(d.at(x, 178)), 255u) << x;
    EXPECT_EQ(alpha(d.at(69, 293)), 255u);  // the stock
    EXPECT_EQ(alpha(d.at(8, 252)), 255u);   // the won round mark
    EXPECT_EQ(alpha(d.at(60, 252)), 0u);    // marks stand at their cell's left: the rest is clear
}

TEST(ContentPack, BannersAndContinuePicturesAreWhereTheyAreCut)
{
    auto lit_in = [](const host::gfx::image& img, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += (img.at(x, y) & 0xFFFFFF) != 0;
        return n;
    };
    const auto banners = image_or_fail("Gra\\Data_2.png");
    const int banner_rects[][4] = {{15, 0, 270, 141}, {300, 0, 360, 160}, {370, 0, 434, 160}, {440, 0, 505, 160},
                                   {427, 182, 508, 335}, {427, 359, 508, 506}, {0, 190, 380, 350}, {0, 357, 395, 512}};
    for (const auto& r : banner_rects) EXPECT_GT(lit_in(banners, r[0], r[1], r[2], r[3]), 500) << r[0] << "," << r[1];
    const auto cont = image_or_fail("Gra\\Continue.png");
    const int continue_rects[][4] = {{0, 0, 256, 70}, {0, 80, 100, 120}, {0, 130, 100, 170}, {138, 100, 174, 136}, {0, 189, 256, 256}};
    for (const auto& r : continue_rects) EXPECT_GT(lit_in(cont, r[0], r[1], r[2], r[3]), 100) << r[0] << "," << r[1];
}

TEST(ContentPack, PackgenWritesTheSameBytesEveryTime)
{
    scratch_folder folder;
    const std::string command = std::string("\"") + ZORTEKA_BINARY_DIR + "/packgen\" \"" + folder.path().string() + "\" > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::vector<std::string> stored = {"Gra\\Skill.dat"};
    for (const auto& m : Mesh_Sources) stored.push_back(Stored_Name(m, ".hxf"));
    for (const auto& t : Texture_Sources) stored.push_back(Stored_Name(t, ".dat"));
    for (const auto& t : other_images()) stored.push_back(Stored_Name(t, ".dat"));
    for (std::string s : stored) {
        std::replace(s.begin(), s.end(), '\\', '/');
        EXPECT_EQ(read_bytes(folder.path() / s), read_bytes(std::filesystem::path(Game_Dir) / s)) << s;
    }
}
