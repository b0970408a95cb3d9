// HTTP in the web build, through the browser's fetch. The page's main thread
// cannot wait for a reply, so the blocking calls fail at once and HttpRequest
// (polled once a frame) is the way to the network: the browser answers
// between frames and the next poll finds the request done.

#include <map>

#include <emscripten.h>

#include "engine/services/HttpClient.h"

namespace engine {
namespace {

// Requests waiting for the browser, by the id the script below answers with.
std::map<int, HttpRequest*>& Waiting() {
    static std::map<int, HttpRequest*> requests;
    return requests;
}

// Outcome codes shared with the script below.
enum : int { kOk = 0, kConnection = 1, kTimedOut = 2, kTooLarge = 3 };

// The formatter reads the JavaScript body as C++.
// clang-format off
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
            // Read as it comes and stopped at the limit: a reply with no
            // length (chunked) must not grow the page past it first.
            const tooLarge = () => answer(3, response.status, null, "the reply is larger than " + maxBytes + " bytes");
            if (!response.body) {
                const whole = new Uint8Array(await response.arrayBuffer());
                if (maxBytes > 0 && whole.length > maxBytes) return tooLarge();
                return answer(0, response.status, whole, "");
            }
            const reader = response.body.getReader();
            const parts = [];
            let total = 0;
            for (;;) {
                const part = await reader.read();
                if (part.done) break;
                total += part.value.length;
                if (maxBytes > 0 && total > maxBytes) {
                    reader.cancel().catch(() => {});
                    controller.abort();
                    return tooLarge();
                }
                parts.push(part.value);
            }
            const bytes = new Uint8Array(total);
            let at = 0;
            for (const p of parts) {
                bytes.set(p, at);
                at += p.length;
            }
            answer(0, response.status, bytes, "");
        })
        .catch((e) => {
            if (timedOut) answer(2, 0, null, "no answer within " + timeoutMs + " ms");
            else answer(1, 0, null, String(e && e.message ? e.message : e));
        });
});
// clang-format on

HttpResponse NoWaiting() {
    HttpResponse r;
    r.outcome = HttpResponse::Outcome::ConnectionError;
    r.error = "the browser cannot wait for a reply on its main thread";
    return r;
}

}  // namespace

struct HttpFetchAnswer {
    static void Finish(HttpRequest& request, HttpResponse response) {
        request.response_ = std::move(response);
        if (request.digest_) request.digest_(request.response_);
        --HttpRequest::inFlight_;
        request.done_.store(true, std::memory_order_release);
    }
};

}  // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE void pizza_http_answer(int id, int outcome, int status, const char* body, int length,
                                                       const char* error) {
    using engine::HttpResponse;
    auto it = engine::Waiting().find(id);
    if (it == engine::Waiting().end()) return;  // its request is gone
    engine::HttpRequest* request = it->second;
    engine::Waiting().erase(it);
    HttpResponse r;
    r.status = status;
    r.error = error ? error : "";
    switch (outcome) {
        case engine::kOk:
            if (status < 200 || status >= 300) {
                r.outcome = HttpResponse::Outcome::HttpError;
                r.error = "HTTP status " + std::to_string(status);
            } else {
                r.outcome = HttpResponse::Outcome::Ok;
                r.body.assign(body, static_cast<size_t>(length));
            }
            break;
        case engine::kTimedOut: r.outcome = HttpResponse::Outcome::TimedOut; break;
        case engine::kTooLarge: r.outcome = HttpResponse::Outcome::TooLarge; break;
        default: r.outcome = HttpResponse::Outcome::ConnectionError; break;
    }
    engine::HttpFetchAnswer::Finish(*request, std::move(r));
}

namespace engine {

HttpResponse HttpClient::Get(const std::string&, const HttpOptions&) { return NoWaiting(); }

HttpResponse HttpClient::PostForm(const std::string&, const std::vector<std::pair<std::string, std::string>>&,
                                  const HttpOptions&) {
    return NoWaiting();
}

std::unique_ptr<HttpRequest> HttpRequest::Get(std::string url, HttpOptions options) {
    static int nextId = 1;
    std::unique_ptr<HttpRequest> request(new HttpRequest());
    request->digest_ = std::move(options.digest);
    ++inFlight_;
    if (!url.starts_with("http://") && !url.starts_with("https://")) {
        HttpResponse r;
        r.outcome = HttpResponse::Outcome::BadAddress;
        r.error = "not an http or https address";
        HttpFetchAnswer::Finish(*request, std::move(r));
        return request;
    }
    const int id = nextId++;
    Waiting()[id] = request.get();
    StartFetch(id, url.c_str(), options.timeoutSeconds * 1000, static_cast<double>(options.maxBodyBytes));
    return request;
}

// A request dropped before its answer: the answer, when it comes, finds no
// request and is thrown away.
HttpRequest::~HttpRequest() {
    for (auto it = Waiting().begin(); it != Waiting().end(); ++it) {
        if (it->second == this) {
            Waiting().erase(it);
            --inFlight_;
            return;
        }
    }
}

}  // namespace engine
