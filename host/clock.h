// Millisecond steady clock, sleeps and threads.
#pragma once

#include <cstdint>
#include <thread>

namespace host {

// Milliseconds since an arbitrary start, never going backwards.
std::uint64_t now_ms();

void sleep_ms(unsigned milliseconds);

// A thread that runs `body` and then frees what SDL kept for it (its GL binding, its error text),
// which SDL would otherwise keep past the thread's end. The timer resolution that Windows needs
// raising has no counterpart here: Linux sleeps are already fine-grained.
std::thread start_thread(void (*body)());

} // namespace host
