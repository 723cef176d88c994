// The scripted player of whole-program runs: steps through its script one frame at a time, on the
// frame thread, and hands its keys to the device read in place of the keyboard's.
#include "program/input_script.h"

#include "program/program.h"

#include "host/input.h"
#include "host/window.h"
#include "match/match.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace {

enum class Op { Seed, Unpaced, Scene, Idle, Hold, Press, Repeat, End, Shot, Key, Quit };

struct Step {
    Op op;
    std::vector<int> numbers;          // seed; scenes; frames; the repeat's scenes
    std::vector<std::uint8_t> keys;    // hold, press
    std::string name;                  // shot, key
    std::size_t partner = 0;           // repeat: its end; end: its repeat
};

constexpr int Press_Frames = 3;

std::vector<Step> Script;
bool Active = false;
std::size_t Next_Step = 0;
int Step_Frame = 0; // frames the current step has already taken
// The repeats being played, innermost last, with the frame count at the start of their pass.
struct Open_Repeat {
    std::size_t step;
    int frames_at_pass_start;
};
std::vector<Open_Repeat> Open_Repeats;
int Frames_Taken = 0;
std::string Pending_Shot;
int Frame_Count = 0;
int Traced_Scene = -1000;
std::FILE* Trace = nullptr;

// Written on the frame thread, read by whichever thread reads the devices.
std::mutex Keys_Mutex;
std::uint8_t Held[256];

// The unpaced clock: time passes only when the loop sleeps, and sleeping takes no time.
std::uint64_t Virtual_Ms = 0;
std::uint64_t Virtual_Clock() { return Virtual_Ms; }
void Virtual_Sleep(unsigned ms) { Virtual_Ms += ms; }

void Trace_Line(const char* text)
{
    if (!Trace) return;
    std::fputs(text, Trace);
    std::fflush(Trace);
}

bool Parse_Keys(const std::string& text, std::vector<std::uint8_t>& keys)
{
    std::stringstream names(text);
    std::string name;
    while (std::getline(names, name, '+')) {
        const std::uint8_t code = host::key_code_of_name(name);
        if (code == 0) return false;
        keys.push_back(code);
    }
    return !keys.empty();
}

bool Parse_Number(const std::string& text, int& out)
{
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < 0 || value > 1000000000) return false;
    out = static_cast<int>(value);
    return true;
}

// One line into `step`; false when it is not a command this runner knows.
bool Parse_Line(const std::vector<std::string>& words, Step& step)
{
    static const struct {
        const char* word;
        Op op;
        int min_args, max_args;
    } commands[] = {{"seed", Op::Seed, 1, 1},    {"unpaced", Op::Unpaced, 0, 0}, {"scene", Op::Scene, 1, 8},
                    {"idle", Op::Idle, 1, 1},    {"hold", Op::Hold, 2, 2},       {"press", Op::Press, 1, 1},
                    {"repeat", Op::Repeat, 1, 8}, {"end", Op::End, 0, 0},        {"shot", Op::Shot, 1, 1},
                    {"key", Op::Key, 1, 1},      {"quit", Op::Quit, 0, 0}};
    for (const auto& c : commands) {
        if (words[0] != c.word) continue;
        const int args = static_cast<int>(words.size()) - 1;
        if (args < c.min_args || args > c.max_args) return false;
        step.op = c.op;
        std::size_t first_number = 1;
        if (c.op == Op::Hold || c.op == Op::Press) {
            if (!Parse_Keys(words[1], step.keys)) return false;
            first_number = 2;
        }
        if (c.op == Op::Shot) {
            step.name = words[1];
            return step.name.find_first_of("/\\") == std::string::npos;
        }
        if (c.op == Op::Key) {
            step.name = words[1];
            return host::key_code_of_name(step.name) != 0;
        }
        for (std::size_t i = first_number; i < words.size(); ++i) {
            int n = 0;
            if (!Parse_Number(words[i], n)) return false;
            step.numbers.push_back(n);
        }
        return true;
    }
    return false;
}

// The whole script, with every repeat matched to its end; the message of the first fault otherwise.
bool Parse_Script(std::istream& in, std::string& error)
{
    std::vector<std::size_t> open;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        line = line.substr(0, line.find('#'));
        std::stringstream split(line);
        std::vector<std::string> words;
        for (std::string word; split >> word;) words.push_back(word);
        if (words.empty()) continue;
        Step step{};
        if (!Parse_Line(words, step)) {
            error = "line " + std::to_string(number) + ": " + line;
            return false;
        }
        if (step.op == Op::Repeat) open.push_back(Script.size());
        if (step.op == Op::End) {
            if (open.empty()) {
                error = "line " + std::to_string(number) + ": end without repeat";
                return false;
            }
            step.partner = open.back();
            Script[open.back()].partner = Script.size();
            open.pop_back();
        }
        Script.push_back(step);
    }
    if (!open.empty()) error = "a repeat has no end";
    return open.empty();
}

