/*
 * Exercises the simulated ad kits by stepping a World 60 times a second and checking callbacks,
 * the world's log, the ad objects and the kit's request records. Most tests start the kit, load an
 * ad, show it and then close or skip it, waiting in simulated time between the steps. The fixture
 * sets short, known delays, so a test can look just before and just after an answer is due. The
 * last test uses no World and checks only how settings are merged.
 */
#include <gtest/gtest.h>

#include "adkit/AdKitHost.h"
#include "adkit/BannerView.h"
#include "adkit/FullScreenAd.h"
#include "adkit/MobileAds.h"
#include "adkit/VideoAdsKit.h"
#include "engine/core/World.h"
#include "engine/scene/Settings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
using namespace engine::admob;

namespace {

class AdKitTest : public ::testing::Test {
protected:
    // The waits in the tests are built around these figures: at 60 frames a second, start-up takes
    // 12 frames, a load 30 and a full show 180. Changing one means checking the waits that depend
    // on it.
    AdKitTest() {
        kit().settings.initSeconds = 0.2;
        kit().settings.defaults.loadSeconds = 0.5;
        kit().settings.showSeconds = 3;
    }
    ads::AdKitHost& kit() { return ads::AdKitHost::Get(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0 / 60);
    }
    // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not lose
    // one: 0.25 s is 15 frames and 0.55 s is 33.
    void Wait(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    void Initialized() {
        MobileAds::Initialize({});
        Wait(0.25);
    }
    // The callback writes to a local by reference, so the wait has to outlast the load: 33 frames
    // against 30. The result is null if the load failed.
    std::shared_ptr<InterstitialAd> LoadInterstitial() {
        std::shared_ptr<InterstitialAd> got;
        InterstitialAd::Load("unit/i", {}, [&](auto ad, auto) { got = ad; });
        Wait(0.55);
        return got;
    }
    // Presses and releases at the control's centre on separate frames, so the UI sees the pointer
    // down before it sees it up. A failed ASSERT_TRUE leaves only this helper, and the calling
    // test goes on.
    void Tap(const char* name) {
        GameObject* go = world.FindAnywhere(name);
        ASSERT_TRUE(go && go->ActiveInHierarchy()) << name;
        Vec2 at = world.ui().RectCenterOnScreen(go).value();
        world.ui().SetPointer(true, at);
        Frames(1);
        world.ui().SetPointer(false, at);
        Frames(1);
    }
    World world;
};

// Looks at each delay from both sides. Start-up is still pending after 9 frames and done after 15;
// the load is still pending after 27 and done after 33.
TEST_F(AdKitTest, AnswersComeFromTheFrameLoopAfterTheirLatency) {
    bool initialized = false;
    MobileAds::Initialize([&](const InitializationStatus& s) { initialized = s.ok; });
    EXPECT_FALSE(initialized);  // never inside the call
    Wait(0.15);
    EXPECT_FALSE(initialized);
    Wait(0.1);
    EXPECT_TRUE(initialized);

    std::optional<AdError> error;
    std::shared_ptr<InterstitialAd> ad;
    InterstitialAd::Load("unit/i", {}, [&](auto a, auto e) {
        ad = a;
        error = e;
    });
    Wait(0.45);
    EXPECT_FALSE(ad);
    Wait(0.1);
    ASSERT_TRUE(ad);
    EXPECT_FALSE(error);
    EXPECT_TRUE(ad->CanShowAd());
    EXPECT_EQ(ad->GetResponseInfo().adUnitId, "unit/i");
    EXPECT_TRUE(world.log().Contains("#ad admob interstitial loaded"));
}

TEST_F(AdKitTest, NoFillSetFailuresAndAMissingKitAreLoadErrors) {
    std::vector<std::string> errors;
    auto load = [&] {
        // An answer carries either an ad or an error, so the error is read only when the ad is
        // null.
        RewardedAd::Load("unit/r", {}, [&](auto ad, auto e) { errors.push_back(ad ? "ad" : e->GetMessage()); });
        Wait(0.6);
    };
    load();  // before the kit was started
    Initialized();
    // The second number drops to 0 here and the answer is "No fill."; the next entry has 1 there
    // and a message of its own, which comes through as the error instead.
    kit().settings.kinds["admob.rewarded"] = {0.5, 0, "", ""};
    load();
    kit().settings.kinds["admob.rewarded"] = {0.5, 1, "Request timed out.", ""};
    load();
    // With the per-kind entries gone the fixture's defaults apply again, so the fourth load
    // succeeds.
    kit().settings.kinds.clear();
    load();
    EXPECT_EQ(errors,
              (std::vector<std::string>{"The ad kit is not initialised.", "No fill.", "Request timed out.", "ad"}));
    EXPECT_TRUE(world.log().Contains("#ad admob rewarded failed No fill."));
}

TEST_F(AdKitTest, AFullScreenAdPausesTheGameAndTakesFocusUntilClosed) {
    Initialized();
    auto ad = LoadInterstitial();
    ASSERT_TRUE(ad);
    std::vector<std::string> events;
    ad->OnAdFullScreenContentOpened.Add([&] { events.push_back("opened"); });
    ad->OnAdFullScreenContentClosed.Add([&] { events.push_back("closed"); });
    // A value other than 1, so the check after closing shows that the earlier scale came back and
    // was not just reset to normal.
    world.time().timeScale = 0.5;
    ad->Show();
    // The ad is spent as soon as Show returns, while the pause and the loss of focus are checked
    // one frame later.
    EXPECT_FALSE(ad->CanShowAd());
    Frames(1);
    EXPECT_EQ(world.time().timeScale, 0);
    EXPECT_FALSE(world.HasFocus());
    EXPECT_TRUE(world.log().Contains("#ad admob interstitial shown"));
    // The skip button exists but is inactive: an interstitial can be closed without a countdown,
    // and the tap below needs the close button to be active.
    EXPECT_FALSE(world.FindAnywhere("AdSkipButton")->ActiveInHierarchy());

    // A second full-screen ad cannot cover the first, and a spent ad cannot show again.
    auto other = LoadInterstitial();
    // This load finished while the time scale was 0, so ad delays do not run on the game's scaled
    // time.
    ASSERT_TRUE(other);
    std::vector<std::string> failures;
    other->OnAdFullScreenContentFailed.Add([&](const AdError& e) { failures.push_back(e.GetMessage()); });
    ad->OnAdFullScreenContentFailed.Add([&](const AdError& e) { failures.push_back(e.GetMessage()); });
    other->Show();
    ad->Show();
    // Both refusals have arrived after one frame, in the order of the Show calls, although they
    // belong to different ads.
    Frames(1);
    EXPECT_EQ(failures, (std::vector<std::string>{"Another full-screen ad is showing.",
                                                  "The ad has already been shown or was destroyed."}));

    Tap("AdCloseButton");
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "closed"}));
    EXPECT_EQ(world.time().timeScale, 0.5);
    EXPECT_TRUE(world.HasFocus());
    EXPECT_FALSE(kit().IsShowingFullScreen());
    EXPECT_EQ(world.FindAnywhere("AdOverlay"), nullptr);
    EXPECT_TRUE(world.log().Contains("#ad admob interstitial closed"));
}

