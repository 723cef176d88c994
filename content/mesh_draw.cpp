// The static mesh drawers: fixed-function draws of one Mesh_Table slot, and the lit stage pass of
// the stencil-shadow mode through effect slot 5.
#include "content/content.h"

#include "host/dialog.h"
#include "record/player.h"
#include "shell/debug_log.h"
#include "shell/device.h"
#include "shell/frame_flags.h"
#include "shell/settings.h"

#include <cmath>
#include <set>
#include <string>

// In radians, unlike the drawers' angles, and doubled in Rotation: a phase of pi is one full turn.
float Spin_Phase;
// Red, green and blue scales per stage for Draw_Mesh_Lit, where 256 leaves the material colour
// unscaled. They are zero, hence black, until filled.
float Stage_Color[9][3];

namespace {

using namespace host::gfx;
using rs = render_state;

// Must equal the constant of the same name in content/loaders.cpp, to which Load_Mesh_Dat converts
// meshes.
constexpr std::uint32_t Mesh_Fvf = 0x112; // XYZ | NORMAL | TEX1
constexpr double Deg_To_Rad = 3.14159265358979323846 / 180.0;

// Stands in for a slot number outside the table: no materials, so nothing is drawn.
Mesh_Slot Empty_Slot;

Mesh_Slot& Slot_Of(int slot)
{
    return slot >= 0 && slot < 100 ? Mesh_Table[slot] : Empty_Slot;
}

// The angle is in degrees. Axes above max_axis, negative ones and unknown ones give no rotation:
// axis 3 spins in a drawer that passes 4, but is ignored in one that passes 2.
host::mat4 Rotation(double angle, int axis, int max_axis)
{
    const float a = static_cast<float>(angle * Deg_To_Rad);
    if (axis > max_axis) return host::identity();
    switch (axis) {
    case 0: return host::rotation_x(a);
    case 1: return host::rotation_y(a);
    case 2: return host::rotation_z(a);
    // The left factor applies first, so the mesh is turned about y and then spun about z.
    case 3: return host::rotation_y(a) * host::rotation_z(2 * Spin_Phase);
    case 4: return host::rotation_y(a) * host::rotation_x(2 * Spin_Phase);
    default: return host::identity();
    }
}

// Scale, then rotation, then translation. With scale 2, no turn and x = 5, a point at x = 1 lands
// at 7; translating first would scale the offset too and give 12.
host::mat4 World(float x, float y, float z, float sx, float sy, float sz, const host::mat4& rotation)
{
    return host::scaling(sx, sy, sz) * rotation * host::translation(x, y, z);
}

void Set_World(device& d, const host::mat4& world)
{
    d.set_fvf(Mesh_Fvf);
    d.set_transform(transform_kind::world, world);
}

void Blend_On(device& d, std::uint32_t src, std::uint32_t dest)
{
    d.set_render_state(rs::alpha_blend_enable, 1);
    d.set_render_state(rs::src_blend, src);
    d.set_render_state(rs::dest_blend, dest);
}

// The states of blend kinds 0 to 4; other kinds set nothing.
void Set_Blend(device& d, int blend)
{
    switch (blend) {
    // Source times alpha plus destination times (1 - alpha).
    case 0: Blend_On(d, blend::src_alpha, blend::inv_src_alpha); break;
    case 1: Blend_On(d, blend::one, blend::one); break;
    // Adds without passing 1: source 0.5 over destination 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
    case 2: Blend_On(d, blend::one, blend::inv_src_color); break;
    case 3:
        // Lighting stays off until Restore_Blend gets the same kind, so the two switches must be
        // kept in step.
        d.set_render_state(rs::lighting, 0);
        Blend_On(d, blend::src_color, blend::src_alpha);
        break;
    // Darkens only: source 0.25 over destination 0.8 leaves 0.8 * 0.75 = 0.6.
    case 4: Blend_On(d, blend::zero, blend::inv_src_color); break;
    default: break;
    }
}

// The resting state between draws: blending off, with the ordinary alpha factors already in place.
void Default_Blend(device& d)
{
    d.set_render_state(rs::src_blend, blend::src_alpha);
    d.set_render_state(rs::dest_blend, blend::inv_src_alpha);
    d.set_render_state(rs::alpha_blend_enable, 0);
}

// What a blend kind puts back after the draw; kind 100 restores only where the drawer says so.
void Restore_Blend(device& d, int blend, bool hundred_restores)
{
    switch (blend) {
    case 0:
    case 1:
    case 2:
    case 4: Default_Blend(d); break;
    case 3:
        d.set_render_state(rs::lighting, 1);
        Default_Blend(d);
        break;
    case 100:
        if (hundred_restores) Default_Blend(d);
        break;
    default: break;
    }
}

texture* Own_Texture(const Mesh_Slot& s, std::uint32_t i)
{
    return s.Textures ? s.Textures[i].get() : nullptr;
}

// Texture stage 0 for subset i by the texture id; ids a drawer does not know leave it untextured.
void Stage0_Texture(device& d, const Mesh_Slot& s, std::uint32_t i, int id, bool knows_sky)
{
    if (id == Tex_Own) {
        d.set_texture(0, Own_Texture(s, i));
    } else if (id == Tex_Sky_Cube && knows_sky) {
        d.set_texture(0, Sky_Cube.get());
        // Coordinates now come from the reflection vector and not from the vertices. This lasts
        // beyond the draw, so End_Sky must follow with the same id.
        d.set_stage_state(0, stage_state::texcoord_index, tci::camera_space_reflection_vector);
    } else if (id >= 0 && id < 100) {
        d.set_texture(0, Tex_Table[id].get());
    } else {
        d.set_texture(0, nullptr);
    }
}

void Draw_Subset(Mesh_Slot& s, std::uint32_t i)
{
    // A slot can have materials but no mesh, when the vertex format conversion failed.
    if (s.Mesh) s.Mesh->draw_subset(i);
}

const material& Slot_Material(const Mesh_Slot& s, std::uint32_t i)
{
    return s.Materials ? s.Materials[i] : Default_Material;
}

void End_Sky(device& d, int id)
{
    if (id == Tex_Sky_Cube) d.set_stage_state(0, stage_state::texcoord_index, 0);
}

// What the drawers that take a texture id and a blend kind put back after their subsets.
void Finish_Draw(device& d, int id, int blend, bool hundred_restores)
{
    End_Sky(d, id);
    Restore_Blend(d, blend, hundred_restores);
    d.set_texture(0, nullptr);
}

} // namespace

