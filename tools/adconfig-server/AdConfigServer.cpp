/*
 * Serves a configuration document over loopback HTTP, records what clients fetch and push, and can
 * misbehave in a chosen way. Requests are handled away from the caller's thread and read the
 * current fault each time, so most faults take effect without a restart; Refuse and Reset change
 * the listening socket itself. One mutex guards the document and both records. Stopping raises a
 * flag and wakes paused handlers before joining the serving thread.
 */
#include "tools/adconfig-server/AdConfigServer.h"

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tools {
namespace {

struct FaultEntry {
    AdConfigServer::Fault fault;
    const char* name;
};
// Searched in both directions, by name and by value. A fault without a row here cannot be parsed,
// and its name would read as "none".
constexpr FaultEntry kFaults[] = {
    {AdConfigServer::Fault::None, "none"},           {AdConfigServer::Fault::Refuse, "refuse"},
    {AdConfigServer::Fault::ServerError, "500"},     {AdConfigServer::Fault::Garbage, "garbage"},
    {AdConfigServer::Fault::Slow, "slow"},           {AdConfigServer::Fault::Drip, "drip"},
    {AdConfigServer::Fault::Oversized, "oversized"}, {AdConfigServer::Fault::CloseMidBody, "close-mid-body"},
    {AdConfigServer::Fault::Deep, "deep"},           {AdConfigServer::Fault::Reset, "reset"},
    {AdConfigServer::Fault::Silent, "silent"},       {AdConfigServer::Fault::Redirect, "redirect"},
    {AdConfigServer::Fault::Flat, "flat"},
};

}  // namespace

// The match is exact and case-sensitive: "500" gives ServerError, while "Slow" gives nullopt.
std::optional<AdConfigServer::Fault> AdConfigServer::ParseFault(std::string_view name) {
    for (auto& f : kFaults)
        if (name == f.name) return f.fault;
    return std::nullopt;
}

const char* AdConfigServer::FaultName(Fault fault) {
    for (auto& f : kFaults)
        if (fault == f.fault) return f.name;
    return "none";
}

AdConfigServer::AdConfigServer() = default;

// A std::thread destroyed while still joinable ends the program, so the server has to be stopped
// first.
AdConfigServer::~AdConfigServer() { Stop(); }

void AdConfigServer::SetDocument(std::string text) {
    std::lock_guard lock(mutex_);
    document_ = std::move(text);
}

// Returns a copy, so a reply can be sent without holding the lock while the document is replaced.
std::string AdConfigServer::Document() const {
    std::lock_guard lock(mutex_);
    return document_;
}

// On failure, fills error and leaves the served document as it was. The file is read before the
// lock is taken, and in binary mode its bytes are kept unchanged.
bool AdConfigServer::LoadDocument(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    SetDocument(text.str());
    return true;
}

std::vector<AdConfigServer::Fetch> AdConfigServer::Fetches() const {
    std::lock_guard lock(mutex_);
    return fetches_;
}

std::vector<std::string> AdConfigServer::Pushes() const {
    std::lock_guard lock(mutex_);
    return pushes_;
}

// Returns true once the full time has passed and false if the server is stopping. The flag is
// tested before waiting, so a call made during a stop returns at once.
bool AdConfigServer::Pause(double seconds) {
    std::unique_lock lock(mutex_);
    return !wake_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopping_.load(); });
}

// Returns the port in use, or -1 if it cannot listen. Port 0 lets the system pick one. stopping_
// has to be cleared after Stop, or each later Pause would end immediately.
int AdConfigServer::Start(int port) {
    Stop();
    stopping_ = false;
    if (!Listen(port)) return -1;
    return port_;
}

// Uses a plain socket because the reset depends on how the connection is closed. getsockname
// supplies the real port when 0 was asked for. Members are set only after each call has succeeded,
// so a failure leaves no thread or socket behind.
bool AdConfigServer::ListenResetting(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    socklen_t len = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 8) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(fd);
        return false;
    }
    port_ = ntohs(addr.sin_port);
    resetSocket_ = fd;
    resetStop_ = false;
    thread_ = std::thread([this] { ServeResetting(); });
    return true;
}

