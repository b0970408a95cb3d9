#pragma once

#include "engine/core/Behaviour.h"

namespace game {

class PizzaToppingScene;

/// Sits on the topping-choice panel: when the panel is shown, the grater
/// leaves and the topping buttons come up over the cheesed pizza.
class CallToppingScene : public engine::Cloneable<CallToppingScene, engine::Behaviour> {
public:
    engine::Ref<PizzaToppingScene> toppingScene;

    void Start() override;
};

}  // namespace game
