/*
 * Checks how AdConfigDocument::Apply lays a server's JSON reply over the configuration that came
 * with the content, and how the façade writes its own configuration out as JSON. The Apply tests
 * start from ContentConfig, apply a document for a given app version and compare the fields. A
 * refused document makes Apply return false with an error text and leaves the configuration as it
 * was. The app data test needs a living façade, so it runs on the ad fixture's world.
 */
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "game/ads/AdConfigDocument.h"
#include "tests/game/ads/AdFixture.h"

using namespace VantorelStudio;

namespace {

// The identifiers start with "content-", so a test can tell a value that was kept from one that
// was replaced or emptied.
AdConfiguration ContentConfig() {
    AdConfiguration c;
    c.scenes = adtest::StandardTable();
    c.adIds.admobBannerId = "content-banner";
    c.adIds.videoAdsGameId = "content-game";
    c.adIds.chartboostAppId = "content-chartboost";
    return c;
}

// With hide_ads 1 the ads stop in the named version, with 0 they stop in the other versions: "1.2"
// with 0 leaves 1.2 running and stops 1.3. A version of 0 or -1 switches the comparison off and
// hide_ads decides alone, so on 9.9 the pair 1 and 0 stops ads while 0 and -1 does not. Both
// values may come as numbers or as strings.
TEST(AdConfigDocumentTest, HideAdsRuleByVersion) {
    struct Case {
        const char* doc;
        const char* appVersion;
        bool stopped;
    } cases[] = {
        {R"({"hide_ads": 1, "serving_affected_version": "1.2"})", "1.2", true},
        {R"({"hide_ads": 1, "serving_affected_version": "1.2"})", "1.3", false},
        {R"({"hide_ads": 0, "serving_affected_version": "1.2"})", "1.2", false},
        {R"({"hide_ads": 0, "serving_affected_version": "1.2"})", "1.3", true},
        {R"({"hide_ads": 1, "serving_affected_version": 0})", "9.9", true},
        {R"({"hide_ads": 0, "serving_affected_version": -1})", "9.9", false},
        {R"({"hide_ads": 1, "serving_affected_version": 1.2})", "1.2", true},
        // A version with two dots is no number, but it still names one version.
        {R"({"hide_ads": 1, "serving_affected_version": "1.0.0"})", "1.0.0", true},
        {R"({"hide_ads": 1, "serving_affected_version": "1.0.0"})", "1.0.1", false},
        {R"({"hide_ads": "1", "serving_affected_version": "0"})", "1.0", true},
    };
    for (auto& c : cases) {
        AdConfiguration config = ContentConfig();
        // The flag starts as the opposite of the expected result, so an Apply that left it
        // untouched would fail each case.
        config.stopShowingAds = !c.stopped;
        std::string error;
        ASSERT_TRUE(AdConfigDocument::Apply(c.doc, c.appVersion, config, error)) << c.doc << ": " << error;
        EXPECT_EQ(config.stopShowingAds, c.stopped) << c.doc << " on " << c.appVersion;
    }
}

TEST(AdConfigDocumentTest, PlacementsReadNamesInAnyCaseWithDefaultsForTheRest) {
    AdConfiguration config = ContentConfig();
    // The content's MainMenu is made collapsible here. The first server entry has no name and also
    // becomes MainMenu, yet is expected not to be collapsible: a server table replaces the old one
    // and inherits nothing from a placement of the same name.
    config.scenes[1].isBannerCollabsible = true;
    std::string error;
    ASSERT_TRUE(AdConfigDocument::Apply(R"({
        "ad_show_mechanism": "roundrobin",
        "scenes": [
            {"banner_ad": "facebook", "banner_ad_size": "LARGEBANNER", "banner_ad_position": 3,
             "interstitial_sequence": ["videoads", "Nonsense", 2], "failover_interstitial": "Chartboost",
             "rewarded_sequence": ["Admob"], "failover_rewarded": "none"},
            {"name": "Gameplay", "banner_ad": 9, "banner_ad_position": "Middle"}
        ]})",
                                        "1.0", config, error))
        << error;
    EXPECT_EQ(config.adShowMechanism, AdShowMechanism::RoundRobin);
    ASSERT_EQ(config.scenes.size(), 2u);
    const Scene& a = config.scenes[0];
    EXPECT_EQ(a.name, SceneName::MainMenu);  // no "name"
    EXPECT_EQ(a.bannerAd, BannerAdNetwork::Facebook);
    EXPECT_EQ(a.bannerAdSize, BannerAdSize::LargeBanner);
    // The document gives the number 3, which is read as the enum member with that value.
    EXPECT_EQ(a.bannerAdPosition, BannerAdPosition::Bottom);
    // Entries are read one by one: "videoads" matches in spite of its case, "Nonsense" falls back
    // to Admob, and the number 2 is VideoAds. An unknown name thus keeps its place in the sequence
    // instead of being dropped.
    EXPECT_EQ(a.interstitialAdSequence, (std::vector{InterstitialAdNetwork::VideoAds, InterstitialAdNetwork::Admob,
                                                     InterstitialAdNetwork::VideoAds}));
    EXPECT_EQ(a.failOverInterstitialAd, InterstitialAdNetwork::Chartboost);
    EXPECT_EQ(a.failOverRewardedAd, RewardedVideoAdNetwork::None);
    EXPECT_FALSE(a.isBannerCollabsible);
    const Scene& b = config.scenes[1];
    EXPECT_EQ(b.name, SceneName::Gameplay);
    EXPECT_EQ(b.bannerAd, BannerAdNetwork::Admob);  // 9 names no member
    // "Middle" is no position, so the default Top applies; the document is still accepted.
    EXPECT_EQ(b.bannerAdPosition, BannerAdPosition::Top);
    // Missing fields have different defaults: a sequence becomes empty, while a fail-over becomes
    // Admob and not None.
    EXPECT_TRUE(b.interstitialAdSequence.empty());
    EXPECT_EQ(b.failOverInterstitialAd, InterstitialAdNetwork::Admob);
    EXPECT_EQ(b.failOverRewardedAd, RewardedVideoAdNetwork::Admob);

    // This goes onto the same configuration, which is at RoundRobin by now. Ending at Priority
    // shows that an unknown mechanism sets the default rather than keeping the earlier value.
    ASSERT_TRUE(AdConfigDocument::Apply(R"({"ad_show_mechanism": "Sideways"})", "1.0", config, error));
    EXPECT_EQ(config.adShowMechanism, AdShowMechanism::Priority);
}

