// The character draw passes: each draws one skinned model once through one effect, with its own
// choice of subsets, colours, textures and effect parameters; and the wrappers that run them for
// each purpose (body and outline, additive subset, shadow volume, lit body, planar shadow).
#include "models/models.h"

#include "content/content.h"
#include "record/player.h"
#include "shell/debug_log.h"
#include "shell/device.h"
#include "shell/frame_flags.h"
#include "shell/input_devices.h"
#include "shell/settings.h"

#include <algorithm>
#include <cstdio>

// Bone matrices already flattened onto the shadow plane, one set per row. Char_Draw_Plane_Shadow
// must fill a row before Draw_Model_VS reads it through Set_Bones.
host::mat4 Plane_Shadow_Palette[2][Max_Bones];
float Tune_L_V = 1.0f;
float Tune_Dat = 0.0f;
int Edit_Material;
int Edit_Blink_Count = 100;

namespace {

using namespace host::gfx;
using rs = render_state;

constexpr std::uint32_t Char_Fvf = 0x811A;
// Bytes per vertex, which must match both the format code and Char_Vertex: three position floats,
// two weights, one packed index word, three normal floats and two texture coordinates, 12 + 8 + 4
// + 12 + 8 = 44.
constexpr std::uint32_t Char_Stride = 44;

bool Key_Down(int code)
{
    return (Key_State[code] & 0x80) != 0;
}

// The caller owns the flags and keeps them in static storage, so a message that would come up on
// each frame is printed once per row for the life of the process. Indexes other than 0 and 1 are
// dropped before the array is touched.
void Log_Once(const char* kind, int index, bool (&logged)[2])
{
    if (index < 0 || index > 1 || logged[index]) return;
    logged[index] = true;
    char tag[48];
    std::snprintf(tag, sizeof tag, "%s:%d\n", kind, index);
    Debug_Print(tag);
}

// What one draw works on. Open_Pass fills it and the helpers below use its pointers without
// checking them, so a Pass may be used only after Open_Pass has returned true.
struct Pass {
    device* d = nullptr;
    host::effect* fx = nullptr;
    Char_Model* model = nullptr;
    int row = 0;
    int bones = 0;
    const Player_Slot* player = nullptr;
};

// A pass needs the device, a loaded model with its buffers and its effect; without them it is skipped.
bool Open_Pass(Pass& p, Char_Model* model, int row, int bones, int effect_slot, bool boxes)
{
    static bool model_logged[2];
    p.d = Dx_Device.Device.get();
    // The row is tested first because it indexes Player, Bone_Palette and the log flags. A bad row
    // or a missing device ends the draw without a message.
    if (!p.d || (row != 0 && row != 1)) return false;
    if (!model || model->Loaded != 1) {
        Log_Once("Model_Missing", row, model_logged);
        return false;
    }
    if (!model->Vertex_Buffer || !model->Index_Buffer) {
        if (boxes) Draw_Fault(!model->Vertex_Buffer ? "Draw1止まりました" : "Draw2止まりました");
        return false;
    }
    p.fx = effect_slot >= 0 && effect_slot < 10 ? Effect_Table[effect_slot].get() : nullptr;
    if (!p.fx) {
        Missing_Effect(effect_slot);
        return false;
    }
    p.model = model;
    p.row = row;
    // Set_Bones copies this many matrices into a stack array of Max_Bones, so the count must not
    // exceed it; a negative count becomes 0.
    p.bones = std::clamp(bones, 0, Max_Bones);
    p.player = &Player[row];
    return true;
}

const host::mat4& View(const Pass& p)
{
    return p.d->get_transform(transform_kind::view);
}

// The view matrix is multiplied into each bone here, so the shader's bone matrices lead straight
// to view space. That is why mViewProj receives the projection alone; adding the view there would
// apply it twice.
void Set_Bones(Pass& p, const host::mat4* palette)
{
    host::mat4 matrices[Max_Bones];
    const host::mat4& view = View(p);
    for (int i = 0; i < p.bones; ++i) matrices[i] = palette[i] * view;
    p.fx->set_matrix_array("mWorldMatrixArray", matrices, p.bones);
}

void Set_Register(device& d, int reg, host::vec4 v)
{
    const float values[4] = {v.x, v.y, v.z, v.w};
    d.set_vertex_constants(reg, values, 1);
}

void Light_Register(device& d)
{
    Set_Register(d, 7, host::normalize(Stage_No == 3 ? host::vec4{0.0001f, 1, -1, 0.0001f}
                                                    : host::vec4{1, 1, 1, 0.0001f}));
}

void Bind_Model(Pass& p)
{
    p.d->set_fvf(Char_Fvf);
    p.d->set_stream_source(p.model->Vertex_Buffer.get(), 0, Char_Stride);
    p.d->set_indices(p.model->Index_Buffer.get());
}

// Steps 2 and 3 of every body pass: the bones, the light register and the projection.
void Frame_Constants(Pass& p)
{
    // Kept apart from Bind_Model because Draw_Shadow_Volume needs these constants but draws a mesh
    // that brings its own buffers.
    Set_Bones(p, Bone_Palette[p.row]);
    Light_Register(*p.d);
    p.fx->set_matrix("mViewProj", p.d->get_transform(transform_kind::projection));
}

// Steps 1 to 3 of every body pass.
void Frame(Pass& p)
{
    Bind_Model(p);
    Frame_Constants(p);
}

void Colour_Stage(device& d, int stage, std::uint32_t op, std::uint32_t arg1, std::uint32_t arg2)
{
    d.set_stage_state(stage, stage_state::color_op, op);
    d.set_stage_state(stage, stage_state::color_arg1, arg1);
    d.set_stage_state(stage, stage_state::color_arg2, arg2);
}

// Bit flags for Draw_Range. Clearing the depth bias before the draw call cancels a value the
// effect's pass may have set; clearing it after lets that value act on this draw but not on the
// next.
enum Bias { No_Bias = 0, Bias_Before = 1, Bias_After = 2 };

// One subset through every pass of the effect's current technique, without saving device state.
void Draw_Range(Pass& p, std::uint32_t i, bool report, int bias = No_Bias)
{
    const Subset_Range& r = p.model->Subsets[i];
    // The sums are made in 64 bits so that a large start plus count cannot wrap round and pass the
    // test. A range outside the buffers is not drawn, and report decides whether that raises
    // Draw_Fault.
    const bool in_range = std::uint64_t(r.Vertex_Start) + r.Vertex_Count <= p.model->Vertex_Count &&
                          std::uint64_t(r.Face_Start) + r.Face_Count <= p.model->Triangle_Count;
    const int passes = p.fx->begin(false);
    for (int k = 0; k < passes; ++k) {
        p.fx->begin_pass(k);
        p.fx->commit_changes();
        // A hidden subset still runs begin_pass and end_pass, with just the draw call left out, so
        // the begin and end calls stay paired.
        if (Check_Draw_Subset(p.row, int(i)) == 1) {
            if (bias & Bias_Before) p.d->set_render_state_float(rs::depth_bias, 0);
            if (in_range)
                p.d->draw_indexed_primitive(primitive::triangle_list, 0, r.Vertex_Start, r.Vertex_Count,
                                            3 * r.Face_Start, r.Face_Count);
            else if (report)
                Draw_Fault("DrawDp止まりました");
            if (bias & Bias_After) p.d->set_render_state_float(rs::depth_bias, 0);
        }
        p.fx->end_pass();
    }
    p.fx->end();
    p.d->set_program(0);
}

// Blending is left off but with the usual alpha factors in place, so a later draw that turns it on
// without choosing factors, as Toon_States does, gets ordinary transparency.
void Default_Blend(device& d)
{
    d.set_render_state(rs::src_blend, blend::src_alpha);
    d.set_render_state(rs::dest_blend, blend::inv_src_alpha);
    d.set_render_state(rs::alpha_blend_enable, 0);
}

// Unbinds textures and buffers and turns off stage 1 and blending, so that one draw's settings do
// not leak into the next. With biases false, the slope and depth bias are left as they stand.
void Epilogue(Pass& p, bool biases)
{
    device& d = *p.d;
    if (biases) {
        d.set_render_state_float(rs::slope_scale_depth_bias, 0);
        d.set_render_state_float(rs::depth_bias, 0);
    }
    d.set_texture(0, nullptr);
    d.set_texture(1, nullptr);
    Colour_Stage(d, 0, top::modulate, ta::texture, ta::diffuse);
    d.set_stage_state(1, stage_state::color_op, top::disable);
    d.set_stage_state(0, stage_state::texcoord_index, 0);
    Default_Blend(d);
    d.set_stream_source(nullptr, 0, 0);
    d.set_indices(nullptr);
}

// The states Draw_Model_Toon sets before its subsets.
void Toon_States(Pass& p)
{
    device& d = *p.d;
    p.fx->set_float("Tex1_UV_Y", 0);
    d.set_render_state(rs::alpha_blend_enable, 1);
    Colour_Stage(d, 0, top::modulate, ta::texture, ta::diffuse);
    Colour_Stage(d, 1, top::modulate, ta::texture, ta::current);
    for (int s = 0; s < 2; ++s) {
        d.set_sampler_state(s, sampler_state::mag_filter, filter::linear);
        d.set_sampler_state(s, sampler_state::min_filter, filter::linear);
        d.set_sampler_state(s, sampler_state::mip_filter, filter::none);
    }
    d.set_sampler_state(1, sampler_state::address_u, address::clamp);
}

// The opening of both toon passes: steps 1 to 3 and the toon states.
bool Open_Toon(Pass& p, Char_Model* model, int row, int bones, int effect_slot)
{
    if (!Open_Pass(p, model, row, bones, effect_slot, true)) return false;
    Frame(p);
    Toon_States(p);
    return true;
}

bool In_Tables(const Player_Slot& pl, std::uint32_t material)
{
    return pl.Char_No >= 0 && pl.Char_No < 45 && material < 50;
}

// Sorts materials into draws: class 0 goes to the main body draw, class 1 to the toon draw with
// effect slot 3, class 2 to Draw_Model_Anime. Anything outside the tables counts as class 0, so it
// still has a draw to go to.
int Class_Of(const Player_Slot& pl, std::uint32_t material)
{
    if (!In_Tables(pl, material) || pl.Variant < 0 || pl.Variant > 2) return 0;
    return Material_Class_Table[pl.Variant][pl.Char_No][material];
}

int Toon_Selector(const Player_Slot& pl, std::uint32_t material)
{
    return In_Tables(pl, material) && Toon_Select_Table[pl.Char_No][material] != 0 ? 1 : 0;
}

float Stage_Channel(int k)
{
    return Stage_No >= 0 && Stage_No < 9 ? Stage_Color[Stage_No][k] : 0.0f;
}

host::vec4 Vec(const float rgb[3], float a)
{
    return {rgb[0], rgb[1], rgb[2], a};
}

// Stage 0: the material's texture modulated, or White_Tex passing the colour through.
void Material_Texture(device& d, texture* t)
{
    if (t) {
        d.set_texture(0, t);
        d.set_stage_state(0, stage_state::color_op, top::modulate);
    } else {
        d.set_texture(0, White_Tex.get());
        d.set_stage_state(0, stage_state::color_op, top::select_arg2);
    }
}

texture* Material_Tex(const Char_Model& m, std::uint32_t i)
{
    return m.Textures ? m.Textures[i].get() : nullptr;
}

// The subset colour of the toon passes; the lit body of shadow mode 2 leaves out the character 28
// and 40 steps, takes its own brightness factor and pulses character 30 only.
host::vec4 Toon_Colour(const Pass& p, std::uint32_t i, float d, bool lit_body)
{
    const Player_Slot& pl = *p.player;
    const Char_Material& m = p.model->Materials[i];
    float c[3];
    // Stage light times diffuse, plus emissive, all divided by d. With stage 128, diffuse 0.8 and
    // emissive 0.1, d = 1 gives 0.4 + 0.1 = 0.5; the aura's d = 0.5 doubles that to 1.0, and the
    // outline's d = 3 cuts it to about 0.167.
    for (int k = 0; k < 3; ++k) c[k] = Stage_Channel(k) / 256.0f / d * m.Diffuse[k] + m.Emissive[k] / d;
    if (!lit_body) {
        if (pl.Char_No == 28 && i == 10 && pl.Glow_Add > 0)
            for (float& v : c) v += pl.Glow_Add;
        if (pl.Char_No == 40 && d != 1.0f) {
            c[0] = c[1] = 1.0f;
            c[2] = 0.5f;
        }
    } else {
        const float f = Toon_Selector(pl, i) == 1 ? 0.67f : 0.9f;
        for (float& v : c) v *= f;
    }
    if (Class_Of(pl, i) == 1)
        for (float& v : c) v *= 0.7f;
    if (pl.Char_No == 30 || (pl.Char_No == 37 && !lit_body)) {
        // The pulse is added after the factors above, so they do not scale it, and blue gets half
        // of what red and green get.
        const float pulse = Pulse[p.row];
        c[0] += pulse;
        c[1] += pulse;
        c[2] += pulse / 2;
    }
    return Vec(c, m.Diffuse[3]);
}

// Picks the Slopes_Value parameter for a few fixed materials. The -3 cases need a divisor of 1,
// while the -1 case for character 42 ignores the divisor and is asked for by Draw_Model_Toon but
// not by Draw_Model_Normal. Comparing exactly with 1.0f works because the wrappers pass literal
// divisors.
int Slopes_Value(const Player_Slot& pl, std::uint32_t i, float d, bool with_42)
{
    const int v = pl.Variant, c = pl.Char_No;
    if (d == 1.0f && ((v == 2 && c == 8 && i == 10) || ((v == 0 || v == 1) && c == 19 && i == 5) ||
                      (v == 1 && c == 10 && i == 5)))
        return -3;
    if (with_42 && v == 1 && c == 42 && i == 8) return -1;
    return 0;
}

int Kami_Pika(const Player_Slot& pl, std::uint32_t i, float d)
{
    static constexpr int Shiny[][2] = {{3, 3}, {6, 3}, {8, 2}, {10, 3}, {12, 3}, {19, 3}, {20, 3}, {22, 3}, {31, 3}};
    // Outline and aura draws, with divisors 3 and 0.5, leave the flag at 0.
    if (d != 1.0f) return 0;
    for (const auto& s : Shiny)
        if (pl.Char_No == s[0] && int(i) == s[1]) return 1;
    return 0;
}

// The palette editor's blink of its selected material.
void Blink(const Pass& p, std::uint32_t i)
{
    // Has to run after the material's colour is set, because it overwrites MaterialDiffuse; called
    // earlier, it would be overwritten itself. Even counts below 10 give white and odd ones black.
    if (Edit_Blink_Count < 10 && int(i) == Edit_Material)
        p.fx->set_vector("MaterialDiffuse", Edit_Blink_Count % 2 == 0 ? host::vec4{1, 1, 1, 1} : host::vec4{0, 0, 0, 1});
}

host::vec4 Light_Dir(const Pass& p)
{
    // With w = 0 the view's translation has no effect, so this is a direction turned into view
    // space. Nothing here normalises it.
    return host::transform({1, 1, 1, 0}, View(p));
}

// The light colour, bone count and outline offset that every skinned pass sets.
void Skin_Parameters(Pass& p, float edge)
{
    p.fx->set_vector("lightDiffuse", {1, 1, 1, 1});
    p.fx->set_int("CurNumBones", 2);
    p.fx->set_float("Edge_Add", edge);
}

void Body_Parameters(Pass& p, float edge)
{
    p.fx->set_vector("lhtDir", Light_Dir(p));
    Skin_Parameters(p, edge);
}

void Material_Colour(Pass& p, host::vec4 colour)
{
    p.fx->set_vector("MaterialDiffuse", colour);
    p.fx->set_vector("MaterialAmbient", colour);
}

// Character 6's win pose takes its override colour without changing which subsets are drawn.
bool Win_Colour(const Player_Slot& pl, float rgb[3])
{
    if (pl.Char_No != 6 || pl.Action != 5 || pl.Motion_Pos < 4.0f) return false;
    rgb[0] = 1;
    rgb[1] = 0.749f;
    rgb[2] = 0.729f;
    return true;
}

// The same test as the yellow case in Override_Colour, so the swollen body and its colour start
// and end together. The row is not checked here; the wrappers do that through Motion_Ready.
bool Aura(int row)
{
    return Player[row].Action == 42 && Player[row].Motion_Phase == 0;
}

Char_Model* Model_Of(int slot)
{
    return slot == 0 || slot == 1 ? Model_Table[slot] : nullptr;
}

// The wrappers call this first, because what follows uses the device, the row and the motion's
// bone count without further checks. A motion that is not loaded prints the tag; a bad row or a
// missing device returns false silently.
bool Motion_Ready(const Motion_Data* motion, int row, const char* tag)
{
    if (!motion || motion->Loaded != 1) {
        Debug_Print(tag);
        return false;
    }
    return (row == 0 || row == 1) && Dx_Device.Device;
}

int Bones_Of(const Motion_Data* motion)
{
    return std::clamp(motion->Bone_Count, 0, Max_Bones);
}

void Set_Cull(std::uint32_t mode)
{
    Dx_Device.Device->set_render_state(rs::cull_mode, mode);
}

// The edge offset and divisor of the body passes: the BURST aura swells and brightens the body.
void Body_Look(int row, float& edge, float& divisor)
{
    if (Aura(row)) {
        // An aura size of 0.2 gives an edge of 1.01. The divisor of 0.5 doubles the material
        // colours and also turns off cases that ask for exactly 1, such as the Kami_Pika flag.
        edge = Player[row].Burst_Aura_Size + 0.81f;
        divisor = 0.5f;
    } else {
        edge = 0.0f;
        divisor = 1.0f;
    }
}

void Outline(Char_Model* model, int row, int bones)
{
    if (No_Outline == 1 || Aura(row)) return;
    // Both methods swell the model by the same 0.81. Draw_Model_Edge paints it black except in
    // special cases, while the toon route divides the material colours by 3 and, with slot 0 and
    // no override colour, covers class 0 materials alone.
    if (Outline_Method != 0)
        Draw_Model_Edge(model, row, bones, 0.81f, 3.0f, 0);
    else
        Draw_Model_Toon(model, row, bones, 0.81f, 3.0f, 0);
}

} // namespace

