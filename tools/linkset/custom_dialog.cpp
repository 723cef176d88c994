// The dialog "カスタムダイアログ", laid out as its resource: positions and sizes in dialog units.
#include "tools/linkset/linkset.h"

#include "host/text.h"

#include <imgui.h>

#include <array>
#include <cstring>
#include <string>

namespace {

// Default_Button is drawn and pressed like Push_Button and only gains an extra outline.
enum Control_Kind { Default_Button, Push_Button, Check_Box, Static_Text, Edit_Box, Combo_List };

struct Control {
    int Id; // 0 for the static texts
    Control_Kind Kind;
    const char* Text; // CP932
    // Dialog units, relative to the window's top left corner; multiplied by Dlg_Unit before use.
    int X, Y, W, H;
};

// A row's index also selects its label in Label and its ImGui id in Custom_Dlg_Proc, and the rows
// are drawn in this order.
constexpr Control Controls[] = {
    {Id_Save_Exit, Default_Button, "セーブして終了", 142, 208, 65, 25},
    {Id_Exit, Push_Button, "セーブしないで終了", 219, 210, 63, 23},
    {Id_Net_Match, Check_Box, "ネット対戦する", 7, 7, 82, 28},
    {Id_Server, Check_Box, "サーバーとして起動", 7, 28, 82, 28},
    {Id_Unused, Check_Box, "未使用", 7, 50, 82, 28},
    {0, Static_Text, "ＩＰアドレス", 126, 9, 62, 20},
    {0, Static_Text, "例：127.0.0.1", 199, 9, 79, 20},
    {Id_Ip, Edit_Box, "", 135, 41, 104, 21},
    {0, Static_Text, "開放ポート", 126, 73, 62, 20},
    {0, Static_Text, "例：10000", 210, 72, 62, 20},
    {Id_Port, Edit_Box, "", 134, 104, 42, 21},
    {0, Static_Text, "プレイヤー名", 5, 78, 62, 20},
    {Id_Name, Edit_Box, "", 5, 106, 83, 16},
    {0, Static_Text, "KeyFrame", 8, 148, 44, 20},
    {Id_Key_Frame, Combo_List, "", 7, 179, 69, 55},
};
constexpr int Control_Count = sizeof Controls / sizeof Controls[0];

// The position chosen here is the number kept in Key_Frame, so reordering the entries changes what
// a saved number selects. The combo call repeats the count, 4.
const char* const Key_Frame_Items[] = {"60KeyFrame", "30KeyFrame", "20KeyFrame", "15KeyFrame"};

// ImGui takes UTF-8: the labels converted once.
const std::string& Label(int index)
{
    // Built on the first call and kept until the program ends, so the returned references stay
    // valid between frames.
    static const auto labels = [] {
        std::array<std::string, Control_Count> all;
        for (int i = 0; i < Control_Count; ++i) all[static_cast<std::size_t>(i)] = host::cp932_to_utf8(Controls[i].Text);
        return all;
    }();
    return labels[static_cast<std::size_t>(index)];
}

void Set_Edit(char (&edit)[Edit_Size], const char* cp932)
{
    const std::string utf8 = host::cp932_to_utf8(cp932);
    // One byte is kept for the terminator. The cut counts bytes, not characters, but Edit_Size
    // leaves three UTF-8 bytes for each CP932 byte the file can hold, so a text of legal length is
    // never cut.
    const std::size_t length = utf8.size() < Edit_Size - 1 ? utf8.size() : Edit_Size - 1;
    std::memcpy(edit, utf8.data(), length);
    edit[length] = '\0';
}

// An id other than Id_Ip and Id_Port falls through to Name, so a new edit box needs its own branch
// here or it would share that buffer.
char* Edit_Of(Custom_Dlg* dlg, int id)
{
    return id == Id_Ip ? dlg->Ip : id == Id_Port ? dlg->Port : dlg->Name;
}

// As with Edit_Of, the last field takes every id not tested for.
bool* Check_Of(Custom_Dlg* dlg, int id)
{
    return id == Id_Net_Match ? &dlg->Net_Match : id == Id_Server ? &dlg->Server : &dlg->Unused;
}

// Serves both events the edit fields ask for: the filter sees one character before it is inserted,
// and a nonzero return discards it; the edit event comes after the buffer has changed and enforces
// the length.
int Edit_Callback(ImGuiInputTextCallbackData* data)
{
    if (data->EventFlag == ImGuiInputTextFlags_CallbackCharFilter) {
        const char32_t c = Edit_Char(data->EventChar);
        data->EventChar = static_cast<ImWchar>(c);
        return c == 0;
    }
    // The file holds 255 bytes of a text: what was just typed or pasted before the cursor is taken back
    // until the text fits.
    while (data->CursorPos > 0 &&
           host::utf8_to_cp932(std::string_view(data->Buf, static_cast<std::size_t>(data->BufTextLen))).size() >
               static_cast<std::size_t>(Net_Text_Size - 1)) {
        // Steps back over UTF-8 continuation bytes so that a whole character goes. With the cursor
        // at 9 behind a three-byte kana, start moves from 8 to 6 and three bytes are deleted.
        // DeleteChars also moves the cursor back, which lets the loop advance.
        int start = data->CursorPos - 1;
        while (start > 0 && (static_cast<unsigned char>(data->Buf[start]) & 0xC0) == 0x80) --start;
        data->DeleteChars(start, data->CursorPos - start);
    }
    return 0;
}

// A bordered static text, centred both ways.
void Draw_Static(const std::string& text, ImVec2 pos, ImVec2 size)
{
    ImDrawList* draw = ImGui::GetWindowDrawList();
    // Draw lists take screen coordinates, while pos is relative to the window.
    const ImVec2 origin = ImGui::GetWindowPos();
    const ImVec2 min(origin.x + pos.x, origin.y + pos.y), max(min.x + size.x, min.y + size.y);
    draw->AddRect(min, max, ImGui::GetColorU32(ImGuiCol_Border));
    const ImVec2 extent = ImGui::CalcTextSize(text.c_str());
    // A text wider than its box gets a negative offset and sticks out equally on both sides; the
    // clip keeps it within the border.
    draw->PushClipRect(min, max, true);
    draw->AddText(ImVec2(min.x + (size.x - extent.x) / 2, min.y + (size.y - extent.y) / 2),
                  ImGui::GetColorU32(ImGuiCol_Text), text.c_str());
    draw->PopClipRect();
}

} // namespace

