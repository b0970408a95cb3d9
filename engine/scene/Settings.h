#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/scene/Registry.h"

namespace engine {

/// The project's settings: content/settings.json, optionally with an
/// override file (a test run, a local ad configuration server) whose keys
/// replace the same keys. An override may only set keys the content file
/// has, with values of the same kind; nested objects merge key by key.
class Settings {
public:
    /// Throws LoadError naming the file and the key at fault.
    static Settings Load(const std::filesystem::path& contentFile, const std::filesystem::path& overrideFile = {});
    /// The same from documents already read; labels name them in messages.
    static Settings FromJson(Json content, const std::string& contentLabel, const Json* override = nullptr,
                             const std::string& overrideLabel = {});

    const std::string& AppIdentifier() const { return appIdentifier_; }
    const std::string& AppVersion() const { return appVersion_; }
    /// The store's app-details address; the app's identifier is appended to it.
    const std::string& RateUsAddress() const { return rateUsAddress_; }
    const std::string& PrivacyPolicyAddress() const { return privacyPolicyAddress_; }
    const std::string& MoreGamesAddress() const { return moreGamesAddress_; }
    /// Base address of the ad configuration server; empty: use the content's table.
    const std::string& AdConfigServer() const { return adConfigServer_; }
    const std::string& DefaultEase() const { return defaultEase_; }
    /// A production ad unit identifier by key ("admobBannerId"), or "" when absent.
    std::string AdUnit(std::string_view key) const;
    const Json& AdUnits() const { return Object("adUnits"); }
    const Json& AdKitSimulation() const { return Object("adKitSimulation"); }

    /// Any value by dotted key ("adKitSimulation.fillRate"), or the fallback
    /// when it is absent or of another kind.
    std::string String(std::string_view key, std::string fallback = {}) const;
    double Number(std::string_view key, double fallback = 0) const;
    bool Bool(std::string_view key, bool fallback = false) const;
    const Json& Document() const { return document_; }

private:
    const Json* Find(std::string_view dottedKey) const;
    const Json& Object(std::string_view key) const;

    Json document_;
    std::string appIdentifier_, appVersion_, rateUsAddress_, privacyPolicyAddress_, moreGamesAddress_, adConfigServer_,
        defaultEase_;
};

}  // namespace engine
