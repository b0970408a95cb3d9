#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

/// Marks an object a finger may drag as one it may also tap, then tap where
/// it goes: the world's tap assistant (TapPlacer) then plays the drag for it,
/// gliding the object from where it is to the tapped spot as a finger would
/// carry it, so the object's own drag script sees an ordinary drag.
/// Switched off, the object is only dragged (a tool whose drag is over).
class TapToPlace final : public Cloneable<TapToPlace, Behaviour> {
public:
    /// A tool that works over a surface (a spoon, a grater): it stays taken
    /// after each tap, and each tap rubs it a little around the tapped spot.
    bool strokes = false;
    /// Where the finger goes, in world units from the tapped spot, for a tool
    /// whose working end is not under the finger (the grater's cheese falls
    /// down and left of it).
    Vec2 fingerOffset;
    /// Seconds of game time the glide to the tapped spot takes.
    float glide = 0.4f;
};

}  // namespace engine
