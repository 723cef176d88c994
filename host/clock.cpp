#include "host/clock.h"

#include <SDL2/SDL.h>
#include <chrono>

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

std::thread start_thread(void (*body)())
{
    return std::thread([body] {
        body();
        SDL_TLSCleanup();
    });
}

} // namespace host
