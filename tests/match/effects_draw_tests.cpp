// The effect steps of the fight frame on the recording device: how long each spark, particle, flash,
// smoke, landing effect, aura, ring and gauge-move flash lives and at what size it is drawn, the weapon
// trail's point buffers, the beam quads, the character effect conditions, and that a headless run
// leaves the same fight state as a drawn one.
#include "fight_fixture.h"

#include "draw/draw_fixtures.h"

#include "content/content.h"
#include "host/gfx/recording.h"
#include "shell/device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace host::gfx;
using rs = render_state;

namespace {

// One mesh draw as the device saw it.
struct Drawn {
    host::mat4 World;
    const texture* Texture;
    std::uint32_t Cull;
    // The length of a basis row is the scale on that axis whatever the rotation, so a turned mesh
    // still reports its size. The sign is lost: a mesh scaled by -3 reads as 3.
    float Sx() const { return host::length(host::vec3{World.m[0][0], World.m[0][1], World.m[0][2]}); }
    float Sy() const { return host::length(host::vec3{World.m[1][0], World.m[1][1], World.m[1][2]}); }
    float Sz() const { return host::length(host::vec3{World.m[2][0], World.m[2][1], World.m[2][2]}); }
    // Matrices here multiply row vectors, so the translation sits in the fourth row, not the
    // fourth column.
    host::vec3 At() const { return {World.m[3][0], World.m[3][1], World.m[3][2]}; }
};

// Fixture that swaps the global device for a recorder. A test sets up effect state in the globals,
// calls a step, then checks both the state left behind and the draws found in the recorder's log.
class Effects_Draw : public fight::Fight_Test {
protected:
    // The base fixture goes first so that the fight state exists. The device must then be in place
    // before the meshes and textures, since both are made through it.
    void SetUp() override
    {
        fight::Fight_Test::SetUp();
        Dx_Device.Device = std::make_unique<recording_device>();
        // A plain view of the device that Dx_Device owns. It stays valid while that object lives,
        // even when a test moves the ownership to a local pointer to go headless.
        dev = static_cast<recording_device*>(Dx_Device.Device.get());
        for (int slot : {0, 3, 4, 15}) draw_fixture::Install_Mesh_Slot(slot, 1, *dev);
        for (int id : Loaded_Textures) Tex_Table[id] = dev->create_texture(4, 4, 1, format::a8r8g8b8);
        Reset_Effect_Globals();
    }
    void TearDown() override
    {
        // Meshes and textures are let go while the device that made them still exists; the device
        // itself goes after them and before the base fixture.
        for (int slot : {0, 3, 4, 15}) Release_Mesh(&Mesh_Table[slot]);
        for (int id : Loaded_Textures) Tex_Table[id].reset();
        Dx_Device.Device.reset();
        fight::Fight_Test::TearDown();
    }

    // These globals outlive a single test, and some tests leave them changed, such as Hit_Stop at
    // 4, so each test starts from these values. The headless comparison also calls this before
    // each of its two runs.
    static void Reset_Effect_Globals()
    {
        Fx_Pulse = 1.0f;
        Fx_Cycle[0] = 0;
        Fx_Cycle[1] = 1;
        Beam_Flip = 1;
        Hit_Stop = 0;
        Spin_Phase = 0;
        std::memset(Trail_Points, 0, sizeof Trail_Points);
        std::memset(Trail_Width, 0, sizeof Trail_Width);
        std::memset(Trail_Angle, 0, sizeof Trail_Angle);
        std::memset(Trail_Count, 0, sizeof Trail_Count);
        std::memset(Trail_Full, 0, sizeof Trail_Full);
        // With identity matrices a bone or model that a test does not place sits at the origin,
        // unturned and unscaled.
        for (auto& row : Bone_World)
            for (host::mat4& m : row) m = host::identity();
        for (host::mat4& m : Model_World) m = host::identity();
        // A fixed seed gives the steps the same random numbers each time, which the comparison of
        // two runs at the end depends on.
        Seed_Rand(7);
    }

    // Only these ids get a texture here. Ids such as 26, 29, 35, 64 and 68 are also expected by
    // tests, but for them the check compares with whatever the table already holds.
    static constexpr int Loaded_Textures[] = {4, 10, 13, 15, 18, 21, 24, 28, 50, 56, 63, 70, 71, 72, 74, 75, 77,
                                              80, 81, 83, 85, 88};

    // Collects only indexed draws that carry a state snapshot. Trail ribbons and beams go out as
    // draw_primitive_up and so never appear in this list; Fans finds those.
    std::vector<Drawn> Mesh_Draws() const
    {
        std::vector<Drawn> out;
        for (const record& r : dev->log())
            if (r.kind == call::draw_indexed_primitive && r.state)
                out.push_back({r.state->transforms[0], r.state->textures[0],
                               r.state->render[std::size_t(rs::cull_mode)]});
        return out;
    }
    // Calls the step until `done` holds (at most `limit` times); the draws of each call.
    std::vector<std::vector<Drawn>> Frames(const std::function<void()>& step, const std::function<bool()>& done,
                                           int limit = 400)
    {
        std::vector<std::vector<Drawn>> frames;
        // The condition is tested before a step, so the call in which an effect switches itself
        // off is still counted, along with its draws. A condition that is already true gives no
        // frames, and one that stays false gives exactly `limit` frames.
        for (int i = 0; i < limit && !done(); ++i) {
            // Clearing before the step keeps one frame's draws apart from the last. After the loop
            // the log holds only the final frame.
            dev->clear_log();
            step();
            frames.push_back(Mesh_Draws());
        }
        return frames;
    }
    const texture* Tex(int id) const { return id >= 0 && id < 100 ? Tex_Table[id].get() : nullptr; }

