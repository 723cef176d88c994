// Dialog 107, the palette editor's control panel: its procedure, its layout as an ImGui panel, and its
// window beside the game window, drawn by the thread that pumps the window messages.
#include "palette/palette.h"

#include "host/dialog.h"
#include "host/imgui_window.h"
#include "host/pump_call.h"
#include "host/text.h"
#include "record/player.h"
#include "models/models.h"
#include "shell/debug_log.h"
#include "shell/device.h"

#include <imgui.h>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <memory>

namespace {

// ---- The procedure ----

// The load's snapshot of a component; null when it has none.
const Rgba* Snapshot_Of(int index, int component)
{
    const std::vector<Rgba>* snaps[3] = {&Snap_Diffuse, &Snap_Ambient, &Snap_Emissive};
    // The component test comes first because the size test already indexes the array of three; a
    // bad component or material number gives null, not a read past the end.
    if (component < 0 || component > 2 || index < 0 || index >= static_cast<int>(snaps[component]->size()))
        return nullptr;
    return &(*snaps[component])[static_cast<std::size_t>(index)];
}

int Slider_Pos(float value)
{
    // A material file may hold colours outside 0..1, so the result is clamped to keep the knob on
    // its 0..255 track.
    return std::clamp(Channel_Value(value), 0, 255);
}

// The position of every slider becomes the chosen component's R, G and B.
void Sliders_To_Material()
{
    // All three channels are written even when one slider moved, so an untouched channel takes its
    // slider's rounded value: 0.5 shows as 127 and is written back as about 0.498. The factor is
    // 1/255, so 255 gives 1. The fourth float stays as it is.
    float* colour = Material_Component(Edit_Material, Edit_Component);
    if (!colour) return;
    for (int c = 0; c < 3; ++c) colour[c] = static_cast<float>(Editor_Dialog.Slider[c]) * 0.003921569f;
}

// Loads nothing itself: it puts the choice into Player[0] and clears Editor_Loaded, and the
// scene's next frame does the load on its own thread.
void Load_Command()
{
    // With no variant in the list there is nothing to load.
    const int chosen = Editor_Dialog.List_Sel;
    if (chosen < 0) return;
    Editor_Loaded = 0;
    // With this at 0 the scene's next frame clears row 0's bone matrices, so none of the old
    // character's remain.
    Player[0].Swing_Ready = 0;
    Combo_Index = chosen;
    // Walks the table in the order the probe filled it, row by row and then by character, so the
    // n-th 1 is the n-th list entry. With characters 0 and 2 in row 0 and character 0 in row 1,
    // position 2 is row 1, character 0.
    int count = 0;
    for (int r = 0; r < Variant_Rows; ++r)
        for (int c = 0; c < Char_Count; ++c) {
            if (Variant_Avail[r][c] != 1) continue;
            // The count rises for every available entry, so it equals the chosen position once
            // only and the loops may run on to the end.
            if (count++ != chosen) continue;
            Player_Slot& p = Player[0];
            p.Char_No = c;
            // Rows 0 to 2 become Variant 0 to 2 with Alt_Folder 0; row 3 becomes Variant 0 with
            // Alt_Folder 1.
            p.Alt_Folder = r < 3 ? 0 : 1;
            p.Variant = r % 3;
        }
    // Dialog_Frame sees this after the panel is drawn and drops the window; Create_Dialog opens it
    // again at the load.
    Editor_Dialog.Open = 0;
}

void Save_Command()
{
    // Without a model to edit the question is not even asked, and any answer but yes leaves the
    // file untouched.
    const Char_Model* model = Editor_Model();
    if (!model) return;
    if (Ask_Save() != host::dialog_answer::yes) return;
    // The old file is still whole; the edits stay in memory to be saved again.
    if (!Save_Pcf(model)) Ok_Box("Char.pcf をセーブできませんでした");
}

// Diffuse, Ambient and Emissive of every material back to the model file's own colours.
void Reset_All_Command()
{
    // Goes back to Base_Materials, not to the snapshots the single-channel buttons use, and covers
    // every material whichever one is chosen. Only R, G and B are copied; the fourth value keeps
    // what it had.
    Char_Model* model = Editor_Model();
    if (!model || !model->Base_Materials) return;
    for (std::uint32_t i = 0; i < model->Material_Count; ++i) {
        Char_Material& m = model->Materials[i];
        const Char_Material& base = model->Base_Materials[i];
        for (int c = 0; c < 3; ++c) {
            m.Diffuse[c] = base.Diffuse[c];
            m.Ambient[c] = base.Ambient[c];
            m.Emissive[c] = base.Emissive[c];
        }
    }
    // The sliders must follow, or the next drag of one would write the old positions of the other
    // two back into the material.
    Set_Sliders_To_Chosen();
}

void Reset_Channel_Command(int channel)
{
    float* colour = Material_Component(Edit_Material, Edit_Component);
    const Rgba* snapshot = Snapshot_Of(Edit_Material, Edit_Component);
    if (!colour || !snapshot) return;
    // The exact snapshot float goes back, not the slider's rounded value, so 0.5 returns as 0.5
    // although the slider stands at 127.
    colour[channel] = (*snapshot)[static_cast<std::size_t>(channel)];
    Editor_Dialog.Slider[channel] = Slider_Pos(colour[channel]);
}

int Command(int id)
{
    // Commands that return at once leave the chosen colour as it was or handle the sliders
    // themselves. The step buttons break out instead, because another colour is now chosen and the
    // sliders must move to it.
    switch (id) {
    case Id_Load: Load_Command(); return 1;
    case Id_Save: Save_Command(); return 1;
    case Id_Reset_All: Reset_All_Command(); return 1;
    case Id_Reset_R: Reset_Channel_Command(0); return 1;
    case Id_Reset_G: Reset_Channel_Command(1); return 1;
    case Id_Reset_B: Reset_Channel_Command(2); return 1;
    // Up means a lower component number, towards Diffuse, while the material's up button raises
    // its number. Both stop at their ends without wrapping.
    case Id_Component_Up: Edit_Component = std::max(Edit_Component - 1, 0); break;
    case Id_Component_Down: Edit_Component = std::min(Edit_Component + 1, 2); break;
    case Id_Material_Up:
        Edit_Material = std::min(Edit_Material + 1, Last_Material());
        // Restarts the blink: the scene counts this up to 10 again, one step every six frames.
        Edit_Blink_Count = 0;
        break;
    case Id_Material_Down:
        Edit_Material = std::max(Edit_Material - 1, 0);
        Edit_Blink_Count = 0;
        break;
    default: return 0;
    }
    Set_Sliders_To_Chosen();
    return 1;
}

// ---- The layout: positions and sizes in dialog units ----

enum Control_Kind { Combo_List, Static_Text, Push_Button, Read_Only_Edit, Track_Bar };

// One row of the layout. Kind selects the drawing function, and the row's index serves as both
// ImGui id and label index.
struct Control {
    int Id; // 0 for the static texts
    Control_Kind Kind;
    const char* Text; // CP932
    int X, Y, W, H;
};

// The list's height of 102 is the limit of its opened drop-down, not of the closed box, which is
// why it overlaps the controls below it.
constexpr Control Controls[] = {
    {Id_Char_List, Combo_List, "", 6, 20, 104, 102},
    {0, Static_Text, "キャラ番号", 6, 9, 66, 10},
    {Id_Load, Push_Button, "ＬＯＡＤ", 6, 39, 47, 10},
    {Id_Save, Push_Button, "ＳＡＶＥ", 61, 39, 47, 10},
    {Id_Reset_All, Push_Button, "データ初期化", 6, 54, 47, 10},
    {Id_Component_Name, Read_Only_Edit, "", 6, 73, 45, 12},
    {Id_Component_Up, Push_Button, "↑", 56, 69, 14, 10},
    {Id_Component_Down, Push_Button, "↓", 56, 80, 14, 10},
    {Id_Material_No, Read_Only_Edit, "", 77, 73, 13, 12},
    {Id_Material_Up, Push_Button, "↑", 97, 68, 14, 10},
    {Id_Material_Down, Push_Button, "↓", 97, 79, 14, 10},
    {0, Static_Text, "R", 9, 95, 8, 11},
    {0, Static_Text, "G", 9, 110, 8, 11},
    {0, Static_Text, "B", 9, 125, 8, 11},
    {Id_Value_R, Read_Only_Edit, "", 17, 94, 15, 12},
    {Id_Value_G, Read_Only_Edit, "", 17, 109, 15, 12},
    {Id_Value_B, Read_Only_Edit, "", 17, 124, 15, 12},
    {Id_Slider_R, Track_Bar, "", 35, 94, 55, 11},
    {Id_Slider_G, Track_Bar, "", 35, 109, 55, 11},
    {Id_Slider_B, Track_Bar, "", 35, 124, 55, 11},
    {Id_Reset_R, Push_Button, "初期化", 98, 94, 23, 10},
    {Id_Reset_G, Push_Button, "初期化", 98, 109, 24, 10},
    {Id_Reset_B, Push_Button, "初期化", 98, 124, 24, 10},
};
constexpr int Control_Count = static_cast<int>(std::size(Controls));

constexpr int Dlg_Unit = 2; // pixels per dialog unit
// The panel is 133 by 147 units, so the client area is 266 by 294 pixels.
constexpr int Dlg_Width = 133 * Dlg_Unit;
constexpr int Dlg_Height = 147 * Dlg_Unit;
constexpr float Dlg_Font_Pixels = 14.0f; // "データ初期化" then fits its button

// ImGui takes UTF-8: the labels converted once.
const std::string& Label(int index)
{
    // Built on the first call in the order of Controls and never changed afterwards, so the
    // returned references stay valid.
    static const auto labels = [] {
        std::vector<std::string> all;
        for (const Control& c : Controls) all.push_back(host::cp932_to_utf8(c.Text));
        return all;
    }();
    return labels[static_cast<std::size_t>(index)];
}

const char* Field_Text(int id)
{
    switch (id) {
    case Id_Value_R: return Editor_Dialog.Value_Text[0];
    case Id_Value_G: return Editor_Dialog.Value_Text[1];
    case Id_Value_B: return Editor_Dialog.Value_Text[2];
    case Id_Component_Name: return Editor_Dialog.Component_Text;
    // Draw_Field passes only the read-only edits' ids, so what remains here is Id_Material_No.
    default: return Editor_Dialog.Material_Text;
    }
}

void Draw_List(ImVec2 pos, ImVec2 size)
{
    const std::vector<std::string>& list = Editor_Dialog.List;
    const int sel = Editor_Dialog.List_Sel;
    // A selection of -1 or one past the end shows an empty box instead of indexing the list.
    const std::string preview =
        sel >= 0 && sel < static_cast<int>(list.size()) ? host::cp932_to_utf8(list[static_cast<std::size_t>(sel)]) : "";
    ImGui::SetCursorPos(pos);
    ImGui::SetNextItemWidth(size.x);
    // The drop-down shows as much of the list as the control's height holds, and scrolls for the rest.
    ImGui::SetNextWindowSizeConstraints(ImVec2(0, 0), ImVec2(size.x, size.y));
    // EndCombo may be called only when BeginCombo returned true, so a closed list leaves here.
    if (!ImGui::BeginCombo("##list", preview.c_str())) return;
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        // ImGui derives ids from the label text; the pushed index keeps entries with equal labels
        // apart.
        ImGui::PushID(i);
        // A click only moves the selection; nothing is loaded until LOAD is pressed.
        if (ImGui::Selectable(host::cp932_to_utf8(list[static_cast<std::size_t>(i)]).c_str(), i == sel))
            Editor_Dialog.List_Sel = i;
        ImGui::PopID();
    }
    ImGui::EndCombo();
}

