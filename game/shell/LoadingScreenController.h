#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace game {

/// The scene loader's overlay: shown for 0.6 s whenever a load starts.
class LoadingScreenController : public engine::Cloneable<LoadingScreenController, engine::Behaviour> {
public:
    void StartAnimating(const std::string& sceneName);

private:
    engine::Sequence Animate();
};

}  // namespace game
