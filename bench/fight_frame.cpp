// The fight's cost per frame on the default pack: the fight update alone with both rows fighting and
// the projectile pool full (80 live projectiles), and the whole fight frame (input, update, drawing,
// status display) at 640 x 480 drawn through OpenGL (under Mesa's software rasteriser without a GPU;
// use SDL_VIDEODRIVER=offscreen without a display) and on the null device. Prints figures only.
#include "host/gfx/device.h"
#include "match/match.h"
#include "program/program.h"
#include "tools/fightsim/fightsim.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

namespace {

double Now_Ms()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

constexpr double Frame_Ms = 16.0;

fightsim::options Fight(bool draw)
{
    fightsim::options o;
    o.char_no[0] = 8;
    o.char_no[1] = 9;
    o.cpu = 2;
    o.draw = draw;
    o.stage = 4;
    return o;
}

// Every free slot of the four banks refilled with a projectile flying across the stage.
void Fill_Pool()
{
    for (int bank = 0; bank < Shot_Banks; ++bank)
        for (int slot = 0; slot < Shot_Slots; ++slot) {
            Shot_Object& s = Shot_Pool[bank][slot];
            if (s.Shot_State != 0) continue;
            s = Shot_Object{};
            s.Shooter = Player[bank % 2].Char_No;
            s.Shot_State = 1;
            s.Dir = bank % 2 == 0 ? 1 : -1;
            s.Shot_X = -3000.0f * s.Dir + 150.0f * slot;
            s.Shot_Y = 300.0f + 40.0f * slot;
            s.Speed = 20;
            s.Half_W = s.Half_H = 100;
            s.Damage = 1;
            s.Knock = 1;
            s.Straight = 1;
            s.Hits_Left = 1;
            s.Shot_Alpha = 1;
        }
}

// Both rows kept attacking: whenever one stands, it starts its first light attack.
void Keep_Busy()
{
    for (int row = 0; row < 2; ++row)
        if (Player[row].Action == STAND || Player[row].Action == WALK) Start_Action_Free(row, S_ATT_1, 0);
}

int Update_Figures()
{
    fightsim::session fight(Fight(false));
    if (!fight.error().empty()) {
        std::printf("fight update: %s\n", fight.error().c_str());
        return 1;
    }
    Round_State = 0;
    for (int i = 0; i < 120; ++i) fight.frame({});
    constexpr int Frames = 3000;
    double total = 0, worst = 0;
    int live = 0;
    for (int i = 0; i < Frames; ++i) {
        Round_State = 0;
        Hit_Stop = 0;
        for (int row = 0; row < 2; ++row) Player[row].Freeze = 0;
        Fill_Pool();
        Keep_Busy();
        const double t0 = Now_Ms();
        Update_Battle();
        const double ms = Now_Ms() - t0;
        total += ms;
        worst = std::max(worst, ms);
        for (const auto& bank : Shot_Pool)
            for (const Shot_Object& s : bank) live += s.Shot_State != 0;
    }
    const double mean = total / Frames;
    std::printf("fight update, both rows attacking, %d projectiles filled each frame (%.1f live after it):\n", 80,
                double(live) / Frames);
    std::printf("  %.4f ms mean, %.4f ms worst of %d (target under 0.1 ms): %.2f %% of the %.0f ms frame\n", mean, worst,
                Frames, mean / Frame_Ms * 100.0, Frame_Ms);
    return 0;
}

int Frame_Figures(bool draw)
{
    fightsim::session fight(Fight(draw));
    if (!fight.error().empty()) {
        std::printf("fight frame %s: %s\n", draw ? "drawn" : "headless", fight.error().c_str());
        return 1;
    }
    const std::string renderer = draw ? Dx_Device.Device->description() : "null device";
    for (int i = 0; i < 60; ++i) fight.frame({});
    constexpr int Frames = 600;
    double total = 0, worst = 0;
    int ran = 0;
    for (; ran < Frames; ++ran) {
        Fill_Pool();
        const double t0 = Now_Ms();
        const bool more = fight.frame({});
        const double ms = Now_Ms() - t0;
        total += ms;
        worst = std::max(worst, ms);
        if (!more) break;
    }
    const double mean = total / std::max(ran, 1);
    std::printf("whole fight frame, %s (%s), 640 x 480:\n", draw ? "drawn" : "headless", renderer.c_str());
    std::printf("  %.3f ms mean, %.3f ms worst of %d%s: %.1f %% of the %.0f ms frame\n", mean, worst, ran,
                draw ? " (target under 8 ms)" : "", mean / Frame_Ms * 100.0, Frame_Ms);
    return 0;
}

} // namespace

int main()
{
    std::filesystem::current_path(ZORTEKA_GAME_DIR);
    setenv("ZORTEKA_DIALOG_ANSWERS", "", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    int failed = Update_Figures();
    failed += Frame_Figures(false);
    failed += Frame_Figures(true);
    return failed == 0 ? 0 : 1;
}
