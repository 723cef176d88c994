// Round-trip time of 242-byte request and reply pairs over loopback: through a hosted network
// session (the reply sent from the host's handler, the next request from the client's, as in the
// lockstep match) against the same exchange over a raw TCP socket pair with blocking reads.
// Benchmarks compile with the game's CP932 literals, which <chrono> and asio do not survive, hence
// POSIX sockets and clock_gettime here.
#include "bench/session_round_trip.h"
#include "host/net.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t message_bytes = 242;
constexpr int warm_up = 2000, round_trips = 10000, trials = 9;
constexpr host::net_app_id app = {'z', 'o', 'r', 't', 'e', 'k', 'a', ' ', 'b', 'e', 'n', 'c', 'h', 0, 0, 1};

bool transfer(int fd, std::uint8_t* data, std::size_t size, bool reading)
{
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = reading ? ::recv(fd, data + done, size - done, 0)
                                  : ::send(fd, data + done, size - done, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Microseconds per round trip over a plain socket pair: one thread echoes, another asks.
double raw_round_trip()
{
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof where;
    if (::bind(listener, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0 || ::listen(listener, 1) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&where), &length) != 0)
        return -1;
    const int asking = ::socket(AF_INET, SOCK_STREAM, 0);
    if (::connect(asking, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0)
        return -1;
    const int echoing = ::accept(listener, nullptr, nullptr);
    ::close(listener);
    const int on = 1;
    ::setsockopt(asking, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    ::setsockopt(echoing, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);

    std::thread echo([echoing] {
        std::array<std::uint8_t, message_bytes> buffer{};
        while (transfer(echoing, buffer.data(), buffer.size(), true) &&
               transfer(echoing, buffer.data(), buffer.size(), false)) {
        }
    });
    // Asked from a new thread too: the session's two ends are new threads, and the scheduler
    // places the long-lived main thread differently enough to skew the comparison.
    double start = 0, end = 0;
    std::thread ask([&] {
        std::array<std::uint8_t, message_bytes> buffer{1};
        for (int i = 0; i < warm_up + round_trips; ++i) {
            if (i == warm_up)
                start = now_us();
            transfer(asking, buffer.data(), buffer.size(), false);
            transfer(asking, buffer.data(), buffer.size(), true);
        }
        end = now_us();
    });
    ask.join();
    ::shutdown(asking, SHUT_RDWR);
    echo.join();
    ::close(asking);
    ::close(echoing);
    return (end - start) / round_trips;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main()
{
    std::vector<double> session, raw;
    for (int i = 0; i < trials; ++i) { // interleaved, so a busy moment of the machine hits both alike
        raw.push_back(raw_round_trip());
        session.push_back(session_round_trip_us(app, message_bytes, warm_up, round_trips));
    }
    if (*std::min_element(session.begin(), session.end()) < 0 || *std::min_element(raw.begin(), raw.end()) < 0) {
        std::printf("net_roundtrip: a connection could not be set up\n");
        return 1;
    }
    const double s = median(session), r = median(raw);
    std::printf("net round trip, %zu-byte request and reply over loopback, median of %d runs of %d:\n",
                message_bytes, trials, round_trips);
    std::printf("  session   %8.2f us\n", s);
    std::printf("  raw TCP   %8.2f us\n", r);
    std::printf("  ratio     %8.2f x raw\n", s / r);
    return 0;
}
