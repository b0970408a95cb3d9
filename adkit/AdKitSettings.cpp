/*
 * Turns the JSON block into simulation settings and answers lookups by kit and kind. FromJson
 * reads the top-level values first, then lays each entry of "kinds" over a copy of them, so a
 * stored entry is complete and For never has to merge.
 */
#include "adkit/AdKitSettings.h"

namespace engine::ads {
namespace {

void ReadNumber(const nlohmann::json& j, const char* key, double& out) {
    if (auto it = j.find(key); it != j.end() && it->is_number()) out = it->get<double>();
}
/// A negative number keeps what the kind inherits.
void ReadOwnNumber(const nlohmann::json& j, const char* key, double& out) {
    // With an inherited loadSeconds of 0.5, -1 leaves 0.5 while 0 is taken as an immediate answer.
    if (auto it = j.find(key); it != j.end() && it->is_number() && it->get<double>() >= 0) out = it->get<double>();
}
void ReadBool(const nlohmann::json& j, const char* key, bool& out) {
    if (auto it = j.find(key); it != j.end() && it->is_boolean()) out = it->get<bool>();
}
void ReadString(const nlohmann::json& j, const char* key, std::string& out) {
    if (auto it = j.find(key); it != j.end() && it->is_string()) out = it->get<std::string>();
}
// Overwrites what is present, so `k` must already hold the inherited values. An empty string
// counts as present: a kind can clear a top-level loadError that way.
void ReadKind(const nlohmann::json& j, AdKindSimulation& k) {
    ReadOwnNumber(j, "loadSeconds", k.loadSeconds);
    ReadOwnNumber(j, "fillRate", k.fillRate);
    ReadString(j, "loadError", k.loadError);
    ReadString(j, "showError", k.showError);
}

}  // namespace

AdKindSimulation AdKitSettings::For(std::string_view kit, std::string_view kind) const {
    std::string key = std::string(kit) + "." + std::string(kind);
    auto it = kinds.find(key);
    return it == kinds.end() ? defaults : it->second;
}

double AdKitSettings::InitSeconds(std::string_view kit) const {
    auto it = kinds.find(std::string(kit) + ".init");
    return it == kinds.end() ? initSeconds : it->second.loadSeconds;
}

std::string AdKitSettings::InitError(std::string_view kit) const {
    auto it = kinds.find(std::string(kit) + ".init");
    // Without an entry there is no error, even when the top level sets loadError.
    return it == kinds.end() ? std::string() : it->second.loadError;
}

AdKitSettings AdKitSettings::FromJson(const nlohmann::json& block) {
    AdKitSettings s;
    if (!block.is_object()) return s;
    ReadNumber(block, "initSeconds", s.initSeconds);
    ReadNumber(block, "showSeconds", s.showSeconds);
    ReadBool(block, "autoClose", s.autoClose);
    ReadBool(block, "rewardEarned", s.rewardEarned);
    ReadKind(block, s.defaults);
    if (auto it = block.find("kinds"); it != block.end() && it->is_object()) {
        for (auto& [name, value] : it->items()) {
            if (!value.is_object()) continue;
            // Initialisation starts from initSeconds and no errors, not from the load defaults.
            // With initSeconds 0.2 and loadSeconds 0.5, an empty "admob.init" entry gives 0.2.
            // Both top-level reads must therefore come before this loop.
            AdKindSimulation k = name.ends_with(".init") ? AdKindSimulation{s.initSeconds, 1.0, {}, {}} : s.defaults;
            ReadKind(value, k);
            s.kinds[name] = k;
        }
    }
    return s;
}

}  // namespace engine::ads
