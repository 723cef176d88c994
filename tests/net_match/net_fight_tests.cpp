// A network match that fights: host and client, each a forked child with the game's own fight scene,
// game thread, Net_Init and receive step over 127.0.0.1, play 20,000 frames of random keys on both
// sides (a decided match starts the next). Each seeds its local random numbers differently, as two
// machines seeding from their clocks do, and logs the hash of the shared fight state and that of its
// local looks after every fight frame; the shared hashes agree frame by frame. (It caught the guard
// reading each machine's own keyboard instead of the records: at fight frame 2403 the host's player was
// hit while the client's guarded.)
#include "fightsim/fight_runs.h"

#include "platform/platform.h"
#include "scenes/scenes.h"
#include "shell/input_devices.h"
#include "shell/settings.h"
#include "program/program.h"

#include "host/clock.h"

#include "net_match/child_process.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern int Fixed_Keys[3];

namespace {

// Limits that only a hang reaches: the 20,000 frames take two to three minutes on a machine whose
// every core is busy (ten times the time alone), the host's start-up a few seconds. CTest's time-out
// for the test (CMakeLists.txt) lies above both.
constexpr unsigned Ready_Budget_Ms = 120000;
constexpr unsigned Fight_Budget_Ms = 900000;

using net_test::child;
using net_test::Fork_Child;
using net_test::Read_Until;
using net_test::Reap;

constexpr int Frames = 20000;
constexpr int Key_Up = 200, Key_Left = 203, Key_Right = 205, Key_Down = 208, Key_Z = 44;
const int Keys[8] = {Key_Up, Key_Down, Key_Left, Key_Right, Key_Z, Key_Z + 1, Key_Z + 2, Key_Z + 3};

std::string Log;
int Frames_To_Play = Frames;
bool Shared_Logic_Draws_Rand_N = false; // a fault the shared hash must show
std::atomic<bool> Done{false};
int Fight_Frames = 0;
std::mt19937 Keys_Random;
int Hold = 0;

void Write_All(int fd, const std::string& text)
{
    std::size_t at = 0;
    while (at < text.size()) {
        const ssize_t n = ::write(fd, text.data() + at, text.size() - at);
        if (n <= 0) return;
        at += static_cast<std::size_t>(n);
    }
}

// The fight update, and a decided match followed by the next one.
void Update_And_Go_On()
{
    Update_Battle();
    if (Shared_Logic_Draws_Rand_N) Player[0].Gauge = static_cast<float>(Rand_N(100));
    if (Scene_No != 3) Scene_No = 2;
}

// After the drawing of each fight frame: the hashes of the frame, then this side's keys for the next
// frames, held for a few frames at a time as a player would.
void Draw_And_Log()
{
    Draw_Battle();
    ++Fight_Frames;
    char line[64];
    std::snprintf(line, sizeof line, "F %d %016llx %016llx\n", Fight_Frames,
                  static_cast<unsigned long long>(fightsim::fight_hash()),
                  static_cast<unsigned long long>(fightsim::looks_hash()));
    Log += line;
    if (Hold-- <= 0) {
        Hold = static_cast<int>(Keys_Random() % 10);
        for (const int key : Keys) Net_Key_State[key] = Keys_Random() % 4 == 0 ? 0x80 : 0;
    }
    if (Fight_Frames >= Frames_To_Play) Done = true;
}

// The frame pacing is left out: frames run as fast as the exchange grants them.
void No_Sleep(unsigned) { std::this_thread::yield(); }

[[noreturn]] void Run_Side(bool host, int port, int fd)
{
    fight_runs::Pack_Folder folder;
    setenv("ZORTEKA_DIALOG_ANSWERS", "", 1);
    fightsim::options o;
    fightsim::game_content content(o);
    if (!content.error.empty()) _exit(3);

    Net_Mode = 2;
    Net_Server = host ? 1 : 0;
    Net_Delay = 2;
    Net_Host_Port = 0;
    std::snprintf(Net_Ip_Text, Net_Text_Size, "127.0.0.1");
    std::snprintf(Net_Port_Text, Net_Text_Size, "%d", port);
    std::snprintf(Net_Name, Net_Text_Size, "%s", host ? "host" : "client");
    for (int k = 0; k < 8; ++k) Key_Config[k][0] = Keys[k];
    Loop_Mode = 0;
    Frame_Sleep = No_Sleep;
    Keys_Random.seed(host ? 11u : 22u);
    Install_Frame_Calls();
    Frame_Calls.Net_Init = [] { Net_Init(); };
    Frame_Calls.Update_Battle = Update_And_Go_On;
    Frame_Calls.Draw_Battle = Draw_And_Log;
    // The network start opens the title; both machines go from it straight to the fight set-up.
    Frame_Calls.Init_Title = [] { Scene_No = 2; };

    Rounds = 3;
    Skill_Count = 3;
    Difficulty = 2;
    Game_Mode = 1;
    Seed_Rand(host ? 1u : 2u);
    for (int row = 0; row < 2; ++row) {
        Player[row].Char_No = row == 0 ? 8 : 37;
        Player[row].Pack_Ok = 1;
        if (Load_Char_Pack(row) != 1) _exit(4);
    }

    std::thread game(Game_Thread);
    if (host) {
        const std::uint64_t end = host::now_ms() + Ready_Budget_Ms;
        while (Host_Ready != 1 && Stop_Flag == 0 && host::now_ms() < end) host::sleep_ms(1);
        Write_All(fd, "PORT " + std::to_string(Net_Host_Port) + "\n");
    }
    const std::uint64_t end = host::now_ms() + Fight_Budget_Ms;
    while (!Done && Quit_Flag == 0 && host::now_ms() < end) host::sleep_ms(5);
    Net_Close();
    if (Stop_Flag == 0) Stop_Flag = 1;
    game.join();
    Write_All(fd, Log + "END\n");
    ::close(fd);
    _exit(0);
}

child Spawn(bool host, int port)
{
    return Fork_Child([&](int fd) { Run_Side(host, port, fd); });
}


struct Frame_Hashes {
    std::vector<std::string> shared, looks;
};

Frame_Hashes Hashes_Of(const std::string& out)
{
    Frame_Hashes hashes;
    std::istringstream in(out);
    std::string tag, shared, looks;
    int number = 0;
    while (in >> tag) {
        if (tag != "F") continue;
        in >> number >> shared >> looks;
        hashes.shared.push_back(shared);
        hashes.looks.push_back(looks);
    }
    return hashes;
}

// Plays a network match of `frames` fight frames; the hashes of the host and of the client.
void Play_Match(int frames, Frame_Hashes& h, Frame_Hashes& c)
{
    Frames_To_Play = frames;
    child host = Spawn(true, 0);
    ASSERT_TRUE(Read_Until({&host}, [&] { return host.out.find('\n') != std::string::npos; },
                           Ready_Budget_Ms + 20000));
    int port = 0;
    ASSERT_EQ(std::sscanf(host.out.c_str(), "PORT %d", &port), 1);
    ASSERT_GT(port, 0);
    child client = Spawn(false, port);
    const bool finished = Read_Until({&host, &client}, [&] { return host.eof && client.eof; },
                                     Fight_Budget_Ms + 30000);
    Reap(host);
    Reap(client);
    ASSERT_TRUE(finished) << "the match did not end";
    h = Hashes_Of(host.out);
    c = Hashes_Of(client.out);
    ASSERT_GE(h.shared.size(), std::size_t(frames));
    ASSERT_GE(c.shared.size(), std::size_t(frames));
}

TEST(net_fight, two_machines_fight_the_same_20000_frames)
{
    Frame_Hashes h, c;
    Play_Match(Frames, h, c);
    if (HasFatalFailure()) return;
    for (std::size_t i = 0; i < std::size_t(Frames); ++i)
        ASSERT_EQ(h.shared[i], c.shared[i]) << "the machines part at fight frame " << i + 1;
    // The keys of both sides reached the fight: the state did not stand still.
    EXPECT_NE(h.shared[100], h.shared[Frames - 1]);
    // The machines drew different local random numbers: their looks went apart.
    EXPECT_NE(h.looks[Frames - 1], c.looks[Frames - 1]);
}

// Shared logic that draws the local generator puts the two machines apart, and the shared hashes show it.
TEST(net_fight, shared_logic_drawing_the_local_random_numbers_is_caught)
{
    Shared_Logic_Draws_Rand_N = true;
    Frame_Hashes h, c;
    Play_Match(300, h, c);
    Shared_Logic_Draws_Rand_N = false;
    if (HasFatalFailure()) return;
    std::size_t parted = 0;
    while (parted < 300 && h.shared[parted] == c.shared[parted]) ++parted;
    EXPECT_LT(parted, 300u) << "the shared hashes never parted";
}

} // namespace
