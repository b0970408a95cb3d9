#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/PersistentSingleton.h"
#include "game/ads/SceneName.h"

namespace engine::admob {
class AppOpenAd;
struct AdError;
}  // namespace engine::admob

namespace VantorelStudio {

/// Shows an AdMob app-open advertisement at launch and whenever the player
/// comes back to the app, unless ads are stopped or the player is only
/// returning from an interstitial or a rewarded video.
class AppOpenAdManager : public engine::Cloneable<AppOpenAdManager, engine::PersistentSingleton<AppOpenAdManager>> {
public:
    using Clock = std::chrono::system_clock;

    static constexpr const char* kTestAdUnitId = "ca-app-pub-3940256099942544/9257395921";
    static constexpr std::chrono::hours TIMEOUT{4};

    AppOpenAdManager() = default;
    /// Copies what content sets; the advertisement is the original's.
    AppOpenAdManager(const AppOpenAdManager& o)
        : Cloneable(o), AD_UNIT_ID(o.AD_UNIT_ID), appOpenAdScene(o.appOpenAdScene) {}

    /// Empty in content: the settings' production unit "admobAppOpenId".
    std::string AD_UNIT_ID;
    SceneName appOpenAdScene = SceneName::Splash;
    std::optional<Clock::time_point> expireTime;
    std::shared_ptr<engine::admob::AppOpenAd> appOpenAd;
    bool isShowingAd = false;
    bool canShowAppOpenAd = true;
    /// The local clock; tests put in their own.
    std::function<Clock::time_point()> now = [] { return Clock::now(); };

    /// Shows the held advertisement if ads run, none is showing, it can be
    /// shown and has not expired; otherwise returns (logging why, unless ads
    /// are stopped). Never loads. In families mode it shows nothing, nor loads.
    void ShowAdIfAvailable();
    void LoadAd();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool focused) override;

private:
    engine::Sequence StartUp();
    void OnAdShown();
    /// True (and logged) when families mode holds app-open ads back.
    bool HeldBackInFamiliesMode();
    void AttachHandlers();
    void DetachHandlers();
    void HandleOpened();
    void HandleClosed();
    void HandleFailedToPresent(const engine::admob::AdError& error);
    void Log(const std::string& line);

    int interstitialShownHandler_ = 0;
    int rewardedShownHandler_ = 0;
    int openedHandler_ = 0, closedHandler_ = 0, failedHandler_ = 0;
};

}  // namespace VantorelStudio
