#pragma once

#include <type_traits>
#include <typeinfo>

#include "engine/core/GameObject.h"

namespace engine {

/// Whether `c` is exactly of the final class T. Cheaper than a dynamic_cast,
/// which compares type names as strings on every miss: the UI walks every
/// component of every control each frame. The engine and the game link into
/// one executable, where each class has one type_info object.
template <class T>
bool IsExactly(const Component& c) {
    static_assert(std::is_final_v<T>, "only a final class can be matched exactly");
    return &typeid(c) == &typeid(T);
}

/// The first live (not destroy-queued) component of exactly the final class T.
template <class T>
T* FindExact(const GameObject& go) {
    for (auto& c : go.Components())
        if (IsExactly<T>(*c) && !c->IsDestroyQueued()) return static_cast<T*>(c.get());
    return nullptr;
}

}  // namespace engine
