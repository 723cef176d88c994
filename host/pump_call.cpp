#include "host/pump_call.h"

#include "host/sdl_events.h"

#include <SDL2/SDL.h>
#include <deque>
#include <mutex>

namespace host {
namespace {

struct pump_queue {
    std::mutex lock;
    std::deque<std::function<void()>> tasks;
    Uint32 wake_type = 0; // the SDL user event that wakes a waiting pump

    pump_queue()
    {
        detail::ensure_sdl_video();
        wake_type = SDL_RegisterEvents(1);
        detail::add_sdl_event_listener([this](const SDL_Event& event) {
            if (event.type == wake_type) run_all();
        });
    }

    void run_all()
    {
        for (;;) {
            std::function<void()> task;
            {
                std::lock_guard guard(lock);
                if (tasks.empty()) return;
                task = std::move(tasks.front());
                tasks.pop_front();
            }
            task();
        }
    }
};

pump_queue& queue()
{
    // Lives to the very end: the pump may still take a wake event while statics are destroyed.
    static pump_queue* const instance = new pump_queue;
    return *instance;
}

} // namespace

void call_on_pump(std::function<void()> task)
{
    pump_queue& q = queue();
    {
        std::lock_guard guard(q.lock);
        q.tasks.push_back(std::move(task));
    }
    SDL_Event event{};
    event.type = q.wake_type;
    SDL_PushEvent(&event);
}

} // namespace host
