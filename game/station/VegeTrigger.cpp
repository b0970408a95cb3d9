/*
 * Turns the knife's touch on a slice marker into a timed cut. The trigger takes the knife out of
 * the player's hand and starts Wait_fun, which plays the stroke from the marker's data and raises
 * the station's counter for that vegetable. While slices remain, CutSlice_fun lifts the knife,
 * arms the next marker and makes the knife draggable again; the last slice goes to FinalCut, which
 * parks the knife and hands over to the station through CutOk. The waits are matched to the tween
 * lengths, so change them together.
 */
#include "game/station/VegeTrigger.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/Tween.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TapToPlace.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Registry.h"
#include "game/common/HintHand.h"
#include "game/common/StepKit.h"
#include "game/station/Knife_Drag.h"
#include "game/station/PizzaVeges_Cut.h"
#include "game/station/VegeCutting_Seq.h"

namespace game {

using engine::Ease;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::Wait;
namespace Tweens = engine::Tweens;

namespace {

Vec3 V3(Vec2 v) { return {v.x, v.y, 0}; }

/// The vegetable a marker belongs to, by the first flag set in the order the
/// slices are counted; the hot dog and the mushroom come after the four of the
/// pizza line. None: -1.
int VegeOf(const VegeCutting_Seq& d) {
    // The result indexes FinalCount and is cast back to Vege, so it has to be the enum value, not
    // the position in this test order: garlic is tested third but gives 3, chilli fourth but gives
    // 2.
    if (d.Tomato) return static_cast<int>(Vege::Tomato);
    if (d.Onion) return static_cast<int>(Vege::Onion);
    if (d.Garlic) return static_cast<int>(Vege::Garlic);
    if (d.Chili) return static_cast<int>(Vege::Chilli);
    if (d.HotDog) return static_cast<int>(Vege::HotDog);
    if (d.Mushroom) return static_cast<int>(Vege::Mushroom);
    return -1;
}

// A missing object or one without an Animation is skipped, so parts need not have a clip.
void PlayClip(GameObject* go) {
    if (auto* anim = go ? go->GetComponent<engine::Animation>() : nullptr) anim->Play();
}

void PlayCutSound() { PlaySfx(&SoundBoard::gameplayS1, &SoundBoard::objCut, false); }

}  // namespace

// Slices needed per vegetable, indexed by the value of Vege, so the table must keep the enum's
// order. Anything outside 0 to 5 gives 0.
int VegeTrigger::FinalCount(int vege) {
    // tomato, onion, chilli, garlic, hot dog, mushroom
    static constexpr int counts[] = {3, 4, 4, 3, 5, 3};
    return vege >= 0 && vege < 6 ? counts[vege] : 0;
}

void VegeTrigger::OnTriggerEnter2D(engine::Collider2D* other) {
    // Only a slice marker cuts; anything else the blade brushes is left alone.
    if (!other || !other->gameObject()->GetComponent<VegeCutting_Seq>()) return;
    GameObject* marker = other->gameObject();
    // Without its body and with its collider off, the marker cannot start a second cut. The marker
    // itself has to stay, since the sequences find their slice data through this collider.
    if (auto* body = marker->GetComponent<engine::Rigidbody2D>()) world().Destroy(body);
    other->SetEnabled(false);
    // Dragging ends here because the sequence now tweens the knife's own transform; CutSlice_fun
    // adds the handler back if another slice follows.
    if (auto* drag = gameObject()->GetComponent<Knife_Drag>()) world().Destroy(drag);
    if (auto* box = gameObject()->GetComponent<engine::BoxCollider2D>()) world().Destroy(box);
    StartSequence(Wait_fun(other));
}

// Takes 0.32 s without waiting for it. Both callers let more than that pass before the knife is
// moved again or given back to the player.
void VegeTrigger::LiftKnife(const VegeCutting_Seq& d) {
    Tweens::RotateLocal(transform(), {0, 0, 0}, 0.32f).SetEase(Ease::Linear);
    Tweens::MoveLocal(transform(), V3(d.KnifePosUp), 0.32f).SetEase(Ease::OutBack);
}

engine::Sequence VegeTrigger::Wait_fun(engine::Ref<engine::Collider2D> collision) {
    GameObject* marker = collision ? collision->gameObject() : nullptr;
    VegeCutting_Seq* d = marker ? marker->GetComponent<VegeCutting_Seq>() : nullptr;
    if (!d) co_return;
    world().log().Write("Infun");
    Show(d->CurrentInd.Get(), false);
    Tweens::MoveLocal(transform(), V3(d->KnifePosStart), 0.1f).SetEase(Ease::Linear);
    // Lets the move to the start position finish before the downstroke tweens the same position.
    co_await Wait(0.1);
    Tweens::RotateLocal(transform(), d->KnifeRotaton, 0.4f).SetEase(Ease::Linear);
    Tweens::MoveLocal(transform(), V3(d->KnifePosDown), 0.4f).SetEase(Ease::Linear);
    // The 0.25 and 0.15 waits add up to the 0.4 s downstroke: the cut object's clip starts during
    // the stroke, and the part separates when the blade is down.
    co_await Wait(0.25);
    PlayClip(marker->Parent());
    co_await Wait(0.15);
    Show(marker, false);
    if (auto* holder = d->CutParticles.Get())
        if (auto* ps = holder->GetComponent<engine::ParticleSystem>()) ps->Play();
    Tweens::RotateLocal(TransformOf(d->CutPart.Get()), {0, 0, 0}, 0.5f).SetEase(Ease::OutBack);
    Tweens::MoveLocal(TransformOf(d->CutPart.Get()), V3(d->CutPart_Pos), 0.5f).SetEase(Ease::OutBounce);
    PizzaVeges_Cut* station = PizzaVeges_Cut::Instance();
    int vege = VegeOf(*d);
    // The slice has already parted by now; without a known vegetable or a station there is no
    // counter to raise, so the knife stays down.
    if (vege < 0 || !station) co_return;
    int& counter = station->CounterOf(static_cast<Vege>(vege));
    ++counter;
    world().log().Write(std::to_string(counter));
    // For the tomato, with a final count of 3, counts 1 and 2 go on to CutSlice_fun, 3 falls
    // through to FinalCut, and a count of 4 would end at the next check.
    if (counter < FinalCount(vege)) {
        StartSequence(CutSlice_fun(collision));
        co_return;
    }
    if (counter > FinalCount(vege)) co_return;
    PlayCutSound();
    co_await Wait(vege == static_cast<int>(Vege::Garlic) ? 0.1 : 0.05);
    StartSequence(FinalCut(vege, collision));
}

engine::Sequence VegeTrigger::FinalCut(int vege, engine::Ref<engine::Collider2D> collision) {
    PizzaVeges_Cut* station = PizzaVeges_Cut::Instance();
    if (station) HintHand::Done(world(), station->gameObject());
    VegeCutting_Seq* data = collision ? collision->gameObject()->GetComponent<VegeCutting_Seq>() : nullptr;
    if (!station || !data) co_return;
    VegeCutting_Seq& d = *data;
    auto v = static_cast<Vege>(vege);
    GameObject* cut = station->CutObjOf(v);
    // Onion and chilli have no second part to move at the end, so CutPart2 is left alone for them.
    bool withSecondPart = v != Vege::Onion && v != Vege::Chilli;
    // a: the last parts apart, the knife up
    if (v == Vege::Garlic) Show(Child(cut, 3), false);
    if (withSecondPart) {
        Tweens::RotateLocal(TransformOf(d.CutPart2.Get()), {0, 0, 0}, 0.7f).SetEase(Ease::OutBack);
        Tweens::MoveLocal(TransformOf(d.CutPart2.Get()), V3(d.CutPart2_Pos), 0.7f).SetEase(Ease::OutBounce);
    }
    LiftKnife(d);
    co_await Wait(0.2);
    // b: what is left of the vegetable slides off the board; the parts bounce
    if (v == Vege::Tomato)
        Tweens::MoveLocal(TransformOf(Child(cut, 3)), {-13.2f, -0.01289999f, 0}, 0.45f).SetEase(Ease::OutBack);
    if (v == Vege::Onion)
        Tweens::MoveLocal(TransformOf(Child(cut, 4)), {-13.2f, -0.484f, 0}, 0.45f).SetEase(Ease::OutBack);
    PlayClip(d.CutPart.Get());
    if (withSecondPart) PlayClip(d.CutPart2.Get());
    // With the 0.2 s before it, this outlasts the 0.32 s lift, so the move to the resting place
    // does not compete with it.
    co_await Wait(v == Vege::Onion || v == Vege::Chilli ? 0.35 : 0.32);
    // c: the knife back to its place (the tomato's parks further out, clear of the onion's bowl)
    if (v == Vege::Chilli)
        Tweens::MoveLocal(TransformOf(Child(cut, 4)), {-13.2f, -0.484f, 0}, 0.55f).SetEase(Ease::OutBack);
    if (v == Vege::Tomato) Tweens::Move(transform(), {8.75f, 1.21f, 0}, 0.4f).SetEase(Ease::Linear);
    else Tweens::MoveLocal(transform(), Knife_Drag::kRestPlace, 0.4f).SetEase(Ease::Linear);
    Tweens::Scale(transform(), {0.5f, 0.5f, 0}, 0.4f).SetEase(Ease::Linear);
    co_await Wait(0.1);
    // d: raised
    Knife_Drag::SetKnifeSprite(gameObject(), false);
    // Counted from the start of the 0.4 s move, CutOk comes after 0.45 s for the tomato and 0.55 s
    // for the others, the latter also covering the chilli remainder's slide.
    co_await Wait(v == Vege::Tomato ? 0.35 : 0.45);
    // e
    station->CutOk(v);
}

// Finishes a slice that is not the last. The steps up to the drag handler's return take 0.6 s,
// longer than both the part's bounce and the knife's lift.
engine::Sequence VegeTrigger::CutSlice_fun(engine::Ref<engine::Collider2D> collision) {
    GameObject* marker = collision ? collision->gameObject() : nullptr;
    VegeCutting_Seq* d = marker ? marker->GetComponent<VegeCutting_Seq>() : nullptr;
    if (!d) co_return;
    PlayCutSound();
    Tweens::MoveLocal(TransformOf(d->CutPart.Get()), V3(d->CutPart_Pos), 0.5f).SetEase(Ease::OutBounce);
    LiftKnife(*d);
    co_await Wait(0.2);
    PlayClip(d->CutPart.Get());
    co_await Wait(0.35);
    Show(d->NextInd.Get(), true);
    // The next marker can be hit from here on, shortly before the knife is draggable again. A
    // marker without NextPiece arms nothing.
    if (auto* next = d->NextPiece.Get())
        if (auto* box = next->GetComponent<engine::BoxCollider2D>()) box->SetEnabled(true);
    co_await Wait(0.05);
    // The checks keep a second copy from being added when the component is still on the knife from
    // an earlier slice.
    if (!gameObject()->GetComponent<Knife_Drag>()) gameObject()->AddComponent<Knife_Drag>();
    if (!gameObject()->GetComponent<engine::TapToPlace>()) gameObject()->AddComponent<engine::TapToPlace>();
    Show(d->NextInd.Get(), true);
    if (auto* station = PizzaVeges_Cut::Instance())
        HintHand::Due(world(), station->gameObject(), HintAction::DragTo(gameObject(), d->NextPiece.Get()));
}

// No fields to register: what differs between slices is read from the marker that was hit.
ENGINE_REGISTER_COMPONENT(VegeTrigger) {}

}  // namespace game
