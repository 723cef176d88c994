// Scene 12: the load and its probe, the keys, the camera, the light and the blink.
#include "palette_fixtures.h"

#include "host/window.h"
#include "content/content.h"
#include "match/match.h"
#include "scenes/scenes.h"
#include "program/program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

using namespace palette_test;

namespace {

// The list entries are a full-width player tag followed by the display name, so expected texts are
// built from the same name table instead of being spelled out.
std::string Name(const char* prefix, int char_no)
{
    return std::string(prefix) + Char_Display_Name[char_no];
}

// Flattens one key into nine floats a bone (position, rotation, scale), so that two poses compare
// with a plain ==. The caller must pass a key that exists and no more bones than the motion has,
// since neither is checked here.
std::vector<float> Key_Pose(const Motion_Data& motion, int key, int bones)
{
    std::vector<float> v;
    for (int b = 0; b < bones; ++b) {
        const Motion_Bone& bone = motion.Bones[b];
        v.insert(v.end(), bone.Pos_Keys[key], bone.Pos_Keys[key] + 3);
        v.insert(v.end(), bone.Rot_Keys[key], bone.Rot_Keys[key] + 3);
        v.insert(v.end(), bone.Scale_Keys[key], bone.Scale_Keys[key] + 3);
    }
    return v;
}

} // namespace

TEST(palette_scene, the_list_offers_the_variants_found_base_folders_first)
{
    // The folders are copied in mixed order on purpose: the list must come out by variant row
    // first and by character number within a row, whatever order they were made in.
    Editor_Folder folder;
    folder.Copy(1, Base);
    folder.Copy(0, Colour_2);
    folder.Copy(2, Colour_1);
    folder.Copy(0, Base);
    folder.Copy(3, Alternate);
    folder.Copy(43, Base);
    folder.Copy(43, Colour_1);
    folder.Copy(44, Base);
    Reset_Editor(0);
    Frame();
    // Tags follow the rows: Base is row 0 and gets １Ｐ, Colour_1 ２Ｐ, Colour_2 ３Ｐ and Alternate ４Ｐ.
    // Character 0 therefore appears twice, once for each of its folders.
    const std::vector<std::string> expected = {Name("１Ｐ：", 0), Name("１Ｐ：", 1), Name("２Ｐ：", 2), Name("３Ｐ：", 0),
                                               Name("４Ｐ：", 3)};
    EXPECT_EQ(Editor_Dialog.List, expected);
    EXPECT_EQ(Editor_Dialog.List_Sel, 0);
    EXPECT_EQ(Editor_Dialog.Open, 1);
    // Character 43 is never offered, character 44 never looked for, rows 4 and 5 never probed.
    EXPECT_EQ(Variant_Avail[0][43], 0);
    EXPECT_EQ(Variant_Avail[1][43], 0);
    EXPECT_EQ(Variant_Avail[0][44], 0);
    EXPECT_EQ(Variant_Avail[0][1], 1);
    EXPECT_EQ(Variant_Avail[3][3], 1);
    for (int c = 0; c < 127; ++c) EXPECT_EQ(Variant_Avail[4][c] + Variant_Avail[5][c], 0) << c;
    // The load left the marker of a row the order screen has not loaded.
    EXPECT_TRUE(std::filesystem::exists("De_Cheak.txt"));
    EXPECT_EQ(Busy_Flag, 0);
}

TEST(palette_scene, with_no_character_folders_the_list_is_empty_and_nothing_is_drawn)
{
    Editor_Folder folder;
    Reset_Editor(0);
    EXPECT_EQ(Scene_Palette_Edit(), 1);
    EXPECT_TRUE(Editor_Dialog.List.empty());
    EXPECT_EQ(Editor_Dialog.List_Sel, -1);
    EXPECT_EQ(Editor_Model(), nullptr);
    EXPECT_STREQ(Editor_Dialog.Value_Text[0], "0");
    EXPECT_STREQ(Editor_Dialog.Component_Text, "Diffuse");
    EXPECT_STREQ(Editor_Dialog.Material_Text, "0");
    // LOAD then has nothing to load.
    EXPECT_EQ(Palette_Dlg_Proc(Dlg_Command, Id_Load), 1);
    // With no entry selected the command still counts as handled (1), and the loaded mark stays
    // set, so no new load is asked for.
    EXPECT_EQ(Editor_Loaded, 1);
}

