#include "game/shell/LoadSceneManager.h"

#include "engine/core/PersistentSingleton.h"
#include "engine/core/World.h"
#include "engine/scene/Registry.h"
#include "game/shell/LoadingScreenController.h"

namespace game {

void LoadSceneManager::Awake() { engine::KeepFirstInstance(instance, *this); }

void LoadSceneManager::LoadScene(const std::string& sceneName) {
    world().log().Write("Loading scene " + sceneName);
    currentSceneName = sceneName;
    if (auto* overlay = loadingScreenController.Get()) overlay->StartAnimating(sceneName);
    // Recording the name alone would leave the caller on the old screen; the
    // loader's purpose is to change scenes, so it does.
    world().LoadScene(sceneName);
}

ENGINE_REGISTER_COMPONENT(LoadSceneManager) {
    t.Field("loadingScreenController", &LoadSceneManager::loadingScreenController);
    t.Operation("LoadScene", &LoadSceneManager::LoadScene);
}

}  // namespace game
