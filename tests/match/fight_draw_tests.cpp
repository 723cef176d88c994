// The fight frame on the recording device: the camera's numbers, the round intro and the notices that
// the status display moves on, the combo counter's fade and layout, the order of the passes in each
// shadow mode, and that no drawing setting changes the pose the fight goes on with.
#include "fight_fixture.h"

#include "draw/draw_fixtures.h"

#include "content/content.h"
#include "host/gfx/recording.h"
#include "platform/platform.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using namespace host::gfx;

namespace {

// Runs the fight on a device that logs its calls, so a test can set the game's globals, draw some
// frames, and then read back both the globals that the drawing moved and the calls it made. The
// fixtures derived from it add textures, fonts or models; their set-up runs after this one and
// their clean-up before it.
class Fight_Draw : public fight::Fight_Test {
protected:
    // The settings are globals that outlive the test object, so the values a test relies on are
    // set again here. A derived fixture that wants another Shadow_Mode must set it after this has
    // run, because this sets it to 0.
    void SetUp() override
    {
        fight::Fight_Test::SetUp();
        Dx_Device.Device = std::make_unique<recording_device>();
        // A borrowed pointer: Dx_Device.Device owns the recording device, and this one is valid
        // only until that is reset.
        dev = static_cast<recording_device*>(Dx_Device.Device.get());
        Dx_Device.Sprite = std::make_unique<host::sprite>(*dev);
        Ui_Scale = 1.0f;
        Shadow_Mode = 0;
        Stage_Once = 0;
        Stage_Once_Done = 0;
        Low_Spec = 0;
        Stencil_Flag = 1;
        Alt_Char_Pass = 0;
        Rounds = 3;
        Skill_Count = 3;
        Game_Mode = 1;
        Net_Mode = 0;
        Panel_Switch = 0;
        Brightness_Level = 0;
        Stage_No = 0;
        Round_State = 0;
        Ko_Wait = 0;
        Fight_Fade_In = 0;
        Hud_Started = 1;
        Camera_Jolt = 0;
        Camera_Pos = {};
        // The easing tests count from zero: with both points at 0 and a centre of 300, the first
        // step must land on 100.
        Camera_Eased = Camera_Prev = host::vec3{};
        // Draws are recognised by comparing texture pointers, so these slots need real textures of
        // this device.
        Tex_Table[14] = dev->create_texture(512, 512, 1, format::a4r4g4b4);
        Tex_Table[22] = dev->create_texture(512, 512, 1, format::a1r5g5b5);
    }
    // Textures, meshes and the sprite were made on the device, so they go before it does. The
    // modes go back to 0 because they are globals and would otherwise carry over into the next
    // test.
    void TearDown() override
    {
        Tex_Table[1].reset();
        Tex_Table[14].reset();
        Tex_Table[22].reset();
        Screen_Rt_Tex.reset();
        Release_Mesh(&Mesh_Table[0]);
        Release_Mesh(&Mesh_Table[4]);
        Stage_Once = 0;
        for (Texture_Slot& t : Shadow_Targets) t.reset();
        Dx_Device.Sprite.reset();
        Dx_Device.Device.reset();
        Shadow_Mode = 0;
        Alt_Char_Pass = 0;
        fight::Fight_Test::TearDown();
    }

    // Draws (sprite or mesh) made with the texture bound in stage 0.
    int Draws_With(const texture* t) const
    {
        int n = 0;
        // Counts draw calls, not quads: several quads batched on one texture are one draw. The
        // state pointer is tested before it is read.
        for (const record& r : dev->log())
            if ((r.kind == call::draw_primitive_up || r.kind == call::draw_indexed_primitive) && r.state &&
                r.state->textures[0] == t)
                ++n;
        return n;
    }

