/*
 * Lets the finger carry the knife and tells listeners about press, move and release. The press
 * records the grip in offset and gripped_, the drag applies it, and the release clears gripped_
 * and sends the knife to kRestPlace.
 */
#include "game/station/Knife_Drag.h"

#include "engine/anim/Tween.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Registry.h"
#include "game/common/StepKit.h"
#include "game/station/PizzaVeges_Cut.h"

namespace game {

using engine::Vec3;

void Knife_Drag::SetKnifeSprite(engine::GameObject* knife, bool lowered) {
    auto* sprite = knife ? knife->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!sprite) return;
    // A picture that cannot be loaded leaves the one the knife shows (the world logs why).
    if (auto s = knife->world().LoadResourceSprite(lowered ? "Cooking/Pizza/DownKnife" : "Cooking/Pizza/UpKnife"))
        sprite->SetSprite(std::move(s));
}

void Knife_Drag::Start() { world().input().multiTouchEnabled = false; }

void Knife_Drag::OnPointerDown() {
    // The pointer maps onto the plane z = 0, the screen depth screenPoint.z (which stays 0).
    Vec3 pointer;
    if (!PointerWorld(world(), pointer)) return;
    // The gap from pointer to pivot: a knife at x 6.62 pressed at x 6.5 keeps 0.12 throughout the
    // drag, so it does not jump to the fingertip.
    offset = transform()->Position() - pointer;
    gripped_ = true;
    world().input().cursorVisible = true;
    if (ActionDownEvent.HasListeners()) ActionDownEvent.Invoke();
    // Child 1 is the hand the station shows when the knife is handed over; it has done its work
    // once the knife is held.
    if (auto* station = PizzaVeges_Cut::Instance()) Show(Child(station->Ind_Obj.Get(), 1), false);
    PauseTweens(world(), "KnifeHand");
    transform()->SetLocalScale({0.63f, 0.63f, 0});
    SetKnifeSprite(gameObject(), true);
    pos = transform()->Position();
}

void Knife_Drag::OnPointerDrag() {
    Vec3 pointer;
    if (!PointerWorld(world(), pointer)) return;
    if (!gripped_) {
        offset = transform()->Position() - pointer;
        gripped_ = true;
    }
    transform()->SetPosition(pointer + offset);
    if (ActionMoveEvent.HasListeners()) ActionMoveEvent.Invoke();
}

void Knife_Drag::OnPointerUp() {
    world().input().cursorVisible = true;
    // The listeners run first, while the knife still lies where it was released.
    if (ActionUpEvent.HasListeners()) ActionUpEvent.Invoke();
    transform()->SetLocalScale({0.5f, 0.5f, 0});
    SetKnifeSprite(gameObject(), false);
    engine::Tweens::Move(transform(), kRestPlace, 0.2f);
    gripped_ = false;
}

ENGINE_REGISTER_COMPONENT(Knife_Drag) {}

}  // namespace game
