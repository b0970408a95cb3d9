#pragma once

#include <vector>

#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/core/Behaviour.h"
#include "engine/scene/Registry.h"

namespace game {

enum class TweenKind { Position, Scale, Rotation };

/// One designer-made tween entry of an AnimationHelper.
struct AnimationComponent {
    TweenKind type = TweenKind::Position;
    bool autoPlay = false;
    float delay = 0;
    engine::Vec3 value;
    float duration = 1;
    engine::Ease easeType = engine::Ease::Linear;
    int loop = 1;
    engine::LoopType loopType = engine::LoopType::Restart;
    static void Describe(engine::RecordType<AnimationComponent>& r);
};

/// Plays a designer-made list of tweens on its object (the idle wobble of an
/// ingredient, say): the auto-play ones at start, all of them on demand.
class AnimationHelper : public engine::Cloneable<AnimationHelper, engine::Behaviour> {
public:
    std::vector<AnimationComponent> animaitons;
    std::vector<engine::Tween> anim;
    engine::Vec3 startScale{1, 1, 1};
    engine::Vec3 startRotation;

    void PlayAnimation();
    void StopAnimation(bool defaultState);
    void Anim(const AnimationComponent& animation);
    void DefaultState();

    void Start() override;
};

}  // namespace game
