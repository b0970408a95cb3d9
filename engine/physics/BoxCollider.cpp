/*
 * Tests presses against a 3D box by flattening its eight transformed corners to x/y and checking
 * the point against their convex hull.
 */
#include "engine/physics/BoxCollider.h"

#include <vector>

#include "engine/core/Geometry2D.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(BoxCollider) {
    t.Property("enabled", &Behaviour::Enabled, &Behaviour::SetEnabled);
    t.Field("center", &BoxCollider::center);
    t.Field("size", &BoxCollider::size);
}

void BoxCollider::Awake() {
    // A nonzero x or y keeps the size as set; z alone does not, so (0, 0, 5) is overwritten.
    if (size.x != 0 || size.y != 0) return;
    if (auto sprite = RendererSprite()) {
        Rect r = sprite->LocalRect();
        Vec2 c = r.Center();
        center = {c.x, c.y, 0};
        size = {r.w, r.h, 0};
    } else {
        size = {1, 1, 1};
    }
}

bool BoxCollider::HitsPointer(Vec2 world) const {
    Mat4 m = transform()->LocalToWorld();
    Vec3 h = size / 2;
    std::vector<Vec2> corners;
    corners.reserve(8);
    for (float sx : {-1.f, 1.f})
        for (float sy : {-1.f, 1.f})
            for (float sz : {-1.f, 1.f})
                corners.push_back(m.MultiplyPoint(center + Vec3{sx * h.x, sy * h.y, sz * h.z}).xy());
    // Rotation changes which corners form the outline, so the hull picks them out; at zero depth
    // the corners coincide in pairs.
    return PointInConvex(world, ConvexHull(std::move(corners)));
}

float BoxCollider::Depth() const { return transform()->TransformPoint(center).z; }

}  // namespace engine
