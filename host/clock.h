// Millisecond steady clock, sleeps and threads.
#pragma once

#include <cstdint>
#include <thread>

namespace host {

// Milliseconds since an arbitrary start, never going backwards.
std::uint64_t now_ms();

void sleep_ms(unsigned milliseconds);

// The local date and time, as a calendar shows it, and the same moment in seconds since the epoch:
// differences of two readings are taken from the seconds, so that midnight and clock changes cost nothing.
struct local_time {
    int year, month, day_of_week, day; // month 1..12, day of week 0 (Sunday)..6
    int hour, minute, second, millisecond;
    std::int64_t epoch_seconds;
};
local_time local_now();

// A thread that runs `body` and then frees what SDL kept for it (its GL binding, its error text),
// which SDL would otherwise keep past the thread's end. The timer resolution that Windows needs
// raising has no counterpart here: Linux sleeps are already fine-grained.
std::thread start_thread(void (*body)());

} // namespace host
