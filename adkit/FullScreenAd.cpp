/*
 * Takes interstitial, rewarded and app-open advertisements from load to closing. Each Load gives
 * the shared LoadAd its kind, a factory and a wrapped callback, and a step queued with the host
 * later delivers an advertisement or an error. Showing goes through Present, whose request to the
 * host carries callbacks that raise the advertisement's events. A refused showing is reported from
 * a queued step as well, and an accepted one uses the advertisement up.
 */
#include "adkit/FullScreenAd.h"

#include "adkit/AdKitHost.h"
#include "adkit/MobileAds.h"

namespace engine::admob {

using ads::AdKitHost;

void FullScreenAd::LoadAd(const std::string& kind, const std::string& adUnitId,
                          std::function<std::shared_ptr<FullScreenAd>(ResponseInfo)> make,
                          std::function<void(std::shared_ptr<FullScreenAd>, std::optional<AdError>)> done) {
    AdKitHost& host = AdKitHost::Get();
    host.Notice("admob " + kind + " load " + adUnitId + host.RecordRequest(MobileAds::kKit, kind, adUnitId));
    auto state = host.KitState(MobileAds::kKit);
    bool usable = state == AdKitHost::InitState::Running || state == AdKitHost::InitState::Done;
    // Without a kit that is running or done there is nothing to wait for, so the answer is due at
    // once. The state is read again when the answer runs, and that reading decides the outcome.
    double delay =
        usable ? host.SecondsUntilReady(MobileAds::kKit) + host.settings.For(MobileAds::kKit, kind).loadSeconds : 0;
    host.Post(delay, [&host, kind, adUnitId, make = std::move(make), done = std::move(done)] {
        // Settings are read when the answer is due, so a change made while the load waits still
        // counts.
        ads::AdKindSimulation sim = host.settings.For(MobileAds::kKit, kind);
        AdError error;
        if (host.KitState(MobileAds::kKit) != AdKitHost::InitState::Done) error = {3, "The ad kit is not initialised."};
        else if (!sim.loadError.empty()) error = {0, sim.loadError};
        else if (!host.DrawFill(sim.fillRate)) error = {3, "No fill."};
        if (!error.message.empty()) {
            host.Notice("admob " + kind + " failed " + error.message);
            if (done) done(nullptr, error);
            return;
        }
        // One counter serves the three kinds: an interstitial followed by a rewarded advertisement
        // get sim-1 and sim-2. Failed loads return earlier and use no number.
        static uint64_t responses = 0;
        auto ad = make(ResponseInfo{"sim-" + std::to_string(++responses), adUnitId});
        host.Notice("admob " + kind + " loaded");
        if (done) done(std::move(ad), std::nullopt);
    });
}

void FullScreenAd::FailToPresent(AdError error) {
    AdKitHost& host = AdKitHost::Get();
    std::weak_ptr<FullScreenAd> weak = weak_from_this();
    // The queued step holds the advertisement weakly. If its owner drops it first, neither the
    // notice nor the event follows.
    host.Post(0, [&host, weak, error] {
        auto self = weak.lock();
        if (!self) return;
        host.Notice("admob " + self->kind_ + " show-failed " + error.message);
        self->OnAdFullScreenContentFailed.Raise(error);
    });
}

void FullScreenAd::Present(bool video, std::function<void()> onReward) {
    AdKitHost& host = AdKitHost::Get();
    if (!CanShowAd()) return FailToPresent({1, "The ad has already been shown or was destroyed."});
    ads::AdKindSimulation sim = host.settings.For(MobileAds::kKit, kind_);
    if (!sim.showError.empty()) return FailToPresent({0, sim.showError});
    std::weak_ptr<FullScreenAd> weak = weak_from_this();
    ads::FullScreenRequest request;
    request.kit = MobileAds::kKit;
    request.kind = kind_;
    request.adUnit = response_.adUnitId;
    request.video = video;
    request.onOpened = [weak] {
        if (auto self = weak.lock()) self->OnAdFullScreenContentOpened.Raise();
    };
    // Unlike the two events, the reward callback is not tied to the advertisement's lifetime, so
    // dropping the advertisement while its card is up does not cancel the reward here.
    request.onRewardEarned = std::move(onReward);
    request.onClosed = [weak](bool) {
        if (auto self = weak.lock()) self->OnAdFullScreenContentClosed.Raise();
    };
    if (!host.OpenFullScreen(std::move(request))) return FailToPresent({2, "Another full-screen ad is showing."});
    // Set only once the host has accepted the request. After a configured show error or a refusal
    // because of another card, CanShowAd stays true and the same advertisement can be tried again.
    shown_ = true;
}

namespace {
// Adapts a callback for one kind to the base type LoadAd works with. The static cast holds because
// each Load pairs this with a factory making the same T; on failure the null pointer stays null.
template <class T>
std::function<void(std::shared_ptr<FullScreenAd>, std::optional<AdError>)> Typed(
    std::function<void(std::shared_ptr<T>, std::optional<AdError>)> done) {
    return [done = std::move(done)](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
        // The wrapper itself is never empty, so LoadAd's own test cannot notice an empty callback
        // from the caller; this one does.
        if (done) done(std::static_pointer_cast<T>(ad), std::move(error));
    };
}
}  // namespace

void InterstitialAd::Load(const std::string& adUnitId, const AdRequest&, LoadCallback done) {
    LoadAd(
        "interstitial", adUnitId, [](ResponseInfo r) { return std::make_shared<InterstitialAd>(std::move(r)); },
        Typed<InterstitialAd>(std::move(done)));
}

void RewardedAd::Load(const std::string& adUnitId, const AdRequest&, LoadCallback done) {
    LoadAd(
        "rewarded", adUnitId, [](ResponseInfo r) { return std::make_shared<RewardedAd>(std::move(r)); },
        Typed<RewardedAd>(std::move(done)));
}

void AppOpenAd::Load(const std::string& adUnitId, const AdRequest&, LoadCallback done) {
    LoadAd(
        "appopen", adUnitId, [](ResponseInfo r) { return std::make_shared<AppOpenAd>(std::move(r)); },
        Typed<AppOpenAd>(std::move(done)));
}

void RewardedAd::Show(std::function<void(const Reward&)> onUserEarnedReward) {
    Present(true, [reward = std::move(onUserEarnedReward)] {
        if (reward) reward(Reward{});
    });
}

}  // namespace engine::admob
