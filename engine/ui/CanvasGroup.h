#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

/// Settings for a whole branch of a screen-space tree: its opacity, whether
/// its controls react, and whether it takes the pointer at all. Nested groups
/// multiply their alphas and combine their switches.
class CanvasGroup final : public Cloneable<CanvasGroup, Behaviour> {
public:
    float alpha = 1;
    bool interactable = true;
    /// Off: the pointer passes through this branch to what lies below.
    bool blocksRaycasts = true;

    /// Product of the alphas of the enabled groups on `go` and above it.
    static float AlphaAt(const GameObject& go);
    /// False when an enabled group on `go` or above it is not interactable.
    static bool AllowsInteraction(const GameObject& go);
};

}  // namespace engine
