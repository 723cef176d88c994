// Scene 12, the palette editor: one character variant lit and turning, its materials edited through
// the dialog, saved as the variant's "Char.pcf".
#include "palette/palette.h"

#include "content/content.h"
#include "host/file.h"
#include "host/held_keys.h"
#include "host/math.h"
#include "match/match.h"
#include "models/models.h"
#include "platform/platform.h"
#include "scenes/scenes.h"
#include "shell/device.h"
#include "shell/frame_flags.h"
#include "shell/settings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace {

constexpr float Pi = 3.14159265f;
// Radians per frame while a key is held; a full turn takes about 210 frames.
constexpr float View_Step = 0.03f;
// Just under a quarter turn, where the sine that gives the eye's height stops rising; beyond it
// the same key would lower the eye again.
constexpr float Pitch_Limit = 1.57f;
constexpr float Eye_Distance = 1800;

// The light presets the L key steps through: the stage light's colour and the label.
struct Light_Preset {
    float Rgb[3];
    const char* Label;
};
constexpr Light_Preset Light_Presets[3] = {
    {{255, 255, 255}, "Ｌ　照明：通常"},
    {{110, 110, 110}, "Ｌ　照明：暗め"},
    {{200, 50, 50}, "Ｌ　照明：夕方"},
};

const char* const Component_Name[3] = {"Diffuse", "Ambient", "Emissive"};

int Shown_Channel(int channel)
{
    // Reads the material itself and not the slider, so the texts also show values the sliders can
    // only approximate.
    const float* colour = Material_Component(Edit_Material, Edit_Component);
    return colour ? Channel_Value(colour[channel]) : 0;
}

bool Can_Open(const char* path)
{
    // Opened only to see whether it exists, and closed again at once.
    std::FILE* file = host::open_file(path, "rb");
    if (!file) return false;
    host::close_file(file);
    return true;
}

// The pose fixes of the editor: the STAND pose at frame 0 written into key 0 of a few motions.
void Fix_Editor_Poses()
{
    static const int Char_20[] = {DASH};
    static const int Char_28[] = {S_ATT_1, S_ATT_2, S_ATT_3, SP_1, SP_2, O_D_1, SLOW};
    const int* first = nullptr;
    const int* last = nullptr;
    switch (Player[0].Char_No) {
    case 20: first = std::begin(Char_20), last = std::end(Char_20); break;
    case 28: first = std::begin(Char_28), last = std::end(Char_28); break;
    default: return;
    }
    Motion_Data* set = Motion_Table[0];
    // Without a loaded STAND there is no pose to copy, and the motions keep their own key 0.
    if (!set || set[STAND].Loaded != 1) return;
    // The pose has to be worked out first, as the loop then writes that one pose into each listed
    // motion. This alters the motions in memory, so it is repeated after every load.
    Blend_Pose(&set[STAND], 1, 0, 0);
    for (const int* m = first; m != last; ++m) Set_Pose_Key(&set[*m], 0, 0);
}

void Take_Snapshots()
{
    const Char_Model* model = Editor_Model();
    const std::size_t count = model ? model->Material_Count : 0;
    // Resized for the new model, so no entry of the previous character survives; without a model
    // all three become empty and the channel resets do nothing.
    Snap_Diffuse.assign(count, Rgba{});
    Snap_Ambient.assign(count, Rgba{});
    Snap_Emissive.assign(count, Rgba{});
    for (std::size_t i = 0; i < count; ++i) {
        const Char_Material& m = model->Materials[i];
        std::copy(std::begin(m.Diffuse), std::end(m.Diffuse), Snap_Diffuse[i].begin());
        std::copy(std::begin(m.Ambient), std::end(m.Ambient), Snap_Ambient[i].begin());
        std::copy(std::begin(m.Emissive), std::end(m.Emissive), Snap_Emissive[i].begin());
    }
}

