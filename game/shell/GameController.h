#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ScreenBarsFilter.h"
#include "game/common/StepSequencer.h"

namespace game {

/// The step sequencer of a themed gameplay scene: shows one step panel at a
/// time, moves on with confetti, a screen transition and the loading card,
/// hands out the theme's voice-overs in order, and takes the player home.
class GameController : public engine::Cloneable<GameController, engine::Behaviour>, public StepSequencer {
public:
    static GameController* Instance() { return instance.Get(); }
    static inline engine::Ref<GameController> instance;

    std::vector<engine::Ref<engine::GameObject>> pizzaScenes;
    std::vector<engine::AudioClipPtr> voiceOvers;
    engine::Ref<engine::GameObject> loadingScene;
    std::vector<engine::Ref<engine::ParticleSystem>> stepCompeletionParticle;
    int toppingScene = 4;
    engine::Ref<engine::ScreenBarsFilter> cameraFilter;
    engine::Ref<engine::GameObject> completeBtn;
    /// What is drawn over the loading card's canvas (the HUD with the home and
    /// finish buttons, the hint hand's canvas): hidden while the card shows,
    /// shown again when it goes.
    std::vector<engine::Ref<engine::GameObject>> overCard;
    int currentScene = 0;
    int voiceOverIndex = 0;
    float sceneStartTime = 0;
    float sceneEndTime = 0;

    /// Starts one advance to the next panel and returns at once.
    void EnableNextScene() override;
    void PlayVoiceOver() override;
    engine::AudioClipPtr LastVoiceOver() const override;
    /// Leaves for the theme menu; true when the pizza was finished.
    void Home(bool isCompleted);
    void CameraEffect(float from, float to, float duration);

    void Awake() override;
    void Start() override;

private:
    void HideMenuBanner();
    engine::Sequence Opening();
    engine::Sequence Advance();
    engine::Sequence BackToHome(bool isCompleted);
    void CloseScreen();
    void OpenScreen();
    void ShowLoadingCard();
    void HideLoadingCard();
    static void SetActive(const engine::Ref<engine::GameObject>& object, bool active);
};

/// The game clock (scaled seconds since start) as the "general" text of a
/// float: the shortest digits that read back as the same value.
std::string SecondsText(float seconds);

}  // namespace game