TEST(palette_scene, a_reload_selects_the_list_position_of_the_last_load)
{
    Editor_Folder folder;
    for (int c : {0, 1, 2}) folder.Copy(c, Base);
    Reset_Editor(0);
    Frame();
    ASSERT_EQ(Editor_Dialog.List.size(), 3u);
    // Position 2 is character 2 only because 0, 1 and 2 all have a Base folder; with a gap,
    // position and character number would differ.
    Editor_Dialog.List_Sel = 2;
    ASSERT_EQ(Palette_Dlg_Proc(Dlg_Command, Id_Load), 1);
    // Taken after the command and before the next frame, so the step of one below is counted from
    // the frame that does the load.
    const int serial = Editor_Dialog.Serial;
    Frame();
    EXPECT_EQ(Player[0].Char_No, 2);
    EXPECT_EQ(Editor_Dialog.List_Sel, 2);
    EXPECT_EQ(Editor_Dialog.Open, 1);
    EXPECT_EQ(Editor_Dialog.Serial, serial + 1) << "a new dialog";
    EXPECT_EQ(Model().Loaded, 1);
}

TEST(palette_scene, the_function_keys_step_once_per_press_within_their_ends)
{
    Editor_Folder folder;
    folder.Copy(7, Base);
    Reset_Editor(7);
    Frame();
    const int last = static_cast<int>(Model().Material_Count) - 1;
    Key(host::vk::f2, true);
    Frame();
    EXPECT_EQ(Edit_Material, 1);
    EXPECT_EQ(Edit_Blink_Count, 0);
    // The slider is the colour times 255 cut to a whole number, not rounded: 0.5 gives 127.
    EXPECT_EQ(Editor_Dialog.Slider[0], static_cast<int>(Model().Materials[1].Diffuse[0] * 255));
    Frame();
    Frame();
    EXPECT_EQ(Edit_Material, 1) << "held, it does not repeat";
    // A press counts only after a frame with the key up, hence two frames a round. Material 1 is
    // already chosen, so last + 3 presses are more than enough to run into the upper end.
    for (int i = 0; i < last + 3; ++i) {
        Key(host::vk::f2, false);
        Frame();
        Key(host::vk::f2, true);
        Frame();
    }
    EXPECT_EQ(Edit_Material, last);
    Key(host::vk::f2, false);
    for (int i = 0; i < last + 3; ++i) {
        Key(host::vk::f1, true);
        Frame();
        Key(host::vk::f1, false);
        Frame();
    }
    EXPECT_EQ(Edit_Material, 0);
    // Component 0 is Diffuse and 2 is Emissive; the third press finds the last one already chosen
    // and must not wrap round to 0.
    const int f4_expected[] = {1, 2, 2};
    for (int expected : f4_expected) {
        Key(host::vk::f4, true);
        Frame();
        Key(host::vk::f4, false);
        Frame();
        EXPECT_EQ(Edit_Component, expected);
    }
    EXPECT_STREQ(Editor_Dialog.Component_Text, "Emissive");
    EXPECT_EQ(Editor_Dialog.Slider[1], static_cast<int>(Model().Materials[0].Emissive[1] * 255));
    Key(host::vk::f3, true);
    Frame();
    EXPECT_EQ(Edit_Component, 1);
    Key(host::vk::f3, false);
    // One step would lead from 1 to 0, so the three rounds also press against the lower end.
    for (int i = 0; i < 3; ++i) {
        Key(host::vk::f3, true);
        Frame();
        Key(host::vk::f3, false);
        Frame();
    }
    EXPECT_EQ(Edit_Component, 0);
}

TEST(palette_scene, the_camera_turns_while_its_keys_are_held_and_the_pitch_stops_at_1_57)
{
    Editor_Folder folder;
    Reset_Editor(0);
    Key('W', true);
    // The pitch moves 0.03 a frame, as the step from 1.57 to 1.54 below shows. Sixty such steps
    // add up to 1.8, more than the limit allows, so the last frames test the stop.
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_FLOAT_EQ(View_Pitch, 1.57f);
    Key('W', false);
    Key('S', true);
    Frame();
    EXPECT_FLOAT_EQ(View_Pitch, 1.54f);
    Key('S', false);
    Key('A', true);
    for (int i = 0; i < 10; ++i) Frame();
    Key('A', false);
    // One more frame with the key up: the yaw has to stay at ten steps of 0.03. The tolerance
    // covers the rounding of the repeated float additions.
    Frame();
    EXPECT_NEAR(View_Yaw, 0.3f, 1e-5);
    // The eye stands 1800 sin(pitch) above the target, on a circle of 1800 round it.
    const host::mat4& view = Dx_Device.Device->get_transform(host::gfx::transform_kind::view);
    // The horizontal distance is not scaled by the cosine of the pitch. At pitch 1.54 the eye is
    // about 1799 up and still 1800 out, some 2545 from the target, so the view direction never
    // becomes parallel to the up vector.
    const host::mat4 expected = host::look_at_rh(
        host::vec3{1800 * std::sin(View_Yaw), 1800 * std::sin(View_Pitch), 1800 * std::cos(View_Yaw)},
        host::vec3{0, 0, 0.0001f}, host::vec3{0, 1, 0});
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_FLOAT_EQ(view.m[r][c], expected.m[r][c]) << r << "," << c;
}

