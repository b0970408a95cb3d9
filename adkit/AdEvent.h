#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine::ads {

/// A list of handlers that code adds and removes by id. Raise calls them in
/// the order they were added; a handler added twice runs twice.
template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    int Add(Handler h) {
        handlers_.emplace_back(nextId_, std::move(h));
        return nextId_++;
    }
    void Remove(int id) {
        std::erase_if(handlers_, [id](auto& p) { return p.first == id; });
    }
    void Clear() { handlers_.clear(); }
    bool Empty() const { return handlers_.empty(); }
    size_t Count() const { return handlers_.size(); }

    void Raise(Args... args) const {
        // A copy: a handler may add or remove handlers of this very event.
        auto handlers = handlers_;
        for (auto& [id, h] : handlers)
            if (h) h(args...);
    }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int nextId_ = 1;
};

}  // namespace engine::ads
