/*
 * Checks how character models are drawn: which subsets a pass draws and in what order, with which
 * colours, textures, cull modes and effect parameters, and what state the device is left in. The
 * fixture installs a recording device and a small sphere model for player 0. A test sets globals
 * such as Player or Stage_Color, calls a draw wrapper or a single pass, then reads the log of
 * calls and the parameter values at each draw. Draw positions count from the last clear_log, so a
 * test clears the log before each call it wants to examine alone.
 */
#include "draw_fixtures.h"

#include "match/match.h"
#include "palette/palette.h"
#include "scenes/scenes.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace draw_fixture;
using namespace host::gfx;
using rs = render_state;

namespace {

// Character 30's additive pass draws subset 12, so the model needs at least 13 subsets.
constexpr int Subsets = 13;
constexpr float Tolerance = 1e-5f;

// Holds the recording device and the model for one test. Both pointers are borrowed: dev points at
// the object owned through Dx_Device.Device, and model is valid until Remove_Model(0).
class Char_Draw : public ::testing::Test {
protected:
    void SetUp() override
    {
        Reset_Draw_State();
        // The device has to be in place before the effects are loaded and the textures and model
        // are made on it.
        Dx_Device.Device = std::make_unique<recording_device>();
        dev = static_cast<recording_device*>(Dx_Device.Device.get());
        ASSERT_TRUE(Load_Pack_Effects());
        White_Tex = dev->create_texture(1, 1, 1, format::a1r5g5b5);
        Toon_Tex[0] = dev->create_texture(16, 1, 1, format::a8r8g8b8);
        Toon_Tex[1] = dev->create_texture(16, 1, 1, format::a8r8g8b8);
        Char_Mesh mesh = Sphere({0, 0, 0}, 10, 8, 12);
        Split_Subsets(mesh, Subsets);
        model = Install_Model(0, mesh, *dev);
        Player[0].Char_No = 1;
        // The second index is the character number and the third the subset. Class 1 goes to the
        // second toon effect and class 2 to the anime effect; the remaining subsets are class 0. A
        // test that switches to another character must fill that character's row if it wants the
        // same split.
        Material_Class_Table[0][1][1] = 1;
        Material_Class_Table[0][1][2] = 2;
        // This view only shifts z by -100, which is why expected view-space values below are world
        // values with 100 taken from z.
        dev->set_transform(transform_kind::view, host::translation(0, 0, -100));
        dev->set_transform(transform_kind::projection, host::perspective_fov_rh(0.785f, 1, 1, 20000));
        dev->set_render_state(rs::cull_mode, cull::cw); // as the device set-up leaves it
        // Set-up calls are recorded too; clearing them lets a test count only its own.
        dev->clear_log();
    }
    void TearDown() override
    {
        // The model, effects and textures were made on the device, so they go before it does.
        Remove_Model(0);
        Release_Effects();
        White_Tex.reset();
        Toon_Tex[0].reset();
        Toon_Tex[1].reset();
        Shadow_Mode = 0;
        Dx_Device.Device.reset();
    }

    // First index of each draw, in subsets of this model.
    std::vector<int> Drawn_Subsets() const
    {
        std::vector<int> out;
        // A draw's first index is three times its first face, so a subset that starts at face 20
        // is recognised by 60. A draw that starts at no subset's first face adds nothing to the
        // list.
        for (const record* r : Draws(*dev))
            for (std::uint32_t i = 0; i < model->Material_Count; ++i)
                if (std::uint32_t(r->value(4)) == 3 * model->Subsets[i].Face_Start) out.push_back(int(i));
        return out;
    }
    // Reads the log and not the current state, so the result shows each value in the order it was
    // set.
    std::vector<std::uint32_t> Culls() const
    {
        std::vector<std::uint32_t> out;
        for (const record* r : dev->find(call::render_state, "cull_mode")) out.push_back(std::uint32_t(r->value()));
        return out;
    }
    // Every wrapper and pass leaves the device so.
    void Expect_Clean(std::uint32_t cull = cull::cw) const
    {
        // These read the device's current state, which clear_log does not reset, so the check can
        // follow any number of cleared calls.
        EXPECT_EQ(dev->get_render_state(rs::cull_mode), cull);
        EXPECT_EQ(dev->get_render_state(rs::alpha_blend_enable), 0u);
        EXPECT_EQ(dev->get_render_state(rs::src_blend), blend::src_alpha);
        EXPECT_EQ(dev->get_render_state(rs::dest_blend), blend::inv_src_alpha);
        EXPECT_EQ(dev->get_render_state(rs::stencil_enable), 0u);
        EXPECT_EQ(dev->get_texture(0), nullptr);
        EXPECT_EQ(dev->get_texture(1), nullptr);
        EXPECT_EQ(dev->get_stage_state(1, stage_state::color_op), top::disable);
        EXPECT_EQ(dev->program(), 0u);
        EXPECT_EQ(dev->state().stream, nullptr);
        EXPECT_EQ(dev->state().indices, nullptr);
    }
    // Gives the parameter's value at the draw with this position since the last clear_log. Past
    // the last draw it returns an empty vector, which Expect_Colour reports as a wrong size; a
    // caller that indexes the result directly must know that the draw took place.
    std::vector<double> At(const std::string& param, std::size_t draw) const
    {
        const auto all = Param_At_Draws(*dev, param);
        return draw < all.size() ? all[draw] : std::vector<double>{};
    }