void Draw_Static(const std::string& text, ImVec2 pos, ImVec2 size)
{
    // The draw list takes screen coordinates, so the window's origin is added. The text is centred
    // in height: the 22-pixel box of "R" with a 14-pixel font leaves 4 pixels above it.
    const ImVec2 origin = ImGui::GetWindowPos();
    const float y = pos.y + (size.y - ImGui::GetFontSize()) / 2;
    ImGui::GetWindowDrawList()->AddText(ImVec2(origin.x + pos.x, origin.y + y), ImGui::GetColorU32(ImGuiCol_Text),
                                        text.c_str());
}

void Draw_Field(int id, ImVec2 pos, ImVec2 size)
{
    // InputText wants a writable buffer, so it gets a copy; the field is read-only and nothing is
    // copied back.
    char text[16];
    std::snprintf(text, sizeof text, "%s", Field_Text(id));
    // A frame is as high as the font plus twice this padding, so the padding makes it fill the
    // control: 24 pixels with a 14-pixel font gives 5, and 14 + 10 = 24.
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(2, (size.y - ImGui::GetFontSize()) / 2));
    ImGui::SetCursorPos(pos);
    ImGui::SetNextItemWidth(size.x);
    ImGui::InputText("##field", text, sizeof text, ImGuiInputTextFlags_ReadOnly);
    ImGui::PopStyleVar();
}

