#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace engine {
struct HttpResponse;
}

namespace VantorelStudio {

/// The ad configuration server's client. The base address is the running
/// world's "adConfigServer" setting; an empty one makes no request.
class ServerCommunicator {
public:
    static constexpr double SERVER_REQUEST_TIME_OUT = 4.0;
    /// Larger replies are refused: a configuration document is a few kilobytes.
    static constexpr size_t MAX_REPLY_BYTES = 1 << 20;

    /// Fetches the configuration document and hands it to `done`; "" when
    /// there is none (no server, a failed request, a time-out, an empty or
    /// oversized reply). On the desktop the request blocks and `done` runs
    /// before this returns; in the browser it runs from a later frame.
    static void FetchNetworkIdsJson(const std::string& bundleId, const std::string& platform,
                                    std::function<void(const std::string&)> done);
    /// Pushes the app data document and returns the server's reply, waiting
    /// at most the same time as the fetch. Throws std::runtime_error when the
    /// request fails.
    static std::string SyncAppWithServer(const std::string& appDataJson);

    /// The text for the log: secret values ("app_signature", "sdk_key" and
    /// their app-data names) masked; a reply that is not JSON is described,
    /// not copied.
    static std::string Redacted(const std::string& text);

private:
    /// The document in a fetch's reply, "" (with the log line saying why) when there is none.
    static std::string DocumentIn(const engine::HttpResponse& r);
};

}  // namespace VantorelStudio
