/*
 * Plays parsed commands against a host by setting pointer and focus, resolving targets and
 * searching trace lines. Start builds the Body coroutine and resumes it up to its first due frame;
 * each Advance resumes it again, and the host's frame runs at the start of that resume, so pointer
 * state set before a pause is in place for the frame. A failed command and a run the host has
 * ended both stop the loop, but only the failure sets exit code 1. Pointer position, button state
 * and trace cursor carry over from one command to the next.
 */
#include "app/ScriptRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app {

using engine::Vec2;

namespace {
std::string FormatSeconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", s);
    return buf;
}
}  // namespace

ScriptRunner::~ScriptRunner() {
    // The body suspends at its end instead of freeing itself, so a finished coroutine needs
    // destroying as much as a paused one.
    if (play_.handle) play_.handle.destroy();
}

int ScriptRunner::FramesFor(double seconds) const {
    double dt = host_.FrameStep();
    // Written as negations so that NaN also gives 0 frames.
    if (!(dt > 0) || !(seconds > 0)) return 0;
    // Scripts and the command line keep both in range; this only keeps a bad pair from overflowing.
    double frames = std::round(seconds / dt);
    // Rounding picks the nearest whole frame: at 1/60 s a frame, 0.25 s is 15 frames and 0.001 s
    // is 0. The cap is tested before the cast, because converting a double beyond int's range is
    // undefined.
    return frames < 2e9 ? static_cast<int>(frames) : 2000000000;
}

bool ScriptRunner::StepFrame() {
    if (ended_) return false;
    if (!host_.StepFrame()) ended_ = true;
    return !ended_;
}

bool ScriptRunner::Glide::Next(Vec2& at) {
    if (k >= frames) return false;
    // Counted before use, so the first position is already one step along and the last has t = 1:
    // with 4 frames, t runs 0.25, 0.5, 0.75, 1.
    ++k;
    float t = static_cast<float>(k) / static_cast<float>(frames);
    at = from + (to - from) * t;
    return true;
}

ScriptRunner::Glide ScriptRunner::GlideTo(Vec2 to, double seconds) const {
    // At least one frame, so a move of 0 s still reaches its target.
    return Glide{pointer_, to, std::max(1, FramesFor(seconds))};
}

void ScriptRunner::Fail(const ScriptCommand& c, const std::string& message) {
    outcome_.exitCode = 1;
    outcome_.message = fileName_ + ":" + std::to_string(c.line) + ": " + message;
}

bool ScriptRunner::Resolve(const ScriptCommand& c, const ScriptTarget& t, Vec2& out) {
    std::string error;
    if (host_.ScreenPointOf(t, out, error)) return true;
    Fail(c, error.empty() ? "\"" + t.Describe() + "\" names nothing" : error);
    return false;
}

long ScriptRunner::FindFromCursor(const std::string& text) const {
    const auto& lines = host_.TraceLines();
    for (size_t i = cursor_; i < lines.size(); ++i)
        if (lines[i].find(text) != std::string::npos) return static_cast<long>(i);
    return -1;
}

ScriptOutcome ScriptRunner::Run(const std::vector<ScriptCommand>& commands) {
    Start(commands);
    while (Advance()) {}
    return outcome_;
}

void ScriptRunner::Start(std::vector<ScriptCommand> commands) {
    // The old coroutine goes first: it holds references into commands_, which the next line
    // replaces.
    if (play_.handle) play_.handle.destroy();
    commands_ = std::move(commands);
    play_ = Body();
    Resume();
}

bool ScriptRunner::Advance() {
    if (!play_.handle || play_.handle.done()) return false;
    Resume();
    return !play_.handle.done();
}

void ScriptRunner::Resume() {
    play_.handle.resume();
    // An exception leaves the body at its final suspension, so the promise carries it to the
    // caller here. It is thrown once; a later Advance finds the body done and returns false.
    if (std::exception_ptr error = play_.handle.promise().error) {
        play_.handle.promise().error = nullptr;
        std::rethrow_exception(error);
    }
}

