/*
 * Runs the stove, garlic and salt actions as coroutines that start tweens, sounds and particles
 * and then wait a fixed time for them, so a changed tween duration needs its wait changed too. A
 * complete stove or garlic run ends by asking the queue for the next item. Salt runs once per
 * shaker: the runs share saltUsed_, num and saltFinished_, and the one that brings num up to the
 * number of shakers moves the queue on.
 */
#include "game/sauce/Scene2Control.h"

#include "engine/anim/Tween.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Registry.h"
#include "game/common/HintHand.h"
#include "game/common/StepKit.h"

namespace game {

using engine::Ease;
using engine::Vec3;
using engine::Wait;
namespace Tweens = engine::Tweens;

namespace {

// The particle system is looked for on the first child alone; a shaker without a child, or whose
// first child has none, is left as it is.
void PlayFirstChildParticles(engine::Transform* shaker, bool play) {
    if (shaker->ChildCount() == 0) return;
    auto* sprinkle = shaker->GetChild(0)->gameObject()->GetComponent<engine::ParticleSystem>();
    if (!sprinkle) return;
    if (play) sprinkle->Play();
    else sprinkle->Stop();
}

}  // namespace

void Scene2Control::Start() {
    // The panel has just been shown: the step's spoken introduction.
    PlayVoiceOver();
}

void Scene2Control::AskForNextItem() {
    if (auto* queue = controller.Get()) queue->SetNextItem();
}

// ------------------------------------------------------------------ stove

void Scene2Control::OnStove() { StartSequence(StoveSequence()); }

engine::Sequence Scene2Control::StoveSequence() {
    if (auto* b = burner.Get()) Tweens::Rotate(b->transform(), {0, 0, 75.05f}, 0.5f);
    co_await Wait(1);

    auto* flame = burn.Get();
    Show(flame, true);
    PlaySfx(&SoundBoard::gameplayS1, &SoundBoard::stoveBurn, false);
    if (auto* spark = burnerParticle.Get()) spark->Play();
    FadeSprite(flame ? flame->GetComponent<engine::SpriteRenderer>() : nullptr, 1, 0.5f).SetEase(Ease::OutBack);
    co_await Wait(0.4);

    for (auto& fire : fireParticle)
        if (auto* ps = fire.Get()) ps->Play();
    PlaySfx(&SoundBoard::gameplayS1, &SoundBoard::stoveBurning, true);
    co_await Wait(1);

    if (auto* b = burner.Get())
        if (auto* end = burnEndPos.Get()) Tweens::Move(b->transform(), end->Position(), 0.5f);
    co_await Wait(0.5);

    Show(bowl, true);
    co_await Wait(0.5);

    AskForNextItem();
}

// ------------------------------------------------------------------ garlic

void Scene2Control::Garlic() {
    auto* container = garlic.Get();
    if (!container) return;
    // The callback runs half a second later, when this component may be gone, so it holds a Ref
    // and tests it.
    engine::Ref<Scene2Control> self = this;
    Tweens::Rotate(container->transform(), {0, 0, 80}, 0.5f).SetEase(Ease::InOutQuart).OnComplete([self] {
        if (self) self->StartSequence(self->GarlicSequence());
    });
}

engine::Sequence Scene2Control::GarlicSequence() {
    auto* container = garlic.Get();
    auto* places = bowlGarlicPos.Get();
    if (!container || !places) co_return;

    // Listed in full before the first move, because re-parenting takes pieces out of the container
    // being walked. Refs are kept since the loop below waits between pieces.
    std::vector<engine::Ref<engine::Transform>> pieces;
    for (auto* body : container->GetComponentsInChildren<engine::Rigidbody2D>()) pieces.push_back(body->transform());
    // The landing places as they stand before any piece joins them: a piece
    // re-parented under them must never become another piece's target.
    std::vector<Vec3> landing;
    for (int i = 0; i < places->ChildCount(); ++i) landing.push_back(places->GetChild(i)->Position());
    PlaySfx(&SoundBoard::gameplayS2, &SoundBoard::vegitableInPan, true);

    // Pieces start 0.05 s apart. With 3 places and 5 pieces, pieces 3 and 4 go to places 0 and 1;
    // with no places at all, the pieces go to the parent's own position.
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (auto* piece = pieces[i].Get()) {
            piece->SetParent(places, true);
            // Fewer places than pieces is a content slip; the extra pieces
            // share places rather than fly off to another moving piece.
            Vec3 target = landing.empty() ? places->Position() : landing[i % landing.size()];
            Tweens::Jump(piece, target, 1.5f, 1, 0.8f);
            Tweens::RotateLocal(piece, {0, 0, 0}, 0.5f);
        }
        co_await Wait(0.05);
    }
    // The last jump began 0.05 s earlier and lasts 0.8 s, so it is over before the container turns
    // back.
    co_await Wait(1);

    if (auto* c = garlic.Get()) Tweens::Rotate(c->transform(), {0, 0, 0}, 0.5f).SetEase(Ease::InOutQuart);
    co_await Wait(0.5);

    if (auto* c = garlic.Get())
        if (auto* end = garlicEP.Get()) Tweens::MoveX(c->transform(), end->Position().x, 0.5f);
    co_await Wait(0.5);

    AskForNextItem();
}

// ------------------------------------------------------------------ salt

void Scene2Control::SaltEnabler() {
    Show(saltObj, true);
    PlayVoiceOver();
    AskForShaker();
}

