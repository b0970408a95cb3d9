/*
 * Listens to the card's progress, mirrors it on the slider and finishes the step once when the
 * threshold is crossed. Start subscribes and OnDestroy unsubscribes with the same listener id.
 */
#include "game/toppings/ScratchCheck.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Registry.h"

namespace game {

void ScratchCheck::Start() {
    if (auto* card = scratchCard.Get()) {
        engine::Ref<ScratchCheck> self = this;
        listener_ = card->AddProgressListener([self](float p) {
            if (auto* s = self.Get()) s->OnEraseProg(p);
        });
    }
    if (auto* bar = percentageBar.Get()) {
        bar->gameObject()->SetActive(true);
        bar->SetValue(0);
    }
}

void ScratchCheck::OnDestroy() {
    if (auto* card = scratchCard.Get()) card->RemoveProgressListener(listener_);
}

void ScratchCheck::OnEraseProg(float progress) {
    engine::ScratchCard* card = scratchCard.Get();
    const bool restore = card && card->mode == engine::ScratchMode::Restore;
    engine::Slider* bar = percentageBar.Get();
    // The bar always shows the sauce share, whichever way the card counts.
    if (bar) bar->SetValue(restore ? 1 - progress : progress);
    if (isCompleted) return;
    // Erase mode finishes at 0.95 or more, restore mode at 0.05 or less: a restore progress of
    // 0.04 shows as 0.96 on the bar and counts as done.
    if (restore ? progress > kRestoreDone : progress < kDone) return;
    // Set before the card is completed and the event raised, so a progress notice arriving from
    // either cannot finish the step twice.
    isCompleted = true;
    CallComplete();
    onComplete.Invoke();
    StartSequence(HideBar());
    // Looked up again because the event's listeners have run since; the bar then stands full until
    // HideBar removes it a second later.
    if ((bar = percentageBar.Get())) bar->SetValue(1);
}

void ScratchCheck::CallComplete() {
    if (auto* card = scratchCard.Get()) card->Complete();
}

engine::Sequence ScratchCheck::HideBar() {
    co_await engine::Wait(1);
    if (auto* bar = percentageBar.Get()) bar->gameObject()->SetActive(false);
}

ENGINE_REGISTER_COMPONENT(ScratchCheck) {
    t.Field("scratchCard", &ScratchCheck::scratchCard);
    t.Field("percentageBar", &ScratchCheck::percentageBar);
    t.Field("onComplete", &ScratchCheck::onComplete);
    t.Operation("CallComplete", &ScratchCheck::CallComplete);
}

}  // namespace game
