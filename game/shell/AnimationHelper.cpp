/*
 * Turns each designer entry into one engine tween on the object's own transform. Start records the
 * scale and rotation, then runs the auto-play entries; PlayAnimation runs the whole list. Anim
 * collects the tween handles in anim, and StopAnimation kills them through it.
 */
#include "game/shell/AnimationHelper.h"

// The names stand in the order of the TweenKind enumerators; a new kind needs its name at the same
// place.
template <>
struct engine::EnumNames<game::TweenKind> {
    static constexpr std::array names{"Position", "Scale", "Rotation"};
};

namespace game {

void AnimationComponent::Describe(engine::RecordType<AnimationComponent>& r) {
    r.Field("type", &AnimationComponent::type);
    r.Field("autoPlay", &AnimationComponent::autoPlay);
    r.Field("delay", &AnimationComponent::delay);
    r.Field("value", &AnimationComponent::value);
    r.Field("duration", &AnimationComponent::duration);
    r.Field("easeType", &AnimationComponent::easeType);
    r.Field("loop", &AnimationComponent::loop);
    r.Field("loopType", &AnimationComponent::loopType);
}

void AnimationHelper::Start() {
    // Recorded before the auto-play tweens below start to change them.
    startScale = transform()->LocalScale();
    startRotation = transform()->EulerAngles();
    for (const auto& entry : animaitons)
        if (entry.autoPlay) Anim(entry);
}

void AnimationHelper::PlayAnimation() {
    for (const auto& entry : animaitons) Anim(entry);
}

void AnimationHelper::Anim(const AnimationComponent& a) {
    engine::Tween t;
    switch (a.type) {
        case TweenKind::Position: t = engine::Tweens::Move(transform(), a.value, a.duration); break;
        case TweenKind::Scale: t = engine::Tweens::Scale(transform(), a.value, a.duration); break;
        case TweenKind::Rotation: t = engine::Tweens::Rotate(transform(), a.value, a.duration); break;
        default: return;
    }
    t.SetEase(a.easeType).SetDelay(a.delay).SetLoops(a.loop, a.loopType);
    anim.push_back(t);
}

void AnimationHelper::StopAnimation(bool defaultState) {
    // Killed before the reset, or running tweens would go on writing over the restored values.
    for (auto& t : anim) t.Kill(false);
    if (defaultState) DefaultState();
    anim.clear();
}

// Position is not recorded, so a Position tween leaves the object where it stopped.
void AnimationHelper::DefaultState() {
    engine::Tweens::Scale(transform(), startScale, 0);
    engine::Tweens::Rotate(transform(), startRotation, 0);
}

ENGINE_REGISTER_COMPONENT(AnimationHelper) {
    t.Field("animaitons", &AnimationHelper::animaitons);
    t.Operation("PlayAnimation", &AnimationHelper::PlayAnimation);
    t.Operation("StopAnimation", &AnimationHelper::StopAnimation);
    t.Operation("DefaultState", &AnimationHelper::DefaultState);
}

}  // namespace game
