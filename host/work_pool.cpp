/*
 * Runs queued jobs on a fixed set of threads. run() wraps a job so that its future receives the
 * end or the exception, queues it under mutex_ and wakes one worker, which runs it with the lock
 * released. Workers leave only when stopping_ is set and the queue is empty.
 */
#include "host/work_pool.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace host {

work_pool::work_pool(int threads)
{
    const int count = threads > 0 ? threads : machine_threads();
    workers_.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        workers_.emplace_back([this] { work(); });
}

work_pool::~work_pool()
{
    {
        // Without the lock, a worker between its test and its sleep could miss the wake-up.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_)
        worker.join();
}

std::future<void> work_pool::run(std::function<void()> job)
{
    std::packaged_task<void()> task(std::move(job));
    std::future<void> done = task.get_future();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(task));
    }
    wake_.notify_one();
    return done;
}

int work_pool::machine_threads()
{
    // hardware_concurrency may return 0 when it cannot tell.
    return std::max(1u, std::thread::hardware_concurrency());
}

void work_pool::work()
{
    for (;;) {
        std::packaged_task<void()> task;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty())
                break;
            task = std::move(jobs_.front());
            jobs_.pop_front();
        }
        task();
    }
    // Jobs may call SDL (its BMP reader), which keeps per-thread error text until told.
    SDL_TLSCleanup();
}

} // namespace host
