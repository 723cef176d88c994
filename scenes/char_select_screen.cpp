// Scene 5, the character select screen: a colour-cycling background with a turning, scrolling
// backdrop, the grid of portraits with both players' cursors, each row's pick sliding in and backing
// away, the team picks so far, the name plates, and the capture of the last frame for the order screen.
#include "scenes/scenes.h"

#include "content/content.h"
#include "host/image.h"
#include "match/match.h"
#include "platform/platform.h"
#include "shell/device.h"
#include "shell/frame_flags.h"
#include "shell/settings.h"

#include <cmath>
#include <cstdio>
#include <numbers>

// Runs one frame of the scene per call of Scene_Char_Select: input first, then the movement of
// each row's pick, then the drawing, then the hand-over if both sides are done. The rows'
// Scene_Values carry the motion: Slide_Pick changes position and spin, and the pick and name plate
// drawing read them in the same frame. The background counters below advance only when a frame is
// drawn. Without a device, input, movement and hand-over still run. On the last frame the order is
// fixed: capture, present, hand over.
int Back_Phase, Back_Level;
float Back_Turn, Back_Scroll;
// A divisor, not a speed: the spin step is 20 degrees over this value, so 1 turns fastest and 16
// gives 1.25 degrees a frame.
float Spin_Speed[2];

using rs = host::gfx::render_state;

