#pragma once

#include <vector>

#include "engine/anim/Ease.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/DesignerEvent.h"

namespace game {

class ComponentController;

/// The pour of an ingredient that has reached the bowl: the cap comes off,
/// the container tilts, the stream grows, what is poured grows in the bowl
/// while the container empties, then the container turns upright, leaves
/// the screen and the queue shows the next ingredient.
class OnBoundContol : public engine::Cloneable<OnBoundContol, engine::Behaviour> {
public:
    engine::Ref<ComponentController> controller;
    /// World Z angle of the tilt.
    float rotationValueZ = 100;
    float duration = 0.5f;
    engine::Ease easeType = engine::Ease::OutQuad;
    /// Only its world x: where the container leaves the screen.
    engine::Ref<engine::Transform> sceneOutPos;
    float scaleTime = 1;
    /// Grow in the bowl to scale 1.
    std::vector<engine::Ref<engine::SpriteRenderer>> scaleUp;
    /// Empty out of the container to Y scale 0.
    std::vector<engine::Ref<engine::SpriteRenderer>> scaleDown;
    engine::Ref<engine::GameObject> capObj;
    engine::Ref<engine::Transform> flowingLayer;
    engine::Ref<engine::ParticleSystem> particls;
    bool haveCompleteFunction = false;
    engine::DesignerEvent onComplete;
    engine::Ref<engine::ParticleSystem> onCompleteParticle;
    /// The completion effect that played last, whichever item played it: one at a time.
    static inline engine::Ref<engine::ParticleSystem> lastParticle;
    engine::AudioClipPtr clip;
    engine::Ref<engine::AudioSource> source;

    void OnBound();

    void Start() override;

private:
    engine::Sequence Pour();
    void Complete();
};

}  // namespace game
