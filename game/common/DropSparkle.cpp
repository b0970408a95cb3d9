/*
 * Moves the scene's sparkle object to the drop point, keeping its own depth, and emits a burst
 * there; without a particle system nothing moves.
 */
#include "game/common/DropSparkle.h"

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Registry.h"

namespace game {

void DropSparkle::At(engine::World& world, engine::Vec3 where) {
    DropSparkle* s = world.FindObjectOfType<DropSparkle>(false);
    auto* stars = s ? s->gameObject()->GetComponent<engine::ParticleSystem>() : nullptr;
    if (!stars) return;
    where.z = s->transform()->Position().z;
    // Moved before Emit, so the burst starts at the new place.
    s->transform()->SetPosition(where);
    stars->Emit(s->count);
}

ENGINE_REGISTER_COMPONENT(DropSparkle) { t.Field("count", &DropSparkle::count); }

}  // namespace game
