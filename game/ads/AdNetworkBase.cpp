/*
 * Passes adapters' lines to the world's log; by default an impression is just such a line.
 */
#include "game/ads/AdNetworkBase.h"

#include "engine/core/World.h"

namespace VantorelStudio {

void AdNetworkBase::RecordImpression() { Log("Recording ad impression for " + FullClassName()); }

void AdNetworkBase::Log(const std::string& line) { world_.log().Write(line); }

}  // namespace VantorelStudio