    recording_device* dev = nullptr;
};

// ---- Camera ----

struct Camera_Case {
    // The player positions that go in; the line below holds the camera values that must come out.
    float x0, x1, y0, y1;
    float distance, width, height;
};

// Up to 1500 apart the camera stays at 1600 with a width of 2500. Beyond that the distance is the
// gap plus 100, up to 2250, and the width grows by 10/9 of the excess, up to 3000. A gap of 1700
// gives 1800 and 2500 + 200 x 10/9 = 2722.22. The last two cases swap the heights, so the higher
// player must count whichever row it is in.
TEST_F(Fight_Draw, the_camera_takes_its_distance_width_and_height_from_the_players)
{
    const Camera_Case cases[] = {
        {-750, 750, 0, 0, 1600, 2500, 0},            // 1500 apart: still the near camera
        {-850, 850, 0, 0, 1800, 2722.2222f, 0},      // 1700 apart
        {-975, 975, 0, 0, 2050, 3000, 0},            // 1950: the width reaches its cap exactly
        {-1075, 1075, 0, 0, 2250, 3000, 0},          // 2150: the distance reaches its cap
        {-2000, 2000, 0, 0, 2250, 3000, 0},
        {-100, 100, 800, 800, 1600, 2500, 0},        // at 800 the camera does not rise yet
        {-100, 100, 0, 1400, 1600, 2500, 500},
        {-100, 100, 1400, 0, 1600, 2500, 500},
    };
    for (const Camera_Case& c : cases) {
        Player[0].Pos_X = c.x0;
        Player[1].Pos_X = c.x1;
        Player[0].Pos_Y = c.y0;
        Player[1].Pos_Y = c.y1;
        // The width is carried from call to call, so each case starts from the near width and not
        // from what the case before it left.
        View_Width = 2500;
        Fight_Camera();
        SCOPED_TRACE(std::to_string(c.x1 - c.x0));
        EXPECT_FLOAT_EQ(Camera_Pos.z, c.distance);
        EXPECT_NEAR(View_Width, c.width, 0.01f);
        // The tolerance above would let a width slightly over 3000 pass; the cap itself must hold
        // exactly.
        EXPECT_LE(View_Width, 3000.0f);
        EXPECT_FLOAT_EQ(Camera_Pos.y, c.height);
        // The distance is not eased: in the first case it goes from 0 to 1600 in a single call.
        EXPECT_FLOAT_EQ(Camera_Eased.z, c.distance);
        EXPECT_EQ(Camera_Back, -550.0f);
    }
}

// The wall limit is 4000 minus 0.43478262 of View_Width, and it is taken before the same call
// updates that width. At 2500 the limit is 2913.04, at 3000 it is 2695.65.
TEST_F(Fight_Draw, the_centre_stops_at_the_walls_by_the_width_of_the_previous_frame)
{
    // Both at 3500: the near width holds the centre at 4000 - 2500 x 0.43478262.
    Player[0].Pos_X = Player[1].Pos_X = 3500;
    Fight_Camera();
    EXPECT_NEAR(Camera_Pos.x, 2913.0435f, 0.001f);
    Player[0].Pos_X = Player[1].Pos_X = -3500;
    Fight_Camera();
    EXPECT_NEAR(Camera_Pos.x, -2913.0435f, 0.001f);

    // Moving apart near a wall: the limit tightens one frame after the width grows.
    Player[0].Pos_X = 3000;
    // The centre is now 4000 and the gap 2000, so the first call still clamps with 2500 while it
    // sets the width to 3000; only the second call clamps with 3000.
    Player[1].Pos_X = 5000;
    View_Width = 2500;
    Fight_Camera();
    EXPECT_NEAR(Camera_Pos.x, 2913.0435f, 0.001f);
    EXPECT_EQ(View_Width, 3000.0f);
    Fight_Camera();
    EXPECT_NEAR(Camera_Pos.x, 2695.6522f, 0.001f);
}

// Each frame adds a third of the remaining gap: 0 to 100, then 200/3 more to 166.67, then 133.33/3
// more to 211.11. Draw_Battle must also leave Camera_Prev equal to Camera_Eased, since the next
// step is measured from it.
TEST_F(Fight_Draw, the_eased_point_covers_a_third_of_the_way_each_frame_and_never_passes_the_target)
{
    Player[0].Pos_X = 200;
    Player[1].Pos_X = 400; // centre 300
    const float expected[] = {100.0f, 166.66667f, 211.11111f};
    for (float e : expected) {
        Draw_Battle();
        EXPECT_NEAR(Camera_Eased.x, e, 0.001f);
        EXPECT_EQ(Camera_Prev.x, Camera_Eased.x);
    }
    for (int frame = 0; frame < 100; ++frame) {
        Draw_Battle();
        ASSERT_LE(Camera_Eased.x, 300.0f);
    }
    EXPECT_NEAR(Camera_Eased.x, 300.0f, 0.001f);

    // A step that would pass the target stops on it.
    Camera_Prev.x = -10;
    // The step comes from Camera_Prev: (3 + 10) / 3 = 4.33 would carry the point from 0 past 3, so
    // it is held at 3. Measured from Camera_Eased the step would be only 1 and the limit would not
    // be tried.
    Camera_Eased.x = 0;
    Player[0].Pos_X = Player[1].Pos_X = 3;
    Fight_Camera();
    EXPECT_EQ(Camera_Eased.x, 3.0f);
    // Downwards too.
    Camera_Prev.x = 10;
    Camera_Eased.x = 0;
    Player[0].Pos_X = Player[1].Pos_X = -3;
    Fight_Camera();
    EXPECT_EQ(Camera_Eased.x, -3.0f);
}

TEST_F(Fight_Draw, a_jolt_lifts_the_view_by_100_for_one_frame_then_shows_2_for_one_more)
{
    Camera_Eased.x = Camera_Prev.x = 0;
    auto eye_y = [this] {
        // Matrices here keep the translation in row 3, so the inverse of the view holds the eye's
        // position there and m[3][1] is its height. A view that cannot be inverted gives -1, which
        // fails the comparisons.
        const auto inverse = host::inverse(dev->get_transform(transform_kind::view));
        return inverse ? inverse->m[3][1] : -1.0f;
    };
    Draw_Battle();
    const float level = eye_y();
    EXPECT_NEAR(level, 760.0f, 0.01f);

    Camera_Jolt = 1;
    Draw_Battle();
    EXPECT_EQ(Camera_Jolt, 2);
    EXPECT_NEAR(eye_y(), level + 100, 0.01f);
    host::mat4 view, proj;
    // Camera_Jolt is already 2 here, and that value must still give the lifted view, so that
    // whoever asks for the matrices after the frame gets the ones it was drawn with, bit for bit.
    Fight_View_Projection(view, proj);
    EXPECT_EQ(std::memcmp(&view, &dev->get_transform(transform_kind::view), sizeof view), 0);

    Draw_Battle();
    EXPECT_EQ(Camera_Jolt, 0);
    EXPECT_NEAR(eye_y(), level, 0.01f);
}

TEST_F(Fight_Draw, the_view_looks_level_along_minus_z_from_the_eased_point)
{
    Camera_Eased.x = 120;
    Camera_Eased.y = 30;
    Camera_Eased.z = 1800;
    host::mat4 view, proj;
    Fight_View_Projection(view, proj);
    // The eye stands 550 behind the eased point, 1800 + 550 = 2350, and 760 above it, 30 + 760 =
    // 790. The target has the same height and a smaller z, which makes the view level.
    const host::mat4 expected = host::look_at_rh({120, 790, 2350}, {120, 790, 2300}, {0, 1, 0});
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(view.m[r][c], expected.m[r][c], 1e-4f);
    const host::mat4 p = host::perspective_fov_rh(0.78539819f, 1.3333334f, 1, 20000);
    EXPECT_EQ(std::memcmp(&proj, &p, sizeof p), 0);
}

// ---- Scene steps ----

TEST_F(Fight_Draw, the_stage_picture_is_rendered_once_per_fight_and_shown_behind_the_scene)
{
    Stage_Once = 1;
    Screen_Rt_Tex = dev->create_texture(256, 256, 1, format::a1r5g5b5, usage::render_target);
    // Two subsets make one drawing of the backdrop count as two draws below.
    draw_fixture::Install_Mesh_Slot(4, 2, *dev);
    Draw_Battle();
    EXPECT_EQ(Stage_Once_Done, 1);
    EXPECT_EQ(dev->count(call::render_target), 2u); // into the picture and back
    EXPECT_EQ(Draws_With(Screen_Rt_Tex.get()), 2);  // the backdrop's two subsets
    // After the picture has been rendered, the device must be left with the projection of the
    // ordinary scene.
    const host::mat4 normal = host::perspective_fov_rh(0.78539819f, 1.3333334f, 1, 20000);
    EXPECT_EQ(std::memcmp(&dev->get_transform(transform_kind::projection), &normal, sizeof normal), 0);

    // From here the log holds the second frame alone: the picture is shown again, but no target is
    // switched.
    dev->clear_log();
    Draw_Battle();
    EXPECT_EQ(dev->count(call::render_target), 0u);
    EXPECT_EQ(Draws_With(Screen_Rt_Tex.get()), 2);
    EXPECT_EQ(Draws_With(Tex_Table[22].get()), 0);

    // A super flash covers the backdrop with the sheet's top-left texel.
    Player[1].Super_Flash = 1;
    dev->clear_log();
    Draw_Battle();
    EXPECT_EQ(Draws_With(Tex_Table[22].get()), 1);

}

// Row 0 is halfway up and gets a scale of 2.75. Row 1 is above 2000, where the scale must stop at
// 0 and not turn negative; its shadow is still submitted, so two draws are expected.
TEST_F(Fight_Draw, blob_shadows_shrink_with_height_and_vanish_at_2000)
{
    Tex_Table[1] = dev->create_texture(64, 64, 1, format::a1r5g5b5);
    draw_fixture::Install_Mesh_Slot(0, 1, *dev);
    Player[0].Pos_Y = 1000;
    Player[1].Pos_Y = 2400;
    // The blob takes its x and z from this bone and not from Pos_X, and its y is a fixed 1
    // whatever the bone's height.
    Bone_World[0][0] = host::translation(-320, 1000, 15);
    Draw_Battle();
    // These point into the device's log, so the log must not be cleared while they are in use.
    std::vector<const host::mat4*> worlds;
    for (const record* r : dev->find(call::draw_indexed_primitive))
        if (r->state->textures[0] == Tex_Table[1].get()) worlds.push_back(&r->state->transforms[0]);
    ASSERT_EQ(worlds.size(), 2u);
    EXPECT_FLOAT_EQ(worlds[0]->m[0][0], 2.75f);
    EXPECT_FLOAT_EQ(worlds[0]->m[3][0], -320.0f); // under the root bone, on the floor
    EXPECT_FLOAT_EQ(worlds[0]->m[3][1], 1.0f);
    EXPECT_FLOAT_EQ(worlds[0]->m[3][2], 15.0f);
    EXPECT_FLOAT_EQ(worlds[1]->m[0][0], 0.0f);
}

// ---- Round intro ----

// One fight frame as far as the intro goes: the fight update's knock-out wait, then the drawing.
void Intro_Frame()
{
    // Stands in for the fight update, which lowers the wait before the frame is drawn. Leaving it
    // out would lengthen the holds and shift the frames expected below.
    if (Ko_Wait > 0) --Ko_Wait;
    Draw_Battle();
}

void Start_Round()
{
    // The intro runs through -1, -2, -3 and -4 to 0, where the fight is under way. The first
    // banner starts large and fully transparent.
    Round_State = -1;
    Banner_Scale = 4.0f;
    Banner_Alpha = 0;
    Ko_Wait = Ms_To_Frame(2000);
    Round_Count = 1;
}

// Returns each change of Round_State as the frame it happened on, counted from 1, and the new
// value. The limit of 300 frames ends the loop if the intro never reaches 0; the list then lacks
// its last entry and the comparison fails.
std::vector<std::pair<int, int>> Intro_Changes()
{
    std::vector<std::pair<int, int>> changes;
    for (int frame = 1; frame <= 300 && Round_State != 0; ++frame) {
        const int before = Round_State;
        Intro_Frame();
        if (Round_State != before) changes.emplace_back(frame, Round_State);
    }
    return changes;
}

TEST_F(Fight_Draw, the_intro_moves_the_round_state_on_the_frames_the_wait_steps_give)
{
    // The fight update and the display both lower Ko_Wait during the holds.
    Start_Round();
    // Each of the two banners takes 19 frames to come in and 46 to hold: 19, 19 + 46 = 65, 65 + 19
    // = 84, 84 + 46 = 130.
    const std::vector<std::pair<int, int>> expected = {{19, -2}, {65, -3}, {84, -4}, {130, 0}};
    EXPECT_EQ(Intro_Changes(), expected);
}

// The round state belongs to the fight, so it must change on the same frames whether or not
// anything can be drawn. The expected list is the one of the test above.
TEST_F(Fight_Draw, the_headless_fight_runs_the_same_intro_without_a_device)
{
    Tex_Table[14].reset();
    Tex_Table[22].reset();
    Dx_Device.Sprite.reset();
    // The device goes last, after everything made on it. From here dev points at a destroyed
    // object and must not be used.
    Dx_Device.Device.reset();
    Start_Round();
    const std::vector<std::pair<int, int>> expected = {{19, -2}, {65, -3}, {84, -4}, {130, 0}};
    EXPECT_EQ(Intro_Changes(), expected);
}

TEST_F(Fight_Draw, the_second_banner_starts_at_alpha_0_and_the_last_intro_frame_draws_no_banner)
{
    Start_Round();
    // Runs frames 1 to 64, so that the next one is the frame 65 on which the state changes and the
    // log holds that frame only.
    for (int frame = 1; frame < 65; ++frame) Intro_Frame();
    dev->clear_log();
    Intro_Frame(); // -2 turns to -3
    EXPECT_EQ(Round_State, -3);
    EXPECT_EQ(Banner_Alpha, 0.0f);
    EXPECT_EQ(Banner_Scale, 4.0f);
    EXPECT_EQ(Draws_With(Tex_Table[14].get()), 1); // the second banner; no numeral
    // Frames 66 to 129; the next is 130, which ends the intro and must draw nothing from the
    // banner sheet.
    for (int frame = 66; frame < 130; ++frame) Intro_Frame();
    EXPECT_EQ(Round_State, -4);
    dev->clear_log();
    Intro_Frame();
    EXPECT_EQ(Round_State, 0);
    EXPECT_EQ(Draws_With(Tex_Table[14].get()), 0);
}

TEST_F(Fight_Draw, the_first_banner_shows_the_round_numeral_beside_it)
{
    Start_Round();
    Intro_Frame();
    // Banner and numeral share the sheet: one sprite draw of two quads.
    const std::vector<const record*> sprites = dev->find(call::draw_primitive_up);
    // A quad is two triangles, so half the primitive count of each draw gives its quads. Counting
    // draws would not tell the banner alone from the banner with its numeral.
    int quads = 0;
    for (const record* r : sprites)
        if (r->state->textures[0] == Tex_Table[14].get()) quads += int(r->value(1)) / 2;
    EXPECT_EQ(quads, 2);
    EXPECT_EQ(Banner_Alpha, 5.0f);
}

// ---- Notices and blinking elements ----

TEST_F(Fight_Draw, a_notice_timer_of_n_counts_down_over_n_frames_and_stops_at_0)
{
    // Pointers to members let one loop put the same check to four separate timers.
    int Player_Slot::*const timers[] = {&Player_Slot::Pos_Counter_Notice, &Player_Slot::Neg_Counter_Notice,
                                        &Player_Slot::Penalty_Notice, &Player_Slot::Throw_Notice};
    for (int Player_Slot::*timer : timers) {
        // The rows get different values, 25 and 26, so a timer lowered for the wrong row shows up.
        // On frame 26 row 0 is already at 0 and must stay there.
        for (int row = 0; row < 2; ++row) Player[row].*timer = 25 + row;
        Player[0].Time_Stop = 40;
        for (int frame = 1; frame <= 26; ++frame) {
            Draw_Battle_Hud();
            ASSERT_EQ(Player[0].*timer, std::max(25 - frame, 0));
            ASSERT_EQ(Player[1].*timer, std::max(26 - frame, 0));
        }
        EXPECT_EQ(Player[0].Time_Stop, 40); // shown, not counted here
    }
}

// The pulse counts 1 to 80 and goes back to 0 on the 81st display; that same step flips the sign
// of the marker, which therefore holds each phase for 81 frames.
TEST_F(Fight_Draw, the_stocks_pulse_over_81_frames_and_the_marker_alternates)
{
    Stock_Pulse = 0;
    Marker_Blink = 1;
    for (int frame = 1; frame <= 80; ++frame) Draw_Battle_Hud();
    EXPECT_EQ(Stock_Pulse, 80);
    EXPECT_EQ(Marker_Blink, 1);
    Draw_Battle_Hud();
    EXPECT_EQ(Stock_Pulse, 0);
    EXPECT_EQ(Marker_Blink, -1);
}

TEST_F(Fight_Draw, the_fade_in_lasts_20_frames_and_the_first_display_flashes_once)
{
    Fight_Fade_In = 1.0f;
    Clear_Hud_Start();
    EXPECT_EQ(Hud_Started, 0);
    int frames = 0;
    // The limit of 100 keeps a fade that never ends from hanging the test. The first display sets
    // Hud_Started, and the later ones must leave it set.
    while (Fight_Fade_In > 0 && frames < 100) {
        Draw_Battle_Hud();
        ++frames;
        EXPECT_EQ(Hud_Started, 1);
    }
    // The fade has to land on exactly 0: a small remainder left by the float steps would cost a
    // 21st frame.
    EXPECT_EQ(frames, 20);
    EXPECT_EQ(Fight_Fade_In, 0.0f);
}

// Draw_Battle opens the scene, and the status display at its end closes the sprite batch, ends the
// scene and presents. A second present would show the frame twice.
TEST_F(Fight_Draw, the_display_ends_the_scene_and_presents_once_per_frame)
{
    Draw_Battle();
    EXPECT_EQ(dev->count(call::begin_scene), 1u);
    EXPECT_EQ(dev->count(call::end_scene), 1u);
    EXPECT_EQ(dev->count(call::present), 1u);
    EXPECT_FALSE(Dx_Device.Sprite->in_batch());
}

// ---- Combo counter ----

TEST_F(Fight_Draw, the_combo_counter_fades_in_holds_and_fades_out)
{
    Player_Slot& p = Player[0];
    p.Combo_Shown = 5;
    p.Combo_Show_State = 1;
    p.Combo_Show_Alpha = 0;
    p.Combo_Damage_Shown = 40;
    host::sprite& s = *Dx_Device.Sprite;
    // Draw_Combo draws into a batch its caller has opened, and must leave it open, as checked at
    // the end.
    s.begin(true);
    // The alpha rises by 8 a frame: 31 x 8 = 248. The 32nd step would give 256, so it is held at
    // 255 and the hold of 62 frames starts.
    for (int i = 1; i <= 31; ++i) Draw_Combo(0);
    EXPECT_EQ(p.Combo_Show_State, 1);
    EXPECT_EQ(p.Combo_Show_Alpha, 248);
    Draw_Combo(0);
    EXPECT_EQ(p.Combo_Show_State, 2);
    EXPECT_EQ(p.Combo_Show_Alpha, 255);
    EXPECT_EQ(p.Combo_Show_Hold, 62);
    // The hold lasts 62 calls: 61 leave the state at 2 and the next one moves it to 3.
    for (int i = 1; i <= 61; ++i) Draw_Combo(0);
    EXPECT_EQ(p.Combo_Show_State, 2);
    Draw_Combo(0);
    EXPECT_EQ(p.Combo_Show_State, 3);
    // Going down by 8 from 255 leaves 255 - 248 = 7 after 31 calls. The 32nd gives -1, which is
    // kept as it is and ends the show, clearing the hits and the damage.
    for (int i = 1; i <= 31; ++i) Draw_Combo(0);
    EXPECT_EQ(p.Combo_Show_State, 3);
    EXPECT_EQ(p.Combo_Show_Alpha, 7);
    Draw_Combo(0);
    EXPECT_EQ(p.Combo_Show_State, 0);
    EXPECT_EQ(p.Combo_Show_Alpha, -1);
    EXPECT_EQ(p.Combo_Shown, 0);
    EXPECT_EQ(p.Combo_Damage_Shown, 0.0f);
    EXPECT_TRUE(s.in_batch());
    s.end();
}

// With one hit the display does not even advance the fade, so a second hit starts it from 0 and
// the first step shows 8.
TEST_F(Fight_Draw, a_single_hit_shows_no_counter)
{
    Player[0].Combo_Shown = 1;
    Player[0].Combo_Show_State = 1;
    Draw_Battle_Hud();
    EXPECT_EQ(Player[0].Combo_Show_Alpha, 0);
    Player[0].Combo_Shown = 2;
    Draw_Battle_Hud();
    EXPECT_EQ(Player[0].Combo_Show_Alpha, 8);
}

// Top-left corners of the quads of the sprite draws made with `t`.
std::vector<std::pair<float, float>> Corners(const recording_device& dev, const texture* t)
{
    std::vector<std::pair<float, float>> out;
    for (const record* r : dev.find(call::draw_primitive_up)) {
        if (r->state->textures[0] != t) continue;
        // A vertex is 28 bytes and a quad six vertices, 168 bytes. The first vertex is the
        // top-left corner, and x and y are its first two floats.
        constexpr std::size_t Stride = 28, Quad = 6 * Stride;
        for (std::size_t q = 0; q + Quad <= r->data.size(); q += Quad) {
            float xy[2];
            std::memcpy(xy, r->data.data() + q, sizeof xy);
            out.emplace_back(xy[0], xy[1]);
        }
    }
    return out;
}

struct Combo_Case {
    int row, hits;
    std::vector<float> xs; // layout x of the digits from the units up, then the label
};

// A digit is 32 wide. In row 0 the tens keep x 7 and push the units to 39 and the label from 42 to
// 74. In row 1 the units stay at 709 and the label at 745, while the tens go left to 677. Layout
// values are multiplied by 0.75 on the screen.
TEST_F(Fight_Draw, the_combo_digits_grow_right_for_row_0_and_left_for_row_1)
{
    const Combo_Case cases[] = {
        {0, 9, {7, 42}},
        {0, 10, {39, 7, 74}},
        {1, 9, {709, 745}},
        {1, 10, {709, 677, 745}},
    };
    for (const Combo_Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + ": " + std::to_string(c.hits));
        dev->clear_log();
        Player[c.row].Combo_Shown = c.hits;
        // State 2 with some hold left keeps the counter at full alpha for this draw. It is set for
        // each case because every draw uses up some of the hold.
        Player[c.row].Combo_Show_State = 2;
        Player[c.row].Combo_Show_Hold = 10;
        Player[c.row].Combo_Show_Alpha = 255;
        Dx_Device.Sprite->begin(true);
        Draw_Combo(c.row);
        Dx_Device.Sprite->end();
        const auto corners = Corners(*dev, Tex_Table[22].get());
        ASSERT_EQ(corners.size(), c.xs.size());
        for (std::size_t i = 0; i < corners.size(); ++i) {
            EXPECT_NEAR(corners[i].first, 0.75f * c.xs[i], 1e-3f);
            // The last corner is the label, which sits at 68, above the digits at 85.
            EXPECT_NEAR(corners[i].second, 0.75f * (i + 1 < corners.size() ? 85.0f : 68.0f), 1e-3f);
        }
    }
}

