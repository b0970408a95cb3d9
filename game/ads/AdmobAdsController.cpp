/*
 * Serves banners, interstitials and rewarded videos through the AdMob kit. Init settles the ids
 * and request settings, starts the kit and, once that succeeds, loads the first interstitial; a
 * rewarded video is loaded when one is asked for. Closing a full-screen ad loads its successor.
 * Callbacks given to the kit hold the adapter weakly, so a shared_ptr must own it before Init or a
 * load is called. Handler ids are kept beside the ads, so that handlers can be removed before an
 * ad is replaced.
 */
#include "game/ads/AdmobAdsController.h"

#include "adkit/BannerView.h"
#include "adkit/FullScreenAd.h"
#include "adkit/MobileAds.h"

namespace VantorelStudio {

using namespace engine::admob;

AdmobAdsController::AdmobAdsController(engine::World& world) : AdNetworkBase(world) {
    maxRecheckCount = 3;
    recheckInterval = 1;
}

// Banner views take their drawings with them when they go.
AdmobAdsController::~AdmobAdsController() = default;

// Wraps a member function as an event handler that does nothing once the adapter is gone; the lock
// keeps it alive during the call. The weak pointer has the base's type, as enable_shared_from_this
// sits there, hence the cast.
template <class... A>
std::function<void(A...)> AdmobAdsController::Bind(void (AdmobAdsController::*fn)(A...)) {
    std::weak_ptr<AdNetworkBase> weak = weak_from_this();
    return [weak, fn](A... args) {
        if (auto self = weak.lock()) (static_cast<AdmobAdsController*>(self.get())->*fn)(args...);
    };
}

void AdmobAdsController::Init() {
    Log("AdmobAdsController Init() Called!");
    // Test ids replace whatever was set, and do so before Initialize, whose callback loads with
    // them.
    if (isTestMode) {
        bannerId = kTestBannerId;
        interstitialId = kTestInterstitialId;
        rewardedVideoId = kTestRewardedId;
    }
    MobileAds::SetiOSAppPauseOnBackground(true);
    // The handlers change members without a lock, so they rely on events arriving on one thread.
    MobileAds::SetRaiseAdEventsOnMainThread(true);
    // childDirected is read only here, so it must be set before Init. The configuration goes in
    // ahead of Initialize so that the interstitial loaded on success already carries it.
    if (childDirected) {
        RequestConfiguration families;
        families.tagForChildDirectedTreatment = TagForChildDirectedTreatment::True;
        families.maxAdContentRating = MaxAdContentRating::G;
        MobileAds::SetRequestConfiguration(families);
    }
    std::weak_ptr<AdNetworkBase> weak = weak_from_this();
    MobileAds::Initialize([weak](const InitializationStatus& status) {
        auto self = std::static_pointer_cast<AdmobAdsController>(weak.lock());
        if (!self) return;
        // A failed start is not a success: say so, and load nothing from a kit that cannot serve.
        if (!status.ok) {
            self->Log("ADMOB INITIALIZATION FAILED: " + status.error);
            return;
        }
        self->Log("ADMOB INITIALIZATION SUCCESS...");
        self->LoadInterstitial();
    });
}

// ---------------------------------------------------------------- banners

AdSize AdmobAdsController::SizeFor(BannerAdSize size) {
    // LargeBanner is the medium rectangle, and StandardBanner shares the default with any value
    // outside the enumeration.
    switch (size) {
        case BannerAdSize::LargeBanner: return AdSize::MediumRectangle;
        case BannerAdSize::AdaptiveBanner:
            return AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(AdSize::FullWidth);
        default: return AdSize::Banner;
    }
}

AdPosition AdmobAdsController::PositionFor(BannerAdPosition position) {
    // Indexed by BannerAdPosition's value, so the entries must follow that enumeration's order:
    // Bottom is 3 and finds AdPosition::Bottom. A new position needs an entry here and a higher
    // bound below.
    static constexpr AdPosition table[] = {AdPosition::Top,    AdPosition::TopLeft,    AdPosition::TopRight,
                                           AdPosition::Bottom, AdPosition::BottomLeft, AdPosition::BottomRight};
    auto i = static_cast<int>(position);
    return i >= 0 && i < 6 ? table[i] : AdPosition::Top;
}

// Builds a new view even if the id has one, because size and position are fixed when a view is
// made. The three values are shared by all placements: a later ShowBanner(id) that has to create a
// view uses those of the latest call.
void AdmobAdsController::ShowBanner(int id, BannerAdSize size, BannerAdPosition position, bool collapsible) {
    adSize = SizeFor(size);
    adPosition = PositionFor(position);
    isCollabsible = collapsible;
    LoadAndShowBanner(id);
}

// Removes only the handlers; the view stays in bannerViews for the caller to destroy and erase.
// Called before Destroy, it keeps a view on its way out from reporting to the adapter.
void AdmobAdsController::DetachBanner(int id) {
    auto it = bannerViews.find(id);
    if (it == bannerViews.end()) return;
    auto h = bannerHandlers_[id];
    it->second->OnBannerAdLoaded.Remove(h.first);
    it->second->OnBannerAdLoadFailed.Remove(h.second);
    bannerHandlers_.erase(id);
}

void AdmobAdsController::LoadAndShowBanner(int id) {
    if (bannerViews.contains(id)) {
        DetachBanner(id);
        bannerViews[id]->Destroy();
        bannerViews.erase(id);
    }
    auto view = std::make_shared<BannerView>(bannerId, adSize, adPosition);
    // The handlers are added before LoadAd so that a result arriving at once is not missed.
    Handlers h{view->OnBannerAdLoaded.Add(Bind(&AdmobAdsController::HandleBannerLoaded)),
               view->OnBannerAdLoadFailed.Add(Bind(&AdmobAdsController::HandleBannerFailedToLoad))};
    AdRequest request;
    if (isCollabsible && static_cast<int>(adPosition) <= 5) {
        bool top =
            adPosition == AdPosition::Top || adPosition == AdPosition::TopLeft || adPosition == AdPosition::TopRight;
        // AdMob takes this extra as the edge the banner is anchored to: TopLeft gives "top",
        // BottomRight "bottom".
        request.extras["collapsible"] = top ? "top" : "bottom";
    }
    view->LoadAd(request);
    bannerViews[id] = view;
    bannerHandlers_[id] = h;
}

// A view that was hidden comes back without a new request; only an id with no view loads.
void AdmobAdsController::ShowBanner(int id) {
    if (auto it = bannerViews.find(id); it != bannerViews.end()) it->second->Show();
    else LoadAndShowBanner(id);
}

void AdmobAdsController::HideBanner(int id) {
    if (auto it = bannerViews.find(id); it != bannerViews.end()) it->second->Hide();
}

void AdmobAdsController::DestroyBanner(int id) {
    if (!bannerViews.contains(id)) return;
    DetachBanner(id);
    bannerViews[id]->Destroy();
    bannerViews.erase(id);
}

void AdmobAdsController::HandleBannerLoaded() { Log("Banner Loaded event received."); }

void AdmobAdsController::HandleBannerFailedToLoad(const LoadAdError& error) {
    Log("Banner Failed to load: " + error.GetMessage());
}

// ---------------------------------------------------------------- interstitials

void AdmobAdsController::DetachInterstitial() {
    // A load that completes also detaches, and there may be no earlier ad then.
    if (!interstitial) return;
    interstitial->OnAdFullScreenContentClosed.Remove(interstitialHandlers_.first);
    interstitial->OnAdFullScreenContentFailed.Remove(interstitialHandlers_.second);
}

void AdmobAdsController::LoadInterstitial() {
    // The old ad goes before the request is made, so IsInterstitialLoaded is false until a new one
    // arrives, and stays false if the load fails.
    if (interstitial) {
        DetachInterstitial();
        interstitial->Destroy();
        interstitial.reset();
    }
    std::weak_ptr<AdNetworkBase> weak = weak_from_this();
    InterstitialAd::Load(
        interstitialId, AdRequest{}, [weak](std::shared_ptr<InterstitialAd> ad, std::optional<LoadAdError> error) {
            auto self = std::static_pointer_cast<AdmobAdsController>(weak.lock());
            if (!self) return;
            if (error) return self->Log("Interstitial ad failed to load an ad with error : " + error->GetMessage());
            if (!ad) return self->Log("Unexpected error: Interstitial load event fired with null ad and null error.");
            // Two loads can overlap, and the later arrival replaces the earlier ad. Its handlers
            // must go while interstitialHandlers_ still holds their ids, before the assignment
            // below overwrites them.
            self->DetachInterstitial();
            self->interstitial = ad;
            self->interstitialHandlers_ = {
                ad->OnAdFullScreenContentClosed.Add(self->Bind(&AdmobAdsController::HandleInterstitialClosed)),
                ad->OnAdFullScreenContentFailed.Add(self->Bind(&AdmobAdsController::HandleInterstitialFailedToLoad))};
        });
}

bool AdmobAdsController::IsInterstitialLoaded() { return interstitial && interstitial->CanShowAd(); }

// With nothing ready this shows nothing: it starts a load that a later call can use.
void AdmobAdsController::ShowInterstitial() {
    if (IsInterstitialLoaded()) interstitial->Show();
    else LoadInterstitial();
}

// Bound to the full-screen content event, so it reports an ad that failed to show; load failures
// are logged in LoadInterstitial's callback.
void AdmobAdsController::HandleInterstitialFailedToLoad(const AdError& error) {
    Log("Interstitial Failed to load: " + error.GetMessage());
}

void AdmobAdsController::HandleInterstitialClosed() {
    Log("Interstitial Closed event received.");
    LoadInterstitial();
}

// ---------------------------------------------------------------- rewarded videos

void AdmobAdsController::DetachRewarded() {
    if (!rewardBasedVideo) return;
    rewardBasedVideo->OnAdFullScreenContentClosed.Remove(rewardedHandlers_.first);
    rewardBasedVideo->OnAdFullScreenContentFailed.Remove(rewardedHandlers_.second);
}

void AdmobAdsController::LoadRewardedVideo() {
    // Only the handlers go now; unlike an interstitial, the old video stays in rewardBasedVideo
    // until a new one replaces it.
    DetachRewarded();
    std::weak_ptr<AdNetworkBase> weak = weak_from_this();
    RewardedAd::Load(
        rewardedVideoId, AdRequest{}, [weak](std::shared_ptr<RewardedAd> ad, std::optional<LoadAdError> error) {
            auto self = std::static_pointer_cast<AdmobAdsController>(weak.lock());
            if (!self) return;
            if (error) return self->Log("Rewarded ad failed to load an ad with error : " + error->GetMessage());
            if (!ad) return self->Log("Unexpected error: Rewarded load event fired with null ad and null error.");
            // Needed besides the detach above when loads overlap: the first to finish has attached
            // new handlers in the meantime.
            self->DetachRewarded();
            self->rewardBasedVideo = ad;
            self->rewardedHandlers_ = {
                ad->OnAdFullScreenContentClosed.Add(self->Bind(&AdmobAdsController::HandleRewardBasedVideoClosed)),
                ad->OnAdFullScreenContentFailed.Add(self->Bind(&AdmobAdsController::HandleRewardedVideoFailedToLoad))};
        });
}

bool AdmobAdsController::IsRewardedVideoLoaded() { return rewardBasedVideo && rewardBasedVideo->CanShowAd(); }

// The callback is kept only if a video is ready; otherwise the call just starts a load and
// onVideoComplete is not run.
void AdmobAdsController::ShowRewardedVideo(Callback onVideoComplete) {
    if (!IsRewardedVideoLoaded()) {
        LoadRewardedVideo();
        return;
    }
    OnRewarded = std::move(onVideoComplete);
    PresentRewarded();
}

void AdmobAdsController::ShowRewardedVideo() {
    if (!IsRewardedVideoLoaded()) {
        LoadRewardedVideo();
        return;
    }
    PresentRewarded();
}

// Uses the video unchecked, so callers must have tested IsRewardedVideoLoaded. OnRewarded is
// looked up when the reward comes, not when the video starts, and an empty one is skipped.
void AdmobAdsController::PresentRewarded() {
    std::weak_ptr<AdNetworkBase> weak = weak_from_this();
    rewardBasedVideo->Show([weak](const Reward&) {
        auto self = std::static_pointer_cast<AdmobAdsController>(weak.lock());
        if (self && self->OnRewarded) self->OnRewarded();
    });
}

void AdmobAdsController::HandleRewardedVideoFailedToLoad(const AdError& error) {
    Log("Rewarded Ad Failed to load: " + error.GetMessage());
}

// The next video is fetched on closing, whether or not a reward was earned.
void AdmobAdsController::HandleRewardBasedVideoClosed() { LoadRewardedVideo(); }

}  // namespace VantorelStudio
