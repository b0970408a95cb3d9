#pragma once

#include <functional>
#include <vector>

#include "PersistentSingleton.h"
#include "SceneName.h"

namespace VantorelStudio {

/// The ad façade the game calls. Every call names a placement by its index in
/// the placement table (the game always passes 1).
class VantorelAds : public engine::Cloneable<VantorelAds, engine::PersistentSingleton<VantorelAds>> {
public:
    using Callback = std::function<void()>;

    void ShowBanner(int sceneIndex);
    void HideBanner(int sceneIndex);
    void DestroyBanner(int sceneIndex);
    void ShowInterstitial(int sceneIndex);
    bool IsInterstitialLoaded(int sceneIndex);
    void LoadRewardedVideo();
    void ShowRewardedVideo(int sceneIndex, Callback onRewarded);
    bool IsRewardedVideoLoaded(int sceneIndex);
    void HideAllAds();

    /// Raised after an advertisement was handed to a network for showing.
    static inline std::vector<std::pair<int, Callback>> OnInterstitialAdShown, OnRewardedAdShown, OnRewardedVideoComplete;
    static int Subscribe(std::vector<std::pair<int, Callback>>& event, Callback fn);
    static void Unsubscribe(std::vector<std::pair<int, Callback>>& event, int id);

    bool stopShowingAds = false;
};

}  // namespace VantorelStudio