    recording_device* dev = nullptr;
};

void Place_Bone(int row, int bone, float x, float y, float z)
{
    // Replaces the whole matrix, so any turn or scale the bone had is gone and only the position
    // remains.
    Bone_World[row][bone] = host::translation(x, y, z);
}

// ---- Hit sparks, particles and the hit flash ----

struct Spark_Case {
    int Type;
    // Calls made until the step sets the type back to 0, the last one included.
    int Frames;
    int Texture;
    // The height is twice the running scale instead of the scale plus one. Both give 2 at scale 1,
    // so the shapes part only from the second frame: at 1.16 the height is 2.32 against 2.16.
    bool Tall;
};

TEST_F(Effects_Draw, each_spark_type_lives_its_frames_with_its_texture_and_shape)
{
    const Spark_Case cases[] = {{1, 15, 4, false},  {6, 15, 4, false},  {2, 15, 18, false}, {4, 13, 4, false},
                                {5, 8, 4, false},   {10, 10, 77, true}, {11, 13, 77, true}, {12, 13, 77, true},
                                {3, 16, 29, false}, {100, 15, 26, false}};
    for (const Spark_Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.Type));
        Hit_Spark_Block& h = Player[1].Hit_Spark;
        // The cases reuse one block and one slot, so a full reset keeps the scale grown in the
        // previous case out of the next.
        h = Hit_Spark_Block{};
        h.Spark_Type[3] = c.Type;
        h.Spark_Scale[3] = 1.0f;
        h.Spark_Pos[3][0] = 120;
        h.Spark_Pos[3][1] = 340;
        // The spark frees itself by setting its type to 0, and that is what ends the run.
        const auto frames = Frames([] { Draw_Hit_Sparks(1); }, [&] { return h.Spark_Type[3] == 0; });
        ASSERT_EQ(int(frames.size()), c.Frames);
        float s = 1.0f;
        for (const auto& f : frames) {
            // Exactly one draw in every frame, the last one too: the spark is still drawn in the
            // call that frees it.
            ASSERT_EQ(f.size(), 1u);
            EXPECT_EQ(f[0].Texture, Tex(c.Texture));
            EXPECT_NEAR(f[0].Sx(), s + 1, 1e-3f);
            EXPECT_NEAR(f[0].Sy(), c.Tall ? 2 * s : s + 1, 1e-3f);
            EXPECT_NEAR(f[0].At().x, 120, 1e-3f);
            EXPECT_NEAR(f[0].At().y, 340, 1e-3f);
            EXPECT_EQ(f[0].At().z, 0);
            // Growth comes after the draw, so the first frame shows the entry scale. Type 100
            // grows faster than the rest, by 1.2 a frame.
            s *= c.Type == 100 ? 1.2f : 1.16f;
        }
    }
}

TEST_F(Effects_Draw, a_first_hit_spark_grows_from_two_and_other_types_keep_their_entry)
{
    Hit_Spark_Block& h = Player[0].Hit_Spark;
    h.Spark_Type[0] = 1;
    h.Spark_Scale[0] = 1.0f;
    h.Spark_Type[1] = 7;
    h.Spark_Scale[1] = 1.0f;
    // The condition never holds, so exactly three frames run. The scale goes 1, 1.16, 1.3456 and
    // is drawn one larger: 2, 2.16, 2.3456.
    const auto frames = Frames([] { Draw_Hit_Sparks(0); }, [] { return false; }, 3);
    EXPECT_FLOAT_EQ(frames[0][0].Sx(), 2.0f);
    EXPECT_NEAR(frames[1][0].Sx(), 2.16f, 1e-5f);
    EXPECT_NEAR(frames[2][0].Sx(), 2.3456f, 1e-5f);
    EXPECT_EQ(frames[2].size(), 1u); // type 7 draws nothing
    EXPECT_EQ(h.Spark_Type[1], 7);
    EXPECT_EQ(h.Spark_Scale[1], 1.0f);
}

TEST_F(Effects_Draw, particles_move_shrink_and_are_freed_once_too_small_to_see)
{
    Hit_Spark_Block& h = Player[0].Hit_Spark;
    for (int k = 0; k < 30; ++k) {
        // Odd slots get state 2 and even slots state 1; the state picks the texture, 77 or 56.
        h.Particle_State[k] = k % 2 ? 2 : 1;
        h.Particle_Size[k] = 1.6f;
        h.Particle_Speed[k] = 1.5f;
        h.Particle_Angle[k] = static_cast<float>(k * 12);
        h.Particle_Pos[k][0] = 100;
        h.Particle_Pos[k][1] = 200;
    }
    dev->clear_log();
    Draw_Spark_Particles(0);
    const auto first = Mesh_Draws();
    ASSERT_EQ(first.size(), 30u);
    for (int k = 0; k < 30; ++k) {
        const float a = static_cast<float>(k * 12);
        // The move uses the size from before the shrink: 1.6 * 1.5 * 30 is 72 units in the first
        // frame. The angle goes to sin and cos as it is, so it counts as radians. Particle 0, with
        // angle 0, goes straight up from 200 to 272.
        EXPECT_NEAR(h.Particle_Pos[k][0], 100 + std::sin(-a) * 1.6f * 1.5f * 30, 1e-3f);
        EXPECT_NEAR(h.Particle_Pos[k][1], 200 + std::cos(-a) * 1.6f * 1.5f * 30, 1e-3f);
        EXPECT_EQ(first[std::size_t(k)].Texture, Tex(k % 2 ? 77 : 56));
        EXPECT_NEAR(first[std::size_t(k)].Sx(), 1.6f, 1e-5f);
    }

    // A factor of 10/11 per frame: freed on the frame the size falls below 1e-6, not kept for ever.
    float size = 1.6f * 0.9090909f;
    int expected = 1;
    while (size >= 1e-6f) {
        size *= 0.9090909f;
        ++expected;
    }
    // Starts at 1 because the call checked above was already the first frame.
    int frames = 1;
    while (h.Particle_State[0] != 0 && frames < 1000) {
        Draw_Spark_Particles(0);
        ++frames;
    }
    EXPECT_EQ(frames, expected);
    EXPECT_LT(frames, 200);
    // Watching particle 0 is enough in the loop above: all thirty began at the same size, so they
    // fall below the limit in the same frame.
    for (int k = 0; k < 30; ++k) EXPECT_EQ(h.Particle_State[k], 0);
}

TEST_F(Effects_Draw, particles_wait_for_particle_zero)
{
    Hit_Spark_Block& h = Player[0].Hit_Spark;
    // Slot 5 is ready to fly, but slot 0 is free, and a free slot 0 makes the step skip the block:
    // nothing is drawn and neither position nor size changes. Code that starts particles must
    // therefore fill slot 0.
    h.Particle_State[5] = 1;
    h.Particle_Size[5] = 1.6f;
    h.Particle_Speed[5] = 1;
    dev->clear_log();
    Draw_Spark_Particles(0);
    EXPECT_TRUE(Mesh_Draws().empty());
    EXPECT_EQ(h.Particle_Pos[5][0], 0);
    EXPECT_EQ(h.Particle_Size[5], 1.6f);
}

