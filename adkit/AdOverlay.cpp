/*
 * Builds the card and banners as ordinary UI objects and keeps no state of its own. AdKitHost
 * passes in the close and skip callbacks, then calls SetCardCountdown to update the finished tree,
 * which it searches by object name. Layout goes through Rect, and sizes in density-independent
 * pixels are converted to canvas units here.
 */
#include "adkit/AdOverlay.h"

#include <cmath>

#include "adkit/AdKitHost.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ads {
namespace {

// Canvas units are two per density-independent pixel: a 720-unit-high
// screen is a 360 dp landscape phone.
constexpr float kUnitsPerDp = 2;
// Higher than kBannerOrder, so an open card covers the banners as well as the game.
constexpr int kCardOrder = 32000;
constexpr int kBannerOrder = 31000;
const char* const kFont = "fonts/ComicNeue-Bold.otf";

GameObject* Rect(GameObject& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 size,
                 Vec2 position = {}) {
    GameObject* go = parent.world().CreateObject(name, parent.transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(position);
    return go;
}

GameObject* Fill(GameObject& parent, const char* name) {
    return Rect(parent, name, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
}

Text* Label(GameObject& parent, const char* name, const std::string& text, int size, Color color) {
    GameObject* go = Fill(parent, name);
    auto* t = go->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->font = kFont;
    t->color = color;
    // Text lets taps through, so a tap on a caption reaches the button image behind it.
    t->raycastTarget = false;
    return t;
}

GameObject* MakeButton(GameObject& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 position,
                       const std::string& caption, std::function<void()> onClick) {
    // One value serves as both anchors and the pivot, which makes `position` an inset from that
    // corner: {1, 1} with {-30, -30} puts the button's top-right corner 30 units inside the
    // parent's.
    GameObject* go = Rect(parent, name, anchor, anchor, anchor, size, position);
    go->AddComponent<Image>()->color = {0.95f, 0.95f, 0.95f, 1};
    go->AddComponent<Button>()->AddClickListener(std::move(onClick));
    Label(*go, "Label", caption, 36, {0.1f, 0.1f, 0.1f, 1});
    return go;
}

Canvas* AddCanvas(GameObject& go, int order) {
    auto* c = go.AddComponent<Canvas>();
    c->referenceWidth = 1280;
    c->referenceHeight = 720;
    // Matches the height alone: the canvas stays 720 units high and its width follows the screen's
    // shape, 1280 at 16:9 and 1440 at 2:1. kUnitsPerDp relies on that fixed height.
    c->matchWidthOrHeight = 1;
    c->sortingOrder = order;
    return c;
}

std::string Title(const FullScreenRequest& r) {
    std::string kit = r.kit == "admob" ? "AdMob" : r.kit == "videoads" ? "Video ads" : r.kit;
    std::string kind = r.kind == "appopen" ? "app-open ad" : r.kind == "rewarded" ? "rewarded video" : r.kind;
    return kit + " " + kind;
}

}  // namespace

GameObject* BuildFullScreenCard(GameObject& host, const FullScreenRequest& request, std::function<void()> onClose,
                                std::function<void()> onSkip) {
    World& w = host.world();
    w.BeginBuild();
    GameObject* root = w.CreateObject("AdOverlay", host.transform());
    root->AddComponent<RectTransform>();
    AddCanvas(*root, kCardOrder);
    // The card takes every tap, so nothing of the game under it is pressed.
    GameObject* card = Fill(*root, "AdCard");
    card->AddComponent<Image>()->color = {0.08f, 0.09f, 0.16f, 0.97f};
    GameObject* title = Rect(*card, "AdTitle", {0, 1}, {1, 1}, {0.5f, 1}, {0, 160}, {0, -80});
    Label(*title, "Text", "TEST AD", 96, {1, 0.84f, 0.2f, 1});
    GameObject* about = Rect(*card, "AdDescription", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 200});
    Label(*about, "Text", Title(request) + "\n" + request.adUnit, 40, Color::White());
    GameObject* countdown = Rect(*card, "AdCountdown", {0, 0}, {1, 0}, {0.5f, 0}, {0, 100}, {0, 60});
    Label(*countdown, "Text", "", 40, Color::White());
    // Both controls are built for every card, video or not. SetCardCountdown must follow to hide
    // one of them, as OpenCard does through RefreshCard.
    MakeButton(*card, "AdCloseButton", {1, 1}, {110, 110}, {-30, -30}, "X", std::move(onClose));
    MakeButton(*card, "AdSkipButton", {1, 0}, {240, 100}, {-40, 40}, "Skip", std::move(onSkip));
    w.EndBuild();
    return root;
}

void SetCardCountdown(GameObject& card, double secondsLeft, bool closable) {
    Transform* t = card.transform();
    // Paths start at the "AdOverlay" root, so `card` must be what BuildFullScreenCard returned. A
    // part that is not found is skipped, so a renamed object would stop updating without an error.
    if (Transform* close = t->Find("AdCard/AdCloseButton")) close->gameObject()->SetActive(closable);
    if (Transform* skip = t->Find("AdCard/AdSkipButton")) skip->gameObject()->SetActive(!closable);
    // Seconds are rounded up: 1.2 left reads "Reward in 2", and 0 is not shown while any time
    // remains. A closable card has an empty text.
    if (Transform* text = t->Find("AdCard/AdCountdown/Text"))
        if (auto* label = text->gameObject()->GetComponent<Text>())
            label->text = closable ? "" : "Reward in " + std::to_string(static_cast<int>(std::ceil(secondsLeft)));
}

GameObject* BuildBannerLayer(GameObject& host) {
    GameObject* layer = host.world().CreateObject("AdBanners", host.transform());
    layer->AddComponent<RectTransform>();
    AddCanvas(*layer, kBannerOrder);
    return layer;
}

GameObject* BuildBanner(GameObject& layer, const BannerPlacement& p) {
    World& w = layer.world();
    w.BeginBuild();
    // Zero and negative widths both span the screen, so AdSize::FullWidth (-1) would count as full
    // width too.
    bool fullWidth = p.widthDp <= 0;
    Vec2 min = fullWidth ? Vec2{0, p.anchor.y} : p.anchor;
    Vec2 max = fullWidth ? Vec2{1, p.anchor.y} : p.anchor;
    // A 320x50 banner becomes 640x100 units. For a full-width one the anchors supply the width, so
    // the size adds 0.
    Vec2 size{fullWidth ? 0 : p.widthDp * kUnitsPerDp, p.heightDp * kUnitsPerDp};
    // The anchor is also the pivot, which keeps the banner on screen at the edges: {0.5, 1} hangs
    // it by its top centre, {0, 0} stands it on its bottom-left corner.
    GameObject* banner = Rect(layer, "AdBanner", min, max, p.anchor, size);
    banner->AddComponent<Image>()->color = {0.86f, 0.9f, 1, 1};
    Label(*banner, "AdBannerLabel", p.label, 28, {0.1f, 0.15f, 0.35f, 1});
    w.EndBuild();
    return banner;
}

static Vec2 LayerSize(GameObject& layer) {
    auto* canvas = layer.GetComponent<Canvas>();
    // A layer without a canvas is measured at the reference size, which gives 640x360 in
    // density-independent pixels.
    return canvas ? canvas->Size() : Vec2{1280, 720};
}

float ScreenWidthDp(GameObject& layer) { return LayerSize(layer).x / kUnitsPerDp; }
float ScreenHeightDp(GameObject& layer) { return LayerSize(layer).y / kUnitsPerDp; }

}  // namespace engine::ads
