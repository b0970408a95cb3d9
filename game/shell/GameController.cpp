#include "game/shell/GameController.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/core/Strings.h"
#include "engine/core/World.h"
#include "engine/scene/Registry.h"
#include "game/ads/AnalyticsLogger.h"
#include "game/ads/FamiliesMode.h"
#include "game/ads/VantorelAds.h"
#include "game/common/HintHand.h"
#include "game/oven/OvenScene.h"
#include "game/shell/LoadSceneUtility.h"
#include "game/shell/ScreenTransition.h"
#include "game/shell/SoundManager.h"

namespace game {

using engine::Wait;

// The steps find the sequencer through StepSequencer::Current(): it is the scene's controller.
[[maybe_unused]] const bool kIsTheSequencer = (
    StepSequencer::find = []() -> StepSequencer* { return GameController::Instance(); }, true);

std::string SecondsText(float seconds) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, seconds);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

void GameController::Awake() { instance = this; }

void GameController::Start() { StartSequence(Opening()); }

void GameController::SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (auto* go = object.Get()) go->SetActive(active);
}

void GameController::CameraEffect(float from, float to, float duration) {
    game::CameraEffect(cameraFilter.Get(), from, to, duration);
}

void GameController::CloseScreen() { game::CloseScreen(cameraFilter.Get()); }
void GameController::OpenScreen() { game::OpenScreen(cameraFilter.Get()); }
void GameController::ShowLoadingCard() {
    // The card stands for the whole screen: nothing of the step may show on it.
    for (auto& o : overCard) SetActive(o, false);
    game::ShowLoadingCard(loadingScene.Get(), cameraFilter.Get());
}

void GameController::HideLoadingCard() {
    SetActive(loadingScene, false);
    for (auto& o : overCard) SetActive(o, true);
}

void GameController::EnableNextScene() { StartSequence(Advance()); }

void GameController::Home(bool isCompleted) { StartSequence(BackToHome(isCompleted)); }

void GameController::PlayVoiceOver() {
    if (voiceOverIndex < 0 || voiceOverIndex >= static_cast<int>(voiceOvers.size())) {
        // More requests than clips: stay quiet rather than replay or fail.
        world().log().Write("No voice-over left for request " + std::to_string(voiceOverIndex + 1));
        ++voiceOverIndex;
        return;
    }
    if (auto* sound = SoundManager::Instance()) sound->PlaySfx(sound->voiceOverS, voiceOvers[voiceOverIndex], false);
    ++voiceOverIndex;
}

engine::AudioClipPtr GameController::LastVoiceOver() const {
    const int i = voiceOverIndex - 1;
    return i >= 0 && i < static_cast<int>(voiceOvers.size()) ? voiceOvers[i] : nullptr;
}

void GameController::HideMenuBanner() {
    // The banner is the theme menu's (it asks for it again when it opens): over
    // play it would cover the boards, the oven door and the served pizza. A
    // placement without a banner network, or a table not made yet, has none to hide.
    auto* ads = VantorelStudio::VantorelAds::Instance();
    if (!ads || ads->scenes.size() <= 1) return;
    if (ads->AdapterFor(ads->scenes[1].bannerAd)) ads->HideBanner(1);
}

engine::Sequence GameController::Opening() {
    HideMenuBanner();
    sceneStartTime = static_cast<float>(world().time().time);
    std::string started = engine::ToLower(world().ActiveSceneName()) + "_started";
    world().log().Write(started);
    AnalyticsLogger::LogEvent(started, started, "start");
    CameraEffect(0.8f, 0, 0);
    // A children's programme allows no full-screen ad before the child has played.
    if (VantorelStudio::FamiliesMode::IsOn(world()))
        world().log().Write("Families mode: no interstitial before the first step");
    else if (auto* ads = VantorelStudio::VantorelAds::Instance()) ads->ShowInterstitial(1);
    co_await Wait(0.5);
    if (currentScene >= 0 && currentScene < static_cast<int>(pizzaScenes.size()))
        SetActive(pizzaScenes[currentScene], true);
    SetActive(loadingScene, false);
    OpenScreen();
    co_await Wait(0.5);
    if (auto* filter = cameraFilter.Get()) filter->SetEnabled(false);
}

engine::Sequence GameController::Advance() {
    // The step is over: whatever it asked to be shown is no longer due.
    HintHand::Done(world());
    for (auto& p : stepCompeletionParticle)
        if (auto* ps = p.Get()) ps->Play();
    PlayTransitionSfx(&SoundManager::confetti);
    co_await Wait(2);
    CloseScreen();
    co_await Wait(0.5);
    ShowLoadingCard();
    co_await Wait(3);
    HideLoadingCard();
    OpenScreen();
    if (currentScene < static_cast<int>(pizzaScenes.size()) - 1) {
        if (currentScene != toppingScene) SetActive(pizzaScenes[currentScene], false);
        ++currentScene;
        SetActive(pizzaScenes[currentScene], true);
    }
    if (auto* ads = VantorelStudio::VantorelAds::Instance()) ads->ShowInterstitial(1);
    co_await Wait(0.5);
    if (auto* filter = cameraFilter.Get()) filter->SetEnabled(false);
}

engine::Sequence GameController::BackToHome(bool isCompleted) {
    sceneEndTime = static_cast<float>(world().time().time);
    std::string name =
        engine::ToLower(world().ActiveSceneName()) + "_" + SecondsText(sceneEndTime - sceneStartTime) + "_seconds";
    std::string value = "_back_home";
    if (isCompleted) {
        if (auto* oven = OvenScene::Instance()) oven->ClearEating();
        value = "_complete";
    }
    AnalyticsLogger::LogEvent(name, name, value);
    HintHand::Done(world());
    CloseScreen();
    co_await Wait(0.5);
    // The finish button sits on the canvas over the card: it goes first.
    SetActive(completeBtn, false);
    ShowLoadingCard();
    co_await Wait(3);
    world().LoadScene(LoadSceneUtility::Selection);
}

ENGINE_REGISTER_COMPONENT(GameController) {
    t.Field("pizzaScenes", &GameController::pizzaScenes);
    t.Field("voiceOvers", &GameController::voiceOvers);
    t.Field("loadingScene", &GameController::loadingScene);
    t.Field("stepCompeletionParticle", &GameController::stepCompeletionParticle);
    t.Field("toppingScene", &GameController::toppingScene);
    t.Field("cameraFilter", &GameController::cameraFilter);
    t.Field("completeBtn", &GameController::completeBtn);
    t.Field("overCard", &GameController::overCard);
    t.Operation("EnableNextScene", &GameController::EnableNextScene);
    t.Operation("PlayVoiceOver", &GameController::PlayVoiceOver);
    t.Operation("Home", &GameController::Home);
}

}  // namespace game
