/*
 * Runs the two-player network session over real loopback sockets, from ordinary play to peers that
 * send nonsense, fall silent or flood it. A session hands its events to a recorder on its worker
 * thread, while the test thread waits there for an event and then compares the recorded sequence.
 * The far end is another session, the peer program in its own process, or a raw socket fed with
 * hand-made frames. Recorders are declared before the sessions that call them, so they are
 * destroyed later. The macro has to come before the asio header, which it switches to use without
 * Boost.
 */
#define ASIO_STANDALONE
#include "host/net.h"

#include "net_lockstep.h"

#include <asio.hpp>
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// POSIX leaves this declaration to the program; it is passed on so that the peer inherits the
// test's environment.
extern char** environ;

namespace {

using namespace std::chrono_literals;
using asio::ip::tcp;
using host::net_event;
using host::net_result;
using host::net_session;
using net_test::app_id;
using net_test::make_message;
using net_test::message_bytes;
using bytes = std::vector<std::uint8_t>;

// Owns copies of the strings and bytes, so the test thread can read an event after the handler
// call it came from has returned.
struct event {
    net_event kind;
    std::uint32_t player;
    std::string name, reason;
    bytes data;
};

// Keeps every event a session hands over, for the test thread to wait on.
class recorder {
public:
    // Set it before the session starts: the worker reads it without taking the lock.
    std::function<void(const host::net_message&)> also; // runs first, on the worker thread
    // Atomic because the test thread flips it while the worker may be reading. The handler returns
    // it for every kind of event, not just for a connect request.
    std::atomic<bool> admit{true};                      // the answer to indicate_connect

    // The returned handler captures this object's address, so the recorder must stay where it is
    // and outlive the session.
    host::net_handler handler()
    {
        return [this](const host::net_message& m) {
            // Runs before the lock is taken, so it may sleep or call into the session without
            // blocking readers. It also means that once a test sees an event recorded, the extra
            // work for that event is finished.
            if (also)
                also(m);
            std::lock_guard lock(mutex_);
            events_.push_back({m.kind, m.player_id, std::string(m.player_name), std::string(m.reason),
                               bytes(m.data.begin(), m.data.end())});
            changed_.notify_all();
            return admit.load();
        };
    }

    // Counts all events of the kind since the recorder was made, including those that came before
    // the call, so nothing is missed by waiting late. A host records itself as a player first,
    // hence the waits for two create_player events to see a client join. Returns false when the
    // limit passes.
    bool wait_for(net_event kind, int count = 1, std::chrono::milliseconds limit = 10s)
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, limit, [&] { return std::ranges::count(events_, kind, &event::kind) >= count; });
    }

    // Hands out a copy, so callers can walk the list unlocked while the worker goes on appending.
    std::vector<event> events() const
    {
        std::lock_guard lock(mutex_);
        return events_;
    }

    std::vector<net_event> kinds() const
    {
        std::vector<net_event> out;
        for (const event& e : events())
            out.push_back(e.kind);
        return out;
    }

    // The kinds with runs of receive folded into one entry, to compare shapes of whole sessions.
    std::vector<net_event> shape() const
    {
        auto out = kinds();
        // Only neighbouring receive events count as equal. A create_player followed by 1000
        // receives becomes two entries, while two indicate_connect events in a row both stay.
        out.erase(std::unique(out.begin(), out.end(),
                              [](net_event a, net_event b) { return a == net_event::receive && b == a; }),
                  out.end());
        return out;
    }

    std::optional<event> find(net_event kind, int nth = 0) const
    {
        // nth counts from 0 and goes down only on events of the right kind, because the comparison
        // of kinds comes first. So nth = 1 with create_player finds the second player, whatever
        // lies between.
        for (const event& e : events())
            if (e.kind == kind && nth-- == 0)
                return e;
        return std::nullopt;
    }

private:
    // Mutable so that the const readers can lock it.
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<event> events_;
};

