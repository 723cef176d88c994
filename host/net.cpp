// The session over standalone asio, on two threads:
// - the io thread runs an io_context for listening, the handshakes, time-outs and refusals; every
//   asio object below is touched only there;
// - once a peer has joined, its socket leaves asio for the reader thread, which waits in a plain
//   blocking recv and hands each message to the handler. A message then costs one recv and one send,
//   as over a bare socket; a reactor would add a wake-up and a re-arm to each.
// The handler is called on the io thread until the peer joins and on the reader thread after, so
// never twice at once. send() writes straight from the calling thread without blocking; only bytes
// the socket cannot take yet wait for the io thread.
//
// Wire format (integers little-endian). Every frame is a 3-byte header, the kind and the payload
// length (16 bits), followed by the payload:
//   1 hello    client to host: "ZKN1", the 16-byte application identifier, the player's name
//   2 welcome  host to client: the host name's length (16 bits), the host's name, the session name
//   3 refuse   host to client: one byte, 1 rejected by the host, 2 session full, 3 foreign application
//   4 message  either way once joined: exactly message_size bytes
//   5 alive    either way once joined, no payload: sent when nothing else was for a while
// A frame of another kind or size, or at the wrong moment, ends the connection.
#define ASIO_STANDALONE
#include "host/net.h"

#include <asio.hpp>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