Color_Vertex& Set_Vertex_Color(Color_Vertex& vertex, float x, float y, float z, std::uint32_t colour, float u, float v)
{
    vertex = {x, y, z, colour, u, v};
    return vertex;
}

Normal_Vertex& Set_Vertex_Normal(Normal_Vertex& vertex, float x, float y, float z, float nx, float ny, float nz,
                                 float u, float v)
{
    vertex = {x, y, z, nx, ny, nz, u, v};
    return vertex;
}

// Linear fog by depth: with start 100 and end 300, a vertex at depth 150 keeps (300 - 150) / 200 =
// 0.75 of its colour and takes 0.25 of the fog's. With Fog_On at 0 the arguments are ignored.
void Set_Fog(float start, float end, std::uint32_t colour)
{
    device* d = Dx_Device.Device.get();
    if (!d) return;
    if (Fog_On == 0) {
        d->set_render_state(rs::fog_enable, 0);
        return;
    }
    d->set_render_state(rs::fog_enable, 1);
    d->set_render_state(rs::fog_color, colour);
    d->set_render_state(rs::fog_vertex_mode, fog_mode::linear);
    d->set_render_state_float(rs::fog_start, start);
    d->set_render_state_float(rs::fog_end, end);
    // Uses depth along the view axis, not the true distance from the eye.
    d->set_render_state(rs::range_fog_enable, 0);
}

