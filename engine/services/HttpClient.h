#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

struct HttpResponse;

/// How one request may go.
struct HttpOptions {
    /// Whole request, connection included; 0 waits for ever.
    double timeoutSeconds = 4;
    /// A reply body longer than this is refused.
    size_t maxBodyBytes = 1 << 20;
    /// For HttpRequest: runs once the reply is in, before Done(), on the
    /// request's own thread (in the browser, when the answer arrives between
    /// frames), so reading a large reply keeps off the frame thread. It must
    /// touch nothing of the world.
    std::function<void(const HttpResponse&)> digest;
};

struct HttpResponse {
    enum class Outcome { Ok, ConnectionError, HttpError, TimedOut, TooLarge, BadAddress };
    Outcome outcome = Outcome::ConnectionError;
    long status = 0;
    std::string body;
    /// Why it failed, for the log; empty when it did not.
    std::string error;
    bool Ok() const { return outcome == Outcome::Ok; }
};

/// HTTP requests through libcurl, blocking on the calling thread (HttpClient)
/// or on a thread of their own (HttpRequest). Only http
/// and https addresses are taken, redirects are not followed, and a reply
/// with a status outside 2xx is an error: a redirect or a "not modified" is
/// an answer that is not the document asked for.
class HttpClient {
public:
    static HttpResponse Get(const std::string& url, const HttpOptions& options = {});
    /// A POST of the fields as an application/x-www-form-urlencoded body.
    static HttpResponse PostForm(const std::string& url, const std::vector<std::pair<std::string, std::string>>& fields,
                                 const HttpOptions& options = {});
    /// Percent-encodes everything but unreserved characters.
    static std::string Escape(const std::string& value);
};

/// One request running on a thread of its own, so a frame loop can poll it
/// instead of waiting for the network. Destroying it cancels the transfer at
/// once (no wait for the time-out).
class HttpRequest {
public:
    static std::unique_ptr<HttpRequest> Get(std::string url, HttpOptions options = {});
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;

    bool Done() const { return done_.load(std::memory_order_acquire); }
    /// The outcome; only once Done().
    const HttpResponse& Response() const { return response_; }

    /// Requests of the whole program not done yet. Runs on a fixed step pace
    /// their game clock to the wall clock while there are any, so a time-out
    /// falls at the same game time as it would in a window.
    static int InFlight() { return inFlight_.load(); }

private:
    friend struct HttpFetchAnswer;  // the web build's fetch (HttpFetch.cpp) finishes requests
    HttpRequest() = default;

    void* multi_ = nullptr;  // the curl multi handle the transfer runs in
    std::atomic<bool> cancel_{false};
    std::atomic<bool> done_{false};
    std::function<void(const HttpResponse&)> digest_;
    HttpResponse response_;
    std::thread thread_;
    static inline std::atomic<int> inFlight_{0};
};

}  // namespace engine
