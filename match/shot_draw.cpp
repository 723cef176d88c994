// The projectiles of the fight, drawn by their shooter, slot and state. Both drawers also finish many
// objects' lives (dying plates shrink and are freed, rings grow their hit boxes, one weapon rolls along
// the floor), so they are fight logic: they run once per fight frame, after the update, with or
// without a device that shows anything.
#include "match/match.h"

#include "content/content.h"
#include "models/models.h"
#include "platform/platform.h"
#include "shell/device.h"

#include <cmath>

namespace {

using namespace host::gfx;

void Cull(std::uint32_t mode)
{
    // Without a device this does nothing, so the cases around it can still step their objects.
    if (device* d = Dx_Device.Device.get()) d->set_render_state(render_state::cull_mode, mode);
}

// The draws of one case run with culling off and leave it clockwise.
struct Cull_Off {
    // The guard's scope ends the change: braces close it before an object is stepped or freed.
    // Guards must not be nested, since the inner one's end already puts clockwise culling back.
    Cull_Off() { Cull(cull::none); }
    ~Cull_Off() { Cull(cull::cw); }
    // A copy would restore the culling a second time, at the end of its own life.
    Cull_Off(const Cull_Off&) = delete;
    Cull_Off& operator=(const Cull_Off&) = delete;
};

// The turn about y that faces a mesh along its direction: 0 for +1, 180 for -1.
double Facing(const Shot_Object& s)
{
    return 90 - 90 * s.Dir;
}

// The spin phase in degrees, by the same 3.14 the phase is stepped with.
float Spin_Degrees()
{
    return Spin_Phase / Deg_Const;
}

void Free(Shot_Object& s)
{
    // The other fields keep their values, so a case may free a record and still draw it in the
    // same frame.
    s.Shot_State = 0;
}

// A plate (mesh 4) facing the shot's direction, in one blend kind or twice in two.
void Plate(float x, float y, float z, float sx, float sy, float sz, const Shot_Object& s, int tex, int blend)
{
    Draw_Mesh(4, x, y, z, sx, sy, sz, Facing(s), 1, tex, blend);
}
void Plate2(float x, float y, float z, float sx, float sy, float sz, const Shot_Object& s, int tex)
{
    Plate(x, y, z, sx, sy, sz, s, tex, 4);
    Plate(x, y, z, sx, sy, sz, s, tex, 3);
}
// The same with a free turn and axis kind.
void Plate_Turned(float x, float y, float z, float sx, float sy, float sz, double angle, int axis, int tex, int blend)
{
    Draw_Mesh(4, x, y, z, sx, sy, sz, angle, axis, tex, blend);
}

// x of the plates drawn behind the shot by ten times its pulse.
float Behind(const Shot_Object& s)
{
    // For a shot at x 500 with pulse 20, this gives 300 when it flies toward +x and 700 when it
    // flies toward -x.
    return s.Shot_X - 10.0f * s.Dir * s.Shot_Pulse;
}

// Character 8's ring of fire: six plates around the centre, turning with the phase.
void Fire_Ring(const Shot_Object& s)
{
    // Radians in steps of a sixth of a turn, with 3.14 for the half turn. The order is the drawing
    // order, not the order round the ring.
    static const double Offsets[6] = {0, 3.14, 1.0466666666666666, 2.0933333333333333, -1.0466666666666666,
                                      -2.0933333333333333};
    const float scale = s.Shot_Pulse / 4.0f + 2.5f;
    for (const double k : Offsets) {
        // Dir changes the sign of the phase only, so the ring turns the other way for a shot
        // flying left while the offsets stay put.
        const double t = s.Dir * Spin_Phase + k;
        const float x = static_cast<float>(s.Shot_X + 400 * std::sin(t));
        const float y = static_cast<float>(s.Shot_Y + 400 * std::cos(t));
        Plate2(x, y, s.Shot_Z, scale, scale, scale, s, 13);
    }
    // One larger plate fills the middle, 1.5 above the ring's scale: at pulse 4 the ring plates
    // are 3.5 and this one 5.
    const float centre = s.Shot_Pulse / 4.0f + 4.0f;
    Plate(s.Shot_X, s.Shot_Y + 150.0f, s.Shot_Z, centre, centre, centre, s, 13, 1);
}

// Character 39's whirlwind: two draws an object, each of which steps a dying one.
void Whirlwind(Shot_Object& s, int slot)
{
    // Sizes and roll speeds of the two draws. The first may be stretched along x, the second has
    // one size for its three axes, and the rolls are multiples of the common spin.
    struct Look {
        bool Tilted; // pitched by -tilt
        float Sx1, Syz1, Roll1;
        float S2, Roll2;
    };
    static const Look Looks[3] = {
        {false, 10, 5, 2, 10, 3},
        {false, 20, 10, 4, 20, 5},
        {true, 8, 3, 2, 6, 3},
    };
    // There is no range check here; the caller lets only slots 0 to 2 through.
    const Look& l = Looks[slot];
    const float S = Spin_Degrees();
    const float pitch = l.Tilted ? -s.Shot_Tilt : 0.0f;
    const float yaw = 90.0f * s.Dir;
    auto first = [&] {
        // Read inside the lambda and not once for the function, because fade lowers it between the
        // two draws.
        const float a = s.Shot_Alpha;
        Draw_Mesh_Ypr(50, s.Shot_X, s.Shot_Y, s.Shot_Z, l.Sx1 * a, l.Syz1 * a, l.Syz1 * a, pitch, yaw, l.Roll1 * S,
                      Tex_Own, 3);
    };
    auto second = [&] {
        const float a = s.Shot_Alpha;
        Draw_Mesh_Ypr(50, s.Shot_X, s.Shot_Y, s.Shot_Z, l.S2 * a, l.S2 * a, l.S2 * a, pitch, yaw, l.Roll2 * S,
                      Tex_Own, 3);
    };
    // Runs after both draws of a dying object, so the alpha falls by 0.25 a frame. From 1 the
    // draws use 1, 0.875, 0.75 and so on, and the record is freed in the fourth frame.
    auto fade = [&] {
        s.Shot_Alpha -= 0.125f;
        if (s.Shot_Alpha <= 0.0f) Free(s);
    };
    if (s.Shot_State == 1) first();
    if (s.Shot_State == 100) {
        first();
        fade();
    }
    if (s.Shot_State == 1) second();
    // The state is tested again because the first fade may have freed the record, and then the
    // second draw must not happen.
    if (s.Shot_State == 100) {
        second();
        fade();
    }
}

// Every case of one record, in order; each reads the state the one before it left.
void Draw_Shot(Shot_Object& s, int bank, int slot)
{
    // Position and pulse are copies, which holds because no case here moves the shot. Fade, alpha
    // and state are references, so stepping them changes the record itself.
    const float x = s.Shot_X, y = s.Shot_Y, z = s.Shot_Z;
    const int d = s.Dir;
    const float p = s.Shot_Pulse;
    float& f = s.Shot_Fade;
    float& a = s.Shot_Alpha;
    int& state = s.Shot_State;
    const float S = Spin_Degrees();
    // The two yaws are half a turn apart: for +1 this is 180 and yaw_face 0, for -1 it is the
    // reverse. Which one a case uses depends on its mesh.
    const float yaw_back = 90.0f * (d + 1);
    const float yaw_face = 90.0f - 90.0f * d;

    switch (s.Shooter) {
    case 0:
        if (slot != 1) break;
        if (state == 1) {
            Cull_Off c;
            // The plate's centre falls further back as the pulse widens it: pulse 10 puts it 890
            // behind the shot with a width of 15.
            Plate(x - d * (250 + 64 * p), y + 1, z, 0.8f * p + 7, 0.4f * p + 7, 7, s, 37, 3);
        }
        if (state == 100) {
            {
                Cull_Off c;
                Plate(x - d * (250 + 64 * f), y + 1, z, 0.8f * f + 7, 7, 7, s, 37, 3);
            }
            f -= 2.0f;
            // The fade runs below zero because the width is 0.8 times it plus 7. Starting from 5,
            // the last draw is at -5, still 3 wide, and the step to -7 frees the record.
            if (f <= -7.0f) Free(s);
        }
        break;
    case 3:
        if (slot == 0) {
            if (state == 1) {
                Cull_Off c;
                Plate(x, y, z, p / 3 + 3, p / 3 + 3, 3, s, 47, 0);
            }
            if (state == 100) {
                // Stepped before the draw, so the width used is already the new one and can reach
                // 0 in the last draw. The height stays with the pulse.
                f -= 0.5f;
                {
                    Cull_Off c;
                    Plate(x, y, z, f, p / 3 + 3, 3, s, 47, 0);
                }
                if (f <= 0.0f) Free(s);
            }
        } else if (slot == 1 && (state == 1 || state == 100)) {
            Cull_Off c;
            // From a count of 3 on, the mesh changes to blend kind 0. State 100 is drawn like
            // state 1, and this case does not end it.
            Draw_Mesh_Ypr(40, x, y, z, 5, 5, 5, 0, yaw_back, -s.Angle, Tex_Own, s.Shot_Count >= 3 ? 0 : 3);
        }
        break;
    case 4:
        // The count runs in state 1 too, so a live object ends here without passing through state
        // 100. A count of 3 gives three draws.
        if (slot == 0 && (state == 1 || state == 100)) {
            // Drawn in the frame its count runs out, gone in the next.
            if (--s.Shot_Count <= 0) Free(s);
            Cull_Off c;
            Plate(x, y + 1000, z, p + 10, p + 15, p + 10, s, 28, 2);
        }
        break;
    case 6: {
        // Slots 0 to 7 share one look and slot 10 has a wider, flatter one. At pulse 6 the small
        // plate is 4 by 4 and the large one 8 by 1.25.
        const bool small = slot >= 0 && slot <= 7;
        if (!small && slot != 10) break;
        const float wide = small ? 2.0f : 6.0f;
        const float high = small ? p / 3 + 2 : p / 8 + 0.5f;
        if (state == 1 || state == 2) {
            Cull_Off c;
            Plate(x, y, z, p / 3 + wide, high, 2, s, 21, 0);
        }
        if (state == 100) {
            // While dying, the fade takes the place of p / 3 in the width and the height holds
            // still, so the plate closes sideways.
            f -= 0.5f;
            {
                Cull_Off c;
                Plate(x, y, z, f + wide, high, 2, s, 21, 0);
            }
            if (f <= 0.0f) Free(s);
        }
        break;
    }
    case 7:
        if (slot != 0) break;
        if (state == 1) {
            Cull_Off c;
            Draw_Mesh(35, x, y, z, 6, 6, 6, -90.0 * d, 3, Tex_Own, 0);
        }
        if (state == 100) {
            {
                Cull_Off c;
                Draw_Mesh(35, x, y, z, 6, 6, 6, -90.0 * d, 1, Tex_Own, 0);
            }
            // Only a timer here: the mesh keeps its size for as many frames as the fade had left,
            // then goes.
            f -= 1.0f;
            if (f <= 0.0f) Free(s);
        }
        break;
    case 8:
        if (slot == 0 || slot == 2) {
            if (state == 1) {
                Cull_Off c;
                if (slot == 0) {
                    Plate2(x, y, z, p / 4 + 2, p / 4 + 2, p / 4 + 2, s, 13);
                } else {
                    Fire_Ring(s);
                }
            }
            // Slots 0 and 2 die alike: the ring is no longer drawn, and a single plate shrinks
            // with the fade in its place.
            if (state == 100) {
                {
                    Cull_Off c;
                    Plate(x, y, z, f / 4 + 2, f / 4 + 2, f / 4 + 2, s, 13, 3);
                }
                f -= 1.0f;
                if (f <= 0.0f) Free(s);
            }
        } else if (slot == 1) {
            // State -1 shows the shot before it is live, one size smaller. It cannot hit yet,
            // since Live accepts only 1 and 2.
            if (state == -1 || state == 1) {
                // One roll serves both plates so that they lie exactly on each other. It is made
                // whether or not a device is present, which keeps the random sequence the same in
                // both cases.
                const double r = Rand_N(360);
                const float k = p / 2 + (state == -1 ? 2.0f : 3.0f);
                Cull_Off c;
                Plate_Turned(x, y, z, k, k, k, r, 1, 62, 4);
                Plate_Turned(x, y, z, k, k, k, r, 1, 62, 3);
            }
            if (state == 100) {
                // The dying plate rolls a new angle each frame as well, so it goes on flickering
                // while the fade shrinks it by half a unit a frame.
                const double r = Rand_N(360);
                {
                    Cull_Off c;
                    Plate_Turned(x, y, z, f / 2 + 3, f / 2 + 3, f / 2 + 3, r, 1, 62, 3);
                }
                f -= 1.0f;
                if (f <= 0.0f) Free(s);
            }
        } else if (slot == 3) {
            if (state == 1) {
                const double r = Rand_N(360);
                Cull_Off c;
                Plate_Turned(x, y, z, p / 2 + 5, p / 2 + 5, p / 2 + 5, r, 2, 70, 1);
            }
            if (state == 100) {
                const double r = Rand_N(360);
                {
                    Cull_Off c;
                    Plate_Turned(x, y, z, f / 2 + 5, f / 2 + 5, f / 2 + 5, r, 2, 70, 1);
                }
                f -= 1.0f;
                if (f <= 0.0f) Free(s);
            }
        }
        break;
    case 9: {
        // Rings that grow; the live ones widen their hit box for the next frame's tests.
        const bool flat = slot == 0 || slot == 3;
        if (!flat && slot != 1 && slot != 4) break;
        // Flat rings start over at a limit of 15 in steps of 1; upright ones take steps of 1.5 up
        // to 14.
        const float step = flat ? 1.0f : 1.5f;
        const float limit = flat ? 15.0f : 14.0f;
        if (state == 1 || state == 100) {
            const bool live = state == 1;
            {
                Cull_Off c;
                if (flat) {
                    Draw_Mesh(0, x, y, z, f, f, f, 90, 0, 58, 1);
                } else {
                    Draw_Mesh(0, x, y, z, f, f, f, Facing(s), 1, 58, 1);
                }
            }
            if (live) {
                // The box matches the ring just drawn, before the step: at fade 5 it reaches 500
                // to either side. Upright rings keep the height they were launched with, and dying
                // rings leave the box alone.
                s.Half_W = 100.0f * f;
                if (flat) s.Half_H = 100.0f * f;
            }
            f += step;
            // Live and dying rings both grow, and a live one is freed here directly. A flat ring
            // starting at 1 is drawn at 1 to 14 and freed when the step reaches 15.
            if (f >= limit) {
                f = limit;
                Free(s);
            }
        }
        break;
    }
    case 10:
    case 33:
        // Slot 0 is drawn for both characters, slot 1 for character 33 alone.
        if (slot != 0 && !(s.Shooter == 33 && slot == 1)) break;
        if (state == 1 || state == 100) {
            // A dying plate takes its width straight from the fade, which this case neither steps
            // nor uses to free the record.
            const float w = state == 1 ? p / 3 + 10 : f;
            Cull_Off c;
            Plate(Behind(s), y + 1, z, w, 10, 10, s, 51, 4);
            Plate(Behind(s), y + 1, z, w, 10, 10, s, 51, 1);
        }
        break;
    case 11: {
        // Trails the shot by 10 plus 8 for each unit of pulse, so 50 behind at pulse 5.
        const float bx = x - 10.0f * d - 8.0f * d * p;
        if (slot == 0) {
            if (state == 1 || state == 100) {
                // The size shows the hits left: 3 gives 5 and 0 gives 3.5, so each clash lost
                // makes it half a unit smaller. The alpha then shrinks it to nothing once it is
                // dying.
                const float k = (0.5f * s.Hits_Left + 3.5f) * a;
                {
                    Cull_Off c;
                    Draw_Mesh_Ypr(37, bx, y + 1, z, k, k, k, 0, yaw_back, 0, Tex_Sky_Cube, 5);
                }
                if (state == 100) {
                    a -= 0.125f;
                    if (a <= 0.0f) Free(s);
                }
            }
        } else if (slot == 1) {
            if (state == 1 || state == 100) {
                Cull_Off c;
                Plate(x - d * (250 + 64 * p), y + 1, z, 0.8f * p + 7, 0.4f * p + 7, 7, s, 59, 3);
            }
        } else if (slot == 2) {
            if (state == 1 || state == 100) {
                {
                    Cull_Off c;
                    Plate(x, y, z, 3, f, 3, s, 57, 0);
                }
                // Grows taller in both states. A live one is freed at 20 without a dying phase,
                // after twenty draws if it started from 0.
                f += 1.0f;
                if (f >= 20.0f) Free(s);
            }
        } else if (slot == 3) {
            if (state == 1 || state == 100) {
                {
                    Cull_Off c;
                    Plate(bx, y + 1, z, 0.8f * p + 5, 0.4f * p + 5, 7, s, 61, 3);
                }
                if (state == 100) {
                    // The draw above uses the pulse, so this fade is only a countdown: the plate
                    // keeps its look until it disappears.
                    f -= 0.5f;
                    if (f <= 0.0f) Free(s);
                }
            }
        } else if (slot >= 4 && slot <= 9) {
            if (state == 1) {
                Cull_Off c;
                Draw_Mesh_Ypr(37, bx, y + 1, z, 3, 3, 3, 0, yaw_back, 90 - s.Angle, Tex_Sky_Cube, 3);
            }
            if (state == 100) {
                {
                    Cull_Off c;
                    // The dying look differs from the live one in blend kind as well as in the
                    // shrinking size.
                    Draw_Mesh_Ypr(37, bx, y + 1, z, 3 * a, 3 * a, 3 * a, 0, yaw_back, 90 - s.Angle, Tex_Sky_Cube, 1);
                }
                a -= 0.125f;
                if (a <= 0.0f) Free(s);
            }
        }
        break;
    }
    case 16:
        // Drawn with clockwise culling.
        if ((slot == 0 || slot >= 10) && (state == 1 || state == 100)) {
            Draw_Mesh_Ypr(39, x, y, z, 3 * a, 3 * a, 3 * a, 0, yaw_back, 0, Tex_Sky_Cube, 6);
            if (state == 100) {
                a -= 0.125f;
                if (a <= 0.0f) Free(s);
            }
        }
        break;
    case 18:
        if (slot != 0) break;
        if (state == 1) {
            Cull_Off c;
            Draw_Mesh_Ypr(4, x, y, z, p / 3 + 1, p / 3 + 1, 2, 0, yaw_back, 3 * d * S, 43, 0);
        }
        if (state == 100) {
            // Stepped before the draw, as the test for the end follows it. The height stays one
            // unit above the width, so the last draw is a thin upright strip.
            f -= 0.5f;
            {
                Cull_Off c;
                Draw_Mesh_Ypr(4, x, y, z, f, f + 1, 2, 0, yaw_back, 3 * d * S, 43, 0);
            }
            if (f <= 0.0f) Free(s);
        }
        break;
    case 19:
    case 22: {
        // Character 19 has one object and character 22 two. They share this case because they fade
        // out in the same way.
        if (s.Shooter == 19 ? slot != 0 : (slot != 0 && slot != 1)) break;
        if (state != 1 && state != 100) break;
        {
            Cull_Off c;
            if (s.Shooter == 19) {
                // Pulse and alpha multiply, so a dying object still follows its pulse: pulse 2 at
                // alpha 0.5 gives 3. The angle is rolled anew for each draw.
                const float k = 2 * (p + 1) * a;
                Draw_Mesh_Ypr(4, x, y, z, k, k, k, 0, 0, static_cast<float>(Rand_N(360)), 70, 4);
            } else if (slot == 0) {
                Draw_Mesh_Ypr(4, x, y, z, 5 * a, 5 * a, 5 * a, 90, d * S + 90, 0, 66, 6);
            } else {
                Draw_Mesh_Ypr(4, x, y, z, 7 * a, 7 * a, 7 * a, 90, 5 * d * S + 90, 0, 76, 1);
            }
        }
        if (state == 100) {
            // An eighth a frame, so an object that starts dying at alpha 1 is drawn eight times.
            a -= 0.125f;
            if (a <= 0.0f) Free(s);
        }
        break;
    }
    case 25:
        if (slot == 0 && state != 0) {
            {
                Cull_Off c;
                // The plate stands ahead of the shot and draws back toward it as it shrinks: at
                // fade 5 it is 500 ahead, one frame later at 3.8 it is 380 ahead.
                Plate(x + 100.0f * d * f, y + 1, z, f, f, f, s, 67, 1);
            }
            f -= 1.2f;
            if (f <= 0.0f) Free(s);
        } else if (slot == 1) {
            if (state == 1) {
                Cull_Off c;
                Draw_Mesh(42, x, y, z, 2, 2, 2, -2.0 * d * S, 2, Tex_Own, 0);
            }
            if (state == 100) {
                float& g = s.Shot_Growth;
                // The blast's start: only a growth of exactly 2 sounds and jolts.
                if (g == 2.0f) {
                    Play_Se(10);
                    Play_Se(10);
                    Camera_Jolt = 1;
                }
                {
                    Cull_Off c;
                    Plate(x, y, z, g + 2, g + 2, g + 2, s, 24, 1);
                }
                // Growth by a factor, so it has to start above 0 or it would never reach 10. From
                // 2 it passes through 2.3, which keeps the sound from repeating, and the record is
                // freed after twelve draws.
                g = g * 1.15f;
                if (g >= 10.0f) Free(s);
            }
        }
        break;
    case 27:
        if (slot == 0) {
            if (state == 1) {
                Cull_Off c;
                // Two plates a quarter turn apart about the flight line, spinning together, so the
                // shot has some width from any side. When dying, one plate without spin is left.
                Draw_Mesh_Ypr(4, Behind(s), y + 1, z, p / 3 + 2, 2, 3, S, yaw_face, 0, 68, 3);
                Draw_Mesh_Ypr(4, Behind(s), y + 1, z, p / 3 + 2, 2, 3, S + 90, yaw_face, 0, 68, 3);
            }
            if (state == 100) {
                {
                    Cull_Off c;
                    Plate(Behind(s), y + 1, z, f / 3 + 2, 2, 3, s, 68, 3);
                }
                f -= 1.0f;
                if (f <= 0.0f) Free(s);
            }
        } else if (slot == 5) {
            if (state == 1 || state == 100) {
                float& g = s.Shot_Growth;
                f += 1.0f;
                g += 0.5f;
                // The growth only makes the height flicker: it runs 0.5, 1, 1.5, 2, then back to
                // 0, and is added to the fade below.
                if (g > 2.0f) g = 0.0f;
                if (state == 1) {
                    // A tall, narrow box ten times as high as it is wide: at fade 6 it reaches
                    // 1000 up and down and 100 to the sides. The next collision tests use it, and
                    // it stops changing once the object is dying.
                    s.Half_H = 166.66667f * f;
                    s.Half_W = 16.666666f * f;
                }
                {
                    Cull_Off c;
                    Plate(x, y + 50 * f, z, state == 1 ? f / 2 + 5 : f / 4 + 5, g + f + 5, 5, s, 69, 1);
                }
                // Fade counts upward in this slot, so the end is an upper limit, and it applies to
                // a live object too.
                if (f >= 20.0f) Free(s);
            }
        } else if (slot >= 8 && state == 100) {
            {
                Cull_Off c;
                Plate(Behind(s), y + 1, z, f / 3 + 4, f / 30 + 1, 3, s, 68, 1);
            }
            // These slots are drawn only while dying. Width and height both come from the fade,
            // the height at a tenth of the rate.
            f -= 1.0f;
            if (f <= 0.0f) Free(s);
        }
        break;
    case 31:
        if (slot == 0 || slot == 1) {
            if (state == 1) {
                Cull_Off c;
                Draw_Mesh_Ypr(4, Behind(s), y + 1, z, p / 3 + 3, 3, 3, S, yaw_face, 0, 68, 3);
                Draw_Mesh_Ypr(4, Behind(s), y + 1, z, p / 3 + 3, 3, 3, S + 90, yaw_face, 0, 68, 3);
            }
            if (state == 100) {
                {
                    Cull_Off c;
                    Plate(Behind(s), y + 1, z, f / 3 + 3, 3, 3, s, 68, 3);
                }
                // The single plate above narrows with this fade at a constant height, in the same
                // way as character 27's.
                f -= 1.0f;
                if (f <= 0.0f) Free(s);
            }
        } else if (slot == 2 && state == 100) {
            // Follows body point 2 of the row numbered as the bank (rows 2 and 3 are never filled).
            const host::mat4& m = Bone_World[bank][2];
            const float k = 8 * a;
            {
                Cull_Off c;
                Draw_Mesh(3, m.m[3][0], m.m[3][1], m.m[3][2], k, k, k, -90.0 * Player[bank].Facing, 1, 24, 3);
            }
            // The alpha sets the size as well, so the mesh shrinks onto the body point it follows.
            a -= 0.1f;
            if (a <= 0.0f) Free(s);
        } else if (slot == 3 && (state == 1 || state == 100)) {
            Cull_Off c;
            // Shot_Z serves as a size as well as a depth here. With z 3 and pulse 3 the plate is 4
            // by 5 by 9 and stands 31 above the shot. Nothing in this case ends it.
            Draw_Mesh_Ypr(4, Behind(s), y + 10 * z + 1, z, (z + p) / 3 + 2, z + 2, 2 * z + 3, 0, yaw_face, -90, 68, 3);
        }
        break;
    case 36:
        if (slot < 0 || slot > 7) break;
        if (state == 1) {
            Cull_Off c;
            // The roll follows the shot's own angle, mirrored by its direction. State 2 is drawn
            // as an upright square without that roll.
            Draw_Mesh_Ypr(4, x, y, z, p / 3 + 6, p / 5 + 1, 2, 0, yaw_face, d * s.Angle, 24, 3);
        }
        if (state == 2) {
            Cull_Off c;
            Plate(x, y, z, p / 3 + 2, p / 3 + 2, 2, s, 24, 3);
        }
        if (state == 100) {
            f -= 0.5f;
            {
                Cull_Off c;
                // The fade replaces p / 3 in the width only, so the plate narrows at the height it
                // had in state 2.
                Plate(x, y, z, f + 2, p / 3 + 2, 2, s, 24, 3);
            }
            if (f <= 0.0f) Free(s);
        }
        break;
    case 38:
        if (slot == 1) {
            if (state == 1) {
                Cull_Off c;
                Plate(Behind(s), y + 1, z, p / 2 + 5, 8, 3, s, 68, 3);
            }
            if (state == 100) {
                {
                    Cull_Off c;
                    Plate(Behind(s), y + 1, z, f / 2 + 5, 8, 3, s, 68, 3);
                }
                f -= 1.0f;
                if (f <= 0.0f) Free(s);
            }
        } else if (slot == 2) {
            // The centre rises with the pulse as the plate grows taller: at pulse 10 it is 150 up
            // with a height of 13.
            const float px = x - 50.0f * d, py = y + 10 * p + 50;
            if (state == 1) {
                Cull_Off c;
                Plate(px, py, z, 5, p / 2 + 8, 5, s, 87, 4);
                Plate(px, py, z, 5, p / 2 + 8, 5, s, 87, 1);
            }
            if (state == 100) {
                // The fade now stands in for the fixed width of 5, and the first of the two
                // blended draws is dropped.
                f -= 0.5f;
                {
                    Cull_Off c;
                    Plate(px, py, z, f, p / 2 + 8, 5, s, 87, 1);
                }
                if (f <= 0.0f) Free(s);
            }
        }
        break;
    case 39:
        // The slot limits protect the three-entry table in Whirlwind. The guard here covers both
        // of its draws.
        if (slot >= 0 && slot <= 2 && (state == 1 || state == 100)) {
            Cull_Off c;
            Whirlwind(s, slot);
        }
        break;
    case 44:
        if (slot == 0 && (state == 1 || state == 100)) {
            {
                Cull_Off c;
                Plate2(x, y, z, 3 * a, 3 * a, 3 * a, s, 24);
            }
            // Twice as fast as the other alpha fades in this function that step by an eighth: four
            // draws from alpha 1.
            a -= 0.25f;
            if (a <= 0.0f) Free(s);
        }
        break;
    default: break;
    }
}

// The angle of the spinning effect meshes: 10 degrees a frame, wrapped only once it passes 360.
void Spin_Ten(Shot_Object& s)
{
    s.Angle += 10.0f;
    if (s.Angle > 360.0f) s.Angle -= 360.0f;
}

// Character 9's weapon rolls 40 a frame toward the wall, a count per whole turn, up to its limit.
void Roll(Shot_Object& s)
{
    // The limit itself is included, so a count from 0 with a limit of 2 makes three turns before
    // the weapon comes to rest at angle 0.
    if (s.Shot_Count <= s.Shot_Count_Max) {
        s.Shot_X += 40.0f * s.Dir;
        // At the wall the position is held but the turning goes on, so the count still reaches its
        // limit.
        if (s.Dir == 1 && s.Shot_X > 4000.0f) s.Shot_X = 4000.0f;
        if (s.Dir == -1 && s.Shot_X < -4000.0f) s.Shot_X = -4000.0f;
        s.Angle += 20.0f;
        // Tested with greater than, so from 0 the first turn takes 19 steps of 20 and leaves 20
        // over. Later turns take 18.
        if (s.Angle > 360.0f) {
            s.Angle -= 360.0f;
            ++s.Shot_Count;
        }
    } else {
        s.Angle = 0.0f;
    }
}

void Draw_Shot_Effect(Shot_Object& s, int slot)
{
    // Copies taken before any case steps the object. A case that moves it has to read the record
    // again or show the old place.
    const float x = s.Shot_X, y = s.Shot_Y, z = s.Shot_Z;
    const int d = s.Dir;
    int& state = s.Shot_State;
    const float m90d = -90.0f * d;

    switch (s.Shooter) {
    case 4:
        if (slot == 2 && (state == 1 || state == 100)) {
            // Spun before the draw, which reads the angle from the record and so shows the new
            // one. State 100 spins on and is not ended here.
            Spin_Ten(s);
            Cull_Off c;
            Draw_Mesh_Ypr(47, x, y + 1, z, 5, 5, 5, s.Angle, 90.0f * d, 0, Tex_Own, 0);
        }
        break;
    case 5:
        if (slot == 0 && (state == -100 || state == 2 || state == 100)) {
            // Two separate rolls shake the mesh in yaw and roll. They are made in this order each
            // time it is drawn, device or not, and later rolls depend on that.
            const int j = Rand_N(20) - 10;
            const int k = Rand_N(30) - 15;
            Draw_Mesh_Ypr(34, x, y + 1, z, 7, 7, 7, 0, j + m90d, static_cast<float>(k), Tex_Own, 0);
            // States -100 and 2 shake without a time limit; the countdown belongs to the dying
            // state alone.
            if (state == 100) {
                s.Shot_Fade -= 1.0f;
                if (s.Shot_Fade <= 0.0f) Free(s);
            }
        }
        break;
    case 9:
        if (slot == 2 && (state == -1 || state == -2)) {
            // State -1 rolls and -2 lies still. Neither is live, so the weapon hits nothing in
            // Shot_Stage.
            if (state == -1) Roll(s);
            // Takes x from the record, because Roll has just moved it and the copy above is a
            // frame old.
            Draw_Mesh_Ypr(48, s.Shot_X, y + 1, z, 5, 5, 5, 0, 90.0f * (d + 1), s.Angle, Tex_Own, 0);
        }
        break;
    case 17:
        // Drawn in any state but free, the same condition under which Batting_Stage accepts the
        // ball. Batting sets the alpha back to 1, so a struck ball returns at full size.
        if (slot == 0 && state != 0) {
            const float k = 3 * s.Shot_Alpha;
            Cull_Off c;
            Draw_Mesh_Ypr(38, x, y, z, k, k, k, s.Angle, d * s.Angle, 0, Tex_Own, 0);
        }
        break;
    case 28:
        if (slot == 0 && (state == 1 || state == 100))
            Draw_Mesh_Ypr(45, x, y + 1, z, 7, 7, 7, 0, m90d, Spin_Phase, Tex_Own, 0);
        break;
    case 29:
        if (slot == 0 && (state == 1 || state == 101 || state == 100)) {
            const float k = 3 * s.Shot_Alpha;
            {
                Cull_Off c;
                Draw_Mesh_Ypr(38, x, y, z, k, k, k, s.Angle, d * s.Angle, 0, Tex_Own, 0);
            }
            // State 101 is drawn like the live one but does not fade; only 100 counts down, an
            // eighth a frame.
            if (state == 100) {
                s.Shot_Alpha -= 0.125f;
                if (s.Shot_Alpha <= 0.0f) Free(s);
            }
        }
        break;
    case 34:
        if ((slot == 0 || slot >= 10) && (state == 1 || state == 100)) {
            Spin_Ten(s);
            {
                Cull_Off c;
                Draw_Mesh_Ypr(46, x, y + 1, z, 5, 5, 5, 0, m90d, s.Angle, Tex_Own, 0);
            }
            if (state == 100) {
                // Falls while it spins, for as long as its fade holds.
                s.Shot_Y -= 30.0f;
                // The draw above used the old height, so each fall shows a frame later. A fade of
                // 3 gives three draws while the record drops 90 in total.
                s.Shot_Fade -= 1.0f;
                if (s.Shot_Fade <= 0.0f) Free(s);
            }
        }
        break;
    default: break;
    }
}

} // namespace

// Free records are passed in as well, and the cases sort them out by state. Live is no use as a
// filter here, since dying and negative states also have to be drawn and stepped.
void Draw_Shots()
{
    for (int bank = 0; bank < Shot_Banks; ++bank)
        for (int slot = 0; slot < Shot_Slots; ++slot) Draw_Shot(Shot_Pool[bank][slot], bank, slot);
}

// Characters 4 and 9 appear in both drawers but with different slots, so no record is stepped
// twice in a frame. A case added to one drawer has to keep that apart, or its fades would run at
// double speed.
void Draw_Shot_Effects()
{
    for (int bank = 0; bank < Shot_Banks; ++bank)
        for (int slot = 0; slot < Shot_Slots; ++slot) Draw_Shot_Effect(Shot_Pool[bank][slot], slot);
}
