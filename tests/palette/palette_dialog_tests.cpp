// The dialog's procedure: every control on the material it edits, LOAD and SAVE.
#include "palette_fixtures.h"

#include "record/player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>

using namespace palette_test;

namespace {

// A channel's value is the slider position times this: 200 gives about 0.784.
constexpr float Step = 0.003921569f; // one slider step

// Every material of character 7 as one "Char.pcf" gives it: diffuse, emissive, ambient (file order).
const std::string Pcf_Line = "0.2 0.3 0.4 1 0.5 0.6 0.7 1 0.1 0.15 0.25 1 0 0 0 1 9\n";

// A failed ASSERT leaves only this helper; the test that called it goes on.
void Command(int id)
{
    ASSERT_EQ(Palette_Dlg_Proc(Dlg_Command, id), 1) << id;
}

// Copies the four floats, so that EXPECT_EQ compares values and not two addresses.
std::array<float, 4> Rgba_Of(const float* c)
{
    return {c[0], c[1], c[2], c[3]};
}

// Character 7 loaded with its "Char.pcf", material 1 and `component` chosen through the dialog.
class Dialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.Copy(7, Base);
        Fresh();
    }
    // Loads the character twice. The first frame runs without a "Char.pcf" and gives the number of
    // materials; the file then gets one line for each, and clearing Editor_Loaded makes the second
    // frame load again with it.
    void Fresh()
    {
        std::filesystem::remove("Obj_Data_B/Obj_7/Char.pcf");
        Reset_Editor(7);
        Frame();
        std::string pcf;
        for (std::uint32_t m = 0; m < Model().Material_Count; ++m) pcf += Pcf_Line;
        folder.Write_Pcf(7, Base, pcf);
        Editor_Loaded = 0;
        Frame();
        ASSERT_GE(Model().Material_Count, 3u);
    }
    // Counts on Reset_Editor's choice of material 0 and component 0: one step up gives material 1,
    // and the steps down give 0 Diffuse, 1 Ambient, 2 Emissive.
    void Choose(int component)
    {
        Command(Id_Material_Up);
        for (int i = 0; i < component; ++i) Command(Id_Component_Down);
    }
    Editor_Folder folder;
};

} // namespace

TEST_F(Dialog, every_control_drives_its_material_value)
{
    struct Case {
        const char* name;
        int component;
        std::array<int, 3> sliders; // -1 leaves a slider where the choice put it
        int command;                // after the sliders; 0 none
        std::array<float, 3> expected;
        std::array<int, 3> expected_sliders;
    };
    // Sliders show the value times 255 with the fraction cut: Diffuse 0.2, 0.3, 0.4 stands at 51,
    // 76, 102, since 0.3 * 255 is 76.5. Moving R to 200 therefore also writes G as 76 * Step,
    // about 0.298 in place of 0.3. The reset cases first draw all three to 0, then one channel
    // comes back: Ambient G to 0.15, its slider to 38 (from 38.25).
    const Case cases[] = {
        // A moved slider writes all three: the other two as their positions give them.
        {"R track bar on Diffuse", 0, {200, -1, -1}, 0, {200 * Step, 76 * Step, 102 * Step}, {200, 76, 102}},
        {"G track bar on Ambient", 1, {-1, 10, -1}, 0, {25 * Step, 10 * Step, 63 * Step}, {25, 10, 63}},
        {"B track bar on Emissive", 2, {-1, -1, 255}, 0, {127 * Step, 153 * Step, 255 * Step}, {127, 153, 255}},
        // A channel's reset takes the colour at the load, with the "Char.pcf" on it.
        {"R reset on Diffuse", 0, {0, 0, 0}, Id_Reset_R, {0.2f, 0, 0}, {51, 0, 0}},
        {"G reset on Ambient", 1, {0, 0, 0}, Id_Reset_G, {0, 0.15f, 0}, {0, 38, 0}},
        {"B reset on Emissive", 2, {0, 0, 0}, Id_Reset_B, {0, 0, 0.7f}, {0, 0, 178}},
    };
    for (const Case& c : cases) {
        Fresh();
        Choose(c.component);
        ASSERT_EQ(Edit_Material, 1) << c.name;
        ASSERT_EQ(Edit_Component, c.component) << c.name;
        const std::vector<Char_Material> before = Current_Materials();
        bool moved = false;
        for (int ch = 0; ch < 3; ++ch)
            if (c.sliders[ch] >= 0) Editor_Dialog.Slider[ch] = c.sliders[ch], moved = true;
        if (moved) {
            ASSERT_EQ(Palette_Dlg_Proc(Dlg_Hscroll, 0), 1);
        }
        if (c.command) Command(c.command);

        const std::vector<Char_Material> after = Current_Materials();
        // Ordered as Edit_Component counts, so the component indexes it directly; the file has
        // Emissive before Ambient. The pointers reach into `after`, which lives to the end of the
        // case.
        const float* chosen[3] = {after[1].Diffuse, after[1].Ambient, after[1].Emissive};
        for (int ch = 0; ch < 3; ++ch) {
            EXPECT_FLOAT_EQ(chosen[c.component][ch], c.expected[ch]) << c.name << ", channel " << ch;
            EXPECT_EQ(Editor_Dialog.Slider[ch], c.expected_sliders[ch]) << c.name << ", slider " << ch;
        }
        EXPECT_EQ(chosen[c.component][3], 1.0f) << c.name << ": alpha stays";
        // Nothing else changes: the other components, the other materials.
        const float* unchosen[3] = {before[1].Diffuse, before[1].Ambient, before[1].Emissive};
        for (int k = 0; k < 3; ++k) {
            if (k == c.component) continue;
            EXPECT_EQ(Rgba_Of(chosen[k]), Rgba_Of(unchosen[k])) << c.name << ", component " << k;
        }
        EXPECT_EQ(Rgba_Of(after[0].Diffuse), Rgba_Of(before[0].Diffuse)) << c.name;
        EXPECT_EQ(Rgba_Of(after[2].Emissive), Rgba_Of(before[2].Emissive)) << c.name;
    }
}

