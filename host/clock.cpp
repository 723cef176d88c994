/*
 * Reads the steady and the calendar clock, sleeps, and starts threads that clean up after SDL; the
 * functions share no state.
 */
#include "host/clock.h"

#include <SDL2/SDL.h>
#include <chrono>
#include <ctime>

namespace host {

std::uint64_t now_ms()
{
    using namespace std::chrono;
    return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void sleep_ms(unsigned milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

local_time local_now()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    // Seconds and milliseconds come from the one reading above, so they belong to the same moment.
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm calendar{};
    localtime_r(&seconds, &calendar);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
    return {calendar.tm_year + 1900, calendar.tm_mon + 1, calendar.tm_wday, calendar.tm_mday,
            calendar.tm_hour,        calendar.tm_min,     calendar.tm_sec,  static_cast<int>(millis),
            static_cast<std::int64_t>(seconds)};
}

std::thread start_thread(void (*body)())
{
    return std::thread([body] {
        body();
        // Works on the calling thread's data, so it must run inside the new thread.
        SDL_TLSCleanup();
    });
}

} // namespace host
