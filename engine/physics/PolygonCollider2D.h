#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

/// A polygon in local units around the object's pivot (plus `offset`).
/// Point tests use the even-odd rule over `points` and `extraPaths`, so
/// concave outlines and holes test exactly; contacts use the convex hull of
/// all the points, which is what a drag-and-touch game needs and keeps the
/// overlap test simple.
///
/// Left empty (a collider added at run time), it fits the alpha outline of
/// the sprite of the object's first renderer when it wakes: the first closed
/// outline goes into `points`, any further ones into `extraPaths`.
class PolygonCollider2D final : public Cloneable<PolygonCollider2D, Collider2D> {
public:
    std::vector<Vec2> points;
    std::vector<std::vector<Vec2>> extraPaths;

    bool OverlapPoint(Vec2 world) const override;
    void WorldHull(std::vector<Vec2>& out) const override;

protected:
    void Awake() override;

private:
    // Contacts ask for the hull every frame while the points rarely change:
    // the local hull is kept with a copy of the points it was made from.
    mutable std::vector<Vec2> hullSource_;
    mutable std::vector<Vec2> localHull_;
};

}  // namespace engine