namespace host {

namespace {

using asio::ip::tcp;
using clock_type = std::chrono::steady_clock;

constexpr std::uint8_t frame_hello = 1, frame_welcome = 2, frame_refuse = 3, frame_message = 4, frame_alive = 5;
constexpr std::uint8_t refused_by_host = 1, refused_full = 2, refused_foreign = 3;
constexpr std::size_t header_bytes = 3;
constexpr std::array<std::uint8_t, 4> hello_magic = {'Z', 'K', 'N', '1'};
constexpr std::size_t hello_fixed_bytes = hello_magic.size() + std::tuple_size_v<net_app_id>;
constexpr std::size_t hello_max_bytes = hello_fixed_bytes + net_session::max_name_bytes;
constexpr std::size_t welcome_max_bytes = 2 + 2 * net_session::max_name_bytes;

// A connection that never says hello is dropped after this long, so it cannot hold the host.
constexpr auto hello_time_limit = std::chrono::seconds(5);
// While nobody listens at the host's port yet, the client tries again this often.
constexpr auto retry_interval = std::chrono::milliseconds(100);

enum class stage { hello_wait, welcome_wait, joined };

struct link {
    link(tcp::socket connected, std::size_t buffer_bytes, stage start)
        : socket(std::move(connected)), timer(socket.get_executor()), in(buffer_bytes), at(start)
    {
    }
    tcp::socket socket;       // until the peer joins
    asio::steady_timer timer; // the hello deadline of a connection the host has not admitted yet
    std::vector<std::uint8_t> in;
    std::size_t used = 0;
    stage at;
};

void append_frame(std::vector<std::uint8_t>& out, std::uint8_t kind, std::span<const std::uint8_t> payload)
{
    out.push_back(kind);
    out.push_back(static_cast<std::uint8_t>(payload.size() & 0xff));
    out.push_back(static_cast<std::uint8_t>(payload.size() >> 8));
    out.insert(out.end(), payload.begin(), payload.end());
}

void append_text(std::vector<std::uint8_t>& out, std::string_view text)
{
    out.insert(out.end(), text.begin(), text.end());
}

std::string_view text_of(std::span<const std::uint8_t> bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

void close_socket(tcp::socket& socket)
{
    std::error_code ignored;
    socket.shutdown(tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
}

// Lockstep wants every message on the wire at once. Keep-alive probes notice a peer that vanished
// without closing (a pulled cable), which no read would ever report; but they cannot run while sent
// data waits for its acknowledgement, so the user time-out bounds that wait. Handshake reads never block.
void tune(tcp::socket& socket, unsigned user_timeout_ms)
{
    std::error_code ignored;
    socket.non_blocking(true, ignored);
    socket.set_option(tcp::no_delay(true), ignored);
    socket.set_option(asio::socket_base::keep_alive(true), ignored);
    const int idle_s = 5, interval_s = 1, probes = 5;
    ::setsockopt(socket.native_handle(), IPPROTO_TCP, TCP_KEEPIDLE, &idle_s, sizeof idle_s);
    ::setsockopt(socket.native_handle(), IPPROTO_TCP, TCP_KEEPINTVL, &interval_s, sizeof interval_s);
    ::setsockopt(socket.native_handle(), IPPROTO_TCP, TCP_KEEPCNT, &probes, sizeof probes);
    ::setsockopt(socket.native_handle(), IPPROTO_TCP, TCP_USER_TIMEOUT, &user_timeout_ms, sizeof user_timeout_ms);
}

} // namespace

const char* net_result_text(net_result result)
{
    switch (result) {
    case net_result::ok: return "ok";
    case net_result::closed: return "the session was closed";
    case net_result::invalid_argument: return "invalid argument";
    case net_result::not_connected: return "no peer is connected";
    case net_result::bind_failed: return "the port could not be listened on";
    case net_result::not_found: return "the host's address could not be resolved";
    case net_result::timed_out: return "no answer from the host within the time-out";
    case net_result::rejected: return "the host rejected the connection";
    case net_result::session_full: return "the host's session is full";
    case net_result::foreign_application: return "the host runs another application";
    case net_result::protocol_error: return "the host did not complete the handshake";
    }
    return "unknown result";
}

struct net_session::impl {
    impl(const net_app_id& id, std::size_t bytes, net_handler on_event, const net_options& limits)
        : app(id), message_size(bytes), handler(std::move(on_event)),
          idle_limit_ms(std::max(limits.idle_limit_ms, 1u)), max_pending(std::max<std::size_t>(limits.max_pending, 1)),
          work(asio::make_work_guard(io)), resolver(io), retry_timer(io), connect_deadline(io), alive_timer(io),
          write_watch(io)
    {
        worker = std::thread([this] { io.run(); });
    }

    ~impl()
    {
        if (owns_out_fd)
            ::close(out_fd);
    }

    std::size_t buffer_bytes() const { return header_bytes + std::max(message_size, welcome_max_bytes); }

    // Claims the session for host_session() or connect(); any thread.
    std::optional<net_result> begin()
    {
        std::lock_guard lock(state_mutex);
        if (closing)
            return net_result::closed;
        if (started)
            return net_result::invalid_argument;
        started = true;
        return std::nullopt;
    }

    // Any thread: the result that finish_start() gives, or closed.
    net_result wait_start()
    {
        std::unique_lock lock(state_mutex);
        state_changed.wait(lock, [this] { return start_result || closing; });
        return start_result ? *start_result : net_result::closed;
    }

    void finish_start(net_result result)
    {
        {
            std::lock_guard lock(state_mutex);
            start_result = result;
        }
        state_changed.notify_all();
    }

    // Hands an event to the owner unless the session is closing; false when it is closing afterwards.
    bool deliver(const net_message& message, bool* verdict = nullptr)
    {
        if (closing)
            return false;
        const bool accepted = handler(message);
        if (verdict)
            *verdict = accepted;
        return !closing;
    }

    // --- Hosting (io thread) ---

    void start_host(std::uint16_t port, const std::string& session, const std::string& name)
    {
        std::error_code ec;
        tcp::acceptor listener(io);
        const tcp::endpoint where(tcp::v4(), port);
        listener.open(where.protocol(), ec);
        if (!ec)
            listener.set_option(tcp::acceptor::reuse_address(true), ec);
        if (!ec)
            listener.bind(where, ec);
        if (!ec)
            listener.listen(asio::socket_base::max_listen_connections, ec);
        if (ec) {
            finish_start(net_result::bind_failed);
            return;
        }
        listen_port = listener.local_endpoint(ec).port();
        acceptor.emplace(std::move(listener));
        is_host = true;
        own_name = name;
        {
            std::lock_guard lock(state_mutex);
            session_name = session;
        }
        // The host's own player exists before hosting returns, as the handler expects.
        net_message created{net_event::create_player};
        created.player_id = host_player_id;
        created.player_name = own_name;
        if (!deliver(created))
            return;
        finish_start(net_result::ok);
        accept();
    }

    void accept()
    {
        acceptor->async_accept([this](std::error_code ec, tcp::socket socket) {
            if (closing || ended)
                return;
            if (ec) { // out of descriptors or the like: pause instead of spinning
                retry_timer.expires_after(retry_interval);
                retry_timer.async_wait([this](std::error_code e) {
                    if (!e && !closing && !ended)
                        accept();
                });
                return;
            }
            tune(socket, idle_limit_ms);
            auto l = std::make_shared<link>(std::move(socket), buffer_bytes(), stage::hello_wait);
            pending.push_back(l);
            if (pending.size() > max_pending) {
                const auto oldest = pending.front(); // a copy: dropping erases the entry
                drop(oldest);
            }
            l->timer.expires_after(hello_time_limit);
            l->timer.async_wait([this, weak = std::weak_ptr<link>(l)](std::error_code e) {
                if (auto late = weak.lock(); late && !e)
                    drop(late);
            });
            read(l);
            accept();
        });
    }

    // A connection not admitted to the session goes away quietly.
    void drop(const std::shared_ptr<link>& l)
    {
        if (l->at != stage::hello_wait)
            return;
        std::erase(pending, l);
        l->timer.cancel();
        close_socket(l->socket);
    }

    void refuse(const std::shared_ptr<link>& l, std::uint8_t reason)
    {
        std::erase(pending, l);
        l->timer.cancel();
        auto frame = std::make_shared<std::vector<std::uint8_t>>();
        append_frame(*frame, frame_refuse, {&reason, 1});
        asio::async_write(l->socket, asio::buffer(*frame),
                          [l, frame](std::error_code, std::size_t) { close_socket(l->socket); });
    }

    bool on_hello(const std::shared_ptr<link>& l, std::span<const std::uint8_t> payload)
    {
        if (!std::equal(hello_magic.begin(), hello_magic.end(), payload.begin())) {
            drop(l);
            return false;
        }
        if (!std::equal(app.begin(), app.end(), payload.begin() + hello_magic.size())) {
            refuse(l, refused_foreign);
            return false;
        }
        if (peer) {
            refuse(l, refused_full);
            return false;
        }
        const std::string name(text_of(payload.subspan(hello_fixed_bytes)));
        net_message ask{net_event::indicate_connect};
        ask.player_id = client_player_id;
        ask.player_name = name;
        bool accepted = false;
        if (!deliver(ask, &accepted))
            return false;
        if (!accepted) {
            refuse(l, refused_by_host);
            return false;
        }
        std::erase(pending, l);
        l->timer.cancel();
        peer = l;
        std::vector<std::uint8_t> welcome{static_cast<std::uint8_t>(own_name.size() & 0xff),
                                          static_cast<std::uint8_t>(own_name.size() >> 8)};
        append_text(welcome, own_name);
        {
            std::lock_guard lock(state_mutex);
            peer_name = name;
            append_text(welcome, session_name);
        }
        hand_over(l);
        queue(frame_welcome, welcome);
        joined = true;
        keep_alive();
        net_message created{net_event::create_player};
        created.player_id = client_player_id;
        created.player_name = name;
        deliver(created);
        return false; // the reader thread takes the connection from here
    }

    // --- Connecting (io thread) ---

    void start_connect(const std::string& address, std::uint16_t port, const std::string& name,
                       clock_type::time_point deadline)
    {
        own_name = name;
        connect_deadline.expires_at(deadline);
        connect_deadline.async_wait([this](std::error_code e) {
            if (!e)
                finish_connect(net_result::timed_out);
        });
        resolver.async_resolve(tcp::v4(), address, std::to_string(port), tcp::resolver::numeric_service,
                               [this](std::error_code ec, tcp::resolver::results_type results) {
                                   if (closing || connect_done)
                                       return;
                                   if (ec) {
                                       finish_connect(net_result::not_found);
                                       return;
                                   }
                                   endpoints = std::move(results);
                                   try_connect();
                               });
    }

    void try_connect()
    {
        peer = std::make_shared<link>(tcp::socket(io), buffer_bytes(), stage::welcome_wait);
        asio::async_connect(peer->socket, endpoints, [this, l = peer](std::error_code ec, const tcp::endpoint&) {
            if (closing || connect_done)
                return;
            if (ec) { // nobody listens yet: the deadline decides how long to keep trying
                retry_timer.expires_after(retry_interval);
                retry_timer.async_wait([this](std::error_code e) {
                    if (!e && !closing && !connect_done)
                        try_connect();
                });
                return;
            }
            tune(l->socket, idle_limit_ms);
            {
                std::lock_guard lock(out_mutex);
                out_fd = l->socket.native_handle(); // still asio's socket: written to, not owned
            }
            std::vector<std::uint8_t> hello(hello_magic.begin(), hello_magic.end());
            hello.insert(hello.end(), app.begin(), app.end());
            append_text(hello, own_name);
            queue(frame_hello, hello);
            read(l);
        });
    }

    void finish_connect(net_result result)
    {
        if (connect_done)
            return;
        connect_done = true;
        connect_deadline.cancel();
        retry_timer.cancel();
        if (result != net_result::ok) {
            joined = false;
            resolver.cancel();
            forget_out_fd();
            if (peer)
                close_socket(peer->socket);
        }
        finish_start(result);
    }

    bool on_welcome(const std::shared_ptr<link>& l, std::span<const std::uint8_t> payload)
    {
        const std::size_t host_bytes = payload[0] | std::size_t{payload[1]} << 8;
        if (host_bytes > max_name_bytes || host_bytes > payload.size() - 2 ||
            payload.size() - 2 - host_bytes > max_name_bytes) {
            finish_connect(net_result::protocol_error);
            return false;
        }
        {
            std::lock_guard lock(state_mutex);
            peer_name = text_of(payload.subspan(2, host_bytes));
            session_name = text_of(payload.subspan(2 + host_bytes));
        }
        hand_over(l);
        joined = true;
        keep_alive();
        // As with a synchronous connect, the handler learns of it before connect() returns.
        if (deliver(net_message{net_event::connect_complete}))
            finish_connect(net_result::ok);
        return false; // the reader thread takes the connection from here
    }

    bool on_refuse(std::uint8_t reason)
    {
        finish_connect(reason == refused_by_host   ? net_result::rejected
                       : reason == refused_full    ? net_result::session_full
                       : reason == refused_foreign ? net_result::foreign_application
                                                   : net_result::protocol_error);
        return false;
    }

    // --- Reading ---

    // Handshake reads on the io thread: wait until readable, then take what has come.
    void read(const std::shared_ptr<link>& l)
    {
        l->socket.async_wait(tcp::socket::wait_read, [this, l](std::error_code ec) {
            if (closing)
                return;
            if (ec) {
                lost(l, ec);
                return;
            }
            for (;;) {
                const std::size_t room = l->in.size() - l->used;
                std::error_code e;
                const std::size_t n = l->socket.read_some(asio::buffer(l->in.data() + l->used, room), e);
                if (e == asio::error::would_block)
                    break;
                if (e) {
                    lost(l, e);
                    return;
                }
                l->used += n;
                if (!parse(l)) {
                    if (l->at == stage::joined)
                        start_reader(l);
                    return;
                }
                if (n < room)
                    break;
            }
            read(l);
        });
    }

    // The joined peer's socket leaves asio: blocking reads on the reader thread, writes by send().
    void hand_over(const std::shared_ptr<link>& l)
    {
        std::error_code ignored;
        const int fd = l->socket.release(ignored);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        // The reader's wait for the peer ends after the idle limit (the peer's keep-alive frames
        // come well within it).
        const timeval limit{static_cast<time_t>(idle_limit_ms / 1000), static_cast<suseconds_t>(idle_limit_ms % 1000 * 1000)};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        l->at = stage::joined;
        std::lock_guard lock(out_mutex);
        out_fd = fd;
        owns_out_fd = true;
    }

    void start_reader(const std::shared_ptr<link>& l)
    {
        std::lock_guard lock(join_mutex);
        if (!closing && !ended)
            reader = std::thread([this, l] { read_joined(l); });
    }

    // The reader thread's whole life.
    void read_joined(const std::shared_ptr<link>& l)
    {
        const int fd = out_fd_now();
        while (parse(l)) {
            ssize_t n;
            do
                n = ::recv(fd, l->in.data() + l->used, l->in.size() - l->used, 0);
            while (n < 0 && errno == EINTR);
            if (closing)
                return;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                end_session("the peer sent nothing for " + std::to_string(idle_limit_ms) + " ms");
                return;
            }
            if (n <= 0) {
                end_session(n == 0 ? std::string("the peer closed the connection")
                                   : "the connection was lost: " + std::error_code(errno, std::system_category()).message());
                return;
            }
            l->used += static_cast<std::size_t>(n);
        }
    }

    // Handles every whole frame in the link's buffer; false when this thread is done with the link.
    bool parse(const std::shared_ptr<link>& l)
    {
        std::size_t at = 0;
        bool more = true;
        while (more && l->used - at >= header_bytes) {
            const std::uint8_t* header = l->in.data() + at;
            const std::uint8_t kind = header[0];
            const std::size_t size = header[1] | std::size_t{header[2]} << 8;
            // Judged on the header alone, so a bad length never waits for bytes that won't come.
            if (const std::string why = fault(l->at, kind, size); !why.empty()) {
                fail(l, why);
                return false;
            }
            if (l->used - at < header_bytes + size)
                break;
            more = on_frame(l, kind, {header + header_bytes, size});
            at += header_bytes + size;
        }
        // What follows a handshake frame stays for the reader thread.
        std::memmove(l->in.data(), l->in.data() + at, l->used - at);
        l->used -= at;
        return more;
    }

    std::string fault(stage at, std::uint8_t kind, std::size_t size) const
    {
        switch (at) {
        case stage::hello_wait:
            if (kind == frame_hello && size >= hello_fixed_bytes && size <= hello_max_bytes)
                return {};
            break;
        case stage::welcome_wait:
            if ((kind == frame_welcome && size >= 2 && size <= welcome_max_bytes) || (kind == frame_refuse && size == 1))
                return {};
            break;
        case stage::joined:
            if (kind == frame_alive && size == 0)
                return {};
            if (kind != frame_message)
                return "the peer sent a frame of unexpected kind " + std::to_string(kind);
            if (size != message_size)
                return "the peer sent a message of " + std::to_string(size) + " bytes where " +
                       std::to_string(message_size) + " are expected";
            return {};
        }
        return "unexpected handshake frame of kind " + std::to_string(kind) + " and " + std::to_string(size) + " bytes";
    }

    void fail(const std::shared_ptr<link>& l, const std::string& why)
    {
        switch (l->at) {
        case stage::hello_wait: drop(l); break;
        case stage::welcome_wait: finish_connect(net_result::protocol_error); break;
        case stage::joined: end_session(why); break;
        }
    }

    void lost(const std::shared_ptr<link>& l, std::error_code ec)
    {
        fail(l, ec == asio::error::eof ? std::string("the peer closed the connection")
                                       : "the connection was lost: " + ec.message());
    }

    bool on_frame(const std::shared_ptr<link>& l, std::uint8_t kind, std::span<const std::uint8_t> payload)
    {
        switch (l->at) {
        case stage::hello_wait: return on_hello(l, payload);
        case stage::welcome_wait: return kind == frame_welcome ? on_welcome(l, payload) : on_refuse(payload[0]);
        case stage::joined: break;
        }
        if (kind == frame_alive)
            return true;
        net_message received{net_event::receive};
        received.data = payload;
        return deliver(received) && !ended;
    }

    // io thread, from the join on: a keep-alive frame whenever nothing else went out for a while.
    void keep_alive()
    {
        alive_timer.expires_after(std::chrono::milliseconds(std::max(idle_limit_ms / 5, 1u)));
        alive_timer.async_wait([this](std::error_code e) {
            if (e || closing || ended)
                return;
            if (!sent_lately.exchange(false))
                queue(frame_alive, {});
            keep_alive();
        });
    }

    // --- Writing (any thread) ---

    void queue(std::uint8_t kind, std::span<const std::uint8_t> payload)
    {
        sent_lately = true;
        std::lock_guard lock(out_mutex);
        append_frame(out_pending, kind, payload);
        write_out();
    }

    // out_mutex held. Writes what the socket takes now; the rest waits for the io thread.
    void write_out()
    {
        if (write_blocked)
            return;
        while (out_fd >= 0 && out_sent < out_pending.size()) {
            const ssize_t n = ::send(out_fd, out_pending.data() + out_sent, out_pending.size() - out_sent,
                                     MSG_DONTWAIT | MSG_NOSIGNAL);
            if (n >= 0) {
                out_sent += static_cast<std::size_t>(n);
            } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
                write_blocked = true;
                asio::post(io, [this] { wait_writable(); });
                return;
            } else if (errno != EINTR) {
                ::shutdown(out_fd, SHUT_RDWR); // broken: the reader sees it too and ends the session
                break;
            }
        }
        out_pending.clear();
        out_sent = 0;
    }

