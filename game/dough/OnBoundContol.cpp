/*
 * Plays one container's pour as a coroutine that OnBound starts: tweens are launched, then a Wait
 * holds the next step back until they have run. A missing cap or stream is skipped together with
 * its waits, so such an item pours sooner. The run ends in Complete, which either fires the item's
 * own event or moves the queue on.
 */
#include "game/dough/OnBoundContol.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Tween.h"
#include "engine/scene/Registry.h"
#include "game/common/StepKit.h"
#include "game/dough/ComponentController.h"

namespace game {

using engine::Wait;
namespace tw = engine::Tweens;

// The audio source is made at run time and kept in `source` for Pour; playOnAwake is off so that
// it stays silent until then.
void OnBoundContol::Start() {
    auto* s = gameObject()->AddComponent<engine::AudioSource>();
    s->playOnAwake = false;
    source = s;
}

void OnBoundContol::OnBound() {
    if (auto* a = gameObject()->GetComponent<engine::Animation>()) a->Play();
    StartSequence(Pour());
}

engine::Sequence OnBoundContol::Pour() {
    if (engine::GameObject* cap = capObj.Get()) {
        engine::Transform* t = cap->transform();
        tw::RotateLocal(t, {0, 0, 50}, 0.5f);
        // The lift is relative to where the cap sits in its parent: from (0.2, 0.8) it goes to
        // (-0.3, 1.8).
        tw::MoveLocal(t, t->LocalPosition() + engine::Vec3{-0.5f, 1, 0}, 0.5f);
        co_await Wait(0.5);
        // Off the container it stays where it is, in the panel, while it fades.
        if (cap->Parent()) t->SetParent(cap->Parent()->transform()->Parent(), true);
        // This one-second fade is not waited for, so the container starts to tilt while the cap is
        // still vanishing.
        FadeSprite(cap->GetComponent<engine::SpriteRenderer>(), 0, 1);
    }
    tw::Rotate(transform(), {0, 0, rotationValueZ}, duration).SetEase(easeType);
    co_await Wait(duration);
    if (engine::Transform* flow = flowingLayer.Get()) {
        tw::ScaleY(flow, 1, 0.5f).SetEase(engine::Ease::Linear);
        co_await Wait(0.5);
    }
    if (auto* p = particls.Get()) p->Play();
    PlaySfx(source.Get(), clip, false);
    for (auto& r : scaleUp)
        if (auto* s = r.Get()) tw::Scale(s->transform(), {1, 1, 1}, scaleTime).SetEase(engine::Ease::Linear);
    for (auto& r : scaleDown)
        if (auto* s = r.Get()) tw::ScaleY(s->transform(), 0, scaleTime).SetEase(engine::Ease::Linear);
    co_await Wait(scaleTime);
    for (auto& r : scaleUp)
        if (auto* s = r.Get())
            if (auto* a = s->gameObject()->GetComponent<engine::Animation>()) a->Play();
    if (engine::Transform* flow = flowingLayer.Get()) {
        // The stream is closed before the particles stop, so the two do not end at the same
        // moment.
        tw::ScaleY(flow, 0, 0.3f).SetEase(engine::Ease::Linear);
        co_await Wait(0.3);
    }
    if (auto* p = particls.Get()) p->Stop();
    if (auto* a = gameObject()->GetComponent<engine::Animation>()) a->Play();
    tw::Rotate(transform(), {0, 0, 0}, 0.5f).SetEase(engine::Ease::InOutBack);
    co_await Wait(0.5);
    if (engine::Transform* out = sceneOutPos.Get())
        tw::MoveX(transform(), out->Position().x, 0.5f).SetEase(engine::Ease::Linear);
    PlaySfx(&SoundBoard::gameplayS1, &SoundBoard::objDisappear, false);
    co_await Wait(0.5);
    Complete();
}

// `lastParticle` is shared by all items, so an effect still running from an earlier one is stopped
// first. If it is the same effect, it is stopped and then played again.
void OnBoundContol::Complete() {
    if (auto* effect = onCompleteParticle.Get()) {
        if (auto* previous = lastParticle.Get()) previous->Stop();
        lastParticle = effect;
        effect->Play();
    }
    // One or the other: with haveCompleteFunction set the queue is not advanced from here, even
    // when a controller is assigned.
    if (haveCompleteFunction) {
        onComplete.Invoke();
    } else if (auto* queue = controller.Get()) {
        queue->SetNextItem();
    }
}

// `source` and `lastParticle` are left out because Start and Complete fill them at run time.
ENGINE_REGISTER_COMPONENT(OnBoundContol) {
    t.Field("controller", &OnBoundContol::controller);
    t.Field("rotationValueZ", &OnBoundContol::rotationValueZ);
    t.Field("duration", &OnBoundContol::duration);
    t.Field("easeType", &OnBoundContol::easeType);
    t.Field("sceneOutPos", &OnBoundContol::sceneOutPos);
    t.Field("scaleTime", &OnBoundContol::scaleTime);
    t.Field("scaleUp", &OnBoundContol::scaleUp);
    t.Field("scaleDown", &OnBoundContol::scaleDown);
    t.Field("capObj", &OnBoundContol::capObj);
    t.Field("flowingLayer", &OnBoundContol::flowingLayer);
    t.Field("particls", &OnBoundContol::particls);
    t.Field("haveCompleteFunction", &OnBoundContol::haveCompleteFunction);
    t.Field("onComplete", &OnBoundContol::onComplete);
    t.Field("onCompleteParticle", &OnBoundContol::onCompleteParticle);
    t.Field("clip", &OnBoundContol::clip);
}

}  // namespace game