// The order is the priority: an invulnerable player shows white even while a stock cancel runs.
// The just guard colour needs divisor 1, so an outline drawn with 3 keeps its own colour. rgb is
// written only when the result is true, so callers must test that before reading it.
bool Override_Colour(int row, float divisor, float rgb[3])
{
    if (row != 0 && row != 1) return false;
    const Player_Slot& pl = Player[row];
    auto set = [rgb](float r, float g, float b) {
        rgb[0] = r;
        rgb[1] = g;
        rgb[2] = b;
        return true;
    };
    if (pl.Invuln_Timer > 0) return set(1, 1, 1);
    if (pl.Stock_Cancel_Timer > 0) return set(1, 0, 0);
    if (pl.Action == 42 && pl.Motion_Phase == 0) return set(1, 1, 0.7f);
    if (pl.Just_Guard_Window > 0 && divisor == 1.0f) return set(0.8f, 1, 1);
    if (pl.Char_No == 6 && pl.Action >= 26 && pl.Action <= 28) return set(1, 0.749f, 0.729f);
    return false;
}

// Returns 1 to draw and 0 to hide, with 1 as the default, even for an unknown row. Draw_Range asks
// it inside each effect pass; the mesh in Draw_Shadow_Volume is drawn without asking.
int Check_Draw_Subset(int row, int subset)
{
    if (row != 0 && row != 1) return 1;
    const Player_Slot& pl = Player[row];
    const int c = pl.Char_No, v = pl.Variant, a = pl.Action;
    const float t = pl.Motion_Pos;
    const bool first_two = v == 0 || v == 1;
    if (c == 3 && first_two && (subset == 8 || subset == 9) && a == 44 && t < 3.0f) return 0;
    if (c == 3 && v == 2 && (subset == 9 || subset == 10) && a == 44 && t < 3.0f) return 0;
    if (c == 28 && first_two && subset == 10 && a == 44 && t >= 3.0f) return 0;
    // Here hidden is the default. In action 23 the subset is hidden at position 0 and shown at 1;
    // in action 43 it appears once the position passes 3.
    if (c == 44 && first_two && subset == 8) {
        const bool move = a == 18 || (a >= 22 && a <= 25);
        return (move && t > 0.0f) || (a == 43 && t > 3.0f) ? 1 : 0;
    }
    return 1;
}

