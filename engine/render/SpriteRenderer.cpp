#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/scene/Registry.h"

namespace engine {

Rect SpriteRenderer::LocalRect() const {
    if (!sprite) return {};
    Rect r = sprite->LocalRect();
    // Flipping mirrors the picture around its pivot, which is the local origin.
    if (flipX) r.x = -(r.x + r.w);
    if (flipY) r.y = -(r.y + r.h);
    return r;
}

Bounds SpriteRenderer::WorldBounds() const {
    if (!sprite) return {transform()->Position(), {}};
    return WorldBoxOfRect(LocalRect(), transform()->LocalToWorld());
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
