#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

/// Run-time listeners for a control's changing value (a slider's value, a
/// scroll view's position). A copy of the control starts with no listeners:
/// they were added by code for the original and would reach the wrong owner.
template <class T>
class ValueEvent {
public:
    ValueEvent() = default;
    ValueEvent(const ValueEvent&) {}
    ValueEvent& operator=(const ValueEvent&) { return *this; }

    int AddListener(std::function<void(T)> fn) {
        listeners_.emplace_back(nextId_, std::move(fn));
        return nextId_++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](auto& p) { return p.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }

    void Invoke(T value) const {
        // A copy: a listener may add or remove listeners of this event.
        auto listeners = listeners_;
        for (auto& [id, fn] : listeners) fn(value);
    }

private:
    std::vector<std::pair<int, std::function<void(T)>>> listeners_;
    int nextId_ = 1;
};

}  // namespace engine
