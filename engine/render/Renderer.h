#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class Sprite;

/// Base of everything drawn in the world (sprites, masks, lines, particles).
/// Drawing order: sorting layer ("Default" below "Dragging"), then order in
/// layer, then hierarchy order.
class Renderer : public Behaviour {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    /// World-space axis-aligned box of what this renderer draws.
    virtual Bounds WorldBounds() const = 0;
    /// The sprite a polygon collider fits its outline to, when this renderer shows one.
    virtual std::shared_ptr<Sprite> OutlineSprite() const { return nullptr; }
    /// Layer rank: 0 for "Default", 1 for "Dragging", other names after.
    int SortingLayerRank() const { return RankOfLayer(sortingLayerName); }
    static int RankOfLayer(const std::string& layerName);

    /// Axis-aligned world box around the four transformed corners of a local rectangle.
    static Bounds WorldBoxOfRect(Rect local, const Mat4& localToWorld);
};

}  // namespace engine
