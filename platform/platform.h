// Platform services of the game: text and sprites, the chat and IME overlay, sound effects and
// music, the network match.
#pragma once

#include "host/font.h"
#include "host/sprite.h"
#include "shell/shell.h"

#include <cstdint>
#include <memory>

// ---- Fonts, text and sprites ----

// Fonts by pixel height: entries 1..49 are made at start-up, entry 0 stays empty.
constexpr int Font_Table_Size = 50;
extern std::unique_ptr<host::font> Font_Table[Font_Table_Size];

// What Draw_Sprite draws: a rectangle of the texture in a table entry (read at draw time), centred
// at (X, Y) of the 640 x 480 layout, scaled, turned by Angle (radians), tinted, with a blend mode 0..4.
struct Sprite_Params {
    const Texture_Handle* Texture_Slot;
    host::rect Source;
    float X, Y;
    float Scale_X, Scale_Y;
    float Angle;
    std::uint32_t Color;
    int Blend_Mode;
};

void Create_Font(int height);
void Release_Fonts();
// Size is the pixel height in layout units; x and y are screen pixels (layout position x Ui_Scale).
void Draw_Text(int size, const char* text, float x, float y, std::uint32_t colour);
void Draw_Sprite(Sprite_Params params);