void Draw_Model_Toon(Char_Model* model, int row, int bones, float edge, float divisor, int effect_slot)
{
    Pass p;
    if (!Open_Toon(p, model, row, bones, effect_slot)) return;
    const Player_Slot& pl = *p.player;
    device& d = *p.d;
    float over[3];
    const bool whole = Override_Colour(row, divisor, over);
    const bool win_colour = !whole && Win_Colour(pl, over);
    const bool second = effect_slot == 3;
    for (std::uint32_t i = 0; i < model->Material_Count; ++i) {
        // With an override colour, the slot 0 draw takes materials of all classes and the slot 3
        // draw takes none, so the model is painted once. Otherwise slot 3 takes class 1 and other
        // slots take class 0.
        if (whole ? second : Class_Of(pl, i) != (second ? 1 : 0)) continue;
        // Left to Draw_Model_Toon_2, which draws this subset additively.
        if (pl.Char_No == 30 && i == 12) continue;
        const bool front_culled = pl.Variant == 0 && pl.Char_No == 42 && i == 5;
        // Skipped while the model is swollen. This also makes the return to cull::none after the
        // draw correct, since the wrappers that pass an edge of 0 have culling off at that point.
        if (front_culled && edge != 0) continue;
        const Char_Material& m = model->Materials[i];
        host::vec4 colour;
        if (whole || win_colour) {
            colour = Vec(over, m.Diffuse[3]);
            d.set_texture(0, White_Tex.get());
            d.set_texture(1, nullptr);
        } else {
            d.set_texture(1, Toon_Tex[Toon_Selector(pl, i)].get());
            texture* t = Material_Tex(*model, i);
            // Swaps in a shared texture while Blink_Closed is 1 or action 61 runs, provided the
            // material has a texture of its own. If the table entry is empty, Material_Texture
            // falls back to white.
            if (pl.Char_No == 27 && i == 0 && t && (pl.Blink_Closed == 1 || pl.Action == 61)) t = Tex_Table[84].get();
            Material_Texture(d, t);
            colour = Toon_Colour(p, i, divisor, false);
        }
        Material_Colour(p, colour);
        Blink(p, i);
        Body_Parameters(p, edge);
        p.fx->set_int("Slopes_Value", Slopes_Value(pl, i, divisor, true));
        p.fx->set_int("Kami_Pika", Kami_Pika(pl, i, divisor));
        if (front_culled) d.set_render_state(rs::cull_mode, cull::cw);
        Draw_Range(p, i, true);
        if (front_culled) d.set_render_state(rs::cull_mode, cull::none);
    }
    Epilogue(p, true);
}

