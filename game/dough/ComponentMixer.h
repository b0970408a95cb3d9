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
/// all, the mixing is done and the tool slides away. A child who cannot hold
/// taps instead: every short press stirs on for `tapStir` seconds more after
/// it lets go (two taps' worth at most; a hold gets no such tail, so holds
/// keep their time).
class ComponentMixer : public engine::Cloneable<ComponentMixer, engine::Behaviour> {
public:
    engine::SpritePtr mixingSprite;
    engine::Ref<engine::Slider> slider;
    float totalTime = 5;
    /// Stirring a tap buys after its release; a press up to `kTapLength` long counts.
    float tapStir = 0.45f;
    static constexpr float kTapLength = 0.3f;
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
    float pressed_ = 0;  // seconds the current press has lasted
    float tapLeft_ = 0;  // stirring still owed to the last tap
    void Rest();
    void Stir();
    void Complete();
    void SetClipSpeed(float speed);
    void StopFlip();
    engine::Sequence Flip();
};

}  // namespace game
