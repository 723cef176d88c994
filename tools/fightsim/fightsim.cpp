/*
 * Plays one fight without a player at the controls, frame by frame, from options and a script of
 * inputs, and reports wins, entered actions and hashes of the fight's state. play() builds a
 * session, which resets the fight's globals, loads the content through game_content, runs one
 * set-up frame and then applies the due input steps before each Game_Frame. The hashes are split
 * in two: values the fight depends on, and looks driven by the local random numbers. All of it
 * works on the game's global variables, so sessions must follow one another and not overlap.
 */
#include "tools/fightsim/fightsim.h"

#include "content/content.h"
#include "host/file.h"
#include "host/gfx/recording.h"
#include "host/window.h"
#include "match/match.h"
#include "models/models.h"
#include "platform/platform.h"
#include "scenes/scenes.h"
#include "shell/settings.h"
#include "program/program.h"


#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace fightsim {

const char* const usage =
    "usage: fightsim [--p1 C[:V]] [--p2 C[:V]] [--stage N] [--team] [--cpu none|p2|both] [--seed S]\n"
    "                [--difficulty D] [--input FILE] [--frames N] [--draw] [--shadow 0|1|2]\n"
    "                [--shots DIR --every K] [--hash-every K] [--actions]\n"
    "  C character 0..44, V colour 0..2, N stage 0..8, D 0..4 (2); N frames at most (60000);\n"
    "  run in the game folder.\n";

