/*
 * Keeps a collider registered with the world's physics from enable to disable, and finds the
 * renderer's sprite that box colliders size themselves from.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Renderer.h"

namespace engine {

void Collider::OnEnable() { world().physics().Register(this); }
void Collider::OnDisable() { world().physics().Unregister(this); }

std::shared_ptr<Sprite> Collider::RendererSprite() const {
    auto* r = gameObject()->GetComponent<Renderer>();
    return r ? r->OutlineSprite() : nullptr;
}

}  // namespace engine
