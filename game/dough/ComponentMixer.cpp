/*
 * Turns pointer time into mixing progress. Update() first books taps and holds, then takes one of
 * three ways each frame: Rest() when nothing stirs, Stir() while time is being added, Complete()
 * once `time` passes `totalTime`. Progress lives in `time`, which pauses but never falls back, so
 * a child may stop and go on. Start() sets up the tool and opens the gate `isStartMixing`;
 * `isCompleted` closes it again.
 */
#include "game/dough/ComponentMixer.h"

#include <algorithm>

#include "engine/anim/Tween.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/TapToPlace.h"
#include "engine/scene/Registry.h"
#include "game/common/HintHand.h"
#include "game/common/StepKit.h"
#include "game/dough/OnBoundContol.h"

namespace game {

namespace {
// Changes only the alpha, so the renderer's tint stays; an empty reference is skipped, which makes
// both looks optional.
void SetAlpha(const engine::Ref<engine::SpriteRenderer>& r, float alpha) {
    if (auto* s = r.Get()) s->color.a = alpha;
}
}  // namespace

void ComponentMixer::Start() {
    if (mixingSprite)
        if (auto* own = gameObject()->GetComponent<engine::SpriteRenderer>()) own->sprite = mixingSprite;
    isStartMixing = true;
    // In the bowl the tool stirs: taps now stir it, they no longer carry it.
    if (auto* tap = gameObject()->GetComponent<engine::TapToPlace>()) tap->SetEnabled(false);
    anim = gameObject()->GetComponent<engine::Animation>();
    if (auto* a = anim.Get()) a->Play();
    // The clip is started once and frozen at speed 0. Stirring and resting then only change its
    // speed, so the motion goes on from the pose where it stopped.
    SetClipSpeed(0);
    auto* box = gameObject()->GetComponent<engine::BoxCollider2D>();
    if (!box) box = gameObject()->AddComponent<engine::BoxCollider2D>();
    // The size is set on an existing box as well, so the tool has the same touch area either way.
    box->size = {4.5f, 5};
    if (auto* s = slider.Get()) s->gameObject()->SetActive(true);
    if (auto* a = refAnimator.Get()) {
        a->SetEnabled(true);
        a->speed = 0;
    }
    Show(handSign, true);
    HintHand::Due(world(), gameObject(), HintAction::HoldOn(gameObject()));
    auto* s = gameObject()->AddComponent<engine::AudioSource>();
    s->playOnAwake = false;
    source = s;
}

void ComponentMixer::OnPointerDown() {
    if (!isStartMixing || isCompleted) return;
    if (auto* s = slider.Get()) s->gameObject()->SetActive(true);
}

void ComponentMixer::SetClipSpeed(float speed) {
    if (auto* a = anim.Get())
        if (auto* c = a->GetClip(animationName)) c->speed = speed;
}

void ComponentMixer::StopFlip() {
    if (!flipSequence.IsValid()) return;
    StopSequence(flipSequence);
    flipSequence = {};
}

void ComponentMixer::Update() {
    const auto& in = world().input();
    const float dt = static_cast<float>(world().time().deltaTime);
    if (in.GetPointer()) pressed_ += dt;
    if (in.GetPointerUp()) {
        // With `tapStir` at 0.45 the credit is capped at 0.9: 0.7 s left plus a new tap would be
        // 1.15 and is cut to 0.9. A press longer than `kTapLength` adds nothing.
        if (isStartMixing && !isCompleted && pressed_ <= kTapLength)
            tapLeft_ = std::min(tapLeft_ + tapStir, 2 * tapStir);
        pressed_ = 0;
    }
    // While a finger is down its own time counts, so the tap credit is not spent; otherwise the
    // same frame would use up both.
    const bool tapStirring = !in.GetPointer() && tapLeft_ > 0;
    if (tapStirring) tapLeft_ -= dt;
    if (!isStartMixing || isCompleted || !(in.GetPointer() || tapStirring)) {
        Rest();
        return;
    }
    time += dt;
    // Because the limit is tested first, Stir() never sees a progress above 1. With `totalTime` 5,
    // a `time` of 2.5 gives both looks an alpha of 0.5.
    if (time > totalTime) Complete();
    else Stir();
}

void ComponentMixer::Rest() {
    SetClipSpeed(0);
    // Stopped only when sounding, so a resting tool does not write a stop every frame.
    if (auto* s = source.Get(); s && s->IsPlaying()) s->Stop();
    if (auto* a = refAnimator.Get()) a->speed = 0;
    // The started half second is lost: the next stir waits a full 0.5 s before it flips, and the
    // dough keeps the side it shows.
    StopFlip();
}

void ComponentMixer::Stir() {
    const float progress = time / totalTime;
    if (auto* s = slider.Get()) s->SetValue(progress);
    SetClipSpeed(1);
    PlaySfx(source.Get(), clip, false);
    if (auto* p = particle.Get()) {
        // Runs only for a tool with particles of its own, so one without them leaves
        // `lastParticle` going.
        if (auto* last = OnBoundContol::lastParticle.Get()) last->Stop();
        if (!p->IsPlaying()) p->Play();
    }
    if (auto* a = refAnimator.Get()) a->speed = 1;
    SetAlpha(finalRenderer, progress);
    SetAlpha(refRenderer, 1 - progress);
    // Stir() runs every frame; without this test each frame would start another Flip() and the
    // flips would pile up.
    if (!world().sequences().IsRunning(flipSequence)) flipSequence = StartSequence(Flip());
}

void ComponentMixer::Complete() {
    if (auto* s = source.Get()) s->Stop();
    if (auto* s = slider.Get()) {
        s->SetValue(1);
        s->gameObject()->SetActive(false);
    }
    // Set before `onComplete` runs, so its listeners find the mixing done. From the next frame on
    // Update() ends in Rest().
    isCompleted = true;
    Show(handSign, false);
    HintHand::Done(world(), gameObject());
    if (auto* a = anim.Get()) a->SetEnabled(false);
    if (auto* a = refAnimator.Get()) a->SetEnabled(false);
    // The last Stir() stopped a little short of full progress, so the end values are written
    // outright.
    SetAlpha(finalRenderer, 1);
    SetAlpha(refRenderer, 0);
    onComplete.Invoke();
    StopFlip();
    if (auto* end = endPos.Get()) engine::Tweens::MoveX(transform(), end->Position().x, 0.5f);
}

engine::Sequence ComponentMixer::Flip() {
    for (;;) {
        co_await engine::Wait(0.5);
        if (isCompleted) co_return;
        if (auto* r = finalRenderer.Get()) r->flipX = !r->flipX;
    }
}

ENGINE_REGISTER_COMPONENT(ComponentMixer) {
    // Off in content: the drop into the bowl switches it on.
    t.Property("enabled", &engine::Behaviour::Enabled, &engine::Behaviour::SetEnabled);
    t.Field("mixingSprite", &ComponentMixer::mixingSprite);
    t.Field("slider", &ComponentMixer::slider);
    t.Field("totalTime", &ComponentMixer::totalTime);
    t.Field("tapStir", &ComponentMixer::tapStir);
    t.Field("handSign", &ComponentMixer::handSign);
    t.Field("animationName", &ComponentMixer::animationName);
    t.Field("endPos", &ComponentMixer::endPos);
    t.Field("refAnimator", &ComponentMixer::refAnimator);
    t.Field("refRenderer", &ComponentMixer::refRenderer);
    t.Field("finalRenderer", &ComponentMixer::finalRenderer);
    t.Field("onComplete", &ComponentMixer::onComplete);
    t.Field("clip", &ComponentMixer::clip);
    t.Field("particle", &ComponentMixer::particle);
}

}  // namespace game