    recording_device* dev = nullptr;
    Char_Model* model = nullptr;
    // Two bones, so bone 1 can be moved while bone 0 stays put.
    Motion motion{2};
};

// The size assertion protects the indexing below it. It leaves only this helper, and the calling
// test goes on.
void Expect_Colour(const std::vector<double>& got, host::vec4 want)
{
    ASSERT_EQ(got.size(), 4u);
    EXPECT_NEAR(got[0], want.x, Tolerance);
    EXPECT_NEAR(got[1], want.y, Tolerance);
    EXPECT_NEAR(got[2], want.z, Tolerance);
    EXPECT_NEAR(got[3], want.w, Tolerance);
}

// Subset numbers in ascending order, the order in which a pass draws them. An empty list gives all
// of 0 to 12.
std::vector<int> Subsets_But(std::initializer_list<int> left_out, int count = Subsets)
{
    std::vector<int> out;
    for (int i = 0; i < count; ++i)
        if (std::find(left_out.begin(), left_out.end(), i) == left_out.end()) out.push_back(i);
    return out;
}

TEST_F(Char_Draw, body_and_outline_run_their_passes_between_the_cull_changes)
{
    Char_Draw_DS(&motion.data, 0, 0);
    // No culling for the body, ccw for the outline, then cw as the value left behind.
    EXPECT_EQ(Culls(), (std::vector<std::uint32_t>{cull::none, cull::ccw, cull::cw}));
    std::vector<int> want = Subsets_But({1, 2}); // toon body: class 0
    want.push_back(1);                           // the second toon effect: class 1
    want.push_back(2);                           // anime: class 2
    for (int i : Subsets_But({1, 2})) want.push_back(i); // the outline
    EXPECT_EQ(Drawn_Subsets(), want);
    // Position of the first outline draw: 11 toon subsets, one second-toon subset and one anime
    // subset come before it, so it is 13.
    const std::size_t outline = Subsets - 2 + 2;
    EXPECT_NEAR(At("Edge_Add", 0)[0], 0.0, Tolerance);
    EXPECT_NEAR(At("Edge_Add", outline)[0], 0.81, Tolerance);
    // The outline drawn by the toon pass is the material darkened by the divisor 3.
    Expect_Colour(At("MaterialDiffuse", outline), {1.0f / 3 + 0, 1.0f / 3, 1.0f / 3, 1});
    Expect_Clean();

    // The edge routine draws it black; without outlines there is none.
    dev->clear_log();
    // The body still makes 13 draws, so the outline starts at the same position with this method.
    Outline_Method = 1;
    Char_Draw_DS(&motion.data, 0, 0);
    Expect_Colour(At("MaterialDiffuse", outline), {0, 0, 0, 1});
    dev->clear_log();
    No_Outline = 1;
    Char_Draw_DS(&motion.data, 0, 0);
    // Only the 13 body draws remain of the earlier 24.
    EXPECT_EQ(Draws(*dev).size(), std::size_t(Subsets));
    dev->clear_log();
    Char_Draw_Edge(&motion.data, 0, 0);
    EXPECT_TRUE(Draws(*dev).empty());
    // The edge wrapper still changes and restores the cull mode when it has nothing to draw.
    EXPECT_EQ(Culls(), (std::vector<std::uint32_t>{cull::ccw, cull::cw}));
}

TEST_F(Char_Draw, bone_matrices_and_light_reach_the_effect)
{
    Bone_Palette[0][1] = host::translation(5, 0, 0);
    Char_Draw_DS(&motion.data, 0, 0);
    const std::vector<double> bones = At("mWorldMatrixArray", 0);
    // 50 matrices of 16 floats. Translation sits in elements 12 to 14 of each, so bone 1's x is at
    // 16 + 12.
    ASSERT_EQ(bones.size(), 50u * 16u);
    EXPECT_EQ(bones[16 + 12], 5.0);   // bone 1 x view: translation (5, 0, -100)
    EXPECT_EQ(bones[16 + 14], -100.0);
    EXPECT_EQ(bones[2 * 16 + 0], 0.0); // only the motion's two bones are set
    Expect_Colour(At("lhtDir", 0), {1, 1, 1, 0});
    EXPECT_EQ(At("CurNumBones", 0)[0], 2.0);
    // Register 7 holds the light direction at unit length: (1, 1, 1) becomes about 0.577 in each
    // component. Stage 3 uses another direction, whose z is about -0.707.
    const host::vec4 reg = dev->vertex_constant(7);
    EXPECT_NEAR(reg.x, 1 / std::sqrt(3.0f), 1e-4f);
    Stage_No = 3;
    Char_Draw_DS(&motion.data, 0, 0);
    EXPECT_NEAR(dev->vertex_constant(7).z, -1 / std::sqrt(2.0f), 1e-4f);
}

TEST_F(Char_Draw, burst_aura_swells_brightens_and_drops_the_outline)
{
    // Action 42 in phase 0 is the state that shows the aura; the last part of the test moves to
    // phase 1, which ends it.
    Player[0].Action = 42;
    Player[0].Motion_Phase = 0;
    Player[0].Burst_Aura_Size = 5;
    Char_Draw_DS(&motion.data, 0, 0);
    // Under the aura's colour the first toon effect draws every subset; the others draw none.
    EXPECT_EQ(Drawn_Subsets(), Subsets_But({}));
    // The aura size is added to the usual outline width: 5 + 0.81.
    EXPECT_NEAR(At("Edge_Add", 0)[0], 5.81, Tolerance);
    Expect_Colour(At("MaterialDiffuse", 3), {1, 1, 0.7f, 1});
    // The outline's cull changes still happen although no outline is drawn.
    EXPECT_EQ(Culls(), (std::vector<std::uint32_t>{cull::none, cull::ccw, cull::cw}));
    Expect_Clean();

    dev->clear_log();
    Player[0].Motion_Phase = 1;
    Char_Draw_DS(&motion.data, 0, 0);
    // Back to normal: 13 body draws and 11 outline draws, since the outline skips subsets 1 and 2.
    EXPECT_EQ(Draws(*dev).size(), std::size_t(2 * Subsets - 2));
    EXPECT_NEAR(At("Edge_Add", 0)[0], 0.0, Tolerance);
}

// One player state and the answer expected from Override_Colour. The setter is a plain function
// pointer, so its lambda cannot capture anything. The colour is compared only where holds is true.
struct Override_Case {
    const char* what;
    void (*set)(Player_Slot&);
    float divisor;
    bool holds;
    host::vec3 colour;
};

TEST(Override_Colour_Rules, follow_their_priority)
{
    // The first three rows each set two conditions at once, so they fix which one wins:
    // invulnerability over stock cancel, stock cancel over the burst, the burst over just guard.
    // Divisor 1 stands for the body and 3 for the outline; just guard colours only the body.
    const Override_Case cases[] = {
        {"invulnerable first", [](Player_Slot& p) { p.Invuln_Timer = 1; p.Stock_Cancel_Timer = 1; }, 1, true, {1, 1, 1}},
        {"stock cancel", [](Player_Slot& p) { p.Stock_Cancel_Timer = 3; p.Action = 42; }, 1, true, {1, 0, 0}},
        {"burst phase 0", [](Player_Slot& p) { p.Action = 42; p.Just_Guard_Window = 2; }, 1, true, {1, 1, 0.7f}},
        {"burst phase 1", [](Player_Slot& p) { p.Action = 42; p.Motion_Phase = 1; }, 1, false, {}},
        {"just guard", [](Player_Slot& p) { p.Just_Guard_Window = 2; }, 1, true, {0.8f, 1, 1}},
        {"just guard, outline", [](Player_Slot& p) { p.Just_Guard_Window = 2; }, 3, false, {}},
        {"character 6, action 27", [](Player_Slot& p) { p.Char_No = 6; p.Action = 27; }, 3, true, {1, 0.749f, 0.729f}},
        {"character 6, action 29", [](Player_Slot& p) { p.Char_No = 6; p.Action = 29; }, 1, false, {}},
        {"nothing", [](Player_Slot&) {}, 1, false, {}},
    };
    for (const Override_Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh slot for each row, or a timer from an earlier row would win over the state under
        // test.
        Player[1] = Player_Slot{};
        c.set(Player[1]);
        // -1 is no valid colour component, so one that is left unwritten fails the comparison.
        float rgb[3] = {-1, -1, -1};
        EXPECT_EQ(Override_Colour(1, c.divisor, rgb), c.holds);
        if (c.holds) {
            EXPECT_FLOAT_EQ(rgb[0], c.colour.x);
            EXPECT_FLOAT_EQ(rgb[1], c.colour.y);
            EXPECT_FLOAT_EQ(rgb[2], c.colour.z);
        }
    }
    Player[1] = Player_Slot{};
}

TEST_F(Char_Draw, override_paints_every_subset_white_over_the_white_texture)
{
    Player[0].Invuln_Timer = 4;
    // The last two arguments are the colour divisor and the effect slot. Slot 0 normally draws
    // class 0 only, but under an override it takes all 13 subsets.
    Draw_Model_Toon(model, 0, 2, 0, 1.0f, 0);
    EXPECT_EQ(Drawn_Subsets(), Subsets_But({}));
    Expect_Colour(At("MaterialDiffuse", 2), {1, 1, 1, 1});
    const auto draws = Draws(*dev);
    // Each record keeps the device state as it was at that draw, so the texture can still be
    // checked after the pass has unbound it.
    EXPECT_EQ(draws[2]->state->textures[0], White_Tex.get());
    EXPECT_EQ(draws[2]->state->textures[1], nullptr);
    dev->clear_log();
    // Slot 3 and the anime pass must stay silent here, or subsets 1 and 2 would be drawn a second
    // time.
    Draw_Model_Toon(model, 0, 2, 0, 1.0f, 3);
    Draw_Model_Anime(model, 0, 2);
    EXPECT_TRUE(Draws(*dev).empty());
    Expect_Clean(cull::cw);
}

TEST_F(Char_Draw, character_6s_win_pose_is_tinted_in_the_toon_and_lit_bodies_without_changing_subsets)
{
    Player[0].Char_No = 6;
    Player[0].Action = 5;
    // Just below the position 4.0 at which the tint starts.
    Player[0].Motion_Pos = 3.9f;
    Material_Class_Table[0][6][1] = 1;
    Material_Class_Table[0][6][2] = 2;
    Draw_Model_Toon(model, 0, 2, 0, 1.0f, 0);
    Expect_Colour(At("MaterialDiffuse", 0), {1, 1, 1, 1}); // not yet
    Player[0].Motion_Pos = 4.0f;
    dev->clear_log();
    Draw_Model_Toon(model, 0, 2, 0, 1.0f, 0);
    // Unlike the full override, the tint leaves the class split alone: subsets 1 and 2 are still
    // left to their own effects.
    EXPECT_EQ(Drawn_Subsets(), Subsets_But({1, 2}));
    Expect_Colour(At("MaterialDiffuse", 0), {1, 0.749f, 0.729f, 1});
    EXPECT_EQ(Draws(*dev)[0]->state->textures[0], White_Tex.get());
    dev->clear_log();
    Draw_Model_Normal(model, 0, 2, 0, 1.0f, 4);
    const std::vector<int> drawn = Drawn_Subsets();
    // The lit body draws each of its 11 subsets twice, which makes 22.
    EXPECT_EQ(drawn.size(), std::size_t(2 * (Subsets - 2)));
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), 1), 0);
    Expect_Colour(At("g_vMatColor", 0), {1, 0.749f, 0.729f, 1});
    // A texture parameter is logged as the texture's id.
    EXPECT_EQ(At("g_txScene", 0)[0], double(White_Tex->id()));
    Expect_Clean(cull::cw);
}

