/*
 * Plays a popup's entrance and exit in one of two styles. Enabling the object records its resting
 * place once and then calls OnShow, which either slides the whole object or fades the backdrop
 * while the content pops up. OnHide runs the reverse and ends by switching the object off, so the
 * next enabling plays the entrance again. A caller that wants the exit animation must therefore
 * call OnHide rather than disable the object.
 */
#include "game/shell/PopupAnimation.h"

#include "engine/anim/Tween.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/scene/Registry.h"
#include "game/shell/SoundManager.h"

// The names stand in the order of the enumerators, so a new type needs its name at the same place.
template <>
struct engine::EnumNames<game::PopupAnimationType> {
    static constexpr std::array names{"scale", "moveRight"};
};

namespace game {

using engine::Tweens::Scale;

void PopupAnimation::Awake() {
    // PlaySfxSound looks for this source on the object and plays nothing without it.
    auto* source = gameObject()->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
}

// OnEnable calls this ahead of the engine's own call. The flag keeps the second call from
// recording a position the slide has already changed.
void PopupAnimation::Start() {
    if (started_) return;
    started_ = true;
    engine::Vec3 p = transform()->LocalPosition();
    initialPositionX = p.x;
    initialPositionY = p.y;
}

void PopupAnimation::OnEnable() {
    // The slide needs its resting place before the first show moves it.
    Start();
    OnShow();
}

// A source that is still playing is left alone, so a popup closed during its opening sound gets no
// closing sound. With the volume off, whatever is playing is stopped instead.
void PopupAnimation::PlaySfxSound(engine::GameObject* objectToHandle, const engine::AudioClipPtr& clip) {
    if (!objectToHandle) return;
    auto* source = objectToHandle->GetComponent<engine::AudioSource>();
    if (SoundManager::isStopTheVolume) {
        if (source) source->Stop();
        return;
    }
    if (source && !source->IsPlaying()) {
        source->SetClip(clip);
        source->Play();
    }
}

void PopupAnimation::FadeBackground(bool isShow) {
    engine::Image* image = background.Get();
    if (!image) return;
    engine::Ref<engine::Image> ref = image;
    // The fade starts from the colour the image has now, so a hide in the middle of a show
    // continues from the alpha reached. By default the alpha goes to 0.6 on show and 0 on hide.
    engine::Tweens::Tint(
        image, [ref] { return ref ? ref->color : engine::Color{}; },
        [ref](engine::Color c) {
            if (ref) ref->color = c;
        },
        engine::Color{backgroundTint.r, backgroundTint.g, backgroundTint.b, isShow ? backgroundEndAlpha : 0.0f},
        ANIMATION_DURATION)
        .SetUpdate(true);
}

void PopupAnimation::OnShow() {
    PlaySfxSound(gameObject(), openSound);
    if (animationType == PopupAnimationType::moveRight) {
        MoveAnimation(true);
    } else {
        // The content may still be at full size from before, and ScaleIn has to grow it from
        // nothing.
        if (auto* c = content.Get()) c->transform()->SetLocalScale({0, 0, 0});
        FadeBackground(true);
        StartSequence(ScaleIn());
    }
}

void PopupAnimation::OnHide() {
    PlaySfxSound(gameObject(), closeSound);
    if (animationType == PopupAnimationType::moveRight) {
        MoveAnimation(false);
    } else {
        FadeBackground(false);
        StartSequence(ScaleOut());
    }
}

// Animates the content alone, without sound or backdrop; passing false still switches the whole
// object off at the end, as ScaleOut does.
void PopupAnimation::ContentScaleAnimation(bool isShow) { StartSequence(isShow ? ScaleIn() : ScaleOut()); }

void PopupAnimation::ScaleContent(float s, float duration) {
    if (auto* c = content.Get()) Scale(c->transform(), engine::Vec3{s, s, 0}, duration).SetUpdate(true);
}

// Grows past the end size and settles back. With endScale 1 the content reaches 1 at 0.2 s, 1.2 at
// 0.3 s and 1 again at 0.5 s.
engine::Sequence PopupAnimation::ScaleIn() {
    ScaleContent(endScale, 0.2f);
    co_await engine::WaitReal(0.2);
    ScaleContent(endScale + 0.2f, 0.1f);
    co_await engine::WaitReal(0.1);
    ScaleContent(endScale, 0.2f);
}

// With endScale 1 the content swells to 1.2 at 0.2 s, returns to 1 at 0.3 s and shrinks to 0 at
// 0.5 s.
engine::Sequence PopupAnimation::ScaleOut() {
    ScaleContent(endScale + 0.2f, 0.2f);
    co_await engine::WaitReal(0.2);
    ScaleContent(endScale, 0.1f);
    co_await engine::WaitReal(0.1);
    ScaleContent(0, 0.2f);
    co_await engine::WaitReal(0.2);
    // Sets the exact end value, whether or not the last tween has made its final update when the
    // wait ends.
    if (auto* c = content.Get()) c->transform()->SetLocalScale({0, 0, 0});
    gameObject()->SetActive(false);
}

engine::Sequence PopupAnimation::SlideIn() {
    co_await engine::Wait(0.1);
    engine::Tweens::MoveLocal(transform(), {0, 0, 0}, ANIMATION_DURATION).SetUpdate(true);
}

// Showing moves the object to its parent's origin; hiding moves it back to where Start found it. A
// popup placed at x 1200 slides to 0 and later returns to 1200.
void PopupAnimation::MoveAnimation(bool isShow) {
    if (isShow) {
        StartSequence(SlideIn());
        return;
    }
    engine::Ref<engine::GameObject> self = gameObject();
    engine::Tweens::MoveLocal(transform(), {initialPositionX, initialPositionY, 0}, ANIMATION_DURATION)
        .SetUpdate(true)
        .OnComplete([self] {
            if (self) self->SetActive(false);
        });
}

ENGINE_REGISTER_COMPONENT(PopupAnimation) {
    t.Field("background", &PopupAnimation::background);
    t.Field("content", &PopupAnimation::content);
    t.Field("animationType", &PopupAnimation::animationType);
    t.Field("backgroundEndAlpha", &PopupAnimation::backgroundEndAlpha);
    t.Field("backgroundTint", &PopupAnimation::backgroundTint);
    t.Field("endScale", &PopupAnimation::endScale);
    t.Field("openSound", &PopupAnimation::openSound);
    t.Field("closeSound", &PopupAnimation::closeSound);
    t.Operation("OnShow", &PopupAnimation::OnShow);
    t.Operation("OnHide", &PopupAnimation::OnHide);
    t.Operation("ContentScaleAnimation", &PopupAnimation::ContentScaleAnimation);
    t.Operation("FadeBackground", &PopupAnimation::FadeBackground);
    t.Operation("MoveAnimation", &PopupAnimation::MoveAnimation);
}

}  // namespace game
