/*
 * Runs the façade's start-up against a configuration server inside the test process and checks
 * what becomes of a good reply, a faulty one, or no server address at all. StartAds makes the
 * façade and steps frames until the fetch is over; the tests then compare the configuration, the
 * log and the requests the server recorded. A document or fault has to be set before the façade is
 * made, because the fetch belongs to its start-up. AdServerFaultTest repeats one test for each
 * kind of fault.
 */
#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include <gtest/gtest.h>

#include "engine/services/Platform.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/FamiliesMode.h"
#include "tests/game/ads/AdFixture.h"
#include "tools/adconfig-server/AdConfigServer.h"

using namespace VantorelStudio;
using Fault = tools::AdConfigServer::Fault;

namespace {

// Differs from the content's table in the mechanism, the number of placements, the sequence and
// the banner id, so each replaced part can be seen. With hide_ads and the version both 0, ads stay
// on.
const char* kDocument = R"({
  "hide_ads": 0, "serving_affected_version": 0,
  "ad_show_mechanism": "RoundRobin",
  "scenes": [
    {"name": "Splash", "banner_ad": "None"},
    {"name": "MainMenu", "banner_ad": "Admob", "banner_ad_position": "Bottom",
     "interstitial_sequence": ["VideoAds", "Admob"], "failover_interstitial": "Admob",
     "rewarded_sequence": ["Admob"], "failover_rewarded": "VideoAds"},
    {"name": "Gameplay", "banner_ad": "None"}
  ],
  "ids": {"Admob": {"ad_unit_banner": "server/banner"},
          "Chartboost": {"app_id": "cb", "app_signature": "s3cret-signature"}}
})";

class AdServerTest : public adtest::AdFixture {
protected:
    AdServerTest() {
        server.SetDocument(kDocument);
        // The slow and dripping answers outlast the client's limit either way.
        server.slowSeconds = 6;
        server.dripSeconds = 1;
        // The server must be running before its address is read, and the address must be in the
        // settings before a façade is made.
        EXPECT_GT(server.Start(), 0);
        UseSettings(server.BaseAddress());
    }
    ~AdServerTest() override { server.Stop(); }