ScriptRunner::Play ScriptRunner::Body() {
    using K = ScriptCommand::Kind;
    for (const ScriptCommand& c : commands_) {
        // A break inside a case leaves only that case or its loop; this test is what ends the
        // script.
        if (ended_ || outcome_.exitCode != 0) break;
        switch (c.kind) {
            case K::Wait:
                for (int i = FramesFor(c.seconds); i > 0; --i)
                    if (!co_await Frame()) break;
                break;
            case K::Press: {
                Vec2 p;
                if (!Resolve(c, c.a, p)) break;
                pointer_ = p;
                down_ = true;
                host_.SetPointer(true, p);
                co_await Frame();
                break;
            }
            case K::Move: {
                Vec2 p;
                if (!Resolve(c, c.a, p)) break;
                // The glide keeps its own copy of the start, so Next can write pointer_ without
                // shifting the line it follows. down_ is left as it was.
                for (Glide g = GlideTo(p, c.seconds); g.Next(pointer_);) {
                    host_.SetPointer(down_, pointer_);
                    if (!co_await Frame()) break;
                }
                break;
            }
            case K::Release:
                down_ = false;
                host_.SetPointer(false, pointer_);
                co_await Frame();
                break;
            case K::Tap: {
                // No taps touch nothing, not even the pointer's place.
                if (c.count == 0) break;
                Vec2 p;
                if (!Resolve(c, c.a, p)) break;
                pointer_ = p;
                // Every tap uses the point found above, even if the target moves meanwhile. Down
                // and up each get a frame of their own.
                for (int i = 0; i < c.count && !ended_; ++i) {
                    host_.SetPointer(true, p);
                    if (!co_await Frame()) break;
                    host_.SetPointer(false, p);
                    co_await Frame();
                }
                down_ = false;
                break;
            }
            case K::Hold:
                down_ = true;
                host_.SetPointer(true, pointer_);
                for (int i = FramesFor(c.seconds); i > 0; --i)
                    if (!co_await Frame()) break;
                break;
            case K::Drag:
                for (int i = 0; i < c.count && !ended_; ++i) {
                    // Both ends are found again for each: the first drag may move them.
                    Vec2 a, b;
                    if (!Resolve(c, c.a, a) || !Resolve(c, c.b, b)) break;
                    pointer_ = a;
                    down_ = true;
                    host_.SetPointer(true, a);
                    if (!co_await Frame()) break;
                    bool moved = true;
                    // At 1/60 s a frame, 0.5 s takes 30 frames here, 32 with the press and the
                    // release.
                    for (Glide g = GlideTo(b, c.seconds); moved && g.Next(pointer_);) {
                        host_.SetPointer(down_, pointer_);
                        moved = co_await Frame();
                    }
                    if (!moved) break;
                    down_ = false;
                    host_.SetPointer(false, pointer_);
                    co_await Frame();
                }
                break;
            case K::Focus: host_.SetFocus(c.flag); break;
            case K::Until: {
                // Searched before any frame runs, so a line already written after the cursor
                // matches at once, even with 0 s.
                long at = FindFromCursor(c.text);
                int limit = FramesFor(c.seconds);
                for (int i = 0; at < 0 && i < limit; ++i) {
                    if (!co_await Frame()) break;
                    at = FindFromCursor(c.text);
                }
                if (at >= 0) {
                    // A match at index 4 moves the cursor to 5, so the same line cannot satisfy
                    // the next until or expect.
                    cursor_ = static_cast<size_t>(at) + 1;
                } else if (!ended_) {
                    // Only a search that used up its frames fails; a run that ended first leaves
                    // the exit code alone.
                    Fail(c, "no trace line containing \"" + c.text + "\" within " + FormatSeconds(c.seconds) + " s");
                }
                break;
            }
            case K::Expect: {
                long at = FindFromCursor(c.text);
                if (at < 0) Fail(c, "expected a trace line containing \"" + c.text + "\" after the last match");
                else cursor_ = static_cast<size_t>(at) + 1;
                break;
            }
            case K::Absent: {
                const auto& lines = host_.TraceLines();
                for (size_t i = 0; i < lines.size(); ++i)
                    if (lines[i].find(c.text) != std::string::npos) {
                        Fail(c, "trace line " + std::to_string(i + 1) + " contains \"" + c.text + "\": " + lines[i]);
                        break;
                    }
                break;
            }
            case K::Active:
            case K::Inactive: {
                auto active = host_.IsActive(c.text);
                // A path that names nothing fails both kinds, so a misspelled path cannot pass as
                // inactive.
                if (!active) Fail(c, "\"" + c.text + "\" names nothing");
                else if (*active != (c.kind == K::Active))
                    Fail(c, "\"" + c.text + "\" is " + (*active ? "active" : "inactive"));
                break;
            }
        }
    }
}

}  // namespace app
