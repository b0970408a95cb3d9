#pragma once
// A world with the simulated ad kits, a clean process-wide ad state, and
// helpers that build the façade the way a scene does (fields before Awake).

#include <cmath>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "adkit/AdKitHost.h"
#include "engine/core/World.h"
#include "engine/scene/Settings.h"
#include "game/ads/AdmobAdsController.h"
#include "game/ads/AnalyticsLogger.h"
#include "game/ads/VantorelAds.h"
#include "game/ads/VideoAdsController.h"
#include "tests/game/GameStatics.h"

namespace adtest {

using namespace VantorelStudio;

inline Scene Placement(SceneName name, std::vector<InterstitialAdNetwork> interstitials = {},
                       InterstitialAdNetwork interstitialFailOver = InterstitialAdNetwork::None,
                       std::vector<RewardedVideoAdNetwork> rewarded = {},
                       RewardedVideoAdNetwork rewardedFailOver = RewardedVideoAdNetwork::None,
                       BannerAdNetwork banner = BannerAdNetwork::None) {
    Scene s;
    s.name = name;
    s.bannerAd = banner;
    s.interstitialAdSequence = std::move(interstitials);
    s.failOverInterstitialAd = interstitialFailOver;
    s.rewardedVideoAdSequence = std::move(rewarded);
    s.failOverRewardedAd = rewardedFailOver;
    return s;
}

/// Splash without ads, then the menu: AdMob first, the video service as fail-over.
inline std::vector<Scene> StandardTable() {
    return {Placement(SceneName::Splash),
            Placement(SceneName::MainMenu, {InterstitialAdNetwork::Admob}, InterstitialAdNetwork::VideoAds,
                      {RewardedVideoAdNetwork::Admob}, RewardedVideoAdNetwork::VideoAds, BannerAdNetwork::Admob)};
}

/// What a fake network was asked, and what it answers.
struct Record {
    bool interstitialLoaded = false;
    bool rewardedLoaded = false;
    bool throwOnShow = false;
    int interstitialShows = 0;
    int rewardedShows = 0;
    int rewardedLoads = 0;
    std::vector<std::string> banners;
    AdNetworkBase::Callback lastReward;
};

// Fakes derive from the real adapters, as the façade finds adapters by class.
template <class Real>
class Fake : public Real {
public:
    Fake(engine::World& w, Record& r) : Real(w), r_(r) {}
    using Real::ShowBanner;
    using Real::ShowRewardedVideo;
    void Init() override {}
    bool IsInterstitialLoaded() override { return r_.interstitialLoaded; }
    void ShowInterstitial() override {
        if (r_.throwOnShow) throw std::runtime_error("kit crashed");
        ++r_.interstitialShows;
    }
    bool IsRewardedVideoLoaded() override { return r_.rewardedLoaded; }
    void LoadRewardedVideo() override { ++r_.rewardedLoads; }
    void ShowRewardedVideo(AdNetworkBase::Callback cb) override {
        ++r_.rewardedShows;
        r_.lastReward = std::move(cb);
    }
    void ShowBanner(int id, BannerAdSize, BannerAdPosition, bool) override {
        r_.banners.push_back("show " + std::to_string(id));
    }
    void HideBanner(int id) override { r_.banners.push_back("hide " + std::to_string(id)); }

private:
    Record& r_;
};

class AdFixture : public ::testing::Test {
protected:
    AdFixture() {
        ResetStatics();
        kit().settings.initSeconds = 0.2;
        kit().settings.defaults.loadSeconds = 0.5;
        kit().settings.showSeconds = 2;
    }
    ~AdFixture() override { ResetStatics(); }

    static void ResetStatics() { game::testing::ResetGameStatics(); }

    /// Project settings for the run: the server's base address, production ad
    /// units and whether families mode is on.
    void UseSettings(const std::string& configServer, const engine::Json& adUnits = engine::Json::object(),
                     bool families = false) {
        engine::Json doc = {{"appIdentifier", "com.example.pizza"},
                            {"appVersion", "1.0"},
                            {"rateUsAddress", ""},
                            {"privacyPolicyAddress", ""},
                            {"moreGamesAddress", ""},
                            {"adConfigServer", configServer},
                            {"adUnits", adUnits},
                            {"adKitSimulation", engine::Json::object()},
                            {"families", {{"enabled", families}}},
                            {"defaultEase", "OutQuad"}};
        world.SetSettings(std::make_shared<engine::Settings>(engine::Settings::FromJson(doc, "test settings")));
    }

    engine::ads::AdKitHost& kit() { return engine::ads::AdKitHost::Get(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0 / 60);
    }
    /// Lets `seconds` of time pass at 60 frames a second.
    void Wait(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60))); }

    /// A façade object as a scene makes it: fields set, then Awake.
    VantorelAds* MakeAds(const std::function<void(VantorelAds&)>& configure = {}) {
        world.BeginBuild();
        VantorelAds* ads = world.CreateObject("Ads")->AddComponent<VantorelAds>();
        ads->scenes = StandardTable();
        if (configure) configure(*ads);
        world.EndBuild();
        return ads;
    }

    bool Logged(const std::string& text) { return world.log().Contains(text); }
    size_t CountLogged(const std::string& text) { return world.log().Count(text); }

    engine::World world;
};

}  // namespace adtest
