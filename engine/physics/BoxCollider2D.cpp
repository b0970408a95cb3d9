/*
 * Point tests carry the world point into the rectangle's local space, while hulls carry its
 * corners out to world space. Both use the size and offset that Awake may have taken from the
 * sprite.
 */
#include "engine/physics/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Geometry2D.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(BoxCollider2D) {
    t.Property("enabled", &Behaviour::Enabled, &Behaviour::SetEnabled);
    t.Field("isTrigger", &BoxCollider2D::isTrigger);
    t.Field("offset", &BoxCollider2D::offset);
    t.Field("size", &BoxCollider2D::size);
}

void BoxCollider2D::Awake() {
    if (size.x != 0 || size.y != 0) return;
    if (auto sprite = RendererSprite()) {
        Rect r = sprite->LocalRect();
        size = {r.w, r.h};
        offset = r.Center();
    } else {
        size = {1, 1};
    }
}

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
    Vec2 local;
    // A failed conversion counts as a miss.
    if (!WorldToLocal(world, local)) return false;
    Vec2 d = local - offset;
    // Points on the edge count as inside, and a negative size works too: size.x = -4 accepts d.x
    // from -2 to 2.
    return std::fabs(d.x) <= std::fabs(size.x) / 2 && std::fabs(d.y) <= std::fabs(size.y) / 2;
}

void BoxCollider2D::WorldHull(std::vector<Vec2>& out) const {
    Mat4 m = transform()->LocalToWorld();
    Vec2 h = size / 2;
    out.assign({Apply(m, offset + Vec2{-h.x, -h.y}), Apply(m, offset + Vec2{h.x, -h.y}),
                Apply(m, offset + Vec2{h.x, h.y}), Apply(m, offset + Vec2{-h.x, h.y})});
    // An affine image of a rectangle is convex already; a mirroring scale only turns it clockwise.
    float area = SignedArea2(out);
    // A hull with almost no area, as from a zero scale, comes back empty, so callers must expect
    // no points.
    if (std::fabs(area) < 1e-12f) out.clear();
    else if (area < 0) std::reverse(out.begin(), out.end());
}

}  // namespace engine
