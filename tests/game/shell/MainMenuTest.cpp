#include "game/shell/LoadSceneManager.h"
#include "game/shell/LoadSceneUtility.h"
#include "game/shell/LoadingScreenController.h"
#include "game/shell/MainMenu.h"
#include "tests/game/GameStatics.h"
#include "tests/game/shell/GameFixture.h"

namespace game::testing {
namespace {

class MainMenuTest : public GameFixture {
protected:
    void SetUp() override {
        // Names other than the menu's report success with nothing built, which is enough for a
        // test that reads the list after the switch.
        world.SetSceneLoader([this](engine::World& w, const std::string& name, std::string&) {
            loaded.push_back(name);
            if (name != "SelectionScene") return true;
            MakeSoundManager(w);
            auto* cam = w.CreateObject("Main Camera");
            auto* filter = cam->AddComponent<engine::ScreenBarsFilter>();
            menu = w.CreateObject("MainMenu")->AddComponent<MainMenu>();
            card = w.CreateObject("LoadingCard");
            card->SetActive(false);
            menu->loadingScene = card;
            menu->cameraFilter = filter;
            return true;
        });
        ASSERT_TRUE(world.LoadSceneNow("SelectionScene"));
        Frames(1);
    }
    std::vector<std::string> loaded;
    MainMenu* menu = nullptr;
    engine::GameObject* card = nullptr;
};

TEST_F(MainMenuTest, ATapLoadsItsThemeThreeAndAHalfSecondsLaterAndStrayIdsAreIgnored) {
    Seconds(1);
    menu->LoadGameplay(7);
    menu->LoadGameplay(-1);
    EXPECT_EQ(Count("No theme with id 7"), 1u);
    Seconds(5);
    EXPECT_FALSE(card->ActiveSelf()) << "an id without a theme leaves the menu as it was";
    menu->LoadGameplay(2);
    Seconds(0.5);
    EXPECT_TRUE(card->ActiveSelf());
    // 0.5 + 2.95 = 3.45 s after the tap, just short of the delay; the next 0.1 s makes 3.55 s, so
    // the two checks bracket 3.5 s.
    Seconds(2.95);
    EXPECT_EQ(loaded.back(), "SelectionScene");
    Seconds(0.1);
    EXPECT_EQ(loaded.back(), "UniCorn");
}

TEST_F(MainMenuTest, TheCuttingStationLoadsBehindTheCardLikeATheme) {
    Seconds(1);
    menu->LoadCuttingStation();
    Seconds(0.5);
    EXPECT_TRUE(card->ActiveSelf());
    Seconds(2.95);
    EXPECT_EQ(loaded.back(), "SelectionScene");
    Seconds(0.1);
    EXPECT_EQ(loaded.back(), "CuttingStation");
}

TEST_F(MainMenuTest, TwoTapsLoadTheFirstThemeAndTheSecondSequenceEndsWithTheMenu) {
    menu->LoadGameplay(0);
    Seconds(1);
    menu->LoadGameplay(3);
    // The first load falls due at 3.5 s and the second would at 4.5 s; this runs to 6 s, so a
    // surviving second sequence would add a third name.
    Seconds(5);
    EXPECT_EQ(loaded, (std::vector<std::string>{"SelectionScene", "Halloween"}));
}

TEST(LoadSceneManagerTest, OneManagerKeepsTheLastNameAndShowsItsOverlayBriefly) {
    engine::World world;
    ResetGameStatics();
    world.SetSceneLoader([](engine::World& w, const std::string&, std::string&) {
        w.BeginBuild();
        auto* m = w.CreateObject("Loader")->AddComponent<LoadSceneManager>();
        auto* overlay = w.CreateObject("Overlay", m->transform());
        overlay->SetActive(false);
        m->loadingScreenController = overlay->AddComponent<LoadingScreenController>();
        w.EndBuild();
        return true;
    });
    ASSERT_TRUE(world.LoadSceneNow("A"));
    LoadSceneManager* first = LoadSceneManager::Instance();
    // Set beforehand so that the later check proves the load cleared it.
    LoadSceneUtility::isShowAd = true;
    LoadSceneUtility::LoadScene("B");
    engine::GameObject* overlay = first->loadingScreenController->gameObject();
    EXPECT_TRUE(overlay->ActiveSelf());
    EXPECT_TRUE(world.log().Contains("Loading scene B"));
    // 40 frames are about 0.67 s, just past the overlay's 0.6 s.
    for (int i = 0; i < 40; ++i) world.Step(1.0 / 60);
    EXPECT_EQ(LoadSceneManager::Instance(), first) << "the copy in scene B removed itself";
    EXPECT_EQ(LoadSceneUtility::CurrentSceneName(), "B");
    EXPECT_FALSE(LoadSceneUtility::isShowAd);
    EXPECT_FALSE(overlay->ActiveSelf()) << "shown for 0.6 s";
    EXPECT_EQ(world.ActiveSceneName(), "B");
    ResetGameStatics();
}

}  // namespace
}  // namespace game::testing
