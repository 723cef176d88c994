// The fight frame: the camera, the off-screen passes that the shadow and stage-cache settings need,
// and the fixed order in which the scene is drawn, ending with the status display.
//
// The fight reads Bone_World (the hit tests' body points), so every drawing mode leaves the same
// pose behind: each row is posed once for the logic, with the grab rule of the main character pass.
// A pass that wants another pose (the planar shadow, the stencil mode's passes, the bone-marker pass)
// poses a copy and the logic pose is put back, so no drawing setting can change the fight.
#include "match/match.h"

#include "content/content.h"
#include "models/models.h"
#include "platform/platform.h"

#include <cmath>

float Camera_Back = -550.0f;

namespace {

using namespace host::gfx;
using rs = render_state;

constexpr float Wall = 4000.0f;
constexpr float Fov = 0.78539819f;
constexpr float Wide_Fov = 1.5707964f;
constexpr float Aspect = 1.3333334f;
constexpr float Near_Z = 1.0f;
constexpr float Far_Z = 20000.0f;

// ---- Camera ----

// x and y of the eased point each cover a third of what is left, never passing the target.
void Ease(float target, float& eased, float previous)
{
    if (target > eased) {
        eased = eased + (target - previous) * 0.33333334f;
        if (eased > target) eased = target;
    } else if (target < eased) {
        eased = eased + (target - previous) * 0.33333334f;
        if (eased < target) eased = target;
    }
}

// A requested jolt becomes 2 in the camera step of the frame that shows it.
float Jolt_Lift()
{
    return Camera_Jolt == 2 ? 100.0f : 0.0f;
}

// A level view along -z from the point (x, y, z) raised by h.
host::mat4 Level_View(float x, float y, float z, float h)
{
    const float eye_y = Jolt_Lift() + y + h;
    const float eye_z = z - Camera_Back;
    return host::look_at_rh({x, eye_y, eye_z}, {x, eye_y, eye_z - 50.0f}, {0, 1, 0});
}

host::mat4 Main_View()
{
    return Level_View(Camera_Eased.x, Camera_Eased.y, Camera_Eased.z, 760.0f);
}

// ---- Poses ----

bool Set_Loaded(int row)
{
    return Motion_Flag[row] == 1 && Motion_Table[row] != nullptr;
}

// The motion of the row's current action, which every wrapper is given; null without a loaded set.
Motion_Data* Current_Motion(int row)
{
    const int action = Player[row].Action;
    if (!Set_Loaded(row) || action < 0 || action >= Motion_Count) return nullptr;
    return &Motion_Table[row][action];
}

// The opponent's motion that a grab poses the row with, or null when the row keeps its own pose:
// by the grabbing character alone, or also by the row's own Grab_Posed flag (the logic pose).
Motion_Data* Grab_Motion(int row, bool own_flag)
{
    const Player_Slot& me = Player[row];
    const Player_Slot& other = Player[1 - row];
    const int c = other.Table_Char;
    const bool grabbed = (other.Throw_Hold == 1 && (c == 14 || c == 21 || c == 25)) || (own_flag && me.Grab_Posed == 1);
    const int m = me.Grab_Pose_Motion;
    if (!grabbed || !Set_Loaded(1 - row) || m < 0 || m >= Motion_Count) return nullptr;
    Motion_Data* motion = &Motion_Table[1 - row][m];
    return motion->Loaded == 1 ? motion : nullptr;
}

void Pose_With(int row, Motion_Data* grab)
{
    if (Motion_Data* own = Current_Motion(row)) Char_Matrix(own, row, Player[row].Motion_Pos, row);
    if (grab) Char_Matrix(grab, row, Player[row].Motion_Pos, row);
}

// Everything a pose writes for one row.
struct Pose_Copy {
    bool Kept;
    host::mat4 World[100];
    host::mat4 World_Prev[100];
    host::mat4 Palette[Max_Bones];
    host::mat4 Held_Weapon[2];
    host::mat4 Model;
    Swing_Block Swing;
    float Amplitude, Phase;
    int Bone_Update, Swing_Ready;
};
Pose_Copy Logic_Copy[2];

void Keep_Logic_Pose(int row)
{
    Pose_Copy& c = Logic_Copy[row];
    if (c.Kept) return;
    c.Kept = true;
    for (int b = 0; b < 100; ++b) {
        c.World[b] = Bone_World[row][b];
        c.World_Prev[b] = Bone_World_Prev[row][b];
    }
    for (int b = 0; b < Max_Bones; ++b) c.Palette[b] = Bone_Palette[row][b];
    c.Held_Weapon[0] = Held_Weapon_Matrix[row][0];
    c.Held_Weapon[1] = Held_Weapon_Matrix[row][1];
    c.Model = Model_World[row];
    c.Swing = Player[row].Swing_State;
    c.Amplitude = Bounce_Amplitude[row];
    c.Phase = Bounce_Phase[row];
    c.Bone_Update = Player[row].Bone_Update;
    c.Swing_Ready = Player[row].Swing_Ready;
}

void Put_Back_Logic_Pose(int row)
{
    Pose_Copy& c = Logic_Copy[row];
    if (!c.Kept) return;
    c.Kept = false;
    for (int b = 0; b < 100; ++b) {
        Bone_World[row][b] = c.World[b];
        Bone_World_Prev[row][b] = c.World_Prev[b];
    }
    for (int b = 0; b < Max_Bones; ++b) Bone_Palette[row][b] = c.Palette[b];
    Held_Weapon_Matrix[row][0] = c.Held_Weapon[0];
    Held_Weapon_Matrix[row][1] = c.Held_Weapon[1];
    Model_World[row] = c.Model;
    Player[row].Swing_State = c.Swing;
    Bounce_Amplitude[row] = c.Amplitude;
    Bounce_Phase[row] = c.Phase;
    Player[row].Bone_Update = c.Bone_Update;
    Player[row].Swing_Ready = c.Swing_Ready;
}

// The pose the fight goes on with.
void Logic_Pose(int row)
{
    Pose_With(row, Grab_Motion(row, true));
}

// A pass that takes the grab by the character test alone, after the logic pose: where that gives
// another pose, it is drawn from a copy.
void Character_Test_Pose(int row)
{
    Motion_Data* grab = Grab_Motion(row, false);
    if (grab == Grab_Motion(row, true)) return;
    Keep_Logic_Pose(row);
    Pose_With(row, grab);
}

// ---- Device helpers ----

void State(device& d, rs s, std::uint32_t value)
{
    d.set_render_state(s, value);
}

void Blend_Factors(device& d, std::uint32_t source, std::uint32_t destination)
{
    d.set_render_state(rs::src_blend, source);
    d.set_render_state(rs::dest_blend, destination);
}

argb Frame_Colour()
{
    auto channel = [](float c) { return static_cast<unsigned>(static_cast<int>(c)); };
    return make_argb(0xFF, channel(Clear_Color[0]), channel(Clear_Color[1]), channel(Clear_Color[2]));
}

std::uint32_t Frame_Clear_Flags()
{
    if (Low_Spec == 1) return clear_flag::target;
    return clear_flag::target | clear_flag::zbuffer | (Stencil_Flag == 1 ? clear_flag::stencil : 0u);
}

bool Super_Flash_On()
{
    return Player[0].Super_Flash == 1 || Player[1].Super_Flash == 1;
}

// ---- Off-screen passes: each is a scene of its own that gives the back buffer back at its end ----

void Planar_Shadow_Pass(device& d)
{
    d.begin_scene();
    texture* kept = d.render_target();
    d.set_transform(transform_kind::view, Level_View(Camera_Pos.x, Camera_Pos.y, Camera_Pos.z, 780.0f));
    if (texture* target = Shadow_Targets[0].get()) {
        d.set_render_target(target);
        d.clear(clear_flag::target, 0, 1.0f, 0);
        for (int row = 0; row < 2; ++row) {
            Motion_Data* motion = Current_Motion(row);
            if (!motion) continue;
            Keep_Logic_Pose(row);
            Pose_With(row, Grab_Motion(row, false));
            Char_Draw_Plane_Shadow(motion, row, row);
            Put_Back_Logic_Pose(row);
        }
    }
    d.set_render_target(kept);
    d.end_scene();
}

void Stage_Prerender(device& d)
{
    d.begin_scene();
    texture* kept = d.render_target();
    const host::mat4 fixed = host::look_at_rh({0, 780, 3700}, {0, 780, -50}, {0, 1, 0});
    d.set_transform(transform_kind::view, fixed);
    if (texture* target = Screen_Rt_Tex.get()) {
        d.set_render_target(target);
        d.clear(Frame_Clear_Flags(), Frame_Colour(), 1.0f, 0);
    }
    d.set_transform(transform_kind::projection, host::perspective_fov_rh(Wide_Fov, Aspect, Near_Z, Far_Z));
    Draw_Stage(0);
    Stage_Once_Done = 1;
    d.set_render_target(kept);
    d.end_scene();
    d.set_transform(transform_kind::view, fixed);
    d.set_transform(transform_kind::projection, host::perspective_fov_rh(Fov, Aspect, Near_Z, Far_Z));
}

// Halves the planar-shadow picture twice, blurring it on the way.
void Shadow_Reduction(device& d)
{
    host::sprite* sprite = Dx_Device.Sprite.get();
    for (int i = 1; i <= 2; ++i) {
        d.begin_scene();
        texture* kept = d.render_target();
        d.set_transform(transform_kind::view, Main_View());
        if (texture* target = Shadow_Targets[i].get(); target && sprite) {
            d.set_render_target(target);
            d.clear(clear_flag::target, 0, 1.0f, 0);
            State(d, rs::fog_enable, 0);
            State(d, rs::z_enable, 0);
            State(d, rs::cull_mode, cull::none);
            sprite->begin(true);
            State(d, rs::alpha_blend_enable, 1);
            Blend_Factors(d, blend::src_color, blend::dest_color);
            d.set_sampler_state(0, sampler_state::mag_filter, filter::linear);
            d.set_sampler_state(0, sampler_state::min_filter, filter::linear);
            d.set_stage_state(0, stage_state::color_op, top::modulate);
            d.set_stage_state(0, stage_state::color_arg1, ta::texture);
            d.set_stage_state(0, stage_state::color_arg2, ta::diffuse);
            sprite->set_transform(host::scaling(0.5f, 0.5f, 1));
            sprite->draw(Shadow_Targets[i - 1].get(), {0, 0, 512, 512}, {}, {}, 0xFFFFFFFF);
            sprite->end();
            State(d, rs::cull_mode, cull::cw);
            State(d, rs::z_enable, 1);
        }
        d.set_render_target(kept);
        d.end_scene();
    }
}

// ---- Steps of the frame ----

void Backdrop(device& d)
{
    d.set_fvf(Normal_Vertex_Fvf);
    d.set_transform(transform_kind::world,
                    host::scaling(45, 43, 20) * host::rotation_y(0) * host::translation(0, 900, 0));
    Blend_Factors(d, blend::src_alpha, blend::inv_src_alpha);
    State(d, rs::alpha_blend_enable, 0);
    const Mesh_Slot& slot = Mesh_Table[4];
    for (std::uint32_t i = 0; i < slot.Material_Count; ++i) {
        d.set_material(Default_Material);
        d.set_texture(0, Screen_Rt_Tex.get());
        if (slot.Mesh) slot.Mesh->draw_subset(i);
    }
    d.set_texture(0, nullptr);
    State(d, rs::z_enable, 0);
    if (host::sprite* sprite = Dx_Device.Sprite.get(); sprite && Super_Flash_On()) {
        // The sheet's top-left texel, stretched over the whole screen.
        State(d, rs::fog_enable, 0);
        sprite->begin(false);
        State(d, rs::alpha_blend_enable, 0);
        sprite->set_transform(host::scaling(640 * Ui_Scale, 480 * Ui_Scale, 1));
        sprite->draw(Tex_Table[22].get(), {0, 0, 512, 512}, {}, {}, 0xFFFFFFFF);
        sprite->end();
        State(d, rs::fog_enable, 0);
    }
    State(d, rs::z_enable, 1);
}

void Blob_Shadows()
{
    for (int row = 0; row < 2; ++row) {
        const float s = 5.5f * std::fmax(0.0f, 1.0f - Player[row].Pos_Y * 0.0005f);
        const host::mat4& root = Bone_World[row][0];
        Draw_Mesh(0, root.m[3][0], 1.0f, root.m[3][2], s, s, s, 0, 1, 1, 4);
    }
}

// The quarter-size planar-shadow picture stretched over the screen, half-dark.
void Planar_Shadow_Overlay(device& d)
{
    State(d, rs::fog_enable, 0);
    State(d, rs::z_enable, 0);
    State(d, rs::cull_mode, cull::none);
    State(d, rs::alpha_blend_enable, 1);
    Blend_Factors(d, blend::src_alpha, blend::inv_src_alpha);
    if (host::sprite* sprite = Dx_Device.Sprite.get()) {
        sprite->begin(true);
        sprite->set_transform(host::scaling(5 * Ui_Scale, 3.75f * Ui_Scale, 1));
        sprite->draw(Shadow_Targets[2].get(), {0, 0, 512, 512}, {}, {}, 0x7F000000);
        sprite->end();
    }
    Blend_Factors(d, blend::src_alpha, blend::inv_src_alpha);
    State(d, rs::alpha_blend_enable, 0);
    State(d, rs::cull_mode, cull::cw);
    State(d, rs::z_enable, 1);
}

// Markers at the bones instead of the models.
void Bone_Markers(device& d)
{
    for (int row = 0; row < 2; ++row) {
        Logic_Pose(row);
        Character_Test_Pose(row);
        const Motion_Data* motion = Current_Motion(row);
        const int bones = motion ? motion->Bone_Count : 0;
        for (int j = 0; j < bones && j < 100; ++j) {
            const host::mat4& m = Bone_World[row][j];
            Draw_Mesh(29 + row, m.m[3][0], m.m[3][1], m.m[3][2], 25, 25, 25, 90, 0, Tex_Own, 0);
        }
    }
    d.set_texture(0, nullptr);
}

void Characters()
{
    for (int row = 0; row < 2; ++row) {
        Logic_Pose(row);
        if (Shadow_Mode == 2) Character_Test_Pose(row);
        if (Motion_Data* motion = Current_Motion(row)) Char_Draw_DS(motion, row, row);
    }
}

void Stencil_Passes(device& d)
{
    for (int row = 0; row < 2; ++row) {
        Motion_Data* motion = Current_Motion(row);
        if (motion && Model_Table[row] && Model_Table[row]->Shadow_Mesh) Char_Draw_SVol(motion, row, row);
    }
    for (int row = 0; row < 2; ++row)
        if (Motion_Data* motion = Current_Motion(row)) Char_Draw_Normal(motion, row, row);
    if (!Super_Flash_On()) Draw_Stage(2);
    State(d, rs::z_enable, 1);
    State(d, rs::stencil_enable, 0);
    State(d, rs::fog_enable, 0);
    State(d, rs::alpha_blend_enable, 0);
    State(d, rs::cull_mode, cull::cw);
    for (int row = 0; row < 2; ++row)
        if (Motion_Data* motion = Current_Motion(row)) Char_Draw_Edge(motion, row, row);
}

void Additive_Subsets(device& d)
{
    State(d, rs::z_write_enable, 0);
    // Character 30's row already stands in the pose its grab gives: no pass re-poses it differently.
    for (int row = 0; row < 2; ++row) {
        Motion_Data* motion = Current_Motion(row);
        if (motion && Player[row].Char_No == 30) Char_Draw_AS(motion, row, row);
    }
    State(d, rs::z_write_enable, 1);
}

// The effect steps of the frame in their groups. Each draws through the device when there is one and
// ages its effects either way, so the headless fight runs the same groups in the same order.
void Held_And_Shot_Effects()
{
    Draw_Held_Weapons();
    Draw_Shot_Effects();
}

void Trails_And_Landings()
{
    Draw_Weapon_Trails();
    Draw_Landing_Effects();
    Step_Fx_Pulse();
}

// Per row the hit aura and the first effect meshes, then each row's gauge-move flash.
void Depth_Tested_Effects()
{
    for (int row = 0; row < 2; ++row) {
        Draw_Hit_Aura(row);
        Draw_Char_Effects_1(row);
    }
    for (int row = 0; row < 2; ++row) Draw_Gauge_Flash(row);
}

// Without a depth test: the second effect meshes, smoke sprites, flames, per row the third effect meshes
// with the air-dash ring and the hit effects, then the projectiles and the beams.
void Effects_On_Top()
{
    for (int row = 0; row < 2; ++row) Draw_Char_Effects_2(row);
    Draw_Smoke_Sprites();
    Draw_Shot_Flames();
    for (int row = 0; row < 2; ++row) {
        Draw_Char_Effects_3(row);
        Draw_Dash_Ring(row);
        Draw_Hit_Sparks(row);
        Draw_Spark_Particles(row);
        Draw_Hit_Flash(row);
    }
    Draw_Shots();
    Draw_Beams();
}

} // namespace

