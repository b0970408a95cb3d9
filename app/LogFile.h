#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"

namespace app {

/// The log a windowed run keeps for later (a parent's "it stopped working"):
/// the trace's lines, each after the wall-clock time and its level,
/// "2026-12-25 04:40:01 INFO  [4.500] #scene SelectionScene". The file stays
/// small: once it passes its limit it becomes FILE.1 (the one before goes)
/// and a new FILE begins, at the start of a run or during one.
class LogFile {
public:
    static constexpr std::uintmax_t kDefaultLimit = 1 << 20;

    LogFile(engine::Log& log, std::filesystem::path file, std::uintmax_t limit = kDefaultLimit);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    /// Creates the directory and opens the file for appending; false with
    /// the reason in `error` (the run goes on without a log file).
    bool Open(std::string& error);
    /// Writes one line of the program's own (a failure it reports on standard error).
    void Write(engine::Log::Level level, const std::string& text);
    const std::filesystem::path& File() const { return file_; }

    static const char* LevelName(engine::Log::Level level);
    /// $XDG_STATE_HOME/pizza/pizza.log, else ~/.local/state/pizza/pizza.log;
    /// empty when neither is known.
    static std::filesystem::path DefaultFile();

private:
    void Append(engine::Log::Level level, const std::string& line);
    void RotateIfFull();

    engine::Log& log_;
    std::filesystem::path file_;
    std::uintmax_t limit_;
    std::FILE* out_ = nullptr;
    std::uintmax_t size_ = 0;
    int listener_ = 0;
};

}  // namespace app
