/*
 * Turns a configuration server's JSON reply into changes to an AdConfiguration, and writes the
 * façade's own configuration out as JSON. The text form of Apply parses and hands over to the
 * document form, which edits a copy and moves it into the caller's object once all the keys it
 * knows have been read. The helpers signal a value of the wrong kind by throwing Refused, which
 * Apply turns into the error text. Top-level keys the reply leaves out keep their current values.
 */
#include "game/ads/AdConfigDocument.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/BoundedJson.h"
#include "engine/core/Strings.h"
#include "game/ads/VantorelAds.h"

namespace VantorelStudio {
namespace {

using engine::Quote;

using Json = nlohmann::json;

// Carries the reason for turning a reply down from the helpers up to Apply, which catches this
// type alone; other exceptions pass through it.
struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Takes 1, 1.0 and "1" alike and throws for the rest, such as 1.5, "1x", "" or true. The key
// serves only the message.
long long IntegerOf(const Json& j, const char* key) {
    if (j.is_number_integer()) return j.get<long long>();
    if (j.is_number_float()) {
        double d = j.get<double>();
        // Below 1e15 a double holds whole numbers exactly and fits a long long, so the cast loses
        // nothing.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return static_cast<long long>(d);
    }
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        long long v = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (ec == std::errc() && end == s.data() + s.size() && !s.empty()) return v;
    }
    throw Refused(Quote(key) + " is not an integer");
}

/// Whether the app's ads stop, from "hide_ads" and "serving_affected_version".
bool StopRule(const Json& doc, const std::string& appVersion) {
    // The const operator[] needs the key to exist, which Apply makes sure of with contains before
    // it calls this or FamiliesRule.
    long long h = IntegerOf(doc["hide_ads"], "hide_ads");
    auto it = doc.find("serving_affected_version");
    if (it == doc.end()) throw Refused("\"hide_ads\" without \"serving_affected_version\"");
    double v = 0;
    std::string text;
    if (it->is_number()) {
        v = it->get<double>();
        // The text is kept beside the number because the app version is compared as a string: 1.2
        // becomes "1.2".
        text = it->dump();
    } else if (it->is_string()) {
        text = it->get<std::string>();
        if (text.empty()) throw Refused("\"serving_affected_version\" is empty");
        const char* end = text.data() + text.size();
        auto [p, ec] = std::from_chars(text.data(), end, v);
        // "1.0.0" is no number but plainly names one version.
        if (ec != std::errc() || p != end) v = 1;
    } else {
        throw Refused("\"serving_affected_version\" is neither a number nor a string");
    }
    // A positive value names one version, zero or less means all of them. With "1.2" and
    // "hide_ads" 1, ads stop in app version 1.2 only; with "hide_ads" 0 they stop in every version
    // except 1.2. With 0 as the version, "hide_ads" alone decides for every app.
    bool oneVersion = v > 0;
    if (h != 0) return oneVersion ? appVersion == text : true;
    return oneVersion ? appVersion != text : false;
}

/// Whether the reply asks for families mode: "families" as 0 or 1 (like
/// "hide_ads"), true or false, or a block {"enabled": ...}.
bool FamiliesRule(const Json& doc) {
    const Json* v = &doc["families"];
    if (v->is_object()) {
        auto it = v->find("enabled");
        if (it == v->end()) return false;
        v = &*it;
    }
    if (v->is_boolean()) return v->get<bool>();
    return IntegerOf(*v, "families") != 0;
}

// A missing key and a value ParseMember cannot place both give the fallback, so an unknown name
// does not refuse the reply.
template <class E>
E Member(const Json& obj, const char* key, E fallback) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    return ParseMember<E>(*it).value_or(fallback);
}

// A missing or null key gives an empty list. An unknown entry becomes Admob and is not dropped, so
// the order and length hold: ["Facebook", "Foo"] reads as Facebook, Admob.
template <class E>
std::vector<E> Sequence(const Json& obj, const char* key) {
    std::vector<E> out;
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return out;
    if (!it->is_array()) throw Refused(Quote(key) + " is not an array");
    for (auto& e : *it) out.push_back(ParseMember<E>(e).value_or(E::Admob));
    return out;
}