TEST_F(Effects_Draw, the_hit_flash_is_drawn_fifteen_times_from_three_and_a_half)
{
    Hit_Spark_Block& h = Player[1].Hit_Spark;
    h.Hit_Flash_State[0] = 1;
    h.Hit_Flash_Scale[0] = 1.0f;
    const auto frames = Frames([] { Draw_Hit_Flash(1); }, [&] { return h.Hit_Flash_State[0] == 0; });
    ASSERT_EQ(frames.size(), 15u);
    // A stored scale of 1 is drawn at 3.5 in the first frame.
    EXPECT_FLOAT_EQ(frames[0][0].Sx(), 3.5f);
    EXPECT_EQ(frames[0][0].Texture, Tex(72));
}

// ---- Gauge-move flash, aura, ring ----

struct Freeze_Case {
    int Start;
    int Draws;
    int End;
};

TEST_F(Effects_Draw, the_gauge_move_flash_lowers_freeze_and_draws_only_from_one_up)
{
    // Each call with Freeze at 1 or more takes off 2 and draws once. From 25 that is 25, 23, down
    // to 1, thirteen draws, ending at -1; from 2 it is one draw, ending at 0. At 0 or below the
    // value is left alone.
    const Freeze_Case cases[] = {{25, 13, -1}, {1, 1, -1}, {2, 1, 0}, {0, 0, 0}, {-1, 0, -1}};
    for (const Freeze_Case& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.Start));
        Player[0].Freeze = c.Start;
        const auto frames = Frames([] { Draw_Gauge_Flash(0); }, [] { return false; }, 30);
        int drawn = 0;
        float expected = static_cast<float>(c.Start);
        for (const auto& f : frames) {
            if (f.empty()) continue;
            ++drawn;
            // The size drawn is the value after the step: 23 in the first frame from 25. The last
            // draw from 1 has -1, which Sx reads as 1, hence the fabs below.
            expected -= 2;
            ASSERT_EQ(f.size(), 1u);
            EXPECT_NEAR(f[0].Sx(), std::fabs(expected), 1e-4f);
            EXPECT_EQ(f[0].Texture, Tex(28));
            EXPECT_EQ(f[0].Cull, cull::none);
        }
        EXPECT_EQ(drawn, c.Draws);
        EXPECT_EQ(Player[0].Freeze, c.End);
    }
}

TEST_F(Effects_Draw, an_aura_of_93_frames_burns_on_eleven_bones_93_times)
{
    for (int kind : {1, 2, 3}) {
        Player_Slot& p = Player[1];
        p.Aura_On = 1;
        p.Aura_Kind = kind;
        // The timer is the number of frames left: 93 gives 93 drawn frames, and the call that
        // brings it to 0 also clears Aura_On.
        p.Aura_Timer = 93;
        for (int j = 0; j <= 10; ++j) Place_Bone(1, j, 10.0f * j, 500, 0);
        const auto frames = Frames([] { Draw_Hit_Aura(1); }, [&] { return p.Aura_On == 0; });
        ASSERT_EQ(frames.size(), 93u);
        ASSERT_EQ(frames[0].size(), 11u);
        EXPECT_EQ(frames[0][10].At().x, 100);
        // The flame is drawn 150 below its bone, so a bone at 500 gives 350. Draw 10 belongs to
        // bone 10, placed at x 100 above.
        EXPECT_EQ(frames[0][10].At().y, 350);
        EXPECT_EQ(frames[0][0].Texture, Tex(kind == 1 ? 13 : kind == 2 ? 24 : 35));
        EXPECT_EQ(p.Aura_Timer, 0);
    }
}

TEST_F(Effects_Draw, an_air_dash_ring_is_drawn_at_sizes_one_to_ten)
{
    Player_Slot& p = Player[0];
    p.Dash_Ring_On = 1;
    p.Dash_Ring_Size = 0;
    p.Dash_Ring_Dir = -1;
    p.Dash_Ring_Pos[0] = 300;
    p.Dash_Ring_Pos[1] = 100;
    const auto frames = Frames([] { Draw_Dash_Ring(0); }, [&] { return p.Dash_Ring_On == 0; });
    ASSERT_EQ(frames.size(), 10u);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        ASSERT_EQ(frames[i].size(), 2u);
        // The size goes up before the draw, so a ring started at 0 is first seen at 1 and last at
        // 10.
        EXPECT_FLOAT_EQ(frames[i][0].Sx(), float(i + 1));
        // The ring stands 600 above the stored position, so 100 becomes 700. The plate is the
        // second draw: with direction -1 it lies at 300 + 200.
        EXPECT_EQ(frames[i][0].At().y, 700);
        EXPECT_EQ(frames[i][1].At().x, 500); // the plate trails 200 behind the dash
        EXPECT_EQ(frames[i][1].Texture, Tex(15));
    }
}

// ---- Smoke and landing ----

TEST_F(Effects_Draw, smoke_meshes_grow_sixteen_frames_and_only_the_first_two_objects_count)
{
    for (int bank = 0; bank < 2; ++bank)
        for (Shot_Object& o : Smoke_Mesh_Pool[bank]) o.Active = 1;
    // All active objects start together, so the last one that counts, bank 1 slot 1, can stand for
    // the rest.
    const auto frames = Frames(Draw_Smoke_Meshes, [] { return Smoke_Mesh_Pool[1][1].Active == 0; });
    ASSERT_EQ(frames.size(), 16u);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // Two banks with two objects each. Here the draw comes before the growth, so the first
        // frame has size 0 and the last 15.
        ASSERT_EQ(frames[i].size(), 4u);
        EXPECT_FLOAT_EQ(frames[i][0].Sx(), float(i));
    }
    // The third object was switched on as well, yet it is neither grown nor freed.
    EXPECT_EQ(Smoke_Mesh_Pool[0][2].Active, 1);
    EXPECT_EQ(Smoke_Mesh_Pool[0][2].Scale, 0);
}

