// The local ad configuration server, for development and demos:
//   adconfig-server --document FILE [--port N] [--fault MODE] [--pushes FILE]
// Serves FILE on http://127.0.0.1:N (default 8089; 0 picks a free port, named
// in the first line printed) until interrupted.

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>

#include "tools/adconfig-server/AdConfigServer.h"

namespace {

// Shared between the signal handler, which only sets it, and the wait loop in main, which polls it
// every 100 ms and then shuts down in normal code.
std::atomic<bool> g_stop{false};

void OnSignal(int) { g_stop = true; }

int Usage() {
    std::fprintf(stderr,
                 "usage: adconfig-server --document FILE [--port N] [--fault MODE] [--pushes FILE]\n"
                 "  MODE: none, refuse, 500, garbage, slow, drip, oversized, close-mid-body, deep, reset, silent,\n"
                 "        redirect, flat\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string document, pushes;
    int port = 8089;
    tools::AdConfigServer::Fault fault = tools::AdConfigServer::Fault::None;
    // Arguments are taken in pairs, two per pass, so a trailing name without a value ends in the
    // usage text. A repeated option overrides the earlier one.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (i + 1 >= argc) return Usage();
        std::string v = argv[++i];
        if (a == "--document") {
            document = v;
        } else if (a == "--pushes") {
            pushes = v;
        } else if (a == "--port") {
            // stoi throws for text that does not start with a number and for values beyond int.
            try {
                port = std::stoi(v);
            } catch (...) {
                return Usage();
            }
            if (port < 0 || port > 65535) return Usage();  // 0 picks a free port
        } else if (a == "--fault") {
            auto f = tools::AdConfigServer::ParseFault(v);
            if (!f) return Usage();
            fault = *f;
        } else {
            return Usage();
        }
    }
    if (document.empty()) return Usage();

    tools::AdConfigServer server;
    std::string error;
    if (!server.LoadDocument(document, error)) {
        std::fprintf(stderr, "adconfig-server: %s\n", error.c_str());
        return 1;
    }
    // Set before Start, because requests are answered on another thread from then on.
    server.pushLog = pushes;
    if (server.Start(port) < 0) {
        std::fprintf(stderr, "adconfig-server: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    // Comes after Start because Refuse closes a port already bound and keeps its number, so even
    // with --port 0 the line below names a real port.
    server.SetFault(fault);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::printf("adconfig-server: serving %s at %s (fault: %s)\n", document.c_str(), server.BaseAddress().c_str(),
                tools::AdConfigServer::FaultName(fault));
    // Piped output is block buffered, so without the flush a script waiting for the address would
    // see nothing while the loop runs.
    std::fflush(stdout);
    while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server.Stop();
    return 0;
}
