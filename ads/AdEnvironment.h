#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {
class Settings;
}

namespace VantorelStudio {

/// What the program takes from its settings for the ad layer, set once
/// before the first scene loads: the configuration server's base address and
/// the production ad unit identifiers (by AdIds field name, plus
/// "admobAppOpenId"). Content values win over these; the server wins over both.
struct AdEnvironment {
    std::string configServer;
    std::map<std::string, std::string, std::less<>> productionIds;

    /// "" when the key is absent.
    std::string ProductionId(std::string_view key) const;

    static AdEnvironment& Current();
    /// Takes the settings' "adConfigServer", "adUnits" and "adKitSimulation"
    /// (the last into the running world's ad kits); headless runs close
    /// full-screen advertisements by themselves.
    static void Configure(const engine::Settings& settings, bool headless);
};

}  // namespace VantorelStudio
