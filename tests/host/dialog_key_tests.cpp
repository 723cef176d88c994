// Message boxes answered with real keys through the test X server, as a user answers them: the
// focus starts on the default button, the arrow keys and Tab move it, Enter presses it.
#include "host/dialog.h"
#include "host/imgui_window.h"
#include "support/x_server.h"

#include <imgui.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

namespace {

using host::dialog_answer;
using host::dialog_buttons;

std::string output_of(const std::string& command)
{
    std::string out;
    if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        ::pclose(pipe);
    }
    return out;
}

// An X server of this process's own, made the display of everything after: the focus and the keys
// must be this test's alone while other tests share the test command's display. SDL keeps the
// display it first opened, so there is one server for the whole process.
const std::string& own_display()
{
    static const test_support::x_server server;
    static const bool set = !server.display().empty() && setenv("DISPLAY", server.display().c_str(), 1) == 0;
    static const std::string none;
    return set ? server.display() : none;
}

// Waits for the window titled `caption` to show, focuses it and types `keys` (xdotool key names).
void press_in(const std::string& caption, const std::string& keys)
{
    // Each wait below runs until the box shows or the case's own time (300 s) is nearly out: a box made
    // slowly on a busy machine must still find its keys, or it waits for them for ever.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(250);
    const auto seconds_left = [&until] {
        return std::to_string(std::max<long>(
            1, std::chrono::duration_cast<std::chrono::seconds>(until - std::chrono::steady_clock::now()).count()));
    };
    // By its title in the window tree: SDL's own box names itself in a way xdotool's search misses.
    const std::string id = output_of(
        "timeout " + seconds_left() + " sh -c 'while :; do id=$(xwininfo -root -tree | grep -F \"\\\"" + caption +
        "\\\"\" | awk \"{print \\$1}\" | head -n 1); "
        "[ -n \"$id\" ] && xwininfo -id \"$id\" | grep -q IsViewable && { printf %s \"$id\"; break; }; "
        "sleep 0.2; done'");
    // Said at once with what the display shows, and the focused window (the box, if it is up unseen)
    // gets an Escape, so the case fails on its answer instead of waiting out the test's time.
    if (id.empty()) {
        std::fprintf(stderr, "no window \"%s\" came up on %s; its windows:\n%s\n", caption.c_str(),
                     std::getenv("DISPLAY"), output_of("xwininfo -root -tree 2>&1 | head -n 30").c_str());
        [[maybe_unused]] const int closed = std::system("timeout 10 xdotool key Escape");
        return;
    }
    // The focus is asked for and then looked at, never waited on: xdotool's own wait (--sync) watches for
    // a change of focus, and a box that took the focus itself before the ask never sends one. The keys
    // go in once, only after the box has the focus, so a retry never types them twice.
    const std::string decimal_id = std::to_string(std::stoul(id, nullptr, 16));
    bool focused = false;
    while (!focused && std::chrono::steady_clock::now() < until) {
        std::string now = output_of("timeout 10 xdotool getwindowfocus -f");
        while (!now.empty() && (now.back() == '\n' || now.back() == ' ')) now.pop_back();
        focused = now == decimal_id;
        if (!focused) {
            [[maybe_unused]] const int asked = std::system(("timeout 10 xdotool windowfocus " + id).c_str());
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    }
    // A box that cannot be answered is closed by its Escape, so the case fails on its answer at once.
    if (!focused) {
        std::fprintf(stderr, "the box %s never had the focus\n", id.c_str());
        [[maybe_unused]] const int closed = std::system(("timeout 10 xdotool key --window " + id + " Escape").c_str());
        return;
    }
    // The box fits itself to its text on its first frame (it is made 320 x 120): keys typed before then
    // were seen lost under load. Bounded: a box whose fitted size were the same goes on after 20 s.
    for (int wait = 0; wait < 100 && output_of("xwininfo -id " + id + " | grep -cE 'Width: 320$|Height: 120$'") == "2\n";
         ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const int typed = std::system(("timeout 60 xdotool sleep 0.2 key --delay 150 " + keys).c_str());
    if (typed != 0) std::fprintf(stderr, "xdotool could not type into %s: status %d\n", id.c_str(), typed);
    // A box still up long after the keys did not take them: said, and ended by an Escape.
    for (int wait = 0; wait < 150; ++wait) {
        if (output_of("xwininfo -id " + id + " 2>/dev/null | grep -c IsViewable") != "1\n") return;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    std::fprintf(stderr, "the box %s was still up 30 s after the keys \"%s\"\n", id.c_str(), keys.c_str());
    [[maybe_unused]] const int closed = std::system("timeout 10 xdotool key Escape");
}

struct keyed_case {
    const char* name;
    dialog_buttons buttons;
    const char* keys; // xdotool key names
    dialog_answer want;
};

void PrintTo(const keyed_case& c, std::ostream* os) { *os << c.name; }

class dialog_keys : public testing::TestWithParam<keyed_case> {};

TEST_P(dialog_keys, the_focused_button_answers)
{
    const keyed_case& c = GetParam();
    ASSERT_FALSE(own_display().empty()) << "Xvfb did not start";
    unsetenv("ZORTEKA_DIALOG_ANSWERS");
    const std::string caption = std::string("Zorteka key test ") + c.name;
    // The keys go in from another thread while this one shows the box, as SDL wants its windows
    // on one thread.
    std::thread user([&] { press_in(caption, c.keys); });
    // "フルスクリーンで起動しますか？" in CP932, the start-up question.
    const dialog_answer got = host::message_box(
        "\x83\x74\x83\x8B\x83\x58\x83\x4E\x83\x8A\x81\x5B\x83\x93\x82\xC5\x8B\x4E\x93\xAE\x82\xB5\x82\xDC\x82\xB7\x82"
        "\xA9\x81\x48",
        caption, c.buttons);
    user.join();
    EXPECT_EQ(static_cast<int>(got), static_cast<int>(c.want)) << "keys: " << c.keys;
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, dialog_keys,
    testing::Values(keyed_case{"enter", dialog_buttons::yes_no_cancel, "Return", dialog_answer::yes},
                    keyed_case{"right_enter", dialog_buttons::yes_no_cancel, "Right Return", dialog_answer::no},
                    keyed_case{"right_right_enter", dialog_buttons::yes_no_cancel, "Right Right Return",
                               dialog_answer::cancel},
                    keyed_case{"tab_enter", dialog_buttons::yes_no, "Tab Return", dialog_answer::no},
                    keyed_case{"right_left_enter", dialog_buttons::yes_no, "Right Left Return", dialog_answer::yes},
                    keyed_case{"escape", dialog_buttons::yes_no_cancel, "Escape", dialog_answer::cancel}),
    [](const testing::TestParamInfo<keyed_case>& info) { return std::string(info.param.name); });

// A box asked for in the middle of a panel's frame (the settings tool's "cannot save" box) draws in
// a context of its own and leaves the panel's as it was.
TEST(dialog_keys_over_a_panel, a_box_inside_a_panels_frame_answers_and_the_panel_draws_on)
{
    ASSERT_FALSE(own_display().empty()) << "Xvfb did not start";
    unsetenv("ZORTEKA_DIALOG_ANSWERS");
    host::imgui_window::options opts;
    opts.caption = "Zorteka key test panel";
    auto panel = host::imgui_window::create(opts);
    ASSERT_TRUE(panel);
    ImGuiContext* const panels = ImGui::GetCurrentContext();
    std::optional<dialog_answer> got;
    const std::string caption = "Zorteka key test over a panel";
    std::thread user([&] { press_in(caption, "Right Return"); });
    panel->run([&](host::imgui_window& w) {
        ImGui::Begin("panel");
        if (w.frame_count() == 2) {
            got = host::message_box("save?", caption, dialog_buttons::yes_no);
            EXPECT_EQ(ImGui::GetCurrentContext(), panels);
        }
        ImGui::Button("a button after the box");
        ImGui::End();
        return w.frame_count() < 4;
    });
    user.join();
    EXPECT_EQ(panel->frame_count(), 4);
    ASSERT_TRUE(got);
    EXPECT_EQ(static_cast<int>(*got), static_cast<int>(dialog_answer::no));
}

} // namespace
