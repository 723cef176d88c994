// The network match over 127.0.0.1. The game's state is per process, so a match runs as two forked
// children, host and client, each with the real game thread, Net_Init and the receive step, and a
// scripted scene in place of the game's: at the last frame of a grant it presses the keys of its
// script, and every frame it logs the group of granted frames it belongs to and a hash of both input
// records. The parent compares the two logs. A side with a window plays its keys as the window
// system would: key events (with the characters SDL gives while text input is on) that the window
// thread pumps, and the keyboard that the receive step reads.
#include "platform/platform.h"
#include "program/program.h"

#include "host/clock.h"
#include "host/gfx/recording.h"

#include <SDL2/SDL.h>
#include "net_match/child_process.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern int Fixed_Keys[3];

namespace {

using net_test::child;
using net_test::Fork_Child;
using net_test::Read_Until;
using net_test::Reap;

constexpr int Key_Up = 200, Key_Right = 205, Page_Down = 209, Page_Up = 201, F1 = 59, Key_Z = 44;

// A key pressed on the window: the key, its character when it has one, and its release.
struct press {
    SDL_Scancode scancode;
    std::string text; // UTF-8
    bool held;        // released when the next group begins, else at once
};

struct step {
    int group;              // pressed at the last frame of this group of granted frames
    std::vector<int> keys;  // held for that one exchange
    std::string chat;       // sent instead of the input when not empty
    std::vector<press> presses{}; // sides with a window
};

struct side {
    bool host;
    int delay;
    int port = 0;          // the client's: where the host listens
    int close_at = 0;      // host: leave the match when this group begins
    std::vector<step> script;
    bool window = false;   // keys through a window and its procedure, as the game gets them
};

std::uint64_t fnv(const void* data, std::size_t size, std::uint64_t h = 1469598103934665603ull)
{
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// ---- One side, in a child process ----

side Me;
std::string Log;
int Group = -1, Group_Size = 0;
bool Next_Is_First = true;
std::vector<int> Held;
std::vector<SDL_Scancode> Held_Scancodes;
std::atomic<bool> Done{false};
// Events pushed by the game thread, and those the window thread has taken, by generation.
std::atomic<int> Pushed{0}, Pumped{0};

void Push_Key(SDL_Scancode scancode, bool down)
{
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    SDL_PushEvent(&e);
}

void Push_Text(const std::string& utf8)
{
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", utf8.c_str());
    SDL_PushEvent(&e);
}

// Until the window thread has taken everything pushed so far, so the next poll of the receive step sees it.
void Wait_Pumped()
{
    const int wanted = ++Pushed;
    while (Pumped < wanted) host::sleep_ms(1);
}

void Scripted_Scene()
{
    const int remaining = Granted_Frames; // this frame included
    if (Next_Is_First) {
        ++Group;
        Group_Size = remaining;
        // The keyboard that the receive step reads, played by the script.
        for (int key : Held) Net_Key_State[key] = 0;
        Held.clear();
        for (SDL_Scancode scancode : Held_Scancodes) Push_Key(scancode, false);
        if (!Held_Scancodes.empty()) Wait_Pumped();
        Held_Scancodes.clear();
        if (Me.close_at != 0 && Group >= Me.close_at) Done = true;
    }
    Next_Is_First = remaining == 1;
    static const Input_Record empty{};
    std::uint64_t h = fnv(&Input_P1, sizeof Input_P1);
    h = fnv(&Input_P2, sizeof Input_P2, h);
    char line[256];
    std::snprintf(line, sizeof line, "F %d G %d S %d H %016llx D %d N %d C %d U %d R %d Z %d B %d\n",
                  Net_Frame_Counter.load(), Group, Group_Size, static_cast<unsigned long long>(h), Net_Delay,
                  Delay_Show_Frames, Peer_Chat_Frames, Input_Slot_Value(Input_P2, 6), Input_Slot_Value(Input_P1, 9),
                  std::memcmp(&Input_P2, &empty, sizeof empty) == 0 ? 1 : 0, Input_Slot_Value(Input_P2, 10));
    Log += line;
    Delay_Show_Frames = 0;
    Peer_Chat_Frames = 0;
    if (remaining != 1) return;
    for (const step& s : Me.script) {
        if (s.group != Group) continue;
        for (int key : s.keys) {
            Net_Key_State[key] = 0x80;
            Held.push_back(key);
        }
        if (!s.chat.empty()) {
            std::snprintf(Chat_Line, Chat_Line_Size, "%s", s.chat.c_str());
            Chat_Send_Flag = 1;
        }
        for (const press& p : s.presses) {
            Push_Key(p.scancode, true);
            if (!p.text.empty()) Push_Text(p.text);
            if (p.held) Held_Scancodes.push_back(p.scancode);
            else Push_Key(p.scancode, false);
        }
        if (!s.presses.empty()) Wait_Pumped();
    }
}

void Write_All(int fd, const std::string& text)
{
    std::size_t at = 0;
    while (at < text.size()) {
        const ssize_t n = ::write(fd, text.data() + at, text.size() - at);
        if (n <= 0) return;
        at += static_cast<std::size_t>(n);
    }
}

template <typename F>
bool Wait_For(F&& condition, unsigned timeout_ms)
{
    const std::uint64_t end = host::now_ms() + timeout_ms;
    while (!condition()) {
        if (host::now_ms() > end) return false;
        host::sleep_ms(1);
    }
    return true;
}

[[noreturn]] void Run_Side(const side& s, int fd)
{
    Me = s;
    Net_Mode = 2;
    Net_Server = s.host ? 1 : 0;
    Net_Delay = s.delay;
    Net_Host_Port = 0;
    std::snprintf(Net_Ip_Text, Net_Text_Size, "127.0.0.1");
    std::snprintf(Net_Port_Text, Net_Text_Size, "%d", s.port);
    std::snprintf(Net_Name, Net_Text_Size, "%s", s.host ? "ホスト" : "クライアント");
    Fixed_Keys[0] = Page_Down;
    Fixed_Keys[1] = Page_Up;
    Fixed_Keys[2] = F1;
    Key_Config[0][0] = Key_Up;
    Key_Config[3][0] = Key_Right;
    for (int b = 0; b < 4; ++b) Key_Config[4 + b][0] = Key_Z + b; // Z X C V
    Loop_Mode = 0;
    auto* device = new host::gfx::recording_device({}, false);
    Dx_Device.Device.reset(device);
    Dx_Device.Sprite = std::make_unique<host::sprite>(*device);
    Frame_Calls.Net_Init = [] { Net_Init(); };
    Frame_Calls.Init_Title = Scripted_Scene;
    Frame_Calls.Scene_Title = Scripted_Scene;

    std::unique_ptr<host::window> window;
    if (s.window) {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        host::window::options options;
        options.visible = false;
        options.on_message = Main_Wnd_Proc;
        window = host::window::create(options);
        Keyboard_Device = host::keyboard::create();
        if (!window || !Keyboard_Device || Keyboard_Device->acquire() != host::input_result::ok) _exit(3);
    }

    std::thread game(Game_Thread);
    if (s.host) {
        Wait_For([] { return Host_Ready == 1 || Stop_Flag != 0; }, 10000);
        Write_All(fd, "PORT " + std::to_string(Net_Host_Port) + "\n");
    }
    if (window) {
        // The window thread: messages to the window procedure until the match is over.
        Wait_For(
            [&] {
                const int generation = Pushed;
                host::message m;
                while (host::peek_message(m)) window->dispatch(m);
                Pumped = generation;
                return Done.load() || Quit_Flag == 1;
            },
            30000);
    } else {
        Wait_For([] { return Done.load() || Quit_Flag == 1; }, 30000);
    }
    const int quit = Quit_Flag;
    // The close sequence: the network first, then the game thread.
    Net_Close();
    if (Stop_Flag == 0) Stop_Flag = 1;
    game.join();
    const std::string chat(Peer_Chat_Line);
    Log += "Q " + std::to_string(quit) + "\n";
    Log += "CHAT " + std::to_string(chat.size()) + " " + std::to_string(fnv(chat.data(), chat.size())) + "\n";
    Write_All(fd, Log);
    ::close(fd);
    _exit(0);
}

// ---- The parent ----

child Spawn(const side& s)
{
    return Fork_Child([&](int fd) { Run_Side(s, fd); });
}


struct frame {
    int number, group, size;
    std::string hash;
    int delay, notice, peer_chat, client_up, host_right, client_empty, client_button;
};

struct side_log {
    std::vector<frame> frames;
    int quit = -1;
    std::size_t chat_length = 0;
    std::string chat_hash;
    // The first frame of each group.
    std::map<int, frame> groups() const
    {
        std::map<int, frame> out;
        for (const frame& f : frames) out.emplace(f.group, f);
        return out;
    }
};

side_log Parse(const std::string& text)
{
    side_log log;
    std::istringstream in(text);
    std::string tag;
    while (in >> tag) {
        if (tag == "F") {
            frame f;
            std::string t;
            in >> f.number >> t >> f.group >> t >> f.size >> t >> f.hash >> t >> f.delay >> t >> f.notice >> t >>
                f.peer_chat >> t >> f.client_up >> t >> f.host_right >> t >> f.client_empty >> t >> f.client_button;
            log.frames.push_back(f);
        } else if (tag == "Q") {
            in >> log.quit;
        } else if (tag == "CHAT") {
            in >> log.chat_length >> log.chat_hash;
        } else if (tag == "PORT") {
            int ignored;
            in >> ignored;
        }
    }
    return log;
}

// Plays a match of the two sides to its end and parses what each logged.
void Play(const side& host_side, side client_side, side_log& h, side_log& c)
{
    child host = Spawn(host_side);
    ASSERT_TRUE(Read_Until({&host}, [&] { return host.out.find('\n') != std::string::npos; }, 15000));
    int port = 0;
    ASSERT_EQ(std::sscanf(host.out.c_str(), "PORT %d", &port), 1);
    ASSERT_GT(port, 0);
    client_side.port = port;
    child client = Spawn(client_side);
    const bool finished = Read_Until({&host, &client}, [&] { return host.eof && client.eof; }, 60000);
    Reap(host);
    Reap(client);
    ASSERT_TRUE(finished) << "the match did not end\nhost:\n" << host.out << "\nclient:\n" << client.out;
    h = Parse(host.out);
    c = Parse(client.out);
}

// Host at delay 3, client at delay 1; keys at the end of a group reach the records two groups later.
TEST(net_match, two_machines_run_the_same_lockstep_exchange)
{
    std::string long_chat;
    for (int i = 0; i < 150; ++i) long_chat += "あ"; // 300 bytes: 202 of them go out
    side host_side{true, 3, 0, 24, {}};
    host_side.script = {{3, {Page_Down}, ""}, {12, {Page_Down}, ""}};
    for (int g = 15; g <= 19; ++g) host_side.script.push_back({g, {Key_Right}, ""});
    side client_side{false, 1, 0, 0, {}};
    client_side.script = {{6, {Page_Up}, ""}, {9, {Page_Down}, ""}, {12, {Page_Up}, ""}, {17, {}, long_chat}};
    for (int g = 15; g <= 19; ++g) client_side.script.push_back({g, {Key_Up}, ""});

    side_log h, c;
    ASSERT_NO_FATAL_FAILURE(Play(host_side, client_side, h, c));
    const auto hg = h.groups(), cg = c.groups();
    ASSERT_GE(hg.size(), 24u);
    ASSERT_GE(cg.size(), 23u);

    // Exchange by exchange both machines run the same frames on the same records.
    std::size_t compared = 0;
    for (std::size_t i = 0; i < std::min(h.frames.size(), c.frames.size()); ++i) {
        const frame &a = h.frames[i], &b = c.frames[i];
        ASSERT_EQ(a.number, b.number);
        EXPECT_EQ(a.group, b.group) << "frame " << a.number;
        EXPECT_EQ(a.hash, b.hash) << "frame " << a.number;
        // Before the first exchange each machine still has its own setting; the grant of 2 is the same.
        if (a.group > 0) {
            EXPECT_EQ(a.delay, b.delay) << "frame " << a.number;
        }
        ++compared;
    }
    EXPECT_GE(compared, 70u);

    // Frames granted per exchange: 2 first, then the host's 3 on both; Page Down on the host (end of 3),
    // Page Up and Page Down on the client (6, 9), and both at once at delay 4 (12): the host's key
    // first, so 4 stays 4 and then falls to 3 on both.
    const std::map<int, int> sizes = {{0, 2}, {1, 3}, {4, 3}, {5, 4}, {7, 4}, {8, 3}, {10, 3},
                                      {11, 4}, {13, 4}, {14, 3}, {20, 3}};
    for (const auto& [group, size] : sizes) {
        EXPECT_EQ(hg.at(group).size, size) << "host group " << group;
        EXPECT_EQ(cg.at(group).size, size) << "client group " << group;
    }
    // The notice after the first exchange and after each change, on both.
    for (int group : {1, 5, 8, 11, 14}) {
        EXPECT_EQ(hg.at(group).notice, 187) << "host group " << group;
        EXPECT_EQ(cg.at(group).notice, 187) << "client group " << group;
    }
    EXPECT_EQ(hg.at(2).notice, 0);

    // The client holds up from the end of 15 to the end of 19 and sends its chat line at the end of
    // 17: the records of group 19 hold nothing of the client, on both machines, and the host's input
    // as before.
    for (const auto* g : {&hg, &cg}) {
        for (int group : {17, 18, 20, 21}) {
            EXPECT_EQ(g->at(group).client_up, 128) << group;
            EXPECT_EQ(g->at(group).client_empty, 0) << group;
        }
        EXPECT_EQ(g->at(19).client_up, 0);
        EXPECT_EQ(g->at(19).client_empty, 1);
        EXPECT_EQ(g->at(16).client_up, 0);
        for (int group = 17; group <= 21; ++group) EXPECT_EQ(g->at(group).host_right, 128) << group;
    }
    EXPECT_EQ(hg.at(19).peer_chat, 312);
    EXPECT_EQ(hg.at(18).peer_chat, 0);
    const std::string sent = long_chat.substr(0, 202);
    EXPECT_EQ(h.chat_length, 202u);
    EXPECT_EQ(h.chat_hash, std::to_string(fnv(sent.data(), sent.size())));
    EXPECT_EQ(c.chat_length, 0u);

    // The host left: the client's quit flag is up; the host quit by itself.
    EXPECT_EQ(c.quit, 1);
    EXPECT_EQ(h.quit, 0);
}

// The client plays its buttons on its keyboard, each with the character SDL gives for it while text
// input is on: they go out as input and never as chat. Only the chat input, opened with the key
// left of 1, sends a line, finished with Enter.
TEST(net_match, button_presses_never_become_chat)
{
    side host_side{true, 2, 0, 14, {}};
    side client_side{false, 2, 0, 0, {}};
    client_side.window = true;
    client_side.script = {
        {3, {}, "", {{SDL_SCANCODE_Z, "z", true}}},
        {4, {}, "", {{SDL_SCANCODE_X, "x", true}, {SDL_SCANCODE_SPACE, " ", false}}},
        {5, {}, "", {{SDL_SCANCODE_C, "c", true}, {SDL_SCANCODE_RETURN, "", false}}},
        {6, {}, "", {{SDL_SCANCODE_V, "v", true}, {SDL_SCANCODE_A, "a", false}}},
        {9, {}, "", {{SDL_SCANCODE_GRAVE, "", false}, {SDL_SCANCODE_G, "g", false}, {SDL_SCANCODE_G, "g", false},
                      {SDL_SCANCODE_RETURN, "", false}}},
    };
    side_log h, c;
    ASSERT_NO_FATAL_FAILURE(Play(host_side, client_side, h, c));
    const auto hg = h.groups();
    ASSERT_GE(hg.size(), 13u);
    // Z held at the end of group 3 is in the client's record of group 5, on the host.
    EXPECT_EQ(hg.at(5).client_button, 128);
    EXPECT_EQ(hg.at(4).client_button, 0);
    for (int group = 1; group <= 10; ++group) {
        EXPECT_EQ(hg.at(group).peer_chat, 0) << group;
        EXPECT_EQ(hg.at(group).client_empty, 0) << group;
    }
    // The line typed in the chat input at the end of 9.
    EXPECT_EQ(hg.at(11).peer_chat, 312);
    EXPECT_EQ(hg.at(11).client_empty, 1);
    EXPECT_EQ(h.chat_length, 2u);
    EXPECT_EQ(h.chat_hash, std::to_string(fnv("gg", 2)));
}

// ---- In one process: the handler and the receive step alone ----

class receive_step : public ::testing::Test {
protected:
    void SetUp() override
    {
        Net_Server = 0; // the client: its own record is player 2's
        Net_Connected = 1;
        Granted_Frames = 0;
        First_Receive_Done = 0;
        Net_Delay = 2;
        std::memset(&Input_P1, 0x55, sizeof Input_P1);
        std::memset(&Input_P2, 0, sizeof Input_P2);
        std::memset(&Input_Last_Sent, 0, sizeof Input_Last_Sent);
        Chat_Send_Flag = 0;
        Peer_Chat_Frames = 0;
        Peer_Chat_Line[0] = '\0';
    }

    static void receive(const Net_Packet& packet)
    {
        Granted_Frames = 0;
        host::net_message m{host::net_event::receive};
        m.data = {reinterpret_cast<const std::uint8_t*>(&packet), sizeof packet};
        Net_Callback(m);
    }

    static Net_Packet packet(int type, char fill)
    {
        Net_Packet p;
        std::memset(&p, fill, sizeof p);
        p.Type[0] = static_cast<unsigned char>(type);
        p.Type[1] = 0;
        return p;
    }
};

TEST_F(receive_step, unterminated_slots_are_cut_and_the_peers_delay_clamped)
{
    const struct {
        const char* slot17;
        int delay;
    } rows[] = {{nullptr, 4}, {"0", 1}, {"-7", 1}, {"3", 3}, {"99", 4}};
    for (const auto& r : rows) {
        First_Receive_Done = 0;
        Net_Packet p = packet(Net_Type_Input, '9'); // twelve digits in every slot, no terminator
        if (r.slot17) {
            std::memset(p.Record.Slot[17], 0, Net_Slot_Size);
            std::memcpy(p.Record.Slot[17], r.slot17, std::strlen(r.slot17));
        }
        receive(p);
        EXPECT_EQ(Net_Delay, r.delay) << (r.slot17 ? r.slot17 : "999...");
        EXPECT_EQ(Granted_Frames, r.delay);
        for (int slot : {0, 5, 13, 19}) {
            EXPECT_EQ(std::strlen(Input_P1.Slot[slot]), 11u) << slot;
            EXPECT_EQ(Input_Slot_Value(Input_P1, slot), 2147483647) << slot; // beyond int: clamped
        }
        for (int slot = 14; slot <= 18; ++slot) EXPECT_EQ(Input_P1.Slot[slot][0], 0x55) << "not the game's slot";
    }
}

TEST_F(receive_step, a_chat_line_or_an_unknown_type_empties_the_peers_record)
{
    First_Receive_Done = 1;
    Net_Packet chat = packet(Net_Type_Chat, 'x'); // 240 bytes of text with no end
    receive(chat);
    EXPECT_EQ(std::strlen(Peer_Chat_Line), 239u);
    EXPECT_EQ(Peer_Chat_Frames, 312);
    const Input_Record empty{};
    EXPECT_EQ(std::memcmp(&Input_P1, &empty, sizeof empty), 0);

    Peer_Chat_Frames = 0;
    std::memset(&Input_P1, 0x55, sizeof Input_P1);
    receive(packet(7, '1'));
    EXPECT_EQ(std::memcmp(&Input_P1, &empty, sizeof empty), 0);
    EXPECT_EQ(Peer_Chat_Frames, 0);
    EXPECT_EQ(Net_Delay, 2); // slots 17 and 18 read as INT_MAX, both keys down: up one, then down one
}

TEST_F(receive_step, the_reply_carries_the_input_and_bounds_the_settings_it_indexes_with)
{
    First_Receive_Done = 1;
    Fixed_Keys[0] = Page_Down;
    Fixed_Keys[1] = Page_Up;
    Fixed_Keys[2] = F1;
    Key_Config[0][0] = -3;    // outside the keyboard: reads as up
    Key_Config[1][0] = 100000;
    Key_Config[2][0] = Key_Right;
    Pad_Config[0][0] = 500;   // outside the pad's buttons
    Pad_Config[0][1] = 3;
    Net_Pad_State[0].y = -1000;
    Net_Pad_State[0].x = 250;
    std::memset(Net_Key_State, 0, sizeof Net_Key_State);
    Net_Key_State[Key_Right] = 0x80;
    Net_Key_State[F1] = 0x80;
    Net_Frame_Counter = 77;
    receive(packet(Net_Type_Input, 0));
    const Input_Record& out = Net_Out_Packet.Record;
    EXPECT_EQ(Net_Out_Packet.Type[0], Net_Type_Input);
    const struct {
        int slot;
        const char* text;
    } rows[] = {{0, "-1000"}, {1, "250"}, {2, "0"}, {3, "0"}, {6, "0"}, {7, "0"}, {8, "128"},
                {14, "77"},   {15, "0"},  {16, ""},  {17, "0"}, {18, "0"}, {19, "128"}};
    for (const auto& r : rows) EXPECT_STREQ(out.Slot[r.slot], r.text) << r.slot;
    // What was sent stays for the next exchange, without the exchange's own slots.
    EXPECT_STREQ(Input_Last_Sent.Slot[8], "128");
    EXPECT_STREQ(Input_Last_Sent.Slot[14], "");
    EXPECT_STREQ(Input_Last_Sent.Slot[19], "128");
}

TEST_F(receive_step, a_chat_line_goes_out_cut_to_203_bytes_on_a_character_boundary)
{
    First_Receive_Done = 1;
    std::string doubles;
    for (int i = 0; i < 150; ++i) doubles += "あ";
    const struct {
        std::string line;
        std::size_t sent;
    } rows[] = {{std::string(210, 'a'), 203}, {doubles, 202}, {"a" + doubles, 203}, {std::string(203, 'b'), 203},
                {"短い", 4}};
    for (const auto& r : rows) {
        std::snprintf(Chat_Line, Chat_Line_Size, "%s", r.line.c_str());
        Chat_Send_Flag = 1;
        std::snprintf(Input_Last_Sent.Slot[6], Net_Slot_Size, "128");
        receive(packet(Net_Type_Input, 0));
        EXPECT_EQ(Chat_Send_Flag, 0);
        EXPECT_EQ(Net_Out_Packet.Type[0], Net_Type_Chat);
        const char* text = Net_Out_Packet.Record.Slot[0];
        EXPECT_EQ(std::strlen(text), r.sent);
        EXPECT_EQ(std::string(text), r.line.substr(0, r.sent));
        for (int slot : {17, 18, 19}) EXPECT_STREQ(Net_Out_Packet.Record.Slot[slot], "0");
        const Input_Record empty{};
        EXPECT_EQ(std::memcmp(&Input_Last_Sent, &empty, sizeof empty), 0);
    }
}

TEST(net_match_session, a_connection_before_the_host_is_ready_is_rejected)
{
    Host_Ready = 0;
    Peer_Joined = 0;
    Player_Count = 0;
    host::net_session server(Net_App_Id, Net_Packet_Size, Net_Callback);
    ASSERT_EQ(server.host_session(0, "名無し鯖", "ホスト"), host::net_result::ok);
    auto accept_all = [](const host::net_message&) { return true; };
    {
        host::net_session early(Net_App_Id, Net_Packet_Size, accept_all);
        EXPECT_EQ(early.connect("127.0.0.1", server.port(), "早い", 5000), host::net_result::rejected);
    }
    EXPECT_EQ(Peer_Joined, 0);

    Host_Ready = 1;
    host::net_session later(Net_App_Id, Net_Packet_Size, accept_all);
    EXPECT_EQ(later.connect("127.0.0.1", server.port(), "クライアント", 5000), host::net_result::ok);
    EXPECT_TRUE(Wait_For([] { return Peer_Joined == 1; }, 5000));
    EXPECT_STREQ(Player_Names[1], "クライアント");
    EXPECT_EQ(Player_Ids.size(), 2u);
    later.close();
    server.close();
}

TEST(net_match_session, the_client_takes_the_leading_digits_of_the_port_text)
{
    struct port_case {
        std::string text; // P stands for the host's port
        int result;
    };
    const port_case cases[] = {
        {"P", 1}, {"Pabc", 1}, {"P/udp", 1}, {"P.5", 1}, {"+P", 1},
        {"", 0},  {"xP", 0},   {"0P", 1},    {"0", 0},   {"99999", 0},
    };
    for (const port_case& p : cases) {
        auto accept_all = [](const host::net_message&) { return true; };
        host::net_session server(Net_App_Id, Net_Packet_Size, accept_all);
        ASSERT_EQ(server.host_session(0, "名無し鯖", "ホスト"), host::net_result::ok);
        std::string text = p.text;
        if (const std::size_t at = text.find('P'); at != std::string::npos)
            text.replace(at, 1, std::to_string(server.port()));
        child c;
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        c.pid = ::fork();
        if (c.pid == 0) {
            ::close(fds[0]);
            // Boxes are reported on standard error, none is shown.
            ::unsetenv("DISPLAY");
            ::unsetenv("WAYLAND_DISPLAY");
            Net_Server = 0;
            std::snprintf(Net_Ip_Text, Net_Text_Size, "127.0.0.1");
            std::snprintf(Net_Port_Text, Net_Text_Size, "%s", text.c_str());
            ::testing::internal::CaptureStderr();
            const int result = Net_Client();
            const std::string said = ::testing::internal::GetCapturedStderr();
            const bool refused = said.find(reinterpret_cast<const char*>(u8"失敗しました6")) != std::string::npos;
            Write_All(fds[1], std::to_string(result) + " " + std::to_string(refused ? 1 : 0) + "\n");
            _exit(0);
        }
        ::close(fds[1]);
        c.fd = fds[0];
        const bool done = Read_Until({&c}, [&] { return c.eof; }, 30000);
        Reap(c);
        ASSERT_TRUE(done) << text;
        int result = -1, refused = -1;
        ASSERT_EQ(std::sscanf(c.out.c_str(), "%d %d", &result, &refused), 2) << c.out;
        EXPECT_EQ(result, p.result) << text;
        EXPECT_EQ(refused, p.result == 1 ? 0 : 1) << text;
        server.close();
    }
}

TEST(net_match_session, closing_during_a_connect_ends_it_at_once)
{
    // Net_Close is for good: run it in a child of its own.
    child c;
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    c.pid = ::fork();
    if (c.pid == 0) {
        ::close(fds[0]);
        // A port nobody listens on: the connect would keep trying until its time-out.
        Net_Server = 0;
        std::snprintf(Net_Ip_Text, Net_Text_Size, "127.0.0.1");
        std::snprintf(Net_Port_Text, Net_Text_Size, "1");
        std::atomic<int> result{-1};
        std::thread connecting([&] { result = Net_Client(); });
        host::sleep_ms(300);
        const std::uint64_t start = host::now_ms();
        Net_Close();
        connecting.join();
        const std::uint64_t waited = host::now_ms() - start;
        Write_All(fds[1], std::to_string(result.load()) + " " + std::to_string(waited) + "\n");
        _exit(0);
    }
    ::close(fds[1]);
    c.fd = fds[0];
    const bool done = Read_Until({&c}, [&] { return c.eof; }, 30000);
    Reap(c);
    ASSERT_TRUE(done);
    int result = -1;
    unsigned long waited = 0;
    ASSERT_EQ(std::sscanf(c.out.c_str(), "%d %lu", &result, &waited), 2) << c.out;
    EXPECT_EQ(result, 0);
    EXPECT_LT(waited, Net_Connect_Timeout_Ms / 2);
}

} // namespace
