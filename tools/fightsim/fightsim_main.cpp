// fightsim: plays a fight without a window from the game folder it runs in and prints hashes of its
// shared state, the one both machines of a network match agree on; see fightsim.h.
#include "tools/fightsim/fightsim.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    fightsim::options o;
    std::string error;
    fightsim::input_reader input;
    if (!fightsim::parse(argc, argv, o, error) || (!o.input.empty() && !input.open(o.input, error))) {
        std::fprintf(stderr, "fightsim: %s\n%s", error.c_str(), fightsim::usage);
        return 2;
    }
    setenv("ZORTEKA_DIALOG_ANSWERS", "", 0); // message boxes answer themselves on standard error
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (o.draw) setenv("SDL_VIDEODRIVER", "offscreen", 0);

    const fightsim::result r = fightsim::play(o, input, [&o](int frame) {
        if (o.hash_every > 0 && frame % o.hash_every == 0)
            std::printf("frame %d hash %016" PRIx64 "\n", frame, fightsim::fight_hash());
        return true;
    });
    if (!r.error.empty()) {
        std::fprintf(stderr, "fightsim: %s\n", r.error.c_str());
        return 1;
    }
    if (!r.input_error.empty()) {
        std::fprintf(stderr, "fightsim: %s\n", r.input_error.c_str());
        return 2;
    }
    if (o.actions)
        for (int row = 0; row < 2; ++row) {
            std::printf("actions row %d:", row);
            for (std::size_t a = 0; a < r.entered[row].size(); ++a)
                if (r.entered[row][a] > 0) std::printf(" %s %d", fightsim::action_name(int(a)), r.entered[row][a]);
            std::printf("\n");
        }
    std::printf("final frame %d hash %016" PRIx64 " rounds %d-%d decided %s\n", r.frames, fightsim::fight_hash(),
                r.wins[0], r.wins[1], r.decided ? "yes" : "no");
    return 0;
}
