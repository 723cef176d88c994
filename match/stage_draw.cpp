// The surroundings of a fight: sky, stage meshes and flat extras of each stage, with the stage's lights
// and fog. The three slow animations advance per call, so they run twice as fast in the stencil-shadow
// mode, which draws the stage twice.
#include "match/match.h"

#include "content/content.h"
#include "shell/device.h"
#include "shell/settings.h"

// Degrees, kept below 360. At 0.005 a call a full turn takes 72,000 calls of Draw_Stage.
float Sky_Angle;
// Runs from 0 down to -512 / Ui_Scale and wraps. Backdrop_Strip multiplies it by Ui_Scale, so the
// strip's shift spans 0 to -512 whatever the scale.
float Stage_Scroll;
// Texture offset of the sea along its depth, kept from -1 to 0. A step of 1 is one whole repeat of
// the texture, so the wrap does not show.
float Sea_Scroll;

namespace {

using namespace host::gfx;
using rs = render_state;

// Mesh slots and texture ids of the stage content.
constexpr int Sky_Slot = 11, Plate_Slot = 4;
constexpr int Stage_2_Slot = 18, Stage_2_Over_Slot = 25, Stage_3_Slot = 24, Beach_Slot = 33;
constexpr int Temple_Slot = 36, Park_Slot = 44, Sunset_Slot = 49;
constexpr int Sky_Tex = 3, Sand_Tex = 42, Sea_Tex = 9, Lamp_Tex = 12, Flash_Tex = 22;

constexpr float Lamp_X = 1609.08f, Lamp_Y = 1076.88f, Lamp_Z = 2085.48f;

bool Flash_On()
{
    return Player[0].Super_Flash == 1 || Player[1].Super_Flash == 1;
}

// Accepts a null device, so the stage code can run through its steps and keep its animations
// moving without one.
void State(device* d, rs s, std::uint32_t value)
{
    if (d) d->set_render_state(s, value);
}

void Blend(device* d, std::uint32_t source, std::uint32_t destination)
{
    State(d, rs::src_blend, source);
    State(d, rs::dest_blend, destination);
}

// Does nothing when no batch is open. Draw_Stage opens a batch before each stage, and every case
// has to come through here before it draws its meshes.
void End_Sprite()
{
    if (host::sprite* s = Dx_Device.Sprite.get(); s && s->in_batch()) s->end();
}

// The stage's ambient colour and the main light from the upper front.
void Stage_Lights(device* d, int stage)
{
    if (!d) return;
    // Drops the fraction and keeps the low byte without clamping: 127.9 gives 127, but 256 gives
    // 0.
    auto channel = [&](int k) { return static_cast<unsigned>(static_cast<int>(Stage_Color[stage][k])) & 0xFFu; };
    d->set_render_state(rs::ambient, make_argb(0xFF, channel(0), channel(1), channel(2)));
    Dir_Light.direction = {-100, -100, -100};
    d->set_light(0, Dir_Light);
    d->light_enable(0, true);
}

// The sky follows the camera fully in x but only 0.4 of its height, so it seems far away: a camera
// at y 1000 puts it at -1100. Callers switch depth writes off around it so that it cannot hide the
// stage mesh.
void Sky(int pass, int texture_id, int blend)
{
    if (pass != 0) return;
    Draw_Mesh(Sky_Slot, Camera_Pos.x, 0.4f * Camera_Pos.y - 1500, Camera_Pos.z + 1300 - Camera_Back, 40, 40, 40,
              Sky_Angle, 1, texture_id, blend);
}

// A stage mesh at the origin, through the drawer of the pass.
void Stage_Mesh(int pass, int slot, float sx, float sy, float sz, int texture_id, int blend_0, int blend_2)
{
    // Pass 2 goes through the lit drawer with blend_2; any other pass takes the plain one with
    // blend_0.
    if (pass == 2)
        Draw_Mesh_Lit(slot, 0, 0, 0, sx, sy, sz, 0, 1, texture_id, blend_2, 2);
    else
        Draw_Mesh(slot, 0, 0, 0, sx, sy, sz, 0, 1, texture_id, blend_0);
}

// The drifting sea in front of the beach: three tiles side by side.
void Sea(device* d)
{
    Sea_Scroll -= 0.001f;
    if (Sea_Scroll < -1) Sea_Scroll += 1;
    if (!d) return;
    d->set_material(Default_Material);
    d->set_transform(transform_kind::world, host::identity());
    d->set_texture(0, Tex_Table[Sea_Tex].get());
    State(d, rs::alpha_blend_enable, 1);
    // Source plus destination times (1 - source): black texels leave the background as it is, and
    // 0.5 over 0.5 gives 0.75 without running past full brightness.
    Blend(d, blend::one, blend::inv_src_color);
    d->set_fvf(Normal_Vertex_Fvf);
    // Left edges of tiles 9000 wide, so together they cover -13500 to 13500 without a gap.
    for (float xl : {-13500.0f, -4500.0f, 4500.0f}) {
        const float xr = xl + 9000;
        Normal_Vertex v[4];
        Set_Vertex_Normal(v[0], xr, -500, 0, 0, 1, 0, 1, Sea_Scroll + 1);
        Set_Vertex_Normal(v[1], xr, -500, -16000, 0, 1, 0, 1, Sea_Scroll);
        Set_Vertex_Normal(v[2], xl, -500, -16000, 0, 1, 0, 0, Sea_Scroll);
        Set_Vertex_Normal(v[3], xl, -500, 0, 0, 1, 0, 0, Sea_Scroll + 1);
        d->draw_primitive_up(primitive::triangle_fan, 2, v, sizeof(Normal_Vertex));
    }
    // Puts the usual alpha factors back, since the sea's own pair would otherwise carry over to
    // later blended draws.
    Blend(d, blend::src_alpha, blend::inv_src_alpha);
    State(d, rs::alpha_blend_enable, 0);
}

void Lamp_Lights(device* d)
{
    if (!d || Fog_On != 1) return;
    const struct {
        float X, Y, Z, Range;
    } lamps[3] = {{-Lamp_X, Lamp_Y, -Lamp_Z, 1500}, {Lamp_X, Lamp_Y, -Lamp_Z, 1500}, {0, Lamp_Y, Lamp_Z, 3000}};
    for (int i = 0; i < 3; ++i) {
        Stage_Light.position = {lamps[i].X, lamps[i].Y, lamps[i].Z};
        Stage_Light.range = lamps[i].Range;
        // Lights 1 to 3; slot 0 stays with the main light set by Stage_Lights.
        d->set_light(i + 1, Stage_Light);
        d->light_enable(i + 1, true);
    }
}

// The backdrop strip of the sunset stage: three copies side by side, wrapping with Stage_Scroll.
void Backdrop_Strip(int pass)
{
    host::sprite* s = Dx_Device.Sprite.get();
    if (!s) return;
    s->set_transform(host::scaling(5 * Ui_Scale, 1.45f * Ui_Scale, 1));
    if (pass != 0) return;
    // The copies stand 256 apart after the scale cancels out, exactly one texture width. The
    // scroll wraps at 512, two widths, so the picture is the same before and after the jump.
    for (float offset : {0.0f, 256 / Ui_Scale, 512 / Ui_Scale})
        s->draw(Tex_Table[Sky_Tex].get(), {0, 0, 256, 256}, {}, {(offset + Stage_Scroll) * Ui_Scale, 0, 0},
                0xFFFF8040);
}

void Draw_Stage_Case(device* d, int pass)
{
    const int stage = Stage_No;
    switch (stage) {
    case 2:
        End_Sprite();
        Stage_Lights(d, stage);
        State(d, rs::fog_enable, 0);
        State(d, rs::z_write_enable, 0);
        Sky(pass, Tex_Own, 0);
        State(d, rs::z_write_enable, 1);
        Stage_Mesh(pass, Stage_2_Slot, 20, 20, 20, Tex_Own, 100, 100);
        // Without the depth test this mesh covers the stage mesh just drawn, whatever their
        // distances.
        State(d, rs::z_enable, 0);
        Stage_Mesh(pass, Stage_2_Over_Slot, 20, 20, 20, Tex_Own, 3, 3);
        State(d, rs::z_enable, 1);
        break;
    case 3:
        End_Sprite();
        Stage_Lights(d, stage);
        if (pass == 0)
            Set_Fog(5000, 15000, 0xFFFF5F5F);
        else
            State(d, rs::fog_enable, 0);
        State(d, rs::z_write_enable, 1);
        Stage_Mesh(pass, Stage_3_Slot, 15, 20, 20, Tex_Own, 100, 100);
        break;
    case 4:
        End_Sprite();
        Stage_Lights(d, stage);
        State(d, rs::fog_enable, 0);
        State(d, rs::z_write_enable, 0);
        Sky(pass, Sky_Tex, 100);
        State(d, rs::z_write_enable, 1);
        Stage_Mesh(pass, Beach_Slot, 100, 45, 80, Sand_Tex, 100, 100);
        Sea(d);
        break;
    case 5:
        End_Sprite();
        Stage_Lights(d, stage);
        State(d, rs::fog_enable, 0);
        State(d, rs::z_write_enable, 0);
        Sky(pass, Sky_Tex, 100);
        State(d, rs::z_write_enable, 1);
        Stage_Mesh(pass, Temple_Slot, 30, 45, 20, Tex_Own, 0, 0);
        break;
    case 7:
        End_Sprite();
        Stage_Lights(d, stage);
        Lamp_Lights(d);
        State(d, rs::fog_enable, 0);
        State(d, rs::z_write_enable, 0);
        Sky(pass, Tex_Own, 3);
        State(d, rs::z_write_enable, 1);
        Stage_Mesh(pass, Park_Slot, 12, 12, 12, Tex_Own, 0, 3);
        if (pass == 0) {
            Draw_Mesh(Plate_Slot, -Lamp_X, Lamp_Y, -Lamp_Z, 1, 1, 1, 0, 1, Lamp_Tex, 1);
            Draw_Mesh(Plate_Slot, Lamp_X, Lamp_Y, -Lamp_Z, 1, 1, 1, 0, 1, Lamp_Tex, 1);
        }
        break;
    case 8:
        State(d, rs::z_write_enable, 0);
        // The strip needs the open batch, so here End_Sprite follows the drawing. Depth writes
        // return only after the batch has ended, which keeps the strip behind the stage mesh.
        Backdrop_Strip(pass);
        End_Sprite();
        State(d, rs::z_write_enable, 1);
        Stage_Lights(d, stage);
        Set_Fog(3000, 50000, 0xFFFF8040);
        if (pass == 0) {
            // Texels with alpha below 128 are dropped whole and leave no depth either, so what
            // lies behind them stays visible. The test is reset after the mesh.
            State(d, rs::alpha_test_enable, 1);
            State(d, rs::alpha_ref, 128);
            State(d, rs::alpha_func, cmp::greater_equal);
            Draw_Mesh(Sunset_Slot, 0, 0, 0, 50, 50, 50, 0, 1, Tex_Own, 0);
            State(d, rs::alpha_test_enable, 0);
            State(d, rs::alpha_ref, 0);
            State(d, rs::alpha_func, cmp::always);
        } else {
            Draw_Mesh_Lit(Sunset_Slot, 0, 0, 0, 50, 50, 50, 0, 1, Tex_Own, 0, 2);
        }
        break;
    default:
        // A stage number without a stage draws nothing; the batch opened for it must not stay open.
        End_Sprite();
        break;
    }
}

// The gauge-move flash: the top-left texel of the utility sheet stretched over the whole screen.
void Flash_Fill(device* d)
{
    State(d, rs::fog_enable, 0);
    host::sprite* s = Dx_Device.Sprite.get();
    if (!s) return;
    s->begin(false);
    Blend(d, blend::src_alpha, blend::inv_src_alpha);
    // Comes after begin so that it overrides any blending begin sets: the fill is opaque.
    State(d, rs::alpha_blend_enable, 0);
    // One texel becomes 640 by 480 times Ui_Scale, so the first covers the screen and the others
    // fall outside it.
    s->set_transform(host::scaling(640 * Ui_Scale, 480 * Ui_Scale, 1));
    s->draw(Tex_Table[Flash_Tex].get(), {0, 0, 512, 512}, {}, {}, 0xFFFFFFFF);
    s->end();
}

} // namespace

