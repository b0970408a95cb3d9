/*
 * Queues the kits' callbacks by due time and drives the one full-screen card as a small state
 * machine. Post files a callback; Update first delivers those that are due, then refreshes a
 * showing card. The card moves from None through Opening, Showing and Closing back to None, and
 * OpenCard and EndCard run from the queue, so onOpened and onClosed never run inside the call that
 * asked for them.
 */
#include "adkit/AdKitHost.h"

#include <algorithm>

#include "adkit/AdOverlay.h"
#include "engine/core/World.h"
#include "engine/scene/Settings.h"

namespace engine::ads {

AdKitHost& AdKitHost::Get() { return *Instance(); }

void AdKitHost::Awake() {
    PersistentSingleton<AdKitHost>::Awake();
    if (IsDuplicate()) return;
    gameObject()->SetName("AdKit");
    settings = AdKitSettings::FromJson(world().settings().AdKitSimulation());
}

// Unscaled, because an open card holds the time scale at 0: on scaled time its countdown and the
// queued events would stand still.
double AdKitHost::Now() const { return world().time().unscaledTime; }

void AdKitHost::Post(double delaySeconds, std::function<void()> fn) {
    // A negative delay counts as 0. Events posted in one frame with the same delay share a due
    // time, and nextOrder_ then keeps them in posting order.
    queue_.push_back({Now() + std::max(0.0, delaySeconds), nextOrder_++, std::move(fn)});
}

bool AdKitHost::DrawFill(double fillRate) {
    if (!fillSeeded_) {
        // Its own stream, so fills never shift the game's seeded draws.
        fill_.Seed(world().options().seed ^ 0x9e3779b97f4a7c15ull);
        fillSeeded_ = true;
    }
    if (fillRate >= 1) return true;
    if (fillRate <= 0) return false;
    return fill_.ValueDouble() < fillRate;
}

void AdKitHost::Notice(const std::string& text) { world().log().Notice("ad", text); }

std::string AudienceTags::Describe() const {
    std::string s = childDirected ? " child-directed" : "";
    if (!maxAdContentRating.empty()) s += " " + maxAdContentRating;
    return s;
}

void AdKitHost::SetAudience(const std::string& kit, AudienceTags tags) { audience_[kit] = std::move(tags); }

AudienceTags AdKitHost::Audience(const std::string& kit) const {
    auto it = audience_.find(kit);
    return it == audience_.end() ? AudienceTags{} : it->second;
}

std::string AdKitHost::RecordRequest(const std::string& kit, const std::string& kind, const std::string& unit) {
    AudienceTags tags = Audience(kit);
    ++requestCount_;
    if (tags.childDirected) ++childDirectedCount_;
    // The tags are stored as a copy, so a later SetAudience leaves old records alone. After 300
    // requests the deque holds the last 256 while requestCount_ says 300.
    requests_.push_back({kit, kind, unit, tags});
    if (requests_.size() > kKeptRequests) requests_.pop_front();
    return tags.Describe();
}

AdKitHost::InitState AdKitHost::KitState(const std::string& kit) const {
    auto it = kits_.find(kit);
    return it == kits_.end() ? InitState::None : it->second.state;
}

void AdKitHost::BeginInit(const std::string& kit, double seconds) {
    // Begun at 10 with 0.2 seconds, SecondsUntilReady gives 0.15 at 10.05 and 0 from 10.2 on. The
    // state stays Running until EndInit is called.
    kits_[kit] = {InitState::Running, Now() + std::max(0.0, seconds)};
}

void AdKitHost::EndInit(const std::string& kit, bool ok) {
    kits_[kit].state = ok ? InitState::Done : InitState::Failed;
}

double AdKitHost::SecondsUntilReady(const std::string& kit) const {
    auto it = kits_.find(kit);
    if (it == kits_.end() || it->second.state != InitState::Running) return 0;
    return std::max(0.0, it->second.readyAt - Now());
}

void AdKitHost::Update() {
    Deliver();
    if (card_.state == CardState::Showing) RefreshCard();
}

void AdKitHost::Deliver() {
    // Only what was queued before this frame's delivery began and is due:
    // an event that queues another (a close that reloads) never runs it in
    // the same frame, so delivery always ends.
    uint64_t limit = nextOrder_;
    double now = Now();
    std::vector<Pending> due;
    auto split = std::stable_partition(queue_.begin(), queue_.end(),
                                       [&](const Pending& p) { return !(p.due <= now && p.order < limit); });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(queue_.end()));
    // Due events leave the queue before any of them runs: a callback may call Post, which can
    // reallocate queue_.
    queue_.erase(split, queue_.end());
    std::sort(due.begin(), due.end(),
              [](auto& a, auto& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    for (auto& p : due) p.fn();
}

// ---------------------------------------------------------------- full-screen card

bool AdKitHost::OpenFullScreen(FullScreenRequest request) {
    // A card that is still Closing refuses too. Opening is set at once, so a second request in the
    // same frame is turned down before the first card is drawn.
    if (card_.state != CardState::None) return false;
    card_ = Card{};
    card_.state = CardState::Opening;
    card_.request = std::move(request);
    Post(0, [this] { OpenCard(); });
    return true;
}

void AdKitHost::OpenCard() {
    if (card_.state != CardState::Opening) return;
    card_.state = CardState::Showing;
    card_.openedAt = Now();
    Ref<AdKitHost> self = this;
    card_.root = BuildFullScreenCard(
        *gameObject(), card_.request,
        [self] {
            if (self) self->CloseFullScreen();
        },
        [self] {
            if (self) self->SkipFullScreen();
        });
    // A phone hands the screen to the advertisement: the game stops and loses
    // focus until it closes.
    GameTime& t = world().time();
    // Saved before it is zeroed, so EndCard gives back the game's own scale, say 0.5, rather than
    // 1.
    card_.savedTimeScale = t.timeScale;
    t.timeScale = 0;
    Notice(card_.request.kit + " " + card_.request.kind + " shown");
    // Sets the countdown text and picks the visible control on the opening frame. With autoClose
    // and showSeconds 0 this already moves the card to Closing, yet onOpened still precedes
    // onClosed because EndCard is queued.
    RefreshCard();
    if (card_.request.onOpened) card_.request.onOpened();
    world().SetFocus(false);
}

double AdKitHost::CountdownLeft() const {
    if (card_.state != CardState::Showing || !card_.request.video || card_.countdownDone) return 0;
    return std::max(0.0, card_.openedAt + settings.showSeconds - Now());
}

void AdKitHost::RefreshCard() {
    bool over = Now() >= card_.openedAt + settings.showSeconds;
    // Comes before the close below, since CloseFullScreen refuses a video whose countdown is not
    // done. The reward callback may itself close the card, hence the fresh state check there.
    if (card_.request.video && !card_.countdownDone && over) FinishCountdown();
    if (GameObject* root = card_.root.Get())
        SetCardCountdown(*root, CountdownLeft(), !card_.request.video || card_.countdownDone);
    if (settings.autoClose && over && card_.state == CardState::Showing) CloseFullScreen();
}

void AdKitHost::FinishCountdown() {
    // Set before the callback, so the reward is given once and a CloseFullScreen call from inside
    // onRewardEarned is accepted.
    card_.countdownDone = true;
    if (!settings.rewardEarned) return;
    Notice(card_.request.kit + " " + card_.request.kind + " completed");
    if (card_.request.onRewardEarned) card_.request.onRewardEarned();
}

void AdKitHost::CloseFullScreen() {
    if (card_.state != CardState::Showing) return;
    if (card_.request.video && !card_.countdownDone) return;  // only the skip control is there
    card_.state = CardState::Closing;
    Post(0, [this] { EndCard(); });
}

void AdKitHost::SkipFullScreen() {
    if (card_.state != CardState::Showing || !card_.request.video || card_.countdownDone) return;
    card_.skipped = true;
    card_.state = CardState::Closing;
    Post(0, [this] { EndCard(); });
}

void AdKitHost::EndCard() {
    if (card_.state != CardState::Closing) return;
    // The card is moved out and reset first, so onClosed can open the next one. The time scale is
    // restored before onClosed for the same reason: a following card must save the game's scale,
    // not 0.
    Card ended = std::move(card_);
    card_ = Card{};
    if (GameObject* root = ended.root.Get()) world().Destroy(root);
    world().time().timeScale = ended.savedTimeScale;
    Notice(ended.request.kit + " " + ended.request.kind + (ended.skipped ? " skipped" : " closed"));
    if (ended.request.onClosed) ended.request.onClosed(ended.skipped);
    world().SetFocus(true);
}

GameObject* AdKitHost::BannerLayer() {
    if (GameObject* layer = bannerLayer_.Get()) return layer;
    GameObject* layer = BuildBannerLayer(*gameObject());
    bannerLayer_ = layer;
    return layer;
}

}  // namespace engine::ads
