/*
 * Keeps its object alive across scene loads, from Awake on.
 */
#include "DontDestroy.h"

#include "Registry.h"
#include "World.h"

namespace game {

void DontDestroy::Awake() { world().DontDestroyOnLoad(gameObject()); }

ENGINE_REGISTER_COMPONENT(DontDestroy) {}

}  // namespace game
