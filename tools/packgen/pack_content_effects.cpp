// The effect, sky, ground and stage pictures among the shared textures, the toon ramps and the
// environment cube image.
//
// Most effects are drawn additively (blend kinds 1 and 3 add the colour and keep the background by the
// texel's alpha), so they are bright shapes on opaque black. The few drawn with ordinary alpha
// blending or an alpha test carry their shape in the alpha channel instead.
#include "tools/packgen/pack_content.h"

#include <algorithm>
#include <cmath>

namespace packgen {
namespace {

constexpr float Pi = 3.14159265358979f;

// ---- Additive shapes on black ----

canvas glow_ball(int size, colour c, float power = 1.5f)
{
    canvas img(size, size);
    img.glow(float(size) / 2, float(size) / 2, float(size) / 2, c, power);
    img.glow(float(size) / 2, float(size) / 2, float(size) / 5, White, 2);
    return img;
}

canvas soft_ring(int size, colour c, float radius = 0.38f, float width = 0.08f)
{
    canvas img(size, size);
    const float h = float(size) / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(float(x) + 0.5f - h, float(y) + 0.5f - h) / h;
            const float k = std::max(0.0f, 1 - std::fabs(d - radius) / width);
            img.set(x, y, scaled(c, k * k));
        }
    return img;
}

canvas burst(int size, colour c, int rays, unsigned seed)
{
    canvas img(size, size);
    dice d{seed};
    const float h = float(size) / 2;
    for (int i = 0; i < rays; ++i) {
        const float a = 2 * Pi * (float(i) + d.range(-0.3f, 0.3f)) / float(rays), l = h * d.range(0.55f, 0.95f);
        const float w = float(size) * 0.05f;
        img.triangle(h + w * std::cos(a + Pi / 2), h + w * std::sin(a + Pi / 2), h + w * std::cos(a - Pi / 2),
                     h + w * std::sin(a - Pi / 2), h + l * std::cos(a), h + l * std::sin(a), scaled(c, 0.8f));
    }
    img.glow(h, h, h * 0.6f, c, 1.5f);
    img.glow(h, h, h * 0.25f, White, 1.5f);
    return img;
}

canvas flame(int size, colour inner, colour outer, unsigned seed)
{
    canvas img(size, size);
    dice d{seed};
    const float h = float(size) / 2;
    for (int i = 0; i < 14; ++i) {
        const float x = h + d.range(-0.25f, 0.25f) * float(size), y = float(size) * d.range(0.45f, 0.8f);
        const float r = float(size) * d.range(0.15f, 0.3f);
        img.glow(x, y, r, outer, 1.2f);
        img.glow(x, y - r * 0.6f, r * 0.7f, scaled(outer, 0.7f), 1.2f);
    }
    img.glow(h, float(size) * 0.65f, float(size) * 0.25f, inner, 1.5f);
    return img;
}

// A glowing arc, from 200 to 340 degrees, for slashes.
canvas slash(int size, colour c)
{
    canvas img(size, size);
    const float h = float(size) / 2;
    for (int i = 0; i <= 60; ++i) {
        const float a = (200 + 140 * float(i) / 60) * Pi / 180, taper = std::sin(Pi * float(i) / 60);
        img.glow(h + h * 0.7f * std::cos(a), h + h * 0.7f * std::sin(a), float(size) * 0.08f * taper + 1, scaled(c, 0.35f), 1);
    }
    return img;
}

// A vertical column of light.
canvas pillar(int width, int height, colour c)
{
    canvas img(width, height);
    for (int x = 0; x < width; ++x) {
        const float k = std::cos((float(x) + 0.5f - float(width) / 2) / float(width) * Pi);
        for (int y = 0; y < height; ++y) img.set(x, y, scaled(c, k * k * (0.6f + 0.4f * std::sin(float(y) * 0.2f))));
    }
    return img;
}

canvas streaks(int size, colour c, unsigned seed)
{
    canvas img(size, size);
    dice d{seed};
    for (int i = 0; i < 40; ++i) {
        const float x = d.range(0, float(size)), y = d.range(0, float(size));
        img.line(x, y, x - 4, y + d.range(10, 24), 1, scaled(c, d.range(0.4f, 1)));
    }
    return img;
}

// ---- Shapes carried in the alpha channel ----

// Alpha from the brightest channel of an additive picture, colour kept at full strength.
canvas as_alpha(const canvas& additive, colour tint)
{
    canvas img(additive.width(), additive.height(), Clear);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const colour p = additive.at(x, y);
            const int a = std::max({int(p >> 16 & 255), int(p >> 8 & 255), int(p & 255)});
            img.set(x, y, (colour(a) << 24) | (mix(tint, p | 0xFF000000u, 0.5f) & 0xFFFFFFu));
        }
    return img;
}