// Inputs for one colour calculation. Pulse goes to Pulse[0], and effect slot 3 makes subset 1 the
// first one drawn.
struct Colour_Case {
    const char* what;
    int character;
    float divisor;
    int effect_slot;
    float pulse;
    host::vec3 rgb; // of the first subset drawn
};

TEST_F(Char_Draw, subset_colour_is_stage_colour_over_256_and_divisor_times_diffuse_plus_emissive)
{
    // With the materials set below, red is 128/256 * 0.5 + 0.1 = 0.35, green 64/256 * 1 + 0.2 =
    // 0.45 and blue 256/256 * 0.25 + 0.3 = 0.55. Alpha is the diffuse 0.6 and is touched by
    // neither the stage colour nor the divisor.
    Stage_No = 2;
    Stage_Color[2][0] = 128;
    Stage_Color[2][1] = 64;
    Stage_Color[2][2] = 256;
    for (std::uint32_t i = 0; i < model->Material_Count; ++i) {
        Char_Material& m = model->Materials[i];
        m.Diffuse[0] = 0.5f, m.Diffuse[1] = 1, m.Diffuse[2] = 0.25f, m.Diffuse[3] = 0.6f;
        m.Emissive[0] = 0.1f, m.Emissive[1] = 0.2f, m.Emissive[2] = 0.3f;
    }
    for (int c : {30, 37, 40}) {
        Material_Class_Table[0][c][1] = 1;
        Material_Class_Table[0][c][2] = 2;
    }
    // The outline divides the whole sum by 3, emissive part included. Class 1 is dimmed by 0.7. A
    // pulse of 0.2 adds all of itself to red and green but half to blue, so blue goes from 0.55 to
    // 0.65. Character 40 has a fixed colour when darkened and the plain one otherwise.
    const Colour_Case cases[] = {
        {"plain", 1, 1, 0, 0, {0.35f, 0.45f, 0.55f}},
        {"outline", 1, 3, 0, 0, {(0.25f + 0.1f) / 3, (0.25f + 0.2f) / 3, (0.25f + 0.3f) / 3}},
        {"class 1", 1, 1, 3, 0, {0.35f * 0.7f, 0.45f * 0.7f, 0.55f * 0.7f}},
        {"pulse of 30", 30, 1, 0, 0.2f, {0.55f, 0.65f, 0.65f}},
        {"pulse of 37", 37, 1, 0, 0.2f, {0.55f, 0.65f, 0.65f}},
        {"40 darkened", 40, 3, 0, 0, {1, 1, 0.5f}},
        {"40 plain", 40, 1, 0, 0, {0.35f, 0.45f, 0.55f}},
    };
    for (const Colour_Case& c : cases) {
        SCOPED_TRACE(c.what);
        dev->clear_log();
        Player[0].Char_No = c.character;
        Pulse[0] = c.pulse;
        Draw_Model_Toon(model, 0, 2, 0, c.divisor, c.effect_slot);
        Expect_Colour(At("MaterialDiffuse", 0), {c.rgb.x, c.rgb.y, c.rgb.z, 0.6f});
        Expect_Colour(At("MaterialAmbient", 0), {c.rgb.x, c.rgb.y, c.rgb.z, 0.6f});
    }
}

