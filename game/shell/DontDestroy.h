#pragma once

#include "engine/core/Behaviour.h"

namespace game {

/// Keeps its object across scene loads. It does not look for copies.
class DontDestroy : public engine::Cloneable<DontDestroy, engine::Behaviour> {
public:
    void Awake() override;
};

}  // namespace game