// 1 when the slider was moved this frame.
bool Draw_Track_Bar(int channel, ImVec2 pos, ImVec2 size)
{
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(2, (size.y - ImGui::GetFontSize()) / 2));
    ImGui::SetCursorPos(pos);
    ImGui::SetNextItemWidth(size.x);
    // ImGui writes the new position straight into Slider, but the material changes only when the
    // procedure gets Dlg_Hscroll. The empty format hides the number, and NoInput stops typing into
    // the bar.
    const bool moved = ImGui::SliderInt("##bar", &Editor_Dialog.Slider[channel], 0, 255, "",
                                        ImGuiSliderFlags_AlwaysClamp | ImGuiSliderFlags_NoInput);
    ImGui::PopStyleVar();
    return moved;
}

// ---- The window ----

// Lives on the pumping thread; made anew for every load (its serial names the load it shows).
std::unique_ptr<host::imgui_window> Dialog_Window;
// The serial the window was made for, or -1 for no window; real serials count upwards and so never
// match it.
int Window_Serial = -1;
std::atomic<bool> Frame_Asked{false};

void Dialog_Frame()
{
    // Cleared before the work starts, so a request made while this frame runs queues another one
    // and is not lost.
    Frame_Asked = false;
    int serial;
    {
        // Held just long enough to read the state; the window is made and destroyed without the
        // lock, so the scene need not wait for that.
        std::lock_guard guard(Palette_Lock);
        serial = Editor_Dialog.Open == 1 ? Editor_Dialog.Serial : -1;
    }
    if (serial != Window_Serial) {
        Dialog_Window.reset();
        // Stored before the window is made, so a failed creation is not tried again on every
        // frame.
        Window_Serial = serial;
        if (serial < 0) return;
        host::imgui_window::options opts;
        opts.caption = "";
        opts.client_width = Dlg_Width;
        opts.client_height = Dlg_Height;
        opts.font_pixels = Dlg_Font_Pixels;
        opts.beside = Dx_Device.Window ? Dx_Device.Window->native() : nullptr;
        opts.pumped = true;
        // A dialog that cannot be shown stays away until the next load; the preview goes on.
        Dialog_Window = host::imgui_window::create(opts);
        if (!Dialog_Window) return;
        ImGui::StyleColorsLight();
        ImGui::GetStyle().FrameBorderSize = 1.0f;
    }
    if (!Dialog_Window) return;
    bool closed = false;
    // The lock covers the drawing and the procedure calls inside it. The closed state is carried
    // out in a local because the window must not be destroyed while its own frame is running.
    Dialog_Window->frame([&closed](host::imgui_window&) {
        std::lock_guard guard(Palette_Lock);
        Palette_Dlg_Draw();
        closed = Editor_Dialog.Open == 0;
    });
    if (closed) {
        Dialog_Window.reset();
        Window_Serial = -1;
    }
}

} // namespace

