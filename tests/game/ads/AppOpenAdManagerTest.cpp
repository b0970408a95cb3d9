/*
 * Drives the app-open ad manager against the simulated ad kit and checks when it loads, shows,
 * expires or holds back an ad. Splash sets up the façade and then the manager, and ReturnToApp
 * takes the focus away and gives it back, which is what makes the manager try to show. Two times
 * are in play: Wait and Frames advance the world, which completes loads, while the age of an ad
 * follows a separate clock that only the test moves. Outcomes are read from the manager's fields,
 * the kit's state and the log.
 */
#include <gtest/gtest.h>

#include "adkit/FullScreenAd.h"
#include "game/ads/AppOpenAdManager.h"
#include "tests/game/ads/AdFixture.h"

using namespace VantorelStudio;
using adtest::Placement;

namespace {

class AppOpenAdManagerTest : public adtest::AdFixture {
protected:
    /// The splash: the façade (AdMob in the table) and the manager, with a clock the test moves.
    AppOpenAdManager* Splash(std::vector<Scene> extra = {}, bool stopped = false) {
        // The façade comes first, so its stop flag and its scenes are settled by the time the
        // manager starts.
        MakeAds([&](VantorelAds& a) {
            a.stopShowingAds = stopped;
            for (auto& s : extra) a.scenes.push_back(s);
        });
        // The scene and the clock are assigned between BeginBuild and EndBuild, so they are in
        // place before the manager starts running.
        world.BeginBuild();
        AppOpenAdManager* m = world.CreateObject("AppOpen")->AddComponent<AppOpenAdManager>();
        m->appOpenAdScene = SceneName::Splash;
        // The lambda reads the fixture's member at each call, so moving clock takes effect at
        // once.
        m->now = [this] { return clock; };
        world.EndBuild();
        return m;
    }
    void ReturnToApp() {
        world.SetFocus(false);
        world.SetFocus(true);
        Frames(2);
    }
    AppOpenAdManager::Clock::time_point clock{std::chrono::hours(1000)};
};

TEST_F(AppOpenAdManagerTest, LoadedAdShowsOnReturnAndExpiresAfterFourHours) {
    AppOpenAdManager* m = Splash();
    Wait(2.1);
    ASSERT_TRUE(m->appOpenAd);
    EXPECT_EQ(m->AD_UNIT_ID, "ca-app-pub-3940256099942544/9257395921");
    EXPECT_TRUE(Logged("App open ad loaded with response : "));

    // One second short of four hours still counts as fresh. The second ad below is tested at
    // exactly four hours and is refused, so the limit itself is already too old.
    clock += std::chrono::hours(4) - std::chrono::seconds(1);
    m->ShowAdIfAvailable();
    Frames(2);
    EXPECT_TRUE(m->isShowingAd);
    EXPECT_TRUE(Logged("Displayed app open ad"));
    EXPECT_FALSE(world.HasFocus());
    // A second request while the ad is up only writes a line.
    m->ShowAdIfAvailable();
    EXPECT_TRUE(Logged("App Open Ad already showing..."));

    kit().CloseFullScreen();
    Frames(2);
    EXPECT_TRUE(Logged("Closed app open ad"));
    EXPECT_FALSE(m->isShowingAd);
    Wait(0.6);  // reloaded after the close
    ASSERT_TRUE(m->appOpenAd);

    clock += std::chrono::hours(4);
    // The count is taken first because the focus that came back when the ad closed may already
    // have written the same line.
    size_t before = CountLogged("App Open Ad not available!");
    ReturnToApp();
    EXPECT_EQ(CountLogged("App Open Ad not available!"), before + 1);
    EXPECT_FALSE(kit().IsShowingFullScreen());
}

TEST_F(AppOpenAdManagerTest, FirstReturnAfterAnInterstitialShowsNothingTheNextOneDoes) {
    AppOpenAdManager* m = Splash();
    VantorelAds* ads = VantorelAds::Instance();
    Wait(2.1);
    ASSERT_TRUE(m->appOpenAd);
    // Without a loaded interstitial nothing would cover the app, and the focus change this test
    // depends on would not happen.
    ASSERT_TRUE(ads->IsInterstitialLoaded(1));

    ads->ShowInterstitial(1);
    Frames(2);
    EXPECT_FALSE(world.HasFocus());
    EXPECT_TRUE(Logged("App focus state changed to : False"));
    // Closing the interstitial gives the focus back just as a real return does. The manager lets
    // this one pass and sets canShowAppOpenAd, so the next return shows the ad.
    kit().CloseFullScreen();
    Frames(2);
    EXPECT_TRUE(world.HasFocus());
    EXPECT_FALSE(kit().IsShowingFullScreen());  // the return from the interstitial
    EXPECT_TRUE(m->canShowAppOpenAd);

    ReturnToApp();
    EXPECT_TRUE(kit().IsShowingFullScreen());
    EXPECT_TRUE(Logged("#ad admob appopen shown"));
}

TEST_F(AppOpenAdManagerTest, TwoPlacementsStartTwoLoadsAndNoneStartNone) {
    // The table already has one Splash entry and this adds another. Each matching entry starts its
    // own load, hence two.
    Splash({Placement(SceneName::Splash)});
    Wait(1.6);
    EXPECT_EQ(CountLogged("#ad admob appopen load"), 2u);
}

TEST_F(AppOpenAdManagerTest, NoMatchingPlacementLoadsNothing) {
    AppOpenAdManager* m = Splash();
    // Changing the scene after start-up still works, because the manager looks for its placement
    // only during the wait that follows.
    m->appOpenAdScene = SceneName::Gameplay;
    Wait(2.1);
    EXPECT_FALSE(Logged("#ad admob appopen load"));
    m->ShowAdIfAvailable();
    EXPECT_TRUE(Logged("App Open Ad not available!"));
}

TEST_F(AppOpenAdManagerTest, StoppedAdsLoadAndShowNothingSilently) {
    // The stop flag is tested ahead of availability, so even the line about a missing ad stays out
    // of the log.
    AppOpenAdManager* m = Splash({}, true);
    Wait(2.1);
    EXPECT_FALSE(Logged("#ad admob appopen load"));
    m->ShowAdIfAvailable();
    ReturnToApp();
    EXPECT_FALSE(Logged("App Open Ad not available!"));
}

TEST_F(AppOpenAdManagerTest, FamiliesModeHoldsItBackAtLaunchAndOnEveryReturn) {
    const char* kHeldBack = "App Open Ad held back: families mode shows no advertisement when the app opens";
    // From the settings, or switched on by the server after the manager started.
    for (bool fromSettings : {true, false}) {
        SCOPED_TRACE(fromSettings ? "settings" : "server");
        world.log().Clear();
        UseSettings("", engine::Json::object(), fromSettings);
        AppOpenAdManager* m = Splash();
        // Set before the wait, so the start-up load, which comes later, already finds the mode on.
        if (!fromSettings) VantorelAds::Instance()->familiesMode = true;
        Wait(2.1);
        EXPECT_FALSE(Logged("#ad admob appopen load"));
        EXPECT_FALSE(m->appOpenAd);
        m->LoadAd();
        m->ShowAdIfAvailable();
        ReturnToApp();
        EXPECT_FALSE(Logged("#ad admob appopen load"));
        EXPECT_FALSE(Logged("#ad admob appopen shown"));
        EXPECT_FALSE(Logged("App Open Ad not available!"));
        EXPECT_EQ(CountLogged(kHeldBack), 4u);  // start-up, the load, the show, the return
        // Both objects go, and a frame passes, so that the next round builds a new façade from its
        // own settings.
        world.Destroy(m->gameObject());
        world.Destroy(VantorelAds::Instance()->gameObject());
        Frames(1);
    }
}

TEST_F(AppOpenAdManagerTest, AnAdLoadedBeforeTheServerSwitchedFamiliesModeOnIsNotShown) {
    AppOpenAdManager* m = Splash();
    Wait(2.1);
    ASSERT_TRUE(m->appOpenAd);
    // The ad is already in memory, so checking the mode at load time alone would not stop it;
    // showing has to check again.
    VantorelAds::Instance()->familiesMode = true;
    m->ShowAdIfAvailable();
    Frames(2);
    EXPECT_FALSE(m->isShowingAd);
    EXPECT_FALSE(Logged("#ad admob appopen shown"));
}

}  // namespace