// Each call is logged, but a given text opens its box only once per run; a fault repeated every
// frame would otherwise block the screen again and again.
void Draw_Fault(const char* text)
{
    static std::set<std::string> shown;
    Debug_Print((std::string(text) + "\n").c_str());
    if (shown.insert(text).second) Ok_Box(text);
}

// Logs a slot once per run, because the drawers call this on every draw. Slot numbers outside 0 to
// 9 are ignored.
void Missing_Effect(int slot)
{
    static bool logged[10];
    if (slot < 0 || slot >= 10 || logged[slot]) return;
    logged[slot] = true;
    char tag[32];
    std::snprintf(tag, sizeof tag, "Effect_Missing:%d\n", slot);
    Debug_Print(tag);
}

// Kind 100 leaves the blend states as the caller set them and uses Default_Material, yet the
// default blend is put back afterwards. The caller must therefore set its blend again before each
// such draw.
int Draw_Mesh(int slot, float x, float y, float z, float sx, float sy, float sz, double angle, int axis,
              int texture_id, int blend)
{
    device* d = Dx_Device.Device.get();
    if (!d) return 1;
    Mesh_Slot& s = Slot_Of(slot);
    Set_World(*d, World(x, y, z, sx, sy, sz, Rotation(angle, axis, 4)));
    Set_Blend(*d, blend);
    for (std::uint32_t i = 0; i < s.Material_Count; ++i) {
        if (blend == 100)
            d->set_material(Default_Material);
        else if (texture_id == 16 || texture_id == 17)
            d->set_material(Color_Material);
        else
            d->set_material(Slot_Material(s, i));
        Stage0_Texture(*d, s, i, texture_id, true);
        Draw_Subset(s, i);
    }
    Finish_Draw(*d, texture_id, blend, true);
    return 1;
}

// Like Draw_Mesh, but with the given alpha in the material. Kind 100 ignores that alpha, and the
// caller's blend states survive the draw.
int Draw_Mesh_Tint(int slot, float x, float y, float z, float sx, float sy, float sz, double angle, int axis,
                   int texture_id, int blend, float alpha)
{
    device* d = Dx_Device.Device.get();
    if (!d) return 1;
    Mesh_Slot& s = Slot_Of(slot);
    Set_World(*d, World(x, y, z, sx, sy, sz, Rotation(angle, axis, 4)));
    Set_Blend(*d, blend);
    // Alpha operation 0 names no operation: the stage keeps the lit material's alpha, which is the
    // tint alpha set below.
    d->set_stage_state(0, stage_state::alpha_op, 0);
    for (std::uint32_t i = 0; i < s.Material_Count; ++i) {
        if (blend == 100) {
            d->set_material(Default_Material);
        } else {
            // A copy, so the alpha does not stay in the slot's own material.
            material m = Slot_Material(s, i);
            m.diffuse.a = m.ambient.a = m.specular.a = m.emissive.a = alpha;
            d->set_material(m);
        }
        Stage0_Texture(*d, s, i, texture_id, true);
        Draw_Subset(s, i);
    }
    // The alpha operation is not covered by Finish_Draw and would otherwise carry over into later
    // draws.
    d->set_stage_state(0, stage_state::alpha_op, top::select_arg1);
    Finish_Draw(*d, texture_id, blend, false);
    return 1;
}