namespace {

constexpr int Plate_Mesh = 4;
constexpr int Plate_Texture = 19;
constexpr int Backdrop_Texture = 73;
constexpr int Cursor_Back_Texture[2] = {40, 41};
constexpr int Cursor_Texture[2] = {38, 39};
// The plane z = 0 of the grid, seen from this far in front, as the title screen stands back from its
// cursor: the grid's nine rows fit the screen's height.
constexpr float Eye_Back = 1300;

// The layout's x grows toward the screen's left (row 0's pick and the grid's first column on the left,
// beside row 0's name plate); this view's x grows toward the right, so every layout x is mirrored.
float Screen_X(float x) { return -x; }

// A cell's index is its character number, so hidden characters leave a gap instead of moving the
// later ones up.
struct Grid {
    int Columns;
    int Cells;
    float Scale, Step_X, Step_Y;
};

Grid Current_Grid()
{
    return Show_All == 1 ? Grid{5, 45, 0.4f, 88, 96} : Grid{4, 28, 0.5f, 110, 120};
}

// A number outside the tables counts as hidden; the range tests must come before the table read.
bool Hidden(int c) { return c < 0 || c >= Char_Count || Char_Hidden[c] == 1; }

host::gfx::texture* Portrait(int c)
{
    return c >= 0 && c < Char_Count ? Portrait_Table[c].get() : nullptr;
}

// Six phases in three pairs, blue, red, green: an even phase raises the level to 100, the odd one
// after it lowers it to 0. Each phase lasts 101 frames, because the step past the limit is clamped
// and only then moves the phase on; the full cycle takes 606.
void Cycle_Background()
{
    const std::uint32_t level = static_cast<std::uint32_t>(Back_Level) & 0xFF;
    std::uint32_t colour = 0xFF000000;
    if (Back_Phase <= 1)
        colour |= level;
    else if (Back_Phase <= 3)
        colour |= level << 16;
    else
        colour |= level << 8;
    namespace clear_flag = host::gfx::clear_flag;
    std::uint32_t flags = clear_flag::target;
    // Low_Spec 1 clears the colour alone; the stencil is added only together with the depth
    // buffer.
    if (Low_Spec != 1) flags |= clear_flag::zbuffer | (Stencil_Flag == 1 ? clear_flag::stencil : 0u);
    Dx_Device.Device->clear(flags, colour, 1.0f, 0);

    if (Back_Phase % 2 == 0) {
        if (++Back_Level > 100) {
            Back_Level = 100;
            ++Back_Phase;
        }
    } else if (--Back_Level < 0) {
        Back_Level = 0;
        Back_Phase = Back_Phase >= 5 ? 0 : Back_Phase + 1;
    }
}

// A floor and a ceiling of the backdrop picture, turned about the view axis, scrolling toward the eye.
void Draw_Backdrop()
{
    host::gfx::device& d = *Dx_Device.Device;
    // Half a degree a frame makes a full turn in 720 frames, and the scroll below repeats after
    // about 200. Both wrap by subtraction, which keeps any remainder.
    Back_Turn += 0.5f;
    if (Back_Turn >= 360) Back_Turn -= 360;
    Back_Scroll += 0.005f;
    if (Back_Scroll >= 1) Back_Scroll -= 1;
    const float turn = Back_Turn * std::numbers::pi_v<float> / 180;
    d.set_transform(host::gfx::transform_kind::world, host::rotation_z(turn));
    // Both planes have the same winding but are seen from opposite sides, so culling would drop
    // one of them.
    d.set_render_state(rs::cull_mode, host::gfx::cull::none);
    d.set_render_state(rs::lighting, 0);
    d.set_render_state(rs::alpha_blend_enable, 1);
    // Each texel weighs itself by its own colour: black leaves the cleared background showing,
    // white covers it.
    d.set_render_state(rs::src_blend, host::gfx::blend::src_color);
    d.set_render_state(rs::dest_blend, host::gfx::blend::inv_src_color);
    d.set_texture(0, Tex_Table[Backdrop_Texture].get());
    d.set_fvf(Color_Vertex_Fvf);
    for (float y : {-1000.0f, 1000.0f}) {
        Color_Vertex v[4];
        Set_Vertex_Color(v[0], -15000, y, 0, 0xFFFFFFFF, 0, Back_Scroll + 1);
        Set_Vertex_Color(v[1], 15000, y, 0, 0xFFFFFFFF, 1, Back_Scroll + 1);
        Set_Vertex_Color(v[2], -15000, y, 25000, 0xFFFFFFFF, 0, Back_Scroll);
        Set_Vertex_Color(v[3], 15000, y, 25000, 0xFFFFFFFF, 1, Back_Scroll);
        d.draw_primitive_up(host::gfx::primitive::triangle_strip, 2, v, sizeof(Color_Vertex));
    }
    // Device states outlast this call, so the texture, blending and culling are put back for the
    // picks and the grid.
    d.set_texture(0, nullptr);
    d.set_render_state(rs::src_blend, host::gfx::blend::src_alpha);
    d.set_render_state(rs::dest_blend, host::gfx::blend::inv_src_alpha);
    d.set_render_state(rs::cull_mode, host::gfx::cull::ccw);
}

// While the row chooses its pick slides in, then spins until it faces front again.
void Slide_Pick(int row)
{
    Player_Slot& p = Player[row];
    float* v = p.Scene_Values;
    if (p.Select_State == 0) {
        // Depth rises from a negative start to 0 while x falls by the same 20 a frame. The divisor
        // is held at 1 meanwhile, so the spin that follows begins at its full step.
        if (v[Cursor_Pos + 2] < 0) {
            v[Cursor_Pos] -= 20;
            v[Cursor_Pos + 2] += 20;
            Spin_Speed[row] = 1;
            // Snaps to the resting place, so the end position does not depend on whether the start
            // was a multiple of 20.
            if (v[Cursor_Pos + 2] >= 0) {
                v[Cursor_Pos] = 440;
                v[Cursor_Pos + 2] = 0;
            }
        } else if (v[Cursor_Spin] != 0) {
            v[Cursor_Spin] += 20 / Spin_Speed[row];
            Spin_Speed[row] = std::fmin(Spin_Speed[row] * 1.04f, 16.0f);
            // Compares whole degrees, since the steps are fractions: 360.7 counts as 360 and ends
            // the spin at exactly 0.
            if (static_cast<int>(v[Cursor_Spin]) % 360 == 0) v[Cursor_Spin] = 0;
        }
    }
    Char_Select_Row(row);
    if (p.Select_State != 0) Menu_Alpha[row] = std::fmax(0.0f, Menu_Alpha[row] - 0.04f);
}

// The rows turn in opposite directions: a spin of 90 gives 270 for row 0 and 90 for row 1. A spin
// of 0 gives both 180, the angle of the grid's portraits.
float Pick_Turn(int row, float spin) { return row == 0 ? spin + 180 : 180 - spin; }

void Draw_Portrait(int c, float x, float y, float z, float sx, float sy, float sz, float angle)
{
    // Draw_Mesh_Plain is given no texture, so the portrait has to be bound first.
    Dx_Device.Device->set_texture(0, Portrait(c));
    Draw_Mesh_Plain(Plate_Mesh, x, y, z, sx, sy, sz, angle, 1);
}

void Draw_Picks()
{
    for (int row = 0; row < 2; ++row) {
        const Player_Slot& p = Player[row];
        // A hidden character is skipped only while the row is still choosing; once picked, it is
        // drawn.
        if (Hidden(p.Char_No) && p.Select_State == 0) continue;
        const float* v = p.Scene_Values;
        // At rest x is 440, which puts row 0 at -440 on the left and row 1 at 440 on the right.
        const float x = Screen_X(row == 0 ? v[Cursor_Pos] : -v[Cursor_Pos]);
        Draw_Portrait(p.Char_No, x, v[Cursor_Pos + 1] - 70, v[Cursor_Pos + 2], 3, 6, 3,
                      Pick_Turn(row, v[Cursor_Spin]));
    }
    if (Team_Flag != 1) return;
    constexpr float Team_X[2][3] = {{630, 480, 330}, {-300, -450, -600}};
    for (int row = 0; row < 2; ++row) {
        const Player_Slot& p = Player[row];
        // Team_X has three places a row, so the loop stops there whatever Pick_Count says.
        for (int k = 0; k < p.Pick_Count && k < 3; ++k)
            Draw_Portrait(p.Team_Order[k], Screen_X(Team_X[row][k]), -470, 0, 0.6f, 0.6f, 0.6f,
                          Pick_Turn(row, p.Scene_Values[Cursor_Spin]));
    }
}

// In the five-column grid character 6 stands in column 1, row 1: layout x 165 - 88 = 77, mirrored
// to -77, and y 350 - 96 = 254.
float Cell_X(const Grid& g, int c) { return Screen_X(165 - static_cast<float>(c % g.Columns) * g.Step_X); }
float Cell_Y(const Grid& g, int c) { return 350 - static_cast<float>(c / g.Columns) * g.Step_Y; }

void Draw_Grid(const Grid& g)
{
    host::gfx::device& d = *Dx_Device.Device;
    for (int c = 0; c < g.Cells; ++c) {
        if (Hidden(c)) continue;
        const bool under_cursor = Player[0].Char_No == c || Player[1].Char_No == c;
        const float x = Cell_X(g, c), y = Cell_Y(g, c);
        Draw_Mesh(Plate_Mesh, x, y, 0, g.Scale, g.Scale, g.Scale, 180, 1, Plate_Texture, under_cursor ? 0 : 4);
        Draw_Portrait(c, x, y, 0, g.Scale, g.Scale, g.Scale, 180);
    }
    // The cursors get a pass of their own after all portraits; on a shared cell row 1's is drawn
    // last.
    for (int row = 0; row < 2; ++row) {
        const int c = Player[row].Char_No;
        // The number may lie outside the smaller grid, as 30 does with 28 cells; no cursor is
        // drawn then.
        if (c < 0 || c >= g.Cells) continue;
        const float x = Cell_X(g, c), y = Cell_Y(g, c);
        Draw_Mesh(Plate_Mesh, x, y, 0, g.Scale, g.Scale, g.Scale, 180, 1, Cursor_Back_Texture[row], 4);
        Draw_Mesh(Plate_Mesh, x, y, 0, g.Scale, g.Scale, g.Scale, 180, 1, Cursor_Texture[row], 3);
        d.set_render_state(rs::lighting, 0);
    }
}

void Draw_Brightness()
{
    if (Brightness_Level == 0) return;
    const float level = static_cast<float>(Brightness_Level < 0 ? -Brightness_Level : Brightness_Level);
    // The level's size sets the opacity, 4 giving 102 and 10 giving 255, while its sign picks the
    // texel that supplies the colour.
    const std::uint32_t alpha = static_cast<std::uint32_t>(level * 25.5f) & 0xFF;
    const int u = Brightness_Level > 0 ? 318 : 305;
    Stretch_Texel(&Tex_Table[22], u, 351, 0, 0, 640, 480, alpha << 24 | 0xFFFFFF);
}

void Draw_Name_Plates()
{
    for (int row = 0; row < 2; ++row) {
        const Player_Slot& p = Player[row];
        if (Hidden(p.Char_No) && p.Select_State == 0) continue;
        host::rect cell{};
        const Texture_Slot* sheet = Name_Plate(p.Char_No, &cell);
        if (!sheet) continue;
        // The plate follows its pick's depth: at -300 row 0's stands at -280 and row 1's at 730,
        // and both close in on 20 and 430.
        const float z = p.Select_State == 0 ? p.Scene_Values[Cursor_Pos + 2] : 0;
        Draw_Rect_At(sheet, cell, row == 0 ? 20 + z : 430 - z, 360, 0.8f, 0.8f, 0xFFFFFFFF);
    }
}

void Draw_Texts()
{
    const auto at = [](float v) { return v * Ui_Scale; };
    Draw_Text(26, "CHARACTER SELECT", at(207), at(22), 0xFF000080);
    Draw_Text(26, "CHARACTER SELECT", at(205), at(20), 0xFFFFFFFF);
    if (Cpu_Flag[0] == 0 && Cpu_Flag[1] == 0) {
        char text[32];
        std::snprintf(text, sizeof text, "Win:%d", Match_Wins[0]);
        Draw_Text(22, text, at(85), at(0), 0xFF00FF00);
        std::snprintf(text, sizeof text, "Win:%d", Match_Wins[1]);
        Draw_Text(22, text, at(470), at(0), 0xFF00FF00);
    }
}

// The frame just drawn, from the back buffer, into the order screen's texture, keyed as the content is.
void Capture_Frame()
{
    host::gfx::texture* target = Utility_Rt_Tex.get();
    if (!target) return;
    host::gfx::image frame = Dx_Device.Device->read_pixels();
    if (frame.width <= 0 || frame.height <= 0) return;
    // The key goes in before the resampling: linear filtering would mix the key green into its
    // neighbours, and those pixels would no longer match.
    host::apply_color_key(frame, 0xFF00FF00);
    const host::gfx::image fitted =
        host::resample(frame, target->width(), target->height(), host::image_filter::linear);
    target->write_rgba(0, host::to_rgba_bytes(fitted).data());
    if (target->levels() > 1) target->generate_mips();
}

} // namespace