TEST_F(AdKitTest, AVideoCountsDownPaysAtTheEndAndSkippingPaysNothing) {
    Initialized();
    int rewards = 0;
    // Skips the first video and watches the second to its end. The reward counter spans both
    // rounds, so a final count of 1 also shows that skipping paid nothing.
    for (bool skip : {true, false}) {
        std::shared_ptr<RewardedAd> ad;
        RewardedAd::Load("unit/r", {}, [&](auto a, auto) { ad = a; });
        Wait(0.55);
        ASSERT_TRUE(ad);
        ad->Show([&](const Reward&) { ++rewards; });
        Wait(1);
        // One of the 3 seconds has gone, leaving about 2; the lower bound of 1.5 allows for frame
        // rounding.
        EXPECT_GT(kit().CountdownLeft(), 1.5);
        EXPECT_FALSE(world.FindAnywhere("AdCloseButton")->ActiveInHierarchy());
        if (skip) {
            Tap("AdSkipButton");
            Frames(1);
            EXPECT_FALSE(kit().IsShowingFullScreen());
            EXPECT_TRUE(world.log().Contains("#ad admob rewarded skipped"));
            continue;
        }
        // Brings the total to 3.1 s, just past the countdown. The reward is checked before the
        // close button is tapped, so it is paid for finishing the video, not for closing the card.
        Wait(2.1);
        EXPECT_EQ(rewards, 1);
        EXPECT_TRUE(world.log().Contains("#ad admob rewarded completed"));
        Tap("AdCloseButton");
        Frames(1);
        EXPECT_FALSE(kit().IsShowingFullScreen());
    }
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdKitTest, HeadlessCardsCloseByThemselves) {
    kit().settings.autoClose = true;
    Initialized();
    auto ad = LoadInterstitial();
    ASSERT_TRUE(ad);
    ad->Show();
    // Checks on both sides of the 3 s show time, at 2.9 s and 3.1 s, with no tap in between.
    Wait(2.9);
    EXPECT_TRUE(kit().IsShowingFullScreen());
    Wait(0.2);
    EXPECT_FALSE(kit().IsShowingFullScreen());
    EXPECT_TRUE(world.HasFocus());
}

