/*
 * Switches the overlay on and runs a timed sequence that switches it off again; the scene name
 * passed in is not used, and isShowAd is cleared halfway, after the first 0.3 s.
 */
#include "game/shell/LoadingScreenController.h"

#include "engine/scene/Registry.h"
#include "game/shell/LoadSceneUtility.h"

namespace game {

void LoadingScreenController::StartAnimating(const std::string&) {
    gameObject()->SetActive(true);
    StartSequence(Animate());
}

engine::Sequence LoadingScreenController::Animate() {
    co_await engine::Wait(0.3);
    if (LoadSceneUtility::isShowAd) LoadSceneUtility::isShowAd = false;
    co_await engine::Wait(0.3);
    gameObject()->SetActive(false);
}

ENGINE_REGISTER_COMPONENT(LoadingScreenController) {
    t.Operation("StartAnimating", &LoadingScreenController::StartAnimating);
}

}  // namespace game