// Finds the sheet whose inclusive range holds the character and counts down its columns. Character
// 30 is number 8 of the third sheet, so column 1, row 1: left 241, top 71. Outside every range it
// returns null and leaves the rectangle untouched, so callers must test the result first.
const Texture_Slot* Name_Plate(int char_no, host::rect* cell)
{
    struct Sheet {
        int First, Last, Tex, Per_Column;
    };
    static constexpr Sheet Sheets[] = {{0, 7, 22, 4}, {8, 21, 34, 7}, {22, 35, 36, 7}, {36, 44, 82, 7}};
    for (const Sheet& s : Sheets) {
        if (char_no < s.First || char_no > s.Last) continue;
        const int n = char_no - s.First;
        const int left = n / s.Per_Column * 241, top = n % s.Per_Column * 71;
        *cell = {left, top, left + 241, top + 71};
        return &Tex_Table[s.Tex];
    }
    return nullptr;
}

int Scene_Char_Select()
{
    const Grid grid = Current_Grid();
    // Set before the input is read; the order screen's random opponent draw uses it later as its
    // upper bound.
    Last_Cell = Show_All == 1 ? 45 : 27;
    if (Dx_Device.Device) {
        host::gfx::device& d = *Dx_Device.Device;
        d.set_render_state(rs::cull_mode, host::gfx::cull::ccw);
        d.set_viewport({0, 0, static_cast<int>(640 * Ui_Scale), static_cast<int>(480 * Ui_Scale), 0, 1});
    }
    Key_Char_Select();
    for (int row = 0; row < 2; ++row) Slide_Pick(row);
    // Tested after the input, which may already have left the scene; Char_Select_Done is then not
    // asked.
    const bool hand_over = Scene_No == 5 && Char_Select_Done();

    if (!Dx_Device.Device) {
        if (hand_over) Char_Select_Hand_Over();
        return 0;
    }
    host::gfx::device& d = *Dx_Device.Device;
    const host::vec3 eye{Camera_Pos.x, Camera_Pos.y, Camera_Pos.z + Eye_Back};
    d.set_transform(host::gfx::transform_kind::view,
                    host::look_at_rh(eye, host::vec3{eye.x, eye.y, eye.z - 1300}, host::vec3{0, 1, 0}));
    Cycle_Background();
    d.begin_scene();
    d.set_render_state(rs::z_write_enable, 1);
    Draw_Backdrop();
    d.set_render_state(rs::lighting, 0);
    Draw_Picks();
    Draw_Grid(grid);
    d.set_render_state(rs::lighting, 1);

    // The flat layers ignore depth, so no portrait can cover them. The brightness overlay comes
    // before the name plates and leaves those unchanged.
    d.set_render_state(rs::z_enable, 0);
    Draw_Texts();
    Draw_Brightness();
    Draw_Name_Plates();
    if (Net_Mode != 0) {
        Draw_Net_Bars();
        Draw_Chat_Ime();
    }
    d.set_render_state(rs::z_enable, 1);
    d.end_scene();
    // Captured before the frame is presented: the back buffer still holds it.
    if (hand_over) Capture_Frame();
    d.present();
    if (hand_over) Char_Select_Hand_Over();
    return 1;
}
