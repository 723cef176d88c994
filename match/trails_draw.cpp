// What characters' moves show besides their bodies: held weapons, effect meshes drawn from the player's
// state, the ribbon trail behind a bone, and the long quads of the beam projectiles. The trail keeps its
// points here and moves them on whether or not there is a device, so headless runs keep the same state.
#include "match/match.h"

#include "content/content.h"
#include "models/models.h"
#include "shell/device.h"

#include <cmath>

// Adds one frame's extras to the character models. Positions come from Bone_World,
// Held_Weapon_Matrix and Model_World, which Char_Matrix fills, so what is drawn follows its last
// build. The character effects are chains of independent tests on character, action and motion
// position, and several can pass in one call. Trail points, Fx_Cycle and Beam_Flip persist between
// calls; Draw_Weapon_Trails advances Fx_Cycle, which Draw_Char_Effects_1 reads. Ribbon and beams
// share one set of render states, set before their draws and partly put back after them.
float Trail_Points[2][10][3];
float Trail_Width[2][10];
float Trail_Angle[2][10];
// Index the next point is written to: 0 after a reset, rising to 9, where it stays once the ribbon
// is full.
int Trail_Count[2];
// Zero until the tenth point is stored, then one higher with each further update; the code here
// tests only whether it is zero.
int Trail_Full[2];
int Fx_Cycle[2] = {0, 1};
int Beam_Flip = 1;