TEST_F(Char_Draw, palette_editor_blinks_its_material)
{
    Edit_Material = 3;
    // An even count gives white and an odd one black. From 10 on the plain colour returns, which
    // is also white here, so the checks after this loop are needed to tell the two apart. The
    // ambient colour does not blink.
    for (int count : {2, 3, 10}) {
        SCOPED_TRACE(count);
        Edit_Blink_Count = count;
        dev->clear_log();
        Draw_Model_Toon(model, 0, 2, 0, 1.0f, 0);
        const std::size_t third = 1; // subsets 0, 3, ...: subset 3 is the second draw
        const host::vec4 want = count >= 10 ? host::vec4{1, 1, 1, 1}
                                : count % 2 == 0 ? host::vec4{1, 1, 1, 1}
                                                 : host::vec4{0, 0, 0, 1};
        Expect_Colour(At("MaterialDiffuse", third), want);
        Expect_Colour(At("MaterialAmbient", third), {1, 1, 1, 1});
    }
    Stage_Color[0][0] = 0; // tells the plain colour from the blink's white
    Edit_Blink_Count = 10;
    dev->clear_log();
    Draw_Model_Toon(model, 0, 2, 0, 1.0f, 0);
    // At 10 the plain colour is back and its red is 0 through the stage colour; at 4 the blink's
    // white ignores the stage colour.
    EXPECT_EQ(At("MaterialDiffuse", 1)[0], 0.0);
    Edit_Blink_Count = 4;
    dev->clear_log();
    Draw_Model_Toon(model, 0, 2, 0, 1.0f, 0);
    EXPECT_EQ(At("MaterialDiffuse", 1)[0], 1.0);
}

// One player state, one subset, and the 0 or 1 that Check_Draw_Subset must return for it.
struct Subset_Case {
    int character, variant, action;
    float pos;
    int subset;
    int shown;
};

TEST(Subset_Visibility, follows_its_table)
{
    // Several rows sit on either side of a limit, and the limits differ. Character 3 in action 44
    // hides subset 8 at 2.9 and shows it at exactly 3.0, while character 44 in action 43 still
    // hides it at 3.0 and shows it from 3.1. The variant picks the subset as well: for character
    // 3, variant 0 hides 8, variant 1 hides 9 and variant 2 hides 10.
    const Subset_Case cases[] = {
        {3, 0, 44, 2.9f, 8, 0},  {3, 1, 44, 2.9f, 9, 0},  {3, 0, 44, 3.0f, 8, 1},  {3, 2, 44, 2.0f, 8, 1},
        {3, 2, 44, 2.0f, 10, 0}, {3, 0, 43, 1.0f, 8, 1},  {28, 1, 44, 3.0f, 10, 0}, {28, 0, 44, 2.9f, 10, 1},
        {28, 2, 44, 3.5f, 10, 1}, {44, 0, 0, 5.0f, 8, 0}, {44, 1, 22, 0.1f, 8, 1},  {44, 0, 18, 0.0f, 8, 0},
        {44, 0, 25, 1.0f, 8, 1}, {44, 0, 43, 3.0f, 8, 0}, {44, 0, 43, 3.1f, 8, 1},  {44, 2, 0, 0.0f, 8, 1},
        {44, 0, 0, 0.0f, 7, 1},  {5, 0, 44, 0.0f, 8, 1},
    };
    for (const Subset_Case& c : cases) {
        Player[0] = Player_Slot{};
        Player[0].Char_No = c.character;
        Player[0].Variant = c.variant;
        Player[0].Action = c.action;
        Player[0].Motion_Pos = c.pos;
        EXPECT_EQ(Check_Draw_Subset(0, c.subset), c.shown)
            << "character " << c.character << " variant " << c.variant << " action " << c.action << " at "
            << c.pos << " subset " << c.subset;
    }
    Player[0] = Player_Slot{};
}

