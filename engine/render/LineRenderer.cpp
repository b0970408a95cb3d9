/*
 * Stores a line's points and measures the box around them. Points are kept as given and pass
 * through the object's transform only when read in world terms, and only if useWorldSpace is off.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/scene/Registry.h"

namespace engine {

// A negative count empties the line; shrinking drops points from the end.
void LineRenderer::SetPositionCount(int count) { positions.resize(static_cast<size_t>(std::max(count, 0))); }

void LineRenderer::SetPosition(int index, Vec3 p) {
    // An index outside the line is ignored here, and GetPosition answers it with a default point,
    // so neither grows the list.
    if (index < 0 || index >= PositionCount()) return;
    positions[index] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) return {};
    return positions[index];
}

Vec3 LineRenderer::WorldPosition(int index) const {
    Vec3 p = GetPosition(index);
    return useWorldSpace ? p : transform()->TransformPoint(p);
}

Bounds LineRenderer::WorldBounds() const {
    // Without points there is no first corner to start from, so the object's position stands in.
    if (positions.empty()) return {transform()->Position(), {}};
    Mat4 m = transform()->LocalToWorld();
    auto world = [&](Vec3 p) { return useWorldSpace ? p : m.MultiplyPoint(p); };
    Vec3 mn = world(positions[0]), mx = mn;
    for (const Vec3& q : positions) {
        Vec3 p = world(q);
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)};
    }
    // Widths of 0.2 and 0.6 pad the box by 0.3 on each side in x and y. The transform's scale does
    // not affect this padding.
    float half = std::max(startWidth, endWidth) * 0.5f;
    Vec3 pad{half, half, 0};
    return Bounds::FromMinMax(mn - pad, mx + pad);
}

ENGINE_REGISTER_COMPONENT(LineRenderer) {
    t.Property("enabled", &Behaviour::Enabled, &Behaviour::SetEnabled);
    t.Field("sortingLayerName", &Renderer::sortingLayerName);
    t.Field("sortingOrder", &Renderer::sortingOrder);
    t.Field("positions", &LineRenderer::positions);
    t.Field("useWorldSpace", &LineRenderer::useWorldSpace);
    t.Field("startWidth", &LineRenderer::startWidth);
    t.Field("endWidth", &LineRenderer::endWidth);
    t.Field("startColor", &LineRenderer::startColor);
    t.Field("endColor", &LineRenderer::endColor);
    t.Field("loop", &LineRenderer::loop);
    t.Operation("SetPositionCount", &LineRenderer::SetPositionCount);
}

}  // namespace engine
