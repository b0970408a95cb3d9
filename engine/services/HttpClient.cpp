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

struct Sink {
    std::string* body;
    size_t limit;
    bool tooLarge = false;
};

size_t Write(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    size_t n = size * count;
    if (sink->body->size() + n > sink->limit) {
        sink->tooLarge = true;
        return 0;  // makes curl stop with a write error
    }
    sink->body->append(data, n);
    return n;
}

bool IsWebAddress(const std::string& url) { return url.starts_with("http://") || url.starts_with("https://"); }

HttpResponse Perform(const std::string& url, const std::string* formBody, const HttpOptions& options) {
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
    if (options.maxBodyBytes > 0)
        curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
    if (formBody) {
        curl_easy_setopt(h, CURLOPT_POST, 1L);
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
    if (sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        r.outcome = HttpResponse::Outcome::TooLarge;
        r.error = "the reply is larger than " + std::to_string(options.maxBodyBytes) + " bytes";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        r.outcome = HttpResponse::Outcome::TimedOut;
        r.error = errorText[0] ? errorText : curl_easy_strerror(code);
    } else {
        r.outcome = HttpResponse::Outcome::ConnectionError;
        r.error = errorText[0] ? errorText : curl_easy_strerror(code);
    }
    r.body.clear();
    return r;
}

}  // namespace

HttpResponse HttpClient::Get(const std::string& url, const HttpOptions& options) {
    return Perform(url, nullptr, options);
}

HttpResponse HttpClient::PostForm(const std::string& url,
                                  const std::vector<std::pair<std::string, std::string>>& fields,
                                  const HttpOptions& options) {
    std::string body;
    for (auto& [k, v] : fields) body += (body.empty() ? "" : "&") + Escape(k) + "=" + Escape(v);
    return Perform(url, &body, options);
}

std::string HttpClient::Escape(const std::string& value) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (unsigned char c : value) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace engine