TEST_F(Char_Draw, hidden_subsets_begin_their_passes_but_do_not_draw)
{
    Player[0].Char_No = 44;
    Draw_Model_Toon(model, 0, 2, 0, 1.0f, 0);
    // Character 44's class row is not filled in, so subsets 1 and 2 count as class 0 and are drawn
    // here too.
    EXPECT_EQ(Drawn_Subsets(), Subsets_But({8}));
    // 13 techniques begin for 12 draws: a hidden subset skips only the draw call.
    EXPECT_EQ(Techniques(*dev).size(), std::size_t(Subsets));
}

// A character, variant, subset and divisor, with the two effect values expected at that subset's
// draw.
struct Tuning_Case {
    int character, variant, material;
    float divisor;
    int slopes, kami;
};

TEST_F(Char_Draw, slopes_and_highlight_values_of_the_listed_subsets)
{
    // The divisor matters as much as the subset. Character 8, variant 2 has slope -3 on subset 10
    // in the body but 0 in the outline, while character 42 has -1 on subset 8 with divisor 3. The
    // highlight of character 3's subset 3 is on for divisor 1 and off for 3.
    const Tuning_Case cases[] = {
        {8, 2, 10, 1, -3, 0}, {8, 2, 10, 3, 0, 0}, {19, 0, 5, 1, -3, 0}, {19, 1, 5, 1, -3, 0}, {19, 2, 5, 1, 0, 0},
        {10, 1, 5, 1, -3, 0}, {42, 1, 8, 3, -1, 0}, {3, 0, 3, 1, 0, 1},  {3, 0, 3, 3, 0, 0},  {8, 0, 2, 1, 0, 1},
        {31, 2, 3, 1, 0, 1},  {4, 0, 3, 1, 0, 0},
    };
    for (const Tuning_Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.character << "/" << c.variant << "/" << c.material << "/" << c.divisor);
        Player[0].Char_No = c.character;
        Player[0].Variant = c.variant;
        dev->clear_log();
        Draw_Model_Toon(model, 0, 2, 0, c.divisor, 0);
        const std::vector<int> drawn = Drawn_Subsets();
        // A pass may leave subsets out, so the draw's position has to be looked up and cannot be
        // taken from the subset number.
        const auto at = std::find(drawn.begin(), drawn.end(), c.material);
        ASSERT_NE(at, drawn.end());
        const std::size_t k = std::size_t(at - drawn.begin());
        EXPECT_EQ(At("Slopes_Value", k)[0], c.slopes);
        EXPECT_EQ(At("Kami_Pika", k)[0], c.kami);
    }
}

TEST_F(Char_Draw, character_42s_fifth_material_is_drawn_culled_and_left_out_of_outlines)
{
    Player[0].Char_No = 42;
    Char_Draw_DS(&motion.data, 0, 0);
    const std::vector<int> drawn = Drawn_Subsets();
    // Once in the body and not again in the outline.
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), 5), 1);
    // The body runs without culling, switches to cw for subset 5 and back to none for the others;
    // then come the outline's ccw and the final cw.
    EXPECT_EQ(Culls(), (std::vector<std::uint32_t>{cull::none, cull::cw, cull::none, cull::ccw, cull::cw}));
}

TEST_F(Char_Draw, character_30s_additive_subset_is_drawn_only_by_its_own_pass)
{
    Player[0].Char_No = 30;
    Outline_Method = 1;
    Char_Draw_DS(&motion.data, 0, 0);
    const std::vector<int> drawn = Drawn_Subsets();
    // Neither the body nor the outline may draw subset 12, or it would appear as a solid surface
    // beneath its additive copy.
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), 12), 0);
    dev->clear_log();
    Char_Draw_AS(&motion.data, 0, 0);
    EXPECT_EQ(Drawn_Subsets(), (std::vector<int>{12}));
    EXPECT_EQ(Culls(), (std::vector<std::uint32_t>{cull::none, cull::cw}));
    // Taken from the state at the draw, because the blend and alpha test settings are already
    // undone when the wrapper returns.
    const device_state& at = *Draws(*dev)[0]->state;
    EXPECT_EQ(at.render[std::size_t(rs::src_blend)], blend::one);
    EXPECT_EQ(at.render[std::size_t(rs::dest_blend)], blend::one);
    EXPECT_EQ(at.render[std::size_t(rs::alpha_test_enable)], 1u);
    EXPECT_EQ(at.render[std::size_t(rs::alpha_ref)], 128u);
    EXPECT_EQ(at.render[std::size_t(rs::alpha_func)], cmp::greater_equal);
    Expect_Colour(At("MaterialDiffuse", 0), {1, 1, 1, 1});
    // Expect_Clean does not look at the alpha test, so its restoration is checked here.
    EXPECT_EQ(dev->get_render_state(rs::alpha_test_enable), 0u);
    EXPECT_EQ(dev->get_render_state(rs::alpha_func), cmp::always);
    Expect_Clean();
    Player[0].Char_No = 1;
    dev->clear_log();
    Char_Draw_AS(&motion.data, 0, 0);
    EXPECT_TRUE(Draws(*dev).empty());
}

TEST_F(Char_Draw, edge_pass_clears_the_depth_bias_around_each_draw_and_whitens_while_invulnerable)
{
    Draw_Model_Edge(model, 0, 2, 0.81f, 3.0f, 0);
    // This pass ignores the material classes, so subsets 1 and 2 get an edge as well.
    EXPECT_EQ(Draws(*dev).size(), std::size_t(Subsets));
    // One change before and one after each draw: 26 for 13 subsets.
    EXPECT_EQ(dev->count(call::render_state, "depth_bias"), std::size_t(2 * Subsets));
    Expect_Colour(At("MaterialDiffuse", 0), {0, 0, 0, 1});
    dev->clear_log();
    Player[0].Invuln_Timer = 1;
    Draw_Model_Edge(model, 0, 2, 0.81f, 3.0f, 0);
    Expect_Colour(At("MaterialDiffuse", 0), {1, 1, 1, 1});
    EXPECT_EQ(Draws(*dev)[0]->state->textures[0], White_Tex.get());
}

