/*
 * Registers a collider with its world's physics while it is enabled, and takes the outline sprite
 * from a Renderer beside it, null without one.
 */
#include "Collider.h"

#include "GameObject.h"
#include "Physics2D.h"
#include "Renderer.h"
#include "World.h"

namespace engine {

void Collider::OnEnable() { world().physics().Register(this); }
void Collider::OnDisable() { world().physics().Unregister(this); }

std::shared_ptr<Sprite> Collider::RendererSprite() const {
    auto* r = gameObject()->GetComponent<Renderer>();
    return r ? r->OutlineSprite() : nullptr;
}

}  // namespace engine
