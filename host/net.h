// A two-player network session over TCP: one machine hosts, the other connects, and whole messages
// of one fixed size travel between them reliably and in order. Threads owned by the session hand
// every event to the owner's handler, one at a time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace host {

// Both ends of a session carry the same identifier; a peer that brings another one is refused.
using net_app_id = std::array<std::uint8_t, 16>;

enum class net_result {
    ok,
    closed,              // close() was called, also while a connect was still pending
    invalid_argument,    // a message of the wrong size, or the session already hosts or connects
    not_connected,       // no peer to send to: not joined yet, or the session has ended
    bind_failed,         // the port could not be listened on
    not_found,           // the host's address did not resolve
    timed_out,           // no answer from the host within the time-out
    rejected,            // the host's handler turned the connection down
    session_full,        // the host already has its two players
    foreign_application, // the host runs a session with another application identifier
    protocol_error,      // the host answered with something that is not this session's handshake
};

// A short English text for logs and message boxes.
const char* net_result_text(net_result result);

enum class net_event {
    indicate_connect,  // host: a player asks to join; the handler's result accepts (true) or rejects
    create_player,     // host: a player is in the session (first the host's own, then the client)
    connect_complete,  // client: joined; peer_name() and session_name() are known from now on
    receive,           // one whole message from the peer
    destroy_player,    // host: the client left the session; terminate_session follows
    terminate_session, // the session is over (peer gone, silent or misbehaving); no event follows
};

struct net_message {
    net_event kind;
    std::uint32_t player_id = 0;          // indicate_connect, create_player, destroy_player
    std::string_view player_name{};       // indicate_connect, create_player
    std::span<const std::uint8_t> data{}; // receive: valid only during the call
    std::string_view reason{};            // terminate_session: why, in a line fit for a log
};

// Limits that guard a session against peers that vanish, stall or flood it.
struct net_options {
    // A joined peer that sends nothing for this long is taken as gone and the session ends, as when
    // it closes the connection; the same limit bounds how long sent data may stay unacknowledged.
    // Each end sends a keep-alive frame whenever it has sent nothing for a fifth of the limit, so a
    // peer whose game is busy (loading, waiting for its own frames) never falls silent.
    unsigned idle_limit_ms = 5000;
    // Host: connections that have not said hello yet. A new one beyond this drops the oldest, so a
    // flood of idle connections holds only this many descriptors.
    std::size_t max_pending = 16;
};

// Runs on the session's own threads, one call at a time: the handshake's events on one, the joined
// peer's on another. It may block (the next event waits for it), call send(), and call close(). Its
// result matters only for indicate_connect.
using net_handler = std::function<bool(const net_message&)>;

class net_session {
public:
    static constexpr std::size_t max_name_bytes = 256; // longer names are cut to this many bytes
    static constexpr std::uint32_t host_player_id = 1;
    static constexpr std::uint32_t client_player_id = 2;

    // Every message of this session is exactly message_size bytes (1 to 65535); a peer that sends
    // another size ends the session. A session hosts or connects once and plays one match: when the
    // peer leaves, it ends.
    net_session(const net_app_id& app, std::size_t message_size, net_handler handler, net_options options = {});
    ~net_session(); // closes; must not run inside the handler
    net_session(const net_session&) = delete;
    net_session& operator=(const net_session&) = delete;

    // Listens on every IPv4 address at the port (0 picks a free one, see port()) for at most one
    // client: a further connection gets session_full. Returns once listening.
    net_result host_session(std::uint16_t port, std::string_view session_name, std::string_view player_name);

    // Connects and joins, trying again while nobody listens yet, until timeout_ms have passed.
    // Returns after the handler has seen connect_complete, or with the reason it could not join.
    net_result connect(std::string_view address, std::uint16_t port, std::string_view player_name,
                       unsigned timeout_ms);

    // One message for the peer, from any thread, never blocking: what the socket cannot take yet
    // is written as soon as it can. Messages arrive in the order sent.
    net_result send(std::span<const std::uint8_t> message);

    // Ends the session from any thread: a pending connect returns closed, the handler is not called
    // again once close() returns. Waits for a handler call in progress unless called from the handler.
    void close();

    std::uint16_t port() const;       // the port listened on while hosting
    std::string peer_name() const;    // the other player's name once joined
    std::string session_name() const; // the host's session name (the client learns it on joining)

private:
    struct impl;
    std::unique_ptr<impl> self;
};

} // namespace host
