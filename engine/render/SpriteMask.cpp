/*
 * Decides which sprites a mask clips and which points its shape covers. MaskApplies weighs the
 * target's interaction mode, the mask's own state and the sorting range, while Covers looks only
 * at the shape. Neither calls the other, so a full answer for one point of one sprite takes both.
 */
#include "engine/render/SpriteMask.h"

#include <utility>

#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Registry.h"

namespace engine {
namespace {

bool InsidePolygon(const std::vector<Vec2>& poly, Vec2 p) {
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vec2 a = poly[i], b = poly[j];
        // Each edge crossed to the right of the point flips the answer, so an odd count means
        // inside. Level edges fail the first test, which also keeps the division from a zero
        // divisor.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

}  // namespace

bool SpriteMask::MaskApplies(const SpriteRenderer& target) const {
    if (target.maskInteraction == SpriteMaskInteraction::None) return false;
    if (!IsActiveAndEnabled() || !sprite) return false;
    if (!isCustomRangeActive) return true;
    auto key = [](int rank, int order) { return std::pair{rank, order}; };
    auto k = key(target.SortingLayerRank(), target.sortingOrder);
    auto back = key(RankOfLayer(backSortingLayerName), backSortingOrder);
    auto front = key(RankOfLayer(frontSortingLayerName), frontSortingOrder);
    // Pairs compare by layer rank first, then by order. With both bounds on one layer, back 0 and
    // front 5 take in orders 1 to 5.
    return back < k && k <= front;
}

bool SpriteMask::Covers(Vec3 worldPoint) const {
    if (!sprite) return false;
    Vec3 local = transform()->InverseTransformPoint(worldPoint);
    Rect r = sprite->LocalRect();
    // The pixels decide only when there are four bytes for each one and the box has an area to
    // divide by.
    if (sprite->pixels.size() >= static_cast<size_t>(sprite->width) * sprite->height * 4 && r.w > 0 && r.h > 0) {
        float u = (local.x - r.x) / r.w, v = (local.y - r.y) / r.h;
        if (u < 0 || u >= 1 || v < 0 || v >= 1) return false;
        int px = static_cast<int>(u * sprite->width);
        int py = sprite->height - 1 - static_cast<int>(v * sprite->height);  // pixel rows run from the top
        uint8_t alpha = sprite->pixels[(static_cast<size_t>(py) * sprite->width + px) * 4 + 3];
        // The cutoff itself does not cover: at 0.2, alpha 51 is out and 52 is in.
        return alpha / 255.0f > alphaCutoff;
    }
    for (const auto& poly : sprite->GetOutline())
        if (poly.size() >= 3 && InsidePolygon(poly, local.xy())) return true;
    return false;
}

Bounds SpriteMask::WorldBounds() const {
    if (!sprite) return {transform()->Position(), {}};
    return WorldBoxOfRect(sprite->LocalRect(), transform()->LocalToWorld());
}

ENGINE_REGISTER_COMPONENT(SpriteMask) {
    t.Property("enabled", &Behaviour::Enabled, &Behaviour::SetEnabled);
    t.Field("sortingLayerName", &Renderer::sortingLayerName);
    t.Field("sortingOrder", &Renderer::sortingOrder);
    t.Field("sprite", &SpriteMask::sprite);
    t.Field("alphaCutoff", &SpriteMask::alphaCutoff);
    t.Field("isCustomRangeActive", &SpriteMask::isCustomRangeActive);
    t.Field("frontSortingLayerName", &SpriteMask::frontSortingLayerName);
    t.Field("frontSortingOrder", &SpriteMask::frontSortingOrder);
    t.Field("backSortingLayerName", &SpriteMask::backSortingLayerName);
    t.Field("backSortingOrder", &SpriteMask::backSortingOrder);
}

}  // namespace engine
