#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class AssetLoader;
class World;
}  // namespace engine

namespace app {

class Frontend;
class GameHost;
class LogFile;
class ScriptRunner;
class Trace;

/// What the platform's entry tells the program about itself: the one thing
/// that differs in how a run is set up. The rest of what differs (who owns
/// the frame loop) stays in the entry (main.cpp, WebMain.cpp).
struct ProgramPlatform {
    /// Where the content is when --content does not say.
    std::filesystem::path contentDir;
    /// Whether the entry can hand a whole run to the program (RunToEnd): the
    /// desktop can, the browser owns the frame loop and calls Frame instead,
    /// so it offers no --random-input.
    bool blockingRuns = true;
    /// Whether a windowed run keeps a log file (the desktop; the browser has
    /// its console, and a file there would be stored with every line).
    bool logFile = true;
};

/// The pizza program: reads its command line and sets the world, the window
/// (or none), the content and the session script up, then plays the run,
/// either one frame per call (the browser, whose page owns the frame loop) or
/// to its end (the desktop). See README for the options.
class Program {
public:
    explicit Program(ProgramPlatform platform);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    /// Sets the run up. Returns the exit status when the run is over already
    /// (help, bad arguments, content that does not load), nullopt to go on.
    std::optional<int> Start(const std::vector<std::string>& args);
    /// Runs one frame (and the script's commands up to the next one); false
    /// once the run is over.
    bool Frame();
    /// Plays the run to its end: the script, then the random play if asked
    /// for, or frames until the window closes or --until is reached.
    void RunToEnd();
    /// The run's exit status; a failure's message goes to standard error.
    int Finish();

private:
    void RunRandomInput();

    ProgramPlatform platform_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<Trace> trace_;
    std::unique_ptr<LogFile> logFile_;
    std::unique_ptr<Frontend> frontend_;
    std::unique_ptr<engine::AssetLoader> assets_;
    std::unique_ptr<GameHost> host_;
    std::unique_ptr<ScriptRunner> runner_;
    std::optional<double> randomInput_;
    bool randomPauses_ = false;
    uint64_t seed_ = 0;
    int failedCode_ = 0;
    std::string failure_;
    bool started_ = false;
};

}  // namespace app
