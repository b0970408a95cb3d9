#pragma once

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
class ScriptRunner;
class Trace;

/// The pizza program in the browser (WebMain.cpp; see README "The web
/// build"): reads its command line, sets the world, the window and the session
/// script up as main.cpp does, and runs one frame per call, since the browser
/// owns the frame loop. The desktop's options that a page cannot use
/// (--random-input, --list-components) are not offered here.
class Program {
public:
    Program();
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    /// Sets the run up. Returns the exit status when the run is over already
    /// (help, bad arguments, content that does not load), nullopt to go on.
    std::optional<int> Start(const std::vector<std::string>& args);
    /// Runs one frame (and the script's commands up to the next one); false
    /// once the run is over.
    bool Frame();
    /// The run's exit status; a failure's message goes to standard error.
    int Finish();

private:
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<Trace> trace_;
    std::unique_ptr<Frontend> frontend_;
    std::unique_ptr<engine::AssetLoader> assets_;
    std::unique_ptr<GameHost> host_;
    std::unique_ptr<ScriptRunner> runner_;
    bool started_ = false;
};

}  // namespace app
