#include "engine/physics/Collider2D.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    for (const GameObject* go = gameObject(); go; go = go->Parent())
        if (auto* rb = go->GetComponent<Rigidbody2D>()) return rb->simulated ? rb : nullptr;
    return nullptr;
}

float Collider2D::Depth() const { return transform()->TransformPoint({offset.x, offset.y, 0}).z; }

bool Collider2D::WorldToLocal(Vec2 world, Vec2& local) const {
    // Only the x/y part of the transform matters for a flat shape seen along z,
    // so a zero z scale (common on 2D art) does not make it singular.
    Mat4 m = transform()->LocalToWorld();
    float a = m.m[0], b = m.m[4], c = m.m[1], d = m.m[5];
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return false;
    float x = world.x - m.m[12], y = world.y - m.m[13];
    local = {(d * x - b * y) / det, (a * y - c * x) / det};
    return true;
}

}  // namespace engine
