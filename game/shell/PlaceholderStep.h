#pragma once

#include "engine/core/Behaviour.h"

namespace game {

/// A step panel whose cooking step is still to come: when it shows, it asks
/// the sequencer for its voice-over, as the real steps do when they begin.
class PlaceholderStep : public engine::Cloneable<PlaceholderStep, engine::Behaviour> {
public:
    void OnEnable() override;
};

}  // namespace game