char32_t Edit_Char(char32_t c)
{
    // Every lower-case letter CP932 holds: Latin (also full width), Greek and Cyrillic.
    if ((c >= U'a' && c <= U'z') || (c >= 0xFF41 && c <= 0xFF5A) || (c >= 0x03B1 && c <= 0x03C9 && c != 0x03C2) ||
        (c >= 0x0430 && c <= 0x044F))
        c -= 0x20;
    else if (c == 0x0451)
        c = 0x0401;
    // Tested after the case change, so it is the capital that must exist in CP932. Final sigma,
    // 0x03C2, is left out above because 0x03A2 is no letter.
    bool ok = false;
    host::utf32_to_cp932(std::u32string_view(&c, 1), &ok);
    return ok ? c : 0;
}

// Fills every field of the dialog, which has no default values, so it must run before the first
// Custom_Dlg_Proc. A flag shows as ticked only when it is exactly 1.
void Custom_Dlg_Init(Custom_Dlg* dlg)
{
    dlg->Unused = Net_Custom.Unused_Flag == 1;
    dlg->Server = Net_Custom.Server == 1;
    dlg->Key_Frame = Net_Custom.Key_Frame;
    Set_Edit(dlg->Ip, Net_Custom.Ip_Text);
    Set_Edit(dlg->Port, Net_Custom.Udp_Port_Text);
    Set_Edit(dlg->Name, Net_Custom.Name);
    dlg->Net_Match = Net_Custom.Net_Match == 1;
}

bool Custom_Dlg_Rect(int id, float* x, float* y, float* w, float* h)
{
    for (const Control& c : Controls) {
        // The static texts share id 0, so it names no single control. On failure the outputs stay
        // untouched. Id_Save_Exit gives 284, 416, 130, 50.
        if (c.Id != id || id == 0) continue;
        *x = static_cast<float>(c.X * Dlg_Unit);
        *y = static_cast<float>(c.Y * Dlg_Unit);
        *w = static_cast<float>(c.W * Dlg_Unit);
        *h = static_cast<float>(c.H * Dlg_Unit);
        return true;
    }
    return false;
}

int Custom_Dlg_Proc(Custom_Dlg* dlg)
{
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    // Without padding or border, the table's positions match the pixels Custom_Dlg_Rect reports.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::Begin("##custom", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoBringToFrontOnFocus);
    // The dialog has no keyboard interface: Tab stays in the field being edited.
    ImGui::PushAllowKeyboardFocus(false);
    int pressed = 0;
    for (int i = 0; i < Control_Count; ++i) {
        const Control& c = Controls[i];
        const ImVec2 pos(static_cast<float>(c.X * Dlg_Unit), static_cast<float>(c.Y * Dlg_Unit));
        const ImVec2 size(static_cast<float>(c.W * Dlg_Unit), static_cast<float>(c.H * Dlg_Unit));
        // The edit boxes all use the label "##edit"; the index keeps their ImGui ids apart.
        ImGui::PushID(i);
        switch (c.Kind) {
        case Static_Text:
            Draw_Static(Label(i), pos, size);
            break;
        case Check_Box:
            // A check box is only one frame high, so it is centred in its taller rectangle.
            ImGui::SetCursorPos(ImVec2(pos.x, pos.y + (size.y - ImGui::GetFrameHeight()) / 2));
            ImGui::Checkbox(Label(i).c_str(), Check_Of(dlg, c.Id));
            break;
        case Edit_Box:
            // The field fills its rectangle: the frame padding makes up the height.
            ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(4, (size.y - ImGui::GetFontSize()) / 2));
            ImGui::SetCursorPos(pos);
            ImGui::SetNextItemWidth(size.x);
            ImGui::InputText("##edit", Edit_Of(dlg, c.Id), Edit_Size,
                             ImGuiInputTextFlags_CallbackCharFilter | ImGuiInputTextFlags_CallbackEdit, Edit_Callback);
            ImGui::PopStyleVar();
            break;
        case Combo_List:
            ImGui::SetCursorPos(pos);
            ImGui::SetNextItemWidth(size.x);
            ImGui::Combo("##list", &dlg->Key_Frame, Key_Frame_Items, 4);
            break;
        case Default_Button:
        case Push_Button: {
            ImGui::SetCursorPos(pos);
            if (ImGui::Button(Label(i).c_str(), size)) pressed = c.Id;
            if (c.Kind == Default_Button) {
                // These calls describe the last item submitted, so they must directly follow the
                // button.
                const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
                ImGui::GetWindowDrawList()->AddRect(min, max, ImGui::GetColorU32(ImGuiCol_Text), 0, 0, 2.0f);
            }
            break;
        }
        }
        ImGui::PopID();
    }
    ImGui::PopAllowKeyboardFocus();
    ImGui::End();
    ImGui::PopStyleVar(2);
    return pressed;
}