void Set_Held(const std::vector<std::uint8_t>& keys)
{
    std::lock_guard lock(Keys_Mutex);
    std::memset(Held, 0, sizeof Held);
    for (std::uint8_t code : keys) Held[code] = host::key_down_bit;
}

void Next()
{
    ++Next_Step;
    Step_Frame = 0;
}

bool Is_One_Of(const std::vector<int>& scenes, int scene)
{
    for (int s : scenes)
        if (s == scene) return true;
    return false;
}

// Leaves every repeat whose scenes do not hold any more: the play goes on after its end.
void Leave_Ended_Repeats(int scene)
{
    while (!Open_Repeats.empty() && !Is_One_Of(Script[Open_Repeats.back().step].numbers, scene)) {
        Next_Step = Script[Open_Repeats.back().step].partner + 1;
        Step_Frame = 0;
        Open_Repeats.pop_back();
    }
}

// Runs the steps that take no frame, up to the one that takes this frame; its keys are held.
void Take_Steps(int scene)
{
    static const std::vector<std::uint8_t> none;
    for (;;) {
        if (Next_Step >= Script.size()) {
            Set_Held(none);
            return;
        }
        Step& step = Script[Next_Step];
        switch (step.op) {
        case Op::Seed:
            Seed_Rand(static_cast<unsigned>(step.numbers[0]));
            Next();
            break;
        case Op::Unpaced:
            if (Net_Mode == 0) {
                Frame_Clock = Virtual_Clock;
                Frame_Sleep = Virtual_Sleep;
            }
            Next();
            break;
        case Op::Shot:
            Pending_Shot = step.name;
            Next();
            break;
        case Op::Key:
            host::post_key_press(step.name);
            Next();
            break;
        case Op::Quit:
            host::post_close();
            Next();
            break;
        case Op::Repeat:
            if (!Is_One_Of(step.numbers, scene)) {
                Next_Step = step.partner + 1;
                Step_Frame = 0;
                break;
            }
            Open_Repeats.push_back({Next_Step, Frames_Taken});
            Next();
            break;
        case Op::End: {
            const bool idle_pass = Open_Repeats.back().frames_at_pass_start == Frames_Taken;
            Open_Repeats.pop_back();
            Next_Step = step.partner;
            Step_Frame = 0;
            // A pass that held no frame would come round again within this one frame: it waits one.
            if (idle_pass) {
                ++Frames_Taken;
                Set_Held(none);
                return;
            }
            break;
        }
        case Op::Scene:
            if (Is_One_Of(step.numbers, scene)) {
                Next();
                break;
            }
            ++Frames_Taken;
            Set_Held(none);
            return;
        case Op::Idle:
        case Op::Hold:
        case Op::Press: {
            const int frames = step.op == Op::Press ? 2 * Press_Frames : step.numbers[0];
            if (Step_Frame >= frames) {
                Next();
                break;
            }
            const bool holding = step.op == Op::Hold || (step.op == Op::Press && Step_Frame < Press_Frames);
            Set_Held(holding ? step.keys : none);
            ++Step_Frame;
            ++Frames_Taken;
            return;
        }
        }
    }
}

void Trace_Scene(int scene)
{
    if (scene == Traced_Scene) return;
    if (Traced_Scene == 3) {
        char result[160];
        std::snprintf(result, sizeof result, "result wins %d %d life %.3f %.3f\n", Player[0].Rounds_Won,
                      Player[1].Rounds_Won, static_cast<double>(Player[0].Bar_End),
                      static_cast<double>(Player[1].Bar_End));
        Trace_Line(result);
    }
    Traced_Scene = scene;
    char text[64];
    std::snprintf(text, sizeof text, "frame %d scene %d\n", Frame_Count, scene);
    Trace_Line(text);
}

void Input_Script_Keys(std::uint8_t keys[256])
{
    std::lock_guard lock(Keys_Mutex);
    std::memcpy(keys, Held, sizeof Held);
}

} // namespace

void Start_Input_Script()
{
    const char* path = std::getenv("ZORTEKA_INPUT_SCRIPT");
    if (!path || !*path) return;
    Trace = std::fopen("Scene_Trace.txt", "w");
    std::ifstream in(path);
    std::string error = "cannot be read";
    if (in && Parse_Script(in, error)) {
        Active = true;
        Scripted_Keys = Input_Script_Keys;
        return;
    }
    Script.clear();
    const std::string line = std::string("Input_Script_Err: ") + path + ": " + error + "\n";
    Debug_Print(line.c_str());
    Trace_Line(line.c_str());
}

void Input_Script_Frame(int scene)
{
    if (!Active) return;
    ++Frame_Count;
    Trace_Scene(scene);
    Leave_Ended_Repeats(scene);
    Take_Steps(scene);
}

void Input_Script_After_Frame()
{
    if (!Active || Pending_Shot.empty() || !Dx_Device.Device) return;
    std::string error;
    if (!host::gfx::write_png(Pending_Shot + ".png", Dx_Device.Device->read_pixels(), &error))
        Trace_Line(("shot failed: " + error + "\n").c_str());
    Pending_Shot.clear();
}