void Draw_Model_Anime(Char_Model* model, int row, int bones)
{
    Pass p;
    if (!Open_Pass(p, model, row, bones, 2, true)) return;
    const Player_Slot& pl = *p.player;
    device& d = *p.d;
    Frame(p);
    float over[3];
    const bool whole = Override_Colour(row, 1.0f, over);
    // An override colour empties this loop, because the slot 0 toon draw then paints the class 2
    // materials as well.
    for (std::uint32_t i = 0; i < model->Material_Count && !whole; ++i) {
        if (Class_Of(pl, i) != 2) continue;
        const Char_Material& m = model->Materials[i];
        float ambient[3], diffuse[3];
        float ambient_alpha = m.Ambient[3];
        const bool mirrored = pl.Char_No == 40 && i == 10;
        const float light[3] = {Dir_Light.diffuse.r, Dir_Light.diffuse.g, Dir_Light.diffuse.b};
        for (int k = 0; k < 3; ++k) {
            const float c = Stage_Channel(k) / 256.0f;
            // Ambient follows the stage colour and emissive is added unscaled: ambient 0.6, stage
            // 128 and emissive 0.1 give 0.6 x 0.5 + 0.1 = 0.4. Diffuse follows Dir_Light, except
            // on the mirrored material, which uses the stage colour here too.
            ambient[k] = m.Ambient[k] * c + m.Emissive[k];
            diffuse[k] = mirrored ? m.Diffuse[k] * c + m.Emissive[k]
                                  : light[k] * m.Diffuse[k];
        }
        if (mirrored) {
            ambient_alpha += m.Emissive[3];
            d.set_texture(1, Tex_Table[8].get());
            Colour_Stage(d, 1, top::add, ta::texture, ta::current);
            d.set_sampler_state(1, sampler_state::address_u, address::clamp);
            Colour_Stage(d, 0, top::modulate, ta::texture, ta::diffuse);
            d.set_stage_state(0, stage_state::texcoord_index, tci::camera_space_reflection_vector);
            for (int s = 0; s < 2; ++s) {
                d.set_sampler_state(s, sampler_state::mag_filter, filter::linear);
                d.set_sampler_state(s, sampler_state::min_filter, filter::linear);
            }
        } else {
            // The mirrored material's reflection stays with it.
            d.set_texture(1, nullptr);
            d.set_stage_state(1, stage_state::color_op, top::disable);
            d.set_stage_state(0, stage_state::texcoord_index, 0);
        }
        texture* t = Material_Tex(*model, i);
        d.set_texture(0, t ? t : White_Tex.get());
        p.fx->set_vector("MaterialAmbient", Vec(ambient, ambient_alpha));
        p.fx->set_vector("MaterialDiffuse", Vec(diffuse, m.Diffuse[3]));
        Blink(p, i);
        p.fx->set_vector("lhtDir", Light_Dir(p));
        p.fx->set_vector("lightDiffuse", {0, 0, 0, 1});
        p.fx->set_float("Dif_Alp", 1.0f);
        // Set again for each subset because Default_Blend at the end of the loop turns blending
        // off.
        d.set_render_state(rs::alpha_blend_enable, 1);
        d.set_render_state(rs::src_blend, blend::src_alpha);
        d.set_render_state(rs::dest_blend, blend::inv_src_alpha);
        p.fx->set_int("Slopes_Value", 0);
        Draw_Range(p, i, true, Bias_After);
        Default_Blend(d);
    }
    Epilogue(p, true);
}