TEST_F(Effects_Draw, smoke_sprites_drift_by_the_sine_of_their_angle_and_grow_to_five)
{
    Shot_Object& o = Smoke_Sprite_Pool[1][9];
    o.Active = 1;
    o.Angle = 2;
    o.Shot_X = 50;
    const auto frames = Frames(Draw_Smoke_Sprites, [&] { return o.Active == 0; });
    ASSERT_EQ(frames.size(), 11u);
    EXPECT_EQ(frames[0][0].Texture, Tex(74));
    EXPECT_FLOAT_EQ(frames.back()[0].Sx(), 5.0f);
    // The sprite moves 10 * sin(angle) in each of its 11 frames, the one that frees it included.
    // The angle of 2 is in radians, so the drift is about 100 and the sprite ends near x 150.
    EXPECT_NEAR(o.Shot_X, 50 + 11 * 10 * std::sin(2.0f), 1e-3f);
}

TEST_F(Effects_Draw, a_landing_effect_grows_before_each_draw_and_follows_the_player)
{
    Landing_Effect[1].Active = 1;
    Landing_Effect[1].Scale = 0;
    const auto frames = Frames(
        [] {
            // The player moves before the step, so a position stored when the effect began would
            // fail the check: the draws must follow from 510 to 610.
            Player[1].Pos_X += 10;
            Draw_Landing_Effects();
        },
        [] { return Landing_Effect[1].Active == 0; });
    ASSERT_EQ(frames.size(), 11u);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // Sizes run from 0.5 to 5.5, since the growth of a half comes before the draw.
        EXPECT_FLOAT_EQ(frames[i][0].Sx(), 0.5f * float(i + 1));
        EXPECT_EQ(frames[i][0].At().x, 510.0f + 10.0f * float(i));
        EXPECT_EQ(frames[i][0].At().y, 0);
    }
}

// ---- Counters ----

TEST_F(Effects_Draw, the_pulse_and_the_cycle_pair_repeat)
{
    std::vector<float> pulse;
    for (int i = 0; i < 7; ++i) {
        Step_Fx_Pulse();
        pulse.push_back(Fx_Pulse);
    }
    // Quarter steps up to 2.5, then back to 1.25 and not to the starting 1.0. The value repeats
    // every six frames, and 1.0 is seen only before the first step.
    EXPECT_EQ(pulse, (std::vector<float>{1.25f, 1.5f, 1.75f, 2.0f, 2.25f, 2.5f, 1.25f}));

    std::vector<int> first, second;
    for (int i = 0; i < 8; ++i) {
        // No trail is active here. The trail step advances the cycle pair all the same, so it must
        // be called every frame even when there is no weapon trail to draw.
        Draw_Weapon_Trails();
        first.push_back(Fx_Cycle[0]);
        second.push_back(Fx_Cycle[1]);
    }
    EXPECT_EQ(first, (std::vector<int>{1, 0, 1, 0, 1, 0, 1, 0}));
    // The second counter swaps between 1 and 2 only when the first returns to 0, so it repeats
    // every four frames while the first repeats every two.
    EXPECT_EQ(second, (std::vector<int>{1, 2, 2, 1, 1, 2, 2, 1}));
}

// ---- Weapon trail ----

std::vector<const record*> Fans(const recording_device& d)
{
    // Trails and beams are drawn from vertices handed over with the call, so their corner data is
    // stored in the record itself and can be checked.
    return d.find(call::draw_primitive_up);
}

TEST_F(Effects_Draw, a_trail_on_a_still_bone_widens_by_twenty_steps_a_point_and_fills_in_ten_updates)
{
    Player_Slot& p = Player[0];
    p.Trail_Step = 2.0f;
    p.Trail_Bone = 7;
    Place_Bone(0, 7, 40, 600, 0);
    for (int update = 1; update <= 12; ++update) {
        dev->clear_log();
        Draw_Weapon_Trails();
        // Ten points make at most nine quads, so the count stops at 9. From the tenth update on
        // Trail_Full rises by one each time: 1, 2, 3 for updates 10 to 12.
        const int count = update < 10 ? update : 9;
        EXPECT_EQ(Trail_Count[0], count);
        EXPECT_EQ(Trail_Full[0], update < 10 ? 0 : update - 9);
        EXPECT_EQ(int(Fans(*dev).size()), count) << update; // every quad has zero length
        if (update == 10) {
            // A point is 20 * Trail_Step wider than the one before it, here 40, so the tail has 0
            // and the newest point 360.
            for (int k = 0; k < 10; ++k) EXPECT_EQ(Trail_Width[0][k], 40.0f * float(k));
        }
    }
    // Full: the widths slide with the points and the newest keeps the last width.
    for (int k = 0; k < 10; ++k) {
        // Updates 11 and 12 each moved the widths down one place: point 0 now has 80, and points 7
        // to 9 all have 360.
        EXPECT_EQ(Trail_Width[0][k], 40.0f * float(std::min(k + 2, 9)));
        EXPECT_EQ(Trail_Points[0][k][0], 40);
        EXPECT_EQ(Trail_Points[0][k][1], 600);
    }
}

TEST_F(Effects_Draw, a_full_trail_slides_one_point_a_frame_and_stands_still_in_hit_stop)
{
    Player_Slot& p = Player[0];
    p.Trail_Step = 3.0f;
    p.Trail_Bone = 8;
    for (int frame = 1; frame <= 13; ++frame) {
        Place_Bone(0, 8, 10.0f * float(frame), 0, 0);
        Draw_Weapon_Trails();
    }
    // After 13 frames the ten points hold the bone positions of frames 4 to 13: point 0 is at 40
    // and point 9, the newest, at 130.
    for (int k = 0; k < 10; ++k) EXPECT_EQ(Trail_Points[0][k][0], 10.0f * float(13 - 9 + k)) << k;

    float before[10][3];
    std::memcpy(before, Trail_Points[0], sizeof before);
    Hit_Stop = 4;
    // The bone is moved far away so that an update during hit stop would show up in the points.
    Place_Bone(0, 8, 999, 0, 0);
    dev->clear_log();
    Draw_Weapon_Trails();
    EXPECT_EQ(std::memcmp(before, Trail_Points[0], sizeof before), 0);
    EXPECT_EQ(Fans(*dev).size(), 9u); // still drawn
}