// The character list: every variant folder whose motion pack opens, base folders first. Rows 4 and 5
// of the table would name folders that loading and saving do not agree on, so they are not offered.
void Probe_Variants()
{
    static const char* const Folder[4] = {"", "_A", "_A2", "_A3"};
    static const char* const Prefix[4] = {"１Ｐ：", "２Ｐ：", "３Ｐ：", "４Ｐ："};
    // Clears the whole table, including the rows that are not probed: a 1 left from an earlier
    // probe would shift the count by which LOAD finds its entry.
    std::fill(&Variant_Avail[0][0], &Variant_Avail[0][0] + sizeof Variant_Avail / sizeof(int), 0);
    Editor_Dialog.List.clear();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < Char_Count - 1; ++c) {
            char path[64];
            // Row 2 and character 5 give "Obj_Data_B\Obj_5_A2\Motion.mot". The loop ends before
            // the last character number, so 44 is not probed.
            std::snprintf(path, sizeof path, "Obj_Data_B\\Obj_%d%s\\Motion.mot", c, Folder[r]);
            if (!Can_Open(path) || c == 43) continue; // character 43 is never offered
            // The list entry and the table's 1 must be set together: LOAD turns a list position
            // back into a variant by counting the 1s.
            Editor_Dialog.List.push_back(std::string(Prefix[r]) + Char_Display_Name[c]);
            Variant_Avail[r][c] = 1;
        }
}

void Create_Dialog()
{
    Edit_Component = 0;
    Edit_Material = 0;
    Editor_Dialog.Open = 1;
    // A new serial makes the dialog thread replace its window even if it never saw the old one
    // closed.
    ++Editor_Dialog.Serial;
    Palette_Dlg_Proc(Dlg_Init, 0);
    Probe_Variants();
    // The first load selects position 0, later ones what LOAD chose. A position beyond the new
    // list becomes -1, and LOAD then does nothing until an entry is picked.
    const int wanted = Combo_Restored == 1 ? Combo_Index : 0;
    Editor_Dialog.List_Sel = wanted >= 0 && wanted < static_cast<int>(Editor_Dialog.List.size()) ? wanted : -1;
}

void Load_Variant()
{
    // Set before the work, so each request is tried once, whatever the load brings.
    Editor_Loaded = 1;
    Player[0].Grown = Player[1].Grown = 0;
    Busy_Flag = 1;
    // Both rows are emptied although only row 0 is loaded again, so row 1 holds no character in
    // the editor.
    for (int row = 0; row < 2; ++row) {
        Free_Model(row);
        Free_Motion_Set(row);
    }
    // The order matters from here on: the pose fixes need the loaded motions, the snapshots need
    // the loaded model, and the dialog's sliders start from the snapshots.
    Load_Char_Pack(0);
    Fix_Editor_Poses();
    Busy_Flag = 0;
    Take_Snapshots();
    Create_Dialog();
    Player_Slot& p = Player[0];
    // The motion starts from its beginning, so no position reached in the previous character's
    // motion carries over.
    p.Air_Motion_Phase = 0;
    p.Motion_Pos = 0;
    p.Motion_Phase = 0;
    p.Motion_Speed = 0;
}

// F2 and F1 step the material, F4 and F3 the component, each once per press.
void Function_Keys()
{
    // Even places step up and odd ones down, matching the cases below. F4 raises the component
    // number, as the dialog's down button does.
    static const int Keys[4] = {host::vk::f2, host::vk::f1, host::vk::f4, host::vk::f3};
    for (int k = 0; k < 4; ++k) {
        // Only releasing the key clears its latch, so holding it down gives one step.
        if (!host::key_held(Keys[k])) {
            Fkey_Latch[k] = 0;
            continue;
        }
        if (Fkey_Latch[k] == 1) continue;
        Fkey_Latch[k] = 1;
        switch (k) {
        case 0: Edit_Material = std::min(Edit_Material + 1, Last_Material()), Edit_Blink_Count = 0; break;
        case 1: Edit_Material = std::max(Edit_Material - 1, 0), Edit_Blink_Count = 0; break;
        case 2: Edit_Component = std::min(Edit_Component + 1, 2); break;
        case 3: Edit_Component = std::max(Edit_Component - 1, 0); break;
        }
        Set_Sliders_To_Chosen();
    }
}

void Write_Dialog_Fields()
{
    for (int c = 0; c < 3; ++c)
        std::snprintf(Editor_Dialog.Value_Text[c], sizeof Editor_Dialog.Value_Text[c], "%d", Shown_Channel(c));
    std::snprintf(Editor_Dialog.Component_Text, sizeof Editor_Dialog.Component_Text, "%s",
                  Edit_Component >= 0 && Edit_Component <= 2 ? Component_Name[Edit_Component] : "");
    std::snprintf(Editor_Dialog.Material_Text, sizeof Editor_Dialog.Material_Text, "%d", Edit_Material);
}

