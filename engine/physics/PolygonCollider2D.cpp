/*
 * Answers presses with the exact outline and contacts with a convex hull. Both start from the same
 * local points, which come from content or, failing that, from the sprite when the collider wakes.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Geometry2D.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(PolygonCollider2D) {
    t.Property("enabled", &Behaviour::Enabled, &Behaviour::SetEnabled);
    t.Field("isTrigger", &PolygonCollider2D::isTrigger);
    t.Field("offset", &PolygonCollider2D::offset);
    t.Field("points", &PolygonCollider2D::points);
    t.Field("extraPaths", &PolygonCollider2D::extraPaths);
}

void PolygonCollider2D::Awake() {
    // Any authored path, even only an extra one, keeps the sprite's outline from being used.
    if (!points.empty() || !extraPaths.empty()) return;
    auto sprite = RendererSprite();
    if (!sprite) return;
    const Sprite::Outline& outline = sprite->GetOutline();
    if (outline.empty()) return;
    points = outline.front();
    extraPaths.assign(outline.begin() + 1, outline.end());
}

bool PolygonCollider2D::OverlapPoint(Vec2 world) const {
    Vec2 local;
    if (!WorldToLocal(world, local)) return false;
    // The offset is taken off here, matching WorldHull, which adds it to each point.
    local = local - offset;
    bool inside = points.size() >= 3 && PointInPolygon(local, points);
    // Each path containing the point flips the answer: inside the outer outline and one hole goes
    // true, then false.
    for (auto& path : extraPaths)
        if (path.size() >= 3 && PointInPolygon(local, path)) inside = !inside;
    return inside;
}

void PolygonCollider2D::WorldHull(std::vector<Vec2>& out) const {
    out.assign(points.begin(), points.end());
    for (auto& path : extraPaths) out.insert(out.end(), path.begin(), path.end());
    // Until here `out` holds the raw local points, compared by value with the cached copy, so
    // editing the points directly still refreshes the hull.
    if (out != hullSource_) {
        hullSource_ = out;
        localHull_ = ConvexHull(out);
    }
    // The image of a convex hull under the object's affine transform is the
    // hull of the image; a mirroring scale only turns it clockwise.
    Mat4 m = transform()->LocalToWorld();
    out.clear();
    for (Vec2 p : localHull_) out.push_back(Apply(m, p + offset));
    float area = SignedArea2(out);
    if (std::fabs(area) < 1e-12f) out.clear();
    else if (area < 0) std::reverse(out.begin(), out.end());
}

}  // namespace engine
