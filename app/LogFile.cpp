/*
 * Appends time-stamped, levelled lines to a file and moves it aside when it grows too big. Open
 * prepares the directory, picks up the size left by earlier runs and subscribes to the log; from
 * then on log lines and direct Write calls both go through Append, which adds to the running size
 * and may rotate. While no file is open, Append drops its line. The log is held by reference, so
 * it must outlive this object.
 */
#include "app/LogFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <system_error>

#include "app/Trace.h"

namespace fs = std::filesystem;

namespace app {

LogFile::LogFile(engine::Log& log, fs::path file, std::uintmax_t limit)
    : log_(log), file_(std::move(file)), limit_(limit) {}

LogFile::~LogFile() {
    // Zero means Open never subscribed. The listener captures `this`, so it must not outlast the
    // object.
    if (listener_) log_.RemoveListener(listener_);
    if (out_) std::fclose(out_);
}

const char* LogFile::LevelName(engine::Log::Level level) {
    switch (level) {
        case engine::Log::Level::Debug: return "DEBUG";
        case engine::Log::Level::Info: return "INFO ";
        case engine::Log::Level::Warning: return "WARN ";
        case engine::Log::Level::Error: return "ERROR";
    }
    return "INFO ";
}

fs::path LogFile::DefaultFile() {
    // Only an absolute path counts; a relative or empty value falls through to HOME.
    if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && *xdg == '/') return fs::path(xdg) / "pizza/pizza.log";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/state/pizza/pizza.log";
    return {};
}

bool LogFile::Open(std::string& error) {
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    if (ec) {
        error = "cannot make " + file_.parent_path().string() + ": " + ec.message();
        return false;
    }
    const std::uintmax_t size = fs::file_size(file_, ec);
    // A file that does not exist yet has no readable size and counts as empty.
    size_ = ec ? 0 : size;
    RotateIfFull();
    // A rotation has already opened the new file.
    if (!out_) out_ = std::fopen(file_.c_str(), "a");
    if (!out_) {
        error = "cannot write " + file_.string() + ": " + std::strerror(errno);
        return false;
    }
    listener_ = log_.AddListener([this](const engine::Log::Line& line) { Append(line.level, Trace::Format(line)); });
    return true;
}

void LogFile::Write(engine::Log::Level level, const std::string& text) { Append(level, text); }

void LogFile::Append(engine::Log::Level level, const std::string& line) {
    if (!out_) return;
    char stamp[32] = "";
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    const int n = std::fprintf(out_, "%s %s %s\n", stamp, LevelName(level), line.c_str());
    // Each line reaches the disk as it happens: the run may end by a crash.
    std::fflush(out_);
    if (n > 0) size_ += static_cast<std::uintmax_t>(n);
    RotateIfFull();
}

void LogFile::RotateIfFull() {
    // Checked after a whole line is written, so no line is split: with a limit of 100, a 30-byte
    // line at size 90 leaves 120 bytes, then rotates.
    if (size_ < limit_) return;
    if (out_) std::fclose(out_);
    out_ = nullptr;
    std::error_code ec;
    fs::path older = file_;
    older += ".1";
    fs::rename(file_, older, ec);
    // Could it not move aside, the file starts over rather than grow on.
    out_ = std::fopen(file_.c_str(), ec ? "w" : "a");
    // Right on both paths: the file was either renamed away or truncated by "w".
    size_ = 0;
}

}  // namespace app
