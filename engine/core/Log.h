#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"

namespace engine {

/// The one log of a world. Game code writes fixed lines; the engine writes
/// notices (lines that begin with '#': scene loads, audio starts and stops,
/// preference writes, focus changes, opened addresses). Every line carries
/// the game clock at which it was written, and listeners (the trace) see each
/// line as it is written.
class Log {
public:
    /// How much a line matters to whoever reads a log file later: notices
    /// are the machine's record (Debug), most lines are Info, and a line that
    /// says something did not work is a Warning or an Error.
    enum class Level { Debug, Info, Warning, Error };
    struct Line {
        double time;
        std::string text;
        Level level = Level::Info;
    };
    using Listener = std::function<void(const Line&)>;

    explicit Log(const GameTime& time) : time_(time) {}

    void Write(std::string text, Level level = Level::Info);
    /// Writes "#kind detail" (or "#kind" when detail is empty).
    void Notice(const std::string& kind, const std::string& detail = {});

    const std::vector<Line>& Lines() const { return lines_; }
    /// Whether any line written so far contains `text`.
    bool Contains(const std::string& text) const;
    size_t Count(const std::string& text) const;
    void Clear() { lines_.clear(); }

    int AddListener(Listener l);
    void RemoveListener(int id);
    /// Lines are also kept in memory unless this is switched off (long runs).
    void SetKeepLines(bool keep) { keepLines_ = keep; }

private:
    const GameTime& time_;
    std::vector<Line> lines_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListener_ = 1;
    bool keepLines_ = true;
};

}  // namespace engine
