/*
 * Asks the GameController, if there is one, for the voice-over whenever enabled.
 */
#include "PlaceholderStep.h"

#include "GameController.h"
#include "Registry.h"

namespace game {

void PlaceholderStep::OnEnable() {
    if (auto* gc = GameController::Instance()) gc->PlayVoiceOver();
}

ENGINE_REGISTER_COMPONENT(PlaceholderStep) {}

}  // namespace game
