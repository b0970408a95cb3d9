#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/core/Object.h"

namespace engine {

/// From the ids of a copied tree's objects and components to the ids of
/// their copies. A copy's references into its own tree are passed through
/// it so they point at the copy; ids it does not know stay as they are.
class RefRemap {
public:
    void Add(ObjectId original, ObjectId copy) { map_[Key(original)] = copy; }
    /// The copy's id for `id`, or `id` itself when it is outside the copied tree.
    ObjectId operator()(ObjectId id) const {
        auto it = map_.find(Key(id));
        return it == map_.end() ? id : it->second;
    }
    template <class T>
    void Apply(Ref<T>& ref) const {
        ObjectId to = (*this)(ref.Id());
        // The copy is of the same class as its original, so the cast holds.
        if (!(to == ref.Id())) ref = static_cast<T*>(ObjectRegistry::Find(to));
    }

private:
    static uint64_t Key(ObjectId id) { return (uint64_t{id.index} << 32) | id.generation; }
    std::unordered_map<uint64_t, ObjectId> map_;
};

}  // namespace engine
