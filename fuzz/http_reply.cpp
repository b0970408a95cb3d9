// The HTTP reply layer: a server on loopback answers one request with the
// bytes as they are (status line, headers, body, or garbage) and closes;
// the client must end in an outcome, within its limits.

#include <atomic>
#include <string>
#include <thread>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/services/HttpClient.h"
#include "fuzz/FuzzSupport.h"

namespace {

struct Listener {
    int fd = -1;
    int port = 0;
    Listener() {
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int yes = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 4) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            std::abort();
        port = ntohs(addr.sin_port);
    }
};

// Reads the request's head, answers with `reply`, closes.
void Answer(int listenFd, std::string_view reply) {
    pollfd p{listenFd, POLLIN, 0};
    if (::poll(&p, 1, 2000) <= 0) return;
    int c = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (c < 0) return;
    std::string request;
    char buf[2048];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        pollfd q{c, POLLIN, 0};
        if (::poll(&q, 1, 2000) <= 0) break;
        ssize_t n = ::recv(c, buf, sizeof buf, 0);
        if (n <= 0) break;
        request.append(buf, static_cast<size_t>(n));
    }
    (void)::send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
    ::shutdown(c, SHUT_WR);
    ::close(c);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Listener listener;
    std::string_view reply = fuzz::Bytes(data, size);
    std::thread server([&] { Answer(listener.fd, reply); });
    engine::HttpOptions options;
    options.timeoutSeconds = 2;
    options.maxBodyBytes = 4096;
    engine::HttpResponse r = engine::HttpClient::Get(
        "http://127.0.0.1:" + std::to_string(listener.port) + "/api/fetch-app-data.php", options);
    server.join();
    // A reply is an answer only when the transfer finished with a 2xx status, within the limit.
    if (r.Ok() && (r.status < 200 || r.status >= 300 || r.body.size() > options.maxBodyBytes)) std::abort();
    return 0;
}