    // io thread: watches a duplicate of the descriptor, so the socket itself stays out of asio.
    void wait_writable()
    {
        std::lock_guard lock(out_mutex);
        std::error_code ec;
        if (closing || out_fd < 0)
            return;
        write_watch.assign(::dup(out_fd), ec);
        if (ec) {
            ::shutdown(out_fd, SHUT_RDWR);
            return;
        }
        write_watch.async_wait(asio::posix::stream_descriptor::wait_write, [this](std::error_code e) {
            std::lock_guard relock(out_mutex);
            std::error_code ignored;
            write_watch.close(ignored);
            write_blocked = false;
            if (!e && !closing)
                write_out();
        });
    }

    int out_fd_now()
    {
        std::lock_guard lock(out_mutex);
        return out_fd;
    }

    // The handshake socket goes back to asio alone before it is closed.
    void forget_out_fd()
    {
        std::lock_guard lock(out_mutex);
        if (!owns_out_fd)
            out_fd = -1;
    }

    // --- Ending ---

    // Reader thread: the joined connection is over, and the owner hears of it once.
    void end_session(const std::string& reason)
    {
        if (ended.exchange(true))
            return;
        joined = false;
        {
            std::lock_guard lock(out_mutex);
            ::shutdown(out_fd, SHUT_RDWR); // the peer learns at once; the descriptor closes with the session
        }
        asio::post(io, [this] { stop_listening(); });
        if (is_host) {
            net_message gone{net_event::destroy_player};
            gone.player_id = client_player_id;
            if (!deliver(gone))
                return;
        }
        net_message over{net_event::terminate_session};
        over.reason = reason;
        deliver(over);
    }