// ---- Status display layout ----

// One sprite quad as drawn: corners on the screen, texture coordinates and colour.
struct Quad {
    // The first and the sixth vertex, which lie at opposite corners. A turned or mirrored quad can
    // have x0 greater than x1 or y0 greater than y1, hence the min and max in the tests.
    float x0, y0, x1, y1;
    float u0, v0;
    argb colour;
    // Used only to tell which sheet the quad came from.
    const texture* tex;
};

std::vector<Quad> Quads(const recording_device& dev)
{
    std::vector<Quad> out;
    constexpr std::size_t Stride = 28, Quad_Bytes = 6 * Stride;
    for (const record* r : dev.find(call::draw_primitive_up)) {
        for (std::size_t q = 0; q + Quad_Bytes <= r->data.size(); q += Quad_Bytes) {
            // Seven floats cover a vertex: four of position, the colour, then u and v at indexes 5
            // and 6. Index 4 holds the colour's bits and means nothing as a float, so the colour
            // is copied separately from byte 16.
            float a[7], b[7];
            std::memcpy(a, r->data.data() + q, sizeof a);
            std::memcpy(b, r->data.data() + q + 5 * Stride, sizeof b);
            argb colour;
            std::memcpy(&colour, r->data.data() + q + 16, sizeof colour);
            out.push_back({a[0], a[1], b[0], b[1], a[5], a[6], colour, r->state->textures[0]});
        }
    }
    return out;
}

