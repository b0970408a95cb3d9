#include "app/Program.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "adkit/AdKitHost.h"
#include "app/ArtCacheDir.h"
#include "app/CommandLine.h"
#include "app/ComponentReference.h"
#include "app/Frontend.h"
#include "app/GameHost.h"
#include "app/LogFile.h"
#include "app/RandomInput.h"
#include "app/ScriptRunner.h"
#include "app/SessionScript.h"
#include "app/Trace.h"
#if __has_include("app/WindowFrontend.h")
#include "app/WindowFrontend.h"
#define PIZZA_HAS_WINDOW 1
#endif
#include "engine/anim/Ease.h"
#include "engine/anim/TweenEngine.h"
#include "engine/core/EnumNames.h"
#include "engine/core/World.h"
#include "engine/loading/AssetLoader.h"
#include "engine/loading/SceneLoader.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Settings.h"
#include "engine/services/Localization.h"
#include "engine/services/Platform.h"
#include "game/shell/GameController.h"

namespace fs = std::filesystem;

namespace app {
namespace {

constexpr int kExitFailed = 1;
constexpr int kExitBadInput = 2;
const char* const kSplashScene = "Splash";
// 2026-06-01 10:00 UTC: the day scripted runs believe it is.
constexpr int64_t kFixedCalendarStart = 1780308000;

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

Program::Program(ProgramPlatform platform) : platform_(std::move(platform)) {}

Program::~Program() {
    // In the order a run's locals ended before: what drives the world first, the world last.
    runner_.reset();
    host_.reset();
    assets_.reset();
    frontend_.reset();
    logFile_.reset();
    trace_.reset();
    world_.reset();
}

std::optional<int> Program::Start(const std::vector<std::string>& args) {
    // A full disk or a file size limit is an error the stores report, not a
    // signal that ends the game.
    std::signal(SIGXFSZ, SIG_IGN);
    CommandLineResult parsed = ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fputs(Usage(), stderr);
        return Fail(kExitBadInput, parsed.error);
    }
    const CommandLine& o = parsed.options;
    if (o.help) {
        std::fputs(Usage(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("pizza %s\n", PIZZA_VERSION);
        return 0;
    }
    if (o.listComponents) {
        std::fputs(ComponentReference().c_str(), stdout);
        return 0;
    }
    if (o.randomInput && !platform_.blockingRuns)
        return Fail(kExitBadInput, "--random-input is not offered here: it plays the whole run in one call");
    randomInput_ = o.randomInput;
    randomPauses_ = o.randomPauses;

    fs::path content = o.content.empty() ? platform_.contentDir : fs::path(o.content);
    engine::Settings settings;
    try {
        settings =
            engine::Settings::Load(content / "settings.json", o.settings.empty() ? fs::path{} : fs::path(o.settings));
    } catch (const std::exception& e) {
        return Fail(kExitBadInput, e.what());
    }

    std::vector<ScriptCommand> script;
    // An empty script is still a script: it plays nothing and ends at once.
    const bool scripted = !o.script.empty();
    if (scripted) {
        std::string text;
        if (!ReadFile(o.script, text)) return Fail(kExitBadInput, "cannot read script " + o.script);
        ScriptParseResult r = ParseSessionScript(text, o.script, o.defines);
        if (!r.ok()) return Fail(kExitBadInput, r.error);
        script = std::move(r.commands);
    }

    engine::WorldOptions wo;
    wo.dataDir = o.dataDir.empty() ? DefaultDataDir() : fs::path(o.dataDir);
    wo.seed = o.seed.value_or(0x5eed);
    // Unseeded runs differ from launch to launch where a child could learn
    // an answer by heart (the parental gate's questions).
    if (!o.seed) wo.entropy = (static_cast<uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
    // A scripted or seeded run dates what it keeps (the album's pizzas) from
    // a fixed day, so it repeats and its traces compare.
    if (scripted || o.seed) wo.calendarStart = kFixedCalendarStart;
    seed_ = wo.seed;
    world_ = std::make_unique<engine::World>(wo);
    engine::World& world = *world_;
    world.platform().appIdentifier = settings.AppIdentifier();
    world.platform().appVersion = settings.AppVersion();
    world.SetSettings(std::make_shared<engine::Settings>(settings));
    // No one taps a headless run's advertisements: they close after their time.
    if (o.headless) engine::ads::AdKitHost::Get().settings.autoClose = true;
    std::optional<engine::Ease> ease = EaseNamed(settings.DefaultEase());
    if (!ease)
        return Fail(kExitBadInput, "settings: \"defaultEase\" names no ease: \"" + settings.DefaultEase() + "\"");
    world.tweens().SetDefaultEase(*ease);

    trace_ = std::make_unique<Trace>(world.log());
    trace_->SetKeepTexts(scripted);
    // Long windowed runs would otherwise keep every line in memory twice.
    world.log().SetKeepLines(false);
    if (!trace_->Open(o.trace)) return Fail(kExitBadInput, "cannot write the trace to " + o.trace);
    // A windowed run keeps a log for later; with --data-dir it stays in there.
    const fs::path logPath = o.dataDir.empty() ? LogFile::DefaultFile() : wo.dataDir / "pizza.log";
    if (!o.headless && platform_.logFile && !logPath.empty()) {
        logFile_ = std::make_unique<LogFile>(world.log(), logPath);
        std::string why;
        if (logFile_->Open(why)) {
            logFile_->Write(engine::Log::Level::Info, "pizza " PIZZA_VERSION " started");
        } else {
            std::fprintf(stderr, "pizza: no log file: %s\n", why.c_str());
            logFile_.reset();
        }
    }

    if (o.headless) {
        frontend_ = std::make_unique<HeadlessFrontend>();
    } else {
#ifndef PIZZA_HAS_WINDOW
        return Fail(kExitBadInput, "this build has no window; run with --headless");
#else
        WindowOptions options{1280, 720, o.fullscreen, "Pizza Maker"};
        // Art drawn at a size is kept for the next start: drawing SVG is most of a first frame.
        const ArtCacheDir art = o.dataDir.empty() ? ArtCacheDir::Settle(wo.dataDir, ArtCacheDir::CacheHome())
                                                  : ArtCacheDir{wo.dataDir / "art-cache", ""};
        if (!art.note.empty()) world.log().Write(art.note);
        options.artCacheDir = art.dir;
        options.contentRoot = content;
        auto window = std::make_unique<WindowFrontend>(options);
        std::string why;
        if (!window->Open(world, why)) {
            if (logFile_) logFile_->Write(engine::Log::Level::Error, "cannot open the window: " + why);
            return Fail(kExitBadInput,
                        "cannot open the window (" + why + "); to play without a display, use --headless");
        }
        window->SetScripted(scripted);
        frontend_ = std::move(window);
#endif
    }

    // The browser's runtime fills LANG from navigator.language, so this one
    // reading serves the desktop and the page alike. Set on the platform the
    // frontend put in, just before the language is chosen.
    world.platform().systemLocale =
        engine::Localization::FromEnvironment(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    assets_ = std::make_unique<engine::AssetLoader>(content);
    engine::SceneLoader::Install(world, *assets_);
    std::string error;
    const std::string first = o.scene.empty() ? kSplashScene : o.scene;
    if (!world.LoadSceneNow(first, &error)) return Fail(kExitBadInput, error);
    // The first frame runs at time 0 (its scripts start then), so "4.5 s after
    // the start" reads 4.500 on the game clock.
    world.Step(0);

    // Scripted and headless runs step 1/60 s, so a script's waits fall at the
    // same game times in a window, headless and in the browser; a window
    // played by hand follows the wall clock.
    double dt = o.fixedDt.value_or(o.headless || scripted ? 1.0 / 60 : 0.0);
    host_ = std::make_unique<GameHost>(world, *frontend_, *trace_, dt, o.until, o.screenshots);
    if (scripted) {
        runner_ = std::make_unique<ScriptRunner>(*host_, o.script);
        runner_->Start(std::move(script));
    }
    started_ = true;
    return std::nullopt;
}

bool Program::Frame() {
    if (!started_) return false;
    if (runner_) return runner_->Advance();
    return host_->StepFrame();
}

void Program::RunToEnd() {
    if (!started_) return;
    if (runner_) {
        while (runner_->Advance()) {}
        if (runner_->Outcome().exitCode != 0 || !host_->Error().empty()) return;
    }
    if (randomInput_) RunRandomInput();
    else if (!runner_)
        while (host_->StepFrame()) {}
}

void Program::RunRandomInput() {
    // A script, if any, brings the game where the random play begins.
    auto step = [] {
        game::GameController* c = game::GameController::Instance();
        return c ? std::to_string(c->currentScene) : std::string();
    };
    RandomInput random(*host_, *world_, seed_, step);
    random.pauses = randomPauses_;
    RandomInputOutcome r = random.Run(*randomInput_);
    std::fprintf(stderr,
                 "pizza: random input: %d taps, %d drags, %d holds, %d focus changes, %d ad cards closed, "
                 "%d scenes or steps reached\n",
                 r.taps, r.drags, r.holds, r.focusChanges, r.adsClosed, r.progress);
    if (r.exitCode != 0) {
        world_->log().Write(r.message);
        failedCode_ = kExitFailed;
        failure_ = r.message;
    }
}

int Program::Finish() {
    if (!started_) return kExitBadInput;
    int code = 0;
    if (runner_ && runner_->Outcome().exitCode != 0) code = Fail(kExitFailed, runner_->Outcome().message);
    else if (failedCode_ != 0) code = Fail(failedCode_, failure_);
    if (!host_->Error().empty()) {
        if (logFile_) logFile_->Write(engine::Log::Level::Error, host_->Error());
        return Fail(kExitBadInput, host_->Error());
    }
    if (logFile_ && code != 0)
        logFile_->Write(engine::Log::Level::Error,
                        runner_ && runner_->Outcome().exitCode != 0 ? runner_->Outcome().message : failure_);
    for (const Screenshot& missed : host_->PendingScreenshots())
        std::fprintf(stderr, "pizza: no screenshot %s: the run ended at game time %.3f, before %g\n",
                     missed.file.c_str(), world_->time().time, missed.time);
    return code;
}

}  // namespace app