namespace {

using namespace host::gfx;
using rs = render_state;

constexpr int Efe_Slot = 3, Plate_Slot = 4, Weapon_3_Slot = 41, Weapon_25_Slot = 43;
constexpr std::uint32_t Ribbon_Colour = 0xFFFFFFD4;

// Null when there is no device, so a caller tests the pointer before using it.
device* Dev()
{
    return Dx_Device.Device.get();
}

// Without a device the request is dropped, which lets Unculled run the same way in a headless run.
void State(rs s, std::uint32_t value)
{
    if (device* d = Dev()) d->set_render_state(s, value);
}

// The translation of the row's bone matrix; a bone outside the matrices reads as the origin.
host::vec3 Bone(int row, int bone)
{
    if (bone < 0 || bone >= 100) return {};
    const host::mat4& m = Bone_World[row][bone];
    return {m.m[3][0], m.m[3][1], m.m[3][2]};
}

// A draw with culling off around it.
template <typename Draw>
void Unculled(Draw draw)
{
    // Culling goes back to cull::cw afterwards, whatever mode was set before, so a caller that
    // needs another mode must set it again.
    State(rs::cull_mode, cull::none);
    draw();
    State(rs::cull_mode, cull::cw);
}

bool Within(float v, float from, float to)
{
    // Both ends count. Where two effects meet at one position, the earlier one is tested with a
    // plain < instead, so that they don't both show there.
    return v >= from && v <= to;
}

// Blending, colour stage and alpha test shared by the ribbon and the beams.
void Glow_States(device& d)
{
    // The source is multiplied by its own colour and the background by the source alpha, then both
    // are added. The alpha test drops pixels with alpha below 128.
    d.set_render_state(rs::alpha_blend_enable, 1);
    d.set_render_state(rs::src_blend, blend::src_color);
    d.set_render_state(rs::dest_blend, blend::src_alpha);
    d.set_stage_state(0, stage_state::color_op, top::modulate);
    d.set_stage_state(0, stage_state::color_arg1, ta::texture);
    d.set_stage_state(0, stage_state::color_arg2, ta::diffuse);
    d.set_render_state(rs::alpha_test_enable, 1);
    d.set_render_state(rs::alpha_ref, 128);
    d.set_render_state(rs::alpha_func, cmp::greater_equal);
}

void End_Glow_States(device& d)
{
    // Only these four return to fixed values; the blend factors and the colour stage stay as
    // Glow_States left them.
    d.set_render_state(rs::alpha_test_enable, 0);
    d.set_render_state(rs::cull_mode, cull::cw);
    d.set_render_state(rs::lighting, 1);
    d.set_texture(0, nullptr);
}

// Every subset of the slot with its own material and texture, placed by the matrix.
void Held_Mesh(device& d, int slot, const host::mat4& world)
{
    const Mesh_Slot& s = Mesh_Table[slot];
    d.set_fvf(Normal_Vertex_Fvf);
    d.set_transform(transform_kind::world, world);
    // Without a material list the device's current material stays in force; without a texture list
    // the subset is drawn untextured.
    for (std::uint32_t i = 0; i < s.Material_Count; ++i) {
        if (s.Materials) d.set_material(s.Materials[i]);
        d.set_texture(0, s.Textures ? s.Textures[i].get() : nullptr);
        if (s.Mesh) s.Mesh->draw_subset(i);
    }
    d.set_texture(0, nullptr);
}

// 36's and 11's gauge-move blast shows inside the first hit window of the row's O_D_1 record.
bool In_First_Window(const Player_Slot& p)
{
    // Table_Char, not Char_No, selects the record here, and it is checked first because it indexes
    // the table directly.
    if (p.Table_Char < 0 || p.Table_Char >= Char_Count) return false;
    const Attack_Data_Record& r = Attack_Data[p.Table_Char][O_D_1 - Attack_Row_Base];
    return Within(p.Motion_Pos, r.Open_1, r.Close_1) && p.Motion_Phase < 2;
}

// Appends the bone's current position to the row's ribbon. While the ribbon fills, points go to
// slots 0 to 9 in turn; once full, everything moves down one slot, the oldest point drops out and
// the new one goes into slot 9.
void Trail_Update(int row)
{
    Player_Slot& p = Player[row];
    float (*points)[3] = Trail_Points[row];
    float* width = Trail_Width[row];
    float* angle = Trail_Angle[row];
    const int was_full = Trail_Full[row];
    if (was_full != 0) {
        for (int k = 0; k < 9; ++k) {
            for (int c = 0; c < 3; ++c) points[k][c] = points[k + 1][c];
            width[k] = width[k + 1];
            angle[k] = angle[k + 1];
        }
        Trail_Count[row] = 9;
    }
    const int n = Trail_Count[row];
    // Width grows only while the ribbon fills. With Trail_Step at 1 the slots get 0, 20, 40 up to
    // 180; after that slot 9 keeps its 180 and the shifts carry it down, so nine updates later the
    // whole ribbon is 180 wide on each side.
    if (n >= 1 && was_full == 0) width[n] = width[n - 1] + 20 * p.Trail_Step;
    const host::vec3 b = Bone(row, p.Trail_Bone);
    points[n][0] = b.x;
    points[n][1] = b.y;
    points[n][2] = b.z;
    // Angles 1 to 9 are all worked out again, because in mode 1 they depend on where the player
    // stands now. The other mode takes the direction from the previous point. The division gives
    // degrees, which Trail_Draw turns back into radians.
    for (int k = 1; k < 10; ++k) {
        if (p.Trail_Mode == 1)
            angle[k] = -Get_Angle(0, 0, points[k][0] - p.Pos_X, points[k][1] - p.Pos_Y) / 0.0174444f -
                       p.Trail_Angle_Offset;
        else
            angle[k] = -Get_Angle(points[k - 1][0], points[k - 1][1], points[k][0], points[k][1]) / 0.0174444f;
    }
    Trail_Count[row] += 1;
    // Holding the count at 9 keeps both the next write and Trail_Draw's last index inside the ten
    // slots.
    if (Trail_Count[row] == 10) {
        Trail_Count[row] = 9;
        Trail_Full[row] += 1;
    }
}

// Draws one quad between each pair of neighbouring points, each showing the texture once. Slots
// not yet written still hold the position from the last reset.
void Trail_Draw(device& d, int row)
{
    const float phi = Player[row].Trail_Tex_Angle;
    // Adding 1.57, about a quarter turn, makes su close to cos(phi) and cu close to -sin(phi). At
    // phi = 0 the corners get about (1,0), (1,1), (0,1) and (0,0), the plain texture; another phi
    // turns it.
    const float su = std::sin(phi + 1.57f), cu = std::cos(phi + 1.57f), s = std::sin(phi), c = std::cos(phi);
    auto offset = [&](int k) {
        // Angle 0 offsets the edge along y and 90 along x. The offset is both added and
        // subtracted, so the ribbon is twice the stored width across.
        const float a = Trail_Angle[row][k] * 3.14159265f / 180.0f, w = Trail_Width[row][k];
        return host::vec3{std::sin(a) * w, std::cos(a) * w, 0};
    };
    for (int k = 1; k <= Trail_Count[row]; ++k) {
        const float* p0 = Trail_Points[row][k - 1];
        const float* p1 = Trail_Points[row][k];
        const host::vec3 d0 = offset(k - 1), d1 = offset(k);
        Color_Vertex v[4];
        Set_Vertex_Color(v[0], p0[0] - d0.x, p0[1] - d0.y, p0[2], Ribbon_Colour, su, cu);
        Set_Vertex_Color(v[1], p0[0] + d0.x, p0[1] + d0.y, p0[2], Ribbon_Colour, su, c);
        Set_Vertex_Color(v[2], p1[0] + d1.x, p1[1] + d1.y, p1[2], Ribbon_Colour, s, c);
        Set_Vertex_Color(v[3], p1[0] - d1.x, p1[1] - d1.y, p1[2], Ribbon_Colour, s, cu);
        d.draw_primitive_up(primitive::triangle_fan, 2, v, sizeof(Color_Vertex));
    }
}

// A beam quad from x = -500 to 5000 in its own frame, half-height h, with the texture coordinates of
// its four corners in fan order.
void Beam_Quad(device& d, const host::mat4& world, int texture_id, float h, const float (&uv)[4][2])
{
    d.set_texture(0, nullptr);
    d.set_transform(transform_kind::world, world);
    d.set_texture(0, Tex_Table[texture_id].get());
    d.set_fvf(Color_Vertex_Fvf);
    d.set_render_state(rs::cull_mode, cull::ccw);
    // The quad starts 500 units behind the anchor. The caller's matrix rotates it about that
    // anchor first and then moves it there, so the beam swings around the bone and not around the
    // world origin.
    const float corner[4][2] = {{-500, -h}, {-500, h}, {5000, h}, {5000, -h}};
    Color_Vertex v[4];
    for (int i = 0; i < 4; ++i)
        Set_Vertex_Color(v[i], corner[i][0], corner[i][1], 0, Ribbon_Colour, uv[i][0], uv[i][1]);
    d.draw_primitive_up(primitive::triangle_fan, 2, v, sizeof(Color_Vertex));
}

// u falls from 1 at the near end to 0 at the far end. The flipped table swaps only v, mirroring
// the beam across its length.
constexpr float Beam_Uv[4][2] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
constexpr float Beam_Uv_Flipped[4][2] = {{1, 0}, {1, 1}, {0, 1}, {0, 0}};

} // namespace

