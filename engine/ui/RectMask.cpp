/*
 * Registers RectMask with no fields, as it has none.
 */
#include "engine/ui/RectMask.h"

#include "engine/scene/Registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RectMask) {}

}  // namespace engine