// The peer program in a process of its own, its standard output readable here.
class peer_process {
public:
    // Connects the child's standard output to a pipe and starts it with the given arguments. A
    // failed pipe throws; a failed start only shows through running().
    explicit peer_process(const std::vector<std::string>& args)
    {
        int fds[2];
        if (::pipe(fds) != 0)
            throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // In the child, descriptor 1 becomes the write end, after which both original pipe
        // descriptors are closed there as surplus.
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        std::vector<std::string> all{ZORTEKA_NET_PEER};
        all.insert(all.end(), args.begin(), args.end());
        // The pointers are collected only once the list of strings is complete, since adding a
        // string could move the others and leave pointers dangling.
        std::vector<char*> argv;
        for (std::string& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        const int failed = posix_spawn(&pid_, ZORTEKA_NET_PEER, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        // The parent's copy of the write end is closed by now. If it stayed open, reading would
        // never reach the end of the stream after the child exits.
        out_ = ::fdopen(fds[0], "r");
        // posix_spawn returns its error, and after a failure the stored process id means nothing,
        // so it is reset before anything can signal it.
        if (failed)
            pid_ = -1;
    }
    // Kills and reaps a child that is still held, so a test that leaves early through a failed
    // assertion leaves no process behind.
    ~peer_process()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_)
            std::fclose(out_);
    }
    // A copy would signal and reap the same process and close the same stream a second time.
    peer_process(const peer_process&) = delete;
    peer_process& operator=(const peer_process&) = delete;

    // True from a successful start until wait_exit() has reaped the child. A child that ended by
    // itself still counts as running until then.
    bool running() const { return pid_ > 0; }

    // Blocks until the child prints a line or its output ends; at the end the result is an empty
    // string, which no longer parses as a port line.
    std::string read_line()
    {
        char line[128];
        return std::fgets(line, sizeof line, out_) ? line : "";
    }

    // SIGKILL cannot be caught, so the peer gets no chance to close its session. The process id is
    // kept for the destructor to reap.
    void kill_now() { ::kill(pid_, SIGKILL); }

    // The exit code; -1 when still running after the limit.
    int wait_exit(std::chrono::milliseconds limit)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        // Polls at least once, even with a limit of zero. WNOHANG makes waitpid return 0 at once
        // while the child is still running.
        do {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                // The system may reuse a reaped id, so it is forgotten here and the destructor
                // will not signal a stranger.
                pid_ = -1;
                // Death by signal is reported the way shells do it: SIGKILL, number 9, gives 137,
                // which cannot be mistaken for the peer's own codes 0 to 3.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(5ms);
        } while (std::chrono::steady_clock::now() < end);
        return -1;
    }

private:
    pid_t pid_ = -1;
    std::FILE* out_ = nullptr;
};

