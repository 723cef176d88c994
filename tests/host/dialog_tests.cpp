/*
 * Checks how message_box arrives at an answer when nobody clicks. A comma-separated script in the
 * environment is consumed one entry per box, and a default stands in when the script cannot serve.
 * The tests capture stderr around the calls, since the boxes are logged there, and compare the
 * returned answers and parts of that log.
 */
#include "host/dialog.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using host::dialog_answer;
using host::dialog_buttons;

// Each test runs in its own process under CTest, so each can set the script before the first box.
TEST(dialog, scripted_answers_come_in_order)
{
    // Four answers for five boxes, so the fifth call runs past the end. The last argument lets
    // setenv replace a value inherited from the shell.
    setenv("ZORTEKA_DIALOG_ANSWERS", "no,cancel,yes,ok", 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(host::message_box("\x83\x74", "", dialog_buttons::yes_no), dialog_answer::no);
    EXPECT_EQ(host::message_box("full screen?", "Zorteka", dialog_buttons::yes_no_cancel), dialog_answer::cancel);
    EXPECT_EQ(host::message_box("third", "", dialog_buttons::yes_no_cancel), dialog_answer::yes);
    EXPECT_EQ(host::message_box("fourth", "", dialog_buttons::ok), dialog_answer::ok);
    // The script is used up: the default, never a real box.
    EXPECT_EQ(host::message_box("fifth", "", dialog_buttons::yes_no), dialog_answer::yes);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("フ"), std::string::npos) << log; // CP932 text shown as UTF-8
    EXPECT_NE(log.find("[message box: Zorteka] full screen? -> cancel"), std::string::npos) << log;
    EXPECT_NE(log.find("fifth -> yes (default)"), std::string::npos) << log;
}

TEST(dialog, an_answer_the_box_does_not_offer_takes_the_default)
{
    // Two kinds of misfit: "cancel" is a real answer that a yes/no box lacks, and "nonsense" names
    // no answer.
    setenv("ZORTEKA_DIALOG_ANSWERS", "cancel,nonsense", 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(host::message_box("a", "", dialog_buttons::yes_no), dialog_answer::yes);
    EXPECT_EQ(host::message_box("b", "", dialog_buttons::ok), dialog_answer::ok);
    testing::internal::GetCapturedStderr();
}

TEST(dialog, without_script_or_display_the_box_goes_to_stderr_with_its_default)
{
    // Both display variables must go as well as the script, or a developer's X11 or Wayland
    // session could put up a real box and block the test.
    unsetenv("ZORTEKA_DIALOG_ANSWERS");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    testing::internal::CaptureStderr();
    EXPECT_EQ(host::message_box("D3D error", "", dialog_buttons::ok), dialog_answer::ok);
    EXPECT_EQ(host::message_box("go on?", "", dialog_buttons::yes_no_cancel), dialog_answer::yes);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("D3D error -> ok (default)"), std::string::npos) << log;
}

} // namespace