TEST_F(AdKitTest, BannersDrawAtTheirSizeAndPlace) {
    world.ui().SetScreenSize(1280, 720);
    Initialized();
    // At this screen size one ad unit covers 2 pixels. The 320 by 50 banner becomes 640 by 100 and
    // is centred at x = (1280 - 640) / 2 = 320; the 300 by 250 rectangle becomes 600 by 500 and
    // sits at 1280 - 600 = 680 and 720 - 500 = 220.
    struct Case {
        AdSize size;
        AdPosition position;
        Rect screen;  // pixels, y down
    } cases[] = {
        {AdSize::Banner, AdPosition::Top, {320, 0, 640, 100}},
        {AdSize::MediumRectangle, AdPosition::BottomRight, {680, 220, 600, 500}},
        {AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(AdSize::FullWidth),
         AdPosition::Bottom,
         {0, 612, 1280, 108}},
    };
    for (auto& c : cases) {
        auto view = std::make_shared<BannerView>("unit/b", c.size, c.position);
        view->LoadAd({});
        // The drawing appears only with the load's answer, so it is still null right after the
        // call.
        EXPECT_EQ(view->Drawing(), nullptr);
        Wait(0.55);
        ASSERT_TRUE(view->IsVisible());
        Rect r = view->Drawing()->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_NEAR(r.x, c.screen.x, 0.5) << c.size.Describe();
        EXPECT_NEAR(r.y, c.screen.y, 0.5) << c.size.Describe();
        EXPECT_NEAR(r.w, c.screen.w, 0.5) << c.size.Describe();
        EXPECT_NEAR(r.h, c.screen.h, 0.5) << c.size.Describe();
        view->Hide();
        // Hiding keeps the object and only deactivates it; Destroy and one more frame are needed
        // before Drawing returns null.
        EXPECT_FALSE(view->Drawing()->ActiveInHierarchy());
        view->Destroy();
        Frames(1);
        EXPECT_EQ(view->Drawing(), nullptr);
    }
}

