#pragma once
// Plays a session script over the real content in a world set up as the
// pizza program sets up a headless run (settings with the script's own
// override, the ad cards closing by themselves, the default ease), with a
// frontend of the caller's that is called after every frame. Used by the
// whole-pizza profile (DrawBench) and the memory check (WholePizzaBench).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "adkit/AdKitHost.h"
#include "app/Frontend.h"
#include "app/GameHost.h"
#include "app/ScriptRunner.h"
#include "app/SessionScript.h"
#include "app/Trace.h"
#include "engine/anim/Ease.h"
#include "engine/anim/TweenEngine.h"
#include "engine/core/EnumNames.h"
#include "engine/core/World.h"
#include "engine/loading/AssetLoader.h"
#include "engine/loading/SceneLoader.h"
#include "engine/scene/Settings.h"
#include "engine/services/Platform.h"

namespace bench {

/// Calls `onFrame` after every frame; draws nothing itself.
class FrameHook final : public app::Frontend {
public:
    std::function<void(engine::World&)> onFrame;
    bool PumpEvents(engine::World&) override { return true; }
    void Present(engine::World& world) override {
        if (onFrame) onFrame(world);
    }
    bool SaveScreenshot(const std::string&, std::string& error) override {
        error = "no screenshots here";
        return false;
    }
    double FrameDelta() override { return 1.0 / 60; }
    bool Draws() const override { return true; }
};

inline bool ReadText(const std::filesystem::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

/// The defines of `theme`'s line in tests/e2e/themes.list (the per-theme
/// scripts' ${NAME}s); none when the list has no such line.
inline app::ScriptDefines ThemeDefines(const std::filesystem::path& list, const std::string& theme) {
    std::string text;
    if (!ReadText(list, text)) return {};
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("THEME=" + theme + " ", 0) != 0) continue;
        app::ScriptDefines defines;
        std::istringstream words(line);
        for (std::string w; words >> w;)
            if (size_t eq = w.find('='); eq != std::string::npos) defines[w.substr(0, eq)] = w.substr(eq + 1);
        return defines;
    }
    return {};
}

/// A world on the real content, started at the splash as a run is.
class ScriptedRun {
public:
    /// `script` is a session script of tests/e2e (its "# settings:" line is honoured).
    ScriptedRun(const std::filesystem::path& content, const std::filesystem::path& script,
                const std::filesystem::path& dataDir, const app::ScriptDefines& defines = {})
        : assets_(content) {
        std::string text;
        if (!ReadText(script, text)) {
            error = "cannot read " + script.string();
            return;
        }
        app::ScriptParseResult parsed = app::ParseSessionScript(text, script.string(), defines);
        if (!parsed.ok()) {
            error = parsed.error;
            return;
        }
        commands = std::move(parsed.commands);
        std::filesystem::path override;
        const std::string directive = "# settings: ";
        if (text.rfind(directive, 0) == 0)
            override = script.parent_path() / text.substr(directive.size(), text.find('\n') - directive.size());
        engine::Settings settings;
        try {
            settings = engine::Settings::Load(content / "settings.json", override);
        } catch (const std::exception& e) {
            error = e.what();
            return;
        }
        std::filesystem::remove_all(dataDir);
        engine::WorldOptions wo;
        wo.dataDir = dataDir;
        wo.seed = 1;
        world = std::make_unique<engine::World>(wo);
        world->platform().appIdentifier = settings.AppIdentifier();
        world->platform().appVersion = settings.AppVersion();
        world->SetSettings(std::make_shared<engine::Settings>(settings));
        engine::ads::AdKitHost::Get().settings.autoClose = true;
        if (auto ease = engine::EnumFromName<engine::Ease>(settings.DefaultEase()))
            world->tweens().SetDefaultEase(*ease);
        world->log().SetKeepLines(false);
        trace_ = std::make_unique<app::Trace>(world->log());
        if (const char* file = std::getenv("PIZZA_BENCH_TRACE")) trace_->Open(file);
        engine::SceneLoader::Install(*world, assets_);
        if (!world->LoadSceneNow("Splash", &error)) return;
        world->Step(0);
        host_ = std::make_unique<app::GameHost>(*world, hook, *trace_, 1.0 / 60, std::nullopt,
                                                std::vector<app::Screenshot>{});
        runner_ = std::make_unique<app::ScriptRunner>(*host_, script.string());
    }

    /// Plays commands on from where the last play left the trace.
    app::ScriptOutcome Play(const std::vector<app::ScriptCommand>& what) {
        if (!runner_) return {1, error};
        return runner_->Run(what);
    }

    /// The script from the theme card on (with the wait before it): what
    /// plays one more pizza from the menu back to the menu.
    std::vector<app::ScriptCommand> FromTheMenu() const {
        for (size_t i = 0; i < commands.size(); ++i)
            if (commands[i].kind == app::ScriptCommand::Kind::Tap &&
                commands[i].a.path.find("Card_") != std::string::npos) {
                const size_t from = i > 0 && commands[i - 1].kind == app::ScriptCommand::Kind::Wait ? i - 1 : i;
                return {commands.begin() + static_cast<long>(from), commands.end()};
            }
        return commands;
    }

    std::unique_ptr<engine::World> world;
    std::vector<app::ScriptCommand> commands;
    FrameHook hook;
    std::string error;

private:
    engine::AssetLoader assets_;
    std::unique_ptr<app::Trace> trace_;
    std::unique_ptr<app::GameHost> host_;
    std::unique_ptr<app::ScriptRunner> runner_;
};

}  // namespace bench
