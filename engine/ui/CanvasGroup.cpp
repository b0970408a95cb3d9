/*
 * Combines the groups on an object and its ancestors by walking up to the root on each call.
 * Nothing is cached, so a changed or disabled group counts from the next call.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/ExactComponent.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Registry.h"

namespace engine {

// Each alpha is clamped before multiplying: 0.5 below 0.5 gives 0.25, and a 2 above cannot
// brighten a faded child. With no group the result is 1.
float CanvasGroup::AlphaAt(const GameObject& go) {
    float a = 1;
    for (const GameObject* g = &go; g; g = g->Parent())
        for (auto& c : g->Components())
            if (IsExactly<CanvasGroup>(*c))
                if (auto* group = static_cast<const CanvasGroup*>(c.get()); group->IsActiveAndEnabled())
                    a *= std::clamp(group->alpha, 0.0f, 1.0f);
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject& go) {
    for (const GameObject* g = &go; g; g = g->Parent())
        for (auto& c : g->Components())
            if (IsExactly<CanvasGroup>(*c))
                if (auto* group = static_cast<const CanvasGroup*>(c.get());
                    group->IsActiveAndEnabled() && !group->interactable)
                    return false;
    return true;
}

ENGINE_REGISTER_COMPONENT(CanvasGroup) {
    t.Field("alpha", &CanvasGroup::alpha);
    t.Field("interactable", &CanvasGroup::interactable);
    t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

}  // namespace engine
