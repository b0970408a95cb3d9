#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Frontend.h"
#include "app/ScriptRunner.h"
#include "app/Trace.h"
#include "engine/core/World.h"

namespace app {

/// Runs frames of a World through a frontend, and is what session scripts
/// drive: pointer and focus in, trace lines and objects out.
class GameHost final : public ScriptHost {
public:
    GameHost(engine::World& world, Frontend& frontend, Trace& trace, double fixedDt, std::optional<double> until,
             std::vector<Screenshot> screenshots);

    bool ScreenPointOf(const ScriptTarget& target, engine::Vec2& out, std::string& error) override;
    void SetPointer(bool down, engine::Vec2 screen) override;
    void SetFocus(bool focused) override;
    bool StepFrame() override;
    double FrameStep() const override { return fixedDt_ > 0 ? fixedDt_ : 1.0 / 60; }
    const std::vector<std::string>& TraceLines() const override { return trace_.Texts(); }
    std::optional<bool> IsActive(const std::string& path) override;

    /// Set when something ended the run with an error (a scene that did not
    /// load, a screenshot that could not be saved).
    const std::string& Error() const { return error_; }
    bool Quit() const { return quit_; }
    /// Screenshot times that were never reached.
    std::vector<Screenshot> PendingScreenshots() const { return screenshots_; }

    engine::GameObject* FindTarget(const std::string& path) const;

private:
    /// A fixed step runs far ahead of the wall clock; while a request is in
    /// flight it is held to it instead, so a network time-out falls at the
    /// same game time as in a window and the run stays repeatable.
    void PaceWhileRequestsRun();

    engine::World& world_;
    Frontend& frontend_;
    Trace& trace_;
    double fixedDt_;
    std::optional<double> until_;
    double runTime_ = 0;  // seconds of frames this host has stepped
    std::vector<Screenshot> screenshots_;
    bool scriptedPointer_ = false;
    bool down_ = false;
    std::string error_;
    bool quit_ = false;
    bool pacing_ = false;
    std::chrono::steady_clock::time_point paceWallStart_;
    double paceGameStart_ = 0;
};

}  // namespace app
