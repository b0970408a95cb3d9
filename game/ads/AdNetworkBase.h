#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/ads/AdEnums.h"

namespace engine {
class World;
}

namespace VantorelStudio {

/// What the façade asks of an ad network. One adapter per network class;
/// the banner `id` is the façade's placement index, so each placement has
/// its own banner.
class AdNetworkBase : public std::enable_shared_from_this<AdNetworkBase> {
public:
    using Callback = std::function<void()>;

    explicit AdNetworkBase(engine::World& world) : world_(world) {}
    virtual ~AdNetworkBase() = default;
    AdNetworkBase(const AdNetworkBase&) = delete;

    bool recheckAfterLoadFailed = false;
    int maxRecheckCount = 3;
    float recheckInterval = 1;
    /// Families mode: the adapter tells its kit, before it starts, to send
    /// every request child-directed with the general-audience rating "G".
    bool childDirected = false;

    virtual void Init() = 0;
    virtual void ShowBanner(int id) = 0;
    virtual void ShowBanner(int id, BannerAdSize size, BannerAdPosition position, bool isCollabsible) = 0;
    virtual void HideBanner(int id) = 0;
    virtual void DestroyBanner(int id) = 0;
    virtual void LoadInterstitial() = 0;
    virtual void ShowInterstitial() = 0;
    virtual bool IsInterstitialLoaded() = 0;
    virtual void LoadRewardedVideo() = 0;
    virtual void ShowRewardedVideo() = 0;
    virtual void ShowRewardedVideo(Callback onVideoComplete) = 0;
    virtual bool IsRewardedVideoLoaded() = 0;
    virtual void RecordImpression();

    /// Namespace and class, as the log names adapters: "VantorelStudio.AdmobAdsController".
    virtual std::string FullClassName() const = 0;

protected:
    void Log(const std::string& line);
    engine::World& world() const { return world_; }

    /// The reward callback of the video being shown.
    Callback OnRewarded;

private:
    engine::World& world_;
};

}  // namespace VantorelStudio
