/*
 * Builds the object trees for full-screen ads and banners and reports a fixed screen size of 640
 * by 360. A card is a root with four named children, and the countdown setter later finds its two
 * buttons by those names, so the names must match.
 */
#include "AdOverlay.h"

#include "AdKitHost.h"
#include "GameObject.h"
#include "World.h"

namespace engine::ads {

GameObject* BuildFullScreenCard(GameObject& host, const FullScreenRequest&, std::function<void()>,
                                std::function<void()>) {
    World& w = host.world();
    GameObject* root = w.CreateObject("AdOverlay", host.transform());
    w.CreateObject("AdCard", root->transform());
    w.CreateObject("AdCountdown", root->transform());
    w.CreateObject("AdCloseButton", root->transform());
    w.CreateObject("AdSkipButton", root->transform());
    return root;
}

// The two buttons are opposites: close is active when closable, skip otherwise. A button that is
// not found is passed over.
void SetCardCountdown(GameObject& card, double, bool closable) {
    if (Transform* t = card.transform()->Find("AdCloseButton")) t->gameObject()->SetActive(closable);
    if (Transform* t = card.transform()->Find("AdSkipButton")) t->gameObject()->SetActive(!closable);
}

GameObject* BuildBannerLayer(GameObject& host) { return host.world().CreateObject("AdBanners", host.transform()); }

GameObject* BuildBanner(GameObject& layer, const BannerPlacement&) {
    return layer.world().CreateObject("AdBanner", layer.transform());
}

float ScreenWidthDp(GameObject&) { return 640; }
float ScreenHeightDp(GameObject&) { return 360; }

}  // namespace engine::ads