// Adds the sheets that the bars, marks and move lists are drawn from, and turns each display into
// a list of quads that can be picked by sheet and position.
class Hud_Layout : public Fight_Draw {
protected:
    void SetUp() override
    {
        Fight_Draw::SetUp();
        Tex_Table[2] = dev->create_texture(512, 512, 1, format::a1r5g5b5);
        Skill_Tex_Table[13] = dev->create_texture(512, 512, 1, format::a1r5g5b5);
        Tex_Table[79] = dev->create_texture(512, 512, 1, format::a1r5g5b5);
    }
    void TearDown() override
    {
        Tex_Table[2].reset();
        Skill_Tex_Table[13].reset();
        Tex_Table[79].reset();
        Fight_Draw::TearDown();
    }
    // Draws one status display and returns its quads in drawing order. Each call also moves the
    // timers, fades and blinking on by a frame, so calling it twice is not the same as reading one
    // frame twice.
    std::vector<Quad> Frame()
    {
        dev->clear_log();
        Draw_Battle_Hud();
        return Quads(*dev);
    }
    // The quads of the atlas in a band of rows.
    static std::vector<Quad> Band(const std::vector<Quad>& quads, const texture* t, float top, float bottom)
    {
        // The band compares the upper and lower edges after sorting them, so a quad turned upside
        // down is still found, and allows 0.01 for rounding.
        std::vector<Quad> out;
        for (const Quad& q : quads)
            if (q.tex == t && std::min(q.y0, q.y1) >= top - 0.01f && std::max(q.y0, q.y1) <= bottom + 0.01f)
                out.push_back(q);
        return out;
    }
};

