/*
 * Both accessors dereference gameObject_, so they work only once an object owns the component.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Transform* Component::transform() const { return gameObject_->transform(); }
World& Component::world() const { return gameObject_->world(); }

}  // namespace engine
