/*
 * Drives two separate tweens on one object, `size_` for the lift and `glide_` for the way home,
 * with a shadow and short sounds beside them. Lift() records the resting size and Settle() goes
 * back to it, so the two share `lifted_` and `restScale_`. Missed() leaves the size alone: a grown
 * object still needs Settle().
 */
#include "game/common/TouchAnswer.h"

#include "engine/core/World.h"
#include "engine/scene/Registry.h"
#include "game/common/DragSupport.h"
#include "game/common/DropSparkle.h"
#include "game/common/HeldShadow.h"
#include "game/common/StepKit.h"

namespace game {

TouchAnswer& TouchAnswer::Of(engine::GameObject& object) {
    if (auto* a = object.GetComponent<TouchAnswer>()) return *a;
    return *object.AddComponent<TouchAnswer>();
}

void TouchAnswer::Play(engine::AudioClipPtr SoundBoard::*clip) {
    if (!source_) {
        auto* s = gameObject()->AddComponent<engine::AudioSource>();
        s->playOnAwake = false;
        source_ = s;
    }
    PlaySfx(source_.Get(), clip, true);
}

void TouchAnswer::Lift(bool grow) {
    glide_.Kill();
    HeldShadow::Under(world(), *gameObject());
    if (!grow) return;
    // Taken again while it still settles: it grows from the size it rests at.
    if (!size_.IsPlaying() && !lifted_) restScale_ = transform()->LocalScale();
    // From a rest of 1.0 it grows to 1.08. Taken again at 1.04 while settling, it still aims at
    // 1.08, so quick grabs never add up.
    size_.Kill();
    lifted_ = true;
    size_ = engine::Tweens::Scale(transform(), restScale_ * kLift, 0.12f).SetEase(engine::Ease::OutQuad);
}

void TouchAnswer::Settle() {
    HeldShadow::Away(world(), *gameObject());
    if (!lifted_) return;
    lifted_ = false;
    size_.Kill();
    size_ = engine::Tweens::Scale(transform(), restScale_, 0.2f);
}

void TouchAnswer::Counted(engine::Vec3 at) {
    HeldShadow::Away(world(), *gameObject());
    // Killed only while lifted: a settle already under way may finish its return to the resting
    // size.
    if (lifted_) size_.Kill();
    lifted_ = false;
    Play(&SoundBoard::sparkle);
    DropSparkle::At(world(), at);
}

void TouchAnswer::Counted() {
    engine::Bounds box;
    Counted(DrawnBox(*gameObject(), box) ? box.center : transform()->Position());
}

void TouchAnswer::Missed(engine::Vec3 home, std::function<void()> arrived) {
    Play(&SoundBoard::boing);
    glide_ = engine::Tweens::Move(transform(), home, kGlideSeconds);
    if (arrived) glide_.OnComplete(std::move(arrived));
}

ENGINE_REGISTER_COMPONENT(TouchAnswer) {}

}  // namespace game
