/*
 * Declares an ad adapter that is also its own listener for the kit, so one object holds the
 * settings, makes the requests and receives the answers. The ids and the test switch are plain
 * fields that Init and the load and show calls read at the moment they run, so they must be filled
 * in first. Readiness is answered from the flags without asking the kit.
 */
#pragma once

#include <string>

#include "adkit/VideoAdsKit.h"
#include "game/ads/AdNetworkBase.h"

namespace VantorelStudio {

/// Interstitials and rewarded videos of the second video-ad service, one
/// placement of that service each, with a loaded flag per kind that the
/// kit's notices set and clear. It has no banners.
class VideoAdsController : public AdNetworkBase,
                           public engine::videoads::InitializationListener,
                           public engine::videoads::LoadListener,
                           public engine::videoads::ShowListener {
public:
    explicit VideoAdsController(engine::World& world);

    // Empty until assigned; Init hands it to the kit, so it must be set before that.
    std::string gameId;
    // Used both to request an ad and to recognise its notice, so changing it while a load is
    // pending leaves that notice unmatched.
    std::string interstitialPlacementId = "Interstitial_Android";
    std::string rewardedVideoPlacementId = "Rewarded_Android";
    bool isTestMode = true;
    // True from OnAdLoaded until the ad is shown or a load fails.
    bool isInterstitialLoaded = false;
    bool isRewardedLoaded = false;

    void Init() override;
    /// The banner operations throw: this service has no banners.
    void ShowBanner(int id) override;
    void ShowBanner(int id, BannerAdSize size, BannerAdPosition position, bool isCollabsible) override;
    void HideBanner(int id) override;
    void DestroyBanner(int id) override;
    void LoadInterstitial() override;
    void ShowInterstitial() override;
    bool IsInterstitialLoaded() override { return isInterstitialLoaded; }
    void LoadRewardedVideo() override;
    void ShowRewardedVideo() override;
    // When no video is loaded the callback is dropped without being run.
    void ShowRewardedVideo(Callback onVideoComplete) override;
    bool IsRewardedVideoLoaded() override { return isRewardedLoaded; }
    std::string FullClassName() const override { return "VantorelStudio.VideoAdsController"; }

    void OnInitializationComplete() override;
    void OnInitializationFailed(engine::videoads::InitializationError error, const std::string& message) override;
    void OnAdLoaded(const std::string& placementId) override;
    void OnAdLoadFailed(const std::string& placementId, engine::videoads::LoadError error,
                        const std::string& message) override;
    void OnShowFailed(const std::string& placementId, engine::videoads::ShowError error,
                      const std::string& message) override;
    // Starting and clicking change no state here; only completion and failure are handled.
    void OnShowStarted(const std::string&) override {}
    void OnShowClicked(const std::string&) override {}
    void OnShowComplete(const std::string& placementId, engine::videoads::ShowCompletionState state) override;

private:
    std::shared_ptr<VideoAdsController> Self();
};

}  // namespace VantorelStudio
