/*
 * Checks how topping buttons are chosen and how a rewarded video unlocks the locked ones. A click
 * on a locked button asks the ads façade for a video; the fake adapter keeps the reward callback,
 * and the test calls it by hand to play a watched video or leaves it alone for a skipped one. An
 * unlock is stored under a key made of the scene name, "AD" and the button's id. The last test
 * replaces the fixture with separate worlds over one folder, to show what outlives a run.
 */
#include <filesystem>

#include "engine/services/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/toppings/ToppingSelection.h"
#include "tests/game/ads/AdFixture.h"

namespace game::testing {
namespace {

using namespace VantorelStudio;

/// Topping buttons in the scene "Italian", the façade serving rewarded videos
/// on placement 1 from a fake AdMob adapter whose readiness the test sets.
class ToppingSelectionTest : public adtest::AdFixture {
protected:
    void SetUp() override {
        // lastSelect is static and outlives each test's world, so it is cleared here and again in
        // TearDown; otherwise a test could begin with a choice left by the previous one.
        ToppingSelection::lastSelect.Reset();
        // Accepts every scene name without loading anything. The name still matters, because it
        // becomes the first part of the stored key.
        world.SetSceneLoader([](engine::World&, const std::string&, std::string&) { return true; });
        ASSERT_TRUE(world.LoadSceneNow("Italian"));
        // The configured networks are emptied first, then replaced by two fakes that each write to
        // their own record. Setting admob.rewardedLoaded makes a video ready.
        ads = MakeAds([](VantorelAds& a) { a.adNetworks.clear(); });
        ads->adNetworks = {std::make_shared<adtest::Fake<AdmobAdsController>>(world, admob),
                           std::make_shared<adtest::Fake<VideoAdsController>>(world, video)};
        world.BeginBuild();
        canvas = world.CreateObject("UI");
        canvas->AddComponent<engine::Canvas>();
        world.EndBuild();
    }
    void TearDown() override { ToppingSelection::lastSelect.Reset(); }

    // Builds one button and runs a frame so that its set-up is done on return. The "Ad" child is
    // made for locked buttons alone and is never assigned to adObj: the component finds it itself.
    // It starts inactive, so a visible badge proves that set-up showed it.
    ToppingSelection* Button(int id, bool locked) {
        world.BeginBuild();
        auto* go = world.CreateObject("ToppingButton" + std::to_string(id), canvas->transform());
        go->AddComponent<engine::RectTransform>();
        go->AddComponent<engine::Image>();
        go->AddComponent<engine::Button>();
        auto* b = go->AddComponent<ToppingSelection>();
        b->id = id;
        b->isAd = locked;
        auto* select = world.CreateObject("Select", go->transform());
        select->SetActive(false);
        b->selectObj = select;
        if (locked) world.CreateObject("Ad", go->transform())->SetActive(false);
        world.EndBuild();
        Frames(1);
        return b;
    }
    bool Selected(ToppingSelection* b) const { return b->selectObj->ActiveSelf(); }
    // False both when the button has no badge and when the badge is hidden.
    bool Badge(ToppingSelection* b) const { return b->adObj.Get() && b->adObj->ActiveSelf(); }

