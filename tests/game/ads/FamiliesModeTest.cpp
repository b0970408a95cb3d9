/*
 * Checks that families mode marks the ad requests of both kits as child-directed with rating G,
 * and that without it requests and log lines carry no trace of it. PlayTheMenu stores the setting,
 * builds the façade and makes enough traffic to touch both networks; the tests then go through the
 * requests the kit recorded. The last case asks FamiliesMode::IsOn directly, which answers from
 * the settings or from an existing façade.
 */
#include <gtest/gtest.h>

#include "adkit/MobileAds.h"
#include "adkit/VideoAdsKit.h"
#include "game/ads/FamiliesMode.h"
#include "tests/game/ads/AdFixture.h"

using namespace VantorelStudio;

namespace {

class FamiliesModeTest : public adtest::AdFixture {
protected:
    /// The menu's ad traffic: both kits start, a banner, interstitials and
    /// rewarded videos of both networks are requested.
    VantorelAds* PlayTheMenu(bool families) {
        // The settings have to be stored before MakeAds, because the façade picks up the mode when
        // it is made.
        UseSettings("", engine::Json::object(), families);
        VantorelAds* ads = MakeAds([](VantorelAds& a) {
            a.adIds.videoAdsGameId = "1234567";
            a.adIds.videoAdsInterstitialPlacementId = "Interstitial_Android";
            a.adIds.videoAdsRewardedPlacementId = "Rewarded_Android";
        });
        Wait(1.5);  // AdMob starts at once, the video service a second later
        ads->ShowBanner(1);
        ads->LoadRewardedVideo();
        Wait(1);
        return ads;
    }
    std::set<std::string> KindsRequested() {
        // A set folds repeated loads of one kind together, so the comparison does not depend on
        // how many times a network asked. An entry reads like admob.banner.
        std::set<std::string> kinds;
        for (auto& r : kit().Requests()) kinds.insert(r.kit + "." + r.kind);
        return kinds;
    }
};

// The five kinds that PlayTheMenu must produce, whether the mode is on or off.
const std::set<std::string> kMenuKinds{"admob.banner", "admob.interstitial", "admob.rewarded", "videoads.interstitial",
                                       "videoads.rewarded"};

TEST_F(FamiliesModeTest, EveryRequestOfBothKitsIsChildDirectedAndRatedG) {
    VantorelAds* ads = PlayTheMenu(true);
    EXPECT_TRUE(ads->familiesMode);
    // Checked before the loop, which would pass on an empty list or miss a network that never
    // asked.
    EXPECT_EQ(KindsRequested(), kMenuKinds);
    for (auto& r : kit().Requests()) {
        EXPECT_TRUE(r.tags.childDirected) << r.kit << " " << r.kind;
        EXPECT_EQ(r.tags.maxAdContentRating, "G") << r.kit << " " << r.kind;
    }
    // The kit's own counters must agree, so no request slipped through untagged.
    EXPECT_EQ(kit().ChildDirectedRequestCount(), kit().RequestCount());
    // The mode has to reach three places: the flag of each adapter, AdMob's global request
    // configuration and the video kit's privacy settings.
    for (auto& a : ads->adNetworks) EXPECT_TRUE(a->childDirected) << a->FullClassName();
    EXPECT_EQ(engine::admob::MobileAds::GetRequestConfiguration().tagForChildDirectedTreatment,
              engine::admob::TagForChildDirectedTreatment::True);
    EXPECT_EQ(engine::videoads::VideoAdsKit::GetPrivacy().maxAdContentRating, "G");
    // The notices say so too, so a session script can see it.
    EXPECT_TRUE(Logged("#ad admob interstitial load ca-app-pub-3940256099942544/1033173712 child-directed G"));
    EXPECT_TRUE(Logged("#ad admob rewarded load ca-app-pub-3940256099942544/5224354917 child-directed G"));
    EXPECT_TRUE(Logged("#ad admob banner load ca-app-pub-3940256099942544/6300978111 320x50 Top child-directed G"));
    EXPECT_TRUE(Logged("#ad videoads rewarded load Rewarded_Android child-directed G"));
    EXPECT_TRUE(Logged("Families mode: every ad request is child-directed with content rating G"));
}

TEST_F(FamiliesModeTest, OffTheRequestsAndNoticesAreAsBefore) {
    VantorelAds* ads = PlayTheMenu(false);
    EXPECT_FALSE(ads->familiesMode);
    EXPECT_EQ(KindsRequested(), kMenuKinds);
    // Comparing with default tags is stricter than testing childDirected alone, since a rating
    // left behind would fail too.
    for (auto& r : kit().Requests()) EXPECT_EQ(r.tags, engine::ads::AudienceTags{}) << r.kit << " " << r.kind;
    EXPECT_EQ(kit().ChildDirectedRequestCount(), 0u);
    EXPECT_FALSE(Logged("child-directed"));
    EXPECT_FALSE(Logged("request-configuration"));
    EXPECT_FALSE(Logged("#ad videoads privacy"));
    // Logged would also accept a line with a suffix. Comparing the whole text proves that nothing
    // was appended to the notice.
    size_t exact = 0;
    for (auto& line : world.log().Lines())
        exact += line.text == "#ad admob interstitial load ca-app-pub-3940256099942544/1033173712";
    EXPECT_EQ(exact, 1u);
    EXPECT_FALSE(FamiliesMode::IsOn(world));
}

TEST_F(FamiliesModeTest, OnFromTheSettingsOrTheFacadeAndAskingMakesNoFacade) {
    // Asked while no façade exists. IsOn has to answer from the settings without creating one,
    // which HasInstance then confirms.
    UseSettings("");
    EXPECT_FALSE(FamiliesMode::IsOn(world));
    EXPECT_FALSE(VantorelAds::HasInstance());
    UseSettings("", engine::Json::object(), true);
    EXPECT_TRUE(FamiliesMode::IsOn(world));

    // The setting is switched off again, so the true answer below can come only from the façade's
    // own flag.
    UseSettings("");
    MakeAds([](VantorelAds& a) { a.familiesMode = true; });  // content or the server
    EXPECT_TRUE(FamiliesMode::IsOn(world));
}

}  // namespace