// A horizontal beam: a bright core band across the middle of v, opaque enough for the alpha test.
canvas beam(colour c)
{
    canvas img(128, 64, Clear);
    for (int y = 0; y < 64; ++y) {
        const float d = std::fabs(float(y) + 0.5f - 32) / 32;
        const int alpha = d < 0.6f ? 255 : 0;
        for (int x = 0; x < 128; ++x) {
            const float wave = 0.85f + 0.15f * std::sin(float(x) * 0.3f + float(y) * 0.2f);
            img.set(x, y, (colour(alpha) << 24) | (mix(White, c, d * 1.4f) & 0xFFFFFF) );
            if (alpha) img.set(x, y, scaled(img.at(x, y), wave));
        }
    }
    return img;
}

// ---- Skies and grounds ----

canvas sky(colour top, colour horizon, unsigned seed, int clouds, colour cloud)
{
    canvas img(256, 256);
    img.gradient(0, 0, 256, 256, top, horizon);
    dice d{seed};
    for (int i = 0; i < clouds; ++i) {
        const float x = d.range(0, 256), y = d.range(20, 200), r = d.range(10, 26);
        for (int k = 0; k < 5; ++k) img.disc(x + d.range(-2 * r, 2 * r), y + d.range(-r / 3, r / 3), r * d.range(0.6f, 1), cloud);
    }
    return img;
}

canvas night_sky(unsigned seed)
{
    canvas img(256, 256);
    img.gradient(0, 0, 256, 256, rgb(5, 8, 30), rgb(30, 40, 90));
    dice d{seed};
    for (int i = 0; i < 160; ++i) img.set(int(d.range(0, 256)), int(d.range(0, 256)), scaled(White, d.range(0.5f, 1)));
    img.disc(200, 50, 14, rgb(250, 245, 210));
    return img;
}

canvas sand(colour base, unsigned seed)
{
    canvas img(128, 128, base);
    dice d{seed};
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const float ripple = 0.92f + 0.08f * std::sin((float(y) + 6 * std::sin(float(x) * 0.05f)) * 0.4f);
            img.set(x, y, scaled(base, ripple * d.range(0.95f, 1.05f)));
        }
    return img;
}

canvas sea()
{
    canvas img(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const float w = 0.5f + 0.5f * std::sin((float(x) * 0.1f + std::sin(float(y) * 0.15f) * 2) + float(y) * 0.2f);
            img.set(x, y, mix(rgb(10, 60, 140), rgb(120, 200, 255), w * w));
        }
    return img;
}

canvas tiles()
{
    canvas img(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const bool dark = (x / 32 + y / 32) % 2 != 0;
            img.set(x, y, dark ? rgb(120, 96, 72) : rgb(170, 140, 104));
        }
    for (int k = 0; k < 128; k += 32) {
        img.fill(k, 0, k + 1, 128, rgb(70, 56, 40));
        img.fill(0, k, 128, k + 1, rgb(70, 56, 40));
    }
    return img;
}

// The blob shadow: it darkens by the texel's colour (zero / inverse source colour), so the blob is
// light on black. The plate is 1100 units across at the drawn scale, the blob about 360.
canvas blob_shadow()
{
    canvas img(128, 128);
    img.glow(64, 64, 24, rgb(150, 150, 150), 0.6f);
    return img;
}

canvas backdrop_grid()
{
    canvas img(256, 256);
    for (int k = 0; k < 256; k += 32) {
        img.fill(k, 0, k + 2, 256, rgb(40, 80, 160));
        img.fill(0, k, 256, k + 2, rgb(40, 80, 160));
    }
    img.glow(128, 128, 128, rgb(30, 30, 70), 1);
    return img;
}