int Draw_Mesh_Ypr(int slot, float x, float y, float z, float sx, float sy, float sz, float pitch, float yaw,
                  float roll, int texture_id, int blend)
{
    device* d = Dx_Device.Device.get();
    if (!d) return 1;
    Mesh_Slot& s = Slot_Of(slot);
    const float k = static_cast<float>(Deg_To_Rad);
    // The helper takes yaw before pitch, the reverse of this function's parameters.
    Set_World(*d, World(x, y, z, sx, sy, sz, host::rotation_yaw_pitch_roll(yaw * k, pitch * k, roll * k)));
    auto draw_all = [&] {
        for (std::uint32_t i = 0; i < s.Material_Count; ++i) {
            if (blend == 100) {
                d->set_material(Default_Material);
            } else if (texture_id == Tex_Color_Material) {
                d->set_material(Color_Material);
            } else {
                d->set_material(Slot_Material(s, i));
            }
            // With Tex_Color_Material stage 0 is not touched, so whatever texture was bound before
            // the call is used.
            if (texture_id != Tex_Color_Material) Stage0_Texture(*d, s, i, texture_id, true);
            Draw_Subset(s, i);
        }
    };
    // Two passes over the same mesh: the first darkens what is behind it, the second adds the mesh
    // unlit. For kind 6, if both passes give source 0.5 over destination 0.4, the first leaves 0.2
    // and the second makes 0.7.
    if (blend == 5 || blend == 6) {
        Set_Blend(*d, 4);
        draw_all();
        d->set_render_state(rs::lighting, 0);
        if (blend == 5)
            Blend_On(*d, blend::src_color, blend::src_alpha);
        else
            Blend_On(*d, blend::one, blend::one);
        draw_all();
    } else {
        Set_Blend(*d, blend);
        draw_all();
    }
    // Kinds 5 and 6 are this drawer's own and put back what kind 3 does.
    Finish_Draw(*d, texture_id, blend == 5 || blend == 6 ? 3 : blend, false);
    return 1;
}

// Sets neither material nor texture, so it draws with those current on the device. Stage 0 is
// cleared at the end, so a caller wanting a texture must bind it before every call.
int Draw_Mesh_Plain(int slot, float x, float y, float z, float sx, float sy, float sz, double angle, int axis)
{
    device* d = Dx_Device.Device.get();
    if (!d) return 1;
    Mesh_Slot& s = Slot_Of(slot);
    Set_World(*d, World(x, y, z, sx, sy, sz, Rotation(angle, axis, 2)));
    Blend_On(*d, blend::src_alpha, blend::inv_src_alpha);
    for (std::uint32_t i = 0; i < s.Material_Count; ++i) Draw_Subset(s, i);
    Default_Blend(*d);
    d->set_texture(0, nullptr);
    return 1;
}

int Draw_Mesh_Fade(int slot, float alpha, float x, float y, float z, float sx, float sy, float sz, double angle,
                   int axis, int texture_id)
{
    device* d = Dx_Device.Device.get();
    if (!d) return 1;
    Mesh_Slot& s = Slot_Of(slot);
    Set_World(*d, World(x, y, z, sx, sy, sz, Rotation(angle, axis, 2)));
    // Adds the source scaled by alpha: source 0.8 at alpha 0.25 over destination 0.3 gives 0.2 +
    // 0.3 = 0.5.
    Blend_On(*d, blend::src_alpha, blend::one);
    for (std::uint32_t i = 0; i < s.Material_Count; ++i) {
        if (s.Materials) {
            // The alpha goes into the slot's own material, shared by all drawers of this slot, and
            // is set to 1.0 after the subset.
            s.Materials[i].diffuse.a = alpha;
            d->set_material(s.Materials[i]);
        }
        // The sky cube is not offered here, so no texture coordinate state needs undoing at the
        // end.
        Stage0_Texture(*d, s, i, texture_id, false);
        Draw_Subset(s, i);
        if (s.Materials) s.Materials[i].diffuse.a = 1.0f;
    }
    Default_Blend(*d);
    d->set_texture(0, nullptr);
    return 1;
}

