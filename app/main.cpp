// The pizza program: plays the game in a window, or headless for tests and
// tools, optionally driven by a session script. See README for the options.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>

#include "adkit/AdKitHost.h"
#include "app/CommandLine.h"
#include "app/ComponentReference.h"
#include "app/Frontend.h"
#include "app/GameHost.h"
#include "app/RandomInput.h"
#include "app/SessionScript.h"
#include "app/Trace.h"
#include "engine/anim/TweenEngine.h"
#include "engine/core/EnumNames.h"
#include "engine/loading/AssetLoader.h"
#include "engine/loading/SceneLoader.h"
#include "engine/scene/Settings.h"
#include "engine/services/Localization.h"
#include "engine/services/Platform.h"
#if __has_include("WindowFrontend.h")
#include "app/WindowFrontend.h"
#define PIZZA_HAS_WINDOW 1
#endif
#include "engine/anim/Ease.h"
#include "engine/core/World.h"
#include "engine/scene/Registry.h"
#include "game/shell/GameController.h"

namespace fs = std::filesystem;

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitBadInput = 2;
const char* const kSplashScene = "Splash";

int Fail(int code, const std::string& message) {
    std::fprintf(stderr, "pizza: %s\n", message.c_str());
    return code;
}

fs::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "pizza";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/pizza";
    return fs::current_path() / ".pizza-data";
}

bool ReadFile(const fs::path& p, std::string& out) {
    // A directory opens as a stream on Linux and reads as nothing.
    std::error_code ec;
    if (fs::is_directory(p, ec)) return false;
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) return false;
    out = s.str();
    return true;
}

std::optional<engine::Ease> EaseNamed(const std::string& name) { return engine::EnumFromName<engine::Ease>(name); }

}  // namespace

int main(int argc, char** argv) {
    // A full disk or a file size limit is an error the stores report, not a
    // signal that ends the game.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    app::CommandLineResult parsed = app::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fputs(app::Usage(), stderr);
        return Fail(kExitBadInput, parsed.error);
    }
    const app::CommandLine& o = parsed.options;
    if (o.help) {
        std::fputs(app::Usage(), stdout);
        return 0;
    }
    if (o.listComponents) {
        std::fputs(app::ComponentReference().c_str(), stdout);
        return 0;
    }

    fs::path content = o.content.empty() ? fs::path(PIZZA_CONTENT_DIR) : fs::path(o.content);
    engine::Settings settings;
    try {
        settings =
            engine::Settings::Load(content / "settings.json", o.settings.empty() ? fs::path{} : fs::path(o.settings));
    } catch (const std::exception& e) {
        return Fail(kExitBadInput, e.what());
    }

    std::vector<app::ScriptCommand> script;
    // An empty script is still a script: it plays nothing and ends at once.
    const bool scripted = !o.script.empty();
    if (scripted) {
        std::string text;
        if (!ReadFile(o.script, text)) return Fail(kExitBadInput, "cannot read script " + o.script);
        app::ScriptParseResult r = app::ParseSessionScript(text, o.script);
        if (!r.ok()) return Fail(kExitBadInput, r.error);
        script = std::move(r.commands);
    }

    engine::WorldOptions wo;
    wo.dataDir = o.dataDir.empty() ? DefaultDataDir() : fs::path(o.dataDir);
    wo.seed = o.seed.value_or(0x5eed);
    if (!o.seed) wo.entropy = (static_cast<uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
    engine::World world(wo);
    world.platform().appIdentifier = settings.AppIdentifier();
    world.platform().appVersion = settings.AppVersion();
    world.SetSettings(std::make_shared<engine::Settings>(settings));
    // No one taps a headless run's advertisements: they close after their time.
    if (o.headless) engine::ads::AdKitHost::Get().settings.autoClose = true;
    std::optional<engine::Ease> ease = EaseNamed(settings.DefaultEase());
    if (!ease)
        return Fail(kExitBadInput, "settings: \"defaultEase\" names no ease: \"" + settings.DefaultEase() + "\"");
    world.tweens().SetDefaultEase(*ease);

    app::Trace trace(world.log());
    trace.SetKeepTexts(scripted);
    // Long windowed runs would otherwise keep every line in memory twice.
    world.log().SetKeepLines(false);
    if (!trace.Open(o.trace)) return Fail(kExitBadInput, "cannot write the trace to " + o.trace);

    std::unique_ptr<app::Frontend> frontend;
    if (o.headless) {
        frontend = std::make_unique<app::HeadlessFrontend>();
    } else {
#ifndef PIZZA_HAS_WINDOW
        return Fail(kExitBadInput, "this build has no window; run with --headless");
#else
        app::WindowOptions options{1280, 720, o.fullscreen, "Pizza Maker"};
        // Art drawn at a size is kept for the next start: drawing SVG is most of a first frame.
        options.artCacheDir = wo.dataDir / "art-cache";
        auto window = std::make_unique<app::WindowFrontend>(options);
        std::string why;
        if (!window->Open(world, why)) return Fail(kExitBadInput, "cannot open the window: " + why);
        window->SetScripted(scripted);
        frontend = std::move(window);
#endif
    }

    // Set on the platform the frontend put in, just before the language is chosen.
    world.platform().systemLocale =
        engine::Localization::FromEnvironment(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    engine::AssetLoader assets(content);
    engine::SceneLoader::Install(world, assets);
    std::string error;
    const std::string first = o.scene.empty() ? kSplashScene : o.scene;
    if (!world.LoadSceneNow(first, &error)) return Fail(kExitBadInput, error);
    // The first frame runs at time 0 (its scripts start then), so "4.5 s after
    // the start" reads 4.500 on the game clock.
    world.Step(0);

    double dt = o.fixedDt.value_or(o.headless ? 1.0 / 60 : 0.0);
    app::GameHost host(world, *frontend, trace, dt, o.until, o.screenshots);
    int code = 0;
    if (scripted) {
        app::ScriptRunner runner(host, o.script);
        app::ScriptOutcome outcome = runner.Run(script);
        if (outcome.exitCode != 0) code = Fail(kExitFailed, outcome.message);
    }
    if (o.randomInput && code == 0 && host.Error().empty()) {
        // A script, if any, brings the game where the random play begins.
        auto step = [] {
            game::GameController* c = game::GameController::Instance();
            return c ? std::to_string(c->currentScene) : std::string();
        };
        app::RandomInput random(host, world, wo.seed, step);
        app::RandomInputOutcome r = random.Run(*o.randomInput);
        std::fprintf(stderr,
                     "pizza: random input: %d taps, %d drags, %d holds, %d focus changes, %d ad cards closed, "
                     "%d scenes or steps reached\n",
                     r.taps, r.drags, r.holds, r.focusChanges, r.adsClosed, r.progress);
        if (r.exitCode != 0) {
            world.log().Write(r.message);
            code = Fail(kExitFailed, r.message);
        }
    } else if (!scripted) {
        while (host.StepFrame()) {}
    }
    if (!host.Error().empty()) return Fail(kExitBadInput, host.Error());
    for (const app::Screenshot& missed : host.PendingScreenshots())
        std::fprintf(stderr, "pizza: no screenshot %s: the run ended at game time %.3f, before %g\n",
                     missed.file.c_str(), world.time().time, missed.time);
    return code;
}
