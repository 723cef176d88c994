// The exchange both the network tests and their peer program run: like the game's match, each side
// sends a first message and then answers every message it receives with exactly one message, so
// message k of one side is the answer to message k - 1 of the other. Messages are game-sized input
// messages whose first slot holds the sender's sequence number.
#pragma once

#include "host/clock.h"
#include "host/net.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

namespace net_test {

constexpr std::size_t message_bytes = 242;
constexpr host::net_app_id app_id = {0x5a, 0x6f, 0x72, 0x74, 0x65, 0x6b, 0x61, 0x20,
                                     0x6e, 0x65, 0x74, 0x20, 0x74, 0x65, 0x73, 0x74};

using message = std::array<std::uint8_t, message_bytes>;

inline message make_message(int sequence)
{
    message m{};
    m[0] = 1; // input message, little-endian type
    std::snprintf(reinterpret_cast<char*>(m.data() + 2), 12, "%d", sequence);
    return m;
}

class lockstep {
public:
    // count 0: exchange until the session ends.
    explicit lockstep(int count) : count_(count) {}

    // The first message; from any thread once joined.
    void start(host::net_session& session)
    {
        send(session);
        started_ = true;
    }

    // The receive step on the session's worker thread. Like the game's, it first waits until the
    // first message is out, so a peer's early message is not answered before it.
    void on_receive(host::net_session& session, std::span<const std::uint8_t> data)
    {
        while (!started_)
            host::sleep_ms(1);
        const message expected = make_message(received_);
        if (data.size() != expected.size() || !std::equal(data.begin(), data.end(), expected.begin()))
            fault("message " + std::to_string(received_) + " arrived out of order or damaged");
        ++received_;
        if (count_ == 0 || sent_ < count_)
            send(session);
    }

    int received() const { return received_; }
    bool done() const { return count_ != 0 && received_ >= count_ && sent_ >= count_; }
    bool broken() const { return broken_; }
    // The first fault; read it once the session is closed.
    const std::string& fault_text() const { return fault_text_; }

private:
    void send(host::net_session& session)
    {
        const message m = make_message(sent_);
        if (const auto result = session.send(m); result != host::net_result::ok)
            fault(std::string("send failed: ") + host::net_result_text(result));
        ++sent_;
    }

    void fault(const std::string& text)
    {
        if (!broken_.exchange(true))
            fault_text_ = text;
    }

    const int count_;
    std::atomic<int> sent_{0}, received_{0};
    std::atomic<bool> started_{false}, broken_{false};
    std::string fault_text_;
};

} // namespace net_test
