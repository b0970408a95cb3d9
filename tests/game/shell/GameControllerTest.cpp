/*
 * Plays a pizza-making scene in a stepped test world and checks its controller by what it leaves
 * behind: which panels, card and filter are on, and which sound, event and warning lines the log
 * holds. The fixture's scene loader builds the scene, and one frame is stepped so the opening is
 * already under way when a test body starts. Tests then call the controller's advance, home or
 * voice-over methods and step whole frames of 1/60 s, often stopping a few frames either side of a
 * deadline. A last test covers the text form of a duration.
 */
#include <functional>

#include "engine/scene/Settings.h"
#include "game/ads/AnalyticsLogger.h"
#include "game/oven/OvenScene.h"
#include "game/shell/GameController.h"
#include "tests/game/shell/GameFixture.h"

namespace game::testing {
namespace {

/// A gameplay scene like the content's: seven panels, a loading card, the
/// filter on the camera and two confetti bursts.
class GameControllerTest : public GameFixture {
protected:
    // Settings and loader must be in place before the load: the loader calls Build, and the
    // opening already chooses by families mode in the single frame stepped here. Tests therefore
    // find its start event and any interstitial request in the log from the outset.
    void SetUp() override {
        AnalyticsLogger::isReady = true;
        world.SetSettings(TestSettings(families));
        // Any other scene name also reports success but builds nothing.
        world.SetSceneLoader([this](engine::World& w, const std::string& name, std::string&) {
            if (name == "Candy") Build(w);
            return true;
        });
        ASSERT_TRUE(world.LoadSceneNow("Candy"));
        Frames(1);  // Start: the opening sequence begins
    }

    void Build(engine::World& w) {
        MakeSoundManager(w);
        auto* cam = w.CreateObject("Main Camera");
        filter = cam->AddComponent<engine::ScreenBarsFilter>();
        gc = w.CreateObject("GameController")->AddComponent<GameController>();
        for (int i = 0; i < 7; ++i) {
            auto* p = w.CreateObject("Panel" + std::to_string(i));
            // Panels start hidden, so a shown one in a test was turned on by the controller.
            p->SetActive(false);
            panels.push_back(p);
            gc->pizzaScenes.push_back(p);
            gc->voiceOvers.push_back(Clip("vo" + std::to_string(i)));
        }
        card = w.CreateObject("LoadingCard");
        gc->loadingScene = card;
        gc->cameraFilter = filter;
        auto* confetti = w.CreateObject("Confetti")->AddComponent<engine::ParticleSystem>();
        // Kept from starting by itself, so that a playing burst is evidence of an advance.
        confetti->playOnAwake = false;
        confetti->looping = false;
        gc->stepCompeletionParticle = {confetti};
        oven = w.CreateObject("Oven")->AddComponent<OvenScene>();
        bites = w.CreateObject("Bites");
        oven->clearableParent = bites;
    }

    // Reads each panel's own flag, in index order, so one comparison covers both the panel that
    // should show and those that should not.
    std::vector<bool> Shown() const {
        std::vector<bool> v;
        for (auto* p : panels) v.push_back(p->ActiveSelf());
        return v;
    }

    /// The façade made on demand has no placements: each request it gets says so.
    size_t InterstitialRequests() { return Count("No placement at scene index 1 for an interstitial"); }

