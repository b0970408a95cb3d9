/*
 * Forwards to the owning game object, so gameObject_ must be set first.
 */
#include "Component.h"

#include "GameObject.h"
#include "World.h"

namespace engine {

Transform* Component::transform() const { return gameObject_->transform(); }
World& Component::world() const { return gameObject_->world(); }

}  // namespace engine
