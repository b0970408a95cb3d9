#pragma once

#include <vector>

#include "game/ads/AdEnums.h"

namespace VantorelStudio {

/// One placement of the ad table: which network serves its banner, in which
/// order networks are tried for its interstitials and rewarded videos, and
/// the fail-over network of each.
struct Scene {
    SceneName name = SceneName::MainMenu;
    BannerAdNetwork bannerAd = BannerAdNetwork::Admob;
    BannerAdSize bannerAdSize = BannerAdSize::StandardBanner;
    BannerAdPosition bannerAdPosition = BannerAdPosition::Top;
    bool isBannerCollabsible = false;
    std::vector<InterstitialAdNetwork> interstitialAdSequence;
    InterstitialAdNetwork failOverInterstitialAd = InterstitialAdNetwork::Admob;
    std::vector<RewardedVideoAdNetwork> rewardedVideoAdSequence;
    RewardedVideoAdNetwork failOverRewardedAd = RewardedVideoAdNetwork::Admob;

    static void Describe(engine::RecordType<Scene>& r) {
        r.Field("name", &Scene::name);
        r.Field("bannerAd", &Scene::bannerAd);
        r.Field("bannerAdSize", &Scene::bannerAdSize);
        r.Field("bannerAdPosition", &Scene::bannerAdPosition);
        r.Field("isBannerCollabsible", &Scene::isBannerCollabsible);
        r.Field("interstitialAdSequence", &Scene::interstitialAdSequence);
        r.Field("failOverInterstitialAd", &Scene::failOverInterstitialAd);
        r.Field("rewardedVideoAdSequence", &Scene::rewardedVideoAdSequence);
        r.Field("failOverRewardedAd", &Scene::failOverRewardedAd);
    }
};

}  // namespace VantorelStudio