// Hears both load and show callbacks and writes them to one list, so a test can compare their
// order across the two interfaces. Clicks are not recorded.
struct VideoListener : videoads::LoadListener, videoads::ShowListener {
    std::vector<std::string> heard;
    void OnAdLoaded(const std::string& p) override { heard.push_back("loaded " + p); }
    void OnAdLoadFailed(const std::string& p, videoads::LoadError e, const std::string&) override {
        heard.push_back("load-failed " + p + " " + videoads::ErrorName(e));
    }
    void OnShowFailed(const std::string& p, videoads::ShowError e, const std::string&) override {
        heard.push_back("show-failed " + p + " " + videoads::ErrorName(e));
    }
    void OnShowStarted(const std::string& p) override { heard.push_back("started " + p); }
    void OnShowClicked(const std::string&) override {}
    void OnShowComplete(const std::string& p, videoads::ShowCompletionState s) override {
        // The state is written as its number, so the skipped show in the test below reads as
        // "complete Rewarded_Android 0".
        heard.push_back("complete " + p + " " + std::to_string(static_cast<int>(s)));
    }
};

TEST_F(AdKitTest, VideoServicePlacementsLoadOnceAndShowOnce) {
    struct Init : videoads::InitializationListener {
        void OnInitializationComplete() override {}
        void OnInitializationFailed(videoads::InitializationError, const std::string&) override {}
    };
    auto init = std::make_shared<Init>();
    auto l = std::make_shared<VideoListener>();
    videoads::VideoAdsKit::Initialize("123", true, init);
    Wait(0.25);
    // Nothing is loaded yet, so this show is refused. The second one, after the load, starts and
    // uses that load up, which is why the third is refused again.
    videoads::VideoAdsKit::Show("Rewarded_Android", l);
    videoads::VideoAdsKit::Load("Rewarded_Android", l);
    Wait(0.55);
    videoads::VideoAdsKit::Show("Rewarded_Android", l);
    Frames(1);
    // Skips through the host directly, so this test needs no button on screen.
    kit().SkipFullScreen();
    Frames(1);
    videoads::VideoAdsKit::Show("Rewarded_Android", l);
    Frames(1);
    EXPECT_EQ(l->heard, (std::vector<std::string>{"show-failed Rewarded_Android NOT_READY", "loaded Rewarded_Android",
                                                  "started Rewarded_Android", "complete Rewarded_Android 0",
                                                  "show-failed Rewarded_Android NOT_READY"}));

    // A listener that went away is not called.
    videoads::VideoAdsKit::Load("Interstitial_Android", l);
    // Drops the test's reference while the load is still pending; the log line below shows that
    // the load finished all the same.
    l.reset();
    Wait(0.6);
    EXPECT_TRUE(world.log().Contains("#ad videoads interstitial loaded Interstitial_Android"));
}

