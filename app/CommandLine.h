#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Screenshot {
    double time = 0;
    std::string file;
};

/// The pizza program's command line (see README).
struct CommandLine {
    bool headless = false;
    bool fullscreen = false;
    std::string scene;  // empty: the splash
    std::optional<double> fixedDt;
    std::optional<unsigned long long> seed;
    std::string script;
    std::map<std::string, std::string> defines;  // --define NAME=VALUE: what the script's ${NAME}s stand for
    std::optional<double> until;
    std::optional<double> randomInput;  // seconds of random play
    bool randomPauses = false;          // the random player stops to watch now and then
    std::string trace;
    std::string dataDir;
    std::string settings;
    std::string content;  // content directory; empty: next to the program
    std::vector<Screenshot> screenshots;
    bool help = false;
    bool version = false;         // print the program's version and exit
    bool listComponents = false;  // print the component reference and exit
};

struct CommandLineResult {
    CommandLine options;
    std::string error;  // set when the arguments are bad
};

CommandLineResult ParseCommandLine(const std::vector<std::string>& args);
const char* Usage();

}  // namespace app