void Draw_Held_Weapons()
{
    device* d = Dev();
    for (int row = 0; row < 2; ++row) {
        const Player_Slot& p = Player[row];
        if (!d) continue;
        // Char_Matrix stores character 3's matrix in entry 0 and character 25's in entry 1, so the
        // index here must match.
        if (p.Char_No == 3 && p.Action == O_D_2 && p.Motion_Pos < 2.0f)
            Held_Mesh(*d, Weapon_3_Slot, Held_Weapon_Matrix[row][0]);
        if (p.Char_No == 25 && p.Action == SP_3 && p.Motion_Pos >= 1.0f)
            Held_Mesh(*d, Weapon_25_Slot, Held_Weapon_Matrix[row][1]);
    }
}

void Draw_Weapon_Trails()
{
    device* d = Dev();
    for (int row = 0; row < 2; ++row) {
        const Player_Slot& p = Player[row];
        // A zero step ends the ribbon: all ten points collapse onto the bone, so the next ribbon
        // starts there and not where the last one stopped.
        if (p.Trail_Step == 0) {
            const host::vec3 b = Bone(row, p.Trail_Bone);
            for (int k = 0; k < 10; ++k) {
                Trail_Points[row][k][0] = b.x;
                Trail_Points[row][k][1] = b.y;
                Trail_Points[row][k][2] = b.z;
                Trail_Width[row][k] = 0;
                Trail_Angle[row][k] = 0;
            }
            Trail_Count[row] = 0;
            Trail_Full[row] = 0;
            continue;
        }
        if (d) {
            d->set_render_state(rs::lighting, 0);
            d->set_texture(0, nullptr);
            d->set_transform(transform_kind::world, host::identity());
            d->set_texture(0, Tex_Table[75].get());
            d->set_fvf(Color_Vertex_Fvf);
            d->set_render_state(rs::cull_mode, cull::none);
            Glow_States(*d);
        }
        // During hit-stop the ribbon stands still.
        if (Hit_Stop <= 0) Trail_Update(row);
        // Drawn even while hit-stop holds the points, so the ribbon stays visible.
        if (d) {
            Trail_Draw(*d, row);
            End_Glow_States(*d);
        }
    }

    // The frame counter pair: 0, 1 in the first, and the second 1, 2 in turn every two frames.
    Fx_Cycle[0] += 1;
    // Runs once per call and not per row, even during hit-stop, so the two-frame rhythm needs
    // exactly one call a frame.
    if (Fx_Cycle[0] > 1) {
        Fx_Cycle[0] = 0;
        Fx_Cycle[1] += 1;
        if (Fx_Cycle[1] > 2) Fx_Cycle[1] = 1;
    }
}