void AdConfigServer::ServeResetting() {
    while (!resetStop_) {
        pollfd p{resetSocket_, POLLIN, 0};
        // Waking every 50 ms lets the loop notice resetStop_ even when no client connects.
        if (::poll(&p, 1, 50) <= 0) continue;
        int c = ::accept4(resetSocket_, nullptr, nullptr, SOCK_CLOEXEC);
        if (c < 0) continue;
        ++requests_;
        std::string request;
        char buf[1024];
        // Reads up to the blank line that ends the headers, and gives up after 64 KiB, a second of
        // silence or a closed connection. The reply is sent in each case.
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
            pollfd q{c, POLLIN, 0};
            if (::poll(&q, 1, 1000) <= 0) break;
            ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            request.append(buf, static_cast<size_t>(n));
        }
        // The header promises the whole document but half follows: for 10 bytes it announces 10
        // and sends 5.
        const std::string doc = Document();
        std::string reply =
            "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(doc.size()) +
            "\r\n\r\n" + doc.substr(0, doc.size() / 2);
        (void)::send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
        // Give the half a moment to leave, then close abortively: a reset.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Lingering with a zero timeout makes close drop unsent data and send a reset instead of a
        // normal end, which is why the half needs its moment first.
        linger l{1, 0};
        setsockopt(c, SOL_SOCKET, SO_LINGER, &l, sizeof l);
        ::close(c);
    }
}

