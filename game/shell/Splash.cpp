/*
 * Plays the splash as one timed sequence: the bar fills by tween while the sequence waits, then
 * the screen closes, the next scene is loaded and an app-open advertisement is asked for if its
 * manager exists.
 */
#include "game/shell/Splash.h"

#include "engine/anim/Tween.h"
#include "engine/core/World.h"
#include "engine/scene/Registry.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/shell/LoadSceneUtility.h"
#include "game/shell/ScreenTransition.h"
#include "game/shell/SoundManager.h"

namespace game {

void Splash::CameraEffect(float from, float to, float duration) {
    game::CameraEffect(cameraFilter.Get(), from, to, duration);
}

void Splash::Start() { StartSequence(Run()); }

engine::Sequence Splash::Run() {
    if (engine::Slider* bar = slider.Get()) {
        // The callbacks hold a checked reference, so a slider destroyed before the 4 s are over
        // reads as 0 and is not written.
        engine::Ref<engine::Slider> ref = bar;
        engine::Tweens::Value(
            bar, [ref] { return ref ? ref->Value() : 0.0f; },
            [ref](float v) {
                if (ref) ref->SetValue(v);
            },
            1, 4);
    }
    co_await engine::Wait(4);
    CloseScreen(cameraFilter.Get());
    co_await engine::Wait(0.5);
    world().LoadScene(LoadSceneUtility::Selection);
    if (auto* appOpen = VantorelStudio::AppOpenAdManager::Instance()) appOpen->ShowAdIfAvailable();
}

ENGINE_REGISTER_COMPONENT(Splash) {
    t.Field("slider", &Splash::slider);
    t.Field("cameraFilter", &Splash::cameraFilter);
}

}  // namespace game
