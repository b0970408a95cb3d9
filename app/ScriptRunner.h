#pragma once

#include <coroutine>
#include <exception>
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

/// Plays the commands against the host, frame by frame. Run() plays a whole
/// script; a frame loop that the caller does not own (the browser's) calls
/// Start() once and then Advance() once per frame instead.
class ScriptRunner {
public:
    ScriptRunner(ScriptHost& host, std::string fileName) : host_(host), fileName_(std::move(fileName)) {}
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    ScriptOutcome Run(const std::vector<ScriptCommand>& commands);
    /// Plays the commands up to the first one that needs a frame.
    void Start(std::vector<ScriptCommand> commands);
    /// Runs one frame and the commands up to the next frame; false once the
    /// script is over (Outcome() then says how it went).
    bool Advance();
    const ScriptOutcome& Outcome() const { return outcome_; }

private:
    // The script's body is a coroutine that pauses where a frame is due, so
    // it keeps the shape of a plain loop whoever owns the frames.
    struct Play {
        struct promise_type {
            std::exception_ptr error;
            Play get_return_object() { return Play{std::coroutine_handle<promise_type>::from_promise(*this)}; }
            std::suspend_always initial_suspend() noexcept { return {}; }
            std::suspend_always final_suspend() noexcept { return {}; }
            void return_void() {}
            void unhandled_exception() { error = std::current_exception(); }
        };
        std::coroutine_handle<promise_type> handle;
    };
    /// `co_await Frame()` runs one frame; it reads false once the run is over.
    struct FrameAwaiter {
        ScriptRunner& runner;
        bool await_ready() const noexcept { return runner.ended_; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        bool await_resume() const { return runner.StepFrame(); }
    };
    /// The pointer positions of a move, one per frame.
    struct Glide {
        engine::Vec2 from, to;
        int frames, k = 0;
        bool Next(engine::Vec2& at);
    };

    Play Body();
    void Resume();
    FrameAwaiter Frame() { return FrameAwaiter{*this}; }
    bool StepFrame();
    int FramesFor(double seconds) const;
    Glide GlideTo(engine::Vec2 to, double seconds) const;
    bool Resolve(const ScriptCommand& c, const ScriptTarget& t, engine::Vec2& out);
    /// Index of the first line containing `text` at or after the cursor, or -1.
    long FindFromCursor(const std::string& text) const;
    void Fail(const ScriptCommand& c, const std::string& message);

    ScriptHost& host_;
    std::string fileName_;
    std::vector<ScriptCommand> commands_;
    Play play_;
    engine::Vec2 pointer_;
    bool down_ = false;
    size_t cursor_ = 0;  // trace lines before this one are spent by until/expect
    bool ended_ = false;
    ScriptOutcome outcome_;
};

}  // namespace app