// The order of the quads is row 0's bar, row 1's bar, then the two trails. A full bar is 289 long
// and drawn at 10/11 of that, 262.7: from 31.3 to 294.0 on the left and from 346.0 to 608.7 on the
// right.
TEST_F(Hud_Layout, full_life_bars_span_their_frames_and_turn_pale_below_72)
{
    std::vector<Quad> bars = Band(Frame(), Tex_Table[2].get(), 20, 40);
    ASSERT_EQ(bars.size(), 4u); // two bars and two trailing pieces of no length
    EXPECT_NEAR(std::min(bars[0].x0, bars[0].x1), 31.3f, 0.05f);
    EXPECT_NEAR(std::max(bars[0].x0, bars[0].x1), 294.0f, 0.05f);
    EXPECT_NEAR(std::min(bars[1].x0, bars[1].x1), 346.0f, 0.05f);
    EXPECT_NEAR(std::max(bars[1].x0, bars[1].x1), 608.7f, 0.05f);
    EXPECT_EQ(bars[0].colour, 0xAFFFFFFFu);

    const struct {
        float life;
        argb colour;
    } cases[] = {{71, 0xAF2FFFFF}, {72, 0xAFFFFFFF}};
    for (const auto& c : cases) {
        // Row 0's life is Bar_Start + Bar_End - 34, solved here for Bar_End. At exactly 72 the bar
        // is still white; at 71 its red drops to 2F.
        Player[0].Bar_End = c.life + 34 - Player[0].Bar_Start;
        bars = Band(Frame(), Tex_Table[2].get(), 20, 40);
        ASSERT_GE(bars.size(), 1u);
        EXPECT_EQ(bars[0].colour, c.colour) << c.life;
    }
}

