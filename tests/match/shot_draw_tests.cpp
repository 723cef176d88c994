// The projectile drawers on the recording device, one case per shooter, slot and state: the mesh, the
// number of draws, the texture, the place and size of the first draw, the culling, and what each
// leaves in the record (fades, alphas, frees, hit boxes, the rolling weapon).
#include "fight_fixture.h"

#include "draw/draw_fixtures.h"

#include "content/content.h"
#include "host/gfx/recording.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using namespace host::gfx;

namespace {

constexpr int Own = -1; // the mesh's own textures or the sky: none in these slots

// One case: the record before the call, what the first draw must look like, and the record after
// it. Place copies p, f, a and g into Shot_Pulse, Shot_Fade, Shot_Alpha and Shot_Growth.
struct Row {
    const char* what;
    int shooter, slot, state, dir;
    float p, f, a, g;
    // Mesh and tex are indices into Mesh_Table and Tex_Table. With draws at 0 the place, size and
    // texture are not looked at, so such rows leave at and scale empty.
    int mesh, draws, tex;
    host::vec3 at, scale;
    int state_after;
    float f_after, a_after;
};

// Place and TearDown release exactly these slots. A new row with another mesh needs its slot added
// here, or that mesh outlives its case and its device.
const int Meshes[] = {0, 3, 4, 34, 35, 37, 38, 39, 40, 42, 45, 46, 47, 48, 50};
const int Textures[] = {13, 21, 24, 28, 43, 47, 51, 57, 58, 59, 61, 62, 66, 67, 68, 69, 70, 76, 87};

// Runs the drawers against a device that records its draws instead of showing them. Place prepares
// one shot and an empty log, a drawer is called, and the tests read the log and the shot record.
class Shot_Draw : public fight::Fight_Test {
protected:
    void SetUp() override
    {
        fight::Fight_Test::SetUp();
        Dx_Device.Device = std::make_unique<recording_device>();
        // Dx_Device keeps the ownership; this pointer is for the recording calls that the general
        // device type does not offer.
        dev = static_cast<recording_device*>(Dx_Device.Device.get());
        for (int id : Textures) Tex_Table[id] = dev->create_texture(8, 8, 1, format::a8r8g8b8);
        Spin_Phase = 0;
        Camera_Jolt = 0;
    }
    // Undoes SetUp in reverse: meshes and textures go while the device that made them still
    // exists, then the device, then the base fixture.
    void TearDown() override
    {
        for (int slot : Meshes) Release_Mesh(&Mesh_Table[slot]);
        for (int id : Textures) Tex_Table[id].reset();
        Dx_Device.Device.reset();
        fight::Fight_Test::TearDown();
    }

    // One shot at (100, 200, 0) in the bank and slot, with only the case's mesh slot filled.
    Shot_Object& Place(const Row& c, int bank = 0)
    {
        // With the other slots empty, a drawer that picks the wrong mesh has nothing to draw there
        // and the draw count gives it away.
        for (int slot : Meshes) Release_Mesh(&Mesh_Table[slot]);
        draw_fixture::Install_Mesh_Slot(c.mesh, 1, *dev);
        // Clears the whole pool, including the shot of the previous case, so a reference from an
        // earlier Place then shows the cleared or newly filled record.
        std::memset(Shot_Pool, 0, sizeof Shot_Pool);
        Shot_Object& s = Shot_Pool[bank][c.slot];
        s.Shooter = c.shooter;
        s.Shot_State = c.state;
        s.Dir = c.dir;
        s.Shot_X = 100;
        s.Shot_Y = 200;
        s.Shot_Pulse = c.p;
        s.Shot_Fade = c.f;
        s.Shot_Alpha = c.a;
        s.Shot_Growth = c.g;
        s.Hits_Left = 2;
        // Far enough from running out that no table row ends by its count; the tests about counts
        // overwrite these.
        s.Shot_Count = 5;
        s.Shot_Count_Max = 9;
        // A known culling mode for Check to find restored after the drawer. It is set before the
        // log is cleared, so the log starts with the drawer's own work.
        dev->set_render_state(render_state::cull_mode, cull::cw);
        dev->clear_log();
        return s;
    }

