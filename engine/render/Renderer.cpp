/*
 * Ranks sorting layers for the drawing order and boxes a local rectangle in world space.
 */
#include "engine/render/Renderer.h"

namespace engine {

// Names must match exactly; all others share rank 2, above both.
int Renderer::RankOfLayer(const std::string& layerName) {
    if (layerName == "Default") return 0;
    if (layerName == "Dragging") return 1;
    return 2;
}

Bounds Renderer::WorldBoxOfRect(Rect local, const Mat4& localToWorld) {
    const Vec3 corners[4] = {{local.x, local.y, 0},
                             {local.x + local.w, local.y, 0},
                             {local.x + local.w, local.y + local.h, 0},
                             {local.x, local.y + local.h, 0}};
    Vec3 mn = localToWorld.MultiplyPoint(corners[0]);
    Vec3 mx = mn;
    // Every corner is tried, since under a rotation any of them can hold an extreme.
    for (int i = 1; i < 4; ++i) {
        Vec3 p = localToWorld.MultiplyPoint(corners[i]);
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)};
    }
    return Bounds::FromMinMax(mn, mx);
}

}  // namespace engine