// Draws one subset, number 12 of character 30, which Draw_Model_Toon skips. For other characters
// it still opens the pass and resets the states, without drawing.
void Draw_Model_Toon_2(Char_Model* model, int row, int bones, float edge, float divisor, int effect_slot)
{
    Pass p;
    if (!Open_Toon(p, model, row, bones, effect_slot)) return;
    const Player_Slot& pl = *p.player;
    device& d = *p.d;
    float over[3];
    const bool whole = Override_Colour(row, divisor, over);
    constexpr std::uint32_t i = 12;
    if (pl.Char_No == 30 && model->Material_Count > i) {
        d.set_render_state(rs::alpha_blend_enable, 1);
        // One and one adds the subset's colour to what is on screen, regardless of its alpha. The
        // alpha test therefore does the cutting out: pixels with alpha below 128 of 255 are
        // dropped.
        d.set_render_state(rs::src_blend, blend::one);
        d.set_render_state(rs::dest_blend, blend::one);
        d.set_render_state(rs::alpha_test_enable, 1);
        d.set_render_state(rs::alpha_ref, 128);
        d.set_render_state(rs::alpha_func, cmp::greater_equal);
        d.set_texture(1, whole ? nullptr : Toon_Tex[Toon_Selector(pl, i)].get());
        Material_Texture(d, Material_Tex(*model, i));
        const host::vec4 white{1, 1, 1, model->Materials[i].Diffuse[3]};
        Material_Colour(p, white);
        Body_Parameters(p, edge);
        p.fx->set_int("Slopes_Value", 0);
        p.fx->set_int("Kami_Pika", 0);
        Draw_Range(p, i, true);
    }
    d.set_render_state(rs::alpha_test_enable, 0);
    d.set_render_state(rs::alpha_ref, 0);
    d.set_render_state(rs::alpha_func, cmp::always);
    Epilogue(p, true);
}

