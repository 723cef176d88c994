// The other process of the two-process network tests: it plays one side of the lockstep exchange.
//   net_peer client <port> <count> <name> <expected host name> <expected session name>
//   net_peer host <count> <name> <session name>   (prints "port <n>" once listening)
// count 0 exchanges until the session ends or the process is killed. Exit code 0 when the exchange
// went through and the session then ended; 2 when the session could not start; 3 on any fault.
#include "net_lockstep.h"

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: net_peer client <port> <count> <name> <host name> <session name>\n"
                         "       net_peer host <count> <name> <session name>\n");
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string role = argc > 1 ? argv[1] : "";
    const bool hosting = role == "host";
    if (!(hosting && argc == 5) && !(role == "client" && argc == 7))
        return usage();
    const int count = std::atoi(argv[hosting ? 2 : 3]);
    const std::string name = argv[hosting ? 3 : 4];

    net_test::lockstep exchange(count);
    std::mutex mutex;
    std::condition_variable changed;
    bool over = false;
    std::string terminate_reason;
    host::net_session* session = nullptr;

    host::net_session own(net_test::app_id, net_test::message_bytes, [&](const host::net_message& m) {
        switch (m.kind) {
        case host::net_event::create_player:
            if (m.player_id == host::net_session::client_player_id)
                exchange.start(*session);
            break;
        case host::net_event::receive:
            exchange.on_receive(*session, m.data);
            if (exchange.done()) {
                std::lock_guard lock(mutex);
                changed.notify_all();
            }
            break;
        case host::net_event::terminate_session: {
            std::lock_guard lock(mutex);
            over = true;
            terminate_reason = m.reason;
            changed.notify_all();
            break;
        }
        default: break;
        }
        return true;
    });
    session = &own;

    if (hosting) {
        if (const auto result = own.host_session(0, argv[4], name); result != host::net_result::ok) {
            std::fprintf(stderr, "net_peer: hosting failed: %s\n", host::net_result_text(result));
            return 2;
        }
        std::printf("port %u\n", static_cast<unsigned>(own.port()));
        std::fflush(stdout);
    } else {
        const auto port = static_cast<std::uint16_t>(std::atoi(argv[2]));
        if (const auto result = own.connect("127.0.0.1", port, name, 10000);
            result != host::net_result::ok) {
            std::fprintf(stderr, "net_peer: connecting failed: %s\n", host::net_result_text(result));
            return 2;
        }
        if (own.peer_name() != argv[5] || own.session_name() != argv[6]) {
            std::fprintf(stderr, "net_peer: joined \"%s\" of \"%s\"\n", own.session_name().c_str(), own.peer_name().c_str());
            return 3;
        }
        exchange.start(own);
    }

    // The host ends the session once its side is through; a host peer closes when its own side is.
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return over || (hosting && exchange.done()); });
    }
    own.close();
    if (exchange.broken() || (count != 0 && !exchange.done())) {
        std::fprintf(stderr, "net_peer: %s after %d messages (%s)\n",
                     exchange.broken() ? exchange.fault_text().c_str() : "exchange cut short", exchange.received(),
                     terminate_reason.c_str());
        return 3;
    }
    return 0;
}