Scene ReadScene(const Json& j, size_t index) {
    if (!j.is_object()) throw Refused("placement " + std::to_string(index) + " is not an object");
    Scene s;
    s.name = Member(j, "name", SceneName::MainMenu);
    s.bannerAd = Member(j, "banner_ad", BannerAdNetwork::Admob);
    s.bannerAdSize = Member(j, "banner_ad_size", BannerAdSize::StandardBanner);
    s.bannerAdPosition = Member(j, "banner_ad_position", BannerAdPosition::Top);
    // No key is read for this flag, so a scene taken from the server has it off.
    s.isBannerCollabsible = false;
    try {
        s.interstitialAdSequence = Sequence<InterstitialAdNetwork>(j, "interstitial_sequence");
        s.rewardedVideoAdSequence = Sequence<RewardedVideoAdNetwork>(j, "rewarded_sequence");
    } catch (const Refused& e) {
        // Sequence knows only the key, so the placement's index is added here before the refusal
        // goes on to Apply.
        throw Refused("placement " + std::to_string(index) + ": " + e.what());
    }
    s.failOverInterstitialAd = Member(j, "failover_interstitial", InterstitialAdNetwork::Admob);
    s.failOverRewardedAd = Member(j, "failover_rewarded", RewardedVideoAdNetwork::Admob);
    return s;
}

// The fields of `out` arrive holding the current identifiers. A network whose block is absent
// keeps them, but a block that is present rewrites all its listed fields, and a missing or null
// one is emptied: a "Facebook" block with only "app_id" clears the three Facebook unit ids.
// admobPublisherId has no key here and stays as it was.
void ReadIds(const Json& ids, AdIds& out) {
    if (!ids.is_object()) throw Refused("\"ids\" is not an object");
    struct Key {
        const char* key;
        std::string AdIds::*field;
    };
    struct Block {
        const char* name;
        std::vector<Key> keys;
    };
    // The loop below is driven by this table alone, so another identifier from the server needs
    // just a row entry with its key and field.
    static const Block blocks[] = {
        {"Admob",
         {{"app_id", &AdIds::admobAppId},
          {"ad_unit_banner", &AdIds::admobBannerId},
          {"ad_unit_interstitial", &AdIds::admobInterstitialId},
          {"ad_unit_rewarded", &AdIds::admobRewardedVideoId}}},
        {"VideoAds",
         {{"app_id", &AdIds::videoAdsGameId},
          {"ad_unit_interstitial", &AdIds::videoAdsInterstitialPlacementId},
          {"ad_unit_rewarded", &AdIds::videoAdsRewardedPlacementId}}},
        {"Applovin", {{"sdk_key", &AdIds::applovinSdkKey}}},
        {"Facebook",
         {{"app_id", &AdIds::facebookAppId},
          {"ad_unit_banner", &AdIds::facebookBannerId},
          {"ad_unit_interstitial", &AdIds::facebookInterstitialId},
          {"ad_unit_rewarded", &AdIds::facebookRewardedVideoId}}},
        {"Chartboost", {{"app_id", &AdIds::chartboostAppId}, {"app_signature", &AdIds::chartboostAppSignature}}},
    };
    for (auto& block : blocks) {
        auto it = ids.find(block.name);
        if (it == ids.end()) continue;
        if (!it->is_object()) throw Refused("\"ids\"." + Quote(block.name) + " is not an object");
        for (auto& k : block.keys) {
            auto v = it->find(k.key);
            if (v == it->end() || v->is_null()) out.*k.field = "";
            else if (v->is_string()) out.*k.field = v->get<std::string>();
            else throw Refused("\"ids\"." + Quote(block.name) + "." + Quote(k.key) + " is not a string");
        }
    }
}

}  // namespace

bool AdConfigDocument::Apply(const std::string& text, const std::string& appVersion, AdConfiguration& config,
                             std::string& error) {
    std::string why;
    Json doc = engine::ParseOutsideJson(text, &why);
    return Apply(doc, why, appVersion, config, error);
}

