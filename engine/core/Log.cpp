/*
 * Stamps each line with the game clock, passes it to the listeners and then stores it for later
 * searches if lines are kept.
 */
#include "engine/core/Log.h"

namespace engine {

void Log::Write(std::string text, Level level) {
    Line line{time_.time, std::move(text), level};
    // Listeners may write further lines; iterate over a copy of the list.
    auto listeners = listeners_;
    for (auto& [id, l] : listeners) l(line);
    // Stored last, so a line written by a listener lands before the one that caused it.
    if (keepLines_) lines_.push_back(std::move(line));
}

void Log::Notice(const std::string& kind, const std::string& detail) {
    Write(detail.empty() ? "#" + kind : "#" + kind + " " + detail, Level::Debug);
}

bool Log::Contains(const std::string& text) const { return Count(text) > 0; }

// Counts matching lines, not occurrences, among those still kept.
size_t Log::Count(const std::string& text) const {
    size_t n = 0;
    for (auto& l : lines_) n += l.text.find(text) != std::string::npos ? 1 : 0;
    return n;
}

int Log::AddListener(Listener l) {
    int id = nextListener_++;
    listeners_.emplace_back(id, std::move(l));
    return id;
}

void Log::RemoveListener(int id) {
    std::erase_if(listeners_, [id](auto& p) { return p.first == id; });
}

}  // namespace engine
