/*
 * Lets the pointer carry an object: a press stores the gap between object and pointer, each drag
 * adds that gap to the new pointer point, and the release fires the drop event.
 */
#include "engine/physics/DragFollow.h"

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/scene/Registry.h"

namespace engine {

bool DragFollow::PointerWorld(Vec3& out) const {
    Camera* camera = Camera::Main(world());
    if (!camera) return false;
    out = camera->ScreenToWorldPoint(world().input().PointerPosition());
    return true;
}

void DragFollow::OnPointerDown() {
    Vec3 p;
    if (!PointerWorld(p)) return;
    Vec3 at = transform()->Position();
    // Grabbed at x 2.5, an object at x 3 keeps 0.5, so a pointer at 4 puts it at 4.5.
    grabOffset_ = {at.x - p.x, at.y - p.y, 0};
    onPick.Invoke();
}

void DragFollow::OnPointerDrag() {
    Vec3 p;
    if (!PointerWorld(p)) return;
    Vec3 at = transform()->Position();
    // The object keeps its own z, because ScreenToWorldPoint answers on the plane z = 0.
    transform()->SetPosition({p.x + grabOffset_.x, p.y + grabOffset_.y, at.z});
}

void DragFollow::OnPointerUp() { onDrop.Invoke(); }

ENGINE_REGISTER_COMPONENT(DragFollow) {
    t.Field("onPick", &DragFollow::onPick);
    t.Field("onDrop", &DragFollow::onDrop);
}

}  // namespace engine
