// The screen sheets: the status-display atlases, the utility sheets with name plates, digits and the
// single texels that overlays stretch, the title and continue pictures, the select cursors, the
// portraits and the move lists of the skill archive. Every rectangle the screens sample holds the
// picture they expect there.
#include "tools/packgen/pack_content.h"

#include "movedata/movedata.h"
#include "scenes/scenes.h"
#include "tools/packgen/packgen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace packgen {

colour character_colour(int c)
{
    // Hues spread by the golden angle, so neighbouring numbers differ clearly.
    const float h = std::fmod(float(c) * 137.508f, 360.0f) / 60.0f;
    const float x = 1 - std::fabs(std::fmod(h, 2.0f) - 1);
    float r = 0, g = 0, b = 0;
    switch (int(h)) {
    case 0: r = 1, g = x; break;
    case 1: r = x, g = 1; break;
    case 2: g = 1, b = x; break;
    case 3: g = x, b = 1; break;
    case 4: r = x, b = 1; break;
    default: r = 1, b = x; break;
    }
    return rgb(int(60 + 170 * r), int(60 + 170 * g), int(60 + 170 * b));
}

namespace {

std::string number(const char* format, int value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// ---- Name plates: 241 x 71 cells ----

void name_plate(canvas& sheet, int left, int top, int c)
{
    const colour tint = character_colour(c);
    sheet.gradient(left, top, left + 241, top + 71, scaled(tint, 0.45f), rgb(16, 16, 24));
    // The white rim also gives the sheet its white top-left texels, which the flash fills sample.
    sheet.frame(left, top, left + 241, top + 71, 2, White);
    sheet.fill(left + 4, top + 10, left + 14, top + 61, tint);
    sheet.shadowed_text(left + 24, top + 18, 4, Char_Display_Name[c], White, Black);
    sheet.text(left + 24, top + 50, 1, number("NO.%02d", c), rgb(220, 220, 220));
}

void plate_sheet(canvas& sheet, int first, int count, int per_column)
{
    for (int n = 0; n < count; ++n) name_plate(sheet, n / per_column * 241, n % per_column * 71, first + n);
}

// ---- "Gra\Utility.png" ----

// White: the order screen stretches it as its background and the chat bands tint it.
constexpr colour Order_Background = White;

canvas utility_sheet()
{
    canvas sheet(512, 512, Clear);
    plate_sheet(sheet, 0, 8, 4);
    // The flash fills stretch texel (0, 0) over the screen; a filter that wraps reads the far corners too.
    sheet.fill(504, 0, 512, 8, White);
    sheet.fill(0, 504, 8, 512, White);

    // The combo label beside the digits: (0, 313)-(100, 375).
    sheet.shadowed_text(6, 318, 5, "HIT", rgb(255, 230, 90), rgb(120, 40, 0));
    sheet.text(10, 362, 2, "COMBO", White);

    // The input arrow (107, 338)-(127, 369), pointing down unrotated.
    sheet.fill(113, 340, 121, 356, White);
    sheet.triangle(107, 355, 127, 355, 117, 368, White);

    // Single texels stretched over the screen: black for fades and darkening, white for brightening,
    // the time stop and the tinted result band.
    sheet.fill(296, 344, 313, 359, Black);
    sheet.fill(313, 344, 330, 359, White);

    // The digit strip: cells 32 x 45 from (0, 388).
    for (int d = 0; d < 10; ++d) {
        const std::string s(1, char('0' + d));
        const int x = 32 * d + (32 - canvas::text_width(s, 5)) / 2, y = 388 + (45 - canvas::text_height(5)) / 2;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) sheet.text(x + dx, y + dy, 5, s, rgb(90, 20, 0));
        sheet.text(x, y, 5, s, rgb(255, 220, 60));
    }

    // The versus emblem (379, 355)-(511, 511), clear around its ring so that it lies over the team
    // plates it overlaps, with the order screen's background at texel (500, 500), a block wide so
    // that a filtered read stays on it.
    sheet.fill(496, 496, 505, 505, Order_Background);
    sheet.fill(511, 511, 512, 512, White);
    sheet.ring(445, 433, 52, 62, rgb(255, 200, 60));
    sheet.shadowed_text(445 - canvas::text_width("VS", 6) / 2, 433 - 21, 6, "VS", rgb(255, 90, 60), Black);
    return sheet;
}

// ---- "Gra\Data_1.png": bars, marks and frames of the status display ----

canvas status_atlas()
{
    canvas sheet(512, 512, Clear);
    // Top frame (0, 0)-(320, 65); the life bar runs over it at y 20 to 40 from x 31 to 294.
    sheet.fill(20, 12, 304, 48, rgb(30, 30, 50));
    sheet.frame(20, 12, 304, 48, 3, rgb(200, 200, 220));
    sheet.fill(28, 18, 298, 42, rgb(10, 10, 16));
    sheet.triangle(304, 12, 318, 30, 304, 48, rgb(200, 200, 220));

    // Life bar strip (54, 97)-(55, 117): white, brighter at the top, in a block so filtering stays white.
    for (int y = 92; y < 122; ++y) {
        const float t = float(std::clamp(y, 97, 116) - 97) / 19;
        sheet.fill(40, y, 72, y + 1, mix(White, rgb(200, 200, 200), t));
    }

    // Gauge frame (53, 144)-(293, 162) and the gauge (57, 174)-(289, 184) that fits 4 inside it.
    sheet.fill(53, 144, 293, 162, rgb(20, 20, 30));
    sheet.frame(53, 144, 293, 162, 2, rgb(200, 200, 220));
    for (int y = 172; y < 186; ++y) sheet.fill(55, y, 291, y + 1, mix(White, rgb(190, 190, 190), float(std::clamp(y, 174, 183) - 174) / 9));
    for (int x = 57 + 58; x < 289; x += 58) sheet.fill(x, 174, x + 1, 184, rgb(150, 150, 150));

    // "FULL" label (113, 201)-(152, 210).
    sheet.fill(113, 201, 152, 210, rgb(120, 20, 0));
    sheet.centred_text(113, 201, 152, 210, 1, "FULL", rgb(255, 240, 80));

    // Round marks: empty (0, 221)-(67, 239) and won (0, 247)-(63, 257), both at the cell's left.
    sheet.ring(8, 230, 6, 8.5f, rgb(230, 230, 230));
    sheet.disc(8, 230, 6, rgb(40, 40, 40));
    sheet.disc(8, 252, 5, rgb(255, 200, 40));

    // Stock slot (18, 283)-(49, 304) and stock (54, 283)-(85, 304); the stock is tinted by the display.
    sheet.frame(18, 283, 49, 304, 2, rgb(180, 180, 190));
    sheet.fill(20, 285, 47, 302, rgb(20, 20, 30));
    sheet.triangle(69.5f, 285, 56, 293.5f, 83, 293.5f, White);
    sheet.triangle(56, 293.5f, 83, 293.5f, 69.5f, 302, White);
    return sheet;
}

// ---- "Gra\Data_2.png": banners and round numerals, drawn screen-like (black adds nothing) ----

void big_text(canvas& sheet, int x0, int y0, int x1, int y1, int scale, const char* s, colour face, colour rim)
{
    const int x = x0 + (x1 - x0 - canvas::text_width(s, scale)) / 2, y = y0 + (y1 - y0 - canvas::text_height(scale)) / 2;
    for (int dy = -3; dy <= 3; dy += 3)
        for (int dx = -3; dx <= 3; dx += 3) sheet.text(x + dx, y + dy, scale, s, rim);
    sheet.text(x, y, scale, s, face);
}

canvas banner_atlas()
{
    canvas sheet(512, 512);
    big_text(sheet, 15, 0, 270, 141, 12, "KO", rgb(255, 60, 40), rgb(120, 0, 0));
    const int cells[5][4] = {{300, 0, 360, 160}, {370, 0, 434, 160}, {440, 0, 505, 160}, {427, 182, 508, 335}, {427, 359, 508, 506}};
    for (int n = 0; n < 5; ++n) {
        const char digit[2] = {char('1' + n), 0};
        big_text(sheet, cells[n][0], cells[n][1], cells[n][2], cells[n][3], 10, digit, rgb(255, 230, 120), rgb(150, 80, 0));
    }
    big_text(sheet, 0, 190, 380, 350, 10, "FIGHT!", rgb(255, 250, 230), rgb(200, 60, 0));
    big_text(sheet, 0, 357, 395, 512, 12, "ROUND", rgb(230, 240, 255), rgb(30, 60, 160));
    return sheet;
}

// ---- Title and continue ----

canvas title_picture()
{
    // The picture fills the 640 x 480 screen: a layout point (x, y) is texel (0.8 x, 1.0667 y).
    canvas sheet(512, 512);
    sheet.gradient(0, 0, 512, 512, rgb(20, 10, 60), rgb(120, 30, 40));
    for (int i = 0; i < 12; ++i) sheet.line(0, float(300 + 18 * i), 512, float(260 + 22 * i), 1, rgb(200, 90, 60));
    big_text(sheet, 0, 40, 512, 150, 11, "ZORTEKA", rgb(255, 220, 80), rgb(140, 30, 0));
    sheet.centred_text(0, 150, 512, 170, 2, "A 3D FIGHTING GAME", rgb(230, 230, 255));
    // The menu: one item per cursor row, 75 world units apart, right-aligned before the cursor.
    const char* items[6] = {"ARCADE", "TEAM ARCADE", "VERSUS", "TEAM VERSUS", "TRAINING", "OPTION"};
    const int cursor_x[6] = {240, 350, 130, 220, 200, 180};
    const int cursor_y[6] = {67, -8, -83, -158, -233, -308};
    for (int i = 0; i < 6; ++i) {
        const float lx = 320 + 0.6f * float(cursor_x[i]) - 24, ly = 240 - 0.6f * float(cursor_y[i]);
        const int w = canvas::text_width(items[i], 3);
        const int x = int(lx * 0.8f) - w, y = int(ly * 512 / 480) - 10;
        sheet.shadowed_text(x, y, 3, items[i], White, Black);
    }
    return sheet;
}

canvas continue_sheet()
{
    canvas sheet(256, 256);
    big_text(sheet, 0, 0, 256, 70, 4, "CONTINUE?", rgb(255, 230, 120), rgb(140, 40, 0));
    big_text(sheet, 0, 80, 100, 120, 4, "YES", White, rgb(40, 80, 160));
    big_text(sheet, 0, 130, 100, 170, 4, "NO", White, rgb(40, 80, 160));
    sheet.triangle(142, 104, 170, 118, 142, 132, rgb(255, 200, 40));
    big_text(sheet, 0, 189, 256, 256, 4, "GAME OVER", rgb(255, 80, 60), rgb(90, 0, 0));
    return sheet;
}

// ---- Select cursors: drawn on the grid plate, darkening then adding ----

canvas cursor_frame(colour c, const char* label)
{
    canvas sheet(128, 128);
    sheet.frame(0, 0, 128, 128, 12, c);
    sheet.fill(0, 0, 44, 24, c);
    sheet.text(4, 4, 3, label, c == White ? White : Black);
    return sheet;
}

// ---- Portraits and move lists ----

canvas portrait(int c)
{
    const colour tint = character_colour(c);
    canvas img(256, 256);
    img.gradient(0, 0, 256, 256, scaled(tint, 0.35f), scaled(tint, 0.9f));
    for (int r = 0; r < 6; ++r) img.ring(128, 110, float(40 + 30 * r), float(42 + 30 * r), scaled(tint, 1.2f));
    // A head and shoulders in the character's colour, darker, with a number on the chest.
    const colour body = scaled(tint, 0.3f);
    img.triangle(40, 256, 216, 256, 128, 120, body);
    img.fill(60, 190, 196, 256, body);
    img.disc(128, 96, 42, body);
    img.disc(113, 90, 5, White);
    img.disc(143, 90, 5, White);
    img.centred_text(60, 200, 196, 240, 4, number("%02d", c), tint);
    img.shadowed_text(8, 8, 3, Char_Display_Name[c], White, Black);
    img.frame(0, 0, 256, 256, 3, White);
    return img;
}

const char* command_text(int code)
{
    switch (code) {
    case 1: return "641236";
    case 3: return "632146";
    case 5: return "41236";
    case 6: return "63214";
    case 7: return "623";
    case 9: return "[2]8";
    case 11: return "[4]6";
    case 13: return "236";
    case 14: return "214";
    case 15: return "3";
    case 16: return "6";
    default: return nullptr;
    }
}

// One character's move list in a 512 x 256 half, bright on black (the panel adds it to the screen).
void move_list(canvas& sheet, int top, int c, const char* heading)
{
    const colour tint = character_colour(c);
    sheet.fill(0, top, 512, top + 32, scaled(tint, 0.5f));
    sheet.text(10, top + 8, 3, number("%02d ", c) + Char_Display_Name[c] + heading, White);
    int line = 0;
    for (int action = SP_1; action <= O_D_8 && line < 20; ++action) {
        if (action == BURST) continue;
        const Attack_Data_Record& a = Attack_Data[c][action - Attack_Row_Base];
        const char* command = command_text(a.Command);
        if (!command) continue;
        const bool gauge = action >= O_D_1;
        const std::string name = gauge ? number("GAUGE %d", action - O_D_1 + 1) : number("SPECIAL %d", action - SP_1 + 1);
        const std::string keys = std::string(command) + "+" + char('A' + std::clamp(a.Button, 0, 3));
        const int x = 12 + (line / 10) * 250, y = top + 42 + (line % 10) * 21;
        sheet.text(x, y, 2, name, gauge ? rgb(255, 200, 80) : rgb(200, 220, 255));
        sheet.text(x + 136, y, 2, keys, White);
        ++line;
    }
    if (line == 0) sheet.text(12, top + 42, 2, "NO SPECIAL MOVES", rgb(160, 160, 160));
}

} // namespace

