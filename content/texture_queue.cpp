#include "content/texture_queue.h"

#include "host/work_pool.h"
#include "shell/debug_log.h"
#include "shell/device.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <future>
#include <memory>
#include <optional>

std::int32_t Load_Threads;

namespace {

struct Queued_Texture {
    Texture_Slot* Slot;
    host::texture_options Options;
    int Max_Side;
    std::vector<std::uint8_t> Bytes;                         // freed by the worker once decoded
    std::optional<host::prepared_texture> Levels;            // filled by the worker
    std::string Refused;
    std::future<void> Done;
    std::atomic<bool> Ready{false};                          // set by the worker when done
};

// Declared before the pool, so that at exit the pool has stopped before its jobs' records go.
std::deque<std::unique_ptr<Queued_Texture>> Queue;
std::unique_ptr<host::work_pool> Load_Pool;

// Finished levels wait here for the window thread; this many at most, so that they cannot pile up
// in memory while it is busy.
std::size_t Queue_Limit()
{
    return 2 * static_cast<std::size_t>(Load_Pool->size());
}

void Prepare(Queued_Texture& texture)
{
    texture.Levels = host::prepare_texture(texture.Bytes, texture.Options, texture.Max_Side);
    std::vector<std::uint8_t>().swap(texture.Bytes);
}

void Make(Queued_Texture& texture)
{
    if (texture.Levels && Dx_Device.Device)
        *texture.Slot = host::create_texture(*Dx_Device.Device, *texture.Levels, texture.Options);
    if (!*texture.Slot && !texture.Refused.empty()) Ok_Box(texture.Refused.c_str());
}

// Makes the oldest queued texture, waiting for its image work.
void Make_Oldest()
{
    const std::unique_ptr<Queued_Texture> texture = std::move(Queue.front());
    Queue.pop_front();
    texture->Done.get();
    Make(*texture);
}

bool Oldest_Ready()
{
    return Queue.front()->Ready.load(std::memory_order_acquire);
}

} // namespace

bool Make_Texture(Texture_Slot* slot, std::vector<std::uint8_t> bytes, const host::texture_options& options,
                  const std::string& refused, bool may_queue)
{
    auto texture = std::make_unique<Queued_Texture>();
    texture->Slot = slot;
    texture->Options = options;
    texture->Max_Side = std::max(1, Dx_Device.Device->device_caps().max_texture_size);
    texture->Bytes = std::move(bytes);
    texture->Refused = refused;
    if (!may_queue || !Load_Pool) {
        Prepare(*texture);
        Make(*texture);
        return *slot != nullptr;
    }
    Queued_Texture* job = texture.get();
    texture->Done = Load_Pool->run([job] {
        Prepare(*job);
        job->Ready.store(true, std::memory_order_release);
    });
    Queue.push_back(std::move(texture));
    while (!Queue.empty() && (Queue.size() > Queue_Limit() || Oldest_Ready())) Make_Oldest();
    return true;
}

void Settle_Load_Reports()
{
    const auto last = std::find_if(Queue.rbegin(), Queue.rend(), [](const auto& t) { return !t->Refused.empty(); });
    for (auto n = std::distance(last, Queue.rend()); n > 0; --n) Make_Oldest();
}

void Finish_Loads()
{
    while (!Queue.empty()) Make_Oldest();
}

// Past four workers the window thread, which reads every file and makes every texture, is the
// bottleneck (six or eight gain little on a 15-core machine), while each worker's own heap adds some
// hundred kilobytes to peak memory (the image blocks themselves are pages given back when freed).
constexpr std::int32_t Most_Load_Threads = 4;

std::int32_t Start_Up_Load_Threads()
{
    return Load_Threads > 0 ? Load_Threads : std::min(host::work_pool::machine_threads(), Most_Load_Threads);
}

void Begin_Start_Up_Loads()
{
    const std::int32_t threads = Start_Up_Load_Threads();
    if (threads > 1) Load_Pool = std::make_unique<host::work_pool>(threads);
}

void End_Start_Up_Loads()
{
    Finish_Loads();
    Load_Pool.reset();
}