void Draw_Model_Edge(Char_Model* model, int row, int bones, float edge, float divisor, int effect_slot)
{
    Pass p;
    if (!Open_Pass(p, model, row, bones, effect_slot, true)) return;
    const Player_Slot& pl = *p.player;
    device& d = *p.d;
    Frame(p);
    for (std::uint32_t i = 0; i < model->Material_Count; ++i) {
        if (pl.Char_No == 30 && i == 12) continue;
        if (pl.Variant == 0 && pl.Char_No == 42 && i == 5 && edge != 0) continue;
        const Char_Material& m = model->Materials[i];
        d.set_render_state(rs::alpha_blend_enable, 1);
        // Black with the material's own alpha by default. Character 40 gets yellow when the
        // divisor is not 1, and an invulnerable player's white replaces either.
        host::vec4 colour{0, 0, 0, m.Diffuse[3]};
        if (pl.Char_No == 40 && divisor != 1.0f) colour = {1, 1, 0.5f, m.Diffuse[3]};
        if (pl.Invuln_Timer > 0) {
            colour = {1, 1, 1, m.Diffuse[3]};
            d.set_texture(1, nullptr);
            d.set_texture(0, White_Tex.get());
        } else {
            d.set_texture(1, Toon_Tex[Toon_Selector(pl, i) != 0 ? 1 : 0].get());
            Material_Texture(d, Material_Tex(*model, i));
        }
        Material_Colour(p, colour);
        Body_Parameters(p, edge);
        p.fx->set_int("Slopes_Value", 0);
        // The depth bias is zeroed inside the pass on both sides of the draw, so a value set by
        // the effect's pass does not move the outline in depth.
        Draw_Range(p, i, true, Bias_Before | Bias_After);
    }
    Epilogue(p, false);
}

