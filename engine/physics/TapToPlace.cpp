/*
 * Registers the component's switch and tuning fields under their content names; no tap or glide
 * logic runs here.
 */
#include "engine/physics/TapToPlace.h"

#include "engine/scene/Registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(TapToPlace) {
    t.Property("enabled", &Behaviour::Enabled, &Behaviour::SetEnabled);
    t.Field("strokes", &TapToPlace::strokes);
    t.Field("fingerOffset", &TapToPlace::fingerOffset);
    t.Field("glide", &TapToPlace::glide);
}

}  // namespace engine
