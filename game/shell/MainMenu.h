#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/render/ScreenBarsFilter.h"

namespace game {

/// The theme menu ("SelectionScene"): opens with the screen transition and
/// its banner, and loads the chosen theme behind the loading card.
class MainMenu : public engine::Cloneable<MainMenu, engine::Behaviour> {
public:
    engine::Ref<engine::GameObject> loadingScene;
    engine::Ref<engine::ScreenBarsFilter> cameraFilter;
    /// Said when the menu has opened ("Pick your pizza!").
    engine::AudioClipPtr openVoice;
    /// The theme's name, said when its card is tapped, by theme id.
    std::vector<engine::AudioClipPtr> themeVoices;
    /// The tap of a card.
    engine::AudioClipPtr cardTapClip;

    /// Starts loading theme `id` (0 Halloween, 1 Candy, 2 UniCorn, 3 Italian).
    void LoadGameplay(int id);
    /// Starts loading the cutting station ("CuttingStation") the same way.
    void LoadCuttingStation();
    void CameraEffect(float from, float to, float duration);
    void Start() override;

private:
    engine::Sequence Opening();
    engine::Sequence Loading(std::string scene);
};

}  // namespace game