void Fight_Camera()
{
    const Player_Slot& a = Player[0];
    const Player_Slot& b = Player[1];

    // Centre, held inside the walls by the width the previous frame showed.
    float x = (a.Pos_X + b.Pos_X) * 0.5f;
    const float s = View_Width * 0.43478262f;
    if (x > Wall - s) x = Wall - s;
    if (x < s - Wall) x = s - Wall;
    Camera_Pos.x = x;

    const float high = b.Pos_Y > a.Pos_Y ? b.Pos_Y : a.Pos_Y;
    Camera_Pos.y = high > 800.0f ? static_cast<float>(static_cast<double>(high - 800.0f) * 0.8333333333333334) : 0.0f;

    if (Camera_Jolt == 1)
        Camera_Jolt = 2;
    else if (Camera_Jolt == 2)
        Camera_Jolt = 0;

    const float d = std::fabs(a.Pos_X - b.Pos_X);
    float z = 1600.0f, width = 2500.0f;
    if (d > 1500.0f) {
        z = 1600.0f + (d - 1500.0f);
        width = 2500.0f * (1.0f + (d - 1500.0f) * 0.00044444445f);
    }
    if (z > 2250.0f) z = 2250.0f;
    if (width > 3000.0f) width = 3000.0f;
    Camera_Pos.z = z;
    View_Width = width;
    Camera_Back = -550.0f;

    Ease(Camera_Pos.x, Camera_Eased.x, Camera_Prev.x);
    Ease(Camera_Pos.y, Camera_Eased.y, Camera_Prev.y);
    Camera_Eased.z = Camera_Pos.z;
}