TEST(AdConfigDocumentTest, IdsReplacePresentBlocksOnly) {
    AdConfiguration config = ContentConfig();
    // Set to something other than empty, because the Admob block below is present and would
    // otherwise be expected to clear what it does not mention.
    config.adIds.admobPublisherId = "pub-content";
    std::string error;
    ASSERT_TRUE(AdConfigDocument::Apply(R"({"ids": {
        "Admob": {"app_id": "app~1", "ad_unit_interstitial": "inter/1"},
        "Chartboost": {"app_signature": "sig"}}})",
                                        "1.0", config, error))
        << error;
    EXPECT_EQ(config.adIds.admobAppId, "app~1");
    EXPECT_EQ(config.adIds.admobInterstitialId, "inter/1");
    EXPECT_EQ(config.adIds.admobBannerId, "");                // missing inside a present block
    EXPECT_EQ(config.adIds.admobPublisherId, "pub-content");  // never from the server
    EXPECT_EQ(config.adIds.videoAdsGameId, "content-game");   // absent block
    // ContentConfig had "content-chartboost" here. The reply's Chartboost block carries just a
    // signature, so the app id is emptied along with the block's replacement.
    EXPECT_EQ(config.adIds.chartboostAppId, "");
    EXPECT_EQ(config.adIds.chartboostAppSignature, "sig");
    EXPECT_EQ(config.scenes.size(), 2u);  // no "scenes": the table stays
}

// The result is the earlier value or the server's value, whichever is on. The switch is accepted
// as a number, a boolean, a numeric string or an object with "enabled"; an empty object counts as
// off. A word such as "kids" or an array makes Apply refuse the whole document.
TEST(AdConfigDocumentTest, TheServerSwitchesFamiliesModeOnButNeverOff) {
    struct Case {
        const char* doc;
        bool before;
        bool after;
        bool applies;
    } cases[] = {
        {R"({"families": 1})", false, true, true},
        {R"({"families": true})", false, true, true},
        {R"({"families": {"enabled": true}})", false, true, true},
        {R"({"families": "1"})", false, true, true},
        {R"({"families": 0})", false, false, true},
        {R"({"families": {}})", false, false, true},
        {R"({})", false, false, true},
        // Switched on by the publisher: the server cannot lift it.
        {R"({"families": 0})", true, true, true},
        {R"({"families": false})", true, true, true},
        {R"({"families": "kids"})", false, false, false},
        {R"({"families": [1]})", false, false, false},
        {R"({"families": {"enabled": "kids"}})", false, false, false},
    };
    for (auto& c : cases) {
        AdConfiguration config = ContentConfig();
        config.familiesMode = c.before;
        std::string error;
        EXPECT_EQ(AdConfigDocument::Apply(c.doc, "1.0", config, error), c.applies) << c.doc << " " << error;
        // Checked for refused documents as well, where the mode must stay as it was before.
        EXPECT_EQ(config.familiesMode, c.after) << c.doc;
    }
}

