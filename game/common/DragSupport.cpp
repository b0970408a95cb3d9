#include "game/common/DragSupport.h"

#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

bool PointerWorld(engine::World& world, engine::Vec3& out) {
    engine::Camera* camera = engine::Camera::Main(world);
    if (!camera) return false;
    out = camera->ScreenToWorldPoint(world.input().PointerPosition());
    out.z = 0;
    return true;
}

bool IsOverTarget(const engine::GameObject& target, engine::Vec3 pivot) {
    std::optional<engine::Bounds> box = engine::FirstRendererBounds(target);
    return box && box->ContainsStrict2D(pivot);
}

void SetSortingLayer(engine::GameObject& object, const std::string& layer, int id) {
    bool first = true;
    for (engine::SpriteRenderer* r : object.GetComponentsInChildren<engine::SpriteRenderer>()) {
        r->sortingLayerName = layer;
        if (first && id >= 0) r->sortingOrder = id;
        first = false;
    }
}

void UseSinglePointer(engine::World& world) { world.input().multiTouchEnabled = false; }

engine::Vec3 GrabOffset(const engine::Transform& object) {
    engine::Vec3 pointer;
    if (!PointerWorld(object.world(), pointer)) return {};
    return object.Position() - pointer;
}

DragOver FollowPointer(engine::Transform& object, engine::Vec3 offset, const engine::GameObject* target) {
    engine::Vec3 pointer;
    if (!PointerWorld(object.world(), pointer)) return DragOver::NoPointer;
    engine::Vec3 at = pointer + offset;
    at.z = object.Position().z;
    object.SetPosition(at);
    if (!target) return DragOver::NoTarget;
    return IsOverTarget(*target, at) ? DragOver::Inside : DragOver::Outside;
}

}  // namespace game
