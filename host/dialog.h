// Message boxes: usable before any window exists and from any thread.
//
// For tests, ZORTEKA_DIALOG_ANSWERS lists the answers of the coming boxes in order ("no,cancel": the words
// ok, yes, no, cancel); every box so answered is also written to standard error with its text, and no box
// is shown. With no display (or the list used up) a box is written to standard error and takes its default.
#pragma once

#include <string_view>

namespace host {

enum class dialog_buttons { ok, yes_no, yes_no_cancel };
enum class dialog_answer { ok, yes, no, cancel };

// Text and caption are the game's CP932 bytes. The default answer is the first button: the focus
// starts there, the arrow keys and Tab move it and Enter presses the focused button. Escape and the
// close box answer Cancel, No in a Yes/No box, OK in an OK box.
dialog_answer message_box(std::string_view text, std::string_view caption, dialog_buttons buttons);

} // namespace host
