#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

enum class PopupAnimationType { scale, moveRight };

/// Animates a popup (dimmed backdrop and panel) in each time its object is
/// enabled and out on OnHide, in real time so a paused game does not stop it.
class PopupAnimation : public engine::Cloneable<PopupAnimation, engine::Behaviour> {
public:
    static constexpr float ANIMATION_DURATION = 0.5f;

    engine::Ref<engine::Image> background;
    engine::Ref<engine::RectTransform> content;
    PopupAnimationType animationType = PopupAnimationType::scale;
    float backgroundEndAlpha = 0.6f;
    /// The backdrop's colour as it fades in (black dims what is behind; white
    /// shows the backdrop's own picture).
    engine::Color backgroundTint = engine::Color::Black();
    float endScale = 1;
    float initialPositionX = 0, initialPositionY = 0;
    engine::AudioClipPtr openSound, closeSound;

    void OnShow();
    void OnHide();
    void ContentScaleAnimation(bool isShow);
    void FadeBackground(bool isShow);
    void MoveAnimation(bool isShow);
    void PlaySfxSound(engine::GameObject* objectToHandle, const engine::AudioClipPtr& clip);

    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    engine::Sequence ScaleIn();
    engine::Sequence ScaleOut();
    engine::Sequence SlideIn();
    void ScaleContent(float s, float duration);
    bool started_ = false;
};

}  // namespace game
