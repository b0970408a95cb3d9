#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace app {

/// The run's trace: every log line and notice as "[T] TEXT", T being the game
/// clock with three decimals. Kept in memory for session scripts and written
/// to a file or standard output as it happens.
class Trace {
public:
    explicit Trace(engine::Log& log);
    ~Trace();
    Trace(const Trace&) = delete;

    /// "-" writes to standard output; empty writes nowhere. False if the file can't be opened.
    bool Open(const std::string& destination);
    /// Every line so far as written ("[T] TEXT"), so scripts may match the time too.
    const std::vector<std::string>& Texts() const { return texts_; }
    /// Only session scripts read the lines back; a run without one keeps
    /// none, so an hour of play does not grow by its trace.
    void SetKeepTexts(bool keep) { keepTexts_ = keep; }
    static std::string Format(const engine::Log::Line& line);

private:
    void WriteEarly();

    engine::Log& log_;
    std::vector<std::string> early_;  // written before the trace listened, until it is opened
    int listener_ = 0;
    std::FILE* out_ = nullptr;
    bool ownsFile_ = false;
    std::vector<std::string> texts_;
    bool keepTexts_ = true;
};

}  // namespace app
