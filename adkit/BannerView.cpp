/*
 * Simulates a banner advertisement from request to drawing. A load is numbered and queued with the
 * host, and its answer either raises the failure event or draws the banner on the host's banner
 * layer. Show and Hide set a flag as well as switching the drawing, so they also count before an
 * answer has come. After Destroy, loads, shows, hides and answers still queued return at once.
 */
#include "adkit/BannerView.h"

#include <algorithm>

#include "adkit/AdKitHost.h"
#include "adkit/AdOverlay.h"
#include "adkit/MobileAds.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine::admob {

using ads::AdKitHost;

namespace {

// The vertical coordinate grows upwards, so Top is 1 and Bottom is 0. A value outside the
// enumerators ends at the top centre.
Vec2 AnchorOf(AdPosition p) {
    switch (p) {
        case AdPosition::Top: return {0.5f, 1};
        case AdPosition::Bottom: return {0.5f, 0};
        case AdPosition::TopLeft: return {0, 1};
        case AdPosition::TopRight: return {1, 1};
        case AdPosition::BottomLeft: return {0, 0};
        case AdPosition::BottomRight: return {1, 0};
        case AdPosition::Center: return {0.5f, 0.5f};
    }
    return {0.5f, 1};
}

std::string Describe(const std::string& unit, AdSize size, AdPosition position, const AdRequest& request) {
    std::string s = unit + " " + size.Describe() + " " + PositionName(position);
    for (auto& [k, v] : request.extras) s += " " + k + "=" + v;
    return s;
}

}  // namespace

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

BannerView::~BannerView() { RemoveDrawing(); }

void BannerView::LoadAd(const AdRequest& request) {
    if (destroyed_) return;
    AdKitHost& host = AdKitHost::Get();
    request_ = request;
    // The answer carries this number. After two quick loads the counter is 2, so OnLoadAnswer
    // drops the answer carrying 1 and only the second can draw or raise an event.
    uint64_t load = ++loads_;
    host.Notice("admob banner load " + Describe(adUnitId_, size_, position_, request) +
                host.RecordRequest(MobileAds::kKit, "banner", adUnitId_));
    // A load made during initialisation waits for that too: with 2 seconds left and a load time of
    // 0.5, the answer is due after 2.5.
    double delay = host.SecondsUntilReady(MobileAds::kKit) + host.settings.For(MobileAds::kKit, "banner").loadSeconds;
    std::weak_ptr<BannerView> weak = weak_from_this();
    host.Post(delay, [weak, load] {
        if (auto self = weak.lock()) self->OnLoadAnswer(load);
    });
}

void BannerView::OnLoadAnswer(uint64_t load) {
    if (destroyed_ || load != loads_) return;
    AdKitHost& host = AdKitHost::Get();
    ads::AdKindSimulation sim = host.settings.For(MobileAds::kKit, "banner");
    LoadAdError error;
    if (host.KitState(MobileAds::kKit) != AdKitHost::InitState::Done) error = {3, "The ad kit is not initialised."};
    else if (!sim.loadError.empty()) error = {0, sim.loadError};
    else if (!host.DrawFill(sim.fillRate)) error = {3, "No fill."};
    // The message marks a failure, not the code, since a configured error has code 0. A failed
    // reload leaves loaded_ and the earlier drawing as they were.
    if (!error.message.empty()) {
        host.Notice("admob banner failed " + error.message);
        OnBannerAdLoadFailed.Raise(error);
        return;
    }
    // State and drawing are in place before the event, so a handler can already use IsLoaded and
    // Drawing.
    loaded_ = true;
    Draw();
    host.Notice("admob banner loaded " + size_.Describe() + " " + PositionName(position_));
    OnBannerAdLoaded.Raise();
}

void BannerView::Draw() {
    RemoveDrawing();
    GameObject* layer = AdKitHost::Get().BannerLayer();
    ads::BannerPlacement placement;
    placement.anchor = AnchorOf(position_);
    if (size_.type == AdSize::Type::AnchoredAdaptive) {
        // The kit's rule for anchored adaptive banners: 15% of the screen's
        // height, kept between 50 and 90.
        placement.widthDp = size_.width == AdSize::FullWidth ? 0 : static_cast<float>(size_.width);
        // A screen 400 high gives 60, one of 300 gives 45 raised to 50, and one of 800 gives 120
        // cut to 90.
        placement.heightDp = std::clamp(ads::ScreenHeightDp(*layer) * 0.15f, 50.0f, 90.0f);
    } else {
        placement.widthDp = static_cast<float>(size_.width);
        placement.heightDp = static_cast<float>(size_.height);
    }
    placement.label = "TEST AD  " + size_.Describe() + " banner";
    GameObject* drawing = ads::BuildBanner(*layer, placement);
    // A banner hidden before its answer is still built, but inactive, so a later Show only has to
    // activate it.
    drawing->SetActive(!hidden_);
    drawing_ = drawing;
}

void BannerView::RemoveDrawing() {
    // Draw, Destroy and the destructor all come here, with or without a drawing; the reset makes a
    // repeated call do nothing.
    if (GameObject* d = drawing_.Get()) d->world().Destroy(d);
    drawing_.Reset();
}

void BannerView::Show() {
    if (destroyed_) return;
    hidden_ = false;
    if (GameObject* d = drawing_.Get()) d->SetActive(true);
    AdKitHost::Get().Notice("admob banner shown");
}

void BannerView::Hide() {
    if (destroyed_) return;
    hidden_ = true;
    if (GameObject* d = drawing_.Get()) d->SetActive(false);
    AdKitHost::Get().Notice("admob banner hidden");
}

void BannerView::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    loaded_ = false;
    RemoveDrawing();
    AdKitHost::Get().Notice("admob banner destroyed");
}

}  // namespace engine::admob
