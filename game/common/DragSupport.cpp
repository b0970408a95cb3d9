/*
 * Turns the pointer into a world point and builds dragging on it: GrabOffset takes the gap between
 * object and pointer at a press, and FollowPointer adds that gap back on later frames and tests
 * the new pivot against the target. The other helpers work on an object's sprite renderers, either
 * moving them to a layer or measuring what they show. The offset is not stored here, so the caller
 * must hold it between the two calls.
 */
#include "game/common/DragSupport.h"

#include <algorithm>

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
        // `first` drops after one renderer whatever the id, so the later ones keep their own
        // orders.
        if (first && id >= 0) r->sortingOrder = id;
        first = false;
    }
}

bool DrawnBox(const engine::GameObject& object, engine::Bounds& box, const engine::SpriteRenderer** first) {
    bool any = false;
    engine::Vec3 mn, mx;
    const engine::SpriteRenderer* under = nullptr;
    for (engine::SpriteRenderer* r : object.GetComponentsInChildren<engine::SpriteRenderer>()) {
        if (!r->Enabled() || !r->sprite || r->color.a <= 0) continue;
        const engine::Bounds b = r->WorldBounds();
        // The first visible box seeds the corners; starting from zero vectors would stretch the
        // result to the world origin. Boxes spanning x 1 to 2 and 4 to 6 merge to 1 to 6.
        mn = any ? engine::Vec3{std::min(mn.x, b.Min().x), std::min(mn.y, b.Min().y), 0} : b.Min();
        mx = any ? engine::Vec3{std::max(mx.x, b.Max().x), std::max(mx.y, b.Max().y), 0} : b.Max();
        any = true;
        // Strict comparisons keep the earlier renderer when layer and order both tie.
        if (!under || r->SortingLayerRank() < under->SortingLayerRank() ||
            (r->SortingLayerRank() == under->SortingLayerRank() && r->sortingOrder < under->sortingOrder))
            under = r;
    }
    if (!any) return false;
    box = engine::Bounds::FromMinMax(mn, mx);
    if (first) *first = under;
    return true;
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
    // The offset from GrabOffset also carries the object's z, so depth is put back from the object
    // instead of taken from the sum.
    at.z = object.Position().z;
    object.SetPosition(at);
    if (!target) return DragOver::NoTarget;
    return IsOverTarget(*target, at) ? DragOver::Inside : DragOver::Outside;
}

}  // namespace game
