/*
 * Runs the theme menu as two timed sequences. Opening starts with the scene: it brings up the
 * banner, opens the bars and speaks the greeting. A tap on a card goes through LoadGameplay, which
 * checks the id and plays the sounds, then hands the scene's name to Loading; the cutting station
 * goes there directly.
 */
#include "game/shell/MainMenu.h"

#include "engine/core/World.h"
#include "engine/scene/Registry.h"
#include "game/ads/VantorelAds.h"
#include "game/shell/LoadSceneUtility.h"
#include "game/shell/ScreenTransition.h"
#include "game/shell/SoundManager.h"

namespace game {

void MainMenu::CameraEffect(float from, float to, float duration) {
    // The game:: prefix is needed, since this method's own name hides the free function.
    game::CameraEffect(cameraFilter.Get(), from, to, duration);
}

void MainMenu::Start() { StartSequence(Opening()); }

engine::Sequence MainMenu::Opening() {
    if (auto* ads = VantorelStudio::VantorelAds::Instance()) {
        ads->ShowBanner(1);
        ads->LoadRewardedVideo();
    }
    // With a duration of 0 the bars go to Size 0 with no visible run, and the menu waits behind
    // them until OpenScreen.
    CameraEffect(0.8f, 0, 0);
    co_await engine::Wait(0.5);
    OpenScreen(cameraFilter.Get());
    if (auto* sound = SoundManager::Instance()) sound->PlaySfx(sound->voiceOverS, openVoice, true);
    co_await engine::Wait(0.5);
    if (auto* filter = cameraFilter.Get()) filter->SetEnabled(false);
}

void MainMenu::LoadGameplay(int id) {
    // An id without a theme would leave the child on the loading card for
    // good; such a tap is ignored instead.
    if (LoadSceneUtility::ThemeScene(id).empty()) {
        world().log().Write("No theme with id " + std::to_string(id));
        return;
    }
    if (auto* sound = SoundManager::Instance()) {
        sound->PlaySfx(sound->clickS, cardTapClip, true);
        // The check above let only 0 to 3 through, so the id cannot be negative here; with two
        // voices set, id 2 loads without one.
        if (id < static_cast<int>(themeVoices.size())) sound->PlaySfx(sound->voiceOverS, themeVoices[id], true);
    }
    StartSequence(Loading(LoadSceneUtility::ThemeScene(id)));
}

void MainMenu::LoadCuttingStation() { StartSequence(Loading("CuttingStation")); }

// The name is taken by value because the sequence reads it after its waits, when a caller's
// temporary would be gone. The card comes up 0.5 s after the tap, as the bars finish closing, and
// the scene loads at 3.5 s.
engine::Sequence MainMenu::Loading(std::string scene) {
    // The banner is the menu's: it goes with the tap, not over the loading card.
    if (auto* ads = VantorelStudio::VantorelAds::Instance()) ads->HideBanner(1);
    CloseScreen(cameraFilter.Get());
    co_await engine::Wait(0.5);
    ShowLoadingCard(loadingScene.Get(), cameraFilter.Get());
    co_await engine::Wait(3);
    world().LoadScene(scene);
}

ENGINE_REGISTER_COMPONENT(MainMenu) {
    t.Field("loadingScene", &MainMenu::loadingScene);
    t.Field("cameraFilter", &MainMenu::cameraFilter);
    t.Field("openVoice", &MainMenu::openVoice);
    t.Field("themeVoices", &MainMenu::themeVoices);
    t.Field("cardTapClip", &MainMenu::cardTapClip);
    t.Operation("LoadGameplay", &MainMenu::LoadGameplay);
    t.Operation("LoadCuttingStation", &MainMenu::LoadCuttingStation);
}

}  // namespace game