int Draw_Mesh_Lit(int slot, float x, float y, float z, float sx, float sy, float sz, double angle, int axis,
                  int texture_id, int blend, int /*pass: the stage drawing's lit pass, the only one there is*/)
{
    device* d = Dx_Device.Device.get();
    host::effect* fx = Effect_Table[5].get();
    if (!d) return 1;
    if (!fx) {
        Missing_Effect(5);
        return 1;
    }
    Mesh_Slot& s = Slot_Of(slot);
    // The base for kinds Set_Blend does not know, which draw with blending off. Set_Blend must
    // come after this to override it.
    d->set_render_state(rs::alpha_blend_enable, 0);
    d->set_render_state(rs::src_blend, blend::src_alpha);
    d->set_render_state(rs::dest_blend, blend::dest_alpha);
    d->set_fvf(Mesh_Fvf);

    const host::mat4 world = World(x, y, z, sx, sy, sz, Rotation(angle, axis, 2));
    const host::mat4& view = d->get_transform(transform_kind::view);
    const host::mat4 world_view = world * view;
    fx->set_matrix("g_mWorldViewProjection", world_view * d->get_transform(transform_kind::projection));
    fx->set_matrix("g_mWorldView", world_view);

    fx->set_technique("RenderScene1x");
    fx->set_vector("g_vAmbient", {0.9f, 0.9f, 0.9f, 1.0f});
    fx->set_vector("g_vMatColor", {1, 1, 1, 1});
    // The light is moved into view space, to match g_mWorldView; the fourth component 1 lets the
    // view's translation apply.
    fx->set_vector("g_vLightView", host::transform({Light_Pos[0], Light_Pos[1], Light_Pos[2], 1}, view));
    fx->set_vector("g_vLightColor", {1, 1, 1, 1});

    Set_Blend(*d, blend);
    d->set_render_state_float(rs::slope_scale_depth_bias, 0);

    // A stage number outside 0 to 8 has no colour, which makes the scaled diffuse black.
    const float* stage = Stage_No >= 0 && Stage_No < 9 ? Stage_Color[Stage_No] : nullptr;
    for (std::uint32_t i = 0; i < s.Material_Count; ++i) {
        // Ids 16 and 17 keep the white g_vMatColor set before the loop.
        if (texture_id != 16 && texture_id != 17) {
            const material m = blend == 100 ? Default_Material : Slot_Material(s, i);
            auto channel = [&](float c, int k) {
                // A channel of 0.8 with stage value 128 gives 0.8 * 128 / 256 = 0.4, then halved
                // to 0.2. The cap comes before the halving, so no channel exceeds 0.5.
                const float scaled = c * (stage ? stage[k] : 0.0f) / 256.0f;
                return (scaled < 1.0f ? scaled : 1.0f) * 0.5f;
            };
            fx->set_vector("g_vMatColor",
                           {channel(m.diffuse.r, 0), channel(m.diffuse.g, 1), channel(m.diffuse.b, 2), m.diffuse.a});
            fx->set_vector("MaterialAmbient", {m.ambient.r, m.ambient.g, m.ambient.b, m.ambient.a});
        }
        if (texture_id == Tex_Own) {
            fx->set_texture("g_txScene", Own_Texture(s, i));
        } else if (texture_id == Tex_Sky_Cube) {
            d->set_texture(0, Sky_Cube.get());
            d->set_stage_state(0, stage_state::texcoord_index, tci::camera_space_reflection_vector);
        } else {
            fx->set_texture("g_txScene", texture_id >= 0 && texture_id < 100 ? Tex_Table[texture_id].get() : nullptr);
        }
        const int passes = fx->begin(true);
        for (int p = 0; p < passes; ++p) {
            fx->begin_pass(p);
            fx->commit_changes();
            Draw_Subset(s, i);
            fx->end_pass();
        }
        fx->end();
    }

    // Unbinds the buffers and program the effect used, so that the fixed-function drawers do not
    // inherit them.
    d->set_stream_source(nullptr, 0, 0);
    d->set_indices(nullptr);
    d->set_program(0);
    d->set_render_state_float(rs::slope_scale_depth_bias, 0);
    End_Sky(*d, texture_id);
    // Restore_Blend is not used because it puts nothing back for unknown kinds; only the lighting
    // of kind 3 needs a case of its own.
    if (blend == 3) d->set_render_state(rs::lighting, 1);
    // Every blend kind, not only those that change them: step 1 left DESTALPHA behind.
    Default_Blend(*d);
    d->set_texture(0, nullptr);
    return 1;
}
