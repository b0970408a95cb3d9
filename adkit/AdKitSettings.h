#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine::ads {

/// How one kind of advertisement of one kit behaves in the simulated kits.
struct AdKindSimulation {
    /// Seconds of real time from a load request to its answer.
    double loadSeconds = 0.5;
    /// Share of loads that get an advertisement (0..1); the rest get no fill.
    double fillRate = 1.0;
    /// Non-empty: every load fails with this error text.
    std::string loadError;
    /// Non-empty: every show fails to present with this error text.
    std::string showError;
};

/// The simulated ad kits' behaviour, from the settings' "adKitSimulation"
/// block. Kinds are named "<kit>.<kind>": admob.banner, admob.interstitial,
/// admob.rewarded, admob.appopen, videoads.interstitial, videoads.rewarded;
/// "<kit>.init" describes a kit's initialisation (loadSeconds is its
/// latency, loadError makes it fail). A kind's negative numbers mean "as the
/// top-level value", so the settings file can list every kind.
struct AdKitSettings {
    double initSeconds = 0.2;
    /// How long a full-screen advertisement plays: a video's countdown, and
    /// with autoClose the time after which any full-screen card closes itself.
    double showSeconds = 2.0;
    /// Headless runs: full-screen advertisements close without a tap.
    bool autoClose = false;
    /// Whether a video watched to its end earns its reward.
    bool rewardEarned = true;
    AdKindSimulation defaults;
    std::map<std::string, AdKindSimulation, std::less<>> kinds;

    /// The behaviour of one kind: its own entry, or the defaults.
    AdKindSimulation For(std::string_view kit, std::string_view kind) const;
    double InitSeconds(std::string_view kit) const;
    std::string InitError(std::string_view kit) const;

    /// Reads the settings block. Missing keys keep their defaults and values
    /// of the wrong kind are ignored: the simulation is a test aid, not content
    /// that must fail loudly.
    static AdKitSettings FromJson(const nlohmann::json& block);
};

}  // namespace engine::ads