TEST_F(Char_Draw, anime_pass_draws_class_2_with_its_own_colours)
{
    // The ambient colour is the stage colour over 256 times the material's ambient, plus emissive:
    // 0.5 * 0.8 + 0.1 = 0.5 for red and 0.4 for the other two. Its alpha, 0.5, comes straight from
    // the material.
    Stage_Color[0][0] = Stage_Color[0][1] = Stage_Color[0][2] = 128;
    Dir_Light.diffuse = {0.5f, 0.5f, 0.5f, 0};
    Char_Material& m = model->Materials[2];
    m.Ambient[0] = m.Ambient[1] = m.Ambient[2] = 0.8f;
    m.Ambient[3] = 0.5f;
    m.Emissive[0] = 0.1f;
    Draw_Model_Anime(model, 0, 2);
    EXPECT_EQ(Drawn_Subsets(), (std::vector<int>{2}));
    Expect_Colour(At("MaterialAmbient", 0), {0.5f, 0.4f, 0.4f, 0.5f});
    Expect_Colour(At("MaterialDiffuse", 0), {0.5f, 0.5f, 0.5f, 1});
    Expect_Colour(At("lightDiffuse", 0), {0, 0, 0, 1});
    EXPECT_EQ(Techniques(*dev), (std::vector<std::string>{"Anime"}));
    Expect_Clean(cull::cw);
}

TEST_F(Char_Draw, lit_body_of_the_stencil_mode_uses_its_technique_and_tuning_value)
{
    // Sends subset 3 of character 1 to the second toon ramp.
    Toon_Select_Table[1][3] = 1;
    const float before = Tune_L_V;
    // 0x80 marks a key as held. The wrapper reads it and lowers Tune_L_V by 0.05 before drawing,
    // so the effect already receives the lowered value.
    Key_State[0xC7] = 0x80; // Home
    Char_Draw_Normal(&motion.data, 0, 0);
    EXPECT_NEAR(Tune_L_V, before - 0.05f, 1e-6f);
    Key_State[0xC7] = 0;
    const std::vector<std::string> techniques = Techniques(*dev);
    ASSERT_FALSE(techniques.empty());
    EXPECT_EQ(techniques.front(), "Nomal_Draw");
    EXPECT_EQ(techniques.back(), "Toon"); // the second toon effect's class-1 subset
    // No ccw, because this mode draws no outline.
    EXPECT_EQ(Culls(), (std::vector<std::uint32_t>{cull::none, cull::cw}));
    // Each subset: a shading pass and a pass that puts the stencil back; class 0 only, then class 1.
    const std::vector<int> drawn = Drawn_Subsets();
    // 22 draws for the 11 lit subsets and one for subset 1. Draws 0 and 1 therefore belong to
    // subset 0, and draw 2 is the first of subset 3.
    EXPECT_EQ(drawn.size(), std::size_t(2 * (Subsets - 2) + 1));
    EXPECT_EQ(drawn.back(), 1);
    Expect_Colour(At("g_vMatColor", 0), {0.9f, 0.9f, 0.9f, 1});
    Expect_Colour(At("g_vMatColor", 2), {0.67f, 0.67f, 0.67f, 1}); // subset 3 takes the other ramp
    EXPECT_NEAR(At("L_V", 0)[0], before - 0.05f, 1e-6);
    EXPECT_EQ(At("Toon_txScene", 2)[0], double(Toon_Tex[1]->id()));
    EXPECT_EQ(At("g_txScene", 0)[0], double(White_Tex->id()));
    // The light at (1, 1, 1) moved into view space, where z becomes -99.
    Expect_Colour(At("g_vLightView", 0), {1, 1, -99, 1});
    Expect_Colour(At("g_vLightColor", 0), {0.9f, 0.9f, 0.9f, 1});
    Expect_Clean();
}

TEST_F(Char_Draw, shadow_volume_draws_the_shadow_mesh_with_the_two_sided_technique)
{
    Shadow_Mode = 2;
    // The volume is drawn from a separate mesh, which has to be built before Char_Draw_SVol can
    // draw it.
    Remake_Shadow_Mesh(&motion.data, 1, 0);
    ASSERT_TRUE(model->Shadow_Mesh);
    Light_Pos[0] = Light_Pos[1] = Light_Pos[2] = 1000;
    dev->clear_log();
    Char_Draw_SVol(&motion.data, 0, 0);
    EXPECT_EQ(Techniques(*dev), (std::vector<std::string>{"Shadow"}));
    const auto draws = Draws(*dev);
    ASSERT_EQ(draws.size(), 1u);
    // The single draw covers every face of the shadow mesh, not one subset of the body.
    EXPECT_EQ(std::uint32_t(draws[0]->value(5)), model->Shadow_Mesh->data().face_count());
    EXPECT_EQ(draws[0]->state->render[std::size_t(rs::stencil_enable)], 1u);
    // Colour writes are off, so the volume changes the stencil without showing on screen.
    EXPECT_EQ(draws[0]->state->render[std::size_t(rs::color_write_enable)], 0u);
    // One less than the projection's far distance of 20000.
    EXPECT_EQ(At("g_fFarClip", 0)[0], 19999.0);
    Expect_Colour(At("g_vShadowColor", 0), {0, 1, 0, 1});
    // z is 1000 - 100 in view space.
    Expect_Colour(At("g_vLightView", 0), {1000, 1000, 900, 1});
    const std::vector<double> wv = At("g_mWorldView", 0);
    EXPECT_EQ(wv[14], -100.0);
    EXPECT_EQ(draws[0]->state->textures[1], Toon_Tex[0].get());
    Expect_Clean();
    Light_Pos[0] = Light_Pos[1] = Light_Pos[2] = 3500000;

    // A model without shadow welds casts nothing.
    model->Welds_Loaded = 0;
    dev->clear_log();
    Char_Draw_SVol(&motion.data, 0, 0);
    EXPECT_TRUE(Draws(*dev).empty());
}

