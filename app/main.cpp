// The pizza program: plays the game in a window, or headless for tests and
// tools, optionally driven by a session script. See README for the options.

#include <string>
#include <vector>

#include "app/Program.h"

int main(int argc, char** argv) {
    app::Program program;
    if (std::optional<int> code = program.Start(std::vector<std::string>(argv + 1, argv + argc))) return *code;
    while (program.Frame()) {}
    return program.Finish();
}