TEST_F(Hud_Layout, the_trailing_damage_shows_only_while_fighting)
{
    Player[1].Bar_End = Player[1].Bar_Target = 549; // 100 lost, the trail still at 649
    std::vector<Quad> bars = Band(Frame(), Tex_Table[2].get(), 20, 40);
    ASSERT_EQ(bars.size(), 4u);
    EXPECT_EQ(bars[3].colour, 0x8FCF0000u);
    // The trail begins where the remaining life ends: 289 - 100 = 189, at 10/11 scale 171.8 right
    // of 346. Its length is the 100 lost, drawn as 90.9.
    EXPECT_NEAR(std::min(bars[3].x0, bars[3].x1), 346 + 189 * 10.0f / 11, 0.05f);
    EXPECT_NEAR(std::fabs(bars[3].x1 - bars[3].x0), 100 * 10.0f / 11, 0.05f);
    Round_State = 1;
    bars = Band(Frame(), Tex_Table[2].get(), 20, 40);
    EXPECT_EQ(bars.size(), 2u);
}

// The bar is 2.32 long per point: 99.99 gives 231.977, red and without the label, so nearly full
// must not pass for full. An empty gauge still draws its piece, with length 0.
TEST_F(Hud_Layout, the_gauge_is_white_with_its_label_only_when_exactly_full)
{
    const struct {
        float gauge;
        argb colour;
        std::size_t pieces;
        float length;
    } cases[] = {{100.0f, 0xAFFFFFFF, 2, 232}, {99.99f, 0xAFFF0000, 1, 231.97681f}, {0, 0xAFFF0000, 1, 0}};
    for (const auto& c : cases) {
        Player[0].Gauge = c.gauge;
        std::vector<Quad> row_0;
        // Both gauges lie in this band; the left half of the screen is row 0's.
        for (const Quad& q : Band(Frame(), Tex_Table[2].get(), 459, 469))
            if (std::max(q.x0, q.x1) < 320) row_0.push_back(q);
        ASSERT_EQ(row_0.size(), c.pieces) << c.gauge;
        EXPECT_EQ(row_0[0].colour, c.colour) << c.gauge;
        EXPECT_NEAR(row_0[0].x0, 14, 0.01f);
        EXPECT_NEAR(row_0[0].x1 - row_0[0].x0, c.length, 0.01f) << c.gauge;
    }
}

// The marks are the wins needed out of Rounds, (Rounds + 1) / 2: 1, 2 and 3 for 1, 3 and 5 rounds.
// An empty mark is told by its height of 18, and both sides are counted together.
TEST_F(Hud_Layout, each_side_shows_one_empty_mark_per_round_needed)
{
    for (const auto& [rounds, marks] : {std::pair{1, 1u}, std::pair{3, 2u}, std::pair{5, 3u}}) {
        Rounds = rounds;
        std::size_t empty = 0;
        for (const Quad& q : Band(Frame(), Tex_Table[2].get(), 38, 56))
            if (std::fabs(q.y1 - q.y0 - 18) < 0.01f) ++empty;
        EXPECT_EQ(empty, 2 * marks) << rounds;
    }
}

TEST_F(Hud_Layout, the_training_arrows_leave_gaps_for_no_direction)
{
    Game_Mode = 2;
    // Nine of the fifteen entries are directions; 0 and 5 draw nothing but still take up their
    // place.
    const int dirs[15] = {2, 0, 5, 8, 1, 2, 3, 4, 6, 7, 9, 0, 0, 0, 5};
    std::copy(std::begin(dirs), std::end(dirs), std::begin(Train_Dirs));
    std::vector<Quad> arrows;
    for (const Quad& q : Frame())
        if (q.tex == Tex_Table[22].get()) arrows.push_back(q);
    ASSERT_EQ(arrows.size(), 9u);
    // Direction 2 is the image as it is, centred at (20, 420).
    EXPECT_NEAR(arrows[0].x0, 10, 1e-3f);
    EXPECT_NEAR(arrows[0].y0, 404.5f, 1e-3f);
    // Direction 8 (the fourth place) is turned half a turn: its first corner lies at the bottom right.
    EXPECT_NEAR(arrows[1].x0, 20 + 35 * 3 + 10, 0.05f);
    EXPECT_NEAR(arrows[1].y0, 435.5f, 0.05f);
}

// Two characters share a sheet: 27 = 2 x 13 + 1 takes sheet 13 and its lower half, so v starts at
// 0.5. With Form set, row 1 takes its list from texture 79 and starts at the top of it. Row 1's
// panel fills the lower half of the screen.
TEST_F(Hud_Layout, the_move_list_panel_shows_each_rows_half_of_its_sheet)
{
    Panel_Switch = 1;
    Player[0].Char_No = 27;
    Player[1].Char_No = 27;
    Player[1].Form = 1;
    std::vector<Quad> lists;
    for (const Quad& q : Frame())
        if (q.tex == Skill_Tex_Table[13].get() || q.tex == Tex_Table[79].get()) lists.push_back(q);
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0].tex, Skill_Tex_Table[13].get()); // odd character: the lower half
    EXPECT_NEAR(lists[0].v0, 0.5f, 1e-6f);
    EXPECT_NEAR(lists[0].y0, 0, 1e-3f);
    EXPECT_EQ(lists[1].tex, Tex_Table[79].get());
    EXPECT_NEAR(lists[1].v0, 0, 1e-6f);
    EXPECT_NEAR(lists[1].y0, 240, 1e-3f);
    EXPECT_NEAR(lists[1].x1, 640, 1e-3f);
}

TEST_F(Hud_Layout, brightness_10_either_way_covers_the_screen_at_full_alpha)
{
    for (int level : {10, -10}) {
        Brightness_Level = level;
        // Without this flag a missing cover would pass, since the checks inside the loop would
        // never run.
        bool found = false;
        for (const Quad& q : Frame())
            if (q.tex == Tex_Table[22].get() && std::fabs(q.x1 - 640) < 0.01f && std::fabs(q.y1 - 480) < 0.01f) {
                found = true;
                EXPECT_EQ(q.colour >> 24, 0xFFu);
                // Brighter and darker use the same full-screen quad and differ only in the texel
                // they take from the sheet, column 318 or 305 of 512.
                EXPECT_NEAR(q.u0, (level > 0 ? 318.0f : 305.0f) / 512, 1e-6f);
            }
        EXPECT_TRUE(found) << level;
    }
}

