#include "game/ads/FamiliesMode.h"

#include "engine/core/World.h"
#include "engine/scene/Settings.h"
#include "game/ads/VantorelAds.h"

namespace VantorelStudio {

bool FamiliesMode::IsOn(const engine::World& world) {
    if (world.settings().Bool("families.enabled")) return true;
    // Asking must not make a façade where none runs (a scene started on its own).
    return VantorelAds::HasInstance() && VantorelAds::Instance()->familiesMode;
}

}  // namespace VantorelStudio
