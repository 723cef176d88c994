// Forked children that report on a pipe: the two machines of the network-match tests.
#pragma once

#include "host/clock.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace net_test {

struct child {
    pid_t pid = -1;
    int fd = -1;
    std::string out;
    bool eof = false;
};

// Forks a child that runs `run` with the write end of its pipe; `run` must not return.
template <typename F>
child Fork_Child(F&& run)
{
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe");
    child c;
    c.pid = ::fork();
    if (c.pid == 0) {
        ::close(fds[0]);
        run(fds[1]);
    }
    ::close(fds[1]);
    c.fd = fds[0];
    return c;
}

// Reads what the children write until `enough` holds or the time is up.
template <typename F>
bool Read_Until(std::vector<child*> children, F&& enough, unsigned timeout_ms)
{
    const std::uint64_t end = host::now_ms() + timeout_ms;
    while (!enough()) {
        const std::uint64_t now = host::now_ms();
        if (now >= end) return false;
        std::vector<pollfd> fds;
        for (child* c : children)
            if (!c->eof) fds.push_back({c->fd, POLLIN, 0});
        if (fds.empty()) return enough();
        ::poll(fds.data(), fds.size(), static_cast<int>(end - now));
        for (child* c : children) {
            if (c->eof) continue;
            pollfd probe{c->fd, POLLIN, 0};
            if (::poll(&probe, 1, 0) <= 0) continue;
            char buffer[65536];
            const ssize_t n = ::read(c->fd, buffer, sizeof buffer);
            if (n <= 0) c->eof = true;
            else c->out.append(buffer, static_cast<std::size_t>(n));
        }
    }
    return true;
}

// Ends a child that is still running and closes its pipe.
inline void Reap(child& c)
{
    if (c.pid <= 0) return;
    int status = 0;
    if (::waitpid(c.pid, &status, WNOHANG) == 0) {
        ::kill(c.pid, SIGKILL);
        ::waitpid(c.pid, &status, 0);
    }
    if (c.fd >= 0) ::close(c.fd);
    c.pid = -1;
}

} // namespace net_test
