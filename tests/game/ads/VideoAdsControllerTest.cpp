/*
 * Exercises the video service's adapter on its own, without the façade, against the simulated kit.
 * Adapter sets the game identifier and calls Init; the kit then reports back as the world
 * advances, so a test waits between asking for something and checking it. The cases follow a
 * rewarded video from load to reward, and check that missing ads, foreign placements and failed
 * starts leave the adapter's loaded flags correct.
 */
#include <gtest/gtest.h>

#include "game/ads/VideoAdsController.h"
#include "tests/game/ads/AdFixture.h"

using namespace VantorelStudio;

namespace {

class VideoAdsControllerTest : public adtest::AdFixture {
protected:
    std::shared_ptr<VideoAdsController> Adapter() {
        auto a = std::make_shared<VideoAdsController>(world);
        // The identifier must be set before Init, which hands it to the kit.
        a->gameId = "1234567";
        a->Init();
        return a;
    }
};

TEST_F(VideoAdsControllerTest, SkippedVideoEarnsNothingButTheNextOneLoads) {
    auto a = Adapter();
    Wait(0.8);
    EXPECT_TRUE(Logged("VideoAds initialization complete."));
    // The interstitial loads as part of start-up, without a request from the test.
    EXPECT_TRUE(a->IsInterstitialLoaded());
    a->LoadRewardedVideo();
    Wait(0.6);
    ASSERT_TRUE(a->IsRewardedVideoLoaded());

    int rewards = 0;
    a->ShowRewardedVideo([&] { ++rewards; });
    // The flag drops as soon as the show begins, so one loaded video cannot be used twice.
    EXPECT_FALSE(a->IsRewardedVideoLoaded());
    Wait(0.5);
    kit().SkipFullScreen();
    Frames(2);
    EXPECT_TRUE(Logged("#ad videoads rewarded skipped"));
    EXPECT_EQ(rewards, 0);
    // Nothing asks for another video here: the end of the skipped one started the next load.
    Wait(0.6);
    EXPECT_TRUE(a->IsRewardedVideoLoaded());

    a->ShowRewardedVideo([&] { ++rewards; });
    // The video runs on before it is closed, so the kit reports it as finished and the reward is
    // paid.
    Wait(2.1);
    kit().CloseFullScreen();
    Frames(2);
    EXPECT_TRUE(Logged("VideoAds rewarded video finished successfully."));
    EXPECT_EQ(rewards, 1);
}

TEST_F(VideoAdsControllerTest, ShowingWithNothingLoadedNeitherShowsNorLoads) {
    auto a = Adapter();
    Wait(0.3);
    // Start-up may already have asked for a rewarded video, so only loads added after this count
    // matter.
    size_t loads = CountLogged("#ad videoads rewarded load");
    int rewards = 0;
    a->ShowRewardedVideo([&] { ++rewards; });
    Wait(1);
    EXPECT_FALSE(kit().IsShowingFullScreen());
    EXPECT_EQ(CountLogged("#ad videoads rewarded load"), loads);
    EXPECT_EQ(rewards, 0);

    // A notice for a placement that is neither of its own changes nothing.
    a->OnAdLoaded("Banner_Android");
    EXPECT_FALSE(a->isRewardedLoaded);
    EXPECT_TRUE(a->isInterstitialLoaded);
    a->OnAdLoadFailed("Banner_Android", engine::videoads::LoadError::NoFill, "");
    EXPECT_TRUE(a->isInterstitialLoaded);
}

TEST_F(VideoAdsControllerTest, BannersAreNotServedAndFailuresAreLogged) {
    auto a = Adapter();
    // Both calls throw instead of doing nothing, so a caller has to be ready for the exception.
    EXPECT_THROW(a->ShowBanner(1), std::logic_error);
    EXPECT_THROW(a->HideBanner(1), std::logic_error);

    kit().settings.kinds["videoads.interstitial"] = {0.2, 0, "", ""};
    // Cleared by hand so that the show finds nothing ready and takes the path that asks for a new
    // ad.
    a->isInterstitialLoaded = false;
    a->ShowInterstitial();  // nothing ready: it asks for one
    Wait(0.6);
    EXPECT_TRUE(Logged("VideoAds interstitial failed to load: NO_FILL"));
    EXPECT_FALSE(a->IsInterstitialLoaded());
}

TEST_F(VideoAdsControllerTest, AnEmptyGameIdFailsTheKitsStart) {
    // Built without Adapter, which would set an identifier.
    auto a = std::make_shared<VideoAdsController>(world);
    a->Init();
    Wait(0.3);
    EXPECT_TRUE(Logged("VideoAds initialization failed: INTERNAL_ERROR - The game identifier is empty."));
    // A load after the failed start still gets an answer, and the adapter logs it as a load
    // failure.
    a->LoadRewardedVideo();
    Wait(0.1);
    EXPECT_TRUE(Logged("VideoAds rewarded video failed to load: INITIALIZE_FAILED"));
}

}  // namespace
