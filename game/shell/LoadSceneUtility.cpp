/*
 * Maps theme ids to scene names and passes load requests on to the current LoadSceneManager, which
 * also holds the name that CurrentSceneName reads back.
 */
#include "game/shell/LoadSceneUtility.h"

#include "engine/core/World.h"
#include "game/shell/LoadSceneManager.h"

namespace game {

const std::string& LoadSceneUtility::ThemeScene(int id) {
    // The function returns a reference, so the empty result must be an object that outlives the
    // call.
    static const std::string none;
    switch (id) {
        case 0: return Halloween;
        case 1: return Candy;
        case 2: return UniCorn;
        case 3: return Italian;
        default: return none;
    }
}

// These need a LoadSceneManager in some scene; without one they do nothing
// rather than crash.
void LoadSceneUtility::LoadScene(const std::string& sceneName) {
    if (auto* m = LoadSceneManager::Instance()) m->LoadScene(sceneName);
}

void LoadSceneUtility::ReloadCurrentScene() {
    if (!engine::World::HasCurrent()) return;
    LoadScene(engine::World::Current().ActiveSceneName());
}

// Gives the name last passed to the manager's LoadScene, whereas ReloadCurrentScene asks the world
// for its active scene.
std::string LoadSceneUtility::CurrentSceneName() {
    auto* m = LoadSceneManager::Instance();
    return m ? m->currentSceneName : std::string{};
}

}  // namespace game
