#pragma once

#include <string>

#include "Behaviour.h"
#include "Math.h"

namespace engine {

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
};

}  // namespace engine
