// The X text writer and the 34 static meshes of the shared content: plates, the sky dome, the six
// stages and the effect and weapon meshes, with the textures their materials name.
#include "tools/packgen/pack_content.h"

#include "content/content.h"
#include "tools/packgen/pack_roster.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace packgen {
namespace {

// Geometry is composed in a mesh_builder, turned into X text by write_x() and handed to
// write_stored() by save(); pictures are painted on a canvas and go out through write_image(). A
// mesh function adds its materials, picks the current one and appends shapes, and each shape ends
// in vertex() and face(), which fill the lists that write_x() walks by index. A face takes the
// material that is current when it is added, so materials come first. Stages are laid out in sizes
// as drawn, and the scale passed to save() is divided out on writing.
constexpr float Pi = 3.14159265358979f;

// Fixed notation, so the text is the same in every locale and never uses exponents.
void put(std::string& out, float v)
{
    char text[32];
    // The test v == 0 also holds for negative zero, which would otherwise print as "-0.000000".
    // Sign, point and six decimals take 8 of the 32 characters, so v may have at most 24 digits
    // before the point.
    const auto r = std::to_chars(text, text + sizeof text, v == 0 ? 0.0f : v, std::chars_format::fixed, 6);
    out.append(text, r.ptr);
}

void put(std::string& out, int v)
{
    // Sixteen characters hold any 32-bit int: the longest, -2147483648, takes eleven.
    char text[16];
    const auto r = std::to_chars(text, text + sizeof text, v);
    out.append(text, r.ptr);
}

// The emissive part is the colour times glow, so a surface keeps that share of its colour where no
// light reaches it. A glow of 1 shows the full colour unlit, and 0 leaves everything to the
// lights. Alpha, power and specular keep the defaults of x_material.
x_material lit(float r, float g, float b, const char* texture = "", float glow = 0.35f)
{
    x_material m;
    m.r = r, m.g = g, m.b = b;
    m.emissive[0] = r * glow, m.emissive[1] = g * glow, m.emissive[2] = b * glow;
    m.texture = texture;
    return m;
}

// Builds on lit() with a glow of 0.25 instead of 0.35 and adds a grey highlight, so the look
// depends more on the scene's lights than that of a plain lit() surface.
x_material shiny(float r, float g, float b, const char* texture = "")
{
    x_material m = lit(r, g, b, texture, 0.25f);
    m.power = 20;
    m.specular[0] = m.specular[1] = m.specular[2] = 0.6f;
    return m;
}

// The scale must be the one the mesh is later drawn with: write_x() divides positions by it, so
// the drawn result has the sizes used while building. With the default of 1 the numbers are stored
// as built.
void save(const char* source, const mesh_builder& mesh, vec3 scale = {1, 1, 1})
{
    std::string name(source);
    const std::size_t slash = name.find_last_of('\\');
    // Cuts out the part between the last backslash and the last dot, which names the frame in the
    // X text: "X_Data\Ita.x" gives "Ita". Without a backslash, slash is npos, and the unsigned
    // wrap-around of slash + 1 to 0 still yields the right start and length.
    std::string base = name.substr(slash + 1, name.rfind('.') - slash - 1);
    write_stored(source, ".hxf", mesh.write_x(base.c_str(), scale), Content_Keys);
}

// ---- Textures named only by the meshes ----

canvas marble(dice& d, colour base, colour vein, colour edge)
{
    // Each of the ten veins is a random walk of six short strokes, each starting where the last
    // one ended and moving at most 25 pixels along either axis. The dice comes in by reference, so
    // two calls in a row give different veins.
    canvas c(128, 128, base);
    for (int i = 0; i < 10; ++i) {
        float x = d.range(0, 128), y = d.range(0, 128);
        for (int k = 0; k < 6; ++k) {
            const float nx = x + d.range(-25, 25), ny = y + d.range(-25, 25);
            c.line(x, y, nx, ny, 1, vein);
            x = nx, y = ny;
        }
    }
    // The edge is drawn last so that no vein crosses it; where the texture repeats, it shows as
    // the joint between slabs.
    c.frame(0, 0, 128, 128, 1, edge);
    return c;
}

void mesh_textures()
{
    // One dice runs through all the blocks below. Adding, removing or reordering a draw in one
    // block changes the pattern of the later pictures that draw from it too.
    dice d{7};
    {   // Paving stones.
        canvas c(128, 128, rgb(120, 118, 112));
        for (int y = 0; y < 128; y += 32)
            for (int x = (y / 32 % 2) * 16; x < 144; x += 32) {
                // Here x is the middle of a stone and odd rows are shifted by half a stone. Even
                // rows run from x = 0 to x = 128, so a half stone lies at either edge; the bound
                // of 144 is there to include that last one. The one-pixel inset on each side
                // leaves the base colour visible as the joint.
                const colour stone = scaled(rgb(150, 146, 138), d.range(0.85f, 1.1f));
                c.fill(x - 16 + 1, y + 1, x + 16 - 1, y + 31, stone);
            }
        write_image("X_Data\\Ishi.png", c);
    }
    {   // Bricks.
        canvas c(128, 128, rgb(90, 70, 60));
        for (int y = 0; y < 128; y += 16)
            for (int x = (y / 16 % 2) * 16; x < 160; x += 32)
                c.fill(x - 16 + 1, y + 1, x + 16 - 1, y + 15, scaled(rgb(170, 96, 72), d.range(0.8f, 1.1f)));
        write_image("X_Data\\Kabe.png", c);
    }
    {   // Dark volcanic rock with glowing cracks.
        canvas c(128, 128, rgb(60, 34, 30));
        // The blotches go down before the cracks, since a disc drawn later would cover parts of
        // the bright lines.
        for (int i = 0; i < 60; ++i)
            c.disc(d.range(0, 128), d.range(0, 128), d.range(3, 10), scaled(rgb(80, 44, 38), d.range(0.7f, 1.3f)));
        for (int i = 0; i < 6; ++i) {
            float x = d.range(0, 128), y = d.range(0, 128);
            for (int k = 0; k < 5; ++k) {
                const float nx = x + d.range(-20, 20), ny = y + d.range(-20, 20);
                c.line(x, y, nx, ny, 2, rgb(255, 120, 30));
                x = nx, y = ny;
            }
        }
        write_image("X_Data\\Iwa.png", c);
    }
    {   // Grass.
        canvas c(128, 128, rgb(70, 110, 40));
        for (int i = 0; i < 300; ++i) {
            const float x = d.range(0, 128), y = d.range(0, 128);
            // Picture y grows downwards, so subtracting 3 to 8 makes each blade rise from its
            // foot, leaning at most 2 pixels to either side.
            c.line(x, y, x + d.range(-2, 2), y - d.range(3, 8), 1, scaled(rgb(110, 160, 60), d.range(0.7f, 1.2f)));
        }
        write_image("X_Data\\Kusa.png", c);
    }
    {   // A wooden fence: boards and a rail, cut out by alpha.
        canvas c(128, 128, Clear);
        // Boards are 20 wide with gaps of 12. The last one ends at 120, and the 8 pixels left plus
        // the 4 before the first board make another gap of 12, so the fence repeats without a
        // visible seam. The rails span the full width for the same reason.
        for (int x = 4; x < 128; x += 32) {
            c.fill(x, 16, x + 20, 128, rgb(110, 70, 40));
            c.triangle(float(x), 16, float(x + 20), 16, float(x + 10), 4, rgb(110, 70, 40));
        }
        c.fill(0, 40, 128, 52, rgb(90, 56, 30));
        c.fill(0, 92, 128, 104, rgb(90, 56, 30));
        write_image("X_Data\\Saku.png", c);
    }
    {   // A tree silhouette, cut out by alpha.
        canvas c(128, 256, Clear);
        // The trunk starts at y = 150 and is painted first, so crown discs, whose centres reach
        // down to 150, overlap its top and hide the straight end.
        c.fill(56, 150, 72, 256, rgb(60, 36, 24));
        for (int i = 0; i < 40; ++i)
            c.disc(64 + d.range(-40, 40), 100 + d.range(-70, 50), d.range(14, 26), scaled(rgb(40, 70, 30), d.range(0.7f, 1.2f)));
        write_image("X_Data\\Ki.png", c);
    }
    {   // Light shafts: soft vertical bands on black, for additive overlays; dim, as the court's banners
        // lie over them.
        canvas c(128, 128, Black);
        for (int x = 0; x < 128; ++x) {
            // A raised cosine across the width: k is 1 at x = 64, 0.5 at x = 32 and 0 at x = 0. It
            // is squared below, which narrows the band, and black edges add nothing in an additive
            // overlay, so the border of the plate stays invisible. Downwards the light fades to
            // about 0.3 of its strength at the top.
            const float k = 0.5f + 0.5f * std::cos((float(x) - 64) / 64 * Pi);
            for (int y = 0; y < 128; ++y) c.set(x, y, scaled(rgb(255, 240, 200), 0.6f * k * k * (0.3f + 0.7f * float(128 - y) / 128)));
        }
        write_image("X_Data\\Hikari.png", c);
    }
    {   // A grey smoke puff.
        canvas c(64, 64, Black);
        for (int i = 0; i < 12; ++i) c.glow(32 + d.range(-12, 12), 32 + d.range(-12, 12), d.range(14, 22), rgb(70, 70, 70), 1.2f);
        write_image("X_Data\\Kemuri.png", c);
    }
    {   // Polished metal.
        canvas c(64, 64);
        c.gradient(0, 0, 64, 64, rgb(240, 240, 250), rgb(110, 115, 130));
        c.fill(0, 30, 64, 34, rgb(255, 255, 255));
        write_image("X_Data\\Hagane.png", c);
    }
    {   // A striped ball.
        canvas c(64, 64, rgb(230, 60, 60));
        c.fill(0, 24, 64, 40, rgb(250, 240, 220));
        c.fill(0, 28, 64, 36, rgb(60, 90, 220));
        write_image("X_Data\\Mari.png", c);
    }
    {   // A playing card face.
        canvas c(64, 128, rgb(250, 250, 245));
        c.frame(2, 2, 62, 126, 3, rgb(180, 30, 40));
        // Two triangles sharing the edge from (18, 64) to (46, 64) form a diamond that reaches
        // from y = 40 to y = 88.
        c.triangle(32, 40, 18, 64, 46, 64, rgb(200, 30, 40));
        c.triangle(18, 64, 46, 64, 32, 88, rgb(200, 30, 40));
        c.text(6, 8, 2, "A", rgb(200, 30, 40));
        write_image("X_Data\\Card.png", c);
    }
    write_image("X_Data\\Dairiseki.png", marble(d, rgb(225, 222, 215), rgb(170, 165, 160), rgb(150, 145, 140)));
    // The court's columns and beam stand behind the round and knock-out banners, which only add light:
    // a warm grey veined stone instead of white marble lets them show.
    write_image("X_Data\\Dairiseki_2.png", marble(d, rgb(120, 108, 92), rgb(92, 82, 70), rgb(80, 72, 62)));
}

// ---- Plates and small shapes ----

void plates()
{
    {   // Slot 0: the floor plate (blob shadows, rings), 200 x 200 lying flat.
        mesh_builder m;
        m.add_material(lit(1, 1, 1, "X_Data\\Yuka.bmp"));
        // The corners run counter-clockwise seen from above, so the normal quad() derives points
        // to +y.
        m.quad({-100, 0, 100}, {100, 0, 100}, {100, 0, -100}, {-100, 0, -100});
        save("X_Data\\Ita.x", m);
    }
    {   // Slot 4: the upright plate of most flat effects and of the select grid, 200 x 200 facing +z.
        // Its picture reads left to right from behind: the select screen shows it turned half round.
        mesh_builder m;
        m.add_material(lit(1, 1, 1));
        // The vertices are written out by hand because quad() would put u = 0 at the -x side. Here
        // u is 1 at -x and 0 at +x, which mirrors the picture, while the winding still faces +z.
        const int a = m.vertex({-100, -100, 0}, {0, 0, 1}, 1, 1), b = m.vertex({100, -100, 0}, {0, 0, 1}, 0, 1);
        const int c = m.vertex({100, 100, 0}, {0, 0, 1}, 0, 0), e = m.vertex({-100, 100, 0}, {0, 0, 1}, 1, 0);
        m.face(a, b, c);
        m.face(a, c, e);
        save("X_Data\\Y_Ita.x", m);
    }
    {   // Slot 16: the same plate with both faces.
        mesh_builder m;
        m.add_material(lit(1, 1, 1));
        m.double_sided_quad({-100, -100, 0}, {100, -100, 0}, {100, 100, 0}, {-100, 100, 0});
        save("X_Data\\Y_Ryoumen.x", m);
    }
    {   // Slot 14: a select pedestal plate with a gold rim.
        mesh_builder m;
        m.add_material(lit(0.25f, 0.3f, 0.6f));
        m.add_material(shiny(0.9f, 0.75f, 0.2f));
        // add_material() leaves the newest material current, so with two materials the first has
        // to be selected again before its faces are added.
        m.use(0);
        m.quad({-90, -90, 0}, {90, -90, 0}, {90, 90, 0}, {-90, 90, 0});
        m.use(1);
        // The gold plate is 10 units larger on each side and lies 1 unit behind the blue one. Only
        // its border shows, and the gap in depth keeps the two from flickering through each other.
        m.quad({-100, -100, -1}, {100, -100, -1}, {100, 100, -1}, {-100, 100, -1});
        save("X_Data\\Char_Sl_Y.x", m);
    }
    {   // Slot 10: a round plate.
        mesh_builder m;
        m.add_material(lit(1, 1, 1));
        m.disc({0, 0, 0}, 100, 24, 2);
        save("X_Data\\Maru.x", m);
    }
    {   // Slot 3: two crossed upright plates rising from the origin, for flames and auras.
        mesh_builder m;
        m.add_material(lit(1, 1, 1));
        m.double_sided_quad({-25, 0, 0}, {25, 0, 0}, {25, 100, 0}, {-25, 100, 0});
        // The second plate is the first one turned a quarter about the y axis. Both are
        // double-sided, so the cross shows something from every direction around it.
        m.double_sided_quad({0, 0, 25}, {0, 0, -25}, {0, 100, -25}, {0, 100, 25});
        save("X_Data\\Efe_1.x", m);
    }
    {   // Slot 15: a smoke puff.
        mesh_builder m;
        m.add_material(lit(0.8f, 0.8f, 0.8f, "X_Data\\Kemuri.png"));
        m.sphere({0, 0, 0}, {20, 16, 20}, 6, 10);
        save("X_Data\\kemuri.x", m);
    }
    {   // Slots 29 and 30: bone markers (also the title cursor), small octahedra.
        for (int red = 0; red < 2; ++red) {
            mesh_builder m;
            m.add_material(red ? lit(1, 0.2f, 0.2f, "", 0.6f) : lit(1, 0.9f, 0.2f, "", 0.6f));
            const vec3 top{0, 3, 0}, bottom{0, -3, 0};
            // The ring runs from +x over -z to -x, which is counter-clockwise seen from above.
            // That order makes p, q, top face outwards: for i = 0 the cross product is (9, 9, -9).
            // The lower triangle swaps p and q to face outwards too.
            const vec3 ring[4] = {{3, 0, 0}, {0, 0, -3}, {-3, 0, 0}, {0, 0, 3}};
            for (int i = 0; i < 4; ++i) {
                const vec3 p = ring[i], q = ring[(i + 1) % 4];
                for (const auto& tri : {std::array<vec3, 3>{p, q, top}, std::array<vec3, 3>{q, p, bottom}}) {
                    const vec3 n = normalised(cross(tri[1] - tri[0], tri[2] - tri[0]));
                    // Each triangle gets three vertices of its own with the face normal, so the
                    // octahedron has hard edges instead of smooth shading.
                    m.face(m.vertex(tri[0], n, 0, 1), m.vertex(tri[1], n, 1, 1), m.vertex(tri[2], n, 0.5f, 0));
                }
            }
            save(red ? "X_Data\\Deb_Red.x" : "X_Data\\Deb.x", m);
        }
    }
    {   // Slot 1: a stone pillar with base and capital.
        mesh_builder m;
        m.add_material(lit(0.9f, 0.88f, 0.82f, "X_Data\\Dairiseki.png"));
        m.box({-90, 0, -90}, {90, 60, 90}, 0.01f);
        // The shaft fills the span from the base at y = 60 to the capital at y = 1440. Its ends
        // are hidden by the two boxes, so it needs no caps.
        m.cylinder({0, 60, 0}, 60, 55, 1380, 12, false, false, 4);
        m.box({-90, 1440, -90}, {90, 1500, 90}, 0.01f);
        save("X_Data\\hashira.x", m);
    }
    {   // Slot 8: the family crest on a plinth, named after the family.
        mesh_builder m;
        m.add_material(lit(0.5f, 0.5f, 0.55f, "X_Data\\Ishi.png"));
        m.add_material(shiny(0.85f, 0.65f, 0.15f));
        m.use(0);
        m.box({-120, 0, -120}, {120, 200, 120}, 0.01f);
        m.use(1);
        // The disc stands at z = 121, one unit in front of the plinth's front at z = 120. Its
        // lowest point is y = 330 - 110 = 220, just above the plinth's top at 200.
        m.disc({0, 330, 121}, 110, 16, 2);
        m.cylinder({0, 200, 0}, 30, 30, 30, 8);
        save(Prop_Mesh_Name, m);
    }
}

// ---- Sky and stages ----

void sky()
{
    mesh_builder m;
    m.add_material(lit(1, 1, 1, "Gra\\so.png", 1.0f));
    // Faces and normals point inwards because the dome is seen from inside. The lower limit of
    // -0.25 carries it below the horizon, down to y = -112.5. The material's glow of 1 keeps the
    // sky at full brightness whatever the lights do.
    m.sphere({0, 0, 0}, {450, 450, 450}, 8, 24, -0.25f, true);
    save("X_Data\\Sora.x", m);
}

// A floor across the whole view: x beyond both walls, z from behind the camera to the far haze.
void ground_plane(mesh_builder& m, float y, float repeat)
{
    // The plane is 30000 wide and 24000 deep, so the depth gets 0.8 times the repeats and the
    // texture stays square: a repeat of 24 gives tiles of 30000 / 24 = 1250 by 24000 / 19.2 =
    // 1250.
    m.quad({-15000, y, 4000}, {15000, y, 4000}, {15000, y, -20000}, {-15000, y, -20000}, repeat, repeat * 0.8f);
}

// Slot 5: plain sandy ground, drawn flat at the origin.
void ground()
{
    mesh_builder m;
    m.add_material(lit(1, 1, 1, "Gra\\Sabaku.JPG", 0.45f));
    ground_plane(m, 0, 24);
    save("X_Data\\H_Jimen.x", m);
}

void stage_2()
{
    // Coordinates below are sizes as drawn; x = 15000 is stored as 750. Both files of this stage
    // are saved with the same scale, so the overlay lines up with the columns.
    const vec3 scale{20, 20, 20};
    mesh_builder m;
    const int ground = m.add_material(lit(1, 1, 1, "X_Data\\Yuka.bmp", 0.45f));
    const int wall = m.add_material(lit(1, 1, 1, "X_Data\\Kabe.png", 0.45f));
    const int stone = m.add_material(lit(1, 1, 1, "X_Data\\Dairiseki_2.png", 0.45f));
    m.use(ground);
    ground_plane(m, 0, 24);
    // The wall rises to the capitals: only a strip of the pale sky the court is laid over shows above
    // it, where the banners lie.
    m.use(wall);
    m.box({-15000, 0, -7000}, {15000, 3050, -6400}, 0.002f);
    m.use(stone);
    for (float x : {-7500.0f, -4500.0f, -1500.0f, 1500.0f, 4500.0f, 7500.0f}) {
        // The pieces stack without gaps: plinth from 0 to 250, shaft of 2800 up to 3050, capital
        // up to 3300, where the beam begins. Changing one height means moving everything above it.
        m.box({x - 300, 0, -6300}, {x + 300, 250, -5700}, 0.004f);
        m.cylinder({x, 250, -6000}, 220, 200, 2800, 12, false, false, 3);
        m.box({x - 320, 3050, -6320}, {x + 320, 3300, -5680}, 0.004f);
    }
    m.box({-9000, 3300, -6400}, {9000, 3700, -5600}, 0.001f);
    save("X_Data\\stage_2.x", m, scale);

    // The additive overlay: sunlight falling between the columns.
    mesh_builder o;
    // With a glow of 0 the overlay has no light of its own. It goes into a separate mesh because
    // it is drawn additively while the court is solid.
    o.add_material(lit(0.7f, 0.65f, 0.5f, "X_Data\\Hikari.png", 0));
    // The shafts are centred between the columns, which stand 3000 apart: -6000 is midway between
    // -7500 and -4500. Each one leans, its top shifted by 600 towards -x and 600 back.
    for (float x : {-6000.0f, -3000.0f, 0.0f, 3000.0f, 6000.0f})
        o.quad({x - 500, 0, -5200}, {x + 900, 0, -5200}, {x + 300, 3400, -5800}, {x - 1100, 3400, -5800});
    save("X_Data\\stage_2_1.x", o, scale);
}

void stage_3()
{
    const vec3 scale{15, 20, 20};
    mesh_builder m;
    m.add_material(lit(1, 0.85f, 0.8f, "X_Data\\Iwa.png", 0.5f));
    m.add_material(lit(1, 0.5f, 0.2f, "", 1.0f));
    m.use(0);
    ground_plane(m, 0, 20);
    // The rear wall leans back by 1000 over its height of 9000 and ends where the ceiling begins.
    // The ceiling lists its corners in an order that turns its normal down, towards the viewer.
    m.quad({-15000, 0, -14000}, {15000, 0, -14000}, {15000, 9000, -15000}, {-15000, 9000, -15000}, 12, 4);
    m.quad({-15000, 9000, 4000}, {-15000, 9000, -15000}, {15000, 9000, -15000}, {15000, 9000, 4000}, 12, 8);
    dice d{31};
    for (int i = 0; i < 28; ++i) {
        float x = d.range(-12000, 12000);
        const float z = d.range(-12000, -2500);
        // Keeps the middle near the camera open. A rock closer than 1500 to the centre and in
        // front of z = -5000 moves 2500 outwards on its own side, so x = -400 becomes -2900.
        if (std::fabs(x) < 1500 && z > -5000) x += x < 0 ? -2500 : 2500;
        const float r = d.range(250, 700);
        m.cylinder({x, 0, z}, r, r * 0.1f, d.range(1500, 5000), 7, false);
        // A negative height makes the cone hang from the ceiling at y = 9000. The factor 0.9 on x
        // shifts it off the rock below, so the pairs do not line up exactly.
        m.cylinder({x * 0.9f, 9000, z}, r * 0.7f, r * 0.05f, -d.range(800, 2500), 7, false, true);
    }
    m.use(1);
    for (int i = 0; i < 5; ++i) {
        const float x = -10000 + 5000 * float(i), z = -9000 + 1500 * float(i % 2);
        // Raised 5 units above the floor, since two surfaces at the same height would flicker
        // through each other.
        m.quad({x - 1200, 5, z + 600}, {x + 1200, 5, z + 600}, {x + 1200, 5, z - 600}, {x - 1200, 5, z - 600});
    }
    save("X_Data\\stage_3.x", m, scale);
}

void stage_beach()
{
    const vec3 scale{100, 45, 80};
    mesh_builder m;
    m.add_material(lit(1, 0.95f, 0.85f, "Gra\\Sabaku2.JPG", 0.5f));
    m.quad({-15000, 0, 4000}, {15000, 0, 4000}, {15000, 0, -1800}, {-15000, 0, -1800}, 30, 6);
    // The slope starts on the same edge, z = -1800 and y = 0, where the flat sand ends, so no gap
    // opens between them. It falls 800 over a distance of 1600.
    m.quad({-15000, 0, -1800}, {15000, 0, -1800}, {15000, -800, -3400}, {-15000, -800, -3400}, 30, 2);
    dice d{44};
    for (int i = 0; i < 10; ++i) {
        // Odd rocks go to the right and even ones to the left, never nearer than 3500 to the
        // middle, which leaves the fighting area free.
        const float x = (i % 2 ? 1.0f : -1.0f) * d.range(3500, 13000);
        // A lower limit of 0 builds only the upper half of the ellipsoid. Its centre lies 100
        // below the flat sand, which buries the open rim there.
        m.sphere({x, -100, d.range(-1500, 1000)}, {d.range(400, 900), d.range(200, 500), d.range(400, 800)}, 4, 8, 0);
    }
    save("X_Data\\H_Umi.x", m, scale);
}

void stage_temple()
{
    const vec3 scale{30, 45, 20};
    mesh_builder m;
    m.add_material(lit(1, 1, 1, "X_Data\\Dairiseki.png", 0.45f));
    m.add_material(lit(0.85f, 0.8f, 0.7f, "X_Data\\Ishi.png", 0.45f));
    m.use(0);
    ground_plane(m, 0, 30);
    m.use(1);
    // Every step is a box from the ground up rather than a slab. The heights are 150, 300, 450 and
    // 600, and each front lies 300 behind the one before.
    for (int step = 0; step < 4; ++step)
        m.box({-12000, 0, -4200 - 300.0f * float(step)}, {12000, 150.0f * float(step + 1), -3900 - 300.0f * float(step)}, 0.002f);
    m.use(0);
    for (int i = -6; i <= 6; ++i) {
        const float x = 1500.0f * float(i);
        // The columns start at y = 600, the height of the top step, and end at 3600 under their
        // capitals. The beam follows at 3800, so these heights have to change together.
        m.cylinder({x, 600, -5600}, 260, 230, 3000, 12, false, false, 3);
        m.box({x - 330, 3600, -5930}, {x + 330, 3800, -5270}, 0.003f);
    }
    m.use(1);
    m.box({-10000, 3800, -6100}, {10000, 4300, -5100}, 0.001f);
    m.box({-12000, 600, -7600}, {12000, 4300, -7000}, 0.001f);
    save("X_Data\\stage_4.x", m, scale);
}

void stage_park()
{
    const vec3 scale{12, 12, 12};
    mesh_builder m;
    const int paving = m.add_material(lit(1, 1, 1, "X_Data\\Ishi.png", 0.4f));
    const int iron = m.add_material(shiny(0.25f, 0.25f, 0.3f));
    const int lamp = m.add_material(lit(1, 0.95f, 0.7f, "", 1.0f));
    const int grass = m.add_material(lit(1, 1, 1, "X_Data\\Kusa.png", 0.35f));
    const int wood = m.add_material(lit(0.5f, 0.32f, 0.2f));
    m.use(paving);
    m.quad({-15000, 0, 4000}, {15000, 0, 4000}, {15000, 0, -3000}, {-15000, 0, -3000}, 40, 10);
    m.use(grass);
    m.quad({-15000, 0, -3000}, {15000, 0, -3000}, {15000, 0, -20000}, {-15000, 0, -20000}, 30, 18);
    // Two lamps stand where the stage's two rear point lights are; the third light, just in front of
    // the camera, has no post that would block the view.
    const vec3 lamps[2] = {{-1609.08f, 0, -2085.48f}, {1609.08f, 0, -2085.48f}};
    for (const vec3& p : lamps) {
        m.use(iron);
        m.cylinder(p, 40, 30, 1000, 8);
        m.use(lamp);
        m.box({p.x - 70, 1000, p.z - 70}, {p.x + 70, 1150, p.z + 70});
    }
    dice d{77};
    for (int i = 0; i < 16; ++i) {
        // Trees stay behind z = -3500, beyond the edge of the paving at -3000, and at least 2500
        // from the middle on alternating sides, so the view down the centre stays open.
        const float x = (i % 2 ? 1.0f : -1.0f) * d.range(2500, 14000), z = d.range(-14000, -3500);
        m.use(wood);
        m.cylinder({x, 0, z}, 90, 70, 900, 6, false);
        m.use(grass);
        // The crown starts at 900, where the trunk ends, and its top radius of 0 makes it a cone.
        m.cylinder({x, 900, z}, d.range(500, 800), 0, d.range(1500, 2500), 8);
    }
    m.use(wood);
    for (float x : {-4000.0f, 4000.0f}) {
        m.box({x - 500, 250, -2700}, {x + 500, 300, -2450});
        m.box({x - 450, 0, -2650}, {x - 400, 250, -2500});
        m.box({x + 400, 0, -2650}, {x + 450, 250, -2500});
    }
    save("X_Data\\Stage_7_0.x", m, scale);
}

void stage_sunset()
{
    const vec3 scale{50, 50, 50};
    mesh_builder m;
    m.add_material(lit(1, 1, 1, "X_Data\\Kusa.png", 0.4f));
    m.add_material(lit(1, 1, 1, "X_Data\\Saku.png", 0.4f));
    m.add_material(lit(1, 1, 1, "X_Data\\Ki.png", 0.4f));
    m.use(0);
    ground_plane(m, 0, 24);
    m.use(1);
    // The fence is 30000 wide and 600 high, so 50 repeats give squares of 600 by 600, the
    // proportions of the square fence picture.
    m.quad({-15000, 0, -2500}, {15000, 0, -2500}, {15000, 600, -2500}, {-15000, 600, -2500}, 50, 1);
    m.use(2);
    dice d{88};
    for (int i = 0; i < 24; ++i) {
        const float x = d.range(-14000, 14000), z = d.range(-12000, -3500), h = d.range(2500, 4500);
        // The plate is h high and h / 2 wide, matching the 128 x 256 tree picture. A tree 3000
        // high is 1500 wide.
        m.quad({x - h / 4, 0, z}, {x + h / 4, 0, z}, {x + h / 4, h, z}, {x - h / 4, h, z});
    }
    save("X_Data\\stage_5.x", m, scale);
}

// ---- Effect and weapon meshes ----

void effect_meshes()
{
    {   // Slot 34: a broad sword along +x, hilt at the origin.
        mesh_builder m;
        m.add_material(shiny(0.9f, 0.9f, 1, "X_Data\\Hagane.png"));
        m.add_material(lit(0.4f, 0.25f, 0.1f));
        m.use(0);
        m.box({10, -6, -1.5f}, {90, 6, 1.5f});
        m.use(1);
        m.box({-12, -2.5f, -2.5f}, {6, 2.5f, 2.5f});
        // The guard fills the gap between the grip, which ends at x = 6, and the blade, which
        // starts at x = 10.
        m.box({6, -14, -3}, {10, 14, 3});
        save("Obj_Data_B\\Obj_5\\Wep_0.x", m);
    }
    {   // Slot 35: a thin playing card in the upright plane.
        mesh_builder m;
        m.add_material(lit(1, 1, 1, "X_Data\\Card.png", 0.6f));
        m.double_sided_quad({-10, -14, 0}, {10, -14, 0}, {10, 14, 0}, {-10, 14, 0});
        save("Obj_Data_B\\Obj_7\\Card.x", m);
    }
    {   // Slot 37: an upright ice crystal.
        mesh_builder m;
        m.add_material(shiny(0.7f, 0.9f, 1));
        // Three pieces share their end radii: a point widening to 18, a straight part, and a cone
        // closing again at y = 40. Their joints lie inside the crystal, so caps are left out.
        m.cylinder({0, -30, 0}, 0, 18, 20, 6, false);
        m.cylinder({0, -10, 0}, 18, 18, 20, 6, false);
        m.cylinder({0, 10, 0}, 18, 0, 30, 6, false);
        save("X_Data\\Koori.x", m);
    }
    {   // Slot 38: a striped ball.
        mesh_builder m;
        m.add_material(shiny(1, 1, 1, "X_Data\\Mari.png"));
        m.sphere({0, 0, 0}, {50, 50, 50}, 8, 12);
        save("X_Data\\Mari.x", m);
    }
    {   // Slot 39: a thin blade.
        mesh_builder m;
        m.add_material(shiny(0.9f, 0.9f, 0.95f));
        m.double_sided_quad({-30, -4, 0}, {30, -1, 0}, {30, 1, 0}, {-30, 4, 0});
        m.box({-40, -3, -1}, {-30, 3, 1});
        save("X_Data\\Mesu.x", m);
    }
    {   // Slot 40: a thrown spear along +x.
        mesh_builder m;
        m.add_material(lit(0.55f, 0.35f, 0.2f));
        m.add_material(shiny(0.9f, 0.9f, 1, "X_Data\\Hagane.png"));
        m.use(0);
        m.box({-60, -2, -2}, {40, 2, 2});
        m.use(1);
        m.box({40, -5, -1}, {60, 5, 1});
        save("X_Data\\M_Y_2.x", m);
    }
    {   // Slot 41: the same spear as a staff in character 3's lead hand. It is drawn with that hand's
        // skinning matrix, so it stands in model space where the hand rests: upright through the grip.
        const roster::Vec3 hand = roster::Rest_Joints(roster::Make_Figure(3))[roster::Hand_L];
        mesh_builder m;
        m.add_material(lit(0.55f, 0.35f, 0.2f));
        m.add_material(shiny(0.9f, 0.9f, 1, "X_Data\\Hagane.png"));
        m.use(0);
        m.box({hand.x - 8, hand.y - 500, hand.z - 8}, {hand.x + 8, hand.y + 600, hand.z + 8});
        m.use(1);
        m.box({hand.x - 25, hand.y + 600, hand.z - 4}, {hand.x + 25, hand.y + 850, hand.z + 4});
        save("X_Data\\M_Y.x", m);
    }
    {   // Slot 42: a four-bladed throwing star in the upright plane.
        mesh_builder m;
        m.add_material(shiny(0.85f, 0.85f, 0.9f, "X_Data\\Hagane.png"));
        for (int i = 0; i < 4; ++i) {
            const float a = float(i) * Pi / 2, b = a + Pi / 4, c = a - Pi / 4;
            // Each blade is a kite: centre, inner corner 45 degrees before the tip, tip at radius
            // 80, inner corner 45 degrees after it. Inner corners lie at radius 20 and coincide
            // with those of the next blade, so the four close up.
            m.double_sided_quad({0, 0, 0}, {20 * std::cos(c), 20 * std::sin(c), 0}, {80 * std::cos(a), 80 * std::sin(a), 0},
                                {20 * std::cos(b), 20 * std::sin(b), 0});
        }
        save("X_Data\\Hand_Wep.x", m);
    }
    {   // Slot 43: a club in character 25's rear hand, in model space (see slot 41), pointing forward.
        const roster::Vec3 hand = roster::Rest_Joints(roster::Make_Figure(25))[roster::Hand_R];
        mesh_builder m;
        m.add_material(lit(0.45f, 0.3f, 0.18f));
        m.box({hand.x - 10, hand.y - 10, hand.z - 100}, {hand.x + 10, hand.y + 10, hand.z + 40});
        // The thick end reaches towards -z, which is forward in model space, and joins the handle
        // at hand.z - 100.
        m.box({hand.x - 28, hand.y - 28, hand.z - 500}, {hand.x + 28, hand.y + 28, hand.z - 100});
        save("X_Data\\C_25_Wep_2.x", m);
    }
    {   // Slot 45: a trident along x.
        mesh_builder m;
        m.add_material(shiny(0.9f, 0.8f, 0.3f));
        m.box({-70, -2, -2}, {40, 2, 2});
        m.box({38, -20, -2}, {42, 20, 2});
        for (float y : {-18.0f, 0.0f, 18.0f}) m.box({40, y - 2, -2}, {70, y + 2, 2});
        save("X_Data\\C28_T.x", m);
    }
    {   // Slot 46: a spinning star.
        mesh_builder m;
        m.add_material(lit(1, 0.85f, 0.3f, "", 0.8f));
        for (int i = 0; i < 5; ++i) {
            // The added quarter turn makes the first point of the star stand straight up. The
            // inner corners lie 36 degrees to either side, halfway to the neighbouring points.
            const float a = float(i) * 2 * Pi / 5 + Pi / 2, l = a - Pi / 5, r = a + Pi / 5;
            m.double_sided_quad({0, 0, 0}, {25 * std::cos(l), 25 * std::sin(l), 0}, {70 * std::cos(a), 70 * std::sin(a), 0},
                                {25 * std::cos(r), 25 * std::sin(r), 0});
        }
        save("X_Data\\C34_Eff_0.x", m);
    }
    {   // Slot 47: a spiked ball.
        mesh_builder m;
        m.add_material(shiny(0.5f, 0.5f, 0.6f, "X_Data\\Hagane.png"));
        m.sphere({0, 0, 0}, {35, 35, 35}, 6, 10);
        for (int i = 0; i < 6; ++i) {
            const vec3 dirs[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
            const vec3 tip = dirs[i] * 70, base = dirs[i] * 30;
            // The side vector must not be parallel to the spike, or the cross product below would
            // be zero and the spike would collapse. Spikes along y therefore use x, and the others
            // use y.
            const vec3 side = std::fabs(dirs[i].y) > 0.5f ? vec3{12, 0, 0} : vec3{0, 12, 0};
            const vec3 other = cross(dirs[i], side);
            // Draws two triangles that meet at the tip, visible from both sides. The base corners
            // lie sqrt(30² + 12² + 12²), about 34.5, from the centre, just within the ball's
            // radius of 35, so the foot of the spike does not stick out.
            m.double_sided_quad(base - side - other, base + side - other, tip, base - side + other);
        }
        save("X_Data\\C_4_E0.x", m);
    }
    {   // Slot 48: a rolling stone wheel in the upright plane, 30 thick.
        mesh_builder m;
        m.add_material(lit(0.6f, 0.55f, 0.5f, "X_Data\\Iwa.png"));
        m.disc({0, 0, 15}, 60, 12, 2);
        // Built with both sides, because a plain disc about z faces only +z and this one is seen
        // from behind.
        m.disc({0, 0, -15}, 60, 12, 2, true);
        for (int i = 0; i < 12; ++i) {
            const float a0 = 2 * Pi * float(i) / 12, a1 = 2 * Pi * float(i + 1) / 12;
            const vec3 p0{60 * std::cos(a0), 60 * std::sin(a0), 0}, p1{60 * std::cos(a1), 60 * std::sin(a1), 0};
            m.quad({p0.x, p0.y, -15}, {p1.x, p1.y, -15}, {p1.x, p1.y, 15}, {p0.x, p0.y, 15});
        }
        save("X_Data\\C9_1.x", m);
    }
    {   // Slot 50: a whirlwind funnel about z, narrow at the origin.
        mesh_builder m;
        m.add_material(lit(0.8f, 0.9f, 1, "X_Data\\Kaze.png", 0.5f));
        const int sides = 16, rings = 6;
        for (int j = 0; j < rings; ++j)
            for (int i = 0; i < sides; ++i) {
                auto point = [&](int jj, int ii) {
                    // From the first ring to the last, t goes from 0 to 1: the radius grows from 8
                    // to 60, z runs from -50 to 50 and the ring turns by 2 radians, which gives
                    // the twist. Index ii = sides lands on the start angle again and closes the
                    // ring.
                    const float t = float(jj) / rings, r = 8 + 52 * t, a = 2 * Pi * float(ii) / sides + t * 2;
                    return vec3{r * std::cos(a), r * std::sin(a), 100 * t - 50};
                };
                m.double_sided_quad(point(j, i + 1), point(j, i), point(j + 1, i), point(j + 1, i + 1));
            }
        save("X_Data\\Tatumaki.x", m);
    }
}

} // namespace

// ---- mesh_builder ----

int mesh_builder::add_material(const x_material& m)
{
    // The new material also becomes the current one, so a mesh with a single material can add
    // faces straight away. The returned index is its place in the written material list.
    materials_.push_back(m);
    material_ = int(materials_.size()) - 1;
    return material_;
}

int mesh_builder::vertex(vec3 p, vec3 n, float u, float v)
{
    // Vertices are appended and never merged, so corners at the same place can carry different
    // normals and texture coordinates. Normals may come in at any length, but not zero.
    vertices_.push_back({p, normalised(n), u, v});
    return int(vertices_.size()) - 1;
}

void mesh_builder::face(int a, int b, int c)
{
    // Three indices and one material entry are added together. write_x() relies on this, as it
    // takes the face count from the indices and reads one material for each face.
    indices_.insert(indices_.end(), {a, b, c});
    face_materials_.push_back(material_);
}

void mesh_builder::quad(vec3 a, vec3 b, vec3 c, vec3 d, float ur, float vr)
{
    // Corners go counter-clockwise seen from the front: lower left, lower right, upper right,
    // upper left. The normal comes from a, b and c alone, so these must not lie on one line, and d
    // should lie in their plane. Texture v is 0 along the top edge c-d and vr along a-b.
    const vec3 n = normalised(cross(b - a, c - a));
    const int ia = vertex(a, n, 0, vr), ib = vertex(b, n, ur, vr), ic = vertex(c, n, ur, 0), id = vertex(d, n, 0, 0);
    face(ia, ib, ic);
    face(ia, ic, id);
}

void mesh_builder::double_sided_quad(vec3 a, vec3 b, vec3 c, vec3 d)
{
    quad(a, b, c, d);
    // Swapping left and right reverses the winding and so the normal. The back has its own
    // vertices, and its u starts at b, so the picture reads left to right from both sides.
    quad(b, a, d, c);
}

void mesh_builder::box(vec3 lo, vec3 hi, float k, bool inward)
{
    // Sorting the corners lets callers pass them in any order; the side faces below need lo under
    // hi to point outwards.
    const float x0 = std::min(lo.x, hi.x), y0 = std::min(lo.y, hi.y), z0 = std::min(lo.z, hi.z);
    const float x1 = std::max(lo.x, hi.x), y1 = std::max(lo.y, hi.y), z1 = std::max(lo.z, hi.z);
    const float dx = x1 - x0, dy = y1 - y0, dz = z1 - z0;
    auto side = [&](vec3 a, vec3 b, vec3 c, vec3 d, float w, float h) {
        // k is repeats per unit of length, so a side 180 wide at 0.01 shows the texture 1.8 times.
        // With k at 0 or below, each side shows it once.
        const float ur = k > 0 ? w * k : 1, vr = k > 0 ? h * k : 1;
        if (inward)
            quad(b, a, d, c, ur, vr);
        else
            quad(a, b, c, d, ur, vr);
    };
    side({x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, dx, dy); // +z
    side({x1, y0, z0}, {x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, dx, dy); // -z
    side({x1, y0, z1}, {x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, dz, dy); // +x
    side({x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}, dz, dy); // -x
    side({x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}, {x0, y1, z0}, dx, dz); // +y
    side({x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}, dx, dz); // -y
}

void mesh_builder::cylinder(vec3 base, float rb, float rt, float height, int sides, bool caps, bool inward, float vr)
{
    // A negative height hangs the shape down from `base`; the faces are mirrored to stay outward.
    const bool flip = (height < 0) != inward;
    for (int i = 0; i < sides; ++i) {
        const float a0 = 2 * Pi * float(i) / float(sides), a1 = 2 * Pi * float(i + 1) / float(sides);
        auto at = [&](float a, float r, float y) { return vec3{base.x + r * std::cos(a), base.y + y, base.z + r * std::sin(a)}; };
        auto normal = [&](float a) {
            // The normal tilts by the slope of the wall. For radii 60 to 55 over a height of 1380
            // it is (1380 cos a, 5, 1380 sin a) before vertex() normalises it, and a straight
            // cylinder gets no tilt. A hanging cone narrows downwards, so the sign of y changes
            // with the height.
            vec3 n{std::cos(a) * std::fabs(height), (rb - rt) * (height < 0 ? -1.0f : 1.0f), std::sin(a) * std::fabs(height)};
            return inward ? n * -1 : n;
        };
        const float u0 = float(i) / float(sides), u1 = float(i + 1) / float(sides);
        // Neighbouring sides do not share vertices but compute equal normals at the common edge,
        // so shading stays smooth. The last side ends at u = 1 instead of going back to 0, which
        // keeps the texture from running backwards there.
        const int a = vertex(at(a1, rb, 0), normal(a1), u1, vr), b = vertex(at(a0, rb, 0), normal(a0), u0, vr);
        const int c = vertex(at(a0, rt, height), normal(a0), u0, 0), d = vertex(at(a1, rt, height), normal(a1), u1, 0);
        if (flip) {
            face(a, c, b);
            face(a, d, c);
        } else {
            face(a, b, c);
            face(a, c, d);
        }
    }
    // The caps are placed for an upright, outward shape: the one at the far end faces +y and the
    // one at the base faces -y. A radius of 0 is a point and gets none.
    if (caps) {
        if (rt > 0) disc({base.x, base.y + height, base.z}, rt, sides, 1);
        if (rb > 0) {
            const int first = int(vertices_.size());
            disc(base, rb, sides, 1);
            // Turn the bottom cap over.
            for (std::size_t v = std::size_t(first); v < vertices_.size(); ++v) vertices_[v].n = vertices_[v].n * -1;
            // Relies on disc() having just appended exactly `sides` triangles at the end of the
            // index list. Swapping two corners of each reverses its winding to match the negated
            // normals.
            for (std::size_t f = indices_.size() - std::size_t(sides) * 3; f < indices_.size(); f += 3)
                std::swap(indices_[f + 1], indices_[f + 2]);
        }
    }
}

void mesh_builder::sphere(vec3 c, vec3 r, int rings, int segments, float y_min, bool inward)
{
    // y_min is the height of the lower rim on the unit sphere: -1 starts at the south pole, 0 at
    // the equator. The clamp keeps asin() in its domain, as a value outside it would give NaN for
    // every vertex.
    const float lat0 = std::asin(std::clamp(y_min, -1.0f, 1.0f));
    auto at = [&](int j, int i) {
        const float lat = lat0 + (Pi / 2 - lat0) * float(j) / float(rings), lon = 2 * Pi * float(i) / float(segments);
        const vec3 unit{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
        // On an ellipsoid the normal is not the direction from the centre. Dividing the unit
        // vector by each radius gives the true one, so no radius may be 0.
        vec3 n = normalised({unit.x / r.x, unit.y / r.y, unit.z / r.z});
        if (inward) n = n * -1;
        return std::pair<vec3, vec3>{{c.x + r.x * unit.x, c.y + r.y * unit.y, c.z + r.z * unit.z}, n};
    };
    for (int j = 0; j < rings; ++j)
        for (int i = 0; i < segments; ++i) {
            const auto [pa, na] = at(j, i + 1);
            const auto [pb, nb] = at(j, i);
            const auto [pc, nc] = at(j + 1, i);
            const auto [pd, nd] = at(j + 1, i + 1);
            const float u0 = float(i) / float(segments), u1 = float(i + 1) / float(segments);
            const float v0 = 1 - float(j) / float(rings), v1 = 1 - float(j + 1) / float(rings);
            const int a = vertex(pa, na, u1, v0), b = vertex(pb, nb, u0, v0), cc = vertex(pc, nc, u0, v1),
                      d = vertex(pd, nd, u1, v1);
            if (inward) {
                face(a, cc, b);
                face(a, d, cc);
            } else {
                face(a, b, cc);
                // In the top row both upper corners are the pole, so this triangle has no area
                // there and only the other one shows.
                face(a, cc, d);
            }
        }
}

void mesh_builder::disc(vec3 c, float radius, int segments, int axis, bool both_sides)
{
    for (int side = 0; side < (both_sides ? 2 : 1); ++side) {
        const float s = side ? -1.0f : 1.0f;
        // Axis 0, 1 or 2 picks the direction x, y or z that the disc faces. The second pass, if
        // asked for, adds the opposite face.
        const vec3 n = axis == 0 ? vec3{s, 0, 0} : axis == 1 ? vec3{0, s, 0} : vec3{0, 0, s};
        const int centre = vertex(c, n, 0.5f, 0.5f);
        for (int i = 0; i < segments; ++i) {
            auto rim = [&](int k) {
                const float a = 2 * Pi * float(k) / float(segments), x = std::cos(a), y = std::sin(a);
                // For axis 1 the z term is subtracted so that centre, a, b winds towards +y like
                // the other two axes. With a plus sign the triangles would face down while the
                // normal points up.
                const vec3 p = axis == 0 ? vec3{c.x, c.y + radius * x, c.z + radius * y}
                               : axis == 1 ? vec3{c.x + radius * x, c.y, c.z - radius * y}
                                           : vec3{c.x + radius * x, c.y + radius * y, c.z};
                // Maps the rim onto the largest circle inside the texture, so the corners of the
                // picture are never shown.
                return vertex(p, n, 0.5f + 0.5f * x, 0.5f - 0.5f * y);
            };
            const int a = rim(i), b = rim(i + 1);
            if (side)
                face(centre, b, a);
            else
                face(centre, a, b);
        }
    }
}

std::string mesh_builder::write_x(const char* name, vec3 scale) const
{
    // The header announces the DirectX X format, version 3.3, as text with 32-bit floats. The
    // frame's matrix is the identity, so positions are read as stored.
    std::string out = "xof 0303txt 0032\n\nFrame ";
    out += name;
    out += " {\n  FrameTransformMatrix {\n    1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0;;\n  }\n\n  Mesh ";
    out += name;
    out += "_Mesh {\n    ";
    const int nv = int(vertices_.size()), nf = int(indices_.size() / 3);
    // Writes the face count and index triples in the form "3;0,1,2;," with ";;" after the last
    // one. Each value ends in its own semicolon; commas separate list entries and one more
    // semicolon closes the list. The other lists below follow the same pattern.
    auto list_faces = [&] {
        put(out, nf);
        out += ";\n";
        for (int f = 0; f < nf; ++f) {
            out += "    3;";
            for (int k = 0; k < 3; ++k) {
                put(out, indices_[std::size_t(f * 3 + k)]);
                out += k < 2 ? "," : ";";
            }
            out += f + 1 < nf ? ",\n" : ";\n";
        }
    };
    put(out, nv);
    out += ";\n";
    for (int v = 0; v < nv; ++v) {
        const vert& p = vertices_[std::size_t(v)];
        out += "    ";
        put(out, p.p.x / scale.x);
        out += ';';
        put(out, p.p.y / scale.y);
        out += ';';
        put(out, p.p.z / scale.z);
        out += v + 1 < nv ? ";,\n" : ";;\n";
    }
    out += "    ";
    list_faces();

    // There is one normal for each vertex, in vertex order, so the same face list serves both. An
    // equal scale on all axes leaves the directions unchanged; unequal ones, such as {100, 45,
    // 80}, do not.
    out += "\n    MeshNormals {\n    ";
    put(out, nv);
    out += ";\n";
    for (int v = 0; v < nv; ++v) {
        // Normals go through the inverse transpose of the drawing scale, so they come out right drawn.
        const vec3 n = normalised({vertices_[std::size_t(v)].n.x * scale.x, vertices_[std::size_t(v)].n.y * scale.y,
                                   vertices_[std::size_t(v)].n.z * scale.z});
        out += "    ";
        put(out, n.x);
        out += ';';
        put(out, n.y);
        out += ';';
        put(out, n.z);
        out += v + 1 < nv ? ";,\n" : ";;\n";
    }
    out += "    ";
    list_faces();
    out += "    }\n\n    MeshTextureCoords {\n    ";
    put(out, nv);
    out += ";\n";
    for (int v = 0; v < nv; ++v) {
        out += "    ";
        put(out, vertices_[std::size_t(v)].u);
        out += ';';
        put(out, vertices_[std::size_t(v)].v);
        out += v + 1 < nv ? ";,\n" : ";;\n";
    }
    out += "    }\n\n    MeshMaterialList {\n    ";
    put(out, int(materials_.size()));
    out += ";\n    ";
    // The face count must equal the one written with the mesh, and the indices that follow refer
    // to the materials in the order they are written below.
    put(out, nf);
    out += ";\n";
    for (int f = 0; f < nf; ++f) {
        out += "    ";
        put(out, face_materials_[std::size_t(f)]);
        out += f + 1 < nf ? ",\n" : ";;\n";
    }
    for (std::size_t i = 0; i < materials_.size(); ++i) {
        const x_material& m = materials_[i];
        out += "    Material M";
        put(out, int(i));
        out += " {\n      ";
        // The colour is written with its alpha, so it has four parts, while specular and emissive
        // have three. Each group closes with a second semicolon.
        for (float c : {m.r, m.g, m.b, m.a}) {
            put(out, c);
            out += ';';
        }
        out += ";\n      ";
        put(out, m.power);
        out += ";\n      ";
        for (float c : m.specular) {
            put(out, c);
            out += ';';
        }
        out += ";\n      ";
        for (float c : m.emissive) {
            put(out, c);
            out += ';';
        }
        out += ";\n";
        // An untextured material leaves the block out altogether, rather than naming an empty
        // file.
        if (!m.texture.empty()) out += "      TextureFilename { \"" + m.texture + "\"; }\n";
        out += "    }\n";
    }
    out += "    }\n  }\n}\n";
    return out;
}

void write_meshes()
{
    // The meshes name their textures by path only, and no builder or dice passes from one step to
    // the next, so a step can be changed without altering the geometry of the others.
    mesh_textures();
    plates();
    sky();
    ground();
    stage_2();
    stage_3();
    stage_beach();
    stage_temple();
    stage_park();
    stage_sunset();
    effect_meshes();
}

} // namespace packgen
