#pragma once

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace tools {

/// A local ad configuration server on 127.0.0.1: it serves a configuration
/// document at /api/fetch-app-data.php, records what is pushed to
/// /api/push-app-data.php, and can misbehave in the ways a real server does.
class AdConfigServer {
public:
    enum class Fault {
        None,          // serve the document
        Refuse,        // nothing listens on the port
        ServerError,   // 500
        Garbage,       // 200 with a body that is not JSON
        Slow,          // answer only after slowSeconds
        Drip,          // one byte of the document every dripSeconds
        Oversized,     // a 2 MiB body, streamed in chunks
        CloseMidBody,  // announce the document's length, send half, hang up
        Deep,          // 200 with an array nested 100,000 deep
        Reset,         // announce the document's length, send half, reset the connection
        Silent,        // take the request and never answer (until the server stops)
        Redirect,      // 302 to elsewhere, its body a document that stops the ads
        Flat,          // 200 with 340,000 empty placements, just under the 1 MiB limit
    };
    static std::optional<Fault> ParseFault(std::string_view name);
    static const char* FaultName(Fault fault);

    struct Fetch {
        std::string bundleId;
        std::string platform;
    };

    AdConfigServer();
    ~AdConfigServer();
    AdConfigServer(const AdConfigServer&) = delete;

    void SetDocument(std::string text);
    bool LoadDocument(const std::filesystem::path& file, std::string& error);
    /// Refuse closes the listening port (keeping its number); leaving it reopens it.
    void SetFault(Fault fault);
    Fault CurrentFault() const { return fault_.load(); }

    /// Listens on 127.0.0.1:`port` (0 picks a free port) on a thread of its
    /// own. Returns the port, or -1 when it cannot bind.
    int Start(int port = 0);
    /// Stops listening and ends any slow or dripping answer at once.
    void Stop();
    int Port() const { return port_; }
    std::string BaseAddress() const { return "http://127.0.0.1:" + std::to_string(port_); }

    size_t RequestCount() const { return requests_.load(); }
    std::vector<Fetch> Fetches() const;
    std::vector<std::string> Pushes() const;
    /// Pushes are also appended here, one JSON string per line (empty: memory only).
    std::filesystem::path pushLog;

    double slowSeconds = 6;
    double dripSeconds = 0.25;

private:
    bool Listen(int port);
    /// The reset fault is served by hand: an HTTP library closes its
    /// connections in order, and only an abortive close sends a reset.
    bool ListenResetting(int port);
    void ServeResetting();
    void Unlisten();
    /// Sleeps up to `seconds`; false when the server is stopping.
    bool Pause(double seconds);
    std::string Document() const;

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int resetSocket_ = -1;
    std::atomic<bool> resetStop_{false};
    std::atomic<Fault> fault_{Fault::None};
    std::atomic<size_t> requests_{0};
    std::atomic<bool> stopping_{false};
    int port_ = -1;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::string document_;
    std::vector<Fetch> fetches_;
    std::vector<std::string> pushes_;
};

}  // namespace tools
