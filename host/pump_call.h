// Work for the thread that pumps the window messages, asked for from any thread.
#pragma once

#include <functional>

namespace host {

// `task` runs on the pumping thread, inside its next get_message or peek_message, before the message
// that call returns; tasks run in the order they were asked for. Never waits: a task asked for from
// the pumping thread itself runs at its next pump, not now.
void call_on_pump(std::function<void()> task);

} // namespace host