// Id_Reset_All goes back further than the channel resets: to Base_Materials, not to the colours at
// the load. Material 1's Emissive is zeroed first as an edit to undo, and the other colours from
// Pcf_Line have to go as well.
TEST_F(Dialog, data_reset_returns_every_material_to_the_model_file_and_refreshes_the_sliders)
{
    Choose(2);
    for (int& s : Editor_Dialog.Slider) s = 0;
    ASSERT_EQ(Palette_Dlg_Proc(Dlg_Hscroll, 0), 1);
    Command(Id_Reset_All);
    const Char_Model& m = Model();
    for (std::uint32_t i = 0; i < m.Material_Count; ++i) {
        const Char_Material& now = m.Materials[i];
        const Char_Material& base = m.Base_Materials[i];
        for (int ch = 0; ch < 3; ++ch) {
            EXPECT_EQ(now.Diffuse[ch], base.Diffuse[ch]) << i;
            EXPECT_EQ(now.Ambient[ch], base.Ambient[ch]) << i;
            EXPECT_EQ(now.Emissive[ch], base.Emissive[ch]) << i;
        }
        // Alpha, Specular and Power keep the "Char.pcf"'s.
        EXPECT_EQ(now.Diffuse[3], 1.0f) << i;
        EXPECT_EQ(now.Power, 9.0f) << i;
    }
    // If the two were equal, this channel could not tell a reset to the model file from one to the
    // "Char.pcf".
    ASSERT_NE(m.Base_Materials[1].Emissive[0], 0.5f) << "the model file's colours differ from the Char.pcf's";
    for (int ch = 0; ch < 3; ++ch)
        EXPECT_EQ(Editor_Dialog.Slider[ch], static_cast<int>(m.Base_Materials[1].Emissive[ch] * 255)) << ch;
}

TEST_F(Dialog, the_arrows_step_the_component_and_the_material_within_their_ends)
{
    const int last = static_cast<int>(Model().Material_Count) - 1;
    struct Case {
        const char* name;
        int material, component; // before
        int command;
        int expected_material, expected_component;
        bool blinks;
    };
    const Case cases[] = {
        {"component down from Diffuse", 0, 0, Id_Component_Down, 0, 1, false},
        {"component down on Emissive stays", 0, 2, Id_Component_Down, 0, 2, false},
        {"component up from Emissive", 0, 2, Id_Component_Up, 0, 1, false},
        {"component up on Diffuse stays", 0, 0, Id_Component_Up, 0, 0, false},
        {"material up", 0, 1, Id_Material_Up, 1, 1, true},
        {"material up on the last stays and blinks again", last, 0, Id_Material_Up, last, 0, true},
        {"material down", 2, 2, Id_Material_Down, 1, 2, true},
        {"material down on 0 stays and blinks again", 0, 0, Id_Material_Down, 0, 0, true},
    };
    for (const Case& c : cases) {
        Edit_Material = c.material;
        Edit_Component = c.component;
        // Markers for what the command writes. A material arrow sets the count to 0 even at the
        // end of the range, while a component arrow leaves the 50. The -1 is no slider position,
        // so finding it afterwards means that the slider was not refreshed.
        Edit_Blink_Count = 50;
        for (int& s : Editor_Dialog.Slider) s = -1;
        Command(c.command);
        EXPECT_EQ(Edit_Material, c.expected_material) << c.name;
        EXPECT_EQ(Edit_Component, c.expected_component) << c.name;
        EXPECT_EQ(Edit_Blink_Count, c.blinks ? 0 : 50) << c.name;
        // The sliders follow the new choice: R G B of the pcf's Diffuse, Ambient or Emissive.
        const int expected_r[3] = {51, 25, 127};
        // All materials have the same line in the file, so R depends on the component alone: 0.2,
        // 0.1 and 0.5 times 255 are cut to 51, 25 and 127. The cases that stay at an end refresh
        // the slider too.
        EXPECT_EQ(Editor_Dialog.Slider[0], expected_r[c.expected_component]) << c.name;
    }
    EXPECT_EQ(Palette_Dlg_Proc(Dlg_Command, 1018), 0) << "an id the dialog has not";
    EXPECT_EQ(Palette_Dlg_Proc(Dlg_Command, 0), 0);
    EXPECT_EQ(Palette_Dlg_Proc(99, Id_Load), 0) << "a message it does not handle";
}