void Draw_Model_Normal(Char_Model* model, int row, int bones, float edge, float divisor, int effect_slot)
{
    Pass p;
    if (!Open_Pass(p, model, row, bones, effect_slot, true)) return;
    const Player_Slot& pl = *p.player;
    device& d = *p.d;
    if (Key_Down(host::dik::home)) Tune_L_V -= 0.05f;
    if (Key_Down(host::dik::end)) Tune_L_V += 0.05f;
    Frame(p);
    Toon_States(p);
    p.fx->set_vector("g_vLightView", {-1, -1, 1, 1});
    p.fx->set_vector("g_vLightColor", {0.9f, 0.9f, 0.9f, 1.0f});
    p.fx->set_float("L_V", Tune_L_V);
    p.fx->set_float("Tex1_UV_Y", 0);
    d.set_fvf(Char_Fvf);
    // Effect slot 4 is shared with Draw_Shadow_Volume, which selects another technique, so the
    // technique has to be chosen again on each draw.
    p.fx->set_technique("Nomal_Draw");
    p.fx->set_vector("lightDiffuse", {1, 1, 1, 1});
    float over[3];
    const bool whole = Override_Colour(row, divisor, over);
    const bool win_colour = !whole && Win_Colour(pl, over);
    // With w = 1 the view's translation is applied, so this is the point (1, 1, 1) in view space,
    // unlike the pure direction from Light_Dir.
    const host::vec4 light_view = host::transform({1, 1, 1, 1}, View(p));
    for (std::uint32_t i = 0; i < model->Material_Count; ++i) {
        // Under an override colour the slot 3 toon draw in Char_Draw_Normal draws nothing, so
        // materials of all classes are taken here.
        if (!whole && Class_Of(pl, i) != 0) continue;
        if (pl.Char_No == 30 && i == 12) continue;
        host::vec4 colour;
        if (whole || win_colour) {
            colour = Vec(over, model->Materials[i].Diffuse[3]);
            p.fx->set_texture("g_txScene", White_Tex.get());
            p.fx->set_texture("Toon_txScene", White_Tex.get());
            d.set_texture(0, White_Tex.get());
            d.set_texture(1, nullptr);
        } else {
            p.fx->set_texture("Toon_txScene", Toon_Tex[Toon_Selector(pl, i)].get());
            texture* t = Material_Tex(*model, i);
            p.fx->set_texture("g_txScene", t ? t : White_Tex.get());
            colour = Toon_Colour(p, i, divisor, true);
        }
        p.fx->set_vector("g_vMatColor", colour);
        p.fx->set_vector("g_vLightView", light_view);
        Skin_Parameters(p, edge);
        p.fx->set_int("Slopes_Value", Slopes_Value(pl, i, divisor, false));
        Draw_Range(p, i, true);
    }
    Epilogue(p, true);
}

// Draws Shadow_Mesh rather than the subsets, so the visibility rules and override colours do not
// apply. A model without the mesh is logged once per row and skipped.
void Draw_Shadow_Volume(Char_Model* model, int row, int bones, float edge, float /*divisor*/, int effect_slot)
{
    static bool mesh_logged[2];
    Pass p;
    if (!Open_Pass(p, model, row, bones, effect_slot, false)) return;
    if (!model->Shadow_Mesh) {
        Log_Once("Shadow_Mesh_Missing", row, mesh_logged);
        return;
    }
    device& d = *p.d;
    const host::mat4& view = View(p);
    const host::mat4& projection = d.get_transform(transform_kind::projection);
    p.fx->set_vector("g_vShadowColor", {0, 1, 0, 1});
    p.fx->set_vector("g_vLightColor", {0, 1, 0, 1});
    Frame_Constants(p);
    p.fx->set_matrix("g_mWorldViewProjection", view * projection);
    p.fx->set_matrix("g_mWorldView", view);
    p.fx->set_vector("g_vLightView", host::transform({Light_Pos[0], Light_Pos[1], Light_Pos[2], 1}, view));
    p.fx->set_float("Tex1_UV_Y", 0);
    p.fx->set_float("g_fFarClip", 19999.0f);

    d.set_fvf(Char_Fvf);
    p.fx->set_technique(d.device_caps().two_sided_stencil ? "Shadow" : "RenderShadowVolume");

    d.set_texture(1, Toon_Tex[model->Material_Count > 0 ? Toon_Selector(*p.player, 0) : 0].get());
    d.set_texture(0, nullptr);
    Skin_Parameters(p, edge);
    p.fx->set_int("Slopes_Value", 0);

    // True asks the effect to save the device state and restore it at end, unlike Draw_Range.
    // Stencil or culling changes made by the technique would otherwise stay set for later draws.
    const int passes = p.fx->begin(true);
    for (int k = 0; k < passes; ++k) {
        p.fx->begin_pass(k);
        p.fx->commit_changes();
        model->Shadow_Mesh->draw_subset(0);
        p.fx->end_pass();
    }
    p.fx->end();

    d.set_program(0);
    d.set_texture(0, nullptr);
    d.set_texture(1, nullptr);
    d.set_stream_source(nullptr, 0, 0);
    d.set_indices(nullptr);
    d.set_render_state_float(rs::slope_scale_depth_bias, 0);
    d.set_render_state_float(rs::depth_bias, 0);
    Epilogue(p, true);
}

// Draws the flattened model for Char_Draw_Plane_Shadow. It sets neither mViewProj nor the light
// register, so the caller must have done so.
void Draw_Model_VS(Char_Model* model, int row, int bones, float edge, float /*divisor*/, int effect_slot)
{
    Pass p;
    if (!Open_Pass(p, model, row, bones, effect_slot, false)) return;
    device& d = *p.d;
    Bind_Model(p);
    for (std::uint32_t i = 0; i < model->Material_Count; ++i) {
        d.set_render_state(rs::alpha_blend_enable, 1);
        d.set_sampler_state(0, sampler_state::mag_filter, filter::linear);
        d.set_sampler_state(0, sampler_state::min_filter, filter::linear);
        Colour_Stage(d, 0, top::modulate, ta::texture, ta::diffuse);
        Set_Bones(p, Plane_Shadow_Palette[row]);
        const host::vec4 white{1, 1, 1, model->Materials[i].Diffuse[3]};
        Material_Colour(p, white);
        Body_Parameters(p, edge);
        if (Key_Down(host::dik::h)) Tune_Dat -= 0.1f;
        if (Key_Down(host::dik::j)) Tune_Dat += 0.1f;
        p.fx->set_float("Dat", Tune_Dat);
        Draw_Range(p, i, false);
    }
    Epilogue(p, false);
}

