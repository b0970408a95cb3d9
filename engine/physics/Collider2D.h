#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class Rigidbody2D;

/// A flat collider in its object's local x/y plane, mapped through the full
/// world transform (parents' position, rotation and scale) and seen along z.
class Collider2D : public Collider {
public:
    /// Trigger colliders report contacts; every collider, trigger or not, takes presses.
    bool isTrigger = false;
    /// Shift of the shape in local units.
    Vec2 offset;

    /// Whether the world point lies inside the shape (whether or not the collider is enabled).
    virtual bool OverlapPoint(Vec2 world) const = 0;
    /// The shape's convex hull in world x/y, counter-clockwise, into `out`.
    virtual void WorldHull(std::vector<Vec2>& out) const = 0;
    /// The simulated Rigidbody2D on this object or its nearest ancestor that has one.
    Rigidbody2D* AttachedRigidbody() const;

    bool HitsPointer(Vec2 world) const override { return OverlapPoint(world); }
    float Depth() const override;

protected:
    Collider2D() = default;
    Collider2D(const Collider2D& o) : Collider(o), isTrigger(o.isTrigger), offset(o.offset) {}

    /// Maps a world point into the shape's local plane; false when the object
    /// is scaled flat in x or y (it then covers no area).
    bool WorldToLocal(Vec2 world, Vec2& local) const;
    /// Local (offset already applied by the caller) to world x/y.
    static Vec2 Apply(const Mat4& m, Vec2 local) { return m.MultiplyPoint({local.x, local.y, 0}).xy(); }
};

}  // namespace engine
