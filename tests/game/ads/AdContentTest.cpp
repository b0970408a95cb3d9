/*
 * Loads the ad objects of a splash scene from JSON text and checks that the values arrive in the
 * façade and the app-open manager, or that a wrong enum name stops the load with an error that
 * tells where it stands. The fixture's Load hooks the text into the world as its scene loader and
 * then loads at once, so the test takes the route of a scene load without a file.
 */
#include <gtest/gtest.h>

#include "engine/loading/AssetLoader.h"
#include "engine/loading/SceneLoader.h"
#include "game/ads/AppOpenAdManager.h"
#include "tests/game/ads/AdFixture.h"

using namespace VantorelStudio;

namespace {

// The ad objects of the splash scene, as content writes them.
const char* kSplash = R"({"objects": [
    {"name": "VantorelAds", "components": [{"type": "VantorelAds",
      "appName": "Pizza Maker", "bundleIdentifier": "com.vantorel.pizzamaker", "platform": "Google",
      "adShowMechanism": "Priority", "stopShowingAds": false, "useTestAds": true,
      "settings": {"retryAfterFailingToLoadAd": true, "maxRetryCount": 3, "retryInterval": 1},
      "adIds": {"admobAppId": "ca-app-pub-3940256099942544~3347511713"},
      "scenes": [
        {"name": "Splash", "bannerAd": "None",
         "interstitialAdSequence": [], "failOverInterstitialAd": "None",
         "rewardedVideoAdSequence": [], "failOverRewardedAd": "None"},
        {"name": "MainMenu", "bannerAd": "Admob", "bannerAdSize": "StandardBanner", "bannerAdPosition": "Bottom",
         "isBannerCollabsible": false,
         "interstitialAdSequence": ["Admob"], "failOverInterstitialAd": "VideoAds",
         "rewardedVideoAdSequence": ["Admob"], "failOverRewardedAd": "VideoAds"}
      ]}]},
    {"name": "AppOpenAdManager", "components": [{"type": "AppOpenAdManager", "appOpenAdScene": "Splash"}]}
]})";

class AdContentTest : public adtest::AdFixture {
protected:
    bool Load(const std::string& text, std::string& error) {
        // The text is captured by value, because the world keeps this function after Load has
        // returned. The requested scene name is ignored: whatever is asked for, this text is what
        // gets loaded.
        world.SetSceneLoader([this, text](engine::World&, const std::string&, std::string& why) {
            engine::SceneLoader loader(world, assets);
            return loader.LoadDocument(text, "Splash.json", why);
        });
        return world.LoadSceneNow("Splash", &error);
    }
    engine::AssetLoader assets{std::filesystem::temp_directory_path()};
};

TEST_F(AdContentTest, TheSplashTableLoadsIntoTheAdLayer) {
    std::string error;
    // Stops the test on a failed load, before the façade's instance is used below.
    ASSERT_TRUE(Load(kSplash, error)) << error;
    VantorelAds* ads = VantorelAds::Instance();
    ASSERT_EQ(ads->scenes.size(), 2u);
    EXPECT_EQ(ads->scenes[1].bannerAdPosition, BannerAdPosition::Bottom);
    EXPECT_EQ(ads->scenes[1].failOverRewardedAd, RewardedVideoAdNetwork::VideoAds);
    EXPECT_EQ(ads->settings.maxRetryCount, 3);
    EXPECT_EQ(ads->adIds.admobAppId, "ca-app-pub-3940256099942544~3347511713");
    // The table names several placements' worth of networks but just two different ones, Admob and
    // VideoAds; None adds no adapter.
    EXPECT_EQ(ads->adNetworks.size(), 2u);
    EXPECT_EQ(AppOpenAdManager::Instance()->appOpenAdScene, SceneName::Splash);
}

TEST_F(AdContentTest, AMisspelledNetworkIsALoadErrorNamingTheField) {
    std::string text = kSplash;
    // The closing brace in the search text picks the rewarded fail-over, as the interstitial one
    // is followed by a comma. Ten characters are replaced, the name with its two quotes, so the
    // brace stays and the JSON remains valid. The new name differs in case alone: content is
    // matched exactly, unlike a server document.
    text.replace(text.find("\"VideoAds\"}"), 10, "\"Videoads\"");  // the rewarded fail-over
    std::string error;
    EXPECT_FALSE(Load(text, error));
    // Elements count from 0, so element 1 is MainMenu.
    EXPECT_NE(error.find("field \"scenes\": element 1: field \"failOverRewardedAd\""), std::string::npos) << error;
}

}  // namespace
