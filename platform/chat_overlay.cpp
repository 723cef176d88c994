// The chat and input-method overlay of a network match. The input method's own windows stay hidden,
// so the game draws what the player needs: the delay notice, both chat lines, the input method's
// state, the composition with its attributes and cursor, and the candidates around the selection.
#include "platform/platform.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

namespace {

constexpr std::size_t Composition_Max = 1000; // bytes of composition and of attributes per frame

// Written by the window thread, read by whichever thread draws the frames.
std::mutex Ime_Mutex;
Ime_View Ime_Current;

Ime_View Take_Ime_View()
{
    std::lock_guard lock(Ime_Mutex);
    return Ime_Current;
}

void Draw_At(int size, const char* text, float x, float y, std::uint32_t colour)
{
    Draw_Text(size, text, x * Ui_Scale, y * Ui_Scale, colour);
}

std::uint32_t Attribute_Colour(unsigned char attribute, bool* drawn)
{
    *drawn = true;
    switch (attribute) {
    case 0: return 0xFFFFFFFF; // input
    case 1: return 0xFFFFFF00; // target, converted
    case 2: return 0xFF00FFFF; // converted
    case 3: return 0xFF00F500; // target, not converted
    case 4: return 0xFFFF0000; // input error
    default: *drawn = false; return 0;
    }
}

void Draw_Composition(const Ime_View& ime)
{
    const std::size_t length = std::min(ime.Composition.size(), Composition_Max);
    // An odd last byte is no whole character and is not drawn.
    for (std::size_t i = 0; i < length / 2; ++i) {
        const char character[3] = {ime.Composition[2 * i], ime.Composition[2 * i + 1], '\0'};
        const unsigned char attribute =
            2 * i < std::min(ime.Attributes.size(), Composition_Max) ? static_cast<unsigned char>(ime.Attributes[2 * i]) : 0;
        bool drawn = false;
        const std::uint32_t colour = Attribute_Colour(attribute, &drawn);
        if (drawn) Draw_At(16, character, 20.0f * static_cast<float>(i), 460, colour);
    }
    // The mark stands under the character just before the cursor.
    if (ime.Cursor > 0) Draw_At(16, "＿", 20.0f * static_cast<float>(ime.Cursor / 2) - 20, 461, 0xFFFFFFFF);
}

void Draw_Candidate(const Ime_View& ime, std::uint32_t index, std::uint32_t y)
{
    const std::string& text = ime.Candidates[index];
    std::vector<char> line(text.size() + 32);
    std::snprintf(line.data(), line.size(), "%2u:%s\r\n", index, text.c_str());
    // The ring's offsets are unsigned and wrap; as a screen position the wrapped value is negative.
    Draw_At(16, line.data(), 2, static_cast<float>(static_cast<std::int32_t>(y)),
            index == ime.Selection ? 0xFF00FFFF : 0xFFFFFFFF);
}

// At most 11 lines from y = 230 to 410, the selection at 320, the list taken as a ring around it.
void Draw_Candidates(const Ime_View& ime)
{
    const auto count = static_cast<std::uint32_t>(ime.Candidates.size());
    const std::uint32_t sel = ime.Selection;
    if (count == 0) return;
    for (std::uint32_t i = 0; i < count; ++i)
        if (i <= sel + 5 && (sel < 5 || i >= sel - 5)) Draw_Candidate(ime, i, 320 + 18 * (i - sel));
    if (sel < 5 && count - 1 > sel + count - 6)
        for (std::uint32_t i = count - 1; i > sel + count - 6; --i) Draw_Candidate(ime, i, 320 + 18 * (i - sel - count));
    if (sel > count - 6)
        for (std::uint32_t j = 0; j < sel - count + 6 && j < count; ++j)
            Draw_Candidate(ime, j, 320 + 18 * (count + j - sel));
}

} // namespace

void Set_Ime_View(const Ime_View& view)
{
    std::lock_guard lock(Ime_Mutex);
    Ime_Current = view;
}

void Set_Ime_View(const host::ime_state& state)
{
    Ime_View view;
    view.Open = state.open;
    view.Composition = state.composition;
    view.Attributes = state.attributes;
    view.Cursor = state.cursor;
    Set_Ime_View(view);
}

void Draw_Chat_Ime()
{
    if (Delay_Show_Frames > 0) {
        --Delay_Show_Frames;
        static const int Key_Frames_Per_Second[5] = {0, 60, 30, 20, 15};
        char text[64];
        std::snprintf(text, sizeof text, "ディレイ:%d KeyFrame", Key_Frames_Per_Second[std::clamp(Net_Delay, 1, 4)]);
        Draw_At(20, text, 200, 100, 0xFFFF0000);
    }
    if (Chat_Show_Frames > 0) {
        --Chat_Show_Frames;
        Draw_At(16, Chat_Line, 0, 23, 0xFFFFFF00);
    }
    if (Peer_Chat_Frames > 0) {
        --Peer_Chat_Frames;
        Draw_At(16, Peer_Chat_Line, 0, 3, 0xFF00FFFF);
    }

    const Ime_View ime = Take_Ime_View();
    if (ime.Open) {
        Draw_At(12, "IME ON", 0, 440, 0xFFFFFFFF);
        Draw_Composition(ime);
        Draw_Candidates(ime);
    } else {
        Draw_At(12, "IME OFF", 0, 440, 0xFFFFFFFF);
    }
}
