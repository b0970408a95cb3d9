#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace game {

/// The settings panel: sound and music switches, each a pair of buttons of
/// which one shows, stored at once; and three links to outside pages.
class Setting : public engine::Cloneable<Setting, engine::Behaviour> {
public:
    engine::Ref<engine::GameObject> onSoundButton, offSoundButton, onMusicButton, offMusicButton;

    void SoundControl();
    void MusicControl();
    void RateUs();
    void PrivacyPolicy();
    void MoreGames();

    void Start() override;

private:
    void Open(const std::string& what, const std::string& address);
    static void Show(const engine::Ref<engine::GameObject>& on, const engine::Ref<engine::GameObject>& off, bool isOn);
};

}  // namespace game
