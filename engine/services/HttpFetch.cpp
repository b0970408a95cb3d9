// Requests through the browser's fetch (the web build). The page's main
// thread cannot wait for a reply, so only GetAsync reaches the network; the
// answer is kept until the next frame hands it over (DeliverAnswers), so game
// code sees it at the same place in the frame as input.

#include <emscripten.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/services/HttpTransport.h"

namespace engine {
namespace {

std::map<int, std::function<void(HttpResponse)>>& InFlight() {
    static std::map<int, std::function<void(HttpResponse)>> requests;
    return requests;
}

std::vector<std::pair<std::function<void(HttpResponse)>, HttpResponse>>& Answered() {
    static std::vector<std::pair<std::function<void(HttpResponse)>, HttpResponse>> answers;
    return answers;
}

// Outcome codes shared with the script below.
enum : int { kOk = 0, kConnection = 1, kTimedOut = 2, kTooLarge = 3 };

// The time-out covers the whole request, body included, as curl's does; a
// redirect is not followed; the body is refused past the size limit.
EM_JS(void, StartFetch, (int id, const char* url, double timeoutMs, double maxBytes), {
    const address = UTF8ToString(url);
    const controller = new AbortController();
    let timedOut = false;
    const timer = timeoutMs > 0 ? setTimeout(() => { timedOut = true; controller.abort(); }, timeoutMs) : 0;
    const answer = (outcome, status, bytes, error) => {
        clearTimeout(timer);
        const body = bytes || new Uint8Array(0);
        const ptr = _malloc(body.length + 1);
        HEAPU8.set(body, ptr);
        const errorLength = lengthBytesUTF8(error) + 1;
        const errorPtr = _malloc(errorLength);
        stringToUTF8(error, errorPtr, errorLength);
        _pizza_http_answer(id, outcome, status, ptr, body.length, errorPtr);
        _free(ptr);
        _free(errorPtr);
    };
    fetch(address, {redirect: "manual", cache: "no-store", credentials: "omit", signal: controller.signal})
        .then(async (response) => {
            if (response.type === "opaqueredirect") return answer(1, 0, null, "a redirect, not followed");
            const length = Number(response.headers.get("Content-Length") || 0);
            if (maxBytes > 0 && length > maxBytes) {
                controller.abort();
                return answer(3, response.status, null, "the reply is larger than " + maxBytes + " bytes");
            }
            const bytes = new Uint8Array(await response.arrayBuffer());
            if (maxBytes > 0 && bytes.length > maxBytes)
                return answer(3, response.status, null, "the reply is larger than " + maxBytes + " bytes");
            answer(0, response.status, bytes, "");
        })
        .catch((e) => {
            if (timedOut) answer(2, 0, null, "no answer within " + timeoutMs + " ms");
            else answer(1, 0, null, String(e && e.message ? e.message : e));
        });
});

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void pizza_http_answer(int id, int outcome, int status, const char* body,
                                                       int length, const char* error) {
    auto it = InFlight().find(id);
    if (it == InFlight().end()) return;
    std::function<void(HttpResponse)> done = std::move(it->second);
    InFlight().erase(it);
    HttpResponse r;
    r.status = status;
    r.error = error ? error : "";
    switch (outcome) {
        case kOk:
            if (status >= 400) {
                r.outcome = HttpResponse::Outcome::HttpError;
                r.error = "HTTP status " + std::to_string(status);
            } else {
                r.outcome = HttpResponse::Outcome::Ok;
                r.body.assign(body, static_cast<size_t>(length));
            }
            break;
        case kTimedOut: r.outcome = HttpResponse::Outcome::TimedOut; break;
        case kTooLarge: r.outcome = HttpResponse::Outcome::TooLarge; break;
        default: r.outcome = HttpResponse::Outcome::ConnectionError; break;
    }
    Answered().emplace_back(std::move(done), std::move(r));
}

HttpResponse HttpTransport::Perform(const std::string&, const std::string*, const HttpOptions&) {
    HttpResponse r;
    r.outcome = HttpResponse::Outcome::ConnectionError;
    r.error = "the browser cannot wait for a reply on its main thread";
    return r;
}

void HttpTransport::GetAsync(const std::string& url, const HttpOptions& options,
                             std::function<void(HttpResponse)> done) {
    static int nextId = 1;
    const int id = nextId++;
    InFlight()[id] = std::move(done);
    StartFetch(id, url.c_str(), options.timeoutSeconds * 1000, static_cast<double>(options.maxBodyBytes));
}

void HttpTransport::DeliverAnswers() {
    // Callbacks may start requests of their own: those wait for a later frame.
    auto answers = std::move(Answered());
    Answered().clear();
    for (auto& [done, response] : answers)
        if (done) done(std::move(response));
}

}  // namespace engine