TEST_F(Effects_Draw, a_frame_without_a_trail_step_resets_the_trail_to_the_bone)
{
    Player_Slot& p = Player[1];
    p.Trail_Step = 4.0f;
    p.Trail_Bone = 3;
    for (int frame = 0; frame < 5; ++frame) {
        Place_Bone(1, 3, 100.0f * float(frame), 0, 0);
        Draw_Weapon_Trails();
    }
    p.Trail_Step = 0;
    // The five earlier updates left points spread from 0 to 400. One call without a step must
    // bring all ten to the new bone position and clear widths, angles and both counters.
    Place_Bone(1, 3, -7, 8, 9);
    dev->clear_log();
    Draw_Weapon_Trails();
    EXPECT_TRUE(Fans(*dev).empty());
    EXPECT_EQ(Trail_Count[1], 0);
    EXPECT_EQ(Trail_Full[1], 0);
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(Trail_Points[1][k][0], -7);
        EXPECT_EQ(Trail_Points[1][k][2], 9);
        EXPECT_EQ(Trail_Width[1][k], 0);
        EXPECT_EQ(Trail_Angle[1][k], 0);
    }
}

TEST_F(Effects_Draw, trail_quads_span_each_point_across_its_angle_with_turned_texture_coordinates)
{
    Player_Slot& p = Player[0];
    p.Trail_Step = 2.0f;
    p.Trail_Bone = 7;
    p.Trail_Tex_Angle = 0;
    // A call with step 0 is what puts the points at the bone. Without it the ribbon would start
    // from whatever the buffers held.
    p.Trail_Step = 0;
    Draw_Weapon_Trails(); // starts every point at the bone
    p.Trail_Step = 2.0f;
    for (int frame = 0; frame < 3; ++frame) {
        Place_Bone(0, 7, 0, 100.0f * float(frame), 0); // rising: the ribbon lies across x
        dev->clear_log();
        Draw_Weapon_Trails();
    }
    const auto fans = Fans(*dev);
    ASSERT_EQ(fans.size(), 3u);
    for (std::size_t q = 0; q < fans.size(); ++q) {
        const record& r = *fans[q];
        EXPECT_EQ(r.value(0), double(primitive::triangle_fan));
        ASSERT_EQ(r.data.size(), 4 * sizeof(Color_Vertex));
        Color_Vertex v[4];
        // The record keeps the vertices as raw bytes, so they are copied into typed vertices
        // before use.
        std::memcpy(v, r.data.data(), sizeof v);
        // Quad q spans points q and q + 1; three updates after the reset give three quads.
        const int k = int(q) + 1;
        for (int c = 0; c < 4; ++c) EXPECT_EQ(v[c].Color, 0xFFFFFFD4u);
        // Each edge is centred on its point, as wide as twice its width.
        const float* p0 = Trail_Points[0][k - 1];
        const float* p1 = Trail_Points[0][k];
        EXPECT_NEAR((v[0].X + v[1].X) / 2, p0[0], 1e-3f);
        EXPECT_NEAR((v[0].Y + v[1].Y) / 2, p0[1], 1e-3f);
        EXPECT_NEAR((v[2].X + v[3].X) / 2, p1[0], 1e-3f);
        EXPECT_NEAR((v[2].Y + v[3].Y) / 2, p1[1], 1e-3f);
        EXPECT_NEAR(std::hypot(v[2].X - v[3].X, v[2].Y - v[3].Y), 2 * Trail_Width[0][k], 1e-2f);
        // The bone climbs along y, so an edge lies along x and its x extent alone must give the
        // full width.
        EXPECT_NEAR(std::fabs(v[2].X - v[3].X), 2 * Trail_Width[0][k], 0.1f); // across the climb
        // Texture corners (1, 0), (1, 1), (0, 1), (0, 0) with the turn 0.
        EXPECT_NEAR(v[0].U, 1, 1e-3f);
        EXPECT_NEAR(v[0].V, 0, 1e-3f);
        EXPECT_NEAR(v[1].V, 1, 1e-3f);
        EXPECT_NEAR(v[2].U, 0, 1e-3f);
        EXPECT_NEAR(v[2].V, 1, 1e-3f);
        EXPECT_NEAR(v[3].V, 0, 1e-3f);
        EXPECT_EQ(r.state->textures[0], Tex(75));
        EXPECT_EQ(r.state->render[std::size_t(rs::cull_mode)], cull::none);
        EXPECT_EQ(r.state->render[std::size_t(rs::alpha_test_enable)], 1u);
    }
    // The draw states were checked from the snapshot in each record; these read the device
    // afterwards. The step must put them back, or later draws would take over the ribbon's
    // settings.
    EXPECT_EQ(dev->get_render_state(rs::alpha_test_enable), 0u);
    EXPECT_EQ(dev->get_render_state(rs::cull_mode), cull::cw);
    EXPECT_EQ(dev->get_render_state(rs::lighting), 1u);
}

TEST_F(Effects_Draw, in_mode_one_the_whole_ribbon_turns_with_the_player)
{
    Player_Slot& p = Player[0];
    p.Trail_Step = 2.0f;
    p.Trail_Bone = 7;
    p.Trail_Mode = 1;
    p.Trail_Angle_Offset = 10;
    Place_Bone(0, 7, 100, 0, 0);
    p.Pos_X = 0;
    // Ten updates fill the trail while the player stands left of the bone.
    for (int frame = 0; frame < 10; ++frame) Draw_Weapon_Trails();
    float before[10];
    std::memcpy(before, Trail_Angle[0], sizeof before);
    p.Pos_X = 200; // now on the bone's other side
    Draw_Weapon_Trails();
    for (int k = 1; k < 10; ++k) {
        // A ribbon that kept one angle per point would turn only its newest one. In this mode all
        // points from 1 up share the new angle, and moving the player from x 0 to x 200, past the
        // bone at 100, turns it by 180 degrees.
        EXPECT_EQ(Trail_Angle[0][k], Trail_Angle[0][1]) << k;
        EXPECT_NEAR(std::fabs(Trail_Angle[0][k] - before[k]), 180, 0.01f) << k;
    }
}

// ---- Beams ----

struct Beam_Case {
    int Shooter;
    int Bank;
    int Slot;
    float Half_Height;
    // Where the beam's local origin must land: a hand bone for shooter 37, a point derived from
    // the model matrix for shooter 43.
    host::vec3 At;
};

