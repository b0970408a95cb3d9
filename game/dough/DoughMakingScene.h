#pragma once

#include "engine/core/Behaviour.h"
#include "game/dough/OnBoundContol.h"

namespace game {

/// The water the jug pours into the bowl: the surface rises first, then
/// the jug's own pictures change.
class DoughMakingScene : public engine::Cloneable<DoughMakingScene, engine::Behaviour> {
public:
    engine::Ref<OnBoundContol> WaterJug;
    /// The water surface in the bowl; grows on Y to scale 1.
    engine::Ref<engine::Transform> waterLayer;

    void WaterAnimaiton();

private:
    engine::Sequence Water();
};

}  // namespace game
