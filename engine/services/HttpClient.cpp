#include "engine/services/HttpClient.h"

#include "engine/services/HttpTransport.h"

namespace engine {
namespace {

bool IsWebAddress(const std::string& url) { return url.starts_with("http://") || url.starts_with("https://"); }

HttpResponse BadAddress() {
    HttpResponse r;
    r.outcome = HttpResponse::Outcome::BadAddress;
    r.error = "not an http or https address";
    return r;
}

}  // namespace

HttpResponse HttpClient::Get(const std::string& url, const HttpOptions& options) {
    if (!IsWebAddress(url)) return BadAddress();
    return HttpTransport::Perform(url, nullptr, options);
}

HttpResponse HttpClient::PostForm(const std::string& url,
                                  const std::vector<std::pair<std::string, std::string>>& fields,
                                  const HttpOptions& options) {
    if (!IsWebAddress(url)) return BadAddress();
    std::string body;
    for (auto& [k, v] : fields) body += (body.empty() ? "" : "&") + Escape(k) + "=" + Escape(v);
    return HttpTransport::Perform(url, &body, options);
}

void HttpClient::GetAsync(const std::string& url, const HttpOptions& options, std::function<void(HttpResponse)> done) {
    if (!IsWebAddress(url)) return done(BadAddress());
    HttpTransport::GetAsync(url, options, std::move(done));
}

void HttpClient::DeliverAnswers() { HttpTransport::DeliverAnswers(); }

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
