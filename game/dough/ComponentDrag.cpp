/*
 * Takes one item from touch to bowl: press stores the grab offset, drag moves the item and keeps
 * `isInBound` current, and release decides by that flag alone. A release inside locks the drag
 * with `isComplete`, glides the item to `boundPos` and ends in HandOver(), which picks the item's
 * next role. A release outside sends it back to the place its ComponentItem names, where the idle
 * animation starts again.
 */
#include "game/dough/ComponentDrag.h"

#include "engine/anim/Tween.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Registry.h"
#include "game/common/DragSupport.h"
#include "game/common/HintHand.h"
#include "game/dough/ComponentMixer.h"
#include "game/dough/OnBoundContol.h"

namespace game {

using engine::Tweens::Move;
using engine::Tweens::Rotate;
using engine::Tweens::Scale;

void ComponentDrag::Start() {
    component = gameObject()->GetComponent<ComponentItem>();
    UseSinglePointer(world());
    // Size and angle are taken before any touch; each later return aims at these values, not at
    // whatever a half-finished tween shows.
    startScale = transform()->LocalScale();
    startRotation = transform()->EulerAngles().z;
}

void ComponentDrag::SetLayer(const std::string& layer, int id) { SetSortingLayer(*gameObject(), layer, id); }

AnimationHelper* ComponentDrag::Idle() const {
    ComponentItem* item = component.Get();
    return item && item->haveStartAnimation ? item->startAnimation.Get() : nullptr;
}

void ComponentDrag::OnPointerDown() {
    if (isComplete) return;
    if (AnimationHelper* idle = Idle()) idle->StopAnimation(true);
    if (auto* marker = boundPos.Get()) marker->gameObject()->SetActive(true);
    offset = GrabOffset(*transform());
    world().input().cursorVisible = true;
    if (isMouseDownRotate) Rotate(transform(), {0, 0, roationZ}, 0.5f);
    SetLayer("Dragging", -1);
}

void ComponentDrag::OnPointerDrag() {
    if (isComplete) return;
    DragOver over = FollowPointer(*transform(), offset, boundObj.Get());
    // Any other result of FollowPointer() tells nothing about the bowl, so the last known answer
    // stands.
    if (over == DragOver::Inside || over == DragOver::Outside) isInBound = over == DragOver::Inside;
}

void ComponentDrag::OnPointerUp() {
    if (isComplete) return;
    if (auto* marker = boundPos.Get()) marker->gameObject()->SetActive(false);
    if (isInBound) {
        if (AnimationHelper* idle = Idle()) idle->StopAnimation(false);
        // The dropped item gives up its body and collider. A tool that goes on to mix gets a box
        // again in ComponentMixer::Start().
        if (auto* body = gameObject()->GetComponent<engine::Rigidbody2D>()) world().Destroy(body);
        if (auto* collider = gameObject()->GetComponent<engine::Collider2D>()) world().Destroy(collider);
        Scale(transform(), startScale, 0.3f);
        // Turning takes 0.5 s but the glide only 0.3 s, so with a `boundPos` HandOver() runs while
        // the item is still turning.
        Rotate(transform(), {0, 0, startRotation}, 0.5f);
        // Set before the glide ends: a touch during those 0.3 s must not pick the item up again,
        // and the pointer handlers return at once from here on.
        isComplete = true;
        HintHand::Done(world(), gameObject());
        engine::Transform* pour = boundPos.Get();
        // The tween lives with the object, which may outlive this script
        // (an item that became the mixer loses its drag): the callback asks first.
        if (pour)
            Move(transform(), pour->Position(), 0.3f).OnComplete([self = engine::Ref<ComponentDrag>(this)] {
                if (auto* drag = self.Get()) drag->HandOver();
            });
        else HandOver();
        return;
    }
    if (mouseUpStartPos) {
        ComponentItem* item = component.Get();
        // An item without a resting place stays where it was let go.
        if (engine::Transform* rest = item ? item->sceneP.Get() : nullptr) {
            Move(transform(), rest->Position(), 0.5f).OnComplete([self = engine::Ref<ComponentDrag>(this)] {
                auto* drag = self.Get();
                if (!drag) return;
                drag->SetLayer("Default", -1);
                if (AnimationHelper* idle = drag->Idle()) idle->PlayAnimation();
            });
        }
    }
    if (isMouseDownRotate) Rotate(transform(), {0, 0, startRotation}, 0.5f);
}

void ComponentDrag::HandOver() {
    ComponentItem* item = component.Get();
    // Without a ComponentItem the type is None, which takes the mixer's way below.
    ComponentType type = item ? item->componentType : ComponentType::None;
    SetLayer("Default", -1);
    if (type == ComponentType::Drag) {
        if (item) item->boundEvent.Invoke();
        if (auto* pour = gameObject()->GetComponent<OnBoundContol>()) pour->OnBound();
        return;
    }
    // The mixer is fetched before this script is destroyed, so nothing after Destroy() depends on
    // the script's own state. In the Drag case above the script stays, locked by `isComplete`.
    ComponentMixer* mixer = gameObject()->GetComponent<ComponentMixer>();
    world().Destroy(this);
    if (mixer) mixer->SetEnabled(true);
}

ENGINE_REGISTER_COMPONENT(ComponentDrag) {
    t.Field("mouseUpStartPos", &ComponentDrag::mouseUpStartPos);
    t.Field("isMouseDownRotate", &ComponentDrag::isMouseDownRotate);
    t.Field("roationZ", &ComponentDrag::roationZ);
    t.Field("boundObj", &ComponentDrag::boundObj);
    t.Field("boundPos", &ComponentDrag::boundPos);
}

}  // namespace game
