// The pizza program on the desktop: plays the game in a window, or headless
// for tests and tools, optionally driven by a session script. The program
// itself is app::Program, shared with the browser's entry (WebMain.cpp);
// here the desktop owns the frame loop and hands the whole run over.

#include <string>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/ContentDir.h"
#include "app/Program.h"

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // Pictures are large blocks made and dropped as scenes come and go; glibc
    // otherwise raises its mmap threshold after the first is freed and keeps
    // the later ones on a heap it rarely gives back, so the window's memory
    // stayed at its highest point for good.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    app::Program program({app::DefaultContentDir(), /*blockingRuns=*/true});
    if (auto code = program.Start(std::vector<std::string>(argv + 1, argv + argc))) return *code;
    program.RunToEnd();
    return program.Finish();
}
