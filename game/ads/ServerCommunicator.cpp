/*
 * Fetches the ad configuration over HTTP and pushes the app data to the same server. A fetch goes
 * from StartNetworkIdsFetch to ReadReply, which sorts out failures and parses the body without
 * using the world, and then to WriteLog, which needs the world to write the collected lines.
 * GetNetworkIdsJson runs the three in one blocking call. JSON replies have their secret values
 * masked before they are logged.
 */
#include "game/ads/ServerCommunicator.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>

#include "engine/core/BoundedJson.h"
#include "engine/core/World.h"
#include "engine/scene/Settings.h"
#include "engine/services/HttpClient.h"

namespace VantorelStudio {
namespace {

void Log(const std::string& line, engine::Log::Level level = engine::Log::Level::Info) {
    if (engine::World::HasCurrent()) engine::World::Current().log().Write(line, level);
}

// Trailing slashes are dropped because the callers append paths that begin with one; a setting of
// slashes alone becomes empty and counts as no server.
std::string BaseAddress() {
    if (!engine::World::HasCurrent()) return {};
    std::string base = engine::World::Current().settings().AdConfigServer();
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

bool IsSecretKey(const std::string& key) {
    return key == "app_signature" || key == "sdk_key" || key == "chartboostAppSignature" || key == "applovinSdkKey";
}

void Mask(nlohmann::json& j) {
    if (j.is_object()) {
        for (auto& [key, value] : j.items()) {
            // An empty secret is left as it is, so the log still shows that the value is missing.
            // A secret name holding an object or array is walked into instead of being replaced
            // whole.
            if (IsSecretKey(key) && value.is_string() && !value.get<std::string>().empty()) value = "***";
            else Mask(value);
        }
    } else if (j.is_array()) {
        for (auto& e : j) Mask(e);
    }
}

// Takes the document by value: masking changes this copy, while the caller's document keeps the
// real keys for use.
std::string RedactedDocument(nlohmann::json j, size_t bytes, const std::string& why) {
    if (j.is_discarded()) return "(" + std::to_string(bytes) + " bytes, " + why + ")";
    Mask(j);
    return j.dump();
}

}  // namespace

std::string ServerCommunicator::Redacted(const std::string& text) {
    std::string why;
    nlohmann::json j = engine::ParseOutsideJson(text, &why);
    return RedactedDocument(std::move(j), text.size(), why);
}

std::unique_ptr<engine::HttpRequest> ServerCommunicator::StartNetworkIdsFetch(
    const std::string& bundleId, const std::string& platform, std::function<void(const engine::HttpResponse&)> digest) {
    std::string base = BaseAddress();
    if (base.empty()) return nullptr;
    // Escaped: the identifiers come from content and the server's logs.
    std::string url = base + "/api/fetch-app-data.php?b_id=" + engine::HttpClient::Escape(bundleId) +
                      "&platform=" + engine::HttpClient::Escape(platform);
    return engine::HttpRequest::Get(std::move(url), {SERVER_REQUEST_TIME_OUT, MAX_REPLY_BYTES, std::move(digest)});
}

// Body and document are filled only in the last branch, so an empty body means the fetch failed. A
// reply that is not JSON still keeps its text, with the document discarded and the reason in
// `why`.
ServerCommunicator::Reply ServerCommunicator::ReadReply(const engine::HttpResponse& r) {
    Reply reply;
    std::string line;
    if (r.outcome == engine::HttpResponse::Outcome::TimedOut) {
        // What arrived before the time-out is an unfinished document: none is kept.
        line = "========== TIME OUT FETCHING JSON ==========";
    } else if (!r.Ok()) {
        line = "ERROR: Couldn't download the json. " + r.error;
    } else if (r.body.empty()) {
        line = "ERROR: Couldn't download the json. The reply is empty.";
    } else {
        reply.body = r.body;
        reply.document = engine::ParseOutsideJson(reply.body, &reply.why);
        line = RedactedDocument(reply.document, reply.body.size(), reply.why);
    }
    reply.log.push_back(std::move(line));
    return reply;
}

// The level is read from the wording, so the "ERROR" prefix and the "TIME OUT" text set in
// ReadReply must change together with the tests here.
void ServerCommunicator::WriteLog(const Reply& reply) {
    // A failed fetch reads as an error in the log file, a time-out as a warning.
    for (const std::string& line : reply.log)
        Log(line, line.rfind("ERROR", 0) == 0                  ? engine::Log::Level::Error
                  : line.find("TIME OUT") != std::string::npos ? engine::Log::Level::Warning
                                                               : engine::Log::Level::Info);
}

std::string ServerCommunicator::NetworkIdsJson(const engine::HttpResponse& r) {
    Reply reply = ReadReply(r);
    WriteLog(reply);
    return reply.body;
}

std::string ServerCommunicator::GetNetworkIdsJson(const std::string& bundleId, const std::string& platform) {
    // Blocks the calling thread, looking every 2 ms; a caller that must keep drawing frames polls
    // StartNetworkIdsFetch itself.
    std::unique_ptr<engine::HttpRequest> fetch = StartNetworkIdsFetch(bundleId, platform);
    if (!fetch) return {};
    while (!fetch->Done()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return NetworkIdsJson(fetch->Response());
}

std::string ServerCommunicator::SyncAppWithServer(const std::string& appDataJson) {
    std::string base = BaseAddress();
    if (base.empty()) {
        Log("No ad configuration server is set; the app data was not pushed.");
        return {};
    }
    // Bounded like the fetch: a server that never answers must not hang the tool that pushes.
    engine::HttpResponse r = engine::HttpClient::PostForm(base + "/api/push-app-data.php", {{"data", appDataJson}},
                                                          {SERVER_REQUEST_TIME_OUT, MAX_REPLY_BYTES});
    // An unset server returns an empty string above, but a failed request throws, so the caller
    // can tell the two apart.
    if (!r.Ok()) throw std::runtime_error("Couldn't push the app data. " + r.error);
    bool json = !engine::ParseOutsideJson(r.body).is_discarded();
    // A reply that is not JSON, such as an error page, is logged only up to its first 200 bytes;
    // the caller gets it whole.
    Log(json ? Redacted(r.body) : r.body.substr(0, 200));
    return r.body;
}

}  // namespace VantorelStudio