namespace {

// Accepts text just when the whole of it is a number in low..high, so "12x" and "" are refused.
// errno is cleared first because strtol sets it on overflow but does not reset it on success.
// value may be overwritten even when the answer is false.
bool Whole(const std::string& text, long low, long high, long& value)
{
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtol(text.c_str(), &end, 10);
    return errno == 0 && *end == '\0' && value >= low && value <= high;
}

// "7:2" gives character 7 in colour 2, and "7" gives colour 0. "7:" is refused, since Whole takes
// no empty text. The outputs are written after both parts have passed.
bool Character(const std::string& text, int& char_no, int& variant)
{
    const std::size_t colon = text.find(':');
    long c = 0, v = 0;
    if (!Whole(text.substr(0, colon), 0, Char_Count - 1, c)) return false;
    if (colon != std::string::npos && !Whole(text.substr(colon + 1), 0, 2, v)) return false;
    char_no = static_cast<int>(c);
    variant = static_cast<int>(v);
    return true;
}

// FNV-1a over raw bytes: every record hashed here is made of 32-bit fields only.
std::uint64_t Hash_Bytes(const void* data, std::size_t size, std::uint64_t h = 1469598103934665603ull)
{
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

// The reference keeps an array an array, so its full contents are hashed and not a pointer to it.
// A pointer inside T would be hashed as an address, which can differ between runs.
template <typename T>
std::uint64_t Hash_Of(const T& value)
{
    return Hash_Bytes(&value, sizeof value);
}

// Each hash is the starting value of the next, so four arrays end up in one number that depends on
// their order.
std::uint64_t Cpu_Hash()
{
    std::uint64_t h = Hash_Of(Cpu_Wait);
    h = Hash_Bytes(Cpu_Tick, sizeof Cpu_Tick, h);
    h = Hash_Bytes(Walk_State, sizeof Walk_State, h);
    return Hash_Bytes(Walk_Dir, sizeof Walk_Dir, h);
}

// Rand_Positions reports both generators at once; this keeps the four net positions, which count
// as shared state, and Local_Random_Hash keeps the other one.
std::uint64_t Net_Random_Hash()
{
    int net[4];
    unsigned local = 0;
    Rand_Positions(net, local);
    return Hash_Of(net);
}

std::uint64_t Local_Random_Hash()
{
    int net[4];
    unsigned local = 0;
    Rand_Positions(net, local);
    return Hash_Of(local);
}

// A player record without its looks (the blinks and the Rand_N parts of its hit effects), and the looks.
Player_Slot Shared_Part(const Player_Slot& p)
{
    // Works on a copy, so hashing does not disturb the running fight. The fields cleared here are
    // the ones Player_Looks_Hash covers; a field moved to one side must be moved on the other, or
    // it is hashed twice or not at all.
    Player_Slot s = p;
    s.Blink_Timer = s.Blink_Closed = 0;
    Hit_Spark_Block& h = s.Hit_Spark;
    std::memset(h.Spark_Angle, 0, sizeof h.Spark_Angle);
    std::memset(h.Particle_Speed, 0, sizeof h.Particle_Speed);
    std::memset(h.Particle_Angle, 0, sizeof h.Particle_Angle);
    std::memset(h.Particle_Pos, 0, sizeof h.Particle_Pos);
    std::memset(h.Hit_Flash_Angle, 0, sizeof h.Hit_Flash_Angle);
    return s;
}

std::uint64_t Player_Looks_Hash(const Player_Slot& p)
{
    const Hit_Spark_Block& h = p.Hit_Spark;
    std::uint64_t v = Hash_Bytes(&p.Blink_Timer, sizeof p.Blink_Timer);
    v = Hash_Bytes(&p.Blink_Closed, sizeof p.Blink_Closed, v);
    v = Hash_Bytes(h.Spark_Angle, sizeof h.Spark_Angle, v);
    v = Hash_Bytes(h.Particle_Speed, sizeof h.Particle_Speed, v);
    v = Hash_Bytes(h.Particle_Angle, sizeof h.Particle_Angle, v);
    v = Hash_Bytes(h.Particle_Pos, sizeof h.Particle_Pos, v);
    return Hash_Bytes(h.Hit_Flash_Angle, sizeof h.Hit_Flash_Angle, v);
}

// A smoke sprite turns and drifts by a Rand_N angle: its angle and x are looks, the rest is shared.
std::uint64_t Smoke_Hash()
{
    // A copy again: the live sprites keep their angle and x, which Smoke_Looks_Hash reads.
    Shot_Object sprites[2][Smoke_Slots];
    std::memcpy(sprites, Smoke_Sprite_Pool, sizeof sprites);
    for (auto& bank : sprites)
        for (Shot_Object& s : bank) s.Angle = s.Shot_X = 0;
    // The sprite hash is the start value for the mesh pool, so one number covers both pools.
    return Hash_Bytes(Smoke_Mesh_Pool, sizeof Smoke_Mesh_Pool, Hash_Of(sprites));
}

std::uint64_t Smoke_Looks_Hash()
{
    float looks[2][Smoke_Slots][2];
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < Smoke_Slots; ++i) {
            looks[row][i][0] = Smoke_Sprite_Pool[row][i].Angle;
            looks[row][i][1] = Smoke_Sprite_Pool[row][i].Shot_X;
        }
    return Hash_Of(looks);
}

// The fight's values that outlive a match, back at their program-start values.
void Reset_Fight_State()
{
    for (int row = 0; row < 2; ++row) {
        Free_Motion_Set(row);
        Free_Model(row);
    }
    // Assigns a fresh value instead of clearing bytes, so default values given in the type are
    // applied.
    for (Player_Slot& p : Player) p = Player_Slot{};
    std::memset(Shot_Pool, 0, sizeof Shot_Pool);
    std::memset(Smoke_Mesh_Pool, 0, sizeof Smoke_Mesh_Pool);
    std::memset(Smoke_Sprite_Pool, 0, sizeof Smoke_Sprite_Pool);
    std::memset(Landing_Effect, 0, sizeof Landing_Effect);
    std::memset(Button_Latch, 0, sizeof Button_Latch);
    std::memset(Button_Hold, 0, sizeof Button_Hold);
    std::memset(Stick_Dir, 0, sizeof Stick_Dir);
    // A default-built matrix need not be all zeros, which is what memset would leave.
    for (auto& row : Bone_World)
        for (host::mat4& m : row) m = host::mat4{};
    for (int row = 0; row < 2; ++row) {
        Cpu_Wait[row] = Cpu_Tick[row] = Walk_State[row] = Walk_Dir[row] = 0;
        Hist_Idle_Timer[row] = Hist_Repeat_Flag[row] = Hist_Repeat_Timer[row] = 0;
        Cpu_Escape_Tried[row] = 0;
        Keep_Life[row] = 0;
        Pulse[row] = 0;
        Pulse_Dir[row] = 0;
    }
    Hit_Stop = Ko_Wait = Recent_Hit = 0;
    Momentum = 0;
    Contact_Point[0] = Contact_Point[1] = 0;
    Hit_Angle = 0;
    for (int row = 0; row < 2; ++row) Saved_Action[row] = Guarded_Soft[row] = 0;
    S0 = 0;
    Cycle3 = 0;
    Spin_Phase = 0;
    Camera_Jolt = 0;
    View_Width = 2500.0f;
    Round_Count = 0;
    Quit_Flag = 0;
    Busy_Flag = 0;
}

// The stage the set-up moves on from to reach `stage`: it cycles 2, 8, 5, 4, 7, 3 and keeps the rest.
int Stage_Before(int stage)
{
    // To reach stage 5 the table gives 8, because the set-up moves from 8 to 5. Stages 0, 1 and 6
    // map to themselves. The index must be 0 to 8.
    static const int Before[9] = {0, 1, 3, 7, 5, 8, 6, 4, 2};
    return Before[stage];
}

} // namespace

