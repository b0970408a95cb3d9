/*
 * Stamps log lines with their time and passes them to memory and an optional output; lines logged
 * before construction wait in early_ until Open provides an output.
 */
#include "app/Trace.h"

namespace app {

Trace::Trace(engine::Log& log) : log_(log) {
    // Lines written before the trace listened (the world's start-up: a
    // damaged preferences file) wait for it, so none is lost.
    for (const engine::Log::Line& line : log_.Lines()) {
        early_.push_back(Format(line));
        texts_.push_back(early_.back());
    }
    listener_ = log_.AddListener([this](const engine::Log::Line& line) {
        if (!keepTexts_ && !out_) return;
        std::string text = Format(line);
        // The write comes before the move below, which leaves text with unspecified contents.
        if (out_) {
            std::fwrite(text.data(), 1, text.size(), out_);
            std::fputc('\n', out_);
        }
        if (keepTexts_) texts_.push_back(std::move(text));
    });
}

Trace::~Trace() {
    // Unhooked first, since the listener captures this and writes to out_, which may be closed
    // below.
    log_.RemoveListener(listener_);
    if (out_) std::fflush(out_);
    // Standard output is flushed above but stays open.
    if (ownsFile_ && out_) std::fclose(out_);
}

bool Trace::Open(const std::string& destination) {
    if (destination.empty()) return true;
    if (destination == "-") {
        out_ = stdout;
        WriteEarly();
        return true;
    }
    out_ = std::fopen(destination.c_str(), "w");
    ownsFile_ = out_ != nullptr;
    if (out_) WriteEarly();
    return out_ != nullptr;
}

void Trace::WriteEarly() {
    for (const std::string& text : early_) {
        std::fwrite(text.data(), 1, text.size(), out_);
        std::fputc('\n', out_);
    }
    // Cleared so that another Open does not write them again.
    early_.clear();
}

std::string Trace::Format(const engine::Log::Line& line) {
    char stamp[48];
    // A time of 12.5 gives "[12.500] ".
    std::snprintf(stamp, sizeof stamp, "[%.3f] ", line.time);
    return stamp + line.text;
}

}  // namespace app
