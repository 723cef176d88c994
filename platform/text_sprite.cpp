// All 2D output: one cached font per pixel height, text laid out on 640 x 480 and scaled to the
// screen, and textured quads with five blend modes, all through the shared sprite.
#include "platform/platform.h"

#include "host/dialog.h"
#include "host/font.h"

std::unique_ptr<host::font> Font_Table[Font_Table_Size];

namespace {

struct Font_Description {
    int Weight;
    const char* Face;
};
// One weight and face serve every height, so the entries of Font_Table differ only in pixel size.
const Font_Description Font_Desc = {900, "標準明朝"};

// Ordinary transparency: source x alpha plus screen x (1 - alpha). The device is used without a
// test, and both draw functions test only the sprite, so a sprite must exist only while the device
// does.
void Set_Alpha_Blend()
{
    host::gfx::device& d = *Dx_Device.Device;
    d.set_render_state(host::gfx::render_state::alpha_blend_enable, 1);
    d.set_render_state(host::gfx::render_state::src_blend, host::gfx::blend::src_alpha);
    d.set_render_state(host::gfx::render_state::dest_blend, host::gfx::blend::inv_src_alpha);
}

} // namespace

void Create_Font(int height)
{
    if (height <= 0 || height >= Font_Table_Size || !Dx_Device.Device) return;
    // The old font goes first, so a failed creation leaves the entry null and Draw_Text then draws
    // nothing at that size.
    Font_Table[height].reset();
    Font_Table[height] = host::font::create(*Dx_Device.Device, height, Font_Desc.Weight, Font_Desc.Face);
    if (!Font_Table[height]) Ok_Box("Font");
}

void Release_Fonts()
{
    for (auto& font : Font_Table) font.reset();
}

void Draw_Text(int size, const char* text, float x, float y, std::uint32_t colour)
{
    if (size <= 0 || !Dx_Device.Sprite || !text) return;
    host::sprite& sprite = *Dx_Device.Sprite;
    sprite.begin(true);
    Set_Alpha_Blend();
    // Sizes from 50 up reuse the 49-pixel font, scaled by whole multiples.
    const int multiple = size < 50 ? 1 : size / 49;
    // Size 100 gives multiple 100 / 49 = 2, so the text comes out 98 layout units high; size 50
    // gives 1 and looks like size 49.
    host::font* font = Font_Table[size < 50 ? size : 49].get();
    const float scale = static_cast<float>(multiple) * Ui_Scale;
    // The transform scales the position along with the glyphs, so the scale is divided out first.
    // With Ui_Scale 2 and size 100, x = 400 becomes 100, and the factor 4 brings it back to 400.
    const int left = static_cast<int>(x / static_cast<float>(multiple) / Ui_Scale);
    const int top = static_cast<int>(y / static_cast<float>(multiple) / Ui_Scale);
    sprite.set_transform(host::scaling(scale, scale, 0));
    if (font) font->draw(sprite, text, left, top, colour);
    sprite.end();
}

void Draw_Sprite(Sprite_Params params)
{
    if (!Dx_Device.Sprite) return;
    host::sprite& sprite = *Dx_Device.Sprite;
    sprite.begin(true);
    // The translation carries Ui_Scale itself and comes last, so Scale_X and Scale_Y resize the
    // picture without shifting its place on the screen.
    sprite.set_transform(host::rotation_z(params.Angle) *
                         host::scaling(Ui_Scale * params.Scale_X, Ui_Scale * params.Scale_Y, 1) *
                         host::translation(Ui_Scale * params.X, Ui_Scale * params.Y, 0));
    const host::rect& r = params.Source;
    // The rectangle's middle is the origin for turning and scaling. The halves are whole numbers:
    // a width of 33 gives 16.
    const host::vec3 centre{static_cast<float>((r.right - r.left) / 2), static_cast<float>((r.bottom - r.top) / 2), 0};
    Set_Alpha_Blend();
    host::gfx::texture* texture = params.Texture ? params.Texture->get() : nullptr;
    sprite.draw(texture, r, centre, host::vec3{0, 0, 0}, params.Color);

    using namespace host::gfx;
    struct Factors {
        std::uint32_t Source, Destination;
    };
    // Mode 0 is ordinary transparency, 1 adds the picture to the screen, 2 adds it but holds back
    // where the picture is bright, 3 weights the picture by its own colour and the screen by the
    // picture's alpha, 4 only darkens the screen by the picture's colour.
    static const Factors Blend_Table[5] = {{blend::src_alpha, blend::inv_src_alpha},
                                           {blend::one, blend::one},
                                           {blend::one, blend::inv_src_color},
                                           {blend::src_color, blend::src_alpha},
                                           {blend::zero, blend::inv_src_color}};
    // Applied when the sprite flushes at its end; other modes keep ordinary transparency.
    if (params.Blend_Mode >= 0 && params.Blend_Mode < 5) {
        Dx_Device.Device->set_render_state(render_state::src_blend, Blend_Table[params.Blend_Mode].Source);
        Dx_Device.Device->set_render_state(render_state::dest_blend, Blend_Table[params.Blend_Mode].Destination);
    }
    sprite.end();
}
