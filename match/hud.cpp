// The fight's status display: the 2D layer over the scene, the round intro that starts the fight, the
// notices that count themselves down, the overlays; then the end of the scene and the presentation.
// It steps its state whether or not there is a device to draw with, so a headless fight runs alike.
#include "match/match.h"

#include "content/content.h"
#include "platform/platform.h"
#include "shell/device.h"
#include "shell/frame_flags.h"
#include "shell/settings.h"

#include <cmath>
#include <cstdio>

// Counts HUD frames from 0 to 80 for the stock colours.
int Stock_Pulse;
// Changes between 1 and -1 on each drawn frame, choosing one of the marker's two blends.
int Marker_Blink = 1;
// Zero until the first HUD frame of a fight has been covered; Clear_Hud_Start sets it back.
int Hud_Started;

namespace {

using namespace host::gfx;
using rs = render_state;

constexpr argb White = 0xFFFFFFFF;
// Single texels of Tex_Table[22], which Cover_Screen stretches over the whole layout.
constexpr host::rect Black_Texel{305, 351, 306, 352};
constexpr host::rect White_Texel{318, 351, 319, 352};

// Does nothing without a device, as the sprite helpers below do without a sprite, so callers can
// step their counters without testing for either.
void State(rs s, std::uint32_t value)
{
    if (device* d = Dx_Device.Device.get()) d->set_render_state(s, value);
}

void Blend_Factors(std::uint32_t source, std::uint32_t destination)
{
    State(rs::src_blend, source);
    State(rs::dest_blend, destination);
}

// A batch with ordinary transparency.
void Begin_Batch()
{
    if (host::sprite* s = Dx_Device.Sprite.get()) s->begin(true);
    State(rs::alpha_blend_enable, 1);
    Blend_Factors(blend::src_alpha, blend::inv_src_alpha);
}

void End_Batch()
{
    if (host::sprite* s = Dx_Device.Sprite.get()) s->end();
}

// The end of a batch that changed the blend factors.
void End_Blend_Batch()
{
    // The batch ends before the factors are put back, so its own draws are not made with the
    // restored ones.
    End_Batch();
    Blend_Factors(blend::src_alpha, blend::inv_src_alpha);
    State(rs::alpha_blend_enable, 0);
}

// Texels `src` with their top-left corner at layout (x, y), stretched by (sx, sy): a negative sx
// mirrors the image to the left of x.
void Put(const Texture_Slot& texture, host::rect src, float x, float y, float sx, float sy, argb colour)
{
    host::sprite* s = Dx_Device.Sprite.get();
    if (!s) return;
    // Position and size are in the 640 by 480 layout, and Ui_Scale comes last to turn them into
    // pixels. With a scale of 2, a 320-wide image at x 640 with sx -1 covers layout 640 down to
    // 320, or pixels 1280 down to 640.
    s->set_transform(host::scaling(sx, sy, 1) * host::translation(x, y, 0) * host::scaling(Ui_Scale, Ui_Scale, 1));
    s->draw(texture.get(), src, {}, {}, colour);
}

void Cover_Screen(host::rect texel, argb colour)
{
    Put(Tex_Table[22], texel, 0, 0, 640, 480, colour);
}

void Text(int size, const char* text, float x, float y, argb colour)
{
    Draw_Text(size, text, x * Ui_Scale, y * Ui_Scale, colour);
}

// The two bars store life differently: row 0 in the sum of its ends less 34, row 1 in their
// difference. Code that changes Bar_Start or Bar_End has to keep to the form of its row.
float Life_Of(int row)
{
    const Player_Slot& p = Player[row];
    return row == 0 ? p.Bar_Start + p.Bar_End - 34.0f : p.Bar_End - p.Bar_Start;
}

// ---- The main batch ----

void Round_Marks()
{
    // Half the rounds, rounded up: 3 rounds need 2 wins and 5 need 3. The filled mark is drawn
    // after its frame so that it lies on top.
    const int needed = Rounds - Rounds / 2;
    const Texture_Slot& atlas = Tex_Table[2];
    for (int i = 0; i < needed; ++i) {
        const float x = 18.0f * static_cast<float>(i);
        Put(atlas, {0, 221, 67, 239}, x, 38, 1, 1, White);
        Put(atlas, {0, 221, 67, 239}, 640 - x, 38, -1, 1, White);
        if (i < Player[0].Rounds_Won) Put(atlas, {0, 247, 63, 257}, x, 42, 1, 1, White);
        if (i < Player[1].Rounds_Won) Put(atlas, {0, 247, 63, 257}, 640 - x, 42, -1, 1, White);
    }
}

void Frames_And_Slots()
{
    const Texture_Slot& atlas = Tex_Table[2];
    State(rs::z_write_enable, 0);
    Put(atlas, {0, 0, 320, 65}, 0, 0, 1, 1, White);
    Put(atlas, {0, 0, 320, 65}, 640, 0, -1, 1, White);
    Put(atlas, {53, 144, 293, 162}, 10, 455, 1, 1, White);
    Put(atlas, {53, 144, 293, 162}, 630, 455, -1, 1, White);
    for (int i = 0; i < Skill_Count; ++i) {
        const float step = 33.0f * static_cast<float>(i);
        Put(atlas, {18, 283, 49, 304}, 10 + step, 432, 1, 1, White);
        Put(atlas, {18, 283, 49, 304}, 630 - step, 432, -1, 1, White);
    }
}

// One unit of life is 10/11 of a layout unit, so a life of 110 is drawn 100 wide. Row 0 grows
// leftward through a negative width, row 1 rightward. Below 72 the tint changes.
void Life_Bars()
{
    const Texture_Slot& atlas = Tex_Table[2];
    constexpr host::rect Strip{54, 97, 55, 117};
    const Player_Slot& p0 = Player[0];
    const Player_Slot& p1 = Player[1];
    const float l0 = Life_Of(0), l1 = Life_Of(1);
    Put(atlas, Strip, p0.Bar_Start + 12, 20, -l0 * 0.9090909f, 1, l0 < 72 ? 0xAF2FFFFF : 0xAFFFFFFF);
    Put(atlas, Strip, p1.Bar_Start - 14, 20, l1 * 0.9090909f, 1, l1 < 72 ? 0xAF2FFFFF : 0xAFFFFFFF);
    // Before the fight and after it, the strip of recent damage is left out.
    if (Round_State != 0) return;
    // The damage not yet drained continues each bar outward from its moving end.
    Put(atlas, Strip, p0.Bar_Start + 12 - l0 * 10 / 11, 20, (p0.Bar_Target - p0.Bar_Trail) * 0.9090909f, 1,
        0x8FCF0000);
    Put(atlas, Strip, p1.Bar_Start - 14 + l1 * 10 / 11, 20, (p1.Bar_Trail - p1.Bar_Target) * 0.9090909f, 1,
        0x8FCF0000);
}

void Gauges()
{
    const Texture_Slot& atlas = Tex_Table[2];
    for (int row = 0; row < 2; ++row) {
        const float gauge = Player[row].Gauge;
        // An exact comparison: the full colour and the label appear only if the gauge stops at
        // precisely 100, as the training refill sets it. At 50 the bar is 116 of its 232 units
        // wide.
        const bool full = gauge == 100.0f;
        const float stretch = gauge / 100.0f;
        Put(atlas, {57, 174, 289, 184}, row == 0 ? 14.0f : 626.0f, 459, row == 0 ? stretch : -stretch, 1,
            full ? 0xAFFFFFFF : 0xAFFF0000);
        if (full) Put(atlas, {113, 201, 152, 210}, row == 0 ? 101.0f : 492.0f, 459, 1, 1, White);
    }
}

void Stocks()
{
    // The limit of 80 matters below: 89 - c is unsigned, so a pulse above 89 would wrap round to a
    // huge value. At 80 the colour is 9, 175, 92.
    if (++Stock_Pulse > 80) Stock_Pulse = 0;
    const unsigned c = static_cast<unsigned>(Stock_Pulse);
    for (int row = 0; row < 2; ++row) {
        const Player_Slot& p = Player[row];
        for (int i = 0; i < p.Stocks; ++i) {
            // Only the last stock turns red; the upkeep takes it away when Stock_Drain reaches 0,
            // and the next one is then drawn normally.
            const bool draining = i == p.Stocks - 1 && p.Stock_Drain > 0;
            const argb colour = draining ? make_argb(0xFF, 255 - c, 0, 0) : make_argb(0xFF, 89 - c, 255 - c, 172 - c);
            const float step = 33.0f * static_cast<float>(i);
            if (row == 0)
                Put(Tex_Table[2], {54, 283, 85, 304}, 10 + step, 432, 1, 1, colour);
            else
                Put(Tex_Table[2], {54, 283, 85, 304}, 630 - step, 432, -1, 1, colour);
        }
    }
}

// Player 1's recent directions as arrows; 0 and 5 leave gaps.
void Input_Display()
{
    host::sprite* s = Dx_Device.Sprite.get();
    if (!s) return;
    // Directions are numbered as on a numeric keypad: 2 is the unturned image, 8 half a turn, 4
    // and 6 quarter turns in opposite senses, and the odd corners lie between.
    static const float Angle_Of[10] = {0, 0.785f, 0, -0.785f, 1.57f, 0, -1.57f, 2.355f, 3.14f, 3.955f};
    for (int k = 0; k < 15; ++k) {
        const int d = Train_Dirs[k];
        if (d < 1 || d > 9 || d == 5) continue;
        s->set_transform(host::rotation_z(Angle_Of[d]) * host::translation(20.0f + 35.0f * static_cast<float>(k), 420, 0) *
                         host::scaling(Ui_Scale, Ui_Scale, 1));
        // The centre (10, 15.5) is the middle of the 20 by 31 image, so an arrow turns in place
        // before it is moved to its column.
        s->draw(Tex_Table[22].get(), {107, 338, 127, 369}, {10, 15.5f, 0}, {}, White);
    }
}

// The parts share one batch and are drawn in this order, so later ones lie over earlier ones.
// Combos appear from two hits upward.
void Main_Batch()
{
    Begin_Batch();
    Round_Marks();
    Frames_And_Slots();
    Life_Bars();
    Gauges();
    Stocks();
    if (Game_Mode == 2) Input_Display();
    for (int row = 0; row < 2; ++row)
        if (Player[row].Combo_Show_State >= 1 && Player[row].Combo_Shown >= 2) Draw_Combo(row);
    End_Batch();
}

// ---- The rest of the layer ----

void Momentum_Marker()
{
    Begin_Batch();
    argb colour;
    if (Marker_Blink == 1) {
        Blend_Factors(blend::one, blend::one);
        colour = White;
    } else {
        Blend_Factors(blend::src_color, blend::src_alpha);
        colour = 0xFF9BFFFF;
    }
    Marker_Blink = -Marker_Blink;
    if (host::sprite* s = Dx_Device.Sprite.get()) {
        // The 0.2 scale follows the translation and shrinks it too: x comes to 307.2 + 1.76 *
        // Momentum in layout units. The image is then 25.6 wide, so a Momentum of 0 puts its
        // middle at 320.
        s->set_transform(host::translation((Momentum * 0.01f * 220 + 384) * 4, 160, 0) *
                         host::scaling(0.2f * Ui_Scale, 0.2f * Ui_Scale, 1));
        s->draw(Tex_Table[60].get(), {0, 0, 128, 128}, {}, {}, colour);
    }
    End_Blend_Batch();
}

void Banner(host::rect src, float x, float y, float sx, float sy)
{
    // Alpha goes into the colour channels as well, so a banner brightens as it becomes opaque.
    const unsigned a = static_cast<unsigned>(static_cast<int>(Banner_Alpha));
    Draw_Sprite({&Tex_Table[14], src, x, y, sx, sy, 0, make_argb(a, a, a, a), 2});
}

// The intro moves Round_State from -1 to 0: each banner grows in, then holds for Ko_Wait frames.
void Round_Intro()
{
    if (Round_State >= 0) return;
    if (Round_State == -1 || Round_State == -3) {
        // Serves as the clock of the entry and not as the drawn size: from 4.0 it takes 19 steps
        // of 0.15 to reach 1.2.
        Banner_Scale -= 0.15f;
        if (Banner_Scale <= 1.2f) {
            Round_State -= 1;
            Banner_Scale = 1.2f;
            Ko_Wait = Ms_To_Frame(1500);
        }
    }
    if (Banner_Alpha < 255) {
        Banner_Alpha += 5;
        if (Banner_Alpha > 255) Banner_Alpha = 255;
    }
    const bool holding = Round_State == -2 || Round_State == -4;
    // Counts in the same call that entered the hold, so the entry frame uses up one frame of it.
    if (holding && Ko_Wait > 0) Ko_Wait -= 1;
    if (holding && Ko_Wait <= 0) {
        if (Round_State == -2) {
            // Both are set back so that the second banner comes in as the first did.
            Banner_Alpha = 0;
            Banner_Scale = 4.0f;
            Round_State = -3;
        } else {
            Round_State = 0;
        }
    }
    if (Round_State == 0) return;

    // The drawn size follows the alpha, from about 6 down to 1 as it rises by 5 a frame, which
    // takes 51 frames from 0 and may run on into the hold.
    const float s = 1 + (255 - Banner_Alpha) * 0.02f;
    const bool first = Round_State == -1 || Round_State == -2;
    Banner(first ? host::rect{0, 350, 395, 512} : host::rect{0, 190, 380, 356}, 320, 130, s, s);
    static const host::rect Numeral[5] = {
        {300, 0, 360, 160}, {370, 0, 434, 160}, {440, 0, 505, 160}, {427, 182, 508, 335}, {427, 359, 508, 506}};
    // Guards the table: a round beyond the fifth shows its banner without a numeral.
    if (first && Round_Count >= 1 && Round_Count <= 5) Banner(Numeral[Round_Count - 1], 525, 143, s, s);
}

// Needs Banner_Alpha lowered by whoever sets Round_State to 1, since the intro leaves it raised.
// From 0 it is full after 26 frames, shrinking to 1.5 by 1.7.
void Knock_Out_Banner()
{
    if (Round_State != 1) return;
    if (Banner_Alpha < 255) {
        Banner_Alpha += 10;
        if (Banner_Alpha > 255) Banner_Alpha = 255;
    }
    const float t = (255 - Banner_Alpha) * 0.02f;
    Banner({15, 0, 270, 141}, 340, 140, t + 1.5f, t + 1.7f);
}

void Brightness()
{
    if (Brightness_Level == 0) return;
    // A level of 4 gives an alpha of 102 and 10 gives 255, so the scale reaches from -10 to 10;
    // the sign picks white or black.
    const unsigned a = static_cast<unsigned>(static_cast<int>(std::fabs(static_cast<float>(Brightness_Level)) * 25.5f));
    Begin_Batch();
    Cover_Screen(Brightness_Level > 0 ? White_Texel : Black_Texel, make_argb(a, 255, 255, 255));
    End_Batch();
}

// A timer of n shows its notice on n frames.
void Notice(int& timer, const char* text, int size, float x, float y, argb colour)
{
    if (timer <= 0) return;
    // Counted even when no text can be drawn, so the notices last as long in a headless fight.
    --timer;
    Text(size, text, x, y, colour);
}

void Notices()
{
    char line[64];
    for (int row = 0; row < 2; ++row) {
        Player_Slot& p = Player[row];
        const float x = row == 0 ? 10.0f : 520.0f;
        Notice(p.Pos_Counter_Notice, "Positive Counter", 12, x, 125, White);
        Notice(p.Neg_Counter_Notice, "Negative Counter", 12, x, 145, White);
        Notice(p.Penalty_Notice, "Escape Penalty", 12, x, 165, 0xFFFFFF80);
        std::snprintf(line, sizeof line, "Throw Damage X%.2f:", static_cast<double>(p.Throw_Mult_Shown));
        Notice(p.Throw_Notice, line, 12, row == 0 ? 10.0f : 500.0f, 185, 0xFFFF0000);
        if (p.Time_Stop > 0) {
            std::snprintf(line, sizeof line, "Stop %d", p.Time_Stop);
            Text(14, line, x, 205, White);
        }
        if (p.Win_Pose_State == 2) {
            // The darker copy, 5 units down and right, goes first to form the shadow.
            Text(70, "WINNER", row == 0 ? 15.0f : 475.0f, 130, 0xFF9B9B1C);
            Text(70, "WINNER", row == 0 ? 10.0f : 470.0f, 125, 0xFFFFFF80);
        }
    }
}

void Training_Records()
{
    char combo[32], damage[32];
    std::snprintf(combo, sizeof combo, "MAX COMBO:%d", static_cast<int>(Player[0].Max_Combo));
    std::snprintf(damage, sizeof damage, "MAX DAMAGE:%d", static_cast<int>(Player[0].Max_Damage));
    Text(18, combo, 492, 67, 0xFF646464);
    Text(18, damage, 492, 90, 0xFF646464);
    Text(18, combo, 490, 65, White);
    Text(18, damage, 490, 88, White);
}

void Chat_Bands()
{
    Begin_Batch();
    Put(Tex_Table[22], {500, 500, 501, 501}, 0, 0, 640, 40, 0x64FFFFFF);
    Put(Tex_Table[22], {500, 500, 501, 501}, 0, 437, 640, 43, 0x64FFFFFF);
    End_Batch();
    Draw_Chat_Ime();
}

void Frame_Rate()
{
    char fps[16];
    std::snprintf(fps, sizeof fps, "%d", Frames_Per_Second);
    Text(12, "FPS", 310, 16, White);
    Text(14, fps, 311.5f, 27, White);
}

// From black over 20 frames.
void Fade_In()
{
    if (Fight_Fade_In <= 0) return;
    Fight_Fade_In -= 0.05f;
    // Held at zero because a negative value would turn into a huge unsigned alpha below.
    if (Fight_Fade_In <= 0) Fight_Fade_In = 0;
    const unsigned a = static_cast<unsigned>(static_cast<int>(Fight_Fade_In * 255));
    Begin_Batch();
    Cover_Screen(Black_Texel, make_argb(a, 255, 255, 255));
    End_Batch();
}

// Both rows' move lists over the darkened screen, row 0 above, row 1 below.
void Move_List_Panel()
{
    Begin_Batch();
    Cover_Screen(Black_Texel, 0x8FFFFFFF);
    End_Batch();
    Begin_Batch();
    Blend_Factors(blend::one, blend::one);
    for (int row = 0; row < 2; ++row) {
        const Player_Slot& p = Player[row];
        const float y = row == 0 ? 0.0f : 240.0f;
        if (p.Char_No == 27 && p.Form == 1) {
            Put(Tex_Table[79], {0, 0, 512, 256}, 0, y, 1.25f, 0.9375f, White);
        } else if (p.Char_No >= 0 && p.Char_No < 45) {
            // A texture holds two characters, one above the other: character 27 is in texture 13,
            // lower half, from 256 down. In form 1 it has a texture of its own instead.
            const int top = 256 * (p.Char_No % 2);
            // Scaling by 1.25 and 0.9375 turns 512 by 256 into 640 by 240, half the screen for
            // each row.
            Put(Skill_Tex_Table[p.Char_No / 2], {0, top, 512, top + 256}, 0, y, 1.25f, 0.9375f, White);
        }
    }
    End_Blend_Batch();
}

} // namespace

