/*
 * Orders a panel's items once in Start(), then walks through them with `itemIndex`, switching on
 * one item per SetNextItem() call. Start() shows the first item itself, after the shuffle, so the
 * order is fixed before anything appears.
 */
#include "game/dough/ComponentController.h"

#include "engine/core/World.h"
#include "engine/scene/Registry.h"

namespace game {

void ComponentController::Start() {
    if (components.empty()) {
        world().log().Write("The ingredient queue has no items.");
        return;
    }
    // A sauce panel with one item works too: it is taken out as the first, not found again as the
    // last, and put back once.
    if (isSauceScene)
        ShuffleWithSpecificElements(components, components.front(), components.back(), world().random(), world().log());
    else ShuffleWithSpecificElementAtEnd(components, components.back(), world().random(), world().log());
    SetNextItem();
}

void ComponentController::SetNextItem() {
    if (itemIndex < 0 || itemIndex >= static_cast<int>(components.size())) {
        if (!ended_) {
            // Set before the event, so a listener that calls SetNextItem() again cannot invoke it
            // twice.
            ended_ = true;
            onQueueEnd.Invoke();
        }
        return;
    }
    int i = itemIndex++;
    current = components[i];
    if (ComponentItem* item = current.Get()) item->gameObject()->SetActive(true);
}

ENGINE_REGISTER_COMPONENT(ComponentController) {
    t.Field("components", &ComponentController::components);
    t.Field("isSauceScene", &ComponentController::isSauceScene);
    t.Field("onQueueEnd", &ComponentController::onQueueEnd);
    t.Operation("SetNextItem", &ComponentController::SetNextItem);
}

}  // namespace game