void Draw_Char_Effects_1(int row)
{
    const Player_Slot& p = Player[row];
    const int c = p.Char_No, action = p.Action;
    const float pos = p.Motion_Pos, f = static_cast<float>(p.Facing), P = Fx_Pulse;
    // Facing 1 gives 0 and facing -1 gives 180, which turns the plate around with the player.
    const float turn = 90 - 90 * f;
    const host::vec3 b0 = Bone(row, 0), b7 = Bone(row, 7), b8 = Bone(row, 8);

    // Shown only while the motion rests at exactly 2.0; past that the next test takes over.
    if (c == 4 && action == SP_1 && pos == 2.0f)
        Unculled([&] { Draw_Mesh(Plate_Slot, b0.x + 500 * f, b0.y - 175, b0.z, P + 2, P + 2, 2, turn, 1, 50, 0); });
    if (c == 4 && action == SP_1 && pos > 2.0f) {
        // Shrinks the plate and draws it back to the bone as the motion nears 3. At 2.5, l is 0.5:
        // the x offset is 250, the y offset 87.5 and the size 2.
        const float l = 3 - pos;
        Unculled([&] {
            Draw_Mesh(Plate_Slot, b0.x + 500 * f * l, b0.y - 175 * l, b0.z, 4 * l, 4 * l, 2, turn, 1, 50, 0);
        });
    }
    if (c == 6 && action == O_D_2 && pos < 3.0f)
        Unculled([&] { Draw_Mesh(Plate_Slot, b8.x, b8.y, b8.z, P / 3 + pos + 4, P / 3 + 5, pos + 4, turn, 1, 71, 0); });
    // A second plate over the one above, for the first half of its time only.
    if (c == 6 && action == O_D_2 && pos < 1.5f)
        Unculled([&] { Draw_Mesh(Plate_Slot, b8.x, b8.y, b8.z, P / 3 + pos + 4, 0.5f, pos + 0.5f, turn, 1, 21, 0); });
    if (c == 2 && action == SP_4 && Within(pos, 1.9f, 2.2f)) {
        // Fx_Cycle[1] switches between 1 and 2, so m is 1.5 or 3 and the plate jumps between size
        // 2.5 at 320 units and size 4 at 470 units ahead.
        const float m = 1.5f * static_cast<float>(Fx_Cycle[1]), t = m + 1;
        Unculled([&] {
            Draw_Mesh_Ypr(Plate_Slot, b0.x + 170 * f + 100 * m * f, b0.y + 20, b0.z, t, t, 3, 0, turn, 0, 64, 3);
        });
    }
    // Centred between bones 7 and 8. The random turn is drawn even without a device, so headless
    // runs use up the same random numbers.
    if (c == 8 && action == O_D_2 && pos < 2.0f)
        Draw_Mesh(Plate_Slot, (b7.x + b8.x) / 2, (b7.y + b8.y) / 2, b7.z, 1.5f * P, 1.5f * P, 1, Rand_N(360), 2, 70, 3);
    if (c == 27 && p.Form == 1) Draw_Mesh(Efe_Slot, b7.x, b7.y - 150, b7.z, 4, 3 * P, 3, 90 * f, 1, 24, 3);
    // Comes on top of the Form 1 effect above when both conditions hold.
    if (c == 27 && action == O_D_4) {
        const host::vec3 b14 = Bone(row, 14), b16 = Bone(row, 16);
        Draw_Mesh(Efe_Slot, b14.x, b14.y - 150, b14.z, 5, 4 * P, 4, 90 * f, 1, 24, 3);
        Draw_Mesh(Efe_Slot, b16.x, b16.y - 150, b16.z, 7, 7 * P, 7, 90 * f, 1, 24, 3);
    }
    if (c == 30 && action == SP_2 && pos >= 0.1f && pos < 1.0f)
        Draw_Mesh(Efe_Slot, b7.x, b7.y, b7.z, 4, 3 * P, 3, 90 * f, 1, 24, 3);
    // Offset and size both grow with the motion: 200 units ahead at size 8 when it is at 1, 400
    // units at size 16 when it is at 2.
    if (c == 30 && action == SP_2 && Within(pos, 1.0f, 2.0f))
        Draw_Mesh(Efe_Slot, b7.x + 200 * f * pos, b7.y - 300 * pos, b7.z, 8 * pos, 8 * pos, 8 * pos, 90 * f, 1, 24, 3);
    // The last angle runs from 72 at position 1.0 to 423 at 2.95, just short of a full turn.
    if (c == 34 && (action == SP_3 || action == SP_4) && Within(pos, 1.0f, 2.95f))
        Unculled([&] { Draw_Mesh_Ypr(Plate_Slot, b0.x, b0.y, b0.z, 11, 11, 11, 0, turn, (pos - 0.6f) * 180, 80, 3); });
    if (c == 37 && action != WIN_0) {
        Unculled([&] {
            Draw_Mesh(Plate_Slot, b7.x, b7.y, b7.z + 50, P, P, 3, turn, 1, 21, 0);
            Draw_Mesh(Plate_Slot, b8.x, b8.y, b8.z + 50, P, P, 3, turn, 1, 21, 0);
        });
    }
    if (c == 38 && action == O_D_1) {
        // The same burst plays twice, over positions 1 to 2 and 3 to 4.
        for (float from : {1.0f, 3.0f}) {
            if (!Within(pos, from, from + 1)) continue;
            // Brings both windows to a q of 1 to 2. At position 3.5, q is 3.5 - 2 = 1.5 and the
            // sizes are 7.5, 10.5 and 6, each plus P.
            const float q = pos - (from - 1);
            Unculled([&] {
                Draw_Mesh(Plate_Slot, b7.x, b7.y, b7.z, 5 * q + P, 7 * q + P, 4 * q + P, turn, 1, 85, 3);
            });
        }
    }
}

