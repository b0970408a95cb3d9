#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class RefRemap;

/// The constant argument of a bound operation.
struct Argument {
    enum class Kind { None, Int, Float, Bool, String, Object } kind = Kind::None;
    int i = 0;
    float f = 0;
    bool b = false;
    std::string s;
    Ref<GameObject> object;
};

/// A list of callbacks that content binds (target object, operation, optional
/// constant argument), plus listeners that code adds at run time. Invoke()
/// calls the bound ones in binding order, then the run-time ones. A binding
/// whose target has been destroyed is skipped.
///
/// A copy of an event (as in a copy of a template object) has the bindings
/// and none of the listeners: those belong to the code that added them, to
/// the original.
class DesignerEvent {
public:
    struct Binding {
        ObjectId target;          // the component or object the call goes to
        std::string description;  // "Path Component.Operation(argument)", for messages
        Argument argument;
        // Receives the live target; the ids stay data so a copy can repoint them.
        std::function<void(Object* target, const Argument&)> call;
    };

    DesignerEvent() = default;
    DesignerEvent(const DesignerEvent& other) : bindings_(other.bindings_) {}
    DesignerEvent& operator=(const DesignerEvent& other) {
        bindings_ = other.bindings_;
        listeners_.clear();
        return *this;
    }
    DesignerEvent(DesignerEvent&&) noexcept = default;
    DesignerEvent& operator=(DesignerEvent&&) noexcept = default;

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
            if (Object* target = ObjectRegistry::Find(b.target)) b.call(target, b.argument);
        auto listeners = listeners_;
        for (auto& [id, fn] : listeners) fn();
    }

    /// Repoints the bindings' targets and object arguments through `remap`.
    void Remap(const RefRemap& remap);

    const std::vector<Binding>& Bindings() const { return bindings_; }
    size_t ListenerCount() const { return listeners_.size(); }

private:
    std::vector<Binding> bindings_;
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextId_ = 1;
};

}  // namespace engine