// Sets the display options first, then a device, then everything that is loaded through it. On
// failure it leaves a text in error and loaded false, so callers check error before going on.
game_content::game_content(const options& o)
{
    Shadow_Mode = o.shadow;
    Stage_Once = 0;
    Alt_Char_Pass = 0;
    Stencil_Flag = 1;
    Low_Spec = 0;
    Fog_On = 0;
    Ui_Scale = 1.0f;
    host::gfx::present_params params;
    params.width = 640;
    params.height = 480;
    // Drawing needs an OpenGL device and so a window, which stays hidden; otherwise the recording
    // device takes the draw calls and no window is opened.
    if (o.draw) {
        host::window::options w;
        w.caption = "fightsim";
        w.client_width = 640;
        w.client_height = 480;
        w.visible = false;
        Dx_Device.Window = host::window::create(w);
        if (Dx_Device.Window) Dx_Device.Device = host::gfx::device::create(*Dx_Device.Window, params, &error);
        if (!Dx_Device.Device) {
            // Covers the case where the window itself failed, so no device was tried and nothing
            // filled in the reason.
            if (error.empty()) error = "no window for the OpenGL device";
            return;
        }
    } else {
        Dx_Device.Device = std::make_unique<host::gfx::recording_device>(params, false);
    }
    Dx_Device.Sprite = std::make_unique<host::sprite>(*Dx_Device.Device);
    // The materials and lights the game's device set-up gives: without them the lit stages draw black.
    Set_Presets();
    Init_Render_State();
    // Heights 1 to 49 are made one by one; Draw_Text serves larger sizes by scaling the 49 pixel
    // font.
    for (int height = 1; height <= 49; ++height) Create_Font(height);
    Dx_Audio = new Dx_Audio_Group{};
    Init_Dx_Audio(Dx_Audio);
    Init_Dx_Sound();
    Init_Data();
    // Set last, so the destructor releases content just when the whole set-up has run.
    loaded = true;
}

game_content::~game_content()
{
    for (int row = 0; row < 2; ++row) {
        Free_Motion_Set(row);
        Free_Model(row);
    }
    if (loaded) {
        Release_Mesh_Table();
        Release_Render_Targets();
        Release_Portraits();
        Release_Skill_Images();
        Release_Tex_Table();
        Release_Utility_Rt();
        Release_Sky_And_Toon();
        Release_Effects();
        Dx_Sound_Release();
        Dx_Audio_Release(Dx_Audio);
        Free_Se_Slots();
        Free_Dx_Audio();
        Release_Fonts();
    }
    // The sprite was made from the device and the device from the window, so they go in the
    // opposite order, after the content that was loaded with them.
    Dx_Device.Sprite.reset();
    Dx_Device.Device.reset();
    Dx_Device.Window.reset();
    host::remove_temp_files();
}

