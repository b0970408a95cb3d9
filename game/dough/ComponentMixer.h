#pragma once

#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/DesignerEvent.h"
#include "engine/ui/Slider.h"

namespace game {

/// The mixing tool once it is in the bowl. While a finger is down anywhere
/// on the screen it stirs: the bar fills, the unmixed look fades into the
/// dough, which flips every half second. Past `totalTime` of holding, in
/// all, the mixing is done and the tool slides away.
class ComponentMixer : public engine::Cloneable<ComponentMixer, engine::Behaviour> {
public:
    engine::SpritePtr mixingSprite;
    engine::Ref<engine::Slider> slider;
    float totalTime = 5;
    engine::Ref<engine::GameObject> handSign;
    /// The clip of the tool's Animation whose speed goes to 1 while stirring.
    std::string animationName;
    float time = 0;
    bool isCompleted = false;
    bool isStartMixing = false;
    engine::Ref<engine::Transform> endPos;
    engine::Ref<engine::Animator> refAnimator;
    engine::Ref<engine::SpriteRenderer> refRenderer;
    engine::Ref<engine::SpriteRenderer> finalRenderer;
    engine::Ref<engine::Animation> anim;
    engine::DesignerEvent onComplete;
    engine::SequenceHandle flipSequence;
    engine::AudioClipPtr clip;
    engine::Ref<engine::ParticleSystem> particle;
    engine::Ref<engine::AudioSource> source;

    void Start() override;
    void Update() override;
    void OnPointerDown() override;

private:
    void Rest();
    void Stir();
    void Complete();
    void SetClipSpeed(float speed);
    void StopFlip();
    engine::Sequence Flip();
};

}  // namespace game
