#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/SessionScript.h"
#include "engine/core/Math.h"

namespace app {

/// What a script needs from the running game. The pizza program implements
/// it over a World; tests use a fake.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    /// Screen pixels of a target, or false with a reason.
    virtual bool ScreenPointOf(const ScriptTarget& target, engine::Vec2& out, std::string& error) = 0;
    /// Pointer state for the frames that follow.
    virtual void SetPointer(bool down, engine::Vec2 screen) = 0;
    virtual void SetFocus(bool focused) = 0;
    /// Runs one frame; false once the run is over (its time limit reached).
    virtual bool StepFrame() = 0;
    virtual double FrameStep() const = 0;
    /// Every trace line written so far, in order.
    virtual const std::vector<std::string>& TraceLines() const = 0;
    /// Whether the object is active in the hierarchy; nullopt when the path names nothing.
    virtual std::optional<bool> IsActive(const std::string& path) = 0;
};

struct ScriptOutcome {
    int exitCode = 0;     // 0 ran to the end (or the run's time ran out), 1 failed
    std::string message;  // "file:line: what failed"
};

/// Plays the commands against the host, frame by frame.
class ScriptRunner {
public:
    ScriptRunner(ScriptHost& host, std::string fileName) : host_(host), fileName_(std::move(fileName)) {}
    ScriptOutcome Run(const std::vector<ScriptCommand>& commands);

private:
    bool Frames(int n);
    bool Frame();
    int FramesFor(double seconds) const;
    bool Resolve(const ScriptCommand& c, const ScriptTarget& t, engine::Vec2& out);
    /// Index of the first line containing `text` at or after the cursor, or -1.
    long FindFromCursor(const std::string& text) const;
    bool MoveTo(engine::Vec2 to, double seconds);
    void Fail(const ScriptCommand& c, const std::string& message);

    ScriptHost& host_;
    std::string fileName_;
    engine::Vec2 pointer_;
    bool down_ = false;
    size_t cursor_ = 0;  // trace lines before this one are spent by until/expect
    bool ended_ = false;
    ScriptOutcome outcome_;
};

}  // namespace app
