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
    std::vector<fightsim::input_step> input;
    if (!fightsim::parse(argc, argv, o, error)) {
        std::fprintf(stderr, "fightsim: %s\n%s", error.c_str(), fightsim::usage);
        return 2;
    }
    if (!o.input.empty() && !fightsim::read_input(o.input, input, error)) {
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
    std::printf("final frame %d hash %016" PRIx64 " rounds %d-%d decided %s\n", r.frames, fightsim::fight_hash(),
                r.wins[0], r.wins[1], r.decided ? "yes" : "no");
    return 0;
}