host::dialog_answer (*Ask_Save)() = [] {
    return host::message_box("セーブします", "確認", host::dialog_buttons::yes_no);
};

int Palette_Dlg_Proc(int message, int id)
{
    switch (message) {
    case Dlg_Init: {
        // Material 0's Diffuse is what Create_Dialog has just chosen. The snapshots must be taken
        // before this message; with none, the sliders start at 0.
        const Rgba* first = Snapshot_Of(0, 0);
        for (int c = 0; c < 3; ++c) Editor_Dialog.Slider[c] = first ? Slider_Pos((*first)[static_cast<std::size_t>(c)]) : 0;
        return 1;
    }
    case Dlg_Hscroll: Sliders_To_Material(); return 1;
    case Dlg_Command: return Command(id);
    default: return 0;
    }
}

bool Palette_Dlg_Rect(int id, float* x, float* y, float* w, float* h)
{
    for (const Control& c : Controls) {
        // The static texts all share id 0, so 0 finds nothing. On false the outputs are not
        // written.
        if (c.Id != id || id == 0) continue;
        *x = static_cast<float>(c.X * Dlg_Unit);
        *y = static_cast<float>(c.Y * Dlg_Unit);
        *w = static_cast<float>(c.W * Dlg_Unit);
        *h = static_cast<float>(c.H * Dlg_Unit);
        return true;
    }
    return false;
}