// ---- Texts of the status display ----

class Hud_Text : public Hud_Layout {
protected:
    void SetUp() override
    {
        Hud_Layout::SetUp();
        // These two sizes must exist before the display is drawn, or the tests would find no
        // glyphs to look at.
        for (int size : {12, 14}) Create_Font(size);
        ASSERT_TRUE(Font_Table[12] && Font_Table[14]);
    }
    void TearDown() override
    {
        Release_Fonts();
        Hud_Layout::TearDown();
    }
    // Text is recognised by elimination: a quad on a texture that is none of the known sheets. A
    // new sheet used by the display has to be added here, or its quads will count as glyphs.
    bool Is_Text(const Quad& q) const
    {
        return q.tex && q.tex != Tex_Table[2].get() && q.tex != Tex_Table[14].get() && q.tex != Tex_Table[22].get() &&
               q.tex != Tex_Table[79].get() && q.tex != Skill_Tex_Table[13].get();
    }
    // Glyphs drawn with their top within [top, top + 14) and their left within [left, right).
    std::vector<Quad> Glyphs(const std::vector<Quad>& quads, float left, float right, float top) const
    {
        // A glyph may start up to one pixel above the given line, which leaves room for rounding.
        std::vector<Quad> out;
        for (const Quad& q : quads)
            if (Is_Text(q) && q.y0 >= top - 1 && q.y0 < top + 14 && q.x0 >= left && q.x0 < right) out.push_back(q);
        return out;
    }
};

TEST_F(Hud_Text, a_notice_set_to_25_frames_shows_on_25_frames)
{
    Player[0].Pos_Counter_Notice = 25;
    int shown = 0;
    // Runs 15 frames longer than the notice, so one that stays too long is caught as well as one
    // that ends early.
    for (int frame = 0; frame < 40; ++frame)
        if (!Glyphs(Frame(), 0, 300, 125).empty()) ++shown;
    EXPECT_EQ(shown, 25);
    EXPECT_EQ(Player[0].Pos_Counter_Notice, 0);
}

TEST_F(Hud_Text, row_1s_throw_notice_starts_at_500_and_the_others_at_520)
{
    // A timer of 1 shows for the next frame only, so both notices have to be read from the same
    // list of quads.
    Player[1].Throw_Notice = 1;
    Player[1].Throw_Mult_Shown = 1.25f;
    Player[1].Penalty_Notice = 1;
    const std::vector<Quad> quads = Frame();
    const std::vector<Quad> throw_text = Glyphs(quads, 480, 640, 185);
    const std::vector<Quad> penalty = Glyphs(quads, 480, 640, 165);
    ASSERT_FALSE(throw_text.empty());
    ASSERT_FALSE(penalty.empty());
    EXPECT_GE(throw_text[0].x0, 500);
    // The few pixels of slack are for the space a glyph has on its left.
    EXPECT_LT(throw_text[0].x0, 505);
    EXPECT_GE(penalty[0].x0, 520);
    EXPECT_LT(penalty[0].x0, 525);
}

TEST_F(Hud_Text, the_combo_damage_is_printed_truncated_under_its_shadow)
{
    // What "12 Damage" looks like at the counter's place, in white.
    dev->clear_log();
    // Drawn first on its own as the pattern: the quads are copied out of the log, so they survive
    // the clearing in Frame.
    Draw_Text(14, "12 Damage", 17, 103, 0xFFFFFFFF);
    const std::vector<Quad> want = Quads(*dev);
    ASSERT_FALSE(want.empty());

    Player[0].Combo_Shown = 3;
    Player[0].Combo_Show_State = 2;
    Player[0].Combo_Show_Hold = 10;
    Player[0].Combo_Show_Alpha = 255;
    Player[0].Combo_Damage_Shown = 12.9f;
    std::vector<Quad> shadow, face;
    for (const Quad& q : Frame()) {
        // Splits the text near the counter by colour: the grey copy is the shadow, the rest is the
        // face.
        if (!Is_Text(q) || q.y0 < 95 || q.y0 > 125) continue;
        (q.colour == 0xFF646464 ? shadow : face).push_back(q);
    }
    ASSERT_EQ(face.size(), want.size());
    ASSERT_EQ(shadow.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_FLOAT_EQ(face[i].x0, want[i].x0);
        // Equal texture coordinates mean the same glyph, so 12.9 rounded up to 13 would fail here.
        EXPECT_FLOAT_EQ(face[i].u0, want[i].u0);
        EXPECT_FLOAT_EQ(shadow[i].x0, want[i].x0 + 2);
        EXPECT_FLOAT_EQ(shadow[i].y0, want[i].y0 + 2);
    }
}

// ---- Draw order ----