TEST_F(Effects_Draw, beam_quads_reach_from_the_hand_along_their_angle)
{
    Place_Bone(0, 7, 100, 700, 5);
    Place_Bone(0, 8, 150, 650, 6);
    Place_Bone(1, 7, -100, 800, 7);
    Place_Bone(1, 8, -150, 850, 8);
    // For shooter 43 the expected origin is this position lowered by 150, with z forced to 0:
    // (900, 300, 40) gives (900, 150, 0). Row 0's model stands elsewhere, so using the wrong row
    // would fail.
    Model_World[1] = host::translation(900, 300, 40);
    Model_World[0] = host::translation(-900, 200, 30);
    const Beam_Case cases[] = {
        {37, 0, 1, 600, {100, 700, 5}},   {37, 0, 0, 200, {150, 650, 6}}, {43, 1, 0, 400, {900, 150, 0}},
        {43, 1, 1, 600, {900, 150, 0}},   {37, 1, 1, 600, {-100, 800, 7}},
        {43, 2, 0, 400, {900, 150, 0}}, // reflected by row 0: still held by row 1
    };
    for (const Beam_Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Shooter) + " bank " + std::to_string(c.Bank) + " slot " + std::to_string(c.Slot));
        // The pool is emptied for each case, so the one fan expected can only come from the slot
        // under test.
        std::memset(Shot_Pool, 0, sizeof Shot_Pool);
        Shot_Object& o = Shot_Pool[c.Bank][c.Slot];
        o.Shooter = c.Shooter;
        o.Shot_State = 100;
        o.Angle = 0.5f;
        dev->clear_log();
        Draw_Beams();
        const auto fans = Fans(*dev);
        ASSERT_EQ(fans.size(), 1u);
        const record& r = *fans[0];
        Color_Vertex v[4];
        ASSERT_EQ(r.data.size(), sizeof v);
        std::memcpy(v, r.data.data(), sizeof v);
        // Corners are in the beam's own space as x, y, u, v. It starts 500 behind its origin and
        // reaches 5000 ahead. Angle and position are only in the world matrix, so these numbers
        // can be compared exactly.
        const float corner[4][4] = {{-500, -c.Half_Height, 1, 1}, {-500, c.Half_Height, 1, 0},
                                    {5000, c.Half_Height, 0, 0}, {5000, -c.Half_Height, 0, 1}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(v[i].X, corner[i][0]);
            EXPECT_EQ(v[i].Y, corner[i][1]);
            EXPECT_EQ(v[i].Z, 0);
            EXPECT_EQ(v[i].U, corner[i][2]);
            EXPECT_EQ(v[i].V, corner[i][3]);
            EXPECT_EQ(v[i].Color, 0xFFFFFFD4u);
        }
        const host::mat4 world = r.state->transforms[0];
        // Sends the far end of the beam's centre line through the world matrix. With angle 0.5 in
        // radians the reach is about 4388 across and 2397 up, so the first case ends near (4488,
        // 3097).
        const host::vec3 tip = host::transform_coord({5000, 0, 0}, world);
        EXPECT_NEAR(tip.x, c.At.x + 5000 * std::cos(0.5f), 0.05f);
        EXPECT_NEAR(tip.y, c.At.y + 5000 * std::sin(0.5f), 0.05f);
        EXPECT_NEAR(tip.z, c.At.z, 1e-3f);
        EXPECT_EQ(r.state->textures[0], Tex(83));
        EXPECT_EQ(r.state->render[std::size_t(rs::cull_mode)], cull::ccw);
        EXPECT_EQ(r.state->render[std::size_t(rs::lighting)], 0u);
        EXPECT_EQ(r.state->fvf, Color_Vertex_Fvf);
    }
    EXPECT_EQ(dev->get_render_state(rs::alpha_test_enable), 0u);
    EXPECT_EQ(dev->get_render_state(rs::cull_mode), cull::cw);
    EXPECT_EQ(dev->get_render_state(rs::lighting), 1u);
}

TEST_F(Effects_Draw, only_live_beams_in_their_slots_are_drawn)
{
    Shot_Pool[0][2] = Shot_Object{};
    Shot_Pool[0][2].Shooter = 37; // slot 2 is not a beam slot
    Shot_Pool[0][2].Shot_State = 1;
    Shot_Pool[1][0].Shooter = 43;
    // Shooter 43 in this slot is drawn with state 100 in the test above, so here it is the state
    // that keeps the beam out.
    Shot_Pool[1][0].Shot_State = 2;
    Shot_Pool[1][6].Shooter = 37; // slot 6 is character 27's
    Shot_Pool[1][6].Shot_State = 1;
    dev->clear_log();
    Draw_Beams();
    EXPECT_TRUE(Fans(*dev).empty());
}

TEST_F(Effects_Draw, character_27s_beam_flips_its_picture_every_other_frame_also_headless)
{
    Shot_Object& o = Shot_Pool[0][6];
    o.Shooter = 27;
    o.Shot_State = 1;
    std::vector<float> first_v;
    for (int frame = 0; frame < 4; ++frame) {
        dev->clear_log();
        Draw_Beams();
        const auto fans = Fans(*dev);
        ASSERT_EQ(fans.size(), 1u);
        Color_Vertex v[4];
        std::memcpy(v, fans[0]->data.data(), sizeof v);
        EXPECT_EQ(v[1].Y, 400);
        first_v.push_back(v[0].V);
        EXPECT_EQ(fans[0]->state->textures[0], Tex(88));
    }
    EXPECT_EQ(first_v, (std::vector<float>{0, 1, 0, 1}));
    // Four flips bring the sign back to its starting value, so the headless call below must leave
    // it at -1.
    EXPECT_EQ(Beam_Flip, 1);

    // Taking the device out of Dx_Device is how a test goes headless. The local pointer keeps it
    // alive, and it has to go back before the test ends so that TearDown frees the meshes and
    // textures first.
    std::unique_ptr<device> kept = std::move(Dx_Device.Device);
    Draw_Beams();
    EXPECT_EQ(Beam_Flip, -1);
    Dx_Device.Device = std::move(kept);
}

// ---- Character effect meshes ----

