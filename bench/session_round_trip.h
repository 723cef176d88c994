// The round trip of one message and its reply through two network sessions in this process: the
// host's handler sends the reply, the client's the next request, as in the lockstep match.
// Benchmarks compile with the game's CP932 literals, which <chrono> does not survive: clock_gettime.
#pragma once

#include "host/net.h"

#include <time.h>

#include <condition_variable>
#include <mutex>
#include <vector>

inline double now_us()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Microseconds per round trip of `bytes`-byte messages, timed over `trips` after `warm_up`;
// negative when the sessions could not be set up.
inline double session_round_trip_us(const host::net_app_id& app, std::size_t bytes, int warm_up, int trips)
{
    host::net_session* server = nullptr;
    host::net_session server_session(app, bytes, [&](const host::net_message& m) {
        if (m.kind == host::net_event::receive) server->send(m.data);
        return true;
    });
    server = &server_session;
    if (server_session.host_session(0, "bench", "host") != host::net_result::ok) return -1;

    std::vector<std::uint8_t> request(bytes);
    request[0] = 1;
    std::mutex mutex;
    std::condition_variable finished;
    int replies = 0;
    bool done = false;
    double start = 0, end = 0;
    host::net_session* client = nullptr;
    host::net_session client_session(app, bytes, [&](const host::net_message& m) {
        if (m.kind != host::net_event::receive) return true;
        ++replies;
        if (replies == warm_up) start = now_us();
        if (replies == warm_up + trips) {
            end = now_us();
            std::lock_guard lock(mutex);
            done = true;
            finished.notify_all();
        } else {
            client->send(request);
        }
        return true;
    });
    client = &client_session;
    if (client_session.connect("127.0.0.1", server_session.port(), "client", 5000) != host::net_result::ok ||
        client_session.send(request) != host::net_result::ok)
        return -1;
    std::unique_lock lock(mutex);
    finished.wait(lock, [&] { return done; });
    lock.unlock();
    client_session.close();
    server_session.close();
    return (end - start) / trips;
}