    // Places each row afresh and calls the drawer once, so the fades and alphas expected
    // afterwards are those of a single frame.
    void Check(const std::vector<Row>& rows, void (*drawer)())
    {
        for (const Row& c : rows) {
            SCOPED_TRACE(c.what);
            Shot_Object& s = Place(c);
            drawer();
            const std::vector<const record*> draws = draw_fixture::Draws(*dev);
            // Fatal on purpose: the code below reads draws[0], which need not exist when the count
            // is wrong.
            ASSERT_EQ(int(draws.size()), c.draws);
            EXPECT_EQ(s.Shot_State, c.state_after);
            EXPECT_FLOAT_EQ(s.Shot_Fade, c.f_after);
            EXPECT_FLOAT_EQ(s.Shot_Alpha, c.a_after);
            EXPECT_EQ(dev->state().render[std::size_t(render_state::cull_mode)], cull::cw);
            // The record and the restored culling are checked even for rows that draw nothing; the
            // rest needs a first draw.
            if (c.draws == 0) continue;
            const device_state& at = *draws[0]->state;
            const host::mat4& w = at.transforms[std::size_t(transform_kind::world)];
            EXPECT_NEAR(w.m[3][0], c.at.x, 1e-3f);
            EXPECT_NEAR(w.m[3][1], c.at.y, 1e-3f);
            EXPECT_NEAR(w.m[3][2], c.at.z, 1e-3f);
            const float scale[3] = {c.scale.x, c.scale.y, c.scale.z};
            // The length of a matrix row is the scale on that axis however the mesh is turned: (5,
            // 0, 0) turned by 90 degrees is (0, 5, 0), still 5 long. The drawn angle is therefore
            // not checked here.
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(std::hypot(w.m[i][0], w.m[i][1], w.m[i][2]), scale[i], 1e-3f) << "axis " << i;
            // A texture is compared by its address, so two textures of equal size and format still
            // count as different.
            const texture* want = c.tex == Own ? nullptr : Tex_Table[c.tex].get();
            EXPECT_EQ(at.textures[0], want);
            // Both faces are drawn by default. Shooter 16 in either drawer, and 5, 9 and 28 among
            // the effect meshes, keep clockwise culling instead.
            const bool clockwise = c.shooter == 16 || (drawer == Draw_Shot_Effects &&
                                                       (c.shooter == 5 || c.shooter == 9 || c.shooter == 28));
            EXPECT_EQ(at.render[std::size_t(render_state::cull_mode)], clockwise ? cull::cw : cull::none);
        }
    }