// Makes the next Draw_Battle_Hud cover its picture once more.
void Clear_Hud_Start()
{
    Hud_Started = 0;
}

// Call it once a frame, after the scene: it steps the notices, the intro and the fade, so a second
// call would run them at double speed. It also ends the scene and presents it, so nothing can be
// drawn after it.
void Draw_Battle_Hud()
{
    State(rs::z_enable, 0);
    State(rs::cull_mode, cull::none);

    if (Player[0].Halted == 1 || Player[1].Halted == 1) {
        Begin_Batch();
        // Each channel becomes its source squared plus d * (1 - d). With a white texel at half
        // strength that is 0.25 + d * (1 - d): mid tones stay near 0.5, while both black and white
        // go to about 0.25.
        Blend_Factors(blend::src_color, blend::inv_dest_color);
        Cover_Screen(White_Texel, 0xFF808080);
        End_Blend_Batch();
    }
    Main_Batch();
    Momentum_Marker();
    Round_Intro();
    Knock_Out_Banner();
    Brightness();
    Notices();
    if (Game_Mode == 2) Training_Records();
    if (Net_Mode >= 1) Chat_Bands();
    Frame_Rate();
    Fade_In();
    if (Panel_Switch == 1) Move_List_Panel();
    // Drawn last, so on the first frame after Clear_Hud_Start the stretched texel lies over
    // everything above.
    if (Hud_Started == 0) {
        Hud_Started = 1;
        Begin_Batch();
        Cover_Screen({0, 0, 1, 1}, White);
        End_Batch();
    }

    if (device* d = Dx_Device.Device.get()) {
        d->end_scene();
        d->present();
    }
}