    VantorelAds* ads = nullptr;
    adtest::Record admob, video;
    engine::GameObject* canvas = nullptr;
};

TEST_F(ToppingSelectionTest, AnOpenToppingIsChosenAndTheLastChoiceLetsGo) {
    ToppingSelection* a = Button(0, false);
    ToppingSelection* b = Button(1, false);
    EXPECT_TRUE(a->btn.Get());
    EXPECT_FALSE(a->adObj.Get()) << "an open topping has no badge";
    a->OnClick();
    EXPECT_TRUE(Selected(a));
    EXPECT_EQ(ToppingSelection::lastSelect.Get(), a);
    b->OnClick();
    EXPECT_FALSE(Selected(a));
    EXPECT_TRUE(Selected(b));
}

TEST_F(ToppingSelectionTest, ALockedToppingWithNoVideoReadyStaysLockedWithALine) {
    ToppingSelection* b = Button(3, true);
    EXPECT_TRUE(Badge(b));
    b->OnClick();
    EXPECT_TRUE(b->isAd);
    EXPECT_TRUE(Badge(b));
    EXPECT_FALSE(Selected(b));
    EXPECT_FALSE(ToppingSelection::lastSelect.Get());
    EXPECT_EQ(admob.rewardedShows, 0);
    EXPECT_TRUE(Logged("ToppingSelection: no rewarded video ready, topping 3 stays locked"));
    EXPECT_FALSE(world.prefs().HasKey("ItalianAD3"));
}

TEST_F(ToppingSelectionTest, AWatchedVideoUnlocksStoresTheKeyAndChooses) {
    ToppingSelection* b = Button(3, true);
    admob.rewardedLoaded = true;
    b->OnClick();
    ASSERT_EQ(admob.rewardedShows, 1);
    EXPECT_TRUE(b->isAd) << "nothing changes until the reward";
    EXPECT_FALSE(Selected(b));
    admob.lastReward();
    EXPECT_FALSE(b->isAd);
    EXPECT_FALSE(Badge(b));
    EXPECT_TRUE(Selected(b));
    EXPECT_EQ(world.prefs().GetInt("ItalianAD3"), 1);
    // The store is logged exactly once, so a reward does not write its key twice.
    EXPECT_EQ(world.log().Count("#pref ItalianAD3=1"), 1u);
}

TEST_F(ToppingSelectionTest, ASkippedVideoGivesNoReward) {
    ToppingSelection* b = Button(6, true);
    admob.rewardedLoaded = true;
    b->OnClick();
    ASSERT_EQ(admob.rewardedShows, 1);
    Frames(10);  // the card went away without its reward
    EXPECT_TRUE(b->isAd);
    EXPECT_TRUE(Badge(b));
    EXPECT_FALSE(world.prefs().HasKey("ItalianAD6"));
}

TEST_F(ToppingSelectionTest, ARewardAfterTheButtonIsGoneStillUnlocks) {
    ToppingSelection* b = Button(7, true);
    admob.rewardedLoaded = true;
    b->OnClick();
    // From here b must not be used: the button is gone after the next frame. The reward callback
    // still runs, so the test reads the result from the preferences.
    world.Destroy(b->gameObject());
    Frames(1);
    admob.lastReward();
    EXPECT_EQ(world.prefs().GetInt("ItalianAD7"), 1);
}

TEST(ToppingUnlockTest, AnUnlockHoldsInTheNextRunForThatSceneOnly) {
    const auto dir = std::filesystem::temp_directory_path() / "pizza-topping-unlock";
    // Keys left by an interrupted earlier run would make the first button start unlocked.
    std::filesystem::remove_all(dir);
    // Each run is a new World over the same folder, so what was saved there is all the component
    // can carry from one to the next. A failed ASSERT leaves this lambda only, not the whole test.
    auto run = [&](const std::string& sceneName, const std::function<void(engine::World&)>& body) {
        engine::World w(engine::WorldOptions{dir, 1});
        w.SetSceneLoader([](engine::World&, const std::string&, std::string&) { return true; });
        ASSERT_TRUE(w.LoadSceneNow(sceneName));
        body(w);
    };
    // No canvas or ads are needed here, because the test calls GiveReward itself instead of
    // clicking.
    auto button = [](engine::World& w, int id) {
        w.BeginBuild();
        auto* go = w.CreateObject("ToppingButton");
        auto* b = go->AddComponent<ToppingSelection>();
        b->id = id;
        b->isAd = true;
        w.CreateObject("Ad", go->transform())->SetActive(false);
        w.EndBuild();
        w.Step(1.0 / 60);
        return b;
    };
    run("Italian", [&](engine::World& w) {
        ToppingSelection* b = button(w, 3);
        b->GiveReward();
        EXPECT_FALSE(b->isAd);
    });
    run("Italian", [&](engine::World& w) {
        ToppingSelection* b = button(w, 3);
        EXPECT_FALSE(b->isAd) << "unlocked from the stored key";
        EXPECT_FALSE(b->adObj->ActiveSelf());
        EXPECT_TRUE(button(w, 6)->isAd) << "another topping stays locked";
    });
    // The key stored earlier begins with "Italian", so topping 3 finds no unlock under this scene.
    run("Candy", [&](engine::World& w) {
        ToppingSelection* b = button(w, 3);
        EXPECT_TRUE(b->isAd) << "unlocks are per theme";
        EXPECT_TRUE(b->adObj->ActiveSelf());
    });
    // The reward may have left lastSelect referring to a button whose world has ended.
    ToppingSelection::lastSelect.Reset();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game::testing
