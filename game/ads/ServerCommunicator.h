#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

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
    /// it once a frame; nullptr when no server is set. `digest`, when given,
    /// runs on the request's thread once the reply is in (see HttpOptions).
    static std::unique_ptr<engine::HttpRequest> StartNetworkIdsFetch(
        const std::string& bundleId, const std::string& platform,
        std::function<void(const engine::HttpResponse&)> digest = {});
    /// What a finished fetch gives: the document, or "" with the reason logged.
    static std::string NetworkIdsJson(const engine::HttpResponse& reply);

    /// A finished fetch read through without the world, so it can be done off
    /// the frame thread: the reply parsed once, for the log and for use.
    struct Reply {
        /// The lines for the log, in order (WriteLog writes them).
        std::vector<std::string> log;
        /// The document's text; empty when the fetch gave none.
        std::string body;
        /// The body parsed; discarded when it is not JSON, `why` saying why.
        nlohmann::json document = nlohmann::json(nlohmann::json::value_t::discarded);
        std::string why;
    };
    static Reply ReadReply(const engine::HttpResponse& reply);
    static void WriteLog(const Reply& reply);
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
