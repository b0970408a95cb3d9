#pragma once

#include <string>

#include "engine/scene/Registry.h"

namespace VantorelStudio {

/// The ad networks' identifiers. Identifiers are public values; the
/// Chartboost signature and the AppLovin key are not, and nothing logs them.
struct AdIds {
    std::string admobPublisherId;
    std::string admobAppId;
    std::string admobBannerId;
    std::string admobInterstitialId;
    std::string admobRewardedVideoId;
    std::string videoAdsGameId;
    std::string videoAdsInterstitialPlacementId;
    std::string videoAdsRewardedPlacementId;
    std::string chartboostAppId;
    std::string chartboostAppSignature;
    std::string applovinSdkKey;
    std::string facebookAppId;
    std::string facebookBannerId;
    std::string facebookInterstitialId;
    std::string facebookRewardedVideoId;

    /// Every field with its name, in order (one list for content, defaults and the app data).
    template <class F>
    static void ForEachField(F&& f) {
        f("admobPublisherId", &AdIds::admobPublisherId);
        f("admobAppId", &AdIds::admobAppId);
        f("admobBannerId", &AdIds::admobBannerId);
        f("admobInterstitialId", &AdIds::admobInterstitialId);
        f("admobRewardedVideoId", &AdIds::admobRewardedVideoId);
        f("videoAdsGameId", &AdIds::videoAdsGameId);
        f("videoAdsInterstitialPlacementId", &AdIds::videoAdsInterstitialPlacementId);
        f("videoAdsRewardedPlacementId", &AdIds::videoAdsRewardedPlacementId);
        f("chartboostAppId", &AdIds::chartboostAppId);
        f("chartboostAppSignature", &AdIds::chartboostAppSignature);
        f("applovinSdkKey", &AdIds::applovinSdkKey);
        f("facebookAppId", &AdIds::facebookAppId);
        f("facebookBannerId", &AdIds::facebookBannerId);
        f("facebookInterstitialId", &AdIds::facebookInterstitialId);
        f("facebookRewardedVideoId", &AdIds::facebookRewardedVideoId);
    }

    static void Describe(engine::RecordType<AdIds>& r) {
        ForEachField([&](const char* name, std::string AdIds::*member) { r.Field(name, member); });
    }
};

}  // namespace VantorelStudio
