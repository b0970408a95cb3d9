/*
 * Tests how the ads façade picks a network for a placement, and how it starts its real adapters.
 * Most cases swap the adapters for fakes that share two Record objects with the test: the test
 * sets there what is loaded, calls the façade, and reads back what was shown. The choice depends
 * on the placement's sequence, its fail-over network and the show mechanism, and round robin also
 * keeps an index that all placements share. The last two cases use the façade's own start-up
 * instead, where settings, content and the table decide which adapters exist.
 */
#include <gtest/gtest.h>

#include "tests/game/ads/AdFixture.h"

using namespace VantorelStudio;
using adtest::Fake;
using adtest::Placement;
using adtest::Record;

namespace {

class VantorelAdsTest : public adtest::AdFixture {
protected:
    /// A façade with no adapters of its own, then the two fakes.
    VantorelAds* WithFakes(std::vector<Scene> table, AdShowMechanism mechanism = AdShowMechanism::Priority) {
        // The façade makes adapters for the networks its table names, so it starts with an empty
        // table and gets the real one afterwards.
        VantorelAds* ads = MakeAds([](VantorelAds& a) { a.scenes.clear(); });
        ads->scenes = std::move(table);
        ads->adShowMechanism = mechanism;
        // The fakes are built on the real controller classes, so the façade finds them as it would
        // the real ones and logs the real class names.
        ads->adNetworks = {std::make_shared<Fake<AdmobAdsController>>(world, admob),
                           std::make_shared<Fake<VideoAdsController>>(world, video)};
        return ads;
    }
    Record admob, video;
};

TEST_F(VantorelAdsTest, PriorityWalksPastMissingAndUnloadedNetworksToTheFailOver) {
    VantorelAds* ads =
        WithFakes({Placement(SceneName::Splash),
                   Placement(SceneName::MainMenu, {InterstitialAdNetwork::Facebook, InterstitialAdNetwork::Admob},
                             InterstitialAdNetwork::VideoAds)});
    int shownEvents = 0;
    VantorelAds::OnInterstitialAdShown.Add([&] { ++shownEvents; });
    // Only the fail-over has an ad. The walk meets Facebook, which has no adapter and gives an
    // error, then Admob, which is not loaded and gives a warning, and ends at VideoAds.
    video.interstitialLoaded = true;

    // The fail-over counts as well: neither network of the sequence could serve, yet the answer is
    // true.
    EXPECT_TRUE(ads->IsInterstitialLoaded(1));
    ads->ShowInterstitial(1);
    EXPECT_TRUE(
        Logged("<color=red><b>ERROR:</b></color> Couldn't find interstitial ad network <color=blue>Facebook</color> at "
               "scene index 1"));
    EXPECT_TRUE(
        Logged("<color=yellow><b>WARNING:</b></color> Couldn't load interstitial ad network "
               "<color=blue>VantorelStudio.AdmobAdsController</color> at scene index 1. Trying for another network"));
    EXPECT_TRUE(
        Logged("<color=green><b>SUCCESS:</b></color> Showing failover interstitial ad "
               "<color=blue>VantorelStudio.VideoAdsController</color> at scene index 1"));
    EXPECT_EQ(video.interstitialShows, 1);
    EXPECT_EQ(shownEvents, 1);

    // A loaded network of the sequence goes first; the fail-over is not asked.
    admob.interstitialLoaded = true;
    // Facebook still comes first and is passed over again; Admob is now ready and ends the walk.
    ads->ShowInterstitial(1);
    EXPECT_EQ(admob.interstitialShows, 1);
    EXPECT_EQ(video.interstitialShows, 1);
    EXPECT_EQ(shownEvents, 2);

    // Nothing loaded anywhere: nothing shown, no event.
    admob.interstitialLoaded = video.interstitialLoaded = false;
    EXPECT_FALSE(ads->IsInterstitialLoaded(1));
    ads->ShowInterstitial(1);
    EXPECT_EQ(shownEvents, 2);
}

TEST_F(VantorelAdsTest, RoundRobinTakesTheNextNetworkEachCallAndKeepsItsIndexInRange) {
    VantorelAds* ads = WithFakes(
        {Placement(SceneName::Splash, {InterstitialAdNetwork::Admob}),
         Placement(SceneName::MainMenu,
                   {InterstitialAdNetwork::Admob, InterstitialAdNetwork::VideoAds, InterstitialAdNetwork::Facebook},
                   InterstitialAdNetwork::VideoAds),
         Placement(SceneName::Gameplay, {}, InterstitialAdNetwork::Admob)},
        AdShowMechanism::RoundRobin);
    // With three entries the index runs 0, 1, 2 and back to 0. The third call lands on Facebook,
    // so VideoAds serves as the fail-over and reaches two shows.
    admob.interstitialLoaded = video.interstitialLoaded = true;
    ads->ShowInterstitial(1);  // Admob
    ads->ShowInterstitial(1);  // VideoAds
    EXPECT_EQ(admob.interstitialShows, 1);
    EXPECT_EQ(video.interstitialShows, 1);
    ads->ShowInterstitial(1);  // Facebook has no adapter: fail-over (VideoAds)
    EXPECT_EQ(video.interstitialShows, 2);
    EXPECT_EQ(ads->roundRobinInterstitialAdIndex, 0);
    // The turn is used up even when its network has nothing to show. The index moves from 0 to 1
    // and no further, so VideoAds was reached as the fail-over and not as the next entry.
    admob.interstitialLoaded = false;
    ads->ShowInterstitial(1);  // Admob again, not loaded: fail-over
    EXPECT_EQ(admob.interstitialShows, 1);
    EXPECT_EQ(video.interstitialShows, 3);
    EXPECT_EQ(ads->roundRobinInterstitialAdIndex, 1);

    // The shared index left at 2 by a longer sequence is brought into range
    // for a sequence of one; an empty sequence goes to its fail-over.
    admob.interstitialLoaded = true;
    ads->roundRobinInterstitialAdIndex = 2;
    // Index 2 would lie outside a sequence of one, so it becomes 0 before it is used. Moving on
    // from 0 wraps to 0 again.
    ads->ShowInterstitial(0);
    EXPECT_EQ(admob.interstitialShows, 2);
    EXPECT_EQ(ads->roundRobinInterstitialAdIndex, 0);
    // There is no entry to pick here, so the fail-over is used directly and the shared index stays
    // at 0.
    ads->ShowInterstitial(2);
    EXPECT_EQ(admob.interstitialShows, 3);
    EXPECT_EQ(ads->roundRobinInterstitialAdIndex, 0);
}

TEST_F(VantorelAdsTest, ExceptionWhileShowingIsLoggedAndEndsTheCall) {
    VantorelAds* ads =
        WithFakes({Placement(SceneName::Splash),
                   Placement(SceneName::MainMenu, {InterstitialAdNetwork::Admob}, InterstitialAdNetwork::VideoAds)});
    // VideoAds is loaded on purpose. That it is still not shown proves that the exception ends the
    // call instead of passing it to the fail-over.
    admob.interstitialLoaded = video.interstitialLoaded = true;
    admob.throwOnShow = true;
    ads->ShowInterstitial(1);
    EXPECT_TRUE(
        Logged("<color=red><b>ERROR:</b></color> Exception Occured during showing interstitial ad network "
               "<color=blue>VantorelStudio.AdmobAdsController</color>. Exeption: kit crashed"));
    EXPECT_EQ(video.interstitialShows, 0);
}

TEST_F(VantorelAdsTest, RewardedVideosAreServedWhileAdsAreStopped) {
    VantorelAds* ads = WithFakes(
        {Placement(SceneName::Splash, {}, InterstitialAdNetwork::None, {}, RewardedVideoAdNetwork::None,
                   BannerAdNetwork::Admob),
         Placement(SceneName::MainMenu, {InterstitialAdNetwork::Admob}, InterstitialAdNetwork::None,
                   {RewardedVideoAdNetwork::Admob}, RewardedVideoAdNetwork::VideoAds, BannerAdNetwork::Admob)});
    admob.interstitialLoaded = admob.rewardedLoaded = true;
    int rewardedEvents = 0, rewards = 0;
    VantorelAds::OnRewardedAdShown.Add([&] { ++rewardedEvents; });

    // Hiding goes through the placements in order and asks the banner network of each one, which
    // gives one entry per scene index. It also puts the stop in force for the calls below.
    ads->HideAllAds();
    EXPECT_EQ(admob.banners, (std::vector<std::string>{"hide 0", "hide 1"}));
    ads->ShowBanner(1);
    ads->ShowInterstitial(1);
    // Still the two entries from hiding: the stopped façade did not pass the banner request on.
    EXPECT_EQ(admob.banners.size(), 2u);
    EXPECT_EQ(admob.interstitialShows, 0);

    // The stop does not apply to rewarded videos, so this one is shown and raises its event.
    ads->ShowRewardedVideo(1, [&] { ++rewards; });
    EXPECT_EQ(admob.rewardedShows, 1);
    EXPECT_EQ(rewardedEvents, 1);
    // The fake keeps the reward callback instead of calling it, which lets the test play the
    // network's part and choose when, and how many times, the reward is reported.
    ASSERT_TRUE(admob.lastReward);
    admob.lastReward();
    admob.lastReward();  // a network that reports twice pays once
    EXPECT_EQ(rewards, 1);

    // Without a callback of its own, the video pays the OnRewardedVideoComplete subscribers.
    int completes = 0;
    VantorelAds::OnRewardedVideoComplete.Add([&] { ++completes; });
    // No callback is passed, so the reward has to go to the static event.
    ads->ShowRewardedVideo(1);
    ASSERT_TRUE(admob.lastReward);
    admob.lastReward();
    EXPECT_EQ(completes, 1);

    // Nothing ready: nothing shown and the callback is never called.
    admob.rewardedLoaded = false;
    ads->ShowRewardedVideo(1, [&] { ++rewards; });
    // The two shows are those of the earlier calls; this one added none.
    EXPECT_EQ(admob.rewardedShows, 2);
    EXPECT_EQ(rewards, 1);
}

TEST_F(VantorelAdsTest, LookupsByNameAndBadIndicesAreLoggedNotFatal) {
    VantorelAds* ads = WithFakes(adtest::StandardTable());
    video.interstitialLoaded = true;
    // A scene name is turned into its index in the table. Gameplay has no entry there, so its
    // queries log an error and answer false.
    EXPECT_TRUE(ads->IsInterstitialLoaded(SceneName::MainMenu));
    EXPECT_FALSE(ads->IsInterstitialLoaded(SceneName::Gameplay));
    EXPECT_FALSE(ads->IsRewardedVideoLoaded(SceneName::Gameplay));
    // Counted before the next call, which looks up the same unknown name and could add a line.
    EXPECT_EQ(CountLogged("<color=red><b>ERROR:</b></color> Scene/Placeholder not found! <color=blue>"), 2u);
    ads->ShowInterstitial(SceneName::Gameplay);
    // VideoAds has an ad ready, so it is the failed lookup that prevents the show.
    EXPECT_EQ(video.interstitialShows, 0);

    // Indices past the end, below zero and exactly one past the last entry are each refused with
    // one line, before the table is read.
    ads->ShowInterstitial(7);
    ads->ShowBanner(-1);
    EXPECT_FALSE(ads->IsRewardedVideoLoaded(2));
    EXPECT_EQ(CountLogged("No placement at scene index"), 3u);
}

TEST_F(VantorelAdsTest, BannerOfANetworkWithoutAdapterIsAnErrorLine) {
    VantorelAds* ads =
        WithFakes({Placement(SceneName::Splash), Placement(SceneName::MainMenu, {}, InterstitialAdNetwork::None, {},
                                                           RewardedVideoAdNetwork::None, BannerAdNetwork::Facebook)});
    // Banners have no fail-over. When the named network lacks an adapter, the request ends with
    // the error and Admob is not tried.
    ads->ShowBanner(1);
    EXPECT_TRUE(
        Logged("<color=red><b>ERROR:</b></color> Couldn't find banner ad network <color=blue>Facebook</color> at scene "
               "index 1"));
    EXPECT_TRUE(admob.banners.empty());
}

TEST_F(VantorelAdsTest, StartUpMakesOneAdapterPerClassWithItsIdentifiersAndInitialisesOnePerSecond) {
    // Two identifiers come from the settings and the interstitial one from the content below. The
    // adapters must end up with both sources combined.
    UseSettings("", {{"admobBannerId", "prod/banner"}, {"videoAdsGameId", "555"}});
    VantorelAds* ads = MakeAds([](VantorelAds& a) {
        a.useTestAds = false;
        a.adIds.admobInterstitialId = "content/inter";
        // Recheck after a failed load, at most 7 times, 2.5 seconds apart. The values are checked
        // on both adapters, partly on one and partly on the other.
        a.settings = {true, 7, 2.5f};
        // This entry names networks already in the table and one that gets no adapter, so the
        // number of adapters stays at two.
        a.scenes.push_back(
            Placement(SceneName::Gameplay, {InterstitialAdNetwork::VideoAds, InterstitialAdNetwork::Admob},
                      InterstitialAdNetwork::Chartboost, {}, RewardedVideoAdNetwork::Admob, BannerAdNetwork::Admob));
    });
    ASSERT_EQ(ads->adNetworks.size(), 2u);
    // The casts give null if the order is different. Order matters because the adapters are
    // initialised in it, one second apart.
    auto* admob = dynamic_cast<AdmobAdsController*>(ads->adNetworks[0].get());
    auto* video = dynamic_cast<VideoAdsController*>(ads->adNetworks[1].get());
    ASSERT_TRUE(admob && video);
    EXPECT_EQ(admob->bannerId, "prod/banner");
    EXPECT_EQ(admob->interstitialId, "content/inter");
    EXPECT_FALSE(admob->isTestMode);
    EXPECT_EQ(video->gameId, "555");
    EXPECT_TRUE(video->recheckAfterLoadFailed);
    EXPECT_EQ(video->maxRecheckCount, 7);
    EXPECT_FLOAT_EQ(admob->recheckInterval, 2.5f);

    EXPECT_TRUE(Logged("Trying to caching ad networks"));
    EXPECT_TRUE(Logged("Initializing Network: VantorelStudio.AdmobAdsController"));
    EXPECT_FALSE(Logged("Initializing Network: VantorelStudio.VideoAdsController"));
    // The first adapter started without any wait. The second is still idle at 0.9 seconds and has
    // started by 1.1.
    Wait(0.9);
    EXPECT_FALSE(Logged("Initializing Network: VantorelStudio.VideoAdsController"));
    Wait(0.2);
    EXPECT_TRUE(Logged("Initializing Network: VantorelStudio.VideoAdsController"));
}

TEST_F(VantorelAdsTest, StoppedByContentMeansNoFetchAndNoAdapters) {
    UseSettings("http://127.0.0.1:9");  // would refuse, if asked
    VantorelAds* ads = MakeAds([](VantorelAds& a) { a.stopShowingAds = true; });
    EXPECT_TRUE(ads->adNetworks.empty());
    // A refused download would have left this line, so its absence shows that no fetch was tried.
    EXPECT_FALSE(Logged("Couldn't download the json"));
}

}  // namespace
