/*
 * Performs one blocking request per call with a libcurl easy handle and maps the result onto an
 * HttpResponse. The callback form runs on the same blocking path, so its callback is called on the
 * caller's thread before the call returns, and nothing is ever queued for later delivery.
 */
#include "engine/services/HttpTransport.h"

#include <memory>
#include <mutex>

#include <curl/curl.h>

namespace engine {
namespace {

// Every request passes through here; call_once makes simultaneous first callers wait until the
// set-up is finished.
void GlobalInit() {
    // curl_global_init is not thread-safe; do it once, before any handle.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Links the C callback to the response body and remembers why the callback stopped the transfer.
struct Sink {
    std::string* body;
    size_t limit;
    bool tooLarge = false;
};

size_t Write(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    size_t n = size * count;
    // A chunk that would pass the limit is dropped whole: with a limit of 100 and 90 bytes held,
    // 10 more fit but 11 do not.
    if (sink->body->size() + n > sink->limit) {
        sink->tooLarge = true;
        return 0;  // makes curl stop with a write error
    }
    sink->body->append(data, n);
    return n;
}

}  // namespace

HttpResponse HttpTransport::Perform(const std::string& url, const std::string* formBody, const HttpOptions& options) {
    HttpResponse r;
    GlobalInit();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        r.error = "could not start a request";
        return r;
    }
    CURL* h = curl.get();
    char errorText[CURL_ERROR_SIZE] = {};
    Sink sink{&r.body, options.maxBodyBytes};
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    // Signals cannot interrupt a resolver on a game's thread.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Write);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
    if (options.timeoutSeconds > 0) {
        // The default of 4 seconds becomes 4000 ms, for the connection and for the whole request
        // alike.
        long ms = static_cast<long>(options.timeoutSeconds * 1000);
        curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, ms);
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, ms);
    }
    if (options.maxBodyBytes > 0)
        curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
    if (formBody) {
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        // Not copied by curl: the caller's string must stay unchanged until curl_easy_perform
        // returns.
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, formBody->c_str());
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(formBody->size()));
    }
    CURLcode code = curl_easy_perform(h);
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &r.status);
    if (code == CURLE_OK && r.status >= 400) {
        r.outcome = HttpResponse::Outcome::HttpError;
        r.error = "HTTP status " + std::to_string(r.status);
        return r;
    }
    if (code == CURLE_OK) {
        r.outcome = HttpResponse::Outcome::Ok;
        return r;
    }
    // The sink's flag catches a body that outgrew the limit while arriving, and the curl code one
    // whose declared length was already too great.
    if (sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        r.outcome = HttpResponse::Outcome::TooLarge;
        r.error = "the reply is larger than " + std::to_string(options.maxBodyBytes) + " bytes";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        r.outcome = HttpResponse::Outcome::TimedOut;
        // The buffer has the more detailed text but may be left empty, hence the general
        // description as a fallback.
        r.error = errorText[0] ? errorText : curl_easy_strerror(code);
    } else {
        r.outcome = HttpResponse::Outcome::ConnectionError;
        r.error = errorText[0] ? errorText : curl_easy_strerror(code);
    }
    // Reached only when the transfer itself failed, so no caller mistakes a partial body for a
    // reply.
    r.body.clear();
    return r;
}

// Requests block here: the answer is there before the call returns.
void HttpTransport::GetAsync(const std::string& url, const HttpOptions& options,
                             std::function<void(HttpResponse)> done) {
    done(Perform(url, nullptr, options));
}

// Empty because GetAsync has already handed over its answer.
void HttpTransport::DeliverAnswers() {}

}  // namespace engine
