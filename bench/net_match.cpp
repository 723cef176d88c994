// The network match over loopback: two forked processes, host and client, each running the game
// thread with Net_Init and the receive step, and a frame of fixed cost in place of the scenes.
// Prints the frames run per second with delay 1 and 4 at the game's frame pacing, the same with the
// pacing removed (what the exchange alone allows), and the time one exchange takes against the raw
// round trip of a 242-byte message through the session.
// Benchmarks compile with the game's CP932 literals, which <chrono> does not survive: clock_gettime.
#include "platform/platform.h"
#include "program/program.h"

#include "bench/session_round_trip.h"
#include "host/clock.h"
#include "host/gfx/recording.h"
#include "host/input.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

extern int Fixed_Keys[3];

namespace {

constexpr int Warm_Up_Frames = 30;
constexpr unsigned Run_Ms = 3000;
constexpr host::net_app_id Bench_App = {'n', 'e', 't', ' ', 'm', 'a', 't', 'c', 'h', ' ', 'b', 'e', 'n', 'c', 'h', 0};

struct config {
    bool host;
    int delay;
    bool paced;
    double frame_cost_us;
    int port;
};

config Me;
int Frames, Exchanges;
double Start_Us, End_Us;
std::atomic<bool> Done{false};

void Fixed_Cost_Frame()
{
    if (Done) return; // counted up to the end of the run only
    const double begin = now_us();
    while (now_us() - begin < Me.frame_cost_us) {
    }
    if (Granted_Frames == 1) ++Exchanges; // the last frame of a grant
    if (++Frames == Warm_Up_Frames) {
        Start_Us = begin;
        Exchanges = 0;
    }
    // The host ends the run; the client plays on until the host leaves.
    if (Me.host && Frames > Warm_Up_Frames && begin - Start_Us >= Run_Ms * 1000.0) {
        End_Us = begin;
        Done = true;
    }
}

// A clock that leaps ahead a whole period on every reading: no frame ever waits for its time.
std::uint64_t Leaping_Clock()
{
    static std::uint64_t t = 0;
    return t += 100;
}

[[noreturn]] void Run_Side(const config& c, int fd)
{
    Me = c;
    Net_Mode = 2;
    Net_Server = c.host ? 1 : 0;
    Net_Delay = c.delay;
    Net_Host_Port = 0;
    std::snprintf(Net_Ip_Text, Net_Text_Size, "127.0.0.1");
    std::snprintf(Net_Port_Text, Net_Text_Size, "%d", c.port);
    Fixed_Keys[0] = host::dik::page_down;
    Fixed_Keys[1] = host::dik::page_up;
    Fixed_Keys[2] = host::dik::f1;
    Loop_Mode = 0;
    if (!c.paced) Frame_Clock = Leaping_Clock;
    auto* device = new host::gfx::recording_device({}, false);
    Dx_Device.Device.reset(device);
    Dx_Device.Sprite = std::make_unique<host::sprite>(*device);
    Frame_Calls.Net_Init = [] { Net_Init(); };
    Frame_Calls.Init_Title = Fixed_Cost_Frame;
    Frame_Calls.Scene_Title = Fixed_Cost_Frame;

    std::thread game(Game_Thread);
    char line[128];
    if (c.host) {
        while (Host_Ready == 0 && Stop_Flag == 0) host::sleep_ms(1);
        std::snprintf(line, sizeof line, "%d\n", Net_Host_Port);
        if (::write(fd, line, std::strlen(line)) < 0) _exit(1);
    }
    const std::uint64_t give_up = host::now_ms() + Run_Ms + 20000;
    while (!Done && Quit_Flag == 0 && host::now_ms() < give_up) host::sleep_ms(1);
    Net_Close();
    if (Stop_Flag == 0) Stop_Flag = 1;
    game.join();
    const double seconds = (End_Us - Start_Us) / 1e6;
    std::snprintf(line, sizeof line, "%d %f %d\n", Frames - Warm_Up_Frames, Done ? seconds : 0.0, Exchanges);
    if (::write(fd, line, std::strlen(line)) < 0) _exit(1);
    _exit(0);
}

struct child {
    pid_t pid = -1;
    int fd = -1;
};

child Spawn(const config& c)
{
    int fds[2];
    if (::pipe(fds) != 0) return {};
    child out;
    out.pid = ::fork();
    if (out.pid == 0) {
        ::close(fds[0]);
        Run_Side(c, fds[1]);
    }
    ::close(fds[1]);
    out.fd = fds[0];
    return out;
}

std::string Read_Line(int fd, int timeout_ms)
{
    std::string text;
    char ch;
    pollfd p{fd, POLLIN, 0};
    while (::poll(&p, 1, timeout_ms) > 0 && ::read(fd, &ch, 1) == 1) {
        if (ch == '\n') break;
        text += ch;
    }
    return text;
}

void Reap(child& c)
{
    int status = 0;
    if (c.pid > 0 && ::waitpid(c.pid, &status, WNOHANG) == 0) {
        ::kill(c.pid, SIGKILL);
        ::waitpid(c.pid, &status, 0);
    }
    if (c.fd >= 0) ::close(c.fd);
}

struct result {
    double frames_per_second = 0, exchanges_per_second = 0;
    bool ok = false;
};

// The host's figures of one match.
result Match(int delay, bool paced, double frame_cost_us)
{
    child host = Spawn({true, delay, paced, frame_cost_us, 0});
    const int port = std::atoi(Read_Line(host.fd, 10000).c_str());
    result r;
    if (port > 0) {
        child client = Spawn({false, 1, paced, frame_cost_us, port});
        int frames = 0, exchanges = 0;
        double seconds = 0;
        if (std::sscanf(Read_Line(host.fd, static_cast<int>(Run_Ms) + 30000).c_str(), "%d %lf %d", &frames, &seconds,
                        &exchanges) == 3 &&
            seconds > 0) {
            r = {frames / seconds, exchanges / seconds, true};
        }
        Reap(client);
    }
    Reap(host);
    return r;
}

} // namespace

int main()
{
    constexpr double frame_cost_us = 2000;
    std::printf("network match over 127.0.0.1, %u s per run, the host's figures\n", Run_Ms / 1000);
    for (int delay : {1, 4}) {
        const result r = Match(delay, true, frame_cost_us);
        if (!r.ok) {
            std::printf("delay %d paced: the match did not run\n", delay);
            continue;
        }
        std::printf("delay %d, paced frames of %.0f us: %.1f frames/s (%.1f exchanges/s)\n", delay, frame_cost_us,
                    r.frames_per_second, r.exchanges_per_second);
    }
    double exchange_us = 0;
    for (int delay : {1, 4}) {
        const result r = Match(delay, false, 0);
        if (!r.ok) {
            std::printf("delay %d unpaced: the match did not run\n", delay);
            continue;
        }
        std::printf("delay %d, unpaced empty frames: %.1f frames/s (%.1f exchanges/s)\n", delay, r.frames_per_second,
                    r.exchanges_per_second);
        if (delay == 1) exchange_us = 1e6 / r.exchanges_per_second;
    }
    const double raw_us = session_round_trip_us(Bench_App, Net_Packet_Size, 500, 5000);
    std::printf("raw round trip through the session: %.1f us\n", raw_us);
    if (exchange_us > 0 && raw_us > 0)
        std::printf("one exchange at delay 1: %.1f us, %.1f us over the raw round trip\n", exchange_us,
                    exchange_us - raw_us);
    return 0;
}