void Draw_Char_Effects_2(int row)
{
    const Player_Slot& p = Player[row];
    const int c = p.Char_No, action = p.Action;
    const float pos = p.Motion_Pos, f = static_cast<float>(p.Facing), P = Fx_Pulse;
    const host::vec3 b7 = Bone(row, 7);

    if (c == 27 && action == O_D_3 && pos >= 0.5f && pos < 2.0f)
        Draw_Mesh(Efe_Slot, b7.x, b7.y - 250, b7.z, 3 * P, 3 * P, 3, -90 * f, 1, 68, 3);
    if (c == 27 && action == O_D_3 && Within(pos, 2.0f, 3.0f)) {
        // The added 1 keeps the offset and the length above zero when Grow_27 is 0.
        const float g = p.Grow_27 + 1;
        Draw_Mesh(Efe_Slot, b7.x - 180 * g * f * P, b7.y - 250, b7.z, 3 * P, 3 * P, 3 * g * P, -90 * f, 1, 68, 1);
    }
    if (c == 36 && action >= SP_1 && action <= SP_3 && Within(pos, 1.0f, 1.2f)) {
        Draw_Mesh(Efe_Slot, b7.x - 300 * f * P - 300 * f, b7.y - 350, b7.z, 10, 10, 11 * P, -90 * f, 1, 68, 3);
        Draw_Mesh(Efe_Slot, b7.x - 200 * f * P - 300 * f, b7.y - 150, b7.z, 6, 5, 10 * P, -90 * f, 1, 68, 1);
    }
    // Placed from the player's position and not from a bone, so the blast doesn't shake with the
    // animation.
    if (c == 36 && action == O_D_1 && In_First_Window(p)) {
        Unculled([&] {
            Draw_Mesh(Plate_Slot, p.Pos_X + 250 * f * P + 1500 * f, p.Pos_Y + 900, p.Pos_Z, 2.5f * P + 20,
                      1.25f * P + 20, 20, 90 - 90 * f, 1, 81, 1);
        });
    }
}

void Draw_Shot_Flames()
{
    const float P = Fx_Pulse;
    for (int bank = 0; bank < Shot_Banks; ++bank) {
        // Only slot 0 of each bank is looked at.
        const Shot_Object& o = Shot_Pool[bank][0];
        if (o.Shooter != 29) continue;
        State(rs::cull_mode, cull::none);
        if (o.Shot_State != 1) continue;
        const double angle = o.Dir * 90;
        // Three overlapping flames around the shot: one at y - 100 and one 100 units to each side.
        Draw_Mesh(Efe_Slot, o.Shot_X, o.Shot_Y - 100, o.Shot_Z, 5 * P, 5 * P, 5, angle, 1, 13, 3);
        Draw_Mesh(Efe_Slot, o.Shot_X - 100, o.Shot_Y, o.Shot_Z, 5 * P, 4 * P, 5, angle, 1, 13, 3);
        Draw_Mesh(Efe_Slot, o.Shot_X + 100, o.Shot_Y, o.Shot_Z, 5 * P, 4 * P, 5, angle, 1, 13, 3);
    }
}

