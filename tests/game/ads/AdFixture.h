#pragma once
// A world with the simulated ad kits, a clean process-wide ad state, and
// helpers that build the façade the way a scene does (fields before Awake).

#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "adkit/AdKitHost.h"
#include "engine/core/World.h"
#include "engine/scene/Settings.h"
#include "game/ads/AnalyticsLogger.h"
#include "game/ads/VantorelAds.h"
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

    /// Project settings for the run: the server's base address and production ad units.
    void UseSettings(const std::string& configServer, const engine::Json& adUnits = engine::Json::object()) {
        engine::Json doc = {{"appIdentifier", "com.example.pizza"},
                            {"appVersion", "1.0"},
                            {"rateUsAddress", ""},
                            {"privacyPolicyAddress", ""},
                            {"moreGamesAddress", ""},
                            {"adConfigServer", configServer},
                            {"adUnits", adUnits},
                            {"adKitSimulation", engine::Json::object()},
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