struct Effect_Case {
    int Char_No;
    int Action;
    float Pos;
    // Picks which of the three effect steps is called. The texture is compared only when a draw is
    // expected, so it is 0 in the other rows.
    int Group;
    int Draws;
    int Texture;
};

TEST_F(Effects_Draw, character_effects_show_by_character_action_and_motion_position)
{
    // Many rows come in pairs around a limit: character 4 shows nothing at 1.99 and one mesh at
    // 2.0, character 27 still shows at 2.0 and no longer at 3.1. Others change only the action,
    // such as 37 in WIN_0 and STAND.
    const Effect_Case cases[] = {
        {4, SP_1, 2.0f, 1, 1, 50},     {4, SP_1, 1.99f, 1, 0, 0},    {4, SP_1, 2.5f, 1, 1, 50},
        {6, O_D_2, 1.0f, 1, 2, 71},    {6, O_D_2, 2.0f, 1, 1, 71},   {6, O_D_2, 3.0f, 1, 0, 0},
        {2, SP_4, 1.9f, 1, 1, 64},     {2, SP_4, 2.21f, 1, 0, 0},    {8, O_D_2, 1.0f, 1, 1, 70},
        {27, O_D_4, 0, 1, 2, 24},      {30, SP_2, 0.05f, 1, 0, 0},   {30, SP_2, 0.5f, 1, 1, 24},
        {30, SP_2, 1.5f, 1, 1, 24},    {34, SP_4, 2.95f, 1, 1, 80},  {37, WIN_0, 0, 1, 0, 0},
        {37, STAND, 0, 1, 2, 21},      {38, O_D_1, 2.5f, 1, 0, 0},   {38, O_D_1, 3.5f, 1, 1, 85},
        {27, O_D_3, 0.5f, 2, 1, 68},   {27, O_D_3, 2.0f, 2, 1, 68},  {27, O_D_3, 3.1f, 2, 0, 0},
        {36, SP_2, 1.1f, 2, 2, 68},    {36, SP_4, 1.1f, 2, 0, 0},    {6, S_ATT_3, 1.5f, 3, 1, 21},
        {6, J_ATT_3, 0.2f, 3, 1, 21},  {6, SP_3, 1.06f, 3, 0, 0},    {6, SP_4, 1.0f, 3, 2, 21},
    };
    for (const Effect_Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Char_No) + " action " + std::to_string(c.Action) + " at " +
                     std::to_string(c.Pos));
        Player_Slot& p = Player[0];
        p.Char_No = p.Table_Char = c.Char_No;
        p.Action = c.Action;
        p.Motion_Pos = c.Pos;
        p.Motion_Phase = 0;
        dev->clear_log();
        if (c.Group == 1) Draw_Char_Effects_1(0);
        if (c.Group == 2) Draw_Char_Effects_2(0);
        if (c.Group == 3) Draw_Char_Effects_3(0);
        const auto draws = Mesh_Draws();
        ASSERT_EQ(int(draws.size()), c.Draws);
        if (c.Draws > 0) {
            EXPECT_EQ(draws[0].Texture, Tex(c.Texture));
        }
    }
}

TEST_F(Effects_Draw, character_4s_blast_shrinks_from_its_second_row_just_past_two)
{
    Player_Slot& p = Player[0];
    p.Char_No = 4;
    p.Action = SP_1;
    Place_Bone(0, 0, 0, 1000, 0);
    p.Motion_Pos = 2.0f;
    dev->clear_log();
    Draw_Char_Effects_1(0);
    // At exactly 2.0 the first row still applies. The pulse is 1 after the reset, so the size is
    // 3.
    EXPECT_FLOAT_EQ(Mesh_Draws()[0].Sx(), Fx_Pulse + 2);
    p.Motion_Pos = 2.0001f;
    dev->clear_log();
    Draw_Char_Effects_1(0);
    const Drawn d = Mesh_Draws()[0];
    // The part of the motion left before position 3. Here it is 0.9999, so the size is about 4, x
    // about 500 and y about 825, and all three offsets shrink to nothing as the motion nears 3.
    const float l = 3 - 2.0001f;
    EXPECT_NEAR(d.Sx(), 4 * l, 1e-4f);
    EXPECT_NEAR(d.At().x, 500 * l, 1e-2f);
    EXPECT_NEAR(d.At().y, 1000 - 175 * l, 1e-2f);
}

TEST_F(Effects_Draw, the_gauge_move_blasts_of_36_and_11_show_in_the_first_hit_window)
{
    for (int c : {36, 11}) {
        // The window is written into the attack table itself, so the result does not depend on the
        // loaded values. Rows are indexed by action less Attack_Row_Base.
        Attack_Data_Record& r = Attack_Data[c][O_D_1 - Attack_Row_Base];
        r.Open_1 = 1.5f;
        r.Close_1 = 2.5f;
        Player_Slot& p = Player[1];
        p.Char_No = p.Table_Char = c;
        p.Action = O_D_1;
        // Both ends of the window count as inside: 1.5 and 2.5 show the blast, 1.49 and 2.51 do
        // not. Phases 0 and 1 are allowed, while phase 2 hides it even at the opening position.
        const struct {
            float Pos;
            int Phase;
            bool Shown;
        } steps[] = {{r.Open_1, 0, true}, {r.Close_1, 1, true}, {r.Close_1 + 0.01f, 0, false},
                     {r.Open_1 - 0.01f, 0, false}, {r.Open_1, 2, false}};
        for (const auto& s : steps) {
            p.Motion_Pos = s.Pos;
            p.Motion_Phase = s.Phase;
            dev->clear_log();
            if (c == 36)
                Draw_Char_Effects_2(1);
            else
                Draw_Char_Effects_3(1);
            EXPECT_EQ(Mesh_Draws().size(), s.Shown ? 1u : 0u) << c << " at " << s.Pos;
        }
    }
}

TEST_F(Effects_Draw, flames_burn_around_character_29s_first_projectile)
{
    Shot_Object& o = Shot_Pool[3][0];
    o.Shooter = 29;
    o.Shot_State = 1;
    o.Shot_X = 400;
    o.Dir = -1;
    Shot_Pool[1][1] = o; // not the first object: no flames
    dev->clear_log();
    Draw_Shot_Flames();
    const auto draws = Mesh_Draws();
    ASSERT_EQ(draws.size(), 3u);
    // Two of the three flames stand 100 to either side of the projectile at 400.
    EXPECT_EQ(draws[1].At().x, 300);
    EXPECT_EQ(draws[2].At().x, 500);
    EXPECT_EQ(dev->get_render_state(rs::cull_mode), cull::none); // left so
}

