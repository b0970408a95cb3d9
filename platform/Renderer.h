#pragma once

#include <memory>
#include <string>

#include "Behaviour.h"
#include "Math.h"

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
    /// Layer rank: 0 for "Default", 1 for "Dragging", other names after.
    int SortingLayerRank() const;
    /// The sprite whose outline a collider added to this object fits to; none by default.
    virtual std::shared_ptr<Sprite> OutlineSprite() const { return nullptr; }
};

}  // namespace engine
