/*
 * Calls PlayVoiceOver on the current GameController at each enabling, and does nothing when there
 * is none.
 */
#include "game/shell/PlaceholderStep.h"

#include "engine/scene/Registry.h"
#include "game/shell/GameController.h"

namespace game {

void PlaceholderStep::OnEnable() {
    if (auto* gc = GameController::Instance()) gc->PlayVoiceOver();
}

ENGINE_REGISTER_COMPONENT(PlaceholderStep) {}

}  // namespace game