void Scene2Control::AskForShaker() {
    // Brings the flags to one per shaker; flags already set are kept, and the index below stays in
    // range.
    saltUsed_.resize(salt.size(), false);
    for (size_t i = 0; i < salt.size(); ++i) {
        Drag* shaker = salt[i].Get();
        if (saltUsed_[i] || !shaker) continue;
        HintHand::Due(world(), gameObject(), HintAction::DragTo(shaker->gameObject(), shaker->boundObj.Get()));
        return;
    }
    HintHand::Done(world(), gameObject());
}

void Scene2Control::SaltAnim(int saltId) { StartSequence(SaltAnimation(saltId)); }

// Reaches only shakers that still have a box collider; a used one has lost its own in
// SaltAnimation and is passed over.
void Scene2Control::SetShakerColliders(bool enabled) {
    for (auto& s : salt)
        if (Drag* shaker = s.Get())
            if (auto* box = shaker->gameObject()->GetComponent<engine::BoxCollider2D>()) box->SetEnabled(enabled);
}

engine::Sequence Scene2Control::SaltAnimation(int saltId) {
    if (saltId < 0 || saltId >= static_cast<int>(salt.size()) || !salt[saltId].Get()) {
        world().log().Write("Scene2Control: no shaker " + std::to_string(saltId));
        co_return;
    }
    saltUsed_.resize(salt.size(), false);
    if (saltUsed_[saltId]) {
        world().log().Write("Scene2Control: shaker " + std::to_string(saltId) + " has been used");
        co_return;
    }
    // Set before the first wait, so a second request for this shaker during its shake ends at the
    // test above and num counts it once.
    saltUsed_[saltId] = true;
    // Nothing to show while it shakes; the next one is named when it is done.
    HintHand::Done(world(), gameObject());

    Drag* shaker = salt[saltId].Get();
    engine::Ref<engine::Transform> t = shaker->transform();
    SetShakerColliders(false);
    shaker->SetLayer("Dragging", -1);
    // This collider goes for good, so the later SetShakerColliders(true) does not bring it back.
    if (auto* box = shaker->gameObject()->GetComponent<engine::BoxCollider2D>()) world().Destroy(box);

    // Ids from 4 up skip the tilt, the shake and the move away, yet still wait the 2 s and count
    // in num.
    bool tilts = saltId <= 3;
    if (tilts) {
        // Shakers 0 and 1 stand left of the pan and tip to the right; 2 and 3 the other way.
        bool left = saltId <= 1;
        Tweens::Rotate(t.Get(), {0, 0, left ? -125.0f : 125.0f}, 0.7f);
        co_await Wait(0.7);
        if (t) {
            Vec3 p = t->Position();
            Vec3 offset = left ? Vec3{-1, 1, 1} : Vec3{1, 1, 1};
            // Four loops of 0.5 s fill the 2 s wait below. Restart begins each loop at p again: a
            // left shaker at (2, 0, 0) goes to (1, 1, 1) four times, with sound and particles set
            // off at the end of each stroke.
            Tweens::Move(t.Get(), p + offset, 0.5f)
                .From(p)
                .SetEase(Ease::Linear)
                .SetLoops(4, engine::LoopType::Restart)
                .OnStepComplete([t] {
                    PlaySfx(&SoundBoard::gameplayS1, &SoundBoard::spicesAdd, true);
                    if (t) PlayFirstChildParticles(t.Get(), true);
                });
        }
    }
    co_await Wait(2);

    if (t) PlayFirstChildParticles(t.Get(), false);

    if (tilts) {
        Tweens::Rotate(t.Get(), {0, 0, 0}, 0.5f);
        co_await Wait(0.5);
        // saltEP may be shorter than salt; a shaker without an entry does not move aside.
        if (t && saltId < static_cast<int>(saltEP.size())) Tweens::MoveX(t.Get(), saltEP[saltId], 0.5f);
    }

    if (Drag* s = salt[saltId].Get()) s->SetLayer("Default", -1);
    SetShakerColliders(true);
    AskForShaker();
    co_await Wait(0.5);

    // Counts finished runs: with 4 shakers the first three return here and the fourth goes on to
    // the queue, while saltFinished_ keeps that from happening twice.
    ++num;
    if (num < static_cast<int>(salt.size()) || saltFinished_) co_return;
    saltFinished_ = true;
    co_await Wait(0.5);
    AskForNextItem();
}

ENGINE_REGISTER_COMPONENT(Scene2Control) {
    t.Field("burn", &Scene2Control::burn);
    t.Field("burner", &Scene2Control::burner);
    t.Field("burnerParticle", &Scene2Control::burnerParticle);
    t.Field("burnEndPos", &Scene2Control::burnEndPos);
    t.Field("bowl", &Scene2Control::bowl);
    t.Field("garlic", &Scene2Control::garlic);
    t.Field("garlicEP", &Scene2Control::garlicEP);
    t.Field("bowlGarlicPos", &Scene2Control::bowlGarlicPos);
    t.Field("controller", &Scene2Control::controller);
    t.Field("saltObj", &Scene2Control::saltObj);
    t.Field("salt", &Scene2Control::salt);
    t.Field("saltEP", &Scene2Control::saltEP);
    t.Field("fireParticle", &Scene2Control::fireParticle);
    t.Operation("OnStove", &Scene2Control::OnStove);
    t.Operation("Garlic", &Scene2Control::Garlic);
    t.Operation("SaltEnabler", &Scene2Control::SaltEnabler);
    t.Operation("SaltAnim", &Scene2Control::SaltAnim);
}

}  // namespace game