    /// Makes the façade and runs frames until its start-up has the reply or
    /// gave up on it; `framesWaited` counts the frames that ran meanwhile.
    VantorelAds* StartAds() {
        VantorelAds* ads = MakeAds([](VantorelAds& a) {
            // The characters &, = and the space would split or break a query string if they were
            // sent unescaped.
            a.bundleIdentifier = "com.example.pizza&x=1 y";
            a.adIds.admobBannerId = "content/banner";
        });
        framesWaited = 0;
        while (ads->FetchingConfiguration()) {
            world.Step(1.0 / 60);
            ++framesWaited;
            // The fetch runs on the wall clock while each step adds 1/60 s of game time. The pause
            // gives the reply real time to arrive; without it the loop would race through far more
            // frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return ads;
    }
    // Expects the values of StandardTable and the banner id set in StartAds, so it suits façades
    // made there. The size check returns from this helper alone; it guards the index below, and
    // the calling test goes on.
    void ExpectContentConfiguration(const VantorelAds& ads) {
        EXPECT_FALSE(ads.stopShowingAds);
        EXPECT_EQ(ads.adShowMechanism, AdShowMechanism::Priority);
        ASSERT_EQ(ads.scenes.size(), 2u);
        EXPECT_EQ(ads.scenes[1].interstitialAdSequence, std::vector{InterstitialAdNetwork::Admob});
        EXPECT_EQ(ads.adIds.admobBannerId, "content/banner");
    }

    tools::AdConfigServer server;
    int framesWaited = 0;
};

TEST_F(AdServerTest, ASlowReplyThatSwitchesFamiliesModeOnStillComesBeforeTheAppOpenLoad) {
    server.SetDocument(R"({"families": 1})");
    server.SetFault(Fault::Slow);
    server.slowSeconds = 2;  // after the app-open manager's 1.5 s, within the 4 s limit
    VantorelAds* ads = MakeAds();
    // The manager joins while the fetch is still under way, and its scene is set before EndBuild
    // lets it awake.
    world.BeginBuild();
    world.CreateObject("AppOpen")->AddComponent<AppOpenAdManager>()->appOpenAdScene = SceneName::Splash;
    world.EndBuild();
    // Up to 2000 frames fit into the two seconds of the slow reply, about 33 s of game time. The
    // manager's 1.5 s are long over by then, so it has to wait for the reply and not just for its
    // own delay.
    while (ads->FetchingConfiguration()) {
        world.Step(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Wait(2);
    EXPECT_TRUE(ads->familiesMode);
    EXPECT_FALSE(Logged("#ad admob appopen load"));
    EXPECT_TRUE(Logged("App Open Ad held back: families mode shows no advertisement when the app opens"));
}

TEST_F(AdServerTest, TheServerSwitchesFamiliesModeOnForTheRun) {
    server.SetDocument(R"({"families": 1})");
    VantorelAds* ads = StartAds();
    EXPECT_TRUE(ads->familiesMode);
    EXPECT_TRUE(FamiliesMode::IsOn(world));
    // Covers 0.2 s for the kit to start and 0.5 s for a load, so there are requests to look at.
    Wait(0.8);
    // A loop over no requests would pass without checking anything.
    ASSERT_FALSE(kit().Requests().empty());
    for (auto& r : kit().Requests()) EXPECT_TRUE(r.tags.childDirected) << r.kit << " " << r.kind;
    ExpectContentConfiguration(*ads);  // nothing else in the reply: the rest stays
}

TEST_F(AdServerTest, AGoodDocumentReplacesTheTableAndSecretsStayOutOfTheLog) {
    VantorelAds* ads = StartAds();
    EXPECT_EQ(ads->adShowMechanism, AdShowMechanism::RoundRobin);
    ASSERT_EQ(ads->scenes.size(), 3u);
    EXPECT_EQ(ads->scenes[1].bannerAdPosition, BannerAdPosition::Bottom);
    EXPECT_EQ(ads->scenes[1].interstitialAdSequence,
              (std::vector{InterstitialAdNetwork::VideoAds, InterstitialAdNetwork::Admob}));
    EXPECT_EQ(ads->adIds.admobBannerId, "server/banner");
    EXPECT_EQ(ads->adIds.chartboostAppSignature, "s3cret-signature");
    // Adapters follow the new table: the video service comes first now.
    ASSERT_EQ(ads->adNetworks.size(), 2u);
    // AdMob's adapter is at index 0 although the sequence above begins with VideoAds: the place in
    // adNetworks is not the place in a sequence. Chartboost has identifiers in the reply but no
    // place in the table, and gets no adapter.
    EXPECT_EQ(ads->adNetworks[0]->FullClassName(), "VantorelStudio.AdmobAdsController");

    ASSERT_EQ(server.RequestCount(), 1u);
    auto fetches = server.Fetches();
    EXPECT_EQ(fetches[0].bundleId, "com.example.pizza&x=1 y");  // escaped on the way, whole on arrival
    EXPECT_EQ(fetches[0].platform, "Google");
    EXPECT_TRUE(Logged("\"app_signature\":\"***\""));
    // Searches for a part of the signature, so a log line that holds just a piece of it fails too.
    EXPECT_FALSE(Logged("s3cret"));
}

TEST_F(AdServerTest, NoBaseAddressMakesNoRequest) {
    // Takes the place of the settings from the constructor, which point at the running server.
    UseSettings("");
    VantorelAds* ads = StartAds();
    EXPECT_EQ(server.RequestCount(), 0u);
    ExpectContentConfiguration(*ads);
}

TEST_F(AdServerTest, ServerStopsAdsForThisVersionButAdaptersAreStillMade) {
    server.SetDocument(R"({"hide_ads": 1, "serving_affected_version": "2.5"})");
    // The rule compares with the platform's version, so this is set before start-up, while the
    // fixture's settings say 1.0.
    world.platform().appVersion = "2.5";
    VantorelAds* ads = StartAds();
    EXPECT_TRUE(ads->stopShowingAds);
    EXPECT_EQ(ads->adNetworks.size(), 2u);
    EXPECT_EQ(ads->scenes.size(), 2u);
}

TEST_F(AdServerTest, SyncAppPushesTheAppDataAndFailuresReachTheCaller) {
    // Without an address start-up makes no fetch. The address comes back afterwards, and SyncApp
    // picks it up because it reads the settings when it is called.
    UseSettings("");
    VantorelAds* ads = StartAds();
    UseSettings(server.BaseAddress());
    EXPECT_EQ(ads->SyncApp(), R"({"status":"ok"})");
    auto pushes = server.Pushes();
    ASSERT_EQ(pushes.size(), 1u);
    // Both sides are parsed, so spacing and the order of keys do not count.
    EXPECT_EQ(nlohmann::json::parse(pushes[0]), nlohmann::json::parse(ads->GenerateAppDataJson()));

    server.SetFault(Fault::Refuse);
    // A failed push throws to the caller, unlike a failed fetch at start-up, which ends in a log
    // line and the content's configuration.
    EXPECT_THROW(ads->SyncApp(), std::runtime_error);
}

class AdServerFaultTest : public AdServerTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(AdServerFaultTest, TheContentConfigurationStaysAndStartUpEndsWithinTheLimit) {
    server.SetFault(GetParam());
    auto started = std::chrono::steady_clock::now();
    VantorelAds* ads = StartAds();
    // The one wall-clock bound of the suite: the fetch's time-out is a wall-clock rule.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    ExpectContentConfiguration(*ads);
    // Zero is allowed as well, for a fault that ends the exchange before a request is counted.
    EXPECT_LE(server.RequestCount(), 1u);   // one attempt, no retries
    EXPECT_EQ(ads->adNetworks.size(), 2u);  // ads run on the content's table

    switch (GetParam()) {
        case Fault::Slow:
        case Fault::Drip:
        case Fault::Silent:
            EXPECT_TRUE(Logged("========== TIME OUT FETCHING JSON =========="));
            // Frames went on during the four seconds (at most one a millisecond here).
            EXPECT_GT(framesWaited, 100);
            break;
        case Fault::Garbage: EXPECT_TRUE(Logged("was not used (the reply is not JSON)")); break;
        case Fault::Deep: EXPECT_TRUE(Logged("was not used (the reply is nested deeper than 100 levels)")); break;
        case Fault::Oversized: EXPECT_TRUE(Logged("the reply is larger than 1048576 bytes")); break;
        case Fault::Redirect: EXPECT_TRUE(Logged("ERROR: Couldn't download the json. HTTP status 302")); break;
        // Refuse, ServerError, CloseMidBody and Reset come here and share the general message. A
        // fault added to the list below without a case of its own is held to this message too.
        default: EXPECT_TRUE(Logged("ERROR: Couldn't download the json. "));
    }
    // One line says why the server's table was not used.
    EXPECT_EQ(CountLogged("========== TIME OUT FETCHING JSON ==========") + CountLogged("Couldn't download the json") +
                  CountLogged("was not used"),
              1u);
}

TEST_F(AdServerTest, TheLargestFlatReplyUnderTheLimitIsReadOnceOffTheFrameThread) {
    server.SetFault(Fault::Flat);
    VantorelAds* ads = StartAds();
    // Each empty object becomes a placement made of defaults. At three bytes for "{}," the 340000
    // entries take about 1020000 bytes, just under the limit of 1048576.
    EXPECT_EQ(ads->scenes.size(), 340000u);
    EXPECT_FALSE(Logged("was not used"));
    EXPECT_EQ(CountLogged("{\"scenes\":[{},{}"), 1u);  // the reply in the log, once
}

// Flat is left out because its reply is a good one and would replace the content's table.
INSTANTIATE_TEST_SUITE_P(Faults, AdServerFaultTest,
                         ::testing::Values(Fault::Refuse, Fault::ServerError, Fault::Garbage, Fault::Slow, Fault::Drip,
                                           Fault::Oversized, Fault::CloseMidBody, Fault::Deep, Fault::Reset,
                                           Fault::Silent, Fault::Redirect),
                         [](const ::testing::TestParamInfo<Fault>& info) {
                             std::string name = tools::AdConfigServer::FaultName(info.param);
                             // Test names may hold letters, digits and underscores, so the dashes
                             // of the fault names have to go. The name "500" is spelled out to say
                             // what it is.
                             std::erase(name, '-');
                             return name == "500" ? std::string("ServerError") : name;
                         });

}  // namespace
