/*
 * Registers Button for scenes, with the fields shared through Selectable before its own.
 */
#include "engine/ui/Button.h"

#include "engine/scene/Registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Button) {
    Selectable::DescribeFields(t);
    t.Field("onClick", &Button::onClick);
}

}  // namespace engine
