/*
 * Drives the AdMob adapter against the simulated kit: identifiers, banners, and the cycle of
 * loading, showing and closing full-screen ads. Adapter builds one and starts it, and the tests
 * then let game time pass and look at the adapter, the kit and the log. The waits follow from the
 * fixture's timings, 0.2 s to start the kit, 0.5 s for a load and 2 s for a show, each with a
 * little to spare. A test that changes how the kit answers must do so before the request it is
 * meant for.
 */
#include <gtest/gtest.h>

#include "adkit/BannerView.h"
#include "adkit/FullScreenAd.h"
#include "game/ads/AdmobAdsController.h"
#include "tests/game/ads/AdFixture.h"

using namespace VantorelStudio;
using engine::admob::AdPosition;
using engine::admob::AdSize;

namespace {

class AdmobAdsControllerTest : public adtest::AdFixture {
protected:
    std::shared_ptr<AdmobAdsController> Adapter(bool testMode = true) {
        auto a = std::make_shared<AdmobAdsController>(world);
        // The identifiers have to be in place before Init, which swaps them for the test units in
        // test mode and asks for the first interstitial.
        a->bannerId = "prod/banner";
        a->interstitialId = "prod/inter";
        a->rewardedVideoId = "prod/rewarded";
        a->isTestMode = testMode;
        a->Init();
        return a;
    }
};

TEST_F(AdmobAdsControllerTest, TestModeReplacesTheIdentifiersAtInit) {
    for (bool testMode : {true, false}) {
        auto a = Adapter(testMode);
        EXPECT_EQ(a->bannerId, testMode ? "ca-app-pub-3940256099942544/6300978111" : "prod/banner");
        EXPECT_EQ(a->interstitialId, testMode ? "ca-app-pub-3940256099942544/1033173712" : "prod/inter");
        EXPECT_EQ(a->rewardedVideoId, testMode ? "ca-app-pub-3940256099942544/5224354917" : "prod/rewarded");
    }
}

TEST_F(AdmobAdsControllerTest, InitLoadsAnInterstitialOnceTheKitIsUp) {
    auto a = Adapter();
    EXPECT_FALSE(a->IsInterstitialLoaded());
    // Just past the 0.2 s of the kit's start. The load begins then and needs 0.5 s, so it is done
    // at 0.7 s, before the 0.75 s reached by the second wait.
    Wait(0.25);
    EXPECT_TRUE(Logged("ADMOB INITIALIZATION SUCCESS..."));
    EXPECT_TRUE(Logged("#ad admob interstitial load ca-app-pub-3940256099942544/1033173712"));
    Wait(0.5);
    EXPECT_TRUE(a->IsInterstitialLoaded());
    EXPECT_FALSE(a->IsRewardedVideoLoaded());  // only when asked
}

// A collapsible banner folds towards its own edge: TopRight gives "top" and BottomLeft gives
// "bottom". Values outside the enums fall back to the plain banner size and the top position, as
// the last two cases show with 9 and 7.
TEST_F(AdmobAdsControllerTest, BannerSizeAndPositionFollowThePlacement) {
    struct Case {
        BannerAdSize size;
        BannerAdPosition position;
        bool collapsible;
        AdSize kitSize;
        AdPosition kitPosition;
        const char* extra;  // "" for none
    } cases[] = {
        {BannerAdSize::LargeBanner, BannerAdPosition::Bottom, true, AdSize::MediumRectangle, AdPosition::Bottom,
         "bottom"},
        {BannerAdSize::StandardBanner, BannerAdPosition::TopRight, true, AdSize::Banner, AdPosition::TopRight, "top"},
        {BannerAdSize::StandardBanner, BannerAdPosition::TopLeft, false, AdSize::Banner, AdPosition::TopLeft, ""},
        {BannerAdSize::AdaptiveBanner, BannerAdPosition::BottomLeft, true,
         AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(AdSize::FullWidth), AdPosition::BottomLeft,
         "bottom"},
        {BannerAdSize::StandardBanner, static_cast<BannerAdPosition>(9), true, AdSize::Banner, AdPosition::Top, "top"},
        {static_cast<BannerAdSize>(7), BannerAdPosition::BottomRight, false, AdSize::Banner, AdPosition::BottomRight,
         ""},
    };
    auto a = Adapter();
    for (auto& c : cases) {
        // Each case reuses placement 1, so the view read next is the one this call has just made.
        // Its size, position and request are there at once, without waiting for the kit.
        a->ShowBanner(1, c.size, c.position, c.collapsible);
        auto& view = a->bannerViews.at(1);
        EXPECT_EQ(view->Size(), c.kitSize);
        EXPECT_EQ(view->Position(), c.kitPosition);
        auto& extras = view->LastRequest().extras;
        if (*c.extra) EXPECT_EQ(extras.at("collapsible"), c.extra);
        else EXPECT_FALSE(extras.contains("collapsible"));
    }
}

TEST_F(AdmobAdsControllerTest, EachBannerRequestReplacesThatPlacementsBanner) {
    auto a = Adapter();
    Wait(0.25);
    a->ShowBanner(1, BannerAdSize::StandardBanner, BannerAdPosition::Bottom, false);
    // A second owner of the view, so its state can still be read after the adapter has put another
    // in its place.
    auto first = a->bannerViews.at(1);
    Wait(0.55);
    EXPECT_TRUE(first->IsVisible());
    EXPECT_TRUE(Logged("Banner Loaded event received."));
    a->ShowBanner(1, BannerAdSize::StandardBanner, BannerAdPosition::Top, false);
    EXPECT_TRUE(first->IsDestroyed());
    // Called right after the new request, while that banner is still loading.
    a->HideBanner(1);
    Wait(0.55);
    EXPECT_TRUE(a->bannerViews.at(1)->IsLoaded());
    EXPECT_FALSE(a->bannerViews.at(1)->IsVisible());  // hidden before it loaded stays hidden
    // With the id alone, the banner already there is shown again, visible without a further wait;
    // the call with size and position requests a new one.
    a->ShowBanner(1);
    EXPECT_TRUE(a->bannerViews.at(1)->IsVisible());
    a->DestroyBanner(1);
    EXPECT_FALSE(a->bannerViews.contains(1));

    // Changes the banner kind alone: the load now takes 0.1 s and ends without an ad, and as no
    // error text is given the kit reports "No fill."
    kit().settings.kinds["admob.banner"] = {0.1, 0, "", ""};
    a->ShowBanner(2, BannerAdSize::StandardBanner, BannerAdPosition::Top, false);
    Wait(0.2);
    EXPECT_TRUE(Logged("Banner Failed to load: No fill."));
}

TEST_F(AdmobAdsControllerTest, ClosingAFullScreenAdLoadsTheNextOne) {
    auto a = Adapter();
    Wait(0.8);
    ASSERT_TRUE(a->IsInterstitialLoaded());
    // Kept so that the ad loaded after closing can be told from this one.
    auto shown = a->interstitial;
    a->ShowInterstitial();
    Frames(2);
    EXPECT_TRUE(kit().IsShowingFullScreen());
    // An ad on screen no longer counts as loaded, so it cannot be offered a second time.
    EXPECT_FALSE(a->IsInterstitialLoaded());
    kit().CloseFullScreen();
    Frames(2);
    EXPECT_TRUE(Logged("Interstitial Closed event received."));
    Wait(0.6);
    EXPECT_TRUE(a->IsInterstitialLoaded());
    EXPECT_NE(a->interstitial, shown);

    // The first rewarded video has to be asked for. After it closes, the adapter loads the next by
    // itself, as the end of this test shows.
    a->LoadRewardedVideo();
    Wait(0.6);
    ASSERT_TRUE(a->IsRewardedVideoLoaded());
    int rewards = 0;
    a->ShowRewardedVideo([&] { ++rewards; });
    // Longer than the 2 s of the show, so the reward is earned before the video is closed.
    Wait(2.1);  // the whole video
    kit().CloseFullScreen();
    Frames(2);
    EXPECT_EQ(rewards, 1);
    Wait(0.6);
    EXPECT_TRUE(a->IsRewardedVideoLoaded());
}

TEST_F(AdmobAdsControllerTest, SkippedVideoEarnsNothingAndNothingLoadedMeansALoadOnly) {
    auto a = Adapter();
    Wait(0.3);
    int rewards = 0;
    // The callback of this call is dropped: the ad that loads next is neither shown nor rewarded
    // until the second call asks for it.
    a->ShowRewardedVideo([&] { ++rewards; });  // nothing loaded yet
    EXPECT_TRUE(Logged("#ad admob rewarded load"));
    Wait(0.6);
    EXPECT_FALSE(kit().IsShowingFullScreen());
    ASSERT_TRUE(a->IsRewardedVideoLoaded());
    EXPECT_EQ(rewards, 0);

    a->ShowRewardedVideo([&] { ++rewards; });
    // Half of the 2 s show, so the video is still counting down.
    Wait(1);
    kit().CloseFullScreen();  // no close control during the countdown
    Frames(2);
    EXPECT_TRUE(kit().IsShowingFullScreen());
    kit().SkipFullScreen();
    Frames(2);
    EXPECT_FALSE(kit().IsShowingFullScreen());
    EXPECT_TRUE(Logged("#ad admob rewarded skipped"));
    // Well past the second that was left of the video, so a reward that came late would be
    // counted.
    Wait(3);
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdmobAdsControllerTest, LoadFailuresAreLoggedWithTheKitsError) {
    // Set before Adapter, because Init leads to the first interstitial load. That load fails at
    // 0.4 s, 0.2 s for the kit and 0.2 s for the load, within the wait of 0.5 s.
    kit().settings.kinds["admob.interstitial"] = {0.2, 1, "Network error.", ""};
    kit().settings.kinds["admob.rewarded"] = {0.2, 1, "", "Video player broke."};
    auto a = Adapter();
    Wait(0.5);
    EXPECT_TRUE(Logged("Interstitial ad failed to load an ad with error : Network error."));
    EXPECT_FALSE(a->IsInterstitialLoaded());
    a->LoadRewardedVideo();
    Wait(0.3);
    // The show is asked for, but the kit's error keeps the screen free, as the last check
    // confirms.
    a->ShowRewardedVideo([] {});
    Frames(2);
    EXPECT_TRUE(Logged("Rewarded Ad Failed to load: Video player broke."));
    EXPECT_FALSE(kit().IsShowingFullScreen());
}

}  // namespace
