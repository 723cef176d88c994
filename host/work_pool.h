// A few worker threads for CPU work that can run beside the calling thread, such as decoding the
// images of start-up. Jobs start in the order given; each job's future tells when it is done (and
// carries what it threw). Jobs must not touch the device: its calls stay on the context's thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace host {

class work_pool {
public:
    // `threads` workers; 0 or less: one per core of the machine.
    explicit work_pool(int threads = 0);
    // Runs the jobs still queued, then joins the workers.
    ~work_pool();
    work_pool(const work_pool&) = delete;
    work_pool& operator=(const work_pool&) = delete;

    int size() const { return int(workers_.size()); }
    std::future<void> run(std::function<void()> job);

    // The cores the machine offers, at least 1.
    static int machine_threads();

private:
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

} // namespace host
