// An X server of the test's own, for tests whose pointer, keys and focus must be theirs alone
// while other tests share the test command's display.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace test_support {

class x_server {
public:
    x_server()
    {
        // The server says which display it took once it is ready for clients. It never resets: by
        // default Xvfb starts over each time its last client leaves, and a program connecting in that
        // moment is refused (the test's own tools connect and leave all the time).
        int ready[2];
        if (::pipe2(ready, O_CLOEXEC) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::fcntl(ready[1], F_SETFD, 0);
            const std::string fd = std::to_string(ready[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                     "-noreset", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(ready[1]);
        std::string number;
        pollfd wait_ready{ready[0], POLLIN, 0};
        char c = 0;
        while (::poll(&wait_ready, 1, 60000) == 1 && ::read(ready[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(ready[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    ~x_server()
    {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    x_server(const x_server&) = delete;
    x_server& operator=(const x_server&) = delete;
    // Empty when the server did not start.
    const std::string& display() const { return display_; }
    bool running() const
    {
        int status = 0;
        return pid_ > 0 && ::waitpid(pid_, &status, WNOHANG) == 0;
    }
    std::string on_display() const { return "env DISPLAY=" + display_ + " "; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

} // namespace test_support
