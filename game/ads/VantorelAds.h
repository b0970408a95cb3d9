#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "adkit/AdEvent.h"
#include "engine/core/PersistentSingleton.h"
#include "game/ads/AdConfigDocument.h"
#include "game/ads/AdIds.h"
#include "game/ads/AdNetworkBase.h"
#include "game/ads/AdSettings.h"
#include "game/ads/Scene.h"

namespace VantorelStudio {

/// The ad façade the game calls, and the mediation behind it. It holds the
/// placement table ("scenes"; `sceneIndex` is a position in it, the game
/// always passes 1), asks the configuration server for the current table at
/// start-up, makes one adapter per network class the table names and walks a
/// placement's networks in priority or round-robin order. Failures are
/// logged and never reach the caller.
class VantorelAds : public engine::Cloneable<VantorelAds, engine::PersistentSingleton<VantorelAds>> {
public:
    using Callback = std::function<void()>;

    static inline const std::string CURRENT_VERSION = "1.3.2";

    VantorelAds() = default;
    /// Copies what content sets; adapters and walk positions are the original's.
    VantorelAds(const VantorelAds& o);

    std::string appName;
    std::string bundleIdentifier;
    std::string appleId;
    Platform platform = Platform::Google;
    AdShowMechanism adShowMechanism = AdShowMechanism::Priority;
    bool stopShowingAds = false;
    /// Families mode: child-directed ads rated G, no app-open ads. On from
    /// content, the settings' "families" block or the server; never switched off.
    bool familiesMode = false;
    bool useTestAds = true;
    std::vector<Scene> scenes;
    Settings settings;
    AdIds adIds;

    /// Raised after an interstitial or rewarded video was handed to a network
    /// for showing; shared by the whole process, so subscribers remove themselves.
    static inline engine::ads::AdEvent<> OnInterstitialAdShown;
    static inline engine::ads::AdEvent<> OnRewardedAdShown;
    /// The reward of a video shown without a callback of its own.
    static inline engine::ads::AdEvent<> OnRewardedVideoComplete;

    /// The adapters, at most one per class, in creation order.
    std::vector<std::shared_ptr<AdNetworkBase>> adNetworks;
    int roundRobinInterstitialAdIndex = 0;
    int roundRobinRewardedVideoAdIndex = 0;

    void ShowBanner(int sceneIndex);
    void ShowBanner(SceneName name);
    void HideBanner(int sceneIndex);
    void HideBanner(SceneName name);
    void DestroyBanner(int sceneIndex);
    void DestroyBanner(SceneName name);
    void ShowInterstitial(int sceneIndex);
    void ShowInterstitial(SceneName name);
    bool IsInterstitialLoaded(int sceneIndex);
    bool IsInterstitialLoaded(SceneName name);
    void LoadInterstitial();
    void LoadRewardedVideo();
    /// `onRewarded` runs once, on the main thread, when the reward is earned;
    /// never when no video was ready. Served while ads are stopped too.
    void ShowRewardedVideo(int sceneIndex, Callback onRewarded = {});
    void ShowRewardedVideo(SceneName name, Callback onRewarded = {});
    bool IsRewardedVideoLoaded(int sceneIndex);
    bool IsRewardedVideoLoaded(SceneName name);
    /// Stops banners and interstitials for the rest of the run and hides every banner.
    void HideAllAds();

    /// Pushes the app data to the configuration server; returns its reply.
    std::string SyncApp();
    std::string GenerateAppDataJson() const;

    /// The adapter serving a network member, or nullptr when it has none.
    AdNetworkBase* AdapterFor(BannerAdNetwork network) const;
    AdNetworkBase* AdapterFor(InterstitialAdNetwork network) const;
    AdNetworkBase* AdapterFor(RewardedVideoAdNetwork network) const;

    void Awake() override;
    /// True while the start-up waits for the configuration server (the
    /// adapters are made after its reply or its time-out).
    bool FetchingConfiguration() const { return fetchingConfiguration_; }

private:
    void StartUp();
    engine::Sequence StartNetworks();
    engine::Sequence LoadConfiguration();
    void ApplyConfiguration(const std::string& json);
    AdConfiguration CurrentConfiguration() const;
    static bool SameScalars(const AdConfiguration& a, const AdConfiguration& b);
    void UseConfiguration(bool applied, AdConfiguration config, const std::string& error);
    void CreateAdapters();
    void AddAdapter(int adapterClass);
    void AssignIdentifiers();
    engine::Sequence InitializeNetworks();
    /// Index of the first placement named `name`, or -1.
    int IndexOf(SceneName name) const;
    const Scene* At(int sceneIndex, const char* what);
    void Log(const std::string& line);

    bool fetchingConfiguration_ = false;

    /// Finds the banner network of a placement and runs `call(network, placement)`
    /// on it, logging a missing placement (for `what`) or network, then
    /// `doing` ("Showing") before the call and `during` if it throws.
    template <class Call>
    void CallBannerNetwork(int sceneIndex, const char* what, const char* doing, const char* during, Call call);
    /// One network of a sequence: false when it has nothing to show (logged),
    /// true once it was asked to show, even if that threw.
    template <class Network>
    bool TryShowFromSequence(int sceneIndex, Network member, bool rewarded, const Callback& onRewarded);
    void ShowInterstitialFailOver(int sceneIndex, const Scene& scene);
    void ShowRewardedFailOver(int sceneIndex, const Scene& scene, const Callback& onRewarded);
};

}  // namespace VantorelStudio
