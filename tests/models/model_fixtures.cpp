/*
 * Builds the texts and bytes that the motion and model tests feed to the loaders, and sets the
 * global state the tests start from. The text builders return strings, which a test can pass
 * through Scrambled and then Write_File to get a file on disk. Make_Motion skips the text and
 * fills a Motion_Data directly. Reset_Player calls Init_Scramble_Bytes, so it comes before the
 * first use of Scrambled. A global test environment installs the recording device before the tests
 * run.
 */
#include "model_fixtures.h"

#include "host/gfx/recording.h"
#include "match/match.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fixture {

std::string Motion_Text(const std::vector<Bone>& bones, const std::string& model_name)
{
    std::ostringstream out;
    // The key count comes from bone 0 alone, so all bones must have equally many keys; an empty
    // skeleton writes 0 for both counts.
    out << bones.size() << "\n" << (bones.empty() ? 0 : bones[0].keys.size()) << "\n";
    for (std::size_t b = 0; b < bones.size(); ++b) {
        out << "Bone_" << b << " " << bones[b].parent << "\n";
        for (const Key& k : bones[b].keys) {
            for (float v : k.pos) out << v << " ";
            for (float v : k.rot) out << v << " ";
            out << k.scale[0] << " " << k.scale[1] << " " << k.scale[2] << "\n";
        }
    }
    out << model_name << "\n";
    return out.str();
}

std::vector<Bone> Chain(int bones, int keys)
{
    std::vector<Bone> chain(bones);
    for (int b = 0; b < bones; ++b) {
        // Bone 0 gets parent -1, which marks the root.
        chain[b].parent = b - 1;
        for (int k = 0; k < keys; ++k)
            chain[b].keys.push_back({{float(b), float(k), 0}, {0, 0, 0}, {1, 1, 1}});
    }
    return chain;
}

std::string Model_Text(const Model_Parts& parts)
{
    std::ostringstream out;
    out << parts.character << "\n3\n";
    // Shifts bind tighter than |, so the packed number is 2 + 256 + 0 = 258, one small value per
    // byte with the lowest first.
    out << "1.5 2.5 3.5 0.25 0.75 " << (2 | 1 << 8 | 0 << 16) << " 0 1 0 0.125 0.875\n";
    out << "4 5 6 1 0 0 0 0 1 1 1\n";
    out << "7 8 9 1 0 " << (1 | 1 << 8) << " 1 0 0 0 0\n";
    out << "1\n0 1 2\n";
    out << parts.materials << "\n";
    // Material 1 gets the numbers 100 to 116, so a value read into the wrong material shows as
    // well.
    for (int m = 0; m < parts.materials; ++m) {
        // Diffuse, emissive, ambient, specular, power: 17 numbers that tell their places apart.
        for (int f = 0; f < 17; ++f) out << (m * 100 + f) << " ";
        // Materials beyond the end of texture_flags get flag 0.
        const int flag = m < int(parts.texture_flags.size()) ? parts.texture_flags[m] : 0;
        out << "\n" << flag << "\n";
        // The size goes first because the image bytes may hold spaces, digits and line breaks, as
        // the default ones do.
        if (flag == 1) out << parts.image_bytes.size() << "\n" << parts.image_bytes << "\n";
        out << "0 3 0 1\n";
    }
    for (int b = 0; b < parts.pivots; ++b) out << b << " " << b * 10 << " " << b * 10 + 1 << " " << b * 10 + 2 << "\n";
    return out.str();
}

std::string Tiny_Bmp(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    std::string bmp;
    // Appends the low byte first, as BMP requires: put(58, 4) gives 3A 00 00 00.
    auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) bmp += static_cast<char>(v >> (8 * i) & 0xFF);
    };
    bmp += "BM";
    // 58 is the 54 bytes of headers plus one pixel row of 4.
    put(58, 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(1, 4);  // width
    put(1, 4);  // height
    put(1, 2);
    put(24, 2);
    put(0, 4);
    put(4, 4);
    put(2835, 4);
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    // BMP stores blue, green, red; the zero after them pads the 3-byte row to a multiple of 4.
    bmp += static_cast<char>(b);
    bmp += static_cast<char>(g);
    bmp += static_cast<char>(r);
    bmp += '\0';
    return bmp;
}

std::string Scrambled(const std::string& text, const Scramble_Keys& keys)
{
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    Xor_Passes(bytes.data(), static_cast<std::int32_t>(bytes.size()), keys);
    return std::string(bytes.begin(), bytes.end());
}

void Write_File(const std::filesystem::path& path, const std::string& bytes)
{
    // A bare file name has an empty parent path, so the current folder stands in for it.
    std::filesystem::create_directories(path.parent_path().empty() ? "." : path.parent_path());
    // The temporary stream closes at the end of the statement, so the bytes are on disk before a
    // loader opens the file.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Read_File(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Reset_Player(int char_no)
{
    Init_Scramble_Bytes();
    Quit_Flag = 0;
    Shadow_Mode = 0;
    Player[0] = Player_Slot{};
    Player[0].Char_No = char_no;
}



void Make_Motion(Motion_Data* motion, const std::vector<Bone>& bones)
{
    // Releases what an earlier call filled in, so the motion must be zeroed or already filled;
    // `bones` must not be empty, since bones[0] is read next.
    Motion_Data_Dtor(motion);
    const int keys = static_cast<int>(bones[0].keys.size());
    motion->Bone_Count = static_cast<int>(bones.size());
    motion->Key_Count = keys;
    // The whole array exists before the loop, so a parent pointer can refer to a later bone.
    motion->Bones = new Motion_Bone[bones.size()]{};
    for (std::size_t b = 0; b < bones.size(); ++b) {
        Motion_Bone& bone = motion->Bones[b];
        bone.Parent_Index = bones[b].parent;
        bone.Parent = bones[b].parent < 0 ? nullptr : &motion->Bones[bones[b].parent];
        bone.Pos_Keys = new float[keys][3];
        bone.Rot_Keys = new float[keys][3];
        bone.Scale_Keys = new float[keys][3];
        for (int k = 0; k < keys; ++k)
            for (int c = 0; c < 3; ++c) {
                bone.Pos_Keys[k][c] = bones[b].keys[k].pos[c];
                bone.Rot_Keys[k][c] = bones[b].keys[k].rot[c];
                bone.Scale_Keys[k][c] = bones[b].keys[k].scale[c];
            }
    }
    motion->Loaded = 1;
}

// Message boxes are answered with their defaults and reported on standard error, none is shown;
// models go to the device without GL.
class Test_Host : public ::testing::Environment {
public:
    void SetUp() override
    {
        setenv("ZORTEKA_DIALOG_ANSWERS", "", 1);
        Dx_Device.Device = std::make_unique<host::gfx::recording_device>();
    }
    void TearDown() override { Dx_Device.Device.reset(); }
};
// The initializer runs before main starts the tests; GoogleTest takes ownership of the environment
// and deletes it.
const auto* const host_setup = ::testing::AddGlobalTestEnvironment(new Test_Host);

} // namespace fixture