canvas smoke_puff(unsigned seed)
{
    canvas additive(128, 128);
    dice d{seed};
    for (int i = 0; i < 10; ++i)
        additive.glow(64 + d.range(-24, 24), 64 + d.range(-24, 24), d.range(26, 40), rgb(110, 110, 110), 1.3f);
    return as_alpha(additive, rgb(200, 200, 200));
}

canvas framed_picture()
{
    canvas img(128, 128, Clear);
    img.fill(8, 16, 120, 112, rgb(140, 100, 40));
    img.fill(16, 24, 112, 104, rgb(120, 180, 230));
    img.fill(16, 76, 112, 104, rgb(70, 140, 60));
    img.disc(84, 44, 10, rgb(255, 230, 120));
    img.triangle(24, 96, 54, 50, 84, 96, rgb(110, 100, 120));
    return img;
}

canvas toon_ramp(colour dark, colour mid, colour light, int height)
{
    canvas img(256, height);
    for (int x = 0; x < 256; ++x) {
        const colour c = x < 90 ? dark : x < 180 ? mid : light;
        img.fill(x, 0, x + 1, height, c);
    }
    return img;
}

} // namespace

void write_effect_textures()
{
    // Grounds, skies and scenery.
    write_image("X_Data\\Yuka.bmp", tiles());
    write_image("X_Data\\Kage.bmp", blob_shadow());
    // The round, knock-out and notice banners lie over the skies and are drawn screen-like or in
    // white: a sky near white would swallow them, so the skies stay mid-toned, clouds included.
    // The dome's sky is half transparent: the park stage adds it over its pale clear colour kept by
    // that alpha, the temple court lays it over white by it; either way it comes out mid-blue.
    write_image("Gra\\so.png", sky(argb(135, 10, 40, 130), argb(135, 30, 80, 160), 3, 14, argb(135, 70, 100, 150)));
    // The beach sky, horizon and clouds included, stays a mid blue for the same reason.
    write_image("Gra\\so2.png", sky(rgb(40, 80, 165), rgb(70, 105, 175), 5, 22, rgb(100, 120, 180)));
    write_image("Gra\\so3.jpg", night_sky(9));
    write_image("Gra\\Cube_Plus.png", sky(rgb(90, 140, 230), rgb(230, 235, 245), 11, 8, White));
    write_image("Gra\\Sabaku.JPG", sand(rgb(220, 190, 130), 13));
    write_image("Gra\\Sabaku2.JPG", sand(rgb(236, 214, 160), 17));
    write_image("Gra\\Umi.JPG", sea());
    write_image("Gra\\S_Back.JPG", backdrop_grid());
    write_image("Gra\\ame.PNG", streaks(128, rgb(180, 200, 255), 19));
    write_image("Gra\\Ame_2.png", streaks(128, rgb(220, 230, 255), 23));

    // Hits, guards, rings and flashes.
    write_image("Gra\\Hit.png", burst(128, rgb(255, 200, 80), 12, 29));
    write_image("Gra\\Hit_2.png", glow_ball(64, rgb(255, 220, 120), 2));
    write_image("Gra\\Hit_Z.png", pillar(32, 128, rgb(255, 240, 200)));
    write_image("Gra\\Gd.png", burst(128, rgb(90, 160, 255), 8, 31));
    write_image("Gra\\Eff_5_1.png", soft_ring(128, rgb(200, 180, 150), 0.6f, 0.3f));
    write_image("Gra\\Eff5.png", soft_ring(128, rgb(160, 220, 255)));
    write_image("Gra\\Eff_11.png", soft_ring(128, rgb(255, 255, 255), 0.42f, 0.1f));
    write_image("Gra\\Eff_9.png", soft_ring(128, rgb(255, 180, 90), 0.45f, 0.12f));
    write_image("Gra\\O_D.png", burst(256, rgb(255, 200, 60), 24, 37));
    write_image("Gra\\maru.jpg", glow_ball(128, rgb(255, 230, 170)));
    write_image("Gra\\maru2.jpg", glow_ball(128, rgb(255, 150, 60)));
    write_image("Gra\\maru_4.jpg", burst(128, rgb(255, 255, 200), 16, 41));

    // Fire, energy and the other projectile pictures.
    write_image("Gra\\Fire.png", flame(128, rgb(255, 240, 160), rgb(255, 90, 20), 43));
    write_image("Gra\\Fire_2.png", as_alpha(flame(128, rgb(255, 240, 160), rgb(255, 90, 20), 47), rgb(255, 140, 40)));
    write_image("Gra\\Eff7.png", glow_ball(128, rgb(200, 120, 255)));
    write_image("Gra\\Eff_8.png", glow_ball(128, rgb(255, 160, 40), 1.2f));
    write_image("Gra\\Eff_0.png", glow_ball(128, rgb(80, 150, 255), 1.2f));
    write_image("Gra\\Eff_1.png", pillar(64, 256, rgb(255, 230, 150)));
    write_image("Gra\\Eff_2.png", as_alpha(soft_ring(128, rgb(120, 220, 255), 0.3f, 0.3f), rgb(150, 230, 255)));
    write_image("Gra\\Eff_3.png", as_alpha(pillar(32, 128, rgb(170, 230, 255)), rgb(200, 240, 255)));
    write_image("Gra\\Eff_6.png", soft_ring(128, rgb(80, 200, 230), 0.5f, 0.2f));
    write_image("Gra\\Eff_12.png", slash(128, rgb(120, 255, 200)));
    write_image("Gra\\Eff_13.png", burst(128, rgb(255, 100, 180), 10, 53));
    write_image("Gra\\Eff_14.png", as_alpha(glow_ball(128, rgb(140, 60, 200), 1), rgb(120, 40, 180)));
    write_image("Gra\\Eff_15.png", flame(128, rgb(220, 240, 255), rgb(60, 120, 255), 59));
    write_image("Gra\\Eff_16.PNG", slash(128, rgb(255, 255, 255)));
    write_image("Gra\\Eff_17.PNG", glow_ball(256, rgb(255, 120, 60), 1));
    write_image("Gra\\Eff_18.PNG", beam(rgb(120, 200, 255)));
    write_image("Gra\\Eff_19.PNG", burst(128, rgb(255, 240, 80), 14, 61));
    write_image("Gra\\Eff_20.PNG", burst(128, rgb(200, 255, 255), 6, 67));
    write_image("Gra\\Eff_21.PNG", pillar(64, 256, rgb(100, 160, 255)));
    write_image("Gra\\Eff_22.PNG", beam(rgb(255, 120, 200)));
    write_image("Gra\\Siru.png", burst(128, rgb(230, 240, 255), 9, 71));
    write_image("Gra\\Kemu.png", smoke_puff(73));
    write_image("Gra\\Gurad.png", streaks(128, rgb(200, 230, 255), 79));
    write_image("Gra\\Picture2.png", framed_picture());
    write_image("Obj_Data_B\\Obj_6\\Eff_0.png", as_alpha(glow_ball(128, rgb(120, 255, 160), 1.2f), rgb(100, 240, 140)));
    write_image("Obj_Data_B\\Obj_10\\Eff_0.png", pillar(128, 32, rgb(80, 160, 255)));
    write_image("Obj_Data_B\\Obj_11\\Eff_1.bmp", burst(128, rgb(160, 220, 255), 7, 83));
    write_image("Obj_Data_B\\Obj_11\\Eff_2.bmp", glow_ball(128, rgb(170, 230, 255), 1.3f));
    write_image("Obj_Data_B\\Obj_8\\Eff_2.png", flame(128, rgb(255, 255, 200), rgb(255, 60, 20), 89));
    // The whirlwind mesh's own texture: bands that twist with the funnel, on black (drawn additively).
    {
        canvas img(128, 128);
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                const float w = 0.5f + 0.5f * std::sin((float(x) + float(y) * 0.5f) * 2 * Pi / 32);
                img.set(x, y, scaled(rgb(200, 230, 255), w * w * 0.8f));
            }
        write_image("X_Data\\Kaze.png", img);
    }

    // Toon ramps: shade from the left (unlit) to the right (lit), the same on every row.
    write_image("Gra\\Toon.png", toon_ramp(rgb(140, 140, 150), rgb(205, 205, 210), White, 16));
    write_image("Gra\\Toon_ty.png", toon_ramp(rgb(170, 130, 130), rgb(225, 200, 195), White, 256));

    // The environment cube: one sky picture on all six faces.
    write_image("Gra\\Sora_2.png", sky(rgb(60, 120, 220), rgb(220, 230, 245), 97, 12, White));
}

} // namespace packgen
