#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace game {

/// The settings panel: sound and music switches, each a pair of buttons of
/// which one shows, stored at once; a flag per language (no reading needed),
/// the chosen one marked; and three links to outside pages.
class Setting : public engine::Cloneable<Setting, engine::Behaviour> {
public:
    engine::Ref<engine::GameObject> onSoundButton, offSoundButton, onMusicButton, offMusicButton;
    /// One flag per language of the content's table, in its order; each may
    /// have a child "Chosen" shown while its language is the one spoken.
    std::vector<engine::Ref<engine::GameObject>> languageButtons;
    /// Said in the new language once a flag is tapped, so the child hears the change.
    engine::AudioClipPtr languageSound;

    void SoundControl();
    void MusicControl();
    void RateUs();
    void PrivacyPolicy();
    void MoreGames();
    /// The flag of the table's `index`th language.
    void ChooseLanguage(int index);

    void Start() override;

private:
    void Open(const std::string& what, const std::string& address);
    static void Show(const engine::Ref<engine::GameObject>& on, const engine::Ref<engine::GameObject>& off, bool isOn);
    void MarkLanguage();
};

}  // namespace game