TEST_F(Dialog, initialisation_puts_the_sliders_on_material_0s_diffuse)
{
    // The load in SetUp has already placed the sliders, so they are cleared to show that Dlg_Init
    // sets them itself.
    for (int& s : Editor_Dialog.Slider) s = 0;
    EXPECT_EQ(Palette_Dlg_Proc(Dlg_Init, 0), 1);
    EXPECT_EQ(Editor_Dialog.Slider[0], 51);
    EXPECT_EQ(Editor_Dialog.Slider[1], 76);
    EXPECT_EQ(Editor_Dialog.Slider[2], 102);
}

// ---- LOAD ----

namespace {

// The row is the colour folder, the column the character. Old entries are cleared first, as a
// leftover one would shift the list positions.
void Offer(std::initializer_list<std::pair<int, int>> rows_and_chars)
{
    std::fill(&Variant_Avail[0][0], &Variant_Avail[0][0] + sizeof Variant_Avail / sizeof(int), 0);
    for (auto [r, c] : rows_and_chars) Variant_Avail[r][c] = 1;
}

} // namespace

// A position counts the available entries row by row, by character within a row. Of the six
// offered here, position 3 is row 1, character 1: variant 1. Rows 0 to 2 are the variant itself,
// while row 3 means variant 0 with Alt_Folder 1, as position 5 shows.
TEST(palette_load, a_list_position_names_its_variant)
{
    struct Case {
        const char* name;
        int position;
        int char_no, variant, alt_folder;
    };
    const Case cases[] = {
        {"the first entry", 0, 0, 0, 0},
        {"the fourth entry: character 1 in colour 1", 3, 1, 1, 0},
        {"a 3P entry", 4, 5, 2, 0},
        {"a 4P entry: the alternate folder of colour 0", 5, 2, 0, 1},
    };
    for (const Case& c : cases) {
        // Character 9 is in none of the cases, so Char_No shows whether LOAD wrote it. The flags
        // that LOAD has to clear are set to 1 below for the same reason. No frame runs, so only
        // the request is tested.
        Reset_Editor(9);
        Offer({{0, 0}, {0, 1}, {0, 2}, {1, 1}, {2, 5}, {3, 2}});
        Editor_Loaded = 1;
        Editor_Dialog.Open = 1;
        Editor_Dialog.List_Sel = c.position;
        Player[0].Swing_Ready = 1;
        ASSERT_EQ(Palette_Dlg_Proc(Dlg_Command, Id_Load), 1) << c.name;
        EXPECT_EQ(Player[0].Char_No, c.char_no) << c.name;
        EXPECT_EQ(Player[0].Variant, c.variant) << c.name;
        EXPECT_EQ(Player[0].Alt_Folder, c.alt_folder) << c.name;
        EXPECT_EQ(Combo_Index, c.position) << c.name;
        EXPECT_EQ(Editor_Loaded, 0) << c.name << ": the next frame loads";
        EXPECT_EQ(Player[0].Swing_Ready, 0) << c.name;
        EXPECT_EQ(Editor_Dialog.Open, 0) << c.name << ": the dialog closes";
    }
}

TEST(palette_load, load_with_nothing_selected_is_ignored)
{
    Reset_Editor(9);
    Editor_Loaded = 1;
    Editor_Dialog.Open = 1;
    // -1 is a list without a selection. Combo_Index 4 is a marker that has to survive; the command
    // still counts as handled and gives 1.
    Editor_Dialog.List_Sel = -1;
    Combo_Index = 4;
    ASSERT_EQ(Palette_Dlg_Proc(Dlg_Command, Id_Load), 1);
    EXPECT_EQ(Editor_Loaded, 1);
    EXPECT_EQ(Editor_Dialog.Open, 1);
    EXPECT_EQ(Combo_Index, 4);
    EXPECT_EQ(Player[0].Char_No, 9);
}

