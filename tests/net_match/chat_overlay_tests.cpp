// The overlay's layout as the recording device sees it: each line must be drawn exactly as
// Draw_Text draws that text at the expected layout position (times Ui_Scale) in the expected colour.
#include "platform/platform.h"
#include "program/program.h"

#include "host/gfx/recording.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using host::gfx::call;
using host::gfx::recording_device;

// Draws the chat overlay on a recording device and compares the vertex bytes of its text draws, in
// order, with those Draw_Text makes for a table of expected lines. A test first sets the global
// counters or passes an input-method state to Set_Ime_View, then hands its table to the fixture,
// which records the overlay and the reference one after the other on the same device. Both passes
// therefore share the fonts, the sprite and Ui_Scale. Drawing also counts the message counters
// down, so one comparison stands for one frame and the order of comparisons matters.
struct line {
    int size;
    std::string text;
    float x, y; // layout units
    std::uint32_t colour;
};

constexpr std::uint32_t white = 0xFFFFFFFF, yellow = 0xFFFFFF00, cyan = 0xFF00FFFF, green = 0xFF00F500,
                        red = 0xFFFF0000;

class chat_overlay : public ::testing::Test {
protected:
    // The sprite is built on the device and the fonts come last, so the order here is fixed. The
    // counters start at zero, which leaves the IME line as the only one drawn until a test asks
    // for more.
    void SetUp() override
    {
        device = new recording_device();
        // Dx_Device owns the device from here on; the fixture's raw pointer serves only to read
        // the log and dangles once TearDown resets the owner.
        Dx_Device.Device.reset(device);
        Dx_Device.Sprite = std::make_unique<host::sprite>(*device);
        // These are the three text sizes the expected lines use, and Font_Table is indexed by the
        // height itself.
        for (int height : {12, 16, 20}) {
            Create_Font(height);
            ASSERT_NE(Font_Table[height], nullptr) << height;
        }
        // A scale other than 1 makes a forgotten multiplication show: layout x 200 has to arrive
        // as 250.
        Ui_Scale = 1.25f;
        Delay_Show_Frames = Chat_Show_Frames = Peer_Chat_Frames = 0;
        Net_Delay = 2;
        Set_Ime_View(Ime_View{});
    }
    void TearDown() override
    {
        // Reverse order of SetUp: what was made on the device goes before the device.
        Release_Fonts();
        Dx_Device.Sprite.reset();
        Dx_Device.Device.reset();
    }

    // The vertex bytes of every text draw the call makes, in order.
    template <typename F>
    std::vector<std::vector<std::uint8_t>> draws(F&& f)
    {
        // The log still holds the previous pass, so it is emptied first. The bytes are copied out
        // below, which keeps an earlier result valid after the next clear.
        device->clear_log();
        f();
        std::vector<std::vector<std::uint8_t>> out;
        for (const auto* r : device->find(call::draw_primitive_up)) out.push_back(r->data);
        return out;
    }

    std::vector<std::vector<std::uint8_t>> expected(const std::vector<line>& lines)
    {
        return draws([&] {
            for (const line& l : lines) Draw_Text(l.size, l.text.c_str(), l.x * Ui_Scale, l.y * Ui_Scale, l.colour);
        });
    }

    void expect_overlay(const std::vector<line>& lines)
    {
        // The overlay runs exactly once per comparison, since each run lowers the running counters
        // by one.
        const auto actual = draws(Draw_Chat_Ime);
        const auto wanted = expected(lines);
        // Fatal on purpose: the loop below indexes both lists with the same i.
        ASSERT_EQ(actual.size(), wanted.size());
        for (std::size_t i = 0; i < wanted.size(); ++i)
            EXPECT_EQ(actual[i], wanted[i]) << "line " << i << ": " << lines[i].text;
    }

    recording_device* device = nullptr;
};

// The index is padded to two places, so 0 gives " 0:" and 10 gives "10:", followed by the text and
// a line break.
std::string candidate_line(unsigned index, const std::string& text)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%2u:%s\r\n", index, text.c_str());
    return buffer;
}

