#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A 3D box used as a press target: `center` and `size` in local units.
/// Presses test the box as seen along the view, i.e. its outline projected
/// on x/y, so a box of zero depth (as 2D content sets them) still works.
/// Left at size (0, 0, z) (added at run time), it fits the sprite of the
/// object's first renderer when it wakes, or takes (1, 1, 1).
class BoxCollider final : public Cloneable<BoxCollider, Collider> {
public:
    Vec3 center;
    Vec3 size{0, 0, 0};

    bool HitsPointer(Vec2 world) const override;
    float Depth() const override;

protected:
    void Awake() override;
};

}  // namespace engine
