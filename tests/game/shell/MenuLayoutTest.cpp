// The theme menu as content ships it leaves the banner's place free: no live
// control (a card, the settings button, a switch or link of the settings
// popup) lies under the rectangle where the ad kit draws the menu's banner,
// so a child's tap never lands on the advertisement by mistake. And a tapped
// theme card loads behind that theme's own loading card.
#include <gtest/gtest.h>

#include "adkit/AdOverlay.h"
#include "engine/core/World.h"
#include "engine/loading/AssetLoader.h"
#include "engine/loading/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "tests/game/GameStatics.h"

namespace game::testing {
namespace {

using engine::Rect;

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
bool OverlapY(const Rect& a, const Rect& b) { return a.y < b.y + b.h && b.y < a.y + a.h; }

std::string Describe(const Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") " + std::to_string(r.w) + "x" +
           std::to_string(r.h);
}

bool Under(const engine::GameObject* go, const engine::GameObject* ancestor) {
    for (const engine::Transform* t = go->transform(); t; t = t->Parent())
        if (t->gameObject() == ancestor) return true;
    return false;
}

class MenuLayoutTest : public ::testing::Test {
protected:
    MenuLayoutTest() { engine::SceneLoader::Install(world, assets); }
    ~MenuLayoutTest() override { ResetGameStatics(); }

    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) world.Step(1.0 / 60);
    }

    /// Where the kit draws the menu's placement (a standard banner at the bottom).
    Rect BannerRect() {
        engine::GameObject* host = world.CreateObject("BannerHost");
        engine::GameObject* layer = engine::ads::BuildBannerLayer(*host);
        engine::ads::BannerPlacement p;
        p.anchor = {0.5f, 0};
        p.widthDp = 320;
        p.heightDp = 50;
        engine::GameObject* banner = engine::ads::BuildBanner(*layer, p);
        return banner->GetComponent<engine::RectTransform>()->ScreenRect();
    }

    /// Every live control against the banner. The carousel's cards slide
    /// sideways through the banner's columns, so only their height counts.
    void ExpectNothingUnder(const Rect& banner, const char* when) {
        engine::GameObject* scroller = nullptr;
        world.ForEachObject([&](engine::GameObject* go) {
            if (!scroller && go->GetComponent<engine::ScrollRect>()) scroller = go;
        });
        int checked = 0;
        world.ForEachObject(
            [&](engine::GameObject* go) {
                auto* control = go->GetComponent<engine::Selectable>();
                auto* rt = go->GetComponent<engine::RectTransform>();
                if (!control || !rt || !go->ActiveInHierarchy() || !control->IsInteractable()) return;
                if (go->Name().rfind("Ad", 0) == 0) return;  // the kit's own
                Rect r = rt->ScreenRect();
                bool sliding = scroller && Under(go, scroller);
                ++checked;
                EXPECT_FALSE(sliding ? OverlapY(r, banner) : Overlap(r, banner))
                    << when << ": " << go->Name() << " at " << Describe(r) << " lies under the banner at "
                    << Describe(banner);
            },
            false);
        EXPECT_GT(checked, 0) << when << ": no live control found";
    }

    engine::World world;
    engine::AssetLoader assets{PIZZA_CONTENT_DIR};
};

TEST_F(MenuLayoutTest, NoLiveControlLiesUnderTheBanner) {
    world.ui().SetScreenSize(1280, 720);
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow("SelectionScene", &error)) << error;
    Seconds(1.5);  // opened, the middle card grown
    const Rect banner = BannerRect();
    ASSERT_GT(banner.w, 0);
    ExpectNothingUnder(banner, "the menu");

    engine::GameObject* popup = world.FindAnywhere("SettingsPopup");
    ASSERT_NE(popup, nullptr);
    popup->SetActive(true);
    Seconds(1);
    ExpectNothingUnder(banner, "the settings popup");
}

// The card shown while a theme loads is that theme's (the plain card stays
// the station's), and covers the whole screen from its first frame on, its
// pop included: nothing of the menu shows round its edges.
TEST_F(MenuLayoutTest, EachThemeLoadsBehindItsOwnCard) {
    world.ui().SetScreenSize(1280, 720);
    for (const char* theme : {"Candy", "Halloween", "UniCorn", "Italian"}) {
        std::string error;
        ASSERT_TRUE(world.LoadSceneNow("SelectionScene", &error)) << error;
        Seconds(1.5);
        engine::GameObject* tapped = world.FindAnywhere(std::string("Card_") + theme);
        ASSERT_NE(tapped, nullptr) << theme;
        tapped->GetComponent<engine::Button>()->onClick.Invoke();
        engine::GameObject* card = world.FindAnywhere("LoadingCard");
        ASSERT_NE(card, nullptr);
        int shown = 0, bare = 0;
        Rect first{};
        const engine::Image* top = nullptr;
        for (int frame = 0; frame < 72; ++frame) {  // the screen closes, the card shows and pops
            world.Step(1.0 / 60);
            if (!card->ActiveInHierarchy()) continue;
            ++shown;
            // The picture drawn last (on top) is the one a child sees.
            top = nullptr;
            for (engine::Image* image : card->GetComponentsInChildren<engine::Image>())
                if (image->gameObject()->ActiveInHierarchy() && image->sprite) top = image;
            ASSERT_NE(top, nullptr) << theme;
            const Rect r = top->gameObject()->GetComponent<engine::RectTransform>()->ScreenRect();
            if (!(r.x <= 0 && r.y <= 0 && r.x + r.w >= 1280 && r.y + r.h >= 720) && bare++ == 0) first = r;
        }
        ASSERT_GT(shown, 30) << theme << ": the loading card did not show";
        EXPECT_EQ(top->sprite->path, std::string("art/ui/loadingCard") + theme + ".svg") << theme;
        EXPECT_EQ(bare, 0) << theme << ": in " << bare << " of " << shown
                           << " frames the card leaves the screen's edges bare, first " << Describe(first);
    }
}

}  // namespace
}  // namespace game::testing