// Options are written into o as they are read, so o may be half filled when the answer is false.
// Settings not named on the command line keep the values the caller put there.
bool parse(int argc, const char* const* argv, options& o, std::string& error)
{
    bool every_given = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Moves i on to the value, so the loop does not take it for an option. An option at the
        // very end has no value and is reported as "bad value for" it.
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) return false;
            v = argv[++i];
            return true;
        };
        std::string v;
        long n = 0;
        bool ok = true;
        if (a == "--p1" || a == "--p2") {
            const int row = a == "--p1" ? 0 : 1;
            ok = value(v) && Character(v, o.char_no[row], o.variant[row]);
        } else if (a == "--stage") {
            ok = value(v) && Whole(v, 0, 8, n);
            o.stage = static_cast<int>(n);
        } else if (a == "--team") {
            o.team = true;
        } else if (a == "--cpu") {
            ok = value(v) && (v == "none" || v == "p2" || v == "both");
            // Counts the computer players: 0 for none, 1 for the second player alone, 2 for both.
            o.cpu = v == "p2" ? 1 : v == "both" ? 2 : 0;
        } else if (a == "--seed") {
            ok = value(v) && Whole(v, 0, 4294967295L, n);
            // The upper limit is the largest 32-bit unsigned number, so the cast keeps an accepted
            // seed unchanged.
            o.seed = static_cast<unsigned>(n);
        } else if (a == "--difficulty") {
            ok = value(v) && Whole(v, 0, 4, n);
            o.difficulty = static_cast<int>(n);
        } else if (a == "--actions") {
            o.actions = true;
        } else if (a == "--input") {
            ok = value(o.input) && !o.input.empty();
        } else if (a == "--frames") {
            ok = value(v) && Whole(v, 1, 100000000L, n);
            o.frames = static_cast<int>(n);
        } else if (a == "--draw") {
            o.draw = true;
        } else if (a == "--shadow") {
            ok = value(v) && Whole(v, 0, 2, n);
            o.shadow = static_cast<int>(n);
        } else if (a == "--shots") {
            ok = value(o.shots) && !o.shots.empty();
        } else if (a == "--every") {
            ok = value(v) && Whole(v, 1, 100000000L, n);
            o.every = static_cast<int>(n);
            // Remembered apart, since the value in o.every does not tell whether the user gave it.
            every_given = true;
        } else if (a == "--hash-every") {
            ok = value(v) && Whole(v, 1, 100000000L, n);
            o.hash_every = static_cast<int>(n);
        } else {
            error = "unknown argument " + a;
            return false;
        }
        if (!ok) {
            error = "bad value for " + a;
            return false;
        }
    }
    // True when exactly one of the two was given. With --shots alone it compares false with true,
    // and with --every alone true with false; with both or neither the sides are equal.
    if (o.shots.empty() != !every_given) {
        error = "--shots and --every go together";
        return false;
    }
    return true;
}

input_reader::~input_reader()
{
    if (file_) std::fclose(file_);
}

bool input_reader::open(const std::string& path, std::string& error)
{
    std::error_code fault;
    // Opening a folder for reading can succeed on Linux and fail at the first read, so it is
    // refused here with a clear message. A missing path is no folder and goes on to fopen, which
    // gives the reason.
    if (std::filesystem::is_directory(path, fault)) {
        error = path + " is a folder, not an input file";
        return false;
    }
    file_ = std::fopen(path.c_str(), "r");
    if (!file_) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    path_ = path;
    return true;
}

// Gives the next step in the file, passing over blank and comment lines. False means either the
// end of the file or a fault; error is filled in just for a fault, so callers must look at it to
// tell the two apart.
bool input_reader::next(input_step& step, std::string& error)
{
    // A step needs some 30 characters; a longer line (a stray binary file, say) is refused as soon as
    // it overruns, never held whole.
    constexpr std::size_t Longest_Line = 256;
    std::string line;
    while (file_) {
        line.clear();
        // An int, so that EOF stays distinct from a byte of 0xFF.
        int c = 0;
        while ((c = std::getc(file_)) != EOF && c != '\n') {
            // A line of 256 characters passes and the 257th stops it. The message adds 1 because
            // line_ counts finished lines.
            if (line.size() == Longest_Line) {
                error = path_ + " line " + std::to_string(line_ + 1) + ": longer than " +
                        std::to_string(Longest_Line) + " characters";
                return false;
            }
            line += static_cast<char>(c);
        }
        if (c == EOF && std::ferror(file_)) {
            error = "cannot read " + path_ + " after line " + std::to_string(line_) + ": " + std::strerror(errno);
            return false;
        }
        // The end with nothing read is the normal finish. A last line without a newline still has
        // text, so it is parsed like the others.
        if (c == EOF && line.empty()) return false;
        ++line_;
        const std::size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream fields(line);
        std::string frame, row, ax, ay, buttons, rest;
        // Nothing is left on a blank line or one that held just a comment; it still counts in
        // line_, so messages give the right number.
        if (!(fields >> frame)) continue;
        long f = 0, r = 0, x = 0, y = 0;
        // Needs exactly five fields; a sixth makes the read into rest succeed and the line fail.
        // The buttons stay text so leading zeros survive: "0100" presses the second button alone.
        const bool ok = fields >> row >> ax >> ay >> buttons && !(fields >> rest) && Whole(frame, 1, 100000000L, f) &&
                        Whole(row, 0, 1, r) && Whole(ax, -1000, 1000, x) && Whole(ay, -1000, 1000, y) &&
                        buttons.size() == 4 && buttons.find_first_not_of("01") == std::string::npos;
        // An equal frame number is allowed, so both rows can get a step in the same frame; a
        // smaller one is refused because the session takes steps in order.
        if (!ok || f < last_frame_) {
            error = path_ + " line " + std::to_string(line_) + ": expected \"frame row axis_x axis_y b1b2b3b4\" "
                                                               "in frame order";
            return false;
        }
        last_frame_ = static_cast<int>(f);
        step = input_step{static_cast<int>(f), static_cast<int>(r), static_cast<int>(x), static_cast<int>(y), {}};
        for (int b = 0; b < 4; ++b) step.buttons[b] = buttons[std::size_t(b)] - '0';
        return true;
    }
    return false;
}

