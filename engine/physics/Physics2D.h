#pragma once
// The world's colliders: pointer dispatch to press targets and trigger
// contacts between 2D colliders. Frame step 3 runs DispatchPointer, then
// UpdateContacts.
//
// Pointer dispatch. When the primary pointer goes down, the front-most
// collider under it is pressed and every live behaviour of its object gets
// OnPointerDown. Front-most: higher sorting layer rank, then higher order, of
// the object's first renderer (or, for an object that draws nothing itself,
// the first renderer among its children; none counts as "Default", order 0),
// then smaller world z (nearer the camera), then later in hierarchy order.
// Each later frame while the pointer stays down, the pressed object's live
// behaviours get OnPointerDrag (not in the press frame, nor in the release
// frame), and on release OnPointerUp, wherever the pointer is. Drags and the
// release follow the object, not its collider: they still arrive after the
// collider is disabled or destroyed, and stop once the object is gone.
// Screen-space controls do not shield colliders: a press over a button also
// reaches a collider under it (scripts that mind ask the UI system).
//
// Trigger contacts. Two enabled 2D colliders touch when their convex hulls
// share area. A touching pair reports when at least one of them is a trigger,
// at least one has a simulated Rigidbody2D (on its object or an ancestor),
// and they belong to neither the same object nor the same body. When a pair
// starts touching, the live behaviours of each collider's object get
// OnTriggerEnter2D(the other collider), the trigger's side first. A pair
// reports again only after it has separated; a collider that is disabled or
// destroyed leaves all its pairs at once, so enabling it again while touching
// is a new contact. An enter is delivered only while both colliders are
// still enabled, so a handler that disables one cancels the rest.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class World;
class GameObject;
class Collider;
class Collider2D;
class Rigidbody2D;

/// World-space box of the object's first renderer (what the drop tests use), if it has one.
std::optional<Bounds> FirstRendererBounds(const GameObject& object);

class Physics2D {
public:
    explicit Physics2D(World& world) : world_(world) {}
    Physics2D(const Physics2D&) = delete;

    void DispatchPointer();
    void UpdateContacts();

    /// Every enabled 2D collider containing the world point, front-most first.
    std::vector<Collider2D*> OverlapPointAll(Vec2 world) const;
    /// The enabled collider (2D or 3D box) a press at this world point hits, or nullptr.
    Collider* PressTargetAt(Vec2 world) const;
    /// The object the pointer pressed, while the pointer is down; nullptr otherwise.
    GameObject* PressedObject() const;
    /// Enabled colliders, in the order they were enabled.
    const std::vector<Collider*>& Colliders() const { return colliders_; }

private:
    friend class Collider;
    void Register(Collider* c);
    void Unregister(Collider* c);
    template <class T>
    void SortFrontToBack(std::vector<T*>& hits) const;

    using PairKey = std::pair<uint64_t, uint64_t>;
    static uint64_t Key(ObjectId id) { return (uint64_t{id.generation} << 32) | id.index; }

    World& world_;
    // Raw pointers are safe here: a collider leaves this list in OnDisable,
    // which always runs before it is freed.
    std::vector<Collider*> colliders_;
    Ref<GameObject> pressed_;
    std::vector<PairKey> contacts_;  // sorted; pairs touching since the last update

    struct Shape {
        Collider2D* collider;
        const Rigidbody2D* body;  // attached body, or null
        std::vector<Vec2> hull;
        float minX, maxX, minY, maxY;
    };
    std::vector<Shape> shapes_;
    std::vector<PairKey> touching_;
    std::vector<std::pair<ObjectId, ObjectId>> entered_;  // (trigger side, other) in discovery order
};

}  // namespace engine
