#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Object.h"

namespace engine {

/// A list of callbacks that content binds (target object, operation, optional
/// constant argument), plus listeners that code adds at run time. Invoke()
/// calls the bound ones in binding order, then the run-time ones. A binding
/// whose target has been destroyed is skipped.
class DesignerEvent {
public:
    struct Binding {
        ObjectId target;           // the component or object the call goes to
        std::string description;   // "Path Component.Operation(argument)", for messages
        std::function<void()> call;
    };

    void Bind(Binding b) { bindings_.push_back(std::move(b)); }
    int AddListener(std::function<void()> fn) {
        listeners_.emplace_back(nextId_, std::move(fn));
        return nextId_++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](auto& p) { return p.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }

    void Invoke() const {
        // Copies: a callback may change the event it was called from.
        auto bindings = bindings_;
        for (auto& b : bindings)
            if (ObjectRegistry::Find(b.target)) b.call();
        auto listeners = listeners_;
        for (auto& [id, fn] : listeners) fn();
    }

    const std::vector<Binding>& Bindings() const { return bindings_; }
    size_t ListenerCount() const { return listeners_.size(); }

private:
    std::vector<Binding> bindings_;
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextId_ = 1;
};

}  // namespace engine
