/*
 * Pairs each movement of the bars with its sound, for scenes that pass in their own filter and
 * loading card. A missing filter, card or sound manager only leaves out its own part, and the rest
 * still runs.
 */
#include "game/shell/ScreenTransition.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Tween.h"
#include "game/shell/SoundManager.h"

namespace game {

void CameraEffect(engine::ScreenBarsFilter* filter, float from, float to, float duration) {
    if (!filter) return;
    filter->SetEnabled(true);
    // The tween runs on after this function returns, so its callbacks test a Ref instead of
    // keeping the bare pointer.
    engine::Ref<engine::ScreenBarsFilter> target = filter;
    engine::Tweens::Value(
        filter, [target] { return target ? target->Size : 0.0f; },
        [target](float v) {
            if (target) target->Size = v;
        },
        to, duration)
        .From(from);
}

// Takes a pointer to member, so callers can name a clip without having a sound manager at hand.
void PlayTransitionSfx(engine::AudioClipPtr SoundManager::*clip) {
    if (auto* sound = SoundManager::Instance()) sound->PlaySfx(sound->gameplayS2, sound->*clip, true);
}

void CloseScreen(engine::ScreenBarsFilter* filter) {
    PlayTransitionSfx(&SoundManager::screenClose);
    CameraEffect(filter, 0.8f, 0, 0.5f);
}

void OpenScreen(engine::ScreenBarsFilter* filter) {
    PlayTransitionSfx(&SoundManager::screenOpen);
    CameraEffect(filter, 0, 0.8f, 0.5f);
}

void ShowLoadingCard(engine::GameObject* card, engine::ScreenBarsFilter* filter) {
    if (card) card->SetActive(true);
    if (filter) filter->SetEnabled(false);
    PlayTransitionSfx(&SoundManager::logoAppear);
    // The card is active by now, so its animation starts on a visible object.
    if (card)
        if (auto* anim = card->GetComponent<engine::Animation>()) anim->Play();
}

}  // namespace game