void write_sheets()
{
    write_image("Gra\\Utility.png", utility_sheet());
    {
        canvas sheet(512, 512, Clear);
        plate_sheet(sheet, 8, 14, 7);
        write_image("Gra\\Utility_2.png", sheet);
    }
    {
        canvas sheet(512, 512, Clear);
        plate_sheet(sheet, 22, 14, 7);
        write_image("Gra\\Utility_4.png", sheet);
    }
    {
        canvas sheet(512, 512, Clear);
        plate_sheet(sheet, 36, 9, 7);
        write_image("Gra\\Utility_5.png", sheet);
    }
    {   // A spare sheet: a white and a black block and a frame.
        canvas sheet(256, 256, Clear);
        sheet.fill(0, 0, 128, 128, White);
        sheet.fill(128, 0, 256, 128, Black);
        sheet.frame(0, 128, 256, 256, 4, White);
        write_image("Gra\\Utility_3.png", sheet);
    }
    write_image("Gra\\Data_1.png", status_atlas());
    write_image("Gra\\Data_2.png", banner_atlas());
    write_image("Gra\\title.png", title_picture());
    write_image("Gra\\Continue.png", continue_sheet());
    write_image("Gra\\WHITE.png", canvas(8, 8, White));
    {   // The momentum marker: a white orb, drawn additively.
        canvas orb(128, 128);
        orb.glow(64, 64, 64, rgb(180, 200, 255), 1.5f);
        orb.disc(64, 64, 30, White);
        write_image("Gra\\maru3.jpg", orb);
    }
    write_image("Gra\\Masu.PNG", cursor_frame(rgb(255, 70, 50), "1P"));
    write_image("Gra\\Masu_2.PNG", cursor_frame(rgb(60, 120, 255), "2P"));
    write_image("Gra\\Masu_B.PNG", cursor_frame(White, ""));
    write_image("Gra\\Masu_B_2.PNG", cursor_frame(White, ""));
    {   // Character 27's second form: its move list and its mark.
        canvas sheet(512, 512);
        move_list(sheet, 0, 27, " II");
        write_image("Gra\\S_27_A.PNG", sheet);
        canvas mark(128, 128);
        mark.ring(64, 64, 40, 56, character_colour(27));
        mark.centred_text(0, 0, 128, 128, 4, "II", White);
        write_image("Gra\\C_27_m.PNG", mark);
    }
    {   // The palette editor's notice.
        canvas notice(256, 64, rgb(120, 20, 20));
        notice.frame(0, 0, 256, 64, 3, rgb(255, 220, 60));
        notice.centred_text(0, 4, 256, 30, 3, "CAUTION", rgb(255, 220, 60));
        notice.centred_text(0, 34, 256, 60, 1, "SAVE WRITES CHAR.PCF OF THIS COLOUR", White);
        write_image("Gra\\Tyuui.PNG", notice);
    }
}

void write_portraits()
{
    for (int c = 0; c < 45; ++c) write_image(number("Gra\\C_%d.png", c), portrait(c));
}

void write_skill_images()
{
    // 23 records "length, separator, image, trailer"; image e holds characters 2e (upper half) and
    // 2e + 1 (lower half).
    Init_Attack_Data();
    std::string archive;
    for (int e = 0; e < 23; ++e) {
        canvas sheet(512, 512);
        move_list(sheet, 0, 2 * e, "");
        if (2 * e + 1 < 45) move_list(sheet, 256, 2 * e + 1, "");
        const std::string png = encode_png(sheet);
        archive += std::to_string(png.size()) + "\n" + png + "\n";
    }
    write_stored("Gra\\Skill.dat", nullptr, archive, Skill_Keys);
}

} // namespace packgen
