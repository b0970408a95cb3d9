#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "adkit/AdEvent.h"
#include "adkit/AdMobTypes.h"

namespace engine::admob {

/// What the simulated AdMob kit's interstitial, rewarded and app-open
/// advertisements share: one load answer, one showing on the full-screen
/// card, and the card's events, raised from the frame loop.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;

    ads::AdEvent<> OnAdFullScreenContentOpened;
    ads::AdEvent<> OnAdFullScreenContentClosed;
    ads::AdEvent<const AdError&> OnAdFullScreenContentFailed;

    /// Loaded, never shown and not destroyed.
    bool CanShowAd() const { return !shown_ && !destroyed_; }
    void Destroy() { destroyed_ = true; }
    const ResponseInfo& GetResponseInfo() const { return response_; }
    const std::string& Kind() const { return kind_; }

protected:
    FullScreenAd(std::string kind, ResponseInfo response) : kind_(std::move(kind)), response_(std::move(response)) {}

    /// Answers a load after the simulated latency with an advertisement made
    /// by `make`, or with an error (no fill, a set failure, no kit).
    static void LoadAd(const std::string& kind, const std::string& adUnitId,
                       std::function<std::shared_ptr<FullScreenAd>(ResponseInfo)> make,
                       std::function<void(std::shared_ptr<FullScreenAd>, std::optional<AdError>)> done);
    /// Puts the advertisement on the full-screen card; a video counts down
    /// and calls `onReward` when watched to its end.
    void Present(bool video, std::function<void()> onReward);

private:
    void FailToPresent(AdError error);

    std::string kind_;
    ResponseInfo response_;
    bool shown_ = false;
    bool destroyed_ = false;
};

/// A full-screen advertisement with a close control.
class InterstitialAd final : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<LoadAdError>)>;
    /// `done` gets the advertisement or the error, from the frame loop.
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback done);
    void Show() { Present(false, {}); }
    explicit InterstitialAd(ResponseInfo r) : FullScreenAd("interstitial", std::move(r)) {}
};

/// A video the player may skip; watched to its end it earns its reward.
class RewardedAd final : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, std::optional<LoadAdError>)>;
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback done);
    void Show(std::function<void(const Reward&)> onUserEarnedReward);
    explicit RewardedAd(ResponseInfo r) : FullScreenAd("rewarded", std::move(r)) {}
};

/// The card shown when the player comes back to the app.
class AppOpenAd final : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd>, std::optional<LoadAdError>)>;
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback done);
    void Show() { Present(false, {}); }
    explicit AppOpenAd(ResponseInfo r) : FullScreenAd("appopen", std::move(r)) {}
};

}  // namespace engine::admob
