#pragma once

#include <map>
#include <memory>
#include <string>

#include "adkit/AdMobTypes.h"
#include "game/ads/AdNetworkBase.h"

namespace engine::admob {
class BannerView;
class InterstitialAd;
class RewardedAd;
}  // namespace engine::admob

namespace VantorelStudio {

/// AdMob banners, interstitials and rewarded videos. Keeps one banner per
/// placement, at most one interstitial and one rewarded video, and reloads
/// interstitials and videos itself after each one closes.
class AdmobAdsController : public AdNetworkBase {
public:
    static constexpr const char* kTestBannerId = "ca-app-pub-3940256099942544/6300978111";
    static constexpr const char* kTestInterstitialId = "ca-app-pub-3940256099942544/1033173712";
    static constexpr const char* kTestRewardedId = "ca-app-pub-3940256099942544/5224354917";

    explicit AdmobAdsController(engine::World& world);
    ~AdmobAdsController() override;

    std::string bannerId;
    std::string interstitialId;
    std::string rewardedVideoId;
    bool isTestMode = true;
    std::map<int, std::shared_ptr<engine::admob::BannerView>> bannerViews;
    std::shared_ptr<engine::admob::InterstitialAd> interstitial;
    std::shared_ptr<engine::admob::RewardedAd> rewardBasedVideo;
    engine::admob::AdSize adSize = engine::admob::AdSize::Banner;
    engine::admob::AdPosition adPosition = engine::admob::AdPosition::Top;
    bool isCollabsible = false;

    void Init() override;
    void ShowBanner(int id) override;
    void ShowBanner(int id, BannerAdSize size, BannerAdPosition position, bool isCollabsible) override;
    void HideBanner(int id) override;
    void DestroyBanner(int id) override;
    void LoadInterstitial() override;
    void ShowInterstitial() override;
    bool IsInterstitialLoaded() override;
    void LoadRewardedVideo() override;
    void ShowRewardedVideo() override;
    void ShowRewardedVideo(Callback onVideoComplete) override;
    bool IsRewardedVideoLoaded() override;
    std::string FullClassName() const override { return "VantorelStudio.AdmobAdsController"; }

    void LoadAndShowBanner(int id);

    void HandleBannerLoaded();
    void HandleBannerFailedToLoad(const engine::admob::LoadAdError& error);
    void HandleInterstitialFailedToLoad(const engine::admob::AdError& error);
    void HandleInterstitialClosed();
    void HandleRewardedVideoFailedToLoad(const engine::admob::AdError& error);
    void HandleRewardBasedVideoClosed();

    /// The kit's position for a placement's position (any value past the
    /// last member gives Top).
    static engine::admob::AdPosition PositionFor(BannerAdPosition position);
    static engine::admob::AdSize SizeFor(BannerAdSize size);

private:
    struct Handlers {
        int first = 0;
        int second = 0;
    };
    /// Handlers run only while this adapter lives: the kit may answer after it has gone.
    template <class... A>
    std::function<void(A...)> Bind(void (AdmobAdsController::*fn)(A...));
    void PresentRewarded();
    void DetachBanner(int id);
    void DetachInterstitial();
    void DetachRewarded();

    std::map<int, Handlers> bannerHandlers_;
    Handlers interstitialHandlers_;
    Handlers rewardedHandlers_;
};

}  // namespace VantorelStudio