// Guards the table: an action number outside it gives "?" and not a read past the ends.
const char* action_name(int action)
{
    return action >= 0 && action < Motion_Count ? Action_Name_Table[action] : "?";
}

// The text and the value come from the same word, so an entry's name cannot differ from the
// variable it hashes.
#define FIELD(name) {#name, Hash_Of(name)}

// Reads the globals afresh on each call, so comparing the lists of two runs at the same frame
// names the value that differs. Entries marked true are looks and stay out of fight_hash.
std::vector<field_hash> field_hashes()
{
    return {
        {"player 1", Hash_Of(Shared_Part(Player[0]))},
        {"player 2", Hash_Of(Shared_Part(Player[1]))},
        {"shots", Hash_Of(Shot_Pool)},
        {"smoke", Smoke_Hash()},
        {"landing", Hash_Of(Landing_Effect)},
        // The fight-wide values that one frame carries to the next.
        FIELD(Round_State), FIELD(Hit_Stop), FIELD(Ko_Wait), FIELD(Recent_Hit), FIELD(Momentum),
        FIELD(Contact_Point), FIELD(Camera_Jolt), FIELD(Stage_No), FIELD(View_Width), FIELD(Cycle3), FIELD(Pulse),
        FIELD(Pulse_Dir), FIELD(Button_Latch), FIELD(Button_Hold), FIELD(Stick_Dir), FIELD(Round_Count),
        FIELD(Keep_Life), FIELD(Banner_Scale), FIELD(Banner_Alpha), FIELD(Fight_Fade_In), FIELD(Camera_Pos),
        FIELD(Camera_Eased), FIELD(Camera_Prev), FIELD(Spin_Phase), FIELD(Saved_Action), FIELD(Guarded_Soft),
        FIELD(S0), FIELD(Hist_Idle_Timer), FIELD(Hist_Repeat_Flag), FIELD(Hist_Repeat_Timer),
        FIELD(Cpu_Escape_Tried),
        {"computer", Cpu_Hash()},
        {"random", Net_Random_Hash()},
        {"player 1 looks", Player_Looks_Hash(Player[0]), true},
        {"player 2 looks", Player_Looks_Hash(Player[1]), true},
        {"smoke looks", Smoke_Looks_Hash(), true},
        {"local random", Local_Random_Hash(), true},
    };
}

#undef FIELD

namespace {

// Combines the entries' hashes, not their names. The order of the list matters: moving an entry
// changes the total even when the fight is the same.
std::uint64_t Hash_Fields(bool looks)
{
    std::uint64_t h = 1469598103934665603ull;
    for (const field_hash& f : field_hashes())
        if (f.look == looks) h = Hash_Bytes(&f.hash, sizeof f.hash, h);
    return h;
}

} // namespace

std::uint64_t fight_hash()
{
    return Hash_Fields(false);
}

std::uint64_t looks_hash()
{
    return Hash_Fields(true);
}

