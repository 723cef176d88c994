// The short-lived effects of a fight: the fight logic spawns them, these steps of the fight frame draw
// and age them. They run on every frame, through hit-stop and the gauge-move freeze too, and the ageing
// does not depend on a device: headless, the same state comes out as drawn.
#include "match/match.h"

#include "content/content.h"
#include "models/models.h"
#include "shell/device.h"

#include <cmath>

float Fx_Pulse = 1.0f;

namespace {

using namespace host::gfx;
using rs = render_state;

// Mesh slots and texture ids of the effects.
constexpr int Ita_Slot = 0, Efe_Slot = 3, Plate_Slot = 4, Smoke_Slot = 15;
constexpr int Hit_Tex = 4, Landing_Tex = 10, Ring_Tex = 15, Particle_Tex = 56, Flash_Tex = 72, Smoke_Tex = 74;
constexpr int Streak_Tex = 77, Gauge_Flash_Tex = 28, Ring_Glow_Tex = 63;

void Cull(std::uint32_t mode)
{
    if (device* d = Dx_Device.Device.get()) d->set_render_state(rs::cull_mode, mode);
}

// The translation of the row's bone matrix.
host::vec3 Bone(int row, int bone)
{
    const host::mat4& m = Bone_World[row][bone];
    return {m.m[3][0], m.m[3][1], m.m[3][2]};
}

struct Spark_Kind {
    int Texture;
    bool Tall;      // drawn twice as tall as its scale
    float Growth;
    float Limit;    // freed once the scale reaches it
};

// Null for a type that draws nothing and keeps its entry.
const Spark_Kind* Spark_Kind_Of(int type)
{
    static const Spark_Kind hit{Hit_Tex, false, 1.16f, 8}, guard{18, false, 1.16f, 8};
    static const Spark_Kind small{Hit_Tex, false, 1.16f, 6}, tiny{Hit_Tex, false, 1.16f, 3};
    static const Spark_Kind streak_short{Streak_Tex, true, 1.16f, 4}, streak{Streak_Tex, true, 1.16f, 6};
    static const Spark_Kind burst{29, false, 1.16f, 10}, spin{26, false, 1.2f, 15};
    switch (type) {
    case 1:
    case 6: return &hit;
    case 2: return &guard;
    case 4: return &small;
    case 5: return &tiny;
    case 10: return &streak_short;
    case 11:
    case 12: return &streak;
    case 3: return &burst;
    case 100: return &spin;
    default: return nullptr;
    }
}

} // namespace

void Step_Fx_Pulse()
{
    Fx_Pulse += 0.25f;
    if (Fx_Pulse > 2.5f) Fx_Pulse -= 1.5f;
}

void Draw_Smoke_Meshes()
{
    for (int bank = 0; bank < 2; ++bank) {
        for (int i = 0; i < 2; ++i) {
            Shot_Object& o = Smoke_Mesh_Pool[bank][i];
            if (o.Active != 1) continue;
            const float s = o.Scale;
            Draw_Mesh(Smoke_Slot, o.Shot_X, o.Shot_Y, o.Shot_Z, s, s, s, 180, 1, Tex_Own, 1);
            if (s >= 15)
                o.Active = 0;
            else
                o.Scale = s + 1;
        }
    }
}

void Draw_Landing_Effects()
{
    for (int row = 0; row < 2; ++row) {
        Shot_Object& o = Landing_Effect[row];
        if (o.Active != 1) continue;
        o.Scale += 0.5f;
        const float s = o.Scale;
        Draw_Mesh(Plate_Slot, Player[row].Pos_X, 0, 0, s, s, s, -90, 0, Landing_Tex, 3);
        if (s > 5.0f) o.Active = 0;
    }
}

void Draw_Hit_Aura(int row)
{
    Player_Slot& p = Player[row];
    if (p.Aura_On != 1) return;
    if (p.Aura_Timer > 0) p.Aura_Timer -= 1;
    if (p.Aura_Timer <= 0) p.Aura_On = 0;
    const int texture = p.Aura_Kind == 1 ? 13 : p.Aura_Kind == 2 ? 24 : 35;
    for (int j = 0; j <= 10; ++j) {
        const host::vec3 b = Bone(row, j);
        Cull(cull::cw);
        Draw_Mesh(Efe_Slot, b.x, b.y - 150, b.z, 4, 3 * Fx_Pulse, 3, p.Facing * 90, 1, texture, 3);
    }
}