// Binds before storing the server or starting a thread, so a failed bind changes no member. Reset
// goes to the plain socket instead.
bool AdConfigServer::Listen(int port) {
    if (fault_ == Fault::Reset) return ListenResetting(port);
    auto server = std::make_unique<httplib::Server>();
    // One request per connection: stopping never waits on an idle keep-alive.
    server->set_keep_alive_max_count(1);

    server->Get("/api/fetch-app-data.php", [this](const httplib::Request& req, httplib::Response& res) {
        ++requests_;
        {
            // The lock ends with this block, because Document and Pause below take the same mutex.
            std::lock_guard lock(mutex_);
            fetches_.push_back({req.get_param_value("b_id"), req.get_param_value("platform")});
        }
        const std::string doc = Document();
        switch (fault_.load()) {
            case Fault::ServerError:
                res.status = 500;
                res.set_content("Internal Server Error", "text/plain");
                return;
            case Fault::Garbage:
                res.set_content("<html><body>this is not a configuration</body></html>", "application/json");
                return;
            case Fault::Slow:
                // A pause cut short by stopping sends no document.
                if (Pause(slowSeconds)) res.set_content(doc, "application/json");
                return;
            case Fault::Drip:
                // Sends one byte per pause, with offset counting those already sent: at 0.1 s a
                // byte, 200 bytes take 20 s. The provider runs after this handler has returned, so
                // it holds its own copy of the document. Returning false breaks off the reply.
                res.set_chunked_content_provider("application/json",
                                                 [this, doc](size_t offset, httplib::DataSink& sink) {
                                                     if (offset >= doc.size()) {
                                                         sink.done();
                                                         return true;
                                                     }
                                                     if (!Pause(dripSeconds)) return false;
                                                     return sink.write(doc.data() + offset, 1);
                                                 });
                return;
            case Fault::Oversized:
                res.set_chunked_content_provider("application/json", [this](size_t offset, httplib::DataSink& sink) {
                    static const std::string chunk(64 * 1024, 'x');
                    if (stopping_) return false;
                    // 2 MiB is reached after 32 chunks of 64 KiB. Being chunked, the reply
                    // announces no length beforehand.
                    if (offset >= 2u * 1024 * 1024) {
                        sink.done();
                        return true;
                    }
                    return sink.write(chunk.data(), chunk.size());
                });
                return;
            case Fault::Deep: {
                // Balanced brackets, so this is well-formed JSON: 100,000 levels in 200,000 bytes.
                constexpr size_t kDepth = 100000;
                res.set_content(std::string(kDepth, '[') + std::string(kDepth, ']'), "application/json");
                return;
            }
            // A million seconds is over eleven days, so in practice the wait lasts until Stop.
            case Fault::Silent: Pause(1e6); return;
            case Fault::Redirect:
                // Not followed by the game: a 3xx is an answer, not the document.
                res.status = 302;
                res.set_header("Location", "http://127.0.0.1:1/elsewhere");
                res.set_content(R"({"hide_ads": 1, "serving_affected_version": 0})", "application/json");
                return;
            case Fault::Flat: {
                std::string flat = "{\"scenes\":[{}";
                // Makes 340,000 empty objects side by side: 1,020,012 bytes of valid JSON, just
                // under 1 MiB, with little nesting.
                for (int i = 1; i < 340000; ++i) flat += ",{}";
                res.set_content(flat + "]}", "application/json");
                return;
            }
            case Fault::CloseMidBody:
                // Declares the full length, then fails on the second call, so the client sees the
                // connection end early.
                res.set_content_provider(doc.size(), "application/json",
                                         [doc](size_t offset, size_t, httplib::DataSink& sink) {
                                             if (offset > 0) return false;  // hang up after the first half
                                             return sink.write(doc.data(), doc.size() / 2);
                                         });
                return;
            default: res.set_content(doc, "application/json");
        }
    });

    // Faults are not consulted here: while the HTTP server is listening, pushes are answered
    // normally. A push without the field is counted but not recorded.
    server->Post("/api/push-app-data.php", [this](const httplib::Request& req, httplib::Response& res) {
        ++requests_;
        if (!req.has_param("data")) {
            res.status = 400;
            res.set_content(R"({"status":"error","message":"missing form field data"})", "application/json");
            return;
        }
        std::string data = req.get_param_value("data");
        {
            std::lock_guard lock(mutex_);
            pushes_.push_back(data);
            if (!pushLog.empty()) {
                std::ofstream out(pushLog, std::ios::app);
                // Dumped as a JSON string, line breaks inside the data are escaped, so each push
                // takes one line. The lock keeps simultaneous pushes from mixing.
                out << nlohmann::json(data).dump() << '\n';
            }
        }
        res.set_content(R"({"status":"ok"})", "application/json");
    });

    // Loopback only: the server is a test and development aid.
    int bound =
        port == 0 ? server->bind_to_any_port("127.0.0.1") : (server->bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound < 0) return false;
    port_ = bound;
    server_ = std::move(server);
    httplib::Server* s = server_.get();
    // The thread holds a bare pointer, so server_ must stay alive until the thread is joined.
    thread_ = std::thread([s] { s->listen_after_bind(); });
    // stop() does nothing before the loop runs, so Stop right after Start
    // would wait for ever; hand the server out only once it serves.
    for (int i = 0; i < 2000 && !s->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

// Signals both kinds of loop, joins, and only then frees the server and closes the socket, since
// the thread uses them until it ends. Does nothing harmful when nothing is running. port_ is kept
// so that SetFault can listen there again.
void AdConfigServer::Unlisten() {
    resetStop_ = true;
    if (server_) server_->stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
    if (resetSocket_ >= 0) ::close(resetSocket_);
    resetSocket_ = -1;
}

// Changing from None to Slow just stores the value for the next request. Entering or leaving
// Reset, or leaving Refuse, reopens the same port, so clients keep their address. Before a first
// Start, port_ is negative and the fault is merely remembered.
void AdConfigServer::SetFault(Fault fault) {
    Fault before = fault_.exchange(fault);
    if (before == fault || port_ < 0) return;
    if (fault == Fault::Refuse) {
        Unlisten();
    } else if (before == Fault::Refuse || before == Fault::Reset || fault == Fault::Reset) {
        Unlisten();
        Listen(port_);
    }
}

void AdConfigServer::Stop() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that a Pause between testing the flag and going to sleep cannot
        // miss the wake-up. Waking has to come before Unlisten, whose join waits for handlers
        // still paused.
        stopping_ = true;
    }
    wake_.notify_all();
    Unlisten();
}

}  // namespace tools
