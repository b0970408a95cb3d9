#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace game {

/// A list of callbacks without arguments that a drag handler invokes at its
/// press, drag and release; listeners are added and removed by the id Add gives.
class ActionEvent {
public:
    int Add(std::function<void()> fn) {
        listeners_.emplace_back(++lastId_, std::move(fn));
        return lastId_;
    }
    void Remove(int id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    bool HasListeners() const { return !listeners_.empty(); }
    void Invoke() const {
        auto copy = listeners_;  // a listener may remove itself
        for (auto& [id, fn] : copy) fn();
    }

private:
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int lastId_ = 0;
};

/// The press, drag and release events of the station's drag handlers, with
/// the operations that add and remove their listeners.
class DragActionEvents {
public:
    int AddActionDownListener(std::function<void()> fn) { return ActionDownEvent.Add(std::move(fn)); }
    void RemoveActionDownListener(int id) { ActionDownEvent.Remove(id); }
    int AddActionMoveListener(std::function<void()> fn) { return ActionMoveEvent.Add(std::move(fn)); }
    void RemoveActionMoveListener(int id) { ActionMoveEvent.Remove(id); }
    int AddActionUpListener(std::function<void()> fn) { return ActionUpEvent.Add(std::move(fn)); }
    void RemoveActionUpListener(int id) { ActionUpEvent.Remove(id); }

protected:
    ActionEvent ActionDownEvent;
    ActionEvent ActionMoveEvent;
    ActionEvent ActionUpEvent;
};

}  // namespace game
