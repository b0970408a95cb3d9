#pragma once

#include <memory>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class World;

/// Something attached to a game object. Components are owned by their object
/// and live and die with it.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other) : Object(other) {}
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    World& world() const;

    /// Runs once the component is attached and its object is awake. Engine
    /// components use it to register with the world's systems.
    virtual void OnAttach() {}
    /// Runs just before the component goes away (also when its object does).
    virtual void OnDetach() {}
    /// The object's active-in-hierarchy flag changed. Engine components use it
    /// to join and leave their systems; behaviours get their hooks through it.
    virtual void OnActiveChanged(bool /*active*/) {}

    /// A copy of this component for a copy of its object.
    virtual std::unique_ptr<Component> Clone() const = 0;

    bool IsDestroyQueued() const { return destroyQueued_; }
    /// Behaviours say so once, so the frame loop needs no cast per component.
    bool IsBehaviour() const { return isBehaviour_; }

protected:
    bool isBehaviour_ = false;

private:
    friend class GameObject;
    friend class World;
    friend class Behaviour;
    GameObject* gameObject_ = nullptr;
    bool destroyQueued_ = false;
    bool attached_ = false;
};

/// Gives a component class its Clone() through its copy constructor.
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
