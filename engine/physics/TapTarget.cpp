/*
 * Turns a press and a release into one tap. The press only records whether the target was
 * interactable; the release checks that again, along with the pointer's position, before firing
 * the event.
 */
#include "engine/physics/TapTarget.h"

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Registry.h"

namespace engine {

bool TapTarget::IsTapTargetAt(World& world, Vec2 point) {
    // Only the front-most collider counts, so one without a TapTarget hides a target behind it.
    Collider* hit = world.physics().PressTargetAt(point);
    if (!hit) return false;
    auto* target = hit->gameObject()->GetComponent<TapTarget>();
    return target && target->IsActiveAndEnabled() && target->interactable;
}

bool TapTarget::PointerOverMe() const {
    Camera* camera = Camera::Main(world());
    if (!camera) return false;
    Vec3 p = camera->ScreenToWorldPoint(world().input().PointerPosition());
    // Tests this object's own colliders regardless of what lies in front of them.
    for (auto* c : gameObject()->GetComponents<Collider>())
        if (c->IsActiveAndEnabled() && c->HitsPointer(p.xy())) return true;
    return false;
}

void TapTarget::OnPointerDown() { pressed_ = interactable; }

void TapTarget::OnPointerUp() {
    bool tapped = pressed_ && interactable && PointerOverMe();
    pressed_ = false;
    if (!tapped) return;
    // Switched off before the event, so a handler that makes the target interactable again has the
    // last word.
    if (once) interactable = false;
    onTap.Invoke();
}

ENGINE_REGISTER_COMPONENT(TapTarget) {
    t.Field("interactable", &TapTarget::interactable);
    t.Field("once", &TapTarget::once);
    t.Field("onTap", &TapTarget::onTap);
    t.Operation("SetInteractable", &TapTarget::SetInteractable);
}

}  // namespace engine
