// The network match: one machine hosts the session and plays player 1, the other connects and plays
// player 2. Lockstep: every message received is answered with exactly one message, and each one
// received grants Net_Delay frames. Both machines build the same two input records from the same
// pair of messages, so the game logic, which reads only the records, runs alike on both.
#include "platform/platform.h"

#include "host/clock.h"
#include "host/dialog.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string_view>


Input_Record Input_P1, Input_P2, Input_Last_Sent;
Net_Packet Net_Out_Packet, Net_In_Packet;
std::atomic<int> Host_Ready{0}, Peer_Joined{0}, Net_Start_Done{0}, First_Receive_Done{0};
std::vector<std::uint32_t> Player_Ids;
int Player_Count;
char Player_Names[2][Net_Player_Name_Size];
char Session_Name[Net_Player_Name_Size];
const host::net_app_id Net_App_Id = {0x3c, 0x91, 0x5e, 0x0a, 0xd4, 0x27, 0x4b, 0x86,
                                     0xa1, 0x6f, 0x12, 0xe8, 0x7b, 0x30, 0xc5, 0x59};
int Net_Host_Port = 10000;
int Delay_Show_Frames;
char Peer_Chat_Line[Peer_Chat_Line_Size];
int Peer_Chat_Frames;

namespace {

constexpr int Delay_Show_Time = 187;
constexpr int Peer_Chat_Time = 312;
constexpr int Key_Down_Bit = 0x80;
constexpr int Delay_Min = 1, Delay_Max = 4;
constexpr int Slot_Frame = 14, Slot_Zero = 15, Slot_Page_Down = 17, Slot_Page_Up = 18, Slot_F1 = 19;
// The chat line runs from slot 0 and at most up to slot 16.
constexpr std::size_t Chat_Text_Max = 239;

// The players in the session as its events announce them (the host's own first).
std::vector<std::uint32_t> Session_Players;

// Everything a handler may touch is defined above the sessions, so at exit the sessions (and their
// threads) go first.
std::mutex Session_Mutex; // creation against Net_Close
std::atomic<bool> Net_Closing{false};
std::unique_ptr<host::net_session> Server_Object, Client_Object;

// Shift-JIS lead bytes start a two-byte character.
bool Is_Lead_Byte(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// The longest prefix of `text` of at most `limit` bytes that ends on a character boundary.
std::size_t Cut_Length(std::string_view text, std::size_t limit)
{
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t step = Is_Lead_Byte(static_cast<unsigned char>(text[at])) ? 2 : 1;
        if (at + step > limit || at + step > text.size()) break;
        at += step;
    }
    return at;
}

void Copy_Name(char (&target)[Net_Player_Name_Size], std::string_view name)
{
    const std::size_t length = Cut_Length(name.substr(0, name.find('\0')), Net_Player_Name_Size - 1);
    std::memcpy(target, name.data(), length);
    target[length] = '\0';
}

void Put_Slot(Input_Record& record, int slot, int value)
{
    std::snprintf(record.Slot[slot], Net_Slot_Size, "%d", value);
}

void Set_Type(Net_Packet& packet, int type)
{
    packet.Type[0] = static_cast<unsigned char>(type & 0xff);
    packet.Type[1] = static_cast<unsigned char>(type >> 8);
}

int Type_Of(const Net_Packet& packet)
{
    return packet.Type[0] | packet.Type[1] << 8;
}

// What the game's records hold of a message: slots 0..13 and 19.
void Copy_Game_Slots(Input_Record& target, const Input_Record& source)
{
    std::memcpy(target.Slot[0], source.Slot[0], sizeof target.Slot[0] * 14);
    std::memcpy(target.Slot[Slot_F1], source.Slot[Slot_F1], sizeof target.Slot[Slot_F1]);
}

// What this machine keeps of the message it sends: all but slots 14..16.
void Keep_Last_Sent(const Input_Record& sent)
{
    Input_Last_Sent = sent;
    std::memset(Input_Last_Sent.Slot[14], 0, sizeof Input_Last_Sent.Slot[14] * 3);
}

bool Pressed(const Input_Record& record, int slot)
{
    return (Input_Slot_Value(record, slot) & Key_Down_Bit) != 0;
}

// The reply is built from the receive step's own device reading, never from the frame thread's.
int Key_Byte(int code)
{
    return code >= 0 && code < 256 ? Net_Key_State[code] : 0;
}

int Pad_Button(int game_button)
{
    const int button = Pad_Config[0][game_button];
    const auto& buttons = Net_Pad_State[0].buttons;
    return button >= 0 && button < static_cast<int>(buttons.size()) ? buttons[static_cast<std::size_t>(button)] : 0;
}

host::net_session* Session()
{
    return Net_Server == 1 ? Server_Object.get() : Client_Object.get();
}

void Send(const Net_Packet& packet)
{
    if (host::net_session* session = Session())
        session->send({reinterpret_cast<const std::uint8_t*>(&packet), sizeof packet});
}

// Made under the lock so that a close already under way sees it, or it sees the close.
host::net_session* Open_Session(std::unique_ptr<host::net_session>& slot)
{
    std::lock_guard lock(Session_Mutex);
    if (Net_Closing) return nullptr;
    slot = std::make_unique<host::net_session>(Net_App_Id, Net_Packet_Size, Net_Callback);
    return slot.get();
}

// One frame of the start-up screen: the text in white at (x, 3) on black.
void Draw_Net_Screen(const char* text, int x)
{
    if (!Dx_Device.Device) return;
    host::gfx::device& d = *Dx_Device.Device;
    std::uint32_t flags = host::gfx::clear_flag::target;
    if (Low_Spec != 1) {
        flags |= host::gfx::clear_flag::zbuffer;
        if (Stencil_Flag == 1) flags |= host::gfx::clear_flag::stencil;
    }
    d.clear(flags, 0xFF000000, 1.0f, 0);
    d.begin_scene();
    Draw_Text(20, text, static_cast<float>(x) * Ui_Scale, 3 * Ui_Scale, 0xFFFFFFFF);
    d.end_scene();
    d.present();
}

// A delay change by the keys of one machine's message.
void Apply_Delay_Keys(const Input_Record& keys)
{
    if (Pressed(keys, Slot_Page_Down)) {
        Net_Delay = std::min(Net_Delay + 1, Delay_Max);
        Delay_Show_Frames = Delay_Show_Time;
    }
    if (Pressed(keys, Slot_Page_Up)) {
        Net_Delay = std::max(Net_Delay - 1, Delay_Min);
        Delay_Show_Frames = Delay_Show_Time;
    }
}

// Waits on the session's thread; false when the match is stopping instead.
bool Wait_While(const std::atomic<int>& value, bool (*holds)(int))
{
    while (holds(value.load())) {
        if (Stop_Flag != 0 || Net_Closing) return false;
        host::sleep_ms(1);
    }
    return Stop_Flag == 0 && !Net_Closing;
}

void Build_Reply()
{
    std::memset(&Net_Out_Packet, 0, sizeof Net_Out_Packet);
    Input_Record& out = Net_Out_Packet.Record;
    if (Chat_Send_Flag == 1) {
        Chat_Send_Flag = 0;
        Set_Type(Net_Out_Packet, Net_Type_Chat);
        const std::string_view line(Chat_Line, strnlen(Chat_Line, Chat_Line_Size));
        std::memcpy(out.Slot[0], line.data(), Cut_Length(line, Net_Chat_Max));
        Put_Slot(out, Slot_Page_Down, 0);
        Put_Slot(out, Slot_Page_Up, 0);
        Put_Slot(out, Slot_F1, 0);
        Send(Net_Out_Packet);
        std::memset(&Input_Last_Sent, 0, sizeof Input_Last_Sent);
        return;
    }
    Set_Type(Net_Out_Packet, Net_Type_Input);
    Put_Slot(out, 0, Net_Pad_State[0].y);
    Put_Slot(out, 1, Net_Pad_State[0].x);
    for (int b = 0; b < 4; ++b) Put_Slot(out, 2 + b, Pad_Button(b));
    for (int k = 0; k < 8; ++k) Put_Slot(out, 6 + k, Key_Byte(Key_Config[k][0]));
    Put_Slot(out, Slot_Page_Down, Key_Byte(Fixed_Keys[0]));
    Put_Slot(out, Slot_Page_Up, Key_Byte(Fixed_Keys[1]));
    Put_Slot(out, Slot_F1, Key_Byte(Fixed_Keys[2]));
    Put_Slot(out, Slot_Frame, Net_Frame_Counter);
    Put_Slot(out, Slot_Zero, 0);
    Keep_Last_Sent(out);
    Send(Net_Out_Packet);
}

// One received message, on the session's thread.
void Receive_Step(std::span<const std::uint8_t> data)
{
    // Until the game thread has used the frames granted before, the records are its own.
    if (!Wait_While(Net_Connected, [](int v) { return v == 0; })) return;
    if (!Wait_While(Granted_Frames, [](int v) { return v != 0; })) return;

    std::memset(&Net_In_Packet, 0, sizeof Net_In_Packet);
    std::memcpy(&Net_In_Packet, data.data(), std::min(data.size(), sizeof Net_In_Packet));
    Input_Record& in = Net_In_Packet.Record;
    const int type = Type_Of(Net_In_Packet);
    if (type == Net_Type_Chat) {
        const char* text = in.Slot[0];
        const std::size_t length = strnlen(text, Chat_Text_Max);
        std::memcpy(Peer_Chat_Line, text, length);
        Peer_Chat_Line[length] = '\0';
        Peer_Chat_Frames = Peer_Chat_Time;
    }
    // Nothing of the peer's is read past its slot.
    for (auto& slot : in.Slot) slot[Net_Slot_Size - 1] = '\0';

    const bool host = Net_Server == 1;
    Input_Record& own = host ? Input_P1 : Input_P2;
    Input_Record& peer = host ? Input_P2 : Input_P1;
    Copy_Game_Slots(own, Input_Last_Sent);
    if (type == Net_Type_Input) Copy_Game_Slots(peer, in);
    else std::memset(&peer, 0, sizeof peer); // a chat line, or a type this game does not send

    if (First_Receive_Done == 0) {
        First_Receive_Done = 1;
        if (!host) Net_Delay = std::clamp(Input_Slot_Value(in, Slot_Page_Down), Delay_Min, Delay_Max);
        Delay_Show_Frames = Delay_Show_Time;
    } else {
        // The host's keys first on both machines, so that both arrive at the same delay.
        Apply_Delay_Keys(host ? Input_Last_Sent : in);
        Apply_Delay_Keys(host ? in : Input_Last_Sent);
    }

    Poll_Devices(Poll_Mode::Network);
    Build_Reply();
    Granted_Frames = Net_Delay;
}

} // namespace

