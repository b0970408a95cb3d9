/*
 * Registers RectMask as a component through the macro, with an empty body.
 */
#include "RectMask.h"

#include "Registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RectMask) {}

}  // namespace engine