// ---- Headless ----

// A frame's effect steps in the fight frame's order.
void Effect_Frame()
{
    Draw_Smoke_Meshes();
    Draw_Held_Weapons();
    Draw_Weapon_Trails();
    Draw_Landing_Effects();
    // The pulse moves on before the character effects, so a mesh sized from it, such as character
    // 4's blast, uses this frame's value.
    Step_Fx_Pulse();
    // The row loops are kept apart on purpose: both players finish one stage before either begins
    // the next. Merging them would change the order of the steps.
    for (int row = 0; row < 2; ++row) {
        Draw_Hit_Aura(row);
        Draw_Char_Effects_1(row);
    }
    for (int row = 0; row < 2; ++row) Draw_Gauge_Flash(row);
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
    Draw_Beams();
}

// Sets only the fields that start something and relies on the caller having reset the fight and
// the effect globals just before.
void Start_Every_Effect()
{
    for (int row = 0; row < 2; ++row) {
        Player_Slot& p = Player[row];
        p.Freeze = 25;
        p.Aura_On = 1;
        p.Aura_Kind = 2;
        // Shorter than the 40 frames of the run, as is the freeze of 25, so both effects also
        // reach their end. The particles need about 150 frames and are still in flight when the
        // state is compared.
        p.Aura_Timer = 20;
        p.Dash_Ring_On = 1;
        p.Trail_Step = 2.3f;
        p.Trail_Bone = 7;
        p.Char_No = row == 0 ? 8 : 6;
        p.Action = row == 0 ? O_D_2 : SP_4;
        p.Motion_Pos = 0.5f;
        Hit_Spark_Block& h = p.Hit_Spark;
        h.Spark_Type[0] = 1;
        h.Spark_Scale[0] = 1;
        h.Hit_Flash_State[0] = 1;
        h.Hit_Flash_Scale[0] = 1;
        for (int k = 0; k < 30; ++k) {
            h.Particle_State[k] = 1;
            h.Particle_Size[k] = 1.6f;
            h.Particle_Speed[k] = 1.2f;
            h.Particle_Angle[k] = float(k);
        }
        Smoke_Mesh_Pool[row][0].Active = 1;
        Smoke_Sprite_Pool[row][4].Active = 1;
        Smoke_Sprite_Pool[row][4].Angle = 30;
        Landing_Effect[row].Active = 1;
    }
    // Slot 6 with shooter 27 is the beam that flips its picture, which brings Beam_Flip into the
    // comparison.
    Shot_Pool[0][6].Shooter = 27;
    Shot_Pool[0][6].Shot_State = 1;
    Shot_Pool[2][0].Shooter = 29;
    Shot_Pool[2][0].Shot_State = 1;
}

struct Effect_State {
    std::vector<std::uint8_t> Bytes;
    // Appends raw bytes, padding included. Two snapshots can match only if they take the same
    // blocks in the same order and both runs began from equal memory.
    void Take(const void* p, std::size_t n)
    {
        const auto* b = static_cast<const std::uint8_t*>(p);
        Bytes.insert(Bytes.end(), b, b + n);
    }
};

Effect_State Snapshot()
{
    Effect_State s;
    s.Take(Player, sizeof(Player_Slot) * 2);
    s.Take(Shot_Pool, sizeof Shot_Pool);
    s.Take(Smoke_Mesh_Pool, sizeof Smoke_Mesh_Pool);
    s.Take(Smoke_Sprite_Pool, sizeof Smoke_Sprite_Pool);
    s.Take(Landing_Effect, sizeof Landing_Effect);
    s.Take(Trail_Points, sizeof Trail_Points);
    s.Take(Trail_Width, sizeof Trail_Width);
    s.Take(Trail_Angle, sizeof Trail_Angle);
    s.Take(Trail_Count, sizeof Trail_Count);
    s.Take(Trail_Full, sizeof Trail_Full);
    s.Take(Fx_Cycle, sizeof Fx_Cycle);
    s.Take(&Beam_Flip, sizeof Beam_Flip);
    s.Take(&Fx_Pulse, sizeof Fx_Pulse);
    // Drawing one more number shows whether both runs used up the same amount of randomness, for a
    // step that skipped a draw would leave the generator elsewhere. It also advances the
    // generator, so a run must reseed before it starts.
    const int next = Rand_N(1000000);
    s.Take(&next, sizeof next);
    return s;
}

TEST_F(Effects_Draw, a_headless_frame_leaves_the_same_state_as_a_drawn_one)
{
    auto run = [&](bool drawn) {
        // The fight is reset before the effect globals, and the latter also reseeds the random
        // numbers, so both runs start from the same point.
        fight::Reset_Fight();
        Reset_Effect_Globals();
        std::unique_ptr<device> kept;
        // The device is taken away before the first effect starts, so the headless run has none in
        // any of its 40 frames.
        if (!drawn) kept = std::move(Dx_Device.Device);
        Start_Every_Effect();
        for (int frame = 0; frame < 40; ++frame) {
            // The moving bone gives the trail new points every frame; a still one would hide a
            // missed update.
            for (int row = 0; row < 2; ++row) Place_Bone(row, 7, 10.0f * float(frame), 5.0f * float(frame), 0);
            // Hit stop covers frames 30 to 32, when the ten-point trail has long been full, so the
            // frozen trail is compared as well.
            if (frame == 30) Hit_Stop = 2;
            if (frame == 33) Hit_Stop = 0;
            Effect_Frame();
        }
        if (kept) Dx_Device.Device = std::move(kept);
        return Snapshot();
    };
    const Effect_State drawn = run(true);
    EXPECT_GT(dev->log().size(), 0u);
    const Effect_State headless = run(false);
    // A plain truth check keeps a failure from printing both byte arrays.
    EXPECT_TRUE(drawn.Bytes == headless.Bytes);
    // These values come from the headless run, the last one made: without a device the freeze
    // still ran from 25 to -1 and the aura still ended.
    EXPECT_EQ(Player[0].Freeze, -1);
    EXPECT_EQ(Player[1].Aura_On, 0);
}

} // namespace
