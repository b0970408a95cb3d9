#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// How one request may go.
struct HttpOptions {
    /// Whole request, connection included; 0 waits for ever.
    double timeoutSeconds = 4;
    /// A reply body longer than this is refused.
    size_t maxBodyBytes = 1 << 20;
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

/// HTTP requests: through libcurl on the desktop, the browser's fetch in the
/// web build. Only http and https addresses are taken, redirects are not
/// followed, and a reply with a status of 400 or more is an error.
class HttpClient {
public:
    /// Blocking requests on the calling thread. The browser cannot wait on its
    /// main thread: there they fail at once (use GetAsync).

    static HttpResponse Get(const std::string& url, const HttpOptions& options = {});
    /// A POST of the fields as an application/x-www-form-urlencoded body.
    static HttpResponse PostForm(const std::string& url, const std::vector<std::pair<std::string, std::string>>& fields,
                                 const HttpOptions& options = {});
    /// A GET whose answer goes to `done`, once, on the main thread: before
    /// GetAsync returns on the desktop (the request blocks as Get does), from
    /// a later frame's DeliverAnswers in the browser.
    static void GetAsync(const std::string& url, const HttpOptions& options, std::function<void(HttpResponse)> done);
    /// Hands the answers that arrived since the last call to their callbacks.
    /// The frontend calls it once a frame, with the frame's input.
    static void DeliverAnswers();
    /// Percent-encodes everything but unreserved characters.
    static std::string Escape(const std::string& value);
};

}  // namespace engine
