/*
 * Lets an object be picked up, carried and either put on its target or let go. Pressing lifts it
 * and records the grab offset, each drag event moves it and updates isInBound, and the release
 * uses that flag to choose between PutOnTarget and LetGo. Once isComplete is set, drag events are
 * ignored and a release only settles the object. Start has to run before the first press, as it
 * creates the sound source and records the resting scale and rotation.
 */
#include "game/common/Drag.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Tween.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Registry.h"
#include "game/common/DragSupport.h"
#include "game/common/HintHand.h"
#include "game/common/StepKit.h"
#include "game/common/TouchAnswer.h"

namespace game {

using engine::Tweens::Move;
using engine::Tweens::Rotate;
using engine::Tweens::Scale;

void Drag::Start() {
    auto* s = gameObject()->AddComponent<engine::AudioSource>();
    s->playOnAwake = false;
    source = s;
    UseSinglePointer(world());
    startScale = transform()->LocalScale();
    startRotation = transform()->EulerAngles().z;
}

void Drag::SetLayer(const std::string& layer, int id) { SetSortingLayer(*gameObject(), layer, id); }

void Drag::Play(const engine::AudioClipPtr& clip) {
    if (clip) PlaySfx(source.Get(), clip, false);
}

void Drag::OnPointerDown() {
    if (auto* a = gameObject()->GetComponent<engine::Animation>()) a->Stop();
    if (auto* marker = boundPos.Get()) marker->gameObject()->SetActive(true);
    // The offset is taken once per grab and reused by every drag event, with inputGap as an extra
    // distance from the pointer.
    offset = GrabOffset(*transform()) + inputGap;
    world().input().cursorVisible = true;
    if (isMouseDownRotate) Rotate(transform(), {0, 0, roationZ}, 0.5f);
    SetLayer("Dragging", -1);
    // Lifted: a little larger and with a shadow while held, settling back when let go.
    if (!isComplete) TouchAnswer::Of(*gameObject()).Lift(true);
    Play(downClip);
    if (auto* idle = anim.Get()) idle->Pause();
}

void Drag::OnPointerDrag() {
    if (isComplete) return;
    DragOver over = FollowPointer(*transform(), offset, boundObj.Get());
    // For any other result isInBound keeps its last value, so the release is judged by the last
    // clear answer.
    if (over != DragOver::Inside && over != DragOver::Outside) return;
    isInBound = over == DragOver::Inside;
    // Requested again on each drag event over the target, not just on entering it.
    if (isInBound) Play(boundLoopClip);
}

void Drag::OnPointerUp() {
    if (isComplete) {
        // Finished by its step while held (the spoon when the sauce is on): it settles all the same.
        TouchAnswer::Of(*gameObject()).Settle();
        return;
    }
    if (isInBound) PutOnTarget();
    else LetGo();
}

void Drag::PutOnTarget() {
    Play(boundClip);
    engine::Transform* snap = boundPos.Get();
    TouchAnswer::Of(*gameObject()).Counted(snap ? snap->Position() : transform()->Position());
    HintHand::Done(world(), gameObject());
    if (auto* body = gameObject()->GetComponent<engine::Rigidbody2D>()) world().Destroy(body);
    if (snap) snap->gameObject()->SetActive(false);
    if (auto* collider = gameObject()->GetComponent<engine::Collider2D>()) world().Destroy(collider);
    Scale(transform(), startScale, 0.3f);
    // Set before the tweens end, so pointer events during the flight to the marker can neither
    // move the object nor complete it twice.
    isComplete = true;
    auto arrive = [this] {
        SetLayer("Default", -1);
        onComplete.Invoke();
    };
    if (!snap) {
        // Nowhere to snap to: it is put on the target where it was let go.
        arrive();
        return;
    }
    // The turn takes 0.5 and the move 0.3, so onComplete fires on arrival while the object is
    // still turning.
    Rotate(transform(), snap->EulerAngles(), 0.5f);
    Move(transform(), snap->Position(), 0.3f).OnComplete(arrive);
}

void Drag::LetGo() {
    if (auto* marker = boundPos.Get()) marker->gameObject()->SetActive(false);
    TouchAnswer& answer = TouchAnswer::Of(*gameObject());
    answer.Settle();
    // Going home needs both the flag and a scenePos. The callback undoes the press: it resumes the
    // idle animation and the Animation component and returns the object to the Default layer.
    if (engine::Transform* home = scenePos.Get(); mouseUpStartPos && home) {
        answer.Missed(home->Position(), [this] {
            if (auto* idle = anim.Get()) idle->Play();
            if (auto* a = gameObject()->GetComponent<engine::Animation>()) a->Play();
            SetLayer("Default", -1);
        });
    }
    // Only undone when the press turned it, back to the angle recorded in Start.
    if (isMouseDownRotate) Rotate(transform(), {0, 0, startRotation}, 0.5f);
}

// Only the settings are registered; isComplete, isInBound, offset and the recorded start values
// are working state and stay out.
ENGINE_REGISTER_COMPONENT(Drag) {
    t.Field("mouseUpStartPos", &Drag::mouseUpStartPos);
    t.Field("isMouseDownRotate", &Drag::isMouseDownRotate);
    t.Field("roationZ", &Drag::roationZ);
    t.Field("boundObj", &Drag::boundObj);
    t.Field("boundPos", &Drag::boundPos);
    t.Field("inputGap", &Drag::inputGap);
    t.Field("scenePos", &Drag::scenePos);
    t.Field("onComplete", &Drag::onComplete);
    t.Field("anim", &Drag::anim);
    t.Field("downClip", &Drag::downClip);
    t.Field("boundClip", &Drag::boundClip);
    t.Field("boundLoopClip", &Drag::boundLoopClip);
}

}  // namespace game
