#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace game {

class LoadingScreenController;

/// Persistent scene loader with a short loading overlay. It records the name
/// and shows the overlay; the game's scripts load their scenes by name
/// themselves, and so does this loader once the overlay is up.
class LoadSceneManager : public engine::Cloneable<LoadSceneManager, engine::Behaviour> {
public:
    static LoadSceneManager* Instance() { return instance.Get(); }
    void LoadScene(const std::string& sceneName);

    std::string currentSceneName;
    engine::Ref<LoadingScreenController> loadingScreenController;

    void Awake() override;

    static inline engine::Ref<LoadSceneManager> instance;
};

}  // namespace game
