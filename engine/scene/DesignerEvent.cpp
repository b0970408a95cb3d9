/*
 * Rewrites the object references that bindings store, in place, leaving their callables and the
 * run-time listeners alone.
 */
#include "engine/scene/DesignerEvent.h"

#include "engine/core/GameObject.h"
#include "engine/scene/RefRemap.h"

namespace engine {

void DesignerEvent::Remap(const RefRemap& remap) {
    for (auto& b : bindings_) {
        b.target = remap(b.target);
        remap.Apply(b.argument.object);
    }
}

}  // namespace engine
