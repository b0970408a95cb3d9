#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

namespace engine {

/// The one-instance rule that every kept service follows: the first object to
/// wake up becomes `instance` and is kept across scene loads; a later copy
/// (its scene loaded again) destroys its own object. True for the kept one.
template <class T>
bool KeepFirstInstance(Ref<T>& instance, T& self) {
    if (!instance) {
        instance = &self;
        self.world().DontDestroyOnLoad(self.gameObject());
        return true;
    }
    if (instance.Get() != &self) self.world().Destroy(self.gameObject());
    return false;
}

/// One live T for the whole run. The first T to wake up becomes the
/// instance and is kept across scene loads; a later copy (its scene loaded
/// again) destroys its own object. Instance() makes one on demand.
/// Subclasses that override Awake call PersistentSingleton<T>::Awake() first
/// and stop when IsDuplicate() says so.
template <class T>
class PersistentSingleton : public Behaviour {
public:
    static T* Instance() {
        if (T* t = instance_.Get()) return t;
        if (!World::HasCurrent()) return nullptr;
        World& w = World::Current();
        if (T* found = w.FindObjectOfType<T>(true)) {
            instance_ = found;
            return found;
        }
        GameObject* go = w.CreateObject(typeid(T).name());
        T* made = go->AddComponent<T>();
        if (!instance_) instance_ = made;
        return instance_.Get();
    }
    static bool HasInstance() { return static_cast<bool>(instance_); }

protected:
    void Awake() override {
        T& self = static_cast<T&>(*this);
        if (!KeepFirstInstance(instance_, self) && instance_.Get() != &self) duplicate_ = true;
    }
    bool IsDuplicate() const { return duplicate_; }

private:
    static inline Ref<T> instance_;
    bool duplicate_ = false;
};

}  // namespace engine
