#include "app/ScriptRunner.h"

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

int ScriptRunner::FramesFor(double seconds) const {
    double dt = host_.FrameStep();
    return dt > 0 ? static_cast<int>(std::llround(seconds / dt)) : 0;
}

bool ScriptRunner::Frame() {
    if (ended_) return false;
    if (!host_.StepFrame()) ended_ = true;
    return !ended_;
}

bool ScriptRunner::Frames(int n) {
    for (int i = 0; i < n; ++i)
        if (!Frame()) return false;
    return true;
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

bool ScriptRunner::MoveTo(Vec2 to, double seconds) {
    Vec2 from = pointer_;
    int n = std::max(1, FramesFor(seconds));
    for (int k = 1; k <= n; ++k) {
        float t = static_cast<float>(k) / static_cast<float>(n);
        pointer_ = from + (to - from) * t;
        host_.SetPointer(down_, pointer_);
        if (!Frame()) return false;
    }
    return true;
}

ScriptOutcome ScriptRunner::Run(const std::vector<ScriptCommand>& commands) {
    using K = ScriptCommand::Kind;
    for (const ScriptCommand& c : commands) {
        if (ended_ || outcome_.exitCode != 0) break;
        switch (c.kind) {
            case K::Wait: Frames(FramesFor(c.seconds)); break;
            case K::Press: {
                Vec2 p;
                if (!Resolve(c, c.a, p)) break;
                pointer_ = p;
                down_ = true;
                host_.SetPointer(true, p);
                Frame();
                break;
            }
            case K::Move: {
                Vec2 p;
                if (!Resolve(c, c.a, p)) break;
                MoveTo(p, c.seconds);
                break;
            }
            case K::Release:
                down_ = false;
                host_.SetPointer(false, pointer_);
                Frame();
                break;
            case K::Tap: {
                Vec2 p;
                if (!Resolve(c, c.a, p)) break;
                pointer_ = p;
                for (int i = 0; i < c.count && !ended_; ++i) {
                    host_.SetPointer(true, p);
                    if (!Frame()) break;
                    host_.SetPointer(false, p);
                    Frame();
                }
                down_ = false;
                break;
            }
            case K::Hold:
                down_ = true;
                host_.SetPointer(true, pointer_);
                Frames(FramesFor(c.seconds));
                break;
            case K::Drag: {
                Vec2 a, b;
                if (!Resolve(c, c.a, a) || !Resolve(c, c.b, b)) break;
                pointer_ = a;
                down_ = true;
                host_.SetPointer(true, a);
                if (!Frame() || !MoveTo(b, c.seconds)) break;
                down_ = false;
                host_.SetPointer(false, pointer_);
                Frame();
                break;
            }
            case K::Focus: host_.SetFocus(c.flag); break;
            case K::Until: {
                long at = FindFromCursor(c.text);
                int limit = FramesFor(c.seconds);
                for (int i = 0; at < 0 && i < limit; ++i) {
                    if (!Frame()) break;
                    at = FindFromCursor(c.text);
                }
                if (at >= 0) {
                    cursor_ = static_cast<size_t>(at) + 1;
                } else if (!ended_) {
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
                if (!active) Fail(c, "\"" + c.text + "\" names nothing");
                else if (*active != (c.kind == K::Active))
                    Fail(c, "\"" + c.text + "\" is " + (*active ? "active" : "inactive"));
                break;
            }
        }
    }
    return outcome_;
}

}  // namespace app
