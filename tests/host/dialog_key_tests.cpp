// Message boxes answered with real keys through the test X server, as a user answers them: the
// focus starts on the default button, the arrow keys and Tab move it, Enter presses it.
#include "host/dialog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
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
    ASSERT_TRUE(std::getenv("DISPLAY")) << "the test needs an X server";
    unsetenv("ZORTEKA_DIALOG_ANSWERS");
    const std::string caption = std::string("Zorteka key test ") + c.name;
    // The keys go in from another thread while this one shows the box, as SDL wants its windows
    // on one thread.
    std::thread user([&] {
        // By its title in the window tree: SDL's own box names itself in a way xdotool's search misses.
        const std::string id = output_of(
            "for i in $(seq 600); do id=$(xwininfo -root -tree | grep -F '\"" + caption +
            "\"' | awk '{print $1}' | head -n 1); "
            "[ -n \"$id\" ] && xwininfo -id \"$id\" | grep -q IsViewable && { printf %s \"$id\"; break; }; "
            "sleep 0.2; done");
        if (id.empty()) return; // the box stays up and the test's time-out tells
        std::system(("xdotool windowfocus --sync " + id + " sleep 0.2 key --delay 150 " + c.keys).c_str());
    });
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

} // namespace
