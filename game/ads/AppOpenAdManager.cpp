/*
 * Keeps one app-open ad ready and shows it when the app regains focus. A while after launch,
 * StartUp loads the first ad if the ad table holds the configured placement; each later focus
 * shows the held ad while it is fresh, and closing it loads the next. The shown events of
 * interstitials and rewarded videos clear canShowAppOpenAd, so the player coming back from one of
 * those is not met by another ad.
 */
#include "game/ads/AppOpenAdManager.h"

#include "adkit/FullScreenAd.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Settings.h"
#include "game/ads/FamiliesMode.h"
#include "game/ads/VantorelAds.h"

namespace VantorelStudio {

using engine::admob::AppOpenAd;

void AppOpenAdManager::Log(const std::string& line) { world().log().Write(line); }

void AppOpenAdManager::Awake() {
    engine::PersistentSingleton<AppOpenAdManager>::Awake();
    if (IsDuplicate()) return;
    if (AD_UNIT_ID.empty()) AD_UNIT_ID = world().settings().AdUnit("admobAppOpenId");
    StartSequence(StartUp());
}

engine::Sequence AppOpenAdManager::StartUp() {
    co_await engine::Wait(1.5);
    // The configuration server may still be answering (its fetch does not hold
    // the frames): what it says about stopped ads and families mode comes first.
    while (VantorelAds::HasInstance() && VantorelAds::Instance()->FetchingConfiguration()) co_await engine::NextFrame();
    // Looked up only after the waits, so stopShowingAds and the table already hold what the
    // server's reply changed.
    VantorelAds* ads = VantorelAds::Instance();
    if (!ads || ads->stopShowingAds) co_return;
    if (HeldBackInFamiliesMode()) co_return;
    // A copy: a load may not change the table, but nothing here depends on that.
    auto scenes = ads->scenes;
    // The table only decides whether to load: without an entry for appOpenAdScene nothing is
    // loaded at launch.
    for (const Scene& s : scenes)
        if (s.name == appOpenAdScene) LoadAd();
}

void AppOpenAdManager::OnEnable() {
    if (IsDuplicate()) return;
    interstitialShownHandler_ = VantorelAds::OnInterstitialAdShown.Add([this] { OnAdShown(); });
    rewardedShownHandler_ = VantorelAds::OnRewardedAdShown.Add([this] { OnAdShown(); });
}

// A duplicate arrives here with both ids still 0, since OnEnable subscribed nothing for it.
void AppOpenAdManager::OnDisable() {
    VantorelAds::OnInterstitialAdShown.Remove(interstitialShownHandler_);
    VantorelAds::OnRewardedAdShown.Remove(rewardedShownHandler_);
    interstitialShownHandler_ = rewardedShownHandler_ = 0;
}

void AppOpenAdManager::OnAdShown() { canShowAppOpenAd = false; }

void AppOpenAdManager::OnApplicationFocus(bool focused) {
    if (IsDuplicate()) return;
    Log(std::string("App focus state changed to : ") + (focused ? "True" : "False"));
    if (!focused) return;
    // Tested before it is set again, so an interstitial suppresses one return only: shown, flag
    // false; first focus, no ad, flag true; second focus, ad allowed.
    if (canShowAppOpenAd) ShowAdIfAvailable();
    canShowAppOpenAd = true;
}

void AppOpenAdManager::ShowAdIfAvailable() {
    VantorelAds* ads = VantorelAds::Instance();
    if (ads && ads->stopShowingAds) return;
    if (HeldBackInFamiliesMode()) return;
    if (isShowingAd) {
        Log("App Open Ad already showing...");
        return;
    }
    // An ad received at 10:00 can be shown until just before 14:00, TIMEOUT being four hours. The
    // optional is tested before it is read, as it is empty until a load succeeds.
    if (appOpenAd && appOpenAd->CanShowAd() && expireTime && now() < *expireTime) {
        appOpenAd->Show();
        return;
    }
    Log("App Open Ad not available!");
}

void AppOpenAdManager::DetachHandlers() {
    if (!appOpenAd) return;
    appOpenAd->OnAdFullScreenContentClosed.Remove(closedHandler_);
    appOpenAd->OnAdFullScreenContentOpened.Remove(openedHandler_);
    appOpenAd->OnAdFullScreenContentFailed.Remove(failedHandler_);
}

void AppOpenAdManager::AttachHandlers() {
    // The ad can outlive this manager, so each handler holds a Ref and tests it before the call.
    engine::Ref<AppOpenAdManager> self = this;
    closedHandler_ = appOpenAd->OnAdFullScreenContentClosed.Add([self] {
        if (self) self->HandleClosed();
    });
    openedHandler_ = appOpenAd->OnAdFullScreenContentOpened.Add([self] {
        if (self) self->HandleOpened();
    });
    failedHandler_ = appOpenAd->OnAdFullScreenContentFailed.Add([self](const engine::admob::AdError& e) {
        if (self) self->HandleFailedToPresent(e);
    });
}

bool AppOpenAdManager::HeldBackInFamiliesMode() {
    if (!FamiliesMode::IsOn(world())) return false;
    Log("App Open Ad held back: families mode shows no advertisement when the app opens");
    return true;
}

void AppOpenAdManager::LoadAd() {
    if (HeldBackInFamiliesMode()) return;
    DetachHandlers();
    VantorelAds* ads = VantorelAds::Instance();
    // Overwrites the production unit for good: later loads of this manager keep the test unit.
    if (ads && ads->useTestAds) AD_UNIT_ID = kTestAdUnitId;
    engine::Ref<AppOpenAdManager> self = this;
    AppOpenAd::Load(
        AD_UNIT_ID, engine::admob::AdRequest{},
        [self](std::shared_ptr<AppOpenAd> ad, std::optional<engine::admob::LoadAdError> error) {
            AppOpenAdManager* m = self.Get();
            if (!m) return;
            if (error) return m->Log("App open ad failed to load an ad with error : " + error->GetMessage());
            if (!ad) return m->Log("Unexpected error: App open ad load event fired with  null ad and null error.");
            m->Log("App open ad loaded with response : " + ad->GetResponseInfo().ToString());
            // Two loads may be in flight; the one that answers last is kept, and
            // the one it replaces stops reporting to this manager.
            m->DetachHandlers();
            m->appOpenAd = ad;
            // The lifetime counts from the answer, not from the request.
            m->expireTime = m->now() + TIMEOUT;
            m->AttachHandlers();
        });
}

void AppOpenAdManager::HandleOpened() {
    Log("Displayed app open ad");
    isShowingAd = true;
}

void AppOpenAdManager::HandleClosed() {
    Log("Closed app open ad");
    // Must come before the reset: DetachHandlers needs the held ad to remove its handlers and does
    // nothing once the pointer is null.
    DetachHandlers();
    appOpenAd.reset();
    isShowingAd = false;
    LoadAd();
}

// Gives up the ad that could not be presented; unlike HandleClosed it requests no replacement.
void AppOpenAdManager::HandleFailedToPresent(const engine::admob::AdError& error) {
    Log("Failed to present the ad (reason: " + error.GetMessage() + ")");
    DetachHandlers();
    appOpenAd.reset();
}

ENGINE_REGISTER_COMPONENT(AppOpenAdManager) {
    t.Field("AD_UNIT_ID", &AppOpenAdManager::AD_UNIT_ID);
    t.Field("appOpenAdScene", &AppOpenAdManager::appOpenAdScene);
    t.Operation("ShowAdIfAvailable", &AppOpenAdManager::ShowAdIfAvailable);
}

}  // namespace VantorelStudio