TEST(palette_scene, the_chosen_material_blinks_one_phase_every_6_frames_for_10_phases)
{
    Editor_Folder folder;
    folder.Copy(7, Base);
    Reset_Editor(7);
    Frame();
    EXPECT_EQ(Edit_Blink_Count, 100) << "nothing blinks until a material is chosen";
    // Choosing a material sets the count back to 0, which starts the blink; the idle value of 100
    // lies beyond its last phase.
    ASSERT_EQ(Palette_Dlg_Proc(Dlg_Command, Id_Material_Up), 1);
    ASSERT_EQ(Edit_Blink_Count, 0);
    std::vector<int> counts;
    // Phase 0 takes at most 5 frames and phases 1 to 9 take 54, so 10 is reached by the 60th frame
    // and the rest of the 70 show that it stays there.
    for (int i = 0; i < 70; ++i) {
        Frame();
        counts.push_back(Edit_Blink_Count);
    }
    // Each phase lasts 6 frames; the count then stays at 10.
    EXPECT_LT(std::count(counts.begin(), counts.end(), 0), 6) << "the first phase runs to the next turn of the tick";
    for (int phase = 1; phase < 10; ++phase) EXPECT_EQ(std::count(counts.begin(), counts.end(), phase), 6) << phase;
    EXPECT_EQ(counts.back(), 10);
}

TEST(palette_scene, the_first_frame_stands_row_0_still_and_fades_in)
{
    Editor_Folder folder;
    folder.Copy(7, Base);
    Reset_Editor(7);
    // Both values are set to something the first frame has to overwrite; otherwise STAND and round
    // state 2 could be left from the reset.
    Player[0].Action = WALK;
    Round_State = 0;
    Frame();
    const Player_Slot& p = Player[0];
    EXPECT_EQ(p.Action, STAND);
    EXPECT_EQ(p.Ko_Flag, 1);
    EXPECT_EQ(p.Action_Lock, 1);
    EXPECT_EQ(p.Invuln_Flag, 1);
    EXPECT_EQ(p.Hit_Flags[5], 1);
    EXPECT_EQ(p.Win_Pose_State, 2);
    EXPECT_EQ(Round_State, 2);
    EXPECT_EQ(Result_Fade, 245);
    EXPECT_FLOAT_EQ(p.Pos_Y, -600);
    EXPECT_FLOAT_EQ(p.Model_Yaw, -3.14159265f / 2);
    // To get from 245 to 0 in these 30 frames the fade must drop by more than 8 a frame on
    // average.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(Result_Fade, 0);
}

TEST(palette_scene, the_light_preset_colours_the_current_stage)
{
    Editor_Folder folder;
    Reset_Editor(0);
    // The colours are expected in the row of this stage, so a scene that wrote to a fixed row
    // would fail here.
    Stage_No = 4;
    const float expected[3][3] = {{255, 255, 255}, {110, 110, 110}, {200, 50, 50}};
    for (int preset = 0; preset < 3; ++preset) {
        Light_Switch = preset;
        Frame();
        for (int c = 0; c < 3; ++c) EXPECT_EQ(Stage_Color[4][c], expected[preset][c]) << preset;
    }
}

// The editor fixes the first keys of a few motions of its own choosing, not the fight's.
TEST(palette_scene, character_28_gets_the_stand_pose_in_its_listed_motions_only)
{
    Editor_Folder folder;
    folder.Copy(28, Base);
    Reset_Editor(28);
    // The pack as it is: the poses differ before the fix.
    Load_Motion_Pack(28, "Obj_Data_B\\Obj_28\\Motion.mot", 0);
    ASSERT_EQ(Motion_Flag[0], 1);
    Motion_Data* raw = Motion_Table[0];
    // Motions may differ in bone count, so only the bones that both have are compared.
    const int bones = std::min(raw[STAND].Bone_Count, raw[S_ATT_1].Bone_Count);
    // Without this check the equalities below would also hold for a pack whose poses were the same
    // from the start.
    ASSERT_NE(Key_Pose(raw[S_ATT_1], 0, bones), Key_Pose(raw[STAND], 0, bones));
    // Kept as a copy, because the frame loads the motions anew and the table is read again
    // afterwards.
    const std::vector<float> sp_4_key_4 = Key_Pose(raw[SP_4], 4, raw[SP_4].Bone_Count);
    Frame();
    Motion_Data* set = Motion_Table[0];
    for (int m : {S_ATT_1, S_ATT_2, S_ATT_3, SP_1, SP_2, O_D_1, SLOW}) {
        // A motion that the pack does not supply has no keys to compare.
        if (set[m].Loaded != 1) continue;
        const int n = std::min(set[STAND].Bone_Count, set[m].Bone_Count);
        EXPECT_EQ(Key_Pose(set[m], 0, n), Key_Pose(set[STAND], 0, n)) << m;
    }
    EXPECT_EQ(Key_Pose(set[SP_4], 4, set[SP_4].Bone_Count), sp_4_key_4) << "the fight's key 4 of SP_4 is not written";
}