int Stage_Prerender_Due()
{
    // Waits out a flash, because pass 0 would then draw the fill in place of the stage.
    return Stage_Once == 1 && Stage_Once_Done == 0 && !Flash_On() ? 1 : 0;
}

void Draw_Stage(int pass)
{
    // Once the single drawing is done, this leaves before the animations advance and before any
    // render state is touched.
    if (Stage_Once == 1 && Stage_Once_Done == 1) return;

    Stage_Scroll -= 0.005f;
    if (Stage_Scroll <= -512 / Ui_Scale) Stage_Scroll += 512 / Ui_Scale;
    Sky_Angle += 0.005f;
    if (Sky_Angle >= 360) Sky_Angle -= 360;

    device* d = Dx_Device.Device.get();
    State(d, rs::cull_mode, cull::cw);
    State(d, rs::z_enable, 1);
    State(d, rs::z_write_enable, 1);

    // Only pass 0 is replaced by the flash; other passes still draw the stage. Sea_Scroll stands
    // still during the fill, while the other two animations have already moved.
    if (pass == 0 && Flash_On()) {
        Flash_Fill(d);
    } else {
        if (host::sprite* s = Dx_Device.Sprite.get()) s->begin(false);
        Draw_Stage_Case(d, pass);
    }

    // Common end state for whatever is drawn next, since the cases leave fog and blending in
    // different states.
    State(d, rs::fog_enable, 0);
    State(d, rs::color_vertex, 0);
    State(d, rs::lighting, 1);
    State(d, rs::alpha_blend_enable, 1);
}
