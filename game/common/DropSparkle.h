#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class World;
}

namespace game {

/// The stars of a drop that counts, one per scene: content gives its object a
/// particle system simulated in world space (a ring of small stars that fly
/// out, shrink and fade). `At` fires a burst of `count` at a world point;
/// earlier bursts fly on where they were.
class DropSparkle : public engine::Cloneable<DropSparkle, engine::Behaviour> {
public:
    int count = 10;

    /// A burst at `where` (nothing in a scene without a sparkle).
    static void At(engine::World& world, engine::Vec3 where);
};

}  // namespace game