    // Read once, in SetUp, so a test body is too late to change it.
    bool families = false;
    GameController* gc = nullptr;
    engine::ScreenBarsFilter* filter = nullptr;
    engine::GameObject* card = nullptr;
    OvenScene* oven = nullptr;
    engine::GameObject* bites = nullptr;
    std::vector<engine::GameObject*> panels;
};

// The opening has two halves: the first panel is up 0.5 s after the close, then the filter widens
// to 0.8 and switches itself off within another 0.5 s. Other tests wait at least a second before
// acting, to be past both.
TEST_F(GameControllerTest, OpeningClosesAtOnceThenShowsTheFirstPanel) {
    EXPECT_EQ(Count("candy_started"), 2u) << "a log line and the event";
    EXPECT_EQ(Count("#event candy_started candy_started=start"), 1u);
    Frames(1);
    EXPECT_FLOAT_EQ(filter->Size, 0) << "a zero-length transition lands at the next tween update";
    EXPECT_FALSE(panels[0]->ActiveSelf());
    Seconds(0.5);
    EXPECT_TRUE(panels[0]->ActiveSelf());
    EXPECT_FALSE(card->ActiveSelf());
    EXPECT_EQ(Count("#play gameplayS2 screenOpen"), 1u);
    EXPECT_TRUE(filter->Enabled());
    Seconds(0.5);
    EXPECT_FALSE(filter->Enabled());
    EXPECT_NEAR(filter->Size, 0.8f, 1e-4);
}

class GameControllerFamiliesTest : public GameControllerTest {
protected:
    // The constructor body runs after the base's false initializer and before SetUp, which
    // GoogleTest calls on the finished object.
    GameControllerFamiliesTest() { families = true; }
};

TEST_F(GameControllerTest, AnInterstitialIsAskedForAtTheOpeningAndAfterEachStep) {
    EXPECT_EQ(InterstitialRequests(), 1u);
    Seconds(1);
    gc->EnableNextScene();
    // Just past the 5.5 s an advance takes, so the request made by the step's end is counted.
    Seconds(5.6);
    EXPECT_EQ(InterstitialRequests(), 2u);
}

TEST_F(GameControllerFamiliesTest, FamiliesModeAsksForNoneBeforeTheChildHasPlayedOneStep) {
    EXPECT_EQ(InterstitialRequests(), 0u);
    EXPECT_EQ(Count("Families mode: no interstitial before the first step"), 1u);
    Seconds(0.5);
    EXPECT_TRUE(panels[0]->ActiveSelf());  // the opening runs on as before
    Seconds(0.5);
    gc->EnableNextScene();
    Seconds(5.6);
    EXPECT_EQ(InterstitialRequests(), 1u);
    EXPECT_EQ(gc->currentScene, 1);
}

// Timeline from the call: confetti at once, the closing sound by 2 s, the card by 2.5 s with the
// filter off, and the next panel by 5.5 s with the card gone.
TEST_F(GameControllerTest, AdvanceShowsTheNextPanelFiveAndAHalfSecondsLater) {
    Seconds(1);
    gc->EnableNextScene();
    EXPECT_EQ(Count("#play gameplayS2 confetti"), 1u);
    EXPECT_TRUE(gc->stepCompeletionParticle[0]->IsPlaying());
    Seconds(2);
    EXPECT_EQ(Count("#play gameplayS2 screenClose"), 1u);
    Seconds(0.5);
    EXPECT_TRUE(card->ActiveSelf());
    EXPECT_FALSE(filter->Enabled());
    EXPECT_EQ(Count("#play gameplayS2 logoAppear"), 1u);
    Seconds(3);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false, false, false, false, false}));
    EXPECT_FALSE(card->ActiveSelf());
    EXPECT_EQ(gc->currentScene, 1);
}

// Each round waits 6 s, longer than one advance. Six advances go from panel 0 to 6 and hide the
// panel they leave, except index 4, which stays on beneath its successors. The seventh finds no
// next panel, so the index remains 6.
TEST_F(GameControllerTest, ToppingPanelStaysAndTheLastPanelNeverAdvances) {
    Seconds(1);
    for (int i = 0; i < 7; ++i) {
        gc->EnableNextScene();
        Seconds(6);
    }
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, false, true, false, true}));
    EXPECT_EQ(gc->currentScene, 6);
    EXPECT_EQ(Count("#play gameplayS2 confetti"), 7u) << "the last panel still plays its advance";
}

// Advances overlap without cancelling or merging. The first is called at 0 s and lands at 5.5 s,
// the second at 1 s and lands at 6.5 s; the checks fall at those two moments.
TEST_F(GameControllerTest, TwoCloseAdvancesMoveTwoPanelsEachOnItsOwnTime) {
    Seconds(1);
    gc->EnableNextScene();
    Seconds(1);
    gc->EnableNextScene();
    Seconds(4.5);
    EXPECT_EQ(gc->currentScene, 1);
    Seconds(1);
    EXPECT_EQ(gc->currentScene, 2);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true, false, false, false, false}));
}

// Eight requests meet seven clips. The index still counts the eighth, which plays nothing and
// leaves one log line instead.
TEST_F(GameControllerTest, VoiceOversGoOutInCallOrderAndRunOutQuietly) {
    for (int i = 0; i < 8; ++i) gc->PlayVoiceOver();
    for (int i = 0; i < 7; ++i) EXPECT_EQ(Count("#play voiceOverS vo" + std::to_string(i)), 1u);
    EXPECT_EQ(Count("#play voiceOverS"), 7u) << "a new clip takes the channel over";
    EXPECT_EQ(gc->voiceOverIndex, 8);
    EXPECT_EQ(Count("No voice-over left for request 8"), 1u);
}

