/*
 * Copies the ad settings into one process-wide record, looked up by key, and hands the simulation
 * settings to the current ad kit host.
 */
#include "AdEnvironment.h"

#include "AdKitHost.h"
#include "Settings.h"

namespace VantorelStudio {

std::string AdEnvironment::ProductionId(std::string_view key) const {
    auto it = productionIds.find(key);
    return it == productionIds.end() ? std::string() : it->second;
}

AdEnvironment& AdEnvironment::Current() {
    static AdEnvironment environment;
    return environment;
}

void AdEnvironment::Configure(const engine::Settings& settings, bool headless) {
    AdEnvironment& env = Current();
    env.configServer = settings.AdConfigServer();
    // Cleared first so a second call keeps no identifier from the earlier settings.
    env.productionIds.clear();
    for (auto& [key, value] : settings.AdUnits().items())
        if (value.is_string()) env.productionIds[key] = value.get<std::string>();
    auto& host = engine::ads::AdKitHost::Get();
    host.settings = engine::ads::AdKitSettings::FromJson(settings.AdKitSimulation());
    // Must follow the assignment above, which replaces the whole settings object.
    if (headless) host.settings.autoClose = true;
}

}  // namespace VantorelStudio
