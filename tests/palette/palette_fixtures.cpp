/*
 * Runs the palette editor inside the test process, without its dialog window. A global environment
 * prepares SDL and the device once; after that the state is the program's own globals, which
 * outlive a test, so a test starts with Reset_Editor. The usual order is to copy a character's
 * folder, reset, and run a frame that loads it; row 0 can then be read through Model or as a copy
 * of its materials.
 */
#include "palette_fixtures.h"

#include "content/content.h"
#include "host/gfx/recording.h"
#include "host/window.h"
#include "match/match.h"
#include "scenes/scenes.h"
#include "shell/shell.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace palette_test {

namespace fs = std::filesystem;

host::dialog_answer Save_Answer = host::dialog_answer::yes;
int Save_Questions;

namespace {

// Models go to a recording device; the dialog window cannot be made (no GL in the dummy video driver),
// so the editor runs without it; message boxes answer with their defaults.
class Editor_Env : public ::testing::Environment {
public:
    void SetUp() override
    {
        setenv("ZORTEKA_DIALOG_ANSWERS", "", 1);
        // SDL reads the driver's name as video starts, so this must precede SDL_InitSubSystem.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        Dx_Device.Device = std::make_unique<host::gfx::recording_device>();
        Init_Scramble_Bytes();
        Shadow_Mode = 0;
        Ask_Save = [] {
            ++Save_Questions;
            return Save_Answer;
        };
    }
    void TearDown() override
    {
        // The rows are emptied while the device still exists.
        for (int row = 0; row < 2; ++row) {
            Free_Motion_Set(row);
            Free_Model(row);
        }
        Dx_Device.Device.reset();
    }
};
// Registered during static initialisation, before the tests run; GoogleTest owns the object.
const auto* const editor_env = ::testing::AddGlobalTestEnvironment(new Editor_Env);

// Indexed by Folder, so the order must follow that enum: Alternate gives "_A3".
const char* const Suffix[4] = {"", "_A", "_A2", "_A3"};

// Takes whatever the pump has: key events reach the held-key watch, queued dialog frames run.
void Pump()
{
    host::message m;
    while (host::peek_message(m)) {
    }
}

} // namespace

std::string Folder_Name(int char_no, Folder folder)
{
    return "Obj_" + std::to_string(char_no) + Suffix[folder];
}

void Editor_Folder::Copy(int char_no, Folder folder) const
{
    const fs::path source = fs::path(ZORTEKA_GAME_DIR) / "Obj_Data_B" / Folder_Name(char_no, folder);
    ASSERT_TRUE(fs::is_directory(source)) << source;
    // fs::copy makes only the last folder of its target, so the parent must exist. It also refuses
    // files already there: copy a folder once per scratch folder.
    fs::create_directories(path() / "Obj_Data_B");
    fs::copy(source, path() / "Obj_Data_B" / Folder_Name(char_no, folder), fs::copy_options::recursive);
}

void Reset_Editor(int char_no)
{
    for (int row = 0; row < 2; ++row) {
        Free_Motion_Set(row);
        Free_Model(row);
    }
    for (Player_Slot& p : Player) p = Player_Slot{};
    Player[0].Char_No = char_no;
    Editor_Loaded = Combo_Index = Combo_Restored = 0;
    Edit_Material = Edit_Component = 0;
    Edit_Blink_Count = 100;
    Flash_Tick = 0;
    View_Yaw = View_Pitch = 0;
    for (int& latch : Fkey_Latch) latch = 0;
    Snap_Diffuse.clear();
    Snap_Ambient.clear();
    Snap_Emissive.clear();
    std::fill(&Variant_Avail[0][0], &Variant_Avail[0][0] + sizeof Variant_Avail / sizeof(int), 0);
    Editor_Dialog.Open = 0;
    Editor_Dialog.List.clear();
    Editor_Dialog.List_Sel = -1;
    for (int& s : Editor_Dialog.Slider) s = 0;
    Result_Fade = 255;
    Light_Switch = 0;
    Stage_No = 0;
    Alt_Char_Pass = 0;
    Low_Spec = 0;
    Busy_Flag = 0;
    Quit_Flag = 0;
    Save_Answer = host::dialog_answer::yes;
    Save_Questions = 0;
    // Last, so that events left by an earlier test are gone before the next frame.
    Pump();
}

void Frame()
{
    Scene_Palette_Edit();
    Pump();
}

void Key(int virtual_key, bool down)
{
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    // Covers F1 to F12 and capital letters: 'C' becomes SDLK_a + 2, which is SDLK_c.
    event.key.keysym.sym = virtual_key >= host::vk::f1 && virtual_key <= host::vk::f12
                               ? SDLK_F1 + (virtual_key - host::vk::f1)
                               : SDLK_a + (virtual_key - 'A');
    SDL_PushEvent(&event);
    Pump();
}

Char_Model& Model()
{
    // EXPECT_TRUE does not stop the test, so callers get this empty model in place of a null
    // pointer.
    static Char_Model none{};
    EXPECT_TRUE(Model_Flag[0] == 1 && Model_Table[0] && Model_Table[0]->Loaded == 1) << "row 0 has no model";
    return Model_Table[0] && Model_Flag[0] == 1 ? *Model_Table[0] : none;
}

// Returns a copy, which keeps its values while later commands change the model.
std::vector<Char_Material> Current_Materials()
{
    const Char_Model& m = Model();
    return m.Materials ? std::vector<Char_Material>(m.Materials, m.Materials + m.Material_Count)
                       : std::vector<Char_Material>{};
}

} // namespace palette_test
