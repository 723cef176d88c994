// Millisecond steady clock, sleeps and threads.
#pragma once

#include <cstdint>
#include <thread>

namespace host {

// Milliseconds since an arbitrary start, never going backwards.
std::uint64_t now_ms();

void sleep_ms(unsigned milliseconds);

// Threads are plain std::thread; the timer resolution that Windows needs raising has no
// counterpart here (Linux sleeps are already fine-grained), so there is nothing to wrap.
using thread = std::thread;

} // namespace host
