// The pizza program in a browser page (see app/web/ and README "The web
// build"). The page hands main() its command line; the browser then calls
// one frame per animation frame, and the page hears when the run is over.

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <emscripten.h>

#include "app/Program.h"

namespace {

// Lives as long as the page: main() returns while the browser goes on
// calling frames.
app::Program* g_program = nullptr;

// The formatter reads the JavaScript body as C++.
// clang-format off
EM_JS(void, TellPageFinished, (int status), {
    if (Module.pizzaFinished) Module.pizzaFinished(status);
});
// clang-format on

void Finished(int status) {
    // The program stays (its last frame stays on the page, for the eye and
    // for screenshots); what it wrote is flushed before the page reads it.
    std::fflush(nullptr);
    TellPageFinished(status);
}

// What a frame costs here, for the page to read (README "The web build"):
// when the first one was done, in ms since the page began to load, the time
// spent in each frame's work (the browser's own drawing not included) and
// when each frame began (their spacing is the frame rate the browser gives).
// The formatter reads the JavaScript body as C++.
// clang-format off
EM_JS(void, TellPageFrame, (double startMs, double endMs), {
    if (Module.pizzaFirstFrameMs === undefined) Module.pizzaFirstFrameMs = endMs;
    const work = (Module.pizzaFrameMs = Module.pizzaFrameMs || []);
    const starts = (Module.pizzaFrameStarts = Module.pizzaFrameStarts || []);
    if (work.length < 3600) {
        work.push(endMs - startMs);
        starts.push(startMs);
    }
});
// clang-format on

void Frame() {
    const double start = emscripten_get_now();
    const bool more = g_program->Frame();
    TellPageFrame(start, emscripten_get_now());
    if (more) return;
    emscripten_cancel_main_loop();
    Finished(g_program->Finish());
}

}  // namespace

int main(int argc, char** argv) {
    // The browser owns the frame loop: no run is handed over whole.
    g_program = new app::Program({PIZZA_CONTENT_DIR, /*blockingRuns=*/false, /*logFile=*/false});
    if (std::optional<int> code = g_program->Start(std::vector<std::string>(argv + 1, argv + argc))) {
        Finished(*code);
        return *code;
    }
    // 0 frames a second: one per requestAnimationFrame.
    emscripten_set_main_loop(Frame, 0, 0);
    return 0;
}
