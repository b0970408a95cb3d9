#pragma once

namespace engine {
class World;
}

namespace VantorelStudio {

/// Families mode, for stores' children's programmes: ads are requested
/// child-directed with the general-audience rating, no app-open ads, no
/// interstitial before the child has played, and a grown-up check (the
/// parental gate) before anything leaves the game or a video ad is offered.
/// On when the settings' "families.enabled" is true or the ad façade has it
/// on (content or the configuration server); nothing switches it off.
class FamiliesMode {
public:
    static bool IsOn(const engine::World& world);
};

}  // namespace VantorelStudio
