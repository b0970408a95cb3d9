/*
 * Registers the sprite layer, exposing nothing but its enabled switch.
 */
#include "engine/render/SpriteLayer.h"

#include "engine/scene/Registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SpriteLayer) { t.Property("enabled", &Behaviour::Enabled, &Behaviour::SetEnabled); }

}  // namespace engine
