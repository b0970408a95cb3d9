/*
 * Places a sprite's box and outline in the world and tests points against them. The sprite keeps
 * its geometry unflipped, so each method applies flipX and flipY itself. Covers brings the point
 * into the sprite's space, while WorldOutline and WorldBounds take the shape out through the
 * object's matrix.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/scene/Registry.h"

namespace engine {

Rect SpriteRenderer::LocalRect() const {
    if (!sprite) return {};
    Rect r = sprite->LocalRect();
    // Flipping mirrors the picture around its pivot, which is the local origin.
    if (flipX) r.x = -(r.x + r.w);
    // The far edge becomes the near one, so the size stays positive: a box from -1 to 2 turns into
    // one from -2 to 1.
    if (flipY) r.y = -(r.y + r.h);
    return r;
}

Bounds SpriteRenderer::WorldBounds() const {
    if (!sprite) return {transform()->Position(), {}};
    return WorldBoxOfRect(LocalRect(), transform()->LocalToWorld());
}

bool SpriteRenderer::Covers(Vec2 worldPoint) const {
    if (!sprite) return false;
    Vec2 q = transform()->InverseTransformPoint({worldPoint.x, worldPoint.y, 0}).xy();
    // The outline is traced from the unflipped picture.
    if (flipX) q.x = -q.x;
    if (flipY) q.y = -q.y;
    // One flag runs through all the paths, so a point in a hole is flipped twice and ends up
    // outside.
    bool in = false;
    for (const auto& path : sprite->GetOutline())
        for (size_t i = 0, j = path.size() - 1; i < path.size(); j = i++) {
            const Vec2 a = path[i], b = path[j];
            if ((a.y > q.y) != (b.y > q.y) && q.x < a.x + (b.x - a.x) * (q.y - a.y) / (b.y - a.y)) in = !in;
        }
    return in;
}

std::vector<Vec2> SpriteRenderer::WorldOutline() const {
    std::vector<Vec2> out;
    if (!sprite) return out;
    const Mat4 m = transform()->LocalToWorld();
    // A single flip reverses the direction in which a path's points run; both flips together keep
    // it.
    for (const auto& path : sprite->GetOutline())
        for (Vec2 p : path) out.push_back(m.MultiplyPoint({flipX ? -p.x : p.x, flipY ? -p.y : p.y, 0}).xy());
    return out;
}

ENGINE_REGISTER_COMPONENT(SpriteRenderer) {
    t.Property("enabled", &Behaviour::Enabled, &Behaviour::SetEnabled);
    t.Field("sortingLayerName", &Renderer::sortingLayerName);
    t.Field("sortingOrder", &Renderer::sortingOrder);
    t.Field("sprite", &SpriteRenderer::sprite);
    t.Field("color", &SpriteRenderer::color);
    t.Field("flipX", &SpriteRenderer::flipX);
    t.Field("flipY", &SpriteRenderer::flipY);
    t.Field("material", &SpriteRenderer::material);
    t.Field("maskInteraction", &SpriteRenderer::maskInteraction);
    t.Field("drawMode", &SpriteRenderer::drawMode);
    t.Operation("SetAlpha", &SpriteRenderer::SetAlpha);
}

}  // namespace engine