TEST_F(chat_overlay, counters_show_their_lines_and_count_down_to_zero)
{
    // A delay of 3 makes the notice read 20, which is 60 / 3.
    Net_Delay = 3;
    Delay_Show_Frames = 1;
    std::snprintf(Chat_Line, Chat_Line_Size, "%s", "こんにちは");
    Chat_Show_Frames = 1;
    std::snprintf(Peer_Chat_Line, Peer_Chat_Line_Size, "%s", "よろしく");
    Peer_Chat_Frames = 2;
    expect_overlay({{20, "ディレイ:20 KeyFrame", 200, 100, red},
                    {16, "こんにちは", 0, 23, yellow},
                    {16, "よろしく", 0, 3, cyan},
                    {12, "IME OFF", 0, 440, white}});
    EXPECT_EQ(Delay_Show_Frames, 0);
    EXPECT_EQ(Chat_Show_Frames, 0);
    EXPECT_EQ(Peer_Chat_Frames, 1);
    // Second frame: the two counters that started at 1 have run out, while the peer's line,
    // started at 2, is drawn one last time.
    expect_overlay({{16, "よろしく", 0, 3, cyan}, {12, "IME OFF", 0, 440, white}});
    expect_overlay({{12, "IME OFF", 0, 440, white}});
}

TEST_F(chat_overlay, the_delay_notice_names_key_frames_per_second)
{
    const struct {
        int delay, per_second;
    } rows[] = {{1, 60}, {2, 30}, {3, 20}, {4, 15}};
    for (const auto& r : rows) {
        Net_Delay = r.delay;
        Delay_Show_Frames = 187;
        const std::string text = "ディレイ:" + std::to_string(r.per_second) + " KeyFrame";
        expect_overlay({{20, text, 200, 100, red}, {12, "IME OFF", 0, 440, white}});
        EXPECT_EQ(Delay_Show_Frames, 186);
    }
}

TEST_F(chat_overlay, composition_characters_take_their_attribute_colours_and_the_cursor_mark)
{
    Ime_View ime;
    ime.Open = true;
    ime.Composition = "あいう";              // three double-byte characters
    // One attribute per byte, so each character has a pair: 0 is white, 1 yellow, 2 cyan.
    ime.Attributes = {0, 0, 1, 1, 2, 2};
    // The cursor is a byte offset. Offset 4 lies behind the second character, and the mark goes
    // under that character: 4 / 2 - 1 = 1, times 20 units gives x 20.
    ime.Cursor = 4;
    Set_Ime_View(ime);
    expect_overlay({{12, "IME ON", 0, 440, white},
                    {16, "あ", 0, 460, white},
                    {16, "い", 20, 460, yellow},
                    {16, "う", 40, 460, cyan},
                    {16, "＿", 20, 461, white}});

    // Attributes 3 and 4, an unknown attribute that draws nothing but keeps its place, and an odd
    // last byte that is no character; a cursor at 0 draws no mark.
    ime.Composition = std::string("かきくけ") + "x";
    // The pair of 9s belongs to the second character, so nothing is drawn at x 20 and the third
    // still stands at 40.
    ime.Attributes = {3, 3, 9, 9, 4, 4, 0, 0, 0};
    ime.Cursor = 0;
    Set_Ime_View(ime);
    expect_overlay({{12, "IME ON", 0, 440, white},
                    {16, "か", 0, 460, green},
                    {16, "く", 40, 460, red},
                    {16, "け", 60, 460, white}});
}

TEST_F(chat_overlay, a_composition_longer_than_the_buffer_draws_its_first_1000_bytes)
{
    Ime_View ime;
    ime.Open = true;
    // 600 characters of two bytes make 1200 bytes, 200 more than are drawn.
    for (int i = 0; i < 600; ++i) ime.Composition += "あ";
    ime.Attributes.assign(ime.Composition.size(), 0);
    ime.Attributes.resize(10); // attributes missing for the rest read as input
    Set_Ime_View(ime);
    const auto actual = draws(Draw_Chat_Ime);
    // One IME line, then 1000 / 2 characters.
    ASSERT_EQ(actual.size(), 1u + 500u);
    // The last character drawn is number 499 counted from 0, at x 9980. It has no attribute of its
    // own and must come out white.
    EXPECT_EQ(actual.back(), expected({{16, "あ", 20 * 499, 460, white}}).front());
}