// ---- SAVE ----

TEST_F(Dialog, save_answered_no_writes_nothing)
{
    // SetUp wrote this file; unless it goes first, finding it afterwards would say nothing about
    // SAVE.
    std::filesystem::remove("Obj_Data_B/Obj_7/Char.pcf");
    // Has to come after SetUp, whose Reset_Editor puts the answer back to yes.
    Save_Answer = host::dialog_answer::no;
    Command(Id_Save);
    EXPECT_EQ(Save_Questions, 1);
    EXPECT_FALSE(std::filesystem::exists("Obj_Data_B/Obj_7/Char.pcf"));
}

TEST_F(Dialog, save_of_a_4p_variant_writes_its_alternate_folder)
{
    // SetUp copied the base folder alone. Alt_Folder 1 with variant 0 names "Obj_7_A3", and the
    // reload below brings row 0's model from there before it is saved.
    folder.Copy(7, Alternate);
    Player[0].Alt_Folder = 1;
    Editor_Loaded = 0;
    Frame();
    const std::string base_pcf = folder.Pcf(7, Base);
    Command(Id_Save);
    EXPECT_EQ(Save_Questions, 1);
    const std::string saved = folder.Pcf(7, Alternate);
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), static_cast<long>(Model().Material_Count));
    EXPECT_EQ(folder.Pcf(7, Base), base_pcf);
}

// A save that cannot be finished leaves the old file as it was, and says so.
TEST_F(Dialog, a_failed_save_leaves_the_old_file_whole)
{
    const std::string old = folder.Pcf(7, Base);
    ASSERT_FALSE(old.empty());
    // Changes the model, so that a save that went through would leave a different text.
    Model().Materials[0].Diffuse[0] = 0.75f;
    // The temporary file's name is taken by a folder, so it cannot be written.
    std::filesystem::create_directory("Obj_Data_B/Obj_7/Char.pcf.tmp");
    EXPECT_EQ(Save_Pcf(&Model()), 0);
    // The button still gives 1 here: a failed write does not turn SAVE into an unhandled id.
    Command(Id_Save);
    EXPECT_EQ(folder.Pcf(7, Base), old);
    // A variant folder that does not exist: nothing is made, nothing is reported done.
    Player[0].Variant = 2;
    // Variant 2 names "Obj_7_A2", which was never copied into the scratch folder.
    EXPECT_EQ(Save_Pcf(&Model()), 0);
    EXPECT_FALSE(std::filesystem::exists("Obj_Data_B/Obj_7_A2"));
}

// A model without materials: nothing to choose, nothing to save, and no control faults.
TEST(palette_save, a_model_without_materials_refuses_save_and_every_control)
{
    Editor_Folder folder;
    // The folder exists, so a missing one is not the reason for the refusals below.
    std::filesystem::create_directories("Obj_Data_B/Obj_7");
    Reset_Editor(7);
    // Put in by hand: with Loaded and Model_Flag set, row 0 counts as loaded, and no frame runs
    // that would load a real model over it. The table holds it until Free_Model(0) at the end.
    Model_Table[0] = new Char_Model{};
    Model_Table[0]->Loaded = 1;
    Model_Flag[0] = 1;
    Editor_Loaded = 1;
    Editor_Dialog.Open = 1;
    EXPECT_EQ(Save_Pcf(Model_Table[0]), 0);
    for (int id : {Id_Save, Id_Reset_All, Id_Reset_R, Id_Reset_G, Id_Reset_B, Id_Component_Up, Id_Component_Down,
                   Id_Material_Up, Id_Material_Down}) {
        // 33 is a marker: the ids are handled, but with no material to show, the slider must stay
        // where it was.
        Editor_Dialog.Slider[0] = 33;
        EXPECT_EQ(Palette_Dlg_Proc(Dlg_Command, id), 1) << id;
        EXPECT_EQ(Edit_Material, 0) << id;
        EXPECT_EQ(Editor_Dialog.Slider[0], 33) << id;
    }
    EXPECT_EQ(Palette_Dlg_Proc(Dlg_Hscroll, 0), 1);
    EXPECT_EQ(Palette_Dlg_Proc(Dlg_Init, 0), 1);
    EXPECT_EQ(Save_Questions, 0) << "SAVE is refused before its question";
    EXPECT_FALSE(std::filesystem::exists("Obj_Data_B/Obj_7/Char.pcf"));
    Free_Model(0);
}
