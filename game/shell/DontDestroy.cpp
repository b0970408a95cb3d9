/*
 * Hands its object to the world in Awake, so scene loads keep it.
 */
#include "game/shell/DontDestroy.h"

#include "engine/core/World.h"
#include "engine/scene/Registry.h"

namespace game {

void DontDestroy::Awake() { world().DontDestroyOnLoad(gameObject()); }

ENGINE_REGISTER_COMPONENT(DontDestroy) {}

}  // namespace game