    void stop_listening()
    {
        std::error_code ignored;
        if (acceptor)
            acceptor->close(ignored);
        for (const auto& l : pending)
            close_socket(l->socket);
        pending.clear();
    }

    // io thread, after close(): everything stops.
    void shut_down()
    {
        ended = true;
        joined = false;
        stop_listening();
        forget_out_fd();
        if (peer && peer->at != stage::joined)
            close_socket(peer->socket);
        std::error_code ignored;
        write_watch.close(ignored);
        resolver.cancel();
        retry_timer.cancel();
        connect_deadline.cancel();
        alive_timer.cancel();
        work.reset();
        io.stop();
    }

    const net_app_id app;
    const std::size_t message_size;
    const net_handler handler;
    const unsigned idle_limit_ms;
    const std::size_t max_pending;

    // io thread only. The io_context comes first so that it outlives every socket and timer.
    asio::io_context io;
    asio::executor_work_guard<asio::io_context::executor_type> work;
    tcp::resolver resolver;
    asio::steady_timer retry_timer, connect_deadline, alive_timer;
    asio::posix::stream_descriptor write_watch;
    tcp::resolver::results_type endpoints;
    std::optional<tcp::acceptor> acceptor;
    std::vector<std::shared_ptr<link>> pending; // connected, not yet admitted
    std::shared_ptr<link> peer;                 // the client's connection, or the host's admitted one
    bool is_host = false;
    bool connect_done = false;
    std::string own_name;

