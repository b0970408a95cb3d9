#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

/// A rectangle of `size` around `offset` in local units. Left at size (0, 0)
/// (a collider added at run time), it fits the sprite of the object's first
/// renderer when it wakes, or takes (1, 1) when there is none.
class BoxCollider2D final : public Cloneable<BoxCollider2D, Collider2D> {
public:
    Vec2 size{0, 0};

    bool OverlapPoint(Vec2 world) const override;
    void WorldHull(std::vector<Vec2>& out) const override;

protected:
    void Awake() override;
};

}  // namespace engine