// A device that offers no two-sided stencil and notes which techniques begin.
class One_Sided_Device final : public device {
public:
    One_Sided_Device() : device(present_params{}) {}
    bool has_gl() const override { return false; }
    caps device_caps() const override
    {
        caps c;
        // The capability on which the choice between the two shadow techniques depends.
        c.two_sided_stencil = false;
        return c;
    }
    std::uint64_t video_memory() const override { return 0; }
    std::string description() const override { return {}; }
    bool reset(const present_params&) override { return true; }
    void release_current() override {}
    bool make_current() override { return true; }
    void clear(std::uint32_t, argb, float, std::uint32_t) override {}
    void begin_scene() override {}
    void end_scene() override {}
    void present() override {}
    void set_viewport(const host::viewport&) override {}
    void set_render_target(texture*) override {}
    image read_pixels(texture*) override { return {}; }
    // Render states and transforms are kept in state_, so code that reads them back sees what was
    // last set. The setters with empty bodies drop their values.
    void set_render_state(render_state s, std::uint32_t v) override { state_.render[std::size_t(s)] = v; }
    void set_transform(transform_kind k, const host::mat4& m) override { state_.transforms[std::size_t(k)] = m; }
    void set_material(const material&) override {}
    void set_light(int, const light&) override {}
    void light_enable(int, bool) override {}
    void set_texture(int, texture*) override {}
    void set_stage_state(int, stage_state, std::uint32_t) override {}
    void set_sampler_state(int, sampler_state, std::uint32_t) override {}
    void set_vertex_constants(int, const float*, int) override {}
    void set_program(unsigned) override {}
    void restore_state(const device_state& s) override { state_ = s; }
    // This and the other create functions return null, so whatever a test draws has to be made on
    // another device beforehand.
    std::unique_ptr<texture> create_texture(int, int, int, format, usage) override { return nullptr; }
    std::unique_ptr<texture> create_cube_texture(int, int, format) override { return nullptr; }
    std::unique_ptr<vertex_buffer> create_vertex_buffer(std::size_t, std::uint32_t, usage) override { return nullptr; }
    std::unique_ptr<index_buffer> create_index_buffer(std::size_t, index_format, usage) override { return nullptr; }
    void set_fvf(std::uint32_t) override {}
    void set_stream_source(vertex_buffer*, std::uint32_t, std::uint32_t) override {}
    void set_indices(index_buffer*) override {}
    void draw_primitive(primitive, std::uint32_t, std::uint32_t) override {}
    void draw_indexed_primitive(primitive, std::int32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                                std::uint32_t) override {}
    void draw_primitive_up(primitive, std::uint32_t, const void*, std::uint32_t) override {}
    void draw_indexed_primitive_up(primitive, std::uint32_t, std::uint32_t, std::uint32_t, const void*, index_format,
                                   const void*, std::uint32_t) override {}
    // An effect reports the technique it begins under this kind; the other notes are ignored.
    void note(std::string_view kind, std::string_view name, std::span<const float>) override
    {
        if (kind == "effect_begin") begun.emplace_back(name);
    }
    std::vector<std::string> begun;
};

TEST_F(Char_Draw, shadow_volume_without_two_sided_stencil_uses_two_passes)
{
    Shadow_Mode = 2;
    Remake_Shadow_Mesh(&motion.data, 1, 0); // made on the recording device, which stays alive
    ASSERT_TRUE(model->Shadow_Mesh);
    // Held in a local so that the recording device outlives the swap. dev and the meshes made on
    // it remain usable meanwhile.
    std::unique_ptr<device> recording = std::move(Dx_Device.Device);
    auto one_sided = std::make_unique<One_Sided_Device>();
    One_Sided_Device* d = one_sided.get();
    Dx_Device.Device = std::move(one_sided);
    // Emptied first, so that the load below has to fill this entry with the one-sided device in
    // place.
    Effect_Table[4].reset();
    ASSERT_TRUE(Load_Pack_Effects());
    dev->clear_log();
    Char_Draw_SVol(&motion.data, 0, 0);
    EXPECT_EQ(d->begun, (std::vector<std::string>{"RenderShadowVolume"}));
    // The mesh belongs to the recording device, so its draws appear in that log while the
    // technique is noted by the other device. One technique with two passes gives two draws.
    EXPECT_EQ(Draws(*dev).size(), 2u) << "one draw of the mesh per pass";
    // The effects loaded for the one-sided device must go before the next line destroys it.
    Release_Effects();
    Dx_Device.Device = std::move(recording);
    dev = static_cast<recording_device*>(Dx_Device.Device.get());
}