    // The bytes on their way to the peer and the descriptor they go to.
    std::mutex out_mutex;
    std::vector<std::uint8_t> out_pending;
    std::size_t out_sent = 0;
    bool write_blocked = false;
    int out_fd = -1;
    bool owns_out_fd = false; // from the hand-over on

    std::atomic<bool> joined{false}, ended{false}, closing{false};
    std::atomic<bool> sent_lately{false}; // since the keep-alive timer last looked
    std::atomic<std::uint16_t> listen_port{0};

    mutable std::mutex state_mutex;
    std::condition_variable state_changed;
    bool started = false;
    std::optional<net_result> start_result;
    std::string peer_name, session_name;

    std::mutex join_mutex;
    std::thread reader;
    std::thread worker; // last: it starts once everything above exists
};

net_session::net_session(const net_app_id& app, std::size_t message_size, net_handler handler, net_options options)
{
    if (message_size == 0 || message_size > 0xffff)
        throw std::invalid_argument("net_session: message size must be 1 to 65535 bytes");
    if (!handler)
        throw std::invalid_argument("net_session: no handler");
    self = std::make_unique<impl>(app, message_size, std::move(handler), options);
}

net_session::~net_session()
{
    close();
}

net_result net_session::host_session(std::uint16_t port, std::string_view session_name, std::string_view player_name)
{
    impl& s = *self;
    if (const auto refused = s.begin())
        return *refused;
    asio::post(s.io, [&s, port, session = std::string(session_name.substr(0, max_name_bytes)),
                      name = std::string(player_name.substr(0, max_name_bytes))] { s.start_host(port, session, name); });
    return s.wait_start();
}

net_result net_session::connect(std::string_view address, std::uint16_t port, std::string_view player_name,
                                unsigned timeout_ms)
{
    impl& s = *self;
    if (const auto refused = s.begin())
        return *refused;
    const auto deadline = clock_type::now() + std::chrono::milliseconds(timeout_ms);
    asio::post(s.io, [&s, where = std::string(address), port, name = std::string(player_name.substr(0, max_name_bytes)),
                      deadline] { s.start_connect(where, port, name, deadline); });
    return s.wait_start();
}

net_result net_session::send(std::span<const std::uint8_t> message)
{
    impl& s = *self;
    if (message.size() != s.message_size)
        return net_result::invalid_argument;
    if (s.closing)
        return net_result::closed;
    if (!s.joined)
        return net_result::not_connected;
    s.queue(frame_message, message);
    return net_result::ok;
}

void net_session::close()
{
    impl& s = *self;
    bool first = false;
    {
        std::lock_guard lock(s.state_mutex);
        first = !s.closing;
        s.closing = true;
    }
    s.state_changed.notify_all();
    {
        std::lock_guard lock(s.out_mutex);
        if (s.owns_out_fd)
            ::shutdown(s.out_fd, SHUT_RDWR); // wakes the reader thread
    }
    if (first)
        asio::post(s.io, [&s] { s.shut_down(); });
    // Joined outside the lock, which the io thread may be waiting for to start (or not) the reader.
    // A thread closing its own session from the handler ends when the handler returns.
    const auto me = std::this_thread::get_id();
    std::thread reader, worker;
    {
        std::lock_guard lock(s.join_mutex);
        if (s.reader.joinable() && s.reader.get_id() != me)
            reader = std::move(s.reader);
        if (s.worker.joinable() && s.worker.get_id() != me)
            worker = std::move(s.worker);
    }
    if (reader.joinable())
        reader.join();
    if (worker.joinable())
        worker.join();
}

std::uint16_t net_session::port() const
{
    return self->listen_port;
}

std::string net_session::peer_name() const
{
    std::lock_guard lock(self->state_mutex);
    return self->peer_name;
}

std::string net_session::session_name() const
{
    std::lock_guard lock(self->state_mutex);
    return self->session_name;
}

} // namespace host
