#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

/// A node of the scene graph: a name, an active flag, a transform, components
/// and ordered children. Objects are made and destroyed through the World.
class GameObject final : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    World& world() const { return *world_; }
    Transform* transform() const { return transform_.get(); }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    /// Adds a component of type T. Its hooks run at once when the object is
    /// active (or when the surrounding build finishes, see World::Build).
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> c) { return Attach(std::move(c)); }

    template <class T>
    T* GetComponent() const {
        if constexpr (std::is_same_v<T, Transform>) return transform_.get();
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyQueued()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyQueued()) out.push_back(t);
        return out;
    }
    /// Depth first, this object first; includeInactive also visits inactive objects.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    /// Children in order; owned by this object.
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }
    GameObject* Parent() const { return parent_; }

    bool IsDestroyQueued() const { return destroyQueued_; }
    /// Kept across scene loads (its root moves to the persistent roots).
    bool IsPersistent() const;

private:
    friend class World;
    friend class Transform;
    friend class Behaviour;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
    }
    Component* Attach(std::unique_ptr<Component> c);
    void PropagateActive(bool active);

    World* world_;
    std::string name_;
    bool activeSelf_ = true;
    bool destroyQueued_ = false;
    bool awake_ = false;              // hooks have run (false while a build is in progress)
    bool inHierarchyActive_ = false;  // last state announced to components
    std::unique_ptr<Transform> transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    GameObject* parent_ = nullptr;
};

}  // namespace engine
