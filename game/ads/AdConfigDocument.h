#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/ads/AdIds.h"
#include "game/ads/Scene.h"

namespace VantorelStudio {

class VantorelAds;

/// The part of the façade's configuration the server may replace.
struct AdConfiguration {
    bool stopShowingAds = false;
    AdShowMechanism adShowMechanism = AdShowMechanism::Priority;
    std::vector<Scene> scenes;
    AdIds adIds;
    /// Families mode (child-directed ads, no app-open ads); the server may
    /// switch it on, never off.
    bool familiesMode = false;
};

/// The configuration server's documents: the configuration it serves and
/// the app data it is pushed.
class AdConfigDocument {
public:
    /// Applies a served document to `config`, all of it or nothing: a reply
    /// that is not JSON or has a value of the wrong kind leaves `config` as it
    /// was and says why in `error`. Member names that do not parse take their
    /// defaults, as the server's format allows.
    static bool Apply(const std::string& text, const std::string& appVersion, AdConfiguration& config,
                      std::string& error);
    /// The same for a reply already parsed (ParseOutsideJson): a discarded
    /// `doc` is refused with `why` (what the parser said).
    static bool Apply(const nlohmann::json& doc, const std::string& why, const std::string& appVersion,
                      AdConfiguration& config, std::string& error);
    /// The façade's configuration as an indented JSON object, fields in order
    /// and under their own names, enumerations by member name.
    static std::string AppData(const VantorelAds& ads);
};

}  // namespace VantorelStudio