TEST_F(chat_overlay, the_candidate_ring_wraps_around_the_selection)
{
    Ime_View ime;
    ime.Open = true;
    for (int i = 0; i < 20; ++i) ime.Candidates.push_back("候補" + std::to_string(i));
    struct shown {
        unsigned index;
        float y;
    };
    // Consecutive candidates going down the screen, 18 units apart, both ends included.
    const auto ys = [](unsigned from, unsigned to, float first) {
        std::vector<shown> out;
        for (unsigned i = from; i <= to; ++i) out.push_back({i, first + 18 * float(i - from)});
        return out;
    };
    // The same going up the screen. Testing before the decrement includes `to` and also ends
    // correctly for an unsigned index when `to` is 0.
    const auto downward = [](unsigned from, unsigned to, float first) {
        std::vector<shown> out;
        for (unsigned i = from + 1; i-- > to;) out.push_back({i, first - 18 * float(from - i)});
        return out;
    };
    struct row {
        unsigned selection;
        std::vector<shown> lines; // in drawing order
    };
    std::vector<row> rows;
    {
        // The selection sits at 320 with up to five candidates on either side. Nothing precedes
        // index 0, so the five places above are filled from the list's end, after the window is
        // drawn.
        auto lines = ys(0, 5, 320);                     // window: 0..5 at 320..410
        for (auto s : downward(19, 15, 302)) lines.push_back(s); // above: 19 at 302 down to 15 at 230
        rows.push_back({0, lines});
    }
    {
        auto lines = ys(14, 19, 230);                   // window: 14..19 at 230..320
        for (auto s : ys(0, 4, 338)) lines.push_back(s); // below: 0..4 at 338..410
        rows.push_back({19, lines});
    }
    // Five neighbours exist on both sides: index 10 lands at 230 + 5 * 18 = 320.
    rows.push_back({10, ys(5, 15, 230)});               // no wrapped lines
    for (const row& r : rows) {
        ime.Selection = r.selection;
        Set_Ime_View(ime);
        std::vector<line> lines{{12, "IME ON", 0, 440, white}};
        for (const shown& s : r.lines)
            lines.push_back({16, candidate_line(s.index, ime.Candidates[s.index]), 2, s.y,
                             s.index == r.selection ? cyan : white});
        SCOPED_TRACE("selection " + std::to_string(r.selection));
        expect_overlay(lines);
    }
}

TEST_F(chat_overlay, short_lists_and_a_selection_past_the_end_stay_inside_the_list)
{
    Ime_View ime;
    ime.Open = true;
    ime.Candidates = {"一", "二", "三"};
    ime.Selection = 1;
    Set_Ime_View(ime);
    // With three candidates the free places stay empty; wrapping must not show a candidate twice.
    expect_overlay({{12, "IME ON", 0, 440, white},
                    {16, candidate_line(0, "一"), 2, 302, white},
                    {16, candidate_line(1, "二"), 2, 320, cyan},
                    {16, candidate_line(2, "三"), 2, 338, white}});
    // Past the end of a list of 20 the wrap below would run on to index 85: it stops at the list's end.
    ime.Candidates.clear();
    for (int i = 0; i < 20; ++i) ime.Candidates.push_back(std::to_string(i));
    ime.Selection = 100;
    Set_Ime_View(ime);
    // Only the number of draws is checked: the IME line and each of the 20 candidates at most
    // once.
    EXPECT_EQ(draws(Draw_Chat_Ime).size(), 1u + 20u);
}

TEST_F(chat_overlay, the_window_state_shows_its_composition_without_candidates)
{
    host::ime_state state;
    state.open = true;
    state.composition = "にほん";
    // Two bytes of 1 colour the first character yellow; the four zero bytes leave the other two
    // white.
    state.attributes = std::string(2, '\1') + std::string(4, '\0');
    // Offset 6 is the end of the text, so the mark falls under the last character, at x 40.
    state.cursor = 6;
    Set_Ime_View(state);
    expect_overlay({{12, "IME ON", 0, 440, white},
                    {16, "に", 0, 460, yellow},
                    {16, "ほ", 20, 460, white},
                    {16, "ん", 40, 460, white},
                    {16, "＿", 40, 461, white}});
}

// The overlay follows the chat input of the window: "IME ON" only while it is open.
TEST_F(chat_overlay, ime_on_shows_only_while_the_chat_input_is_open)
{
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    host::window::options options;
    options.visible = false;
    // The game's own window procedure receives the dispatched keys, so the test covers the path
    // from key to overlay and does not set the state directly.
    options.on_message = Main_Wnd_Proc;
    auto window = host::window::create(options);
    ASSERT_NE(window, nullptr);
    // The chat key works only in a network match, and SetUp does not set this mode.
    Net_Mode = 2;
    expect_overlay({{12, "IME OFF", 0, 440, white}});
    host::message chat_key{host::message_kind::key_down};
    chat_key.virtual_key = host::vk::oem_3;
    window->dispatch(chat_key);
    expect_overlay({{12, "IME ON", 0, 440, white}});
    // The same key closes the input again, and the next draw must already show it.
    window->dispatch(chat_key);
    expect_overlay({{12, "IME OFF", 0, 440, white}});
    Net_Mode = 0;
    window->dispatch(chat_key); // offline the key is no chat key
    expect_overlay({{12, "IME OFF", 0, 440, white}});
}

} // namespace
