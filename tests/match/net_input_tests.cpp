#include "input_fixture.h"

#include "platform/platform.h"
#include "shell/input_devices.h"

#include <cstdio>
#include <vector>

namespace {

using input::Input_Test;
using input::Row;

// One player's input of one exchange as its machine sends it.
struct Sent {
    int x, y;        // the pad's axes
    int keys;        // bit k: key k0..k7 down
    int pad_buttons; // bit n: pad button of fight button n down
};

void Set_Slot(Input_Record& record, int slot, int value)
{
    std::snprintf(record.Slot[slot], Net_Slot_Size, "%d", value);
}

void Fill(Input_Record& record, const Sent& s)
{
    std::memset(&record, 0, sizeof record);
    Set_Slot(record, 0, s.y);
    Set_Slot(record, 1, s.x);
    for (int n = 0; n < 4; ++n) Set_Slot(record, 2 + n, (s.pad_buttons >> n & 1) ? 128 : 0);
    for (int k = 0; k < 8; ++k) Set_Slot(record, 6 + k, (s.keys >> k & 1) ? 128 : 0);
}

constexpr int K_Up = 1, K_Down = 2, K_Left = 4, K_Right = 8, K_Button_1 = 16;

class Net_Input_Test : public Input_Test {
protected:
    void SetUp() override
    {
        Input_Test::SetUp();
        Input_Scripted = 0;
        Net_Mode = 2;
        Keyboard_Device.reset();
        std::memset(&Input_P1, 0, sizeof Input_P1);
        std::memset(&Input_P2, 0, sizeof Input_P2);
        std::memset(Key_State, 0, sizeof Key_State);
        Pad_State[0] = Pad_State[1] = host::pad_state{};
    }
    void TearDown() override
    {
        Keyboard_Device.reset();
        std::memset(Key_State, 0, sizeof Key_State);
        Pad_State[0] = Pad_State[1] = host::pad_state{};
        Input_Test::TearDown();
    }
};

// Player 1's record drives row 0 and player 2's row 1; this machine's own keys and pad are not read.
TEST_F(Net_Input_Test, the_records_stand_for_the_devices)
{
    Keyboard_Device = host::keyboard::create();
    std::memset(Key_State, 0x80, sizeof Key_State);
    Pad_State[0].y = -1000;
    Pad_State[1].buttons.fill(0x80);
    Fill(Input_P1, {1000, 0, 0, 0});
    Fill(Input_P2, {0, 0, K_Left | 64, 2});
    Key_Battle();
    EXPECT_EQ(Player[0].Dir_History[0], 6);
    EXPECT_EQ(Player[1].Dir_History[0], 4);
    EXPECT_EQ(Stick_Dir[0][Stick_Right], 1);
    EXPECT_EQ(Stick_Dir[0][Stick_Up], 0);
    EXPECT_EQ(Dir_Key_Down(1, Stick_Left), 1);
    EXPECT_EQ(Dir_Key_Down(0, Stick_Up), 0);
    EXPECT_EQ(Button_Down(1, 1), 1) << "pad button 2";
    EXPECT_EQ(Button_Down(1, 2), 1) << "key k6";
    EXPECT_EQ(Button_Down(1, 0), 0);
    EXPECT_EQ(Button_Down(0, 3), 0);
}

// A record's slot that is not a number reads 0 and a number out of range is clamped; neither is a crash.
TEST_F(Net_Input_Test, odd_slots_read_safely)
{
    std::memcpy(Input_P1.Slot[1], "abc", 4);
    std::memset(Input_P1.Slot[0], '9', Net_Slot_Size); // twelve digits, no terminating zero
    std::memcpy(Input_P2.Slot[6], "-128", 5);
    Key_Battle();
    EXPECT_EQ(Stick_Axis_X(0), 0);
    EXPECT_EQ(Stick_Dir[0][Stick_Down], 1);
    EXPECT_EQ(Dir_Key_Down(1, Stick_Up), 1) << "-128 has bit 0x80";
}

struct Exchange {
    Sent p1, p2;
};

// The rows, latches and direction flags after every frame of the script.
struct Trace_Frame {
    Player_Slot rows[2];
    int latches[Latch_Kinds][2];
    int holds[3][2];
    int sticks[2][4];
};

std::vector<Trace_Frame> Play(const std::vector<Exchange>& script)
{
    std::vector<Trace_Frame> trace;
    for (const Exchange& e : script) {
        Fill(Input_P1, e.p1);
        Fill(Input_P2, e.p2);
        Key_Battle();
        Player_Command_Input(0);
        Player_Command_Input(1);
        Key_C27_Sp10();
        Trace_Frame f;
        std::memcpy(f.rows, Player, sizeof f.rows);
        std::memcpy(f.latches, Button_Latch, sizeof f.latches);
        std::memcpy(f.holds, Button_Hold, sizeof f.holds);
        std::memcpy(f.sticks, Stick_Dir, sizeof f.sticks);
        trace.push_back(f);
    }
    return trace;
}

// Player 1 enters a quarter circle and the first button on the pad's stick; player 2 walks forward on
// its keys and jumps.
std::vector<Exchange> Match_Script()
{
    std::vector<Exchange> s;
    s.push_back({{0, 1000, 0, 0}, {0, 0, K_Left, 0}});
    s.push_back({{1000, 1000, 0, 0}, {0, 0, K_Left, 0}});
    s.push_back({{1000, 0, 0, 0}, {0, 0, K_Left, 0}});
    s.push_back({{1000, 0, 0, 1}, {0, 0, K_Up, 0}});
    s.push_back({{0, 0, K_Button_1, 0}, {0, 0, 0, 0}});
    s.push_back({{0, 0, 0, 0}, {0, 0, 0, 0}});
    return s;
}

// One machine has a keyboard and a pad held all over, the other neither: both run the same branches.
TEST_F(Net_Input_Test, both_machines_take_the_same_branches_whatever_their_devices)
{
    Row(0, SP_1).Command = 13;
    Row(0, SP_1).Button = 0;
    Keyboard_Device = host::keyboard::create();
    std::memset(Key_State, 0x80, sizeof Key_State);
    Pad_State[0].x = Pad_State[0].y = -1000;
    Pad_State[0].buttons.fill(0x80);
    const std::vector<Trace_Frame> with_devices = Play(Match_Script());

    SetUp();
    Row(0, SP_1).Command = 13;
    Row(0, SP_1).Button = 0;
    ASSERT_EQ(Keyboard_Device, nullptr);
    ASSERT_EQ(Pad_Device[0], nullptr);
    const std::vector<Trace_Frame> without = Play(Match_Script());

    ASSERT_EQ(with_devices.size(), without.size());
    for (std::size_t f = 0; f < without.size(); ++f)
        EXPECT_EQ(std::memcmp(&with_devices[f], &without[f], sizeof(Trace_Frame)), 0) << "frame " << f;

    // and what they agree on is the match played from the records
    EXPECT_EQ(without[3].rows[0].Action, SP_1);
    EXPECT_EQ(without[2].rows[1].Pos_X, 440.0f);
    EXPECT_EQ(without[3].rows[1].Blend_End_Mode, 12);
    EXPECT_EQ(without[3].rows[1].Air_Jumps, 1);
}

} // namespace