TEST_F(GameControllerTest, HomeSendsTheTimeAndLoadsTheMenuThreeAndAHalfSecondsLater) {
    bool menu = false;
    world.SetSceneLoader([&](engine::World&, const std::string& name, std::string&) {
        menu = name == "SelectionScene";
        return true;
    });
    world.CreateObject("Bite", bites->transform());
    Seconds(2);
    gc->Home(false);
    EXPECT_EQ(Count("_seconds=_back_home"), 1u);
    Frames(1);
    EXPECT_EQ(bites->transform()->ChildCount(), 1) << "leaving early does not clear the bites";
    // With the frame above this makes 208 frames, about 3.47 s, just short of the 3.5 s load; six
    // more reach about 3.57 s.
    Seconds(3.45);
    EXPECT_FALSE(menu);
    Seconds(0.1);
    EXPECT_TRUE(menu);
}

TEST_F(GameControllerTest, FinishingClearsTheBitesAndSendsComplete) {
    world.CreateObject("Bite1", bites->transform());
    world.CreateObject("Bite2", bites->transform());
    Seconds(42.5);
    gc->Home(true);
    Frames(1);
    EXPECT_EQ(bites->transform()->ChildCount(), 0);
    // The opening's start event plus the one sent on finishing.
    EXPECT_EQ(Count("#event candy_"), 2u);
    EXPECT_TRUE(world.log().Contains("_seconds=_complete"));
}

TEST_F(GameControllerTest, TheFinishButtonIsGoneBeforeTheLoadingCardShows) {
    // The button's canvas is drawn over the card's: it must not stay on it.
    engine::GameObject* finish = world.CreateObject("completeBtn");
    gc->completeBtn = finish;
    Seconds(2);
    gc->Home(true);
    // The card is due 0.5 s after the call: 27 frames stop short of it, and six more pass it.
    Seconds(0.45);
    EXPECT_TRUE(finish->ActiveSelf()) << "still there while the screen closes";
    EXPECT_FALSE(card->ActiveSelf());
    Seconds(0.1);
    EXPECT_TRUE(card->ActiveSelf());
    EXPECT_FALSE(finish->ActiveSelf());
}

TEST_F(GameControllerTest, NothingOfTheStepIsDrawnOverTheLoadingCard) {
    // The HUD (home button) and the hint hand's canvas are drawn over the
    // card's: gone in the frame the card shows, on every way to the card.
    engine::GameObject* hud = world.CreateObject("HUD");
    // Not listed in overCard itself: it vanishes through its parent, which is why it is checked
    // with ActiveInHierarchy.
    engine::GameObject* home = world.CreateObject("HomeButton", hud->transform());
    engine::GameObject* hints = world.CreateObject("HintCanvas");
    gc->overCard = {hud, hints};
    Seconds(2);
    struct Case {
        const char* name;
        std::function<void()> start;
        bool comesBack;
    } cases[] = {
        {"advance", [&] { gc->EnableNextScene(); }, true},
        {"home", [&] { gc->Home(false); }, false},
    };
    // The advance case must run first, because going home leaves the scene for good and ends the
    // loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.start();
        // Checks every frame up to the card, so hiding too early fails as well. The bound of 400
        // frames, about 6.7 s, turns a card that never comes into a failed assertion rather than
        // an endless loop.
        for (int i = 0; i < 400 && !card->ActiveSelf(); ++i) {
            EXPECT_TRUE(hud->ActiveInHierarchy() && hints->ActiveSelf()) << "shown until the card comes";
            Frames(1);
        }
        ASSERT_TRUE(card->ActiveSelf());
        EXPECT_FALSE(home->ActiveInHierarchy());
        EXPECT_FALSE(hints->ActiveSelf());
        if (!c.comesBack) break;  // the menu follows
        // The card stays for 3 s, from 2.5 s to 5.5 s of the advance.
        Seconds(3.05);
        EXPECT_FALSE(card->ActiveSelf());
        EXPECT_TRUE(home->ActiveInHierarchy()) << "the next step has its home button again";
        EXPECT_TRUE(hints->ActiveSelf());
        // Lets the screen finish opening before the next case closes it.
        Seconds(1);
    }
}

// Digits are chosen for float, not double: 0.1f widened to double is about 0.1000000015, yet the
// text must be 0.1. Whole numbers carry no decimal point.
TEST(SecondsTextTest, ShortestDigitsThatReadBack) {
    EXPECT_EQ(SecondsText(42.5f), "42.5");
    EXPECT_EQ(SecondsText(3), "3");
    EXPECT_EQ(SecondsText(0.1f), "0.1");
}

}  // namespace
}  // namespace game::testing