void Draw_Char_Effects_3(int row)
{
    const Player_Slot& p = Player[row];
    const int c = p.Char_No, action = p.Action;
    const float pos = p.Motion_Pos, f = static_cast<float>(p.Facing), P = Fx_Pulse;
    // A plate 100 units ahead of the bone, with the same size s on all three axes; s comes from
    // the motion position, so the glow grows as the motion plays.
    auto glow = [&](int bone, float s) {
        const host::vec3 b = Bone(row, bone);
        Unculled([&] { Draw_Mesh(Plate_Slot, b.x + 100 * f, b.y, b.z, s, s, s, 90 - 90 * f, 1, 21, 0); });
    };

    // Starts from size 0 at position 1.0 and reaches 2 at 1.5.
    if (c == 6 && action == S_ATT_3 && (p.Motion_Phase == 0 || p.Motion_Phase == 1) && pos >= 1.0f)
        glow(7, (pos - 1) * 4);
    if (c == 6 && (action == D_ATT_3 || action == J_ATT_3)) glow(7, 4 * pos);
    if (c == 6 && action == SP_3 && pos <= 1.05f) glow(15, 4 * pos);
    if (c == 6 && action == SP_4 && pos <= 1.0f) {
        glow(7, 4 * pos);
        glow(8, 4 * pos);
    }
    if (c == 11 && action == O_D_1 && In_First_Window(p)) {
        Unculled([&] {
            Draw_Mesh(Plate_Slot, p.Pos_X + 250 * f * P + 1500 * f, p.Pos_Y + 700, p.Pos_Z, 2.5f * P + 20,
                      1.25f * P + 20, 20, 90 - 90 * f, 1, 32, 1);
        });
    }
}

void Draw_Beams()
{
    device* d = Dev();
    if (d) {
        d->set_render_state(rs::lighting, 0);
        Glow_States(*d);
    }
    // Bank 2 gives 1 - 0, row 1, and bank 3 gives 1 - 1, row 0; banks 0 and 1 are their own rows.
    for (int bank = 0; bank < Shot_Banks; ++bank) {
        // A reflected beam (banks 2 and 3) stays where the row that fired it holds it.
        const int row = bank < 2 ? bank : 1 - bank % 2;
        for (int j = 0; j < Shot_Slots; ++j) {
            const Shot_Object& o = Shot_Pool[bank][j];
            // State 100 is drawn exactly like state 1.
            const bool live = o.Shot_State == 1 || o.Shot_State == 100;
            if (!live) continue;
            const host::mat4 turn = host::rotation_z(o.Angle);
            if ((o.Shooter == 37 || o.Shooter == 43) && (j == 0 || j == 1)) {
                host::vec3 at;
                // 37's beams leave from its hands' bones, 7 for slot 1 and 8 for slot 0; 43's
                // start 150 below the root point, with z forced to 0.
                if (o.Shooter == 37) {
                    at = Bone(row, j == 1 ? 7 : 8);
                } else {
                    const host::mat4& m = Model_World[row];
                    at = {m.m[3][0], m.m[3][1] - 150, 0};
                }
                // Slot 1 is 600 for both shooters; slot 0 is 200 for 37 and 400 for 43. These are
                // half-heights.
                const float h = j == 1 ? 600.0f : o.Shooter == 37 ? 200.0f : 400.0f;
                if (d) Beam_Quad(*d, turn * host::translation(at.x, at.y, at.z), 83, h, Beam_Uv);
            }
            if (j == 6 && o.Shooter == 27) {
                const bool flipped = Beam_Flip == 1;
                // Switched before the device test, so headless runs keep the same value. It
                // switches once per live beam and not once per frame, and both rows share it.
                Beam_Flip = -Beam_Flip;
                const host::vec3 at = Bone(row, 8);
                if (d)
                    Beam_Quad(*d, turn * host::translation(at.x, at.y, at.z), 88, 400,
                              flipped ? Beam_Uv_Flipped : Beam_Uv);
            }
        }
    }
    if (d) End_Glow_States(*d);
}