// What a session keeps between frames. next is the place in a step list and pending the one step
// read ahead from a file; a run uses one or the other, depending on which frame() is called.
struct session::state {
    options o;
    std::unique_ptr<game_content> content;
    std::string error;
    std::size_t next = 0;
    // The step the reader gave that is not due yet.
    input_step pending{};
    bool has_pending = false;
    // No real action is -1, so the action a player starts in is counted as entered.
    int last_action[2] = {-1, -1};
    result r;
    bool running = false;
};

namespace {

// Replaces the row's axes and four buttons together. The session does not clear the row after a
// frame, so a script needs a new step to release a button.
void Apply_Step(const input_step& step)
{
    Script_Input_Row& row = Script_Input[step.row];
    row.Axis_X = step.axis_x;
    row.Axis_Y = step.axis_y;
    for (int b = 0; b < 4; ++b) row.Pad_Button[b] = step.buttons[b];
}

// A row entered an action when it is in another one than after the frame before.
void Count_Actions(result& r, int (&last)[2])
{
    // For actions 5, 5, 7, 5 after the start value -1, action 5 is counted twice and 7 once. An
    // action that starts again without another in between is not counted. The last action is
    // stored even when it is out of range.
    for (int row = 0; row < 2; ++row) {
        const int a = Player[row].Action;
        if (a != last[row] && a >= 0 && a < Motion_Count) ++r.entered[row][std::size_t(a)];
        last[row] = a;
    }
}

} // namespace

// Brings the game to the first moment of a fight. If a step fails, error is set and running stays
// false, so frame() refuses to run and outcome() reports the error.
session::session(const options& o) : s_(new state)
{
    s_->o = o;
    Reset_Fight_State();
    s_->content = std::make_unique<game_content>(o);
    std::string& error = s_->error;
    if (!s_->content->error.empty()) {
        error = s_->content->error;
        return;
    }
    if (!o.shots.empty()) std::filesystem::create_directories(o.shots);

    Install_Frame_Calls();
    Input_Scripted = 1;
    std::memset(Script_Input, 0, sizeof Script_Input);
    Net_Mode = 0;
    Pause_State = 1;
    Reset_Flag = 0;
    Rounds = 3;
    Skill_Count = 3;
    Difficulty = o.difficulty;
    Game_Speed = 0;
    // With cpu 0 both flags are 0 and the mode is 1; with 1 just the second player's flag is set;
    // with 2 both are.
    Game_Mode = o.cpu == 0 ? 1 : 0;
    Cpu_Flag[0] = o.cpu == 2 ? 1 : 0;
    Cpu_Flag[1] = o.cpu >= 1 ? 1 : 0;
    // Both random generators are put at a known place before the set-up frame, so numbers drawn
    // there repeat from run to run as well.
    Reset_Net_Rand();
    Seed_Rand(o.seed);
    // A negative stage leaves Stage_No as it is. Stage 5 stores 8 here, and the set-up frame then
    // moves it on to 5.
    if (o.stage >= 0) Stage_No = Stage_Before(o.stage);

    for (int row = 0; row < 2; ++row) {
        Player_Slot& p = Player[row];
        p.Char_No = o.char_no[row];
        p.Variant = o.variant[row];
        // The whole team is the same character, so in team mode the choice holds whichever member
        // comes up.
        for (int& member : p.Team_Order) member = o.char_no[row];
    }
    Team_Flag = o.team ? 1 : 0;
    if (!o.team) {
        // Outside team mode the order screen loads both packs before the fight set-up.
        for (int row = 0; row < 2; ++row) {
            Player[row].Pack_Ok = 1;
            if (Load_Char_Pack(row) != 1) {
                error = "cannot load character " + std::to_string(o.char_no[row]);
                return;
            }
        }
    }
    // Scene 2 sets the fight up in one frame and moves to scene 3, the fight itself; still being
    // elsewhere means the set-up failed. This frame is not counted, so the first call of frame()
    // runs frame 1.
    Scene_No = 2;
    Game_Frame();
    if (Scene_No != 3) {
        error = "the fight did not start";
        return;
    }
    // The counts must have their size before Count_Actions indexes them by action number.
    for (std::vector<int>& counts : s_->r.entered) counts.assign(Motion_Count, 0);
    s_->last_action[0] = s_->last_action[1] = -1;
    Count_Actions(s_->r, s_->last_action);
    s_->running = true;
}

