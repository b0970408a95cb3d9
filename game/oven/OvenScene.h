#pragma once

#include "engine/core/Behaviour.h"

namespace game {

/// The oven panel's controller. The sequencer reaches it to clear the bite
/// marks of the eating step when the theme is finished.
class OvenScene : public engine::Cloneable<OvenScene, engine::Behaviour> {
public:
    static OvenScene* Instance() { return instance.Get(); }
    static inline engine::Ref<OvenScene> instance;

    /// Parent of the bite marks left by eating.
    engine::Ref<engine::GameObject> clearableParent;

    /// Destroys every child of clearableParent, from the last to the first.
    void ClearEating();

    void Awake() override;
};

}  // namespace game
