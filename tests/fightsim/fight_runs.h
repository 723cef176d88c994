// Fights played in this process with the hash of every frame kept, field by field, and compared: the
// first frame and field where two runs part is what a failure reports.
#pragma once

#include "match/match.h"
#include "support/scratch_folder.h"
#include "tools/fightsim/fightsim.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace fight_runs {

// The game folder as the current directory, in links, so that nothing a fight writes lands in the build.
class Pack_Folder : public scratch_folder {
public:
    Pack_Folder()
    {
        for (const auto& e : std::filesystem::directory_iterator(ZORTEKA_GAME_DIR))
            std::filesystem::create_symlink(e.path(), path() / e.path().filename());
    }
};

struct Frame {
    std::vector<fightsim::field_hash> fields;
    bool shot_live = false;  // a projectile of either bank was in flight
    bool thrown = false;     // a row threw, or was held in a throw or grab
    bool beam = false;       // one of the beam shooters' projectiles was live
};

struct Run {
    fightsim::result result;
    std::vector<Frame> frames;
};

// A projectile of the row's character in flight toward the other row, filled as a character action
// fills one (the actions themselves may not fire yet): the flight, hit and drawing rules of its shooter
// take it from there.
inline void Fire(int row, int slot)
{
    const Player_Slot& p = Player[row];
    Shot_Object& s = Shot_Pool[row][slot];
    s = Shot_Object{};
    s.Shooter = p.Char_No;
    s.Shot_State = 1;
    s.Dir = p.Pos_X < Player[1 - row].Pos_X ? 1 : -1;
    s.Shot_X = p.Pos_X + 200.0f * s.Dir;
    s.Shot_Y = 600;
    s.Speed = 25;
    s.Half_W = s.Half_H = 120;
    s.Damage = 10;
    s.Chip = 1;
    s.Hit_Stop_Ms = 100;
    s.Knock = 1;
    s.Straight = 1;
    s.Hits_Left = 1;
    s.Shot_Alpha = 1;
    s.Shot_Fade = 6;
}

// What a test does to the fight after a frame, before the next.
using Hook = void (*)(int frame);

// From frame 30 on, every 90 frames a row fires (the rows take turns, slots 0 to 3 in turn).
inline void Launch(int frame)
{
    if (frame < 30 || (frame - 30) % 90 != 0) return;
    const int k = (frame - 30) / 90;
    Fire(k % 2, (k / 2) % 4);
}

// Every 120 frames from frame 150 on, row 0 is put within throwing reach in front of row 1.
inline void Close_In(int frame)
{
    if (frame < 150 || (frame - 150) % 120 != 0) return;
    Player[0].Pos_X = Player[1].Pos_X - 300.0f * static_cast<float>(Player[0].Facing);
}

// The fight as it stands after a frame.
inline Frame Snapshot()
{
    Frame f;
    f.fields = fightsim::field_hashes();
    for (const auto& bank : Shot_Pool)
        for (const Shot_Object& s : bank)
            if (s.Shot_State != 0) {
                f.shot_live = true;
                if (s.Shooter == 27 || s.Shooter == 37 || s.Shooter == 43) f.beam = true;
            }
    for (int row = 0; row < 2; ++row) f.thrown = f.thrown || Player[row].Action == SLOW || Player[row].Held == 1 || Player[row].Throw_Hold == 1;
    return f;
}

inline Run Play(const fightsim::options& o, const std::vector<fightsim::input_step>& input = {}, Hook hook = nullptr)
{
    Run run;
    run.result = fightsim::play(o, input, [&run, hook](int frame) {
        if (hook) hook(frame);
        run.frames.push_back(Snapshot());
        return true;
    });
    return run;
}

enum class Compare { Everything, Shared_State };

// Empty when the runs agree; else the first frame and field that differ. The shared state leaves out
// the local looks, which two machines of a network match need not share.
inline std::string First_Difference(const Run& a, const Run& b, Compare what = Compare::Everything)
{
    const std::size_t n = std::min(a.frames.size(), b.frames.size());
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t k = 0; k < a.frames[i].fields.size(); ++k)
            if ((what == Compare::Everything || !a.frames[i].fields[k].look) &&
                a.frames[i].fields[k].hash != b.frames[i].fields[k].hash)
                return "frame " + std::to_string(i + 1) + " field " + a.frames[i].fields[k].name;
    if (a.frames.size() != b.frames.size())
        return "frame " + std::to_string(n + 1) + ": one run ended (" + std::to_string(a.frames.size()) + " and " +
               std::to_string(b.frames.size()) + " frames)";
    return {};
}

// A player mashing: each row holds a stick direction and buttons for a few frames at a time.
inline std::vector<fightsim::input_step> Mashing(unsigned seed, int frames, int rows)
{
    std::mt19937 random(seed);
    std::vector<fightsim::input_step> steps;
    for (int frame = 1; frame <= frames; frame += 1 + int(random() % 12))
        for (int row = 0; row < rows; ++row) {
            const int stick = int(random() % 9);
            fightsim::input_step s{frame, row, (stick % 3 - 1) * 1000, (stick / 3 - 1) * 1000, {}};
            for (int& b : s.buttons) b = random() % 4 == 0 ? 1 : 0;
            steps.push_back(s);
        }
    return steps;
}

} // namespace fight_runs