void Camera_Keys()
{
    if (host::key_held('W')) View_Pitch += View_Step;
    if (host::key_held('S')) View_Pitch -= View_Step;
    if (host::key_held('A')) View_Yaw += View_Step;
    if (host::key_held('D')) View_Yaw -= View_Step;
    // Only the pitch is limited; the yaw may grow freely, as it is used only through sine and
    // cosine.
    View_Pitch = std::clamp(View_Pitch, -Pitch_Limit, Pitch_Limit);
}

// The first editor frame of the process (the fade still full) puts row 0 in a calm stand.
void First_Frame_Stand()
{
    Player_Slot& p = Player[0];
    p.Action = STAND;
    p.Super_Flash = p.Power_Mode = p.Armour = p.Air_Phase = 0;
    p.Motion_Speed = 0;
    p.Air_Motion_Phase = 0;
    p.Motion_Pos = 0;
    p.Motion_Phase = 0;
    p.Ko_Flag = p.Action_Lock = p.Cancel_Lock = p.Attack_Flag = p.Invuln_Flag = 1;
    std::fill(std::begin(p.Hit_Flags), std::end(p.Hit_Flags), 1);
    p.Win_Pose_State = 2;
    Round_State = 2;
}

void Pose_And_Draw(host::gfx::device* device)
{
    Player_Slot& p = Player[0];
    Motion_Data* set = Motion_Flag[0] == 1 ? Motion_Table[0] : nullptr;
    if (!set) return;
    p.Body_Roll = 0;
    // Set again on every frame before the action runs, so the character keeps facing the same way
    // and only the camera turns.
    p.Yaw = -Pi / 2;
    p.Model_Pitch = 0;
    p.Model_Yaw = -Pi / 2;
    p.Model_Roll = 0;
    p.Facing = 1;
    p.Table_Char = p.Char_No;
    Common_Action(0);
    // Checked after Common_Action, which is given the chance to change the action first; the index
    // must be valid for whatever it leaves there.
    if (p.Action < 0 || p.Action >= Motion_Count || set[p.Action].Loaded != 1) return;
    Motion_Data* motion = &set[p.Action];
    // The bone matrices are computed even without a device; only the drawing is skipped.
    Char_Matrix(motion, 0, p.Motion_Pos, 0);
    if (!device) return;
    if (Alt_Char_Pass == 0) {
        Char_Draw_DS(motion, 0, 0);
        return;
    }
    // The bone markers of the other drawing method.
    for (int b = 0; b < motion->Bone_Count && b < 100; ++b) {
        // Row 3 of a bone's matrix holds its translation, so the marker stands at the bone's
        // position.
        const host::mat4& m = Bone_World[0][b];
        Draw_Mesh(29, m.m[3][0], m.m[3][1], m.m[3][2], 25, 25, 25, 90, 0, Tex_Own, 0);
    }
}

void Draw_Texts()
{
    char text[64];
    // Captures the buffer by reference, so each call draws whatever was last printed into it.
    // Positions are given unscaled and multiplied by Ui_Scale here.
    const auto line = [&text](int size, float x, float y) {
        Draw_Text(size, text, x * Ui_Scale, y * Ui_Scale, 0xFFFFFFFF);
    };
    std::snprintf(text, sizeof text, "マテリアル番号%d", Edit_Material);
    line(20, 10, 5);
    const char* name = Edit_Component >= 0 && Edit_Component <= 2 ? Component_Name[Edit_Component] : "";
    static const char* const Channel[3] = {"R", "G", "B"};
    for (int c = 0; c < 3; ++c) {
        std::snprintf(text, sizeof text, "%s %s:%d", name, Channel[c], Shown_Channel(c));
        line(18, 10, static_cast<float>(35 + 20 * c));
    }
    std::snprintf(text, sizeof text, "%s", "ＡorＤ　横回転");
    line(18, 495, 5);
    std::snprintf(text, sizeof text, "%s", "ＷorＳ　縦回転");
    line(18, 495, 25);
    std::snprintf(text, sizeof text, "%s", Light_Presets[std::clamp(Light_Switch, 0, 2)].Label);
    line(18, 495, 55);
}

} // namespace