// Frames written by hand, the way the session puts them on the wire.
bytes frame(std::uint8_t kind, const bytes& payload)
{
    // The header is one byte of kind and the payload length as 16 bits, low byte first. A payload
    // of 242 bytes with kind 4 starts 04 f2 00.
    bytes out{kind, static_cast<std::uint8_t>(payload.size() & 0xff), static_cast<std::uint8_t>(payload.size() >> 8)};
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

bytes text(std::string_view s)
{
    return {s.begin(), s.end()};
}

bytes operator+(bytes a, const bytes& b)
{
    // The left operand was taken by value and serves as the result, so chains such as header +
    // name + title need no extra buffer.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The message with sequence number 0, cut or padded with zeros to the size asked for. At 242 bytes
// it is a valid message; 241 and 243 miss by one.
bytes game_message(std::size_t size)
{
    const auto m = make_message(0);
    bytes out(m.begin(), m.end());
    out.resize(size);
    return out;
}

bytes hello_frame(std::string_view name, const host::net_app_id& app = app_id)
{
    // Kind 1 carries a four-character tag, the 16 bytes of the application id and the name. The
    // name has no length of its own and runs to the end of the frame: "Raw" makes a payload of 4 +
    // 16 + 3 = 23 bytes.
    return frame(1, text("ZKN1") + bytes(app.begin(), app.end()) + text(name));
}

bytes welcome_frame(std::string_view host_name, std::string_view session)
{
    // Kind 2 carries two names, so the first needs a length: 16 bits, low byte first. The high
    // byte is fixed at 0, which limits host names here to 255 bytes. "Host-1" and "Session" give 2
    // + 6 + 7 = 15 bytes of payload.
    return frame(2, bytes{static_cast<std::uint8_t>(host_name.size()), 0} + text(host_name) + text(session));
}

// A plain blocking socket to play a peer that misbehaves.
class raw_link {
public:
    raw_link() = default;
    // An accepted socket still belongs to the listener's io_context, not to the one in this
    // object, so the raw_listener must outlive the link.
    explicit raw_link(tcp::socket accepted) : socket_(std::move(accepted)) {}

    void connect(std::uint16_t port)
    {
        socket_.connect({asio::ip::make_address("127.0.0.1"), port});
        socket_.set_option(tcp::no_delay(true));
    }

    // Writes the whole buffer or throws.
    void write(const bytes& b) { asio::write(socket_, asio::buffer(b)); }

    // The next frame as header and payload; nullopt at the end of the stream.
    std::optional<bytes> read_frame()
    {
        // The read returns with fewer than three bytes only on an error, so a stream that ends
        // between frames and one that breaks off inside a header both give nullopt.
        bytes header(3);
        std::error_code ec;
        asio::read(socket_, asio::buffer(header), ec);
        if (ec)
            return std::nullopt;
        bytes payload(header[1] | header[2] << 8);
        asio::read(socket_, asio::buffer(payload), ec);
        if (ec)
            return std::nullopt;
        // The header stays in front so that the result compares directly with what frame() builds.
        return header + payload;
    }

    // True when the other side hangs up (within the read, not by a time-out).
    bool reaches_end()
    {
        // Reads and discards whatever still arrives until the connection ends. There is no time
        // limit, so it blocks as long as the other side stays connected. A reset counts as a
        // hang-up too, since TCP may send one when a socket is closed with unread data.
        std::uint8_t b[256];
        std::error_code ec;
        while (!ec)
            socket_.read_some(asio::buffer(b), ec);
        return ec == asio::error::eof || ec == asio::error::connection_reset;
    }

private:
    // Declared before the socket, which is built on it and has to be destroyed before it.
    asio::io_context io_;
    tcp::socket socket_{io_};
};

class raw_listener {
public:
    std::uint16_t port() const { return acceptor_.local_endpoint().port(); }
    tcp::socket accept() { return acceptor_.accept(); }

private:
    asio::io_context io_;
    // Port 0 lets the system pick a free port. The acceptor listens from construction on, so a
    // client can connect before accept() is called.
    tcp::acceptor acceptor_{io_, {asio::ip::make_address("127.0.0.1"), 0}};
};

std::uint16_t port_nobody_listens_on()
{
    // The temporary listener obtains a free port and closes it again on return, so connecting
    // there finds no listener.
    return raw_listener().port();
}

net_result connect_to(net_session& client, std::uint16_t port, std::string_view name)
{
    // Ten seconds is ample on loopback; the tests about time-outs pass their own limit instead.
    return client.connect("127.0.0.1", port, name, 10000);
}

// A host of the test's own, listening on a free port.
struct hosted {
    explicit hosted(std::string_view session = "Session", std::string_view name = "Host-1")
    {
        // The outcome is stored for the test to assert on, since a fatal gtest assertion cannot be
        // used in a constructor.
        result = session_.host_session(0, session, name);
    }
    // Must stay ahead of session_, whose initialiser takes its handler from here.
    recorder events;
    net_session session_{app_id, message_bytes, events.handler()};
    net_result result;
    std::uint16_t port() const { return session_.port(); }
};

// Starts the exchange once the client has joined and answers every message, on `*self`.
std::function<void(const host::net_message&)> drive_lockstep(net_test::lockstep& exchange, net_session*& self)
{
    // The session needs its handler before it exists, so the pointer is captured by reference and
    // read only when an event arrives. The caller has to fill it in before hosting or connecting.
    return [&exchange, &self](const host::net_message& m) {
        if (m.kind == net_event::create_player && m.player_id == net_session::client_player_id)
            exchange.start(*self);
        if (m.kind == net_event::receive)
            exchange.on_receive(*self, m.data);
    };
}

TEST(net_session, two_processes_exchange_a_thousand_messages_in_lockstep_order)
{
    constexpr int count = 1000;
    const std::string title = "\x96\xbc\x96\xb3\x82\xb5\x8e\x49"; // CP932 bytes travel untouched
    net_test::lockstep exchange(count);
    recorder events;
    net_session* self = nullptr;
    events.also = drive_lockstep(exchange, self);
    net_session session(app_id, message_bytes, events.handler());
    self = &session;
    ASSERT_EQ(session.host_session(0, title, "Host-1"), net_result::ok);

    // The peer checks the last two arguments against what it received and exits with 3 on a
    // difference, so its exit code 0 also proves that both names arrived unchanged.
    peer_process client({"client", std::to_string(session.port()), std::to_string(count), "Client-2", "Host-1", title});
    ASSERT_TRUE(client.running());
    // An event is recorded after the exchange has dealt with it, so at this point the last message
    // has been checked and all of the host's own are sent.
    ASSERT_TRUE(events.wait_for(net_event::receive, count, 60s)) << exchange.received() << " messages arrived";
    // The client program waits for its session to be terminated before it exits, so this has to
    // come before wait_exit().
    session.close();
    EXPECT_EQ(client.wait_exit(10s), 0);

    EXPECT_FALSE(exchange.broken()) << exchange.fault_text();
    EXPECT_TRUE(exchange.done());
    // No terminate_session at the end: closing its own session gives the host no such event.
    const std::vector<net_event> shape{net_event::create_player, net_event::indicate_connect, net_event::create_player,
                                       net_event::receive};
    EXPECT_EQ(events.shape(), shape);
    const auto own = events.find(net_event::create_player, 0), joined = events.find(net_event::create_player, 1);
    EXPECT_EQ(own->player, net_session::host_player_id);
    EXPECT_EQ(own->name, "Host-1");
    EXPECT_EQ(joined->player, net_session::client_player_id);
    EXPECT_EQ(joined->name, "Client-2");
    EXPECT_EQ(events.find(net_event::indicate_connect)->name, "Client-2");
    EXPECT_EQ(session.peer_name(), "Client-2");
}

// Runs the endless exchange with the peer program, kills it and times how long the news takes.
void kill_peer_mid_exchange(bool peer_hosts)
{
    // A count of 0 never completes, so messages are still going back and forth when the kill
    // comes.
    net_test::lockstep exchange(0);
    recorder events;
    net_session* self = nullptr;
    events.also = drive_lockstep(exchange, self);
    net_session session(app_id, message_bytes, events.handler());
    self = &session;

    // Optional because the starting order depends on the role: a hosting peer must run first to
    // tell its port, a client peer needs the port of the session here.
    std::optional<peer_process> peer;
    if (peer_hosts) {
        peer.emplace(std::vector<std::string>{"host", "0", "Host-1", "Session"});
        unsigned port = 0;
        ASSERT_EQ(std::sscanf(peer->read_line().c_str(), "port %u", &port), 1);
        ASSERT_EQ(connect_to(session, static_cast<std::uint16_t>(port), "Client-2"), net_result::ok);
        // A joining session gets no create_player event to set off the exchange, so the first
        // message is sent by hand. A message from the host that comes sooner waits inside
        // on_receive().
        exchange.start(session);
    } else {
        ASSERT_EQ(session.host_session(0, "Session", "Host-1"), net_result::ok);
        peer.emplace(std::vector<std::string>{"client", std::to_string(session.port()), "0", "Client-2", "Host-1",
                                              "Session"});
    }
    // Two hundred messages show that the exchange is well under way before the kill.
    ASSERT_TRUE(events.wait_for(net_event::receive, 200, 30s));
    peer->kill_now();
    EXPECT_TRUE(events.wait_for(net_event::terminate_session, 1, 2s));
    EXPECT_FALSE(exchange.broken()) << exchange.fault_text();
    const auto kinds = events.kinds();
    ASSERT_GE(kinds.size(), 2u);
    EXPECT_EQ(kinds.back(), net_event::terminate_session);
    // Only the host has a player to lose, so only there does destroy_player come just before the
    // end.
    if (!peer_hosts) {
        EXPECT_EQ(kinds[kinds.size() - 2], net_event::destroy_player);
    }
    EXPECT_FALSE(events.find(net_event::terminate_session)->reason.empty());
}

TEST(net_session, a_killed_client_ends_the_host_session_within_two_seconds)
{
    kill_peer_mid_exchange(false);
}

TEST(net_session, a_killed_host_ends_the_client_session_within_two_seconds)
{
    kill_peer_mid_exchange(true);
}

TEST(net_session, a_connection_before_the_host_is_ready_is_rejected)
{
    hosted host;
    ASSERT_EQ(host.result, net_result::ok);
    // The host now answers connect requests with false, as a game does that is not ready to play.
    host.events.admit = false;
    {
        recorder early;
        net_session client(app_id, message_bytes, early.handler());
        EXPECT_EQ(connect_to(client, host.port(), "Early"), net_result::rejected);
        // The refused side learns of it only through the result of connect; its handler is not
        // called.
        EXPECT_TRUE(early.events().empty());
    }
    host.events.admit = true;
    recorder later;
    net_session client(app_id, message_bytes, later.handler());
    ASSERT_EQ(connect_to(client, host.port(), "Later"), net_result::ok);
    EXPECT_EQ(later.kinds(), std::vector{net_event::connect_complete});
    EXPECT_EQ(client.peer_name(), "Host-1");
    EXPECT_EQ(client.session_name(), "Session");

    // The client's connect can return before the host's worker has recorded the new player, so
    // wait before comparing.
    ASSERT_TRUE(host.events.wait_for(net_event::create_player, 2));
    // The refused attempt leaves an indicate_connect with no create_player after it.
    const std::vector<net_event> shape{net_event::create_player, net_event::indicate_connect,
                                       net_event::indicate_connect, net_event::create_player};
    EXPECT_EQ(host.events.kinds(), shape);
    EXPECT_EQ(host.events.find(net_event::indicate_connect, 0)->name, "Early");
    EXPECT_EQ(host.events.find(net_event::indicate_connect, 1)->name, "Later");
    EXPECT_EQ(host.events.find(net_event::create_player, 1)->name, "Later");
}

TEST(net_session, a_third_player_is_refused_and_the_match_goes_on)
{
    hosted host;
    ASSERT_EQ(host.result, net_result::ok);
    recorder first_events;
    net_session first(app_id, message_bytes, first_events.handler());
    ASSERT_EQ(connect_to(first, host.port(), "First"), net_result::ok);

    recorder third_events;
    net_session third(app_id, message_bytes, third_events.handler());
    EXPECT_EQ(connect_to(third, host.port(), "Third"), net_result::session_full);
    EXPECT_TRUE(third_events.events().empty());

    const auto request = make_message(7), reply = make_message(8);
    ASSERT_EQ(first.send(request), net_result::ok);
    ASSERT_TRUE(host.events.wait_for(net_event::receive));
    ASSERT_EQ(host.session_.send(reply), net_result::ok);
    ASSERT_TRUE(first_events.wait_for(net_event::receive));
    EXPECT_EQ(host.events.find(net_event::receive)->data, bytes(request.begin(), request.end()));
    EXPECT_EQ(first_events.find(net_event::receive)->data, bytes(reply.begin(), reply.end()));
    // The third player was turned away without the handler being asked, so only the first request
    // was recorded.
    EXPECT_EQ(std::ranges::count(host.events.kinds(), net_event::indicate_connect), 1);
}

TEST(net_session, a_foreign_application_is_refused_without_asking_the_host)
{
    hosted host;
    ASSERT_EQ(host.result, net_result::ok);
    host::net_app_id other = app_id;
    // A single bit in the last byte differs, so the refusal shows that the id is compared to its
    // end.
    other[15] ^= 1;
    recorder foreign_events;
    net_session foreign(other, message_bytes, foreign_events.handler());
    EXPECT_EQ(connect_to(foreign, host.port(), "Foreign"), net_result::foreign_application);

    recorder own_events;
    net_session own(app_id, message_bytes, own_events.handler());
    EXPECT_EQ(connect_to(own, host.port(), "Own"), net_result::ok);
    ASSERT_TRUE(host.events.wait_for(net_event::create_player, 2));
    // The first request on record is the second client's, so the foreign one never reached the
    // handler.
    EXPECT_EQ(host.events.find(net_event::indicate_connect)->name, "Own");
}

// One way to break the protocol after a proper join, with the events and the reason the host
// should report for it.
struct bad_frames {
    const char* name;
    bytes sent;
    int good_messages; // whole messages before the fault
    const char* reason; // part of the terminate-session reason
};

TEST(net_session, a_peer_sending_a_bad_frame_ends_the_session_cleanly)
{
    // Kind 4 is a game message. The case with length 65535 sends only a header, so the refusal
    // cannot wait for the payload. In the HTTP text the first byte is read as the kind, and G is
    // 71.
    const bad_frames cases[] = {
        {"a message one byte short", frame(4, game_message(241)), 0, "241 bytes where 242"},
        {"a message one byte long", frame(4, game_message(243)), 0, "243 bytes where 242"},
        {"a length far beyond any message", {4, 0xff, 0xff}, 0, "65535 bytes"},
        {"an unknown kind", frame(0x7f, game_message(242)), 0, "kind 127"},
        {"a second hello", hello_frame("Again"), 0, "kind 1"},
        {"garbage", text("GET / HTTP/1.1\r\nHost: zorteka\r\n\r\n"), 0, "kind 71"},
        {"a good message, then a short one", frame(4, game_message(242)) + frame(4, game_message(10)), 1, "10 bytes"},
    };
    for (const bad_frames& c : cases) {
        SCOPED_TRACE(c.name);
        hosted host;
        ASSERT_EQ(host.result, net_result::ok);
        raw_link raw;
        raw.connect(host.port());
        raw.write(hello_frame("Raw"));
        const auto welcome = raw.read_frame();
        ASSERT_TRUE(welcome);
        EXPECT_EQ(*welcome, welcome_frame("Host-1", "Session"));

        raw.write(c.sent);
        ASSERT_TRUE(host.events.wait_for(net_event::terminate_session));
        std::vector<net_event> shape{net_event::create_player, net_event::indicate_connect, net_event::create_player};
        // Adds one receive for each message that was whole: a good message ahead of the bad frame
        // must still be delivered.
        shape.insert(shape.end(), c.good_messages, net_event::receive);
        shape.insert(shape.end(), {net_event::destroy_player, net_event::terminate_session});
        EXPECT_EQ(host.events.kinds(), shape);
        EXPECT_NE(host.events.find(net_event::terminate_session)->reason.find(c.reason), std::string::npos)
            << host.events.find(net_event::terminate_session)->reason;
        // The host hangs up on the offender and does not wait for it to leave.
        EXPECT_TRUE(raw.reaches_end());
        // A session ended by its peer answers not_connected; closed is kept for one that was
        // closed on this side.
        EXPECT_EQ(host.session_.send(make_message(0)), net_result::not_connected);
    }
}

struct bad_host {
    const char* name;
    bytes answer;
    net_result result;
    const char* reason; // the terminate-session reason once joined, or nullptr
};

TEST(net_session, a_host_answering_badly_fails_the_connect_or_ends_the_session)
{
    const bytes welcome = welcome_frame("Fake", "Session");
    // The second case claims a host name of 16 bytes and supplies one. An empty answer stands for
    // a hang-up, brought about by destroying the raw link. The last two join properly first, so
    // their fault ends a running session instead of failing the connect.
    const bad_host cases[] = {
        {"garbage instead of a welcome", text("HTTP/1.1 400 Bad Request\r\n\r\n"), net_result::protocol_error, nullptr},
        {"a welcome whose host name runs past its end", frame(2, {0x10, 0x00, 'a'}), net_result::protocol_error, nullptr},
        {"a refusal for no known reason", frame(3, {9}), net_result::protocol_error, nullptr},
        {"a hang-up instead of a welcome", {}, net_result::protocol_error, nullptr},
        {"a welcome, then a short message", welcome + frame(4, game_message(241)), net_result::ok, "241 bytes"},
        {"a welcome, then an unknown kind", welcome + frame(9, game_message(242)), net_result::ok, "kind 9"},
    };
    for (const bad_host& c : cases) {
        SCOPED_TRACE(c.name);
        raw_listener fake;
        recorder events;
        net_session client(app_id, message_bytes, events.handler());
        // Connecting blocks until the host has answered, so it runs on another thread while this
        // one plays the host.
        auto joining = std::async(std::launch::async, [&] { return connect_to(client, fake.port(), "Client-2"); });
        {
            raw_link raw(fake.accept());
            EXPECT_EQ(raw.read_frame(), hello_frame("Client-2"));
            if (!c.answer.empty()) {
                raw.write(c.answer);
                // In the cases with a good welcome the link simply closes at the end of this
                // block; the reason checked below must still name the bad frame, not the hang-up
                // after it.
                if (c.result == net_result::protocol_error) {
                    EXPECT_TRUE(raw.reaches_end()); // the client hangs up on a bad answer
                }
            }
        }
        EXPECT_EQ(joining.get(), c.result);
        if (c.reason) {
            ASSERT_TRUE(events.wait_for(net_event::terminate_session));
            EXPECT_EQ(events.shape(), (std::vector{net_event::connect_complete, net_event::terminate_session}));
            EXPECT_NE(events.find(net_event::terminate_session)->reason.find(c.reason), std::string::npos);
        } else {
            EXPECT_TRUE(events.events().empty());
        }
    }
}

// One combination of what the connect is waiting for and what ends the wait.
struct pending_connect {
    const char* name;
    bool listening; // a host that accepts the connection and then says nothing
    bool closing;   // close() while the connect waits, else let the time-out pass
    net_result result;
};

TEST(net_session, a_pending_connect_ends_on_close_or_time_out)
{
    const pending_connect cases[] = {
        {"a silent host, closed meanwhile", true, true, net_result::closed},
        {"a silent host, timed out", true, false, net_result::timed_out},
        {"nobody listening, closed meanwhile", false, true, net_result::closed},
        {"nobody listening, timed out", false, false, net_result::timed_out},
    };
    for (const pending_connect& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<raw_listener> silent;
        // When nobody listens, the connect must keep trying until its limit or a close, so a
        // refused attempt does not show up as a result of its own.
        const std::uint16_t port = c.listening ? silent.emplace().port() : port_nobody_listens_on();
        recorder events;
        net_session client(app_id, message_bytes, events.handler());
        // The future comes after the client, so leaving the test early waits for the connecting
        // thread before the client is destroyed. The limit of 60 seconds in the closing cases lies
        // far beyond the 10 allowed below, so only close() can end those in time.
        auto joining = std::async(std::launch::async, [&] {
            return client.connect("127.0.0.1", port, "Client-2", c.closing ? 60000 : 300);
        });
        // Kept until the end of the pass, so that the connection stays up and a hang-up cannot be
        // what ends the wait.
        std::optional<raw_link> accepted;
        if (c.closing) {
            if (c.listening) { // the hello has come: the connect waits for the welcome
                accepted.emplace(silent->accept());
                EXPECT_TRUE(accepted->read_frame());
            } else {
                std::this_thread::sleep_for(300ms); // a few attempts at the empty port
            }
            client.close();
        }
        ASSERT_EQ(joining.wait_for(10s), std::future_status::ready);
        EXPECT_EQ(joining.get(), c.result);
        EXPECT_TRUE(events.events().empty());
    }
}

TEST(net_session, misuse_is_answered_not_obeyed)
{
    recorder events;
    net_session session(app_id, message_bytes, events.handler());
    EXPECT_EQ(session.send(make_message(0)), net_result::not_connected);
    ASSERT_EQ(session.host_session(0, "Session", "Host-1"), net_result::ok);
    EXPECT_EQ(session.host_session(0, "Session", "Host-1"), net_result::invalid_argument);
    EXPECT_EQ(connect_to(session, session.port(), "Self"), net_result::invalid_argument);
    const std::array<std::uint8_t, 10> short_message{};
    // There is no peer yet either, but the wrong size is reported first.
    EXPECT_EQ(session.send(short_message), net_result::invalid_argument);

    recorder other_events;
    net_session other(app_id, message_bytes, other_events.handler());
    // The port is still held by the first session.
    EXPECT_EQ(other.host_session(session.port(), "Session", "Host-2"), net_result::bind_failed);

    session.close();
    // Closing a second time must do no harm.
    session.close();
    EXPECT_EQ(session.send(make_message(0)), net_result::closed);
    // A session closed before its first use cannot be brought to life by a later connect.
    net_session closed_early(app_id, message_bytes, events.handler());
    closed_early.close();
    EXPECT_EQ(connect_to(closed_early, session.port(), "Late"), net_result::closed);
}

TEST(net_session, the_handler_may_close_its_own_session)
{
    recorder host_events;
    net_session* self = nullptr;
    // The handler runs on the session's worker thread, so a close() that waited for that thread to
    // finish would wait for itself.
    host_events.also = [&](const host::net_message& m) {
        if (m.kind == net_event::receive)
            self->close();
    };
    net_session session(app_id, message_bytes, host_events.handler());
    self = &session;
    ASSERT_EQ(session.host_session(0, "Session", "Host-1"), net_result::ok);

    recorder client_events;
    net_session client(app_id, message_bytes, client_events.handler());
    ASSERT_EQ(connect_to(client, session.port(), "Client-2"), net_result::ok);
    ASSERT_EQ(client.send(make_message(0)), net_result::ok);
    // The host may already have closed on the first message by now, so the second may find no peer.
    const net_result second = client.send(make_message(1));
    EXPECT_TRUE(second == net_result::ok || second == net_result::not_connected);
    ASSERT_TRUE(client_events.wait_for(net_event::terminate_session));
    session.close();
    // Nothing after the message that closed it, not even the second message.
    EXPECT_EQ(host_events.kinds().back(), net_event::receive);
    // The second message may already have reached the host when the first closed the session, and
    // still must not be delivered.
    EXPECT_EQ(std::ranges::count(host_events.kinds(), net_event::receive), 1);
}

// ---- Vanished, silent and flooding peers ----

constexpr host::net_options short_idle{300, 16};

// Which side keeps silent; the real session takes the other role.
struct silent_peer {
    const char* name;
    bool peer_hosts; // the silent side is a fake host, else a fake client
};

// The raw side joins properly and then sends nothing, not even keep-alive frames, while its
// connection stays up: the session ends as if it had closed, with a reason that says so.
TEST(net_session, a_silent_peer_ends_the_session_within_the_idle_limit)
{
    for (const silent_peer& c : {silent_peer{"a silent client", false}, silent_peer{"a silent host", true}}) {
        SCOPED_TRACE(c.name);
        recorder events;
        // The idle limit is 300 ms here, so that the test need not wait long.
        net_session session(app_id, message_bytes, events.handler(), short_idle);
        std::optional<raw_listener> fake;
        std::optional<raw_link> raw_peer;
        if (c.peer_hosts) {
            fake.emplace();
            auto joining = std::async(std::launch::async, [&] { return connect_to(session, fake->port(), "Client-2"); });
            raw_peer.emplace(fake->accept());
            ASSERT_EQ(raw_peer->read_frame(), hello_frame("Client-2"));
            raw_peer->write(welcome_frame("Fake", "Session"));
            ASSERT_EQ(joining.get(), net_result::ok);
        } else {
            ASSERT_EQ(session.host_session(0, "Session", "Host-1"), net_result::ok);
            raw_peer.emplace();
            raw_peer->connect(session.port());
            raw_peer->write(hello_frame("Raw"));
            ASSERT_TRUE(raw_peer->read_frame());
        }
        raw_link& raw = *raw_peer;
        if (!c.peer_hosts) {
            // The welcome can reach the raw client before the host's handler has seen the player,
            // and the send below needs the join to be complete.
            ASSERT_TRUE(events.wait_for(net_event::create_player, 2));
        }
        // The game's first message goes out and is never answered.
        ASSERT_EQ(session.send(make_message(0)), net_result::ok);
        // The limit is generous for slow machines; the reason below shows that it was the idle
        // limit that ended the session.
        ASSERT_TRUE(events.wait_for(net_event::terminate_session, 1, 20s));
        EXPECT_NE(events.find(net_event::terminate_session)->reason.find("sent nothing for 300 ms"), std::string::npos)
            << events.find(net_event::terminate_session)->reason;
        EXPECT_EQ(events.kinds().back(), net_event::terminate_session);
        EXPECT_TRUE(raw.reaches_end()); // after the message and keep-alive frames, the hang-up
        EXPECT_EQ(session.send(make_message(1)), net_result::not_connected);
    }
}

// A peer whose game is busy for many idle limits (loading, say) still sends keep-alive frames, so
// its session lives on and the exchange goes on afterwards.
TEST(net_session, a_busy_peer_is_not_taken_for_a_silent_one)
{
    recorder host_events, client_events;
    net_session* host_self = nullptr;
    host_events.also = [&](const host::net_message& m) {
        if (m.kind == net_event::receive) {
            // This holds up the thread that delivers events, so the keep-alive frames must not
            // depend on the handler returning.
            std::this_thread::sleep_for(1500ms); // five idle limits before the answer
            host_self->send(make_message(1));
        }
    };
    net_session host_session(app_id, message_bytes, host_events.handler(), short_idle);
    host_self = &host_session;
    ASSERT_EQ(host_session.host_session(0, "Session", "Host-1"), net_result::ok);
    net_session client(app_id, message_bytes, client_events.handler(), short_idle);
    ASSERT_EQ(connect_to(client, host_session.port(), "Client-2"), net_result::ok);
    // Covers the other quiet case: both handlers are free, but no game message passes for five
    // idle limits.
    std::this_thread::sleep_for(1500ms); // neither side has anything to say yet
    ASSERT_EQ(client.send(make_message(0)), net_result::ok);
    ASSERT_TRUE(client_events.wait_for(net_event::receive, 1, 20s));
    const auto reply = make_message(1);
    EXPECT_EQ(client_events.find(net_event::receive)->data, bytes(reply.begin(), reply.end()));
    // No terminate_session on the client, and the next line checks the same for the host.
    EXPECT_EQ(client_events.kinds(), (std::vector{net_event::connect_complete, net_event::receive}));
    EXPECT_EQ(std::ranges::count(host_events.kinds(), net_event::terminate_session), 0);
}

// Connections that never say hello: beyond the limit the oldest go at once, so a flood holds only
// a few descriptors, and a real client still gets in.
TEST(net_session, a_flood_of_idle_connections_is_capped)
{
    constexpr int flood = 40, limit = 4;
    recorder events;
    // The second option caps the connections that have not yet said hello. The idle limit of 5
    // seconds is long, so that the early drops come from the cap and not from the time passing.
    net_session host_session(app_id, message_bytes, events.handler(), host::net_options{5000, limit});
    ASSERT_EQ(host_session.host_session(0, "Session", "Host-1"), net_result::ok);
    // A raw_link holds an io_context, which cannot be moved, so the vector keeps pointers.
    std::vector<std::unique_ptr<raw_link>> idle;
    for (int i = 0; i < flood; ++i) {
        idle.push_back(std::make_unique<raw_link>());
        idle.back()->connect(host_session.port());
    }
    // The first ones were dropped long before the hello deadline of the last ones...
    for (int i = 0; i < flood - limit; ++i) EXPECT_TRUE(idle[i]->reaches_end()) << i;
    // ...which still wait for their hello: one of them says it and joins.
    idle.back()->write(hello_frame("Late"));
    // Of 40 connections the first 36 are gone and 4 remain; the newest of these can still join as
    // any client would.
    const auto welcome = idle.back()->read_frame();
    ASSERT_TRUE(welcome);
    EXPECT_EQ(*welcome, welcome_frame("Host-1", "Session"));
    ASSERT_TRUE(events.wait_for(net_event::create_player, 2));
    EXPECT_EQ(events.find(net_event::create_player, 1)->name, "Late");
}

} // namespace
