/*
 * Fades one shadow sprite in and out beneath a held object. Under and Away only record the target
 * and whether it is held; Update then moves strength_ towards 1 or 0, has Place fit the sprite to
 * the target's pictures, and writes the alpha. The target is kept after release so the shadow can
 * follow it while fading. Awake stores the picture's full alpha, which the fade scales.
 */
#include "game/common/HeldShadow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Registry.h"
#include "game/common/DragSupport.h"

namespace game {

// The shadow is a touch smaller than what casts it, so it peeks out on one side only.
constexpr float kShadowSize = 0.94f;

HeldShadow* HeldShadow::Of(engine::World& world) { return world.FindObjectOfType<HeldShadow>(false); }

void HeldShadow::Under(engine::World& world, engine::GameObject& object) {
    HeldShadow* s = Of(world);
    if (!s) return;
    if (s->target_.Get() != &object) s->strength_ = 0;  // another thing: it comes in afresh
    s->target_ = &object;
    s->held_ = true;
}

void HeldShadow::Away(engine::World& world, const engine::GameObject& object) {
    HeldShadow* s = Of(world);
    // An object that is no longer the target cannot release the shadow from the one that replaced
    // it.
    if (s && s->target_.Get() == &object) s->held_ = false;
}

void HeldShadow::Awake() {
    if (auto* sprite = gameObject()->GetComponent<engine::SpriteRenderer>()) {
        alpha_ = sprite->color.a;
        sprite->color.a = 0;
    }
}

void HeldShadow::Update() {
    auto* sprite = gameObject()->GetComponent<engine::SpriteRenderer>();
    if (!sprite) return;
    engine::GameObject* t = target_.Get();
    const bool shown = held_ && t && t->ActiveInHierarchy();
    // This frame's share of the fade: at 0.15 s, a frame of 0.03 s moves the strength by 0.2, so
    // five frames complete it. The 0.01 floor avoids dividing by a zero setting.
    const float step = static_cast<float>(world().time().deltaTime) / std::max(settleSeconds, 0.01f);
    strength_ = shown ? std::min(1.0f, strength_ + step) : std::max(0.0f, strength_ - step);
    if (!t || strength_ <= 0 || !Place()) {
        sprite->color.a = 0;
        // A held target that is merely inactive is kept, so its shadow can return when it does.
        if (!held_) target_.Reset();
        return;
    }
    sprite->color.a = alpha_ * strength_;
}

bool HeldShadow::Place() {
    engine::GameObject* t = target_.Get();
    auto* sprite = gameObject()->GetComponent<engine::SpriteRenderer>();
    if (!t || !sprite || !sprite->sprite) return false;
    // Under every picture of the held thing: the box of them all, and the
    // layer and order of the one drawn first.
    engine::Bounds box;
    const engine::SpriteRenderer* first = nullptr;
    if (!DrawnBox(*t, box, &first)) return false;
    const engine::Vec2 own = sprite->sprite->SizeInUnits();
    if (own.x <= 0 || own.y <= 0) return false;
    const engine::Vec3 size = box.Size();
    // The longer side sets the distance: at the default drop, a 3 by 1 box shifts the shadow 0.21
    // right and 0.33 down.
    const float height = std::max(size.x, size.y);
    const engine::Vec3 centre = box.center;
    transform()->SetPosition({centre.x + drop.x * height, centre.y + drop.y * height, t->transform()->Position().z});
    transform()->SetRotation(engine::Quat::Identity());
    // Wanted size over the sprite's own size: a box 2 units wide over a sprite 4 units wide gives
    // 2 * 0.94 / 4 = 0.47.
    transform()->SetLocalScale({size.x * kShadowSize / own.x, size.y * kShadowSize / own.y, 1});
    sprite->sortingLayerName = first->sortingLayerName;
    sprite->sortingOrder = first->sortingOrder - 1;
    return true;
}

ENGINE_REGISTER_COMPONENT(HeldShadow) {
    t.Field("settleSeconds", &HeldShadow::settleSeconds);
    t.Field("drop", &HeldShadow::drop);
}

}  // namespace game
