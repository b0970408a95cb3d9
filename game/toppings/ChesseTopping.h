#pragma once

#include "engine/core/Behaviour.h"

namespace game {

class PizzaToppingDrag;

/// The cheese grater: while it is held, cheese falls and the grater shakes
/// (the tweens with id "ChesseGrater").
class ChesseTopping : public engine::Cloneable<ChesseTopping, engine::Behaviour> {
public:
    static constexpr const char* kShakeId = "ChesseGrater";

    engine::Ref<PizzaToppingDrag> topping;

    void OnPointerDown() override;
    void OnPointerUp() override;
};

}  // namespace game
