#pragma once

#include "engine/core/Behaviour.h"

namespace game {

/// Walks a decoration back and forth for ever: 6 s each way, turning round
/// in 0.5 s at each end.
class CandyHorse : public engine::Cloneable<CandyHorse, engine::Behaviour> {
public:
    void Start() override;

private:
    void Leg(int step);
};

}  // namespace game