// A row with a ball model and a motion set, on the recording device, with the pack's effects.
class Fight_Frame_Order : public Fight_Draw, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        Fight_Draw::SetUp();
        ASSERT_TRUE(draw_fixture::Load_Pack_Effects());
        White_Tex = dev->create_texture(1, 1, 1, format::a1r5g5b5);
        Toon_Tex[0] = dev->create_texture(16, 1, 1, format::a8r8g8b8);
        Toon_Tex[1] = dev->create_texture(16, 1, 1, format::a8r8g8b8);
        for (int row = 0; row < 2; ++row) {
            fight::Make_Motion_Set(row);
            draw_fixture::Install_Model(row, draw_fixture::Sphere({0, 300, 0}, 200, 6, 8), *dev);
        }
        draw_fixture::Install_Mesh_Slot(0, 1, *dev);
        // Set before the shadow targets are created and after the base set-up, which put it back
        // to 0.
        Shadow_Mode = GetParam();
        Create_Shadow_Targets();
        if (Shadow_Mode == 2)
            for (int row = 0; row < 2; ++row) Remake_Shadow_Mesh(&Motion_Table[row][0], 0, row);
        // Drops the calls made while setting up, so the log holds only what the test draws.
        dev->clear_log();
    }
    void TearDown() override
    {
        for (int row = 0; row < 2; ++row) draw_fixture::Remove_Model(row);
        Release_Mesh(&Mesh_Table[0]);
        Release_Effects();
        White_Tex.reset();
        Toon_Tex[0].reset();
        Toon_Tex[1].reset();
        Fight_Draw::TearDown();
    }

    // The log as a few words: clears with their flags, targets (0 the back buffer), scenes, effect
    // techniques, sprite draws with their texture and mesh draws.
    std::vector<std::string> Events() const
    {
        std::vector<std::string> out;
        // The search covers the five shadow targets; any other texture is just "tex", and an empty
        // stage "none".
        auto name_of = [](const texture* t) {
            for (int i = 0; i < 5; ++i)
                if (t && t == Shadow_Targets[i].get()) return "shadow" + std::to_string(i);
            return std::string(t ? "tex" : "none");
        };
        for (const record& r : dev->log()) {
            std::string e;
            switch (r.kind) {
            case call::clear: e = "clear" + std::to_string(int(r.value(0))); break;
            case call::begin_scene: e = "begin"; break;
            case call::end_scene: e = "end"; break;
            case call::present: e = "present"; break;
            case call::render_target: e = r.value(0) == 0 ? "target back" : "target"; break;
            case call::draw_primitive_up: e = "sprite " + name_of(r.state->textures[0]); break;
            case call::note:
                if (r.name.rfind("effect_begin ", 0) == 0) e = "fx " + r.name.substr(13);
                break;
            default: break;
            }
            // Calls of no interest leave the word empty and are dropped, and a word equal to the
            // last one kept is not repeated. Two characters drawn with the same technique thus
            // give one "fx Toon".
            if (!e.empty() && (out.empty() || out.back() != e)) out.push_back(e);
        }
        return out;
    }
    // Whether `want` appears in `events` in this order (other events may come between).
    static ::testing::AssertionResult In_Order(const std::vector<std::string>& events,
                                               const std::vector<std::string>& want)
    {
        // The position only moves forward and steps past each match, so a word wanted twice has to
        // occur twice. On failure the message lists all events.
        std::size_t at = 0;
        for (const std::string& w : want) {
            while (at < events.size() && events[at] != w) ++at;
            if (at == events.size()) {
                std::string all;
                for (const std::string& e : events) all += e + " | ";
                return ::testing::AssertionFailure() << "\"" << w << "\" missing in order in: " << all;
            }
            ++at;
        }
        return ::testing::AssertionSuccess();
    }
};

// The number after "clear" is the sum of its flags, 1 for colour, 2 for depth and 4 for stencil:
// clear7 wipes everything, clear2 only the depth, so that the characters are drawn over whatever
// came before.
TEST_P(Fight_Frame_Order, the_passes_come_in_the_frame_order_of_the_mode)
{
    Draw_Battle();
    const std::vector<std::string> events = Events();
    switch (GetParam()) {
    case 0:
        EXPECT_TRUE(In_Order(events, {"clear7", "begin", "clear2", "fx Toon", "end", "present"}));
        EXPECT_EQ(dev->count(call::render_target), 0u);
        break;
    case 1:
        // The shadow goes through three scenes before the main one. Each ends by returning to the
        // back buffer, and the next draws from the picture just made: shadow0, then shadow1, and
        // at last shadow2 into the main scene ahead of the characters.
        EXPECT_TRUE(In_Order(events, {"begin", "target", "clear1", "fx Toon", "target back", "end",  // planar shadow
                                      "begin", "target", "clear1", "sprite shadow0", "target back", "end",
                                      "begin", "target", "clear1", "sprite shadow1", "target back", "end",
                                      "clear7", "begin", "sprite shadow2", "clear2", "fx Toon", "end", "present"}));
        break;
    case 2:
        // The stencil is cleared again after the main scene has begun, before the shadow volumes
        // are drawn into it.
        EXPECT_TRUE(In_Order(events, {"clear7", "clear4", "begin", "clear2", "clear4", "fx Toon", "fx Shadow",
                                      "fx Nomal_Draw", "fx Toon", "end", "present"}));
        break;
    }
    EXPECT_EQ(dev->count(call::present), 1u);
    EXPECT_EQ(dev->get_render_state(render_state::cull_mode), cull::none); // the display's, to the end
}

TEST_P(Fight_Frame_Order, without_a_depth_buffer_only_the_colour_is_cleared)
{
    // Set after the set-up, so only the frame itself runs under this setting.
    Low_Spec = 1;
    Draw_Battle();
    for (const record* r : dev->find(call::clear)) EXPECT_EQ(int(r->value(0)) & clear_flag::zbuffer, 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, Fight_Frame_Order, ::testing::Values(0, 1, 2));

// ---- The pose the fight goes on with ----

class Fight_Pose : public Fight_Frame_Order {};

// The fight reads the bone matrices after the frame, so they must come out the same whatever
// passes were drawn. If they did not, a display setting would change how a fight goes on.
TEST_P(Fight_Pose, every_drawing_mode_leaves_the_same_logic_pose)
{
    // Row 1 is posed by row 0's grab motion through its own flag alone: the main pass of modes 0 and 1
    // takes it, the other passes do not.
    Player[1].Grab_Posed = 1;
    Player[1].Grab_Pose_Motion = 30;
    Player[0].Throw_Hold = 1;
    Player[0].Table_Char = 3;
    // Halfway between keys 1 and 2, so the expected position is the plain average of the two.
    for (int row = 0; row < 2; ++row) Player[row].Motion_Pos = 1.5f;
    auto pose_after = [](int mode, int alt) {
        Shadow_Mode = mode;
        Alt_Char_Pass = alt;
        // Wipes the pose left by the run before, so each run has to build it again and cannot pass
        // on old values.
        for (auto& row : Bone_World)
            for (host::mat4& m : row) m = host::identity();
        Draw_Battle();
        // Six floats per row, three for each of two bones: index 8 is row 1, bone 0, z.
        std::vector<float> out;
        for (int row = 0; row < 2; ++row)
            for (int b = 0; b < 2; ++b)
                for (int k = 0; k < 3; ++k) out.push_back(Bone_World[row][b].m[3][k]);
        return out;
    };
    const std::vector<float> reference = pose_after(0, 0);
    // Row 1's bone 0 stands where key 1.5 of row 0's motion 30 puts it (a key's x turns into depth for
    // a row facing -x).
    EXPECT_NEAR(reference[8], (fight::Key_X(0, 30, 1) + fight::Key_X(0, 30, 2)) / 2, 1e-2f);
    // The floats are compared exactly. In mode 0 this repeats the reference run, which also shows
    // that drawing a second time does not move the pose.
    EXPECT_EQ(pose_after(GetParam(), 0), reference);
    EXPECT_EQ(pose_after(GetParam(), 1), reference);
}

INSTANTIATE_TEST_SUITE_P(Modes, Fight_Pose, ::testing::Values(0, 1, 2));

} // namespace
