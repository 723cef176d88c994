// Fights played without a window, frame by frame as the game plays scene 3, with hashes of the fight's
// shared state and of its local looks: the engine of the fightsim program and of the determinism tests.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace fightsim {

// 16 minutes of play, twice what the longest decided computer match takes: a fight that nobody
// decides (two idle players, say) still ends with its final line.
constexpr int default_frames = 60000;

struct options {
    int char_no[2] = {0, 1};
    int variant[2] = {0, 0};
    int stage = -1;          // -1: the set-up's own choice
    bool team = false;       // three members a side, each the side's character
    int cpu = 0;             // 0 none, 1 row 1, 2 both rows
    unsigned seed = 1;       // Rand_N's seed
    std::string input;       // script file, empty for none
    int frames = default_frames; // the match ends sooner when it is decided
    int difficulty = 2;      // the computer's, 0..4, as the options file's default
    bool actions = false;    // print how often each row entered each action
    bool draw = false;       // the OpenGL device offscreen instead of the null device
    int shadow = 0;
    std::string shots;       // folder for pictures of drawn frames
    int every = 0;           // a picture every this many frames
    int hash_every = 0;      // a hash line every this many frames
};

// The command line; false with a message in `error` for anything unknown or out of range.
bool parse(int argc, const char* const* argv, options& o, std::string& error);
extern const char* const usage;

// Scripted input: from frame `frame` on, the row holds these.
struct input_step {
    int frame, row;
    int axis_x, axis_y;
    int buttons[4];
};

// Lines "frame row axis_x axis_y b1b2b3b4" (axes -1000..1000, buttons 0 or 1) in frame order, '#' starts a
// comment, read a line at a time as the fight reaches them, so that a long file costs no memory.
class input_reader {
public:
    input_reader() = default;
    ~input_reader();
    input_reader(const input_reader&) = delete;
    input_reader& operator=(const input_reader&) = delete;

    // false with `error` for a path that names no readable file (a folder among them).
    bool open(const std::string& path, std::string& error);
    // The next step into `step`; false at the end of the file, or with `error` set for a line that is no
    // step, is out of frame order or too long, and for a file that cannot be read.
    bool next(input_step& step, std::string& error);

private:
    std::FILE* file_ = nullptr;
    std::string path_;
    int line_ = 0;
    int last_frame_ = 0;
};

// One hashed part of the fight's state.
struct field_hash {
    const char* name;
    std::uint64_t hash;
    bool look = false; // local looks fed by Rand_N, which two machines need not share
};
// Both player records, the shot and smoke pools and landing rings, the fight globals, the computer's
// work values and the shared random-number positions, each hashed on its own, then the local looks:
// the angles of sparks, particles, flashes and smoke with what they move, the eye blinks and Rand_N's
// position.
std::vector<field_hash> field_hashes();
// The shared fight state in one: what both machines of a network match must agree on.
std::uint64_t fight_hash();
// The local looks in one.
std::uint64_t looks_hash();

struct result {
    int frames = 0;      // fight frames run
    int wins[2] = {0, 0};
    bool decided = false;
    std::string error;   // set when the fight could not start
    std::string input_error; // set when the input stopped the fight
    // How often each row entered each action (a change of action between frames), by action number.
    std::vector<int> entered[2];
};

// The code's name of an action number ("SP_1", "O_D_2", ...).
const char* action_name(int action);

// The device (the null device, or OpenGL offscreen at 640 x 480 with `draw`), the sound and the
// start-up content with the shadow mode of `o`; `error` says why not. Released in the order shutdown
// releases them.
class game_content {
public:
    explicit game_content(const options& o);
    ~game_content();
    game_content(const game_content&) = delete;
    game_content& operator=(const game_content&) = delete;

    std::string error;
    bool loaded = false;
};

// One fight: the device and the content set up and the fight started on construction (error() says
// why not), one scene-3 frame per frame(), everything released on destruction, so that a process can
// play several fights one after another.
class session {
public:
    explicit session(const options& o);
    ~session();
    session(const session&) = delete;
    session& operator=(const session&) = delete;

    const std::string& error() const;
    // Applies the input due at the next frame, runs it (with its picture when asked); false once the
    // fight has left scene 3 or its frame count is reached.
    bool frame(const std::vector<input_step>& input);
    // The same with the input read as the frames reach it; false too when it cannot be read.
    bool frame(input_reader& input);
    // Frames run, rounds won, whether the match was decided.
    result outcome() const;

private:
    bool run_frame();

    struct state;
    state* s_;
};

// Sets up the device and the content, starts the fight and runs its frames; `after_frame` is called
// after each fight frame with its number (1 upward) and may return false to stop. Leaves everything
// released, so that a process can play several fights.
result play(const options& o, const std::vector<input_step>& input,
            const std::function<bool(int frame)>& after_frame = {});
result play(const options& o, input_reader& input, const std::function<bool(int frame)>& after_frame = {});

} // namespace fightsim
