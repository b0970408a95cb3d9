#include "game/shell/PlaceholderStep.h"

#include "game/shell/GameController.h"
#include "engine/scene/Registry.h"

namespace game {

void PlaceholderStep::OnEnable() {
    if (auto* gc = GameController::Instance()) gc->PlayVoiceOver();
}

ENGINE_REGISTER_COMPONENT(PlaceholderStep) {}

}  // namespace game