int Input_Slot_Value(const Input_Record& record, int slot)
{
    char text[Net_Slot_Size + 1] = {};
    std::memcpy(text, record.Slot[slot], Net_Slot_Size);
    const long value = std::strtol(text, nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

int Net_Init()
{
    Draw_Net_Screen("初期化", 3);
    if (Stop_Flag != 0) {
        Quit_Flag = 1;
        return 0;
    }
    Debug_Print("Net_Init\n");
    if (Net_Server == 1) Net_Ser();
    else Net_Client();
    Debug_Print("Net_Wait\n");
    Net_Start_Done = 1;

    int x = 0;
    while (Peer_Joined != 1) {
        if (Stop_Flag != 0) {
            Quit_Flag = 1;
            return 0;
        }
        x = (x + 1) % 640;
        Draw_Net_Screen(Net_Server == 1 ? "サーバ接続待機中" : "クライアント接続中", x);
        host::sleep_ms(3);
    }
    Debug_Print("Net_Start\n");
    Draw_Net_Screen("接続完了", 3);

    std::memset(&Net_Out_Packet, 0, sizeof Net_Out_Packet);
    Set_Type(Net_Out_Packet, Net_Type_Input);
    Input_Record& first = Net_Out_Packet.Record;
    for (int slot = 0; slot < Net_Slot_Count; ++slot) Put_Slot(first, slot, 0);
    Put_Slot(first, Slot_Page_Down, Net_Delay);
    Put_Slot(first, Slot_Frame, Net_Frame_Counter);
    Put_Slot(first, Slot_Zero, 0);
    // The first exchange's own record then matches what the peer received.
    Keep_Last_Sent(first);
    Send(Net_Out_Packet);
    Debug_Print("Net_Start_2\n");

    // The grant first: a receive step that sees the connection waits for these frames.
    Granted_Frames = 2;
    Net_Connected = 1;
    Scene_No = 0;
    return 1;
}

int Net_Ser()
{
    auto fail = [](const char* tag, const char* text) {
        Debug_Print(tag);
        Ok_Box(text);
        Quit_Flag = 1;
        Stop_Flag = 1;
        return 1;
    };
    Debug_Print("Net_Ser_0\n");
    host::net_session* session = nullptr;
    try {
        session = Open_Session(Server_Object);
    } catch (const std::exception&) {
        return fail("Net_Err_2\n", "失敗しました2");
    }
    if (!session) return 1; // closing

    Debug_Print("Net_Ser_1\n");
    Copy_Name(Player_Names[0], Net_Name);
    Debug_Print("Net_Ser_2\n");
    Copy_Name(Session_Name, "名無し鯖");
    const bool port_ok = Net_Host_Port >= 0 && Net_Host_Port <= 65535;
    const host::net_result result =
        port_ok ? session->host_session(static_cast<std::uint16_t>(Net_Host_Port), Session_Name, Player_Names[0])
                : host::net_result::bind_failed;
    if (result == host::net_result::closed) return 1;
    if (result != host::net_result::ok) return fail("Net_Err_5\n", "失敗しました5");

    Net_Host_Port = session->port();
    Debug_Print("Net_Ser_3\n");
    Net_Get_Players();
    Host_Ready = 1;
    return 1;
}

int Net_Client()
{
    host::net_session* session = nullptr;
    try {
        session = Open_Session(Client_Object);
    } catch (const std::exception&) {
        Ok_Box("失敗しました3");
        return 0;
    }
    if (!session) return 0; // closing

    // The port is the text's leading digits (a hand-written file may follow them with anything); none give 0.
    const long port = std::strtol(Net_Port_Text, nullptr, 10);
    if (Net_Ip_Text[0] == '\0' || port < 1 || port > 65535) {
        Ok_Box("失敗しました6");
        return 0;
    }
    Copy_Name(Player_Names[1], Net_Name);
    const host::net_result result =
        session->connect(Net_Ip_Text, static_cast<std::uint16_t>(port), Player_Names[1], Net_Connect_Timeout_Ms);
    if (result == host::net_result::closed) return 0;
    if (result != host::net_result::ok) {
        Ok_Box("失敗しました8");
        return 0;
    }
    return 1;
}

bool Net_Callback(const host::net_message& message)
{
    switch (message.kind) {
    case host::net_event::create_player:
        Session_Players.push_back(message.player_id);
        Net_Get_Players();
        if (Player_Count == 1) {
            Copy_Name(Player_Names[1], message.player_name);
            // Joined once the client's player exists: from now on the first message has its receiver.
            Peer_Joined = 1;
        }
        ++Player_Count;
        return true;
    case host::net_event::indicate_connect:
        return Host_Ready == 1;
    case host::net_event::connect_complete:
        Debug_Print("Net_C_CONNECT_COMPLETE\n");
        Copy_Name(Player_Names[0], Client_Object->peer_name());
        Copy_Name(Session_Name, Client_Object->session_name());
        Peer_Joined = 1;
        return true;
    case host::net_event::destroy_player:
        std::erase(Session_Players, message.player_id);
        Quit_Flag = 1;
        return true;
    case host::net_event::terminate_session:
        Quit_Flag = 1;
        return true;
    case host::net_event::receive:
        Receive_Step(message.data);
        return true;
    }
    return true;
}

void Net_Get_Players()
{
    Player_Ids = Session_Players;
}

void Net_Close()
{
    std::lock_guard lock(Session_Mutex);
    Net_Closing = true;
    if (Server_Object) Server_Object->close();
    if (Client_Object) Client_Object->close();
}