void Fight_View_Projection(host::mat4& view, host::mat4& proj)
{
    view = Main_View();
    proj = host::perspective_fov_rh(Fov, Aspect, Near_Z, Far_Z);
}

int Draw_Battle()
{
    Fight_Camera();
    // The view is built from the eased point alone, so the previous one can be kept before it, with a
    // device or without: a headless camera eases as a drawn one does.
    Camera_Prev = Camera_Eased;
    device* dev = Dx_Device.Device.get();
    if (!dev) {
        // Headless: every drawing step that ages effects or moves counters still runs, in the frame's
        // order; without a device they draw nothing.
        Draw_Smoke_Meshes();
        for (int row = 0; row < 2; ++row) Logic_Pose(row);
        Held_And_Shot_Effects();
        Trails_And_Landings();
        Depth_Tested_Effects();
        Effects_On_Top();
        Draw_Battle_Hud();
        return 1;
    }
    device& d = *dev;

    if (Shadow_Mode == 1) Planar_Shadow_Pass(d);
    if (Stage_Prerender_Due()) Stage_Prerender(d);
    if (Shadow_Mode == 1) Shadow_Reduction(d);

    // 1-3: the view, the clear, the scene.
    const host::mat4 view = Main_View();
    d.set_transform(transform_kind::view, view);
    d.clear(Frame_Clear_Flags(), Frame_Colour(), 1.0f, 0);
    if (Shadow_Mode == 2) d.clear(clear_flag::stencil, 0, 1.0f, 0);
    d.begin_scene();

    // 4: the stage in shadow modes 0 and 1, and in mode 2 while a super flash runs.
    if (Shadow_Mode != 2 || Super_Flash_On()) Draw_Stage(0);
    if (Stage_Once == 1) Backdrop(d);

    State(d, rs::z_enable, 0);
    if (Shadow_Mode == 0) Blob_Shadows();
    State(d, rs::z_enable, 1);
    if (Shadow_Mode == 1) Planar_Shadow_Overlay(d);

    // 10: the smoke meshes between the depth-write switches; then the depth buffer is emptied so that
    // nothing after it hides behind the stage.
    State(d, rs::z_write_enable, 0);
    Draw_Smoke_Meshes();
    State(d, rs::fog_enable, 0);
    if (Low_Spec == 0) d.clear(clear_flag::zbuffer, 0, 1.0f, 0);
    State(d, rs::z_write_enable, 1);

    // 11: the stage in shadow mode 2 without a super flash.
    if (Shadow_Mode == 2) {
        if (!Super_Flash_On()) Draw_Stage(0);
        d.clear(clear_flag::stencil, 0, 1.0f, 0);
    }

    if (Alt_Char_Pass == 1) {
        Bone_Markers(d);
    } else {
        Characters();
    }
    Held_And_Shot_Effects();
    State(d, rs::z_write_enable, 0);
    if (Alt_Char_Pass != 1) {
        if (Shadow_Mode == 2) Stencil_Passes(d);
        Additive_Subsets(d);
    }
    Trails_And_Landings();
    State(d, rs::z_write_enable, 0);
    if (Stage_No == 5) Draw_Mesh_Tint(36, 0, 50, 0, 30, 45, 20, 0, 1, Tex_Own, 0, 0.8f);
    Depth_Tested_Effects();
    State(d, rs::z_write_enable, 1);
    State(d, rs::z_enable, 0);
    Effects_On_Top();

    for (int row = 0; row < 2; ++row) Put_Back_Logic_Pose(row);
    Draw_Battle_Hud();
    return 1;
}
