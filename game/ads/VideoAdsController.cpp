/*
 * Runs interstitials and rewarded videos through VideoAdsKit, passing this object as the listener
 * for start-up, loading and showing. A finished initialization requests the first interstitial,
 * while rewarded videos wait for a LoadRewardedVideo call. Load notices set or clear one flag per
 * kind, a show spends the flag, and the end of a show requests the next ad of that kind.
 */
#include "game/ads/VideoAdsController.h"

#include <stdexcept>

namespace VantorelStudio {

using namespace engine::videoads;

VideoAdsController::VideoAdsController(engine::World& world) : AdNetworkBase(world) {
    maxRecheckCount = 3;
    recheckInterval = 1;
}

// The cast is needed because shared_from_this comes from the base class. The object must already
// be owned by a shared_ptr, so this cannot be called from the constructor.
std::shared_ptr<VideoAdsController> VideoAdsController::Self() {
    return std::static_pointer_cast<VideoAdsController>(shared_from_this());
}

void VideoAdsController::Init() {
    Log("VideoAdsController Init() Called!");
    // Set before Initialize, so the child-directed flag and the G rating are in place when the kit
    // starts.
    if (childDirected) VideoAdsKit::SetPrivacy({true, "G"});
    VideoAdsKit::Initialize(gameId, isTestMode, Self());
}

void VideoAdsController::OnInitializationComplete() {
    Log("VideoAds initialization complete.");
    LoadInterstitial();
}

void VideoAdsController::OnInitializationFailed(InitializationError error, const std::string& message) {
    Log(std::string("VideoAds initialization failed: ") + ErrorName(error) + " - " + message);
}

void VideoAdsController::ShowBanner(int) { throw std::logic_error("VideoAdsController has no banners"); }
void VideoAdsController::ShowBanner(int, BannerAdSize, BannerAdPosition, bool) {
    throw std::logic_error("VideoAdsController has no banners");
}
void VideoAdsController::HideBanner(int) { throw std::logic_error("VideoAdsController has no banners"); }
void VideoAdsController::DestroyBanner(int) { throw std::logic_error("VideoAdsController has no banners"); }

void VideoAdsController::LoadInterstitial() {
    if (isInterstitialLoaded) return;
    VideoAdsKit::Load(interstitialPlacementId, Self());
}

void VideoAdsController::ShowInterstitial() {
    // With nothing ready the call turns into a load request; the ad is not shown by itself once it
    // arrives.
    if (!isInterstitialLoaded) {
        VideoAdsKit::Load(interstitialPlacementId, Self());
        return;
    }
    VideoAdsKit::Show(interstitialPlacementId, Self());
    // Left true, this would make LoadInterstitial return early in OnShowComplete, and no further
    // ad would be requested.
    isInterstitialLoaded = false;
}

void VideoAdsController::LoadRewardedVideo() {
    Log("Loading VideoAds rewarded video...");
    if (isRewardedLoaded) return;
    VideoAdsKit::Load(rewardedVideoPlacementId, Self());
}

void VideoAdsController::ShowRewardedVideo(Callback onVideoComplete) {
    if (!isRewardedLoaded) return;
    // Stored before Show because OnShowComplete is where the reward is paid out.
    OnRewarded = std::move(onVideoComplete);
    VideoAdsKit::Show(rewardedVideoPlacementId, Self());
    isRewardedLoaded = false;
}

void VideoAdsController::ShowRewardedVideo() {
    if (!isRewardedLoaded) return;
    VideoAdsKit::Show(rewardedVideoPlacementId, Self());
    // The kit has spent that video; a flag left set would offer it again.
    isRewardedLoaded = false;
}

// Notices are told apart by placement id alone; an id matching neither field changes nothing.
void VideoAdsController::OnAdLoaded(const std::string& placementId) {
    if (placementId == interstitialPlacementId) {
        isInterstitialLoaded = true;
        Log("VideoAds interstitial loaded: " + placementId);
    } else if (placementId == rewardedVideoPlacementId) {
        isRewardedLoaded = true;
        Log("VideoAds rewarded video loaded: " + placementId);
    }
}

void VideoAdsController::OnAdLoadFailed(const std::string& placementId, LoadError error, const std::string&) {
    if (placementId == interstitialPlacementId) {
        isInterstitialLoaded = false;
        Log(std::string("VideoAds interstitial failed to load: ") + ErrorName(error));
    } else if (placementId == rewardedVideoPlacementId) {
        isRewardedLoaded = false;
        Log(std::string("VideoAds rewarded video failed to load: ") + ErrorName(error));
    }
}

// The show call has already cleared the loaded flag, so there is no state to undo here.
void VideoAdsController::OnShowFailed(const std::string& placementId, ShowError error, const std::string& message) {
    Log("VideoAds show failed for " + placementId + ": " + ErrorName(error) + " - " + message);
}

void VideoAdsController::OnShowComplete(const std::string& placementId, ShowCompletionState state) {
    // Only a video watched to Completed earns the reward; the reload below happens for every
    // completion state.
    if (placementId == rewardedVideoPlacementId && state == ShowCompletionState::Completed) {
        Log("VideoAds rewarded video finished successfully.");
        if (OnRewarded) OnRewarded();
    }
    if (placementId == interstitialPlacementId) LoadInterstitial();
    else if (placementId == rewardedVideoPlacementId) LoadRewardedVideo();
}

}  // namespace VantorelStudio
