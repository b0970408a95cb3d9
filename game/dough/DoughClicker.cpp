/*
 * Counts taps and turns them into kneading stages, while a hint hand waits in the background. Each
 * press cancels the waiting hint and each release starts its 2 s again, so only one such wait runs
 * at a time. The last stage sets `isComplete`, which silences both handlers, and then opens the
 * shape panel through DoughCuttingScene.
 */
#include "game/dough/DoughClicker.h"

#include "engine/anim/Animation.h"
#include "engine/scene/Registry.h"
#include "game/common/HintHand.h"
#include "game/common/StepKit.h"
#include "game/dough/DoughCuttingScene.h"

namespace game {

void DoughClicker::Start() {
    hintSequence = StartSequence(HandIndiation());
    HintHand::Due(world(), gameObject(), HintAction::TapOn(gameObject()));
}

engine::Sequence DoughClicker::HandIndiation() {
    co_await engine::Wait(2);
    if (engine::GameObject* hand = handInd.Get()) hand->SetActive(true);
}

engine::Sequence DoughClicker::Wait() {
    co_await engine::Wait(0.7);
    if (auto* scene = DoughCuttingScene::Instance()) scene->ShapeSelectionPanel();
}

void DoughClicker::OnPointerDown() {
    if (isComplete) return;
    StopSequence(hintSequence);
    Show(handInd, false);
    ++counter;
    HintHand::Progress(world());
    PlaySfx(&SoundBoard::gameplayS2, clip, false);
    const int n = static_cast<int>(doughSprites.size());
    // Without pictures a tap still sounds and counts, but the dough never finishes; leaving here
    // also avoids a division by zero.
    if (n == 0) return;
    const int q = counter / n;
    // With 3 pictures, taps 3, 6 and 9 give q = 1, 2 and 3 and show pictures 0, 1 and 2; the ninth
    // tap completes. Other taps stop here.
    if (counter % n != 0 || q > n) return;
    if (engine::SpriteRenderer* d = dough.Get()) {
        if (auto* a = d->gameObject()->GetComponent<engine::Animation>()) a->Play();
        d->sprite = doughSprites[q - 1];
    }
    if (q == n) {
        isComplete = true;
        HintHand::Done(world(), gameObject());
        StartSequence(Wait());
    }
}

void DoughClicker::OnPointerUp() {
    // The release of the last tap ends here, so no hint comes up over finished dough.
    if (isComplete) return;
    StopSequence(hintSequence);
    hintSequence = StartSequence(HandIndiation());
}

ENGINE_REGISTER_COMPONENT(DoughClicker) {
    t.Field("dough", &DoughClicker::dough);
    t.Field("doughSprites", &DoughClicker::doughSprites);
    t.Field("handInd", &DoughClicker::handInd);
    t.Field("clip", &DoughClicker::clip);
}

}  // namespace game