void Palette_Dlg_Draw()
{
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::Begin("##palette", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoBringToFrontOnFocus);
    ImGui::PushAllowKeyboardFocus(false);
    int pressed = 0;
    bool scrolled = false;
    for (int i = 0; i < Control_Count; ++i) {
        const Control& c = Controls[i];
        const ImVec2 pos(static_cast<float>(c.X * Dlg_Unit), static_cast<float>(c.Y * Dlg_Unit));
        const ImVec2 size(static_cast<float>(c.W * Dlg_Unit), static_cast<float>(c.H * Dlg_Unit));
        ImGui::PushID(i);
        switch (c.Kind) {
        case Combo_List: Draw_List(pos, size); break;
        case Static_Text: Draw_Static(Label(i), pos, size); break;
        case Read_Only_Edit: Draw_Field(c.Id, pos, size); break;
        // The draw call must stand to the left of the "or": the other way round, one moved bar
        // would keep the bars after it from being drawn. The slider ids are consecutive, so the
        // difference is channel 0, 1 or 2.
        case Track_Bar: scrolled = Draw_Track_Bar(c.Id - Id_Slider_R, pos, size) || scrolled; break;
        case Push_Button:
            ImGui::SetCursorPos(pos);
            if (ImGui::Button(Label(i).c_str(), size)) pressed = c.Id;
            break;
        }
        ImGui::PopID();
    }
    ImGui::PopAllowKeyboardFocus();
    ImGui::End();
    ImGui::PopStyleVar(2);
    // What the controls did reaches the procedure after the whole panel was drawn from one state.
    if (scrolled) Palette_Dlg_Proc(Dlg_Hscroll, 0);
    // Sent after the slider move, so a reset pressed in the same frame has the last word.
    if (pressed) Palette_Dlg_Proc(Dlg_Command, pressed);
}

void Pump_Palette_Dialog()
{
    // At most one request is pending, so a slow window thread does not pile up frames. The scene
    // holds Palette_Lock here and Dialog_Frame takes it, so waiting for that frame to finish would
    // deadlock.
    if (!Frame_Asked.exchange(true)) host::call_on_pump(Dialog_Frame);
}

void Destroy_Palette_Dialog()
{
    Dialog_Window.reset();
    Window_Serial = -1;
    std::lock_guard guard(Palette_Lock);
    // A Dialog_Frame still queued at this point then reads serial -1 and makes no new window.
    Editor_Dialog.Open = 0;
}