    // Not owned, and valid from SetUp until TearDown resets the device.
    recording_device* dev = nullptr;
};

// p 6, f 4, a 0.5 unless the case says otherwise; d +1 keeps the facing turn at 0. Blend kinds 5 and 6
// of the turned drawer are two draws each.
TEST_F(Shot_Draw, every_row_of_the_projectile_table)
{
    // Names are shooter/slot. Many rows step the fade before drawing, so the size shows the new
    // value. In 0/1 one unit of fade is 64 in x and 0.8 in length: dying takes 4 to 2 and draws at
    // -406 with 10.2, and -5 to -7 draws at 170 with 3. In 27/5 live, 4 becomes 5, which gives the
    // height 200 + 50 x 5 = 450 and the scales 5 + 5 / 2 = 7.5 and 5.5 + 5 = 10.5.
    const std::vector<Row> rows = {
        {"0/1 live", 0, 1, 1, 1, 6, 4, .5f, 0, 4, 1, 37, {-534, 201, 0}, {11.8f, 9.4f, 7}, 1, 4, .5f},
        {"0/1 dying", 0, 1, 100, 1, 6, 4, .5f, 0, 4, 1, 37, {-406, 201, 0}, {10.2f, 7, 7}, 100, 2, .5f},
        {"0/1 dying to -7", 0, 1, 100, 1, 6, -5, .5f, 0, 4, 1, 37, {170, 201, 0}, {3, 7, 7}, 0, -7, .5f},
        {"0/0 not drawn", 0, 0, 1, 1, 6, 4, .5f, 0, 4, 0, 37, {}, {}, 1, 4, .5f},
        {"3/0 live", 3, 0, 1, 1, 6, 4, .5f, 0, 4, 1, 47, {100, 200, 0}, {5, 5, 3}, 1, 4, .5f},
        {"3/0 dying", 3, 0, 100, 1, 6, 4, .5f, 0, 4, 1, 47, {100, 200, 0}, {3.5f, 5, 3}, 100, 3.5f, .5f},
        {"3/1 live", 3, 1, 1, 1, 6, 4, .5f, 0, 40, 1, Own, {100, 200, 0}, {5, 5, 5}, 1, 4, .5f},
        {"3/1 dying", 3, 1, 100, 1, 6, 4, .5f, 0, 40, 1, Own, {100, 200, 0}, {5, 5, 5}, 100, 4, .5f},
        {"4/0", 4, 0, 1, 1, 6, 4, .5f, 0, 4, 1, 28, {100, 1200, 0}, {16, 21, 16}, 1, 4, .5f},
        {"6/0 live", 6, 0, 1, 1, 6, 4, .5f, 0, 4, 1, 21, {100, 200, 0}, {4, 4, 2}, 1, 4, .5f},
        {"6/5 resting", 6, 5, 2, 1, 6, 4, .5f, 0, 4, 1, 21, {100, 200, 0}, {4, 4, 2}, 2, 4, .5f},
        {"6/7 dying", 6, 7, 100, 1, 6, 4, .5f, 0, 4, 1, 21, {100, 200, 0}, {5.5f, 4, 2}, 100, 3.5f, .5f},
        {"6/10 live", 6, 10, 1, 1, 6, 4, .5f, 0, 4, 1, 21, {100, 200, 0}, {8, 1.25f, 2}, 1, 4, .5f},
        {"6/10 dying", 6, 10, 100, 1, 6, 4, .5f, 0, 4, 1, 21, {100, 200, 0}, {9.5f, 1.25f, 2}, 100, 3.5f, .5f},
        {"7/0 live", 7, 0, 1, 1, 6, 4, .5f, 0, 35, 1, Own, {100, 200, 0}, {6, 6, 6}, 1, 4, .5f},
        {"7/0 dying", 7, 0, 100, 1, 6, 4, .5f, 0, 35, 1, Own, {100, 200, 0}, {6, 6, 6}, 100, 3, .5f},
        {"8/0 live", 8, 0, 1, 1, 6, 4, .5f, 0, 4, 2, 13, {100, 200, 0}, {3.5f, 3.5f, 3.5f}, 1, 4, .5f},
        {"8/0 dying", 8, 0, 100, 1, 6, 4, .5f, 0, 4, 1, 13, {100, 200, 0}, {3, 3, 3}, 100, 3, .5f},
        {"8/1 charging", 8, 1, -1, 1, 6, 4, .5f, 0, 4, 2, 62, {100, 200, 0}, {5, 5, 5}, -1, 4, .5f},
        {"8/1 live", 8, 1, 1, 1, 6, 4, .5f, 0, 4, 2, 62, {100, 200, 0}, {6, 6, 6}, 1, 4, .5f},
        {"8/1 dying", 8, 1, 100, 1, 6, 4, .5f, 0, 4, 1, 62, {100, 200, 0}, {5, 5, 5}, 100, 3, .5f},
        {"8/2 ring", 8, 2, 1, 1, 6, 4, .5f, 0, 4, 13, 13, {100, 600, 0}, {4, 4, 4}, 1, 4, .5f},
        {"8/2 dying", 8, 2, 100, 1, 6, 4, .5f, 0, 4, 1, 13, {100, 200, 0}, {3, 3, 3}, 100, 3, .5f},
        {"8/3 live", 8, 3, 1, 1, 6, 4, .5f, 0, 4, 1, 70, {100, 200, 0}, {8, 8, 8}, 1, 4, .5f},
        {"8/3 dying", 8, 3, 100, 1, 6, 4, .5f, 0, 4, 1, 70, {100, 200, 0}, {7, 7, 7}, 100, 3, .5f},
        {"9/0 live", 9, 0, 1, 1, 6, 4, .5f, 0, 0, 1, 58, {100, 200, 0}, {4, 4, 4}, 1, 5, .5f},
        {"9/3 at its cap", 9, 3, 1, 1, 6, 14.5f, .5f, 0, 0, 1, 58, {100, 200, 0}, {14.5f, 14.5f, 14.5f}, 0, 15, .5f},
        {"9/0 dying", 9, 0, 100, 1, 6, 4, .5f, 0, 0, 1, 58, {100, 200, 0}, {4, 4, 4}, 100, 5, .5f},
        {"9/1 live", 9, 1, 1, 1, 6, 4, .5f, 0, 0, 1, 58, {100, 200, 0}, {4, 4, 4}, 1, 5.5f, .5f},
        {"9/4 dying to 14", 9, 4, 100, 1, 6, 13, .5f, 0, 0, 1, 58, {100, 200, 0}, {13, 13, 13}, 0, 14, .5f},
        {"10/0 live", 10, 0, 1, 1, 6, 4, .5f, 0, 4, 2, 51, {40, 201, 0}, {12, 10, 10}, 1, 4, .5f},
        {"10/0 dying", 10, 0, 100, 1, 6, 4, .5f, 0, 4, 2, 51, {40, 201, 0}, {4, 10, 10}, 100, 4, .5f},
        {"33/1 live", 33, 1, 1, 1, 6, 4, .5f, 0, 4, 2, 51, {40, 201, 0}, {12, 10, 10}, 1, 4, .5f},
        {"11/0 live", 11, 0, 1, 1, 6, 4, .5f, 0, 37, 2, Own, {42, 201, 0}, {2.25f, 2.25f, 2.25f}, 1, 4, .5f},
        {"11/0 dying", 11, 0, 100, 1, 6, 4, .5f, 0, 37, 2, Own, {42, 201, 0}, {2.25f, 2.25f, 2.25f}, 100, 4, .375f},
        {"11/1", 11, 1, 100, 1, 6, 4, .5f, 0, 4, 1, 59, {-534, 201, 0}, {11.8f, 9.4f, 7}, 100, 4, .5f},
        {"11/2", 11, 2, 1, 1, 6, 4, .5f, 0, 4, 1, 57, {100, 200, 0}, {3, 4, 3}, 1, 5, .5f},
        {"11/2 at 20", 11, 2, 100, 1, 6, 19, .5f, 0, 4, 1, 57, {100, 200, 0}, {3, 19, 3}, 0, 20, .5f},
        {"11/3 live", 11, 3, 1, 1, 6, 4, .5f, 0, 4, 1, 61, {42, 201, 0}, {9.8f, 7.4f, 7}, 1, 4, .5f},
        {"11/3 dying", 11, 3, 100, 1, 6, 4, .5f, 0, 4, 1, 61, {42, 201, 0}, {9.8f, 7.4f, 7}, 100, 3.5f, .5f},
        {"11/4 live", 11, 4, 1, 1, 6, 4, .5f, 0, 37, 1, Own, {42, 201, 0}, {3, 3, 3}, 1, 4, .5f},
        {"11/9 dying", 11, 9, 100, 1, 6, 4, .5f, 0, 37, 1, Own, {42, 201, 0}, {1.5f, 1.5f, 1.5f}, 100, 4, .375f},
        {"16/0 live", 16, 0, 1, 1, 6, 4, .5f, 0, 39, 2, Own, {100, 200, 0}, {1.5f, 1.5f, 1.5f}, 1, 4, .5f},
        {"16/12 dying out", 16, 12, 100, 1, 6, 4, .125f, 0, 39, 2, Own, {100, 200, 0}, {.375f, .375f, .375f}, 0, 4, 0},
        {"16/5 not drawn", 16, 5, 1, 1, 6, 4, .5f, 0, 39, 0, Own, {}, {}, 1, 4, .5f},
        {"18/0 live", 18, 0, 1, 1, 6, 4, .5f, 0, 4, 1, 43, {100, 200, 0}, {3, 3, 2}, 1, 4, .5f},
        {"18/0 dying", 18, 0, 100, 1, 6, 4, .5f, 0, 4, 1, 43, {100, 200, 0}, {3.5f, 4.5f, 2}, 100, 3.5f, .5f},
        {"19/0 live", 19, 0, 1, 1, 6, 4, .5f, 0, 4, 1, 70, {100, 200, 0}, {7, 7, 7}, 1, 4, .5f},
        {"19/0 dying", 19, 0, 100, 1, 6, 4, .5f, 0, 4, 1, 70, {100, 200, 0}, {7, 7, 7}, 100, 4, .375f},
        {"22/0 live", 22, 0, 1, 1, 6, 4, .5f, 0, 4, 2, 66, {100, 200, 0}, {2.5f, 2.5f, 2.5f}, 1, 4, .5f},
        {"22/1 dying", 22, 1, 100, 1, 6, 4, .5f, 0, 4, 1, 76, {100, 200, 0}, {3.5f, 3.5f, 3.5f}, 100, 4, .375f},
        {"25/0 live", 25, 0, 2, 1, 6, 4, .5f, 0, 4, 1, 67, {500, 201, 0}, {4, 4, 4}, 2, 2.8f, .5f},
        {"25/1 live", 25, 1, 1, 1, 6, 4, .5f, 0, 42, 1, Own, {100, 200, 0}, {2, 2, 2}, 1, 4, .5f},
        {"25/1 blast", 25, 1, 100, 1, 6, 4, .5f, 3, 4, 1, 24, {100, 200, 0}, {5, 5, 5}, 100, 4, .5f},
        {"27/0 live", 27, 0, 1, 1, 6, 4, .5f, 0, 4, 2, 68, {40, 201, 0}, {4, 2, 3}, 1, 4, .5f},
        {"27/0 dying", 27, 0, 100, 1, 6, 4, .5f, 0, 4, 1, 68, {40, 201, 0}, {4 / 3.0f + 2, 2, 3}, 100, 3, .5f},
        {"27/5 live", 27, 5, 1, 1, 6, 4, .5f, 0, 4, 1, 69, {100, 450, 0}, {7.5f, 10.5f, 5}, 1, 5, .5f},
        {"27/5 dying", 27, 5, 100, 1, 6, 4, .5f, 0, 4, 1, 69, {100, 450, 0}, {6.25f, 10.5f, 5}, 100, 5, .5f},
        {"27/5 at 20", 27, 5, 1, 1, 6, 19, .5f, 0, 4, 1, 69, {100, 1200, 0}, {15, 25.5f, 5}, 0, 20, .5f},
        {"27/8 dying", 27, 8, 100, 1, 6, 4, .5f, 0, 4, 1, 68, {40, 201, 0}, {4 / 3.0f + 4, 4 / 30.0f + 1, 3}, 100, 3,
         .5f},
        {"27/8 live not drawn", 27, 8, 1, 1, 6, 4, .5f, 0, 4, 0, 68, {}, {}, 1, 4, .5f},
        {"31/0 live", 31, 0, 1, 1, 6, 4, .5f, 0, 4, 2, 68, {40, 201, 0}, {5, 3, 3}, 1, 4, .5f},
        {"31/1 dying", 31, 1, 100, 1, 6, 4, .5f, 0, 4, 1, 68, {40, 201, 0}, {4 / 3.0f + 3, 3, 3}, 100, 3, .5f},
        {"31/3", 31, 3, 1, 1, 6, 4, .5f, 0, 4, 1, 68, {40, 201, 0}, {4, 2, 3}, 1, 4, .5f},
        {"36/0 live", 36, 0, 1, 1, 6, 4, .5f, 0, 4, 1, 24, {100, 200, 0}, {8, 2.2f, 2}, 1, 4, .5f},
        {"36/3 resting", 36, 3, 2, 1, 6, 4, .5f, 0, 4, 1, 24, {100, 200, 0}, {4, 4, 2}, 2, 4, .5f},
        {"36/7 dying", 36, 7, 100, 1, 6, 4, .5f, 0, 4, 1, 24, {100, 200, 0}, {5.5f, 4, 2}, 100, 3.5f, .5f},
        {"38/1 live", 38, 1, 1, 1, 6, 4, .5f, 0, 4, 1, 68, {40, 201, 0}, {8, 8, 3}, 1, 4, .5f},
        {"38/1 dying", 38, 1, 100, 1, 6, 4, .5f, 0, 4, 1, 68, {40, 201, 0}, {7, 8, 3}, 100, 3, .5f},
        {"38/2 live", 38, 2, 1, 1, 6, 4, .5f, 0, 4, 2, 87, {50, 310, 0}, {5, 11, 5}, 1, 4, .5f},
        {"38/2 dying", 38, 2, 100, 1, 6, 4, .5f, 0, 4, 1, 87, {50, 310, 0}, {3.5f, 11, 5}, 100, 3.5f, .5f},
        {"39/0 live", 39, 0, 1, 1, 6, 4, .5f, 0, 50, 2, Own, {100, 200, 0}, {5, 2.5f, 2.5f}, 1, 4, .5f},
        {"39/1 dying", 39, 1, 100, 1, 6, 4, .5f, 0, 50, 2, Own, {100, 200, 0}, {10, 5, 5}, 100, 4, .25f},
        {"39/2 dying out between", 39, 2, 100, 1, 6, 4, .125f, 0, 50, 1, Own, {100, 200, 0}, {1, .375f, .375f}, 0, 4,
         0},
        {"44/0 live", 44, 0, 1, 1, 6, 4, .5f, 0, 4, 2, 24, {100, 200, 0}, {1.5f, 1.5f, 1.5f}, 1, 4, .25f},
        {"44/0 dying out", 44, 0, 100, 1, 6, 4, .25f, 0, 4, 2, 24, {100, 200, 0}, {.75f, .75f, .75f}, 0, 4, 0},
        {"1/0 no case", 1, 0, 1, 1, 6, 4, .5f, 0, 4, 0, 24, {}, {}, 1, 4, .5f},
    };
    // Shooter 9 works the other way round: 9/0 draws at 4 and then grows to 5. Alpha is also used
    // before it is stepped: 16/12 draws at 3 x 0.125 = 0.375, falls to 0 and is freed. Shooter 39
    // steps alpha at each of its two draws, so 39/1 goes from 0.5 to 0.25, while 39/2 starts at
    // 0.125, runs out after the first draw and gets no second.
    Check(rows, Draw_Shots);
}

TEST_F(Shot_Draw, every_row_of_the_effect_mesh_table)
{
    // A shot that ends is still drawn in its last frame: 5/0 dying goes from fade 1 to 0 and is
    // freed, yet has its draw. The rolling weapon of 9/2 moves 40 before drawing, hence 140, while
    // 34/15 is drawn at its old height and drops afterwards. State -2 is the same weapon at rest.
    const std::vector<Row> rows = {
        {"4/2", 4, 2, 100, 1, 6, 4, .5f, 0, 47, 1, Own, {100, 201, 0}, {5, 5, 5}, 100, 4, .5f},
        {"5/0 falling", 5, 0, -100, 1, 6, 4, .5f, 0, 34, 1, Own, {100, 201, 0}, {7, 7, 7}, -100, 4, .5f},
        {"5/0 resting", 5, 0, 2, 1, 6, 4, .5f, 0, 34, 1, Own, {100, 201, 0}, {7, 7, 7}, 2, 4, .5f},
        {"5/0 dying", 5, 0, 100, 1, 6, 1, .5f, 0, 34, 1, Own, {100, 201, 0}, {7, 7, 7}, 0, 0, .5f},
        {"5/0 live not drawn", 5, 0, 1, 1, 6, 4, .5f, 0, 34, 0, Own, {}, {}, 1, 4, .5f},
        {"9/2 rolling", 9, 2, -1, 1, 6, 4, .5f, 0, 48, 1, Own, {140, 201, 0}, {5, 5, 5}, -1, 4, .5f},
        {"9/2 resting", 9, 2, -2, 1, 6, 4, .5f, 0, 48, 1, Own, {100, 201, 0}, {5, 5, 5}, -2, 4, .5f},
        {"17/0 dying is never freed here", 17, 0, 100, 1, 6, 4, .5f, 0, 38, 1, Own, {100, 200, 0}, {1.5f, 1.5f, 1.5f},
         100, 4, .5f},
        {"28/0", 28, 0, 1, 1, 6, 4, .5f, 0, 45, 1, Own, {100, 201, 0}, {7, 7, 7}, 1, 4, .5f},
        {"29/0 ball", 29, 0, 101, 1, 6, 4, .5f, 0, 38, 1, Own, {100, 200, 0}, {1.5f, 1.5f, 1.5f}, 101, 4, .5f},
        {"29/0 dying", 29, 0, 100, 1, 6, 4, .125f, 0, 38, 1, Own, {100, 200, 0}, {.375f, .375f, .375f}, 0, 4, 0},
        {"34/0 live", 34, 0, 1, 1, 6, 4, .5f, 0, 46, 1, Own, {100, 201, 0}, {5, 5, 5}, 1, 4, .5f},
        {"34/15 dying", 34, 15, 100, 1, 6, 4, .5f, 0, 46, 1, Own, {100, 201, 0}, {5, 5, 5}, 100, 3, .5f},
        {"34/5 not drawn", 34, 5, 1, 1, 6, 4, .5f, 0, 46, 0, Own, {}, {}, 1, 4, .5f},
    };
    // The drawer passed here also decides the culling Check expects for shooters 5, 9 and 28.
    Check(rows, Draw_Shot_Effects);
}

TEST_F(Shot_Draw, a_dying_plate_narrows_by_half_and_is_freed_with_the_zero_width_plate)
{
    Shot_Object& s = Place({"", 3, 0, 100, 1, 6, 2, .5f, 0, 4, 1, 47, {}, {}, 0, 0, 0});
    std::vector<float> widths;
    // The bound of 6 only stops a shot that is not freed; from a fade of 2 in steps of 0.5 the
    // loop ends after four frames. The step comes before the draw, so the first width is 1.5 and
    // the last 0.
    for (int frame = 0; frame < 6 && s.Shot_State != 0; ++frame) {
        dev->clear_log();
        Draw_Shots();
        for (const record* r : draw_fixture::Draws(*dev)) widths.push_back(r->state->transforms[0].m[0][0]);
    }
    EXPECT_EQ(widths, (std::vector<float>{1.5f, 1.0f, 0.5f, 0.0f}));
    EXPECT_EQ(s.Shot_State, 0);
}

TEST_F(Shot_Draw, character_4s_object_is_drawn_in_the_frame_its_count_runs_out_and_gone_in_the_next)
{
    Shot_Object& s = Place({"", 4, 0, 1, 1, 6, 4, .5f, 0, 4, 1, 28, {}, {}, 0, 0, 0});
    // One frame left: the call that uses it up still draws and frees the slot, and the next call
    // skips it.
    s.Shot_Count = 1;
    Draw_Shots();
    EXPECT_EQ(draw_fixture::Draws(*dev).size(), 1u);
    EXPECT_EQ(s.Shot_State, 0);
    dev->clear_log();
    Draw_Shots();
    EXPECT_TRUE(draw_fixture::Draws(*dev).empty());
}

TEST_F(Shot_Draw, character_9s_rings_give_the_next_frame_a_box_of_100_times_the_drawn_size)
{
    Shot_Object& flat = Place({"", 9, 0, 1, 1, 6, 3, .5f, 0, 0, 1, 58, {}, {}, 0, 0, 0});
    Shot_Object& upright = Shot_Pool[0][1];
    upright = flat;
    // A marker height: slot 1 sets its width alone, so 7 has to survive to the end.
    upright.Half_H = 7;
    // Slot 0 grows by 1 after each draw, so frame 11 draws 3 + 10 = 13 and leaves a box of 1300
    // with a fade of 14. Frame 12 draws 14, reaches 15 and is freed. Slot 1 grows by 1.5 and draws
    // 3 + 7 x 1.5 = 13.5 in frame 8; being free from then on, it is untouched by the later calls.
    for (int frame = 0; frame < 11; ++frame) Draw_Shots();
    EXPECT_FLOAT_EQ(flat.Half_W, 1300.0f);
    EXPECT_FLOAT_EQ(flat.Half_H, 1300.0f);
    EXPECT_EQ(flat.Shot_State, 1);
    Draw_Shots();
    EXPECT_FLOAT_EQ(flat.Half_W, 1400.0f);
    EXPECT_EQ(flat.Shot_State, 0);
    EXPECT_FLOAT_EQ(flat.Shot_Fade, 15.0f);
    // Slot 1 widens only; its eighth frame drew 13.5 and stopped it at 14.
    EXPECT_EQ(upright.Shot_State, 0);
    EXPECT_FLOAT_EQ(upright.Shot_Fade, 14.0f);
    EXPECT_FLOAT_EQ(upright.Half_W, 1350.0f);
    EXPECT_FLOAT_EQ(upright.Half_H, 7.0f);
}

TEST_F(Shot_Draw, character_25s_blast_jolts_the_camera_only_from_a_growth_of_exactly_2)
{
    // The jolt depends on an exact comparison, which works because 2 has an exact float value and
    // is the starting growth. One step of 1.15 makes it 2.3, so the condition cannot come true
    // again later in the blast.
    for (const float g : {2.0f, 2.5f}) {
        Shot_Object& s = Place({"", 25, 1, 100, 1, 6, 4, .5f, g, 4, 1, 24, {}, {}, 0, 0, 0});
        Camera_Jolt = 0;
        Draw_Shots();
        EXPECT_EQ(Camera_Jolt, g == 2.0f ? 1 : 0) << g;
        EXPECT_FLOAT_EQ(s.Shot_Growth, g * 1.15f);
        // Cleared after the first frame, so the check below covers the frames that follow.
        Camera_Jolt = 0;
        int frames = 1;
        // From 2 the growth passes 10 with the twelfth step (9.3, then 10.7), from 2.5 with the
        // tenth, well inside the bound of 50.
        for (; s.Shot_State != 0 && frames < 50; ++frames) Draw_Shots();
        EXPECT_EQ(Camera_Jolt, 0) << "a blast sounds only in its first frame";
        EXPECT_GE(s.Shot_Growth, 10.0f);
    }
}

TEST_F(Shot_Draw, character_31s_blast_follows_body_point_2_of_the_row_of_its_bank)
{
    for (const int bank : {0, 1, 2}) {
        SCOPED_TRACE(bank);
        Place({"", 31, 2, 100, 1, 6, 4, .5f, 0, 3, 1, 24, {}, {}, 0, 0, 0}, bank);
        // Point 2 is reset in every row, so a position found in the draw can come only from the
        // row written next.
        for (auto& row : Bone_World) row[2] = host::mat4{};
        // For bank 2 the position goes into row 0, the side a reflected shot belongs to. A drawer
        // that took the row from the side instead of the bank would then show 70 and 80, not the
        // origin.
        Bone_World[bank < 2 ? bank : 0][2].m[3][0] = 70;
        Bone_World[bank < 2 ? bank : 0][2].m[3][1] = 80;
        Draw_Shots();
        const std::vector<const record*> draws = draw_fixture::Draws(*dev);
        ASSERT_EQ(draws.size(), 1u);
        const host::mat4& w = draws[0]->state->transforms[0];
        // Rows 2 and 3 are never posed: a blast reflected into bank 2 sits at the origin.
        EXPECT_FLOAT_EQ(w.m[3][0], bank < 2 ? 70.0f : 0.0f);
        EXPECT_FLOAT_EQ(w.m[3][1], bank < 2 ? 80.0f : 0.0f);
        EXPECT_FLOAT_EQ(Shot_Pool[bank][2].Shot_Alpha, 0.4f);
    }
}

TEST_F(Shot_Draw, objects_in_the_same_slot_of_different_banks_are_drawn_and_stepped_apart)
{
    Shot_Object& a = Place({"", 3, 0, 100, 1, 6, 4, .5f, 0, 4, 1, 47, {}, {}, 0, 0, 0});
    Shot_Object& b = Shot_Pool[3][0];
    // Copied after Place, which clears the pool. The two differ in their fade alone, so 3.5 and
    // 0.5 prove that each record was stepped once and from its own value.
    b = a;
    b.Shot_Fade = 1;
    Draw_Shots();
    EXPECT_EQ(draw_fixture::Draws(*dev).size(), 2u);
    EXPECT_FLOAT_EQ(a.Shot_Fade, 3.5f);
    EXPECT_EQ(a.Shot_State, 100);
    EXPECT_FLOAT_EQ(b.Shot_Fade, 0.5f);
}

TEST_F(Shot_Draw, character_4s_mesh_turns_ten_degrees_a_frame_wrapping_only_past_360)
{
    Shot_Object& s = Place({"", 4, 2, 1, 1, 6, 4, .5f, 0, 47, 1, Own, {}, {}, 0, 0, 0});
    // 355 + 10 = 365 lies past 360 and becomes 5, but 350 + 10 = 360 does not and stays 360 rather
    // than 0.
    s.Angle = 355;
    Draw_Shot_Effects();
    EXPECT_FLOAT_EQ(s.Angle, 5.0f);
    s.Angle = 350;
    Draw_Shot_Effects();
    EXPECT_FLOAT_EQ(s.Angle, 360.0f);
}

TEST_F(Shot_Draw, character_9s_weapon_rolls_to_the_wall_and_turns_there_until_its_turns_are_used_up)
{
    Shot_Object& s = Place({"", 9, 2, -1, 1, 6, 4, .5f, 0, 48, 1, Own, {}, {}, 0, 0, 0});
    // A step of 40 would reach 4020, so the very first frame already stops at the wall at 4000,
    // and the position holds while the weapon turns.
    s.Shot_X = 3980;
    s.Shot_Count = 0;
    s.Shot_Count_Max = 1;
    int frames = 0;
    // Goes on while the count has not passed the limit, so a limit of 1 allows two wraps. The 100
    // only guards against a count that stands still.
    for (; s.Shot_Count <= s.Shot_Count_Max && frames < 100; ++frames) {
        Draw_Shot_Effects();
        EXPECT_FLOAT_EQ(s.Shot_X, 4000.0f);
    }
    // 19 frames to the first wrap (380 becomes 20), 18 more to the second: the count then passes the limit.
    EXPECT_EQ(s.Shot_Count, 2);
    EXPECT_EQ(frames, 37);
    // The frame after the last turn sets the weapon upright; its state stays -1, so it remains in
    // the pool and is not freed.
    Draw_Shot_Effects();
    EXPECT_FLOAT_EQ(s.Angle, 0.0f);
    EXPECT_EQ(s.Shot_State, -1);
}

TEST_F(Shot_Draw, character_9s_weapon_with_its_limit_below_its_count_stays_upright_in_place)
{
    Shot_Object& s = Place({"", 9, 2, -1, -1, 6, 4, .5f, 0, 48, 1, Own, {}, {}, 0, 0, 0});
    s.Shot_Count = 3;
    s.Shot_Count_Max = 1;
    // A tilt to begin with, so that the upright 0 afterwards is the drawer's doing. With the count
    // already at 3 against a limit of 1, the weapon neither rolls nor turns.
    s.Angle = 45;
    Draw_Shot_Effects();
    EXPECT_FLOAT_EQ(s.Shot_X, 100.0f);
    EXPECT_FLOAT_EQ(s.Angle, 0.0f);
}

TEST_F(Shot_Draw, character_34s_dying_object_drops_30_a_frame_for_as_long_as_its_fade_holds)
{
    Shot_Object& s = Place({"", 34, 0, 100, 1, 6, 3, .5f, 0, 46, 1, Own, {}, {}, 0, 0, 0});
    std::vector<float> heights;
    // The fade loses 1 a frame: 3, 2, 1, 0. The third frame still drops the object, to 110, and
    // frees it, so three heights are kept and the bound of 5 is not reached.
    for (int frame = 0; frame < 5 && s.Shot_State != 0; ++frame) {
        Draw_Shot_Effects();
        heights.push_back(s.Shot_Y);
    }
    EXPECT_EQ(heights, (std::vector<float>{170, 140, 110}));
    EXPECT_EQ(s.Shot_State, 0);
}

TEST_F(Shot_Draw, character_5s_weapon_shakes_anew_every_frame)
{
    Place({"", 5, 0, 2, 1, 6, 4, .5f, 0, 34, 1, Own, {}, {}, 0, 0, 0});
    // A fixed seed makes the shaking the same in every run.
    Seed_Rand(7u);
    std::vector<float> turns;
    for (int frame = 0; frame < 8; ++frame) {
        dev->clear_log();
        Draw_Shot_Effects();
        const std::vector<const record*> draws = draw_fixture::Draws(*dev);
        ASSERT_EQ(draws.size(), 1u);
        // This element holds the cosine part of a turn as well as the scale, so it changes with
        // the angle while the size stays the same.
        turns.push_back(draws[0]->state->transforms[0].m[0][0]);
    }
    // Two frames may happen to get the same turn, so one frame that differs from the first is
    // enough.
    EXPECT_GT(std::count_if(turns.begin(), turns.end(), [&](float t) { return t != turns[0]; }), 0);
}

} // namespace
