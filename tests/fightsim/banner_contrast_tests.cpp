// The round, knock-out and notice banners read over every stage: drawn over the stage's own picture
// they change about as many pixels, and as strongly, as over a black stage. A sky near white swallows
// the screen-like banners and white text alike.
#include "fight_runs.h"

#include "shell/device.h"
#include "support/sanitized_build.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>

namespace {

// The frame of the idle fight on `stage` after `frames` frames, with `before_last` applied to the
// fight before the last one runs.
host::gfx::image Frame_Of(int stage, int frames, const std::function<void()>& before_last)
{
    fightsim::options o;
    o.char_no[0] = 2;
    o.char_no[1] = 5;
    o.stage = stage;
    o.draw = true;
    fightsim::session fight(o);
    EXPECT_EQ(fight.error(), "");
    if (!fight.error().empty()) return {};
    for (int frame = 1; frame < frames; ++frame) fight.frame({});
    before_last();
    fight.frame({});
    return Dx_Device.Device->read_pixels();
}

int Channel(host::gfx::argb c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

// Pixels of the rectangle (layout units on the 640 x 480 frame) whose colour the banner moved by at
// least a quarter of the range in some channel.
int Changed_Pixels(const host::gfx::image& with, const host::gfx::image& without, int x0, int y0, int x1, int y1)
{
    int changed = 0;
    if (with.pixels.empty() || without.pixels.size() != with.pixels.size()) return 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            int most = 0;
            for (int shift : {0, 8, 16})
                most = std::max(most, std::abs(Channel(with.at(x, y), shift) - Channel(without.at(x, y), shift)));
            if (most >= 64) ++changed;
        }
    return changed;
}

struct Banner {
    const char* what;
    int frames;                       // when it shows in full
    std::function<void()> show, hide; // what the last frame's fight gets with and without it
    int x0, y0, x1, y1;               // where it lies
};

const int Intro_Frames = 90; // the first round's banner has grown in and holds

const Banner Banners[] = {
    {"round", Intro_Frames, [] {}, [] { Banner_Alpha = 0; }, 100, 20, 560, 240},
    {"knock_out", Intro_Frames,
     [] {
         Round_State = 1;
         Banner_Alpha = 255;
     },
     [] {
         Round_State = 1;
         Banner_Alpha = -10;
     },
     140, 20, 540, 260},
    {"notice", Intro_Frames, [] { Player[0].Pos_Counter_Notice = 5; }, [] {}, 0, 120, 140, 145},
};

void PrintTo(const Banner& b, std::ostream* out) { *out << b.what; }

class Over_Every_Stage : public ::testing::TestWithParam<Banner> {
protected:
    fight_runs::Pack_Folder folder;
};

TEST_P(Over_Every_Stage, the_banner_changes_the_picture_as_over_black)
{
    const Banner& b = GetParam();
    auto changed = [&](int stage) {
        const host::gfx::image with = Frame_Of(stage, b.frames, b.show);
        const host::gfx::image without = Frame_Of(stage, b.frames, b.hide);
        return Changed_Pixels(with, without, b.x0, b.y0, b.x1, b.y1);
    };
    // Stage 0 draws no scenery: its black clear colour is the most a banner can stand out from.
    const int over_black = changed(0);
    ASSERT_GT(over_black, 200) << "the banner does not show at all";
    // The stages fights are held on; the others only lend menus their clear colour. The sanitizer
    // build draws each banner over two of them, a different two for each banner.
    const int fight_stages[] = {2, 3, 4, 5, 7, 8};
    int banner = 0;
    while (std::string(Banners[banner].what) != b.what) ++banner;
    for (int k : sanitized_build::Spread(int(std::size(fight_stages)), 2, 2 * banner)) {
        const int stage = fight_stages[k];
        const int over_stage = changed(stage);
        std::printf("%s stage %d: %d of %d pixels\n", b.what, stage, over_stage, over_black);
        EXPECT_GE(over_stage, over_black * 6 / 10) << b.what << " over stage " << stage;
    }
}

INSTANTIATE_TEST_SUITE_P(Banners, Over_Every_Stage, ::testing::ValuesIn(Banners),
                         [](const auto& info) { return std::string(info.param.what); });

} // namespace
