/*
 * Carries out HTTP requests with libcurl, either blocking the caller or on a worker thread that
 * can be stopped early. Both ways end in the same routine, which sets up an easy handle, drives it
 * inside a multi handle and turns curl's result into an HttpResponse. A blocking call owns its
 * multi handle for the length of the call, while a request object keeps its own until destruction,
 * because waking that handle is how another thread interrupts the wait.
 */
#include "engine/services/HttpClient.h"

#include <memory>
#include <mutex>

#include <curl/curl.h>

namespace engine {
namespace {

void GlobalInit() {
    // curl_global_init is not thread-safe; do it once, before any handle.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// What the write callback needs. The body belongs to the response being filled, so that response
// must outlive the transfer.
struct Sink {
    std::string* body;
    size_t limit;
    bool tooLarge = false;
};

size_t Write(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    size_t n = size * count;
    // Checked before appending, so the body never exceeds the limit: with a limit of 1048576 and
    // 1040000 bytes held, a chunk of 16384 would make 1056384 and is refused whole.
    if (sink->body->size() + n > sink->limit) {
        sink->tooLarge = true;
        return 0;  // makes curl stop with a write error
    }
    sink->body->append(data, n);
    return n;
}

bool IsWebAddress(const std::string& url) { return url.starts_with("http://") || url.starts_with("https://"); }

// Runs the transfer in a multi handle, so another thread can wake it and
// stop it without waiting for curl's next progress call.
CURLcode Run(CURL* easy, CURLM* multi, const std::atomic<bool>* cancel) {
    curl_multi_add_handle(multi, easy);
    CURLcode code = CURLE_OK;
    // Starts at 1 so that only curl's own count can end the loop.
    for (int running = 1;;) {
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            break;
        }
        if (running == 0) {
            int left = 0;
            // The transfer's result comes only through the message queue; curl_multi_perform
            // reports just the state of the multi handle.
            while (CURLMsg* m = curl_multi_info_read(multi, &left))
                if (m->msg == CURLMSG_DONE && m->easy_handle == easy) code = m->data.result;
            break;
        }
        // Looked at after the finished case, so a transfer that completes in the same round keeps
        // its real result. The abort code is borrowed as the mark for cancellation, which Perform
        // reads back.
        if (cancel && cancel->load()) {
            code = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        // Sleeps until there is socket activity, a curl timer, a wake-up or one second, so a
        // cancel flag set without a wake-up is still noticed.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Every way out of the loop passes here, since the easy handle must leave the multi handle
    // before either is cleaned up.
    curl_multi_remove_handle(multi, easy);
    return code;
}

HttpResponse Perform(const std::string& url, const std::string* formBody, const HttpOptions& options, CURLM* multi,
                     const std::atomic<bool>* cancel) {
    HttpResponse r;
    if (!IsWebAddress(url)) {
        r.outcome = HttpResponse::Outcome::BadAddress;
        r.error = "not an http or https address";
        return r;
    }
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
        long ms = static_cast<long>(options.timeoutSeconds * 1000);
        curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, ms);
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, ms);
    }
    // Refuses a reply by its declared length before the body is read; the sink's limit covers
    // replies that declare none.
    if (options.maxBodyBytes > 0)
        curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
    if (formBody) {
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        // curl keeps this pointer without copying, so the form body must live until Run returns.
        // The explicit size lets it hold zero bytes.
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, formBody->c_str());
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(formBody->size()));
    }
    CURLcode code = Run(h, multi, cancel);
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &r.status);
    // A 304 or an unfollowed 302 lands here too. The body is kept, unlike after a failed transfer.
    if (code == CURLE_OK && (r.status < 200 || r.status >= 300)) {
        r.outcome = HttpResponse::Outcome::HttpError;
        r.error = "HTTP status " + std::to_string(r.status);
        return r;
    }
    if (code == CURLE_OK) {
        r.outcome = HttpResponse::Outcome::Ok;
        return r;
    }
    // Tested first because a stop by the sink reaches us as a plain write error; only the flag
    // tells it apart.
    if (sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        r.outcome = HttpResponse::Outcome::TooLarge;
        r.error = "the reply is larger than " + std::to_string(options.maxBodyBytes) + " bytes";
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        // The outcome stays at its default, ConnectionError.
        r.error = "the request was cancelled";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        r.outcome = HttpResponse::Outcome::TimedOut;
        r.error = errorText[0] ? errorText : curl_easy_strerror(code);
    } else {
        r.outcome = HttpResponse::Outcome::ConnectionError;
        r.error = errorText[0] ? errorText : curl_easy_strerror(code);
    }
    // Drops whatever part arrived before the failure.
    r.body.clear();
    return r;
}

HttpResponse PerformNow(const std::string& url, const std::string* formBody, const HttpOptions& options) {
    GlobalInit();
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(), &curl_multi_cleanup);
    if (!multi) {
        HttpResponse r;
        r.error = "could not start a request";
        return r;
    }
    return Perform(url, formBody, options, multi.get(), nullptr);
}

}  // namespace

HttpResponse HttpClient::Get(const std::string& url, const HttpOptions& options) {
    return PerformNow(url, nullptr, options);
}

HttpResponse HttpClient::PostForm(const std::string& url,
                                  const std::vector<std::pair<std::string, std::string>>& fields,
                                  const HttpOptions& options) {
    std::string body;
    // The fields {a, "b c"} and {d, "e&f"} give "a=b%20c&d=e%26f"; escaping both sides keeps a
    // value's own "&" or "=" from splitting it.
    for (auto& [k, v] : fields) body += (body.empty() ? "" : "&") + Escape(k) + "=" + Escape(v);
    return PerformNow(url, &body, options);
}

std::unique_ptr<HttpRequest> HttpRequest::Get(std::string url, HttpOptions options) {
    std::unique_ptr<HttpRequest> request(new HttpRequest());
    HttpRequest* r = request.get();
    // Counted before the thread starts, so the request already shows in InFlight() when this
    // returns.
    ++inFlight_;
    GlobalInit();
    r->multi_ = curl_multi_init();
    if (!r->multi_) {
        r->response_.error = "could not start a request";
        r->done_ = true;
        --inFlight_;
        return request;
    }
    // The thread holds a bare pointer to the request, which stays valid because the destructor
    // joins before any member goes.
    r->thread_ = std::thread([r, url = std::move(url), options] {
        r->response_ = Perform(url, nullptr, options, static_cast<CURLM*>(r->multi_), &r->cancel_);
        if (options.digest && !r->cancel_) options.digest(r->response_);
        // Lowered before done_ is set, so whoever sees Done() no longer finds this request
        // counted. The release store then publishes the response and all the digest wrote.
        --inFlight_;
        r->done_.store(true, std::memory_order_release);
    });
    return request;
}

HttpRequest::~HttpRequest() {
    // The flag must be set before the wake-up, or the loop could wake, find nothing to do and
    // sleep again. The multi handle is freed only after the join, as the thread uses it until
    // then.
    cancel_ = true;
    if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
    if (thread_.joinable()) thread_.join();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

}  // namespace engine
