#pragma once

#include <memory>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer;

/// An invisible shape that clips sprites: where its sprite's alpha exceeds
/// `alphaCutoff`, sprites with VisibleInsideMask show and sprites with
/// VisibleOutsideMask hide.
///
/// Which sprites a mask affects: every sprite renderer in the world whose
/// maskInteraction is not None, wherever it sits in the hierarchy, as long as
/// the mask is active and enabled. With isCustomRangeActive the mask keeps to
/// the sprites whose (layer, order) lies above (backSortingLayerName,
/// backSortingOrder) and at or below (frontSortingLayerName,
/// frontSortingOrder). Several masks that apply add up their areas.
class SpriteMask : public Cloneable<SpriteMask, Renderer> {
public:
    std::shared_ptr<Sprite> sprite;
    float alphaCutoff = 0.2f;
    bool isCustomRangeActive = false;
    std::string frontSortingLayerName = "Default";
    int frontSortingOrder = 0;
    std::string backSortingLayerName = "Default";
    int backSortingOrder = 0;

    void SetSprite(std::shared_ptr<Sprite> s) { sprite = std::move(s); }

    /// Whether this mask clips `target` (see the class comment for the rule).
    bool MaskApplies(const SpriteRenderer& target) const;
    /// Whether the mask's shape covers a world point: the sprite's pixel alpha
    /// against alphaCutoff when it has pixels, else its outline.
    bool Covers(Vec3 worldPoint) const;

    Bounds WorldBounds() const override;
    std::shared_ptr<Sprite> OutlineSprite() const override { return sprite; }
};

}  // namespace engine