TEST_F(Char_Draw, planar_shadow_flattens_a_palette_of_its_own_and_draws_every_subset_white)
{
    Player[0].Char_No = 30;
    // Gives subset 2 the anime class, to show that the planar shadow pays no attention to classes.
    Material_Class_Table[0][30][2] = 2;
    Bone_Palette[0][1] = host::translation(0, 50, 0);
    // Light along (1, 1.2, 1), with w = 0 for a direction, projected onto the plane (0, 1, 0, -1),
    // which is y = 1.
    const host::mat4 flatten = host::shadow({1.0f, 1.2f, 1.0f, 0.0f}, {0, 1, 0, -1});
    // While J is held, Dat grows by 0.1 for each subset drawn, so the first draw sees one step and
    // Tune_Dat ends 13 steps, or 1.3, higher.
    Key_State[0x24] = 0x80; // J
    const float before = Tune_Dat;
    Char_Draw_Plane_Shadow(&motion.data, 0, 0);
    Key_State[0x24] = 0;
    // The wrapper leaves depth testing off when it returns, so the test turns it on again at the
    // end.
    EXPECT_EQ(dev->get_render_state(rs::z_enable), 0u);
    EXPECT_EQ(Bone_Palette[0][1].m[3][1], 50.0f) << "the body's palette stays as it was";
    const host::mat4 flat = Bone_Palette[0][1] * flatten;
    for (int k = 0; k < 16; ++k) EXPECT_NEAR(Plane_Shadow_Palette[0][1].data()[k], flat.data()[k], 1e-5f);
    // Registers 12 to 14 take bone 1's matrix transposed, so the w of each register holds one
    // component of the translation.
    const host::mat4 reg = host::transpose(flat * dev->get_transform(transform_kind::view));
    for (int r = 0; r < 3; ++r) {
        const host::vec4 c = dev->vertex_constant(12 + r);
        EXPECT_NEAR(c.x, reg.m[r][0], 1e-4f);
        EXPECT_NEAR(c.w, reg.m[r][3], 1e-4f);
    }
    // The body's light direction, (1, 1, 1) at unit length, and not the direction that casts the
    // shadow, whose y would be about 0.647.
    EXPECT_NEAR(dev->vertex_constant(7).y, 1 / std::sqrt(3.0f), 1e-5f);
    EXPECT_EQ(Drawn_Subsets(), Subsets_But({})); // every class, character 30's twelfth included
    Expect_Colour(At("MaterialDiffuse", 12), {1, 1, 1, 1});
    const std::vector<double> bones = At("mWorldMatrixArray", 0);
    // Element 13 of a matrix is its y translation, which the view leaves alone because it only
    // shifts z.
    EXPECT_NEAR(bones[16 + 13], flat.m[3][1], 1e-4);
    EXPECT_NEAR(At("Dat", 0)[0], before + 0.1f, 1e-5);
    EXPECT_NEAR(Tune_Dat, before + 0.1f * Subsets, 1e-4);
    EXPECT_EQ(Culls(), (std::vector<std::uint32_t>{cull::none, cull::cw}));
    // A point of the model lands on the floor plane y = 1.
    const host::vec4 p = host::transform({3, 40, -2, 1}, Plane_Shadow_Palette[0][0]);
    // The flattening matrix also scales w, so the height is only right after dividing by it.
    EXPECT_NEAR(p.y / p.w, 1.0f, 1e-4f);
    EXPECT_GT(p.w, 0.0f) << "a negative w would be clipped away";
    Tune_Dat = before;
    dev->set_render_state(rs::z_enable, 1);
}

TEST_F(Char_Draw, wrappers_refuse_a_motion_that_is_not_loaded)
{
    Log_Capture log;
    Motion unloaded(2);
    unloaded.data.Loaded = 0;
    using Wrapper = void (*)(Motion_Data*, int, int);
    const std::pair<Wrapper, const char*> wrappers[] = {
        {Char_Draw_DS, "Char_DS_Err\n"},         {Char_Draw_AS, "Char_AS_Err\n"},
        {Char_Draw_Edge, "Char_Edge_Err\n"},     {Char_Draw_SVol, "Char_SVol_Err\n"},
        {Char_Draw_Normal, "Char_Normal_Err\n"}, {Char_Draw_Plane_Shadow, "Char_PS_Err\n"},
    };
    for (const auto& [wrapper, tag] : wrappers) {
        wrapper(&unloaded.data, 0, 0);
        wrapper(nullptr, 0, 0);
        // Two entries for each tag: one for the motion with Loaded at 0 and one for the null
        // pointer.
        EXPECT_EQ(log.count(tag), 2) << tag;
    }
    EXPECT_TRUE(Draws(*dev).empty());
}

TEST_F(Char_Draw, missing_effects_and_models_are_skipped)
{
    // Entry 0 draws both the class 0 body and its outline, so losing it leaves only subsets 1 and
    // 2.
    Effect_Table[0].reset();
    Char_Draw_DS(&motion.data, 0, 0);
    EXPECT_EQ(Drawn_Subsets(), (std::vector<int>{1, 2})); // the second toon and the anime effect
    Expect_Clean();
    Release_Effects();
    dev->clear_log();
    Shadow_Mode = 2;
    for (auto w : {Char_Draw_DS, Char_Draw_AS, Char_Draw_Edge, Char_Draw_SVol, Char_Draw_Normal, Char_Draw_Plane_Shadow})
        w(&motion.data, 0, 0);
    EXPECT_TRUE(Draws(*dev).empty());
    // The effects are loaded again so that the second half lacks only the model.
    ASSERT_TRUE(Load_Pack_Effects());
    Remove_Model(0);
    // Remove_Model has ended the model's life. TearDown removes slot 0 once more, so removal has
    // to accept an empty slot.
    model = nullptr;
    for (auto w : {Char_Draw_DS, Char_Draw_AS, Char_Draw_Edge, Char_Draw_SVol, Char_Draw_Normal, Char_Draw_Plane_Shadow})
        w(&motion.data, 0, 0);
    EXPECT_TRUE(Draws(*dev).empty());
    Expect_Clean();
}

TEST_F(Char_Draw, a_damaged_subset_range_is_reported_once_and_not_drawn)
{
    Log_Capture log;
    // Far more faces than the sphere has, so the range runs past the end of the mesh.
    model->Subsets[0].Face_Count = 100000;
    testing::internal::CaptureStderr();
    Draw_Model_Toon(model, 0, 2, 0, 1.0f, 0);
    Draw_Model_Toon(model, 0, 2, 0, 1.0f, 0);
    const std::string boxes = testing::internal::GetCapturedStderr();
    // Each call draws 10 subsets: 13 less the two of other classes and the damaged one. The rest
    // of the model is still drawn.
    EXPECT_EQ(Drawn_Subsets().size(), std::size_t(2 * (Subsets - 3)));
    // The log gets an entry at each call, but the message captured from stderr appears only the
    // first time.
    EXPECT_EQ(log.count("DrawDp"), 2);
    std::size_t shown = 0;
    for (std::size_t at = boxes.find("DrawDp"); at != std::string::npos; at = boxes.find("DrawDp", at + 1)) ++shown;
    EXPECT_EQ(shown, 1u);
}

} // namespace
