// The start-up content load on the default pack, on one thread and on the pool side by side, and one
// character's model and motion load: wall time and peak resident memory. Runs on the OpenGL device
// when a window can be had (use SDL_VIDEODRIVER=offscreen without a display), else on the device
// without GL. Prints figures only.
//
// Peak memory is a process's high-water mark, so each way of loading runs in a process of its own:
// the bench starts itself once per way ("bench_init_data THREADS" loads with Load_Threads = THREADS
// and prints its own figures).
#include "content/content.h"
#include "host/file.h"
#include "host/gfx/recording.h"
#include "host/window.h"
#include "match/match.h"
#include "models/models.h"
#include "platform/platform.h"
#include "program/program.h"
#include "tests/support/release_content.h"

#include <sys/resource.h>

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

long Peak_Rss_Kb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Peak memory moves by a megabyte or so from run to run with the threads' timing, so each way runs
// this often and its peak is given as the range seen.
constexpr int Runs = 5;

// Runs this program with `threads` as its argument; its figures are the lines it prints.
std::string Child_Figures(const char* self, int threads)
{
    const std::string command = std::string("'") + self + "' " + std::to_string(threads) + " 2>/dev/null";
    std::FILE* child = popen(command.c_str(), "r");
    if (!child) return "";
    std::string out;
    char line[512];
    while (std::fgets(line, sizeof line, child)) out += line;
    pclose(child);
    return out;
}

// The value after `key` in the child's figures, or -1.
double Figure(const std::string& figures, const std::string& key)
{
    const std::size_t at = figures.find(key);
    return at == std::string::npos ? -1 : std::atof(figures.c_str() + at + key.size());
}

// Starts one child per run and way of loading, and prints the best time and the peaks of each.
int Compare(const char* self)
{
    const int pool = 0;
    std::string last;
    double best[2] = {1e30, 1e30}, peak[2] = {0, 0}, least[2] = {1e30, 1e30};
    for (int run = 0; run < Runs; ++run)
        for (int way = 0; way < 2; ++way) {
            last = Child_Figures(self, way == 0 ? 1 : pool);
            const double ms = Figure(last, "Init_Data: "), kb = Figure(last, "peak RSS after Init_Data: ");
            if (ms < 0 || kb < 0) {
                std::printf("a load did not finish:\n%s", last.c_str());
                return 1;
            }
            best[way] = std::min(best[way], ms);
            peak[way] = std::max(peak[way], kb);
            least[way] = std::min(least[way], kb);
        }
    std::printf("%s", last.substr(0, last.find("Init_Data: ")).c_str());
    std::printf("Init_Data on the default pack, best of %d (target under 500 ms):\n", Runs);
    std::printf("  one thread: %7.1f ms, peak RSS %6.0f to %6.0f KiB\n", best[0], least[0], peak[0]);
    std::printf("  pool:       %7.1f ms, peak RSS %6.0f to %6.0f KiB  (%d threads)\n", best[1], least[1], peak[1],
                int(Figure(last, "threads: ")));
    std::printf("%s", last.substr(last.find("character 0")).c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) return Compare(argv[0]);
    Load_Threads = std::atoi(argv[1]);
    std::filesystem::current_path(ZORTEKA_GAME_DIR);
    setenv("ZORTEKA_DIALOG_ANSWERS", "", 1); // message boxes answer themselves on standard error
    Debug_Switch = 0;

    host::window::options options;
    options.caption = "bench_init_data";
    options.visible = false;
    Dx_Device.Window = host::window::create(options);
    if (Dx_Device.Window) Dx_Device.Device = host::gfx::device::create(*Dx_Device.Window, host::gfx::present_params{});
    const bool gl = Dx_Device.Device != nullptr;
    if (!gl) Dx_Device.Device = std::make_unique<host::gfx::recording_device>(host::gfx::present_params{}, false);
    Dx_Device.Sprite = std::make_unique<host::sprite>(*Dx_Device.Device);
    for (int height = 1; height <= 49; ++height) Create_Font(height);
    Dx_Audio = new Dx_Audio_Group{};
    Init_Dx_Audio(Dx_Audio);
    Init_Dx_Sound();
    const long rss_before = Peak_Rss_Kb();

    const double start = Now_Ms();
    Init_Data();
    const double init_ms = Now_Ms() - start;
    const long rss_after = Peak_Rss_Kb();
    std::printf("device: %s\n", gl ? "OpenGL" : "no GL (set SDL_VIDEODRIVER=offscreen for OpenGL)");
    std::printf("Init_Data: %.1f ms\n", init_ms);
    std::printf("threads: %d\n", Start_Up_Load_Threads());
    std::printf("peak RSS before Init_Data: %ld KiB\n", rss_before);
    std::printf("peak RSS after Init_Data: %ld KiB\n", rss_after);

    // One character, loaded as the fight set-up loads it, without and with the stencil-shadow data
    // (welds and shadow-volume mesh); the first load fills the file cache.
    constexpr int Loads = 10;
    const char* const pack = "Obj_Data_B\\Obj_0\\Motion.mot";
    for (int mode : {0, 2}) {
        Shadow_Mode = mode;
        double total_ms = 0, worst_ms = 0;
        for (int i = 0; i <= Loads; ++i) {
            Free_Model(0);
            Free_Motion_Set(0);
            const double t0 = Now_Ms();
            Load_Motion_Pack(0, pack, 0);
            const double ms = Now_Ms() - t0;
            if (i == 0) continue;
            total_ms += ms;
            if (ms > worst_ms) worst_ms = ms;
        }
        const bool loaded = Model_Table[0] && Model_Table[0]->Loaded == 1;
        std::printf("character 0 model and motions, shadow mode %d (%s): %.2f ms mean, %.2f ms worst of %d "
                    "(target under 100 ms)\n",
                    mode, loaded ? "model loaded" : "MODEL NOT LOADED", total_ms / Loads, worst_ms, Loads);
    }
    std::printf("peak RSS after the character loads: %ld KiB\n", Peak_Rss_Kb());

    Free_Model(0);
    Free_Motion_Set(0);
    Release_Content();
    Dx_Sound_Release();
    Dx_Audio_Release(Dx_Audio);
    Free_Se_Slots();
    Free_Dx_Audio();
    Release_Fonts();
    Dx_Device.Sprite.reset();
    Dx_Device.Device.reset();
    Dx_Device.Window.reset();
    host::remove_temp_files();
    return 0;
}