TEST_F(AdKitTest, TheAudienceSetBeforehandGoesWithEveryRequestOfItsKit) {
    Initialized();
    // Each round makes five requests, four through admob and one through the video service.
    // Callbacks and listener are left empty because the checks read only the log and the request
    // records.
    auto loadAll = [&] {
        InterstitialAd::Load("unit/i", {}, {});
        RewardedAd::Load("unit/r", {}, {});
        AppOpenAd::Load("unit/a", {}, {});
        std::make_shared<BannerView>("unit/b", AdSize::Banner, AdPosition::Bottom)->LoadAd({});
        videoads::VideoAdsKit::Load("Rewarded_Android", {});
        Wait(0.6);
    };
    loadAll();  // nothing set: the notices are as they always were
    EXPECT_TRUE(world.log().Contains("#ad admob appopen load unit/a"));
    EXPECT_FALSE(world.log().Contains("child-directed"));
    EXPECT_EQ(kit().RequestCount(), 5u);
    EXPECT_EQ(kit().ChildDirectedRequestCount(), 0u);

    RequestConfiguration families;
    families.tagForChildDirectedTreatment = TagForChildDirectedTreatment::True;
    families.maxAdContentRating = MaxAdContentRating::G;
    MobileAds::SetRequestConfiguration(families);
    EXPECT_TRUE(world.log().Contains("#ad admob request-configuration child-directed G"));
    loadAll();
    for (const char* notice :
         {"#ad admob interstitial load unit/i child-directed G", "#ad admob rewarded load unit/r child-directed G",
          "#ad admob appopen load unit/a child-directed G",
          "#ad admob banner load unit/b 320x50 Bottom child-directed G"})
        EXPECT_TRUE(world.log().Contains(notice)) << notice;
    size_t untold = 0;  // the video service was not told: its request is as before
    // Compares the whole line, since a search for part of it would also match a notice with tags
    // at its end. Each match adds 1, and the two rounds give one each.
    for (auto& line : world.log().Lines()) untold += line.text == "#ad videoads rewarded load Rewarded_Android";
    EXPECT_EQ(untold, 2u);
    EXPECT_EQ(kit().ChildDirectedRequestCount(), 4u);
    videoads::VideoAdsKit::SetPrivacy({true, "G"});
    videoads::VideoAdsKit::Load("Interstitial_Android", {});
    // No frame passes between Load and this check: the notice is written inside the call, unlike
    // the answer.
    EXPECT_TRUE(world.log().Contains("#ad videoads interstitial load Interstitial_Android child-directed G"));
    const ads::AdRequestRecord& last = kit().Requests().back();
    EXPECT_EQ(last.kit + " " + last.kind + " " + last.unit, "videoads interstitial Interstitial_Android");
    EXPECT_TRUE(last.tags.childDirected);
    EXPECT_EQ(last.tags.maxAdContentRating, "G");
    EXPECT_EQ(MobileAds::GetRequestConfiguration().maxAdContentRating, "G");

    // A long run keeps the latest requests only, and still counts them all.
    for (int i = 0; i < 300; ++i) InterstitialAd::Load("unit/many", {}, {});
    EXPECT_EQ(kit().Requests().size(), ads::AdKitHost::kKeptRequests);
    // Two rounds of 5, one more video request and these 300 make 311. The child-directed ones are
    // 4 from the second round, the one video request and 300, or 305.
    EXPECT_EQ(kit().RequestCount(), 311u);
    EXPECT_EQ(kit().ChildDirectedRequestCount(), 305u);
}

TEST(AdKitSettingsTest, KindsInheritTheTopLevelUnlessTheySayOtherwise) {
    Settings project = Settings::Load(std::string(PIZZA_CONTENT_DIR) + "/settings.json");
    // Layered over the project's own settings: it changes the fill rate for all kinds and gives
    // two kinds entries of their own.
    Json override = {{"adKitSimulation",
                      {{"fillRate", 0.5},
                       {"kinds",
                        {{"admob.interstitial", {{"fillRate", 0}, {"loadError", "Network error."}}},
                         {"videoads.init", {{"loadSeconds", 3}}}}}}}};
    Settings merged = Settings::FromJson(project.Document(), "settings", &override, "override");
    ads::AdKitSettings s = ads::AdKitSettings::FromJson(merged.AdKitSimulation());
    // Banners have no entry in the override, so they take its top-level fill rate, while the
    // interstitial's own 0 wins over that 0.5.
    EXPECT_DOUBLE_EQ(s.For("admob", "banner").fillRate, 0.5);
    EXPECT_DOUBLE_EQ(s.For("admob", "banner").loadSeconds, 0.5);
    EXPECT_DOUBLE_EQ(s.For("admob", "interstitial").fillRate, 0);
    EXPECT_EQ(s.For("admob", "interstitial").loadError, "Network error.");
    // A kit's start-up time is the loadSeconds of its "init" kind: the override gives videoads 3,
    // and admob, which it does not mention there, keeps 0.2.
    EXPECT_DOUBLE_EQ(s.InitSeconds("admob"), 0.2);
    EXPECT_DOUBLE_EQ(s.InitSeconds("videoads"), 3);
    EXPECT_FALSE(s.autoClose);
}

}  // namespace
