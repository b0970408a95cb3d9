#pragma once
// Building screen-space controls in tests, for the UI fixtures of both the
// engine tests and the drawing tests.

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {

/// A control named `name` under `parent`, with the given anchors, size and
/// anchored position.
inline GameObject* MakeControl(World& world, GameObject* parent, const char* name, Vec2 position, Vec2 size,
                               Vec2 anchorMin, Vec2 anchorMax) {
    GameObject* go = world.CreateObject(name, parent->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(position);
    return go;
}

}  // namespace engine::testing