bool AdConfigDocument::Apply(const Json& doc, const std::string& why, const std::string& appVersion,
                             AdConfiguration& config, std::string& error) {
    // This test has to come first: a discarded value is not an object either, and the next check
    // would hide the parser's reason.
    if (doc.is_discarded()) {
        error = "the reply is " + why;
        return false;
    }
    if (!doc.is_object()) {
        error = "the reply is not a JSON object";
        return false;
    }
    // Edits go to this copy, so a refusal halfway, say at the third scene, leaves `config`
    // untouched.
    AdConfiguration next = config;
    try {
        if (doc.contains("hide_ads")) next.stopShowingAds = StopRule(doc, appVersion);
        // A children's build stays one: the server can add the mode, not lift it.
        if (doc.contains("families")) next.familiesMode = next.familiesMode || FamiliesRule(doc);
        // Without the contains test, Member's fallback would reset the mechanism to Priority
        // whenever the key is absent.
        if (doc.contains("ad_show_mechanism"))
            next.adShowMechanism = Member(doc, "ad_show_mechanism", AdShowMechanism::Priority);
        if (auto it = doc.find("scenes"); it != doc.end()) {
            if (!it->is_array()) throw Refused("\"scenes\" is not an array");
            // The list is replaced whole, not merged by name, so an empty "scenes" array removes
            // every placement.
            next.scenes.clear();
            for (size_t i = 0; i < it->size(); ++i) next.scenes.push_back(ReadScene((*it)[i], i));
        }
        if (auto it = doc.find("ids"); it != doc.end()) ReadIds(*it, next.adIds);
    } catch (const Refused& e) {
        error = e.what();
        return false;
    }
    config = std::move(next);
    return true;
}

std::string AdConfigDocument::AppData(const VantorelAds& ads) {
    using Ordered = nlohmann::ordered_json;
    // ordered_json keeps keys in the order of insertion where plain json would sort them, so the
    // order of the assignments below is the order of the output. Starting from array() makes an
    // empty list print as [] and not null.
    Ordered scenes = Ordered::array();
    for (const Scene& s : ads.scenes) {
        Ordered inter = Ordered::array(), rewarded = Ordered::array();
        for (auto n : s.interstitialAdSequence) inter.push_back(MemberName(n));
        for (auto n : s.rewardedVideoAdSequence) rewarded.push_back(MemberName(n));
        Ordered e;
        e["name"] = MemberName(s.name);
        e["bannerAd"] = MemberName(s.bannerAd);
        e["bannerAdSize"] = MemberName(s.bannerAdSize);
        e["bannerAdPosition"] = MemberName(s.bannerAdPosition);
        e["isBannerCollabsible"] = s.isBannerCollabsible;
        e["interstitialAdSequence"] = inter;
        e["failOverInterstitialAd"] = MemberName(s.failOverInterstitialAd);
        e["rewardedVideoAdSequence"] = rewarded;
        e["failOverRewardedAd"] = MemberName(s.failOverRewardedAd);
        scenes.push_back(std::move(e));
    }
    Ordered settings;
    settings["retryAfterFailingToLoadAd"] = ads.settings.retryAfterFailingToLoadAd;
    settings["maxRetryCount"] = ads.settings.maxRetryCount;
    settings["retryInterval"] = ads.settings.retryInterval;
    Ordered ids;
    // A field added to ForEachField shows up here by itself. The list includes the AppLovin key
    // and the Chartboost signature, so the returned text must not be logged.
    AdIds::ForEachField([&](const char* name, std::string AdIds::*field) { ids[name] = ads.adIds.*field; });

    Ordered doc;
    doc["appName"] = ads.appName;
    doc["bundleIdentifier"] = ads.bundleIdentifier;
    doc["appleId"] = ads.appleId;
    doc["platform"] = MemberName(ads.platform);
    doc["adShowMechanism"] = MemberName(ads.adShowMechanism);
    doc["stopShowingAds"] = ads.stopShowingAds;
    doc["useTestAds"] = ads.useTestAds;
    doc["scenes"] = std::move(scenes);
    doc["settings"] = std::move(settings);
    doc["adIds"] = std::move(ids);
    return doc.dump(4);
}

}  // namespace VantorelStudio