TEST(AdConfigDocumentTest, BadDocumentsChangeNothing) {
    // Several of these begin with a valid part, so they fail if Apply writes fields while it is
    // still reading. The last one would stop the ads through hide_ads before its app_id turns out
    // to be a number, and the one with "RoundRobin" has a usable mechanism in front of a "scenes"
    // that is no array. A hide_ads without a version is refused too.
    const char* docs[] = {
        "",
        "not json at all",
        "[1, 2]",
        R"({"hide_ads": 1})",
        R"({"hide_ads": "yes", "serving_affected_version": 0})",
        R"({"hide_ads": 1, "serving_affected_version": true})",
        R"({"ad_show_mechanism": "RoundRobin", "scenes": {"name": "Splash"}})",
        R"({"scenes": [{"name": "Splash"}, 7]})",
        R"({"scenes": [{"interstitial_sequence": "Admob"}]})",
        R"({"ids": []})",
        R"({"ids": {"Admob": "x"}})",
        R"({"hide_ads": 1, "serving_affected_version": 0, "ids": {"Admob": {"app_id": 5}}})",
    };
    for (const char* doc : docs) {
        AdConfiguration config = ContentConfig();
        std::string error;
        EXPECT_FALSE(AdConfigDocument::Apply(doc, "1.0", config, error)) << doc;
        EXPECT_FALSE(error.empty()) << doc;
        EXPECT_FALSE(config.stopShowingAds) << doc;
        // Priority is the starting value, so RoundRobin here would mean that a half-read document
        // got through.
        EXPECT_EQ(config.adShowMechanism, AdShowMechanism::Priority) << doc;
        EXPECT_EQ(config.scenes.size(), 2u) << doc;
        EXPECT_EQ(config.adIds.admobBannerId, "content-banner") << doc;
    }
}

class AppDataTest : public adtest::AdFixture {};

TEST_F(AppDataTest, AppDataListsTheConfigurationInOrderUnderFieldNames) {
    VantorelAds* ads = MakeAds([](VantorelAds& a) {
        a.appName = "Pizza";
        a.bundleIdentifier = "com.example.pizza";
        a.platform = Platform::Apple;
        a.adShowMechanism = AdShowMechanism::RoundRobin;
        a.adIds.chartboostAppSignature = "secret";
    });
    // ordered_json keeps the keys as they were written. The plain json type sorts them by name,
    // and the comparison of the key order below would then say nothing about the writer.
    auto doc = nlohmann::ordered_json::parse(ads->GenerateAppDataJson());
    std::vector<std::string> keys;
    for (auto& [k, v] : doc.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"appName", "bundleIdentifier", "appleId", "platform", "adShowMechanism",
                                              "stopShowingAds", "useTestAds", "scenes", "settings", "adIds"}));
    EXPECT_EQ(doc["platform"], "Apple");
    EXPECT_EQ(doc["adShowMechanism"], "RoundRobin");
    EXPECT_EQ(doc["useTestAds"], true);
    // StandardTable puts Splash first, so index 1 is the menu.
    const auto& menu = doc["scenes"][1];
    // The sizes here and for adIds pin the set of fields: one added to or removed from the output
    // has to be counted in this test as well.
    EXPECT_EQ(menu.size(), 9u);
    EXPECT_EQ(menu["name"], "MainMenu");
    EXPECT_EQ(menu["interstitialAdSequence"], nlohmann::ordered_json::array({"Admob"}));
    EXPECT_EQ(menu["failOverRewardedAd"], "VideoAds");
    // Not set by this test, so it is the default of the settings.
    EXPECT_EQ(doc["settings"]["maxRetryCount"], 3);
    EXPECT_EQ(doc["adIds"].size(), 15u);
    EXPECT_EQ(doc["adIds"]["chartboostAppSignature"], "secret");
}

}  // namespace