int Scene_Palette_Edit()
{
    // Held for the whole frame. The mutex is not recursive, so nothing called from here, the
    // dialog procedure included, may lock it again.
    std::lock_guard guard(Palette_Lock);
    Player_Slot& p = Player[0];
    p.Table_Char = p.Char_No;
    Flash_Tick = Flash_Tick >= 5 ? 0 : Flash_Tick + 1;
    // Advances once every six frames and stops at 10, so a newly chosen material blinks for about
    // 60 frames.
    if (Edit_Blink_Count < 10 && Flash_Tick == 0) ++Edit_Blink_Count;
    if (Editor_Loaded == 0) Load_Variant();
    // Set after the load, so the very first load still finds it unset.
    Combo_Restored = 1;

    Function_Keys();
    for (int row = 0; row < 2; ++row)
        if (Player[row].Swing_Ready == 0) std::fill(std::begin(Bone_World[row]), std::end(Bone_World[row]), host::mat4{});
    Player[0].Bone_Update = Player[1].Bone_Update = 1;
    // Comes after the keys and before the dialog is asked for a frame, so the panel shows this
    // frame's choice.
    Write_Dialog_Fields();
    Pump_Palette_Dialog();

    host::gfx::device* device = Dx_Device.Device.get();
    namespace clear_flag = host::gfx::clear_flag;
    using host::gfx::render_state;
    if (device) {
        device->begin_scene();
        std::uint32_t flags = clear_flag::target;
        if (Low_Spec != 1) flags |= clear_flag::zbuffer | (Stencil_Flag == 1 ? clear_flag::stencil : 0u);
        device->clear(flags, 0xFF000040, 1.0f, 0);
    }
    Camera_Keys();
    Camera_Pos = host::vec3{0, 0, 0};
    p.Pos_X = 0;
    // The eye looks at the origin, so lowering the character by 600 puts the centre of the view
    // that far above its position point.
    p.Pos_Y = -600;
    p.Pos_Z = 0;
    // Yaw moves the eye on a circle of radius 1800 and pitch only raises or lowers it; the circle
    // does not shrink. Yaw and pitch 0 give (0, 0, 1800), and the upper pitch limit gives about
    // (0, 1800, 1800).
    const host::vec3 eye{Eye_Distance * std::sin(View_Yaw), Eye_Distance * std::sin(View_Pitch),
                         Eye_Distance * std::cos(View_Yaw)};
    if (device)
        device->set_transform(host::gfx::transform_kind::view,
                              host::look_at_rh(eye, host::vec3{0, 0, 0.0001f}, host::vec3{0, 1, 0}));
    if (Result_Fade == 255) First_Frame_Stand();
    // Keeps the index inside the stages handled here. The colour is written before the character
    // is drawn, so a changed preset shows in the same frame.
    if (Stage_No >= 0 && Stage_No < 9) {
        const Light_Preset& light = Light_Presets[std::clamp(Light_Switch, 0, 2)];
        std::copy(std::begin(light.Rgb), std::end(light.Rgb), Stage_Color[Stage_No]);
    }
    if (device) {
        device->set_render_state(render_state::z_enable, 1);
        device->set_render_state(render_state::z_write_enable, 1);
        device->set_render_state(render_state::cull_mode, host::gfx::cull::none);
    }
    Pose_And_Draw(device);
    // Leaves before the fade is lowered, so without a device Result_Fade stays as it is.
    if (!device) return 0;
    device->set_render_state(render_state::cull_mode, host::gfx::cull::ccw);
    device->set_render_state(render_state::cull_mode, host::gfx::cull::cw);
    Draw_Texts();
    device->clear(clear_flag::zbuffer, 0, 1.0f, 0);
    // From 255 the fade reaches 0 in 26 frames. It becomes the alpha byte over white: the first
    // frame draws 245, colour 0xF5FFFFFF.
    Result_Fade = std::max(Result_Fade - 10, 0);
    Draw_Sprite(Sprite_Params{&Tex_Table[22], host::rect{305, 351, 306, 352}, 0, 0, 640, 480, 0,
                              static_cast<std::uint32_t>(Result_Fade) << 24 | 0xFFFFFF, 0});
    device->end_scene();
    device->present();
    return 1;
}