void Char_Draw_DS(Motion_Data* motion, int model_slot, int row)
{
    if (!Motion_Ready(motion, row, "Char_DS_Err\n")) return;
    Char_Model* model = Model_Of(model_slot);
    const int bones = Bones_Of(motion);
    float edge, divisor;
    Body_Look(row, edge, divisor);
    // The body is drawn with culling off, in class order 0, 1, 2, and the outline last with one
    // winding culled. Without that culling, the near side of the swollen shell would cover the
    // body.
    Set_Cull(cull::none);
    Draw_Model_Toon(model, row, bones, edge, divisor, 0);
    Draw_Model_Toon(model, row, bones, edge, divisor, 3);
    Draw_Model_Anime(model, row, bones);
    Set_Cull(cull::ccw);
    Outline(model, row, bones);
    Set_Cull(cull::cw);
}

void Char_Draw_AS(Motion_Data* motion, int model_slot, int row)
{
    if (!Motion_Ready(motion, row, "Char_AS_Err\n")) return;
    Set_Cull(cull::none);
    Draw_Model_Toon_2(Model_Of(model_slot), row, Bones_Of(motion), 0.0f, 1.0f, 0);
    Set_Cull(cull::cw);
}

void Char_Draw_Edge(Motion_Data* motion, int model_slot, int row)
{
    if (!Motion_Ready(motion, row, "Char_Edge_Err\n")) return;
    Set_Cull(cull::ccw);
    Outline(Model_Of(model_slot), row, Bones_Of(motion));
    Set_Cull(cull::cw);
}

void Char_Draw_SVol(Motion_Data* motion, int model_slot, int row)
{
    if (!Motion_Ready(motion, row, "Char_SVol_Err\n")) return;
    Char_Model* model = Model_Of(model_slot);
    // Welds_Loaded becomes 1 in Msd_Load once all weld ids are read; without them the volume is
    // not attempted.
    if (model && model->Welds_Loaded == 1) Draw_Shadow_Volume(model, row, Bones_Of(motion), 0.0f, 1.0f, 4);
    // The volume's technique restores the caller's culling; leave it clockwise like every wrapper.
    Set_Cull(cull::cw);
}

void Char_Draw_Normal(Motion_Data* motion, int model_slot, int row)
{
    if (!Motion_Ready(motion, row, "Char_Normal_Err\n")) return;
    Char_Model* model = Model_Of(model_slot);
    const int bones = Bones_Of(motion);
    float edge, divisor;
    Body_Look(row, edge, divisor);
    Set_Cull(cull::none);
    Draw_Model_Normal(model, row, bones, edge, divisor, 4);
    Draw_Model_Toon(model, row, bones, edge, divisor, 3);
    Set_Cull(cull::cw);
}

void Char_Draw_Plane_Shadow(Motion_Data* motion, int model_slot, int row)
{
    if (!Motion_Ready(motion, row, "Char_PS_Err\n")) return;
    device& d = *Dx_Device.Device;
    const int bones = Bones_Of(motion);
    // The flattened body lies in one plane, where its overlapping parts would fight over depth, so
    // depth testing is turned off. It is not turned back on here.
    d.set_render_state(rs::z_enable, 0);
    // Projects along a directional light onto the plane y = 1. A point at (0, 2.2, 0) is 1.2 above
    // it, so it slides one unit along the light and lands at (-1, 1, -1).
    const host::mat4 flatten = host::shadow({1.0f, 1.2f, 1.0f, 0.0f}, {0, 1, 0, -1});
    const host::mat4& view = d.get_transform(transform_kind::view);
    for (int i = 0; i < bones; ++i) {
        // Kept without the view matrix, because Set_Bones multiplies the view in later. The
        // registers below get the combined matrix directly.
        Plane_Shadow_Palette[row][i] = Bone_Palette[row][i] * flatten;
        const host::mat4 m = host::transpose(Plane_Shadow_Palette[row][i] * view);
        // Transposing puts the translation in the fourth column, so three registers hold a bone:
        // bone 2 fills registers 15 to 17.
        d.set_vertex_constants(9 + 3 * i, m.data(), 3);
    }
    Set_Register(d, 7, host::normalize(Stage_No == 3 ? host::vec4{0, 1, -1, 0} : host::vec4{1, 1, 1, 0}));
    // Draw_Model_VS uses this same effect slot and leaves the projection to this line. An empty
    // slot is passed over here and reported later by Open_Pass.
    if (host::effect* fx = Effect_Table[0].get()) fx->set_matrix("mViewProj", d.get_transform(transform_kind::projection));
    Set_Cull(cull::none);
    Draw_Model_VS(Model_Of(model_slot), row, bones, 0.0f, 1.0f, 0);
    Set_Cull(cull::cw);
}
