/*
 * Prepares the game state that scene tests run on and reads loaded data back for comparison. A
 * global environment puts a recording device in place before the first test, so models can load
 * without a screen. Reset_Fight then returns the rows and pools to empty between tests, and
 * Fight_Folder links real character folders into a scratch directory. The remaining helpers copy
 * materials and motion keys into vectors, which stay valid after the rows are freed.
 */
#include "scene_fixtures.h"

#include "content/content.h"
#include "host/gfx/recording.h"
#include "record/shots.h"
#include "scenes/scenes.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace scene_test {

namespace fs = std::filesystem;

namespace {

// Models go to a recording device; message boxes answer with their defaults.
class Scene_Env : public ::testing::Environment {
public:
    void SetUp() override
    {
        setenv("ZORTEKA_DIALOG_ANSWERS", "", 1);
        Dx_Device.Device = std::make_unique<host::gfx::recording_device>();
        Init_Scramble_Bytes();
        Shadow_Mode = 0;
    }
    void TearDown() override
    {
        // The rows are freed while the device still exists, since their models were created on it.
        for (int row = 0; row < 2; ++row) {
            Free_Motion_Set(row);
            Free_Model(row);
        }
        Dx_Device.Device.reset();
    }
};
// Runs before main, which is what registers the environment in time. The test library takes
// ownership of the object, so it is not deleted here.
const auto* const scene_env = ::testing::AddGlobalTestEnvironment(new Scene_Env);

// Indexed by Folder, so the order must follow that enum: Colour_1 of character 5 becomes Obj_5_A.
const char* const Suffix[4] = {"", "_A", "_A2", "_A3"};

} // namespace

std::string Folder_Name(int char_no, Folder folder)
{
    return "Obj_" + std::to_string(char_no) + Suffix[folder];
}

void Fight_Folder::Link(int char_no, Folder folder) const
{
    const fs::path source = fs::path(ZORTEKA_GAME_DIR) / "Obj_Data_B" / Folder_Name(char_no, folder);
    ASSERT_TRUE(fs::is_directory(source)) << source;
    fs::create_directories(path() / "Obj_Data_B");
    // Throws if the link already exists, so link a folder only once per Fight_Folder.
    fs::create_directory_symlink(source, path() / "Obj_Data_B" / Folder_Name(char_no, folder));
}

void Fight_Folder::Link_All(int char_no) const
{
    for (Folder f : {Base, Colour_1, Colour_2, Alternate}) Link(char_no, f);
}

// Leaves Rounds, Cpu_Won, Result_Fade and Scene_No alone; a test that depends on them sets them
// itself.
void Reset_Fight()
{
    for (int row = 0; row < 2; ++row) {
        Free_Motion_Set(row);
        Free_Model(row);
    }
    // Assigned from a fresh slot rather than zeroed, so any default values the type declares
    // apply.
    for (Player_Slot& p : Player) p = Player_Slot{};
    std::memset(Shot_Pool, 0, sizeof Shot_Pool);
    std::memset(Smoke_Mesh_Pool, 0, sizeof Smoke_Mesh_Pool);
    std::memset(Smoke_Sprite_Pool, 0, sizeof Smoke_Sprite_Pool);
    std::memset(Landing_Effect, 0, sizeof Landing_Effect);
    std::memset(Button_Latch, 0, sizeof Button_Latch);
    std::memset(Button_Hold, 0, sizeof Button_Hold);
    for (auto& row : Bone_World)
        for (host::mat4& m : row) m = host::mat4{};
    Team_Flag = 0;
    Cpu_Flag[0] = Cpu_Flag[1] = 0;
    Keep_Life[0] = Keep_Life[1] = 0;
    Round_Count = 0;
    Skill_Count = 3;
    Quit_Flag = 0;
    Busy_Flag = 0;
}

std::vector<Char_Material> Materials_Of(int row)
{
    const Char_Model* model = Model_Table[row];
    if (!model || model->Loaded != 1 || !model->Base_Materials) return {};
    return {model->Base_Materials, model->Base_Materials + model->Material_Count};
}

// Borrows row 0: whatever it had loaded is gone afterwards, and only its character number is put
// back.
std::vector<Char_Material> Folder_Materials(int char_no, Folder folder)
{
    const int saved = Player[0].Char_No;
    Player[0].Char_No = char_no;
    // The alternate folder belongs to colour 0 and shares its number. Character 10 loads as 100
    // for Colour_2, but as 10 for Alternate.
    const int colour = folder == Alternate ? 0 : folder;
    const std::string pack = "Obj_Data_B\\" + Folder_Name(char_no, folder) + "\\Motion.mot";
    Load_Motion_Pack(char_no + 45 * colour, pack.c_str(), 0);
    // Copied out before the model that owns them is freed.
    std::vector<Char_Material> materials = Materials_Of(0);
    Free_Motion_Set(0);
    Free_Model(0);
    Player[0].Char_No = saved;
    return materials;
}

bool Same_Materials(const std::vector<Char_Material>& a, const std::vector<Char_Material>& b)
{
    // Sizes are compared first, so memcmp never reads past the shorter list.
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Char_Material)) == 0;
}

// Gives nine floats per bone. The key is not checked and must lie below the motion's Key_Count.
std::vector<float> Key_Pose(const Motion_Data& motion, int key)
{
    std::vector<float> v;
    for (int b = 0; b < motion.Bone_Count; ++b) {
        const Motion_Bone& bone = motion.Bones[b];
        v.insert(v.end(), bone.Pos_Keys[key], bone.Pos_Keys[key] + 3);
        v.insert(v.end(), bone.Rot_Keys[key], bone.Rot_Keys[key] + 3);
        v.insert(v.end(), bone.Scale_Keys[key], bone.Scale_Keys[key] + 3);
    }
    return v;
}

// Goes key by key, then bone by bone: with two bones, key 1 starts at float 18.
std::vector<float> Motion_Keys(const Motion_Data& motion)
{
    std::vector<float> v;
    for (int k = 0; k < motion.Key_Count; ++k) {
        const std::vector<float> pose = Key_Pose(motion, k);
        v.insert(v.end(), pose.begin(), pose.end());
    }
    return v;
}

} // namespace scene_test