void Draw_Gauge_Flash(int row)
{
    Player_Slot& p = Player[row];
    if (p.Freeze < 1) return;
    p.Freeze -= 2;
    const float t = static_cast<float>(p.Freeze);
    const float f = static_cast<float>(p.Facing);
    const host::vec3 b = Bone(row, 0);
    Cull(cull::none);
    Draw_Mesh_Ypr(Plate_Slot, b.x, b.y, b.z, t, t, t, 0, 90 - 90 * f, static_cast<float>(Rand_N(360)) * f,
                  Gauge_Flash_Tex, 3);
    Cull(cull::cw);
}

void Draw_Smoke_Sprites()
{
    for (int bank = 0; bank < 2; ++bank) {
        for (Shot_Object& o : Smoke_Sprite_Pool[bank]) {
            if (o.Active != 1) continue;
            const float s = o.Scale;
            Draw_Mesh_Ypr(Plate_Slot, o.Shot_X, o.Shot_Y, o.Shot_Z, s, s, s, 0, 0, o.Angle, Smoke_Tex, 0);
            // The spawner stores degrees; the drift takes the same number as radians.
            o.Shot_X += 10 * std::sin(o.Angle);
            o.Scale = s + 0.5f;
            if (o.Scale > 5.0f) o.Active = 0;
        }
    }
}

void Draw_Dash_Ring(int row)
{
    Player_Slot& p = Player[row];
    if (p.Dash_Ring_On != 1) return;
    p.Dash_Ring_Size += 1;
    if (p.Dash_Ring_Size >= 10) p.Dash_Ring_On = 0;
    const float s = p.Dash_Ring_Size, dir = p.Dash_Ring_Dir;
    const float x = p.Dash_Ring_Pos[0], y = p.Dash_Ring_Pos[1] + 600, z = p.Dash_Ring_Pos[2];
    Cull(cull::none);
    Draw_Mesh(Plate_Slot, x, y, z, s, s, s, 90 - 90 * dir, 1, Ring_Glow_Tex, 3);
    Draw_Mesh(Ita_Slot, x - 200 * dir, y, z, 0.5f * s, 0.5f * s, s, 90, 0, Ring_Tex, 3);
    Cull(cull::cw);
}

void Draw_Hit_Sparks(int row)
{
    Hit_Spark_Block& h = Player[row].Hit_Spark;
    for (int i = 0; i < 10; ++i) {
        const Spark_Kind* k = Spark_Kind_Of(h.Spark_Type[i]);
        if (!k) continue;
        const float s = h.Spark_Scale[i];
        const double angle = h.Spark_Type[i] == 100 ? Spin_Phase : h.Spark_Angle[i];
        Draw_Mesh(Plate_Slot, h.Spark_Pos[i][0], h.Spark_Pos[i][1], 0, s + 1, k->Tall ? 2 * s : s + 1, s + 1, angle,
                  2, k->Texture, 3);
        h.Spark_Scale[i] = s * k->Growth;
        if (h.Spark_Scale[i] >= k->Limit) h.Spark_Type[i] = 0;
    }
}

void Draw_Spark_Particles(int row)
{
    Hit_Spark_Block& h = Player[row].Hit_Spark;
    if (h.Particle_State[0] != 1 && h.Particle_State[0] != 2) return;
    for (int i = 0; i < 30; ++i) {
        const int state = h.Particle_State[i];
        if (state != 1 && state != 2) continue;
        // The stored whole number is taken as radians.
        const float a = h.Particle_Angle[i];
        const float size = h.Particle_Size[i];
        float* pos = h.Particle_Pos[i];
        pos[0] += std::sin(-a) * size * h.Particle_Speed[i] * 30;
        pos[1] += std::cos(-a) * size * h.Particle_Speed[i] * 30;
        if (state == 1)
            Draw_Mesh(Plate_Slot, pos[0], pos[1], 0, size, size, size, 0, 2, Particle_Tex, 3);
        else
            Draw_Mesh(Plate_Slot, pos[0], pos[1], 0, size, size, size, a / 0.0174444f, 2, Streak_Tex, 3);
        h.Particle_Size[i] = size * 0.9090909f;
        // Shrinking by a factor never reaches 0 in float soon enough: below this nothing shows.
        if (h.Particle_Size[i] < 1e-6f) h.Particle_State[i] = 0;
    }
}

void Draw_Hit_Flash(int row)
{
    Hit_Spark_Block& h = Player[row].Hit_Spark;
    if (h.Hit_Flash_State[0] != 1) return;
    const float v = h.Hit_Flash_Scale[0] * 1.5f + 2;
    Draw_Mesh(Plate_Slot, h.Hit_Flash_Pos[0][0], h.Hit_Flash_Pos[0][1], 0, v, v, v, h.Hit_Flash_Angle[0], 2, Flash_Tex,
              3);
    h.Hit_Flash_Scale[0] *= 1.16f;
    if (h.Hit_Flash_Scale[0] >= 8) h.Hit_Flash_State[0] = 0;
}
