#pragma once
// Every game object and component has an id of {index, generation}. A weak
// reference (Ref<T>) keeps only the id and looks the object up each time, so
// a reference to something destroyed reads as empty instead of dangling.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Assert.h"

namespace engine {

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live object
    bool IsValid() const { return generation != 0; }
    bool operator==(const ObjectId&) const = default;
};

class Object;

/// Process-wide table from ids to live objects. Main thread only.
class ObjectRegistry {
public:
    static ObjectId Add(Object* object);
    static void Remove(ObjectId id);
    static Object* Find(ObjectId id);
    static size_t LiveCount();
    /// How many objects have been removed so far: while it stays the same,
    /// every object that was alive still is (systems skip per-frame checks).
    static uint64_t RemovedCount();
};

class Object {
public:
    Object();
    /// A copy is a new object with an id of its own.
    Object(const Object&);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId Id() const { return id_; }
    /// Still registered: not yet destroyed.
    bool IsAlive() const { return ObjectRegistry::Find(id_) == this; }

private:
    ObjectId id_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id_(object ? object->Id() : ObjectId{}) {}
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : id_(other.Id()) {}

    /// The object, or nullptr once it is destroyed (or was never set).
    T* Get() const { return static_cast<T*>(ObjectRegistry::Find(id_)); }
    /// Dereferencing is for a reference known to be set: test a "missing" one first.
    T* operator->() const {
        T* object = Get();
        ENGINE_ASSERT(object, "a missing Ref dereferenced");
        return object;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId Id() const { return id_; }
    bool operator==(const Ref& o) const { return id_ == o.id_; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    void Reset() { id_ = {}; }

private:
    ObjectId id_;
};

}  // namespace engine