session::~session()
{
    // Undoes the global switches the constructor set, so code that runs afterwards gets neither
    // scripted input nor computer players from this session. The content is released before the
    // state that holds it.
    Input_Scripted = 0;
    Team_Flag = 0;
    Cpu_Flag[0] = Cpu_Flag[1] = 0;
    Frame_Calls = Frame_Functions{};
    s_->content.reset();
    delete s_;
}

const std::string& session::error() const
{
    return s_->error;
}

// Takes the list in frame order and stops at the first step that is not due. The same list must be
// passed on each call, because next is a position in it. With steps for frames 1, 1 and 5, the
// first call applies two and the third waits until frame 5.
bool session::frame(const std::vector<input_step>& input)
{
    if (!s_->running) return false;
    const int frame = s_->r.frames + 1;
    for (; s_->next < input.size() && input[s_->next].frame <= frame; ++s_->next) Apply_Step(input[s_->next]);
    return run_frame();
}

bool session::frame(input_reader& input)
{
    if (!s_->running) return false;
    const int frame = s_->r.frames + 1;
    std::string& error = s_->r.input_error;
    // A waiting step is tried before more is read. With steps for frames 1 and 5, frame 1 applies
    // the first and keeps the second; frames 2 to 4 read nothing; frame 5 applies it and reads on.
    while (s_->has_pending || input.next(s_->pending, error)) {
        if (s_->pending.frame > frame) {
            s_->has_pending = true;
            break;
        }
        s_->has_pending = false;
        Apply_Step(s_->pending);
    }
    // A fault in the file ends the session before the frame runs, so no frame is played on
    // half-read input. At a plain end of file error is empty and the fight goes on.
    if (!error.empty()) {
        s_->running = false;
        return false;
    }
    return run_frame();
}

// Runs one frame and tells whether another may follow. The answer is false for the last frame too,
// although that frame was played and counted.
bool session::run_frame()
{
    const options& o = s_->o;
    const int frame = s_->r.frames + 1;
    Game_Frame();
    s_->r.frames = frame;
    Count_Actions(s_->r, s_->last_action);
    // With every at 30, pictures are taken after frames 30, 60 and so on. Six digits with leading
    // zeros keep the names in frame order when sorted.
    if (!o.shots.empty() && frame % o.every == 0) {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%06d.png", frame);
        host::gfx::write_png((std::filesystem::path(o.shots) / name).string(), Dx_Device.Device->read_pixels());
    }
    // Leaving scene 3 means the fight is over. A run stopped by the frame limit keeps decided
    // false, so the two endings can be told apart.
    if (Scene_No != 3) s_->r.decided = true;
    s_->running = !s_->r.decided && frame < o.frames;
    return s_->running;
}

// May be asked for after any frame. The wins come straight from the global player records, so they
// must be read before another session resets those.
result session::outcome() const
{
    result r = s_->r;
    r.error = s_->error;
    r.wins[0] = Player[0].Rounds_Won;
    r.wins[1] = Player[1].Rounds_Won;
    return r;
}

namespace {

// One loop for both kinds of input; the type of input picks the matching session::frame.
template <typename Input>
result Play_With(const options& o, Input& input, const std::function<bool(int frame)>& after_frame)
{
    session fight(o);
    if (!fight.error().empty()) return fight.outcome();
    bool more = true;
    while (more) {
        // more may turn false here, yet after_frame below is still called, so the callback sees
        // the final frame as well.
        more = fight.frame(input);
        const result now = fight.outcome();
        // No frame was run on an input fault, so stopping here keeps after_frame from being called
        // twice for the frame before.
        if (!now.input_error.empty()) break;
        // The callback may be empty; when it is given, returning false ends the run early.
        if (after_frame && !after_frame(now.frames)) break;
    }
    return fight.outcome();
}

} // namespace

result play(const options& o, const std::vector<input_step>& input, const std::function<bool(int frame)>& after_frame)
{
    return Play_With(o, input, after_frame);
}

result play(const options& o, input_reader& input, const std::function<bool(int frame)>& after_frame)
{
    return Play_With(o, input, after_frame);
}

} // namespace fightsim
