// The pizza program on the desktop: plays the game in a window, or headless
// for tests and tools, optionally driven by a session script. The program
// itself is app::Program, shared with the browser's entry (WebMain.cpp);
// here the desktop owns the frame loop and hands the whole run over.

#include <string>
#include <vector>

#include "app/Program.h"

int main(int argc, char** argv) {
    app::Program program({PIZZA_CONTENT_DIR, /*blockingRuns=*/true});
    if (auto code = program.Start(std::vector<std::string>(argv + 1, argv + argc))) return *code;
    program.RunToEnd();
    return program.Finish();
}
