#pragma once

#include "engine/anim/Ease.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/scene/DesignerEvent.h"
#include "game/shell/AnimationHelper.h"

namespace game {

/// What an ingredient does once it reaches its target: Drag pours it, Mixing
/// (and None, which goes the same way) turns it into the mixing tool.
enum class ComponentType { None = 0, Drag = 1, Mixing = 2 };

/// One ingredient or tool of a dough or sauce panel. Its object stays
/// inactive until the panel's queue shows it; then it slides in from off
/// screen, starts its idle animation and says its name.
class ComponentItem : public engine::Cloneable<ComponentItem, engine::Behaviour> {
public:
    bool startFromOutOfScene = true;
    engine::Ref<engine::Transform> startP;
    /// Where it rests; a released ingredient glides back here too.
    engine::Ref<engine::Transform> sceneP;
    float movementDuration = 1;
    engine::Ease easeType = engine::Ease::OutQuad;
    bool haveStartAnimation = true;
    engine::Ref<AnimationHelper> startAnimation;
    ComponentType componentType = ComponentType::Drag;
    engine::DesignerEvent boundEvent;
    /// The voice clip that names it.
    engine::AudioClipPtr clip;

    void Start() override;

private:
    engine::Sequence SetUp();
    void PlayIdle();
    /// Names the drop into its bowl or pan as the action due.
    void AskForDrop();
};

}  // namespace game

template <>
struct engine::EnumNames<game::ComponentType> {
    static constexpr std::array names{"None", "Drag", "Mixing"};
};
