#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace engine {
class HttpRequest;
struct HttpResponse;
}  // namespace engine

namespace VantorelStudio {

/// The ad configuration server's client. The base address is the running
/// world's "adConfigServer" setting; an empty one makes no request.
class ServerCommunicator {
public:
    static constexpr double SERVER_REQUEST_TIME_OUT = 4.0;
    /// Larger replies are refused: a configuration document is a few kilobytes.
    static constexpr size_t MAX_REPLY_BYTES = 1 << 20;

    /// Fetches the configuration document, waiting for it; "" when there is
    /// none (no server, a failed request, a time-out, an empty or oversized
    /// reply).
    static std::string GetNetworkIdsJson(const std::string& bundleId, const std::string& platform);
    /// The same fetch started off the calling thread, for a caller that polls
    /// it once a frame; nullptr when no server is set.
    static std::unique_ptr<engine::HttpRequest> StartNetworkIdsFetch(const std::string& bundleId,
                                                                     const std::string& platform);
    /// What a finished fetch gives: the document, or "" with the reason logged.
    static std::string NetworkIdsJson(const engine::HttpResponse& reply);
    /// Pushes the app data document and returns the server's reply, waiting
    /// at most the same time as the fetch. Throws std::runtime_error when the
    /// request fails.
    static std::string SyncAppWithServer(const std::string& appDataJson);

    /// The text for the log: secret values ("app_signature", "sdk_key" and
    /// their app-data names) masked; a reply that is not JSON is described,
    /// not copied.
    static std::string Redacted(const std::string& text);
};

}  // namespace VantorelStudio
