#pragma once

#include "engine/core/Behaviour.h"
#include "engine/scene/DesignerEvent.h"

namespace engine {

/// Calls its event `delay` seconds after it starts (and after each Restart):
/// a designer's "a moment later, do this".
class DelayedEvent final : public Cloneable<DelayedEvent, Behaviour> {
public:
    float delay = 1;
    /// Count real seconds instead of game time.
    bool realTime = false;
    DesignerEvent onElapsed;

    void Restart();
    void Start() override;

private:
    Sequence Run();
    SequenceHandle running_;
};

}  // namespace engine
